#include "base/JalaliCalendar.h"
#include "core/LoginState.h"
#include "core/widgets/JalaliDateControl.h"
#include "core/widgets/ShamsiD.h"
#include "platform/grid/DataCombo.h"
#include "platform/grid/FlexGrid.h"
#include "reports/management/frmAsnad.h"
#include "server/api/ReportConditions.h"
#include "tests/reports/ReportWindowFixture.h"
#include "tests/support/ReportPages.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

using namespace reports;
using server::ItemSelection;
using server::ReportItem;

namespace {

class ManagementWindowTest : public ReportWindowTest {
protected:
    frmAsnad* open() {
        frmAsnad* w = ReportWindowTest::open<frmAsnad>("mnu35");
        if (!w) return nullptr;
        w->JalaliDateControl1->setText(yy() + QStringLiteral("0101"));
        w->JalaliDateControl2->setDateString(yy() + QStringLiteral("1229"));
        return w;
    }
    static QStringList codes(FlexGrid* g) {
        QStringList out;
        for (int r = g->FixedRows(); r < g->Rows(); ++r)
            out << g->TextMatrix(r, 1);
        return out;
    }
    static QStringList marks(FlexGrid* g) {
        QStringList out;
        for (int r = g->FixedRows(); r < g->Rows(); ++r)
            out << g->TextMatrix(r, 0);
        return out;
    }
    static int row(FlexGrid* g, const QString& code) {
        for (int r = g->FixedRows(); r < g->Rows(); ++r)
            if (g->TextMatrix(r, 1) == code) return r;
        return -1;
    }
    // A click on the code of the list in view, on tab `tab`.
    static void mark(frmAsnad& w, int tab, const QString& code) {
        w.showTab(tab);
        FlexGrid* g = w.VSFlexGrid1[tab - 1];
        ASSERT_GE(row(g, code), 0) << code.toStdString();
        click(g, row(g, code), 1);
    }
    // The nine selection tables' codes, "absent" for a table that is not there.
    static QList<QStringList> filterTables() {
        QList<QStringList> out;
        for (int k = 0; k < frmAsnad::kLists; ++k) {
            const QString table = QStringLiteral("#Filter%1").arg(k);
            if (!gMainConn->TempTableExists(table)) {
                out << QStringList{QStringLiteral("absent")};
                continue;
            }
            QStringList codes;
            const Recordset rs = gMainConn->OpenRecordset(QStringLiteral("SELECT Ctr FROM %1").arg(table));
            for (const QVariantList& r : rs.rows().rows)
                codes << r.value(0).toString();
            out << codes;
        }
        return out;
    }
    static QList<QStringList> emptyTables() { return QList<QStringList>(frmAsnad::kLists); }
};

// The range, the subsidiary list and the choices the window opens with; the other lists are read
// as their tabs are shown, groups only with both debits and credits.
TEST_P(ManagementWindowTest, OpensOnTheSubsidiariesAndReadsEachListOnItsTab) {
    auto* w = ReportWindowTest::open<frmAsnad>("mnu35");
    ASSERT_NE(w, nullptr);
    const DayRange range = OpeningRange();
    EXPECT_EQ(w->JalaliDateControl1->text(), range.from);
    EXPECT_EQ(w->JalaliDateControl2->DateString(), range.to);
    EXPECT_EQ(w->currentTab(), 3);
    EXPECT_EQ(w->TabStrip1->tabText(2), QStringLiteral("   معين1 "));
    EXPECT_EQ(codes(w->VSFlexGrid1[2]), QStringList({"10101", "10201", "40101"}));
    EXPECT_EQ(marks(w->VSFlexGrid1[2]), QStringList({"0", "0", "0"}));
    EXPECT_EQ(w->VSFlexGrid1[2]->TextMatrix(0, 1), QStringLiteral("كد"));
    EXPECT_EQ(w->VSFlexGrid1[2]->TextMatrix(0, 2), QStringLiteral("شرح"));
    for (int k : {0, 1, 3, 4, 5, 6, 7, 8})
        EXPECT_EQ(w->VSFlexGrid1[k]->Rows(), 1) << k;
    EXPECT_TRUE(w->Option1[2]->isChecked());
    EXPECT_TRUE(w->Option2[0]->isChecked());
    EXPECT_TRUE(w->Option3->isChecked());
    EXPECT_TRUE(w->optPaperFan->isChecked());
    EXPECT_FALSE(w->DataCombo1->isEnabled());
    w->Check1->setChecked(true);
    EXPECT_TRUE(w->DataCombo1->isEnabled());

    w->showTab(1);
    EXPECT_EQ(codes(w->VSFlexGrid1[0]), QStringList{"1"}); // group 4 has only a credit
    w->showTab(2);
    EXPECT_EQ(codes(w->VSFlexGrid1[1]), QStringList({"101", "102", "401"}));
    w->showTab(5);
    EXPECT_EQ(codes(w->VSFlexGrid1[4]), QStringList{"0101"});
    w->showTab(9);
    EXPECT_EQ(w->VSFlexGrid1[8]->DataRows(), 2);
    EXPECT_TRUE(boxes->shown().isEmpty()) << boxTexts().join(" | ").toStdString();
}

// A fiscal year before today's opens on its last month's days.
TEST_P(ManagementWindowTest, OpensAnEarlierFiscalYearOnItsLastMonth) {
    const FiscalYearFor earlier(1399);
    auto* w = ReportWindowTest::open<frmAsnad>("mnu35");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->JalaliDateControl1->text(), QStringLiteral("991201"));
    EXPECT_EQ(w->JalaliDateControl2->DateString(), QStringLiteral("991229"));
}

