/*
 * Builds two banded ledger layouts whose rows come from stored procedures. The constructors lay
 * out the bands and attach handlers, while the queries wait for onReportStart, which calls
 * reportStart(). Detail handlers add each printed row to m_debit and m_credit, the footers read
 * those sums, and the group footer clears them once printed so that the next group starts at zero.
 * DaftarGeneral lists its items first and reads their rows in batches; SanadGeneral loads one
 * recordset through fetch(). Both find controls by name at run time, so a name used in a
 * constructor must match its later lookups.
 */
#include "reports/management/LedgerBookLayouts.h"

#include "base/JalaliCalendar.h"
#include "core/LoginState.h"
#include "platform/CConnection.h"
#include "platform/MessageBox.h"
#include "platform/report/DataControl.h"
#include "platform/report/Format.h"
#include "platform/report/LayoutBuilder.h"
#include "reports/daftarkol/LedgerLayouts.h"
#include "reports/ReportColumns.h"

#include <numeric>
#include <QHash>

using namespace report;

namespace layouts {

namespace {

constexpr int kRight = 11500, kLine = 300, kText = 285;
const QString kAmount = QStringLiteral("#,###");
const QString kGroup = QStringLiteral("GroupHeader1");

// The print width, an empty report header and the page header both layouts share: company,
// title, page, fiscal year, the range and the report's date.
void rangeHeader(LayoutBuilder& b, bool reportDate) {
    b.printWidth(kRight);
    b.reportHeader(0);
    auto ph = b.pageHeader(0);
    // The labels without text are filled later by name: Label42 and Label43 by showRange(), Label2
    // by reportStart(). The names rptcap, fyear and pagel are passed on in levelFrame().
    ph.label(QStringLiteral("rptcap"), 0, 0, kRight, 400, QString())
        .fontSize(12)
        .bold()
        .align(HAlign::Center);
    ph.label(QStringLiteral("Label2"), 3500, 420, 4500, 330, QString())
        .fontSize(10)
        .bold()
        .align(HAlign::Center);
    ph.label(QStringLiteral("pagel"), 100, 450, 1800, kText, QString()).align(HAlign::Left);
    ph.label(QStringLiteral("fyear"), 100, 750, 2600, kText, QString()).align(HAlign::Left);
    auto date = ph.label(QStringLiteral("LBLREportDate"), 8500, 450, 3000, kText, QString());
    // Hidden instead of left out, so the label can be found by name in both layouts.
    if (!reportDate) date.hidden();
    ph.label(QStringLiteral("Label44"), 10300, 750, 1200, kText, QStringLiteral(": از تاريخ"));
    ph.label(QStringLiteral("Label42"), 8800, 750, 1500, kText, QString());
    ph.label(QStringLiteral("Label45"), 10300, 1050, 1200, kText, QStringLiteral(": تا تاريخ"));
    ph.label(QStringLiteral("Label43"), 8800, 1050, 1500, kText, QString());
    ph.field(QStringLiteral("cap"), 3000, 1050, 5500, kText).align(HAlign::Center);
    // The band opens with height 0 and gets its real height here. Its lowest controls end at 1050
    // + 285 = 1335, which fits in 1400.
    ph.height(1400);
}

// Vertical rules of a row at these x, run through the band as laid out.
void rowRules(SectionBuilder& s, std::initializer_list<int> xs) {
    // The names follow the order of xs, so nine positions give Line1 to Line9.
    int n = 0;
    for (int x : xs)
        s.line(QStringLiteral("Line%1").arg(++n), x, 0, x, kLine).stretchToBand();
}

} // namespace

QVariantList levelReportRequest(const ManagementSelection& selection) {
    // The order is a contract: call() binds the values by position, and showRange() and level()
    // read positions 0, 1 and 2 back. The two empty texts hold places 3 and 4, so the conditions
    // stay at 5. The last value is 1 for InsertTime and 0 for another date column.
    const server::ReportConditions& c = selection.conditions;
    return {c.fromDate,
            c.toDate,
            selection.level,
            QString(),
            QString(),
            QVariant::fromValue(c),
            c.dateColumn == server::ReportDateColumn::InsertTime ? 1 : 0};
}

LevelReport::LevelReport(const QString& layoutName, const QString& procedure, int timeout,
                         QVariantList request)
    : m_procedure(procedure), m_timeout(timeout), m_request(std::move(request)) {
    name = layoutName;
    addDataControl();
    // The group footer clears the sums only after it has printed, so a run that stops inside a
    // group would leave its amounts behind for the next run of the same object.
    addRunRestart([this] { m_debit = m_credit = m_carriedDebit = m_carriedCredit = Money(); });
}

FrameSpec LevelReport::levelFrame() {
    return FrameSpec(SetupKind::Bound)
        .printer(Portrait, PaperLetter)
        .title(QStringLiteral("rptcap"))
        .year(QStringLiteral("fyear"))
        .page(QStringLiteral("pagel"))
        .setting(1500);
}

QString LevelReport::amount(Money m) {
    return formatMoney(m, kAmount);
}

void LevelReport::showRange() {
    // SanadGeneral's group footer copies the text of these two labels, so they must be filled
    // before that footer is formatted.
    control(QStringLiteral("Label42"))->setText(ShortDateToLongDisplay(m_request.value(0).toString()));
    control(QStringLiteral("Label43"))->setText(ShortDateToLongDisplay(m_request.value(1).toString()));
}

Recordset LevelReport::call(const QString& procedure, const QVariantList& values) {
    // Cleared first, so that the error text shown below comes from this call and not from an
    // earlier one.
    gMainConn->ClearErrors();
    CCommand command = gMainConn->Command(procedure);
    command.CommandTimeout = m_timeout;
    bool ok = command.Refresh();
    // Parameters count from 1 and values from 0, so the level at position 2 goes to parameter 3.
    // After a failed Refresh nothing is bound, Execute is skipped and control falls through to the
    // message.
    for (int i = 0; ok && i < int(values.size()); ++i)
        command.setParameter(i + 1, values.at(i));
    Recordset rows;
    if (ok && command.Execute(&rows)) return rows;
    // An empty book would read as a period without vouchers.
    TemplateMsgBox(gMainConn->FirstErrorText(), mb::Critical, QStringLiteral("خطا"));
    // The user has seen the error, so it is not left for a later reader of the connection.
    gMainConn->ClearErrors();
    return Recordset();
}

bool LevelReport::fetch() {
    // Written before the call, so the header carries the dates even when the procedure fails.
    showRange();
    const Recordset rows = call(m_procedure, m_request);
    DataControl1()->Connection = gMainConn.get();
    // A failed call puts a recordset over an empty RowSet into the data control in place of the
    // invalid one. The report then has no rows, and the return value tells this apart from a
    // period that has none.
    DataControl1()->Recordset = rows.isValid() ? rows : Recordset(server::RowSet());
    return rows.isValid();
}

namespace {

// Right to left as printed.
constexpr Column kRow{10900, 600}, kVoucher{10000, 900}, kDate{9100, 900}, kDesc{5700, 3400},
    kDebit{4300, 1400}, kCredit{2900, 1400}, kDebitBalance{1500, 1400}, kCreditBalance{100, 1400};
// The headings run from 400 to 1400 and the carried row starts 20 below them, at 1420.
constexpr int kHeadings = 400, kHeadingBlock = 1000, kCarriedTop = kHeadings + kHeadingBlock + 20;

// Indexed by the level, 0 to 4, so the order must follow the levels.
const char* const kLedgerTitles[] = {"دفتر گروه", "دفتر كل", "دفتر معين", "دفتر تفصيلي", "دفتر مركز ارزش"};

// Four amounts under the debit, credit and the two balance columns.
void amountCells(SectionBuilder& s, const char* const (&names)[4], int top, bool bold = false) {
    // Names and columns are paired by index. kCarried, kPageEnd and kTotals therefore list debit,
    // credit, debit balance and credit balance in that order, and showSums() writes by the same
    // order.
    const Column columns[] = {kDebit, kCredit, kDebitBalance, kCreditBalance};
    for (int i = 0; i < 4; ++i) {
        auto c = cell(s, QString::fromLatin1(names[i]), columns[i], top, kText).align(HAlign::Left);
        if (bold) c.bold();
    }
}

// Debit, credit and their balance split by sign into the four cells.
void showSums(SectionEvent& e, const char* const (&names)[4], Money debit, Money credit) {
    // A debit of 500 and a credit of 800 are written as they stand, and showBalance() gets the
    // difference, -300, with the two balance cells.
    e.control(QString::fromLatin1(names[0]))->setText(formatMoney(debit, kAmount));
    e.control(QString::fromLatin1(names[1]))->setText(formatMoney(credit, kAmount));
    showBalance(*e.control(QString::fromLatin1(names[2])), *e.control(QString::fromLatin1(names[3])),
                debit - credit);
}

const char* const kCarried[] = {"Field34", "Field35", "Field36", "Field37"};
const char* const kPageEnd[] = {"Field30", "Field31", "Field32", "Field33"};
const char* const kTotals[] = {"Field21", "Field22", "Field23", "Field24"};

} // namespace

QString DaftarGeneral::columnCaption(const QString& column) {
    // Built once, on the first call. The lookup is case-sensitive, so a column the procedure
    // spells differently gets no caption.
    static const QHash<QString, QString> captions{
        {QStringLiteral("GroupCode"), QStringLiteral("شماره گروه")},
        {QStringLiteral("GroupDesc"), QStringLiteral("شرح گروه")},
        {QStringLiteral("MainCode"), QStringLiteral("شماره كل")},
        {QStringLiteral("MainDesc"), QStringLiteral("شرح كل")},
        {QStringLiteral("AgentCode"), QStringLiteral("شماره معين")},
        {QStringLiteral("AgentDesc"), QStringLiteral("شرح معين")},
        {QStringLiteral("DetailCode"), QStringLiteral("شماره تفصيلي")},
        {QStringLiteral("DetailDesc"), QStringLiteral("شرح تفصيلي")},
        {QStringLiteral("CostCode"), QStringLiteral("شماره مركز ارزش")},
        {QStringLiteral("CostDesc"), QStringLiteral("شرح مركز ارزش")},
        {QStringLiteral("DocumCode"), QStringLiteral("شماره سند")},
        {QStringLiteral("DocumDesc"), QStringLiteral("شرح سند")},
    };
    return captions.value(column);
}

DaftarGeneral::DaftarGeneral(QVariantList request, int itemsARead)
    : LevelReport(QStringLiteral("DaftarGeneral"), QStringLiteral("spGR"), 40000, std::move(request)),
      m_itemsARead(itemsARead) {
    LayoutBuilder b(*this);
    rangeHeader(b, true);

    // The group field stays empty here because the column depends on the level; reportStart() sets
    // it from the result. Repeating the header brings the headings and the carried row to the
    // group's further pages.
    auto gh = b.groupHeader(kGroup, QString(), kCarriedTop + kLine).repeatOnPage();
    gh.label(QStringLiteral("Label3"), 9700, 60, 1800, kText, QString()).bold();
    gh.field(QStringLiteral("Field29"), 8000, 60, 1650, kText).bold();
    gh.label(QStringLiteral("Label41"), 6300, 60, 1650, kText, QString()).bold();
    gh.field(QStringLiteral("Field1"), 100, 60, 6150, kText).bold();
    // The first four headings take the whole block. Turnover and balance take its upper half, and
    // their debit and credit headings the lower half.
    const int half = kHeadingBlock / 2;
    // Each spans two neighbouring columns: turnover runs from 2900 to 5700 and balance from 100 to
    // 2900, both 2800 wide.
    const Column turnover{kCredit.left, kDebit.right() - kCredit.left},
        balance{kCreditBalance.left, kDebitBalance.right() - kCreditBalance.left};
    headings(gh, 4, kHeadings, kHeadingBlock,
             {{"رديف", kRow}, {"شماره سند", kVoucher}, {"تاريخ", kDate}, {"شرح سند", kDesc}});
    headings(gh, 8, kHeadings, half, {{"گـــــــــــردش", turnover}, {"مـــــــانــــده", balance}});
    headings(gh, 10, kHeadings + half, half,
             {{"بدهـــكار", kDebit},
              {"بستانكــار", kCredit},
              {"بدهـــكار", kDebitBalance},
              {"بستانكــار", kCreditBalance}});
    gh.line(QStringLiteral("Line1"), kCreditBalance.left, kHeadings, kRight, kHeadings);
    gh.line(QStringLiteral("Line2"), kCreditBalance.left, kHeadings + kHeadingBlock, kRight,
            kHeadings + kHeadingBlock);
    gh.label(QStringLiteral("Label40"), kDesc.left, kCarriedTop, kDesc.width, kText,
             QStringLiteral("نقل از صفحه قبل"));
    amountCells(gh, kCarried, kCarriedTop);
    // On a group's first page the carried sums are zero, because the footer of the group before
    // cleared them. On later pages they hold what the page footer stored.
    gh.onFormat([this](SectionEvent& e) { showSums(e, kCarried, m_carriedDebit, m_carriedCredit); });
    gh.onBeforePrint([](SectionEvent& e) {
        // The repeated headers are passed over, so a group gets one bookmark however many pages it
        // fills. The field name is read at print time, since reportStart() sets it after this
        // handler is attached.
        if (!e.repeated) e.addBookmark(e.field(e.section.groupField).toString());
    });

    auto d = b.detail(kLine);
    // This cell has no data column; its name goes to the frame through row() at the end of the
    // constructor.
    cell(d, QStringLiteral("rowl"), kRow, 0, kText).align(HAlign::Center);
    cell(d, QStringLiteral("txtDocumCode"), kVoucher, 0, kText, QStringLiteral("DocumCode"))
        .align(HAlign::Center);
    cell(d, QStringLiteral("txtISSUE_DATE"), kDate, 0, kText, QStringLiteral("ISSUE_DATE"),
         QStringLiteral("##/##/##"))
        .align(HAlign::Center);
    cell(d, QStringLiteral("txtDocumDesc"), kDesc, 0, kText, QStringLiteral("DocumDesc"));
    cell(d, QStringLiteral("txtDebitCol"), kDebit, 0, kText, QStringLiteral("DebitCol"), kAmount)
        .align(HAlign::Left);
    cell(d, QStringLiteral("txtCreditCol"), kCredit, 0, kText, QStringLiteral("CreditCol"), kAmount)
        .align(HAlign::Left);
    // The balance cells have no data column, because a running balance depends on the rows printed
    // before; the handler below fills them.
    cell(d, QStringLiteral("txtDebitMandeh"), kDebitBalance, 0, kText).align(HAlign::Left);
    cell(d, QStringLiteral("txtCreditMandeh"), kCreditBalance, 0, kText).align(HAlign::Left);
    // The columns touch, so one rule serves two of them: kDebit ends at 4300 + 1400 = 5700, where
    // kDesc begins. Eight left edges and kRight close the row on both sides.
    rowRules(d, {kCreditBalance.left, kDebitBalance.left, kCredit.left, kDebit.left, kDesc.left, kDate.left,
                 kVoucher.left, kRow.left, kRight});
    // After the page break the row may bring: it counts on the page it is printed on.
    d.onBeforePrint([this](SectionEvent& e) {
        // Both sums must include this row before the balance is shown. A debit of 100 followed by
        // a credit of 30 gives balances of 100 and then 70.
        m_debit += Money::fromVariant(e.field(QStringLiteral("DebitCol")));
        m_credit += Money::fromVariant(e.field(QStringLiteral("CreditCol")));
        showBalance(*e.control(QStringLiteral("txtDebitMandeh")),
                    *e.control(QStringLiteral("txtCreditMandeh")), m_debit - m_credit);
    });

    auto gf = b.groupFooter(QStringLiteral("GroupFooter1"), 2 * kLine);
    gf.line(QStringLiteral("Line10"), kCreditBalance.left, 30, kRight, 30);
    gf.label(QStringLiteral("Label38"), 8000, 60, 3500, kText, QStringLiteral("جمع  تفصيلي")).bold();
    gf.label(QStringLiteral("Label37"), kDesc.left, 60, 2250, kText, QString()).bold();
    amountCells(gf, kTotals, 60, true);
    gf.onFormat([this](SectionEvent& e) {
        // Shows the value the group was formed on, taken through the group field because the
        // column differs by level.
        e.control(QStringLiteral("Label37"))->setText(e.field(section(kGroup)->groupField).toString());
        showSums(e, kTotals, m_debit, m_credit);
    });
    // Once printed: a footer moved to the next page leaves the page before its sums.
    gf.onAfterPrint(
        [this](SectionEvent&) { m_debit = m_credit = m_carriedDebit = m_carriedCredit = Money(); });

    auto pf = b.pageFooter(400);
    pf.box(QStringLiteral("Shape1"), kCreditBalance.left, 30, kRight - kCreditBalance.left, 330)
        .backColor(QColor(224, 224, 224));
    pf.label(QStringLiteral("Label39"), kDesc.left, 60, kDesc.width, kText, QStringLiteral(": ته جمع صفحه"))
        .bold();
    amountCells(pf, kPageEnd, 60, true);
    // The rows printed so far: a row moved on to the next page is not counted yet.
    pf.onFormat([this](SectionEvent& e) {
        showSums(e, kPageEnd, m_debit, m_credit);
        // Stored for the header of the next page: sums of 500 and 200 here appear there as the
        // carried row with a balance of 300. When the group's footer has already printed on this
        // page, the sums are zero and nothing is carried.
        m_carriedDebit = m_debit;
        m_carriedCredit = m_credit;
    });
    b.reportFooter(0);

    // The queries wait for the report's start, so building the layout does not touch the database.
    onReportStart = [this](Report&) { reportStart(); };
    applyFrame(levelFrame().row(QStringLiteral("rowl")));
}

void DaftarGeneral::reportStart() {
    // A level outside 0 to 4 takes the nearest title, so 7 reads entry 4 and not past the array.
    // The request keeps the level as it was given.
    control(QStringLiteral("Label2"))->setText(QString::fromUtf8(kLedgerTitles[std::clamp(level(), 0, 4)]));
    showRange();
    // Empties the data control and drops the old row source before the first query. If that query
    // fails, the early return leaves a report without rows and not the rows of an earlier run.
    DataControl1()->Connection = gMainConn.get();
    DataControl1()->Recordset = Recordset(server::RowSet());
    setRowSource(nullptr);
    const Recordset items = call(QStringLiteral("spGRAccounts"), request());
    if (!items.isValid()) return;
    // Only the first column of the list is used, kept as text.
    QStringList codes;
    for (const QVariantList& row : items.rows().rows)
        codes << row.value(0).toString();
    // The keys are 0, 1, 2 and so on. Twelve items read five at a time give places 0 to 4, 5 to 9
    // and 10 to 11.
    QList<qint64> keys(codes.size());
    std::iota(keys.begin(), keys.end(), qint64(0));
    // The keys are the items' places in the list: a code is text, and only its whole text names
    // the item.
    auto rows = std::make_unique<BatchedSource>(
        std::move(keys), m_itemsARead, [this, codes, values = request()](const QList<qint64>& part) {
            // Batches can be read after reportStart() has returned, so the codes and the request
            // are captured by value. The captured this is needed for call(), so the layout must
            // outlive the source.
            QStringList some;
            for (qint64 k : part)
                some << codes.at(k);
            // The codes of the batch follow the seven request values as an eighth. Wrapping the
            // list in one QVariant keeps it a single parameter, however many codes it holds.
            return call(QStringLiteral("spGR"), values + QVariantList{QVariant(some)});
        });
    // Taken before the move below, which leaves rows null.
    const QStringList columns = rows->columns();
    setRowSource(std::move(rows));
    // With four columns or fewer the captions, the data fields and the group field stay as they
    // are.
    if (columns.size() <= 4) return;
    control(QStringLiteral("Label3"))->setText(QStringLiteral(": ") + columnCaption(columns.at(0)));
    control(QStringLiteral("Label41"))->setText(QStringLiteral(": ") + columnCaption(columns.at(1)));
    // Field29 and the group field get the same first column, so the code in the header is the one
    // the groups break on.
    control(QStringLiteral("Field29"))->dataField = columns.at(0);
    control(QStringLiteral("Field1"))->dataField = columns.at(1);
    section(kGroup)->groupField = columns.at(0);
}

namespace {

// The columns touch from 100 up to 11500, which is kRight: credit ends at 2100, debit at 4100, the
// name at 9700.
constexpr Column kCode{9700, 1800}, kName{4100, 5600}, kSumDebit{2100, 2000}, kSumCredit{100, 2000};

struct SummaryTitles {
    const char *title, *code, *name;
};
// Indexed by the level, as kLedgerTitles is.
const SummaryTitles kSummaryTitles[] = {
    {"خلاصه سند بر اساس گروه", "كد گروه", "شرح گروه"},
    {"خلاصه سند بر اساس كل", "كد كل", "شرح كل"},
    {"خلاصه سند بر اساس معين", "كد معين", "شرح معين"},
    {"خلاصه سند بر اساس تفصيلي", "كد تفصيلي", "شرح تفصيلي"},
    {"خلاصه سند بر اساس مركز ارزش", "كد مركز ارزش", "شرح مركز ارزش"},
};

} // namespace

SanadGeneral::SanadGeneral(QVariantList request)
    : LevelReport(QStringLiteral("SanadGeneral"), QStringLiteral("spGeneralSanad"), 400, std::move(request)) {
    LayoutBuilder b(*this);
    rangeHeader(b, false);

    // Here the group column is known in advance, so unlike in DaftarGeneral it is set at once. A
    // new value in it ends the group, prints its totals and starts the sums again.
    auto gh = b.groupHeader(kGroup, QStringLiteral("ACC_MAIN_CODE"), 2 * kLine).repeatOnPage();
    // The number is that of the first label, so the two empty headings are Label25 and Label26,
    // which reportStart() fills by level.
    headings(gh, 25, 60, kText,
             {{"", kCode}, {"", kName}, {"بدهـــكار", kSumDebit}, {"بستانكــار", kSumCredit}});
    gh.line(QStringLiteral("Line6"), kSumCredit.left, 30, kRight, 30);
    gh.line(QStringLiteral("Line7"), kSumCredit.left, 2 * kLine - 15, kRight, 2 * kLine - 15);

    auto d = b.detail(kLine);
    cell(d, QStringLiteral("txtCode"), kCode, 0, kText, QStringLiteral("Code")).align(HAlign::Center);
    // No data column is given, because the handler below writes the text.
    cell(d, QStringLiteral("txtDesc"), kName, 0, kText);
    cell(d, QStringLiteral("txtDebit"), kSumDebit, 0, kText, QStringLiteral("Debit"), kAmount)
        .align(HAlign::Left);
    cell(d, QStringLiteral("txtCredit"), kSumCredit, 0, kText, QStringLiteral("Credit"), kAmount)
        .align(HAlign::Left);
    rowRules(d, {kSumCredit.left, kSumDebit.left, kName.left, kCode.left, kRight});
    d.onFormat([](SectionEvent& e) {
        const QString desc = e.field(QStringLiteral("Desc")).toString();
        const bool credit = Money::fromVariant(e.field(QStringLiteral("Credit"))) > Money();
        // A row with a credit above zero gets 20 spaces after its text; a zero or negative credit
        // leaves the text as it is.
        e.control(QStringLiteral("txtDesc"))->setText(credit ? desc + QString(20, QLatin1Char(' ')) : desc);
    });
    // Added up at printing and not in the format handler above, so that a row moved to the next
    // page counts where it is printed.
    d.onBeforePrint([this](SectionEvent& e) {
        m_debit += Money::fromVariant(e.field(QStringLiteral("Debit")));
        m_credit += Money::fromVariant(e.field(QStringLiteral("Credit")));
    });

    auto gf = b.groupFooter(QStringLiteral("GroupFooter1"), 1800);
    gf.line(QStringLiteral("Line8"), kSumCredit.left, 30, kRight, 30);
    gf.label(QStringLiteral("Label38"), kName.left, 60, kName.width, kText, QStringLiteral(":جمع")).bold();
    cell(gf, QStringLiteral("Field21"), kSumDebit, 60, kText).bold().align(HAlign::Left);
    cell(gf, QStringLiteral("Field22"), kSumCredit, 60, kText).bold().align(HAlign::Left);
    gf.label(QStringLiteral("Label50"), 100, 420, kRight - 100, 330, QString()).bold().wrap();
    gf.field(QStringLiteral("txt"), 100, 800, kRight - 100, kText);
    signatures(gf, 1250, 51);
    gf.field(QStringLiteral("username"), 100, 1250, 2000, kText).hidden();
    gf.onFormat([this](SectionEvent& e) {
        e.control(QStringLiteral("Field21"))->setText(amount(m_debit));
        e.control(QStringLiteral("Field22"))->setText(amount(m_credit));
        e.control(QStringLiteral("Label50"))->setText(rialsInWords(m_debit));
        e.control(QStringLiteral("username"))->setText(gUserName);
        // The two dates stand in the page header, outside this section, so they are fetched
        // through the report's own control() and not through the event.
        e.control(QStringLiteral("txt"))
            ->setText(QStringLiteral("خلاصه سند از تاريخ  ") + control(QStringLiteral("Label42"))->text +
                      QStringLiteral("  تا تاريخ  ") + control(QStringLiteral("Label43"))->text);
    });
    // The carried sums are not touched, since this layout has no carried row.
    gf.onAfterPrint([this](SectionEvent&) { m_debit = m_credit = Money(); });

    auto pf = b.pageFooter(0);
    // Hidden fields in a band of height 0 take no room on the page; the handler below still keeps
    // the group's sums in them as text.
    pf.field(QStringLiteral("Field30"), kSumDebit.left, 0, kSumDebit.width, 0).hidden();
    pf.field(QStringLiteral("Field31"), kSumCredit.left, 0, kSumCredit.width, 0).hidden();
    pf.onFormat([this](SectionEvent& e) {
        e.control(QStringLiteral("Field30"))->setText(amount(m_debit));
        e.control(QStringLiteral("Field31"))->setText(amount(m_credit));
    });
    b.reportFooter(0);

    onReportStart = [this](Report&) { reportStart(); };
    applyFrame(levelFrame());
    // Set after applyFrame(), which receives rptcap as its title label, so this trimmed title is
    // the last text the constructor gives it.
    control(QStringLiteral("rptcap"))->setText(gCompanyTitle.trimmed());
}

void SanadGeneral::reportStart() {
    const SummaryTitles& t = kSummaryTitles[std::clamp(level(), 0, 4)];
    control(QStringLiteral("Label2"))->setText(QString::fromUtf8(t.title));
    control(QStringLiteral("Label25"))->setText(QString::fromUtf8(t.code));
    control(QStringLiteral("Label26"))->setText(QString::fromUtf8(t.name));
    // The result can be ignored: on failure fetch() has shown the message and left an empty
    // recordset, and the titles above are already set.
    fetch();
}

} // namespace layouts
