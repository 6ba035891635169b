#include "core/windows/frmUserSystemLocation.h"

#include "core/Login.h"
#include "core/LoginState.h"
#include "core/services/FormServices.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

frmUserSystemLocation::frmUserSystemLocation(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmUserSystemLocation"));
    setWindowTitle(QStringLiteral("سيستمهاي در دسترس"));
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("grdLocations"));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    m_model = new QStandardItemModel(this);
    grid->setModel(m_model);
    cmdSelect = new QPushButton(QStringLiteral("انتخاب"), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    cmdSelect->setDefault(true);
    cmdExit = new QPushButton(QStringLiteral("بازگشت"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdExit);
    layout->addLayout(buttons);
    connect(cmdSelect, &QPushButton::clicked, this, &frmUserSystemLocation::select);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
    connect(grid, &QTableView::doubleClicked, this, &frmUserSystemLocation::select);
    resize(480, 300);
}

void frmUserSystemLocation::load() {
    QString sql = QStringLiteral("SELECT * FROM Common.V_UserSystemLocation WHERE UserId = ? AND SystemNO = ?");
    QVariantList binds{aUserID, kSystemNumber};
    if (!gCompanyNoText.isEmpty()) {
        sql += QStringLiteral(" AND CompanyNO = ?");
        binds << gCompanyNoText.toLongLong();
    }
    sql += QStringLiteral(" ORDER BY SystemLocationSN");
    m_rows = gCommonConn ? gCommonConn->OpenRecordset(sql, binds) : Recordset();
    m_model->clear();
    QStringList headers;
    for (int c = 0; c < m_rows.FieldCount(); ++c) headers << m_rows.FieldName(c);
    m_model->setHorizontalHeaderLabels(headers);
    for (m_rows.MoveFirst(); !m_rows.atEnd(); m_rows.MoveNext()) {
        QList<QStandardItem*> row;
        for (int c = 0; c < m_rows.FieldCount(); ++c) row << new QStandardItem(m_rows.Fields(c).toString());
        m_model->appendRow(row);
    }
    if (m_model->rowCount() > 0) grid->setCurrentIndex(m_model->index(0, 0));
    CenterAndStyleForm(this);
}

void frmUserSystemLocation::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) return cmdExit->click();
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return cmdSelect->click();
    QDialog::keyPressEvent(e);
}

void frmUserSystemLocation::select() {
    const int row = grid->currentIndex().isValid() ? grid->currentIndex().row() : -1;
    if (row >= 0 && row < m_rows.RecordCount()) {
        m_rows.setAbsolutePosition(row);
        m_id = m_rows.Fields(QStringLiteral("SystemLocationSN")).toLongLong();
        m_name = m_rows.Fields(QStringLiteral("Sharh")).toString();
    }
    accept();
}
