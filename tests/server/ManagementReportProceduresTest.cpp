/*
 * Runs spGR, the voucher ledger, and spGeneralSanad, the summary by side, against vouchers that
 * each test posts itself, and compares the rows with lines worked out by hand or with a second way
 * of asking. A test posts vouchers, may alter them by direct SQL or mark codes in a #Filter table,
 * then fills an Ask and hands it to ledger() or summary(). Both go through run(), which turns the
 * Ask into the procedure's positional arguments and gives rows back as short strings. The tests
 * share the fixture's connection, so posting and marking must come before the report that is to
 * see them.
 */
#include "tests/server/VoucherFixture.h"

#include "base/Money.h"
#include "server/api/ReportConditions.h"
#include "server/reports/ReportConditionSql.h"

#include <gtest/gtest.h>
#include <QDateTime>

namespace {

using server::ItemSelection;
using server::ReportConditions;
using server::ReportItem;

// The ledger book and the voucher summary of one level over a few vouchers of the fixture's chart:
// general accounts 101 (group 1) and 301 (group 3), subsidiaries 10101, 10102 (detail account
// 0001), 1010301 (a second-level subsidiary) and 30101 (cost centres 01 and 02).
class ManagementReportTest : public VoucherDbTest {
protected:
    // The base SetUp comes first because db() is used right after it. A skip or fatal failure
    // there does not end this function by itself, hence the explicit return before the update. The
    // update sets the upper cost code of 30101 to 02, and the tests post to both 01 and 02.
    void SetUp() override {
        VoucherDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        db().exec(QStringLiteral("UPDATE AgentCost SET ToCostCode = '02' WHERE Agentcode = '30101'"));
    }

