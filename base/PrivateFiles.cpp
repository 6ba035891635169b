/*
 * Creates or narrows paths to owner-only modes through POSIX calls, with each path encoded by
 * QFile::encodeName first.
 */
#include "base/PrivateFiles.h"

#include <fcntl.h>
#include <QDir>
#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>

bool makePrivateDir(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // An existing folder ends the recursion and keeps the mode it has.
    if (QFileInfo(absolute).isDir()) return true;
    if (!makePrivateDir(QFileInfo(absolute).absolutePath())) return false;
    const QByteArray p = QFile::encodeName(absolute);
    // A failed mkdir still passes if the folder is there by now, as when another process made it
    // first.
    if (::mkdir(p.constData(), 0700) != 0 && !QFileInfo(absolute).isDir()) return false;
    // The umask may have taken bits from mkdir's mode; chmod sets exactly 0700.
    return ::chmod(p.constData(), 0700) == 0;
}

bool createPrivateFile(const QString& path) {
    const QByteArray p = QFile::encodeName(path);
    const int fd = ::open(p.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // The umask can only take bits away; the owner keeps read and write.
    const bool ok = ::fchmod(fd, 0600) == 0;
    ::close(fd);
    return ok;
}

bool keepPrivate(const QString& path) {
    const QByteArray p = QFile::encodeName(path);
    return ::chmod(p.constData(), QFileInfo(path).isDir() ? 0700 : 0600) == 0;
}
