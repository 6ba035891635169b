/*
 * Turns cell texts into a right-to-left workbook through libxlsxwriter. A text goes from writeCell
 * to sheetNumber, which decides between a stored number and plain text, and each written cell
 * records its length for its column. fitColumns uses those lengths, so it has to run after the
 * cells of a sheet are written and before the next addSheet, which clears them. close hands the
 * book to the library, which writes and frees it.
 */
#include "platform/Xlsx.h"

#include <algorithm>
#include <cmath>
#include <QFile>
#include <xlsxwriter.h>

namespace xlsx {

std::optional<double> sheetNumber(const QString& text) {
    QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    const bool negative = t.startsWith(QLatin1Char('-'));
    if (negative) t.remove(0, 1);
    const qsizetype dot = t.indexOf(QLatin1Char('.'));
    QString whole = dot < 0 ? t : t.left(dot);
    const QString fraction = dot < 0 ? QString() : t.mid(dot + 1);
    if (whole.contains(QLatin1Char(','))) {
        // Separators stand between groups of three.
        const QStringList groups = whole.split(QLatin1Char(','));
        // The first group has one to three digits and the later ones exactly three: "1,234,567"
        // passes, while "12,34" and ",123" stay text.
        if (groups.first().isEmpty() || groups.first().size() > 3) return std::nullopt;
        for (qsizetype i = 1; i < groups.size(); ++i)
            if (groups[i].size() != 3) return std::nullopt;
        whole.remove(QLatin1Char(','));
    }
    if (whole.isEmpty()) return std::nullopt;
    const auto digits = [](const QString& s) {
        return std::all_of(s.begin(), s.end(),
                           [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
    };
    if (!digits(whole) || !digits(fraction) || (dot >= 0 && fraction.isEmpty())) return std::nullopt;
    // A lone zero before the point is a number ("0.5"), but "007" must keep its zeros and stays
    // text.
    if (whole.size() > 1 && whole.startsWith(QLatin1Char('0'))) return std::nullopt;
    // A double keeps fifteen significant digits.
    if (whole.size() + fraction.size() > 15) return std::nullopt;
    bool ok = false;
    const double value = (whole + (dot < 0 ? QString() : QLatin1Char('.') + fraction)).toDouble(&ok);
    if (!ok) return std::nullopt;
    return negative ? -value : value;
}

Writer::Writer(const QString& fileName) : m_fileName(fileName) {
    m_book = workbook_new(QFile::encodeName(fileName).constData());
    if (!m_book) return;
    m_whole = workbook_add_format(m_book);
    format_set_num_format(m_whole, "#,##0");
    m_fraction = workbook_add_format(m_book);
    format_set_num_format(m_fraction, "#,##0.####");
    m_plainFraction = workbook_add_format(m_book);
    format_set_num_format(m_plainFraction, "0.####");
}

Writer::~Writer() {
    if (m_book) lxw_workbook_free(m_book);
}

bool Writer::addSheet(const QString& name) {
    if (!m_book) return false;
    const QByteArray utf8 = name.toUtf8();
    // A null name lets the library number the sheet itself.
    lxw_worksheet* sheet = workbook_add_worksheet(m_book, name.isEmpty() ? nullptr : utf8.constData());
    if (!sheet) return false;
    worksheet_right_to_left(sheet);
    m_sheet = sheet;
    m_widths.clear();
    return true;
}

void Writer::noteWidth(int col, qsizetype chars) {
    qsizetype& w = m_widths[col];
    w = std::max(w, chars);
}

void Writer::writeNumber(int row, int col, double value, bool grouped) {
    if (!m_sheet && !addSheet()) return;
    const bool isWhole = value == std::trunc(value);
    // A whole number without grouping gets no format of its own; 1234.5 takes m_fraction when
    // grouped and m_plainFraction when not.
    lxw_format* format = isWhole ? (grouped ? m_whole : nullptr) : (grouped ? m_fraction : m_plainFraction);
    worksheet_write_number(m_sheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(col), value, format);
    // The width is estimated from the plain digits plus five for separators: 1234567 grouped
    // counts 7 + 5 = 12 characters, and 1.5 ungrouped counts as "1.5000", 6 characters.
    noteWidth(col, QString::number(value, 'f', isWhole ? 0 : 4).size() + (grouped ? 5 : 0));
}

void Writer::writeText(int row, int col, const QString& text) {
    if (!m_sheet && !addSheet()) return;
    worksheet_write_string(m_sheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(col),
                           text.toUtf8().constData(), nullptr);
    noteWidth(col, text.size());
}

void Writer::writeCell(int row, int col, const QString& text) {
    if (text.isEmpty()) return;
    if (const std::optional<double> n = sheetNumber(text))
        writeNumber(row, col, *n, text.contains(QLatin1Char(',')));
    else
        writeText(row, col, text);
}

void Writer::fitColumns() {
    if (!m_sheet) return;
    for (auto it = m_widths.cbegin(); it != m_widths.cend(); ++it) {
        const auto col = static_cast<lxw_col_t>(it.key());
        // Excel allows a column width of at most 255. A longest text of 20 characters gives 20 *
        // 1.1 + 2 = 24.
        worksheet_set_column(m_sheet, col, col, std::min(255.0, static_cast<double>(it.value()) * 1.1 + 2),
                             nullptr);
    }
}

bool Writer::close(QString* error) {
    if (!m_book) {
        if (error) *error = QStringLiteral("cannot write %1").arg(m_fileName);
        return false;
    }
    // A book without cells still gets one sheet, laid out right to left like the others.
    if (!m_sheet) addSheet();
    lxw_workbook* book = m_book;
    // workbook_close frees the book even when it fails, so the pointer is cleared first and the
    // destructor cannot free it again.
    m_book = nullptr;
    const lxw_error result = workbook_close(book);
    if (result != LXW_NO_ERROR) {
        QFile::remove(m_fileName);
        if (error) *error = QString::fromUtf8(lxw_strerror(result));
        return false;
    }
    return true;
}

} // namespace xlsx
