#pragma once

#include "chart/chain/ChainLists.h"

#include <array>
#include <memory>
#include <QDialog>

class AccountChainTarget;
class FlexGrid;
class QLabel;
class QPushButton;

// What the two account-chain dialogs share: the seven lists filled from ChainLists, the labels of
// the choices, OK writing the chain into the caller's row and "بازگشت" closing without writing.
// The caller creates the dialog for one use and runs it with showModal.
class ChainDialog : public QDialog {
    Q_OBJECT
public:
    ~ChainDialog() override;

    // Loads list 1 and runs the window modally.
    int showModal();

    // List n (1..7) and the label of its shown choice.
    FlexGrid* list(int n) const { return m_grids.at(n - 1); }
    QLabel* choiceLabel(int n) const { return m_choices.at(n - 1); }
    const ChainLists& lists() const { return *m_lists; }

    QPushButton* ok_c = nullptr;
    QPushButton* return_c = nullptr;

    // WriteChainToRow: checks the chain and writes it into the caller's row; false when refused.
    bool WriteChainToRow();

protected:
    ChainDialog(const QString& name, ChainLists::Form form, AccountChainTarget& target, QWidget* parent);

    // The caption of list n (1..7), the same in both forms of the window.
    static const QString& levelTitle(int n);
    // Creates the seven list grids and their shown-choice labels; the subclass lays them out.
    void createLists();
    // The level of a list grid, 0 for any other widget.
    int levelOf(const QObject* widget) const;
    // Chooses the current line of list n, with the hourglass, then moves the focus on.
    void chooseCurrent(int n);
    // Where the focus goes after a choice in list n.
    virtual void afterChoice(const ChainLists::Step& step) = 0;
    // Puts the lists and labels in line with ChainLists.
    void sync();
    virtual void synced() {}
    // Called once the window is shown, list 1 loaded.
    virtual void started() {}

    ChainLists& chain() { return *m_lists; }
    // A database error of a load the user asked for, in a plain box; the window stays usable.
    void showLoadError();

private:
    void fill(int n);

    AccountChainTarget& m_target;
    std::unique_ptr<ChainQuery> m_query;
    std::unique_ptr<ChainLists> m_lists;
    std::array<FlexGrid*, ChainLists::kLevels> m_grids{};
    std::array<QLabel*, ChainLists::kLevels> m_choices{};
    std::array<int, ChainLists::kLevels> m_revisions{};
};
