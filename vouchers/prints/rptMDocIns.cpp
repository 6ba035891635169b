/*
 * Prints vouchers as nested groups on pages whose header and footer follow the voucher being laid
 * out. At report start the rows are opened if need be and wrapped in a source that adds group
 * totals to each row, so a group header can print a sum before its rows are laid out. The layout
 * breaks on temp_no, then BedBesOrder, then the account codes. m_voucherEnded links the two
 * closing blocks: the page footer prints while a voucher runs on and gives way once the voucher's
 * own footer has its place.
 */
#include "vouchers/prints/rptMDocIns.h"

#include "platform/CConnection.h"
#include "platform/report/LayoutBuilder.h"

#include <QHash>

using namespace report;

namespace layouts {

namespace {

struct Column {
    int left, width;
};
// Header, groups, detail and closing block share these edges, which keeps amounts under their
// headings. The table runs from 435 to 9495 + 1980 = 11475, the two ends used for the horizontal
// rules.
constexpr Column kCode{9495, 1980}, kDesc{4665, 4830}, kPart{3270, 1410}, kDebit{1830, 1425},
    kCredit{435, 1410};
constexpr int kLine = 300;
const QString kAmount = QStringLiteral("#,##0");

// Group headers show the totals of their whole group, known only once the group has been read:
// the rows are read ahead and each gets the totals of its general account and of its voucher.
class GroupTotalsSource : public RowSource {
public:
    // Both sets of totals are worked out here, so next only hands out finished values. Rows with
    // equal keys must already stand together: a key that returns after another one starts a new
    // run with a total of its own.
    explicit GroupTotalsSource(const ::Recordset& rows) {
        server::RowSet set = rows.rows();
        // Stored amounts are counts of ten-thousandths; the layout prints and sums amounts.
        set.readAsMoney(
            {QStringLiteral("Debit_Amount"), QStringLiteral("Credit_Amount"), QStringLiteral("AmntJ")});
        m_columns = set.columns;
        const int n = set.rowCount();
        const int temp = set.columnIndex(QStringLiteral("temp_no"));
        const int order = set.columnIndex(QStringLiteral("BedBesOrder"));
        const int main = set.columnIndex(QStringLiteral("ACC_MAIN_CODE"));
        const int debit = set.columnIndex(QStringLiteral("Debit_Amount"));
        const int credit = set.columnIndex(QStringLiteral("Credit_Amount"));
        // The separator keeps the parts apart: without it the codes "1", "23" and "12", "3" would
        // both give "123" and fall into one run.
        auto key = [&](int r, std::initializer_list<int> cols) {
            QString k;
            for (int c : cols)
                k += set.value(r, c).toString() + QChar(0x1F);
            return k;
        };
        // Runs of equal keys, as the layout's groups break on them.
        auto runTotals = [&](std::initializer_list<int> cols, QList<std::pair<Money, Money>>& out) {
            out = QList<std::pair<Money, Money>>(n);
            int start = 0;
            // Goes one step past the last row so that the last run is closed too. With keys A, A,
            // B and debits 10, 20, 5, the run closed at r = 2 gives rows 0 and 1 a debit of 30,
            // and the one closed at r = 3 gives row 2 a debit of 5. Without rows nothing is
            // written.
            for (int r = 0; r <= n; ++r) {
                if (r < n && (r == start || key(r, cols) == key(start, cols))) continue;
                Money d, c;
                for (int i = start; i < r; ++i) {
                    d += Money::fromVariant(set.value(i, debit));
                    c += Money::fromVariant(set.value(i, credit));
                }
                // Each row of the run carries the full total, so it does not matter from which of
                // them a header or footer reads it.
                for (int i = start; i < r; ++i)
                    out[i] = {d, c};
                start = r;
            }
        };
        // The account code alone would not do: the same ACC_MAIN_CODE in the next voucher, or
        // under another BedBesOrder, belongs to another group and needs its own total.
        runTotals({temp, order, main}, m_main);
        runTotals({temp}, m_voucher);
        m_rows = set.rows;
        // next writes the totals in this same order after the stored cells; change both together.
        m_columns << QStringLiteral("MainDebit") << QStringLiteral("MainCredit")
                  << QStringLiteral("VoucherDebit") << QStringLiteral("VoucherCredit");
    }
    QStringList columns() const override { return m_columns; }
    bool next(FieldSet& fields) override {
        if (m_at >= m_rows.size()) return false;
        const QVariantList& row = m_rows[m_at];
        int c = 0;
        // The totals follow at index row.size(), so a row must have as many cells as the set has
        // columns. With 20 columns MainDebit lands at index 20; a shorter row would push the
        // totals into the wrong fields.
        for (; c < row.size(); ++c)
            fields.setAt(c, row[c]);
        fields.setAt(c++, m_main[m_at].first.toVariant());
        fields.setAt(c++, m_main[m_at].second.toVariant());
        fields.setAt(c++, m_voucher[m_at].first.toVariant());
        fields.setAt(c, m_voucher[m_at].second.toVariant());
        ++m_at;
        return true;
    }

private:
    QStringList m_columns;
    QList<QVariantList> m_rows;
    QList<std::pair<Money, Money>> m_main, m_voucher;
    // Moves forward only, so one source serves one pass over the rows; onReportStart makes a new
    // one for each run.
    int m_at = 0;
};

void headings(SectionBuilder& s, int top, const QString& prefix) {
    const std::pair<Column, const char*> h[] = {{kCode, "كد حساب"},
                                                {kDesc, "شرح حساب"},
                                                {kPart, "مبلغ جزء"},
                                                {kDebit, "بدهكار"},
                                                {kCredit, "بستانكار"}};
    // Numbers the labels from right to left, so the prefix "lblHead" gives lblHead1 over the code
    // and lblHead5 over the credit. A second set of headings in the same report would need another
    // prefix.
    int i = 1;
    for (const auto& [c, t] : h)
        s.label(prefix + QString::number(i++), c.left, top, c.width, 330, QString::fromUtf8(t))
            .bold()
            .align(HAlign::Center);
    s.line(prefix + QStringLiteral("Top"), kCredit.left, top - 30, kCode.left + kCode.width, top - 30);
    s.line(prefix + QStringLiteral("Bottom"), kCredit.left, top + 345, kCode.left + kCode.width, top + 345);
}

// A chain line: code, description and three amount cells.
void chainLine(SectionBuilder& s, const QString& code, const QString& codeField, const QString& desc,
               const QString& descField, const QStringList& amounts) {
    s.field(code, kCode.left, 0, kCode.width, kLine, codeField).align(HAlign::Center);
    s.field(desc, kDesc.left, 0, kDesc.width, kLine, descField);
    // These cells are unbound and hold a constant 0. `amounts` must name three controls, in the
    // order part, debit, credit.
    const Column cols[] = {kPart, kDebit, kCredit};
    for (int i = 0; i < 3; ++i)
        s.field(amounts[i], cols[i].left, 0, cols[i].width, kLine, QString(), kAmount)
            .control()
            .setText(QStringLiteral("0"));
}

// The voucher's closing block, in the voucher footer and the page footer alike.
void closingBlock(SectionBuilder& s, const QStringList& n, const QString& debitField,
                  const QString& creditField, bool sums) {
    // `n` must hold nine names. The last one, n[8], is the user name's cell, although it is placed
    // between n[5] and n[6].
    s.line(n[0] + QStringLiteral("Line"), kCredit.left, 0, kCode.left + kCode.width, 0);
    s.label(n[0], kPart.left, 60, kPart.width, kLine, QStringLiteral("  جمع   ")).bold();
    auto d = s.field(n[1], kDebit.left, 60, kDebit.width, kLine, debitField, kAmount);
    auto c = s.field(n[2], kCredit.left, 60, kCredit.width, kLine, creditField, kAmount);
    // The voucher footer adds up the rows of its group. The page footer reads VoucherDebit and
    // VoucherCredit, which already hold the whole voucher's total in each row; summing those over
    // three rows of a voucher of 300 would print 900.
    if (sums) {
        d.sum(SummaryScope::Group, QStringLiteral("GrpSanad"));
        c.sum(SummaryScope::Group, QStringLiteral("GrpSanad"));
    }
    s.label(n[3], 9995, 420, 1480, kLine, QStringLiteral(": شرح سند")).bold();
    s.field(n[4], kCredit.left, 420, 9560, kLine, QStringLiteral("MasterDesc"));
    // The three captions start empty and are filled by setSignatures.
    s.label(n[5], 9000, 840, 2475, kLine, QString()).bold();
    s.field(n[8], 7000, 840, 1950, kLine, QStringLiteral("UserName"));
    s.label(n[6], 3700, 840, 3000, kLine, QString()).bold().align(HAlign::Center);
    s.label(n[7], kCredit.left, 840, 3000, kLine, QString()).bold().align(HAlign::Left);
}

} // namespace

rptMDocIns::rptMDocIns() {
    name = QStringLiteral("rptMDocIns");
    addDataControl();
    LayoutBuilder b(*this);
    b.margins(720, 200, 200, 720);

    auto ph = b.pageHeader(1700);
    // Reaches 1500 further than Label3 on either side, so both titles keep the same centre,
    // 5917.5.
    ph.label(QStringLiteral("lblCompany"), 4575 - 1500, 0, 2685 + 3000, 400, QString())
        .fontSize(12)
        .bold()
        .align(HAlign::Center);
    ph.label(QStringLiteral("Label3"), 4575, 400, 2685, 330, QStringLiteral("سند حسابداري"))
        .fontSize(11)
        .bold()
        .align(HAlign::Center);
    ph.label(QStringLiteral("pagel"), kCredit.left, 60, 2400, 285, QString()).align(HAlign::Left);
    ph.label(QStringLiteral("LBLREportDate"), kCredit.left, 360, 2400, 285, QString()).align(HAlign::Left);
    ph.line(QStringLiteral("Line1"), kCredit.left, 800, kCode.left + kCode.width, 800);
    ph.label(QStringLiteral("Label1"), 10000, 900, 1475, kLine, QStringLiteral(":شماره سند")).bold();
    ph.field(QStringLiteral("Field19"), 8500, 900, 1480, kLine);
    ph.label(QStringLiteral("Label2"), 3300, 900, 1475, kLine, QStringLiteral(":تاريخ سند")).bold();
    ph.field(QStringLiteral("Field20"), 1800, 900, 1480, kLine);
    headings(ph, 1320, QStringLiteral("lblHead"));
    ph.label(QStringLiteral("lbl10"), kCredit.left, 1320, 1000, kLine, QString()).hidden();
    ph.onFormat([this](SectionEvent& e) {
        // The footer's own handler may have hidden it on the page before.
        pageFooter->visible = true;
        // The page's own voucher, also on a voucher's first page, laid out before its group starts.
        const QVariant no = e.field(QStringLiteral("temp_no")), date = e.field(QStringLiteral("FDATE"));
        e.control(QStringLiteral("Field19"))->setText(no.isNull() ? QString() : no.toString());
        e.control(QStringLiteral("Field20"))->setText(date.isNull() ? QString() : date.toString());
    });

    // The section has no height of its own. Its two bound cells supply the number and date that
    // the handler below copies into the page header.
    auto sanad =
        b.groupHeader(QStringLiteral("GrpSanad"), QStringLiteral("temp_no"), 0).newPage(NewPage::Before);
    sanad.label(QStringLiteral("Label4"), 10000, 0, 1475, kLine, QStringLiteral(":شماره سند"));
    sanad.field(QStringLiteral("Fldtemp_no"), 8500, 0, 1480, kLine, QStringLiteral("temp_no"));
    sanad.label(QStringLiteral("Label5"), 3300, 0, 1475, kLine, QStringLiteral(":تاريخ سند"));
    sanad.field(QStringLiteral("FldFDATE"), 1800, 0, 1480, kLine, QStringLiteral("FDATE"));
    sanad.onFormat([this](SectionEvent& e) {
        control(QStringLiteral("Field19"))->setText(e.control(QStringLiteral("Fldtemp_no"))->text);
        control(QStringLiteral("Field20"))->setText(e.control(QStringLiteral("FldFDATE"))->text);
        // From here on page footers print again, until this voucher's own footer is placed.
        m_voucherEnded = false;
    });
    // Prints nothing itself, but its break divides the account groups, which is why BedBesOrder is
    // also part of the key for the general account totals.
    b.groupHeader(QStringLiteral("GrpBedBesOrder"), QStringLiteral("BedBesOrder"), 0);
    auto main = b.groupHeader(QStringLiteral("GrpMain"), QStringLiteral("ACC_MAIN_CODE"), kLine);
    main.field(QStringLiteral("FldACC_MAIN_CODE"), kCode.left, 0, kCode.width, kLine,
               QStringLiteral("ACC_MAIN_CODE"))
        .bold()
        .align(HAlign::Center);
    main.field(QStringLiteral("FldACC_MAIN_DESC"), kDesc.left, 0, kDesc.width, kLine,
               QStringLiteral("ACC_MAIN_DESC"))
        .bold();
    main.field(QStringLiteral("FldAmntJ1"), kPart.left, 0, kPart.width, kLine, QString(), kAmount)
        .control()
        .setText(QStringLiteral("0"));
    // Bound to a total prepared by GroupTotalsSource, since the rows of the group come after this
    // header.
    main.field(QStringLiteral("Fld_Sum_Debit_Amount"), kDebit.left, 0, kDebit.width, kLine,
               QStringLiteral("MainDebit"), kAmount)
        .bold();
    main.field(QStringLiteral("Fld_Sum_Credit_Amount"), kCredit.left, 0, kCredit.width, kLine,
               QStringLiteral("MainCredit"), kAmount)
        .bold();
    auto ledger = b.groupHeader(QStringLiteral("GrpLedger"), QStringLiteral("agent"), kLine);
    chainLine(ledger, QStringLiteral("Fldagent"), QStringLiteral("agent"),
              QStringLiteral("FldACC_AGENT_DESC"), QStringLiteral("ACC_AGENT_DESC"),
              {QStringLiteral("FldAmntJ2"), QStringLiteral("Field2"), QStringLiteral("Field3")});
    auto cost = b.groupHeader(QStringLiteral("GrpCost"), QStringLiteral("CostCode"), kLine);
    chainLine(cost, QStringLiteral("FldCostCode"), QStringLiteral("CostCode"), QStringLiteral("FldCostDesc"),
              QStringLiteral("CostDesc"),
              {QStringLiteral("FldAmntJ3"), QStringLiteral("Field4"), QStringLiteral("Field5")});
    // Rows without a cost centre still open a group, with a null or blank code; hiding the section
    // spares a line of zeros without a code. The flag is set both ways on each format, so one
    // hidden line does not hide the next.
    cost.onFormat([](SectionEvent& e) {
        e.section.visible = !e.field(QStringLiteral("CostCode")).toString().trimmed().isEmpty();
    });
    auto det = b.groupHeader(QStringLiteral("GrpAccDetail"), QStringLiteral("ACC_DET_CODE"), kLine);
    chainLine(det, QStringLiteral("FldACC_DET_CODE"), QStringLiteral("ACC_DET_CODE"),
              QStringLiteral("FldACC_DET_DESC"), QStringLiteral("ACC_DET_DESC"),
              {QStringLiteral("FldAmntJ4"), QStringLiteral("Field6"), QStringLiteral("Field7")});
    // Follows the same rule as the cost line: a code made up of blanks counts as no detail
    // account.
    det.onFormat([](SectionEvent& e) {
        e.section.visible = !e.field(QStringLiteral("ACC_DET_CODE")).toString().trimmed().isEmpty();
    });

    auto d = b.detail(kLine);
    d.label(QStringLiteral("Field9"), kCode.left, 0, kCode.width, kLine, QString(29, QLatin1Char('-')))
        .align(HAlign::Center);
    d.field(QStringLiteral("FldDESCRIPTION"), kDesc.left, 0, kDesc.width, kLine,
            QStringLiteral("DESCRIPTION"));
    // The row's amount appears in this column alone. The debit and credit cells beside it hold a
    // constant 0, so the figures in those columns come from the GrpMain header and the closing
    // blocks.
    d.field(QStringLiteral("FldAmntJ"), kPart.left, 0, kPart.width, kLine, QStringLiteral("AmntJ"), kAmount);
    d.field(QStringLiteral("FldDebit_Amount"), kDebit.left, 0, kDebit.width, kLine, QString(), kAmount)
        .control()
        .setText(QStringLiteral("0"));
    d.field(QStringLiteral("FldCredit_Amount"), kCredit.left, 0, kCredit.width, kLine, QString(), kAmount)
        .control()
        .setText(QStringLiteral("0"));

    // Listed from the innermost group outwards, the reverse of the headers. Hidden and without
    // height, they leave GrpFSanad as the one group footer that prints.
    for (const char* f : {"GrpFAccDetail", "GrpFCost", "GrpFLedger", "GrpFMain", "GrpFBedBesOrder"})
        b.groupFooter(QString::fromLatin1(f), 0).hidden();
    auto fs = b.groupFooter(QStringLiteral("GrpFSanad"), 1305);
    // Places 5 to 7 of this list, Label11 to Label13, must match the names in setSignatures; the
    // same holds for Label15 to Label17 in the page footer's list.
    closingBlock(fs,
                 {QStringLiteral("Label9"), QStringLiteral("FldSumDebit"), QStringLiteral("FldSumCredit"),
                  QStringLiteral("Label10"), QStringLiteral("FldMasterDesc"), QStringLiteral("Label11"),
                  QStringLiteral("Label12"), QStringLiteral("Label13"), QStringLiteral("FldUserName")},
                 QStringLiteral("Debit_Amount"), QStringLiteral("Credit_Amount"), true);
    // Marked once the footer has its place, so that a page footer formatted while the voucher's
    // own footer still moves to the next page is printed.
    fs.onBeforePrint([this](SectionEvent&) { m_voucherEnded = true; });

    auto pf = b.pageFooter(1335);
    closingBlock(pf,
                 {QStringLiteral("Label18"), QStringLiteral("Field12"), QStringLiteral("Field13"),
                  QStringLiteral("Label14"), QStringLiteral("Field10"), QStringLiteral("Label15"),
                  QStringLiteral("Label16"), QStringLiteral("Label17"), QStringLiteral("Field11")},
                 QStringLiteral("VoucherDebit"), QStringLiteral("VoucherCredit"), false);
    // A voucher of three pages ends the first two with this block and the third with its own
    // footer, so the totals do not appear twice on the last page.
    pf.onFormat([this](SectionEvent& e) { e.section.visible = !m_voucherEnded; });
    // The next page reserves the footer's place again.
    onPageEnd = [this](PageEvent&) { pageFooter->visible = true; };

    onReportStart = [this](Report&) {
        // The last voucher of an earlier run leaves the flag set, which would hide the page
        // footers at the start of this one.
        m_voucherEnded = false;
        DataControl* dc = DataControl1();
        // A recordset supplied beforehand is used as it is; the query runs only when there is none
        // and both a connection and a source are set.
        if (!dc->Recordset.isValid() && dc->Connection && !dc->Source.isEmpty())
            dc->Recordset = dc->Connection->OpenRecordset(dc->Source, dc->Binds);
        // The totals need the opened rows, so this comes after the query. Without a valid
        // recordset no source is set here.
        if (dc->Recordset.isValid()) setRowSource(std::make_unique<GroupTotalsSource>(dc->Recordset));
    };
    applyFrame(FrameSpec(SetupKind::Unbound)
                   .printer(Portrait, PaperA4)
                   .page(QStringLiteral("pagel"), QStringLiteral("شماره صفحه :%1")));
}

void rptMDocIns::setCompanyTitle(const QString& title) {
    control(QStringLiteral("lblCompany"))->setText(title);
}

// Either closing block may end a page, so both get the same captions. places[0] goes to the
// block's right, places[1] to the middle and places[2] to the left edge.
void rptMDocIns::setSignatures(const std::array<QString, 3>& places) {
    const char* voucher[] = {"Label11", "Label12", "Label13"};
    const char* page[] = {"Label15", "Label16", "Label17"};
    for (int i = 0; i < 3; ++i) {
        control(QString::fromLatin1(voucher[i]))->setText(places[i]);
        control(QString::fromLatin1(page[i]))->setText(places[i]);
    }
}

} // namespace layouts
