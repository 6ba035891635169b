/*
 * Turns the read-only viewer into an editor for one note, which is loaded from the list, started
 * new or read from a text file. A typed cell travels through editKey, validateEdit and afterEdit:
 * the key is filtered, the value checked and the row marked, and then the row is described and a
 * pending Enter moves the cursor. Saving goes through the base's ValidateVoucher and saveShown and
 * ends with a reload. m_suspendMarks, shared with the base class, keeps the program's own cell
 * writes from counting as edits.
 */
#include "vouchers/viewer/frmAccountdetailn.h"

#include "core/LoginState.h"
#include "core/MainWindow.h"
#include "core/Rights.h"
#include "core/widgets/JalaliDateControl.h"
#include "core/widgets/ShamsiD.h"
#include "core/windows/Modal.h"
#include "core/windows/NamedControl.h"
#include "platform/CConnection.h"
#include "platform/grid/DataCombo.h"
#include "platform/MessageBox.h"
#include "vouchers/list/VoucherBatch.h"
#include "vouchers/prints/VoucherPrints.h"
#include "vouchers/voucher/EditorGlobals.h"
#include "vouchers/widgets/Frmerrn.h"
#include "vouchers/widgets/VoucherGrid.h"
#include "vouchers/widgets/VoucherWidgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace vouchers;
using namespace vouchers::rows;
using namespace vouchers::windows;

namespace {

const QString kVoucherRights = QStringLiteral("mnu22");

QPointer<frmAccountdetailn>& theEditor() {
    static QPointer<frmAccountdetailn> editor;
    return editor;
}

CodeLengths loginLengths() {
    return CodeLengths{gCost1CodeLen, gCost2CodeLen, gDetail1CodeLen, gDetail2CodeLen};
}

} // namespace

frmAccountdetailn* frmAccountdetailn::instance() {
    return theEditor().data();
}

// An editor that is already open is returned as it stands and opener is ignored. A new one without
// a main window above its opener deletes itself on close, which also clears theEditor().
frmAccountdetailn* frmAccountdetailn::obtain(QWidget* opener) {
    if (frmAccountdetailn* e = instance()) return e;
    auto* e = new frmAccountdetailn;
    auto* main = opener ? qobject_cast<MainWindow*>(opener->window()) : nullptr;
    if (main)
        main->addChildWindow(e);
    else
        e->setAttribute(Qt::WA_DeleteOnClose);
    return e;
}

// The base's three-argument constructor builds the controls and does not register the window in
// theViewer(), so a viewer and this editor can exist side by side. What it set up for reading only
// is then replaced or unlocked here.
frmAccountdetailn::frmAccountdetailn(QWidget* parent)
    : frmAccountdetailv(parent, QStringLiteral("frmAccountdetailn"), QStringLiteral("يادداشت")) {
    theEditor() = this;
    m_asksForFurtherFollowUps = true;
    save_c = button(this, "save_c", "ذخيره ");
    Delete_c = button(this, "Delete_c", "حذف ");
    // The save and delete buttons stand before the print.
    for (QHBoxLayout* row : findChildren<QHBoxLayout*>()) {
        // indexOf is -1 for a row without the print button. With Report at 0, Delete_c goes to 0
        // and pushes Report to 1; save_c then takes 0, which leaves save, delete, print.
        if (row->indexOf(Report) < 0) continue;
        row->insertWidget(row->indexOf(Report), Delete_c);
        row->insertWidget(row->indexOf(Delete_c), save_c);
        break;
    }
    // Created after the base installed its key filter on the children, so these two need it
    // separately.
    for (QPushButton* b : {save_c, Delete_c})
        b->installEventFilter(this);

    // The chart checks under this window's name of the subsidiary check; codes padded to the
    // login's lengths; the detail checked against the whole subsidiary.
    m_chart = std::make_unique<ProcedureChartChecks>(*gMainConn, QStringLiteral("Agent_check"));
    m_checker = std::make_unique<RowChecker>(*m_chart, loginLengths());
    // The base built its silent check on the chart checks replaced above, so it has to be rebuilt
    // on the new ones before a row is checked.
    m_silent = std::make_unique<SilentCheck>(
        *m_chart, loginLengths(), [this](const QString& agent, const QString& detail, const QString& cost) {
            return m_query->descriptions(agent, detail, cost);
        });

    // The head and the cells are edited as in the voucher editor.
    for (QWidget* w : std::initializer_list<QWidget*>{temp_doc_no, Description, typecombo})
        w->setEnabled(true);
    temp_doc_no->setReadOnly(false);
    Description->setReadOnly(false);
    DocDate->dateEntry()->setLocked(false);
    MSHFlexGrid1->setEditable(!gYearClosed);
    connect(MSHFlexGrid1, &FlexGrid::KeyDownEdit, this, &frmAccountdetailn::editKey);
    connect(MSHFlexGrid1, &FlexGrid::ValidateEdit, this, &frmAccountdetailn::validateEdit);
    connect(MSHFlexGrid1, &FlexGrid::AfterEdit, this, &frmAccountdetailn::afterEdit);
    connect(save_c, &QPushButton::clicked, this, [this] { SaveVoucher(); });
    connect(Delete_c, &QPushButton::clicked, this, &frmAccountdetailn::deleteNote);
    connect(Description, &QPlainTextEdit::textChanged, this,
            [this] { Description->setToolTip(Description->toPlainText()); });
    for (QLineEdit* box : {temp_doc_no})
        connect(box, &QLineEdit::textEdited, this, [this] { DataChanged = true; });
    // Unlike textEdited, textChanged also fires when the program fills the box; LoadVoucher
    // therefore clears DataChanged after it has set the text, and m_saving keeps changes during a
    // save from counting.
    connect(Description, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_saving) DataChanged = DataChanged || Description->document()->isModified();
    });
    setButtons();
}

