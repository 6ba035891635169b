#pragma once

#include "server/api/Connection.h"

#include <QString>
#include <QStringList>

// A company grown for the benchmarks on top of a fixture's chart: 1,000 more subsidiaries and a
// year of vouchers of two rows each, written in bulk by statements the engines share.
namespace largecompany {

// Twenty general accounts 102..121 of group "1" with fifty subsidiaries 01..50 each (the lengths
// 1, 2, 2); returns their full codes.
inline QStringList addSubsidiaries(server::Connection& db) {
    QStringList codes;
    server::Transaction t(db);
    for (int m = 2; m <= 21; ++m) {
        const QString main = QStringLiteral("1%1").arg(m, 2, 10, QLatin1Char('0'));
        const qint64 mainId =
            db.insert(QStringLiteral("INSERT INTO AccMain (ACC_GROUP_CODE, ACC_MAIN_CODE, ACC_MAIN_DESC, "
                                     "ACC_AGENT_SITUATION) VALUES ('1', ?, 'حساب كل', 1)"),
                      {main}, QStringLiteral("Uniqueid"));
        for (int a = 1; a <= 50; ++a) {
            const QString own = QStringLiteral("%1").arg(a, 2, 10, QLatin1Char('0'));
            db.insert(QStringLiteral("INSERT INTO AccAgents (ACC_MAIN_CODE, ACC_AGENT_CODE, ACC_AGENT_DESC) "
                                     "VALUES (?, ?, 'حساب معين')"),
                      {mainId, own}, QStringLiteral("Uniqueid"));
            codes << main + own;
        }
    }
    t.commit();
    return codes;
}

// `count` detail accounts 5000.. of a detail group "9", and cost centres 10.. with twenty
// sub-centres 01..20 each, `count` sub-centres in all.
inline void addDetailsAndCostCentres(server::Connection& db, int count) {
    server::Transaction t(db);
    const qint64 group = db.insert(QStringLiteral("INSERT INTO AccDetailsGroup (ACC_DET_GROUP_CODE, "
                                                  "ACC_DET_GROUP_DESC) VALUES ('9', 'گروه آزمايشي')"),
                                   {}, QStringLiteral("Uniqueid"));
    for (int i = 0; i < count; ++i)
        db.exec(
            QStringLiteral("INSERT INTO AccDetails (ACC_DET_CODE, ACC_DET_DESC, ACC_DET_GROUP_CODE) VALUES "
                           "(?, 'حساب تفصيلي', ?)"),
            {QString::number(5000 + i), group});
    for (int c = 0; c < count / 20; ++c) {
        const qint64 centre = db.insert(
            QStringLiteral("INSERT INTO costcenter (Cost_CODE, cost_DESC, cost_SUB_SITUATION) VALUES "
                           "(?, 'مركز آزمايشي', 1)"),
            {QString::number(10 + c)}, QStringLiteral("Uniqueid"));
        for (int s = 1; s <= 20; ++s)
            db.exec(
                QStringLiteral("INSERT INTO costcentersub (cost_CODE, cost_SUB_CODE, cost_SUB_DESC) VALUES "
                               "(?, ?, 'مركز فرعي')"),
                {centre, QStringLiteral("%1").arg(s, 2, 10, QLatin1Char('0'))});
    }
    t.commit();
}

// `count` voucher heads dated through the year 1404 with temporary numbers and import row numbers
// 1.., owned by user 2, in the caller's transaction; leaves the digits table bench_digits.
inline void addVoucherHeads(server::Connection& db, int count) {
    db.exec(QStringLiteral("CREATE TEMPORARY TABLE bench_digits (d INTEGER)"));
    for (int i = 0; i < 10; ++i)
        db.exec(QStringLiteral("INSERT INTO bench_digits (d) VALUES (?)"), {i});
    const QString n = QStringLiteral("(a.d * 10000 + b.d * 1000 + c.d * 100 + e.d * 10 + f.d)");
    const QString month = QStringLiteral("(1 + %1 % 12)").arg(n),
                  day = QStringLiteral("(1 + %1 % 28)").arg(n);
    auto two = [](const QString& x) {
        return QStringLiteral("CASE WHEN %1 < 10 THEN '0' ELSE '' END || CAST(%1 AS VARCHAR(2))").arg(x);
    };
    for (int base = 0; base < count; base += 100000)
        db.exec(
            QStringLiteral("INSERT INTO AccountMaster (ACC_DOC_TEMP_NO, ISSUE_DATE, Description, Typeid, "
                           "subsystem_code, Note, CONF_IS, userid, InsertTime, UpdateTime, rowid) "
                           "SELECT CAST(%1 + %4 + 1 AS VARCHAR(20)), '04' || %2 || %3, 'سند آزمايشي', 1, "
                           "5, 0, 2, 2, GetDate(), GetDate(), %1 + %4 FROM bench_digits a, bench_digits b, "
                           "bench_digits c, bench_digits e, bench_digits f WHERE %1 + %4 < %5")
                .arg(n, two(month), two(day), QString::number(base), QString::number(count)));
}

// `rows` voucher rows, two to a voucher, dated through the year 1404 with temporary numbers and
// import row numbers 1.., owned by user 2; the vouchers' ids spread their rows over the first
// `subsidiaries` subsidiaries of the chart (all of them for 0).
inline void addVoucherRows(server::Connection& db, int rows, int subsidiaries) {
    const int count = rows / 2;
    server::Transaction t(db);
    addVoucherHeads(db, count);
    // The rows spread over the subsidiaries: the voucher's id picks one.
    db.exec(QStringLiteral("CREATE TEMPORARY TABLE bench_agents (k INTEGER, main BIGINT, agent BIGINT)"));
    db.exec(QStringLiteral("INSERT INTO bench_agents (k, main, agent) SELECT ROW_NUMBER() OVER (ORDER BY "
                           "Uniqueid) - 1, ACC_MAIN_CODE, Uniqueid FROM AccAgents"));
    if (subsidiaries > 0) db.exec(QStringLiteral("DELETE FROM bench_agents WHERE k >= ?"), {subsidiaries});
    const qint64 agents = db.scalar(QStringLiteral("SELECT COUNT(*) FROM bench_agents")).toLongLong();
    for (int row : {1, 2})
        db.exec(
            QStringLiteral("INSERT INTO AccountDetail (masterid, ACC_DOC_ROW, ACC_MAIN_CODE, ACC_AGENT_CODE, "
                           "Description, Debit_Amount, Credit_Amount) SELECT m.Uniqueid, ?, g.main, "
                           "g.agent, 'رديف', ?, ? FROM AccountMaster m JOIN bench_agents g ON g.k = "
                           "(m.Uniqueid + ?) % ?"),
            {row, row == 1 ? 1250000000 : 0, row == 1 ? 0 : 1250000000, row * 7, agents});
    db.exec(QStringLiteral("DROP TABLE bench_digits"));
    db.exec(QStringLiteral("DROP TABLE bench_agents"));
    t.commit();
    db.exec(QStringLiteral("ANALYZE"));
}

// `count` vouchers of two rows over every subsidiary of the chart.
inline void addVouchers(server::Connection& db, int count) {
    addVoucherRows(db, 2 * count, 0);
}

} // namespace largecompany
