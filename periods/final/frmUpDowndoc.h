#pragma once

#include <QDialog>

class FlexGrid;
class QPushButton;

// Moves a temporary voucher of the year to another place in its day's order before the vouchers
// are made final: the voucher on the left goes after the one chosen on the right.
class frmUpDowndoc : public QDialog {
    Q_OBJECT
public:
    explicit frmUpDowndoc(QWidget* parent = nullptr);

    // Reads the year's temporary vouchers into both lists.
    void load();
    // Moves the left list's voucher after the right list's; a refusal is shown word for word.
    void move();

    FlexGrid *maingrid = nullptr, *maingrid2 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr;
};
