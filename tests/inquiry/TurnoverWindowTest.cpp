/*
 * Drives the turnover window as a user would, by clicks, keys and box edits, against stored
 * vouchers, and compares the grid, the marks and the database afterwards. A first test without a
 * window checks how code boxes are split into procedure arguments. The fixture opens the single
 * window instance for the cash box and answers modal dialogs through a replaceable function, which
 * has to be set before the click that opens the dialog. The later fixture stores 700 rows, so that
 * the window can be caught between its first screen and the rest of the listing, which arrives
 * while events are processed.
 */
#include "core/grid/Frm_ExportToExcel.h"
#include "core/VoucherChanges.h"
#include "inquiry/counter/frmTarafHesab.h"
#include "inquiry/notice/frmElamieh.h"
#include "inquiry/turnover/frmShowCycle.h"
#include "inquiry/turnover/TurnoverQuery.h"
#include "platform/grid/FlexGrid.h"
#include "platform/MessageBox.h"
#include "tests/vouchers/VoucherEditorCommandsFixture.h"
#include "vouchers/editor/frmAccountDetail.h"
#include "vouchers/filters/FrmFilter_.h"
#include "vouchers/viewer/frmAccountdetailv.h"
#include "vouchers/voucher/VoucherRows.h"

#include <algorithm>
#include <QCheckBox>
#include <QHeaderView>
#include <QInputDialog>
#include <QRadioButton>

using inquiry::TurnoverRequest;
using server::TurnoverMode;

namespace {

// The split of the code boxes and what the boxes send, by the demo's code lengths.
TEST(TurnoverCall, CodeBoxesSplitIntoTheirLevels) {
    // By these lengths a first-level subsidiary code ends at 1 + 2 + 2 = 5 digits and a
    // second-level one at 7.
    const codes::CodeLengths l{1, 2, 2, 2, 4, 4, 2, 2};
    TurnoverRequest r;
    r.kolcode = QStringLiteral("101");
    r.moiencode1 = QStringLiteral("10101");
    r.tafcode1 = QStringLiteral("0001");
    r.markazcode1 = QStringLiteral("03");
    r.FromDate = QStringLiteral("050101");
    r.ToDate = QStringLiteral("051229");
    struct Case {
        const char* box;
        QString text;
        QStringList sent; // moien1, moien2, taf1, taf2, markaz1, markaz2
    } cases[] = {
        {"none", QString(), {"10101", "", "0001", "", "03", ""}},
        {"subsidiary", QStringLiteral("10102"), {"10102", "", "0001", "", "03", ""}},
        {"subsidiary", QStringLiteral("6010101"), {"60101", "6010101", "0001", "", "03", ""}},
        {"subsidiary", QStringLiteral("۱۰۱۰۲"), {"10102", "", "0001", "", "03", ""}},
        {"detail", QStringLiteral("0102"), {"10101", "", "0102", "", "03", ""}},
        {"detail", QStringLiteral("01020007"), {"10101", "", "0102", "0007", "03", ""}},
        {"cost", QStringLiteral("01"), {"10101", "", "0001", "", "01", ""}},
        {"cost", QStringLiteral("0102"), {"10101", "", "0001", "", "01", "0102"}},
    };
    for (const Case& k : cases) {
        inquiry::TurnoverBoxes b;
        // The choice below falls through to the cost box for any other name, so "none" lands there
        // too, with an empty text.
        const QString box = QString::fromLatin1(k.box);
        (box == QLatin1String("subsidiary") ? b.subsidiary
         : box == QLatin1String("detail")   ? b.detail
                                            : b.cost) = k.text;
        if (box == QLatin1String("none")) b.cost.clear();
        const inquiry::TurnoverCall c = inquiry::turnoverCall(r, b, TurnoverMode::Account, l);
        EXPECT_EQ(
            (QStringList{c.moiencode1, c.moiencode2, c.tafcode1, c.tafcode2, c.markazcode1, c.markazcode2}),
            k.sent)
            << k.box << " " << k.text.toStdString();
        EXPECT_EQ(c.kolcode, QStringLiteral("101"));
    }
    // A date in its box lists that day alone; switched off, the boxes send nothing.
    inquiry::TurnoverBoxes day;
    day.date = QStringLiteral("۰۵۰۳۱۰");
    day.docRow = QStringLiteral("12");
    QVariantList args = inquiry::turnoverCall(r, day, TurnoverMode::Remain, l).arguments(r);
    // The arguments are read by position below, so a changed count must stop the test before an
    // index goes out of range.
    ASSERT_EQ(args.size(), 21);
    // Places 16 and 17 are the two ends of the date range; the day box puts the same day in both,
    // over the request's whole year.
    EXPECT_EQ(args[16].toString(), QStringLiteral("050310"));
    EXPECT_EQ(args[17].toString(), QStringLiteral("050310"));
    EXPECT_EQ(args[10].toString(), QStringLiteral("12"));
    EXPECT_EQ(args[14].toString(), QStringLiteral("RemainTasvieh"));
    // Switched off, the boxes keep their text but the request's own dates are sent again.
    day.on = false;
    args = inquiry::turnoverCall(r, day, TurnoverMode::Account, l).arguments(r);
    EXPECT_EQ(args[16].toString(), QStringLiteral("050101"));
    EXPECT_TRUE(args[10].toString().isEmpty());
    // Each code box takes both levels of its codes.
    const inquiry::TurnoverBoxLengths lengths = inquiry::turnoverBoxLengths(l);
    // 1 + 2 + 2 + 2 for the subsidiary, 4 + 4 for the detail and 2 + 2 for the cost centre.
    EXPECT_EQ(lengths.subsidiary, 7);
    EXPECT_EQ(lengths.detail, 8);
    EXPECT_EQ(lengths.cost, 4);
}

// The demo company: vouchers on the cash box 10101 against capital 40101, the turnover window
// opened for the cash box over the year.
class TurnoverWindowTest : public EditorCommandsTest {
protected:
    void TearDown() override {
        // The window is closed and its pending events run while the base fixture is still whole,
        // so no window is left for the next test to reuse.
        if (frmShowCycle* w = frmShowCycle::instance()) w->close();
        settle();
        EditorCommandsTest::TearDown();
    }

