/*
 * Checks the printed pages of the ledger book and the voucher summary against small sets of
 * vouchers whose sums can be worked out by hand. A test posts vouchers, turns a selection into a
 * request, runs a layout on it through laidOut() and then reads controls by name from the
 * resulting pages. Most of the care goes into page breaks, where an account's sums and balance
 * must pass from one page's footer to the next page's carried row. The layouts read through the
 * main connection, which SetUp() puts in place before any test body runs.
 */
#include "reports/management/LedgerBookLayouts.h"
#include "core/services/SNumber.h"
#include "platform/MessageBox.h"
#include "reports/management/ManagementPrints.h"
#include "tests/reports/ReportVoucherFixture.h"
#include "tests/support/ReportPages.h"

#include <gtest/gtest.h>

using layouts::DaftarGeneral;
using layouts::SanadGeneral;
using reportpages::text;
using reportpages::texts;

namespace {

// Voucher lines hold amounts in ten-thousandths of a rial: 100 rials are posted as 1,000,000 and
// print as "100".
constexpr qint64 kRial = 10000;

// The ledger book and the voucher summary run on the main connection over vouchers of the
// fixture's chart: subsidiaries 10101 "صندوق", 10102 "بانك" (detail account 0001) and 30101
// "فروشندگان".
class LedgerBookLayoutTest : public ReportVoucherTest {
protected:
    void SetUp() override {
        ReportVoucherTest::SetUp();
        // A skip or fatal failure in the base SetUp() returns only from that function, so it has
        // to be looked for here before the connection is used.
        if (IsSkipped() || HasFatalFailure()) return;
        becomeMainConnection();
    }

    // A voucher of `rials` from `debit` to `credit`, numbered `number`.
    void post(const QString& date, const QString& number, const QString& debit, const QString& credit,
              qint64 rials, const QString& detail = {}) {
        // The detail account goes on the debit line only, so a ledger by detail account shows one
        // side of such a voucher.
        voucher({date, number}, {Line(debit, rials * kRial, 0, {}, detail), Line(credit, 0, rials * kRial)});
    }

