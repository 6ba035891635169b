/*
 * Clears earlier errors, runs the statement and rebuilds the recordset with the named columns read
 * as money, passing an invalid one straight back.
 */
#include "reports/ReportRows.h"

#include "platform/CConnection.h"

namespace reports {

Recordset openReportRows(CConnection& conn, const Statement& s, const QStringList& money) {
    conn.ClearErrors();
    Recordset r = conn.OpenRecordset(s.sql, s.binds);
    if (!r.isValid()) return r;
    server::RowSet rows = r.rows();
    rows.readAsMoney(money);
    return Recordset(std::move(rows));
}

} // namespace reports
