#pragma once

#include "vouchers/filters/VoucherCondition.h"

// A voucher list the filter window narrows: it takes the head conditions for its next fill and
// refills.
class FilteredVoucherList {
public:
    virtual ~FilteredVoucherList() = default;
    virtual void setHeadFilter(const vouchers::VoucherConditions& head) = 0;
    virtual void Fillgrid() = 0;
};

// The turnover window as its filter sees it.
class TurnoverFilterTarget {
public:
    virtual ~TurnoverFilterTarget() = default;
    virtual void setMyWhere(const vouchers::VoucherConditions& where) = 0;
    virtual void Fillgrid() = 0;
};
