/*
 * Turns rows into pages: each row passes through group headers, detail and group footers, and each
 * section is bound to data, offered to its events, checked for room and then written to the page
 * as placed items. The run reads one row ahead, so it knows which groups end while the current row
 * still belongs to them. The vertical position, the page limit, the open group count and the
 * running sums are shared by all these steps. Sums are therefore reset, added to and shown in a
 * strict order around page breaks.
 */
#include "platform/report/Engine.h"

#include "platform/CConnection.h"
#include "platform/report/Format.h"

namespace report {

// A fetch handler comes before a row source, and a row source before the data control. With a
// handler no columns are set here.
bool Engine::openData() {
    if (m_r.onFetchData) return true;
    if (m_r.m_rowSource) {
        m_source = m_r.m_rowSource.get();
    } else if (DataControl* dc = m_r.DataControl1()) {
        // A recordset handed over wins; otherwise the statement is read on the data control's connection.
        if (!dc->Recordset.isValid()) {
            if (dc->Source.isEmpty()) return true; // nothing to read: a report without rows
            if (!dc->Connection) {
                m_error = QStringLiteral("Connection is not open");
                return false;
            }
            dc->Connection->ClearErrors();
            ::Recordset rows = dc->Connection->OpenRecordset(dc->Source, dc->Binds);
            if (!rows.isValid()) {
                m_error = dc->Connection->FirstErrorText();
                return false;
            }
            // The rows stay on the data control, so opening the data again finds a valid recordset
            // and does not run the statement again.
            dc->Recordset = rows;
        }
        m_ownedSource = std::make_unique<RecordsetSource>(dc->Recordset);
        m_source = m_ownedSource.get();
    }
    if (m_source) {
        m_cur.setColumns(m_source->columns());
        // Both rows get the same columns because the run swaps them after each read.
        m_next.setColumns(m_source->columns());
    }
    return true;
}

bool Engine::fetch(FieldSet& into) {
    if (m_r.onFetchData) {
        FetchEvent ev(m_r, into);
        m_r.onFetchData(ev);
        return !ev.eof;
    }
    return m_source && m_source->next(into);
}

// A group without a field has the same empty key for each row, so it changes only together with a
// group outside it.
QString Engine::groupKey(const FieldSet& row, int g) const {
    const QString& f = m_r.groups[g].header->groupField;
    return f.isEmpty() ? QString() : row.value(f).toString();
}

// Groups are compared from the outermost in. If the open keys are A, 1 and the next row has A, 2,
// the result is 1; with B, 1 it is 0, which also ends the inner group although its key is equal.
// The group count means that nothing changed.
int Engine::firstChangedGroup(const FieldSet& next) const {
    const int n = static_cast<int>(m_r.groups.size());
    for (int g = 0; g < n; ++g)
        if (groupKey(next, g) != m_keys.value(g)) return g;
    return n;
}

void Engine::collectSums() {
    m_sums.clear();
    m_sumIndex.clear();
    const int n = static_cast<int>(m_r.groups.size());
    auto groupOf = [&](const Section* s) {
        for (int g = 0; g < n; ++g)
            if (m_r.groups[g].header.get() == s || m_r.groups[g].footer.get() == s) return g;
        // A control outside the group sections, such as one in the detail, belongs to the
        // innermost group. Without groups this gives -1.
        return n - 1;
    };
    for (Section* s : m_r.sections())
        for (const auto& c : s->controls) {
            if (c->summaryFunc == SummaryFunc::None) continue;
            // Sums that are not of group scope keep -1, so opening a group never resets them.
            int group = -1;
            if (c->summaryScope == SummaryScope::Group) {
                group = groupOf(s);
                if (!c->summaryGroup.isEmpty())
                    for (int g = 0; g < n; ++g)
                        if (m_r.groups[g].header->name.compare(c->summaryGroup, Qt::CaseInsensitive) == 0)
                            group = g;
            }
            m_sumIndex.insert(c.get(), static_cast<int>(m_sums.size()));
            m_sums.push_back({c.get(), group, MoneySum()});
        }
}

// Runs once for each row, printed or not. A count adds one unit per row through the same total
// that the other functions use for field values.
void Engine::accumulate() {
    for (Sum& s : m_sums)
        s.total.add(s.control->summaryFunc == SummaryFunc::Count
                        ? Money::fromRials(1)
                        : Money::fromVariant(m_cur.value(s.control->dataField)));
}

// Binding comes before the format event, so a handler sees the row's values and can replace them.
// Summary controls and controls without a field are left to evaluate() or to code.
void Engine::bind(Section& s) {
    for (const auto& c : s.controls) {
        if (c->summaryFunc != SummaryFunc::None || c->dataField.isEmpty()) continue;
        if (c->kind == ControlKind::Field) {
            c->value = m_cur.value(c->dataField);
            c->text = formatValue(c->value, c->format);
        } else if (c->kind == ControlKind::CheckBox) {
            c->value = m_cur.value(c->dataField);
            c->checked = c->value.toBool();
        }
    }
    evaluate(s);
}

// Refreshes only what can change after binding, the page number and the sums, so it can run again
// after a page break without undoing what a handler did to bound fields.
void Engine::evaluate(Section& s) {
    for (const auto& c : s.controls) {
        if (c->special == SpecialField::PageNumber) c->text = formatValue(m_pageNo, c->format);
        if (c->summaryFunc == SummaryFunc::None) continue;
        const Sum& sum = m_sums[m_sumIndex.value(c.get())];
        if (sum.total.inRange()) {
            c->amount = sum.total.total();
            c->value = c->amount.toVariant();
            c->text = formatMoney(c->amount, c->format);
        } else {
            // A total beyond the money range is shown as the exact sum it is, never wrapped.
            c->amount = Money();
            c->text = Money::grouped(sum.total.toString());
            c->value = c->text;
        }
    }
}

// An empty page never breaks, so a section taller than the page is still placed instead of
// starting pages without end. With m_y at 14000 and a limit of 15000, a height of 1000 just fits
// and 1001 breaks.
bool Engine::needsBreak(int height) const {
    return m_bodyPlaced && (m_breakPending || m_y + height > m_limit);
}

void Engine::breakPage() {
    finishPage(false);
    startPage(m_openGroups);
}

void Engine::openGroup(int g) {
    Section& h = *m_r.groups[g].header;
    // An unfilled row of detail columns is ended first, so that m_y stands below it when the room
    // is measured.
    closeDetailRow();
    // The page ends before the group's sums start again, so its footer still shows the group before.
    const bool brk = m_bodyPlaced && (h.newPage == NewPage::Before || needsBreak(h.visible ? h.height : 0));
    if (brk) finishPage(false);
    m_keys[g] = groupKey(m_cur, g);
    // Inner groups start again with this one. A control read by an event shows the new start at
    // once (what is already printed keeps its value).
    for (Sum& s : m_sums)
        if (s.group >= g) {
            s.total = MoneySum();
            s.control->amount = Money();
            s.control->value = 0.0;
            s.control->text = formatMoney(Money(), s.control->format);
        }
    m_openGroups = g + 1;
    // Only the groups outside this one are repeated on the new page. This group's own header is
    // placed next and would otherwise appear twice.
    if (brk) startPage(g);
    place(h, Mode::Body);
}

void Engine::closeGroup(int g) {
    // While the footer is placed the group still counts as open, so a break in front of the footer
    // repeats its header. The sums are left alone here and start again only in openGroup().
    m_openGroups = g + 1;
    if (Section* f = m_r.groups[g].footer.get()) place(*f, Mode::Body);
    m_openGroups = g;
}

void Engine::placeDetail() {
    if (!m_r.detail) {
        // A row without a printed detail still counts in the totals.
        accumulate();
        return;
    }
    Section& d = *m_r.detail;
    bind(d);
    SectionEvent ev(m_r, d, m_cur, *m_doc);
    ev.pageNumber = m_pageNo;
    if (d.onFormat) d.onFormat(ev);
    if (!d.visible) {
        accumulate();
        return;
    }
    const int n = std::max(1, d.columnCount);
    // Only the first column of a row can start a new page, so details side by side stay on one
    // page.
    if (m_detailCol == 0) {
        if (needsBreak(d.height)) breakPage();
        m_breakPending = false;
        m_detailRowTop = m_y;
        m_detailRowHeight = 0;
    }
    // The row is added after any page break. Added earlier, it would count in the footer of the
    // page before, and starting the new page would wipe it from the page sums. The second
    // evaluation then makes running totals in the detail include this row.
    accumulate();
    evaluate(d);
    ev.pageNumber = m_pageNo;
    if (d.onBeforePrint) d.onBeforePrint(ev);
    const int colWidth = m_printWidth / n;
    // Right to left, the first detail takes the rightmost column: with a print width of 9000 and
    // three columns, column 0 gets slot 2 and starts 6000 from m_x0.
    const int slot = m_r.rightToLeft ? n - 1 - m_detailCol : m_detailCol;
    emit(d, m_x0 + slot * colWidth, m_detailRowTop, d.height);
    m_detailRowHeight = std::max(m_detailRowHeight, d.height);
    m_bodyPlaced = true;
    if (++m_detailCol >= n)
        closeDetailRow();
    else
        m_y = m_detailRowTop;
    if (d.onAfterPrint) d.onAfterPrint(ev);
}

// Moves below the tallest detail of the row: heights 300 and 450 advance m_y by 450 from the row's
// top. It does nothing when no row is open, so callers need not check first.
void Engine::closeDetailRow() {
    if (m_detailCol == 0 && m_detailRowHeight == 0) return;
    m_y = m_detailRowTop + m_detailRowHeight;
    m_detailCol = 0;
    m_detailRowHeight = 0;
}

// Only body sections test for a break and mark the page as used. Page headers, repeated group
// headers and page footers skip both, so placing them from startPage() or finishPage() cannot
// start another page.
void Engine::place(Section& s, Mode mode) {
    if (mode == Mode::Body) closeDetailRow();
    bind(s);
    SectionEvent ev(m_r, s, m_cur, *m_doc);
    ev.pageNumber = m_pageNo;
    ev.repeated = mode == Mode::Repeat;
    // Visibility and height are read after this event, so a handler can hide or resize the
    // section.
    if (s.onFormat) s.onFormat(ev);
    if (!s.visible) return;
    if (mode == Mode::Body) {
        if (needsBreak(s.height)) {
            breakPage();
            // The new page has another number and fresh page sums, so these texts are made again.
            // The format event is not raised a second time.
            evaluate(s);
            ev.pageNumber = m_pageNo;
        }
        m_breakPending = false;
    }
    if (s.onBeforePrint) s.onBeforePrint(ev);
    // The page footer stands on the bottom margin wherever the body ended: paper 16000 high,
    // margin 700 and footer 300 give 15000. It does not move m_y.
    const int y =
        mode == Mode::PageFooter ? m_paper.height() - m_r.PageSettings.BottomMargin - s.height : m_y;
    emit(s, m_x0, y, s.height);
    if (mode != Mode::PageFooter) m_y += s.height;
    if (mode == Mode::Body) m_bodyPlaced = true;
    if (s.onAfterPrint) s.onAfterPrint(ev);
    // The break is only noted and happens when another body section arrives, so a last group
    // footer leaves no blank page behind it.
    if (s.kind == SectionKind::GroupFooter && s.newPage == NewPage::After) m_breakPending = true;
}

// The number, measures and page sums are set before any section is placed, because the headers
// placed below already use them. The first continuingGroups groups get their headers again where
// they ask for it.
void Engine::startPage(int continuingGroups) {
    const PageSettings& ps = m_r.PageSettings;
    m_paper = ps.paperTwips();
    m_page = Page();
    m_page.paper = m_paper;
    ++m_pageNo;
    m_y = ps.TopMargin;
    // A visible page footer's height is kept free, so body sections break before they reach it.
    m_limit = m_paper.height() - ps.BottomMargin -
              (m_r.pageFooter && m_r.pageFooter->visible ? m_r.pageFooter->height : 0);
    const int printable = m_paper.width() - ps.LeftMargin - ps.RightMargin;
    m_printWidth = m_r.PrintWidth > 0 ? m_r.PrintWidth : printable;
    // Right to left, the print width stands against the right margin.
    m_x0 = m_r.rightToLeft ? ps.LeftMargin + printable - m_printWidth : ps.LeftMargin;
    m_band = 0;
    m_bodyPlaced = false;
    m_breakPending = false;
    m_detailCol = 0;
    m_detailRowHeight = 0;
    for (Sum& s : m_sums)
        if (s.control->summaryScope == SummaryScope::Page) s.total = MoneySum();
    if (m_reportHeaderPending) {
        // Cleared before placing, so the report header comes once, above the first page header.
        m_reportHeaderPending = false;
        if (m_r.reportHeader) place(*m_r.reportHeader, Mode::PageHeader);
    }
    if (m_r.pageHeader) place(*m_r.pageHeader, Mode::PageHeader);
    for (int g = 0; g < continuingGroups; ++g)
        if (m_r.groups[g].header->repeatOnPage) place(*m_r.groups[g].header, Mode::Repeat);
}

// The footer and the page events come before the page is moved into the document, while m_page
// still holds its items. On the last page the report's own end event follows the page's.
void Engine::finishPage(bool last) {
    closeDetailRow();
    if (m_r.pageFooter) place(*m_r.pageFooter, Mode::PageFooter);
    PageEvent ev(m_r, m_page);
    ev.pageNumber = m_pageNo;
    ev.contentLeft = m_x0;
    ev.pageHeaderHeight = m_r.pageHeader ? m_r.pageHeader->height : 0;
    ev.pageFooterHeight = m_r.pageFooter ? m_r.pageFooter->height : 0;
    if (m_r.onPageEnd) m_r.onPageEnd(ev);
    if (last && m_r.onReportEndPage) m_r.onReportEndPage(ev);
    m_doc->pages.push_back(std::move(m_page));
    m_page = Page();
    if (m_afterPage) m_afterPage(m_doc->pages.back());
}

void Engine::emit(Section& s, int x, int y, int height) {
    // Items written by one call share a band number, which counts from 1 on each page.
    const int band = ++m_band;
    auto base = [&](PlacedItem::Kind kind, const Control* c) {
        PlacedItem item;
        item.kind = kind;
        item.section = s.name;
        item.band = band;
        if (c) {
            item.name = c->name;
            item.font = c->font;
            item.foreColor = c->foreColor;
            item.backColor = c->backColor;
            item.penWidth = c->penWidth;
        }
        return item;
    };
    // The background goes in ahead of the controls' items.
    if (s.backColor.isValid() && height > 0) {
        PlacedItem item = base(PlacedItem::Box, nullptr);
        item.rect = QRect(x, y, m_printWidth, height);
        item.backColor = s.backColor;
        item.border = false;
        m_page.items.push_back(std::move(item));
    }
    for (const auto& c : s.controls) {
        // Controls below a section made shorter at run time are not printed.
        if (!c->visible || c->top >= height) continue;
        // A control reaching below the section is cut: top 200 and height 300 in a section of 400
        // leave 200.
        const int h = std::min(c->height, height - c->top);
        switch (c->kind) {
        case ControlKind::Label:
        case ControlKind::Field: {
            PlacedItem item = base(PlacedItem::Text, c.get());
            item.rect = QRect(x + c->left, y + c->top, c->width, h);
            item.text = c->text;
            item.align = c->align;
            item.wordWrap = c->wordWrap;
            // The number of pages is unknown while pages are still being made, so the item carries
            // a mark and the format for it.
            if (c->special == SpecialField::PageCount) {
                item.pageCount = true;
                item.format = c->format;
            }
            // Only fields with text that are sums or have a numeric format can become numbers. A
            // value that does not convert stays text.
            if (c->kind == ControlKind::Field && !c->text.isEmpty() &&
                (c->summaryFunc != SummaryFunc::None || isNumericFormat(c->format))) {
                bool ok = c->value.metaType() == QMetaType::fromType<Money>();
                // A spreadsheet number is a double: the export decides from the shown text
                // whether the amount fits one.
                const double v = ok ? c->value.value<Money>().toDouble() : c->value.toDouble(&ok);
                if (ok) {
                    item.numeric = true;
                    item.number = v;
                }
            }
            m_page.items.push_back(std::move(item));
            break;
        }
        case ControlKind::CheckBox: {
            PlacedItem item = base(PlacedItem::CheckBox, c.get());
            item.rect = QRect(x + c->left, y + c->top, c->width, h);
            item.text = c->text;
            item.checked = c->checked;
            item.align = c->align;
            m_page.items.push_back(std::move(item));
            break;
        }
        case ControlKind::Line: {
            PlacedItem item = base(PlacedItem::Line, c.get());
            const int x1 = x + c->left, y1 = y + c->top;
            // A stretched line ends at the section's bottom whatever its own height. Other lines
            // keep their full height and are not cut like the boxes and texts.
            const int y2 = c->stretchToBand ? y + height : y1 + c->height;
            item.line = QLine(x1, y1, x1 + c->width, y2);
            m_page.items.push_back(std::move(item));
            break;
        }
        case ControlKind::Shape: {
            PlacedItem item = base(PlacedItem::Box, c.get());
            item.rect = QRect(x + c->left, y + c->top, c->width, h);
            item.border = c->border;
            m_page.items.push_back(std::move(item));
            break;
        }
        }
    }
}

bool Engine::run(ReportDocument& doc, const std::function<void(const Page&)>& afterPage) {
    m_doc = &doc;
    m_afterPage = afterPage;
    const int n = static_cast<int>(m_r.groups.size());
    // Groups without a footer get an empty one, so closing a group has a section to place. This
    // comes before the sums are collected, which walks the sections.
    for (Group& g : m_r.groups)
        if (!g.footer) {
            g.footer = std::make_unique<Section>();
            g.footer->kind = SectionKind::GroupFooter;
            g.footer->name = g.header->name + QStringLiteral("_Footer");
        }
    m_keys = QStringList(QList<QString>(n));
    collectSums();
    // Raised before the data is opened, so a handler can still set the statement or its
    // connection.
    if (m_r.onReportStart) m_r.onReportStart(m_r);
    if (!openData()) return false;

    // The first row is read before the first page starts, so the report and page headers can show
    // its fields. Without rows there is still one page.
    bool has = fetch(m_cur);
    m_reportHeaderPending = true;
    startPage(0);
    bool first = true;
    int opening = 0;
    while (has) {
        // The first row opens all groups; later rows open only those that ended. With three groups
        // and a change at 1, groups 2 and 1 close and then 1 and 2 open.
        for (int g = first ? 0 : opening; g < n; ++g)
            openGroup(g);
        first = false;
        placeDetail();
        // A stop leaves the open groups without footers and skips the report footer, but the page
        // begun is still finished and the run returns true.
        if (m_r.stopRequested()) break;
        has = fetch(m_next);
        // At the end of the rows this is 0, which closes all groups.
        const int changed = has ? firstChangedGroup(m_next) : 0;
        for (int g = n - 1; g >= changed; --g)
            closeGroup(g);
        // The swap waits until the footers are placed, since they bind to m_cur and must show the
        // last row of their group. After the final row there is no swap, so the report footer sees
        // that row too.
        if (has) std::swap(m_cur, m_next);
        opening = changed;
    }
    if (!m_r.stopRequested() && m_r.reportFooter) place(*m_r.reportFooter, Mode::Body);
    finishPage(true);
    if (m_r.onReportEnd) m_r.onReportEnd(m_r);
    return true;
}

} // namespace report
