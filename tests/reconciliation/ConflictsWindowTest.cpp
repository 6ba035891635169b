/*
 * Exercises the conflicts window through its controls and compares whole grid columns, totals
 * included. The fixture adds two branches to the security database, and a message box script
 * collects what would be shown, so a test can prove both that a box came and that none did. Tests
 * store their preferences first and then call open(), which builds and loads a fresh window. The
 * cases cover branch mode, malformed settings, cheque matching, the customer comparison and
 * printing.
 */
#include "core/LoginState.h"
#include "platform/grid/DataCombo.h"
#include "platform/grid/FlexGrid.h"
#include "platform/MessageBox.h"
#include "reconciliation/conflicts/FrmConflicts.h"
#include "tests/server/ReconciliationFixture.h"
#include "tests/support/ReportPages.h"

#include "core/widgets/JalaliDateControl.h"
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using reconciliation::FrmConflicts;

namespace {

class ConflictsWindowTest : public ReconciliationDbTest {
protected:
    void SetUp() override {
        ReconciliationDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        openMainConnection();
        boxes = std::make_unique<mb::ScopedScript>();
        // The blanks around شيراز are deliberate data: the branch list is expected to show the
        // name trimmed. The database named for the second branch doesn't exist, which the
        // comparison test needs.
        auto security = server->open(QStringLiteral("DurvaneSecurity"));
        security->exec(QStringLiteral("INSERT INTO SaleCities1 (CityName, BankName, CustomerPrefix) VALUES "
                                      "(' شيراز ', 'Sale1', '000'), ('اصفهان', 'Gone', '001')"));
    }
    void TearDown() override {
        // The window goes before the script, so a box raised while it is destroyed would still be
        // collected.
        w.reset();
        boxes.reset();
        ResetLoginState();
    }
    // Replaces the window held by the fixture, which destroys the earlier one: a reference from a
    // previous open() must not be used after this call.
    FrmConflicts& open() {
        w = std::make_unique<FrmConflicts>();
        w->load();
        return *w;
    }
    // Starts below the fixed header rows, whose number changes with the report, and runs to the
    // last row, so a grand total is the last entry of the result.
    static QStringList column(const FlexGrid* g, int col) {
        QStringList out;
        for (int r = g->FixedRows(); r < g->Rows(); ++r)
            out << g->TextMatrix(r, col);
        return out;
    }

