/*
 * Shows a window of three tabs that compare ledger accounts with their counterparts, bank
 * statements and customer balances, and that put their results into one shared grid, VSFReport.
 * The constructor builds the controls without touching the database; load() then reads the
 * settings, switches between multi-branch and single-office layout and fills the lists. Each
 * report reads the controls, runs a query and rebuilds the grid's columns, since another tab may
 * have left its own layout there. Matching results stay in #conf on the main connection, so the
 * filter buttons can show them again without a new comparison. Bank printing depends on
 * prepareBank having succeeded first for the same choice, which m_prepared remembers.
 */
#include "reconciliation/conflicts/FrmConflicts.h"

#include "base/JalaliCalendar.h"
#include "base/Money.h"
#include "core/grid/Frm_ExportToExcel.h"
#include "core/grid/GridExport.h"
#include "core/grid/WaitCursor.h"
#include "core/LoginState.h"
#include "core/MainWindow.h"
#include "core/report/ReportSetup.h"
#include "core/report/rptPrintGrid.h"
#include "core/services/FormServices.h"
#include "core/widgets/JalaliDateControl.h"
#include "core/windows/NamedControl.h"
#include "platform/CConnection.h"
#include "platform/grid/DataCombo.h"
#include "platform/grid/FlexGrid.h"
#include "platform/MessageBox.h"
#include "reconciliation/bankprints/RptBankConf.h"
#include "reconciliation/bankprints/RptOpenCreDaftar.h"
#include "reconciliation/bankprints/RptSarbarg.h"
#include "reconciliation/conflicts/ConflictQueries.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace reconciliation {

namespace {

// Keeps a null amount apart from a real zero: null gives an empty cell, while zero is printed as a
// number. Amounts are shown without decimals.
QString amountText(const QVariant& v) {
    return v.isNull() ? QString() : v.value<Money>().toFixed(0, true);
}

// Without a main connection the combo is left as it is. `bound` names the column that BoundText()
// later gives back as the code, `shown` the one the user reads.
void fill(DataCombo* combo, const ListQuery& q, const QString& bound, const QString& shown) {
    if (gMainConn) FillDataCombo(*gMainConn, combo, q.sql, bound, shown, q.binds);
}

} // namespace

// The three tabs are built before VSFReport exists. That works because their handlers touch the
// grid through the member when a signal fires, not while the tab is being built.
FrmConflicts::FrmConflicts(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FrmConflicts"));
    setWindowTitle(QStringLiteral("مغايرت اسناد مالي"));
    setLayoutDirection(Qt::RightToLeft);
    // #conf lives on the main connection: a renewed connection closes the window.
    setProperty("holdsTemporaryTables", true);
    auto* layout = new QVBoxLayout(this);
    SSTab1 = named<QTabWidget>(this, "SSTab1");
    SSTab1->addTab(matchingTab(), QStringLiteral("مغايرت واگذاري و وصول حسابها"));
    SSTab1->addTab(bankTab(), QStringLiteral("صورت مغايرت بانكي"));
    SSTab1->addTab(customerTab(), QStringLiteral("مغايرت مانده بدهي مشتريان"));
    layout->addWidget(SSTab1);
    VSFReport = named<FlexGrid>(this, "VSFReport");
    VSFReport->setEditable(false);
    VSFReport->setRows(1);
    VSFReport->setFixedRows(1);
    layout->addWidget(VSFReport, 1);
    CmdReturn = named<QPushButton>(this, "CmdReturn", QStringLiteral("بازگشت"));
    connect(CmdReturn, &QPushButton::clicked, this, &QWidget::close);
    layout->addWidget(CmdReturn, 0, Qt::AlignLeft);
    // The window sees the keys before its controls.
    installEventFilter(this);
    // findChildren searches all levels but sees just the widgets that exist now, so this has to
    // stay after the tabs, the grid and the button are created. A control added later would miss
    // the Enter and F1 handling of eventFilter.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

// Builds the matching tab and stores its controls in members that runMatching and showMatching
// read. The page gets its final parent when the constructor adds it to SSTab1.
QWidget* FrmConflicts::matchingTab() {
    auto* page = new QWidget;
    auto* g = new QGridLayout(page);
    DCbMoein = named<DataCombo>(page, "DCbMoein");
    DataCombo2 = named<DataCombo>(page, "DataCombo2");
    Command5 = named<QPushButton>(page, "Command5");
    Command5->setIcon(style()->standardIcon(QStyle::SP_LineEditClearButton));
    // Index -1 leaves the combo without a text, which runMatching passes on as an empty detail
    // code. This is the way back to "no detail account" after one was picked.
    connect(Command5, &QPushButton::clicked, DataCombo2, [this] { DataCombo2->setCurrentIndex(-1); });
    JalaliDateControl1 = named<JalaliDateControl>(page, "JalaliDateControl1");
    JalaliDateControl2 = named<JalaliDateControl>(page, "JalaliDateControl2");
    JalaliDateControl1->setText(GetTodayShamsi());
    JalaliDateControl2->setText(GetTodayShamsi());
    Check2 = named<QCheckBox>(page, "Check2", QStringLiteral("براساس شماره پيگيري"));
    OptConf = named<QRadioButton>(page, "OptConf", QStringLiteral("فقط رديفهاي مغاير"));
    OptBalance = named<QRadioButton>(page, "OptBalance", QStringLiteral("فقط  رديفهاي تراز"));
    Optok = named<QRadioButton>(page, "Optok", QStringLiteral("همه رديفها"));
    // setChecked does not emit clicked, so choosing the default here starts no query. It also
    // gives the filter a defined state: with neither OptConf nor OptBalance checked, showMatching
    // uses filter 0.
    Optok->setChecked(true);
    // A filter click goes to showMatching, not runMatching: it reads the stored comparison again
    // and leaves changed dates or accounts out of account until CmdDone1 is pressed.
    for (QRadioButton* o : {OptConf, OptBalance, Optok})
        connect(o, &QRadioButton::clicked, this, &FrmConflicts::showMatching);
    CmdDone1 = named<QPushButton>(page, "CmdDone1", QStringLiteral("تهيه گزارش"));
    CmdPrint = named<QPushButton>(page, "CmdPrint", QStringLiteral("چاپ گزارش"));
    CmdExcel = named<QPushButton>(page, "CmdExcel", QStringLiteral("ارسال به excel"));
    connect(CmdDone1, &QPushButton::clicked, this, &FrmConflicts::runMatching);
    connect(CmdPrint, &QPushButton::clicked, this, &FrmConflicts::printResult);
    connect(CmdExcel, &QPushButton::clicked, this, &FrmConflicts::saveExcel);
    LblCount = named<QLabel>(page, "LblCount");
    g->addWidget(new QLabel(QStringLiteral("معين موردنظر"), page), 0, 0);
    g->addWidget(DCbMoein, 0, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("تفصيلي موردنظر"), page), 1, 0);
    g->addWidget(DataCombo2, 1, 1);
    g->addWidget(Command5, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("از تاريخ"), page), 2, 0);
    g->addWidget(JalaliDateControl1, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("تا تاريخ"), page), 3, 0);
    g->addWidget(JalaliDateControl2, 3, 1);
    g->addWidget(Check2, 0, 3);
    g->addWidget(OptConf, 1, 3);
    g->addWidget(OptBalance, 2, 3);
    g->addWidget(Optok, 3, 3);
    auto* buttons = new QHBoxLayout;
    // The casts give the braced list a single element type; buttons and a label have no common
    // pointer type that the compiler would deduce by itself.
    for (QWidget* w : {static_cast<QWidget*>(CmdDone1), static_cast<QWidget*>(CmdPrint),
                       static_cast<QWidget*>(CmdExcel), static_cast<QWidget*>(LblCount)})
        buttons->addWidget(w);
    g->addLayout(buttons, 4, 0, 1, 4);
    return page;
}

