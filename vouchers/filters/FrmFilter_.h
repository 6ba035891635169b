#pragma once

#include "vouchers/filters/FilterBuilder.h"

#include <QDialog>
#include <QPointer>

class FilteredVoucherList;
class JalaliDateControl;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TurnoverFilterTarget;

// The boxes both filter windows share ("محدوده نمايش اطلاعات"): number and date range, head and row
// description, the voucher amount group, and for the voucher lists the row amount group.
class VoucherFilterWindow : public QDialog {
    Q_OBJECT
public:
    // Set by the opener: which list the filter narrows.
    QString Tag;

    QLineEdit* TxtFSanad;
    QLineEdit* TxtTSanad;
    QLineEdit* TxtPrice;
    QComboBox* CmbPrice;
    QRadioButton* Opt[3];
    QLineEdit* TxtRPrice = nullptr;
    QComboBox* CmbRPrice = nullptr;
    QRadioButton* Opt2[3] = {nullptr, nullptr, nullptr};
    QLineEdit* TxtDescription;
    QLineEdit* txtDetailDesc;
    JalaliDateControl* TxtFDate;
    JalaliDateControl* TxtTDate;
    QPushButton* CmdTaeed;
    QPushButton* CmdClose;

    // The boxes as typed.
    vouchers::FilterInput input() const;

protected:
    VoucherFilterWindow(const QString& name, bool rowAmounts, vouchers::AmountSide initialSide,
                        QWidget* parent);
    bool eventFilter(QObject* watched, QEvent* event) override;
    virtual void apply() = 0;
    static void choose(QRadioButton* const options[3], vouchers::AmountSide side);
};

// The voucher lists' filter: head conditions for the next fill of the list named in Tag, row
// conditions kept in gDocFilterSql.
class FrmFilter_ : public VoucherFilterWindow {
    Q_OBJECT
public:
    explicit FrmFilter_(QWidget* parent = nullptr);
    // The list a Tag of "ACOUNTMASTER", "ACOUNTMASTERV1" or "ACOUNTMASTERN" names.
    void setList(FilteredVoucherList* list) { m_list = list; }

protected:
    void apply() override;

private:
    FilteredVoucherList* m_list = nullptr;
};

// The turnover window's filter: one set of conditions over the voucher heads and the turnover rows,
// handed to the window's myWhere; gDocFilterSql is left as it is.
class FrmFilter_1 : public VoucherFilterWindow {
    Q_OBJECT
public:
    explicit FrmFilter_1(QWidget* parent = nullptr);
    void setTarget(TurnoverFilterTarget* target) { m_target = target; }

protected:
    void apply() override;

private:
    TurnoverFilterTarget* m_target = nullptr;
};
