/*
 * Binds one table or one SELECT/EXEC statement to a grid, to detail controls and to a command bar.
 * The fields and joins are resolved once into SQL pieces and column positions; load then reads the
 * rows into m_rows, fillGrid shows them, and showCurrent passes the current row on to the
 * controls, the program's handler and the detail views. An edit lives in m_buffer while m_state is
 * not stBrowse, and Save writes it inside a transaction and reads the row back. Grid rows find
 * their record through the row data, not by position. m_moving and m_filling mark changes made by
 * the view itself, so that its own handlers ignore them.
 */
#include "platform/dataview/CDataView.h"

#include "base/JalaliCalendar.h"
#include "base/Money.h"
#include "platform/CConnection.h"
#include "platform/dataview/CFilterManager.h"
#include "platform/dataview/CReportCtrl.h"
#include "platform/dataview/CXInterface.h"
#include "platform/dataview/Template.h"
#include "platform/grid/DataCombo.h"
#include "platform/grid/FlexGrid.h"
#include "platform/MessageBox.h"
#include "platform/report/rptPublic.h"
#include "server/api/Procedure.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

const QString kLeaveChanged = QStringLiteral("اطلاعات تغيير كرده مي خواهيد ذخيره كنيد؟");
const QString kAskDelete = QStringLiteral("آيا رديف جاري حذف شود ؟");
const QString kStaleRow = QStringLiteral("اين اطلاعات توسط شخص ديگري ويرايش شده است");

// Commands of the command bar: name, caption, the option that shows it.
struct CommandDef {
    const char* name;
    const char* caption;
    int option;
};
// makeCommands creates a button only when its option bit is set, so OptSaveCommands alone gives
// Save and Abort. The name is also the key in m_buttons and what the click handler compares, so a
// new entry needs a branch there.
const CommandDef kCommands[] = {
    {"New", "جديد", CDataView::OptEditCommands},     {"Edit", "اصلاح", CDataView::OptEditCommands},
    {"Delete", "حذف", CDataView::OptEditCommands},   {"Save", "ذخيره", CDataView::OptSaveCommands},
    {"Abort", "انصراف", CDataView::OptSaveCommands}, {"Find", "جستجو", CDataView::OptFind},
    {"Filter", "فيلتر", CDataView::OptFilter},       {"Refresh", "بازخواني", CDataView::OptRefresh},
    {"Print", "چاپ", CDataView::OptPrint},           {"Close", "بستن", CDataView::OptClose},
};
// The option is 0 because makeNavigation creates these four without testing it.
const CommandDef kNavigation[] = {
    {"First", "اولين", 0}, {"Prev", "قبلي", 0}, {"Next", "بعدي", 0}, {"Last", "آخرين", 0}};

QString lower(const QString& s) {
    return s.toLower();
}

// Accepts the spellings a flag may arrive in: "True" in any case, or a number other than zero, so
// "1" and "-1" are true while "", "0" and other words are false.
bool isTrue(const QVariant& v) {
    const QString t = v.toString().trimmed();
    return t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || (t.toInt() != 0);
}

QList<QRadioButton*> optionButtons(QWidget* frame) {
    QList<QRadioButton*> buttons = frame->findChildren<QRadioButton*>();
    // Sorted by Tag so that a position in the list agrees with the tag order. The sort is stable,
    // so buttons that carry no Tag stay in the order in which they were found.
    std::stable_sort(buttons.begin(), buttons.end(), [](QRadioButton* a, QRadioButton* b) {
        const QVariant ta = a->property("Tag"), tb = b->property("Tag");
        if (ta.isValid() && tb.isValid()) return ta.toInt() < tb.toInt();
        return false;
    });
    return buttons;
}

