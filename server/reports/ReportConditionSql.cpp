/*
 * Builds the SQL pieces that reports share: the FROM clause with its fixed aliases, a code, name
 * and presence expression for each item kind, and the filter, order and id list made from a
 * caller's arguments. The pieces fit together by alias, so an expression from itemCodeSql works
 * only over the joins of reportChartJoins, plus the voucher head that reportRowsFrom adds as h.
 * Values go into the caller's binds in the order their question marks appear, so fragments must be
 * joined in the order they were built. Arguments that fail their check end in a DbError.
 */
#include "server/reports/ReportConditionSql.h"

#include "base/JalaliCalendar.h"
#include "server/api/DbError.h"
#include "server/inquiry/AccountBalances.h"
#include "server/Session.h"

#include <QDate>

namespace server {

namespace {

// "#" and a name of letters, digits and underscores: nothing else reaches the SQL text.
bool isTempTableName(const QString& name) {
    // The size test comes first because front() must not be called on an empty string.
    if (name.size() < 2 || name.front() != QLatin1Char('#')) return false;
    for (int i = 1; i < name.size(); ++i) {
        const QChar ch = name[i];
        const bool letter = (ch >= QLatin1Char('a') && ch <= QLatin1Char('z')) ||
                            (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z')) || ch == QLatin1Char('_');
        const bool digit = ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
        // A digit may not come right after the "#": "#t1" passes, "#1t" does not.
        if (!letter && !(digit && i > 1)) return false;
    }
    return true;
}

// Returns the trimmed day; an empty one passes and means that this end of the range is open.
QString checkedDay(const QString& date) {
    const QString d = date.trimmed();
    if (!d.isEmpty() && !IsShamsiShortDate(d)) throw DbError(notADateMessage());
    return d;
}

// The start of a Jalali day on the server's clock, as the engine compares it with InsertTime.
QString dayStart(Session& s, const QString& shamsi, int daysAfter, QVariantList& binds) {
    // The day is added on the Gregorian date so that month and year ends carry over. A to-day that
    // falls on 2024-03-20 with daysAfter 1 binds 2024-03-21, and a row entered at 23:59 on the
    // 20th still lies below it.
    const QDate day =
        QDate::fromString(ShamsiToGregorian(shamsi, QStringLiteral("LONG")), QStringLiteral("yyyyMMdd"))
            .addDays(daysAfter);
    binds << day.toString(QStringLiteral("yyyy-MM-dd"));
    return s.isSQLite() ? QStringLiteral("?") : QStringLiteral("CAST(? AS TIMESTAMP)");
}

} // namespace

// The general account and the subsidiary are inner joins, so a row lacking either drops out of the
// report; the other items are left joins and leave their columns NULL. itemPresentSql relies on
// this difference.
QString reportChartJoins() {
    return QStringLiteral(
        "JOIN AccMain m ON m.Uniqueid = d.ACC_MAIN_CODE LEFT JOIN AccGroups g ON g.MainGroupCode = "
        "m.ACC_GROUP_CODE JOIN AccAgents a ON a.Uniqueid = d.ACC_AGENT_CODE LEFT JOIN AccAgentsSub b ON "
        "b.Uniqueid = d.ACC_AGENT_CODE2 LEFT JOIN AccDetails t ON t.Uniqueid = d.ACC_DET_CODE LEFT JOIN "
        "AccDetails ts ON ts.Uniqueid = d.Acc_Det_Code2 LEFT JOIN costcenter c ON c.Uniqueid = d.CostCode1 "
        "LEFT JOIN costcentersub cs ON cs.Uniqueid = d.costcode2");
}

QString reportRowsFrom() {
    return QStringLiteral("AccountDetail d JOIN AccountMaster h ON h.Uniqueid = d.masterid ") +
           reportChartJoins();
}

QString itemCodeSql(ReportItem kind) {
    switch (kind) {
    case ReportItem::Group:
        return QStringLiteral("g.MainGroupCode");
    case ReportItem::Main:
        return QStringLiteral("m.ACC_MAIN_CODE");
    case ReportItem::Agent:
        // Without COALESCE a row with no second-level subsidiary would get a NULL code, since
        // joining text to NULL gives NULL: '11' || '02' || NULL is NULL, not '1102'.
        return QStringLiteral("m.ACC_MAIN_CODE || a.ACC_AGENT_CODE || COALESCE(b.ACC_AGENT_SUB_CODE, '')");
    case ReportItem::Detail:
        return QStringLiteral("t.ACC_DET_CODE");
    case ReportItem::Cost:
        return QStringLiteral("c.Cost_CODE || COALESCE(cs.cost_SUB_CODE, '')");
    case ReportItem::Voucher:
        return QStringLiteral("h.ACC_DOC_TEMP_NO");
    case ReportItem::AgentOnly:
        return QStringLiteral("m.ACC_MAIN_CODE || a.ACC_AGENT_CODE");
    case ReportItem::AgentSub:
        // No COALESCE here: a row without a second-level subsidiary gets a NULL code and so
        // matches no selection of this kind.
        return QStringLiteral("m.ACC_MAIN_CODE || a.ACC_AGENT_CODE || b.ACC_AGENT_SUB_CODE");
    case ReportItem::DetailSub:
        return QStringLiteral("ts.ACC_DET_CODE");
    case ReportItem::CostOnly:
        return QStringLiteral("c.Cost_CODE");
    case ReportItem::CostSub:
        return QStringLiteral("c.Cost_CODE || cs.cost_SUB_CODE");
    }
    return {};
}

QString itemNameSql(ReportItem kind) {
    switch (kind) {
    case ReportItem::Group:
        return QStringLiteral("TRIM(g.MainGroupName)");
    case ReportItem::Main:
        return QStringLiteral("TRIM(m.ACC_MAIN_DESC)");
    case ReportItem::Agent:
        return QStringLiteral("TRIM(COALESCE(b.ACC_AGENT_SUB_DESC, a.ACC_AGENT_DESC))");
    case ReportItem::Detail:
        return QStringLiteral("TRIM(t.ACC_DET_DESC)");
    case ReportItem::Cost:
        // The CASE keeps the centre's name when there is no sub-centre, where plain joining would
        // give NULL. "Plant" with sub-centre "Hall" reads "Plant/ Hall".
        return QStringLiteral(
            "(CASE WHEN cs.Uniqueid IS NULL THEN TRIM(c.cost_DESC) ELSE TRIM(c.cost_DESC) || '/ ' || "
            "TRIM(cs.cost_SUB_DESC) END)");
    case ReportItem::Voucher:
        return QStringLiteral("TRIM(h.Description)");
    case ReportItem::AgentOnly:
        return QStringLiteral("TRIM(a.ACC_AGENT_DESC)");
    case ReportItem::AgentSub:
        return QStringLiteral("TRIM(b.ACC_AGENT_SUB_DESC)");
    case ReportItem::DetailSub:
        return QStringLiteral("ts.ACC_DET_DESC");
    case ReportItem::CostOnly:
        return QStringLiteral("TRIM(c.cost_DESC)");
    case ReportItem::CostSub:
        return QStringLiteral("TRIM(cs.cost_SUB_DESC)");
    }
    return {};
}

QString itemPresentSql(ReportItem kind) {
    switch (kind) {
    case ReportItem::Group:
        return QStringLiteral("g.Uniqueid IS NOT NULL");
    case ReportItem::Main:
    case ReportItem::Agent:
    case ReportItem::AgentOnly:
    case ReportItem::Voucher:
        // These items come from inner joins, so a row that is there has them; the constant test
        // still lets callers put the result after an AND.
        return QStringLiteral("1 = 1");
    case ReportItem::AgentSub:
        return QStringLiteral("b.Uniqueid IS NOT NULL");
    case ReportItem::Detail:
        return QStringLiteral("t.Uniqueid IS NOT NULL");
    case ReportItem::DetailSub:
        return QStringLiteral("ts.Uniqueid IS NOT NULL");
    case ReportItem::Cost:
    case ReportItem::CostOnly:
        return QStringLiteral("c.Uniqueid IS NOT NULL");
    case ReportItem::CostSub:
        return QStringLiteral("cs.Uniqueid IS NOT NULL");
    }
    return {};
}

QString reportConditionsSql(Session& s, const ReportConditions& r, QVariantList& binds) {
    QString sql;
    const QString from = checkedDay(r.fromDate), to = checkedDay(r.toDate);
    if (r.dateColumn == ReportDateColumn::IssueDate) {
        sql += issueDateSql(QStringLiteral("h.ISSUE_DATE"), from, to, binds);
    } else {
        if (!from.isEmpty()) sql += QStringLiteral(" AND h.InsertTime >= ") + dayStart(s, from, 0, binds);
        if (!to.isEmpty()) sql += QStringLiteral(" AND h.InsertTime < ") + dayStart(s, to, 1, binds);
    }
    // Zero stands for no currency filter, not for a currency with code 0.
    if (r.currency != 0) {
        sql += QStringLiteral(" AND d.EXCH_CODE = ?");
        binds << r.currency;
    }
    for (const ItemSelection& sel : r.selections) {
        // A table name cannot be bound, so it is checked before it is spliced into the text, and
        // the session is asked only about names of the right form. Several selections narrow each
        // other: a row must match them all.
        if (!isTempTableName(sel.table) || !s.tempTableExists(sel.table))
            throw DbError(QStringLiteral("جدول انتخاب نادرست است"));
        sql += QStringLiteral(" AND %1 IN (SELECT Ctr FROM %2)").arg(itemCodeSql(sel.kind), sel.table);
    }
    return sql;
}

// Two-digit years sort wrongly across a century: "991229" comes after "000101" as text, though
// 1399 precedes 1400. The full date is used when the ends differ in century, and also when either
// end is open, since the span is then unknown. The id comes last to settle ties.
QString voucherOrderSql(const QString& head, const ReportConditions& r) {
    const auto century = [](const QString& day) { return ShortYearToFull(day.left(2).toInt()) / 100; };
    const bool crosses = r.fromDate.trimmed().isEmpty() || r.toDate.trimmed().isEmpty() ||
                         century(r.fromDate.trimmed()) != century(r.toDate.trimmed());
    const QString date = head + QStringLiteral(".ISSUE_DATE");
    return QStringLiteral("%1, %2.rowid, %2.ACC_DOC_TEMP_NO, %2.Uniqueid")
        .arg(crosses ? fullIssueDateSql(date) : date, head);
}

// Empty parts are skipped, so "12,,13" gives two marks, but a part of blanks only, as in "12, ",
// is not a number and is refused.
QString idListSql(const QString& list, QVariantList& binds) {
    QStringList marks;
    for (const QString& part : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 id = part.trimmed().toLongLong(&ok);
        if (!ok) throw DbError(QStringLiteral("فهرست اسناد نادرست است"));
        binds << qlonglong(id);
        marks << QStringLiteral("?");
    }
    // IN (NULL) is true for no row and is valid on both engines, while PostgreSQL rejects an empty
    // pair of brackets.
    return marks.isEmpty() ? QStringLiteral(" IN (NULL)")
                           : QStringLiteral(" IN (%1)").arg(marks.join(QStringLiteral(", ")));
}

ReportConditions reportConditionsArgument(const QVariant& value) {
    // The exact type is compared, so no conversion from another type is tried. Text of blanks only
    // is not empty and falls through to the refusal.
    if (value.metaType() == QMetaType::fromType<ReportConditions>()) return value.value<ReportConditions>();
    if (!value.isValid() || value.isNull() ||
        (value.metaType() == QMetaType::fromType<QString>() && value.toString().isEmpty()))
        return {};
    throw DbError(QStringLiteral("شرط گزارش نادرست است"));
}

} // namespace server
