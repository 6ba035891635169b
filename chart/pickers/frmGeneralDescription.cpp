/*
 * Keeps a list of standard descriptions in a grid, with a frame below to add, change or delete
 * one, and lets the user confirm the current row. m_query does the database work, m_mode tells
 * viewing from adding and editing, and m_version holds the row version from the latest read, which
 * update and remove pass back to detect another user's change. The cancel and delete paths re-read
 * the current row, set m_mode and then call SetViewState; a save does the same unless the
 * connection reports an error. m_filling and the grid's lastRow property keep row changes made by
 * code from triggering extra reads.
 */
#include "chart/pickers/frmGeneralDescription.h"

#include "chart/pickers/GeneralDescriptionRules.h"
#include "core/grid/GridFind.h"
#include "core/LoginState.h"
#include "core/Rights.h"
#include "core/services/FormServices.h"
#include "core/windows/Modal.h"
#include "platform/grid/FlexGrid.h"
#include "platform/MessageBox.h"
#include "server/api/RowVersion.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The column order is repeated in the header texts and in the addRow calls, so a change here must
// be made in those lists too.
constexpr int kColKey = 0, kColText = 1, kColUser = 2, kColPublic = 3, kColVersion = 4;
constexpr int kMaxText = 200;
const QString kWarning = QStringLiteral("اخطار");
constexpr int kRtl = mb::MsgBoxRight | mb::MsgBoxRtlReading;

QPushButton* button(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    // Push buttons in a dialog are auto-default unless told otherwise, and one with focus would
    // take the default role from Command2.
    b->setAutoDefault(false);
    return b;
}

} // namespace

