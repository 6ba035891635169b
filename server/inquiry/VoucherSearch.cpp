#include "server/api/DbError.h"
#include "server/core/SessionRights.h"
#include "server/Procedures.h"
#include "server/Schema.h"
#include "server/Session.h"
#include "server/vouchers/VoucherConditionSql.h"
#include "server/vouchers/VoucherLists.h"

// The voucher search: the view Searchdoc (one row per voucher row, in the search grid's column
// order), the search over the rows the session may see, and the correction of a row's description,
// which is how the text of a row of a locked voucher is put right.

namespace server {

namespace {

using P = ParamDef;

// A corrected description is kept to this many characters.
constexpr int kDescriptionLength = 500;

void searchdocV1(Session& s) {
    s.execAll({QStringLiteral(
        "CREATE VIEW Searchdoc AS SELECT m.ACC_DOC_TEMP_NO AS acc_doc_temp_no, m.ISSUE_DATE AS issue_date, "
        "m.Note AS note, m.Description AS description, t.Typename AS typename, am.ACC_MAIN_CODE AS kol, "
        "a.ACC_AGENT_CODE AS moien, d1.ACC_DET_CODE AS tafsili, c1.Cost_CODE AS markaz, "
        "d.Description AS rdesc, d.Debit_Amount AS debit_amount, d.Credit_Amount AS credit_amount, "
        "d.PaygiriDesc AS paygiridesc, m.Uniqueid AS uniqueid, d.Uniqueid AS rowkey "
        "FROM AccountDetail d JOIN AccountMaster m ON m.Uniqueid = d.masterid "
        "LEFT JOIN AccDocTypes t ON t.Typeid = m.Typeid "
        "JOIN AccMain am ON am.Uniqueid = d.ACC_MAIN_CODE JOIN AccAgents a ON a.Uniqueid = d.ACC_AGENT_CODE "
        "LEFT JOIN AccDetails d1 ON d1.Uniqueid = d.ACC_DET_CODE "
        "LEFT JOIN costcenter c1 ON c1.Uniqueid = d.CostCode1")});
}

// 1 the conditions on each row, 2 those on its voucher's totals (over all its rows). Rows in date,
// then temporary number order.
int searchdocFind(ProcCall& c) {
    Session& s = c.session();
    const VoucherConditions rows = conditionsArgument(c.arg(1));
    const VoucherConditions totals = conditionsArgument(c.arg(2));
    const VisibleVouchers seen = visibleVouchers(s);
    // The rows the conditions keep are found first, each row read once and its voucher looked up
    // only for a row that meets the row's own conditions; the view's columns are then read for
    // those rows alone. Each engine is told that order in its own way: SQLite takes the keys as a
    // list it looks the rows up by, PostgreSQL a subquery it may not fold into the rest.
    QVariantList hitBinds;
    FilterAliases aliases;
    aliases.foldedRowDescription = QStringLiteral("d.FoldedDescription");
    const QString conditions = conditionsSql(rows, hitBinds, aliases);
    const QString hits = QStringLiteral("SELECT d.Uniqueid FROM AccountDetail d %1 AccountMaster m ON "
                                        "m.Uniqueid = d.masterid WHERE 1 = 1")
                             .arg(s.isSQLite() ? QStringLiteral("CROSS JOIN") : QStringLiteral("JOIN")) +
                         conditions;
    const bool hitsFirst = !conditions.isEmpty() && !s.isSQLite();
    QVariantList binds = hitsFirst ? hitBinds : QVariantList();
    QString sql = QStringLiteral("SELECT s.* FROM ");
    if (hitsFirst)
        sql += QStringLiteral("(") + hits +
               QStringLiteral(" OFFSET 0) hit JOIN Searchdoc s ON s.rowkey = hit.Uniqueid ");
    else
        sql += QStringLiteral("Searchdoc s ");
    sql += QStringLiteral("JOIN AccountMaster m ON m.Uniqueid = s.uniqueid ") + seen.joins +
           QStringLiteral(" WHERE 1 = 1") + seen.where;
    binds << seen.joinBinds << seen.whereBinds;
    if (!conditions.isEmpty() && !hitsFirst) {
        sql += QStringLiteral(" AND s.rowkey IN (") + hits + QLatin1Char(')');
        binds << hitBinds;
    }
    if (!totals.terms().isEmpty()) {
        FilterAliases sums;
        sums.detail = QStringLiteral("h");
        sql +=
            QStringLiteral(" AND s.uniqueid IN (SELECT h.masterid FROM AccountDetail h GROUP BY h.masterid "
                           "HAVING 1 = 1%1)")
                .arg(conditionsSql(totals, binds, sums));
    }
    // Temporary numbers are texts of digits: by length first, so that 9 comes before 10.
    sql += QStringLiteral(" ORDER BY s.issue_date, LENGTH(s.acc_doc_temp_no), s.acc_doc_temp_no, s.rowkey");
    RowSet result = s.select(sql, binds);
    result.readAsMoney({QStringLiteral("debit_amount"), QStringLiteral("credit_amount")});
    c.setResult(std::move(result));
    return 0;
}

// 1 the voucher row, 2 its new description. Returns 1 when the row was changed, 0 when it is gone
// or the text is blank. Needs the "docdsc" right and a voucher the session may see; the voucher's
// state does not matter.
int searchdocSetDescription(ProcCall& c) {
    Session& s = c.session();
    requireRights(s, {{"docdsc", Right::Any}});
    const qint64 row = c.integer(1);
    const QString text = c.text(2).trimmed().left(kDescriptionLength);
    if (text.isEmpty()) return 0;
    if (!s.scalar(QStringLiteral("SELECT COUNT(*) FROM AccountDetail WHERE Uniqueid = ?"), {row})
             .toLongLong())
        return 0;
    const VisibleVouchers seen = visibleVouchers(s);
    QVariantList binds = seen.joinBinds;
    binds << row << seen.whereBinds;
    const bool visible =
        s.scalar(QStringLiteral("SELECT COUNT(*) FROM AccountDetail d JOIN AccountMaster m ON m.Uniqueid = "
                                "d.masterid ") +
                     seen.joins + QStringLiteral(" WHERE d.Uniqueid = ?") + seen.where,
                 binds)
            .toLongLong() > 0;
    if (!visible) throw DbError(QStringLiteral("اجازه كار با اين سند را نداريد"));
    return s.execute(QStringLiteral("UPDATE AccountDetail SET Description = ? WHERE Uniqueid = ?"),
                     {text, row});
}

} // namespace

void registerVoucherSearchSchemas(QList<SchemaModule>& modules) {
    modules.append({QStringLiteral("voucherSearch"), DatabaseKind::Accounting, {searchdocV1}});
}

void registerVoucherSearchProcedures(ProcedureRegistry& r) {
    r.add({QStringLiteral("Searchdoc_Find"),
           {P{"rowConditions", ParamType::Conditions}, P{"totalConditions", ParamType::Conditions}},
           searchdocFind,
           true});
    r.add({QStringLiteral("Searchdoc_SetDescription"),
           {P{"rowKey", ParamType::Int64}, P{"description", ParamType::Text}},
           searchdocSetDescription});
}

} // namespace server
