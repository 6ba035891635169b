#pragma once

#include "base/Digits.h"

#include <optional>
#include <QString>

// The rules of a fiscal year that the fiscal-years window and the server's procedures both apply,
// with the messages they refuse with.
namespace server {

inline constexpr int kFirstFiscalYear = 1380, kLastFiscalYear = 1479;

inline QString fiscalYearRangeMessage() {
    return QStringLiteral("سال مالي بايد عددي چهار رقمي از %1 تا %2 باشد")
        .arg(kFirstFiscalYear)
        .arg(kLastFiscalYear);
}

// The year a text gives, when it is a whole number of the years the dates can hold.
inline std::optional<int> readFiscalYear(const QString& text) {
    const QString t = withAsciiDigits(text.trimmed());
    bool ok = false;
    const int year = t.toInt(&ok);
    if (!ok || t.size() != 4 || year < kFirstFiscalYear || year > kLastFiscalYear) return std::nullopt;
    return year;
}

// Why a year may not be closed, given its notes and its heads without a final number; empty when
// it may. The notes are told first: they have to become vouchers before they can be finalised.
inline QString yearCloseRefusal(qint64 notes, qint64 temporaries) {
    if (notes > 0)
        return QStringLiteral("در سال مالي تعداد") + QString::number(notes) +
               QStringLiteral(" سند يادداشت وجود دارد نمي توانيد سال را ببنديد");
    if (temporaries > 0)
        return QStringLiteral("در سال مالي تعداد") + QString::number(temporaries) +
               QStringLiteral(" سند نهايي نشده وجود دارد نمي توانيد سال را ببنديد");
    return QString();
}

} // namespace server
