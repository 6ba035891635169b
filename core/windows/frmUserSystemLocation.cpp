#include "core/windows/frmUserSystemLocation.h"

#include "core/Login.h"
#include "core/LoginState.h"
#include "core/services/FormServices.h"
#include "platform/dataview/CViewer.h"
#include "platform/grid/FlexGrid.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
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
    if (m_viewer) m_viewer->Done();
}

FlexGrid* frmUserSystemLocation::grid() const { return m_viewer ? m_viewer->Grid() : nullptr; }

void frmUserSystemLocation::load() {
    CenterAndStyleForm(this);
    if (!gCommonConn) return;
    m_viewer = std::make_unique<CViewer>(*gCommonConn);
    m_viewer->Init(m_gridPane, nullptr);
    QString where = QStringLiteral("UserId = ? AND SystemNO = ?");
    QVariantList binds{aUserID, kSystemNumber};
    if (!gCompanyNoText.isEmpty()) {
        where += QStringLiteral(" AND CompanyNO = ?");
        binds << gCompanyNoText.toLongLong();
    }
    m_viewer->setSQLSelect(QStringLiteral("SELECT * FROM Common.V_UserSystemLocation"));
    m_viewer->setSQLWhere(where, binds);
    m_viewer->setSQLOrderBy(QStringLiteral("SystemLocationSN"));
    m_viewer->Refresh();
    connect(grid(), &FlexGrid::DblClick, this, &frmUserSystemLocation::select);
}

void frmUserSystemLocation::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) return cmdExit->click();
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return cmdSelect->click();
    QDialog::keyPressEvent(e);
}

void frmUserSystemLocation::select() {
    if (m_viewer && m_viewer->DataRows() > 0) {
        const DataRecord row = m_viewer->currentRecord();
        m_id = row.Fields(QStringLiteral("SystemLocationSN")).toLongLong();
        m_name = row.Fields(QStringLiteral("Sharh")).toString();
    }
    accept();
}