// Builds the bank tab with two ways to pick an account: the two combos when Check1 is checked, or
// the current row of VSFList when it is not. bankChoice() turns either into the same structure.
QWidget* FrmConflicts::bankTab() {
    auto* page = new QWidget;
    auto* g = new QGridLayout(page);
    Check1 = named<QCheckBox>(page, "Check1", QStringLiteral("گزارش حسابهاي تهران"));
    Check1->setChecked(true);
    DataCombo1 = named<DataCombo>(page, "DataCombo1");
    DataCombo3 = named<DataCombo>(page, "DataCombo3");
    JdclFromDate = named<JalaliDateControl>(page, "JdclFromDate");
    JdcToDate = named<JalaliDateControl>(page, "JdcToDate");
    VSFList = named<FlexGrid>(page, "VSFList");
    VSFList->setEditable(false);
    Command1 = named<QPushButton>(page, "Command1", QStringLiteral("ارسال به excel"));
    connect(Command1, &QPushButton::clicked, this, &FrmConflicts::saveExcel);
    CmdReport2 = named<QPushButton>(page, "CmdReport2", QStringLiteral("تهيه گزارش"));
    Command2 = named<QPushButton>(page, "Command2", QStringLiteral("چاپ ليست اقلام باز"));
    Command3 = named<QPushButton>(page, "Command3", QStringLiteral("چاپ صورت مغايرت بانكي"));
    Command4 = named<QPushButton>(page, "Command4", QStringLiteral("گزارش مغايرت صورتحساب"));
    connect(CmdReport2, &QPushButton::clicked, this, &FrmConflicts::prepareBank);
    connect(Command2, &QPushButton::clicked, this, &FrmConflicts::printOpenItems);
    connect(Command3, &QPushButton::clicked, this, &FrmConflicts::printBankStatement);
    connect(Command4, &QPushButton::clicked, this, &FrmConflicts::printBankList);
    // The order is a contract with the `choices` table in printOpenItems, which is indexed by the
    // position of the checked button: ledger debit, ledger credit, statement debit, statement
    // credit. Reordering one without the other prints a list under the wrong title.
    const char* options[] = {"اقلام باز بدهكار دفتر معين", "اقلام باز بستانكار دفتر معين",
                             "اقلام باز بدهكار صورتحساب بانك", "اقلام باز بستانكارصورتحساب بانك"};
    auto* optionBox = new QVBoxLayout;
    for (int i = 0; i < 4; ++i) {
        // The four buttons share the page as parent, so Qt keeps them mutually exclusive without a
        // button group. A further radio button placed directly on this page would join the same
        // group.
        Option1[size_t(i)] = new QRadioButton(QString::fromUtf8(options[i]), page);
        Option1[size_t(i)]->setObjectName(QStringLiteral("Option1(%1)").arg(i));
        optionBox->addWidget(Option1[size_t(i)]);
    }
    Option1[0]->setChecked(true);
    // Greys out the way of picking that is not in use. This is a help to the user alone:
    // bankChoice() decides by Check1 itself, not by which controls are enabled.
    connect(Check1, &QCheckBox::clicked, this, [this](bool checked) {
        VSFList->setEnabled(!checked);
        DataCombo1->setEnabled(checked);
        DataCombo3->setEnabled(checked);
    });
    g->addWidget(Check1, 0, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("حساب جاري تهران"), page), 1, 0);
    g->addWidget(DataCombo1, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("معين حساب جاري"), page), 2, 0);
    g->addWidget(DataCombo3, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("از تاريخ"), page), 3, 0);
    g->addWidget(JdclFromDate, 3, 1);
    g->addWidget(new QLabel(QStringLiteral("تا تاريخ"), page), 4, 0);
    g->addWidget(JdcToDate, 4, 1);
    g->addWidget(VSFList, 0, 2, 5, 1);
    g->addLayout(optionBox, 0, 3, 5, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {CmdReport2, Command2, Command3, Command4, Command1})
        buttons->addWidget(b);
    g->addLayout(buttons, 5, 0, 1, 4);
    return page;
}

