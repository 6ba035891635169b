/*
 * Drives the monthly trial balance window from its opening choices to the fields of the printed
 * preview. Clicks mark account codes in the grid, the run button checks the choices and passes the
 * marks on through a temporary table, and the tests then read that table, the message boxes and
 * the preview. Marks, boxes and previews carry over from one step to the next within a test, so a
 * test clears or closes them before it checks the following run.
 */
#include "platform/dataview/CDataView.h"
#include "reports/monthly/frmRep1.h"
#include "tests/reports/ReportWindowFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

using namespace reports;

namespace {

class MonthlyTrialBalanceWindowTest : public ReportWindowTest {
protected:
    frmRep1* open() { return ReportWindowTest::open<frmRep1>("mnu46"); }
    static FlexGrid* grid(frmRep1& w) { return w.GridView->Grid(); }
    static QStringList marked(frmRep1& w) { return MarkedCodes(grid(w)); }
};

TEST_P(MonthlyTrialBalanceWindowTest, OpensWithTheYearTheFirstMonthAndTheGeneralAccounts) {
    frmRep1* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("گزارش تراز ماهانه ساده"));
    EXPECT_EQ(w->cmbYearFrom->currentText(), yy());
    EXPECT_EQ(w->cmbMonthFrom->currentText(), QStringLiteral("فروردين"));
    EXPECT_EQ(w->cmbType->currentText(), QStringLiteral("كل"));
    EXPECT_EQ(grid(*w)->TextMatrix(0, 2), QStringLiteral("كدحساب"));
    EXPECT_EQ(grid(*w)->TextMatrix(0, 3), QStringLiteral("عنوان"));
    // Row 0 holds the headings, so a listed account is found at row 1 or below; column 1 is the
    // mark, column 2 the code and column 3 the title.
    EXPECT_GE(rowOf(grid(*w), QStringLiteral("101")), 1);
    EXPECT_EQ(grid(*w)->TextMatrix(rowOf(grid(*w), QStringLiteral("101")), 1), QStringLiteral("0"));
    EXPECT_FALSE(w->PicRem->isEnabled());
    w->OptRepType[1]->setChecked(true);
    EXPECT_TRUE(w->PicRem->isEnabled());
    EXPECT_TRUE(boxes->shown().isEmpty()) << boxTexts().join(" | ").toStdString();
}

// The boxes' tags come from the settings; a key without a row gives an empty tag.
TEST_P(MonthlyTrialBalanceWindowTest, ExcludedTypesAreTheTagsOfTheUncheckedBoxes) {
    frmRep1* w = open();
    ASSERT_NE(w, nullptr);
    // The four boxes carry the tags 2, 3, empty and 4, joined by commas in box order. Unchecking
    // boxes 1 and 2 gives "3" and an empty tag, hence "3,"; all four give "2,3,,4". With no box
    // unchecked the list is "-1" rather than empty.
    const struct {
        const char* unchecked;
        const char* list;
    } cases[] = {{"", "-1"}, {"1", "3"}, {"12", "3,"}, {"03", "2,4"}, {"0123", "2,3,,4"}};
    for (const auto& c : cases) {
        // The digits of the case are the indexes of the boxes to uncheck. All four are set on each
        // pass, so nothing is left from the case before.
        for (int i = 0; i < 4; ++i)
            w->chkDocType[i]->setChecked(!QByteArray(c.unchecked).contains(char('0' + i)));
        EXPECT_EQ(BuildExcludedTypeList(w->chkDocType), QString::fromLatin1(c.list)) << c.unchecked;
    }
    // The index counts from 0 and the code from 1, padded to two digits.
    EXPECT_EQ(MonthCode(0), QStringLiteral("01"));
    EXPECT_EQ(MonthCode(11), QStringLiteral("12"));
}

// A click marks only on the mark column of a row with a code; a second click unmarks; a level
// change lists the new level unmarked.
TEST_P(MonthlyTrialBalanceWindowTest, MarksFollowTheClicksAndALevelChangeClearsThem) {
    frmRep1* w = open();
    ASSERT_NE(w, nullptr);
    FlexGrid* g = grid(*w);
    const int r = rowOf(g, QStringLiteral("101"));
    ASSERT_GE(r, 1);
    click(g, r, 2);
    click(g, r, 3);
    EXPECT_TRUE(marked(*w).isEmpty());
    click(g, r, 1);
    EXPECT_EQ(marked(*w), QStringList{QStringLiteral("101")});
    click(g, r, 1);
    EXPECT_TRUE(marked(*w).isEmpty());
    // Marked once more so that the level change below has a mark to clear.
    click(g, r, 1);
    w->cmbType->setCurrentIndex(1);
    EXPECT_TRUE(marked(*w).isEmpty());
    EXPECT_GE(rowOf(grid(*w), QStringLiteral("10101")), 1);
    // "سطح 6" lists the detail accounts of "سطح 5".
    w->cmbType->setCurrentIndex(3);
    const int details = grid(*w)->Rows();
    w->cmbType->setCurrentIndex(4);
    EXPECT_EQ(grid(*w)->Rows(), details);
    EXPECT_GE(rowOf(grid(*w), QStringLiteral("0101")), 1);
}

