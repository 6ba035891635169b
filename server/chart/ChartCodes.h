#pragma once

#include "base/Codes.h"

#include <QString>

namespace server {

class Session;

using codes::codeDigitsOnlyMessage;
using codes::CodeLengths;
using codes::fillLeft;
using codes::fillRight;
using codes::foldActualDesc;
using codes::isDigitText;
using codes::isPositiveDigitText;
using codes::withoutLeadingZeros;

// Reads the code lengths from the settings of the session's database (missing keys count as 0).
CodeLengths readCodeLengths(Session& session);

// The same folding as an SQL expression over `column`, which both engines accept.
QString foldActualDescSql(const QString& column);

// SQL that gives the number of detail levels the account with these id expressions takes (0, 1, 2).
QString detailLevelsSql(const QString& agentId, const QString& agentSubId);

} // namespace server
