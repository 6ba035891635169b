#include "base/JalaliCalendar.h"
#include "base/Money.h"
#include "server/api/DbError.h"
#include "server/inquiry/AccountBalances.h"
#include "server/Procedures.h"
#include "server/reconciliation/DatabaseMap.h"
#include "server/reconciliation/MatchingKeys.h"
#include "server/Session.h"
#include "server/vouchers/VoucherDates.h"

#include <algorithm>
#include <optional>
#include <vector>

// The bank reconciliation: the open items of a current account's ledger rows and bank-statement
// lines over a period, the balances of both at its ends, the statements of the period, and the
// branches' bank accounts. Where the statements are kept is told in README.md beside this file.
//
// The date rule: an item belongs to the period when it is dated in it, both ends included; a
// balance at the start of the period leaves the from-date out, one at its end takes the to-date
// in. With the open items so chosen, the ledger balance carried through them gives the statement
// balance whatever the data. Dates compare as full dates through the calendar's century rule.

namespace server {

namespace {

using P = ParamDef;

// The map's name of the head office's bank-statement database.
const QString kHeadOfficeBank = QStringLiteral("Bank");

struct BankDatabase {
    QString name;      // as the map knows it
    bool bills = true; // BankBillMaster form, else Bankdocs
    std::unique_ptr<Session> session;
};

// The bank database of a branch (the name of its row of the map), or the head office's for an
// empty name; read on a connection of its own, so SQLite's main connection attaches nothing.
BankDatabase openBank(Session& s, const QString& bankName) {
    BankDatabase b;
    b.name = bankName.trimmed().isEmpty() ? kHeadOfficeBank : bankName.trimmed();
    b.session = openMappedDatabase(s, QStringLiteral("bankname"), b.name);
    b.bills = bankStatementForm(s, b.name) == QLatin1String("BankBillMaster");
    return b;
}

struct BankAccount {
    qint64 id = 0;
    QString detail; // AccDetail or Acctcode
};

std::optional<qint64> wholeNumber(const QString& text) {
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

// The accounts of the bank database; few rows, matched here by the rules of each form.
std::vector<BankAccount> accounts(BankDatabase& b) {
    const RowSet r =
        b.session->select(b.bills ? QStringLiteral("SELECT AccountCode, AccDetail FROM BankAccounts")
                                  : QStringLiteral("SELECT Accountid, Acctcode FROM Accounts"));
    std::vector<BankAccount> out;
    for (const QVariantList& v : r.rows)
        out.push_back({v[0].toLongLong(), v[1].toString().trimmed()});
    return out;
}

// The account of a ledger detail code: in the BankBillMaster form the one whose AccDetail is "1"
// and the code's last nine characters, in the Bankdocs form the one whose Acctcode is the code's
// last six characters. Nothing for an empty code; refused when the bank has no such account.
std::optional<BankAccount> accountOfDetail(BankDatabase& b, const QString& detail) {
    const QString det = detail.trimmed();
    if (det.isEmpty()) return std::nullopt;
    const QString wanted = b.bills ? QLatin1Char('1') + det.right(9) : det.right(6);
    for (const BankAccount& a : accounts(b))
        if (a.detail == wanted) return a;
    throw DbError(QStringLiteral("حساب تفصيلي %1 در صورتحسابهاي بانك «%2» حسابي ندارد").arg(det, b.name));
}

// The account of a bank account number: AccountCode in the BankBillMaster form, Acctcode read as a
// whole number in the Bankdocs form (leading zeros do not count).
std::optional<BankAccount> accountOfNumber(BankDatabase& b, const QString& number) {
    const std::optional<qint64> n = wholeNumber(number);
    if (!n) return std::nullopt;
    for (const BankAccount& a : accounts(b))
        if (b.bills ? a.id == *n : wholeNumber(a.detail) == n) return a;
    return std::nullopt;
}

struct Statement {
    qint64 id = 0;
    QString date;
    Money before, after;
};

// The account's statements (bills or daily documents) in date order.
std::vector<Statement> statements(BankDatabase& b, qint64 account) {
    const RowSet r = b.session->select(
        b.bills ? QStringLiteral("SELECT BillId, Billdate, Sumbefore, Sumafter FROM BankBillMaster WHERE "
                                 "AccountCode = ?")
                : QStringLiteral("SELECT bankdocid, bankdocdate, BeginCredit, EndCredit FROM Bankdocs WHERE "
                                 "Accountid = ?"),
        {account});
    std::vector<Statement> out;
    out.reserve(r.rowCount());
    for (const QVariantList& v : r.rows)
        out.push_back(
            {v[0].toLongLong(), v[1].toString().trimmed(), Money::fromColumn(v[2]), Money::fromColumn(v[3])});
    std::sort(out.begin(), out.end(), [](const Statement& x, const Statement& y) {
        const qint64 a = dateOrder(x.date), c = dateOrder(y.date);
        return a != c ? a < c : x.id < y.id;
    });
    return out;
}

// The statement lines' table, joined to their statement, with the line's date as `d`.
QString linesSource(const BankDatabase& b) {
    return b.bills ? QStringLiteral("BankBillDetail l JOIN BankBillMaster m ON m.BillId = l.BillId WHERE "
                                    "m.AccountCode = ?")
                   : QStringLiteral("BankdocItems l JOIN Bankdocs m ON m.bankdocid = l.bankdocid WHERE "
                                    "m.Accountid = ?");
}
QString lineDate(const BankDatabase& b) {
    return b.bills ? QStringLiteral("l.RowDate") : QStringLiteral("m.bankdocdate");
}

// " AND ..." keeping the "yymmdd" dates of `column` before `date` (or up to it, `inclusive`; an
// empty date keeps all), as text comparisons: the years 80 to 99 come before 00 to 79.
QString beforeDateSql(const QString& column, const QString& date, bool inclusive, QVariantList& binds) {
    if (date.isEmpty()) return QString();
    const QString pivot = QString::number(kShortYearPivot);
    const QString op = inclusive ? QStringLiteral("<=") : QStringLiteral("<");
    binds << pivot << date;
    return date.left(2).toInt() >= kShortYearPivot
               ? QStringLiteral(" AND %1 >= ? AND %1 %2 ?").arg(column, op)
               : QStringLiteral(" AND (%1 >= ? OR %1 %2 ?)").arg(column, op);
}

// The statement's balance (what the bank owes the account: credits less debits) before the
// account's first line, then moved by the lines before `before` or through `through` (full dates).
Money statementBalance(BankDatabase& b, const BankAccount& a, const QString& before, const QString& through) {
    const std::vector<Statement> all = statements(b, a.id);
    const Money start = all.empty() ? Money() : all.front().before;
    QVariantList binds{a.id};
    QString sql = QStringLiteral("SELECT SUM(l.Credit), SUM(l.Debit) FROM ") + linesSource(b);
    if (!before.isEmpty()) sql += beforeDateSql(lineDate(b), before, false, binds);
    if (!through.isEmpty()) sql += beforeDateSql(lineDate(b), through, true, binds);
    const RowSet r = b.session->select(sql, binds);
    return start + Money::fromColumn(r.value(0, 0)) - Money::fromColumn(r.value(0, 1));
}

const QString kLedgerRows =
    QStringLiteral("FROM AccountMaster m JOIN AccountDetail d ON d.masterid = m.Uniqueid WHERE m.Note = 0");

QString marks(int n) {
    QStringList m;
    for (int i = 0; i < n; ++i)
        m << QStringLiteral("?");
    return m.join(QLatin1Char(','));
}

// The ids of a column's rows whose text is `value`.
QVariantList ids(Session& s, const QString& sql, const QString& value) {
    QVariantList out;
    for (const QVariantList& v : s.select(sql, {value}).rows)
        out << v[0];
    return out;
}

// The account's rows: of the subsidiary (its full code: general, subsidiary and second-level
// parts) and of the detail account, each only when given. The codes are looked up first, so that
// the rows are chosen by their keys.
QString accountTerms(Session& s, const QString& agent, const QString& detail, QVariantList& binds) {
    QString sql;
    if (!agent.trimmed().isEmpty()) {
        const QVariantList agents =
            ids(s,
                QStringLiteral("SELECT ag.Uniqueid FROM AccAgents ag JOIN AccMain am ON "
                               "am.Uniqueid = ag.ACC_MAIN_CODE WHERE am.ACC_MAIN_CODE || "
                               "ag.ACC_AGENT_CODE = ?"),
                agent.trimmed());
        const QVariantList subs =
            ids(s,
                QStringLiteral("SELECT sub.Uniqueid FROM AccAgentsSub sub JOIN AccAgents ag ON "
                               "ag.Uniqueid = sub.ACC_AGENT_CODE JOIN AccMain am ON am.Uniqueid "
                               "= ag.ACC_MAIN_CODE WHERE am.ACC_MAIN_CODE || ag.ACC_AGENT_CODE "
                               "|| sub.ACC_AGENT_SUB_CODE = ?"),
                agent.trimmed());
        QStringList either;
        if (!agents.isEmpty())
            either << QStringLiteral("(d.ACC_AGENT_CODE IN (%1) AND d.ACC_AGENT_CODE2 IS NULL)")
                          .arg(marks(agents.size()));
        if (!subs.isEmpty()) either << QStringLiteral("d.ACC_AGENT_CODE2 IN (%1)").arg(marks(subs.size()));
        if (either.isEmpty()) either << QStringLiteral("1 = 0");
        sql += QStringLiteral(" AND (") + either.join(QStringLiteral(" OR ")) + QLatin1Char(')');
        binds << agents << subs;
    }
    if (!detail.trimmed().isEmpty()) {
        const QVariantList dets = ids(
            s, QStringLiteral("SELECT Uniqueid FROM AccDetails WHERE ACC_DET_CODE = ?"), detail.trimmed());
        sql += dets.isEmpty() ? QStringLiteral(" AND 1 = 0")
                              : QStringLiteral(" AND d.ACC_DET_CODE IN (%1)").arg(marks(dets.size()));
        binds << dets;
    }
    return sql;
}

// One item of either source on one side.
struct Item {
    Money amount;
    QString key; // the cheque or transfer number, leading zeros dropped
    qint64 order = 0;
    bool ledger = true;
    qint64 id = 0; // the row's or line's key, to keep equal items in the order they were written
    QString date, number;
    qint64 doc = 0;
    QVariant userid;
    bool open = true;
};

QString numberKey(const QString& number) {
    return matching::RemoveZero(number.trimmed());
}

// An item of a row that begins with its date, debit, credit, number and key. The side's amount
// is the debit of a ledger row on the debit side, the credit of a statement line there.
Item itemOf(const QVariantList& v, bool ledger, bool debit) {
    Item i;
    i.ledger = ledger;
    i.amount = Money::fromColumn(debit == ledger ? v[1] : v[2]);
    i.date = v[0].toString().trimmed();
    i.number = v[3].toString().trimmed();
    i.key = numberKey(i.number);
    i.order = dateOrder(i.date);
    i.id = v[4].toLongLong();
    return i;
}

// Ledger rows of the period on one side (`debit`: debit rows) of the account.
void readLedger(Session& s, std::vector<Item>& out, bool debit, const QString& from, const QString& to,
                const QString& detail, const QString& agent) {
    QVariantList binds;
    // The terms are added one after the other: each appends its bound values.
    QString sql =
        QStringLiteral("SELECT m.ISSUE_DATE, d.Debit_Amount, d.Credit_Amount, d.PaygiriDesc, d.Uniqueid, "
                       "m.ACC_DOC_TEMP_NO, m.userid ") +
        kLedgerRows;
    sql += accountTerms(s, agent, detail, binds);
    sql += issueDateSql(QStringLiteral("m.ISSUE_DATE"), from, to, binds);
    sql += debit ? QStringLiteral(" AND d.Debit_Amount > 0") : QStringLiteral(" AND d.Credit_Amount > 0");
    const RowSet r = s.select(sql, binds);
    out.reserve(out.size() + r.rowCount());
    for (const QVariantList& v : r.rows) {
        Item i = itemOf(v, true, debit);
        i.doc = wholeNumber(v[5].toString()).value_or(0);
        i.userid = v[6];
        out.push_back(std::move(i));
    }
}

// Statement lines of the period on the same side: a ledger debit is a credit of the statement.
void readStatement(BankDatabase& b, const BankAccount& a, std::vector<Item>& out, bool debit,
                   const QString& from, const QString& to) {
    QVariantList binds{a.id};
    const QString sql =
        QStringLiteral("SELECT %1, l.Debit, l.Credit, l.DocNo, l.Uniqueid FROM ").arg(lineDate(b)) +
        linesSource(b) + issueDateSql(lineDate(b), from, to, binds) +
        (debit ? QStringLiteral(" AND l.Credit > 0") : QStringLiteral(" AND l.Debit > 0"));
    const RowSet r = b.session->select(sql, binds);
    out.reserve(out.size() + r.rowCount());
    for (const QVariantList& v : r.rows)
        out.push_back(itemOf(v, false, debit));
}

// Pairs each ledger item with a statement item of the same amount and number, earliest first;
// what is left over on either side stays open. Sorting makes it O(n log n).
void pairItems(std::vector<Item>& items) {
    std::vector<size_t> order(items.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t x, size_t y) {
        const Item &a = items[x], &b = items[y];
        if (a.amount != b.amount) return a.amount < b.amount;
        if (int c = a.key.compare(b.key)) return c < 0;
        if (a.order != b.order) return a.order < b.order;
        if (a.ledger != b.ledger) return a.ledger;
        return a.id < b.id;
    });
    for (size_t start = 0; start < order.size();) {
        size_t end = start;
        while (end < order.size() && items[order[end]].amount == items[order[start]].amount &&
               items[order[end]].key == items[order[start]].key)
            ++end;
        size_t ledger = start, bank = start;
        for (;;) {
            while (ledger < end && !items[order[ledger]].ledger)
                ++ledger;
            while (bank < end && items[order[bank]].ledger)
                ++bank;
            if (ledger == end || bank == end) break;
            items[order[ledger++]].open = false;
            items[order[bank++]].open = false;
        }
        start = end;
    }
}

// Rows per multi-row insert: SQLite binds slower as a statement grows, PostgreSQL gains from
// fewer statements; both well under the engines' limits of bound values.
void insertRows(Session& s, const QString& head, int columns, const std::vector<QVariantList>& rows) {
    const size_t batch = s.isSQLite() ? 400 : 3000;
    QStringList marks;
    for (int i = 0; i < columns; ++i)
        marks << QStringLiteral("?");
    const QString one = QLatin1Char('(') + marks.join(QLatin1Char(',')) + QLatin1Char(')');
    for (size_t start = 0; start < rows.size(); start += batch) {
        const size_t end = std::min(rows.size(), start + batch);
        QStringList values;
        QVariantList binds;
        binds.reserve(int(end - start) * columns);
        for (size_t i = start; i < end; ++i) {
            values << one;
            binds << rows[i];
        }
        s.execute(head + QStringLiteral(" VALUES ") + values.join(QLatin1Char(',')), binds);
    }
}

// 1 from-date, 2 to-date, 3 detail code, 4 subsidiary code (either may be empty: not limited),
// 5 bank database (empty: the head office's). Adds the account's open items of one side to the
// caller's #ConfRes; returns their number.
int openItems(ProcCall& c, bool debit) {
    Session& s = c.session();
    const QString from = c.text(1).trimmed(), to = c.text(2).trimmed();
    std::vector<Item> items;
    readLedger(s, items, debit, from, to, c.text(3), c.text(4));
    BankDatabase bank = openBank(s, c.text(5));
    if (const std::optional<BankAccount> a = accountOfDetail(bank, c.text(3)))
        readStatement(bank, *a, items, debit, from, to);
    bank.session.reset();
    pairItems(items);
    // The ledger's first, each source by date.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.ledger != b.ledger) return a.ledger;
        return a.order != b.order ? a.order < b.order : a.id < b.id;
    });

