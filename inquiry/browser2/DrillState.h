#pragma once

#include "base/Codes.h"
#include "inquiry/browser2/ReviewPeriod.h"
#include "inquiry/turnover/TurnoverRequest.h"

#include <array>
#include <QList>
#include <QString>
#include <QVariantList>

namespace inquiry {

// The code and description of a grid's current row (empty when there is none).
struct ReviewRow {
    QString code, desc;
};

// What the window lists next: the procedure of `level` with its fifteen arguments, into the
// browse grid or the drill grid.
struct ReviewListing {
    int level = -1;
    bool drill = false;
    QVariantList args;
    QString procedure() const;
};

// The outcome of a command: a refusal (nothing changed), a listing to run, or neither.
struct DrillStep {
    QString refusal;
    bool critical = false; // the refusal's box: critical "هشدار", else exclamation "اخطار"
    bool listing = false;
    ReviewListing list;
    QString shownCode;     // a browse's code as padded, for the filter box
    bool toBrowse = false; // Back returned to the browse listing
};

// The new account browser's path: the level browsed, the drill steps taken from it, the codes
// chosen on the way and the buttons offered. Every command checks the period before it changes
// anything, so a refused command leaves the path and both grids as they were.
class DrillState {
public:
    static constexpr int kLevels = 8;

    int reviewLevel = -1;
    int drillLevel = -1;
    int firstDrillLevel = 0;
    QList<int> drillStack;
    bool canDrill = false;
    QString contextText, caption, reviewTitle;
    std::array<QString, kLevels> levelCode, levelDesc;
    std::array<QString, 6> matchCode; // levels 2 to 5
    std::array<bool, kLevels> drillEnabled{};
    bool browseEnabled = true;
    bool drillShown = false;

    explicit DrillState(codes::CodeLengths lengths = {}) : m_lengths(lengths) {}

    DrillStep browse(int level, const ReviewPeriod& p, const QString& typedCode, const QString& dsc);
    DrillStep drill(int level, const ReviewPeriod& p, const ReviewRow& browseRow, const ReviewRow& drillRow);
    DrillStep back(const ReviewPeriod& p, const ReviewRow& browseRow);
    DrillStep refresh(const ReviewPeriod& p, const QString& typedCode, const QString& dsc,
                      const ReviewRow& browseRow);
    // After a listing: whether its grid's current row has a code.
    void listed(bool rowHasCode) { canDrill = rowHasCode; }

    // The turnover window's request for the current rows; a refusal when no account is chosen or
    // the period is incomplete.
    DrillStep turnover(const ReviewPeriod& p, const ReviewRow& browseRow, const ReviewRow& drillRow,
                       const QString& yearText, int month, TurnoverRequest& out) const;

    // Automatic matching's arguments: from, to, the general account (always empty), subsidiary,
    // two detail codes, the two flags and, outside year-and-month mode, the voucher numbers.
    // Empty with neither refusal nor arguments: a silent stop.
    DrillStep autoAnalysis(const ReviewPeriod& p, const ReviewRow& browseRow, const ReviewRow& drillRow,
                           bool amountsAndTracking, bool amounts, QVariantList& out) const;

    // Arguments 10 to 15 of a drill step to `level`, from the codes remembered.
    QVariantList drillCodes(int level) const;

    static QString browseTitle(int level);
    static QString contextLabel(int level);
    static QString captionSuffix(int level);
    int codeLength(int level) const;

private:
    void browseButtons(int level);
    void remember(int level, const ReviewRow& row);
    void contextFrom(int level);
    void forget(int level);
    DrillStep relist(int level, const ReviewPeriod& p, const ReviewRow& browseRow);
    DrillStep showDrill(int level, const ReviewPeriod& p);

    codes::CodeLengths m_lengths;
};

} // namespace inquiry
