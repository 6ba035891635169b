#pragma once

#include "base/Money.h"
#include "platform/report/DataControl.h"
#include "platform/report/ReportDocument.h"

#include <functional>
#include <memory>
#include <QColor>
#include <QHash>
#include <QString>
#include <vector>

namespace report {

class Report;
struct Section;
class SectionEvent;
class PageEvent;

enum class ControlKind { Label, Field, CheckBox, Line, Shape };
enum class SummaryFunc { None, Sum, Count };
// What a summary field adds up: every row of the report so far, the rows of the current page, or
// the rows of the current instance of a group (running across its pages).
enum class SummaryScope { Report, Page, Group };
enum class SpecialField { None, PageNumber, PageCount };

// A control of a section. Positions in twips from the section's top-left corner; a line runs from
// (left, top) to (left + width, top + height).
struct Control {
    ControlKind kind = ControlKind::Label;
    QString name;
    int left = 0, top = 0, width = 0, height = 0;
    QString text;      // caption of a label, text of a field (bound or set by code)
    QString dataField; // bound fields and check boxes: the row's field of this name (any case)
    QString format;
    QVariant value; // the bound value of the row, or the value of a summary
    SummaryFunc summaryFunc = SummaryFunc::None;
    SummaryScope summaryScope = SummaryScope::Report;
    QString summaryGroup; // group header name for SummaryScope::Group
    Money amount;         // the summary's current value
    SpecialField special = SpecialField::None;
    FontSpec font;
    bool hasFont = true; // lines and boxes have none
    QColor foreColor = Qt::black;
    QColor backColor; // invalid = transparent
    HAlign align = HAlign::Right;
    bool visible = true;
    bool checked = false;
    bool wordWrap = false;
    bool border = true;         // boxes
    bool stretchToBand = false; // lines: run to the bottom of the section as laid out
    int penWidth = 15;
    QVariant tag;

    void setText(const QString& t) { text = t; }
};

enum class SectionKind {
    ReportHeader,
    PageHeader,
    GroupHeader,
    Detail,
    GroupFooter,
    PageFooter,
    ReportFooter
};
enum class NewPage { None, Before, After };

struct Section {
    SectionKind kind = SectionKind::Detail;
    QString name;
    int height = 0;
    bool visible = true;
    QColor backColor;
    std::vector<std::unique_ptr<Control>> controls;
    // Group headers: the field whose change starts a new group (chosen at run time if need be),
    // whether the header is laid out again on each page the group continues on.
    QString groupField;
    bool repeatOnPage = false;
    // Group headers: Before; group footers: After.
    NewPage newPage = NewPage::None;
    // Detail: rows side by side (across, then down), the first at the right.
    int columnCount = 1;

    std::function<void(SectionEvent&)> onFormat, onBeforePrint, onAfterPrint;

    Control* control(const QString& name) const;
};

struct Group {
    std::unique_ptr<Section> header;
    std::unique_ptr<Section> footer;
};

// Paper, in the numbering printers use: 1 Letter, 3 Tabloid, 8 A3, 9 A4, 39 US standard fanfold.
enum PaperSize { PaperLetter = 1, PaperTabloid = 3, PaperA3 = 8, PaperA4 = 9, PaperFanfold = 39 };
enum Orientation { Portrait = 1, Landscape = 2 };

struct PageSettings {
    int PaperSize = PaperLetter;
    int Orientation = Portrait;
    int TopMargin = 1440, BottomMargin = 1440, LeftMargin = 1440, RightMargin = 1440; // twips
    // The paper in twips, turned for landscape.
    QSize paperTwips() const;
};

// The preview's toolbar as the set-ups see it: the engine's tools and the ones added after them.
struct Tool {
    enum Id { Contents, Print, ZoomOut, ZoomIn, ZoomBox, Back, Forward, Added };
    Id id = Added;
    QString Caption;
};

class Toolbar {
public:
    Toolbar();
    Tool& Add(const QString& caption);
    int Count() const { return static_cast<int>(m_tools.size()); }
    Tool& Item(int index) { return m_tools.at(index); }
    const Tool& Item(int index) const { return m_tools.at(index); }
    FontSpec Font;

private:
    std::vector<Tool> m_tools;
};

// What a section's events see: the layout, the section, the row and the page.
class SectionEvent {
public:
    Report& report;
    Section& section;
    const FieldSet& fields;
    int pageNumber = 0;    // 1-based
    bool repeated = false; // a group header laid out again on a continued page