    qint64 tid = s.scalar(QStringLiteral("SELECT COALESCE(MAX(TID), 0) FROM #ConfRes")).toLongLong();
    const QString det = c.text(3).trimmed(), agent = c.text(4).trimmed();
    const QString detDesc =
        s.scalar(QStringLiteral("SELECT MAX(ACC_DET_DESC) FROM AccDetails WHERE ACC_DET_CODE = ?"), {det})
            .toString();
    std::vector<QVariantList> rows;
    for (const Item& i : items) {
        if (!i.open) continue;
        rows.push_back({++tid, 0, detDesc, det, QString(), i.number, QString(), qlonglong(i.amount.units()),
                        i.date, debit ? 1 : 0, i.ledger ? 0 : 1, i.ledger ? QVariant(i.doc) : QVariant(),
                        agent, i.ledger ? i.userid : QVariant()});
    }
    insertRows(
        s,
        QStringLiteral("INSERT INTO #ConfRes (TID, selected, Acc_Det_Desc, acc_det_code, pagiridate, "
                       "pagiridesc, descrip, credit_amount, issue_date, Iscredit, Finance, doc, agent, "
                       "userid)"),
        14, rows);
    return int(rows.size());
}

int bankOpenDebit(ProcCall& c) {
    return openItems(c, true);
}
int bankOpenCredit(ProcCall& c) {
    return openItems(c, false);
}

