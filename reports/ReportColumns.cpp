/*
 * Places report controls by a column's left edge and width, so that a heading, a field and a
 * footer sum given the same column line up. The signatures are built on the heading helper and the
 * carried footer on the cell helper.
 */
#include "reports/ReportColumns.h"

#include "core/services/SNumber.h"

using namespace report;

namespace layouts {

ControlBuilder cell(SectionBuilder& s, const QString& name, Column c, int top, int height,
                    const QString& dataField, const QString& format) {
    return s.field(name, c.left, top, c.width, height, dataField, format);
}

void headings(SectionBuilder& s, int first, int top, int height,
              std::initializer_list<std::pair<const char*, Column>> captions) {
    int n = first;
    for (const auto& [caption, c] : captions)
        s.label(QStringLiteral("Label%1").arg(n++), c.left, top, c.width, height, QString::fromUtf8(caption))
            .bold()
            .align(HAlign::Center);
}

void carriedFooter(SectionBuilder& pf, Column debit, Column credit, int top, const QString& debitField,
                   const QString& creditField, const QString& format) {
    cell(pf, QStringLiteral("Field78"), debit, top, 270, QString(), format);
    cell(pf, QStringLiteral("Field79"), credit, top, 270, QString(), format);
    // Height 0 and hidden: these two only gather the page's sums. The visible pair above has no
    // data field, so it takes nothing from the rows by itself.
    cell(pf, QStringLiteral("Field80"), debit, top, 0, debitField, format).sum(SummaryScope::Page).hidden();
    cell(pf, QStringLiteral("Field81"), credit, top, 0, creditField, format).sum(SummaryScope::Page).hidden();
}

void signatures(SectionBuilder& pf, int top, int first) {
    headings(pf, first, top, 300,
             {{"حسابدار", {7900, 3000}}, {"رئيس حسابداري", {4200, 3000}}, {"مدير مالي", {500, 3000}}});
}

} // namespace layouts

namespace layouts {

QString rialsInWords(Money amount) {
    SNumber words;
    words.setNNumber(amount);
    // Checked before converting, so that an amount too long to name gives an empty string, without
    // the currency word either.
    if (!words.fits()) return QString();
    return words.ConvText() + QStringLiteral(" ريال ");
}

} // namespace layouts
