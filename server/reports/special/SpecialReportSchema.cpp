#include "server/Schema.h"
#include "server/Session.h"

// The special reports: their definitions (reports, items, account lines, formula rows) and the
// stored runs with their results. Deleting a report or an item takes what hangs on it along.

namespace server {

namespace {

void specialReportsV1(Session& s) {
    s.execAll({
        QStringLiteral("CREATE TABLE tSpecialRep (RepID {ID}, RepDesc VARCHAR(250))"),
        QStringLiteral(
            "CREATE TABLE tSrepDefinition (DefID {ID}, RepID BIGINT NOT NULL REFERENCES tSpecialRep "
            "ON DELETE CASCADE, DefDesc VARCHAR(250), Priority INTEGER, Note VARCHAR(250), "
            "Visible SMALLINT NOT NULL DEFAULT 0)"),
        QStringLiteral("CREATE INDEX IX_tSrepDefinition_RepID ON tSrepDefinition (RepID)"),
        // Percentages and amounts are counts of ten-thousandths, as every amount is.
        QStringLiteral(
            "CREATE TABLE tSrepCodeDefine (CodeID {ID}, DefID BIGINT NOT NULL REFERENCES tSrepDefinition "
            "ON DELETE CASCADE, AgentID VARCHAR(30) NOT NULL, DetailID VARCHAR(30), "
            "Operation SMALLINT NOT NULL DEFAULT 0, Perc {MONEY}, Amount {MONEY}, "
            "CHECK (Perc IS NULL OR Amount IS NULL))"),
        // One line per item, subsidiary and detail; an empty and a stored 0 detail are the same
        // (a plain unique key would let NULLs repeat).
        QStringLiteral("CREATE UNIQUE INDEX UX_tSrepCodeDefine ON tSrepCodeDefine (DefID, AgentID, "
                       "(COALESCE(NULLIF(DetailID, '0'), '')))"),
        QStringLiteral(
            "CREATE TABLE tSrepFormula (FormulaID {ID}, ParentID BIGINT NOT NULL REFERENCES "
            "tSrepDefinition ON DELETE CASCADE, DefID BIGINT NOT NULL REFERENCES tSrepDefinition "
            "ON DELETE CASCADE, Operation SMALLINT NOT NULL DEFAULT 0, CHECK (DefID <> ParentID))"),
        QStringLiteral("CREATE INDEX IX_tSrepFormula_ParentID ON tSrepFormula (ParentID)"),
        QStringLiteral("CREATE INDEX IX_tSrepFormula_DefID ON tSrepFormula (DefID)"),
        QStringLiteral(
            "CREATE TABLE tSrepExecution (ExecID {ID}, RepID BIGINT NOT NULL REFERENCES tSpecialRep "
            "ON DELETE CASCADE, RepDate VARCHAR(6), ToDate VARCHAR(6), RepDesc VARCHAR(250))"),
        QStringLiteral("CREATE INDEX IX_tSrepExecution_RepID ON tSrepExecution (RepID)"),
        // A run's results: a row per item (Kind 0), per account line (1) and per formula term (2),
        // a line or term under the row of its item. SrcKey is the DefID, CodeID or FormulaID the
        // row was computed from, which pairs it with the same row of another run.
        QStringLiteral(
            "CREATE TABLE tSrepExecDef (DefexecID {ID}, ExecID BIGINT NOT NULL REFERENCES tSrepExecution "
            "ON DELETE CASCADE, ParentExecID BIGINT, Kind SMALLINT NOT NULL, SrcKey BIGINT NOT NULL, "
            "TermDefID BIGINT, Dsc VARCHAR(500), Note VARCHAR(250), Value {MONEY} NOT NULL, "
            "Priority INTEGER, Visible SMALLINT NOT NULL DEFAULT 0, Sort INTEGER NOT NULL)"),
        QStringLiteral("CREATE INDEX IX_tSrepExecDef_Exec ON tSrepExecDef (ExecID, Kind, SrcKey)"),
        QStringLiteral("CREATE INDEX IX_tSrepExecDef_Parent ON tSrepExecDef (ParentExecID)"),
        QStringLiteral("CREATE VIEW vw_SrepDefinition AS SELECT d.DefID AS DefID, d.DefDesc AS DefDesc, "
                       "d.RepID AS RepID, r.RepDesc AS RepDesc FROM tSrepDefinition d "
                       "JOIN tSpecialRep r ON r.RepID = d.RepID"),
    });
}

} // namespace

void registerSpecialReportSchemas(QList<SchemaModule>& modules) {
    modules.append({QStringLiteral("specialreports"), DatabaseKind::Accounting, {specialReportsV1}});
}

} // namespace server
