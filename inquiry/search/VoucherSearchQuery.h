#pragma once

#include "server/api/VoucherConditions.h"

#include <QList>
#include <QString>
#include <QStringList>

class CConnection;

namespace inquiry {

// The voucher search's boxes as typed; an empty box adds no condition.
struct SearchFields {
    QString fromDate, toDate; // "yymmdd", "000000" or empty for none
    QString fromNo, toNo;
    QString debit, debitOp, credit, creditOp;
    QString headDescription, rowDescription, tracking;
    QString docDebit, docDebitOp, docCredit, docCreditOp;
};

// The search the boxes ask for, or the message of the first box that holds no number or amount.
struct SearchAsk {
    server::VoucherConditions rows;   // on each voucher row
    server::VoucherConditions totals; // on its voucher's debit and credit sums
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// The columns of the search grid, as the view Searchdoc returns them.
enum SearchColumn {
    SearchTempNo,
    SearchDescription = 9,
    SearchVoucher = 13,
    SearchRowKey = 14,
    SearchColumns
};

struct SearchResult {
    bool ok = false;
    QString error;
    QList<QStringList> rows;
};

struct CorrectionResult {
    bool ok = false;
    QString error;
    bool changed = false; // false when the row is gone or the text blank
};

// The voucher search's calls: the boxes turned into conditions, the search, and the correction
// of a row's description with its audit row in one transaction of the connection.
class VoucherSearchQuery {
public:
    explicit VoucherSearchQuery(CConnection& connection) : m_conn(connection) {}

    static SearchAsk conditions(const SearchFields& fields);
    [[nodiscard]] SearchResult find(const SearchAsk& ask) const;
    [[nodiscard]] CorrectionResult correct(qint64 rowKey, const QString& text) const;

private:
    CConnection& m_conn;
};

} // namespace inquiry
