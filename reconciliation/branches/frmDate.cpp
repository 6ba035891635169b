/*
 * Lets the user pick a date range and cities and opens the branch report for them. load sets the
 * default dates and fills the city list, and belongs before the window is used. print turns the
 * choice into the report's inputs, adds the rules read from the preferences and a set of query
 * functions, and passes the layout to ShowReport. The database steps go through the shared
 * gMainConn and fall back to defaults or empty results when it is null.
 */
#include "reconciliation/branches/frmDate.h"

#include "base/JalaliCalendar.h"
#include "core/LoginState.h"
#include "core/report/ReportSetup.h"
#include "core/widgets/JalaliDateControl.h"
#include "core/windows/NamedControl.h"
#include "platform/CConnection.h"
#include "platform/report/ReportViewer.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>

namespace reconciliation {

frmDate::frmDate(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmDate"));
    setWindowTitle(QStringLiteral("انتخاب همه"));
    setLayoutDirection(Qt::RightToLeft);
    auto* g = new QGridLayout(this);
    auto* frame = new QGroupBox(QStringLiteral(" تاريخ:"), this);
    auto* dates = new QGridLayout(frame);
    jFromDate = named<JalaliDateControl>(frame, "jFromDate");
    jToDate = named<JalaliDateControl>(frame, "jToDate");
    dates->addWidget(new QLabel(QStringLiteral("از تاريخ:"), frame), 0, 0);
    dates->addWidget(jFromDate, 0, 1);
    dates->addWidget(new QLabel(QStringLiteral("تا تاريخ:"), frame), 1, 0);
    dates->addWidget(jToDate, 1, 1);
    g->addWidget(frame, 0, 0, 1, 2);
    List1 = named<QListWidget>(this, "List1");
    g->addWidget(List1, 1, 0, 1, 2);
    Check1 = named<QCheckBox>(this, "Check1", QStringLiteral(" درصد هزينه و دارايي به فروش  "));
    g->addWidget(Check1, 2, 0, 1, 2);
    Command3 = named<QPushButton>(this, "Command3", QStringLiteral("انتخاب همه"));
    Command4 = named<QPushButton>(this, "Command4", QStringLiteral("لغو انتخاب"));
    Command1 = named<QPushButton>(this, "Command1", QStringLiteral("چاپ"));
    Command2 = named<QPushButton>(this, "Command2", QStringLiteral("خروج"));
    Command1->setDefault(true);
    g->addWidget(Command3, 3, 0);
    g->addWidget(Command4, 3, 1);
    g->addWidget(Command1, 4, 0);
    g->addWidget(Command2, 4, 1);
    // Captured by value in both button handlers, because this local is gone by the time a button
    // is clicked.
    auto checkAll = [this](Qt::CheckState state) {
        for (int i = 0; i < List1->count(); ++i)
            List1->item(i)->setCheckState(state);
    };
    connect(Command3, &QPushButton::clicked, this, [checkAll] { checkAll(Qt::Checked); });
    connect(Command4, &QPushButton::clicked, this, [checkAll] { checkAll(Qt::Unchecked); });
    connect(Command1, &QPushButton::clicked, this, [this] { print(); });
    // Leaving empties both dates, the same state print treats as no range given.
    connect(Command2, &QPushButton::clicked, this, [this] {
        FromDate.clear();
        ToDate.clear();
        close();
    });
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Escape works while the focus is in this window or one of its children, and goes through the
    // exit button so that the dates are cleared as well.
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, Command2, &QPushButton::click);
}

void frmDate::load() {
    const QString today = GetTodayShamsi();
    // The range starts on the first day of the current year: for 030415 it is 030101.
    jFromDate->setText(today.left(2) + QStringLiteral("0101"));
    jToDate->setText(today);
    // Emptied before the connection check, so loading again never doubles the cities, and without
    // a connection the list stays empty while the dates are still set.
    List1->clear();
    if (!gMainConn) return;
    gMainConn->ClearErrors();
    Recordset rs = gMainConn->OpenRecordset(
        QStringLiteral("SELECT CityName, CityCode FROM SaleCities ORDER BY CityName"));
    for (const QVariantList& row : rs.rows().rows) {
        auto* item = new QListWidgetItem(row.value(0).toString(), List1);
        // The list shows the name alone; print reads the code back from this role.
        item->setData(Qt::UserRole, row.value(1));
        item->setCheckState(Qt::Unchecked);
    }
    gMainConn->ClearErrors();
}

