/*
 * Chains three grids, general accounts to level-1 subsidiaries to level-2 accounts, and turns
 * their current rows into one subsidiary code. The constructor makes the labels; loadViews then
 * creates the views from master to detail, because addView takes the master as an argument, and
 * ties each label to a grid with follow. The choice travels through the labels: raiseChoice reads
 * the two subsidiary tags, lets ledgerKey pick the deeper one and emits the result.
 */
#include "chart/pickers/frmDlgCoding.h"

#include "platform/dataview/CDataView.h"

#include <QLabel>
#include <QPushButton>

frmDlgCoding::frmDlgCoding(QWidget* parent)
    : PickerDialog(QStringLiteral("frmDlgCoding"), QStringLiteral("انتخاب سرفصل"), parent) {
    lblMain = addLabel(QStringLiteral("lblMain"));
    lblLedger1 = addLabel(QStringLiteral("lblLedger1"));
    lblLedger2 = addLabel(QStringLiteral("lblLedger2"));
}

void frmDlgCoding::loadViews() {
    DataViewAccMain = addView(QStringLiteral("DataViewAccMain"), QStringLiteral("picGrid1"),
                              QStringLiteral("سرفصل هاي كل"), nullptr);
    DataViewAccMain->setTableName(QStringLiteral("AccMain"));
    CFields& main = DataViewAccMain->Fields();
    main.Add(QStringLiteral("Uniqueid"), nullptr, CField::Hidden);
    main.Add(QStringLiteral("ACC_MAIN_CODE"))->setCaption(QStringLiteral("كدكل"));
    main.Add(QStringLiteral("ACC_MAIN_DESC"))->setCaption(QStringLiteral("شرح كل"));
    DataViewAccMain->setSQLOrderBy(QStringLiteral("AccMain.ACC_MAIN_CODE"));

    DataViewLedger1 = addView(QStringLiteral("DataViewLedger1"), QStringLiteral("picGrid2"),
                              QStringLiteral("سرفصل هاي معين سطح اول"), DataViewAccMain);
    DataViewLedger1->setTableName(QStringLiteral("AccAgents"));
    CFields& l1 = DataViewLedger1->Fields();
    l1.Add(QStringLiteral("Uniqueid"), nullptr, CField::Hidden);
    l1.Add(QStringLiteral("ACC_MAIN_CODE"), nullptr, CField::Hidden);
    // The column joins the general code and the subsidiary's own part, so 11 and 005 show as
    // 11005. Its alias is the name follow takes for the label's tag below; rename both together.
    l1.Add(QStringLiteral("ACC_MAIN_CODE->{AccMain.ACC_MAIN_CODE + ACC_AGENT_CODE} as ACC_AGENT_CODE1"))
        ->setCaption(QStringLiteral("كدمعين"));
    l1.Add(QStringLiteral("ACC_AGENT_DESC"))->setCaption(QStringLiteral("شرح معين"));
    DataViewLedger1->setSQLOrderBy(QStringLiteral("AccAgents.ACC_AGENT_CODE"));

    DataViewLedger2 = addView(QStringLiteral("DataViewLedger2"), QStringLiteral("picGrid3"),
                              QStringLiteral("سرفصل هاي معين سطح دوم"), DataViewLedger1);
    DataViewLedger2->setTableName(QStringLiteral("AccAgentsSub"));
    // Left joins keep a level-2 account in the list even when a view has no matching row. The
    // first supplies the full code shown in the grid, the second the description of the level-1
    // parent.
    DataViewLedger2->AddJoin(QStringLiteral("AccAgentsSub"), CDataView::LeftJoin,
                             QStringLiteral("vw_AccAgentsSub"), QStringLiteral("Uniqueid"),
                             QStringLiteral("Uniqueid"));
    DataViewLedger2->AddJoin(QStringLiteral("AccAgentsSub"), CDataView::LeftJoin,
                             QStringLiteral("vw_AccAgent"), QStringLiteral("ACC_AGENT_CODE"),
                             QStringLiteral("Uniqueid"));
    CFields& l2 = DataViewLedger2->Fields();
    l2.Add(QStringLiteral("Uniqueid"), nullptr, CField::Hidden);
    l2.Add(QStringLiteral("vw_AccAgentsSub.Maincode as ACC_AGENT_SUB_CODE1"))
        ->setCaption(QStringLiteral("كدمعين فرعي"));
    l2.Add(QStringLiteral("ACC_AGENT_SUB_DESC"))->setCaption(QStringLiteral("شرح معين"));
    l2.Add(QStringLiteral("ACC_AGENT_CODE->vw_AccAgent.ACC_AGENT_DESC AS ACC_AGENT_CODE"), nullptr,
           CField::Hidden)
        ->setCaption(QStringLiteral("حساب معين اصلي"));
    l2.Add(QStringLiteral("ACC_AGENT_SUB_CODE"), nullptr, CField::Hidden);
    DataViewLedger2->setSQLOrderBy(QStringLiteral("AccAgentsSub.ACC_AGENT_SUB_CODE"));

    vsFlx1 = DataViewAccMain->Grid();
    vsFlx2 = DataViewLedger1->Grid();
    vsFlx3 = DataViewLedger2->Grid();
    // The general account is never returned alone: its label holds no key.
    follow(DataViewAccMain, lblMain, QStringLiteral("ACC_MAIN_DESC"), QString());
    // Both tags hold full codes, since ledgerKey returns one of them and does not join them: 11005
    // with 1100502 gives 1100502, and 11005 with an empty level-2 tag gives 11005.
    follow(DataViewLedger1, lblLedger1, QStringLiteral("ACC_AGENT_DESC"), QStringLiteral("ACC_AGENT_CODE1"));
    follow(DataViewLedger2, lblLedger2, QStringLiteral("ACC_AGENT_SUB_DESC"),
           QStringLiteral("ACC_AGENT_SUB_CODE1"));
    // The grid pointers must be set by now, as they are passed as focus targets.
    enterMovesTo(DataViewAccMain, vsFlx2);
    enterMovesTo(DataViewLedger1, vsFlx3);
    enterMovesTo(DataViewLedger2, cmdOk);
}

void frmDlgCoding::raiseChoice() {
    Q_EMIT RetLedger(ledgerKey(tagOf(lblLedger1), tagOf(lblLedger2)));
}
