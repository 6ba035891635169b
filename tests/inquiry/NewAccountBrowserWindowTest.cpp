/*
 * Drives the new account browser from the main window's menu as a user would, over two stored
 * vouchers, and reads the result from the grids, labels and buttons. A cmdVer button starts a path
 * with a browse listing; cmdTop buttons then drill from its current row, and cmdTop[0] steps back.
 * The tests follow that path and check what hangs on it: refused input, the request handed to the
 * turnover window, automatic matching and the printed preview. Click order matters, because a
 * disabled button ignores its click.
 */
#include "inquiry/browser/frmViewGeneral.h"
#include "inquiry/browser2/frmViewGeneral2.h"
#include "inquiry/InquiryWindows.h"
#include "inquiry/turnover/frmShowCycle.h"
#include "platform/dataview/CDataView.h"
#include "platform/report/ReportViewer.h"
#include "tests/vouchers/VoucherEditorCommandsFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QRadioButton>

using namespace inquiry;

namespace {

// The new account browser of the demo company over two stored vouchers: the cash box 10101
// debited 2,500 against 40101, and 10201 (detail 0101) debited 700 against the cash box.
class NewAccountBrowserWindowTest : public EditorCommandsTest {
protected:
    void SetUp() override {
        EditorCommandsTest::SetUp();
        // A skip or a fatal failure in the base only ends the base's own SetUp, so it has to be
        // asked for here before anything uses the login or the windows.
        if (IsSkipped() || HasFatalFailure()) return;
        registerInquiryWindows();
        list = loginAndOpen(1);
        ASSERT_NE(list, nullptr);
        stored(yy() + QStringLiteral("0105"), 2500);
        stored(yy() + QStringLiteral("0210"), 700, QStringLiteral("10201-0101-"), QStringLiteral("10101--"));
    }

    // Selects every entry of lstType, so no listing is narrowed by it. Returns null when the menu
    // opens something else, which callers must check before going on.
    frmViewGeneral2* openBrowser() {
        auto* b = qobject_cast<frmViewGeneral2*>(window->openMenuWindow(QStringLiteral("mnuprice")));
        EXPECT_NE(b, nullptr);
        if (b)
            for (int i = 0; i < b->lstType->count(); ++i)
                b->lstType->item(i)->setSelected(true);
        return b;
    }
    static QString shown(FlexGrid* g, int r, int c) {
        return g->indexOf(r, c).data(Qt::DisplayRole).toString();
    }
    // Row 0 holds the headings and is left out. A line is the code, debit turnover, credit
    // turnover, debit balance and credit balance. A zero amount shows as empty text, so its blanks
    // remain: "102 700  700 " has no credit turnover and no credit balance.
    static QStringList rows(CDataView& v) {
        QStringList out;
        FlexGrid* g = v.Grid();
        for (int r = 1; r < g->Rows(); ++r)
            out << shown(g, r, 1) + QLatin1Char(' ') + shown(g, r, 3) + QLatin1Char(' ') + shown(g, r, 4) +
                       QLatin1Char(' ') + shown(g, r, 5) + QLatin1Char(' ') + shown(g, r, 6);
        return out;
    }
    // The labels are numbered against the reading order, so they are taken from 3 down to 0 to
    // give the same order of amounts as rows(). Unlike the grid, a label shows zero as 0.
    static QString totals(const frmViewGeneral2& b) {
        return QStringList{b.lblSum[3]->text(), b.lblSum[2]->text(), b.lblSum[1]->text(), b.lblSum[0]->text()}
            .join(QLatin1Char(' '));
    }
    // Writes the index of an enabled button and a dot for a disabled one: "0.234567" means that
    // only button 1 is disabled.
    static QString enabled(const std::array<QPushButton*, 8>& buttons) {
        QString out;
        for (int i = 0; i < 8; ++i)
            out += buttons[i]->isEnabled() ? QChar(u'0' + i) : QChar(u'.');
        return out;
    }

