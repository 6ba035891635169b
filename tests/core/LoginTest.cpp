/*
 * Runs the login from the typed password to the open company database on a test server, with a
 * script answering the boxes and dialogs in place of a user. The fixture builds a demo
 * installation with the admin tool, and the tests then log in through the window, the command line
 * or the login function itself. They compare the global login state, the session the server holds,
 * the boxes shown and the log rows. The globals outlive a window, so a test that starts over
 * resets them and makes a new main window first.
 */
#include "core/Login.h"
#include "core/LoginState.h"
#include "core/MainWindow.h"
#include "core/Program.h"
#include "core/Rights.h"
#include "core/Settings.h"
#include "core/windows/frmSelectYear.h"
#include "core/windows/frmUserSystemLocation.h"
#include "core/windows/frmXLogin.h"
#include "core/windows/Modal.h"
#include "platform/Cipher.h"
#include "platform/IniFile.h"
#include "platform/MessageBox.h"
#include "platform/UserSecurity.h"
#include "server/core/LoginFailures.h"
#include "tests/support/OwnPgServer.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TestServer.h"
#include "tests/support/TestSession.h"
#include "tools/Admin.h"

#include "platform/grid/DataCombo.h"
#include "platform/grid/FlexGrid.h"
#include <gtest/gtest.h>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A demo company on the test server, a main window, and scripted boxes and modal windows.
class LoginTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A skip or fatal failure in the base class only returns from its own SetUp, so it has to
        // be asked for here before the server is used.
        if (IsSkipped() || HasFatalFailure()) return;
        ResetLoginState();
        ClearAccess();
        // Set before the demo command runs: the tests log in as user 1 with the first password and
        // as user 2 with the second.
        qputenv("DAFTAR_DEMO_ADMIN_PASSWORD", "admin-secret");
        qputenv("DAFTAR_DEMO_USER_PASSWORD", "user-secret");
        ASSERT_EQ(admin({QStringLiteral("demo"), QStringLiteral("--config-dir"), config.path()}), 0);
        // The folder and program name must stand before the key is loaded, since that call takes
        // no path. Some tests later rewrite StartInfo.ini in this same folder, under the section
        // named after the program.
        programConfig().folder = config.path() + QLatin1Char('/');
        programConfig().exeName = QStringLiteral("daftar");
        QString error;
        ASSERT_TRUE(LoadInstallationKey(&error)) << error.toStdString();
        // An end of the program becomes an entry in the list, so the test process lives on and can
        // count it.
        setEndProgramHandler([this](int code) { ended.append(code); });
        setModalRunner([this](QDialog& d) { return runModal(d); });
        boxes = std::make_unique<mb::ScopedScript>();
        window = std::make_unique<MainWindow>();
        window->show();
    }

    // The window goes first, while the handlers and the box script it may still call are in place.
    // The handlers capture this fixture, so they must be taken out before it is destroyed.
    void TearDown() override {
        window.reset();
        setModalRunner(nullptr);
        setEndProgramHandler(nullptr);
        boxes.reset();
        ResetLoginState();
        ClearAccess();
    }

    // Runs the admin tool in this process with the test server's address added, and the input text
    // standing for what would be typed. A non-zero code is recorded as a failure with the tool's
    // error text, and returned so that the caller can stop.
    int admin(QStringList args, const QString& input = QString()) {
        args << QStringLiteral("--server") << server->serverText();
        if (!server->user().isEmpty()) args << QStringLiteral("--sql-user") << server->user();
        QString out, err, in = input;
        QTextStream o(&out), e(&err), i(&in);
        AdminStreams io{o, e, i};
        const int code = runAdmin(args, io);
        // The stream buffers what is written, so the error text is complete only after the flush.
        e.flush();
        if (code != 0) ADD_FAILURE() << err.toStdString();
        return code;
    }

    // Stands in for the user at each modal window: it notes what the window offers, then presses a
    // button. A window of a class not handled here is only noted by name and gets 0.
    int runModal(QDialog& d) {
        modals << d.objectName();
        if (auto* chooser = qobject_cast<frmUserSystemLocation*>(&d)) {
            chooserRows = chooser->grid()->DataRows();
            // What the user sees of the grid: its headings, and whether the locations' names show.
            chooser->show();
            FlexGrid* g = chooser->grid();
            chooserHeadings.clear();
            // Fixed and hidden columns are left out, which leaves the headings a user can read.
            for (int c = g->FixedCols(); c < g->Cols(); ++c)
                if (!g->ColHidden(c)) chooserHeadings << g->TextMatrix(0, c);
            const int sharh = g->ColIndex(QStringLiteral("Sharh"));
            // The cell of the first data row must lie wholly inside the viewport; a column that
            // exists but is scrolled or pushed out of sight does not count as shown.
            sharhShown = sharh >= 0 && g->DataRows() > 0 &&
                         g->viewport()->rect().contains(g->visualRect(g->indexOf(g->FixedRows(), sharh)));
            // A negative row stands for a user who leaves without choosing.
            if (chooseRow < 0) return chooser->cmdExit->click(), 0;
            // chooseRow counts data rows from 0, so the fixed rows are added: 1 is the second
            // location.
            chooser->grid()->setRow(chooser->grid()->FixedRows() + chooseRow);
            chooser->cmdSelect->click();
            chosenLocation = chooser->chosenId();
            return 1;
        }
        if (auto* year = qobject_cast<frmSelectYear*>(&d)) {
            // Emptied at each call, so after a second login the list holds that login's years
            // alone.
            offeredYears.clear();
            for (int i = 0; i < year->DataCombo1->count(); ++i)
                offeredYears << year->DataCombo1->itemText(i);
            // Read before the click, which accepts this year unchanged; the fiscal year of the
            // login therefore follows from the preselection.
            preselectedYear = year->DataCombo1->currentText();
            year->done_c->click();
            return 1;
        }
        return 0;
    }

    // Types into the login window and presses OK, then lets the completion run.
    void loginThroughWindow(const QString& user, const QString& password) {
        // An open login window is used again, so failed attempts add up in the same one.
        if (!window->loginWindow()) window->ShowLoginForm();
        frmXLogin* login = window->loginWindow();
        ASSERT_NE(login, nullptr);
        // Text left from an earlier attempt would otherwise stand before the new keys.
        login->txtUserID->clear();
        login->txtPassword->clear();
        QTest::keyClicks(login->txtUserID, user);
        QTest::keyClicks(login->txtPassword, password);
        login->cmdOK->click();
        QTest::qWait(20);
    }

    // Opens a connection apart from the one the login makes, so a test can prepare or read tables
    // before a login, after a refused one and after the window has closed.
    std::unique_ptr<CConnection> open(const QString& db) {
        auto c = std::make_unique<CConnection>(server->serverText(), db, server->user(), QString());
        c->OpenConnection();
        return c;
    }

    // Each company database has its own Logs table, so the database asked tells where a login was
    // recorded.
    int logRows(const QString& db, const QString& category) {
        return open(db)
            ->Scalar(QStringLiteral("SELECT COUNT(*) FROM Logs WHERE Category = ?"), {category})
            .toInt();
    }

    // The texts in the order shown, since the start of the test or the last time the script's list
    // was cleared.
    QStringList boxTexts() const {
        QStringList t;
        for (const mb::Request& r : boxes->shown())
            t << r.text;
        return t;
    }

    bool visible(const QString& item) const { return window->menuItem(item)->isVisible(); }

    QTemporaryDir config;
    std::unique_ptr<mb::ScopedScript> boxes;
    // Held by pointer so that a test can replace it and begin again as a newly started program
    // would.
    std::unique_ptr<MainWindow> window;
    QStringList modals;
    QStringList offeredYears;
    QString preselectedYear;
    // Data row to pick in the location chooser, from 0; negative closes the chooser. It must be
    // set before the login, because the chooser runs during it.
    int chooseRow = 0;
    // Stays -1 when no chooser was shown, which differs from a chooser with no rows.
    int chooserRows = -1;
    QStringList chooserHeadings;
    bool sharhShown = false;
    // The id of the location, not its row: row 1 of the demo gives id 2.
    qint64 chosenLocation = -1;
    // Exit codes in the order the program asked to end; empty means it never did.
    QList<int> ended;
};

