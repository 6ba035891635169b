#pragma once

#include "platform/grid/FlexGrid.h"
#include "vouchers/voucher/VoucherEditorQuery.h"

#include <memory>
#include <QDialog>

class JalaliDateControl;
class QLabel;
class QPushButton;

// "انتخاب سند": the vouchers of a date range as the voucher list selects them, and the rows of the
// chosen one in the rows grid's layout, from which Ctrl+C copies a block for the editor's paste.
// It writes nothing and touches no other window: the clipboard is its only way out.
class frmSelDocDlg : public QDialog {
    Q_OBJECT
public:
    explicit frmSelDocDlg(QWidget* parent = nullptr);
    ~frmSelDocDlg() override;

    // The voucher whose rows are shown.
    qint64 Listid = 0;

    void Fillgrid();
    void BlankGrid();

    QLabel* Label1;
    JalaliDateControl* JalaliDateControl1;
    QLabel* Label2;
    JalaliDateControl* JalaliDateControl2;
    QPushButton* Refresh_c;
    FlexGrid* mastergrid;
    FlexGrid* MSHFlexGrid1;
    QPushButton* cmdExit;

private:
    void formatVoucherList();
    void ShowVoucherRows(qint64 masterId);
    void currentVoucherChanged();

    std::unique_ptr<vouchers::VoucherEditorQuery> m_query;
    QList<ComboItem> m_currencies;
    int m_shownRow = -1;
};
