#pragma once

#include <QString>
#include <QVariant>

class CConnection;

// The small look-ups the chart windows make while a row is typed.
namespace chartqueries {
// The general account with this full code (null when there is none).
QVariant mainIdByCode(CConnection& c, const QString& code);
// A general account's nature (a null read as 0); invalid when there is no such account.
QVariant mainKind(CConnection& c, const QVariant& id);
// The subsidiary whose full code this is (null when there is none).
QVariant agentIdByFullCode(CConnection& c, const QString& code);
// A group of detail accounts' code (empty when there is none).
QString detailGroupCode(CConnection& c, const QVariant& id);
// The detail prefix of the settings, trimmed; empty when there is none.
QString detailPrefix(CConnection& c);
} // namespace chartqueries