// Builds the controls without touching the database; the list loads in showModal. New controls
// must be created before the final loop, since it installs the key filter only on children that
// exist by then.
frmGeneralDescription::frmGeneralDescription(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmGeneralDescription"));
    setWindowTitle(QStringLiteral("فهرست شرح هاي عمومي"));
    setLayoutDirection(Qt::RightToLeft);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    QFont f;
    f.setFamilies({QStringLiteral("Koodak"), QStringLiteral("Tahoma"), QStringLiteral("Noto Sans Arabic")});
    f.setPointSizeF(11.25);
    f.setBold(true);
    setFont(f);

    FormDataGrid = new FlexGrid(this);
    FormDataGrid->setObjectName(QStringLiteral("FormDataGrid"));
    FormDataGrid->setEditable(false);
    FormDataGrid->setSelectionByRow(true);
    FormDataGrid->setCols(5);
    FormDataGrid->setFixedCols(0);
    FormDataGrid->setFixedRows(1);
    FormDataGrid->setRows(1);
    FormDataGrid->setRowTexts(0, {QStringLiteral("كدواحد"), QStringLiteral("شرح استاندارد"),
                                  QStringLiteral("كاربر "), QStringLiteral("عمومي؟"),
                                  QStringLiteral("timeStamp")});
    FormDataGrid->setColKey(kColKey, QStringLiteral("DescId"));
    FormDataGrid->setColKey(kColText, QStringLiteral("Descript"));
    FormDataGrid->setColKey(kColUser, QStringLiteral("UserID"));
    FormDataGrid->setColKey(kColPublic, QStringLiteral("PublicDesc"));
    FormDataGrid->setColKey(kColVersion, QStringLiteral("timestamp"));
    FormDataGrid->setColHidden(kColKey, true);
    FormDataGrid->setColHidden(kColVersion, true);
    FormDataGrid->setColCheck(kColPublic);
    FormDataGrid->setColAlignment(kColText, Qt::AlignRight | Qt::AlignVCenter);
    FormDataGrid->setColAlignment(kColUser, Qt::AlignRight | Qt::AlignVCenter);
    FormDataGrid->setColAlignment(kColPublic, Qt::AlignCenter);
    FormDataGrid->setMinimumSize(480, 260);

    FormFrame = new QGroupBox(this);
    FormFrame->setObjectName(QStringLiteral("FormFrame"));
    Label1 = new QLabel(QStringLiteral("شرح"), FormFrame);
    Label1->setObjectName(QStringLiteral("Label1"));
    Text1 = new QPlainTextEdit(FormFrame);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setTabChangesFocus(true);
    Text1->setMaximumHeight(70);
    Check1 = new QCheckBox(QStringLiteral("عمومي؟"), FormFrame);
    Check1->setObjectName(QStringLiteral("Check1"));
    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setVisible(false);
    auto* frame = new QGridLayout(FormFrame);
    frame->addWidget(Label1, 0, 0);
    frame->addWidget(Text1, 0, 1);
    frame->addWidget(Check1, 1, 1);

    New_C = button(this, "New_C", QStringLiteral("جديد"));
    Edit_C = button(this, "Edit_C", QStringLiteral("اصلاح"));
    Save_C = button(this, "Save_C", QStringLiteral("ذخيره"));
    Cancel_C = button(this, "Cancel_C", QStringLiteral("لغو"));
    Delete_C = button(this, "Delete_C", QStringLiteral("حذف"));
    Search_C = button(this, "Search_C", QStringLiteral("جستجو"));
    Command2 = button(this, "Command2", QStringLiteral("تأييد"));
    Command2->setDefault(true);
    Return_c = button(this, "Return_c", QStringLiteral("انصراف"));

    auto* main = new QVBoxLayout(this);
    main->setSizeConstraint(QLayout::SetFixedSize);
    main->addWidget(FormDataGrid);
    main->addWidget(FormFrame);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {New_C, Edit_C, Save_C, Cancel_C, Delete_C, Search_C, Command2, Return_c})
        buttons->addWidget(b);
    main->addLayout(buttons);

    // Cuts longer text to the limit. Setting the text fires textChanged again, but the second pass
    // finds exactly 200 characters and stops: a pasted 250 becomes 200 after one cut.
    connect(Text1, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = Text1->toPlainText();
        if (t.size() > kMaxText) Text1->setPlainText(t.left(kMaxText));
    });
    connect(New_C, &QPushButton::clicked, this, &frmGeneralDescription::onNew);
    connect(Edit_C, &QPushButton::clicked, this, &frmGeneralDescription::onEdit);
    connect(Cancel_C, &QPushButton::clicked, this, &frmGeneralDescription::onCancel);
    connect(Save_C, &QPushButton::clicked, this, &frmGeneralDescription::onSave);
    connect(Delete_C, &QPushButton::clicked, this, &frmGeneralDescription::onDelete);
    connect(Search_C, &QPushButton::clicked, this, &frmGeneralDescription::onSearch);
    connect(Command2, &QPushButton::clicked, this, &frmGeneralDescription::onConfirm);
    connect(Return_c, &QPushButton::clicked, this, &QDialog::reject);
    connect(FormDataGrid, &FlexGrid::DblClick, this, &frmGeneralDescription::onConfirm);
    connect(FormDataGrid, &FlexGrid::RowColChange, this, [this] {
        if (m_filling) return;
        // The signal also comes for a move within a row; comparing with lastRow avoids a database
        // read for each column step.
        if (FormDataGrid->property("lastRow").toInt() == FormDataGrid->Row()) return;
        FormDataGrid->setProperty("lastRow", FormDataGrid->Row());
        FormDataGrid->setProperty("Tag", QStringLiteral("0")); // find starts again from the top
        ShowDescriptionRow();
    });
    // Key preview: the window sees every key before its controls.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

frmGeneralDescription::~frmGeneralDescription() = default;

DescriptionReader frmGeneralDescription::reader() const {
    return {gUserID, gUserGroupName};
}

// The first call creates the query and loads the list, so gMainConn must be set by then. Later
// calls keep the list and the current row and go straight to activate, which reads the rights
// again and returns to viewing.
int frmGeneralDescription::showModal() {
    if (!m_query) {
        m_query = std::make_unique<GeneralDescriptionQuery>(*gMainConn);
        CenterAndStyleForm(this);
        LoadDescriptionList();
        m_mode = gendesc::kView;
        if (FormDataGrid->DataRows() > 0)
            ShowDescriptionRow();
        else
            clearFields();
    }
    activate();
    return RunModal(*this);
}

void frmGeneralDescription::activate() {
    SetFormButtons(QStringLiteral("mnu11"));
    m_mode = gendesc::kView;
    SetViewState(true);
}

