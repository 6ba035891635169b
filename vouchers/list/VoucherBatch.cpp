/*
 * Runs each batch operation over the chosen vouchers in a single transaction. The public methods
 * only pick a Kind; run() calls that kind's procedure per voucher, writes an audit entry for each
 * change, commits, and then announces the change. A refused voucher is either noted and passed
 * over or undoes the whole batch, depending on the kind.
 */
#include "vouchers/list/VoucherBatch.h"

#include "core/Audit.h"
#include "core/VoucherChanges.h"
#include "platform/CConnection.h"

namespace vouchers {

namespace {

const QString kVoucherTitle = QStringLiteral("سندحسابداري");

} // namespace

BatchOutcome VoucherBatch::remove(const QList<ListedVoucher>& v) {
    return run(Kind::Remove, v);
}
BatchOutcome VoucherBatch::review(const QList<ListedVoucher>& v) {
    return run(Kind::Review, v);
}
BatchOutcome VoucherBatch::unreview(const QList<ListedVoucher>& v) {
    return run(Kind::Unreview, v);
}
BatchOutcome VoucherBatch::toNote(const QList<ListedVoucher>& v) {
    return run(Kind::Note, v);
}
BatchOutcome VoucherBatch::removeAll(const QList<ListedVoucher>& v) {
    return run(Kind::RemoveAll, v);
}
BatchOutcome VoucherBatch::leaveNoteState(const QList<ListedVoucher>& v) {
    return run(Kind::Unnote, v);
}

BatchOutcome VoucherBatch::run(Kind kind, const QList<ListedVoucher>& vouchers) {
    BatchOutcome out;
    m_conn.ClearErrors();
    if (!m_conn.BeginTrans()) {
        out.ok = false;
        out.error = m_conn.FirstErrorText();
        return out;
    }
    // The note list names a note by its temporary number, the voucher list by its row counter.
    const bool byNumber = kind == Kind::RemoveAll || kind == Kind::Unnote;
    // Gives up the whole batch: the rollback undoes earlier vouchers too, so their count and lists
    // are emptied. The error text is fetched before the rollback, which could replace it.
    auto fail = [&](const ListedVoucher& v) {
        out.ok = false;
        out.error = m_conn.FirstErrorText();
        out.failedAt = byNumber ? v.tempNo : v.counter;
        out.changed = 0;
        out.skipped.clear();
        out.stayed.clear();
        m_conn.RollbackTrans();
        return out;
    };
    for (const ListedVoucher& v : vouchers) {
        // The list's own conditions: a reviewed voucher is neither reviewed again nor made a note.
        const bool reviewed = !v.reviewer.trimmed().isEmpty();
        if ((kind == Kind::Review || kind == Kind::Note) && reviewed) continue;
        if (kind == Kind::Unreview && !reviewed) continue;
        // Clears the previous voucher's error, so a message in skipped belongs to this one.
        m_conn.ClearErrors();
        int result = 0;
        QString action = QStringLiteral("UPDATE");
        if (kind == Kind::Remove || kind == Kind::RemoveAll) action = QStringLiteral("DELETE");
        switch (kind) {
        case Kind::Remove:
        case Kind::RemoveAll: {
            QString id = QString::number(v.id);
            result = m_conn.ExecSP(QStringLiteral("Delete_Doc_All_Data"), id);
            break;
        }
        case Kind::Review:
        case Kind::Unreview: {
            qint64 id = v.id;
            qint16 on = kind == Kind::Review ? 1 : 0;
            result = m_conn.ExecSP(QStringLiteral("Review_AccountMaster"), id, on);
            break;
        }
        case Kind::Note: {
            qint64 id = v.id;
            result = m_conn.ExecSP(QStringLiteral("Note_AccountMaster"), id);
            break;
        }
        case Kind::Unnote: {
            // The second argument is the slot the procedure's answer comes back in.
            QVariantList args{v.id, QVariant()};
            if (m_conn.ExecSP(QStringLiteral("Unnote_AccountMaster"), args) == CConnection::kCallFailed)
                return fail(v);
            // 0 it became a voucher; 1 not balanced, 2 no rows: it stays a note; 3 it was none.
            const int answer = args.value(1).toInt();
            if (answer == 1 || answer == 2) out.stayed << v.tempNo;
            // Translated to the convention of the check below: answer 0 becomes 1, a change to log
            // and count; other answers become 0 and are passed over.
            result = answer == 0 ? 1 : 0;
            break;
        }
        }
        // A refusal ends RemoveAll at once, as it does Unnote above; Remove, Review, Unreview and
        // Note go on with the next voucher.
        if (result == CConnection::kCallFailed && kind == Kind::RemoveAll) return fail(v);
        if (result == CConnection::kCallFailed) {
            // The procedure ran in a savepoint of its own: its refusal leaves the others standing.
            out.skipped << v.tempNo + QStringLiteral(": ") + m_conn.FirstErrorText();
            continue;
        }
        // A delete counts as a change whenever the call did not fail; the other kinds need a
        // result of exactly 1.
        const bool changed = kind == Kind::Remove || kind == Kind::RemoveAll || result == 1;
        if (!changed) continue;
        // Logged on the same connection, so the entry is rolled back together with the change, and
        // a change that cannot be logged undoes the batch.
        if (!LogUserAction(action, kVoucherTitle, v.tempNo, m_conn)) return fail(v);
        ++out.changed;
    }
    // A failed commit belongs to no single voucher, so the last one is named, or an empty one for
    // an empty batch.
    if (!m_conn.CommitTrans()) return fail(vouchers.isEmpty() ? ListedVoucher{} : vouchers.last());
    // Announced only after the commit, so whoever reloads in response reads the final data.
    if (out.changed > 0) VoucherChanges::notify();
    return out;
}

} // namespace vouchers
