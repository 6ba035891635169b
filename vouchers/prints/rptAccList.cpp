/*
 * Builds a right-to-left list from one table of columns, so that a column's heading, its data cell
 * and its vertical rules share one left edge. The constructor lays out the sections, and a handler
 * on the detail section then fills, row by row, the cells that need converted or unbound values.
 * Another handler, run at report start, sets the paper and hides the date range captions.
 * showColumns changes controls by the names the constructor gave them, so names in the table and
 * in showColumns must stay in step.
 */
#include "vouchers/prints/rptAccList.h"

#include "base/JalaliCalendar.h"
#include "platform/report/Format.h"
#include "platform/report/LayoutBuilder.h"

#include <QDateTime>

using namespace report;

namespace layouts {

namespace {

// An empty dataField leaves the cell unbound: Field1 is named as the row cell in the frame, and
// Field6, Field7 and Field16 get their text while a row is formatted. A left edge usually meets
// the end of the next column, as 12870 + 1350 = 14220 does.
struct Column {
    const char* field;
    const char* heading;
    const char* headingText;
    int left, width;
    const char* dataField;
    const char* format;
};
// Right to left as printed.
const Column kColumns[] = {
    {"Field1", "Label1", "رديف", 15195, 630, "", ""},
    {"Field14", "Label19", "ش موقت", 14220, 900, "ACC_DOC_TEMP_NO", ""},
    {"Field16", "Label20", "ش دائم", 12870, 1350, "", ""},
    {"Field2", "Label2", "شرح سند", 8640, 4230, "Descript", ""},
    {"Field3", "Label3", "تاريخ سند", 7470, 1170, "ISSUE_DATE", "##/##/##"},
    {"Field4", "Label4", "كاربر", 6780, 720, "CONF_IS", ""},
    {"Field15", "Label21", "مبلغ سند", 4980, 1800, "dsum", "0,###"},
    {"Field5", "Label5", "نوع سند", 3960, 990, "Typename", ""},
    {"Field6", "Label7", "صدور", 2100, 1890, "", ""},
    {"Field7", "Label8", "تغييرات", 120, 1830, "", ""},
};
// The right edge of the table, 15195 + 630 of the first column; the closing vertical rules stand
// here.
constexpr int kRight = 15825;

QString text(const QVariant& v) {
    return v.isNull() ? QString() : v.toString();
}

} // namespace

QString rptAccList::dateAndTime(const QVariant& stored) {
    if (stored.isNull()) return QString();
    QDateTime t;
    if (stored.typeId() == QMetaType::QString) {
        const QString s = stored.toString().trimmed();
        // The first 19 characters hold date and time, so a fraction as in "2024-03-20
        // 14:05:09.123" does not spoil the match. A text with "T" in the middle fails here and is
        // read as ISO next.
        t = QDateTime::fromString(s.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!t.isValid()) t = QDateTime::fromString(s, Qt::ISODate);
    } else {
        t = stored.toDateTime();
    }
    // Text that neither pattern reads gives an empty cell, just as null does.
    if (!t.isValid()) return QString();
    // The calendar conversion takes the day as digits without separators, such as "20240320". The
    // time keeps the 24-hour form and drops its seconds.
    const QString day = GregorianToShamsi(t.date().toString(QStringLiteral("yyyyMMdd")));
    return formatValue(day, QStringLiteral("##/##/##")) + QStringLiteral("  ") +
           t.time().toString(QStringLiteral("HH:mm"));
}

rptAccList::rptAccList() {
    name = QStringLiteral("rptAccList");
    addDataControl();
    LayoutBuilder b(*this);
    b.printWidth(15840);

    auto ph = b.pageHeader(1530);
    ph.label(QStringLiteral("Label13"), 5900, 0, 4000, 400, QStringLiteral("فهرست اسناد"))
        .fontSize(12)
        .bold()
        .align(HAlign::Center);
    ph.label(QStringLiteral("Label23"), 10500, 0, 5325, 400, QString()).fontSize(10).bold();
    ph.label(QStringLiteral("Label14"), 9000, 420, 1000, 285, QStringLiteral(": از تاريخ"));
    ph.label(QStringLiteral("Label16"), 8000, 420, 1000, 285, QString());
    ph.label(QStringLiteral("Label15"), 6900, 420, 1000, 285, QStringLiteral(": تا تاريخ"));
    ph.label(QStringLiteral("Label17"), 5900, 420, 1000, 285, QString());
    ph.label(QStringLiteral("Label18"), 1100, 60, 800, 285, QStringLiteral(": صفحه"));
    ph.field(QStringLiteral("Field13"), 120, 60, 980, 285).pageNumber().align(HAlign::Left);
    ph.label(QStringLiteral("LBLREportDate"), 120, 360, 3000, 285, QString()).align(HAlign::Left);
    // Spans both time columns, from 120 to 3990, which is 2100 + 1890.
    ph.label(QStringLiteral("Label25"), 120, 760, 3870, 330, QStringLiteral("روز و ساعت"))
        .bold()
        .align(HAlign::Center);
    ph.line(QStringLiteral("Line1"), 120, 1100, kRight, 1100);
    ph.line(QStringLiteral("Line2"), 120, 1529, kRight, 1529);
    auto d = b.detail(555);
    int rule = 0;
    for (const Column& c : kColumns) {
        ph.label(QString::fromLatin1(c.heading), c.left, 1160, c.width, 330, QString::fromUtf8(c.headingText))
            .bold()
            .align(HAlign::Center);
        d.field(QString::fromLatin1(c.field), c.left, 120, c.width, 315, QString::fromLatin1(c.dataField),
                QString::fromLatin1(c.format))
            .align(HAlign::Center);
        // The counter rises here and is reused for the detail rule, so LineH1 and LineD1 both
        // stand at 15195; swapping the two lines would shift the numbers.
        ph.line(QStringLiteral("LineH%1").arg(++rule), c.left, 1100, c.left, 1530);
        d.line(QStringLiteral("LineD%1").arg(rule), c.left, 0, c.left, 555);
    }
    ph.line(QStringLiteral("LineHR"), kRight, 1100, kRight, 1530);
    d.line(QStringLiteral("LineDR"), kRight, 0, kRight, 555);
    // Must follow the loop, which centres each cell it makes.
    control(QStringLiteral("Field2"))->align = HAlign::Right;
    // Whole amounts, and the entry and change times as their columns print them.
    control(QStringLiteral("Field15"))->align = HAlign::Left;
    d.onFormat([this](SectionEvent& e) {
        e.control(QStringLiteral("Field6"))->setText(dateAndTime(e.field(QStringLiteral("InsTime"))));
        e.control(QStringLiteral("Field7"))->setText(dateAndTime(e.field(QStringLiteral("UpdateTime"))));
        // Field14 is bound in kColumns as well, while Field16 gets its number only from this
        // handler.
        e.control(QStringLiteral("Field14"))->setText(text(e.field(QStringLiteral("ACC_DOC_TEMP_NO"))));
        e.control(QStringLiteral("Field16"))->setText(text(e.field(QStringLiteral("ACC_DOC_NO"))));
    });
    b.groupHeader(QStringLiteral("GroupHeader1"), QString(), 0);
    b.groupFooter(QStringLiteral("GroupFooter1"), 0);
    b.pageFooter(120).line(QStringLiteral("Line3"), 120, 60, kRight, 60);

    onReportStart = [this](Report&) {
        PageSettings.PaperSize = PaperA3;
        // Hidden again at each start, so showing them before a run has no effect.
        for (const char* n : {"Label14", "Label15", "Label16", "Label17"})
            control(QString::fromLatin1(n))->visible = false;
    };
    applyFrame(FrameSpec()
                   .printer(Portrait, PaperA3)
                   .title(QStringLiteral("Label23"))
                   .row(QStringLiteral("Field1")));
}

// Only cells and headings are switched. The rules and the other columns stay where they are, so a
// hidden column leaves its space blank.
void rptAccList::showColumns(bool description, bool times) {
    for (const char* n : {"Field2", "Label2"})
        control(QString::fromLatin1(n))->visible = description;
    for (const char* n : {"Field6", "Field7", "Label7", "Label8", "Label25"})
        control(QString::fromLatin1(n))->visible = times;
}

} // namespace layouts
