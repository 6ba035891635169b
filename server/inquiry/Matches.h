#pragma once

#include <QString>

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

// Inserts the matches of a JSON array of [debit row, credit row, amount in ten-thousandths] in one
// statement.
void insertMatches(Session& session, const QString& pairsJson);

} // namespace server
