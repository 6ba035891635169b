/*
 * Answers balance and ledger requests by building one SQL statement from parts and reading its
 * rows into structs. levelSql gives the parts that depend on the account level; summedSql adds up
 * either the kept sums or the voucher rows, and the balance functions join codes and descriptions
 * to its result. ledgerRows uses the same date and code terms but reads the voucher rows one by
 * one. Helpers return text and append their values to a shared bind list, so the order of calls
 * must stay the order of the question marks in the finished statement.
 */
#include "server/inquiry/AccountBalances.h"

#include "base/JalaliCalendar.h"
#include "server/Session.h"
#include "server/vouchers/VoucherConditionSql.h"

#include <QStringList>

namespace server {

namespace {

// The parts of one level must agree: the column `key` holds the same ids that `ids` selects and
// that `joins` matches with x.Uniqueid.
struct LevelSql {
    QString key;   // the column of the sums that holds the level's account
    QString ids;   // the accounts of a code: a select that a test of the code completes
    QString joins; // from the account `s.k` to its code and description
    QString code, description;
};

// Each `ids` text stops right after the code expression, so codeSql can finish it with "= ?",
// "BETWEEN ? AND ?" or "IN (...)". Where a code is built from several columns, `ids` and `code`
// must join them in the same order, or a filter would miss the codes that the answer shows.
LevelSql levelSql(ChainLevel level) {
    switch (level) {
    // The sums have no group column, so a group is reached through its main accounts: the key is
    // the main account and the code is the group's. The LEFT JOIN keeps main accounts whose group
    // has no row in AccGroups; their description is then empty.
    case ChainLevel::Group:
        return {
            QStringLiteral("ACC_MAIN_CODE"),
            QStringLiteral("SELECT Uniqueid FROM AccMain WHERE ACC_GROUP_CODE"),
            QStringLiteral("JOIN AccMain x ON x.Uniqueid = s.k LEFT JOIN AccGroups g ON g.MainGroupCode = "
                           "x.ACC_GROUP_CODE"),
            QStringLiteral("x.ACC_GROUP_CODE"), QStringLiteral("g.MainGroupName")};
    case ChainLevel::Main:
        return {QStringLiteral("ACC_MAIN_CODE"),
                QStringLiteral("SELECT Uniqueid FROM AccMain WHERE ACC_MAIN_CODE"),
                QStringLiteral("JOIN AccMain x ON x.Uniqueid = s.k"), QStringLiteral("x.ACC_MAIN_CODE"),
                QStringLiteral("x.ACC_MAIN_DESC")};
    // An agent's code is only complete behind its main account's: main 11 and agent 005 read as
    // 11005.
    case ChainLevel::Agent:
        return {QStringLiteral("ACC_AGENT_CODE"),
                QStringLiteral(
                    "SELECT a.Uniqueid FROM AccAgents a JOIN AccMain m ON m.Uniqueid = a.ACC_MAIN_CODE "
                    "WHERE m.ACC_MAIN_CODE || a.ACC_AGENT_CODE"),
                QStringLiteral(
                    "JOIN AccAgents x ON x.Uniqueid = s.k JOIN AccMain p ON p.Uniqueid = x.ACC_MAIN_CODE"),
                QStringLiteral("p.ACC_MAIN_CODE || x.ACC_AGENT_CODE"), QStringLiteral("x.ACC_AGENT_DESC")};
    case ChainLevel::AgentSub:
        return {QStringLiteral("ACC_AGENT_CODE2"),
                QStringLiteral(
                    "SELECT b.Uniqueid FROM AccAgentsSub b JOIN AccAgents a ON a.Uniqueid = b.ACC_AGENT_CODE "
                    "JOIN AccMain m ON m.Uniqueid = a.ACC_MAIN_CODE WHERE m.ACC_MAIN_CODE || "
                    "a.ACC_AGENT_CODE || b.ACC_AGENT_SUB_CODE"),
                QStringLiteral("JOIN AccAgentsSub x ON x.Uniqueid = s.k JOIN AccAgents a ON a.Uniqueid = "
                               "x.ACC_AGENT_CODE JOIN AccMain p ON p.Uniqueid = a.ACC_MAIN_CODE"),
                QStringLiteral("p.ACC_MAIN_CODE || a.ACC_AGENT_CODE || x.ACC_AGENT_SUB_CODE"),
                QStringLiteral("x.ACC_AGENT_SUB_DESC")};
    // Both levels take their accounts from AccDetails; only the column of the voucher row differs.
    case ChainLevel::Detail:
    case ChainLevel::DetailSub:
        return {level == ChainLevel::Detail ? QStringLiteral("ACC_DET_CODE")
                                            : QStringLiteral("Acc_Det_Code2"),
                QStringLiteral("SELECT Uniqueid FROM AccDetails WHERE ACC_DET_CODE"),
                QStringLiteral("JOIN AccDetails x ON x.Uniqueid = s.k"), QStringLiteral("x.ACC_DET_CODE"),
                QStringLiteral("x.ACC_DET_DESC")};
    case ChainLevel::Cost:
        return {QStringLiteral("CostCode1"),
                QStringLiteral("SELECT Uniqueid FROM costcenter WHERE Cost_CODE"),
                QStringLiteral("JOIN costcenter x ON x.Uniqueid = s.k"), QStringLiteral("x.Cost_CODE"),
                QStringLiteral("x.cost_DESC")};
    case ChainLevel::CostSub:
        return {QStringLiteral("costcode2"),
                QStringLiteral(
                    "SELECT b.Uniqueid FROM costcentersub b JOIN costcenter c ON c.Uniqueid = b.cost_CODE "
                    "WHERE c.Cost_CODE || b.cost_SUB_CODE"),
                QStringLiteral(
                    "JOIN costcentersub x ON x.Uniqueid = s.k JOIN costcenter p ON p.Uniqueid = x.cost_CODE"),
                QStringLiteral("p.Cost_CODE || x.cost_SUB_CODE"), QStringLiteral("x.cost_SUB_DESC")};
    }
    return {};
}

// Both halves of the UNION ALL in accountSumsSource use this one list, since a union pairs columns
// by position. rowsSource offers the same names, so summedSql can read either source as `t`.
const QString kSumColumns = QStringLiteral("ISSUE_DATE, Typeid, ACC_MAIN_CODE, ACC_AGENT_CODE, "
                                           "ACC_AGENT_CODE2, ACC_DET_CODE, Acc_Det_Code2, CostCode1, "
                                           "costcode2, Debit_Amount, Credit_Amount, Rows_");

// The voucher-number range and the conditions of the request on voucher rows `d` of heads `master`.
QString rowTermsSql(const BalanceRequest& r, const QString& master, QVariantList& binds) {
    // The length test keeps the cast within BIGINT. A longer number gives NULL, which BETWEEN does
    // not accept, so such a voucher falls outside every range.
    QString sql;
    if (r.byNumber) {
        sql +=
            QStringLiteral(" AND (CASE WHEN length(%1.ACC_DOC_TEMP_NO) <= 10 THEN CAST(%1.ACC_DOC_TEMP_NO AS "
                           "BIGINT) END) BETWEEN ? AND ?")
                .arg(master);
        binds << r.fromNumber << r.toNumber;
        // Narrows the number range to one year, matched with the first two characters of the issue
        // date.
        if (!r.numberYear.isEmpty()) {
            sql += QStringLiteral(" AND substr(%1.ISSUE_DATE, 1, 2) = ?").arg(master);
            binds << r.numberYear;
        }
    }
    FilterAliases aliases;
    aliases.master = master;
    aliases.detail = QStringLiteral("d");
    return sql + conditionsSql(r.conditions, binds, aliases);
}

// The voucher rows themselves in the shape of the sums, with what the sums cannot answer.
QString rowsSource(const BalanceRequest& r, QVariantList& binds) {
    // A coalesced account column reads 0 for no account, which summedSql leaves out with its <> 0
    // test. Each voucher row counts as 1 in Rows_, so the HAVING test works here as it does on the
    // sums.
    QString sql = QStringLiteral(
        "(SELECT h.ISSUE_DATE AS ISSUE_DATE, COALESCE(h.Typeid, 0) AS Typeid, d.ACC_MAIN_CODE AS "
        "ACC_MAIN_CODE, "
        "d.ACC_AGENT_CODE AS ACC_AGENT_CODE, COALESCE(d.ACC_AGENT_CODE2, 0) AS ACC_AGENT_CODE2, "
        "COALESCE(d.ACC_DET_CODE, 0) AS ACC_DET_CODE, COALESCE(d.Acc_Det_Code2, 0) AS Acc_Det_Code2, "
        "COALESCE(d.CostCode1, 0) AS CostCode1, COALESCE(d.costcode2, 0) AS costcode2, d.Debit_Amount AS "
        "Debit_Amount, d.Credit_Amount AS Credit_Amount, 1 AS Rows_ FROM AccountDetail d JOIN AccountMaster "
        "h "
        "ON h.Uniqueid = d.masterid WHERE h.Note = 0");
    return sql + rowTermsSql(r, QStringLiteral("h"), binds) + QLatin1Char(')');
}

// Four-digit-year dates for a range over years (two-digit years do not compare across centuries).
QString fullDate(const QString& date) {
    // Must put a year in the same century as fullIssueDateSql does for the column, because the two
    // results are compared as text.
    return QString::number(ShortYearToFull(date.left(2).toInt())) + date.mid(2);
}

// The statement around it must name as `t` whatever carries ISSUE_DATE: the sums in summedSql, the
// voucher heads in ledgerRows.
QString dateSql(const BalanceRequest& r, QVariantList& binds) {
    return issueDateSql(QStringLiteral("t.ISSUE_DATE"), r.fromDate, r.toDate, binds);
}

} // namespace

// Two-digit years from the pivot on belong to 13xx and the ones below it to 14xx. With 99 at or
// above the pivot and 01 below it, they become 1399 and 1401 and sort in the right order. The test
// compares text, so it relies on a pivot of two digits.
QString fullIssueDateSql(const QString& column) {
    return QStringLiteral("(CASE WHEN substr(%1, 1, 2) >= '%2' THEN '13' ELSE '14' END || %1)")
        .arg(column)
        .arg(kShortYearPivot);
}

// Returns a term that starts with AND, or nothing when both dates are blank; either end may be
// left open. The values go to `binds` in the order of their question marks.
QString issueDateSql(const QString& column, const QString& fromDate, const QString& toDate,
                     QVariantList& binds) {
    const QString from = fromDate.trimmed(), to = toDate.trimmed();
    if (from.isEmpty() && to.isEmpty()) return QString();
    QString sql;
    // Within one two-digit year the stored text already sorts by date, so the column is compared
    // as it stands. A range from year 99 to year 01 goes on to the full years below, as plain text
    // would put 99 after 01.
    if (!from.isEmpty() && !to.isEmpty() && from.left(2) == to.left(2)) {
        binds << from << to;
        return QStringLiteral(" AND %1 BETWEEN ? AND ?").arg(column);
    }
    // A single open end needs full years too: as plain text, "from year 99" would leave out year
    // 01.
    const QString full = fullIssueDateSql(column);
    if (!from.isEmpty()) {
        sql += QStringLiteral(" AND %1 >= ?").arg(full);
        binds << fullDate(from);
    }
    if (!to.isEmpty()) {
        sql += QStringLiteral(" AND %1 <= ?").arg(full);
        binds << fullDate(to);
    }
    return sql;
}

// Gives a table name or a bracketed select, so the caller must add an alias. UNION ALL matters: a
// plain UNION would merge equal rows and lose their amounts. When the transaction has no id yet,
// txid_current_if_assigned() is NULL and the second half yields no rows.
QString accountSumsSource(Session& s) {
    if (s.isSQLite()) return QStringLiteral("AccountSums");
    // What this transaction wrote is not folded in yet.
    return QStringLiteral("(SELECT %1 FROM AccountSums UNION ALL SELECT %1 FROM AccountSumsLog WHERE txid = "
                          "txid_current_if_assigned())")
        .arg(kSumColumns);
}

namespace {

// The request's codes, code ranges and selection tables on the account columns of `rows`.
QString codeSql(const BalanceRequest& r, const QString& rows, QVariantList& binds) {
    // Filters, ranges and tables are joined by AND, while the levels inside one filter are
    // alternatives joined by OR. A filter for code 11 on Main and Agent becomes two IN tests in
    // one bracket, with 11 bound twice. A filter without levels adds neither text nor binds.
    QString sql;
    for (const CodeFilter& f : r.codes) {
        QStringList any;
        for (ChainLevel l : f.levels) {
            const LevelSql at = levelSql(l);
            any << QStringLiteral("%1.%2 IN (%3 = ?)").arg(rows, at.key, at.ids);
            binds << f.code;
        }
        if (!any.isEmpty())
            sql += QStringLiteral(" AND (") + any.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    }
    // Both ends are included, and at levels with a joined code the range runs over the whole
    // joined code.
    for (const CodeRange& c : r.codeRanges) {
        sql += QStringLiteral(" AND %1.%2 IN (%3 BETWEEN ? AND ?)")
                   .arg(rows, levelSql(c.level).key, levelSql(c.level).ids);
        binds << c.from << c.to;
    }
    // A table name cannot be bound, so it becomes part of the text; the table needs a column Ctr
    // with codes in the form this level uses.
    for (const CodeTable& c : r.codeTables) {
        const LevelSql at = levelSql(c.level);
        sql +=
            QStringLiteral(" AND %1.%2 IN (%3 IN (SELECT Ctr FROM %4))").arg(rows, at.key, at.ids, c.table);
    }
    return sql;
}

// The sums of the request's rows by the keys of `levels` (named k, k2), each key an account.
QString summedSql(Session& s, const BalanceRequest& r, const QList<ChainLevel>& levels, QVariantList& binds) {
    // The sums carry neither voucher numbers nor the other fields a condition may ask for, so a
    // number range or any condition term sends the request to the voucher rows.
    const bool fromRows = r.byNumber || !r.conditions.terms().isEmpty();
    QStringList keys, nonZero, grouped;
    for (int i = 0; i < levels.size(); ++i) {
        const QString key = levelSql(levels[i]).key;
        // The first key is plain `k`, because the joins from levelSql name s.k; the next ones are
        // k2, k3 and so on, as chainBalances expects.
        keys << QStringLiteral("t.%1 AS k%2").arg(key, i ? QString::number(i + 1) : QString());
        // Key 0 means no account at that level. Every level of the list must be filled, so a row
        // without a cost centre does not appear in a chain that includes one.
        nonZero << QStringLiteral("t.%1 <> 0").arg(key);
        grouped << QStringLiteral("t.") + key;
    }
    QString sql = QStringLiteral("SELECT %1, SUM(t.Debit_Amount) AS deb, SUM(t.Credit_Amount) AS cre FROM ")
                      .arg(keys.join(QStringLiteral(", ")));
    // rowsSource stands in the FROM clause, so its binds must be added here, before those of the
    // date and code terms.
    sql += (fromRows ? rowsSource(r, binds) : accountSumsSource(s)) + QStringLiteral(" t WHERE ") +
           nonZero.join(QStringLiteral(" AND "));
    if (!fromRows) {
        FilterAliases aliases;
        aliases.master = QStringLiteral("t");
        sql += conditionsSql(r.conditions, binds, aliases);
    }
    sql += dateSql(r, binds);
    sql += codeSql(r, QStringLiteral("t"), binds);
    // Tests the row count, not the amounts: an account whose debit equals its credit stays, while
    // one whose counted rows come to none is left out.
    return sql +
           QStringLiteral(" GROUP BY %1 HAVING SUM(t.Rows_) > 0").arg(grouped.join(QStringLiteral(", ")));
}

// The level's accounts as a table (id, code, dsc): its joins from `s.k` read as a FROM clause.
QString accountsFrom(const LevelSql& level) {
    // For Main, "JOIN AccMain x ON x.Uniqueid = s.k" becomes "AccMain x". This relies on every
    // `joins` text starting with "JOIN " and spelling that first condition exactly so; joins that
    // follow it stay in place.
    QString from = level.joins.mid(int(qstrlen("JOIN ")));
    from.replace(QStringLiteral(" ON x.Uniqueid = s.k"), QString());
    return from;
}

// At the Group level `id` is a main account, so several ids can share one code, and a reader that
// wants one row per code must group.
QString accountsTable(const LevelSql& level) {
    const QString from = accountsFrom(level);
    return QStringLiteral("(SELECT x.Uniqueid AS id, %1 AS code, %2 AS dsc FROM %3)")
        .arg(level.code, level.description, from);
}

QString text(const QVariant& v) {
    return v.isNull() ? QString() : v.toString();
}

} // namespace

// Works in two steps: the inner query adds up by account id, the outer one by code. This matters
// for groups: main accounts 11 and 12 of group 1 with debits 300 and 200 are two inner rows but
// one answer of 500. MAX picks one description per code, as it is not part of the GROUP BY.
QList<BalanceRow> accountBalances(Session& s, const BalanceRequest& r) {
    const LevelSql level = levelSql(r.level);
    QVariantList binds;
    const QString sql = summedSql(s, r, {r.level}, binds);
    const QString outer =
        QStringLiteral("SELECT %1 AS code, MAX(%2) AS dsc, SUM(s.deb), SUM(s.cre) FROM (%3) s %4 "
                       "GROUP BY %1 ORDER BY %1")
            .arg(level.code, level.description, sql, level.joins);
    const RowSet rows = s.select(outer, binds);
    QList<BalanceRow> out;
    out.reserve(rows.rowCount());
    for (const QVariantList& row : rows.rows) {
        BalanceRow b;
        b.code = row.value(0).toString();
        b.description = text(row.value(1));
        b.debit = Money::fromColumn(row.value(2));
        b.credit = Money::fromColumn(row.value(3));
        out << b;
    }
    return out;
}

// Needs at least one level, since an empty list would leave the SELECT and GROUP BY lists without
// columns. Each level is joined as its own bracketed table a0, a1 and so on, because the level
// texts all use the alias x and would clash side by side.
QList<ChainBalanceRow> chainBalances(Session& s, const BalanceRequest& r, const QList<ChainLevel>& levels) {
    QVariantList binds;
    const QString sql = summedSql(s, r, levels, binds);
    QStringList columns, joins, codes;
    for (int i = 0; i < levels.size(); ++i) {
        const QString a = QStringLiteral("a%1").arg(i);
        columns << QStringLiteral("%1.code, MAX(%1.dsc)").arg(a);
        // Pairs a0 with s.k, a1 with s.k2, matching the key names given in summedSql.
        joins << QStringLiteral("JOIN %1 %2 ON %2.id = s.k%3")
                     .arg(accountsTable(levelSql(levels[i])), a, i ? QString::number(i + 1) : QString());
        codes << a + QStringLiteral(".code");
    }
    const QString outer =
        QStringLiteral("SELECT %1, SUM(s.deb), SUM(s.cre) FROM (%2) s %3 GROUP BY %4 ORDER BY %4")
            .arg(columns.join(QStringLiteral(", ")), sql, joins.join(QLatin1Char(' ')),
                 codes.join(QStringLiteral(", ")));
    const RowSet rows = s.select(outer, binds);
    const int n = int(levels.size());
    QList<ChainBalanceRow> out;
    out.reserve(rows.rowCount());
    for (const QVariantList& row : rows.rows) {
        ChainBalanceRow b;
        // Codes and descriptions alternate, followed by the two sums. With two levels the codes
        // are columns 0 and 2, the descriptions 1 and 3, debit 4 and credit 5.
        for (int i = 0; i < n; ++i) {
            b.codes << row.value(2 * i).toString();
            b.descriptions << text(row.value(2 * i + 1));
        }
        b.debit = Money::fromColumn(row.value(2 * n));
        b.credit = Money::fromColumn(row.value(2 * n + 1));
        out << b;
    }
    return out;
}

// A chain of exactly two levels, so indexes 0 and 1 exist in every row.
QList<PairBalanceRow> pairBalances(Session& s, const BalanceRequest& r, ChainLevel second) {
    QList<PairBalanceRow> out;
    for (const ChainBalanceRow& c : chainBalances(s, r, {r.level, second}))
        out << PairBalanceRow{c.codes[0],        c.descriptions[0], c.codes[1],
                              c.descriptions[1], c.debit,           c.credit};
    return out;
}

// Reads voucher rows even when the sums could serve the request, as each row is an answer of its
// own. The inner join to the level's accounts drops rows that have no account there.
QList<LedgerRow> ledgerRows(Session& s, const BalanceRequest& r, bool byVoucher) {
    const LevelSql level = levelSql(r.level);
    QVariantList binds;
    // The heads are `t` for the date terms, the rows `d` with their account columns.
    QString sql =
        QStringLiteral("SELECT a.code, a.dsc, t.ACC_DOC_TEMP_NO, t.ISSUE_DATE, d.Description, "
                       "d.Debit_Amount, d.Credit_Amount FROM AccountDetail d JOIN AccountMaster t ON "
                       "t.Uniqueid = d.masterid JOIN %1 a ON a.id = d.%2 WHERE t.Note = 0")
            .arg(accountsTable(level), level.key);
    // One term after the other: their binds follow in the order of the text.
    sql += rowTermsSql(r, QStringLiteral("t"), binds);
    sql += dateSql(r, binds);
    sql += codeSql(r, QStringLiteral("d"), binds);
    // Numbers are ordered by value, so 9 comes before 10. Those too long for the cast are NULL
    // there and are ordered by their text; the row number and id then settle ties.
    const QString voucherOrder = QStringLiteral(
        "t.ISSUE_DATE, CASE WHEN length(t.ACC_DOC_TEMP_NO) <= 10 THEN CAST(t.ACC_DOC_TEMP_NO AS BIGINT) END, "
        "t.ACC_DOC_TEMP_NO, d.ACC_DOC_ROW, d.Uniqueid");
    // With byVoucher the accounts are mixed in one run of vouchers; otherwise each account's rows
    // stand together.
    sql += (byVoucher ? QStringLiteral(" ORDER BY ") : QStringLiteral(" ORDER BY a.code, ")) + voucherOrder;
    const RowSet rows = s.select(sql, binds);
    QList<LedgerRow> out;
    out.reserve(rows.rowCount());
    for (const QVariantList& row : rows.rows)
        out << LedgerRow{row.value(0).toString(),
                         text(row.value(1)),
                         text(row.value(2)),
                         text(row.value(3)),
                         text(row.value(4)),
                         Money::fromColumn(row.value(5)),
                         Money::fromColumn(row.value(6))};
    return out;
}

// Reads the account tables without the sums, so accounts that have no vouchers are listed too,
// whatever their Status.
QList<LevelAccount> levelAccounts(Session& s, ChainLevel level) {
    const LevelSql at = levelSql(level);
    const RowSet rows = s.select(QStringLiteral("SELECT %1, %2, x.Status FROM %3 ORDER BY %1")
                                     .arg(at.code, at.description, accountsFrom(at)));
    QList<LevelAccount> out;
    out.reserve(rows.rowCount());
    for (const QVariantList& row : rows.rows)
        out << LevelAccount{row.value(0).toString(), text(row.value(1)), row.value(2).toInt()};
    return out;
}

// The values of each row must keep the order of the column names, since they are matched by
// position.
RowSet balanceRows(const QList<BalanceRow>& rows) {
    RowSet out;
    out.columns = {QStringLiteral("Code"),   QStringLiteral("Dsc"),      QStringLiteral("Debit"),
                   QStringLiteral("Credit"), QStringLiteral("RemDebit"), QStringLiteral("RemCredit")};
    for (const BalanceRow& b : rows)
        out.rows << QVariantList{b.code,
                                 b.description,
                                 b.debit.toVariant(),
                                 b.credit.toVariant(),
                                 b.remainDebit().toVariant(),
                                 b.remainCredit().toVariant()};
    return out;
}

} // namespace server
