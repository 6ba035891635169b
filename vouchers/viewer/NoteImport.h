#pragma once

// The import of a note from a text file into the older note editor: the file's lines read into
// rows, the rows' codes checked against the chart, and what is wrong kept, in the order found, in
// the connection's TEMP table of import errors that the report importerror lists.

#include "vouchers/voucher/RowChecks.h"
#include "vouchers/voucher/SilentCheck.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class CConnection;

namespace vouchers::import {

// One line of the file as the grid takes it.
struct ImportedRow {
    int line = 0; // the line of the file, from 1
    QString agent, detail, cost, description;
    QString debit, credit; // the amounts' plain text; empty where the field was no amount
};

struct ImportedNote {
    QString date; // the first line's date
    QList<ImportedRow> rows;
    QStringList errors;     // lines refused or read in part, in the order found
    bool wrongYear = false; // reading stopped at a line of another year; the rows before it stand
};

// The file's fields, each line ending with a "," after its last: 1 ignored, 2 the date "yymmdd",
// whose year must be the fiscal year's, 3 the subsidiary, 4 the detail (0 for none), 5 the cost
// centre, 6 the description (Windows-1256, or DOS text when `windowsText` is false), 7 the debit,
// 8 the credit. A line without "," ends the file; a line of fewer fields is refused; a detail
// longer than a detail code is left out; an amount that is no amount, has more than four decimals
// or passes the range is left out. Each is named in `errors`. The detail is padded with leading
// zeros to `detailLength`, a detail of 0 is that many blanks.
struct ReadRules {
    int fiscalYear = 0;
    int detailLength = 0;    // the level-1 detail code's length
    int detailMaxLength = 0; // the longest detail code, both levels
    bool windowsText = true;
};
ImportedNote readNoteFile(const QByteArray& content, const ReadRules& rules);

// The chart's answers, each distinct code asked once for the whole import.
class CachedChartChecks : public ChartChecks {
public:
    explicit CachedChartChecks(ChartChecks& chart) : m_chart(chart) {}
    Agent agentCheck(const QString& agent) override;
    Answer detCheck(const QString& agent, const QString& detail) override;
    Answer costCheck(const QString& cost) override;
    Answer agentCostCheck(const QString& agent, const QString& cost) override;

private:
    ChartChecks& m_chart;
    QHash<QString, Agent> m_agents;
    QHash<QString, Answer> m_details, m_costs, m_agentCosts;
};

// The messages of one row's check, as the error table keeps them.
QStringList errorMessages(const ErrorLine& line);

// The connection's TEMP table of import errors (#Importerror: seq, message).
class ImportErrors {
public:
    explicit ImportErrors(CConnection& connection) : m_conn(connection) {}
    // Made when missing, else emptied. False with the connection's error.
    [[nodiscard]] bool reset();
    [[nodiscard]] bool add(const QString& message);
    [[nodiscard]] bool add(const QStringList& messages);
    // The messages in the order they were added.
    QStringList messages();

    static const QString kTable;

private:
    CConnection& m_conn;
    int m_next = 0;
};

} // namespace vouchers::import
