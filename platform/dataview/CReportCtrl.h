#pragma once

#include "platform/dataview/CFields.h"

#include <memory>
#include <QDialog>
#include <QPointer>
#include <QWidget>

class CDataView;
class QLabel;
class QToolBar;
class frmDesign;

// The report of a data view: hands the report its rows one by one and opens the design window.
class CReportCtrl : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    CDataView* DataView() const { return m_view; }
    void setDataView(CDataView* view);
    // The next row of the view's grid; `end` is set once every row was handed out.
    DataRecord FetchData(bool& end);
    void Design();
    // Starts again from the first row.
    void Restart() { m_next = -1; }
    frmDesign* designForm() const { return m_design.get(); }

private:
    QPointer<CDataView> m_view;
    int m_next = -1;
    std::unique_ptr<frmDesign> m_design;
};

// The report layout the library prints with: a page header whose label names the view's table,
// and a "Design" tool.
class rptPublic : public QWidget {
    Q_OBJECT
public:
    explicit rptPublic(QWidget* parent = nullptr);
    ~rptPublic() override;

    CReportCtrl* ReportCtrl() const { return m_ctrl; }
    void setReportCtrl(CReportCtrl* ctrl);
    // Reads the rows through the controller until it reports the end.
    QList<DataRecord> fetchAll();
    QLabel* label1() const { return m_label1; }
    QToolBar* toolbar() const { return m_toolbar; }

private:
    QPointer<CReportCtrl> m_ctrl;
    QLabel* m_label1;
    QToolBar* m_toolbar;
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