    TurnoverRequest cashBox() const {
        TurnoverRequest r;
        r.theYear = yy();
        r.theMonth = QStringLiteral("12");
        r.kolcode = QStringLiteral("101");
        r.moiencode1 = QStringLiteral("10101");
        r.FromDate = yy() + QStringLiteral("0101");
        // The twelfth Jalali month has a 30th day only in leap years, so the range ends on a day
        // that exists in each year.
        r.ToDate = yy() + QStringLiteral("1229");
        r.addressee = QStringLiteral("صندوق");
        return r;
    }
    frmShowCycle* openTurnover(const TurnoverRequest& r) {
        inquiry::openTurnover(r, window.get());
        settle();
        frmShowCycle* w = frmShowCycle::instance();
        // This check doesn't stop the test, so a null window can be returned and callers assert on
        // it themselves.
        EXPECT_NE(w, nullptr);
        return w;
    }
    // The administrator's turnover of the cash box over three vouchers of 700, 300 and 900.
    frmShowCycle* openThreeCashRows() {
        logIn(1);
        // A fatal failure inside logIn() ends only that function, so it has to be asked for here.
        if (HasFatalFailure()) return nullptr;
        stored(yy() + QStringLiteral("0105"), 700);
        stored(yy() + QStringLiteral("0106"), 300);
        stored(yy() + QStringLiteral("0107"), 900);
        return openTurnover(cashBox());
    }
    static QStringList column(const frmShowCycle& w, int col) {
        QStringList out;
        // Starts below the fixed rows, so the header's text is not part of the result.
        for (int r = w.MSHFlexGrid1->FixedRows(); r < w.MSHFlexGrid1->Rows(); ++r)
            out << w.MSHFlexGrid1->TextMatrix(r, col);
        return out;
    }
    static void leaveBox(frmShowCycle& w, int box, const QString& text) {
        w.Text1[box]->setFocus();
        w.Text1[box]->setText(text);
        // QLineEdit sends textEdited for typing but not for setText(), so the signal is raised by
        // hand. Moving the focus to the grid next is what leaves the box and applies it.
        Q_EMIT w.Text1[box]->textEdited(text);
        w.MSHFlexGrid1->setFocus();
        QApplication::processEvents();
    }
    // The find box answered with `text`.
    void answerFind(const QString& text) {
        // The text is captured by value, because the dialog asks for it after this function has
        // returned. Any other dialog is answered 0, which is a rejection.
        modal = [text](QDialog& d) {
            auto* in = qobject_cast<QInputDialog*>(&d);
            if (!in) return 0;
            in->setTextValue(text);
            return int(QDialog::Accepted);
        };
    }
    static bool marked(const frmShowCycle& w, int row) {
        // Reads the mark as painted, by the back colour of column 1; isMarked() reads the window's
        // own record, and tests compare both.
        return w.MSHFlexGrid1->CellBackColor(w.MSHFlexGrid1->FixedRows() + row, 1) == QColor(224, 224, 224);
    }
    void clickRow(frmShowCycle& w, int row) {
        const QModelIndex index = w.MSHFlexGrid1->indexOf(w.MSHFlexGrid1->FixedRows() + row, 7);
        // Scrolled to first, since a row outside the viewport has no place there to click.
        w.MSHFlexGrid1->scrollTo(index);
        QTest::mouseClick(w.MSHFlexGrid1->viewport(), Qt::LeftButton, {},
                          w.MSHFlexGrid1->visualRect(index).center());
    }
};

TEST_P(TurnoverWindowTest, ListsTheAccountsRowsWithTheirColumns) {
    logIn(1);
    const VoucherDbTest::Saved a = stored(yy() + QStringLiteral("0105"), 1250.5);
    const VoucherDbTest::Saved b =
        stored(yy() + QStringLiteral("0110"), 500, QStringLiteral("40101--"), QStringLiteral("10101--"));
    // The second voucher has the codes swapped, so the cash box is on its credit side and both
    // amount columns get tested.
    frmShowCycle* w = openTurnover(cashBox());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("گردش حساب"));
    FlexGrid* g = w->MSHFlexGrid1;
    EXPECT_EQ(g->Cols(), 17);
    EXPECT_EQ(g->TextMatrix(0, 1), QStringLiteral("شماره سند  فرعي"));
    EXPECT_TRUE(g->ColHidden(3));
    EXPECT_TRUE(g->ColHidden(16));
    EXPECT_EQ(column(*w, 1), (QStringList{a.number, b.number}));
    EXPECT_EQ(column(*w, 2), (QStringList{yy() + QStringLiteral("/01/05"), yy() + QStringLiteral("/01/10")}));
    EXPECT_EQ(column(*w, 6), (QStringList{QStringLiteral("10101"), QStringLiteral("10101")}));
    // The side without an amount shows an empty cell rather than a zero.
    EXPECT_EQ(column(*w, 8), (QStringList{QStringLiteral("1,250.5"), QString()}));
    EXPECT_EQ(column(*w, 9), (QStringList{QString(), QStringLiteral("500")}));
    ASSERT_EQ(w->rows().size(), 2);
    // The row itself holds the exact amount, independent of the grouped text in the cell.
    EXPECT_EQ(w->rows()[0].debit, *Money::read(QStringLiteral("1250.5")));
    EXPECT_EQ(w->request().addressee, QStringLiteral("صندوق"));
    // The filter boxes take both levels of their codes.
    EXPECT_EQ(w->Text1[3]->maxLength(), 7);
    EXPECT_EQ(w->Text1[2]->maxLength(), 8);
    EXPECT_EQ(w->Text1[1]->maxLength(), 4);
}

