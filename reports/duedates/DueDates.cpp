/*
 * Builds the query for voucher rows followed up within a period and still open, together with the
 * column names and caption that go with it. Nothing is run here: dueDatesStatement() returns the
 * SQL with its parameters, and the caller has to run it.
 */
#include "reports/duedates/DueDates.h"

#include "base/JalaliCalendar.h"
#include "platform/report/Format.h"

namespace reports {

namespace {

// Vouchers issued by this program.
constexpr int kOwnSubsystem = 5;

} // namespace

// The matches are summed per row before they are joined, so a row matched several times is still
// one line with its own amounts. A second-level detail account is optional, as its columns are.
Statement dueDatesStatement(const QString& from, const QString& to, int fiscalYear) {
    // The four parameters follow the order of the question marks. The year is tested on the
    // voucher's ISSUE_DATE, the period, both ends included, on Paygiridate; a follow-up date that
    // is null, empty or all zeros is left out. A row stays while either side differs from its
    // matched sum: a debit of 1000 with 400 matched stays, with 1000 matched and no credit it
    // goes.
    return {
        QStringLiteral(
            "SELECT am.ACC_MAIN_CODE || a.ACC_AGENT_CODE || COALESCE(sa.ACC_AGENT_SUB_CODE, '') AS gcode, "
            "am.ACC_MAIN_DESC AS ACC_MAIN_DESC, COALESCE(sa.ACC_AGENT_SUB_DESC, a.ACC_AGENT_DESC) AS "
            "ACC_AGENT_DESC, det.ACC_DET_CODE || COALESCE('/' || det2.ACC_DET_CODE, '') AS ACC_DET_CODE, "
            "det.ACC_DET_DESC || COALESCE('/' || det2.ACC_DET_DESC, '') AS ACC_DET_DESC, "
            "h.ACC_DOC_TEMP_NO AS ACC_DOC_TEMP_NO, h.ISSUE_DATE AS ISSUE_DATE, d.Description AS DESCRIPTION, "
            "d.Debit_Amount AS Debit_Amount, d.Credit_Amount AS Credit_Amount, COALESCE(md.amount, 0) AS "
            "Expr2, "
            "COALESCE(mc.amount, 0) AS Expr1, d.Paygiridate AS Paygiridate "
            "FROM AccountMaster h JOIN AccountDetail d ON d.masterid = h.Uniqueid "
            "JOIN AccMain am ON am.Uniqueid = d.ACC_MAIN_CODE JOIN AccAgents a ON a.Uniqueid = "
            "d.ACC_AGENT_CODE "
            "LEFT JOIN AccAgentsSub sa ON sa.Uniqueid = d.ACC_AGENT_CODE2 "
            "LEFT JOIN AccDetails det ON det.Uniqueid = d.ACC_DET_CODE "
            "LEFT JOIN AccDetails det2 ON det2.Uniqueid = d.Acc_Det_Code2 "
            "LEFT JOIN AnalysisDebit md ON md.Debit_TempCode = d.Uniqueid "
            "LEFT JOIN AnalysisCredit mc ON mc.credit_TempCode = d.Uniqueid "
            "WHERE h.subsystem_code = ? AND d.Paygiridate IS NOT NULL AND replace(d.Paygiridate, '0', '') <> "
            "'' "
            "AND substr(h.ISSUE_DATE, 1, 2) = ? AND d.Paygiridate BETWEEN ? AND ? "
            "AND (d.Debit_Amount - COALESCE(md.amount, 0) <> 0 OR COALESCE(mc.amount, 0) - d.Credit_Amount "
            "<> 0) "
            "ORDER BY h.ISSUE_DATE"),
        {kOwnSubsystem, ShortYearText(fiscalYear), from, to}};
}

// These have to equal the aliases in the statement above. Expr1 is the matched credit and Expr2
// the matched debit.
QStringList dueDatesAmountColumns() {
    return {QStringLiteral("Debit_Amount"), QStringLiteral("Credit_Amount"), QStringLiteral("Expr1"),
            QStringLiteral("Expr2")};
}

QString dueDatesPeriodCaption(const QString& from, const QString& to) {
    const QString format = QStringLiteral("##/##/##");
    return QStringLiteral("از تاريخ ") + report::formatValue(from, format) + QStringLiteral("تا تاريخ ") +
           report::formatValue(to, format);
}

} // namespace reports