    std::unique_ptr<mb::ScopedScript> boxes;
    std::unique_ptr<FrmConflicts> w;
};

TEST_P(ConflictsWindowTest, MultiBranchModeByTheInstallationName) {
    // Branch mode is expected for the full name alone: a longer name that begins alike and an
    // empty one both leave it off.
    for (const char* name : {"tfinance", "TFinance2", ""}) {
        SCOPED_TRACE(name);
        setPreference(QStringLiteral("AppName"), QString::fromLatin1(name));
        FrmConflicts& f = open();
        const bool on = QLatin1String(name) == QLatin1String("tfinance");
        EXPECT_EQ(f.multiBranch(), on);
        EXPECT_EQ(f.Check3->isChecked(), !on);
        EXPECT_EQ(f.Check3->isHidden(), !on);
        EXPECT_EQ(f.VSFlexGrid1->isHidden(), !on);
        EXPECT_EQ(f.Check1->isHidden(), !on);
        if (on) {
            // Inserted the other way round, so the names must come back in order as well as
            // trimmed.
            EXPECT_EQ(column(f.VSFlexGrid1, 0),
                      (QStringList{QStringLiteral("اصفهان"), QStringLiteral("شيراز")}));
        }
    }
    EXPECT_TRUE(boxes->shown().isEmpty());
}

TEST_P(ConflictsWindowTest, MalformedSettingsAreNamedAndTheListsOpenWithout) {
    setPreference(QStringLiteral("DifDetVaVs1"),
                  QStringLiteral("ACC_DET_CODE = '0001' OR 1 = 1; Password > 0"));
    setPreference(QStringLiteral("DifAgentAll"), QStringLiteral("10102) OR (1 = 1"));
    FrmConflicts& f = open();
    // Two settings are malformed, yet a single box must name them both.
    ASSERT_EQ(boxes->shown().size(), 1);
    EXPECT_TRUE(boxes->shown()[0].text.contains(QStringLiteral("DifDetVaVs1")));
    EXPECT_TRUE(boxes->shown()[0].text.contains(QStringLiteral("DifAgentAll")));
    // Not set: every detail account, every subsidiary; no current account without DifAgent1/2.
    EXPECT_EQ(f.DataCombo2->count(), 3);
    EXPECT_EQ(f.DataCombo3->count(), f.DCbMoein->count());
    EXPECT_EQ(f.DataCombo1->count(), 0);

    setPreference(QStringLiteral("DifDetVaVs1"), QStringLiteral("ACC_DET_CODE begins 00;Status = 1"));
    setPreference(QStringLiteral("DifAgentAll"), QStringLiteral("10102"));
    setPreference(QStringLiteral("DifAgent1"), QStringLiteral("10102"));
    // Assigning directly would build the new script while the old one still exists; the reset ends
    // the old one first. The new script also starts with no recorded boxes, which the next check
    // relies on.
    boxes.reset();
    boxes = std::make_unique<mb::ScopedScript>();
    FrmConflicts& g = open();
    EXPECT_TRUE(boxes->shown().isEmpty()) << boxes->shown().value(0).text.toStdString();
    EXPECT_EQ(g.DataCombo2->count(), 1); // 0002 is closed
    EXPECT_EQ(g.DataCombo3->count(), 1);
    EXPECT_EQ(g.DataCombo1->count(), 2); // the bank group of 10102
}

TEST_P(ConflictsWindowTest, MatchingFiltersWithoutReadingTheVouchersAgain) {
    item(QStringLiteral("040110"), QStringLiteral("10102-1-"), 900, 0, QStringLiteral("واگذاري چك 0123"));
    // The number is taken from the text and compared without leading zeros: 0123 above and 123
    // here are both cheque 123, with equal amounts on opposite sides, so they form a pair. Cheque
    // 9 has no partner.
    item(QStringLiteral("040111"), QStringLiteral("10102-1-"), 0, 900, QStringLiteral("وصول چك 123"));
    item(QStringLiteral("040112"), QStringLiteral("10102-1-"), 0, 400, QStringLiteral("وصول چك 9"));
    FrmConflicts& f = open();
    f.DCbMoein->setBoundText(QStringLiteral("10102"));
    f.JalaliDateControl1->setText(QStringLiteral("040101"));
    f.JalaliDateControl2->setText(QStringLiteral("040131"));
    f.CmdDone1->click();
    ASSERT_TRUE(boxes->shown().isEmpty()) << boxes->shown()[0].text.toStdString();
    // Three rows and the grand total.
    EXPECT_EQ(column(f.VSFReport, 3),
              (QStringList{QStringLiteral("123"), QStringLiteral("123"), QStringLiteral("9"), QString()}));
    // Column 5 sums the second amounts, 900 + 400 = 1,300; column 6 holds the single 900 of the
    // first.
    EXPECT_EQ(column(f.VSFReport, 5).last(), QStringLiteral("1,300"));
    EXPECT_EQ(column(f.VSFReport, 6).last(), QStringLiteral("900"));
    EXPECT_TRUE(f.LblCount->text().endsWith(QStringLiteral(" : 3")));

    // With the rows gone from the database, the two options can only give these results from what
    // the first run has already read.
    db().exec(QStringLiteral("DELETE FROM AccountDetail"));
    f.OptConf->click();
    // The pair of cheque 123 disappears, which leaves the unmatched row and the total, whose
    // number column is blank.
    EXPECT_EQ(column(f.VSFReport, 3), (QStringList{QStringLiteral("9"), QString()}));
    f.OptBalance->click();
    // The reverse choice: only the two rows of the pair remain, 0 and 900, above their total.
    EXPECT_EQ(column(f.VSFReport, 6),
              (QStringList{QStringLiteral("0"), QStringLiteral("900"), QStringLiteral("900")}));
}

TEST_P(ConflictsWindowTest, CustomerComparisonOfTheHeadOfficeAndABranch) {
    // The first customer owes 2,000,000 - 1,500,000 = 500,000, which the voucher item below
    // matches exactly. The second keeps the full 800,000 and has no item, so that one side of the
    // comparison is missing.
    sale(QStringLiteral("0001"), QStringLiteral("بانك ملي"), 2000000, 1500000, 0, QStringLiteral("1010201"),
         QStringLiteral("040110"));
    sale(QStringLiteral("0002"), QStringLiteral("بانك بسته"), 800000, 0, 5000, QStringLiteral("1010201"),
         QStringLiteral("040110"));
    item(QStringLiteral("040110"), QStringLiteral("10102-1-"), 500000, 0, QStringLiteral("فروش"));
    setPreference(QStringLiteral("SaleDB"), QStringLiteral("Sale1"));
    FrmConflicts& f = open();
    // No date: nothing runs.
    f.Command6->click();
    // Joining the column to one string makes the check hold for a grid without rows as well as for
    // one with blank cells.
    EXPECT_TRUE(column(f.VSFReport, 9).join(QString()).isEmpty());
    f.JalaliDateControl3->setText(QStringLiteral("040130"));
    f.Command6->click();
    ASSERT_TRUE(boxes->shown().isEmpty()) << boxes->shown()[0].text.toStdString();
    EXPECT_EQ(f.VSFReport->FixedRows(), 2);
    EXPECT_EQ(column(f.VSFReport, 4), (QStringList{QStringLiteral("500,000"), QStringLiteral("800,000"),
                                                   QStringLiteral("1,300,000")}));
    EXPECT_EQ(column(f.VSFReport, 7),
              (QStringList{QStringLiteral("500,000"), QString(), QStringLiteral("500,000")}));
    // Column 7 less column 4: 500,000 - 500,000 = 0, and for the second customer the blank counts
    // as zero, 0 - 800,000 = -800,000.
    EXPECT_EQ(column(f.VSFReport, 9),
              (QStringList{QStringLiteral("0"), QStringLiteral("-800,000"), QStringLiteral("-800,000")}));
    EXPECT_EQ(column(f.VSFReport, 8).last(), QStringLiteral("5,000"));

    f.Option3->click();
    f.Text1->setText(QStringLiteral("1000"));
    f.Command6->click();
    // Of the two customers only the one that differs by 800,000 is left with the limit of 1,000;
    // the other differs by 0. The total row stays and has no code.
    EXPECT_EQ(column(f.VSFReport, 2), (QStringList{QStringLiteral("0002"), QString()}));

    // A branch whose sales database the server does not hold ends the run in a box naming the setting.
    setPreference(QStringLiteral("AppName"), QStringLiteral("TFINANCE"));
    FrmConflicts& b = open();
    b.JalaliDateControl3->setText(QStringLiteral("040130"));
    b.VSFlexGrid1->setRow(1); // اصفهان, "Gone"
    b.Command6->click();
    ASSERT_EQ(boxes->shown().size(), 1);
    EXPECT_EQ(boxes->shown()[0].title, QStringLiteral("اخطار"));
    EXPECT_TRUE(boxes->shown()[0].text.contains(QStringLiteral("BankName")));
    // The run must stop before any figure reaches the grid, not after part of it.
    EXPECT_TRUE(column(b.VSFReport, 9).join(QString()).isEmpty());
    // The branch of Sale1 with its prefix.
    b.VSFlexGrid1->setRow(2);
    // Row 2 is شيراز, since the names are sorted. Both customer codes begin with its prefix 000,
    // so both are listed.
    b.Command6->click();
    EXPECT_EQ(column(b.VSFReport, 1).first(), QStringLiteral("شيراز"));
    EXPECT_EQ(column(b.VSFReport, 2),
              (QStringList{QStringLiteral("0001"), QStringLiteral("0002"), QString()}));
}

TEST_P(ConflictsWindowTest, PrintWithAnEmptyGridDoesNothing) {
    FrmConflicts& f = open();
    f.CmdPrint->click();
    EXPECT_TRUE(boxes->shown().isEmpty());
    EXPECT_TRUE(openPreviews().isEmpty());
    // A run that finds nothing leaves the header row only, and nothing to print.
    f.DCbMoein->setBoundText(QStringLiteral("10102"));
    // No voucher items were inserted in this test, so the run has an account to look for but
    // nothing to find.
    f.CmdDone1->click();
    EXPECT_EQ(f.VSFReport->DataRows(), 0);
    f.CmdPrint->click();
    EXPECT_TRUE(openPreviews().isEmpty());
}

DAFTAR_ENGINES(ConflictsWindowTest);

} // namespace
