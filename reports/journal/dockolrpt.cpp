/*
 * Lays out the voucher summary, with GroupHeader1 doing the work of a page header, since the real
 * one has no height. Inside a voucher each row key prints one line from GroupFooter2, while the
 * detail section stays empty. m_carried keeps the running sums, and the page counter tells the
 * voucher header whether it is on a voucher's first page; the voucher footer restarts both. The
 * handlers capture this, so the object must stay at the address where it was built.
 */
#include "reports/journal/dockolrpt.h"

#include "platform/report/Format.h"
#include "platform/report/LayoutBuilder.h"
#include "reports/ReportColumns.h"

using namespace report;

namespace layouts {

namespace {

// Right to left as printed.
constexpr Column kCode{10450, 1025}, kDesc{4060, 6390}, kDebit{2080, 1980}, kCredit{135, 1945};
// kCarriedLine is the bottom strip of kVoucherHeader: 2100 less 360 leaves 1740, which is where
// Line2 closes the headings.
constexpr int kLine = 270, kCarriedLine = 360, kVoucherHeader = 2100;

const QString kAmount = QStringLiteral("#,###");

} // namespace

dockolrpt::dockolrpt() {
    name = QStringLiteral("dockolrpt");
    addDataControl();
    LayoutBuilder b(*this);
    b.reportHeader(0);
    // A page header of height 0 serves only as a hook on each page; the pagel it fills stands in
    // GroupHeader1, and so the frame below is given no page label.
    b.pageHeader(0).onFormat([this](SectionEvent&) {
        control(QStringLiteral("pagel"))->setText(QStringLiteral("............دفتر روزنامه"));
    });

    // Each voucher starts a page of its own: its sums are carried only within it, and its total
    // in words stands on the page where it ends.
    auto gh = b.groupHeader(QStringLiteral("GroupHeader1"), QStringLiteral("ACC_DOC_TEMP_NO"), kVoucherHeader)
                  .newPage(NewPage::Before)
                  .repeatOnPage();
    gh.label(QStringLiteral("rptcap"), 0, 0, 11475, 400, QString()).fontSize(12).bold().align(HAlign::Center);
    gh.label(QStringLiteral("Label60"), 3500, 400, 4400, 330, QStringLiteral("سند حسابداري"))
        .fontSize(11)
        .bold()
        .align(HAlign::Center);
    gh.label(QStringLiteral("pagel"), kCredit.left, 450, 2500, 285, QString()).align(HAlign::Left);
    gh.label(QStringLiteral("fyear"), 8800, 450, 2630, 285, QString());
    gh.label(QStringLiteral("LBLREportDate"), kCredit.left, 760, 2500, 285, QString()).align(HAlign::Left);
    gh.label(QStringLiteral("Label54"), 9800, 800, 1650, 270, QStringLiteral(" : شماره موقت")).bold();
    gh.field(QStringLiteral("Field93"), 8100, 800, 1650, 270, QStringLiteral("ACC_DOC_TEMP_NO"));
    gh.label(QStringLiteral("Label55"), 5000, 800, 1650, 270, QStringLiteral(" : تاريخ سند")).bold();
    gh.field(QStringLiteral("Field92"), 3300, 800, 1650, 270, QStringLiteral("ISSUE_DATE"),
             QStringLiteral("##/##/##"));
    const int headTop = kVoucherHeader - kCarriedLine - 500;
    headings(gh, 61, headTop + 60, 380,
             {{"حساب كل", kCode}, {"شرح", kDesc}, {"بدهكار", kDebit}, {"بستانكار", kCredit}});
    gh.line(QStringLiteral("Line1"), kCredit.left, headTop, kCode.right(), headTop);
    gh.line(QStringLiteral("Line2"), kCredit.left, headTop + 500, kCode.right(), headTop + 500);
    const int carried = kVoucherHeader - kCarriedLine + 45;
    cell(gh, QStringLiteral("Field84"), kDesc, carried, kLine);
    cell(gh, QStringLiteral("Field85"), kCode, carried, kLine);
    cell(gh, QStringLiteral("Field82"), kDebit, carried, kLine, QString(), kAmount);
    cell(gh, QStringLiteral("Field83"), kCredit, carried, kLine, QString(), kAmount);
    gh.line(QStringLiteral("Line3"), kCredit.left, kVoucherHeader - 1, kCode.right(), kVoucherHeader - 1);
    // pageCounter() restarts after each voucher, so 1 means a voucher's first page: its header is
    // 1740 high and the carried row falls outside. The bookmark is skipped on a repeated header,
    // which gives one per voucher, not one per page.
    gh.onFormat([this](SectionEvent& e) {
        // A voucher's first page goes without the carried-forward row.
        e.section.height = pageCounter() == 1 ? m_voucherHeaderHeight - kCarriedLine : m_voucherHeaderHeight;
        if (!e.repeated) e.addBookmark(e.field(QStringLiteral("ACC_DOC_TEMP_NO")).toString());
    });
    // Grouping on row gives one GroupFooter2 line per account and side. The statement has already
    // summed these, so deb and credit are bound there without a sum.
    b.groupHeader(QStringLiteral("GroupHeader2"), QStringLiteral("row"), 0);
    b.detail(0);
    auto line = b.groupFooter(QStringLiteral("GroupFooter2"), kLine);
    cell(line, QStringLiteral("Field88"), kCode, 0, kLine, QStringLiteral("ACC_MAIN_CODE"))
        .align(HAlign::Center);
    // 60 narrower at the right edge, so that right-to-left text keeps clear of the rule at
    // kCode.left.
    cell(line, QStringLiteral("Field91"), {kDesc.left, kDesc.width - 60}, 0, kLine,
         QStringLiteral("ACC_MAIN_DESC"));
    cell(line, QStringLiteral("Field89"), kDebit, 0, kLine, QStringLiteral("deb"), kAmount);
    cell(line, QStringLiteral("Field90"), kCredit, 0, kLine, QStringLiteral("credit"), kAmount);
    auto vf = b.groupFooter(QStringLiteral("GroupFooter1"), 0);
    vf.onFormat([this](SectionEvent&) { control(QStringLiteral("Label53"))->visible = true; });
    // Both restarts wait until the voucher's footer is printed. The carried sums go through
    // restartAfterPage because the page footer still to come reads carriedDebit() for the amount
    // in words.
    vf.onAfterPrint([this](SectionEvent&) {
        restartPageCounter();
        m_carried.restartAfterPage();
    });

    auto pf = b.pageFooter(1500);
    pf.line(QStringLiteral("Line4"), kCredit.left, 0, kCode.right(), 0);
    carriedFooter(pf, kDebit, kCredit, 45, QStringLiteral("deb"), QStringLiteral("credit"), kAmount);
    pf.line(QStringLiteral("Line5"), kCredit.left, 360, kCode.right(), 360);
    pf.label(QStringLiteral("Label53"), 3700, 420, 7700, 300, QString()).bold().hidden();
    signatures(pf, 850);
    // Field80 comes from carriedFooter. With carriedDebit() at 1,000 and 250 in Field80, the words
    // are those of 1,250.
    pf.onFormat([this](SectionEvent& e) {
        control(QStringLiteral("Label53"))
            ->setText(rialsInWords(m_carried.carriedDebit() + e.control(QStringLiteral("Field80"))->amount));
    });
    b.reportFooter(0);

    // The columns touch, so five positions, 135, 2080, 4060, 10450 and 11475, are enough to rule
    // four of them.
    onPageEnd = [](PageEvent& e) {
        CarriedTotals::drawColumnRules(
            e, {kCredit.left, kDebit.left, kDebit.right(), kCode.left, kCode.right()});
    };
    // The carried row of the voucher header never shows its amounts.
    CarriedNames names;
    names.carriedCaption = QStringLiteral("Field84");
    names.carriedDebit = QStringLiteral("Field82");
    names.carriedCredit = QStringLiteral("Field83");
    m_carried.attach(0, kAmount, names);
    applyFrame(FrameSpec()
                   .printer(Portrait, PaperLetter)
                   .title(QStringLiteral("rptcap"))
                   .year(QStringLiteral("fyear")));
    m_voucherHeaderHeight = kVoucherHeader;
}

} // namespace layouts
