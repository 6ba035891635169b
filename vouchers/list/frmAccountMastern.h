#pragma once

#include "vouchers/filters/FilteredVoucherList.h"
#include "vouchers/list/frmAccountMaster.h"
#include "vouchers/list/VoucherBatch.h"
#include "vouchers/list/VoucherListQuery.h"
#include "vouchers/widgets/VoucherListNavigation.h"

#include <functional>
#include <memory>
#include <QWidget>

class FlexGrid;
class JalaliDateControl;
class QFileDialog;
class QLineEdit;
class QPushButton;
namespace vouchers::listparts {
class ListKeys;
}

// The older list of notes ("اسناد يادداشت"): the voucher list over the fiscal year's notes, with
// delete, notes to vouchers, the prints and the import of a note from a text file.
class frmAccountMastern : public QWidget, public FilteredVoucherList, public vouchers::VoucherListNavigation {
    Q_OBJECT
public:
    explicit frmAccountMastern(QWidget* parent = nullptr);
    ~frmAccountMastern() override;

    // Set by the older note editor: opens it for a new or a listed note. While unset the new and
    // edit commands do nothing.
    static std::function<void(frmAccountMastern& list, const VoucherEditorRequest& request)> openEditor;
    // Set by the older note editor: reads a note from a text file into it (retrieve_c).
    static std::function<void(frmAccountMastern& list)> importNote;

    // Opening: rights, date range, first fill.
    void load();
    void Fillgrid() override;
    void setHeadFilter(const vouchers::VoucherConditions& head) override { Tag = head; }

    // The editor's view of the list.
    int currentRow() const override;
    bool move(Move move) override;
    std::optional<vouchers::ListedRow> currentVoucher() const override;
    bool makeCurrent(const QString& tempNo) override;
    void refillAt(const QString& tempNo) override;

    // The selected notes, top down.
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
    QPushButton* retrieve_c;
    QPushButton* Return_c;
    QLineEdit* FormAccess;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void setButtons();
    void layoutGrid();
    void currentRowRule();
    void newNote();
    void openNote();
    void refresh();
    void showFilter();
    void deleteSelected();
    void leaveNoteState();
    bool handleKey(QKeyEvent* key);

    vouchers::VoucherListRequest m_shown;
    std::unique_ptr<vouchers::listparts::ListKeys> m_keys;
};
