#pragma once

#include <memory>
#include <QDialog>

class CViewer;
class FlexGrid;
class QPushButton;

// The locations a user may work at, for a user who has several.
class frmUserSystemLocation : public QDialog {
    Q_OBJECT
public:
    explicit frmUserSystemLocation(QWidget* parent = nullptr);
    ~frmUserSystemLocation() override;
    qint32 aUserID = 0;
    // Lists the user's locations (of the company given on the command line, when one was).
    void load();

    // The read-only grid of the locations (a viewer on the "Common" connection).
    FlexGrid* grid() const;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdExit = nullptr;

    qint64 chosenId() const { return m_id; }
    const QString& chosenName() const { return m_name; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void select();
    void layOutGrid();
    QWidget* m_gridPane = nullptr;
    std::unique_ptr<CViewer> m_viewer;
    qint64 m_id = 0;
    QString m_name;
};
