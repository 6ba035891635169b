#include "base/Digits.h"
#include "base/JalaliCalendar.h"
#include "base/Money.h"
#include "server/api/DbError.h"
#include "server/core/SessionRights.h"
#include "server/Procedures.h"
#include "server/Schema.h"
#include "server/Session.h"
#include "server/vouchers/AccountChain.h"
#include "server/vouchers/VoucherDates.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QUuid>

// The voucher store: heads and rows written under the login on the connection, temporary numbers
// taken under the numbering lock, the row checks against the chart and the checks before commit.
// A refusal raises a database error with the message the windows show; -1 is kept for a stale row
// version of the head.

namespace server {

namespace {

using P = ParamDef;
constexpr ParamType Bool = ParamType::Bool, Int16 = ParamType::Int16, Int32 = ParamType::Int32,
                    Double = ParamType::Double, Text = ParamType::Text, Binary = ParamType::Binary,
                    Amount = ParamType::Money;

const QString kNotEditable = QStringLiteral("اين سند قابل ويرايش نمي باشد");
const QString kDateRefused = QStringLiteral("به اين تاريخ امكان ثبت اطلاعات وجود ندارد");

const SessionInfo& login(Session& s) {
    if (s.info().userId <= 0) throw DbError(QStringLiteral("اجازه كار با سيستم را نداريد"));
    return s.info();
}

// The editor and the viewer save only for a user who may both add and change vouchers.
const SessionInfo& mayWriteVouchers(Session& s) {
    requireRights(s, {{"mnu22", Right::Add}, {"mnu22", Right::Edit}});
    return s.info();
}

struct Head {
    bool found = false;
    qint64 id = 0;
    QString tempNo, date;
    int note = 0;
    QVariant confIn, docNo;
    qint64 subsystem = 0, issuer = 0, owner = 0, version = 0;
};

// `forUpdate` locks the head until the transaction ends (PostgreSQL; a SQLite transaction holds
// the whole database already), so a second save of the voucher waits and then reads the version
// the first one wrote.
Head readHead(Session& s, qint64 id, bool forUpdate = false) {
    const RowSet r = s.select(
        QStringLiteral("SELECT ACC_DOC_TEMP_NO, ISSUE_DATE, Note, CONF_IN, ACC_DOC_NO, subsystem_code, "
                       "CONF_IS, userid, TimeStamp FROM AccountMaster WHERE Uniqueid = ?") +
            (forUpdate && !s.isSQLite() ? QStringLiteral(" FOR UPDATE") : QString()),
        {id});
    Head h;
    if (r.isEmpty()) return h;
    h.found = true;
    h.id = id;
    h.tempNo = r.value(0, 0).toString();
    h.date = r.value(0, 1).toString();
    h.note = r.value(0, 2).toInt();
    h.confIn = r.value(0, 3);
    h.docNo = r.value(0, 4);
    h.subsystem = r.value(0, 5).toLongLong();
    h.issuer = r.value(0, 6).toLongLong();
    h.owner = r.value(0, 7).toLongLong();
    h.version = r.value(0, 8).toLongLong();
    return h;
}

bool subsystemEditable(Session& s, qint64 subsystem) {
    return s.scalar(QStringLiteral("SELECT Editable FROM AccountType WHERE Typeid = ?"), {subsystem})
               .toInt() == 1;
}

// A head the note window lists for the session's user: every head for the administrator group,
// else the user's own or granted ones of a type granted to him.
bool headVisible(Session& s, const Head& h) {
    const SessionInfo& who = login(s);
    if (isAdministrator(who)) return true;
    const bool owner =
        h.owner == who.userId ||
        s.scalar(
             QStringLiteral("SELECT 1 FROM AccessToOtherDocs WHERE MasterUserid = ? AND DetailUserid = ?"),
             {who.userId, h.owner})
            .isValid();
    return owner && s.scalar(QStringLiteral("SELECT 1 FROM UserType u JOIN AccountMaster m ON m.Typeid = "
                                            "u.TypeID WHERE u.UserID = ? AND m.Uniqueid = ?"),
                             {who.userId, h.id})
                        .isValid();
}

// What the voucher windows check before a change, checked again for every write: not reviewed, not
// final, of an editable subsystem, the user's own or granted for editing (the administrator group
// has access to all), and dated in an open year on or after the blocking date.
void checkWritable(Session& s, const Head& h) {
    const SessionInfo& who = login(s);
    if (!h.found) throw DbError(kNotEditable);
    const bool reviewed = !h.confIn.isNull() && h.confIn.toLongLong() != 0;
    if (reviewed || !h.docNo.isNull() || !subsystemEditable(s, h.subsystem)) throw DbError(kNotEditable);
    if (!isAdministrator(who) && h.owner != who.userId &&
        s.scalar(QStringLiteral(
                     "SELECT Access FROM AccessToOtherDocs WHERE MasterUserid = ? AND DetailUserid = ?"),
                 {who.userId, h.owner})
                .toInt() != 1)
        throw DbError(kNotEditable);
    if (!dateWritable(s, h.date)) throw DbError(kDateRefused);
}

// Within a voucher's save the head is written first, which holds its row until the save ends:
// what its checks found then stands for every row of that save.
QString voucherKey(qint64 id) {
    return QStringLiteral("voucher-checked-") + QString::number(id);
}
void rememberWritable(Session& s, qint64 id, qint64 issuer) {
    if (s.inWholeTransaction()) s.setMemo(voucherKey(id), issuer);
}
// The voucher's checks for a row write; returns the voucher's issuer.
qint64 checkRowWritable(Session& s, qint64 id) {
    const QVariant known = s.inWholeTransaction() ? s.memo(voucherKey(id)) : QVariant();
    if (known.isValid()) {
        login(s);
        return known.toLongLong();
    }
    const Head h = readHead(s, id);
    checkWritable(s, h);
    return h.issuer;
}

// Temporary numbers run from 1 to 2,147,483,647 (the prints read them as 32-bit numbers).
constexpr qint64 kLastTempNo = 2147483647;
const QString kBadTempNo = QStringLiteral("شماره موقت بايد عددي از 1 تا 2147483647 باشد");

// A number as typed, in ASCII, Persian or Arabic-Indic digits: empty for none; anything that is
// not such a number is refused, never replaced.
QString numberText(const QVariant& v) {
    const QString t = withAsciiDigits(v.toString().trimmed());
    if (t.isEmpty()) return QString();
    const QString n = isDigitText(t) ? withoutLeadingZeros(t) : QString();
    if (n.isEmpty() || n.size() > 10 || n.toLongLong() < 1 || n.toLongLong() > kLastTempNo)
        throw DbError(kBadTempNo);
    return n;
}

// A stored number as a value, for the numbers of the range (the index of the year's numbers).
const QString kTempNoValue =
    QStringLiteral("(CASE WHEN length(ACC_DOC_TEMP_NO) <= 10 THEN CAST(ACC_DOC_TEMP_NO AS BIGINT) END)");

// A temporary number belongs to the year of the voucher's date.
bool numberTaken(Session& s, const QString& date, const QString& number, qint64 except) {
    return s
        .scalar(QStringLiteral(
                    "SELECT 1 FROM AccountMaster WHERE substr(ISSUE_DATE, 1, 2) = ? AND ACC_DOC_TEMP_NO = ? "
                    "AND Uniqueid <> ?"),
                {date.left(2), number, except})
        .isValid();
}

void lockYearNumbers(Session& s, const QString& date) {
    s.lockNumbering(QStringLiteral("voucher-temp-") + date.left(2));
}

// The largest number of the year within the range, plus one, read from the index; numbers
// outside the range are skipped.
QString nextNumber(Session& s, const QString& date) {
    const QVariant last =
        s.scalar(QStringLiteral("SELECT %1 FROM AccountMaster WHERE substr(ISSUE_DATE, 1, 2) = ? "
                                "AND %1 <= ? ORDER BY %1 DESC LIMIT 1")
                     .arg(kTempNoValue),
                 {date.left(2), kLastTempNo});
    const qint64 n = last.isValid() ? last.toLongLong() : 0;
    if (n >= kLastTempNo) throw DbError(QStringLiteral("شماره موقتي براي اين سال باقي نمانده است"));
    return QString::number(n + 1);
}

void checkType(Session& s, const QVariant& type) {
    if (!s.scalar(QStringLiteral("SELECT 1 FROM AccDocTypes WHERE Typeid = ?"),
                  {type.toString().trimmed().toLongLong()})
             .isValid())
        throw DbError(QStringLiteral("نوع سند انتخاب نشده است"));
}

// The typed number if it is free in the year, else the next one; under the numbering lock, which
// holds to the commit.
QString takeNumber(Session& s, const QString& date, const QString& typed, qint64 except) {
    lockYearNumbers(s, date);
    return typed.isEmpty() || numberTaken(s, date, typed, except) ? nextNumber(s, date) : typed;
}

QString pendingKey(qint64 id) {
    return QStringLiteral("pending-number-") + QString::number(id);
}

// Numbers a head inserted without its number in this transaction; its number otherwise.
QString numberPending(Session& s, qint64 id) {
    const QVariant typed = s.memo(pendingKey(id));
    if (!typed.isValid())
        return s.scalar(QStringLiteral("SELECT ACC_DOC_TEMP_NO FROM AccountMaster WHERE Uniqueid = ?"), {id})
            .toString();
    const QVariant stored =
        s.scalar(QStringLiteral("SELECT ISSUE_DATE FROM AccountMaster WHERE Uniqueid = ?"), {id});
    s.forget(pendingKey(id));
    // An insert undone by its own savepoint leaves nothing to number.
    if (!stored.isValid()) return QString();
    const QString date = stored.toString();
    const QString number = takeNumber(s, date, typed.toString(), id);
    s.execute(QStringLiteral("UPDATE AccountMaster SET ACC_DOC_TEMP_NO = ? WHERE Uniqueid = ?"),
              {number, id});
    return number;
}

// 1 temporary number (typed or empty); 2 date; 3, 4 not used; 5 issuing subsystem; 6 issuer; 7 today;
// 8 owner; 9 note; 10 1 to leave the number to Number_AccountMaster, called before the commit
// (the numbering lock is then held only for the transaction's last steps; out 14 stays empty);
// 11 description; 12 type; out 13 the new id, out 14 the temporary number. Issuer, owner and time
// come from the login and the server.
int insertAccountMaster(ProcCall& c) {
    Session& s = c.session();
    requireAnyOf(
        s,
        {{{"mnu22", Right::Add}, {"mnu22", Right::Edit}}, {{"mnu25", Right::Any}}, {{"mnu27", Right::Any}}});
    const SessionInfo& who = s.info();
    const QString date = c.text(2).trimmed();
    if (!dateWritable(s, date)) throw DbError(kDateRefused);
    const qint64 subsystem = c.text(5).trimmed().toLongLong();
    if (!subsystemEditable(s, subsystem)) throw DbError(kNotEditable);
    checkType(s, c.arg(12));
    const QString typed = numberText(c.arg(1));
    const bool later = c.integer(10) == 1 && s.transactionDepth() > 0;
    // A head waiting for its number holds a text no number has: longer than any, and random.
    const QString number = later ? QString() : takeNumber(s, date, typed, 0);
    const QVariantList values{
        number.isEmpty() ? QLatin1Char('#') + QUuid::createUuid().toString(QUuid::Id128).left(19) : number,
        date,
        c.columnText(11, 1000),
        c.text(12).trimmed().toLongLong(),
        subsystem,
        c.integer(9) != 0 ? 1 : 0,
        who.userId,
        who.userId};
    const qint64 id = s.insert(QStringLiteral("INSERT INTO AccountMaster (ACC_DOC_TEMP_NO, ISSUE_DATE, "
                                              "Description, Typeid, subsystem_code, Note, "
                                              "CONF_IS, userid, InsertTime, UpdateTime, editenum) "
                                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, GetDate(), GetDate(), 0)"),
                               values, QStringLiteral("Uniqueid"));
    if (later) {
        s.setMemo(pendingKey(id), typed);
        // A save that ends without asking for the number still leaves a numbered voucher.
        s.beforeCommit([id](Session& session) { numberPending(session, id); });
    }
    rememberWritable(s, id, who.userId);
    c.setOut(13, id);
    c.setOut(14, number);
    return 0;
}

// 1 voucher id; out 2 its temporary number, taken now when its insert left it for later.
int numberAccountMaster(ProcCall& c) {
    Session& s = c.session();
    login(s);
    c.setOut(2, numberPending(s, c.integer(1)));
    return 0;
}

// 1 id; 2 temporary number, in and out; 3, 5 the issuer read at load (the stored one is kept);
// 4 date; 6 note; 7 edit count; 8 description; 9 type; 10 today; 11 the row version read at load.
int updateAccountMaster(ProcCall& c) {
    Session& s = c.session();
    mayWriteVouchers(s);
    const Head h = readHead(s, c.integer(1), true);
    if (!h.found) return -1;
    c.setOut(2, h.tempNo);
    if (rowVersionFromBytes(c.arg(11).toByteArray()) != h.version) return -1;
    checkWritable(s, h);
    const QString date = c.text(4).trimmed();
    if (!dateWritable(s, date)) throw DbError(kDateRefused);
    // The temporary number belongs to the year; moving a voucher to another year is no edit.
    if (date.left(2) != h.date.left(2)) throw DbError(QStringLiteral("سال سند درست وارد نشده است"));
    checkType(s, c.arg(9));
    QString number = numberText(c.arg(2));
    if (number.isEmpty()) number = h.tempNo;
    if (number != h.tempNo) {
        lockYearNumbers(s, date);
        if (numberTaken(s, date, number, h.id)) throw DbError(QStringLiteral("شماره موقت تكراري است"));
    }
    // The version is tested again in the statement that writes.
    if (s.execute(
            QStringLiteral("UPDATE AccountMaster SET ACC_DOC_TEMP_NO = ?, ISSUE_DATE = ?, Note = ?, "
                           "Description = ?, Typeid = ?, editenum = editenum + 1, UpdateTime = GetDate() "
                           "WHERE Uniqueid = ? AND TimeStamp = ?"),
            {number, date, c.arg(6).toBool() ? 1 : 0, c.columnText(8, 1000), c.text(9).trimmed().toLongLong(),
             h.id, h.version}) != 1)
        return -1;
    rememberWritable(s, h.id, h.issuer);
    c.setOut(2, number);
    return 0;
}

// A currency code; none for 0 or nothing.
QVariant currencyOrNull(const QVariant& v) {
    const qint64 code = v.toLongLong();
    return code == 0 ? QVariant() : QVariant(code);
}

// An amount parameter as the client sent it: a Money, or an amount's text or whole rials.
QVariant amountArg(const ProcCall& c, int position) {
    return Money::fromVariant(c.arg(position)).toVariant();
}

// Debit and credit exclude each other; a row carries one of them.
void checkAmounts(const QVariant& debit, const QVariant& credit, qint64 row) {
    const Money d = Money::fromVariant(debit), cr = Money::fromVariant(credit);
    if (d < Money() || cr < Money() || (!d.isZero() && !cr.isZero()))
        throw DbError(QStringLiteral("بدهكار/بستانكار نادرست است"));
    if (d.isZero() && cr.isZero())
        throw DbError(QStringLiteral("در رديف ") + QString::number(row) +
                      QStringLiteral(" بدهكار و بستانكار هر دو صفر هستند "));
}

QString digitsOnly(const QString& t) {
    QString out;
    for (QChar ch : t)
        if (ch.isDigit()) out += ch;
    return out;
}

// The columns a row write fills after the voucher's id, in the order of its values.
enum RowColumn {
    RowNumber,
    MainId,
    AgentId,
    AgentSubId,
    DetailId,
    Detail2Id,
    CostId,
    CostSubId,
    RowDescription,
    TimeText,
    QuantityText,
    Debit,
    Credit,
    Currency,
    CurrencyAmount,
    DebitQuantity,
    CreditQuantity,
    FollowUpDate,
    FollowUpNumber,
    PaymentCode,
    RowUser,
    LedgerCode,
    CostCodeText,
    RowColumns
};
const char* const kRowColumns[RowColumns] = {
    "ACC_DOC_ROW",   "ACC_MAIN_CODE", "ACC_AGENT_CODE", "ACC_AGENT_CODE2", "ACC_DET_CODE", "Acc_Det_Code2",
    "CostCode1",     "costcode2",     "Description",    "TIME_DESC",       "QNTY_DESC",    "Debit_Amount",
    "Credit_Amount", "EXCH_CODE",     "EXCH_AMOUNT",    "debAmount",       "CreAmount",    "Paygiridate",
    "PaygiriDesc",   "PayCode",       "userid",         "LedgerCode",      "CntrCode"};
constexpr RowColumn kAmountColumns[] = {Debit, Credit, CurrencyAmount, DebitQuantity, CreditQuantity};

// The row columns, each in `pattern` (%1 the column), joined by commas.
QString rowColumnList(const QString& pattern) {
    QStringList out;
    for (const char* column : kRowColumns)
        out << pattern.arg(QLatin1String(column));
    return out.join(QStringLiteral(", "));
}

// Writes a new row of voucher `master`; `values` in the order of the row columns. Returns its id.
qint64 insertRowValues(Session& s, qint64 master, const QVariantList& values) {
    static const QString sql =
        QStringLiteral("INSERT INTO AccountDetail (masterid, %1) VALUES (?%2)")
            .arg(rowColumnList(QStringLiteral("%1")), QStringLiteral(", ?").repeated(RowColumns));
    QVariantList binds{master};
    binds << values;
    return s.insert(sql, binds, QStringLiteral("Uniqueid"));
}

// Where a row procedure takes each of the row's own values.
struct RowArgs {
    int description, time, quantity, debit, credit, currency, currencyAmount, debitQuantity, creditQuantity,
        followUpDate, followUpNumber, payCode;
};

// The row number and the chain's ids, the first of the row columns.
QVariantList chainValues(qint64 row, const AccountChain& chain) {
    return {row,          chain.mainId,   chain.agentId, chain.agentSubId, chain.detailId, chain.detail2Id,
            chain.costId, chain.costSubId};
}

// The row's values in the order of the row columns: its number, the chain resolved, the texts as
// their columns take them, the amounts as Money, and the user.
QVariantList rowValues(const ProcCall& c, const RowArgs& at, qint64 row, const AccountChain& chain,
                       qint64 user) {
    return chainValues(row, chain) + QVariantList{c.columnText(at.description, 1000),
                                                  c.columnText(at.time, 255, false),
                                                  c.columnText(at.quantity, 255, false),
                                                  amountArg(c, at.debit),
                                                  amountArg(c, at.credit),
                                                  currencyOrNull(c.arg(at.currency)),
                                                  amountArg(c, at.currencyAmount),
                                                  amountArg(c, at.debitQuantity),
                                                  amountArg(c, at.creditQuantity),
                                                  digitsOnly(c.text(at.followUpDate)),
                                                  c.columnText(at.followUpNumber, 50, false),
                                                  c.arg(at.payCode).isNull()
                                                      ? QStringLiteral("0")
                                                      : c.columnText(at.payCode, 50, false),
                                                  user,
                                                  chain.agentCode,
                                                  chain.costCode};
}

// 1 voucher; 2 row number; 3 codes "subsidiary-detail-cost"; 4 description; 5, 6 two blanks; 7 debit;
// 8 credit; 9 user; 10 currency; 11 currency amount; 12 debit quantity; 13 credit quantity;
// 14 follow-up date; 15 follow-up number; 16 payment code; 17 not used. The row's user is the login's.
int insertAccountDetail(ProcCall& c) {
    Session& s = c.session();
    const SessionInfo& who = mayWriteVouchers(s);
    checkRowWritable(s, c.integer(1));
    const qint64 row = c.arg(2).toLongLong();
    const AccountChain chain = ChainResolver(s).resolve(c.text(3), int(row));
    checkAmounts(c.arg(7), c.arg(8), row);
    constexpr RowArgs at{4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16};
    insertRowValues(s, c.integer(1), rowValues(c, at, row, chain, who.userId));
    return 0;
}

// 1 row id; 2 voucher; 3 row number; 4 codes; 5 description; 6 debit; 7 credit; 8 the row's user;
// 9 currency; 10 currency amount; 11 debit quantity; 12 credit quantity; 13 follow-up date;
// 14 follow-up number; 15 not used. A row of another voucher is refused.
int updateAccountDetail(ProcCall& c) {
    Session& s = c.session();
    const SessionInfo& who = mayWriteVouchers(s);
    const qint64 rowId = c.arg(1).toLongLong();
    const QVariant master =
        s.scalar(QStringLiteral("SELECT masterid FROM AccountDetail WHERE Uniqueid = ?"), {rowId});
    if (!master.isValid() || master.toLongLong() != c.integer(2))
        throw DbError(QStringLiteral("اين رديف متعلق به اين سند نيست"));
    const qint64 issuer = checkRowWritable(s, c.integer(2));
    const qint64 row = c.arg(3).toLongLong();
    const AccountChain chain = ChainResolver(s).resolve(c.text(4), int(row));
    checkAmounts(c.arg(6), c.arg(7), row);
    // The administrator group edits on behalf of the voucher's issuer.
    const qint64 user = isAdministrator(who) ? issuer : who.userId;
    s.execute(
        QStringLiteral(
            "UPDATE AccountDetail SET ACC_DOC_ROW = ?, ACC_MAIN_CODE = ?, ACC_AGENT_CODE = ?, "
            "ACC_AGENT_CODE2 = ?, ACC_DET_CODE = ?, Acc_Det_Code2 = ?, CostCode1 = ?, costcode2 = ?, "
            "Description = ?, Debit_Amount = ?, Credit_Amount = ?, EXCH_CODE = ?, EXCH_AMOUNT = ?, "
            "debAmount = ?, CreAmount = ?, Paygiridate = ?, PaygiriDesc = ?, userid = ?, LedgerCode = ?, "
            "CntrCode = ? WHERE Uniqueid = ?"),
        chainValues(row, chain) +
            QVariantList{c.columnText(5, 1000), amountArg(c, 6), amountArg(c, 7), currencyOrNull(c.arg(9)),
                         amountArg(c, 10), amountArg(c, 11), amountArg(c, 12), digitsOnly(c.text(13)),
                         c.columnText(14, 50, false), user, chain.agentCode, chain.costCode, rowId});
    return 0;
}

// 1 row id; 2 voucher id: a row the editor or the viewer took out of a voucher, deleted only as a
// row of that voucher and only while the voucher may be changed, as a row update is checked.
int deleteAccountDetail(ProcCall& c) {
    Session& s = c.session();
    // The editors ask add and edit; the note window's rows the delete right alone.
    requireAnyOf(s, {{{"mnu22", Right::Add}, {"mnu22", Right::Edit}}, {{"mnu22", Right::Delete}}});
    const qint64 rowId = c.integer(1);
    const QVariant master =
        s.scalar(QStringLiteral("SELECT masterid FROM AccountDetail WHERE Uniqueid = ?"), {rowId});
    if (!master.isValid()) return 0; // gone already
    if (master.toLongLong() != c.integer(2)) throw DbError(QStringLiteral("اين رديف متعلق به اين سند نيست"));
    checkRowWritable(s, c.integer(2));
    s.execute(QStringLiteral("DELETE FROM AccountDetail WHERE Uniqueid = ?"), {rowId});
    return 0;
}

// 1 voucher id (text): the head with all its rows.
int deleteDocAllData(ProcCall& c) {
    Session& s = c.session();
    requireAnyOf(s, {{{"mnu22", Right::Delete}}, {{"CmdDocDelete", Right::Any}}});
    const qint64 id = c.text(1).trimmed().toLongLong();
    const Head h = readHead(s, id);
    if (!h.found) return 0;
    checkWritable(s, h);
    s.forget(voucherKey(id));
    s.execute(QStringLiteral("DELETE FROM AccountDetail WHERE masterid = ?"), {id});
    s.execute(QStringLiteral("DELETE FROM AccountMaster WHERE Uniqueid = ?"), {id});
    return 0;
}

// 1 temporary number; 2 date; 3 voucher id; out 4. Leaving the number box sends the number as text:
// -1 when no other voucher of the date's year holds it, else that voucher's id. Leaving the date box
// sends it as a number: -1 when nothing may be recorded on the date, else 0.
int tempCheck(ProcCall& c) {
    Session& s = c.session();
    const QString date = c.text(2).trimmed();
    int result = 0;
    if (c.arg(1).typeId() == QMetaType::QString) {
        const QString number = numberText(c.arg(1));
        const QVariant other =
            number.isEmpty()
                ? QVariant()
                : s.scalar(
                      QStringLiteral("SELECT Uniqueid FROM AccountMaster WHERE substr(ISSUE_DATE, 1, 2) = ? "
                                     "AND ACC_DOC_TEMP_NO = ? AND Uniqueid <> ?"),
                      {date.left(2), number, c.integer(3)});
        result = other.isValid() ? int(other.toLongLong()) : -1;
    } else {
        result = dateWritable(s, date) ? 0 : -1;
    }
    c.setOut(4, result);
    return result;
}

// Empty when heads may be dated `date`: a writable date not before the last final voucher of its year.
QString finalDateMessage(Session& s, const QString& date) {
    bool ok = dateWritable(s, date);
    if (ok) {
        const QString lastFinal =
            s.scalar(QStringLiteral(
                         "SELECT MAX(ISSUE_DATE) FROM AccountMaster WHERE substr(ISSUE_DATE, 1, 2) = ? "
                         "AND ACC_DOC_NO IS NOT NULL"),
                     {date.left(2)})
                .toString();
        ok = lastFinal.isEmpty() || date >= lastFinal;
    }
    return ok ? QString() : kDateRefused;
}

// 1 date; 2 temporary number; out 3: empty when the date is accepted. Final numbers follow the dates,
// so a voucher may not be dated before the last final voucher of its year.
int checkDocDateWithFinalDate(ProcCall& c) {
    Session& s = c.session();
    c.setOut(3, finalDateMessage(s, c.text(1).trimmed()));
    return 0;
}

// The note window's head save. Numbers, issuer, owner and times come from the server; the note
// flag, the final number and the review are not the panel's to write.
const QString kOtherYear = QStringLiteral("تاريخ سند با سال سيستم مغاير است");

// A date of the session's fiscal year on which heads may be recorded, and not before the last
// final voucher of that year.
void checkNoteHeadDate(Session& s, const QString& date) {
    if (!isDate(date)) throw DbError(QStringLiteral("تاريخ سند درست وارد نشده است"));
    if (FullYearOfShortDate(date) != s.info().fiscalYear) throw DbError(kOtherYear);
    if (!finalDateMessage(s, date).isEmpty()) throw DbError(kDateRefused);
}

// The head description is required when the 'SanadDesc' setting says "Y".
void checkNoteDescription(Session& s, const QString& description) {
    const QVariant required = s.scalar(
        QStringLiteral("SELECT PrefVarCharValue FROM Preferences WHERE PreferenceKey = 'SanadDesc'"));
    if (!required.isNull() && required.toString().trimmed().toUpper() == QLatin1String("Y") &&
        description.trimmed().isEmpty())
        throw DbError(QStringLiteral("شرح سند وارد نشده است"));
}

// A typed temporary number; 0 or nothing leaves it to the server.
QString noteNumberText(const QVariant& v) {
    const QString t = withAsciiDigits(v.toString().trimmed());
    if (!t.isEmpty() && isDigitText(t) && t.count(QLatin1Char('0')) == t.size()) return QString();
    return numberText(v);
}

// 1 temporary number (0 for the next free one); 2 date; 3 issuing subsystem; 4 description;
// 5 type; out 6 the new id. A new head is a note of the login's user.
int insertNoteHead(ProcCall& c) {
    Session& s = c.session();
    requireRights(s, {{"mnu22", Right::Add}});
    const SessionInfo& who = login(s);
    const QString date = c.text(2).trimmed();
    checkNoteHeadDate(s, date);
    const qint64 subsystem = c.text(3).trimmed().toLongLong();
    if (!subsystemEditable(s, subsystem)) throw DbError(kNotEditable);
    checkType(s, c.arg(5));
    const QString description = c.columnText(4, 1000);
    checkNoteDescription(s, description);
    const QString number = takeNumber(s, date, noteNumberText(c.arg(1)), 0);
    const qint64 id = s.insert(
        QStringLiteral("INSERT INTO AccountMaster (ACC_DOC_TEMP_NO, ISSUE_DATE, "
                       "Description, Typeid, subsystem_code, Note, "
                       "CONF_IS, userid, InsertTime, UpdateTime, editenum) "
                       "VALUES (?, ?, ?, ?, ?, 1, ?, ?, GetDate(), GetDate(), 0)"),
        {number, date, description, c.text(5).trimmed().toLongLong(), subsystem, who.userId, who.userId},
        QStringLiteral("Uniqueid"));
    c.setOut(6, id);
    return 0;
}

// 1 id; 2 temporary number (0 keeps it); 3 date; 4 description; 5 type; 6 the row version read
// with the head. -1 for a head gone or changed since.
int updateNoteHead(ProcCall& c) {
    Session& s = c.session();
    requireRights(s, {{"mnu22", Right::Edit}});
    const Head h = readHead(s, c.integer(1), true);
    if (!h.found || c.arg(6).isNull() || c.arg(6).toLongLong() != h.version) return -1;
    checkWritable(s, h);
    const QString date = c.text(3).trimmed();
    checkNoteHeadDate(s, date);
    checkType(s, c.arg(5));
    const QString description = c.columnText(4, 1000);
    checkNoteDescription(s, description);
    QString number = noteNumberText(c.arg(2));
    if (number.isEmpty()) number = h.tempNo;
    if (number != h.tempNo) {
        lockYearNumbers(s, date);
        if (numberTaken(s, date, number, h.id)) throw DbError(QStringLiteral("شماره موقت تكراري است"));
    }
    if (s.execute(QStringLiteral("UPDATE AccountMaster SET ACC_DOC_TEMP_NO = ?, ISSUE_DATE = ?, "
                                 "Description = ?, Typeid = ?, editenum = editenum + 1, "
                                 "UpdateTime = GetDate() WHERE Uniqueid = ? AND TimeStamp = ?"),
                  {number, date, description, c.text(5).trimmed().toLongLong(), h.id, h.version}) != 1)
        return -1;
    return 0;
}

// 1 the head date as a number (yymmdd without its leading zeros); out 2: -1 when nothing may be
// recorded on that date, else 0.
int tempCheckNumber(ProcCall& c) {
    Session& s = c.session();
    const qint64 n = c.arg(1).toLongLong();
    const QString date =
        n >= 0 && n <= 999999 ? QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')) : QString();
    const int result = dateWritable(s, date) ? 0 : -1;
    c.setOut(2, result);
    return 0;
}

// 1 subsidiary code; out 2 takes a cost centre; 3 detail levels; 4 nature; 5 currency; 6 cash;
// 7 follow-up; 8 quantity. -1 when the code names no chain a row may use.
int agentCheck(ProcCall& c) {
    const AgentFacts a = ChainResolver(c.session()).agent(c.text(1));
    if (!a.found) {
        c.setOut(2, false);
        c.setOut(3, -1);
        for (int p = 4; p <= 8; ++p)
            c.setOut(p, 0);
        return -1;
    }
    c.setOut(2, a.hasCost);
    c.setOut(3, a.detailLevels);
    c.setOut(4, a.kind);
    c.setOut(5, a.currency);
    c.setOut(6, a.cash);
    c.setOut(7, a.followUp);
    c.setOut(8, a.quantity);
    return 0;
}

// 1 subsidiary code; 2 detail code: -1 wrong detail, -2 not linked to the subsidiary.
int detCheck(ProcCall& c) {
    ChainResolver r(c.session());
    const AgentFacts a = r.agent(c.text(1));
    if (!a.found) return -2;
    return r.detail(a, c.text(2));
}

// 1 cost-centre code: -1 when wrong.
int costCheck(ProcCall& c) {
    return ChainResolver(c.session()).cost(c.text(1)) ? 0 : -1;
}

// 1 subsidiary code; 2 cost-centre code; out 3 the refusal, empty when the pair may be used.
int agentCostCheck(ProcCall& c) {
    ChainResolver r(c.session());
    const AgentFacts a = r.agent(c.text(1));
    QString refusal;
    if (!a.found)
        refusal = QStringLiteral("حساب معين نادرست است");
    else if (!r.cost(c.text(2)))
        refusal = QStringLiteral("مركز ارزش نادرست است");
    else
        refusal = r.costRangeRefusal(a, c.text(2));
    c.setOut(3, refusal);
    return 0;
}

// 1 subsidiary; 2 detail; 3 cost-centre code; out 4 general account, 5 subsidiary, 6 detail and
// 7 cost-centre descriptions, empty where a code names nothing.
int returnAccountDesc(ProcCall& c) {
    Session& s = c.session();
    ChainResolver r(s);
    QString mainDesc, agentDesc, detailDesc, costDesc;
    const QString agentCode = c.text(1).trimmed();
    if (isDigitText(agentCode)) {
        const RowSet a = r.agentRows(QStringLiteral("MAIN_DESC, AGENT_DESC"), agentCode);
        if (!a.isEmpty()) {
            mainDesc = a.value(0, 0).toString().trimmed();
            agentDesc = a.value(0, 1).toString().trimmed();
        }
    }
    const QString detail = r.padDetail(c.text(2));
    if (isDigitText(detail) && r.lengths().detail1 > 0)
        detailDesc = s.scalar(QStringLiteral("SELECT ACC_DET_DESC FROM AccDetails WHERE ACC_DET_CODE = ?"),
                              {detail.left(r.lengths().detail1)})
                         .toString()
                         .trimmed();
    const QString cost = r.padCost(c.text(3));
    if (isDigitText(cost))
        costDesc = r.costRows(QStringLiteral("COST_DESC"), cost).value(0, 0).toString().trimmed();
    c.setOut(4, mainDesc);
    c.setOut(5, agentDesc);
    c.setOut(6, detailDesc);
    c.setOut(7, costDesc);
    return 0;
}

// Each side of a voucher, summed exactly: a side may pass the money range only on its way.
struct Totals {
    MoneySum debit, credit;
};

Totals totals(Session& s, qint64 master) {
    Totals t;
    const RowSet r = s.select(
        QStringLiteral("SELECT Debit_Amount, Credit_Amount FROM AccountDetail WHERE masterid = ?"), {master});
    for (const QVariantList& row : r.rows) {
        t.debit.add(Money::fromColumn(row.value(0)));
        t.credit.add(Money::fromColumn(row.value(1)));
    }
    if (!t.debit.inRange() || !t.credit.inRange())
        throw DbError(QStringLiteral("جمع مبالغ سند از حد مجاز بيشتر است"));
    return t;
}

const QString kCannotSave = QStringLiteral("سند قابل ذخيره كردن نيست.");

// 1 head id; out 2: 0 the note became a voucher, 1 it is not balanced (or an amount is no whole
// rial), 2 it has no rows, 3 it was no note. Balanced means whole amounts with equal sums. The
// note window asks it with its status right, the older note list with its edit right.
int unnoteAccountMaster(ProcCall& c) {
    Session& s = c.session();
    requireAnyOf(s, {{{"cmdChangeStatus", Right::Any}}, {{"mnu21", Right::Edit}}});
    const Head h = readHead(s, c.integer(1), true);
    if (!h.found || !headVisible(s, h)) throw DbError(kNotEditable);
    if (h.note != 1) {
        c.setOut(2, 3);
        return 0;
    }
    const RowSet rows = s.select(
        QStringLiteral("SELECT Debit_Amount, Credit_Amount FROM AccountDetail WHERE masterid = ?"), {h.id});
    if (rows.isEmpty()) {
        c.setOut(2, 2);
        return 0;
    }
    MoneySum debit, credit;
    bool whole = true;
    for (const QVariantList& row : rows.rows) {
        const Money d = Money::fromColumn(row.value(0)), cr = Money::fromColumn(row.value(1));
        whole = whole && d.isWhole() && cr.isWhole();
        debit.add(d);
        credit.add(cr);
    }
    if (!whole || debit.units() != credit.units()) {
        c.setOut(2, 1);
        return 0;
    }
    s.forget(voucherKey(h.id));
    s.execute(QStringLiteral("UPDATE AccountMaster SET Note = 0 WHERE Uniqueid = ?"), {h.id});
    c.setOut(2, 0);
    return 0;
}

// 1 head id (as text); out 2 the sum of its debits, out 3 of its credits.
int getArticlesSum(ProcCall& c) {
    Session& s = c.session();
    login(s);
    const Totals t = totals(s, c.text(1).trimmed().toLongLong());
    c.setOut(2, t.debit.total().toVariant());
    c.setOut(3, t.credit.total().toVariant());
    return 0;
}

// 1 voucher; out 2 the sum of its debits and credits, as an amount's text (the two sides together
// may pass the money range; only the sign is read). Refuses a voucher without amounts.
int rowsCheck(ProcCall& c) {
    const Totals t = totals(c.session(), c.integer(1));
    MoneySum both = t.debit;
    both.add(t.credit.total());
    c.setOut(2, both.toString());
    if (both.sign() <= 0)
        throw DbError(QStringLiteral("سند رديف ندارد") + QStringLiteral("\r\n") + kCannotSave);
    return 0;
}

// 1 voucher; out 2: 0 when it balances, else 1. Refuses an unbalanced voucher that is not a note.
int balanceCheck(ProcCall& c) {
    Session& s = c.session();
    const Totals t = totals(s, c.integer(1));
    const int unbalanced = t.debit.total() == t.credit.total() ? 0 : 1;
    c.setOut(2, unbalanced);
    const bool note =
        s.scalar(QStringLiteral("SELECT Note FROM AccountMaster WHERE Uniqueid = ?"), {c.integer(1)})
            .toInt() == 1;
    if (unbalanced && !note)
        throw DbError(QStringLiteral("سند تراز نيست.") + QStringLiteral("\r\n") + kCannotSave);
    return 0;
}

// 1 voucher id; 2 1 = review, 0 = take the review back. The reviewer and the day are the session's
// user and the server's date. Returns 1 when the voucher changed, 0 when it already was so.
int reviewAccountMaster(ProcCall& c) {
    Session& s = c.session();
    requireAnyOf(s, {{{"CmdBarrasi", Right::Any}}, {{"CmdNoBarrasi", Right::Any}}});
    const SessionInfo& who = s.info();
    const Head h = readHead(s, c.integer(1), true);
    if (!h.found) return 0;
    if (!headVisible(s, h)) throw DbError(kNotEditable);
    // A note is never reviewed: it is passed over as one already so.
    if (h.note != 0) return 0;
    s.forget(voucherKey(h.id));
    if (c.integer(2) != 0) {
        const QString today = GregorianToShamsi(s.serverTime().date().toString(QStringLiteral("yyyyMMdd")));
        return s.execute(
                   QStringLiteral("UPDATE AccountMaster SET CONF_IN = ?, IN_date = ? WHERE Uniqueid = ? "
                                  "AND CONF_IN IS NULL AND Note = 0"),
                   {who.userId, today, h.id}) > 0
                   ? 1
                   : 0;
    }
    return s.execute(
               QStringLiteral("UPDATE AccountMaster SET CONF_IN = NULL, IN_date = NULL WHERE Uniqueid = ? "
                              "AND CONF_IN IS NOT NULL AND Note = 0"),
               {h.id}) > 0
               ? 1
               : 0;
}

// 1 voucher id: makes the voucher a note when it may still be changed. Returns 1 when it changed.
// A new row turns its head back into a note, so adding is right enough.
int noteAccountMaster(ProcCall& c) {
    Session& s = c.session();
    requireAnyOf(s, {{{"mnu22", Right::Add}}, {{"mnu22", Right::Edit}}});
    const Head h = readHead(s, c.integer(1));
    checkWritable(s, h);
    if (h.note == 1) return 0;
    s.forget(voucherKey(h.id));
    s.execute(QStringLiteral("UPDATE AccountMaster SET Note = 1 WHERE Uniqueid = ?"), {h.id});
    return 1;
}

// The note window's rows: written through its data view, which passes each field as the
// parameter of its column's name.

const QString kWrongAgent = QStringLiteral("حساب معين نادرست است");
const QString kWrongCost = QStringLiteral("مركز ارزش نادرست است");

// A code the client may send as a number: its digits, never a number's other forms.
QString codeText(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(qint64(v.toDouble()));
    case QMetaType::QString:
        return v.toString().trimmed();
    default:
        return v.isNull() ? QString() : QString::number(v.toLongLong());
    }
}

// A row number as sent: 0 for none, for anything that is no number and for one past the column.
qint64 rowNumberArg(const QVariant& v) {
    const qint64 n = v.typeId() == QMetaType::QString ? withAsciiDigits(v.toString().trimmed()).toLongLong()
                                                      : codeText(v).toLongLong();
    return n > 0 && n <= 2147483647 ? n : 0;
}

QString rowsKey(qint64 head) {
    return QStringLiteral("voucher-rows-") + QString::number(head);
}

// The head's largest row number plus one; 1 for a head without rows.
qint64 nextRowNumber(Session& s, qint64 head) {
    return s.scalar(QStringLiteral("SELECT MAX(ACC_DOC_ROW) FROM AccountDetail WHERE masterid = ?"), {head})
               .toLongLong() +
           1;
}

// `given` when no other row of the head than `except` holds it, else the head's next number; under
// the head's numbering lock, held to the commit, so that clients adding rows to one head at once
// take distinct numbers.
qint64 takeRowNumber(Session& s, qint64 head, qint64 given, qint64 except) {
    s.lockNumbering(rowsKey(head));
    const bool taken =
        given <= 0 ||
        s.scalar(QStringLiteral(
                     "SELECT 1 FROM AccountDetail WHERE masterid = ? AND ACC_DOC_ROW = ? AND Uniqueid <> ?"),
                 {head, given, except})
            .isValid();
    return taken ? nextRowNumber(s, head) : given;
}

// A given id of the chain: nothing or 0 takes the one its code names, another is refused.
void checkGivenId(const QVariant& given, const QVariant& resolved, const QString& refusal) {
    const qint64 id = given.toLongLong();
    if (id != 0 && id != resolved.toLongLong()) throw DbError(refusal);
}

// The note row procedures' parameters, in order.
enum NoteRowArg {
    ArgId = 1,
    ArgMaster,
    ArgRow,
    ArgMain,
    ArgAgent,
    ArgAgentSub,
    ArgDetail,
    ArgDetail2,
    ArgDescription,
    ArgTime,
    ArgQuantity,
    ArgDebit,
    ArgCredit,
    ArgCurrency,
    ArgCurrencyAmount,
    ArgUser,
    ArgCost,
    ArgCostSub,
    ArgDebitQuantity,
    ArgCreditQuantity,
    ArgFollowUpDate,
    ArgFollowUpNumber,
    ArgPayCode,
    ArgLedgerCode,
    ArgCostCode
};
constexpr RowArgs kNoteRowArgs{ArgDescription,    ArgTime,         ArgQuantity,       ArgDebit,
                               ArgCredit,         ArgCurrency,     ArgCurrencyAmount, ArgDebitQuantity,
                               ArgCreditQuantity, ArgFollowUpDate, ArgFollowUpNumber, ArgPayCode};

// A note row's chain from its subsidiary and cost-centre codes and its detail ids, checked as a
// voucher row's, with the amounts; the ids sent must be those the codes name.
AccountChain noteRowChain(ProcCall& c, qint64 row) {
    RowCodes codes;
    codes.agent = codeText(c.arg(ArgLedgerCode));
    codes.cost = codeText(c.arg(ArgCostCode));
    codes.byIds = true;
    codes.detailId = c.arg(ArgDetail);
    codes.detail2Id = c.arg(ArgDetail2);
    const AccountChain chain = ChainResolver(c.session()).resolve(codes, int(row));
    checkGivenId(c.arg(ArgMain), chain.mainId, kWrongAgent);
    checkGivenId(c.arg(ArgAgent), chain.agentId, kWrongAgent);
    checkGivenId(c.arg(ArgAgentSub), chain.agentSubId, kWrongAgent);
    checkGivenId(c.arg(ArgCost), chain.costId, kWrongCost);
    checkGivenId(c.arg(ArgCostSub), chain.costSubId, kWrongCost);
    checkAmounts(c.arg(ArgDebit), c.arg(ArgCredit), row);
    return chain;
}

// 1 head id; out 2 its next row number.
int accDetNewRow(ProcCall& c) {
    Session& s = c.session();
    login(s);
    c.setOut(2, nextRowNumber(s, codeText(c.arg(1)).toLongLong()));
    return 0;
}

// 1 full subsidiary code; out 2 general account, 3 subsidiary, 4 second-level subsidiary ids, 0
// where there is none.
int accDetRetrieveUid(ProcCall& c) {
    const AgentFacts a = ChainResolver(c.session()).agent(codeText(c.arg(1)));
    c.setOut(2, a.mainId);
    c.setOut(3, a.agentId);
    c.setOut(4, a.agentSubId.toLongLong());
    return 0;
}

// 1 cost-centre code; out 2 its first-level and 3 its second-level centre's ids, 0 where there is none.
int accCostRetrieveUid(ProcCall& c) {
    AccountChain chain;
    ChainResolver(c.session()).cost(codeText(c.arg(1)), &chain);
    c.setOut(2, chain.costId.toLongLong());
    c.setOut(3, chain.costSubId.toLongLong());
    return 0;
}

// 1 subsidiary code; 2 detail account id; 3 level 1 or 2; out 4 whether the account may be used
// with the subsidiary at that level.
int detCheckAtLevel(ProcCall& c) {
    ChainResolver r(c.session());
    const AgentFacts a = r.agent(codeText(c.arg(1)));
    const int level = int(c.integer(3));
    c.setOut(4, a.found && (level == 1 || level == 2) && r.detailAt(a, c.integer(2), level) == 0);
    return 0;
}

// 1 subsidiary code (as text: its leading zeros count); 2 detail account id; out 3 whether the
// account's code lies within a detail-code range of the subsidiary (AgentDetail), at either level.
int detCheckInRanges(ProcCall& c) {
    Session& s = c.session();
    login(s);
    const QString agent = codeText(c.arg(1)).trimmed();
    const bool linked =
        !agent.isEmpty() &&
        s.scalar(QStringLiteral("SELECT 1 FROM AgentDetail r JOIN AccDetails d ON d.Uniqueid = ? "
                                "WHERE TRIM(r.Agentcode) = ? AND TRIM(d.ACC_DET_CODE) BETWEEN "
                                "TRIM(r.FromDetailCode) AND TRIM(r.ToDetailCode)"),
                 {c.integer(2), agent})
            .isValid();
    c.setOut(3, linked);
    return 0;
}

// Out 1 the new row's id. The row number sent is kept unless another row of the head holds it (or
// none is sent); then the head's next one is taken. The row's user is the login's.
int insertNoteRow(ProcCall& c) {
    Session& s = c.session();
    requireRights(s, {{"mnu22", Right::Add}});
    const SessionInfo& who = login(s);
    const qint64 head = c.integer(ArgMaster);
    checkRowWritable(s, head);
    const qint64 row = takeRowNumber(s, head, rowNumberArg(c.arg(ArgRow)), 0);
    const AccountChain chain = noteRowChain(c, row);
    c.setOut(ArgId, insertRowValues(s, head, rowValues(c, kNoteRowArgs, row, chain, who.userId)));
    return 0;
}

// 1 the row's id. The administrator group writes on behalf of the voucher's issuer. A row number
// changed to one another row holds, or none, gives the head's next one.
int updateNoteRow(ProcCall& c) {
    Session& s = c.session();
    requireRights(s, {{"mnu22", Right::Edit}});
    const SessionInfo& who = login(s);
    const qint64 rowId = c.integer(ArgId), head = c.integer(ArgMaster);
    const RowSet stored = s.select(
        QStringLiteral("SELECT masterid, ACC_DOC_ROW FROM AccountDetail WHERE Uniqueid = ?"), {rowId});
    if (stored.isEmpty() || stored.value(0, 0).toLongLong() != head)
        throw DbError(QStringLiteral("اين رديف متعلق به اين سند نيست"));
    const qint64 issuer = checkRowWritable(s, head);
    const qint64 was = stored.value(0, 1).toLongLong();
    qint64 row = rowNumberArg(c.arg(ArgRow));
    if (row == 0) row = was;
    if (row != was || row <= 0) row = takeRowNumber(s, head, row, rowId);
    const AccountChain chain = noteRowChain(c, row);
    static const QString sql = QStringLiteral("UPDATE AccountDetail SET %1 WHERE Uniqueid = ?")
                                   .arg(rowColumnList(QStringLiteral("%1 = ?")));
    QVariantList values = rowValues(c, kNoteRowArgs, row, chain, isAdministrator(who) ? issuer : who.userId);
    values << rowId;
    s.execute(sql, values);
    return 0;
}

// 1 row id; 2 direction, 1 up, 0 down: the row trades numbers with its neighbour in the head's row
// order. Returns 1 when the rows moved, 0 at the first or the last row.
int moveItems(ProcCall& c) {
    Session& s = c.session();
    requireRights(s, {{"mnu22", Right::Edit}});
    const qint64 rowId = c.integer(1);
    const RowSet r = s.select(
        QStringLiteral("SELECT masterid, ACC_DOC_ROW FROM AccountDetail WHERE Uniqueid = ?"), {rowId});
    if (r.isEmpty()) return 0;
    const qint64 head = r.value(0, 0).toLongLong(), number = r.value(0, 1).toLongLong();
    checkRowWritable(s, head);
    s.lockNumbering(rowsKey(head));
    const RowSet next =
        s.select(c.integer(2) == 1
                     ? QStringLiteral("SELECT Uniqueid, ACC_DOC_ROW FROM AccountDetail WHERE masterid = ? "
                                      "AND ACC_DOC_ROW < ? ORDER BY ACC_DOC_ROW DESC LIMIT 1")
                     : QStringLiteral("SELECT Uniqueid, ACC_DOC_ROW FROM AccountDetail WHERE masterid = ? "
                                      "AND ACC_DOC_ROW > ? ORDER BY ACC_DOC_ROW LIMIT 1"),
                 {head, number});
    if (next.isEmpty()) return 0;
    const QString sql = QStringLiteral("UPDATE AccountDetail SET ACC_DOC_ROW = ? WHERE Uniqueid = ?");
    s.execute(sql, {next.value(0, 1), rowId});
    s.execute(sql, {number, next.value(0, 0)});
    return 1;
}

// 1 source head; 2 target head; out 3 the rows copied. The source's rows in their order go to the end
// of the target, each with the target's next number and the login as its user, and the target
// becomes a note. A row whose subsidiary a row may no longer use refuses the copy; the caller's
// transaction undoes what was copied before it.
int copyNoteRows(ProcCall& c) {
    Session& s = c.session();
    requireRights(s, {{"mnu22", Right::Add}});
    const SessionInfo& who = login(s);
    const Head source = readHead(s, c.integer(1));
    if (!source.found || !headVisible(s, source)) throw DbError(kNotEditable);
    const qint64 target = c.integer(2);
    checkRowWritable(s, target);
    s.lockNumbering(rowsKey(target));
    // Read whole before the first write: a head copied onto itself gives its rows once.
    static const QString read =
        QStringLiteral("SELECT %1 FROM AccountDetail WHERE masterid = ? ORDER BY ACC_DOC_ROW, Uniqueid")
            .arg(rowColumnList(QStringLiteral("%1")));
    RowSet rows = s.select(read, {source.id});
    ChainResolver chart(s);
    qint64 number = nextRowNumber(s, target);
    for (QVariantList& row : rows.rows) {
        if (!chart.chainUsable(row[AgentId].toLongLong(), row[AgentSubId]))
            throw DbError(QStringLiteral("در رديف ") + row[RowNumber].toString() + QLatin1Char(' ') +
                          kWrongAgent);
        row[RowNumber] = number++;
        row[RowUser] = who.userId;
        for (RowColumn amount : kAmountColumns)
            row[amount] = Money::fromColumn(row[amount]).toVariant();
        insertRowValues(s, target, row);
    }
    if (!rows.isEmpty())
        s.execute(QStringLiteral("UPDATE AccountMaster SET Note = 1 WHERE Uniqueid = ? AND Note <> 1"),
                  {target});
    c.setOut(3, rows.rowCount());
    return 0;
}

} // namespace

