// The rows of the note window's current head: the rows view, its code lists, pickers and checks.
#include "base/Money.h"
#include "chart/pickers/frmDlgCoding.h"
#include "chart/pickers/frmDlgCost.h"
#include "chart/pickers/frmDlgDetail.h"
#include "chart/pickers/PickerCondition.h"
#include "chart/ValidDetails.h"
#include "core/dataview/FieldSetup.h"
#include "core/dataview/frmShowHideCols.h"
#include "core/LoginState.h"
#include "core/Rights.h"
#include "core/services/FormServices.h"
#include "core/VoucherChanges.h"
#include "core/windows/Modal.h"
#include "notes/rows/NoteRowQuery.h"
#include "notes/window/frmDocInsert_.h"
#include "platform/dataview/CDataView.h"
#include "platform/grid/DataCombo.h"
#include "platform/grid/FlexGrid.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>

namespace {

const QString kNotEditable = QStringLiteral("اين سند قابل ويرايش نمي باشد");
const QString kAgentFirst = QStringLiteral("ابتدا حساب معين را وارد كنيد");

// These four names serve twice: as columns of AccountDetail in the joins and as the names under
// which the fields are looked up. A field registered in addRowFields under another alias would no
// longer be found by the checks and pickers.
const QString kAgent = QStringLiteral("LedgerCode"), kDetail1 = QStringLiteral("ACC_DET_CODE"),
              kDetail2 = QStringLiteral("ACC_DET_CODE2"), kCost = QStringLiteral("CntrCode");

// The name a field specification gives its field: its alias, else the column before a lookup.
QString rowFieldName(const QString& spec) {
    // The match is anchored at the end and ignores case, because the specifications write both
    // "as" and "As". "LedgerCode->vw_AgentFull.MAIN_DESC as KOLSC" gives KOLSC, and "{''} as Sel2"
    // gives Sel2.
    static const QRegularExpression alias(QStringLiteral("\\s+as\\s+(\\w+)\\s*$"),
                                          QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch m = alias.match(spec); m.hasMatch()) return m.captured(1);
    // Without an alias the part before the arrow is the name:
    // "ACC_DET_CODE2->vw_DetailSubFull.ACC_DET_CODE" gives ACC_DET_CODE2. A specification with no
    // arrow comes back whole.
    return spec.section(QStringLiteral("->"), 0, 0).trimmed();
}

} // namespace

// Empty when there is no head view or no current head. Callers that turn it into a number then
// pass 0 to the server.
QString frmDocInsert_::headId() const {
    return m_view ? m_view->CurrentKey().toString() : QString();
}

// A missing view, a missing field, NULL and blanks all come back as an empty string, so callers
// test isEmpty() and cannot tell these cases apart.
QString frmDocInsert_::rowField(const QString& name) const {
    CField* f = m_rows ? m_rows->Fields().Item(name) : nullptr;
    return f ? f->Value().toString().trimmed() : QString();
}

// Does nothing when the view or the field is absent, so callers may name fields that only some
// forms have. An invalid QVariant clears the field.
void frmDocInsert_::setRowField(const QString& name, const QVariant& value) {
    if (CField* f = m_rows ? m_rows->Fields().Item(name) : nullptr) f->setValue(value);
}

