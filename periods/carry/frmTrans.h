#pragma once

#include "periods/windows/PeriodWindow.h"

class DataCombo;
class FlexGrid;
class JalaliDateControl;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class ShamsiD;

// Carries a past year's balances forward: the year's balance list, ticked by row, issued as a
// closing note of that year and an opening note of the next.
class frmTrans : public PeriodWindow {
    Q_OBJECT
public:
    explicit frmTrans(QWidget* parent = nullptr);

    void load();
    // The list of the combo's year, by the procedure the follow-up box chooses.
    void loadList();
    // "صدور اسناد": the questions, the one transaction, then its messages.
    void issue();
    void selectAll();
    void selectNone();

    DataCombo* DataCombo1 = nullptr;
    QCheckBox* chkPeygiri = nullptr;
    FlexGrid* VSFlexGrid1 = nullptr;
    JalaliDateControl* DocDateEnd = nullptr;
    QPlainTextEdit* DocDescEnd = nullptr;
    QLineEdit* DocNoEnd = nullptr;
    ShamsiD* DocDateStart = nullptr;
    QPlainTextEdit* DocDescStart = nullptr;
    QLineEdit* DocNoStart = nullptr;
    QLabel *Label7 = nullptr, *Label8 = nullptr, *Label9 = nullptr;
    QPushButton *Command1 = nullptr, *Command5 = nullptr, *Command4 = nullptr, *Command6 = nullptr,
                *Command2 = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void setUpColumns();
    void closingDateLeft();
    int chosenYear() const;

    bool m_cancel = false;
};
