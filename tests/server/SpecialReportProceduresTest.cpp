/*
 * Checks the special report procedures from end to end: saving code lines, finding formula cycles,
 * running a report, reading a run back in its several views and deleting it. The fixture posts a
 * handful of vouchers with known balances and makes one empty report. A test then adds items,
 * gives them code lines or formula rows, calls a run for a closing date and compares the stored
 * figures as text. A run stores its own figures, so items and lines must be in place before it,
 * and the reading procedures take the run's number instead of a date. Rights are held in the
 * session, which lets a test change them between two calls.
 */
#include "tests/server/ClientThread.h"
#include "tests/server/VoucherFixture.h"
#include "tests/support/TestSession.h"

#include "base/Money.h"
#include "server/api/DbError.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// The text must be readable as an amount, because the result of the read is dereferenced without a
// check.
Money rials(const char* text) {
    return *Money::read(QString::fromLatin1(text));
}

// Special reports over a few vouchers of 1404: cash 10101, the bank 10102 with its detail 0001,
// the level-2 petty cash 1010301 and the payables 30101.
class SpecialReportTest : public VoucherDbTest {
protected:
    // A skip or fatal failure in the base set-up returns from the base function alone, so it has
    // to be asked about here before the connection is used. The rights come before the vouchers
    // and the report, and a voucher that cannot be saved ends the set-up, since every expected
    // figure rests on these rows.
    void SetUp() override {
        VoucherDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        grant(QStringLiteral("mnu42"), {true, true, true, true});
        grant(QStringLiteral("mnu43"), {true, true, true, true});
        // Up to 041130 these rows leave 100 - 40 - 25 + 7.5 = 42.5 on 10101, 25 on 10102/0001, 40
        // on 1010301 and -107.5 on 30101, balances being debit less credit. Up to 040131 just the
        // first voucher counts, which gives 100 and -100. Changing an amount or a date here
        // changes the expected texts of most run tests below.
        const QList<std::pair<QString, QList<Row>>> vouchers = {
            {QStringLiteral("040105"), {{"10101--", 100, 0}, {"30101--01", 0, 100}}},
            {QStringLiteral("040210"), {{"1010301--", 40, 0}, {"10101--", 0, 40}}},
            {QStringLiteral("040301"), {{"10102-0001-", 25, 0}, {"10101--", 0, 25}}},
            {QStringLiteral("040320"),
             {{"10101--", QStringLiteral("7.5"), 0}, {"30101--01", 0, QStringLiteral("7.5")}}},
            // After the runs' date: left out.
            {QStringLiteral("041215"), {{"10101--", 1000, 0}, {"30101--01", 0, 1000}}},
        };
        // Stops at the first voucher that fails, with the connection's own error text in the
        // message.
        for (const auto& [date, rows] : vouchers)
            ASSERT_EQ(saveVoucher(*conn, date, rows).result, 0) << conn->FirstErrorText().toStdString();
        // A note is no voucher.
        ASSERT_EQ(
            saveVoucher(*conn, QStringLiteral("040401"), {{"10101--", 9, 0}, {"30101--01", 0, 9}}, 1).result,
            0);
        repId = add(QStringLiteral("INSERT INTO tSpecialRep (RepDesc) VALUES ('ترازنامه')"), {},
                    QStringLiteral("RepID"));
    }

    // Writes to the session's rights directly, so the next procedure call sees the change. Of the
    // four flags the second is the right to add, the third to edit and the fourth to delete.
    void grant(const QString& key, server::SessionRight right) { db().info().rights.insert(key, right); }

