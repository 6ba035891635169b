#pragma once

#include "base/Money.h"
#include "platform/report/LayoutBuilder.h"

#include <initializer_list>
#include <utility>

// The columns of the report layouts drawn from their left edge and width, and the pieces the
// ruled books share: headings over the columns, the page footer of carried sums, the signatures.
namespace layouts {

struct Column {
    int left, width;
    int right() const { return left + width; }
};

report::ControlBuilder cell(report::SectionBuilder& s, const QString& name, Column c, int top, int height,
                            const QString& dataField = QString(), const QString& format = QString());

// Bold centred captions over the columns, named Label<first>, Label<first + 1>, ...
void headings(report::SectionBuilder& s, int first, int top, int height,
              std::initializer_list<std::pair<const char*, Column>> captions);

// Field78 and Field79 (carried sums with the page's) and the page's sums Field80 and Field81 of
// the rows' `debit` and `credit`, not printed.
void carriedFooter(report::SectionBuilder& pf, Column debit, Column credit, int top,
                   const QString& debitField, const QString& creditField, const QString& format);

// "حسابدار", "رئيس حسابداري" and "مدير مالي" across the page, as Label<first>..Label<first + 2>.
void signatures(report::SectionBuilder& pf, int top, int first = 36);

// A total in Persian words followed by " ريال "; empty for an amount too long to be named.
QString rialsInWords(Money amount);

} // namespace layouts
