#pragma once

#include "platform/Recordset.h"
#include "server/api/LedgerReports.h"

class CConnection;

namespace reports {

// The rows of the ledgers and trial balances of the session's fiscal year, through their
// procedures on the connection.
class DaftarkolQuery {
public:
    explicit DaftarkolQuery(CConnection& connection) : m_conn(connection) {}
    // The rows the layout of `report` binds; false with the connection's error on failure.
    bool fetch(server::LedgerReport report, const server::LedgerRange& range, Recordset& rows);

private:
    CConnection& m_conn;
};

} // namespace reports
