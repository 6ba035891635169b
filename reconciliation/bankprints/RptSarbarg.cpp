/*
 * Draws a two-column statement with fixed captions and fills its amounts in when the report
 * starts. The constructor keeps the inputs, walks kLines to place captions and empty fields, adds
 * note lines and a signature area below, and installs the hooks. At the start of a run the fields
 * are looked up by name and given their formatted amounts. The table, fieldNumbers and the amounts
 * array share one numbering and have to change together.
 */
#include "reconciliation/bankprints/RptSarbarg.h"

#include "platform/report/Format.h"
#include "platform/report/LayoutBuilder.h"
#include "reconciliation/bankprints/BankListLayout.h"

using namespace report;

namespace layouts {

namespace {

// Each half is 5500 wide: a caption of 2900, a gap of 100 and a field of 2200. In the right half
// the caption spans 8100 to 11000 and the field 5800 to 8000, clear of the middle line at 5500.
constexpr int kRight = 11000, kHalf = 5500, kCaptionWidth = 2900, kFieldWidth = 2200, kLine = 330;
constexpr int kTableTop = 3000;

// One table row, with a caption and a field number for each half. The captions are UTF-8 literals
// and are converted when the labels are made.
struct Line {
    const char *right, *left;
    int rightField, leftField; // 0: a caption line without an amount
};
// In a row with amounts the left number is the right one plus 12, as in 3 and 15. Numbers 2 and 14
// have no field. The order here is the printed order, and the row count sets the height of the
// table.
const Line kLines[] = {{"مانده طبق دفتر معين", "مانده طبق صورتحساب بانك", 1, 13},
                       {" : اضافه مي شود ", " : اضافه مي شود ", 0, 0},
                       {"اقلام باز بستانكار دفتر معين", "اقلام باز بدهكاردفتر معين", 3, 15},
                       {"اقلام باز بستانكار صورتحساب", "اقلام باز بدهكارصورتحساب", 4, 16},
                       {"مانده اول ماه صورتحساب", "مانده اول ماه دفتر معين", 5, 17},
                       {"جمع", "جمع", 6, 18},
                       {" : كسر مي شود ", " : كسر مي شود ", 0, 0},
                       {"اقلام باز بدهكاردفتر معين", "اقلام باز بستانكار دفتر معين", 7, 19},
                       {"اقلام باز بدهكارصورتحساب", "اقلام باز بستانكار صورتحساب", 8, 20},
                       {"مانده اول ماه دفتر معين", "مانده اول ماه صورتحساب", 9, 21},
                       {"جمع", "جمع", 10, 22},
                       {"اضافه (كسر) مي شود", "اضافه (كسر) مي شود", 11, 23},
                       {"مانده طبق صورتحساب بانك", "مانده طبق دفترمعين", 12, 24}};

} // namespace

// Holds exactly the nonzero numbers of kLines. A number added here needs a field in the table,
// since the report start looks up a control for each, and must stay below 25, the size of the
// amounts array.
const QList<int>& RptSarbarg::fieldNumbers() {
    static const QList<int> numbers{1,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                    13, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};
    return numbers;
}

// Fields 10 and 22 are the sums of the deducted items, so their pattern has the brackets built in.
// Fields 11 and 23 can go either way and use a second pattern, with brackets, for negative
// amounts.
QString RptSarbarg::fieldFormat(int n) {
    if (n == 1 || n == 13) return QStringLiteral("#,###");
    if (n == 10 || n == 22) return QStringLiteral("(#,##0)");
    if (n == 11 || n == 23) return QStringLiteral("#,##0;(#,##0)");
    return QStringLiteral("#,##0");
}

// The argument is moved into m_in first, so everything below reads m_in and not the emptied
// parameter.
RptSarbarg::RptSarbarg(Inputs inputs) : m_in(std::move(inputs)) {
    name = QStringLiteral("RptSarbarg");
    addDataControl();
    LayoutBuilder b(*this);
    b.printWidth(kRight);
    b.reportHeader(0);
    // Thirteen rows of 330 from 3000 end at 7290, which makes the header 10190 high. Everything
    // below the table is placed from tableEnd, so a new row pushes it down.
    const int tableEnd = kTableTop + int(std::size(kLines)) * kLine;
    auto ph = b.pageHeader(tableEnd + 2900);
    const char* blanks[] = {"................ : پيوست", "...................... : شماره",
                            ".................... : تاريخ "};
    for (int i = 0; i < 3; ++i)
        ph.label(QStringLiteral("lblBlank%1").arg(i + 1), kRight - 2600, i * 300, 2600, 285,
                 QString::fromUtf8(blanks[i]));
    ph.label(QStringLiteral("LblCorp"), 3000, 0, 5000, 400, QString())
        .fontSize(12)
        .bold()
        .align(HAlign::Center);
    ph.label(QStringLiteral("LBLREportDate"), 0, 0, 2600, 285, QString()).align(HAlign::Left);
    ph.box(QStringLiteral("boxTitle"), 3800, 1000, 3400, 450);
    ph.label(QStringLiteral("lblTitle"), 3850, 1040, 3300, 380, QStringLiteral("صورت مغايرت بانكي"))
        .fontSize(13)
        .bold()
        .align(HAlign::Center);
    ph.label(QStringLiteral("Label1"), kRight - 1100, 1700, 1100, 285, QStringLiteral(" : كدحساب"));
    ph.label(QStringLiteral("Label4"), kRight - 3300, 1700, 2200, 285, m_in.Label4);
    ph.label(QStringLiteral("Label3"), kRight - 1100, 2050, 1100, 285, QStringLiteral(" : جاري"));
    ph.label(QStringLiteral("Label5"), kRight - 6600, 2050, 5500, 285, m_in.Label5);
    ph.label(QStringLiteral("lblCap"), 0, 1700, 4500, 285, m_in.lblCap);
    ph.line(QStringLiteral("lineTop"), 0, kTableTop - 60, kRight, kTableTop - 60);
    ph.line(QStringLiteral("lineMiddle"), kHalf, kTableTop - 60, kHalf, tableEnd);
    int top = kTableTop;
    int n = 0;
    for (const Line& l : kLines) {
        ++n;
        ph.label(QStringLiteral("lblRight%1").arg(n), kRight - kCaptionWidth, top, kCaptionWidth, 285,
                 QString::fromUtf8(l.right))
            .bold(l.rightField == 0);
        ph.label(QStringLiteral("lblLeft%1").arg(n), kHalf - kCaptionWidth, top, kCaptionWidth, 285,
                 QString::fromUtf8(l.left))
            .bold(l.leftField == 0);
        // A zero means no amount in that half, so no field is made. The two numbers of a row
        // differ, which lets the comparison with rightField tell the halves apart.
        for (const int field : {l.rightField, l.leftField})
            if (field) {
                const int captionRight =
                    field == l.rightField ? kRight - kCaptionWidth : kHalf - kCaptionWidth;
                ph.field(QStringLiteral("Field%1").arg(field), captionRight - kFieldWidth - 100, top,
                         kFieldWidth, 285)
                    .align(HAlign::Left);
            }
        top += kLine;
    }
    ph.line(QStringLiteral("lineBottom"), 0, tableEnd, kRight, tableEnd);
    ph.label(QStringLiteral("lblOther"), kRight - 1600, tableEnd + 150, 1600, 285,
             QStringLiteral("ساير توضيحات"))
        .bold();
    for (int i = 1; i <= 3; ++i)
        ph.line(QStringLiteral("lineNote%1").arg(i), 0, tableEnd + 150 + i * 400, kRight - 1700,
                tableEnd + 150 + i * 400);
    // The signature area starts at 9190 and its last line ends at 10175, just inside the header
    // height of 10190. Anything added lower needs a taller header.
    const int signs = tableEnd + 1900;
    ph.label(QStringLiteral("lblName"), kRight - 2000, signs, 2000, 285,
             QStringLiteral("  :نام و نام خانوادگي "));
    ph.label(QStringLiteral("lblMaker"), kRight - 2000, signs + 350, 2000, 285,
             QStringLiteral(" : تهيه كننده "));
    ph.label(QStringLiteral("lblChecker"), kHalf - 2000, signs + 350, 2000, 285,
             QStringLiteral(" : تاييد كننده "));
    ph.label(QStringLiteral("lblMade"), 1500, signs + 700, 1100, 285, QStringLiteral(":تاريخ تهيه"));
    ph.label(QStringLiteral("lblJtoday"), 0, signs + 700, 1500, 285, todayCaption()).align(HAlign::Left);
    b.detail(0);
    b.pageFooter(0);
    b.reportFooter(0);

    // Clearing the flag lets the same report run again; without it a second run would end before
    // its row.
    onReportStart = [this](Report&) {
        m_fetched = false;
        for (int f : fieldNumbers())
            control(QStringLiteral("Field%1").arg(f))
                ->setText(formatMoney(m_in.amounts[size_t(f)], fieldFormat(f)));
    };
    // One page from one row of its own: the statement is all in the page header.
    onFetchData = [this](FetchEvent& e) {
        // The first fetch passes on false and gives the row, the second passes on true and ends
        // the data.
        e.eof = m_fetched;
        m_fetched = true;
    };
    applyFrame(FrameSpec().printer(Portrait, PaperA4).title(QStringLiteral("LblCorp")));
}

} // namespace layouts
