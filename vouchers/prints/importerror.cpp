/*
 * Prints a numbered list of import error messages, one line for each record's message field. The
 * constructor lays out the page and hooks the handlers: the start handler resets both counters and
 * fills in the company title and fiscal year, then the format handlers number the pages and lines
 * as they are laid out.
 */
#include "vouchers/prints/importerror.h"

#include "core/LoginState.h"
#include "core/report/ReportSetup.h"
#include "platform/report/LayoutBuilder.h"

using namespace report;

namespace layouts {

importerror::importerror() {
    name = QStringLiteral("importerror");
    MDIChild = true;
    addDataControl();
    LayoutBuilder b(*this);
    b.paper(PaperA4, Portrait);

    auto ph = b.pageHeader(1500);
    ph.label(QStringLiteral("rptcap"), 2500, 0, 6000, 400, QString())
        .fontSize(12)
        .bold()
        .align(HAlign::Center);
    ph.label(QStringLiteral("Label2"), 3500, 420, 4000, 330, QStringLiteral("ليست اشكالات فايل سند"))
        .bold()
        .align(HAlign::Center);
    ph.label(QStringLiteral("pagel"), 100, 60, 1500, 285, QString()).align(HAlign::Left);
    ph.label(QStringLiteral("fyear"), 8500, 60, 2400, 285, QString());
    ph.label(QStringLiteral("cap"), 3500, 780, 4000, 285, QString()).align(HAlign::Center);
    ph.label(QStringLiteral("LBLREportDate"), 100, 360, 3000, 285, QString()).align(HAlign::Left);
    // The pair of headings twice side by side; the lines run in one column.
    ph.label(QStringLiteral("Label3"), 10000, 1150, 800, 300, QStringLiteral("رديف")).bold();
    ph.label(QStringLiteral("Label4"), 5600, 1150, 4400, 300, QStringLiteral("عنوان اشكال")).bold();
    ph.label(QStringLiteral("Label5"), 4600, 1150, 800, 300, QStringLiteral("رديف")).bold();
    ph.label(QStringLiteral("Label6"), 200, 1150, 4400, 300, QStringLiteral("عنوان اشكال")).bold();
    ph.line(QStringLiteral("Line1"), 100, 1480, 10900, 1480);
    auto d = b.detail(330);
    d.field(QStringLiteral("Labelr"), 10000, 20, 800, 300);
    // Spans from 200 to 10000, under both pairs of headings, so a long message has the full width
    // up to its number.
    d.field(QStringLiteral("Field19"), 200, 20, 9800, 300, QStringLiteral("message"));
    // The number comes from the report's own count and not from the data, so it follows the order
    // in which the records arrive.
    d.onFormat([this](SectionEvent& e) {
        e.control(QStringLiteral("Labelr"))->setText(QString::number(++m_counter));
    });
    ph.onFormat([this](SectionEvent& e) {
        e.control(QStringLiteral("pagel"))
            ->setText(QString::number(++m_pageCounter) + QStringLiteral(" صفحه "));
    });
    // Resetting here and not in the constructor makes a second run of the same report number from
    // 1 again.
    onReportStart = [this](Report&) {
        m_counter = 0;
        m_pageCounter = 0;
        control(QStringLiteral("rptcap"))->setText(gCompanyTitle);
        control(QStringLiteral("fyear"))
            ->setText(QStringLiteral(" سال مالي : ") + QString::number(gFiscalYear));
    };
    onToolbarClick = [](Report& r, const Tool& tool) { HandleReportToolClick(r, tool); };
    // Comes last, when the controls and handlers are already in place.
    SetupReport(*this);
}

} // namespace layouts
