#pragma once

#include "platform/report/Report.h"

namespace layouts {

// The prints of a pair of special-report runs, fed with the rows of the print procedures (`Lvl`,
// `ToDate`, `ToDatel`, `Dsc`, `Note`, `LstValue`, `CurValue`), a block of column headings over
// each `Lvl`. The caller sets the company title and the name-and-date line.
class SReportLayout : public report::Report {
public:
    void setTitles(const QString& company, const QString& nameAndDate);

protected:
    struct Columns {
        int description, note, value; // widths in twips; no note column when 0
    };
    // One detail column of these widths (`columns` of them side by side), the headings over each.
    void build(const Columns& widths, int columns, const QString& descriptionHeading, bool pageLabel);
    int m_pageCounter = 0;
};

// The main print: two columns of items, a value below 0 printed without its sign in red.
class rptSReport2 : public SReportLayout {
public:
    rptSReport2();
};

// The detailed print: one column, values with their sign.
class rptSReport1 : public SReportLayout {
public:
    rptSReport1();
};

} // namespace layouts
