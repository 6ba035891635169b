#pragma once

#include "platform/Recordset.h"

#include <QString>

class CConnection;

// What the special-report windows read from the tables on the main connection; every value bound.
class SpecialReportQueries {
public:
    explicit SpecialReportQueries(CConnection& connection) : m_conn(connection) {}

    // Every report: RepID, RepDesc.
    Recordset reports();
    // The runs of one report: ExecID, ToDate, RepDate (both in display form), RepDesc.
    Recordset runs(const QVariant& repId);
    // Every subsidiary, once per level-2 subsidiary where it has them: Code, AGENT_DESC, AgentID,
    // AgentSubID, by Code.
    Recordset subsidiaries();
    // The active detail accounts of the detail groups linked to the subsidiary of full code
    // `agentCode` (a level-1 code): ACC_DET_CODE, ACC_DET_DESC, Uniqueid, by code.
    Recordset detailsOf(const QString& agentCode);

private:
    CConnection& m_conn;
};
