/*
 * Runs the voucher editor's queries and stored procedures on one shared connection and turns their
 * results into plain values. Most calls that can answer std::nullopt or false clear the
 * connection's errors first, so error() speaks of the latest such call and has to be read before
 * the next one. The list queries and required() clear nothing and hand back what the connection
 * gives.
 */
#include "vouchers/voucher/VoucherEditorQuery.h"

#include "core/Audit.h"
#include "core/VoucherChanges.h"
#include "platform/CConnection.h"
#include "server/api/RowVersion.h"

namespace vouchers {

QString VoucherEditorQuery::error() const {
    return m_conn.FirstErrorText();
}

std::optional<LoadedHead> VoucherEditorQuery::head(qint64 id) {
    m_conn.ClearErrors();
    Recordset r = m_conn.OpenRecordset(QStringLiteral("SELECT ACC_DOC_TEMP_NO, ISSUE_DATE, editenum, Note, "
                                                      "Description, TimeStamp, Uniqueid, CONF_IS, Typeid, "
                                                      "subsystem_code, ACC_DOC_NO FROM AccountMaster "
                                                      "WHERE Uniqueid = ?"),
                                       {id});
    // A voucher that does not exist answers std::nullopt just as a failed query does. The fields
    // below are read by position, so a change to the column order in the SELECT must be repeated
    // there.
    if (!r.isValid() || r.RecordCount() == 0) return std::nullopt;
    LoadedHead h;
    h.tempNo = r.Fields(0).toString().trimmed();
    h.date = r.Fields(1).toString().trimmed();
    h.editNo = r.Fields(2).toInt();
    h.note = r.Fields(3).toInt() != 0;
    h.description = r.Fields(4).toString().trimmed();
    h.version = server::rowVersionToBytes(r.Fields(5).toLongLong());
    h.id = r.Fields(6).toLongLong();
    h.issuer = r.Fields(7).toString().trimmed();
    h.type = r.Fields(8).toString().trimmed();
    h.subsystem = r.Fields(9).toString().trimmed();
    h.finalNo = r.Fields(10).isNull() ? QString() : r.Fields(10).toString().trimmed();
    return h;
}

std::optional<QList<VoucherRow>> VoucherEditorQuery::rows(qint64 id) {
    m_conn.ClearErrors();
    Recordset r = m_conn.OpenRecordset(
        QStringLiteral("SELECT * FROM doc WHERE MASTERID = ? ORDER BY ACC_DOC_ROW"), {id});
    // Unlike head(), a valid result with no rows is not refused: it goes on to fromDocView, so an
    // empty voucher is not taken for a failure.
    if (!r.isValid()) return std::nullopt;
    return VoucherRow::fromDocView(r.rows());
}

server::RowSet VoucherEditorQuery::users() {
    return m_conn
        .OpenRecordset(QStringLiteral("SELECT UserID AS UserId, UserName FROM AccUsers ORDER BY UserName"))
        .rows();
}
server::RowSet VoucherEditorQuery::activeTypes() {
    // head() reads a voucher's type without this isactive filter, so a loaded voucher can carry a
    // type that is not in this list.
    return m_conn
        .OpenRecordset(
            QStringLiteral("SELECT Typeid, Typename FROM AccDocTypes WHERE isactive = 1 ORDER BY Typename"))
        .rows();
}
server::RowSet VoucherEditorQuery::subsystems() {
    return m_conn
        .OpenRecordset(QStringLiteral("SELECT Typeid, Typename FROM AccountType ORDER BY Typename DESC"))
        .rows();
}
server::RowSet VoucherEditorQuery::currencies() {
    return m_conn
        .OpenRecordset(QStringLiteral("SELECT EXCH_CODE, ltrim(rtrim(EXCH_NAME)) AS ename FROM "
                                      "ExchangeKind ORDER BY ename"))
        .rows();
}

bool VoucherEditorQuery::required(const QString& key) {
    const QVariant v = m_conn.Scalar(
        QStringLiteral("SELECT PrefVarCharValue FROM Preferences WHERE lower(PreferenceKey) = lower(?)"),
        {key});
    // A missing setting, a NULL or any other text means not required; " y " counts as "Y".
    return v.isValid() && !v.isNull() && v.toString().trimmed().toUpper() == QLatin1String("Y");
}

std::optional<int> VoucherEditorQuery::tempCheckNumber(const QString& number, const QString& date,
                                                       qint64 id) {
    m_conn.ClearErrors();
    // The fourth value is the procedure's output: ExecSP fills it in place and it is read back
    // from index 3. tempCheckDate makes the same call and differs only in passing the number as a
    // double.
    QVariantList v{number, date, id, QVariant()};
    if (m_conn.ExecSP(QStringLiteral("Temp_check"), v) == CConnection::kCallFailed) return std::nullopt;
    return v.value(3).toInt();
}

std::optional<int> VoucherEditorQuery::tempCheckDate(double number, const QString& date, qint64 id) {
    m_conn.ClearErrors();
    QVariantList v{number, date, id, QVariant()};
    if (m_conn.ExecSP(QStringLiteral("Temp_check"), v) == CConnection::kCallFailed) return std::nullopt;
    return v.value(3).toInt();
}

std::optional<QString> VoucherEditorQuery::finalDateMessage(const QString& date, double number) {
    m_conn.ClearErrors();
    // The date comes before the number here, the reverse of Temp_check. An empty text is an
    // acceptance, while std::nullopt is a failed call, so callers must keep the two apart.
    QVariantList v{date, number, QVariant()};
    if (m_conn.ExecSP(QStringLiteral("CheckDocDateWithFinalDate"), v) == CConnection::kCallFailed)
        return std::nullopt;
    return v.value(2).toString().trimmed();
}

std::optional<AccountDescs> VoucherEditorQuery::descriptions(const QString& agent, const QString& detail,
                                                             const QString& cost) {
    m_conn.ClearErrors();
    // Three codes go in and four texts come out, at indexes 3 to 6 in the order of AccountDescs'
    // fields: main, agent, detail, cost.
    QVariantList v{agent, detail, cost, QVariant(), QVariant(), QVariant(), QVariant()};
    if (m_conn.ExecSP(QStringLiteral("Return_Account_Desc"), v) == CConnection::kCallFailed)
        return std::nullopt;
    return AccountDescs{v.value(3).toString().trimmed(), v.value(4).toString().trimmed(),
                        v.value(5).toString().trimmed(), v.value(6).toString().trimmed()};
}

bool VoucherEditorQuery::deleteVoucher(qint64 id, const QString& tempNo) {
    m_conn.ClearErrors();
    if (!m_conn.BeginTrans()) return false;
    QVariantList v{QString::number(id)};
    // The steps run left to right and stop at the first that fails: no audit entry is written for
    // a failed delete, and nothing is committed without its audit entry. Any failure, the commit's
    // included, ends in the rollback.
    if (m_conn.ExecSP(QStringLiteral("Delete_Doc_All_Data"), v) == CConnection::kCallFailed ||
        !LogUserAction(QStringLiteral("DELETE"), QStringLiteral("سندحسابداري"), tempNo, m_conn) ||
        !m_conn.CommitTrans()) {
        m_conn.RollbackTrans();
        return false;
    }
    // Sent only after the commit, so listeners are never told of a deletion that was rolled back.
    VoucherChanges::notify(id);
    return true;
}

} // namespace vouchers
