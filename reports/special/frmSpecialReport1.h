#pragma once

#include "platform/Recordset.h"

#include <QPointer>
#include <QWidget>

class DataCombo;
class FlexGrid;
class JalaliDateControl;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QStandardItemModel;
class QTreeView;
namespace report {
class ReportViewer;
}

// The runs of the special reports: makes a run up to a date, lists the runs of the chosen report
// twice (the run shown and the run it is compared with), previews the pair as a tree, exports the
// tree, prints the pair in the main or the detailed layout, and deletes the run shown.
class frmSpecialReport1 : public QWidget {
    Q_OBJECT
public:
    explicit frmSpecialReport1(QWidget* parent = nullptr);
    ~frmSpecialReport1() override;

    // The dates of the fiscal year, the reports, and the runs of the first one.
    void load();

    JalaliDateControl *JdcRepDate = nullptr, *JdcFromDate = nullptr, *JdcToDate = nullptr;
    DataCombo* cmbSRep = nullptr;
    QLineEdit *txtRepDesc = nullptr, *txtNameDateH = nullptr;
    QPushButton *cmdNewRep = nullptr, *cmdDelExec = nullptr, *cmdPreview = nullptr, *cmdExit = nullptr;
    QPushButton* cmdPrint[2] = {nullptr, nullptr};
    FlexGrid *dtgSpecialRep = nullptr, *dtgSpecialRepLst = nullptr;
    QGroupBox* fraPreview = nullptr;
    QTreeView* flxRemain = nullptr;
    QPushButton *cmdExcel = nullptr, *cmdReturn = nullptr;

    // The runs listed in the upper and the lower list.
    Recordset rsDtgSpecialRep, rsDtgSpecialRepL;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    // The chosen report's RepID, when the box holds an entry of its list.
    QVariant chosenReport() const;
    // The ExecID of a list's current row, or nothing.
    static QVariant currentRun(const FlexGrid* list, const Recordset& rows);
    QVariant shownRun() const { return currentRun(dtgSpecialRep, rsDtgSpecialRep); }
    QVariant comparedRun() const { return currentRun(dtgSpecialRepLst, rsDtgSpecialRepL); }
    QString listedDate(const FlexGrid* list, const Recordset& rows) const;
    void listRuns();
    void makeRun();
    void deleteRun();
    void preview();
    void SetDeflxRemainults();
    void exportPreview();
    void print(int index);
    // A database error in the window's box; false after showing one.
    bool succeeded();

    QStackedWidget* m_pages = nullptr;
    // The preview of each print: one at a time of each layout.
    QPointer<report::ReportViewer> m_prints[2];
    QStandardItemModel* m_tree = nullptr;
};
