#pragma once

#include "base/Money.h"
#include "core/report/FramedReport.h"

namespace layouts {

// The legal general ledger: the year's lines of Rep_Journal per general account, each with its
// balance running from 0 by the account's nature, and the account's totals and closing balance.
class Journalrpt2 : public FramedReport {
public:
    Journalrpt2();

    // The running balance of the account being laid out.
    Money balance() const { return m_balance; }

private:
    Money m_balance;
};

} // namespace layouts
