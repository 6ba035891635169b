#pragma once

#include <optional>
#include <QList>
#include <QString>
#include <QVariant>

namespace vouchers {

// The columns a voucher filter may test. Nothing else reaches the SQL text: each is turned into a
// fixed expression of the list query.
enum class FilterColumn {
    TempNo,          // the voucher's temporary number, compared as a number
    IssueDate,       // "yymmdd", compared as text
    HeadDescription, // the head description
    DocDebit,        // the voucher's debit total (a head condition, over its rows)
    DocCredit,       // the voucher's credit total
    RowDescription,  // a row's description
    RowDebit,        // a row's debit
    RowCredit,       // a row's credit
    TurnoverDebit,   // the debit of a row of the turnover window
    TurnoverCredit,  // the credit of a row of the turnover window
};

enum class FilterOp { Greater, Less, Equal, GreaterEqual, LessEqual, Contains };

struct FilterCondition {
    FilterColumn column;
    FilterOp op;
    QVariant value;
};

// The table aliases of the query a condition is put into.
struct FilterAliases {
    QString master = QStringLiteral("m");
    QString detail = QStringLiteral("d");
    QString turnover = QStringLiteral("Tasvieh");
    // The voucher's sums, where a query has them at hand already summed.
    QString docDebit;
    QString docCredit;
};

// Conditions joined with AND; one term may be an OR of several (an amount tested against debit or
// credit). Head and row conditions of the voucher lists are both kept in this form.
class VoucherConditions {
public:
    void add(FilterCondition c) { m_terms.append({std::move(c)}); }
    void addAnyOf(QList<FilterCondition> any) {
        if (!any.isEmpty()) m_terms.append(std::move(any));
    }
    bool isEmpty() const { return m_terms.isEmpty(); }
    void clear() { m_terms.clear(); }
    const QList<QList<FilterCondition>>& terms() const { return m_terms; }

    // " AND (...) AND (...)" with one "?" per value appended to `binds`; empty when there is no term.
    QString sql(QVariantList& binds, const FilterAliases& aliases = {}) const;

    bool operator==(const VoucherConditions&) const = default;

private:
    QList<QList<FilterCondition>> m_terms;
};

inline bool operator==(const FilterCondition& a, const FilterCondition& b) {
    return a.column == b.column && a.op == b.op && a.value == b.value;
}

// The operator boxes' five entries; anything else is no operator.
std::optional<FilterOp> filterOpFromText(const QString& text);
// A text for LIKE with "\" as escape character: its own "%", "_" and "\" match only themselves.
QString escapeLike(const QString& text);

} // namespace vouchers

// The row conditions of the last voucher-list filter; kept for every later fill until the filter
// is applied again.
extern vouchers::VoucherConditions gDocFilterSql;
