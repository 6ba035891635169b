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
#include "platform/grid/FlexGrid.h"
#include "platform/MessageBox.h"
#include "platform/UserSecurity.h"
#include "tests/support/DemoCompany.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TestServer.h"
#include "tests/vouchers/VoucherWindowFixture.h"
#include "vouchers/voucher/EditorGlobals.h"
#include "vouchers/editor/frmAccountDetail.h"
#include "vouchers/voucher/VoucherRows.h"
#include "vouchers/list/frmAccountMaster.h"
#include "vouchers/VoucherWindows.h"

#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <limits>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace vouchers::rows;

namespace {

// The time from Ctrl+S in the voucher editor to the reloaded voucher, on the demo company, for a
// new voucher of 4 and of 200 rows typed by keys and for a stored one of 200 rows after one edit.
// Run by name; it prints its figures.
class VoucherSaveBenchmark : public VoucherWindowFixture {
protected:
    void SetUp() override {
        VoucherWindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        allowVoucherType({1});
    }

    // The whole year listed, as the save refills the list with the saved voucher in it.
    frmAccountMaster* loginAndOpen() {
        logIn(1);
        return HasFatalFailure() ? nullptr : openYearList();
    }

    // A new voucher from the list's Ctrl+N, dated in the fiscal year, with the focus on the grid.
    frmAccountDetail* newVoucher(frmAccountMaster& list) {
        list.mastergrid->setFocus();
        press(Qt::Key_N, Qt::ControlModifier);
        frmAccountDetail* e = frmAccountDetail::instance();
        EXPECT_NE(e, nullptr);
        if (!e) return nullptr;
        e->DocDate->dateEntry()->box(ShamsiD::DayBox)->setFocus(Qt::TabFocusReason);
        type(QStringLiteral("15") + QStringLiteral("03") + yy());
        press(Qt::Key_Tab);
        for (int i = 0; i < 40 && QApplication::focusWidget() != e->MSHFlexGrid1; ++i)
            press(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), e->MSHFlexGrid1);
        return e;
    }

    // One row typed as a user does: the code, Enter over the description, the amount on its side,
    // Enter over the follow-up cells a row may ask for.
    static void typeRow(const QString& code, const QString& detail, bool debit, const QString& amount,
                        int followUps = 0) {
        type(code);
        press(Qt::Key_Return);
        if (!detail.isEmpty()) {
            type(detail);
            press(Qt::Key_Return);
        }
        press(Qt::Key_Return);
        if (!debit) press(Qt::Key_Return); // an empty debit moves on to the credit
        type(amount);
        press(Qt::Key_Return);
        for (int i = 0; i < followUps; ++i)
            press(Qt::Key_Return);
    }

    // Ctrl+S from outside the grid until the editor shows the stored voucher again.
    long long saveMs(frmAccountDetail& e, int rows) {
        press(Qt::Key_Tab);
        boxes->script().shown.clear();
        QElapsedTimer t;
        t.start();
        press(Qt::Key_S, Qt::ControlModifier);
        const long long ms = t.elapsed();
        EXPECT_EQ(boxes->shown().size(), 1) << shownTexts();
        EXPECT_FALSE(e.AddFlag);
        EXPECT_GT(e.MasterID, 0);
        EXPECT_EQ(e.MSHFlexGrid1->DataRows(), rows);
        EXPECT_EQ(
            db->Scalar(QStringLiteral("SELECT COUNT(*) FROM AccountDetail WHERE masterid = ?"), {e.MasterID})
                .toInt(),
            rows);
        boxes->script().shown.clear();
        return ms;
    }

    std::string shownTexts() const {
        QStringList t;
        for (const mb::Request& r : boxes->shown())
            t << r.text;
        return t.join(QStringLiteral(" | ")).toStdString();
    }

    void closeEditor() {
        press(Qt::Key_Z, Qt::ControlModifier);
        settle();
        EXPECT_EQ(frmAccountDetail::instance(), nullptr);
    }
};

TEST_P(VoucherSaveBenchmark, DISABLED_CtrlSToTheReloadedVoucher) {
    frmAccountMaster* list = loginAndOpen();
    ASSERT_NE(list, nullptr);

    // Four rows: cash, receivables with a detail, capital and buildings.
    long long four = std::numeric_limits<long long>::max();
    for (int run = 0; run < 3; ++run) {
        frmAccountDetail* e = newVoucher(*list);
        ASSERT_NE(e, nullptr);
        typeRow(QStringLiteral("10101"), QString(), true, QStringLiteral("1000"));
        typeRow(QStringLiteral("10201"), QStringLiteral("0101"), true, QStringLiteral("500"), 2);
        typeRow(QStringLiteral("40101"), QString(), false, QStringLiteral("1200"));
        typeRow(QStringLiteral("20101"), QString(), false, QStringLiteral("300"));
        ASSERT_TRUE(boxes->shown().isEmpty()) << shownTexts();
        four = std::min(four, saveMs(*e, 4));
        closeEditor();
    }

    // Two hundred rows, cash against capital.
    frmAccountDetail* e = newVoucher(*list);
    ASSERT_NE(e, nullptr);
    for (int i = 0; i < 100; ++i) {
        typeRow(QStringLiteral("10101"), QString(), true, QStringLiteral("1000"));
        typeRow(QStringLiteral("40101"), QString(), false, QStringLiteral("1000"));
    }
    ASSERT_TRUE(boxes->shown().isEmpty()) << shownTexts();
    const long long twoHundred = saveMs(*e, 200);

    // The stored voucher again with one pair of rows changed: the update path.
    FlexGrid* g = e->MSHFlexGrid1;
    g->setFocus();
    g->setRow(1);
    g->setCol(Debit);
    type(QStringLiteral("2000"));
    press(Qt::Key_Return);
    g->setRow(2);
    g->setCol(Credit);
    type(QStringLiteral("2000"));
    press(Qt::Key_Return);
    const long long edited = saveMs(*e, 200);

    std::printf("Ctrl+S to the reloaded voucher: new of 4 rows %lld ms (best of 3), new of 200 rows %lld ms, "
                "stored of 200 rows after one edit %lld ms\n",
                four, twoHundred, edited);
    closeEditor();
}

DAFTAR_ENGINES(VoucherSaveBenchmark);

} // namespace
