/*
 * Turns typed codes into stored ones and cuts stored ones into parent and own part, working by
 * digit position on text. The lengths in `m_l` steer it all: fullLength gives the size of a
 * level's complete code, check validates and fills to that size, and parentCode and ownPart then
 * take digits from its left and right ends. They therefore expect a code already filled by check.
 * The agreement, prefix and padding methods also take codes as the user typed them, before any
 * filling.
 */
#include "chart/CodeService.h"

#include "base/Digits.h"

using codes::fillLeft;
using codes::fillRight;

QString CodeService::tooLongMessage() {
    return QStringLiteral("طول كد بزرگتر از مقدار مجاز است");
}
QString CodeService::exactLengthMessage(int length) {
    return QStringLiteral("طول كد بايد") + QString::number(length) + QStringLiteral(" رقمي باشد");
}
QString CodeService::prefixRefusalMessage() {
    return QStringLiteral("كد با پيشوند حساب تفصيلي همخواني ندارد");
}

// A full code includes the digits of its parents, so an Agent code is measured with its group and
// general account.
int CodeService::fullLength(Level level) const {
    switch (level) {
    case Level::Group:
        return m_l.group;
    case Level::Main:
        return m_l.mainFull();
    case Level::Agent:
        return m_l.agentFull();
    case Level::AgentSub:
        return m_l.agentSubFull();
    case Level::Detail:
        return m_l.detail1;
    case Level::Cost1:
        return m_l.cost1;
    case Level::Cost2:
        return m_l.costSubFull();
    }
    // Reached only by a value outside the enum.
    return 0;
}

CodeService::Check CodeService::check(Level level, const QString& typed) const {
    // Codes typed in Persian or Arabic-Indic digits are the same codes, kept in ASCII.
    const QString t = withAsciiDigits(typed.trimmed());
    const int length = fullLength(level);
    Check r;
    if (t.size() > length) {
        r.message = tooLongMessage();
        return r;
    }
    if (!t.isEmpty() && !codes::isDigitText(t)) {
        r.message = codes::codeDigitsOnlyMessage();
        return r;
    }
    // An empty text or the value zero leaves with `ok` false and no message, which makes the
    // refusal silent.
    if (!codes::isPositiveDigitText(t)) return r;
    switch (level) {
    case Level::Group:
        // Filled on the right, since the leading digit carries the group: with length 2, "1"
        // becomes "10".
        r.code = fillRight(t, length);
        break;
    case Level::Main:
    case Level::Agent:
    case Level::AgentSub:
        // Longer codes were refused above, so only short ones are left to catch. They are not
        // filled, because zeros would move the digits that name the parent.
        if (t.size() < length) {
            r.message = exactLengthMessage(length);
            return r;
        }
        r.code = t;
        break;
    case Level::Detail:
    case Level::Cost1:
    case Level::Cost2:
        // Filled on the left, which keeps the number's value: with length 5, "42" becomes "00042".
        r.code = fillLeft(t, length);
        break;
    }
    r.ok = true;
    return r;
}

QString CodeService::parentCode(Level level, const QString& fullCode) const {
    const QString t = fullCode.trimmed();
    switch (level) {
    case Level::Main:
        return t.left(m_l.group);
    case Level::Agent:
        return t.left(m_l.mainFull());
    case Level::AgentSub:
        return t.left(m_l.agentFull());
    case Level::Cost2:
        return t.left(m_l.cost1);
    default:
        return QString();
    }
}

QString CodeService::ownPart(Level level, const QString& fullCode) const {
    const QString t = fullCode.trimmed();
    switch (level) {
    case Level::Agent:
        return t.right(m_l.ledger1);
    case Level::AgentSub:
        return t.right(m_l.ledger2);
    case Level::Cost2:
        return t.right(m_l.cost2);
    // The other levels store their code whole.
    default:
        return t;
    }
}

