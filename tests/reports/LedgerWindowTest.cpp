/*
 * Works the ledgers window the way a user does and checks what it prints. SetUp() logs in,
 * registers the report windows and stores three vouchers, keeping their keys for the tests. A test
 * opens the window from its menu entry, sets lists and dates, prints through a button or print(),
 * and reads the printed fields from the viewer or the rows from the recordset behind it. Choices
 * stay in the window from one print to the next, and open previews and shown messages pile up, so
 * the tests clear them between steps.
 */
#include "base/Money.h"
#include "platform/grid/DataCombo.h"
#include "platform/report/DataControl.h"
#include "platform/report/Format.h"
#include "reports/daftarkol/frmDaftarkol.h"
#include "reports/ReportWindows.h"
#include "tests/vouchers/VoucherWindowFixture.h"

#include <map>
#include <QTabWidget>

using reports::frmDaftarkol;
using server::LedgerReport;

namespace {

// The ledgers window over the demo company (1405), logged in as the administrator, with three
// vouchers of the year.
class LedgerWindowTest : public VoucherWindowFixture {
protected:
    struct Posting {
        const char* agent;
        int debit, credit;
    };
    struct Voucher {
        const char* date;
        QList<Posting> rows;
    };
    // Account 101 gets 5000 in debit and 1200 + 300 + 40 = 1540 in credit. Account 201 is posted
    // through two subsidiaries, so the general trial balance has 4 lines and the subsidiary one 5.
    const QList<Voucher> kVouchers{
        {"050110", {{"10101", 5000, 0}, {"40101", 0, 5000}}},
        {"050120", {{"20101", 1200, 0}, {"10101", 0, 1200}}},
        {"050205", {{"20102", 300, 0}, {"10101", 0, 300}, {"30201", 40, 0}, {"10101", 0, 40}}},
    };

    void SetUp() override {
        VoucherWindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        logIn(1);
        registerReportWindows();
        allowVoucherType({1});
        for (const Voucher& v : kVouchers) {
            QList<VoucherDbTest::Row> rows;
            for (const Posting& p : v.rows)
                rows << VoucherDbTest::Row{QString::fromLatin1(p.agent) + QStringLiteral("--"), p.debit,
                                           p.credit};
            // The number comes from storeVoucher(), so tests take keys from this list and do not
            // assume how vouchers are numbered.
            keys << QString::fromLatin1(v.date) + QLatin1Char('-') +
                        storeVoucher(1, 1405, QString::fromLatin1(v.date), rows).number;
        }
    }
    void TearDown() override {
        // Previews are closed while the fixture they were opened under still stands.
        closePreviews();
        VoucherWindowFixture::TearDown();
    }
    // Returns null when the menu entry does not give this window. ASSERT macros cannot be used in
    // a function that returns a value, so each caller asserts the pointer itself.
    frmDaftarkol* openWindow() {
        auto* w = qobject_cast<frmDaftarkol*>(window->openMenuWindow(QStringLiteral("mnu33")));
        EXPECT_NE(w, nullptr);
        return w;
    }
    // A code missing from the list leaves the index at -1 and fails here. The ASSERT leaves just
    // this helper; the calling test carries on.
    static void choose(DataCombo* list, const QString& code) {
        list->setBoundText(code);
        ASSERT_GE(list->currentIndex(), 0) << code.toStdString();
    }
    // Gives the rows the report was run on, so a test can check the query's result apart from the
    // printed layout.
    static Recordset rowsOf(report::ReportViewer* v) { return v->report().DataControl1()->Recordset; }
    static QStringList column(const Recordset& r, const QString& name) {
        QStringList out;
        for (int i = 0; i < r.rows().rowCount(); ++i)
            out << r.rows().value(i, name).toString();
        return out;
    }

