#pragma once

#include "core/widgets/JalaliDateControl.h"
#include "platform/report/ReportViewer.h"
#include "tests/vouchers/VoucherWindowFixture.h"
#include "vouchers/browse/frmAccountMasterV1.h"
#include "vouchers/browse/VoucherBrowseQuery.h"
#include "vouchers/filters/FrmFilter_.h"
#include "vouchers/viewer/frmAccountdetailv.h"

#include <QMdiSubWindow>

// The demo company (fiscal year 1405) logged in through the login window, the voucher windows
// registered, the browsing list opened from its menu command over the whole year. Vouchers are
// stored by their owners the way the editor stores them: the administrator (1), the accountant (2)
// and a third user (3); the accountant may view the administrator's vouchers.
class VoucherBrowseWindowFixture : public VoucherWindowFixture {
protected:
    void SetUp() override {
        filtersShown.clear();
        modalsShown.clear();
        driveFilter = nullptr;
        VoucherWindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        allowVoucherType({1, 2});
        db->Execute(QStringLiteral(
            "INSERT INTO AccessToOtherDocs (MasterUserid, DetailUserid, Access) VALUES (2, 1, 0)"));
    }

    int runModal(QDialog& d) override {
        if (qobject_cast<frmUserSystemLocation*>(&d) || qobject_cast<frmSelectYear*>(&d))
            return VoucherWindowFixture::runModal(d);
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
        return storeVoucher(owner, 1405, date,
                            rows.isEmpty() ? QList<VoucherDbTest::Row>{{QStringLiteral("10101--"), 2500, 0},
                                                                       {QStringLiteral("40101--"), 0, 2500}}
                                           : rows);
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

    QStringList filtersShown;
    QStringList modalsShown;
    std::function<void(FrmFilter_&)> driveFilter;
};
