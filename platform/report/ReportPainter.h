#pragma once

#include "platform/report/ReportDocument.h"

#include <QFont>

class QPainter;

namespace report {

// The font of a control in a painter that works in twips: the size becomes a pixel size in
// twips, so the page looks the same on screen, paper and PDF. Persian glyphs come from the
// fallback family when the named one lacks them.
QFont twipsFont(const FontSpec& font);

// True when the text holds a right-to-left letter.
bool hasRightToLeftLetters(const QString& text);

// A right-to-left line keeps its numbers, dates and codes left to right: each such run is
// isolated as a left-to-right run ("-1,250", "1403/01/05", "(12)", "101-02").
QString isolateLeftToRight(const QString& text);

// Paints one page; the painter's unit is the twip, its origin the paper's top-left corner.
void paintPage(QPainter& painter, const Page& page, int pageCount);

// The painter transform that maps twips onto a device of this resolution (dots per inch).
void scaleToTwips(QPainter& painter, double dpi);

} // namespace report