    // Adds an item to the fixture's report unless another report is named; 0 stands for the
    // fixture's own. An item with visible 0 has no row of its own at the top of a preview but can
    // still be a term of a formula. Without a priority the column is left NULL.
    qint64 item(const QString& name, int visible = 1, const QVariant& priority = QVariant(), qint64 rep = 0) {
        return add(QStringLiteral(
                       "INSERT INTO tSrepDefinition (RepID, DefDesc, Priority, Visible) VALUES (?, ?, ?, ?)"),
                   {rep ? rep : repId, name, priority, visible}, QStringLiteral("DefID"));
    }
    // Makes one item a term of another: operation 0 adds the term's value, 1 subtracts it. The row
    // is inserted straight into the table, past the cycle check, which is how the tests can build
    // loops and repeated terms.
    qint64 formula(qint64 parent, qint64 term, int operation = 0) {
        return add(QStringLiteral("INSERT INTO tSrepFormula (ParentID, DefID, Operation) VALUES (?, ?, ?)"),
                   {parent, term, operation}, QStringLiteral("FormulaID"));
    }

    // The code-line save; empty texts for no percentage or amount.
    bool save(const QVariant& defId, const QString& agent, const QString& details = {}, int operation = 0,
              const QVariant& percent = {}, const QVariant& amount = {}) {
        // Errors of an earlier call are cleared first, so that the text a test reads afterwards
        // belongs to this save. Success needs both a zero result and no error text.
        conn->ClearErrors();
        QVariantList v{defId, agent, details, operation, percent, amount};
        return conn->ExecSP(QStringLiteral("sp_SrepCodeLineSave"), v) == 0 &&
               conn->FirstErrorText().isEmpty();
    }
    // Each line as "agent|detail|operation|percent|amount".
    QStringList lines(qint64 defId) {
        // Reads the table itself and not a procedure, so a NULL detail can be told from a stored
        // '0'. The order is that of CodeID, which keeps a replaced line in its old place.
        QStringList out;
        for (const QVariantList& r :
             db().select(
                     QStringLiteral("SELECT AgentID, DetailID, Operation, Perc, Amount FROM tSrepCodeDefine "
                                    "WHERE DefID = ? ORDER BY CodeID"),
                     {defId})
                 .rows) {
            auto money = [](const QVariant& v) {
                return v.isNull() ? QStringLiteral("null") : Money::fromColumn(v).toString();
            };
            out << QStringList{r[0].toString(), r[1].isNull() ? QStringLiteral("null") : r[1].toString(),
                               r[2].toString(), money(r[3]), money(r[4])}
                       .join(QLatin1Char('|'));
        }
        return out;
    }

    // Runs the fixture's report up to the given date and gives the new run's number, or 0 when the
    // procedure fails. The number is read back as the highest ExecID, which holds because a test
    // makes its runs one after another on a database of its own connection.
    qint64 run(const QString& toDate = QStringLiteral("041130"),
               const QString& description = QStringLiteral("نسخه")) {
        conn->ClearErrors();
        QVariantList v{QStringLiteral("041201"), QStringLiteral("04"), toDate, repId, description};
        if (conn->ExecSP(QStringLiteral("sp_SpecialRep1"), v) != 0 || !conn->FirstErrorText().isEmpty())
            return 0;
        return db().scalar(QStringLiteral("SELECT MAX(ExecID) FROM tSrepExecution")).toLongLong();
    }

    // Rows of a reading procedure as "Dsc LstValue CurValue" (and DefexecID in `keys`).
    QStringList rows(const QString& procedure, const QVariantList& args, QList<qint64>* keys = nullptr,
                     bool printed = false) {
        // A failure is reported as a test failure but does not end the caller, because the
        // function returns a value.
        conn->ClearErrors();
        const Recordset rs = conn->ExecSPRecordset(procedure, args);
        EXPECT_TRUE(conn->FirstErrorText().isEmpty()) << conn->FirstErrorText().toStdString();
        const server::RowSet& r = rs.rows();
        // Columns are found by name, and a name that is not there gives -1. Ask for `keys` just
        // where the procedure returns DefexecID, and for `printed` where it returns Lvl.
        const int dsc = r.columns.indexOf(QStringLiteral("Dsc")),
                  lst = r.columns.indexOf(QStringLiteral("LstValue")),
                  cur = r.columns.indexOf(QStringLiteral("CurValue")),
                  key = r.columns.indexOf(QStringLiteral("DefexecID")),
                  lvl = r.columns.indexOf(QStringLiteral("Lvl"));
        QStringList out;
        for (const QVariantList& row : r.rows) {
            QString text = row[dsc].toString() + QLatin1Char(' ') + row[lst].value<Money>().toString() +
                           QLatin1Char(' ') + row[cur].value<Money>().toString();
            if (printed) text = row[lvl].toString() + QLatin1Char(' ') + text;
            out << text;
            // Keys are appended to what the list already holds, so callers pass a fresh list when
            // they want keys[i] to belong to row i.
            if (keys) *keys << row[key].toLongLong();
        }
        return out;
    }

