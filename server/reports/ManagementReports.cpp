#include "base/JalaliCalendar.h"
#include "base/Money.h"
#include "server/api/DbError.h"
#include "server/inquiry/AccountBalances.h"
#include "server/Procedures.h"
#include "server/reports/ReportConditionSql.h"
#include "server/Session.h"

#include <optional>
#include <QStringList>

// The ledger book and the voucher summary of the management reports, both of one level of items
// (group, general account, subsidiary, detail account or cost centre) over the voucher rows of a
// range that are not notes, limited by the marked items and the currency of the call's conditions.
//
// spGR: the rows of each item together, the items by code, the rows by date and temporary number:
// the item's code and name (named after the level), DocumCode (the final number, or the temporary
// one while the voucher has none), DocumDesc (the row's description), ISSUE_DATE, DebitCol and
// CreditCol. Given the codes of some items of the level at 8 (a list of texts), only those items'
// rows, so that a long ledger is read a few items at a time; without it every item's.
//
// spGRAccounts: the codes of the items spGR would list, in its order, one a line (Code).
//
// spGeneralSanad: one voucher of the whole selection, added up from the sums the server keeps by
// day and accounts where they answer the conditions. Each item with a debit turnover gives a debit
// line, each with a credit turnover a credit line; the debit lines come first, each side by code:
// Code, Desc, Debit, Credit, and ACC_MAIN_CODE, the same on every line (empty), so that the whole
// summary is one group with one total.

