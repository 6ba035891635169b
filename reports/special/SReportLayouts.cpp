/*
 * Builds the two printed forms of the special report from one shared routine. Each constructor
 * passes its column widths to build, which lays out headings and detail fields from right to left
 * and attaches the toolbar handling. Anything that looks up a control or section by name, such as
 * setTitles or the Detail handler, works only after build has created it.
 */
#include "reports/special/SReportLayouts.h"

#include "core/report/ReportSetup.h"
#include "platform/report/Format.h"
#include "platform/report/LayoutBuilder.h"

using namespace report;

namespace layouts {

namespace {

constexpr int kRowHeight = 300, kTitleHeight = 1200;
const QString kValueFormat = QStringLiteral("#,##0");

// The controls of one column from its right edge leftwards: description, note, comparison value,
// current value. Names of the first and the second column.
struct ColumnNames {
    const char *description, *note, *lastDate, *curDate;
};
// Both heading columns lie in the same section, so each needs its own control names. Two entries
// mean that build accepts at most two columns.
const ColumnNames kHeadings[] = {{"Label1", "Label4", "fldToDatel", "fldToDate"},
                                 {"Label2", "Label3", "Field1", "Field2"}};

} // namespace

void SReportLayout::build(const Columns& w, int columns, const QString& descriptionHeading, bool pageLabel) {
    MDIChild = true;
    addDataControl();
    // The value width counts twice, for the comparison and the current value. Widths 3900, 450 and
    // 1905 make a column of 8160, and two of them a page of 16320.
    const int columnWidth = w.description + w.note + 2 * w.value, width = columns * columnWidth;
    LayoutBuilder b(*this);
    b.printWidth(width);

    auto ph = b.pageHeader(kTitleHeight);
    ph.label(QStringLiteral("lblComp"), 0, 0, width, 400, QString())
        .fontSize(12)
        .bold()
        .align(HAlign::Center);
    ph.label(QStringLiteral("lblDate"), 0, 420, width, 330, QString()).bold().align(HAlign::Center);
    ph.label(QStringLiteral("LBLREportDate"), 0, 800, width / 3, 285, QString()).align(HAlign::Left);
    if (pageLabel) {
        ph.label(QStringLiteral("pagel"), width - width / 3, 800, width / 3, 285, QString())
            .align(HAlign::Right);
        ph.onFormat([this](SectionEvent& e) {
            // Counted up before printing, so the first page header shows 1.
            e.control(QStringLiteral("pagel"))
                ->setText(QString::number(++m_pageCounter) + QStringLiteral(" صفحه "));
        });
    }

    // Right to left: the first column at the right edge.
    auto gh = b.groupHeader(QStringLiteral("GroupHeader1"), QStringLiteral("Lvl"), kRowHeight + 60);
    for (int c = 0; c < columns; ++c) {
        const ColumnNames& n = kHeadings[c];
        // Each heading is placed by first moving the right edge left by its width. With two
        // columns of 8160, the first description starts at 16320 - 3900 = 12420 and the second at
        // 4260.
        int right = width - c * columnWidth;
        right -= w.description;
        gh.label(QString::fromLatin1(n.description), right, 30, w.description, kRowHeight, descriptionHeading)
            .bold()
            .align(HAlign::Center);
        // A note width of 0 leaves the control out altogether, here and in the detail section, so
        // no fldNote exists in that form.
        if (w.note) {
            right -= w.note;
            gh.label(QString::fromLatin1(n.note), right, 30, w.note, kRowHeight, QStringLiteral("ياداشت"))
                .bold()
                .align(HAlign::Center);
        }
        right -= w.value;
        gh.field(QString::fromLatin1(n.lastDate), right, 30, w.value, kRowHeight, QStringLiteral("ToDatel"))
            .bold()
            .align(HAlign::Center);
        right -= w.value;
        gh.field(QString::fromLatin1(n.curDate), right, 30, w.value, kRowHeight, QStringLiteral("ToDate"))
            .bold()
            .align(HAlign::Center);
    }

    auto d = b.detail(kRowHeight);
    if (columns > 1) d.columns(columns);
    // Positions are relative to a single column, as the section repeats its fields across the
    // page; they therefore start from columnWidth, not width.
    int right = columnWidth - w.description;
    d.field(QStringLiteral("fldDsc"), right, 0, w.description, kRowHeight, QStringLiteral("Dsc"))
        .align(HAlign::Right);
    if (w.note) {
        right -= w.note;
        d.field(QStringLiteral("fldNote"), right, 0, w.note, kRowHeight, QStringLiteral("Note"));
    }
    right -= w.value;
    d.field(QStringLiteral("fldLstValue"), right, 0, w.value, kRowHeight, QStringLiteral("LstValue"),
            kValueFormat)
        .align(HAlign::Left);
    right -= w.value;
    d.field(QStringLiteral("fldCurValue"), right, 0, w.value, kRowHeight, QStringLiteral("CurValue"),
            kValueFormat)
        .align(HAlign::Left);

    auto gf = b.groupFooter(QStringLiteral("GroupFooter1"), 90);
    gf.line(QStringLiteral("Line1"), 0, 15, width, 0);
    gf.line(QStringLiteral("Line2"), 0, 75, width, 0);
    b.pageFooter(0);

    onToolbarClick = [](Report& r, const Tool& tool) { HandleReportToolClick(r, tool); };
    SetupUnboundReport(*this);
    m_pageCounter = 0;
}

void SReportLayout::setTitles(const QString& company, const QString& nameAndDate) {
    control(QStringLiteral("lblComp"))->setText(company);
    control(QStringLiteral("lblDate"))->setText(nameAndDate);
}

rptSReport2::rptSReport2() {
    name = QStringLiteral("rptSReport2");
    // Has to precede the section lookup below, since it creates the Detail section.
    build({3900, 450, 1905}, 2, QString(), true);
    // Numbering restarts with each run; otherwise a second run of the same report would continue
    // from the last page number.
    onReportStart = [this](Report&) { m_pageCounter = 0; };
    // A value below 0 prints without its sign, in red; any other in black.
    section(QStringLiteral("Detail"))->onFormat = [](SectionEvent& e) {
        for (const char* name : {"fldCurValue", "fldLstValue"}) {
            Control* c = e.control(QString::fromLatin1(name));
            const Money v = Money::fromVariant(c->value);
            // The colour is set in both cases because the control is reused for the following
            // rows, which would otherwise inherit the red.
            c->foreColor = v < Money() ? QColor(255, 0, 0) : QColor(0, 0, 0);
            // The sign is dropped by formatting the negated value: -1500 prints as 1,500.
            if (v < Money()) c->setText(formatMoney(-v, c->format));
        }
    };
}

rptSReport1::rptSReport1() {
    name = QStringLiteral("rptSReport1");
    // One column without notes: 6195 + 2 * 2319 gives a page width of 10833.
    build({6195, 0, 2319}, 1, QStringLiteral("شرح آيتم هاي گزارشي"), false);
}

} // namespace layouts
