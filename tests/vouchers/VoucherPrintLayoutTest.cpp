/*
 * Runs three report layouts on rows held in memory and compares the texts placed on the finished
 * pages, looked up by control name, with what is expected. The row builders make column-to-value
 * maps, rowsOf turns them into the recordset of DataControl1, and captions, signatures and column
 * choices are set before run(). Pages is read only after run() has been asserted to succeed. dump
 * flattens a whole document into text for the two golden comparisons. The company title and fiscal
 * year are globals, so the fixture sets them before each of its tests and resets them afterwards.
 * The setting rules are tested as plain function calls without the fixture.
 */
#include "base/Money.h"
#include "core/LoginState.h"
#include "core/services/SNumber.h"
#include "platform/Recordset.h"
#include "tests/support/LayoutRows.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ReportPages.h"
#include "vouchers/prints/docreport.h"
#include "vouchers/prints/rptAccList.h"
#include "vouchers/prints/rptMDocIns.h"
#include "vouchers/prints/VoucherPrintRules.h"

#include <gtest/gtest.h>

using namespace report;
using namespace vouchers::prints;

namespace {

// Handed to rowsOf together with the row maps, so the keys used in docRow and in the tests are
// spelled exactly as here, mixed case included. docRow fills only part of the list; a test adds
// the levels it needs by key.
const QStringList kDocColumns = {"temp_no",
                                 "ACC_DOC_ROW",
                                 "ACC_DOC_NO",
                                 "ISSUE_DATE",
                                 "Typename",
                                 "ACC_MAIN_CODE",
                                 "ACC_MAIN_DESC",
                                 "agent",
                                 "ACC_AGENT_SUB_CODE",
                                 "ACC_AGENT_SUB_DESC",
                                 "ACC_AGENT_DESC",
                                 "ACC_DET_CODE",
                                 "ACC_DET_SUB_CODE",
                                 "ACC_DET_SUB_DESC",
                                 "ACC_DET_DESC",
                                 "cost_code",
                                 "cost_DESC",
                                 "cost_SUB_DESC",
                                 "Debit_Amount",
                                 "Credit_Amount",
                                 "DESCRIPTION",
                                 "CONF_IS"};

// A docreport row of voucher `temp`: debit rows on the cash box, credit rows on the payables.
QVariantMap docRow(const QString& temp, int row, double debit, double credit) {
    // The debit amount alone picks the side, so a row with debit 0 is a credit row even if its
    // credit is 0 too. The side picks both the main and the agent codes, which is why a run of
    // debit rows shares one pair of chain lines. ACC_DOC_NO is left out, and the heading then
    // reads as not final.
    const bool dr = debit > 0;
    return {{"temp_no", temp},
            {"ACC_DOC_ROW", row},
            {"ISSUE_DATE", "050210"},
            {"Typename", "عمومي"},
            {"ACC_MAIN_CODE", dr ? "101" : "301"},
            {"ACC_MAIN_DESC", dr ? "موجودي نقد" : "پرداختني"},
            {"agent", dr ? "10101" : "30101"},
            {"ACC_AGENT_DESC", dr ? "صندوق" : "فروشندگان"},
            {"Debit_Amount", debit},
            {"Credit_Amount", credit},
            {"DESCRIPTION", QStringLiteral("رديف %1").arg(row)},
            {"CONF_IS", 2}};
}

// A balanced voucher of `rows` rows: the first half debit, the second half credit, `unit` each.
QList<QVariantMap> voucher(const QString& temp, int rows, double unit) {
    // `rows` must be even for the two sides to balance, because the half is an integer division:
    // 40 gives rows 1 to 20 debit and 21 to 40 credit, while 3 would give one debit and two
    // credits. Rows are numbered from 1 in list order.
    QList<QVariantMap> out;
    for (int r = 1; r <= rows; ++r)
        out << (r <= rows / 2 ? docRow(temp, r, unit, 0) : docRow(temp, r, 0, unit));
    return out;
}

class VoucherPrintLayoutTest : public ::testing::Test {
protected:
    // The reset comes first so that it cannot overwrite the two values assigned after it. Both
    // values are printed: the title and the year 1405 appear in the page headers of the docreport
    // golden text.
    void SetUp() override {
        ResetLoginState();
        gCompanyTitle = QStringLiteral("شركت نمونه");
        gFiscalYear = 1405;
    }
    // The globals outlive the fixture object, so they are reset here too; otherwise the sample
    // title and year would still be set for whatever test runs next in the process.
    void TearDown() override { ResetLoginState(); }

