/*
 * Supplies the figures for reconciling a bank account's ledger with its bank statement.
 * bankChoiceRefusal checks the chosen period and account, and BankQueries runs the server
 * procedures and reads their results on one connection. prepare has to succeed before the
 * open-item readers are used, because they select from the #ConfRes table it creates on that
 * connection; bankList builds a separate table of its own. statementAmounts takes the open-item
 * sums and the balances and does pure arithmetic, with no database access.
 */
#include "reconciliation/conflicts/BankReconciliation.h"

#include "base/JalaliCalendar.h"
#include "platform/CConnection.h"

#include <algorithm>

namespace reconciliation {

namespace {

// Six zeros count as a date left blank and are refused with the same message as an empty text.
const QString kNoDate = QStringLiteral("000000");

// Side 0 is the ledger's credit side; other values give the debit text. openItems also sorts by
// these texts, so a changed wording can change the order of the grid.
QString sideText(int side) {
    return side == 0 ? QStringLiteral("بستانكاري دفتر") : QStringLiteral("بدهكاري دفتر");
}
QString sourceText(int source) {
    return source == 1 ? QStringLiteral("صورتحساب") : QStringLiteral("دفتر معين");
}

// A "yymmdd" column in its long form, so that dates of two years order.
QString longDate(const QString& column) {
    // As plain text 000101 sorts before 991229. With the century added they become 14000101 and
    // 13991229, provided the pivot lies between 00 and 99, and the later year comes last.
    return QStringLiteral("(CASE WHEN substr(%1, 1, 2) >= '%2' THEN '13' ELSE '14' END || %1)")
        .arg(column)
        .arg(kShortYearPivot);
}

// Converts the named columns in a copy of the rows and wraps it in a new recordset. An invalid
// recordset is handed back unchanged, so the caller can still tell that the query failed.
Recordset withMoney(Recordset r, const QStringList& columns) {
    if (!r.isValid()) return r;
    server::RowSet rows = r.rows();
    rows.readAsMoney(columns);
    return Recordset(std::move(rows));
}

} // namespace

QString BankChoice::caption() const {
    return headOffice ? shownAccount : cityName + QStringLiteral(" -  ") + account;
}

// The checks run from missing input to wrong input: blank dates, then the account, then whether
// the dates exist, and last their order. The first failure decides the message.
QString bankChoiceRefusal(const BankChoice& c, bool hasBranch) {
    if (c.from == kNoDate || c.to == kNoDate || c.from.isEmpty() || c.to.isEmpty())
        return missingParametersMessage();
    // The head office needs only one of detail code and agent; it is refused when both are empty.
    // For a branch these two are not looked at, only whether a row is chosen.
    if (c.headOffice ? c.det.isEmpty() && c.agent.isEmpty() : !hasBranch) return missingParametersMessage();
    if (!IsShamsiShortDate(c.from) || !IsShamsiShortDate(c.to)) return notADateMessage();
    // The long form is compared because a period across the century, such as 991229 to 000101,
    // would look reversed in the short form. Equal dates pass, giving a period of one day.
    if (ShortToLongDate(c.from) > ShortToLongDate(c.to))
        return QStringLiteral("تاريخ شروع دوره از تاريخ پايان آن بزرگتر است");
    return QString();
}

// Works the reconciliation out from both ends with the same open items. Slots 3 to 12 go from the
// closing ledger balance towards the statement, slots 15 to 24 from the closing statement balance
// towards the ledger. When the books agree, a[12] equals a[13] and a[24] equals a[1].
std::array<Money, 25> statementAmounts(const OpenItemSums& open, Money ledgerAtTo, Money ledgerAtFrom,
                                       Money statementOpening, Money statementClosing) {
    std::array<Money, 25> a{};
    a[1] = ledgerAtTo;
    a[3] = a[19] = open.ledgerCredit;
    a[4] = a[20] = open.statementCredit;
    a[5] = a[21] = statementOpening;
    a[7] = a[15] = open.ledgerDebit;
    a[8] = a[16] = open.statementDebit;
    a[9] = a[17] = ledgerAtFrom;
    a[13] = statementClosing;
    // For example, credits 100 and 50 with a statement opening of 200 give a[6] = 350; debits 30
    // and 20 with a ledger opening of 250 give a[10] = 300. The difference a[11] is 50, so a
    // closing ledger balance of 400 leads to a[12] = 450.
    a[6] = a[3] + a[4] + a[5];
    a[10] = a[7] + a[8] + a[9];
    a[11] = a[6] - a[10];
    a[12] = a[1] + a[11];
    // The same figures with the sign turned: a[23] = 300 - 350 = -50, and a closing statement
    // balance of 450 leads back to a[24] = 400, the ledger balance.
    a[18] = a[15] + a[16] + a[17];
    a[22] = a[19] + a[20] + a[21];
    a[23] = a[18] - a[22];
    a[24] = a[13] + a[23];
    return a;
}

bool BankQueries::prepare(const BankChoice& choice, const QString& openItemDet) {
    m_c.ClearErrors();
    // The temporary table outlives a call on the same connection, so the one from an earlier
    // preparation has to go before CREATE can succeed.
    m_c.DropTempTable(QStringLiteral("ConfRes"));
    if (!m_c.Execute(QStringLiteral(
            "CREATE TEMP TABLE #ConfRes (TID INTEGER, selected SMALLINT, Acc_Det_Desc VARCHAR(500), "
            "acc_det_code VARCHAR(20), pagiridate VARCHAR(10), pagiridesc VARCHAR(500), descrip "
            "VARCHAR(500), "
            "credit_amount BIGINT, issue_date VARCHAR(10), Iscredit SMALLINT, Finance SMALLINT, doc BIGINT, "
            "agent VARCHAR(80), userid INTEGER)")))
        return false;
    // The argument list is built anew for each procedure, so the second starts from the same five
    // values whatever the first did with its list. The bank name is left empty for the head
    // office. If either call fails, the result is false and the table must not be used.
    for (const char* procedure : {"BankOpendebit", "BankOpencredit"}) {
        QVariantList v{choice.from, choice.to, openItemDet, choice.agent,
                       choice.headOffice ? QString() : choice.bankname};
        if (m_c.ExecSP(QString::fromLatin1(procedure), v) == CConnection::kCallFailed) return false;
    }
    return true;
}

Recordset BankQueries::openItems() {
    m_c.ClearErrors();
    // The TID order matters: the stable sort below keeps it among items of the same side and
    // source.
    Recordset r = m_c.OpenRecordset(QStringLiteral(
        "SELECT pagiridesc, credit_amount, issue_date, Iscredit, Finance, doc FROM #ConfRes ORDER BY TID"));
    if (!r.isValid()) return r;
    server::RowSet rows = r.rows();
    // The indexes follow the SELECT list: 0 number, 1 amount, 3 side, 4 source, 5 voucher. A
    // negative voucher number is shown as 0, and the date in 2 stays as it is.
    for (QVariantList& v : rows.rows) {
        v[0] = v[0].toString().trimmed();
        v[1] = Money::fromColumn(v[1]).toVariant();
        v[3] = sideText(v[3].toInt());
        v[4] = sourceText(v[4].toInt());
        v[5] = std::max<qlonglong>(0, v[5].toLongLong());
    }
    // By the side text, then the source text, as code points on both engines.
    std::stable_sort(rows.rows.begin(), rows.rows.end(), [](const QVariantList& a, const QVariantList& b) {
        if (int x = a[3].toString().compare(b[3].toString())) return x < 0;
        return a[4].toString() < b[4].toString();
    });
    return Recordset(std::move(rows));
}

QString BankQueries::openItemStatement(int side, int source) {
    // The output columns iscredit and finance carry the display texts, while WHERE tests the
    // stored numbers. Rows go by date in long form, then by TID.
    return QStringLiteral(
               "SELECT TRIM(pagiridesc) AS pagiridesc, credit_amount AS credit_Amount, issue_date "
               "AS ISSUE_DATE, '%1' AS iscredit, '%2' AS finance, CASE WHEN doc > 0 THEN doc ELSE 0 "
               "END AS doc, userid AS USERID FROM #ConfRes WHERE Iscredit = %3 AND Finance = %4 "
               "ORDER BY %5, TID")
        .arg(sideText(side), sourceText(source))
        .arg(side)
        .arg(source)
        .arg(longDate(QStringLiteral("issue_date")));
}

Recordset BankQueries::openItemRows(int side, int source) {
    m_c.ClearErrors();
    return withMoney(m_c.OpenRecordset(openItemStatement(side, source)), {QStringLiteral("credit_Amount")});
}

// A failed query gives nullopt. A side and source without open items returns no row, and its sum
// keeps the default value.
std::optional<OpenItemSums> BankQueries::openItemSums() {
    m_c.ClearErrors();
    const Recordset r = m_c.OpenRecordset(QStringLiteral(
        "SELECT Iscredit, Finance, SUM(credit_amount) FROM #ConfRes GROUP BY Iscredit, Finance"));
    if (!r.isValid()) return std::nullopt;
    OpenItemSums s;
    // The side is seen from the ledger, so it turns round for statement items: a row with side 0,
    // source 1 and 500 sets statementDebit to 500, whereas side 0 with source 0 sets ledgerCredit.
    for (const QVariantList& v : r.rows().rows) {
        const Money m = Money::fromColumn(v[2]);
        const int side = v[0].toInt(), source = v[1].toInt();
        (side == 0 ? (source == 0 ? s.ledgerCredit : s.statementDebit)
                   : (source == 0 ? s.ledgerDebit : s.statementCredit)) = m;
    }
    return s;
}

std::optional<Money> BankQueries::ledgerBalance(const QString& date, const QString& agent,
                                                const QString& det) {
    m_c.ClearErrors();
    // The parameters are const, so the procedure works on local copies; its fourth argument brings
    // the balance back.
    QString d = date, s = agent, code = det;
    Money balance;
    if (m_c.ExecSP(QStringLiteral("mandehdaftar"), d, s, code, balance) == CConnection::kCallFailed)
        return std::nullopt;
    return balance;
}

std::optional<std::pair<Money, Money>> BankQueries::statementBalances(const BankChoice& c) {
    m_c.ClearErrors();
    QString from = c.from, to = c.to, det = c.det, bank = c.bankname;
    Money opening, closing;
    // The two procedures differ in their arguments: the branch one also takes the bank name. Both
    // return the opening balance before the closing one.
    const int r = c.headOffice ? m_c.ExecSP(QStringLiteral("mandehsourat"), from, to, det, opening, closing)
                               : m_c.ExecSP(QStringLiteral("BranchStatementBalances"), from, to, det, bank,
                                            opening, closing);
    if (r == CConnection::kCallFailed) return std::nullopt;
    return std::pair{opening, closing};
}

QString BankQueries::bankListStatement() {
    return QStringLiteral(
               "SELECT TID, bankname, AccAgent, AccDetail, BDetail, SumBefore AS sumbefore, SumAfter "
               "AS sumafter, Lastbefore AS lasTbefore, Billdate AS BILLDATE FROM #BankConfRes ORDER BY ") +
           longDate(QStringLiteral("Billdate")) + QStringLiteral(", TID");
}

Recordset BankQueries::bankList(const BankChoice& c) {
    m_c.ClearErrors();
    m_c.DropTempTable(QStringLiteral("BankConfRes"));
    if (!m_c.Execute(QStringLiteral(
            "CREATE TEMP TABLE #BankConfRes (TID INTEGER, bankname VARCHAR(500), AccAgent "
            "VARCHAR(80), AccDetail VARCHAR(20), BDetail VARCHAR(20), SumBefore BIGINT, SumAfter BIGINT, "
            "Lastbefore BIGINT, Billdate VARCHAR(10))")))
        return Recordset();
    // The head office's account number is its detail code read as a number (no leading zeros), a
    // branch's the last six characters of its code.
    QString number = c.det.right(6);
    // A head office code 001234 becomes 1234, and one that is not a number becomes an empty text.
    // A branch code 12000345 gives 000345 with its zeros kept.
    if (c.headOffice) {
        bool ok = false;
        const qlonglong n = c.det.trimmed().toLongLong(&ok);
        number = ok ? QString::number(n) : QString();
    }
    QVariantList v{c.from, c.to, number, c.agent, c.headOffice ? QString() : c.bankname};
    if (m_c.ExecSP(QStringLiteral("Banklist"), v) == CConnection::kCallFailed) return Recordset();
    return withMoney(m_c.OpenRecordset(bankListStatement()),
                     {QStringLiteral("sumbefore"), QStringLiteral("sumafter"), QStringLiteral("lasTbefore")});
}

QString BankQueries::setting(const QString& key) {
    m_c.ClearErrors();
    return m_c
        .Scalar(QStringLiteral("SELECT PrefVarCharValue FROM Preferences WHERE PreferenceKey = ?"), {key})
        .toString()
        .trimmed();
}

// The query methods clear the errors when they start, so this text must be read before the next
// one is called.
QString BankQueries::error() const {
    return m_c.FirstErrorText();
}

} // namespace reconciliation
