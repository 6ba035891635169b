/*
 * Puts a narrower interface around a data view: calls go straight to the held view, and its
 * signals come out again as the viewer's own. The view is a member held by value, so it lives
 * exactly as long as the viewer.
 */
#pragma once

#include "platform/dataview/CDataView.h"

// The read-only grid: a statement's or a record set's rows, with the data view's events.
class CViewer : public QObject {
    Q_OBJECT
public:
    explicit CViewer(CConnection& connection, QObject* parent = nullptr);

    void Init(QWidget* gridPane, QWidget* navigationPane);
    QString SQLSelect() const { return m_view.SQLSelect(); }
    void setSQLSelect(const QString& sql, const QVariantList& binds = {}) { m_view.setSQLSelect(sql, binds); }
    QString SQLWhere() const { return m_view.SQLWhere(); }
    void setSQLWhere(const QString& condition, const QVariantList& binds = {}) {
        m_view.setSQLWhere(condition, binds);
    }
    QString SQLOrderBy() const { return m_view.SQLOrderBy(); }
    void setSQLOrderBy(const QString& order) { m_view.setSQLOrderBy(order); }
    void setDataSource(const Recordset& rows) { m_view.setDataSource(rows); }
    bool Refresh() { return m_view.Refresh(); }
    FlexGrid* Grid() const { return m_view.Grid(); }
    DataRecord currentRecord() const { return m_view.currentRecord(); }
    int DataRows() const { return m_view.DataRows(); }
    void Done() { m_view.Done(); }
    // The reference is valid while the viewer lives.
    CDataView& dataView() { return m_view; }

Q_SIGNALS:
    // `cancel` refers to the emitter's own variable, so a directly connected slot can write the
    // answer back.
    void CommandClick(int command, bool& cancel);
    void AfterCommandClick(int command);
    void GetGridProperties();

private:
    CDataView m_view;
};
