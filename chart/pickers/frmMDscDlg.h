#pragma once

#include <QDialog>
#include <QPointer>

class CDataView;
class FlexGrid;
class QPushButton;

// Picks one of the standard voucher descriptions; the caller reads SelectedDsc after the window
// has closed, an empty text meaning nothing was chosen.
class frmMDscDlg : public QDialog {
    Q_OBJECT
public:
    explicit frmMDscDlg(QWidget* parent = nullptr);
    // Loads the list and runs the window modally.
    int showModal();

    QString SelectedDsc;
    QVariant TypeMorD, Uid;

    QWidget* picGrid = nullptr;
    QWidget* picNav = nullptr;
    QPushButton* cmdExit = nullptr;
    CDataView* DataView = nullptr;
    FlexGrid* vsFlex = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    void choose();
};
