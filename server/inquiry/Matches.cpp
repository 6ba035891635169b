#include "server/inquiry/Matches.h"

#include "server/Session.h"

#include <QStringList>

namespace server {

void lockMatches(Session& s) {
    s.lockNumbering(QStringLiteral("analysis"));
}

JsonRows jsonIntegerRows(const Session& s, int columns) {
    QStringList list;
    for (int i = 0; i < columns; ++i)
        list << (s.isSQLite() ? QStringLiteral("CAST(json_extract(value, '$[%1]') AS BIGINT) AS c%1").arg(i)
                              : QStringLiteral("CAST(value ->> %1 AS BIGINT) AS c%1").arg(i));
    return {s.isSQLite() ? QStringLiteral("json_each(?)")
                         : QStringLiteral("json_array_elements(CAST(? AS json)) AS e(value)"),
            list.join(QStringLiteral(", "))};
}

JsonRows jsonIntegerList(const Session& s) {
    if (s.isSQLite()) return {QStringLiteral("json_each(?)"), QStringLiteral("CAST(value AS BIGINT) AS c0")};
    return {QStringLiteral("json_array_elements_text(CAST(? AS json)) AS e(value)"),
            QStringLiteral("CAST(value AS BIGINT) AS c0")};
}

void insertMatches(Session& s, const QString& pairsJson) {
    const JsonRows rows = jsonIntegerRows(s, 3);
    s.execute(QStringLiteral("INSERT INTO Analysis (Debit_TempCode, Credit_TempCode, Amount) SELECT c0, c1, c2 "
                             "FROM (SELECT %1 FROM %2) p")
                  .arg(rows.columns, rows.from),
              {pairsJson});
}

} // namespace server
