#pragma once

// The demo company logged in through the login window, with the voucher list open and the
// editor reached from it by keys; shared by the tests of the editor's commands, its paste and
// the copy window.

#include "core/LoginState.h"
#include "core/MainWindow.h"
#include "core/Program.h"
#include "core/Rights.h"
#include "core/widgets/JalaliDateControl.h"
#include "core/widgets/ShamsiD.h"
#include "core/windows/frmSelectYear.h"
#include "core/windows/frmUserSystemLocation.h"
#include "core/windows/frmXLogin.h"
#include "core/windows/Modal.h"
#include "platform/grid/DataCombo.h"
#include "platform/grid/FlexGrid.h"
#include "platform/MessageBox.h"
#include "platform/UserSecurity.h"
#include "tests/server/VoucherFixture.h"
#include "tests/support/DemoCompany.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TestServer.h"
#include "vouchers/editor/EditorGlobals.h"
#include "vouchers/editor/frmAccountDetail.h"
#include "vouchers/editor/VoucherRows.h"
#include "vouchers/list/frmAccountMaster.h"
#include "vouchers/list/VoucherListQuery.h"
#include "vouchers/VoucherWindows.h"

#include <functional>
#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

class EditorCommandsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ResetLoginState();
        ClearAccess();
        const QString demo = InstallDemoCompany(*server, config.path());
        ASSERT_TRUE(demo.isEmpty()) << demo.toStdString();
        setEndProgramHandler([](int) {});
        setModalRunner([this](QDialog& d) {
            if (auto* chooser = qobject_cast<frmUserSystemLocation*>(&d)) {
                chooser->grid()->setRow(chooser->grid()->FixedRows());
                chooser->cmdSelect->click();
                return 1;
            }
            if (auto* year = qobject_cast<frmSelectYear*>(&d)) {
                year->done_c->click();
                return 1;
            }
            if (modal) return modal(d);
            return 0;
        });
        boxes = std::make_unique<mb::ScopedScript>();
        registerVoucherWindows();
        window = std::make_unique<MainWindow>();
        window->resize(1280, 800);
        window->show();
        db = open();
        for (int user : {1, 2})
            db->Execute(QStringLiteral("INSERT INTO UserType (UserID, TypeID) VALUES (?, 1)"), {user});
        QApplication::clipboard()->clear();
    }

    void TearDown() override {
        window.reset();
        db.reset();
        frmAccountMaster::openEditor = nullptr;
        setModalRunner(nullptr);
        setEndProgramHandler(nullptr);
        boxes.reset();
        gEditDocKey.clear();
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

    frmAccountMaster* loginAndOpen(int user) {
        window->ShowLoginForm();
        frmXLogin* login = window->loginWindow();
        EXPECT_NE(login, nullptr);
        if (!login) return nullptr;
        QTest::keyClicks(login->txtUserID, QString::number(user));
        QTest::keyClicks(login->txtPassword,
                         user == 1 ? QStringLiteral("admin-secret") : QStringLiteral("user-secret"));
        login->cmdOK->click();
        QTest::qWait(20);
        EXPECT_TRUE(gLoggedIn);
        auto* list = qobject_cast<frmAccountMaster*>(window->openMenuWindow(QStringLiteral("mnu22")));
        EXPECT_NE(list, nullptr);
        if (!list) return nullptr;
        list->JalaliDateControl1->setText(yy() + QStringLiteral("0101"));
        list->JalaliDateControl2->setText(yy() + QStringLiteral("1229"));
        list->Refresh_c->click();
        boxes->script().shown.clear(); // the list's own word on an empty range
        return list;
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
    static void type(const QString& ascii) {
        for (QChar c : ascii) {
            QWidget* w = QApplication::focusWidget();
            ASSERT_NE(w, nullptr);
            QTest::keyClick(w, c.toLatin1());
            QApplication::processEvents();
        }
    }
    frmAccountDetail* fromList(frmAccountMaster& list, Qt::Key key) {
        list.mastergrid->setFocus();
        press(key, Qt::ControlModifier);
        frmAccountDetail* e = frmAccountDetail::instance();
        EXPECT_NE(e, nullptr);
        return e;
    }
    static void tabIntoGrid(frmAccountDetail& e) {
        for (int i = 0; i < 40 && QApplication::focusWidget() != e.MSHFlexGrid1; ++i)
            press(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), e.MSHFlexGrid1);
    }
    static void typeDate(frmAccountDetail& e, const QString& yymmdd) {
        e.DocDate->dateEntry()->box(ShamsiD::DayBox)->setFocus(Qt::TabFocusReason);
        type(yymmdd.mid(4, 2) + yymmdd.mid(2, 2) + yymmdd.left(2));
        press(Qt::Key_Tab);
    }
    // Leaves the grid and saves with Ctrl+S.
    static void saveByKeys(frmAccountDetail& e) {
        if (e.MSHFlexGrid1->isEditing()) press(Qt::Key_Escape);
        e.Description->setFocus();
        press(Qt::Key_S, Qt::ControlModifier);
    }

    QString yy() const { return QString::number(gFiscalYear % 100).rightJustified(2, QLatin1Char('0')); }
    QStringList boxTexts() const {
        QStringList t;
        for (const mb::Request& r : boxes->shown())
            t << r.text;
        return t;
    }
    int count(const QString& sql, const QVariantList& binds = {}) { return db->Scalar(sql, binds).toInt(); }
    // Row ids of a stored voucher in row order.
    QStringList storedRowIds(const QVariant& master) {
        QStringList ids;
        Recordset r = db->OpenRecordset(
            QStringLiteral("SELECT Uniqueid FROM AccountDetail WHERE masterid = ? ORDER BY ACC_DOC_ROW"),
            {master});
        for (const QVariantList& row : r.rows().rows)
            ids << row.value(0).toString();
        return ids;
    }

    // A balanced voucher of two rows, stored as the editor stores it.
    VoucherDbTest::Saved stored(const QString& date, double amount = 2500,
                                const QString& debitCodes = QStringLiteral("10101--"),
                                const QString& creditCodes = QStringLiteral("40101--")) {
        auto c = open();
        VoucherDbTest::logIn(*c, 1, kAdminGroupName);
        c->Connection().info().fiscalYear = gFiscalYear > 0 ? gFiscalYear : 1405;
        const VoucherDbTest::Saved s =
            VoucherDbTest::saveVoucher(*c, date, {{debitCodes, amount, 0}, {creditCodes, 0, amount}});
        EXPECT_EQ(s.result, 0) << c->FirstErrorText().toStdString();
        return s;
    }
    frmAccountDetail* editStored(frmAccountMaster& list, const VoucherDbTest::Saved& v) {
        list.Refresh_c->click();
        FlexGrid* m = list.mastergrid;
        for (int r = m->FixedRows(); r < m->Rows(); ++r)
            if (m->TextMatrix(r, vouchers::ColId) == v.id.toString()) m->setRow(r);
        return fromList(list, Qt::Key_E);
    }

    // Answers the modal windows other than those of the login.
    std::function<int(QDialog&)> modal;
    QTemporaryDir config;
    std::unique_ptr<mb::ScopedScript> boxes;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<CConnection> db;
};
