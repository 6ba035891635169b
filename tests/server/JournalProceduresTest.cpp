/*
 * Exercises sp_InsertJournal, which sums the final vouchers of a period into a journal voucher,
 * and Delete_LastJournal, which takes the last one back. Tests save vouchers with finalVoucher,
 * close the year with closeYear and then call issue, because a period of an open year is refused.
 * The results are read back as short strings by journals, for the heads, and lines, for the rows,
 * so that a whole journal voucher can be compared at once. The last test is a timing run, disabled
 * by default.
 */
#include "base/Money.h"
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

// The general journal of 1404: final vouchers summed per period by general account, once the
// year is closed.
class JournalProceduresTest : public VoucherDbTest {
protected:
    void SetUp() override {
        VoucherDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        db().exec(
            QStringLiteral("INSERT INTO AccDocTypes (Typeid, Typename, isactive) VALUES (2, 'افتتاحيه', 1)"));
        // On mnu50 the first flag alone is set, and it is enough for both issuing and deleting a
        // journal voucher.
        setTestSession(*conn, 2, QStringLiteral("حسابداران"), 1404,
                       {{"mnu22", {true, true, true, true}}, {"mnu50", {true, false, false, false}}});
    }
    // A final voucher of the day: `amount` from the cash account to the payables.
    QVariant finalVoucher(const QString& date, qint64 amount, qint64 number, int type = 1, int note = 0) {
        const Saved s = saveVoucher(*conn, date, {{"10101--", amount, 0}, {"30101--01", 0, amount}});
        EXPECT_EQ(s.result, 0) << conn->FirstErrorText().toStdString();
        // The final number is written directly, without ExportFinalDoc, so a test can choose
        // numbers and types freely. A note keeps a NULL number, whatever `number` says.
        db().exec(QStringLiteral(
                      "UPDATE AccountMaster SET ACC_DOC_NO = ?, Typeid = ?, Note = ? WHERE Uniqueid = ?"),
                  {note ? QVariant() : QVariant(number), type, note, s.id});
        return s.id;
    }
    // Has to come after the vouchers are saved and before the period is issued.
    void closeYear() {
        db().exec(QStringLiteral("UPDATE FinantialYear SET YearOff = 1 WHERE YearValue = 1404"));
    }
    // Returns an empty string when the call went through and the error text when it failed. With
    // `apart` set, `types` lists the voucher types that get journal vouchers of their own, as in
    // "2,3".
    QString issue(const QString& from, const QString& to, int apart = 0, const QString& types = QString()) {
        conn->ClearErrors();
        QVariantList v{from, to, apart, types};
        return conn->ExecSP(QStringLiteral("sp_InsertJournal"), v) == CConnection::kCallFailed
                   ? conn->FirstErrorText()
                   : QString();
    }
    // "number date first last fromDoc toDoc type" of each journal voucher, in number order.
    QStringList journals() {
        QStringList out;
        for (const QVariantList& r :
             db().select(QStringLiteral(
                             "SELECT JournalNO, JournalDate, FDate, LDate, FDocNo, LDocNo, Typeid FROM "
                             "JournalMaster ORDER BY JournalNO"))
                 .rows) {
            QStringList cells;
            // A NULL becomes "-", so that an empty column still holds its place in the string.
            for (const QVariant& v : r)
                cells << (v.isNull() ? QStringLiteral("-") : v.toString());
            out << cells.join(QLatin1Char(' '));
        }
        return out;
    }
    // "code side amount" lines of a journal voucher.
    QStringList lines(int number) {
        QStringList out;
        for (const QVariantList& r :
             db().select(QStringLiteral(
                             "SELECT CODE, BedBesOrder, Debit, Credit FROM Rep_KMDocIns WHERE DocNo = ? "
                             "ORDER BY BedBesOrder, CODE"),
                         {number})
                 .rows)
            out << QStringLiteral("%1 %2 %3")
                       .arg(r.value(0).toString(), r.value(1).toString(),
                            (Money::fromColumn(r.value(2)) + Money::fromColumn(r.value(3))).toString());
        return out;
    }
};