    // One question to a report. The defaults ask for the year 1404 by issue date at subsidiary
    // level with no conditions, so a test sets just what it is about. Level and byCreation are
    // variants because they go into the argument list as they stand.
    struct Ask {
        QString from = QStringLiteral("040101"), to = QStringLiteral("041229");
        QVariant level = 2;
        ReportConditions conditions;
        QVariant byCreation = 0;
    };
    // The order of the list is the procedures' parameter order; the two empty strings hold the
    // fourth and fifth places. A refused call comes back as an empty RowSet, just like a report
    // without rows, so a caller that must tell them apart passes refusal, which is empty on
    // success.
    server::RowSet run(const QString& procedure, const Ask& a, QString* refusal = nullptr) {
        QVariantList v{a.from,      a.to, a.level, QString(), QString(), QVariant::fromValue(a.conditions),
                       a.byCreation};
        // Errors are cleared first so that FirstErrorText can only be about this call.
        conn->ClearErrors();
        const Recordset rs = conn->ExecSPRecordset(procedure, v);
        if (refusal) *refusal = rs.isValid() ? QString() : conn->FirstErrorText();
        return rs.isValid() ? rs.rows() : server::RowSet();
    }
    // The ledger's lines as "code number date debit credit", amounts in rials.
    QStringList ledger(const Ask& a) {
        // The item's code is read by position because its column is named after the level,
        // GroupCode at 0 and AgentCode at 2; the other columns keep their names. Amounts pass
        // through Money so that they compare as plain text such as 100.
        const server::RowSet r = run(QStringLiteral("spGR"), a);
        QStringList out;
        for (int i = 0; i < r.rowCount(); ++i)
            out << QStringList{r.rows[i].value(0).toString(),
                               r.value(i, QStringLiteral("DocumCode")).toString(),
                               r.value(i, QStringLiteral("ISSUE_DATE")).toString(),
                               Money::fromVariant(r.value(i, QStringLiteral("DebitCol"))).toString(),
                               Money::fromVariant(r.value(i, QStringLiteral("CreditCol"))).toString()}
                       .join(QLatin1Char(' '));
        return out;
    }
    // The summary's lines as "code debit credit".
    QStringList summary(const Ask& a) {
        const server::RowSet r = run(QStringLiteral("spGeneralSanad"), a);
        // The columns are checked on each call, so a refused report, which has no columns, fails
        // here and cannot pass for an empty summary. ledger() has no such check.
        EXPECT_EQ(r.columns, QStringList({"Code", "Desc", "Debit", "Credit", "ACC_MAIN_CODE"}));
        QStringList out;
        for (int i = 0; i < r.rowCount(); ++i)
            out << QStringList{r.value(i, QStringLiteral("Code")).toString(),
                               Money::fromVariant(r.value(i, QStringLiteral("Debit"))).toString(),
                               Money::fromVariant(r.value(i, QStringLiteral("Credit"))).toString()}
                       .join(QLatin1Char(' '));
        return out;
    }
};

// Each level's columns and items; the rows of an item together by date; notes left out; the final
// number where there is one.
TEST_P(ManagementReportTest, ListsTheRowsOfEachItemOfTheLevel) {
    // The debit account comes first and the credit account second. This voucher is posted before
    // the one of 040105, so the ledger can only be in date order if the report sorts it.
    const QVariant first =
        post(QStringLiteral("040210"), 40, QStringLiteral("10102-0001-"), QStringLiteral("10101--"));
    post(QStringLiteral("040105"), 100, QStringLiteral("10101--"), QStringLiteral("30101--01"));
    // The trailing 1 makes this voucher a note. Its 7 must appear in no line below, though its
    // accounts and date would otherwise fit.
    post(QStringLiteral("040211"), 7, QStringLiteral("10101--"), QStringLiteral("30101--02"), 1);
    post(QStringLiteral("040301"), 30, QStringLiteral("30101--02"), QStringLiteral("1010301--"));
    // Just this voucher gets a final number, so its lines must show 77 while the other two still
    // show their temporary numbers.
    db().exec(QStringLiteral("UPDATE AccountMaster SET ACC_DOC_NO = 77 WHERE Uniqueid = ?"), {first});
    const QString n1 = QStringLiteral("77");
    // Temporary numbers are given out on posting, so they are read back. The date is enough to
    // find one, as each voucher here has a date of its own.
    const QString n2 =
        db().scalar(QStringLiteral("SELECT ACC_DOC_TEMP_NO FROM AccountMaster WHERE ISSUE_DATE = "
                                   "'040105'"))
            .toString();
    const QString n3 =
        db().scalar(QStringLiteral("SELECT ACC_DOC_TEMP_NO FROM AccountMaster WHERE ISSUE_DATE = "
                                   "'040301'"))
            .toString();
    // The voucher of 040210 moves 40 from 10101 to 10102, both in group 1, so levels 0 and 1 list
    // it twice under one code, debit before credit, and level 2 splits it between two. Rows
    // without an item at the level drop out: level 3 keeps one row and level 4 two. Codes sort as
    // text, which puts 1010301 before 30101.
    const struct {
        int level;
        const char *code, *desc, *firstName;
        QStringList lines;
    } cases[] = {
        {0,
         "GroupCode",
         "GroupDesc",
         "دارايي",
         {"1 " + n2 + " 040105 100 0", "1 " + n1 + " 040210 40 0", "1 " + n1 + " 040210 0 40",
          "1 " + n3 + " 040301 0 30", "3 " + n2 + " 040105 0 100", "3 " + n3 + " 040301 30 0"}},
        {1,
         "MainCode",
         "MainDesc",
         "موجودي نقد",
         {"101 " + n2 + " 040105 100 0", "101 " + n1 + " 040210 40 0", "101 " + n1 + " 040210 0 40",
          "101 " + n3 + " 040301 0 30", "301 " + n2 + " 040105 0 100", "301 " + n3 + " 040301 30 0"}},
        {2,
         "AgentCode",
         "AgentDesc",
         "صندوق",
         {"10101 " + n2 + " 040105 100 0", "10101 " + n1 + " 040210 0 40", "10102 " + n1 + " 040210 40 0",
          "1010301 " + n3 + " 040301 0 30", "30101 " + n2 + " 040105 0 100", "30101 " + n3 + " 040301 30 0"}},
        {3, "DetailCode", "DetailDesc", "بانك ملي", {"0001 " + n1 + " 040210 40 0"}},
        {4, "CostCode", "CostDesc", "اداري", {"01 " + n2 + " 040105 0 100", "02 " + n3 + " 040301 30 0"}},
    };
    for (const auto& c : cases) {
        Ask a;
        a.level = c.level;
        const server::RowSet r = run(QStringLiteral("spGR"), a);
        EXPECT_EQ(r.columns, QStringList({QString::fromLatin1(c.code), QString::fromLatin1(c.desc),
                                          "DocumCode", "DocumDesc", "ISSUE_DATE", "DebitCol", "CreditCol"}))
            << c.level;
        // The name is checked on the first row alone; ledger() leaves names out of its lines.
        EXPECT_EQ(r.rows.value(0).value(1).toString(), QString::fromUtf8(c.firstName)) << c.level;
        EXPECT_EQ(ledger(a), c.lines) << c.level;
    }
    Ask a;
    // Column 3 is DocumDesc, and the expected text is that of the voucher row.
    EXPECT_EQ(run(QStringLiteral("spGR"), a).rows.value(0).value(3).toString(), QStringLiteral("رديف"));
}

// The ledger read some items at a time: the items are listed in the ledger's order, and the rows
// of each asked for alone, one item after another, are the whole ledger's rows, from the kept sums
// (every currency) and from the rows (one currency) alike; a second-level subsidiary is an item of
// its own beside its subsidiary's code. A code that is no list is refused.
TEST_P(ManagementReportTest, ReadsTheLedgerSomeItemsAtATime) {
    post(QStringLiteral("040210"), 40, QStringLiteral("10102-0001-"), QStringLiteral("10101--"));
    post(QStringLiteral("040105"), 100, QStringLiteral("10101--"), QStringLiteral("30101--01"));
    post(QStringLiteral("040211"), 7, QStringLiteral("10101--"), QStringLiteral("30101--02"), 1);
    post(QStringLiteral("040301"), 30, QStringLiteral("30101--02"), QStringLiteral("1010301--"));
    const qint64 dollar = db().insert(QStringLiteral("INSERT INTO ExchangeKind (EXCH_NAME) VALUES ('دلار')"),
                                      {}, QStringLiteral("EXCH_CODE"));
    // Only debit rows become dollar rows, so a dollar ledger holds one side of each voucher and
    // differs from the ledger of every currency.
    db().exec(QStringLiteral("UPDATE AccountDetail SET EXCH_CODE = ? WHERE Debit_Amount > 0"), {dollar});
    // Adds the eighth argument, the list of items, which run() does not send; a null variant asks
    // for the whole ledger. Fields are joined with a bar rather than a space so that the code can
    // be cut off again even when a name contains spaces.
    const auto rows = [&](const Ask& a, const QVariant& items) {
        const QVariantList v{a.from,       a.to,      a.level,
                             QString(),    QString(), QVariant::fromValue(a.conditions),
                             a.byCreation, items};
        conn->ClearErrors();
        const Recordset rs = conn->ExecSPRecordset(QStringLiteral("spGR"), v);
        EXPECT_TRUE(rs.isValid()) << conn->FirstErrorText().toStdString();
        QStringList out;
        for (const QVariantList& row : rs.rows().rows) {
            QStringList line;
            for (int i = 0; i < 5; ++i)
                line << row.value(i).toString();
            line << Money::fromVariant(row.value(5)).toString()
                 << Money::fromVariant(row.value(6)).toString();
            out << line.join(QLatin1Char('|'));
        }
        return out;
    };
    // Currency 0 puts no condition on the currency; the second pass asks for dollars only.
    for (const qint64 currency : {qint64(0), dollar}) {
        for (int level = 0; level < 5; ++level) {
            Ask a;
            a.level = level;
            a.conditions.currency = currency;
            // The list of items is asked for with the same arguments as the ledger, so both must
            // apply the same period, level and conditions.
            const server::RowSet items = run(QStringLiteral("spGRAccounts"), a);
            EXPECT_EQ(items.columns, QStringList{QStringLiteral("Code")});
            const QStringList whole = rows(a, QVariant());
            QStringList codes, inParts, wholeCodes;
            for (const QVariantList& item : items.rows) {
                codes << item.value(0).toString();
                inParts << rows(a, QVariant(QStringList{codes.last()}));
            }
            // A code is added whenever it differs from the line before. If an item's rows were not
            // together, its code would appear twice here and no longer match the list of items.
            for (const QString& line : whole)
                if (wholeCodes.isEmpty() || wholeCodes.last() != line.section(QLatin1Char('|'), 0, 0))
                    wholeCodes << line.section(QLatin1Char('|'), 0, 0);
            EXPECT_EQ(codes, wholeCodes) << level << " " << currency;
            EXPECT_EQ(inParts, whole) << level << " " << currency;
            EXPECT_EQ(rows(a, QVariant(codes)), whole) << level << " " << currency;
            // Guards against a comparison of nearly nothing: with one item or none, reading in
            // parts would prove little. Level 3 is left out because 0001 is the only detail
            // account posted to, and the dollar pass because level 4 then has cost centre 02
            // alone.
            if (currency == 0 && level != 3) {
                EXPECT_GE(codes.size(), 2) << level;
            }
        }
    }
    Ask a;
    // An empty list asks for no items and gives no rows, unlike the null variant, which gives them
    // all.
    EXPECT_TRUE(rows(a, QVariant(QStringList())).isEmpty());
    // The two rows are the debit of 100 and the credit of 40; the note's debit of 7 is not
    // counted.
    EXPECT_EQ(rows(a, QVariant(QStringList{QStringLiteral("10101")})).size(), 2);
    // The code is a valid one but is sent as a bare string, so the refusal is about its type.
    const QVariantList v{
        a.from, a.to, 2, QString(), QString(), QVariant::fromValue(a.conditions), 0, QStringLiteral("10101")};
    conn->ClearErrors();
    EXPECT_FALSE(conn->ExecSPRecordset(QStringLiteral("spGR"), v).isValid());
    EXPECT_EQ(conn->FirstErrorText(), QStringLiteral("فهرست حسابها نادرست است"));
}

// The summary: a debit line and a credit line an item, the debit lines first, amounts exact.
TEST_P(ManagementReportTest, SumsEachItemsSidesIntoOneVoucher) {
    post(QStringLiteral("040105"), QStringLiteral("100.0001"), QStringLiteral("10101--"),
         QStringLiteral("30101--01"));
    // In ten-thousandths this amount is 9223372036854775, above 2^53, where a double no longer
    // holds every whole number. A sum carried through floating point could lose the last digit.
    post(QStringLiteral("040210"), QStringLiteral("922337203685.4775"), QStringLiteral("10102-0001-"),
         QStringLiteral("10101--"));
    post(QStringLiteral("040211"), 7, QStringLiteral("10101--"), QStringLiteral("30101--02"), 1);
    post(QStringLiteral("040301"), 30, QStringLiteral("30101--02"), QStringLiteral("10101--"));
    Ask a;
    // Sides are not netted: 10101 has a debit line of 100.0001 and a credit line of
    // 922337203685.4775 + 30 = 922337203715.4775.
    EXPECT_EQ(summary(a), QStringList({"10101 100.0001 0", "10102 922337203685.4775 0", "30101 30 0",
                                       "10101 0 922337203715.4775", "30101 0 100.0001"}));
    const server::RowSet r = run(QStringLiteral("spGeneralSanad"), a);
    EXPECT_EQ(r.value(0, QStringLiteral("Desc")).toString(), QStringLiteral("صندوق"));
    for (int i = 0; i < r.rowCount(); ++i)
        EXPECT_EQ(r.value(i, QStringLiteral("ACC_MAIN_CODE")).toString(), QString()) << "one group";
    // At group level the debits of 10101 and 10102 fall together: 100.0001 + 922337203685.4775 =
    // 922337203785.4776.
    a.level = 0;
    EXPECT_EQ(summary(a),
              QStringList({"1 922337203785.4776 0", "3 30 0", "1 0 922337203715.4775", "3 0 100.0001"}));
}

// The summary added up from the sums the server keeps and from the rows themselves (a voucher list
// that marks every voucher takes the rows) is the same, at every level, with marks and without,
// after a voucher's rows have changed.
TEST_P(ManagementReportTest, SumsTheSameFromTheKeptSumsAsFromTheRows) {
    post(QStringLiteral("040105"), QStringLiteral("100.0001"), QStringLiteral("10101--"),
         QStringLiteral("30101--01"));
    const QVariant changed =
        post(QStringLiteral("040210"), 40, QStringLiteral("10102-0001-"), QStringLiteral("1010301--"));
    post(QStringLiteral("040211"), 7, QStringLiteral("10101--"), QStringLiteral("30101--02"), 1);
    post(QStringLiteral("040301"), 30, QStringLiteral("30101--02"), QStringLiteral("10101--"));
    post(QStringLiteral("041229"), 5, QStringLiteral("10102-0001-"), QStringLiteral("10101--"));
    // Amounts are stored as whole ten-thousandths, so 900000 is 90. The change is made after
    // posting, by plain SQL, so the kept sums must follow it; both sides are changed to keep the
    // voucher balanced.
    db().exec(QStringLiteral("UPDATE AccountDetail SET Debit_Amount = 900000 WHERE masterid = ? AND "
                             "Debit_Amount > 0"),
              {changed});
    db().exec(QStringLiteral("UPDATE AccountDetail SET Credit_Amount = 900000 WHERE masterid = ? AND "
                             "Credit_Amount > 0"),
              {changed});
    QStringList numbers;
    // GetRows is indexed by column first, so value(0) is the whole column of numbers, one for each
    // voucher.
    for (const QVariant& n :
         conn->OpenRecordset(QStringLiteral("SELECT ACC_DOC_TEMP_NO FROM AccountMaster")).GetRows().value(0))
        numbers << n.toString();
    select(QStringLiteral("#Filter8"), numbers);
    select(QStringLiteral("#Filter2"), {QStringLiteral("10101"), QStringLiteral("1010301")});
    const ItemSelection everyVoucher{ReportItem::Voucher, QStringLiteral("#Filter8")},
        agents{ReportItem::Agent, QStringLiteral("#Filter2")};
    for (int level = 0; level < 5; ++level) {
        for (const QList<ItemSelection>& marks : {QList<ItemSelection>{}, QList<ItemSelection>{agents}}) {
            Ask kept;
            kept.level = level;
            // Ends one day before the last voucher, so the kept sums have to leave its 5 out just
            // as the rows do.
            kept.to = QStringLiteral("041228");
            kept.conditions.selections = marks;
            // The copy differs only by the list marking every voucher. That list excludes nothing,
            // so any difference between the two summaries comes from the way they are added up.
            Ask rows = kept;
            rows.conditions.selections << everyVoucher;
            const QStringList fromSums = summary(kept);
            EXPECT_EQ(fromSums, summary(rows)) << level << " " << marks.size();
            // Two empty summaries would also be equal, so without marks there must be lines. With
            // marks an empty result is right at levels 3 and 4, since 10101 and 1010301 are posted
            // without a detail account or cost centre.
            EXPECT_FALSE(fromSums.isEmpty() && marks.isEmpty()) << level;
        }
    }
    Ask a;
    a.level = 2;
    // Fixed figures over the full year, in case both ways were wrong alike: 10102 has 90 + 5 = 95,
    // where a stale sum would give 45, and 10101 has credits of 30 + 5 = 35.
    EXPECT_EQ(summary(a), QStringList({"10101 100.0001 0", "10102 95 0", "30101 30 0", "10101 0 35",
                                       "1010301 0 90", "30101 0 100.0001"}));
}

// A mark of any of the lists' kinds narrows the summary alike from the kept sums and from the rows,
// and the trial balances take it.
TEST_P(ManagementReportTest, EveryKindOfMarkNarrowsFromTheSumsAsFromTheRows) {
    post(QStringLiteral("040105"), 100, QStringLiteral("10101--"), QStringLiteral("30101--01"));
    post(QStringLiteral("040210"), 40, QStringLiteral("10102-0001-"), QStringLiteral("1010301--"));
    post(QStringLiteral("040301"), 30, QStringLiteral("30101--02"), QStringLiteral("10101--"));
    QStringList numbers;
    for (const QVariant& n :
         conn->OpenRecordset(QStringLiteral("SELECT ACC_DOC_TEMP_NO FROM AccountMaster")).GetRows().value(0))
        numbers << n.toString();
    select(QStringLiteral("#Filter8"), numbers);
    for (const ReportItem kind : {ReportItem::Group, ReportItem::Main, ReportItem::Agent, ReportItem::Detail,
                                  ReportItem::Cost, ReportItem::AgentOnly, ReportItem::AgentSub,
                                  ReportItem::DetailSub, ReportItem::CostOnly, ReportItem::CostSub}) {
        SCOPED_TRACE(int(kind));
        // The code to mark is looked up with the server's own SQL for the kind, so it has the form
        // the reports compare with. Whichever code comes first will do.
        const server::RowSet codes = db().select(
            QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %3")
                .arg(server::itemCodeSql(kind), server::reportRowsFrom(), server::itemPresentSql(kind)));
        // A kind that no posted row carries gets a code that matches nothing, and the summary must
        // then be empty; the row count check below ties the two together.
        select(QStringLiteral("#Filter0"), codes.rowCount() ? QStringList{codes.rows[0].value(0).toString()}
                                                            : QStringList{QStringLiteral("none")});
        Ask kept;
        kept.level = 2;
        kept.conditions.selections = {ItemSelection{kind, QStringLiteral("#Filter0")}};
        Ask rows = kept;
        rows.conditions.selections << ItemSelection{ReportItem::Voucher, QStringLiteral("#Filter8")};
        QString refusal;
        // Run once directly to catch the refusal text, which summary() would drop.
        const server::RowSet fromSums = run(QStringLiteral("spGeneralSanad"), kept, &refusal);
        EXPECT_TRUE(refusal.isEmpty()) << refusal.toStdString();
        EXPECT_EQ(summary(kept), summary(rows));
        EXPECT_EQ(fromSums.rowCount() > 0, codes.rowCount() > 0);
        // The trial balances take eight text arguments between the level and the conditions. Only
        // their acceptance of the mark is checked here, not their figures.
        QVariantList v{kept.from, kept.to, 1};
        for (int i = 0; i < 8; ++i)
            v << QString();
        v << QVariant::fromValue(kept.conditions) << 0;
        for (const QString& procedure : {QStringLiteral("spReport"), QStringLiteral("spReport6c")}) {
            conn->ClearErrors();
            EXPECT_TRUE(conn->ExecSPRecordset(procedure, v).isValid())
                << procedure.toStdString() << " " << conn->FirstErrorText().toStdString();
        }
    }
}

// The marked items of any list and the currency narrow both reports, whatever their level.
TEST_P(ManagementReportTest, KeepsTheMarkedItemsAndTheCurrency) {
    post(QStringLiteral("040105"), 100, QStringLiteral("10101--"), QStringLiteral("30101--01"));
    const QVariant second =
        post(QStringLiteral("040210"), 40, QStringLiteral("10102-0001-"), QStringLiteral("10101--"));
    post(QStringLiteral("040301"), 30, QStringLiteral("30101--02"), QStringLiteral("1010301--"));
    // The second code matches no subsidiary. If it were read as SQL instead of as a value, every
    // row would match and lines of 301 would appear below.
    select(QStringLiteral("#Filter2"), {QStringLiteral("10101"), QStringLiteral("x' OR '1'='1")});
    Ask a;
    // The level differs from the kind of mark on purpose: marks choose rows, the level only groups
    // them. The 40 debited to 10102 is therefore absent from 101.
    a.level = 1;
    a.conditions.selections = {ItemSelection{ReportItem::Agent, QStringLiteral("#Filter2")}};
    EXPECT_EQ(summary(a), QStringList({"101 100 0", "101 0 40"}));
    EXPECT_EQ(ledger(a).size(), 2);
    // Two lists together: both must hold.
    const QString number =
        db().scalar(QStringLiteral("SELECT ACC_DOC_TEMP_NO FROM AccountMaster WHERE Uniqueid = ?"), {second})
            .toString();
    select(QStringLiteral("#Filter8"), {number});
    // Of the second voucher's two rows only the credit lies on 10101, so one line is left. With
    // the voucher's mark alone, further down, both rows return.
    a.conditions.selections << ItemSelection{ReportItem::Voucher, QStringLiteral("#Filter8")};
    EXPECT_EQ(summary(a), QStringList({"101 0 40"}));
    a.conditions.selections = {ItemSelection{ReportItem::Voucher, QStringLiteral("#Filter8")}};
    a.level = 2;
    EXPECT_EQ(summary(a), QStringList({"10102 40 0", "10101 0 40"}));

    const qint64 dollar = db().insert(QStringLiteral("INSERT INTO ExchangeKind (EXCH_NAME) VALUES ('دلار')"),
                                      {}, QStringLiteral("EXCH_CODE"));
    // Both rows of the voucher become dollar rows, so both sides remain when the currency is the
    // only condition.
    db().exec(QStringLiteral("UPDATE AccountDetail SET EXCH_CODE = ? WHERE masterid = ?"), {dollar, second});
    a.conditions.selections.clear();
    a.conditions.currency = dollar;
    EXPECT_EQ(summary(a), QStringList({"10102 40 0", "10101 0 40"}));
}

// The creation time counts from the start of the from-day to the end of the to-day.
TEST_P(ManagementReportTest, TakesTheCreationTimeOverWholeDays) {
    vouchersEnteredAroundTheYearsFirstDays();
    Ask a;
    a.level = 1;
    a.to = QStringLiteral("040102");
    // The two days are now matched against the time of entry. The ledger's four rows are two
    // vouchers of two rows each, 110 in all.
    a.byCreation = 1;
    EXPECT_EQ(summary(a), QStringList({"101 110 0", "301 0 110"}));
    EXPECT_EQ(ledger(a).size(), 4);
    // The same two days by issue date hold nothing, which shows that the lines above were found by
    // creation time.
    a.byCreation = 0;
    EXPECT_TRUE(summary(a).isEmpty());
    EXPECT_TRUE(ledger(a).isEmpty());
}

// Values the window never sends are refused, each with its message.
TEST_P(ManagementReportTest, RefusesWhatIsNoLevelDateOrCondition) {
    struct Bad {
        const char* what;
        Ask ask;
        const char* message;
    };
    // Each entry starts from a default Ask, which is valid, and spoils one field, so the refusal
    // can only be due to that field. A null message means that just the refusal is checked, not
    // its wording.
    std::vector<Bad> bad(6);
    bad[0] = {"level 5", {}, "سطح گزارش نادرست است"};
    bad[0].ask.level = 5;
    bad[1] = {"level -1", {}, "سطح گزارش نادرست است"};
    bad[1].ask.level = -1;
    bad[2] = {"no such day", {}, nullptr};
    bad[2].ask.to = QStringLiteral("041230");
    bad[3] = {"creation flag 2", {}, "نوع تاريخ نادرست است"};
    bad[3].ask.byCreation = 2;
    bad[4] = {"a table that is not a selection", {}, "جدول انتخاب نادرست است"};
    // AccMain is a real table of the database, so the refusal must come from the check on
    // selection names and not from a failed query.
    bad[4].ask.conditions.selections = {ItemSelection{ReportItem::Main, QStringLiteral("AccMain")}};
    bad[5] = {"an empty from-date", {}, nullptr};
    bad[5].ask.from = QString();
    for (const QString& procedure : {QStringLiteral("spGR"), QStringLiteral("spGeneralSanad")}) {
        for (const Bad& b : bad) {
            QString refusal;
            run(procedure, b.ask, &refusal);
            EXPECT_FALSE(refusal.isEmpty()) << b.what;
            if (b.message) {
                EXPECT_EQ(refusal, QString::fromUtf8(b.message)) << b.what;
            }
        }
        // A condition text in place of the structured value.
        QVariantList v{QStringLiteral("040101"),
                       QStringLiteral("041229"),
                       2,
                       QString(),
                       QString(),
                       QStringLiteral(" and 1=1"),
                       0};
        conn->ClearErrors();
        // The text would be valid SQL and would exclude nothing, so it has to be refused for its
        // type, before any query could accept it.
        EXPECT_FALSE(conn->ExecSPRecordset(procedure, v).isValid());
        EXPECT_EQ(conn->FirstErrorText(), QStringLiteral("شرط گزارش نادرست است"));
    }
}

// TEST_P bodies need parameter values before they can run; the name given here must be the fixture
// class used in each of them.
DAFTAR_ENGINES(ManagementReportTest);

} // namespace
