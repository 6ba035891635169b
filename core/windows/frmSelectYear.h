#pragma once

#include "platform/Recordset.h"

#include <QDialog>

class DataCombo;
class QPushButton;

// The fiscal-year choice: the years the user may use, the latest preselected.
class frmSelectYear : public QDialog {
    Q_OBJECT
public:
    explicit frmSelectYear(QWidget* parent = nullptr);
    // False when there is no year to choose (the box was shown; the caller ends the program).
    bool load();
    DataCombo* DataCombo1 = nullptr;
    QPushButton* done_c = nullptr;
    QPushButton* Return_c = nullptr;

    // Loads and runs the window modally; false when no year could be offered.
    static bool choose(QWidget* parent, bool returnEnabled);

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void confirm();
    Recordset m_years;
    int m_remembered = -1;
};
