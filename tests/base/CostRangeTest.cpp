#include "base/CostRange.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

TEST(CostRange, CodeAndBoundsCompareAtTheShorterLength) {
    // Level-1 codes of two digits, level-2 codes of five (two plus three).
    struct Case {
        const char *code, *from, *to;
        bool in;
    } cases[] = {
        {"05", "05", "09", true},        // lower bound included
        {"09", "05", "09", true},        // upper bound included
        {"04", "05", "09", false},       // below
        {"10", "05", "09", false},       // above
        {"09001", "05", "09", true},     // a range ending 09 holds 09's level-2 centres
        {"09999", "05", "09", true},     //
        {"05000", "05", "09", true},     // and those of its lower bound
        {"10001", "05", "09", false},    //
        {"04999", "05", "09", false},    //
        {"05", "05002", "05009", true},  // a level-2 range holds its level-1 centre
        {"06", "05002", "05009", false}, //
        {"05001", "05002", "05009", false},
        {"05002", "05002", "05009", true},
        {"05009", "05002", "05009", true},
        {"05010", "05002", "05009", false},
        {"07", "05002", "09", true}, // bounds of both lengths in one range
        {"09500", "05002", "09", true},
        {"05001", "05002", "09", false},
        {"07", " 05 ", "09 ", true}, // stored bounds may carry blanks
        {"07", "09", "05", false},   // a reversed range holds nothing
        {"", "05", "09", false},     // no code, no centre
    };
    for (const Case& c : cases)
        EXPECT_EQ(costCodeInRange(QString::fromLatin1(c.code), QString::fromLatin1(c.from),
                                  QString::fromLatin1(c.to)),
                  c.in)
            << c.code << " in " << c.from << ".." << c.to;
}
