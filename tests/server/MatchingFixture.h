#pragma once

#include "base/Money.h"
#include "tests/server/VoucherFixture.h"

#include <QStringList>

// Vouchers whose rows on the cash fund (10101) are matched, by a user who holds the "analysis"
// right unless a test takes it away.
class MatchingDbTest : public VoucherDbTest {
protected:
    void SetUp() override {
        VoucherDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        logInMatching(*conn, true);
    }

public:
    static void logInMatching(CConnection& c, bool analysis) {
        const server::SessionRight all{true, true, true, true};
        QHash<QString, server::SessionRight> rights{{QStringLiteral("mnu22"), all}};
        if (analysis) rights.insert(QStringLiteral("analysis"), {true, false, false, false});
        setTestSession(c, 2, QStringLiteral("حسابداران"), 1404, rights);
    }
    static qint64 units(qint64 rials) { return Money::fromRials(rials).units(); }

    // A voucher of two rows: the cash fund's row of `debit` or `credit` rials and its counter row
    // on the payables. Returns the cash fund row's key.
    qint64 cashRow(qint64 debit, qint64 credit, const QString& date = QStringLiteral("040110"),
                   const QString& tracking = QString()) {
        const qint64 amount = debit + credit;
        const Saved v =
            saveVoucher(*conn, date,
                        {{"10101--", debit, credit}, {"30101--01", credit ? amount : 0, debit ? amount : 0}});
        EXPECT_EQ(v.result, 0) << conn->FirstErrorText().toStdString();
        const qint64 key =
            conn->Scalar(QStringLiteral(
                             "SELECT Uniqueid FROM AccountDetail WHERE masterid = ? AND ACC_DOC_ROW = 1"),
                         {v.id})
                .toLongLong();
        db().exec(QStringLiteral("UPDATE AccountDetail SET PaygiriDesc = ? WHERE Uniqueid = ?"),
                  {tracking, key});
        return key;
    }
    // The matched amount of a row on one side.
    Money matched(qint64 key, bool debit) {
        return Money::fromColumn(conn->Scalar(
            QStringLiteral("SELECT SUM(Amount) FROM Analysis WHERE %1 = ?")
                .arg(debit ? QStringLiteral("Debit_TempCode") : QStringLiteral("Credit_TempCode")),
            {key}));
    }
    // Every match as "debit credit rials", sorted as text.
    QStringList matches() {
        QStringList out;
        const server::RowSet r =
            db().select(QStringLiteral("SELECT Debit_TempCode, Credit_TempCode, Amount FROM Analysis ORDER "
                                       "BY Debit_TempCode, Credit_TempCode"));
        for (int i = 0; i < r.rowCount(); ++i)
            out << QStringLiteral("%1 %2 %3")
                       .arg(r.value(i, 0).toLongLong())
                       .arg(r.value(i, 1).toLongLong())
                       .arg(Money::fromColumn(r.value(i, 2)).toString());
        out.sort();
        return out;
    }
    static QStringList sorted(QStringList list) {
        list.sort();
        return list;
    }
    static QString match(qint64 debit, qint64 credit, qint64 rials) {
        return QStringLiteral("%1 %2 %3").arg(debit).arg(credit).arg(Money::fromRials(rials).toString());
    }
};
