/*
 * Prints accounting vouchers as a nested breakdown: a stored SQL statement gives one record per
 * voucher row, group headers print the account levels above it, and the detail line prints its
 * description and amounts. The constructor only builds sections and hooks handlers onto them; the
 * handlers do their work later, as pages are laid out. The group on temp_no stands for the
 * voucher: its header sets the issuer's name, and its footer sums the amounts, hands them to the
 * carried totals and then restarts the counters. Groups break when a value changes from one record
 * to the next, so a voucher's rows must arrive together.
 */
#include "vouchers/prints/docreport.h"

#include "platform/report/Format.h"
#include "platform/report/LayoutBuilder.h"
#include "vouchers/prints/VoucherPrintRules.h"

using namespace report;

namespace layouts {

namespace {

// A column's horizontal place: its right edge is left + width, so kRow ends at 10913 + 520 =
// 11433, which is also the right edge of the frames and horizontal rules. Headings, cells and
// vertical rules take their positions from these constants, so moving a column here moves them
// together.
struct Column {
    int left, width;
};
// Right to left as printed.
constexpr Column kRow{10913, 520}, kCost{10155, 765}, kDetail{8460, 1695}, kSub{7937, 520},
    kGeneral{7575, 375}, kDesc{3165, 4440}, kDebit{1650, 1510}, kCredit{285, 1365};
// The description's texts keep clear of the general-account rule at their right.
constexpr Column kDescText{kDesc.left, kDesc.width - 60};

const QString kAmount = QStringLiteral("#,###");
const QString kNoteTitle = QStringLiteral("سند يادداشت");

// The null test matters for numbers: a null QVariant of an integer type converts to "0", which
// would print as a real code or voucher number.
QString text(const QVariant& v) {
    return v.isNull() ? QString() : v.toString();
}

// Places a field in a column at the column's own left and width. Without a data field the cell is
// unbound and stays empty until some code sets its text.
ControlBuilder cell(SectionBuilder& s, const QString& name, Column c, int top, int height,
                    const QString& dataField = QString(), const QString& format = QString()) {
    return s.field(name, c.left, top, c.width, height, dataField, format);
}

} // namespace

// The text ends straight after the last join condition, with no WHERE, no ORDER BY and no trailing
// space, so whatever is appended must start with a space.
QString docreport::storedStatement() {
    // Inner joins drop a row that lacks its voucher, main account, agent or document type; left
    // joins keep a row without the optional levels. Joining text with a null gives null, hence the
    // COALESCE around each optional part: detail 12 with sub-detail 3 gives "12/3", and without
    // one "12". A missing detail makes the whole code null, which the header handlers below test.
    // The agent key begins with the main code, so equal agent codes under two main accounts stay
    // separate groups.
    return QStringLiteral(
        "SELECT CAST(AccountMaster.ACC_DOC_TEMP_NO AS VARCHAR(10)) AS temp_no, AccountDetail.ACC_DOC_ROW AS "
        "ACC_DOC_ROW, AccountMaster.ACC_DOC_NO AS ACC_DOC_NO, AccountMaster.ISSUE_DATE AS ISSUE_DATE, "
        "AccDocTypes.Typename AS Typename, AccMain.ACC_MAIN_CODE AS ACC_MAIN_CODE, AccMain.ACC_MAIN_DESC AS "
        "ACC_MAIN_DESC, "
        "AccMain.ACC_MAIN_CODE || AccAgents.ACC_AGENT_CODE || COALESCE(AccAgentsSub.ACC_AGENT_SUB_CODE, '') "
        "AS "
        "agent, AccAgentsSub.ACC_AGENT_SUB_CODE AS ACC_AGENT_SUB_CODE, AccAgentsSub.ACC_AGENT_SUB_DESC AS "
        "ACC_AGENT_SUB_DESC, "
        "COALESCE(AccAgents.ACC_AGENT_DESC, '') || COALESCE(' / ' || AccAgentsSub.ACC_AGENT_SUB_DESC, '') AS "
        "ACC_AGENT_DESC, "
        "AccDetails.ACC_DET_CODE || COALESCE('/' || AccDetailsSub.ACC_DET_CODE, '') AS ACC_DET_CODE, "
        "AccDetailsSub.ACC_DET_CODE AS ACC_DET_SUB_CODE, AccDetailsSub.ACC_DET_DESC AS ACC_DET_SUB_DESC, "
        "AccDetails.ACC_DET_DESC || COALESCE('/' || AccDetailsSub.ACC_DET_DESC, '') AS ACC_DET_DESC, "
        "costcenter.Cost_CODE || COALESCE('/' || costcentersub.cost_SUB_CODE, '') AS cost_code, "
        "costcenter.cost_DESC || COALESCE(' / ' || costcentersub.cost_SUB_DESC, '') AS cost_DESC, "
        "costcentersub.cost_SUB_DESC AS cost_SUB_DESC, AccountDetail.Debit_Amount AS Debit_Amount, "
        "AccountDetail.Credit_Amount AS Credit_Amount, AccountDetail.Description AS DESCRIPTION, "
        "AccountMaster.CONF_IS AS CONF_IS "
        "FROM AccountDetail INNER JOIN AccountMaster ON AccountDetail.masterid = AccountMaster.Uniqueid "
        "INNER JOIN AccMain ON AccMain.Uniqueid = AccountDetail.ACC_MAIN_CODE "
        "INNER JOIN AccAgents ON AccAgents.Uniqueid = AccountDetail.ACC_AGENT_CODE "
        "INNER JOIN AccDocTypes ON AccDocTypes.Typeid = AccountMaster.Typeid "
        "LEFT JOIN AccAgentsSub ON AccAgentsSub.Uniqueid = AccountDetail.ACC_AGENT_CODE2 "
        "LEFT JOIN AccDetails AccDetailsSub ON AccDetailsSub.Uniqueid = AccountDetail.Acc_Det_Code2 "
        "LEFT JOIN costcenter ON costcenter.Uniqueid = AccountDetail.CostCode1 "
        "LEFT JOIN costcentersub ON costcentersub.Uniqueid = AccountDetail.costcode2 "
        "LEFT JOIN AccDetails ON AccDetails.Uniqueid = AccountDetail.ACC_DET_CODE");
}

docreport::docreport() {
    name = QStringLiteral("docreport");
    Version = 1; // the older engine: the set-up leaves its margins alone
    addDataControl();
    DataControl1()->Source = storedStatement();
    LayoutBuilder b(*this);
    PageSettings.LeftMargin = PageSettings.RightMargin = 100;
    b.reportHeader(0);

    // The header stacks from the top: titles, the framed voucher block (1080 to 1740), the column
    // headings (1900 to 2300) and the carried-forward line at the bottom. Field54 to Field57 are
    // unbound; pageHeaderFormat fills them for each page.
    auto ph = b.pageHeader(kPageHeaderHeight);
    ph.label(QStringLiteral("rptcap"), 0, 0, 11150, 400, QString()).fontSize(12).bold().align(HAlign::Center);
    ph.label(QStringLiteral("Label2"), 3500, 400, 4150, 330, QStringLiteral("سند حسابداري"))
        .fontSize(10)
        .bold()
        .align(HAlign::Center);
    ph.label(QStringLiteral("pagel"), 285, 450, 1800, 285, QString()).align(HAlign::Left);
    ph.label(QStringLiteral("fyear"), 8800, 450, 2630, 285, QString());
    ph.field(QStringLiteral("cap"), 0, 760, 11150, 285).align(HAlign::Center);
    ph.box(QStringLiteral("Shape3"), kCredit.left, 1080, kRow.left + kRow.width - kCredit.left, 660);
    ph.label(QStringLiteral("Label3"), 9700, 1140, 1650, 270, QStringLiteral(" : شماره موقت")).bold();
    ph.field(QStringLiteral("Field54"), 8000, 1140, 1650, 270);
    ph.label(QStringLiteral("Label4"), 3500, 1140, 1650, 270, QStringLiteral(" : تاريخ سند")).bold();
    ph.field(QStringLiteral("Field55"), 1800, 1140, 1650, 270);
    ph.label(QStringLiteral("Label5"), 9700, 1430, 1650, 270, QStringLiteral(" : نوع سند")).bold();
    ph.field(QStringLiteral("Field56"), 6000, 1430, 3650, 270);
    ph.label(QStringLiteral("Label6"), 3500, 1430, 1650, 270, QStringLiteral(" : شماره قطعي")).bold();
    ph.field(QStringLiteral("Field57"), 1800, 1430, 1650, 270);
    const int headTop = 1900, headHeight = 400;
    ph.line(QStringLiteral("Line1"), kCredit.left, headTop, kRow.left + kRow.width, headTop);
    // Control names are plain ASCII and go through fromLatin1, but the headings are Persian and
    // need fromUtf8 to come out right.
    const std::pair<const char*, std::pair<Column, const char*>> headings[] = {
        {"Label7", {kRow, "رديف"}},      {"Label8", {kCost, "مركز ارزش"}},  {"Label9", {kDetail, "تفصيلي"}},
        {"Label10", {kSub, "معين"}},     {"Label11", {kGeneral, "كل"}},     {"Label12", {kDesc, "شرح"}},
        {"Label13", {kDebit, "بدهكار"}}, {"Label14", {kCredit, "بستانكار"}}};
    for (const auto& [n, h] : headings)
        ph.label(QString::fromLatin1(n), h.first.left, headTop + 60, h.first.width, headHeight - 120,
                 QString::fromUtf8(h.second))
            .bold()
            .align(HAlign::Center);
    ph.line(QStringLiteral("Line4"), kDebit.left, headTop, kDebit.left, headTop + headHeight);
    ph.line(QStringLiteral("Line5"), kDesc.left, headTop, kDesc.left, headTop + headHeight);
    ph.line(QStringLiteral("Line2"), kCredit.left, headTop + headHeight, kRow.left + kRow.width,
            headTop + headHeight);
    // The carried-forward line, the last of the header: a voucher's first page leaves it out.
    const int carried = kPageHeaderHeight - kCarriedLineHeight;
    // With the present heights the line starts at 2745 - 360 = 2385 and its texts at 2430.
    // Changing either constant moves the whole line with the bottom of the header.
    cell(ph, QStringLiteral("Field60"), kDesc, carried + 45, 270);
    cell(ph, QStringLiteral("Field58"), kDebit, carried + 45, 270);
    cell(ph, QStringLiteral("Field59"), kCredit, carried + 45, 270);
    int n = 61;
    // Gives the remaining columns Field61 to Field65 in the order listed, so kRow gets Field61 and
    // kGeneral Field65. These cells are unbound.
    for (Column c : {kRow, kCost, kDetail, kSub, kGeneral})
        cell(ph, QStringLiteral("Field%1").arg(n++), c, carried + 45, 270);
    ph.line(QStringLiteral("Line3"), kCredit.left, kPageHeaderHeight - 1, kRow.left + kRow.width,
            kPageHeaderHeight - 1);
    ph.label(QStringLiteral("LBLREportDate"), 285, 760, 2500, 270, QString()).hidden();
    ph.onFormat([this](SectionEvent& e) { pageHeaderFormat(e); });

    // The outermost group, so a change of temp_no closes the inner groups too and starts a new
    // page. Its height is 0, as the voucher's details are in the page header. The issuer's label
    // sits in the page footer, so it is found through the report; with no issuerName function set
    // it is cleared, so the previous voucher's name can't remain.
    b.groupHeader(QStringLiteral("GroupHeader1"), QStringLiteral("temp_no"), 0)
        .newPage(NewPage::Before)
        .onFormat([this](SectionEvent& e) {
            const QString issuer =
                issuerName ? issuerName(e.field(QStringLiteral("CONF_IS"))).trimmed() : QString();
            control(QStringLiteral("usname"))->setText(issuer);
        });
    auto main = b.groupHeader(QStringLiteral("main"), QStringLiteral("ACC_MAIN_CODE"), kLineHeight);
    cell(main, QStringLiteral("Field1"), kGeneral, 0, kLineHeight, QStringLiteral("ACC_MAIN_CODE"))
        .fontSize(7)
        .align(HAlign::Center);
    cell(main, QStringLiteral("Field2"), kDescText, 0, kLineHeight, QStringLiteral("ACC_MAIN_DESC")).bold();
    // Groups on the joined key but prints that same key as the code: main 11, agent 02 and sub 5
    // show as 11025.
    auto agent = b.groupHeader(QStringLiteral("agent"), QStringLiteral("agent"), kLineHeight);
    cell(agent, QStringLiteral("Field3"), kSub, 0, kLineHeight, QStringLiteral("agent"))
        .fontSize(7)
        .align(HAlign::Center);
    cell(agent, QStringLiteral("Field4"), kDescText, 0, kLineHeight, QStringLiteral("ACC_AGENT_DESC"));
    auto det = b.groupHeader(QStringLiteral("acc_det"), QStringLiteral("ACC_DET_CODE"), kLineHeight);
    cell(det, QStringLiteral("Field5"), kDetail, 0, kLineHeight, QStringLiteral("ACC_DET_CODE"))
        .align(HAlign::Center);
    cell(det, QStringLiteral("Field6"), kDescText, 0, kLineHeight, QStringLiteral("ACC_DET_DESC"));
    // A row without a detail code still forms a group here, so its line is collapsed to nothing.
    // The height is set both ways because the section is reused for later groups.
    det.onFormat([](SectionEvent& e) {
        e.section.height = text(e.field(QStringLiteral("ACC_DET_CODE"))).isEmpty() ? 0 : kLineHeight;
    });
    // Groups on the same combined code as the header above: that code contains the sub-detail, so
    // a change of sub-detail opens both. The line shows only where a sub-detail exists.
    auto detSub = b.groupHeader(QStringLiteral("det_sub"), QStringLiteral("ACC_DET_CODE"), kLineHeight);
    cell(detSub, QStringLiteral("Field7"), kDetail, 0, kLineHeight, QStringLiteral("ACC_DET_SUB_CODE"))
        .align(HAlign::Center);
    cell(detSub, QStringLiteral("Field9"), kSub, 0, kLineHeight, QStringLiteral("ACC_AGENT_SUB_CODE"))
        .align(HAlign::Center);
    cell(detSub, QStringLiteral("Field11"), kDescText, 0, kLineHeight, QStringLiteral("ACC_DET_SUB_DESC"));
    detSub.onFormat([](SectionEvent& e) {
        const bool has = !e.field(QStringLiteral("ACC_DET_SUB_CODE")).isNull();
        e.section.visible = has;
        e.section.height = has ? kLineHeight : 0;
    });
    // Starts hidden and is switched for each group by its handler, so rows without a cost centre
    // get no line.
    auto center = b.groupHeader(QStringLiteral("center"), QStringLiteral("Cost_CODE"), kLineHeight).hidden();
    cell(center, QStringLiteral("Field50"), kCost, 0, kLineHeight, QStringLiteral("Cost_CODE"))
        .align(HAlign::Center);
    cell(center, QStringLiteral("Field51"), kDescText, 0, kLineHeight, QStringLiteral("cost_DESC"));
    center.onFormat([this](SectionEvent& e) {
        const QVariant code = e.field(QStringLiteral("COST_CODE"));
        e.section.visible = !code.isNull();
        // A long code is printed smaller; a later short one gets the layout's size back.
        e.control(QStringLiteral("Field50"))->font.size =
            text(code).trimmed().size() > 5 ? m_costFontSize - 2 : m_costFontSize;
    });

    // The code columns are left unbound here because the group headers above have already printed
    // those codes; only the row number, description and amounts come from the record.
    auto d = b.detail(kLineHeight);
    cell(d, QStringLiteral("Field28"), kRow, 0, kLineHeight, QStringLiteral("ACC_DOC_ROW"))
        .align(HAlign::Center);
    cell(d, QStringLiteral("Field23"), kCost, 0, kLineHeight);
    cell(d, QStringLiteral("Field24"), kDetail, 0, kLineHeight);
    cell(d, QStringLiteral("Field25"), kSub, 0, kLineHeight);
    cell(d, QStringLiteral("Field8"), kGeneral, 0, kLineHeight);
    cell(d, QStringLiteral("Field29"), kDescText, 0, kLineHeight, QStringLiteral("DESCRIPTION"));
    cell(d, QStringLiteral("Field10"), kDebit, 0, kLineHeight, QStringLiteral("Debit_Amount"), kAmount);
    cell(d, QStringLiteral("Field12"), kCredit, 0, kLineHeight, QStringLiteral("Credit_Amount"), kAmount);
    // Overwrites the stored row number with the running count. The count goes back to the start
    // after each voucher's footer has printed.
    d.onFormat([this](SectionEvent& e) {
        if (Tag == QLatin1String("0"))
            e.control(QStringLiteral("Field28"))->setText(QString::number(rowCounter()));
    });

    // Footers are added from the innermost group outwards: these five empty ones close the inner
    // levels, which leaves GroupFooter1 to close the voucher. Adding or removing a group header
    // needs the same change here, or the sums would attach to another level.
    for (const char* f : {"GroupFooter4", "GroupFooter6", "GroupFooter5", "GroupFooter3", "GroupFooter2"})
        b.groupFooter(QString::fromLatin1(f), 0);
    auto gf = b.groupFooter(QStringLiteral("GroupFooter1"), 300);
    cell(gf, QStringLiteral("Field26"), kDebit, 0, 270, QStringLiteral("Debit_Amount"), kAmount)
        .sum(SummaryScope::Group);
    cell(gf, QStringLiteral("Field27"), kCredit, 0, 270, QStringLiteral("Credit_Amount"), kAmount)
        .sum(SummaryScope::Group);
    gf.label(QStringLiteral("Label35"), kDesc.left, 0, kDesc.width, 270, QStringLiteral("جمع"));
    // Format comes before print, so voucherEnd has passed on the finished sums before the handler
    // below restarts anything.
    gf.onFormat([this](SectionEvent& e) { voucherEnd(e); });
    // The next voucher is numbered from 1 again and carries nothing.
    gf.onAfterPrint([this](SectionEvent&) {
        restartPageCounter();
        restartRowCounter();
        m_carried.restartAfterPage();
    });

    // From the top: the sums (60 to 330), a rule at 390, the hidden Label53, then the signature
    // titles at 900. The issuer's name has the same left and width as the accountant's title, so
    // it prints beneath it.
    auto pf = b.pageFooter(1830);
    pf.box(QStringLiteral("Shape2"), kCredit.left, 0, kRow.left + kRow.width - kCredit.left, 1830);
    CarriedTotals::addFooterSums(pf, {kDebit.left, kDebit.width}, {kCredit.left, kCredit.width}, 60, 270,
                                 kAmount);
    pf.line(QStringLiteral("Line6"), kCredit.left, 390, kRow.left + kRow.width, 390);
    pf.label(QStringLiteral("Label53"), kRow.left + kRow.width - 7701 - 100, 450, 7701, 300, QString())
        .bold()
        .hidden();
    pf.label(QStringLiteral("Label36"), 7900, 900, 3000, 300, QStringLiteral("حسابدار"))
        .bold()
        .align(HAlign::Center);
    pf.label(QStringLiteral("Label38"), 4200, 900, 3000, 300, QStringLiteral("رئيس حسابداري"))
        .bold()
        .align(HAlign::Center);
    pf.label(QStringLiteral("Label39"), 500, 900, 3000, 300, QStringLiteral("مدير مالي"))
        .bold()
        .align(HAlign::Center);
    pf.label(QStringLiteral("usname"), 7900, 1250, 3000, 300, QString()).align(HAlign::Center);
    b.reportFooter(0);

    // The rules stand at the left edge of each column, except that the one between debit and
    // description uses the debit column's right edge, 1650 + 1510 = 3160.
    onPageEnd = [](PageEvent& e) {
        CarriedTotals::drawColumnRules(e, {kCredit.left, kDebit.left, kDebit.left + kDebit.width,
                                           kGeneral.left, kSub.left, kDetail.left, kCost.left, kRow.left,
                                           kRow.left + kRow.width});
    };
    m_carried.attach(kCarriedLineHeight, kAmount);
    applyFrame(FrameSpec()
                   .printer(Portrait, PaperA4)
                   .title(QStringLiteral("rptcap"))
                   .year(QStringLiteral("fyear"))
                   .page(QStringLiteral("pagel")));
    // The voucher's footer takes no height of its own. Its sums are still needed, since voucherEnd
    // reads them from its fields.
    section(QStringLiteral("GroupFooter1"))->height = 0;
    // Read once Field50 exists, and before any handler changes it. The cost-centre handler works
    // from this size: "12/345" has six characters and prints two points smaller, "12/34" has five
    // and keeps it.
    m_costFontSize = control(QStringLiteral("Field50"))->font.size;
}

// The subtitle follows the final number: a voucher without one is titled as not final. A subtitle
// already set to the note title is left alone, so a caller can set it once before the run and keep
// it on every page.
void docreport::pageHeaderFormat(SectionEvent& e) {
    const QVariant finalNo = e.field(QStringLiteral("ACC_DOC_NO"));
    Control* subtitle = e.control(QStringLiteral("Label2"));
    if (subtitle->text != kNoteTitle)
        subtitle->setText(finalNo.isNull() ? QStringLiteral("سندغيرقطعي") : QStringLiteral("سندقطعي"));
    // The voucher block is read from the page's row each time: a value that is missing shows empty.
    e.control(QStringLiteral("Field57"))->setText(text(finalNo));
    e.control(QStringLiteral("Field56"))->setText(text(e.field(QStringLiteral("Typename"))));
    e.control(QStringLiteral("Field55"))
        ->setText(formatValue(e.field(QStringLiteral("ISSUE_DATE")), QStringLiteral("##/##/##")));
    e.control(QStringLiteral("Field54"))->setText(text(e.field(QStringLiteral("temp_no"))));
}

// Passes the sums on twice over: as formatted text for display, and as numeric amounts from which
// the wording is made.
void docreport::voucherEnd(SectionEvent& e) {
    const Control* debit = e.control(QStringLiteral("Field26"));
    const Control* credit = e.control(QStringLiteral("Field27"));
    m_carried.showTotals(debit->text, credit->text,
                         vouchers::prints::voucherTotalInWords(debit->amount, credit->amount));
}

} // namespace layouts