    // `tag` is the answer to the sort question: "1" prints the stored ACC_DOC_ROW, "0" numbers the
    // rows as they print, starting from 1 for each voucher. The report is returned before run(),
    // so a test can still change its controls.
    static std::unique_ptr<layouts::docreport> docreport(const QList<QVariantMap>& rows, const QString& tag) {
        auto r = std::make_unique<layouts::docreport>();
        r->Tag = tag;
        // Id 2 is the CONF_IS that docRow puts in its rows. The name is padded with spaces on
        // purpose: the tests expect it without them, which shows that the layout trims what the
        // callback returns.
        r->issuerName = [](const QVariant& id) {
            return id.toInt() == 2 ? QStringLiteral(" حسابدار دوم ") : QString();
        };
        r->DataControl1()->Recordset = rowsOf(kDocColumns, rows);
        return r;
    }
};

using reportpages::pageAmounts;
using reportpages::text;
using reportpages::texts;

QString grouped(Money m) {
    return m.toGroupedString();
}

TEST_F(VoucherPrintLayoutTest, LongVoucherCarriesEachPagesTotalsToTheNext) {
    // 40 rows of 1,000: twenty debit rows, twenty credit rows, over two pages.
    auto r = docreport(voucher("17", 40, 1000), "1");
    ASSERT_TRUE(r->run()) << r->lastError().toStdString();
    const ReportDocument& doc = *r->Pages;
    ASSERT_EQ(doc.pageCount(), 2);
    // At 1,000 a row, 20,000 and 12,000 mean that 32 rows fit on page 1 beside the chain lines,
    // leaving 8 for page 2. A change to the line height, the page size or the header height moves
    // this break and the carried figures checked below.
    const auto [d1, c1] = pageAmounts(doc.pages[0]);
    EXPECT_EQ(grouped(d1), "20,000"); // every debit row and the first credit rows fit on page 1
    EXPECT_EQ(grouped(c1), "12,000");

    // Page 1: no carried line, its own totals in the footer, no words yet.
    EXPECT_EQ(text(doc.pages[0], "pagel"), "1 صفحه ");
    EXPECT_EQ(text(doc.pages[0], "Field60"), "<none>");
    EXPECT_EQ(text(doc.pages[0], "Field78"), "20,000");
    EXPECT_EQ(text(doc.pages[0], "Field79"), "12,000");
    EXPECT_EQ(text(doc.pages[0], "Label53"), "<none>");
    EXPECT_EQ(text(doc.pages[0], "Label2"), "سندغيرقطعي");
    EXPECT_EQ(text(doc.pages[0], "Field54"), "17");
    // The issue date is stored as six digits, 050210, and printed in pairs with slashes.
    EXPECT_EQ(text(doc.pages[0], "Field55"), "05/02/10");
    EXPECT_EQ(text(doc.pages[0], "usname"), "حسابدار دوم");

    // Page 2: page 1's totals carried forward, the voucher's totals and the amount in words.
    EXPECT_EQ(text(doc.pages[1], "pagel"), "2 صفحه ");
    EXPECT_EQ(text(doc.pages[1], "Field60"), "نقل از صفحه قبل");
    EXPECT_EQ(text(doc.pages[1], "Field58"), "20,000");
    EXPECT_EQ(text(doc.pages[1], "Field59"), "12,000");
    EXPECT_EQ(text(doc.pages[1], "Field78"), "<none>");
    // The voucher's totals cover both pages: the credit is the 12,000 carried plus the 8 rows of
    // 1,000 on this page, which makes 20,000 again.
    EXPECT_EQ(text(doc.pages[1], "Field82"), "20,000");
    EXPECT_EQ(text(doc.pages[1], "Field83"), "20,000");
    // The expected words come from SNumber itself, so this checks which amount is put into words
    // and the currency text after it, not the spelling of the number.
    SNumber words;
    words.setNNumber(Money::fromRials(20000));
    EXPECT_EQ(text(doc.pages[1], "Label53"), words.ConvText() + " ريال ");
    // Yes to the sort question: the stored row numbers.
    EXPECT_EQ(texts(doc.pages[1], "Field28").last(), "40");
}

TEST_F(VoucherPrintLayoutTest, EveryPageAfterTheFirstGetsTheWholeHeaderBack) {
    // Three pages: the header shrunk for page 1 is whole again on pages 2 and 3, which both carry.
    auto r = docreport(voucher("5", 90, 10), "1");
    ASSERT_TRUE(r->run());
    const ReportDocument& doc = *r->Pages;
    ASSERT_EQ(doc.pageCount(), 3);
    // Running sums of the pages already visited. Within the loop they are compared before the
    // current page is added, so on page 3 they hold pages 1 and 2 together; a layout that carried
    // only the previous page would fail there.
    Money carriedDebit, carriedCredit;
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(text(doc.pages[p], "Field60"), p == 0 ? "<none>" : "نقل از صفحه قبل") << p;
        if (p > 0) {
            EXPECT_EQ(text(doc.pages[p], "Field58"), grouped(carriedDebit)) << p;
            // A carried credit of zero is expected as an empty text, not as "0". This arises when
            // page 1 ends before the first credit row, which is row 46 of the 90.
            EXPECT_EQ(text(doc.pages[p], "Field59"), carriedCredit.isZero() ? "" : grouped(carriedCredit))
                << p;
        }
        const auto [d, c] = pageAmounts(doc.pages[p]);
        carriedDebit += d;
        carriedCredit += c;
    }
    // After the last page the sums cover the whole voucher: 45 rows of 10 on each side. This shows
    // that no row was lost or printed twice at a page break.
    EXPECT_EQ(grouped(carriedDebit), "450");
    EXPECT_EQ(grouped(carriedCredit), "450");
}

