#include "base/JalaliCalendar.h"
#include "server/api/DbError.h"
#include "server/api/RowVersion.h"
#include "server/core/SessionRights.h"
#include "server/Procedures.h"
#include "server/Schema.h"
#include "server/Session.h"
#include "server/vouchers/VoucherDates.h"

// Final vouchers: the temporary vouchers of the session's year take their final numbers, in date
// order, gapless and unique within the year; before that their order within a day may be changed.

namespace server {

namespace {

using P = ParamDef;

// What ExportFinalDoc answers: the head is final, a refusal (the reason in its last parameter),
// or a warning that a repeated call with the acceptance flag set passes over.
constexpr int kFinalised = 0, kRefused = -1;
// The head has not been reviewed.
constexpr int kNotReviewed = -3;
// The head has no rows.
constexpr int kWithoutRows = -4;

// The list of the finalising window: heads with their row version as "low high" text, the way
// the window hands it back.
void finalDocsV1(Session& s) {
    s.exec(QStringLiteral(
        "CREATE VIEW vw_ExportFinalDoc AS SELECT m.Uniqueid AS Uniqueid, 0 AS Sel, m.ACC_DOC_TEMP_NO AS "
        "ACC_DOC_TEMP_NO, substr(m.ISSUE_DATE, 1, 2) || '/' || substr(m.ISSUE_DATE, 3, 2) || '/' || "
        "substr(m.ISSUE_DATE, 5, 2) AS FISSUE_DATE, t.TypeName AS TypeName, "
        "CAST(m.TimeStamp % 4294967296 AS VARCHAR(12)) || ' ' || CAST(m.TimeStamp / 4294967296 AS "
        "VARCHAR(12)) AS tmpstp, m.ISSUE_DATE AS ISSUE_DATE, m.Note AS Note, m.ACC_DOC_NO AS acc_doc_no "
        "FROM AccountMaster m LEFT JOIN AccDocTypes t ON t.Typeid = m.Typeid"));
    // A final number is given once within a fiscal year.
    s.exec(QStringLiteral("CREATE UNIQUE INDEX UX_AccountMaster_DocNo ON AccountMaster (substr(ISSUE_DATE, "
                          "1, 2), ACC_DOC_NO)"));
}

struct Temporary {
    bool found = false;
    QString date;
    int note = 0;
    QVariant docNo, confIn;
    qint64 version = 0;
    bool hasRows = false;
};

Temporary readTemporary(Session& s, qint64 id) {
    const RowSet r = s.select(
        QStringLiteral("SELECT m.ISSUE_DATE, m.Note, m.ACC_DOC_NO, m.CONF_IN, m.TimeStamp, (SELECT 1 FROM "
                       "AccountDetail d WHERE d.masterid = m.Uniqueid LIMIT 1) FROM AccountMaster m WHERE "
                       "m.Uniqueid = ?") +
            (s.isSQLite() ? QString() : QStringLiteral(" FOR UPDATE")),
        {id});
    Temporary t;
    if (r.isEmpty()) return t;
    t.found = true;
    t.date = r.value(0, 0).toString().trimmed();
    t.note = r.value(0, 1).toInt();
    t.docNo = r.value(0, 2);
    t.confIn = r.value(0, 3);
    t.version = r.value(0, 4).toLongLong();
    t.hasRows = !r.value(0, 5).isNull();
    return t;
}

// Why the head may not be made final now; empty when it may.
QString finalRefusal(Session& s, const Temporary& t, const QVariant& version, const QString& finalDate,
                     int fiscalYear) {
    if (!t.found) return QStringLiteral("سند پيدا نشد");
    if (rowVersionFromBytes(version.toByteArray()) != t.version)
        return QStringLiteral("سند پس از خواندن فهرست تغيير كرده است");
    if (t.note != 0) return QStringLiteral("يادداشت قطعي نمي شود");
    if (!t.docNo.isNull()) return QStringLiteral("سند قبلا قطعي شده است");
    if (!isDate(t.date) || FullYearOfShortDate(t.date) != fiscalYear)
        return QStringLiteral("سند از سال مالي جاري نيست");
    if (!dateWritable(s, t.date)) return QStringLiteral("به اين تاريخ امكان ثبت اطلاعات وجود ندارد");
    if (!isDate(finalDate) || FullYearOfShortDate(finalDate) != fiscalYear)
        return QStringLiteral("تاريخ قطعي نادرست است");
    return QString();
}

// 1 row version as read with the list; 2 head id; 3 final date yymmdd; 4 user and 5 year (the
// session's count); 6 in: warnings accepted; out: the refusal. Returns kFinalised, kRefused or a
// warning.
int exportFinalDoc(ProcCall& c) {
    Session& s = c.session();
    requireRights(s, {{"mnu23", Right::Any}});
    const SessionInfo& who = s.info();
    const qint64 id = c.integer(2);
    const Temporary t = readTemporary(s, id);
    const QString refusal = finalRefusal(s, t, c.arg(1), c.text(3).trimmed(), who.fiscalYear);
    if (!refusal.isEmpty()) {
        c.setOut(6, refusal);
        return kRefused;
    }
    if (!c.arg(6).toBool()) {
        c.setOut(6, QString());
        if (t.confIn.isNull()) return kNotReviewed;
        if (!t.hasRows) return kWithoutRows;
    }
    const QString year = t.date.left(2);
    s.lockNumbering(QStringLiteral("voucher-final-") + year);
    // The year's last final voucher, read from the index of the final numbers; while the lock is
    // held only this transaction gives final numbers, so it is read once. Final numbers follow
    // the dates: no head before its date.
    const QString lastKey = QStringLiteral("voucher-final-last-") + year;
    QVariantList last = s.memo(lastKey).toList();
    if (last.isEmpty()) {
        const RowSet r =
            s.select(QStringLiteral("SELECT ACC_DOC_NO, ISSUE_DATE FROM AccountMaster WHERE "
                                    "substr(ISSUE_DATE, 1, 2) = ? AND ACC_DOC_NO IS NOT NULL ORDER BY "
                                    "ACC_DOC_NO DESC LIMIT 1"),
                     {year});
        last = r.isEmpty() ? QVariantList{0, QString()} : QVariantList{r.value(0, 0), r.value(0, 1)};
    }
    if (last.value(1).toString() > t.date) {
        c.setOut(6, QStringLiteral("تاريخ سند از تاريخ آخرين سند قطعي كمتر است"));
        return kRefused;
    }
    const qint64 next = last.value(0).toLongLong() + 1;
    s.execute(
        QStringLiteral("UPDATE AccountMaster SET ACC_DOC_NO = ?, UpdateTime = GetDate() WHERE Uniqueid = ?"),
        {next, id});
    s.setMemo(lastKey, QVariantList{next, t.date});
    c.setOut(6, QString());
    return kFinalised;
}

// 1 row version of the head to move; 2 its id; 3 the head to place it after; 4 the head that
// follows that place (none at the end); out 5 the refusal, empty when moved. A head moves only
// among the temporary vouchers of its own day; the day's heads are numbered first.
int upDownDoc(ProcCall& c) {
    Session& s = c.session();
    requireRights(s, {{"mnu23", Right::Any}});
    const SessionInfo& who = s.info();
    const qint64 id = c.integer(2);
    const Temporary t = readTemporary(s, id);
    auto refuse = [&](const QString& why) {
        c.setOut(5, why);
        return 0;
    };
    if (!t.found || rowVersionFromBytes(c.arg(1).toByteArray()) != t.version)
        return refuse(QStringLiteral("سند پس از خواندن فهرست تغيير كرده است"));
    if (t.note != 0 || !t.docNo.isNull() || !isDate(t.date) || FullYearOfShortDate(t.date) != who.fiscalYear)
        return refuse(QStringLiteral("فقط سند موقت سال جاري جابجا مي شود"));
    if (!dateWritable(s, t.date)) return refuse(QStringLiteral("به اين تاريخ امكان ثبت اطلاعات وجود ندارد"));
    const qint64 after = c.integer(3);
    const QVariant before = c.arg(4).isNull() || c.integer(4) == 0 ? QVariant() : QVariant(c.integer(4));
    if (after == id) return refuse(QString());
    // The day's temporary vouchers in the order the lists show them.
    const RowSet day =
        s.select(QStringLiteral("SELECT Uniqueid FROM AccountMaster WHERE ISSUE_DATE = ? AND Note = 0 AND "
                                "ACC_DOC_NO IS NULL ORDER BY rowid, ACC_DOC_TEMP_NO"),
                 {t.date});
    QList<qint64> order;
    for (const QVariantList& r : day.rows)
        if (r.value(0).toLongLong() != id) order << r.value(0).toLongLong();
    // The place: after `after` when it is of the day, else first of the day when the head that
    // follows the place is.
    int at = -1;
    if (const qsizetype i = order.indexOf(after); i >= 0)
        at = int(i) + 1;
    else if (before.isValid() && order.indexOf(before.toLongLong()) == 0)
        at = 0;
    if (at < 0) return refuse(QStringLiteral("سند فقط ميان اسناد موقت همان روز جابجا مي شود"));
    order.insert(at, id);
    for (int i = 0; i < order.size(); ++i)
        s.execute(QStringLiteral("UPDATE AccountMaster SET rowid = ? WHERE Uniqueid = ?"), {i + 1, order[i]});
    c.setOut(5, QString());
    return 0;
}

} // namespace

void registerFinalDocSchemas(QList<SchemaModule>& modules) {
    modules.append({QStringLiteral("finaldocs"), DatabaseKind::Accounting, {finalDocsV1}});
}

void registerFinalDocProcedures(ProcedureRegistry& r) {
    constexpr ParamType Bool = ParamType::Bool, Int16 = ParamType::Int16, Int32 = ParamType::Int32,
                        Double = ParamType::Double, Text = ParamType::Text, Binary = ParamType::Binary;
    r.add({QStringLiteral("ExportFinalDoc"),
           {P{"TimeStamp", Binary}, P{"Uniqueid", Double}, P{"FinalDate", Text}, P{"UserID", Int32},
            P{"FiscalYear", Int16}, P{"Accept", Bool, true}},
           exportFinalDoc});
    r.add({QStringLiteral("updowndoc"),
           {P{"TimeStamp", Binary}, P{"Uniqueid", Double}, P{"AfterID", Double}, P{"BeforeID", Double},
            P{"Message", Text, true}},
           upDownDoc});
}

} // namespace server
