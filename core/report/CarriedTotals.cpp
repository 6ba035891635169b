/*
 * Carries running debit and credit sums over page breaks by hooking the page header's and footer's
 * events. The header prints the sums so far, the footer prints them plus the page's own, and the
 * after-print step then adds the page's sums, ready for the next header. attach() has to come
 * before the run, because the handlers use the names, format and heights it stores. The handlers
 * hold a pointer to this object, so it must live as long as the report can still run.
 */
#include "core/report/CarriedTotals.h"

#include "platform/report/Format.h"
#include "platform/report/LayoutBuilder.h"

using namespace report;

namespace layouts {

// The name must belong to a declared control: the assertion works in debug builds only, and the
// pointer is dereferenced right after it.
Control& CarriedTotals::control(const QString& name) const {
    Control* c = m_r.control(name);
    Q_ASSERT_X(c, "CarriedTotals", "a control of the carried sums is missing");
    return *c;
}

void CarriedTotals::addFooterSums(SectionBuilder& f, Column debit, Column credit, int top, int height,
                                  const QString& format, const CarriedNames& n) {
    f.field(n.footerDebit, debit.left, top, debit.width, height, QString(), format);
    f.field(n.footerCredit, credit.left, top, credit.width, height, QString(), format);
    // Not printed, but needed: footerFormat and footerPrinted read the page's sums from the amount
    // of these two fields.
    f.field(n.pageDebit, debit.left, top, debit.width, 0, n.debitData, format)
        .sum(SummaryScope::Page)
        .hidden();
    f.field(n.pageCredit, credit.left, top, credit.width, 0, n.creditData, format)
        .sum(SummaryScope::Page)
        .hidden();
    // These lie exactly over the running sums, so one pair has to be hidden while the other shows.
    f.field(n.totalDebit, debit.left, top, debit.width, height, QString(), format).hidden();
    f.field(n.totalCredit, credit.left, top, credit.width, height, QString(), format).hidden();
}

void CarriedTotals::attach(int carriedRowHeight, const QString& amountFormat, CarriedNames names) {
    m_names = std::move(names);
    m_format = amountFormat;
    m_rowHeight = carriedRowHeight;
    // Measured once here, because headerFormat changes the section's height from page to page.
    m_fullHeight = m_r.pageHeader->height;
    Section& header = *m_r.pageHeader;
    // The earlier handler is moved into the new one; assigning onFormat again later would drop
    // both.
    header.onFormat = [this, own = std::move(header.onFormat)](SectionEvent& e) {
        headerFormat(e);
        if (own) own(e);
    };
    Section& footer = *m_r.pageFooter;
    footer.onFormat = [this, own = std::move(footer.onFormat)](SectionEvent& e) {
        footerFormat(e);
        if (own) own(e);
    };
    // The footer's own handler goes first, so it still sees the sums without this page, and a
    // restartAfterPage() call in it counts for this page.
    footer.onAfterPrint = [this, own = std::move(footer.onAfterPrint)](SectionEvent& e) {
        if (own) own(e);
        footerPrinted();
    };
    m_r.addRunRestart([this] { restart(); });
}

void CarriedTotals::restart() {
    m_debit = m_credit = Money();
    m_carrying = false;
    m_restartPending = false;
}

void CarriedTotals::restartAfterPage() {
    m_restartPending = true;
}

void CarriedTotals::headerFormat(SectionEvent& e) {
    // With a full height of 1500 and a row of 300, a page with nothing carried gets 1200 and a
    // continued page 1500.
    e.section.height = m_carrying ? m_fullHeight : m_fullHeight - m_rowHeight;
    control(m_names.carriedCaption).setText(m_carrying ? QStringLiteral("نقل از صفحه قبل") : QString());
    control(m_names.carriedDebit).setText(formatMoney(m_debit, m_format));
    control(m_names.carriedCredit).setText(formatMoney(m_credit, m_format));
    // Undoes an earlier showTotals(), which therefore has to be called after the page's header is
    // formatted.
    control(m_names.footerDebit).visible = true;
    control(m_names.footerCredit).visible = true;
    for (const QString* n : {&m_names.totalDebit, &m_names.totalCredit, &m_names.totalCaption})
        control(*n).visible = false;
}

void CarriedTotals::footerFormat(SectionEvent&) {
    // With 500 carried and 200 on this page the footer shows 700; m_debit stays 500 until the
    // footer is printed, so formatting adds nothing twice.
    control(m_names.footerDebit).setText(formatMoney(m_debit + control(m_names.pageDebit).amount, m_format));
    control(m_names.footerCredit)
        .setText(formatMoney(m_credit + control(m_names.pageCredit).amount, m_format));
}

void CarriedTotals::footerPrinted() {
    // A pending restart also drops this page's sums instead of adding them.
    if (m_restartPending) {
        restart();
        return;
    }
    m_debit += control(m_names.pageDebit).amount;
    m_credit += control(m_names.pageCredit).amount;
    m_carrying = true;
}

void CarriedTotals::showTotals(const QString& debit, const QString& credit, const QString& caption) {
    control(m_names.footerDebit).visible = false;
    control(m_names.footerCredit).visible = false;
    Control& d = control(m_names.totalDebit);
    Control& c = control(m_names.totalCredit);
    Control& t = control(m_names.totalCaption);
    d.setText(debit);
    c.setText(credit);
    t.setText(caption);
    d.visible = c.visible = t.visible = true;
}

void CarriedTotals::drawColumnRules(PageEvent& e, std::initializer_list<int> xs) {
    const Report& r = e.report;
    const int groupHeader = r.groups.empty() ? 0 : r.groups.front().header->height;
    // Margin 720, page header 1500 and group header 300 give 2521; without groups the group part
    // is 0.
    const int top = r.PageSettings.TopMargin + e.pageHeaderHeight + groupHeader + 1;
    const int bottom = e.page.paper.height() - r.PageSettings.BottomMargin - e.pageFooterHeight;
    for (int x : xs)
        e.drawLine(e.contentLeft + x, top, e.contentLeft + x, bottom);
}

} // namespace layouts
