#pragma once

#include <QString>
#include <QStringList>

namespace server {

// The ledgers and trial balances of a fiscal year, each read by one read-only procedure of the
// same parameters:
//   1 FromDoc, 2 ToDoc    voucher keys "yymmdd-n" (the date, "-", the temporary number), compared
//                         as text; empty for no bound
//   3 FromDate, 4 ToDate  "yymmdd"; empty or "000000" for no bound
//   5 FromCode, 6 ToCode  codes of the report's level, compared as text; empty for no bound
// The year is the session's; a bound after the other gives no rows. Notes are left out except
// from the two cost-centre reports. Amount columns come as Money.
enum class LedgerReport {
    General,         // one line per voucher and general account, by general account
    Subsidiary,      // one line per voucher and subsidiary account (of either level)
    Combined,        // voucher rows by subsidiary account, then detail account
    Detail,          // voucher rows by detail account
    Cost,            // voucher rows by cost centre or sub-centre
    TrialGeneral,    // one line per general account
    TrialSubsidiary, // one line per subsidiary account (of either level)
    TrialCost,       // one line per cost centre or sub-centre
};

inline constexpr LedgerReport kLedgerReports[] = {
    LedgerReport::General,         LedgerReport::Subsidiary, LedgerReport::Combined,
    LedgerReport::Detail,          LedgerReport::Cost,       LedgerReport::TrialGeneral,
    LedgerReport::TrialSubsidiary, LedgerReport::TrialCost};

// The procedure that reads a report, named after the layout that prints it.
inline QString ledgerProcedure(LedgerReport r) {
    switch (r) {
    case LedgerReport::General:
        return QStringLiteral("Report_daftarkolrpt");
    case LedgerReport::Subsidiary:
        return QStringLiteral("Report_daftarmoeinrpt");
    case LedgerReport::Combined:
        return QStringLiteral("Report_daftarmoienjame");
    case LedgerReport::Detail:
        return QStringLiteral("Report_daftartafsilyrpt");
    case LedgerReport::Cost:
        return QStringLiteral("Report_daftarcostrpt");
    case LedgerReport::TrialGeneral:
        return QStringLiteral("Report_Balancekolrpt");
    case LedgerReport::TrialSubsidiary:
        return QStringLiteral("Report_Balancemoeinrpt");
    case LedgerReport::TrialCost:
        return QStringLiteral("Report_costbalancerpt");
    }
    return QString();
}

// What a print asks for; texts as the window's lists and date boxes yield them.
struct LedgerRange {
    QString fromDoc, toDoc;
    QString fromDate, toDate;
    QString fromCode, toCode;
    bool operator==(const LedgerRange&) const = default;
};

} // namespace server
