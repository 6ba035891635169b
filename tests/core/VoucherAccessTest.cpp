/*
 * Exercises the two windows that grant a user access to other users' vouchers and to voucher
 * types, against a real test server. The fixture builds the demo company through the admin
 * commands, opens the global connection and fills the type table. A test then picks a user in
 * UserGrid and refills the two lists, and the buttons move entries between GridNotIn, what can
 * still be granted, and GridIn, what has been. Results are read from the grids and, for the final
 * state, from the tables.
 */
#include "core/LoginState.h"
#include "core/windows/AccessGrantWindow.h"
#include "platform/grid/FlexGrid.h"
#include "platform/MessageBox.h"
#include "server/core/SessionViews.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TestServer.h"
#include "tests/support/TestSession.h"
#include "tools/Admin.h"

#include <gtest/gtest.h>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Starts below the fixed rows, so the header text is not part of the result.
QStringList column(const FlexGrid* g, int col) {
    QStringList out;
    for (int r = g->FixedRows(); r < g->Rows(); ++r)
        out << g->TextMatrix(r, col);
    return out;
}

// The result counts the fixed rows too and can go straight to setRow; -1 means that no data row
// holds the text.
int rowOf(const FlexGrid* g, int col, const QString& text) {
    for (int r = g->FixedRows(); r < g->Rows(); ++r)
        if (g->TextMatrix(r, col) == text) return r;
    return -1;
}

// The demo company's first location, with a third user and three voucher types.
class VoucherAccessTest : public EngineTest {
protected:
    // A fatal failure or skip in the base only leaves the base's own SetUp, hence the test before
    // going on. The demo company must exist before add-user, which takes its key file from the
    // same directory. The old login state is reset before the new connection is stored, and the
    // session views are created on that connection once it is open.
    void SetUp() override {
        EngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        qputenv("DAFTAR_DEMO_ADMIN_PASSWORD", "a");
        qputenv("DAFTAR_DEMO_USER_PASSWORD", "b");
        ASSERT_EQ(admin({"demo", "--config-dir", config.path()}), 0);
        ASSERT_EQ(admin({"add-user", "--key-file", config.filePath("daftar.key"), "--id", "3", "--name",
                         "سارا", "--locations", "1"},
                        QStringLiteral("c\n")),
                  0);
        ResetLoginState();
        gMainConn = std::make_unique<CConnection>(server->serverText(), QStringLiteral("Acc1"),
                                                  server->user(), QString());
        ASSERT_TRUE(gMainConn->OpenConnection());
        server::createSessionViews(serverSession(gMainConn), 1);
        auto& s = serverSession(*gMainConn);
        if (!s.tableExists(QStringLiteral("AccDocTypes")))
            s.exec(
                QStringLiteral("CREATE TABLE AccDocTypes (Typeid INTEGER PRIMARY KEY, Typename VARCHAR(100), "
                               "isactive INTEGER)"));
        // Both tables are emptied so that the row counts in the tests are exact: two active types,
        // one inactive, and no type granted to a user.
        s.exec(QStringLiteral("DELETE FROM UserType"));
        s.exec(QStringLiteral("DELETE FROM AccDocTypes"));
        s.exec(QStringLiteral("INSERT INTO AccDocTypes (Typeid, Typename, isactive) VALUES (91, 'عمومي', 1), "
                              "(92, 'افتتاحيه', 1), (93, 'قديمي', 0)"));
    }
    // gMainConn is global and would outlive the fixture, so the login state is reset here as well
    // as in SetUp.
    void TearDown() override { ResetLoginState(); }

    // Runs an admin command inside the test process. The server, and the SQL user if there is one,
    // are appended to the arguments, and input stands in for what would be typed. The result is
    // the exit code, 0 for success; the printed output is dropped.
    int admin(const QStringList& a, const QString& input = QString()) {
        QStringList args = a;
        args << QStringLiteral("--server") << server->serverText();
        if (!server->user().isEmpty()) args << QStringLiteral("--sql-user") << server->user();
        QString out, err, in = input;
        QTextStream o(&out), e(&err), i(&in);
        AdminStreams io{o, e, i};
        return runAdmin(args, io);
    }

    // Row 0 is the header, so a valid row is above 0; this also catches the -1 of rowOf. The lists
    // are refilled by hand after the row is set, as the checks that follow read them at once.
    void selectUser(AccessGrantWindow& w, const QString& id) {
        const int r = rowOf(w.UserGrid, 0, id);
        ASSERT_GT(r, 0);
        w.UserGrid->setRow(r);
        w.refillLists();
    }

    QTemporaryDir config;
    // Collects the message boxes of a test, so a box nobody expected can be found at its end.
    mb::ScopedScript boxes;
};

