/*
 * Gives both database engines the same set of SQL helper functions for dates, null replacement and
 * text keys, so that statements can call them by the same names. For SQLite they are C++ callbacks
 * that read their arguments, call the shared calendar, money or matching code and set a result on
 * the context. They belong to one connection, so each new handle needs registerSqliteFunctions().
 * For PostgreSQL they are stored in the database by installPostgresFunctions(), where the calendar
 * is written out again in SQL; a change to one side has to be matched on the other.
 */
#include "server/Functions.h"

#include "base/JalaliCalendar.h"
#include "base/Money.h"
#include "server/reconciliation/MatchingKeys.h"
#include "server/Session.h"

#include <QDateTime>
#include <QStringList>
#include <sqlite3.h>

namespace server {

namespace {

// SQL NULL arrives as a null pointer and leaves as a null QString. The text is copied at once
// because SQLite owns the buffer.
QString argText(sqlite3_value* v) {
    const unsigned char* t = sqlite3_value_text(v);
    return t ? QString::fromUtf8(reinterpret_cast<const char*>(t)) : QString();
}

// SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because b dies on return. A null
// QString comes out as empty text, so callers that want SQL NULL have to set it themselves.
void resultText(sqlite3_context* ctx, const QString& s) {
    const QByteArray b = s.toUtf8();
    sqlite3_result_text(ctx, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
}

// A stored time stamp as "yyyyMMdd": accepts "yyyy-MM-dd[ HH:mm:ss]" and compact "yyyyMMdd".
QString gregorianCompact(const QString& value) {
    // "2024-03-20 10:15:00" is cut to "2024-03-20" and gives "20240320". With a compact date and a
    // time, "20240320 10:15", the cut leaves one digit of the hour, which the final left(8) drops.
    QString digits;
    for (QChar c : value.left(10))
        if (c.isDigit()) digits += c;
    return digits.left(8);
}

bool anyNull(int argc, sqlite3_value** argv) {
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return true;
    return false;
}

// Turns calendar errors into SQL errors instead of letting them cross the C boundary.
template <typename F> void guarded(sqlite3_context* ctx, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

// The layout matters to the other callbacks: gregorianCompact() reads its first ten characters and
// fnFormatTime() counts on the time starting at position 11.
void fnGetDate(sqlite3_context* ctx, int, sqlite3_value**) {
    resultText(ctx, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

void fnGYMD(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    resultText(ctx, gregorianCompact(argText(argv[0])));
}

// Only a NULL date gives NULL; a NULL style is passed on like a missing one.
void fnJalaliDate(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    const QString style = argc > 1 ? argText(argv[1]) : QString();
    guarded(ctx, [&] { resultText(ctx, GregorianToShamsi(gregorianCompact(argText(argv[0])), style)); });
}

// Unlike jalalidate, a NULL date here means today by the local clock, which is why the function is
// not registered as deterministic.
void fnJToday(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    const QString style = argc > 1 ? argText(argv[1]) : QString();
    const QString when = argc > 0 && sqlite3_value_type(argv[0]) != SQLITE_NULL
                             ? gregorianCompact(argText(argv[0]))
                             : QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    guarded(ctx, [&] { resultText(ctx, GregorianToShamsi(when, style)); });
}

void fnFormatDate(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    const QString t = argText(argv[0]).trimmed();
    resultText(ctx, t.isEmpty() ? QString() : AddDateSlashes(t));
}

void fnFormatTime(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    // In "2024-03-20 14:05:09" the date and the blank fill positions 0 to 10, so this takes
    // "14:05". A value without a time gives empty text.
    resultText(ctx, argText(argv[0]).mid(11, 5));
}

void fnIsNull(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // Passes the chosen value through with its own type, so numbers stay numbers. If both are NULL
    // the result is NULL.
    sqlite3_result_value(ctx, sqlite3_value_type(argv[0]) == SQLITE_NULL ? argv[1] : argv[0]);
}

// An amount once stored as a double, as its count of ten-thousandths (the schema's conversion).
void fnMoneyUnits(sqlite3_context* ctx, int, sqlite3_value** argv) {
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL:
        return sqlite3_result_null(ctx);
    case SQLITE_INTEGER:
        // Whole numbers go round the double conversion, which could not hold every integer above
        // 2^53 exactly.
        return guarded(
            ctx, [&] { sqlite3_result_int64(ctx, Money::fromRials(sqlite3_value_int64(argv[0])).units()); });
    default:
        // Text lands here too and is converted by SQLite's rules, under which text that does not
        // start with a number counts as 0. A stored 12.5 becomes 125000 units.
        guarded(ctx,
                [&] { sqlite3_result_int64(ctx, Money::fromDouble(sqlite3_value_double(argv[0])).units()); });
    }
}

// NULL is not screened in the three key functions: the matching code receives a null QString, and
// the result is text, never NULL.
void fnRemoveZero(sqlite3_context* ctx, int, sqlite3_value** argv) {
    resultText(ctx, matching::RemoveZero(argText(argv[0])));
}

void fnTrackingKey(sqlite3_context* ctx, int, sqlite3_value** argv) {
    resultText(ctx, matching::trackingKey(argText(argv[0]), argText(argv[1])));
}

void fnDescriptionKey(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // The second argument is a flag: any nonzero integer is true, while 0 and NULL are false.
    resultText(ctx, matching::descriptionKey(argText(argv[0]), sqlite3_value_int64(argv[1]) != 0));
}

} // namespace

// SQLite picks a function by name and argument count, so jalalidate and jtoday have one row per
// count, sharing a callback that looks at argc. The other callbacks index argv without a check and
// rely on the count in their row. The deterministic flag must stay off for whatever reads the
// clock, since SQLite may reuse the result of a flagged function and allows it in indexes.
void registerSqliteFunctions(sqlite3* db) {
    struct Fn {
        const char* name;
        int args;
        void (*f)(sqlite3_context*, int, sqlite3_value**);
        bool deterministic;
    };
    static const Fn fns[] = {
        {"getdate", 0, fnGetDate, false},
        {"gymd", 1, fnGYMD, true},
        {"jalalidate", 2, fnJalaliDate, true},
        {"jalalidate", 1, fnJalaliDate, true},
        {"jtoday", 2, fnJToday, false},
        {"jtoday", 1, fnJToday, false},
        {"formatdate", 1, fnFormatDate, true},
        {"fdate", 1, fnFormatDate, true},
        {"formattime", 1, fnFormatTime, true},
        {"isnull", 2, fnIsNull, true},
        {"daftar_money_units", 1, fnMoneyUnits, true},
        {"removezero", 1, fnRemoveZero, true},
        {"daftar_tracking_key", 2, fnTrackingKey, true},
        {"daftar_description_key", 2, fnDescriptionKey, true},
    };
    for (const Fn& f : fns)
        sqlite3_create_function_v2(db, f.name, f.args,
                                   SQLITE_UTF8 | (f.deterministic ? SQLITE_DETERMINISTIC : 0), nullptr, f.f,
                                   nullptr, nullptr, nullptr);
}

void installPostgresFunctions(Session& s) {
    // Serialise concurrent installers; CREATE OR REPLACE of one function is not concurrency safe.
    Transaction t(s);
    // Has to come before the first CREATE, or two installers could still replace the same function
    // at once.
    s.lockNumbering(QStringLiteral("server-functions"));
    // Order matters: PostgreSQL checks SQL-language bodies on creation, so jalalidate precedes
    // jtoday and formatdate precedes fdate. In jalalidate, a counts days in the Jalali era, e
    // estimates the full years passed and rest is the day left over. For 2024-03-20, a is 512071,
    // e is 1402 with 340 leap days, and rest is 1, giving 14030101, or 030101 in the short style.
    // One day earlier rest is 0, meaning the last day of year e: day 365, or 14021229. The
    // rowversion trigger reads OLD, so it suits row updates only.
    s.execAll({
        QStringLiteral(R"(CREATE OR REPLACE FUNCTION public.getdate() RETURNS timestamp LANGUAGE sql STABLE
            AS $$ SELECT localtimestamp(0) $$)"),
        QStringLiteral(R"(CREATE OR REPLACE FUNCTION public.isnull(a anycompatible, b anycompatible)
            RETURNS anycompatible LANGUAGE sql IMMUTABLE AS $$ SELECT COALESCE(a, b) $$)"),
        QStringLiteral(R"(CREATE OR REPLACE FUNCTION public.daftar_jleap(y integer) RETURNS boolean
            LANGUAGE sql IMMUTABLE AS $$ SELECT ((y % 33) + 33) % 33 IN (1, 5, 9, 13, 17, 22, 26, 30) $$)"),
        QStringLiteral(R"(CREATE OR REPLACE FUNCTION public.daftar_jleaps(y integer) RETURNS integer
            LANGUAGE plpgsql IMMUTABLE AS $$
            DECLARE q integer := floor(y::numeric / 33); r integer; c integer; k integer;
            BEGIN
              r := y - 33 * q; c := 8 * q;
              FOREACH k IN ARRAY ARRAY[1, 5, 9, 13, 17] LOOP IF k <= r THEN c := c + 1; END IF; END LOOP;
              IF r > 21 THEN
                FOREACH k IN ARRAY ARRAY[22, 26, 30] LOOP IF k <= r THEN c := c + 1; END IF; END LOOP;
              END IF;
              RETURN c;
            END $$)"),
        // Gregorian text "yyyymmdd" or "yymmdd" to Jalali text in the style ('LONG' or short).
        QStringLiteral(R"(CREATE OR REPLACE FUNCTION public.jalalidate(g text, style text DEFAULT '')
            RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
            DECLARE gy integer; gm integer; gd integer; doy integer; dn bigint; a integer; e integer;
                    rest integer; y integer; m integer; len integer; k integer;
                    gdays integer[] := ARRAY[31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31];
            BEGIN
              IF g IS NULL THEN RETURN NULL; END IF;
              g := regexp_replace(left(g, 10), '[^0-9]', '', 'g');
              IF length(g) = 8 THEN gy := left(g, 4)::integer; gm := substr(g, 5, 2)::integer;
              ELSE gy := 1900 + left(g, 2)::integer; gm := substr(g, 3, 2)::integer; END IF;
              gd := right(g, 2)::integer;
              doy := gd;
              FOR k IN 1 .. gm - 1 LOOP
                doy := doy + gdays[k];
                IF k = 2 AND ((gy % 4 = 0 AND gy % 100 <> 0) OR gy % 400 = 0) THEN doy := doy + 1; END IF;
              END LOOP;
              dn := (gy - 1)::bigint * 365 + floor((gy - 1)::numeric / 4) - floor((gy - 1)::numeric / 100)
                    + floor((gy - 1)::numeric / 400) + doy;
              a := dn - 226894;
              e := floor(a / 365.24242424242425);
              rest := a - public.daftar_jleaps(e) - 365 * e;
              IF rest = 0 THEN
                y := e; rest := CASE WHEN public.daftar_jleap(e) THEN 366 ELSE 365 END;
              ELSE
                y := e + 1;
                IF rest = 366 AND NOT public.daftar_jleap(e + 1) THEN rest := 1; y := e + 2; END IF;
              END IF;
              m := 1;
              LOOP
                EXIT WHEN m >= 12;
                len := CASE WHEN m <= 6 THEN 31 ELSE 30 END;
                EXIT WHEN rest <= len;
                rest := rest - len; m := m + 1;
              END LOOP;
              IF upper(coalesce(style, '')) = 'LONG' THEN
                RETURN y::text || lpad(m::text, 2, '0') || lpad(rest::text, 2, '0');
              END IF;
              RETURN right(y::text, 2) || lpad(m::text, 2, '0') || lpad(rest::text, 2, '0');
            END $$)"),
        QStringLiteral(
            R"(CREATE OR REPLACE FUNCTION public.gymd(t timestamp) RETURNS text LANGUAGE sql IMMUTABLE
            AS $$ SELECT to_char(t, 'YYYYMMDD') $$)"),
        QStringLiteral(
            R"(CREATE OR REPLACE FUNCTION public.jtoday(t timestamp DEFAULT NULL, style text DEFAULT '')
            RETURNS text LANGUAGE sql STABLE
            AS $$ SELECT public.jalalidate(to_char(coalesce(t, localtimestamp), 'YYYYMMDD'), style) $$)"),
        QStringLiteral(
            R"(CREATE OR REPLACE FUNCTION public.formatdate(d text) RETURNS text LANGUAGE sql IMMUTABLE
            AS $$ SELECT CASE WHEN d IS NULL THEN NULL WHEN btrim(d) = '' THEN ''
                    WHEN length(btrim(d)) > 7 THEN left(btrim(d), 4) || '/' || substr(btrim(d), 5, 2) || '/' || substr(btrim(d), 7)
                    ELSE left(btrim(d), 2) || '/' || substr(btrim(d), 3, 2) || '/' || substr(btrim(d), 5) END $$)"),
        QStringLiteral(R"(CREATE OR REPLACE FUNCTION public.fdate(d text) RETURNS text LANGUAGE sql IMMUTABLE
            AS $$ SELECT public.formatdate(d) $$)"),
        QStringLiteral(R"(CREATE OR REPLACE FUNCTION public.formattime(t timestamp) RETURNS text LANGUAGE sql
            IMMUTABLE AS $$ SELECT to_char(t, 'HH24:MI') $$)"),
        QStringLiteral(
            R"(CREATE OR REPLACE FUNCTION public.daftar_bump_rowversion() RETURNS trigger LANGUAGE plpgsql
            AS $$ BEGIN NEW."timestamp" := OLD."timestamp" + 1; RETURN NEW; END $$)"),
    });
    // The key functions come from the matching code that also serves the SQLite callbacks; both
    // engines must build equal keys for equal input.
    s.execAll(matching::postgresKeyFunctions());
    // PostgreSQL creates functions transactionally, so other sessions see the whole set at once,
    // after this commit.
    t.commit();
}

} // namespace server
