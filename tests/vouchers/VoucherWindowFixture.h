#pragma once

#include "core/LoginState.h"
#include "core/MainWindow.h"
#include "core/Program.h"
#include "core/Rights.h"
#include "core/widgets/JalaliDateControl.h"
#include "core/windows/frmSelectYear.h"
#include "core/windows/frmUserSystemLocation.h"
#include "core/windows/frmXLogin.h"
#include "core/windows/Modal.h"
#include "platform/grid/FlexGrid.h"
#include "platform/MessageBox.h"
#include "platform/report/ReportViewer.h"
#include "tests/server/VoucherFixture.h"
#include "tests/support/DemoCompany.h"
#include "tests/support/ReportPages.h"
#include "tests/support/TestServer.h"
#include "tests/support/TestSession.h"
#include "vouchers/filters/VoucherCondition.h"
#include "vouchers/list/frmAccountMaster.h"
#include "vouchers/list/ListPages.h"
#include "vouchers/voucher/EditorGlobals.h"
#include "vouchers/VoucherWindows.h"

#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// The voucher lists read pages of this many rows while it lives, so that a few vouchers span
// several pages.
struct SmallListPages {
    explicit SmallListPages(int rows) { vouchers::setListPageRows(rows); }
    ~SmallListPages() { vouchers::setListPageRows(0); }
};

// A list grid of about two rows on screen: what it paints reads no further.
inline void showTwoRows(FlexGrid& grid) {
    grid.setFixedHeight(grid.horizontalHeader()->height() + 2 * grid.verticalHeader()->defaultSectionSize() +
                        4);
    QApplication::processEvents();
}