// Builds the customer tab. VSFlexGrid1 here lists the branches to choose from, while the
// comparison itself appears in the shared VSFReport below the tabs.
QWidget* FrmConflicts::customerTab() {
    auto* page = new QWidget;
    auto* g = new QGridLayout(page);
    Check3 = named<QCheckBox>(page, "Check3", QStringLiteral("گزارش مغايرت مركز"));
    Option2 = named<QRadioButton>(page, "Option2", QStringLiteral("همه اقلام"));
    Option3 = named<QRadioButton>(page, "Option3", QStringLiteral("اقلام مغاير با حداقل مبلغ"));
    Text1 = named<QLineEdit>(page, "Text1", QStringLiteral("1000"));
    Option2->setChecked(true);
    Text1->setReadOnly(true);
    // The minimum amount can be typed while Option3 is chosen. Going back to Option2 keeps the
    // typed text but locks it, and runCustomers then sends an empty minimum in its place.
    connect(Option2, &QRadioButton::clicked, Text1, [this] { Text1->setReadOnly(true); });
    connect(Option3, &QRadioButton::clicked, Text1, [this] { Text1->setReadOnly(false); });
    Text2 = named<QLineEdit>(page, "Text2");
    Text3 = named<QLineEdit>(page, "Text3");
    JalaliDateControl3 = named<JalaliDateControl>(page, "JalaliDateControl3");
    VSFlexGrid1 = named<FlexGrid>(page, "VSFlexGrid1");
    VSFlexGrid1->setEditable(false);
    VSFlexGrid1->setSelectionByRow(true);
    branchLabel = new QLabel(QStringLiteral("شعبه "), page);
    Command6 = named<QPushButton>(page, "Command6", QStringLiteral("تهيه گزارش"));
    Command7 = named<QPushButton>(page, "Command7", QStringLiteral("ارسال به Excel"));
    connect(Command6, &QPushButton::clicked, this, &FrmConflicts::runCustomers);
    // Exports the result grid, not the branch list on this tab. Rows and columns are read at the
    // click, so the export has the size of the report then shown.
    connect(Command7, &QPushButton::clicked, this, [this] {
        ShowExportToExcel(this, VSFReport, VSFReport->Rows(), VSFReport->Cols(), 1, QString());
    });
    g->addWidget(Check3, 0, 0, 1, 2);
    g->addWidget(Option2, 1, 0);
    g->addWidget(Option3, 2, 0);
    g->addWidget(Text1, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("از معين فروش"), page), 3, 0);
    g->addWidget(Text2, 3, 1);
    g->addWidget(new QLabel(QStringLiteral("تا معين فروش"), page), 4, 0);
    g->addWidget(Text3, 4, 1);
    g->addWidget(new QLabel(QStringLiteral("تا تاريخ"), page), 5, 0);
    g->addWidget(JalaliDateControl3, 5, 1);
    g->addWidget(branchLabel, 0, 2);
    g->addWidget(VSFlexGrid1, 1, 2, 5, 1);
    g->addWidget(Command6, 6, 0);
    g->addWidget(Command7, 6, 1);
    return page;
}

// Runs after construction and needs the main connection; without one the lists stay empty.
// Settings come first because the branch layout and three of the four account lists are derived
// from them. A malformed setting is reported but does not stop the loading.
void FrmConflicts::load() {
    if (!gMainConn) return;
    m_settings = ConflictQueries::readSettings(*gMainConn);
    if (!m_settings.problems.isEmpty())
        TemplateMsgBox(m_settings.problems.join(QLatin1Char('\n')), mb::Information | mb::MsgBoxRtlReading,
                       QStringLiteral("اخطار"), this);
    if (multiBranch()) {
        Check3->setVisible(true);
        Check3->setChecked(false);
        gMainConn->ClearErrors();
        const ListQuery branchList = ConflictQueries::salesBranches();
        Recordset branches = gMainConn->OpenRecordset(branchList.sql, branchList.binds);
        VSFlexGrid1->setCols(3);
        VSFlexGrid1->setFixedCols(0);
        VSFlexGrid1->setFixedRows(1);
        VSFlexGrid1->setRowTexts(
            0, {QStringLiteral("نام شعبه "), QStringLiteral("نام بانك "), QStringLiteral("پيش كد")});
        QList<QStringList> rows;
        // value(i) gives a null variant for a column past the end of the row, so a short row ends
        // in empty cells rather than an out-of-range access.
        for (const QVariantList& r : branches.rows().rows)
            rows << QStringList{r.value(0).toString(), r.value(1).toString(), r.value(2).toString()};
        if (!rows.isEmpty()) {
            VSFlexGrid1->setDataRows(rows);
            // Makes the first branch current, so runCustomers has a row to read even if the user
            // never clicks in the list. With no branches there is no such row, and runCustomers
            // returns quietly.
            VSFlexGrid1->setRow(1);
            for (int c = 0; c < 3; ++c)
                VSFlexGrid1->resizeColumnToContents(c);
        }
        // Column 1 is hidden, not removed: runCustomers reads the database name for the chosen
        // branch from it. The column order name, database, prefix must therefore stay in step with
        // that method.
        VSFlexGrid1->setColHidden(1, true);
        gMainConn->ClearErrors();
        loadBranchBankAccounts();
    } else {
        // Without branches the choice is fixed to the head office. Check3 is set explicitly, and
        // Check1 keeps the checked state bankTab gave it; both are then hidden, so runCustomers
        // and bankChoice take their head-office path and the branch grids are not consulted.
        VSFList->setVisible(false);
        Check1->setVisible(false);
        VSFlexGrid1->setVisible(false);
        branchLabel->setVisible(false);
        Check3->setChecked(true);
        Check3->setVisible(false);
    }
    fill(DCbMoein, ConflictQueries::subsidiaries(), QStringLiteral("code"), QStringLiteral("shown"));
    fill(DataCombo2, ConflictQueries::matchingDetails(m_settings), QStringLiteral("ACC_DET_CODE"),
         QStringLiteral("shown"));
    fill(DataCombo1, ConflictQueries::currentAccounts(m_settings), QStringLiteral("ACC_DET_CODE"),
         QStringLiteral("shown"));
    fill(DataCombo3, ConflictQueries::currentSubsidiaries(m_settings), QStringLiteral("code"),
         QStringLiteral("shown"));
    // Filling a combo may leave an entry selected. Clearing all four makes the user choose, and
    // lets an empty text stand for "nothing chosen" in runMatching and bankChoice.
    for (DataCombo* c : {DCbMoein, DataCombo2, DataCombo1, DataCombo3})
        c->setCurrentIndex(-1);
    CenterAndStyleForm(this);
}

