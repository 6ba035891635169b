/*
 * Asks for the fiscal year in a modal dialog and publishes it in gFiscalYear, gFiscalYearID and
 * gYearClosed. choose calls load, which reads the permitted years and selects the last, and then
 * runs the dialog; showEvent notes the selected row as it opens. Both buttons end in confirm,
 * Return_c after restoring the noted row, so going back also sets a year.
 */
#include "core/windows/frmSelectYear.h"

#include "core/Login.h"
#include "core/LoginState.h"
#include "core/services/FormServices.h"
#include "core/windows/Modal.h"
#include "platform/MessageBox.h"

#include "platform/grid/DataCombo.h"
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmSelectYear::frmSelectYear(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSelectYear"));
    setWindowTitle(QStringLiteral("انتخاب سال مالي"));
    // Naming only the title hint leaves out the close button, so the dialog is ended through its
    // own buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    DataCombo1 = new DataCombo(this);
    DataCombo1->setObjectName(QStringLiteral("DataCombo1"));
    DataCombo1->ListField = QStringLiteral("yearvalue");
    DataCombo1->BoundColumn = QStringLiteral("Uniqueid");
    done_c = new QPushButton(QStringLiteral("تاييد"), this);
    done_c->setObjectName(QStringLiteral("done_c"));
    done_c->setDefault(true);
    Return_c = new QPushButton(QStringLiteral("بازگشت"), this);
    Return_c->setObjectName(QStringLiteral("Return_c"));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("سال مالي"), this));
    row->addWidget(DataCombo1, 1);
    layout->addLayout(row);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(done_c);
    buttons->addWidget(Return_c);
    layout->addLayout(buttons);
    setMinimumWidth(320);
    connect(done_c, &QPushButton::clicked, this, &frmSelectYear::confirm);
    connect(Return_c, &QPushButton::clicked, this, [this] {
        if (!Return_c->isEnabled()) return;
        DataCombo1->setCurrentIndex(m_remembered);
        confirm();
    });
}

bool frmSelectYear::load() {
    CenterAndStyleForm(this);
    // Cleared before anything can fail, so the closed state of an earlier year does not linger.
    gYearClosed = false;
    // A user with rows in UserYear gets just the years those rows lead to, while a user with none
    // gets every year. gUserID is listed twice because each placeholder takes its own value.
    m_years =
        gMainConn
            ? gMainConn->OpenRecordset(
                  QStringLiteral("SELECT * FROM FinantialYear WHERE YearValue IN (SELECT f.YearValue FROM "
                                 "UserYear u JOIN FinantialYear f ON f.Uniqueid = u.FinYear WHERE u.userid "
                                 "= ?) OR NOT EXISTS (SELECT 1 FROM UserYear WHERE userid = ?) ORDER BY "
                                 "YearValue"),
                  {gUserID, gUserID})
            : Recordset();
    DataCombo1->fill(m_years.rows());
    if (DataCombo1->count() == 0) {
        TemplateMsgBox(QStringLiteral("سال مالي تعريف نشده يا به آن دسترسي نداريد"));
        return false;
    }
    // The query sorts by YearValue, so the last entry is the highest year.
    DataCombo1->setCurrentIndex(DataCombo1->count() - 1);
    return true;
}

void frmSelectYear::showEvent(QShowEvent* e) {
    m_remembered = DataCombo1->currentIndex();
    QDialog::showEvent(e);
}

void frmSelectYear::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        // Escape acts as Return_c instead of reaching QDialog, whose reject would close the dialog
        // without setting a year. With the button disabled the key does nothing.
        if (Return_c->isEnabled()) Return_c->click();
        return;
    }
    QDialog::keyPressEvent(e);
}

void frmSelectYear::confirm() {
    const QString text = DataCombo1->currentText();
    if (text.isEmpty()) return;
    // The server takes the year for the session first: a year it refuses is not chosen.
    if (!SetSessionYear(text.toInt())) return;
    for (m_years.MoveFirst(); !m_years.atEnd(); m_years.MoveNext()) {
        // The shown text finds the record that carries YearOff, while the year's id comes from the
        // combo's bound column.
        if (m_years.Fields(QStringLiteral("yearvalue")).toString() != text) continue;
        gYearClosed = m_years.Fields(QStringLiteral("YearOff")).toInt() != 0;
        gFiscalYear = static_cast<qint16>(text.toInt());
        gFiscalYearID = DataCombo1->boundValue().toInt();
        break;
    }
    done(QDialog::Accepted);
}

bool frmSelectYear::choose(QWidget* parent, bool returnEnabled) {
    frmSelectYear w(parent);
    w.Return_c->setEnabled(returnEnabled);
    if (!w.load()) return false;
    // The dialog's result is not used: true tells the caller that there were years to offer and
    // the dialog was run.
    RunModal(w);
    return true;
}
