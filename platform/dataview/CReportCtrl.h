#pragma once

#include "platform/dataview/CFields.h"
#include "platform/report/ReportController.h"

#include <memory>
#include <QDialog>
#include <QPointer>
#include <QWidget>

class CDataView;
class frmDesign;

// The report of a data view: hands the report its rows one by one and opens the design window.
class CReportCtrl : public QObject, public report::ReportController {
    Q_OBJECT
public:
    using QObject::QObject;

    // What the report form reads through: the view's table and its rows as report fields. The
    // first fetch of a run lays the form out as the grid shows the rows: a heading and a field per
    // visible column, the first column at the right; a check-box column prints as a check box.
    QString TableName() const override;
    void FetchData(report::Report& report, report::FieldSet& fields, bool& eof) override;
    void Design() override;

    CDataView* DataView() const { return m_view; }
    void setDataView(CDataView* view);
    // The next row of the view's grid; `end` is set once every row was handed out.
    DataRecord FetchData(bool& end);
    // Starts again from the first row.
    void Restart() { m_next = -1; }
    frmDesign* designForm() const { return m_design.get(); }

private:
    void layOut(report::Report& report) const;

    QPointer<CDataView> m_view;
    int m_next = -1;
    std::unique_ptr<frmDesign> m_design;
};

// The report design window: header and detail areas, "طراحي مجدد" and "بازگشت".
class frmDesign : public QDialog {
    Q_OBJECT
public:
    explicit frmDesign(QWidget* parent = nullptr);
    CReportCtrl* ReportCtrl() const { return m_ctrl; }
    void setReportCtrl(CReportCtrl* ctrl) { m_ctrl = ctrl; }

private:
    QPointer<CReportCtrl> m_ctrl;
};
