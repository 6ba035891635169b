#pragma once

#include "core/report/FramedReport.h"
#include "reconciliation/branches/BranchTotals.h"

#include <functional>
#include <optional>

class Recordset;

namespace layouts {

// The branch performance report: one line per branch with its costs by category, its assets and
// its final sales, and their totals; in percentage mode each cost as a share of the branch's sales.
class rptShoab : public FramedReport {
public:
    // Where the report reads: the branch cost rows, a branch's status in the security database
    // (nullopt: no row) and its final sales (nullopt: no value).
    struct Source {
        std::function<Recordset(const QString& from, const QString& to, const QString& codes)> costs;
        std::function<std::optional<bool>(int code)> isActive;
        std::function<std::optional<Money>(int code, const QString& from, const QString& to)> finalSales;
    };
    struct Inputs {
        QString FromDate, ToDate, citycode;
        bool percent = false;
        reconciliation::BranchRules rules;
    };
    rptShoab(Inputs inputs, Source source);

    static const QStringList& costFields();

private:
    void detailFormat(report::SectionEvent& e);

    Inputs m_in;
    Source m_source;
    std::optional<reconciliation::BranchTotals> m_totals;
};

} // namespace layouts
