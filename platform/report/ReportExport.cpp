/*
 * Sends a finished document to PDF, spreadsheet, RTF, plain text or a printer. PDF and print draw
 * each page with paintPage and so keep its look. The other three use pageLines, which drops rules
 * and boxes and regroups the texts into rows of cells running from right to left. Spreadsheet
 * columns are worked out over the whole document before the first row is written, so its pages are
 * gathered first.
 */
#include "platform/report/ReportExport.h"

#include "platform/report/ReportPainter.h"
#include "platform/Xlsx.h"

#include <algorithm>
#include <optional>
#include <QFile>
#include <QMap>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRegularExpression>
#include <QSaveFile>

namespace report {

std::vector<std::vector<ExportCell>> pageLines(const Page& page, int pageCount) {
    struct Keyed {
        int band, top;
        ExportCell cell;
    };
    std::vector<Keyed> items;
    for (const PlacedItem& i : page.items) {
        if (i.kind != PlacedItem::Text && i.kind != PlacedItem::CheckBox) continue;
        QString text = itemText(i, pageCount).trimmed();
        if (i.kind == PlacedItem::CheckBox)
            text = (i.checked ? QStringLiteral("[x] ") : QStringLiteral("[ ] ")) + text;
        if (text.isEmpty()) continue;
        // QRect::right() is one less than left plus width, so 1 is added to get the true edge:
        // left 100 and width 400 give 499, stored as 500.
        items.push_back(
            {i.band, i.rect.top(), {i.rect.left(), i.rect.right() + 1, text, i.numeric, i.number, i.align}});
    }
    // The sort is stable, so texts with the same top and band keep the order in which they were
    // placed.
    std::stable_sort(items.begin(), items.end(), [](const Keyed& a, const Keyed& b) {
        return a.top != b.top ? a.top < b.top : a.band < b.band;
    });
    // Texts of one section standing at nearly the same height make one line.
    constexpr int kSameLine = 90;
    std::vector<std::vector<ExportCell>> lines;
    int lineBand = -1, lineTop = 0;
    for (const Keyed& k : items) {
        // The distance is taken from the line's first text, not from the previous one. In one
        // band, tops 1000, 1080 and 1100 give two lines: 1080 joins the first (80), 1100 starts
        // the next (100). A change of band starts a line even at equal height.
        if (lines.empty() || k.band != lineBand || k.top - lineTop > kSameLine) {
            lines.emplace_back();
            lineBand = k.band;
            lineTop = k.top;
        }
        lines.back().push_back(k.cell);
    }
    for (auto& line : lines)
        std::stable_sort(line.begin(), line.end(),
                         [](const ExportCell& a, const ExportCell& b) { return a.right > b.right; });
    return lines;
}

namespace {

void fail(QString* error, const QString& text) {
    if (error) *error = text;
}

// The number a numeric cell shows, in the plain form the sheet's number rule reads: the one number
// in the text, signed even where a negative section shows brackets or no sign. Empty when the text
// holds no number or several (a mask such as a date).
QString shownNumber(const ExportCell& c) {
    // With the number -1250, "(1,250)" yields "1,250" and then "-1,250". "1403/01/05" matches
    // three times and yields nothing, so that cell stays text.
    static const QRegularExpression number(QStringLiteral("-?[0-9][0-9,]*(?:\\.[0-9]+)?"));
    static const QRegularExpression nonZero(QStringLiteral("[1-9]"));
    QRegularExpressionMatchIterator it = number.globalMatch(c.text);
    if (!it.hasNext()) return QString();
    QString n = it.next().captured();
    if (it.hasNext()) return QString();
    // A small negative amount shown rounded as "0" gets no sign, since it has no digit other than
    // zero.
    if (c.number < 0 && !n.startsWith(QLatin1Char('-')) && n.contains(nonZero)) n.prepend(QLatin1Char('-'));
    return n;
}

// A point is 20 twips, so a width of 12240 becomes 612 points. The exact match keeps the size from
// being snapped to a standard paper of nearly the same measure.
QPageSize pageSizeOf(const Page& page) {
    return QPageSize(QSizeF(page.paper.width() / 20.0, page.paper.height() / 20.0), QPageSize::Point,
                     QString(), QPageSize::ExactMatch);
}

} // namespace

bool exportPdf(const ReportDocument& doc, const QString& fileName, QString* error) {
    bool ok = true;
    {
        // The inner block ends the writer's life before the file is looked for or removed below.
        QPdfWriter writer(fileName);
        writer.setResolution(kTwipsPerInch); // one device unit is one twip
        writer.setTitle(doc.documentName);
        writer.setCreator(QStringLiteral("daftar"));
        // The painter opens the first page as it begins, so the size and margins must be set
        // before that. Later pages likewise get their size before newPage.
        if (!doc.pages.empty()) writer.setPageSize(pageSizeOf(doc.pages.front()));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
        QPainter painter;
        if (!painter.begin(&writer)) {
            ok = false;
        } else {
            for (size_t i = 0; i < doc.pages.size(); ++i) {
                if (i > 0) {
                    writer.setPageSize(pageSizeOf(doc.pages[i]));
                    writer.newPage();
                }
                paintPage(painter, doc.pages[i], doc.pageCount());
            }
            ok = painter.end();
        }
    }
    if (!ok || !QFile::exists(fileName)) {
        QFile::remove(fileName);
        fail(error, QStringLiteral("cannot write %1").arg(fileName));
        return false;
    }
    return true;
}

bool exportXlsx(const ReportDocument& doc, const QString& fileName, QString* error) {
    xlsx::Writer book(fileName);
    if (!book.addSheet()) {
        fail(error, QStringLiteral("cannot write %1").arg(fileName));
        return false;
    }

    // One sheet column per right edge the texts stand at, the rightmost first.
    constexpr int kColumnStep = 60;
    // The lines are kept, so that the pass over the edges and the pass that writes rows work on
    // the same cells.
    std::vector<std::vector<std::vector<ExportCell>>> pages;
    // Edges in the same step of 60 twips share a column: 9000 and 9050 both give 150, while 9060
    // gives 151.
    QMap<int, int> edges; // quantised right edge -> column
    for (const Page& p : doc.pages) {
        pages.push_back(pageLines(p, doc.pageCount()));
        for (const auto& line : pages.back())
            for (const ExportCell& c : line)
                edges.insert(c.right / kColumnStep, 0);
    }
    // The map runs from the leftmost edge up while the column number counts down, so keys 50, 100
    // and 150 get columns 2, 1 and 0.
    int col = static_cast<int>(edges.size());
    for (auto it = edges.begin(); it != edges.end(); ++it)
        it.value() = --col;

    int row = 0;
    for (const auto& lines : pages)
        for (const auto& line : lines) {
            QMap<int, QString> texts;
            for (const ExportCell& c : line) {
                const int column = edges.value(c.right / kColumnStep);
                // The sheet holds the digits the report shows; an amount too long for a spreadsheet
                // number stays the report's text rather than lose its last digits.
                if (c.numeric && !texts.contains(column)) {
                    const QString number = shownNumber(c);
                    if (const std::optional<double> n = xlsx::sheetNumber(number)) {
                        book.writeNumber(row, column, *n, number.contains(QLatin1Char(',')));
                        texts.insert(column, QString());
                        continue;
                    }
                }
                // Texts of one line that fall in the same column are joined with a space, the one
                // reaching further right first.
                QString& t = texts[column];
                t = t.isEmpty() ? c.text : t + QLatin1Char(' ') + c.text;
            }
            for (auto it = texts.cbegin(); it != texts.cend(); ++it)
                if (!it.value().isEmpty()) book.writeText(row, it.key(), it.value());
            ++row;
        }
    book.fitColumns();
    return book.close(error);
}

namespace {

// Escapes a text for RTF. A character beyond ASCII is written as a signed 16-bit number, so U+06A9
// becomes 1705 and U+FEFB, above 32767, becomes -261; the question mark is what a reader without
// Unicode support shows. Control characters other than the tab are dropped.
QByteArray rtfText(const QString& text) {
    QByteArray out;
    for (QChar c : text) {
        const ushort u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u >= 32 && u < 128) {
            out += char(u);
        } else if (u >= 128) {
            out += "\\u" + QByteArray::number(static_cast<short>(u)) + '?';
        }
    }
    return out;
}

// The bytes go to a temporary file that takes the target's name only at commit, so a failed write
// leaves an existing file untouched.
bool writeFile(const QString& fileName, const QByteArray& bytes, QString* error) {
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        fail(error, file.errorString());
        return false;
    }
    return true;
}

} // namespace

