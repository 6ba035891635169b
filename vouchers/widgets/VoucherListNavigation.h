#pragma once

// What the voucher list offers the voucher editor: its current row, the moves over its rows, what
// the editor needs of the current row's voucher, and its refills. The editor sees no grid.

#include <optional>
#include <QString>

namespace vouchers {

// The current row of the voucher list as the editor needs it.
struct ListedRow {
    qint64 id = 0;
    QString counter; // the row's place in the list, "1" for the first
    QString tempNo;
    QString reviewer; // empty while the voucher is not reviewed
    bool subsystemEditable = false;
    bool access = false; // the user may change it (his own, or granted)
};

class VoucherListNavigation {
public:
    enum class Move { First, Previous, Next, Last };

    virtual ~VoucherListNavigation() = default;

    // The current data row, 1 for the first; 0 when the list holds no voucher.
    virtual int currentRow() const = 0;
    // Moves the current row: false when it stays (an empty list, or previous or next at an end).
    // First and last move even when the row is already there.
    virtual bool move(Move move) = 0;
    // The current row's voucher; nothing when the list holds none.
    virtual std::optional<ListedRow> currentVoucher() const = 0;
    // The row of this temporary number becomes current; false when the list does not hold it.
    virtual bool makeCurrent(const QString& tempNo) = 0;
    // Refills the list from its first row.
    virtual void Fillgrid() = 0;
    // Refills the list keeping its scroll position, the row of this temporary number current.
    virtual void refillAt(const QString& tempNo) = 0;
};

} // namespace vouchers
