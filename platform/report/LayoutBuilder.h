#pragma once

#include "platform/report/Report.h"

namespace report {

// Sets one control up, in a chain: builder.field(...).format("#,###").align(HAlign::Left).
class ControlBuilder {
public:
    explicit ControlBuilder(Control& c) : m_c(c) {}
    ControlBuilder& font(const QString& name, double size, bool bold = false);
    ControlBuilder& bold(bool on = true);
    ControlBuilder& fontSize(double size);
    ControlBuilder& align(HAlign a);
    ControlBuilder& format(const QString& f);
    ControlBuilder& foreColor(const QColor& c);
    ControlBuilder& backColor(const QColor& c);
    ControlBuilder& hidden();
    ControlBuilder& wrap();
    ControlBuilder& noBorder();
    ControlBuilder& penWidth(int twips);
    ControlBuilder& stretchToBand();
    // A summary of the bound field over the scope; for SummaryScope::Group, the group header's name.
    ControlBuilder& sum(SummaryScope scope, const QString& group = QString());
    ControlBuilder& count(SummaryScope scope, const QString& group = QString());
    ControlBuilder& pageNumber();
    ControlBuilder& pageCount();
    Control& control() { return m_c; }

private:
    Control& m_c;
};

class SectionBuilder {
public:
    explicit SectionBuilder(Section& s) : m_s(s) {}
    ControlBuilder label(const QString& name, int left, int top, int width, int height,
                         const QString& caption);
    // A text field bound to a data field of the row (empty: filled by code).
    ControlBuilder field(const QString& name, int left, int top, int width, int height,
                         const QString& dataField = QString(), const QString& format = QString());
    ControlBuilder checkBox(const QString& name, int left, int top, int width, int height,
                            const QString& dataField = QString(), const QString& caption = QString());
    ControlBuilder line(const QString& name, int x1, int y1, int x2, int y2);
    ControlBuilder box(const QString& name, int left, int top, int width, int height);
    SectionBuilder& height(int twips);
    SectionBuilder& hidden();
    SectionBuilder& backColor(const QColor& c);
    SectionBuilder& repeatOnPage();
    SectionBuilder& newPage(NewPage n);
    SectionBuilder& columns(int count);
    SectionBuilder& onFormat(std::function<void(SectionEvent&)> f);
    SectionBuilder& onBeforePrint(std::function<void(SectionEvent&)> f);
    SectionBuilder& onAfterPrint(std::function<void(SectionEvent&)> f);
    Section& section() { return m_s; }

private:
    ControlBuilder add(ControlKind kind, const QString& name, int left, int top, int width, int height);
    Section& m_s;
};

// Declares a layout's sections in their order. Group footers are declared after the detail, the
// innermost group's first; a group without a declared footer gets an empty one.
class LayoutBuilder {
public:
    explicit LayoutBuilder(Report& r) : m_r(r) {}
    SectionBuilder reportHeader(int height, const QString& name = QStringLiteral("ReportHeader"));
    SectionBuilder pageHeader(int height, const QString& name = QStringLiteral("PageHeader"));
    SectionBuilder groupHeader(const QString& name, const QString& groupField, int height);
    SectionBuilder detail(int height, const QString& name = QStringLiteral("Detail"));
    SectionBuilder groupFooter(const QString& name, int height);
    SectionBuilder pageFooter(int height, const QString& name = QStringLiteral("PageFooter"));
    SectionBuilder reportFooter(int height, const QString& name = QStringLiteral("ReportFooter"));
    LayoutBuilder& paper(int paperSize, int orientation = Portrait);
    LayoutBuilder& margins(int top, int left, int right, int bottom);
    LayoutBuilder& printWidth(int twips);

private:
    Report& m_r;
};

} // namespace report
