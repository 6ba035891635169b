/*
 * Turns the texts that describe a view into SQL pieces, and reads the table facts needed for that.
 * readTableInfo collects a table's columns, text types and keys from the database catalog.
 * parseFieldSpec sorts one field text into a kind and its parts. rewriteExpression cuts an
 * expression into tokens and renders them again, using the table facts in its scope to qualify
 * columns and to choose between adding and joining text. Filters travel as JSON and become a
 * condition with bound values in buildFilterSql, which is where their columns and operators are
 * checked.
 */
#include "platform/dataview/DataViewSql.h"

#include "server/api/Connection.h"
#include "server/api/DbError.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

namespace dataview {

bool isIdentifier(const QString& name) {
    static const QRegularExpression re(
        QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"));
    return re.match(name).hasMatch();
}

// Gives the column as the catalog spells it, ignoring case in the search; an unknown column comes
// back as it was passed.
QString TableInfo::spelled(const QString& column) const {
    for (const QString& c : columns)
        if (c.compare(column, Qt::CaseInsensitive) == 0) return c;
    return column;
}

namespace {

// Tests for a part of the type name, so "VARCHAR(50)", "character varying" and "NTEXT" all count
// as text.
bool textType(const QString& type) {
    const QString t = type.toUpper();
    return t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("TEXT")) ||
           t.contains(QLatin1String("CLOB"));
}

// The length in a declared type such as "VARCHAR(255)"; 0 for none.
int declaredLength(const QString& type) {
    // For "VARCHAR(255)" the parentheses are at 7 and 11, so the three characters from 8 are read:
    // 255. A pair such as "10,2" is no integer and gives 0.
    const qsizetype open = type.indexOf(QLatin1Char('(')), close = type.indexOf(QLatin1Char(')'));
    return open > 0 && close > open ? type.mid(open + 1, close - open - 1).trimmed().toInt() : 0;
}

} // namespace

// Throws DbError for a malformed name or a table that does not exist, so a returned TableInfo
// belongs to a table that was found. The name is checked before it is used in any query.
TableInfo readTableInfo(server::Connection& s, const QString& table) {
    if (!isIdentifier(table)) throw server::DbError(QStringLiteral("Invalid name: %1").arg(table));
    if (!s.tableExists(table)) throw server::DbError(QStringLiteral("Table not found: %1").arg(table));
    TableInfo info;
    info.name = table;
    // Column order by lower-case name, needed for sorting the foreign keys at the end.
    QHash<QString, int> position;
    if (s.isSQLite()) {
        const server::RowSet cols = s.select(QStringLiteral("PRAGMA table_info(%1)").arg(table));
        for (int r = 0; r < cols.rowCount(); ++r) {
            const QString name = cols.value(r, QStringLiteral("name")).toString();
            info.columns << name;
            position.insert(name.toLower(), r);
            const QString type = cols.value(r, QStringLiteral("type")).toString();
            info.textColumn.insert(name.toLower(), textType(type));
            if (textType(type)) info.textLength.insert(name.toLower(), declaredLength(type));
            // SQLite numbers the columns of a key from 1 and gives 0 to the others, so a key of
            // several columns is represented by its first.
            if (cols.value(r, QStringLiteral("pk")).toInt() == 1) info.primaryKey = name;
        }
        const server::RowSet fks = s.select(QStringLiteral("PRAGMA foreign_key_list(%1)").arg(table));
        for (int r = 0; r < fks.rowCount(); ++r) {
            ForeignKey fk{fks.value(r, QStringLiteral("from")).toString(),
                          fks.value(r, QStringLiteral("table")).toString(),
                          fks.value(r, QStringLiteral("to")).toString()};
            if (fk.refColumn.isEmpty()) fk.refColumn = readTableInfo(s, fk.refTable).primaryKey;
            info.foreignKeys << fk;
        }
    } else {
        // The database name serves as the schema name here. Both names are lowered because
        // PostgreSQL stores unquoted names in lower case and the catalog comparison is
        // case-sensitive.
        const QString schema = s.databaseName().toLower();
        const server::RowSet cols = s.select(
            QStringLiteral(
                "SELECT column_name, data_type, character_maximum_length FROM information_schema.columns "
                "WHERE table_schema = ? "
                "AND table_name = ? ORDER BY ordinal_position"),
            {schema, table.toLower()});
        for (int r = 0; r < cols.rowCount(); ++r) {
            const QString name = cols.value(r, 0).toString();
            info.columns << name;
            position.insert(name.toLower(), r);
            info.textColumn.insert(name.toLower(), textType(cols.value(r, 1).toString()));
            // A type without a limit, such as text, has a null length, which becomes 0, the same
            // value declaredLength gives for none.
            if (textType(cols.value(r, 1).toString()))
                info.textLength.insert(name.toLower(), cols.value(r, 2).toInt());
        }
        // indkey counts from 0, so this takes the first column of the primary key, as the SQLite
        // branch does.
        info.primaryKey =
            s.scalar(QStringLiteral("SELECT a.attname FROM pg_index i JOIN pg_class c ON c.oid = i.indrelid "
                                    "JOIN pg_namespace n ON n.oid = c.relnamespace "
                                    "JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum = i.indkey[0] "
                                    "WHERE i.indisprimary AND n.nspname = ? AND c.relname = ?"),
                     {schema, table.toLower()})
                .toString();
        // conkey and confkey count from 1, unlike indkey, so the first column pair of each key is
        // read. The query sets no order; the sort below does that.
        const server::RowSet fks = s.select(
            QStringLiteral(
                "SELECT a.attname, cf.relname, af.attname FROM pg_constraint k "
                "JOIN pg_class c ON c.oid = k.conrelid JOIN pg_namespace n ON n.oid = c.relnamespace "
                "JOIN pg_class cf ON cf.oid = k.confrelid "
                "JOIN pg_attribute a ON a.attrelid = k.conrelid AND a.attnum = k.conkey[1] "
                "JOIN pg_attribute af ON af.attrelid = k.confrelid AND af.attnum = k.confkey[1] "
                "WHERE k.contype = 'f' AND n.nspname = ? AND c.relname = ?"),
            {schema, table.toLower()});
        for (int r = 0; r < fks.rowCount(); ++r)
            info.foreignKeys << ForeignKey{fks.value(r, 0).toString(), fks.value(r, 1).toString(),
                                           fks.value(r, 2).toString()};
    }
    // Column order decides which of two keys to one table is the second ("Table2").
    std::stable_sort(info.foreignKeys.begin(), info.foreignKeys.end(),
                     [&](const ForeignKey& a, const ForeignKey& b) {
                         // The names are lowered to match the keys of `position`. The sort is
                         // stable, so keys on the same column keep the order in which they were
                         // read.
                         return position.value(a.column.toLower()) < position.value(b.column.toLower());
                     });
    return info;
}

// ---- field specifications ---------------------------------------------------------------------

namespace {

// Splits "X as Alias" (any case of AS); false when the text after AS is not a name.
bool splitAlias(const QString& text, QString& body, QString& alias) {
    // The first group is greedy and the alias must end the text, so the last AS counts: "{CAST(x
    // AS INT)} as Total" gives the body "{CAST(x AS INT)}" and the alias "Total". Without the
    // outer alias nothing matches, because ")}" follows INT.
    static const QRegularExpression re(QStringLiteral("^(.*\\S)\\s+as\\s+([A-Za-z_][A-Za-z0-9_]*)\\s*$"),
                                       QRegularExpression::CaseInsensitiveOption |
                                           QRegularExpression::DotMatchesEverythingOption);
    const auto m = re.match(text);
    // No match means there is no alias: the whole trimmed text is the body.
    if (!m.hasMatch()) {
        body = text.trimmed();
        alias.clear();
        return true;
    }
    body = m.captured(1).trimmed();
    alias = m.captured(2);
    return true;
}

// Looks at the first and last character and strips them: "{ a + b }" gives "a + b". Empty braces
// return false, so the caller reports them with the same message as a missing brace.
bool bracedBody(const QString& text, QString& expression) {
    if (!text.startsWith(QLatin1Char('{')) || !text.endsWith(QLatin1Char('}'))) return false;
    expression = text.mid(1, text.size() - 2).trimmed();
    return !expression.isEmpty();
}

} // namespace

// Recognises four forms: "GroupId->Groups.Name" is a lookup, "{Price * 2} as Total" is computed,
// "Groups.Name" is joined and "Name" is a plain column. `out` is reset at the start and filled
// along the way, so after a false return it may hold part of a result and must not be used.
bool parseFieldSpec(const QString& specText, FieldSpec& out, QString* error) {
    const QString spec = specText.trimmed();
    auto fail = [&](const QString& why) {
        if (error) *error = QStringLiteral("%1: %2").arg(why, spec);
        return false;
    };
    out = FieldSpec();
    const qsizetype arrow = spec.indexOf(QLatin1String("->"));
    if (arrow >= 0) {
        out.kind = FieldKind::Lookup;
        out.column = spec.left(arrow).trimmed();
        // isIdentifier lets one dot through, so the dot is refused separately: the left side must
        // be a bare column.
        if (!isIdentifier(out.column) || out.column.contains(QLatin1Char('.')))
            return fail(QStringLiteral("Invalid lookup column"));
        QString body;
        splitAlias(spec.mid(arrow + 2).trimmed(), body, out.alias);
        if (body.startsWith(QLatin1Char('{'))) {
            if (!bracedBody(body, out.expression)) return fail(QStringLiteral("Unbalanced braces"));
            return true;
        }
        if (!isIdentifier(body)) return fail(QStringLiteral("Invalid lookup"));
        // isIdentifier has already limited the body to one dot, so the two sections are exactly
        // table and column. Without a dot `table` stays empty.
        if (body.contains(QLatin1Char('.'))) {
            out.table = body.section(QLatin1Char('.'), 0, 0);
            out.lookupColumn = body.section(QLatin1Char('.'), 1);
        } else {
            out.lookupColumn = body;
        }
        return true;
    }
    QString body, alias;
    splitAlias(spec, body, alias);
    if (body.startsWith(QLatin1Char('{'))) {
        out.kind = FieldKind::Computed;
        if (!bracedBody(body, out.expression)) return fail(QStringLiteral("Unbalanced braces"));
        // An expression has no column name to fall back on, so the alias is required here, while
        // for lookups and joined fields it may stay empty.
        if (alias.isEmpty()) return fail(QStringLiteral("A computed field needs an alias"));
        out.alias = alias;
        return true;
    }
    if (!isIdentifier(body)) return fail(QStringLiteral("Invalid field"));
    if (body.contains(QLatin1Char('.'))) {
        out.kind = FieldKind::Joined;
        out.table = body.section(QLatin1Char('.'), 0, 0);
        out.column = body.section(QLatin1Char('.'), 1);
        out.alias = alias;
        return true;
    }
    if (!alias.isEmpty()) return fail(QStringLiteral("A plain column takes no alias"));
    out.kind = FieldKind::Column;
    out.column = body;
    return true;
}

// ---- expressions -------------------------------------------------------------------------------

namespace {

// `text` keeps what is needed to print the token again: a string literal includes its quotes, a
// name has lost its square brackets.
struct Token {
    enum Kind { Str, Num, Ident, Op, LParen, RParen, Comma } kind;
    QString text;
};

// Cuts an expression into tokens and drops the white space between them. There is no error result:
// a character that fits no other kind becomes an operator token and is printed back as it stands.
QList<Token> tokenize(const QString& s) {
    QList<Token> out;
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (c == QLatin1Char('\'')) {
            qsizetype j = i + 1;
            while (j < n) {
                if (s[j] == QLatin1Char('\'')) {
                    // A doubled quote is part of the literal, so both characters are skipped:
                    // 'a''b' is one token. If the closing quote is missing, j reaches n and the
                    // min() below keeps the cut within the text.
                    if (j + 1 < n && s[j + 1] == QLatin1Char('\''))
                        j += 2;
                    else
                        break;
                } else {
                    ++j;
                }
            }
            out << Token{Token::Str, s.mid(i, std::min(j + 1, n) - i)};
            i = j + 1;
            continue;
        }
        if (c.isDigit()) {
            qsizetype j = i;
            while (j < n && (s[j].isDigit() || s[j] == QLatin1Char('.')))
                ++j;
            out << Token{Token::Num, s.mid(i, j - i)};
            i = j;
            continue;
        }
        if (c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char('[')) {
            qsizetype j = i;
            QString word;
            while (j < n) {
                if (s[j] == QLatin1Char('[')) { // [name] as T-SQL quotes it
                    const qsizetype end = s.indexOf(QLatin1Char(']'), j);
                    if (end < 0) break;
                    // The brackets are dropped and dotted parts stay together, so "[dbo].[Item]"
                    // becomes the single name "dbo.Item".
                    word += s.mid(j + 1, end - j - 1);
                    j = end + 1;
                } else if (s[j].isLetterOrNumber() || s[j] == QLatin1Char('_') || s[j] == QLatin1Char('.')) {
                    word += s[j++];
                } else {
                    break;
                }
            }
            // N'text' is a text literal of T-SQL.
            if (word.compare(QLatin1String("N"), Qt::CaseInsensitive) == 0 && j < n &&
                s[j] == QLatin1Char('\'')) {
                // Moves on to the quote without adding a token, so the prefix disappears and the
                // next pass reads an ordinary literal: N'x' comes out as 'x'.
                i = j;
                continue;
            }
            out << Token{Token::Ident, word};
            i = j;
            continue;
        }
        if (c == QLatin1Char('('))
            out << Token{Token::LParen, c};
        else if (c == QLatin1Char(')'))
            out << Token{Token::RParen, c};
        else if (c == QLatin1Char(','))
            out << Token{Token::Comma, c};
        else {
            QString op(c);
            // Joins pairs such as "<=", "<>" and "||" into one token, since the tokens are later
            // printed with spaces between them. "+" is not in the set and so stays a token of its
            // own, which expression() relies on.
            if (i + 1 < n && QStringLiteral("<>=!|").contains(s[i + 1]) &&
                QStringLiteral("<>=!|").contains(c))
                op += s[++i];
            out << Token{Token::Op, op};
        }
        ++i;
    }
    return out;
}

// Functions whose result counts as text when "+" is judged. The names are in lower case because
// call() lowers the name before looking it up.
const QSet<QString>& textFunctions() {
    static const QSet<QString> f{
        QStringLiteral("formatdate"), QStringLiteral("fdate"),   QStringLiteral("jalalidate"),
        QStringLiteral("formattime"), QStringLiteral("gymd"),    QStringLiteral("jtoday"),
        QStringLiteral("substring"),  QStringLiteral("ltrim"),   QStringLiteral("rtrim"),
        QStringLiteral("left"),       QStringLiteral("right"),   QStringLiteral("upper"),
        QStringLiteral("lower"),      QStringLiteral("replace"), QStringLiteral("str")};
    return f;
}

// Walks the tokens by recursive descent: expression() splits at "+", atom() reads one element, and
// call() goes back to expression() for each argument. All of them advance the shared m_pos, so the
// order of calls is the order of the text. The tokens and the scope are held by reference and must
// outlive the object.
class Rewriter {
public:
    Rewriter(const QList<Token>& t, const ExpressionScope& scope) : m_t(t), m_scope(scope) {}

