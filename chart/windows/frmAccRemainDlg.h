#pragma once

#include "chart/TurnoverCall.h"

#include <memory>
#include <QWidget>

class CViewer;
class FlexGrid;
class QPushButton;

// One chart entry's turnover: debit, credit and balance in a one-row, read-only grid. It shows
// whatever the caller's procedure returns in its first three columns.
class frmAccRemainDlg : public QWidget {
    Q_OBJECT
public:
    explicit frmAccRemainDlg(QWidget* parent = nullptr);
    ~frmAccRemainDlg() override;

    static QString baseCaption() { return QStringLiteral("گردش حساب "); }

    // Runs the procedure and shows its rows; a failing call shows its error and leaves the grid.
    void Fillgrid(const ProcedureCall& call);
    FlexGrid* grid() const;

    QWidget* picGrid = nullptr;
    QWidget* picNav = nullptr;
    QPushButton* cmdOk = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void applyGridProperties();
    void fitToGrid();
    static constexpr int kWidth = 380;
    std::unique_ptr<CViewer> Viewer;
};