    frmAccountMaster* list = nullptr;
};

TEST_P(NewAccountBrowserWindowTest, BrowsesDrillsAndStepsBack) {
    frmViewGeneral2* b = openBrowser();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->windowTitle(), QStringLiteral("مرور حسابهاي جديد"));
    EXPECT_EQ(b->cmbYearFrom->currentText(), yy());
    EXPECT_EQ(b->cmbMonthTo->currentText(), QStringLiteral("اسفند"));
    EXPECT_EQ(enabled(b->cmdTop), QStringLiteral("........"));
    EXPECT_EQ(enabled(b->cmdVer), QStringLiteral("01234567"));

    b->cmdVer[1]->click();
    EXPECT_TRUE(boxes->shown().isEmpty()) << boxTexts().join(" | ").toStdString();
    // The cash box was debited 2,500 and credited 700, which leaves a debit balance of 1,800. The
    // other two accounts moved on one side only.
    EXPECT_EQ(rows(*b->DataViewReview),
              (QStringList{"101 2,500 700 1,800 ", "102 700  700 ", "401  2,500  2,500"}));
    EXPECT_EQ(b->DataViewReview->Grid()->TextMatrix(0, 3), QStringLiteral("گردش بدهكار"));
    // Turnover is 2,500 + 700 on both sides. The balances are 1,800 + 700 on the debit side
    // against 2,500 on the credit side, so each pair of totals agrees.
    EXPECT_EQ(totals(*b), QStringLiteral("3,200 3,200 2,500 2,500"));
    // The level just listed can't be drilled to, and the browse buttons stay disabled until the
    // path is stepped back.
    EXPECT_EQ(enabled(b->cmdTop), QStringLiteral("0.234567"));
    EXPECT_EQ(enabled(b->cmdVer), QStringLiteral("........"));

    // From the cash box's general account to its subsidiaries, then its detail accounts.
    b->cmdTop[2]->click();
    EXPECT_TRUE(b->picGrid2->isVisibleTo(b));
    EXPECT_FALSE(b->picGrid1->isVisibleTo(b));
    // No row was picked after the listing, so the drill starts from its first row, 101, and the
    // other accounts drop out.
    EXPECT_EQ(rows(*b->DataViewDetail), QStringList{"10101 2,500 700 1,800 "});
    EXPECT_TRUE(b->windowTitle().startsWith(QStringLiteral("مرور كل 101 - ")));
    EXPECT_TRUE(b->windowTitle().endsWith(QStringLiteral(" به ريز معين ")));
    EXPECT_EQ(totals(*b), QStringLiteral("2,500 700 1,800 0"));
    // Levels 1 and 2 are both on the path now, so neither is offered again.
    EXPECT_EQ(enabled(b->cmdTop), QStringLiteral("0..34567"));

    // Back from the first step shows the browse listing and its totals again.
    b->cmdTop[0]->click();
    EXPECT_TRUE(b->picGrid1->isVisibleTo(b));
    EXPECT_EQ(totals(*b), QStringLiteral("3,200 3,200 2,500 2,500"));
    EXPECT_EQ(enabled(b->cmdVer), QStringLiteral("01234567"));
    EXPECT_EQ(b->windowTitle(), QStringLiteral("مرور حسابهاي جديد"));

    // The second subsidiary's detail code filters the general accounts.
    b->cmdVer[4]->click();
    // Only the second voucher carries a detail code, so its 700 is all this level can show.
    EXPECT_EQ(rows(*b->DataViewReview), QStringList{"0101 700  700 "});
    b->cmdTop[1]->click();
    EXPECT_EQ(rows(*b->DataViewDetail), QStringList{"102 700  700 "});
    // Besides 4, which was browsed, and 1, which was drilled to, level 5 is disabled too.
    EXPECT_EQ(enabled(b->cmdTop), QStringLiteral("0.23..67"));
    EXPECT_TRUE(boxes->shown().isEmpty()) << boxTexts().join(" | ").toStdString();
}

