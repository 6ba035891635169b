/*
 * Checks the comparative balance report first as a plain function and then through its window and
 * the database procedures. The first test feeds sets of choices to comparativeRun and compares the
 * procedure name, argument list, levels and refusal it returns, with no window involved. The
 * window tests set the controls of frmRep3, press its run button and read back the preview grid,
 * the message boxes and the selection tables. The last window test skips the controls and calls
 * the yearly procedures over gMainConn. The recorded boxes and the errors of that connection
 * outlive a single step, so they are cleared around runs and calls.
 */
#include "base/JalaliCalendar.h"
#include "platform/dataview/CDataView.h"
#include "platform/grid/FlexGrid.h"
#include "reports/comparative/ComparativeRun.h"
#include "reports/comparative/frmRep3.h"
#include "tests/reports/ReportWindowFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

using namespace reports;

namespace {

// Column headings carry four-digit years while the fixture's year has two digits. Text that is no
// number would become 0, the same as year "00".
QString fullYear(const QString& yy) {
    return QString::number(ShortYearToFull(yy.toInt()));
}

// The arguments and refusals of a run, before anything reaches the database.
TEST(ComparativeRunTest, ChoicesGiveTheProcedureItsArgumentsOrARefusal) {
    // Later cases are copies of this one: dates starts from months, docs from dates. A value
    // changed here therefore moves their expected arguments too.
    ComparativeChoices months;
    months.range.year = QStringLiteral("03");
    // Months are zero-based list positions, so 8 and 2 reach the procedure as "09" and "03".
    months.range.monthFrom = 8;
    months.range.monthTo = 2;
    months.excludedTypes = QStringLiteral("3,4");
    months.turnover = true;
    months.accumulated = true;
    months.level = 2;
    ComparativeRun r = comparativeRun(months);
    EXPECT_EQ(r.procedure, QStringLiteral("sp_MonthlySimpBlnc_"));
    // A month range whose first month comes after its last is sent as chosen.
    EXPECT_EQ(r.args, (QVariantList{"03", "09", "03", "", "", "", "", "3,4", 1, 1, 2}));
    EXPECT_EQ(r.levels, QList<int>{2});
    EXPECT_EQ(r.caption, QStringLiteral("گزارش تراز ساده ماهيانه بر اساس گردش  به صورت انباشت"));

    ComparativeChoices dates = months;
    dates.range.byRange = true;
    // The start lies after the end, and both are still sent unchanged, because they share the year
    // 03. Choosing a range also blanks the two month arguments.
    dates.range.dateFrom = QStringLiteral("030520");
    dates.range.dateTo = QStringLiteral("030110");
    EXPECT_EQ(comparativeRun(dates).args,
              (QVariantList{"03", "", "", "030520", "030110", "", "", "3,4", 1, 1, 2}));

    ComparativeChoices docs = dates;
    // The dates copied from the previous case stay in the choices, yet their arguments must come
    // out empty once document numbers are chosen.
    docs.range.byDate = false;
    // Persian and Arabic digits, with or without spaces around them, must reach the procedure as
    // plain "12" and "45".
    docs.range.docFrom = QStringLiteral(" ۱۲ ");
    docs.range.docTo = QStringLiteral("٤٥");
    EXPECT_EQ(comparativeRun(docs).args, (QVariantList{"03", "", "", "", "", "12", "45", "3,4", 1, 1, 2}));

    ComparativeChoices chain;
    chain.analytic = true;
    // Levels 0, 2 and 5 become six flags, 1 0 1 0 0 1, which take the place of the single level
    // number after the first ten arguments. Three levels with a code and a description each give
    // the 6 key columns.
    chain.chain = {LevelGroup, LevelAgent, LevelDetailSub};
    chain.range.year = QStringLiteral("03");
    r = comparativeRun(chain);
    EXPECT_EQ(r.procedure, QStringLiteral("sp_MonthlyAnlyzBlnc_"));
    EXPECT_EQ(r.args.mid(10), (QVariantList{1, 0, 1, 0, 0, 1}));
    EXPECT_EQ(r.levels, (QList<int>{0, 2, 5}));
    EXPECT_EQ(r.keyColumns, 6);

    // Yearly: the balance of each year alone, whatever was chosen before; years by their century.
    ComparativeChoices years = chain;
    // Turnover and accumulation are both switched on so that the 0 in the fourth argument proves
    // that a yearly run ignores them.
    years.yearly = true;
    years.turnover = true;
    years.accumulated = true;
    // As bare numbers 99 to 00 would run backwards; read as 1399 to 1400 it is a valid range.
    // Swapping the two, as a case further down does, gives 1400 to 1399 and is refused.
    years.range.year = QStringLiteral("99");
    years.yearTo = QStringLiteral("00");
    years.excludedTypes = QStringLiteral("-1");
    r = comparativeRun(years);
    EXPECT_TRUE(r.refusal.isEmpty()) << r.refusal.toStdString();
    EXPECT_EQ(r.procedure, QStringLiteral("sp_AnnualAnlyzBlnc_"));
    EXPECT_EQ(r.args, (QVariantList{"99", "00", "-1", 0, 1, 0, 1, 0, 0, 1}));
    // The chain is still filled in, but a simple run sends the level number instead of the six
    // flags.
    years.analytic = false;
    years.level = 1;
    EXPECT_EQ(comparativeRun(years).args, (QVariantList{"99", "00", "-1", 0, 1}));

    // Each entry spoils otherwise usable choices. The lambdas run while the table is built, so
    // they copy the choices as they stand at this point; years is by now a simple yearly run.
    const struct {
        ComparativeChoices choices;
        const char* refusal;
    } refused[] = {
        {[&] {
             auto c = dates;
             c.range.dateTo = QStringLiteral("040110");
             return c;
         }(),
         "محدوده تاريخ بايد در يك سال باشد"},
        {[&] {
             auto c = docs;
             // One missing end is enough for the refusal, and blanks alone count as missing.
             c.range.docTo = QStringLiteral("  ");
             return c;
         }(),
         "محدوده اسناد مشخص نشده است"},
        {[&] {
             auto c = docs;
             c.range.docTo = QStringLiteral("12a");
             return c;
         }(),
         "شماره سند بايد عدد باشد"},
        {[&] {
             auto c = years;
             std::swap(c.range.year, c.yearTo);
             return c;
         }(),
         "محدوده تاريخ درست نمي باشد"},
        {[&] {
             auto c = chain;
             c.chain.clear();
             return c;
         }(),
         "هيچ سرفصلي انتخاب نشده است"},
        // The period is checked before the chain.
        {[&] {
             // This case has two faults at once, a range across two years and an analytic run
             // whose chain was never set; the expected text shows which is reported.
             auto c = dates;
             c.analytic = true;
             c.range.dateTo = QStringLiteral("040110");
             return c;
         }(),
         "محدوده تاريخ بايد در يك سال باشد"},
    };
    for (const auto& c : refused) {
        const ComparativeRun run = comparativeRun(c.choices);
        EXPECT_EQ(run.refusal, QString::fromUtf8(c.refusal));
        EXPECT_TRUE(run.procedure.isEmpty());
    }
}

// Opens the window from its menu entry and gives the tests short ways to read its grids. A level's
// list is filled when its tab is first shown, so tests select the tab before they look for a row
// in it.
class ComparativeTrialBalanceWindowTest : public ReportWindowTest {
protected:
    frmRep3* open() { return ReportWindowTest::open<frmRep3>("mnu48"); }
    static FlexGrid* list(frmRep3& w, int level) { return w.GridViews[level]->Grid(); }
    static QStringList headers(FlexGrid* g, int row) {
        QStringList out;
        for (int c = 0; c < g->Cols(); ++c)
            out << g->TextMatrix(row, c);
        return out;
    }
    // Boxes of earlier steps are dropped before the click, so a test counts only the messages of
    // this run. Settling afterwards lets pending work finish before the preview is read.
    void run(frmRep3* w) {
        boxes->script().shown.clear();
        w->cmdRun->click();
        settle();
    }
};

TEST_P(ComparativeTrialBalanceWindowTest, OpensMonthlySimpleWithTheFiscalYearAndOnlyTheOpeningType) {
    frmRep3* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->cmbYearFrom->currentText(), yy());
    EXPECT_EQ(w->cmbYearTo->currentText(), yy());
    EXPECT_FALSE(w->cmbYearTo->isEnabled());
    EXPECT_EQ(w->cmbMonthFrom->currentIndex(), 0);
    EXPECT_EQ(w->cmbMonthTo->currentIndex(), 11);
    EXPECT_EQ(w->range.JalaliDateControl1->property("text").toString(), yy() + QStringLiteral("0101"));
    EXPECT_FALSE(w->range.picCriteria2->isEnabled());
    EXPECT_EQ(BuildExcludedTypeList(w->chkDocType), QStringLiteral("3,,4"));
    EXPECT_TRUE(w->PicSimple->isEnabled());
    EXPECT_FALSE(w->PicOrder[0]->isEnabled());
    EXPECT_FALSE(w->FraPreview->isVisible());
    // Only the first tab's list is filled at opening; the third stays empty until its tab is
    // selected.
    EXPECT_TRUE(w->listLoaded[0]);
    EXPECT_FALSE(w->listLoaded[2]);
    w->SSTab1->setCurrentIndex(2);
    EXPECT_TRUE(w->listLoaded[2]);
    EXPECT_GE(rowOf(list(*w, LevelAgent), QStringLiteral("10201")), 1);

