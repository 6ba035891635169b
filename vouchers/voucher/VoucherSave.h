#pragma once

#include <functional>
#include <optional>
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "vouchers/voucher/VoucherRow.h"

class CConnection;

namespace vouchers {

// The head as the editor's boxes hold it, with what the load kept.
struct SaveHead {
    bool add = false;
    qint64 masterId = 0;
    QString tempNo, date, subsystem, type, description;
    bool note = false;
    double editNo = 0;
    qint64 issuer = 0;  // CONF_IS as loaded
    QByteArray version; // the row version as loaded
    // Position 5 of the head's update when the caller sends a user there instead of the issuer.
    std::optional<qint32> updatingUser;
};

using SaveRow = VoucherRow;

struct SaveUser {
    qint32 userId = 0;
    QString groupName;
    QString today; // yymmdd
};

// Refused: a check on the client or the server said no; Failed: the database or the connection.
struct SaveOutcome {
    enum Status { Saved, Refused, Failed } status = Failed;
    QString message; // the box to show
    QString title;
    qint64 masterId = 0;
    QString tempNo;
};

// The save of one voucher in one transaction on the connection: the queued deletions, the head
// inserted or updated with its row version, every marked row with a subsidiary, the server's rows
// and balance checks and the audit row; any refusal rolls the whole save back and says which row
// it concerns. Nothing of the caller's state is changed: the caller applies the outcome.
class VoucherSave {
public:
    VoucherSave(CConnection& connection, SaveUser user) : m_conn(connection), m_user(std::move(user)) {}

    // Called with the grid row number of each row as it is sent, and the number of grid rows.
    std::function<void(int row, int rows)> progress;
    // Called with a data row's number just before it is sent.
    std::function<void(int row)> sending;
    // The last position of the row procedures, asked for each row just before it is sent, inside
    // the save's transaction; unset, it is 0. An empty answer refuses the save with the
    // connection's error.
    std::function<std::optional<qint16>(int row, const SaveRow& cells)> lastPosition;

    // `rows` may be all of the grid's rows or only those to send (each with its gridRow); `gridRows`
    // is the grid's number of data rows, the bar's range (0: as many as `rows`).
    SaveOutcome save(const SaveHead& head, const QList<SaveRow>& rows, const QStringList& deletedRowIds,
                     int gridRows = 0);

private:
    static SaveOutcome outcome(SaveOutcome::Status status, const QString& message, const QString& title);
    // Refused when the connection's first error is a refusal of a check, else Failed.
    SaveOutcome fromConnection(const QString& message, const QString& title);
    QString rowRefusal(const SaveRow& row) const;
    int insertRow(qint64 master, const SaveRow& row, const QVariant& last);
    int updateRow(qint64 master, qint64 issuer, const SaveRow& row, const QVariant& last);

    CConnection& m_conn;
    SaveUser m_user;
};

} // namespace vouchers
