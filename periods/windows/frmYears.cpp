/*
 * Edits the fiscal years in a data view that reads and writes the table through its own
 * procedures. load has to run once after construction, as it creates the view, declares its fields
 * and connects its commands. Before a delete or a save the view raises CommandClick, and onCommand
 * hands it to a check that can set `cancel` to stop the command. The checks put their questions to
 * YearRules over the main connection and clear that connection's errors once a failure has been
 * shown.
 */
#include "periods/windows/frmYears.h"

#include "core/dataview/DataViewKeys.h"
#include "core/LoginState.h"
#include "core/Rights.h"
#include "core/services/FormServices.h"
#include "core/windows/GridPanes.h"
#include "periods/years/YearRules.h"
#include "platform/CConnection.h"
#include "platform/dataview/CDataView.h"
#include "platform/MessageBox.h"

#include <QCloseEvent>

frmYears::frmYears(QWidget* parent)
    : PeriodWindow("frmYears", QStringLiteral("ايجاد سال مالي"), QStringLiteral("Html\\Create Mali Year.htm"),
                   parent) {
    const GridPanes panes = addGridPanes(*this);
    picGrid = panes.grid;
    picCmd = panes.commands;
    picNav = panes.navigation;
    resize(420, 360);
}

frmYears::~frmYears() = default;

void frmYears::load() {
    DataViewYear = new CDataView(*gMainConn, this);
    DataViewYear->setObjectName(QStringLiteral("DataViewYear"));
    DataViewYear->Init(picGrid, nullptr, picCmd, picNav,
                       CDataView::OptEditCommands | CDataView::OptSaveCommands | CDataView::OptRefresh);
    DataViewYear->setTableName(QStringLiteral("FinantialYear"));
    DataViewYear->setAccessRight(GetAccessRight(QStringLiteral("mnuyear")));
    DataViewYear->setEditInGrid(true);
    // The server checks again what the window checks before it writes.
    DataViewYear->setInsertSPName(QStringLiteral("Insert_FinantialYear"));
    DataViewYear->setUpdateSPName(QStringLiteral("Update_FinantialYear"));
    DataViewYear->setDeleteSPName(QStringLiteral("Delete_FinantialYear"));
    CFields& f = DataViewYear->Fields();
    // The row's key is part of the view, but its column is hidden from the user.
    f.Add(QStringLiteral("Uniqueid"), QString(), gIdColumnHidden);
    f.Add(QStringLiteral("YearValue"), QStringLiteral("TextBox"), 0)->setCaption(QStringLiteral("سال مالي"));
    CField* off = f.Add(QStringLiteral("YearOff"), QStringLiteral("CheckBox"), 0);
    off->setCaption(QStringLiteral("بسته است ؟"));
    // A new year starts open.
    off->setDefaultValue(0);
    connect(DataViewYear, &CDataView::CommandClick, this, &frmYears::onCommand);
    connect(DataViewYear, &CDataView::AfterCommandClick, this,
            [this](int) { gManiFest().ChangeCtlContainer_DataView(this); });
    // Reading comes after the fields and handlers are set, so the first rows already meet the
    // finished view.
    DataViewYear->Refresh(false, false);
    CenterAndStyleForm(this);
    gManiFest().ChangeCtlContainer(this, true);
    new DataViewKeys(*this, *DataViewYear);
    setFocusProxy(DataViewYear->Grid());
}

// Commands other than delete and save pass with `cancel` untouched.
void frmYears::onCommand(int command, bool& cancel) {
    if (command == CDataView::cmdDelete) checkDelete(cancel);
    if (command == CDataView::cmdSave) checkSave(cancel);
}

// A year that holds any voucher head stays, without a word; when the question fails the year
// stays too, and the failure is told.
void frmYears::checkDelete(bool& cancel) {
    const QString text =
        DataViewYear->currentRecord().Fields(QStringLiteral("YearValue")).toString().trimmed();
    // A row without a year number has no vouchers to look for, so the delete goes ahead.
    if (text.isEmpty()) return;
    const std::optional<bool> used = YearRules(*gMainConn).hasVouchers(text.toInt());
    if (!used) {
        showFailure(gMainConn->FirstErrorText());
        gMainConn->ClearErrors();
    }
    // An unanswered question counts like a used year; only a clear no lets the delete through.
    cancel = !used || *used;
}

// The year's number, and the year close's counts when the row becomes a closed year. A refusal
// keeps the row as typed.
void frmYears::checkSave(bool& cancel) {
    const QString year = DataViewYear->Fields().Item(QStringLiteral("YearValue"))->Value().toString();
    const bool closed = DataViewYear->Fields().Item(QStringLiteral("YearOff"))->Value().toInt() != 0;
    // The close counts are needed only when the save makes a year closed. For a new row the flag
    // alone decides. For an edited row, 1402 going from open to closed counts, and so does a
    // closed 1402 renumbered to 1403; a closed 1402 saved unchanged does not.
    bool closing = closed;
    if (closed && DataViewYear->State() == CDataView::stEditing) {
        const DataRecord before = DataViewYear->currentRecord();
        closing = before.Fields(QStringLiteral("YearOff")).toInt() == 0 ||
                  before.Fields(QStringLiteral("YearValue")).toString().trimmed() != year.trimmed();
    }
    const YearRules::Verdict v = YearRules(*gMainConn).checkSave(year, closing);
    if (v.ok) return;
    cancel = true;
    // A failed question gets the plain failure box; a refusal by the rules is shown as
    // information, laid out right to left.
    if (v.serverError)
        showFailure(v.message);
    else
        TemplateMsgBox(v.message, mb::OKOnly | mb::Information | mb::MsgBoxRight | mb::MsgBoxRtlReading,
                       QString(), this);
    gMainConn->ClearErrors();
}

// The view is finished before the window closes. It is null when load never ran.
void frmYears::closeEvent(QCloseEvent* e) {
    if (DataViewYear) DataViewYear->Done();
    QWidget::closeEvent(e);
}
