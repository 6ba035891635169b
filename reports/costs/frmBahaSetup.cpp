/*
 * Takes one date and prints the cost of goods sold from the start of the fiscal year up to it.
 * print() checks the date, rebuilds the work table #ooo on the main connection, runs the procedure
 * for the year and date, and hands the Baha layout its statement. The order matters: the table has
 * to exist before the procedure runs, and the layout reads it last.
 */
#include "reports/costs/frmBahaSetup.h"

#include "base/JalaliCalendar.h"
#include "core/LoginState.h"
#include "core/widgets/JalaliDateControl.h"
#include "platform/CConnection.h"
#include "platform/MessageBox.h"
#include "reports/costs/Baha.h"

#include <QPushButton>
#include <QVBoxLayout>

frmBahaSetup::frmBahaSetup(QWidget* parent)
    : ReportWindow("frmBahaSetup", QStringLiteral("تنظيم گزارش"), QString(), parent) {
    auto* layout = new QVBoxLayout(this);
    JalaliDateControl1 = dateBox("JalaliDateControl1");
    addDateRows(layout, {{QStringLiteral("از اول سال مالي جاري تا تاريخ "), JalaliDateControl1}});
    CmdDone = button("CmdDone", QStringLiteral("تهيه گزارش"));
    Cmdreturn = button("Cmdreturn", QStringLiteral("بازگشت"));
    addCommandRow(layout, {CmdDone, Cmdreturn});
    connect(CmdDone, &QPushButton::clicked, this, [this] { print(); });
    connect(Cmdreturn, &QPushButton::clicked, this, &QWidget::close);
    watchKeys();
}

report::ReportViewer* frmBahaSetup::print() {
    const QString date = JalaliDateControl1->text();
    // A date that names no real day is one not given.
    if (date == JalaliDateControl::kNoDate || !IsShamsiShortDate(date)) {
        TemplateMsgBox(QStringLiteral("تاريخ را وارد كنيد "), mb::Information, QStringLiteral("اخطار"), this);
        return nullptr;
    }
    // The report runs from the start of the session's fiscal year, so the date must lie in that
    // year. With gFiscalYear 1402, a date whose full year is 1403 is refused.
    if (FullYearOfShortDate(date) != gFiscalYear) {
        TemplateMsgBox(QStringLiteral("تاريخ وارد شده در محدوده سال جاري انتخابي نيست"), mb::Information,
                       QStringLiteral("اخطار"), this);
        return nullptr;
    }
    // The steps' failures leave the report to show what the table holds.
    CConnection& c = *gMainConn;
    // A second print in the same session would otherwise find the table in place: CREATE would
    // fail and the rows of the earlier date would remain.
    c.Execute(QStringLiteral("DROP TABLE IF EXISTS #ooo"));
    c.Execute(QStringLiteral("CREATE TEMP TABLE #ooo (ACC_DET_CODE INTEGER NULL, ACC_DET_DESC VARCHAR(200), "
                             "buy BIGINT NULL, marjoo "
                             "BIGINT NULL, NetBuy BIGINT NULL, mavval BIGINT NULL, NetPrice BIGINT NULL, "
                             "sale BIGINT NULL, bar BIGINT "
                             "NULL, tedad NUMERIC(38, 3) NULL, rial BIGINT NULL)"));
    // Positional arguments: the short year as a number, then the date as text.
    QVariantList args{ShortYearText(gFiscalYear).toInt(), date};
    c.ExecSP(QStringLiteral("BahaieTamamShodeh"), args);
    return showRows(std::make_unique<layouts::Baha>(), {layouts::Baha::storedStatement(), {}},
                    layouts::Baha::amountColumns());
}
