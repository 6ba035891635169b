#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace server {
class Connection;
}

// What the data views know about SQL: field specifications, the columns and foreign keys of the
// tables they read, the rewriting of braced expressions for both engines, and the statements they
// run. Nothing here needs a window. Field specifications, table names and conditions set by the
// program are program text; values typed by users only ever travel as bound parameters.
namespace dataview {

// True for a plain name ("AccMain") or a name with one qualifier ("Common.Users").
bool isIdentifier(const QString& name);

struct ForeignKey {
    QString column;
    QString refTable;
    QString refColumn;
};

// The columns of a table or view as the engine reports them.
struct TableInfo {
    QString name;
    QStringList columns;
    QHash<QString, bool> textColumn; // lower-case name -> holds text
    QHash<QString, int> textLength;  // lower-case name -> the declared length of a text column
    QString primaryKey;
    QList<ForeignKey> foreignKeys; // in the order of the columns
    bool hasColumn(const QString& column) const { return textColumn.contains(column.toLower()); }
    bool isText(const QString& column) const { return textColumn.value(column.toLower()); }
    // The column as the table spells it, or the given text when the table has no such column.
    QString spelled(const QString& column) const;
};

// Reads a table's or view's columns, key and foreign keys; throws server::DbError when it does
// not exist.
TableInfo readTableInfo(server::Connection& session, const QString& table);

// The four forms of a field specification.
enum class FieldKind {
    Column,   // "Status"
    Lookup,   // "ACC_MAIN_CODE->AccMain.ACC_MAIN_DESC as X", "Col->{expr} As X", "Col->Name"
    Computed, // "{expr} as Alias"
    Joined,   // "vw_View.Column as Alias" (a table joined with AddJoin)
};

struct FieldSpec {
    FieldKind kind = FieldKind::Column;
    QString column;       // Column/Lookup: the table's column; Joined: the joined table's column
    QString alias;        // the shown name, when the field gives one
    QString table;        // Lookup: the named table or view; Joined: the joined table
    QString lookupColumn; // Lookup: the column of the referenced row that is shown
    QString expression;   // Lookup or Computed: the expression inside the braces
    // The name the field is known by: the alias, else the column.
    QString name() const { return alias.isEmpty() ? column : alias; }
};

// Parses one specification; false with a reason for a text that is none of the four forms.
bool parseFieldSpec(const QString& spec, FieldSpec& out, QString* error);

// The tables an expression may name, by the alias the statement gives them.
struct ExpressionScope {
    QString defaultAlias;                    // unqualified columns of this table are qualified
    QHash<QString, const TableInfo*> tables; // lower-case alias -> table
    QHash<QString, QString> aliasSpelling;   // lower-case alias -> alias as written
};

// Rewrites a braced expression for both engines: "+" between texts becomes "||", unqualified
// columns of the default table are qualified, "dbo." and N'' prefixes are dropped. The result is
// still program text; it holds no value typed by a user.
QString rewriteExpression(const QString& expression, const ExpressionScope& scope);

// A condition a user chose in a filter: a column from the view's fields, an operator, a value.
struct FilterCondition {
    QString column;
    QString op; // "=", "<>", "<", "<=", ">", ">=", "contains", "begins"
    QString value;
    bool operator==(const FilterCondition&) const = default;
};

QStringList filterOperators();
// The stored form of a filter (what a saved filter keeps): a JSON list of the conditions.
QString serializeFilter(const QList<FilterCondition>& conditions);
// False for a text that is not a stored filter.
bool parseFilter(const QString& text, QList<FilterCondition>& out);
// The conditions as SQL over the allowed columns (lower-case name -> SQL expression), values
// appended to `binds`; false when a column or an operator is not allowed.
bool buildFilterSql(const QList<FilterCondition>& conditions, const QHash<QString, QString>& columns,
                    QString& sql, QVariantList& binds, QString* error);

} // namespace dataview