TEST_P(TurnoverWindowTest, MarksByClickKeyAndButtonsAndTheySurviveASort) {
    frmShowCycle* w = openThreeCashRows();
    ASSERT_NE(w, nullptr);
    clickRow(*w, 0);
    EXPECT_TRUE(marked(*w, 0));
    EXPECT_TRUE(w->isMarked(0));
    // A character key marks the current row and moves on; on the last row it stays.
    w->MSHFlexGrid1->setFocus();
    // Grid rows count the header, data rows do not: grid row 2 is data row 1.
    w->MSHFlexGrid1->setRow(2);
    QTest::keyClick(w->MSHFlexGrid1, Qt::Key_A);
    EXPECT_TRUE(w->isMarked(1));
    EXPECT_EQ(w->MSHFlexGrid1->Row(), 3);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("3"));
    QTest::keyClick(w->MSHFlexGrid1, Qt::Key_A);
    EXPECT_TRUE(w->isMarked(2));
    EXPECT_EQ(w->MSHFlexGrid1->Row(), 3);
    // On the last row the key has nowhere to move on to, so a second press unmarks the same row.
    // That leaves the 700 and the 300 marked.
    QTest::keyClick(w->MSHFlexGrid1, Qt::Key_A);
    EXPECT_FALSE(w->isMarked(2));
    EXPECT_EQ(w->markedRows().size(), 2);

    // The header sorts by value; the marks go with their rows.
    const QHeaderView* header = w->MSHFlexGrid1->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(8) + 5, header->height() / 2));
    EXPECT_EQ(w->SortCols, QStringLiteral("debit_amount "));
    EXPECT_EQ(column(*w, 8),
              (QStringList{QStringLiteral("300"), QStringLiteral("700"), QStringLiteral("900")}));
    // The marked 700 and 300 now stand at places 0 and 1, and the unmarked 900 at place 2. Marks
    // kept by position would pass here too, so the column check above matters.
    EXPECT_EQ((QList<bool>{w->isMarked(0), w->isMarked(1), w->isMarked(2)}),
              (QList<bool>{true, true, false}));
    EXPECT_TRUE(marked(*w, 0));
    EXPECT_FALSE(marked(*w, 2));
    // A second click on the same column turns the order round.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(8) + 5, header->height() / 2));
    EXPECT_EQ(w->SortCols, QStringLiteral("debit_amount desc "));

    w->Command6->click();
    EXPECT_EQ(w->markedRows().size(), 3);
    w->Command5->click();
    EXPECT_TRUE(w->markedRows().isEmpty());
    EXPECT_FALSE(marked(*w, 0));
}

TEST_P(TurnoverWindowTest, FilterBoxesNarrowAndBadInputKeepsTheList) {
    logIn(1);
    const VoucherDbTest::Saved a = stored(yy() + QStringLiteral("0105"), 700);
    const VoucherDbTest::Saved b = stored(yy() + QStringLiteral("0210"), 300);
    frmShowCycle* w = openTurnover(cashBox());
    ASSERT_NE(w, nullptr);
    // Box 7 is the date box; only the second voucher is of that day.
    leaveBox(*w, 7, yy() + QStringLiteral("0210"));
    EXPECT_EQ(column(*w, 1), QStringList{b.number});
    EXPECT_EQ(w->issue, yy() + QStringLiteral("0210"));
    // The boxes switched off list as if empty, and keep their text.
    w->Check1->click();
    EXPECT_EQ(column(*w, 1), (QStringList{a.number, b.number}));
    EXPECT_FALSE(w->Text1[7]->isEnabled());
    EXPECT_EQ(w->Text1[7]->text(), yy() + QStringLiteral("0210"));
    w->Check1->click();
    EXPECT_EQ(column(*w, 1), QStringList{b.number});
    leaveBox(*w, 7, QString());

    // A day that does not exist is refused; the list, its marks and current row stay.
    w->Command6->click();
    w->MSHFlexGrid1->setRow(2);
    // Refused only in a year whose twelfth month has 29 days, so this relies on the test's fiscal
    // year not being a leap year.
    leaveBox(*w, 7, yy() + QStringLiteral("1230"));
    EXPECT_EQ(boxTexts().last(), QStringLiteral("تاريخ نادرست است"));
    EXPECT_EQ(column(*w, 1), (QStringList{a.number, b.number}));
    EXPECT_EQ(w->markedRows().size(), 2);
    EXPECT_EQ(w->MSHFlexGrid1->Row(), 2);
    leaveBox(*w, 7, QString());

    // The subsidiary box replaces the subsidiary; the general account stays the request's.
    leaveBox(*w, 3, QStringLiteral("10102"));
    EXPECT_TRUE(w->rows().isEmpty());
    leaveBox(*w, 3, QStringLiteral("10101"));
    EXPECT_EQ(w->rows().size(), 2);
    leaveBox(*w, 3, QString());

    // A failing listing is told; grid, marks and current row stay.
    w->MSHFlexGrid1->setRow(2);
    w->Command6->click();
    TurnoverRequest bad = w->request();
    // A voucher number that is not a number makes the listing itself fail, past the checks of the
    // boxes.
    bad.DocNFrom = QStringLiteral("x");
    // Counted just before, because the refused date has already shown a message.
    const int shown = boxes->shown().size();
    w->open(bad);
    EXPECT_EQ(boxes->shown().size(), shown + 1);
    EXPECT_EQ(column(*w, 1), (QStringList{a.number, b.number}));
    EXPECT_EQ(w->markedRows().size(), 2);
    EXPECT_EQ(w->MSHFlexGrid1->Row(), 2);
}

