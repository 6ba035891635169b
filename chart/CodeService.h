#pragma once

#include "base/Codes.h"

#include <QString>

// The account-code rules of the chart, for every window, voucher and report that reads or writes a
// code: lengths per level, filling, parents and own parts, the detail prefix and the padding of a
// voucher row's codes. Codes are digit texts throughout, never numbers, so any length works.
class CodeService {
public:
    enum class Level { Group, Main, Agent, AgentSub, Detail, Cost1, Cost2 };

    // The outcome of checking a typed code. A refusal without a message is silent (an empty code or
    // the value zero); `code` is the code as it is stored.
    struct Check {
        bool ok = false;
        QString message;
        QString code;
    };

    explicit CodeService(const codes::CodeLengths& lengths) : m_l(lengths) {}
    const codes::CodeLengths& lengths() const { return m_l; }

    // Digits of the level's full code.
    int fullLength(Level level) const;
    // Length, digits and value of a typed full code, and the code filled as the level stores it:
    // groups on the right, detail accounts and cost centres on the left, general and subsidiary
    // codes exactly as long as their level.
    Check check(Level level, const QString& typed) const;

    // The parent's full code within a full code (general account -> its group, subsidiary -> its
    // general account, second-level subsidiary -> its subsidiary, cost centre 2 -> cost centre 1);
    // empty for the levels without a parent.
    QString parentCode(Level level, const QString& fullCode) const;
    // The part a level stores of its full code (the last digits for subsidiaries and cost centre 2).
    QString ownPart(Level level, const QString& fullCode) const;
    // Whether the parent's text (a combo's text, beginning with the parent's full code) agrees with
    // the typed code; an empty parent text agrees.
    bool agreesWithParent(Level level, const QString& parentText, const QString& code) const;
    // Whether the level-1 part of a typed level-2 cost-centre code agrees with the chosen level-1
    // centre, leading zeros not counting.
    bool sameCostCentreHead(const QString& parentText, const QString& code) const;

    // The detail prefix applied to a typed detail code; a prefix that would take the place of a
    // typed digit other than a leading zero refuses the code with `refusal` set.
    QString applyDetailPrefix(const QString& prefix, const QString& typed, QString* refusal) const;

    // A voucher row's detail or cost-centre code padded with leading zeros to its first or to both
    // levels; codes of other lengths stay as typed.
    QString padRowDetail(const QString& typed) const;
    QString padRowCost(const QString& typed) const;
    // The codes text of a voucher row: subsidiary, detail and cost-centre code joined by "-".
    static QString codesText(const QString& agent, const QString& detail, const QString& cost);

    // The description as search and Actual_desc compare it.
    static QString foldDescription(const QString& text) { return codes::foldActualDesc(text); }

    static QString tooLongMessage();
    static QString exactLengthMessage(int length);
    static QString prefixRefusalMessage();

private:
    static QString padRowCode(const QString& typed, int first, int second);
    codes::CodeLengths m_l;
};
