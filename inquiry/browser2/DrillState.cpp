/*
 * Keeps the path of an account browser: a browse at one of eight levels, then drill steps from it,
 * each listing taking nine period arguments plus six codes. browse(), drill(), back() and
 * refresh() change the shared path first and return a DrillStep; the caller runs its listing and
 * then calls listed(), which decides whether a further drill is possible. drill() stores the row
 * being left before showDrill() builds arguments from the stored codes, and back() drops a stored
 * code before relisting. turnover() and autoAnalysis() only read the path.
 */
#include "inquiry/browser2/DrillState.h"

#include "base/Digits.h"
#include "chart/CodeService.h"

namespace inquiry {

namespace {

// The text tables are indexed by level, 0 to 7, so an entry added or moved in one must be matched
// in the others and in kOffered; valid() keeps any other level from reaching them.
const char* const kProcedures[] = {"ReviewGroup",  "ReviewMain",      "ReviewAgent", "ReviewAgentSub",
                                   "ReviewDetail", "ReviewDetailSub", "ReviewCost",  "ReviewCostSub"};
const char* const kTitles[] = {"مرور در سطح گروه",         "مرور در سطح كل",   "مرور در سطح معين",
                               "مرور در سطح معين در معين", "مرور در سطح5",     "مرور در سطح6",
                               "مرور در سطح مركز1",        "مرور در سطح مركز2"};
const char* const kContext[] = {"مرور گروه ", "مرور كل ",   "مرور معين ",    "مرور معين در معين ",
                                "مرور سطح5 ", "مرور سطح6 ", "مرور مركز(1) ", "مرور مركز(2) "};
const char* const kSuffix[] = {"",
                               " به ريز كل ",
                               " به ريز معين ",
                               " به ريز معين در معين ",
                               " به ريز سطح5 ",
                               " به ريز سطح6 ",
                               " به ريز مركز1 ",
                               " به ريز مركز2 "};

// The drill levels a browse of each level offers.
const QList<int> kOffered[] = {{1, 2, 3, 4, 5, 6, 7}, {2, 3, 4, 5, 6, 7}, {3, 4, 5, 6, 7}, {4, 5, 6, 7},
                               {1, 2, 3, 5, 6, 7},    {1, 2, 3, 4, 6, 7}, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}};

bool valid(int level) {
    return level >= 0 && level < DrillState::kLevels;
}

// The argument order is the priority: callers pass the deepest level first, so its code wins over
// its parents'. All empty gives an empty text.
QString firstOf(std::initializer_list<QString> codes) {
    for (const QString& c : codes)
        if (!c.isEmpty()) return c;
    return QString();
}

DrillStep refused(const QString& text, bool critical = false) {
    DrillStep s;
    s.refusal = text;
    s.critical = critical;
    return s;
}

} // namespace

QString ReviewListing::procedure() const {
    return valid(level) ? QString::fromLatin1(kProcedures[level]) : QString();
}

QString DrillState::browseTitle(int level) {
    return valid(level) ? QString::fromUtf8(kTitles[level]) : QString();
}

QString DrillState::contextLabel(int level) {
    return valid(level) ? QString::fromUtf8(kContext[level]) : QString();
}

QString DrillState::captionSuffix(int level) {
    return valid(level) ? QString::fromUtf8(kSuffix[level]) : QString();
}

// Listed codes are whole codes: the account levels carry their parents' digits, the second cost
// centre its first centre's.
int DrillState::codeLength(int level) const {
    switch (level) {
    case 0:
        return m_lengths.group;
    case 1:
        return m_lengths.mainFull();
    case 2:
        return m_lengths.agentFull();
    case 3:
        return m_lengths.agentSubFull();
    case 4:
        return m_lengths.detail1;
    case 5:
        return m_lengths.detail2;
    case 6:
        return m_lengths.cost1;
    case 7:
        return m_lengths.costSubFull();
    }
    return 0;
}

