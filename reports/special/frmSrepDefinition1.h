#pragma once

#include <QWidget>

class CDataView;
class DataCombo;
class FlexGrid;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

// The definitions of the special reports: reports and their items on one tab, an item's account
// lines on the next (added from the subsidiary boxes and the ticked detail list), its formula rows
// on the third. The views take the rights of the window's menu command within fixed bounds; the
// code lines are only deleted here.
class frmSrepDefinition1 : public QWidget {
    Q_OBJECT
public:
    explicit frmSrepDefinition1(QWidget* parent = nullptr);
    ~frmSrepDefinition1() override;

    // Builds the views and reads the reports and the account list.
    void load();

    CDataView* reportsView() const { return m_reports; }
    CDataView* itemsView() const { return m_items; }
    CDataView* codeLinesView() const { return m_codeLines; }
    CDataView* formulasView() const { return m_formulas; }

    QTabWidget* SSTab1 = nullptr;
    QWidget *PicGrid1 = nullptr, *PicCmd1 = nullptr, *PicNav1 = nullptr;
    QWidget *PicGrid2 = nullptr, *PicCmd2 = nullptr, *PicNav2 = nullptr;
    QWidget *PicGrid3 = nullptr, *PicCmd3 = nullptr, *PicNav3 = nullptr;
    QWidget *PicGrid4 = nullptr, *PicCmd4 = nullptr, *PicNav4 = nullptr;
    QLabel* lblItemRepDefine[2] = {nullptr, nullptr};
    DataCombo *cmbAgent = nullptr, *cmbAgentFilter = nullptr;
    QPushButton *cmdAddAgent = nullptr, *cmdAddDetail = nullptr, *cmdAll = nullptr, *cmdNonel = nullptr;
    FlexGrid* vflxDetail = nullptr;
    QRadioButton *OptAdd = nullptr, *OptMinus = nullptr;
    QLineEdit *txtPerc = nullptr, *txtAmount = nullptr;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    CDataView* makeView(const char* name, QWidget* grid, QWidget* commands, QWidget* navigation, int options,
                        const QString& table, int rights, bool editInGrid);
    void buildViews();
    void itemChanged(const QVariant& defId, const QString& name);
    void formulaCommand(int command, bool& cancel);
    void fillDetails();
    void setTick(int row, bool on);
    void addLines(bool details);

    CDataView *m_reports = nullptr, *m_items = nullptr, *m_codeLines = nullptr, *m_formulas = nullptr;
};