    // Key of the report that the items and runs belong to; set at the end of the set-up.
    qint64 repId = 0;
};

// A line is identified by item, subsidiary and detail. Saving the same three again overwrites
// sign, percentage and amount together: the 12 percent is gone once the line is saved with 500
// rials and no percentage.
TEST_P(SpecialReportTest, TheCodeLineSaveReplacesALineInsteadOfAddingOne) {
    const qint64 a = item(QStringLiteral("نقد"));
    ASSERT_TRUE(save(a, QStringLiteral("10101"), {}, 0, QStringLiteral("12"), {}));
    ASSERT_TRUE(save(a, QStringLiteral("10101"), {}, 1, {}, rials("500").toVariant()));
    EXPECT_EQ(lines(a), QStringList{QStringLiteral("10101|null|1|null|500")});

    // A detail stored as 0 is the subsidiary as a whole; detail lines of the same subsidiary stand beside it.
    db().exec(QStringLiteral("UPDATE tSrepCodeDefine SET DetailID = '0' WHERE DefID = ?"), {a});
    // The stored '0' is kept and the line is still found by an empty detail, so the save changes
    // that row instead of adding a second one with NULL.
    ASSERT_TRUE(save(a, QStringLiteral("10101"), {}, 0, {}, {}));
    // The percentage is typed in Persian digits and must be accepted. The next save clears it
    // again, which is why no 25 appears in the expected lines.
    ASSERT_TRUE(save(a, QStringLiteral("10101"), QStringLiteral("0001"), 1, QStringLiteral("۲۵"), {}));
    // A comma-separated list saves one line for each detail: 0001 exists and is replaced, 0101 is
    // added. The blank amount counts as no amount and is stored as NULL.
    ASSERT_TRUE(save(a, QStringLiteral("10101"), QStringLiteral("0001,0101"), 0, {}, QStringLiteral(" ")));
    EXPECT_EQ(lines(a),
              QStringList({QStringLiteral("10101|0|0|null|null"), QStringLiteral("10101|0001|0|null|null"),
                           QStringLiteral("10101|0101|0|null|null")}));

    // The key holds on the engine itself, NULL details included.
    EXPECT_THROW(
        db().exec(
            QStringLiteral("INSERT INTO tSrepCodeDefine (DefID, AgentID, Operation) VALUES (?, '10101', 0)"),
            {a}),
        server::DbError);
    // The first insert clashes although its detail is NULL and the stored one is '0', so the two
    // must count as the same key; this one clashes on an ordinary detail code.
    EXPECT_THROW(
        db().exec(QStringLiteral("INSERT INTO tSrepCodeDefine (DefID, AgentID, DetailID, Operation) VALUES "
                                 "(?, '10101', '0101', 0)"),
                  {a}),
        server::DbError);
}

