#pragma once

#include "reconciliation/bankprints/BankListLayout.h"

namespace layouts {

// The statement-balance report: each bank statement of the period with its opening and closing
// balance and the closing balance of the statement before it. The window gives it its statement
// on #BankConfRes and the title LblCap.
class RptBankConf : public BankList {
public:
    RptBankConf();
};

} // namespace layouts
