/*
 * Writes a closing voucher as one unit: issue() opens a transaction, inserts the head, hands the
 * head's id to the procedure that writes the rows, and commits. A failing step goes through one
 * lambda that rolls back, while finalSets() is the read that supplies the sets to choose from.
 */
#include "periods/closing/ClosingVoucher.h"

#include "base/JalaliCalendar.h"
#include "platform/CConnection.h"

ClosingVoucher::Result ClosingVoucher::issue(qint64 set, const QString& description, const QString& from,
                                             const QString& to) {
    Result r;
    m_conn.ClearErrors();
    auto fail = [&] {
        // The error text is copied first, because ClearErrors() further down empties what it is
        // read from.
        r.error = m_conn.FirstErrorText();
        if (m_conn.TransactionDepth() > 0) m_conn.RollbackTrans();
        m_conn.ClearErrors();
        r.ok = false;
        r.head = QVariant();
        return r;
    };
    if (!m_conn.BeginTrans()) return fail();
    // The server gives the temporary number; issuer and owner are the login's.
    QVariantList head{QString(), to, 0, 0,           kSubsystem,       m_user,     GetTodayShamsi(QString()),
                      m_user,    1,  0, description, kYearClosingType, QVariant(), QVariant()};
    if (m_conn.ExecSP(QStringLiteral("Insert_AccountMaster"), head) == CConnection::kCallFailed)
        return fail();
    // Slot 12 went in as null and comes back with the new note's id; a null here counts as a
    // failure although the call itself succeeded.
    r.head = head.value(12);
    if (r.head.isNull()) {
        fail();
        if (r.error.isEmpty()) r.error = QStringLiteral("سند ايجاد نشد");
        return r;
    }
    QVariantList rows{r.head, from, to, set, QVariant()};
    if (m_conn.ExecSP(QStringLiteral("Insert_ClosingDetail"), rows) == CConnection::kCallFailed)
        return fail();
    if (!m_conn.CommitTrans()) return fail();
    r.ok = true;
    return r;
}

Recordset ClosingVoucher::finalSets() {
    return m_conn.OpenRecordset(
        QStringLiteral("SELECT m.TID, m.Descrip, m.YearId, y.YearValue, y.YearOff, m.Status FROM "
                       "ClosingYearMaster m JOIN FinantialYear y ON y.Uniqueid = m.YearId WHERE "
                       "m.Status = 1 ORDER BY y.YearValue, m.TID"));
}