    // A rendered piece with its type; isText travels upward and decides whether an enclosing "+"
    // becomes "||".
    struct Part {
        QString text;
        bool isText = false;
    };

    // An expression up to a closing parenthesis or comma at this level (or the end).
    Part expression() {
        // One list of atoms per stretch between plus signs: "a * b + c" gives a list of three
        // atoms and a list of one.
        QList<QList<Part>> operands{{}};
        bool hasCase = false;
        while (m_pos < m_t.size()) {
            const Token& tk = m_t[m_pos];
            if (tk.kind == Token::RParen || tk.kind == Token::Comma) break;
            // Once CASE has been seen, "+" no longer splits, because a cut inside a branch would
            // tear CASE ... END apart. The sign is then kept as an ordinary atom.
            if (tk.kind == Token::Op && tk.text == QLatin1String("+") && !hasCase) {
                ++m_pos;
                operands.append(QList<Part>());
                continue;
            }
            if (tk.kind == Token::Ident && tk.text.compare(QLatin1String("CASE"), Qt::CaseInsensitive) == 0)
                hasCase = true;
            // atom() consumes at least one token, so the loop always moves forward.
            operands.last().append(atom());
        }
        bool concat = false;
        // One text operand turns the whole chain into a concatenation. Only an operand of a single
        // atom can count: in "Code = 'A'" the literal is part of a comparison, not a text to be
        // joined.
        for (const auto& o : operands)
            if (o.size() == 1 && o.first().isText) concat = true;
        QStringList rendered;
        for (const auto& o : operands) {
            QStringList words;
            for (const Part& p : o)
                words << p.text;
            QString w = words.join(QLatin1Char(' '));
            // Keeps a longer operand together next to "||": with Name a text column, "Name + Price
            // * 2" becomes "Name || (Price * 2)", apart from the table alias added to the columns.
            if (concat && o.size() > 1) w = QLatin1Char('(') + w + QLatin1Char(')');
            rendered << w;
        }
        Part out;
        out.text = rendered.join(concat ? QStringLiteral(" || ") : QStringLiteral(" + "));
        // A lone text atom passes its type on, so a literal in parentheses still counts as text
        // outside them.
        out.isText = concat || (operands.size() == 1 && operands.first().size() == 1 &&
                                operands.first().first().isText);
        return out;
    }

