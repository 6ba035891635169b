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
#include <array>
#include <map>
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

const QString kWrongDate = QStringLiteral("تاريخ نادرست است");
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
        return (old(from) == old(to) ? QStringLiteral("%1 BETWEEN ? AND ?") : QStringLiteral("(%1 >= ? OR %1 <= ?)"))
            .arg(column);
    }
    if (!from.isEmpty()) {
        terms << (old(from) ? QStringLiteral("(%1 >= ? OR %1 < %2)") : QStringLiteral("(%1 >= ? AND %1 < %2)"))
                     .arg(column, pivot);
        binds << from;
    }
    if (!to.isEmpty()) {
        terms << (old(to) ? QStringLiteral("(%1 <= ? AND %1 >= %2)") : QStringLiteral("(%1 <= ? OR %1 >= %2)"))
                     .arg(column, pivot);
        binds << to;
    }
    return terms.join(QStringLiteral(" AND "));
}

QString numberCondition(const QString& from, const QString& to, QVariantList& binds) {
    // The expression of the index of the year's numbers as values.
    const QString number =
        QStringLiteral("(CASE WHEN length(m.ACC_DOC_TEMP_NO) <= 10 THEN CAST(m.ACC_DOC_TEMP_NO AS BIGINT) END)");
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
void pairEqual(const std::vector<Item>& d, const std::vector<Item>& c, QString& out) {
    const size_t n = std::min(d.size(), c.size());
    for (size_t i = 0; i < n; ++i)
        out += QStringLiteral("[%1,%2,%3],").arg(d[i].key).arg(c[i].key).arg(d[i].open);
}

// Oldest debit against oldest credit, each settled as far as the other's open amount goes.
void pairInTurn(std::vector<Item> d, std::vector<Item> c, QString& out) {
    size_t i = 0, j = 0;
    while (i < d.size() && j < c.size()) {
        const std::int64_t amount = std::min(d[i].open, c[j].open);
        out += QStringLiteral("[%1,%2,%3],").arg(d[i].key).arg(c[j].key).arg(amount);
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
    const QString accounts = accountFilterSql(l, codes, QStringLiteral("d"), binds);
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
    QSqlQuery q = s.exec(
        QStringLiteral(
            "SELECT d.Uniqueid, m.ISSUE_DATE, d.Debit_Amount, d.Credit_Amount, d.PaygiriDesc, d.ACC_MAIN_CODE, "
            "d.ACC_AGENT_CODE, d.ACC_AGENT_CODE2, d.ACC_DET_CODE, d.Acc_Det_Code2, d.CostCode1, d.costcode2, "
            "(SELECT SUM(x.Amount) FROM Analysis x WHERE x.Debit_TempCode = d.Uniqueid), "
            "(SELECT SUM(x.Amount) FROM Analysis x WHERE x.Credit_TempCode = d.Uniqueid) "
            "FROM AccountDetail d JOIN AccountMaster m ON m.Uniqueid = d.masterid WHERE %1")
            .arg(where.join(QStringLiteral(" AND "))),
        binds);
    std::map<std::array<qint64, 7>, int> chains;
    std::vector<Item> items;
    while (q.next()) {
        std::array<qint64, 7> chain{};
        for (int i = 0; i < 7; ++i)
            chain[i] = q.value(5 + i).isNull() ? 0 : q.value(5 + i).toLongLong();
        Item it;
        it.chain = chains.emplace(chain, int(chains.size())).first->second;
        it.key = q.value(0).toLongLong();
        it.order = dateOrder(q.value(1).toString());
        it.tracking = q.value(4).toString().trimmed();
        if (criterion != Criterion::Amount && it.tracking.isEmpty()) continue;
        for (const bool debit : {true, false}) {
            const Money amount = Money::fromColumn(q.value(debit ? 2 : 3));
            const Money open = amount - Money::fromColumn(q.value(debit ? 12 : 13));
            if (open <= Money()) continue;
            it.debit = debit;
            it.open = open.units();
            items.push_back(it);
        }
    }

    // Groups of rows that may settle each other, each side oldest first.
    const bool byAmount = criterion != Criterion::Tracking, byTracking = criterion != Criterion::Amount;
    auto sameGroup = [&](const Item& a, const Item& b) {
        return a.chain == b.chain && (!byAmount || a.open == b.open) && (!byTracking || a.tracking == b.tracking);
    };
    std::sort(items.begin(), items.end(), [&](const Item& a, const Item& b) {
        if (a.chain != b.chain) return a.chain < b.chain;
        if (byAmount && a.open != b.open) return a.open < b.open;
        if (byTracking && a.tracking != b.tracking) return a.tracking < b.tracking;
        if (a.debit != b.debit) return a.debit;
        if (a.order != b.order) return a.order < b.order;
        return a.key < b.key;
    });
    QString pairs;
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
    if (pairs.isEmpty()) return 0;
    pairs.chop(1);
    insertMatches(s, QLatin1Char('[') + pairs + QLatin1Char(']'));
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
