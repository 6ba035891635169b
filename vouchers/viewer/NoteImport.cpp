/*
 * Turns the bytes of a text file into note rows and records what is wrong with them. readNoteFile
 * goes line by line, decodes the fields and gathers messages instead of giving up; only a line
 * without a comma or one of another year ends the reading. CachedChartChecks sits in front of
 * another ChartChecks and keeps its answers, so repeated codes cost no further calls. ImportErrors
 * stores messages under a running number; reset has to come before add, because it creates or
 * empties the table and restarts the numbering.
 */
#include "vouchers/viewer/NoteImport.h"

#include "base/Digits.h"
#include "base/JalaliCalendar.h"
#include "base/Money.h"
#include "core/services/DosText.h"
#include "platform/CConnection.h"

#include <QList>

namespace vouchers::import {

namespace {

constexpr int kFields = 8;

QString lineTag(int line) {
    return QStringLiteral("سطر ") + QString::number(line) + QStringLiteral(": ");
}

// A field other than the description: digits and signs, in either code page.
QString plainField(const QByteArray& bytes, bool windowsText) {
    QString out;
    if (windowsText) {
        out = Cp1256ToText(bytes);
    } else {
        bool blank = false;
        for (char c : bytes)
            out += DosCharToWin(static_cast<unsigned char>(c), blank);
    }
    // Done before any test, because the helpers below compare with '0' to '9' only.
    for (QChar& c : out)
        c = asciiDigit(c);
    return out.trimmed();
}

bool allDigits(const QString& t) {
    if (t.isEmpty()) return false;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// The subsidiary read as a number and written back: its leading zeros drop.
QString agentField(const QString& t) {
    // A code with other characters stays as it is. "007" becomes "7", and "000" becomes "0"
    // because the last digit is kept.
    if (!allDigits(t)) return t;
    QString n = t;
    while (n.size() > 1 && n.front() == QLatin1Char('0'))
        n.remove(0, 1);
    return n;
}

bool isZero(const QString& t) {
    // An empty field counts as zero, so a missing detail and "000" are treated alike.
    if (t.isEmpty()) return true;
    for (QChar c : t)
        if (c != QLatin1Char('0')) return false;
    return true;
}

} // namespace

ImportedNote readNoteFile(const QByteArray& content, const ReadRules& rules) {
    ImportedNote note;
    const QString year = ShortYearText(rules.fiscalYear);
    const QList<QByteArray> lines = content.split('\n');
    note.rows.reserve(lines.size());
    for (int i = 0; i < lines.size(); ++i) {
        QByteArray line = lines[i];
        if (line.endsWith('\r')) line.chop(1);
        // This also ends the loop at the empty piece that split leaves after a final line break.
        if (!line.contains(',')) break;
        const int number = i + 1;
        const QList<QByteArray> f = line.split(',');
        // A line closed by a comma splits into nine parts for its eight fields, so only a smaller
        // count is refused.
        if (f.size() < kFields) {
            note.errors << lineTag(number) + QStringLiteral("تعداد فيلدهاي سطر كمتر از هشت است");
            continue;
        }
        const QString date = plainField(f[1], rules.windowsText);
        // With the year text "03", "030115" passes. An empty date does not, and so also ends the
        // reading as a wrong year.
        if (date.left(2) != year) {
            note.wrongYear = true;
            break;
        }
        if (note.rows.isEmpty() && note.date.isEmpty()) note.date = date;
        ImportedRow row;
        row.line = number;
        row.agent = agentField(plainField(f[2], rules.windowsText));
        const QString detail = plainField(f[3], rules.windowsText);
        // Tested before the length, so a long run of zeros means no detail and is not an error.
        if (isZero(detail)) {
            row.detail = QString(rules.detailLength, QLatin1Char(' '));
        } else if (detail.size() > rules.detailMaxLength) {
            note.errors << lineTag(number) + QStringLiteral("كد تفصيلي از طول مجاز بيشتر است");
        } else {
            // With a detailLength of 5, "42" becomes "00042"; a longer code within detailMaxLength
            // stays whole.
            row.detail = detail.rightJustified(rules.detailLength, QLatin1Char('0'));
        }
        row.cost = plainField(f[4], rules.windowsText);
        row.description = (rules.windowsText ? Cp1256ToText(f[5]) : DosToWinText(f[5])).trimmed();
        const std::pair<int, QString*> amounts[] = {{6, &row.debit}, {7, &row.credit}};
        for (const auto& [field, cell] : amounts) {
            const QString text = plainField(f[field], rules.windowsText);
            // An empty field is an amount of zero, while an unreadable one leaves the cell empty.
            // Both amounts are tried, so one line can give two messages.
            const std::optional<Money> m = text.isEmpty() ? std::optional<Money>(Money()) : Money::read(text);
            if (m) {
                *cell = m->toString();
            } else {
                note.errors << lineTag(number) + (field == 6 ? QStringLiteral("مبلغ بدهكار نادرست است")
                                                             : QStringLiteral("مبلغ بستانكار نادرست است"));
            }
        }
        // A row with a faulty detail or amount is still added, without that value.
        note.rows.append(std::move(row));
    }
    return note;
}

ChartChecks::Agent CachedChartChecks::agentCheck(const QString& agent) {
    if (auto it = m_agents.constFind(agent); it != m_agents.constEnd()) return *it;
    const Agent a = m_chart.agentCheck(agent);
    // A failed call is asked again next time.
    if (!a.failed) m_agents.insert(agent, a);
    return a;
}

namespace {

template <typename Ask>
ChartChecks::Answer cached(QHash<QString, ChartChecks::Answer>& cache, const QString& key, Ask ask) {
    if (auto it = cache.constFind(key); it != cache.constEnd()) return *it;
    const ChartChecks::Answer a = ask();
    // Keeping a failed answer would repeat it for the rest of the import.
    if (!a.failed) cache.insert(key, a);
    return a;
}

} // namespace

ChartChecks::Answer CachedChartChecks::detCheck(const QString& agent, const QString& detail) {
    // The line break keeps the pairs "1", "23" and "12", "3" from sharing a key.
    return cached(m_details, agent + QLatin1Char('\n') + detail,
                  [&] { return m_chart.detCheck(agent, detail); });
}

ChartChecks::Answer CachedChartChecks::costCheck(const QString& cost) {
    return cached(m_costs, cost, [&] { return m_chart.costCheck(cost); });
}

ChartChecks::Answer CachedChartChecks::agentCostCheck(const QString& agent, const QString& cost) {
    return cached(m_agentCosts, agent + QLatin1Char('\n') + cost,
                  [&] { return m_chart.agentCostCheck(agent, cost); });
}

QStringList errorMessages(const ErrorLine& line) {
    QStringList out;
    const QString tag = QStringLiteral("رديف ") + QString::number(line.row) + QStringLiteral(": ");
    for (const QString* text : {&line.agent, &line.detail, &line.cost, &line.amount})
        if (!text->isEmpty()) out << tag + *text;
    return out;
}

const QString ImportErrors::kTable = QStringLiteral("#Importerror");

bool ImportErrors::reset() {
    // Clears earlier errors, so that they are not mistaken for the cause of a false result.
    m_conn.ClearErrors();
    m_next = 0;
    if (m_conn.TempTableExists(kTable)) return m_conn.Execute(QStringLiteral("DELETE FROM ") + kTable);
    return m_conn.Execute(QStringLiteral("CREATE TEMP TABLE ") + kTable +
                          QStringLiteral(" (seq INTEGER, message VARCHAR(500))"));
}

bool ImportErrors::add(const QString& message) {
    // The number rises even when the insert fails; a gap does not disturb the order.
    return m_conn.Execute(QStringLiteral("INSERT INTO ") + kTable +
                              QStringLiteral(" (seq, message) VALUES (?, ?)"),
                          {++m_next, message});
}

bool ImportErrors::add(const QStringList& messages) {
    // Stops at the first failure; messages added before it stay in the table.
    for (const QString& m : messages)
        if (!add(m)) return false;
    return true;
}

QStringList ImportErrors::messages() {
    QStringList out;
    Recordset r = m_conn.OpenRecordset(QStringLiteral("SELECT message FROM ") + kTable +
                                       QStringLiteral(" ORDER BY seq"));
    // A failed query gives an empty list, the same as a table without messages.
    if (!r.isValid()) return out;
    for (r.MoveFirst(); !r.EOF_(); r.MoveNext())
        out << r.Fields(0).toString();
    return out;
}

} // namespace vouchers::import
