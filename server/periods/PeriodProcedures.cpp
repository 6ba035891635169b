#include "base/JalaliCalendar.h"
#include "server/api/DbError.h"
#include "server/api/FiscalYears.h"
#include "server/core/SessionRights.h"
#include "server/Procedures.h"
#include "server/Session.h"
#include "server/vouchers/VoucherDates.h"

#include <limits>

// Fiscal years, the financial calendar and the blocking date. Every write checks its right and
// its rules here again, whatever the window checked; a refusal raises a database error with the
// message the window shows.

namespace server {

namespace {

using P = ParamDef;
constexpr ParamType Int16 = ParamType::Int16, Int32 = ParamType::Int32, Int64 = ParamType::Int64,
                    Text = ParamType::Text;

// A "yymmdd" column in its long form through the century rule, so that dates of two years compare.
QString longDate(const QString& column) {
    return QStringLiteral("(CASE WHEN substr(%1, 1, 2) >= '%2' THEN '13' ELSE '14' END || %1)")
        .arg(column)
        .arg(kShortYearPivot);
}

// ---- Fiscal years ---------------------------------------------------------------------------

int yearArg(const ProcCall& c, int position) {
    const std::optional<int> year = readFiscalYear(c.text(position));
    if (!year) throw DbError(fiscalYearRangeMessage());
    return *year;
}

void checkYearFree(Session& s, int year, qint64 except) {
    if (s.scalar(QStringLiteral("SELECT 1 FROM FinantialYear WHERE YearValue = ? AND Uniqueid <> ?"),
                 {year, except})
            .isValid())
        throw DbError(QStringLiteral("سال مالي %1 قبلا تعريف شده است").arg(year));
}

struct CloseCounts {
    qint64 notes = 0, temporaries = 0;
};

// The heads of the year that keep it from being closed: its notes, and its heads without a final
// number (notes among them).
CloseCounts closeCounts(Session& s, int year) {
    const RowSet r =
        s.select(QStringLiteral("SELECT COALESCE(SUM(CASE WHEN Note = 1 THEN 1 ELSE 0 END), 0), "
                                "COALESCE(SUM(CASE WHEN ACC_DOC_NO IS NULL THEN 1 ELSE 0 END), 0) "
                                "FROM AccountMaster WHERE substr(ISSUE_DATE, 1, 2) = ?"),
                 {ShortYearText(year)});
    return {r.value(0, 0).toLongLong(), r.value(0, 1).toLongLong()};
}

void checkClosable(Session& s, int year) {
    const CloseCounts n = closeCounts(s, year);
    const QString refusal = yearCloseRefusal(n.notes, n.temporaries);
    if (!refusal.isEmpty()) throw DbError(refusal);
}

// YearValue; out: the notes of the year, its heads without a final number.
int yearCloseCounts(ProcCall& c) {
    Session& s = c.session();
    requireAnyOf(s, {{{"mnuyear", Right::Edit}}, {{"mnuyearclose", Right::Any}}});
    const CloseCounts n = closeCounts(s, yearArg(c, 1));
    c.setOut(2, n.notes);
    c.setOut(3, n.temporaries);
    return 0;
}

// out 1 the notes of the session's year, out 2 its heads without a final number. Closes the year
// when both are 0 (returns 0), else returns -1 and leaves it open; the test and the close are one
// statement, so a head written meanwhile keeps the year open.
int closeFiscalYear(ProcCall& c) {
    Session& s = c.session();
    requireRights(s, {{"mnuyearclose", Right::Any}});
    const int year = s.info().fiscalYear;
    const CloseCounts n = closeCounts(s, year);
    c.setOut(1, n.notes);
    c.setOut(2, n.temporaries);
    if (n.notes > 0 || n.temporaries > 0) return -1;
    forgetDateRules(s);
    const int closed = s.execute(
        QStringLiteral(
            "UPDATE FinantialYear SET YearOff = 1 WHERE YearValue = ? AND NOT EXISTS (SELECT 1 FROM "
            "AccountMaster WHERE substr(ISSUE_DATE, 1, 2) = ? AND (Note = 1 OR ACC_DOC_NO IS NULL))"),
        {year, ShortYearText(year)});
    if (closed == 1) return 0;
    const CloseCounts again = closeCounts(s, year);
    c.setOut(1, again.notes);
    c.setOut(2, again.temporaries);
    return -1;
}

// YearValue, YearOff; out: Uniqueid.
int insertFinantialYear(ProcCall& c) {
    Session& s = c.session();
    requireRights(s, {{"mnuyear", Right::Add}});
    const int year = yearArg(c, 1);
    const int off = c.integer(2) != 0 ? 1 : 0;
    checkYearFree(s, year, 0);
    if (off) checkClosable(s, year);
    forgetDateRules(s);
    c.setOut(3, s.insert(QStringLiteral("INSERT INTO FinantialYear (YearValue, YearOff) VALUES (?, ?)"),
                         {year, off}, QStringLiteral("Uniqueid")));
    return 0;
}

// Uniqueid, YearValue, YearOff. Closing is checked when the row becomes a closed year; opening
// checks nothing.
int updateFinantialYear(ProcCall& c) {
    Session& s = c.session();
    requireRights(s, {{"mnuyear", Right::Edit}});
    const qint64 id = c.integer(1);
    const int year = yearArg(c, 2);
    const int off = c.integer(3) != 0 ? 1 : 0;
    const RowSet old =
        s.select(QStringLiteral("SELECT YearValue, YearOff FROM FinantialYear WHERE Uniqueid = ?") +
                     (s.isSQLite() ? QString() : QStringLiteral(" FOR UPDATE")),
                 {id});
    if (old.isEmpty()) throw DbError(QStringLiteral("اين سال مالي ديگر وجود ندارد"));
    checkYearFree(s, year, id);
    if (off && (old.value(0, 1).toInt() == 0 || old.value(0, 0).toInt() != year)) checkClosable(s, year);
    forgetDateRules(s);
    s.execute(QStringLiteral("UPDATE FinantialYear SET YearValue = ?, YearOff = ? WHERE Uniqueid = ?"),
              {year, off, id});
    return 0;
}

// Uniqueid. A year that holds any voucher head stays.
int deleteFinantialYear(ProcCall& c) {
    Session& s = c.session();
    requireRights(s, {{"mnuyear", Right::Delete}});
    const qint64 id = c.integer(1);
    const QVariant year =
        s.scalar(QStringLiteral("SELECT YearValue FROM FinantialYear WHERE Uniqueid = ?"), {id});
    if (year.isValid() && !year.isNull() &&
        s.scalar(QStringLiteral("SELECT 1 FROM AccountMaster WHERE substr(ISSUE_DATE, 1, 2) = ?"),
                 {ShortYearText(year.toInt())})
            .isValid())
        throw DbError(QStringLiteral("سال مالي %1 سند دارد و حذف نمي شود").arg(year.toInt()));
    forgetDateRules(s);
    s.execute(QStringLiteral("DELETE FROM FinantialYear WHERE Uniqueid = ?"), {id});
    return 0;
}

// ---- Financial calendar -------------------------------------------------------------------

QString dayArg(const ProcCall& c, int position) {
    const QString day = c.text(position).trimmed();
    if (!IsShamsiShortDate(day)) throw DbError(QStringLiteral("تاريخ %1 درست نيست").arg(day));
    return day;
}

// shamsidate, from_no, to_no.
int insertDayDoc(ProcCall& c) {
    Session& s = c.session();
    requireRights(s, {{"calmnu", Right::Add}});
    const QString day = dayArg(c, 1);
    const qint64 from = c.integer(2), to = c.integer(3);
    if (from < 1 || to < from || to > std::numeric_limits<qint32>::max())
        throw DbError(QStringLiteral("محدوده شماره هاي روز درست نيست"));
    if (s.scalar(QStringLiteral("SELECT 1 FROM DayDocTable WHERE shamsidate = ?"), {day}).isValid())
        throw DbError(QStringLiteral("براي روز %1 قبلا محدوده ثبت شده است").arg(AddDateSlashes(day)));
    s.execute(QStringLiteral("INSERT INTO DayDocTable (shamsidate, from_no, to_no) VALUES (?, ?, ?)"),
              {day, from, to});
    return 0;
}

// YearValue; out: the year's latest calendar day, its from_no and to_no. Returns 1 when the year
// has no calendar.
int lastDayDoc(ProcCall& c) {
    Session& s = c.session();
    requireRights(s, {{"calmnu", Right::Any}});
    const RowSet r = s.select(QStringLiteral("SELECT shamsidate, from_no, to_no FROM DayDocTable "
                                             "WHERE substr(shamsidate, 1, 2) = ? ORDER BY shamsidate DESC"),
                              {ShortYearText(yearArg(c, 1))});
    if (r.isEmpty()) return 1;
    for (int i = 0; i < 3; ++i)
        c.setOut(2 + i, r.value(0, i));
    return 0;
}

// shamsidate; out: the days deleted. The calendar from that day on goes, in one statement, only
// while no voucher head of any year is dated on or after it.
int deleteDayDocs(ProcCall& c) {
    Session& s = c.session();
    requireRights(s, {{"calmnu", Right::Delete}});
    const QString from = ShortToLongDate(dayArg(c, 1));
    const int n =
        s.execute(QStringLiteral("DELETE FROM DayDocTable WHERE %1 >= ? AND NOT EXISTS "
                                 "(SELECT 1 FROM AccountMaster WHERE %2 >= ?)")
                      .arg(longDate(QStringLiteral("shamsidate")), longDate(QStringLiteral("ISSUE_DATE"))),
                  {from, from});
    c.setOut(2, n);
    return 0;
}

// FromDate, ToDate of one fiscal year: the calendar rows between them, by day.
int dayDocRange(ProcCall& c) {
    Session& s = c.session();
    requireRights(s, {{"mnu41", Right::Any}});
    c.setResult(s.select(QStringLiteral("SELECT shamsidate, from_no, to_no FROM DayDocTable "
                                        "WHERE shamsidate >= ? AND shamsidate <= ? ORDER BY shamsidate"),
                         {c.text(1), c.text(2)}));
    return 0;
}

// ---- Blocking date --------------------------------------------------------------------------

const char* const kBlockKey = "blockdate";

// out: the stored blocking date, the empty text when none is set.
int blockDate(ProcCall& c) {
    Session& s = c.session();
    requireRights(s, {{"mnuBlockSanad", Right::Any}});
    c.setOut(
        1, s.scalar(QStringLiteral("SELECT PrefVarCharValue FROM Preferences WHERE lower(PreferenceKey) = ?"),
                    {QString::fromLatin1(kBlockKey)})
               .toString()
               .trimmed());
    return 0;
}

// blockdate: a day, or the empty text for none.
int setBlockDate(ProcCall& c) {
    Session& s = c.session();
    requireRights(s, {{"mnuBlockSanad", Right::Any}});
    const QString date = c.text(1).trimmed().isEmpty() ? QString() : dayArg(c, 1);
    const QString key = QString::fromLatin1(kBlockKey);
    forgetDateRules(s);
    if (s.execute(
            QStringLiteral("UPDATE Preferences SET PrefVarCharValue = ? WHERE lower(PreferenceKey) = ?"),
            {date, key}) == 0)
        s.execute(
            QStringLiteral("INSERT INTO Preferences (PreferenceKey, PreDesc, PrefVarCharValue, PrefState) "
                           "VALUES (?, ?, ?, 1)"),
            {key, QStringLiteral("تاريخ بلوكه كردن اسناد"), date});
    return 0;
}

} // namespace

void registerPeriodProcedures(ProcedureRegistry& r) {
    r.add({QStringLiteral("YearCloseCounts"),
           {P{"YearValue", Int32}, P{"Notes", Int32, true}, P{"Temporaries", Int32, true}},
           yearCloseCounts});
    r.add({QStringLiteral("Close_FiscalYear"),
           {P{"Notes", Int32, true}, P{"Temporaries", Int32, true}},
           closeFiscalYear});
    r.add({QStringLiteral("Insert_FinantialYear"),
           {P{"YearValue", Text}, P{"YearOff", Int16}, P{"Uniqueid", Int64, true}},
           insertFinantialYear});
    r.add({QStringLiteral("Update_FinantialYear"),
           {P{"Uniqueid", Int64}, P{"YearValue", Text}, P{"YearOff", Int16}},
           updateFinantialYear});
    r.add({QStringLiteral("Delete_FinantialYear"), {P{"Uniqueid", Int64}}, deleteFinantialYear});
    r.add({QStringLiteral("Insert_DayDocTable"),
           {P{"shamsidate", Text}, P{"from_no", Int32}, P{"to_no", Int32}},
           insertDayDoc});
    r.add({QStringLiteral("Last_DayDocTable"),
           {P{"YearValue", Int32}, P{"shamsidate", Text, true}, P{"from_no", Int32, true},
            P{"to_no", Int32, true}},
           lastDayDoc});
    r.add({QStringLiteral("Delete_DayDocTable"),
           {P{"shamsidate", Text}, P{"Deleted", Int32, true}},
           deleteDayDocs});
    r.add({QStringLiteral("DayDocTable_Range"), {P{"FromDate", Text}, P{"ToDate", Text}}, dayDocRange});
    r.add({QStringLiteral("Get_BlockDate"), {P{"blockdate", Text, true}}, blockDate});
    r.add({QStringLiteral("Set_BlockDate"), {P{"blockdate", Text}}, setBlockDate});
}

} // namespace server
