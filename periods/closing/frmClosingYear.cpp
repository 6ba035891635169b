/*
 * Edits the fiscal year's closing rule sets and their lines in two linked data views. load()
 * builds the master view, then the detail view that takes it as parent, and refreshes the master.
 * makeView() gives both the same connection, access right and procedure naming. The CommandClick
 * signal of either view ends in onCommand(), where a line must pass checkLine() before its save
 * goes on; a refusal travels back to the view through the cancel reference. Log entries are
 * written on the same connection the views use.
 */
#include "periods/closing/frmClosingYear.h"

#include "core/Audit.h"
#include "core/LoginState.h"
#include "core/Rights.h"
#include "core/services/FormServices.h"
#include "core/windows/GridPanes.h"
#include "periods/closing/ClosingRangeCheck.h"
#include "platform/CConnection.h"
#include "platform/dataview/CDataView.h"
#include "platform/MessageBox.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const QString kSetEntity = QStringLiteral("اطلاعات اوليه بستن حسابها");
const QString kLineEntity = QStringLiteral("ريزاطلاعات اوليه بستن حسابها");

// Gives an empty string when the view has no such field, so a caller cannot tell a missing field
// from an empty value.
QString text(CDataView* view, const char* field) {
    const CField* f = view->Fields().Item(QString::fromLatin1(field));
    return f ? f->Value().toString() : QString();
}

} // namespace

frmClosingYear::frmClosingYear(QWidget* parent)
    : PeriodWindow("frmClosingYear", kSetEntity, QStringLiteral("Html\\Information of Closing Hesab.htm"),
                   parent) {
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
    auto* layout = new QVBoxLayout(this);
    picGrid = namedPane(this, "picGrid");
    picCmd = namedPane(this, "picCmd");
    picNav = namedPane(this, "picNav");
    addGridPanes(*layout, picGrid, picCmd, picNav);
    auto* label = new QLabel(QStringLiteral("ريز اطلاعات بستن حساب"), this);
    label->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(label);
    picGridD = namedPane(this, "picGridD");
    picCmdD = namedPane(this, "picCmdD");
    picNavD = namedPane(this, "picNavD");
    addGridPanes(*layout, picGridD, picCmdD, picNavD);
    resize(900, 600);
}

frmClosingYear::~frmClosingYear() = default;

void frmClosingYear::load() {
    // The order matters: buildDetail() hands DataViewClosingM to setParentView(), so the master
    // view must exist by then.
    buildMaster();
    buildDetail();
    DataViewClosingM->Refresh(false, false);
    CenterAndStyleForm(this);
    gManiFest().ChangeCtlContainer(this, true);
    setFocusProxy(DataViewClosingM->Grid());
}

// Sets up what the two views share; panes, options and table are what differ. The table name also
// forms the procedure names, so "ClosingAgents" gives Insert_ClosingAgents, Update_ClosingAgents
// and Delete_ClosingAgents, and renaming a table here means renaming its procedures too.
CDataView* frmClosingYear::makeView(const char* name, QWidget* grid, QWidget* commands, QWidget* navigation,
                                    int options, const QString& table) {
    auto* v = new CDataView(*gMainConn, this);
    v->setObjectName(QString::fromLatin1(name));
    v->Init(grid, nullptr, commands, navigation, options);
    v->setTableName(table);
    v->setEditInGrid(true);
    v->setAccessRight(GetAccessRight(QStringLiteral("mnu26")));
    // The server checks again the rights, the year and the line before it writes.
    v->setInsertSPName(QStringLiteral("Insert_") + table);
    v->setUpdateSPName(QStringLiteral("Update_") + table);
    v->setDeleteSPName(QStringLiteral("Delete_") + table);
    connect(v, &CDataView::AfterCommandClick, this,
            [this](int) { gManiFest().ChangeCtlContainer_DataView(this); });
    return v;
}