// What the browsers fill goes whole: the older one's opening after the newer one lists no range
// or group of the earlier opening.
TEST_P(TurnoverWindowTest, EachOpeningListsItsOwnRequestWhole) {
    logIn(1);
    const VoucherDbTest::Saved a = stored(yy() + QStringLiteral("0105"), 700);
    const VoucherDbTest::Saved b = stored(yy() + QStringLiteral("0106"), 300);
    TurnoverRequest newer = cashBox();
    // The group and the voucher range are what the second opening must not inherit.
    newer.groupcode = QStringLiteral("1");
    newer.DocNFrom = b.number;
    newer.DocNTo = b.number;
    frmShowCycle* w = openTurnover(newer);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(column(*w, 1), QStringList{b.number});
    // The same window is reused, so the pointer taken above still shows the new listing.
    openTurnover(cashBox());
    EXPECT_EQ(column(*w, 1), (QStringList{a.number, b.number}));
    EXPECT_TRUE(w->request().groupcode.isEmpty());
    EXPECT_TRUE(w->request().DocNFrom.isEmpty());
}

// The filter window's conditions replace only its own part: the opener's types stay.
TEST_P(TurnoverWindowTest, TheFilterWindowKeepsTheOpenersTypes) {
    logIn(1);
    const VoucherDbTest::Saved a = stored(yy() + QStringLiteral("0105"), 700);
    const VoucherDbTest::Saved b = stored(yy() + QStringLiteral("0106"), 300);
    TurnoverRequest r = cashBox();
    // The opener asks for voucher type 1; the filter dialog below sets only a voucher number.
    r.myWhere.setTypes({{1}, {}, {}});
    frmShowCycle* w = openTurnover(r);
    ASSERT_NE(w, nullptr);
    bool shown = false;
    modal = [&](QDialog& d) {
        auto* f = qobject_cast<FrmFilter_1*>(&d);
        if (!f) return 0;
        shown = true;
        EXPECT_TRUE(f->Tag.isEmpty());
        f->TxtFSanad->setText(b.number);
        f->CmdTaeed->click();
        return 1;
    };
    w->Command4->click();
    // The checks inside the modal function run only if the dialog opens, so the opening is checked
    // on its own.
    EXPECT_TRUE(shown);
    EXPECT_EQ(column(*w, 1), QStringList{b.number});
    // Both parts have to be there at once: the opener's type and the dialog's new term.
    EXPECT_EQ(w->request().myWhere.types().included, QList<int>{1});
    EXPECT_FALSE(w->request().myWhere.terms().isEmpty());
    EXPECT_NE(a.number, b.number);
}

TEST_P(TurnoverWindowTest, TheAnalysisViewsNeedTheRight) {
    logIn(1);
    frmShowCycle* w = openTurnover(cashBox());
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->Command1->isEnabled());
    // The remaining view is one of matching, so the matching button becomes usable in it and is
    // disabled again in the plain turnover.
    w->Option1[2]->click();
    EXPECT_EQ(w->mode(), TurnoverMode::Remain);
    EXPECT_TRUE(w->Command1->isEnabled());
    w->Option1[0]->click();
    EXPECT_FALSE(w->Command1->isEnabled());
    // Closed before the second login, so that the next opening builds a window for user 2 instead
    // of reusing this one.
    w->close();
    settle();

    logIn(2);
    w = openTurnover(cashBox());
    ASSERT_NE(w, nullptr);
    for (int i = 1; i < 4; ++i)
        EXPECT_TRUE(w->Option1[i]->isHidden()) << i;
    EXPECT_FALSE(w->Option1[0]->isEnabled());
    EXPECT_TRUE(w->Option1[0]->isChecked());
    for (QPushButton* b : {w->Command1, w->Command2, w->Command3, w->Command7})
        EXPECT_TRUE(b->isHidden());
    // Reached past the hidden controls, a view that needs the right stays the turnover's.
    w->Option1[2]->click();
    EXPECT_EQ(w->mode(), TurnoverMode::Account);
}

// The matching settings count only when they are "Y" exactly.
TEST_P(TurnoverWindowTest, MatchingSettingsAreReadWhenTheWindowOpens) {
    logIn(1);
    // Stored before the opening, which is when the window reads them. The second value differs
    // from the first only by its small letter.
    setPreference(QStringLiteral("AnalyseDifYear"), QStringLiteral("Y"));
    setPreference(QStringLiteral("AnalyseDifLedger"), QStringLiteral("y"));
    frmShowCycle* w = openTurnover(cashBox());
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->analyseDifYear());
    EXPECT_FALSE(w->analyseDifLedger());
}

TEST_P(TurnoverWindowTest, TheVoucherOfTheCurrentRowOpensInTheViewer) {
    logIn(1);
    const VoucherDbTest::Saved a = stored(yy() + QStringLiteral("0105"), 700);
    frmShowCycle* w = openTurnover(cashBox());
    ASSERT_NE(w, nullptr);
    w->MSHFlexGrid1->setRow(1);
    w->sanad_c->click();
    settle();
    frmAccountdetailv* v = frmAccountdetailv::instance();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->Listid, a.id.toLongLong());
    // Closed here so that a null instance at the end shows that the second click opened no viewer.
    v->close();
    settle();
    // A row deleted meanwhile opens nothing.
    db->Execute(QStringLiteral("DELETE FROM AccountDetail WHERE masterid = ?"), {a.id});
    w->sanad_c->click();
    settle();
    EXPECT_EQ(boxTexts().last(), QStringLiteral("اطلاعاتي وجود ندارد"));
    EXPECT_EQ(frmAccountdetailv::instance(), nullptr);
}

