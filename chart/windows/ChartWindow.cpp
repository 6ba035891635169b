/*
 * Runs a list-and-edit window over one database table, configured by a Setup and completed by
 * subclasses. The constructor builds the panes; load() must follow, because it calls the virtual
 * addFields() and needs the subclass's controls to exist. From then on the data view drives the
 * work: its commands reach handleCommand(), where a save is checked, completed with derived values
 * and stamps, and written to the audit trail. Subclasses join in through checkSave(), onCommand()
 * and afterCommand().
 */
#include "chart/windows/ChartWindow.h"

#include "base/JalaliCalendar.h"
#include "chart/LoginCodeLengths.h"
#include "chart/windows/frmAccRemainDlg.h"
#include "core/Audit.h"
#include "core/dataview/DataViewKeys.h"
#include "core/LoginState.h"
#include "core/MainWindow.h"
#include "core/Rights.h"
#include "core/services/FormServices.h"
#include "core/windows/GridPanes.h"
#include "platform/dataview/CDataView.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

ChartWindow::ChartWindow(const Setup& setup, QWidget* parent) : QWidget(parent), m_setup(setup) {
    setObjectName(setup.name);
    setWindowTitle(setup.caption);
    setLayoutDirection(Qt::RightToLeft);
    setAttribute(Qt::WA_DeleteOnClose);
    picGrid = namedPane(this, "picGrid");
    picCmd = namedPane(this, "picCmd");
    picNav = namedPane(this, "picNav");
    // picDetail stays null without details, and addRow() depends on the form layout created here.
    if (setup.details) {
        picDetail = namedPane(this, "picDetail");
        new QFormLayout(picDetail);
    }
    if (setup.turnover) {
        cmdBalance = new QPushButton(QStringLiteral("گردش حساب"), this);
        cmdBalance->setObjectName(QStringLiteral("cmdBalance"));
        cmdBalance->setAutoDefault(false);
        connect(cmdBalance, &QPushButton::clicked, this, &ChartWindow::showTurnover);
    }
    auto* layout = new QVBoxLayout(this);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(picCmd, 1);
    if (cmdBalance) bottom->addWidget(cmdBalance);
    // With details the positions are grid 0, navigation 1, details 2 and the bottom row 3.
    // SubsidiaryWindow takes the details out and inserts its own layout at index 2, so a change of
    // order here must be matched there.
    if (setup.details) {
        // Grid with the navigation bar under it, the details below, the commands at the bottom.
        layout->addWidget(picGrid, 3);
        layout->addWidget(picNav);
        layout->addWidget(picDetail, 2);
    } else {
        // Grid with a narrow navigation bar beside it.
        new QVBoxLayout(picNav);
        auto* top = new QHBoxLayout;
        top->addWidget(picGrid, 1);
        top->addWidget(picNav);
        layout->addLayout(top, 1);
    }
    layout->addLayout(bottom);
    resize(setup.details ? 760 : 640, setup.details ? 600 : 440);
}

ChartWindow::~ChartWindow() = default;

// Null before load() has created the view, so callers test the result.
CField* ChartWindow::field(const QString& name) const {
    return m_view ? m_view->Fields().Item(name) : nullptr;
}

QString ChartWindow::text(const QString& name) const {
    CField* f = field(name);
    return f ? f->Value().toString() : QString();
}

bool ChartWindow::seesDescript() {
    return GetAccessRight(QStringLiteral("mnu0")) != 0;
}
// Note the inversion: holding a right gives 0, holding none gives 1.
int ChartWindow::descriptFlag() {
    return seesDescript() ? 0 : 1;
}

// A row being added has no identity yet, so the checks receive 0 for it.
qint64 ChartWindow::rowId() const {
    return m_view->State() == CDataView::stAdding ? 0 : m_view->CurrentKey().toLongLong();
}

ChartSaveChecks ChartWindow::checks() {
    return ChartSaveChecks(*gMainConn, m_codes);
}

namespace {
// An empty caption leaves the field's own caption alone. The default is tested with isValid(), so
// 0 or a single space counts as a real default and just an unset QVariant is skipped.
CField* captioned(CField* f, const QString& caption, const QVariant& defaultValue) {
    if (!f) return f;
    if (!caption.isEmpty()) f->setCaption(caption);
    if (defaultValue.isValid()) f->setDefaultValue(defaultValue);
    return f;
}
} // namespace

