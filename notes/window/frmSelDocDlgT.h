#pragma once

#include <QDialog>
#include <QString>

class CDataView;
class JalaliDateControl;
class QLabel;
class QPushButton;

// "انتخاب سند" of the note window: the heads of a date range the user sees, notes, reviewed,
// final and archived ones alike, with the rows of the chosen head; the copy appends that head's
// rows to the target head, all of them or none.
class frmSelDocDlgT : public QDialog {
    Q_OBJECT
public:
    explicit frmSelDocDlgT(QWidget* parent = nullptr);
    ~frmSelDocDlgT() override;

    // The head the rows go to, its id as text; set before the dialog is shown.
    QString strMasterID;

    // Lists the heads of the dates again; nothing while a date box holds no date.
    void refresh();
    // The chosen head's rows appended to strMasterID in one transaction; the dialog closes when
    // they are, and stays open with the refusal told when they are not.
    void copyRows();

    CDataView* headView() const { return m_heads; }
    CDataView* rowView() const { return m_rows; }

    QPushButton *cmdCopy = nullptr, *cmdRefresh = nullptr, *cmdExit = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr;
    JalaliDateControl *JalaliDateControl1 = nullptr, *JalaliDateControl2 = nullptr;
    QWidget *picGrid = nullptr, *picNav = nullptr, *picGridD = nullptr, *picNavD = nullptr;

private:
    void buildHeadView();
    void buildRowView();
    void applyRange();

    CDataView* m_heads = nullptr;
    CDataView* m_rows = nullptr;
};
