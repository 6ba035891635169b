#pragma once

#include "chart/chain/ChainDialog.h"

// The older account-chain dialog of the voucher viewer: all seven lists side by side, the focus
// moving on along the chain order by Tab after each choice; each list has its own find.
class frmRelations : public ChainDialog {
    Q_OBJECT
public:
    explicit frmRelations(AccountChainTarget& target, QWidget* parent = nullptr);

protected:
    void started() override;
    void afterChoice(const ChainLists::Step& step) override { tab(step.tabs); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tab(int times);
};
