#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

// The condition a caller hands a picker for its list: terms over the list's own columns, each with
// its values, all of which must hold. It becomes SQL with bound values in one place (toSql), over
// the columns the picker allows; no text of the caller is pasted into the statement.
class PickerCondition {
public:
    struct Term {
        QString column;
        // "=", "<>", "<", "<=", ">", ">=": one value; "contains", "begins": one text matched as
        // given (its LIKE wildcards escaped); "in": any of the values; "ranges": the values in
        // pairs, the column between the two of any pair (an empty list of either matches nothing).
        QString op;
        QVariantList values;
    };

    PickerCondition& where(const QString& column, const QString& op, const QVariant& value);
    PickerCondition& in(const QString& column, const QVariantList& values);
    PickerCondition& inRanges(const QString& column, const QList<QPair<QString, QString>>& ranges);

    bool isEmpty() const { return m_terms.isEmpty(); }
    const QList<Term>& terms() const { return m_terms; }

    // The condition over `table`'s columns named in `allowed` (without the word WHERE), values
    // appended to binds; false with a reason for a column or an operator that is not allowed.
    bool toSql(const QString& table, const QStringList& allowed, QString& sql, QVariantList& binds,
               QString* error = nullptr) const;

private:
    QList<Term> m_terms;
};

// "%text%" for `LIKE ? ESCAPE '\'`, the text's own %, _ and \ escaped so that they match only
// themselves.
QString LikeContainsPattern(const QString& text);
QString LikeBeginsPattern(const QString& text);