// The plain path: one location and one fiscal year, so nothing is asked but the year, and that is
// taken as preselected.
TEST_P(LoginTest, AccountantWithOneLocationLogsInThroughTheWindow) {
    window->startUp(QString());
    QTest::qWait(150); // the one-shot timer opens the login window
    ASSERT_NE(window->loginWindow(), nullptr);
    loginThroughWindow(QStringLiteral("2"), QStringLiteral("user-secret"));

    EXPECT_TRUE(boxTexts().isEmpty()) << boxTexts().join(" | ").toStdString();
    EXPECT_TRUE(gLoggedIn);
    EXPECT_EQ(gUserID, 2);
    EXPECT_EQ(gUserName, QStringLiteral("حسابدار نمونه"));
    EXPECT_EQ(gUserGroupName, QStringLiteral("حسابداران"));
    EXPECT_EQ(gSystemLocationID, 1);
    EXPECT_EQ(gSystemLocationName, QStringLiteral("دفتر مركزي"));
    EXPECT_EQ(gCompanyTitle, QStringLiteral("شركت نمونه بازرگاني"));
    EXPECT_EQ(gFiscalYear, 1405);
    EXPECT_FALSE(gIsSuperUser);
    // Goes with the line above: user 1, who is a superuser, gets 0 here in the next test.
    EXPECT_EQ(gIdColumnHidden, 1);
    EXPECT_EQ(gGroupCodeLen, 1);
    EXPECT_EQ(gDetail1CodeLen, 4);
    EXPECT_FALSE(modals.contains(QStringLiteral("frmUserSystemLocation"))) << "one location: no chooser";
    EXPECT_EQ(preselectedYear, QStringLiteral("1405"));
    EXPECT_EQ(gUserYearsRecordset.RecordCount(), 1);
    ASSERT_TRUE(gMainConn && gMainConn->isOpen());
    EXPECT_EQ(gMainConn->SQLDatabaseName(), QStringLiteral("Acc1"));
    // The server's own session must name the same user as the globals of the program.
    EXPECT_EQ(serverSession(*gMainConn).info().userId, 2);

    // The status bar and the caption show the login.
    EXPECT_EQ(window->panel(QStringLiteral("CurrentUser"))->text(), QStringLiteral("حسابدار نمونه"));
    EXPECT_EQ(window->panel(QStringLiteral("FYear"))->text(), QStringLiteral("سالمالي : 1405"));
    EXPECT_EQ(window->panel(QStringLiteral("Version"))->text(), QStringLiteral("نسخه : 1.0.0"));
    EXPECT_TRUE(window->windowTitle().contains(QStringLiteral("دفتر مركزي")));

    // The menus of the accountants' rights: operations yes, system administration no.
    EXPECT_TRUE(window->menuBar()->isVisible());
    EXPECT_TRUE(visible(QStringLiteral("mnu2")));
    EXPECT_TRUE(visible(QStringLiteral("mnu22")));
    EXPECT_FALSE(visible(QStringLiteral("mnu00")));
    EXPECT_FALSE(visible(QStringLiteral("mnuyear")));
    // Compared as a whole, so a right too many fails as well as one missing.
    EXPECT_EQ(GetAccessRight(QStringLiteral("mnu22")), rights::Enabled | rights::Add | rights::Edit);

    EXPECT_EQ(logRows(QStringLiteral("Acc1"), QStringLiteral("Login")), 1);
    EXPECT_EQ(logRows(QStringLiteral("Acc1"), QStringLiteral("Logout")), 0);
    window->close();
    // The logout row is written by closing the window, hence the count of 0 just before it.
    EXPECT_EQ(logRows(QStringLiteral("Acc1"), QStringLiteral("Logout")), 1);
    EXPECT_TRUE(ended.isEmpty());
}

