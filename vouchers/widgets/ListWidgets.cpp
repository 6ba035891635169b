/*
 * Builds the common parts of the voucher list windows and runs their keys and row moves. A window
 * makes its grid with listGrid, lays it out with layOutColumns, and creates a ListKeys over its
 * grid and buttons. After install() the key events of the controls pass through the window's event
 * filter, where take() or handle() decides whether a key is consumed. The row functions count data
 * rows from 1 and convert to grid rows, which also include the fixed heading rows.
 */
#include "vouchers/widgets/ListWidgets.h"

#include "core/MainWindow.h"
#include "core/services/FormServices.h"
#include "core/widgets/JalaliDateControl.h"
#include "platform/grid/FlexGrid.h"

#include <algorithm>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>

namespace vouchers::listparts {

// The table is a function static, so the returned pointer stays valid for the whole run. It
// carries no length: a caller passing it to layOutColumns must give a count of at most 18.
const ColumnLayout* voucherListColumns() {
    static const ColumnLayout columns[] = {
        {"كدسيستمي", Qt::AlignCenter},
        {"رديف", Qt::AlignCenter},
        {"شماره موقت سند", Qt::AlignCenter},
        {"شرح سند", Qt::AlignRight | Qt::AlignVCenter},
        {" تاريخ سند", Qt::AlignRight | Qt::AlignVCenter},
        {"صادر كننده", Qt::AlignRight | Qt::AlignVCenter},
        {"مبلغ بدهكارسند", Qt::AlignRight | Qt::AlignVCenter},
        {"مبلغ بستانكارسند", Qt::AlignRight | Qt::AlignVCenter},
        {"رديف سند", Qt::AlignRight | Qt::AlignVCenter},
        {"نوع سند", Qt::AlignRight | Qt::AlignVCenter},
        {"سيستم صادركننده", Qt::AlignRight | Qt::AlignVCenter},
        {"تاريخ ثبت سند", Qt::AlignCenter},
        {"زمان ثبت سند", Qt::AlignCenter},
        {"آخرين اصلاح", Qt::AlignCenter},
        {"نوع سندقابل اصلاح؟", Qt::AlignCenter},
        {"سندقابل اصلاح؟", Qt::AlignCenter},
        {"تاريخ بررسي", Qt::AlignRight | Qt::AlignVCenter},
        {"بررسي كننده", Qt::AlignRight | Qt::AlignVCenter},
    };
    return columns;
}

QPushButton* button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    // Inside a dialog a push button is auto-default unless told otherwise, and would then take
    // Enter, which ListKeys uses to move to the next control.
    b->setAutoDefault(false);
    return b;
}

// QPushButton::click() does nothing on a disabled button but still fires on a hidden one, so the
// visibility test is what stops a shortcut from running a command the window does not show.
void clickIfActive(QPushButton* b) {
    if (b->isVisible() && b->isEnabled()) b->click();
}

FlexGrid* listGrid(QWidget* parent, int columns) {
    auto* g = new FlexGrid(parent);
    g->setObjectName(QStringLiteral("mastergrid"));
    g->setCols(columns);
    g->setFixedRows(1);
    g->setFixedCols(0);
    g->setRows(1);
    g->setSelectionByRow(true);
    g->setSelectionMode(QAbstractItemView::ExtendedSelection);
    g->setRightToLeft(true);
    return g;
}

std::pair<JalaliDateControl*, JalaliDateControl*> rangeBoxes(QWidget* parent) {
    auto* from = new JalaliDateControl(parent);
    from->setObjectName(QStringLiteral("JalaliDateControl1"));
    auto* to = new JalaliDateControl(parent);
    to->setObjectName(QStringLiteral("JalaliDateControl2"));
    return {from, to};
}

QHBoxLayout* rangeRow(QWidget* parent, JalaliDateControl* from, JalaliDateControl* to,
                      std::initializer_list<QWidget*> after) {
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("از تاريخ"), parent));
    row->addWidget(from);
    row->addWidget(new QLabel(QStringLiteral("تا تاريخ"), parent));
    row->addWidget(to);
    for (QWidget* w : after)
        row->addWidget(w);
    row->addStretch();
    return row;
}

// The titles are UTF-8 bytes and go into row 0, so the grid needs its heading row beforehand.
// `columns` must hold at least `count` entries. The debit, credit and check columns are set
// whatever `count` is, so they too have to exist in the grid.
void layOutColumns(FlexGrid& grid, const ColumnLayout* columns, int count, int debit, int credit,
                   std::initializer_list<int> checks) {
    for (int c = 0; c < count; ++c) {
        grid.setTextMatrix(0, c, QString::fromUtf8(columns[c].title));
        grid.setColAlignment(c, columns[c].align);
    }
    for (int c : {debit, credit})
        grid.setColFormat(c, QStringLiteral("#,###"));
    grid.setColForeColor(debit, Qt::blue);
    grid.setColForeColor(credit, Qt::red);
    for (int c : checks)
        grid.setColCheck(c);
    grid.horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
}

// The window, grid and close button are kept by reference, and the Ctrl buttons as plain pointers,
// so they must all outlive this object.
ListKeys::ListKeys(QWidget& window, FlexGrid& grid, QPushButton& close, QString helpTopic,
                   QList<std::pair<Qt::Key, QPushButton*>> ctrl)
    : m_window(window), m_grid(grid), m_close(close), m_help(std::move(helpTopic)), m_ctrl(std::move(ctrl)) {}

