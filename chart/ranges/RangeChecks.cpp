/*
 * Decides whether a typed account code or range may be saved, and turns the bounds of an accepted
 * range into the text to store. Each check trims its input and returns at the first failure; all
 * but the detail range end with a look-up through RangeQueries. Nothing is written here: the
 * caller shows the message and stores the bounds.
 */
#include "chart/ranges/RangeChecks.h"

#include "chart/ranges/RangeQueries.h"

using codes::fillLeft;
using codes::isDigitText;
using codes::isPositiveDigitText;

namespace {
RangeChecks::Result refused(const QString& message = QString()) {
    return {false, message, {}, {}};
}
RangeChecks::Result accepted(const QString& from = QString(), const QString& to = QString()) {
    return {true, QString(), from, to};
}
} // namespace

// The typed length alone picks the level: with lengths 2 and 5, 7 becomes 07, 70 stays as it is
// and 701 becomes 00701.
QString RangeChecks::costBound(const QString& typed) const {
    const QString t = typed.trimmed();
    return fillLeft(t, t.size() <= m_len.cost1 ? m_len.cost1 : m_len.costSubFull());
}

QString RangeChecks::detailBound(const QString& typed) const {
    return fillLeft(typed.trimmed(), m_len.detail1);
}

RangeChecks::Result RangeChecks::checkAgentCode(const QString& code, AgentWindow window) const {
    const QString c = code.trimmed();
    if (c.size() != m_len.agentFull() && c.size() != m_len.agentSubFull())
        return refused(window == AgentWindow::Cost ? QStringLiteral("طول كد حساب معين غلط است")
                                                   : QStringLiteral("طول كد معين غلط است"));
    if (!isPositiveDigitText(c)) return refused();
    if (!m_q.subsidiaryExists(c, window == AgentWindow::Cost))
        return refused(QStringLiteral("حساب معين تعريف نشده است  "));
    // An account check has no bounds to hand back; only ok counts.
    return accepted();
}

RangeChecks::Result RangeChecks::checkMainCode(const QString& code) const {
    const QString c = code.trimmed();
    if (c.size() != m_len.mainFull()) return refused(QStringLiteral("طول كد حساب كل غلط است"));
    if (!isPositiveDigitText(c)) return refused();
    if (!m_q.generalAccountExists(c)) return refused(QStringLiteral("حساب كل تعريف نشده است  "));
    return accepted();
}

// The readers of the ranges compare codes with the stored bounds as text, so the order of a range
// is decided on the stored (filled) texts: 70..7001 is stored "70".."07001", which is reversed.
RangeChecks::Result RangeChecks::checkCostRange(const QString& from, const QString& to) const {
    const QString f = from.trimmed(), t = to.trimmed();
    if (!isDigitText(f) || !isDigitText(t)) return refused(QStringLiteral("مقادير مركزارزش درست نيست"));
    const QString pf = costBound(f), pt = costBound(t);
    // Equal bounds pass. With lengths 2 and 5, 7..12 is compared as 07..12 and passes, though the
    // typed texts would sort the other way round.
    if (!isPositiveDigitText(f) || !isPositiveDigitText(t) || pt < pf)
        return refused(QStringLiteral("محدوده مركزارزش درست نيست"));
    if (f.size() > m_len.costSubFull() || t.size() > m_len.costSubFull())
        return refused(QStringLiteral("طول كد بزرگتر از مقدار مجاز است"));
    // Looked up in the stored form; both ends must exist, while the codes between them need not.
    for (const QString& bound : {pf, pt})
        if (!m_q.costCentreExists(bound)) return refused(QStringLiteral("مركز ارزش تعريف نشده است  "));
    return accepted(pf, pt);
}

RangeChecks::Result RangeChecks::checkDetailRange(const QString& lower, const QString& upper) const {
    const QString l = lower.trimmed(), u = upper.trimmed();
    if (!isDigitText(l) || !isDigitText(u)) return refused(QStringLiteral("مقادير تفصيلي درست نيست"));
    if (l.size() > m_len.detail1 || u.size() > m_len.detail1)
        return refused(QStringLiteral("طول كد بزرگتر از مقدار مجاز است"));
    // Both bounds get one length, so text order equals number order: with length 5, 9..10 becomes
    // 00009..00010. The length test comes first because a longer text would break that.
    const QString pl = detailBound(l), pu = detailBound(u);
    if (!isPositiveDigitText(l) || !isPositiveDigitText(u) || pu < pl)
        return refused(QStringLiteral("محدوده تفصيلي درست نيست "));
    return accepted(pl, pu);
}
