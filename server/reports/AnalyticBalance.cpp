#include "base/JalaliCalendar.h"
#include "base/Money.h"
#include "server/api/DbError.h"
#include "server/inquiry/AccountBalances.h"
#include "server/inquiry/BalanceSign.h"
#include "server/Procedures.h"
#include "server/reports/LevelSums.h"
#include "server/reports/ReportConditionSql.h"
#include "server/Session.h"

#include <QStringList>

// The analytic trial balance and ledger: the voucher rows of a range (notes left out) analysed by
// up to three nested levels, each one kind of item (ReportItem), limited to the items marked in
// the selection tables the call's conditions name.

namespace server {

namespace {

using P = ParamDef;
constexpr ParamType Text = ParamType::Text, Int16 = ParamType::Int16;

constexpr int kNoItem = 6;

struct AnalyticRun {
    QList<ReportItem> levels; // the levels with an item kind, outermost first
    ReportConditions conditions;
};

// Positions 1 and 2 the range, 3 to 5 the levels' kinds (6 for none), 6 to 8 the display flags,
// 11 the marked items and the currency, 12 the creation-time flag.
AnalyticRun analyticRun(ProcCall& c) {
    AnalyticRun run;
    run.conditions = reportConditionsArgument(c.arg(11));
    for (int p : {1, 2})
        if (!IsShamsiShortDate(c.text(p).trimmed())) throw DbError(notADateMessage());
    run.conditions.fromDate = c.text(1).trimmed();
    run.conditions.toDate = c.text(2).trimmed();
    const qint64 byCreation = c.integer(12);
    if (byCreation != 0 && byCreation != 1) throw DbError(QStringLiteral("نوع تاريخ نادرست است"));
    run.conditions.dateColumn = byCreation ? ReportDateColumn::InsertTime : ReportDateColumn::IssueDate;
    for (int p = 3; p <= 5; ++p) {
        const qint64 kind = c.integer(p);
        if (kind < 0 || kind > kNoItem) throw DbError(QStringLiteral("سطح گزارش نادرست است"));
        if (kind != kNoItem) run.levels << ReportItem(kind);
    }
    for (int p = 6; p <= 8; ++p)
        if (c.integer(p) != 0 && c.integer(p) != 1) throw DbError(QStringLiteral("سطح گزارش نادرست است"));
    return run;
}

// The level columns of the result, and the select list and order of their codes.
struct LevelSql {
    QStringList columns, selected, order;
};

LevelSql levelSql(const AnalyticRun& run) {
    LevelSql out;
    out.columns = levelColumns(run.levels);
    for (ReportItem kind : run.levels) {
        const QString code = itemCodeSql(kind);
        out.selected << code << itemNameSql(kind);
        out.order << levelOrderSql(kind, code);
    }
    return out;
}

QString whereSql(Session& s, const AnalyticRun& run, QVariantList& binds) {
    QString sql = QStringLiteral(" WHERE h.Note = 0");
    for (ReportItem kind : run.levels)
        sql += QStringLiteral(" AND ") + itemPresentSql(kind);
    sql += reportConditionsSql(s, run.conditions, binds);
    return sql + selectionNarrowingSql(run.conditions, QStringLiteral("d"));
}

QVariant text(const QVariant& v) {
    return v.isNull() ? QVariant(QString()) : QVariant(v.toString());
}

// One row per combination of the levels' items with rows in the range, by their codes: the
// turnover and its balance (DebitCol, CreditCol, RemDebit, RemCredit).
int spGeneralReport(ProcCall& c) {
    const AnalyticRun run = analyticRun(c);
    RowSet out;
    out.columns = levelColumns(run.levels);
    out.columns << QStringLiteral("DebitCol") << QStringLiteral("CreditCol") << QStringLiteral("RemDebit")
                << QStringLiteral("RemCredit");
    const QList<LevelSumsRow> sums = levelSums(c.session(), {run.levels, run.conditions, {}});
    out.rows.reserve(sums.size());
    for (const LevelSumsRow& row : sums) {
        QVariantList line;
        for (int i = 0; i < row.codes.size(); ++i)
            line << row.codes[i] << row.names[i];
        line << row.debit.toVariant() << row.credit.toVariant()
             << remainDebit(row.debit, row.credit).toVariant()
             << remainCredit(row.debit, row.credit).toVariant();
        out.rows << line;
    }
    c.setResult(out);
    return 0;
}

// The voucher rows themselves under the levels' items, by their codes, then by date, temporary
// number and row: DebitCol, CreditCol, acc_doc_temp_no, issue_date, description, masterid and
// ACC_DOC_ROW.
int spGeneralReportdaftar(ProcCall& c) {
    const AnalyticRun run = analyticRun(c);
    const LevelSql levels = levelSql(run);
    QVariantList binds;
    QStringList selected = levels.selected;
    selected << QStringLiteral("d.Debit_Amount") << QStringLiteral("d.Credit_Amount")
             << QStringLiteral("h.ACC_DOC_TEMP_NO") << QStringLiteral("h.ISSUE_DATE")
             << QStringLiteral("d.Description") << QStringLiteral("h.Uniqueid")
             << QStringLiteral("d.ACC_DOC_ROW");
    QStringList order = levels.order;
    order << fullIssueDateSql(QStringLiteral("h.ISSUE_DATE"))
          << QStringLiteral(
                 "(CASE WHEN length(h.ACC_DOC_TEMP_NO) <= 10 THEN CAST(h.ACC_DOC_TEMP_NO AS BIGINT) END)")
          << QStringLiteral("h.Uniqueid") << QStringLiteral("d.ACC_DOC_ROW") << QStringLiteral("d.Uniqueid");
    QString from = reportRowsFrom();
    from.replace(QStringLiteral("AccountDetail d JOIN AccountMaster h ON h.Uniqueid = d.masterid"),
                 voucherRowsFrom(c.session(), run.conditions));
    const QString sql = QStringLiteral("SELECT %1 FROM %2").arg(selected.join(QStringLiteral(", ")), from) +
                        whereSql(c.session(), run, binds) + QStringLiteral(" ORDER BY ") +
                        order.join(QStringLiteral(", "));
    const RowSet rows = c.session().select(sql, binds);

    RowSet out;
    out.columns = levels.columns;
    out.columns << QStringLiteral("DebitCol") << QStringLiteral("CreditCol")
                << QStringLiteral("acc_doc_temp_no") << QStringLiteral("issue_date")
                << QStringLiteral("description") << QStringLiteral("masterid")
                << QStringLiteral("ACC_DOC_ROW");
    const int n = int(levels.columns.size());
    out.rows.reserve(rows.rowCount());
    for (const QVariantList& row : rows.rows) {
        QVariantList line;
        for (int i = 0; i < n; ++i)
            line << text(row.value(i));
        line << Money::fromColumn(row.value(n)).toVariant() << Money::fromColumn(row.value(n + 1)).toVariant()
             << text(row.value(n + 2)) << text(row.value(n + 3)) << text(row.value(n + 4)) << row.value(n + 5)
             << row.value(n + 6);
        out.rows << line;
    }
    c.setResult(out);
    return 0;
}

// The items of one kind named by the voucher rows of a range that have an amount (notes too), each
// code once with its name, by code: theCode, theName. Detail accounts named at the second detail
// level of any row of the range are listed as well.
int spGeneralReportItems(ProcCall& c) {
    ReportConditions range;
    for (int p : {1, 2})
        if (!IsShamsiShortDate(c.text(p).trimmed())) throw DbError(notADateMessage());
    range.fromDate = c.text(1).trimmed();
    range.toDate = c.text(2).trimmed();
    const qint64 k = c.integer(3);
    if (k < 0 || k >= kNoItem) throw DbError(QStringLiteral("سطح گزارش نادرست است"));
    const ReportItem kind = ReportItem(k);
    QVariantList binds;
    const QString where = reportConditionsSql(c.session(), range, binds);
    QString sql = QStringLiteral("SELECT %1 AS theCode, %2 AS theName FROM %3 WHERE %4 AND d.Debit_Amount + "
                                 "d.Credit_Amount > 0")
                      .arg(itemCodeSql(kind), itemNameSql(kind), reportRowsFrom(), itemPresentSql(kind)) +
                  where;
    if (kind == ReportItem::Detail) {
        sql +=
            QStringLiteral(" UNION SELECT x.ACC_DET_CODE, TRIM(x.ACC_DET_DESC) FROM %1 JOIN AccDetails x ON "
                           "x.Uniqueid = d.Acc_Det_Code2 WHERE 1 = 1")
                .arg(reportRowsFrom()) +
            reportConditionsSql(c.session(), range, binds);
    }
    const QString order =
        kind == ReportItem::Voucher
            ? QStringLiteral("(CASE WHEN length(theCode) <= 10 THEN CAST(theCode AS BIGINT) "
                             "END), theCode")
            : QStringLiteral("theCode");
    const RowSet rows = c.session().select(
        QStringLiteral(
            "SELECT theCode, theName FROM (SELECT DISTINCT theCode, theName FROM (%1) i) j ORDER BY %2")
            .arg(sql, order),
        binds);
    RowSet out;
    out.columns = {QStringLiteral("theCode"), QStringLiteral("theName")};
    for (const QVariantList& row : rows.rows)
        out.rows << QVariantList{text(row.value(0)), text(row.value(1))};
    c.setResult(out);
    return 0;
}

} // namespace

void registerAnalyticBalanceProcedures(ProcedureRegistry& r) {
    const QList<ParamDef> params{P{"FromDate", Text},
                                 P{"ToDate", Text},
                                 P{"Level1", Int16},
                                 P{"Level2", Int16},
                                 P{"Level3", Int16},
                                 P{"Show1", Int16},
                                 P{"Show2", Int16},
                                 P{"Show3", Int16},
                                 P{"Text1", Text},
                                 P{"Text2", Text},
                                 P{"Conditions", ParamType::Conditions},
                                 P{"ByCreation", Int16}};
    r.add({QStringLiteral("spGeneralReport"), params, spGeneralReport, true});
    r.add({QStringLiteral("spGeneralReportdaftar"), params, spGeneralReportdaftar, true});
    r.add({QStringLiteral("spGeneralReportItems"),
           {P{"FromDate", Text}, P{"ToDate", Text}, P{"Kind", Int16}},
           spGeneralReportItems,
           true});
}

} // namespace server
