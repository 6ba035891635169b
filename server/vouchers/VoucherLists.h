#pragma once

// The statements of the voucher lists' procedures (VoucherList_*, NoteList_*, VoucherBrowse_*), for the
// benchmarks that look at their plans. Whose vouchers and which year come from the session.

#include "server/api/VoucherConditions.h"

#include <optional>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace server {

class Session;

// The range and the conditions a list window asks for.
struct VoucherListAsk {
    QString fromDate, toDate;
    VoucherConditions head; // on each voucher's totals
    VoucherConditions rows; // on the rows before they are summed
    int note = 0;           // 1: the older note list's notes in place of the vouchers
};

// A row's place in both lists' order: date, import row number (NULL where the voucher was not
// imported), temporary number and id.
struct VoucherListKey {
    QString date;
    QVariant rowid;
    QString tempNo;
    qint64 id = 0;
};

// Which rows of a list a page reads.
struct VoucherListSlice {
    std::optional<VoucherListKey> after; // the rows after this one; from the first without it
    int limit = 0;                       // at most this many
    QString tempNo;                      // when not empty, the row of this temporary number only
};

struct ListStatement {
    QString sql;
    QVariantList binds;
};

// A page of the voucher list (frmAccountMaster): the 17 columns the procedure returns.
ListStatement voucherListPage(Session& s, const VoucherListAsk& ask, const VoucherListSlice& slice);
// The whole voucher list in one pass, as its print reads it.
ListStatement voucherListWhole(Session& s, const VoucherListAsk& ask);

// Which heads `m` of AccountMaster the session may see, for any reader of vouchers: of its fiscal
// year, of types granted to the user and, outside the administrator group, his own and those of
// owners who granted him access. `joins` goes after the FROM that names `m`, `where` (" AND ...")
// into its WHERE; each with its own values.
struct VisibleVouchers {
    QString joins;
    QVariantList joinBinds;
    QString where;
    QVariantList whereBinds;
};
VisibleVouchers visibleVouchers(Session& s);

} // namespace server
