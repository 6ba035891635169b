#pragma once

#include "vouchers/filters/FilteredVoucherList.h"
#include "vouchers/list/VoucherBatch.h"
#include "vouchers/widgets/VoucherListNavigation.h"
#include "vouchers/list/VoucherListQuery.h"

#include <functional>
#include <memory>
#include <QWidget>

class FlexGrid;
class JalaliDateControl;
class QLabel;
class QPushButton;
namespace vouchers::listparts {
class ListKeys;
}

// What the list hands the voucher editor when it opens a new or a listed voucher.
struct VoucherEditorRequest {
    bool add = false;
    qint64 listId = 0; // the voucher's id; 0 for a new one
    QString docDate;   // a new voucher's date
    QString status;    // "سند " and the row counter
    QString editLock;  // empty when the voucher may be changed
};

// The daily list of vouchers ("اسناد"): the fiscal year's vouchers in a date range as far as the
// user may see them, with the batch commands on the selected ones.
class frmAccountMaster : public QWidget, public FilteredVoucherList, public vouchers::VoucherListNavigation {
    Q_OBJECT
public:
    explicit frmAccountMaster(QWidget* parent = nullptr);
    ~frmAccountMaster() override;

    // Set by the voucher editor: opens it for a new or a listed voucher. While unset the new and
    // edit commands stay disabled.
    static std::function<void(frmAccountMaster& list, const VoucherEditorRequest& request)> openEditor;

    // Opening: rights, date range, first fill.
    void load();
    void Fillgrid() override;
    void setHeadFilter(const vouchers::VoucherConditions& head) override { Tag = head; }
    void SetFormButtons(const QString& rMenu);

    // The editor's view of the list.
    int currentRow() const override;
    bool move(Move move) override;
    std::optional<vouchers::ListedRow> currentVoucher() const override;
    bool makeCurrent(const QString& tempNo) override;
    void refillAt(const QString& tempNo) override;

    // The selected vouchers, top down.
    QList<vouchers::ListedVoucher> selectedVouchers() const;

    // The head-level filter for the next fill only.
    vouchers::VoucherConditions Tag;

    FlexGrid* mastergrid;
    JalaliDateControl* JalaliDateControl1;
    JalaliDateControl* JalaliDateControl2;
    QPushButton* new_c;
    QPushButton* Edit_c;
    QPushButton* Refresh_c;
    QPushButton* search_c;
    QPushButton* PrintReport;
    QPushButton* CmdDocPrint;
    QPushButton* CmdDocDelete;
    QPushButton* cmdNote;
    QPushButton* CmdBarrasi;
    QPushButton* CmdNoBarrasi;
    QPushButton* Return_c;
    QLabel* lblRowFilter;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void layoutGrid();
    void currentRowRule();
    void newVoucher();
    void openVoucher();
    void refresh();
    void showFilter();
    void deleteSelected();
    enum class Batch { Review, Unreview, Note };
    void runBatch(Batch which);
    bool handleKey(QKeyEvent* key);

    bool m_opened = false;
    // What the last fill asked for: its later pages and look-ups ask the same.
    vouchers::VoucherListRequest m_shown;
    std::unique_ptr<vouchers::listparts::ListKeys> m_keys;
};
