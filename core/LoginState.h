#pragma once

#include "platform/CConnection.h"

#include <QString>
#include <memory>

// The login state: written at login and at the fiscal-year choice, read everywhere.
// All database work goes through gMainConn.
extern std::unique_ptr<CConnection> gMainConn;
extern std::unique_ptr<CConnection> gSecurityConn;
extern std::unique_ptr<CConnection> gCommonConn;

extern qint32 gUserID;
extern QString gUserName;
extern QString gUserPassword;
extern QString gUserGroupName;
extern bool gIsSuperUser;
extern qint64 gSystemLocationID;
extern QString gSystemLocationName;
extern qint32 gCompanyNo;
extern QString gCompanyNoText;
extern QString gCompanyTitle;
extern qint64 gIdentifier;
extern QString gServerName;
extern bool gLoggedIn;
extern qint16 gFiscalYear;
extern qint32 gFiscalYearID;
extern bool gYearClosed;
extern qint32 gIdColumnHidden;

// Code lengths and switches loaded from the settings at login.
extern quint8 gGroupCodeLen, gMainCodeLen, gLedger1CodeLen, gLedger2CodeLen, gDetail1CodeLen, gDetail2CodeLen,
    gCost1CodeLen, gCost2CodeLen;
extern bool gPrefNaghdi;
extern qint32 gPrefCompanyID;

// The administrators' group name.
inline const QString kAdminGroupName = QStringLiteral("مدير سيستم");

// Puts every value back to its start-of-run state (tests, and a failed login).
void ResetLoginState();
