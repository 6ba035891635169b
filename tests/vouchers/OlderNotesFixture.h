/*
 * Saves notes and one voucher over connections separate from the window's, then logs in, opens the
 * list and refreshes it over the year. The order matters: the records must be stored before the
 * refresh, and message boxes raised on the way are dropped so that a test sees only its own. The
 * helpers read the grid and the database back, letting a test compare what the list shows with
 * what is stored.
 */
#pragma once

#include "core/LoginState.h"
#include "platform/grid/FlexGrid.h"
#include "platform/MessageBox.h"
#include "tests/server/VoucherFixture.h"
#include "tests/vouchers/VoucherWindowFixture.h"
#include "vouchers/list/frmAccountMastern.h"
#include "vouchers/list/VoucherListQuery.h"

#include <QItemSelectionModel>

// The demo company with the older note list open over the year, as the administrator. Three
// balanced notes, one unbalanced, one without rows and one voucher.
class OlderNotesFixture : public VoucherWindowFixture {
protected:
    void SetUp() override {
        VoucherWindowFixture::SetUp();
        // A fatal failure in the base set-up ends only that function, so it has to be tested here
        // before anything relies on what the base prepared.
        if (IsSkipped() || HasFatalFailure()) return;
        allowVoucherType({1, 2});
        const QList<VoucherDbTest::Row> balanced{{QStringLiteral("10101--"), 2500, 0},
                                                 {QStringLiteral("40101--"), 0, 2500}};
        for (const char* date : {"050105", "050106", "050107"})
            notes << store(QString::fromLatin1(date), balanced, 1);
        // Debit 2500 against credit 2000 leaves 500 open, yet store still expects the save to
        // return 0.
        unbalanced = store(QStringLiteral("050108"),
                           {{QStringLiteral("10101--"), 2500, 0}, {QStringLiteral("40101--"), 0, 2000}}, 1);
        voucher = store(QStringLiteral("050109"), balanced, 0);
        auto c = open();
        VoucherDbTest::logIn(*c, 1, kAdminGroupName);
        serverSession(*c).info().fiscalYear = 1405;
        empty = VoucherDbTest::insertHead(*c, QString(), QStringLiteral("050110"), 1);
        ASSERT_EQ(empty.result, 0) << c->FirstErrorText().toStdString();

        logIn(1);
        if (HasFatalFailure()) return;
        list = new frmAccountMastern;
        window->addChildWindow(list);
        list->load();
        list->JalaliDateControl1->setText(yy() + QStringLiteral("0101"));
        list->JalaliDateControl2->setText(yy() + QStringLiteral("1229"));
        list->Refresh_c->click();
        boxes->script().shown.clear();
    }

    VoucherDbTest::Saved store(const QString& date, const QList<VoucherDbTest::Row>& rows, int note) {
        // Login and fiscal year are set on each new connection before it saves anything.
        auto c = open();
        VoucherDbTest::logIn(*c, 1, kAdminGroupName);
        serverSession(*c).info().fiscalYear = 1405;
        const VoucherDbTest::Saved s = VoucherDbTest::saveVoucher(*c, date, rows, note);
        // EXPECT, because ASSERT cannot be used in a function that returns a value; after a failed
        // save the caller still gets the result.
        EXPECT_EQ(s.result, 0) << c->FirstErrorText().toStdString();
        return s;
    }

    QStringList column(int col) const {
        QStringList out;
        for (int r = list->mastergrid->FixedRows(); r < list->mastergrid->Rows(); ++r)
            out << list->mastergrid->TextMatrix(r, col);
        return out;
    }
    // Replaces the selection with whole rows matched by id. Each match adds to the ones before it;
    // a voucher that is not in the list is skipped silently, and an empty argument leaves nothing
    // selected.
    void select(const QList<VoucherDbTest::Saved>& chosen) {
        FlexGrid* g = list->mastergrid;
        g->clearSelection();
        for (int r = g->FixedRows(); r < g->Rows(); ++r)
            for (const auto& v : chosen)
                if (g->TextMatrix(r, vouchers::ColId) == v.id.toString())
                    g->selectionModel()->select(g->indexOf(r, 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    int note(const VoucherDbTest::Saved& v) {
        return count(QStringLiteral("SELECT Note FROM AccountMaster WHERE Uniqueid = ?"), {v.id});
    }
    QStringList audited(const QString& action) {
        QStringList out;
        Recordset r = db->OpenRecordset(
            QStringLiteral("SELECT AccNumber FROM UserAction WHERE ActionType = ? ORDER BY AccNumber"),
            {action});
        for (r.MoveFirst(); !r.EOF_(); r.MoveNext())
            out << r.Fields(0).toString().trimmed();
        return out;
    }

    QList<VoucherDbTest::Saved> notes;
    VoucherDbTest::Saved unbalanced, voucher, empty;
    frmAccountMastern* list = nullptr;
};
