#include "server/reports/LevelSums.h"

#include "base/JalaliCalendar.h"
#include "server/inquiry/AccountBalances.h"
#include "server/reports/ReportConditionSql.h"
#include "server/Session.h"

namespace server {

namespace {

// What an item of a kind is read from: the row columns that name it, and the joins of
// reportRowsFrom (by alias, in its order) from those columns to its code and name.
struct KindIds {
    QStringList columns, aliases;
};

KindIds kindIds(ReportItem kind) {
    switch (kind) {
    case ReportItem::Group:
        return {{QStringLiteral("ACC_MAIN_CODE")}, {QStringLiteral("m"), QStringLiteral("g")}};
    case ReportItem::Main:
        return {{QStringLiteral("ACC_MAIN_CODE")}, {QStringLiteral("m")}};
    case ReportItem::Agent:
        return {{QStringLiteral("ACC_MAIN_CODE"), QStringLiteral("ACC_AGENT_CODE"),
                 QStringLiteral("ACC_AGENT_CODE2")},
                {QStringLiteral("m"), QStringLiteral("a"), QStringLiteral("b")}};
    case ReportItem::Detail:
        return {{QStringLiteral("ACC_DET_CODE")}, {QStringLiteral("t")}};
    case ReportItem::Cost:
        return {{QStringLiteral("CostCode1"), QStringLiteral("costcode2")},
                {QStringLiteral("c"), QStringLiteral("cs")}};
    case ReportItem::Voucher:
        return {{QStringLiteral("masterid")}, {QStringLiteral("h")}};
    }
    return {};
}

// The joins from the summed rows `d` (named by the rows' own columns) to the chart and the heads.
// The rows' general account and subsidiary always exist (both are required references), so
// leaving out an inner join that no kind needs keeps the same rows.
const char* const kJoins[][2] = {
    {"m", "JOIN AccMain m ON m.Uniqueid = d.ACC_MAIN_CODE"},
    {"g", "LEFT JOIN AccGroups g ON g.MainGroupCode = m.ACC_GROUP_CODE"},
    {"a", "JOIN AccAgents a ON a.Uniqueid = d.ACC_AGENT_CODE"},
    {"b", "LEFT JOIN AccAgentsSub b ON b.Uniqueid = d.ACC_AGENT_CODE2"},
    {"t", "LEFT JOIN AccDetails t ON t.Uniqueid = d.ACC_DET_CODE"},
    {"c", "LEFT JOIN costcenter c ON c.Uniqueid = d.CostCode1"},
    {"cs", "LEFT JOIN costcentersub cs ON cs.Uniqueid = d.costcode2"},
    {"h", "JOIN AccountMaster h ON h.Uniqueid = d.masterid"},
};

// A selection of an item read from one id column narrows the rows before they are summed, so
// that the engine reads them from that column's index: all the rows whose id may have a marked
// code (the exact test follows on the sums).
QString narrowingSql(const ItemSelection& sel, const QString& rows) {
    switch (sel.kind) {
    case ReportItem::Group:
        return QStringLiteral(
                   " AND %1.ACC_MAIN_CODE IN (SELECT Uniqueid FROM AccMain WHERE ACC_GROUP_CODE IN "
                   "(SELECT Ctr FROM %2))")
            .arg(rows, sel.table);
    case ReportItem::Main:
        return QStringLiteral(" AND %1.ACC_MAIN_CODE IN (SELECT Uniqueid FROM AccMain WHERE ACC_MAIN_CODE IN "
                              "(SELECT Ctr FROM %2))")
            .arg(rows, sel.table);
    case ReportItem::Detail:
        return QStringLiteral(
                   " AND %1.ACC_DET_CODE IN (SELECT Uniqueid FROM AccDetails WHERE ACC_DET_CODE IN "
                   "(SELECT Ctr FROM %2))")
            .arg(rows, sel.table);
    case ReportItem::Voucher:
        return QStringLiteral(" AND h.ACC_DOC_TEMP_NO IN (SELECT Ctr FROM %1)").arg(sel.table);
    case ReportItem::Agent:
    case ReportItem::Cost:
        break;
    }
    return {};
}

QString text(const QVariant& v) {
    return v.isNull() ? QString() : v.toString();
}

} // namespace

QString selectionNarrowingSql(const ReportConditions& conditions, const QString& rows) {
    QString sql;
    for (const ItemSelection& sel : conditions.selections)
        sql += narrowingSql(sel, rows);
    return sql;
}

QString levelOrderSql(ReportItem kind, const QString& code) {
    return kind == ReportItem::Voucher
               ? QStringLiteral("(CASE WHEN length(%1) <= 10 THEN CAST(%1 AS BIGINT) END), %1").arg(code)
               : code;
}

QString levelCodeColumn(ReportItem kind) {
    static const char* const columns[] = {"GroupCode",  "MainCode", "AgentCode",
                                          "DetailCode", "CostCode", "DocumCode"};
    return QString::fromLatin1(columns[int(kind)]);
}

QString levelNameColumn(ReportItem kind) {
    static const char* const columns[] = {"GroupDesc",  "MainDesc", "AgentDesc",
                                          "DetailDesc", "CostDesc", "DocumDesc"};
    return QString::fromLatin1(columns[int(kind)]);
}

QList<LevelSumsRow> levelSums(Session& s, const LevelSumsRequest& r) {
    // The ids the levels and the selections are read from, and the joins that reach them.
    QList<ReportItem> kinds = r.levels;
    for (const ItemSelection& sel : r.conditions.selections)
        kinds << sel.kind;
    QStringList columns, aliases;
    bool voucher = false;
    for (ReportItem kind : kinds) {
        const KindIds ids = kindIds(kind);
        for (const QString& c : ids.columns)
            if (!columns.contains(c)) columns << c;
        aliases << ids.aliases;
        voucher = voucher || kind == ReportItem::Voucher;
    }
    const ReportConditions& c = r.conditions;
    const bool fromSums = !voucher && c.currency == 0 && c.dateColumn == ReportDateColumn::IssueDate;

    // The outer statement's selections first: they check the selection tables' names before any
    // of them is written into the rows' narrowing.
    ReportConditions selections;
    selections.selections = c.selections;
    QVariantList outerBinds;
    QString outerWhere = reportConditionsSql(s, selections, outerBinds);

    // The rows (or day sums, aliased `h` as the heads they stand for) summed by those ids.
    QVariantList binds;
    const QString rows = fromSums ? QStringLiteral("h") : QStringLiteral("d");
    QStringList keys;
    for (const QString& col : columns)
        keys << QStringLiteral("%1.%2").arg(rows, col);
    QStringList selected = keys;
    const bool opening = !r.periodFrom.isEmpty();
    if (opening) {
        // Whether a row lies before the period: from the range's start to the day before.
        ReportConditions before;
        before.dateColumn = c.dateColumn;
        before.fromDate = c.fromDate;
        before.toDate = ShamsiSubtractDays(r.periodFrom, 1);
        QString test = reportConditionsSql(s, before, binds);
        test.remove(0, int(qstrlen(" AND ")));
        selected << QStringLiteral("(CASE WHEN %1 THEN 1 ELSE 0 END) AS op").arg(test);
        keys << QStringLiteral("op");
    }
    // A voucher level has about as many items as there are rows: summing by ids first would only
    // sum the rows twice, so they go to the chart as they are.
    const bool preGrouped = !voucher;
    if (fromSums)
        selected << QStringLiteral(
            "SUM(h.Debit_Amount) AS deb, SUM(h.Credit_Amount) AS cre, SUM(h.Rows_) AS n");
    else if (preGrouped)
        selected << QStringLiteral("SUM(d.Debit_Amount) AS deb, SUM(d.Credit_Amount) AS cre, COUNT(*) AS n");
    else
        selected << QStringLiteral("d.Debit_Amount AS deb, d.Credit_Amount AS cre, 1 AS n");
    QString inner = QStringLiteral("SELECT ") + selected.join(QStringLiteral(", "));
    ReportConditions range = c;
    range.selections.clear();
    if (fromSums)
        inner += QStringLiteral(" FROM %1 h WHERE 1 = 1").arg(accountSumsSource(s));
    else
        inner += QStringLiteral(" FROM AccountDetail d JOIN AccountMaster h ON h.Uniqueid = d.masterid WHERE "
                                "h.Note = 0");
    inner += reportConditionsSql(s, range, binds);
    inner += selectionNarrowingSql(c, rows);
    if (preGrouped && !keys.isEmpty())
        inner += QStringLiteral(" GROUP BY ") + keys.join(QStringLiteral(", "));

    // Joined to the chart for codes, names and the selections, and summed by code.
    QStringList outerSelected, codes, order;
    QString present;
    for (ReportItem kind : r.levels) {
        const QString code = itemCodeSql(kind);
        outerSelected << code << QStringLiteral("MAX(%1)").arg(itemNameSql(kind));
        codes << code;
        order << levelOrderSql(kind, code);
        present += QStringLiteral(" AND ") + itemPresentSql(kind);
    }
    if (opening)
        outerSelected << QStringLiteral("SUM(CASE WHEN d.op = 0 THEN d.deb ELSE 0 END)")
                      << QStringLiteral("SUM(CASE WHEN d.op = 0 THEN d.cre ELSE 0 END)")
                      << QStringLiteral("SUM(CASE WHEN d.op = 1 THEN d.deb ELSE 0 END)")
                      << QStringLiteral("SUM(CASE WHEN d.op = 1 THEN d.cre ELSE 0 END)");
    else
        outerSelected << QStringLiteral("SUM(d.deb)") << QStringLiteral("SUM(d.cre)");
    QString joins;
    for (const auto& j : kJoins)
        if (aliases.contains(QString::fromLatin1(j[0])))
            joins += QLatin1Char(' ') + QString::fromLatin1(j[1]);
    QString sql = QStringLiteral("SELECT %1 FROM (%2) d%3 WHERE d.n > 0")
                      .arg(outerSelected.join(QStringLiteral(", ")), inner, joins) +
                  present + outerWhere;
    if (!codes.isEmpty())
        sql += QStringLiteral(" GROUP BY %1 ORDER BY %2")
                   .arg(codes.join(QStringLiteral(", ")), order.join(QStringLiteral(", ")));
    binds << outerBinds;
    const RowSet result = s.select(sql, binds);

    const int n = int(r.levels.size());
    QList<LevelSumsRow> out;
    out.reserve(result.rowCount());
    for (const QVariantList& row : result.rows) {
        if (row.value(2 * n).isNull() && row.value(2 * n + 1).isNull()) continue; // no rows at all
        LevelSumsRow line;
        for (int i = 0; i < n; ++i) {
            line.codes << text(row.value(2 * i));
            line.names << text(row.value(2 * i + 1));
        }
        line.debit = Money::fromColumn(row.value(2 * n));
        line.credit = Money::fromColumn(row.value(2 * n + 1));
        if (opening) {
            line.openingDebit = Money::fromColumn(row.value(2 * n + 2));
            line.openingCredit = Money::fromColumn(row.value(2 * n + 3));
        }
        out << line;
    }
    return out;
}

} // namespace server
