#pragma once

#include <QString>
#include <QVariant>

class CConnection;

// The audit trails of the location's database. Both write on the connection they are given (the
// main connection), inside its current transaction, so a change and its audit row commit or roll
// back together; a failing write raises a database error on the connection (false).

// One log row through _Logs_Insert; modes 0, 1 and 6 give 1, 2 gives 2, 3 gives 3, -1 gives 4; any
// other mode writes nothing (and succeeds).
bool WriteLog(const QString& category, qint64 recordId, int mode, const QString& name, const QString& value1,
              const QString& value2, const QString& value3);
bool WriteLog(CConnection& connection, const QString& category, qint64 recordId, int mode, const QString& name,
              const QString& value1, const QString& value2, const QString& value3);
// The log's code of a caller's mode, or 0 when the mode writes nothing.
int LogModeCode(int mode);

// One UserAction row: action ("INSERT", "UPDATE", "DELETE", "Finalize", "FinalizeWithWarning"),
// the object's title and its key.
bool LogUserAction(const QString& actionType, const QString& objectTitle, const QString& key, CConnection& connection);
// "yy/mm/dd-h:m:s" of a time: short Jalali date with slashes, the time without leading zeros.
QString UserActionDate(const QDateTime& when);
