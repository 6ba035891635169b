/*
 * Decides which debit row is matched with which credit row and for how much, without touching the
 * database. planMatches goes over the rows twice: first to count and total both sides and check
 * the year, then to pair each remaining row with the pivot. The first broken rule ends the
 * planning with a refusal that carries no pairs.
 */
#include "inquiry/matching/MatchPlan.h"

#include "base/JalaliCalendar.h"

namespace inquiry {

namespace {

MatchPlan refused(const QString& first, const QString& second = QString()) {
    MatchPlan p;
    p.message = first + second;
    p.title = matchRefusedTitle();
    return p;
}

// A date that cannot be read counts as outside the year, so the row is refused instead of the
// exception reaching the caller.
bool ofYear(const QString& date, int year) {
    try {
        return FullYearOfShortDate(date) == year;
    } catch (const DateFormatError&) {
        return false;
    }
}

bool sameAccounts(const TurnoverRow& a, const TurnoverRow& b) {
    return a.costText() == b.costText() && a.detailText() == b.detailText() &&
           a.subsidiaryText() == b.subsidiaryText();
}

} // namespace

QString matchRefusedTitle() {
    return QStringLiteral("امكان تسويه وجود ندارد.");
}

MatchPlan planMatches(const QList<TurnoverRow>& marked, const MatchGuards& guards) {
    MoneySum debitTotal, creditTotal;
    int debits = 0, credits = 0;
    int lastDebit = -1, lastCredit = -1;
    for (int i = 0; i < marked.size(); ++i) {
        const TurnoverRow& r = marked[i];
        debitTotal.add(r.debit);
        creditTotal.add(r.credit);
        if (!r.debit.isZero()) {
            ++debits;
            lastDebit = i;
        }
        if (!r.credit.isZero()) {
            ++credits;
            lastCredit = i;
        }
        if (!guards.otherYears && !ofYear(r.date, guards.fiscalYear))
            return refused(QStringLiteral("شما مجازيد فقط اسناد سال مالي جاري راآناليز كنيد"));
    }
    if (debits > 1 && credits > 1)
        return refused(QStringLiteral("تعداد بدهكاري و بستانكاري هر دو بيشتر از 1 است."),
                       QStringLiteral("تعداد يا بدهكار و يا بستانكار مي بايد 1 باشد."));
    if (debitTotal.sign() == 0)
        return refused(QStringLiteral("مبلغ بدهكاري براي تسويه مشخص نمي باشد."),
                       QStringLiteral("مبلغ بدهكاري را مشخص نماييد."));
    if (creditTotal.sign() == 0)
        return refused(QStringLiteral("مبلغ بستانكاري براي تسويه مشخص نمي باشد."),
                       QStringLiteral("مبلغ بستانكاري را مشخص نماييد."));
    // Several debits must fit into the one credit: 60 and 50 against 100 are refused, as 110
    // exceeds 100. One debit against one credit may differ, and the smaller amount is matched.
    if (debits > 1 && debitTotal.units() > creditTotal.units())
        return refused(QStringLiteral("مبلغ كل بدهكاري ها بزرگتر از بستانكاري است."),
                       QStringLiteral("يكي از بدهكاري ها را حذف نماييد."));
    if (credits > 1 && creditTotal.units() > debitTotal.units())
        return refused(QStringLiteral("مبلغ كل بستانكاري ها بزرگتر از بدهكاري است."),
                       QStringLiteral("يكي از بستانكاري ها را حذف نماييد."));

    // The checks above leave at least one row on each side and exactly one on one of them, so the
    // index is valid. With one row on both sides the credit is the pivot.
    const int pivotIndex = credits == 1 ? lastCredit : lastDebit;
    const TurnoverRow& pivot = marked[pivotIndex];
    MatchPlan plan;
    for (int i = 0; i < marked.size(); ++i) {
        if (i == pivotIndex) continue;
        const TurnoverRow& r = marked[i];
        // The whole selection is checked before anything is stored or unmarked.
        if (!guards.otherAccounts && !sameAccounts(r, pivot))
            return refused(
                QStringLiteral("كد حسابهاي معين، تفصيلي و مركز ارزش در آناليز حساب بايد يكسان باشند."),
                QStringLiteral("تطابق حسابها را رعايت نماييد."));
        // Debits of 60 and 30 against a credit of 100 give pairs of 60 and 30, both with 100 as
        // the credit shown. A row with neither amount adds no pair.
        if (!r.debit.isZero())
            plan.pairs.append({r.key, pivot.key, std::min(r.debit, pivot.credit), r.debit, pivot.credit});
        if (!r.credit.isZero())
            plan.pairs.append({pivot.key, r.key, std::min(r.credit, pivot.debit), pivot.debit, r.credit});
    }
    plan.ok = true;
    return plan;
}

} // namespace inquiry
