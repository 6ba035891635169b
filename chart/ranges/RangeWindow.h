#pragma once

#include "chart/ranges/RangeChecks.h"

#include <QWidget>

class CDataView;
class CField;

// The list-and-edit windows of the code ranges between chart levels: one data view over one range
// table, edited in the grid, with the range checks before a save and the audit trail.
class RangeWindow : public QWidget {
    Q_OBJECT
public:
    enum class Kind { DetailBound, AgentCost, MainCost, AgentDetail };
    struct Setup {
        QString name, caption, viewName, table, accessKey, entity, helpTopic;
        int options = 207;
        QString codeField, fromField, toField; // codeField empty: no account check
        QStringList columns, captions;         // the three visible columns
    };
    static Setup setup(Kind kind);

    explicit RangeWindow(Kind kind, QWidget* parent = nullptr);
    ~RangeWindow() override;

    // Builds the data view, adds the fields and reads the rows.
    void load();
    CDataView* view() const { return m_view; }

    QWidget* picGrid = nullptr;
    QWidget* picCmd = nullptr;
    QWidget* picNav = nullptr;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void onCommand(int command, bool& cancel);
    void onSave(bool& cancel);
    RangeChecks::Result check() const;
    QString value(const QString& field) const;
    CField* field(const QString& name) const;

    Kind m_kind;
    Setup m_setup;
    CDataView* m_view = nullptr;
};
