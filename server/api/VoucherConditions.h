#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>

namespace server {

// The columns a voucher filter may test. Nothing else reaches the SQL text: the server turns each
// into a fixed expression of the query it runs.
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
    TrackingNo,      // a row's tracking number, compared as text
};

enum class FilterOp { Greater, Less, Equal, GreaterEqual, LessEqual, Contains };

// One comparison; an amount's value is its count of ten-thousandths (Money::toVariant).
struct FilterCondition {
    FilterColumn column;
    FilterOp op;
    QVariant value;
};

inline bool operator==(const FilterCondition& a, const FilterCondition& b) {
    return a.column == b.column && a.op == b.op && a.value == b.value;
}

// The voucher type that opens a year's books.
constexpr int kOpeningVoucherType = 2;

// Which voucher types a listing keeps.
struct VoucherTypes {
    QList<int> included; // when not empty, only these types ...
    // ... and, when this holds a two-digit year, the opening vouchers dated in it as well (a range
    // over two years takes in the opening vouchers of its first year)
    QString openingYear;
    QList<int> excluded; // never these types

    bool isEmpty() const { return included.isEmpty() && excluded.isEmpty(); }
    bool operator==(const VoucherTypes&) const = default;
};

// Conditions on the vouchers a listing takes, joined with AND: the types kept, and terms, each of
// which may be an OR of several comparisons (an amount tested against debit or credit). Procedures
// take it as one value of the call; the server renders it with bound values.
class VoucherConditions {
public:
    void add(FilterCondition c) { m_terms.append({std::move(c)}); }
    void addAnyOf(QList<FilterCondition> any) {
        if (!any.isEmpty()) m_terms.append(std::move(any));
    }
    bool isEmpty() const { return m_terms.isEmpty() && m_types.isEmpty(); }
    void clear() {
        m_terms.clear();
        m_types = {};
    }
    const QList<QList<FilterCondition>>& terms() const { return m_terms; }
    // The terms of `other` in place of these; the types stay.
    void setTerms(const VoucherConditions& other) { m_terms = other.m_terms; }

    const VoucherTypes& types() const { return m_types; }
    void setTypes(VoucherTypes types) { m_types = std::move(types); }

    bool operator==(const VoucherConditions&) const = default;

private:
    QList<QList<FilterCondition>> m_terms;
    VoucherTypes m_types;
};

} // namespace server

Q_DECLARE_METATYPE(server::VoucherConditions)