TEST_F(VoucherPrintLayoutTest, EachVoucherStartsAgainAtPageOneWithNothingCarried) {
    // Two long vouchers, rows numbered as they print (No to the sort question).
    QList<QVariantMap> rows = voucher("8", 40, 1000);
    QList<QVariantMap> second = voucher("9", 40, 10);
    for (QVariantMap& m : second) {
        // The stored numbers become 101 to 140, so the 1 and 40 expected on this voucher's pages
        // can only come from counting the rows as they print.
        m["ACC_DOC_ROW"] = m["ACC_DOC_ROW"].toInt() + 100;
        // A final number on the second voucher only, so that its heading must change from that of
        // the first.
        m["ACC_DOC_NO"] = 44;
        m["Typename"] = QVariant(); // cannot be read: shows empty, not the first voucher's type
    }
    rows << second;
    auto r = docreport(rows, "0");
    ASSERT_TRUE(r->run());
    const ReportDocument& doc = *r->Pages;
    ASSERT_EQ(doc.pageCount(), 4);
    const QStringList pages = {text(doc.pages[0], "pagel"), text(doc.pages[1], "pagel"),
                               text(doc.pages[2], "pagel"), text(doc.pages[3], "pagel")};
    EXPECT_EQ(pages, QStringList({"1 صفحه ", "2 صفحه ", "1 صفحه ", "2 صفحه "}));
    EXPECT_EQ(texts(doc.pages[0], "Field28").first(), "1");
    EXPECT_EQ(texts(doc.pages[2], "Field28").first(), "1");
    EXPECT_EQ(texts(doc.pages[3], "Field28").last(), "40");
    // The second voucher carries only its own first page.
    EXPECT_EQ(text(doc.pages[2], "Field60"), "<none>");
    // The second voucher's own first page has 20 debit and 12 credit rows of 10, hence 200 and
    // 120. If the sums were not cleared between vouchers, the 20,000 of the first would show up
    // here.
    EXPECT_EQ(text(doc.pages[3], "Field58"), "200");
    EXPECT_EQ(text(doc.pages[3], "Field59"), "120");
    EXPECT_EQ(text(doc.pages[3], "Field82"), "200");
    EXPECT_EQ(text(doc.pages[1], "Field82"), "20,000");
    // Its head: final, its own number and type.
    EXPECT_EQ(text(doc.pages[2], "Label2"), "سندقطعي");
    EXPECT_EQ(text(doc.pages[2], "Field57"), "44");
    EXPECT_EQ(text(doc.pages[2], "Field54"), "9");
    EXPECT_EQ(text(doc.pages[0], "Field56"), "عمومي");
    EXPECT_EQ(text(doc.pages[2], "Field56"), "");
}

