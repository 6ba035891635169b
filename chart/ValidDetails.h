#pragma once

#include <QList>
#include <QString>

class CConnection;

// A detail group an account accepts.
struct DetailGroup {
    qint64 id = 0;
    QString code;
    QString description;
};

// The active detail groups that the subsidiary with this full code (level 1 or level 2) accepts at
// the first (fnc_ValidDet1) or second (fnc_ValidDet2) detail level. A level-2 subsidiary without
// links of its own takes those of its level-1 account. Ordered by group code; empty when the code
// names no subsidiary.
QList<DetailGroup> fnc_ValidDet1(CConnection& connection, const QString& code);
QList<DetailGroup> fnc_ValidDet2(CConnection& connection, const QString& code);
