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

// The branches' bank accounts that the bank tab offers: which branch, the database of its bank
// statements (a name of the connection map), its current account in the ledger.
void accountingV2(Session& s) {
    s.execAll({
        QStringLiteral(
            "CREATE TABLE BranchBankAccounts (CityName VARCHAR(200) NOT NULL, BankName VARCHAR(60) "
            "NOT NULL, Agent VARCHAR(80) NOT NULL, DetCode VARCHAR(40) NOT NULL, Account "
            "VARCHAR(100))"),
    });
}

// Which table form a bank-statement database of the map uses: "BankBillMaster" or "Bankdocs".
void commonV1(Session& s) {
    s.execAll({QStringLiteral("ALTER TABLE ConnectionInfo ADD COLUMN BankForm VARCHAR(20)")});
}

// Bank statements of the first form: statements (bills) with their opening and closing balance,
// and their lines.
void bankBillsV1(Session& s) {
    s.execAll({
        QStringLiteral("CREATE TABLE BankAccounts (AccountCode BIGINT PRIMARY KEY, AccDetail VARCHAR(20) NOT "
                       "NULL, AccountName VARCHAR(100))"),
        QStringLiteral("CREATE TABLE BankBillMaster (BillId {ID}, AccountCode BIGINT NOT NULL, Billdate "
                       "VARCHAR(6) NOT NULL, Sumbefore {MONEY} NOT NULL DEFAULT 0, Sumafter {MONEY} NOT NULL "
                       "DEFAULT 0)"),
        QStringLiteral("CREATE INDEX IX_BankBillMaster_Account ON BankBillMaster (AccountCode, Billdate)"),
        QStringLiteral(
            "CREATE TABLE BankBillDetail (Uniqueid {ID}, BillId BIGINT NOT NULL, RowDate VARCHAR(6) "
            "NOT NULL, Debit {MONEY} NOT NULL DEFAULT 0, Credit {MONEY} NOT NULL DEFAULT 0, DocNo "
            "VARCHAR(50), Description VARCHAR(200))"),
        QStringLiteral("CREATE INDEX IX_BankBillDetail_Bill ON BankBillDetail (BillId, RowDate)"),
    });
}

// The second form: a document per day with the balance before and after it, and its lines.
void bankDocsV1(Session& s) {
    s.execAll({
        QStringLiteral("CREATE TABLE Accounts (Accountid BIGINT PRIMARY KEY, Acctcode VARCHAR(20) NOT NULL, "
                       "AcctName VARCHAR(100))"),
        QStringLiteral("CREATE TABLE Bankdocs (bankdocid {ID}, Accountid BIGINT NOT NULL, bankdocdate "
                       "VARCHAR(6) NOT NULL, BeginCredit {MONEY} NOT NULL DEFAULT 0, EndCredit {MONEY} NOT "
                       "NULL DEFAULT 0)"),
        QStringLiteral("CREATE INDEX IX_Bankdocs_Account ON Bankdocs (Accountid, bankdocdate)"),
        QStringLiteral(
            "CREATE TABLE BankdocItems (Uniqueid {ID}, bankdocid BIGINT NOT NULL, Debit {MONEY} NOT "
            "NULL DEFAULT 0, Credit {MONEY} NOT NULL DEFAULT 0, DocNo VARCHAR(50), Description "
            "VARCHAR(200))"),
        QStringLiteral("CREATE INDEX IX_BankdocItems_Doc ON BankdocItems (bankdocid)"),
    });
}

} // namespace

void registerReconciliationSchemas(QList<SchemaModule>& modules) {
    modules.append(
        {QStringLiteral("reconciliation"), DatabaseKind::Accounting, {accountingV1, accountingV2}});
    modules.append({QStringLiteral("reconciliation"), DatabaseKind::Security, {securityV1}});
    modules.append({QStringLiteral("sales"), DatabaseKind::Sales, {salesV1}});
    modules.append({QStringLiteral("reconciliation"), DatabaseKind::Common, {commonV1}});
    modules.append({QStringLiteral("bank"), DatabaseKind::BankBills, {bankBillsV1}});
    modules.append({QStringLiteral("bank"), DatabaseKind::BankDocs, {bankDocsV1}});
}

} // namespace server
