/*
 * Lays out a trial balance in two forms from one table of columns: turnover with balances, or
 * balances only. One constructor places the page headings, the detail fields and the grand totals;
 * the two concrete classes differ just in the name and the flag they pass to it. Without the
 * turnover, the columns to its left move right to close the gap. Controls are later found by name,
 * so the setters rely on the names given in the constructor.
 */
#include "reports/Balancerpt2.h"

#include "platform/report/LayoutBuilder.h"

using namespace report;

namespace layouts {

namespace {

// An empty `dataField` leaves the field unbound, and an empty `total` means no field in the report
// footer. `left` is the position in the four-column form; the narrower form derives its own from
// it.
struct Column {
    const char *field, *dataField, *total;
    int left, width;
};
// Right to left as printed: row, code, description, the two turnovers, the two balances.
const Column kColumns[] = {
    {"rowl", "", "", 10500, 600},
    {"Field20", "Code", "", 9150, 1350},
    {"Field19", "Dsc", "", 5850, 3300},
    {"Field9", "debit", "Field25", 4440, 1410},
    {"Field10", "credit", "Field26", 3030, 1410},
    {"Field11", "RemDebit", "Field27", 1620, 1410},
    {"Field12", "RemCredit", "Field28", 210, 1410},
};
// The heading is two bands of 300, from 1200 to 1500 and from 1500 to 1800; captions without
// subheadings span both with a height of 600.
constexpr int kRight = 11100, kLeft = 210, kHeadTop = 1200, kHeadMid = 1500, kHeadBottom = 1800;
// The turnover columns' width: the balances-only form is that much narrower on the left.
constexpr int kTurnoverWidth = 2820, kTurnoverLeft = 3030;

bool isTurnover(const char* field) {
    return qstrcmp(field, "debit") == 0 || qstrcmp(field, "credit") == 0;
}

} // namespace

BalanceReport::BalanceReport(const QString& layoutName, bool turnover) {
    name = layoutName;
    addDataControl();
    LayoutBuilder b(*this);
    b.printWidth(kRight + 60);
    // Without the turnover `left` becomes 210 + 2820 = 3030, so the ruled lines start where the
    // moved balance columns do.
    const int shift = turnover ? 0 : kTurnoverWidth, left = kLeft + shift;
    // Columns left of the turnover move right by the turnover's width when it is not printed.
    const auto x = [shift](int at) { return at < kTurnoverLeft ? at + shift : at; };

    b.reportHeader(0);
    auto ph = b.pageHeader(kHeadBottom + 30);
    ph.label(QStringLiteral("lblComp"), 3600, 0, 4000, 400, QString())
        .fontSize(12)
        .bold()
        .align(HAlign::Center);
    ph.label(QStringLiteral("lblRep"), 3000, 420, 5200, 330, QString()).bold().align(HAlign::Center);
    ph.label(QStringLiteral("lblAz"), 8300, 60, 2800, 285, QString());
    ph.label(QStringLiteral("lblTa"), 8300, 360, 2800, 285, QString());
    ph.label(QStringLiteral("lblAzDsc"), 11150, 60, 700, 285, QStringLiteral("از حساب ")).hidden();
    ph.label(QStringLiteral("lblTaDsc"), 11150, 360, 700, 285, QStringLiteral("تا حساب ")).hidden();
    ph.label(QStringLiteral("pagel"), left, 60, 1800, 285, QString()).align(HAlign::Left);
    ph.label(QStringLiteral("LBLREportDate"), left, 360, 3000, 285, QString()).align(HAlign::Left);
    const struct {
        const char* name;
        int left, top, width, height;
        const char* caption;
        bool turnover;
    } headings[] = {
        {"Label1", 10500, kHeadTop, 600, 600, "رديف", false},
        {"Label2", 9150, kHeadTop, 1350, 600, "كدحساب", false},
        {"Label3", 5850, kHeadTop, 3300, 600, "عنوان", false},
        {"Label4", 3030, kHeadTop, 2820, 300, "گـــــــــــردش", true},
        {"Label5", 4440, kHeadMid, 1410, 300, "بدهـــكار", true},
        {"Label6", 3030, kHeadMid, 1410, 300, "بستانكــار", true},
        {"Label7", 210, kHeadTop, 2820, 300, "مـــــــانــــده", false},
        {"Label8", 1620, kHeadMid, 1410, 300, "بدهـــكار", false},
        {"Label9", 210, kHeadMid, 1410, 300, "بستانكــار", false},
    };
    for (const auto& h : headings)
        if (turnover || !h.turnover)
            ph.label(QString::fromLatin1(h.name), x(h.left), h.top, h.width, h.height,
                     QString::fromUtf8(h.caption))
                .bold()
                .align(HAlign::Center);
    ph.line(QStringLiteral("LineTop"), left, kHeadTop, kRight, kHeadTop);
    // Ends at 5850, the left edge of the description column, in both forms: 3030 + 2820 gives the
    // same number. It splits only the amount headings, which have two bands.
    ph.line(QStringLiteral("LineMid"), left, kHeadMid, turnover ? 5850 : left + 2820, kHeadMid);
    ph.line(QStringLiteral("LineBottom"), left, kHeadBottom, kRight, kHeadBottom);

    auto d = b.detail(330);
    auto rf = b.reportFooter(400);
    for (const Column& c : kColumns) {
        if (!turnover && isTurnover(c.dataField)) continue;
        // Amounts, which are bound and lie left of 5850, align left; the other columns are
        // centred. In the narrow form RemDebit goes from 1620 to 4440 and RemCredit from 210 to
        // 3030, filling the turnover's place exactly.
        d.field(QString::fromLatin1(c.field), x(c.left), 30, c.width, 285, QString::fromLatin1(c.dataField))
            .align(c.dataField[0] && c.left < 5850 ? HAlign::Left : HAlign::Center);
        // The total reuses the column's data field and position, so it stays under its amounts in
        // both forms.
        if (c.total[0])
            rf.field(QString::fromLatin1(c.total), x(c.left), 60, c.width, 285,
                     QString::fromLatin1(c.dataField))
                .sum(SummaryScope::Report)
                .bold()
                .align(HAlign::Left);
    }
    // Must follow the loop, which creates this field and centres it.
    control(QStringLiteral("Field19"))->align = HAlign::Right;
    rf.label(QStringLiteral("Label10"), 5850, 60, kRight - 5850, 285, QStringLiteral("جمع "))
        .bold()
        .align(HAlign::Center);
    rf.line(QStringLiteral("LineFooter"), left, 30, kRight, 30);
    b.pageFooter(0);

    // The printer's own paper.
    applyFrame(FrameSpec(SetupKind::Unbound)
                   .title(QStringLiteral("lblComp"))
                   .page(QStringLiteral("pagel"))
                   .row(QStringLiteral("rowl"))
                   .setting(1300));
}

Balancerpt2::Balancerpt2() : BalanceReport(QStringLiteral("Balancerpt2"), true) {}

Balancerpt1::Balancerpt1() : BalanceReport(QStringLiteral("Balancerpt1"), false) {}

void BalanceReport::setTitle(const QString& title) {
    control(QStringLiteral("lblRep"))->setText(title);
}

// Until this is called both captions are empty and print nothing.
void BalanceReport::setPeriod(const QString& start, const QString& end) {
    control(QStringLiteral("lblAz"))->setText(start);
    control(QStringLiteral("lblTa"))->setText(end);
}

} // namespace layouts