TEST_F(VoucherPrintLayoutTest, ChainLinesOnlyForTheLevelsARowHas) {
    // The first row has all five levels above the detail line: main, agent, detail account, its
    // sub-account and cost centre. The second keeps only a cost centre besides main and agent, and
    // the third has main and agent alone.
    QVariantMap full = docRow("3", 1, 500, 0);
    full["ACC_DET_CODE"] = "0001/0002";
    full["ACC_DET_DESC"] = "بانك ملي/بانك ملت";
    full["ACC_DET_SUB_CODE"] = "0002";
    full["ACC_AGENT_SUB_CODE"] = "01";
    full["ACC_DET_SUB_DESC"] = "بانك ملت";
    full["cost_code"] = "01/0101";
    full["cost_DESC"] = "اداري / امور مالي";
    QVariantMap shortCost = docRow("3", 2, 0, 300);
    shortCost["cost_code"] = "02";
    shortCost["cost_DESC"] = "فروش";
    QVariantMap bare = docRow("3", 3, 0, 200);
    // New main and agent codes make row 3 print chain lines of its own instead of continuing under
    // the 301 and 30101 of row 2. The distance measured at the end of the test depends on these
    // two lines.
    bare["ACC_MAIN_CODE"] = "302";
    bare["agent"] = "30201";
    auto r = docreport({full, shortCost, bare}, "1");
    ASSERT_TRUE(r->run());
    QStringList sections;
    QList<double> costFont;
    // Items are taken in the order in which they were placed, so the list checks the sequence of
    // the lines as well as their presence. Each chain line is represented by its code control, and
    // the detail line by its row number.
    for (const PlacedItem& i : r->Pages->pages[0].items) {
        if (i.name == "Field1" || i.name == "Field3" || i.name == "Field5" || i.name == "Field7" ||
            i.name == "Field50" || i.name == "Field28")
            sections << i.section + ":" + i.text;
        if (i.name == "Field50") costFont << i.font.size;
    }
    EXPECT_EQ(sections, QStringList({"main:101", "agent:10101", "acc_det:0001/0002", "det_sub:0002",
                                     "center:01/0101", "Detail:1", "main:301", "agent:30101", "center:02",
                                     "Detail:2", "main:302", "agent:30201", "Detail:3"}));
    // The code of six characters or more is printed two points smaller; a short one is not.
    EXPECT_EQ(costFont, QList<double>({6, 8}));
    // No line is drawn for a level a row does not have, and its empty height takes no room.
    const Page& p = r->Pages->pages[0];
    // Indexed by printed row number minus one. With tag "1" these are the stored numbers, so the
    // rows of this test must stay numbered 1 to 3 to fit the array.
    int rowTop[3] = {};
    for (const PlacedItem& i : p.items)
        if (i.name == "Field28") rowTop[i.text.toInt() - 1] = i.rect.top();
    // Measured from top to top: row 2 takes one line height, then main 302 and agent 30201 take
    // one each, and row 3 starts after three. If the three absent levels kept their height, the
    // distance would be six.
    EXPECT_EQ(rowTop[2] - rowTop[1], 3 * layouts::docreport::kLineHeight); // main, agent, row
}

TEST_F(VoucherPrintLayoutTest, AmountInWordsIsTheVouchersTotalAsShown) {
    SNumber words;
    words.setNNumber(Money::fromRials(1500));
    const QString fifteenHundred = words.ConvText() + " ريال ";
    struct Case {
        const char* what;
        Money debit, credit;
        QString expected;
    };
    // The two unbalanced cases lean opposite ways, so a function that took always the debit or
    // always the credit would fail one of them. The larger sum is expected in each.
    const Case cases[] = {
        {"balanced", Money::fromRials(1500), Money::fromRials(1500), fifteenHundred},
        {"unbalanced note, more credit", Money::fromRials(900), Money::fromRials(1500), fifteenHundred},
        {"unbalanced note, more debit", Money::fromRials(1500), Money::fromRials(20), fifteenHundred},
    };
    for (const Case& c : cases)
        EXPECT_EQ(voucherTotalInWords(c.debit, c.credit), c.expected) << c.what;

    // In the layout: an unbalanced note prints the larger sum in words.
    auto r = docreport({docRow("4", 1, 900, 0), docRow("4", 2, 0, 1500)}, "1");
    ASSERT_TRUE(r->run());
    EXPECT_EQ(text(r->Pages->pages[0], "Label53"), fifteenHundred);
    // Only the words use the larger sum; the two figures beside them remain each side's own total.
    EXPECT_EQ(text(r->Pages->pages[0], "Field82"), "900");
    EXPECT_EQ(text(r->Pages->pages[0], "Field83"), "1,500");
}

// The document as text: one line per placed section, its texts in control order.
QString dump(const ReportDocument& doc);