void frmClosingYear::buildMaster() {
    const QString table = QStringLiteral("ClosingYearMaster");
    // The member is set before CommandClick is connected, because the handler passes it on and
    // onCommand() tells the two views apart by pointer.
    CDataView* v = DataViewClosingM = makeView("DataViewClosingM", picGrid, picCmd, picNav, 79, table);
    v->AddJoin(table, CDataView::LeftJoin, QStringLiteral("FinantialYear"), QStringLiteral("YearId"),
               QStringLiteral("Uniqueid"));
    // The condition is on the joined year table, so it depends on the join above. The year is
    // bound to the placeholder rather than written into the text.
    v->setSQLWhere(QStringLiteral("FinantialYear.YearValue = ?"), {int(gFiscalYear)});
    CFields& f = v->Fields();
    f.Add(QStringLiteral("TID"), QString(), gIdColumnHidden);
    f.Add(QStringLiteral("Descrip"), QStringLiteral("TextBox"), 0)->setCaption(QStringLiteral("شرح"));
    // The column is hidden, so a new set gets its year from this default. checkLine() later reads
    // the same field to know which year a line belongs to.
    f.Add(QStringLiteral("YearId"), QString(), gIdColumnHidden)->setDefaultValue(gFiscalYearID);
    f.Add(QStringLiteral("YearId->FinantialYear.YearValue as YearValue"),
          QStringLiteral("DataCombo  <Disabled>"), 0)
        ->setCaption(QStringLiteral("سال مالي"));
    // Computed, so read-only.
    f.Add(QStringLiteral("{FinantialYear.YearOff} as YearOff"), QStringLiteral("CheckBox"), 0)
        ->setCaption(QStringLiteral("سال بسته ؟"));
    CField* status = f.Add(QStringLiteral("Status"), QStringLiteral("CheckBox"), 0);
    status->setCaption(QStringLiteral("نهايي؟"));
    // A new set starts as not final. ClosingVoucher::finalSets() reads only sets with Status 1, so
    // a set is not offered for issuing until this box is ticked and saved.
    status->setDefaultValue(0);
    connect(v, &CDataView::CommandClick, this,
            [this](int command, bool& cancel) { onCommand(DataViewClosingM, command, cancel); });
}

void frmClosingYear::buildDetail() {
    const QString table = QStringLiteral("ClosingAgents"), agents = QStringLiteral("vw_AgentFull");
    // The account view is joined three times, once for each account column of a line. In the
    // lookups further down the part before the arrow says which of those columns is meant, and the
    // aliases AgFDesc, AgFTDesc and AgTDesc keep the three descriptions apart.
    CDataView* v = DataViewClosingD = makeView("DataViewClosingD", picGridD, picCmdD, picNavD, 15, table);
    // Lines without a detail account or a cost centre are kept.
    v->AddJoin(table, CDataView::LeftJoin, agents, QStringLiteral("AgentFrom"),
               QStringLiteral("ACC_AGENT_CODE"));
    v->AddJoin(table, CDataView::LeftJoin, agents, QStringLiteral("AgentFromTo"),
               QStringLiteral("ACC_AGENT_CODE"));
    v->AddJoin(table, CDataView::LeftJoin, agents, QStringLiteral("AgentTo"),
               QStringLiteral("ACC_AGENT_CODE"));
    v->AddJoin(table, CDataView::LeftJoin, QStringLiteral("vw_DetailFull"), QStringLiteral("DetailTo"),
               QStringLiteral("Uniqueid"));
    v->AddJoin(table, CDataView::LeftJoin, QStringLiteral("vw_CostFull"), QStringLiteral("centerno"),
               QStringLiteral("COST_CODE"));
    CFields& f = v->Fields();
    f.Add(QStringLiteral("Uniqueid"), QString(), gIdColumnHidden);
    f.Add(QStringLiteral("MAsterID"), QString(), gIdColumnHidden);
    const std::pair<const char*, const char*> lookups[] = {
        {"AgentFrom->vw_AgentFull.ACC_AGENT_DESC as AgFDesc", "از معين"},
        {"AgentFromTo->vw_AgentFull.ACC_AGENT_DESC as AgFTDesc", "تا معين"},
        {"AgentTo->vw_AgentFull.ACC_AGENT_DESC as AgTDesc", "به معين"},
        {"DetailTo->vw_DetailFull.ACC_DET_DESC", "به تفصيلي"},
        {"centerno->vw_CostFull.COST_DESC", "به مركز"},
    };
    for (const auto& [spec, caption] : lookups)
        if (CField* field = f.Add(QString::fromLatin1(spec), QStringLiteral("DataCombo"), 0)) {
            // The captions are Persian and need UTF-8 decoding; the specs are plain ASCII, for
            // which Latin-1 is enough.
            field->setCaption(QString::fromUtf8(caption));
            field->RefreshList(2, 0);
        }
    f.Add(QStringLiteral("DebitDesc"), QStringLiteral("TextBox"), 0)
        ->setCaption(QStringLiteral("شرح بدهكار"));
    f.Add(QStringLiteral("CreditDesc"), QStringLiteral("TextBox"), 0)
        ->setCaption(QStringLiteral("شرح بستانكار"));
    f.Add(QStringLiteral("userid"), QString(), gIdColumnHidden);
    v->setParentView(DataViewClosingM);
    connect(v, &CDataView::CommandClick, this,
            [this](int command, bool& cancel) { onCommand(DataViewClosingD, command, cancel); });
}

