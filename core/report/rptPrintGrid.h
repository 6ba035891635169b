#pragma once

#include "platform/report/Report.h"

#include <QPointer>
#include <vector>

class QAbstractItemView;

// The report layouts of the program.
namespace layouts {

// Prints a grid the way it is shown: one line per row (the header row first, once), one field per
// visible column in the grid's visual order, the first column at the right. The subject line is
// the layout's Tag.
class rptPrintGrid : public report::Report {
public:
    rptPrintGrid();

    // Keeps the grid and builds the detail fields from its columns.
    void setGrid(QAbstractItemView* grid);
    QAbstractItemView* Grid() const { return m_grid; }

private:
    void fetch(report::FetchEvent& e);

    QPointer<QAbstractItemView> m_grid;
    std::vector<int> m_columns; // model column of each detail field
    int m_headerRows = 0;
    int m_row = 0; // rows printed so far, the header rows counted
};

} // namespace layouts