    QVariant field(const QString& name) const { return fields.value(name); }
    Control* control(const QString& name) const { return section.control(name); }
    // An entry of the preview's table of contents pointing at this page.
    void addBookmark(const QString& text);

    SectionEvent(Report& r, Section& s, const FieldSet& f, ReportDocument& doc)
        : report(r), section(s), fields(f), m_doc(doc) {}

private:
    ReportDocument& m_doc;
};

// What the page-end and report-end events see: the finished page, for drawing at absolute places.
class PageEvent {
public:
    Report& report;
    Page& page;
    int pageNumber = 0;
    int contentLeft = 0; // where the sections' x = 0 stands on the paper
    int pageHeaderHeight = 0;
    int pageFooterHeight = 0;

    // Twips from the paper's top-left corner.
    void drawLine(int x1, int y1, int x2, int y2, int penWidth = 15);
    void drawText(const QRect& rect, const QString& text, const FontSpec& font, HAlign align = HAlign::Right);

    PageEvent(Report& r, Page& p) : report(r), page(p) {}
};

// The row-feeding event of layouts that their code feeds: set the fields of the next row, or eof.
class FetchEvent {
public:
    Report& report;
    FieldSet& fields;
    bool eof = false;
    FetchEvent(Report& r, FieldSet& f) : report(r), fields(f) {}
};

// A report layout: sections in their fixed order, controls found by name, the data control, page
// settings, the preview's settings and the events. Layout classes derive from it and declare their
// sections in the constructor, which is their initialise event.
class Report {
public:
    Report();
    virtual ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    QString name;

    // Sections (null when the layout has none) and groups, outer first.
    std::unique_ptr<Section> reportHeader, pageHeader, detail, pageFooter, reportFooter;
    std::vector<Group> groups;

    ::report::PageSettings PageSettings;
    int PrintWidth = 0;      // twips
    bool rightToLeft = true; // the print width stands at the right margin

    // Engine version of the layout; the set-up gives version 2 its margins.
    int Version = 2;
    // Window: inside the main window or on its own; place and size in twips.
    bool MDIChild = false;
    int Left = 0, Top = 0, Width = 0, Height = 0;
    QString documentName;
    int Zoom = 100; // percent; -1 page width, -2 whole page
    bool ToolbarVisible = true;
    ::report::Toolbar Toolbar;
    QString Tag;
    void Localize(const QString& text, int index);
    QString localized(int index, const QString& fallback) const { return m_localized.value(index, fallback); }

    // Null for layouts without one.
    DataControl* DataControl1() const { return m_dataControl.get(); }
    void addDataControl();

    std::function<void(Report&)> onReportStart, onReportEnd;
    std::function<void(FetchEvent&)> onFetchData;
    std::function<void(PageEvent&)> onPageEnd;
    std::function<void(PageEvent&)> onReportEndPage; // drawing on the last page
    std::function<void(Report&, const Tool&)> onToolbarClick;

    // Controls and sections by name, in any case.
    Control* control(const QString& name) const;
    Section* section(const QString& name) const;
    std::vector<Section*> sections() const;
    std::vector<Control*> allControls() const;

    // Runs the layout and keeps its pages; false with lastError on a data error. `afterPage`, when
    // given, is called as each page is finished (the preview lets the user stop in between).
    bool run(const std::function<void(const Page&)>& afterPage = {});
    bool isRunning() const { return m_running; }
    void Stop() { m_stopRequested = true; }
    bool stopRequested() const { return m_stopRequested; }
    QString lastError() const { return m_lastError; }
    std::shared_ptr<ReportDocument> Pages;

    // Closes the report's window (the preview puts its close here).
    void Unload();
    std::function<void()> unloadHandler;

    // Rows handed over by code for a run without a data control (tests, unbound callers).
    void setRowSource(std::unique_ptr<RowSource> source);

protected:
    // Called as every run begins, before any event: what a layout keeps across its events (counters,
    // running sums) starts again here, so that running a layout again gives the same pages.
    virtual void runStarting() {}

private:
    friend class Engine;
    std::unique_ptr<DataControl> m_dataControl;
    std::unique_ptr<RowSource> m_rowSource;
    QHash<int, QString> m_localized;
    bool m_running = false;
    bool m_stopRequested = false;
    QString m_lastError;
};

} // namespace report