// Sets up the joins, procedures and fields before the first Refresh, and connects the handlers
// before it too, so that the first rows already pass through onRowFetched.
void frmDocInsert_::BuildRowsView() {
    m_rows = new CDataView(*gMainConn, this);
    m_rows->setObjectName(QStringLiteral("DataViewDocD"));
    m_rows->Init(picGridD, picDetail, picCmdD, picNavD, m_form.rowOption);
    m_rows->setTableName(QStringLiteral("AccountDetail"));
    m_rows->setAccessRight(GetAccessRight(QStringLiteral("mnu22")));
    // Rows are typed in the grid only when the form has no detail panel.
    m_rows->setEditInGrid(!picDetail);
    const QString table = QStringLiteral("AccountDetail");
    m_rows->AddJoin(table, CDataView::LeftJoin, QStringLiteral("ExchangeKind"), QStringLiteral("EXCH_CODE"),
                    QStringLiteral("EXCH_CODE"));
    // The subsidiary is matched on a different column of the view in the earlier forms, and so is
    // the centre below. Both detail joins match on Uniqueid in every form, so the detail fields
    // hold ids while the user sees codes.
    m_rows->AddJoin(table, CDataView::LeftJoin, QStringLiteral("vw_AgentFull"), kAgent,
                    m_form.earlier ? QStringLiteral("ACC_AGENT_CODE") : QStringLiteral("ACC_AGENT"));
    m_rows->AddJoin(table, CDataView::LeftJoin, QStringLiteral("vw_DetailFull"), kDetail1,
                    QStringLiteral("Uniqueid"));
    m_rows->AddJoin(table, CDataView::LeftJoin, QStringLiteral("vw_DetailSubFull"), kDetail2,
                    QStringLiteral("Uniqueid"));
    m_rows->AddJoin(table, CDataView::LeftJoin, QStringLiteral("vw_CostFull"), kCost,
                    m_form.earlier ? QStringLiteral("Cost_CODE") : QStringLiteral("CostCODE"));
    // moveRow counts on this order: after a move and a reload the row is expected beside its old
    // place.
    m_rows->setSQLOrderBy(QStringLiteral("AccountDetail.ACC_DOC_ROW"));
    // Every write of a row passes the server's checks of its head and of its accounts, in every form
    // of the window.
    m_rows->setInsertSPName(QStringLiteral("AccountDetail_Insert"));
    m_rows->setUpdateSPName(QStringLiteral("AccountDetail_Update"));
    m_rows->setDeleteSPName(QStringLiteral("Delete_AccountDetail"));

    addRowFields();
    connect(m_rows, &CDataView::CommandClick, this, &frmDocInsert_::onRowCommand);
    connect(m_rows, &CDataView::AfterCommandClick, this, &frmDocInsert_::afterRowCommand);
    connect(m_rows, &CDataView::FillDetailsWithData, this, &frmDocInsert_::onRowFetched);
    // vsFlx is read when the signal arrives, not when it is connected, so the lambda can stand
    // before the grid is taken from the view below.
    connect(m_rows, &CDataView::GetGridProperties, this,
            [this] { frmShowHideCols::LoadColsSetting(vsFlx, objectName()); });
    m_rows->setParentView(m_view);
    vsFlx = m_rows->Grid();
    vsFlx->setObjectName(QStringLiteral("vsFlx"));
    // Only the column is passed on. The handlers read and write the view's current row, not the
    // row named by the signal.
    connect(vsFlx, &FlexGrid::AfterEdit, this, [this](int, int col) { rowCellEdited(col); });
    connect(vsFlx, &FlexGrid::BeforeEdit, this, [this](int, int col, bool&) {
        // Entering a detail or centre cell offers what the subsidiary accepts.
        for (const QString& name : {kDetail1, kDetail2, kCost}) {
            CField* f = m_rows->Fields().Item(name);
            if (f && f->gridCol() == col) setRowFilters(rowField(kAgent));
        }
    });
    // The same keys work while a cell is being edited and while it only has the focus. The first
    // signal brings its column, the second needs the grid's current one. The key goes on by
    // reference so that rowKey can swallow it.
    connect(vsFlx, &FlexGrid::KeyDownEdit, this,
            [this](int, int col, int& key, Qt::KeyboardModifiers mods) { rowKey(col, key, mods); });
    connect(vsFlx, &FlexGrid::KeyDown, this,
            [this](int& key, Qt::KeyboardModifiers mods) { rowKey(vsFlx->Col(), key, mods); });
    rowsViewBuilt();
    m_rows->Refresh(false, false);
    // No subsidiary is known yet, so the lists start with the choices for an empty code. They are
    // set again on entering a detail or centre cell and after each change of subsidiary.
    setRowFilters(QString());
    previewKeys();
}

