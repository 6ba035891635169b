#pragma once

#include <memory>
#include <QDialog>

class CDataView;
class CFilterManager;
class CFilterPanel;
class QGroupBox;
class QLineEdit;
class QPushButton;

// The saved-filter window: the filter panel on the left, the user's saved filters of the filtered
// data view on the right (table tFilterName), kept per user and data view.
class frmFilter : public QDialog {
    Q_OBJECT
public:
    explicit frmFilter(CFilterManager& manager, QWidget* parent = nullptr);
    ~frmFilter() override;

    // Builds the list of saved filters for the manager's current data view (nothing without one).
    void load();
    CDataView* savedFilters() const { return m_view.get(); }
    QWidget* picFilter() const { return m_picFilter; }
    CFilterPanel* filterPanel() const { return m_panel; }
    // The name of the saved filter shown, or empty.
    QString filterName() const;

    void addFilter();
    void updateFilter();
    // A double-click on a data row of the list: loads that filter into the panel.
    void pickRow(int row);

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void release();

    CFilterManager& m_manager;
    QWidget* m_picFilter;
    CFilterPanel* m_panel;
    QGroupBox* m_fraFilter;
    QWidget* m_picGrid;
    QWidget* m_picDetails;
    QLineEdit* m_txtFilterName;
    QLineEdit* m_txtName;
    QLineEdit* m_txtFilterClip;
    std::unique_ptr<CDataView> m_view;
    bool m_wasActive = false;
};