bool exportRtf(const ReportDocument& doc, const QString& fileName, QString* error) {
    QByteArray out =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1065{\\fonttbl{\\f0\\fnil\\fcharset178 Tahoma;}}\n";
    if (!doc.pages.empty()) {
        const QSize paper = doc.pages.front().paper;
        out += "\\paperw" + QByteArray::number(paper.width()) + "\\paperh" +
               QByteArray::number(paper.height()) + "\\margl360\\margr360\\margt360\\margb360\n";
    }
    for (size_t p = 0; p < doc.pages.size(); ++p) {
        const Page& page = doc.pages[p];
        // The 360 is the right margin set in the header above; the two must change together.
        const int pageRight = page.paper.width() - 360;
        if (p > 0) out += "\\page\n";
        for (const auto& line : pageLines(page, doc.pageCount())) {
            // A right-to-left table row: cells from the right, each boundary measured from the right edge.
            out += "\\trowd\\trgaph40\\rtlrow";
            int last = 0;
            for (const ExportCell& c : line) {
                // Boundaries in a row have to increase, so each lies at least 60 past the last.
                // With pageRight 11546, two cells whose left is 9000 would both end at 2546; the
                // second is moved to 2606.
                last = std::max(last + 60, pageRight - c.left);
                out += "\\cellx" + QByteArray::number(last);
            }
            out += '\n';
            // RTF wants all cell boundaries of a row before its contents, hence the second pass
            // over the line.
            for (const ExportCell& c : line) {
                const char* q = c.align == HAlign::Left     ? "\\ql"
                                : c.align == HAlign::Center ? "\\qc"
                                                            : "\\qr";
                out += QByteArray("\\pard\\intbl\\rtlpar") + q + "{\\rtlch\\f0\\fs16 " + rtfText(c.text) +
                       "}\\cell\n";
            }
            out += "\\row\n";
        }
    }
    out += "\\pard\\par}\n";
    return writeFile(fileName, out, error);
}

