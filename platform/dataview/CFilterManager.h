#pragma once

#include "platform/dataview/DataViewSql.h"

#include <memory>
#include <QDialog>
#include <QPointer>
#include <QWidget>

class CDataView;
class QComboBox;
class QLineEdit;
class QVBoxLayout;
class frmFilter;

// The filter panel: one line per condition, each a column of the data view, an operator and a
// value. What it builds is a structured condition, never SQL text.
class CFilterPanel : public QWidget {
    Q_OBJECT
public:
    explicit CFilterPanel(QWidget* parent = nullptr);
    // The columns offered: field name and caption.
    void setColumns(const QList<QPair<QString, QString>>& columns);
    // The lines whose value is not empty.
    QList<dataview::FilterCondition> conditions() const;
    void setConditions(const QList<dataview::FilterCondition>& conditions);
    int lineCount() const { return static_cast<int>(m_lines.size()); }
    void addLine();

private:
    struct Line {
        QComboBox* column;
        QComboBox* op;
        QLineEdit* value;
    };
    QList<QPair<QString, QString>> m_columns;
    QList<Line> m_lines;
    QVBoxLayout* m_linesLayout;
};

// Filters a data view by the panel's conditions and keeps the saved-filter window. FilterClip is
// the panel's filter in its stored form (empty when the panel holds no condition).
class CFilterManager : public QObject {
    Q_OBJECT
public:
    CFilterManager();
    ~CFilterManager() override;

    // The saved-filter window, when the program made its own; otherwise the manager makes one.
    frmFilter* FilterForm();
    void setFilterForm(frmFilter* form);
    // The panel of the saved-filter window.
    CFilterPanel* FilterPanel();
    CDataView* DataView() const { return m_dataView; }
    void setDataView(CDataView* view);
    QString FilterClip();
    void setFilterClip(const QString& clip);
    void ApplyFilter();
    void RemoveFilter();
    // The filter command of a data view: loads the saved-filter window for it and shows it.
    void ShowFilter(CDataView* view);

private:
    QPointer<CDataView> m_dataView;
    QPointer<frmFilter> m_form;
    std::unique_ptr<frmFilter> m_ownForm;
};
