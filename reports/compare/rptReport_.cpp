/*
 * Lays out and fills the report that sets the balances of two date ranges next to each other. The
 * constructor draws the page from kColumns and leaves the captions that depend on the request
 * blank. When a run begins, start calls the procedure, adds up the grand totals and writes those
 * captions. The two halves meet through control names: start looks up labels and fields by the
 * names the constructor gave them, so a name must be changed in both places.
 */
#include "reports/compare/rptReport_.h"

#include "base/JalaliCalendar.h"
#include "base/Money.h"
#include "core/LoginState.h"
#include "platform/CConnection.h"
#include "platform/MessageBox.h"
#include "platform/report/DataControl.h"
#include "platform/report/LayoutBuilder.h"

using namespace report;

namespace layouts {

namespace {

// One printed column: the name of its control, the recordset column it shows, its width, and
// whether it is an amount. Amounts are aligned left, grouped by thousands and summed in the
// footer.
struct Column {
    const char *field, *dataField;
    int width;
    bool amount;
};
// Right to left as printed.
const Column kColumns[] = {
    {"Field1", "A1", 1500, false}, {"Field2", "A2", 4000, false}, {"Field3", "B1", 1500, false},
    {"Field4", "B2", 4000, false}, {"Field5", "C11", 2000, true}, {"Field6", "C12", 2000, true},
    {"Field7", "C21", 2000, true}, {"Field8", "C22", 2000, true},
};
// The column widths add up to 19000, exactly the distance from kRight to kLeft. If a width
// changes, these edges must follow, or the horizontal rules no longer meet the outer vertical
// ones.
constexpr int kRight = 19200, kLeft = 200, kLine = 285;
constexpr int kHeadTop = 1500, kHeadMid = 1800, kHeadBottom = 2100;

// "13" or "14" before the stored date, written 1386/01/01.
QString longDate(const QString& yymmdd) {
    return ShortDateToLongDisplay(yymmdd);
}

} // namespace

// Gives five texts: number and name headings for the upper level, the same for the lower level,
// then the title. A level outside the table is clamped, so -1 reads row 0 and 7 reads row 4.
QStringList rptReport_::headings(int level) {
    static const char* const levels[][5] = {
        {"شماره گروه", "شرح گروه", "شماره كل", "شرح كل", "دفتر كل برحسب گروه"},
        {"شماره كل", "شرح كل", "شماره معين", "شرح معين", "دفتر معين برحسب كل"},
        {"شماره معين", "شرح معين", "شماره تفصيلي", "شرح تفصيلي", "تراز تفصيلي برحسب معين"},
        {"شماره تفصيلي", "شرح تفصيلي", "شماره مركز ارزش", "شرح مركز ارزش", "تراز مركز ارزش برحسب تفصيلي"},
        {"شماره معين", "شرح معين", "شماره مركز ارزش", "شرح مركز ارزش", "تراز مركز ارزش برحسب معين"},
    };
    QStringList out;
    for (const char* t : levels[qBound(0, level, 4)])
        out << QString::fromUtf8(t);
    return out;
}

rptReport_::rptReport_(const CompareRequest& request) : m_request(request) {
    name = QStringLiteral("rptReport_");
    addDataControl();
    LayoutBuilder b(*this);
    b.printWidth(kRight + 60);

    int at[9]; // the right edge of each column, then the left edge of the last
    at[0] = kRight;
    // Each edge is the one before it less the column's width: 19200, 17700, 13700, 12200, 8200,
    // 6200, 4200, 2200, 200.
    for (int i = 0; i < 8; ++i)
        at[i + 1] = at[i] - kColumns[i].width;
    // Columns count from the right, so a column's left edge is the next entry. For the first pair
    // of amounts, left(5) is 4200 and span(4, 5) is 8200 - 4200 = 4000, the width shared by
    // columns 4 and 5.
    const auto left = [&at](int column) { return at[column + 1]; };
    const auto span = [&at](int from, int to) { return at[from] - at[to + 1]; };

    auto ph = b.pageHeader(kHeadBottom + 30);
    ph.label(QStringLiteral("Label13"), 6600, 0, 6000, 400, QString())
        .fontSize(12)
        .bold()
        .align(HAlign::Center);
    // The grand totals of every page header, summed as the run starts.
    ph.field(QStringLiteral("Field14"), kLeft, 420, 2000, kLine).align(HAlign::Left);
    ph.field(QStringLiteral("Field15"), kLeft + 2000, 420, 2000, kLine).align(HAlign::Left);
    ph.label(QStringLiteral("Label14"), kRight - 1000, 60, 1000, kLine, QStringLiteral(": صفحه"));
    ph.field(QStringLiteral("Field13"), kRight - 1800, 60, 800, kLine).pageNumber();
    ph.label(QStringLiteral("LBLREportDate"), kLeft, 60, 3000, kLine, QString()).align(HAlign::Left);
    ph.label(QStringLiteral("td1"), left(5), 780, span(4, 5), kLine, QString()).align(HAlign::Center);
    ph.label(QStringLiteral("fd1"), left(5), 1080, span(4, 5), kLine, QString()).align(HAlign::Center);
    ph.label(QStringLiteral("td2"), left(7), 780, span(6, 7), kLine, QString()).align(HAlign::Center);
    ph.label(QStringLiteral("fd2"), left(7), 1080, span(6, 7), kLine, QString()).align(HAlign::Center);
    const auto heading = [&](const QString& n, int x, int top, int width, const QString& text) {
        ph.label(n, x, top, width, 300, text).bold().align(HAlign::Center);
    };
    heading(QStringLiteral("Label5"), left(1), kHeadTop, span(0, 1), QStringLiteral("سطح اول"));
    heading(QStringLiteral("Label6"), left(3), kHeadTop, span(2, 3), QStringLiteral("سطح دوم"));
    heading(QStringLiteral("Label7"), left(5), kHeadTop, span(4, 5), QStringLiteral("مانده حساب"));
    heading(QStringLiteral("Label8"), left(7), kHeadTop, span(6, 7), QStringLiteral("مانده حساب"));
    for (int i = 0; i < 4; ++i)
        heading(QStringLiteral("Label%1").arg(i + 1), left(i), kHeadMid, kColumns[i].width, QString());
    // The numbering goes on at Label9 because Label5 to Label8 name the upper row of headings.
    // Even columns are the debit side and odd ones the credit side of each date range.
    for (int i = 4; i < 8; ++i)
        heading(QStringLiteral("Label%1").arg(i + 5), left(i), kHeadMid, kColumns[i].width,
                i % 2 == 0 ? QStringLiteral("بدهكار") : QStringLiteral("بستانكار"));
    ph.line(QStringLiteral("LineHeadTop"), kLeft, kHeadTop, kRight, kHeadTop);
    ph.line(QStringLiteral("LineHeadBottom"), kLeft, kHeadBottom, kRight, kHeadBottom);

    b.groupHeader(QStringLiteral("GroupHeader1"), QString(), 0);
    auto d = b.detail(330);
    auto gf = b.groupFooter(QStringLiteral("GroupFooter1"), 400);
    gf.label(QStringLiteral("Label30"), left(3), 60, span(0, 3), kLine, QStringLiteral(": جمع"))
        .bold()
        .align(HAlign::Center);
    for (int i = 0; i < 8; ++i) {
        const Column& c = kColumns[i];
        const QString data = QString::fromLatin1(c.dataField);
        // The inset of 30 on both sides keeps the text off the vertical rules drawn at the column
        // edges.
        d.field(QString::fromLatin1(c.field), left(i) + 30, 30, c.width - 60, kLine, data,
                c.amount ? QStringLiteral("#,##0") : QString())
            .align(c.amount ? HAlign::Left : HAlign::Right);
        if (c.amount)
            gf.field(QStringLiteral("Sum") + data, left(i) + 30, 60, c.width - 60, kLine, data,
                     QStringLiteral("#,##0"))
                .sum(SummaryScope::Report)
                .bold()
                .align(HAlign::Left);
    }
    // Nine vertical rules between and around the columns, each as high as the row.
    for (int i = 0; i < 9; ++i)
        d.line(QStringLiteral("Line%1").arg(32 + i), at[i], 0, at[i], 330).stretchToBand();
    b.pageFooter(120).line(QStringLiteral("Line41"), kLeft, 60, kRight, 60);

    // The query waits for the start of a run, so creating the report does not touch the database.
    onReportStart = [this](Report&) { start(); };
    applyFrame(FrameSpec().printer(0, PaperFanfold));
}

void rptReport_::start() {
    PageSettings.PaperSize = PaperFanfold;
    const CompareRequest& r = m_request;
    // Errors left on the shared connection by earlier work are dropped first, so that the text
    // shown below belongs to this call.
    gMainConn->ClearErrors();
    // The arguments go by position: four dates, the level, four blank texts, then the code ranges.
    // Leaving out a blank would move the ranges into another parameter.
    DataControl1()->Recordset = gMainConn->ExecSPRecordset(
        QStringLiteral("spReport_"),
        {r.from1, r.to1, r.from2, r.to2, r.level, QString(), QString(), QString(), QString(), r.strWhere});
    // A failed run would print as an empty report: its error is told instead.
    if (!DataControl1()->Recordset.isValid()) {
        TemplateMsgBox(gMainConn->FirstErrorText(), mb::Critical, QStringLiteral("خطا"));
        // Once told, the error is removed from the shared connection so that later work does not
        // find it there.
        gMainConn->ClearErrors();
    }
    const Recordset& rows = DataControl1()->Recordset;
    const server::RowSet& set = rows.rows();
    // The totals come from two columns of their own, not from the printed C11 to C22. A negative
    // index means the column is absent, and its total then has nothing added to it.
    const int debit = set.columnIndex(QStringLiteral("DebitCol")),
              credit = set.columnIndex(QStringLiteral("CreditCol"));
    MoneySum debits, credits;
    for (const QVariantList& row : set.rows) {
        if (debit >= 0) debits.add(Money::fromVariant(row.value(debit)));
        if (credit >= 0) credits.add(Money::fromVariant(row.value(credit)));
    }
    control(QStringLiteral("Field14"))->setText(debits.toWholeRialsGrouped());
    control(QStringLiteral("Field15"))->setText(credits.toWholeRialsGrouped());
    const QStringList h = headings(r.level);
    // The first four texts go to Label1 to Label4 in column order; the fifth is the title in
    // Label13.
    for (int i = 0; i < 4; ++i)
        control(QStringLiteral("Label%1").arg(i + 1))->setText(h[i]);
    control(QStringLiteral("Label13"))->setText(h[4]);
    // td1 and td2 carry the start of each range, fd1 and fd2 its end.
    control(QStringLiteral("td1"))->setText(QStringLiteral(": از ") + longDate(r.from1));
    control(QStringLiteral("fd1"))->setText(QStringLiteral(": تا ") + longDate(r.to1));
    control(QStringLiteral("td2"))->setText(QStringLiteral(": از ") + longDate(r.from2));
    control(QStringLiteral("fd2"))->setText(QStringLiteral(": تا ") + longDate(r.to2));
}

} // namespace layouts
