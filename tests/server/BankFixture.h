#pragma once

#include "tests/server/ReconciliationFixture.h"

// The reconciliation fixture with bank-statement databases in the map: the head office's ("Bank",
// BankBillMaster form, account 1 of detail 0001) and a branch's ("Shobe1", Bankdocs form, account
// 7 of code 0001), a database whose row names no form ("Shobe2"), and the branch accounts listed
// for the bank tab.
class BankDbTest : public ReconciliationDbTest {
protected:
    void SetUp() override {
        ReconciliationDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        bankDatabase(QStringLiteral("Bank"), QStringLiteral("HeadBank"), server::DatabaseKind::BankBills,
                     QStringLiteral("BankBillMaster"));
        bankDatabase(QStringLiteral("Shobe1"), QStringLiteral("Shobe1"), server::DatabaseKind::BankDocs,
                     QStringLiteral("Bankdocs"));
        bankDatabase(QStringLiteral("Shobe2"), QStringLiteral("Shobe2"), server::DatabaseKind::BankDocs,
                     QVariant());
        bank(QStringLiteral("HeadBank"))
            ->exec(QStringLiteral("INSERT INTO BankAccounts (AccountCode, AccDetail) VALUES (1, '10001')"));
        bank(QStringLiteral("Shobe1"))
            ->exec(QStringLiteral("INSERT INTO Accounts (Accountid, Acctcode) VALUES (7, '0001')"));
        db().execAll({
            QStringLiteral(
                "INSERT INTO BranchBankAccounts (CityName, BankName, Agent, DetCode, Account) VALUES "
                "('شيراز', 'Shobe1', '10102', '0001', 'بانك ملي شيراز')"),
            QStringLiteral("INSERT INTO BranchBankAccounts (CityName, BankName, Agent, DetCode) VALUES "
                           "('اصفهان', 'Shobe2', '10102', '0001')"),
        });
    }

    void bankDatabase(const QString& name, const QString& database, server::DatabaseKind kind,
                      const QVariant& form) {
        server->createDatabase(database, kind);
        server->open(QStringLiteral("Common"))
            ->exec(QStringLiteral("INSERT INTO ConnectionInfo (SystemLocationSN, ConnectionName, ServerName, "
                                  "DatabaseName, BankForm) VALUES (1, ?, 'local', ?, ?)"),
                   {name, database, form});
    }
    std::unique_ptr<server::Session> bank(const QString& database) { return server->open(database); }

    static QVariant units(qint64 rials) { return qlonglong(Money::fromRials(rials).units()); }

    // A statement of the head office's account with its lines (date, debit, credit, number).
    struct Line {
        const char* date;
        qint64 debit, credit;
        const char* number;
    };
    void bill(const QString& date, qint64 before, qint64 after, const QList<Line>& lines) {
        auto b = bank(QStringLiteral("HeadBank"));
        const qint64 id =
            b->insert(QStringLiteral("INSERT INTO BankBillMaster (AccountCode, Billdate, Sumbefore, "
                                     "Sumafter) VALUES (1, ?, ?, ?)"),
                      {date, units(before), units(after)}, QStringLiteral("BillId"));
        for (const Line& l : lines)
            b->exec(QStringLiteral(
                        "INSERT INTO BankBillDetail (BillId, RowDate, Debit, Credit, DocNo) VALUES (?, ?, "
                        "?, ?, ?)"),
                    {id, QString::fromLatin1(l.date), units(l.debit), units(l.credit),
                     QString::fromUtf8(l.number)});
    }
    // A document of the branch's account per line, its balances running from `begin`.
    void docs(qint64 begin, const QList<Line>& lines) {
        auto b = bank(QStringLiteral("Shobe1"));
        Money balance = Money::fromRials(begin);
        for (const Line& l : lines) {
            const Money after = balance + Money::fromRials(l.credit) - Money::fromRials(l.debit);
            const qint64 id =
                b->insert(QStringLiteral("INSERT INTO Bankdocs (Accountid, bankdocdate, BeginCredit, "
                                         "EndCredit) VALUES (7, ?, ?, ?)"),
                          {QString::fromLatin1(l.date), qlonglong(balance.units()), qlonglong(after.units())},
                          QStringLiteral("bankdocid"));
            b->exec(QStringLiteral(
                        "INSERT INTO BankdocItems (bankdocid, Debit, Credit, DocNo) VALUES (?, ?, ?, ?)"),
                    {id, units(l.debit), units(l.credit), QString::fromUtf8(l.number)});
            balance = after;
        }
    }

    // The period 040110..040120 with items on both its dates, a matched pair, and a cheque of the
    // ledger dated before it that the bank pays in within it; the statement starts at 10,000.
    void standardItems() {
        item(QStringLiteral("040105"), QStringLiteral("10102-1-"), 500, 0, QStringLiteral("چك"),
             QStringLiteral("77"));
        item(QStringLiteral("040110"), QStringLiteral("10102-1-"), 0, 300, QStringLiteral("چك"),
             QStringLiteral("12"));
        item(QStringLiteral("040115"), QStringLiteral("10102-1-"), 1000, 0, QStringLiteral("واريز"),
             QStringLiteral("55"));
        item(QStringLiteral("040120"), QStringLiteral("10102-1-"), 200, 0, QStringLiteral("واريز"),
             QStringLiteral("9"));
    }
    static QList<Line> standardLines() {
        return {{"040101", 0, 400, "5"},    {"040110", 250, 0, "31"}, {"040112", 0, 500, "077"},
                {"040116", 0, 1000, "055"}, {"040120", 80, 0, ""},    {"040121", 0, 999, "8"}};
    }
};
