/*
 * Lists cost centres in two chained grids and joins the codes of the two current rows into one
 * cost-centre code. The caller's strWhere narrows the level-1 grid, and the level-2 grid follows
 * whichever centre is current there. follow puts the codes into the label tags, which raiseChoice
 * hands to costKey before it emits RetCost.
 */
#include "chart/pickers/frmDlgCost.h"

#include "platform/dataview/CDataView.h"

#include <QLabel>
#include <QPushButton>

frmDlgCost::frmDlgCost(QWidget* parent)
    : PickerDialog(QStringLiteral("frmDlgCost"), QStringLiteral("انتخاب مركز ارش"), parent) {
    lblCost1 = addLabel(QStringLiteral("lblCost1"));
    lblCost2 = addLabel(QStringLiteral("lblCost2"));
}

void frmDlgCost::loadViews() {
    DataViewAccCost1 = addView(QStringLiteral("DataViewAccِCost1"), QStringLiteral("picGrid1"),
                               QStringLiteral("مركز ارزش سطح اول"), nullptr);
    DataViewAccCost1->setTableName(QStringLiteral("costcenter"));
    QString where;
    QVariantList binds;
    // The columns strWhere may be built on; toSql gets them with the table name and reports false
    // for a condition it cannot turn into SQL.
    const QStringList columns{QStringLiteral("Uniqueid"), QStringLiteral("Cost_CODE"),
                              QStringLiteral("cost_DESC")};
    // A condition the list cannot take lists nothing rather than everything.
    if (!strWhere.toSql(QStringLiteral("costcenter"), columns, where, binds)) where = QStringLiteral("1 = 0");
    DataViewAccCost1->setSQLWhere(where, binds);
    CFields& c1 = DataViewAccCost1->Fields();
    c1.Add(QStringLiteral("Uniqueid"), nullptr, CField::Hidden);
    c1.Add(QStringLiteral("COST_CODE"))->setCaption(QStringLiteral("كد"));
    c1.Add(QStringLiteral("COST_DESC"))->setCaption(QStringLiteral("شرح"));
    DataViewAccCost1->setSQLOrderBy(QStringLiteral("costcenter.Cost_CODE"));

    DataViewAccCost2 = addView(QStringLiteral("DataViewAccِCost2"), QStringLiteral("picGrid2"),
                               QStringLiteral("مركز ارزش سطح دوم"), DataViewAccCost1);
    DataViewAccCost2->setTableName(QStringLiteral("costcentersub"));
    CFields& c2 = DataViewAccCost2->Fields();
    c2.Add(QStringLiteral("Uniqueid"), nullptr, CField::Hidden);
    c2.Add(QStringLiteral("COST_CODE"), nullptr, CField::Hidden);
    c2.Add(QStringLiteral("COST_SUB_CODE"))->setCaption(QStringLiteral("كد"));
    c2.Add(QStringLiteral("COST_SUB_DESC"))->setCaption(QStringLiteral("شرح"));
    DataViewAccCost2->setSQLOrderBy(QStringLiteral("costcentersub.cost_SUB_CODE"));

    vsFlx1 = DataViewAccCost1->Grid();
    vsFlx2 = DataViewAccCost2->Grid();
    follow(DataViewAccCost1, lblCost1, QStringLiteral("COST_DESC"), QStringLiteral("COST_CODE"));
    // The level-2 tag holds the centre's own part alone, unlike the ledger picker's full codes,
    // because costKey appends it: 12 and 03 give 1203, 12 and an empty tag give 12. An empty
    // level-1 tag gives an empty code.
    follow(DataViewAccCost2, lblCost2, QStringLiteral("COST_SUB_DESC"), QStringLiteral("COST_SUB_CODE"));
    enterMovesTo(DataViewAccCost1, vsFlx2);
    enterMovesTo(DataViewAccCost2, cmdOk);
}

void frmDlgCost::raiseChoice() {
    Q_EMIT RetCost(costKey(tagOf(lblCost1), tagOf(lblCost2)));
}
