/*
 * Collects the sums of both databases into one vector, sorts it, stores it in a temp table of the
 * session and reads the answer back from there, filtered by the minimum difference if one is
 * given. The table stays on the connection after the call, until the next call replaces it. The
 * last function gathers the registration of the reconciliation procedures, these included.
 */
#include "base/Codes.h"
#include "base/JalaliCalendar.h"
#include "base/Money.h"
#include "server/api/DbError.h"
#include "server/chart/ChartCodes.h"
#include "server/Procedures.h"
#include "server/reconciliation/DatabaseMap.h"
#include "server/Session.h"

#include <algorithm>

// The customers' balances of the ledger against a sales database, up to a date: one row per
// customer and side in the connection's #SaleFin, the sales side negated, so that a customer's two
// balances add up to the ledger's less the sales database's.

namespace server {

namespace {

using P = ParamDef;

// base tells the side, 1 for sales and 2 for the ledger. It decides the label and puts a
// customer's sales row before the ledger row.
struct SaleFinRow {
    QString city, det, desc;
    QVariant balance; // Money, or null for a branch row without any amount
    Money discount;
    int base = 1;
};

QString trimmedText(const QVariant& v) {
    return v.toString().trimmed();
}

// An empty end adds no condition and leaves the range open on that side. Each bind is appended
// along with its placeholder, so calls must follow the order of the SQL text. The column becomes
// part of the SQL itself and must be a fixed name, not input.
void addRange(QString& sql, QVariantList& binds, const QString& column, const QString& from,
              const QString& to) {
    if (!from.isEmpty()) {
        sql += QStringLiteral(" AND %1 >= ?").arg(column);
        binds << from;
    }
    if (!to.isEmpty()) {
        sql += QStringLiteral(" AND %1 <= ?").arg(column);
        binds << to;
    }
}

// The sales side, read on a connection of its own to the mapped database.
void readSales(Session& s, std::vector<SaleFinRow>& out, bool headOffice, const QString& database,
               const QString& city, const QString& toDate, QString from, QString to, bool padRange) {
    auto sales =
        openMappedDatabase(s, headOffice ? QStringLiteral("SaleDB") : QStringLiteral("BankName"), database);
    const bool branch = !headOffice;
    // For a branch the raw columns are summed, so a customer with only null amounts gets null; for
    // the head office nulls count as 0 and the sums are never null.
    QString sql = branch
                      ? QStringLiteral("SELECT acc_det_code, det_desc, SUM(sale), SUM(PAy), SUM(discount) ")
                      : QStringLiteral("SELECT acc_det_code, det_desc, SUM(COALESCE(sale, 0)), "
                                       "SUM(COALESCE(PAy, 0)), SUM(COALESCE(discount, 0)) ");
    sql += QStringLiteral("FROM CustomerFinalState WHERE acc_det_code IS NOT NULL AND reportdate <= ?");
    QVariantList binds{toDate};
    if (branch) {
        addRange(sql, binds, QStringLiteral("MCode"), from, to);
    } else if (padRange) {
        // The head office's sales are filtered by the range only on request, with the ends filled
        // to the full length of the four levels. An empty end stays empty, so that addRange leaves
        // that side open.
        const codes::CodeLengths l = readCodeLengths(s);
        const int full = l.group + l.main + l.ledger1 + l.ledger2;
        addRange(sql, binds, QStringLiteral("MCode"), from.isEmpty() ? from : codes::fillRight(from, full),
                 to.isEmpty() ? to : codes::fillRightNines(to, full));
    }
    sql += QStringLiteral(" GROUP BY acc_det_code, det_desc");
    const RowSet r = sales->select(sql, binds);
    for (const QVariantList& v : r.rows) {
        SaleFinRow row{city, trimmedText(v[0]), trimmedText(v[1]), QVariant(), Money::fromColumn(v[4]), 1};
        // One non-null amount is enough for a balance: sale 900 and PAy 650 give -250. The
        // discount is kept apart and not taken off.
        if (!v[2].isNull() || !v[3].isNull())
            row.balance = QVariant::fromValue(-(Money::fromColumn(v[2]) - Money::fromColumn(v[3])));
        out.push_back(std::move(row));
    }
}

void readLedger(Session& s, std::vector<SaleFinRow>& out, bool headOffice, const QString& city,
                const QString& prefix, int prefixLength, const QString& toDate, const QString& from,
                const QString& to) {
    // The first two characters of the date limit the ledger to the session's fiscal year; the
    // sales side has only the upper date limit.
    QString sql = QStringLiteral(
        "SELECT ACC_DET_CODE, ACC_DET_DESC, SUM(Mandeh) FROM CustomersFinalState WHERE issue_date <= ? AND "
        "substr(issue_date, 1, 2) = ?");
    QVariantList binds{toDate, ShortYearText(s.info().fiscalYear)};
    addRange(sql, binds, QStringLiteral("agent"), from, to);
    if (!headOffice) {
        // The length must be that of the prefix: code 1234 cut to 2 matches prefix 12, but cut to
        // 3 it gives 123 and does not.
        sql += QStringLiteral(" AND substr(ACC_DET_CODE, 1, ?) = ?");
        binds << prefixLength << prefix;
    }
    sql += QStringLiteral(" GROUP BY ACC_DET_CODE, ACC_DET_DESC");
    const RowSet r = s.select(sql, binds);
    for (const QVariantList& v : r.rows)
        out.push_back({city, trimmedText(v[0]), trimmedText(v[1]),
                       QVariant::fromValue(Money::fromColumn(v[2])), Money(), 2});
}

// 1 head office (1) or branch (0); 2 the sales database's name (SaleDB, or the branch's BankName);
// 3 the branch's name; 4 its customers' code prefix; 5 that prefix's length (LeftDetCode); 6 the
// to-date; 7, 8 the subsidiary range as typed; 9 the range applies to the head office's sales side
// (DifMandehFilter); 10 the minimum difference as text (empty: every customer). Rows by branch, customer,
// side.
int customerBalances(ProcCall& c) {
    Session& s = c.session();
    const bool headOffice = c.integer(1) != 0;
    const QString city = headOffice ? QString() : c.text(3).trimmed();
    const QString from = c.text(7).trimmed(), to = c.text(8).trimmed();
    std::vector<SaleFinRow> rows;
    readSales(s, rows, headOffice, c.text(2), city, c.text(6), from, to, headOffice && c.integer(9) != 0);
    readLedger(s, rows, headOffice, city, c.text(4), int(c.integer(5)), c.text(6), from, to);

    // Both sides are already in memory, so a read that throws leaves the earlier table as it was.
    s.dropTempTable(QStringLiteral("SaleFin"));
    s.exec(s.ddl(QStringLiteral("CREATE TEMP TABLE #SaleFin (TID {ID}, CityName VARCHAR(1000), det "
                                "VARCHAR(20), det_desc VARCHAR(1000), "
                                "Mondeh {MONEY}, Base VARCHAR(15), Discount {MONEY}, Base_ INTEGER)")));
    // This order becomes the TID order on insert, which the final SELECT relies on. Rows equal in
    // all three keys, such as one code with two descriptions, keep the order they were read in.
    std::stable_sort(rows.begin(), rows.end(), [](const SaleFinRow& a, const SaleFinRow& b) {
        if (int x = a.city.compare(b.city)) return x < 0;
        if (int x = a.det.compare(b.det)) return x < 0;
        return a.base < b.base;
    });
    // Amounts are stored as units of Money, and the minimum below is bound in the same units.
    for (const SaleFinRow& r : rows)
        s.execute(
            QStringLiteral("INSERT INTO #SaleFin (CityName, det, det_desc, Mondeh, Base, Discount, Base_) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {r.city, r.det, r.desc,
             r.balance.isNull() ? QVariant() : QVariant(qlonglong(r.balance.value<Money>().units())),
             r.base == 1 ? QStringLiteral("فروش") : QStringLiteral("مالي"),
             QVariant(qlonglong(r.discount.units())), r.base});

    QString sql =
        QStringLiteral("SELECT CityName, det, det_desc, Mondeh, Base, Discount, Base_ FROM #SaleFin");
    QVariantList binds;
    if (!c.text(10).trimmed().isEmpty()) {
        const std::optional<Money> minimum = Money::read(c.text(10).trimmed());
        if (!minimum) throw DbError(notAnAmountMessage());
        // The test is on the customer's sum over both sides, so the rows stay or go together.
        // Sales -250 and ledger 300 differ by 50: a minimum of 40 keeps them, 60 drops them. The
        // sign is ignored and a null balance counts as 0.
        sql += QStringLiteral(" WHERE det IN (SELECT det FROM #SaleFin GROUP BY det HAVING "
                              "abs(SUM(COALESCE(Mondeh, 0))) >= ?)");
        binds << QVariant(qlonglong(minimum->units()));
    }
    sql += QStringLiteral(" ORDER BY TID");
    RowSet result = s.select(sql, binds);
    result.readAsMoney({QStringLiteral("Discount")});
    // Converted row by row so that a null balance reaches the caller as null.
    for (QVariantList& v : result.rows)
        if (!v[3].isNull()) v[3] = QVariant::fromValue(Money::fromColumn(v[3]));
    c.setResult(std::move(result));
    return 0;
}

} // namespace

void registerCustomerBalanceProcedures(ProcedureRegistry& r) {
    r.add({QStringLiteral("CustomerBalances"),
           {P{QStringLiteral("@HeadOffice"), ParamType::Int32}, P{QStringLiteral("@SalesDB")},
            P{QStringLiteral("@CityName")}, P{QStringLiteral("@CustomerPrefix")},
            P{QStringLiteral("@LeftDetCode"), ParamType::Int32}, P{QStringLiteral("@ToDate")},
            P{QStringLiteral("@FromAgent")}, P{QStringLiteral("@ToAgent")},
            P{QStringLiteral("@PadRange"), ParamType::Int32}, P{QStringLiteral("@MinAmount")}},
           customerBalances});
}

// These declarations must match the definitions in signature and namespace, or the calls below
// will not link.
void registerDatabaseMapProcedures(ProcedureRegistry& r);
void registerItemMatchingProcedures(ProcedureRegistry& r);
void registerBranchPerformanceProcedures(ProcedureRegistry& r);
void registerBankReconciliationProcedures(ProcedureRegistry& r);

void registerReconciliationProcedures(ProcedureRegistry& r) {
    registerDatabaseMapProcedures(r);
    registerItemMatchingProcedures(r);
    registerCustomerBalanceProcedures(r);
    registerBranchPerformanceProcedures(r);
    registerBankReconciliationProcedures(r);
}

} // namespace server
