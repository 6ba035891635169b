#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class CConnection;

namespace vouchers {

// A voucher chosen in the list.
struct ListedVoucher {
    qint64 id = 0;
    QString tempNo;
    QString counter;  // the list's row counter
    QString reviewer; // empty when not reviewed
};

struct BatchOutcome {
    bool ok = true;   // false: rolled back, nothing changed
    QString error;    // the database's text when not ok
    QString failedAt; // the row counter of the voucher that failed
    int changed = 0;
    // Vouchers the server refused, each "number: reason".
    QStringList skipped;
    // Notes that stay notes (no rows, or not balanced), by temporary number.
    QStringList stayed;
};

// The list's commands on several vouchers at once: one transaction on the connection each; the
// server checks every voucher again and refuses those that may not change, which are skipped and
// reported. Every changed voucher gets an audit row in the same transaction, keyed by its
// temporary number.
class VoucherBatch {
public:
    explicit VoucherBatch(CConnection& connection) : m_conn(connection) {}

    BatchOutcome remove(const QList<ListedVoucher>& vouchers);
    // Reviewer and day are taken from the session on the server; only unreviewed vouchers change.
    BatchOutcome review(const QList<ListedVoucher>& vouchers);
    // Only reviewed vouchers change.
    BatchOutcome unreview(const QList<ListedVoucher>& vouchers);
    // Only unreviewed vouchers change; final, blocked, closed-year and view-only ones are refused.
    BatchOutcome toNote(const QList<ListedVoucher>& vouchers);

    // The older note list's delete: all or nothing. A refusal rolls back every delete of the batch
    // and `failedAt` names the refused note's temporary number.
    BatchOutcome removeAll(const QList<ListedVoucher>& notes);
    // The older note list's notes to vouchers, through the server's check of a note that leaves the
    // note state (rows, whole amounts, equal sums): a note that fails it stays a note and is named in
    // `stayed`; the others become vouchers, each with an audit row.
    BatchOutcome leaveNoteState(const QList<ListedVoucher>& notes);

private:
    enum class Kind { Remove, RemoveAll, Review, Unreview, Note, Unnote };
    BatchOutcome run(Kind kind, const QList<ListedVoucher>& vouchers);
    CConnection& m_conn;
};

} // namespace vouchers
