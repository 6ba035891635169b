#include "base/Codes.h"
#include "base/JalaliCalendar.h"
#include "base/Money.h"
#include "server/api/DbError.h"
#include "server/api/TurnoverModes.h"
#include "server/chart/ChartCodes.h"
#include "server/inquiry/AccountFilter.h"
#include "server/Procedures.h"
#include "server/Session.h"
#include "server/vouchers/VoucherConditionSql.h"
#include "server/vouchers/VoucherDates.h"
#include <algorithm>
#include <iterator>
#include <QHash>
#include <tuple>
#include <vector>

// The account turnover: one row per voucher row of the account combination asked for, in date
// order. Notes are left out (they are not yet vouchers), as from every ledger and report.
//
// The codes select as the inquiry windows' account combinations do (AccountFilter.h); an empty
// code leaves its level free. The period is the two dates given, or
// without them the year given; the voucher-number range and the conditions narrow it further.
//
// The four modes, and what the amount columns hold (a row's matched amount is the sum of the
// matches on its own side; its open amount is its amount less that):
//   AccountTasvieh   every row; its amounts; the quantities in the count columns
//   TotalTasvieh     every row; its open amounts; its matched amounts in the count columns
//   RemainTasvieh    the rows with an open amount; the same columns
//   AnalysisTasvieh  the rows with a match; the same columns
// "Bool" marks a row whose amount is wholly matched. The conditions on "Tasvieh" amounts and the
// amount boxes compare the amounts as shown.

