#pragma once

#include "core/report/FramedReport.h"

namespace layouts {

// The statement-balance report: each bank statement of the period with its opening and closing
// balance and the closing balance of the statement before it. The window gives it its statement
// on #BankConfRes and the title LblCap.
class RptBankConf : public FramedReport {
public:
    RptBankConf();
};

} // namespace layouts
