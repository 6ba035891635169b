/*
 * Lays out a bank list from column descriptions, so a derived report passes its columns once, from
 * its constructor. Each column puts a caption in the page header, a field in the detail line and,
 * if totalled, a sum in the report footer, all at the same left edge and width so that they line
 * up.
 */
#include "reconciliation/bankprints/BankListLayout.h"

#include "base/JalaliCalendar.h"
#include "platform/report/LayoutBuilder.h"

using namespace report;

namespace layouts {

namespace {
// The captions start at 1700 and are 360 high, so they end at 2060, just above the lower rule at
// 2080.
constexpr int kRight = 11000, kRowWidth = 600, kLine = 300, kCaptionTop = 1700, kHeaderHeight = 2100;
} // namespace

QString todayCaption() {
    return AddDateSlashes(GetTodayShamsi());
}

void BankList::build(const QList<BankListColumn>& columns, bool jtoday, int paperSize) {
    addDataControl();
    LayoutBuilder b(*this);
    b.printWidth(kRight);
    b.reportHeader(0);
    auto ph = b.pageHeader(kHeaderHeight);
    ph.label(QStringLiteral("LblCorp"), 2500, 0, 6000, 400, QString())
        .fontSize(12)
        .bold()
        .align(HAlign::Center);
    ph.label(QStringLiteral("Label2"), 0, 0, 1800, 285, QString()).align(HAlign::Left);
    ph.label(QStringLiteral("LBLREportDate"), 0, 300, 2600, 285, QString()).align(HAlign::Left);
    // The date is fixed when the layout is built, not when it is printed.
    if (jtoday) {
        ph.label(QStringLiteral("Label3"), 1500, 600, 1100, 285, QStringLiteral(":تاريخ تهيه"));
        ph.label(QStringLiteral("lblJtoday"), 0, 600, 1500, 285, todayCaption()).align(HAlign::Left);
    }
    ph.label(QStringLiteral("LblCap"), 1500, 950, 8000, 650, QString())
        .fontSize(11)
        .bold()
        .wrap()
        .align(HAlign::Center);
    ph.line(QStringLiteral("Line1"), 0, kCaptionTop - 20, kRight, kCaptionTop - 20);
    ph.line(QStringLiteral("Line2"), 0, kHeaderHeight - 20, kRight, kHeaderHeight - 20);
    ph.label(QStringLiteral("lblRow"), kRight - kRowWidth, kCaptionTop, kRowWidth, 360,
             QStringLiteral("رديف"))
        .bold()
        .align(HAlign::Center);
    auto d = b.detail(kLine);
    d.field(QStringLiteral("labelr"), kRight - kRowWidth, 0, kRowWidth, kLine).align(HAlign::Center);
    auto rf = b.reportFooter(columns.isEmpty() ? 0 : 420);
    // Columns run leftwards from the row number: a first column of 1800 spans 8600 to 10400. The
    // widths together must stay within 10400, or the last column gets a negative left edge.
    int right = kRight - kRowWidth;
    int n = 0;
    for (const BankListColumn& c : columns) {
        const int left = right - c.width;
        ph.label(QStringLiteral("lblCol%1").arg(++n), left, kCaptionTop, c.width, 360, c.caption)
            .bold()
            .align(HAlign::Center);
        // Control names are made from the field name, so a field should appear in one column only.
        d.field(QStringLiteral("fld") + c.field, left, 0, c.width, kLine, c.field, c.format)
            .align(HAlign::Center);
        if (c.total)
            rf.field(QStringLiteral("fldTotal") + c.field, left, 60, c.width, kLine, c.field, c.format)
                .sum(SummaryScope::Report)
                .bold()
                .align(HAlign::Center);
        right = left;
    }
    b.pageFooter(0);
    // The frame finds its controls by name; these names must match the labels and the field
    // created above.
    applyFrame(FrameSpec()
                   .printer(Portrait, paperSize)
                   .title(QStringLiteral("LblCorp"))
                   .page(QStringLiteral("Label2"))
                   .row(QStringLiteral("labelr")));
}

} // namespace layouts