namespace server {

namespace {

using P = ParamDef;
constexpr ParamType Text = ParamType::Text, Int16 = ParamType::Int16;

const char* const kLevelColumns[][2] = {{"GroupCode", "GroupDesc"},
                                        {"MainCode", "MainDesc"},
                                        {"AgentCode", "AgentDesc"},
                                        {"DetailCode", "DetailDesc"},
                                        {"CostCode", "CostDesc"}};

struct LevelRun {
    ReportItem level = ReportItem::Agent;
    ReportConditions conditions;
};

// Positions 1 and 2 the range (yymmdd), 3 the level 0 to 4, 6 the marked items and the currency,
// 7 the creation-time flag; 4 and 5 are not read.
LevelRun levelRun(ProcCall& c) {
    LevelRun run;
    run.conditions = reportConditionsArgument(c.arg(6));
    for (int p : {1, 2})
        if (!IsShamsiShortDate(c.text(p).trimmed())) throw DbError(notADateMessage());
    run.conditions.fromDate = c.text(1).trimmed();
    run.conditions.toDate = c.text(2).trimmed();
    const qint64 byCreation = c.integer(7);
    if (byCreation != 0 && byCreation != 1) throw DbError(QStringLiteral("نوع تاريخ نادرست است"));
    run.conditions.dateColumn = byCreation ? ReportDateColumn::InsertTime : ReportDateColumn::IssueDate;
    const qint64 level = c.integer(3);
    if (level < 0 || level > 4) throw DbError(QStringLiteral("سطح گزارش نادرست است"));
    run.level = ReportItem(level);
    return run;
}

// FROM, and WHERE with the rows that are not notes, name an item of the level and meet the
// conditions.
QString levelRowsSql(Session& s, const LevelRun& run, QVariantList& binds) {
    return QStringLiteral(" FROM %1 WHERE h.Note = 0 AND %2")
               .arg(reportRowsFrom(), itemPresentSql(run.level)) +
           reportConditionsSql(s, run.conditions, binds);
}

// The sums the server keeps of the voucher rows by day and accounts (notes left out), joined to
// the chart under the aliases of reportRowsFrom.
QString sumsFrom(Session& s) {
    return accountSumsSource(s) + QStringLiteral(" d ") + reportChartJoins();
}

// The sums answer every condition but a voucher's number, a currency and the creation time.
bool sumsAnswer(const ReportConditions& c) {
    if (c.currency != 0 || c.dateColumn != ReportDateColumn::IssueDate) return false;
    for (const ItemSelection& sel : c.selections)
        if (sel.kind == ReportItem::Voucher) return false;
    return true;
}

// As levelRowsSql over the sums.
QString levelSumsSql(Session& s, const LevelRun& run, QVariantList& binds) {
    ReportConditions marks = run.conditions;
    marks.fromDate.clear();
    marks.toDate.clear();
    // Built step by step: the values bind in the order their texts stand.
    QString sql = QStringLiteral(" FROM %1 WHERE %2").arg(sumsFrom(s), itemPresentSql(run.level));
    sql +=
        issueDateSql(QStringLiteral("d.ISSUE_DATE"), run.conditions.fromDate, run.conditions.toDate, binds);
    sql += reportConditionsSql(s, marks, binds);
    return sql;
}

// FROM and WHERE of the level's rows, over the kept sums where they answer the conditions.
QString levelSourceSql(Session& s, const LevelRun& run, QVariantList& binds) {
    return sumsAnswer(run.conditions) ? levelSumsSql(s, run, binds) : levelRowsSql(s, run, binds);
}

QVariant text(const QVariant& v) {
    return v.isNull() ? QVariant(QString()) : QVariant(v.toString());
}

// The codes of the items asked for: a list of texts; nothing when the call names none.
std::optional<QStringList> itemCodesArgument(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return std::nullopt;
    if (value.metaType() != QMetaType::fromType<QStringList>())
        throw DbError(QStringLiteral("فهرست حسابها نادرست است"));
    return value.toStringList();
}

QString placeholders(const QStringList& values, QVariantList& binds) {
    QStringList marks;
    for (const QString& v : values) {
        binds << v;
        marks << QStringLiteral("?");
    }
    return marks.isEmpty() ? QStringLiteral("NULL") : marks.join(QStringLiteral(", "));
}

// Every piece of each code: the chart's own code of each part of a joined code is among them.
QStringList codePieces(const QStringList& codes, bool prefixesOnly) {
    QStringList out;
    for (const QString& c : codes)
        for (qsizetype from = 0; from <= (prefixesOnly ? 0 : c.size()); ++from)
            for (qsizetype n = 0; from + n <= c.size(); ++n)
                out << c.mid(from, n);
    out.removeDuplicates();
    return out;
}

// " AND ..." keeping the rows whose `column` is an item of the chart's `table` with one of these
// codes in `codeColumn`.
QString chartIdsSql(const char* column, const char* table, const char* codeColumn, const QStringList& codes,
                    QVariantList& binds) {
    return QStringLiteral(" AND d.%1 IN (SELECT Uniqueid FROM %2 WHERE %3 IN (%4))")
        .arg(QLatin1String(column), QLatin1String(table), QLatin1String(codeColumn),
             placeholders(codes, binds));
}

// " AND ..." keeping the rows of the items with these codes: the item's code tested as it is
// printed, after a test on the rows' own account columns that their indexes answer and that every
// such row passes.
QString itemCodesSql(ReportItem level, const QStringList& codes, QVariantList& binds) {
    QString sql;
    switch (level) {
    case ReportItem::Group:
        sql = chartIdsSql("ACC_MAIN_CODE", "AccMain", "ACC_GROUP_CODE", codes, binds);
        break;
    case ReportItem::Main:
        sql = chartIdsSql("ACC_MAIN_CODE", "AccMain", "ACC_MAIN_CODE", codes, binds);
        break;
    case ReportItem::Agent:
        // The general account's code begins the code, the subsidiary's follows it.
        sql = chartIdsSql("ACC_MAIN_CODE", "AccMain", "ACC_MAIN_CODE", codePieces(codes, true), binds);
        sql += chartIdsSql("ACC_AGENT_CODE", "AccAgents", "ACC_AGENT_CODE", codePieces(codes, false), binds);
        break;
    case ReportItem::Detail:
        sql = chartIdsSql("ACC_DET_CODE", "AccDetails", "ACC_DET_CODE", codes, binds);
        break;
    case ReportItem::Cost:
        sql = chartIdsSql("CostCode1", "costcenter", "Cost_CODE", codePieces(codes, true), binds);
        break;
    default:
        break;
    }
    return sql + QStringLiteral(" AND %1 IN (%2)").arg(itemCodeSql(level), placeholders(codes, binds));
}

int spGR(ProcCall& c) {
    const LevelRun run = levelRun(c);
    const std::optional<QStringList> items = itemCodesArgument(c.arg(8));
    const QString code = itemCodeSql(run.level);
    QVariantList binds;
    // The values are bound in the order of the text: each part is written after the one before.
    QString where = levelRowsSql(c.session(), run, binds);
    if (items) where += itemCodesSql(run.level, *items, binds);
    const QString sql =
        QStringLiteral("SELECT %1, %2, COALESCE(CAST(h.ACC_DOC_NO AS VARCHAR(20)), h.ACC_DOC_TEMP_NO), "
                       "d.Description, h.ISSUE_DATE, d.Debit_Amount, d.Credit_Amount")
            .arg(code, itemNameSql(run.level)) +
        where +
        QStringLiteral(" ORDER BY %1, %2, (CASE WHEN length(h.ACC_DOC_TEMP_NO) <= 10 THEN "
                       "CAST(h.ACC_DOC_TEMP_NO AS BIGINT) END), h.Uniqueid, d.ACC_DOC_ROW, d.Uniqueid")
            .arg(code, fullIssueDateSql(QStringLiteral("h.ISSUE_DATE")));
    RowSet out = c.session().select(sql, binds);
    out.columns = {QString::fromLatin1(kLevelColumns[int(run.level)][0]),
                   QString::fromLatin1(kLevelColumns[int(run.level)][1]),
                   QStringLiteral("DocumCode"),
                   QStringLiteral("DocumDesc"),
                   QStringLiteral("ISSUE_DATE"),
                   QStringLiteral("DebitCol"),
                   QStringLiteral("CreditCol")};
    // In place: a year's ledger is the whole of its rows.
    for (QVariantList& row : out.rows) {
        for (int i = 0; i < 5; ++i)
            row[i] = text(row[i]);
        row[5] = Money::fromColumn(row[5]).toVariant();
        row[6] = Money::fromColumn(row[6]).toVariant();
    }
    c.setResult(std::move(out));
    return 0;
}

int spGRAccounts(ProcCall& c) {
    const LevelRun run = levelRun(c);
    const QString code = itemCodeSql(run.level);
    QVariantList binds;
    const QString sql =
        QStringLiteral("SELECT %1").arg(code) + levelSourceSql(c.session(), run, binds) +
        QStringLiteral(" GROUP BY %1%2 ORDER BY %1")
            .arg(code, sumsAnswer(run.conditions) ? QStringLiteral(" HAVING SUM(d.Rows_) > 0") : QString());
    RowSet out = c.session().select(sql, binds);
    out.columns = {QStringLiteral("Code")};
    for (QVariantList& row : out.rows)
        row[0] = text(row[0]);
    c.setResult(std::move(out));
    return 0;
}

int spGeneralSanad(ProcCall& c) {
    const LevelRun run = levelRun(c);
    const QString code = itemCodeSql(run.level);
    QVariantList binds;
    const QString sql = QStringLiteral("SELECT %1, MAX(%2), SUM(d.Debit_Amount), SUM(d.Credit_Amount)")
                            .arg(code, itemNameSql(run.level)) +
                        levelSourceSql(c.session(), run, binds) +
                        QStringLiteral(" GROUP BY %1 ORDER BY %1").arg(code);
    const RowSet sums = c.session().select(sql, binds);
    RowSet out;
    out.columns = {QStringLiteral("Code"), QStringLiteral("Desc"), QStringLiteral("Debit"),
                   QStringLiteral("Credit"), QStringLiteral("ACC_MAIN_CODE")};
    QList<QVariantList> creditLines;
    for (const QVariantList& row : sums.rows) {
        const Money debit = Money::fromColumn(row.value(2)), credit = Money::fromColumn(row.value(3));
        const QVariant itemCode = text(row.value(0)), name = text(row.value(1));
        if (!debit.isZero())
            out.rows << QVariantList{itemCode, name, debit.toVariant(), Money().toVariant(), QString()};
        if (!credit.isZero())
            creditLines << QVariantList{itemCode, name, Money().toVariant(), credit.toVariant(), QString()};
    }
    out.rows << creditLines;
    c.setResult(std::move(out));
    return 0;
}

} // namespace

void registerManagementReportProcedures(ProcedureRegistry& r) {
    const QList<ParamDef> params{P{"FromDate", Text},   P{"ToDate", Text},
                                 P{"Level", Int16},     P{"Text1", Text},
                                 P{"Text2", Text},      P{"Conditions", ParamType::Conditions},
                                 P{"ByCreation", Int16}};
    r.add({QStringLiteral("spGR"), params + QList<ParamDef>{P{"Accounts", Text}}, spGR, true});
    r.add({QStringLiteral("spGRAccounts"), params, spGRAccounts, true});
    r.add({QStringLiteral("spGeneralSanad"), params, spGeneralSanad, true});
}

} // namespace server
