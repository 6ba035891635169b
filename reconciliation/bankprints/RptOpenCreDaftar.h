#pragma once

#include "reconciliation/bankprints/BankListLayout.h"

namespace layouts {

// The open items of one side and source of the bank reconciliation, one line each, and their
// total. The window gives it its statement on #ConfRes and the title LblCap.
class RptOpenCreDaftar : public BankList {
public:
    RptOpenCreDaftar();
};

} // namespace layouts