// Saves in the editor and the viewer and a deletion from the voucher list refill the window; its
// current row stays on the same voucher row.
TEST_P(TurnoverWindowTest, VoucherWritesElsewhereRefillTheWindow) {
    frmAccountMaster* list = loginAndOpen(1);
    ASSERT_NE(list, nullptr);
    const VoucherDbTest::Saved a = stored(yy() + QStringLiteral("0105"), 700);
    const VoucherDbTest::Saved b = stored(yy() + QStringLiteral("0106"), 300);
    // Four rows with two on the cash box, so this voucher gives two lines of the turnover, 1,000
    // and 500.
    const VoucherDbTest::Saved c = storeVoucher(1, gFiscalYear, yy() + QStringLiteral("0107"),
                                                {{QStringLiteral("10101--"), 1000, 0},
                                                 {QStringLiteral("40101--"), 0, 1000},
                                                 {QStringLiteral("10101--"), 500, 0},
                                                 {QStringLiteral("40101--"), 0, 500}});
    frmShowCycle* w = openTurnover(cashBox());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(column(*w, 8), (QStringList{"700", "300", "1,000", "500"}));
    w->MSHFlexGrid1->setRow(2);
    // The key is kept as a number, because a refill replaces the rows that the pointer refers to.
    const qint64 key = w->currentRow()->key;
    w->Command6->click();

    // The editor: the first voucher's amounts become 750.
    frmAccountDetail* e = editStored(*list, a);
    ASSERT_NE(e, nullptr);
    // Debit and credit both become 750 to keep the voucher balanced. The changed flags and
    // DataChanged are set by hand, as the cells are written directly and not typed.
    e->MSHFlexGrid1->setTextMatrix(1, vouchers::rows::Debit, QStringLiteral("750"));
    e->MSHFlexGrid1->setTextMatrix(1, vouchers::rows::Changed, QStringLiteral("1"));
    e->MSHFlexGrid1->setTextMatrix(2, vouchers::rows::Credit, QStringLiteral("750"));
    e->MSHFlexGrid1->setTextMatrix(2, vouchers::rows::Changed, QStringLiteral("1"));
    e->DataChanged = true;
    saveByKeys(*e);
    EXPECT_EQ(column(*w, 8), (QStringList{"750", "300", "1,000", "500"}));
    // Same key after the refill: the current row is found again by its voucher row, and the four
    // marks stay as well.
    EXPECT_EQ(w->currentRow()->key, key);
    EXPECT_EQ(w->markedRows().size(), 4);
    e->close();
    settle();

    // The viewer: the third voucher loses its second pair of rows.
    w->MSHFlexGrid1->setRow(3);
    w->sanad_c->click();
    settle();
    frmAccountdetailv* v = frmAccountdetailv::instance();
    ASSERT_NE(v, nullptr);
    // From the bottom up, since deleting row 3 first would move row 4 into its place. The
    // remaining pair of 1000 still balances.
    for (int row : {4, 3}) {
        v->MSHFlexGrid1->setFocus();
        v->MSHFlexGrid1->setRow(row);
        press(Qt::Key_Delete, Qt::ControlModifier);
    }
    // Answers are queued before the click, because the question is asked while click() runs.
    boxes->answer(mb::Yes);
    v->cmdNext->click();
    settle();
    EXPECT_EQ(column(*w, 8), (QStringList{"750", "300", "1,000"}));
    v->close();
    settle();

    // The list: the second voucher deleted.
    list->Refresh_c->click();
    FlexGrid* m = list->mastergrid;
    // The row is looked up by the voucher's id, so the test does not depend on the list's order.
    for (int r = m->FixedRows(); r < m->Rows(); ++r)
        if (m->TextMatrix(r, vouchers::ColId) == b.id.toString()) m->setRow(r);
    // The old selection is dropped so that the deletion covers the second voucher alone.
    m->clearSelection();
    m->selectionModel()->select(m->indexOf(m->Row(), 0),
                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
    boxes->answer(mb::Yes);
    boxes->answer(mb::Yes);
    list->CmdDocDelete->click();
    EXPECT_EQ(column(*w, 1), (QStringList{a.number, c.number}));
}

// Matching the marked rows in a view of matching, deleting the current row's matches and those of
// the listed rows, and the counter-accounts of the current row.
TEST_P(TurnoverWindowTest, MatchingCommandsWorkOnTheMarkedAndListedRows) {
    logIn(1);
    const VoucherDbTest::Saved sale = stored(yy() + QStringLiteral("0105"), 1000);
    // The swapped codes put 600 on the credit side of the cash box, against the sale's debit of
    // 1000.
    const VoucherDbTest::Saved receipt =
        stored(yy() + QStringLiteral("0106"), 600, QStringLiteral("40101--"), QStringLiteral("10101--"));
    frmShowCycle* w = openTurnover(cashBox());
    ASSERT_NE(w, nullptr);
    w->Option1[2]->click();
    ASSERT_EQ(w->rows().size(), 2);
    const auto matches = [&] { return count(QStringLiteral("SELECT COUNT(*) FROM Analysis")); };
    // A plan refused on the client stores nothing and keeps the marks.
    clickRow(*w, 0);
    w->Command1->click();
    EXPECT_EQ(boxes->shown().last().title, QStringLiteral("امكان تسويه وجود ندارد."));
    EXPECT_EQ(matches(), 0);
    EXPECT_EQ(w->markedRows().size(), 1);
    // Adds to the mark that the refusal kept, so both rows go into the match.
    clickRow(*w, 1);
    w->Command1->click();
    EXPECT_EQ(matches(), 1);
    // The refill shows the open 400 and drops the marks.
    EXPECT_EQ(column(*w, 8), QStringList{QStringLiteral("400")});
    EXPECT_TRUE(w->markedRows().isEmpty());

    w->Option1[1]->click();
    // This view lists the receipt again although it is fully matched, so it can be the current
    // row.
    ASSERT_EQ(w->rows().size(), 2);
    w->MSHFlexGrid1->setRow(2);
    // Answering no must leave the match in the table; the same click answered yes removes it.
    boxes->answer(mb::No);
    w->Command3->click();
    EXPECT_EQ(matches(), 1);
    boxes->answer(mb::Yes);
    w->Command3->click();
    EXPECT_EQ(matches(), 0);
    EXPECT_EQ(column(*w, 8), (QStringList{QStringLiteral("1,000"), QString()}));

    w->Command6->click();
    w->Option1[2]->click();
    // Marked again after the switch, so that the matching does not depend on marks surviving a
    // change of view.
    w->Command6->click();
    w->Command1->click();
    ASSERT_EQ(matches(), 1);
    // After the match only the sale with its open 400 is listed, and the deletion by listed rows
    // still reaches the match through it.
    boxes->answer(mb::Yes);
    w->Command7->click();
    EXPECT_EQ(matches(), 0);

    w->MSHFlexGrid1->setRow(1);
    w->Command2->click();
    settle();
    inquiry::frmTarafHesab* counter = inquiry::frmTarafHesab::instance();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->request().TarafHesab, w->rows()[0].key);
    EXPECT_EQ(counter->request().moiencode1, QStringLiteral("10101"));
    counter->close();
    settle();
    EXPECT_NE(sale.number, receipt.number);
}

