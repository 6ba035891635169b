#include "tools/Admin.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout), err(stderr), in(stdin);
    AdminStreams io{out, err, in};
    QStringList args = app.arguments();
    args.removeFirst();
    return runAdmin(args, io);
}
