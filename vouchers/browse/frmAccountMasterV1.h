#pragma once

#include "vouchers/filters/FilteredVoucherList.h"
#include "vouchers/widgets/VoucherListNavigation.h"

#include <memory>
#include <QList>
#include <QWidget>

class FlexGrid;
class JalaliDateControl;
class QPushButton;
namespace vouchers::listparts {
class ListKeys;
}

// The browsing list ("نمايش اسناد"): every user's vouchers of the fiscal year in a date range with
// their final numbers, for looking only; each opens in the voucher viewer.
class frmAccountMasterV1 : public QWidget,
                           public FilteredVoucherList,
                           public vouchers::VoucherListNavigation {
    Q_OBJECT
public:
    explicit frmAccountMasterV1(QWidget* parent = nullptr);
    ~frmAccountMasterV1() override;

    // Opening: date range, first fill.
    void load();
    void Fillgrid() override;

    // What the voucher viewer moves over.
    int currentRow() const override;
    bool move(Move move) override;
    std::optional<vouchers::ListedRow> currentVoucher() const override;
    bool makeCurrent(const QString& tempNo) override;
    void refillAt(const QString& tempNo) override;
    void setHeadFilter(const vouchers::VoucherConditions& head) override { Tag = head; }

    // The vouchers "print vouchers" prints: the selected ones, or with none selected those the
    // range holds for the user (see DocPrintRequest).
    QList<qint64> docPrintIds();

    // The head-level filter for the next fill only.
    vouchers::VoucherConditions Tag;

    FlexGrid* mastergrid;
    JalaliDateControl* JalaliDateControl1;
    JalaliDateControl* JalaliDateControl2;
    QPushButton* Edit_c;
    QPushButton* Refresh_c;
    QPushButton* search_c;
    QPushButton* PrintReport;
    QPushButton* CmdDocPrint;
    QPushButton* Return_c;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void layoutGrid();
    void openViewer();
    void refresh();
    void showFilter();
    QList<qint64> selectedIds() const;
    // docPrintIds; false when the read failed (the error has been shown).
    bool collectDocPrintIds(QList<qint64>& ids);
    bool handleKey(QKeyEvent* key);

    // docreport over docPrintIds(), whatever layout the settings name.
    void printVouchers();
    // rptAccList over the range, only the selected vouchers when there are any.
    void printList();

    bool m_opened = false;
    std::unique_ptr<vouchers::listparts::ListKeys> m_keys;
};
