#pragma once

#include "base/Money.h"
#include "core/LoginState.h"
#include "server/Schema.h"
#include "tests/server/VoucherFixture.h"

// The voucher fixture with "Common" mapping the name "Sale1" to a sales database of that name, and
// a way to write the sales side's rows.
class ReconciliationDbTest : public VoucherDbTest {
protected:
    void SetUp() override {
        VoucherDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        server->createDatabase(QStringLiteral("Common"), server::DatabaseKind::Common);
        server->createDatabase(QStringLiteral("Sale1"), server::DatabaseKind::Sales);
        server->createDatabase(QStringLiteral("DurvaneSecurity"), server::DatabaseKind::Security);
        auto common = server->open(QStringLiteral("Common"));
        common->execAll({
            QStringLiteral("INSERT INTO Systems (SystemNO, SystemName) VALUES (1, 'مالي')"),
            QStringLiteral("INSERT INTO Companies (CompanyNO, CompanySharh) VALUES (1, 'شركت')"),
            QStringLiteral("INSERT INTO SystemLocations (SystemLocationSN, SystemNO, CompanyNO, Sharh) "
                           "VALUES (1, 1, 1, 'مركز')"),
            QStringLiteral(
                "INSERT INTO ConnectionInfo (SystemLocationSN, ConnectionName, ServerName, DatabaseName) "
                "VALUES (1, 'Sale1', 'local', 'Sale1')"),
            // A name the map holds for a database the server does not.
            QStringLiteral(
                "INSERT INTO ConnectionInfo (SystemLocationSN, ConnectionName, ServerName, DatabaseName) "
                "VALUES (1, 'Gone', 'local', 'Gone9')"),
        });
    }

    // The windows' main connection, logged in as the voucher fixture's accountant.
    void openMainConnection() {
        ResetLoginState();
        gMainConn = connect();
        logIn(*gMainConn, 2, QStringLiteral("حسابداران"));
    }

    void setPreference(const QString& key, const QString& value) {
        db().exec(QStringLiteral("DELETE FROM Preferences WHERE PreferenceKey = ?"), {key});
        db().exec(
            QStringLiteral(
                "INSERT INTO Preferences (PreferenceKey, PrefVarCharValue, PrefState) VALUES (?, ?, 1)"),
            {key, value});
    }

    // One movement of a customer in the sales database.
    void sale(const QString& customer, const QString& name, qint64 sold, qint64 paid, qint64 discount,
              const QString& mcode, const QString& date) {
        auto s = server->open(QStringLiteral("Sale1"));
        s->exec(QStringLiteral(
                    "INSERT INTO CustomerFinalState (acc_det_code, det_desc, sale, PAy, discount, MCode, "
                    "reportdate) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {customer, name, QVariant(qlonglong(Money::fromRials(sold).units())),
                 QVariant(qlonglong(Money::fromRials(paid).units())),
                 QVariant(qlonglong(Money::fromRials(discount).units())), mcode, date});
    }

    // A balanced voucher of one row on `codes` and its counter row, with the row's description and
    // tracking number and date.
    void item(const QString& date, const QString& codes, qint64 debit, qint64 credit,
              const QString& description, const QVariant& tracking = QVariant(),
              const QVariant& trackingDate = QVariant()) {
        const Saved v = saveVoucher(*conn, date,
                                    {{codes, double(debit), double(credit)},
                                     {QStringLiteral("30101--01"), double(credit), double(debit)}});
        ASSERT_EQ(v.result, 0) << conn->FirstErrorText().toStdString();
        db().exec(QStringLiteral("UPDATE AccountDetail SET Description = ?, PaygiriDesc = ?, Paygiridate = ? "
                                 "WHERE masterid = ? AND ACC_DOC_ROW = 1"),
                  {description, tracking, trackingDate, v.id});
    }
};
