#pragma once

#include "platform/report/Report.h"

#include <functional>
#include <QString>
#include <vector>

// The frame every report layout shares: printer settings, the set-up and toolbar, the company
// title and fiscal-year labels, and the page and row counters with their labels. A layout derives
// from FramedReport, declares its sections and its own handlers, then calls applyFrame() last.
namespace layouts {

// Which set-up the layout is loaded with: SetupReport, SetupUnboundReport or SetupReportMazar.
enum class SetupKind { Bound, Unbound, Mazar };

// What a layout takes of the frame, in a chain:
//   FrameSpec(SetupKind::Unbound).printer(Portrait, PaperA4).title("lblComp").page("pagel").row("rowl")
struct FrameSpec {
    explicit FrameSpec(SetupKind kind = SetupKind::Bound) : setup(kind) {}
    FrameSpec& printer(int o, int paper) {
        orientation = o;
        paperSize = paper;
        return *this;
    }
    FrameSpec& title(const QString& label) {
        titleLabel = label;
        return *this;
    }
    FrameSpec& year(const QString& label) {
        yearLabel = label;
        return *this;
    }
    FrameSpec& page(const QString& label, const QString& caption = QStringLiteral("%1 صفحه ")) {
        pageLabel = label;
        pageCaption = caption;
        return *this;
    }
    FrameSpec& row(const QString& label) {
        rowLabel = label;
        return *this;
    }
    FrameSpec& setting(int value) {
        engineSetting = value;
        return *this;
    }

    SetupKind setup;
    // report::Orientation and report::PaperSize codes; 0 leaves the printer's own.
    int orientation = 0;
    int paperSize = 0;
    // Label names; an empty name means the layout has no such label.
    QString titleLabel; // gCompanyTitle
    QString yearLabel;  // " سال مالي : " and gFiscalYear
    QString pageLabel;  // the page counter in pageCaption
    QString rowLabel;   // the row counter
    // %1 stands for the page number.
    QString pageCaption = QStringLiteral("%1 صفحه ");
    // The layout's further whole-number engine setting (0: none); kept with the layout.
    int engineSetting = 0;
};

class FramedReport : public report::Report {
public:
    // Advanced as the page header and the detail are formatted, restarted as every run begins.
    int pageCounter() const { return m_pageCounter; }
    int rowCounter() const { return m_rowCounter; }
    // Layouts that number the pages or rows of each voucher again from 1.
    void restartPageCounter() { m_pageCounter = 0; }
    void restartRowCounter() { m_rowCounter = 0; }

    const FrameSpec& frame() const { return m_frame; }

    // Something else the layout keeps through a run (running sums) that starts again with it.
    void addRunRestart(std::function<void()> restart);

    // " سال مالي : 1404"
    static QString fiscalYearCaption();

protected:
    // The load-time steps in their order: printer, counters, company title, set-up, fiscal year;
    // the counters go ahead of the page header's and detail's own format handlers, and the
    // toolbar's clicks go to HandleReportToolClick.
    void applyFrame(const FrameSpec& spec);
    void runStarting() override;

private:
    FrameSpec m_frame;
    int m_pageCounter = 0;
    int m_rowCounter = 0;
    std::vector<std::function<void()>> m_runRestarts;
};

} // namespace layouts