// Bad input is refused with its message; nothing is listed and the path and grids stay.
TEST_P(NewAccountBrowserWindowTest, BadInputListsNothing) {
    frmViewGeneral2* b = openBrowser();
    ASSERT_NE(b, nullptr);
    b->cmdVer[2]->click();
    const QStringList before = rows(*b->DataViewReview);
    ASSERT_EQ(before.size(), 3);
    // Stepping back enables the browse buttons while the review grid keeps its three rows, so the
    // clicks below really run and there is a listing they could spoil.
    b->cmdTop[0]->click();

    b->txtCode->setText(QStringLiteral("101010101010101"));
    b->cmdVer[1]->click();
    EXPECT_EQ(boxTexts().last(), QStringLiteral("طول كد بزرگتر از مقدار مجاز است"));
    // Still the level of the last listing that succeeded, not the 1 just asked for.
    EXPECT_EQ(b->state().reviewLevel, 2);
    EXPECT_EQ(enabled(b->cmdVer), QStringLiteral("01234567"));
    EXPECT_EQ(rows(*b->DataViewReview), before);

    // The code has to go first, or its refusal would hide the one for the number range.
    b->txtCode->clear();
    b->ChkDtNo->setChecked(true);
    b->OptDocNo->setChecked(true);
    b->DocFrom->setText(QStringLiteral("۱"));
    // One more than the largest number allowed. The lower bound is a valid Persian 1, so the upper
    // bound alone causes the refusal.
    b->DocTo->setText(QStringLiteral("2147483648"));
    b->cmdVer[1]->click();
    EXPECT_EQ(boxTexts().last(), QStringLiteral("شماره سند بايد عددي از 1 تا 2147483647 باشد"));
    EXPECT_EQ(b->state().reviewLevel, 2);
    EXPECT_EQ(rows(*b->DataViewReview), before);

    // Persian digits count: the first voucher alone.
    b->DocTo->setText(QStringLiteral("۱"));
    b->cmdVer[1]->click();
    // With the range 1 to 1 the second voucher is gone: 102 disappears and the cash box loses its
    // credit of 700, so its balance is the full 2,500.
    EXPECT_EQ(rows(*b->DataViewReview), (QStringList{"101 2,500  2,500 ", "401  2,500  2,500"}));
}

// The turnover window takes this window's number range; the older browser, opening it next,
// leaves no range behind.
TEST_P(NewAccountBrowserWindowTest, TheTurnoverRequestCarriesTheRangeOnlyFromThisWindow) {
    frmViewGeneral2* b = openBrowser();
    ASSERT_NE(b, nullptr);
    b->ChkDtNo->setChecked(true);
    b->OptDocNo->setChecked(true);
    b->DocFrom->setText(QStringLiteral("1"));
    b->DocTo->setText(QStringLiteral("5"));
    b->cmdVer[2]->click();
    // The turnover request takes its account from the current row, so this must hold before the
    // click for the code checked below to mean anything.
    ASSERT_EQ(b->DataViewReview->currentRecord().Fields(QStringLiteral("Code")).toString(),
              QStringLiteral("10101"));
    b->cmdTurnOver->click();
    settle();
    frmShowCycle* w = frmShowCycle::instance();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->request().moiencode1, QStringLiteral("10101"));
    EXPECT_EQ(w->request().DocNFrom + QLatin1Char('-') + w->request().DocNTo, QStringLiteral("1-5"));
    // The range was given by number, so no date may come along with it.
    EXPECT_TRUE(w->request().FromDate.isEmpty());
    EXPECT_EQ(w->request().theYear, yy());

    // Opened while the turnover window still holds the range 1-5, which is what could leak into
    // the next request.
    auto* old = qobject_cast<frmViewGeneral*>(window->openMenuWindow(QStringLiteral("mnu24")));
    ASSERT_NE(old, nullptr);
    old->Command1[1]->click();
    old->VSFlexGrid1->setRow(1);
    old->Gardesh_c->click();
    settle();
    // The account is checked first, to show that the older browser's request arrived; the empty
    // range then belongs to that request.
    EXPECT_EQ(frmShowCycle::instance()->request().moiencode1, QStringLiteral("10101"));
    EXPECT_TRUE(frmShowCycle::instance()->request().DocNFrom.isEmpty());
    EXPECT_TRUE(frmShowCycle::instance()->request().DocNTo.isEmpty());
    frmShowCycle::instance()->close();
    settle();
}

