#include "vouchers/prints/VoucherPrintQuery.h"

#include "base/Money.h"

#include "platform/CConnection.h"

namespace vouchers::prints {

namespace {

// A voucher's summed amount as stored, or nothing for a voucher without rows.
QVariant amountOrNull(const QVariant& units) {
    return units.isNull() ? QVariant() : Money::fromColumn(units).toVariant();
}

QString twoDigitYear(int fiscalYear) {
    return QString::number(fiscalYear % 100).rightJustified(2, QLatin1Char('0'));
}

QString placeholders(int n) {
    QStringList q;
    for (int i = 0; i < n; ++i)
        q << QStringLiteral("?");
    return q.join(QStringLiteral(", "));
}

const QString kMDocInsBase = QStringLiteral(
    "SELECT v.*, u.UserName AS UserName FROM vw_RepDocIns v LEFT JOIN AccUsers u ON u.UserID = v.CONF_IS");

QString withOrder(QString sql, const QString& orderBy) {
    if (!orderBy.trimmed().isEmpty()) sql += QStringLiteral(" ORDER BY ") + orderBy;
    return sql;
}

// One line of rptAccList, whichever list it comes from.
struct AccListLine {
    QVariant id, tempNo, finalNo, description, date, issuer, debit, credit, type, subsystem, inserted,
        updated, editable, access;
};

// The lines by the names rptAccList reads.
class AccListRows {
public:
    AccListRows() {
        m_rows.columns = {QStringLiteral("Uniqueid"),   QStringLiteral("ACC_DOC_TEMP_NO"),
                          QStringLiteral("ACC_DOC_NO"), QStringLiteral("Descript"),
                          QStringLiteral("ISSUE_DATE"), QStringLiteral("CONF_IS"),
                          QStringLiteral("dsum"),       QStringLiteral("csum"),
                          QStringLiteral("TypeName"),   QStringLiteral("DocSystem"),
                          QStringLiteral("InsTime"),    QStringLiteral("UpdateTime"),
                          QStringLiteral("editable"),   QStringLiteral("uaccess")};
    }
    void add(const AccListLine& l) {
        m_rows.rows.append({l.id, l.tempNo, l.finalNo, l.description, l.date, l.issuer, l.debit, l.credit,
                            l.type, l.subsystem, l.inserted, l.updated, l.editable, l.access});
    }
    Recordset recordset() && { return Recordset(std::move(m_rows)); }

private:
    server::RowSet m_rows;
};

} // namespace

std::optional<PrintSettings> VoucherPrintQuery::settings() {
    m_conn.ClearErrors();
    const QStringList keys = {QStringLiteral("sanadreptype"), QStringLiteral("rptmdocinsorder"),
                              QStringLiteral("repcomptitle"), QStringLiteral("sanadsign1"),
                              QStringLiteral("sanadsign2"),   QStringLiteral("sanadsign3")};
    QVariantList binds(keys.begin(), keys.end());
    Recordset rs = m_conn.OpenRecordset(QStringLiteral("SELECT lower(PreferenceKey), PrefVarCharValue FROM "
                                                       "Preferences WHERE lower(PreferenceKey) IN (%1)")
                                            .arg(placeholders(int(keys.size()))),
                                        binds);
    if (!rs.isValid()) return std::nullopt;
    QHash<QString, QVariant> values;
    for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) {
        // A NULL value stays a null of a valid variant; a missing row stays invalid.
        const QVariant v = rs.Fields(1);
        values.insert(rs.Fields(0).toString(), v.isNull() ? QVariant(QMetaType(QMetaType::QString)) : v);
    }
    PrintSettings s;
    s.sanadRepType = values.value(keys[0]);
    s.mDocInsOrder = values.value(keys[1]);
    s.repCompTitle = values.value(keys[2]);
    for (int i = 3; i < 6; ++i)
        s.signs << values.value(keys[i]);
    return s;
}

std::optional<QHash<qint64, QString>> VoucherPrintQuery::userNames() {
    m_conn.ClearErrors();
    Recordset rs = m_conn.OpenRecordset(QStringLiteral("SELECT UserID, UserName FROM AccUsers"));
    if (!rs.isValid()) return std::nullopt;
    QHash<qint64, QString> names;
    for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext())
        names.insert(rs.Fields(0).toLongLong(), rs.Fields(1).toString());
    return names;
}

