#include "base/Money.h"
#include "server/api/DbError.h"
#include "server/core/SessionRights.h"
#include "server/inquiry/Matches.h"
#include "server/Procedures.h"
#include "server/Session.h"

// Storing and deleting the matches the turnover window asks for. Both hold the "analysis" right
// and the matches' lock; a store is refused whole when a row's open amount, read under the lock,
// has fallen below what the user was shown, so a row is never settled beyond its amount.

namespace server {

namespace {

using P = ParamDef;

const QString kStale = QStringLiteral(
    "مانده تسويه نشده رديفي از سند %1 كمتر از مبلغ نمايش داده شده است. گردش حساب را دوباره نمايش دهيد.");
const QString kNoRow = QStringLiteral("اطلاعاتي وجود ندارد");

// Per row of one side: what the pairs take from it against its open amount and what was shown.
void checkSide(Session& s, bool debit) {
    const QString key = debit ? QStringLiteral("c0") : QStringLiteral("c1");
    const QString shown = debit ? QStringLiteral("c3") : QStringLiteral("c4");
    const QString amount = debit ? QStringLiteral("Debit_Amount") : QStringLiteral("Credit_Amount");
    const QString matched = debit ? QStringLiteral("Debit_TempCode") : QStringLiteral("Credit_TempCode");
    const RowSet r = s.select(
        QStringLiteral("SELECT p.k, p.shown, p.taken, d.%1, (SELECT SUM(x.Amount) FROM Analysis x WHERE "
                       "x.%2 = p.k), m.ACC_DOC_TEMP_NO, d.Uniqueid FROM (SELECT %3 AS k, MAX(%4) AS shown, "
                       "SUM(c2) AS taken FROM #MatchPairs GROUP BY %3) p LEFT JOIN AccountDetail d ON "
                       "d.Uniqueid = p.k LEFT JOIN AccountMaster m ON m.Uniqueid = d.masterid")
            .arg(amount, matched, key, shown));
    for (int i = 0; i < r.rowCount(); ++i) {
        if (r.value(i, 6).isNull()) throw DbError(kNoRow);
        const Money shownAmount = Money::fromColumn(r.value(i, 1));
        const Money taken = Money::fromColumn(r.value(i, 2));
        const Money open = Money::fromColumn(r.value(i, 3)) - Money::fromColumn(r.value(i, 4));
        if (taken > shownAmount || shownAmount > open)
            throw DbError(kStale.arg(r.value(i, 5).toString().trimmed()));
    }
}

// 1 the pairs: a JSON array of [debit row, credit row, amount, the debit row's amount shown, the
// credit row's amount shown], amounts in ten-thousandths.
int insAnalysis(ProcCall& c) {
    Session& s = c.session();
    requireRights(s, {{"analysis", Right::Any}});
    const QString json = c.text(1).trimmed();
    if (!isJsonIntegerRows(json, 5)) throw DbError(notAnAmountMessage());
    lockMatches(s);
    s.exec(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS MatchPairs (c0 BIGINT, c1 BIGINT, c2 BIGINT, c3 "
                          "BIGINT, c4 BIGINT)"));
    s.execute(QStringLiteral("DELETE FROM #MatchPairs"));
    const JsonRows rows = jsonIntegerRows(s, 5);
    s.execute(QStringLiteral("INSERT INTO #MatchPairs (c0, c1, c2, c3, c4) SELECT %1 FROM %2")
                  .arg(rows.columns, rows.from),
              {json});
    if (s.scalar(QStringLiteral("SELECT 1 FROM #MatchPairs WHERE c2 <= 0 OR c2 > c3 OR c2 > c4 OR c0 = c1"))
            .isValid())
        throw DbError(notAnAmountMessage());
    checkSide(s, true);
    checkSide(s, false);
    s.execute(QStringLiteral(
        "INSERT INTO Analysis (Debit_TempCode, Credit_TempCode, Amount) SELECT c0, c1, c2 FROM #MatchPairs"));
    return 0;
}

// 1 the voucher rows whose matches go, as a JSON array of their keys.
int delAnalysis(ProcCall& c) {
    Session& s = c.session();
    requireRights(s, {{"analysis", Right::Any}});
    const QString json = c.text(1).trimmed();
    if (!isJsonIntegerRows(json, 0)) throw DbError(kNoRow);
    lockMatches(s);
    const JsonRows rows = jsonIntegerList(s);
    // One statement a side, so each reads its side's index.
    for (const char* side : {"Debit_TempCode", "Credit_TempCode"})
        s.execute(QStringLiteral("DELETE FROM Analysis WHERE %1 IN (SELECT c0 FROM (SELECT %2 FROM %3) k)")
                      .arg(QLatin1String(side), rows.columns, rows.from),
                  {json});
    return 0;
}

} // namespace

void registerAutoAnalysis(ProcedureRegistry& r);

void registerAnalysisProcedures(ProcedureRegistry& r) {
    r.add({QStringLiteral("sp_InsAnalysis"), {P{"Pairs", ParamType::Text}}, insAnalysis});
    r.add({QStringLiteral("sp_DelAnalysis"), {P{"Keys", ParamType::Text}}, delAnalysis});
    registerAutoAnalysis(r);
}

} // namespace server