    // Levels count from 0: group, general, subsidiary, detail account, centre. The default range
    // is the whole of 1404.
    static layouts::ManagementSelection selection(int level, const QString& from = QStringLiteral("040101"),
                                                  const QString& to = QStringLiteral("041229")) {
        layouts::ManagementSelection s;
        s.level = level;
        s.conditions.fromDate = from;
        s.conditions.toDate = to;
        return s;
    }
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. The caller
    // owns the layout and must keep it alive while it holds references into its Pages.
    template <typename Layout> std::unique_ptr<Layout> laidOut(const layouts::ManagementSelection& s) {
        auto r = std::make_unique<Layout>(layouts::levelReportRequest(s));
        EXPECT_TRUE(r->run()) << r->lastError().toStdString();
        return r;
    }
    // Reads a printed cell back as an amount: "1,500" gives 1500 once the separators are gone, and
    // a blank cell counts as zero, since these layouts leave the unused side blank.
    static Money money(const QString& t) {
        Money m;
        EXPECT_TRUE(t.isEmpty() || Money::parse(QString(t).remove(QLatin1Char(',')), m)) << t.toStdString();
        return m;
    }
    QStringList accountRowsDayByDay();
    static Money sum(const QStringList& cells) {
        Money m;
        for (const QString& t : cells)
            m += money(t);
        return m;
    }
};

// The titles of each level, the captions of its columns and the range in the page header.
TEST_P(LedgerBookLayoutTest, TitlesEachLevelAndItsColumns) {
    post(QStringLiteral("040105"), QStringLiteral("1"), QStringLiteral("10102"), QStringLiteral("30101"), 200,
         QStringLiteral("0001"));
    // Indexed by level. The voucher's codes 10102 and 30101 shorten to groups 1 and 3 and to
    // general accounts 101 and 301. Only the debit line has a detail account, hence the single
    // 0001, and no line has a centre, so the last level lists nothing.
    const struct {
        const char *ledger, *code, *name, *summary, *summaryCode, *summaryName;
        QStringList items;
    } levels[] = {
        {"دفتر گروه",
         ": شماره گروه",
         ": شرح گروه",
         "خلاصه سند بر اساس گروه",
         "كد گروه",
         "شرح گروه",
         {"1", "3"}},
        {"دفتر كل", ": شماره كل", ": شرح كل", "خلاصه سند بر اساس كل", "كد كل", "شرح كل", {"101", "301"}},
        {"دفتر معين",
         ": شماره معين",
         ": شرح معين",
         "خلاصه سند بر اساس معين",
         "كد معين",
         "شرح معين",
         {"10102", "30101"}},
        {"دفتر تفصيلي",
         ": شماره تفصيلي",
         ": شرح تفصيلي",
         "خلاصه سند بر اساس تفصيلي",
         "كد تفصيلي",
         "شرح تفصيلي",
         {"0001"}},
        {"دفتر مركز ارزش",
         ": شماره مركز ارزش",
         ": شرح مركز ارزش",
         "خلاصه سند بر اساس مركز ارزش",
         "كد مركز ارزش",
         "شرح مركز ارزش",
         {}},
    };
    for (int level = 0; level < 5; ++level) {
        const auto& l = levels[level];
        const auto ledger = laidOut<DaftarGeneral>(selection(level));
        const report::ReportDocument& doc = *ledger->Pages;
        // Also read at level 4, so a ledger without rows must still give one page with its title.
        EXPECT_EQ(text(doc.pages[0], QStringLiteral("Label2")), QString::fromUtf8(l.ledger)) << level;
        // Taken from the control and not from a page, so the caption can be checked even at the
        // level that lists no account.
        EXPECT_EQ(ledger->control(QStringLiteral("Label3"))->text, QString::fromUtf8(l.code)) << level;
        EXPECT_EQ(ledger->control(QStringLiteral("Label41"))->text, QString::fromUtf8(l.name)) << level;
        EXPECT_EQ(texts(doc, QStringLiteral("Field29")), l.items) << level;
        const auto summary = laidOut<SanadGeneral>(selection(level));
        EXPECT_EQ(text(summary->Pages->pages[0], QStringLiteral("Label2")), QString::fromUtf8(l.summary));
        EXPECT_EQ(summary->control(QStringLiteral("Label25"))->text, QString::fromUtf8(l.summaryCode));
        EXPECT_EQ(summary->control(QStringLiteral("Label26"))->text, QString::fromUtf8(l.summaryName));
    }
    const auto ledger = laidOut<DaftarGeneral>(selection(2));
    EXPECT_EQ(texts(*ledger->Pages, QStringLiteral("Field1")), QStringList({"بانك", "فروشندگان"}));
    EXPECT_EQ(text(ledger->Pages->pages[0], QStringLiteral("txtDocumDesc")), QStringLiteral("رديف 1"));
    // The century of each header date by the calendar's rule.
    const auto twoCenturies =
        laidOut<DaftarGeneral>(selection(2, QStringLiteral("991201"), QStringLiteral("040110")));
    // The start, 99, belongs to 1399 and the end, 04, to 1404, so as six-digit text the start is
    // the greater of the two.
    EXPECT_EQ(text(twoCenturies->Pages->pages[0], QStringLiteral("Label42")), QStringLiteral("1399/12/01"));
    EXPECT_EQ(text(twoCenturies->Pages->pages[0], QStringLiteral("Label43")), QStringLiteral("1404/01/10"));
}

// The running balance of an account split by sign, its totals and index entry; the row counter
// runs on across accounts; the first page carries nothing.
TEST_P(LedgerBookLayoutTest, RunsEachAccountsBalanceFromDebitToCredit) {
    post(QStringLiteral("040105"), QStringLiteral("1"), QStringLiteral("10101"), QStringLiteral("30101"),
         100);
    post(QStringLiteral("040110"), QStringLiteral("2"), QStringLiteral("30101"), QStringLiteral("10101"),
         300);
    const auto r = laidOut<DaftarGeneral>(selection(2));
    const report::ReportDocument& doc = *r->Pages;
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(texts(doc, QStringLiteral("txtDocumCode")), QStringList({"1", "2", "1", "2"}));
    EXPECT_EQ(texts(doc, QStringLiteral("txtISSUE_DATE")).value(0), QStringLiteral("04/01/05"));
    EXPECT_EQ(texts(doc, QStringLiteral("rowl")), QStringList({"1", "2", "3", "4"}));
    // 10101 goes from 100 debit to 100 - 300 = 200 credit; 30101 starts afresh at 100 credit and
    // ends at 300 - 100 = 200 debit. Each row fills one of the two balance columns and leaves the
    // other blank.
    EXPECT_EQ(texts(doc, QStringLiteral("txtDebitMandeh")), QStringList({"100", "", "", "200"}));
    EXPECT_EQ(texts(doc, QStringLiteral("txtCreditMandeh")), QStringList({"", "200", "100", ""}));
    EXPECT_EQ(texts(doc, QStringLiteral("Label37")), QStringList({"10101", "30101"}));
    EXPECT_EQ(texts(doc, QStringLiteral("Field21")), QStringList({"100", "300"}));
    EXPECT_EQ(texts(doc, QStringLiteral("Field22")), QStringList({"300", "100"}));
    // The closing balance of each account, equal to its last running balance: 10101 on the credit
    // side, 30101 on the debit side.
    EXPECT_EQ(texts(doc, QStringLiteral("Field23")), QStringList({"", "200"}));
    EXPECT_EQ(texts(doc, QStringLiteral("Field24")), QStringList({"200", ""}));
    EXPECT_EQ(texts(doc, QStringLiteral("Label38")).value(0), QStringLiteral("جمع  تفصيلي"));
    // The carried cell is placed once for each account and stays blank here, while its caption
    // prints all the same.
    EXPECT_EQ(texts(doc, QStringLiteral("Field34")), QStringList({"", ""}));
    EXPECT_EQ(texts(doc, QStringLiteral("Label40")).value(0), QStringLiteral("نقل از صفحه قبل"));
    QStringList entries;
    for (const report::Bookmark& b : doc.bookmarks)
        entries << b.text;
    EXPECT_EQ(entries, QStringList({"10101", "30101"}));
}

// An account over a page break: the footer holds its sums and balance as of the page's last row,
// the next page carries the same, and the row that did not fit counts once, there.
TEST_P(LedgerBookLayoutTest, CarriesAnAccountOverAPageBreak) {
    // Every fifth voucher runs the other way, so 10101 gets 80 debits and 20 credits and its
    // balance stays on the debit side at the page ends. The amounts 1001 to 1100 all differ, so a
    // row dropped or counted twice at a break shows in the sums.
    for (int i = 1; i <= 100; ++i)
        post(QStringLiteral("0402%1").arg(i % 28 + 1, 2, 10, QLatin1Char('0')), QString::number(i),
             i % 5 ? QStringLiteral("10101") : QStringLiteral("30101"),
             i % 5 ? QStringLiteral("30101") : QStringLiteral("10101"), 1000 + i);
    const auto r = laidOut<DaftarGeneral>(selection(2));
    const std::vector<report::Page>& pages = r->Pages->pages;
    ASSERT_GE(pages.size(), 4u);
    // The third page must hold the end of 10101 and the start of 30101. That makes the first two
    // pages rows of 10101 alone, which the loop below relies on.
    ASSERT_EQ(texts(pages[2], QStringLiteral("Field29")), QStringList({"10101", "30101"}));
    // Declared outside the loop and not reset for a page, because the footer holds the account's
    // sums since its first row and not the sums of one page.
    Money debit, credit;
    for (int p = 0; p < 2; ++p) {
        debit += sum(texts(pages[p], QStringLiteral("txtDebitCol")));
        credit += sum(texts(pages[p], QStringLiteral("txtCreditCol")));
        EXPECT_EQ(money(text(pages[p], QStringLiteral("Field30"))), debit) << p;
        EXPECT_EQ(money(text(pages[p], QStringLiteral("Field31"))), credit) << p;
        const QString lastBalance = texts(pages[p], QStringLiteral("txtDebitMandeh")).last();
        EXPECT_EQ(money(lastBalance), debit - credit) << p;
        EXPECT_EQ(text(pages[p], QStringLiteral("Field32")), lastBalance) << p;
        EXPECT_EQ(text(pages[p], QStringLiteral("Field33")), QString()) << p;
        // The next page's carried row: the same sums; its first row goes on from them.
        EXPECT_EQ(text(pages[p + 1], QStringLiteral("Field34")), text(pages[p], QStringLiteral("Field30")));
        EXPECT_EQ(text(pages[p + 1], QStringLiteral("Field35")), text(pages[p], QStringLiteral("Field31")));
        EXPECT_EQ(text(pages[p + 1], QStringLiteral("Field36")), lastBalance);
        // The signed movement of the next page's first row; its blank side reads as zero. Added to
        // the carried balance, it must give the balance printed on that row.
        const Money first = money(text(pages[p + 1], QStringLiteral("txtDebitCol"))) -
                            money(text(pages[p + 1], QStringLiteral("txtCreditCol")));
        EXPECT_EQ(money(text(pages[p + 1], QStringLiteral("txtDebitMandeh"))), debit - credit + first);
    }
    EXPECT_EQ(text(pages[0], QStringLiteral("Field34")), QString());
    // Every row once; the account's totals are its rows' sums.
    EXPECT_EQ(texts(*r->Pages, QStringLiteral("txtDocumCode")).size(), 200);
    // The 20 vouchers with i divisible by 5 credit 10101 with 20,000 + 1,050 = 21,050; the other
    // 80 debit it with 80,000 + 4,000 = 84,000.
    Money debits, credits;
    for (int i = 1; i <= 100; ++i)
        (i % 5 ? debits : credits) += Money::fromRials(1000 + i);
    EXPECT_EQ(money(texts(*r->Pages, QStringLiteral("Field21")).value(0)), debits);
    EXPECT_EQ(money(texts(*r->Pages, QStringLiteral("Field22")).value(0)), credits);
}

// Read an account at a time, a ledger of several accounts over several pages prints the pages it
// prints read in one part: every item in its place with its text, and the same index.
TEST_P(LedgerBookLayoutTest, PrintsTheSamePagesReadAnAccountAtATime) {
    const QString accounts[] = {QStringLiteral("10101"), QStringLiteral("10102"), QStringLiteral("30101")};
    // The credit account lies one or two places after the debit account, changing every seven
    // vouchers, so the two never coincide. Voucher 1 debits 10102 and credits 30101; voucher 7
    // debits 10102 and credits 10101. The detail account goes with the debits of 10102.
    for (int i = 1; i <= 90; ++i)
        post(QStringLiteral("0403%1").arg(i % 28 + 1, 2, 10, QLatin1Char('0')), QString::number(i),
             accounts[i % 3], accounts[(i + 1 + i / 7 % 2) % 3], 100 + i,
             i % 3 == 1 ? QStringLiteral("0001") : QString());
    // Flattens a document into one string for each page, then one for each index entry, so that a
    // single comparison covers names, positions, texts and index.
    const auto pages = [](const report::ReportDocument& doc) {
        QStringList out;
        for (const report::Page& p : doc.pages) {
            QStringList items;
            for (const report::PlacedItem& i : p.items) {
                // A line's place is in its end points and not in its rect, so a rectangle is made
                // from them. The printed text is filled in last below, where a percent sign in it
                // cannot be taken for a place marker.
                const QRect r = i.kind == report::PlacedItem::Line ? QRect(i.line.p1(), i.line.p2()) : i.rect;
                items << QStringLiteral("%1 %2,%3,%4,%5 %6")
                             .arg(i.name)
                             .arg(r.x())
                             .arg(r.y())
                             .arg(r.width())
                             .arg(r.height())
                             .arg(report::itemText(i, doc.pageCount()));
            }
            out << items.join(QLatin1Char('\n'));
        }
        for (const report::Bookmark& b : doc.bookmarks)
            out << QStringLiteral("%1 %2").arg(b.text).arg(b.page);
        return out;
    };
    for (int level : {1, 2, 3}) {
        const QVariantList request = layouts::levelReportRequest(selection(level));
        // The layouts differ only in the second argument: 1000 takes all these accounts in one
        // part, 1 takes a part for each account.
        DaftarGeneral whole(request, 1000), inParts(request, 1);
        ASSERT_TRUE(whole.run()) << whole.lastError().toStdString();
        ASSERT_TRUE(inParts.run()) << inParts.lastError().toStdString();
        // Makes sure the comparison is worth something: several pages, all three accounts, and 90
        // vouchers of two rows, 180 in all.
        if (level == 2) {
            ASSERT_GE(whole.Pages->pageCount(), 4);
            EXPECT_EQ(texts(*whole.Pages, QStringLiteral("Label37")), QStringList(accounts, accounts + 3));
            EXPECT_EQ(texts(*whole.Pages, QStringLiteral("txtDocumCode")).size(), 180);
        }
        EXPECT_EQ(pages(*inParts.Pages), pages(*whole.Pages)) << level;
    }
}

// 10102's one row of 5 rials (voucher 999) dated 040101, then 58 rows of 10 rials of 10101, one a
// day; returns their days, so that a range ending on one of them ends 10101 after that many rows.
QStringList LedgerBookLayoutTest::accountRowsDayByDay() {
    post(QStringLiteral("040101"), QStringLiteral("999"), QStringLiteral("10102"), QStringLiteral("30101"),
         5);
    QStringList dates;
    // Days 02 to 30 of the first month, then of the second: j = 0 gives 040102, 28 gives 040130,
    // 29 gives 040202 and 57 gives 040230. All come after 040101, so each range from that day also
    // takes in voucher 999.
    for (int j = 0; j < 58; ++j) {
        dates << QStringLiteral("040%1%2").arg(1 + j / 29).arg(2 + j % 29, 2, 10, QLatin1Char('0'));
        post(dates.last(), QString::number(j + 1), QStringLiteral("10101"), QStringLiteral("30101"), 10);
    }
    return dates;
}

// An account whose header ends a page with no room for its first row: the page footer is empty,
// and on the next page the account carries nothing and its balance starts with that row.
TEST_P(LedgerBookLayoutTest, StartsTheBalanceOnThePageItsFirstRowPrintsOn) {
    bool found = false;
    // Tries ranges one day longer each time, so 10101 grows by a row and pushes 10102 down the
    // page. The break is found by search, so the test holds no fixed number of rows to a page.
    for (const QString& to : accountRowsDayByDay()) {
        const auto r = laidOut<DaftarGeneral>(selection(2, QStringLiteral("040101"), to));
        const std::vector<report::Page>& pages = r->Pages->pages;
        // Passes over a range unless the first page has the heading of 10102 without its row,
        // voucher 999.
        if (pages.size() < 2 ||
            !texts(pages[0], QStringLiteral("Field29")).contains(QStringLiteral("10102")) ||
            texts(pages[0], QStringLiteral("txtDocumCode")).contains(QStringLiteral("999")))
            continue;
        found = true;
        // 10102 has no row on this page yet, so the footer must show neither its sums nor those
        // left over from 10101.
        for (const char* f : {"Field30", "Field31", "Field32", "Field33"})
            EXPECT_EQ(text(pages[0], QString::fromLatin1(f)), QString()) << f;
        // The heading is printed again on the page where the account's first row stands.
        EXPECT_EQ(text(pages[1], QStringLiteral("Field29")), QStringLiteral("10102"));
        EXPECT_EQ(text(pages[1], QStringLiteral("Field34")), QString());
        EXPECT_EQ(text(pages[1], QStringLiteral("txtDocumCode")), QStringLiteral("999"));
        EXPECT_EQ(text(pages[1], QStringLiteral("txtDebitMandeh")), QStringLiteral("5"));
        EXPECT_EQ(texts(pages[1], QStringLiteral("Field21")).value(0), QStringLiteral("5"));
        break;
    }
    // Without this the test would pass with nothing checked if no range gave the wanted break.
    EXPECT_TRUE(found) << "no range ends a page with the second account's header";
}

// An account whose footer moves to the next page: the page it leaves still ends with the account's
// sums, and the footer's page carries them.
TEST_P(LedgerBookLayoutTest, KeepsTheSumsOfAnAccountWhoseFooterMovesOn) {
    const QStringList dates = accountRowsDayByDay();
    bool found = false;
    for (int k = 0; k < dates.size() && !found; ++k) {
        const auto r = laidOut<DaftarGeneral>(selection(2, QStringLiteral("040101"), dates[k]));
        const std::vector<report::Page>& pages = r->Pages->pages;
        if (pages.size() < 2) continue;
        // The second page opens with 10101's footer, ahead of any row.
        QStringList opening;
        // Keeps the footers and rows of the second page in the order they were placed; the first
        // name tells which of the two opens the page.
        for (const report::PlacedItem& i : pages[1].items)
            if (i.name == QLatin1String("Label37") || i.name == QLatin1String("txtDocumCode"))
                opening << i.name;
        // The account is checked as well, because the footer of 10102 could open the page in the
        // same way.
        if (opening.value(0) != QLatin1String("Label37") ||
            text(pages[1], QStringLiteral("Label37")) != QLatin1String("10101"))
            continue;
        found = true;
        // The range ending on dates[k] holds k + 1 rows of 10 rials, so k = 44 would give 450. The
        // largest sum is 580, which needs no thousands separator.
        const QString sum = QString::number(10 * (k + 1));
        EXPECT_EQ(text(pages[0], QStringLiteral("Field30")), sum);
        // 10101 has no credits here, so its balance equals its debit sum.
        EXPECT_EQ(text(pages[0], QStringLiteral("Field32")), sum);
        EXPECT_EQ(text(pages[1], QStringLiteral("Field34")), sum);
        EXPECT_EQ(text(pages[1], QStringLiteral("Field21")), sum);
    }
    EXPECT_TRUE(found) << "no range moves 10101's footer to the next page";
}

// The summary: the credit lines set in by twenty blanks, the debit total in words, the range and
// the signatures under it.
TEST_P(LedgerBookLayoutTest, SumsTheVoucherAndWritesItsTotalInWords) {
    // Padded with blanks that must be gone from the printed title.
    gCompanyTitle = QStringLiteral("  شركت نمونه ");
    post(QStringLiteral("040105"), QStringLiteral("1"), QStringLiteral("10101"), QStringLiteral("30101"),
         1500);
    post(QStringLiteral("040110"), QStringLiteral("2"), QStringLiteral("10102"), QStringLiteral("10101"),
         250);
    const auto r = laidOut<SanadGeneral>(selection(2));
    const report::ReportDocument& doc = *r->Pages;
    ASSERT_EQ(doc.pageCount(), 1);
    const QString blanks(20, QLatin1Char(' '));
    // Debit lines come first, then credit lines, each by code. 10101 has 1,500 debit and 250
    // credit and gets a line for each; the two are not netted to 1,250.
    EXPECT_EQ(texts(doc, QStringLiteral("txtCode")), QStringList({"10101", "10102", "10101", "30101"}));
    EXPECT_EQ(texts(doc, QStringLiteral("txtDesc")),
              QStringList({"صندوق", "بانك", "صندوق" + blanks, "فروشندگان" + blanks}));
    EXPECT_EQ(texts(doc, QStringLiteral("txtDebit")), QStringList({"1,500", "250", "", ""}));
    EXPECT_EQ(texts(doc, QStringLiteral("txtCredit")), QStringList({"", "", "250", "1,500"}));
    EXPECT_EQ(texts(doc, QStringLiteral("Field21")), QStringList{QStringLiteral("1,750")});
    EXPECT_EQ(texts(doc, QStringLiteral("Field22")), QStringList{QStringLiteral("1,750")});
    // The expected words come from the same converter, so this checks that the debit total of
    // 1,750 reaches it, not how the words are spelled.
    SNumber words;
    words.setNNumber(Money::fromRials(1750));
    EXPECT_EQ(texts(doc, QStringLiteral("Label50")),
              QStringList{words.ConvText() + QStringLiteral(" ريال ")});
    EXPECT_EQ(texts(doc, QStringLiteral("txt")),
              QStringList{QStringLiteral("خلاصه سند از تاريخ  1404/01/01  تا تاريخ  1404/12/29")});
    EXPECT_EQ(texts(doc, QStringLiteral("Label38")), QStringList{QStringLiteral(":جمع")});
    QStringList signatures;
    for (const char* l : {"Label51", "Label52", "Label53"})
        signatures << texts(doc, QString::fromLatin1(l));
    EXPECT_EQ(signatures, QStringList({"حسابدار", "رئيس حسابداري", "مدير مالي"}));
    EXPECT_EQ(texts(doc, QStringLiteral("rptcap")), QStringList{QStringLiteral("شركت نمونه")});
    // These controls must print nothing at all, not even an empty text.
    for (const char* hidden : {"LBLREportDate", "username", "Field30", "rowl"})
        EXPECT_TRUE(texts(doc, QString::fromLatin1(hidden)).isEmpty()) << hidden;
}

// The entries show each layout in a preview; a refused selection is told in a box and prints no
// rows.
TEST_P(LedgerBookLayoutTest, ShowsEachLayoutAndTellsARefusal) {
    post(QStringLiteral("040105"), QStringLiteral("1"), QStringLiteral("10101"), QStringLiteral("30101"),
         100);
    // Records the message boxes while it is in scope, so a refusal can be checked by its text.
    mb::ScopedScript boxes;
    layouts::showDaftarGeneral(selection(2));
    layouts::showSanadGeneral(selection(1));
    QStringList names;
    for (report::ReportViewer* v : openPreviews())
        names << v->report().name;
    // Sorted so that the check does not depend on the order in which the open previews are listed.
    names.sort();
    EXPECT_EQ(names, QStringList({"DaftarGeneral", "SanadGeneral"}));
    EXPECT_TRUE(boxes.shown().isEmpty());
    closeOpenPreviews();

    layouts::ManagementSelection missing = selection(2);
    // Names a selection table that this test never fills, which has to be refused.
    missing.conditions.selections = {{server::ReportItem::Agent, QStringLiteral("#Filter2")}};
    // laidOut() expects run() to succeed, so a refusal is no failed run: the box tells it and the
    // layout comes out without rows.
    const auto r = laidOut<DaftarGeneral>(missing);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().first().text, QStringLiteral("جدول انتخاب نادرست است"));
    EXPECT_TRUE(texts(*r->Pages, QStringLiteral("txtDocumCode")).isEmpty());
}

DAFTAR_ENGINES(LedgerBookLayoutTest);

} // namespace