// Looking for a line and then inserting it is open to a race between sessions. Here four clients
// save the same three lines with differing signs; a lost race must show neither as an error to a
// client nor as a second row.
TEST_P(SpecialReportTest, ClientsSavingTheSameLinesAtOnceLeaveOneOfEach) {
    if (GetParam() != server::Engine::PostgreSQL) GTEST_SKIP() << "many clients share a PostgreSQL server";
    const qint64 a = item(QStringLiteral("نقد"));
    std::vector<std::unique_ptr<Client>> clients;
    for (int k = 0; k < 4; ++k)
        clients.push_back(std::make_unique<Client>(*server, 15, [a, k](CConnection& c, int i) -> QString {
            // Rights belong to a session, so what the fixture granted on its own connection does
            // not reach a client's.
            serverSession(c).info().rights.insert(QStringLiteral("mnu42"), {true, true, true, true});
            for (const auto& [agent, details] : {std::pair{"10101", ""}, std::pair{"10102", "0001,0101"}}) {
                QVariantList v{a,
                               QString::fromLatin1(agent),
                               QString::fromLatin1(details),
                               (k + i) % 2,
                               QVariant(),
                               QVariant()};
                c.ClearErrors();
                if (c.ExecSP(QStringLiteral("sp_SrepCodeLineSave"), v) != 0) return c.FirstErrorText();
            }
            return QString();
        }));
    // The clients are started in one loop and waited for in another; waiting inside the first loop
    // would run them one at a time and test no overlap.
    for (auto& c : clients)
        c->start();
    for (auto& c : clients) {
        c->wait();
        EXPECT_TRUE(c->error.isEmpty()) << c->error.toStdString();
    }
    // One line for 10101 and two for 10102. Which client's sign was written last is left open, so
    // just the number of lines is checked.
    EXPECT_EQ(lines(a).size(), 3);
}

// A refused save must leave the table as it was, even when part of its list was acceptable. The
// stored line has sign 0 and amount 3 while the attempts carry sign 1, so a partial write would
// show either as a changed line or as an extra one.
TEST_P(SpecialReportTest, ARefusedSaveWritesNoneOfItsLines) {
    const qint64 a = item(QStringLiteral("نقد"));
    ASSERT_TRUE(save(a, QStringLiteral("10102"), QStringLiteral("0001"), 0, {}, rials("3").toVariant()));
    struct Case {
        const char* name;
        QVariant defId;
        QString agent, details;
        QVariant percent, amount;
        QString message;
    };
    // Where a list of details is given, its first code is a valid one not yet stored. A save that
    // wrote line by line and checked as it went would have added 0101 before reaching the fault.
    const QList<Case> cases = {
        {"both percent and amount", a, QStringLiteral("10102"), QStringLiteral("0101,0001"),
         QStringLiteral("10"), QStringLiteral("5"),
         QStringLiteral("نمي توان همزمان درصد و ريال ثابت را وارد كرد")},
        {"no item",
         QVariant(),
         QStringLiteral("10102"),
         {},
         {},
         {},
         QStringLiteral("ابتدا بايد در تب معرفي گزارش و آيتم هاي گزارشي يك آيتم گزارش انتخاب گردد")},
        {"no subsidiary",
         a,
         QStringLiteral(" "),
         {},
         {},
         {},
         QStringLiteral("هيچ حساب معيني براي اضافه شدن انتخاب نشده است")},
        {"a percentage that is no number",
         a,
         QStringLiteral("10102"),
         QStringLiteral("0101,0001"),
         QStringLiteral("12x"),
         {},
         notAnAmountMessage()},
        {"a bad detail code",
         a,
         QStringLiteral("10102"),
         QStringLiteral("0101,01;1"),
         {},
         {},
         QStringLiteral("كد تفصيلي نادرست است")},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(save(c.defId, c.agent, c.details, 1, c.percent, c.amount)) << c.name;
        EXPECT_EQ(conn->FirstErrorText(), c.message) << c.name;
        EXPECT_EQ(lines(a), QStringList{QStringLiteral("10102|0001|0|null|3")}) << c.name;
    }
}

