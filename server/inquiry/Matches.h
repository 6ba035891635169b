#pragma once

#include <QString>
#include <vector>

namespace server {

class Session;

// The matches of a location's database change only under this lock, within the caller's
// transaction; a writer reads the rows' open amounts after taking it, so two writers never both
// settle the same open amount.
void lockMatches(Session& session);

// A JSON array of arrays of integers, bound as one value, as rows of `columns` BIGINT columns
// named c0, c1, …: the FROM clause (one placeholder) and the select list.
struct JsonRows {
    QString from, columns;
};
JsonRows jsonIntegerRows(const Session& session, int columns);
// A JSON array of integers the same way, as one column c0.
JsonRows jsonIntegerList(const Session& session);

// Whether `json` is exactly such an array, without blanks: of integers of up to 19 digits when
// `width` is 0 ("[1,-2]"), else of arrays of `width` of them ("[[1,2],[3,4]]"). Read a character at
// a time, so a list of any length is judged (a pattern over many thousand keys goes beyond the
// matcher's limits and answers no).
bool isJsonIntegerRows(const QString& json, int width);

struct NewMatch {
    qint64 debitKey = 0, creditKey = 0;
    std::int64_t amount = 0; // ten-thousandths
};
// Inserts the matches in one statement.
void insertMatches(Session& session, const std::vector<NewMatch>& matches);

} // namespace server