// Registers the fields in the order given here. One column may be registered several times under
// different aliases: LedgerCode appears as itself, as KOLSC and as AGDSC, the last two carrying
// descriptions from the joined view.
void frmDocInsert_::addRowFields() {
    CFields& fields = m_rows->Fields();
    // The control is found by the name from rowFieldName, so the keys of mRowControls must be
    // field names, not whole specifications.
    auto add = [&](const QString& spec, const QString& editor, int flag, const QString& caption = QString(),
                   const QVariant& value = QVariant()) -> CField* {
        // The panel's control where the rows have one, else the grid's editor.
        if (QWidget* control = mRowControls.value(rowFieldName(spec)))
            return addField(fields, spec, control, flag, caption, value);
        return addField(fields, spec, editor, flag, caption, value);
    };
    const bool panel = !mRowControls.isEmpty();
    const QString text = QStringLiteral("TextBox"), combo = QStringLiteral("DataCombo");
    // A column with a constant empty text, added only in forms with picker columns. It has no
    // table column behind it and stands before the account cell that follows.
    auto selection = [&](const char* name) {
        if (m_form.pickerColumns)
            add(QStringLiteral("{''} as %1").arg(QLatin1String(name)), QStringLiteral("TextBox<Disabled>"), 0,
                QStringLiteral("انتخاب"));
    };
    add(QStringLiteral("ACC_DOC_ROW"), QStringLiteral("TextBox <Disabled>"), 0, QStringLiteral("رديف"));
    // With a control panel this field does not exist at all, and setRowField passes over it when a
    // save fills in the account ids.
    if (!panel)
        add(QStringLiteral("ACC_MAIN_CODE->{AccMain.ACC_MAIN_CODE} as ACC_MAIN_CODE"),
            QStringLiteral("DataCombo<Disabled>"), m_form.pickerColumns ? 0 : 1, QStringLiteral("حساب كل"));
    add(QStringLiteral("LedgerCode->vw_AgentFull.ACC_AGENT_CODE As LedgerCode"), combo, 0,
        QStringLiteral("حساب معين"));
    selection("Sel2");
    add(QStringLiteral("ACC_DET_CODE->vw_DetailFull.ACC_DET_CODE"), combo, 0, QStringLiteral("حساب تفصيلي1"));
    selection("Sel3");
    add(QStringLiteral("ACC_DET_CODE2->vw_DetailSubFull.ACC_DET_CODE"), combo, 0,
        QStringLiteral("حساب تفصيلي2"));
    selection("Sel4");
    add(QStringLiteral("CntrCode->vw_CostFull.Cost_CODE"), combo, 0, QStringLiteral("مركز ارزش"));
    // These ids and the two centre columns further down are not typed by the user. onRowCommand
    // fills the account and centre ids from the server just before a save.
    add(QStringLiteral("Uniqueid"), QString(), gIdColumnHidden);
    add(QStringLiteral("masterid"), QString(), gIdColumnHidden);
    add(QStringLiteral("ACC_AGENT_CODE"), QString(), gIdColumnHidden);
    add(QStringLiteral("ACC_AGENT_CODE2"), QString(), gIdColumnHidden);
    // onRowFetched reads these five descriptions by alias to fill the boxes, so an alias changed
    // here must be changed there as well.
    add(QStringLiteral("LedgerCode->vw_AgentFull.MAIN_DESC as KOLSC"), QString(), 1);
    add(QStringLiteral("LedgerCode->vw_AgentFull.AGENT_DESC as AGDSC"), QString(), 1);
    add(QStringLiteral("ACC_DET_CODE->vw_DetailFull.DET_DESC as DET_CODE1"), QString(), 1);
    add(QStringLiteral("ACC_DET_CODE2->vw_DetailSubFull.DET_DESC as DET_CODE2"), QString(), 1);
    add(QStringLiteral("CntrCode->vw_CostFull.cst_DESC as cst_CODE"), QString(), 1);
    add(QStringLiteral("CostCode1"), QString(), gIdColumnHidden);
    add(QStringLiteral("costcode2"), QString(), gIdColumnHidden);
    // The earlier descriptions stand in the panel, not in the grid.
    if (panel) add(QStringLiteral("{''} as DDocDsc"), combo, 1, QStringLiteral("شرح رديفهاي قبل"));
    // The earlier forms pass a valid empty text as the value, the others an invalid variant, which
    // means no value is given.
    add(QStringLiteral("Description"), text, 0, QStringLiteral("شرح"),
        m_form.earlier ? QVariant(QString()) : QVariant());
    add(QStringLiteral("TIME_DESC"), QString(), 1, QString(), QStringLiteral(" "));
    add(QStringLiteral("QNTY_DESC"), QString(), 1, QString(), QStringLiteral(" "));
    for (const auto& [name, caption] :
         {std::pair{"Debit_Amount", "بدهكار"}, std::pair{"Credit_Amount", "بستانكار"}})
        if (CField* f = add(QString::fromLatin1(name), text, 0, QString::fromUtf8(caption)))
            f->setAmount(true);
    // This has no alias, so the field is called EXCH_CODE although it shows the name from the
    // ExchangeKind join.
    add(QStringLiteral("EXCH_CODE->EXCH_NAME"), combo, 0, QStringLiteral("ارز"));
    for (const auto& [name, caption] :
         {std::pair{"EXCH_AMOUNT", "مقدار ارز"}, std::pair{"debAmount", "تعداد بدهكار"},
          std::pair{"CreAmount", "تعداد بستانكار"}})
        if (CField* f = add(QString::fromLatin1(name), text, 0, QString::fromUtf8(caption)))
            f->setAmount(true);
    add(QStringLiteral("Paygiridate"), text, 2, QStringLiteral("تاريخ پيگيري"));
    add(QStringLiteral("PaygiriDesc"), text, 0, QStringLiteral("شماره پيگيري"));
    add(QStringLiteral("PayCode"), QString(), 1, QString(), QStringLiteral("0"));
    // The user id is taken once, when the fields are built, and not again for each row.
    add(QStringLiteral("userid"), QString(), 1, QString(), gUserID);
}

