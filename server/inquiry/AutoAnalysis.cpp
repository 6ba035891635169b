#include "base/JalaliCalendar.h"
#include "base/Money.h"
#include "server/api/DbError.h"
#include "server/chart/ChartCodes.h"
#include "server/inquiry/AccountFilter.h"
#include "server/inquiry/Matches.h"
#include "server/Procedures.h"
#include "server/Session.h"
#include "server/vouchers/VoucherDates.h"

#include <algorithm>
#include <QHash>
#include <QSqlQuery>
#include <vector>

// Automatic matching of an account's open rows: debit rows settle credit rows of the same account
// combination, oldest first, by equal open amounts and tracking numbers, by equal open amounts, or
// by tracking number with partial amounts. The rows are read once under the matches' lock and
// sorted; the pairs go back in one statement.

namespace server {

namespace {

using P = ParamDef;

enum class Criterion { AmountAndTracking, Amount, Tracking };

// One side of one open voucher row.
struct Item {
    int chain = 0; // the account combination, as an index
    bool debit = false;
    qint64 order = 0; // the voucher's date across years
    qint64 key = 0;
    std::int64_t open = 0; // ten-thousandths
    QString tracking;
};

const QString kWrongDate = notADateMessage();
const QString kWrongNumber = QStringLiteral("شماره سند نادرست است");

bool isShortDateText(const QString& t) {
    return t.size() == 6 && isDigitText(t);
}

// Dates compare as text within a century of the short-year rule; a bound on the other side of the
// pivot than the dates it admits is read through that rule.
QString dateCondition(const QString& column, const QString& from, const QString& to, QVariantList& binds) {
    const QString pivot = QStringLiteral("'%1'").arg(kShortYearPivot);
    auto old = [](const QString& d) { return d.left(2).toInt() >= kShortYearPivot; };
    QStringList terms;
    if (!from.isEmpty() && !to.isEmpty()) {
        binds << from << to;
        return (old(from) == old(to) ? QStringLiteral("%1 BETWEEN ? AND ?")
                                     : QStringLiteral("(%1 >= ? OR %1 <= ?)"))
            .arg(column);
    }
    if (!from.isEmpty()) {
        terms << (old(from) ? QStringLiteral("(%1 >= ? OR %1 < %2)")
                            : QStringLiteral("(%1 >= ? AND %1 < %2)"))
                     .arg(column, pivot);
        binds << from;
    }
    if (!to.isEmpty()) {
        terms << (old(to) ? QStringLiteral("(%1 <= ? AND %1 >= %2)")
                          : QStringLiteral("(%1 <= ? OR %1 >= %2)"))
                     .arg(column, pivot);
        binds << to;
    }
    return terms.join(QStringLiteral(" AND "));
}

QString numberCondition(const QString& from, const QString& to, QVariantList& binds) {
    // The expression of the index of the year's numbers as values.
    const QString number = QStringLiteral(
        "(CASE WHEN length(m.ACC_DOC_TEMP_NO) <= 10 THEN CAST(m.ACC_DOC_TEMP_NO AS BIGINT) END)");
    QStringList terms;
    for (const auto& [bound, op] : {std::pair{from, ">="}, std::pair{to, "<="}}) {
        if (bound.isEmpty()) continue;
        if (!isDigitText(bound) || bound.size() > 10) throw DbError(kWrongNumber);
        terms << QStringLiteral("%1 %2 ?").arg(number, QLatin1String(op));
        binds << bound.toLongLong();
    }
    return terms.join(QStringLiteral(" AND "));
}

// Pairs of equal open amounts, the i-th debit with the i-th credit of each group.
void pairEqual(const std::vector<Item>& d, const std::vector<Item>& c, std::vector<NewMatch>& out) {
    const size_t n = std::min(d.size(), c.size());
    for (size_t i = 0; i < n; ++i)
        out.push_back({d[i].key, c[i].key, d[i].open});
}

// Oldest debit against oldest credit, each settled as far as the other's open amount goes.
void pairInTurn(std::vector<Item>& d, std::vector<Item>& c, std::vector<NewMatch>& out) {
    size_t i = 0, j = 0;
    while (i < d.size() && j < c.size()) {
        const std::int64_t amount = std::min(d[i].open, c[j].open);
        out.push_back({d[i].key, c[j].key, amount});
        d[i].open -= amount;
        c[j].open -= amount;
        if (d[i].open == 0) ++i;
        if (c[j].open == 0) ++j;
    }
}

// 1 from, 2 to ("yymmdd"), 3 general account, 4 subsidiary (either level), 5, 6 detail accounts
// of levels 1 and 2, 7 A (1: equal amounts and tracking numbers), 8 B (1: equal amounts; both 0:
// tracking numbers), 9, 10 temporary voucher numbers of the session's year. Without dates the
// numbers choose the vouchers; a bound left empty is open.
int autoAnalysis(ProcCall& c) {
    Session& s = c.session();
    const CodeLengths l = readCodeLengths(s);
    AccountCodes codes;
    codes.general = c.text(3).trimmed();
    const QString sub = c.text(4).trimmed();
    (sub.size() > l.agentFull() ? codes.subsidiary2 : codes.subsidiary1) = sub;
    codes.detail1 = c.text(5);
    codes.detail2 = c.text(6);
    if (codes.general.isEmpty() && sub.isEmpty())
        throw DbError(QStringLiteral("حساب كل يا حساب معين بايد انتخاب شود"));
    const Criterion criterion = c.integer(7) != 0   ? Criterion::AmountAndTracking
                                : c.integer(8) != 0 ? Criterion::Amount
                                                    : Criterion::Tracking;
    const QString from = c.text(1).trimmed(), to = c.text(2).trimmed();
    for (const QString& d : {from, to})
        if (!d.isEmpty() && !isShortDateText(d)) throw DbError(kWrongDate);

    QVariantList binds;
    QStringList where{QStringLiteral("m.Note = 0")};
    const QString accounts = accountFilterSql(s, l, codes, QStringLiteral("d"), binds);
    if (!accounts.isEmpty()) where << accounts;
    if (!from.isEmpty() || !to.isEmpty()) {
        where << dateCondition(QStringLiteral("m.ISSUE_DATE"), from, to, binds);
    } else {
        where << QStringLiteral("substr(m.ISSUE_DATE, 1, 2) = ?");
        binds << ShortYearText(s.info().fiscalYear);
    }
    const QString numbers = numberCondition(c.text(9).trimmed(), c.text(10).trimmed(), binds);
    if (!numbers.isEmpty()) where << numbers;

    lockMatches(s);
    // The account combination as one text: few values a row to read.
    const QString chain = QStringLiteral(
        "CAST(d.ACC_MAIN_CODE AS VARCHAR(20)) || '-' || CAST(d.ACC_AGENT_CODE AS VARCHAR(20)) || '-' || "
        "COALESCE(CAST(d.ACC_AGENT_CODE2 AS VARCHAR(20)), '') || '-' || COALESCE(CAST(d.ACC_DET_CODE AS "
        "VARCHAR(20)), '') || '-' || COALESCE(CAST(d.Acc_Det_Code2 AS VARCHAR(20)), '') || '-' || "
        "COALESCE(CAST(d.CostCode1 AS VARCHAR(20)), '') || '-' || COALESCE(CAST(d.costcode2 AS VARCHAR(20)), "
        "'')");
    const QString rowsOf =
        QStringLiteral("FROM AccountDetail d JOIN AccountMaster m ON m.Uniqueid = d.masterid WHERE ") +
        where.join(QStringLiteral(" AND "));
    // What is matched already, per row and side: read apart, so the engine joins the matches to the
    // rows as it finds best instead of asking once a row.
    QHash<qint64, Money> matched[2];
    for (const int side : {0, 1}) {
        const QString column =
            side == 0 ? QStringLiteral("Debit_TempCode") : QStringLiteral("Credit_TempCode");
        QSqlQuery m =
            s.exec(QStringLiteral("SELECT x.%1, SUM(x.Amount) FROM Analysis x JOIN AccountDetail d ON "
                                  "d.Uniqueid = x.%1 JOIN AccountMaster m ON m.Uniqueid = d.masterid "
                                  "WHERE %2 GROUP BY x.%1")
                       .arg(column, where.join(QStringLiteral(" AND "))),
                   binds);
        while (m.next())
            matched[side].insert(m.value(0).toLongLong(), Money::fromColumn(m.value(1)));
    }
    QSqlQuery q = s.exec(QStringLiteral("SELECT d.Uniqueid, m.ISSUE_DATE, d.PaygiriDesc, %1, d.Debit_Amount, "
                                        "d.Credit_Amount ")
                                 .arg(chain) +
                             rowsOf,
                         binds);
    QHash<QString, int> chains;
    std::vector<Item> items;
    while (q.next()) {
        Item it;
        it.tracking = q.value(2).toString().trimmed();
        if (criterion != Criterion::Amount && it.tracking.isEmpty()) continue;
        it.key = q.value(0).toLongLong();
        it.order = dateOrder(q.value(1).toString());
        const QString account = q.value(3).toString();
        auto known = chains.constFind(account);
        if (known == chains.constEnd()) known = chains.insert(account, int(chains.size()));
        it.chain = *known;
        for (const int side : {0, 1}) {
            const Money open = Money::fromColumn(q.value(4 + side)) - matched[side].value(it.key);
            if (open <= Money()) continue;
            it.debit = side == 0;
            it.open = open.units();
            items.push_back(it);
        }
    }
    // Groups of rows that may settle each other, each side oldest first.
    const bool byAmount = criterion != Criterion::Tracking, byTracking = criterion != Criterion::Amount;
    auto sameGroup = [&](const Item& a, const Item& b) {
        return a.chain == b.chain && (!byAmount || a.open == b.open) &&
               (!byTracking || a.tracking == b.tracking);
    };
    std::sort(items.begin(), items.end(), [&](const Item& a, const Item& b) {
        if (a.chain != b.chain) return a.chain < b.chain;
        if (byAmount && a.open != b.open) return a.open < b.open;
        if (byTracking && a.tracking != b.tracking) return a.tracking < b.tracking;
        if (a.debit != b.debit) return a.debit;
        if (a.order != b.order) return a.order < b.order;
        return a.key < b.key;
    });
    std::vector<NewMatch> pairs;
    std::vector<Item> debits, credits;
    for (size_t i = 0; i < items.size();) {
        size_t j = i;
        debits.clear();
        credits.clear();
        for (; j < items.size() && sameGroup(items[i], items[j]); ++j)
            (items[j].debit ? debits : credits).push_back(items[j]);
        if (byAmount)
            pairEqual(debits, credits, pairs);
        else
            pairInTurn(debits, credits, pairs);
        i = j;
    }
    insertMatches(s, pairs);
    return 0;
}

} // namespace

void registerAutoAnalysis(ProcedureRegistry& r) {
    constexpr ParamType Text = ParamType::Text, Int16 = ParamType::Int16;
    r.add({QStringLiteral("AutoAnalysis"),
           {P{"FromDate", Text}, P{"ToDate", Text}, P{"MainCode", Text}, P{"AgentCode", Text},
            P{"DetailCode", Text}, P{"DetailCode2", Text}, P{"A", Int16}, P{"B", Int16}, P{"DocFrom", Text},
            P{"DocTo", Text}},
           autoAnalysis});
}

} // namespace server