// Starts with every drill button off, so nothing an earlier path enabled survives. An invalid
// level, such as the -1 before any browse, leaves even the back button off.
void DrillState::browseButtons(int level) {
    drillEnabled.fill(false);
    if (valid(level)) {
        drillEnabled[0] = true;
        for (int k : kOffered[level])
            drillEnabled[k] = true;
    }
    browseEnabled = false;
}

// The code is stored exactly as listed because it goes out again as an argument; only the label
// trims it. Levels 2 to 5 are stored a second time in matchCode, which autoAnalysis() reads.
void DrillState::remember(int level, const ReviewRow& row) {
    if (!valid(level)) return;
    levelCode[level] = row.code;
    levelDesc[level] = row.desc.trimmed();
    if (level >= 2 && level <= 5) matchCode[level] = row.code;
    contextFrom(level);
}

void DrillState::contextFrom(int level) {
    if (!valid(level)) return;
    contextText = contextLabel(level) + levelCode[level].trimmed() + QStringLiteral(" - ") + levelDesc[level];
}

// A level left on the way back takes with it the match codes of the deeper levels it stood for.
void DrillState::forget(int level) {
    if (!valid(level)) return;
    levelCode[level].clear();
    levelDesc[level].clear();
    if (level == 2 || level == 4) matchCode[level + 1].clear();
    if (level >= 2 && level <= 5) matchCode[level].clear();
}

// One argument holds the deepest account above the target level. With 101 stored for level 1 and
// 10105 for level 2, a drill to 4 sends 10105, a drill to 2 sends 101 and a drill to 1 sends no
// account.
QVariantList DrillState::drillCodes(int level) const {
    QString account;
    if (level == 2)
        account = levelCode[1];
    else if (level == 3)
        account = firstOf({levelCode[2], levelCode[1]});
    else if (level >= 4)
        account = firstOf({levelCode[3], levelCode[2], levelCode[1]});
    return {levelCode[0], account, levelCode[4], levelCode[5], firstOf({levelCode[7], levelCode[6]}),
            QString()};
}

DrillStep DrillState::browse(int level, const ReviewPeriod& p, const QString& typedCode, const QString& dsc) {
    if (!valid(level)) return {};
    if (const QString problem = p.problem(); !problem.isEmpty()) return refused(problem);
    QString code = withAsciiDigits(typedCode.trimmed());
    if (!code.isEmpty() && !codes::isDigitText(code)) return refused(codes::codeDigitsOnlyMessage());
    // A length of 0 switches off both the length check and the padding below.
    const int length = codeLength(level);
    if (length > 0 && code.size() > length) return refused(CodeService::tooLongMessage());
    // A short entry is padded only at levels 4 to 7. With a length of 5, the entry 12 grows to
    // five characters at level 4 but stays 12 at level 1.
    if (level >= 4 && !code.isEmpty() && length > 0) code = codes::fillLeft(code, length);

    browseButtons(level);
    QVariantList codeArgs{QString(), QString(), QString(), QString(), QString()};
    // Levels 1 to 3 share one place and levels 6 and 7 another, the same places drillCodes()
    // fills: a level 3 code lands at index 1, a level 7 code at index 4.
    const int at = level == 0 ? 0 : level <= 3 ? 1 : level == 4 ? 2 : level == 5 ? 3 : 4;
    codeArgs[at] = code;
    DrillStep s;
    s.listing = true;
    s.shownCode = code;
    s.list.level = level;
    s.list.args = p.arguments() + codeArgs;
    s.list.args << dsc.trimmed();
    reviewTitle = browseTitle(level);
    reviewLevel = level;
    // Zero tells drill() that its next step starts from the browse grid.
    firstDrillLevel = 0;
    return s;
}