// Points the lists of both details and of the centre at what the given subsidiary accepts, then
// reloads them. The stored codes are left alone: clearing them is the work of rowCellEdited.
// Fields that are absent are skipped.
void frmDocInsert_::setRowFilters(const QString& agent) {
    if (!m_rows) return;
    CField* d1 = m_rows->Fields().Item(kDetail1);
    CField* d2 = m_rows->Fields().Item(kDetail2);
    CField* cost = m_rows->Fields().Item(kCost);
    notes::NoteRowQuery q(*gMainConn);
    // The earlier forms offer the details within the subsidiary's detail-code ranges.
    auto details = [&](int level) {
        return m_form.earlier ? notes::NoteRowQuery::detailRangeChoices(agent, level)
                              : q.detailChoices(agent, level);
    };
    const std::pair<CField*, notes::CodeChoices> lists[] = {
        {d1, details(1)}, {d2, details(2)}, {cost, q.costChoices(agent)}};
    for (const auto& [f, choices] : lists)
        if (f) f->setLookupFilter(choices.condition, choices.binds);
    for (CField* f : {d1, d2, cost})
        if (f) f->RefreshList(2, 0);
}

// Reacts only to the subsidiary's column. openPicker calls it too after storing a picked code, so
// a typed and a picked subsidiary have the same effect.
void frmDocInsert_::rowCellEdited(int col) {
    CField* agent = m_rows->Fields().Item(kAgent);
    if (!agent || agent->gridCol() != col) return;
    // A new subsidiary: the lists follow it and the codes chosen for the old one go.
    mAgentChanged = true;
    setRowFilters(rowField(kAgent));
    for (const QString& name : {kDetail1, kDetail2, kCost})
        setRowField(name, QVariant());
    // The flag covers the whole change, so code that runs during the steps above can recognise it.
    // A return added between them would leave the flag set.
    mAgentChanged = false;
}

// Handles Ctrl+L in the description, which brings in the previous one, and Ctrl+Enter in an
// account or centre cell, which opens its picker. Setting key to 0 tells the grid that the key is
// used up.
void frmDocInsert_::rowKey(int col, int& key, Qt::KeyboardModifiers mods) {
    // Enter on the numeric keypad also carries Qt's keypad modifier. Without this mask the exact
    // comparison with Ctrl below would fail for it.
    mods &= Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier;
    // The earlier forms have neither key: their pickers open from the cells' buttons.
    if (m_form.earlier) return;
    // Both keys write into the row, so they work only while it is being added or edited. Ctrl
    // together with Shift or Alt is not accepted.
    if (!m_rows || m_rows->State() == CDataView::stBrowse || mods != Qt::ControlModifier) return;
    CField* description = m_rows->Fields().Item(QStringLiteral("Description"));
    if (key == Qt::Key_L && description && description->gridCol() == col) {
        key = 0;
        previousDescription();
        return;
    }
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
    for (const QString& name : {kAgent, kDetail1, kDetail2, kCost}) {
        CField* f = m_rows->Fields().Item(name);
        if (f && f->gridCol() == col) {
            key = 0;
            openPicker(name);
            return;
        }
    }
}