void registerVoucherProcedures(ProcedureRegistry& r) {
    r.add({QStringLiteral("Insert_AccountMaster"),
           {P{"ACC_DOC_TEMP_NO", Text}, P{"ISSUE_DATE", Text}, P{"CONF_IN", Int16}, P{"CONF_AD", Int16},
            P{"subsystem_code", Text}, P{"CONF_IS", Int32}, P{"Today", Text}, P{"userid", Int32},
            P{"Note", Int16}, P{"editenum", Int16}, P{"Description", Text}, P{"Typeid", Text},
            P{"Uniqueid", Int32, true}, P{"TempNo", Text, true}},
           insertAccountMaster});
    r.add({QStringLiteral("Number_AccountMaster"),
           {P{"Uniqueid", Int32}, P{"TempNo", Text, true}},
           numberAccountMaster});
    r.add({QStringLiteral("Update_AccountMaster"),
           {P{"Uniqueid", Int32}, P{"ACC_DOC_TEMP_NO", Text, true}, P{"CONF_IS", Int16},
            P{"ISSUE_DATE", Text}, P{"Issuer", Int16}, P{"Note", Bool}, P{"editenum", Double},
            P{"Description", Text}, P{"Typeid", Text}, P{"Today", Text}, P{"TimeStamp", Binary}},
           updateAccountMaster});
    r.add({QStringLiteral("Insert_accountDetail1"),
           {P{"masterid", Int32}, P{"ACC_DOC_ROW", Double}, P{"Codes", Text}, P{"Description", Text},
            P{"TIME_DESC", Text}, P{"QNTY_DESC", Text}, P{"Debit_Amount", Amount}, P{"Credit_Amount", Amount},
            P{"userid", Int32}, P{"EXCH_CODE", Double}, P{"EXCH_AMOUNT", Amount}, P{"debAmount", Amount},
            P{"CreAmount", Amount}, P{"Paygiridate", Text}, P{"PaygiriDesc", Text}, P{"PayCode", Text},
            P{"Flag", Int16}},
           insertAccountDetail});
    r.add({QStringLiteral("UPdate_AccountDetail1"),
           {P{"Uniqueid", Double}, P{"masterid", Int32}, P{"ACC_DOC_ROW", Double}, P{"Codes", Text},
            P{"Description", Text}, P{"Debit_Amount", Amount}, P{"Credit_Amount", Amount}, P{"userid", Int32},
            P{"EXCH_CODE", Double}, P{"EXCH_AMOUNT", Amount}, P{"debAmount", Amount}, P{"CreAmount", Amount},
            P{"Paygiridate", Text}, P{"PaygiriDesc", Text}, P{"Flag", Int16}},
           updateAccountDetail});
    r.add({QStringLiteral("Delete_Doc_All_Data"), {P{"Uniqueid", Text}}, deleteDocAllData});
    r.add({QStringLiteral("Delete_AccountDetail"),
           {P{"Uniqueid", ParamType::Int64}, P{"masterid", ParamType::Int64}},
           deleteAccountDetail});
    r.add({QStringLiteral("Review_AccountMaster"),
           {P{"Uniqueid", Int32}, P{"Review", Int16}},
           reviewAccountMaster});
    r.add({QStringLiteral("Note_AccountMaster"), {P{"Uniqueid", Int32}}, noteAccountMaster});
    r.add({QStringLiteral("Unnote_AccountMaster"),
           {P{"Uniqueid", Int32}, P{"Result", Int32, true}},
           unnoteAccountMaster});
    r.add({QStringLiteral("GetArticlesSum"),
           {P{"Uniqueid", Text}, P{"Debit", Amount, true}, P{"Credit", Amount, true}},
           getArticlesSum});
    r.add({QStringLiteral("AccountMaster_Insert_"),
           {P{"ACC_DOC_TEMP_NO", Text}, P{"ISSUE_DATE", Text}, P{"SUBSYSTEM_CODE", Text},
            P{"Description", Text}, P{"Typeid", Text}, P{"Uniqueid", Int32, true}},
           insertNoteHead});
    r.add({QStringLiteral("AccountMaster_Update_"),
           {P{"Uniqueid", Int32}, P{"ACC_DOC_TEMP_NO", Text}, P{"ISSUE_DATE", Text}, P{"Description", Text},
            P{"Typeid", Text}, P{"RowVersion", ParamType::Int64}},
           updateNoteHead});
    r.add({QStringLiteral("Temp_check_"),
           {P{"ISSUE_DATE", Double}, P{"Result", Int32, true}},
           tempCheckNumber});
    r.add({QStringLiteral("Temp_check"),
           {P{"TempNo", Text}, P{"ISSUE_DATE", Text}, P{"Uniqueid", Int32}, P{"Result", Int32, true}},
           tempCheck});
    r.add({QStringLiteral("CheckDocDateWithFinalDate"),
           {P{"ISSUE_DATE", Text}, P{"TempNo", Double}, P{"Message", Text, true}},
           checkDocDateWithFinalDate});
    const QList<ParamDef> agentCheckParams{P{"AgentCode", Text},           P{"HasCost", Bool, true},
                                           P{"DetailLevels", Int32, true}, P{"Kind", Int32, true},
                                           P{"Currency", Int32, true},     P{"Cash", Int32, true},
                                           P{"FollowUp", Int32, true},     P{"Quantity", Int32, true}};
    r.add({QStringLiteral("Agent_check_"), agentCheckParams, agentCheck});
    // The older note editor's name of the same check.
    r.add({QStringLiteral("Agent_check"), agentCheckParams, agentCheck});
    r.add({QStringLiteral("Det_check"), {P{"AgentCode", Text}, P{"DetailCode", Text}}, detCheck});
    r.add({QStringLiteral("cost_check"), {P{"CostCode", Text}}, costCheck});
    r.add({QStringLiteral("Agent_cost_check"),
           {P{"AgentCode", Text}, P{"CostCode", Text}, P{"Message", Text, true}},
           agentCostCheck});
    r.add({QStringLiteral("Return_Account_Desc"),
           {P{"AgentCode", Text}, P{"DetailCode", Text}, P{"CostCode", Text}, P{"MainDesc", Text, true},
            P{"AgentDesc", Text, true}, P{"DetailDesc", Text, true}, P{"CostDesc", Text, true}},
           returnAccountDesc});
    r.add({QStringLiteral("Rows_check"), {P{"masterid", Int32}, P{"cre", Text, true}}, rowsCheck});
    r.add(
        {QStringLiteral("Balance_check"), {P{"masterid", Int32}, P{"myoption", Int32, true}}, balanceCheck});
    constexpr ParamType Int64 = ParamType::Int64;
    r.add(
        {QStringLiteral("AccDetNewRow"), {P{"masterid", Text}, P{"ACC_DOC_ROW", Int32, true}}, accDetNewRow});
    r.add({QStringLiteral("AccDetRetriveUid"),
           {P{"AgentCode", Text}, P{"ACC_MAIN_CODE", Int64, true}, P{"ACC_AGENT_CODE", Int64, true},
            P{"ACC_AGENT_CODE2", Int64, true}},
           accDetRetrieveUid});
    r.add({QStringLiteral("AccCostRetriveUid"),
           {P{"CostCode", Text}, P{"CostCode1", Int64, true}, P{"costcode2", Int64, true}},
           accCostRetrieveUid});
    r.add({QStringLiteral("det_check2_"),
           {P{"AgentCode", Text}, P{"DetailId", Int64}, P{"Level", Int16}, P{"Result", Bool, true}},
           detCheckAtLevel});
    r.add({QStringLiteral("det_check1_"),
           {P{"AgentCode", Text}, P{"DetailId", Int64}, P{"Result", Bool, true}},
           detCheckInRanges});
    const QList<ParamDef> noteRow{
        P{"Uniqueid", Int64, true}, P{"masterid", Int64},       P{"ACC_DOC_ROW", Int32},
        P{"ACC_MAIN_CODE", Int64},  P{"ACC_AGENT_CODE", Int64}, P{"ACC_AGENT_CODE2", Int64},
        P{"ACC_DET_CODE", Int64},   P{"ACC_DET_CODE2", Int64},  P{"Description", Text},
        P{"TIME_DESC", Text},       P{"QNTY_DESC", Text},       P{"Debit_Amount", Amount},
        P{"Credit_Amount", Amount}, P{"EXCH_CODE", Int64},      P{"EXCH_AMOUNT", Amount},
        P{"userid", Int32},         P{"CostCode1", Int64},      P{"costcode2", Int64},
        P{"debAmount", Amount},     P{"CreAmount", Amount},     P{"Paygiridate", Text},
        P{"PaygiriDesc", Text},     P{"PayCode", Text},         P{"LedgerCode", Text},
        P{"CntrCode", Text}};
    r.add({QStringLiteral("AccountDetail_Insert"), noteRow, insertNoteRow});
    QList<ParamDef> noteRowUpdate = noteRow;
    noteRowUpdate[0].output = false;
    r.add({QStringLiteral("AccountDetail_Update"), noteRowUpdate, updateNoteRow});
    r.add({QStringLiteral("MoveItems"), {P{"Uniqueid", Int64}, P{"Direction", Int16}}, moveItems});
    r.add({QStringLiteral("AccountDetail_Copy"),
           {P{"SourceId", Int64}, P{"masterid", Int64}, P{"Copied", Int32, true}},
           copyNoteRows});
}

} // namespace server