// Rights decide visibility and SetViewState decides enabling; keeping them apart means a state
// change cannot bring back a button the user has no right to.
void frmGeneralDescription::SetFormButtons(const QString& rMenu) {
    const gendesc::ShownButtons s = gendesc::shownButtons(GetAccessRight(rMenu));
    New_C->setVisible(s.newShown);
    Edit_C->setVisible(s.editShown);
    Delete_C->setVisible(s.deleteShown);
    Save_C->setVisible(s.saveShown);
    Cancel_C->setVisible(s.cancelShown);
}

// m_mode must be set before the call, because enabledControls weighs it together with the flag and
// with whether the grid is empty.
void frmGeneralDescription::SetViewState(bool viewing) {
    const gendesc::EnabledControls e =
        gendesc::enabledControls(viewing, m_mode, FormDataGrid->DataRows() == 0);
    Return_c->setEnabled(e.returnOn);
    FormDataGrid->setEnabled(e.gridOn);
    New_C->setEnabled(e.newOn);
    Search_C->setEnabled(e.searchOn);
    FormFrame->setEnabled(e.frameOn);
    Cancel_C->setEnabled(e.cancelOn);
    Save_C->setEnabled(e.saveOn);
    Edit_C->setEnabled(e.editOn);
    Delete_C->setEnabled(e.deleteOn);
}

void frmGeneralDescription::LoadDescriptionList() {
    fillList(m_query->list(reader()));
}

void frmGeneralDescription::fillList(const QList<GeneralDescriptionRow>& rows) {
    // Clearing and adding rows can move the current row, and the handler would then read rows from
    // the database in mid-fill.
    m_filling = true;
    FormDataGrid->clearDataRows();
    for (const GeneralDescriptionRow& r : rows)
        FormDataGrid->addRow({QString::number(r.id), r.text, QString::number(r.userId),
                              r.isPublic ? QStringLiteral("1") : QStringLiteral("0"),
                              QString::number(server::rowVersionFromBytes(r.version))});
    FormatDescriptionGrid();
    if (!rows.isEmpty()) setGridRow(FormDataGrid->FixedRows());
    m_filling = false;
    // Set by hand because the handler was muted; -1 means no row. The caller still has to show the
    // current row itself.
    FormDataGrid->setProperty("lastRow", FormDataGrid->DataRows() > 0 ? FormDataGrid->Row() : -1);
}

void frmGeneralDescription::FormatDescriptionGrid() {
    for (int c = kColText; c <= kColVersion; ++c)
        FormDataGrid->gridModel()->setHeaderData(c, Qt::Horizontal, int(Qt::AlignCenter),
                                                 Qt::TextAlignmentRole);
    FormDataGrid->resizeColumnsToContents();
    FormDataGrid->setColWidth(kColText, 3000);
}

void frmGeneralDescription::setGridRow(int row) {
    FormDataGrid->setRow(row);
    FormDataGrid->scrollTo(FormDataGrid->indexOf(row, kColText));
}

void frmGeneralDescription::clearFields() {
    Text1->clear();
    Check1->setChecked(true);
    m_version.clear();
    Edit_C->setEnabled(false);
    Delete_C->setEnabled(false);
}

// Reads the current row afresh instead of relying on the grid, fills the frame and stores the
// version for the next save or delete. The answer is also written back to the grid, so another
// user's change appears in the list.
void frmGeneralDescription::ShowDescriptionRow() {
    const int row = FormDataGrid->Row();
    // Key 0 stands for no row, so an empty grid causes no database read.
    const qint64 key = FormDataGrid->DataRows() > 0 ? FormDataGrid->TextMatrix(row, kColKey).toLongLong() : 0;
    const std::optional<GeneralDescriptionRow> r = key != 0 ? m_query->read(reader(), key) : std::nullopt;
    // A row another user deleted (or made private) meanwhile shows as nothing.
    if (!r) {
        clearFields();
        return;
    }
    Edit_C->setEnabled(true);
    Delete_C->setEnabled(true);
    m_version = r->version;
    Text1->setPlainText(r->text.trimmed());
    Check1->setChecked(r->isPublic);
    FormDataGrid->setTextMatrix(row, kColKey, QString::number(r->id));
    FormDataGrid->setTextMatrix(row, kColText, r->text);
    FormDataGrid->setTextMatrix(row, kColUser, QString::number(r->userId));
    FormDataGrid->setTextMatrix(row, kColPublic, r->isPublic ? QStringLiteral("1") : QStringLiteral("0"));
}

