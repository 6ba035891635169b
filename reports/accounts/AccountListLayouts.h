#pragma once

#include "core/report/FramedReport.h"

#include <vector>

namespace layouts {

// A numbered list of accounts under the title `lblRep`, with its columns right to left after the
// row number.
class AccountListReport : public FramedReport {
public:
    void setTitle(const QString& title);

protected:
    struct Column {
        const char* heading;
        const char* field;
        const char* data; // the result's column, none for a field the layout fills
        int width;
        const char* format = "";
    };
    AccountListReport(const QString& layoutName, const std::vector<Column>& columns, bool periodLabels);
};

// The stagnant accounts: code, name and "فعال" or "غير فعال" for the status, under the period.
class Stagnantrpt : public AccountListReport {
public:
    Stagnantrpt();
    void setPeriod(const QString& from, const QString& to);
};

// The accounts against their nature: code, name, nature, voucher, date and the amount, the size
// of `Rem1` + `Rem2`.
class Denaturerpt : public AccountListReport {
public:
    Denaturerpt();
};

} // namespace layouts
