/*
 * Turns a year's balances into an opening voucher and, when asked, a closing one. loadBalances
 * lays the server's rows out as cell texts by Column, the window hands the ticked ones back, and
 * handedOverRows packs them into one JSON text for the rows procedure. issue joins the steps in a
 * single transaction, in which the heads come first because the rows refer to their ids. Failures
 * are read from the connection's error list, so that list is cleared before the work starts.
 */
#include "periods/carry/CarryForward.h"

#include "base/JalaliCalendar.h"
#include "core/Audit.h"
#include "core/LoginState.h"
#include "platform/CConnection.h"
#include "platform/grid/DataCombo.h"

namespace carry {

namespace {

constexpr int kClosingType = 3, kOpeningType = 2;
// The issuing subsystem of this program's own vouchers.
constexpr int kSubsystem = 5;

// Money is written by its own toString because totalsOf and appendAmount later read the text back
// with Money::read.
QString cellText(const QVariant& v) {
    if (v.isNull()) return QString();
    if (v.metaType() == QMetaType::fromType<Money>()) return v.value<Money>().toString();
    return v.toString();
}

// A JSON string of the text.
void appendJsonText(QString& out, const QString& text) {
    out += QLatin1Char('"');
    for (QChar ch : text) {
        if (ch == QLatin1Char('"') || ch == QLatin1Char('\\')) {
            out += QLatin1Char('\\');
            out += ch;
        } else if (ch.unicode() < 0x20) {
            // Control characters may not stand raw in a JSON string; a line feed becomes a
            // backslash followed by u000a.
            out += QStringLiteral("\\u%1").arg(int(ch.unicode()), 4, 16, QLatin1Char('0'));
        } else {
            out += ch;
        }
    }
    out += QLatin1Char('"');
}

// An id cell: empty (or not an id) gives null.
void appendId(QString& out, const QString& cell) {
    bool ok = false;
    const qint64 id = cell.trimmed().toLongLong(&ok);
    // A typed 0 stays 0; text that does not parse, or does not fit 64 bits, becomes null.
    out += ok ? QString::number(id) : QStringLiteral("null");
}

// An amount cell as its count of ten-thousandths, 0 when empty.
bool appendAmount(QString& out, const QString& cell) {
    if (cell.trimmed().isEmpty()) {
        out += QLatin1Char('0');
        return true;
    }
    const std::optional<Money> m = Money::read(cell);
    // Nothing has been appended at this point; handedOverRows gives up the whole text instead of
    // sending a zero for an unreadable amount.
    if (!m) return false;
    out += QString::number(m->units());
    return true;
}

// One head through Insert_AccountMaster; the id (invalid when none was made) and the number.
struct Head {
    QVariant id;
    QString number;
};
bool insertHead(CConnection& c, const QString& number, const QString& date, const QString& description,
                int type, Head& head) {
    // The values go by position, so their order must match the procedure's parameters. The last
    // two start empty and are read back after the call, place 12 as the new id and place 13 as the
    // number.
    QVariantList v{number,
                   date,
                   qint16(0),
                   qint16(0),
                   qint16(kSubsystem),
                   qint32(gUserID),
                   GetTodayShamsi(QString()),
                   qint32(gUserID),
                   qint16(1),
                   qint16(0),
                   description.trimmed(),
                   qint16(type),
                   QVariant(),
                   QVariant()};
    const int r = c.ExecSP(QStringLiteral("Insert_AccountMaster"), v);
    head.id = v.value(12);
    head.number = v.value(13).toString();
    // A call that succeeds but returns no id counts as a failure, since the rows could not be tied
    // to their head.
    return r != CConnection::kCallFailed && !head.id.isNull() && head.id.isValid();
}

} // namespace

int currentCalendarYear() {
    return ShortYearToFull(DateYearPart(GetTodayShamsi(QString())));
}

bool fillYears(CConnection& connection, DataCombo* combo, int currentYear) {
    return FillDataCombo(
        connection, combo,
        QStringLiteral("SELECT YearValue AS yearvalue FROM FinantialYear WHERE YearValue < ? "
                       "ORDER BY YearValue"),
        QStringLiteral("yearvalue"), QStringLiteral("yearvalue"), {currentYear});
}

BalanceList loadBalances(CConnection& connection, int year, bool followUp) {
    BalanceList out;
    // The error list is tested after the call, so an old entry would make a good read look like a
    // failed one.
    connection.ClearErrors();
    const Recordset rs = connection.ExecSPRecordset(
        followUp ? QStringLiteral("spTrans") : QStringLiteral("spTrans_"), {ShortYearText(year)});
    if (!rs.isValid() || !connection.Errors().isEmpty()) return out;
    out.ok = true;
    const server::RowSet& rows = rs.rows();
    out.rows.reserve(rows.rowCount());
    for (const QVariantList& r : rows.rows) {
        QStringList cells;
        cells.reserve(Columns);
        // The empty first cell moves field 0 to column 1, where Tick stands. Short rows are padded
        // below, so the columns up to FollowUpDate exist in each list.
        cells << QString();
        for (const QVariant& v : r)
            cells << cellText(v);
        while (cells.size() < Columns)
            cells << QString();
        out.rows << cells;
    }
    return out;
}

Proposal proposalFor(int year) {
    Proposal p;
    // For 1403 this gives 040101 for the opening note and, as 1403 is a leap year, 031230 for the
    // closing one; 1404 would close on 041229.
    p.openingDate = ShortYearText(year + 1) + QStringLiteral("0101");
    p.closingDate = ShortYearText(year) + QStringLiteral("12") +
                    QString::number(ShamsiMonthDays(12, IsShamsiLeapYear(year)));
    p.openingDescription = QStringLiteral("نقل مانده از سال ") + QString::number(year);
    p.closingDescription = QStringLiteral("سند اختتاميه سال ") + QString::number(year);
    return p;
}

Totals totalsOf(const QList<QStringList>& rows) {
    Totals t;
    for (const QStringList& r : rows) {
        // Text that is no amount counts as zero here so that totals can still be shown;
        // handedOverRows refuses such a ticked row.
        t.debit.add(Money::read(r.value(DebitBalance)).value_or(Money()));
        t.credit.add(Money::read(r.value(CreditBalance)).value_or(Money()));
    }
    return t;
}

QString checkOpeningDate(const QString& date) {
    if (!IsShamsiShortDate(date.trimmed())) return QStringLiteral("تاريخ سند افتتاحيه نادرست است");
    return QString();
}

QString checkClosingDate(const QString& date, int year) {
    if (!IsShamsiShortDate(date.trimmed())) return QStringLiteral("تاريخ سند اختتاميه نادرست است");
    // The year is taken after the date has proved real. For the chosen year 1403, 040105 belongs
    // to 1404 and is refused.
    if (FullYearOfShortDate(date.trimmed()) != year)
        return QStringLiteral("تاريخ سند اختتاميه بايد در سال ") + QString::number(year) +
               QStringLiteral(" باشد");
    return QString();
}

// Matches on the first two digits, 04 for 040101, and takes the lowest Uniqueid. An empty result
// can also come from a failed query, so the caller clears the connection's errors before the call
// and looks at them after it.
QString existingOpening(CConnection& connection, const QString& date) {
    return connection
        .Scalar(QStringLiteral("SELECT ACC_DOC_TEMP_NO FROM AccountMaster WHERE Typeid = ? AND "
                               "substr(ISSUE_DATE, 1, 2) = ? ORDER BY Uniqueid LIMIT 1"),
                {kOpeningType, date.trimmed().left(2)})
        .toString()
        .trimmed();
}

// Each row becomes an array of 18 values in fixed places: the grid row number, seven ids, debit
// and credit, the currency id, three more amounts and four texts. The order is part of the
// agreement with spTrans_Rows. An empty list gives []. The first unreadable amount sets the error
// and returns empty text; success leaves the error as it was, so it must come in empty.
QString handedOverRows(const QList<TickedRow>& rows, QString& error) {
    QString out;
    out.reserve(rows.size() * 120 + 2);
    out += QLatin1Char('[');
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QStringList& c = rows[i].cells;
        if (i > 0) out += QLatin1Char(',');
        out += QLatin1Char('[') + QString::number(rows[i].row);
        for (int col : {MainId, AgentId, AgentSubId, DetailId, Detail2Id, CostId, CostSubId}) {
            out += QLatin1Char(',');
            appendId(out, c.value(col));
        }
        for (int col : {DebitBalance, CreditBalance}) {
            out += QLatin1Char(',');
            if (!appendAmount(out, c.value(col))) {
                error = notAnAmountMessage();
                return QString();
            }
        }
        out += QLatin1Char(',');
        appendId(out, c.value(Currency));
        for (int col : {CurrencyAmount, DebitQuantity, CreditQuantity}) {
            out += QLatin1Char(',');
            if (!appendAmount(out, c.value(col))) {
                error = notAnAmountMessage();
                return QString();
            }
        }
        for (int col : {LedgerCode, CntrCode, FollowUpDesc, FollowUpDate}) {
            out += QLatin1Char(',');
            appendJsonText(out, c.value(col));
        }
        out += QLatin1Char(']');
    }
    out += QLatin1Char(']');
    return out;
}

