/*
 * Prints the voucher lines that meet the given conditions, with debit and credit columns and their
 * totals at the end. The constructor lays out the page from one table of columns and reads
 * nothing. When the report starts, start() fills in the heading texts, reads the ids of the
 * vouchers and sets a source that reads their lines in parts. The conditions name the tables of
 * marked items and do not hold the codes, so those tables must stay as they are until the last
 * part is read.
 */
#include "reports/management/rptList.h"

#include "base/JalaliCalendar.h"
#include "core/LoginState.h"
#include "platform/CConnection.h"
#include "platform/MessageBox.h"
#include "platform/report/DataControl.h"
#include "platform/report/LayoutBuilder.h"

using namespace report;

namespace layouts {

namespace {

// One entry drives a column's heading, its detail field and, for an amount, its total, so the
// three stay aligned.
struct Column {
    const char *field, *dataField, *heading;
    int width;
};
// Right to left as printed.
const Column kColumns[] = {
    {"txtDocum", "Docum", "سند", 4200},
    {"txtAgent", "Agent", "معين", 3300},
    {"txtDetail", "Detail", "تفضيلي", 2700},
    {"txtCost", "Cost", "مركز ارزش", 1900},
    {"txtISSUE_DATE", "ISSUE_DATE", "تاريخ", 900},
    {"txtDebitCol", "DebitCol", "بدهكار", 1500},
    {"txtCreditCol", "CreditCol", "بستانكار", 1500},
};
// Columns from kFirstAmount on are amounts and the one just before it is the date. Adding or
// moving an entry in kColumns means changing these too.
constexpr int kColumnCount = 7, kFirstAmount = 5;
constexpr int kRight = 16100, kLeft = 100, kLine = 285;
constexpr int kHeadTop = 1100, kHeadMid = 1400, kHeadBottom = 1700;
const QString kAmount = QStringLiteral("#,##0");
// The control list reads the lines of this many vouchers at a time.
constexpr int kVouchersARead = 200;

} // namespace

rptList::rptList(const server::ReportConditions& conditions) : m_conditions(conditions) {
    name = QStringLiteral("rptList");
    addDataControl();
    LayoutBuilder b(*this);
    b.printWidth(kRight + 60);
    int at[kColumnCount + 1]; // the right edge of each column, then the left edge of the last
    at[0] = kRight;
    // Works leftwards from kRight: 16100, 11900, 8600, 5900, 4000, 3100, 1600, 100. The widths add
    // up to 16000, so the last edge falls on kLeft; a changed width has to be made up in another
    // column or the ruled lines no longer fit.
    for (int i = 0; i < kColumnCount; ++i)
        at[i + 1] = at[i] - kColumns[i].width;
    const auto left = [&at](int column) { return at[column + 1]; };

    auto ph = b.pageHeader(kHeadBottom + 30);
    ph.label(QStringLiteral("Label13"), 5500, 0, 5000, 400, QStringLiteral("ليست كنترلي اسناد"))
        .fontSize(12)
        .bold()
        .align(HAlign::Center);
    // Left empty here, as are Label16 and Label17; start() finds these three by name and sets
    // their text, so the names must match.
    ph.label(QStringLiteral("Label23"), 5500, 420, 5000, kLine, QString()).bold().align(HAlign::Center);
    ph.label(QStringLiteral("Label14"), kRight - 1000, 60, 1000, kLine, QStringLiteral(": صفحه"));
    ph.field(QStringLiteral("Field13"), kRight - 1800, 60, 800, kLine).pageNumber();
    ph.label(QStringLiteral("Label18"), kRight - 1000, 400, 1000, kLine, QStringLiteral(": از تاريخ"));
    ph.label(QStringLiteral("Label16"), kRight - 2400, 400, 1400, kLine, QString());
    ph.label(QStringLiteral("Label19"), kRight - 1000, 720, 1000, kLine, QStringLiteral(": تا تاريخ"));
    ph.label(QStringLiteral("Label17"), kRight - 2400, 720, 1400, kLine, QString());
    ph.label(QStringLiteral("LBLREportDate"), kLeft, 60, 3000, kLine, QString()).align(HAlign::Left);
    const auto heading = [&](const QString& n, int x, int top, int width, const QString& text) {
        ph.label(n, x, top, width, 300, text).bold().align(HAlign::Center);
    };
    for (int i = 0; i < kFirstAmount; ++i)
        heading(QStringLiteral("Label%1").arg(i + 1), left(i), kHeadTop, kColumns[i].width,
                QString::fromUtf8(kColumns[i].heading));
    // Spans both amount columns on the upper heading line: it starts at 100 and is 3100 - 100 =
    // 3000 wide.
    heading(QStringLiteral("Label6"), left(kColumnCount - 1), kHeadTop, at[kFirstAmount] - at[kColumnCount],
            QStringLiteral("مبلغ"));
    // The offset is 2 because Label6 is taken by the shared heading, so columns 5 and 6 become
    // Label7 and Label8 on the lower line.
    for (int i = kFirstAmount; i < kColumnCount; ++i)
        heading(QStringLiteral("Label%1").arg(i + 2), left(i), kHeadMid, kColumns[i].width,
                QString::fromUtf8(kColumns[i].heading));
    ph.line(QStringLiteral("LineHeadTop"), kLeft, kHeadTop - 30, kRight, kHeadTop - 30);
    ph.line(QStringLiteral("LineHeadBottom"), kLeft, kHeadBottom, kRight, kHeadBottom);

    b.groupHeader(QStringLiteral("GroupHeader1"), QString(), 0);
    auto d = b.detail(330);
    // The totals stand in this footer but are summed over the whole report.
    auto gf = b.groupFooter(QStringLiteral("GroupFooter1"), 400);
    gf.label(QStringLiteral("Label22"), left(kFirstAmount - 1), 60, 2000, kLine, QStringLiteral(": جمع"))
        .bold();
    for (int i = 0; i < kColumnCount; ++i) {
        const Column& c = kColumns[i];
        const bool amount = i >= kFirstAmount;
        const QString data = QString::fromLatin1(c.dataField);
        // Each field is set in by 30 on both sides, hence the width less 60. The date column gets
        // its slashes from the format, so its data comes without them.
        d.field(QString::fromLatin1(c.field), left(i) + 30, 30, c.width - 60, kLine, data,
                amount ? kAmount : (i == kFirstAmount - 1 ? QStringLiteral("##/##/##") : QString()))
            .align(amount ? HAlign::Left : HAlign::Right);
        if (amount)
            gf.field(QStringLiteral("txtSumOf") + data, left(i) + 30, 60, c.width - 60, kLine, data, kAmount)
                .sum(SummaryScope::Report)
                .bold()
                .align(HAlign::Left);
    }
    b.pageFooter(120).line(QStringLiteral("Line1"), kLeft, 60, kRight, 60);

    // Reading waits for the start of the report, so making the object needs no connection.
    onReportStart = [this](Report&) { start(); };
    applyFrame(FrameSpec().printer(0, PaperTabloid));
}

void rptList::start() {
    PageSettings.PaperSize = PaperTabloid;
    control(QStringLiteral("Label16"))->setText(ShortDateToLongDisplay(m_conditions.fromDate));
    control(QStringLiteral("Label17"))->setText(ShortDateToLongDisplay(m_conditions.toDate));
    control(QStringLiteral("Label23"))->setText(gCompanyTitle);
    // A failed read would print as a short list: its error is told instead.
    const auto told = [](Recordset rows) {
        if (!rows.isValid()) {
            TemplateMsgBox(gMainConn->FirstErrorText(), mb::Critical, QStringLiteral("خطا"));
            // Cleared once told, so the same error is not found again by a later call.
            gMainConn->ClearErrors();
        }
        return rows;
    };
    gMainConn->ClearErrors();
    const Recordset vouchers = told(gMainConn->ExecSPRecordset(QStringLiteral("Conditions_Vouchers"),
                                                               {QVariant::fromValue(m_conditions), false}));
    // The ids alone are read first, in the order returned, and then cut into parts: 450 vouchers
    // make reads of 200, 200 and 50.
    QList<qint64> ids;
    for (const QVariantList& row : vouchers.rows().rows)
        ids << row.value(0).toLongLong();
    // The source may call its reader after start() has returned, so the reader holds its own copy
    // of the conditions and does not reach into the report.
    const server::ReportConditions conditions = m_conditions;
    setRowSource(std::make_unique<BatchedSource>(
        std::move(ids), kVouchersARead, [conditions, told](const QList<qint64>& part) {
            gMainConn->ClearErrors();
            return told(
                gMainConn->ExecSPRecordset(QStringLiteral("spControlList"),
                                           {QVariant::fromValue(conditions), server::voucherIdList(part)}));
        }));
}

} // namespace layouts
