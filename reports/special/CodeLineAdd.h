#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

class CConnection;

// Adding code lines to an item from the definition window: the checks in their order, the
// percentage and amount read, then one save of every line on the server.
struct CodeLineRequest {
    bool details = false;     // detail lines of the filter box's subsidiary, else the subsidiary itself
    QString agent;            // the box's value; empty when the box holds no entry of its list
    bool detailListed = true; // the detail list of the subsidiary has rows
    QStringList detailCodes;  // the ticked details, top to bottom
    QVariant defId;           // the current item
    bool subtract = false;
    QString percent, amount;
};

struct CodeLineOutcome {
    enum Kind { Saved, Nothing, Refused, Failed };
    Kind kind = Saved;
    // Refused: a check of the window failed ("هشدار"); Failed: a percentage or amount that is no
    // number, or the server's error ("خطا").
    QString message;
};

// Runs the checks and, when they pass, the save. A save refused on the server writes none of the
// lines.
CodeLineOutcome addCodeLines(CConnection& connection, const CodeLineRequest& request);

// The refusal of a percentage that is no number.
QString notAPercentMessage();