frmAccountdetailn::~frmAccountdetailn() = default;

// Runs in the constructor and at each activation of the window, so the buttons follow what
// HasAccessRight says at that moment. The grid follows isHidden, which already holds the state set
// here before the window is first shown, whereas isVisible would still be false.
void frmAccountdetailn::setButtons() {
    Delete_c->setVisible(HasAccessRight(kVoucherRights, rights::Delete));
    save_c->setVisible(HasAccessRight(kVoucherRights, rights::Add) &&
                       HasAccessRight(kVoucherRights, rights::Edit));
    // Without the save button nothing but the clipboard keys changes the grid.
    MSHFlexGrid1->setEditable(!gYearClosed && !save_c->isHidden());
}

bool frmAccountdetailn::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) setButtons();
    return frmAccountdetailv::event(e);
}

// The type is remembered after the base has loaded the note, since loading empties and refills the
// box. It can be changed in this window, so HasUnsavedChanges compares with it.
void frmAccountdetailn::SetList() {
    frmAccountdetailv::SetList();
    m_typeAtLoad = typecombo->BoundText();
}

void frmAccountdetailn::BlankGrid() {
    frmAccountdetailv::BlankGrid();
    // The rest is for a new note only. The zero id and the empty version keep those of the note
    // shown before out of its save.
    if (!AddFlag) return;
    Syscombo->setBoundText(QStringLiteral("5"));
    Issueman->setBoundText(QString::number(gUserID));
    m_issuer = gUserID;
    Note->setChecked(true);
    MasterID = 0;
    m_version.clear();
    m_typeAtLoad.clear();
}

void frmAccountdetailn::SumColumns() {
    frmAccountdetailv::SumColumns();
}

bool frmAccountdetailn::HasUnsavedChanges() const {
    return hasUnsavedChanges(typecombo->BoundText(), m_typeAtLoad, DataChanged,
                             grid::dataRows(*MSHFlexGrid1));
}

bool frmAccountdetailn::SaveVoucher() {
    // Nothing to save counts as success, so that closing can go on. m_saving is set inside
    // saveShown and stops a second save from starting while the first one still runs.
    if (m_saving || !HasUnsavedChanges()) return true;
    if (!ValidateVoucher()) return false;
    save_c->setEnabled(false);
    const bool add = AddFlag;
    const SaveOutcome o = saveShown(ViewerSave::Window::OlderNoteEditor, add);
    save_c->setEnabled(true);
    if (o.status != SaveOutcome::Saved) return false;
    // The note saved is the one shown from now on, and the current row of the list.
    Listid = o.masterId;
    // AddFlag goes before the reload because this window's BlankGrid gives a new note's presets
    // while it is set. The reload from Listid then brings the saved id and version, so the next
    // save updates this note instead of adding another.
    AddFlag = false;
    SetList();
    Delete_c->setEnabled(true);
    if (m_listWindow && m_list) m_list->refillAt(o.tempNo);
    return true;
}