// Call this once the window's controls exist: findChildren walks the whole tree below the window
// but sees only what is there now, and a control added later would keep its keys to itself. The
// filter object is the window, so its eventFilter has to pass key presses to take() or handle().
void ListKeys::install() {
    for (QWidget* w : m_window.findChildren<QWidget*>())
        w->installEventFilter(&m_window);
    // Ctrl+R is handled by ListKeys itself and is not in m_ctrl, so it is added here by hand; F1
    // and Escape follow below for the same reason. The list given to setOwnKeys must match what
    // handle() answers to.
    QList<Qt::Key> keys{Qt::Key_R};
    for (const auto& [key, b] : m_ctrl)
        keys << key;
    std::sort(keys.begin(), keys.end());
    QList<QKeySequence> own;
    for (Qt::Key k : keys)
        own << QKeySequence(Qt::ControlModifier | k);
    own << QKeySequence(Qt::Key_F1) << QKeySequence(Qt::Key_Escape);
    MainWindow::setOwnKeys(&m_window, own);
}

ListKeys::Outcome ListKeys::handle(QKeyEvent* k) const {
    // The keypad's Enter arrives with KeypadModifier set; without masking it, the comparison with
    // NoModifier would fail and that key would not move the focus.
    const Qt::KeyboardModifiers mods = k->modifiers() & ~Qt::KeypadModifier;
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && mods == Qt::NoModifier)
        return Outcome::NextControl;
    if (k->key() == Qt::Key_Escape && mods == Qt::NoModifier) {
        m_close.click();
        return Outcome::Done;
    }
    if (k->key() == Qt::Key_F1 && mods == Qt::NoModifier) {
        ShowHelpTopic(m_help);
        return Outcome::Done;
    }
    // From here on only plain Ctrl combinations count: Ctrl+Shift+R, for example, has two
    // modifiers and is left to others.
    if (mods != Qt::ControlModifier) return Outcome::NotMine;
    if (k->key() == Qt::Key_R) {
        m_grid.resizeColumnsToContents();
        return Outcome::Done;
    }
    // The key counts as done even when its button is hidden or disabled, so it does not travel on
    // to another handler. Ctrl+R was answered above, so a pair with Key_R in m_ctrl would not be
    // reached.
    for (const auto& [key, b] : m_ctrl)
        if (k->key() == key) {
            clickIfActive(b);
            return Outcome::Done;
        }
    return Outcome::NotMine;
}

// With one fixed row, grid row 3 gives 3 - 1 + 1 = 3. When the grid's current row lies in the
// heading or is unset, the result is raised to 1, so a list with data does not report 0.
int currentListRow(const FlexGrid& grid) {
    if (grid.DataRows() == 0) return 0;
    return std::max(grid.Row() - grid.FixedRows() + 1, 1);
}

bool moveListRow(FlexGrid& grid, VoucherListNavigation::Move move) {
    using Move = VoucherListNavigation::Move;
    const int rows = grid.DataRows();
    if (rows == 0) return false;
    const int row = currentListRow(grid);
    int target = row;
    switch (move) {
    case Move::First:
        target = 1;
        break;
    case Move::Previous:
        if (row <= 1) return false;
        target = row - 1;
        break;
    case Move::Next:
        if (row >= rows) return false;
        target = row + 1;
        break;
    case Move::Last:
        target = rows;
        break;
    }
    // Turns the 1-based data row back into a grid row, the reverse of currentListRow: with one
    // fixed row, target 5 is grid row 1 + 5 - 1 = 5.
    grid.setRow(grid.FixedRows() + target - 1);
    return true;
}

// Searches in two steps: first the rows already loaded, then the rest, which costs further
// reading. Both sides are compared trimmed. When nothing matches, the current row is left as it
// was.
bool makeListRowCurrent(FlexGrid& grid, int column, const QString& tempNo,
                        const std::function<bool()>& mayReadOn) {
    const QString wanted = tempNo.trimmed();
    const auto find = [&](int from, int to) {
        // The row count is asked again on each turn, so the loop stays inside the grid even if it
        // changes while the cells are being read.
        for (int r = from; r < std::min(to, grid.Rows()); ++r) {
            if (grid.TextMatrix(r, column).trimmed() == wanted) {
                grid.setRow(r);
                return true;
            }
        }
        return false;
    };
    // Taken before the first search, so the second one starts exactly where the first ended. If no
    // rows are left to load, mayReadOn is not asked at all; an unset mayReadOn counts as a no.
    const int loaded = grid.LoadedRows();
    if (find(grid.FixedRows(), loaded)) return true;
    if (loaded >= grid.Rows()) return false;
    // The pages still to come are read only up to a voucher the list is known to hold.
    if (!mayReadOn || !mayReadOn()) return false;
    return find(loaded, grid.Rows());
}

bool ListKeys::take(QKeyEvent* k, const std::function<void()>& nextControl) const {
    switch (handle(k)) {
    case Outcome::NextControl:
        // Called without a test, so the caller must pass a set function; an empty std::function
        // would throw here.
        nextControl();
        return true;
    case Outcome::Done:
        return true;
    case Outcome::NotMine:
        break;
    }
    return false;
}

} // namespace vouchers::listparts