// What a print hands its layout: the marked lists in list order on their tables, all nine written
// again (empty ones too), the currency, the date column and the choices.
TEST_P(ManagementWindowTest, HandsTheMarkedListsInListOrder) {
    frmAsnad* w = open();
    ASSERT_NE(w, nullptr);
    // Nothing marked: the range alone, nine empty tables.
    w->daftar->click();
    layouts::ManagementSelection s = w->selection();
    EXPECT_TRUE(s.conditions.selections.isEmpty());
    EXPECT_EQ(s.conditions.currency, 0);
    EXPECT_EQ(s.conditions.dateColumn, server::ReportDateColumn::IssueDate);
    EXPECT_EQ(s.conditions.fromDate, yy() + QStringLiteral("0101"));
    EXPECT_EQ(s.conditions.toDate, yy() + QStringLiteral("1229"));
    EXPECT_EQ(s.level, 2);
    EXPECT_EQ(s.pairing, 0);
    EXPECT_EQ(filterTables(), emptyTables());

    // Only the voucher list.
    w->showTab(9);
    mark(*w, 9, w->VSFlexGrid1[8]->TextMatrix(1, 1));
    w->Command2->click();
    s = w->selection();
    EXPECT_EQ(s.conditions.selections,
              (QList<ItemSelection>{ItemSelection{ReportItem::Voucher, "#Filter8"}}));
    QList<QStringList> tables = emptyTables();
    tables[8] = QStringList{w->VSFlexGrid1[8]->TextMatrix(1, 1)};
    EXPECT_EQ(filterTables(), tables);

    // Lists 1 and 4 marked in the other order come in list order; choices and the creation date.
    click(w->VSFlexGrid1[8], 1, 0);
    mark(*w, 5, QStringLiteral("0101"));
    mark(*w, 2, QStringLiteral("102"));
    mark(*w, 2, QStringLiteral("401"));
    w->Option1[4]->setChecked(true);
    w->Option2[3]->setChecked(true);
    w->chkCreateDate->setChecked(true);
    w->docrpt1->click();
    s = w->selection();
    EXPECT_EQ(s.conditions.selections, (QList<ItemSelection>{ItemSelection{ReportItem::Main, "#Filter1"},
                                                             ItemSelection{ReportItem::Detail, "#Filter4"}}));
    EXPECT_EQ(s.conditions.dateColumn, server::ReportDateColumn::InsertTime);
    EXPECT_EQ(s.level, 4);
    EXPECT_EQ(s.pairing, 3);
    tables = emptyTables();
    tables[1] = QStringList({"102", "401"});
    tables[4] = QStringList{"0101"};
    EXPECT_EQ(filterTables(), tables);
    EXPECT_TRUE(boxes->shown().isEmpty()) << boxTexts().join(" | ").toStdString();
}

