#include "base/JalaliCalendar.h"
#include "server/Procedures.h"
#include "server/Schema.h"
#include "server/Session.h"

// The views of the legal books and of the system counts.
//
// Rep_Journal: one line per voucher and general account of every voucher that is not a note, any
// year (the books take their year's dates): DocNo the final number, or the temporary one while
// the voucher has none; DocDate its date; Code and DSC the general account's code and title;
// Debit and Credit the sums of the voucher's rows on that account; ACC_KIND the account's nature.
//
// Counting: per fiscal year (dyear, four digits) the vouchers, the final vouchers and the notes,
// each with the first and last by number and date; and for every year (dyear empty) the accounts
// of each level of the chart, with their count alone.

namespace server {

namespace {

// The four-digit year of a date's first two characters, by the calendar's sliding century.
QString fullYearSql(const QString& date) {
    return QStringLiteral("CASE WHEN substr(%1, 1, 2) >= '%2' THEN '13' ELSE '14' END || substr(%1, 1, 2)")
        .arg(date)
        .arg(kShortYearPivot, 2, 10, QLatin1Char('0'));
}

void journalViews(Session& s) {
    s.exec(QStringLiteral(
        "CREATE VIEW Rep_Journal AS SELECT COALESCE(CAST(m.ACC_DOC_NO AS VARCHAR(20)), m.ACC_DOC_TEMP_NO) AS "
        "DocNo, m.ISSUE_DATE AS DocDate, am.ACC_MAIN_CODE AS Code, am.ACC_MAIN_DESC AS DSC, "
        "SUM(d.Debit_Amount) AS Debit, SUM(d.Credit_Amount) AS Credit, am.ACC_KIND AS ACC_KIND "
        "FROM AccountMaster m JOIN AccountDetail d ON d.masterid = m.Uniqueid "
        "JOIN AccMain am ON am.Uniqueid = d.ACC_MAIN_CODE WHERE m.Note = 0 "
        "GROUP BY m.Uniqueid, m.ACC_DOC_NO, m.ACC_DOC_TEMP_NO, m.ISSUE_DATE, am.ACC_MAIN_CODE, "
        "am.ACC_MAIN_DESC, am.ACC_KIND"));
    const QString year = fullYearSql(QStringLiteral("ISSUE_DATE"));
    // Temporary numbers are digits: their first and last are by value.
    auto vouchers = [&](const QString& name, const QString& number, const QString& where) {
        return QStringLiteral(
                   "SELECT %1 AS dyear, 'اسناد' AS theType, '%2' AS theName, COUNT(*) AS theCount, "
                   "MIN(%3) AS MinDocNo, MIN(ISSUE_DATE) AS MinDocDate, MAX(%3) AS MaxDocNo, "
                   "MAX(ISSUE_DATE) AS MaxDocDate FROM AccountMaster WHERE %4 GROUP BY %1")
            .arg(year, name, number, where);
    };
    auto chart = [](const QString& name, const QString& table) {
        return QStringLiteral(
                   "SELECT '' AS dyear, 'كدينگ' AS theType, '%1' AS theName, COUNT(*) AS theCount, "
                   "NULL AS MinDocNo, NULL AS MinDocDate, NULL AS MaxDocNo, NULL AS MaxDocDate "
                   "FROM %2")
            .arg(name, table);
    };
    const QString temp = QStringLiteral("CAST(ACC_DOC_TEMP_NO AS BIGINT)");
    s.exec(QStringLiteral("CREATE VIEW Counting AS ") +
           QStringList{vouchers(QStringLiteral("اسناد موقت"), temp, QStringLiteral("Note = 0")),
                       vouchers(QStringLiteral("اسناد قطعي"), QStringLiteral("ACC_DOC_NO"),
                                QStringLiteral("Note = 0 AND ACC_DOC_NO IS NOT NULL")),
                       vouchers(QStringLiteral("يادداشتها"), temp, QStringLiteral("Note <> 0")),
                       chart(QStringLiteral("حسابهاي كل"), QStringLiteral("AccMain")),
                       chart(QStringLiteral("حسابهاي معين"), QStringLiteral("AccAgents")),
                       chart(QStringLiteral("حسابهاي تفصيلي"), QStringLiteral("AccDetails"))}
               .join(QStringLiteral(" UNION ALL ")));
}

// The goods' purchases, returns, sales and stock it would add up into the caller's #ooo are not
// kept in this system's books: the table is left as the caller made it, empty.
int bahaieTamamShodeh(ProcCall&) {
    return 0;
}

} // namespace

void registerJournalReportProcedures(ProcedureRegistry& r) {
    r.add({QStringLiteral("BahaieTamamShodeh"),
           {ParamDef{"FYear", ParamType::Int32}, ParamDef{"ToDate", ParamType::Text}},
           bahaieTamamShodeh,
           true});
}

void registerJournalReportSchemas(QList<SchemaModule>& modules) {
    modules.append({QStringLiteral("journalreports"), DatabaseKind::Accounting, {journalViews}});
}

} // namespace server
