/*
 * Drives the block-date window by its date control and save button, then judges the result in the
 * Preferences table and by whether saveVoucherOn gives 0 for a date. One test saves, reopens and
 * posts around the limit, one clears the limit, and the last calls Set_BlockDate directly to see
 * which texts the server accepts.
 */
#include "core/widgets/JalaliDateControl.h"
#include "periods/windows/frmBlockSanad.h"
#include "tests/periods/PeriodWindowFixture.h"

#include <QPushButton>

namespace {

using BlockDateWindowTest = PeriodWindowFixture;

TEST_P(BlockDateWindowTest, TheSavedDateIsShownAgainAndRefusesEarlierVouchers) {
    setPreference(QStringLiteral("blockdate"), QVariant(), false);
    auto* w = openWindow<frmBlockSanad>("mnuBlockSanad");
    ASSERT_NE(w, nullptr);
    w->JalaliDateControl1->setText(QStringLiteral("040201"));
    w->cmdSave->click();
    EXPECT_EQ(boxTexts(), QStringList());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Preferences WHERE PreferenceKey = 'blockdate' AND "
                                   "PrefVarCharValue = '040201' AND PrefState = 1")),
              1);
    closeWindow(w);
    // The reopened window has to get the date from storage, not from the text typed above.
    w = openWindow<frmBlockSanad>("mnuBlockSanad");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->JalaliDateControl1->text(), QStringLiteral("040201"));

    // The limit is exclusive: 040131, the day just before 040201, is refused and leaves no row,
    // while the block date itself still takes a voucher.
    EXPECT_NE(saveVoucherOn(QStringLiteral("040131")), 0);
    EXPECT_EQ(saveVoucherOn(QStringLiteral("040201")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AccountMaster WHERE ISSUE_DATE = '040131'")), 0);
}

TEST_P(BlockDateWindowTest, SavingWithTheDateClearedStoresTheEmptyTextAndBlocksNothing) {
    setPreference(QStringLiteral("blockdate"), QStringLiteral("050101"));
    auto* w = openWindow<frmBlockSanad>("mnuBlockSanad");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->JalaliDateControl1->text(), QStringLiteral("050101"));
    w->JalaliDateControl1->setText(QString());
    w->cmdSave->click();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Preferences WHERE PreferenceKey = 'blockdate'")), 1);
    EXPECT_EQ(db->Scalar(QStringLiteral(
                             "SELECT PrefVarCharValue FROM Preferences WHERE PreferenceKey = 'blockdate'"))
                  .toString(),
              QString());
    // The old limit 050101 would have refused this date.
    EXPECT_EQ(saveVoucherOn(QStringLiteral("040101")), 0);
}

TEST_P(BlockDateWindowTest, TheServerTakesOnlyADayOrNothing) {
    // Esfand 1404 has 29 days, so 041230 is no real day although it has six digits; 031230 below
    // passes because 1403 is a leap year.
    for (const QString& bad : {QStringLiteral("041230"), QStringLiteral("04020"), QStringLiteral("abcdef")}) {
        QVariantList args{bad};
        EXPECT_EQ(gMainConn->ExecSP(QStringLiteral("Set_BlockDate"), args), CConnection::kCallFailed)
            << bad.toStdString();
        gMainConn->ClearErrors();
    }
    QVariantList args{QStringLiteral("031230")};
    EXPECT_EQ(gMainConn->ExecSP(QStringLiteral("Set_BlockDate"), args), 0)
        << gMainConn->FirstErrorText().toStdString();
}

DAFTAR_ENGINES(BlockDateWindowTest);

} // namespace
