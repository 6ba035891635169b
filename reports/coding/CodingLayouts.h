#pragma once

#include "core/report/FramedReport.h"

#include <initializer_list>

// The printed lists of the chart of accounts, one level each: a page header with the list's title
// and the chosen range in `cap`, one numbered row per account. Each stores its base statement in
// its data control; the printing window appends its range and order to it.
namespace layouts {

class CodingListReport : public FramedReport {
public:
    // Codes, dates and words centred; descriptions from the right; a check box ticked when its
    // field is set.
    enum class Cell { Centred, Text, Check };
    // A column of the row after the row number, right to left: heading, data field, width in twips.
    struct Column {
        const char* heading;
        const char* dataField;
        int width;
        Cell cell = Cell::Centred;
    };

    // The range the window chose, shown under the title.
    void setRange(const QString& caption);

protected:
    // The account's nature as its text: 0 "خنثي", 1 "بستانكار", 2 "بدهكار".
    static QString natureText(const QString& column);

    CodingListReport(const QString& layoutName, const QString& title, const QString& storedStatement,
                     std::initializer_list<Column> columns);
};

// The general accounts.
class kolrpt : public CodingListReport {
public:
    kolrpt();
    static QString storedStatement();
};

// The subsidiary accounts, by their general and own codes joined.
class moeinrpt : public CodingListReport {
public:
    moeinrpt();
    static QString storedStatement();
};

// The second-level subsidiary accounts, by their three codes joined.
class moein2rpt : public CodingListReport {
public:
    moein2rpt();
    static QString storedStatement();
};

// The detail accounts.
class tafsilyrpt : public CodingListReport {
public:
    tafsilyrpt();
    static QString storedStatement();
};

// The cost centres.
class costrpt : public CodingListReport {
public:
    costrpt();
    static QString storedStatement();
};

// The cost sub-centres, by the centre's code and their own joined.
class costsubrpt : public CodingListReport {
public:
    costsubrpt();
    static QString storedStatement();
};

} // namespace layouts
