/*
 * Turns the raw texts of the preferences into typed settings. read fetches each value through a
 * callback, so it does not depend on where the values are stored. A code list, condition or group
 * that is missing or blank stays unset; one that cannot be parsed also stays unset but adds a
 * message to problems, and reading goes on. Both parsers reject a text as a whole instead of
 * keeping its good parts.
 */
#include "reconciliation/conflicts/ConflictSettings.h"

#include "base/Digits.h"

#include <QRegularExpression>

namespace reconciliation {

namespace {

QString malformed(const QString& key) {
    return QStringLiteral("تنظيم %1 نادرست است و ناديده گرفته شد").arg(key);
}

} // namespace

// The only columns a condition may name, in the spelling that goes into the SQL. ConflictQueries
// passes the same list to toSql.
const QStringList& detailConditionColumns() {
    static const QStringList columns = {QStringLiteral("ACC_DET_CODE"), QStringLiteral("ACC_DET_DESC"),
                                        QStringLiteral("ACC_DET_GROUP_CODE"), QStringLiteral("Status")};
    return columns;
}

// "12, 034" gives 12 and 034, with the zero kept. An empty part fails the digits test, so "12,,3",
// a trailing comma or an empty text yields nullopt.
std::optional<QStringList> parseCodeList(const QString& text) {
    QStringList codes;
    for (const QString& part : withAsciiDigits(text).split(QLatin1Char(','))) {
        const QString code = part.trimmed();
        static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
        if (!digits.match(code).hasMatch()) return std::nullopt;
        codes << code;
    }
    return codes;
}

// "acc_det_code >= '12'; Status = 1" gives two terms, on ACC_DET_CODE and on Status. The text is
// cut at semicolons before quotes are looked at, so a value cannot contain one. A blank text gives
// an empty condition, not an error.
std::optional<PickerCondition> parseDetailCondition(const QString& text, QString* error) {
    // Longer operators first, so that "<=" is not read as "<".
    static const QRegularExpression term(QStringLiteral("^\\s*([A-Za-z_][A-Za-z0-9_]*)\\s*(<>|<=|>=|=|<|>|"
                                                        "contains\\b|begins\\b)\\s*(.*?)\\s*$"),
                                         QRegularExpression::CaseInsensitiveOption);
    PickerCondition condition;
    for (const QString& part : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (part.trimmed().isEmpty()) continue;
        const QRegularExpressionMatch m = term.match(part);
        if (!m.hasMatch()) {
            if (error) *error = part.trimmed();
            return std::nullopt;
        }
        QString column;
        // The name is matched without regard to case, and the listed spelling is used from here on
        // instead of the typed one.
        for (const QString& c : detailConditionColumns())
            if (c.compare(m.captured(1), Qt::CaseInsensitive) == 0) column = c;
        if (column.isEmpty()) {
            if (error) *error = m.captured(1);
            return std::nullopt;
        }
        QString value = m.captured(3);
        // Removes the outer quotes and halves doubled ones, so 'a''b' becomes a'b. The length test
        // keeps a single quote character from counting as both the opening and the closing one.
        if (value.size() >= 2 && value.startsWith(QLatin1Char('\'')) && value.endsWith(QLatin1Char('\'')))
            value = value.mid(1, value.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
        // The pattern ignores case, so an operator typed as CONTAINS is brought to lower case
        // here.
        condition.where(column, m.captured(2).toLower(), value);
    }
    return condition;
}

ConflictSettings ConflictSettings::read(const std::function<QVariant(const QString& key)>& value) {
    ConflictSettings s;
    auto text = [&](const char* key) { return value(QString::fromLatin1(key)); };
    s.AppName = text("AppName").toString();
    s.SaleDB = text("SaleDB").toString();
    const QVariant left = text("LeftDetCode");
    if (!left.isNull()) {
        bool ok = false;
        const int n = withAsciiDigits(left.toString().trimmed()).toInt(&ok);
        // Zero and negative numbers are reported like text that is no number, since the setting
        // has to be a positive count.
        if (ok && n > 0)
            s.LeftDetCode = n;
        else
            s.problems << malformed(QStringLiteral("LeftDetCode"));
    }
    const std::pair<const char*, std::optional<QStringList>*> lists[] = {
        {"DifAgent1", &s.DifAgent1}, {"DifAgent2", &s.DifAgent2}, {"DifAgentAll", &s.DifAgentAll}};
    // A blank list is skipped without a message. For DifAgentAll, unset means that
    // currentSubsidiaries applies no limit.
    for (const auto& [key, list] : lists) {
        const QVariant v = text(key);
        if (v.isNull() || v.toString().trimmed().isEmpty()) continue;
        *list = parseCodeList(v.toString().trimmed());
        if (!*list) s.problems << malformed(QString::fromLatin1(key));
    }
    const QVariant condition = text("DifDetVaVs1");
    if (!condition.isNull() && !condition.toString().trimmed().isEmpty()) {
        if (auto c = parseDetailCondition(condition.toString()))
            s.DifDetVaVs1 = *c;
        else
            s.problems << malformed(QStringLiteral("DifDetVaVs1"));
    }
    const QVariant group = text("DifDetVaVs2");
    if (!group.isNull() && !group.toString().trimmed().isEmpty()) {
        bool ok = false;
        const qint64 id = withAsciiDigits(group.toString().trimmed()).toLongLong(&ok);
        // Unlike LeftDetCode, any whole number that fits in 64 bits is accepted as the group, zero
        // included.
        if (ok)
            s.DifDetVaVs2 = id;
        else
            s.problems << malformed(QStringLiteral("DifDetVaVs2"));
    }
    return s;
}

} // namespace reconciliation
