#pragma once

#include "platform/Recordset.h"
#include "server/api/LedgerReports.h"

class CConnection;
class DataCombo;

namespace reports {

// The rows of the ledgers and trial balances of the session's fiscal year, through their
// procedures on the connection.
class DaftarkolQuery {
public:
    explicit DaftarkolQuery(CConnection& connection) : m_conn(connection) {}
    // The rows the layout of `report` binds; false with the connection's error on failure.
    bool fetch(server::LedgerReport report, const server::LedgerRange& range, Recordset& rows);

    // The from and to lists of the window: vouchers, general accounts, subsidiary accounts of both
    // levels, detail accounts, cost centres and sub-centres.
    enum class List { Vouchers, General, Subsidiary, Detail, Cost };
    // Fills both lists of a pair from one read; false with the connection's error on failure.
    bool fillLists(List list, DataCombo& from, DataCombo& to);

private:
    CConnection& m_conn;
};

} // namespace reports
