/*
 * Prints how many records of each kind the database holds, with the number and date of the first
 * and last document, grouped by theType with a total per group. The constructor lays out the
 * sections, but no rows are read there: onReportStart sets the title, connection and statement
 * when a run begins, so the fiscal year and company are those of the session at that moment.
 * show() opens the preview and ties F1 to its help topic.
 */
#include "reports/counts/rptCount.h"

#include "core/LoginState.h"
#include "core/report/ReportSetup.h"
#include "core/services/FormServices.h"
#include "platform/report/DataControl.h"
#include "platform/report/LayoutBuilder.h"
#include "reports/ReportColumns.h"

#include <QShortcut>
#include <tuple>

using namespace report;

namespace layouts {

namespace {

// Right to left as printed.
constexpr Column kName{6600, 3600}, kCount{5400, 1200}, kMinNo{4200, 1200}, kMinDate{3000, 1200},
    kMaxNo{1800, 1200}, kMaxDate{600, 1200};
constexpr int kLine = 285;

} // namespace

// Rows with an empty dyear belong to no single year and are taken along with those of the year
// asked for. The sort is needed by GroupHeader1, which breaks when theType changes: unsorted rows
// would split one type into several groups, each with its own partial total. The year is bound as
// text, to match a column that is also compared with ''.
reports::Statement rptCount::statement(int fiscalYear) {
    return {QStringLiteral("SELECT * FROM Counting WHERE dyear = ? OR dyear = '' ORDER BY theType"),
            {QString::number(fiscalYear)}};
}

ReportViewer* rptCount::show() {
    ReportViewer* viewer = ShowReport(std::make_unique<rptCount>());
    // The viewer is the shortcut's parent and so deletes it when it goes. The context lets F1 work
    // while a child of the viewer has the focus.
    auto* help =
        new QShortcut(QKeySequence(Qt::Key_F1), viewer, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    QObject::connect(help, &QShortcut::activated, viewer,
                     [] { ShowHelpTopic(QStringLiteral("Html\\Re General System.htm")); });
    return viewer;
}

rptCount::rptCount() {
    name = QStringLiteral("rptCount");
    addDataControl();
    LayoutBuilder b(*this);
    b.reportHeader(0);
    auto ph = b.pageHeader(800);
    ph.label(QStringLiteral("Label1"), 2400, 400, 6000, 330, QStringLiteral("گزارشات عمومي سيستم"))
        .fontSize(11)
        .bold()
        .align(HAlign::Center);
    ph.label(QStringLiteral("Label12"), 600, 0, 9600, 400, QString())
        .fontSize(12)
        .bold()
        .align(HAlign::Center);
    ph.label(QStringLiteral("LBLREportDate"), kMaxDate.left, 450, 2500, 285, QString()).align(HAlign::Left);

    auto gh = b.groupHeader(QStringLiteral("GroupHeader1"), QStringLiteral("theType"), 1000);
    gh.field(QStringLiteral("fldType"), kName.left, 0, kName.width, 330, QStringLiteral("theType")).bold();
    const std::pair<const char*, Column> captions[] = {{"نام گروه", kName}, {"تعداد", kCount}};
    // The label numbers run on through the header: these captions take Label2 and Label3, the two
    // spanning captions are Label4 and Label5, and the lower row starts again at 6 and ends at
    // Label9.
    int n = 2;
    for (const auto& [caption, c] : captions)
        gh.label(QStringLiteral("Label%1").arg(n++), c.left, 400, c.width, 560, QString::fromUtf8(caption))
            .bold()
            .align(HAlign::Center);
    // Spans the number and date columns below it: from 3000 to 4200 + 1200 = 5400, a width of
    // 2400.
    gh.label(QStringLiteral("Label4"), kMinDate.left, 400, kMinNo.left + kMinNo.width - kMinDate.left, 280,
             QStringLiteral("اولين سند"))
        .bold()
        .align(HAlign::Center);
    gh.label(QStringLiteral("Label5"), kMaxDate.left, 400, kMaxNo.left + kMaxNo.width - kMaxDate.left, 280,
             QStringLiteral("آخرين سند"))
        .bold()
        .align(HAlign::Center);
    n = 6;
    for (Column c : {kMinNo, kMinDate, kMaxNo, kMaxDate}) {
        // A column is told by its left edge, so the number columns must keep edges that differ
        // from those of the date columns.
        const bool number = c.left == kMinNo.left || c.left == kMaxNo.left;
        gh.label(QStringLiteral("Label%1").arg(n++), c.left, 680, c.width, 280,
                 number ? QStringLiteral("شماره سند") : QStringLiteral("تاريخ"))
            .bold()
            .align(HAlign::Center);
    }

    auto d = b.detail(kLine);
    d.field(QStringLiteral("fldName"), kName.left, 0, kName.width, kLine, QStringLiteral("theName"));
    const std::tuple<const char*, Column, const char*> numbers[] = {{"theCount", kCount, "#,###"},
                                                                    {"MinDocNo", kMinNo, "#"},
                                                                    {"MinDocDate", kMinDate, ""},
                                                                    {"MaxDocNo", kMaxNo, "#"},
                                                                    {"MaxDocDate", kMaxDate, ""}};
    for (const auto& [field, c, format] : numbers) {
        const QString f = QString::fromLatin1(field);
        // The control for theCount is fldCount, without the "the"; the others put fld before the
        // field, as in fldMinDocNo.
        const QString control =
            f == QLatin1String("theCount") ? QStringLiteral("fldCount") : QStringLiteral("fld") + f;
        cell(d, control, c, 0, kLine, f, QString::fromLatin1(format)).align(HAlign::Center);
    }
    auto gf = b.groupFooter(QStringLiteral("GroupFooter1"), 360);
    gf.field(QStringLiteral("fldTotal"), kCount.left, 30, kCount.width, kLine, QStringLiteral("theCount"),
             QStringLiteral("#,###"))
        .sum(SummaryScope::Group)
        .bold()
        .align(HAlign::Center);
    b.pageFooter(0);
    b.reportFooter(0);

    // The source is set anew for each run, and the empty Recordset drops rows held from an earlier
    // one. The data control gets a bare pointer, so gMainConn has to outlive the run.
    onReportStart = [this](Report&) {
        control(QStringLiteral("Label12"))->setText(gCompanyTitle);
        DataControl* dc = DataControl1();
        dc->Connection = gMainConn.get();
        const reports::Statement s = statement(gFiscalYear);
        dc->Source = s.sql;
        dc->Binds = s.binds;
        dc->Recordset = Recordset();
    };
    applyFrame(FrameSpec().printer(Portrait, PaperLetter));
    Left = Top = 0;
}

} // namespace layouts
