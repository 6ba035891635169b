#pragma once

#include "notes/window/frmDocInsert_.h"

// An earlier form of the note window whose rows are changed in a panel of fixed controls beside
// the rows grid; the grid only shows them.
class frmDocInsert_1 : public frmDocInsert_ {
    Q_OBJECT
public:
    explicit frmDocInsert_1(QWidget* parent = nullptr);

    // The description of the general account of this code; "" when there is none.
    QString GetMainAccountDesc(const QString& code) const;
    // The description of the subsidiary of this full code (general account and own part); "" when
    // there is none.
    QString GetSubsidiaryDesc(const QString& code) const;
    // The head list's current head, its rows opened for editing.
    void openHeadRows();
    // The subsidiary's text changed: the general account's description follows it while it is
    // that short, the subsidiary's goes when the text names no entry.
    void agentTextChanged();

    QLineEdit *txtACC_DOC_ROW = nullptr, *txtDesc = nullptr, *txtDebit_Amount = nullptr,
              *txtCredit_Amount = nullptr, *txtEXCH_AMOUNT = nullptr, *txtdebAmount = nullptr,
              *txtCreAmount = nullptr, *txtPaygiridate = nullptr, *txtPaygiriDesc = nullptr;
    DataCombo *cmbAgent = nullptr, *cmbDet1 = nullptr, *cmbDet2 = nullptr, *cmbCntr = nullptr,
              *cmbEXCH_CODE = nullptr, *cmbACC_MAIN_CODE = nullptr;
    DataCombo *DcbKol = nullptr, *DcbMoin = nullptr, *DcbTafsili1 = nullptr, *DcbTafsili2 = nullptr,
              *DcbMarkaz = nullptr;
    // Set by every command of the rows view: the next row shown first clears the code lists'
    // filters.
    bool mResetRowLists = false;

protected:
    void rowsViewBuilt() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rowShown();
};
