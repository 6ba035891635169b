/*
 * Prints the selected rows of the account browser as a report with two or four amount columns. The
 * constructor lays out the sections and hooks up the callbacks: start resets the run and fills the
 * heading, fetch supplies one row at a time while adding up the sums, and footer prints those sums
 * with their differences. The controls are found by name, so a name used in the layout must match
 * the one used in the callbacks. showDocReview collects the rows and heading and hands the
 * finished report over.
 */
#include "inquiry/browser/DocReview.h"

#include "core/LoginState.h"
#include "core/report/ReportSetup.h"
#include "core/widgets/JalaliDateControl.h"
#include "platform/report/LayoutBuilder.h"

using namespace report;

namespace inquiry {

namespace {

const QColor kRed(0xFF, 0, 0), kBlue(0, 0, 0xFF);

QString amount(Money m) {
    return m.toFixed(0, true);
}

// The difference of two sums, red when the debit is the greater, else blue.
void difference(Control* c, const MoneySum& debit, const MoneySum& credit) {
    if (!c) return;
    // The smaller sum is taken from the larger, so the printed figure has no minus sign and the
    // colour tells the side: debit 700 and credit 500 give 200 in red, the reverse gives 200 in
    // blue. Equal sums give zero in blue.
    const bool debitGreater = debit.units() > credit.units();
    MoneySum diff;
    diff.add(debitGreater ? debit.total() : credit.total());
    diff.add(-(debitGreater ? credit.total() : debit.total()));
    c->setText(diff.toWholeRialsGrouped());
    c->foreColor = debitGreater ? kRed : kBlue;
}

} // namespace

DocReview::DocReview(bool fourColumns, QList<BrowserLine> rows, const DocReviewHeader& header)
    : m_four(fourColumns), m_rows(std::move(rows)), m_header(header) {
    name = fourColumns ? QStringLiteral("DocReview4") : QStringLiteral("DocReview");
    LayoutBuilder b(*this);
    const int width = fourColumns ? 15400 : 11800;
    b.reportHeader(0);
    auto ph = b.pageHeader(2600);
    ph.label(QStringLiteral("rptcorp"), 0, 100, width, 400, QString())
        .fontSize(12)
        .bold()
        .align(HAlign::Center);
    ph.label(QStringLiteral("rptyear"), 0, 520, width, 340, QString()).align(HAlign::Center);
    ph.label(QStringLiteral("rptcap"), 0, 880, width, 340, QStringLiteral("گزارش مرور حسابها"))
        .bold()
        .align(HAlign::Center);
    ph.label(QStringLiteral("pagelbl"), 0, 100, 1800, 300, QString()).align(HAlign::Left);
    auto date = ph.label(QStringLiteral("LBLREportDate"), 0, 420, 2600, 300, QString()).align(HAlign::Left);
    if (fourColumns) date.hidden();
    const char* const context[] = {"Label2", "Label3", "Label4", "Label5"};
    // Two labels to a line, the first on the right half. With a width of 11800, Label2 stands at
    // 5900 and Label3 at 0, both at height 1260; Label4 and Label5 repeat this at 1580.
    for (int i = 0; i < 4; ++i)
        ph.label(QString::fromLatin1(context[i]), width / 2 * (1 - i % 2), 1260 + 320 * (i / 2), width / 2,
                 300, QString());
    ph.label(QStringLiteral("lblfrom"), width / 2, 1900, width / 2, 300, QString());
    ph.label(QStringLiteral("lblto"), 0, 1900, width / 2, 300, QString());
    // Columns from the right: row number, code, description, then the amounts.
    struct Column {
        const char *caption, *label, *field;
        int width;
    };
    QList<Column> columns{{"رديف", "Label6", "Field1", 700},
                          {"حساب", "Label7", "Field2", 1400},
                          {"شرح حساب", "Label8", "Field3", fourColumns ? 5000 : 4900}};
    // The turnover pair goes in before the balance pair, so the balances stay the leftmost columns
    // in both layouts.
    if (fourColumns)
        columns << Column{"گردش بدهكار", "Label11", "Field8", 2000}
                << Column{"گردش بستانكار", "Label12", "Field9", 2000};
    columns << Column{"مانده بدهكار", "Label9", "Field4", 2000}
            << Column{"مانده بستانكار", "Label10", "Field5", 2000};
    auto detail = b.detail(300);
    auto rf = b.reportFooter(fourColumns ? 1000 : 1000);
    int right = width;
    for (const Column& c : columns) {
        // The left edge moves leftwards by the width of the column. In the two-column print it
        // runs 11100, 9700, 4800, 2800, 800, so the widths together must not exceed the page
        // width.
        right -= c.width;
        ph.label(QString::fromLatin1(c.label), right, 2260, c.width, 300, QString::fromUtf8(c.caption))
            .bold()
            .align(HAlign::Center);
        detail.field(QString::fromLatin1(c.field), right, 0, c.width, 300);
        const QString f = QString::fromLatin1(c.field);
        // Only amount columns have a sum field, placed under them in the footer; for the others
        // the name stays empty and nothing is added.
        const QString sum = f == QLatin1String("Field4")   ? QStringLiteral("Field6")
                            : f == QLatin1String("Field5") ? QStringLiteral("Field7")
                            : f == QLatin1String("Field8") ? QStringLiteral("Field10")
                            : f == QLatin1String("Field9") ? QStringLiteral("Field11")
                                                           : QString();
        if (!sum.isEmpty()) rf.field(sum, right, 0, c.width, 300).format(QStringLiteral("#,##0"));
        // The difference spans the debit column and the credit column to its left: with Field4 at
        // 2800 it starts at 800 and is 4000 wide. This relies on the two being neighbours of equal
        // width.
        if (f == QLatin1String("Field4"))
            rf.field(QStringLiteral("FldRem"), right - c.width, 340, 2 * c.width, 300);
        if (f == QLatin1String("Field8"))
            rf.field(QStringLiteral("FldRemG"), right - c.width, 340, 2 * c.width, 300);
    }
    if (!fourColumns)
        rf.label(QStringLiteral("lblPerson"), width - 5000, 680, 5000, 300,
                 QStringLiteral("گزارش کيرنده :") + gUserName);
    rf.onFormat([this](SectionEvent& e) { footer(e); });
    // The callbacks hold this object's address, so the report must stay alive and in place while
    // it can still run.
    onReportStart = [this](Report&) { start(); };
    onFetchData = [this](FetchEvent& e) { fetch(e); };
    applyFrame(layouts::FrameSpec(layouts::SetupKind::Mazar)
                   .printer(fourColumns ? Landscape : Portrait, PaperLetter)
                   .title(QStringLiteral("rptcorp"))
                   .year(QStringLiteral("rptyear"))
                   .page(QStringLiteral("pagelbl"), QStringLiteral("صفحه : %1"))
                   .row(QStringLiteral("Field1")));
}

void DocReview::start() {
    // Row position and sums are reset together, so that a further run begins at the first row and
    // does not add to the old totals.
    m_next = 0;
    m_remDebit = m_remCredit = m_debit = m_credit = MoneySum();
    control(QStringLiteral("Label2"))->setText(m_header.general);
    control(QStringLiteral("Label3"))->setText(m_header.subsidiary);
    control(QStringLiteral("Label4"))->setText(m_header.detail);
    control(QStringLiteral("Label5"))->setText(m_header.cost);
    control(QStringLiteral("lblfrom"))->setText(m_header.from);
    control(QStringLiteral("lblto"))->setText(m_header.to);
}

void DocReview::fetch(FetchEvent& e) {
    // The end is reported before any field is written or sum changed. An empty selection therefore
    // ends at the first call with zero sums.
    if (m_next >= m_rows.size()) {
        e.eof = true;
        return;
    }
    const BrowserLine& l = m_rows[m_next++];
    control(QStringLiteral("Field2"))->setText(l.code);
    control(QStringLiteral("Field3"))->setText(l.description);
    control(QStringLiteral("Field4"))->setText(amount(l.remainDebit));
    control(QStringLiteral("Field5"))->setText(amount(l.remainCredit));
    m_remDebit.add(l.remainDebit);
    m_remCredit.add(l.remainCredit);
    // Field8 and Field9 exist in the four-column layout only, so the turnover is neither written
    // nor summed otherwise.
    if (m_four) {
        control(QStringLiteral("Field8"))->setText(amount(l.debit));
        control(QStringLiteral("Field9"))->setText(amount(l.credit));
        m_debit.add(l.debit);
        m_credit.add(l.credit);
    }
    e.eof = false;
}

void DocReview::footer(SectionEvent& e) {
    // The sums are complete only once fetch has gone through the rows, which is why they are
    // printed in the report footer.
    e.control(QStringLiteral("Field6"))->setText(m_remDebit.toWholeRialsGrouped());
    e.control(QStringLiteral("Field7"))->setText(m_remCredit.toWholeRialsGrouped());
    difference(e.control(QStringLiteral("FldRem")), m_remDebit, m_remCredit);
    if (!m_four) return;
    e.control(QStringLiteral("Field10"))->setText(m_debit.toWholeRialsGrouped());
    e.control(QStringLiteral("Field11"))->setText(m_credit.toWholeRialsGrouped());
    difference(e.control(QStringLiteral("FldRemG")), m_debit, m_credit);
}

void showDocReview(const frmViewGeneral& browser, bool fourColumns) {
    QList<BrowserLine> rows;
    // The selection holds indexes into lines(). The rows are copied into the report, which is not
    // modal, so a later listing in the browser does not change the print.
    for (int i : browser.selectedLines())
        rows << browser.lines()[i];
    ShowReport(
        std::make_unique<DocReview>(fourColumns, rows,
                                    DocReviewHeader::of(browser.path(), browser.JalaliDateControl1->text(),
                                                        browser.JalaliDateControl2->text())));
}

} // namespace inquiry