// With two locations the chooser decides everything after it: the second row leads to location 2,
// so the main connection opens Acc2 and the login is logged there and not in Acc1.
TEST_P(LoginTest, AdministratorChoosesOneOfTwoLocations) {
    chooseRow = 1;
    loginThroughWindow(QStringLiteral("1"), QStringLiteral("admin-secret"));
    EXPECT_TRUE(modals.contains(QStringLiteral("frmUserSystemLocation")));
    EXPECT_EQ(chooserRows, 2);
    EXPECT_TRUE(sharhShown);
    ASSERT_FALSE(chooserHeadings.isEmpty());
    // A Latin letter in a visible heading would mean that a column shows its field name in place
    // of a Persian title.
    for (const QString& h : chooserHeadings)
        EXPECT_FALSE(h.contains(QRegularExpression(QStringLiteral("[A-Za-z]")))) << h.toStdString();
    EXPECT_TRUE(chooserHeadings.contains(QStringLiteral("شرح")));
    EXPECT_EQ(chosenLocation, 2);
    EXPECT_TRUE(boxTexts().isEmpty()) << boxTexts().join(" | ").toStdString();
    EXPECT_TRUE(ended.isEmpty());
    EXPECT_EQ(gSystemLocationID, 2);
    EXPECT_EQ(gSystemLocationName, QStringLiteral("شعبه اصفهان"));
    ASSERT_TRUE(gMainConn);
    EXPECT_EQ(gMainConn->SQLDatabaseName(), QStringLiteral("Acc2"));
    EXPECT_EQ(gUserGroupName, QStringLiteral("مدير سيستم"));
    // User 1 holds every right once logged in, while the menus followed the rights rows.
    EXPECT_TRUE(gIsSuperUser);
    EXPECT_EQ(gIdColumnHidden, 0);
    // A key that no menu has still gives 255, all eight bits set, because a superuser is not
    // looked up by key.
    EXPECT_EQ(GetMenuRights(QStringLiteral("no-such-key")), 255);
    EXPECT_TRUE(visible(QStringLiteral("mnuyear")));
    EXPECT_EQ(logRows(QStringLiteral("Acc2"), QStringLiteral("Login")), 1);
    EXPECT_EQ(logRows(QStringLiteral("Acc1"), QStringLiteral("Login")), 0);
}