CField* ChartWindow::add(const QString& spec, const QString& editorType, int flag, const QString& caption,
                         const QVariant& defaultValue) {
    return captioned(m_view->Fields().Add(spec, editorType, flag), caption, defaultValue);
}

// A nullptr as second argument selects this overload, because it converts to a pointer more
// directly than to a QString; the field is then added without a control.
CField* ChartWindow::add(const QString& spec, QWidget* control, int flag, const QString& caption,
                         const QVariant& defaultValue) {
    return captioned(m_view->Fields().Add(spec, control, flag), caption, defaultValue);
}

// Usable only with Setup::details, since picDetail is null otherwise. Without a labelName the
// label is named after its control: txtDescript gets lbltxtDescript.
void ChartWindow::addRow(const QString& label, QWidget* control, const QString& labelName) {
    auto* l = new QLabel(label, picDetail);
    l->setObjectName(labelName.isEmpty() ? QStringLiteral("lbl") + control->objectName() : labelName);
    l->setBuddy(control);
    static_cast<QFormLayout*>(picDetail->layout())->addRow(l, control);
}

// Call once, after the constructor has finished. The access right is set before addFields(), since
// SubsidiaryWindow copies it to its link views there, and the fields are in place before Refresh()
// reads the rows.
void ChartWindow::load() {
    m_codes = CodeService(loginCodeLengths());
    m_view = new CDataView(*gMainConn, this);
    m_view->setObjectName(m_setup.viewName);
    m_view->Init(picGrid, picDetail, picCmd, picNav, m_setup.option);
    m_view->setTableName(m_setup.table);
    m_view->setAccessRight(GetAccessRight(m_setup.accessKey));
    // Without a details pane the grid is the place where rows are edited.
    if (!m_setup.details) m_view->setEditInGrid(true);
    addFields();
    // With an empty entity handleCommand() is not connected, so such a window gets no save checks,
    // stamps, audit entries or onCommand() calls. afterCommand() still runs.
    if (!m_setup.entity.isEmpty())
        connect(m_view, &CDataView::CommandClick, this, &ChartWindow::handleCommand);
    // The restyling comes first so that afterCommand() has the last word on the controls;
    // frmAccAgent uses this to set its nature frame again.
    connect(m_view, &CDataView::AfterCommandClick, this, [this](int command) {
        gManiFest().ChangeCtlContainer_DataView(this);
        afterCommand(command);
    });
    m_view->Refresh(false, false);
    for (int i = 0; i < m_view->Fields().Count(); ++i)
        if (CField* f = m_view->Fields().Item(i); f->isLookup()) f->RefreshList(2, 0);
    CenterAndStyleForm(this);
    afterLoad();
    gManiFest().ChangeCtlContainer(this, true);
    new DataViewKeys(*this, *m_view);
    // The window's focus is its list's, so that it comes from the menu ready for the keys.
    setFocusProxy(m_view->Grid());
    // A chart code is digits alone, in its box or in its grid column.
    if (CField* code = field(m_setup.codeField)) {
        // A code field with its own line edit is filtered there; without one, the grid column is
        // filtered, provided the view edits in the grid.
        if (auto* box = qobject_cast<QLineEdit*>(code->Control()))
            AcceptDigitsOnly(box);
        else if (m_view->EditInGrid())
            AcceptDigitsOnly(m_view->Grid(), m_setup.codeField);
    }
}

void ChartWindow::showWarning(const QString& text) {
    TemplateMsgBox(text, mb::OKOnly | mb::Information | mb::MsgBoxRight | mb::MsgBoxRtlReading,
                   QStringLiteral("اخطار"), this);
}

void ChartWindow::showServerError(const QString& text) {
    TemplateMsgBox(text, mb::OKOnly, QString(), this);
}

// By default a save passes, and the audit trail gets the value of auditField. Subclasses override
// this with real checks.
ChartSaveChecks::Result ChartWindow::checkSave() {
    ChartSaveChecks::Result r;
    r.ok = true;
    if (!m_setup.auditField.isEmpty()) r.auditCode = text(m_setup.auditField);
    return r;
}

// Setting cancel stops the command. onCommand() is skipped in that case, so subclasses do not
// react to a refused save.
void ChartWindow::handleCommand(int command, bool& cancel) {
    switch (command) {
    case CDataView::cmdNew:
    case CDataView::cmdEdit:
        SetPersianKeyboard();
        break;
    case CDataView::cmdAbort:
        SetEnglishKeyboard();
        break;
    case CDataView::cmdDelete:
        // Whether the row may go is the database's decision; a refusal rolls this entry back.
        LogUserAction(QStringLiteral("DELETE"), m_setup.entity, text(m_setup.auditField), *gMainConn);
        break;
    case CDataView::cmdSave:
        handleSave(cancel);
        break;
    default:
        break;
    }
    if (!cancel) onCommand(command);
}

