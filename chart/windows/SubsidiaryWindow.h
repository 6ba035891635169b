#pragma once

#include "chart/SubsidiaryRules.h"
#include "chart/windows/ChartWindow.h"

class QLabel;
class QTabWidget;

// The windows of the third and fourth chart levels. The user types the full code and, while a row
// is added or edited, the parent follows it; two link grids hold the groups of detail accounts the
// account accepts at the fifth and the sixth level. The links take the main view's rights and are
// written to the audit trail like the accounts themselves.
class SubsidiaryWindow : public ChartWindow {
    Q_OBJECT
public:
    QLabel* lblLinks = nullptr;
    QTabWidget* SSTab1 = nullptr;
    QWidget* picGrid1 = nullptr;
    QWidget* picCmd1 = nullptr;
    QWidget* picGrid2 = nullptr;
    QWidget* picCmd2 = nullptr;

    // The link view of detail level 5 or 6.
    CDataView* linkView(int level) const { return m_links[level == 6 ? 1 : 0]; }
    // Set by New and Edit; cleared when a save starts, by Abort and by Delete; set again when a
    // save is refused.
    bool editing() const { return m_editing; }

protected:
    SubsidiaryWindow(const Setup& setup, QWidget* parent);

    // Creates both link views under the main view: `agentsSub` for the links of second-level
    // subsidiaries, whose rows carry AgentsSubCode.
    void addLinkViews(bool agentsSub);
    // The condition of a link view on its level's group.
    static QString linkGroupCondition(int level);
    SubsidiaryRules rules() const;
    // The level's checks; the editing flag is handled around them.
    virtual ChartSaveChecks::Result checkAccount() = 0;
    // Values a link row takes from the main row before it is stored.
    virtual void beforeLinkSave(CDataView* link) { Q_UNUSED(link); }

    ChartSaveChecks::Result checkSave() final;
    void onCommand(int command) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void handleLinkCommand(int level, int command);
    // The main row's full code as stored.
    QString accountCode() const;

    CDataView* m_links[2] = {nullptr, nullptr};
    bool m_editing = false;
};
