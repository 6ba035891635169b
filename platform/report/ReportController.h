#pragma once

#include "platform/report/Report.h"

#include <QString>

namespace report {

// What the data-view library's report controller offers the report form it prints through: the
// name of its data view's table, the rows one at a time, and its designer.
class ReportController {
public:
    virtual ~ReportController() = default;
    virtual QString TableName() const = 0;
    // Fills the report's data fields with the next row, or sets eof.
    virtual void FetchData(Report& report, FieldSet& fields, bool& eof) = 0;
    virtual void Design() = 0;
};

} // namespace report