// The right asked for depends on what the save turns out to do: changing a stored line needs edit,
// a new line needs add. The same procedure is therefore allowed and refused under one set of
// rights, according to the lines already there.
TEST_P(SpecialReportTest, TheCodeLineSaveAsksTheRightOfItsWrite) {
    const qint64 a = item(QStringLiteral("نقد"));
    ASSERT_TRUE(save(a, QStringLiteral("10101")));
    grant(QStringLiteral("mnu42"), {true, false, true, true}); // no add
    EXPECT_TRUE(save(a, QStringLiteral("10101"), {}, 1));
    EXPECT_FALSE(save(a, QStringLiteral("10102")));
    grant(QStringLiteral("mnu42"), {true, true, false, true}); // no edit
    EXPECT_TRUE(save(a, QStringLiteral("10102")));
    EXPECT_FALSE(save(a, QStringLiteral("10101"), {}, 0));
    EXPECT_EQ(lines(a), QStringList({QStringLiteral("10101|null|1|null|null"),
                                     QStringLiteral("10102|null|0|null|null")}));
    // A save of several lines is one write: the line it may add goes with the one it may not change.
    grant(QStringLiteral("mnu42"), {true, true, true, true});
    ASSERT_TRUE(save(a, QStringLiteral("10102"), QStringLiteral("0001")));
    grant(QStringLiteral("mnu42"), {true, false, true, true});
    // 0001 is stored and could be edited, but 0101 would be an addition, which is not allowed now.
    // The whole call fails, so 0001 must keep its sign 0 and the count must stay at 3.
    EXPECT_FALSE(save(a, QStringLiteral("10102"), QStringLiteral("0001,0101"), 1));
    EXPECT_EQ(lines(a).last(), QStringLiteral("10102|0001|0|null|null"));
    EXPECT_EQ(lines(a).size(), 3);
}

// The procedure answers 1 when a formula row from parent to term would close a loop and 0 when it
// would not; it is asked before such a row is written. The third argument names a row to leave out
// of the search, and 0 names none.
TEST_P(SpecialReportTest, AFormulaRowThatClosesACycleIsFound) {
    const qint64 a = item(QStringLiteral("A")), b = item(QStringLiteral("B")), c = item(QStringLiteral("C")),
                 d = item(QStringLiteral("D"));
    const qint64 ab = formula(a, b);
    formula(b, c);
    formula(a, d);
    auto cycle = [&](qint64 parent, qint64 term, qint64 row = 0) {
        QVariantList v{parent, term, row};
        return conn->ExecSP(QStringLiteral("sp_SrepFormulaCycle"), v);
    };
    EXPECT_EQ(cycle(b, a), 1);     // A -> B -> A
    EXPECT_EQ(cycle(c, a), 1);     // through B
    EXPECT_EQ(cycle(d, d), 1);     // itself
    // A reaches C through B and would reach it through D as well. Two ways down to one item are
    // allowed, so a search that merely looked for items met twice would be wrong.
    EXPECT_EQ(cycle(d, c), 0);     // a diamond is no cycle
    EXPECT_EQ(cycle(b, a, ab), 0); // the row A -> B itself is being changed
}