// The demo company (fiscal year 1405) on the test server, the voucher windows registered, a main
// window and the scripted message boxes. The login goes through the login window, choosing the
// first location and the offered year. Vouchers are stored by their owners the way the editor
// stores them.
class VoucherWindowFixture : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ResetLoginState();
        ClearAccess();
        gDocFilterSql.clear();
        gDetailColumnSetting.clear();
        const QString demo = InstallDemoCompany(*server, config.path());
        ASSERT_TRUE(demo.isEmpty()) << demo.toStdString();
        setEndProgramHandler([](int) {});
        setModalRunner([this](QDialog& d) { return runModal(d); });
        boxes = std::make_unique<mb::ScopedScript>();
        registerVoucherWindows();
        window = std::make_unique<MainWindow>();
        window->resize(1280, 800);
        window->show();
        db = open();
        // The cases grant the voucher types they need (allowVoucherType), not the demo's.
        db->Execute(QStringLiteral("DELETE FROM UserType"));
    }

    void TearDown() override {
        window.reset();
        db.reset();
        frmAccountMaster::openEditor = nullptr;
        setModalRunner(nullptr);
        setEndProgramHandler(nullptr);
        boxes.reset();
        gEditDocKey.clear();
        gDocFilterSql.clear();
        gDetailColumnSetting.clear();
        ResetLoginState();
        ClearAccess();
    }

    // The login's location and year choices; any other modal window goes to `modal`, or is
    // closed at once.
    virtual int runModal(QDialog& d) {
        if (auto* chooser = qobject_cast<frmUserSystemLocation*>(&d)) {
            chooser->grid()->setRow(chooser->grid()->FixedRows());
            chooser->cmdSelect->click();
            return 1;
        }
        if (auto* year = qobject_cast<frmSelectYear*>(&d)) {
            year->done_c->click();
            return 1;
        }
        return modal ? modal(d) : 0;
    }

    std::unique_ptr<CConnection> open() const {
        auto c = std::make_unique<CConnection>(server->serverText(), QStringLiteral("Acc1"), server->user(),
                                               QString());
        c->OpenConnection();
        return c;
    }

    // Revoke the accountants' edit right on the voucher list.
    void revokeVoucherEdit() {
        CConnection common(server->serverText(), QStringLiteral("Common"), server->user(), QString());
        ASSERT_TRUE(common.OpenConnection());
        ASSERT_TRUE(common.Execute(
            QStringLiteral("UPDATE GroupAccess SET Upd = 0 WHERE Name = 'mnu22' AND GroupID IN "
                           "(SELECT GroupID FROM UserGroups WHERE GroupName = ?)"),
            {QStringLiteral("حسابداران")}))
            << common.FirstErrorText().toStdString();
    }

    // The users who may enter vouchers of type 1.
    void allowVoucherType(std::initializer_list<int> users) {
        for (int user : users)
            db->Execute(QStringLiteral("INSERT INTO UserType (UserID, TypeID) VALUES (?, 1)"), {user});
    }

    // The login window filled and confirmed: user 1 the administrator, user 2 the accountant.
    void logIn(int user) {
        window->ShowLoginForm();
        frmXLogin* login = window->loginWindow();
        ASSERT_NE(login, nullptr);
        QTest::keyClicks(login->txtUserID, QString::number(user));
        QTest::keyClicks(login->txtPassword,
                         user == 1 ? QStringLiteral("admin-secret") : QStringLiteral("user-secret"));
        login->cmdOK->click();
        QTest::qWait(20);
        ASSERT_TRUE(gLoggedIn);
    }

    // The voucher list from its menu command over the whole fiscal year, its word on an empty
    // range forgotten.
    frmAccountMaster* openYearList() {
        auto* list = qobject_cast<frmAccountMaster*>(window->openMenuWindow(QStringLiteral("mnu22")));
        EXPECT_NE(list, nullptr);
        if (!list) return nullptr;
        list->JalaliDateControl1->setText(yy() + QStringLiteral("0101"));
        list->JalaliDateControl2->setText(yy() + QStringLiteral("1229"));
        list->Refresh_c->click();
        boxes->script().shown.clear();
        return list;
    }

    // A voucher of the year stored by its owner; its rows are "codes", debit, credit.
    VoucherDbTest::Saved storeVoucher(qint64 owner, int fiscalYear, const QString& date,
                                      const QList<VoucherDbTest::Row>& rows) {
        auto c = open();
        VoucherDbTest::logIn(*c, owner, owner == 1 ? kAdminGroupName : QStringLiteral("حسابداران"));
        serverSession(*c).info().fiscalYear = fiscalYear;
        const VoucherDbTest::Saved s = VoucherDbTest::saveVoucher(*c, date, rows);
        EXPECT_EQ(s.result, 0) << c->FirstErrorText().toStdString();
        return s;
    }

    static void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        QTest::keyClick(w, key, mods);
        QApplication::processEvents();
    }
    // Lets the posted work run, window deletions included.
    static void settle() {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static void type(const QString& ascii) {
        for (QChar c : ascii) {
            QWidget* w = QApplication::focusWidget();
            ASSERT_NE(w, nullptr);
            QTest::keyClick(w, c.toLatin1());
            QApplication::processEvents();
        }
    }

    // The two digits of the login's fiscal year.
    QString yy() const { return QString::number(gFiscalYear % 100).rightJustified(2, QLatin1Char('0')); }
    QStringList boxTexts() const {
        QStringList t;
        for (const mb::Request& r : boxes->shown())
            t << r.text;
        return t;
    }
    int count(const QString& sql, const QVariantList& binds = {}) { return db->Scalar(sql, binds).toInt(); }

    // A setting of the Preferences table, or none (`present` false).
    void setPreference(const QString& key, const QVariant& value, bool present = true) {
        db->Execute(QStringLiteral("DELETE FROM Preferences WHERE PreferenceKey = ?"), {key});
        if (present)
            db->Execute(
                QStringLiteral(
                    "INSERT INTO Preferences (PreferenceKey, PrefVarCharValue, PrefState) VALUES (?, ?, 1)"),
                {key, value});
    }
    // The printed texts of one control of a preview, page by page.
    static QStringList printed(report::ReportViewer* v, const QString& control) {
        QStringList out;
        if (!v) return out;
        for (const report::Page& p : v->report().Pages->pages)
            for (const report::PlacedItem& i : p.items)
                if (i.name == control) out << i.text;
        return out;
    }

    // The report previews open.
    static QList<report::ReportViewer*> previews() { return openPreviews(); }
    static void closePreviews() { closeOpenPreviews(); }

    // Answers the modal windows other than those of the login.
    std::function<int(QDialog&)> modal;
    QTemporaryDir config;
    std::unique_ptr<mb::ScopedScript> boxes;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<CConnection> db;
};
