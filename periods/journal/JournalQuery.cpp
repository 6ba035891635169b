/*
 * Reads what the journal window needs over the connection it was given and keeps no results
 * between calls. Dates are compared as text, which orders them rightly while both sides use the
 * same year-month-day digits; the year is matched on the first two of these. The caller tells a
 * failed read from an empty one by the result or by error().
 */
#include "periods/journal/JournalQuery.h"

#include "platform/CConnection.h"

#include <QStringList>

QVariant JournalQuery::setting(const QString& key) {
    const Recordset rs = m_conn.OpenRecordset(
        QStringLiteral("SELECT PrefVarCharValue FROM Preferences WHERE PreferenceKey = ?"), {key});
    return rs.RecordCount() > 0 ? rs.Fields(0) : QVariant();
}

// A key without a row is left out, but a key with an empty value leaves an empty place, as in
// "1,,3"; hasSpecialVouchers() skips such places.
QString JournalQuery::specialTypes() {
    QStringList special;
    for (const char* key : {"EftetahCode", "EkhtetamCode", "BastanCode", "BahaCode"}) {
        const QVariant v = setting(QString::fromLatin1(key));
        if (v.isValid()) special << v.toString().trimmed();
    }
    return special.join(QLatin1Char(','));
}

std::optional<JournalQuery::Journal> JournalQuery::lastJournal(const QString& yearPrefix) {
    const Recordset rs = m_conn.OpenRecordset(
        QStringLiteral(
            "SELECT JournalMID, JournalDate FROM JournalMaster WHERE substr(JournalDate, 1, 2) = ? "
            "ORDER BY JournalNO DESC LIMIT 1"),
        {yearPrefix});
    if (rs.RecordCount() == 0) return std::nullopt;
    return Journal{rs.Fields(0), rs.Fields(1).toString()};
}

// MIN over no rows gives null, which becomes the empty text that nextPeriod() tests for.
QString JournalQuery::firstFinalDate(const QString& yearPrefix) {
    const QVariant v = m_conn.Scalar(
        QStringLiteral(
            "SELECT MIN(ISSUE_DATE) FROM AccountMaster WHERE Note = 0 AND ACC_DOC_NO IS NOT NULL AND "
            "substr(ISSUE_DATE, 1, 2) = ?"),
        {yearPrefix});
    return v.isNull() ? QString() : v.toString();
}

// An aggregate query returns one row even when nothing matches: null, null and 0. No range
// therefore means that the query failed, not that the period is empty.
std::optional<JournalQuery::Range> JournalQuery::finalVouchers(const QString& from, const QString& to) {
    const Recordset rs = m_conn.OpenRecordset(
        QStringLiteral(
            "SELECT MIN(ACC_DOC_NO), MAX(ACC_DOC_NO), COUNT(*) FROM AccountMaster WHERE Note = 0 AND "
            "ACC_DOC_NO IS NOT NULL AND ISSUE_DATE BETWEEN ? AND ?"),
        {from, to});
    if (!rs.isValid() || rs.RecordCount() == 0) return std::nullopt;
    return Range{rs.Fields(0), rs.Fields(1), rs.Fields(2)};
}

// A year without a row converts to 0 and so counts as not closed.
bool JournalQuery::yearClosed(int fiscalYear) {
    return m_conn
               .Scalar(QStringLiteral("SELECT YearOff FROM FinantialYear WHERE YearValue = ?"), {fiscalYear})
               .toInt() == 1;
}

bool JournalQuery::hasSpecialVouchers(const QString& from, const QString& to, const QString& types) {
    QVariantList binds{from, to};
    QStringList marks;
    // Each type adds one placeholder and one bind after the two dates: "4,7" gives IN (?,?) with
    // four binds. The order must stay as in the statement.
    for (const QString& t : types.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        binds << t.trimmed().toLongLong();
        marks << QStringLiteral("?");
    }
    // Without types the statement would hold an empty IN list, so the answer is given here.
    if (marks.isEmpty()) return false;
    return m_conn
        .Scalar(
            QStringLiteral("SELECT 1 FROM AccountMaster m WHERE m.Note = 0 AND m.ACC_DOC_NO IS NOT NULL AND "
                           "m.ISSUE_DATE BETWEEN ? AND ? AND m.Typeid IN (%1) AND EXISTS (SELECT 1 FROM "
                           "AccountDetail d WHERE d.masterid = m.Uniqueid) LIMIT 1")
                .arg(marks.join(QLatin1Char(','))),
            binds)
        .isValid();
}

// The statement and its binds also go back to the caller, so that the report can open the same
// rows itself. The left join keeps lines whose user is not found.
Recordset JournalQuery::printLines(const QVariant& number, const QVariant& date, QString& statement,
                                   QVariantList& binds) {
    statement =
        QStringLiteral("SELECT r.*, u.UserName AS UserName FROM Rep_KMDocIns r LEFT JOIN AccUsers u ON "
                       "u.UserID = r.userid WHERE r.DocNo = ? AND r.JournalDate = ? ORDER BY "
                       "r.BedBesOrder, r.DocNo");
    binds = {number, date};
    return m_conn.OpenRecordset(statement, binds);
}

QString JournalQuery::error() const {
    return m_conn.FirstErrorText();
}