    // The yearly choice opens the second year box and closes what has meaning only within a year:
    // months, the date or document range, and turnover.
    w->OptYM[1]->setChecked(true);
    EXPECT_TRUE(w->cmbYearTo->isEnabled());
    EXPECT_FALSE(w->cmbMonthFrom->isEnabled());
    EXPECT_FALSE(w->range.ChkDtNo->isEnabled());
    EXPECT_FALSE(w->OptRemTurn[1]->isEnabled());

    // The chain only goes deeper; "هيچكدام" closes the steps after it.
    w->OptAnalSmpl[1]->setChecked(true);
    EXPECT_TRUE(w->PicOrder[0]->isEnabled());
    EXPECT_FALSE(w->PicOrder[1]->isEnabled());
    // In Qt, click() emits clicked() and setChecked() does not, so a handler bound to clicked()
    // would be missed by setting the button directly.
    w->OptOrder[0][LevelMain]->click();
    EXPECT_TRUE(w->PicOrder[1]->isEnabled());
    EXPECT_FALSE(w->OptOrder[1][LevelMain]->isEnabled());
    EXPECT_TRUE(w->OptOrder[1][LevelAgent]->isEnabled());
    w->OptOrder[1][frmRep3::kNone]->click();
    EXPECT_FALSE(w->PicOrder[2]->isEnabled());
    EXPECT_TRUE(boxes->shown().isEmpty()) << boxTexts().join(" | ").toStdString();
}

