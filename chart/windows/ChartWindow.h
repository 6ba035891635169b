#pragma once

#include "chart/ChartSaveChecks.h"
#include "chart/CodeService.h"
#include "chart/TurnoverCall.h"

#include <memory>
#include <optional>
#include <QPointer>
#include <QWidget>

class CDataView;
class CField;
class QPushButton;
class frmAccRemainDlg;

// The list-and-edit window that every chart level and base list is built on: one data view over
// one table, the checks and derived values before a save, the creation stamps, the audit trail,
// the keyboard switch, the turnover button and help.
class ChartWindow : public QWidget {
    Q_OBJECT
public:
    struct Setup {
        QString name; // window's objectName
        QString caption;
        QString accessKey; // rights key of the view
        QString table;
        QString viewName; // the data view's objectName
        int option = 95;
        bool details = false;
        QString entity;     // the audit trail's object title; empty: no command handling
        QString auditField; // the field whose value a delete records
        QString helpTopic;
        // The turnover button: its level (none when unset), the caption's code and name fields.
        std::optional<TurnoverLevel> turnover;
        QString codeField, nameField;
        QString createDateField = QStringLiteral("CREATE_DATE"); // empty: no creation stamp
        bool stampUserEverySave = false;                         // the base lists: Userid on every save
        bool keyPreview = true;
        bool helpKey = true;
    };

    ~ChartWindow() override;

    // Builds the view, adds the fields, reads the rows and styles the window.
    void load();

    CDataView* view() const { return m_view; }
    CField* field(const QString& name) const;
    QPushButton* cmdBalance = nullptr;
    QWidget* picGrid = nullptr;
    QWidget* picDetail = nullptr;
    QWidget* picCmd = nullptr;
    QWidget* picNav = nullptr;
    // The open turnover dialog, if any.
    frmAccRemainDlg* turnoverDialog() const;
    // Runs the turnover of the current row.
    void showTurnover();

protected:
    ChartWindow(const Setup& setup, QWidget* parent);

    virtual void addFields() = 0;
    // The window's own steps after the view is read and the window styled.
    virtual void afterLoad() {}
    // The checks before a save; a passing result's `set` fields are written into the row.
    virtual ChartSaveChecks::Result checkSave();
    virtual void onCommand(int command) { Q_UNUSED(command); }
    virtual void afterCommand(int command) { Q_UNUSED(command); }

    const CodeService& codes() const { return m_codes; }
    ChartSaveChecks checks();
    // The identity of the row being saved: 0 while adding.
    qint64 rowId() const;
    // The value of a field as a text (what the user typed while adding or editing).
    QString text(const QString& name) const;
    // The general-description flag: shown only to users who hold any right on "mnu0".
    static int descriptFlag();
    static bool seesDescript();
    void showWarning(const QString& text);
    void showServerError(const QString& text);
    // Adds a field with its caption and default value.
    CField* add(const QString& spec, const QString& editorType, int flag, const QString& caption = QString(),
                const QVariant& defaultValue = QVariant());
    CField* add(const QString& spec, QWidget* control, int flag, const QString& caption = QString(),
                const QVariant& defaultValue = QVariant());
    // Adds a labelled control to the details pane's form.
    void addRow(const QString& label, QWidget* control, const QString& labelName = QString());

    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

    Setup m_setup;
    CDataView* m_view = nullptr;

private:
    void handleCommand(int command, bool& cancel);
    void handleSave(bool& cancel);
    CodeService m_codes{codes::CodeLengths{}};
    QPointer<frmAccRemainDlg> m_turnover;
};
