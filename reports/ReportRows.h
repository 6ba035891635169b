#pragma once

#include "platform/Recordset.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

class CConnection;

namespace reports {

// A statement and its bound values.
struct Statement {
    QString sql;
    QVariantList binds;
};

// The rows of a statement with the amounts of `money` read exactly as `Money`; invalid on error
// (the connection keeps it).
Recordset openReportRows(CConnection& conn, const Statement& s, const QStringList& money);

} // namespace reports
