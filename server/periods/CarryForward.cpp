#include "base/Money.h"
#include "server/api/DbError.h"
#include "server/core/SessionRights.h"
#include "server/Procedures.h"
#include "server/Session.h"
#include "server/vouchers/VoucherDates.h"

#include <iterator>

// Carrying a year's balances forward: the balance list of the carry-forward window and the rows of
// its two notes.
//
// What the list sums: the rows of the chosen year's vouchers that are not notes (Note = 0), of
// every date of the year (the first two characters of ISSUE_DATE), temporary and final alike. A
// note is left out because it is not yet a voucher; the closing note of an earlier carry is one,
// so carrying a year twice lists the same balances. The rows are split by the whole chain
// (general, subsidiary, second subsidiary, detail, second detail, cost centre and its second
// level) and the currency, with `spTrans` also by the follow-up description and date. Each group
// gives one row with its net on one side: a debit balance when the debits exceed the credits, else
// a credit balance; a group that nets to zero is left out. The currency amount and the two
// quantities are netted the same way (a row's currency amount counts on the side of its rial
// amount) and delivered as absolute values, the quantities on their own sides. Every row comes
// ticked.

namespace server {

namespace {

using P = ParamDef;

// The amounts of a group, netted.
const QString kNet = QStringLiteral("SUM(d.Debit_Amount) - SUM(d.Credit_Amount)");
const QString kExchNet =
    QStringLiteral("SUM(CASE WHEN d.Credit_Amount > 0 THEN -d.EXCH_AMOUNT ELSE d.EXCH_AMOUNT END)");
const QString kQuantityNet = QStringLiteral("SUM(d.debAmount) - SUM(d.CreAmount)");

QString balanceList(bool followUp) {
    const QString split =
        QStringLiteral("d.ACC_MAIN_CODE, d.ACC_AGENT_CODE, d.ACC_AGENT_CODE2, d.ACC_DET_CODE, "
                       "d.Acc_Det_Code2, d.CostCode1, d.costcode2, d.EXCH_CODE") +
        (followUp ? QStringLiteral(", d.PaygiriDesc, d.Paygiridate") : QString());
    const QString groups =
        QStringLiteral("SELECT %1, %2 AS net, %3 AS exch, %4 AS qty, MAX(d.LedgerCode) AS ledger, "
                       "MAX(d.CntrCode) AS cntr FROM AccountMaster m JOIN AccountDetail d ON d.masterid = "
                       "m.Uniqueid WHERE substr(m.ISSUE_DATE, 1, 2) = ? AND m.Note = 0 GROUP BY %1 "
                       "HAVING %2 <> 0")
            .arg(split, kNet, kExchNet, kQuantityNet);
    const QString sql =
        QStringLiteral(
            "SELECT 1 AS Sel, g.ACC_MAIN_CODE, am.ACC_MAIN_CODE || ' ' || COALESCE(am.ACC_MAIN_DESC, '') AS "
            "MainName, g.ACC_AGENT_CODE, am.ACC_MAIN_CODE || a.ACC_AGENT_CODE || "
            "COALESCE(s.ACC_AGENT_SUB_CODE, '') || ' ' || "
            "COALESCE(s.ACC_AGENT_SUB_DESC, a.ACC_AGENT_DESC, '') AS AgentName, g.ACC_AGENT_CODE2, NULL AS "
            "Unused7, g.ACC_DET_CODE, CASE WHEN g.ACC_DET_CODE IS NULL THEN '' ELSE d1.ACC_DET_CODE || ' ' "
            "|| COALESCE(d1.ACC_DET_DESC, '') END || CASE WHEN g.Acc_Det_Code2 IS NULL THEN '' ELSE ' / ' "
            "|| d2.ACC_DET_CODE || ' ' || COALESCE(d2.ACC_DET_DESC, '') END AS DetName, g.Acc_Det_Code2, "
            "NULL AS Unused11, g.CostCode1, CASE WHEN g.CostCode1 IS NULL THEN '' ELSE c1.Cost_CODE || "
            "COALESCE(c2.cost_SUB_CODE, '') || ' ' || COALESCE(c2.cost_SUB_DESC, c1.cost_DESC, '') END AS "
            "CostName, g.costcode2, NULL AS Unused15, CASE WHEN g.net > 0 THEN g.net ELSE 0 END AS "
            "Debit_Amount, CASE WHEN g.net < 0 THEN -g.net ELSE 0 END AS Credit_Amount, g.EXCH_CODE, "
            "CASE WHEN g.exch < 0 THEN -g.exch ELSE g.exch END AS EXCH_AMOUNT, CASE WHEN g.qty > 0 THEN "
            "g.qty ELSE 0 END AS debAmount, CASE WHEN g.qty < 0 THEN -g.qty ELSE 0 END AS creamount, "
            "g.ledger AS LedgerCode, g.cntr AS CntrCode%1 FROM (%2) g "
            "JOIN AccMain am ON am.Uniqueid = g.ACC_MAIN_CODE JOIN AccAgents a ON a.Uniqueid = "
            "g.ACC_AGENT_CODE LEFT JOIN AccAgentsSub s ON s.Uniqueid = g.ACC_AGENT_CODE2 "
            "LEFT JOIN AccDetails d1 ON d1.Uniqueid = g.ACC_DET_CODE LEFT JOIN AccDetails d2 ON "
            "d2.Uniqueid = g.Acc_Det_Code2 LEFT JOIN costcenter c1 ON c1.Uniqueid = g.CostCode1 "
            "LEFT JOIN costcentersub c2 ON c2.Uniqueid = g.costcode2 "
            "ORDER BY am.ACC_MAIN_CODE, a.ACC_AGENT_CODE, s.ACC_AGENT_SUB_CODE, d1.ACC_DET_CODE, "
            "d2.ACC_DET_CODE, c1.Cost_CODE, c2.cost_SUB_CODE, g.EXCH_CODE%3")
            .arg(followUp ? QStringLiteral(", g.PaygiriDesc AS paygiridesc, g.Paygiridate AS paygiridate")
                          : QString(),
                 groups, followUp ? QStringLiteral(", g.Paygiridate, g.PaygiriDesc") : QString());
    return sql;
}

// 1 the year's two digits. Rows: the 25 columns of the balance list (23 without the follow-up).
int transList(ProcCall& c, bool followUp) {
    Session& s = c.session();
    requireRights(s, {{"mnu25", Right::Any}});
    const QString year = c.text(1).trimmed();
    static const QString withFollowUp = balanceList(true), without = balanceList(false);
    RowSet rows = s.select(followUp ? withFollowUp : without, {year.right(2)});
    rows.readAsMoney({QStringLiteral("Debit_Amount"), QStringLiteral("Credit_Amount"),
                      QStringLiteral("EXCH_AMOUNT"), QStringLiteral("debAmount"),
                      QStringLiteral("creamount")});
    c.setResult(std::move(rows));
    return 0;
}

// The ticked rows as the window hands them over: a JSON array of rows, each an array of the
// values of these columns in this order (ids and amounts as integers, amounts in ten-thousandths,
// texts as text).
const char* const kTempColumns[] = {"RowNo BIGINT",
                                    "MainId BIGINT",
                                    "AgentId BIGINT",
                                    "AgentSubId BIGINT",
                                    "DetailId BIGINT",
                                    "Detail2Id BIGINT",
                                    "CostId BIGINT",
                                    "CostSubId BIGINT",
                                    "DebitBalance BIGINT",
                                    "CreditBalance BIGINT",
                                    "Currency BIGINT",
                                    "CurrencyAmount BIGINT",
                                    "DebitQuantity BIGINT",
                                    "CreditQuantity BIGINT",
                                    "Ledger VARCHAR(60)",
                                    "CostText VARCHAR(60)",
                                    "FollowUpDesc VARCHAR(50)",
                                    "FollowUpDate VARCHAR(50)"};

// Fills the connection's table of handed-over rows from the JSON text, in one statement.
void fillHandedOver(Session& s, const QString& json) {
    QStringList defs, names, values;
    for (int i = 0; i < int(std::size(kTempColumns)); ++i) {
        const QString def = QString::fromLatin1(kTempColumns[i]);
        defs << def;
        const QString name = def.section(QLatin1Char(' '), 0, 0);
        const bool isText = def.contains(QLatin1String("VARCHAR"));
        names << name;
        if (s.isSQLite())
            values << QStringLiteral("json_extract(value, '$[%1]')").arg(i);
        else
            values << QStringLiteral("CAST(value ->> %1 AS %2)")
                          .arg(i)
                          .arg(isText ? QStringLiteral("VARCHAR") : QStringLiteral("BIGINT"));
    }
    s.exec(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS TransRows (%1)")
               .arg(defs.join(QStringLiteral(", "))));
    s.execute(QStringLiteral("DELETE FROM #TransRows"));
    const QString from = s.isSQLite() ? QStringLiteral("json_each(?)")
                                      : QStringLiteral("json_array_elements(CAST(? AS json)) AS e(value)");
    s.execute(QStringLiteral("INSERT INTO #TransRows (%1) SELECT %2 FROM %3")
                  .arg(names.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")), from),
              {json});
}

// A head the rows go to: a note of the session's user of the given type, without rows yet, on a
// date that may be written.
void checkHead(Session& s, qint64 id, int type) {
    const RowSet r = s.select(QStringLiteral("SELECT ISSUE_DATE, Note, Typeid, userid, ACC_DOC_NO, (SELECT 1 "
                                             "FROM AccountDetail d WHERE d.masterid = m.Uniqueid LIMIT 1) "
                                             "FROM AccountMaster m WHERE Uniqueid = ?"),
                              {id});
    if (r.isEmpty() || r.value(0, 1).toInt() != 1 || r.value(0, 2).toInt() != type ||
        r.value(0, 3).toLongLong() != s.info().userId || !r.value(0, 4).isNull() || !r.value(0, 5).isNull() ||
        !dateWritable(s, r.value(0, 0).toString().trimmed()))
        throw DbError(QStringLiteral("اين سند قابل ويرايش نمي باشد"));
}

// One INSERT … SELECT of the handed-over rows into a head; `reversed` swaps the balances' sides.
// Returns the head's debit and credit sums.
std::pair<Money, Money> insertRows(Session& s, qint64 head, const QString& description, bool reversed,
                                   bool followUp) {
    const QString debit = reversed ? QStringLiteral("CreditBalance") : QStringLiteral("DebitBalance");
    const QString credit = reversed ? QStringLiteral("DebitBalance") : QStringLiteral("CreditBalance");
    s.execute(
        QStringLiteral("INSERT INTO AccountDetail (masterid, ACC_DOC_ROW, ACC_MAIN_CODE, ACC_AGENT_CODE, "
                       "ACC_AGENT_CODE2, ACC_DET_CODE, Acc_Det_Code2, Description, TIME_DESC, QNTY_DESC, "
                       "Debit_Amount, Credit_Amount, EXCH_CODE, EXCH_AMOUNT, userid, CostCode1, "
                       "costcode2, debAmount, CreAmount, %1LedgerCode, CntrCode) SELECT ?, RowNo, MainId, "
                       "AgentId, AgentSubId, DetailId, Detail2Id, ?, '', '', COALESCE(%2, 0), "
                       "COALESCE(%3, 0), Currency, COALESCE(CurrencyAmount, 0), ?, CostId, CostSubId, "
                       "COALESCE(DebitQuantity, 0), COALESCE(CreditQuantity, 0), %4Ledger, CostText FROM "
                       "#TransRows ORDER BY RowNo")
            .arg(followUp ? QStringLiteral("Paygiridate, PaygiriDesc, ") : QString(), debit, credit,
                 followUp ? QStringLiteral("FollowUpDate, FollowUpDesc, ") : QString()),
        {head, description, s.info().userId});
    const RowSet sums = s.select(
        QStringLiteral("SELECT SUM(Debit_Amount), SUM(Credit_Amount) FROM AccountDetail WHERE masterid = ?"),
        {head});
    return {Money::fromColumn(sums.value(0, 0)), Money::fromColumn(sums.value(0, 1))};
}

// 1 the closing note (none: no closing voucher); 2 the opening note; 3 1 when the rows carry the
// follow-up date and description; 4 the closing and 5 the opening description; 6 the ticked rows
// (HandedOver); out 7, 8 the closing note's debit and credit sums, out 9, 10 the opening note's.
int transRows(ProcCall& c) {
    Session& s = c.session();
    requireRights(s, {{"mnu25", Right::Any}});
    const bool closing = !c.arg(1).isNull() && c.integer(1) != 0;
    const qint64 closingId = c.integer(1), openingId = c.integer(2);
    if (closing) checkHead(s, closingId, 3);
    checkHead(s, openingId, 2);
    if (closing && closingId == openingId) throw DbError(QStringLiteral("اين سند قابل ويرايش نمي باشد"));
    fillHandedOver(s, c.text(6));
    if (s.scalar(QStringLiteral("SELECT 1 FROM #TransRows WHERE MainId IS NULL OR AgentId IS NULL OR "
                                "COALESCE(DebitBalance, 0) < 0 OR COALESCE(CreditBalance, 0) < 0 OR "
                                "COALESCE(DebitBalance, 0) > 0 AND COALESCE(CreditBalance, 0) > 0"))
            .isValid())
        throw DbError(QStringLiteral("بدهكار/بستانكار نادرست است"));
    const bool followUp = c.integer(3) != 0;
    if (closing) {
        const auto [debit, credit] = insertRows(s, closingId, c.columnText(4, 1000, false), true, followUp);
        c.setOut(7, debit.toVariant());
        c.setOut(8, credit.toVariant());
    }
    const auto [debit, credit] = insertRows(s, openingId, c.columnText(5, 1000, false), false, followUp);
    c.setOut(9, debit.toVariant());
    c.setOut(10, credit.toVariant());
    s.execute(QStringLiteral("DELETE FROM #TransRows"));
    return 0;
}

} // namespace

void registerCarryForwardProcedures(ProcedureRegistry& r) {
    constexpr ParamType Int16 = ParamType::Int16, Double = ParamType::Double, Text = ParamType::Text,
                        Amount = ParamType::Money;
    r.add({QStringLiteral("spTrans"), {P{"Year", Text}}, [](ProcCall& c) { return transList(c, true); }});
    r.add({QStringLiteral("spTrans_"), {P{"Year", Text}}, [](ProcCall& c) { return transList(c, false); }});
    r.add({QStringLiteral("spTrans_Rows"),
           {P{"ClosingID", Double}, P{"OpeningID", Double}, P{"FollowUp", Int16}, P{"ClosingDesc", Text},
            P{"OpeningDesc", Text}, P{"Rows", Text}, P{"ClosingDebit", Amount, true},
            P{"ClosingCredit", Amount, true}, P{"OpeningDebit", Amount, true},
            P{"OpeningCredit", Amount, true}},
           transRows});
}

} // namespace server
