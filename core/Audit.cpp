/*
 * Writes two kinds of audit row: WriteLog through a stored procedure and LogUserAction by a direct
 * insert. Both take the user and other context from the login globals, so they depend on a
 * completed login.
 */
#include "core/Audit.h"

#include "base/JalaliCalendar.h"
#include "core/LoginState.h"
#include "core/services/FormServices.h"
#include "platform/CConnection.h"

#include <QDateTime>

int LogModeCode(int mode) {
    switch (mode) {
    case 0:
    case 1:
    case 6:
        return 1;
    case 2:
        return 2;
    case 3:
        return 3;
    case -1:
        return 4;
    default:
        return 0;
    }
}

bool WriteLog(const QString& category, qint64 recordId, int mode, const QString& name, const QString& value1,
              const QString& value2, const QString& value3) {
    // Without a main connection this gives false even for a mode that would write nothing.
    if (!gMainConn) return false;
    return WriteLog(*gMainConn, category, recordId, mode, name, value1, value2, value3);
}

bool WriteLog(CConnection& connection, const QString& category, qint64 recordId, int mode,
              const QString& name, const QString& value1, const QString& value2, const QString& value3) {
    const int code = LogModeCode(mode);
    if (code == 0) return true;
    // The procedure takes its arguments by position, so the order must stay. gIdentifier is passed
    // twice, first and last.
    QVariantList values{gIdentifier,
                        gUserID,
                        gUserName,
                        GetWindowsUserName(),
                        QVariant(),
                        category,
                        QString::number(recordId),
                        code,
                        name,
                        value1,
                        value2,
                        value3,
                        0,
                        gCompanyNo,
                        gIdentifier};
    return connection.ExecSP(QStringLiteral("_Logs_Insert"), values) == 0;
}

// 20 March 2024 at 09:05:07 gives 03/01/01-9:5:7. Without leading zeros the text does not sort by
// time: 10:0:0 comes before 9:5:7.
QString UserActionDate(const QDateTime& when) {
    const QString shamsi =
        GregorianToShamsi(when.date().toString(QStringLiteral("yyyyMMdd")), QStringLiteral("SHORT"));
    const QTime t = when.time();
    return AddDateSlashes(shamsi) + QStringLiteral("-%1:%2:%3").arg(t.hour()).arg(t.minute()).arg(t.second());
}

bool LogUserAction(const QString& actionType, const QString& objectTitle, const QString& key,
                   CConnection& connection) {
    return connection.guard([&](server::Connection& s) {
        QString host = GetWindowsUserName();
        host.remove(QChar(0));
        // The time is the server's, so a wrong client clock does not affect it. objectTitle is
        // stored in AccType and key in AccNumber.
        s.exec(QStringLiteral(
                   "INSERT INTO UserAction (ActionType, ActionDate, Userid, UserYear, AccType, AccNumber, "
                   "hostname) VALUES (?, ?, ?, ?, ?, ?, ?)"),
               {actionType, UserActionDate(s.serverTime()), gUserID, gFiscalYear, objectTitle, key, host});
    });
}
