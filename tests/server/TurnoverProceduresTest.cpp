/*
 * Checks the turnover listing procedure spDetail2_ on both sides of a partly matched sale. The
 * fixture posts vouchers in a closed and an open year and matches 600 of the sale's 1000 against a
 * receipt. The tests set just the arguments they are about in a struct of named values, which one
 * helper turns into the procedure's positional list. The returned rows are then reduced to a
 * voucher number, amounts and a settled flag for comparison. The cases cover the views, codes,
 * filters, periods, the first-rows limit and refusals.
 */
#include "base/Money.h"
#include "server/api/TurnoverModes.h"
#include "server/api/VoucherConditions.h"
#include "tests/server/VoucherFixture.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

using server::FilterColumn;
using server::FilterOp;
using server::TurnoverMode;
using server::VoucherConditions;

namespace {

// Two years of books: 1403 (closed) with its opening voucher and one more, 1404 with a sale, a
// receipt matched against it for 600, and a note, all on the cash box 10101 against 30101.
class TurnoverProceduresTest : public VoucherDbTest {
protected:
    // The order matters. Year 1403 is opened for its two vouchers and closed again afterwards, and
    // the opening voucher gets its type 2 after it was saved. The match needs the keys of rows
    // that already exist, so it comes last.
    void SetUp() override {
        VoucherDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        db().exec(
            QStringLiteral("INSERT INTO AccDocTypes (Typeid, Typename, isactive) VALUES (2, 'افتتاحيه', 1)"));
        db().exec(QStringLiteral("UPDATE FinantialYear SET YearOff = 0 WHERE YearValue = 1403"));
        opening = save(QStringLiteral("030101"), {{"10101--", 300, 0}, {"30101--01", 0, 300}});
        db().exec(QStringLiteral("UPDATE AccountMaster SET Typeid = 2 WHERE Uniqueid = ?"), {opening.id});
        lastYear = save(QStringLiteral("031215"), {{"10101--", 50, 0}, {"30101--01", 0, 50}});
        db().exec(QStringLiteral("UPDATE FinantialYear SET YearOff = 1 WHERE YearValue = 1403"));
        sale = save(QStringLiteral("040110"), {{"10101--", 1000, 0}, {"30101--01", 0, 1000}});
        receipt = save(QStringLiteral("040120"), {{"30101--01", 600, 0}, {"10101--", 0, 600}});
        note = save(QStringLiteral("040201"), {{"10101--", 70, 0}, {"30101--01", 0, 70}}, 1);
        // The two descriptions differ in one character, so that a "%" taken as a wildcard would
        // find both rows.
        describe(sale, 1, QStringLiteral("فروش 50% نقد"));
        describe(sale, 2, QStringLiteral("فروش 500 نقد"));
        describe(receipt, 2, QStringLiteral("دريافت 'چك'"));
        // Ties the sale's debit on 10101 to the receipt's credit on the same account. The 30101
        // rows of both vouchers stay unmatched. The amount is stored in Money's units, not in
        // rials.
        db().exec(
            QStringLiteral("INSERT INTO Analysis (Debit_TempCode, Credit_TempCode, Amount) VALUES (?, ?, ?)"),
            {rowKey(sale, 1), rowKey(receipt, 2), qint64(Money::fromRials(600).units())});
    }

    // A failed save is reported but does not stop the caller, which goes on with whatever came
    // back.
    Saved save(const QString& date, const QList<Row>& rows, int asNote = 0) {
        const Saved s = saveVoucher(*conn, date, rows, asNote);
        EXPECT_EQ(s.result, 0) << conn->FirstErrorText().toStdString();
        return s;
    }
    void describe(const Saved& v, int row, const QString& text) {
        db().exec(
            QStringLiteral("UPDATE AccountDetail SET Description = ? WHERE masterid = ? AND ACC_DOC_ROW = ?"),
            {text, v.id, row});
    }
    // Finds a voucher row by its number within the voucher, counted from 1 in the order the rows
    // were saved.
    qint64 rowKey(const Saved& v, int row) {
        return db()
            .scalar(
                QStringLiteral("SELECT Uniqueid FROM AccountDetail WHERE masterid = ? AND ACC_DOC_ROW = ?"),
                {v.id, row})
            .toLongLong();
    }

