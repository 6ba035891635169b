#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace server {

// The row version as the client receives it: 8 bytes, most significant first.
QByteArray rowVersionToBytes(qint64 version);
// Throws DbError for anything but 8 bytes.
qint64 rowVersionFromBytes(const QByteArray& bytes);

} // namespace server