TEST_P(VoucherAccessTest, OtherUsersVouchers) {
    FrmDocAccess w;
    w.load();
    EXPECT_EQ(w.UserGrid->DataRows(), 3);
    selectUser(w, QStringLiteral("1"));
    // The user himself is never offered.
    EXPECT_FALSE(column(w.GridNotIn, 0).contains(QStringLiteral("1")));
    EXPECT_EQ(w.GridNotIn->DataRows(), 2);

    // The id is in column 0 of GridNotIn but in column 1 of GridIn, whose column 0 is hidden.
    // Lookups in the two grids therefore use different columns.
    w.GridNotIn->setRow(rowOf(w.GridNotIn, 0, QStringLiteral("3")));
    w.C_Write->click();
    EXPECT_EQ(column(w.GridNotIn, 0), QStringList{QStringLiteral("2")});
    ASSERT_EQ(w.GridIn->DataRows(), 1);
    EXPECT_EQ(w.GridIn->TextMatrix(1, 1), QStringLiteral("3"));
    EXPECT_EQ(w.GridIn->TextMatrix(1, 3), QStringLiteral(" اصلاح"));
    EXPECT_TRUE(w.GridIn->ColHidden(0));

    // Removal moves the user back.
    w.GridIn->setRow(1);
    w.C_Remove->click();
    EXPECT_EQ(w.GridIn->DataRows(), 0);
    EXPECT_EQ(w.GridNotIn->DataRows(), 2);

    // "See" access, then "all" grants edit access to the rest and empties the list.
    w.GridNotIn->setRow(rowOf(w.GridNotIn, 0, QStringLiteral("2")));
    w.C_View->click();
    EXPECT_EQ(w.GridIn->TextMatrix(rowOf(w.GridIn, 1, QStringLiteral("2")), 3), QStringLiteral("ديدن"));
    // User 2 already has "see" access, so this adds user 3 alone.
    w.Command1->click();
    EXPECT_EQ(w.GridNotIn->DataRows(), 0);
    EXPECT_EQ(w.GridIn->DataRows(), 2);
    EXPECT_EQ(w.GridIn->TextMatrix(rowOf(w.GridIn, 1, QStringLiteral("3")), 3), QStringLiteral(" اصلاح"));
    w.Command1->click(); // nothing left to grant
    // Two rows, one for user 2 and one for user 3: the second click on "all" has stored no
    // duplicates.
    EXPECT_EQ(gMainConn->Scalar(QStringLiteral("SELECT COUNT(*) FROM AccessToOtherDocs")).toInt(), 2);
    EXPECT_TRUE(boxes.shown().isEmpty());

    // Another user's lists are his own.
    selectUser(w, QStringLiteral("2"));
    EXPECT_EQ(w.GridIn->DataRows(), 0);
    EXPECT_EQ(w.GridNotIn->DataRows(), 2);
}

TEST_P(VoucherAccessTest, VoucherTypes) {
    frmTypeAccess1 w;
    w.load();
    selectUser(w, QStringLiteral("2"));
    // The inactive type is not offered.
    EXPECT_EQ(w.GridNotIn->DataRows(), 2);
    EXPECT_EQ(rowOf(w.GridNotIn, 0, QStringLiteral("93")), -1);
    w.GridNotIn->setRow(rowOf(w.GridNotIn, 0, QStringLiteral("91")));
    w.C_View->click();
    ASSERT_EQ(w.GridIn->DataRows(), 1);
    EXPECT_EQ(w.GridIn->TextMatrix(1, 1), QStringLiteral("عمومي"));

    // A granted type that became inactive stays listed and can be removed.
    ASSERT_TRUE(gMainConn->Execute(QStringLiteral("UPDATE AccDocTypes SET isactive = 0 WHERE Typeid = 91")));
    w.refillLists();
    EXPECT_EQ(w.GridIn->DataRows(), 1);
    // Type 92 is left: 91 is granted and inactive, 93 inactive.
    EXPECT_EQ(w.GridNotIn->DataRows(), 1);
    w.GridIn->setRow(1);
    w.C_Remove->click();
    EXPECT_EQ(w.GridIn->DataRows(), 0);

    // Type 91 was removed while inactive, so it is not offered again and "all" grants 92 alone.
    // The single row counted in UserType also shows that the removal deleted the stored grant.
    w.Command1->click();
    EXPECT_EQ(w.GridNotIn->DataRows(), 0);
    EXPECT_EQ(w.GridIn->DataRows(), 1);
    EXPECT_EQ(gMainConn->Scalar(QStringLiteral("SELECT COUNT(*) FROM UserType WHERE UserID = 2")).toInt(), 1);
}

DAFTAR_ENGINES(VoucherAccessTest);

} // namespace
