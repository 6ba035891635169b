#pragma once

#include "base/Money.h"
#include "core/report/FramedReport.h"

#include <initializer_list>
#include <QString>

namespace report {
class SectionBuilder;
}

// Debit and credit carried from page to page. From a continued page on, the last line of the page
// header (the carried row) shows the sums of the pages before; a shorter header leaves it out of
// the first page. Each page footer shows the carried sums plus the page's own; the last page shows
// the totals in their place. The sums are `Money` and start again with every run.
namespace layouts {

// The controls of carried sums, by the names the ruled layouts give them.
struct CarriedNames {
    QString carriedCaption = QStringLiteral("Field60"); // page header
    QString carriedDebit = QStringLiteral("Field58");
    QString carriedCredit = QStringLiteral("Field59");
    QString footerDebit = QStringLiteral("Field78"); // page footer: carried + this page
    QString footerCredit = QStringLiteral("Field79");
    QString pageDebit = QStringLiteral("Field80"); // page footer: this page's sums, not printed
    QString pageCredit = QStringLiteral("Field81");
    QString totalDebit = QStringLiteral("Field82"); // page footer, last page
    QString totalCredit = QStringLiteral("Field83");
    QString totalCaption = QStringLiteral("Label53");
    QString debitData = QStringLiteral("Debit_Amount"); // the rows' amounts that are summed
    QString creditData = QStringLiteral("Credit_Amount");
};

class CarriedTotals {
public:
    // Where a sum is printed: the left edge and width of its column, in twips.
    struct Column {
        int left, width;
    };
    // Declares the page footer's sums under the debit and credit columns, `top` down the footer:
    // the carried sums plus the page's, the page's own (not printed) and the last page's totals
    // (shown by showTotals).
    static void addFooterSums(report::SectionBuilder& footer, Column debit, Column credit, int top,
                              int height, const QString& amountFormat = QStringLiteral("#,###"),
                              const CarriedNames& names = CarriedNames());

    explicit CarriedTotals(FramedReport& report) : m_r(report) {}

    // Takes the page header's height as its full height, the carried row being its last
    // `carriedRowHeight` twips, and goes ahead of the page header's and footer's own format
    // handlers (and after the footer's own after-print). Call once the sections are declared.
    void attach(int carriedRowHeight, const QString& amountFormat = QStringLiteral("#,###"),
                CarriedNames names = CarriedNames());

    // The last page: the totals (texts of the sums that show them) and the caption in place of
    // the running sums.
    void showTotals(const QString& debit, const QString& credit, const QString& caption);
    // What is carried ends with the current page: the next page starts with nothing carried.
    void restartAfterPage();

    Money carriedDebit() const { return m_debit; }
    Money carriedCredit() const { return m_credit; }

    // Vertical rules at these x (twips from the sections' left) from below the page header and
    // the first group header down to the page footer.
    static void drawColumnRules(report::PageEvent& e, std::initializer_list<int> xs);

private:
    void headerFormat(report::SectionEvent& e);
    void footerFormat(report::SectionEvent& e);
    void footerPrinted();
    void restart();
    report::Control& control(const QString& name) const;

    FramedReport& m_r;
    CarriedNames m_names;
    QString m_format;
    int m_fullHeight = 0;
    int m_rowHeight = 0;
    Money m_debit, m_credit;
    bool m_carrying = false; // a page footer has been printed since the last restart
    bool m_restartPending = false;
};

} // namespace layouts
