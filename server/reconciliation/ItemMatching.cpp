#include "base/Money.h"
#include "server/Procedures.h"
#include "server/reconciliation/MatchingKeys.h"
#include "server/Session.h"

#include <algorithm>

// The item matching of one subsidiary account: its debit and credit rows over a date range get a
// matching key each and go into the connection's #conf; a key whose signed amounts add up to zero
// is settled. The keys are made here, identically on both engines.

namespace server {

namespace {

using P = ParamDef;

struct ConfRow {
    QString agent, key;
    Money data, credit, debit, signedAmount;
    QString date, description;
    QVariant tempNo;
};

// Rows per multi-row insert: SQLite's binding grows slower with a statement's values, PostgreSQL
// gains from fewer statements (both well under the engines' limits of bound values).
int rowsPerInsert(const Session& s) {
    return s.isSQLite() ? 400 : 3000;
}

void insertConf(Session& s, const std::vector<ConfRow>& rows) {
    const QString one = QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const size_t batch = size_t(rowsPerInsert(s));
    for (size_t start = 0; start < rows.size(); start += batch) {
        const size_t end = std::min(rows.size(), start + batch);
        QStringList values;
        QVariantList binds;
        binds.reserve(int(end - start) * 9);
        for (size_t i = start; i < end; ++i) {
            const ConfRow& r = rows[i];
            values << one;
            binds << r.agent << r.key << QVariant(qlonglong(r.data.units()))
                  << QVariant(qlonglong(r.credit.units())) << QVariant(qlonglong(r.debit.units())) << r.date
                  << r.description << QVariant(qlonglong(r.signedAmount.units())) << r.tempNo;
        }
        s.execute(QStringLiteral(
                      "INSERT INTO #conf (agent, descrip, data, Credit_Amount, Debit_Amount, ISSUE_DATE, "
                      "DESCRIPTION, data2, Acc_Doc_Temp) VALUES ") +
                      values.join(QLatin1Char(',')),
                  binds);
    }
}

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
    QString sql = QStringLiteral(
        "SELECT am.ACC_MAIN_CODE || ag.ACC_AGENT_CODE, COALESCE(sub.ACC_AGENT_SUB_CODE, ''), d.Debit_Amount, "
        "d.Credit_Amount, m.ISSUE_DATE, d.Description, d.PaygiriDesc, d.Paygiridate, m.ACC_DOC_TEMP_NO "
        "FROM AccountMaster m JOIN AccountDetail d ON d.masterid = m.Uniqueid "
        "JOIN AccMain am ON am.Uniqueid = d.ACC_MAIN_CODE JOIN AccAgents ag ON ag.Uniqueid = "
        "d.ACC_AGENT_CODE "
        "JOIN AccDetails det ON det.Uniqueid = d.ACC_DET_CODE "
        "LEFT JOIN AccDetails det2 ON det2.Uniqueid = d.Acc_Det_Code2 "
        "LEFT JOIN AccAgentsSub sub ON sub.Uniqueid = d.ACC_AGENT_CODE2 "
        "WHERE am.ACC_MAIN_CODE || ag.ACC_AGENT_CODE || COALESCE(sub.ACC_AGENT_SUB_CODE, '') = ? "
        "AND m.ISSUE_DATE >= ? AND m.ISSUE_DATE <= ?");
    QVariantList binds{c.text(1).trimmed(), c.text(3), c.text(4)};
    if (!c.text(2).trimmed().isEmpty()) {
        sql += QStringLiteral(" AND COALESCE(det2.ACC_DET_CODE, det.ACC_DET_CODE) = ?");
        binds << c.text(2).trimmed();
    }
    const RowSet r = s.select(sql, binds);
    std::vector<ConfRow> rows;
    rows.reserve(r.rowCount());
    for (const QVariantList& v : r.rows) {
        ConfRow row;
        row.debit = Money::fromColumn(v[2]);
        row.credit = Money::fromColumn(v[3]);
        const bool debit = row.debit > Money();
        row.agent = byTracking ? v[0].toString() + v[1].toString() : v[0].toString();
        row.key = byTracking ? matching::trackingKey(v[6].toString(), v[7].toString())
                             : matching::descriptionKey(v[5].toString(), debit);
        row.data = debit ? row.debit : row.credit;
        row.signedAmount = debit ? row.debit : -row.credit;
        row.date = v[4].toString();
        row.description = v[5].toString();
        row.tempNo = v[8];
        rows.push_back(std::move(row));
    }
    std::stable_sort(rows.begin(), rows.end(), [](const ConfRow& a, const ConfRow& b) {
        if (int x = a.agent.compare(b.agent)) return x < 0;
        if (a.data != b.data) return a.data < b.data;
        if (int x = a.key.compare(b.key)) return x < 0;
        return a.date < b.date;
    });
    insertConf(s, rows);
    return int(rows.size());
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
