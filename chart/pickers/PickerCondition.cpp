/*
 * Collects filter terms and renders them as one SQL condition with placeholders. The builder
 * methods append without checking; toSql does the checking and refuses the whole condition at the
 * first unknown column or operator. Each term adds its placeholders and its values in the same
 * order, which keeps the two lists matched.
 */
#include "chart/pickers/PickerCondition.h"

namespace {

QString escapeLike(QString text) {
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char('%'), QLatin1String("\\%"));
    text.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return text;
}

} // namespace

QString LikeContainsPattern(const QString& text) {
    return QLatin1Char('%') + escapeLike(text) + QLatin1Char('%');
}

QString LikeBeginsPattern(const QString& text) {
    // Only the closing % is a wildcard: "10%" gives "10\%%".
    return escapeLike(text) + QLatin1Char('%');
}

PickerCondition& PickerCondition::where(const QString& column, const QString& op, const QVariant& value) {
    m_terms.append({column, op, {value}});
    return *this;
}

PickerCondition& PickerCondition::in(const QString& column, const QVariantList& values) {
    m_terms.append({column, QStringLiteral("in"), values});
    return *this;
}

PickerCondition& PickerCondition::inRanges(const QString& column,
                                           const QList<QPair<QString, QString>>& ranges) {
    QVariantList values;
    // The pairs are laid flat, so (1,5) and (8,9) become 1, 5, 8, 9; toSql takes them two at a
    // time.
    for (const auto& [from, to] : ranges)
        values << from << to;
    m_terms.append({column, QStringLiteral("ranges"), values});
    return *this;
}

bool PickerCondition::toSql(const QString& table, const QStringList& allowed, QString& sql,
                            QVariantList& binds, QString* error) const {
    static const QStringList comparisons = {QStringLiteral("="),  QStringLiteral("<>"), QStringLiteral("<"),
                                            QStringLiteral("<="), QStringLiteral(">"),  QStringLiteral(">=")};
    QStringList parts;
    QVariantList values;
    for (const Term& t : m_terms) {
        QString column;
        // Case is ignored in the match, but the SQL gets the spelling from the allowed list and
        // not the caller's.
        for (const QString& a : allowed)
            if (a.compare(t.column, Qt::CaseInsensitive) == 0) column = table + QLatin1Char('.') + a;
        if (column.isEmpty()) {
            if (error) *error = QStringLiteral("Unknown column: %1").arg(t.column);
            return false;
        }
        const QString op = t.op.toLower();
        if (comparisons.contains(op) && t.values.size() == 1) {
            // The operator enters the text only after it was found among the fixed comparisons.
            parts << QStringLiteral("%1 %2 ?").arg(column, op);
            values << t.values[0];
        } else if ((op == QLatin1String("contains") || op == QLatin1String("begins")) &&
                   t.values.size() == 1) {
            // The cast lets a column that is not text be matched as text.
            parts << QStringLiteral("CAST(%1 AS VARCHAR(4000)) LIKE ? ESCAPE '\\'").arg(column);
            const QString v = t.values[0].toString();
            values << (op == QLatin1String("contains") ? LikeContainsPattern(v) : LikeBeginsPattern(v));
        } else if (op == QLatin1String("in")) {
            // An empty "IN ()" is not valid SQL, so a condition that is never true stands in and
            // no value is added.
            if (t.values.isEmpty()) {
                parts << QStringLiteral("1 = 0");
                continue;
            }
            parts << QStringLiteral("%1 IN (%2)")
                         .arg(column,
                              QStringList(t.values.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
            values << t.values;
        } else if (op == QLatin1String("ranges") && t.values.size() % 2 == 0) {
            if (t.values.isEmpty()) {
                parts << QStringLiteral("1 = 0");
                continue;
            }
            QStringList any;
            for (int i = 0; i < t.values.size(); i += 2)
                any << QStringLiteral("%1 BETWEEN ? AND ?").arg(column);
            // The parentheses keep the ORs together among the ANDed terms. Two pairs give two
            // BETWEEN tests, both ends included, and four values.
            parts << QLatin1Char('(') + any.join(QStringLiteral(" OR ")) + QLatin1Char(')');
            values << t.values;
        } else {
            if (error) *error = QStringLiteral("Unknown operator: %1").arg(t.op);
            return false;
        }
    }
    // The outputs are touched only on success: sql is replaced, while binds grows behind what the
    // caller already put there. No terms give an empty text, for which the caller must leave out
    // WHERE.
    sql = parts.join(QStringLiteral(" AND "));
    binds << values;
    return true;
}