// A box that names no real day: told, nothing read or written or printed, the marks kept.
TEST_P(ManagementWindowTest, RefusesADateThatIsNoDay) {
    frmAsnad* w = open();
    ASSERT_NE(w, nullptr);
    mark(*w, 3, QStringLiteral("10201"));
    w->JalaliDateControl2->setDateString(yy() + QStringLiteral("1232"));
    for (QPushButton* b : {w->daftar, w->Command1, w->cmdApply}) {
        boxes->script().shown.clear();
        b->click();
        settle();
        EXPECT_EQ(boxTexts(), QStringList{notADateMessage()}) << b->objectName().toStdString();
    }
    EXPECT_TRUE(previews().isEmpty());
    EXPECT_EQ(filterTables().value(2), QStringList{"absent"});
    EXPECT_EQ(marks(w->VSFlexGrid1[2]), QStringList({"0", "1", "0"}));
    boxes->script().shown.clear();
    w->showTab(4);
    EXPECT_EQ(w->VSFlexGrid1[3]->Rows(), 1);
    EXPECT_EQ(boxTexts(), QStringList{notADateMessage()});
}

// Applying a range reads the subsidiaries and the list in view again, marks gone, and empties the
// others; a blank box leaves everything as it is.
TEST_P(ManagementWindowTest, ApplyingARangeReadsTheListsAgain) {
    frmAsnad* w = open();
    ASSERT_NE(w, nullptr);
    mark(*w, 3, QStringLiteral("10101"));
    mark(*w, 1, QStringLiteral("1"));
    mark(*w, 2, QStringLiteral("101"));
    w->JalaliDateControl1->setText(JalaliDateControl::kNoDate);
    w->cmdApply->click();
    EXPECT_EQ(marks(w->VSFlexGrid1[1]), QStringList({"1", "0", "0"}));
    w->JalaliDateControl1->setText(yy() + QStringLiteral("0201"));
    w->cmdApply->click();
    EXPECT_EQ(marks(w->VSFlexGrid1[1]), QStringList({"0", "0", "0"}));
    EXPECT_EQ(marks(w->VSFlexGrid1[2]), QStringList({"0", "0", "0"}));
    EXPECT_EQ(w->VSFlexGrid1[0]->Rows(), 1);
    // The years count, not the days: the whole year's items are listed still.
    EXPECT_EQ(codes(w->VSFlexGrid1[1]), QStringList({"101", "102", "401"}));
    w->showTab(1);
    EXPECT_EQ(marks(w->VSFlexGrid1[0]), QStringList{"0"});
}