// Has the server procedure MakeConf do the comparison, then leaves the display to showMatching,
// which reads the outcome from #conf. Both must use the main connection, because a temporary table
// is visible just to the session that made it.
void FrmConflicts::runMatching() {
    if (!gMainConn) return;
    WaitCursor wait;
    gMainConn->ClearErrors();
    // The values are positional, so their order must match the procedure's parameters: ledger
    // code, detail code, from-date, to-date and 1 or 0 for matching by tracking number. The detail
    // text is tested first so that a code bound to an emptied combo is not sent.
    QVariantList v{DCbMoein->BoundText(),
                   DataCombo2->currentText().isEmpty() ? QString() : DataCombo2->BoundText(),
                   JalaliDateControl1->text(), JalaliDateControl2->text(), Check2->isChecked() ? 1 : 0};
    if (gMainConn->ExecSP(QStringLiteral("MakeConf"), v) == CConnection::kCallFailed) {
        TemplateMsgBox(gMainConn->FirstErrorText(), mb::OKOnly, QString(), this);
        return;
    }
    showMatching();
}

// Also serves the three filter buttons, which can be clicked before any comparison was made. The
// test for #conf turns that case into a quiet return instead of a server error.
void FrmConflicts::showMatching() {
    if (!gMainConn || !gMainConn->TempTableExists(QStringLiteral("conf"))) return;
    // The number tells ConfRows what to return: 1 for differing rows, 2 for balanced rows, 0 for
    // all. The filtering is done by the server, so the count and totals below cover the filtered
    // rows.
    const int filter = OptConf->isChecked() ? 1 : OptBalance->isChecked() ? 2 : 0;
    gMainConn->ClearErrors();
    Recordset rs = gMainConn->ExecSPRecordset(QStringLiteral("ConfRows"), {filter});
    if (!rs.isValid()) {
        TemplateMsgBox(gMainConn->FirstErrorText(), mb::OKOnly, QString(), this);
        return;
    }
    // The old rows go before the test for an empty result, so a filter that matches nothing shows
    // bare headers and not the rows of the previous filter.
    VSFReport->clearDataRows();
    SetH1();
    const server::RowSet& r = rs.rows();
    if (r.isEmpty()) return;
    QList<QStringList> rows;
    const QString shown = DCbMoein->currentText();
    // Places eight result columns into ten grid columns: column 0 is blank and column 2 repeats
    // the chosen ledger's text, so result column 3 (credit) lands in grid column 5 and result
    // column 4 (debit) in 6. The rows are indexed with [], so each must have at least eight
    // values.
    for (const QVariantList& row : r.rows)
        rows << QStringList{QString(),          row[0].toString(),  shown,
                            row[1].toString(),  amountText(row[2]), amountText(row[3]),
                            amountText(row[4]), row[5].toString(),  row[6].toString(),
                            row[7].toString()};
    VSFReport->setDataRows(rows);
    LblCount->setText(QStringLiteral(" تعداد كل رديفها ") + QStringLiteral(" : ") +
                      QString::number(r.rowCount()));
    // The grand total of the credit and debit columns.
    Money credit, debit;
    for (const QVariantList& row : r.rows) {
        credit += row[3].value<Money>();
        debit += row[4].value<Money>();
    }
    // The two sums stand at positions 5 and 6, under the credit and debit headers. The row is
    // added after the count was taken, so LblCount does not include it.
    VSFReport->addRow({QString(), QString(), QString(), QString(), QString(), credit.toFixed(0, true),
                       debit.toFixed(0, true)});
    // The total is the last row of the grid. With three result rows the grid has a header, three
    // lines and the total, so Rows() is 5 and the row to colour is 4.
    const int total = VSFReport->Rows() - 1;
    for (int c = 0; c < VSFReport->Cols(); ++c)
        VSFReport->setCellBackColor(total, c, Qt::yellow);
    for (int c = 1; c <= 9; ++c)
        VSFReport->resizeColumnToContents(c);
}

// Gives the shared grid the matching layout. One fixed row replaces the two that fillCustomerGrid
// needs, and setting the hidden flag for every column undoes whatever the other reports left.
// Columns 2 and 4 are filled by showMatching although they are not shown.
void FrmConflicts::SetH1() {
    VSFReport->setCols(10);
    VSFReport->setFixedRows(1);
    VSFReport->setFixedCols(1);
    VSFReport->setRowTexts(
        0, {QString(), QStringLiteral("معين "), QStringLiteral("شرح معين "), QStringLiteral("شرح مقايسه "),
            QStringLiteral("مقدار "), QStringLiteral("بستانكار "), QStringLiteral("بدهكار "),
            QStringLiteral("تاريخ سند "), QStringLiteral("شرح رديف سند"), QStringLiteral(" سند")});
    for (int c = 0; c < 10; ++c)
        VSFReport->setColHidden(c, c == 0 || c == 2 || c == 4);
    for (int c = 1; c <= 7; ++c)
        VSFReport->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
}

