#pragma once

#include "platform/Recordset.h"

#include <QString>
#include <QVariant>

class CConnection;

// Issuing the closing voucher of a final rule set over a date range, in one transaction of the
// connection: the head, a note of the year-closing type dated the range's end, through
// Insert_AccountMaster; then the rows that clear the balances of the set's accounts and the rows
// of its targets, written by the server in one call. Any failure rolls the whole voucher back.
class ClosingVoucher {
public:
    ClosingVoucher(CConnection& connection, qint32 user) : m_conn(connection), m_user(user) {}

    struct Result {
        bool ok = false;
        QVariant head; // the new note's Uniqueid
        QString error; // the connection's first error, when it failed
    };
    // `description` becomes the head's; `from` and `to` are "yymmdd".
    [[nodiscard]] Result issue(qint64 set, const QString& description, const QString& from,
                               const QString& to);

    // The final rule sets of every year, by year: TID, descrip, YearId, YearValue, YearOff, Status;
    // not valid when the read failed, the error left on the connection.
    [[nodiscard]] Recordset finalSets();

    // Issuing the voucher type and the subsystem of the closing notes.
    static constexpr int kYearClosingType = 4;
    static constexpr int kSubsystem = 5;

private:
    CConnection& m_conn;
    qint32 m_user;
};