Recordset VoucherPrintQuery::open(const QString& sql, const QVariantList& binds) {
    m_conn.ClearErrors();
    Recordset r = m_conn.OpenRecordset(sql, binds);
    if (!r.isValid()) return r;
    // The layouts print, sum and group the amounts as amounts.
    server::RowSet rows = r.rows();
    rows.readAsMoney({QStringLiteral("Debit_Amount"), QStringLiteral("Credit_Amount"),
                      QStringLiteral("AmntJ"), QStringLiteral("EXCH_AMOUNT"), QStringLiteral("debAmount"),
                      QStringLiteral("CreAmount")});
    return Recordset(std::move(rows));
}

Recordset VoucherPrintQuery::voucherList(const VoucherListRequest& request, const QList<qint64>& marked) {
    m_conn.ClearErrors();
    QVariantList binds;
    const QString sql = VoucherListQuery::sql(request, binds);
    AccListRows out;
    const QSet<qint64> only(marked.begin(), marked.end());
    const bool ok = m_conn.guard([&](server::Connection& s) {
        // The list's own selection, read by its positions; the final numbers it does not show are
        // looked up for its range.
        const server::RowSet rows = s.select(sql, binds);
        const server::RowSet finals = s.select(
            QStringLiteral("SELECT Uniqueid, ACC_DOC_NO FROM AccountMaster WHERE ACC_DOC_NO IS NOT NULL "
                           "AND ISSUE_DATE BETWEEN ? AND ?"),
            {request.fromDate, request.toDate});
        QHash<qint64, QVariant> finalNo;
        for (const QVariantList& f : finals.rows)
            finalNo.insert(f.value(0).toLongLong(), f.value(1));
        for (const QVariantList& v : rows.rows) {
            const qint64 id = v.value(0).toLongLong();
            if (!only.isEmpty() && !only.contains(id)) continue;
            out.add({.id = v.value(0),
                     .tempNo = v.value(1),
                     .finalNo = finalNo.value(id),
                     .description = v.value(2),
                     .date = v.value(3),
                     .issuer = v.value(4),
                     .debit = amountOrNull(v.value(5)),
                     .credit = amountOrNull(v.value(6)),
                     .type = v.value(8),
                     .subsystem = v.value(9),
                     .inserted = v.value(10),
                     .updated = v.value(11),
                     .editable = v.value(12),
                     .access = v.value(13)});
        }
    });
    return ok ? std::move(out).recordset() : Recordset();
}

Recordset VoucherPrintQuery::browsedList(const BrowseListRequest& request) {
    m_conn.ClearErrors();
    QVariantList binds;
    const QString sql = VoucherBrowseQuery::sql(request, binds);
    AccListRows out;
    const bool ok = m_conn.guard([&](server::Connection& s) {
        for (const QVariantList& v : s.select(sql, binds).rows)
            out.add({.id = v.value(0),
                     .tempNo = v.value(2),
                     .finalNo = v.value(1),
                     .description = v.value(3),
                     .date = v.value(4),
                     .issuer = v.value(5),
                     .debit = amountOrNull(v.value(6)),
                     .credit = amountOrNull(v.value(7)),
                     .type = v.value(9),
                     .subsystem = v.value(10),
                     .inserted = v.value(11),
                     .updated = v.value(12),
                     .editable = v.value(13),
                     .access = v.value(14)});
    });
    return ok ? std::move(out).recordset() : Recordset();
}

QString VoucherPrintQuery::error() const {
    return m_conn.FirstErrorText();
}

