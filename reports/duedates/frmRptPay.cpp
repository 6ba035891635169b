/*
 * Asks for a period and prints the due dates in it. The constructor builds two date boxes and two
 * buttons; print() checks both dates, reads them once and uses the same two strings for the
 * caption and for the statement, so that heading and rows speak of one period. showRows then takes
 * the filled layout, the statement and the amount columns.
 */
#include "reports/duedates/frmRptPay.h"

#include "core/LoginState.h"
#include "core/services/FormServices.h"
#include "core/widgets/JalaliDateControl.h"
#include "reports/duedates/DueDates.h"
#include "reports/duedates/RptPay.h"

#include <QPushButton>
#include <QVBoxLayout>

frmRptPay::frmRptPay(QWidget* parent)
    : ReportWindow("frmRptPay", QStringLiteral("تنظيم گزارش سررسيدها"), QString(), parent) {
    auto* layout = new QVBoxLayout(this);
    JalaliDateControl1 = dateBox("JalaliDateControl1");
    JalaliDateControl2 = dateBox("JalaliDateControl2");
    addDateRows(layout, {{QStringLiteral("از تاريخ"), JalaliDateControl1},
                         {QStringLiteral("تاتاريخ"), JalaliDateControl2}});
    CmdDone = button("CmdDone", QStringLiteral("تهيه گزارش"));
    Cmdreturn = button("Cmdreturn", QStringLiteral("بازگشت"));
    addCommandRow(layout, {CmdDone, Cmdreturn});
    connect(CmdDone, &QPushButton::clicked, this, [this] { print(); });
    connect(Cmdreturn, &QPushButton::clicked, this, &QWidget::close);
    CenterAndStyleForm(this);
    watchKeys();
}

report::ReportViewer* frmRptPay::print() {
    if (!datesValid({JalaliDateControl1, JalaliDateControl2})) return nullptr;
    const QString from = JalaliDateControl1->text(), to = JalaliDateControl2->text();
    auto r = std::make_unique<layouts::RptPay>();
    // Set before the move below: after std::move(r) the pointer is null and no longer reaches the
    // layout.
    r->control(QStringLiteral("cap"))->setText(reports::dueDatesPeriodCaption(from, to));
    return showRows(std::move(r), reports::dueDatesStatement(from, to, gFiscalYear),
                    reports::dueDatesAmountColumns());
}
