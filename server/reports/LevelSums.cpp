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
    case ReportItem::AgentOnly:
        return {{QStringLiteral("ACC_MAIN_CODE"), QStringLiteral("ACC_AGENT_CODE")},
                {QStringLiteral("m"), QStringLiteral("a")}};
    case ReportItem::AgentSub:
        return {{QStringLiteral("ACC_MAIN_CODE"), QStringLiteral("ACC_AGENT_CODE"),
                 QStringLiteral("ACC_AGENT_CODE2")},
                {QStringLiteral("m"), QStringLiteral("a"), QStringLiteral("b")}};
    case ReportItem::DetailSub:
        return {{QStringLiteral("Acc_Det_Code2")}, {QStringLiteral("ts")}};
    case ReportItem::CostOnly:
        return {{QStringLiteral("CostCode1")}, {QStringLiteral("c")}};
    case ReportItem::CostSub:
        return {{QStringLiteral("CostCode1"), QStringLiteral("costcode2")},
                {QStringLiteral("c"), QStringLiteral("cs")}};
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
    {"ts", "LEFT JOIN AccDetails ts ON ts.Uniqueid = d.Acc_Det_Code2"},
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
    case ReportItem::AgentOnly:
    case ReportItem::AgentSub:
    case ReportItem::DetailSub:
    case ReportItem::CostOnly:
    case ReportItem::CostSub:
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

QString voucherRowsFrom(Session& s, const ReportConditions& conditions) {
    const QString rows = QStringLiteral("AccountDetail d JOIN AccountMaster h ON h.Uniqueid = d.masterid");
    // SQLite would read the range's heads first and each head's rows, where a selection that
    // narrows the rows by their own account columns has its few rows read from those columns'
    // index: CROSS JOIN keeps the rows the outer loop there.
    bool byRowIndex = false;
    for (const ItemSelection& sel : conditions.selections)
        byRowIndex = byRowIndex || sel.kind == ReportItem::Group || sel.kind == ReportItem::Main ||
                     sel.kind == ReportItem::Detail;
    if (!s.isSQLite() || !byRowIndex) return rows;
    return QStringLiteral("AccountDetail d CROSS JOIN AccountMaster h ON h.Uniqueid = d.masterid");
}

QString levelOrderSql(ReportItem kind, const QString& code) {
    return kind == ReportItem::Voucher
               ? QStringLiteral("(CASE WHEN length(%1) <= 10 THEN CAST(%1 AS BIGINT) END), %1").arg(code)
               : code;
}

