#include "server/reports/ReportArguments.h"

#include "server/api/DbError.h"

namespace server {

QString reportDigits(const QString& text, int length, const QString& refusal) {
    const QString t = text.trimmed();
    bool ok = t.size() == length;
    for (QChar c : t)
        ok = ok && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (!ok) throw DbError(refusal);
    return t;
}

QList<int> reportExcludedTypes(const QString& text) {
    QList<int> out;
    const QString t = text.trimmed();
    if (t == QLatin1String("-1")) return out;
    for (const QString& part : t.split(QLatin1Char(','))) {
        const QString p = part.trimmed();
        if (p.isEmpty()) continue;
        bool ok = false;
        const int id = p.toInt(&ok);
        if (!ok) throw DbError(QStringLiteral("فهرست نوع سندها نادرست است"));
        out << id;
    }
    return out;
}

} // namespace server
