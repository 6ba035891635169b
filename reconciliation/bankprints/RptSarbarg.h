#pragma once

#include "base/Money.h"
#include "core/report/FramedReport.h"

#include <array>

namespace layouts {

// The bank reconciliation statement on one page: from the ledger balance to the statement balance
// through the open items (right column), and back (left column). Field n shows amount n.
class RptSarbarg : public FramedReport {
public:
    struct Inputs {
        QString lblCap, Label4, Label5;
        std::array<Money, 25> amounts{};
    };
    explicit RptSarbarg(Inputs inputs);

    // The amount fields shown, by number, and the format of each.
    static const QList<int>& fieldNumbers();
    static QString fieldFormat(int n);

private:
    Inputs m_in;
    bool m_fetched = false;
};

} // namespace layouts