// Compares customer balances for the head office or for the branch that is current in VSFlexGrid1.
// A missing date or, for a branch, a missing row ends it without a message and leaves the earlier
// report standing.
void FrmConflicts::runCustomers() {
    if (!gMainConn) return;
    const QString toDate = JalaliDateControl3->text();
    if (toDate == JalaliDateControl::kNoDate) return;
    const bool headOffice = Check3->isChecked();
    QString city, bank, prefix;
    if (!headOffice) {
        const int row = VSFlexGrid1->Row();
        if (row < VSFlexGrid1->FixedRows()) return;
        city = VSFlexGrid1->TextMatrix(row, 0);
        bank = VSFlexGrid1->TextMatrix(row, 1);
        prefix = VSFlexGrid1->TextMatrix(row, 2);
    }
    // Read for the head office alone; for a branch it stays empty and the flag sent below is 0.
    // The text is trimmed and upper-cased first, so " y " counts as Y and gives 1, while a null or
    // any other text gives 0.
    QString padRange;
    if (headOffice) {
        gMainConn->ClearErrors();
        padRange =
            gMainConn
                ->Scalar(QStringLiteral("SELECT PrefVarCharValue FROM Preferences WHERE PreferenceKey = "
                                        "'DifMandehFilter'"))
                .toString()
                .trimmed()
                .toUpper();
    }
    WaitCursor wait;
    // The comparison runs on a connection of its own: its #SaleFin never meets the main connection's.
    std::unique_ptr<CConnection> own = gMainConn->OpenSecondConnection();
    own->ClearErrors();
    // Positional parameters of CustomerBalances. The head office compares against the configured
    // SaleDB and sends empty city and prefix; a branch sends its own database, city and prefix.
    // The last value is the minimum amount, empty when all items are wanted.
    QVariantList v{headOffice ? 1 : 0,
                   headOffice ? m_settings.SaleDB : bank,
                   city,
                   prefix,
                   m_settings.LeftDetCode,
                   toDate,
                   Text2->text().trimmed(),
                   Text3->text().trimmed(),
                   padRange == QLatin1String("Y") ? 1 : 0,
                   Option3->isChecked() ? Text1->text().trimmed() : QString()};
    // A connection that did not open yields an invalid Recordset, so both kinds of failure take
    // the one error path below.
    Recordset rs = own->isOpen() ? own->ExecSPRecordset(QStringLiteral("CustomerBalances"), v) : Recordset();
    if (!rs.isValid()) {
        // The message is copied before Done() ends the use of this connection, and the message box
        // comes after it, so the connection is not held while the user reads.
        const QString error = own->FirstErrorText();
        own->Done();
        TemplateMsgBox(error, mb::Information | mb::MsgBoxRtlReading, QStringLiteral("اخطار"), this);
        return;
    }
    own->Done();
    // The rows are read after own->Done(), so the Recordset has to hold them itself and not fetch
    // them from the connection as they are needed.
    fillCustomerGrid(rs);
}

// Folds the result rows into one line per customer. It counts on rows of one code being adjacent,
// with the sales row before the ledger row; a code that came back later in the result would start
// a second line. Result column 6 is 1 for a sales row.
void FrmConflicts::fillCustomerGrid(const Recordset& rs) {
    FlexGrid* g = VSFReport;
    // Hidden while it is rebuilt, and shown again before the early return for an empty result, so
    // the grid cannot stay invisible.
    g->setVisible(false);
    g->clearDataRows();
    g->setCols(10);
    g->setFixedRows(2);
    g->setFixedCols(1);
    // SetH1 hides three columns of this same grid; without this loop the customer number, a sales
    // code and a sales balance would stay hidden after a matching report.
    for (int c = 0; c < 10; ++c)
        g->setColHidden(c, false);
    g->setRowTexts(0, {QStringLiteral("رديف"), QStringLiteral("شهر"), QStringLiteral("فروش"),
                       QStringLiteral("فروش"), QStringLiteral("فروش"), QStringLiteral("مالي"),
                       QStringLiteral("مالي"), QStringLiteral("مالي"), QStringLiteral("تخفيفات"),
                       QStringLiteral("مغايرت")});
    g->setRowTexts(1, {QStringLiteral("رديف"), QStringLiteral("شهر"), QStringLiteral("كدتفصيلي"),
                       QStringLiteral("شرح تفصيلي"), QStringLiteral("مبلغ مانده"), QStringLiteral("كدتفصيلي"),
                       QStringLiteral("شرح تفصيلي"), QStringLiteral("مبلغ مانده"), QStringLiteral("تخفيفات"),
                       QStringLiteral("مغايرت")});
    g->setMergeCells(true);
    g->setColAlignment(0, Qt::AlignCenter);
    for (int c = 1; c < 10; ++c)
        g->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    // One line per customer: the sales row, then the ledger row of the same code.
    QList<QStringList> lines;
    // The first four add up the whole report; `running` and `difference` further down belong to
    // the customer being read. The difference is not final until the customer's last row, so it is
    // added to `differences` when the code changes.
    Money sales, ledger, discounts, differences;
    QString previous;
    Money running, difference;
    const server::RowSet& r = rs.rows();
    for (int i = 0; i < r.rowCount(); ++i) {
        const QString det = r.value(i, 1).toString();
        if (i == 0 || det != previous) {
            if (i > 0) differences += difference;
            lines << QStringList(10);
            // The size is taken after the append, so numbering starts at 1.
            lines.last()[0] = QString::number(lines.size());
            lines.last()[1] = r.value(i, 0).toString();
            // Without this reset, a customer who has just a ledger row would be compared with the
            // sales balance of the customer before.
            running = Money();
        }
        previous = det;
        // Fetched anew for each row, because appending to `lines` can move its elements and leave
        // an older reference dangling.
        QStringList& line = lines.last();
        const QVariant balance = r.value(i, 3);
        const Money m = balance.isNull() ? Money() : balance.value<Money>();
        if (r.value(i, 6).toInt() == 1) {
            line[2] = det;
            line[3] = r.value(i, 2).toString();
            // Sales balances arrive with the opposite sign to the ledger's, so they are negated
            // for display and kept as they came for the comparison. A sales row of -500 shows 500;
            // a ledger row of 480 then gives 480 + (-500) = -20. With no ledger row the difference
            // stays -500.
            line[4] = balance.isNull() ? QString() : (-m).toFixed(0, true);
            line[8] = r.value(i, 5).value<Money>().toFixed(0, true);
            running = m;
            difference = m;
            sales += -m;
            discounts += r.value(i, 5).value<Money>();
        } else {
            line[5] = det;
            line[6] = r.value(i, 2).toString();
            // A null ledger balance is printed as zero here, whereas a null sales balance leaves
            // its cell empty. Both count as zero in the sums.
            line[7] = m.toFixed(0, true);
            difference = m + running;
            ledger += m;
        }
        line[9] = difference.toFixed(0, true);
    }
    // The loop adds a difference when the next customer begins, so the last customer's has to be
    // added here or it would be missing from the total.
    if (!lines.isEmpty()) differences += difference;
    g->setDataRows(lines);
    g->setVisible(true);
    if (lines.isEmpty()) return;
    for (int row = g->FixedRows(); row < g->Rows(); ++row) {
        g->setCellBackColor(row, 7, QColor(192, 192, 255));
        g->setCellBackColor(row, 4, QColor(255, 192, 255));
    }
    g->setColForeColor(7, Qt::red);
    g->setColForeColor(4, Qt::blue);
    for (int c = 0; c < 10; ++c)
        g->resizeColumnToContents(c);
    // Comes after the fitting loop so that this fixed width wins over the fitted one for the
    // discounts column.
    g->setColWidth(8, 900);
    QStringList total(10);
    total[4] = sales.toFixed(0, true);
    total[7] = ledger.toFixed(0, true);
    total[8] = discounts.toFixed(0, true);
    total[9] = differences.toFixed(0, true);
    // Added after the colouring above, which runs over the customer lines, so the total row gets a
    // single colour of its own. It lies outside `lines` and has no line number.
    g->addRow(total);
    for (int c = 0; c < 10; ++c)
        g->setCellBackColor(g->Rows() - 1, c, Qt::yellow);
}