TEST_F(VoucherPrintLayoutTest, DocreportGolden) {
    // Two short vouchers of a note list, rows numbered as they print: each on its own page from 1,
    // the note's subtitle kept, the chain lines and the totals of each voucher in words.
    QList<QVariantMap> rows = {docRow("6", 4, 250, 0), docRow("6", 9, 0, 250)};
    QVariantMap other = docRow("7", 1, 0, 90);
    // Set on the second row of voucher 7 only. The golden heading of page 2 still shows an empty
    // final number, because the heading takes its values from the voucher's first row.
    other["ACC_DOC_NO"] = 3;
    rows << docRow("7", 2, 90, 0) << other;
    auto r = docreport(rows, "0");
    // A caption set before run() is kept on both pages; where a test leaves Label2 alone, the
    // layout fills in the final or not-final heading instead.
    r->control("Label2")->setText("سند يادداشت");
    r->control("cap")->setText(" تا سند 7");
    ASSERT_TRUE(r->run());
    SNumber words;
    words.setNNumber(Money::fromRials(250));
    const QString w250 = words.ConvText();
    words.setNNumber(Money::fromRials(90));
    const QString w90 = words.ConvText();
    // The raw string is compared character by character, so its lines must start in the first
    // column and the repeated spaces count: they come from captions that themselves begin or end
    // with a space. W250 and W90 are placeholders, replaced below by the words from SNumber.
    const QString golden = QString::fromUtf8(R"(== page 1
PageHeader: شركت نمونه سند يادداشت 1 صفحه   سال مالي : 1405  تا سند 7  : شماره موقت 6  : تاريخ سند 05/02/10  : نوع سند عمومي  : شماره قطعي - رديف مركز ارزش تفصيلي معين كل شرح بدهكار بستانكار
main: 101 موجودي نقد
agent: 10101 صندوق
Detail: 1 - - - - رديف 4 250 -
main: 301 پرداختني
agent: 30101 فروشندگان
Detail: 2 - - - - رديف 9 - 250
PageFooter: 250 250 W250 حسابدار رئيس حسابداري مدير مالي حسابدار دوم
== page 2
PageHeader: شركت نمونه سند يادداشت 1 صفحه   سال مالي : 1405  تا سند 7  : شماره موقت 7  : تاريخ سند 05/02/10  : نوع سند عمومي  : شماره قطعي - رديف مركز ارزش تفصيلي معين كل شرح بدهكار بستانكار
main: 101 موجودي نقد
agent: 10101 صندوق
Detail: 1 - - - - رديف 2 90 -
main: 301 پرداختني
agent: 30101 فروشندگان
Detail: 2 - - - - رديف 1 - 90
PageFooter: 90 90 W90 حسابدار رئيس حسابداري مدير مالي حسابدار دوم
)")
                               .replace("W250", w250 + " ريال ")
                               .replace("W90", w90 + " ريال ");
    EXPECT_EQ(dump(*r->Pages), golden);
}

// ---- rptMDocIns

const QStringList kInsColumns = {
    "masterid",      "temp_no",       "ACC_DOC_NO",  "ISSUE_DATE",     "FDATE",        "BedBesOrder",
    "ACC_MAIN_CODE", "ACC_MAIN_DESC", "agent",       "ACC_AGENT_DESC", "CostCode",     "CostDesc",
    "ACC_DET_CODE",  "ACC_DET_DESC",  "DESCRIPTION", "AmntJ",          "Debit_Amount", "Credit_Amount",
    "MasterDesc",    "CONF_IS",       "ACC_DOC_ROW", "UserName"};

QVariantMap insRow(const QString& temp, int row, const QString& main, const QString& agent, double debit,
                   double credit, const QString& detail = QString()) {
    // One of debit and credit is expected to be 0, so AmntJ, their sum, is simply the amount of
    // the row. BedBesOrder is 1 for debit and 2 for credit. An empty `detail` leaves both account
    // detail fields empty, and the row then gets no GrpAccDetail line.
    return {{"temp_no", temp},
            {"ISSUE_DATE", "050301"},
            {"FDATE", "05/03/01"},
            {"BedBesOrder", debit > 0 ? 1 : 2},
            {"ACC_MAIN_CODE", main},
            {"ACC_MAIN_DESC", QStringLiteral("كل %1").arg(main)},
            {"agent", agent},
            {"ACC_AGENT_DESC", QStringLiteral("معين %1").arg(agent)},
            {"CostCode", ""},
            {"CostDesc", ""},
            {"ACC_DET_CODE", detail},
            {"ACC_DET_DESC", detail.isEmpty() ? QString() : QStringLiteral("تفصيلي %1").arg(detail)},
            {"DESCRIPTION", QStringLiteral("شرح %1").arg(row)},
            // As the print query hands the view's amounts over.
            {"AmntJ", Money::fromDouble(debit + credit).toVariant()},
            {"Debit_Amount", Money::fromDouble(debit).toVariant()},
            {"Credit_Amount", Money::fromDouble(credit).toVariant()},
            {"MasterDesc", QStringLiteral("سند %1").arg(temp)},
            {"ACC_DOC_ROW", row},
            {"UserName", "مدير"}};
}

