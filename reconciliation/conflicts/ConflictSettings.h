#pragma once

#include "chart/pickers/PickerCondition.h"

#include <functional>
#include <optional>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace reconciliation {

// The settings the discrepancy window reads when it opens. A malformed setting counts as not set,
// and its message is kept for the window to show.
struct ConflictSettings {
    QString AppName, SaleDB;
    int LeftDetCode = 3;
    // Code lists; not set: nullopt.
    std::optional<QStringList> DifAgent1, DifAgent2, DifAgentAll;
    // The condition on the detail accounts and the detail group also offered; empty when not set.
    PickerCondition DifDetVaVs1;
    std::optional<qint64> DifDetVaVs2;
    QStringList problems;

    bool multiBranch() const { return AppName.toUpper() == QLatin1String("TFINANCE"); }

    // `value` gives a setting's text, or a null QVariant when it is not set.
    static ConflictSettings read(const std::function<QVariant(const QString& key)>& value);
};

// A comma-separated list of codes (digits in any of the three forms, blanks around them); nothing
// for any other text.
std::optional<QStringList> parseCodeList(const QString& text);

// Terms "column operator value" separated by ";", all of which must hold: a column of the detail
// accounts named in detailConditionColumns, an operator of PickerCondition, a value (quotes around
// it dropped). Nothing, with the reason, for any other text.
std::optional<PickerCondition> parseDetailCondition(const QString& text, QString* error = nullptr);
const QStringList& detailConditionColumns();

} // namespace reconciliation
