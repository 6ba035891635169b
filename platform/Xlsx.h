#pragma once

#include <optional>
#include <QHash>
#include <QString>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace xlsx {

// The value of a cell text that a sheet should hold as a number: digits with an optional leading
// "-", thousands separators and one "."; a code written with leading zeros ("0101"), a date or any
// other text stays text, and so does a number too long to survive as a double.
std::optional<double> sheetNumber(const QString& text);

// One .xlsx file being written: right-to-left sheets, cells by zero-based row and column.
class Writer {
public:
    explicit Writer(const QString& fileName);
    // A book that was not closed is dropped and leaves no file.
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // Starts a sheet, named when a name is given; false when the sheet cannot be made (a name
    // the format refuses).
    bool addSheet(const QString& name = QString());
    // Grouped numbers show thousands separators.
    void writeNumber(int row, int col, double value, bool grouped = true);
    void writeText(int row, int col, const QString& text);
    // A number text as a number (grouped when it was written grouped), any other text as text;
    // an empty text leaves the cell empty.
    void writeCell(int row, int col, const QString& text);
    // Widens the sheet's written columns to their longest text.
    void fitColumns();
    // Writes the file; false with the reason when it cannot be written (no file is left).
    bool close(QString* error = nullptr);

private:
    void noteWidth(int col, qsizetype chars);

    QString m_fileName;
    lxw_workbook* m_book = nullptr;
    lxw_worksheet* m_sheet = nullptr;
    lxw_format* m_whole = nullptr;
    lxw_format* m_fraction = nullptr;
    lxw_format* m_plainFraction = nullptr;
    QHash<int, qsizetype> m_widths;
};

} // namespace xlsx
