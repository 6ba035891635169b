/*
 * Copies the login's global lengths into a new value, so a copy taken earlier does not follow
 * later changes of the globals.
 */
#include "chart/LoginCodeLengths.h"

#include "core/LoginState.h"

codes::CodeLengths loginCodeLengths() {
    codes::CodeLengths l;
    l.group = gGroupCodeLen;
    l.main = gMainCodeLen;
    l.ledger1 = gLedger1CodeLen;
    l.ledger2 = gLedger2CodeLen;
    l.detail1 = gDetail1CodeLen;
    l.detail2 = gDetail2CodeLen;
    l.cost1 = gCost1CodeLen;
    l.cost2 = gCost2CodeLen;
    return l;
}
