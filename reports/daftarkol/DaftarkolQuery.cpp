/*
 * Reads the rows of the ledgers and trial balances, and the lists from which their ranges are
 * picked. fetch() runs the procedure belonging to a report with the six bounds of the range;
 * fillLists() runs one of the fixed statements in kLists and loads a from and to pair. Both use
 * the connection given at construction and return false when it fails.
 */
#include "reports/daftarkol/DaftarkolQuery.h"

#include "platform/CConnection.h"
#include "platform/grid/DataCombo.h"

namespace reports {

bool DaftarkolQuery::fetch(server::LedgerReport report, const server::LedgerRange& range, Recordset& rows) {
    CCommand command = m_conn.Command(server::ledgerProcedure(report));
    command.CommandTimeout = 400;
    // A failure here ends the call before a parameter is set, with rows as the caller passed it.
    if (!command.Refresh()) return false;
    // The order is that of the procedures' parameters, 1 to 6: each from before its to, for
    // document, date and code. All the ledger procedures share it.
    const QString values[] = {range.fromDoc, range.toDoc,    range.fromDate,
                              range.toDate,  range.fromCode, range.toCode};
    for (int i = 0; i < 6; ++i)
        command.setParameter(i + 1, values[i]);
    return command.Execute(&rows);
}

} // namespace reports

namespace reports {

namespace {

// The entries of kLists stand in the order of DaftarkolQuery::List, which indexes them. Subsidiary
// and cost codes are joined from their levels, a missing sub-level adding nothing: 11, 02 and 003
// give 1102003, and without the sub-account 1102.
struct ListStatement {
    const char* sql;
    const char *shown, *yielded;
};

// A voucher's key is the one the procedures compare: its date and temporary number, unpadded.
const ListStatement kLists[] = {
    {"SELECT trim(ISSUE_DATE) || '-' || trim(ACC_DOC_TEMP_NO) AS docname FROM AccountMaster ORDER BY "
     "ISSUE_DATE, ACC_DOC_TEMP_NO",
     "docname", "docname"},
    {"SELECT ACC_MAIN_CODE || ' - ' || trim(ACC_MAIN_DESC) AS Fullname, ACC_MAIN_CODE FROM AccMain ORDER BY "
     "ACC_MAIN_CODE",
     "fullname", "ACC_MAIN_CODE"},
    {"SELECT m.ACC_MAIN_CODE || a.ACC_AGENT_CODE || COALESCE(s.ACC_AGENT_SUB_CODE, '') AS agcode, "
     "m.ACC_MAIN_CODE || a.ACC_AGENT_CODE || COALESCE(s.ACC_AGENT_SUB_CODE, '') || ' - ' || "
     "COALESCE(s.ACC_AGENT_SUB_DESC, a.ACC_AGENT_DESC) AS agdes FROM AccMain m JOIN AccAgents a ON "
     "a.ACC_MAIN_CODE = m.Uniqueid LEFT JOIN AccAgentsSub s ON s.ACC_AGENT_CODE = a.Uniqueid ORDER BY "
     "m.ACC_MAIN_CODE, a.ACC_AGENT_CODE, s.ACC_AGENT_SUB_CODE, a.ACC_AGENT_DESC, s.ACC_AGENT_SUB_DESC",
     "agdes", "agcode"},
    {"SELECT ACC_DET_CODE, ACC_DET_CODE || ' - ' || ACC_DET_DESC AS detdes FROM AccDetails ORDER BY "
     "ACC_DET_CODE",
     "detdes", "acc_det_code"},
    {"SELECT c.Cost_CODE || COALESCE(s.cost_SUB_CODE, '') AS Cost_CODE, c.Cost_CODE || "
     "COALESCE(s.cost_SUB_CODE, '') || ' - ' || COALESCE(s.cost_SUB_DESC, c.cost_DESC) AS cname FROM "
     "costcenter c LEFT JOIN costcentersub s ON s.cost_CODE = c.Uniqueid ORDER BY c.Cost_CODE, "
     "s.cost_SUB_CODE",
     "cname", "cost_code"},
};

} // namespace

bool DaftarkolQuery::fillLists(List list, DataCombo& from, DataCombo& to) {
    const ListStatement& l = kLists[static_cast<int>(list)];
    // Read before either combo is touched, so a failed read leaves both lists as they were.
    const Recordset rows = m_conn.OpenRecordset(QString::fromUtf8(l.sql));
    if (!rows.isValid()) return false;
    for (DataCombo* combo : {&from, &to}) {
        combo->BoundColumn = QString::fromLatin1(l.yielded);
        combo->ListField = QString::fromLatin1(l.shown);
        combo->fill(rows.rows());
    }
    return true;
}

} // namespace reports
