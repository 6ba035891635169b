#pragma once

#include "inquiry/counter/CounterAccountRequest.h"
#include "server/api/TurnoverModes.h"

#include <QDialog>
#include <QString>

class JalaliDateControl;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace inquiry {

// "مشخصات اعلاميه": the details of a notice letter, asked before it is printed. The opener says
// where the rows come from and whom the letter is addressed to, then runs the dialog modally;
// its confirmation opens the letter's preview.
class frmElamieh : public QDialog {
    Q_OBJECT
public:
    explicit frmElamieh(QWidget* parent = nullptr);
    ~frmElamieh() override;

    // "HESAB": the counter-account window's rows for `counter`; anything else: the voucher rows
    // whose keys it lists (a comma list), in the turnover window's view `mode` and sort `SortCols`.
    QString Tag;
    server::TurnoverMode mode = server::TurnoverMode::Account;
    QString SortCols;
    CounterAccountRequest counter;

    QRadioButton* Option6; // type: debit/credit
    QRadioButton* Option5; // debit
    QRadioButton* Option4; // credit
    QRadioButton* Option1; // title: Mr
    QRadioButton* Option2; // Mrs
    QRadioButton* Option3; // company
    QRadioButton* Option7; // none
    JalaliDateControl* JalaliDateControl1;
    QLineEdit* Text1; // number
    QLineEdit* Text2; // addressee
    QPushButton* ok_c;
    QPushButton* return_c;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Reads the rows and opens the preview; an empty date or a failed read opens none.
    void print();
};

} // namespace inquiry