// Called by load() in the multi-branch layout to list the accounts bankChoice() picks from. On
// failure or with no accounts the grid gets no rows, and a branch choice is later judged as having
// no branch.
void FrmConflicts::loadBranchBankAccounts() {
    // #List lives on a connection of its own for the opening only; the rows stay in the grid.
    std::unique_ptr<CConnection> own = gMainConn->OpenSecondConnection();
    own->ClearErrors();
    const Recordset rows = ConflictQueries::branchBankAccounts(*own);
    // Taken before Done(), as the text is needed after the connection has been given up.
    const QString error = own->FirstErrorText();
    own->Done();
    if (!rows.isValid()) {
        TemplateMsgBox(error, mb::Information | mb::MsgBoxRtlReading, QStringLiteral("اخطار"), this);
        return;
    }
    if (rows.rows().isEmpty()) return;
    VSFList->clearDataRows();
    VSFList->setCols(6);
    VSFList->setFixedRows(1);
    VSFList->setFixedCols(0);
    VSFList->setRowTexts(
        0, QStringLiteral("كد|نام شهر|بانك شهر|حساب معين|تفصيلي|شرح حساب").split(QLatin1Char('|')));
    QList<QStringList> lines;
    for (const QVariantList& r : rows.rows().rows) {
        QStringList line;
        for (const QVariant& v : r)
            line << v.toString();
        lines << line;
    }
    VSFList->setDataRows(lines);
    // Makes the first account current, so a branch choice is complete from the start.
    VSFList->setRow(1);
    for (int c = 1; c <= 5; ++c)
        VSFList->resizeColumnToContents(c);
    // The codes are hidden but still read: bankChoice() takes them by column number. The user sees
    // just the city and the account description, columns 1 and 5.
    for (int c : {0, 2, 3, 4})
        VSFList->setColHidden(c, true);
}

// Takes a snapshot of the bank tab without judging it. The same reading is used to start a report
// and to compare with m_prepared later, so a field left out here would also escape that
// comparison.
BankChoice FrmConflicts::bankChoice() const {
    BankChoice c;
    c.from = JdclFromDate->text();
    c.to = JdcToDate->text();
    c.headOffice = Check1->isChecked();
    if (c.headOffice) {
        c.shownAccount = DataCombo1->currentText();
        // An emptied combo counts as no account, whatever code it may still be bound to.
        c.det = c.shownAccount.isEmpty() ? QString() : DataCombo1->BoundText();
        c.agent = DataCombo3->currentText().isEmpty() ? QString() : DataCombo3->BoundText();
        return c;
    }
    const int row = VSFList->Row();
    // With no current branch the choice goes back with its dates and empty account fields.
    // checkedBankChoice passes this case on as hasBranch = false.
    if (VSFList->DataRows() == 0 || row < VSFList->FixedRows()) return c;
    c.tid = VSFList->TextMatrix(row, 0);
    c.cityName = VSFList->TextMatrix(row, 1);
    c.bankname = VSFList->TextMatrix(row, 2);
    c.agent = VSFList->TextMatrix(row, 3);
    c.det = VSFList->TextMatrix(row, 4);
    c.account = VSFList->TextMatrix(row, 5);
    return c;
}

namespace {

void warn(const QString& text, QWidget* parent) {
    TemplateMsgBox(text, mb::Information | mb::MsgBoxRtlReading, QStringLiteral("اخطار"), parent);
}

// The one pair of detail codes whose first a branch's open items are read under the second;
// refused when the setting is not two codes.
std::optional<std::pair<QString, QString>> codeSubstitution(BankQueries& q, QString* error) {
    const QString text = q.setting(QStringLiteral("BankDetSubstitute"));
    // Not set is allowed and leaves `error` untouched. Since a refused setting also returns
    // nothing, the caller must look at the error text to tell the two apart.
    if (text.isEmpty()) return std::nullopt;
    // Exactly two codes are accepted: "11,22" means 11 is read under 22. A single code, three
    // codes or text that is not a list of codes is refused.
    const std::optional<QStringList> codes = parseCodeList(text);
    if (!codes || codes->size() != 2) {
        *error = QStringLiteral("تنظيم BankDetSubstitute بايد دو كد تفصيلي جدا شده با كاما باشد");
        return std::nullopt;
    }
    return std::pair{codes->at(0), codes->at(1)};
}

} // namespace

// The common gate of prepareBank and printBankList: the refusal is shown here, so callers just
// return on an empty result.
std::optional<BankChoice> FrmConflicts::checkedBankChoice() {
    const BankChoice c = bankChoice();
    const bool hasBranch = VSFList->DataRows() > 0 && VSFList->Row() >= VSFList->FixedRows();
    if (const QString refusal = bankChoiceRefusal(c, hasBranch); !refusal.isEmpty()) {
        warn(refusal, this);
        return std::nullopt;
    }
    return c;
}

