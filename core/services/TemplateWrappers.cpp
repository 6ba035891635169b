#include "core/services/TemplateWrappers.h"

#include "core/base/JalaliCalendar.h"

#include <QStringList>

namespace {

qint32 gTemplateUserId = 0;

// Year, month and day texts of a slashed or compact Jalali date.
QStringList dateParts(const QString& text) {
    const QString t = text.trimmed();
    if (t.contains(QLatin1Char('/'))) return t.split(QLatin1Char('/'));
    if (t.size() == 8) return {t.left(4), t.mid(4, 2), t.mid(6, 2)};
    if (t.size() == 6) return {t.left(2), t.mid(2, 2), t.mid(4, 2)};
    return {};
}

qint16 part(const QString& text, int index) {
    const QStringList parts = dateParts(text);
    if (parts.size() != 3) return 0;
    bool ok = false;
    const int v = parts[index].trimmed().toInt(&ok);
    if (!ok) return 0;
    if (index == 0 && parts[0].trimmed().size() <= 2) return static_cast<qint16>(ShortYearToFull(v));
    return static_cast<qint16>(v);
}

} // namespace

QString TemplateDateToShamsi(const QDate& date, int style) {
    if (!date.isValid()) return QString();
    const QString shamsi =
        AddDateSlashes(GregorianToShamsi(date.toString(QStringLiteral("yyyyMMdd")), QStringLiteral("LONG")));
    if (style != 3) return shamsi;
    return WeekdayName(ShamsiWeekday(shamsi.split(QLatin1Char('/')).join(QString()))) + QLatin1Char(' ') +
           shamsi;
}

qint16 TemplateShamsiYear(const QString& text) {
    return part(text, 0);
}
qint16 TemplateShamsiMonth(const QString& text) {
    return part(text, 1);
}
qint16 TemplateShamsiDay(const QString& text) {
    return part(text, 2);
}

void SetTemplateUserID(qint32 userId) {
    gTemplateUserId = userId;
}
qint32 GetTemplateUserID() {
    return gTemplateUserId;
}
