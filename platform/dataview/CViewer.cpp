/*
 * Sets the wrapped data view to access right 0, re-emits three of its signals unchanged, and
 * places it in its panes through Init.
 */
#include "platform/dataview/CViewer.h"

CViewer::CViewer(CConnection& connection, QObject* parent) : QObject(parent), m_view(connection) {
    m_view.setAccessRight(0);
    connect(&m_view, &CDataView::CommandClick, this, &CViewer::CommandClick);
    connect(&m_view, &CDataView::AfterCommandClick, this, &CViewer::AfterCommandClick);
    connect(&m_view, &CDataView::GetGridProperties, this, &CViewer::GetGridProperties);
}

void CViewer::Init(QWidget* gridPane, QWidget* navigationPane) {
    m_view.Init(gridPane, nullptr, nullptr, navigationPane, 0);
}
