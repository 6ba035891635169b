#pragma once

#include "tests/server/VoucherFixture.h"

// The closing example's chart over the voucher fixture: code lengths group 1, general 1,
// subsidiary 2, so that 1101, 1120, 1150, 1199 and 3101 are full subsidiary codes; a user with every right
// on the rule window, the issuing window and the vouchers; helpers for sets, lines and source rows.
class ClosingDbTest : public VoucherDbTest {
protected:
    void SetUp() override {
        VoucherDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        setLengths({1, 1, 2, 2, 4, 4, 2, 2});
        db().exec(QStringLiteral(
            "INSERT INTO AccDocTypes (Typeid, Typename, isactive) VALUES (4, 'بستن حسابها', 1)"));
        const qint64 assets = mainAccount(QStringLiteral("11"), QStringLiteral("دارايي جاري"));
        const qint64 equity = mainAccount(QStringLiteral("31"), QStringLiteral("سرمايه"));
        a1101 = agent(assets, QStringLiteral("01"), QStringLiteral("صندوق"));
        a1120 = agent(assets, QStringLiteral("20"), QStringLiteral("بانك"));
        a1150 = agent(assets, QStringLiteral("50"), QStringLiteral("بدهكاران"));
        a1199 = agent(assets, QStringLiteral("99"), QStringLiteral("ساير"));
        a3101 = agent(equity, QStringLiteral("01"), QStringLiteral("سود و زيان"));
        main11 = assets;
        main31 = equity;
        logInWith({"mnu22", "mnu26", "mnu27"});
    }

    // The test user with every right on these keys and none on any other.
    void logInWith(std::initializer_list<const char*> keys) {
        QHash<QString, server::SessionRight> rights;
        for (const char* k : keys)
            rights.insert(QString::fromLatin1(k), server::SessionRight{true, true, true, true});
        setTestSession(*conn, 2, QStringLiteral("حسابداران"), 1404, rights);
    }

    qint64 yearId(int year = 1404) {
        return conn->Scalar(QStringLiteral("SELECT Uniqueid FROM FinantialYear WHERE YearValue = ?"), {year})
            .toLongLong();
    }
    // A set of the year written as the window writes it; 0 when refused.
    qint64 addSet(const QString& description, int status = 1, qint64 year = 0) {
        QVariantList v{description, year ? year : yearId(), status, QVariant()};
        if (conn->ExecSP(QStringLiteral("Insert_ClosingYearMaster"), v) != 0) return 0;
        return v.value(3).toLongLong();
    }
    struct LineInput {
        LineInput(QString f, QString t, QString g, QVariant d = {}, QString c = {})
            : from(std::move(f)), to(std::move(t)), target(std::move(g)), detail(std::move(d)),
              centre(std::move(c)) {}
        QString from, to, target;
        QVariant detail;
        QString centre;
        QString debitDesc = QStringLiteral("بستن بدهكار"), creditDesc = QStringLiteral("بستن بستانكار");
    };
    // A line as the window writes it: empty when saved, else the refusal.
    QString addLine(qint64 set, const LineInput& l) {
        conn->ClearErrors();
        QVariantList v{set,      l.from,      l.to,         l.target, l.detail,
                       l.centre, l.debitDesc, l.creditDesc, 2,        QVariant()};
        const int r = conn->ExecSP(QStringLiteral("Insert_ClosingAgents"), v);
        const QString error = r == CConnection::kCallFailed ? conn->FirstErrorText() : QString();
        conn->ClearErrors();
        return error;
    }

    // A head of 1404 written straight into the tables, with one row per (subsidiary, debit, credit).
    struct SourceRow {
        qint64 agent;
        qint64 debit, credit; // rials
    };
    qint64 sourceVoucher(const QString& date, const QList<SourceRow>& rows, int note = 0) {
        const qint64 head = db().insert(
            QStringLiteral(
                "INSERT INTO AccountMaster (ACC_DOC_TEMP_NO, ISSUE_DATE, Typeid, subsystem_code, Note, "
                "userid) VALUES (?, ?, 1, 5, ?, 2)"),
            {QStringLiteral("9%1").arg(++m_sourceNumber), date, note}, QStringLiteral("Uniqueid"));
        for (const SourceRow& r : rows)
            db().exec(QStringLiteral(
                          "INSERT INTO AccountDetail (masterid, ACC_DOC_ROW, ACC_MAIN_CODE, ACC_AGENT_CODE, "
                          "Debit_Amount, Credit_Amount) SELECT ?, 1, ACC_MAIN_CODE, Uniqueid, ?, ? "
                          "FROM AccAgents WHERE Uniqueid = ?"),
                      {head, r.debit * 10000, r.credit * 10000, r.agent});
        return head;
    }
    // The worked example: 1101 balance 500, 1150 balance -200, 1120 balance 0, over three vouchers.
    void exampleBalances() {
        sourceVoucher(QStringLiteral("040115"),
                      {{a1101, 800, 0}, {a1150, 0, 300}, {a1120, 400, 0}, {a3101, 0, 900}});
        sourceVoucher(QStringLiteral("040620"),
                      {{a1101, 0, 300}, {a1150, 100, 0}, {a1120, 0, 400}, {a3101, 600, 0}});
    }

    qint64 a1101 = 0, a1120 = 0, a1150 = 0, a1199 = 0, a3101 = 0, main11 = 0, main31 = 0;

private:
    int m_sourceNumber = 0;
};
