/*
 * Builds the chart of accounts in one schema step: tables first, then the triggers that derive
 * Actual_desc, then the views, since the later parts name the earlier ones. registerChartSchemas
 * adds that step, chartV1, to the modules for accounting databases. Codes are stored level by
 * level, and the views join the levels and concatenate the parts into full codes. detailLevelsSql
 * builds an SQL expression that vw_AgentFull embeds; the view keeps that text from the moment it
 * is created, so a later change to the rule also needs the view created anew.
 */
#include "server/chart/ChartCodes.h"
#include "server/Schema.h"
#include "server/Session.h"

// The chart of accounts of a location's database: groups, general and subsidiary accounts, detail
// accounts and their groups, cost centres, the base lists that vouchers refer to, the code ranges
// between levels, and the views the windows and the voucher checks read.

namespace server {

namespace {

// Each code is unique within its parent; a parent that rows still refer to cannot be deleted.
void chartTables(Session& s) {
    // Parents are created before the tables that reference them. A reference without a column
    // points to the parent's primary key, so AccAgents.ACC_MAIN_CODE and similar BIGINT columns
    // hold ids, not code text; only AccMain.ACC_GROUP_CODE refers to a code, so a group's code
    // cannot change while a main account uses it. In UX_AgentDetailsGroup, COALESCE turns NULL
    // into 0 because unique indexes treat NULLs as different: two links (5, NULL, 3, NULL) would
    // both be accepted, but as (5, 0, 3, 0) the second fails. That index leads with AgentCode, so
    // look-ups by subsidiary have their own.
    s.execAll({
        QStringLiteral(
            "CREATE TABLE AccGroups (Uniqueid {ID}, MainGroupCode VARCHAR(30) NOT NULL UNIQUE, "
            "MainGroupName VARCHAR(255), Descript VARCHAR(1000), Status INTEGER NOT NULL DEFAULT 1, "
            "createdate VARCHAR(6), Userid INTEGER, Actual_desc VARCHAR(255))"),
        QStringLiteral("CREATE TABLE AccMain (Uniqueid {ID}, "
                       "ACC_GROUP_CODE VARCHAR(30) NOT NULL REFERENCES AccGroups (MainGroupCode), "
                       "ACC_MAIN_CODE VARCHAR(30) NOT NULL UNIQUE, ACC_MAIN_DESC VARCHAR(255), "
                       "FIN_KIND INTEGER NOT NULL DEFAULT 0, ACC_KIND INTEGER NOT NULL DEFAULT 0, "
                       "ACC_AGENT_SITUATION INTEGER NOT NULL DEFAULT 1, Descript VARCHAR(1000), "
                       "Status INTEGER NOT NULL DEFAULT 1, CREATE_DATE VARCHAR(6), Userid INTEGER, "
                       "Actual_desc VARCHAR(255))"),
        QStringLiteral(
            "CREATE TABLE AccAgents (Uniqueid {ID}, ACC_MAIN_CODE BIGINT NOT NULL REFERENCES AccMain, "
            "ACC_AGENT_CODE VARCHAR(30) NOT NULL, ACC_AGENT_DESC VARCHAR(255), "
            "B_Arzi INTEGER NOT NULL DEFAULT 0, B_Daryafti INTEGER NOT NULL DEFAULT 0, "
            "B_Naghdi INTEGER NOT NULL DEFAULT 0, B_Tedadi INTEGER NOT NULL DEFAULT 0, "
            "Acc_Kind INTEGER NOT NULL DEFAULT 0, ACC_DETAILS_SITUATION INTEGER NOT NULL DEFAULT 0, "
            "CostCenter INTEGER NOT NULL DEFAULT 0, Descript VARCHAR(1000), "
            "Status INTEGER NOT NULL DEFAULT 1, TIME_DESC VARCHAR(255) DEFAULT ' ', "
            "QNTY_DESC VARCHAR(255) DEFAULT ' ', hesab_type INTEGER, CREATE_DATE VARCHAR(6), "
            "Userid INTEGER, Actual_desc VARCHAR(255), UNIQUE (ACC_MAIN_CODE, ACC_AGENT_CODE))"),
        QStringLiteral(
            "CREATE TABLE AccAgentsSub (Uniqueid {ID}, ACC_AGENT_CODE BIGINT NOT NULL REFERENCES AccAgents, "
            "ACC_AGENT_SUB_CODE VARCHAR(30) NOT NULL, ACC_AGENT_SUB_DESC VARCHAR(255), "
            "Acc_kind INTEGER NOT NULL DEFAULT 0, CostCenter INTEGER NOT NULL DEFAULT 0, "
            "Status INTEGER NOT NULL DEFAULT 1, TIME_DESC VARCHAR(255) DEFAULT ' ', "
            "QNTY_DESC VARCHAR(255) DEFAULT ' ', CREATE_DATE VARCHAR(6), Userid INTEGER, "
            "Actual_desc VARCHAR(255), UNIQUE (ACC_AGENT_CODE, ACC_AGENT_SUB_CODE))"),
        QStringLiteral(
            "CREATE TABLE AccDetailsGroup (Uniqueid {ID}, ACC_DET_GROUP_CODE VARCHAR(30) NOT NULL UNIQUE, "
            "ACC_DET_GROUP_DESC VARCHAR(255), Status INTEGER NOT NULL DEFAULT 1, CREATE_DATE VARCHAR(6), "
            "Userid INTEGER)"),
        QStringLiteral(
            "CREATE TABLE AccDetails (Uniqueid {ID}, ACC_DET_CODE VARCHAR(30) NOT NULL UNIQUE, "
            "ACC_DET_DESC VARCHAR(255), ACC_SUB_SITUATION INTEGER NOT NULL DEFAULT 1, "
            "AccDetailSub INTEGER NOT NULL DEFAULT 1, Status INTEGER NOT NULL DEFAULT 1, "
            "SubStatus INTEGER NOT NULL DEFAULT 1, Descript VARCHAR(1000), "
            "ACC_DET_GROUP_CODE BIGINT REFERENCES AccDetailsGroup, CREATE_DATE VARCHAR(6), Userid INTEGER, "
            "Actual_desc VARCHAR(255))"),
        // The links belong to their account and go with it; a linked detail group cannot be deleted.
        QStringLiteral("CREATE TABLE AgentDetailsGroup (Uniqueid {ID}, "
                       "AgentCode BIGINT NOT NULL REFERENCES AccAgents ON DELETE CASCADE, "
                       "AgentsSubCode BIGINT REFERENCES AccAgentsSub ON DELETE CASCADE, "
                       "DetailsGroup1 BIGINT REFERENCES AccDetailsGroup, DetailsGroup2 BIGINT REFERENCES "
                       "AccDetailsGroup)"),
        QStringLiteral("CREATE UNIQUE INDEX UX_AgentDetailsGroup ON AgentDetailsGroup (AgentCode, "
                       "COALESCE(AgentsSubCode, 0), COALESCE(DetailsGroup1, 0), COALESCE(DetailsGroup2, 0))"),
        QStringLiteral("CREATE INDEX IX_AgentDetailsGroup_Sub ON AgentDetailsGroup (AgentsSubCode)"),
        QStringLiteral(
            "CREATE TABLE costcenter (Uniqueid {ID}, Cost_CODE VARCHAR(30) NOT NULL UNIQUE, "
            "cost_DESC VARCHAR(255), cost_SUB_SITUATION INTEGER NOT NULL DEFAULT 0, Descript VARCHAR(1000), "
            "Status INTEGER NOT NULL DEFAULT 1, CREATE_DATE VARCHAR(6), Userid INTEGER, "
            "Actual_desc VARCHAR(255))"),
        QStringLiteral(
            "CREATE TABLE costcentersub (Uniqueid {ID}, cost_CODE BIGINT NOT NULL REFERENCES costcenter, "
            "cost_SUB_CODE VARCHAR(30) NOT NULL, cost_SUB_DESC VARCHAR(255), "
            "Status INTEGER NOT NULL DEFAULT 1, CREATE_DATE VARCHAR(6), Userid INTEGER, "
            "Actual_desc VARCHAR(255), UNIQUE (cost_CODE, cost_SUB_CODE))"),
        QStringLiteral(
            "CREATE TABLE ExchangeKind (EXCH_CODE {ID}, EXCH_NAME VARCHAR(100), EXCH_LATIN VARCHAR(100), "
            "ExchangeSymbol VARCHAR(20), Userid INTEGER)"),
        QStringLiteral("CREATE TABLE MasterDocDsc (MDocID {ID}, MDocDsc VARCHAR(1000))"),
        QStringLiteral("CREATE TABLE AccDocTypes (Typeid {ID}, Typename VARCHAR(100), "
                       "isactive INTEGER NOT NULL DEFAULT 0, Userid INTEGER)"),
        QStringLiteral("CREATE TABLE AccountType (Typeid {ID}, Typename VARCHAR(100), "
                       "Editable INTEGER NOT NULL DEFAULT 0, Userid INTEGER)"),
        // Code ranges between levels; their bounds are code texts, compared as text.
        QStringLiteral("CREATE TABLE accdetailsbound (Uniqueid {ID}, ACC_DET_LOWER_BOUND VARCHAR(30), "
                       "ACC_DET_UPPER_BOUND VARCHAR(30), ACC_DET_GROUP_DESC VARCHAR(255), Userid INTEGER)"),
        QStringLiteral(
            "CREATE TABLE AgentCost (Uniqueid {ID}, Agentcode VARCHAR(30), FromCostCode VARCHAR(30), "
            "ToCostCode VARCHAR(30), Userid INTEGER)"),
        QStringLiteral("CREATE INDEX IX_AgentCost ON AgentCost (Agentcode)"),
        QStringLiteral(
            "CREATE TABLE MainCost (Uniqueid {ID}, maincode VARCHAR(30), FromCostCode VARCHAR(30), "
            "ToCostCode VARCHAR(30), Userid INTEGER)"),
        QStringLiteral("CREATE INDEX IX_MainCost ON MainCost (maincode)"),
        QStringLiteral(
            "CREATE TABLE AgentDetail (Uniqueid {ID}, Agentcode VARCHAR(30), FromDetailCode VARCHAR(30), "
            "ToDetailCode VARCHAR(30), Userid INTEGER)"),
        QStringLiteral("CREATE INDEX IX_AgentDetail ON AgentDetail (Agentcode)"),
    });
}

// Actual_desc follows the description on every insert and update, whoever writes the row.
void actualDescTriggers(Session& s) {
    // Pairs a table with the column its Actual_desc is derived from. A table added here must have
    // both Uniqueid and Actual_desc, because the trigger SQL relies on them; AccDetailsGroup has
    // no Actual_desc and so is not listed.
    const std::pair<const char*, const char*> tables[] = {
        {"AccGroups", "MainGroupName"},    {"AccMain", "ACC_MAIN_DESC"},
        {"AccAgents", "ACC_AGENT_DESC"},   {"AccAgentsSub", "ACC_AGENT_SUB_DESC"},
        {"AccDetails", "ACC_DET_DESC"},    {"costcenter", "cost_DESC"},
        {"costcentersub", "cost_SUB_DESC"}};
    for (const auto& [t, c] : tables) {
        const QString table = QString::fromLatin1(t), column = QString::fromLatin1(c);
        // A SQLite trigger cannot assign to NEW, so there the stored row is updated afterwards;
        // PostgreSQL can change the row before it is written.
        if (s.isSQLite()) {
            // Shared tail of both SQLite triggers; its END closes the BEGIN they open. The row is
            // found by Uniqueid and the value is computed from the new description,
            // NEW.ACC_MAIN_DESC for AccMain, so whatever the writer put in Actual_desc is
            // replaced.
            const QString set =
                QStringLiteral("UPDATE %1 SET Actual_desc = %2 WHERE Uniqueid = NEW.Uniqueid; END")
                    .arg(table, foldActualDescSql(QStringLiteral("NEW.") + column));
            // The tail is joined on after arg() has run, so text in it cannot be taken for a place
            // marker. Its UPDATE sets Actual_desc and therefore also fires the update trigger
            // created next, which stores the same value again.
            s.exec(QStringLiteral("CREATE TRIGGER %1_actualdesc_ins AFTER INSERT ON %1 FOR EACH ROW BEGIN ")
                       .arg(table) +
                   set);
            // Watching Actual_desc as well as the description undoes a direct write to it, while
            // an update of Status alone does not fire the trigger. The tail itself writes
            // Actual_desc; this ends after one pass because SQLite keeps a trigger from firing
            // itself while recursive_triggers is off, its default.
            s.exec(QStringLiteral(
                       "CREATE TRIGGER %1_actualdesc_upd AFTER UPDATE OF %2, Actual_desc ON %1 FOR EACH ROW "
                       "BEGIN ")
                       .arg(table, column) +
                   set);
        } else {
            // One name serves both the function and the trigger, for instance accmain_actualdesc;
            // PostgreSQL does not confuse the two. Lower case matches what it makes of unquoted
            // names anyway.
            const QString fn = table.toLower() + QStringLiteral("_actualdesc");
            // The function must exist before the trigger that names it. Returning NEW passes the
            // changed row on to be stored; returning NULL would make PostgreSQL skip the write
            // without an error. The $$ quoting lets the built expression contain single quotes.
            s.exec(
                QStringLiteral("CREATE OR REPLACE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                               "NEW.actual_desc := %2; RETURN NEW; END $$")
                    .arg(fn, foldActualDescSql(QStringLiteral("NEW.") + column.toLower())));
            // BEFORE is required, since a change to NEW in an AFTER trigger has no effect on the
            // stored row. Without a column list it runs on an update of any column, even when the
            // description stays the same.
            s.exec(QStringLiteral(
                       "CREATE TRIGGER %1 BEFORE INSERT OR UPDATE ON %2 FOR EACH ROW EXECUTE FUNCTION %1()")
                       .arg(fn, table));
        }
    }
}

} // namespace

// The number of detail levels an account takes, from its links to active detail groups: 2 when it
// accepts groups at the second detail level, 1 when only at the first, else 0.
QString detailLevelsSql(const QString& agentId, const QString& agentSubId) {
    // Both arguments are SQL expressions spliced in as they stand, and they must not use the
    // aliases l or g, which the subqueries take for themselves. A NULL subsidiary is tested
    // separately because "= NULL" is never true; it selects the links made to the account itself.
    // When agentSubId yields 9, only links whose AgentsSubCode is 9 count, so a subsidiary does
    // not inherit its account's links.
    const QString owner =
        QStringLiteral(
            "l.AgentCode = %1 AND ((%2 IS NULL AND l.AgentsSubCode IS NULL) OR l.AgentsSubCode = %2)")
            .arg(agentId, agentSubId);
    // The second level is tested first and wins whatever DetailsGroup1 holds. A link to active
    // group 4 at the first level and inactive group 7 at the second gives 1; once group 7 is
    // active it gives 2; with neither active it gives 0. EXISTS keeps the result to one number
    // however many links match.
    return QStringLiteral("(CASE WHEN EXISTS (SELECT 1 FROM AgentDetailsGroup l JOIN AccDetailsGroup g ON "
                          "g.Uniqueid = l.DetailsGroup2 WHERE %1 AND g.Status = 1) THEN 2 "
                          "WHEN EXISTS (SELECT 1 FROM AgentDetailsGroup l JOIN AccDetailsGroup g ON "
                          "g.Uniqueid = l.DetailsGroup1 WHERE %1 AND g.Status = 1) THEN 1 ELSE 0 END)")
        .arg(owner);
}

namespace {

// vw_AccAgent and vw_AccAgentsSub keep inactive rows and expose Status for the reader to test,
// while the views ending in Full filter by status, so deactivating a row removes it from them at
// once. One column name can mean different things: ACC_AGENT_CODE is the account's id in
// vw_AccAgentsSub but the full code text in vw_AgentFull.
void chartViews(Session& s) {
    // Holds for an account that stands as a chain of its own, and must stay the opposite of the
    // second half of vw_AgentFull, or an account would appear along with its subsidiaries. Take
    // account 01 under main account 10, with ACC_DETAILS_SITUATION 1 and active subsidiary 003:
    // the view lists 1001003 only. Deactivate 003 and 1001 takes its place. With the flag at 0,
    // 1001 is listed and 1001003 is not.
    const QString agentLeaf = QStringLiteral("(a.ACC_DETAILS_SITUATION <> 1 OR NOT EXISTS (SELECT 1 FROM "
                                             "AccAgentsSub x WHERE x.ACC_AGENT_CODE = a.Uniqueid "
                                             "AND x.Status = 1))");
    // UNION ALL pairs columns by position and takes their names from the first SELECT, so a new
    // column must go in the same place in both halves. In vw_AgentFull, HasCost and the B_ flags
    // come from the account even on subsidiary rows, while DetLevels comes from the subsidiary's
    // own links. vw_CostFull repeats the leaf rule with cost_SUB_SITUATION. vw_DetailFull tests
    // Status and vw_DetailSubFull tests AccDetailSub and SubStatus, so a detail account can appear
    // in both, one or neither. COALESCE in vw_AccAgent keeps a NULL description from turning the
    // whole text NULL.
    s.execAll({
        // The subsidiary's description begins with its full code: the parent-agreement checks read it.
        QStringLiteral("CREATE VIEW vw_AccAgent AS SELECT a.Uniqueid AS Uniqueid, "
                       "m.ACC_MAIN_CODE || a.ACC_AGENT_CODE AS ACC_AGENT_CODE1, "
                       "m.ACC_MAIN_CODE || a.ACC_AGENT_CODE || ' - ' || COALESCE(a.ACC_AGENT_DESC, '') AS "
                       "ACC_AGENT_DESC, "
                       "a.ACC_MAIN_CODE AS ACC_MAIN_CODE, a.ACC_DETAILS_SITUATION AS ACC_DETAILS_SITUATION, "
                       "a.Status AS Status, m.Status AS MainStatus "
                       "FROM AccAgents a JOIN AccMain m ON m.Uniqueid = a.ACC_MAIN_CODE"),
        QStringLiteral("CREATE VIEW vw_AccAgentsSub AS SELECT s.Uniqueid AS Uniqueid, "
                       "m.ACC_MAIN_CODE || a.ACC_AGENT_CODE || s.ACC_AGENT_SUB_CODE AS Maincode, "
                       "s.ACC_AGENT_CODE AS ACC_AGENT_CODE, s.Status AS Status "
                       "FROM AccAgentsSub s JOIN AccAgents a ON a.Uniqueid = s.ACC_AGENT_CODE "
                       "JOIN AccMain m ON m.Uniqueid = a.ACC_MAIN_CODE"),
        // The chains a voucher row may name: active subsidiaries without active second-level ones,
        // and the active second-level ones; the flags tell what a row of the chain takes.
        QStringLiteral(
            "CREATE VIEW vw_AgentFull AS "
            "SELECT m.ACC_MAIN_CODE || a.ACC_AGENT_CODE AS ACC_AGENT_CODE, "
            "m.ACC_MAIN_CODE || a.ACC_AGENT_CODE AS ACC_AGENT, m.ACC_MAIN_CODE AS MainCode, "
            "m.Uniqueid AS MainID, a.Uniqueid AS AgentID, CAST(NULL AS BIGINT) AS AgentSubID, "
            "m.ACC_MAIN_DESC AS MAIN_DESC, a.ACC_AGENT_DESC AS AGENT_DESC, a.ACC_AGENT_DESC AS AG_DESC, "
            "a.ACC_AGENT_DESC AS ACC_AGENT_DESC, a.CostCenter AS HasCost, %1 AS DetLevels, "
            "a.Acc_Kind AS Acc_Kind, a.B_Arzi AS B_Arzi, a.B_Naghdi AS B_Naghdi, "
            "a.B_Daryafti AS B_Daryafti, a.B_Tedadi AS B_Tedadi "
            "FROM AccAgents a JOIN AccMain m ON m.Uniqueid = a.ACC_MAIN_CODE "
            "WHERE a.Status = 1 AND m.Status = 1 AND %2 "
            "UNION ALL "
            "SELECT m.ACC_MAIN_CODE || a.ACC_AGENT_CODE || s.ACC_AGENT_SUB_CODE, "
            "m.ACC_MAIN_CODE || a.ACC_AGENT_CODE || s.ACC_AGENT_SUB_CODE, m.ACC_MAIN_CODE, "
            "m.Uniqueid, a.Uniqueid, s.Uniqueid, m.ACC_MAIN_DESC, s.ACC_AGENT_SUB_DESC, "
            "s.ACC_AGENT_SUB_DESC, "
            "s.ACC_AGENT_SUB_DESC, a.CostCenter, %3, a.Acc_Kind, a.B_Arzi, a.B_Naghdi, a.B_Daryafti, "
            "a.B_Tedadi "
            "FROM AccAgentsSub s JOIN AccAgents a ON a.Uniqueid = s.ACC_AGENT_CODE "
            "JOIN AccMain m ON m.Uniqueid = a.ACC_MAIN_CODE "
            "WHERE s.Status = 1 AND a.Status = 1 AND m.Status = 1 AND a.ACC_DETAILS_SITUATION = 1")
            .arg(detailLevelsSql(QStringLiteral("a.Uniqueid"), QStringLiteral("CAST(NULL AS BIGINT)")),
                 agentLeaf, detailLevelsSql(QStringLiteral("a.Uniqueid"), QStringLiteral("s.Uniqueid"))),
        QStringLiteral(
            "CREATE VIEW vw_CostFull AS "
            "SELECT c.Cost_CODE AS Cost_CODE, c.Cost_CODE AS CostCODE, c.cost_DESC AS COST_DESC, "
            "c.cost_DESC AS cst_DESC, c.Uniqueid AS CostID, CAST(NULL AS BIGINT) AS CostSubID "
            "FROM costcenter c WHERE c.Status = 1 AND (c.cost_SUB_SITUATION <> 1 OR NOT EXISTS "
            "(SELECT 1 FROM costcentersub x WHERE x.cost_CODE = c.Uniqueid AND x.Status = 1)) "
            "UNION ALL "
            "SELECT c.Cost_CODE || s.cost_SUB_CODE, c.Cost_CODE || s.cost_SUB_CODE, s.cost_SUB_DESC, "
            "s.cost_SUB_DESC, c.Uniqueid, s.Uniqueid "
            "FROM costcentersub s JOIN costcenter c ON c.Uniqueid = s.cost_CODE "
            "WHERE s.Status = 1 AND c.Status = 1 AND c.cost_SUB_SITUATION = 1"),
        QStringLiteral(
            "CREATE VIEW vw_DetailFull AS SELECT d.Uniqueid AS Uniqueid, d.ACC_DET_CODE AS ACC_DET_CODE, "
            "d.ACC_DET_DESC AS DET_DESC, d.ACC_DET_DESC AS ACC_DET_DESC, "
            "d.ACC_DET_GROUP_CODE AS ACC_DET_GROUP_CODE FROM AccDetails d WHERE d.Status = 1"),
        QStringLiteral(
            "CREATE VIEW vw_DetailSubFull AS SELECT d.Uniqueid AS Uniqueid, d.ACC_DET_CODE AS ACC_DET_CODE, "
            "d.ACC_DET_DESC AS DET_DESC, d.ACC_DET_DESC AS ACC_DET_DESC, "
            "d.ACC_DET_GROUP_CODE AS ACC_DET_GROUP_CODE FROM AccDetails d "
            "WHERE d.AccDetailSub = 1 AND d.SubStatus = 1"),
    });
}

// Expects a database without these objects: the tables are created without IF NOT EXISTS, so a
// second run would fail at AccGroups.
void chartV1(Session& s) {
    chartTables(s);
    actualDescTriggers(s);
    chartViews(s);
}

} // namespace

// The chart's foreign keys stay within its own tables, so it needs no table of another module.
// Userid is a plain number without a foreign key; the Users tables belong to other kinds of
// database.
void registerChartSchemas(QList<SchemaModule>& modules) {
    modules.append({QStringLiteral("chart"), DatabaseKind::Accounting, {chartV1}});
}

} // namespace server