QString VoucherPrintQuery::docReportOrder(bool byRow) {
    if (byRow)
        return QStringLiteral(
            "AccountMaster.ISSUE_DATE, AccountMaster.ACC_DOC_TEMP_NO, AccountDetail.ACC_DOC_ROW");
    return QStringLiteral(
        "AccountMaster.ISSUE_DATE, AccountMaster.ACC_DOC_TEMP_NO, "
        "CASE WHEN AccountDetail.Debit_Amount > 0 THEN 0 ELSE 1 END, AccMain.ACC_MAIN_CODE, "
        "AccMain.ACC_MAIN_CODE || AccAgents.ACC_AGENT_CODE || COALESCE(AccAgentsSub.ACC_AGENT_SUB_CODE, ''), "
        "COALESCE(AccDetails.ACC_DET_CODE || COALESCE('/' || AccDetailsSub.ACC_DET_CODE, ''), ''), "
        "COALESCE(costcenter.Cost_CODE || COALESCE('/' || costcentersub.cost_SUB_CODE, ''), ''), "
        "AccountDetail.ACC_DOC_ROW");
}

Selection VoucherPrintQuery::docReportForVoucher(const QString& tempNo, int fiscalYear, bool byRow) {
    Selection s;
    s.condition = QStringLiteral(
        "CAST(AccountMaster.ACC_DOC_TEMP_NO AS BIGINT) = ? AND substr(AccountMaster.ISSUE_DATE, 1, 2) = ?");
    s.binds << tempNo.trimmed().toLongLong() << twoDigitYear(fiscalYear);
    s.orderBy = docReportOrder(byRow);
    return s;
}

Selection VoucherPrintQuery::docReportForIds(const QList<qint64>& ids, int fiscalYear, bool byRow) {
    Selection s;
    // Without an id the statement stays valid and selects nothing.
    s.condition = ids.isEmpty()
                      ? QStringLiteral("AccountMaster.Uniqueid IS NULL")
                      : QStringLiteral("AccountMaster.Uniqueid IN (%1)").arg(placeholders(int(ids.size())));
    for (qint64 id : ids)
        s.binds << id;
    s.condition += QStringLiteral(" AND substr(AccountMaster.ISSUE_DATE, 1, 2) = ?");
    s.binds << twoDigitYear(fiscalYear);
    s.orderBy = docReportOrder(byRow);
    return s;
}

Selection VoucherPrintQuery::docReportForList(const QList<qint64>& marked, const VoucherListRequest& list,
                                              bool byRow) {
    if (!marked.isEmpty()) return docReportForIds(marked, list.fiscalYear, byRow);
    Selection s;
    s.condition = QStringLiteral("AccountMaster.CONF_AD IS NULL AND AccountMaster.Note = 0 AND "
                                 "AccountMaster.ISSUE_DATE BETWEEN ? AND ?");
    s.binds << list.fromDate << list.toDate;
    if (!list.administrator) {
        s.condition += QStringLiteral(" AND AccountMaster.userid = ?");
        s.binds << list.userId;
    }
    FilterAliases aliases;
    aliases.master = QStringLiteral("AccountMaster");
    aliases.detail = QStringLiteral("AccountDetail");
    s.condition += conditionsSql(list.rows, s.binds, aliases);
    s.condition += QStringLiteral(" AND substr(AccountMaster.ISSUE_DATE, 1, 2) = ?");
    s.binds << twoDigitYear(list.fiscalYear);
    s.orderBy = docReportOrder(byRow);
    return s;
}

Statement VoucherPrintQuery::mDocInsForVoucher(const QString& tempNo, const QString& issueDate,
                                               const QString& orderBy) {
    return {withOrder(kMDocInsBase + QStringLiteral(" WHERE v.temp_no = ? AND v.ISSUE_DATE = ?"), orderBy),
            {tempNo.trimmed(), issueDate}};
}

Statement VoucherPrintQuery::mDocInsForIds(const QList<qint64>& ids, const QString& orderBy) {
    Statement s;
    // Without an id the statement stays valid and selects nothing.
    s.sql = withOrder(
        kMDocInsBase + (ids.isEmpty()
                            ? QStringLiteral(" WHERE v.masterid IS NULL")
                            : QStringLiteral(" WHERE v.masterid IN (%1)").arg(placeholders(int(ids.size())))),
        orderBy);
    for (qint64 id : ids)
        s.binds << id;
    return s;
}

QString VoucherPrintQuery::viewerOrder() {
    return QStringLiteral("temp_no, ACC_DOC_ROW, ACC_MAIN_CODE, agent, CostCode, ACC_DET_CODE");
}

} // namespace vouchers::prints
