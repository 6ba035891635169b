#pragma once

#include "inquiry/turnover/TurnoverRow.h"
#include "platform/Recordset.h"
#include "server/api/TurnoverModes.h"

#include <QList>
#include <QString>

class CConnection;

// The rows a notice letter prints, apart from its windows: the listed voucher rows read by the
// server for the turnover window, or the counter-account window's rows as they are.
namespace inquiry {

// The fields the letter reads of each row.
extern const QStringList kNoticeFields;

// The voucher-row keys of the rows, a comma list in their order.
QString noticeKeyList(const QList<TurnoverRow>& rows);

struct NoticeRows {
    bool ok = false;
    QString error; // the database's text when the read failed
    Recordset rows;
};
// The rows of the keys (a comma list) in the view `mode`, in the turnover grid's sort `sortCols`
// when the letter can follow it.
NoticeRows readNoticeRows(CConnection& connection, const QString& keys, server::TurnoverMode mode,
                          const QString& sortCols);

// The counter-account rows under the letter's field names.
Recordset noticeRowsOf(const QList<TurnoverRow>& rows);

} // namespace inquiry