TEST_P(JournalProceduresTest, APeriodIsSummedByGeneralAccountOnceTheYearIsClosed) {
    finalVoucher(QStringLiteral("040201"), 100, 1);
    finalVoucher(QStringLiteral("040215"), 250, 2);
    finalVoucher(QStringLiteral("040231"), 50, 3);
    finalVoucher(QStringLiteral("040220"), 1000, 0, 1, 1); // a note is no final voucher
    finalVoucher(QStringLiteral("040301"), 70, 4);         // another period
    // The year is still open, so this period is refused now and accepted unchanged after
    // closeYear.
    EXPECT_EQ(issue(QStringLiteral("040201"), QStringLiteral("040231")),
              QStringLiteral("اين عمل بعد از بستن حسابها و سال مالي ميسر مي باشد"));
    EXPECT_TRUE(journals().isEmpty());
    closeYear();
    EXPECT_EQ(issue(QStringLiteral("040201"), QStringLiteral("040231")), QString());
    // The journal voucher is dated on the last day of its period and names the first and last
    // final numbers in it, 1 and 3. The "-" means that it belongs to no special type.
    EXPECT_EQ(journals(), QStringList{QStringLiteral("1 040231 040201 040231 1 3 -")});
    // 100 + 250 + 50 = 400 on each side; the note's 1000 and the 70 of the next month are left
    // out.
    EXPECT_EQ(lines(1), (QStringList{QStringLiteral("101 1 400"), QStringLiteral("301 2 400")}));

    struct Case {
        const char* what;
        const char *from, *to;
        QString message;
    };
    // The period already issued ends on 040231, so sharing that one day is an overlap. 040232 is
    // no day because the second month has 31.
    const Case refused[] = {
        {"overlapping the last period", "040231", "040310",
         QStringLiteral("اين دوره با سند كل قبلي همپوشاني دارد")},
        {"a first day that is no day", "040232", "040310", QStringLiteral("روز اول دوره درست وارد نشده است")},
        {"a last day of another year", "040301", "050110", QStringLiteral("روز آخر دوره درست وارد نشده است")},
        {"a first day after the last", "040320", "040310",
         QStringLiteral("روز اول دوره بعد از روز آخر آن است")},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(issue(QString::fromLatin1(c.from), QString::fromLatin1(c.to)), c.message);
        EXPECT_EQ(journals().size(), 1);
    }
    // The last journal voucher goes, rows and head.
    QVariantList none;
    // The result is 1 here, not 0, for the one journal voucher taken back.
    ASSERT_EQ(conn->ExecSP(QStringLiteral("Delete_LastJournal"), none), 1)
        << conn->FirstErrorText().toStdString();
    EXPECT_TRUE(journals().isEmpty());
    EXPECT_EQ(count(QStringLiteral("JournalDetail")), 0);
}

// The special types apart: a journal voucher of their own for each type the period holds.
TEST_P(JournalProceduresTest, SpecialTypesMayBeKeptApart) {
    finalVoucher(QStringLiteral("040101"), 500, 1, 2); // opening
    finalVoucher(QStringLiteral("040110"), 100, 2);
    closeYear();
    EXPECT_EQ(issue(QStringLiteral("040101"), QStringLiteral("040131"), 1, QStringLiteral("2,3")), QString());
    // The ordinary voucher, number 2, comes first, then the opening voucher, number 1, under its
    // type 2. Type 3 was asked for too, but the period holds no voucher of it, so no empty journal
    // voucher is written.
    EXPECT_EQ(journals(), (QStringList{QStringLiteral("1 040131 040101 040131 2 2 -"),
                                       QStringLiteral("2 040131 040101 040131 1 1 2")}));
    EXPECT_EQ(lines(2), (QStringList{QStringLiteral("101 1 500"), QStringLiteral("301 2 500")}));
    // Not a list of type numbers such as "2,3", so the call fails with a message of its own.
    EXPECT_EQ(issue(QStringLiteral("040201"), QStringLiteral("040231"), 1, QStringLiteral("2;drop")),
              QStringLiteral("فهرست انواع سند نادرست است"));
}

TEST_P(JournalProceduresTest, IssueAndDeleteNeedARightOnTheJournalWindow) {
    finalVoucher(QStringLiteral("040101"), 500, 1);
    closeYear();
    // Replaces the session of SetUp and with it the right on mnu50. The voucher is final and the
    // year closed, so only the missing right is left to refuse the call.
    setTestSession(*conn, 2, QStringLiteral("حسابداران"), 1404, {{"mnu22", {true, true, true, true}}});
    EXPECT_EQ(issue(QStringLiteral("040101"), QStringLiteral("040131")),
              QStringLiteral("اجازه اين كار را نداريد"));
    QVariantList none;
    EXPECT_EQ(conn->ExecSP(QStringLiteral("Delete_LastJournal"), none), CConnection::kCallFailed);
    EXPECT_TRUE(journals().isEmpty());
}

// The journal voucher of a month of 100,000 final vouchers of two rows each. Run by name; it prints
// its figures.
TEST_P(JournalProceduresTest, DISABLED_AMonthOfHundredThousandVouchers) {
    largecompany::addVouchers(db(), 100000);
    // Moves all vouchers into the first month and keeps their day, so 040517 becomes 040117. The
    // unique id serves as final number, which makes each voucher final without a call per head.
    db().exec(QStringLiteral(
        "UPDATE AccountMaster SET ISSUE_DATE = '0401' || substr(ISSUE_DATE, 5, 2), ACC_DOC_NO = "
        "Uniqueid"));
    // Refreshes the statistics the query planner goes by, after so many rows were added and
    // changed.
    db().exec(QStringLiteral("ANALYZE"));
    closeYear();
    std::vector<qint64> ms;
    for (int run = 0; run < 3; ++run) {
        QVariantList none;
        // Takes back the journal voucher of the run before, as the same period would otherwise
        // overlap it. The first run has none to delete, so the result is not checked.
        conn->ExecSP(QStringLiteral("Delete_LastJournal"), none);
        QElapsedTimer t;
        t.start();
        ASSERT_EQ(issue(QStringLiteral("040101"), QStringLiteral("040131")), QString());
        ms.push_back(t.elapsed());
        ASSERT_EQ(journals().size(), 1);
    }
    // Sorted, the three times give the best at ms[0] and the median at ms[1]; the target is
    // printed but not enforced.
    std::sort(ms.begin(), ms.end());
    std::printf("a journal voucher of a month of 100,000 vouchers: %lld ms (median %lld); target 5000 ms\n",
                (long long)ms[0], (long long)ms[1]);
}

DAFTAR_ENGINES(JournalProceduresTest);

} // namespace
