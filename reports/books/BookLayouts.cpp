/*
 * Builds the two printed books in their constructors: columns laid out from the right edge
 * leftwards, then rows, then totals. The ledger layout also keeps two running balances as members;
 * its header handler zeroes the account's, its detail handler adds each row to both, and its
 * footer handlers print them, so the figures depend on sections being formatted in report order.
 * The journal layout keeps no such state and takes its totals from summed fields. Captions and the
 * recordset are supplied after construction and before the layout is shown.
 */
#include "reports/books/BookLayouts.h"

#include "platform/report/Format.h"
#include "platform/report/LayoutBuilder.h"
#include "reports/LayoutHeading.h"

using namespace report;

namespace layouts {

namespace {

// The heading band is 600 high, from 1200 to 1800, and kHeadMid cuts it into two rows of 300 for
// the paired headings. Single headings take the full 600, so moving one of these three values
// means moving the heights written as 600 and 300 too.
constexpr int kLeft = 210, kRight = 10800, kLine = 285, kAmount = 1400;
constexpr int kHeadTop = 1200, kHeadMid = 1500, kHeadBottom = 1800;
const QString kAmountFormat = QStringLiteral("#,##0");

SectionBuilder bookHeader(LayoutBuilder& b) {
    return ListPageHeader(b, kLeft, kRight, kHeadTop, kHeadBottom, true);
}

// Control names are plain Latin-1 while the caption is Persian source text, hence the two
// different conversions.
void heading(SectionBuilder& ph, const char* name, int left, int top, int width, int height,
             const char* text) {
    ph.label(QString::fromLatin1(name), left, top, width, height, QString::fromUtf8(text))
        .bold()
        .align(HAlign::Center);
}

// A two-column heading over its debit and credit headings, right to left from `right`.
void pairHeading(SectionBuilder& ph, int right, const char* over, const char* caption, const char* debit,
                 const char* credit) {
    // `right` is the right edge of the pair, not its left. With right = 3010 the caption covers
    // 210 to 3010, debit starts at 1610 and credit at 210, which are the positions the amount
    // fields below must share.
    heading(ph, over, right - 2 * kAmount, kHeadTop, 2 * kAmount, 300, caption);
    heading(ph, debit, right - kAmount, kHeadMid, kAmount, 300, "بدهـــكار");
    heading(ph, credit, right - 2 * kAmount, kHeadMid, kAmount, 300, "بستانكــار");
}

// A balance on its side: debit into `debitField`, credit into `creditField`, "0" on the other.
void showSplit(Report& r, const char* debitField, const char* creditField, Money balance) {
    // A balance of 1500 prints "1,500" and "0"; one of -250 prints "0" and "250", the sign being
    // carried by the column alone. A zero balance prints "0" on both sides.
    const Money zero;
    r.control(QString::fromLatin1(debitField))
        ->setText(formatMoney(balance < zero ? zero : balance, kAmountFormat));
    r.control(QString::fromLatin1(creditField))
        ->setText(formatMoney(balance < zero ? -balance : zero, kAmountFormat));
}

} // namespace

// Both constructors call this as their last step, once their sections have been built.
void BookReport::applyBookFrame() {
    applyFrame(FrameSpec(SetupKind::Unbound)
                   .title(QStringLiteral("lblComp"))
                   .page(QStringLiteral("pagel"))
                   .setting(1300));
}

// The controls are found by name and used at once, so the layout must already hold all three when
// this is called.
void BookReport::setCaptions(const QString& title, const QString& from, const QString& to) {
    control(QStringLiteral("lblRep"))->setText(title);
    control(QStringLiteral("lblAz"))->setText(from);
    control(QStringLiteral("lblTa"))->setText(to);
}

// Nothing here sorts the rows, so the running balances follow the order in which the recordset
// delivers them.
Daftarrpt::Daftarrpt() {
    name = QStringLiteral("Daftarrpt");
    addDataControl();
    LayoutBuilder b(*this);
    SectionBuilder ph = bookHeader(b);
    // Right to left: number, date, description, turnover, balance.
    const int noLeft = kRight - 1000, dateLeft = noLeft - 1000, balanceLeft = kLeft,
              turnLeft = kLeft + 2 * kAmount, dscLeft = turnLeft + 2 * kAmount, dscWidth = dateLeft - dscLeft;
    // The description takes whatever the fixed columns leave: number starts at 9800, date at 8800,
    // turnover at 3010 and balance at 210, so the description runs from 5810 to 8800, a width of
    // 2990. Widening kAmount narrows it by four times the change.
    heading(ph, "Label1", noLeft, kHeadTop, 1000, 600, "شماره سند");
    heading(ph, "Label2", dateLeft, kHeadTop, 1000, 600, "تاريخ سند");
    heading(ph, "Label3", dscLeft, kHeadTop, dscWidth, 600, "شرح سند");
    // The left edge of one column is the right edge of the next pair: turnover ends at dscLeft,
    // balance at turnLeft.
    pairHeading(ph, dscLeft, "Label27", "گـــــــــــردش", "Label31", "Label32");
    pairHeading(ph, turnLeft, "Label29", "مـــــــانــــده", "Label33", "Label34");

    auto gh = b.groupHeader(QStringLiteral("GroupHeader1"), QStringLiteral("Code"), 330);
    gh.label(QStringLiteral("Label44"), kRight - 1000, 30, 1000, kLine, QStringLiteral("كد حساب")).bold();
    gh.field(QStringLiteral("fldCodeGrp"), kRight - 2600, 30, 1600, kLine, QStringLiteral("Code")).bold();
    gh.field(QStringLiteral("fldDscGrp"), kLeft, 30, kRight - 2600 - kLeft, kLine, QStringLiteral("Dsc"))
        .bold()
        .align(HAlign::Right);
    gh.onFormat([this](SectionEvent& e) {
        // A header printed again for the same account must leave the balance alone, or the rows
        // after it would restart from zero in the middle of the account.
        if (!e.repeated) m_account = Money();
    });

    auto d = b.detail(330);
    d.field(QStringLiteral("fldDocNo"), noLeft, 30, 1000, kLine, QStringLiteral("DocNo"))
        .align(HAlign::Center);
    d.field(QStringLiteral("fldDocDate"), dateLeft, 30, 1000, kLine, QStringLiteral("DocDate"))
        .align(HAlign::Center);
    d.field(QStringLiteral("fldRowDsc"), dscLeft, 30, dscWidth, kLine, QStringLiteral("RowDsc"))
        .align(HAlign::Right);
    d.field(QStringLiteral("flddebit"), turnLeft + kAmount, 30, kAmount, kLine, QStringLiteral("debit"),
            kAmountFormat)
        .align(HAlign::Left);
    d.field(QStringLiteral("fldcredit"), turnLeft, 30, kAmount, kLine, QStringLiteral("credit"),
            kAmountFormat)
        .align(HAlign::Left);
    // The two balance fields have no data field; their text is set by the detail handler below.
    d.field(QStringLiteral("fldRemBed"), balanceLeft + kAmount, 30, kAmount, kLine, QString(), kAmountFormat)
        .align(HAlign::Left);
    d.field(QStringLiteral("fldRemBes"), balanceLeft, 30, kAmount, kLine, QString(), kAmountFormat)
        .align(HAlign::Left);
    // Runs the balance forward before showing it, so a row's balance includes the row itself. From
    // zero, a debit of 500 shows 500 on the debit side; a credit of 700 next makes -200, shown as
    // 200 on the credit side. Formatting a row twice would count it twice.
    d.onFormat([this](SectionEvent& e) {
        const Money movement = Money::fromVariant(e.control(QStringLiteral("flddebit"))->value) -
                               Money::fromVariant(e.control(QStringLiteral("fldcredit"))->value);
        m_account += movement;
        m_report += movement;
        showSplit(*this, "fldRemBed", "fldRemBes", m_account);
    });

    // Lays out one totals row for either footer. Turnover is summed by the report engine over
    // `scope`, while the balance fields are left unbound and filled by the footer's own handler
    // from the running members. The caption sits under the description column and the amounts
    // under their headings.
    const auto totals = [&](SectionBuilder& s, const char* caption, const char* captionText,
                            const char* debit, const char* credit, const char* remBed, const char* remBes,
                            SummaryScope scope) {
        s.label(QString::fromLatin1(caption), dscLeft, 60, dateLeft - dscLeft, kLine,
                QString::fromUtf8(captionText))
            .bold()
            .align(HAlign::Center);
        s.field(QString::fromLatin1(debit), turnLeft + kAmount, 60, kAmount, kLine, QStringLiteral("debit"),
                kAmountFormat)
            .sum(scope, QStringLiteral("GroupHeader1"))
            .bold()
            .align(HAlign::Left);
        s.field(QString::fromLatin1(credit), turnLeft, 60, kAmount, kLine, QStringLiteral("credit"),
                kAmountFormat)
            .sum(scope, QStringLiteral("GroupHeader1"))
            .bold()
            .align(HAlign::Left);
        s.field(QString::fromLatin1(remBed), balanceLeft + kAmount, 60, kAmount, kLine, QString(),
                kAmountFormat)
            .bold()
            .align(HAlign::Left);
        s.field(QString::fromLatin1(remBes), balanceLeft, 60, kAmount, kLine, QString(), kAmountFormat)
            .bold()
            .align(HAlign::Left);
    };
    auto gf = b.groupFooter(QStringLiteral("GroupFooter1"), 400);
    totals(gf, "Label43", "جمع ", "Field40", "Field37", "fldRemBedG", "fldRemBesG", SummaryScope::Group);
    // m_account still holds the balance after the account's last row here, because only the next
    // account's header clears it.
    gf.onFormat([this](SectionEvent&) { showSplit(*this, "fldRemBedG", "fldRemBesG", m_account); });
    b.pageFooter(0);
    auto rf = b.reportFooter(400);
    totals(rf, "Label36", "جمع كــــــــــــل", "Field25", "Field26", "fldRemBedT", "fldRemBesT",
           SummaryScope::Report);
    // m_report is not touched by the group header, so it has gathered the movements of all
    // accounts by now.
    rf.onFormat([this](SectionEvent&) { showSplit(*this, "fldRemBedT", "fldRemBesT", m_report); });
    // No section clears m_report, so without this a second run of the same layout would start from
    // the closing balance of the first.
    addRunRestart([this] { m_account = m_report = Money(); });
    applyBookFrame();
}

// Has no group and no format handlers: each row prints as it comes and carries its own account
// code and title, which the ledger book puts in the group header instead.
DaftarDailyrpt::DaftarDailyrpt() {
    name = QStringLiteral("DaftarDailyrpt");
    addDataControl();
    LayoutBuilder b(*this);
    SectionBuilder ph = bookHeader(b);
    // Right to left: number, date, account, title, description, turnover.
    const int noLeft = kRight - 900, dateLeft = noLeft - 900, codeLeft = dateLeft - 1300,
              dscLeft = codeLeft - 2000, turnLeft = kLeft, rowLeft = kLeft + 2 * kAmount,
              rowWidth = dscLeft - rowLeft;
    // Here the row description is the elastic column: number starts at 9900, date at 9000, account
    // at 7700 and title at 5700, and turnover ends at 3010, leaving 2690. With no balance pair,
    // turnover moves to the left margin.
    heading(ph, "Label1", noLeft, kHeadTop, 900, 600, "شماره سند");
    heading(ph, "Label2", dateLeft, kHeadTop, 900, 600, "تاريخ سند");
    heading(ph, "Label37", codeLeft, kHeadTop, 1300, 600, "حساب");
    heading(ph, "Label38", dscLeft, kHeadTop, 2000, 600, "عنوان");
    heading(ph, "Label3", rowLeft, kHeadTop, rowWidth, 600, "شرح سند");
    pairHeading(ph, rowLeft, "Label29", "گـــــــــــردش", "Label33", "Label34");

    auto d = b.detail(330);
    d.field(QStringLiteral("fldDocNo"), noLeft, 30, 900, kLine, QStringLiteral("DocNo"))
        .align(HAlign::Center);
    d.field(QStringLiteral("fldDocDate"), dateLeft, 30, 900, kLine, QStringLiteral("DocDate"))
        .align(HAlign::Center);
    d.field(QStringLiteral("FldCode"), codeLeft, 30, 1300, kLine, QStringLiteral("Code"))
        .align(HAlign::Center);
    d.field(QStringLiteral("FldDsc"), dscLeft, 30, 2000, kLine, QStringLiteral("Dsc")).align(HAlign::Right);
    d.field(QStringLiteral("fldRowDsc"), rowLeft, 30, rowWidth, kLine, QStringLiteral("RowDsc"))
        .align(HAlign::Right);
    d.field(QStringLiteral("Field11"), turnLeft + kAmount, 30, kAmount, kLine, QStringLiteral("Debit"),
            kAmountFormat)
        .align(HAlign::Left);
    d.field(QStringLiteral("Field12"), turnLeft, 30, kAmount, kLine, QStringLiteral("Credit"), kAmountFormat)
        .align(HAlign::Left);
    b.pageFooter(0);
    auto rf = b.reportFooter(400);
    // The caption spans the description column, so the two totals fall exactly under the turnover
    // amounts.
    rf.label(QStringLiteral("Label36"), rowLeft, 60, rowWidth, kLine, QStringLiteral("جمع كــــــــــــل"))
        .bold()
        .align(HAlign::Center);
    // The totals are summed by the engine over the whole report, so there is no member to restart
    // between runs.
    rf.field(QStringLiteral("Field27"), turnLeft + kAmount, 60, kAmount, kLine, QStringLiteral("Debit"),
             kAmountFormat)
        .sum(SummaryScope::Report)
        .bold()
        .align(HAlign::Left);
    rf.field(QStringLiteral("Field28"), turnLeft, 60, kAmount, kLine, QStringLiteral("Credit"), kAmountFormat)
        .sum(SummaryScope::Report)
        .bold()
        .align(HAlign::Left);
    applyBookFrame();
}

} // namespace layouts