// Matching from the browse listing needs a subsidiary level; from it the cash box's equal debit
// and credit pair.
TEST_P(NewAccountBrowserWindowTest, AutomaticMatchingFromASubsidiaryBrowse) {
    // Debits the cash box with 700, the same amount the second voucher credits to it.
    stored(yy() + QStringLiteral("0301"), 700);
    frmViewGeneral2* b = openBrowser();
    ASSERT_NE(b, nullptr);
    // A general account is not enough to match on, so this click must end in the message and store
    // nothing.
    b->cmdVer[1]->click();
    b->cmdAutoAnalyse->click();
    EXPECT_EQ(boxTexts().last(), QStringLiteral("حساب معين انتخاب نشده است"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Analysis")), 0);
    b->cmdTop[0]->click();
    b->cmdVer[2]->click();
    ASSERT_EQ(b->DataViewReview->currentRecord().Fields(QStringLiteral("Code")).toString(),
              QStringLiteral("10101"));
    b->OptAutoAnalayse[1]->setChecked(true);
    // The earlier refusal is still in the list of boxes, so the check compares counts instead of
    // expecting none.
    const qsizetype shown = boxes->shown().size();
    b->cmdAutoAnalyse->click();
    EXPECT_EQ(boxes->shown().size(), shown) << boxTexts().join(" | ").toStdString();
    // The debit and the credit of 700 make the one match; the debit of 2,500 has no equal and
    // stays open.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Analysis")), 1);
}

// Print does nothing before a listing; then it previews the listing on show with its title and
// period, the drill listing under the window's caption.
TEST_P(NewAccountBrowserWindowTest, PrintsTheListingOnShow) {
    frmViewGeneral2* b = openBrowser();
    ASSERT_NE(b, nullptr);
    b->cmdReport->click();
    settle();
    EXPECT_TRUE(previews().isEmpty());
    // Collects the texts of the items with the given name, in page order. Unless exactly one
    // preview is open it returns the number of previews instead, so a failed comparison tells what
    // went wrong.
    const auto printed = [&](const char* name) {
        QStringList out;
        const QList<report::ReportViewer*> opened = previews();
        if (opened.size() != 1) return QStringList{QStringLiteral("previews: %1").arg(opened.size())};
        for (const report::Page& p : opened.first()->report().Pages->pages)
            for (const report::PlacedItem& i : p.items)
                if (i.name == QLatin1String(name)) out << report::itemText(i, 0);
        return out;
    };
    b->cmdVer[1]->click();
    b->cmdReport->click();
    settle();
    EXPECT_EQ(printed("lblRep"), QStringList{QStringLiteral("مرور در سطح كل")});
    EXPECT_EQ(printed("lblAz"), QStringList{QStringLiteral("از فروردين سال ") + yy()});
    EXPECT_EQ(printed("Field20"), (QStringList{"101", "102", "401"}));
    // The total of 2,500 and 700, read here without the thousands separator that the window shows.
    EXPECT_EQ(printed("Field25"), QStringList{QStringLiteral("3200")});
    // The first preview has to be closed, or printed() would find two after the next click.
    closePreviews();

    b->cmdTop[2]->click();
    b->cmdReport->click();
    settle();
    EXPECT_EQ(printed("lblRep"), QStringList{b->windowTitle()});
    // The drill listing is printed now and not the browse listing beneath it, which would give
    // three codes.
    EXPECT_EQ(printed("Field20"), QStringList{QStringLiteral("10101")});
    closePreviews();
}

DAFTAR_ENGINES(NewAccountBrowserWindowTest);

} // namespace
