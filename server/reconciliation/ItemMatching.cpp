#include "base/Money.h"
#include "server/Procedures.h"
#include "server/Session.h"

#include <algorithm>

// The item matching of one subsidiary account: its debit and credit rows over a date range get a
// matching key each and go into the connection's #conf; a key whose signed amounts add up to zero
// is settled. The keys are the functions of MatchingKeys.h, identically on both engines.

namespace server {

namespace {

using P = ParamDef;

// 1 full subsidiary code, 2 detail code (empty: any), 3 from-date, 4 to-date, 5 by tracking number
// (1) or by description (0). Replaces the connection's #conf; returns the number of rows.
int makeConf(ProcCall& c) {
    Session& s = c.session();
    const bool byTracking = c.integer(5) != 0;
    s.dropTempTable(QStringLiteral("conf"));
    s.exec(s.ddl(QStringLiteral(
        "CREATE TEMP TABLE #conf (Cid {ID}, agent VARCHAR(80), descrip VARCHAR(200), data {MONEY}, "
        "Credit_Amount {MONEY}, Debit_Amount {MONEY}, ISSUE_DATE VARCHAR(10), DESCRIPTION VARCHAR(1000), "
        "data2 {MONEY}, Acc_Doc_Temp BIGINT)")));
    // The rows are keyed, signed and numbered on the server in one statement: the key functions
    // are those of MatchingKeys.h on both engines. A row of no debit is a credit row.
    const QString subsidiary =
        QStringLiteral("am.ACC_MAIN_CODE || ag.ACC_AGENT_CODE || COALESCE(sub.ACC_AGENT_SUB_CODE, '')");
    const QString debit = QStringLiteral("COALESCE(d.Debit_Amount, 0)");
    const QString credit = QStringLiteral("COALESCE(d.Credit_Amount, 0)");
    QString rows =
        QStringLiteral(
            "SELECT %1 AS agent, %2 AS descrip, CASE WHEN %3 > 0 THEN %3 ELSE %4 END AS data, %4 AS credit, "
            "%3 AS debit, m.ISSUE_DATE AS issued, d.Description AS description, "
            "CASE WHEN %3 > 0 THEN %3 ELSE -%4 END AS signed, %6 AS temp_no "
            "FROM AccountMaster m JOIN AccountDetail d ON d.masterid = m.Uniqueid "
            "JOIN AccMain am ON am.Uniqueid = d.ACC_MAIN_CODE JOIN AccAgents ag ON ag.Uniqueid = "
            "d.ACC_AGENT_CODE "
            "JOIN AccDetails det ON det.Uniqueid = d.ACC_DET_CODE "
            "LEFT JOIN AccDetails det2 ON det2.Uniqueid = d.Acc_Det_Code2 "
            "LEFT JOIN AccAgentsSub sub ON sub.Uniqueid = d.ACC_AGENT_CODE2 "
            "WHERE %5 = ? AND m.ISSUE_DATE >= ? AND m.ISSUE_DATE <= ?")
            .arg(byTracking ? subsidiary : QStringLiteral("am.ACC_MAIN_CODE || ag.ACC_AGENT_CODE"),
                 byTracking ? QStringLiteral("daftar_tracking_key(d.PaygiriDesc, d.Paygiridate)")
                            : QStringLiteral("daftar_description_key(d.Description, CASE WHEN %1 > 0 "
                                             "THEN 1 ELSE 0 END)")
                                  .arg(debit),
                 debit, credit, subsidiary,
                 // The number's text goes into the whole-number column as its value, as SQLite's
                 // column does of itself.
                 s.isSQLite() ? QStringLiteral("m.ACC_DOC_TEMP_NO")
                              : QStringLiteral("CAST(m.ACC_DOC_TEMP_NO AS BIGINT)"));
    QVariantList binds{c.text(1).trimmed(), c.text(3), c.text(4)};
    if (!c.text(2).trimmed().isEmpty()) {
        rows += QStringLiteral(" AND COALESCE(det2.ACC_DET_CODE, det.ACC_DET_CODE) = ?");
        binds << c.text(2).trimmed();
    }
    // Texts in the order of their code points on both engines, whatever the server's collation.
    const QString byCode = s.isSQLite() ? QString() : QStringLiteral(" COLLATE \"C\"");
    // By tracking number every row's agent is the chosen code itself, so the order begins with the
    // amount.
    const QString agentFirst = byTracking ? QString() : QStringLiteral("agent%1, ").arg(byCode);
    return s.execute(
        QStringLiteral("INSERT INTO #conf (agent, descrip, data, Credit_Amount, Debit_Amount, "
                       "ISSUE_DATE, DESCRIPTION, data2, Acc_Doc_Temp) "
                       "SELECT agent, descrip, data, credit, debit, issued, description, signed, "
                       "temp_no FROM (%1) r ORDER BY %2data, descrip%3, issued%3")
            .arg(rows, agentFirst, byCode),
        binds);
}

// 1 which rows: 0 all, 1 those of unsettled keys, 2 those of settled keys. The rows of the last
// #conf, by subsidiary, key and debit amount (a key's credit rows first).
int confRows(ProcCall& c) {
    Session& s = c.session();
    QString sql = QStringLiteral("SELECT agent, descrip, data, Credit_Amount, Debit_Amount, ISSUE_DATE, "
                                 "DESCRIPTION, Acc_Doc_Temp, Cid "
                                 "FROM #conf");
    const qint64 filter = c.integer(1);
    if (filter == 1 || filter == 2)
        sql += QStringLiteral(
                   " WHERE descrip %1 (SELECT descrip FROM #conf GROUP BY descrip HAVING SUM(data2) = 0)")
                   .arg(filter == 1 ? QStringLiteral("NOT IN") : QStringLiteral("IN"));
    RowSet r = s.select(sql);
    r.readAsMoney({QStringLiteral("data"), QStringLiteral("Credit_Amount"), QStringLiteral("Debit_Amount")});
    // Texts compared as their code points on both engines, whatever the server's collation.
    struct Order {
        QString agent, key;
        Money debit;
        qint64 cid;
        int row;
    };
    std::vector<Order> order;
    order.reserve(r.rowCount());
    for (int i = 0; i < r.rowCount(); ++i)
        order.push_back({r.rows[i][0].toString(), r.rows[i][1].toString(), r.rows[i][4].value<Money>(),
                         r.rows[i][8].toLongLong(), i});
    std::sort(order.begin(), order.end(), [](const Order& a, const Order& b) {
        if (int x = a.agent.compare(b.agent)) return x < 0;
        if (int x = a.key.compare(b.key)) return x < 0;
        if (a.debit != b.debit) return a.debit < b.debit;
        return a.cid < b.cid;
    });
    QList<QVariantList> sorted;
    sorted.reserve(r.rowCount());
    for (const Order& o : order)
        sorted.append(std::move(r.rows[o.row]));
    r.rows = std::move(sorted);
    c.setResult(std::move(r));
    return 0;
}

} // namespace

void registerItemMatchingProcedures(ProcedureRegistry& r) {
    r.add({QStringLiteral("MakeConf"),
           {P{QStringLiteral("@Agent")}, P{QStringLiteral("@DetCode")}, P{QStringLiteral("@FromDate")},
            P{QStringLiteral("@ToDate")}, P{QStringLiteral("@ByTracking"), ParamType::Int32}},
           makeConf});
    r.add({QStringLiteral("ConfRows"), {P{QStringLiteral("@Filter"), ParamType::Int32}}, confRows, true});
}

} // namespace server
