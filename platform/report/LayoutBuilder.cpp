/*
 * Fills a Report's sections and controls through chained calls. LayoutBuilder creates a section,
 * stores it in the Report and returns a SectionBuilder for it; that one appends controls and
 * returns a ControlBuilder for each. The builders hold only references: each call writes straight
 * into the layout, there is no closing step, and a later call on the same property overwrites an
 * earlier one. The order of calls matters for groups and controls, which are kept in the order
 * they are declared.
 */
#include "platform/report/LayoutBuilder.h"

namespace report {

// Sets all three properties at once, and bold defaults to false, so bold() has to come after
// font() in a chain to last.
ControlBuilder& ControlBuilder::font(const QString& name, double size, bool bold) {
    m_c.font.name = name;
    m_c.font.size = size;
    m_c.font.bold = bold;
    return *this;
}
ControlBuilder& ControlBuilder::bold(bool on) {
    m_c.font.bold = on;
    return *this;
}
ControlBuilder& ControlBuilder::fontSize(double size) {
    m_c.font.size = size;
    return *this;
}
ControlBuilder& ControlBuilder::align(HAlign a) {
    m_c.align = a;
    return *this;
}
ControlBuilder& ControlBuilder::format(const QString& f) {
    m_c.format = f;
    return *this;
}
ControlBuilder& ControlBuilder::foreColor(const QColor& c) {
    m_c.foreColor = c;
    return *this;
}
ControlBuilder& ControlBuilder::backColor(const QColor& c) {
    m_c.backColor = c;
    return *this;
}
// The control stays in its section and is still found by name, so event code can read it or make
// it visible again.
ControlBuilder& ControlBuilder::hidden() {
    m_c.visible = false;
    return *this;
}
ControlBuilder& ControlBuilder::wrap() {
    m_c.wordWrap = true;
    return *this;
}
ControlBuilder& ControlBuilder::noBorder() {
    m_c.border = false;
    return *this;
}
ControlBuilder& ControlBuilder::penWidth(int twips) {
    m_c.penWidth = twips;
    return *this;
}
ControlBuilder& ControlBuilder::stretchToBand() {
    m_c.stretchToBand = true;
    return *this;
}
// Sets only how rows are added up; the field to add is the control's dataField, given separately.
// A control holds one summary, so a second call replaces the first.
ControlBuilder& ControlBuilder::sum(SummaryScope scope, const QString& group) {
    m_c.summaryFunc = SummaryFunc::Sum;
    m_c.summaryScope = scope;
    m_c.summaryGroup = group;
    return *this;
}
ControlBuilder& ControlBuilder::count(SummaryScope scope, const QString& group) {
    // sum() stores the scope and group but also sets the function to Sum, so Count must be written
    // after it.
    sum(scope, group);
    m_c.summaryFunc = SummaryFunc::Count;
    return *this;
}
// Shares one setting with pageCount(): a control shows one or the other, and the last call
// decides.
ControlBuilder& ControlBuilder::pageNumber() {
    m_c.special = SpecialField::PageNumber;
    return *this;
}
ControlBuilder& ControlBuilder::pageCount() {
    m_c.special = SpecialField::PageCount;
    return *this;
}

ControlBuilder SectionBuilder::add(ControlKind kind, const QString& name, int left, int top, int width,
                                   int height) {
    auto c = std::make_unique<Control>();
    c->kind = kind;
    c->name = name;
    c->left = left;
    c->top = top;
    c->width = width;
    c->height = height;
    c->hasFont = kind != ControlKind::Line && kind != ControlKind::Shape;
    // The reference is taken before the pointer is moved away. The control itself lives on the
    // heap, so it stays put while the vector grows, and the returned builder is good for as long
    // as the section keeps the control.
    Control& ref = *c;
    m_s.controls.push_back(std::move(c));
    return ControlBuilder(ref);
}

ControlBuilder SectionBuilder::label(const QString& name, int left, int top, int width, int height,
                                     const QString& caption) {
    ControlBuilder b = add(ControlKind::Label, name, left, top, width, height);
    b.control().text = caption;
    return b;
}

// The text is left empty here. Without a dataField the control is unbound, and event code is
// expected to set its text.
ControlBuilder SectionBuilder::field(const QString& name, int left, int top, int width, int height,
                                     const QString& dataField, const QString& format) {
    ControlBuilder b = add(ControlKind::Field, name, left, top, width, height);
    b.control().dataField = dataField;
    b.control().format = format;
    return b;
}

ControlBuilder SectionBuilder::checkBox(const QString& name, int left, int top, int width, int height,
                                        const QString& dataField, const QString& caption) {
    ControlBuilder b = add(ControlKind::CheckBox, name, left, top, width, height);
    b.control().dataField = dataField;
    b.control().text = caption;
    return b;
}

// Stores the end point as an offset, which may be zero or negative: (100, 300) to (100, 50)
// becomes width 0 and height -250. The direction is kept, so width and height of a line must not
// be taken as sizes.
ControlBuilder SectionBuilder::line(const QString& name, int x1, int y1, int x2, int y2) {
    return add(ControlKind::Line, name, x1, y1, x2 - x1, y2 - y1);
}

ControlBuilder SectionBuilder::box(const QString& name, int left, int top, int width, int height) {
    return add(ControlKind::Shape, name, left, top, width, height);
}

SectionBuilder& SectionBuilder::height(int twips) {
    m_s.height = twips;
    return *this;
}
SectionBuilder& SectionBuilder::hidden() {
    m_s.visible = false;
    return *this;
}
SectionBuilder& SectionBuilder::backColor(const QColor& c) {
    m_s.backColor = c;
    return *this;
}
SectionBuilder& SectionBuilder::repeatOnPage() {
    m_s.repeatOnPage = true;
    return *this;
}
SectionBuilder& SectionBuilder::newPage(NewPage n) {
    m_s.newPage = n;
    return *this;
}
SectionBuilder& SectionBuilder::columns(int count) {
    // Zero or a negative count becomes one column, so columnCount is at least 1 when set through
    // here.
    m_s.columnCount = std::max(1, count);
    return *this;
}
// Each event has a single handler; setting it again replaces the earlier one rather than adding to
// it.
SectionBuilder& SectionBuilder::onFormat(std::function<void(SectionEvent&)> f) {
    m_s.onFormat = std::move(f);
    return *this;
}
SectionBuilder& SectionBuilder::onBeforePrint(std::function<void(SectionEvent&)> f) {
    m_s.onBeforePrint = std::move(f);
    return *this;
}
SectionBuilder& SectionBuilder::onAfterPrint(std::function<void(SectionEvent&)> f) {
    m_s.onAfterPrint = std::move(f);
    return *this;
}

namespace {
// Sets only what all sections share; the rest keeps the defaults of Section: visible, one column,
// no page break.
std::unique_ptr<Section> makeSection(SectionKind kind, const QString& name, int height) {
    auto s = std::make_unique<Section>();
    s->kind = kind;
    s->name = name;
    s->height = height;
    return s;
}
} // namespace

// The Report owns this section through a single pointer. Declaring it again destroys the first one
// with its controls, so builders kept from the first call must not be used after that. The same
// holds for the page header, detail, page footer and report footer.
SectionBuilder LayoutBuilder::reportHeader(int height, const QString& name) {
    m_r.reportHeader = makeSection(SectionKind::ReportHeader, name, height);
    return SectionBuilder(*m_r.reportHeader);
}
SectionBuilder LayoutBuilder::pageHeader(int height, const QString& name) {
    m_r.pageHeader = makeSection(SectionKind::PageHeader, name, height);
    return SectionBuilder(*m_r.pageHeader);
}
// Each call adds a group inside those already declared, so the outermost comes first. The footer
// stays null until groupFooter() fills it. The builder refers to the header on the heap, which
// does not move when the groups vector grows.
SectionBuilder LayoutBuilder::groupHeader(const QString& name, const QString& groupField, int height) {
    Group g;
    g.header = makeSection(SectionKind::GroupHeader, name, height);
    g.header->groupField = groupField;
    m_r.groups.push_back(std::move(g));
    return SectionBuilder(*m_r.groups.back().header);
}
SectionBuilder LayoutBuilder::detail(int height, const QString& name) {
    m_r.detail = makeSection(SectionKind::Detail, name, height);
    return SectionBuilder(*m_r.detail);
}
SectionBuilder LayoutBuilder::groupFooter(const QString& name, int height) {
    // Searching from the innermost group outward pairs footers with headers: with groups A and B
    // declared, the first footer goes to B and the second to A. The name plays no part in the
    // pairing.
    for (auto it = m_r.groups.rbegin(); it != m_r.groups.rend(); ++it)
        if (!it->footer) {
            it->footer = makeSection(SectionKind::GroupFooter, name, height);
            return SectionBuilder(*it->footer);
        }
    // More footers than groups: a declaration error of the layout.
    Q_ASSERT_X(false, "LayoutBuilder::groupFooter", "no group left for this footer");
    // Where assertions are compiled out, the chained calls still need a target. This section
    // belongs to no report, so what is declared on it is not listed by Report::sections().
    static Section spare;
    return SectionBuilder(spare);
}
SectionBuilder LayoutBuilder::pageFooter(int height, const QString& name) {
    m_r.pageFooter = makeSection(SectionKind::PageFooter, name, height);
    return SectionBuilder(*m_r.pageFooter);
}
SectionBuilder LayoutBuilder::reportFooter(int height, const QString& name) {
    m_r.reportFooter = makeSection(SectionKind::ReportFooter, name, height);
    return SectionBuilder(*m_r.reportFooter);
}
// The numbers are those of the PaperSize and Orientation enums; paperTwips() treats an unlisted
// size as Letter.
LayoutBuilder& LayoutBuilder::paper(int paperSize, int orientation) {
    m_r.PageSettings.PaperSize = paperSize;
    m_r.PageSettings.Orientation = orientation;
    return *this;
}
// The order is top, left, right, bottom, in twips. All four are plain ints, so swapped arguments
// compile without complaint.
LayoutBuilder& LayoutBuilder::margins(int top, int left, int right, int bottom) {
    m_r.PageSettings.TopMargin = top;
    m_r.PageSettings.LeftMargin = left;
    m_r.PageSettings.RightMargin = right;
    m_r.PageSettings.BottomMargin = bottom;
    return *this;
}
LayoutBuilder& LayoutBuilder::printWidth(int twips) {
    m_r.PrintWidth = twips;
    return *this;
}

} // namespace report
