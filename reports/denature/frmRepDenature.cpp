/*
 * Collects the accounts marked on two tabs and prints those that sp_CodeDenature returns for a
 * date. load() has to run first, since it creates the grids that fill() and run() use; the second
 * tab is filled only when it is first opened. run() writes the marked keys into temporary tables
 * through saveKeys(), calls the procedure on that same connection and gives its rows to the
 * layout. Closing the window releases the grids, so load() is needed again before further use.
 */
#include "reports/denature/frmRepDenature.h"

#include "core/LoginState.h"
#include "core/report/ReportSetup.h"
#include "core/services/FormServices.h"
#include "core/widgets/JalaliDateControl.h"
#include "platform/CConnection.h"
#include "platform/dataview/CDataView.h"
#include "platform/grid/FlexGrid.h"
#include "platform/MessageBox.h"
#include "platform/report/DataControl.h"
#include "reports/accounts/AccountListLayouts.h"
#include "reports/selection/ReportRange.h"
#include "reports/selection/ReportSelection.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace reports {

namespace {

// The lists with their hidden keys: the general accounts, and the subsidiaries with their
// general account's key.
const char* const kListSql[] = {
    "SELECT '0' AS Sel, ACC_MAIN_CODE AS Code, ACC_MAIN_DESC AS Dsc, Uniqueid FROM AccMain WHERE Status = 1 "
    "ORDER BY ACC_MAIN_CODE",
    "SELECT '0' AS Sel, m.ACC_MAIN_CODE || a.ACC_AGENT_CODE AS Code, a.ACC_AGENT_DESC AS Dsc, a.Uniqueid AS "
    "Uniqueid, a.ACC_MAIN_CODE AS MUniqueid FROM AccAgents a JOIN AccMain m ON m.Uniqueid = a.ACC_MAIN_CODE "
    "WHERE a.Status = 1 AND m.Status = 1 ORDER BY 2"};

} // namespace

frmRepDenature::frmRepDenature(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmRepDenature"));
    setWindowTitle(QStringLiteral("حسابهاي خلاف ماهيت"));
    setLayoutDirection(Qt::RightToLeft);
    auto* top = new QVBoxLayout(this);
    auto* date = new QHBoxLayout;
    date->addWidget(new QLabel(QStringLiteral("تا تاريخ :"), this));
    JalaliDateControl1 = new JalaliDateControl(this);
    JalaliDateControl1->setObjectName(QStringLiteral("JalaliDateControl1"));
    date->addWidget(JalaliDateControl1);
    date->addStretch();
    top->addLayout(date);
    top->addWidget(CreateSelectionCaption(this));
    SSTab1 = CreateSelectionTabs(this, {QStringLiteral("كل"), QStringLiteral("معين")}, picGridCode.data());
    SSTab1->setMinimumHeight(300);
    top->addWidget(SSTab1, 1);
    cmdRun = CreateRunButton(this);
    top->addWidget(cmdRun, 0, Qt::AlignLeft);
    connect(cmdRun, &QPushButton::clicked, this, &frmRepDenature::run);
    setFixedSize(560, 480);
}

// Defined here, where CDataView is a complete type; the header only declares it, and destroying
// the unique_ptr members needs the full class.
frmRepDenature::~frmRepDenature() = default;

void frmRepDenature::load() {
    JalaliDateControl1->setText(FiscalYearLastDayOrToday());
    for (int i = 0; i < 2; ++i)
        DataViewCode[i] = CreateSelectionGrid(picGridCode[i]);
    fill(0);
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int tab) {
        // The flag is set only by a successful fill, so a failed one is tried again the next time
        // the tab is opened, and a filled grid keeps its marks when the user switches tabs.
        if (tab == 1 && !subsidiariesLoaded) subsidiariesLoaded = fill(1);
    });
    CenterAndStyleForm(this);
    gManiFest().ChangeCtlContainer(this, true);
}

bool frmRepDenature::fill(int tab) {
    gMainConn->ClearErrors();
    const Recordset rs = gMainConn->OpenRecordset(QString::fromLatin1(kListSql[tab]));
    if (ReportFailed(rs.isValid(), this)) return false;
    DataViewCode[tab]->setDataSource(rs);
    DataViewCode[tab]->Refresh();
    FlexGrid* g = DataViewCode[tab]->Grid();
    // The keys are hidden, not removed, because saveKeys() reads them from the grid. The general
    // list has no MUniqueid column; its index is then negative and it is skipped.
    for (const char* key : {"Uniqueid", "MUniqueid"})
        if (const int col = g->ColIndex(QString::fromLatin1(key)); col >= 0) g->setColHidden(col, true);
    return true;
}

