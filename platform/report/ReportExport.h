#pragma once

#include "platform/report/ReportDocument.h"

#include <vector>

class QPrinter;

namespace report {

// A text of a page line as the file exports see it.
struct ExportCell {
    int left = 0, right = 0; // twips
    QString text;
    bool numeric = false;
    double number = 0;
    HAlign align = HAlign::Right;
};
// The page's texts line by line, top to bottom; each line's cells from right to left.
std::vector<std::vector<ExportCell>> pageLines(const Page& page, int pageCount);

// Each writes the whole document to the file; false, with the reason, when the file cannot be
// written (a file left half written is removed).
bool exportPdf(const ReportDocument& doc, const QString& fileName, QString* error = nullptr);
bool exportXlsx(const ReportDocument& doc, const QString& fileName, QString* error = nullptr);
bool exportRtf(const ReportDocument& doc, const QString& fileName, QString* error = nullptr);
bool exportText(const ReportDocument& doc, const QString& fileName, QString* error = nullptr);

// Prints every page (or the printer's page range) on a printer the caller has set up.
bool printDocument(const ReportDocument& doc, QPrinter& printer);

} // namespace report