namespace server {

namespace {

using P = ParamDef;

const QString kMatchedDebit =
    QStringLiteral("COALESCE((SELECT SUM(x.Amount) FROM Analysis x WHERE x.Debit_TempCode = d.Uniqueid), 0)");
const QString kMatchedCredit = QStringLiteral(
    "COALESCE((SELECT SUM(x.Amount) FROM Analysis x WHERE x.Credit_TempCode = d.Uniqueid), 0)");

QString dateArgument(const ProcCall& c, int position) {
    const QString date = c.text(position).trimmed();
    if (!date.isEmpty() && !isDate(date)) throw DbError(notADateMessage());
    return date;
}

std::optional<qint64> numberArgument(const ProcCall& c, int position) {
    const QString t = c.text(position).trimmed();
    if (t.isEmpty()) return std::nullopt;
    if (!codes::isDigitText(t) || t.size() > 18) throw DbError(QStringLiteral("شماره سند نادرست است"));
    return t.toLongLong();
}

std::optional<Money> amountArgument(const ProcCall& c, int position) {
    const QString t = c.text(position).trimmed();
    if (t.isEmpty()) return std::nullopt;
    const std::optional<Money> m = Money::read(t);
    if (!m) throw DbError(QStringLiteral("مبلغ نادرست است"));
    return m;
}

// The period: both dates, or the year's dates; a range over the turn of the century band (99 to
// 00) keeps the dates of both ends.
QString periodSql(const QString& from, const QString& to, const QString& year, QVariantList& binds) {
    QString out;
    if (from.isEmpty() && to.isEmpty()) {
        if (year.isEmpty()) return out;
        binds << year.right(2);
        return QStringLiteral(" AND SUBSTR(m.ISSUE_DATE, 1, 2) = ?");
    }
    if (!from.isEmpty() && !to.isEmpty() && from > to && dateOrder(from) <= dateOrder(to)) {
        binds << from << to;
        return QStringLiteral(" AND (m.ISSUE_DATE >= ? OR m.ISSUE_DATE <= ?)");
    }
    if (!from.isEmpty()) {
        binds << from;
        out += QStringLiteral(" AND m.ISSUE_DATE >= ?");
    }
    if (!to.isEmpty()) {
        binds << to;
        out += QStringLiteral(" AND m.ISSUE_DATE <= ?");
    }
    return out;
}

// Each row's matched amount on one side, for the rows of the codes: read apart from the rows
// themselves, where a sum per row would be a lookup per row.
QHash<qint64, Money> matchedSums(Session& s, const char* side, const QString& codes,
                                 const QVariantList& binds) {
    const RowSet sums = s.select(
        QStringLiteral("SELECT x.%1, SUM(x.Amount) FROM Analysis x JOIN AccountDetail d ON d.Uniqueid "
                       "= x.%1 WHERE 1 = 1%2 GROUP BY x.%1")
            .arg(QString::fromLatin1(side), codes),
        binds);
    QHash<qint64, Money> out;
    out.reserve(sums.rowCount());
    for (const QVariantList& r : sums.rows)
        out.insert(r.value(0).toLongLong(), Money::fromColumn(r.value(1)));
    return out;
}

// The result's columns, and the two after them that only order the rows.
enum Column {
    kBool = 0,
    kTempNo = 1,
    kDate = 2,
    kKey = 3,
    kDebit = 12,
    kCredit = 13,
    kDebitCount = 16,
    kCreditCount = 17,
    kColumns = 21,
    kOrder = 21,
    kRow = 22,
};

// The chart's codes of the ids the rows post to (the currency's name for its code), each table
// read once for the ids the rows name, where joining it would cost a lookup per row.
struct CodeColumn {
    int column;
    const char* codes;
};
const CodeColumn kCodeColumns[] = {
    {4, "SELECT Uniqueid, Cost_CODE FROM costcenter WHERE Uniqueid IN (%1)"},
    {5, "SELECT Uniqueid, cost_SUB_CODE FROM costcentersub WHERE Uniqueid IN (%1)"},
    {6, "SELECT Uniqueid, ACC_DET_CODE FROM AccDetails WHERE Uniqueid IN (%1)"},
    {7, "SELECT Uniqueid, ACC_DET_CODE FROM AccDetails WHERE Uniqueid IN (%1)"},
    {8, "SELECT Uniqueid, ACC_MAIN_CODE FROM AccMain WHERE Uniqueid IN (%1)"},
    {9, "SELECT Uniqueid, ACC_AGENT_CODE FROM AccAgents WHERE Uniqueid IN (%1)"},
    {10, "SELECT Uniqueid, ACC_AGENT_SUB_CODE FROM AccAgentsSub WHERE Uniqueid IN (%1)"},
    {14, "SELECT EXCH_CODE, EXCH_NAME FROM ExchangeKind WHERE EXCH_CODE IN (%1)"},
};
constexpr int kCodeCount = int(std::size(kCodeColumns));

// A column's integer, read without a conversion where the engine gave one.
qint64 integer(const QVariant& v) {
    if (v.typeId() == QMetaType::LongLong) return *static_cast<const qlonglong*>(v.constData());
    return v.toLongLong();
}

// "yymmdd" as a number, which orders as the text does.
int dateNumber(const QVariant& v) {
    if (v.typeId() != QMetaType::QString) return v.toString().toInt();
    return QStringView(*static_cast<const QString*>(v.constData())).toInt();
}

// The rows as the listing gives them: in the vouchers' order (date, the order of the day's
// vouchers with none first, temporary number, then each voucher's rows in row order), with the
// amounts the mode shows, the rows it keeps, "Bool" for a wholly matched row, and codes in place
// of ids. Done here in two passes rather than by the engine, which would carry every column
// through its sort and look each code up a row at a time. The amounts stay the integer counts the
// columns hold, which readers take as amounts.
void finishRows(Session& s, RowSet& rows, TurnoverMode mode, const QString& codes,
                const QVariantList& codeBinds) {
    struct Key {
        int date; // "yymmdd" as a number orders as the text does
        bool ordered;
        qint64 order, tempNo, row, key;
        int index;
    };
    std::vector<Key> keys;
    keys.reserve(rows.rowCount());
    QHash<qint64, QVariant> code[kCodeCount];
    qint64 last[kCodeCount] = {};
    for (int i = 0; i < rows.rowCount(); ++i) {
        const QVariant* r = std::as_const(rows.rows)[i].constData();
        keys.push_back({dateNumber(r[kDate]), !r[kOrder].isNull(), integer(r[kOrder]), integer(r[kTempNo]),
                        integer(r[kRow]), integer(r[kKey]), i});
        for (int c = 0; c < kCodeCount; ++c) {
            const QVariant& v = r[kCodeColumns[c].column];
            if (v.isNull()) continue;
            const qint64 id = integer(v);
            if (id != last[c]) code[c].insert(last[c] = id, QVariant());
        }
    }
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        return std::tie(a.date, a.ordered, a.order, a.tempNo, a.row, a.key) <
               std::tie(b.date, b.ordered, b.order, b.tempNo, b.row, b.key);
    });
    for (int c = 0; c < kCodeCount; ++c) {
        if (code[c].isEmpty()) continue;
        QVariantList ids;
        QStringList marks;
        for (auto it = code[c].cbegin(); it != code[c].cend(); ++it) {
            ids << it.key();
            marks << QStringLiteral("?");
        }
        const RowSet found =
            s.select(QString::fromLatin1(kCodeColumns[c].codes).arg(marks.join(QLatin1Char(','))), ids);
        for (const QVariantList& f : found.rows)
            code[c][f.value(0).toLongLong()] = f.value(1).toString();
    }
    const QHash<qint64, Money> matchedDebit = matchedSums(s, "Debit_TempCode", codes, codeBinds);
    const QHash<qint64, Money> matchedCredit = matchedSums(s, "Credit_TempCode", codes, codeBinds);

