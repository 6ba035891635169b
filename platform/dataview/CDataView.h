#pragma once

#include "platform/dataview/CFields.h"
#include "platform/dataview/DataViewSql.h"
#include "platform/Recordset.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QVariant>

class CConnection;
class FlexGrid;
class QAbstractButton;

// A list-and-edit view of one table: a grid, an optional details pane with the window's controls,
// a command bar and a navigation bar. Rows are read and written through the connection; every
// command is announced before (CommandClick, which may cancel it) and after (AfterCommandClick).
// Save and delete run in one transaction that is open while CommandClick runs, so what a handler
// writes commits or rolls back together with the row.
class CDataView : public QObject {
    Q_OBJECT
public:
    enum Command { cmdNew = 0, cmdEdit = 1, cmdDelete = 2, cmdSave = 4, cmdAbort = 5 };
    enum EditState { stBrowse = 0, stAdding = 1, stEditing = 2 };
    enum Access { AccessAdd = 1, AccessEdit = 2, AccessDelete = 4, AccessEnabled = 8 };
    // Init options: which commands the command bar shows.
    enum Option {
        OptEditCommands = 1, // new, edit, delete
        OptSaveCommands = 2, // save, abort
        OptRefresh = 4,
        OptFind = 8,
        OptFilter = 16,
        OptPrint = 64,
        OptClose = 128,
    };
    enum JoinKind { InnerJoin = 1, LeftJoin = 3 };

    explicit CDataView(CConnection& connection, QObject* parent = nullptr);
    ~CDataView() override;

    void Init(QWidget* gridPane, QWidget* detailsPane, QWidget* commandPane, QWidget* navigationPane,
              int options);

    QString TableName() const { return m_table; }
    void setTableName(const QString& table);
    QString SQLWhere() const { return m_where; }
    // A condition without the word WHERE; its "?" take the values given with it.
    void setSQLWhere(const QString& condition, const QVariantList& binds = {}) {
        m_where = condition;
        m_whereBinds = binds;
    }
    QString SQLOrderBy() const { return m_orderBy; }
    void setSQLOrderBy(const QString& order) { m_orderBy = order; }
    // A whole statement to show instead of the table: a SELECT, or "EXEC name arg, ...".
    QString SQLSelect() const { return m_select; }
    void setSQLSelect(const QString& sql, const QVariantList& binds = {});
    // Joins a table or view; its columns can then be shown as "Table.Column as Alias" fields.
    void AddJoin(const QString& leftTable, int kind, const QString& rightTable, const QString& leftField,
                 const QString& rightField, const QStringList& fields = {});
    // The same with a further condition of the join (program text naming the joined table), whose
    // "?" take `binds`: only the joined rows it admits meet a row of the left table.
    void AddBoundJoin(const QString& leftTable, int kind, const QString& rightTable, const QString& leftField,
                      const QString& rightField, const QString& condition, const QVariantList& binds);
    CFields& Fields() { return m_fields; }
    bool EditInGrid() const { return m_editInGrid; }
    void setEditInGrid(bool on);
    int AccessRight() const { return m_access; }
    void setAccessRight(int bits);
    // The master view: this view shows, and gives new rows, the master's current key.
    CDataView* ParentView() const { return m_master; }
    void setParentView(CDataView* master);
    QString InsertSPName() const { return m_insertSP; }
    void setInsertSPName(const QString& name) { m_insertSP = name; }
    QString UpdateSPName() const { return m_updateSP; }
    void setUpdateSPName(const QString& name) { m_updateSP = name; }
    // The procedure that deletes a row, called with the row's stored fields by parameter name;
    // without one the row is deleted from the table.
    QString DeleteSPName() const { return m_deleteSP; }
    void setDeleteSPName(const QString& name) { m_deleteSP = name; }
    // Shows these rows, read only, instead of reading the table.
    void setDataSource(const Recordset& rows);

    // Re-reads the rows keeping the current row where it still exists; the detail views follow.
    // The two flags of the callers' notation change nothing here.
    bool Refresh(bool = false, bool = false);
    bool AddNew();
    bool Edit();
    bool Save();
    bool Abort();
    bool Delete();
    // Reads the current row again from the database and shows it.
    bool FetchCurRecord();
    QVariant CurrentKey() const;
    int DataRows() const;
    int State() const { return m_state; }
    // The view's identity: stable across runs, distinct per window and view.
    QString id() const { return m_id; }
    FlexGrid* Grid() const { return m_grid; }
    QWidget* FocusControl() const;
    void setFocusControl(QWidget* control) { m_focusControl = control; }
    // Releases the view's widgets and its links to other views.
    void Done();

    // The record shown in the grid's current row (empty when there is none).
    DataRecord currentRecord() const;
    int currentGridRow() const { return m_currentRow; }
    bool isChanged() const { return m_changed; }
    CConnection& connection() { return m_conn; }
    QAbstractButton* commandButton(const QString& name) const;

