#pragma once

#include "base/Money.h"

// The one sign convention of every balance the server reports: an account's balance is its debit
// less its credit. Above zero it is a debit balance, below zero a credit balance, and either way
// it is shown as a positive amount on its own side, the other side zero. A balance of zero is on
// neither side: a listing limited to one side leaves such an account out.
namespace server {

inline Money balanceOf(Money debit, Money credit) {
    return debit - credit;
}
inline Money remainDebit(Money debit, Money credit) {
    return debit > credit ? debit - credit : Money();
}
inline Money remainCredit(Money debit, Money credit) {
    return credit > debit ? credit - debit : Money();
}

// The balance side a report is limited to, as the report windows pass it.
enum class BalanceSide { Both = 0, Debit = 1, Credit = 2 };

inline bool onSide(Money debit, Money credit, BalanceSide side) {
    switch (side) {
    case BalanceSide::Both:
        return true;
    case BalanceSide::Debit:
        return debit > credit;
    case BalanceSide::Credit:
        return credit > debit;
    }
    return false;
}

} // namespace server
