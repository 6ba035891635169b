/*
 * Defines the process-wide login state and the one routine that puts it back to its start values.
 * The variables have no locking and no accessors, so a change made by one part is seen at once by
 * the others. A variable added here needs a line in ResetLoginState too, or its value outlives the
 * reset.
 */
#include "core/LoginState.h"

std::unique_ptr<CConnection> gMainConn;
std::unique_ptr<CConnection> gSecurityConn;
std::unique_ptr<CConnection> gCommonConn;

qint32 gUserID = 0;
QString gUserName;
QString gUserPassword;
QString gUserGroupName;
bool gIsSuperUser = false;
qint64 gSystemLocationID = 0;
QString gSystemLocationName;
qint32 gCompanyNo = 0;
QString gCompanyNoText;
QString gCompanyTitle;
qint64 gIdentifier = 0;
QString gServerName;
bool gLoggedIn = false;
qint16 gFiscalYear = 0;
qint32 gFiscalYearID = 0;
bool gYearClosed = false;
// Starts at 1; After_Login sets it to 0 when the user id is 1.
qint32 gIdColumnHidden = 1;

quint8 gGroupCodeLen = 0, gMainCodeLen = 0, gLedger1CodeLen = 0, gLedger2CodeLen = 0, gDetail1CodeLen = 0,
       gDetail2CodeLen = 0, gCost1CodeLen = 0, gCost2CodeLen = 0;
bool gPrefNaghdi = false;
qint32 gPrefCompanyID = 0;

void ResetLoginState() {
    // Destroys the connection object, so raw pointers or references taken from these three
    // variables must not be used afterwards.
    gMainConn.reset();
    gSecurityConn.reset();
    gCommonConn.reset();
    gUserID = 0;
    gUserName.clear();
    gUserPassword.clear();
    gUserGroupName.clear();
    gIsSuperUser = false;
    gSystemLocationID = 0;
    gSystemLocationName.clear();
    gCompanyNo = 0;
    gCompanyNoText.clear();
    gCompanyTitle.clear();
    gIdentifier = 0;
    gServerName.clear();
    gLoggedIn = false;
    gFiscalYear = 0;
    gFiscalYearID = 0;
    gYearClosed = false;
    gIdColumnHidden = 1;
    gGroupCodeLen = gMainCodeLen = gLedger1CodeLen = gLedger2CodeLen = 0;
    gDetail1CodeLen = gDetail2CodeLen = gCost1CodeLen = gCost2CodeLen = 0;
    gPrefNaghdi = false;
    gPrefCompanyID = 0;
}
