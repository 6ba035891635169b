/*
 * Builds the SQL behind the journal and the voucher summary. Both go through threeParts, which
 * joins a debit, a credit and a description SELECT by UNION ALL and lets Keys supply what differs:
 * the sort key of each part and the voucher-number columns. periodSql writes the shared WHERE text
 * and appends its values to the same bind list, so it has to run once per SELECT.
 */
#include "reports/journal/JournalBooks.h"

#include "base/JalaliCalendar.h"
#include "platform/report/Format.h"

namespace reports {

namespace {

const QString kNoDate = QStringLiteral("000000");

bool given(const QString& date) {
    return !date.trimmed().isEmpty() && date != kNoDate;
}

// The heads `h` of the period, notes left out.
QString periodSql(const JournalPeriod& p, QVariantList& binds) {
    // The year test stays even when dates are given, so a range reaching outside the fiscal year
    // is cut to it: where the year text is 03, dates from 021220 to 030110 give rows from 030101
    // on.
    QString sql = QStringLiteral("substr(h.ISSUE_DATE, 1, 2) = ? AND h.Note = 0");
    binds << ShortYearText(p.fiscalYear);
    if (p.bounded()) {
        sql += QStringLiteral(" AND h.ISSUE_DATE BETWEEN ? AND ?");
        binds << p.from << p.to;
    }
    return sql;
}

struct Keys {
    QString debitKey, creditKey, descriptionKey; // the row column of each part
    QString number;                              // the voucher-number column(s)
    QString groupNumber;                         // what it is grouped by
};

// A row carrying both amounts (which the save refuses, but older data may hold) stands in both
// parts, and a row of neither in both as a line of 0, so that no amount is lost.
Statement threeParts(const JournalPeriod& p, const Keys& k) {
    Statement s;
    const QString rows =
        QStringLiteral("FROM AccountMaster h JOIN AccountDetail d ON d.masterid = h.Uniqueid "
                       "JOIN AccMain am ON am.Uniqueid = d.ACC_MAIN_CODE WHERE ");
    const QString group =
        QStringLiteral(" GROUP BY h.Uniqueid, %1, h.ISSUE_DATE, am.ACC_MAIN_CODE, am.ACC_MAIN_DESC")
            .arg(k.groupNumber);
    QString sql = QStringLiteral("SELECT %1 AS row, am.ACC_MAIN_CODE AS ACC_MAIN_CODE, am.ACC_MAIN_DESC AS "
                                 "ACC_MAIN_DESC, SUM(d.Debit_Amount) AS deb, 0 AS credit, %2 ")
                      .arg(k.debitKey, k.number) +
                  rows + periodSql(p, s.binds) +
                  QStringLiteral(" AND (d.Debit_Amount <> 0 OR d.Credit_Amount = 0)") + group;
    // periodSql is called again for this SELECT's own question marks: an unbounded period binds 1
    // value per SELECT, 3 in all, and a bounded one 3, 9 in all.
    sql += QStringLiteral(
               " UNION ALL SELECT %1, am.ACC_MAIN_CODE, am.ACC_MAIN_DESC, 0, SUM(d.Credit_Amount), %2 ")
               .arg(k.creditKey, k.number) +
           rows + periodSql(p, s.binds) +
           QStringLiteral(" AND (d.Credit_Amount <> 0 OR d.Debit_Amount = 0)") + group;
    // The description needs no join, so a voucher without detail rows still has its line; the
    // blank and the zeros fill the columns that UNION ALL needs in equal number.
    sql +=
        QStringLiteral(" UNION ALL SELECT %1, ' ', trim(h.Description), 0, 0, %2 FROM AccountMaster h WHERE ")
            .arg(k.descriptionKey, k.number) +
        periodSql(p, s.binds);
    // Voucher numbers order by their value: by length, then as text.
    s.sql = QStringLiteral("SELECT * FROM (") + sql +
            QStringLiteral(") j ORDER BY ISSUE_DATE, length(ACC_DOC_TEMP_NO), ACC_DOC_TEMP_NO, 1");
    return s;
}

} // namespace

bool JournalPeriod::bounded() const {
    return given(from) && given(to);
}

Statement journalStatement(const JournalPeriod& period) {
    return threeParts(period,
                      {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                       QStringLiteral("h.ACC_DOC_TEMP_NO AS ACC_DOC_TEMP_NO, h.ISSUE_DATE AS ISSUE_DATE, "
                                      "h.ACC_DOC_NO AS ACC_DOC_NO"),
                       QStringLiteral("h.ACC_DOC_TEMP_NO, h.ACC_DOC_NO")});
}

Statement summaryStatement(const JournalPeriod& period) {
    // The cast gives COALESCE two texts. A voucher with final number 12 and temporary number 40
    // comes out as 12; without a final number it comes out as 40.
    const QString number = QStringLiteral("COALESCE(CAST(h.ACC_DOC_NO AS VARCHAR(20)), h.ACC_DOC_TEMP_NO)");
    // These keys sort a voucher's debit lines by account, then its credit lines, then the
    // description, and give each account a key of its own, on which dockolrpt groups.
    return threeParts(period, {QStringLiteral("'A' || am.ACC_MAIN_CODE"),
                               QStringLiteral("'B' || am.ACC_MAIN_CODE"), QStringLiteral("'CCC'"),
                               number + QStringLiteral(" AS ACC_DOC_TEMP_NO, h.ISSUE_DATE AS ISSUE_DATE"),
                               QStringLiteral("h.ACC_DOC_TEMP_NO, h.ACC_DOC_NO")});
}

QStringList journalAmountColumns() {
    return {QStringLiteral("deb"), QStringLiteral("credit")};
}

QString journalPeriodTitle(const JournalPeriod& period) {
    if (!period.bounded()) return QString();
    const QString format = QStringLiteral("##/##/##");
    return QStringLiteral(" از تاريخ ") + report::formatValue(period.from, format) +
           QStringLiteral(" تا تاريخ ") + report::formatValue(period.to, format);
}

} // namespace reports