void frmAccountdetailn::deleteNote() {
    if (TemplateMsgBox(QStringLiteral("اين سند با كليه اطلاعات آن حذف شود؟"), mb::Question | mb::YesNo,
                       QStringLiteral("پرسش"), this) == mb::Yes &&
        MasterID > 0) {
        // The delete and its audit row in one transaction; the server checks the note again.
        const BatchOutcome out =
            VoucherBatch(*gMainConn)
                .removeAll({ListedVoucher{MasterID, temp_doc_no->text().trimmed(), {}, {}}});
        if (!out.ok) {
            TemplateMsgBox(out.error, kInfo, QStringLiteral("پيام"), this);
        } else {
            DataChanged = false;
            if (m_listWindow && m_list) m_list->Fillgrid();
        }
    }
    m_closing = true;
    close();
}

// Keys are tried here before the viewer's handler. F1 is consumed, so the viewer's help does not
// open. Ctrl+S works inside the grid as well, where the viewer's handler leaves most keys to
// gridKeyDown.
bool frmAccountdetailn::windowKey(QKeyEvent* k) {
    const Qt::KeyboardModifiers mods =
        k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    if (k->key() == Qt::Key_F1 && mods == Qt::NoModifier) return true;
    if (k->key() == Qt::Key_S && mods == Qt::ControlModifier) {
        clickIfActive(save_c);
        return true;
    }
    return frmAccountdetailv::windowKey(k);
}

void frmAccountdetailn::closeEvent(QCloseEvent* e) {
    if (m_saving) {
        e->ignore();
        return;
    }
    // Cancel keeps the window open, and so does Yes when the save is refused or fails; No closes
    // and drops the changes. No question comes in a closed year or after deleteNote.
    if (!m_closing && !gYearClosed && HasUnsavedChanges()) {
        const int a = TemplateMsgBox(kSaveQuestion, mb::Question | mb::YesNoCancel, kWarning, this);
        if (a == mb::Cancel || (a == mb::Yes && !SaveVoucher())) {
            e->ignore();
            return;
        }
    }
    m_closing = false;
    QWidget::closeEvent(e);
}

void frmAccountdetailn::cellChanged(int row, int col) {
    if (m_suspendMarks || col == Changed || row < MSHFlexGrid1->FixedRows()) return;
    m_suspendMarks = true;
    markRow(row);
    m_suspendMarks = false;
    // An import sums once at its end.
    if (!ImportFile) SumColumns();
}

EnterMove frmAccountdetailn::enterMove(const EnterCells& row, int col) const {
    // From the subsidiary and the amounts this window moves as the voucher editor does.
    if (col == Agent || col == Debit || col == Credit) return rows::enterMove(row, col);
    return frmAccountdetailv::enterMove(row, col);
}

void frmAccountdetailn::moveToNextRow() {
    frmAccountdetailv::moveToNextRow();
    // The base version ends by clearing m_suspendMarks, so it is set again; without it the new row
    // numbers would count as edits.
    m_suspendMarks = true;
    grid::renumberRows(*MSHFlexGrid1);
    m_suspendMarks = false;
}

void frmAccountdetailn::printVoucher() {
    prints::printNote(temp_doc_no->text(), this);
}

void frmAccountdetailn::goToRow() {
    const std::optional<QString> typed = askRowNumber(this);
    if (!typed) return;
    bool ok = false;
    const int n = typed->trimmed().toInt(&ok);
    if (ok) GoToRowNumber(n);
    MSHFlexGrid1->setFocus();
}

// Looks for the number shown in the Counter column, not for a position, and takes the first match
// from the top. The two differ after Ctrl+Q, which inserts a row without renumbering. A number
// that is not found leaves the current row as it is.
void frmAccountdetailn::GoToRowNumber(int number) {
    FlexGrid* g = MSHFlexGrid1;
    for (int r = g->FixedRows(); r < g->Rows(); ++r) {
        if (g->TextMatrix(r, Counter).trimmed() != QString::number(number)) continue;
        highlight(false);
        g->setRow(r);
        g->scrollTo(g->indexOf(r, g->Col()));
        highlight(true);
        return;
    }
}

// ---- cell editing ------------------------------------------------------------------------------

