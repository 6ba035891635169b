/*
 * Lists the detail accounts of one level in a single grid and emits the key of the current row.
 * strWhere and blnSub are read while the list loads, so they must be set before showModal.
 */
#include "chart/pickers/frmDlgDetail.h"

#include "platform/dataview/CDataView.h"

#include <QLabel>
#include <QPushButton>

frmDlgDetail::frmDlgDetail(QWidget* parent)
    : PickerDialog(QStringLiteral("frmDlgDetail"), QStringLiteral("انتخاب تفصيلي"), parent) {
    lblDetail = addLabel(QStringLiteral("lblDetail"));
}

void frmDlgDetail::loadViews() {
    // The same name goes to the view, the condition and the sort column, so all three refer to one
    // source.
    const QString table = blnSub ? QStringLiteral("vw_DetailSubFull") : QStringLiteral("vw_DetailFull");
    DataViewAccDetail = addView(QStringLiteral("DataViewAccِDetail"), QStringLiteral("picGrid1"),
                                QStringLiteral("سرفصل هاي تفصيلي"), nullptr);
    DataViewAccDetail->setTableName(table);
    QString where;
    QVariantList binds;
    const QStringList columns{QStringLiteral("Uniqueid"), QStringLiteral("ACC_DET_CODE"),
                              QStringLiteral("DET_DESC"), QStringLiteral("ACC_DET_GROUP_CODE")};
    // A condition the list cannot take lists nothing rather than everything.
    if (!strWhere.toSql(table, columns, where, binds)) where = QStringLiteral("1 = 0");
    DataViewAccDetail->setSQLWhere(where, binds);
    CFields& f = DataViewAccDetail->Fields();
    f.Add(QStringLiteral("Uniqueid"), nullptr, CField::Hidden);
    f.Add(QStringLiteral("ACC_DET_CODE"))->setCaption(QStringLiteral("كدتفصيلي"));
    f.Add(QStringLiteral("DET_DESC"))->setCaption(QStringLiteral("شرح تفصيلي"));
    DataViewAccDetail->setSQLOrderBy(table + QStringLiteral(".ACC_DET_CODE"));

    vsFlx1 = DataViewAccDetail->Grid();
    // The tag is the row's id, not its code: detailKey parses "57" to 57 and turns an empty tag
    // into 0, meaning none.
    follow(DataViewAccDetail, lblDetail, QStringLiteral("DET_DESC"), QStringLiteral("Uniqueid"));
    enterMovesTo(DataViewAccDetail, cmdOk);
}

// blnSub goes along because the id alone does not tell the level.
void frmDlgDetail::raiseChoice() {
    Q_EMIT RetDetail(detailKey(tagOf(lblDetail)), blnSub);
}
