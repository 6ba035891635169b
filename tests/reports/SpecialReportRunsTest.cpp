/*
 * Checks the period proposed for a new run, then drives the special report runs window through its
 * own widgets: making runs, previewing, exporting, deleting and printing them. SetUp stores a sum
 * item and two terms that cancel out, and each test makes its runs with makeRun() before acting on
 * them. Results are read from the grids, the tree model, the previews, the message boxes and the
 * tSrepExecution table. Since takeBoxes() returns only boxes not yet taken, each check covers the
 * steps since the previous one.
 */
#include "base/JalaliCalendar.h"
#include "core/report/ReportSetup.h"
#include "core/widgets/JalaliDateControl.h"
#include "platform/grid/DataCombo.h"
#include "platform/grid/FlexGrid.h"
#include "reports/special/frmSpecialReport1.h"
#include "reports/special/RunPeriod.h"
#include "tests/reports/SpecialReportFixture.h"

#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTreeView>

namespace {

// Short dates carry two year digits, so 99 would compare as later than 04. The first case guards
// against taking 1399 for a year still to come when today is 040510.
TEST(RunPeriodTest, APastYearEndsOnItsLastDayTheCurrentYearToday) {
    const struct {
        int year;
        const char *today, *from, *to;
    } cases[] = {
        {1399, "040510", "990101", "991229"}, // a year of the 1300s is past in the 1400s
        {1403, "040510", "030101", "031229"},
        {1404, "040510", "040101", "040510"},
        {1380, "991231", "800101", "801229"},
    };
    for (const auto& c : cases) {
        const RunPeriod p = runPeriod(c.year, QString::fromLatin1(c.today));
        EXPECT_EQ(p.from, QString::fromLatin1(c.from)) << c.year;
        EXPECT_EQ(p.to, QString::fromLatin1(c.to)) << c.year;
        // The report date is today even for a past year: for 1380 the period closes at 801229
        // while the report date is 991231.
        EXPECT_EQ(p.repDate, QString::fromLatin1(c.today)) << c.year;
    }
}

// A report whose item takes a fixed 1,500 and a fixed -1,500 under it, over the demo company.
class SpecialReportRunsTest : public SpecialReportFixture {
protected:
    void SetUp() override {
        SpecialReportFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        total = item(QStringLiteral("جمع"));
        // The first 0 makes item() fall back to this fixture's own report; the second hides the
        // term, so at first only the sum is a visible item.
        plus = item(QStringLiteral("مثبت"), 0, 0);
        minus = item(QStringLiteral("منفي"), 0, 0);
        // Amounts are stored in Money's units, not in rials, hence the conversion.
        for (const auto& [defId, amount] : {std::pair{plus, 1500}, std::pair{minus, -1500}})
            add(QStringLiteral("INSERT INTO tSrepCodeDefine (DefID, AgentID, Operation, Amount) VALUES (?, "
                               "'10101', 0, ?)"),
                {defId, qint64(Money::fromRials(amount).units())}, QStringLiteral("CodeID"));
        // Operation 0 adds both terms, so the sum is 1500 + (-1500) = 0, which the preview and
        // print tests rely on.
        for (qint64 term : {plus, minus})
            add(QStringLiteral("INSERT INTO tSrepFormula (ParentID, DefID, Operation) VALUES (?, ?, 0)"),
                {total, term}, QStringLiteral("FormulaID"));
    }
    // The same menu name is the key under which the deletion test sets the user's rights.
    frmSpecialReport1* open() { return openWindow<frmSpecialReport1>("mnu43"); }
    int runs() { return count(QStringLiteral("SELECT COUNT(*) FROM tSrepExecution")); }
    // Goes through the window's own controls; the description is stored as the run's RepDesc.
    void makeRun(frmSpecialReport1* w, const QString& description) {
        w->txtRepDesc->setText(description);
        w->cmdNewRep->click();
    }

