/*
 * Builds a trial balance page whose columns run right to left: row number, code, description, then
 * pairs of debit and credit amounts. The constructor derives the horizontal positions from the
 * number of amount columns, lays down the sections, then adds headings, detail fields, group sums
 * and grand sums pair by pair. applyFrame comes last because it names controls made before it.
 * setTitle and groupBySubsidiary look controls up by name, so the names used in the constructor
 * must match theirs.
 */
#include "reports/monthly/BalanceAnalysisReport.h"

#include "platform/report/LayoutBuilder.h"

using namespace report;

namespace layouts {

namespace {

// One debit and credit pair: the heading over both columns, then for each side the control name
// followed by the data field it shows. Headings are read as UTF-8, control and field names as
// Latin-1.
struct Amounts {
    const char* heading;
    const char *debitField, *debit, *creditField, *credit;
};
// Right to left as printed; a layout of n columns shows the last n / 2 of them.
const Amounts kAmounts[] = {
    {"گـــــــــــردش قبلي", "Field29", "debitBefore", "Field30", "creditBefore"},
    {"گـــــــــــردش ماه", "Field31", "debitCur", "Field32", "creditCur"},
    {"گـــــــــــردش تاكنون", "Field9", "debit", "Field10", "credit"},
    {"مـــــــانــــده", "Field11", "RemDebit", "Field12", "RemCredit"},
};
constexpr int kLeft = 210, kAmountWidth = 1410, kRowWidth = 600, kCodeWidth = 1350;
constexpr int kHeadTop = 1200, kHeadMid = 1500, kHeadBottom = 1800, kLine = 285;
const QString kGroup = QStringLiteral("GroupHeader1");

// Right edge of the printed grid. Eight and six columns share one width, so the room of the two
// missing columns goes to the description: 3135 wide with eight, 5955 with six. The default serves
// the two-column form.
int rightEdge(int amountColumns) {
    switch (amountColumns) {
    case 8:
    case 6:
        return 16575;
    case 4:
        return 11585;
    default:
        return 10635;
    }
}

} // namespace

BalanceAnalysisReport::BalanceAnalysisReport(const QString& layoutName, int amountColumns) {
    name = layoutName;
    addDataControl();
    // Row number and code are measured from the right edge, the amounts from the left, and the
    // description gets what remains. With 4 columns right is 11585, rowLeft 10985 and codeLeft
    // 9635; dscLeft is 210 + 4 * 1410 = 5850, which leaves 3785. Changed widths must keep dscLeft
    // below codeLeft, or the description width turns negative.
    const int right = rightEdge(amountColumns), rowLeft = right - kRowWidth, codeLeft = rowLeft - kCodeWidth,
              dscLeft = kLeft + amountColumns * kAmountWidth, dscWidth = codeLeft - dscLeft,
              middle = (kLeft + right) / 2;
    LayoutBuilder b(*this);
    b.printWidth(right + 60);

    b.reportHeader(0);
    auto ph = b.pageHeader(kHeadBottom + 30);
    ph.label(QStringLiteral("lblComp"), middle - 2000, 0, 4000, 400, QString())
        .fontSize(12)
        .bold()
        .align(HAlign::Center);
    ph.label(QStringLiteral("lblRep"), middle - 2600, 420, 5200, 330, QString()).bold().align(HAlign::Center);
    ph.label(QStringLiteral("pagel"), kLeft, 60, 1800, kLine, QString()).align(HAlign::Left);
    ph.label(QStringLiteral("LBLREportDate"), kLeft, 360, 3000, kLine, QString()).align(HAlign::Left);
    ph.label(QStringLiteral("lblAz"), right - 2800, 60, 2800, kLine, QString()).hidden();
    ph.label(QStringLiteral("lblTa"), right - 2800, 360, 2800, kLine, QString()).hidden();
    ph.label(QStringLiteral("lblAzDsc"), right + 50, 60, 700, kLine, QStringLiteral("از حساب ")).hidden();
    ph.label(QStringLiteral("lblTaDsc"), right + 50, 360, 700, kLine, QStringLiteral("تا حساب ")).hidden();
    // Captures by reference because the amount loop further down still adds headings to the page
    // header, after the other sections are made.
    const auto heading = [&](const QString& nm, int left, int top, int width, int height,
                             const QString& text) {
        ph.label(nm, left, top, width, height, text).bold().align(HAlign::Center);
    };
    heading(QStringLiteral("Label1"), rowLeft, kHeadTop, kRowWidth, 600, QStringLiteral("رديف"));
    heading(QStringLiteral("Label2"), codeLeft, kHeadTop, kCodeWidth, 600, QStringLiteral("كدحساب"));
    heading(QStringLiteral("Label3"), dscLeft, kHeadTop, dscWidth, 600, QStringLiteral("عنوان"));
    ph.line(QStringLiteral("LineTop"), kLeft, kHeadTop, right, kHeadTop);
    // Stops at dscLeft because only the amount headings have two rows; the row, code and
    // description headings are 600 high and cover both.
    ph.line(QStringLiteral("LineMid"), kLeft, kHeadMid, dscLeft, kHeadMid);
    ph.line(QStringLiteral("LineBottom"), kLeft, kHeadBottom, right, kHeadBottom);

    auto gh = b.groupHeader(kGroup, QStringLiteral("MCode"), 330);
    gh.field(QStringLiteral("fldCodeGrp"), codeLeft, 30, right - codeLeft, kLine, QStringLiteral("MCode"))
        .bold();
    gh.field(QStringLiteral("fldDscGrp"), kLeft, 30, codeLeft - kLeft, kLine, QStringLiteral("MDsc"))
        .bold()
        .align(HAlign::Right);
    // Rows are numbered within their group.
    gh.onFormat([this](SectionEvent&) { restartRowCounter(); });

    auto d = b.detail(330);
    d.field(QStringLiteral("rowl"), rowLeft, 30, kRowWidth, kLine).align(HAlign::Center);
    d.field(QStringLiteral("fldCodeDtl"), codeLeft, 30, kCodeWidth, kLine, QStringLiteral("DCode"))
        .align(HAlign::Center);
    d.field(QStringLiteral("fldDscDtl"), dscLeft, 30, dscWidth, kLine, QStringLiteral("DDsc"))
        .align(HAlign::Right);
    auto gf = b.groupFooter(QStringLiteral("GroupFooter1"), 400);
    auto rf = b.reportFooter(400);
    gf.label(QStringLiteral("Label20"), dscLeft, 60, right - dscLeft, kLine, QStringLiteral("جمع "))
        .bold()
        .align(HAlign::Center);
    rf.label(QStringLiteral("Label21"), dscLeft, 60, right - dscLeft, kLine,
             QStringLiteral("جمع كــــــــــــل"))
        .bold()
        .align(HAlign::Center);
    gf.line(QStringLiteral("LineGroup"), kLeft, 30, right, 30);
    rf.line(QStringLiteral("LineFooter"), kLeft, 30, right, 30);

    // Pairs are placed leftwards from the description, and the last one ends at kLeft. With 4
    // columns pairs is 2, so i takes 2 and 3 and left goes 5850, 3030, 210: the to-date amounts,
    // then the balance.
    int left = dscLeft;
    const int pairs = amountColumns / 2;
    for (int i = 4 - pairs; i < 4; ++i) {
        const Amounts& a = kAmounts[i];
        left -= 2 * kAmountWidth;
        heading(QStringLiteral("Head%1").arg(i), left, kHeadTop, 2 * kAmountWidth, 300,
                QString::fromUtf8(a.heading));
        heading(QStringLiteral("HeadDebit%1").arg(i), left + kAmountWidth, kHeadMid, kAmountWidth, 300,
                QStringLiteral("بدهـــكار"));
        heading(QStringLiteral("HeadCredit%1").arg(i), left, kHeadMid, kAmountWidth, 300,
                QStringLiteral("بستانكــار"));
        const std::pair<const char*, const char*> columns[] = {{a.debitField, a.debit},
                                                               {a.creditField, a.credit}};
        for (int k = 0; k < 2; ++k) {
            const QString field = QString::fromLatin1(columns[k].first),
                          data = QString::fromLatin1(columns[k].second);
            const int at = left + (k == 0 ? kAmountWidth : 0);
            d.field(field, at, 30, kAmountWidth, kLine, data).align(HAlign::Left);
            // The totals sum the same data field as the detail column; the prefixes keep control
            // names distinct, so Field11 gives GrpField11 and AllField11.
            gf.field(QStringLiteral("Grp") + field, at, 60, kAmountWidth, kLine, data,
                     QStringLiteral("#,##0"))
                .sum(SummaryScope::Group, kGroup)
                .bold()
                .align(HAlign::Left);
            rf.field(QStringLiteral("All") + field, at, 60, kAmountWidth, kLine, data,
                     QStringLiteral("#,##0"))
                .sum(SummaryScope::Report)
                .bold()
                .align(HAlign::Left);
        }
    }
    b.pageFooter(0);

    applyFrame(FrameSpec(SetupKind::Unbound)
                   .title(QStringLiteral("lblComp"))
                   .page(QStringLiteral("pagel"))
                   .row(QStringLiteral("rowl"))
                   .setting(1300));
}

void BalanceAnalysisReport::setTitle(const QString& title) {
    control(QStringLiteral("lblRep"))->setText(title);
}

// Swaps the M and D fields between group header and rows; the constructor's own binding equals a
// call with true. The group sums need no change, as they are scoped to the section's name and not
// to its field. frmRep2 calls this before ShowReport.
void BalanceAnalysisReport::groupBySubsidiary(bool bySubsidiary) {
    const QString group = bySubsidiary ? QStringLiteral("M") : QStringLiteral("D"),
                  row = bySubsidiary ? QStringLiteral("D") : QStringLiteral("M");
    section(kGroup)->groupField = group + QStringLiteral("Code");
    control(QStringLiteral("fldCodeGrp"))->dataField = group + QStringLiteral("Code");
    control(QStringLiteral("fldDscGrp"))->dataField = group + QStringLiteral("Dsc");
    control(QStringLiteral("fldCodeDtl"))->dataField = row + QStringLiteral("Code");
    control(QStringLiteral("fldDscDtl"))->dataField = row + QStringLiteral("Dsc");
}

} // namespace layouts