IssueResult issue(CConnection& c, const IssueRequest& request) {
    IssueResult result;
    result.closingNumber = request.closingNumber;
    result.openingNumber = request.openingNumber;
    QString error;
    // Packed before the transaction opens, so an unreadable amount ends the run with no database
    // work done.
    const QString rows = handedOverRows(request.rows, error);
    if (!error.isEmpty()) {
        result.error = error;
        return result;
    }
    c.ClearErrors();
    // Copies the error text while the transaction object still exists, so nothing done at its end
    // can change what the user is told.
    auto failed = [&] {
        result.error = c.FirstErrorText();
        if (result.error.isEmpty()) result.error = QStringLiteral("خطا در درج اطلاعات.");
        return result;
    };
    CTransaction t(c, CTransaction::Whole);
    if (!t.isOpen()) return failed();
    Head closing, opening;
    if (request.closing) {
        const bool made = insertHead(c, request.closingNumber, request.closingDate,
                                     request.closingDescription, kClosingType, closing);
        // Taken over before the result is tested, since the head can carry a number even when
        // insertHead reports failure.
        if (!closing.number.isEmpty()) result.closingNumber = closing.number;
        if (!made) return failed();
    }
    const bool made = insertHead(c, request.openingNumber, request.openingDate, request.openingDescription,
                                 kOpeningType, opening);
    if (!opening.number.isEmpty()) result.openingNumber = opening.number;
    if (!made) return failed();
    // The closing id is empty when only the opening note is issued. Places 6 to 9 come back as
    // closing debit, closing credit, opening debit and opening credit.
    QVariantList v{request.closing ? closing.id : QVariant(),
                   opening.id,
                   qint16(request.followUp ? 1 : 0),
                   request.closingDescription,
                   request.openingDescription,
                   rows,
                   QVariant(),
                   QVariant(),
                   QVariant(),
                   QVariant()};
    if (c.ExecSP(QStringLiteral("spTrans_Rows"), v) == CConnection::kCallFailed) return failed();
    // The audit rows use the same connection and so belong to the transaction: a failed audit row
    // undoes the vouchers, and undone vouchers leave no audit row.
    if (request.closing &&
        !LogUserAction(QStringLiteral("INSERT"), request.closingDescription, closing.number, c))
        return failed();
    if (!LogUserAction(QStringLiteral("INSERT"), request.openingDescription, opening.number, c))
        return failed();
    if (!t.commit()) return failed();
    // Set after the commit has succeeded, so a caller that sees ok may announce the vouchers as
    // stored.
    result.ok = true;
    if (request.closing)
        result.closing = {closing.number, Money::fromVariant(v.value(6)), Money::fromVariant(v.value(7))};
    result.opening = {opening.number, Money::fromVariant(v.value(8)), Money::fromVariant(v.value(9))};
    return result;
}

} // namespace carry
