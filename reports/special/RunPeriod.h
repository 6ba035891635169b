#pragma once

#include <QString>

// The dates the runs window opens with: the fiscal year's first day, its last day when the year is
// past (else today), and today as the run's date. Years compare as full years, so a year of the
// 1300s opened in the 1400s counts as past.
struct RunPeriod {
    QString from, to, repDate; // "yymmdd"
};
RunPeriod runPeriod(int fiscalYear, const QString& today);
