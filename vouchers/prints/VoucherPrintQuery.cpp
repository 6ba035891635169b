/*
 * Builds and runs the SQL behind the voucher prints. Reads go one of two ways: `open` runs a
 * statement with bound values, while `call` runs a stored procedure and hands back its raw rows,
 * which the public methods then filter or convert. Each read clears the connection's errors first,
 * so after an invalid or empty result the caller can ask `error()` about that read, as long as it
 * does so before the next one. The static methods touch no connection; they only assemble SQL text
 * and bound values, whose order has to match the question marks.
 */
#include "vouchers/prints/VoucherPrintQuery.h"

#include "base/JalaliCalendar.h"
#include "platform/CConnection.h"

#include <QSet>

namespace vouchers::prints {

namespace {

// Gives "?, ?, ?" for 3 and an empty string for 0. `IN ()` is not valid SQL in general, so callers
// with a possibly empty list need another condition for that case.
QString placeholders(int n) {
    QStringList q;
    for (int i = 0; i < n; ++i)
        q << QStringLiteral("?");
    return q.join(QStringLiteral(", "));
}

// Ends before any WHERE so that callers can append one using the alias v. The LEFT JOIN keeps rows
// whose CONF_IS matches no user; their UserName is then NULL.
const QString kMDocInsBase = QStringLiteral(
    "SELECT v.*, u.UserName AS UserName FROM vw_RepDocIns v LEFT JOIN AccUsers u ON u.UserID = v.CONF_IS");

// The order goes in as SQL text, not as a bound value, so it must already be a valid list of sort
// terms. A blank one leaves the statement as it is.
QString withOrder(QString sql, const QString& orderBy) {
    if (!orderBy.trimmed().isEmpty()) sql += QStringLiteral(" ORDER BY ") + orderBy;
    return sql;
}

// The amounts the layouts print, sum and group as amounts.
Recordset printed(server::RowSet rows) {
    rows.readAsMoney({QStringLiteral("Debit_Amount"), QStringLiteral("Credit_Amount"),
                      QStringLiteral("AmntJ"), QStringLiteral("EXCH_AMOUNT"), QStringLiteral("debAmount"),
                      QStringLiteral("CreAmount"), QStringLiteral("dsum"), QStringLiteral("csum")});
    return Recordset(std::move(rows));
}

// rptAccList's lines as a list procedure gives them, only those of `only` when it is not empty.
Recordset accList(server::RowSet rows, const QList<qint64>& only) {
    // Column 0 of the procedure's rows has to be the voucher id. The filter runs here, after the
    // whole range has been fetched, and keeps the procedure's row order.
    if (!only.isEmpty()) {
        const QSet<qint64> kept(only.begin(), only.end());
        rows.rows.removeIf([&](const QVariantList& v) { return !kept.contains(v.value(0).toLongLong()); });
    }
    return printed(std::move(rows));
}

} // namespace

std::optional<PrintSettings> VoucherPrintQuery::settings() {
    m_conn.ClearErrors();
    // The positions matter: 0 to 2 fill the named fields below and 3 to 5 the signatures. The keys
    // are written in lower case because the statement compares them with lower(PreferenceKey).
    const QStringList keys = {QStringLiteral("sanadreptype"), QStringLiteral("rptmdocinsorder"),
                              QStringLiteral("repcomptitle"), QStringLiteral("sanadsign1"),
                              QStringLiteral("sanadsign2"),   QStringLiteral("sanadsign3")};
    QVariantList binds(keys.begin(), keys.end());
    Recordset rs = m_conn.OpenRecordset(QStringLiteral("SELECT lower(PreferenceKey), PrefVarCharValue FROM "
                                                       "Preferences WHERE lower(PreferenceKey) IN (%1)")
                                            .arg(placeholders(int(keys.size()))),
                                        binds);
    // A failed read gives nullopt, which callers can tell apart from a successful read that finds
    // none of the keys.
    if (!rs.isValid()) return std::nullopt;
    QHash<QString, QVariant> values;
    for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) {
        // A NULL value stays a null of a valid variant; a missing row stays invalid.
        const QVariant v = rs.Fields(1);
        // Should two rows differ only in the case of their key, the one read later replaces the
        // earlier.
        values.insert(rs.Fields(0).toString(), v.isNull() ? QVariant(QMetaType(QMetaType::QString)) : v);
    }
    PrintSettings s;
    s.sanadRepType = values.value(keys[0]);
    s.mDocInsOrder = values.value(keys[1]);
    s.repCompTitle = values.value(keys[2]);
    // Appends a value for a missing key too, so `signs` has three entries and each keeps its
    // place.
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

// An invalid result is returned before the conversion, with the error still on the connection. A
// good one has its amount columns set to be read as money.
Recordset VoucherPrintQuery::open(const QString& sql, const QVariantList& binds) {
    m_conn.ClearErrors();
    Recordset r = m_conn.OpenRecordset(sql, binds);
    if (!r.isValid()) return r;
    return printed(r.rows());
}

// Runs the procedure inside `guard`, whose false result becomes an invalid Recordset. The rows
// come back without the money conversion, so a caller that prints amounts has to pass them through
// `printed`, directly or by way of `accList`.
Recordset VoucherPrintQuery::call(const QString& procedure, QVariantList args) {
    m_conn.ClearErrors();
    server::RowSet rows;
    if (!m_conn.guard([&](server::Connection& s) { s.call(procedure, args, &rows); })) return Recordset();
    return Recordset(std::move(rows));
}

// The request's `notes` flag picks the procedure; both take the same arguments. The marked ids are
// not passed on but applied to the returned rows.
Recordset VoucherPrintQuery::voucherList(const VoucherListRequest& request, const QList<qint64>& marked) {
    Recordset r = call(request.notes ? QStringLiteral("NoteList_Print") : QStringLiteral("VoucherList_Print"),
                       {QVariant(), request.fromDate, request.toDate, QVariant::fromValue(request.rows)});
    return r.isValid() ? accList(r.rows(), marked) : r;
}

Recordset VoucherPrintQuery::browsedList(const QString& fromDate, const QString& toDate,
                                         const QList<qint64>& only) {
    Recordset r = call(QStringLiteral("VoucherBrowse_Print"), {QVariant(), fromDate, toDate});
    return r.isValid() ? accList(r.rows(), only) : r;
}

Recordset VoucherPrintQuery::listDocReport(const VoucherListRequest& list, bool byRow) {
    Recordset r =
        call(list.notes ? QStringLiteral("NoteList_DocReport") : QStringLiteral("VoucherList_DocReport"),
             {QVariant(), list.fromDate, list.toDate, QVariant::fromValue(list.rows), byRow});
    return r.isValid() ? printed(r.rows()) : r;
}

// An empty list means that the conditions matched no voucher, nullopt that the read failed. The
// ids stay in the order the procedure returns them, and that order later drives the print.
std::optional<QList<qint64>> VoucherPrintQuery::conditionsVouchers(const server::ReportConditions& conditions,
                                                                   bool fiscalYearOnly) {
    const Recordset r = call(QStringLiteral("Conditions_Vouchers"),
                             {QVariant(), QVariant::fromValue(conditions), fiscalYearOnly});
    if (!r.isValid()) return std::nullopt;
    QList<qint64> ids;
    for (const QVariantList& row : r.rows().rows)
        ids << row.value(0).toLongLong();
    return ids;
}

Recordset VoucherPrintQuery::vouchersDocReport(const QList<qint64>& ids, bool byRow) {
    Recordset r = call(QStringLiteral("Vouchers_DocReport"), {QVariant(), server::voucherIdList(ids), byRow});
    return r.isValid() ? printed(r.rows()) : r;
}

QString VoucherPrintQuery::error() const {
    return m_conn.FirstErrorText();
}

QString VoucherPrintQuery::docReportOrder(bool byRow) {
    if (byRow)
        return QStringLiteral(
            "AccountMaster.ISSUE_DATE, AccountMaster.ACC_DOC_TEMP_NO, AccountDetail.ACC_DOC_ROW");
    // ACC_DOC_ROW comes last to settle ties between equal codes. In the joined codes a NULL sub
    // code makes '/' || code NULL too, and the inner COALESCE then drops the slash: code 12 with
    // sub code 3 sorts as "12/3", without one as "12".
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
    // The number is compared as a number, so "0012" finds voucher 12; text that is no number
    // becomes 0. The year is matched against the first two characters of the issue date.
    s.binds << tempNo.trimmed().toLongLong() << ShortYearText(fiscalYear);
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
    // The year is bound after the ids because its question mark follows theirs: ids 7 and 9 give
    // `IN (?, ?) AND ... = ?` with 7, 9 and the year.
    s.binds << ShortYearText(fiscalYear);
    s.orderBy = docReportOrder(byRow);
    return s;
}

// Here the number is compared as trimmed text, unlike in `docReportForVoucher`, so leading zeros
// count. The exact issue date takes the place of the fiscal year.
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

// Names the columns without the alias v; the text is meant to be passed as the `orderBy` of the
// statements above.
QString VoucherPrintQuery::viewerOrder() {
    return QStringLiteral("temp_no, ACC_DOC_ROW, ACC_MAIN_CODE, agent, CostCode, ACC_DET_CODE");
}

QString VoucherPrintQuery::sidesOrder() {
    return QStringLiteral("BedBesOrder, temp_no, ACC_MAIN_CODE, agent, CostCode, ACC_DET_CODE");
}

} // namespace vouchers::prints