// The password is right, yet without a location there is no company database to open, so the login
// fails and no main connection is left.
TEST_P(LoginTest, ChooserClosedWithoutAChoiceFailsTheAttempt) {
    chooseRow = -1;
    loginThroughWindow(QStringLiteral("1"), QStringLiteral("admin-secret"));
    EXPECT_FALSE(gLoggedIn);
    EXPECT_TRUE(boxTexts().contains(QStringLiteral("خطا در اتصال"))) << boxTexts().join(" | ").toStdString();
    EXPECT_FALSE(gMainConn);
}

TEST_P(LoginTest, ThirdFailedAttemptClosesTheWindow) {
    window->ShowLoginForm();
    // A guarded pointer, because the third failure may delete the window; it then turns null and
    // does not dangle.
    QPointer<frmXLogin> login = window->loginWindow();
    for (int attempt = 1; attempt <= 3; ++attempt) {
        loginThroughWindow(QStringLiteral("2"), QStringLiteral("wrong"));
        // One box per attempt, the third included: the window closes without a further message.
        EXPECT_EQ(boxes->shown().size(), attempt);
        EXPECT_EQ(boxes->shown().last().text, QStringLiteral("كلمه رمز اشتباه است"));
        EXPECT_EQ(boxes->shown().last().title, QStringLiteral("خطا"));
        if (attempt < 3) {
            EXPECT_TRUE(login && login->isVisible());
        }
    }
    // Lets pending events run, so that a close or delete put off until later has happened before
    // the check.
    QTest::qWait(20);
    EXPECT_TRUE(!login || !login->isVisible());
    EXPECT_FALSE(gLoggedIn);
    EXPECT_FALSE(window->menuBar()->isVisible());
    window->close();
    EXPECT_EQ(logRows(QStringLiteral("Acc1"), QStringLiteral("Logout")), 0) << "no logout without a login";
}

TEST_P(LoginTest, UserWithoutALocationIsRefused) {
    // Adds a user with a valid password and no location. The password goes in as a line of input,
    // and the installation's key file is named so that the login can verify it afterwards.
    ASSERT_EQ(admin({QStringLiteral("add-user"), QStringLiteral("--key-file"),
                     config.filePath(QStringLiteral("daftar.key")), QStringLiteral("--id"),
                     QStringLiteral("3"), QStringLiteral("--name"), QStringLiteral("بي جا")},
                    QStringLiteral("pw\n")),
              0);
    loginThroughWindow(QStringLiteral("3"), QStringLiteral("pw"));
    EXPECT_FALSE(gLoggedIn);
    ASSERT_FALSE(boxes->shown().isEmpty());
    EXPECT_EQ(boxes->shown().last().text, QStringLiteral("اجازه كار با اين سيستم را نداريد"));
    // The refusal comes after a right password, so its text differs from that of a wrong one.
    EXPECT_EQ(boxes->shown().last().icon(), mb::Critical);
}

