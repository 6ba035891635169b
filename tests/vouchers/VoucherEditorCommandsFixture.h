#pragma once

// The demo company logged in through the login window, with the voucher list open and the
// editor reached from it by keys; shared by the tests of the editor's window, its commands, its
// paste and the copy window.

#include "core/widgets/JalaliDateControl.h"
#include "core/widgets/ShamsiD.h"
#include "platform/grid/DataCombo.h"
#include "platform/UserSecurity.h"
#include "tests/support/QtPrinters.h"
#include "tests/vouchers/VoucherWindowFixture.h"
#include "vouchers/editor/frmAccountDetail.h"
#include "vouchers/voucher/VoucherRows.h"
#include "vouchers/list/VoucherListQuery.h"

#include <QClipboard>
#include <QLabel>

class EditorCommandsTest : public VoucherWindowFixture {
protected:
    void SetUp() override {
        VoucherWindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        allowVoucherType({1, 2});
        QApplication::clipboard()->clear();
    }

    frmAccountMaster* loginAndOpen(int user) {
        logIn(user);
        if (HasFatalFailure()) return nullptr;
        return openYearList();
    }

    // The editor of the list's Ctrl+N or Ctrl+E.
    frmAccountDetail* fromList(frmAccountMaster& list, Qt::Key key) {
        list.mastergrid->setFocus();
        press(key, Qt::ControlModifier);
        frmAccountDetail* e = frmAccountDetail::instance();
        EXPECT_NE(e, nullptr);
        return e;
    }
    // Tab until the focus is in the grid (bounded, so a wrong tab order fails instead of looping).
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
        return storeVoucher(1, gFiscalYear > 0 ? gFiscalYear : 1405, date,
                            {{debitCodes, amount, 0}, {creditCodes, 0, amount}});
    }
    frmAccountDetail* editStored(frmAccountMaster& list, const VoucherDbTest::Saved& v) {
        list.Refresh_c->click();
        FlexGrid* m = list.mastergrid;
        for (int r = m->FixedRows(); r < m->Rows(); ++r)
            if (m->TextMatrix(r, vouchers::ColId) == v.id.toString()) m->setRow(r);
        return fromList(list, Qt::Key_E);
    }
};
