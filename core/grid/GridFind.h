#pragma once

#include <QString>
#include <Qt>

class FlexGrid;
class QWidget;

// Find in a grid's current column. The window's "Tag" property keeps the text last searched for,
// the grid's "Tag" property the grid row last found (as decimal text), so that find next goes on
// from there.

// Whether one cell matches. In text mode, or when the cell (its commas removed) is neither empty
// nor a number, the cell without its blanks and tatweels must contain the search text as given
// (a search text with a blank never matches); otherwise both are compared as numbers, and an
// empty cell matches no number. ی and ک match ي and ك.
bool GridCellMatches(const QString& cell, const QString& find, bool textMode);

// The first row from startRow down whose cell in column matches; startRow - 1 when none does.
int GridSearchColumn(const QString& find, const FlexGrid& grid, int startRow, int column, bool textMode);

// Searches from the first data row; a number (thousands separators allowed) is searched as a
// number, any other text as text. The found row becomes current and is scrolled into view; a miss,
// or an empty text, changes nothing.
void GridFind(QWidget* form, FlexGrid* grid, const QString& text);
// Searches the window's last text again from the row after the last one found.
void GridFindNext(QWidget* form, FlexGrid* grid);

// Ctrl+F: asks for the text ("عبارت جستجو را وارد كنيد", titled " جستجوي: " and the current
// column's header, the last text as default), finds it and gives the grid the focus back.
void AskGridFind(QWidget* form, FlexGrid* grid);
// Ctrl+G: asks a row number ("حركت به خط") and makes that data row current, scrolled into view; any
// other answer does nothing.
void AskGridRow(QWidget* form, FlexGrid* grid);
// Ctrl+F and F3 of a list window's grid; true when the key was one of them.
bool HandleGridFindKey(QWidget* form, FlexGrid* grid, int key, Qt::KeyboardModifiers shift);
// Gives the grid those keys: its KeyDown runs HandleGridFindKey and drops the keys it handled.
void installGridFindKeys(QWidget* form, FlexGrid* grid);
