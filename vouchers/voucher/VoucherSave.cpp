/*
 * Writes a voucher to the database in one transaction, through stored procedures on a shared
 * connection. The order is fixed: deleted rows, the head, the marked rows, the server's row and
 * balance checks, the number of a new voucher, the audit entry, the commit. A failure at any step
 * returns early and leaves the database as it was. The result is a SaveOutcome that tells a
 * refusal from a failed call, judged from the first error the connection holds, which is why
 * errors are cleared at the start.
 */
#include "vouchers/voucher/VoucherSave.h"

#include "core/Audit.h"
#include "core/LoginState.h"
#include "core/VoucherChanges.h"
#include "platform/CConnection.h"
#include "vouchers/voucher/VoucherRows.h"

namespace vouchers {

using namespace rows;

namespace {

const QString kWarning = QStringLiteral("هشدار");
const QString kAlert = QStringLiteral("اخطار");

// Strips separators, so "03/01/15" is sent as "030115"; blank text gives an empty string.
QString digitsOnly(const QString& text) {
    QString out;
    for (QChar c : text.trimmed())
        if (c.isDigit()) out += c;
    return out;
}

QVariant amount(Money m) {
    return m.toVariant();
}

} // namespace

SaveOutcome VoucherSave::outcome(SaveOutcome::Status status, const QString& message, const QString& title) {
    SaveOutcome o;
    o.status = status;
    o.message = message;
    o.title = title;
    return o;
}

// Reads the state of the connection at the moment of the call, so it must run before anything
// clears the errors.
SaveOutcome VoucherSave::fromConnection(const QString& message, const QString& title) {
    return outcome(m_conn.FirstErrorIsRefusal() ? SaveOutcome::Refused : SaveOutcome::Failed, message, title);
}

QString VoucherSave::rowRefusal(const SaveRow& row) const {
    const QString error = m_conn.FirstErrorText();
    // A dropped connection is no fault of the row.
    if (m_conn.ConnectionLost()) return error;
    const QString n = QString::number(row.counter);
    // The row number is put in front only when the server's text does not name it already, so the
    // user does not read it twice.
    if (error.contains(QStringLiteral("رديف ") + n)) return error;
    return QStringLiteral("در رديف ") + n + QStringLiteral(" : ") + error;
}

// Values go by position, so their order is part of the contract with the procedure. The three
// codes travel as one text, such as "101-20-3", and the currency cell as a number, 0 when blank.
int VoucherSave::insertRow(qint64 master, const SaveRow& row, const QVariant& last) {
    QVariantList v{master,
                   row.counter,
                   codesText(row.agent, row.detail, row.cost),
                   row.description.trimmed(),
                   QStringLiteral(" "),
                   QStringLiteral(" "),
                   amount(row.debit),
                   amount(row.credit),
                   m_user.userId,
                   cellId(row.currency),
                   amount(row.currencyAmount),
                   amount(row.debitQty),
                   amount(row.creditQty),
                   digitsOnly(row.followDate),
                   row.followNo,
                   QVariant(),
                   last};
    return m_conn.ExecSP(QStringLiteral("Insert_accountDetail1"), v);
}

int VoucherSave::updateRow(qint64 master, qint64 issuer, const SaveRow& row, const QVariant& last) {
    // A member of the admin group saves the row under the voucher's issuer instead of under their
    // own id; other users are recorded themselves.
    const QVariant user =
        m_user.groupName == kAdminGroupName ? QVariant(qint16(issuer)) : QVariant(m_user.userId);
    QVariantList v{row.rowId,
                   master,
                   row.counter,
                   codesText(row.agent, row.detail, row.cost),
                   row.description.trimmed(),
                   amount(row.debit),
                   amount(row.credit),
                   user,
                   cellId(row.currency),
                   amount(row.currencyAmount),
                   amount(row.debitQty),
                   amount(row.creditQty),
                   digitsOnly(row.followDate),
                   row.followNo,
                   last};
    return m_conn.ExecSP(QStringLiteral("UPdate_AccountDetail1"), v);
}

SaveOutcome VoucherSave::save(const SaveHead& head, const QList<SaveRow>& rows, const QStringList& deleted,
                              int gridRows) {
    if (gridRows <= 0) gridRows = int(rows.size());
    m_conn.ClearErrors();
    // Every way out of the save before its commit rolls the transaction back.
    CTransaction transaction(m_conn, CTransaction::Whole);
    if (!transaction.isOpen()) return fromConnection(m_conn.FirstErrorText(), kAlert);

    qint64 master = head.masterId;
    QString tempNo = head.tempNo;
    // The deleted list counts only for a voucher that already has an id. A nonzero result ends the
    // save and brings back the rows deleted before it.
    if (master > 0) {
        for (const QString& id : deleted) {
            // The server checks the voucher as it checks a row update before the row goes.
            QVariantList v{id.toLongLong(), master};
            if (m_conn.ExecSP(QStringLiteral("Delete_AccountDetail"), v) != 0)
                return fromConnection(m_conn.FirstErrorText(), kAlert);
        }
    }

    if (head.add) {
        QVariantList v{head.tempNo,
                       head.date,
                       0,
                       0,
                       head.subsystem,
                       m_user.userId,
                       m_user.today,
                       m_user.userId,
                       head.note ? 1 : 0,
                       1, // numbered at the end of the save, for a short numbering lock
                       head.description.trimmed(),
                       head.type,
                       QVariant(),
                       QVariant()};
        const int r = m_conn.ExecSP(QStringLiteral("Insert_AccountMaster"), v);
        // ExecSP writes output values back into the list, and position 12 receives the new
        // voucher's id. Without it the rows would have no master, so a null there fails the save
        // even if the call went through.
        if (r == CConnection::kCallFailed || v.value(12).isNull())
            return fromConnection(m_conn.FirstErrorText(), kAlert);
        master = v.value(12).toLongLong();
    } else {
        const QVariant updating =
            head.updatingUser ? QVariant(*head.updatingUser) : QVariant(qint16(head.issuer));
        QVariantList v{master,    head.tempNo,  qint16(head.issuer), head.date,
                       updating,  head.note,    head.editNo + 1,     head.description.trimmed(),
                       head.type, m_user.today, head.version};
        const int r = m_conn.ExecSP(QStringLiteral("Update_AccountMaster"), v);
        // -1 is the procedure's answer for a voucher someone else has edited. It is handled apart
        // from kCallFailed so that the user gets that message and not a connection error.
        if (r == -1)
            return outcome(SaveOutcome::Refused, QStringLiteral("اين سند توسط شخص ديگري ويرايش شده است "),
                           kWarning);
        if (r == CConnection::kCallFailed) return fromConnection(m_conn.FirstErrorText(), kAlert);
        // The number is read back from the list, since the message and the audit entry must carry
        // the one the server returned.
        tempNo = v.value(1).toString();
    }

    // Only the marked rows with a subsidiary go; the bar moves once for each, by grid row number.
    for (int i = 0; i < rows.size(); ++i) {
        const SaveRow& row = rows[i];
        if (!row.changed || !row.hasAgent()) continue;
        const int gridRow = row.gridRow > 0 ? row.gridRow : i + 1;
        if (progress) progress(gridRow, gridRows);
        // The unreadable amount sits in the row as zero, so sending it would store 0. Stopping
        // here also undoes the head and the rows already sent.
        if (row.badAmountColumn >= 0)
            return outcome(SaveOutcome::Refused,
                           QStringLiteral("در رديف ") + QString::number(row.counter) + QLatin1Char(' ') +
                               notAnAmountMessage(),
                           kAlert);
        if (sending) sending(gridRow);
        QVariant last = 0;
        // Without this callback the position goes as 0. A callback that returns nothing means its
        // lookup failed and ends the save.
        if (lastPosition) {
            const std::optional<qint16> value = lastPosition(gridRow, row);
            if (!value) return fromConnection(m_conn.FirstErrorText(), kAlert);
            last = *value;
        }
        // In a new voucher a row is inserted even if it carries an id; updating takes both an
        // existing voucher and a rowId above 0.
        const bool stored = !head.add && row.rowId > 0;
        const int r = stored ? updateRow(master, head.issuer, row, last) : insertRow(master, row, last);
        // A refused row refuses the whole voucher, stored or new.
        if (r < 0) return fromConnection(rowRefusal(row), kAlert);
    }

    QVariantList rowsCheck{master, QVariant()};
    // The sum of both sides comes back as an amount's text, which may pass the money range: only
    // its sign counts.
    const bool called = m_conn.ExecSP(QStringLiteral("Rows_check"), rowsCheck) == 0;
    const QString both = rowsCheck.value(1).toString().trimmed();
    // "2000" passes, while "", "0" and "-500" do not. If the connection holds no error, the call
    // itself worked and the voucher simply has no usable rows, which is a refusal with its own
    // message.
    if (!called || both.isEmpty() || both.startsWith(QLatin1Char('-')) || both == QLatin1String("0")) {
        const QString e = m_conn.FirstErrorText();
        if (e.isEmpty())
            return outcome(SaveOutcome::Refused,
                           QStringLiteral("سند رديف ندارد\r\nسند قابل ذخيره كردن نيست."), kWarning);
        return fromConnection(e, kWarning);
    }
    // Unmarked rows were not sent, so the balance is asked of the server, which holds the complete
    // voucher. An answer of 1 means unbalanced; a note is exempt, as in validateVoucher.
    if (!head.note) {
        QVariantList balance{master, QVariant()};
        if (m_conn.ExecSP(QStringLiteral("Balance_check"), balance) != 0 || balance.value(1).toInt() == 1) {
            const QString e = m_conn.FirstErrorText();
            if (e.isEmpty())
                return outcome(SaveOutcome::Refused,
                               QStringLiteral("سند تراز نيست.\r\nسند قابل ذخيره كردن نيست."), kWarning);
            return fromConnection(e, kWarning);
        }
    }

    // Must come before the audit entry and the final message, which both use the number assigned
    // here.
    if (head.add) {
        QVariantList v{master, QVariant()};
        if (m_conn.ExecSP(QStringLiteral("Number_AccountMaster"), v) != 0 || v.value(1).toString().isEmpty())
            return fromConnection(m_conn.FirstErrorText(), kAlert);
        tempNo = v.value(1).toString();
    }

    // The audit row goes with the change: a failed audit write refuses the save.
    if (!LogUserAction(head.add ? QStringLiteral("INSERT") : QStringLiteral("UPDATE"),
                       QStringLiteral("سندحسابداري"), tempNo, m_conn))
        return fromConnection(m_conn.FirstErrorText(), kAlert);
    if (!transaction.commit()) return outcome(SaveOutcome::Failed, m_conn.FirstErrorText(), kAlert);
    // Notified after the commit, so that listeners do not react to a voucher that could still be
    // rolled back.
    VoucherChanges::notify(master);

    SaveOutcome o;
    o.status = SaveOutcome::Saved;
    o.masterId = master;
    o.tempNo = tempNo;
    o.title = QStringLiteral("پيام");
    o.message = QStringLiteral(" سند موقت  ") + tempNo +
                (head.add ? QStringLiteral(" صادر شد ") : QStringLiteral(" ذخيره شد "));
    return o;
}

} // namespace vouchers