QString dump(const ReportDocument& doc) {
    QString out;
    for (int p = 0; p < doc.pageCount(); ++p) {
        out += QStringLiteral("== page %1\n").arg(p + 1);
        // Starts over on each page, so the first band opens its line without a line break before
        // it.
        int band = -1;
        for (const PlacedItem& i : doc.pages[p].items) {
            // Drawn items without text are skipped, so a golden text says nothing about rules or
            // boxes.
            if (i.kind != PlacedItem::Text) continue;
            // A new line starts when the band number changes, not the section name; otherwise two
            // Detail bands in a row would run together on one line.
            if (i.band != band) {
                if (band >= 0) out += QLatin1Char('\n');
                band = i.band;
                out += i.section + QLatin1Char(':');
            }
            // An empty text is written as a dash, so a control that prints nothing still holds its
            // place and cannot be confused with one that is absent.
            out += QLatin1Char(' ') + (i.text.isEmpty() ? QStringLiteral("-") : i.text);
        }
        out += QLatin1Char('\n');
    }
    return out;
}

std::unique_ptr<layouts::rptMDocIns> mDocIns(const QList<QVariantMap>& rows) {
    auto r = std::make_unique<layouts::rptMDocIns>();
    r->DataControl1()->Recordset = rowsOf(kInsColumns, rows);
    // A fixed text in place of the report date, so that the golden header does not depend on the
    // day of the run.
    r->control("LBLREportDate")->setText("date");
    return r;
}

TEST_F(VoucherPrintLayoutTest, MDocInsGroupsRowsUnderTheirAccountsWithTheirTotals) {
    // No signature key set: the six captions stay empty while the issuer's name prints.
    auto r =
        mDocIns({insRow("21", 1, "101", "10101", 700, 0), insRow("21", 2, "101", "10102", 300, 0, "0001"),
                 insRow("21", 3, "301", "30101", 0, 1000)});
    r->setCompanyTitle(mDocInsCompanyTitle(QVariant(), gCompanyTitle));
    r->setSignatures(signaturePlaces({QVariant(), QVariant(), QVariant()}));
    ASSERT_TRUE(r->run());
    // The main account line shows its total above its rows: 700 and 300 under 101 give 1,000
    // debit. The rows themselves carry their amount in the partial column with zeros under debit
    // and credit, so the credit row of 301 also shows its 1,000 there. Only the second row has a
    // detail code, hence the single GrpAccDetail line.
    const char* golden = R"(== page 1
PageHeader: شركت نمونه سند حسابداري شماره صفحه :1 date :شماره سند 21 :تاريخ سند 05/03/01 كد حساب شرح حساب مبلغ جزء بدهكار بستانكار
GrpMain: 101 كل 101 0 1,000 0
GrpLedger: 10101 معين 10101 0 0 0
Detail: ----------------------------- شرح 1 700 0 0
GrpLedger: 10102 معين 10102 0 0 0
GrpAccDetail: 0001 تفصيلي 0001 0 0 0
Detail: ----------------------------- شرح 2 300 0 0
GrpMain: 301 كل 301 0 0 1,000
GrpLedger: 30101 معين 30101 0 0 0
Detail: ----------------------------- شرح 3 1,000 0 0
GrpFSanad:   جمع    1,000 1,000 : شرح سند سند 21 - مدير - -
)";
    EXPECT_EQ(dump(*r->Pages), QString::fromUtf8(golden));
}

