#include "base/JalaliCalendar.h"
#include "base/Money.h"
#include "server/api/DbError.h"
#include "server/inquiry/AccountBalances.h"
#include "server/inquiry/BalanceSign.h"
#include "server/Procedures.h"
#include "server/reports/ReportConditionSql.h"
#include "server/Session.h"

#include <QStringList>

// The management reports' own reads: the items a selection list offers, the vouchers a selection
// keeps and the voucher control list of some of them.

namespace server {

namespace {

using P = ParamDef;

QVariant text(const QVariant& v) {
    return v.isNull() ? QVariant(QString()) : QVariant(v.toString());
}

// The items of one kind named by the voucher rows of the years of a range: each code once with its
// name, theCode and theName. The range's days do not count, only the years of its two ends (every
// day of those years and of the years between). A group is listed only when both its debits and
// its credits sum above zero; the others when a row has an amount. Vouchers are listed one a line
// in the order they were dated and entered, the other items by code.
int spManagementItems(ProcCall& c) {
    for (int p : {1, 2})
        if (!IsShamsiShortDate(c.text(p).trimmed())) throw DbError(notADateMessage());
    const ReportItem kind = ReportItem(c.integer(3));
    if (itemCodeSql(kind).isEmpty()) throw DbError(QStringLiteral("سطح گزارش نادرست است"));
    QVariantList binds;
    const QString years = issueDateSql(QStringLiteral("h.ISSUE_DATE"), c.text(1).trimmed().left(2) + "0000",
                                       c.text(2).trimmed().left(2) + "9999", binds);
    const QString code = itemCodeSql(kind);
    QString sql =
        QStringLiteral("SELECT COALESCE(%1, '') AS theCode, COALESCE(MAX(%2), '') AS theName FROM %3 "
                       "WHERE %4")
            .arg(code, itemNameSql(kind), reportRowsFrom(), itemPresentSql(kind)) +
        years;
    if (kind == ReportItem::Group) {
        sql += QStringLiteral(" GROUP BY %1 HAVING SUM(d.Debit_Amount) > 0 AND SUM(d.Credit_Amount) > 0 "
                              "ORDER BY %1")
                   .arg(code);
    } else if (kind == ReportItem::Voucher) {
        sql +=
            QStringLiteral(" AND d.Debit_Amount + d.Credit_Amount > 0 GROUP BY h.Uniqueid, %1, h.ISSUE_DATE, "
                           "h.rowid ORDER BY %2, h.rowid, %1, h.Uniqueid")
                .arg(code, fullIssueDateSql(QStringLiteral("h.ISSUE_DATE")));
    } else {
        sql += QStringLiteral(" AND d.Debit_Amount + d.Credit_Amount > 0 GROUP BY %1 ORDER BY %1").arg(code);
    }
    c.setResult(c.session().select(sql, binds));
    return 0;
}

// The vouchers with a row the conditions keep, notes too, in the order the reports print them one
// after another (voucherOrderSql): Uniqueid. Only the session's fiscal year when asked. The reports
// then read their rows a part of this list at a time (a print that leaves notes out does it there).
int conditionsVouchers(ProcCall& c) {
    const ReportConditions conditions = reportConditionsArgument(c.arg(1));
    QVariantList binds;
    QString sql = QStringLiteral("SELECT h.Uniqueid FROM AccountMaster h WHERE 1 = 1");
    if (conditions.selections.isEmpty() && conditions.currency == 0) {
        // Only the head is asked of: its date index answers alone, and a voucher without rows prints
        // nothing.
        sql += reportConditionsSql(c.session(), conditions, binds);
    } else {
        sql += QStringLiteral(" AND h.Uniqueid IN (SELECT d.masterid FROM %1 WHERE 1 = 1%2)")
                   .arg(reportRowsFrom(), reportConditionsSql(c.session(), conditions, binds));
    }
    if (c.arg(2).toBool()) {
        sql += QStringLiteral(" AND substr(h.ISSUE_DATE, 1, 2) = ?");
        binds << ShortYearText(c.session().info().fiscalYear);
    }
    c.setResult(c.session().select(
        sql + QStringLiteral(" ORDER BY ") + voucherOrderSql(QStringLiteral("h"), conditions), binds));
    return 0;
}

// The voucher control list of the listed vouchers (Vouchers, "12,13"): the rows the conditions
// keep, one line per distinct combination of their group, general account, subsidiary, detail
// accounts, cost centres, voucher and date, with the summed amounts and their balance; by date, the
// vouchers in the order conditionsVouchers gives them.
int spControlList(ProcCall& c) {
    const ReportConditions conditions = reportConditionsArgument(c.arg(1));
    QVariantList binds;
    QString where = reportConditionsSql(c.session(), conditions, binds);
    where += QStringLiteral(" AND h.Uniqueid") + idListSql(c.text(2), binds);
    const QString sql =
        QStringLiteral(
            "SELECT q.* FROM (SELECT "
            "g.MainGroupCode || '- ' || TRIM(g.MainGroupName) AS GroupText, "
            "m.ACC_MAIN_CODE || '- ' || TRIM(m.ACC_MAIN_DESC) AS MainText, "
            "m.ACC_MAIN_CODE || a.ACC_AGENT_CODE || COALESCE(b.ACC_AGENT_SUB_CODE, '') || '- ' || "
            "TRIM(COALESCE(b.ACC_AGENT_SUB_DESC, a.ACC_AGENT_DESC)) AS AgentText, "
            "t.ACC_DET_CODE || COALESCE('/' || ts.ACC_DET_CODE, '') || '- ' || TRIM(t.ACC_DET_DESC) || "
            "COALESCE('/' || TRIM(ts.ACC_DET_DESC), '') AS DetailText, "
            "c.Cost_CODE || COALESCE(cs.cost_SUB_CODE, '') || '- ' || TRIM(c.cost_DESC) || "
            "COALESCE('/' || TRIM(cs.cost_SUB_DESC), '') AS CostText, "
            "CAST(h.ACC_DOC_TEMP_NO AS VARCHAR(100)) || '- ' || COALESCE(TRIM(h.Description), '') AS "
            "DocumText, h.ISSUE_DATE AS ISSUE_DATE, SUM(d.Debit_Amount) AS DebitSum, SUM(d.Credit_Amount) AS "
            "CreditSum, h.rowid AS rowid, h.ACC_DOC_TEMP_NO AS ACC_DOC_TEMP_NO, h.Uniqueid AS Uniqueid "
            "FROM %1 WHERE 1 = 1%2 GROUP BY 1, 2, 3, 4, 5, 6, 7, h.rowid, h.ACC_DOC_TEMP_NO, h.Uniqueid) q "
            "ORDER BY %3, q.AgentText, q.DetailText, q.CostText")
            .arg(reportRowsFrom(), where, voucherOrderSql(QStringLiteral("q"), conditions));
    const RowSet rows = c.session().select(sql, binds);
    RowSet out;
    out.columns = {
        QStringLiteral("Group"),      QStringLiteral("Main"),        QStringLiteral("Agent"),
        QStringLiteral("Detail"),     QStringLiteral("Cost"),        QStringLiteral("Docum"),
        QStringLiteral("ISSUE_DATE"), QStringLiteral("Debitmandeh"), QStringLiteral("Creditmandeh"),
        QStringLiteral("DebitCol"),   QStringLiteral("CreditCol")};
    out.rows.reserve(rows.rowCount());
    for (const QVariantList& row : rows.rows) {
        QVariantList line;
        for (int i = 0; i < 7; ++i)
            line << text(row.value(i));
        const Money debit = Money::fromColumn(row.value(7)), credit = Money::fromColumn(row.value(8));
        line << remainDebit(debit, credit).toVariant() << remainCredit(debit, credit).toVariant()
             << debit.toVariant() << credit.toVariant();
        out.rows << line;
    }
    c.setResult(out);
    return 0;
}

} // namespace

void registerManagementSelectionProcedures(ProcedureRegistry& r) {
    r.add({QStringLiteral("spManagementItems"),
           {P{"FromDate", ParamType::Text}, P{"ToDate", ParamType::Text}, P{"Kind", ParamType::Int16}},
           spManagementItems,
           true});
    r.add({QStringLiteral("Conditions_Vouchers"),
           {P{"Conditions", ParamType::Conditions}, P{"FiscalYearOnly", ParamType::Bool}},
           conditionsVouchers,
           true});
    r.add({QStringLiteral("spControlList"),
           {P{"Conditions", ParamType::Conditions}, P{"Vouchers", ParamType::Text}},
           spControlList,
           true});
}

} // namespace server
