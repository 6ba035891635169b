#pragma once

#include "base/Money.h"
#include "core/report/FramedReport.h"

namespace layouts {

// The layouts of the books: the title `lblRep` and the range captions `lblAz`, `lblTa`.
class BookReport : public FramedReport {
public:
    void setCaptions(const QString& title, const QString& from, const QString& to);

protected:
    BookReport() = default;
    // The frame of the books: unbound set-up, company title, page counter, engine setting 1300.
    void applyBookFrame();
};

// The ledger book: a group per account (`Code`) whose rows carry the account's running balance,
// debit less credit from zero at the account's header, split on its side; the account's closing
// balance in its footer and the report's running balance in the report footer.
class Daftarrpt : public BookReport {
public:
    Daftarrpt();

private:
    Money m_account, m_report;
};

// The journal book: the rows in the order they come, grand totals at the end.
class DaftarDailyrpt : public BookReport {
public:
    DaftarDailyrpt();
};

} // namespace layouts
