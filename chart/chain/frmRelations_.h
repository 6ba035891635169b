#pragma once

#include "chart/chain/ChainDialog.h"

class QLabel;
class QStackedWidget;

// The account-chain dialog of the voucher editor: one list at a time, each choice moving on to the
// next list, Backspace (or Escape) in lists 2 to 7 going back, Ctrl+F searching the visible list by
// description.
class frmRelations_ : public ChainDialog {
    Q_OBJECT
public:
    explicit frmRelations_(AccountChainTarget& target, QWidget* parent = nullptr);

    // The list shown, 1..7.
    int visibleList() const;
    // ShowOnlyList: list n becomes the only one shown, with the focus.
    void ShowOnlyList(int n);
    // SearchByDescription: asks for a description and reloads the visible list with it.
    void SearchByDescription(int n);

    // The kept codes, hidden: main1_ .. cost2_, and agentF for the second-level subsidiary.
    QLabel* keptLabel(int n) const { return m_kept.at(n - 1); }
    QLabel* agentF = nullptr;

protected:
    void synced() override;
    void started() override;
    void afterChoice(const ChainLists::Step& step) override;

private:
    void onKey(int n, int& key, Qt::KeyboardModifiers modifiers);
    void findKey();

    QStackedWidget* m_stack = nullptr;
    std::array<QLabel*, ChainLists::kLevels> m_kept{};
};
