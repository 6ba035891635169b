#include "server/Schema.h"
#include "server/Session.h"

// The branch lists and the ledger side of the customer comparison (accounting database), the
// branches as the security database knows them, and the tables of a sales database that the
// comparison and the final sales read.

namespace server {

namespace {

void accountingV1(Session& s) {
    s.execAll({
        QStringLiteral(
            "CREATE TABLE SaleCities (CityCode INTEGER PRIMARY KEY, CityName VARCHAR(200) NOT NULL)"),
        // Each voucher row of a customer (a first-level detail account) that is not a note, debit
        // positive; the comparison chooses the fiscal year by the first two digits of the date.
        QStringLiteral(
            "CREATE VIEW CustomersFinalState AS SELECT det.ACC_DET_CODE AS ACC_DET_CODE, "
            "det.ACC_DET_DESC AS ACC_DET_DESC, d.Debit_Amount - d.Credit_Amount AS Mandeh, "
            "am.ACC_MAIN_CODE || ag.ACC_AGENT_CODE || COALESCE(sub.ACC_AGENT_SUB_CODE, '') AS agent, "
            "m.ISSUE_DATE AS issue_date FROM AccountDetail d JOIN AccountMaster m ON m.Uniqueid = d.masterid "
            "JOIN AccMain am ON am.Uniqueid = d.ACC_MAIN_CODE JOIN AccAgents ag ON ag.Uniqueid = "
            "d.ACC_AGENT_CODE "
            "JOIN AccDetails det ON det.Uniqueid = d.ACC_DET_CODE "
            "LEFT JOIN AccAgentsSub sub ON sub.Uniqueid = d.ACC_AGENT_CODE2 WHERE m.Note = 0"),
    });
}

void securityV1(Session& s) {
    s.execAll({
        QStringLiteral(
            "CREATE TABLE SaleCities (UniqueId INTEGER PRIMARY KEY, CityName VARCHAR(200) NOT NULL, "
            "IsActive INTEGER NOT NULL DEFAULT 1)"),
        QStringLiteral("CREATE TABLE SaleCities1 (CityName VARCHAR(200) NOT NULL, BankName VARCHAR(64), "
                       "CustomerPrefix VARCHAR(20))"),
    });
}

void salesV1(Session& s) {
    s.execAll({
        QStringLiteral(
            "CREATE TABLE CustomerFinalState (Uniqueid {ID}, acc_det_code VARCHAR(20), det_desc "
            "VARCHAR(200), "
            "sale {MONEY}, PAy {MONEY}, discount {MONEY}, MCode VARCHAR(20), reportdate VARCHAR(6))"),
        QStringLiteral("CREATE INDEX IX_CustomerFinalState_Date ON CustomerFinalState (reportdate)"),
        // The final sales of each branch by day.
        QStringLiteral("CREATE TABLE CitySales (Uniqueid {ID}, CityCode INTEGER NOT NULL, "
                       "SaleDate VARCHAR(6) NOT NULL, Amount {MONEY} NOT NULL)"),
    });
}

} // namespace

void registerReconciliationSchemas(QList<SchemaModule>& modules) {
    modules.append({QStringLiteral("reconciliation"), DatabaseKind::Accounting, {accountingV1}});
    modules.append({QStringLiteral("reconciliation"), DatabaseKind::Security, {securityV1}});
    modules.append({QStringLiteral("sales"), DatabaseKind::Sales, {salesV1}});
}

} // namespace server
