#pragma once

#include "periods/windows/PeriodWindow.h"

class CDataView;

// The closing rules of the current fiscal year: the rule sets above, the lines of the current set
// below, each written through the server's procedures and logged in the save's transaction.
class frmClosingYear : public PeriodWindow {
    Q_OBJECT
public:
    explicit frmClosingYear(QWidget* parent = nullptr);
    ~frmClosingYear() override;

    // Builds both views and reads the sets.
    void load();
    CDataView* masterView() const { return DataViewClosingM; }
    CDataView* detailView() const { return DataViewClosingD; }

    QWidget *picGrid = nullptr, *picCmd = nullptr, *picNav = nullptr;
    QWidget *picGridD = nullptr, *picCmdD = nullptr, *picNavD = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    CDataView* makeView(const char* name, QWidget* grid, QWidget* commands, QWidget* navigation, int options,
                        const QString& table);
    void buildMaster();
    void buildDetail();
    void onCommand(CDataView* view, int command, bool& cancel);
    void checkLine(bool& cancel);

    CDataView* DataViewClosingM = nullptr;
    CDataView* DataViewClosingD = nullptr;
};
