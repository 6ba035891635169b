/*
 * Checks a closing line's range: blank ends are refused without a server call, then
 * CheckAgentRepeat decides whether it meets another line.
 */
#include "periods/closing/ClosingRangeCheck.h"

#include "platform/CConnection.h"

#include <QVariantList>

ClosingRangeCheck::Verdict ClosingRangeCheck::check(qint64 yearId, const QString& from, const QString& to,
                                                    qint64 self) const {
    if (from.trimmed().isEmpty() || to.trimmed().isEmpty())
        return {false, QStringLiteral("ازمعين تا معين را وارد كنيد"), false};
    m_conn.ClearErrors();
    QVariantList args{yearId, from.trimmed(), to.trimmed(), false, self};
    if (m_conn.ExecSP(QStringLiteral("CheckAgentRepeat"), args) == CConnection::kCallFailed)
        return {false, m_conn.FirstErrorText(), true};
    // Slot 3 goes in as false and is read back after the call; true means the range is repeated.
    if (args.value(3).toBool()) return {false, QStringLiteral("محدوده معين تكراري است"), false};
    return {true, QString(), false};
}