// Both views: the keyboard follows the editing; a save or a delete is logged in its transaction,
// a line's save once its range passed.
void frmClosingYear::onCommand(CDataView* v, int command, bool& cancel) {
    // The view that raised the command decides both the entity name and the key field written to
    // the log.
    const bool line = v == DataViewClosingD;
    const QString entity = line ? kLineEntity : kSetEntity;
    const char* key = line ? "Uniqueid" : "TID";
    switch (command) {
    case CDataView::cmdNew:
    case CDataView::cmdEdit:
        SetPersianKeyboard();
        break;
    case CDataView::cmdAbort:
        SetEnglishKeyboard();
        break;
    case CDataView::cmdSave:
        // The check comes first and a refusal leaves at once, so a refused line gets neither a
        // user id nor a log entry.
        if (line) {
            checkLine(cancel);
            if (cancel) return;
            // The column is hidden from the user, so the current user is stamped here at each
            // save, for new and changed lines alike.
            v->Fields().Item(QStringLiteral("userid"))->setValue(gUserID);
        }
        // The view is still in its adding state while a new record is being saved, which is what
        // tells INSERT from UPDATE.
        LogUserAction(v->State() == CDataView::stAdding ? QStringLiteral("INSERT") : QStringLiteral("UPDATE"),
                      entity, text(v, key), *gMainConn);
        break;
    case CDataView::cmdDelete:
        LogUserAction(QStringLiteral("DELETE"), entity, text(v, key), *gMainConn);
        break;
    default:
        break;
    }
}

// The range of the line being saved; a refusal keeps the line in edit with what was typed.
void frmClosingYear::checkLine(bool& cancel) {
    // The year is taken from the current set, because a line holds only the id of its set.
    const qint64 year = DataViewClosingM->currentRecord().Fields(QStringLiteral("YearId")).toLongLong();
    // Editing the line with Uniqueid 57 sends 57, so the server can tell it from the others; while
    // adding, 0 is sent and the current record is not consulted.
    const qint64 self =
        DataViewClosingD->State() == CDataView::stAdding
            ? 0
            : DataViewClosingD->currentRecord().Fields(QStringLiteral("Uniqueid")).toLongLong();
    const ClosingRangeCheck::Verdict v =
        ClosingRangeCheck(*gMainConn)
            .check(year, text(DataViewClosingD, "AgFDesc"), text(DataViewClosingD, "AgFTDesc"), self);
    if (v.ok) return;
    cancel = true;
    // A server error goes to showFailure(), while a missing or repeated range is a plain notice.
    // The connection's errors are cleared in both cases, so they do not surface in a later call.
    if (v.serverError)
        showFailure(v.message);
    else
        TemplateMsgBox(v.message, mb::OKOnly | mb::Information | mb::MsgBoxRight | mb::MsgBoxRtlReading,
                       QStringLiteral("اخطار"), this);
    gMainConn->ClearErrors();
}

void frmClosingYear::closeEvent(QCloseEvent* e) {
    // The detail view is finished before the master it hangs on. The tests cover a window closed
    // before load(), when both pointers are still null.
    if (DataViewClosingD) DataViewClosingD->Done();
    if (DataViewClosingM) DataViewClosingM->Done();
    QWidget::closeEvent(e);
}
