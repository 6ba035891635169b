/*
 * Turns the chosen codes into SQL terms, working from the group down to the second cost centre. A
 * local helper runs each code's chart query at once and turns the ids found into one IN term, so a
 * call costs one query per chosen code. Composite codes are first cut into their parts by the
 * chart's code lengths, and the terms are joined with AND.
 */
#include "server/inquiry/AccountFilter.h"

#include "server/Session.h"

#include <QStringList>

namespace server {

QString accountFilterSql(Session& s, const CodeLengths& l, const AccountCodes& codes, const QString& row,
                         QVariantList& binds) {
    QStringList terms;
    auto term = [&](const char* column, const QString& ids, const QVariantList& values) {
        const RowSet found = s.select(ids, values);
        if (found.isEmpty()) {
            // Adds no placeholder and no value, so marks and binds still pair up; later codes are
            // still looked up and bound.
            terms << QStringLiteral("1 = 0");
            return;
        }
        QStringList marks;
        for (const QVariantList& r : found.rows) {
            // Values follow the order of the marks in the text, so the caller must place this
            // condition after the placeholders it has already bound.
            binds << r.value(0);
            marks << QStringLiteral("?");
        }
        terms << QStringLiteral("%1.%2 IN (%3)")
                     .arg(row, QString::fromLatin1(column), marks.join(QLatin1Char(',')));
    };
    const QString group = codes.group.trimmed();
    // A group becomes the ids of its main accounts. With a general account also chosen, both terms
    // test the same column and only their overlap remains.
    if (!group.isEmpty())
        term("ACC_MAIN_CODE", QStringLiteral("SELECT Uniqueid FROM AccMain WHERE ACC_GROUP_CODE = ?"),
             {group});
    const QString general = codes.general.trimmed();
    if (!general.isEmpty())
        term("ACC_MAIN_CODE", QStringLiteral("SELECT Uniqueid FROM AccMain WHERE ACC_MAIN_CODE = ?"),
             {general});
    const QString sub1 = codes.subsidiary1.trimmed();
    if (!sub1.isEmpty())
        term("ACC_AGENT_CODE",
             QStringLiteral(
                 "SELECT a.Uniqueid FROM AccAgents a JOIN AccMain m ON m.Uniqueid = a.ACC_MAIN_CODE "
                 "WHERE m.ACC_MAIN_CODE = ? AND a.ACC_AGENT_CODE = ?"),
             {sub1.left(l.mainFull()), sub1.mid(l.mainFull())});
    const QString sub2 = codes.subsidiary2.trimmed();
    // With mainFull 3, ledger1 2, agentFull 5 and ledger2 2, "1234567" is cut into "123", "45" and
    // "67", while "67" alone matches that part under every subsidiary.
    if (sub2.size() > l.ledger2)
        term("ACC_AGENT_CODE2",
             QStringLiteral(
                 "SELECT s.Uniqueid FROM AccAgentsSub s JOIN AccAgents a ON a.Uniqueid = s.ACC_AGENT_CODE "
                 "JOIN AccMain m ON m.Uniqueid = a.ACC_MAIN_CODE WHERE m.ACC_MAIN_CODE = ? AND "
                 "a.ACC_AGENT_CODE = ? AND s.ACC_AGENT_SUB_CODE = ?"),
             {sub2.left(l.mainFull()), sub2.mid(l.mainFull(), l.ledger1), sub2.mid(l.agentFull())});
    else if (!sub2.isEmpty())
        term("ACC_AGENT_CODE2",
             QStringLiteral("SELECT Uniqueid FROM AccAgentsSub WHERE ACC_AGENT_SUB_CODE = ?"), {sub2});
    const QString det1 = codes.detail1.trimmed(), det2 = codes.detail2.trimmed();
    if (!det1.isEmpty())
        term("ACC_DET_CODE", QStringLiteral("SELECT Uniqueid FROM AccDetails WHERE ACC_DET_CODE = ?"),
             {det1});
    if (!det2.isEmpty())
        term("Acc_Det_Code2", QStringLiteral("SELECT Uniqueid FROM AccDetails WHERE ACC_DET_CODE = ?"),
             {det2});
    const QString cost1 = codes.cost1.trimmed(), cost2 = codes.cost2.trimmed();
    if (!cost1.isEmpty())
        term("CostCode1", QStringLiteral("SELECT Uniqueid FROM costcenter WHERE Cost_CODE = ?"), {cost1});
    // Cut from the right: with a cost2 length of 2, "1507" means sub-code "07" of centre "15".
    if (cost2.size() > l.cost2)
        term("costcode2",
             QStringLiteral(
                 "SELECT s.Uniqueid FROM costcentersub s JOIN costcenter c ON c.Uniqueid = s.cost_CODE "
                 "WHERE c.Cost_CODE = ? AND s.cost_SUB_CODE = ?"),
             {cost2.left(cost2.size() - l.cost2), cost2.right(l.cost2)});
    else if (!cost2.isEmpty())
        term("costcode2", QStringLiteral("SELECT Uniqueid FROM costcentersub WHERE cost_SUB_CODE = ?"),
             {cost2});
    return terms.join(QStringLiteral(" AND "));
}

} // namespace server
