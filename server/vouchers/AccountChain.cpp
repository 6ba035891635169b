/*
 * Checks the codes or ids of a voucher row against the chart and turns them into the ids the row
 * posts to. resolve() drives the work: it reads the subsidiary's facts first, since these decide
 * whether a detail account and a cost centre are required or refused, then checks the detail
 * accounts, then the cost centre and its ranges. The smaller checks answer with codes, booleans or
 * texts and can be called alone; resolve() turns their refusals into DbError. Code lengths,
 * subsidiary facts and the usability of chains are remembered in the session's memo, while detail
 * accounts, cost centres and ranges are queried at each call.
 */
#include "server/vouchers/AccountChain.h"

#include "base/CostRange.h"
#include "server/api/DbError.h"
#include "server/Session.h"

namespace server {

namespace {

// A code shorter than the first level is filled to it, and one that runs into the second level is
// filled to the full length. With lengths 4 and 3, two digits become 4 and five become 7; codes of
// exactly 4, or of 7 and more, stand as they are.
QString padRow(const QString& code, int first, int second) {
    const QString t = code.trimmed();
    if (t.size() < first) return fillLeft(t, first);
    if (t.size() > first && t.size() < first + second) return fillLeft(t, first + second);
    return t;
}

// The second-level part of a detail code, in the form of the detail table's codes.
QString asDetailCode(const QString& part, int length) {
    // Both levels are looked up in the same code column, so the second part must take the first
    // level's length. A longer part loses its leading zeros first: at length 4, 00012 becomes 12
    // and is then filled to four.
    const QString t = part.size() > length ? withoutLeadingZeros(part) : part;
    return fillLeft(t, length);
}

const QString kWrongAgent = QStringLiteral("حساب معين نادرست است");
const QString kWrongDetail = QStringLiteral("حساب تفصيلي نادرست است");
const QString kDetailNotLinked = QStringLiteral("حساب تفصيلي با اين حساب معين ارتباط ندارد");
const QString kWrongCost = QStringLiteral("مركز ارزش نادرست است");

} // namespace

namespace {
// The settings do not change within a transaction: one read serves all its rows.
CodeLengths lengthsFor(Session& s) {
    const QVariant known = s.memo(QStringLiteral("code-lengths"));
    if (known.isValid()) {
        const QVariantList v = known.toList();
        return {v[0].toInt(), v[1].toInt(), v[2].toInt(), v[3].toInt(),
                v[4].toInt(), v[5].toInt(), v[6].toInt(), v[7].toInt()};
    }
    const CodeLengths l = readCodeLengths(s);
    // The values are read back by position above, so this order, the indexes there and the member
    // order of CodeLengths must change together.
    s.setMemo(QStringLiteral("code-lengths"),
              QVariantList{l.group, l.main, l.ledger1, l.ledger2, l.detail1, l.detail2, l.cost1, l.cost2});
    return l;
}
} // namespace

// The lengths are fixed for the resolver's life, and the session is held by reference, so it must
// outlive the resolver.
ChainResolver::ChainResolver(Session& session) : m_s(session), m_l(lengthsFor(session)) {}

QString ChainResolver::padDetail(const QString& code) const {
    return padRow(code, m_l.detail1, m_l.detail2);
}
QString ChainResolver::padCost(const QString& code) const {
    return padRow(code, m_l.cost1, m_l.cost2);
}

AgentFacts ChainResolver::agent(const QString& code) {
    AgentFacts f;
    const QString c = code.trimmed();
    if (!isDigitText(c)) return f;
    // A voucher's rows name few accounts: each is read once per transaction.
    const QString memoKey = QStringLiteral("agent-") + c;
    const QVariant known = m_s.memo(memoKey);
    if (known.isValid()) {
        const QVariantList v = known.toList();
        // An invalid memo means the code was not asked for yet; an empty list means it was looked
        // up and not found, which saves repeating the query.
        if (v.isEmpty()) return f;
        f.found = true;
        f.code = c;
        f.mainId = v[0].toLongLong();
        f.agentId = v[1].toLongLong();
        // Kept as a QVariant, because a null here marks a subsidiary without a second level and
        // fits() chooses its query by that.
        f.agentSubId = v[2];
        f.mainCode = v[3].toString();
        f.hasCost = v[4].toBool();
        f.detailLevels = v[5].toInt();
        f.kind = v[6].toInt();
        f.currency = v[7].toInt();
        f.cash = v[8].toInt();
        f.followUp = v[9].toInt();
        f.quantity = v[10].toInt();
        return f;
    }
    f = readAgent(c);
    // The list's order must match the indexes read above; a new fact has to be added in both
    // places and in readAgent().
    m_s.setMemo(memoKey,
                f.found ? QVariantList{f.mainId, f.agentId, f.agentSubId, f.mainCode, f.hasCost,
                                       f.detailLevels, f.kind, f.currency, f.cash, f.followUp, f.quantity}
                        : QVariantList());
    return f;
}

// The views join the levels' codes into one, which no index serves: the first level's own code
// narrows the view to one general account or one cost centre first. Codes shorter than that
// level name nothing of it.
RowSet ChainResolver::agentRows(const QString& columns, const QString& code) {
    // With a head of 3, code 1110203 is sought only under general account 111. `columns` goes into
    // the SQL text as it stands, so it must be a fixed column list; the code is bound.
    const int head = m_l.mainFull();
    if (head <= 0 || code.size() < head)
        return m_s.select(QStringLiteral("SELECT %1 FROM vw_AgentFull WHERE ACC_AGENT_CODE = ?").arg(columns),
                          {code});
    return m_s.select(QStringLiteral("SELECT %1 FROM vw_AgentFull WHERE ACC_AGENT_CODE = ? AND MainID = "
                                     "(SELECT Uniqueid FROM AccMain WHERE ACC_MAIN_CODE = ?)")
                          .arg(columns),
                      {code, code.left(head)});
}

RowSet ChainResolver::costRows(const QString& columns, const QString& code) {
    // The code must already be padded, as cost() does, or its left part would not be the first
    // level's code.
    const int head = m_l.cost1;
    if (head <= 0 || code.size() < head)
        return m_s.select(QStringLiteral("SELECT %1 FROM vw_CostFull WHERE Cost_CODE = ?").arg(columns),
                          {code});
    return m_s.select(QStringLiteral("SELECT %1 FROM vw_CostFull WHERE Cost_CODE = ? AND CostID = "
                                     "(SELECT Uniqueid FROM costcenter WHERE Cost_CODE = ?)")
                          .arg(columns),
                      {code, code.left(head)});
}

AgentFacts ChainResolver::readAgent(const QString& c) {
    AgentFacts f;
    const RowSet r = agentRows(QStringLiteral("MainID, AgentID, AgentSubID, MainCode, HasCost, DetLevels, "
                                              "Acc_Kind, B_Arzi, B_Naghdi, B_Daryafti, B_Tedadi"),
                               c);
    // A code that matches several rows is treated as not found, since it does not settle which ids
    // to post to.
    if (r.rowCount() != 1) return f;
    f.found = true;
    f.code = c;
    f.mainId = r.value(0, 0).toLongLong();
    f.agentId = r.value(0, 1).toLongLong();
    f.agentSubId = r.value(0, 2).isNull() ? QVariant() : QVariant(r.value(0, 2).toLongLong());
    f.mainCode = r.value(0, 3).toString();
    f.hasCost = r.value(0, 4).toInt() != 0;
    f.detailLevels = r.value(0, 5).toInt();
    f.kind = r.value(0, 6).toInt();
    f.currency = r.value(0, 7).toInt();
    f.cash = r.value(0, 8).toInt();
    f.followUp = r.value(0, 9).toInt();
    f.quantity = r.value(0, 10).toInt();
    return f;
}

// Both levels live in one table, and the level decides which flags make an account usable. fits()
// relies on the group being the second column, and details() on the id being the first.
RowSet ChainResolver::detailRow(int level, const char* column, const QVariant& value) {
    const QString usable =
        level == 1 ? QStringLiteral("Status = 1") : QStringLiteral("AccDetailSub = 1 AND SubStatus = 1");
    return m_s.select(
        QStringLiteral("SELECT Uniqueid, ACC_DET_GROUP_CODE FROM AccDetails WHERE %1 = ? AND %2")
            .arg(QLatin1String(column), usable),
        {value});
}

int ChainResolver::fits(const AgentFacts& a, const RowSet& account, int level) {
    if (account.isEmpty()) return -1;
    // Tested after the empty check, so an unknown account answers -1 even where the subsidiary
    // takes no account at this level.
    if (a.detailLevels < level) return -2;
    // The account's links: of a second-level subsidiary its own, of a subsidiary those without one.
    const QString sql =
        QStringLiteral("SELECT 1 FROM AgentDetailsGroup l JOIN AccDetailsGroup g ON g.Uniqueid = l.%1 "
                       "WHERE g.Uniqueid = ? AND g.Status = 1 AND l.AgentCode = ? AND ")
            .arg(level == 1 ? QLatin1String("DetailsGroup1") : QLatin1String("DetailsGroup2"));
    const qint64 group = account.value(0, 1).toLongLong();
    // The two cases need separate SQL because a comparison with NULL by = matches no row.
    const bool linked =
        a.agentSubId.isNull()
            ? m_s.scalar(sql + QStringLiteral("l.AgentsSubCode IS NULL"), {group, a.agentId}).isValid()
            : m_s.scalar(sql + QStringLiteral("l.AgentsSubCode = ?"), {group, a.agentId, a.agentSubId})
                  .isValid();
    return linked ? 0 : -2;
}

int ChainResolver::details(const AgentFacts& a, const char* column, const QVariant& first,
                           const QVariant& second, AccountChain* chain) {
    const RowSet d1 = detailRow(1, column, first);
    // Any result other than 0 is a refusal and is passed on unchanged, the first level's before
    // the second is read.
    if (const int r = fits(a, d1, 1)) return r;
    QVariant d2id;
    if (!second.isNull()) {
        const RowSet d2 = detailRow(2, column, second);
        if (const int r = fits(a, d2, 2)) return r;
        d2id = d2.value(0, 0).toLongLong();
    }
    // Written only once both levels have passed, so a refusal leaves the caller's chain as it was.
    if (chain) {
        chain->detailId = d1.value(0, 0).toLongLong();
        chain->detail2Id = d2id;
    }
    return 0;
}

int ChainResolver::detail(const AgentFacts& a, const QString& code, AccountChain* chain) {
    const QString padded = padDetail(code);
    if (!isDigitText(padded) || m_l.detail1 <= 0) return -1;
    // With lengths 4 and 3, 0012345 splits into 0012 and 345, and the latter is brought to four
    // digits for the lookup. A first-level code leaves this part empty, which is passed on as
    // null.
    const QString second = padded.mid(m_l.detail1);
    const int r = details(a, "ACC_DET_CODE", padded.left(m_l.detail1),
                          second.isEmpty() ? QVariant() : QVariant(asDetailCode(second, m_l.detail1)), chain);
    // Set only here: a chain resolved by ids gets the detail ids but no detail code.
    if (r == 0 && chain) chain->detailCode = padded;
    return r;
}

int ChainResolver::detailAt(const AgentFacts& a, qint64 id, int level) {
    return fits(a, detailRow(level, "Uniqueid", id), level);
}

// Checks only the cost centre itself. Whether the subsidiary takes one, and within which ranges,
// is left to costRangeRefusal() and resolve().
bool ChainResolver::cost(const QString& code, AccountChain* chain) {
    const QString padded = padCost(code);
    if (!isDigitText(padded)) return false;
    const RowSet r = costRows(QStringLiteral("CostID, CostSubID"), padded);
    if (r.rowCount() != 1) return false;
    if (chain) {
        chain->costId = r.value(0, 0).toLongLong();
        chain->costSubId = r.value(0, 1).isNull() ? QVariant() : QVariant(r.value(0, 1).toLongLong());
        chain->costCode = padded;
    }
    return true;
}

QString ChainResolver::costRangeRefusal(const AgentFacts& a, const QString& costCode) {
    if (!a.hasCost) return kWrongCost;
    const QString code = padCost(costCode);
    // The subsidiary's own ranges come first, and the general account's are read only when it has
    // none. A single row in AgentCost therefore replaces the MainCost ranges instead of adding to
    // them.
    RowSet ranges = m_s.select(
        QStringLiteral("SELECT FromCostCode, ToCostCode FROM AgentCost WHERE Agentcode = ?"), {a.code});
    if (ranges.isEmpty())
        ranges = m_s.select(
            QStringLiteral("SELECT FromCostCode, ToCostCode FROM MainCost WHERE maincode = ?"), {a.mainCode});
    // An account without ranges takes any cost centre.
    if (ranges.isEmpty()) return QString();
    // One matching range is enough.
    for (int i = 0; i < ranges.rowCount(); ++i)
        if (costCodeInRange(code, ranges.value(i, 0).toString(), ranges.value(i, 1).toString()))
            return QString();
    return kWrongCost;
}

AccountChain ChainResolver::resolve(const QString& codesText, int rowNumber) {
    const QStringList parts = codesText.split(QLatin1Char('-'));
    RowCodes codes;
    // value() gives an empty text for a missing part, so a subsidiary code alone is accepted here,
    // and 110101--205 names a cost centre without a detail account. Parts after the third are
    // ignored.
    codes.agent = parts.value(0).trimmed();
    codes.detail = parts.value(1).trimmed();
    codes.cost = parts.value(2).trimmed();
    return resolve(codes, rowNumber);
}

AccountChain ChainResolver::resolve(const RowCodes& codes, int rowNumber) {
    const QString agentCode = codes.agent.trimmed(), costCode = codes.cost.trimmed();
    const QString row = QStringLiteral("در رديف ") + QString::number(rowNumber);
    const AgentFacts a = agent(agentCode);
    if (!a.found) throw DbError(kWrongAgent);
    AccountChain c;
    c.mainId = a.mainId;
    c.agentId = a.agentId;
    c.agentSubId = a.agentSubId;
    c.agentCode = agentCode;
    // A null id converts to 0, so both mean that no account was named.
    const qint64 firstId = codes.detailId.toLongLong(), secondId = codes.detail2Id.toLongLong();
    if (codes.byIds && firstId == 0 && secondId != 0)
        throw DbError(QStringLiteral(" حساب تفصيلي1 وارد نشده است "));
    // A missing detail account is accepted only when the subsidiary has no detail levels.
    if (codes.byIds ? firstId == 0 : codes.detail.trimmed().isEmpty()) {
        if (a.detailLevels > 0) throw DbError(row + QStringLiteral("حساب تفصيلي وارد نشده است"));
    } else {
        const int d =
            codes.byIds ? details(a, "Uniqueid", firstId, secondId != 0 ? QVariant(secondId) : QVariant(), &c)
                        : detail(a, codes.detail.trimmed(), &c);
        if (d == -1) throw DbError(kWrongDetail);
        if (d == -2) throw DbError(kDetailNotLinked);
    }
    if (costCode.isEmpty()) {
        if (a.hasCost) throw DbError(row + QStringLiteral("مركز ارزش وارد نشده است"));
    } else {
        // hasCost is tested first, so a cost centre on a subsidiary that takes none is refused
        // without a query. cost() must precede the range check, which does not look whether the
        // centre exists.
        if (!a.hasCost || !cost(costCode, &c)) throw DbError(kWrongCost);
        const QString refusal = costRangeRefusal(a, costCode);
        if (!refusal.isEmpty()) throw DbError(refusal);
    }
    return c;
}

bool ChainResolver::chainUsable(qint64 agentId, const QVariant& agentSubId) {
    // A null second-level id becomes 0, and COALESCE does the same to the view's column, so a
    // subsidiary without a second level matches and shares one memo key, such as chain-12-0.
    const qint64 sub = agentSubId.toLongLong();
    const QString memoKey = QStringLiteral("chain-%1-%2").arg(agentId).arg(sub);
    QVariant known = m_s.memo(memoKey);
    if (!known.isValid()) {
        known = m_s.scalar(QStringLiteral("SELECT 1 FROM vw_AgentFull WHERE AgentID = ? AND "
                                          "COALESCE(AgentSubID, 0) = ?"),
                           {agentId, sub})
                    .isValid();
        // What is stored is a boolean, so a negative answer is a valid memo too and is not queried
        // again.
        m_s.setMemo(memoKey, known);
    }
    return known.toBool();
}

} // namespace server