void frmAccountdetailn::editKey(int, int col, int& key, Qt::KeyboardModifiers mods) {
    const bool fresh = m_freshEditor;
    m_freshEditor = false;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Enter is only remembered here, because the value is not checked yet; afterEdit makes the
        // move. With Ctrl no move follows.
        m_enterPending = !(mods & Qt::ControlModifier);
        return;
    }
    filterEditKey(*MSHFlexGrid1, col, key, mods, fresh);
}

// In a closed year every value is refused without a check. A refusal also drops the pending Enter,
// so the cursor does not move on; an accepted value marks its row here because checkCell keeps
// marking off.
void frmAccountdetailn::validateEdit(int row, int col, bool& cancel) {
    const bool ok = !gYearClosed &&
                    settleEditText(*MSHFlexGrid1, [&](QString& text) { return checkCell(row, col, text); });
    if (!ok) {
        cancel = true;
        m_enterPending = false;
        return;
    }
    markRow(row);
}

bool frmAccountdetailn::checkCell(int row, int col, QString& text) {
    // The value marks its row once, after the check.
    m_suspendMarks = true;
    const bool ok = checkEditedCell(*m_checker, *MSHFlexGrid1, row, col, text, this);
    // The flag is set to false, not back to its earlier value, so a caller that had marking
    // suspended must suspend it again.
    m_suspendMarks = false;
    return ok;
}

void frmAccountdetailn::afterEdit(int row, int) {
    m_suspendMarks = false;
    describeRow(row);
    if (m_enterPending) {
        m_enterPending = false;
        enterOrder();
    }
}

void frmAccountdetailn::describeRow(int row) {
    // Its failures are ignored: the row keeps the descriptions it had.
    m_suspendMarks = true;
    describeGridRow(*m_query, *MSHFlexGrid1, row, nullptr);
    m_suspendMarks = false;
    refreshLabels();
    SumColumns();
}

bool frmAccountdetailn::hasChainRow() const {
    return MSHFlexGrid1->Row() >= MSHFlexGrid1->FixedRows();
}

void frmAccountdetailn::applyChain(const ChainCodes& codes) {
    FlexGrid* g = MSHFlexGrid1;
    const int row = g->Row();
    if (!hasChainRow() || gYearClosed || save_c->isHidden()) return;
    writeChainCodes(
        *g, row, codes.agent, codes.detail, codes.cost,
        [&](int col, QString& text) { return checkCell(row, col, text); },
        [&](bool written) {
            if (written) markRow(row);
            describeRow(row);
        });
    highlight(true);
}

// ---- rows as text ------------------------------------------------------------------------------

QString frmAccountdetailn::rowsAsText(const FlexGrid& g) {
    QString out;
    for (int r = g.FixedRows(); r < g.Rows(); ++r) {
        QStringList cells;
        // Every column goes out in grid order, hidden ones included, and the values stand as they
        // are, without quotes. Each line, the last one too, ends in CR LF.
        for (int c = 0; c < g.Cols(); ++c)
            cells << g.TextMatrix(r, c);
        out += cells.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    return out;
}

void frmAccountdetailn::SaveRowsAsText(const QString& path) {
    const QString file = path.isEmpty() ? QFileDialog::getSaveFileName(this, QString(), QString(),
                                                                       QStringLiteral("Text (*.txt)"))
                                        : path;
    if (file.isEmpty()) return;
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        TemplateMsgBox(f.errorString(), mb::OKOnly, QString(), this);
        return;
    }
    f.write(rowsAsText(*MSHFlexGrid1).toUtf8());
}

// ---- the text import ---------------------------------------------------------------------------