layouts::rptShoab* frmDate::print() {
    // The control's marker for a blank date becomes an empty string, which is what the check below
    // tests.
    FromDate = jFromDate->text() == JalaliDateControl::kNoDate ? QString() : jFromDate->text();
    ToDate = jToDate->text() == JalaliDateControl::kNoDate ? QString() : jToDate->text();
    QStringList codes;
    for (int i = 0; i < List1->count(); ++i)
        if (List1->item(i)->checkState() == Qt::Checked)
            codes << List1->item(i)->data(Qt::UserRole).toString();
    // Cities 3, 7 and 12 give "3,7,12". With nothing ticked the string is empty and still goes to
    // the report.
    citycode = codes.join(QLatin1Char(','));
    // Both dates are required. If one is missing no report opens and the result is null, though
    // FromDate, ToDate and citycode already hold the new choice.
    if (FromDate.isEmpty() || ToDate.isEmpty()) return nullptr;
    auto layout = std::make_unique<layouts::rptShoab>(
        layouts::rptShoab::Inputs{FromDate, ToDate, citycode, Check1->isChecked(), readRules()},
        mainConnectionSource());
    // Taken before the move, after which layout no longer holds the report. The returned pointer
    // does not own it.
    layouts::rptShoab* shown = layout.get();
    ShowReport(std::move(layout));
    return shown;
}

// Starts from the defaults of BranchRules and replaces a rule only when its preference parses, so
// a missing or malformed setting leaves the default in force.
BranchRules frmDate::readRules() {
    BranchRules rules;
    if (!gMainConn) return rules;
    auto pref = [](const char* key) {
        return gMainConn
            ->Scalar(QStringLiteral("SELECT PrefVarCharValue FROM Preferences WHERE PreferenceKey = ?"),
                     {QString::fromLatin1(key)})
            .toString()
            .trimmed();
    };
    // toInt gives 0 for text that is no number, so the flag decides and not the value.
    bool ok = false;
    const int active = pref("ShoabActiveCity").toInt(&ok);
    if (ok) rules.alwaysActive = active;
    const QStringList range = pref("ShoabOutOfTotal").split(QLatin1Char('-'));
    bool okFrom = false, okTo = false;
    const int from = range.value(0).trimmed().toInt(&okFrom), to = range.value(1).trimmed().toInt(&okTo);
    // Both ends are taken together or not at all: "100-199" is accepted, while "100", "100-" and
    // "1-2-3" keep the default range.
    if (range.size() == 2 && okFrom && okTo) {
        rules.outOfTotalFrom = from;
        rules.outOfTotalTo = to;
    }
    gMainConn->ClearErrors();
    return rules;
}

// The functions capture nothing and look at gMainConn on every call, so they do not depend on this
// window staying open.
layouts::rptShoab::Source frmDate::mainConnectionSource() {
    layouts::rptShoab::Source s;
    s.costs = [](const QString& from, const QString& to, const QString& codes) {
        if (!gMainConn) return Recordset();
        gMainConn->ClearErrors();
        return gMainConn->ExecSPRecordset(QStringLiteral("spSaleCity"), {from, to, codes});
    };
    s.isActive = [](int code) -> std::optional<bool> {
        if (!gMainConn) return std::nullopt;
        const QVariant v = gMainConn->Scalar(
            QStringLiteral("SELECT IsActive FROM DurvaneSecurity.SaleCities WHERE UniqueId = ?"), {code});
        gMainConn->ClearErrors();
        // No row or a NULL means the state is unknown, which BranchTotals::asksSales treats like
        // active; only an explicit false can rule a branch out.
        if (!v.isValid() || v.isNull()) return std::nullopt;
        return v.toInt() != 0;
    };
    s.finalSales = [](int code, const QString& from, const QString& to) -> std::optional<Money> {
        if (!gMainConn) return std::nullopt;
        Recordset r =
            gMainConn->ExecSPRecordset(QStringLiteral("spCaculateFinalSaleOfCity"), {code, from, to, 0});
        gMainConn->ClearErrors();
        const QVariant v = r.rows().value(0, 0);
        // A failed call or a NULL gives no amount instead of zero, so the two stay distinct for
        // the caller.
        if (!r.isValid() || v.isNull()) return std::nullopt;
        return v.value<Money>();
    };
    return s;
}

} // namespace reconciliation