// Settings and fiscal years that stop the program after a good password.
TEST_P(LoginTest, BrokenYearsOrSettingsEndTheProgram) {
    // Each case damages the demo in one way, logs in with a good password, expects one box text
    // and one end of the program, and is then undone.
    struct Case {
        const char* what;
        QStringList statements;
        const char* box;
    } cases[] = {
        {"no fiscal year", {"DELETE FROM FinantialYear"}, "سال مالي تعريف نشده يا به آن دسترسي نداريد"},
        {"no settings rows", {"UPDATE Preferences SET PrefState = 0"}, "با مدير سيستم تماس بگيريد"},
        {"size 300",
         {"UPDATE Preferences SET PrefVarCharValue = '300' WHERE PreferenceKey = 'Mainsize'"},
         "6 Overflow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto acc = open(QStringLiteral("Acc1"));
        // Committed before the login, which reads through connections of its own and would not see
        // open changes.
        ASSERT_TRUE(acc->BeginTrans());
        for (const QString& s : c.statements)
            ASSERT_TRUE(acc->Execute(s)) << acc->FirstErrorText().toStdString();
        ASSERT_TRUE(acc->CommitTrans());
        // What the case before left in the lists and globals would otherwise be counted again.
        ended.clear();
        boxes->script().shown.clear();
        ResetLoginState();
        window = std::make_unique<MainWindow>();
        // Log rows stay from case to case, so the count is compared with the one just before the
        // attempt and not with 0.
        const int logins = logRows(QStringLiteral("Acc1"), QStringLiteral("Login"));
        loginThroughWindow(QStringLiteral("2"), QStringLiteral("user-secret"));
        EXPECT_EQ(ended.size(), 1) << "the program ends";
        if (c.box) {
            EXPECT_TRUE(boxTexts().contains(QString::fromUtf8(c.box)))
                << boxTexts().join(" | ").toStdString();
        }
        // The program ends before the login is recorded.
        EXPECT_EQ(logRows(QStringLiteral("Acc1"), QStringLiteral("Login")), logins);
        // Put the demo back for the next case.
        ASSERT_TRUE(acc->Execute(QStringLiteral("DELETE FROM UserYear")));
        // UserYear rows hold the ids of fiscal years, so they are deleted before the years they
        // point to.
        ASSERT_TRUE(acc->Execute(QStringLiteral("DELETE FROM FinantialYear")));
        ASSERT_TRUE(
            acc->Execute(QStringLiteral("INSERT INTO FinantialYear (YearValue, YearOff) VALUES (1405, 0)")));
        ASSERT_TRUE(acc->Execute(
            QStringLiteral("UPDATE Preferences SET PrefState = 1 WHERE PreferenceKey <> 'RepCompTitle'")));
        ASSERT_TRUE(acc->Execute(QStringLiteral(
            "UPDATE Preferences SET PrefVarCharValue = '2' WHERE PreferenceKey = 'Mainsize'")));
    }
}

// Rows in UserYear turn the offer from all years into a list of allowed ones. Two older years are
// added to the demo's 1405, and the same user logs in before and after being given 1403 and 1404.
TEST_P(LoginTest, UserYearRowsLimitTheYearsOffered) {
    auto acc = open(QStringLiteral("Acc1"));
    ASSERT_TRUE(
        acc->Execute(QStringLiteral("INSERT INTO FinantialYear (YearValue, YearOff) VALUES (1404, 1)")));
    ASSERT_TRUE(
        acc->Execute(QStringLiteral("INSERT INTO FinantialYear (YearValue, YearOff) VALUES (1403, 1)")));
    // Without UserYear rows every year is offered, the latest preselected.
    loginThroughWindow(QStringLiteral("2"), QStringLiteral("user-secret"));
    // Inserted as 1405, 1404, 1403 but offered in ascending order.
    EXPECT_EQ(offeredYears, (QStringList{"1403", "1404", "1405"}));
    EXPECT_EQ(preselectedYear, QStringLiteral("1405"));

    ASSERT_TRUE(acc->Execute(QStringLiteral("INSERT INTO UserYear (userid, FinYear) SELECT 2, Uniqueid FROM "
                                            "FinantialYear WHERE YearValue IN (1403, 1404)")));
    ResetLoginState();
    window = std::make_unique<MainWindow>();
    loginThroughWindow(QStringLiteral("2"), QStringLiteral("user-secret"));
    EXPECT_EQ(offeredYears, (QStringList{"1403", "1404"}));
    // The latest allowed year is now 1404. It was inserted with YearOff 1, so it can be entered,
    // but the login marks it as closed.
    EXPECT_EQ(gFiscalYear, 1404);
    EXPECT_TRUE(gYearClosed);
}

// The session of the main connection is the server's: its login procedure verifies the user
// again and reads the group and rights; the fiscal year is taken only among the user's years.
TEST_P(LoginTest, TheServerSetsTheSessionAndRefusesWhatTheLoginDoesNotHold) {
    loginThroughWindow(QStringLiteral("2"), QStringLiteral("user-secret"));
    ASSERT_TRUE(gMainConn && gMainConn->isOpen());
    // A reference to the connection's own record, so each check below sees what the last call left
    // in it.
    const server::SessionInfo& info = gMainConn->Connection().info();
    EXPECT_EQ(info.userId, 2);
    EXPECT_EQ(info.userGroup, QStringLiteral("حسابداران"));
    EXPECT_EQ(info.systemLocationId, 1);
    EXPECT_EQ(info.fiscalYear, 1405);
    ASSERT_TRUE(info.rights.contains(QStringLiteral("mnu22")));
    EXPECT_TRUE(info.rights.value(QStringLiteral("mnu22")).add);
    EXPECT_FALSE(info.rights.value(QStringLiteral("mnu22")).remove);

    CUserSecurity security;
    security.Initialize(installationCipher());
    // The token is made from the user id followed directly by the password, here "2" and
    // "user-secret".
    const QString token = security.MakePasswordToken(QStringLiteral("2user-secret"));
    // Gives an empty text on success and otherwise the server's message. Errors are cleared first,
    // so that the text belongs to this call.
    auto login = [&](const QString& t, qint64 location) {
        gMainConn->ClearErrors();
        QVariantList v{qint64(2), t, location, kSystemNumber, QVariant()};
        return gMainConn->ExecSP(QStringLiteral("Session_Login"), v) == 0 ? QString()
                                                                          : gMainConn->FirstErrorText();
    };
    EXPECT_EQ(login(security.MakePasswordToken(QStringLiteral("2wrong")), 1),
              QStringLiteral("كلمه رمز اشتباه است"));
    // The valid session from before is gone too: a failed login on an open connection does not
    // fall back to it.
    EXPECT_EQ(info.userId, 0) << "a refused login leaves no session";
    // User 2 has the right password here but holds location 1 alone.
    EXPECT_EQ(login(token, 2), QStringLiteral("اجازه كار با سيستم را نداريد"));
    // A session is needed again before the years can be tried.
    EXPECT_EQ(login(token, 1), QString());
    EXPECT_EQ(info.userId, 2);

    auto year = [&](int y) {
        gMainConn->ClearErrors();
        QVariantList v{y, QVariant()};
        return gMainConn->ExecSP(QStringLiteral("Session_FiscalYear"), v) == 0 ? QString()
                                                                               : gMainConn->FirstErrorText();
    };
    EXPECT_EQ(year(1405), QString());
    EXPECT_EQ(info.fiscalYear, 1405);
    // No row for 1399 exists, and it gets the same answer as a year that exists but is not the
    // user's.
    EXPECT_EQ(year(1399), QStringLiteral("سال مالي تعريف نشده يا به آن دسترسي نداريد"));
    ASSERT_TRUE(gMainConn->Execute(
        QStringLiteral("INSERT INTO FinantialYear (YearValue, YearOff) VALUES (1404, 0)")));
    ASSERT_TRUE(gMainConn->Execute(QStringLiteral("INSERT INTO UserYear (userid, FinYear) SELECT 2, Uniqueid "
                                                  "FROM FinantialYear WHERE YearValue = 1404")));
    // Accepted a moment ago, 1405 is now refused: the new UserYear row limits user 2 to 1404, and
    // the server looks at the rows anew on each call.
    EXPECT_EQ(year(1405), QStringLiteral("سال مالي تعريف نشده يا به آن دسترسي نداريد"));
    EXPECT_EQ(info.fiscalYear, 1405) << "a refused year leaves the session's year";
    EXPECT_EQ(year(1404), QString());
    EXPECT_EQ(info.fiscalYear, 1404);
}

// A server that cannot be reached shows the two connections' open errors, and nothing a third time.
TEST_P(LoginTest, ABadServerShowsTheOpenErrorsOnce) {
    // Written after SetUp has built the demo and loaded the key, so reaching the server is the one
    // step that fails.
    const QString ini = config.path() + QStringLiteral("/StartInfo.ini");
    ASSERT_TRUE(WriteIniString(ini, QStringLiteral("daftar"), QStringLiteral("ServerIP"),
                               config.path() + QStringLiteral("/no-such-server")));
    loginThroughWindow(QStringLiteral("2"), QStringLiteral("user-secret"));
    EXPECT_FALSE(gLoggedIn);
    EXPECT_EQ(boxes->shown().size(), 2) << boxTexts().join(" | ").toStdString();
}

// Wrong passwords are counted and recorded per user id as typed, unknown ids too; from the fourth
// failure on the answer waits one second more each time; the answer never changes.
TEST_P(LoginTest, WrongPasswordsAreSlowedAndRecorded) {
    QList<int> waits;
    // Collects the waits in place of sleeping, which keeps the test fast and lets it check the
    // exact times.
    server::setLoginDelay([&](int ms) { waits << ms; });
    CUserSecurity security;
    security.Initialize(installationCipher());
    // Calls the login function directly, because the login window closes after three failures and
    // five are needed here.
    auto attempt = [&](const QString& user, const QString& password) {
        qint32 company = 0;
        qint64 location = 0;
        return LoginUser(kSystemNumber, user, security.MakePasswordToken(user + password), company, location);
    };
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(attempt(QStringLiteral("2"), QStringLiteral("wrong")));
    // Attempts 1 to 3 do not wait, the fourth waits 1000 ms and the fifth 2000 ms.
    EXPECT_EQ(waits, (QList<int>{1000, 2000}));
    EXPECT_FALSE(attempt(QStringLiteral("77"), QStringLiteral("x"))); // no such user: counted apart
    EXPECT_EQ(waits.size(), 2);
    // An id that does not exist gets the same text as a wrong password, so the box does not tell
    // which ids are in use.
    for (const QString& t : boxTexts())
        EXPECT_EQ(t, QStringLiteral("كلمه رمز اشتباه است"));
    auto security_db = open(QStringLiteral("DurvaneSecurity"));
    // The id is stored as text, so an entry needs no matching user.
    EXPECT_EQ(security_db->Scalar(QStringLiteral("SELECT COUNT(*) FROM LoginFailures WHERE UserIdText = '2'"))
                  .toInt(),
              5);
    EXPECT_EQ(
        security_db->Scalar(QStringLiteral("SELECT COUNT(*) FROM LoginFailures WHERE UserIdText = '77'"))
            .toInt(),
        1);
    EXPECT_FALSE(security_db->Scalar(QStringLiteral("SELECT MAX(ClientHost) FROM LoginFailures"))
                     .toString()
                     .isEmpty());

    // The right password still logs in, and starts the count again.
    EXPECT_TRUE(attempt(QStringLiteral("2"), QStringLiteral("user-secret")));
    EXPECT_EQ(waits.size(), 2) << "a right password does not wait";
    // Were the five earlier failures still counted, this sixth one would wait 3000 ms.
    EXPECT_FALSE(attempt(QStringLiteral("2"), QStringLiteral("wrong")));
    EXPECT_EQ(waits.size(), 2) << "the count started again";
    // The handler refers to a local list, so it must be gone before the test returns.
    server::setLoginDelay(nullptr);
}

// A key file of another installation is named as such, not taken for a wrong password.
TEST_P(LoginTest, AKeyFileOfAnotherInstallationIsSaidToBeOne) {
    const QString other = config.path() + QStringLiteral("/other.key");
    // A well-formed key that never belonged to this server: loading it succeeds below, and the
    // mismatch comes out only at the login.
    ASSERT_TRUE(Cipher::generateKeyFile(other, nullptr));
    ASSERT_TRUE(WriteIniString(config.path() + QStringLiteral("/StartInfo.ini"), QStringLiteral("daftar"),
                               QStringLiteral("KeyFile"), other));
    QString error;
    ASSERT_TRUE(LoadInstallationKey(&error)) << error.toStdString();
    loginThroughWindow(QStringLiteral("2"), QStringLiteral("user-secret"));
    EXPECT_FALSE(gLoggedIn);
    // The whole list is compared, so a wrong password box next to this one would fail the test.
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("فايل كليد متعلق به اين سرور نيست")});
}