// The order matters: checks come first, then the derived values go into the row, then the audit
// code is read, so that it can reflect those values. A refusal leaves before any field is changed
// or any audit entry is written here.
void ChartWindow::handleSave(bool& cancel) {
    const bool adding = m_view->State() == CDataView::stAdding;
    ChartSaveChecks::Result r = checkSave();
    if (!r.ok) {
        // A server error and a failed check use different message boxes. A refusal without a
        // server error and without a message cancels the save silently.
        if (r.serverError)
            showServerError(r.message);
        else if (!r.message.isEmpty())
            showWarning(r.message);
        // Errors left by the checks are cleared so that they are not taken for the result of a
        // later command.
        gMainConn->ClearErrors();
        cancel = true;
        return;
    }
    for (auto it = r.set.constBegin(); it != r.set.constEnd(); ++it)
        if (CField* f = field(it.key())) f->setValue(it.value());
    // A code supplied by checkSave() takes precedence; the field is the fallback.
    if (r.auditCode.isEmpty() && !m_setup.auditField.isEmpty()) r.auditCode = text(m_setup.auditField);
    // The creation stamps belong to new rows, so an update keeps the original user and date.
    // Windows with stampUserEverySave skip this block, the date included, and get their user stamp
    // below.
    if (adding && !m_setup.stampUserEverySave) {
        if (CField* f = field(QStringLiteral("Userid"))) f->setValue(gUserID);
        if (CField* f = field(m_setup.createDateField); f && !m_setup.createDateField.isEmpty())
            f->setValue(GetTodayShamsi(QString()));
    }
    LogUserAction(adding ? QStringLiteral("INSERT") : QStringLiteral("UPDATE"), m_setup.entity, r.auditCode,
                  *gMainConn);
    if (m_setup.stampUserEverySave)
        if (CField* f = field(QStringLiteral("Userid"))) f->setValue(gUserID);
}

frmAccRemainDlg* ChartWindow::turnoverDialog() const {
    return m_turnover.data();
}

void ChartWindow::showTurnover() {
    if (!m_setup.turnover || !m_view) return;
    CField* code = field(m_setup.codeField);
    const QString codeText = code ? code->Value().toString() : QString();
    const QVariant id = m_view->CurrentKey();
    // Without a code or a current key, as in an empty list, there is no account to report on.
    if (codeText.trimmed().isEmpty() || id.isNull()) return;
    // One dialog is reused for successive accounts. It deletes itself on close, which resets the
    // QPointer, so the next call creates a new one.
    if (!m_turnover) {
        m_turnover = new frmAccRemainDlg;
        m_turnover->setAttribute(Qt::WA_DeleteOnClose);
        // The dialog joins the MDI area this window sits in; outside an MDI area it stays a window
        // of its own.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && sub->mdiArea())
            sub->mdiArea()->addSubWindow(m_turnover, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    }
    m_turnover->Fillgrid(
        flowCall(*m_setup.turnover, id.toLongLong(), gFiscalYear, GetTodayShamsi(QString())));
    // For code 1102 and name Cash the title is the base caption followed by "1102 - Cash".
    m_turnover->setWindowTitle(frmAccRemainDlg::baseCaption() + QLatin1Char(' ') + codeText +
                               QStringLiteral(" - ") + text(m_setup.nameField));
    m_turnover->show();
    if (m_setup.turnover == TurnoverLevel::Agent) {
        m_turnover->raise();
        m_turnover->activateWindow();
    }
}

void ChartWindow::keyPressEvent(QKeyEvent* e) {
    // Plain F1 is consumed even when no topic is set. With Shift, Ctrl or Alt, or with helpKey
    // off, the key goes on to QWidget.
    if (e->key() == Qt::Key_F1 && m_setup.helpKey &&
        !(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
        if (!m_setup.helpTopic.isEmpty()) ShowHelpTopic(m_setup.helpTopic);
        return;
    }
    QWidget::keyPressEvent(e);
}

void ChartWindow::closeEvent(QCloseEvent* e) {
    // The view is finished while its panes still exist. It is null if load() was not called.
    if (m_view) m_view->Done();
    QWidget::closeEvent(e);
}
