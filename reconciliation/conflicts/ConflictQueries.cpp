/*
 * Builds the SQL behind the account lists and reads the settings that limit them. The list
 * functions only put together a statement and its bound values; the caller runs it, so the values
 * must stand in the order of their placeholders. Conditions and code lists from the settings are
 * turned into SQL by PickerCondition, which also adds their values to the binds.
 * branchBankAccounts and readSettings, in contrast, work directly on the connection they are
 * given.
 */
#include "reconciliation/conflicts/ConflictQueries.h"

#include "platform/CConnection.h"

namespace reconciliation {

namespace {

// Gives one row for each second-level entry of a subsidiary, or a single row with an empty subId
// when it has none. Main code 10, agent 02 and sub code 005 make 1002005; without a sub code the
// result is 1002. A subsidiary that has second-level entries does not appear under its own short
// code.
const QString kFullCode = QStringLiteral(
    "SELECT am.ACC_MAIN_CODE || ag.ACC_AGENT_CODE || COALESCE(sub.ACC_AGENT_SUB_CODE, '') AS code, "
    "TRIM(COALESCE(sub.ACC_AGENT_SUB_DESC, ag.ACC_AGENT_DESC)) AS descr, ag.Uniqueid AS agentId, "
    "sub.Uniqueid AS subId FROM AccAgents ag JOIN AccMain am ON am.Uniqueid = ag.ACC_MAIN_CODE "
    "LEFT JOIN AccAgentsSub sub ON sub.ACC_AGENT_CODE = ag.Uniqueid");

// The codes stay text, so leading zeros survive the binding.
QVariantList values(const QStringList& codes) {
    QVariantList v;
    for (const QString& c : codes)
        v << c;
    return v;
}

} // namespace

ListQuery ConflictQueries::subsidiaries() {
    return {
        QStringLiteral("SELECT code, code || '-' || descr AS shown FROM (%1) a ORDER BY code").arg(kFullCode),
        {}};
}

ListQuery ConflictQueries::matchingDetails(const ConflictSettings& s) {
    ListQuery q{
        QStringLiteral("SELECT DISTINCT ACC_DET_CODE, ACC_DET_CODE || ' ' || COALESCE(ACC_DET_DESC, '') AS "
                       "shown FROM AccDetails"),
        {}};
    // The condition and the group are alternatives, joined by OR. With neither set there is no
    // WHERE and the list holds every detail account.
    QStringList either;
    if (!s.DifDetVaVs1.isEmpty()) {
        QString where;
        // The condition is put in brackets so that the OR with the group cannot split it.
        if (s.DifDetVaVs1.toSql(QStringLiteral("AccDetails"), detailConditionColumns(), where, q.binds))
            either << QLatin1Char('(') + where + QLatin1Char(')');
    }
    if (s.DifDetVaVs2) {
        either << QStringLiteral("ACC_DET_GROUP_CODE = ?");
        // This value is added after those of the condition, just as its placeholder comes later in
        // the text.
        q.binds << *s.DifDetVaVs2;
    }
    if (!either.isEmpty()) q.sql += QStringLiteral(" WHERE ") + either.join(QStringLiteral(" OR "));
    q.sql += QStringLiteral(" ORDER BY ACC_DET_CODE");
    return q;
}

// Collects detail group codes from up to two selects, joins them with UNION and lists the detail
// accounts in those groups. The DifAgent2 part comes first both in the text and in the binds;
// changing the order of only one would bind codes to the wrong part.
ListQuery ConflictQueries::currentAccounts(const ConflictSettings& s) {
    ListQuery q;
    QStringList parts;
    // Second-level subsidiaries listed in DifAgent2, through their own link.
    if (s.DifAgent2 && !s.DifAgent2->isEmpty()) {
        PickerCondition c;
        c.in(QStringLiteral("code"), values(*s.DifAgent2));
        QString where;
        c.toSql(QStringLiteral("a"), {QStringLiteral("code")}, where, q.binds);
        parts << QStringLiteral("SELECT g.DetailsGroup1 AS grp FROM (%1) a JOIN AgentDetailsGroup g ON "
                                "g.AgentsSubCode = a.subId WHERE a.subId IS NOT NULL AND %2")
                     .arg(kFullCode, where);
    }
    // Subsidiaries listed in DifAgent1 whose link has no second detail group.
    if (s.DifAgent1 && !s.DifAgent1->isEmpty()) {
        PickerCondition c;
        c.in(QStringLiteral("code"), values(*s.DifAgent1));
        QString where;
        c.toSql(QStringLiteral("a"), {QStringLiteral("code")}, where, q.binds);
        // kFullCode does not serve here, because it drops the short code of a subsidiary that has
        // second-level entries. This inner select keeps the plain main and agent code, and the
        // join takes only links made to the subsidiary itself.
        parts << QStringLiteral(
                     "SELECT g.DetailsGroup1 AS grp FROM (SELECT am.ACC_MAIN_CODE || ag.ACC_AGENT_CODE AS "
                     "code, ag.Uniqueid AS agentId FROM AccAgents ag JOIN AccMain am ON am.Uniqueid = "
                     "ag.ACC_MAIN_CODE) a JOIN AgentDetailsGroup g ON g.AgentCode = a.agentId AND "
                     "g.AgentsSubCode IS NULL WHERE g.DetailsGroup2 IS NULL AND %1")
                     .arg(where);
    }
    // With neither list set, a select without rows keeps the IN clause valid and the result empty.
    // This differs from matchingDetails, which then lists everything.
    if (parts.isEmpty()) parts << QStringLiteral("SELECT NULL AS grp WHERE 1 = 0");
    q.sql = QStringLiteral(
                "SELECT DISTINCT d.ACC_DET_CODE, d.ACC_DET_CODE || '-' || COALESCE(d.ACC_DET_DESC, '') AS "
                "shown FROM AccDetails d WHERE d.ACC_DET_GROUP_CODE IN (%1) ORDER BY d.ACC_DET_CODE")
                .arg(parts.join(QStringLiteral(" UNION ")));
    return q;
}

ListQuery ConflictQueries::currentSubsidiaries(const ConflictSettings& s) {
    ListQuery q{QStringLiteral("SELECT code, descr AS shown FROM (%1) a").arg(kFullCode), {}};
    // No test for an empty list is made: parseCodeList returns either nothing or at least one
    // code.
    if (s.DifAgentAll) {
        PickerCondition c;
        c.in(QStringLiteral("code"), values(*s.DifAgentAll));
        QString where;
        c.toSql(QStringLiteral("a"), {QStringLiteral("code")}, where, q.binds);
        q.sql += QStringLiteral(" WHERE ") + where;
    }
    q.sql += QStringLiteral(" ORDER BY code");
    return q;
}

ListQuery ConflictQueries::salesBranches() {
    return {QStringLiteral("SELECT TRIM(CityName) AS cityname, BankName, CustomerPrefix FROM "
                           "DurvaneSecurity.SaleCities1 ORDER BY CityName"),
            {}};
}

Recordset ConflictQueries::branchBankAccounts(CConnection& c) {
    // The table is created without dropping an older one, so the connection must not already hold
    // a #List. The procedure and the final SELECT have to run on this same connection, since a
    // temporary table is visible only there.
    if (!c.isOpen() ||
        !c.Execute(QStringLiteral("CREATE TEMP TABLE #List (TID INTEGER PRIMARY KEY, CityName VARCHAR(200), "
                                  "bankname VARCHAR(60), agent VARCHAR(80), det VARCHAR(40), Account "
                                  "VARCHAR(100))")))
        return {};
    QVariantList none;
    if (c.ExecSP(QStringLiteral("MakeSouratList"), none) == CConnection::kCallFailed) return {};
    return c.OpenRecordset(
        QStringLiteral("SELECT TID, CityName, bankname, agent, det, Account FROM #List ORDER BY TID"));
}

ConflictSettings ConflictQueries::readSettings(CConnection& c) {
    Recordset rs = c.OpenRecordset(QStringLiteral(
        "SELECT PreferenceKey, PrefVarCharValue FROM Preferences WHERE PreferenceKey IN ('AppName', "
        "'SaleDB', "
        "'LeftDetCode', 'DifAgent1', 'DifAgent2', 'DifAgentAll', 'DifDetVaVs1', 'DifDetVaVs2')"));
    QHash<QString, QVariant> prefs;
    // If a key occurs in several rows, the first one read is kept.
    for (const QVariantList& row : rs.rows().rows)
        if (!prefs.contains(row.value(0).toString())) prefs.insert(row.value(0).toString(), row.value(1));
    return ConflictSettings::read([&](const QString& key) {
        // A key without a row gives a null value, which is passed on as null and not as an empty
        // text. The difference counts for LeftDetCode: null means not set, an empty text is
        // reported as malformed.
        const QVariant v = prefs.value(key);
        // AppName and SaleDB are taken as they stand, the others trimmed.
        if (v.isNull() || key == QLatin1String("AppName") || key == QLatin1String("SaleDB")) return v;
        return QVariant(v.toString().trimmed());
    });
}

} // namespace reconciliation
