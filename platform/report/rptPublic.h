#pragma once

#include "platform/report/Report.h"
#include "platform/report/ReportController.h"

#include <memory>

// The report layouts of the program.
namespace layouts {

// The data-view library's report form: the library's controller fills its sections and rows.
class rptPublic : public report::Report {
public:
    rptPublic();
    ~rptPublic() override;

    // Keeps the controller and writes its data view's table name into the page header's Label1.
    void setReportCtrl(std::shared_ptr<report::ReportController> controller);
    report::ReportController* ReportCtrl() const { return m_ctrl.get(); }

private:
    std::shared_ptr<report::ReportController> m_ctrl;
};

} // namespace layouts
