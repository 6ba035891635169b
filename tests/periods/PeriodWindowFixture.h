#pragma once

#include "base/JalaliCalendar.h"
#include "periods/PeriodWindows.h"
#include "platform/dataview/CDataView.h"
#include "platform/dataview/CFields.h"
#include "tests/vouchers/VoucherWindowFixture.h"

#include <QMdiSubWindow>

// The demo company (year 1405) with the open years 1399, 1403 and 1404 beside it, the windows of
// the fiscal periods registered and the administrator logged in.
class PeriodWindowFixture : public VoucherWindowFixture {
protected:
    void SetUp() override {
        VoucherWindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        registerPeriodWindows();
        allowVoucherType({1});
        logIn(1);
        if (HasFatalFailure()) return;
        for (int year : {1399, 1403, 1404})
            db->Execute(QStringLiteral("INSERT INTO FinantialYear (YearValue, YearOff) VALUES (?, 0)"),
                        {year});
    }

    template <typename W> W* openWindow(const char* menu) {
        auto* w = qobject_cast<W*>(window->openMenuWindow(QString::fromLatin1(menu)));
        EXPECT_NE(w, nullptr) << menu;
        return w;
    }
    static void closeWindow(QWidget* w) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
            sub->close();
        else
            w->close();
        settle();
    }

    // A balanced voucher of one of the fiscal years, saved by the administrator; the save's
    // result (0 saved).
    int saveVoucherOn(const QString& date) {
        auto c = open();
        VoucherDbTest::logIn(*c, 1, kAdminGroupName);
        serverSession(*c).info().fiscalYear = qint16(FullYearOfShortDate(date));
        return VoucherDbTest::saveVoucher(
                   *c, date, {{QStringLiteral("10101--"), 2500, 0}, {QStringLiteral("40101--"), 0, 2500}})
            .result;
    }
    // A head of that date in the state given: a note, a temporary voucher or a final one.
    enum class HeadState { Note, Temporary, Final };
    void headOn(const QString& date, HeadState state) {
        ASSERT_EQ(saveVoucherOn(date), 0) << date.toStdString();
        const QVariant id = db->Scalar(QStringLiteral("SELECT MAX(Uniqueid) FROM AccountMaster"));
        if (state == HeadState::Note)
            db->Execute(QStringLiteral("UPDATE AccountMaster SET Note = 1 WHERE Uniqueid = ?"), {id});
        if (state == HeadState::Final)
            db->Execute(QStringLiteral("UPDATE AccountMaster SET ACC_DOC_NO = 1 WHERE Uniqueid = ?"), {id});
    }
    int yearOff(int year) {
        return count(QStringLiteral("SELECT YearOff FROM FinantialYear WHERE YearValue = ?"), {year});
    }
};