// The simple monthly balance: each month's balance under one heading, a credit balance in
// parentheses; the marks of the chosen level only reach #BalanceCtr.
TEST_P(ComparativeTrialBalanceWindowTest, SimpleRunShowsTheBalancesOfTheMarkedAccounts) {
    frmRep3* w = open();
    ASSERT_NE(w, nullptr);
    // The window opens with these types excluded; the expected amounts need them all included.
    w->chkDocType[1]->setChecked(true);
    w->chkDocType[2]->setChecked(true);
    w->chkDocType[3]->setChecked(true);
    w->cmbMonthTo->setCurrentIndex(1);
    w->OptSimple[LevelMain]->setChecked(true);
    // Visiting both tabs fills both lists. The general accounts' list is needed again for the
    // second run.
    w->SSTab1->setCurrentIndex(LevelMain);
    w->SSTab1->setCurrentIndex(LevelAgent);
    // The mark is put on a level that the report does not use, so it must neither create the
    // selection table nor narrow the rows.
    click(list(*w, LevelAgent), rowOf(list(*w, LevelAgent), QStringLiteral("10201")), 1);
    run(w);
    EXPECT_TRUE(boxes->shown().isEmpty()) << boxTexts().join(" | ").toStdString();
    EXPECT_EQ(selectionTable(), QStringList{QStringLiteral("absent")});
    ASSERT_TRUE(w->FraPreview->isVisible());
    FlexGrid* g = w->vsFlxPreview1;
    const QString m1 = fullYear(yy()) + QStringLiteral("/01"), m2 = fullYear(yy()) + QStringLiteral("/02");
    EXPECT_EQ(w->lblPreview->text(), QStringLiteral("گزارش تراز ساده ماهيانه بر اساس مانده  به صورت تفكيك"));
    EXPECT_EQ(g->FixedRows(), 2);
    EXPECT_EQ(headers(g, 0), (QStringList{" ", " ", "مانده ماه", "مانده ماه"}));
    EXPECT_EQ(headers(g, 1), (QStringList{"Code1", "Dsc1", m1, m2}));
    EXPECT_EQ(g->MergedRange(0, 2), std::make_pair(2, 3));
    EXPECT_EQ(g->ColWidth(1), 4000);
    // Reads the display text rather than the stored cell, because separators and parentheses exist
    // only there. The search starts below the two heading rows, and a code that is not found gives
    // an empty list.
    const auto shownRow = [g](const QString& code) {
        QStringList out;
        for (int r = 2; r < g->Rows(); ++r)
            if (g->TextMatrix(r, 0) == code)
                for (int c = 2; c < g->Cols(); ++c)
                    out << g->gridModel()->data(g->indexOf(r, c), Qt::DisplayRole).toString();
        return out;
    };
    EXPECT_EQ(shownRow(QStringLiteral("101")), (QStringList{"2,500", "(700)"}));
    EXPECT_EQ(shownRow(QStringLiteral("401")), (QStringList{"(2,500)", "0"}));

    // Accumulated, over the marked general account only.
    w->cmdPreviewReturn->click();
    EXPECT_FALSE(w->FraPreview->isVisible());
    click(list(*w, LevelMain), rowOf(list(*w, LevelMain), QStringLiteral("101")), 1);
    // Accumulation adds each month to those before it: 2,500, then 2,500 - 700 = 1,800.
    w->OptSepBulk[1]->setChecked(true);
    run(w);
    EXPECT_EQ(selectionTable(), QStringList{QStringLiteral("101")});
    EXPECT_EQ(g->Rows(), 3);
    EXPECT_EQ(shownRow(QStringLiteral("101")), (QStringList{"2,500", "1,800"}));

    // A refused run leaves the preview, the table and the marks.
    w->range.ChkDtNo->setChecked(true);
    w->range.JalaliDateControl1->setProperty("text", yy() + QStringLiteral("0101"));
    // Going through the full year keeps the step right at the century: one year after 99 is 00.
    w->range.JalaliDateControl2->setProperty("text", ShortYearText(ShortYearToFull(yy().toInt()) + 1) +
                                                         QStringLiteral("0101"));
    run(w);
    ASSERT_EQ(boxes->shown().size(), 1);
    EXPECT_EQ(boxes->shown().first().text, QStringLiteral("محدوده تاريخ بايد در يك سال باشد"));
    EXPECT_EQ(boxes->shown().first().title, QStringLiteral("اخطار"));
    EXPECT_EQ(selectionTable(), QStringList{QStringLiteral("101")});
    EXPECT_EQ(MarkedCodes(list(*w, LevelMain)), QStringList{QStringLiteral("101")});
    EXPECT_EQ(shownRow(QStringLiteral("101")), (QStringList{"2,500", "1,800"}));
}

