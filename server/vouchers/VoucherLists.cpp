#include "server/vouchers/VoucherLists.h"

#include "base/JalaliCalendar.h"
#include "server/api/DbError.h"
#include "server/core/SessionRights.h"
#include "server/Procedures.h"
#include "server/reports/ReportConditionSql.h"
#include "server/Session.h"
#include "server/vouchers/VoucherConditionSql.h"

#include <limits>
#include <QSqlQuery>
#include <QStringList>

// The voucher lists' reads: the list of the user's vouchers (frmAccountMaster), the browsing list of
// every user's vouchers (frmAccountMasterV1), read a page at a time, and the sets their prints take.
// The client sends the range, the conditions as values and the page's place; who reads, whether he
// is of the administrator group and which fiscal year come from the session alone.

namespace server {

namespace {

const QString kNoLogin = QStringLiteral("اجازه كار با سيستم را نداريد");
const QString kBadLimit = QStringLiteral("اندازه صفحه فهرست اسناد نادرست است");

// What the session decides about a list.
struct Viewer {
    qint64 userId = 0;
    bool administrator = false;
    QString year;            // the two digits that begin the fiscal year's dates
    bool nullsFirst = false; // where the engine sorts NULL import numbers
};

Viewer viewer(const Session& s) {
    const SessionInfo& who = s.info();
    if (who.userId <= 0) throw DbError(kNoLogin);
    return {who.userId, isAdministrator(who), ShortYearText(who.fiscalYear), s.isSQLite()};
}

// " AND (...)" keeping the rows that come after `key`; the lower date bound is the caller's.
QString afterKeySql(const VoucherListKey& key, bool nullsFirst, QVariantList& binds) {
    const QString tail =
        QStringLiteral("m.ACC_DOC_TEMP_NO > ? OR (m.ACC_DOC_TEMP_NO = ? AND m.Uniqueid > ?)");
    binds << key.date << key.date;
    QString rowid;
    if (key.rowid.isNull()) {
        rowid = nullsFirst ? QStringLiteral("m.rowid IS NOT NULL OR (m.rowid IS NULL AND (%1))").arg(tail)
                           : QStringLiteral("m.rowid IS NULL AND (%1)").arg(tail);
    } else {
        rowid = nullsFirst
                    ? QStringLiteral("m.rowid > ? OR (m.rowid = ? AND (%1))").arg(tail)
                    : QStringLiteral("m.rowid > ? OR m.rowid IS NULL OR (m.rowid = ? AND (%1))").arg(tail);
        binds << key.rowid.toLongLong() << key.rowid.toLongLong();
    }
    binds << key.tempNo << key.tempNo << key.id;
    return QStringLiteral(" AND (m.ISSUE_DATE > ? OR (m.ISSUE_DATE = ? AND (%1)))").arg(rowid);
}

// The slice's own narrowing of either list: one temporary number, and the rows after its key.
QString sliceSql(const VoucherListSlice& slice, bool nullsFirst, QVariantList& binds) {
    QString s;
    if (!slice.tempNo.isEmpty()) {
        s += QStringLiteral(" AND m.ACC_DOC_TEMP_NO = ?");
        binds << slice.tempNo;
    }
    if (slice.after) s += afterKeySql(*slice.after, nullsFirst, binds);
    return s;
}

// A page after the first starts at its key's date, which the date index reads from.
QString fromDateOf(const VoucherListAsk& ask, const VoucherListSlice& slice) {
    return slice.after && slice.after->date > ask.fromDate ? slice.after->date : ask.fromDate;
}

// The rows of the head `m` the row conditions keep, with their values.
struct RowsOfHead {
    QString from; // "FROM AccountDetail d WHERE d.masterid = m.Uniqueid ..."
    QVariantList binds;
    bool conditioned = false;
};

RowsOfHead rowsOfHead(const VoucherConditions& rows) {
    RowsOfHead r;
    const QString conditions = conditionsSql(rows, r.binds);
    r.from = QStringLiteral("FROM AccountDetail d WHERE d.masterid = m.Uniqueid") + conditions;
    r.conditioned = !conditions.isEmpty();
    return r;
}

// Each head's debit and credit sums as `deb` and `cre`, and its row count `countSql` as `n`.
QString pageSumsSql(const RowsOfHead& rows, const QString& countSql, QVariantList& binds) {
    QString s = QStringLiteral("(SELECT CAST(SUM(d.Debit_Amount) AS BIGINT) %1) AS deb, ").arg(rows.from);
    binds << rows.binds;
    s += QStringLiteral("(SELECT CAST(SUM(d.Credit_Amount) AS BIGINT) %1) AS cre, ").arg(rows.from);
    binds << rows.binds;
    s += QStringLiteral("(SELECT %1 %2) AS n, ").arg(countSql, rows.from);
    binds << rows.binds;
    return s;
}

// The head conditions' names on the summed heads `x` of a page.
FilterAliases summedHeads() {
    FilterAliases heads;
    heads.master = QStringLiteral("x");
    heads.docDebit = QStringLiteral("x.deb");
    heads.docCredit = QStringLiteral("x.cre");
    return heads;
}

// After the heads' own conditions: a head only with a row the row conditions keep, the head
// conditions on the summed page `x`, both lists' order and the page's bound.
QString pageTailSql(const RowsOfHead& rows, const VoucherConditions& head, int limit, QVariantList& binds) {
    QString s;
    if (rows.conditioned) {
        s += QStringLiteral(" AND EXISTS (SELECT 1 %1)").arg(rows.from);
        binds << rows.binds;
    }
    s += QStringLiteral(") x WHERE 1 = 1");
    s += conditionsSql(head, binds, summedHeads());
    s += QStringLiteral(" ORDER BY x.ISSUE_DATE, x.ImportRow, x.ACC_DOC_TEMP_NO, x.Uniqueid LIMIT ?");
    binds << limit;
    return s;
}

// ---- the voucher list: the year's vouchers that are not notes (only notes, for the older note
// list) and carry no further approval mark, of types granted to the user, and outside the administrator group
// only his own and those of owners who granted him access.

QString grantJoins(const Viewer& v, QVariantList& binds) {
    binds << v.userId << v.userId;
    return QStringLiteral(
        "JOIN UserType u ON u.TypeID = m.Typeid AND u.UserID = ? "
        "LEFT JOIN AccessToOtherDocs g ON g.DetailUserid = m.userid AND g.MasterUserid = ? ");
}

QString grantWhere(const Viewer& v, QVariantList& binds) {
    QString s = QStringLiteral(" AND substr(m.ISSUE_DATE, 1, 2) = ?");
    binds << v.year;
    if (!v.administrator) {
        s += QStringLiteral(" AND (m.userid = ? OR g.MasterUserid IS NOT NULL)");
        binds << v.userId;
    }
    return s;
}

QString listFrom(const Viewer& v, QVariantList& binds) {
    return QStringLiteral("FROM AccountMaster m "
                          "JOIN AccDocTypes t ON t.Typeid = m.Typeid "
                          "JOIN AccountType k ON k.Typeid = m.subsystem_code ") +
           grantJoins(v, binds);
}

QString listWhere(const Viewer& v, const VoucherListAsk& ask, const VoucherListSlice& slice,
                  QVariantList& binds) {
    QString s = QStringLiteral(" WHERE m.ISSUE_DATE BETWEEN ? AND ?");
    binds << fromDateOf(ask, slice) << ask.toDate;
    s += grantWhere(v, binds);
    s += QStringLiteral(" AND m.CONF_AD IS NULL AND m.Note = ?");
    binds << ask.note;
    return s + sliceSql(slice, v.nullsFirst, binds);
}

QString accessSql(const Viewer& v, QVariantList& binds) {
    binds << v.userId << (v.administrator ? 1 : 0);
    return QStringLiteral("CASE WHEN m.userid = ? THEN 1 WHEN ? = 1 THEN 1 ELSE COALESCE(g.Access, 0) END");
}

// The whole list: the heads are read in the order of the date index and grouped in that same
// order, so that neither the grouping nor the order needs a sort and each voucher's rows are summed
// from the sums index alone. Without a row condition a voucher without rows is listed with one row
// and no sums; with one, only vouchers with a row that meets it. Column 16 is the import row
// number, 17 the final number.
ListStatement listWhole(const Viewer& v, const VoucherListAsk& ask) {
    ListStatement st;
    QVariantList& binds = st.binds;
    QString s = QStringLiteral(
        "SELECT m.Uniqueid, m.ACC_DOC_TEMP_NO, m.Description, m.ISSUE_DATE, m.CONF_IS, "
        "CAST(SUM(d.Debit_Amount) AS BIGINT), CAST(SUM(d.Credit_Amount) AS BIGINT), COUNT(*), "
        "MAX(t.TypeName), MAX(k.typename), "
        "CAST(m.InsertTime AS VARCHAR(30)), CAST(m.UpdateTime AS VARCHAR(30)), MAX(k.Editable), MAX(");
    s += accessSql(v, binds);
    s += QStringLiteral("), m.IN_date, m.CONF_IN, m.rowid, m.ACC_DOC_NO ");
    s += listFrom(v, binds);
    const QString rowConditions = conditionsSql(ask.rows, binds);
    s += (rowConditions.isEmpty() ? QStringLiteral("LEFT JOIN") : QStringLiteral("JOIN")) +
         QStringLiteral(" AccountDetail d ON d.masterid = m.Uniqueid") + rowConditions;
    s += listWhere(v, ask, {}, binds);
    s += QStringLiteral(" GROUP BY m.ISSUE_DATE, m.rowid, m.ACC_DOC_TEMP_NO, m.Uniqueid");
    const QString headConditions = conditionsSql(ask.head, binds);
    if (!headConditions.isEmpty()) s += QStringLiteral(" HAVING 1 = 1") + headConditions;
    s += QStringLiteral(" ORDER BY m.ISSUE_DATE, m.rowid, m.ACC_DOC_TEMP_NO, m.Uniqueid");
    st.sql = s;
    return st;
}

// A page reads the heads in the order of the list's index and stops after its last row; each
// head's rows are summed on their own from the sums index. A voucher without rows counts one row,
// as in the whole list.
ListStatement listPage(const Viewer& v, const VoucherListAsk& ask, const VoucherListSlice& slice) {
    ListStatement st;
    QVariantList& binds = st.binds;
    const RowsOfHead rows = rowsOfHead(ask.rows);
    QString s = QStringLiteral("SELECT x.* FROM (SELECT m.Uniqueid AS Uniqueid, m.ACC_DOC_TEMP_NO AS "
                               "ACC_DOC_TEMP_NO, m.Description AS Description, m.ISSUE_DATE AS ISSUE_DATE, "
                               "m.CONF_IS AS CONF_IS, ");
    s += pageSumsSql(rows, QStringLiteral("CASE WHEN COUNT(*) = 0 THEN 1 ELSE COUNT(*) END"), binds);
    s += QStringLiteral("t.TypeName AS TypeName, k.typename AS SubsystemName, CAST(m.InsertTime AS "
                        "VARCHAR(30)) AS InsertTime, CAST(m.UpdateTime AS VARCHAR(30)) AS UpdateTime, "
                        "k.Editable AS Editable, ");
    s += accessSql(v, binds);
    s += QStringLiteral(" AS Access, m.IN_date AS IN_date, m.CONF_IN AS CONF_IN, m.rowid AS ImportRow, "
                        "m.Typeid AS Typeid ");
    s += listFrom(v, binds);
    s += listWhere(v, ask, slice, binds);
    s += pageTailSql(rows, ask.head, slice.limit, binds);
    st.sql = s;
    return st;
}

ListStatement listCount(const Viewer& v, const VoucherListAsk& ask) {
    ListStatement st;
    if (!ask.head.isEmpty()) {
        // Conditions on a voucher's totals need the totals.
        const ListStatement whole = listWhole(v, ask);
        return {QStringLiteral("SELECT COUNT(*) FROM (") + whole.sql + QStringLiteral(") x"), whole.binds};
    }
    // One list row per head: the rows are looked at only for a row condition.
    st.sql = QStringLiteral("SELECT COUNT(*) ") + listFrom(v, st.binds);
    st.sql += listWhere(v, ask, {}, st.binds);
    const QString rowConditions = conditionsSql(ask.rows, st.binds);
    if (!rowConditions.isEmpty())
        st.sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM AccountDetail d WHERE d.masterid = m.Uniqueid") +
                  rowConditions + QLatin1Char(')');
    return st;
}

// ---- the browsing list: every user's vouchers of the fiscal year that are not notes, dated in the
// range, whatever their owner, type grant or approval mark; the access column is the session
// user's grant.

const QString kBrowseFrom = QStringLiteral("FROM AccountMaster m "
                                           "JOIN AccDocTypes t ON t.Typeid = m.Typeid "
                                           "JOIN AccountType k ON k.Typeid = m.subsystem_code");

QString browseWhere(const Viewer& v, const VoucherListAsk& ask, const VoucherListSlice& slice,
                    QVariantList& binds) {
    binds << v.year << fromDateOf(ask, slice) << ask.toDate;
    return QStringLiteral(
               " WHERE substr(m.ISSUE_DATE, 1, 2) = ? AND m.Note = 0 AND m.ISSUE_DATE BETWEEN ? AND ?") +
           sliceSql(slice, v.nullsFirst, binds);
}

// A page reads the heads in the order of the list's index and stops after its last row; each
// head's rows are summed on their own from the sums index. The temporary number is unique within
// the year, so the final number never decides the order.
ListStatement browsePage(const Viewer& v, const VoucherListAsk& ask, const VoucherListSlice& slice) {
    ListStatement st;
    QVariantList& binds = st.binds;
    const RowsOfHead rows = rowsOfHead(ask.rows);
    QString s = QStringLiteral("SELECT x.* FROM (SELECT m.Uniqueid AS Uniqueid, m.ACC_DOC_NO AS ACC_DOC_NO, "
                               "m.ACC_DOC_TEMP_NO AS ACC_DOC_TEMP_NO, m.Description AS Description, "
                               "m.ISSUE_DATE AS ISSUE_DATE, m.CONF_IS AS CONF_IS, ");
    s += pageSumsSql(rows, QStringLiteral("COUNT(*)"), binds);
    s +=
        QStringLiteral("t.TypeName AS TypeName, k.typename AS SubsystemName, m.InsertTime AS InsertTime, "
                       "m.UpdateTime AS UpdateTime, k.Editable AS Editable, COALESCE(g.Access, 0) AS Access, "
                       "m.rowid AS ImportRow, m.Typeid AS Typeid ") +
        kBrowseFrom +
        QStringLiteral(" LEFT JOIN AccessToOtherDocs g ON g.DetailUserid = m.userid AND g.MasterUserid = ?");
    binds << v.userId;
    s += browseWhere(v, ask, slice, binds);
    s += pageTailSql(rows, ask.head, slice.limit, binds);
    st.sql = s;
    return st;
}

ListStatement browseCount(const Viewer& v, const VoucherListAsk& ask) {
    ListStatement st;
    if (!ask.head.isEmpty()) {
        // Conditions on a voucher's totals need the totals: the heads of the sums the page has.
        const RowsOfHead rows = rowsOfHead(ask.rows);
        st.sql = QStringLiteral("SELECT COUNT(*) FROM (SELECT m.Uniqueid AS Uniqueid, m.Typeid AS Typeid, "
                                "m.ISSUE_DATE AS ISSUE_DATE, m.ACC_DOC_TEMP_NO AS ACC_DOC_TEMP_NO, "
                                "m.Description AS Description, "
                                "(SELECT CAST(SUM(d.Debit_Amount) AS BIGINT) %1) AS deb, "
                                "(SELECT CAST(SUM(d.Credit_Amount) AS BIGINT) %1) AS cre ")
                     .arg(rows.from);
        st.binds << rows.binds << rows.binds;
        st.sql += kBrowseFrom + browseWhere(v, ask, {}, st.binds);
        if (rows.conditioned) {
            st.sql += QStringLiteral(" AND EXISTS (SELECT 1 %1)").arg(rows.from);
            st.binds << rows.binds;
        }
        st.sql += QStringLiteral(") x WHERE 1 = 1") + conditionsSql(ask.head, st.binds, summedHeads());
        return st;
    }
    // One list row per head: the rows are looked at only for a row condition.
    st.sql = QStringLiteral("SELECT COUNT(*) ") + kBrowseFrom + browseWhere(v, ask, {}, st.binds);
    const QString rowConditions = conditionsSql(ask.rows, st.binds);
    if (!rowConditions.isEmpty())
        st.sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM AccountDetail d WHERE d.masterid = m.Uniqueid") +
                  rowConditions + QLatin1Char(')');
    return st;
}

// ---- the procedures

VoucherListAsk askOf(const ProcCall& c, int note) {
    return {c.text(1), c.text(2), conditionsArgument(c.arg(3)), conditionsArgument(c.arg(4)), note};
}

// The slice at positions 5 on: after-key date, import row, temporary number and id (no key for id
// 0), the page's bound and one temporary number.
VoucherListSlice sliceOf(const ProcCall& c) {
    VoucherListSlice slice;
    if (c.integer(8) > 0) slice.after = VoucherListKey{c.text(5), c.arg(6), c.text(7), c.integer(8)};
    // A page is a bounded read: the whole list is never read at once.
    const qint64 limit = c.integer(9);
    if (limit < 1 || limit > std::numeric_limits<int>::max()) throw DbError(kBadLimit);
    slice.limit = static_cast<int>(limit);
    slice.tempNo = c.text(10).trimmed();
    return slice;
}

// A page procedure over the statement of its list; `note` 1 lists the notes.
ProcBody pageProcedure(ListStatement (*statement)(const Viewer&, const VoucherListAsk&,
                                                  const VoucherListSlice&),
                       int note = 0) {
    return [statement, note](ProcCall& c) {
        const ListStatement st = statement(viewer(c.session()), askOf(c, note), sliceOf(c));
        c.setResult(c.session().select(st.sql, st.binds));
        return 0;
    };
}

// A count procedure over the statement of its list; the count comes back at position 5.
ProcBody countProcedure(ListStatement (*statement)(const Viewer&, const VoucherListAsk&), int note = 0) {
    return [statement, note](ProcCall& c) {
        const ListStatement st = statement(viewer(c.session()), askOf(c, note));
        c.setOut(5, c.session().scalar(st.sql, st.binds).toInt());
        return 0;
    };
}

// The lines of rptAccList by the names it reads; a voucher without rows has no sums.
RowSet accListRows() {
    RowSet r;
    r.columns = {QStringLiteral("Uniqueid"),   QStringLiteral("ACC_DOC_TEMP_NO"),
                 QStringLiteral("ACC_DOC_NO"), QStringLiteral("Descript"),
                 QStringLiteral("ISSUE_DATE"), QStringLiteral("CONF_IS"),
                 QStringLiteral("dsum"),       QStringLiteral("csum"),
                 QStringLiteral("TypeName"),   QStringLiteral("DocSystem"),
                 QStringLiteral("InsTime"),    QStringLiteral("UpdateTime"),
                 QStringLiteral("editable"),   QStringLiteral("uaccess")};
    return r;
}

QVariant sumOrNothing(const QVariant& v) {
    return v.isNull() ? QVariant() : v;
}

// The voucher list as its print lists it: the whole list of the range and row conditions (the
// notes for the note list's print).
int listPrint(ProcCall& c, int note) {
    VoucherListAsk ask{c.text(1), c.text(2), {}, conditionsArgument(c.arg(3)), note};
    const ListStatement st = listWhole(viewer(c.session()), ask);
    RowSet out = accListRows();
    QSqlQuery q = c.session().exec(st.sql, st.binds);
    while (q.next())
        out.rows.append({q.value(0), q.value(1), q.value(17), q.value(2), q.value(3), q.value(4),
                         sumOrNothing(q.value(5)), sumOrNothing(q.value(6)), q.value(8), q.value(9),
                         q.value(10), q.value(11), q.value(12), q.value(13)});
    c.setResult(std::move(out));
    return 0;
}

int listPrintProc(ProcCall& c) {
    return listPrint(c, 0);
}
int noteListPrintProc(ProcCall& c) {
    return listPrint(c, 1);
}

// The browsing list as its print lists it: the range's vouchers by date and temporary number, with
// their rows summed in a table restricted to the range.
int browsePrintProc(ProcCall& c) {
    const Viewer v = viewer(c.session());
    const QString s =
        QStringLiteral(
            "SELECT m.Uniqueid, m.ACC_DOC_TEMP_NO, m.ACC_DOC_NO, m.Description, m.ISSUE_DATE, m.CONF_IS, "
            "s.deb, s.cre, t.TypeName, k.typename, m.InsertTime, m.UpdateTime, k.Editable, "
            "COALESCE(g.Access, 0) ") +
        kBrowseFrom +
        QStringLiteral(" LEFT JOIN AccessToOtherDocs g ON g.DetailUserid = m.userid AND g.MasterUserid = ? "
                       "LEFT JOIN (SELECT d.masterid AS masterid, CAST(SUM(d.Debit_Amount) AS BIGINT) AS "
                       "deb, CAST(SUM(d.Credit_Amount) AS BIGINT) AS cre FROM AccountDetail d "
                       "JOIN AccountMaster dm ON dm.Uniqueid = d.masterid WHERE dm.ISSUE_DATE BETWEEN ? "
                       "AND ? GROUP BY d.masterid) s ON s.masterid = m.Uniqueid");
    QVariantList binds{v.userId, c.text(1), c.text(2)};
    const VoucherListAsk ask{c.text(1), c.text(2), {}, {}};
    const QString sql =
        s + browseWhere(v, ask, {}, binds) + QStringLiteral(" ORDER BY m.ISSUE_DATE, m.ACC_DOC_TEMP_NO");
    RowSet out = accListRows();
    QSqlQuery q = c.session().exec(sql, binds);
    while (q.next()) {
        QVariantList line;
        for (int i = 0; i < 14; ++i)
            line << (i == 6 || i == 7 ? sumOrNothing(q.value(i)) : q.value(i));
        out.rows.append(std::move(line));
    }
    c.setResult(std::move(out));
    return 0;
}

// The vouchers "print vouchers" of the browsing list prints when no row is selected: those of the
// range and year that are not notes and carry no further approval mark, narrowed by the row
// conditions, and outside the administrator group only the user's own; by date and number.
int printIdsProc(ProcCall& c) {
    const Viewer v = viewer(c.session());
    QVariantList binds{v.year, c.text(1), c.text(2)};
    QString s = QStringLiteral("SELECT m.Uniqueid FROM AccountMaster m WHERE substr(m.ISSUE_DATE, 1, 2) = ? "
                               "AND m.ISSUE_DATE BETWEEN ? AND ? AND m.CONF_AD IS NULL AND m.Note = 0");
    if (!v.administrator) {
        s += QStringLiteral(" AND m.userid = ?");
        binds << v.userId;
    }
    const VoucherConditions rows = conditionsArgument(c.arg(3));
    if (!rows.isEmpty()) {
        s += QStringLiteral(" AND EXISTS (SELECT 1 FROM AccountDetail d WHERE d.masterid = m.Uniqueid");
        s += conditionsSql(rows, binds) + QLatin1Char(')');
    }
    s += QStringLiteral(" ORDER BY m.ISSUE_DATE, m.ACC_DOC_TEMP_NO");
    c.setResult(c.session().select(s, binds));
    return 0;
}

// docreport's columns over the voucher rows with their heads and chart, as its stored statement
// names them; the callers add WHERE and the order.
QString docReportSelect() {
    return QStringLiteral(
        "SELECT CAST(AccountMaster.ACC_DOC_TEMP_NO AS VARCHAR(10)) AS temp_no, AccountDetail.ACC_DOC_ROW AS "
        "ACC_DOC_ROW, AccountMaster.ACC_DOC_NO AS ACC_DOC_NO, AccountMaster.ISSUE_DATE AS ISSUE_DATE, "
        "AccDocTypes.Typename AS Typename, AccMain.ACC_MAIN_CODE AS ACC_MAIN_CODE, AccMain.ACC_MAIN_DESC AS "
        "ACC_MAIN_DESC, AccMain.ACC_MAIN_CODE || AccAgents.ACC_AGENT_CODE || "
        "COALESCE(AccAgentsSub.ACC_AGENT_SUB_CODE, '') AS agent, AccAgentsSub.ACC_AGENT_SUB_CODE AS "
        "ACC_AGENT_SUB_CODE, AccAgentsSub.ACC_AGENT_SUB_DESC AS ACC_AGENT_SUB_DESC, "
        "COALESCE(AccAgents.ACC_AGENT_DESC, '') || COALESCE(' / ' || AccAgentsSub.ACC_AGENT_SUB_DESC, '') AS "
        "ACC_AGENT_DESC, AccDetails.ACC_DET_CODE || COALESCE('/' || AccDetailsSub.ACC_DET_CODE, '') AS "
        "ACC_DET_CODE, AccDetailsSub.ACC_DET_CODE AS ACC_DET_SUB_CODE, AccDetailsSub.ACC_DET_DESC AS "
        "ACC_DET_SUB_DESC, AccDetails.ACC_DET_DESC || COALESCE('/' || AccDetailsSub.ACC_DET_DESC, '') AS "
        "ACC_DET_DESC, costcenter.Cost_CODE || COALESCE('/' || costcentersub.cost_SUB_CODE, '') AS "
        "cost_code, "
        "costcenter.cost_DESC || COALESCE(' / ' || costcentersub.cost_SUB_DESC, '') AS cost_DESC, "
        "costcentersub.cost_SUB_DESC AS cost_SUB_DESC, AccountDetail.Debit_Amount AS Debit_Amount, "
        "AccountDetail.Credit_Amount AS Credit_Amount, AccountDetail.Description AS DESCRIPTION, "
        "AccountMaster.CONF_IS AS CONF_IS "
        "FROM AccountDetail INNER JOIN AccountMaster ON AccountDetail.masterid = AccountMaster.Uniqueid "
        "INNER JOIN AccMain ON AccMain.Uniqueid = AccountDetail.ACC_MAIN_CODE "
        "INNER JOIN AccAgents ON AccAgents.Uniqueid = AccountDetail.ACC_AGENT_CODE "
        "INNER JOIN AccDocTypes ON AccDocTypes.Typeid = AccountMaster.Typeid "
        "LEFT JOIN AccAgentsSub ON AccAgentsSub.Uniqueid = AccountDetail.ACC_AGENT_CODE2 "
        "LEFT JOIN AccDetails AccDetailsSub ON AccDetailsSub.Uniqueid = AccountDetail.Acc_Det_Code2 "
        "LEFT JOIN costcenter ON costcenter.Uniqueid = AccountDetail.CostCode1 "
        "LEFT JOIN costcentersub ON costcentersub.Uniqueid = AccountDetail.costcode2 "
        "LEFT JOIN AccDetails ON AccDetails.Uniqueid = AccountDetail.ACC_DET_CODE ");
}

// The vouchers by `heads`, then their rows: "by row" in each voucher's row order; else debit rows
// first, then by the chain of codes.
QString docReportOrder(bool byRow, const QString& heads = QStringLiteral(
                                       "AccountMaster.ISSUE_DATE, AccountMaster.ACC_DOC_TEMP_NO")) {
    if (byRow) return QStringLiteral(" ORDER BY %1, AccountDetail.ACC_DOC_ROW").arg(heads);
    return QStringLiteral(
               " ORDER BY %1, CASE WHEN AccountDetail.Debit_Amount > 0 THEN 0 ELSE 1 END, "
               "AccMain.ACC_MAIN_CODE, "
               "AccMain.ACC_MAIN_CODE || AccAgents.ACC_AGENT_CODE || "
               "COALESCE(AccAgentsSub.ACC_AGENT_SUB_CODE, "
               "''), COALESCE(AccDetails.ACC_DET_CODE || COALESCE('/' || AccDetailsSub.ACC_DET_CODE, ''), "
               "''), "
               "COALESCE(costcenter.Cost_CODE || COALESCE('/' || costcentersub.cost_SUB_CODE, ''), ''), "
               "AccountDetail.ACC_DOC_ROW")
        .arg(heads);
}

// docreport's rows of the voucher list when no voucher is marked: the rows the row conditions keep
// of the range's vouchers that are not notes (notes for the note list) and carry no further
// approval mark, outside the administrator group only the user's own.
int docReport(ProcCall& c, int note) {
    const Viewer v = viewer(c.session());
    QVariantList binds{note, c.text(1), c.text(2)};
    QString s = docReportSelect() +
                QStringLiteral(" WHERE AccountMaster.CONF_AD IS NULL AND AccountMaster.Note = ? AND "
                               "AccountMaster.ISSUE_DATE BETWEEN ? AND ?");
    if (!v.administrator) {
        s += QStringLiteral(" AND AccountMaster.userid = ?");
        binds << v.userId;
    }
    FilterAliases aliases;
    aliases.master = QStringLiteral("AccountMaster");
    aliases.detail = QStringLiteral("AccountDetail");
    s += conditionsSql(conditionsArgument(c.arg(3)), binds, aliases);
    s += QStringLiteral(" AND substr(AccountMaster.ISSUE_DATE, 1, 2) = ?");
    binds << v.year;
    c.setResult(c.session().select(s + docReportOrder(c.arg(4).toBool()), binds));
    return 0;
}

// docreport's rows of the listed vouchers (Vouchers, "12,13") that are not notes, every row of
// each, the vouchers in the order the management reports print them (voucherOrderSql), their rows
// as docReportOrder says.
int vouchersDocReport(ProcCall& c) {
    QVariantList binds;
    const QString where = QStringLiteral(" WHERE AccountMaster.Note = 0 AND AccountMaster.Uniqueid") +
                          idListSql(c.text(1), binds);
    const QString order =
        docReportOrder(c.arg(2).toBool(), voucherOrderSql(QStringLiteral("AccountMaster"), {}));
    c.setResult(c.session().select(docReportSelect() + where + order, binds));
    return 0;
}

int docReportProc(ProcCall& c) {
    return docReport(c, 0);
}
int noteDocReportProc(ProcCall& c) {
    return docReport(c, 1);
}

} // namespace

ListStatement voucherListPage(Session& s, const VoucherListAsk& ask, const VoucherListSlice& slice) {
    return listPage(viewer(s), ask, slice);
}

ListStatement voucherListWhole(Session& s, const VoucherListAsk& ask) {
    return listWhole(viewer(s), ask);
}

void registerVoucherListProcedures(ProcedureRegistry& r) {
    using P = ParamDef;
    constexpr ParamType Text = ParamType::Text, Int32 = ParamType::Int32, Int64 = ParamType::Int64,
                        Conditions = ParamType::Conditions, Bool = ParamType::Bool;
    const QList<ParamDef> ask{P{"FromDate", Text}, P{"ToDate", Text}, P{"HeadConditions", Conditions},
                              P{"RowConditions", Conditions}};
    const QList<ParamDef> page =
        ask + QList<ParamDef>{P{"AfterDate", Text}, P{"AfterImportRow", Int64}, P{"AfterTempNo", Text},
                              P{"AfterId", Int64},  P{"Limit", Int32},          P{"TempNo", Text}};
    const QList<ParamDef> count = ask + QList<ParamDef>{P{"Vouchers", Int32, true}};
    const QList<ParamDef> print{P{"FromDate", Text}, P{"ToDate", Text}, P{"RowConditions", Conditions}};
    r.add({QStringLiteral("VoucherList_Page"), page, pageProcedure(listPage), true});
    r.add({QStringLiteral("VoucherList_Count"), count, countProcedure(listCount), true});
    r.add({QStringLiteral("VoucherList_Print"), print, listPrintProc, true});
    r.add({QStringLiteral("VoucherList_DocReport"), print + QList<ParamDef>{P{"ByRow", Bool}}, docReportProc,
           true});
    // The older note list: the same list over the notes.
    r.add({QStringLiteral("NoteList_Page"), page, pageProcedure(listPage, 1), true});
    r.add({QStringLiteral("NoteList_Count"), count, countProcedure(listCount, 1), true});
    r.add({QStringLiteral("NoteList_Print"), print, noteListPrintProc, true});
    r.add({QStringLiteral("NoteList_DocReport"), print + QList<ParamDef>{P{"ByRow", Bool}}, noteDocReportProc,
           true});
    r.add({QStringLiteral("Vouchers_DocReport"),
           {P{"Vouchers", Text}, P{"ByRow", Bool}},
           vouchersDocReport,
           true});
    r.add({QStringLiteral("VoucherBrowse_Page"), page, pageProcedure(browsePage), true});
    r.add({QStringLiteral("VoucherBrowse_Count"), count, countProcedure(browseCount), true});
    r.add({QStringLiteral("VoucherBrowse_Print"),
           {P{"FromDate", Text}, P{"ToDate", Text}},
           browsePrintProc,
           true});
    r.add({QStringLiteral("VoucherBrowse_PrintIds"), print, printIdsProc, true});
}

VisibleVouchers visibleVouchers(Session& s) {
    const Viewer v = viewer(s);
    VisibleVouchers out;
    out.joins = grantJoins(v, out.joinBinds);
    out.where = grantWhere(v, out.whereBinds);
    return out;
}

} // namespace server