void frmAccountdetailn::ImportNoteFile(QWidget* list, VoucherListNavigation* navigation) {
    if (!gMainConn) return;
    import::ImportErrors errors(*gMainConn);
    if (!errors.reset()) {
        TemplateMsgBox(gMainConn->FirstErrorText(), mb::OKOnly, QString(), list);
        return;
    }
    QFileDialog dialog(list, QStringLiteral(" انتخاب فايل سند "), QDir::homePath(),
                       QStringLiteral("Text (*.txt)"));
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (RunModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    QFile file(dialog.selectedFiles().first());
    if (!file.open(QIODevice::ReadOnly)) {
        TemplateMsgBox(file.errorString(), mb::OKOnly, QString(), list);
        return;
    }
    const QByteArray content = file.readAll();
    // The editor is fetched only after the file has been read, so a cancelled dialog or a file
    // that does not open leaves an open editor and its note untouched.
    frmAccountdetailn* editor = obtain(list);
    editor->setListWindow(list, navigation);
    const QString nl = QStringLiteral("\r\n");
    const bool windowsText =
        TemplateMsgBox(
            QStringLiteral("آيا فايل مورد نظر داراي فرمت تحت Windows مي باشد؟") + nl +
                QStringLiteral("اگر كليد Yes را انتخاب نماييد اطلاعات بدون تبديل بازخواني مي شود.") + nl +
                QStringLiteral("اگر كليد No را انتخاب نماييد تبديل فرمت از Dos به Windows صورت مي گيرد."),
            mb::Question | mb::YesNo, QStringLiteral("پرسش"), list) == mb::Yes;
    editor->importNote(content, windowsText, errors);
    editor->showViewer();
    prints::printImportErrors(errors.messages(), list);
}

bool frmAccountdetailn::importNote(const QByteArray& content, bool windowsText,
                                   import::ImportErrors& errors) {
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    // A new note, with a new note's presets.
    AddFlag = true;
    Listid = 0;
    BlankGrid();
    Delete_c->setEnabled(false);
    ImportFile = true;
    const import::ImportedNote note = import::readNoteFile(
        content, {gFiscalYear, gDetail1CodeLen, gDetail1CodeLen + gDetail2CodeLen, windowsText});
    bool stored = errors.add(note.errors);
    if (!note.date.isEmpty()) DocDate->setText(note.date);

    FlexGrid* g = MSHFlexGrid1;
    m_suspendMarks = true;
    highlight(false);
    // A file without rows still leaves one empty row to stand on: 3 rows give FixedRows + 3, none
    // gives FixedRows + 1.
    g->setRows(g->FixedRows() + std::max<int>(1, int(note.rows.size())));
    // Each distinct code and chain is asked of the server once for the whole file.
    import::CachedChartChecks chart(*m_chart);
    QHash<QString, std::optional<AccountDescs>> described;
    SilentCheck check(chart, loginLengths(),
                      [&](const QString& agent, const QString& detail, const QString& cost) {
                          // The line break keeps the parts apart: without it "1" with "23" and
                          // "12" with "3" would run together into the same key.
                          const QString key = agent + QLatin1Char('\n') + detail + QLatin1Char('\n') + cost;
                          auto it = described.constFind(key);
                          // The optional itself is stored, so a lookup that failed is not repeated
                          // for the same codes either.
                          if (it == described.constEnd())
                              it = described.insert(key, m_query->descriptions(agent, detail, cost));
                          return *it;
                      });
    QList<ErrorLine> refused;
    for (int i = 0; i < note.rows.size(); ++i) {
        const import::ImportedRow& in = note.rows[i];
        const int r = g->FixedRows() + i;
        g->setTextMatrix(r, Counter, QString::number(i + 1));
        g->setTextMatrix(r, Agent, in.agent);
        g->setTextMatrix(r, Detail, in.detail);
        g->setTextMatrix(r, Cost, in.cost);
        g->setTextMatrix(r, Desc, in.description);
        g->setTextMatrix(r, Debit, in.debit);
        g->setTextMatrix(r, Credit, in.credit);
        g->setTextMatrix(r, Changed, QStringLiteral("1"));
        GridRow cells(*g, r);
        const ErrorLine line = check.checkRow(cells, i + 1, true);
        if (line.isEmpty()) continue;
        refused << line;
        // add stands before the &&, so each line is still passed on after an earlier one could not
        // be stored.
        stored = errors.add(import::errorMessages(line)) && stored;
    }
    Frmerrn::addLines(refused, this);
    m_suspendMarks = false;
    Text1->setText(QString::number(g->DataRows()));
    DataChanged = !note.rows.isEmpty();
    SumColumns();
    refreshLabels();
    ImportFile = false;
    QApplication::restoreOverrideCursor();
    if (!stored) TemplateMsgBox(gMainConn->FirstErrorText(), mb::OKOnly, QString(), this);
    if (note.wrongYear)
        TemplateMsgBox(QStringLiteral("تاريخ فايل سند نادرست است"), kInfo, QStringLiteral("اخطار"), this);
    return !note.wrongYear;
}
