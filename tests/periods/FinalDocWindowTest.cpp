#include "core/widgets/ShamsiD.h"
#include "periods/final/frmExportFinaldoc.h"
#include "periods/final/frmUpDowndoc.h"
#include "periods/PeriodWindows.h"
#include "platform/dataview/CDataView.h"
#include "tests/vouchers/VoucherWindowFixture.h"

#include <QTest>

namespace {

// The finalising window over the demo company (1405): five reviewed vouchers of the
// administrator, one a day.
class FinalDocWindowTest : public VoucherWindowFixture {
protected:
    void SetUp() override {
        VoucherWindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        allowVoucherType({1});
        for (int day = 1; day <= 5; ++day) {
            const auto v =
                storeVoucher(1, 1405, QStringLiteral("05020%1").arg(day),
                             {{QStringLiteral("10101--"), 2500, 0}, {QStringLiteral("40101--"), 0, 2500}});
            heads << v.id;
            numbers << v.number;
        }
        db->Execute(QStringLiteral("UPDATE AccountMaster SET CONF_IN = 1"));
        logIn(1);
    }
    void TearDown() override {
        window.reset(); // the window goes before the connection
        VoucherWindowFixture::TearDown();
    }
    std::unique_ptr<frmExportFinaldoc> openWindow() {
        auto w = std::make_unique<frmExportFinaldoc>();
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->load();
        return w;
    }
    static QStringList listed(frmExportFinaldoc& w) {
        QStringList out;
        const int col = w.FGrid->ColIndex(QStringLiteral("ACC_DOC_TEMP_NO"));
        for (int r = w.FGrid->FixedRows(); r < w.FGrid->Rows(); ++r)
            out << w.FGrid->TextMatrix(r, col);
        return out;
    }
    QVariant finalNumber(const QVariant& id) {
        return db->Scalar(QStringLiteral("SELECT ACC_DOC_NO FROM AccountMaster WHERE Uniqueid = ?"), {id});
    }
    int audit(const char* action, const QVariant& id) {
        return count(QStringLiteral("SELECT COUNT(*) FROM UserAction WHERE ActionType = ? AND AccNumber = ?"),
                     {QString::fromLatin1(action), id.toString()});
    }
    QVariantList heads;
    QStringList numbers;
};

// The third of five ticked vouchers is refused: the two before it are final, the message names the
// third, the last two are not reached; the list is read again.
TEST_P(FinalDocWindowTest, ARefusalKeepsWhatWasMadeFinalBeforeIt) {
    auto w = openWindow();
    ASSERT_EQ(listed(*w), numbers);
    // Changed by another user after the list was read.
    db->Execute(QStringLiteral("UPDATE AccountMaster SET Description = 'تغيير' WHERE Uniqueid = ?"),
                {heads[2]});
    w->cmdAll->click();
    boxes->answer(mb::Yes);
    boxes->script().shown.clear();
    w->finalise();
    EXPECT_EQ(finalNumber(heads[0]).toInt(), 1);
    EXPECT_EQ(finalNumber(heads[1]).toInt(), 2);
    for (int i = 2; i < 5; ++i)
        EXPECT_TRUE(finalNumber(heads[i]).isNull()) << i;
    EXPECT_EQ(boxTexts().value(1), QStringLiteral("سند پس از خواندن فهرست تغيير كرده است") +
                                       QStringLiteral(" سند موقت  ") + numbers[2]);
    EXPECT_EQ(listed(*w), numbers.mid(2));
    EXPECT_EQ(audit("Finalize", heads[0]), 1);
    EXPECT_EQ(audit("Finalize", heads[2]), 0);
}

// A voucher not yet reviewed is made final after the warning, with both audit rows; ticks up to a
// date take the days before it only.
TEST_P(FinalDocWindowTest, AWarningIsAcceptedAndAuditedTwice) {
    db->Execute(QStringLiteral("UPDATE AccountMaster SET CONF_IN = NULL WHERE Uniqueid = ?"), {heads[0]});
    auto w = openWindow();
    w->Jselect->setDateString(QStringLiteral("050203"));
    w->cmdTa->click();
    const int sel = w->FGrid->ColIndex(QStringLiteral("Sel"));
    QStringList ticks;
    for (int r = w->FGrid->FixedRows(); r < w->FGrid->Rows(); ++r)
        ticks << w->FGrid->TextMatrix(r, sel);
    EXPECT_EQ(ticks, (QStringList{"1", "1", "0", "0", "0"}));
    boxes->answer(mb::Yes);
    boxes->script().shown.clear();
    w->finalise();
    EXPECT_EQ(boxTexts().value(1), QStringLiteral("تمام اسناد انتخابي قطعي شدند.") + QStringLiteral("\r\n") +
                                       QStringLiteral("ثبت موفقيت آميز انجام گرفت."));
    EXPECT_EQ(finalNumber(heads[0]).toInt(), 1);
    EXPECT_EQ(finalNumber(heads[1]).toInt(), 2);
    EXPECT_EQ(audit("Finalize", heads[0]), 1);
    EXPECT_EQ(audit("FinalizeWithWarning", heads[0]), 1);
    EXPECT_EQ(audit("FinalizeWithWarning", heads[1]), 0);
    EXPECT_EQ(listed(*w), numbers.mid(2));
}

// The reordering window moves a voucher of a day after another of the same day.
TEST_P(FinalDocWindowTest, TheReorderingWindowMovesWithinADay) {
    const auto extra = storeVoucher(1, 1405, QStringLiteral("050201"),
                                    {{QStringLiteral("10101--"), 10, 0}, {QStringLiteral("40101--"), 0, 10}});
    frmUpDowndoc d;
    d.load();
    ASSERT_EQ(d.maingrid->DataRows(), 6);
    auto order = [&] {
        QStringList out;
        for (int r = d.maingrid->FixedRows(); r < d.maingrid->Rows(); ++r)
            out << d.maingrid->TextMatrix(r, 2);
        return out;
    };
    const QStringList before = order();
    ASSERT_EQ(before.mid(0, 2), (QStringList{numbers[0], extra.number}));
    d.maingrid->setRow(1);  // the first voucher of 05/02/01
    d.maingrid2->setRow(2); // after the other one of that day
    d.move();
    EXPECT_EQ(order().mid(0, 2), (QStringList{extra.number, numbers[0]}));
    EXPECT_EQ(d.maingrid->Row(), 1);
    // Into another day it is refused word for word, and the lists stay.
    boxes->script().shown.clear();
    d.maingrid->setRow(1);
    d.maingrid2->setRow(4);
    d.move();
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("سند فقط ميان اسناد موقت همان روز جابجا مي شود")});
}

