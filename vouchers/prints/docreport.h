#pragma once

#include "core/report/CarriedTotals.h"
#include "core/report/FramedReport.h"

#include <functional>

// The report layouts of the program.
namespace layouts {

// Whole vouchers, each row broken down by the chart levels: a general-account, subsidiary, detail,
// level-2 detail and cost-centre line where they apply, then the row with its amount. Every page
// carries the totals of the voucher's pages before it; a voucher's last page shows its totals,
// the amount in words and the signatures. Each voucher starts on a page of its own, numbered
// from 1. Tag "0" numbers the rows of each voucher as they print; any other value prints their
// stored row numbers.
class docreport : public FramedReport {
public:
    docreport();

    // The issuer's name for the user id of a voucher; empty when there is none.
    std::function<QString(const QVariant& userId)> issuerName;

    // The statement the layout stores; the callers append their selection and order.
    static QString storedStatement();

    static constexpr int kPageHeaderHeight = 2745;
    static constexpr int kCarriedLineHeight = 360;
    static constexpr int kLineHeight = 270;

private:
    void pageHeaderFormat(report::SectionEvent& e);
    void voucherEnd(report::SectionEvent& e);

    CarriedTotals m_carried{*this};
    double m_costFontSize = 8;
};

} // namespace layouts