    QStringList keys; // the year's voucher keys, in the order stored
};

// Sums added up here from the postings, against the lines the trial balances print.
TEST_P(LedgerWindowTest, TrialBalancesPrintTheSumsOfTheYearsPostings) {
    frmDaftarkol* w = openWindow();
    ASSERT_NE(w, nullptr);
    for (const bool general : {true, false}) {
        SCOPED_TRACE(general);
        std::map<QString, std::pair<Money, Money>> sums;
        Money debit, credit;
        for (const Voucher& v : kVouchers)
            for (const Posting& p : v.rows) {
                // Three characters give the general account, five the full subsidiary code. The
                // map sorts by code, and the printed lines are expected in that same order.
                auto& s = sums[QString::fromLatin1(p.agent).left(general ? 3 : 5)];
                s.first += Money::fromRials(p.debit);
                s.second += Money::fromRials(p.credit);
                debit += Money::fromRials(p.debit);
                credit += Money::fromRials(p.credit);
            }
        (general ? w->balancekol : w->agentbalance)->click();
        // click() returns no viewer, so it is looked up among the open previews; there must be
        // exactly one.
        const QList<report::ReportViewer*> shown = previews();
        ASSERT_EQ(shown.size(), 1);
        report::ReportViewer* v = shown.first();
        const QStringList codes = printed(v, QStringLiteral("Field20"));
        const QStringList debits = printed(v, QStringLiteral("Field9"));
        const QStringList credits = printed(v, QStringLiteral("Field10"));
        const QStringList debitBalances = printed(v, QStringLiteral("Field11"));
        const QStringList creditBalances = printed(v, QStringLiteral("Field12"));
        ASSERT_EQ(codes.size(), static_cast<int>(sums.size()));
        int i = 0;
        for (const auto& [code, s] : sums) {
            EXPECT_EQ(codes[i], code);
            EXPECT_EQ(debits[i], report::formatMoney(s.first, QStringLiteral("#,###"))) << code.toStdString();
            EXPECT_EQ(credits[i], report::formatMoney(s.second, QStringLiteral("#,###")))
                << code.toStdString();
            // A balance prints in one of the two columns: 101 gives 5000 - 1540 = 3460 under
            // debit, 401 gives -5000 and prints 5000 under credit. The other column stays empty,
            // and a zero balance would leave both empty.
            const Money balance = s.first - s.second;
            EXPECT_EQ(debitBalances[i], balance > Money() ? balance.toGroupedString() : QString());
            EXPECT_EQ(creditBalances[i], balance < Money() ? (-balance).toGroupedString() : QString());
            ++i;
        }
        // Both totals come to 6540, in the general and in the subsidiary balance alike.
        EXPECT_EQ(printed(v, QStringLiteral("Field25")), QStringList{debit.toGroupedString()});
        EXPECT_EQ(printed(v, QStringLiteral("Field26")), QStringList{credit.toGroupedString()});
        // With no range chosen the caption is reduced to a single line break.
        EXPECT_EQ(printed(v, QStringLiteral("cap")), QStringList{QStringLiteral("\n")});
        // Without this the second pass would find two previews and fail its size check.
        closePreviews();
    }
}

// The lists yield what the procedures compare; the chosen voucher, date and account ranges all
// narrow the print together and are named in the range caption.
TEST_P(LedgerWindowTest, ChosenRangesNarrowThePrintAndNameThemselves) {
    frmDaftarkol* w = openWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->main1->count(), 9);
    EXPECT_EQ(w->main1->itemText(0), QStringLiteral("101 - موجودي نقد و بانك"));
    // Index -1 means nothing is chosen, which leaves that side of the range open.
    EXPECT_EQ(w->main1->currentIndex(), -1);
    EXPECT_GE(w->doc1->findText(keys[1]), 0);
    // The list holds the full seven-character code as its data, the form the subsidiary range is
    // compared in.
    EXPECT_GE(w->moyen1->findData(QStringLiteral("6010102")), 0);

    // The voucher key drops voucher 1 and the date drops voucher 3. The account range agrees with
    // both, since 401 and 302 appear in those two vouchers alone.
    choose(w->doc1, keys[1]);
    choose(w->main1, QStringLiteral("101"));
    choose(w->main2, QStringLiteral("301"));
    w->JalaliDateControl2->setText(QStringLiteral("050204"));
    report::ReportViewer* v = w->print(LedgerReport::General);
    ASSERT_NE(v, nullptr) << boxTexts().join(" | ").toStdString();
    // Voucher 2 on and before 05/02/04, general accounts 101 to 301: voucher 2's two lines.
    const Recordset rows = rowsOf(v);
    EXPECT_EQ(column(rows, QStringLiteral("ACC_MAIN_CODE")), (QStringList{"101", "201"}));
    EXPECT_EQ(column(rows, QStringLiteral("ISSUE_DATE")), (QStringList{"050120", "050120"}));
    // Each open side is left out of the caption: the voucher has just a "from" and the date just a
    // "to".
    EXPECT_EQ(
        printed(v, QStringLiteral("cap")),
        QStringList{QStringLiteral(" از سند ") + keys[1] + QStringLiteral(" تا تاريخ 05/02/04\n") +
                    QStringLiteral(" از كل 101 - موجودي نقد و بانك تا كل 301 - حسابها و اسناد پرداختني\n")});

