#pragma once

#include "base/Codes.h"
#include "inquiry/turnover/TurnoverRequest.h"
#include "inquiry/turnover/TurnoverRow.h"
#include "server/api/TurnoverModes.h"

#include <optional>
#include <QList>
#include <QString>
#include <QThreadPool>
#include <QVariantList>

class CConnection;

namespace inquiry {

// The filter boxes above the turnover grid as typed, and whether they are switched on.
struct TurnoverBoxes {
    bool on = true;
    QString docRow, date, cost, detail, subsidiary, description, debit, credit;
};

// What one listing sends: the request's codes replaced by those typed in the code boxes, the
// boxes' five values, the mode.
struct TurnoverCall {
    QString groupcode, kolcode, moiencode1, moiencode2, tafcode1, tafcode2, markazcode1, markazcode2;
    QString DocRow, Descript, DebAmount, CredAmount, issue;
    server::TurnoverMode mode = server::TurnoverMode::Account;

    // The turnover procedure's twenty arguments, at positions 1 to 20 (position 0 for its answer).
    QVariantList arguments(const TurnoverRequest& request) const;
};

// The call of one listing. A code box longer than its first level holds both levels: the
// subsidiary box its first level's whole code and the whole second one, the detail box the first
// detail code and the second level's own digits at its end, the cost box the first level's code and
// the whole second one. Digits typed in Persian or Arabic-Indic form count as ASCII digits.
TurnoverCall turnoverCall(const TurnoverRequest& request, const TurnoverBoxes& boxes,
                          server::TurnoverMode mode, const codes::CodeLengths& lengths);

// The most characters each code box takes: both levels of its codes.
struct TurnoverBoxLengths {
    int subsidiary, detail, cost;
};
TurnoverBoxLengths turnoverBoxLengths(const codes::CodeLengths& lengths);

// Lets go of `value` on a worker thread: the memory of a whole listing is given back while the
// window shows the next one.
template <class T> void releaseAside(T value) {
    QThreadPool::globalInstance()->start([held = std::move(value)]() mutable { T gone = std::move(held); });
}

class TurnoverQuery {
public:
    explicit TurnoverQuery(CConnection& connection) : m_conn(connection) {}
    // The rows of one listing, or with `firstRows` only its first rows, at most that many; false
    // with the connection's error on failure.
    bool fetch(const TurnoverRequest& request, const TurnoverCall& call, QList<TurnoverRow>& rows,
               int firstRows = 0);
    // Whether the settings let matching cross fiscal years (`AnalyseDifYear`) and accounts
    // (`AnalyseDifLedger`): each only when its value is "Y" exactly. Both false when the read fails.
    struct MatchSettings {
        bool otherYears = false, otherAccounts = false;
    };
    MatchSettings matchSettings();
    // The voucher of a voucher row, or nothing when the row no longer exists; false on failure.
    bool voucherOfRow(qint64 rowKey, std::optional<qint64>& voucherId);

private:
    CConnection& m_conn;
};

} // namespace inquiry
