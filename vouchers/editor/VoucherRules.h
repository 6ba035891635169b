#pragma once

#include "core/base/Money.h"

#include <functional>
#include <optional>
#include <QList>
#include <QString>
#include <QStringList>

namespace vouchers {

// What the editor holds when it is asked whether a voucher may be saved.
struct VoucherDraft {
    QString date; // yymmdd, "000000" for none
    QString type;
    QString description;
    QString tempNo;
    bool note = false;
    bool headDescRequired = false;
    bool rowDescRequired = false;
    QList<QStringList> rows; // data rows, 28 cells each
    QList<bool> rowHidden;
};

struct Totals {
    Money debit, credit;
};
Totals rowTotals(const QList<QStringList>& rows);

// The first reason the voucher may not be saved, or nothing. `finalDate` asks the server about the
// date (its message, empty when accepted; nothing when the call failed, which refuses the save with
// `callError`).
struct Refusal {
    QString message;
    bool error = false; // a failed call: shown as a plain box
};
std::optional<Refusal>
validateVoucher(const VoucherDraft& draft, int fiscalYear,
                const std::function<std::optional<QString>(const QString& date, double number)>& finalDate,
                const std::function<QString()>& callError);

// Anything to save: the type changed since the load, a head box changed, or a row is marked.
bool hasUnsavedChanges(const QString& type, const QString& typeAtLoad, bool dataChanged,
                       const QList<QStringList>& rows);

} // namespace vouchers
