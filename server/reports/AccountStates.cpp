#include "base/JalaliCalendar.h"
#include "server/api/DbError.h"
#include "server/inquiry/AccountBalances.h"
#include "server/inquiry/BalanceSign.h"
#include "server/Procedures.h"
#include "server/reports/ReportArguments.h"
#include "server/Session.h"

#include <QSet>

// Accounts by what their rows say: the stagnant ones, without movement in a period, and the ones
// whose balance at a date stands against their nature.

namespace server {

namespace {

using P = ParamDef;
constexpr ParamType Text = ParamType::Text, Int16 = ParamType::Int16;

const QString kNoStart = QStringLiteral("000000"), kNoEnd = QStringLiteral("999999");

// From, to ("yymmdd"; "000000" and "999999" leave their end open), the excluded types and the
// level (0 general accounts, 1 subsidiaries, 2 second-level subsidiaries, 3 detail accounts):
// Code, Dsc and Status of every account of the level without a voucher row in the period.
int stagnantCode(ProcCall& c) {
    const QString badDate = notADateMessage();
    const QString from = reportDigits(c.text(1), 6, badDate), to = reportDigits(c.text(2), 6, badDate);
    const qint64 index = c.integer(4);
    const ChainLevel levels[] = {ChainLevel::Main, ChainLevel::Agent, ChainLevel::AgentSub,
                                 ChainLevel::Detail};
    if (index < 0 || index > 3) throw DbError(QStringLiteral("سطح حساب نادرست است"));
    BalanceRequest r;
    r.level = levels[index];
    r.fromDate = from == kNoStart ? QString() : from;
    r.toDate = to == kNoEnd ? QString() : to;
    VoucherTypes types;
    types.excluded = reportExcludedTypes(c.text(3));
    r.conditions.setTypes(types);
    QSet<QString> moved;
    for (const BalanceRow& b : accountBalances(c.session(), r))
        moved.insert(b.code);
    RowSet out;
    out.columns = {QStringLiteral("Code"), QStringLiteral("Dsc"), QStringLiteral("Status")};
    for (const LevelAccount& a : levelAccounts(c.session(), r.level))
        if (!moved.contains(a.code)) out.rows << QVariantList{a.code, a.description, a.status};
    c.setResult(out);
    return 0;
}

// The codes of the accounts whose keys column `column` of a selection table holds, or nothing
// when the table is absent. `codes` selects the code of each key `k`.
std::optional<QSet<QString>> markedCodes(Session& s, const QString& table, const QString& codes) {
    if (!s.tempTableExists(table)) return std::nullopt;
    QSet<QString> out;
    for (const QVariantList& row : s.select(codes.arg(table)).rows)
        out.insert(row.value(0).toString());
    return out;
}

// The date ("yymmdd"): the subsidiaries whose balance from the start of the date's year to the
// date stands against the nature of their general account (0 and 2 debit, 1 credit), among the
// general accounts marked in #DenatureCtr1 (`Ctr`) and the subsidiaries marked in #DenatureCtr2
// (`Ctr1`, with its general account's key in `Ctr2`) when either exists. AgCode, AgDsc, Kind,
// DocNo (empty) and Date (the date), Rem1 the debit and Rem2 the credit as a negative amount.
int spCodeDenature(ProcCall& c) {
    const QString date = reportDigits(c.text(1), 6, notADateMessage());
    Session& s = c.session();
    const auto mains =
        markedCodes(s, QStringLiteral("#DenatureCtr1"),
                    QStringLiteral("SELECT ACC_MAIN_CODE FROM AccMain WHERE Uniqueid IN (SELECT Ctr "
                                   "FROM %1)"));
    const auto agents =
        markedCodes(s, QStringLiteral("#DenatureCtr2"),
                    QStringLiteral("SELECT m.ACC_MAIN_CODE || a.ACC_AGENT_CODE FROM AccAgents a JOIN "
                                   "AccMain m ON m.Uniqueid = a.ACC_MAIN_CODE WHERE a.Uniqueid IN "
                                   "(SELECT Ctr1 FROM %1)"));
    QHash<QString, int> kinds;
    for (const QVariantList& row :
         s.select(QStringLiteral("SELECT ACC_MAIN_CODE, ACC_KIND FROM AccMain")).rows)
        kinds.insert(row.value(0).toString(), row.value(1).toInt());
    BalanceRequest r;
    r.level = ChainLevel::Main;
    r.fromDate = date.left(2) + QStringLiteral("0101");
    r.toDate = date;
    RowSet out;
    out.columns = {QStringLiteral("AgCode"), QStringLiteral("AgDsc"), QStringLiteral("Kind"),
                   QStringLiteral("DocNo"),  QStringLiteral("Date"),  QStringLiteral("Rem1"),
                   QStringLiteral("Rem2")};
    for (const PairBalanceRow& b : pairBalances(s, r, ChainLevel::Agent)) {
        if ((mains || agents) && !(mains && mains->contains(b.code)) &&
            !(agents && agents->contains(b.code2)))
            continue;
        const int kind = kinds.value(b.code, -1);
        const bool debitNatured = kind == 0 || kind == 2, creditNatured = kind == 1;
        const Money balance = balanceOf(b.debit, b.credit);
        if (!(debitNatured && balance < Money()) && !(creditNatured && balance > Money())) continue;
        out.rows << QVariantList{b.code2,
                                 b.description2,
                                 debitNatured ? QStringLiteral("بدهكار") : QStringLiteral("بستانكار"),
                                 QString(),
                                 date,
                                 b.debit.toVariant(),
                                 (-b.credit).toVariant()};
    }
    c.setResult(out);
    return 0;
}

} // namespace

void registerAccountStateProcedures(ProcedureRegistry& r) {
    r.add({QStringLiteral("StagnantCode"),
           {P{"FromDate", Text}, P{"ToDate", Text}, P{"DocTypes", Text}, P{"Level", Int16}},
           stagnantCode,
           true});
    r.add({QStringLiteral("sp_CodeDenature"), {P{"Date", Text}}, spCodeDenature, true});
}

} // namespace server
