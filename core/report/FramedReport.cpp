/*
 * Gives report layouts their common start: applyFrame fills the labels, runs the chosen set-up and
 * puts the counting steps in front of the section handlers. runStarting later zeroes the counters
 * and calls the registered restarts, so a second run does not continue from the first.
 */
#include "core/report/FramedReport.h"

#include "core/LoginState.h"
#include "core/report/ReportSetup.h"

using namespace report;

namespace layouts {

namespace {

void setLabel(Report& r, const QString& name, const QString& text) {
    // An empty name and a name the report does not have are both passed over without an error.
    if (name.isEmpty()) return;
    if (Control* c = r.control(name)) c->setText(text);
}

// The frame's step first, then the section's own handler.
void prepend(Section* s, std::function<void(SectionEvent&)> step) {
    if (!s) return;
    // Wraps the handler present at this moment; one assigned afterwards would replace the counting
    // step, which is why applyFrame comes last.
    s->onFormat = [step = std::move(step), own = std::move(s->onFormat)](SectionEvent& e) {
        step(e);
        if (own) own(e);
    };
}

} // namespace

QString FramedReport::fiscalYearCaption() {
    return QStringLiteral(" سال مالي : ") + QString::number(gFiscalYear);
}

void FramedReport::addRunRestart(std::function<void()> restart) {
    m_runRestarts.push_back(std::move(restart));
}

void FramedReport::runStarting() {
    m_pageCounter = 0;
    m_rowCounter = 0;
    for (const auto& restart : m_runRestarts)
        restart();
}

void FramedReport::applyFrame(const FrameSpec& spec) {
    m_frame = spec;
    if (spec.orientation) PageSettings.Orientation = spec.orientation;
    if (spec.paperSize) PageSettings.PaperSize = spec.paperSize;
    MDIChild = true;
    m_pageCounter = 0;
    m_rowCounter = 0;
    setLabel(*this, spec.titleLabel, gCompanyTitle);
    switch (spec.setup) {
    case SetupKind::Bound:
        SetupReport(*this);
        break;
    case SetupKind::Unbound:
        SetupUnboundReport(*this);
        break;
    case SetupKind::Mazar:
        SetupReportMazar(*this);
        break;
    }
    setLabel(*this, spec.yearLabel, fiscalYearCaption());
    onToolbarClick = [](Report& r, const Tool& tool) { HandleReportToolClick(r, tool); };

    // The counter advances even without a label. The layout's own handler sees the new number, and
    // a restart made inside it makes the next header page 1.
    prepend(pageHeader.get(), [this](SectionEvent& e) {
        ++m_pageCounter;
        if (!m_frame.pageLabel.isEmpty())
            if (Control* c = e.control(m_frame.pageLabel)) c->setText(m_frame.pageCaption.arg(m_pageCounter));
    });
    // Works like the page counter: a restart from the detail's own handler leaves this row's label
    // as it is and numbers the next row 1.
    prepend(detail.get(), [this](SectionEvent& e) {
        ++m_rowCounter;
        if (!m_frame.rowLabel.isEmpty())
            if (Control* c = e.control(m_frame.rowLabel)) c->setText(QString::number(m_rowCounter));
    });
}

} // namespace layouts
