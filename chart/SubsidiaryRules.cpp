/*
 * Cuts the parent's digits from the front of a typed code and asks chartqueries for the account
 * they name, then derives the nature choice from that account's kind. The code lengths come from
 * the shared CodeService, so the cut matches the save checks.
 */
#include "chart/SubsidiaryRules.h"

#include "chart/ChartQueries.h"

QVariant SubsidiaryRules::mainOfCode(const QString& typed) const {
    if (typed.trimmed().isEmpty()) return {};
    return chartqueries::mainIdByCode(m_conn, typed.left(m_codes.lengths().mainFull()));
}

QVariant SubsidiaryRules::agentOfCode(const QString& typed) const {
    if (typed.trimmed().isEmpty()) return {};
    return chartqueries::agentIdByFullCode(m_conn, typed.left(m_codes.lengths().agentFull()));
}

SubsidiaryRules::Nature SubsidiaryRules::natureOf(const QVariant& mainId) const {
    if (mainId.isNull() || mainId.toString().isEmpty()) return {0, false};
    const QVariant kind = chartqueries::mainKind(m_conn, mainId);
    // An account that is not found sets no option, so the present choice stays and remains
    // editable.
    if (!kind.isValid()) return {std::nullopt, true};
    switch (kind.toInt()) {
    case 1:
        return {1, false};
    case 2:
        return {2, false};
    // Kind 0, which also stands for a stored null, and unknown kinds count as neutral.
    default:
        return {0, true};
    }
}

QString SubsidiaryRules::linkEntity(int level) {
    // Any level other than 6 gets the fifth-level title.
    return level == 6 ? QStringLiteral("گروه تفصيلي سطح ششم") : QStringLiteral("گروه تفصيلي سطح پنجم");
}

QString SubsidiaryRules::linkKey(const QString& accountCode, const QVariant& groupId) const {
    // A link without a group ends in the dash.
    return accountCode.trimmed() + QLatin1Char('-') + chartqueries::detailGroupCode(m_conn, groupId);
}
