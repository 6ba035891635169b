/*
 * Turns voucher conditions held as values into SQL text that a caller appends to its own
 * statement. Type limits come first, then the terms; each condition resolves its column through
 * the caller's aliases and leaves a question mark where its value goes. Values reach the statement
 * only through the shared bind list, which is filled in the order the marks appear in the text. A
 * caller must therefore have bound everything that stands earlier in its statement before asking
 * for this text, and append it before binding anything later.
 */
#include "server/vouchers/VoucherConditionSql.h"

#include "server/api/DbError.h"

#include "base/Money.h"
#include "base/TextFold.h"

#include <QStringList>

namespace server {

namespace {

bool isAmount(FilterColumn c) {
    switch (c) {
    case FilterColumn::DocDebit:
    case FilterColumn::DocCredit:
    case FilterColumn::RowDebit:
    case FilterColumn::RowCredit:
    case FilterColumn::TurnoverDebit:
    case FilterColumn::TurnoverCredit:
        return true;
    default:
        return false;
    }
}

// Without an alias for the voucher's sums, DocDebit and DocCredit become SUM aggregates, which SQL
// accepts after grouping, as in HAVING, but not in WHERE. A query that filters already summed
// heads must name its sum columns in the aliases.
QString columnSql(FilterColumn c, const FilterAliases& a) {
    const QString m = a.master + QLatin1Char('.'), d = a.detail + QLatin1Char('.'),
                  t = a.turnover + QLatin1Char('.');
    switch (c) {
    case FilterColumn::TempNo:
        // The cast makes the comparison numeric: as text, "10" would sort before "9".
        return QStringLiteral("CAST(%1ACC_DOC_TEMP_NO AS BIGINT)").arg(m);
    case FilterColumn::IssueDate:
        return m + QStringLiteral("ISSUE_DATE");
    case FilterColumn::HeadDescription:
        return m + QStringLiteral("Description");
    case FilterColumn::DocDebit:
        return a.docDebit.isEmpty() ? QStringLiteral("SUM(%1Debit_Amount)").arg(d) : a.docDebit;
    case FilterColumn::DocCredit:
        return a.docCredit.isEmpty() ? QStringLiteral("SUM(%1Credit_Amount)").arg(d) : a.docCredit;
    case FilterColumn::RowDescription:
        return d + QStringLiteral("Description");
    case FilterColumn::RowDebit:
        return d + QStringLiteral("Debit_Amount");
    case FilterColumn::RowCredit:
        return d + QStringLiteral("Credit_Amount");
    case FilterColumn::TurnoverDebit:
        return a.turnoverDebit.isEmpty() ? t + QStringLiteral("Debit_Amount") : a.turnoverDebit;
    case FilterColumn::TurnoverCredit:
        return a.turnoverCredit.isEmpty() ? t + QStringLiteral("Credit_Amount") : a.turnoverCredit;
    case FilterColumn::TrackingNo:
        return d + QStringLiteral("PaygiriDesc");
    }
    return QString();
}

QString opSql(FilterOp op) {
    switch (op) {
    case FilterOp::Greater:
        return QStringLiteral(">");
    case FilterOp::Less:
        return QStringLiteral("<");
    case FilterOp::Equal:
        return QStringLiteral("=");
    case FilterOp::GreaterEqual:
        return QStringLiteral(">=");
    case FilterOp::LessEqual:
        return QStringLiteral("<=");
    case FilterOp::Contains:
        return QStringLiteral("LIKE");
    }
    return QString();
}

QString conditionSql(const FilterCondition& c, QVariantList& binds, const FilterAliases& a) {
    const QString column = columnSql(c.column, a);
    // Contains returns from this branch, so the LIKE of opSql is not used here. The value is
    // folded, then escaped, and only then wrapped, so the outer percent signs alone act as
    // wildcards: "50%" is bound as "%50\%%".
    if (c.op == FilterOp::Contains) {
        // Stored texts may hold either form of ی and ک; both sides are folded to one.
        binds << QStringLiteral("%") + escapeLike(FoldPersian(c.value.toString())) + QStringLiteral("%");
        // The stored folded copy stands in for the row description only; other columns, or a query
        // that names no copy, are folded inside the statement.
        const QString folded = c.column == FilterColumn::RowDescription && !a.foldedRowDescription.isEmpty()
                                   ? a.foldedRowDescription
                                   : FoldPersianSql(column);
        return folded + QStringLiteral(" LIKE ? ESCAPE '\\'");
    }
    binds << (isAmount(c.column) ? Money::fromVariant(c.value).toVariant() : c.value);
    return column + QLatin1Char(' ') + opSql(c.op) + QStringLiteral(" ?");
}

// An empty list would give "()", so both callers test for that first.
QString inList(const QList<int>& ids, QVariantList& binds) {
    QStringList marks;
    for (int id : ids) {
        binds << id;
        marks << QStringLiteral("?");
    }
    return QLatin1Char('(') + marks.join(QLatin1Char(',')) + QLatin1Char(')');
}

QString typesSql(const VoucherTypes& t, QVariantList& binds, const FilterAliases& a) {
    const QString typeId = a.master + QStringLiteral(".Typeid");
    QString out;
    if (!t.included.isEmpty()) {
        QString kept = typeId + QStringLiteral(" IN ") + inList(t.included, binds);
        // The opening year widens the included types and has no effect when none are included.
        // With types 3 and 5 and year "03", four values are bound: 3, 5, the opening type, "03".
        // Exclusions are joined by AND afterwards, so they still remove an opening voucher.
        if (!t.openingYear.isEmpty()) {
            binds << kOpeningVoucherType << t.openingYear;
            kept += QStringLiteral(" OR (%1 = ? AND SUBSTR(%2.ISSUE_DATE, 1, 2) = ?)").arg(typeId, a.master);
        }
        out += QStringLiteral(" AND (") + kept + QLatin1Char(')');
    }
    if (!t.excluded.isEmpty())
        out += QStringLiteral(" AND ") + typeId + QStringLiteral(" NOT IN ") + inList(t.excluded, binds);
    return out;
}

} // namespace

QString conditionsSql(const VoucherConditions& conditions, QVariantList& binds,
                      const FilterAliases& aliases) {
    QString out = typesSql(conditions.types(), binds, aliases);
    // Conditions within a term are alternatives and the terms must all hold: [[A, B], [C]] gives "
    // AND (A OR B) AND (C)". The parentheses keep an OR from loosening the caller's own tests.
    for (const QList<FilterCondition>& term : conditions.terms()) {
        QStringList parts;
        for (const FilterCondition& c : term)
            parts << conditionSql(c, binds, aliases);
        out += QStringLiteral(" AND (") + parts.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    }
    return out;
}

VoucherConditions conditionsArgument(const QVariant& value) {
    if (value.metaType() == QMetaType::fromType<VoucherConditions>()) return value.value<VoucherConditions>();
    if (!value.isValid() || value.isNull() ||
        (value.metaType() == QMetaType::fromType<QString>() && value.toString().isEmpty()))
        return {};
    throw DbError(QStringLiteral("شرط فهرست اسناد نادرست است"));
}

QString escapeLike(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar ch : text) {
        // The backslash is escaped too, since a typed one would otherwise escape the character
        // after it.
        if (ch == QLatin1Char('\\') || ch == QLatin1Char('%') || ch == QLatin1Char('_'))
            out += QLatin1Char('\\');
        out += ch;
    }
    return out;
}

} // namespace server
