/*
 * Builds the printed ledgers and trial balances. LedgerLayout and TrialBalanceLayout each hold one
 * shared design, and the concrete reports supply its names, captions and fields through a spec;
 * makeLedgerLayout() picks the report. In a ledger, each detail row adds to m_balance and
 * m_outerBalance as it prints, the group footers show them and then clear them, while the report
 * engine's sums feed the carried row and the page totals. The format, before-print and after-print
 * handlers rely on running in that order.
 */
#include "reports/daftarkol/LedgerLayouts.h"

#include "platform/report/Format.h"
#include "platform/report/LayoutBuilder.h"
#include "server/api/LedgerReports.h"

using namespace report;

namespace layouts {

namespace {

struct Column {
    int left, width;
};
// Right to left as printed; the amounts stand in the same place in every ledger and balance.
constexpr int kRight = 11500;
// The columns touch: each left plus width is the left of the next one to the right. The amounts
// run 100, 1500, 2900, 4300 and end at 5700, where the description or account name begins; the row
// number ends at 10900 + 600 = kRight. Changing one width means moving its neighbours.
constexpr Column kRow{10900, 600}, kDebit{4300, 1400}, kCredit{2900, 1400}, kDebitBalance{1500, 1400},
    kCreditBalance{100, 1400};
constexpr Column kVoucher{10000, 900}, kDate{9100, 900}, kDescription{5700, 3400};
constexpr Column kCode{9400, 1500}, kAccount{5700, 3700};
constexpr int kLine = 300, kHeadingBlock = 1000;

const QString kAmount = QStringLiteral("#,###");

ControlBuilder cell(SectionBuilder& s, const QString& name, Column c, int top,
                    const QString& dataField = QString(), const QString& format = QString()) {
    return s.field(name, c.left, top, c.width, kLine, dataField, format);
}

// A row of four amounts; bound to `debitField` and `creditField` where they are given.
void amountRow(SectionBuilder& s, const AmountNames& n, int top, const QString& debitField = QString(),
               const QString& creditField = QString()) {
    cell(s, n.debit, kDebit, top, debitField, kAmount);
    cell(s, n.credit, kCredit, top, creditField, kAmount);
    // The balance cells are left unbound, because no field holds a balance: the format and print
    // handlers write them through showBalance().
    cell(s, n.debitBalance, kDebitBalance, top, QString(), kAmount);
    cell(s, n.creditBalance, kCreditBalance, top, QString(), kAmount);
}

// The column headings from `top` to `top` + kHeadingBlock: the leading columns, then turnover and
// balance, each over its debit and credit.
void headings(SectionBuilder& s, int top, const std::vector<std::pair<Column, QString>>& leading,
              const QString& turnover) {
    // Numbering starts at 3 because frameHeader() already uses Label2. A ledger with four leading
    // columns gets Label3 to Label12, a trial balance with three gets Label3 to Label11.
    int n = 3;
    auto heading = [&](Column c, int t, int h, const QString& caption) {
        s.label(QStringLiteral("Label%1").arg(n++), c.left, t, c.width, h, caption)
            .bold()
            .align(HAlign::Center);
    };
    for (const auto& [c, caption] : leading)
        heading(c, top, kHeadingBlock, caption);
    // The upper half carries the two captions that span a pair of columns, the lower half the
    // debit and credit under each. Turnover spans from 2900 to 5700 and the balance from 100 to
    // 2900.
    const int half = kHeadingBlock / 2;
    heading({kCredit.left, kDebit.left + kDebit.width - kCredit.left}, top, half, turnover);
    heading({kCreditBalance.left, kDebitBalance.left + kDebitBalance.width - kCreditBalance.left}, top, half,
            QStringLiteral("مـــــــانــــده"));
    for (Column c : {kDebit, kDebitBalance})
        heading(c, top + half, half, QStringLiteral("بدهـــكار"));
    for (Column c : {kCredit, kCreditBalance})
        heading(c, top + half, half, QStringLiteral("بستانكــار"));
    s.line(QStringLiteral("Line1"), kCreditBalance.left, top, kRight, top);
    s.line(QStringLiteral("Line2"), kCreditBalance.left, top + kHeadingBlock, kRight, top + kHeadingBlock);
}

// The page header's frame labels, the title and the range field; returns where it ends.
int frameHeader(SectionBuilder& ph, const QString& title) {
    // The empty labels here are named again in applyFrame() at the end of both layout
    // constructors, so a renamed label has to change in both places.
    ph.label(QStringLiteral("rptcap"), 0, 0, kRight, 400, QString())
        .fontSize(12)
        .bold()
        .align(HAlign::Center);
    ph.label(QStringLiteral("Label2"), 3500, 420, 4500, 330, title).fontSize(10).bold().align(HAlign::Center);
    ph.label(QStringLiteral("pagel"), kCreditBalance.left, 450, 1800, 285, QString()).align(HAlign::Left);
    ph.label(QStringLiteral("fyear"), kCreditBalance.left, 750, 2600, 285, QString()).align(HAlign::Left);
    ph.label(QStringLiteral("LBLREportDate"), 8500, 450, 3000, 285, QString());
    ph.field(QStringLiteral("cap"), 0, 1050, kRight, 570).align(HAlign::Center).wrap();
    // The range field ends at 1050 + 570 = 1620, and 30 are left below it.
    return 1650;
}

const QString kCarriedCaption = QStringLiteral("نقل از صفحه قبل");

} // namespace

// A balance stands in one column without a sign: 250 prints as 250 under debit, -250 as 250 under
// credit, and zero leaves both empty. Both texts are written on every call, since the same
// controls serve row after row and would otherwise keep the previous row's value.
void showBalance(Control& debitColumn, Control& creditColumn, Money debitLessCredit) {
    const bool debit = debitLessCredit > Money();
    const bool credit = debitLessCredit < Money();
    debitColumn.setText(debit ? formatMoney(debitLessCredit, kAmount) : QString());
    creditColumn.setText(credit ? formatMoney(-debitLessCredit, kAmount) : QString());
}

LedgerLayout::LedgerLayout(const LedgerSpec& spec) : m_spec(spec) {
    name = spec.name;
    addDataControl();
    LayoutBuilder b(*this);
    b.printWidth(kRight);
    // An outer level with a field makes the ledger nested. The page totals then follow the outer
    // account instead of the inner one.
    const bool nested = !spec.outer.field.isEmpty();
    const LedgerLevel& sumsLevel = nested ? spec.outer : spec.inner;

    b.reportHeader(0);
    auto ph = b.pageHeader(0);
    ph.height(frameHeader(ph, spec.title));
    // The inner account's sums from its start to the top of this page, for the carried row.
    ph.field(spec.carriedDebitSum, kDebit.left, 0, kDebit.width, 0, spec.debitField, kAmount)
        .sum(SummaryScope::Group, spec.inner.header)
        .hidden();
    ph.field(spec.carriedCreditSum, kCredit.left, 0, kCredit.width, 0, spec.creditField, kAmount)
        .sum(SummaryScope::Group, spec.inner.header)
        .hidden();

    auto levelCaption = [](SectionBuilder& s, const LedgerLevel& l) {
        s.label(l.header + QStringLiteral("Caption"), 9700, 60, 1800, kLine, l.caption).bold();
        s.field(l.codeControl, 8000, 60, 1650, kLine, l.field).bold();
        s.field(l.descControl, 3500, 60, 4450, kLine, l.descField).bold();
    };
    if (nested) {
        // The outer header is added before the inner one and its footer after the inner footer, so
        // that the outer group encloses the inner.
        auto outer = b.groupHeader(spec.outer.header, spec.outer.field, 420);
        levelCaption(outer, spec.outer);
    }
    // Repeated on each page the account continues on, which is what gives the carried row its
    // place. The section is laid out at full height, and innerHeaderFormat() chooses the height
    // for each printing.
    auto inner = b.groupHeader(spec.inner.header, spec.inner.field, spec.fullHeight).repeatOnPage();
    levelCaption(inner, spec.inner);
    // The headings end 20 above the short height. With 1620 they run from 600 to 1600; in the
    // combined ledger, with 1380, from 360 to 1360, directly below the account line that ends at
    // 360.
    headings(inner, spec.shortHeight - kHeadingBlock - 20,
             {{kRow, QStringLiteral("رديف")},
              {kVoucher, QStringLiteral("شماره سند")},
              {kDate, QStringLiteral("تاريخ")},
              {kDescription, QStringLiteral("شرح سند")}},
             QStringLiteral("گـــــــــــردش"));
    // The carried row, below the short height: shown only on the pages the account continues on.
    const int carriedTop = spec.shortHeight + 60;
    // With a short height of 1620 the row lies from 1680 to 1980, inside the full 2100 but wholly
    // below the short height. Setting the section's height is thus enough to show it or leave it
    // out.
    inner.label(QStringLiteral("CarriedCaption"), kDescription.left, carriedTop, kDescription.width, kLine,
                kCarriedCaption);
    amountRow(inner, spec.carried, carriedTop);
    inner.onFormat([this](SectionEvent& e) { innerHeaderFormat(e); });
    inner.onBeforePrint([](SectionEvent& e) { e.addBookmark(e.field(e.section.groupField).toString()); });
    // Laid out again at the account's start, the header is measured without its carried row.
    inner.onAfterPrint([this](SectionEvent& e) { e.section.height = m_spec.shortHeight; });

    auto d = b.detail(kLine);
    cell(d, QStringLiteral("rowl"), kRow, 0).align(HAlign::Center);
    cell(d, QStringLiteral("Field8"), kVoucher, 0).align(HAlign::Center);
    cell(d, QStringLiteral("Field20"), kDate, 0, QStringLiteral("ISSUE_DATE")).align(HAlign::Center);
    cell(d, QStringLiteral("Field19"), kDescription, 0, QStringLiteral("DESCRIPTION"));
    amountRow(d,
              {QStringLiteral("Field9"), QStringLiteral("Field10"), QStringLiteral("Field11"),
               QStringLiteral("Field12")},
              0, spec.debitField, spec.creditField);
    d.onFormat([](SectionEvent& e) {
        // A voucher without a final number prints its temporary one: ACC_DOC_NO null and
        // ACC_DOC_TEMP_NO 57 give 57.
        const QVariant finalNo = e.field(QStringLiteral("ACC_DOC_NO"));
        e.control(QStringLiteral("Field8"))
            ->setText((finalNo.isNull() ? e.field(QStringLiteral("ACC_DOC_TEMP_NO")) : finalNo).toString());
    });
    // After the page break a row may bring: the row counts on the page it prints on.
    d.onBeforePrint([this](SectionEvent& e) {
        // The balances are kept as credit less debit and negated for showBalance(), which takes
        // debit less credit. From zero, a debit of 300 makes m_balance -300 and prints 300 under
        // debit; a credit of 500 next makes it 200 and prints 200 under credit.
        const Money change =
            Money::fromVariant(e.field(m_spec.creditField)) - Money::fromVariant(e.field(m_spec.debitField));
        m_balance += change;
        // Kept in a single-level ledger too, where no footer shows it.
        m_outerBalance += change;
        showBalance(*e.control(QStringLiteral("Field11")), *e.control(QStringLiteral("Field12")), -m_balance);
    });

    // Adds the footer of one level; the member pointer says which running balance it shows and
    // clears.
    auto footer = [&](const LedgerLevel& l, Money LedgerLayout::*balance) {
        auto f = b.groupFooter(l.footer, 2 * kLine);
        f.label(l.footer + QStringLiteral("Caption"), 7000, 60, 3900, kLine, l.footerCaption).bold();
        f.label(l.footerKey, kDescription.left, 60, 1250, kLine, QString()).bold();
        amountRow(f, l.footerAmounts, 60, m_spec.debitField, m_spec.creditField);
        // amountRow() binds the two cells to the row fields; wrapping them again turns them into
        // sums over the group.
        ControlBuilder(*f.section().control(l.footerAmounts.debit)).sum(SummaryScope::Group);
        ControlBuilder(*f.section().control(l.footerAmounts.credit)).sum(SummaryScope::Group);
        f.line(l.footer + QStringLiteral("Line"), kCreditBalance.left, 30, kRight, 30);
        // The handlers run long after this constructor and keep this pointer, so the footers are
        // given levels of m_spec. The constructor's argument is a temporary in the concrete
        // ledgers and is gone by then.
        const LedgerLevel* level = &l;
        f.onFormat([this, level, balance](SectionEvent& e) {
            e.control(level->footerKey)->setText(e.field(level->field).toString());
            showBalance(*e.control(level->footerAmounts.debitBalance),
                        *e.control(level->footerAmounts.creditBalance), -(this->*balance));
        });
        // The format step still needs the balance, so it is cleared once the footer has printed.
        // Without this the next account would open with the balance of the one before. The inner
        // footer clears its own balance and leaves the outer one running across its inner
        // accounts.
        f.onAfterPrint([this, balance](SectionEvent&) { this->*balance = Money(); });
    };
    footer(m_spec.inner, &LedgerLayout::m_balance);
    if (nested) footer(m_spec.outer, &LedgerLayout::m_outerBalance);

    auto pf = b.pageFooter(2 * kLine);
    pf.line(QStringLiteral("Line3"), kCreditBalance.left, 30, kRight, 30);
    pf.label(QStringLiteral("PageEndCaption"), kDescription.left, 60, kDescription.width, kLine,
             QStringLiteral(": ته جمع صفحه"))
        .bold();
    amountRow(pf, spec.pageEnd, 60, spec.debitField, spec.creditField);
    // These sums run from the start of the account at sumsLevel, not from the top of the page: on
    // an account's second page they include the first page's rows.
    ControlBuilder(*pf.section().control(spec.pageEnd.debit)).sum(SummaryScope::Group, sumsLevel.header);
    ControlBuilder(*pf.section().control(spec.pageEnd.credit)).sum(SummaryScope::Group, sumsLevel.header);
    pf.onFormat([this](SectionEvent& e) {
        const AmountNames& n = m_spec.pageEnd;
        // Taken from the two sums just above rather than from m_balance, so the balance agrees
        // with the totals printed beside it: 900 debit and 400 credit give 500 under debit.
        showBalance(*e.control(n.debitBalance), *e.control(n.creditBalance),
                    e.control(n.debit)->amount - e.control(n.credit)->amount);
    });

    auto rf = b.reportFooter(2 * kLine);
    rf.line(QStringLiteral("Line4"), kCreditBalance.left, 30, kRight, 30);
    rf.label(QStringLiteral("ReportEndCaption"), kDescription.left, 60, kDescription.width, kLine,
             QStringLiteral(" : جمع گزارش"))
        .bold();
    cell(rf, QStringLiteral("Field25"), kDebit, 60, spec.debitField, kAmount).sum(SummaryScope::Report);
    cell(rf, QStringLiteral("Field26"), kCredit, 60, spec.creditField, kAmount).sum(SummaryScope::Report);

    // A layout can run again. A run that stopped inside an account would otherwise pass its
    // balances and its header height on to the next.
    addRunRestart([this] {
        m_balance = Money();
        m_outerBalance = Money();
        section(m_spec.inner.header)->height = m_spec.shortHeight;
    });
    applyFrame(FrameSpec(SetupKind::Bound)
                   .printer(Portrait, PaperLetter)
                   .title(QStringLiteral("rptcap"))
                   .year(QStringLiteral("fyear"))
                   .page(QStringLiteral("pagel"))
                   .row(QStringLiteral("rowl"))
                   .setting(spec.setting));
}

// Fills the carried row from the hidden sums in the page header, which stand at what the account
// held before this page. Sums of 900 debit and 400 credit print as 900, 400 and a debit balance of
// 500, with the header at full height. The sums are read through the report, not the event,
// because they belong to another section.
void LedgerLayout::innerHeaderFormat(SectionEvent& e) {
    const Money debit = control(m_spec.carriedDebitSum)->amount;
    const Money credit = control(m_spec.carriedCreditSum)->amount;
    const AmountNames& n = m_spec.carried;
    e.control(n.debit)->setText(formatMoney(debit, kAmount));
    e.control(n.credit)->setText(formatMoney(credit, kAmount));
    showBalance(*e.control(n.debitBalance), *e.control(n.creditBalance), debit - credit);
    // Nothing carried: the account starts on this page and its header leaves the carried row out.
    e.section.height = debit.isZero() && credit.isZero() ? m_spec.shortHeight : m_spec.fullHeight;
}

} // namespace layouts

