#pragma once

#include "platform/CConnection.h"

#include <functional>
#include <memory>
#include <QString>

// This program's number in "Common".
inline constexpr int kSystemNumber = 95;

// The window that lets a user with several locations choose one: given the user id, it sets the
// chosen location's id and name, or leaves the id 0 when the user chose none.
using LocationChooser = std::function<void(qint32 userId, qint64& locationId, QString& locationName)>;
void setLocationChooser(LocationChooser chooser);

// The server of the security and "Common" databases: StartInfo.ini's ServerIP, else the fifth
// command-line word, else the demo data folder next to the build.
QString DefaultServerIP();
void setCommandLineServer(const QString& server);

bool ConnectSecurityDb();
bool ConnectCommonDb();
// Opens, reuses (same server, database, user and password) or replaces a connection named in
// "Common" for the location; `opened` tells whether a new one was opened.
bool MakeConnection(std::unique_ptr<CConnection>& connection, const QString& name, bool& opened);
void ConnectMainDb();
void CloseDbConnection(std::unique_ptr<CConnection>& connection);

// The whole login: password, group, location, version gate, company, rights, main connection.
// True when gMainConn is open. Shows the boxes of each failure.
bool LoginUser(int systemNumber, const QString& userIdText, const QString& token, qint32& companyNo,
               qint64& systemLocation);

// Asks the server to make the chosen fiscal year the session's year on the main connection; false,
// with the server's message shown, when the user may not work in it.
bool SetSessionYear(int fiscalYear);

// The session of this login set on a connection by the server: the login checked again, the
// location, group and rights read again, the fiscal year set. False leaves the connection's errors.
bool LoginSession(CConnection& connection, int systemNumber);

// The main connection opened again after the server dropped it: the server checks the login and
// sets the session again, the fiscal year is set again, then the handler runs (the main window
// closes the windows whose temporary tables went with the old connection). False refuses the
// call that asked for the connection.
bool RenewMainSession(CConnection& connection, int systemNumber);
void setConnectionRenewedHandler(std::function<void()> handler);
