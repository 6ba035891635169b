/*
 * Exercises ExportFinalDoc, which gives temporary vouchers their final numbers, and updowndoc,
 * which reorders the vouchers of one day. Both take the row version the caller last read and
 * refuse a head that has changed since. The fixture's reviewed saves a balanced voucher and marks
 * it reviewed, finalise sends it to the procedure with a freshly read version unless a test
 * supplies another, and finalNumber reads the outcome from the table. The last test is a timing
 * run that is disabled by default.
 */
#include "server/api/RowVersion.h"
#include "tests/server/LargeCompany.h"
#include "tests/server/VoucherFixture.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TestSession.h"

#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <vector>

namespace {

// Debit and credit are equal, 250 on each side. The tests that need a voucher without rows delete
// them afterwards instead of saving an empty one.
const QList<VoucherDbTest::Row> kBalanced{{"10101--", 250, 0}, {"30101--01", 0, 250}};

// Temporary vouchers of 1404 made final by ExportFinalDoc, and their order within a day changed by
// updowndoc.
class FinalDocProceduresTest : public VoucherDbTest {
protected:
    // The message is filled for a refusal or warning, whichever way the procedure reports it.
    struct Answer {
        int result;
        QString message;
    };
    // A version left out is read from the table at the time of the call, so only tests that pass
    // one can be stale.
    Answer finalise(const QVariant& id, bool accept = false, const QString& date = QStringLiteral("041220"),
                    const QVariant& version = QVariant()) {
        conn->ClearErrors();
        // Slot 5 serves both ways: it goes in as the flag that accepts a warning and comes back
        // holding the message.
        QVariantList v{version.isValid() ? version : versionOf(id), id.toDouble(), date, 2, 1404, accept};
        const int r = conn->ExecSP(QStringLiteral("ExportFinalDoc"), v);
        // A failed call leaves its text on the connection, while results such as -1, -3 and -4
        // leave it in slot 5. Both are brought into one field, so a test can compare the message
        // without knowing the route.
        return {r, r == CConnection::kCallFailed ? conn->FirstErrorText() : v.value(5).toString()};
    }
    // The table holds the version as a number, but the procedures take it as bytes.
    QVariant versionOf(const QVariant& id) {
        return server::rowVersionToBytes(
            conn->Scalar(QStringLiteral("SELECT TimeStamp FROM AccountMaster WHERE Uniqueid = ?"), {id})
                .toLongLong());
    }
    // NULL as long as the voucher is temporary, so tests use isNull to show that nothing was made
    // final.
    QVariant finalNumber(const QVariant& id) {
        return conn->Scalar(QStringLiteral("SELECT ACC_DOC_NO FROM AccountMaster WHERE Uniqueid = ?"), {id});
    }
    QVariant reviewed(const QString& date) {
        const Saved s = saveVoucher(*conn, date, kBalanced);
        EXPECT_EQ(s.result, 0) << conn->FirstErrorText().toStdString();
        // The review mark is set directly in the table after the save. Versions are read later,
        // when finalise runs, so this update cannot make the caller's version stale.
        db().exec(QStringLiteral("UPDATE AccountMaster SET CONF_IN = 1 WHERE Uniqueid = ?"), {s.id});
        return s.id;
    }
};

// Final numbers are given in date order, one after the other, and only to what may be final.
TEST_P(FinalDocProceduresTest, FinalNumbersFollowTheDatesWithoutGaps) {
    // `earlier` is dated between the two others and is saved last. Once 040112 has its final
    // number, 040111 can no longer get one without breaking the date order.
    const QVariant first = reviewed(QStringLiteral("040110")), second = reviewed(QStringLiteral("040112")),
                   earlier = reviewed(QStringLiteral("040111"));
    EXPECT_EQ(finalise(first).result, 0);
    EXPECT_EQ(finalise(second).result, 0);
    EXPECT_EQ(finalNumber(first).toInt(), 1);
    EXPECT_EQ(finalNumber(second).toInt(), 2);
    // A head dated before the year's last final one waits for good.
    const Answer late = finalise(earlier);
    EXPECT_EQ(late.result, -1);
    EXPECT_EQ(late.message, QStringLiteral("تاريخ سند از تاريخ آخرين سند قطعي كمتر است"));
    EXPECT_TRUE(finalNumber(earlier).isNull());
    // The version is read afresh here, so the refusal comes from the number the head already has
    // and not from a stale version.
    EXPECT_EQ(finalise(second).message, QStringLiteral("سند قبلا قطعي شده است"));
}

TEST_P(FinalDocProceduresTest, RefusalsAndWarningsSayWhy) {
    const QVariant head = reviewed(QStringLiteral("040110"));
    const Saved note = saveVoucher(*conn, QStringLiteral("040110"), kBalanced, 1);
    struct Case {
        const char* what;
        QVariant id;
        QString date;
        QVariant version;
        QString message;
    };
    // An invalid version makes finalise read the current one. The unknown head brings its own, as
    // there is no row to read one from. 041231 is no day because the twelfth month has at most 30
    // days, and 050101 falls outside 1404.
    const Case cases[] = {
        {"a row version read before a change", head, QStringLiteral("041220"), server::rowVersionToBytes(0),
         QStringLiteral("سند پس از خواندن فهرست تغيير كرده است")},
        {"a note", note.id, QStringLiteral("041220"), QVariant(), QStringLiteral("يادداشت قطعي نمي شود")},
        {"no final date", head, QString(), QVariant(), QStringLiteral("تاريخ قطعي نادرست است")},
        {"a final date that is no day", head, QStringLiteral("041231"), QVariant(),
         QStringLiteral("تاريخ قطعي نادرست است")},
        {"a final date of another year", head, QStringLiteral("050101"), QVariant(),
         QStringLiteral("تاريخ قطعي نادرست است")},
        {"an unknown head", 999999, QStringLiteral("041220"), server::rowVersionToBytes(1),
         QStringLiteral("سند پيدا نشد")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Answer a = finalise(c.id, false, c.date, c.version);
        EXPECT_EQ(a.result, -1);
        EXPECT_EQ(a.message, c.message);
        // Counted over all vouchers and not just the one of the case, so a number given to a wrong
        // head would show as well.
        EXPECT_EQ(count(QStringLiteral("AccountMaster WHERE ACC_DOC_NO IS NOT NULL")), 0);
    }
    // Before the blocking date nothing is made final.
    db().exec(QStringLiteral("INSERT INTO Preferences (PreferenceKey, PrefVarCharValue, PrefState) VALUES "
                             "('blockdate', '040201', 1)"));
    // The head's own date, 040110, lies before the blocking date 040201, although the final date
    // sent is 041220.
    EXPECT_EQ(finalise(head).message, QStringLiteral("به اين تاريخ امكان ثبت اطلاعات وجود ندارد"));
    // The vouchers that follow are dated 040115 and 040116, also before the blocking date, and
    // would be refused if it stayed.
    db().exec(QStringLiteral("DELETE FROM Preferences WHERE PreferenceKey = 'blockdate'"));

    // Not reviewed, then without rows: each a warning that the repeated call accepts.
    const Saved unreviewed = saveVoucher(*conn, QStringLiteral("040115"), kBalanced);
    // A warning has a result of its own, -3 for not reviewed and -4 for no rows, and gives no
    // number until the call is repeated with the accept flag.
    EXPECT_EQ(finalise(unreviewed.id).result, -3);
    EXPECT_TRUE(finalNumber(unreviewed.id).isNull());
    EXPECT_EQ(finalise(unreviewed.id, true).result, 0);
    // The number is 1, so the refusals and the warning above used none up.
    EXPECT_EQ(finalNumber(unreviewed.id).toInt(), 1);
    const QVariant empty = reviewed(QStringLiteral("040116"));
    db().exec(QStringLiteral("DELETE FROM AccountDetail WHERE masterid = ?"), {empty});
    EXPECT_EQ(finalise(empty).result, -4);
    EXPECT_EQ(finalise(empty, true).result, 0);
    EXPECT_EQ(finalNumber(empty).toInt(), 2);

    // Without a right on the finalising window's menu item the call is refused.
    setTestSession(*conn, 2, QStringLiteral("حسابداران"), 1404, {{"mnu22", {true, true, true, true}}});
    // This head is also dated before the last final voucher, 040110 against 040116. That the
    // message speaks of the right shows that the right is asked first.
    EXPECT_EQ(finalise(head).message, QStringLiteral("اجازه اين كار را نداريد"));
    EXPECT_TRUE(finalNumber(head).isNull());
}

// A head moves among the temporary vouchers of its day; the day's heads are numbered first.
TEST_P(FinalDocProceduresTest, AMoveChangesTheOrderWithinTheDayOnly) {
    QVariantList day;
    for (int i = 0; i < 3; ++i)
        day << saveVoucher(*conn, QStringLiteral("040110"), kBalanced).id;
    const QVariant other = saveVoucher(*conn, QStringLiteral("040111"), kBalanced).id;
    // Slots 2 and 3 name the neighbours the head should come to stand after and before. A refusal
    // is no failed call here: its text comes back in slot 4, which stays empty when the move was
    // made.
    auto move = [&](const QVariant& id, const QVariant& after, const QVariant& before) {
        conn->ClearErrors();
        QVariantList v{versionOf(id), id.toDouble(), after.toDouble(), before, QVariant()};
        EXPECT_NE(conn->ExecSP(QStringLiteral("updowndoc"), v), CConnection::kCallFailed)
            << conn->FirstErrorText().toStdString();
        return v.value(4).toString();
    };
    auto order = [&] {
        QVariantList ids;
        for (const QVariantList& r :
             db().select(
                     QStringLiteral("SELECT Uniqueid FROM AccountMaster WHERE ISSUE_DATE = '040110' ORDER BY "
                                    "rowid"))
                 .rows)
            ids << r.value(0);
        return ids;
    };
    // The first after the last.
    EXPECT_EQ(move(day[0], day[2], QVariant()), QString());
    EXPECT_EQ(order(), (QVariantList{day[1], day[2], day[0]}));
    // The last to the front: before the day's first.
    EXPECT_EQ(move(day[0], other, day[1]), QString());
    EXPECT_EQ(order(), (QVariantList{day[0], day[1], day[2]}));
    // Not into another day.
    EXPECT_EQ(move(other, day[1], day[2]), QStringLiteral("سند فقط ميان اسناد موقت همان روز جابجا مي شود"));
    // A stale row version.
    conn->ClearErrors();
    // Called directly, because `move` would read the current version and could not be stale.
    QVariantList stale{server::rowVersionToBytes(0), day[1].toDouble(), day[2].toDouble(), QVariant(),
                       QVariant()};
    conn->ExecSP(QStringLiteral("updowndoc"), stale);
    EXPECT_EQ(stale.value(4).toString(), QStringLiteral("سند پس از خواندن فهرست تغيير كرده است"));
}

// 10,000 reviewed vouchers of the year made final in one run, as the finalising window sends them:
// in date order, one call each in one transaction. Run by name; it prints its figures.
TEST_P(FinalDocProceduresTest, DISABLED_TenThousandVouchersMadeFinal) {
    // The DISABLED_ prefix keeps the test out of ordinary runs; GoogleTest runs it only when
    // disabled tests are asked for.
    largecompany::addVouchers(db(), 10000);
    std::vector<qint64> ms;
    for (int run = 0; run < 3; ++run) {
        // Puts all vouchers back to reviewed and without a number, so that each run does the same
        // work from number 1.
        db().exec(QStringLiteral("UPDATE AccountMaster SET ACC_DOC_NO = NULL, CONF_IN = 1"));
        // Versions are read after the reset, which may change them. The date order matters: a head
        // sent after one of a later date would be refused and end the test.
        const server::RowSet heads = db().select(QStringLiteral(
            "SELECT Uniqueid, TimeStamp FROM AccountMaster ORDER BY ISSUE_DATE, rowid, ACC_DOC_TEMP_NO"));
        QElapsedTimer t;
        // Timing covers the calls and the commit, but not the reset or the read of the list.
        t.start();
        ASSERT_TRUE(conn->BeginTrans());
        for (const QVariantList& h : heads.rows) {
            // Built anew for each head, because slot 5 comes back overwritten.
            QVariantList v{server::rowVersionToBytes(h.value(1).toLongLong()),
                           h.value(0).toDouble(),
                           QStringLiteral("041229"),
                           2,
                           1404,
                           false};
            ASSERT_EQ(conn->ExecSP(QStringLiteral("ExportFinalDoc"), v), 0)
                << conn->FirstErrorText().toStdString() << v.value(5).toString().toStdString();
        }
        ASSERT_TRUE(conn->CommitTrans());
        ms.push_back(t.elapsed());
        // 10,000 different numbers with 10,000 as the highest: counted from 1, that leaves no gap
        // and no duplicate.
        EXPECT_EQ(
            conn->Scalar(QStringLiteral("SELECT COUNT(DISTINCT ACC_DOC_NO) FROM AccountMaster")).toInt(),
            10000);
        EXPECT_EQ(conn->Scalar(QStringLiteral("SELECT MAX(ACC_DOC_NO) FROM AccountMaster")).toInt(), 10000);
    }
    // After sorting the three times, ms[0] is the best and ms[1] the median. They are only
    // printed; missing the target does not fail the test.
    std::sort(ms.begin(), ms.end());
    std::printf("10,000 vouchers made final: %lld ms (median %lld); target 5000 ms\n", (long long)ms[0],
                (long long)ms[1]);
}

DAFTAR_ENGINES(FinalDocProceduresTest);

} // namespace
