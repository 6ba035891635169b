#pragma once

#include <QString>

// Files and folders that hold an installation's data, keys or settings belong to their owner alone,
// whatever the umask: folders 0700, files 0600 from the call that creates them.

// Creates the folder and any missing parents; the folders it creates are 0700. False on failure.
bool makePrivateDir(const QString& path);
// Creates the file, which must not exist yet, empty and 0600 (O_CREAT | O_EXCL). False on failure.
bool createPrivateFile(const QString& path);
// Narrows an existing file or folder to its owner (0600 or 0700).
bool keepPrivate(const QString& path);