TEST_P(LoginTest, CommandLineLogsInWithTwoWords) {
    CUserSecurity sec;
    sec.Initialize(installationCipher());
    // One argument holds both words, the user id and the password token, parted by a blank.
    window->startUp(QStringLiteral("2 ") + sec.MakePasswordToken(QStringLiteral("2user-secret")));
    EXPECT_TRUE(gLoggedIn);
    EXPECT_EQ(gUserID, 2);
    EXPECT_EQ(gFiscalYear, 1405);
    EXPECT_TRUE(window->menuBar()->isVisible());
    EXPECT_EQ(window->loginWindow(), nullptr);

    // Two bad words: no menus and no login window.
    ResetLoginState();
    ClearAccess();
    window = std::make_unique<MainWindow>();
    boxes->script().shown.clear();
    window->startUp(QStringLiteral("2 not-a-token"));
    // Waits as long as the first test does for the login window, so that its absence below means
    // it was not going to open.
    QTest::qWait(150);
    EXPECT_FALSE(gLoggedIn);
    EXPECT_FALSE(window->menuBar()->isVisible());
    EXPECT_EQ(window->loginWindow(), nullptr);
    EXPECT_TRUE(boxTexts().contains(QStringLiteral("كلمه رمز اشتباه است")));
}

// Runs the tests above once for each engine; a TEST_P without such a line does not run.
DAFTAR_ENGINES(LoginTest);

