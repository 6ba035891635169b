#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

namespace server {

// The kinds of item a report lists and selects voucher rows by; the number is the one the report
// windows send for a level. Agent and Cost are the full codes of the row (a second level joined
// when there is one); AgentOnly and CostOnly leave the second level out, AgentSub and CostSub
// name only rows that have one; DetailSub is the detail account of the second detail level.
enum class ReportItem {
    Group = 0,
    Main = 1,
    Agent = 2,
    Detail = 3,
    Cost = 4,
    Voucher = 5,
    AgentOnly = 7,
    AgentSub = 8,
    DetailSub = 9,
    CostOnly = 10,
    CostSub = 11
};

// The rows whose item of `kind` has one of the codes of a selection table of the connection (a
// TEMP table with one text column `Ctr`, written "#name"). Codes are the full codes the item lists
// show: a subsidiary's general, subsidiary and second-level codes joined, a cost centre's code
// with its sub-centre's, a voucher's temporary number.
struct ItemSelection {
    ReportItem kind;
    QString table;
    bool operator==(const ItemSelection&) const = default;
};

// Which time of a voucher a report's range is on: its date, or when it was entered.
enum class ReportDateColumn { IssueDate, InsertTime };

// The voucher rows a report takes, joined with AND: the marked items of each selection, the
// currency, and the range of days ("yymmdd", both included; empty for no bound) on the chosen
// column. Procedures take it as one value of the call; the server renders it with bound values.
struct ReportConditions {
    QList<ItemSelection> selections;
    qint64 currency = 0; // an ExchangeKind id, 0 for every currency
    ReportDateColumn dateColumn = ReportDateColumn::IssueDate;
    QString fromDate, toDate;
    bool operator==(const ReportConditions&) const = default;
};

// A list of voucher ids as the report procedures that read some vouchers take it: "12,13".
inline QString voucherIdList(const QList<qint64>& ids) {
    QStringList texts;
    for (qint64 id : ids)
        texts << QString::number(id);
    return texts.join(QLatin1Char(','));
}

} // namespace server

Q_DECLARE_METATYPE(server::ReportConditions)