    // The whole text; a stray closing parenthesis or comma at the top is kept as written.
    QString all() {
        QStringList parts;
        while (m_pos < m_t.size()) {
            parts << expression().text;
            // expression() stops in front of the parenthesis or comma without consuming it; taking
            // it here is what lets the loop go on.
            if (m_pos < m_t.size()) parts << m_t[m_pos++].text;
        }
        return parts.join(QLatin1Char(' '));
    }

private:
    Part atom() {
        const Token tk = m_t[m_pos++];
        switch (tk.kind) {
        case Token::Str:
            return {tk.text, true};
        case Token::Num:
        // expression() stops before a comma or closing parenthesis, so those two kinds do not
        // arrive here from it; they complete the switch.
        case Token::Op:
        case Token::Comma:
        case Token::RParen:
            return {tk.text, false};
        case Token::LParen: {
            // The inner expression chooses between "+" and "||" for itself, and its type is handed
            // out: in "('a') + b" the outer sign becomes "||" too. The closing parenthesis is
            // printed even when the text ends without one.
            Part inner = expression();
            if (m_pos < m_t.size() && m_t[m_pos].kind == Token::RParen) ++m_pos;
            return {QLatin1Char('(') + inner.text + QLatin1Char(')'), inner.isText};
        }
        case Token::Ident:
            break;
        }
        QString name = tk.text;
        // Removes the schema prefix of T-SQL, so "dbo.FDate(d)" is looked up in textFunctions() as
        // "fdate".
        if (name.startsWith(QLatin1String("dbo."), Qt::CaseInsensitive)) name = name.mid(4);
        // Any name in front of a parenthesis is treated as a call, keywords included: "x IN (1,
        // 2)" is printed with "IN(1, 2)".
        if (m_pos < m_t.size() && m_t[m_pos].kind == Token::LParen) return call(name);
        return column(name);
    }

