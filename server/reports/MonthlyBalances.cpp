#include "server/api/DbError.h"
#include "server/inquiry/AccountBalances.h"
#include "server/inquiry/BalanceSign.h"
#include "server/Procedures.h"
#include "server/reports/ReportArguments.h"
#include "server/Session.h"

#include <QHash>

// The monthly trial balances: one level of the chart up to the end of a month of a fiscal year,
// limited to the accounts marked in the selection tables of the connection, leaving out the
// special voucher types the window names. The sums are accountBalances'.

namespace server {

namespace {

using P = ParamDef;
constexpr ParamType Text = ParamType::Text, Int16 = ParamType::Int16;

// The period and types of a run as the windows send them: "yy", "mm" (01 to 12), the excluded
// type ids as a comma list ("-1" for none) and the balance side.
struct MonthRun {
    QString year, month;
    QList<int> excluded;
    BalanceSide side = BalanceSide::Both;
};

BalanceSide balanceSide(qint64 side) {
    if (side < 0 || side > 2) throw DbError(QStringLiteral("نوع مانده نادرست است"));
    return BalanceSide(side);
}

MonthRun monthRun(ProcCall& c) {
    MonthRun r;
    r.year = reportDigits(c.text(1), 2, QStringLiteral("سال نادرست است"));
    r.month = reportDigits(c.text(2), 2, QStringLiteral("ماه نادرست است"));
    if (r.month.toInt() < 1 || r.month.toInt() > 12) throw DbError(QStringLiteral("ماه نادرست است"));
    r.excluded = reportExcludedTypes(c.text(3));
    r.side = balanceSide(c.integer(4));
    return r;
}

// From the first day of the year to the end of `month` (dates compare as text within a year).
BalanceRequest yearToMonth(const MonthRun& run, ChainLevel level, const QString& month) {
    BalanceRequest r;
    r.level = level;
    r.fromDate = run.year + QStringLiteral("0101");
    r.toDate = run.year + month + QStringLiteral("31");
    VoucherTypes types;
    types.excluded = run.excluded;
    r.conditions.setTypes(types);
    return r;
}

// The selection table of the run restricts `level` only while it exists.
void restrictTo(Session& s, BalanceRequest& r, ChainLevel level, const QString& table) {
    if (s.tempTableExists(table)) r.codeTables << CodeTable{level, table};
}

// Code, description, the turnover and the balance of each account of the level on the side asked
// for, from the first day of the year to the end of the month.
ProcBody monthlyBalance(ChainLevel level) {
    return [level](ProcCall& c) {
        const MonthRun run = monthRun(c);
        BalanceRequest r = yearToMonth(run, level, run.month);
        restrictTo(c.session(), r, level, QStringLiteral("#BalanceCtr"));
        QList<BalanceRow> rows = accountBalances(c.session(), r);
        rows.removeIf([&run](const BalanceRow& b) { return !onSide(b.debit, b.credit, run.side); });
        RowSet out = balanceRows(rows);
        out.columns[2] = QStringLiteral("debit");
        out.columns[3] = QStringLiteral("credit");
        c.setResult(out);
        return 0;
    };
}

// A subsidiary level (first level 0 subsidiaries, 1 second-level subsidiaries) analysed by detail
// accounts (second level 1 the first detail level, 2 the second), or a detail level (first level
// 2 or 3, second level 0) analysed by subsidiaries: each pair's turnover before the month, in the
// month and to its end, and its balance. Rows of one first-level account stand together.
int spBalanceAnalysis(ProcCall& c) {
    const MonthRun run = monthRun(c);
    const qint64 first = c.integer(5), second = c.integer(6);
    const bool bySubsidiary = first == 0 || first == 1;
    if (first < 0 || first > 3 || (bySubsidiary ? second < 1 || second > 2 : second != 0))
        throw DbError(QStringLiteral("سطح حساب نادرست است"));
    const ChainLevel levels[] = {ChainLevel::Agent, ChainLevel::AgentSub, ChainLevel::Detail,
                                 ChainLevel::DetailSub};
    const ChainLevel level = levels[first];
    const ChainLevel by =
        bySubsidiary ? (second == 1 ? ChainLevel::Detail : ChainLevel::DetailSub) : ChainLevel::Agent;
    const ChainLevel detail = bySubsidiary ? by : level;

    const auto request = [&](const QString& month) {
        BalanceRequest r = yearToMonth(run, level, month);
        restrictTo(c.session(), r, ChainLevel::Agent, QStringLiteral("#BalanceCtr1"));
        restrictTo(c.session(), r, ChainLevel::AgentSub, QStringLiteral("#BalanceCtr2"));
        restrictTo(c.session(), r, detail, QStringLiteral("#BalanceCtr3"));
        return r;
    };
    const QList<PairBalanceRow> toDate = pairBalances(c.session(), request(run.month), by);
    QHash<std::pair<QString, QString>, std::pair<Money, Money>> before;
    if (const int m = run.month.toInt(); m > 1)
        for (const PairBalanceRow& b :
             pairBalances(c.session(), request(QStringLiteral("%1").arg(m - 1, 2, 10, QLatin1Char('0'))), by))
            before.insert({b.code, b.code2}, {b.debit, b.credit});

    RowSet out;
    out.columns = {QStringLiteral("MCode"),    QStringLiteral("MDsc"),        QStringLiteral("DCode"),
                   QStringLiteral("DDsc"),     QStringLiteral("debitBefore"), QStringLiteral("creditBefore"),
                   QStringLiteral("debitCur"), QStringLiteral("creditCur"),   QStringLiteral("debit"),
                   QStringLiteral("credit"),   QStringLiteral("RemDebit"),    QStringLiteral("RemCredit")};
    for (const PairBalanceRow& b : toDate) {
        if (!onSide(b.debit, b.credit, run.side)) continue;
        const std::pair<Money, Money> earlier = before.value({b.code, b.code2});
        QVariantList row = bySubsidiary ? QVariantList{b.code, b.description, b.code2, b.description2}
                                        : QVariantList{b.code2, b.description2, b.code, b.description};
        row << earlier.first.toVariant() << earlier.second.toVariant()
            << (b.debit - earlier.first).toVariant() << (b.credit - earlier.second).toVariant()
            << b.debit.toVariant() << b.credit.toVariant() << remainDebit(b.debit, b.credit).toVariant()
            << remainCredit(b.debit, b.credit).toVariant();
        out.rows << row;
    }
    c.setResult(out);
    return 0;
}

} // namespace

void registerMonthlyBalanceProcedures(ProcedureRegistry& r) {
    const QList<ParamDef> monthly{P{"Year", Text}, P{"Month", Text}, P{"DocTypes", Text},
                                  P{"RemType", Int16}};
    const struct {
        const char* name;
        ChainLevel level;
    } levels[] = {
        {"sp_BalanceMain", ChainLevel::Main},      {"sp_BalanceAg1", ChainLevel::Agent},
        {"sp_BalanceAg2", ChainLevel::AgentSub},   {"sp_BalanceDet1", ChainLevel::Detail},
        {"sp_BalanceDet2", ChainLevel::DetailSub},
    };
    for (const auto& l : levels)
        r.add({QString::fromLatin1(l.name), monthly, monthlyBalance(l.level), true});
    r.add({QStringLiteral("sp_BalanceAnalysis"),
           QList<ParamDef>(monthly) << P{"Level1", Int16} << P{"Level2", Int16}, spBalanceAnalysis, true});
}

} // namespace server
