/*
 * Turns the search boxes into typed conditions, runs the search on the server and corrects a row's
 * description. Conditions on single rows and on voucher totals are kept in two sets, and both go
 * to the same procedure. A caller builds the conditions first and runs the search only if no error
 * text was set. Each server call clears the connection's errors before it starts and, on failure,
 * copies the first error's text before clearing them again.
 */
#include "inquiry/search/VoucherSearchQuery.h"

#include "base/Money.h"
#include "core/Audit.h"
#include "platform/CConnection.h"
#include "platform/Recordset.h"
#include "vouchers/filters/VoucherCondition.h"

namespace inquiry {

namespace {

using server::FilterColumn;
using server::FilterCondition;
using server::FilterOp;

const QString kBadAmount = QStringLiteral("مبلغ وارد شده عدد نيست");
const QString kBadNumber = QStringLiteral("شماره سند وارد شده عدد نيست");
const QString kBadOperator = QStringLiteral("شرط انتخاب شده نادرست است");
const QString kRowTitle = QStringLiteral("شرح رديف سند");

bool isBlank(const QString& text) {
    return text.trimmed().isEmpty();
}

// An amount box with its operator; false with `error` set when either is not readable.
bool amountCondition(FilterColumn column, const QString& text, const QString& opText,
                     std::optional<FilterCondition>& out, QString& error) {
    // A blank box succeeds with out left unset, and its operator isn't looked at; amountPair tells
    // from the unset value that there is no condition.
    if (isBlank(text)) return true;
    const std::optional<Money> amount = Money::read(text.trimmed());
    if (!amount) {
        error = kBadAmount;
        return false;
    }
    const std::optional<FilterOp> op = vouchers::filterOpFromText(opText);
    if (!op) {
        error = kBadOperator;
        return false;
    }
    out = FilterCondition{column, *op, amount->toVariant()};
    return true;
}

// A voucher number box: a whole number.
bool numberCondition(const QString& text, FilterOp op, server::VoucherConditions& rows, QString& error) {
    if (isBlank(text)) return true;
    const std::optional<Money> n = Money::read(text.trimmed());
    // units() counts parts of a rial, so a remainder means a fraction was typed. 12.5 and -3 are
    // refused, while 12 and 0 pass.
    if (!n || n->units() % Money::fromRials(1).units() != 0 || n->units() < 0) {
        error = kBadNumber;
        return false;
    }
    // The division turns the units back into whole rials, so 12 typed is searched as 12.
    rows.add({FilterColumn::TempNo, op,
              QVariant(static_cast<qlonglong>(n->units() / Money::fromRials(1).units()))});
    return true;
}

// Both amounts of a pair give one OR; one alone its own condition.
bool amountPair(server::VoucherConditions& to, FilterColumn debitColumn, const QString& debit,
                const QString& debitOp, FilterColumn creditColumn, const QString& credit,
                const QString& creditOp, QString& error) {
    std::optional<FilterCondition> d, c;
    // The debit is read first and || stops at the first failure, so error keeps the message of the
    // first bad box.
    if (!amountCondition(debitColumn, debit, debitOp, d, error) ||
        !amountCondition(creditColumn, credit, creditOp, c, error))
        return false;
    QList<FilterCondition> any;
    if (d) any << *d;
    if (c) any << *c;
    to.addAnyOf(any);
    return true;
}

// Only the two forms of "no date" are caught here; any other text goes into the condition as it
// is.
bool isDate(const QString& date) {
    return !date.isEmpty() && date != QStringLiteral("000000");
}

} // namespace

SearchAsk VoucherSearchQuery::conditions(const SearchFields& f) {
    SearchAsk ask;
    // Both bounds are inclusive: the same date in both boxes finds that one day.
    if (isDate(f.fromDate)) ask.rows.add({FilterColumn::IssueDate, FilterOp::GreaterEqual, f.fromDate});
    if (isDate(f.toDate)) ask.rows.add({FilterColumn::IssueDate, FilterOp::LessEqual, f.toDate});
    if (!numberCondition(f.fromNo, FilterOp::GreaterEqual, ask.rows, ask.error) ||
        !numberCondition(f.toNo, FilterOp::LessEqual, ask.rows, ask.error))
        return ask;
    // Trimming only decides whether a text box counts as blank; the text itself is searched as
    // typed, outer spaces included.
    if (!isBlank(f.headDescription))
        ask.rows.add({FilterColumn::HeadDescription, FilterOp::Contains, f.headDescription});
    if (!isBlank(f.rowDescription))
        ask.rows.add({FilterColumn::RowDescription, FilterOp::Contains, f.rowDescription});
    if (!isBlank(f.tracking)) ask.rows.add({FilterColumn::TrackingNo, FilterOp::Equal, f.tracking});
    if (!amountPair(ask.rows, FilterColumn::RowDebit, f.debit, f.debitOp, FilterColumn::RowCredit, f.credit,
                    f.creditOp, ask.error) ||
        !amountPair(ask.totals, FilterColumn::DocDebit, f.docDebit, f.docDebitOp, FilterColumn::DocCredit,
                    f.docCredit, f.docCreditOp, ask.error)) {
        // A bad amount also drops the conditions gathered before it, so the refused search carries
        // none.
        ask.rows.clear();
        ask.totals.clear();
    }
    return ask;
}

SearchResult VoucherSearchQuery::find(const SearchAsk& ask) const {
    SearchResult out;
    m_conn.ClearErrors();
    Recordset rows = m_conn.ExecSPRecordset(QStringLiteral("Searchdoc_Find"),
                                            {QVariant::fromValue(ask.rows), QVariant::fromValue(ask.totals)});
    if (!rows.isValid()) {
        out.error = m_conn.FirstErrorText();
        m_conn.ClearErrors();
        return out;
    }
    out.ok = true;
    for (; !rows.EOF_(); rows.MoveNext()) {
        QStringList cells;
        // The cells are read by position, so the procedure must return its columns in the order of
        // SearchColumn, up to SearchRowKey at 14.
        for (int c = 0; c < SearchColumns; ++c) {
            const QVariant v = rows.Fields(c);
            // Amounts are written by Money's own toString; the other values use the variant's
            // text.
            cells << (v.metaType() == QMetaType::fromType<Money>() ? v.value<Money>().toString()
                                                                   : v.toString());
        }
        out.rows << cells;
    }
    return out;
}

// Updates the description and writes the audit entry in one transaction. If opening, the update,
// the audit or the commit fails, control falls to the end, which reports the error.
CorrectionResult VoucherSearchQuery::correct(qint64 rowKey, const QString& text) const {
    CorrectionResult out;
    m_conn.ClearErrors();
    CTransaction t(m_conn, CTransaction::Whole);
    if (t.isOpen()) {
        qint64 key = rowKey;
        QString description = text;
        const int changed = m_conn.ExecSP(QStringLiteral("Searchdoc_SetDescription"), key, description);
        if (changed != CConnection::kCallFailed) {
            // One changed row is audited and committed. With none changed the audit is skipped,
            // but the transaction is still committed and the result is ok with changed false.
            out.changed = changed == 1;
            if ((!out.changed ||
                 LogUserAction(QStringLiteral("UPDATE"), kRowTitle, QString::number(rowKey), m_conn)) &&
                t.commit()) {
                out.ok = true;
                return out;
            }
        }
    }
    out.error = m_conn.FirstErrorText();
    m_conn.ClearErrors();
    // changed may have been set before the audit or the commit failed, so it is taken back: a
    // failed correction must not report a change.
    out.changed = false;
    return out;
}

} // namespace inquiry