    Part call(const QString& name) {
        ++m_pos; // (
        QStringList args;
        bool castToText = false;
        // expression() ends at a comma or at the closing parenthesis, so each turn either skips a
        // comma or reads one argument. An empty list gives "name()".
        while (m_pos < m_t.size() && m_t[m_pos].kind != Token::RParen) {
            if (m_t[m_pos].kind == Token::Comma) {
                ++m_pos;
                continue;
            }
            Part a = expression();
            // The type of a CAST is part of its only argument: for "CAST(Code AS NVARCHAR(10))"
            // the rendered argument ends in "AS NVARCHAR(10)". That marks the call as text, and
            // the type is then printed as VARCHAR(10), a name PostgreSQL knows. The mark is used
            // below only when the function is CAST.
            static const QRegularExpression asText(
                QStringLiteral("\\bAS\\s+N?(VAR)?CHAR\\b|\\bAS\\s+TEXT\\b"),
                QRegularExpression::CaseInsensitiveOption);
            if (asText.match(a.text).hasMatch()) castToText = true;
            a.text.replace(QRegularExpression(QStringLiteral("\\bNVARCHAR\\b"),
                                              QRegularExpression::CaseInsensitiveOption),
                           QStringLiteral("VARCHAR"));
            args << a.text;
        }
        if (m_pos < m_t.size()) ++m_pos; // )
        const bool text = textFunctions().contains(name.toLower()) ||
                          (name.compare(QLatin1String("CAST"), Qt::CaseInsensitive) == 0 && castToText);
        return {name + QLatin1Char('(') + args.join(QStringLiteral(", ")) + QLatin1Char(')'), text};
    }

