/*
 * Checks the analytic monthly trial balance window: how the first level governs the tabs and the
 * second level, and which marks reach the database. A run copies the marks of its tabs into
 * selection tables on the connection, which the tests read back next to the printed fields. The
 * window stays open through a test, so marks and options carry over from one run to the next, and
 * the later expectations build on that. Previews are closed after each run to keep the count at
 * one.
 */
#include "platform/dataview/CDataView.h"
#include "reports/monthly/frmRep2.h"
#include "tests/reports/ReportWindowFixture.h"

#include <QComboBox>
#include <QRadioButton>
#include <QTabWidget>

using namespace reports;

namespace {

class AnalyticTrialBalanceWindowTest : public ReportWindowTest {
protected:
    // Hides the fixture's template of the same name, so the base version has to be called with its
    // class name.
    frmRep2* open() { return ReportWindowTest::open<frmRep2>("mnu47"); }
    static FlexGrid* grid(frmRep2& w, int tab) { return w.GridViews[tab]->Grid(); }
    // Gives the state of the tabs as text: ".12 1" means that tab 0 is disabled, tabs 1 and 2 are
    // enabled and tab 1 is the current one.
    static QString tabs(const frmRep2& w) {
        QString out;
        for (int i = 0; i < 3; ++i)
            out += w.SSTab1->isTabEnabled(i) ? QChar(u'0' + i) : QChar(u'.');
        return out + QLatin1Char(' ') + QString::number(w.SSTab1->currentIndex());
    }
    // The three selection tables, "|" between them.
    static std::string tables() {
        // A table that doesn't exist reads as "absent", so no marks at all can be told from a list
        // of codes.
        QStringList out;
        for (const char* t : {"#BalanceCtr1", "#BalanceCtr2", "#BalanceCtr3"})
            out << selectionTable(QString::fromLatin1(t)).join(QLatin1Char(','));
        return out.join(QLatin1Char('|')).toStdString();
    }
};

// The first level decides which subsidiary tab counts and whether a detail level analyses it.
TEST_P(AnalyticTrialBalanceWindowTest, TheFirstLevelSetsTheTabsAndTheSecondLevel) {
    frmRep2* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("گزارش تراز ماهانه تحليلي"));
    EXPECT_EQ(w->cmbYearFrom->currentText(), yy());
    EXPECT_EQ(w->cmbType1->currentText(), QStringLiteral("معين"));
    EXPECT_EQ(w->cmbType2->currentText(), QStringLiteral("سطح 5"));
    EXPECT_TRUE(w->OptRepType[3]->isChecked());
    EXPECT_FALSE(w->PicRem->isEnabled());
    w->OptRepType[0]->setChecked(true);
    EXPECT_TRUE(w->PicRem->isEnabled());
    // The order matters, since the current tab depends on the step before. Level 1 disables tab 0
    // and moves the window to tab 1; level 2 enables all three and stays there; the return to
    // level 0 disables tab 1 and so moves it back to tab 0. That return also proves that the
    // second level is enabled again.
    const struct {
        int level;
        const char* tabs;
        bool second;
    } cases[] = {
        {0, "0.2 0", true}, {1, ".12 1", true}, {2, "012 1", false}, {0, "0.2 0", true}, {3, "012 0", false}};
    for (const auto& c : cases) {
        w->cmbType1->setCurrentIndex(c.level);
        EXPECT_EQ(tabs(*w), QString::fromLatin1(c.tabs)) << c.level;
        EXPECT_EQ(w->cmbType2->isEnabled(), c.second) << c.level;
    }
    // The detail list is read when its tab is first shown.
    EXPECT_EQ(grid(*w, 2)->Rows(), grid(*w, 2)->FixedRows());
    EXPECT_GE(rowOf(grid(*w, 0), QStringLiteral("10201")), 1);
    w->SSTab1->setCurrentIndex(2);
    EXPECT_TRUE(w->detailListLoaded);
    EXPECT_GE(rowOf(grid(*w, 2), QStringLiteral("0101")), 1);
    EXPECT_TRUE(boxes->shown().isEmpty()) << boxTexts().join(" | ").toStdString();
}

