#pragma once

#include <QString>

class QWidget;

namespace inquiry {

class frmTarafHesab;

// What the counter-account window lists: the turnover window's account combination (its members
// of the same names) and the voucher row chosen there, with whom a notice letter of the list is
// addressed to, taken when the window is opened.
struct CounterAccountRequest {
    QString theYear, theMonth, kolcode;
    QString moiencode1, moiencode2, tafcode1, tafcode2, markazcode1, markazcode2;
    qint32 TarafHesab = 0; // the voucher row's key
    QString addressee;     // the description of the turnover grid's current row

    bool operator==(const CounterAccountRequest&) const = default;
};

// Shows the one counter-account window listing `request`, brought to the front: a child of the
// opener's main window when it has one.
frmTarafHesab* openCounterAccounts(const CounterAccountRequest& request, QWidget* opener = nullptr);

} // namespace inquiry