void frmGeneralDescription::focusNew() {
    if (New_C->isEnabled() && New_C->isVisible()) New_C->setFocus();
}

void frmGeneralDescription::onNew() {
    m_mode = gendesc::kNew;
    SetViewState(false);
    Text1->clear();
    Check1->setChecked(true); // a new description is public unless unticked
    Text1->setFocus();
}

void frmGeneralDescription::onEdit() {
    m_mode = gendesc::kEdit;
    SetViewState(false);
    Text1->setFocus();
}

// Typed changes are dropped by reading the row again, so cancel needs no saved copy. This also
// works after New, as onNew adds no row to the grid.
void frmGeneralDescription::onCancel() {
    if (FormDataGrid->DataRows() > 0)
        ShowDescriptionRow();
    else
        clearFields();
    m_mode = gendesc::kView;
    SetViewState(true);
    focusNew();
}

void frmGeneralDescription::onSave() {
    const QString text = Text1->toPlainText().trimmed();
    // Blank text counts as empty. Returning here leaves the mode and the controls alone, so the
    // user can go on typing.
    if (text.isEmpty()) {
        TemplateMsgBox(QStringLiteral("شرح را وارد كنيد"), mb::Information | kRtl, kWarning, this);
        return;
    }
    CConnection& conn = *gMainConn;
    bool ok = false;
    if (m_mode == gendesc::kNew) {
        const qint64 id = m_query->insert(text, gUserID, Check1->isChecked());
        ok = id != 0;
        if (ok) {
            FormDataGrid->addRow({QString::number(id), text, QString::number(gUserID),
                                  Check1->isChecked() ? QStringLiteral("1") : QStringLiteral("0"),
                                  QString()});
            // Muted so that the move does not start a read of its own; the read comes once,
            // further down. With a header and three rows Rows() is 4, so the new row is row 3.
            m_filling = true;
            setGridRow(FormDataGrid->Rows() - 1);
            m_filling = false;
            FormDataGrid->setProperty("lastRow", FormDataGrid->Row());
        }
    } else {
        const qint64 id = FormDataGrid->TextMatrix(FormDataGrid->Row(), kColKey).toLongLong();
        // Returns 0 when saved and -1 when another user has changed the row since m_version was
        // read; for other failures the text comes from the connection's errors, shown below.
        const int rc = m_query->update(id, text, gUserID, Check1->isChecked(), m_version);
        ok = rc == 0;
        if (rc == -1)
            TemplateMsgBox(QStringLiteral("اين شرح توسط شخص ديگري ويرايش شده است"), mb::Critical | kRtl,
                           kWarning, this);
    }
    if (!ok && !conn.Errors().isEmpty())
        TemplateMsgBox(conn.FirstErrorText(), mb::Critical | kRtl, kWarning, this);
    // After a successful save this fetches the new version, needed for a second edit. After a
    // version conflict it shows what the other user saved. When the connection reports an error
    // the read is skipped.
    if (conn.Errors().isEmpty()) ShowDescriptionRow();
    m_mode = gendesc::kView;
    SetViewState(true);
    focusNew();
}

void frmGeneralDescription::onDelete() {
    if (TemplateMsgBox(QStringLiteral("اين شرح حذف شود؟"), mb::YesNo | mb::Critical | kRtl, kWarning, this) !=
        mb::Yes)
        return;
    const int row = FormDataGrid->Row();
    const qint64 id = FormDataGrid->TextMatrix(row, kColKey).toLongLong();
    const int rc = m_query->remove(id, m_version);
    if (rc == -1) {
        TemplateMsgBox(QStringLiteral("اين شرح توسط شخص ديگري ويرايش شده است"), mb::Critical | kRtl,
                       QStringLiteral("پيام"), this);
    } else if (rc != 0) {
        TemplateMsgBox(gMainConn->FirstErrorText(), mb::Critical | kRtl, QStringLiteral("پيام"), this);
    } else if (FormDataGrid->DataRows() > 1) {
        // Muted because RemoveItem can change the current row while rows are shifting; lastRow
        // then takes whichever row the grid settled on.
        m_filling = true;
        FormDataGrid->RemoveItem(row);
        m_filling = false;
        FormDataGrid->setProperty("lastRow", FormDataGrid->Row());
    } else {
        // The last listed row is gone, so the list is loaded afresh without any search text; it
        // may hold rows a search had left out.
        LoadDescriptionList();
    }
    // Runs after a version conflict too: the re-read brings the current version, so the user can
    // decide again with the present text in view.
    if (FormDataGrid->DataRows() > 0)
        ShowDescriptionRow();
    else
        clearFields();
    m_mode = gendesc::kView;
    SetViewState(true);
}