// A long turnover: the rows past the first screens are made as they are reached, and a search or
// the export reaches them; Esc is the export, as the window's cancel button.
TEST_P(TurnoverWindowTest, FindAndExportReachTheRowsOfALongList) {
    logIn(1);
    stored(yy() + QStringLiteral("0105"), 100);
    const QVariant head = db->Scalar(QStringLiteral("SELECT MIN(Uniqueid) FROM AccountMaster"));
    // Copies the first cash row 399 times, which makes 400 with the original. Row numbers start at
    // 12, clear of the voucher's own rows 1 and 2, and the condition on row 1 keeps each insert to
    // one row.
    for (int i = 2; i <= 400; ++i)
        db->Execute(
            QStringLiteral("INSERT INTO AccountDetail (masterid, ACC_DOC_ROW, ACC_MAIN_CODE, "
                           "ACC_AGENT_CODE, Description, Debit_Amount, Credit_Amount) SELECT masterid, "
                           "?, ACC_MAIN_CODE, ACC_AGENT_CODE, ?, 10000, 0 FROM AccountDetail WHERE "
                           "masterid = ? AND ACC_DOC_ROW = 1"),
            {i + 10, QStringLiteral("رديف %1").arg(i), head});
    frmShowCycle* w = openTurnover(cashBox());
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->rows().size(), 400);
    // Shows that rows are still unmade in the grid; without that, the search would prove nothing
    // about reaching them.
    EXPECT_LT(w->MSHFlexGrid1->LoadedRows(), w->MSHFlexGrid1->Rows());
    answerFind(QStringLiteral("350"));
    w->MSHFlexGrid1->setFocus();
    w->MSHFlexGrid1->setRow(1);
    // The search is made from the description column, where 350 occurs in just one text.
    w->MSHFlexGrid1->setCol(7);
    QTest::keyClick(w->MSHFlexGrid1, Qt::Key_F, Qt::ControlModifier);
    ASSERT_NE(w->currentRow(), nullptr);
    EXPECT_EQ(w->currentRow()->description, QStringLiteral("رديف 350"));
    bool exported = false;
    modal = [&](QDialog& d) {
        exported = qobject_cast<Frm_ExportToExcel*>(&d) != nullptr;
        return 0;
    };
    QTest::keyClick(w->MSHFlexGrid1, Qt::Key_Escape);
    EXPECT_TRUE(exported);
}

