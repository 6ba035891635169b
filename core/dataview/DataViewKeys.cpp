#include "core/dataview/DataViewKeys.h"

#include "base/Digits.h"
#include "core/grid/GridFind.h"
#include "core/MainWindow.h"
#include "core/windows/Modal.h"
#include "platform/dataview/CDataView.h"
#include "platform/grid/FlexGrid.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// Boxes that Enter leaves for the next one; buttons and multi-line texts keep their own Enter.
bool isBox(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QCheckBox*>(w) ||
           qobject_cast<const QRadioButton*>(w);
}

// What a code box takes for a typed character or key: the key itself, its ASCII digit, or 0 to
// drop it. Editing and moving keys and commands pass.
int codeKey(int key, Qt::KeyboardModifiers mods) {
    if (mods & (Qt::ControlModifier | Qt::AltModifier)) return key;
    if (key < 0x20 || key > 0xFFFF) return key;
    const QChar c{char16_t(key)};
    return isAnyDigit(c) ? asciiDigit(c).unicode() : 0;
}

// The character typed, when the key types one (letters of other scripts, and Persian digits, may
// come without a key code of their own); else the key.
int typedKey(const QKeyEvent* k) {
    const QString text = k->text();
    return text.size() == 1 && text[0].isPrint() ? text[0].unicode() : k->key();
}

// Keeps letters out of one code box, or out of the cell editor of one grid column.
class CodeKeys : public QObject {
public:
    CodeKeys(QLineEdit* box) : QObject(box), m_box(box) { box->installEventFilter(this); }
    CodeKeys(FlexGrid* grid, QString column) : QObject(grid), m_grid(grid), m_column(std::move(column)) {
        // The editors come and go with each edit.
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        QLineEdit* box = m_box;
        if (m_grid) {
            box = m_grid->isEditing() ? qobject_cast<QLineEdit*>(m_grid->editorWidget()) : nullptr;
            if (box && m_grid->ColKey(m_grid->Col()).compare(m_column, Qt::CaseInsensitive) != 0)
                box = nullptr;
        }
        if (!box || watched != box) return false;
        auto* k = static_cast<QKeyEvent*>(event);
        const int typed = typedKey(k);
        const int key = codeKey(typed, k->modifiers());
        if (key == typed) return false;
        if (key != 0) box->insert(QString(QChar(char16_t(key))));
        return true;
    }

private:
    QPointer<QLineEdit> m_box;
    QPointer<FlexGrid> m_grid;
    QString m_column;
};

} // namespace

DataViewKeys::DataViewKeys(QWidget& window, CDataView& view)
    : QObject(&window), m_window(window), m_view(&view) {
    MainWindow::setOwnKeys(&window, keys());
    // The keys of every widget of the window, the cell editors that come and go included.
    qApp->installEventFilter(this);
}

DataViewKeys::~DataViewKeys() = default;

QList<QKeySequence> DataViewKeys::keys() {
    QList<QKeySequence> own;
    for (Qt::Key k :
         {Qt::Key_N, Qt::Key_E, Qt::Key_D, Qt::Key_F, Qt::Key_P, Qt::Key_Q, Qt::Key_S, Qt::Key_Z, Qt::Key_G})
        own << QKeySequence(Qt::ControlModifier | k);
    own << QKeySequence(Qt::Key_F3) << QKeySequence(Qt::Key_F1);
    return own;
}

bool DataViewKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !m_view || !watched->isWidgetType()) return false;
    auto* target = static_cast<QWidget*>(watched);
    if (target != &m_window && !m_window.isAncestorOf(target)) return false;
    return handle(target, static_cast<QKeyEvent*>(event));
}

CDataView* DataViewKeys::viewOf(QWidget* target) const {
    // A window may hold further views (the link grids of a subsidiary): the keys act on the one
    // whose grid has the focus, else on the window's own.
    for (CDataView* v : m_window.findChildren<CDataView*>())
        if (FlexGrid* g = v->Grid(); g && v != m_view && (g == target || g->isAncestorOf(target))) return v;
    return m_view;
}

bool DataViewKeys::handle(QWidget* target, QKeyEvent* key) {
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && mods == Qt::NoModifier) {
        // Grids and their cell editors keep their own Enter.
        for (QWidget* w = target; w && w != &m_window; w = w->parentWidget())
            if (qobject_cast<QAbstractItemView*>(w)) return false;
        if (!isBox(target)) return false;
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(target, &tab);
        return true;
    }
    CDataView* view = viewOf(target);
    FlexGrid* grid = view->Grid();
    if (key->key() == Qt::Key_F3 && mods == Qt::NoModifier) {
        GridFindNext(&m_window, grid);
        return true;
    }
    if (mods != Qt::ControlModifier) return false;
    switch (key->key()) {
    case Qt::Key_N:
        command(*view, "New");
        return true;
    case Qt::Key_E:
        command(*view, "Edit");
        return true;
    case Qt::Key_D:
        command(*view, "Delete");
        return true;
    case Qt::Key_S:
        command(*view, "Save");
        return true;
    case Qt::Key_Z:
        command(*view, "Abort");
        return true;
    case Qt::Key_P:
        command(*view, "Print");
        return true;
    case Qt::Key_F:
        AskGridFind(&m_window, grid);
        return true;
    case Qt::Key_G:
        goToRow(grid);
        return true;
    case Qt::Key_Q:
        view->closeWindow();
        return true;
    default:
        return false;
    }
}

void DataViewKeys::command(CDataView& view, const char* name) {
    QAbstractButton* button = view.commandButton(QString::fromLatin1(name));
    if (!button || button->isHidden() || !button->isEnabled()) return;
    // A cell being typed in is taken first, as a click on the button would: the editor closes as
    // it loses the focus. One that refuses its text stays open and the command waits.
    if (FlexGrid* grid = view.Grid(); grid && grid->isEditing()) {
        grid->setFocus();
        if (grid->isEditing()) return;
    }
    button->click();
}

void DataViewKeys::goToRow(FlexGrid* grid) {
    AskGridRow(&m_window, grid);
}

void AcceptDigitsOnly(QLineEdit* box) {
    if (box) new CodeKeys(box);
}

void AcceptDigitsOnly(FlexGrid* grid, const QString& columnKey) {
    if (grid) new CodeKeys(grid, columnKey);
}
