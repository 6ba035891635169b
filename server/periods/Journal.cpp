#include "base/Codes.h"
#include "base/JalaliCalendar.h"
#include "server/api/DbError.h"
#include "server/core/SessionRights.h"
#include "server/Procedures.h"
#include "server/Schema.h"
#include "server/Session.h"
#include "server/vouchers/VoucherDates.h"

// The general journal of a closed year: for each period, one journal voucher summing the final
// vouchers dated in it by general account, debits and credits apart; vouchers of the special types
// may be kept in journal vouchers of their own.

namespace server {

namespace {

using P = ParamDef;

void journalV1(Session& s) {
    s.execAll({
        QStringLiteral(
            "CREATE TABLE JournalMaster (JournalMID {ID}, JournalNO INTEGER NOT NULL, JournalDate "
            "VARCHAR(6) NOT NULL, FDate VARCHAR(6) NOT NULL, LDate VARCHAR(6) NOT NULL, FDocNo BIGINT, "
            "LDocNo BIGINT, Typeid BIGINT, userid INTEGER)"),
        QStringLiteral("CREATE UNIQUE INDEX UX_JournalMaster_No ON JournalMaster (substr(JournalDate, 1, 2), "
                       "JournalNO)"),
        QStringLiteral(
            "CREATE TABLE JournalDetail (JournalDID {ID}, JournalMID BIGINT NOT NULL REFERENCES "
            "JournalMaster, ACC_MAIN_CODE BIGINT NOT NULL REFERENCES AccMain, BedBesOrder INTEGER NOT "
            "NULL, Debit_Amount {MONEY} NOT NULL DEFAULT 0, Credit_Amount {MONEY} NOT NULL DEFAULT 0)"),
        QStringLiteral("CREATE INDEX IX_JournalDetail_Master ON JournalDetail (JournalMID)"),
        // One line per general account and side of a journal voucher, debits first.
        QStringLiteral(
            "CREATE VIEW Rep_KMDocIns AS SELECT m.JournalMID AS JournalMID, m.JournalNO AS DocNo, "
            "m.JournalDate "
            "AS JournalDate, substr(m.JournalDate, 1, 2) || '/' || substr(m.JournalDate, 3, 2) || '/' || "
            "substr(m.JournalDate, 5, 2) AS DocDate, d.BedBesOrder AS BedBesOrder, a.ACC_MAIN_CODE AS CODE, "
            "a.ACC_MAIN_DESC AS DSC, d.Debit_Amount AS Debit, d.Credit_Amount AS Credit, m.userid AS userid "
            "FROM JournalMaster m JOIN JournalDetail d ON d.JournalMID = m.JournalMID JOIN AccMain a ON "
            "a.Uniqueid = d.ACC_MAIN_CODE"),
    });
}

const QString kYearOpen = QStringLiteral("اين عمل بعد از بستن حسابها و سال مالي ميسر مي باشد");

// The special type ids of a comma-separated list; anything but whole numbers is refused.
QList<qint64> typeIds(const QString& list) {
    QList<qint64> ids;
    for (const QString& part : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString t = part.trimmed();
        if (!codes::isDigitText(t)) throw DbError(QStringLiteral("فهرست انواع سند نادرست است"));
        ids << t.toLongLong();
    }
    return ids;
}

QString marks(qsizetype n) {
    QStringList m(n, QStringLiteral("?"));
    return m.join(QLatin1Char(','));
}

// One journal voucher of the final vouchers of [from, to] of these types (`only`) or of every type
// but these (`!only`); nothing when the period holds none.
void issueJournal(Session& s, const QString& from, const QString& to, const QList<qint64>& types, bool only,
                  const QVariant& journalType) {
    QString condition =
        QStringLiteral("m.Note = 0 AND m.ACC_DOC_NO IS NOT NULL AND m.ISSUE_DATE BETWEEN ? AND ?");
    QVariantList binds{from, to};
    if (!types.isEmpty()) {
        condition += QStringLiteral(" AND COALESCE(m.Typeid, 0) %1 IN (%2)")
                         .arg(only ? QString() : QStringLiteral("NOT"), marks(types.size()));
        for (qint64 t : types)
            binds << t;
    }
    const RowSet range = s.select(
        QStringLiteral("SELECT MIN(m.ACC_DOC_NO), MAX(m.ACC_DOC_NO), COUNT(*) FROM AccountMaster m WHERE ") +
            condition,
        binds);
    if (range.value(0, 2).toLongLong() == 0) return;
    const QString year = to.left(2);
    s.lockNumbering(QStringLiteral("journal-") + year);
    const qint64 number =
        s.scalar(QStringLiteral("SELECT COALESCE(MAX(JournalNO), 0) + 1 FROM JournalMaster WHERE "
                                "substr(JournalDate, 1, 2) = ?"),
                 {year})
            .toLongLong();
    const qint64 id = s.insert(
        QStringLiteral(
            "INSERT INTO JournalMaster (JournalNO, JournalDate, FDate, LDate, FDocNo, LDocNo, Typeid, "
            "userid) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        {number, to, from, to, range.value(0, 0), range.value(0, 1), journalType, s.info().userId},
        QStringLiteral("JournalMID"));
    // The sums of each general account, debits and credits as lines of their own.
    for (const auto& [order, column] :
         {std::pair{1, QStringLiteral("Debit_Amount")}, std::pair{2, QStringLiteral("Credit_Amount")}}) {
        QVariantList rowBinds{id, order};
        rowBinds << binds;
        s.execute(
            QStringLiteral("INSERT INTO JournalDetail (JournalMID, ACC_MAIN_CODE, BedBesOrder, %1) SELECT "
                           "?, d.ACC_MAIN_CODE, ?, SUM(d.%1) FROM AccountMaster m JOIN AccountDetail d ON "
                           "d.masterid = m.Uniqueid WHERE %2 GROUP BY d.ACC_MAIN_CODE HAVING SUM(d.%1) <> 0")
                .arg(column, condition),
            rowBinds);
    }
}

// 1 first day, 2 last day of the period; 3 1 = the special types apart; 4 the special type ids,
// comma-separated. Only in a closed year, for a period of the session's year after the last one.
int insertJournal(ProcCall& c) {
    Session& s = c.session();
    requireRights(s, {{"mnu50", Right::Any}});
    const int fiscalYear = s.info().fiscalYear;
    if (s.scalar(QStringLiteral("SELECT YearOff FROM FinantialYear WHERE YearValue = ?"), {fiscalYear})
            .toInt() != 1)
        throw DbError(kYearOpen);
    const QString from = c.text(1).trimmed(), to = c.text(2).trimmed();
    if (!isDate(from) || FullYearOfShortDate(from) != fiscalYear)
        throw DbError(QStringLiteral("روز اول دوره درست وارد نشده است"));
    if (!isDate(to) || FullYearOfShortDate(to) != fiscalYear)
        throw DbError(QStringLiteral("روز آخر دوره درست وارد نشده است"));
    if (from > to) throw DbError(QStringLiteral("روز اول دوره بعد از روز آخر آن است"));
    const QVariant last =
        s.scalar(QStringLiteral("SELECT MAX(LDate) FROM JournalMaster WHERE substr(JournalDate, 1, 2) = ?"),
                 {from.left(2)});
    if (!last.isNull() && last.toString() >= from)
        throw DbError(QStringLiteral("اين دوره با سند كل قبلي همپوشاني دارد"));
    const QList<qint64> special = typeIds(c.text(4));
    const bool apart = c.integer(3) == 1 && !special.isEmpty();
    issueJournal(s, from, to, apart ? special : QList<qint64>(), false, QVariant());
    if (apart)
        for (qint64 type : special)
            issueJournal(s, from, to, {type}, true, type);
    return 0;
}

// The year's last journal voucher, rows first. Returns 0 when there is none.
int deleteLastJournal(ProcCall& c) {
    Session& s = c.session();
    requireRights(s, {{"mnu50", Right::Any}});
    const QString year = ShortYearText(s.info().fiscalYear);
    const QVariant id =
        s.scalar(QStringLiteral("SELECT JournalMID FROM JournalMaster WHERE substr(JournalDate, 1, "
                                "2) = ? ORDER BY JournalNO DESC LIMIT 1"),
                 {year});
    if (!id.isValid()) return 0;
    s.execute(QStringLiteral("DELETE FROM JournalDetail WHERE JournalMID = ?"), {id});
    s.execute(QStringLiteral("DELETE FROM JournalMaster WHERE JournalMID = ?"), {id});
    return 1;
}

} // namespace

void registerJournalSchemas(QList<SchemaModule>& modules) {
    modules.append({QStringLiteral("journal"), DatabaseKind::Accounting, {journalV1}});
}

void registerJournalProcedures(ProcedureRegistry& r) {
    constexpr ParamType Int16 = ParamType::Int16, Text = ParamType::Text;
    r.add({QStringLiteral("sp_InsertJournal"),
           {P{"FDate", Text}, P{"LDate", Text}, P{"Separate", Int16}, P{"Types", Text}},
           insertJournal});
    r.add({QStringLiteral("Delete_LastJournal"), {}, deleteLastJournal});
}

} // namespace server