// The notice letter takes the marked rows top to bottom, or every listed row when none is marked,
// with the view and the sort of the grid, addressed to the account; the counter-account window's
// print takes its own rows.
TEST_P(TurnoverWindowTest, TheNoticeLetterTakesTheMarkedOrEveryListedRow) {
    frmShowCycle* w = openThreeCashRows();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->rows().size(), 3);
    // The dialog's values are copied while it is open, for checking after the command has
    // returned.
    struct Asked {
        QString tag, addressee, sort;
        TurnoverMode mode;
        inquiry::CounterAccountRequest counter;
    };
    QList<Asked> asked;
    modal = [&](QDialog& d) {
        if (auto* n = qobject_cast<inquiry::frmElamieh*>(&d))
            asked << Asked{n->Tag, n->Text2->text(), n->SortCols, n->mode, n->counter};
        // Rejects the letter, so these commands only show what it was given and print nothing.
        return 0;
    };
    // Reads the rows at the time of the call, so the keys follow the grid's order after a sort as
    // well.
    const auto keys = [&](std::initializer_list<int> rows) {
        QStringList k;
        for (int r : rows)
            k << QString::number(w->rows()[r].key);
        return k.join(QLatin1Char(','));
    };
    w->export_c->click();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].tag, keys({0, 1, 2}));
    EXPECT_EQ(asked[0].addressee, QStringLiteral("صندوق"));
    EXPECT_EQ(asked[0].mode, TurnoverMode::Account);
    EXPECT_TRUE(asked[0].sort.isEmpty());

    w->Option1[2]->click();
    const QHeaderView* header = w->MSHFlexGrid1->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(8) + 5, header->height() / 2));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(8) + 5, header->height() / 2));
    ASSERT_EQ(w->SortCols, QStringLiteral("debit_amount desc "));
    // Clicked bottom row first, yet the keys are expected top to bottom: the order of clicks must
    // not count.
    clickRow(*w, 2);
    clickRow(*w, 0);
    w->export_c->click();
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[1].tag, keys({0, 2}));
    EXPECT_EQ(asked[1].mode, TurnoverMode::Remain);
    EXPECT_EQ(asked[1].sort, QStringLiteral("debit_amount desc "));

    // Confirmed, the letter prints those rows in the grid's order.
    modal = [](QDialog& d) {
        if (auto* n = qobject_cast<inquiry::frmElamieh*>(&d)) n->ok_c->click();
        return d.result();
    };
    w->export_c->click();
    settle();
    ASSERT_EQ(previews().size(), 1);
    // In descending order the rows are 900, 700, 300; those marked at places 2 and 0 print as 900,
    // then 300.
    EXPECT_EQ(printed(previews()[0], QStringLiteral("Field10")),
              (QStringList{QStringLiteral("900"), QStringLiteral("300")}));
    closePreviews();

    // The previous function confirmed the letter, so the recording one is put back.
    modal = [&](QDialog& d) {
        if (auto* n = qobject_cast<inquiry::frmElamieh*>(&d))
            asked << Asked{n->Tag, n->Text2->text(), n->SortCols, n->mode, n->counter};
        return 0;
    };
    w->MSHFlexGrid1->setRow(1);
    w->Command2->click();
    settle();
    inquiry::frmTarafHesab* counter = inquiry::frmTarafHesab::instance();
    ASSERT_NE(counter, nullptr);
    counter->Command1->click();
    ASSERT_EQ(asked.size(), 3);
    // This window sends a fixed word in place of a key list, and its rows are described by the
    // counter request instead.
    EXPECT_EQ(asked[2].tag, QStringLiteral("HESAB"));
    EXPECT_EQ(asked[2].counter, counter->request());
    EXPECT_EQ(asked[2].counter.TarafHesab, w->rows()[0].key);
    EXPECT_EQ(asked[2].addressee, w->rows()[0].description);
    counter->close();
    settle();
}

// A listing longer than its first screen: 700 rows of one voucher on the cash box, their debits
// falling from the first row on.
class LongTurnoverTest : public TurnoverWindowTest {
protected:
    void SetUp() override {
        TurnoverWindowTest::SetUp();
        // A skip or fatal failure in the base SetUp() returns only from there, so it is checked
        // before using the database.
        if (IsSkipped() || HasFatalFailure()) return;
        logIn(1);
        stored(yy() + QStringLiteral("0105"), 100);
        const QVariant head = db->Scalar(QStringLiteral("SELECT MIN(Uniqueid) FROM AccountMaster"));
        // The recursion yields 2 to 700, so 699 rows join the stored one. Row i gets (1000 - i) *
        // 10000: 9980000 for row 2, 3000000 for row 700. The stored first row keeps its smaller
        // amount, so an ascending sort ends with row 2.
        ASSERT_TRUE(db->Execute(
            QStringLiteral("INSERT INTO AccountDetail (masterid, ACC_DOC_ROW, ACC_MAIN_CODE, ACC_AGENT_CODE, "
                           "Description, Debit_Amount, Credit_Amount) WITH RECURSIVE n(i) AS (SELECT 2 "
                           "UNION ALL SELECT i + 1 FROM n WHERE i < 700) SELECT d.masterid, n.i + 10, "
                           "d.ACC_MAIN_CODE, d.ACC_AGENT_CODE, 'رديف ' || CAST(n.i AS VARCHAR(10)), "
                           "(1000 - n.i) * 10000, 0 FROM AccountDetail d, n WHERE d.masterid = ? AND "
                           "d.ACC_DOC_ROW = 1"),
            {head}))
            << db->FirstErrorText().toStdString();
    }
    // The window opened on the cash box, its first screen drawn and the rest not read yet.
    frmShowCycle* firstScreen() {
        // Calls the opening directly and not through the fixture's helper, whose settle() would
        // let the rest of the listing arrive.
        inquiry::openTurnover(cashBox(), window.get());
        frmShowCycle* w = frmShowCycle::instance();
        EXPECT_NE(w, nullptr);
        if (w) {
            EXPECT_FALSE(w->listingComplete());
        }
        return w;
    }
    static bool untilComplete(frmShowCycle& w) {
        // The number of rounds is limited, so a rest that cannot be read ends in false and not in
        // an endless loop.
        for (int i = 0; i < 50 && !w.listingComplete(); ++i)
            QApplication::processEvents();
        return w.listingComplete();
    }
    static QList<QStringList> texts(const frmShowCycle& w, int rows) {
        QList<QStringList> out;
        for (int r = 0; r < rows; ++r) {
            QStringList row;
            for (int c = 0; c < w.MSHFlexGrid1->Cols(); ++c)
                row << w.MSHFlexGrid1->TextMatrix(w.MSHFlexGrid1->FixedRows() + r, c);
            out << row;
        }
        return out;
    }
};