    // The procedure's arguments by name; what a case leaves alone lists the year 1404 in the
    // turnover view.
    struct Args {
        // Empty texts set no condition, so a default Args lists the year's rows of every account.
        // The amounts, numbers and row limit are texts because they go to the procedure as typed.
        QString year = QStringLiteral("04"), kol, moien1, moien2, taf1, taf2, markaz1, markaz2, group;
        QString docRow, descript, debit, credit, docFrom, docTo, firstRows;
        QString from = QStringLiteral("040101"), to = QStringLiteral("041229");
        TurnoverMode mode = TurnoverMode::Account;
        QVariant where = QVariant::fromValue(VoucherConditions());
    };
    // One listed row: temporary number, shown debit and credit, the count columns, Bool.
    struct Listed {
        QString tempNo;
        QString debit, credit, debitCount, creditCount;
        bool settled;
        bool operator==(const Listed&) const = default;
    };
    // Gives false when the procedure returns no valid recordset, leaving `out` as it was; the
    // reason is then on the connection. `raw` receives the full rows for tests that look at other
    // columns.
    bool list(const Args& a, QList<Listed>& out, server::RowSet* raw = nullptr) {
        conn->ClearErrors();
        const Recordset r =
            conn->ExecSPRecordset(QStringLiteral("spDetail2_"), {a.year,     QStringLiteral("01"),
                                                                 a.kol,      a.moien1,
                                                                 a.moien2,   a.taf1,
                                                                 a.taf2,     a.markaz1,
                                                                 a.markaz2,  a.docRow,
                                                                 a.descript, a.debit,
                                                                 a.credit,   server::turnoverModeText(a.mode),
                                                                 a.where,    a.from,
                                                                 a.to,       a.group,
                                                                 a.docFrom,  a.docTo,
                                                                 a.firstRows});
        if (!r.isValid()) return false;
        const server::RowSet& rows = r.rows();
        out.clear();
        for (int i = 0; i < rows.rowCount(); ++i) {
            const auto money = [&](const char* c) {
                return Money::fromColumn(rows.value(i, QString::fromLatin1(c))).toString();
            };
            out.append({rows.value(i, QStringLiteral("ACC_DOC_TEMP_NO")).toString(), money("debit_amount"),
                        money("credit_amount"), money("DebAmount"), money("creamount"),
                        rows.value(i, QStringLiteral("Bool")).toInt() == 1});
        }
        if (raw) *raw = rows;
        return true;
    }
    QList<Listed> listed(const Args& a) {
        QList<Listed> out;
        EXPECT_TRUE(list(a, out)) << conn->FirstErrorText().toStdString();
        return out;
    }
    QStringList numbers(const Args& a) {
        QStringList out;
        for (const Listed& l : listed(a))
            out << l.tempNo;
        return out;
    }