TEST_F(VoucherPrintLayoutTest, MDocInsRunsItsPageNumbersOnAcrossVouchers) {
    QList<QVariantMap> rows;
    // Fifty debit rows of 10 against one credit of 500 make a balanced voucher that needs two
    // pages; voucher 32 then fits on the third. Unlike docreport, this layout does not go back to
    // page 1 for a new voucher.
    for (int r = 1; r <= 50; ++r)
        rows << insRow("31", r, "101", "10101", 10, 0);
    rows << insRow("31", 51, "301", "30101", 0, 500);
    rows << insRow("32", 1, "101", "10101", 5, 0) << insRow("32", 2, "301", "30101", 0, 5);
    auto r = mDocIns(rows);
    ASSERT_TRUE(r->run());
    const ReportDocument& doc = *r->Pages;
    ASSERT_EQ(doc.pageCount(), 3);
    QStringList pages, numbers, footers;
    for (const Page& p : doc.pages) {
        pages << text(p, "pagel");
        numbers << text(p, "Field19");
        // The page footer total and the voucher footer total are joined into one string, so each
        // comparison also shows which of the two is absent from the page.
        footers << text(p, "Field12") + "|" + text(p, "FldSumDebit");
    }
    EXPECT_EQ(pages, QStringList({"شماره صفحه :1", "شماره صفحه :2", "شماره صفحه :3"}));
    EXPECT_EQ(numbers, QStringList({"31", "31", "32"}));
    // A page within a voucher shows the voucher's totals in its page footer; the page on which
    // a voucher ends shows them once, in the voucher footer.
    EXPECT_EQ(footers, QStringList({"500|<none>", "<none>|500", "<none>|5"}));
}

TEST_F(VoucherPrintLayoutTest, SignatureCaptionsTakeTheirPlaces) {
    struct Case {
        const char* what;
        QVariantList signs;
        QStringList places; // right, middle, left
    };
    // A blank caption counts as none. A single caption moves to the right-hand place even when it
    // was given second, and with the first and third given the middle stays empty. A list shorter
    // than three is accepted and gives empty places.
    const Case cases[] = {
        {"none", {QVariant(), QVariant(), QVariant()}, {"", "", ""}},
        {"one", {QVariant(), " مدير ", QVariant()}, {"مدير", "", ""}},
        {"two", {"الف", "  ", "ب"}, {"الف", "", "ب"}},
        {"three, the third printed", {"الف", "ب", "ج"}, {"الف", "ب", "ج"}},
        {"missing keys", {}, {"", "", ""}},
    };
    for (const Case& c : cases) {
        const auto places = signaturePlaces(c.signs);
        EXPECT_EQ(QStringList({places[0], places[1], places[2]}), c.places) << c.what;
        // The report is not run here: setSignatures writes the label texts at once, so they can be
        // read straight from the controls.
        layouts::rptMDocIns r;
        r.setSignatures(places);
        EXPECT_EQ(
            QStringList({r.control("Label11")->text, r.control("Label12")->text, r.control("Label13")->text}),
            c.places)
            << c.what;
        // The layout has a second row of three labels, which must receive the same captions in the
        // same places as the first.
        EXPECT_EQ(
            QStringList({r.control("Label15")->text, r.control("Label16")->text, r.control("Label17")->text}),
            c.places)
            << c.what;
    }
    EXPECT_EQ(mDocInsCompanyTitle(QVariant(), "ورود"), "ورود");
    // A title of spaces only is treated like a missing one, so the login's company title is used.
    EXPECT_EQ(mDocInsCompanyTitle(" ", "ورود"), "ورود");
    EXPECT_EQ(mDocInsCompanyTitle("عنوان", "ورود"), "عنوان");
}

// ---- settings

TEST(VoucherPrintRules, SanadRepTypeChoosesTheLayout) {
    struct Case {
        QVariant value;
        VoucherLayout layout;
    };
    // Missing, NULL and blank values fall back to MDocIns, as does 2 with or without spaces around
    // it. Any other text tried here selects DocReport; 22 is included to show that the whole value
    // is compared and not just its first character.
    const Case cases[] = {
        {QVariant(), VoucherLayout::MDocIns},                              // missing row
        {QVariant(QMetaType(QMetaType::QString)), VoucherLayout::MDocIns}, // NULL
        {"", VoucherLayout::MDocIns},
        {"   ", VoucherLayout::MDocIns},
        {"2", VoucherLayout::MDocIns},
        {" 2 ", VoucherLayout::MDocIns},
        {"1", VoucherLayout::DocReport},
        {"0", VoucherLayout::DocReport},
        {"3", VoucherLayout::DocReport},
        {"22", VoucherLayout::DocReport},
    };
    for (const Case& c : cases)
        EXPECT_EQ(layoutFor(c.value), c.layout) << c.value.toString().toStdString();
}

