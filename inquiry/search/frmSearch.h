#pragma once

#include "inquiry/search/VoucherSearchQuery.h"

#include <optional>
#include <QWidget>

class FlexGrid;
class JalaliDateControl;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace inquiry {

// The voucher search: voucher rows by date, number, amounts, totals, descriptions and tracking
// number; from a found row the voucher opens in the viewer or its description is corrected.
class frmSearch : public QWidget {
    Q_OBJECT
public:
    explicit frmSearch(QWidget* parent = nullptr);
    ~frmSearch() override;

    SearchFields fields() const;
    // Lists the rows the boxes ask for; a box that holds no number is told and nothing is read.
    void search();
    // The voucher of the current row in the viewer.
    void openVoucher();
    // The current row's description, asked for and stored.
    void correctDescription();
    void exportGrid();

    JalaliDateControl *JdcFrom = nullptr, *JdcTo = nullptr;
    QLineEdit *TxtFrom = nullptr, *TxtTo = nullptr, *TxtBed = nullptr, *TxtBes = nullptr, *TxtsDesc = nullptr,
              *TxtrDesc = nullptr, *TxtPay = nullptr, *TxtsBed = nullptr, *TxtSBes = nullptr;
    QComboBox *CmbBed = nullptr, *CmbBes = nullptr, *CmbsBed = nullptr, *CmbSBes = nullptr;
    FlexGrid* VSFlexGrid1 = nullptr;
    QLabel* Label12 = nullptr;
    QPushButton *cmdSearch = nullptr, *CmdDoc = nullptr, *DocDsc = nullptr, *CmsExport = nullptr,
                *CmdReturn = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void blankGrid();
};

} // namespace inquiry