DrillStep DrillState::drill(int level, const ReviewPeriod& p, const ReviewRow& browseRow,
                            const ReviewRow& drillRow) {
    // Without a chosen row there is nothing to drill from; the path is not entered at all.
    if (level < 1 || level >= kLevels || !canDrill || !drillEnabled[level]) return {};
    if (const QString problem = p.problem(); !problem.isEmpty()) return refused(problem);
    contextText.clear();
    if (firstDrillLevel == 0) {
        firstDrillLevel = level;
        // A browse of level 4 offers level 5 as its first step only; the button returns when
        // back() reaches the browse grid.
        if (reviewLevel == 4) drillEnabled[5] = false;
    }
    if (level == firstDrillLevel)
        remember(reviewLevel, browseRow);
    else
        remember(drillStack.last(), drillRow);
    // Pushed only now, because remember() above needs last() to be still the level being left.
    drillStack << level;
    return showDrill(level, p);
}

// Shows a level already on the path again. Its context is the step before it: the browse row, read
// afresh, for the first drill level, else what was stored for the previous stack entry.
DrillStep DrillState::relist(int level, const ReviewPeriod& p, const ReviewRow& browseRow) {
    contextText.clear();
    canDrill = true;
    if (level == firstDrillLevel)
        remember(reviewLevel, browseRow);
    else if (const qsizetype at = drillStack.indexOf(level); at > 0)
        contextFrom(drillStack[at - 1]);
    return showDrill(level, p);
}

// The caption, the buttons and the listing of a drill level shown.
DrillStep DrillState::showDrill(int level, const ReviewPeriod& p) {
    caption = contextText + captionSuffix(level);
    drillLevel = level;
    // Levels up to the one shown are no longer offered, so the levels on the stack rise, an order
    // turnover() relies on. Index 0, the back button, is left as it is.
    for (int k = level; k >= 1; --k)
        drillEnabled[k] = false;
    drillShown = true;
    browseEnabled = false;
    DrillStep s;
    s.listing = true;
    s.list = {level, true, p.arguments() + drillCodes(level)};
    return s;
}

DrillStep DrillState::back(const ReviewPeriod& p, const ReviewRow& browseRow) {
    const qsizetype n = drillStack.size();
    if (n >= 2) {
        if (const QString problem = p.problem(); !problem.isEmpty()) return refused(problem);
        contextText.clear();
        canDrill = true;
        // Must come before relisting: on a return to level 4, drillCodes() would otherwise still
        // send the old level 4 code and narrow the list to it. With the path 1, 2, 4, this drops
        // level 2's code, frees button 4 and lists level 2 again under level 1's context.
        forget(drillStack[n - 2]);
        drillEnabled[drillStack.last()] = true;
        drillStack.removeLast();
        return relist(drillStack.last(), p, browseRow);
    }
    // The last step back runs no listing, so the period is not checked on this branch.
    contextText.clear();
    canDrill = true;
    drillStack.clear();
    drillLevel = 0;
    firstDrillLevel = 0;
    drillShown = false;
    browseButtons(reviewLevel);
    // Has to follow browseButtons(), which turns this flag off.
    browseEnabled = true;
    for (int l = 0; l < kLevels; ++l)
        forget(l);
    caption.clear();
    DrillStep s;
    s.toBrowse = true;
    return s;
}

DrillStep DrillState::refresh(const ReviewPeriod& p, const QString& typedCode, const QString& dsc,
                              const ReviewRow& browseRow) {
    // The grid on show decides what runs again, and the stack does not grow.
    if (drillShown && drillLevel > 0) {
        if (const QString problem = p.problem(); !problem.isEmpty()) return refused(problem);
        return relist(drillLevel, p, browseRow);
    }
    if (reviewLevel < 0) return {};
    return browse(reviewLevel, p, typedCode, dsc);
}

