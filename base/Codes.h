#pragma once

#include <QList>
#include <QString>
#include <utility>

// The chart's codes as values: the digit counts of the code levels and the text rules of codes
// and descriptions, shared by the windows and the server side.
namespace codes {

// The digit counts of the chart's code levels, as the location's settings give them.
struct CodeLengths {
    int group = 0;   // Groupsize
    int main = 0;    // Mainsize
    int ledger1 = 0; // Ledger1size
    int ledger2 = 0; // Ledger2size
    int detail1 = 0; // Detail1size
    int detail2 = 0; // Detail2size
    int cost1 = 0;   // Cost1size
    int cost2 = 0;   // Cost2size

    int mainFull() const { return group + main; }
    int agentFull() const { return group + main + ledger1; }
    int agentSubFull() const { return group + main + ledger1 + ledger2; }
    int costSubFull() const { return cost1 + cost2; }
};

// A code is a text of decimal digits; these never turn it into a number, so codes of any length work.
bool isDigitText(const QString& text);
// True when the digits name a value above zero.
bool isPositiveDigitText(const QString& text);
// The code without its leading zeros ("0" stays "0").
QString withoutLeadingZeros(const QString& digits);
// Group codes are filled with "0" on the right, detail and cost-centre codes on the left.
QString fillRight(const QString& code, int length);
QString fillLeft(const QString& code, int length);
// The upper end of a range of codes that begin with `code`: filled with "9" on the right.
QString fillRightNines(const QString& code, int length);

// The refusal of a code that holds anything but digits.
QString codeDigitsOnlyMessage();

// The description folded for search (Actual_desc): no blanks, "-" or tatweel, and the Persian and
// Arabic forms of yeh and kaf as one.
QString foldActualDesc(const QString& text);
// What the description folding removes (mapped to nothing) and what it maps to one form.
const QList<std::pair<QString, QString>>& descriptionFoldings();

} // namespace codes