// A click or the space key flips a mark and shades its row; other keys only shade it; the select
// buttons set every mark of the list in view and leave the rows unshaded.
TEST_P(ManagementWindowTest, MarksByClickAndSpaceAndAll) {
    frmAsnad* w = open();
    ASSERT_NE(w, nullptr);
    FlexGrid* g = w->VSFlexGrid1[2];
    const QColor grey(224, 224, 224);
    click(g, 1, 2);
    EXPECT_EQ(marks(g), QStringList({"1", "0", "0"}));
    EXPECT_EQ(g->CellBackColor(1, 1), grey);
    EXPECT_EQ(g->CellBackColor(1, 2), grey);
    EXPECT_EQ(g->Col(), 2);
    g->setFocus();
    g->setRow(2);
    QTest::keyClick(g, Qt::Key_Space);
    EXPECT_EQ(marks(g), QStringList({"1", "1", "0"}));
    QTest::keyClick(g, Qt::Key_Space);
    EXPECT_EQ(marks(g), QStringList({"1", "0", "0"}));
    EXPECT_NE(g->CellBackColor(2, 1), grey);
    g->setTextMatrix(2, 0, QStringLiteral("1"));
    g->setRow(2);
    QTest::keyClick(g, Qt::Key_A);
    EXPECT_EQ(marks(g), QStringList({"1", "1", "0"}));
    EXPECT_EQ(g->CellBackColor(2, 1), grey);

    w->Command3->click();
    EXPECT_EQ(marks(g), QStringList({"1", "1", "1"}));
    EXPECT_NE(g->CellBackColor(1, 1), grey);
    w->Command4->click();
    EXPECT_EQ(marks(g), QStringList({"0", "0", "0"}));
    // A list without rows takes no mark.
    w->showTab(7);
    FlexGrid* costs = w->VSFlexGrid1[6];
    ASSERT_EQ(costs->Rows(), 1);
    click(costs, 0, 0);
    EXPECT_EQ(costs->TextMatrix(0, 0), QString());
}

// The year of a date box outside the user's years becomes the fiscal year's.
TEST_P(ManagementWindowTest, MovesADateOutsideTheUsersYearsIntoTheFiscalYear) {
    frmAsnad* w = open();
    ASSERT_NE(w, nullptr);
    w->JalaliDateControl2->setDateString(QStringLiteral("700311"));
    Q_EMIT w->JalaliDateControl2->Changed();
    EXPECT_EQ(w->JalaliDateControl2->DateString(), yy() + QStringLiteral("0311"));
    w->JalaliDateControl1->setText(yy() + QStringLiteral("0102"));
    Q_EMIT w->JalaliDateControl1->dateEntry()->Changed();
    EXPECT_EQ(w->JalaliDateControl1->text(), yy() + QStringLiteral("0102"));
}

// The control list of the marked subsidiary, notes included, with its totals.
TEST_P(ManagementWindowTest, PrintsTheControlListOfTheSelection) {
    frmAsnad* w = open();
    ASSERT_NE(w, nullptr);
    db->Execute(QStringLiteral("UPDATE AccountMaster SET Note = 1 WHERE ISSUE_DATE = ?"),
                {yy() + QStringLiteral("0210")});
    w->Command1->click();
    settle();
    ASSERT_EQ(previews().size(), 1);
    EXPECT_EQ(previews().first()->report().name, QStringLiteral("rptList"));
    EXPECT_EQ(previews().first()->report().PageSettings.PaperSize, report::PaperTabloid);
    EXPECT_EQ(shown("txtAgent").size(), 4);
    EXPECT_EQ(shown("txtSumOfDebitCol"), QStringList{"3,200"});
    EXPECT_EQ(shown("txtSumOfCreditCol"), QStringList{"3,200"});
    EXPECT_EQ(shown("Label16"), QStringList{CenturyPrefix(yy()) + yy() + QStringLiteral("/01/01")});
    EXPECT_EQ(shown("Label13"), QStringList{QStringLiteral("ليست كنترلي اسناد")});
    closePreviews();

    mark(*w, 3, QStringLiteral("10201"));
    w->Command1->click();
    settle();
    ASSERT_EQ(previews().size(), 1);
    EXPECT_EQ(shown("txtAgent"),
              QStringList{QStringLiteral("10201- ") + w->VSFlexGrid1[2]->TextMatrix(2, 2)});
    EXPECT_EQ(shown("txtISSUE_DATE"), QStringList{yy() + QStringLiteral("/02/10")});
    EXPECT_EQ(shown("txtSumOfDebitCol"), QStringList{"700"});
    EXPECT_EQ(shown("txtSumOfCreditCol"), QStringList{"0"});
    EXPECT_TRUE(boxes->shown().isEmpty()) << boxTexts().join(" | ").toStdString();
}

