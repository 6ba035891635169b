#include "server/Schema.h"
#include "server/Session.h"

// Open-item matching: each match pairs a debit voucher row with a credit voucher row and the amount
// it settles; the two views give every voucher row's matched amount on its own side.

namespace server {

namespace {

void analysisV1(Session& s) {
    s.execAll({
        // The voucher rows by their keys, without a foreign key: a voucher's deletion is not held up
        // by the matches of its rows.
        QStringLiteral(
            "CREATE TABLE Analysis (Uniqueid {ID}, Debit_TempCode BIGINT NOT NULL, Credit_TempCode BIGINT "
            "NOT NULL, Amount {MONEY} NOT NULL)"),
        QStringLiteral("CREATE INDEX IX_Analysis_Debit ON Analysis (Debit_TempCode, Amount)"),
        QStringLiteral("CREATE INDEX IX_Analysis_Credit ON Analysis (Credit_TempCode, Amount)"),
        QStringLiteral(
            "CREATE VIEW AnalysisDebit AS SELECT Debit_TempCode AS Debit_TempCode, SUM(Amount) AS amount "
            "FROM Analysis GROUP BY Debit_TempCode"),
        QStringLiteral(
            "CREATE VIEW AnalysisCredit AS SELECT Credit_TempCode AS credit_TempCode, SUM(Amount) AS "
            "amount FROM Analysis GROUP BY Credit_TempCode"),
    });
}

} // namespace

void registerAnalysisSchemas(QList<SchemaModule>& modules) {
    modules.append({QStringLiteral("analysis"), DatabaseKind::Accounting, {analysisV1}});
}

} // namespace server