    const bool account = mode == TurnoverMode::Account;
    qint64 lastId[kCodeCount] = {};
    QVariant lastCode[kCodeCount];
    QList<QVariantList> kept;
    kept.reserve(rows.rowCount());
    for (const Key& k : keys) {
        QVariantList& row = rows.rows[k.index];
        QVariant* r = row.data();
        const auto d = matchedDebit.constFind(k.key), c = matchedCredit.constFind(k.key);
        const bool matched = d != matchedDebit.cend() || c != matchedCredit.cend();
        if (mode == TurnoverMode::Analysis && !matched) continue;
        if (!matched) {
            // Nothing matched: the open amounts are the amounts.
            if (mode == TurnoverMode::Remain && integer(r[kDebit]) == 0 && integer(r[kCredit]) == 0) continue;
            r[kBool] = 0;
            if (!account) r[kDebitCount] = r[kCreditCount] = qlonglong(0);
        } else {
            const Money md = d != matchedDebit.cend() ? *d : Money(),
                        mc = c != matchedCredit.cend() ? *c : Money();
            const Money openDebit = Money::fromColumn(r[kDebit]) - md,
                        openCredit = Money::fromColumn(r[kCredit]) - mc;
            if (mode == TurnoverMode::Remain && openDebit.isZero() && openCredit.isZero()) continue;
            r[kBool] = openDebit.isZero() && openCredit.isZero() ? 1 : 0;
            if (!account) {
                r[kDebit] = qlonglong(openDebit.units());
                r[kCredit] = qlonglong(openCredit.units());
                r[kDebitCount] = qlonglong(md.units());
                r[kCreditCount] = qlonglong(mc.units());
            }
        }
        for (int i = 0; i < kCodeCount; ++i) {
            QVariant& v = r[kCodeColumns[i].column];
            if (v.isNull()) continue;
            const qint64 id = integer(v);
            if (id != lastId[i]) lastCode[i] = code[i].value(lastId[i] = id);
            v = lastCode[i];
        }
        row.resize(kColumns);
        kept.append(std::move(row));
    }
    rows.rows = std::move(kept);
    rows.columns.resize(kColumns);
}

