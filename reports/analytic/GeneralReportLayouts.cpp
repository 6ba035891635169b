/*
 * Lays out the analytic trial balance and ledger and fills them from a stored procedure's result.
 * Constructors place bands and controls and attach handlers while the level columns are still
 * unknown; at report start `start` runs the request and `reportStart` binds grouping, captions and
 * fields to the columns that came back. While pages print, the detail handlers add rows to running
 * totals that header and footer handlers read, so the handlers share member state and depend on
 * the order in which bands are formatted and printed. Turnover sums of a group come from the
 * summary controls instead.
 */
#include "reports/analytic/GeneralReportLayouts.h"

#include "base/JalaliCalendar.h"
#include "core/LoginState.h"
#include "platform/CConnection.h"
#include "platform/MessageBox.h"
#include "platform/report/DataControl.h"
#include "platform/report/Format.h"
#include "platform/report/LayoutBuilder.h"

#include <QHash>

using namespace report;

namespace layouts {

namespace {

// A text placed 30 below the top of a `kRow` band ends at 30 + 285 = 315, inside the row's 330.
// Raising `kLine` above 300 would push the detail texts past their band.
constexpr int kLine = 285, kRow = 330, kAmount = 1500, kCode = 1200, kName = 2700, kLeft = 200;
const QString kAmountFormat = QStringLiteral("#,##0");
// The trial balance's group sums and `reportStart` find the level-1 header by this name, so the
// header has to be built under it as well.
const QString kLevel1 = QStringLiteral("GroupHeader2");

// "13" or "14" and the date as "yyyy/mm/dd".
QString longDate(const QVariant& shortDate) {
    return ShortDateToLongDisplay(shortDate.toString());
}

} // namespace

void balanceTitleHeader(SectionBuilder& ph, const QString& companyLabel, const QString& title, int right) {
    // For a `right` of 10100 the middle is 5150, so the title spans 2650 to 7650 and Label16
    // starts at 7700. A `right` below 10000 would run the title into the range texts.
    const int middle = (kLeft + right) / 2;
    ph.label(companyLabel, middle - 2500, 0, 5000, 400, QString()).fontSize(12).bold().align(HAlign::Center);
    ph.label(QStringLiteral("Label13"), middle - 2500, 420, 5000, 330, title).bold().align(HAlign::Center);
    ph.label(QStringLiteral("Label14"), right - 1000, 120, 1000, kLine, QStringLiteral(": از تاريخ"));
    ph.label(QStringLiteral("Label16"), right - 2400, 120, 1400, kLine, QString());
    ph.label(QStringLiteral("Label15"), right - 1000, 420, 1000, kLine, QStringLiteral(": تا تاريخ"));
    ph.label(QStringLiteral("Label17"), right - 2400, 420, 1400, kLine, QString());
    ph.label(QStringLiteral("Label18"), kLeft + 800, 120, 800, kLine, QStringLiteral(": صفحه"));
    ph.field(QStringLiteral("Field13"), kLeft, 120, 800, kLine).pageNumber().align(HAlign::Left);
    ph.label(QStringLiteral("LBLREportDate"), kLeft, 420, 3000, kLine, QString()).align(HAlign::Left);
}

// The keys are the result's column names, matched by exact spelling and case. The trial balance
// passes an empty name for a level the result lacks, which finds nothing and so blanks the
// heading.
QString GeneralReportLayout::levelCaption(const QString& column) {
    static const QHash<QString, QString> captions{
        {QStringLiteral("GroupCode"), QStringLiteral("كدگروه")},
        {QStringLiteral("GroupDesc"), QStringLiteral("شرح گروه")},
        {QStringLiteral("MainCode"), QStringLiteral("كدكل")},
        {QStringLiteral("MainDesc"), QStringLiteral("شرح كل")},
        {QStringLiteral("AgentCode"), QStringLiteral("كدمعين")},
        {QStringLiteral("AgentDesc"), QStringLiteral("شرح معين")},
        {QStringLiteral("DetailCode"), QStringLiteral("كدتفصيلي")},
        {QStringLiteral("DetailDesc"), QStringLiteral("شرح تفصيلي")},
        {QStringLiteral("CostCode"), QStringLiteral("كدمركزارزش")},
        {QStringLiteral("CostDesc"), QStringLiteral("شرح مركزارزش")},
        {QStringLiteral("DocumCode"), QStringLiteral("شماره سند")},
        {QStringLiteral("DocumDesc"), QStringLiteral("شرح سند")},
    };
    return captions.value(column);
}

// `amountColumns` is the number of trailing result columns that are not level columns; `start`
// cuts them off. The request is only stored here and is sent by `start`.
GeneralReportLayout::GeneralReportLayout(const QString& layoutName, const QString& procedure,
                                         QVariantList request, int amountColumns)
    : m_procedure(procedure), m_request(std::move(request)), m_amountColumns(amountColumns) {
    name = layoutName;
    addDataControl();
}

// For the cells that handlers fill by hand; cells bound to a data column use `kAmountFormat`,
// whose last digit is a 0 and not a #.
QString GeneralReportLayout::amount(Money m) {
    return formatValue(m.toVariant(), QStringLiteral("#,###"));
}

// Errors are cleared first so that `FirstErrorText` tells of this request and not of an earlier
// one. After a failure the level columns stay empty and `levelCount()` is 0. Neither `reportStart`
// looks at the return value; they go by the level count and set up a report without levels.
bool GeneralReportLayout::start() {
    gMainConn->ClearErrors();
    DataControl1()->Recordset = gMainConn->ExecSPRecordset(m_procedure, m_request);
    m_levelColumns.clear();
    const bool ok = DataControl1()->Recordset.isValid();
    if (!ok) {
        TemplateMsgBox(gMainConn->FirstErrorText(), mb::Critical, QStringLiteral("خطا"));
        gMainConn->ClearErrors();
    } else {
        const QStringList& columns = DataControl1()->Recordset.rows().columns;
        // Level columns lead and the others trail: 8 columns with 4 amounts leave 4, two pairs of
        // code and name. The clamp at 0 matters because `mid` takes a negative length as "to the
        // end", so a result with too few columns would otherwise have its amounts taken for
        // levels.
        m_levelColumns = columns.mid(0, std::max(0, int(columns.size()) - m_amountColumns));
    }
    // The request's first two values are the short dates of the range. They are written after a
    // failure too, so the page still states the range that was asked for.
    control(QStringLiteral("Label16"))->setText(longDate(m_request.value(0)));
    control(QStringLiteral("Label17"))->setText(longDate(m_request.value(1)));
    return ok;
}

GeneralBalanceReport::GeneralBalanceReport(const QString& layoutName, int paper, int balanceLevels,
                                           QVariantList request)
    : GeneralReportLayout(layoutName, QStringLiteral("spGeneralReport"), std::move(request), 4),
      m_balanceLevels(balanceLevels) {
    // Right to left: the level columns of the rows, turnover, balance.
    const int right = kLeft + 4 * kAmount + balanceLevels * (kCode + kName);
    // Two levels make `right` 200 + 6000 + 2 * 3900 = 14000, one makes it 10100. Either way the
    // four amounts fill 200 to 6200, and the innermost level starts where they end.
    const int turnover = kLeft + 2 * kAmount, balance = kLeft;
    // With one level the second entry would be 2300, in the middle of the amounts; it is not read,
    // as the loops stop at `balanceLevels`.
    const int levelLeft[] = {right - kCode - kName, right - 2 * (kCode + kName)};
    LayoutBuilder b(*this);
    // The extra 60 keeps the vertical rule drawn at `right` within the print width.
    b.printWidth(right + 60);
    auto ph = b.pageHeader(800);
    balanceTitleHeader(ph, QStringLiteral("Label26"), QStringLiteral("تراز مالي حسابها"), right);
    if (balanceLevels == 2)
        ph.label(QStringLiteral("Label60"), kLeft, 0, 1200, kLine, QStringLiteral("شماره سند")).hidden();

    // The group field is left empty because its column is known only after the request has run;
    // `reportStart` sets it. The four rows hold the group's code and name, the block titles, the
    // column headings and the amounts carried over, so the carried row depends on the band
    // repeating on each page.
    auto gh = b.groupHeader(kLevel1, QString(), 4 * kRow).repeatOnPage();
    gh.label(QStringLiteral("Label24"), right - 1500, 30, 1500, kLine, QString()).bold();
    gh.field(QStringLiteral("Field18"), right - 3000, 30, 1500, kLine).bold();
    gh.label(QStringLiteral("Label25"), right - 4500, 30, 1500, kLine, QString()).bold();
    gh.field(QStringLiteral("Field19"), right - 9000, 30, 4500, kLine).bold();
    // `reportStart` looks up the second and third name of each row again to caption the code and
    // name columns, so both tables have to agree.
    const char* const levelHeads[][3] = {{"Label9", "Label1", "Label2"}, {"Label10", "Label3", "Label4"}};
    const char* const levelTitles[] = {"سطح اول", "سطح دوم"};
    for (int i = 0; i < balanceLevels; ++i) {
        gh.label(QString::fromLatin1(levelHeads[i][0]), levelLeft[i], kRow, kCode + kName, kLine,
                 QString::fromUtf8(levelTitles[i]))
            .bold()
            .align(HAlign::Center);
        gh.label(QString::fromLatin1(levelHeads[i][1]), levelLeft[i] + kName, 2 * kRow, kCode, kLine,
                 QString())
            .align(HAlign::Center);
        gh.label(QString::fromLatin1(levelHeads[i][2]), levelLeft[i], 2 * kRow, kName, kLine, QString())
            .align(HAlign::Center);
    }
    // Each entry is a title over two cells. Reading right to left debit comes first, so it takes
    // the right half: 4700 to 6200 for the turnover, with credit at 3200 to 4700.
    const struct {
        const char *head, *debit, *credit, *title;
        int left;
    } amountHeads[] = {{"Label11", "Label5", "Label6", "گردش حساب", turnover},
                       {"Label12", "Label7", "Label8", "مانده حساب", balance}};
    for (const auto& a : amountHeads) {
        gh.label(QString::fromLatin1(a.head), a.left, kRow, 2 * kAmount, kLine, QString::fromUtf8(a.title))
            .bold()
            .align(HAlign::Center);
        gh.label(QString::fromLatin1(a.debit), a.left + kAmount, 2 * kRow, kAmount, kLine,
                 QStringLiteral("بدهكار"))
            .align(HAlign::Center);
        gh.label(QString::fromLatin1(a.credit), a.left, 2 * kRow, kAmount, kLine, QStringLiteral("بستانكار"))
            .align(HAlign::Center);
    }
    gh.label(balanceLevels == 2 ? QStringLiteral("Label53") : QStringLiteral("Label40"),
             turnover + 2 * kAmount, 3 * kRow, 3000, kLine, QStringLiteral("نقل از صفحه قبل"));
    const char* const carried[] = {"Field34", "Field35", "Field36", "Field37"};
    for (int i = 0; i < 4; ++i)
        gh.field(QString::fromLatin1(carried[i]), turnover + (3 - i) * kAmount, 3 * kRow, kAmount, kLine)
            .align(HAlign::Left);
    // On a group's first page these are zero, because `restartGroup` ran in the footer of the
    // group before it or at the start of the run. On its later pages the turnover is what the page
    // footer stored, while the balance cells read the current balance as the last printed row left
    // it.
    gh.onFormat([this](SectionEvent& e) {
        e.control(QStringLiteral("Field34"))->setText(amount(m_carried[0]));
        e.control(QStringLiteral("Field35"))->setText(amount(m_carried[1]));
        balanceCells(e, QStringLiteral("Field36"), QStringLiteral("Field37"));
    });

    auto d = b.detail(kRow);
    const char* const levelFields[][2] = {{"Field1", "Field2"}, {"Field3", "Field4"}};
    for (int i = 0; i < balanceLevels; ++i) {
        d.field(QString::fromLatin1(levelFields[i][0]), levelLeft[i] + kName, 30, kCode, kLine)
            .align(HAlign::Center);
        d.field(QString::fromLatin1(levelFields[i][1]), levelLeft[i], 30, kName, kLine);
    }
    d.field(QStringLiteral("Field5"), turnover + kAmount, 30, kAmount, kLine, QStringLiteral("DebitCol"),
            kAmountFormat)
        .align(HAlign::Left);
    d.field(QStringLiteral("Field6"), turnover, 30, kAmount, kLine, QStringLiteral("CreditCol"),
            kAmountFormat)
        .align(HAlign::Left);
    // Unbound, unlike the turnover cells: `rowPrinted` writes the balance, which is worked out
    // from both amounts and, in cumulative mode, from the rows before as well.
    d.field(QStringLiteral("Field7"), balance + kAmount, 30, kAmount, kLine).align(HAlign::Left);
    d.field(QStringLiteral("Field8"), balance, 30, kAmount, kLine).align(HAlign::Left);
    int rule = 0;
    // The rules stand at 200, 1700, 3200, 4700, 6200 and `right`, so each amount has its own
    // column while the level columns share one box.
    for (int x : {kLeft, kLeft + kAmount, turnover, turnover + kAmount, turnover + 2 * kAmount, right})
        d.line(QStringLiteral("Line%1").arg(++rule), x, 0, x, kRow).stretchToBand();
    d.onBeforePrint([this](SectionEvent& e) { rowPrinted(e); });

    auto gf = b.groupFooter(QStringLiteral("GroupFooter2"), kRow + 60);
    gf.label(QStringLiteral("Label23"), turnover + 2 * kAmount, 30, 1500, kLine, QStringLiteral(": جمع"))
        .bold();
    // The report sums this over the group itself. The balance cells below get their text from a
    // handler, since a running balance is not the sum of a column.
    gf.field(QStringLiteral("Field14"), turnover + kAmount, 30, kAmount, kLine, QStringLiteral("DebitCol"),
             kAmountFormat)
        .sum(SummaryScope::Group, kLevel1)
        .bold()
        .align(HAlign::Left);
    gf.field(QStringLiteral("Field15"), turnover, 30, kAmount, kLine, QStringLiteral("CreditCol"),
             kAmountFormat)
        .sum(SummaryScope::Group, kLevel1)
        .bold()
        .align(HAlign::Left);
    gf.field(QStringLiteral("Field16"), balance + kAmount, 30, kAmount, kLine).bold().align(HAlign::Left);
    gf.field(QStringLiteral("Field17"), balance, 30, kAmount, kLine).bold().align(HAlign::Left);
    gf.line(QStringLiteral("LineGroup"), kLeft, 15, right, 15);
    // The balance has to be written before the reset, or each group would end on zero. The reset
    // belongs here, after the group's last row, so that the next group's header finds nothing to
    // carry over.
    gf.onBeforePrint([this](SectionEvent& e) {
        balanceCells(e, QStringLiteral("Field16"), QStringLiteral("Field17"));
        restartGroup();
    });

    auto pf = b.pageFooter(kRow + 60);
    pf.label(QStringLiteral("Label39"), turnover + 2 * kAmount, 30, 1800, kLine,
             QStringLiteral(": ته جمع صفحه"))
        .bold();
    const char* const pageSums[] = {"Field30", "Field31", "Field32", "Field33"};
    // The cells land at 3200 + 1500 = 4700, then 3200, 1700 and 200, the same columns as Field5 to
    // Field8 in the rows.
    for (int i = 0; i < 4; ++i)
        pf.field(QString::fromLatin1(pageSums[i]), turnover + (1 - i) * kAmount, 30, kAmount, kLine)
            .bold()
            .align(HAlign::Left);
    pf.line(QStringLiteral("LinePage"), kLeft, 15, right, 15);
    // The page's last row is the last one printed: a row moved on to the next page has not been
    // counted yet, so these are exact as of the page's end and go on as carried.
    pf.onFormat([this](SectionEvent& e) {
        e.control(QStringLiteral("Field30"))->setText(amount(m_running[0]));
        e.control(QStringLiteral("Field31"))->setText(amount(m_running[1]));
        balanceCells(e, QStringLiteral("Field32"), QStringLiteral("Field33"));
        // Only the turnover is stored for the next page's header; its balance cells are worked out
        // afresh by `balanceCells`, from members that last changed with a printed row or a reset.
        m_carried[0] = m_running[0];
        m_carried[1] = m_running[1];
    });

    // The first group of a run has no earlier group footer to reset the totals, so without this a
    // repeated run could begin with figures left from the last one.
    addRunRestart([this] { restartGroup(); });
    // `paper` is captured by value because the handler runs after the constructor's arguments are
    // gone. The binding waits until here since it needs the columns of the result.
    onReportStart = [this, paper](Report&) {
        PageSettings.PaperSize = paper;
        reportStart();
    };
    applyFrame(FrameSpec().printer(0, paper).title(QStringLiteral("Label26")));
}

void GeneralBalanceReport::reportStart() {
    start();
    // Counts columns, two to a level. With three levels it is 6: columns 0 and 1 head the group, 2
    // and 3 go to the first pair in the rows, 4 and 5 to the second. With 0 the group header keeps
    // its empty group field.
    const int n = levelCount() * 2;
    if (n >= 2) {
        section(kLevel1)->groupField = levelColumn(0);
        control(QStringLiteral("Label24"))->setText(levelCaption(levelColumn(0)) + QStringLiteral(": "));
        control(QStringLiteral("Field18"))->dataField = levelColumn(0);
        control(QStringLiteral("Label25"))->setText(levelCaption(levelColumn(1)) + QStringLiteral(": "));
        control(QStringLiteral("Field19"))->dataField = levelColumn(1);
    }
    const char* const heads[][2] = {{"Label1", "Label2"}, {"Label3", "Label4"}};
    const char* const fields[][2] = {{"Field1", "Field2"}, {"Field3", "Field4"}};
    for (int i = 0; i < m_balanceLevels; ++i) {
        // Two levels give n = 4, enough for the first pair but not for the second, which needs 6.
        // The second pair then gets an empty column name, which blanks its headings and unbinds
        // its fields instead of leaving an earlier binding in place.
        const bool shown = n >= 4 + 2 * i;
        for (int k = 0; k < 2; ++k) {
            const QString column = shown ? levelColumn(2 + 2 * i + k) : QString();
            control(QString::fromLatin1(heads[i][k]))->setText(levelCaption(column));
            control(QString::fromLatin1(fields[i][k]))->dataField = column;
        }
    }
}

// Turnover, carried turnover and both forms of the balance are zeroed together; one left out would
// show the previous group's figures under the next group.
void GeneralBalanceReport::restartGroup() {
    m_running[0] = m_running[1] = m_carried[0] = m_carried[1] = Money();
    m_balance = m_balanceSums[0] = m_balanceSums[1] = Money();
}

// Take a row with debit 500, then one with credit 800. In cumulative mode the balance goes to 500
// and then to -300, so Field7 shows 500 and the next row's Field8 shows 300. Otherwise the rows
// stand alone with 500 and -800, and the two sums end at 500 and 800.
void GeneralBalanceReport::rowPrinted(SectionEvent& e) {
    const Money debit = Money::fromVariant(e.field(QStringLiteral("DebitCol"))),
                credit = Money::fromVariant(e.field(QStringLiteral("CreditCol")));
    m_running[0] += debit;
    m_running[1] += credit;
    m_balance = m_cumulative ? m_balance + debit - credit : debit - credit;
    // Zero counts to the debit side. A negative balance is subtracted, so the second sum grows as
    // a positive size and can be printed without a sign.
    if (m_balance >= Money())
        m_balanceSums[0] += m_balance;
    else
        m_balanceSums[1] -= m_balance;
    const Money shown = m_balance;
    e.control(QStringLiteral("Field7"))->setText(shown >= Money() ? amount(shown) : QString());
    e.control(QStringLiteral("Field8"))->setText(shown < Money() ? amount(-shown) : QString());
}

// The balance split by sign, or outside cumulative mode the sums of the positive and of the
// negative row balances.
void GeneralBalanceReport::balanceCells(SectionEvent& e, const QString& debitCell,
                                        const QString& creditCell) const {
    // Outside cumulative mode `m_balance` holds just the last row's own balance, which says
    // nothing about the group, so the two sums are printed and both cells can be filled at once.
    if (!m_cumulative) {
        e.control(debitCell)->setText(amount(m_balanceSums[0]));
        e.control(creditCell)->setText(amount(m_balanceSums[1]));
        return;
    }
    // One cell is filled and the other emptied: -300 gives an empty debit cell and 300 in the
    // credit cell.
    e.control(debitCell)->setText(m_balance >= Money() ? amount(m_balance) : QString());
    e.control(creditCell)->setText(m_balance < Money() ? amount(-m_balance) : QString());
}

rptGeneralReport::rptGeneralReport(QVariantList request)
    : GeneralBalanceReport(QStringLiteral("rptGeneralReport"), PaperA3, 2, std::move(request)) {}

rptGeneralReport2::rptGeneralReport2(QVariantList request)
    : GeneralBalanceReport(QStringLiteral("rptGeneralReport2"), PaperA4, 1, std::move(request)) {
    // Setting the mode after the base constructor is early enough, because the handlers read it
    // when rows print. The comparison ignores case, and an empty name, as from a missing
    // preference, selects separate row balances.
    setCumulative(ApplicationName().toUpper() == QLatin1String("TFINANCE"));
}

namespace {

// The headings start below this height, so a header cut down to it keeps its caption line and
// loses the headings.
constexpr int kCaptionBox = 300;
const char* const kLedgerHeaders[] = {"GroupHeader2", "GroupHeader3", "GroupHeader4"};
const char* const kLedgerFooters[] = {"GroupFooter2", "GroupFooter3", "GroupFooter4"};

// The names of one level header's controls: caption box, then the column headings.
struct LedgerLevel {
    const char *codeLabel, *codeField, *nameLabel, *nameField;
    const char* headings[7]; // over the voucher, number, date, description, turnover, debit, credit
    const char *cell1, *cell2;
    const char *footerLabel, *footerDebit, *footerCredit;
};
// Indexed by level like `kLedgerHeaders` and `kLedgerFooters`, so the three tables must keep the
// same order. The seven headings pair by position with `heads` in the constructor.
const LedgerLevel kLedgerLevels[] = {
    {"Label24",
     "Field18",
     "Label25",
     "Field19",
     {"Label9", "Label54", "Label55", "Label56", "Label12", "Label7", "Label8"},
     "Field35",
     "Field36",
     "Label23",
     "Field14",
     "Field15"},
    {"Label1",
     "Field1",
     "Label2",
     "Field2",
     {"Label59", "Label62", "Label63", "Label64", "Label61", "Label57", "Label58"},
     "Field41",
     "Field42",
     "Label74",
     "Field47",
     "Field48"},
    {"Label3",
     "Field3",
     "Label4",
     "Field4",
     {"Label67", "Label70", "Label71", "Label72", "Label69", "Label65", "Label66"},
     "Field43",
     "Field44",
     "Label73",
     "Field45",
     "Field46"},
};

// Right to left: the voucher's number, date and description, then debit and credit.
constexpr int kLedgerRight = 11000, kNumber = 1100, kDate = 1100, kDebitLeft = kLeft + kAmount;
// The description runs from 3200 to 8800, the date on to 9900 and the number to 11000, so the
// description takes whatever width the other columns leave.
constexpr int kDescriptionLeft = kLeft + 2 * kAmount, kDateLeft = kLedgerRight - kNumber - kDate;

} // namespace

// Seven trailing columns are kept out of the levels, against four in the trial balance, as these
// rows bring a voucher's number, date and description besides debit and credit. All three level
// headers and footers are built here; `reportStart` hides those the result has no level for.
rptGeneralReportd::rptGeneralReportd(QVariantList request)
    : GeneralReportLayout(QStringLiteral("rptGeneralReportd"), QStringLiteral("spGeneralReportdaftar"),
                          std::move(request), 7) {
    LayoutBuilder b(*this);
    b.printWidth(kLedgerRight + 60);
    b.reportHeader(0);
    auto ph = b.pageHeader(800);
    balanceTitleHeader(ph, QStringLiteral("Label26"), QStringLiteral("گزارش دفاتر تحليلي"), kLedgerRight);
    for (int l = 0; l < 3; ++l) {
        const LedgerLevel& n = kLedgerLevels[l];
        auto gh = b.groupHeader(QString::fromLatin1(kLedgerHeaders[l]), QString(), kCaptionBox + 2 * kRow)
                      .repeatOnPage();
        gh.label(QString::fromLatin1(n.codeLabel), kLedgerRight - 1500, 0, 1500, kLine, QString()).bold();
        gh.field(QString::fromLatin1(n.codeField), kLedgerRight - 3000, 0, 1500, kLine).bold();
        gh.label(QString::fromLatin1(n.nameLabel), kLedgerRight - 4500, 0, 1500, kLine, QString()).bold();
        gh.field(QString::fromLatin1(n.nameField), kLeft, 0, kLedgerRight - 4500 - kLeft, kLine).bold();
        const struct {
            int left, top, width;
            const char* text;
        } heads[] = {
            {kDescriptionLeft, kCaptionBox, kLedgerRight - kDescriptionLeft, "اطلاعات سند"},
            {kLedgerRight - kNumber, kCaptionBox + kRow, kNumber, "شماره سند"},
            {kDateLeft, kCaptionBox + kRow, kDate, "تاريخ سند"},
            {kDescriptionLeft, kCaptionBox + kRow, kDateLeft - kDescriptionLeft, "شرح سند/نقل از صفحه قبل"},
            {kLeft, kCaptionBox, 2 * kAmount, "گردش حساب"},
            {kDebitLeft, kCaptionBox + kRow, kAmount, "بدهكار"},
            {kLeft, kCaptionBox + kRow, kAmount, "بستانكار"},
        };
        for (int i = 0; i < 7; ++i)
            gh.label(QString::fromLatin1(n.headings[i]), heads[i].left, heads[i].top, heads[i].width, kLine,
                     QString::fromUtf8(heads[i].text))
                .bold()
                .align(HAlign::Center);
        // Beside the carried-over heading; the turnover carried is in the page footer.
        gh.field(QString::fromLatin1(n.cell1), kDebitLeft, 0, kAmount, kLine).hidden();
        gh.field(QString::fromLatin1(n.cell2), kLeft, 0, kAmount, kLine).hidden();
    }
    auto d = b.detail(kRow);
    d.field(QStringLiteral("Field38"), kLedgerRight - kNumber, 30, kNumber, kLine,
            QStringLiteral("acc_doc_temp_no"))
        .align(HAlign::Center);
    d.field(QStringLiteral("Field39"), kDateLeft, 30, kDate, kLine, QStringLiteral("issue_date"),
            QStringLiteral("##/##/##"))
        .align(HAlign::Center);
    d.field(QStringLiteral("Field40"), kDescriptionLeft, 30, kDateLeft - kDescriptionLeft, kLine,
            QStringLiteral("description"));
    d.field(QStringLiteral("Field5"), kDebitLeft, 30, kAmount, kLine, QStringLiteral("DebitCol"),
            kAmountFormat)
        .align(HAlign::Left);
    d.field(QStringLiteral("Field6"), kLeft, 30, kAmount, kLine, QStringLiteral("CreditCol"), kAmountFormat)
        .align(HAlign::Left);
    int rule = 0;
    for (int x : {kLeft, kDebitLeft, kDescriptionLeft, kDateLeft, kDateLeft + kDate, kLedgerRight})
        d.line(QStringLiteral("Line%1").arg(++rule), x, 0, x, kRow).stretchToBand();
    // With three levels a row's bookmark reads like 1\11\1101. The limit of 3 matches the headers
    // built above, and without levels there are no keys and no bookmark is added.
    d.onBeforePrint([this](SectionEvent& e) {
        m_running[0] += Money::fromVariant(e.field(QStringLiteral("DebitCol")));
        m_running[1] += Money::fromVariant(e.field(QStringLiteral("CreditCol")));
        QStringList keys;
        for (int l = 0; l < std::min(3, levelCount()); ++l)
            keys << e.field(levelColumn(2 * l)).toString();
        if (!keys.isEmpty()) e.addBookmark(keys.join(QLatin1Char('\\')));
    });
    // Footers are added innermost first, the reverse of the headers, so that the bands mirror each
    // other around the rows.
    for (int l = 2; l >= 0; --l) {
        const LedgerLevel& n = kLedgerLevels[l];
        auto gf = b.groupFooter(QString::fromLatin1(kLedgerFooters[l]), kRow + 60);
        gf.label(QString::fromLatin1(n.footerLabel), kDescriptionLeft, 30, kLedgerRight - kDescriptionLeft,
                 kLine, QString())
            .bold();
        const QString group = QString::fromLatin1(kLedgerHeaders[l]);
        gf.field(QString::fromLatin1(n.footerDebit), kDebitLeft, 30, kAmount, kLine,
                 QStringLiteral("DebitCol"), kAmountFormat)
            .sum(SummaryScope::Group, group)
            .bold()
            .align(HAlign::Left);
        gf.field(QString::fromLatin1(n.footerCredit), kLeft, 30, kAmount, kLine, QStringLiteral("CreditCol"),
                 kAmountFormat)
            .sum(SummaryScope::Group, group)
            .bold()
            .align(HAlign::Left);
        gf.line(QStringLiteral("LineFooter%1").arg(l), kLeft, 15, kLedgerRight, 15);
        gf.onFormat([this, l, n](SectionEvent& e) {
            e.control(QString::fromLatin1(n.footerLabel))->setText(footerCaption(l, e));
        });
        // Only the level-1 footer resets the running turnover, so the page footer's figure runs on
        // across lower level breaks and across pages. If a group prints 100 on one page and 50 on
        // the next, and does not end there, the page footers show 100 and 150.
        if (l == 0) gf.onBeforePrint([this](SectionEvent&) { m_running[0] = m_running[1] = Money(); });
    }
    auto pf = b.pageFooter(kRow + 60);
    pf.label(QStringLiteral("Label39"), kDescriptionLeft, 30, 1800, kLine, QStringLiteral(": ته جمع صفحه"))
        .bold();
    pf.field(QStringLiteral("Field30"), kDebitLeft, 30, kAmount, kLine).bold().align(HAlign::Left);
    pf.field(QStringLiteral("Field31"), kLeft, 30, kAmount, kLine).bold().align(HAlign::Left);
    pf.onFormat([this](SectionEvent& e) {
        e.control(QStringLiteral("Field30"))->setText(amount(m_running[0]));
        e.control(QStringLiteral("Field31"))->setText(amount(m_running[1]));
    });
    auto rf = b.reportFooter(kRow + 60);
    rf.label(QStringLiteral("Label75"), kDescriptionLeft, 30, 1800, kLine, QStringLiteral(": جمع گزارش"))
        .bold();
    // Summed by the report over all its rows, so the resets of `m_running` at each group do not
    // touch it.
    rf.field(QStringLiteral("Field49"), kDebitLeft, 30, kAmount, kLine, QStringLiteral("DebitCol"),
             kAmountFormat)
        .sum(SummaryScope::Report)
        .bold()
        .align(HAlign::Left);
    rf.field(QStringLiteral("Field50"), kLeft, 30, kAmount, kLine, QStringLiteral("CreditCol"), kAmountFormat)
        .sum(SummaryScope::Report)
        .bold()
        .align(HAlign::Left);

    addRunRestart([this] { m_running[0] = m_running[1] = Money(); });
    onReportStart = [this](Report&) {
        PageSettings.PaperSize = PaperLetter;
        reportStart();
    };
    applyFrame(FrameSpec().printer(0, PaperLetter).title(QStringLiteral("Label26")));
}

void rptGeneralReportd::reportStart() {
    start();
    // With two levels the headers come out 300 and 960 high and the third is hidden. A result with
    // more than three levels has only its first three shown.
    const int levels = std::min(3, levelCount());
    for (int l = 0; l < 3; ++l) {
        Section* header = section(QString::fromLatin1(kLedgerHeaders[l]));
        Section* footer = section(QString::fromLatin1(kLedgerFooters[l]));
        const bool shown = l < levels;
        // Level 1 stays visible even without any level, because its header is then the one that
        // brings the column headings.
        header->visible = footer->visible = shown || l == 0;
        // The lowest level shown heads the rows with the column headings; the ones above it keep
        // their caption box only.
        header->height = l + 1 < levels ? kCaptionBox : kCaptionBox + 2 * kRow;
        // A hidden header takes level 1's column, so it breaks together with level 1 and adds no
        // groups of its own.
        header->groupField = levelColumn(shown ? 2 * l : 0);
        if (!shown) continue;
        const LedgerLevel& n = kLedgerLevels[l];
        control(QString::fromLatin1(n.codeLabel))
            ->setText(levelCaption(levelColumn(2 * l)) + QStringLiteral(": "));
        control(QString::fromLatin1(n.codeField))->dataField = levelColumn(2 * l);
        control(QString::fromLatin1(n.nameLabel))
            ->setText(levelCaption(levelColumn(2 * l + 1)) + QStringLiteral(": "));
        control(QString::fromLatin1(n.nameField))->dataField = levelColumn(2 * l + 1);
    }
}

// ":" + the level's key + " جمع " + the caption of its name column without "شرح ".
QString rptGeneralReportd::footerCaption(int level, const SectionEvent& e) const {
    // For key 11 of GroupCode the name column's caption "شرح گروه" is cut to "گروه", and the
    // footer reads ":11 جمع گروه".
    QString name = levelCaption(levelColumn(2 * level + 1));
    name.remove(QStringLiteral("شرح "));
    return QStringLiteral(":") + e.field(levelColumn(2 * level)).toString() + QStringLiteral(" جمع ") + name;
}

// A failed query, a missing row and a null value all come back as an empty string, so callers
// cannot tell them apart. Errors are cleared afterwards too, so that a failure here is not
// reported by a later check on the same connection.
QString ApplicationName() {
    gMainConn->ClearErrors();
    const Recordset rs = gMainConn->OpenRecordset(
        QStringLiteral("SELECT PrefVarCharValue FROM Preferences WHERE lower(PreferenceKey) = ?"),
        {QStringLiteral("appname")});
    gMainConn->ClearErrors();
    if (!rs.isValid() || rs.rows().rows.isEmpty()) return QString();
    const QVariant v = rs.rows().rows.first().value(0);
    return v.isNull() ? QString() : v.toString();
}

} // namespace layouts
