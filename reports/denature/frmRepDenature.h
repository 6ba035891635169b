#pragma once

#include <array>
#include <memory>
#include <QWidget>

class CConnection;
class CDataView;
class FlexGrid;
class JalaliDateControl;
class QPushButton;
class QTabWidget;

namespace reports {

// The accounts whose balance at a date stands against their nature, among the general accounts
// and subsidiaries marked on its two tabs. Each run has a connection of its own for its selection
// tables, released once the rows are read.
class frmRepDenature : public QWidget {
    Q_OBJECT
public:
    explicit frmRepDenature(QWidget* parent = nullptr);
    ~frmRepDenature() override;
    void load();

    JalaliDateControl* JalaliDateControl1 = nullptr;
    QTabWidget* SSTab1 = nullptr;
    std::array<QWidget*, 2> picGridCode{};
    std::array<std::unique_ptr<CDataView>, 2> DataViewCode;
    bool subsidiariesLoaded = false;
    QPushButton* cmdRun = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    bool fill(int tab);
    void run();
    // The marked rows' keys into `table` on `conn`, dropped when none is marked.
    static bool saveKeys(CConnection& conn, FlexGrid* grid, const QString& table, const QStringList& columns);
};

} // namespace reports