// The ledger book, the voucher summary and the trial balances of the choices print the marked
// items: the chosen layout on its paper, with the sums of the selection.
TEST_P(ManagementWindowTest, EachPrintShowsItsLayoutOfTheSelection) {
    frmAsnad* w = open();
    ASSERT_NE(w, nullptr);
    mark(*w, 3, QStringLiteral("10201"));
    struct Case {
        QPushButton* button;
        QRadioButton *columns, *paper;
        const char* layout;
        int paperSize, orientation;
    } cases[] = {
        {w->daftar, nullptr, nullptr, "DaftarGeneral", 0, 0},
        {w->Command2, nullptr, nullptr, "SanadGeneral", 0, 0},
        {w->docrpt1, w->Option3, w->optPaperFan, "rptReport", report::PaperFanfold, report::Portrait},
        {w->docrpt1, w->Option4, w->optPaperA4, "rptReport6c", report::PaperA4, report::Landscape},
        {w->docrpt1, w->Option5, w->optPaperFan, "rptReport8c", report::PaperFanfold, report::Portrait},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        if (c.columns) c.columns->setChecked(true);
        if (c.paper) c.paper->setChecked(true);
        c.button->click();
        settle();
        ASSERT_EQ(previews().size(), 1);
        const report::Report& r = previews().first()->report();
        EXPECT_EQ(r.name, QString::fromLatin1(c.layout));
        EXPECT_GT(r.Pages ? r.Pages->pageCount() : 0, 0);
        if (c.paperSize) {
            EXPECT_EQ(r.PageSettings.PaperSize, c.paperSize);
            EXPECT_EQ(r.PageSettings.Orientation, c.orientation);
        }
        closePreviews();
    }
    // The subsidiary's 700 rials, both sides of the trial balance of general accounts by group.
    w->Option2[0]->setChecked(true);
    w->Option3->setChecked(true);
    w->docrpt1->click();
    settle();
    ASSERT_EQ(previews().size(), 1);
    EXPECT_EQ(shown("Field9"), QStringList{"700"});
    EXPECT_EQ(shown("Field10"), QStringList{"0"});
    EXPECT_TRUE(boxes->shown().isEmpty()) << boxTexts().join(" | ").toStdString();
}

// The full vouchers after the sort question: the selected vouchers that are not notes.
TEST_P(ManagementWindowTest, PrintsTheSelectedVouchersThatAreNotNotes) {
    frmAsnad* w = open();
    ASSERT_NE(w, nullptr);
    mark(*w, 3, QStringLiteral("10101"));
    boxes->answer(mb::Yes);
    w->docrpt->click();
    settle();
    ASSERT_EQ(previews().size(), 1);
    EXPECT_EQ(previews().first()->report().name, QStringLiteral("docreport"));
    EXPECT_EQ(boxes->shown().value(0).title, QStringLiteral("پرسش"));
    EXPECT_EQ(shown("Field54"), QStringList({"1", "2"}));
    closePreviews();
    db->Execute(QStringLiteral("UPDATE AccountMaster SET Note = 1 WHERE ISSUE_DATE = ?"),
                {yy() + QStringLiteral("0210")});
    boxes->answer(mb::No);
    w->docrpt->click();
    settle();
    ASSERT_EQ(previews().size(), 1);
    EXPECT_EQ(shown("Field54"), QStringList{"1"});
}

// Esc closes the window.
TEST_P(ManagementWindowTest, EscapeCloses) {
    frmAsnad* w = open();
    ASSERT_NE(w, nullptr);
    w->VSFlexGrid1[2]->setFocus();
    QTest::keyClick(w->VSFlexGrid1[2], Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
}

DAFTAR_ENGINES(ManagementWindowTest);

} // namespace