// Builds #ConfRes for the current choice and lists the open items. The choice and the substitution
// setting are checked before anything is cleared, so a refusal leaves the last preparation usable.
void FrmConflicts::prepareBank() {
    if (!gMainConn) return;
    const std::optional<BankChoice> chosen = checkedBankChoice();
    if (!chosen) return;
    const BankChoice& c = *chosen;
    BankQueries q(*gMainConn);
    QString openItemDet = c.det;
    if (!c.headOffice) {
        QString error;
        const auto substitution = codeSubstitution(q, &error);
        if (!error.isEmpty()) {
            warn(error, this);
            return;
        }
        // With the setting "11,22" and a branch account on 11, the open items are read under 22.
        // The choice itself keeps 11, because m_prepared must equal what bankChoice() reads from
        // the controls when a print is asked for.
        if (substitution && substitution->first == c.det) openItemDet = substitution->second;
    }
    WaitCursor wait;
    VSFReport->clearDataRows();
    // From here on the last preparation's #ConfRes is gone.
    m_prepared.reset();
    if (!q.prepare(c, openItemDet)) {
        warn(q.error(), this);
        return;
    }
    // Set as soon as the preparation succeeds, before the items are read. If reading them fails,
    // printBankStatement can still work from the prepared table, while the empty grid holds
    // printOpenItems back.
    m_prepared = c;
    const Recordset rows = q.openItems();
    if (!rows.isValid()) {
        warn(q.error(), this);
        return;
    }
    fillOpenItemGrid(rows);
}

// Resets what the other reports changed in the shared grid: extra header rows, hidden columns and
// merged cells. Cutting the grid to one row first removes the old lines together with a second
// header row.
void FrmConflicts::fillOpenItemGrid(const Recordset& rs) {
    FlexGrid* g = VSFReport;
    g->setRows(1);
    g->setCols(6);
    g->setFixedRows(1);
    g->setFixedCols(0);
    g->setMergeCells(false);
    for (int c = 0; c < 6; ++c)
        g->setColHidden(c, false);
    g->setRowTexts(0, QStringLiteral("شماره چك/حواله|مبلغ|تاريخ |بستانكاري|دفترمعين/صورتحساب|شماره سند مالي")
                          .split(QLatin1Char('|')));
    const server::RowSet& r = rs.rows();
    // No open items is a valid outcome and gets a message of its own. The grid then has no data
    // rows, so printOpenItems refuses to print.
    if (r.isEmpty()) {
        TemplateMsgBox(QStringLiteral("مغايرتي وجود ندارد "), mb::Information, QStringLiteral("اخطار"), this);
        return;
    }
    QList<QStringList> lines;
    for (const QVariantList& v : r.rows)
        lines << QStringList{v[0].toString(), amountText(v[1]), v[2].toString(),
                             v[3].toString(), v[4].toString(),  v[5].toString()};
    g->setDataRows(lines);
    for (int c = 1; c <= 5; ++c)
        g->resizeColumnToContents(c);
    g->setColAlignment(0, Qt::AlignCenter);
    for (int c = 1; c <= 5; ++c)
        g->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
}

// Guards the prints that read #ConfRes: if an account or date was changed after the preparation,
// the table no longer belongs to what the controls show. The first test also keeps an empty
// m_prepared from being dereferenced.
bool FrmConflicts::preparedForChoice(const QString& message) {
    if (m_prepared && *m_prepared == bankChoice()) return true;
    TemplateMsgBox(message, mb::Information, QStringLiteral("پيام"), this);
    return false;
}

namespace {

// The callers supply the wording around the dates, with its spaces; nothing is inserted between
// text and date.
QString period(const BankChoice& c, const QString& from, const QString& to) {
    return from + AddDateSlashes(c.from) + to + AddDateSlashes(c.to);
}

} // namespace

void FrmConflicts::printOpenItems() {
    const QString notPrepared = QStringLiteral("قبل از چاپ اقلام باز گزارش را تهيه نماييد  ");
    // An empty grid means nothing to print, but rows alone prove little, since the other tabs fill
    // the same grid. That is why preparedForChoice is asked as well.
    if (VSFReport->DataRows() == 0) {
        TemplateMsgBox(notPrepared, mb::Information, QStringLiteral("پيام"), this);
        return;
    }
    if (!gMainConn || !preparedForChoice(notPrepared)) return;
    struct Choice {
        int side, source;
        const char* title;
    };
    // The meaning of `side` turns with the source: 1 is debit for the ledger (source 0) but credit
    // for the bank statement (source 1). The third button, statement debit, therefore asks for
    // side 0 of source 1.
    const Choice choices[] = {{1, 0, "ليست اقلام باز بدهكار دفتر معين حساب جاري "},
                              {0, 0, "ليست اقلام باز بستانكار دفتر معين حساب جاري "},
                              {0, 1, "ليست اقلام باز بدهكار صورتحساب بانك حساب جاري "},
                              {1, 1, " ليست اقلام باز بستانكار صورتحساب بانك حساب جاري "}};
    int chosen = 0;
    for (int i = 0; i < 4; ++i)
        if (Option1[size_t(i)]->isChecked()) chosen = i;
    const Choice& o = choices[chosen];
    WaitCursor wait;
    BankQueries q(*gMainConn);
    // Read before the layout is made, so a failure shows its message and no report.
    Recordset rows = q.openItemRows(o.side, o.source);
    if (!rows.isValid()) {
        warn(q.error(), this);
        return;
    }
    const BankChoice& c = *m_prepared;
    auto layout = std::make_unique<layouts::RptOpenCreDaftar>();
    layout->control(QStringLiteral("LblCap"))
        ->setText(QString::fromUtf8(o.title) + c.accountText() + QLatin1Char('\n') +
                  period(c, QStringLiteral(" از تاريخ "), QStringLiteral(" تا تاريخ ")));
    report::DataControl* dc = layout->DataControl1();
    dc->Connection = gMainConn.get();
    // Must describe the same side and source as the rows moved in below, so that the report's
    // statement and its data agree. `rows` is not to be used after the move.
    dc->Source = BankQueries::openItemStatement(o.side, o.source);
    dc->Recordset = std::move(rows);
    ShowReport(std::move(layout));
}

