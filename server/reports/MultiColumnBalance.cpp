#include "base/JalaliCalendar.h"
#include "server/api/DbError.h"
#include "server/inquiry/BalanceSign.h"
#include "server/Procedures.h"
#include "server/reports/LevelSums.h"
#include "server/reports/ReportConditionSql.h"

// The multi-column trial balances: pairs of items of two levels with the turnover of a range and
// their balances at its end (spReport) and at its start (spReport6c). A balance runs from the
// first day of the from-date's year, the opening voucher of that year bringing the year before;
// notes are left out, as the analytic trial balance leaves them.

namespace server {

namespace {

using P = ParamDef;
constexpr ParamType Text = ParamType::Text;

// The pairings by number: the first level, then the second.
const ReportItem kPairings[][2] = {{ReportItem::Group, ReportItem::Main},
                                   {ReportItem::Main, ReportItem::Agent},
                                   {ReportItem::Agent, ReportItem::Detail},
                                   {ReportItem::Detail, ReportItem::Cost},
                                   {ReportItem::Agent, ReportItem::Cost}};

// Positions 1 and 2 the range, 3 the pairing, 12 the marked items and the currency, 13 the
// creation-time flag; 4 to 11 carry nothing.
LevelSumsRequest pairingRequest(ProcCall& c) {
    for (int p : {1, 2})
        if (!IsShamsiShortDate(c.text(p).trimmed())) throw DbError(notADateMessage());
    const qint64 pairing = c.integer(3);
    if (pairing < 0 || pairing > 4) throw DbError(QStringLiteral("سطح گزارش نادرست است"));
    const qint64 byCreation = c.integer(13);
    if (byCreation != 0 && byCreation != 1) throw DbError(QStringLiteral("نوع تاريخ نادرست است"));
    LevelSumsRequest r;
    r.levels = {kPairings[pairing][0], kPairings[pairing][1]};
    r.conditions = reportConditionsArgument(c.arg(12));
    r.conditions.dateColumn = byCreation ? ReportDateColumn::InsertTime : ReportDateColumn::IssueDate;
    r.periodFrom = c.text(1).trimmed();
    r.conditions.fromDate = r.periodFrom.left(2) + QStringLiteral("0101");
    r.conditions.toDate = c.text(2).trimmed();
    return r;
}

// Code and name of each level, DebitCol and CreditCol (the range's turnover), DebitMandeh and
// CreditMandeh (the balance at its end), and with `opening` DebitAval and CreditAval (the
// balance at its start); by the first code, then the second.
void pairingBalances(ProcCall& c, bool opening) {
    const LevelSumsRequest r = pairingRequest(c);
    RowSet out;
    out.columns = levelColumns(r.levels);
    out.columns << QStringLiteral("DebitCol") << QStringLiteral("CreditCol") << QStringLiteral("DebitMandeh")
                << QStringLiteral("CreditMandeh");
    if (opening) out.columns << QStringLiteral("DebitAval") << QStringLiteral("CreditAval");
    const QList<LevelSumsRow> sums = levelSums(c.session(), r);
    out.rows.reserve(sums.size());
    for (const LevelSumsRow& row : sums) {
        const Money debit = row.openingDebit + row.debit, credit = row.openingCredit + row.credit;
        QVariantList line{row.codes[0],
                          row.names[0],
                          row.codes[1],
                          row.names[1],
                          row.debit.toVariant(),
                          row.credit.toVariant(),
                          remainDebit(debit, credit).toVariant(),
                          remainCredit(debit, credit).toVariant()};
        if (opening)
            line << remainDebit(row.openingDebit, row.openingCredit).toVariant()
                 << remainCredit(row.openingDebit, row.openingCredit).toVariant();
        out.rows << line;
    }
    c.setResult(out);
}

int spReport(ProcCall& c) {
    pairingBalances(c, false);
    return 0;
}

int spReport6c(ProcCall& c) {
    pairingBalances(c, true);
    return 0;
}

} // namespace

void registerMultiColumnBalanceProcedures(ProcedureRegistry& r) {
    QList<ParamDef> params{P{"FromDate", Text}, P{"ToDate", Text}, P{"Pairing", ParamType::Int32}};
    for (int i = 4; i <= 11; ++i)
        params << P{QStringLiteral("Text%1").arg(i - 3), Text};
    params << P{"Conditions", ParamType::Conditions} << P{"ByCreation", ParamType::Int16};
    r.add({QStringLiteral("spReport"), params, spReport, true});
    r.add({QStringLiteral("spReport6c"), params, spReport6c, true});
}

} // namespace server