TEST(VoucherPrintRules, SortSettingIsAListOfTheViewsColumns) {
    struct Case {
        QVariant value;
        const char* orderBy;
        bool refused;
    };
    // Column names match in any letter case and come back in the view's spelling, with the
    // direction in capitals: "acc_doc_row desc" becomes "ACC_DOC_ROW DESC". One bad item refuses
    // the whole setting, even after a valid name, and a trailing comma counts as an empty item
    // rather than being dropped. Only ASC and DESC are accepted as directions.
    const Case cases[] = {
        {QVariant(), "", false},
        {"  ", "", false},
        {"temp_no", "temp_no", false},
        {" acc_doc_row desc , BEDBESORDER asc,agent", "ACC_DOC_ROW DESC, BedBesOrder ASC, agent", false},
        {"UserName", "UserName", false},
        {"temp_no; DELETE FROM AccountMaster", "", true},
        {"nosuchcolumn", "", true},
        {"temp_no DESCENDING", "", true},
        {"temp_no,", "", true},
        {"v.temp_no", "", true},
        {"(SELECT 1)", "", true},
        {"temp_no -- x", "", true},
    };
    for (const Case& c : cases) {
        const OrderChoice o = mDocInsOrder(c.value);
        EXPECT_EQ(o.orderBy, QString::fromLatin1(c.orderBy)) << c.value.toString().toStdString();
        // A refused setting and a blank one both give an empty orderBy, so only this flag tells
        // them apart.
        EXPECT_EQ(o.refused, c.refused) << c.value.toString().toStdString();
    }
}

// ---- rptAccList

TEST_F(VoucherPrintLayoutTest, VoucherListNumbersItsLinesAndHidesColumnsWithoutTheRights) {
    const QStringList columns = {"Uniqueid",   "ACC_DOC_TEMP_NO", "ACC_DOC_NO", "Descript",
                                 "ISSUE_DATE", "CONF_IS",         "dsum",       "csum",
                                 "TypeName",   "DocSystem",       "InsTime",    "UpdateTime"};
    // The first row gives one time as text and the other as a QDateTime, to cover both forms. The
    // second row lacks the final number and the times, so any value left over from the first row
    // would be noticed.
    const QList<QVariantMap> rows = {
        {{"ACC_DOC_TEMP_NO", "4"},
         {"ACC_DOC_NO", 12},
         {"Descript", "اول"},
         {"ISSUE_DATE", "050105"},
         {"dsum", 2500000},
         {"InsTime", "2026-03-25 09:07:00"},
         {"UpdateTime", QDateTime(QDate(2026, 3, 26), QTime(14, 30))}},
        {{"ACC_DOC_TEMP_NO", "5"}, {"Descript", "دوم"}, {"ISSUE_DATE", "050106"}, {"dsum", 0}},
    };
    struct Case {
        bool description, times;
    };
    // All four combinations are run, since hiding one group of columns must not affect the other.
    for (const Case c : {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
        layouts::rptAccList r;
        r.showColumns(c.description, c.times);
        r.DataControl1()->Recordset = rowsOf(columns, rows);
        ASSERT_TRUE(r.run());
        const Page& p = r.Pages->pages[0];
        EXPECT_EQ(texts(p, "Field1"), QStringList({"1", "2"}));
        // A temporary voucher printed after a final one shows an empty final number.
        EXPECT_EQ(texts(p, "Field16"), QStringList({"12", ""}));
        EXPECT_EQ(texts(p, "Field14"), QStringList({"4", "5"}));
        EXPECT_EQ(texts(p, "Field3"), QStringList({"05/01/05", "05/01/06"}));
        // A zero amount prints as "0" in this list, whereas docreport leaves a zero carried sum
        // empty.
        EXPECT_EQ(texts(p, "Field15"), QStringList({"2,500,000", "0"}));
        // A hidden column places no items at all, so the count is 0; had it merely been blanked,
        // two empty texts would be found.
        EXPECT_EQ(texts(p, "Field2").size(), c.description ? 2 : 0);
        EXPECT_EQ(texts(p, "Label2").size(), c.description ? 1 : 0);
        for (const char* n : {"Label7", "Label8", "Label25"})
            EXPECT_EQ(texts(p, n).size(), c.times ? 1 : 0) << n;
        if (c.times) {
            // Times are printed with the Persian calendar date: 25 March 2026 is the fifth day of
            // the first month of 1405, so 09:07 that day becomes 05/01/05, two spaces and the
            // time. The row without times still places an empty text.
            EXPECT_EQ(texts(p, "Field6"), QStringList({"05/01/05  09:07", ""}));
            EXPECT_EQ(texts(p, "Field7"), QStringList({"05/01/06  14:30", ""}));
        } else {
            EXPECT_TRUE(texts(p, "Field6").isEmpty());
        }
        EXPECT_EQ(text(p, "Label13"), "فهرست اسناد");
        EXPECT_EQ(text(p, "Label23"), "شركت نمونه");
        EXPECT_EQ(text(p, "Label16"), "<none>");
    }
}

} // namespace
