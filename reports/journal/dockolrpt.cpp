#include "reports/journal/dockolrpt.h"

#include "core/services/SNumber.h"
#include "platform/report/Format.h"
#include "platform/report/LayoutBuilder.h"

using namespace report;

namespace layouts {

namespace {

struct Column {
    int left, width;
};
// Right to left as printed.
constexpr Column kCode{10450, 1025}, kDesc{4060, 6390}, kDebit{2080, 1980}, kCredit{135, 1945};
constexpr int kLine = 270, kCarriedLine = 360, kVoucherHeader = 2100;

const QString kAmount = QStringLiteral("#,###");

ControlBuilder cell(SectionBuilder& s, const QString& name, Column c, int top, int height,
                    const QString& dataField = QString(), const QString& format = QString()) {
    return s.field(name, c.left, top, c.width, height, dataField, format);
}

QString inWords(Money amount) {
    SNumber words;
    words.setNNumber(amount);
    if (!words.fits()) return QString();
    return words.ConvText() + QStringLiteral(" ريال ");
}

} // namespace

dockolrpt::dockolrpt() {
    name = QStringLiteral("dockolrpt");
    addDataControl();
    LayoutBuilder b(*this);
    b.reportHeader(0);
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
    const std::pair<const char*, Column> headings[] = {
        {"حساب كل", kCode}, {"شرح", kDesc}, {"بدهكار", kDebit}, {"بستانكار", kCredit}};
    int n = 61;
    for (const auto& [caption, c] : headings)
        gh.label(QStringLiteral("Label%1").arg(n++), c.left, headTop + 60, c.width, 380,
                 QString::fromUtf8(caption))
            .bold()
            .align(HAlign::Center);
    gh.line(QStringLiteral("Line1"), kCredit.left, headTop, kCode.left + kCode.width, headTop);
    gh.line(QStringLiteral("Line2"), kCredit.left, headTop + 500, kCode.left + kCode.width, headTop + 500);
    const int carried = kVoucherHeader - kCarriedLine + 45;
    cell(gh, QStringLiteral("Field84"), kDesc, carried, kLine);
    cell(gh, QStringLiteral("Field85"), kCode, carried, kLine);
    cell(gh, QStringLiteral("Field82"), kDebit, carried, kLine, QString(), kAmount);
    cell(gh, QStringLiteral("Field83"), kCredit, carried, kLine, QString(), kAmount);
    gh.line(QStringLiteral("Line3"), kCredit.left, kVoucherHeader - 1, kCode.left + kCode.width,
            kVoucherHeader - 1);
    gh.onFormat([this](SectionEvent& e) {
        // A voucher's first page goes without the carried-forward row.
        e.section.height = pageCounter() == 1 ? m_voucherHeaderHeight - kCarriedLine : m_voucherHeaderHeight;
        if (!e.repeated) e.addBookmark(e.field(QStringLiteral("ACC_DOC_TEMP_NO")).toString());
    });
    b.groupHeader(QStringLiteral("GroupHeader2"), QStringLiteral("row"), 0);
    b.detail(0);
    auto line = b.groupFooter(QStringLiteral("GroupFooter2"), kLine);
    cell(line, QStringLiteral("Field88"), kCode, 0, kLine, QStringLiteral("ACC_MAIN_CODE"))
        .align(HAlign::Center);
    cell(line, QStringLiteral("Field91"), {kDesc.left, kDesc.width - 60}, 0, kLine,
         QStringLiteral("ACC_MAIN_DESC"));
    cell(line, QStringLiteral("Field89"), kDebit, 0, kLine, QStringLiteral("deb"), kAmount);
    cell(line, QStringLiteral("Field90"), kCredit, 0, kLine, QStringLiteral("credit"), kAmount);
    auto vf = b.groupFooter(QStringLiteral("GroupFooter1"), 0);
    vf.onFormat([this](SectionEvent&) { control(QStringLiteral("Label53"))->visible = true; });
    vf.onAfterPrint([this](SectionEvent&) {
        restartPageCounter();
        m_carried.restartAfterPage();
    });

    auto pf = b.pageFooter(1500);
    pf.line(QStringLiteral("Line4"), kCredit.left, 0, kCode.left + kCode.width, 0);
    cell(pf, QStringLiteral("Field78"), kDebit, 45, kLine, QString(), kAmount);
    cell(pf, QStringLiteral("Field79"), kCredit, 45, kLine, QString(), kAmount);
    cell(pf, QStringLiteral("Field80"), kDebit, 45, 0, QStringLiteral("deb"), kAmount)
        .sum(SummaryScope::Page)
        .hidden();
    cell(pf, QStringLiteral("Field81"), kCredit, 45, 0, QStringLiteral("credit"), kAmount)
        .sum(SummaryScope::Page)
        .hidden();
    pf.line(QStringLiteral("Line5"), kCredit.left, 360, kCode.left + kCode.width, 360);
    pf.label(QStringLiteral("Label53"), 3700, 420, 7700, 300, QString()).bold().hidden();
    const std::pair<const char*, int> signatures[] = {
        {"حسابدار", 7900}, {"رئيس حسابداري", 4200}, {"مدير مالي", 500}};
    n = 36;
    for (const auto& [caption, left] : signatures)
        pf.label(QStringLiteral("Label%1").arg(n++), left, 850, 3000, 300, QString::fromUtf8(caption))
            .bold()
            .align(HAlign::Center);
    pf.onFormat([this](SectionEvent& e) {
        control(QStringLiteral("Label53"))
            ->setText(inWords(m_carried.carriedDebit() + e.control(QStringLiteral("Field80"))->amount));
    });
    b.reportFooter(0);

    onPageEnd = [](PageEvent& e) {
        CarriedTotals::drawColumnRules(
            e, {kCredit.left, kDebit.left, kDebit.left + kDebit.width, kCode.left, kCode.left + kCode.width});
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