// The year close refuses while a note or a temporary voucher is left; closed, the year takes no
// voucher and the login knows it is closed.
TEST_P(FinalDocWindowTest, TheYearClosesOnlyWhenEveryVoucherIsFinal) {
    registerPeriodWindows();
    const auto note = storeVoucher(1, 1405, QStringLiteral("050210"),
                                   {{QStringLiteral("10101--"), 5, 0}, {QStringLiteral("40101--"), 0, 5}});
    db->Execute(QStringLiteral("UPDATE AccountMaster SET Note = 1 WHERE Uniqueid = ?"), {note.id});
    auto close = [&] {
        boxes->script().shown.clear();
        boxes->answer(mb::Yes);
        EXPECT_EQ(window->openMenuWindow(QStringLiteral("mnuyearclose")), nullptr);
        return boxTexts().value(1);
    };
    EXPECT_EQ(close(), QStringLiteral("در سال مالي تعداد1 سند يادداشت وجود دارد نمي توانيد سال را ببنديد"));
    db->Execute(QStringLiteral("DELETE FROM AccountDetail WHERE masterid = ?"), {note.id});
    db->Execute(QStringLiteral("DELETE FROM AccountMaster WHERE Uniqueid = ?"), {note.id});
    EXPECT_EQ(close(),
              QStringLiteral("در سال مالي تعداد5 سند نهايي نشده وجود دارد نمي توانيد سال را ببنديد"));
    EXPECT_FALSE(gYearClosed);
    EXPECT_EQ(count(QStringLiteral("SELECT YearOff FROM FinantialYear WHERE YearValue = 1405")), 0);

    db->Execute(QStringLiteral("UPDATE AccountMaster SET ACC_DOC_NO = Uniqueid"));
    EXPECT_EQ(close(), QStringLiteral("سال مالي1405بسته شد"));
    EXPECT_TRUE(gYearClosed);
    EXPECT_EQ(count(QStringLiteral("SELECT YearOff FROM FinantialYear WHERE YearValue = 1405")), 1);
    auto c = open();
    VoucherDbTest::logIn(*c, 1, kAdminGroupName);
    serverSession(*c).info().fiscalYear = 1405;
    const auto refused = VoucherDbTest::saveVoucher(
        *c, QStringLiteral("050215"), {{QStringLiteral("10101--"), 5, 0}, {QStringLiteral("40101--"), 0, 5}});
    EXPECT_NE(refused.result, 0);
    EXPECT_EQ(c->FirstErrorText(), QStringLiteral("به اين تاريخ امكان ثبت اطلاعات وجود ندارد"));
}

DAFTAR_ENGINES(FinalDocWindowTest);

} // namespace