// 1 date, 2 subsidiary code, 3 detail code; 4 out: the ledger balance (debit less credit) of the
// account's rows dated up to the date, that day included.
int mandehdaftar(ProcCall& c) {
    Session& s = c.session();
    QVariantList binds;
    QString sql = QStringLiteral("SELECT SUM(d.Debit_Amount), SUM(d.Credit_Amount) ") + kLedgerRows;
    sql += accountTerms(s, c.text(2), c.text(3), binds);
    sql += beforeDateSql(QStringLiteral("m.ISSUE_DATE"), c.text(1).trimmed(), true, binds);
    const RowSet r = s.select(sql, binds);
    c.setOut(4, (Money::fromColumn(r.value(0, 0)) - Money::fromColumn(r.value(0, 1))).toVariant());
    return 0;
}

// The statement's balances of the account of `detail` at the start of the period (the from-date
// left out) and at its end (the to-date taken in); 0 for an empty code.
std::pair<Money, Money> statementBalances(Session& s, const QString& bankName, const QString& detail,
                                          const QString& from, const QString& to) {
    BankDatabase bank = openBank(s, bankName);
    const std::optional<BankAccount> a = accountOfDetail(bank, detail);
    if (!a) return {};
    return {statementBalance(bank, *a, from.trimmed(), QString()),
            statementBalance(bank, *a, QString(), to.trimmed())};
}

