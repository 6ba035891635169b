/*
 * Lays out the journal as one detail line per row, between a page header that ends in the
 * carried-forward row and a page footer with the sums. The detail handler settles the voucher
 * number and date of each line. m_carried keeps the sums from page to page, and the handler for
 * the report's end reads the credit sum from it to write the amount in words. The handlers capture
 * this, so the report must not be moved once built.
 */
#include "reports/journal/rooznamerpt.h"

#include "core/services/SNumber.h"
#include "platform/report/Format.h"
#include "platform/report/LayoutBuilder.h"
#include "reports/ReportColumns.h"

using namespace report;

namespace layouts {

namespace {

// Right to left as printed.
constexpr Column kNo{10485, 945}, kDate{9495, 990}, kCode{8504, 991}, kDesc{3160, 5344}, kDebit{1650, 1510},
    kCredit{140, 1510};
// The last 360 of the header's 2000 belong to the carried row, so the headings end at 1640 and the
// row's cells start at 1685.
constexpr int kLine = 270, kCarriedLine = 360, kHeaderHeight = 2000;

const QString kAmount = QStringLiteral("#,###");

} // namespace

rooznamerpt::rooznamerpt() {
    name = QStringLiteral("rooznamerpt");
    addDataControl();
    LayoutBuilder b(*this);
    b.reportHeader(0);
    auto ph = b.pageHeader(kHeaderHeight);
    ph.label(QStringLiteral("rptcap"), 0, 0, 11430, 400, QString()).fontSize(12).bold().align(HAlign::Center);
    ph.label(QStringLiteral("Label2"), 3500, 400, 4400, 330, QStringLiteral("دفتر روزنامه"))
        .fontSize(11)
        .bold()
        .align(HAlign::Center);
    ph.label(QStringLiteral("pagel"), kCredit.left, 450, 1800, 285, QString()).align(HAlign::Left);
    ph.label(QStringLiteral("fyear"), 8800, 450, 2630, 285, QString());
    ph.label(QStringLiteral("LBLREportDate"), kCredit.left, 760, 2500, 285, QString()).align(HAlign::Left);
    ph.label(QStringLiteral("title"), 3000, 760, 5500, 285, QString()).align(HAlign::Center);
    const int headTop = kHeaderHeight - kCarriedLine - 500;
    headings(ph, 3, headTop + 60, 380,
             {{"شماره سند", kNo},
              {"تاريخ سند", kDate},
              {"حساب كل", kCode},
              {"شرح", kDesc},
              {"بدهكار", kDebit},
              {"بستانكار", kCredit}});
    ph.line(QStringLiteral("Line1"), kCredit.left, headTop, kNo.right(), headTop);
    ph.line(QStringLiteral("Line2"), kCredit.left, headTop + 500, kNo.right(), headTop + 500);
    // The carried-forward row, the last of the header: the first page leaves it out.
    const int carried = kHeaderHeight - kCarriedLine + 45;
    cell(ph, QStringLiteral("Field60"), kDesc, carried, kLine);
    cell(ph, QStringLiteral("Field58"), kDebit, carried, kLine, QString(), kAmount);
    cell(ph, QStringLiteral("Field59"), kCredit, carried, kLine, QString(), kAmount);
    ph.line(QStringLiteral("Line3"), kCredit.left, kHeaderHeight - 1, kNo.right(), kHeaderHeight - 1);

    auto d = b.detail(kLine);
    cell(d, QStringLiteral("Field28"), kNo, 0, kLine).align(HAlign::Center);
    cell(d, QStringLiteral("Field23"), kDate, 0, kLine, QStringLiteral("ISSUE_DATE"),
         QStringLiteral("##/##/##"))
        .align(HAlign::Center);
    cell(d, QStringLiteral("Field8"), kCode, 0, kLine, QStringLiteral("ACC_MAIN_CODE")).align(HAlign::Center);
    // The 60 taken off the width leaves a gap at the right edge, where Persian text begins.
    cell(d, QStringLiteral("Field19"), {kDesc.left, kDesc.width - 60}, 0, kLine,
         QStringLiteral("ACC_MAIN_DESC"));
    cell(d, QStringLiteral("Field10"), kDebit, 0, kLine, QStringLiteral("deb"), kAmount);
    cell(d, QStringLiteral("Field12"), kCredit, 0, kLine, QStringLiteral("credit"), kAmount);
    // Row 3 is the voucher's description, which goes without a date. Field28 has no column bound
    // to it because the number is chosen here: ACC_DOC_NO 12 with ACC_DOC_TEMP_NO 40 prints 12,
    // and a null ACC_DOC_NO prints 40.
    d.onFormat([](SectionEvent& e) {
        if (e.field(QStringLiteral("row")).toInt() == 3)
            e.control(QStringLiteral("Field23"))->setText(QString());
        const QVariant finalNo = e.field(QStringLiteral("ACC_DOC_NO"));
        e.control(QStringLiteral("Field28"))
            ->setText((finalNo.isNull() ? e.field(QStringLiteral("ACC_DOC_TEMP_NO")) : finalNo).toString());
    });

    auto pf = b.pageFooter(1200);
    pf.line(QStringLiteral("Line4"), kCredit.left, 0, kNo.right(), 0);
    carriedFooter(pf, kDebit, kCredit, 45, QStringLiteral("deb"), QStringLiteral("credit"), kAmount);
    // The shared carried sums keep a place for totals of their own, which the journal leaves empty.
    cell(pf, QStringLiteral("Field82"), kDebit, 45, 0).hidden();
    cell(pf, QStringLiteral("Field83"), kCredit, 45, 0).hidden();
    pf.label(QStringLiteral("Label53"), kDesc.left, 45, 0, 0, QString()).hidden();
    pf.line(QStringLiteral("Line5"), kCredit.left, 360, kNo.right(), 360);
    signatures(pf, 500);
    b.reportFooter(0);

    // Seven positions rule six columns, since each column starts where its neighbour ends:
    // kDebit.right() is 1650 plus 1510, or 3160, which is also kDesc.left.
    onPageEnd = [](PageEvent& e) {
        CarriedTotals::drawColumnRules(
            e, {kCredit.left, kDebit.left, kDebit.right(), kCode.left, kDate.left, kNo.left, kNo.right()});
    };
    // The credit total of the whole journal in words, below the rows of the last page.
    onReportEndPage = [this](PageEvent& e) {
        SNumber words;
        words.setNNumber(m_carried.carriedCredit());
        // When fits() is false nothing is drawn, and the page goes out without the amount in
        // words.
        if (!words.fits()) return;
        FontSpec font;
        font.name = QStringLiteral("KOodak");
        font.size = 11;
        font.bold = true;
        // Drawn straight on the page, not in a section, and measured from the bottom edge so that
        // it follows the paper's height.
        e.drawText(QRect(3510, e.page.paper.height() - 1790, 10000, 425),
                   words.ConvText() + QStringLiteral(" ريال "), font);
    };
    // No CarriedNames is passed, so attach works by its default names; renaming the carried fields
    // above would need one, as in dockolrpt.
    m_carried.attach(kCarriedLine, kAmount);
    applyFrame(FrameSpec()
                   .printer(Portrait, PaperLetter)
                   .title(QStringLiteral("rptcap"))
                   .year(QStringLiteral("fyear"))
                   .page(QStringLiteral("pagel")));
}

} // namespace layouts