// An analytic chain of group, subsidiary and detail account: two key columns per level, only the
// marked levels' tables, the turnover's debit and credit columns under their month.
TEST_P(ComparativeTrialBalanceWindowTest, AnalyticRunGivesTwoKeyColumnsPerLevelOfTheChain) {
    frmRep3* w = open();
    ASSERT_NE(w, nullptr);
    w->SSTab1->setCurrentIndex(LevelAgent);
    // Selection tables are numbered from one and levels from zero, so marks of level 2 are
    // expected in #BalanceCtr3.
    click(list(*w, LevelAgent), rowOf(list(*w, LevelAgent), QStringLiteral("10201")), 1);
    w->SSTab1->setCurrentIndex(LevelMain);
    click(list(*w, LevelMain), rowOf(list(*w, LevelMain), QStringLiteral("101")), 1);
    w->cmbMonthFrom->setCurrentIndex(1);
    w->cmbMonthTo->setCurrentIndex(1);
    w->OptRemTurn[1]->setChecked(true);
    w->OptAnalSmpl[1]->setChecked(true);
    // The steps are clicked in order because each one stays closed until the step before it has a
    // level.
    w->OptOrder[0][LevelGroup]->click();
    w->OptOrder[1][LevelAgent]->click();
    w->OptOrder[2][LevelDetail]->click();
    run(w);
    EXPECT_TRUE(boxes->shown().isEmpty()) << boxTexts().join(" | ").toStdString();
    // The general account's marks are not the chain's.
    for (int t = 1; t <= 6; ++t)
        EXPECT_EQ(selectionTable(QStringLiteral("#BalanceCtr%1").arg(t)),
                  t == 3 ? QStringList{QStringLiteral("10201")} : QStringList{QStringLiteral("absent")})
            << t;
    ASSERT_TRUE(w->FraPreview->isVisible());
    FlexGrid* g = w->vsFlxPreview1;
    const QString m2 = fullYear(yy()) + QStringLiteral("/02");
    EXPECT_EQ(headers(g, 0), (QStringList{" ", " ", " ", " ", " ", " ", m2, m2}));
    EXPECT_EQ(headers(g, 1).mid(4), (QStringList{"Code3", "Dsc3", "بدهكار", "بستانكار"}));
    EXPECT_EQ(g->MergedRange(0, 7), std::make_pair(6, 7));
    ASSERT_EQ(g->Rows(), 3);
    // A level's code stands in the first of its two columns: column 2 for the second level, column
    // 4 for the third. The month's debit and credit follow from column 6.
    EXPECT_EQ(g->TextMatrix(2, 2), QStringLiteral("10201"));
    EXPECT_EQ(g->TextMatrix(2, 4), QStringLiteral("0101"));
    EXPECT_EQ(g->TextMatrix(2, 6), QStringLiteral("700"));
    EXPECT_EQ(g->TextMatrix(2, 7), QStringLiteral("0"));
    EXPECT_EQ(g->ColWidth(4), 1000);
    EXPECT_EQ(g->ColWidth(5), 2000);
    EXPECT_EQ(g->ColWidth(6), 1500);
}