DrillStep DrillState::turnover(const ReviewPeriod& p, const ReviewRow& browseRow, const ReviewRow& drillRow,
                               const QString& yearText, int month, TurnoverRequest& out) const {
    const QString noCode = QStringLiteral("كد حساب انتخاب نشده است");
    if (reviewLevel < 0 || browseRow.code.isEmpty()) return refused(noCode, true);
    std::array<QString, kLevels> value;
    value[reviewLevel] = browseRow.code;
    if (!drillStack.isEmpty()) {
        if (drillRow.code.isEmpty()) return refused(noCode, true);
        const int top = drillStack.last();
        // With a browse of level 1 and drills to 2 and 4, value[1] comes from the browse row,
        // value[2] from the stored code and value[4] from the drill row.
        for (int l = firstDrillLevel; l < top; ++l)
            value[l] = levelCode[l];
        value[top] = drillRow.code;
    }
    if (const QString problem = p.problem(true); !problem.isEmpty()) return refused(problem);
    TurnoverRequest r;
    r.theYear = BrowserCalls::twoDigits(withAsciiDigits(yearText.trimmed()).toInt());
    r.theMonth = BrowserCalls::twoDigits(month);
    r.groupcode = value[0];
    r.kolcode = value[1];
    r.moiencode1 = value[2];
    r.moiencode2 = value[3];
    r.tafcode1 = value[4];
    r.tafcode2 = value[5];
    r.markazcode1 = value[6];
    r.markazcode2 = value[7];
    r.FromDate = p.periodFrom();
    r.ToDate = p.periodTo();
    r.DocNFrom = p.numberFrom();
    r.DocNTo = p.numberTo();
    r.myWhere = p.conditions();
    r.addressee = drillLevel >= 1 ? drillRow.desc : browseRow.desc;
    // Written only here, so a refusal leaves the caller's request untouched.
    out = r;
    return {};
}

DrillStep DrillState::autoAnalysis(const ReviewPeriod& p, const ReviewRow& browseRow,
                                   const ReviewRow& drillRow, bool amountsAndTracking, bool amounts,
                                   QVariantList& out) const {
    out.clear();
    if (const QString problem = p.problem(true); !problem.isEmpty()) return refused(problem);
    const QString noAgent = QStringLiteral("حساب معين انتخاب نشده است");
    QString m, d1, d2;
    if (drillLevel < 1) {
        if (reviewLevel != 2 && reviewLevel != 3) return refused(noAgent, true);
        if (browseRow.code.isEmpty()) return {};
        m = browseRow.code;
    } else {
        if (drillRow.code.isEmpty())
            return refused(QStringLiteral("حساب معين يا تفصيلي انتخاب نشده است"), true);
        const QString& c = drillRow.code;
        const bool agent = drillLevel == 2 || drillLevel == 3;
        // A subsidiary already on the path is kept while the row supplies the detail: with 10105
        // stored for level 2 and a level 4 row 00012, m is 10105 and d1 is 00012.
        if (!matchCode[2].isEmpty() || !matchCode[3].isEmpty()) {
            const QString kept = firstOf({matchCode[3], matchCode[2]});
            if (agent)
                m = c;
            else if (drillLevel == 4) {
                m = kept;
                d1 = c;
            } else if (drillLevel == 5) {
                m = kept;
                d1 = matchCode[4];
                d2 = c;
            } else {
                // A cost-centre level names no subsidiary row to match: nothing is sent.
                return {};
            }
        } else if (!matchCode[4].isEmpty() || !matchCode[5].isEmpty()) {
            // Here the path began at a detail, so the row must supply the subsidiary: from level 4
            // code 00012 to a level 2 row 10105, m is 10105, d1 is 00012 and d2 is empty.
            if (!agent) return refused(noAgent, true);
            m = c;
            d1 = matchCode[4];
            d2 = matchCode[5];
        } else {
            if (drillLevel >= 6) return {};
            if (!agent) return refused(noAgent, true);
            m = c;
        }
    }
    const ReviewPeriod::Mode mode = p.mode();
    out << (mode == ReviewPeriod::Numbers ? QString() : p.periodFrom())
        << (mode == ReviewPeriod::Numbers ? QString() : p.periodTo()) << QString() << m << d1 << d2
        << (amountsAndTracking ? 1 : 0) << (amounts ? 1 : 0);
    // Year-and-month mode sends eight arguments, the others ten; in date mode the two added here
    // are empty.
    if (mode != ReviewPeriod::YearMonth) out << p.numberFrom() << p.numberTo();
    return {};
}

} // namespace inquiry
