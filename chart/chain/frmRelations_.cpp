/*
 * Shows the seven lists one at a time on the pages of a stack and lets the keys of the visible
 * list drive the chain. Choosing and going back both end in a step, which afterChoice turns into
 * the next list to show or into the focus on ok_c. The chain state stays in the ChainLists object;
 * synced only copies its kept codes into hidden labels. List numbers run from 1 while pages and
 * arrays run from 0, so conversions by one occur throughout.
 */
#include "chart/chain/frmRelations_.h"

#include "core/grid/GridFind.h"
#include "core/windows/Modal.h"
#include "platform/grid/FlexGrid.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

constexpr std::array<const char*, ChainLists::kLevels> kTitleNames = {"lbl1", "lbl2", "lbl3", "lbl4",
                                                                      "lbl5", "lbl6", "lbl7"};
constexpr std::array<const char*, ChainLists::kLevels> kKeptNames = {
    "main1_", "agent1_", "agent2_", "detail1_", "detail2_", "cost1_", "cost2_"};

} // namespace

frmRelations_::frmRelations_(AccountChainTarget& target, QWidget* parent)
    : ChainDialog(QStringLiteral("frmRelations_"), ChainLists::Live, target, parent) {
    createLists();
    auto* main = new QVBoxLayout(this);
    // The window takes its size from the layout and cannot be resized by the user.
    main->setSizeConstraint(QLayout::SetFixedSize);
    m_stack = new QStackedWidget(this);
    for (int n = 1; n <= ChainLists::kLevels; ++n) {
        auto* page = new QWidget(m_stack);
        auto* v = new QVBoxLayout(page);
        v->setContentsMargins(0, 0, 0, 0);
        auto* title = new QLabel(levelTitle(n), page);
        title->setObjectName(QString::fromLatin1(kTitleNames.at(n - 1)));
        title->setAlignment(Qt::AlignCenter);
        v->addWidget(title);
        // With the page as its parent, the list is shown and hidden together with its title when
        // the stack turns.
        list(n)->setParent(page);
        list(n)->setMinimumSize(280, 300);
        v->addWidget(list(n));
        // Pages must be added in list order, because visibleList and ShowOnlyList find a list by
        // its page index alone.
        m_stack->addWidget(page);
        FlexGrid* grid = list(n);
        connect(grid, &FlexGrid::KeyDown, this,
                [this, n](int& key, Qt::KeyboardModifiers modifiers) { onKey(n, key, modifiers); });
    }
    main->addWidget(m_stack);
    auto* choices = new QFormLayout;
    for (int n = 1; n <= ChainLists::kLevels; ++n) {
        choices->addRow(levelTitle(n) + QStringLiteral(":"), choiceLabel(n));
        // These labels sit in no layout and stay hidden; the dialog owns them as their parent.
        auto* kept = new QLabel(this);
        kept->setObjectName(QString::fromLatin1(kKeptNames.at(n - 1)));
        kept->setVisible(false);
        m_kept.at(n - 1) = kept;
    }
    agentF = new QLabel(this);
    agentF->setObjectName(QStringLiteral("agentF"));
    agentF->setVisible(false);
    main->addLayout(choices);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_c);
    buttons->addWidget(return_c);
    main->addLayout(buttons);
    // Ctrl+F belongs to the window, whichever control has the focus.
    auto* find = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this);
    connect(find, &QShortcut::activated, this, &frmRelations_::findKey);
}

// Page index 3 means list 4. The constructor fills the stack, so the index -1 of an empty one does
// not occur.
int frmRelations_::visibleList() const {
    return m_stack->currentIndex() + 1;
}

void frmRelations_::ShowOnlyList(int n) {
    // The page turns first, since a list can hold the keyboard only while its page is showing.
    m_stack->setCurrentIndex(n - 1);
    list(n)->setFocus();
}

void frmRelations_::started() {
    ShowOnlyList(1);
}

void frmRelations_::synced() {
    // All seven labels are rewritten each time, so a level whose kept code has become empty loses
    // its old text too.
    for (int n = 1; n <= ChainLists::kLevels; ++n)
        m_kept.at(n - 1)->setText(lists().level(n).kept);
    agentF->setText(lists().agentFull());
}

void frmRelations_::afterChoice(const ChainLists::Step& step) {
    // A list to show wins over toOk; a step with neither leaves the focus where it is.
    if (step.show > 0)
        ShowOnlyList(step.show);
    else if (step.toOk)
        ok_c->setFocus();
}

void frmRelations_::onKey(int n, int& key, Qt::KeyboardModifiers modifiers) {
    // Shift still counts as plain, so Shift+Enter chooses, while Ctrl+Backspace passes through
    // with the key unchanged.
    const bool plain = !(modifiers & (Qt::ControlModifier | Qt::AltModifier));
    if (!plain) return;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        key = 0;
        chooseCurrent(n);
        return;
    case Qt::Key_F3:
        key = 0;
        GridFindNext(this, list(n));
        return;
    case Qt::Key_Backspace:
    case Qt::Key_Escape:
        // Escape in lists 2 to 7 goes back like Backspace; in list 1 it reaches the window and cancels.
        if (n == 1) return;
        key = 0;
        {
            // The chain goes back first, sync then brings the dialog in line with it, and the
            // focus moves last, as the step says.
            const ChainLists::Step step = chain().back(n);
            sync();
            afterChoice(step);
        }
        return;
    default:
        return;
    }
}

void frmRelations_::SearchByDescription(int n) {
    QInputDialog box(this);
    box.setObjectName(QStringLiteral("InputBox"));
    box.setLayoutDirection(Qt::RightToLeft);
    box.setInputMode(QInputDialog::TextInput);
    box.setLabelText(QStringLiteral("شرح حساب را وارد كنيد"));
    box.setWindowTitle(QStringLiteral("جستجو"));
    // Cancelling gives the same empty text as confirming an empty box, and the search is run in
    // both cases.
    const QString typed = RunModal(box) == QDialog::Accepted ? box.textValue() : QString();
    const bool loaded = chain().search(n, typed);
    // This runs after a failed load as well, before the error is shown.
    sync();
    if (!loaded) showLoadError();
}

void frmRelations_::findKey() {
    // Then the focused list's own find.
    const int focused = levelOf(focusWidget());
    // The focused list was noted beforehand, because the input box takes the focus while it is
    // open. With the focus outside the lists, only the description search runs.
    SearchByDescription(visibleList());
    if (focused > 0) AskGridFind(this, list(focused));
}
