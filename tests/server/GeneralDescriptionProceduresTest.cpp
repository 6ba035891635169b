/*
 * Exercises the procedures that insert, update and delete the stored descriptions. The helpers
 * take the connection as an argument, so a test can let two logins work on one row, while version
 * and text read the table directly to see what was really stored. Update and delete need the row
 * version last read: the usual order is insert, version, then update or remove with that version.
 * Login and menu rights come from the test session set on each connection.
 */
#include "server/Schema.h"
#include "tests/server/ChartFixture.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TestSession.h"

#include <gtest/gtest.h>

namespace {

class GeneralDescriptionProceduresTest : public ChartDbTest {
protected:
    void SetUp() override {
        ChartDbTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be checked here before conn is used.
        if (IsSkipped() || HasFatalFailure()) return;
        logIn(*conn, 7);
    }
    static void logIn(CConnection& c, qint64 user) { setTestSession(c, user, QStringLiteral("حسابداران")); }
    // `claimedUser` is only what the caller says; the login may be another. The new row's id comes
    // back in slot 3, and 0 is returned if none was filled in.
    qint64 insert(CConnection& c, const QString& text, int isPublic = 1, qint64 claimedUser = 7) {
        QVariantList v{text, claimedUser, isPublic, QVariant()};
        c.ClearErrors();
        EXPECT_EQ(c.ExecSP(QStringLiteral("insert_GeneralDescription"), v), 0)
            << c.FirstErrorText().toStdString();
        return v.value(3).toLongLong();
    }
    // Read it again after each successful update: the version changes with the row, and the old
    // one is refused.
    QByteArray version(qint64 id) {
        return server::rowVersionToBytes(
            db().scalar(QStringLiteral("SELECT TimeStamp FROM GeneralDescription WHERE DescId = ?"), {id})
                .toLongLong());
    }
    QString text(qint64 id) {
        return db()
            .scalar(QStringLiteral("SELECT Descript FROM GeneralDescription WHERE DescId = ?"), {id})
            .toString();
    }
    // Returns the bare result for the test to judge: 0 when written, -1 for a stale version,
    // kCallFailed when the call was refused, with its text on the connection.
    int update(CConnection& c, qint64 id, const QString& t, const QByteArray& v, int isPublic = 1) {
        QVariantList args{id, t, 7, isPublic, v};
        c.ClearErrors();
        return c.ExecSP(QStringLiteral("update_GeneralDescription"), args);
    }
    int remove(CConnection& c, qint64 id, const QByteArray& v) {
        QVariantList args{id, v};
        c.ClearErrors();
        return c.ExecSP(QStringLiteral("delete_GeneralDescription"), args);
    }
};

TEST_P(GeneralDescriptionProceduresTest, InsertStampsTheLoginAndKeepsTheTrimmedText) {
    // The user id the caller sends is not trusted: the row belongs to the login.
    const qint64 id = insert(*conn, QStringLiteral("  پرداخت قبض  "), 0, 99);
    ASSERT_GT(id, 0);
    const server::RowSet r = db().select(
        QStringLiteral("SELECT Descript, UserID, PublicDesc FROM GeneralDescription WHERE DescId = ?"), {id});
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_EQ(r.value(0, 0).toString(), QStringLiteral("پرداخت قبض"));
    EXPECT_EQ(r.value(0, 1).toLongLong(), 7);
    EXPECT_EQ(r.value(0, 2).toInt(), 0);
}

TEST_P(GeneralDescriptionProceduresTest, RefusesEmptyTextAndCallsWithoutLogin) {
    QVariantList blank{QStringLiteral("   "), 7, 1, QVariant()};
    EXPECT_NE(conn->ExecSP(QStringLiteral("insert_GeneralDescription"), blank), 0);
    EXPECT_EQ(conn->FirstErrorText(), QStringLiteral("شرح را وارد كنيد"));
    // A NUL character is refused with one message on both engines.
    conn->ClearErrors();
    QVariantList nul{QStringLiteral("پرداخت") + QChar(0) + QStringLiteral("قبض"), 7, 1, QVariant()};
    EXPECT_NE(conn->ExecSP(QStringLiteral("insert_GeneralDescription"), nul), 0);
    EXPECT_EQ(conn->FirstErrorText(),
              QStringLiteral("متن وارد شده از اندازه ستون بيشتر است يا نويسه نادرست دارد"));
    // A new connection on which no login was set. The text "x" is a valid one, so only the missing
    // login is left to refuse it.
    auto other = connect();
    QVariantList v{QStringLiteral("x"), 7, 1, QVariant()};
    EXPECT_NE(other->ExecSP(QStringLiteral("insert_GeneralDescription"), v), 0);
    // One count at the end covers all three refused inserts.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM GeneralDescription")).toInt(), 0);
}

TEST_P(GeneralDescriptionProceduresTest, UpdateAndDeleteRefuseAStaleRowVersion) {
    const qint64 id = insert(*conn, QStringLiteral("اول"));
    const QByteArray read = version(id);
    // Another client changes the row after this one read it.
    auto other = connect();
    logIn(*other, 8);
    // Both clients hold the same version. The first to save wins and changes it, which leaves the
    // copy in `read` stale for the calls below.
    ASSERT_EQ(update(*other, id, QStringLiteral("دوم"), read), 0) << other->FirstErrorText().toStdString();
    EXPECT_NE(version(id), read);

    EXPECT_EQ(update(*conn, id, QStringLiteral("سوم"), read), -1);
    EXPECT_EQ(remove(*conn, id, read), -1);
    // Still the other client's text, so neither the refused update nor the refused delete touched
    // the row.
    EXPECT_EQ(text(id), QStringLiteral("دوم"));

    // With the fresh version both go through; the one who saved last owns the row.
    ASSERT_EQ(update(*conn, id, QStringLiteral("سوم"), version(id)), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT UserID FROM GeneralDescription WHERE DescId = ?"), {id})
                  .toLongLong(),
              7);
    EXPECT_EQ(remove(*conn, id, version(id)), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM GeneralDescription")).toInt(), 0);
    // A row that is gone is stale too.
    EXPECT_EQ(update(*conn, id, QStringLiteral("چهارم"), read), -1);
}

// The description window's rights guard its procedures also when they are called directly.
TEST_P(GeneralDescriptionProceduresTest, EachWriteNeedsItsRightOnTheDescriptionWindow) {
    const qint64 id = insert(*conn, QStringLiteral("حمل"));
    // The last flag is the right to delete, as the calls below show: with it off the delete is
    // refused, while the update goes through.
    const server::SessionRight addAndEdit{true, true, true, false};
    setTestSession(*conn, 7, QStringLiteral("حسابداران"), 1404, {{"mnu11", addAndEdit}});
    EXPECT_EQ(remove(*conn, id, version(id)), CConnection::kCallFailed);
    EXPECT_EQ(conn->FirstErrorText(), QStringLiteral("اجازه اين كار را نداريد"));
    EXPECT_EQ(text(id), QStringLiteral("حمل"));
    EXPECT_EQ(update(*conn, id, QStringLiteral("حمل و نقل"), version(id)), 0);
    // The same flags on another menu item are of no use. The new session replaces the earlier one,
    // so the right on mnu11 is gone.
    setTestSession(*conn, 7, QStringLiteral("حسابداران"), 1404, {{"mnu22", addAndEdit}});
    EXPECT_EQ(update(*conn, id, QStringLiteral("باربري"), version(id)), CConnection::kCallFailed);
    EXPECT_EQ(text(id), QStringLiteral("حمل و نقل"));
}

DAFTAR_ENGINES(GeneralDescriptionProceduresTest);

} // namespace