// 1 from-date, 2 to-date, 3 detail code; 4, 5 out: the head office's statement balances.
int mandehsourat(ProcCall& c) {
    const auto [opening, closing] =
        statementBalances(c.session(), QString(), c.text(3), c.text(1), c.text(2));
    c.setOut(4, opening.toVariant());
    c.setOut(5, closing.toVariant());
    return 0;
}

// 1 from-date, 2 to-date, 3 detail code, 4 the branch's bank database; 5, 6 out: its statement
// balances, as mandehsourat gives the head office's.
int branchStatementBalances(ProcCall& c) {
    const auto [opening, closing] =
        statementBalances(c.session(), c.text(4), c.text(3), c.text(1), c.text(2));
    c.setOut(5, opening.toVariant());
    c.setOut(6, closing.toVariant());
    return 0;
}

// 1 from-date, 2 to-date, 3 bank account number, 4 subsidiary code, 5 bank database (empty: the
// head office's). Adds to the caller's #BankConfRes the account's statements dated in the period,
// each with the closing balance of the statement before it (0 for the first one).
int banklist(ProcCall& c) {
    Session& s = c.session();
    BankDatabase bank = openBank(s, c.text(5));
    const std::optional<BankAccount> a = accountOfNumber(bank, c.text(3));
    if (!a) return 0;
    const qint64 from = c.text(1).trimmed().isEmpty() ? 0 : dateOrder(c.text(1).trimmed());
    const qint64 to = c.text(2).trimmed().isEmpty() ? 0 : dateOrder(c.text(2).trimmed());
    std::vector<QVariantList> rows;
    Money last;
    qint64 tid = s.scalar(QStringLiteral("SELECT COALESCE(MAX(TID), 0) FROM #BankConfRes")).toLongLong();
    for (const Statement& st : statements(bank, a->id)) {
        const qint64 d = dateOrder(st.date);
        if ((!from || d >= from) && (!to || d <= to))
            rows.push_back({++tid, bank.name, c.text(4).trimmed(), c.text(3).trimmed(), a->detail,
                            qlonglong(st.before.units()), qlonglong(st.after.units()),
                            qlonglong(last.units()), st.date});
        last = st.after;
    }
    insertRows(
        s,
        QStringLiteral("INSERT INTO #BankConfRes (TID, bankname, AccAgent, AccDetail, BDetail, SumBefore, "
                       "SumAfter, Lastbefore, Billdate)"),
        9, rows);
    return int(rows.size());
}

