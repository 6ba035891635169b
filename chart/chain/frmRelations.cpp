/*
 * Puts all seven account lists of the chain in one fixed window and walks the keyboard focus along
 * them. Enter or Space in a list hands its current line to chooseCurrent, and afterChoice turns
 * the tab count of a step into that many focus moves. The tab order set at the end of the
 * constructor is therefore part of the logic, not just a convenience.
 */
#include "chart/chain/frmRelations.h"

#include "core/grid/GridFind.h"
#include "platform/grid/FlexGrid.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Indexed by list number minus one. The numbers in the names do not follow the chain: list 3 has
// Label6 and list 4 has Label3.
constexpr std::array<const char*, ChainLists::kLevels> kTitleNames = {"Label1", "Label2", "Label6", "Label3",
                                                                      "Label8", "Label4", "Label7"};

bool choosingKey(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}

// A modifier arrives as a key press of its own, so without this test holding Shift would already
// move the focus out of list 5.
bool modifierKey(int key) {
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta;
}

} // namespace

frmRelations::frmRelations(AccountChainTarget& target, QWidget* parent)
    : ChainDialog(QStringLiteral("frmRelations"), ChainLists::Older, target, parent) {
    createLists();
    // 14010 x 4650 twips.
    setFixedSize(934, 310);
    auto* grid = new QGridLayout(this);
    // Lists 1 to 4 above, 5 to 7 below, in chain order from the right; the buttons at the left edge.
    for (int n = 1; n <= ChainLists::kLevels; ++n) {
        // A list takes three grid rows (title, choice, list), so the lower half starts at row 3:
        // list 4 lands in row 0, column 3, and list 6 in row 3, column 1.
        const int row = n <= 4 ? 0 : 3, col = n <= 4 ? n - 1 : n - 5;
        auto* title = new QLabel(levelTitle(n), this);
        title->setObjectName(QString::fromLatin1(kTitleNames.at(n - 1)));
        title->setAlignment(Qt::AlignCenter);
        grid->addWidget(title, row, col);
        grid->addWidget(choiceLabel(n), row + 1, col);
        grid->addWidget(list(n), row + 2, col);
        // Tab leaves the list along the chain instead of walking its cells.
        list(n)->setTabKeyNavigation(false);
        installGridFindKeys(this, list(n));
        connect(list(n), &FlexGrid::KeyDown, this, [this, n](int& key, Qt::KeyboardModifiers modifiers) {
            if (!choosingKey(key) || (modifiers & (Qt::ControlModifier | Qt::AltModifier))) return;
            key = 0;
            chooseCurrent(n);
        });
    }
    list(5)->installEventFilter(this);
    auto* buttons = new QVBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_c);
    buttons->addWidget(return_c);
    grid->addLayout(buttons, 3, 3, 3, 1);
    QWidget* previous = list(1);
    // Each call places one widget right behind the previous one, so the pairs must run from the
    // front of the chain.
    for (int n = 2; n <= ChainLists::kLevels; ++n) {
        setTabOrder(previous, list(n));
        previous = list(n);
    }
    setTabOrder(previous, ok_c);
    setTabOrder(ok_c, return_c);
}

void frmRelations::started() {
    list(1)->setFocus();
}

void frmRelations::tab(int times) {
    for (int i = 0; i < times; ++i)
        focusNextChild();
}

bool frmRelations::eventFilter(QObject* watched, QEvent* event) {
    // Any key in list 5 other than a choice moves on to the next list once the list has handled it.
    if (watched == list(5) && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const int k = key->key();
        if (!choosingKey(k) && !modifierKey(k) && k != Qt::Key_Tab && k != Qt::Key_Backtab) {
            // QObject::event is public and virtual, so the cast still reaches the grid's own
            // handling. Calling it directly does not pass through this filter again, and returning
            // true afterwards prevents a second delivery.
            static_cast<QObject*>(list(5))->event(event);
            tab(1);
            return true;
        }
    }
    return ChainDialog::eventFilter(watched, event);
}