    qint64 total = 0, plus = 0, minus = 0;
};

TEST_P(SpecialReportRunsTest, OpensOnTheYearAndMakesRunsThatBothListsShow) {
    frmSpecialReport1* w = open();
    ASSERT_NE(w, nullptr);
    const RunPeriod p = runPeriod(gFiscalYear, GetTodayShamsi(QString()));
    EXPECT_EQ(w->JdcFromDate->text(), p.from);
    EXPECT_EQ(w->JdcToDate->text(), p.to);
    EXPECT_EQ(w->JdcRepDate->text(), p.repDate);
    EXPECT_EQ(w->cmbSRep->currentText(), QStringLiteral("سود"));
    // The single row is the heading, so the first run made will be row 1.
    EXPECT_EQ(w->dtgSpecialRep->Rows(), 1);

    // No run yet: delete, preview and print do nothing.
    w->cmdDelExec->click();
    w->cmdPreview->click();
    w->cmdPrint[0]->click();
    EXPECT_TRUE(takeBoxes().isEmpty());
    EXPECT_FALSE(w->fraPreview->isVisible());

    makeRun(w, QStringLiteral("اول"));
    makeRun(w, QStringLiteral("دوم"));
    ASSERT_EQ(runs(), 2) << takeBoxes().join(QLatin1Char('\n')).toStdString();
    // Both lists must refresh after each run: a heading and two runs make three rows, in the order
    // the runs were made.
    for (FlexGrid* list : {w->dtgSpecialRep, w->dtgSpecialRepLst}) {
        ASSERT_EQ(list->Rows(), 3);
        EXPECT_EQ(list->TextMatrix(2, 3), QStringLiteral("دوم"));
        EXPECT_EQ(list->TextMatrix(1, 1), AddDateSlashes(p.to));
    }
}

TEST_P(SpecialReportRunsTest, PreviewsThePairAsATreeColouredBySign) {
    frmSpecialReport1* w = open();
    ASSERT_NE(w, nullptr);
    makeRun(w, QStringLiteral("اول"));
    w->cmdPreview->click();
    ASSERT_TRUE(w->fraPreview->isVisible());
    const QAbstractItemModel* m = w->flxRemain->model();
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("سود"));
    EXPECT_EQ(m->headerData(3, Qt::Horizontal).toString(), w->dtgSpecialRep->TextMatrix(1, 1));
    // Only the sum stands at the top level. The hidden terms still appear, as its children through
    // the formula.
    ASSERT_EQ(m->rowCount(), 1);
    const QModelIndex top = m->index(0, 0);
    EXPECT_EQ(top.data().toString(), QStringLiteral("جمع"));
    ASSERT_EQ(m->rowCount(top), 2);
    const struct {
        int row;
        const char* name;
        QColor colour;
    } terms[] = {{0, "مثبت", QColor(255, 0, 0)}, {1, "منفي", QColor(0, 0, 255)}};
    for (const auto& t : terms) {
        EXPECT_EQ(m->index(t.row, 0, top).data().toString(), QString::fromUtf8(t.name));
        // Only one run exists, so both value columns show the same amount.
        for (int col : {2, 3}) {
            const QModelIndex v = m->index(t.row, col, top);
            EXPECT_EQ(v.data().toString(), QStringLiteral("1,500"));
            EXPECT_EQ(v.data(Qt::ForegroundRole).value<QBrush>().color(), t.colour);
        }
        // A term shows its item's line, a leaf.
        const QModelIndex term = m->index(t.row, 0, top);
        ASSERT_EQ(m->rowCount(term), 1);
        EXPECT_EQ(m->rowCount(m->index(0, 0, term)), 0);
    }
    EXPECT_EQ(m->index(0, 2).data().toString(), QString()); // zero shows nothing

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tree.xlsx"));
    // The replacement chooser answers with a fixed path, so no file dialog waits for input. It
    // holds path by reference and must therefore be taken out again before path goes out of scope.
    const ReportFileChooser previous =
        installReportFileChooser([&](const QString&, const QString&, bool) { return path; });
    w->cmdExcel->click();
    installReportFileChooser(previous);
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(takeBoxes(), QStringList{QStringLiteral("EXCEL: فايل ذخيره شد")});

    w->cmdReturn->click();
    EXPECT_FALSE(w->fraPreview->isVisible());
}

