#pragma once

#include <QStringList>
#include <QTextStream>

// The administrator's tool: creates a server's databases and keeps the users, locations, rights
// and fiscal years that the program reads but does not maintain.
struct AdminStreams {
    QTextStream& out;
    QTextStream& err;
    // Passwords are read from here, one per line, never from the command line.
    QTextStream& in;
};

// Runs one command (args without the program name); returns the exit code.
int runAdmin(const QStringList& args, AdminStreams& io);

QString adminUsage();
