/*
 * Turns the active Preferences rows into the chart's code lengths, and builds the description
 * folding as SQL from the pairs in codes::descriptionFoldings().
 */
#include "server/chart/ChartCodes.h"

#include "server/Session.h"

#include <QList>
#include <utility>

namespace server {

namespace {

// Takes leading digits only: "12 x" gives 12, "x12" or an empty value 0. The cut to four digits
// keeps toInt in range.
int lengthValue(const QVariant& v) {
    QString digits;
    for (QChar c : v.toString().trimmed()) {
        if (!c.isDigit()) break;
        digits += c;
    }
    return digits.isEmpty() ? 0 : digits.left(4).toInt();
}

} // namespace

CodeLengths readCodeLengths(Session& s) {
    CodeLengths l;
    const RowSet r = s.select(
        QStringLiteral("SELECT PreferenceKey, PrefVarCharValue FROM Preferences WHERE PrefState = 1"));
    const std::pair<const char*, int CodeLengths::*> keys[] = {
        {"groupsize", &CodeLengths::group},     {"mainsize", &CodeLengths::main},
        {"ledger1size", &CodeLengths::ledger1}, {"ledger2size", &CodeLengths::ledger2},
        {"detail1size", &CodeLengths::detail1}, {"detail2size", &CodeLengths::detail2},
        {"cost1size", &CodeLengths::cost1},     {"cost2size", &CodeLengths::cost2}};
    for (int i = 0; i < r.rowCount(); ++i) {
        const QString key = r.value(i, 0).toString().trimmed().toLower();
        // Unknown keys are ignored; if a key occurs twice, the row read later wins.
        for (const auto& [name, member] : keys)
            if (key == QLatin1String(name)) l.*member = lengthValue(r.value(i, 1));
    }
    return l;
}

QString foldActualDescSql(const QString& column) {
    QString expr = column;
    // The first pair ends up innermost, so later pairs act on its output: replace(replace(column,
    // 'a', 'b'), 'c', 'd').
    for (const auto& [from, to] : codes::descriptionFoldings())
        expr = QStringLiteral("replace(%1, '%2', '%3')").arg(expr, from, to);
    return expr;
}

} // namespace server
