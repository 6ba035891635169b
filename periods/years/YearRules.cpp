/*
 * Answers whether a year may be saved or deleted by asking the server over the connection it was
 * given. It shows nothing itself: the caller gets a verdict or an optional and tells the user.
 */
#include "periods/years/YearRules.h"

#include "base/JalaliCalendar.h"
#include "platform/CConnection.h"
#include "server/api/FiscalYears.h"

YearRules::Verdict YearRules::checkSave(const QString& yearText, bool closing) {
    Verdict v;
    const std::optional<int> year = server::readFiscalYear(yearText);
    if (!year) {
        v.message = server::fiscalYearRangeMessage();
        return v;
    }
    if (closing) {
        // The year goes in, and the two counts come back in the empty slots.
        QVariantList args{*year, QVariant(), QVariant()};
        if (m_conn.ExecSP(QStringLiteral("YearCloseCounts"), args) == CConnection::kCallFailed) {
            v.message = m_conn.FirstErrorText();
            v.serverError = true;
            return v;
        }
        // An empty refusal text means that the counts allow the close.
        v.message = server::yearCloseRefusal(args.value(1).toLongLong(), args.value(2).toLongLong());
        if (!v.message.isEmpty()) return v;
    }
    v.ok = true;
    return v;
}

// Dates begin with the two-digit year, so the short year is compared with their first two
// characters.
std::optional<bool> YearRules::hasVouchers(int year) {
    const Recordset rs =
        m_conn.OpenRecordset(QStringLiteral("SELECT 1 FROM AccountMaster WHERE substr(ISSUE_DATE, 1, 2) = ?"),
                             {ShortYearText(year)});
    if (!rs.isValid()) return std::nullopt;
    return rs.RecordCount() > 0;
}
