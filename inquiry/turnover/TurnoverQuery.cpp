/*
 * Turns a request and the typed filter boxes into one call of the stored procedure and reads its
 * rows back. turnoverCall() copies the request's codes and lets the boxes replace them,
 * TurnoverCall::arguments() lays the merged values out by position, and TurnoverQuery::fetch()
 * binds them, executes and passes the result to readTurnoverRows(). The two smaller queries, for
 * the match settings and for a row's voucher, stand apart from that path and share just the
 * connection.
 */
#include "inquiry/turnover/TurnoverQuery.h"

#include "base/Digits.h"
#include "platform/CConnection.h"
#include "platform/Recordset.h"

namespace inquiry {

namespace {

QString typed(const QString& box) {
    return withAsciiDigits(box).trimmed();
}

// A box's text split into its two levels: the head of `firstLength` characters and the rest,
// `secondWhole` keeping the whole text as the second level.
void splitLevels(const QString& text, int firstLength, bool secondWhole, QString& first, QString& second) {
    // With `firstLength` 4, "1203" gives first "1203" and an empty second; "120305" gives first
    // "1203" and second "120305" when `secondWhole` is set, "05" when it is not.
    if (text.size() > firstLength) {
        first = text.left(firstLength);
        second = secondWhole ? text : text.mid(firstLength);
    } else {
        first = text;
        second.clear();
    }
}

} // namespace

// The order is the procedure's parameter order, so a value inserted in the middle shifts all that
// follow. A typed date takes both ends of the range: with "030115" typed and a request for 030101
// to 030131, both dates go out as 030115.
QVariantList TurnoverCall::arguments(const TurnoverRequest& r) const {
    const bool oneDay = !issue.isEmpty();
    return {QVariant(),
            r.theYear,
            r.theMonth,
            kolcode,
            moiencode1,
            moiencode2,
            tafcode1,
            tafcode2,
            markazcode1,
            markazcode2,
            DocRow,
            Descript,
            DebAmount,
            CredAmount,
            server::turnoverModeText(mode),
            QVariant::fromValue(r.myWhere),
            oneDay ? issue : r.FromDate,
            oneDay ? issue : r.ToDate,
            groupcode,
            r.DocNFrom,
            r.DocNTo};
}

TurnoverCall turnoverCall(const TurnoverRequest& r, const TurnoverBoxes& boxes, server::TurnoverMode mode,
                          const codes::CodeLengths& l) {
    TurnoverCall c;
    c.mode = mode;
    c.groupcode = r.groupcode;
    c.kolcode = r.kolcode;
    c.moiencode1 = r.moiencode1;
    c.moiencode2 = r.moiencode2;
    c.tafcode1 = r.tafcode1;
    c.tafcode2 = r.tafcode2;
    c.markazcode1 = r.markazcode1;
    c.markazcode2 = r.markazcode2;
    // Switched off, the boxes leave the request's codes as copied above and the five box values
    // empty.
    if (!boxes.on) return c;
    if (const QString t = typed(boxes.subsidiary); !t.isEmpty())
        splitLevels(t, l.agentFull(), true, c.moiencode1, c.moiencode2);
    if (const QString t = typed(boxes.detail); !t.isEmpty()) {
        // The second level's own digits end the text.
        if (t.size() > l.detail1) {
            // With detail1 4 and detail2 3, "1234567" splits into "1234" and "567". The second
            // level is cut from the end first, so a five-character "12345" gives "12" and "345".
            c.tafcode2 = t.right(l.detail2);
            c.tafcode1 = t.left(t.size() - c.tafcode2.size());
        } else {
            c.tafcode1 = t;
            // A typed first level stands for itself; the request's second level would otherwise
            // narrow the listing further.
            c.tafcode2.clear();
        }
    }
    if (const QString t = typed(boxes.cost); !t.isEmpty())
        splitLevels(t, l.cost1, true, c.markazcode1, c.markazcode2);
    c.DocRow = typed(boxes.docRow);
    c.Descript = boxes.description.trimmed();
    c.DebAmount = typed(boxes.debit);
    c.CredAmount = typed(boxes.credit);
    c.issue = typed(boxes.date);
    return c;
}

TurnoverBoxLengths turnoverBoxLengths(const codes::CodeLengths& l) {
    return {l.agentSubFull(), l.detail1 + l.detail2, l.costSubFull()};
}

bool TurnoverQuery::fetch(const TurnoverRequest& request, const TurnoverCall& call, QList<TurnoverRow>& rows,
                          int firstRows) {
    CCommand command = m_conn.Command(QStringLiteral("spDetail2_"));
    command.CommandTimeout = 400;
    if (!command.Refresh()) return false;
    const QVariantList args = call.arguments(request);
    for (int i = 1; i < args.size(); ++i)
        command.setParameter(i, args[i]);
    // `args` has 21 entries, so the loop binds 1 to 20 and the row limit lands on 21. Without a
    // limit that position is not set.
    if (firstRows > 0) command.setParameter(int(args.size()), QString::number(firstRows));
    Recordset result;
    if (!command.Execute(&result)) return false;
    rows = readTurnoverRows(result);
    releaseAside(std::move(result));
    return true;
}

// Duplicate rows of a key are joined by "or": one exact "Y" switches the setting on, while "y" or
// NULL does not. The errors are cleared so that a failed read here is not reported later as
// another call's.
TurnoverQuery::MatchSettings TurnoverQuery::matchSettings() {
    const Recordset r = m_conn.OpenRecordset(
        QStringLiteral(
            "SELECT PreferenceKey, PrefVarCharValue FROM Preferences WHERE PreferenceKey IN (?, ?)"),
        {QStringLiteral("AnalyseDifYear"), QStringLiteral("AnalyseDifLedger")});
    m_conn.ClearErrors();
    MatchSettings out;
    for (const QVariantList& row : r.rows().rows) {
        const bool y = !row.value(1).isNull() && row.value(1).toString() == QLatin1String("Y");
        if (row.value(0).toString() == QLatin1String("AnalyseDifYear")) out.otherYears = out.otherYears || y;
        if (row.value(0).toString() == QLatin1String("AnalyseDifLedger"))
            out.otherAccounts = out.otherAccounts || y;
    }
    return out;
}

bool TurnoverQuery::voucherOfRow(qint64 rowKey, std::optional<qint64>& voucherId) {
    const Recordset r = m_conn.OpenRecordset(
        QStringLiteral("SELECT masterid FROM AccountDetail WHERE Uniqueid = ?"), {rowKey});
    if (!r.isValid()) return false;
    // Reset only after a successful read: on failure the caller's value stays as it was, and an
    // empty optional means that the row is gone.
    voucherId.reset();
    if (r.RecordCount() > 0) voucherId = r.Fields(0).toLongLong();
    return true;
}

} // namespace inquiry
