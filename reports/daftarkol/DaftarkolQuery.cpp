#include "reports/daftarkol/DaftarkolQuery.h"

#include "platform/CConnection.h"

namespace reports {

bool DaftarkolQuery::fetch(server::LedgerReport report, const server::LedgerRange& range, Recordset& rows) {
    CCommand command = m_conn.Command(server::ledgerProcedure(report));
    command.CommandTimeout = 400;
    if (!command.Refresh()) return false;
    const QString values[] = {range.fromDoc, range.toDoc,    range.fromDate,
                              range.toDate,  range.fromCode, range.toCode};
    for (int i = 0; i < 6; ++i)
        command.setParameter(i + 1, values[i]);
    return command.Execute(&rows);
}

} // namespace reports