TEST_P(SpecialReportTest, ARunValuesTheItemsAsTheBooksStandAtItsDate) {
    const qint64 cash = item(QStringLiteral("نقد"), 1, 1), debts = item(QStringLiteral("بدهي"), 1, 1),
                 net = item(QStringLiteral("خالص"), 1, 2), fixed = item(QStringLiteral("ثابت"), 0);
    ASSERT_TRUE(save(cash, QStringLiteral("10101")));                                                  // 42.5
    ASSERT_TRUE(save(cash, QStringLiteral("10102"), QStringLiteral("0001"), 0, QStringLiteral("50"))); // 12.5
    ASSERT_TRUE(save(cash, QStringLiteral("1010301"), {}, 1, QStringLiteral("33.3333"))); // -13.3333
    ASSERT_TRUE(save(debts, QStringLiteral("30101"), {}, 1));                             // 107.5
    // A line with a fixed amount ignores the balance of its account: the result is -1000 whatever
    // 30101 holds.
    ASSERT_TRUE(save(fixed, QStringLiteral("30101"), {}, 1, {}, QStringLiteral("1000"))); // -1000
    formula(net, cash);
    formula(net, debts, 1);
    formula(net, fixed);
    const qint64 exec = run();
    ASSERT_NE(exec, 0) << conn->FirstErrorText().toStdString();

    QList<qint64> keys;
    // The net item is 41.6667 - 107.5 - 1000 = -1065.8333. The hidden item counts in it without a
    // row of its own. Giving the same run twice makes both value columns equal. Rows come by
    // priority, and the two items of priority 1 in the order they were added.
    EXPECT_EQ(rows(QStringLiteral("sp_SRepPreview"), {exec, exec}, &keys),
              QStringList({QStringLiteral("نقد 41.6667 41.6667"), QStringLiteral("بدهي 107.5 107.5"),
                           QStringLiteral("خالص -1065.8333 -1065.8333")}));
    // The key of a row opens the level below it: code lines for an account item, terms for a
    // formula item. A key belongs to a run's stored rows, not to the item's definition.
    EXPECT_EQ(rows(QStringLiteral("sp_SRepPreviewD"), {keys[0], exec, exec}),
              QStringList({QStringLiteral("10101 - صندوق 42.5 42.5"),
                           QStringLiteral("10102 / 0001 - بانك ملي 12.5 12.5"),
                           QStringLiteral("1010301 - تنخواه اداري -13.3333 -13.3333")}));
    QList<qint64> terms;
    // A term is shown with the sign its formula gives it, so the debts are -107.5 here but 107.5
    // as an item.
    EXPECT_EQ(rows(QStringLiteral("sp_SRepPreviewD"), {keys[2], exec, exec}, &terms),
              QStringList({QStringLiteral("نقد 41.6667 41.6667"), QStringLiteral("بدهي -107.5 -107.5"),
                           QStringLiteral("ثابت -1000 -1000")}));
    // A term shows what its item is made of; a line is a leaf.
    EXPECT_EQ(rows(QStringLiteral("sp_SRepPreviewD"), {terms[2], exec, exec}),
              QStringList{QStringLiteral("30101 - فروشندگان -1000 -1000")});
    QList<qint64> leaves;
    rows(QStringLiteral("sp_SRepPreviewD"), {terms[0], exec, exec}, &leaves);
    EXPECT_TRUE(rows(QStringLiteral("sp_SRepPreviewD"), {leaves[0], exec, exec}).isEmpty());

    // The same figures straight from the voucher rows up to the date.
    const Money cashBalance = Money::fromColumn(db().scalar(QStringLiteral(
        "SELECT SUM(d.Debit_Amount - d.Credit_Amount) FROM AccountDetail d JOIN AccountMaster h ON "
        "h.Uniqueid = "
        "d.masterid JOIN AccAgents a ON a.Uniqueid = d.ACC_AGENT_CODE JOIN AccMain m ON m.Uniqueid = "
        "a.ACC_MAIN_CODE WHERE "
        "h.Note = 0 AND h.ISSUE_DATE <= '041130' AND m.ACC_MAIN_CODE = '101' AND a.ACC_AGENT_CODE = '01'")));
    EXPECT_EQ(cashBalance, rials("42.5"));
}

