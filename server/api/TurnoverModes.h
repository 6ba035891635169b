#pragma once

#include <optional>
#include <QString>

namespace server {

// The four views of an account's turnover, as the turnover procedure names them.
enum class TurnoverMode { Account, Total, Remain, Analysis };

inline QString turnoverModeText(TurnoverMode mode) {
    switch (mode) {
    case TurnoverMode::Account:
        return QStringLiteral("AccountTasvieh");
    case TurnoverMode::Total:
        return QStringLiteral("TotalTasvieh");
    case TurnoverMode::Remain:
        return QStringLiteral("RemainTasvieh");
    case TurnoverMode::Analysis:
        return QStringLiteral("AnalysisTasvieh");
    }
    return QString();
}

// The mode a text names, without regard to case; nothing for any other text.
inline std::optional<TurnoverMode> turnoverModeFromText(const QString& text) {
    for (TurnoverMode m :
         {TurnoverMode::Account, TurnoverMode::Total, TurnoverMode::Remain, TurnoverMode::Analysis})
        if (text.trimmed().compare(turnoverModeText(m), Qt::CaseInsensitive) == 0) return m;
    return std::nullopt;
}

} // namespace server