// Runs the picker for one field and stores the choice. Closing a picker without choosing leaves
// its result empty and the row untouched. Everything but the subsidiary needs a subsidiary first,
// because it decides what the picker offers.
void frmDocInsert_::openPicker(const QString& field) {
    const QString agent = rowField(kAgent);
    if (field == kAgent) {
        frmDlgCoding picker(this);
        SubsidiaryCode chosen;
        // The lambda writes into a local variable. This holds because RunModal returns only once
        // the picker is closed, and picker and variable share the same scope.
        connect(&picker, &frmDlgCoding::RetLedger, this, [&](const SubsidiaryCode& c) { chosen = c; });
        RunModal(picker);
        if (!chosen.isEmpty()) {
            setRowField(kAgent, chosen.code);
            // Passing the field's own column gets past the test in rowCellEdited, which then
            // clears the details and the centre chosen for the former subsidiary.
            rowCellEdited(m_rows->Fields().Item(kAgent)->gridCol());
        }
        return;
    }
    if (agent.isEmpty()) {
        TemplateMsgBox(kAgentFirst, mb::OKOnly | mb::Exclamation, QStringLiteral("اخطار"), this);
        return;
    }
    if (field == kCost) {
        frmDlgCost picker(this);
        QList<QPair<QString, QString>> firstLevel;
        // Each range is cut to the length of a first-level code. If that length were 2, a range
        // from 0105 to 0320 would become 01 to 03.
        for (const auto& [from, to] : notes::NoteRowQuery(*gMainConn).costRanges(agent))
            firstLevel.append({from.left(gCost1CodeLen), to.left(gCost1CodeLen)});
        // A subsidiary with no ranges adds no condition here, so the picker is not narrowed by
        // centre code.
        if (!firstLevel.isEmpty()) picker.strWhere.inRanges(QStringLiteral("Cost_CODE"), firstLevel);
        CostCode chosen;
        connect(&picker, &frmDlgCost::RetCost, this, [&](const CostCode& c) { chosen = c; });
        RunModal(picker);
        if (!chosen.isEmpty()) {
            // The list is filtered for this subsidiary before the value goes in, so that the
            // cell's list and its code belong together. The details below follow the same order.
            setRowFilters(agent);
            setRowField(kCost, chosen.code);
        }
        return;
    }
    // By now only the two details are left, so any name other than the second detail's is handled
    // as the first.
    const bool second = field == kDetail2;
    frmDlgDetail picker(this);
    picker.blnSub = second;
    restrictDetailPicker(picker.strWhere, agent, second ? 2 : 1);
    DetailId chosen;
    connect(&picker, &frmDlgDetail::RetDetail, this, [&](const DetailId& d, bool) { chosen = d; });
    RunModal(picker);
    if (!chosen.isEmpty()) {
        setRowFilters(agent);
        // The id is stored, not the visible code, because the joins to the detail views match on
        // Uniqueid. The centre above is stored as a code.
        setRowField(field, chosen.id);
    }
}

// Narrows the detail picker to the subsidiary: by ranges of detail codes in the earlier forms,
// where the level plays no part, and otherwise by the detail groups valid for that level.
void frmDocInsert_::restrictDetailPicker(PickerCondition& where, const QString& agent, int level) {
    if (m_form.earlier) {
        where.inRanges(QStringLiteral("ACC_DET_CODE"), notes::NoteRowQuery(*gMainConn).detailRanges(agent));
        return;
    }
    QVariantList groups;
    for (const DetailGroup& g :
         level == 2 ? fnc_ValidDet2(*gMainConn, agent) : fnc_ValidDet1(*gMainConn, agent))
        groups << g.id;
    where.in(QStringLiteral("ACC_DET_GROUP_CODE"), groups);
}

// A new row may have no id yet. It is then sent as 0. When nothing earlier is found, the
// description already typed stays.
void frmDocInsert_::previousDescription() {
    const QVariant earlier =
        notes::NoteRowQuery(*gMainConn)
            .previousDescription(headId().toLongLong(), rowField(QStringLiteral("Uniqueid")).toLongLong());
    if (earlier.isValid()) setRowField(QStringLiteral("Description"), earlier);
}