// Cancel and an empty entry both give an empty string, so onSearch cannot tell them apart and
// refills the list in either case.
QString frmGeneralDescription::askText(const QString& prompt, const QString& title) {
    QInputDialog box(this);
    box.setObjectName(QStringLiteral("InputBox"));
    box.setLayoutDirection(Qt::RightToLeft);
    box.setInputMode(QInputDialog::TextInput);
    box.setLabelText(prompt);
    box.setWindowTitle(title);
    return RunModal(box) == QDialog::Accepted ? box.textValue() : QString();
}

void frmGeneralDescription::onSearch() {
    const QString typed = askText(QStringLiteral("شرح را وارد كنيد"), QStringLiteral("جستجو"));
    fillList(m_query->list(reader(), typed));
    if (FormDataGrid->DataRows() > 0) {
        ShowDescriptionRow();
        SetViewState(true);
    } else {
        clearFields();
    }
}

// When the Tag property is frmAccountDetail, the text is put straight into the current row of that
// window's grid; otherwise closing with accept is all that happens here.
void frmGeneralDescription::onConfirm() {
    if (property("Tag").toString() == QLatin1String("frmAccountDetail") && FormDataGrid->DataRows() > 0) {
        QWidget* editor = nullptr;
        for (QWidget* w = parentWidget(); w && !editor; w = w->parentWidget())
            if (w->objectName() == QLatin1String("frmAccountDetail")) editor = w;
        FlexGrid* rows = editor ? editor->findChild<FlexGrid*>(QStringLiteral("MSHFlexGrid1")) : nullptr;
        if (rows && rows->Rows() > 1)
            rows->setTextMatrix(rows->Row(), 7, FormDataGrid->TextMatrix(FormDataGrid->Row(), kColText));
    }
    accept();
}

bool frmGeneralDescription::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && handleKey(watched, static_cast<QKeyEvent*>(event))) return true;
    return QDialog::eventFilter(watched, event);
}

// Returns true when the key is used up, so the control with the focus does not get it.
bool frmGeneralDescription::handleKey(QObject* watched, QKeyEvent* e) {
    const int key = e->key();
    // Enter on the numeric keypad carries the keypad flag; without removing it the comparison with
    // NoModifier below would fail.
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::ControlModifier) {
        if (watched == FormDataGrid && key == Qt::Key_G && FormDataGrid->Col() != kColPublic) {
            AskGridFind(this, FormDataGrid);
            return true;
        }
        // The target is a button's object name, "resize" or empty, so the names given in the
        // constructor must match those ctrlKeyTarget returns.
        const QString target = gendesc::ctrlKeyTarget(m_mode, key);
        if (target == QLatin1String("resize")) {
            FormDataGrid->resizeColumnsToContents();
            return true;
        }
        if (auto* b = target.isEmpty() ? nullptr : findChild<QPushButton*>(target)) {
            // The key is used up even when the button is hidden or disabled, so a shortcut cannot
            // do what the button would not allow.
            if (b->isVisible() && b->isEnabled()) b->click();
            return true;
        }
        return false;
    }
    if (mods == Qt::NoModifier && key == Qt::Key_F3 && watched == FormDataGrid &&
        FormDataGrid->Col() != kColPublic) {
        GridFindNext(this, FormDataGrid);
        return true;
    }
    // Enter moves to the next control, also in the text box, where it would otherwise start a new
    // line.
    if (mods == Qt::NoModifier && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        focusNextChild();
        return true;
    }
    return false;
}
