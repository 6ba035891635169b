/*
 * Runs the daftar-admin demo command in this process through string streams, then sets the
 * program's configuration folder and name before it loads the installation key.
 */
#include "tests/support/DemoCompany.h"

#include "core/Program.h"
#include "tools/Admin.h"

#include <QTextStream>

QString InstallDemoCompany(const TestServer& server, const QString& configDir) {
    qputenv("DAFTAR_DEMO_ADMIN_PASSWORD", "admin-secret");
    qputenv("DAFTAR_DEMO_USER_PASSWORD", "user-secret");
    QStringList args{QStringLiteral("demo"), QStringLiteral("--config-dir"), configDir, QStringLiteral("--server"),
                     server.serverText()};
    // An SQLite test server has no user, so the option is left out for it.
    if (!server.user().isEmpty()) args << QStringLiteral("--sql-user") << server.user();
    QString out, err, in;
    QTextStream o(&out), e(&err), i(&in);
    AdminStreams io{o, e, i};
    if (runAdmin(args, io) != 0) {
        // The stream buffers its text: err could look empty before this flush.
        e.flush();
        return err.isEmpty() ? QStringLiteral("daftar-admin demo failed") : err;
    }
    programConfig().folder = configDir + QLatin1Char('/');
    programConfig().exeName = QStringLiteral("daftar");
    QString error;
    if (!LoadInstallationKey(&error)) return error;
    return QString();
}