// Moves the current row one place through the server, which holds the row numbers, then reloads
// and selects the row again. It needs a stored row, a view that is not editing and an editable
// head.
void frmDocInsert_::moveRow(bool up) {
    if (!m_rows) return;
    const QString id = rowField(QStringLiteral("Uniqueid"));
    if (id.isEmpty() || m_rows->State() != CDataView::stBrowse) return;
    if (!mHeadEditable) {
        TemplateMsgBox(kNotEditable, mb::OKOnly | mb::Exclamation, QStringLiteral("هشدار"), this);
        return;
    }
    // Kept before the reload, since Refresh fills the grid anew and the current row may change
    // with it.
    const int r = vsFlx->Row();
    gMainConn->ClearErrors();
    QVariantList args{id.toLongLong(), up ? 1 : 0};
    if (gMainConn->ExecSP(QStringLiteral("MoveItems"), args) == CConnection::kCallFailed) {
        TemplateMsgBox(gMainConn->FirstErrorText(), mb::OKOnly | mb::Exclamation, QStringLiteral("هشدار"),
                       this);
        return;
    }
    m_rows->Refresh(false, false);
    // Grid rows count the fixed ones. From row 3 a move up selects 2, and with 6 rows in the grid
    // a move down selects 4. A move up from row 1 gives -1, which fails the range test below, and
    // no row is selected by hand.
    int select = -1;
    if (up)
        select = r < 2 ? -1 : r - 1;
    else
        select = r < vsFlx->Rows() - 2 ? r + 1 : r;
    if (select >= vsFlx->FixedRows() && select < vsFlx->Rows()) {
        vsFlx->setRow(select);
        vsFlx->selectionModel()->select(vsFlx->indexOf(select, 0),
                                        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
}

// The boxes are used without a null test, so the window must have created all five before the view
// fetches its first row.
void frmDocInsert_::onRowFetched(const DataRecord& record, bool) {
    // The descriptions of the current row's accounts beside their labels.
    const std::pair<const char*, QLineEdit*> boxes[] = {{"KOLSC", txtKol},
                                                        {"AGDSC", txtMoin},
                                                        {"DET_CODE1", txtTafsili1},
                                                        {"DET_CODE2", txtTafsili2},
                                                        {"cst_CODE", txtArzesh}};
    for (const auto& [name, box] : boxes)
        box->setText(record.Fields(QString::fromLatin1(name)).toString());
}

// Runs before the view carries out a command, and setting cancel stops it. New, edit and delete
// need an editable head; a new row gets its number from the server; a save passes the checks, then
// has its ids filled in and its head marked as a note.
void frmDocInsert_::onRowCommand(int command, bool& cancel) {
    const bool editable = mHeadEditable && !headId().isEmpty();
    if ((command == CDataView::cmdEdit || command == CDataView::cmdDelete || command == CDataView::cmdNew) &&
        !editable) {
        cancel = true;
        if (!m_form.earlier)
            TemplateMsgBox(kNotEditable, mb::OKOnly | mb::Exclamation, QStringLiteral("هشدار"), this);
        return;
    }
    if (command == CDataView::cmdNew) {
        // The server writes the next row number into the second place of the list. If the call
        // fails, the new row still opens, with the default it had.
        QVariantList v{headId(), 0};
        if (gMainConn->ExecSP(QStringLiteral("AccDetNewRow"), v) != CConnection::kCallFailed)
            if (CField* f = m_rows->Fields().Item(QStringLiteral("ACC_DOC_ROW")))
                f->setDefaultValue(v.value(1));
        return;
    }
    if (command != CDataView::cmdSave) return;
    CField* reviewer = m_view->Fields().Item(QStringLiteral("CONF_IN"));
    // A NULL integer reads "0" as text on some engines: the reviewer is tested for NULL.
    const QVariant reviewedBy = reviewer ? reviewer->Value() : QVariant();
    // Any value that is neither NULL nor blank counts as a review, even 0.
    if (!reviewedBy.isNull() && !reviewedBy.toString().trimmed().isEmpty()) {
        cancel = true;
        TemplateMsgBox(QStringLiteral("اين سند در وضعيت بررسي شده قرار دارد و نمي توان آنرا تغيير داد"),
                       mb::OKOnly, QString(), this);
        return;
    }
    const QString agent = rowField(kAgent);
    // The order matters. CheckRowAccounts may clear the details of a subsidiary that takes none,
    // and the fields are read again for each later check, so a cleared detail arrives empty and
    // passes.
    cancel = !CheckRowAccounts(agent, rowField(kDetail1), rowField(kDetail2), rowField(kCost)) ||
             !CheckDetailLink(agent, rowField(kDetail1), m_form.earlier ? 0 : 1) ||
             !CheckDetailLink(agent, rowField(kDetail2), m_form.earlier ? 0 : 2);
    if (cancel) return;
    // The code goes in first and the three ids come back in the places after it. An id of 0 means
    // none was found, and the field keeps its value.
    QVariantList ids{agent, 0, 0, 0};
    if (gMainConn->ExecSP(QStringLiteral("AccDetRetriveUid"), ids) == CConnection::kCallFailed) {
        cancel = true;
        return;
    }
    const char* idFields[] = {"ACC_MAIN_CODE", "ACC_AGENT_CODE", "ACC_AGENT_CODE2"};
    for (int i = 0; i < 3; ++i)
        if (ids.value(i + 1).toLongLong() != 0)
            setRowField(QString::fromLatin1(idFields[i]), ids.value(i + 1));
    // Read again here, because CheckRowAccounts clears the centre when the subsidiary needs none.
    if (const QString cost = rowField(kCost); !cost.isEmpty()) {
        QVariantList centres{cost, 0, 0};
        if (gMainConn->ExecSP(QStringLiteral("AccCostRetriveUid"), centres) == CConnection::kCallFailed) {
            cancel = true;
            return;
        }
        if (centres.value(1).toLongLong() != 0) setRowField(QStringLiteral("CostCode1"), centres.value(1));
        if (centres.value(2).toLongLong() != 0) setRowField(QStringLiteral("costcode2"), centres.value(2));
    }
    ShowArticlesSum(headId());
    // The head is a note again, in the transaction of this row's save.
    CField* note = m_view->Fields().Item(QStringLiteral("Note"));
    // The flag may read as 1 or as true in any case, depending on the engine. A missing field
    // counts as not set, and the head is then marked.
    const QString flag = note ? note->Value().toString() : QString();
    if (flag != QLatin1String("1") && flag.compare(QLatin1String("true"), Qt::CaseInsensitive) != 0) {
        QVariantList head{headId().toLongLong()};
        if (gMainConn->ExecSP(QStringLiteral("Note_AccountMaster"), head) == CConnection::kCallFailed) {
            cancel = true;
            TemplateMsgBox(gMainConn->FirstErrorText(), mb::OKOnly | mb::Exclamation, QStringLiteral("هشدار"),
                           this);
            return;
        }
        // afterRowCommand picks this up, since the head can show its new state only once the save
        // is done.
        mNoteResetPending = true;
    }
}

// Follows a finished command: reads the head again after a save that marked it, reloads the list
// of descriptions, and brings totals and other windows up to date.
void frmDocInsert_::afterRowCommand(int command) {
    gManiFest().ChangeCtlContainer_DataView(this);
    if (command == CDataView::cmdSave && mNoteResetPending) {
        // The head is read again to show its note state.
        refetchHead();
        mNoteResetPending = false;
    }
    // The list joins the descriptions of this head's rows with the common ones. Loading it at each
    // new or edit brings in rows saved since the last time.
    if (command == CDataView::cmdNew || command == CDataView::cmdEdit)
        FillDataCombo(
            *gMainConn, cmbDDocDsc,
            QStringLiteral("SELECT Description FROM AccountDetail WHERE masterid = ? UNION ALL SELECT "
                           "MDocDsc FROM MasterDocDsc ORDER BY 1"),
            QStringLiteral("Description"), QStringLiteral("Description"), {headId().toLongLong()});
    if (command == CDataView::cmdSave || command == CDataView::cmdDelete) {
        ShowArticlesSum(headId());
        VoucherChanges::notify(headId().toLongLong());
    }
}

// Checks one row before it is saved and stops at the first failure, after telling the user. It
// also changes the row: details and a centre that the subsidiary does not take are cleared, not
// refused.
bool frmDocInsert_::CheckRowAccounts(const QString& agent, const QString& detail1, const QString& detail2,
                                     const QString& cost) {
    if (agent.isEmpty()) return refuse(QStringLiteral("حساب معين وارد نشده است"));
    gMainConn->ClearErrors();
    // Only the code goes in. Of the answers, place 1 says whether a centre is needed, 2 how many
    // detail levels there are, and 6 whether tracking data are wanted.
    QVariantList facts{agent,      QVariant(), QVariant(), QVariant(),
                       QVariant(), QVariant(), QVariant(), QVariant()};
    const int r = gMainConn->ExecSP(
        m_form.earlier ? QStringLiteral("Agent_check") : QStringLiteral("Agent_check_"), facts);
    if (r == CConnection::kCallFailed) {
        TemplateMsgBox(gMainConn->FirstErrorText(), mb::OKOnly, QString(), this);
        return false;
    }
    if (r == -1) return refuse(QStringLiteral("حساب معين نادرست است"));
    const bool needsCost = facts.value(1).toBool();
    const int levels = facts.value(2).toInt();
    if (!detail2.isEmpty() && detail1.isEmpty())
        return refuse(QStringLiteral(" حساب تفصيلي1 وارد نشده است "));
    // One detail is enough here: with 2 levels, a row that has only the first passes.
    if (detail1.isEmpty() && detail2.isEmpty() && levels > 0)
        return refuse(QStringLiteral(" حساب تفصيلي وارد نشده است "));
    if (levels <= 0) {
        setRowField(kDetail1, QVariant());
        setRowField(kDetail2, QVariant());
    }
    if (cost.isEmpty() && needsCost) return refuse(QStringLiteral("مركز ارزش وارد نشده است"));
    if (!needsCost) setRowField(kCost, QVariant());
    // The amounts as typed: a text that is no amount is refused before both are tested for zero.
    Money amounts[2];
    const char* amountFields[] = {"Debit_Amount", "Credit_Amount"};
    // A blank amount is skipped and leaves its default in place, so a blank debit beside a credit
    // of 500 passes. A text that cannot be read ends the check at once.
    for (int i = 0; i < 2; ++i) {
        const QString typed = rowField(QString::fromLatin1(amountFields[i]));
        if (typed.isEmpty()) continue;
        const std::optional<Money> m = Money::read(typed);
        if (!m) return refuse(notAnAmountMessage());
        amounts[i] = *m;
    }
    if (amounts[0].isZero() && amounts[1].isZero())
        return refuse(QStringLiteral(" بدهكار و بستانكار هر دو صفر هستند "));
    if (mArticleDescRequired && rowField(QStringLiteral("Description")).isEmpty())
        return refuse(QStringLiteral(" شرح آرتيكل اجباري مي باشد "));
    // The remaining checks ask for the tracking date and number, and only when both the preference
    // and the subsidiary call for them. A check meant for every row belongs above this line.
    if (!gPrefNaghdi || facts.value(6).toInt() != 1) return true;
    if (rowField(QStringLiteral("Paygiridate")).isEmpty())
        return refuse(QStringLiteral("تاريخ پيگيري وارد نشده"));
    if (rowField(QStringLiteral("PaygiriDesc")).isEmpty())
        return refuse(QStringLiteral("شماره پيگيري وارد نشده"));
    return true;
}

// Asks the server whether the subsidiary accepts the detail. No detail is no error. Level 0 stands
// for the earlier forms' ranges, while 1 and 2 name the level of the detail.
bool frmDocInsert_::CheckDetailLink(const QString& agent, const QString& detail, int level) {
    if (detail.isEmpty()) return true;
    if (level == 0) {
        // The subsidiary's detail-code ranges, the same for both levels.
        if (agent.trimmed().isEmpty()) return refuse(QStringLiteral("معين مربوط به تفصيلي معرفي نشده است"));
        gMainConn->ClearErrors();
        // The detail goes as a number, and text that is not one becomes 0. The answer comes back
        // in the last place, which is 2 here and 3 in the call below, where the level takes a
        // place of its own.
        QVariantList v{agent.trimmed(), detail.toLongLong(), QVariant()};
        if (gMainConn->ExecSP(QStringLiteral("det_check1_"), v) == CConnection::kCallFailed) {
            TemplateMsgBox(gMainConn->FirstErrorText(), mb::OKOnly, QString(), this);
            return false;
        }
        // The message is shown only when the answer is false, because || stops at a true left
        // side.
        return v.value(2).toBool() || refuse(QStringLiteral("كد تفصيلي با حساب معين ارتباط ندارد"));
    }
    gMainConn->ClearErrors();
    QVariantList v{agent, detail.toLongLong(), level, QVariant()};
    if (gMainConn->ExecSP(QStringLiteral("det_check2_"), v) == CConnection::kCallFailed) {
        TemplateMsgBox(gMainConn->FirstErrorText(), mb::OKOnly, QString(), this);
        return false;
    }
    return v.value(3).toBool() || refuse(QStringLiteral("كد تفصيلي با حساب معين ارتباط ندارد"));
}