// "EXEC name 1, 'text', NULL": the procedure's name and its literal arguments.
bool parseExec(const QString& sql, QString& name, QVariantList& args) {
    // Group 2 is the procedure's name and group 3 the rest of the text. The dot matches line
    // breaks too, so a call spread over several lines is still read as a whole.
    static const QRegularExpression head(
        QStringLiteral("^\\s*EXEC(UTE)?\\s+([A-Za-z_][A-Za-z0-9_.]*)\\s*(.*)$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const auto m = head.match(sql);
    if (!m.hasMatch()) return false;
    name = m.captured(2);
    const QString rest = m.captured(3).trimmed();
    // The quoted form is tried first, so a comma inside quotes does not split the argument: "1,
    // 'a,b', NULL" gives the text 1, the text a,b and a null. A number is passed on as text.
    static const QRegularExpression arg(QStringLiteral("\\s*('(?:[^']|'')*'|[^,]+)\\s*(,|$)"));
    auto it = arg.globalMatch(rest);
    while (it.hasNext()) {
        const auto a = it.next();
        QString t = a.captured(1).trimmed();
        if (t.isEmpty()) continue;
        // The outer quotes are cut off and doubled quotes become single ones: 'it''s' turns into
        // it's, and '' into an empty text, which is not the same as NULL.
        if (t.startsWith(QLatin1Char('\'')))
            args << t.mid(1, t.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
        else if (t.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
            args << QVariant();
        else
            args << t;
    }
    return true;
}

} // namespace

CDataView::CDataView(CConnection& connection, QObject* parent)
    : QObject(parent), m_conn(connection), m_fields(this) {}

CDataView::~CDataView() {
    // Both directions of the master link are plain references between views, so each side has to
    // be released here, or the survivor would keep using a destroyed view.
    if (m_master) m_master->m_details.removeAll(this);
    for (const auto& d : m_details)
        if (d) d->m_master = nullptr;
}

void CDataView::Init(QWidget* gridPane, QWidget* detailsPane, QWidget* commandPane, QWidget* navigationPane,
                     int options) {
    m_gridPane = gridPane;
    m_detailsPane = detailsPane;
    m_commandPane = commandPane;
    m_navPane = navigationPane;
    m_options = options;
    // Without a grid pane there is no grid, and then recordOfRow finds no record; methods that
    // need a current row return early in that case.
    if (gridPane) {
        m_grid = new FlexGrid(gridPane);
        m_grid->setObjectName(QStringLiteral("grdDataView"));
        if (!gridPane->layout()) {
            auto* l = new QVBoxLayout(gridPane);
            l->setContentsMargins(0, 0, 0, 0);
        }
        gridPane->layout()->addWidget(m_grid);
        // One fixed row holds the captions and one fixed column stays blank, so field i is shown
        // in grid column i + 1 and record 0 first appears in row 1.
        m_grid->setFixedRows(1);
        m_grid->setFixedCols(1);
        m_grid->setRows(1);
        m_grid->setColWidth(0, 300);
        m_grid->setSortOnHeaderClick(true);
        m_grid->setSelectionByRow(!m_editInGrid);
        connect(m_grid, &FlexGrid::RowColChange, this, &CDataView::onRowColChange);
        connect(m_grid, &FlexGrid::BeforeEdit, this, &CDataView::onBeforeEdit);
        connect(m_grid, &FlexGrid::AfterEdit, this, &CDataView::onAfterEdit);
    }
    if (commandPane) makeCommands(commandPane, options);
    if (navigationPane) makeNavigation(navigationPane);
    // Runs after the buttons exist, because it enables them by looking them up in m_buttons.
    updateCommands();
}

// Builds an id of window, table and running number. The counter is kept as a property of the top
// window, one per table name, so two views of Orders in the window frmOrders become
// frmOrders.Orders.1 and frmOrders.Orders.2. Without a grid pane the window part is empty and the
// number is 1.
void CDataView::assignId() {
    QWidget* top = m_gridPane ? m_gridPane->window() : nullptr;
    QString window = top ? top->objectName() : QString();
    // A window without an object name is identified by its class name.
    if (window.isEmpty() && top) window = QString::fromLatin1(top->metaObject()->className());
    const QString key =
        QStringLiteral("daftarViews_") + (m_table.isEmpty() ? QStringLiteral("view") : m_table);
    int n = 1;
    if (top) {
        n = top->property(key.toLatin1().constData()).toInt() + 1;
        top->setProperty(key.toLatin1().constData(), n);
    }
    m_id =
        QStringLiteral("%1.%2.%3").arg(window, m_table.isEmpty() ? QStringLiteral("view") : m_table).arg(n);
}

void CDataView::setTableName(const QString& table) {
    m_table = table;
    m_resolved = false;
    // The id is made once, by whichever of setTableName and setSQLSelect comes first, and later
    // changes keep it. Init has to come before that call if the id is to contain the window's
    // name.
    if (m_id.isEmpty()) assignId();
}

void CDataView::setSQLSelect(const QString& sql, const QVariantList& binds) {
    m_select = sql;
    m_selectBinds = binds;
    // Clearing m_resolved only notes that the SQL pieces are out of date; nothing is read until
    // Refresh or another method calls ensureResolved.
    m_resolved = false;
    if (m_id.isEmpty()) assignId();
}

void CDataView::AddJoin(const QString& leftTable, int kind, const QString& rightTable,
                        const QString& leftField, const QString& rightField, const QStringList& fields) {
    m_joins.append({leftTable, kind, rightTable, QString(), leftField, rightField, QString(), {}});
    for (const QString& f : fields)
        m_joinFields << rightTable + QLatin1Char('.') + f;
    m_resolved = false;
}

void CDataView::AddBoundJoin(const QString& leftTable, int kind, const QString& rightTable,
                             const QString& leftField, const QString& rightField, const QString& condition,
                             const QVariantList& binds) {
    // The condition becomes part of the ON clause as it stands, so a LEFT JOIN keeps the rows for
    // which it does not hold. Values belong in binds, one for each question mark in the condition;
    // selectSql places them before those of the WHERE clause.
    m_joins.append({leftTable, kind, rightTable, QString(), leftField, rightField, condition, binds});
    m_resolved = false;
}

void CDataView::setEditInGrid(bool on) {
    m_editInGrid = on;
    if (m_grid) m_grid->setSelectionByRow(!on);
    updateCommands();
}

void CDataView::setAccessRight(int bits) {
    m_access = bits;
    updateCommands();
}

// Detaches the view from its former master before it joins the new one, so that only one master
// drives it. The link column depends on the master's table, hence the new resolve. The rows are
// not reloaded here.
void CDataView::setParentView(CDataView* master) {
    if (m_master) m_master->m_details.removeAll(this);
    m_master = master;
    if (master) master->m_details.append(this);
    m_resolved = false;
}

// Shows rows the caller already holds. From then on Refresh returns at once without reading, since
// there is no statement behind the rows.
void CDataView::setDataSource(const Recordset& rows) {
    m_hasDataSource = true;
    m_rows = rows.rows();
    m_resultColumns = m_rows.columns;
    m_resolved = true;
    // Fields find their column by name here. A negative position means that the rows have no such
    // column, and the field then reads as empty.
    for (const auto& f : m_fields.m_fields)
        f->m_valueCol = f->m_textCol = m_rows.columnIndex(f->Name());
    fillGrid();
    showCurrent(true);
}

void CDataView::fieldAdded(CField* f) {
    m_resolved = false;
    // An editor is created only when the program gave no control, the field names an editor type,
    // a details pane exists and editing does not take place in the grid.
    if (!f->Control() && !f->editorType().isEmpty() && m_detailsPane && !m_editInGrid) {
        QWidget* w = nullptr;
        const QString type = f->editorType();
        if (type.compare(QLatin1String("CheckBox"), Qt::CaseInsensitive) == 0)
            w = new QCheckBox(m_detailsPane);
        else if (type.compare(QLatin1String("DataCombo"), Qt::CaseInsensitive) == 0)
            w = new DataCombo(m_detailsPane);
        else if (const QStringList captions = f->frameCaptions(); !captions.isEmpty()) {
            auto* frame = new QGroupBox(f->Caption(), m_detailsPane);
            auto* row = new QHBoxLayout(frame);
            for (int i = 0; i < captions.size(); ++i) {
                auto* option = new QRadioButton(captions[i], frame);
                // The tag repeats the caption's position, so optionButtons returns the buttons in
                // caption order and readControl gives the same number with or without OptionFlag.
                option->setProperty("Tag", i);
                row->addWidget(option);
            }
            w = frame;
        } else
            w = new QLineEdit(m_detailsPane);
        w->setObjectName(QStringLiteral("fld") + f->Name());
        if (auto* form = qobject_cast<QFormLayout*>(m_detailsPane->layout()))
            form->addRow(f->Caption(), w);
        else if (m_detailsPane->layout())
            m_detailsPane->layout()->addWidget(w);
        else
            (new QFormLayout(m_detailsPane))->addRow(f->Caption(), w);
        f->m_control = w;
    }
    if (f->Control()) {
        watchControl(f);
        // A field added while a row is being edited is usable at once; otherwise its control waits
        // for Edit or AddNew to enable it.
        f->Control()->setEnabled(m_state != stBrowse && !f->isDisabled());
    }
}

// ---- statements --------------------------------------------------------------------------------

bool CDataView::ensureResolved() {
    if (m_resolved) return true;
    QString error;
    if (!m_fields.errors().isEmpty()) {
        showError(m_fields.errors().join(QLatin1Char('\n')));
        return false;
    }
    if (!resolve(error)) {
        showError(error);
        return false;
    }
    // A box of a text column takes no more than the column holds.
    for (const auto& f : m_fields.m_fields) {
        if (f->spec().kind != dataview::FieldKind::Column) continue;
        // The length is 0 where the table information gives none, and the box is then left
        // unlimited. A date column of 6 characters allows 8 in its box, room for two slashes.
        const int length = m_info.textLength.value(f->spec().column.toLower());
        if (auto* line = qobject_cast<QLineEdit*>(f->Control()); line && length > 0)
            line->setMaxLength(f->isDate() ? length + 2 : length); // a date is shown with its slashes
    }
    m_resolved = true;
    return true;
}

// Finds a free alias by adding a number from 2 upwards: if Person and Person2 are taken, the
// result is Person3. The comparison is in lower case, because m_tables is keyed that way.
QString CDataView::joinAlias(const QString& table) const {
    QString alias = table;
    for (int n = 2; m_tables.contains(lower(alias)); ++n)
        alias = table + QString::number(n);
    return alias;
}

// Works out the SQL of each field, the join clauses and the link to the master, reading table
// descriptions through the connection. Explicit joins come first, because lookups may reuse them;
// the other fields follow, since their expressions may name tables that the lookups joined.
bool CDataView::resolve(QString& error) {
    m_tables.clear();
    m_joinSql.clear();
    m_linkColumn.clear();
    if (m_table.isEmpty()) {
        if (m_select.isEmpty() && !m_hasDataSource) {
            error = QStringLiteral("The data view has no table");
            return false;
        }
        return true; // statement mode: fields are matched to the result's columns when it is read
    }
    // Inside the guard a wrong definition is reported by throwing DbError. After a false result
    // the text is taken from the connection, and its error list is cleared so that the message
    // does not turn up in a later operation.
    bool ok = m_conn.guard([&](server::Connection& s) {
        m_info = dataview::readTableInfo(s, m_table);
        m_tables.insert(lower(m_table), m_info);
        // A table without a declared primary key is identified by its first column. The key
        // selects the row for UPDATE and DELETE and finds it again after a refresh.
        if (m_info.primaryKey.isEmpty()) m_info.primaryKey = m_info.columns.value(0);
        m_keySql = m_table + QLatin1Char('.') + m_info.primaryKey;
        for (Join& j : m_joins) {
            // These names are put into the SQL text unquoted and cannot be bound as parameters, so
            // anything that is not a plain identifier is refused.
            if (!dataview::isIdentifier(j.table) || !dataview::isIdentifier(j.leftField) ||
                !dataview::isIdentifier(j.rightField) || !dataview::isIdentifier(j.left))
                throw server::DbError(QStringLiteral("Invalid join: %1").arg(j.table));
            // The alias differs from the table name when the table is already present, and j.left
            // has to be the name by which the left table is known in the statement.
            j.alias = joinAlias(j.table);
            m_tables.insert(lower(j.alias), dataview::readTableInfo(s, j.table));
            m_joinSql << QStringLiteral("%1 %2 %3 ON %3.%4 = %5.%6")
                             .arg(j.kind == InnerJoin ? QStringLiteral("INNER JOIN")
                                                      : QStringLiteral("LEFT JOIN"),
                                  j.table, j.alias, j.rightField, j.left, j.leftField);
            if (!j.condition.isEmpty()) m_joinSql.last() += QStringLiteral(" AND (%1)").arg(j.condition);
        }
        // Lookups: each through the foreign key of its column, a second key to the same table
        // joined under the table's name followed by 2.
        QHash<QString, QString> lookupAlias; // "column|table" -> alias
        for (const auto& fp : m_fields.m_fields) {
            CField* f = fp.get();
            if (!f->isLookup()) continue;
            const dataview::FieldSpec& sp = f->spec();
            const dataview::ForeignKey* fk = nullptr;
            for (const auto& k : m_info.foreignKeys)
                if (k.column.compare(sp.column, Qt::CaseInsensitive) == 0) fk = &k;
            QString alias, refTable, refColumn;
            if (!sp.table.isEmpty()) {
                // An explicit join of the same table on the same column serves the lookup, along
                // with the join's own right-hand column. Otherwise a foreign key is needed to know
                // which column to join on.
                for (const Join& j : m_joins)
                    if (j.table.compare(sp.table, Qt::CaseInsensitive) == 0 &&
                        j.leftField.compare(sp.column, Qt::CaseInsensitive) == 0) {
                        alias = j.alias;
                        refColumn = j.rightField;
                    }
                refTable = sp.table;
                if (alias.isEmpty()) {
                    if (!fk)
                        throw server::DbError(
                            QStringLiteral("No foreign key on %1.%2").arg(m_table, sp.column));
                    refColumn = fk->refColumn;
                }
            } else {
                if (!fk)
                    throw server::DbError(QStringLiteral("No foreign key on %1.%2").arg(m_table, sp.column));
                refTable = fk->refTable;
                refColumn = fk->refColumn;
                // Counts the foreign keys to the same table up to and including this one. With
                // keys BuyerId and SellerId both to Person, in that order, a lookup on BuyerId
                // uses the alias Person and one on SellerId uses Person2.
                int ordinal = 0;
                for (const auto& k : m_info.foreignKeys) {
                    if (k.refTable.compare(refTable, Qt::CaseInsensitive) == 0) ++ordinal;
                    if (&k == fk) break;
                }
                alias = ordinal > 1 ? refTable + QString::number(ordinal) : refTable;
            }
            const QString key = lower(sp.column + QLatin1Char('|') + refTable);
            if (alias.isEmpty()) alias = lookupAlias.value(key);
            // An alias already in m_tables is reused, so two lookups through the same key share
            // one join. The join is a LEFT JOIN, so rows whose key is null are not lost.
            if (alias.isEmpty() || !m_tables.contains(lower(alias))) {
                if (alias.isEmpty()) alias = joinAlias(refTable);
                m_tables.insert(lower(alias), dataview::readTableInfo(s, refTable));
                m_joinSql << QStringLiteral("LEFT JOIN %1 %2 ON %2.%3 = %4.%5")
                                 .arg(refTable, alias, refColumn, m_table, sp.column);
            }
            lookupAlias.insert(key, alias);
            // The scope is rebuilt for each lookup, because the join just added has to be visible
            // in it and because it holds pointers into m_tables. Names without a table are meant
            // for the lookup's own table, hence defaultAlias.
            dataview::ExpressionScope scope;
            for (auto it = m_tables.constBegin(); it != m_tables.constEnd(); ++it)
                scope.tables.insert(it.key(), &it.value());
            scope.defaultAlias = alias;
            scope.aliasSpelling.insert(lower(alias), alias);
            const QString text = sp.expression.isEmpty() ? alias + QLatin1Char('.') + sp.lookupColumn
                                                         : dataview::rewriteExpression(sp.expression, scope);
            f->m_valueSql = m_table + QLatin1Char('.') + sp.column;
            f->m_textSql = text;
            // The list selects the key first and the text second, so ORDER BY 2 sorts by the text.
            // The marker {where} stays in the statement as a place for a condition.
            f->m_listSql = QStringLiteral("SELECT %1.%2, %3 FROM %4 %1{where} ORDER BY 2")
                               .arg(alias, refColumn, text, refTable);
        }
        dataview::ExpressionScope scope;
        for (auto it = m_tables.constBegin(); it != m_tables.constEnd(); ++it)
            scope.tables.insert(it.key(), &it.value());
        // For the remaining fields an unqualified name belongs to the view's own table.
        scope.defaultAlias = m_table;
        scope.aliasSpelling.insert(lower(m_table), m_table);
        for (const auto& fp : m_fields.m_fields) {
            CField* f = fp.get();
            const dataview::FieldSpec& sp = f->spec();
            switch (sp.kind) {
            case dataview::FieldKind::Column:
                if (!m_info.hasColumn(sp.column))
                    throw server::DbError(QStringLiteral("No column %1 in %2").arg(sp.column, m_table));
                f->m_valueSql = m_table + QLatin1Char('.') + sp.column;
                break;
            case dataview::FieldKind::Computed:
                f->m_valueSql =
                    QLatin1Char('(') + dataview::rewriteExpression(sp.expression, scope) + QLatin1Char(')');
                break;
            case dataview::FieldKind::Joined: {
                QString alias;
                // The first join of that table wins. Failing that, a table that is already present
                // under its own name, such as one joined for a lookup, can supply the column.
                for (const Join& j : m_joins)
                    if (j.table.compare(sp.table, Qt::CaseInsensitive) == 0 && alias.isEmpty())
                        alias = j.alias;
                if (alias.isEmpty() && m_tables.contains(lower(sp.table))) alias = sp.table;
                if (alias.isEmpty()) throw server::DbError(QStringLiteral("%1 is not joined").arg(sp.table));
                f->m_valueSql = alias + QLatin1Char('.') + sp.column;
                break;
            }
            case dataview::FieldKind::Lookup:
                break;
            }
        }
        // The link is the foreign key from this table to the master's. If a lookup field shows
        // each of the candidates, the first one is taken; if there is no candidate, the view
        // cannot be resolved.
        if (m_master && !m_master->TableName().isEmpty()) {
            // Of several keys to the master's table, the link is one that no lookup field shows
            // (a row may name another row of the master's table as a value).
            for (const auto& k : m_info.foreignKeys) {
                if (k.refTable.compare(m_master->TableName(), Qt::CaseInsensitive) != 0) continue;
                const CField* shown = m_fields.Item(k.column);
                const bool looked = shown && shown->isLookup();
                if (m_linkColumn.isEmpty() || !looked) m_linkColumn = k.column;
                if (!looked) break;
            }
            if (m_linkColumn.isEmpty())
                throw server::DbError(
                    QStringLiteral("%1 has no key to %2").arg(m_table, m_master->TableName()));
        }
    });
    if (!ok) {
        error = m_conn.FirstErrorText();
        m_conn.ClearErrors();
        return false;
    }
    // Columns of the statement: the key, then each field's value (and a lookup's text).
    int col = 1;
    for (const auto& fp : m_fields.m_fields) {
        fp->m_valueCol = col++;
        fp->m_textCol = fp->isLookup() ? col++ : fp->m_valueCol;
    }
    return true;
}

// Builds the statement from the pieces that resolve prepared. Parameters are matched by position,
// so binds are added in the order of their question marks: joins, the view's condition, the
// filter, the master's key. The extra condition comes last, and its caller appends its own value
// afterwards.
QString CDataView::selectSql(QVariantList& binds, const QString& extraCondition) const {
    QStringList cols{m_keySql + QStringLiteral(" AS k_")};
    int i = 0;
    for (const auto& f : m_fields.m_fields) {
        cols << QStringLiteral("%1 AS f%2").arg(f->m_valueSql).arg(i);
        if (f->isLookup()) cols << QStringLiteral("%1 AS t%2").arg(f->m_textSql).arg(i);
        ++i;
    }
    for (const Join& j : m_joins)
        binds << j.binds;
    QStringList conditions = viewConditions(binds);
    if (m_master) {
        // While the master is adding a row, its CurrentKey may still be that of the row shown
        // before, so it is not used. Without a key, the condition 1 = 0 gives an empty result with
        // the right columns, not the rows of all masters.
        const QVariant key = m_master->State() == stAdding ? QVariant() : m_master->CurrentKey();
        if (key.isNull() || m_linkColumn.isEmpty()) {
            conditions << QStringLiteral("1 = 0");
        } else {
            conditions << QStringLiteral("%1.%2 = ?").arg(m_table, m_linkColumn);
            binds << key;
        }
    }
    if (!extraCondition.isEmpty()) conditions << extraCondition;
    QString sql =
        QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + m_table;
    if (!m_joinSql.isEmpty()) sql += QLatin1Char(' ') + m_joinSql.join(QLatin1Char(' '));
    if (!conditions.isEmpty()) sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    // Without an order of its own the view sorts by key, which keeps the row order the same from
    // one refresh to the next.
    sql += QStringLiteral(" ORDER BY ") + (m_orderBy.trimmed().isEmpty() ? m_keySql : m_orderBy);
    return sql;
}

QStringList CDataView::viewConditions(QVariantList& binds) const {
    QStringList conditions;
    if (!m_where.trimmed().isEmpty()) {
        // The parentheses keep an OR inside the view's condition from taking in the filter or the
        // master link that are joined to it with AND.
        conditions << QLatin1Char('(') + m_where + QLatin1Char(')');
        binds << m_whereBinds;
    }
    if (!m_filter.isEmpty()) {
        QString sql, error;
        if (dataview::buildFilterSql(m_filter, filterColumns(), sql, binds, &error) && !sql.isEmpty())
            conditions << QLatin1Char('(') + sql + QLatin1Char(')');
    }
    return conditions;
}

QHash<QString, QString> CDataView::filterColumns() const {
    QHash<QString, QString> cols;
    if (!m_table.isEmpty()) {
        for (const auto& f : m_fields.m_fields) {
            if (f->m_valueSql.isEmpty()) continue;
            // A lookup is filtered by the text the user sees, not by its key.
            cols.insert(lower(f->Name()), f->isLookup() ? f->m_textSql : f->m_valueSql);
        }
    } else {
        // In statement mode the columns are known only once a result has been read, and q is the
        // alias load gives to the wrapped statement.
        for (const QString& c : m_resultColumns)
            if (dataview::isIdentifier(c)) cols.insert(lower(c), QStringLiteral("q.") + c);
    }
    return cols;
}

// Reads the rows into m_rows and leaves them as they were when the query fails. A table view uses
// the statement of selectSql, a statement view its own SELECT or a procedure call.
bool CDataView::load() {
    m_conn.ClearErrors();
    if (!m_table.isEmpty()) {
        QVariantList binds;
        const QString sql = selectSql(binds, QString());
        const Recordset rs = m_conn.OpenRecordset(sql, binds);
        if (!rs.isValid()) return false;
        m_rows = rs.rows();
        // From here on amounts are held as text, the form in which the grid, the controls and the
        // buffer use them.
        for (QVariantList& row : m_rows.rows)
            readAmounts(row);
        return true;
    }
    QString name;
    QVariantList args;
    Recordset rs;
    if (parseExec(m_select, name, args)) {
        rs = m_conn.ExecSPRecordset(name, args);
    } else {
        QString sql = m_select;
        QVariantList binds = m_selectBinds;
        const QStringList conditions = viewConditions(binds);
        // A SELECT is wrapped only when there is something to add, so its own ORDER BY can stay in
        // the plain case. Its binds come first, as its text stands before the outer WHERE. An EXEC
        // cannot stand inside a subquery, so a procedure call is run as it is.
        if (!conditions.isEmpty() || !m_orderBy.trimmed().isEmpty()) {
            sql = QStringLiteral("SELECT * FROM (") + m_select + QStringLiteral(") q");
            if (!conditions.isEmpty())
                sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
            if (!m_orderBy.trimmed().isEmpty()) sql += QStringLiteral(" ORDER BY ") + m_orderBy;
        }
        rs = m_conn.OpenRecordset(sql, binds);
    }
    if (!rs.isValid()) return false;
    m_rows = rs.rows();
    m_resultColumns = m_rows.columns;
    for (const auto& f : m_fields.m_fields)
        f->m_valueCol = f->m_textCol = m_rows.columnIndex(f->Name());
    return true;
}

// Reloads the rows and returns to the row with the same key. An edit in progress is dropped
// without a question; callers that want to ask use leaveRow first. The two arguments have no
// effect.
bool CDataView::Refresh(bool, bool) {
    if (m_hasDataSource) return true;
    if (!ensureResolved()) return false;
    // Taken before load, because CurrentKey looks into the m_rows that load replaces.
    const QVariant keep = CurrentKey();
    if (m_state != stBrowse) {
        m_state = stBrowse;
        m_buffer.clear();
        m_changed = false;
        m_editRow = -1;
    }
    if (!load()) {
        showError(m_conn.FirstErrorText());
        return false;
    }
    fillGrid();
    if (m_grid && !keep.isNull()) {
        // If the key is gone, the loop finds nothing and the first row, chosen by fillGrid, stays
        // current. The move is silent, since showCurrent reports the final row once.
        for (int r = m_grid->FixedRows(); r < m_grid->Rows(); ++r) {
            const int rec = recordOfRow(r);
            if (rec >= 0 && m_rows.rows[rec].value(0) == keep) {
                m_moving = true;
                m_grid->setRow(r);
                m_moving = false;
                break;
            }
        }
    }
    showCurrent(true);
    return true;
}

// ---- the grid ----------------------------------------------------------------------------------

void CDataView::setupGridColumns() {
    const bool fields = m_fields.Count() > 0;
    const int n = fields ? m_fields.Count() : static_cast<int>(m_resultColumns.size());
    m_grid->setCols(n + 1);
    m_grid->setTextMatrix(0, 0, QString());
    for (int i = 0; i < n; ++i) {
        const int col = i + 1;
        // A view without fields shows the columns of the result under their own names and cannot
        // be edited.
        if (!fields) {
            m_grid->setColKey(col, m_resultColumns[i]);
            m_grid->setTextMatrix(0, col, m_resultColumns[i]);
            m_grid->setColEditable(col, false);
            continue;
        }
        CField* f = m_fields.Item(i);
        f->m_gridCol = col;
        m_grid->setColKey(col, f->Name());
        m_grid->setTextMatrix(0, col, f->Caption());
        m_grid->setColHidden(col, f->isHidden());
        if (!f->Format().isEmpty()) m_grid->setColFormat(col, f->Format());
        const QString type = f->editorType();
        const QStringList captions = f->frameCaptions();
        if (f->isLookup()) {
            m_grid->setColComboList(col, f->choices());
        } else if (!captions.isEmpty()) {
            QList<ComboItem> options;
            // The key of a choice is the position of its caption, the same number that the radio
            // buttons carry as their tag.
            for (int c = 0; c < captions.size(); ++c)
                options.append({QString::number(c), captions[c]});
            m_grid->setColComboList(col, options);
        } else if (type.compare(QLatin1String("CheckBox"), Qt::CaseInsensitive) == 0 ||
                   qobject_cast<QCheckBox*>(f->Control())) {
            m_grid->setColCheck(col);
        }
        // A cell can be edited only if its field is stored in the view's table, is not disabled
        // and is not the primary key. A lookup also has to ask for a DataCombo, as its cell can
        // only be filled by picking a key.
        const bool editable =
            f->isStored() && !m_table.isEmpty() && !f->isDisabled() &&
            f->spec().column.compare(m_info.primaryKey, Qt::CaseInsensitive) != 0 &&
            (!f->isLookup() || type.compare(QLatin1String("DataCombo"), Qt::CaseInsensitive) == 0);
        m_grid->setColEditable(col, editable);
    }
    m_grid->setEditable(m_editInGrid && !m_table.isEmpty() && (m_access & (AccessAdd | AccessEdit)));
}

QStringList CDataView::rowTexts(int record) const {
    // The first text is for the fixed column 0, which moves the fields to columns 1 and up as
    // setupGridColumns laid them out.
    QStringList cells{QString()};
    const QVariantList& row = m_rows.rows[record];
    if (m_fields.Count() == 0) {
        for (const QVariant& v : row)
            cells << v.toString();
        return cells;
    }
    for (const auto& f : m_fields.m_fields) {
        // A lookup cell gets its key here; the text for that key is given to the grid separately
        // through addColComboDisplay.
        const QVariant v = row.value(f->m_valueCol);
        QString t = v.toString();
        // Only a compact date of six digits gets slashes; an empty or odd value is shown as it is.
        if (f->isDate() && t.size() == 6) t = AddDateSlashes(t);
        if (f->isAmount() && !t.isEmpty()) t = Money::grouped(t);
        cells << t;
    }
    return cells;
}

void CDataView::fillGrid() {
    if (!m_grid) return;
    // Keeps onAfterEdit from taking cell changes made here for input of the user. Redrawing is off
    // meanwhile, so the grid is not painted once per row.
    m_filling = true;
    m_grid->setRedraw(false);
    setupGridColumns();
    m_grid->setRows(1 + m_rows.rowCount());
    for (int r = 0; r < m_rows.rowCount(); ++r) {
        m_grid->setRowTexts(r + 1, rowTexts(r));
        // The record's index travels with the grid row. After the user sorts by a header, grid row
        // 1 may hold record 7, and recordOfRow still finds it.
        m_grid->setRowData(r + 1, r);
    }
    for (const auto& f : m_fields.m_fields) {
        if (!f->isLookup() || f->m_gridCol < 0) continue;
        // The texts read with the rows are added to the choices of the column, one pair of key and
        // text per row.
        for (const QVariantList& row : m_rows.rows)
            m_grid->addColComboDisplay(f->m_gridCol, row.value(f->m_valueCol).toString(),
                                       row.value(f->m_textCol).toString());
    }
    m_grid->setRedraw(true);
    m_filling = false;
    Q_EMIT GetGridProperties();
    if (m_grid->Rows() > 1) {
        // The move to the first row is silent; the callers of fillGrid follow with showCurrent.
        m_moving = true;
        m_grid->setRow(1);
        m_moving = false;
    }
}

void CDataView::choicesChanged(CField* f) {
    if (auto* combo = qobject_cast<DataCombo*>(f->Control())) {
        // Emptying and refilling the combo would otherwise send signals as if the user had made a
        // choice.
        const QSignalBlocker block(combo);
        const QString keep = combo->BoundText();
        combo->clear();
        for (const ComboItem& i : f->choices())
            combo->addItem(i.text, i.key);
        // During an edit the user's choice is put back; while browsing the value comes from the
        // current row, which the old list may not have contained.
        combo->setBoundText(m_state == stBrowse ? fieldValue(f).toString() : keep);
    }
    if (m_grid && f->m_gridCol >= 0) {
        m_grid->setColComboList(f->m_gridCol, f->choices());
        for (const QVariantList& row : m_rows.rows)
            m_grid->addColComboDisplay(f->m_gridCol, row.value(f->m_valueCol).toString(),
                                       row.value(f->m_textCol).toString());
    }
}

// Translates a grid row into an index of m_rows. It gives -1 for the header, for a row outside the
// grid, for a row that carries no data and for an index beyond the rows, so callers only need to
// test for a negative result.
int CDataView::recordOfRow(int gridRow) const {
    if (!m_grid || gridRow < m_grid->FixedRows() || gridRow >= m_grid->Rows()) return -1;
    const QVariant d = m_grid->RowData(gridRow);
    if (!d.isValid()) return -1;
    const int r = d.toInt();
    return r >= 0 && r < m_rows.rowCount() ? r : -1;
}

int CDataView::DataRows() const {
    return m_grid ? m_grid->DataRows() : m_rows.rowCount();
}

QVariant CDataView::CurrentKey() const {
    const int rec = recordOfRow(m_currentRow);
    // The key is the first value of a record, where selectSql puts it. In statement mode that is
    // the first column of the result.
    return rec < 0 ? QVariant() : m_rows.rows[rec].value(0);
}

DataRecord CDataView::currentRecord() const {
    DataRecord r;
    const int rec = recordOfRow(m_currentRow);
    if (rec < 0) return r;
    const QVariantList& row = m_rows.rows[rec];
    // A statement view passes on all columns of its result, including those no field shows; its
    // fields are then set on top by their names.
    if (m_fields.Count() == 0 || m_table.isEmpty()) {
        for (int c = 0; c < m_rows.columnCount(); ++c)
            r.set(m_rows.columns[c], row.value(c));
        if (m_fields.Count() == 0) return r;
    }
    if (!m_table.isEmpty()) r.set(m_info.primaryKey, row.value(0));
    for (const auto& f : m_fields.m_fields) {
        if (f->m_valueCol < 0) continue;
        if (f->isLookup()) {
            // A lookup appears twice in the record: its text under the alias, if it has one, and
            // its key under the column's name.
            if (!f->spec().alias.isEmpty()) r.set(f->spec().alias, row.value(f->m_textCol));
            r.set(f->spec().column, row.value(f->m_valueCol));
        } else {
            r.set(f->Name(), row.value(f->m_valueCol));
        }
    }
    return r;
}

// Takes the grid's row as the current one and updates what depends on it. The controls are filled
// before the handler runs, so it can read or adjust them; the detail views reload afterwards, and
// the buttons are set last.
void CDataView::showCurrent(bool raiseEvent) {
    m_currentRow = m_grid ? (m_grid->Rows() > m_grid->FixedRows() ? m_grid->Row() : -1) : -1;
    fillControls();
    if (raiseEvent) Q_EMIT FillDetailsWithData(currentRecord(), recordOfRow(m_currentRow) >= 0);
    for (const auto& d : m_details)
        if (d) d->masterMoved();
    updateCommands();
}

// A detail row under edit belonged to the former master row, so the edit is dropped before the
// rows of the new master are read. This also holds when Refresh returns early.
void CDataView::masterMoved() {
    if (m_state != stBrowse) {
        m_state = stBrowse;
        m_buffer.clear();
        m_changed = false;
        m_editRow = -1;
    }
    Refresh();
}

void CDataView::onRowColChange() {
    if (m_moving || !m_grid) return;
    const int row = m_grid->Row();
    // The signal also comes for a change of column within the same row, which must neither end an
    // edit nor reload the details.
    if (row == m_currentRow) return;
    if (m_state != stBrowse && row != m_editRow) {
        if (!leaveRow()) {
            m_moving = true;
            // The move was refused, so the selection goes back to the row under edit. With an edit
            // made through the controls for a new record there is no such grid row, and
            // m_currentRow is used.
            m_grid->setRow(m_editRow >= 0 ? m_editRow : m_currentRow);
            m_moving = false;
            return;
        }
    }
    showCurrent(true);
}

// Ends an edit before the view moves on, and tells whether it may. An untouched edit is dropped
// without asking. Otherwise Yes saves, No discards and Cancel stays; a failed save or an abort
// that a handler cancels also means stay.
bool CDataView::leaveRow() {
    if (m_state == stBrowse) return true;
    if (!m_changed) return Abort();
    const int answer = TemplateMsgBox(kLeaveChanged, mb::YesNoCancel | mb::Question, QString(), m_gridPane);
    if (answer == mb::Yes) return Save();
    if (answer == mb::No) return Abort();
    return false;
}

void CDataView::onBeforeEdit(int row, int, bool& cancel) {
    if (m_state == stBrowse) {
        // Typing into a cell starts the edit of its row, so the access right, an existing record
        // and the program's handler are all checked before the cell opens.
        if (!(m_access & AccessEdit) || recordOfRow(row) < 0 || !Edit()) cancel = true;
        return;
    }
    // Only one row can be under edit, because there is a single buffer.
    if (row != m_editRow) cancel = true;
}

void CDataView::onAfterEdit(int row, int col) {
    if (m_filling || row != m_editRow || m_state == stBrowse) return;
    for (const auto& f : m_fields.m_fields)
        if (f->m_gridCol == col) {
            QString t = m_grid->TextMatrix(row, col);
            // The buffer holds dates in compact form, like the rows read from the server, while
            // the cell shows them with slashes.
            if (f->isDate()) t = SlashedDateToCompact(t);
            m_buffer.insert(f.get(), t);
            m_changed = true;
        }
}

// ---- controls ----------------------------------------------------------------------------------

void CDataView::watchControl(CField* f) {
    QWidget* w = f->Control();
    auto mark = [this] {
        // fillControls and setFieldValue write to the same controls, and textChanged of a
        // QPlainTextEdit is also sent for such writes, so the flags decide whether it was the
        // user.
        if (!m_filling && m_state != stBrowse) m_changed = true;
    };
    if (auto* e = qobject_cast<QLineEdit*>(w))
        connect(e, &QLineEdit::textEdited, this, mark);
    else if (auto* c = qobject_cast<QCheckBox*>(w))
        connect(c, &QCheckBox::clicked, this, mark);
    else if (auto* b = qobject_cast<QComboBox*>(w))
        connect(b, &QComboBox::activated, this, mark);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        connect(p, &QPlainTextEdit::textChanged, this, mark);
    else
        for (QRadioButton* r : optionButtons(w))
            connect(r, &QRadioButton::clicked, this, mark);
}

// Returns a control's content in the form the buffer keeps: the key of a DataCombo, a compact
// date, 1 or 0 for a check box. DataCombo is tried ahead of QComboBox, whose branch would return
// the shown text instead of the key.
QVariant CDataView::readControl(const CField* f) const {
    QWidget* w = f->Control();
    if (!w) return {};
    if (auto* d = qobject_cast<DataCombo*>(w)) return d->boundValue();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return f->isDate() && !e->text().trimmed().isEmpty() ? SlashedDateToCompact(e->text()) : e->text();
    if (auto* c = qobject_cast<QCheckBox*>(w)) return c->isChecked() ? 1 : 0;
    if (auto* b = qobject_cast<QComboBox*>(w)) return b->currentText();
    if (auto* p = qobject_cast<QPlainTextEdit*>(w)) return p->toPlainText();
    const QList<QRadioButton*> options = optionButtons(w);
    if (!options.isEmpty()) {
        // With OptionFlag the value is the button's tag, otherwise its position: with tags 10 and
        // 20 and the second button checked, the result is 20 or 1. With none checked it is 0.
        for (int i = 0; i < options.size(); ++i)
            if (options[i]->isChecked()) return f->OptionFlag() ? options[i]->property("Tag") : QVariant(i);
        return 0;
    }
    // Any other kind of widget is read through the property that its class declares as the user
    // property, and writeControl writes to the same one.
    const QMetaProperty user = w->metaObject()->userProperty();
    return user.isValid() ? user.read(w) : QVariant();
}

// The counterpart of readControl: its branches and the meaning of OptionFlag have to match, or a
// value would change merely by being shown and saved.
void CDataView::writeControl(const CField* f, const QVariant& v) {
    QWidget* w = f->Control();
    if (!w) return;
    if (auto* d = qobject_cast<DataCombo*>(w))
        d->setBoundText(v.toString());
    else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        const QString t = v.toString();
        e->setText(f->isDate() && t.size() == 6 ? AddDateSlashes(t) : t);
    } else if (auto* c = qobject_cast<QCheckBox*>(w))
        c->setChecked(isTrue(v));
    else if (auto* b = qobject_cast<QComboBox*>(w))
        b->setCurrentText(v.toString());
    else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        p->setPlainText(v.toString());
    else {
        const QList<QRadioButton*> options = optionButtons(w);
        if (!options.isEmpty()) {
            for (int i = 0; i < options.size(); ++i) {
                const bool on =
                    f->OptionFlag() ? options[i]->property("Tag").toString() == v.toString() : v.toInt() == i;
                if (on) options[i]->setChecked(true);
            }
            return;
        }
        const QMetaProperty user = w->metaObject()->userProperty();
        if (user.isValid()) user.write(w, v);
    }
}

void CDataView::fillControls() {
    // Stops the controls' signals from marking the row as changed, and makes fieldValue read the
    // buffer and not the controls being filled.
    m_filling = true;
    for (const auto& f : m_fields.m_fields)
        if (f->Control()) writeControl(f.get(), fieldValue(f.get()));
    m_filling = false;
}

// Writes the buffer, not blanks: after AddNew the defaults appear, and a field without a value in
// the buffer gets an empty one.
void CDataView::clearControls() {
    m_filling = true;
    for (const auto& f : m_fields.m_fields)
        if (f->Control()) writeControl(f.get(), m_buffer.value(f.get()));
    m_filling = false;
}

void CDataView::setControlsEnabled(bool on) {
    // A disabled field stays disabled even while the row is being edited.
    for (const auto& f : m_fields.m_fields)
        if (f->Control()) f->Control()->setEnabled(on && !f->isDisabled());
}

QVariant CDataView::fieldValue(const CField* f) const {
    if (m_state != stBrowse) {
        // During an edit the control holds the latest input, so it is asked directly. The buffer
        // answers when editing in the grid, while controls are being filled and while the save
        // handler runs.
        if (f->Control() && !m_editInGrid && !m_filling && !m_inSave) return readControl(f);
        return m_buffer.value(f);
    }
    const int rec = recordOfRow(m_currentRow);
    if (rec < 0 || f->m_valueCol < 0) return {};
    return m_rows.rows[rec].value(f->m_valueCol);
}

void CDataView::setFieldValue(const CField* f, const QVariant& value) {
    // Outside an edit there is no buffer to change, so the call has no effect.
    if (m_state == stBrowse) return;
    // The buffer comes first and is changed in each case; the control and the cell of the row
    // under edit only mirror it. m_filling keeps this from counting as input by the user.
    m_buffer.insert(f, value);
    if (f->Control() && !m_editInGrid && !m_inSave) {
        m_filling = true;
        writeControl(f, value);
        m_filling = false;
    }
    if (m_grid && m_editRow >= 0 && f->m_gridCol >= 0) {
        m_filling = true;
        m_grid->setTextMatrix(m_editRow, f->m_gridCol, value.toString());
        m_filling = false;
    }
}

QString CDataView::fieldText(const CField* f) const {
    if (!f->isLookup()) {
        if (auto* e = qobject_cast<QLineEdit*>(f->Control()); e && m_state != stBrowse) return e->text();
        return fieldValue(f).toString();
    }
    if (m_state != stBrowse) {
        if (auto* d = qobject_cast<DataCombo*>(f->Control()); d && !m_editInGrid && !m_inSave)
            return d->currentText();
        const QString key = m_buffer.value(f).toString();
        // For an edited lookup the buffer has only the key, so its text is sought among the
        // choices first. The text read with the row serves as long as the key is still the one of
        // that row.
        for (const ComboItem& i : f->m_choices)
            if (i.key == key) return i.text;
        const int rec = recordOfRow(m_editRow >= 0 ? m_editRow : m_currentRow);
        if (rec >= 0 && m_rows.rows[rec].value(f->m_valueCol).toString() == key)
            return m_rows.rows[rec].value(f->m_textCol).toString();
        return QString();
    }
    const int rec = recordOfRow(m_currentRow);
    return rec < 0 ? QString() : m_rows.rows[rec].value(f->m_textCol).toString();
}

QWidget* CDataView::FocusControl() const {
    // A control set by the program comes first, then that of the first field that is not hidden,
    // and the grid if there is none.
    if (m_focusControl) return m_focusControl;
    for (const auto& f : m_fields.m_fields)
        if (f->Control() && !f->isHidden()) return f->Control();
    return m_grid;
}

// ---- commands ----------------------------------------------------------------------------------

bool CDataView::AddNew() {
    if (m_table.isEmpty() || !(m_access & AccessAdd) || !ensureResolved()) return false;
    if (m_state != stBrowse && !leaveRow()) return false;
    bool cancel = false;
    Q_EMIT CommandClick(cmdNew, cancel);
    if (cancel) return false;
    m_buffer.clear();
    for (const auto& f : m_fields.m_fields)
        if (f->DefaultValue().isValid()) m_buffer.insert(f.get(), f->DefaultValue());
    if (m_master && !m_linkColumn.isEmpty())
        if (CField* link = m_fields.Item(m_linkColumn)) m_buffer.insert(link, m_master->CurrentKey());
    m_state = stAdding;
    m_changed = false;
    m_editRow = -1;
    if (m_editInGrid && m_grid) {
        QStringList cells{QString()};
        for (const auto& f : m_fields.m_fields)
            cells << m_buffer.value(f.get()).toString();
        // The new row carries no record data, so recordOfRow gives -1 for it and it has no key
        // until it is saved. The move is silent, since onRowColChange would see it as leaving the
        // row under edit.
        m_moving = true;
        m_grid->addRow(cells);
        m_editRow = m_grid->Rows() - 1;
        m_grid->setRow(m_editRow);
        m_grid->setCol(std::min(m_grid->Cols() - 1, 1));
        m_moving = false;
        // Makes later signals for this row count as no change of row.
        m_currentRow = m_editRow;
    }
    // Comes after m_state is set and the buffer is filled, as the defaults are shown from there.
    clearControls();
    setControlsEnabled(true);
    updateCommands();
    if (QWidget* w = FocusControl()) w->setFocus();
    Q_EMIT AfterCommandClick(cmdNew);
    return true;
}

bool CDataView::Edit() {
    // An edit or a new record already under way counts as success and keeps its buffer.
    if (m_state != stBrowse) return true;
    if (m_table.isEmpty() || !(m_access & AccessEdit) || recordOfRow(m_currentRow) < 0) return false;
    bool cancel = false;
    Q_EMIT CommandClick(cmdEdit, cancel);
    if (cancel) return false;
    m_buffer.clear();
    // Done while the state is still stBrowse, because fieldValue then reads the record. After the
    // switch to stEditing it would read the controls or the buffer that was just emptied.
    for (const auto& f : m_fields.m_fields)
        m_buffer.insert(f.get(), fieldValue(f.get()));
    m_state = stEditing;
    m_changed = false;
    m_editRow = m_currentRow;
    setControlsEnabled(true);
    updateCommands();
    Q_EMIT AfterCommandClick(cmdEdit);
    return true;
}

// Converts a buffer value into what the column takes. An empty amount becomes zero, an empty text
// in a column that is not text becomes null, and a date with slashes becomes compact. An amount
// that cannot be read throws DbError, which writeRow turns into its error text.
QVariant CDataView::storedValue(const CField* f, const QVariant& value) const {
    if (!value.isValid() || value.isNull()) return QVariant();
    if (f->isAmount()) {
        if (value.userType() == qMetaTypeId<Money>()) return value;
        const QString text = value.toString().trimmed();
        if (text.isEmpty()) return Money().toVariant();
        const std::optional<Money> m = Money::read(text);
        if (!m) throw server::DbError(notAnAmountMessage());
        return m->toVariant();
    }
    const bool text = m_info.isText(f->spec().column);
    if (!text && value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty())
        return QVariant();
    // A date read from its text box is compact already.
    if (f->isDate() && value.toString().contains(QLatin1Char('/')))
        return SlashedDateToCompact(value.toString());
    return value;
}

// Writes the buffer as a new or changed row, through the program's procedure if one is set and
// otherwise by INSERT or UPDATE. On success key is the one under which the row can be read back.
// The caller owns the transaction.
bool CDataView::writeRow(QVariant& key, QString& error) {
    QStringList cols;
    QVariantList values;
    QSet<QString> seen;
    const QString pk = m_info.primaryKey;
    QVariant keyValue;
    QHash<QString, QVariant> byName; // lower-case column -> value, for procedures
    for (const auto& f : m_fields.m_fields) {
        if (!f->isStored()) continue;
        const QString col = f->spec().column;
        // If two fields store the same column, such as a lookup and a plain field, the first one
        // supplies the value; naming a column twice would make the statement invalid.
        if (seen.contains(lower(col)) || col.compare(QLatin1String("TimeStamp"), Qt::CaseInsensitive) == 0)
            continue;
        seen.insert(lower(col));
        QVariant v;
        try {
            v = storedValue(f.get(), m_buffer.value(f.get()));
        } catch (const server::DbError& e) {
            error = e.message();
            return false;
        }
        byName.insert(lower(col), v);
        // The key is kept apart from the other columns, because a new row may have to get it from
        // the server.
        if (col.compare(pk, Qt::CaseInsensitive) == 0) {
            keyValue = v;
            continue;
        }
        cols << col;
        values << v;
    }
    if (m_master && !m_linkColumn.isEmpty() && !seen.contains(lower(m_linkColumn))) {
        const QVariant link = m_master->CurrentKey();
        // An existing row keeps its master, so the link is written only for a new one. Procedures
        // are offered the value in both cases.
        if (m_state == stAdding) {
            cols << m_linkColumn;
            values << link;
        }
        byName.insert(lower(m_linkColumn), link);
    }
    const QString procedure = m_state == stAdding ? m_insertSP : m_updateSP;
    m_conn.ClearErrors();
    if (!procedure.isEmpty()) {
        const QList<server::ParamDef>* params = server::procedureParameters(procedure);
        if (!params) {
            error = QStringLiteral("No procedure %1").arg(procedure);
            return false;
        }
        // A parameter that names no stored column takes the field of that name as the row was read
        // (a computed column, such as the row version the procedure compares).
        for (const auto& f : m_fields.m_fields)
            if (!f->isStored() && !byName.contains(lower(f->Name())))
                byName.insert(lower(f->Name()), m_buffer.value(f.get()));
        // A changed row is identified by the key it was read with, even if the key's own field has
        // been edited.
        if (m_state != stAdding)
            byName.insert(lower(pk), m_rows.rows.value(recordOfRow(m_editRow)).value(0));
        else if (!keyValue.isNull())
            byName.insert(lower(pk), keyValue);
        QVariantList args;
        // The arguments follow the procedure's parameter order. A parameter whose name matches
        // nothing is passed as an empty value, so the names of fields and parameters have to agree
        // apart from case.
        for (const server::ParamDef& p : *params)
            args << byName.value(lower(p.name));
        const int r = m_conn.ExecSP(procedure, args);
        if (r == CConnection::kCallFailed) {
            error = m_conn.FirstErrorText();
            return false;
        }
        // On an update a result of -1 is the procedure's sign that someone else changed the row in
        // the meantime; it is kept apart from a call that failed.
        if (m_state != stAdding && r == -1) {
            error = kStaleRow;
            return false;
        }
        // For the key of the row an output parameter named like the primary key has the last word.
        // A new row with no key from either source takes the procedure's result as its key.
        key = byName.value(lower(pk));
        for (int i = 0; i < params->size(); ++i)
            if ((*params)[i].output && (*params)[i].name.compare(pk, Qt::CaseInsensitive) == 0)
                key = args.value(i);
        if (m_state == stAdding && key.isNull()) key = r;
        return true;
    }
    // Written straight into the table, an amount is its count of ten-thousandths.
    for (QVariant& v : values)
        if (v.userType() == qMetaTypeId<Money>()) v = QVariant::fromValue(qint64(v.value<Money>().units()));
    const bool ok = m_conn.guard([&](server::Connection& s) {
        if (m_state == stAdding) {
            QStringList marks;
            for (int i = 0; i < cols.size(); ++i)
                marks << QStringLiteral("?");
            if (!keyValue.isNull()) {
                cols << pk;
                values << keyValue;
                marks << QStringLiteral("?");
            }
            const QString sql =
                QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(m_table, cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
            // With a key given in the buffer that key is used; otherwise insert returns the one
            // the server made.
            if (!keyValue.isNull()) {
                s.exec(sql, values);
                key = keyValue;
            } else {
                key = s.insert(sql, values, pk);
            }
        } else {
            key = m_rows.rows.value(recordOfRow(m_editRow)).value(0);
            QStringList sets;
            for (const QString& c : cols)
                sets << c + QStringLiteral(" = ?");
            // An edited key is set along with the other columns, while WHERE still uses the old
            // one. The old key is bound last, because its question mark comes last, and afterwards
            // the new one is reported.
            if (!keyValue.isNull()) {
                sets << pk + QStringLiteral(" = ?");
                values << keyValue;
            }
            // With nothing to set the call succeeds without a statement, and key already names the
            // row.
            if (sets.isEmpty()) return;
            values << key;
            s.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                       .arg(m_table, sets.join(QStringLiteral(", ")), pk),
                   values);
            if (!keyValue.isNull()) key = keyValue;
        }
    });
    if (!ok) error = m_conn.FirstErrorText();
    return ok;
}

// Reads one row again after a save, so that lookup texts, computed columns and values set by the
// server are shown. A gridRow below 0 means that the record has no grid row yet and one is
// appended.
bool CDataView::refetchRow(const QVariant& key, int gridRow) {
    QVariantList binds;
    // The view's condition, filter and master link apply here as well, so a row saved with values
    // outside the filter is not found and leaves the grid.
    const QString sql = selectSql(binds, m_keySql + QStringLiteral(" = ?"));
    binds << key;
    const Recordset rs = m_conn.OpenRecordset(sql, binds);
    if (!m_grid) return rs.isValid();
    m_moving = true;
    if (!rs.isValid() || rs.RecordCount() == 0) {
        // The row no longer belongs to the view's rows.
        if (gridRow >= 0) m_grid->RemoveItem(gridRow);
        m_moving = false;
        return false;
    }
    // The fresh record is appended and not put in place of the old one. The indexes stored with
    // the other grid rows stay valid, and the old record merely has no row pointing to it any
    // more.
    m_rows.rows.append(rs.rows().rows.first());
    readAmounts(m_rows.rows.last());
    const int rec = m_rows.rowCount() - 1;
    if (gridRow < 0) {
        m_grid->addRow(rowTexts(rec));
        gridRow = m_grid->Rows() - 1;
    } else {
        m_grid->setRowTexts(gridRow, rowTexts(rec));
    }
    m_grid->setRowData(gridRow, rec);
    for (const auto& f : m_fields.m_fields)
        if (f->isLookup() && f->m_gridCol >= 0)
            m_grid->addColComboDisplay(f->m_gridCol, m_rows.rows[rec].value(f->m_valueCol).toString(),
                                       m_rows.rows[rec].value(f->m_textCol).toString());
    m_grid->setRow(gridRow);
    m_moving = false;
    return true;
}

bool CDataView::ApplyFilter(const QList<dataview::FilterCondition>& conditions, QString* why) {
    QString sql, error;
    QVariantList binds;
    // A trial build with a throwaway list of binds: a condition that cannot be turned into SQL is
    // refused before the current filter is touched.
    if (!dataview::buildFilterSql(conditions, filterColumns(), sql, binds, &error)) {
        if (why) *why = error;
        return false;
    }
    const QList<dataview::FilterCondition> before = m_filter;
    m_filter = conditions;
    // A filter can be well formed and still fail on the server. That failure is reported through
    // why, so the message box is held back during this attempt only.
    m_quiet = true;
    const bool applied = Refresh();
    m_quiet = false;
    if (applied) return true;
    if (why) *why = QStringLiteral("مقداري از آن با نوع ستونش جور نيست");
    m_filter = before;
    // The failed attempt has already ended any edit, so the rows are read again under the former
    // filter.
    Refresh();
    return false;
}

void CDataView::showError(const QString& text) const {
    if (m_quiet) return;
    Template::instance().ShowError(text.isEmpty() ? QStringLiteral("خطا") : text, m_gridPane);
}

bool CDataView::Save() {
    if (m_state == stBrowse) return true;
    // In the grid the buffer was filled cell by cell in onAfterEdit; with controls it is filled
    // here in one go.
    if (!m_editInGrid)
        for (const auto& f : m_fields.m_fields)
            if (f->Control()) m_buffer.insert(f.get(), readControl(f.get()));
    m_conn.ClearErrors();
    // The transaction starts before the handler is called, so that what the handler writes through
    // this connection is kept or undone together with the row.
    if (!m_conn.BeginTrans()) {
        showError(m_conn.FirstErrorText());
        return false;
    }
    bool cancel = false;
    QString failure;
    // While the handler runs, values read and written go to the buffer the save writes; the
    // controls keep what the user typed, for a save that is refused.
    m_inSave = true;
    // An exception must not travel through Qt's signal delivery, so it is caught here and treated
    // as a failed save.
    try {
        Q_EMIT CommandClick(cmdSave, cancel);
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    m_inSave = false;
    // A handler may also have made a call that failed without throwing; the connection's error
    // list reveals it, and the save stops.
    if (failure.isEmpty() && !cancel && !m_conn.Errors().isEmpty()) failure = m_conn.FirstErrorText();
    QVariant key;
    if (!cancel && failure.isEmpty()) writeRow(key, failure);
    // The state and the buffer are left alone on this path, so the user stays in the edit and can
    // correct it.
    if (cancel || !failure.isEmpty()) {
        m_conn.RollbackTrans();
        if (!failure.isEmpty()) showError(failure);
        m_conn.ClearErrors();
        return false;
    }
    if (!m_conn.CommitTrans()) {
        failure = m_conn.FirstErrorText();
        // A failed commit may or may not have ended the transaction, so the depth is checked
        // first.
        if (m_conn.TransactionDepth() > 0) m_conn.RollbackTrans();
        showError(failure);
        return false;
    }
    // Remembered because the reset below clears m_editRow, and refetchRow needs to know which grid
    // row to renew. For a record added through the controls it is -1 and a row is appended.
    const int row = m_editRow;
    m_state = stBrowse;
    m_buffer.clear();
    m_changed = false;
    m_editRow = -1;
    refetchRow(key, row);
    setControlsEnabled(false);
    showCurrent(true);
    if (QWidget* w = FocusControl()) w->setFocus();
    Q_EMIT AfterCommandClick(cmdSave);
    return true;
}

// Discards the edit without asking, which is up to leaveRow. Only the handler can prevent it, and
// then the edit goes on. While browsing there is nothing to do and the call succeeds.
bool CDataView::Abort() {
    if (m_state == stBrowse) return true;
    bool cancel = false;
    Q_EMIT CommandClick(cmdAbort, cancel);
    if (cancel) return false;
    const int row = m_editRow;
    const bool adding = m_state == stAdding;
    m_state = stBrowse;
    m_buffer.clear();
    m_changed = false;
    m_editRow = -1;
    if (m_grid && row >= 0) {
        m_moving = true;
        // A new grid row has no record behind it and is removed; an edited one gets back the texts
        // of its record, which the edit never touched.
        if (adding)
            m_grid->RemoveItem(row);
        else if (recordOfRow(row) >= 0) {
            m_filling = true;
            m_grid->setRowTexts(row, rowTexts(recordOfRow(row)));
            m_filling = false;
        }
        m_moving = false;
    }
    setControlsEnabled(false);
    showCurrent(true);
    Q_EMIT AfterCommandClick(cmdAbort);
    return true;
}

bool CDataView::Delete() {
    if (m_table.isEmpty() || !(m_access & AccessDelete)) return false;
    // The current row may change when an edit is left, so the record is looked up only afterwards.
    if (m_state != stBrowse && !leaveRow()) return false;
    const int rec = recordOfRow(m_currentRow);
    if (rec < 0) return false;
    // The second button, No, is the default, so pressing Enter by habit does not delete.
    if (TemplateMsgBox(kAskDelete, mb::YesNo | mb::Question | mb::DefaultButton2, QString(), m_gridPane) !=
        mb::Yes)
        return false;
    // Copied before the handler runs, so the statement deletes the row the user confirmed.
    const QVariant key = m_rows.rows[rec].value(0);
    m_conn.ClearErrors();
    if (!m_conn.BeginTrans()) {
        showError(m_conn.FirstErrorText());
        return false;
    }
    bool cancel = false;
    QString failure;
    try {
        Q_EMIT CommandClick(cmdDelete, cancel);
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    if (failure.isEmpty() && !cancel && !m_conn.Errors().isEmpty()) failure = m_conn.FirstErrorText();
    if (!cancel && failure.isEmpty()) {
        if (!m_deleteSP.isEmpty()) {
            failure = deleteThroughProcedure(rec);
        } else if (!m_conn.guard([&](server::Connection& s) {
                       s.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(m_table, m_info.primaryKey),
                              {key});
                   })) {
            failure = m_conn.FirstErrorText();
        }
    }
    // The order of the conditions matters: the commit is tried only if nobody cancelled and
    // nothing failed. If the commit itself fails, its text is fetched before the rollback.
    if (cancel || !failure.isEmpty() || !m_conn.CommitTrans()) {
        if (failure.isEmpty() && !cancel) failure = m_conn.FirstErrorText();
        if (m_conn.TransactionDepth() > 0) m_conn.RollbackTrans();
        if (!failure.isEmpty()) showError(failure);
        m_conn.ClearErrors();
        return false;
    }
    m_moving = true;
    // The grid exists here, since recordOfRow found a record in it. The record stays in m_rows
    // without a grid row, so the indexes of the other rows remain correct.
    m_grid->RemoveItem(m_currentRow);
    m_moving = false;
    showCurrent(true);
    Q_EMIT AfterCommandClick(cmdDelete);
    return true;
}

void CDataView::readAmounts(QVariantList& row) const {
    for (const auto& f : m_fields.m_fields)
        if (f->isAmount() && f->m_valueCol >= 0 && f->m_valueCol < row.size() && !row[f->m_valueCol].isNull())
            row[f->m_valueCol] = Money::fromColumn(row[f->m_valueCol]).toString();
}

// Calls the delete procedure with arguments matched by name and returns an empty text on success,
// otherwise the reason. The values are those the row was read with.
QString CDataView::deleteThroughProcedure(int record) {
    const QList<server::ParamDef>* params = server::procedureParameters(m_deleteSP);
    if (!params) return QStringLiteral("No procedure %1").arg(m_deleteSP);
    const QVariantList& row = m_rows.rows[record];
    // The key goes in first, and the checks below keep a field or the master link from replacing
    // it.
    QHash<QString, QVariant> byName{{lower(m_info.primaryKey), row.value(0)}};
    for (const auto& f : m_fields.m_fields)
        if (f->isStored() && f->m_valueCol >= 0 && !byName.contains(lower(f->spec().column)))
            byName.insert(lower(f->spec().column), row.value(f->m_valueCol));
    if (m_master && !m_linkColumn.isEmpty() && !byName.contains(lower(m_linkColumn)))
        byName.insert(lower(m_linkColumn), m_master->CurrentKey());
    QVariantList args;
    for (const server::ParamDef& p : *params)
        args << byName.value(lower(p.name));
    return m_conn.ExecSP(m_deleteSP, args) == CConnection::kCallFailed ? m_conn.FirstErrorText() : QString();
}

bool CDataView::FetchCurRecord() {
    const int rec = recordOfRow(m_currentRow);
    if (rec < 0 || m_table.isEmpty()) {
        Q_EMIT FillDetailsWithData(currentRecord(), false);
        return false;
    }
    // The row is read again only while browsing, since an edit would otherwise lose the cells
    // already filled in. If the row no longer exists, it leaves the grid and showCurrent goes on
    // with the row the grid then has.
    if (m_state == stBrowse) refetchRow(m_rows.rows[rec].value(0), m_currentRow);
    showCurrent(true);
    return true;
}

bool CDataView::runCommand(int command) {
    switch (command) {
    case cmdNew:
        return AddNew();
    case cmdEdit:
        return Edit();
    case cmdDelete:
        return Delete();
    case cmdSave:
        return Save();
    case cmdAbort:
        return Abort();
    default:
        return false;
    }
}

// Brings the buttons in line with state, rights and current row. While a row is being edited only
// Save and Abort are left of the command buttons set here. Names without a button are skipped, so
// it does not matter which ones Init created.
void CDataView::updateCommands() {
    const bool browse = m_state == stBrowse;
    const bool hasRow = recordOfRow(m_currentRow) >= 0;
    const bool table = !m_table.isEmpty();
    auto set = [this](const char* name, bool on) {
        if (QAbstractButton* b = m_buttons.value(QString::fromLatin1(name))) b->setEnabled(on);
    };
    set("New", table && browse && (m_access & AccessAdd));
    set("Edit", table && browse && hasRow && (m_access & AccessEdit));
    set("Delete", table && browse && hasRow && (m_access & AccessDelete));
    set("Save", !browse);
    set("Abort", !browse);
    set("Find", browse);
    set("Filter", browse);
    set("Refresh", browse);
    set("Print", browse);
    // Moving stays possible during an edit, because onRowColChange asks before the row is left.
    for (const char* n : {"First", "Prev", "Next", "Last"})
        set(n, m_grid && m_grid->DataRows() > 0);
}

QAbstractButton* CDataView::commandButton(const QString& name) const {
    return m_buttons.value(name);
}

namespace {
QPushButton* makeButton(QWidget* pane, const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromUtf8(caption), pane);
    b->setObjectName(QStringLiteral("cmd") + QString::fromLatin1(name));
    QString cls = Template::instance().CommandButtonClass;
    // Only the part after the last dot is kept, so "Library.Button" gives "Button".
    b->setProperty("commandClass", cls.section(QLatin1Char('.'), -1));
    // In a dialog an auto-default button would be pressed by Enter while the user is typing in a
    // field.
    b->setAutoDefault(false);
    return b;
}
} // namespace

void CDataView::makeCommands(QWidget* pane, int options) {
    QLayout* layout = pane->layout();
    if (!layout) {
        layout = new QHBoxLayout(pane);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    for (const CommandDef& c : kCommands) {
        if (!(options & c.option)) continue;
        QPushButton* b = makeButton(pane, c.name, c.caption);
        layout->addWidget(b);
        m_buttons.insert(QString::fromLatin1(c.name), b);
        // The click handler captures its own copy of the name, as it runs long after the loop has
        // ended.
        const QString name = QString::fromLatin1(c.name);
        connect(b, &QPushButton::clicked, this, [this, name] {
            if (name == QLatin1String("New"))
                AddNew();
            else if (name == QLatin1String("Edit"))
                Edit();
            else if (name == QLatin1String("Delete"))
                Delete();
            else if (name == QLatin1String("Save"))
                Save();
            else if (name == QLatin1String("Abort"))
                Abort();
            else if (name == QLatin1String("Refresh"))
                Refresh();
            else if (name == QLatin1String("Filter"))
                Template::instance().FilterManager().ShowFilter(this);
            else if (name == QLatin1String("Close")) {
                closeWindow();
            } else if (name == QLatin1String("Find")) {
                bool ok = false;
                const QString text = QInputDialog::getText(m_gridPane, QStringLiteral("جستجو"),
                                                           QStringLiteral("عبارت جستجو را وارد كنيد"),
                                                           QLineEdit::Normal, QString(), &ok);
                if (ok) findText(text);
            } else if (name == QLatin1String("Print")) {
                Print();
            }
        });
        // The program may adjust the button here, after it has been named, placed and connected.
        if (CXInterface* i = Template::instance().Interface()) i->SetCommandProperties(this, b, name, false);
    }
}

void CDataView::makeNavigation(QWidget* pane) {
    QLayout* layout = pane->layout();
    if (!layout) {
        layout = new QHBoxLayout(pane);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    for (const CommandDef& c : kNavigation) {
        QPushButton* b = makeButton(pane, c.name, c.caption);
        layout->addWidget(b);
        const QString name = QString::fromLatin1(c.name);
        // Kept in the same table as the command buttons, so updateCommands and commandButton reach
        // them by name.
        m_buttons.insert(name, b);
        connect(b, &QPushButton::clicked, this, [this, name] {
            if (name == QLatin1String("First"))
                moveFirst();
            else if (name == QLatin1String("Prev"))
                movePrevious();
            else if (name == QLatin1String("Next"))
                moveNext();
            else
                moveLast();
        });
        if (CXInterface* i = Template::instance().Interface()) i->SetCommandProperties(this, b, name, false);
    }
}

void CDataView::Print() {
    // The program gives the report form; its controller reads the rows from this view's grid.
    CXInterface* callbacks = Template::instance().Interface();
    if (!callbacks) return;
    auto ctrl = std::make_shared<CReportCtrl>();
    ctrl->setDataView(this);
    Template::instance().ShowReport(callbacks->GetReportForm(std::move(ctrl)));
}

void CDataView::closeWindow() {
    if (!m_gridPane) return;
    // Inside the main window the view's window is a child frame; window() would be the main window.
    for (QWidget* w = m_gridPane; w && !w->isWindow(); w = w->parentWidget())
        if (auto* frame = qobject_cast<QMdiSubWindow*>(w)) {
            frame->close();
            return;
        }
    m_gridPane->window()->close();
}

// The four moves only set the grid's row. What follows, including the question about an unsaved
// edit, happens in onRowColChange, so a move can be refused there.
void CDataView::moveFirst() {
    if (m_grid && m_grid->DataRows() > 0) m_grid->setRow(m_grid->FixedRows());
}
void CDataView::movePrevious() {
    if (m_grid && m_grid->Row() > m_grid->FixedRows()) m_grid->setRow(m_grid->Row() - 1);
}
void CDataView::moveNext() {
    if (m_grid && m_grid->Row() < m_grid->Rows() - 1) m_grid->setRow(m_grid->Row() + 1);
}
void CDataView::moveLast() {
    if (m_grid && m_grid->DataRows() > 0) m_grid->setRow(m_grid->Rows() - 1);
}

bool CDataView::findText(const QString& text) {
    if (!m_grid || text.isEmpty()) return false;
    // Column 0 is the fixed one and holds no data, so the search uses at least column 1.
    const int col = std::max(m_grid->Col(), 1);
    const int n = m_grid->DataRows();
    for (int i = 1; i <= n; ++i) {
        // Starts below the current row and wraps around. With 5 data rows and row 4 current, the
        // order is 5, 1, 2, 3 and finally 4 itself. Without data rows the loop does not run, so
        // there is no division by zero.
        const int r = m_grid->FixedRows() + (m_grid->Row() - m_grid->FixedRows() + i) % n;
        if (m_grid->gridModel()
                ->data(m_grid->indexOf(r, col), Qt::DisplayRole)
                .toString()
                .contains(text, Qt::CaseInsensitive)) {
            m_grid->setRow(r);
            return true;
        }
    }
    return false;
}

// Takes the view apart before its window goes: it leaves its master, releases its details and
// gives up its widgets. These are deleted later and not at once, because the call may come from a
// signal of one of them.
void CDataView::Done() {
    if (m_master) m_master->m_details.removeAll(this);
    m_master = nullptr;
    for (const auto& d : m_details)
        if (d) d->m_master = nullptr;
    m_details.clear();
    if (m_grid) m_grid->deleteLater();
    for (const auto& b : m_buttons)
        if (b) b->deleteLater();
    m_buttons.clear();
}