bool exportText(const ReportDocument& doc, const QString& fileName, QString* error) {
    QString out;
    for (size_t p = 0; p < doc.pages.size(); ++p) {
        // A form feed stands between pages, so none follows the last one.
        if (p > 0) out += QLatin1Char('\f');
        for (const auto& line : pageLines(doc.pages[p], doc.pageCount())) {
            QStringList cells;
            for (const ExportCell& c : line)
                cells << c.text;
            out += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
        }
    }
    return writeFile(fileName, out.toUtf8(), error);
}

bool printDocument(const ReportDocument& doc, QPrinter& printer) {
    if (doc.pages.empty()) return false;
    // Items are measured from the paper's corner, so the origin must lie there and not at the
    // printable area.
    printer.setFullPage(true);
    printer.setPageSize(pageSizeOf(doc.pages.front()));
    printer.setPageOrientation(QPageLayout::Portrait);
    // The printer counts pages from 1 and gives 0 when no range is set. Pages 2 to 9 of a
    // five-page document become indexes 1 to 4.
    const int from = printer.fromPage() > 0 ? printer.fromPage() - 1 : 0;
    const int to =
        printer.toPage() > 0 ? std::min(printer.toPage(), doc.pageCount()) - 1 : doc.pageCount() - 1;
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    for (int i = from; i <= to; ++i) {
        if (i > from) printer.newPage();
        // The scale is set afresh for each page and undone after it; otherwise it would multiply
        // from page to page.
        painter.save();
        scaleToTwips(painter, printer.resolution());
        paintPage(painter, doc.pages[i], doc.pageCount());
        painter.restore();
    }
    return painter.end();
}

} // namespace report
