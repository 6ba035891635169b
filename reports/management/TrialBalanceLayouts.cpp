/*
 * Prints a trial balance over two levels of items in four, six or eight amount columns, all with
 * one class. shapeOf() describes a width as data, and the MultiColumnLayout constructor turns it
 * into column edges, headings, cells and totals. start() then runs the shape's procedure and binds
 * the four level columns by their position in the result. rowPrinted() adds up the rows as they
 * print, and totalsPrinted() uses these sums for the net lines and for totals without a result
 * column. The classes at the end fix a layout name and a width.
 */
#include "reports/management/TrialBalanceLayouts.h"

#include "base/JalaliCalendar.h"
#include "core/LoginState.h"
#include "platform/CConnection.h"
#include "platform/MessageBox.h"
#include "platform/report/DataControl.h"
#include "platform/report/Format.h"
#include "platform/report/LayoutBuilder.h"
#include "reports/analytic/GeneralReportLayouts.h"

#include <vector>

using namespace report;

namespace layouts {

namespace {

constexpr int kLine = 285, kRow = 330, kLeft = 200;
constexpr int kHeadTop = 900, kHeadMid = 1200, kHeadBottom = 1500;
// The closing 0 prints a zero amount as 0, where a format of # signs alone would leave it blank.
const QString kAmountFormat = QStringLiteral("#,##0");

// One pair of amount columns: its caption, the detail's cells and the result columns they show
// (none where the layout computes them), and the footer's totals.
struct AmountPair {
    const char *caption, *debitCell, *creditCell, *debitColumn, *creditColumn, *debitTotal, *creditTotal;
};
struct NetCells {
    const char *debit, *credit;
};

// What one width prints, right to left after the level columns.
struct Shape {
    const char* procedure;
    int rowNumber, code, name, amount; // column widths; no row numbers when 0
    std::vector<AmountPair> pairs;
    NetCells closing, opening; // the opening net line only with an opening balance
    // Places in pairs, counted from 0, of the pair each net line stands under. An openingPair of
    // -1 means no opening net line, and the footer then has two rows in place of three.
    int closingPair, openingPair;
};

// Shared by the six and eight column shapes, as kBalance is by all three, so a change here reaches
// each of them.
const AmountPair kOpening{"مانده اول دوره ", "Field14", "Field15", "DebitAval",
                          "CreditAval",      "Field16", "Field17"};
const AmountPair kBalance{"مانده حساب",   "Field7",  "Field8", "DebitMandeh",
                          "CreditMandeh", "Field11", "Field12"};

// Cell names hold only within one shape. Field17 is the closing net debit in four columns but the
// opening credit total in six and eight, and Field18 is the closing net debit in six but the row
// number in eight. Code that names a cell directly must therefore check the width first.
Shape shapeOf(TrialColumns columns) {
    switch (columns) {
    case TrialColumns::Four:
        return {"spReport",
                0,
                1200,
                2800,
                2000,
                {{"گردش حساب", "Field5", "Field6", "DebitCol", "CreditCol", "Field9", "Field10"}, kBalance},
                {"Field17", "Field16"},
                {nullptr, nullptr},
                1,
                -1};
    case TrialColumns::Six:
        return {"spReport6c",
                0,
                1000,
                2500,
                1500,
                {kOpening,
                 {"گردش دوره ", "Field5", "Field6", "DebitCol", "CreditCol", "Field9", "Field10"},
                 kBalance},
                {"Field18", "Field19"},
                {"Field20", "Field21"},
                2,
                0};
    case TrialColumns::Eight:
        // The third pair names no result columns, so its cells stay unbound. rowPrinted() fills
        // Field19 and Field20, and totalsPrinted() fills Field21 and Field22.
        return {"spReport6c",
                500,
                800,
                2200,
                1200,
                {kOpening,
                 {"گردش دوره ", "Field5", "Field6", "DebitCol", "CreditCol", "Field9", "Field10"},
                 {"جمع گردش ", "Field19", "Field20", nullptr, nullptr, "Field21", "Field22"},
                 kBalance},
                {"Field23", "Field24"},
                {"Field25", "Field26"},
                3,
                0};
    }
    return {};
}

QString amount(Money m) {
    return formatMoney(m, kAmountFormat);
}

Money column(SectionEvent& e, const char* name) {
    return Money::fromVariant(e.field(QString::fromLatin1(name)));
}

// The net of two sides as its two cells: the difference on the larger side, 0 on the other
// (both 0 when they are equal).
void netCells(SectionEvent& e, NetCells cells, Money debit, Money credit) {
    // A debit of 700 against a credit of 1000 gives 0 and 300. Equal sides take the second branch,
    // where the difference is 0 as well.
    e.control(QString::fromLatin1(cells.debit))->setText(amount(credit < debit ? debit - credit : Money()));
    e.control(QString::fromLatin1(cells.credit))->setText(amount(credit < debit ? Money() : credit - debit));
}

} // namespace

QString MultiColumnLayout::pairingTitle(int pairing) {
    static const char* const titles[] = {"دفتر كل برحسب گروه", "دفتر معين برحسب كل", "تراز تفصيلي برحسب معين",
                                         "تراز مركز ارزش برحسب تفصيلي", "تراز مركز ارزش برحسب معين"};
    // A pairing outside 0 to 4 gets an empty title and does not read past the array.
    return pairing >= 0 && pairing < 5 ? QString::fromUtf8(titles[pairing]) : QString();
}

QString MultiColumnLayout::columnHeading(const QString& column, TrialColumns columns) {
    // The analytic trial balance's captions but for the cost centre's name in four columns; the
    // voucher's columns are no level here.
    if (column == QLatin1String("CostDesc") && columns == TrialColumns::Four)
        return QStringLiteral("شرح مركز ارزش");
    if (column.startsWith(QLatin1String("Docum"))) return QString();
    return GeneralReportLayout::levelCaption(column);
}

MultiColumnLayout::MultiColumnLayout(const QString& layoutName, TrialColumns columns,
                                     MultiColumnRequest request)
    : m_columns(columns), m_request(std::move(request)) {
    name = layoutName;
    addDataControl();
    const Shape shape = shapeOf(columns);

    // The columns' right edges, right to left: row number, the two levels' code and name, then
    // the amount pairs; the last entry is the left edge of the last column.
    std::vector<int> edge;
    // Four columns give 200 + 2 * (1200 + 2800) + 2 * 2000 * 2 = 16200. Six also give 16200, and
    // eight give 16300 with the row number's 500. Subtracting the same widths one by one brings
    // the last edge back to kLeft.
    const int right =
        kLeft + shape.rowNumber + 2 * (shape.code + shape.name) + 2 * shape.amount * int(shape.pairs.size());
    edge.push_back(right);
    const auto next = [&edge](int width) { edge.push_back(edge.back() - width); };
    if (shape.rowNumber) next(shape.rowNumber);
    // The last edge is the right side of the column about to be added, so its index is that
    // column's number: 0 without row numbers, 1 with them. pairsAt is found the same way and lies
    // four columns further on.
    const int levelsAt = int(edge.size()) - 1; // the index of the first level column's right edge
    for (int i = 0; i < 2; ++i) {
        next(shape.code);
        next(shape.name);
    }
    const int pairsAt = int(edge.size()) - 1;
    for (size_t i = 0; i < shape.pairs.size(); ++i) {
        next(shape.amount);
        next(shape.amount);
    }
    // Column k spans from edge[k + 1] to edge[k].
    const auto left = [&edge](int k) { return edge[k + 1]; };
    const auto width = [&edge](int k) { return edge[k] - edge[k + 1]; };

    LayoutBuilder b(*this);
    b.printWidth(right + 60);
    auto ph = b.pageHeader(kHeadBottom + 30);
    balanceTitleHeader(ph, QStringLiteral("Label23"), QStringLiteral("تراز مالي حسابها"), right);
    const auto heading = [&ph](const QString& n, int x, int top, int w, int h, const QString& text) {
        ph.label(n, x, top, w, h, text).bold().align(HAlign::Center);
    };
    if (shape.rowNumber)
        heading(QStringLiteral("LabelRow"), left(0), kHeadTop, width(0), 2 * kRow - 45,
                QStringLiteral("رديف"));
    const char* const levelTitles[] = {"سطح اول", "سطح دوم"};
    for (int l = 0; l < 2; ++l) {
        // A level takes two columns, the code and to its left the name. Its title starts at the
        // name's left edge and spans both.
        const int code = levelsAt + 2 * l;
        heading(QStringLiteral("LabelLevel%1").arg(l + 1), left(code + 1), kHeadTop,
                width(code) + width(code + 1), kLine, QString::fromUtf8(levelTitles[l]));
        // Label1 to Label4 stay empty until start() knows the names of the result's columns.
        heading(QStringLiteral("Label%1").arg(2 * l + 1), left(code), kHeadMid, width(code), kLine,
                QString());
        heading(QStringLiteral("Label%1").arg(2 * l + 2), left(code + 1), kHeadMid, width(code + 1), kLine,
                QString());
    }
    for (size_t p = 0; p < shape.pairs.size(); ++p) {
        // The debit column comes first and the credit column lies to its left. In six columns
        // pairsAt is 4, so the third pair takes columns 8 and 9.
        const int debit = pairsAt + 2 * int(p);
        heading(QStringLiteral("LabelPair%1").arg(p + 1), left(debit + 1), kHeadTop, 2 * shape.amount, kLine,
                QString::fromUtf8(shape.pairs[p].caption));
        heading(QStringLiteral("LabelDebit%1").arg(p + 1), left(debit), kHeadMid, shape.amount, kLine,
                QStringLiteral("بدهكار"));
        heading(QStringLiteral("LabelCredit%1").arg(p + 1), left(debit + 1), kHeadMid, shape.amount, kLine,
                QStringLiteral("بستانكار"));
    }
    ph.line(QStringLiteral("LineHeadTop"), kLeft, kHeadTop - 30, right, kHeadTop - 30);
    ph.line(QStringLiteral("LineHeadBottom"), kLeft, kHeadBottom, right, kHeadBottom);

    // The header has no field to break on and no height; it pairs with GroupFooter1, which carries
    // the totals of the whole list.
    b.groupHeader(QStringLiteral("GroupHeader1"), QString(), 0);

    auto d = b.detail(kRow);
    if (shape.rowNumber)
        d.field(QStringLiteral("Field18"), left(0), 30, width(0), kLine).align(HAlign::Center);
    // Even cells hold a code and are centred, odd ones a name and are set to the right. Their data
    // columns are given by start().
    for (int i = 0; i < 4; ++i) {
        const int k = levelsAt + i;
        d.field(QStringLiteral("Field%1").arg(i + 1), left(k) + 30, 30, width(k) - 60, kLine)
            .align(i % 2 == 0 ? HAlign::Center : HAlign::Right);
    }
    const int totalsRows = shape.openingPair >= 0 ? 3 : 2;
    auto gf = b.groupFooter(QStringLiteral("GroupFooter1"), totalsRows * kRow + 60);
    // The caption takes the width of the four level columns, which have no totals.
    gf.label(QStringLiteral("LabelSum"), edge[pairsAt], 30, edge[levelsAt] - edge[pairsAt], kLine,
             QStringLiteral(": جمع"))
        .bold();
    for (size_t p = 0; p < shape.pairs.size(); ++p) {
        const AmountPair& a = shape.pairs[p];
        const int debit = pairsAt + 2 * int(p);
        const struct {
            const char *cell, *column, *total;
            int k;
        } sides[] = {{a.debitCell, a.debitColumn, a.debitTotal, debit},
                     {a.creditCell, a.creditColumn, a.creditTotal, debit + 1}};
        for (const auto& s : sides) {
            // Without a result column the cell and its total get no data field, no format and no
            // automatic sum, because the print handlers write finished text into them.
            const QString data = s.column ? QString::fromLatin1(s.column) : QString();
            d.field(QString::fromLatin1(s.cell), left(s.k) + 30, 30, width(s.k) - 60, kLine, data,
                    data.isEmpty() ? QString() : kAmountFormat)
                .align(HAlign::Left);
            auto total = gf.field(QString::fromLatin1(s.total), left(s.k) + 30, 30, width(s.k) - 60, kLine,
                                  data, data.isEmpty() ? QString() : kAmountFormat);
            total.bold().align(HAlign::Left);
            if (!data.isEmpty()) total.sum(SummaryScope::Report);
        }
    }
    // The net lines under the balances they net.
    const auto netLine = [&](NetCells cells, int pair, int row) {
        // Row 0 of the footer holds the totals, so the net lines use rows 1 and 2, at 30 + 330 =
        // 360 and 30 + 660 = 690. The footer's height of 3 * 330 + 60 = 1050 leaves room for the
        // second.
        const int debit = pairsAt + 2 * pair;
        gf.field(QString::fromLatin1(cells.debit), left(debit) + 30, 30 + row * kRow, width(debit) - 60,
                 kLine)
            .bold()
            .align(HAlign::Left);
        gf.field(QString::fromLatin1(cells.credit), left(debit + 1) + 30, 30 + row * kRow,
                 width(debit + 1) - 60, kLine)
            .bold()
            .align(HAlign::Left);
    };
    netLine(shape.closing, shape.closingPair, 1);
    if (shape.openingPair >= 0) netLine(shape.opening, shape.openingPair, 2);
    gf.line(QStringLiteral("LineTotals"), kLeft, 15, right, 15);
    // There is one edge more than there are columns, so the rules close the row on both sides.
    for (size_t i = 0; i < edge.size(); ++i)
        d.line(QStringLiteral("Line%1").arg(i + 1), edge[i], 0, edge[i], kRow).stretchToBand();
    d.onBeforePrint([this](SectionEvent& e) { rowPrinted(e); });
    // The footer comes after the detail rows, so the sums gathered by rowPrinted() are complete
    // when it prints.
    gf.onBeforePrint([this](SectionEvent& e) { totalsPrinted(e); });

    b.pageFooter(120).line(QStringLiteral("LinePage"), kLeft, 60, right, 60);

    // No footer clears these sums, so without this a second run of the same object would add to
    // the first.
    addRunRestart([this] {
        m_dm = m_cm = m_da = m_ca = m_debit = m_credit = Money();
        m_row = 0;
    });
    onReportStart = [this](Report&) { start(); };
    // The paper given here holds until start() sets it again from intPaperSize.
    applyFrame(FrameSpec().printer(Portrait, PaperFanfold).title(QStringLiteral("Label23")));
}

void MultiColumnLayout::start() {
    // A nonzero intPaperSize chooses A4 in landscape and zero chooses fanfold in portrait. Size
    // and orientation must change together.
    PageSettings.PaperSize = intPaperSize ? PaperA4 : PaperFanfold;
    PageSettings.Orientation = intPaperSize ? Landscape : Portrait;
    const MultiColumnRequest& r = m_request;
    QVariantList args{r.fromDate, r.toDate, r.pairing};
    // Eight empty texts fill places 4 to 11, so the conditions are the twelfth value and the
    // creation flag the thirteenth. Changing their count would shift both.
    for (int i = 0; i < 8; ++i)
        args << QString();
    args << QVariant::fromValue(r.conditions) << (r.byCreation ? 1 : 0);
    // Old errors are dropped first, so the message below can only show one from this call.
    gMainConn->ClearErrors();
    DataControl1()->Recordset =
        gMainConn->ExecSPRecordset(QString::fromLatin1(shapeOf(m_columns).procedure), args);
    if (!DataControl1()->Recordset.isValid()) {
        TemplateMsgBox(gMainConn->FirstErrorText(), mb::Critical, QStringLiteral("خطا"));
        gMainConn->ClearErrors();
    }
    const QStringList& columns = DataControl1()->Recordset.rows().columns;
    for (int i = 0; i < 4; ++i) {
        // value() gives an empty name when the result has fewer than four columns, where at()
        // would fail. The heading and data field are then set from that empty name.
        const QString c = columns.value(i);
        control(QStringLiteral("Label%1").arg(i + 1))->setText(columnHeading(c, m_columns));
        control(QStringLiteral("Field%1").arg(i + 1))->dataField = c;
    }
    control(QStringLiteral("Label13"))->setText(pairingTitle(r.pairing));
    control(QStringLiteral("Label16"))->setText(ShortDateToLongDisplay(r.fromDate));
    control(QStringLiteral("Label17"))->setText(ShortDateToLongDisplay(r.toDate));
    m_row = 0;
}

void MultiColumnLayout::rowPrinted(SectionEvent& e) {
    // The sums are taken at printing, in step with the rows on paper. The early returns below keep
    // each width to its own data: four columns have no opening balance to read, and only eight
    // have a row number and a sum pair to fill.
    const Money debit = column(e, "DebitCol"), credit = column(e, "CreditCol");
    m_debit += debit;
    m_credit += credit;
    m_dm += column(e, "DebitMandeh");
    m_cm += column(e, "CreditMandeh");
    if (m_columns == TrialColumns::Four) return;
    const Money openingDebit = column(e, "DebitAval"), openingCredit = column(e, "CreditAval");
    m_da += openingDebit;
    m_ca += openingCredit;
    if (m_columns != TrialColumns::Eight) return;
    // Raised before it is shown, so the first row is number 1.
    e.control(QStringLiteral("Field18"))->setText(QString::number(++m_row));
    // An opening debit of 200 and a turnover of 50 show 250; the two sides are added separately
    // and not netted.
    e.control(QStringLiteral("Field19"))->setText(amount(debit + openingDebit));
    e.control(QStringLiteral("Field20"))->setText(amount(credit + openingCredit));
}

void MultiColumnLayout::totalsPrinted(SectionEvent& e) {
    // The shape is built again from m_columns, so the cell names match those the constructor used.
    const Shape shape = shapeOf(m_columns);
    netCells(e, shape.closing, m_dm, m_cm);
    if (shape.openingPair >= 0) netCells(e, shape.opening, m_da, m_ca);
    if (m_columns == TrialColumns::Eight) {
        // Turnover and opening sums are added here because no result column holds them together.
        // The total equals the sum of the Field19 cells, as the one below does for Field20.
        e.control(QStringLiteral("Field21"))->setText(amount(m_debit + m_da));
        e.control(QStringLiteral("Field22"))->setText(amount(m_credit + m_ca));
    }
}

rptReport::rptReport(MultiColumnRequest request)
    : MultiColumnLayout(QStringLiteral("rptReport"), TrialColumns::Four, std::move(request)) {}

rptReport6c::rptReport6c(MultiColumnRequest request)
    : MultiColumnLayout(QStringLiteral("rptReport6c"), TrialColumns::Six, std::move(request)) {}

rptReport8c::rptReport8c(MultiColumnRequest request)
    : MultiColumnLayout(QStringLiteral("rptReport8c"), TrialColumns::Eight, std::move(request)) {}

} // namespace layouts