// The tree procedure gives in one answer what a client would otherwise collect by opening each row
// in turn. Both ways must agree on rows, order, depth and values for two different runs.
TEST_P(SpecialReportTest, ThePreviewTreeInOneAnswerIsTheTreeTheRowQueriesGive) {
    const qint64 cash = item(QStringLiteral("نقد"), 1, 1), debts = item(QStringLiteral("بدهي"), 0),
                 net = item(QStringLiteral("خالص"), 1, 2), empty = item(QStringLiteral("خالي"), 1, 3);
    ASSERT_TRUE(save(cash, QStringLiteral("10101")));
    ASSERT_TRUE(save(cash, QStringLiteral("10102"), QStringLiteral("0001")));
    ASSERT_TRUE(save(debts, QStringLiteral("30101"), {}, 1));
    formula(net, cash);
    formula(net, debts, 1);
    formula(debts, empty);
    const qint64 early = run(QStringLiteral("040131")), late = run();
    ASSERT_NE(late, 0);
    // Depth first through the row queries, as "depth Dsc LstValue CurValue".
    QStringList walked;
    // Held in a std::function because the lambda calls itself. The recursion ends where a row has
    // nothing below it; an item without lines or terms ends it as a code line does.
    std::function<void(const QString&, const QVariantList&, int)> walk =
        [&](const QString& proc, const QVariantList& args, int depth) {
            QList<qint64> keys;
            const QStringList texts = rows(proc, args, &keys);
            for (int i = 0; i < texts.size(); ++i) {
                walked << QString::number(depth) + QLatin1Char(' ') + texts[i];
                walk(QStringLiteral("sp_SRepPreviewD"), {keys[i], late, early}, depth + 1);
            }
        };
    walk(QStringLiteral("sp_SRepPreview"), {late, early}, 0);
    const Recordset tree = conn->ExecSPRecordset(QStringLiteral("sp_SRepPreviewTree"), {late, early});
    QStringList answered;
    // The columns are read by position here: 0 is the description, 2 and 3 are the two values and
    // 5 the depth. A change to the column order of the procedure has to be followed here.
    for (const QVariantList& r : tree.rows().rows)
        answered << r[5].toString() + QLatin1Char(' ') + r[0].toString() + QLatin1Char(' ') +
                        r[2].value<Money>().toString() + QLatin1Char(' ') + r[3].value<Money>().toString();
    EXPECT_EQ(answered, walked);
    // The cash item and its two lines make 3 rows. The net item makes 7: itself, the cash term
    // with two lines, and the debts term with one line and the empty item. The empty item at the
    // top is the eleventh. The count also keeps two empty answers from passing as equal.
    EXPECT_EQ(walked.size(), 11);
    EXPECT_TRUE(walked.contains(QStringLiteral("2 خالي 0 0")));
}

// With two different runs the first argument fills CurValue and the second LstValue. The sum was
// 100 - 100 = 0 at the earlier date and is 42.5 - 107.5 = -65 at the later one.
TEST_P(SpecialReportTest, ARunBesideAnotherPairsItsRowsAndPrintsBothDates) {
    const qint64 cash = item(QStringLiteral("نقد"), 1, 3), hidden = item(QStringLiteral("پنهان"), 0),
                 sum = item(QStringLiteral("جمع"), 1, 3);
    ASSERT_TRUE(save(cash, QStringLiteral("10101")));
    ASSERT_TRUE(save(hidden, QStringLiteral("30101")));
    formula(sum, cash);
    formula(sum, hidden);
    const qint64 early = run(QStringLiteral("040131")), late = run();
    ASSERT_NE(early, 0);
    ASSERT_NE(late, 0);
    EXPECT_EQ(rows(QStringLiteral("sp_SRepPreview"), {late, early}),
              QStringList({QStringLiteral("نقد 100 42.5"), QStringLiteral("جمع 0 -65")}));
    EXPECT_EQ(rows(QStringLiteral("sp_SRepReport2"), {late, early}, nullptr, true),
              QStringList({QStringLiteral("3 نقد 100 42.5"), QStringLiteral("3 جمع 0 -65")}));
    // Here Lvl is not the priority, which is 3 for both items, but the running number of the top
    // item; the rows below an item repeat its number. The hidden item appears because it is a term
    // of the sum.
    EXPECT_EQ(rows(QStringLiteral("sp_SRep0"), {late, early}, nullptr, true),
              QStringList({QStringLiteral("1 نقد 100 42.5"), QStringLiteral("1 10101 - صندوق 100 42.5"),
                           QStringLiteral("2 جمع 0 -65"), QStringLiteral("2 نقد 100 42.5"),
                           QStringLiteral("2 10101 - صندوق 100 42.5"), QStringLiteral("2 پنهان -100 -107.5"),
                           QStringLiteral("2 30101 - فروشندگان -100 -107.5")}));
    const Recordset printed = conn->ExecSPRecordset(QStringLiteral("sp_SRepReport2"), {late, early});
    ASSERT_FALSE(printed.rows().rows.isEmpty());
    // The printed dates are the closing dates of the runs, in the order of the arguments, with the
    // century added: 041130 becomes 1404/11/30.
    EXPECT_EQ(printed.rows().rows[0][1].toString(), QStringLiteral("1404/11/30"));
    EXPECT_EQ(printed.rows().rows[0][2].toString(), QStringLiteral("1404/01/31"));
}

