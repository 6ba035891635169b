/*
 * Supplies a notice letter's rows from either of two sources under one set of field names. Voucher
 * rows go to the server as a list of keys and come back as a recordset, while rows already in
 * memory are packed into one here without a server call.
 */
#include "inquiry/notice/NoticeRows.h"

#include "platform/CConnection.h"

#include <QStringList>

namespace inquiry {

// noticeRowsOf fills its cells by position, so this order and the order of its append must change
// together.
const QStringList kNoticeFields = {QStringLiteral("temp_no"),      QStringLiteral("ISSUE_DATE"),
                                   QStringLiteral("agent"),        QStringLiteral("ACC_DET_CODE"),
                                   QStringLiteral("DESCRIPTION"),  QStringLiteral("Debit_Amount"),
                                   QStringLiteral("Credit_Amount")};

QString noticeKeyList(const QList<TurnoverRow>& rows) {
    QString out;
    out.reserve(rows.size() * 8);
    for (const TurnoverRow& r : rows) {
        // The comma goes ahead of each key but the first: keys 12 and 15 give "12,15", and no rows
        // give an empty string.
        if (!out.isEmpty()) out += QLatin1Char(',');
        out += QString::number(r.key);
    }
    return out;
}

NoticeRows readNoticeRows(CConnection& c, const QString& keys, server::TurnoverMode mode,
                          const QString& sortCols) {
    // Errors left from an earlier call are dropped, so that FirstErrorText below can only name
    // this read's.
    c.ClearErrors();
    NoticeRows out;
    out.rows =
        c.ExecSPRecordset(QStringLiteral("spElamieh_"), {keys, server::turnoverModeText(mode), sortCols});
    out.ok = out.rows.isValid();
    if (!out.ok) out.error = c.FirstErrorText();
    c.ClearErrors();
    return out;
}

Recordset noticeRowsOf(const QList<TurnoverRow>& rows) {
    server::RowSet set;
    set.columns = kNoticeFields;
    set.rows.reserve(rows.size());
    for (const TurnoverRow& r : rows) {
        const QString detail = r.detailText();
        // An empty detail goes in as a null value, not as an empty text.
        set.rows.append({r.tempNo, r.date, r.subsidiaryText(),
                         detail.isEmpty() ? QVariant() : QVariant(detail), r.description, r.debit.toVariant(),
                         r.credit.toVariant()});
    }
    return Recordset(std::move(set));
}

} // namespace inquiry