TEST_P(SpecialReportRunsTest, DeletingTheShownRunAsksAndNeedsTheDeleteRight) {
    frmSpecialReport1* w = open();
    ASSERT_NE(w, nullptr);
    makeRun(w, QStringLiteral("اول"));
    makeRun(w, QStringLiteral("دوم"));
    ASSERT_EQ(runs(), 2);
    // The two lists point at different runs on purpose, so the final deletion shows which list
    // decides.
    w->dtgSpecialRep->setRow(2);
    w->dtgSpecialRepLst->setRow(1);

    // The answer has to be set before the click, because the box opens while the click is being
    // handled.
    boxes->answer(mb::No);
    w->cmdDelExec->click();
    EXPECT_EQ(takeBoxes(), QStringList{QStringLiteral("پرسش: آيا نسخه گزارش انتخاب شده حذف شود ؟")});
    EXPECT_EQ(runs(), 2);

    // An accountant without the delete right of the runs window.
    server::SessionInfo& session = serverSession(*gMainConn).info();
    // The session is held by reference, so the changes below act on the live connection; this copy
    // is what restores the administrator afterwards.
    const server::SessionInfo admin = session;
    session.userId = 2;
    // The fourth flag is the delete right, the only one withheld.
    session.rights.insert(QStringLiteral("mnu43"), {true, true, true, false});
    boxes->answer(mb::Yes);
    w->cmdDelExec->click();
    // A second box follows the question this time, and the run stays although the answer was yes.
    EXPECT_EQ(takeBoxes().size(), 2);
    EXPECT_EQ(runs(), 2);
    session = admin;

    // The upper list's run goes, whatever the lower list shows.
    boxes->answer(mb::Yes);
    w->cmdDelExec->click();
    EXPECT_EQ(runs(), 1);
    // Row 2 of the upper list was the second run, so the first must be the one left.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tSrepExecution WHERE RepDesc = ?"),
                    {QStringLiteral("اول")}),
              1);
    EXPECT_EQ(w->dtgSpecialRep->Rows(), 2);
    EXPECT_EQ(w->dtgSpecialRepLst->Rows(), 2);
}

TEST_P(SpecialReportRunsTest, PrintsThePairInBothLayouts) {
    frmSpecialReport1* w = open();
    ASSERT_NE(w, nullptr);
    makeRun(w, QStringLiteral("اول"));
    // The first run is made while only the sum is visible, the second after all three items are,
    // so the pair differs in what each run shows.
    db->Execute(QStringLiteral("UPDATE tSrepDefinition SET Visible = 1"));
    makeRun(w, QStringLiteral("دوم"));
    w->dtgSpecialRep->setRow(2);
    w->txtNameDateH->setText(QStringLiteral("سود سال"));
    w->cmdPrint[0]->click();
    w->cmdPrint[1]->click();
    settle();
    const QList<report::ReportViewer*> shown = previews();
    ASSERT_EQ(shown.size(), 2);
    report::ReportViewer *main = nullptr, *detailed = nullptr;
    // Previews are told apart by layout name, not by their order in the list. If both had the same
    // name, one pointer would stay null and the checks below would stop the test.
    for (report::ReportViewer* v : shown)
        (v->report().name == QStringLiteral("rptSReport2") ? main : detailed) = v;
    ASSERT_NE(main, nullptr);
    ASSERT_NE(detailed, nullptr);
    EXPECT_EQ(printed(main, QStringLiteral("lblDate")), QStringList{QStringLiteral("سود سال")});
    // Every item made now is shown; the first run valued them too, while showing only the sum.
    EXPECT_EQ(printed(main, QStringLiteral("fldDsc")),
              QStringList({QStringLiteral("جمع"), QStringLiteral("مثبت"), QStringLiteral("منفي")}));
    // The last value is -1500, printed without its sign by this layout; the detailed one below
    // keeps it.
    EXPECT_EQ(printed(main, QStringLiteral("fldCurValue")),
              QStringList({QStringLiteral("0"), QStringLiteral("1,500"), QStringLiteral("1,500")}));
    EXPECT_EQ(printed(main, QStringLiteral("fldLstValue")),
              QStringList({QStringLiteral("0"), QStringLiteral("1,500"), QStringLiteral("1,500")}));
    // value() gives an empty string when the index is out of range, so a short list fails the
    // comparison instead of crashing.
    EXPECT_EQ(printed(detailed, QStringLiteral("fldCurValue")).value(3), QStringLiteral("-1,500"));
    // A print again replaces its layout's preview.
    w->cmdPrint[0]->click();
    settle();
    // Two previews, not three: the repeated main print took the place of the earlier one, and the
    // detailed one stayed open.
    EXPECT_EQ(previews().size(), 2);
    closePreviews();
}

DAFTAR_ENGINES(SpecialReportRunsTest);

} // namespace