// Fills the caller's #List with the branches' bank accounts, by city, then account description.
int makeSouratList(ProcCall& c) {
    Session& s = c.session();
    RowSet r =
        s.select(QStringLiteral("SELECT b.CityName, b.BankName, b.Agent, b.DetCode, COALESCE(b.Account, "
                                "(SELECT MAX(ACC_DET_DESC) FROM "
                                "AccDetails WHERE ACC_DET_CODE = b.DetCode), '') FROM BranchBankAccounts b"));
    std::vector<QVariantList> rows;
    for (QVariantList& v : r.rows)
        rows.push_back({0, v[0].toString().trimmed(), v[1].toString().trimmed(), v[2].toString().trimmed(),
                        v[3].toString().trimmed(), v[4].toString().trimmed()});
    // Code-point order on both engines, whatever the server's collation.
    std::sort(rows.begin(), rows.end(), [](const QVariantList& a, const QVariantList& b) {
        if (int x = a[1].toString().compare(b[1].toString())) return x < 0;
        return a[5].toString() < b[5].toString();
    });
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i][0] = qlonglong(i + 1);
    insertRows(s, QStringLiteral("INSERT INTO #List (TID, CityName, bankname, agent, det, Account)"), 6,
               rows);
    return int(rows.size());
}

} // namespace