// Positions: 1 year, 2 month (not used: the period is given), 3 general, 4 subsidiary, 5 second
// subsidiary, 6 detail, 7 second detail, 8 cost centre, 9 second cost centre, 10 temporary number,
// 11 row description contains, 12 debit, 13 credit, 14 mode, 15 conditions, 16 from, 17 to,
// 18 group, 19 and 20 the temporary-number range, 21 the most rows to give (empty: all of them).
//
// With a number of rows the engine orders the rows and gives the first ones only, the rows of the
// listing's first screen: the same rows the whole listing begins with, finished alike, read
// without carrying the rest through the session.
int spDetail2(ProcCall& c) {
    Session& s = c.session();
    const std::optional<TurnoverMode> mode = turnoverModeFromText(c.text(14));
    if (!mode) throw DbError(QStringLiteral("نوع گردش حساب نادرست است"));
    VoucherConditions where = conditionsArgument(c.arg(15));
    if (const auto n = numberArgument(c, 10)) where.add({FilterColumn::TempNo, FilterOp::Equal, *n});
    if (const auto n = numberArgument(c, 19)) where.add({FilterColumn::TempNo, FilterOp::GreaterEqual, *n});
    if (const auto n = numberArgument(c, 20)) where.add({FilterColumn::TempNo, FilterOp::LessEqual, *n});
    const QString description = c.text(11).trimmed();
    if (!description.isEmpty()) where.add({FilterColumn::RowDescription, FilterOp::Contains, description});
    if (const auto m = amountArgument(c, 12))
        where.add({FilterColumn::TurnoverDebit, FilterOp::Equal, m->toVariant()});
    if (const auto m = amountArgument(c, 13))
        where.add({FilterColumn::TurnoverCredit, FilterOp::Equal, m->toVariant()});
    const std::optional<qint64> firstRows = numberArgument(c, 21);

    const bool analysis = *mode != TurnoverMode::Account;
    const QString shownDebit = analysis ? QStringLiteral("(d.Debit_Amount - %1)").arg(kMatchedDebit)
                                        : QStringLiteral("d.Debit_Amount");
    const QString shownCredit = analysis ? QStringLiteral("(d.Credit_Amount - %1)").arg(kMatchedCredit)
                                         : QStringLiteral("d.Credit_Amount");

    // The codes first: with any of them the rows are read from their own indexes and their heads
    // looked up (on SQLite that order is asked for; its planner would otherwise walk every head of
    // the period).
    QVariantList codeBinds;
    const AccountCodes account{c.columnText(18, 60), c.columnText(3, 60), c.columnText(4, 60),
                               c.columnText(5, 60),  c.columnText(6, 60), c.columnText(7, 60),
                               c.columnText(8, 60),  c.columnText(9, 60)};
    const QString filter = accountFilterSql(s, readCodeLengths(s), account, QStringLiteral("d"), codeBinds);
    const bool anyCode = !filter.isEmpty();
    const QString codes = anyCode ? QStringLiteral(" AND ") + filter : QString();
    QVariantList binds = codeBinds;
    const QString join = anyCode && s.isSQLite() ? QStringLiteral("CROSS JOIN") : QStringLiteral("JOIN");
    QString sql =
        QStringLiteral(
            "SELECT 0 AS Bool, m.ACC_DOC_TEMP_NO AS ACC_DOC_TEMP_NO, m.ISSUE_DATE AS issue_date, "
            "d.Uniqueid AS expr1, d.CostCode1 AS COST_CODE, d.costcode2 AS cost_sub_CODE, "
            "d.ACC_DET_CODE AS expr5, d.Acc_Det_Code2 AS acc_det_sub_code, d.ACC_MAIN_CODE AS expr3, "
            "d.ACC_AGENT_CODE AS expr4, d.ACC_AGENT_CODE2 AS acc_agent_sub_code, "
            "d.Description AS Description, d.Debit_Amount AS debit_amount, d.Credit_Amount AS credit_amount, "
            "d.EXCH_CODE AS exch_code, d.EXCH_AMOUNT AS exch_amount, d.debAmount AS DebAmount, "
            "d.CreAmount AS creamount, d.Paygiridate AS paygiridate, d.PaygiriDesc AS paygiridesc, "
            "'' AS hesab_type, m.rowid AS docorder, d.ACC_DOC_ROW AS docrow "
            "FROM AccountDetail d %1 AccountMaster m ON m.Uniqueid = d.masterid "
            "WHERE m.Note = 0")
            .arg(join);
    sql += codes;
    sql += periodSql(dateArgument(c, 16), dateArgument(c, 17), c.text(1).trimmed(), binds);
    FilterAliases aliases;
    aliases.turnoverDebit = shownDebit;
    aliases.turnoverCredit = shownCredit;
    aliases.foldedRowDescription = QStringLiteral("d.FoldedDescription");
    sql += conditionsSql(where, binds, aliases);
    if (firstRows) {
        // The rows the finishing pass keeps, in its order.
        if (*mode == TurnoverMode::Remain)
            sql += QStringLiteral(" AND (%1 <> 0 OR %2 <> 0)").arg(shownDebit, shownCredit);
        if (*mode == TurnoverMode::Analysis)
            sql +=
                QStringLiteral(" AND (EXISTS (SELECT 1 FROM Analysis x WHERE x.Debit_TempCode = d.Uniqueid) "
                               "OR EXISTS (SELECT 1 FROM Analysis x WHERE x.Credit_TempCode = d.Uniqueid))");
        sql += QStringLiteral(
            " ORDER BY m.ISSUE_DATE, CASE WHEN m.rowid IS NULL THEN 0 ELSE 1 END, m.rowid, "
            "CASE WHEN length(m.ACC_DOC_TEMP_NO) <= 18 THEN CAST(m.ACC_DOC_TEMP_NO AS BIGINT) ELSE 0 END, "
            "COALESCE(d.ACC_DOC_ROW, 0), d.Uniqueid LIMIT ?");
        binds << *firstRows;
    }
    RowSet rows = s.select(sql, binds);
    finishRows(s, rows, *mode, codes, codeBinds);
    c.setResult(std::move(rows));
    return 0;
}

} // namespace

void registerTurnoverProcedures(ProcedureRegistry& r) {
    constexpr ParamType Text = ParamType::Text, Conditions = ParamType::Conditions;
    r.add({QStringLiteral("spDetail2_"),
           {P{"Year", Text},       P{"Month", Text},  P{"Kol", Text},         P{"Moien1", Text},
            P{"Moien2", Text},     P{"Taf1", Text},   P{"Taf2", Text},        P{"Markaz1", Text},
            P{"Markaz2", Text},    P{"DocRow", Text}, P{"Descript", Text},    P{"DebAmount", Text},
            P{"CredAmount", Text}, P{"Mode", Text},   P{"Where", Conditions}, P{"FromDate", Text},
            P{"ToDate", Text},     P{"Group", Text},  P{"DocNFrom", Text},    P{"DocNTo", Text},
            P{"FirstRows", Text}},
           spDetail2,
           true});
}

} // namespace server
