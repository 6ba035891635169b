/*
 * Shows the working locations open to one user in a read-only grid and keeps the one picked. The
 * caller sets aUserID, then calls load, which fills a CViewer in m_gridPane and has layOutGrid
 * shape the grid. The select button, Enter and a double-click end in select, which stores the
 * current row's number and name for chosenId and chosenName and accepts; Escape and the return
 * button reject.
 */
#include "core/windows/frmUserSystemLocation.h"

#include "core/Login.h"
#include "core/LoginState.h"
#include "core/services/FormServices.h"
#include "platform/dataview/CViewer.h"
#include "platform/grid/FlexGrid.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

frmUserSystemLocation::frmUserSystemLocation(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmUserSystemLocation"));
    setWindowTitle(QStringLiteral("سيستمهاي در دسترس"));
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    m_gridPane = new QWidget(this);
    cmdSelect = new QPushButton(QStringLiteral("انتخاب"), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    cmdSelect->setDefault(true);
    cmdExit = new QPushButton(QStringLiteral("بازگشت"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_gridPane, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdExit);
    layout->addLayout(buttons);
    connect(cmdSelect, &QPushButton::clicked, this, &frmUserSystemLocation::select);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
    resize(480, 300);
}

frmUserSystemLocation::~frmUserSystemLocation() {
    // Done runs here, while m_gridPane still exists: the viewer is destroyed after this body and
    // the pane later still, with the dialog's children.
    if (m_viewer) m_viewer->Done();
}

FlexGrid* frmUserSystemLocation::grid() const {
    return m_viewer ? m_viewer->Grid() : nullptr;
}

void frmUserSystemLocation::load() {
    CenterAndStyleForm(this);
    // Without the common connection there is no viewer: grid() stays null, and select accepts with
    // the id still 0.
    if (!gCommonConn) return;
    m_viewer = std::make_unique<CViewer>(*gCommonConn);
    m_viewer->Init(m_gridPane, nullptr);
    QString where = QStringLiteral("UserId = ? AND SystemNO = ?");
    QVariantList binds{aUserID, kSystemNumber};
    // The condition and its value are added together, so placeholders and binds agree in number
    // and order: two of each, or three with a company.
    if (!gCompanyNoText.isEmpty()) {
        where += QStringLiteral(" AND CompanyNO = ?");
        binds << gCompanyNoText.toLongLong();
    }
    m_viewer->setSQLSelect(QStringLiteral("SELECT * FROM Common.V_UserSystemLocation"));
    m_viewer->setSQLWhere(where, binds);
    m_viewer->setSQLOrderBy(QStringLiteral("SystemLocationSN"));
    // Connected before Refresh, so that a layout request raised by the first fill is not missed.
    connect(m_viewer.get(), &CViewer::GetGridProperties, this, &frmUserSystemLocation::layOutGrid);
    m_viewer->Refresh();
    connect(grid(), &FlexGrid::DblClick, this, &frmUserSystemLocation::select);
}

void frmUserSystemLocation::layOutGrid() {
    // The view's columns under Persian headings: the numbers as wide as they need, the names with
    // room to be read, and the window wide enough to show them all.
    const struct {
        const char* key;
        const char* caption;
        int width; // twips; 0 for the width of the contents
    } columns[] = {
        {"UserId", "كدكاربر", 0},          {"SystemNO", "شماره سيستم", 0}, {"CompanyNO", "شماره شركت", 0},
        {"SystemLocationSN", "كد محل", 0}, {"Sharh", "شرح", 2600},         {"CompanySharh", "شركت", 2200},
    };
    FlexGrid* g = grid();
    QHeaderView* header = g->horizontalHeader();
    header->setMinimumSectionSize(g->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 3);
    g->setColWidth(0, g->ColWidth(0));
    for (const auto& c : columns) {
        const int col = g->ColIndex(QString::fromLatin1(c.key));
        // A column the view does not deliver is skipped.
        if (col < 0) continue;
        g->setTextMatrix(0, col, QString::fromUtf8(c.caption));
        if (c.width > 0)
            g->setColWidth(col, c.width);
        else
            g->resizeColumnToContents(col);
    }
    // The width that shows every column without sideways scrolling. With columns of 520, a frame
    // of 1, a scroll bar of 17 and margins of 9 and 9 it is 520 + 2 + 17 + 18 = 557, so a window
    // of 480 grows to 557. A window already wide enough is not narrowed.
    const int needed = header->length() + 2 * g->frameWidth() + g->verticalScrollBar()->sizeHint().width() +
                       layout()->contentsMargins().left() + layout()->contentsMargins().right();
    if (needed > width()) {
        resize(needed, height());
        CenterAndStyleForm(this);
    }
}

void frmUserSystemLocation::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) return cmdExit->click();
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return cmdSelect->click();
    QDialog::keyPressEvent(e);
}

void frmUserSystemLocation::select() {
    // With no rows the dialog is still accepted, leaving id 0 and an empty name, so acceptance
    // alone does not prove a choice.
    if (m_viewer && m_viewer->DataRows() > 0) {
        const DataRecord row = m_viewer->currentRecord();
        m_id = row.Fields(QStringLiteral("SystemLocationSN")).toLongLong();
        m_name = row.Fields(QStringLiteral("Sharh")).toString();
    }
    accept();
}