// A missing choice is refused with its box, in order; nothing runs and the marks stay.
TEST_P(MonthlyTrialBalanceWindowTest, MissingChoicesRunNothing) {
    frmRep1* w = open();
    ASSERT_NE(w, nullptr);
    click(grid(*w), rowOf(grid(*w), QStringLiteral("101")), 1);
    // An index of -1 leaves a combo without a choice. The first case lacks all three and still
    // shows one box, so the level is checked before the year, the year before the month, and the
    // first refusal ends the run.
    const struct {
        int level, year, month;
        const char* box;
    } cases[] = {
        {-1, -1, -1, "نوع تراز انتخاب نشده"}, {0, -1, -1, "سال انتخاب نشده"}, {0, 0, -1, "ماه انتخاب نشده"}};
    for (const auto& c : cases) {
        // Without the blocker, setting the level would set off the level change, which lists the
        // accounts unmarked, and the check of the kept mark at the end of the loop would fail.
        QSignalBlocker block(w->cmbType);
        w->cmbType->setCurrentIndex(c.level);
        w->cmbYearFrom->setCurrentIndex(c.year);
        w->cmbMonthFrom->setCurrentIndex(c.month);
        boxes->script().shown.clear();
        w->cmdRun->click();
        settle();
        ASSERT_EQ(boxes->shown().size(), 1);
        EXPECT_EQ(boxes->shown().first().text, QString::fromUtf8(c.box));
        EXPECT_EQ(boxes->shown().first().title, QStringLiteral("اخطار"));
        EXPECT_TRUE(previews().isEmpty());
        // No table means the refusal came before the marks were written.
        EXPECT_EQ(selectionTable(), QStringList{QStringLiteral("absent")});
        EXPECT_EQ(marked(*w), QStringList{QStringLiteral("101")});
    }
}

// The marks reach the procedure in #BalanceCtr; marks cleared since do not restrict the next run;
// the balances-only form passes its side, the four columns always both sides.
TEST_P(MonthlyTrialBalanceWindowTest, RunsTheLevelsProcedureOverTheMarkedAccounts) {
    frmRep1* w = open();
    ASSERT_NE(w, nullptr);
    w->cmbType->setCurrentIndex(1);
    w->cmbMonthFrom->setCurrentIndex(1);
    FlexGrid* g = grid(*w);
    click(g, rowOf(g, QStringLiteral("10101")), 1);
    w->cmdRun->click();
    settle();
    EXPECT_TRUE(boxes->shown().isEmpty()) << boxTexts().join(" | ").toStdString();
    EXPECT_EQ(selectionTable(), QStringList{QStringLiteral("10101")});
    EXPECT_EQ(shown("lblRep"),
              QStringList{QStringLiteral("تراز معين سال ") + yy() + QStringLiteral(" در ماه ارديبهشت")});
    EXPECT_EQ(shown("Field20"), QStringList{QStringLiteral("10101")});
    // The turnovers 2500 and 700 leave the balance 1800 in Field27.
    EXPECT_EQ(shown("Field9"), QStringList{QStringLiteral("2500")});
    EXPECT_EQ(shown("Field10"), QStringList{QStringLiteral("700")});
    EXPECT_EQ(shown("Field27"), QStringList{QStringLiteral("1800")});
    EXPECT_EQ(shown("lblAz"), QStringList{QString()});
    closePreviews();

    // The second click takes the mark away. The run that follows must also remove the table of the
    // run before, or the old mark would still restrict it to 10101.
    click(g, rowOf(g, QStringLiteral("10101")), 1);
    w->OptRepType[1]->setChecked(true);
    w->OptRem[2]->setChecked(true);
    w->cmdRun->click();
    settle();
    EXPECT_EQ(selectionTable(), QStringList{QStringLiteral("absent")});
    // value(0) gives a null pointer when there is no preview, so a missing one fails the
    // comparison instead of crashing the test.
    EXPECT_EQ(previews().value(0) ? previews().first()->report().name : QString(),
              QStringLiteral("Balancerpt1"));
    // Of the three subsidiaries, 40101 alone has its balance on the chosen side.
    EXPECT_EQ(shown("Field20"), QStringList{QStringLiteral("40101")});
    EXPECT_TRUE(shown("Field9").isEmpty());
    EXPECT_EQ(shown("Field28"), QStringList{QStringLiteral("2500")});
    closePreviews();

    // The four columns list both sides whatever the side shows.
    w->OptRepType[0]->setChecked(true);
    w->cmdRun->click();
    settle();
    // The accounts 10101 and 10201, left out by the balances-only run, are listed again.
    EXPECT_EQ(shown("Field20"), (QStringList{"10101", "10201", "40101"}));
    EXPECT_EQ(shown("rowl"), (QStringList{"1", "2", "3"}));
    closePreviews();
    EXPECT_TRUE(boxes->shown().isEmpty()) << boxTexts().join(" | ").toStdString();
}

DAFTAR_ENGINES(MonthlyTrialBalanceWindowTest);

} // namespace