namespace layouts {

namespace {

// Four names in a row, in the order debit, credit, debit balance, credit balance: amounts(21)
// gives Field21 to Field24.
AmountNames amounts(int first) {
    return {QStringLiteral("Field%1").arg(first), QStringLiteral("Field%1").arg(first + 1),
            QStringLiteral("Field%1").arg(first + 2), QStringLiteral("Field%1").arg(first + 3)};
}

// The account level of a single-level ledger and the inner level of the combined one.
LedgerLevel accountLevel(const QString& field, const QString& caption, const QString& descField,
                         const QString& footerCaption) {
    // The values are positional and mostly strings, so a swapped pair would still compile. Field29
    // shows the code and Field1 the description; Label37 and Field21 to Field24 belong to the
    // footer.
    return {QStringLiteral("GroupHeader1"),
            field,
            caption,
            QStringLiteral("Field29"),
            descField,
            QStringLiteral("Field1"),
            QStringLiteral("GroupFooter1"),
            footerCaption,
            QStringLiteral("Label37"),
            amounts(21)};
}

LedgerSpec singleLevel(const QString& name, const QString& title, int setting, const QString& debit,
                       const QString& credit, const LedgerLevel& level) {
    // Controls are found by name, so the numbers must not meet those fixed in LedgerLayout (8 to
    // 12, 19, 20, 25, 26) or in accountLevel(). Here the page end takes Field30 to Field33, the
    // carried row Field38 to Field41 and the hidden sums Field42 and Field43.
    LedgerSpec s;
    s.name = name;
    s.title = title;
    s.setting = setting;
    s.debitField = debit;
    s.creditField = credit;
    s.inner = level;
    s.carriedDebitSum = QStringLiteral("Field42");
    s.carriedCreditSum = QStringLiteral("Field43");
    s.carried = amounts(38);
    s.pageEnd = amounts(30);
    s.shortHeight = 1620;
    // The 480 above the short height hold the carried row: 60 of space, 300 of row and 120 below.
    s.fullHeight = 2100;
    return s;
}

// The ledgers' rows do not name their amounts alike, so each report passes the pair its own rows
// carry.
const QString kDeb = QStringLiteral("deb"), kCre = QStringLiteral("cre");
const QString kDebitAmount = QStringLiteral("Debit_Amount"), kCreditAmount = QStringLiteral("Credit_Amount");

LedgerSpec combinedSpec() {
    LedgerSpec s = singleLevel(QStringLiteral("daftarmoienjame"), QStringLiteral("دفتر معين جامع"), 1500,
                               kDebitAmount, kCreditAmount,
                               accountLevel(QStringLiteral("ACC_DET_CODE"), QStringLiteral(" :تفصيلي"),
                                            QStringLiteral("ACC_DET_DESC"), QStringLiteral(" جمع  تفصيلي")));
    // Setting the outer level is what makes this ledger nested. Its rows have to come sorted by
    // agentcode and then by ACC_DET_CODE, since a group breaks whenever its field changes.
    s.outer = {QStringLiteral("GroupHeader2"),   QStringLiteral("agentcode"),
               QStringLiteral(" : حساب معين"),   QStringLiteral("Field31"),
               QStringLiteral("ACC_AGENT_DESC"), QStringLiteral("Field30"),
               QStringLiteral("GroupFooter2"),   QStringLiteral("جمع  حساب معين"),
               QStringLiteral("Label41"),        amounts(32)};
    // The outer level takes Field30 to Field35, which the single-level page end used. The page end
    // therefore moves to Field36 to Field39, and that in turn pushes the carried row to Field44 to
    // Field47 and the sums to Field48 and Field49.
    s.carriedDebitSum = QStringLiteral("Field48");
    s.carriedCreditSum = QStringLiteral("Field49");
    s.carried = amounts(44);
    s.pageEnd = amounts(36);
    s.shortHeight = 1380;
    s.fullHeight = 1860;
    return s;
}

} // namespace

daftarkolrpt::daftarkolrpt()
    : LedgerLayout(
          singleLevel(QStringLiteral("daftarkolrpt"), QStringLiteral("دفتر كل"), 1100, kDeb, kCre,
                      accountLevel(QStringLiteral("ACC_MAIN_CODE"), QStringLiteral(" : كد حساب كل"),
                                   QStringLiteral("ACC_MAIN_DESC"), QStringLiteral(" جمع  حساب كل")))) {}

daftarmoeinrpt::daftarmoeinrpt()
    : LedgerLayout(
          singleLevel(QStringLiteral("daftarmoeinrpt"), QStringLiteral("دفترمعين"), 1350,
                      QStringLiteral("Deb"), QStringLiteral("Cre"),
                      accountLevel(QStringLiteral("agentcode"), QStringLiteral(": كد حساب معين"),
                                   QStringLiteral("ACC_AGENT_DESC"), QStringLiteral(" جمع  حساب معين")))) {}

daftartafsilyrpt::daftartafsilyrpt()
    : LedgerLayout(singleLevel(
          QStringLiteral("daftartafsilyrpt"), QStringLiteral("ريز تفصيلي"), 2000, kDebitAmount, kCreditAmount,
          accountLevel(QStringLiteral("ACC_DET_CODE"), QStringLiteral(" : كد تفصيلي"),
                       QStringLiteral("ACC_DET_DESC"), QStringLiteral(" جمع  تفصيلي")))) {}

daftarcostrpt::daftarcostrpt()
    : LedgerLayout(singleLevel(QStringLiteral("daftarcostrpt"), QStringLiteral("ريز مركز ارزش"), 1500,
                               kDebitAmount, kCreditAmount,
                               accountLevel(QStringLiteral("Cost_CODE"), QStringLiteral(" : كدمركز ارزش"),
                                            QStringLiteral("cost_DESC"), QStringLiteral(" جمع  تفصيلي")))) {}

daftarmoienjame::daftarmoienjame() : LedgerLayout(combinedSpec()) {}

// One line per account without groups, so the column headings stand in the page header and no
// running balance is kept.
TrialBalanceLayout::TrialBalanceLayout(const TrialBalanceSpec& spec) {
    name = spec.name;
    addDataControl();
    LayoutBuilder b(*this);
    b.printWidth(kRight);
    b.reportHeader(0);
    auto ph = b.pageHeader(0);
    const int top = frameHeader(ph, spec.title);
    headings(ph, top,
             {{kRow, QStringLiteral("رديف")}, {kCode, spec.codeHeading}, {kAccount, spec.descHeading}},
             spec.turnoverHeading);
    // The header's height follows from its parts: 1650 + 1000 + 30 = 2680.
    ph.height(top + kHeadingBlock + 30);

    auto d = b.detail(kLine);
    cell(d, QStringLiteral("rowl"), kRow, 0).align(HAlign::Center);
    cell(d, QStringLiteral("Field20"), kCode, 0, spec.codeField).align(HAlign::Center);
    cell(d, QStringLiteral("Field19"), kAccount, 0, spec.descField);
    amountRow(d, amounts(9), 0, QStringLiteral("debit"), QStringLiteral("credit"));
    // The balance of the line alone: nothing runs from one account to the next.
    d.onFormat([](SectionEvent& e) {
        // Debit less credit goes in directly, with no negation as in the ledgers: 700 debit and
        // 1000 credit give -300, printed as 300 under credit.
        showBalance(*e.control(QStringLiteral("Field11")), *e.control(QStringLiteral("Field12")),
                    Money::fromVariant(e.field(QStringLiteral("debit"))) -
                        Money::fromVariant(e.field(QStringLiteral("credit"))));
    });
    // Copied so that the handler owns its text; spec is a temporary that ends with the
    // construction.
    const QString code = spec.codeField;
    d.onBeforePrint([code](SectionEvent& e) { e.addBookmark(e.field(code).toString()); });

    b.pageFooter(0);
    auto rf = b.reportFooter(2 * kLine);
    rf.line(QStringLiteral("Line4"), kCreditBalance.left, 30, kRight, 30);
    rf.label(QStringLiteral("ReportEndCaption"), kAccount.left, 60, kAccount.width, kLine,
             QStringLiteral(" : جمع گزارش"))
        .bold();
    // Just the turnover is totalled; the balance columns stay out of the report's last line.
    cell(rf, QStringLiteral("Field25"), kDebit, 60, QStringLiteral("debit"), kAmount)
        .sum(SummaryScope::Report);
    cell(rf, QStringLiteral("Field26"), kCredit, 60, QStringLiteral("credit"), kAmount)
        .sum(SummaryScope::Report);

    applyFrame(FrameSpec(SetupKind::Bound)
                   .printer(Portrait, PaperLetter)
                   .title(QStringLiteral("rptcap"))
                   .year(QStringLiteral("fyear"))
                   .page(QStringLiteral("pagel"))
                   .row(QStringLiteral("rowl"))
                   .setting(spec.setting));
}

// Positional as well: after the setting come the code's heading and field, then the description's
// heading and field, then the turnover caption.
Balancekolrpt::Balancekolrpt()
    : TrialBalanceLayout({QStringLiteral("Balancekolrpt"), QStringLiteral("تراز حساب كل"), 1300,
                          QStringLiteral("كدكل"), QStringLiteral("ACC_MAIN_CODE"),
                          QStringLiteral("عنوان حساب"), QStringLiteral("ACC_MAIN_DESC"),
                          QStringLiteral("گـــــــــــردش")}) {}

Balancemoeinrpt::Balancemoeinrpt()
    : TrialBalanceLayout({QStringLiteral("Balancemoeinrpt"), QStringLiteral("تراز حساب معين"), 1300,
                          QStringLiteral("كدمعين"), QStringLiteral("agentcode"), QStringLiteral("عنوان حساب"),
                          QStringLiteral("ACC_AGENT_DESC"), QStringLiteral("گـــــــــــردش")}) {}

// The description here is costdesc, while the cost ledger binds cost_DESC; the two reports read
// different procedures' rows.
costbalancerpt::costbalancerpt()
    : TrialBalanceLayout({QStringLiteral("costbalancerpt"), QStringLiteral("تراز مركز ارزش"), 1500,
                          QStringLiteral("كدمركز"), QStringLiteral("Cost_CODE"),
                          QStringLiteral("عنوان مركز ارزش"), QStringLiteral("costdesc"),
                          QStringLiteral("گــــــــردش تـاكــنــون")}) {}

// The layout has to suit the procedure that DaftarkolQuery::fetch() runs for the same value,
// because its controls bind that procedure's columns by name. The caller owns the result, which is
// null for a value outside the listed ones; a new report needs its case here.
std::unique_ptr<FramedReport> makeLedgerLayout(server::LedgerReport report) {
    using server::LedgerReport;
    switch (report) {
    case LedgerReport::General:
        return std::make_unique<daftarkolrpt>();
    case LedgerReport::Subsidiary:
        return std::make_unique<daftarmoeinrpt>();
    case LedgerReport::Combined:
        return std::make_unique<daftarmoienjame>();
    case LedgerReport::Detail:
        return std::make_unique<daftartafsilyrpt>();
    case LedgerReport::Cost:
        return std::make_unique<daftarcostrpt>();
    case LedgerReport::TrialGeneral:
        return std::make_unique<Balancekolrpt>();
    case LedgerReport::TrialSubsidiary:
        return std::make_unique<Balancemoeinrpt>();
    case LedgerReport::TrialCost:
        return std::make_unique<costbalancerpt>();
    }
    return nullptr;
}

} // namespace layouts
