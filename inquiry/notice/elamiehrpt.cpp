/*
 * Lays out the printed notice letter and fills in what changes from page to page. The constructor
 * places the controls from one column table, so captions, cells, sums and vertical rules line up.
 * setHead then writes the letter's own texts into controls found by name. While the report runs,
 * the hidden group footer hands over the totals after the last row, and the page footer works out
 * the balance from them, so the totals must be stored before the last page's footer is formatted.
 */
#include "inquiry/notice/elamiehrpt.h"

#include "core/LoginState.h"
#include "platform/report/Format.h"
#include "platform/report/LayoutBuilder.h"

using namespace report;

namespace layouts {

namespace {

// One printed column: its caption and the name of the caption's label, then the name, place, data
// field, format and alignment of its detail cell. An empty dataField leaves the cell unbound.
struct Column {
    const char* caption;
    const char* captionName;
    const char* field;
    int left, width;
    const char* dataField;
    const char* format;
    HAlign align;
};
// Right to left as printed.
constexpr Column kColumns[] = {
    {"رديف", "Label3", "Field86", 11010, 510, "", "", HAlign::Center},
    {"ش سند", "Label4", "Field28", 10260, 750, "temp_no", "", HAlign::Center},
    {"ت سند", "Label5", "Field8", 9450, 810, "ISSUE_DATE", "##/##/##", HAlign::Center},
    {"مع", "Label6", "Field91", 8700, 750, "agent", "", HAlign::Center},
    {"تفص", "Label7", "Field92", 7000, 1700, "ACC_DET_CODE", "", HAlign::Center},
    {"شرح", "Label8", "Field19", 2760, 4240, "DESCRIPTION", "", HAlign::Right},
    {"بدهكار", "Label9", "Field10", 1455, 1305, "Debit_Amount", "#,###", HAlign::Right},
    {"بستانكار", "Label10", "Field12", 140, 1315, "Credit_Amount", "#,###", HAlign::Right},
};
// The table's outer edges, equal to the left of the last column (140) and the right end of the
// first (11010 + 510 = 11520). A change to either column must be carried over here.
constexpr int kLeft = 140, kRight = 11520;
// These names pick columns by index, so reordering kColumns without changing them would put sums
// and rules under the wrong captions.
constexpr Column kRowNo = kColumns[0], kTempNo = kColumns[1], kDate = kColumns[2], kSub = kColumns[3],
                 kDetail = kColumns[4], kDesc = kColumns[5], kDebit = kColumns[6], kCredit = kColumns[7];
// Texts keep clear of the rules beside them.
constexpr int kPad = 45;

const QString kAmount = QStringLiteral("#,###");
const QString kTitle = QStringLiteral("اعلاميه");
// The opening sentence is put together in setHead as kOpening, the notice's type, then
// kOpeningEnd. The spaces at the inner ends keep the type apart from its neighbours.
const QString kOpening = QStringLiteral("احتراماً ؛ بدينوسيله به اطّلاع مي رساند كه مبالغ زير به ");
const QString kOpeningEnd = QStringLiteral(" حساب شما منظور گرديده است ");
const QString kTurnover = QStringLiteral(": گردش");
const QString kPreparedBy = QStringLiteral("تنظيم كننده:      ");

// Places a field inside a column, kPad in from both sides. The debit column at 1455, 1305 wide,
// gives a field at 1500 that is 1215 wide.
ControlBuilder cell(SectionBuilder& s, const QString& name, const Column& c, int top, int height,
                    const QString& dataField = QString(), const QString& format = QString()) {
    return s.field(name, c.left + kPad, top, c.width - 2 * kPad, height, dataField, format);
}

} // namespace

elamiehrpt::elamiehrpt() {
    name = QStringLiteral("elamiehrpt");
    addDataControl();
    LayoutBuilder b(*this);
    b.reportHeader(0);

    auto ph = b.pageHeader(kPageHeaderHeight);
    // The names rptcap and pagel are given again to the FrameSpec at the end of the constructor,
    // so a rename has to be made in both places.
    ph.label(QStringLiteral("rptcap"), kLeft, 0, kRight - kLeft, 400, QString())
        .fontSize(12)
        .bold()
        .align(HAlign::Center);
    ph.label(QStringLiteral("Label2"), 3500, 420, 4520, 400, kTitle)
        .fontSize(14)
        .bold()
        .align(HAlign::Center);
    ph.label(QStringLiteral("pagel"), kLeft, 450, 1800, 285, QString()).align(HAlign::Left);
    ph.label(QStringLiteral("LBLREportDate"), kLeft, 750, 3000, 285, QString()).align(HAlign::Left);
    ph.label(QStringLiteral("Label42"), 10000, 900, 1520, 285, QStringLiteral(" : تاريخ صدور")).bold();
    ph.field(QStringLiteral("Field55"), 8400, 900, 1560, 285).align(HAlign::Center);
    ph.label(QStringLiteral("Label54"), 10000, 1200, 1520, 285, QStringLiteral(" : شماره")).bold();
    ph.field(QStringLiteral("Field84"), 8400, 1200, 1560, 285).align(HAlign::Center);
    ph.label(QStringLiteral("Label55"), kLeft, 1560, kRight - kLeft, 300, QString()).fontSize(10).bold();
    ph.label(QStringLiteral("Label56"), kLeft, 1900, kRight - kLeft, 300, kOpening).fontSize(10);
    // The caption row takes what is left above the carried row: carriedTop is 3000 - 360 = 2640,
    // so the captions have the 360 from 2280 down.
    const int headTop = 2280, carriedTop = kPageHeaderHeight - kCarriedRowHeight;
    ph.line(QStringLiteral("Line1"), kLeft, headTop, kRight, headTop);
    int n = 0;
    for (const Column& c : kColumns) {
        ph.label(QString::fromLatin1(c.captionName), c.left, headTop + 45, c.width, 270,
                 QString::fromUtf8(c.caption))
            .bold()
            .align(HAlign::Center);
        // n is raised in the line's name and used again in the box's, so LineH and Shape both run
        // from 1 to 8. Placing the box before the line would shift its numbers.
        ph.line(QStringLiteral("LineH%1").arg(++n), c.left, headTop, c.left, carriedTop);
        // The carried row's cells, with the carried sums under their captions; the first page
        // leaves the row out.
        ph.box(QStringLiteral("Shape%1").arg(n), c.left, carriedTop, c.width, kCarriedRowHeight);
    }
    // The loop draws a rule at the left of each column, so the table's right edge needs this one
    // of its own.
    ph.line(QStringLiteral("LineHR"), kRight, headTop, kRight, carriedTop);
    ph.line(QStringLiteral("Line2"), kLeft, carriedTop, kRight, carriedTop);
    cell(ph, QStringLiteral("Field60"), kDesc, carriedTop + 45, 270).bold();
    cell(ph, QStringLiteral("Field58"), kDebit, carriedTop + 45, 270, QString(), kAmount);
    cell(ph, QStringLiteral("Field59"), kCredit, carriedTop + 45, 270, QString(), kAmount);

    // The group names no field to break on, so it spans all the rows. It is there for its footer,
    // whose sums are therefore the letter's totals.
    b.groupHeader(QStringLiteral("GroupHeader1"), QString(), 0).hidden();

    auto d = b.detail(kLineHeight);
    for (const Column& c : kColumns)
        cell(d, QString::fromLatin1(c.field), c, 0, kLineHeight, QString::fromLatin1(c.dataField),
             QString::fromLatin1(c.format))
            .align(c.align);
    // The row number has no data field and is written as each detail line is formatted.
    d.onFormat([this](SectionEvent& e) {
        e.control(QStringLiteral("Field86"))->setText(QString::number(rowCounter()));
    });

    // The footer prints nothing, but its two fields collect the sums and its format event passes
    // them on in lastRow.
    auto gf = b.groupFooter(QStringLiteral("GroupFooter1"), 0).hidden();
    cell(gf, QStringLiteral("Field26"), kDebit, 0, 270, QStringLiteral("Debit_Amount"), kAmount)
        .sum(SummaryScope::Group);
    cell(gf, QStringLiteral("Field27"), kCredit, 0, 270, QStringLiteral("Credit_Amount"), kAmount)
        .sum(SummaryScope::Group);
    gf.onFormat([this](SectionEvent& e) { lastRow(e); });

    auto pf = b.pageFooter(1500);
    pf.line(QStringLiteral("Line3"), kLeft, 0, kRight, 0);
    // The sums get the same padded left and width that cell would give, so they stand exactly
    // under the detail amounts.
    CarriedTotals::addFooterSums(pf, {kDebit.left + kPad, kDebit.width - 2 * kPad},
                                 {kCredit.left + kPad, kCredit.width - 2 * kPad}, 60, 270, kAmount);
    // The label takes the right end of the description column: it starts at 2760 + 4240 - 1500 =
    // 5500 and ends at 6955, one kPad short of the column's edge. It starts hidden.
    pf.label(QStringLiteral("Label53"), kDesc.left + kDesc.width - 1500, 60, 1500 - kPad, 270, kTurnover)
        .bold()
        .hidden();
    pf.label(QStringLiteral("Label58"), kDesc.left + kDesc.width - 1500, 390, 1500 - kPad, 270,
             QStringLiteral(": مانده"))
        .bold();
    cell(pf, QStringLiteral("Field87"), kDebit, 390, 270, QString(), kAmount).bold();
    cell(pf, QStringLiteral("Field88"), kCredit, 390, 270, QString(), kAmount).bold();
    pf.label(QStringLiteral("Label36"), 7900, 900, 3600, 300, kPreparedBy).bold();
    pf.label(QStringLiteral("Label38"), 4200, 900, 3000, 300, QStringLiteral(":رسيدگي كننده")).bold();
    pf.label(QStringLiteral("Label39"), 500, 900, 3000, 300, QStringLiteral(":تاييد كننده")).bold();
    pf.onFormat([this](SectionEvent& e) { pageFooterFormat(e); });
    b.reportFooter(0);

    // The rules run from below the page header to the page footer's top: the footer stands above
    // the bottom margin, and a rule drawn into the margin would cross its sums and signatures.
    onPageEnd = [](PageEvent& e) {
        // The rules are derived from the columns' edges, so most follow a change in the table. The
        // date's left less the width of kSub is 9450 - 750 = 8700, that column's own left; taking
        // off the detail's 1700 and adding 10 puts the next rule at 7010.
        CarriedTotals::drawColumnRules(e, {kCredit.left, kDebit.left, kDebit.left + kDebit.width, kDate.left,
                                           kDate.left - kSub.width,
                                           kDate.left - kSub.width - kDetail.width + 10, kTempNo.left,
                                           kTempNo.left + kTempNo.width, kRowNo.left + kRowNo.width});
    };
    m_carried.attach(kCarriedRowHeight, kAmount);
    applyFrame(FrameSpec()
                   .printer(Portrait, PaperLetter)
                   .title(QStringLiteral("rptcap"))
                   .page(QStringLiteral("pagel")));
}

void elamiehrpt::setHead(const NoticeHead& h) {
    // The texts start again from the constants and not from what the controls hold, so a second
    // call replaces the first head instead of adding to it.
    control(QStringLiteral("Label2"))->setText(kTitle + QLatin1Char(' ') + h.type);
    control(QStringLiteral("Label55"))->setText(h.title + QStringLiteral(" : ") + h.addressee);
    control(QStringLiteral("Field55"))->setText(formatValue(h.date, QStringLiteral("##/##/##")));
    // The number prints as typed: it is no date, whatever its field's mask.
    control(QStringLiteral("Field84"))->setText(h.number);
    control(QStringLiteral("Label56"))->setText(kOpening + h.type + kOpeningEnd);
}

// Keeps the amounts as numbers for the balance and passes the formatted texts to the carried
// totals, with the caption that goes beside them.
void elamiehrpt::lastRow(SectionEvent& e) {
    const Control* debit = e.control(QStringLiteral("Field26"));
    const Control* credit = e.control(QStringLiteral("Field27"));
    m_totalDebit = debit->amount;
    m_totalCredit = credit->amount;
    m_carried.showTotals(debit->text, credit->text, kTurnover);
}

void elamiehrpt::pageFooterFormat(SectionEvent& e) {
    // This runs for each page footer, so the caption is rebuilt from kPreparedBy; appending to the
    // label's present text would repeat the user's name.
    e.control(QStringLiteral("Label36"))->setText(kPreparedBy + gUserName);
    // The balance of the totals, which only the last page shows.
    const Money balance =
        e.control(QStringLiteral("Field82"))->visible ? m_totalDebit - m_totalCredit : Money();
    // The balance prints on one side only and without a sign. Debits of 500 against credits of 800
    // give -300, so Field87 is emptied and Field88 shows 300. Zero counts as debit, which is also
    // the way taken on the pages where Field82 is hidden.
    const bool debit = balance >= Money();
    e.control(QStringLiteral("Field87"))->setText(debit ? formatMoney(balance, kAmount) : QString());
    e.control(QStringLiteral("Field88"))->setText(debit ? QString() : formatMoney(-balance, kAmount));
}

} // namespace layouts
