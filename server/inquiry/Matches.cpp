/*
 * Builds and checks the integer arrays that carry many keys or amounts to the database as a single
 * bound value, and bulk-inserts rows into Analysis. The SQL differs between SQLite and PostgreSQL,
 * but both forms give columns c0, c1 and so on, so callers write one statement around them.
 * Nothing here takes the lock on its own: a caller that changes matches calls lockMatches first,
 * inside its transaction.
 */
#include "server/inquiry/Matches.h"

#include "server/Session.h"

#include <QStringList>

namespace server {

// Writers exclude each other only by naming the same lock, so every change to matches has to come
// through this name.
void lockMatches(Session& s) {
    s.lockNumbering(QStringLiteral("analysis"));
}

JsonRows jsonIntegerRows(const Session& s, int columns) {
    QStringList list;
    // Column i reads array element i, counted from zero: `columns` 2 gives c0 from element 0 and
    // c1 from element 1.
    for (int i = 0; i < columns; ++i)
        list << (s.isSQLite() ? QStringLiteral("CAST(json_extract(value, '$[%1]') AS BIGINT) AS c%1").arg(i)
                              : QStringLiteral("CAST(value ->> %1 AS BIGINT) AS c%1").arg(i));
    return {s.isSQLite() ? QStringLiteral("json_each(?)")
                         : QStringLiteral("json_array_elements(CAST(? AS json)) AS e(value)"),
            list.join(QStringLiteral(", "))};
}

JsonRows jsonIntegerList(const Session& s) {
    if (s.isSQLite()) return {QStringLiteral("json_each(?)"), QStringLiteral("CAST(value AS BIGINT) AS c0")};
    // The _text variant yields plain text, which casts to BIGINT; a json value has no such cast.
    return {QStringLiteral("json_array_elements_text(CAST(? AS json)) AS e(value)"),
            QStringLiteral("CAST(value AS BIGINT) AS c0")};
}

namespace {

// Reads one integer at `i`; false unless it has 1 to 19 digits.
bool readInteger(const QString& t, qsizetype& i) {
    if (i < t.size() && t[i] == QLatin1Char('-')) ++i;
    const qsizetype start = i;
    while (i < t.size() && t[i] >= QLatin1Char('0') && t[i] <= QLatin1Char('9'))
        ++i;
    return i > start && i - start <= 19;
}

bool readChar(const QString& t, qsizetype& i, char c) {
    if (i >= t.size() || t[i] != QLatin1Char(c)) return false;
    ++i;
    return true;
}

// One element: an integer, or a bracketed row of `width` of them.
bool readElement(const QString& t, qsizetype& i, int width) {
    if (width == 0) return readInteger(t, i);
    if (!readChar(t, i, '[')) return false;
    for (int k = 0; k < width; ++k)
        if ((k > 0 && !readChar(t, i, ',')) || !readInteger(t, i)) return false;
    return readChar(t, i, ']');
}

} // namespace

bool isJsonIntegerRows(const QString& json, int width) {
    qsizetype i = 0;
    if (!readChar(json, i, '[')) return false;
    // An empty array passes, but only if nothing follows its closing bracket.
    if (readChar(json, i, ']')) return i == json.size();
    // Each comma demands another element, so "[1,]" fails at the bracket.
    do {
        if (!readElement(json, i, width)) return false;
    } while (readChar(json, i, ','));
    return readChar(json, i, ']') && i == json.size();
}

void insertMatches(Session& s, const std::vector<NewMatch>& matches) {
    if (matches.empty()) return;
    if (s.isSQLite()) {
        QString json;
        json.reserve(int(matches.size()) * 32);
        json += QLatin1Char('[');
        for (const NewMatch& m : matches) {
            // A size above 1 means a row already follows the opening bracket.
            if (json.size() > 1) json += QLatin1Char(',');
            json += QLatin1Char('[') + QString::number(m.debitKey) + QLatin1Char(',') +
                    QString::number(m.creditKey) + QLatin1Char(',') + QString::number(m.amount) +
                    QLatin1Char(']');
        }
        json += QLatin1Char(']');
        const JsonRows rows = jsonIntegerRows(s, 3);
        s.execute(
            QStringLiteral("INSERT INTO Analysis (Debit_TempCode, Credit_TempCode, Amount) SELECT c0, c1, "
                           "c2 FROM (SELECT %1 FROM %2) p")
                .arg(rows.columns, rows.from),
            {json});
        return;
    }
    // Three arrays, which PostgreSQL reads far faster than JSON.
    QString arrays[3];
    for (QString& a : arrays) {
        a.reserve(int(matches.size()) * 12);
        a += QLatin1Char('{');
    }
    for (const NewMatch& m : matches) {
        // The order must match the INSERT's column list. unnest pairs the arrays by position:
        // {1,2}, {5,6} and {10,20} become rows (1,5,10) and (2,6,20).
        const qint64 values[3] = {m.debitKey, m.creditKey, m.amount};
        for (int i = 0; i < 3; ++i) {
            if (arrays[i].size() > 1) arrays[i] += QLatin1Char(',');
            arrays[i] += QString::number(values[i]);
        }
    }
    for (QString& a : arrays)
        a += QLatin1Char('}');
    s.execute(QStringLiteral("INSERT INTO Analysis (Debit_TempCode, Credit_TempCode, Amount) SELECT * FROM "
                             "unnest(CAST(? AS BIGINT[]), CAST(? AS BIGINT[]), CAST(? AS BIGINT[]))"),
              {arrays[0], arrays[1], arrays[2]});
}

} // namespace server