QStringList levelColumns(const QList<ReportItem>& levels) {
    static const char* const columns[][2] = {{"GroupCode", "GroupDesc"}, {"MainCode", "MainDesc"},
                                             {"AgentCode", "AgentDesc"}, {"DetailCode", "DetailDesc"},
                                             {"CostCode", "CostDesc"},   {"DocumCode", "DocumDesc"}};
    QStringList out;
    for (ReportItem kind : levels)
        out << QString::fromLatin1(columns[int(kind)][0]) << QString::fromLatin1(columns[int(kind)][1]);
    return out;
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
    // A voucher level has about as many items as there are rows: summing by ids first would only
    // sum the rows twice, so then the rows go to the chart as they are.
    const bool preGrouped = !voucher;
    const QString rows = fromSums ? QStringLiteral("h") : QStringLiteral("d");

    // The outer statement's selections first: they check the selection tables' names before any
    // of them is written into the rows' narrowing.
    ReportConditions selections;
    selections.selections = c.selections;
    QVariantList selectionBinds;
    const QString selected = reportConditionsSql(s, selections, selectionBinds);

    // The rows (or day sums, aliased `h` as the heads they stand for) of the range.
    QVariantList rangeBinds;
    ReportConditions range = c;
    range.selections.clear();
    QString rowsWhere = fromSums ? QStringLiteral("1 = 1") : QStringLiteral("h.Note = 0");
    rowsWhere += reportConditionsSql(s, range, rangeBinds) + selectionNarrowingSql(c, rows);
    const QString rowsFrom = fromSums ? accountSumsSource(s) + QStringLiteral(" h") : voucherRowsFrom(s, c);

    // Whether a row lies before the period: from the range's start to the day before.
    const bool opening = !r.periodFrom.isEmpty();
    QVariantList openingBinds;
    QString before;
    if (opening) {
        ReportConditions b;
        b.dateColumn = c.dateColumn;
        b.fromDate = c.fromDate;
        b.toDate = ShamsiSubtractDays(r.periodFrom, 1);
        before = reportConditionsSql(s, b, openingBinds).mid(int(qstrlen(" AND ")));
    }

    // The rows summed by those ids, or the rows themselves: d the ids, deb and cre the amounts,
    // op whether they are the opening.
    QVariantList binds;
    QString source, debit, credit, isOpening, where;
    if (preGrouped) {
        QStringList keys, inner;
        for (const QString& col : columns)
            keys << QStringLiteral("%1.%2").arg(rows, col);
        inner = keys;
        if (opening) {
            inner << QStringLiteral("(CASE WHEN %1 THEN 1 ELSE 0 END) AS op").arg(before);
            keys << QStringLiteral("op");
            binds << openingBinds;
        }
        inner << (fromSums ? QStringLiteral("SUM(h.Debit_Amount) AS deb, SUM(h.Credit_Amount) AS cre, "
                                            "SUM(h.Rows_) AS n")
                           : QStringLiteral("SUM(d.Debit_Amount) AS deb, SUM(d.Credit_Amount) AS cre, "
                                            "COUNT(*) AS n"));
        source = QStringLiteral("(SELECT %1 FROM %2 WHERE %3")
                     .arg(inner.join(QStringLiteral(", ")), rowsFrom, rowsWhere);
        if (!keys.isEmpty()) source += QStringLiteral(" GROUP BY ") + keys.join(QStringLiteral(", "));
        source += QStringLiteral(") d");
        binds << rangeBinds;
        debit = QStringLiteral("d.deb");
        credit = QStringLiteral("d.cre");
        isOpening = QStringLiteral("d.op = 1");
        where = QStringLiteral("d.n > 0");
    } else {
        aliases.removeAll(QStringLiteral("h"));
        source = rowsFrom;
        debit = QStringLiteral("d.Debit_Amount");
        credit = QStringLiteral("d.Credit_Amount");
        isOpening = before;
        where = rowsWhere;
    }

    // Joined to the chart for codes, names and the selections, and summed by code.
    QStringList outer, codes, order;
    QString present;
    for (ReportItem kind : r.levels) {
        const QString code = itemCodeSql(kind);
        outer << code << QStringLiteral("MAX(%1)").arg(itemNameSql(kind));
        codes << code;
        order << levelOrderSql(kind, code);
        present += QStringLiteral(" AND ") + itemPresentSql(kind);
    }
    QVariantList outerBinds;
    if (opening) {
        const QString inPeriod = QStringLiteral("NOT (%1)").arg(isOpening);
        const std::pair<QString, QString> sums[] = {
            {inPeriod, debit}, {inPeriod, credit}, {isOpening, debit}, {isOpening, credit}};
        for (const auto& [test, amount] : sums) {
            outer << QStringLiteral("SUM(CASE WHEN %1 THEN %2 ELSE 0 END)").arg(test, amount);
            if (!preGrouped) outerBinds << openingBinds;
        }
    } else {
        outer << QStringLiteral("SUM(%1)").arg(debit) << QStringLiteral("SUM(%1)").arg(credit);
    }
    QString joins;
    for (const auto& j : kJoins)
        if (aliases.contains(QString::fromLatin1(j[0])))
            joins += QLatin1Char(' ') + QString::fromLatin1(j[1]);
    QString sql = QStringLiteral("SELECT %1 FROM %2%3 WHERE %4")
                      .arg(outer.join(QStringLiteral(", ")), source, joins, where) +
                  present + selected;
    if (!codes.isEmpty())
        sql += QStringLiteral(" GROUP BY %1 ORDER BY %2")
                   .arg(codes.join(QStringLiteral(", ")), order.join(QStringLiteral(", ")));
    if (!preGrouped) binds << rangeBinds;
    const RowSet result = s.select(sql, outerBinds + binds + selectionBinds);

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
