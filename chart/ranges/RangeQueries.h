#pragma once

#include <QString>

class CConnection;

// The look-ups the range windows make before a save; every code travels as a bound value.
class RangeQueries {
public:
    explicit RangeQueries(CConnection& connection) : m_conn(connection) {}

    // A subsidiary whose full code (general + level 1 + level 2, the last empty when there is none)
    // is `code`; with activeOnly, its general account and level-1 subsidiary must both be active.
    bool subsidiaryExists(const QString& code, bool activeOnly);
    bool generalAccountExists(const QString& code);
    // A cost centre whose joined code (level 1 + level 2, the last empty when there is none) is `code`.
    bool costCentreExists(const QString& code);

private:
    CConnection& m_conn;
};