bool CodeService::agreesWithParent(Level level, const QString& parentText, const QString& code) const {
    if (parentText.isEmpty()) return true;
    // Cost centres are filled on the left, so a typed code may lack leading zeros and a plain
    // comparison by position would fail.
    if (level == Level::Cost2)
        return sameCostCentreHead(parentText.left(m_l.cost1).trimmed(), code.left(m_l.cost1));
    // Taking the level's own digits from the full length leaves the parent's length. With lengths
    // 1, 2 and 3 for group, general account and subsidiary, n is 6 - 3 = 3, so a parent text
    // starting "123" agrees with "123456".
    const int n = fullLength(level) - (level == Level::Main       ? m_l.main
                                       : level == Level::Agent    ? m_l.ledger1
                                       : level == Level::AgentSub ? m_l.ledger2
                                                                  : 0);
    return parentText.left(n) == code.left(n);
}

// Each zero dropped from the parent shortens the compared head by one. With cost1 = 3, parent
// "012" becomes "12" and n = 2; a typed "1205" gives the head "120", whose first two digits match.
bool CodeService::sameCostCentreHead(const QString& parentText, const QString& code) const {
    QString a = parentText, b = code;
    if (a.isEmpty() || b.isEmpty()) return true;
    int zeros = 0;
    // The last character is kept, so a code of zeros ends as "0" and not as an empty text.
    while (a.size() > 1 && a.startsWith(QLatin1Char('0'))) {
        a.remove(0, 1);
        ++zeros;
    }
    while (b.size() > 1 && b.startsWith(QLatin1Char('0')))
        b.remove(0, 1);
    const int n = m_l.cost1 - zeros;
    return a.left(n) == b.left(n);
}

QString CodeService::applyDetailPrefix(const QString& prefix, const QString& typed, QString* refusal) const {
    const QString p = prefix.trimmed(), t = typed.trimmed();
    if (refusal) refusal->clear();
    // A text that already begins with the prefix is returned unchanged, so applying the prefix
    // again to a result does no harm.
    if (p.isEmpty() || t.isEmpty() || typed.startsWith(p)) return typed;
    const int d1 = m_l.detail1;
    const int k = int(p.size() + t.size());
    // With prefix "9" and five digits, "42" gets two zeros between and becomes "90042".
    if (k < d1) return p + QString(d1 - k, QLatin1Char('0')) + t;
    if (k == d1) return p + t;
    // The prefix takes the first places and `keep` digits remain. With prefix "9" and five digits,
    // "01234" drops its "0" and becomes "91234", while "12345" would lose a "1" and is refused. A
    // prefix as long as the level keeps none.
    const int keep = std::max(0, d1 - int(p.size()));
    const QString dropped = t.left(t.size() - keep);
    if (codes::isPositiveDigitText(dropped) || !codes::isDigitText(dropped)) {
        if (refusal) *refusal = prefixRefusalMessage();
        return typed;
    }
    return p + t.right(keep);
}

// With levels of 3 and 2 digits, "7" becomes "007" and "1205" becomes "01205". A code of exactly 3
// digits, or of 5 and more, is returned as typed.
QString CodeService::padRowCode(const QString& typed, int first, int second) {
    const QString t = typed.trimmed();
    const int n = int(t.size());
    if (n < first) return fillLeft(t, first);
    if (n > first && n < first + second) return fillLeft(t, first + second);
    return typed;
}

QString CodeService::padRowDetail(const QString& typed) const {
    return padRowCode(typed, m_l.detail1, m_l.detail2);
}
QString CodeService::padRowCost(const QString& typed) const {
    return padRowCode(typed, m_l.cost1, m_l.cost2);
}

// Both dashes stay when a code is empty, so each code keeps its place in the text.
QString CodeService::codesText(const QString& agent, const QString& detail, const QString& cost) {
    return agent.trimmed() + QLatin1Char('-') + detail.trimmed() + QLatin1Char('-') + cost.trimmed();
}