    // Finds the type of a name and, where possible, adds the alias of its table. A name that
    // already has a dot is printed unchanged; what precedes the last dot is looked up as the
    // alias, and an unknown alias means not text.
    Part column(const QString& name) {
        if (name.contains(QLatin1Char('.'))) {
            const QString alias = name.section(QLatin1Char('.'), 0, -2);
            const QString col = name.section(QLatin1Char('.'), -1);
            const TableInfo* t = m_scope.tables.value(alias.toLower());
            return {name, t && t->isText(col)};
        }
        const TableInfo* def = m_scope.tables.value(m_scope.defaultAlias.toLower());
        // The default table is tried first. With the default alias "i", "name" becomes "i.Name",
        // using the spelling of the scope for the alias and of the catalog for the column.
        if (def && def->hasColumn(name)) {
            const QString alias =
                m_scope.aliasSpelling.value(m_scope.defaultAlias.toLower(), m_scope.defaultAlias);
            return {alias + QLatin1Char('.') + def->spelled(name), def->isText(name)};
        }
        // A column of some other table of the statement, named without its table.
        for (auto it = m_scope.tables.constBegin(); it != m_scope.tables.constEnd(); ++it)
            if (it.value() && it.value()->hasColumn(name)) return {name, it.value()->isText(name)};
        // Words such as AS, WHEN and END also end up here and pass through unchanged as not text.
        return {name, false};
    }

