/*
 * Lays out a portrait letter list from a table of columns: a page header with captions and
 * headings, and a detail band one line high under it. The constructor leaves the caller's
 * statement as the source of the data control, so a print can still add its range and order before
 * the rows are read. Columns are placed from the right edge leftwards, so the first entry of the
 * table stands next to the row number. setRange fills the range field and needs the controls the
 * constructor made.
 */
#include "platform/report/LayoutBuilder.h"
#include "reports/coding/CodingLayouts.h"

using namespace report;

namespace layouts {

namespace {

// Letter, portrait: the columns stand from the right edge of the print width leftwards.
constexpr int kRight = 11400, kRowWidth = 700;
// The header ends 30 below the second rule: 1260 + 360 + 30 = 1650.
constexpr int kHeadTop = 1260, kHeadHeight = 360, kHeaderHeight = kHeadTop + kHeadHeight + 30;
constexpr int kLineHeight = 300;

} // namespace

// Codes 0, 1 and 2 become words inside the statement; another code gives NULL, as the CASE has no
// ELSE. The column goes in as SQL text, so it must be the program's own expression.
QString CodingListReport::natureText(const QString& column) {
    return QStringLiteral("CASE %1 WHEN 0 THEN 'خنثي' WHEN 1 THEN 'بستانكار' WHEN 2 THEN 'بدهكار' END")
        .arg(column);
}

CodingListReport::CodingListReport(const QString& layoutName, const QString& title,
                                   const QString& storedStatement, std::initializer_list<Column> columns) {
    name = layoutName;
    addDataControl();
    DataControl1()->Source = storedStatement;
    LayoutBuilder b(*this);
    b.printWidth(kRight + 60);

    auto ph = b.pageHeader(kHeaderHeight);
    ph.label(QStringLiteral("rptcap"), 0, 0, kRight, 400, QString())
        .fontSize(12)
        .bold()
        .align(HAlign::Center);
    ph.label(QStringLiteral("pagel"), 0, 420, 1800, 285, QString()).align(HAlign::Left);
    ph.label(QStringLiteral("fyear"), 0, 720, 2400, 285, QString()).align(HAlign::Left);
    ph.label(QStringLiteral("Label2"), 3400, 420, 4600, 360, title).fontSize(11).bold().align(HAlign::Center);
    ph.label(QStringLiteral("LBLREportDate"), kRight - 3000, 420, 3000, 285, QString());
    ph.field(QStringLiteral("cap"), 1200, 860, kRight - 2400, 330).align(HAlign::Center);
    ph.line(QStringLiteral("Line1"), 0, kHeadTop, kRight, kHeadTop);
    ph.line(QStringLiteral("Line2"), 0, kHeadTop + kHeadHeight, kRight, kHeadTop + kHeadHeight);

    auto d = b.detail(kLineHeight);
    // The row number takes 10700 to 11400, so the widths of a table may add up to 10700 at most
    // before a column passes the left edge.
    int right = kRight - kRowWidth;
    ph.label(QStringLiteral("Label3"), right, kHeadTop + 30, kRowWidth, kHeadHeight - 60,
             QStringLiteral("رديف"))
        .bold()
        .align(HAlign::Center);
    d.field(QStringLiteral("Labelr"), right, 0, kRowWidth, kLineHeight).align(HAlign::Center);
    // Numbering starts at Label4 because Label2 and Label3 are taken above.
    int heading = 4;
    for (const Column& c : columns) {
        right -= c.width;
        ph.label(QStringLiteral("Label%1").arg(heading++), right, kHeadTop + 30, c.width, kHeadHeight - 60,
                 QString::fromUtf8(c.heading))
            .bold()
            .align(HAlign::Center);
        const QString field = QString::fromLatin1(c.dataField);
        if (c.cell == Cell::Check)
            d.checkBox(field, right + c.width / 2 - 120, 30, 240, kLineHeight - 60, field);
        else
            d.field(field, right, 0, c.width, kLineHeight, field)
                .align(c.cell == Cell::Text ? HAlign::Right : HAlign::Center);
    }

    // The frame finds these controls by name, so the names must match those given above.
    applyFrame(FrameSpec(SetupKind::Bound)
                   .printer(Portrait, PaperLetter)
                   .title(QStringLiteral("rptcap"))
                   .year(QStringLiteral("fyear"))
                   .page(QStringLiteral("pagel"))
                   .row(QStringLiteral("Labelr")));
}

void CodingListReport::setRange(const QString& caption) {
    control(QStringLiteral("cap"))->setText(caption);
}

} // namespace layouts
