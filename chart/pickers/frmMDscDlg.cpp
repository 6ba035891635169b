/*
 * Shows a modal, read-only list of the standard descriptions and keeps the text of the chosen row
 * in SelectedDsc. The data view is built on the first showModal(); a double-click or Enter in its
 * grid leads to choose(), which closes the window as accepted. Closing by accept or reject ends in
 * done(), which settles SelectedDsc before the caller reads it.
 */
#include "chart/pickers/frmMDscDlg.h"

#include "core/LoginState.h"
#include "core/services/FormServices.h"
#include "core/windows/Modal.h"
#include "platform/dataview/CDataView.h"
#include "platform/grid/FlexGrid.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

frmMDscDlg::frmMDscDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmMDscDlg"));
    setWindowTitle(QStringLiteral("شرح سند استاندارد"));
    setLayoutDirection(Qt::RightToLeft);
    auto* main = new QVBoxLayout(this);
    picGrid = new QWidget(this);
    picGrid->setObjectName(QStringLiteral("picGrid"));
    picGrid->setMinimumSize(460, 300);
    picNav = new QWidget(this);
    picNav->setObjectName(QStringLiteral("picNav"));
    cmdExit = new QPushButton(QStringLiteral("بازگشت"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    // Buttons in a QDialog are auto-default, so an Enter that reached the dialog would press this
    // one and drop the choice.
    cmdExit->setAutoDefault(false);
    main->addWidget(picGrid);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(picNav);
    bottom->addStretch();
    bottom->addWidget(cmdExit);
    main->addLayout(bottom);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
}

int frmMDscDlg::showModal() {
    SelectedDsc.clear();
    // Built once and kept for later runs of the same window; a second pass would put another view
    // into picGrid and picNav.
    if (!DataView) {
        DataView = new CDataView(*gMainConn, this);
        DataView->Init(picGrid, nullptr, nullptr, picNav, 127);
        DataView->setAccessRight(CDataView::AccessEnabled); // a picker changes nothing
        DataView->setTableName(QStringLiteral("MasterDocDsc"));
        DataView->Fields().Add(QStringLiteral("MDocID"), nullptr, gIdColumnHidden);
        DataView->Fields()
            .Add(QStringLiteral("MDocDsc"), QStringLiteral("TextBox"))
            ->setCaption(QStringLiteral("شرح استادارد"));
        vsFlex = DataView->Grid();
        if (vsFlex) {
            vsFlex->installEventFilter(this);
            connect(vsFlex, &FlexGrid::DblClick, this, &frmMDscDlg::choose);
        }
        DataView->Refresh(false, false);
        CenterAndStyleForm(this);
    }
    return RunModal(*this);
}

bool frmMDscDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == vsFlex && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            choose();
            // Consumed here, so the grid and the dialog do not act on the same Enter after the
            // window has been accepted.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmMDscDlg::choose() {
    const QString text =
        DataView ? DataView->currentRecord().Fields(QStringLiteral("MDocDsc")).toString() : QString();
    // The text is kept with its outer spaces; a blank one leaves SelectedDsc empty, so an accepted
    // window can still mean no choice.
    if (!text.trimmed().isEmpty()) SelectedDsc = text;
    accept();
}

void frmMDscDlg::done(int result) {
    // Esc and "بازگشت" leave nothing chosen.
    if (result != QDialog::Accepted) SelectedDsc.clear();
    QDialog::done(result);
    if (DataView) DataView->Done();
}