// Prints the reconciliation statement from sums over the prepared table, two ledger balances and
// the balances of the bank statement. It does not need rows in the grid, because a period without
// open items has a statement too.
void FrmConflicts::printBankStatement() {
    if (!gMainConn ||
        !preparedForChoice(QStringLiteral("قبل از چاپ صورت مغايرت بانكي گزارش را تهيه نماييد  ")))
        return;
    const int answer = TemplateMsgBox(QStringLiteral("آيا گزارش در كاغذ A4 چاپ شود ؟"),
                                      mb::YesNo | mb::Question, QStringLiteral("پرسش"), this);
    // Any answer other than Yes, including a closed box, selects Letter.
    const int paper = answer == mb::Yes ? report::PaperA4 : report::PaperLetter;
    WaitCursor wait;
    const BankChoice& c = *m_prepared;
    BankQueries q(*gMainConn);
    // Each step runs only if the one before gave a value, so the first failure skips the rest and
    // its error is still there to be shown. A filled `statement` therefore proves that the sums
    // and both ledger balances are filled, and the dereferences below rely on it.
    const std::optional<OpenItemSums> sums = q.openItemSums();
    std::optional<Money> atTo, atFrom;
    std::optional<std::pair<Money, Money>> statement;
    if (sums) {
        // The head office's ledger code comes from the setting, not from the ledger picked in
        // DataCombo3; a branch uses the code of its own row.
        const QString agent = c.headOffice ? q.setting(QStringLiteral("BankLedgerCode")) : c.agent;
        atTo = q.ledgerBalance(c.to, agent, c.det);
        // The balance at the start of the period leaves the from-date out.
        if (atTo) atFrom = q.ledgerBalance(ShamsiSubtractDays(c.from, 1), agent, c.det);
        // The day before the period is worked out in the Jalali calendar: for a period from the
        // first of Mordad, the opening ledger balance is the one at 31 Tir.
        if (atFrom) statement = q.statementBalances(c);
    }
    if (!statement) {
        warn(q.error(), this);
        return;
    }
    layouts::RptSarbarg::Inputs in;
    in.amounts = statementAmounts(*sums, *atTo, *atFrom, statement->first, statement->second);
    in.lblCap = period(c, QStringLiteral("از تاريخ "), QStringLiteral(" تا تاريخ "));
    in.Label4 = c.det;
    in.Label5 = c.caption();
    auto layout = std::make_unique<layouts::RptSarbarg>(std::move(in));
    layout->PageSettings.PaperSize = paper;
    ShowReport(std::move(layout));
}

// Needs no earlier prepareBank: it checks the present choice and runs its own query for it.
void FrmConflicts::printBankList() {
    if (!gMainConn) return;
    const std::optional<BankChoice> chosen = checkedBankChoice();
    if (!chosen) return;
    const BankChoice& c = *chosen;
    WaitCursor wait;
    BankQueries q(*gMainConn);
    Recordset rows = q.bankList(c);
    // A failing step is told and nothing is shown.
    if (!rows.isValid()) {
        warn(q.error(), this);
        return;
    }
    // The cleared grid makes printOpenItems refuse until it is filled again. It happens after the
    // query succeeded, so a failure leaves the previous report visible.
    VSFReport->clearDataRows();
    auto layout = std::make_unique<layouts::RptBankConf>();
    layout->control(QStringLiteral("LblCap"))
        ->setText(QStringLiteral(" گزارش مغايرت مانده ابتداي دوره صورتحساب بانك") + QLatin1Char('\n') +
                  period(c, QStringLiteral("از تاريخ"), QStringLiteral("تا تاريخ")) + QLatin1Char(' ') +
                  c.caption());
    report::DataControl* dc = layout->DataControl1();
    dc->Connection = gMainConn.get();
    dc->Source = BankQueries::bankListStatement();
    dc->Recordset = std::move(rows);
    ShowReport(std::move(layout));
}

// Prints the grid as it stands, without asking the server again. The title names the filter when
// one is chosen; for all rows it stays the plain window title.
void FrmConflicts::printResult() {
    if (VSFReport->DataRows() == 0) return;
    auto layout = std::make_unique<layouts::rptPrintGrid>();
    layout->setGrid(VSFReport);
    layout->Tag = windowTitle();
    if (OptBalance->isChecked())
        layout->Tag += QLatin1Char(' ') + OptBalance->text();
    else if (OptConf->isChecked())
        layout->Tag += QLatin1Char(' ') + OptConf->text();
    ShowReport(std::move(layout));
}

void FrmConflicts::saveExcel() {
    WaitCursor wait;
    // The file dialog belongs to the main window, and window() returns that just while this form
    // is embedded in it. As a window of its own the form gets no path and returns quietly, the
    // same way as when no file is chosen.
    auto* main = qobject_cast<MainWindow*>(window());
    const QString path =
        main ? main->ChooseFileName(QStringLiteral("Excel Format (*.xlsx)"), QStringLiteral("xlsx"), true)
             : QString();
    if (path.isEmpty()) return;
    QString error;
    if (!writeGridXlsx(*VSFReport, path, &error, GridRows::All)) {
        TemplateMsgBox(error, mb::OKOnly, QString(), this);
        return;
    }
    TemplateMsgBox(QStringLiteral("جدول به excel  منتقل شد "), mb::Information | mb::MsgBoxRtlReading,
                   QStringLiteral("EXCEL"), this);
}

// Receives the keys of the window and all the controls that existed at construction. Returning
// true swallows the key, so Enter moves the focus and does not reach the control; F1 opens the
// help when no modifier is held. Everything else goes on as usual.
bool FrmConflicts::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
        if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier) {
            ShowHelpTopic(QStringLiteral("Html\\Re Moghayerat Mali.htm"));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FrmConflicts::closeEvent(QCloseEvent* event) {
    if (gMainConn) {
        gMainConn->DropTempTable(QStringLiteral("List"));
        // The main connection outlives this window, so errors left by the drop are cleared and do
        // not turn up in the next form that uses it.
        gMainConn->ClearErrors();
    }
    QWidget::closeEvent(event);
}

} // namespace reconciliation