    const QList<Token>& m_t;
    const ExpressionScope& m_scope;
    qsizetype m_pos = 0;
};

} // namespace

// With default alias "i" and text columns Name and Code, "Name + N' - ' + Code" becomes "i.Name ||
// ' - ' || i.Code". The token list is a named local because the Rewriter keeps a reference to it.
QString rewriteExpression(const QString& expression, const ExpressionScope& scope) {
    const QList<Token> tokens = tokenize(expression);
    Rewriter r(tokens, scope);
    return r.all();
}

// ---- filters -----------------------------------------------------------------------------------

QStringList filterOperators() {
    return {QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("<"),        QStringLiteral("<="),
            QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("contains"), QStringLiteral("begins")};
}

// Writes an array such as [{"column":"Code","op":"=","value":"5"}], the form parseFilter reads
// back.
QString serializeFilter(const QList<FilterCondition>& conditions) {
    QJsonArray list;
    for (const FilterCondition& c : conditions)
        list.append(QJsonObject{{QStringLiteral("column"), c.column},
                                {QStringLiteral("op"), c.op},
                                {QStringLiteral("value"), c.value}});
    return QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact));
}

// Checks the shape only: "[]" is a valid filter without conditions, while an empty text is not
// JSON and returns false. A missing or non-string member is read as an empty string; columns and
// operators are judged later by buildFilterSql. After a false return `out` may hold the conditions
// read so far.
bool parseFilter(const QString& text, QList<FilterCondition>& out) {
    out.clear();
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &err);
    if (err.error != QJsonParseError::NoError || !doc.isArray()) return false;
    for (const QJsonValue& v : doc.array()) {
        if (!v.isObject()) return false;
        const QJsonObject o = v.toObject();
        out << FilterCondition{o.value(QStringLiteral("column")).toString(),
                               o.value(QStringLiteral("op")).toString(),
                               o.value(QStringLiteral("value")).toString()};
    }
    return true;
}

// `columns` maps lower-case names to SQL expressions. On success `sql` is replaced but `binds` is
// appended to, so the condition's placeholders must follow those of the values already there. On
// failure neither is touched, because the work is done in locals. No conditions give an empty
// `sql` and true.
bool buildFilterSql(const QList<FilterCondition>& conditions, const QHash<QString, QString>& columns,
                    QString& sql, QVariantList& binds, QString* error) {
    QStringList parts;
    QVariantList values;
    for (const FilterCondition& c : conditions) {
        const auto col = columns.constFind(c.column.toLower());
        // The name from the filter serves only as a key; what goes into the statement is the
        // mapped expression.
        if (col == columns.constEnd()) {
            if (error) *error = QStringLiteral("ستون «%1» در اين فهرست نيست").arg(c.column);
            return false;
        }
        const QString op = c.op.toLower();
        if (op == QLatin1String("contains") || op == QLatin1String("begins")) {
            // LIKE with the value's own wildcards escaped, so the value is matched as typed.
            QString v = c.value;
            // The backslash must be doubled first, or the ones added for the wildcards would be
            // doubled as well. For "contains", the value 5%_a ends up as %5\%\_a%.
            v.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
            v.replace(QLatin1Char('%'), QLatin1String("\\%"));
            v.replace(QLatin1Char('_'), QLatin1String("\\_"));
            // The cast lets LIKE work on numbers and dates too, which PostgreSQL would otherwise
            // refuse.
            parts << QStringLiteral("CAST(%1 AS VARCHAR(4000)) LIKE ? ESCAPE '\\'").arg(*col);
            values << ((op == QLatin1String("contains") ? QStringLiteral("%") : QString()) + v +
                       QStringLiteral("%"));
        } else if (filterOperators().contains(op)) {
            // The operator is written into the text because it cannot be bound; it has just been
            // matched against the fixed list. The value goes through a placeholder.
            parts << QStringLiteral("%1 %2 ?").arg(*col, op);
            values << c.value;
        } else {
            if (error) *error = QStringLiteral("عملگر «%1» پذيرفته نيست").arg(c.op);
            return false;
        }
    }
    sql = parts.join(QStringLiteral(" AND "));
    binds << values;
    return true;
}

} // namespace dataview
