/*
 * Builds a report whose rows come from a controller handed over after construction. The
 * constructor lays out the sections and installs the hooks; the fetch hook and the Design tool
 * look at m_ctrl each time they run, so setReportCtrl can set, replace or clear the controller
 * later.
 */
#include "platform/report/rptPublic.h"

#include "platform/report/LayoutBuilder.h"

namespace {

// Called just before a section prints, so labels and fields added after the constructor get the
// font too.
void setFonts(report::Section& s, bool bold) {
    for (const auto& c : s.controls)
        if (c->kind == report::ControlKind::Label || c->kind == report::ControlKind::Field) {
            c->font.name = QStringLiteral("Tahoma");
            c->font.size = 8;
            c->font.bold = bold;
        }
}

} // namespace

namespace layouts {

rptPublic::rptPublic() {
    name = QStringLiteral("rptPublic");
    MDIChild = true;
    report::LayoutBuilder b(*this);
    b.pageHeader(400).label(QStringLiteral("Label1"), 0, 0, 9000, 300, QString()).bold();
    b.detail(300);
    b.pageFooter(360);
    pageHeader->onBeforePrint = [](report::SectionEvent& e) { setFonts(e.section, true); };
    detail->onBeforePrint = [](report::SectionEvent& e) { setFonts(e.section, false); };
    Toolbar.Add(QStringLiteral("Design"));
    onFetchData = [this](report::FetchEvent& e) {
        // With no controller set, the first fetch ends the data without a row.
        if (!m_ctrl) {
            e.eof = true;
            return;
        }
        m_ctrl->FetchData(*this, e.fields, e.eof);
    };
    onToolbarClick = [this](report::Report&, const report::Tool& tool) {
        if (tool.Caption == QStringLiteral("Design") && m_ctrl) m_ctrl->Design();
    };
}

rptPublic::~rptPublic() {
    m_ctrl.reset();
}

void rptPublic::setReportCtrl(std::shared_ptr<report::ReportController> controller) {
    m_ctrl = std::move(controller);
    // A null controller leaves the previous caption in Label1.
    if (m_ctrl) control(QStringLiteral("Label1"))->setText(m_ctrl->TableName());
}

} // namespace layouts
