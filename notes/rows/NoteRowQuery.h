#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class CConnection;

namespace notes {

// A condition on a code list with its bound values; " 1=2 " offers nothing, empty everything.
struct CodeChoices {
    QString condition;
    QVariantList binds;
};

// The reads of a note's rows: which codes a subsidiary accepts, and earlier descriptions.
class NoteRowQuery {
public:
    explicit NoteRowQuery(CConnection& connection) : m_conn(connection) {}

    // The detail accounts of the groups the subsidiary accepts at this level (1 or 2).
    CodeChoices detailChoices(const QString& agent, int level);
    // The detail accounts whose codes lie within one of the subsidiary's detail-code ranges
    // (AgentDetail); the same ranges serve both levels. Codes and bounds are compared as text.
    static CodeChoices detailRangeChoices(const QString& agent, int level);
    // The cost centres the row save accepts with the subsidiary: none for one that takes none,
    // those within its ranges (its own, else its general account's), any when it has none.
    CodeChoices costChoices(const QString& agent);
    // The subsidiary's detail-code ranges (AgentDetail), bounds trimmed; empty for none.
    QList<QPair<QString, QString>> detailRanges(const QString& agent);
    // The subsidiary's cost-centre ranges, else its general account's; empty for none.
    QList<QPair<QString, QString>> costRanges(const QString& agent);
    // The description of the head's row saved before `row` (before every row for 0); invalid when
    // there is none.
    QVariant previousDescription(qint64 head, qint64 row);

private:
    CConnection& m_conn;
};

} // namespace notes