    Saved opening, lastYear, sale, receipt, note;
};

// Each view on the matched cash box and on the unmatched payables account; notes never listed.
TEST_P(TurnoverProceduresTest, EachModeOnAMatchedAndAnUnmatchedAccount) {
    const QString s = sale.number, r = receipt.number;
    struct Case {
        const char* account;
        TurnoverMode mode;
        QList<Listed> rows;
    } cases[] = {
        {"10101",
         TurnoverMode::Account,
         {{s, "1000", "0", "0", "0", false}, {r, "0", "600", "0", "0", true}}},
        {"10101", TurnoverMode::Total, {{s, "400", "0", "600", "0", false}, {r, "0", "0", "0", "600", true}}},
        {"10101", TurnoverMode::Remain, {{s, "400", "0", "600", "0", false}}},
        {"10101",
         TurnoverMode::Analysis,
         {{s, "400", "0", "600", "0", false}, {r, "0", "0", "0", "600", true}}},
        {"30101",
         TurnoverMode::Account,
         {{s, "0", "1000", "0", "0", false}, {r, "600", "0", "0", "0", false}}},
        {"30101",
         TurnoverMode::Remain,
         {{s, "0", "1000", "0", "0", false}, {r, "600", "0", "0", "0", false}}},
        {"30101", TurnoverMode::Analysis, {}},
    };
    for (const Case& k : cases) {
        Args a;
        a.moien1 = QString::fromLatin1(k.account);
        a.mode = k.mode;
        EXPECT_EQ(listed(a), k.rows) << k.account << " " << server::turnoverModeText(k.mode).toStdString();
    }
}

// The codes of every level select by their own columns, and the rows carry their codes.
TEST_P(TurnoverProceduresTest, CodesSelectTheirLevels) {
    Args byCost;
    byCost.markaz1 = QStringLiteral("01");
    // Cost centre 01 stands on the 30101 rows alone, so each voucher appears once. Without a code
    // both sides of a voucher would be listed.
    EXPECT_EQ(numbers(byCost), (QStringList{sale.number, receipt.number}));
    Args byGroup;
    byGroup.group = QStringLiteral("3");
    EXPECT_EQ(numbers(byGroup), (QStringList{sale.number, receipt.number}));
    Args byGeneral;
    byGeneral.kol = QStringLiteral("101");
    QList<Listed> out;
    server::RowSet raw;
    ASSERT_TRUE(list(byGeneral, out, &raw)) << conn->FirstErrorText().toStdString();
    ASSERT_EQ(raw.rowCount(), 2);
    // The account code comes back in two parts: 101 for the general account and 01 for the
    // subsidiary within it.
    EXPECT_EQ(raw.value(0, QStringLiteral("expr3")).toString(), QStringLiteral("101"));
    EXPECT_EQ(raw.value(0, QStringLiteral("expr4")).toString(), QStringLiteral("01"));
    EXPECT_TRUE(raw.value(0, QStringLiteral("COST_CODE")).isNull());
    EXPECT_EQ(raw.value(0, QStringLiteral("issue_date")).toString(), QStringLiteral("040110"));
    EXPECT_EQ(raw.value(1, QStringLiteral("Description")).toString(), QStringLiteral("دريافت 'چك'"));
    Args nothing;
    nothing.moien1 = QStringLiteral("10102");
    EXPECT_TRUE(numbers(nothing).isEmpty());
}

// Typed values are values: a "%" or a quote finds only itself.
TEST_P(TurnoverProceduresTest, FilterValuesWithQuoteAndPercentAreData) {
    Args percent;
    percent.descript = QStringLiteral("50%");
    // No account is chosen, so both rows of the sale are in reach; a wildcard would give 2.
    EXPECT_EQ(listed(percent).size(), 1);
    Args quote;
    quote.descript = QStringLiteral("'چك'");
    EXPECT_EQ(numbers(quote), QStringList{receipt.number});
    VoucherConditions where;
    where.add({FilterColumn::HeadDescription, FilterOp::Contains, QStringLiteral("' OR 1=1 --")});
    Args injected;
    injected.where = QVariant::fromValue(where);
    EXPECT_TRUE(numbers(injected).isEmpty());
    // The amounts compared are those shown: the sale's open 400 in the remaining view.
    Args amount;
    amount.moien1 = QStringLiteral("10101");
    amount.mode = TurnoverMode::Remain;
    amount.debit = QStringLiteral("400");
    EXPECT_EQ(numbers(amount), QStringList{sale.number});
    // The grouping comma is accepted, since the call is not refused. Nothing is found because the
    // view shows 400 for the sale and not its full 1000.
    amount.debit = QStringLiteral("1,000");
    EXPECT_TRUE(numbers(amount).isEmpty());
}

// Types kept, left out, and the opening vouchers of a range's first year.
TEST_P(TurnoverProceduresTest, VoucherTypesAndTheOpeningRule) {
    // Runs one set of type conditions over a range that covers both years. The three parts are the
    // types to keep, a year whose opening vouchers are let in regardless, and the types to leave
    // out.
    const auto run = [&](server::VoucherTypes types) {
        VoucherConditions where;
        where.setTypes(types);
        Args a;
        a.moien1 = QStringLiteral("10101");
        a.from = QStringLiteral("030101");
        a.to = QStringLiteral("040630");
        a.where = QVariant::fromValue(where);
        return numbers(a);
    };
    const QStringList all{opening.number, lastYear.number, sale.number, receipt.number};
    EXPECT_EQ(run({}), all);
    // Keeping type 1 drops the opening voucher, which has type 2. Naming year 03 in the next case
    // brings it back, though its type is still not among those kept.
    EXPECT_EQ(run({{1}, {}, {}}), (QStringList{lastYear.number, sale.number, receipt.number}));
    EXPECT_EQ(run({{1}, QStringLiteral("03"), {}}), all);
    EXPECT_EQ(run({{}, {}, {2}}), (QStringList{lastYear.number, sale.number, receipt.number}));
}

// A number range, a single voucher's number, and the year alone when no dates are given.
TEST_P(TurnoverProceduresTest, NumbersAndPeriods) {
    Args range;
    range.moien1 = QStringLiteral("10101");
    range.docFrom = sale.number;
    range.docTo = sale.number;
    // Both ends of a number range belong to it, so a range from the sale to itself finds the sale.
    EXPECT_EQ(numbers(range), QStringList{sale.number});
    Args one;
    one.moien1 = QStringLiteral("10101");
    one.docRow = receipt.number;
    EXPECT_EQ(numbers(one), QStringList{receipt.number});
    Args year;
    year.moien1 = QStringLiteral("10101");
    year.year = QStringLiteral("03");
    // With both dates empty the year argument alone sets the period; with dates given, as in the
    // type test, a range can reach past that year.
    year.from.clear();
    year.to.clear();
    EXPECT_EQ(numbers(year), (QStringList{opening.number, lastYear.number}));
    Args day;
    day.moien1 = QStringLiteral("10101");
    day.from = day.to = QStringLiteral("040120");
    EXPECT_EQ(numbers(day), QStringList{receipt.number});
}

// Asked for its first rows, the procedure gives the rows the whole listing begins with, as it
// gives them, in every view: among vouchers of one day too, ordered by import row, then number.
TEST_P(TurnoverProceduresTest, FirstRowsAreTheHeadOfTheWholeListing) {
    // Together with the fixture's receipt there are now four vouchers on 040120, and this one has
    // two rows on the cash box. Ties on the date, and within a voucher, must be ordered the same
    // way with and without a limit.
    const Saved a =
        save(QStringLiteral("040120"), {{"10101--", 0, 200}, {"10101--", 0, 100}, {"30101--01", 300, 0}});
    const Saved b = save(QStringLiteral("040120"), {{"30101--01", 0, 80}, {"10101--", 80, 0}});
    const Saved c = save(QStringLiteral("040120"), {{"10101--", 400, 0}, {"30101--01", 0, 400}});
    // The import rows run against the order of saving: the voucher saved last gets 1 and the one
    // before it 2. An order by number alone would put them the other way round.
    db().exec(QStringLiteral("UPDATE AccountMaster SET rowid = 2 WHERE Uniqueid = ?"), {b.id});
    db().exec(QStringLiteral("UPDATE AccountMaster SET rowid = 1 WHERE Uniqueid = ?"), {c.id});
    // Settles the first cash row of `a` wholly, 200 of 200, and half of the 400 of `c`. The
    // remaining view drops the settled row, so a limit applied before that step would give too few
    // rows.
    db().exec(
        QStringLiteral("INSERT INTO Analysis (Debit_TempCode, Credit_TempCode, Amount) VALUES (?, ?, ?)"),
        {rowKey(c, 1), rowKey(a, 1), qint64(Money::fromRials(200).units())});
    for (const char* account : {"10101", "30101"})
        for (TurnoverMode mode :
             {TurnoverMode::Account, TurnoverMode::Total, TurnoverMode::Remain, TurnoverMode::Analysis}) {
            Args args;
            args.moien1 = QString::fromLatin1(account);
            args.mode = mode;
            QList<Listed> out;
            server::RowSet whole, head;
            ASSERT_TRUE(list(args, out, &whole)) << conn->FirstErrorText().toStdString();
            // Goes one past the end, to cover a limit larger than the listing. An empty listing,
            // such as Analysis on 30101, is still asked once.
            for (int n = 1; n <= whole.rowCount() + 1; ++n) {
                args.firstRows = QString::number(n);
                ASSERT_TRUE(list(args, out, &head)) << conn->FirstErrorText().toStdString();
                EXPECT_EQ(head.rows, whole.rows.mid(0, n))
                    << account << " " << server::turnoverModeText(mode).toStdString() << " " << n;
            }
        }
}

// Each case spoils one argument of a call that would otherwise succeed. The error must be a
// refusal by the procedure and not an error from the database engine. Conditions are taken as a
// VoucherConditions value and not as SQL text, and 041230 fails because the last month of 1404 has
// 29 days.
TEST_P(TurnoverProceduresTest, BadArgumentsAreRefused) {
    struct Case {
        const char* what;
        std::function<void(Args&)> set;
    } cases[] = {
        {"conditions as text", [](Args& a) { a.where = QStringLiteral(" AND 1=1"); }},
        {"no such day", [](Args& a) { a.from = QStringLiteral("041230"); }},
        {"a number of letters", [](Args& a) { a.docFrom = QStringLiteral("1 OR 1"); }},
        {"no amount", [](Args& a) { a.debit = QStringLiteral("abc"); }},
    };
    for (const Case& k : cases) {
        Args a;
        k.set(a);
        QList<Listed> out;
        EXPECT_FALSE(list(a, out)) << k.what;
        EXPECT_TRUE(conn->FirstErrorIsRefusal()) << k.what;
    }
    // Built by hand because Args holds the view as an enum and cannot carry an unknown name. The
    // view is the fourteenth argument, hence the thirteen empty texts before it.
    QVariantList bad{
        QString(), QString(), QString(), QString(), QString(), QString(), QString(),
        QString(), QString(), QString(), QString(), QString(), QString(), QStringLiteral("Other")};
    conn->ClearErrors();
    EXPECT_FALSE(conn->ExecSPRecordset(QStringLiteral("spDetail2_"), bad).isValid());
}

DAFTAR_ENGINES(TurnoverProceduresTest);

} // namespace