bool frmRepDenature::saveKeys(CConnection& conn, FlexGrid* grid, const QString& table,
                              const QStringList& columns) {
    // One definition and one parameter mark per column: Ctr1 and Ctr2 give "Ctr1 INT, Ctr2 INT"
    // for the table and "?, ?" for the insert.
    QStringList defs, marks;
    for (const QString& c : columns) {
        defs << c + QStringLiteral(" INT");
        marks << QStringLiteral("?");
    }
    if (!conn.TempTableExists(table) &&
        !conn.Execute(
            QStringLiteral("CREATE TEMP TABLE %1 (%2)").arg(table, defs.join(QStringLiteral(", ")))))
        return false;
    const QString insert =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    // Matched to `columns` by position, so there can be at most two columns: the first takes the
    // row's own key, the second its general account's key.
    const QStringList keys{QStringLiteral("Uniqueid"), QStringLiteral("MUniqueid")};
    int inserted = 0;
    const int sel = grid->ColIndex(QStringLiteral("Sel"));
    // Without a Sel column the loop does not run at all, and the grid counts as having nothing
    // marked. Fixed rows are headings and are passed over.
    for (int r = grid->FixedRows(); sel >= 0 && r < grid->Rows(); ++r) {
        if (grid->TextMatrix(r, sel) != QLatin1String("1")) continue;
        QVariantList values;
        for (int i = 0; i < columns.size(); ++i)
            values << grid->TextMatrix(r, grid->ColIndex(keys[i])).toLongLong();
        if (!conn.Execute(insert, values)) return false;
        ++inserted;
    }
    // With at least one key the table stays for the procedure. With none it is dropped, so no
    // selection is told by a missing table and not by an empty one; the result is then whether the
    // drop worked.
    return inserted > 0 || conn.DropTempTable(table);
}

void frmRepDenature::run() {
    const QString date = JalaliDateControl1->text();
    if (date == JalaliDateControl::kNoDate) {
        TemplateMsgBox(QStringLiteral("تاريخ درست وارد نشده است"), mb::Critical, QStringLiteral("هشدار"),
                       this);
        return;
    }
    // The run's own connection: the same server, user and password as the main one.
    const std::unique_ptr<CConnection> conn = gMainConn->OpenSecondConnection();
    // Returns true on failure, after showing the connection's first error. The general text stands
    // in when there is no connection or it has no error text.
    const auto failed = [&](bool ok) {
        if (ok) return false;
        const QString error = conn ? conn->FirstErrorText() : QString();
        TemplateMsgBox(error.isEmpty() ? QStringLiteral("خطا در اتصال به پايگاه داده") : error, mb::Critical,
                       QString(), this);
        return true;
    };
    // A null connection is tested before isOpen(), and the later steps rely on this check when
    // they dereference `conn`.
    if (failed(conn && conn->isOpen())) return;
    if (failed(saveKeys(*conn, DataViewCode[0]->Grid(), QStringLiteral("#DenatureCtr1"),
                        {QStringLiteral("Ctr")})))
        return;
    if (failed(saveKeys(*conn, DataViewCode[1]->Grid(), QStringLiteral("#DenatureCtr2"),
                        {QStringLiteral("Ctr1"), QStringLiteral("Ctr2")})))
        return;
    // The date is the only argument. The marked keys are in temporary tables, which belong to the
    // connection that made them, so the call has to be made on `conn` and not on gMainConn.
    const Recordset rows = conn->ExecSPRecordset(QStringLiteral("sp_CodeDenature"), {date});
    if (failed(rows.isValid())) return;
    auto layout = std::make_unique<layouts::Denaturerpt>();
    layout->setTitle(QStringLiteral("گزارش حسابهاي خلاف ماهيت تا تاريخ ") + SlashedDate(date));
    layout->DataControl1()->Recordset = rows;
    ShowReport(std::move(layout));
}

void frmRepDenature::closeEvent(QCloseEvent* e) {
    ReleaseSelectionGrids(DataViewCode.data(), int(DataViewCode.size()));
    // Reset together with the grids; left true, it would keep the second tab empty after the next
    // load().
    subsidiariesLoaded = false;
    QWidget::closeEvent(e);
}

} // namespace reports
