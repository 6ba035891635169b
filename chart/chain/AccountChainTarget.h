#pragma once

#include <QString>

// The codes an account chain gives a voucher row: the subsidiary (column 6 of the rows grid), the
// detail (column 5) and the cost-centre code (column 4). An empty code empties its column.
struct ChainCodes {
    QString agent;
    QString detail;
    QString cost;
};

// The window whose rows grid receives a chosen chain.
class AccountChainTarget {
public:
    virtual ~AccountChainTarget() = default;
    // Whether the grid's current row is a data row; OK writes nothing otherwise.
    virtual bool hasChainRow() const = 0;
    // Writes the three codes into the current row, columns 6, 5 and 4 in this order, each through
    // the grid's own cell check.
    virtual void applyChain(const ChainCodes& codes) = 0;
};
