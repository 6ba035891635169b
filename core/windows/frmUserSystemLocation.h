#pragma once

#include "platform/Recordset.h"

#include <QDialog>

class QPushButton;
class QTableView;
class QStandardItemModel;

// The locations a user may work at, for a user who has several.
class frmUserSystemLocation : public QDialog {
    Q_OBJECT
public:
    explicit frmUserSystemLocation(QWidget* parent = nullptr);
    qint32 aUserID = 0;
    // Lists the user's locations (of the company given on the command line, when one was).
    void load();

    QTableView* grid = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdExit = nullptr;

    qint64 chosenId() const { return m_id; }
    const QString& chosenName() const { return m_name; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void select();
    Recordset m_rows;
    QStandardItemModel* m_model = nullptr;
    qint64 m_id = 0;
    QString m_name;
};