    // Cleared, the lists ask for nothing again.
    for (QPushButton* clear : w->Command1)
        clear->click();
    EXPECT_EQ(w->doc1->currentIndex(), -1);
    EXPECT_EQ(w->main2->currentIndex(), -1);
    server::LedgerRange range;
    QString caption;
    ASSERT_TRUE(w->composeRange(LedgerReport::Cost, range, caption));
    // The buttons clear the lists but not the date boxes, so the upper date set earlier is still
    // in the range.
    EXPECT_EQ(range, (server::LedgerRange{{}, {}, {}, QStringLiteral("050204"), {}, {}}));
}

// A from-code after the to-code prints the header only; a code that reads as SQL is a value like
// any other; a date of no day prints nothing and says so.
TEST_P(LedgerWindowTest, EmptyAndRefusedRanges) {
    frmDaftarkol* w = openWindow();
    ASSERT_NE(w, nullptr);
    choose(w->main1, QStringLiteral("401"));
    choose(w->main2, QStringLiteral("101"));
    report::ReportViewer* v = w->print(LedgerReport::General);
    ASSERT_NE(v, nullptr);
    // An empty result still counts as a print: the viewer exists, with one page, its title and no
    // row numbers.
    EXPECT_EQ(v->report().Pages->pageCount(), 1);
    EXPECT_EQ(printed(v, QStringLiteral("Label2")), QStringList{QStringLiteral("دفتر كل")});
    EXPECT_TRUE(printed(v, QStringLiteral("rowl")).isEmpty());
    closePreviews();

    w->main2->addItem(QStringLiteral("ساختگي"), QStringLiteral("999' OR '1' = '1"));
    // The new item is last in the list, so it is picked by position.
    w->main2->setCurrentIndex(w->main2->count() - 1);
    choose(w->main1, QStringLiteral("302"));
    v = w->print(LedgerReport::TrialGeneral);
    ASSERT_NE(v, nullptr) << boxTexts().join(" | ").toStdString();
    // Compared as text, the odd code is an upper bound above 401, so 302 and 401 remain. Were it
    // read as a condition, 101 and 201 would show up too.
    EXPECT_EQ(printed(v, QStringLiteral("Field20")), (QStringList{"302", "401"}));
    closePreviews();

    // Messages from earlier steps are dropped so that the comparison below sees just the one this
    // print raises.
    boxes->script().shown.clear();
    w->JalaliDateControl1->setText(QStringLiteral("051240"));
    EXPECT_EQ(w->print(LedgerReport::TrialGeneral), nullptr);
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("تاريخ نادرست است")});
    // Holds only because the earlier previews were closed above.
    EXPECT_TRUE(previews().isEmpty());
}

// Printed twice with the first preview open, the same report; a database failure shows its own
// text and leaves the window open.
TEST_P(LedgerWindowTest, EachPrintStartsAfreshAndAFailureLeavesTheWindowOpen) {
    frmDaftarkol* w = openWindow();
    ASSERT_NE(w, nullptr);
    report::ReportViewer* first = w->print(LedgerReport::General);
    ASSERT_NE(first, nullptr);
    // The debit and credit balance columns are joined into one list, so that both can be compared
    // with the second print at once.
    const QStringList balances =
        printed(first, QStringLiteral("Field11")) + printed(first, QStringLiteral("Field12"));
    EXPECT_EQ(printed(first, QStringLiteral("Field21")).size(), 4); // 101, 201, 302 and 401
    // Vouchers not yet final print their temporary numbers.
    EXPECT_EQ(printed(first, QStringLiteral("Field8")).first(), keys[0].section(QLatin1Char('-'), 1));
    // The first preview is still open here, so a balance or row number carried over from it would
    // show up as a difference.
    report::ReportViewer* second = w->print(LedgerReport::General);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(printed(second, QStringLiteral("Field11")) + printed(second, QStringLiteral("Field12")),
              balances);
    EXPECT_EQ(printed(second, QStringLiteral("rowl")), printed(first, QStringLiteral("rowl")));
    closePreviews();

    // Renaming the table makes the query fail inside the database. It has to be the last step, as
    // the reports cannot read the accounts afterwards.
    ASSERT_TRUE(db->Execute(QStringLiteral("ALTER TABLE AccMain RENAME TO AccMainGone")))
        << db->FirstErrorText().toStdString();
    boxes->script().shown.clear();
    EXPECT_EQ(w->print(LedgerReport::TrialGeneral), nullptr);
    ASSERT_EQ(boxTexts().size(), 1);
    // The wording comes from the database, so the test asks only that there is some.
    EXPECT_FALSE(boxTexts().first().isEmpty());
    EXPECT_TRUE(w->isVisible());
}

DAFTAR_ENGINES(LedgerWindowTest);

} // namespace
