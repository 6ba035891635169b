#include "base/Money.h"
#include "server/chart/ChartCodes.h"
#include "server/Schema.h"
#include "server/Session.h"

// Voucher heads and rows of a location's database and the view `doc` through which the editors read
// a voucher's rows.

namespace server {

namespace {

void voucherTables(Session& s) {
    s.execAll({
        QStringLiteral(
            "CREATE TABLE AccountMaster (Uniqueid {ID}, ACC_DOC_TEMP_NO VARCHAR(20) NOT NULL, "
            "ACC_DOC_NO BIGINT, ISSUE_DATE VARCHAR(6) NOT NULL, Description VARCHAR(1000), "
            "Typeid BIGINT REFERENCES AccDocTypes, subsystem_code BIGINT REFERENCES AccountType, "
            "Note INTEGER NOT NULL DEFAULT 0, CONF_IS INTEGER, CONF_IN INTEGER, IN_date VARCHAR(6), "
            "CONF_AD INTEGER, userid INTEGER, InsertTime {DATETIME} DEFAULT {NOW}, UpdateTime {DATETIME}, "
            "editenum INTEGER NOT NULL DEFAULT 0, TimeStamp BIGINT NOT NULL DEFAULT 1, rowid INTEGER)"),
        // A temporary number is taken once within a fiscal year (the first two characters of the date).
        QStringLiteral(
            "CREATE UNIQUE INDEX UX_AccountMaster_TempNo ON AccountMaster (substr(ISSUE_DATE, 1, 2), "
            "ACC_DOC_TEMP_NO)"),
        QStringLiteral(
            "CREATE INDEX IX_AccountMaster_Date ON AccountMaster (ISSUE_DATE, rowid, ACC_DOC_TEMP_NO)"),
        QStringLiteral("CREATE INDEX IX_AccountMaster_Owner ON AccountMaster (userid)"),
        QStringLiteral(
            "CREATE TABLE AccountDetail (Uniqueid {ID}, masterid BIGINT NOT NULL REFERENCES AccountMaster, "
            "ACC_DOC_ROW INTEGER, ACC_MAIN_CODE BIGINT NOT NULL REFERENCES AccMain, "
            "ACC_AGENT_CODE BIGINT NOT NULL REFERENCES AccAgents, ACC_AGENT_CODE2 BIGINT REFERENCES "
            "AccAgentsSub, "
            "ACC_DET_CODE BIGINT REFERENCES AccDetails, Acc_Det_Code2 BIGINT REFERENCES AccDetails, "
            "CostCode1 BIGINT REFERENCES costcenter, costcode2 BIGINT REFERENCES costcentersub, "
            "Description VARCHAR(1000), TIME_DESC VARCHAR(255) DEFAULT ' ', QNTY_DESC VARCHAR(255) DEFAULT ' "
            "', "
            "Debit_Amount {REAL} NOT NULL DEFAULT 0, Credit_Amount {REAL} NOT NULL DEFAULT 0, "
            "EXCH_CODE BIGINT REFERENCES ExchangeKind, EXCH_AMOUNT {REAL} NOT NULL DEFAULT 0, "
            "debAmount {REAL} NOT NULL DEFAULT 0, CreAmount {REAL} NOT NULL DEFAULT 0, "
            "Paygiridate VARCHAR(50), PaygiriDesc VARCHAR(50), PayCode VARCHAR(50) DEFAULT '0', "
            "userid INTEGER, LedgerCode VARCHAR(60), CntrCode VARCHAR(60))"),
        QStringLiteral("CREATE INDEX IX_AccountDetail_Master ON AccountDetail (masterid, ACC_DOC_ROW)"),
        // Balances and reports read the rows by account chain with their amounts.
        QStringLiteral("CREATE INDEX IX_AccountDetail_Chain ON AccountDetail (ACC_MAIN_CODE, ACC_AGENT_CODE, "
                       "ACC_AGENT_CODE2, Debit_Amount, Credit_Amount)"),
        QStringLiteral(
            "CREATE INDEX IX_AccountDetail_Agent ON AccountDetail (ACC_AGENT_CODE, ACC_AGENT_CODE2)"),
        QStringLiteral("CREATE INDEX IX_AccountDetail_Detail ON AccountDetail (ACC_DET_CODE, Debit_Amount, "
                       "Credit_Amount)"),
        QStringLiteral("CREATE INDEX IX_AccountDetail_Detail2 ON AccountDetail (Acc_Det_Code2)"),
        QStringLiteral("CREATE INDEX IX_AccountDetail_Cost ON AccountDetail (CostCode1, costcode2)"),
        QStringLiteral("CREATE INDEX IX_AccountDetail_Cost2 ON AccountDetail (costcode2)"),
    });
    addRowVersion(s, QStringLiteral("AccountMaster"));
}

// One row per voucher row, in the order of the editors' rows grid (columns 1 to 27); read with
// MASTERID = the voucher and ordered by ACC_DOC_ROW. Codes are the chart's full text codes.
void docView(Session& s) {
    s.exec(
        QStringLiteral(
            "CREATE VIEW doc AS SELECT d.Uniqueid AS Uniqueid, d.masterid AS MASTERID, d.ACC_DOC_ROW AS "
            "ACC_DOC_ROW, "
            "COALESCE(c1.Cost_CODE, '') || COALESCE(c2.cost_SUB_CODE, '') AS CostCode, "
            "COALESCE(d1.ACC_DET_CODE, '') || COALESCE(d2.ACC_DET_CODE, '') AS DetCode, "
            "m.ACC_MAIN_CODE || a.ACC_AGENT_CODE || COALESCE(s.ACC_AGENT_SUB_CODE, '') AS AgentCode, "
            "d.Description AS Description, d.Debit_Amount AS Debit_Amount, d.Credit_Amount AS Credit_Amount, "
            "d.EXCH_CODE AS EXCH_CODE, d.EXCH_AMOUNT AS EXCH_AMOUNT, d.userid AS userid, "
            "d.debAmount AS debAmount, d.CreAmount AS CreAmount, d.Paygiridate AS Paygiridate, "
            "d.PaygiriDesc AS PaygiriDesc, m.ACC_MAIN_DESC AS MainDesc, "
            "COALESCE(s.ACC_AGENT_SUB_DESC, a.ACC_AGENT_DESC) AS AgentDesc, d1.ACC_DET_DESC AS DetDesc, "
            "COALESCE(c2.cost_SUB_DESC, c1.cost_DESC) AS CostDesc, d.PayCode AS PayCode, "
            "CAST(%1 AS VARCHAR(1)) AS HasDetail, CAST(a.CostCenter AS VARCHAR(1)) AS HasCost, "
            "CAST(a.B_Daryafti AS VARCHAR(1)) AS HasFollowUp, CAST(a.B_Arzi AS VARCHAR(1)) AS HasCurrency, "
            "CAST(a.B_Tedadi AS VARCHAR(1)) AS HasQuantity, '0' AS Changed "
            "FROM AccountDetail d JOIN AccMain m ON m.Uniqueid = d.ACC_MAIN_CODE "
            "JOIN AccAgents a ON a.Uniqueid = d.ACC_AGENT_CODE "
            "LEFT JOIN AccAgentsSub s ON s.Uniqueid = d.ACC_AGENT_CODE2 "
            "LEFT JOIN AccDetails d1 ON d1.Uniqueid = d.ACC_DET_CODE "
            "LEFT JOIN AccDetails d2 ON d2.Uniqueid = d.Acc_Det_Code2 "
            "LEFT JOIN costcenter c1 ON c1.Uniqueid = d.CostCode1 "
            "LEFT JOIN costcentersub c2 ON c2.Uniqueid = d.costcode2")
            .arg(detailLevelsSql(QStringLiteral("a.Uniqueid"), QStringLiteral("d.ACC_AGENT_CODE2"))));
}

void vouchersV1(Session& s) {
    voucherTables(s);
    docView(s);
}

// The voucher lists sum each voucher's rows: with the amounts in the index the sums never read
// the rows themselves.
void vouchersV2(Session& s) {
    s.exec(QStringLiteral(
        "CREATE INDEX IX_AccountDetail_Sums ON AccountDetail (masterid, Debit_Amount, Credit_Amount)"));
}

// Amounts become counts of ten-thousandths. A voucher whose rows balanced only as doubles is
// reported, not changed: the administrator decides.
void vouchersV3(Session& s) {
    convertToMoneyColumns(s, QStringLiteral("AccountDetail"),
                          {QStringLiteral("Debit_Amount"), QStringLiteral("Credit_Amount"),
                           QStringLiteral("EXCH_AMOUNT"), QStringLiteral("debAmount"),
                           QStringLiteral("CreAmount")});
    const RowSet rows = s.select(QStringLiteral(
        "SELECT d.masterid, d.Debit_Amount, d.Credit_Amount, m.ACC_DOC_TEMP_NO, m.ISSUE_DATE FROM "
        "AccountDetail d "
        "JOIN AccountMaster m ON m.Uniqueid = d.masterid WHERE m.Note = 0 ORDER BY d.masterid"));
    MoneySum balance;
    for (int i = 0; i < rows.rowCount(); ++i) {
        balance.add(Money::fromColumn(rows.value(i, 1)));
        balance.add(-Money::fromColumn(rows.value(i, 2)));
        if (i + 1 < rows.rowCount() && rows.value(i + 1, 0) == rows.value(i, 0)) continue;
        if (balance.sign() != 0)
            schemaNote(
                QStringLiteral("سند موقت %1 تاريخ %2 تراز نيست")
                    .arg(rows.value(i, 3).toString().trimmed(), rows.value(i, 4).toString().trimmed()));
        balance = MoneySum();
    }
}

// The next temporary number of a year is read from an index of the year's numbers as values.
void vouchersV4(Session& s) {
    s.exec(QStringLiteral(
        "CREATE INDEX IX_AccountMaster_TempNoValue ON AccountMaster (substr(ISSUE_DATE, 1, 2), "
        "(CASE WHEN length(ACC_DOC_TEMP_NO) <= 10 THEN CAST(ACC_DOC_TEMP_NO AS BIGINT) END))"));
}

// The voucher lists read a page at a time in their order, date, import row number, temporary number
// and id, from where the last page ended. SQLite's date index ends with the row id, which is the
// id, already; PostgreSQL needs the id in the index to read a page in that order without a sort.
void vouchersV5(Session& s) {
    if (s.isSQLite()) return;
    s.exec(QStringLiteral("CREATE INDEX IX_AccountMaster_ListOrder ON AccountMaster (ISSUE_DATE, rowid, "
                          "ACC_DOC_TEMP_NO, Uniqueid)"));
}

} // namespace

void registerVoucherSchemas(QList<SchemaModule>& modules) {
    modules.append({QStringLiteral("vouchers"),
                    DatabaseKind::Accounting,
                    {vouchersV1, vouchersV2, vouchersV3, vouchersV4, vouchersV5}});
}

} // namespace server
