/*
 * Builds account lists from a table of columns laid from right to left beside a row-number column.
 * The base constructor makes the page header, headings and detail fields; the derived ones supply
 * the columns and then add a format handler that changes what a row prints. One turns a status
 * code into words, the other computes an amount from two hidden fields.
 */
#include "reports/accounts/AccountListLayouts.h"

#include "base/Money.h"
#include "platform/report/Format.h"
#include "platform/report/LayoutBuilder.h"
#include "reports/LayoutHeading.h"

using namespace report;

namespace layouts {

namespace {

constexpr int kLeft = 210, kRight = 10800, kLine = 285, kRowWidth = 600, kHeadTop = 1200, kHeadBottom = 1500;

} // namespace

AccountListReport::AccountListReport(const QString& layoutName, const std::vector<Column>& columns,
                                     bool periodLabels) {
    name = layoutName;
    addDataControl();
    LayoutBuilder b(*this);
    auto ph = ListPageHeader(b, kLeft, kRight, kHeadTop, kHeadBottom, periodLabels);
    auto d = b.detail(330);
    // The row number takes the rightmost 600, so the columns start at 10200 and together may be at
    // most 9990 wide to stay right of `kLeft`.
    int right = kRight - kRowWidth;
    ph.label(QStringLiteral("lblRow"), right, kHeadTop, kRowWidth, 300, QStringLiteral("رديف"))
        .bold()
        .align(HAlign::Center);
    d.field(QStringLiteral("rowl"), right, 30, kRowWidth, kLine).align(HAlign::Center);
    for (size_t i = 0; i < columns.size(); ++i) {
        const Column& c = columns[i];
        // Moves to the column's own left edge before that is used: widths 1800, 5000 and 1500 give
        // 8400, 3400 and 1900. The first column in the table is thus the rightmost.
        right -= c.width;
        ph.label(QStringLiteral("lblHead%1").arg(i + 1), right, kHeadTop, c.width, 300,
                 QString::fromUtf8(c.heading))
            .bold()
            .align(HAlign::Center);
        d.field(QString::fromLatin1(c.field), right, 30, c.width, kLine, QString::fromLatin1(c.data),
                QString::fromLatin1(c.format))
            .align(HAlign::Right);
    }
    b.pageFooter(0);
    b.reportFooter(0);
}

void AccountListReport::setTitle(const QString& title) {
    control(QStringLiteral("lblRep"))->setText(title);
}

Stagnantrpt::Stagnantrpt()
    : AccountListReport(QStringLiteral("Stagnantrpt"),
                        {{"كدحساب", "Field20", "Code", 1800},
                         {"عنوان", "Field19", "Dsc", 5000},
                         {"وضعيت", "fldStatus", "Status", 1500}},
                        true) {
    section(QStringLiteral("Detail"))->onFormat = [](SectionEvent& e) {
        Control* status = e.control(QStringLiteral("fldStatus"));
        // Compared as text, so a number 1 and a string "1" both match; a value other than 1 or 0
        // is left as the field shows it.
        const QString v = status->value.toString();
        if (v == QLatin1String("1"))
            status->setText(QStringLiteral("فعال"));
        else if (v == QLatin1String("0"))
            status->setText(QStringLiteral("غير فعال"));
    };
    applyFrame(FrameSpec(SetupKind::Unbound)
                   .title(QStringLiteral("lblComp"))
                   .page(QStringLiteral("pagel"))
                   .row(QStringLiteral("rowl"))
                   .setting(1300));
}

// Works because this layout asks for the period labels; the other list has no `lblAz` or `lblTa`.
void Stagnantrpt::setPeriod(const QString& from, const QString& to) {
    control(QStringLiteral("lblAz"))->setText(from);
    control(QStringLiteral("lblTa"))->setText(to);
}

Denaturerpt::Denaturerpt()
    : AccountListReport(QStringLiteral("Denaturerpt"),
                        {{"كدحساب", "fldAgCode", "AgCode", 1500},
                         {"عنوان", "fldAgDsc", "AgDsc", 3000},
                         {"ماهيت", "fldKind", "Kind", 900},
                         {"شماره سند", "fldDocNo", "DocNo", 900},
                         {"تاريخ سند", "fldDate", "Date", 900},
                         {"مبلغ", "fldRem", "", 1600, "#,###"}},
                        false) {
    Section* detail = section(QStringLiteral("Detail"));
    SectionBuilder d(*detail);
    // Bound but not printed: the handler needs both values on each row, and `fldRem` itself has no
    // data field.
    d.field(QStringLiteral("fldRem1"), kLeft, 30, 10, kLine, QStringLiteral("Rem1")).hidden();
    d.field(QStringLiteral("fldRem2"), kLeft, 30, 10, kLine, QStringLiteral("Rem2")).hidden();
    detail->onFormat = [](SectionEvent& e) {
        const Money rem = Money::fromVariant(e.control(QStringLiteral("fldRem1"))->value) +
                          Money::fromVariant(e.control(QStringLiteral("fldRem2"))->value);
        // Prints the size of the sum without its sign: -1500 and 200 add up to -1300 and print as
        // 1,300.
        e.control(QStringLiteral("fldRem"))
            ->setText(formatMoney(rem < Money() ? -rem : rem, QStringLiteral("#,###")));
    };
    applyFrame(FrameSpec(SetupKind::Unbound)
                   .title(QStringLiteral("lblComp"))
                   .page(QStringLiteral("pagel"))
                   .row(QStringLiteral("rowl"))
                   .setting(1300));
}

} // namespace layouts