// The login on a PostgreSQL server of its own, which the test restarts to cut every connection.
class LostConnectionTest : public OnOwnPgServer<LoginTest> {};

// After a restart of the server the next call says the connection was lost; the one after opens
// it again, the server checks the login and sets the session and the year again, the mapped
// tables are back, and the windows whose temporary tables went are closed with a word.
TEST_P(LostConnectionTest, TheMainConnectionIsOpenedAgainWithTheSessionBeforeTheNextCall) {
    loginThroughWindow(QStringLiteral("2"), QStringLiteral("user-secret"));
    ASSERT_TRUE(gMainConn && gMainConn->isOpen());
    auto* working = new QWidget;
    working->setWindowTitle(QStringLiteral("گردش حساب"));
    // This property is what sets the window apart from the plain one below, which must survive the
    // reconnect.
    working->setProperty("holdsTemporaryTables", true);
    window->mdiArea()->addSubWindow(working)->show();
    auto* plain = new QWidget;
    plain->setWindowTitle(QStringLiteral("سندها"));
    window->mdiArea()->addSubWindow(plain)->show();
    boxes->script().shown.clear();

    own->restart();
    gMainConn->ClearErrors();
    // The failed call returns an invalid value and is not repeated behind the caller's back.
    EXPECT_FALSE(gMainConn->Scalar(QStringLiteral("SELECT COUNT(*) FROM Users")).isValid());
    EXPECT_EQ(gMainConn->FirstErrorText(), server::Connection::lostMessage());
    EXPECT_TRUE(gMainConn->ConnectionLost());

    // The error of the lost call would otherwise still be the first one reported.
    gMainConn->ClearErrors();
    EXPECT_GT(gMainConn->Scalar(QStringLiteral("SELECT COUNT(*) FROM Users")).toInt(), 0)
        << gMainConn->FirstErrorText().toStdString();
    const server::SessionInfo& info = gMainConn->Connection().info();
    EXPECT_EQ(info.userId, 2);
    EXPECT_EQ(info.systemLocationId, 1);
    EXPECT_EQ(info.fiscalYear, 1405);
    // The event loop has to run once more before the windows are counted, as they are closed after
    // the call has returned.
    QTest::qWait(20);
    QStringList open;
    for (QMdiSubWindow* w : window->mdiArea()->subWindowList())
        open << w->windowTitle();
    EXPECT_EQ(open, QStringList{QStringLiteral("سندها")});
    // One box in all, ending in the title of the closed window; the reconnect itself shows none.
    ASSERT_EQ(boxTexts().size(), 1);
    EXPECT_TRUE(boxTexts()[0].endsWith(QStringLiteral("گردش حساب"))) << boxTexts()[0].toStdString();
}

// Needed again because this fixture is a test suite of its own.
DAFTAR_ENGINES(LostConnectionTest);

} // namespace