// The first screen is the head of the whole listing; what the user did on it meanwhile stays.
TEST_P(LongTurnoverTest, TheFirstScreenThenTheRestKeepingMarksAndTheCurrentRow) {
    frmShowCycle* w = firstScreen();
    ASSERT_NE(w, nullptr);
    ASSERT_LT(w->rows().size(), 700);
    const int shown = w->rows().size();
    EXPECT_EQ(w->MSHFlexGrid1->DataRows(), shown);
    // The texts are copied now, to show later that the rest was added below the first screen
    // without changing it.
    const QList<QStringList> head = texts(*w, shown);
    clickRow(*w, 3);
    w->MSHFlexGrid1->setRow(w->MSHFlexGrid1->FixedRows() + 10);
    const qint64 current = w->currentRow()->key;
    ASSERT_TRUE(untilComplete(*w));
    ASSERT_EQ(w->rows().size(), 700);
    EXPECT_EQ(texts(*w, shown), head);
    EXPECT_TRUE(w->isMarked(3));
    EXPECT_TRUE(marked(*w, 3));
    EXPECT_EQ(w->markedRows().size(), 1);
    ASSERT_NE(w->currentRow(), nullptr);
    EXPECT_EQ(w->currentRow()->key, current);

    // A row marked beyond the first screen stays marked through a refill.
    clickRow(*w, 650);
    const qint64 far = w->rows()[650].key;
    VoucherChanges::notify();
    // A refill starts with a first screen too, and the rest again needs events.
    EXPECT_FALSE(w->listingComplete());
    ASSERT_TRUE(untilComplete(*w));
    EXPECT_TRUE(w->isMarked(3));
    EXPECT_TRUE(w->isMarked(650));
    EXPECT_EQ(w->rows()[650].key, far);
    EXPECT_EQ(w->markedRows().size(), 2);
}

// Sorting, marking all and find wait for every row; a refill before the rest keeps the marks.
TEST_P(LongTurnoverTest, CommandsOnTheFirstScreenTakeEveryRow) {
    frmShowCycle* w = firstScreen();
    ASSERT_NE(w, nullptr);
    // The signal is sent straight to the window and no events are processed here, so the sort
    // itself must have read the rest before returning.
    Q_EMIT w->MSHFlexGrid1->horizontalHeader()->sectionClicked(8);
    EXPECT_TRUE(w->listingComplete());
    ASSERT_EQ(w->rows().size(), 700);
    EXPECT_TRUE(std::is_sorted(w->rows().cbegin(), w->rows().cend(),
                               [](const auto& a, const auto& b) { return a.debit < b.debit; }));
    // Row 2 has the largest debit and stands near the top unsorted; sorting the first screen alone
    // would not prove the order of all 700.
    EXPECT_EQ(w->rows().last().description, QStringLiteral("رديف 2"));

    w = firstScreen();
    clickRow(*w, 1);
    // Notified while only the first screen is in, so the refill interrupts an unfinished listing.
    VoucherChanges::notify();
    EXPECT_TRUE(w->isMarked(1));
    w->Command6->click();
    EXPECT_TRUE(w->listingComplete());
    EXPECT_EQ(w->markedRows().size(), 700);

    w = firstScreen();
    // Row 690 is not on the first screen, so the search can find it only after completing the
    // listing.
    answerFind(QStringLiteral("690"));
    w->MSHFlexGrid1->setFocus();
    w->MSHFlexGrid1->setCol(7);
    QTest::keyClick(w->MSHFlexGrid1, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(w->listingComplete());
    ASSERT_NE(w->currentRow(), nullptr);
    EXPECT_EQ(w->currentRow()->description, QStringLiteral("رديف 690"));

    // The notice letter of no marked row takes every row, not the first screen's.
    w = firstScreen();
    QString tag;
    modal = [&](QDialog& d) {
        if (auto* n = qobject_cast<inquiry::frmElamieh*>(&d)) tag = n->Tag;
        return 0;
    };
    w->export_c->click();
    EXPECT_TRUE(w->listingComplete());
    // One key per row, separated by commas: 700 parts mean that the letter waited for the whole
    // listing.
    EXPECT_EQ(tag.split(QLatin1Char(',')).size(), 700);
}

// The rest failing to read is told; the first screen and its marks stay, and what needs every row
// does nothing until the rest is in.
TEST_P(LongTurnoverTest, AFailingRestKeepsTheFirstScreen) {
    frmShowCycle* w = firstScreen();
    ASSERT_NE(w, nullptr);
    const int shown = w->rows().size();
    clickRow(*w, 2);
    // The listing reads this table, so renaming it makes the pending read of the rest fail while
    // the first screen is already shown.
    ASSERT_TRUE(db->Execute(QStringLiteral("ALTER TABLE Analysis RENAME TO Analysis_away")));
    // Hides the fixture's member of the same name, so the messages counted below start from zero.
    mb::ScopedScript boxes;
    EXPECT_FALSE(untilComplete(*w));
    // One message although events were processed many times: the failed read is not tried again by
    // itself.
    EXPECT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(w->rows().size(), shown);
    EXPECT_TRUE(w->isMarked(2));
    // Marking all needs every row, so it tries the read again, tells of the failure a second time
    // and leaves the single mark alone.
    w->Command6->click();
    EXPECT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(w->markedRows().size(), 1);
    ASSERT_TRUE(db->Execute(QStringLiteral("ALTER TABLE Analysis_away RENAME TO Analysis")));
    // With the table back, the rest is read on request, below the first screen and with its mark
    // intact.
    EXPECT_TRUE(w->completeListing());
    EXPECT_EQ(w->rows().size(), 700);
    EXPECT_TRUE(w->isMarked(2));
    EXPECT_EQ(w->markedRows().size(), 1);
}

// Each fixture class needs its own instantiation; the one for the base class does not run the
// tests of the derived one.
DAFTAR_ENGINES(TurnoverWindowTest);
DAFTAR_ENGINES(LongTurnoverTest);

} // namespace