void registerBankReconciliationProcedures(ProcedureRegistry& r) {
    const QList<ParamDef> openItemParams{P{QStringLiteral("@FromDate")}, P{QStringLiteral("@ToDate")},
                                         P{QStringLiteral("@DetCode")}, P{QStringLiteral("@Agent")},
                                         P{QStringLiteral("@BankName")}};
    // They write only the caller's temporary tables: no write lock of the database is taken.
    r.add({QStringLiteral("BankOpendebit"), openItemParams, bankOpenDebit, true});
    r.add({QStringLiteral("BankOpencredit"), openItemParams, bankOpenCredit, true});
    r.add({QStringLiteral("Banklist"),
           {P{QStringLiteral("@FromDate")}, P{QStringLiteral("@ToDate")}, P{QStringLiteral("@AccountNo")},
            P{QStringLiteral("@Agent")}, P{QStringLiteral("@BankName")}},
           banklist,
           true});
    r.add({QStringLiteral("mandehdaftar"),
           {P{QStringLiteral("@Date")}, P{QStringLiteral("@Agent")}, P{QStringLiteral("@DetCode")},
            P{QStringLiteral("@Mandeh"), ParamType::Money, true}},
           mandehdaftar,
           true});
    r.add({QStringLiteral("mandehsourat"),
           {P{QStringLiteral("@FromDate")}, P{QStringLiteral("@ToDate")}, P{QStringLiteral("@DetCode")},
            P{QStringLiteral("@Avval"), ParamType::Money, true},
            P{QStringLiteral("@Akhar"), ParamType::Money, true}},
           mandehsourat,
           true});
    r.add({QStringLiteral("BranchStatementBalances"),
           {P{QStringLiteral("@FromDate")}, P{QStringLiteral("@ToDate")}, P{QStringLiteral("@DetCode")},
            P{QStringLiteral("@BankName")}, P{QStringLiteral("@Avval"), ParamType::Money, true},
            P{QStringLiteral("@Akhar"), ParamType::Money, true}},
           branchStatementBalances,
           true});
    r.add({QStringLiteral("MakeSouratList"), {}, makeSouratList, true});
}

} // namespace server
