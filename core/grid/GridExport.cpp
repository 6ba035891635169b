/*
 * Writes a grid to a spreadsheet file in one of three ways and reports or opens the result.
 * ExportGrid picks the path by format: a workbook saved where the user says, an HTML table saved
 * under an .xls name and then opened, or a sheet in a temporary file that is opened at once. The
 * two public writers show no messages and return success, while the helpers around them ask for
 * names, show the wait cursor and tell the user about failures. Opening goes through one
 * replaceable function shared by the whole process.
 */
#include "core/grid/GridExport.h"

#include "core/grid/GridHtml.h"
#include "core/grid/WaitCursor.h"
#include "core/report/ReportSetup.h"
#include "platform/grid/FlexGrid.h"
#include "platform/MessageBox.h"
#include "platform/Xlsx.h"

#include <algorithm>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QTemporaryFile>
#include <QUrl>

namespace {

// The function-local static is built on first use and returned by reference, so
// installDocumentOpener can replace it in place.
DocumentOpener& opener() {
    static DocumentOpener o = [](const QString& path) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    };
    return o;
}

const QString kExcelFilter = QStringLiteral("Excel Format (*.xls)|*.xls");
const QString kExcelExtension = QStringLiteral(".xls");
// Format I writes the .xlsx format, so its file is named for it.
const QString kXlsxFilter = QStringLiteral("Excel Format (*.xlsx)|*.xlsx");
const QString kXlsxExtension = QStringLiteral(".xlsx");

void notWritten(const QString& path) {
    TemplateMsgBox(QStringLiteral("فايل ") + path + QStringLiteral(" نوشته نشد."),
                   mb::Critical + mb::MsgBoxRight, QStringLiteral("خطا"));
}

void exportXlsx(FlexGrid& grid) {
    // A grid with a single row or none ends here, before a file name is asked for.
    if (grid.Rows() <= 1) return;
    const QString path = AskReportFileName(kXlsxFilter, kXlsxExtension, false);
    if (path.isEmpty()) return;
    bool written = false;
    {
        WaitCursor wait;
        written = writeGridXlsx(grid, path);
    }
    if (!written) {
        notWritten(path);
        return;
    }
    TemplateMsgBox(QStringLiteral("فايل ذخيره شد"), mb::Information, QStringLiteral("EXCEL"));
}

void exportHtml(FlexGrid& grid) {
    const QString path = AskReportFileName(kExcelFilter, kExcelExtension, false);
    if (path.isEmpty()) return;
    bool written = false;
    {
        WaitCursor wait;
        written = SaveGridAsHtml(grid, path);
    }
    if (!written) {
        notWritten(path);
        return;
    }
    // The result is not looked at: the file stays where the user saved it even when no program
    // opens it.
    OpenDocument(path);
}

void exportSheet(FlexGrid& grid, int rows, int cols, const QString& sheetName) {
    // The sheet reaches the spreadsheet program in a file of its own; the user saves it where he likes.
    QTemporaryFile reserve(QDir::temp().filePath(QStringLiteral("daftar-XXXXXX.xlsx")));
    // The file must outlive this function, because the program that opens it reads it later; the
    // failure paths below therefore remove it themselves.
    reserve.setAutoRemove(false);
    if (!reserve.open()) {
        notWritten(reserve.fileTemplate());
        return;
    }
    const QString path = reserve.fileName();
    // Opening created the file and fixed its unique name; closing it lets the writer open the same
    // path itself.
    reserve.close();
    bool written = false;
    {
        WaitCursor wait;
        written = writeGridSheet(grid, rows, cols, sheetName, path);
    }
    if (!written) {
        QFile::remove(path);
        notWritten(path);
        return;
    }
    if (!OpenDocument(path)) {
        QFile::remove(path);
        TemplateMsgBox(QStringLiteral("You need Microsoft Excel to use this function"), mb::Exclamation,
                       QStringLiteral("Print to Excel"));
    }
}

} // namespace

DocumentOpener installDocumentOpener(DocumentOpener o) {
    DocumentOpener previous = std::move(opener());
    opener() = std::move(o);
    return previous;
}

bool OpenDocument(const QString& path) {
    // An empty function may be installed; it counts as a failure to open instead of being called.
    return opener() && opener()(path);
}

bool writeGridXlsx(const FlexGrid& grid, const QString& path, QString* error, GridRows rows) {
    const GridHtmlTable table = gridHtmlTable(grid);
    xlsx::Writer book(path);
    if (!book.addSheet()) {
        if (error) *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    // With one fixed row, DataOnly starts at grid row 1 and writes it to sheet row 0; otherwise
    // grid and sheet rows have the same number.
    const int first = rows == GridRows::DataOnly ? std::min(grid.FixedRows(), table.rowCount()) : 0;
    for (int r = first; r < table.rowCount(); ++r)
        for (int c = 0; c < table.colCount(); ++c)
            book.writeCell(r - first, c, table.cells[r][c].text);
    // Wide enough for its widest value: a large amount would show as ### otherwise.
    book.fitColumns();
    return book.close(error);
}

bool writeGridSheet(const FlexGrid& grid, int rows, int cols, const QString& sheetName, const QString& path,
                    QString* error) {
    xlsx::Writer book(path);
    if (!book.addSheet(sheetName)) {
        if (error) *error = QStringLiteral("cannot make the sheet %1").arg(sheetName);
        return false;
    }
    // rows is the last row index, included, while cols is a count: 10 and 5 on a grid of 8 rows
    // and 6 columns give last row 7 and last column 4.
    const int lastRow = std::min(rows, grid.Rows() - 1);
    const int lastCol = std::min(cols, grid.Cols()) - 1;
    // With two fixed rows the loop starts at grid row 1, the lower heading, which lands on
    // zero-based sheet row 2.
    for (int r = std::max(grid.FixedRows() - 1, 0); r <= lastRow; ++r)
        for (int c = 0; c <= lastCol; ++c)
            book.writeCell(r + 1, c + 1, grid.TextMatrix(r, c));
    book.fitColumns();
    return book.close(error);
}

void ExportGrid(int format, FlexGrid* grid, int rows, int cols, const QString& sheetName) {
    if (!grid) return;
    switch (format) {
    case ExportXlsx:
        exportXlsx(*grid);
        break;
    // Both HTML formats take the same path, so each of them also opens the saved file.
    case ExportHtml:
    case ExportHtmlOpen:
        exportHtml(*grid);
        break;
    case ExportSheet:
        exportSheet(*grid, rows, cols, sheetName);
        break;
    default:
        break;
    }
}
