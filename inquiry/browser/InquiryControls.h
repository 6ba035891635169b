#pragma once

#include <array>
#include <QApplication>
#include <QString>
#include <QVariantList>

class QComboBox;
class QRadioButton;
class QWidget;

// What the two account browsers build and run alike: the month names, the turnover month list,
// the options of automatic matching and its run, and the hourglass of a long command.
namespace inquiry {

struct Hourglass {
    Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QApplication::restoreOverrideCursor(); }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;
};

// "فروردين" ... "اسفند" for 1..12, empty otherwise.
QString jalaliMonthName(int month);

// The months 1 to 12 with the 12th chosen, or, for today's Jalali year, up to today's month with
// it chosen; each item carries its number.
void fillTurnoverMonths(QComboBox* combo, const QString& yearText);

// `OptAutoAnalayse(0..2)`, the first chosen.
std::array<QRadioButton*, 3> matchOptions(QWidget* parent);

// Runs `AutoAnalysis` with the window's pointer as hourglass; a failure is told in a plain box.
void runAutoAnalysis(QWidget* window, QVariantList args);

} // namespace inquiry
