/*
 * Implements the layout object itself: lookup of sections and controls by name, paper sizes,
 * drawing onto finished pages, and the run. Report::run resets the run state, lets an Engine fill
 * a fresh ReportDocument and then publishes it as Pages. Lookups go through sections(), which sets
 * the order in which names are searched.
 */
#include "platform/report/Report.h"

#include "platform/report/Engine.h"

namespace report {

// The first control declared under the name wins when a section has duplicates; null when there is
// none.
Control* Section::control(const QString& n) const {
    for (const auto& c : controls)
        if (c->name.compare(n, Qt::CaseInsensitive) == 0) return c.get();
    return nullptr;
}

// There are 1440 twips to an inch, so Letter, 8.5 x 11 in, is 12240 x 15840. Fanfold is already
// wider than high in portrait, and landscape turns it upright.
QSize PageSettings::paperTwips() const {
    QSize s;
    switch (PaperSize) {
    case PaperTabloid:
        s = QSize(15840, 24480);
        break;
    case PaperA3:
        s = QSize(16838, 23811);
        break;
    case PaperA4:
        s = QSize(11906, 16838);
        break;
    case PaperFanfold:
        s = QSize(21420, 15840);
        break; // 14 7/8 x 11 in
    default:
        s = QSize(12240, 15840);
        break;
    }
    return Orientation == Landscape ? s.transposed() : s;
}

Toolbar::Toolbar() {
    // The engine's own tools, with the captions it is delivered with.
    m_tools = {{Tool::Contents, QStringLiteral("Table of Contents")},
               {Tool::Print, QStringLiteral("&Print...")},
               {Tool::ZoomOut, QStringLiteral("Zoom Out")},
               {Tool::ZoomIn, QStringLiteral("Zoom In")},
               {Tool::ZoomBox, QStringLiteral("Zoom")},
               {Tool::Back, QStringLiteral("&Back")},
               {Tool::Forward, QStringLiteral("F&orward")}};
}

// The reference points into the vector and holds only until the next Add, which may move the
// tools.
Tool& Toolbar::Add(const QString& caption) {
    m_tools.push_back({Tool::Added, caption});
    return m_tools.back();
}

void SectionEvent::addBookmark(const QString& text) {
    // Bookmarks count pages from 0 and events from 1, so page 3 is stored as 2; the floor keeps a
    // page number of 0 from giving -1.
    m_doc.bookmarks.push_back({text, std::max(0, pageNumber - 1)});
}

void PageEvent::drawLine(int x1, int y1, int x2, int y2, int penWidth) {
    PlacedItem item;
    item.kind = PlacedItem::Line;
    item.line = QLine(x1, y1, x2, y2);
    item.penWidth = penWidth;
    page.items.push_back(std::move(item));
}

void PageEvent::drawText(const QRect& rect, const QString& text, const FontSpec& font, HAlign align) {
    PlacedItem item;
    item.kind = PlacedItem::Text;
    item.rect = rect;
    item.text = text;
    item.font = font;
    item.align = align;
    page.items.push_back(std::move(item));
}

Report::Report() = default;
Report::~Report() = default;

void Report::Localize(const QString& text, int index) {
    m_localized.insert(index, text);
}

// Calling it again keeps the existing data control and its settings.
void Report::addDataControl() {
    if (!m_dataControl) m_dataControl = std::make_unique<DataControl>();
}

std::vector<Section*> Report::sections() const {
    std::vector<Section*> out;
    auto add = [&](const std::unique_ptr<Section>& s) {
        if (s) out.push_back(s.get());
    };
    add(reportHeader);
    add(pageHeader);
    for (const Group& g : groups)
        add(g.header);
    add(detail);
    // Footers run from the inside out: groups A and B give header A, header B, detail, footer B,
    // footer A. Absent sections are skipped, so the list holds no nulls.
    for (auto it = groups.rbegin(); it != groups.rend(); ++it)
        add(it->footer);
    add(pageFooter);
    add(reportFooter);
    return out;
}

Section* Report::section(const QString& n) const {
    for (Section* s : sections())
        if (s->name.compare(n, Qt::CaseInsensitive) == 0) return s;
    return nullptr;
}

// A name used in two sections gives the control of the earlier section in layout order.
Control* Report::control(const QString& n) const {
    for (Section* s : sections())
        if (Control* c = s->control(n)) return c;
    return nullptr;
}

std::vector<Control*> Report::allControls() const {
    std::vector<Control*> out;
    for (Section* s : sections())
        for (const auto& c : s->controls)
            out.push_back(c.get());
    return out;
}

void Report::setRowSource(std::unique_ptr<RowSource> source) {
    m_rowSource = std::move(source);
}

bool Report::run(const std::function<void(const Page&)>& afterPage) {
    // A call from within a running report, such as from one of its events, is refused and leaves
    // the error and pages untouched.
    if (m_running) return false;
    m_running = true;
    // A stop asked for before or during an earlier run must not carry over into this one.
    m_stopRequested = false;
    m_lastError.clear();
    runStarting();
    Engine engine(*this);
    auto doc = std::make_shared<ReportDocument>();
    doc->documentName = documentName;
    const bool ok = engine.run(*doc, afterPage);
    if (!ok) m_lastError = engine.error();
    // Replaced after a failed run too, so callers must go by the result and not by Pages being
    // set. Whoever shares the previous document keeps it alive.
    Pages = std::move(doc);
    m_running = false;
    return ok;
}

void Report::Unload() {
    // The request is set first, so that code called by the handler already sees stopRequested() as
    // true.
    Stop();
    if (unloadHandler) unloadHandler();
}

} // namespace report
