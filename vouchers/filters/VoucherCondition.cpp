#include "vouchers/filters/VoucherCondition.h"

#include "base/TextFold.h"

#include "base/Money.h"

vouchers::VoucherConditions gDocFilterSql;

namespace vouchers {

namespace {

QString escapeLike(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar ch : text) {
        if (ch == QLatin1Char('\\') || ch == QLatin1Char('%') || ch == QLatin1Char('_'))
            out += QLatin1Char('\\');
        out += ch;
    }
    return out;
}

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

QString columnSql(FilterColumn c, const FilterAliases& a) {
    const QString m = a.master + QLatin1Char('.'), d = a.detail + QLatin1Char('.'),
                  t = a.turnover + QLatin1Char('.');
    switch (c) {
    case FilterColumn::TempNo:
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
        return t + QStringLiteral("Debit_Amount");
    case FilterColumn::TurnoverCredit:
        return t + QStringLiteral("Credit_Amount");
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
    QString column = columnSql(c.column, a);
    if (c.op == FilterOp::Contains) {
        // Stored texts may hold either form of ی and ک; both sides are folded to one.
        binds << QStringLiteral("%") + escapeLike(FoldPersian(c.value.toString())) + QStringLiteral("%");
        return FoldPersianSql(column) + QStringLiteral(" LIKE ? ESCAPE '\\'");
    }
    // Amounts are compared as the integer counts the columns hold.
    binds << (isAmount(c.column) ? Money::fromVariant(c.value).toVariant() : c.value);
    return column + QLatin1Char(' ') + opSql(c.op) + QStringLiteral(" ?");
}

} // namespace

QString conditionsSql(const VoucherConditions& c, QVariantList& binds, const FilterAliases& aliases) {
    QString out;
    for (const QList<FilterCondition>& term : c.terms()) {
        QStringList parts;
        for (const FilterCondition& c : term)
            parts << conditionSql(c, binds, aliases);
        out += QStringLiteral(" AND (") + parts.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    }
    return out;
}

std::optional<FilterOp> filterOpFromText(const QString& text) {
    const QString t = text.trimmed();
    if (t == QLatin1String(">")) return FilterOp::Greater;
    if (t == QLatin1String("<")) return FilterOp::Less;
    if (t == QLatin1String("=")) return FilterOp::Equal;
    if (t == QLatin1String(">=")) return FilterOp::GreaterEqual;
    if (t == QLatin1String("<=")) return FilterOp::LessEqual;
    return std::nullopt;
}

} // namespace vouchers
