#pragma once

// The texts both voucher lists make of their cells, and the fiscal year's two digits.

#include "base/JalaliCalendar.h"
#include "base/Money.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariant>

namespace vouchers::listtexts {

// Texts that repeat down a long list (dates, names, times) are kept once and shared by every cell
// that shows them, which keeps a year's list small and its fill quick.
class SharedTexts {
public:
    const QString& operator()(const QString& text) {
        auto it = m_texts.constFind(text);
        if (it == m_texts.constEnd()) it = m_texts.insert(text, text);
        return *it;
    }

private:
    QHash<QString, QString> m_texts;
};

// A stored time arrives as text "yyyy-MM-dd HH:mm:ss..." and is read by position: parsing every
// row as a date-time costs more than the rest of the fill. Another form is parsed.
class TimeTexts {
public:
    // The creation day as Jalali text with slashes.
    QString day(const QVariant& v) {
        const QString t = v.toString();
        if (v.isNull() || t.isEmpty()) return QString();
        if (isIso(t)) {
            if (!clock(t).isValid()) return QString();
            const QString key = t.left(10);
            auto it = m_days.constFind(key);
            if (it == m_days.constEnd())
                it = m_days.insert(key, jalali(t.left(4) + t.mid(5, 2) + t.mid(8, 2)));
            return *it;
        }
        const QDateTime dt = v.toDateTime();
        return dt.isValid() ? jalali(dt.date().toString(QStringLiteral("yyyyMMdd"))) : QString();
    }
    // "Medium Time": hours 1-12 with minutes and AM/PM.
    QString time(const QVariant& v) {
        const QString t = v.toString();
        if (v.isNull() || t.isEmpty()) return QString();
        if (isIso(t)) {
            const QString key = t.mid(11, 5);
            auto it = m_times.constFind(key);
            if (it == m_times.constEnd()) it = m_times.insert(key, medium(clock(t)));
            return *it;
        }
        const QDateTime dt = v.toDateTime();
        return dt.isValid() ? medium(dt.time()) : QString();
    }

private:
    static bool isIso(const QString& t) {
        return t.size() >= 16 && t.at(4) == QLatin1Char('-') && t.at(7) == QLatin1Char('-') &&
               t.at(13) == QLatin1Char(':');
    }
    static QTime clock(const QString& t) {
        return QTime(QStringView(t).mid(11, 2).toInt(), QStringView(t).mid(14, 2).toInt());
    }
    static QString jalali(const QString& ymd) {
        return AddDateSlashes(GregorianToShamsi(ymd, QStringLiteral("LONG")));
    }
    static QString medium(const QTime& time) {
        return time.isValid() ? time.toString(QStringLiteral("hh:mm AP")) : QString();
    }

    QHash<QString, QString> m_days;
    QHash<QString, QString> m_times;
};

// A NULL of a typed column reads as "0" through toString on some drivers.
inline QString cellText(const QVariant& v) {
    return v.isNull() ? QString() : v.toString();
}

inline QString amountText(const QVariant& v) {
    return v.isNull() ? QString() : Money::fromColumn(v).toString();
}

// The two digits of the fiscal year that begin its dates.
inline QString yearText(int fiscalYear) {
    return ShortYearText(fiscalYear);
}

} // namespace vouchers::listtexts