    // The filter chosen by the user, as structured conditions over the view's fields.
    QList<dataview::FilterCondition> filterConditions() const { return m_filter; }
    void setFilterConditions(const QList<dataview::FilterCondition>& conditions) { m_filter = conditions; }
    // Filters the view by `conditions` and refreshes it. A filter it cannot apply (a column or an
    // operator the view does not offer, or a value the database cannot compare with its column)
    // leaves the view as it was and answers false, with the reason in `why`.
    bool ApplyFilter(const QList<dataview::FilterCondition>& conditions, QString* why);
    // The columns a filter may name: field name (lower case) -> its SQL.
    QHash<QString, QString> filterColumns() const;
    // The view's own condition and the user's filter, with their bound values.
    QStringList viewConditions(QVariantList& binds) const;
    // Finds a text in the current column from the row after the current one; true when found.
    bool findText(const QString& text);
    // The print command: the preview of the program's report form over the grid's rows.
    void Print();
    // The close command: closes the window the view is drawn in (its frame inside the main window).
    void closeWindow();
    void moveFirst();
    void movePrevious();
    void moveNext();
    void moveLast();

Q_SIGNALS:
    void FillDetailsWithData(const DataRecord& clip, bool fetched);
    void CommandClick(int command, bool& cancel);
    void AfterCommandClick(int command);
    void GetGridProperties();

private:
    friend class CField;
    friend class CFields;
    void fieldAdded(CField* field);
    void choicesChanged(CField* field);
    // The amount fields of a row read from the table, as the amounts' texts.
    void readAmounts(QVariantList& row) const;
    // Empty when the delete procedure removed the row of this record, else the refusal.
    QString deleteThroughProcedure(int record);
    struct Join {
        QString left;
        int kind;
        QString table;
        QString alias;
        QString leftField;
        QString rightField;
        QString condition;
        QVariantList binds;
    };
    bool ensureResolved();
    bool resolve(QString& error);
    QString joinAlias(const QString& table) const;
    QString selectSql(QVariantList& binds, const QString& keyCondition) const;
    bool load();
    bool m_quiet = false; // errors are the caller's to tell
    void fillGrid();
    void setupGridColumns();
    QStringList rowTexts(int record) const;
    int recordOfRow(int gridRow) const;
    void showCurrent(bool raiseEvent);
    void onRowColChange();
    bool leaveRow();
    void updateCommands();
    void setControlsEnabled(bool on);
    void fillControls();
    void clearControls();
    QVariant readControl(const CField* f) const;
    void writeControl(const CField* f, const QVariant& value);
    void watchControl(CField* f);
    QVariant fieldValue(const CField* f) const;
    void setFieldValue(const CField* f, const QVariant& value);
    QString fieldText(const CField* f) const;
    QVariant storedValue(const CField* f, const QVariant& value) const;
    bool writeRow(QVariant& key, QString& error);
    bool refetchRow(const QVariant& key, int gridRow);
    bool runCommand(int command);
    void showError(const QString& text) const;
    void makeCommands(QWidget* pane, int options);
    void makeNavigation(QWidget* pane);
    void createLibraryControls();
    void onBeforeEdit(int row, int col, bool& cancel);
    void onAfterEdit(int row, int col);
    void masterMoved();
    void assignId();

    CConnection& m_conn;
    CFields m_fields;
    QPointer<QWidget> m_gridPane, m_detailsPane, m_commandPane, m_navPane;
    QPointer<FlexGrid> m_grid;
    QPointer<QWidget> m_focusControl;
    QHash<QString, QPointer<QAbstractButton>> m_buttons;
    int m_options = 0;
    QString m_table;
    QString m_where;
    QVariantList m_whereBinds;
    QString m_orderBy;
    QString m_select;
    QVariantList m_selectBinds;
    QList<Join> m_joins;
    QStringList m_joinFields;
    bool m_editInGrid = false;
    int m_access = -1;
    QPointer<CDataView> m_master;
    QList<QPointer<CDataView>> m_details;
    QString m_linkColumn;
    QString m_insertSP, m_updateSP, m_deleteSP;
    bool m_hasDataSource = false;
    QString m_id;

    bool m_resolved = false;
    dataview::TableInfo m_info;
    QHash<QString, dataview::TableInfo> m_tables; // lower-case alias -> table
    QStringList m_joinSql;
    QString m_keySql;
    server::RowSet m_rows;
    QStringList m_resultColumns; // statement mode without fields

    int m_state = stBrowse;
    int m_currentRow = -1;
    int m_editRow = -1;
    bool m_changed = false;
    bool m_filling = false;
    bool m_moving = false;
    bool m_inSave = false;
    QHash<const CField*, QVariant> m_buffer;
    QList<dataview::FilterCondition> m_filter;
};
