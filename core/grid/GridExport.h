#pragma once

#include <functional>
#include <QString>

class FlexGrid;

// Sending a grid to a spreadsheet, in the four formats of the export dialog.

// Opens a written file in the desktop's program for its type; tests put their own in.
// Returns the previous one.
using DocumentOpener = std::function<bool(const QString& path)>;
DocumentOpener installDocumentOpener(DocumentOpener opener);
bool OpenDocument(const QString& path);

// Format I's file: every cell as the grid shows it, fixed ones included (or the data rows alone),
// cell (r, c) at sheet row r, column c (zero-based).
enum class GridRows { All, DataOnly };
bool writeGridXlsx(const FlexGrid& grid, const QString& path, QString* error = nullptr,
                   GridRows rows = GridRows::All);
// Format V's sheet: the texts of the first `cols` columns, from the row above the first data
// row down to row `rows`, cell (r, c) at sheet row r + 1, column c + 1 (zero-based; B2 holds the
// grid's first cell); the sheet named when a name is given, its columns fitted to their texts.
bool writeGridSheet(const FlexGrid& grid, int rows, int cols, const QString& sheetName, const QString& path,
                    QString* error = nullptr);

enum GridExportFormat { ExportXlsx = 0, ExportHtml = 1, ExportHtmlOpen = 2, ExportSheet = 3 };
// Runs one format the way the export dialog's button does: asks for the file where the format
// needs one (a cancel ends silently), writes, says when the file could not be written and opens
// only a file that was written.
void ExportGrid(int format, FlexGrid* grid, int rows, int cols, const QString& sheetName);
