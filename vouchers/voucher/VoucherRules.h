#pragma once

#include "base/Money.h"
#include "vouchers/voucher/VoucherRow.h"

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
    QList<VoucherRow> rows; // data rows
    QList<bool> rowHidden;
};

// Each side summed exactly; a side may leave the money range, which refuses the save.
struct Totals {
    MoneySum debit, credit;
};
Totals rowTotals(const QList<VoucherRow>& rows);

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
                       const QList<VoucherRow>& rows);

// The refusal of a voucher whose side leaves the money range.
inline const QString kSideOutOfRange = QStringLiteral("جمع مبالغ سند از حد مجاز بيشتر است");

} // namespace vouchers