// The yearly procedures take years by their century; a range that runs backwards is refused.
TEST_P(ComparativeTrialBalanceWindowTest, YearlyColumnsAreTheFourDigitYears) {
    gMainConn->ClearErrors();
    const Recordset across =
        gMainConn->ExecSPRecordset(QStringLiteral("sp_AnnualSimpBlnc_"),
                                   {QStringLiteral("99"), QStringLiteral("00"), QStringLiteral("-1"), 0, 1});
    ASSERT_TRUE(across.isValid());
    EXPECT_EQ(across.rows().columns, (QStringList{"Code1", "Dsc1", "1399", "1400"}));
    // The next call is meant to fail, and its errors would stay on the shared connection for
    // whatever uses it next, hence the clearing on both sides.
    gMainConn->ClearErrors();
    EXPECT_FALSE(
        gMainConn
            ->ExecSPRecordset(QStringLiteral("sp_AnnualSimpBlnc_"),
                              {QStringLiteral("00"), QStringLiteral("99"), QStringLiteral("-1"), 0, 1})
            .isValid());
    gMainConn->ClearErrors();
    // The six flags after the 0 select levels 1 and 2, giving four key columns and the year's
    // amount in the fifth.
    const Recordset own = gMainConn->ExecSPRecordset(QStringLiteral("sp_AnnualAnlyzBlnc_"),
                                                     {yy(), yy(), QStringLiteral("-1"), 0, 0, 1, 1, 0, 0, 0});
    ASSERT_TRUE(own.isValid());
    EXPECT_EQ(own.rows().columns, (QStringList{"Code1", "Dsc1", "Code2", "Dsc2", fullYear(yy())}));
    QStringList rows;
    for (const QVariantList& r : own.rows().rows)
        rows << r.value(2).toString() + QLatin1Char(' ') + Money::fromVariant(r.value(4)).toString();
    // Amounts arrive signed, without the window's parentheses. 10101 is 2500 - 700 = 1800, and the
    // three balances add up to zero.
    EXPECT_EQ(rows, (QStringList{"10101 1800", "10201 700", "40101 -2500"}));
    gMainConn->ClearErrors();
}

// Parameterised tests run only once they are instantiated with parameters; the plain TEST above
// needs none.
DAFTAR_ENGINES(ComparativeTrialBalanceWindowTest);

} // namespace
