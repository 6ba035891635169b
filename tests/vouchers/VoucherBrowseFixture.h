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
#include "tests/support/TestServer.h"
#include "vouchers/browse/frmAccountMasterV1.h"
#include "vouchers/browse/VoucherBrowseQuery.h"
#include "vouchers/editor/EditorGlobals.h"
#include "vouchers/filters/FrmFilter_.h"
#include "vouchers/viewer/frmAccountdetailv.h"
#include "vouchers/VoucherWindows.h"

#include <functional>
#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// The demo company (fiscal year 1405) logged in through the login window, the voucher windows
// registered, the browsing list opened from its menu command over the whole year. Vouchers are
// stored by their owners the way the editor stores them: the administrator (1), the accountant (2)
// and a third user (3); the accountant may view the administrator's vouchers.
class VoucherBrowseWindowFixture : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ResetLoginState();
        ClearAccess();
        gDocFilterSql.clear();
        gDetailColumnSetting.clear();
        filtersShown.clear();
        modalsShown.clear();
        driveFilter = nullptr;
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
        for (int user : {1, 2})
            db->Execute(QStringLiteral("INSERT INTO UserType (UserID, TypeID) VALUES (?, 1)"), {user});
        db->Execute(QStringLiteral(
            "INSERT INTO AccessToOtherDocs (MasterUserid, DetailUserid, Access) VALUES (2, 1, 0)"));
    }

    void TearDown() override {
        window.reset();
        db.reset();
        setModalRunner(nullptr);
        setEndProgramHandler(nullptr);
        boxes.reset();
        gEditDocKey.clear();
        gDocFilterSql.clear();
        gDetailColumnSetting.clear();
        ResetLoginState();
        ClearAccess();
    }

    std::unique_ptr<CConnection> open() const {
        auto c = std::make_unique<CConnection>(server->serverText(), QStringLiteral("Acc1"), server->user(),
                                               QString());
        c->OpenConnection();
        return c;
    }

    int runModal(QDialog& d) {
        if (auto* chooser = qobject_cast<frmUserSystemLocation*>(&d)) {
            chooser->grid()->setRow(chooser->grid()->FixedRows());
            chooser->cmdSelect->click();
            return 1;
        }
        if (auto* year = qobject_cast<frmSelectYear*>(&d)) {
            year->done_c->click();
            return 1;
        }
        if (auto* filter = qobject_cast<FrmFilter_*>(&d)) {
            filtersShown << filter->Tag;
            if (driveFilter) driveFilter(*filter);
            return filter->result();
        }
        modalsShown << d.objectName();
        return 0;
    }

    // A voucher stored by its owner; its rows are "codes", debit, credit.
    VoucherDbTest::Saved stored(qint64 owner, const QString& date,
                                const QList<VoucherDbTest::Row>& rows = {}) {
        auto c = open();
        VoucherDbTest::logIn(*c, owner, owner == 1 ? kAdminGroupName : QStringLiteral("حسابداران"));
        c->Connection().info().fiscalYear = 1405;
        const VoucherDbTest::Saved s = VoucherDbTest::saveVoucher(
            *c, date,
            rows.isEmpty() ? QList<VoucherDbTest::Row>{{QStringLiteral("10101--"), 2500, 0},
                                                       {QStringLiteral("40101--"), 0, 2500}}
                           : rows);
        EXPECT_EQ(s.result, 0) << c->FirstErrorText().toStdString();
        return s;
    }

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

    frmAccountMasterV1* openBrowse(int user) {
        logIn(user);
        if (HasFatalFailure()) return nullptr;
        auto* list = qobject_cast<frmAccountMasterV1*>(window->openMenuWindow(QStringLiteral("mnu32")));
        EXPECT_NE(list, nullptr);
        if (!list) return nullptr;
        list->JalaliDateControl1->setText(QStringLiteral("050101"));
        list->JalaliDateControl2->setText(QStringLiteral("051229"));
        list->Refresh_c->click();
        boxes->script().shown.clear(); // the list's own word on an empty range at opening
        return list;
    }

    // The list row of a voucher, or -1.
    static int rowOf(const frmAccountMasterV1& list, const QVariant& id) {
        for (int r = list.mastergrid->FixedRows(); r < list.mastergrid->Rows(); ++r)
            if (list.mastergrid->TextMatrix(r, vouchers::BrowseId) == id.toString()) return r;
        return -1;
    }

    // The viewer of the list's Ctrl+E on the voucher's row.
    frmAccountdetailv* view(frmAccountMasterV1& list, const QVariant& id) {
        const int row = rowOf(list, id);
        EXPECT_GE(row, 1);
        list.mastergrid->setRow(row);
        list.mastergrid->setFocus();
        press(Qt::Key_E, Qt::ControlModifier);
        frmAccountdetailv* v = frmAccountdetailv::instance();
        EXPECT_NE(v, nullptr);
        return v;
    }

    static void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        QTest::keyClick(w, key, mods);
        QApplication::processEvents();
    }
    static void settle() {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QStringList boxTexts() const {
        QStringList t;
        for (const mb::Request& r : boxes->shown())
            t << r.text;
        return t;
    }
    int count(const QString& sql, const QVariantList& binds = {}) { return db->Scalar(sql, binds).toInt(); }

    // The one preview a print opened, or null; taken out of the main window once read.
    report::ReportViewer* preview() {
        const QList<report::ReportViewer*> open = window->findChildren<report::ReportViewer*>();
        EXPECT_LE(open.size(), 1);
        return open.isEmpty() ? nullptr : open.last();
    }
    void closePreviews() {
        for (report::ReportViewer* v : window->findChildren<report::ReportViewer*>()) {
            if (auto* sub = qobject_cast<QMdiSubWindow*>(v->parentWidget()))
                sub->close();
            else
                v->close();
        }
        settle();
    }
    // The printed texts of one control, page by page.
    static QStringList printed(report::ReportViewer* v, const QString& control) {
        QStringList out;
        if (!v) return out;
        for (const report::Page& p : v->report().Pages->pages)
            for (const report::PlacedItem& i : p.items)
                if (i.name == control) out << i.text;
        return out;
    }

    QTemporaryDir config;
    std::unique_ptr<mb::ScopedScript> boxes;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<CConnection> db;
    QStringList filtersShown;
    QStringList modalsShown;
    std::function<void(FrmFilter_&)> driveFilter;
};
