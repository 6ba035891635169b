/*
 * Takes a period and prints either the journal or the voucher summary over it. Both print methods
 * go through period(), which checks the dates and adds the fiscal year, and both end in showRows
 * with a statement and the same amount columns; a refused date stops them before a layout is
 * built.
 */
#include "reports/journal/frmCompare.h"

#include "base/JalaliCalendar.h"
#include "core/LoginState.h"
#include "core/services/FormServices.h"
#include "core/widgets/JalaliDateControl.h"
#include "reports/journal/dockolrpt.h"
#include "reports/journal/rooznamerpt.h"

#include <QPushButton>
#include <QVBoxLayout>

frmCompare::frmCompare(QWidget* parent)
    : ReportWindow("frmCompare", QStringLiteral("تنظيم گزارش"), QStringLiteral("Html\\Re Newspaper Book.htm"),
                   parent) {
    auto* layout = new QVBoxLayout(this);
    JalaliDateControl1 = dateBox("JalaliDateControl1");
    JalaliDateControl2 = dateBox("JalaliDateControl2");
    addDateRows(layout, {{QStringLiteral("از تاريخ"), JalaliDateControl1},
                         {QStringLiteral("تا تاريخ"), JalaliDateControl2}});
    Command1 = button("Command1", QStringLiteral("دفتر روزنامه"));
    Command3 = button("Command3", QStringLiteral("سند خلاصه"));
    Command2 = button("Command2", QStringLiteral("بازگشت"));
    addCommandRow(layout, {Command1, Command3, Command2});
    Command2->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(Command1, &QPushButton::clicked, this, [this] { printJournal(); });
    connect(Command3, &QPushButton::clicked, this, [this] { printSummary(); });
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    // Both boxes start at today, so printing without touching them covers one day, not the year.
    // When today lies outside the fiscal year the statement matches no voucher, since it tests the
    // year as well.
    const QString today = GetTodayShamsi();
    JalaliDateControl1->setText(today);
    JalaliDateControl2->setText(today);
    watchKeys();
}

std::optional<reports::JournalPeriod> frmCompare::period() {
    if (!datesValid({JalaliDateControl1, JalaliDateControl2})) return std::nullopt;
    // gFiscalYear is read on each call, not kept from when the window opened.
    return reports::JournalPeriod{JalaliDateControl1->text(), JalaliDateControl2->text(), gFiscalYear};
}

report::ReportViewer* frmCompare::printJournal() {
    const std::optional<reports::JournalPeriod> p = period();
    if (!p) return nullptr;
    auto r = std::make_unique<layouts::rooznamerpt>();
    // Set while r still owns the layout; the move below leaves it null.
    r->control(QStringLiteral("title"))->setText(reports::journalPeriodTitle(*p));
    return showRows(std::move(r), reports::journalStatement(*p), reports::journalAmountColumns());
}

report::ReportViewer* frmCompare::printSummary() {
    const std::optional<reports::JournalPeriod> p = period();
    if (!p) return nullptr;
    return showRows(std::make_unique<layouts::dockolrpt>(), reports::summaryStatement(*p),
                    reports::journalAmountColumns());
}