// The loop is inserted directly, so the run has to find it by itself. It must fail with a message
// and leave neither a run nor any values behind.
TEST_P(SpecialReportTest, ACycleWrittenPastTheWindowStopsTheRun) {
    const qint64 a = item(QStringLiteral("الف")), b = item(QStringLiteral("ب"));
    formula(a, b);
    formula(b, a);
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(conn->FirstErrorText().contains(QStringLiteral("حلقه")))
        << conn->FirstErrorText().toStdString();
    EXPECT_EQ(count(QStringLiteral("tSrepExecution")), 0);
    EXPECT_EQ(count(QStringLiteral("tSrepExecDef")), 0);
}

TEST_P(SpecialReportTest, ATreeThatWouldOutgrowAnyPrintIsRefused) {
    // Each item counts the one before it twice: 2^24 rows below the last.
    QList<qint64> chain{item(QStringLiteral("پايه"), 0)};
    ASSERT_TRUE(save(chain[0], QStringLiteral("10101")));
    // Each item gets the same term twice, and both rows count. Just the last item is visible, so
    // the preview has a single row.
    for (int i = 1; i <= 24; ++i) {
        chain << item(QStringLiteral("آيتم %1").arg(i), i == 24 ? 1 : 0);
        formula(chain[i], chain[i - 1]);
        formula(chain[i], chain[i - 1]);
    }
    // The run itself succeeds: there are 25 items to value, however many rows the expanded tree
    // would have. The limit concerns the procedures that write out the whole tree.
    const qint64 exec = run();
    ASSERT_NE(exec, 0) << conn->FirstErrorText().toStdString();
    EXPECT_EQ(rows(QStringLiteral("sp_SRepPreview"), {exec, exec}),
              QStringList{QStringLiteral("آيتم 24 713031680 713031680")}); // 42.5 * 2^24
    for (const char* procedure : {"sp_SRepPreviewTree", "sp_SRep0"}) {
        conn->ClearErrors();
        const Recordset rs = conn->ExecSPRecordset(QString::fromLatin1(procedure), {exec, exec});
        EXPECT_FALSE(rs.isValid()) << procedure;
        EXPECT_TRUE(conn->FirstErrorText().contains(QStringLiteral("200000"))) << procedure;
    }
}

// Full rights on mnu42 stay in force from the set-up, so the refusal shows that the delete right
// of mnu43 is the one that counts.
TEST_P(SpecialReportTest, DeletingARunNeedsTheDeleteRightOfTheRunsWindow) {
    const qint64 a = item(QStringLiteral("نقد"));
    ASSERT_TRUE(save(a, QStringLiteral("10101")));
    const qint64 first = run(), second = run();
    ASSERT_NE(second, 0);
    auto remove = [&](qint64 exec) {
        conn->ClearErrors();
        QVariantList v{exec};
        return conn->ExecSP(QStringLiteral("sp_SpecialRep_Exec_Del"), v) == 0 &&
               conn->FirstErrorText().isEmpty();
    };
    grant(QStringLiteral("mnu43"), {true, true, true, false});
    EXPECT_FALSE(remove(first));
    EXPECT_FALSE(conn->FirstErrorText().isEmpty());
    EXPECT_EQ(count(QStringLiteral("tSrepExecution")), 2);
    // Neither add nor edit is needed for a deletion. The stored values must go with their run,
    // while the other run stays readable with its figures unchanged.
    grant(QStringLiteral("mnu43"), {true, false, false, true});
    EXPECT_TRUE(remove(first));
    EXPECT_EQ(
        db().scalar(QStringLiteral("SELECT COUNT(*) FROM tSrepExecDef WHERE ExecID = ?"), {first}).toInt(),
        0);
    EXPECT_EQ(rows(QStringLiteral("sp_SRepPreview"), {second, second}),
              QStringList{QStringLiteral("نقد 42.5 42.5")});
}

DAFTAR_ENGINES(SpecialReportTest);

} // namespace