// Only the enabled tabs' marks reach their tables; a detail tab never shown leaves its level
// unrestricted. The groups are the subsidiaries, or the detail accounts for a detail level.
TEST_P(AnalyticTrialBalanceWindowTest, RunsOverTheMarksOfTheEnabledTabs) {
    frmRep2* w = open();
    ASSERT_NE(w, nullptr);
    w->cmbMonthFrom->setCurrentIndex(1);
    click(grid(*w, 0), rowOf(grid(*w, 0), QStringLiteral("10201")), 1);
    w->cmdRun->click();
    settle();
    EXPECT_TRUE(boxes->shown().isEmpty()) << boxTexts().join(" | ").toStdString();
    // Tab 1 is disabled at this level, and tab 2 is enabled but was never opened, so neither
    // leaves a table.
    EXPECT_EQ(tables(), "10201|absent|absent");
    ASSERT_EQ(previews().size(), 1);
    EXPECT_EQ(previews().first()->report().name, QStringLiteral("BalanceAnl8rpt"));
    EXPECT_EQ(shown("lblRep"), QStringList{QStringLiteral("تراز تحليلي معين سال ") + yy() +
                                           QStringLiteral(" تا ماه ارديبهشت")});
    EXPECT_EQ(shown("fldCodeGrp"), QStringList{QStringLiteral("10201")});
    EXPECT_EQ(shown("fldCodeDtl"), QStringList{QStringLiteral("0101")});
    EXPECT_EQ(shown("Field29"), QStringList{QStringLiteral("0")});
    EXPECT_EQ(shown("Field31"), QStringList{QStringLiteral("700")});
    EXPECT_EQ(shown("AllField11"), QStringList{QStringLiteral("700")});
    closePreviews();

    w->cmbType1->setCurrentIndex(2);
    // Opening the tab reads the detail list; before that its grid has no row to click.
    w->SSTab1->setCurrentIndex(2);
    click(grid(*w, 2), rowOf(grid(*w, 2), QStringLiteral("0101")), 1);
    w->OptRepType[0]->setChecked(true);
    w->cmdRun->click();
    settle();
    // All three tabs count at this level, so the mark set on 10201 in the first run still
    // restricts this one.
    EXPECT_EQ(tables(), "10201|absent|0101");
    ASSERT_EQ(previews().size(), 1);
    EXPECT_EQ(previews().first()->report().name, QStringLiteral("BalanceAnl2rpt"));
    // Group and detail have changed places since the first run: the detail account now heads the
    // group and the subsidiary analyses it.
    EXPECT_EQ(shown("fldCodeGrp"), QStringList{QStringLiteral("0101")});
    EXPECT_EQ(shown("fldCodeDtl"), QStringList{QStringLiteral("10201")});
    EXPECT_EQ(shown("Field11"), QStringList{QStringLiteral("700")});
    closePreviews();

    // Back to the subsidiaries: the detail marks stay and restrict, the second-level tab is out.
    w->cmbType1->setCurrentIndex(0);
    // A second click on the same row takes the mark off again, which is why the first table is
    // absent below. 10201 still prints, now reached through the detail account 0101 alone.
    click(grid(*w, 0), rowOf(grid(*w, 0), QStringLiteral("10201")), 1);
    w->cmdRun->click();
    settle();
    EXPECT_EQ(tables(), "absent|absent|0101");
    EXPECT_EQ(shown("fldCodeGrp"), QStringList{QStringLiteral("10201")});
    closePreviews();
    EXPECT_TRUE(boxes->shown().isEmpty()) << boxTexts().join(" | ").toStdString();
}

DAFTAR_ENGINES(AnalyticTrialBalanceWindowTest);

} // namespace
