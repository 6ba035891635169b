/*
 * Runs the stored procedures behind a note's rows against a live test database and checks both the
 * error text they answer and the rows they leave. The fixture opens one note head per test; its
 * helpers build a full parameter list from a row of defaults, run a procedure, and hand back the
 * text and the output parameters. Tests then read the tables back as short strings, one per row,
 * and compare them with the expected list. Many tables of cases run in order on the same head, so
 * a case may depend on what the earlier ones wrote. The tests are parameterised by database
 * engine.
 */
#include "base/Money.h"
#include "tests/server/VoucherFixture.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TestSession.h"

#include <functional>
#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QSet>
#include <QThread>

namespace {

// These are compared whole with what the server answers. They are spelt with the Arabic yeh and
// kaf, so typing the Persian forms of those letters would make equal-looking texts differ.
const QString kNotEditable = QStringLiteral("اين سند قابل ويرايش نمي باشد");
const QString kNoRight = QStringLiteral("اجازه اين كار را نداريد");
const QString kWrongAgent = QStringLiteral("حساب معين نادرست است");
const QString kWrongCost = QStringLiteral("مركز ارزش نادرست است");
const QString kBadAmounts = QStringLiteral("بدهكار/بستانكار نادرست است");

// The note window's rows: AccountDetail_Insert and _Update with the parameters its data view
// passes by name, the row moves, the lookups and the copy of a head's rows.
class NoteRowProceduresTest : public VoucherDbTest {
protected:
    // A skip or fatal failure in the base SetUp only returns from that function, so it is asked
    // for here; otherwise the lines below would run without a usable connection or base data.
    void SetUp() override {
        VoucherDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The bank takes people at the second detail level; a cost centre with a second level.
        link(agentId(QStringLiteral("10102")).toLongLong(), QVariant(),
             groupId(QStringLiteral("2")).toLongLong(), 2);
        // Gives centre 03 a second level 01, so that 0301 names a full centre and 03 alone does
        // not. The lookup test relies on both.
        costSub(cost(QStringLiteral("03"), QStringLiteral("پروژه"), 1), QStringLiteral("01"),
                QStringLiteral("پروژه الف"));
        // Grants type 1 to user 2, the user most tests run as. The refusal test for copies deletes
        // this grant and puts it back to show that a source of a type not granted is refused.
        db().exec(QStringLiteral("INSERT INTO UserType (UserID, TypeID) VALUES (2, 1)"));
        head = noteHead(*conn);
    }

    // toLongLong turns a null answer into 0, so a code missing from the test data reaches the
    // procedures as id 0 rather than as null.
    QVariant id(const QString& sql, const QString& code) { return conn->Scalar(sql, {code}).toLongLong(); }
    QVariant agentId(const QString& code) {
        return id(QStringLiteral("SELECT AgentID FROM vw_AgentFull WHERE ACC_AGENT_CODE = ?"), code);
    }
    QVariant groupId(const QString& code) {
        return id(QStringLiteral("SELECT Uniqueid FROM AccDetailsGroup WHERE ACC_DET_GROUP_CODE = ?"), code);
    }
    QVariant detailId(const QString& code) {
        return id(QStringLiteral("SELECT Uniqueid FROM AccDetails WHERE ACC_DET_CODE = ?"), code);
    }
    QVariant costId(const QString& code) {
        return id(QStringLiteral("SELECT Uniqueid FROM costcenter WHERE Cost_CODE = ?"), code);
    }

    // A new note of the connection's user, dated 040110.
    static QVariant noteHead(CConnection& c) {
        // The list is both input and output: the sixth value goes in null and is read back below
        // as the new head's id.
        QVariantList v{0,
                       QStringLiteral("040110"),
                       QStringLiteral("5"),
                       QStringLiteral("يادداشت"),
                       QStringLiteral("1"),
                       QVariant()};
        // An ASSERT can't be used here because it returns void from the function, so after a
        // failure the test goes on with whatever the sixth value holds.
        EXPECT_EQ(c.ExecSP(QStringLiteral("AccountMaster_Insert_"), v), 0)
            << c.FirstErrorText().toStdString();
        return v.value(5);
    }

    // A row as the data view sends it: ids left null for the server to fill, unless a case sets them.
    struct NoteRow {
        // The defaults make a row the server accepts as it is: number 1, subsidiary 10101, debit
        // 10, credit 0. A refusal case can therefore change only the fields it is about and know
        // what caused the error.
        QVariant id, master, row = 1, main, agent, agentSub, detail, detail2;
        QString description = QStringLiteral("رديف");
        QVariant debit = 10, credit = 0, currency, currencyAmount = 0, cost1, cost2;
        QVariant debitQuantity = 0, creditQuantity = 0;
        QString followUpDate, followUpNumber;
        QVariant payCode;
        // These are QVariant rather than QString so that a test can send the code as a number, as
        // the data view may, or leave it null.
        QVariant ledger = QStringLiteral("10101"), centre;
    };
    static QVariantList args(const NoteRow& r) {
        // The values go by position, 25 in all, so the order here must match the procedures'
        // parameters. The id stands first, which is where insert() reads the new row's id back.
        return {r.id,
                r.master,
                r.row,
                r.main,
                r.agent,
                r.agentSub,
                r.detail,
                r.detail2,
                r.description,
                QStringLiteral(" زمان "),
                QStringLiteral(" مقدار "),
                r.debit,
                r.credit,
                r.currency,
                r.currencyAmount,
                99,
                r.cost1,
                r.cost2,
                r.debitQuantity,
                r.creditQuantity,
                r.followUpDate,
                r.followUpNumber,
                r.payCode,
                r.ledger,
                r.centre};
    }
    // The procedure's error text, empty when it ran; `out` takes the parameters back.
    static QString call(CConnection& c, const char* name, QVariantList v, QVariantList* out = nullptr) {
        // Earlier errors are cleared first, so that the text returned below belongs to this call
        // and not to a previous refusal on the same connection.
        c.ClearErrors();
        const int r = c.ExecSP(QString::fromLatin1(name), v);
        // The parameters are handed back after a failed call too, so callers should look at the
        // returned text before they use them.
        if (out) *out = v;
        return r == CConnection::kCallFailed ? c.FirstErrorText() : QString();
    }
    // Takes the row by value because it fills in the fixture's head when the case names none. `on`
    // sends the call through another client's connection; the default is the fixture's own.
    QString insert(NoteRow r, QVariant* newId = nullptr, CConnection* on = nullptr) {
        if (!r.master.isValid()) r.master = head;
        QVariantList out;
        const QString error = call(on ? *on : *conn, "AccountDetail_Insert", args(r), &out);
        if (newId) *newId = out.value(0);
        return error;
    }
    // The row to write is named by r.id, which the caller must set; only the head is filled in
    // here.
    QString update(NoteRow r) {
        if (!r.master.isValid()) r.master = head;
        return call(*conn, "AccountDetail_Update", args(r));
    }
    // `up` is 1 to move towards the first row and 0 to move towards the last.
    QString move(const QVariant& row, int up) { return call(*conn, "MoveItems", {row, up}); }
    QString removeRow(const QVariant& row, const QVariant& master) {
        return call(*conn, "Delete_AccountDetail", {row, master});
    }
    // The third parameter returns how many rows were copied. It is read whether or not the call
    // succeeded, and a null there gives 0.
    QString copy(const QVariant& source, const QVariant& target, int* copied = nullptr) {
        QVariantList out;
        const QString error = call(*conn, "AccountDetail_Copy", {source, target, QVariant()}, &out);
        if (copied) *copied = out.value(2).toInt();
        return error;
    }

    // A head's rows in row order: number, subsidiary code, description, debit, credit, user.
    QStringList rowsOf(const QVariant& master) {
        // A row reads like "1 10101 a 10/0 u2". Amounts pass through Money, so the text doesn't
        // depend on how an engine's column prints its decimals, and Uniqueid breaks ties so that
        // two rows with one number would still come in a fixed order.
        QStringList out;
        for (const QVariantList& r :
             db().select(QStringLiteral("SELECT ACC_DOC_ROW, LedgerCode, Description, Debit_Amount, "
                                        "Credit_Amount, userid FROM AccountDetail WHERE masterid = ? "
                                        "ORDER BY ACC_DOC_ROW, Uniqueid"),
                         {master})
                 .rows)
            out << QStringLiteral("%1 %2 %3 %4/%5 u%6")
                       .arg(r[0].toString(), r[1].toString(), r[2].toString(),
                            Money::fromColumn(r[3]).toString(), Money::fromColumn(r[4]).toString(),
                            r[5].toString());
        return out;
    }
    int noteOf(const QVariant& master) {
        return conn->Scalar(QStringLiteral("SELECT Note FROM AccountMaster WHERE Uniqueid = ?"), {master})
            .toInt();
    }
    static NoteRow numbered(const QVariant& row, const QString& description) {
        NoteRow r;
        r.row = row;
        r.description = description;
        return r;
    }

    // The note made in SetUp, which insert() and update() use when a row names no master.
    QVariant head;
};

// A given number is kept unless another row of the head holds it; none, 0 or a taken one gives
// the head's next number, which AccDetNewRow tells.
TEST_P(NoteRowProceduresTest, RowNumbersKeepTheGivenOneUnlessItIsTaken) {
    auto newRow = [&](const QVariant& master) {
        QVariantList out;
        EXPECT_EQ(call(*conn, "AccDetNewRow", {master, QVariant()}, &out), QString());
        return out.value(1).toInt();
    };
    EXPECT_EQ(newRow(head), 1);
    struct Case {
        QVariant given;
        int expected;
    };
    // The cases build on one another and must stay in this order. The next number is the highest
    // plus one, not the first gap: after 5, 6, 7 and 8 the Persian digit three is free and kept,
    // then "3", and 3.0 after it, find 3 taken and get 9 and 10. A negative number and a text that
    // is no number count as none given.
    const Case cases[] = {{5, 5},
                          {5, 6},
                          {0, 7},
                          {QVariant(), 8},
                          {QStringLiteral("۳"), 3},
                          {QStringLiteral("3"), 9},
                          {3.0, 10},
                          {-2, 11},
                          {QStringLiteral("x"), 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        QVariant rowId;
        ASSERT_EQ(insert(numbered(c.given, QStringLiteral("r")), &rowId), QString());
        EXPECT_EQ(
            conn->Scalar(QStringLiteral("SELECT ACC_DOC_ROW FROM AccountDetail WHERE Uniqueid = ?"), {rowId})
                .toInt(),
            c.expected);
    }
    EXPECT_EQ(newRow(head.toString()), 13); // the head's id as text

    // Two clients of the user, each told the same next number, add a row to the note.
    auto other = connect();
    logIn(*other, 2, QStringLiteral("حسابداران"));
    QVariant first, second;
    ASSERT_EQ(insert(numbered(13, QStringLiteral("a")), &first), QString());
    // Both clients send 13. The first keeps it; the second finds it taken and is moved to 14
    // without an error.
    ASSERT_EQ(insert(numbered(13, QStringLiteral("b")), &second, other.get()), QString());
    // Skips the nine rows of the cases above, numbered 3 and 5 to 12, and leaves the two added
    // here.
    EXPECT_EQ(rowsOf(head).mid(9),
              (QStringList{QStringLiteral("13 10101 a 10/0 u2"), QStringLiteral("14 10101 b 10/0 u2")}));
}

// Clients adding rows to one note at once, each with the number it was told, take distinct ones.
TEST_P(NoteRowProceduresTest, ClientsAddingRowsAtOnceTakeDistinctNumbers) {
    if (GetParam() != server::Engine::PostgreSQL) GTEST_SKIP() << "many clients share a PostgreSQL server";
    constexpr int kClients = 4, kEach = 25;
    // Each thread appends only to its own slot, and the slots are read after the threads have
    // ended, so no lock is needed.
    QStringList errors[kClients];
    std::vector<std::unique_ptr<QThread>> clients;
    for (int i = 0; i < kClients; ++i)
        clients.emplace_back(QThread::create([this, &errors, i] {
            // Each client opens its own connection inside its thread and passes it to insert();
            // the fixture's connection stays out of the threads.
            auto c = connect();
            logIn(*c, 2, QStringLiteral("حسابداران"));
            for (int k = 0; k < kEach; ++k) {
                QVariantList told;
                QString e = call(*c, "AccDetNewRow", {head, QVariant()}, &told);
                // Another client may take the told number between the two calls. The insert must
                // then pick another one rather than fail or store a duplicate, which is what the
                // test provokes.
                if (e.isEmpty()) e = insert(numbered(told.value(1), QStringLiteral("c")), nullptr, c.get());
                if (!e.isEmpty()) errors[i] << e;
            }
        }));
    for (auto& t : clients)
        t->start();
    // Waiting must come before the checks, which read what the threads wrote, and before the
    // QThread objects are destroyed, which is not allowed while they run.
    for (auto& t : clients)
        t->wait();
    for (const QStringList& e : errors)
        EXPECT_EQ(e, QStringList());
    // The total shows that no row was lost and the distinct count below that no number was given
    // twice; both must be 4 * 25 = 100.
    EXPECT_EQ(count(QStringLiteral("AccountDetail")), kClients * kEach);
    EXPECT_EQ(conn->Scalar(QStringLiteral("SELECT COUNT(DISTINCT ACC_DOC_ROW) FROM AccountDetail")).toInt(),
              kClients * kEach);
}

// The row is stored with the chain its codes name, its texts and amounts as sent and the login
// as its user; the ids sent null are filled, those sent equal are kept.
TEST_P(NoteRowProceduresTest, RowIsStoredWithTheChainItsCodesName) {
    // This row leaves the main and subsidiary ids null and gives only the code, so the ids checked
    // later were filled in by the server. The second row sends the same kind of ids itself and
    // expects them kept.
    NoteRow r;
    r.ledger = QStringLiteral("10102");
    r.detail = detailId(QStringLiteral("0001"));
    r.detail2 = detailId(QStringLiteral("0101"));
    r.debit = QStringLiteral("1234.5678");
    // A currency of 0 means none and is stored as null, as the check of field 14 shows. The
    // follow-up date loses its slashes, so 04/01/12 is stored as 040112, while the spaces around
    // 77 stay.
    r.currency = 0;
    r.followUpDate = QStringLiteral("04/01/12");
    r.followUpNumber = QStringLiteral(" 77 ");
    QVariant bankRow, costRow;
    ASSERT_EQ(insert(r, &bankRow), QString());
    NoteRow withCost;
    withCost.row = 2;
    withCost.ledger = 30101.0; // sent as a number
    withCost.centre = QStringLiteral("01");
    withCost.main = id(QStringLiteral("SELECT MainID FROM vw_AgentFull WHERE ACC_AGENT_CODE = ?"),
                       QStringLiteral("30101"));
    withCost.agent = agentId(QStringLiteral("30101"));
    withCost.cost1 = costId(QStringLiteral("01"));
    // As with the currency, 0 stands for no second cost centre and ends up null.
    withCost.cost2 = 0;
    withCost.debit = 0;
    withCost.credit = Money::fromRials(7).toVariant();
    withCost.payCode = QStringLiteral("P1");
    ASSERT_EQ(insert(withCost, &costRow), QString());

    // The fields are read by position below: 0 to 6 are the ids, 7 and 8 the codes, 9 to 11 the
    // texts, 12 and 13 the amounts, and 14 to 18 currency, follow-up date and text, pay code and
    // user. A column added in the middle shifts every index after it.
    const QString columns = QStringLiteral(
        "SELECT ACC_MAIN_CODE, ACC_AGENT_CODE, ACC_AGENT_CODE2, ACC_DET_CODE, Acc_Det_Code2, CostCode1, "
        "costcode2, LedgerCode, CntrCode, Description, TIME_DESC, QNTY_DESC, Debit_Amount, Credit_Amount, "
        "EXCH_CODE, Paygiridate, PaygiriDesc, PayCode, userid FROM AccountDetail WHERE Uniqueid = ?");
    Recordset bank = conn->OpenRecordset(columns, {bankRow});
    EXPECT_EQ(bank.Fields(1).toLongLong(), agentId(QStringLiteral("10102")).toLongLong());
    EXPECT_TRUE(bank.Fields(2).isNull());
    EXPECT_EQ(bank.Fields(3).toLongLong(), detailId(QStringLiteral("0001")).toLongLong());
    EXPECT_EQ(bank.Fields(4).toLongLong(), detailId(QStringLiteral("0101")).toLongLong());
    EXPECT_TRUE(bank.Fields(5).isNull());
    EXPECT_EQ(bank.Fields(7).toString(), QStringLiteral("10102"));
    EXPECT_EQ(bank.Fields(9).toString(), QStringLiteral("رديف"));
    EXPECT_EQ(bank.Fields(10).toString(), QStringLiteral(" زمان "));
    // Compared as Money, so the engine's own column type and trailing zeros don't matter, while
    // all four decimals must survive.
    EXPECT_EQ(Money::fromColumn(bank.Fields(12)), *Money::read(QStringLiteral("1234.5678")));
    EXPECT_TRUE(bank.Fields(14).isNull());
    EXPECT_EQ(bank.Fields(15).toString(), QStringLiteral("040112"));
    EXPECT_EQ(bank.Fields(16).toString(), QStringLiteral(" 77 "));
    // No pay code was sent; the stored value is the text 0, not null.
    EXPECT_EQ(bank.Fields(17).toString(), QStringLiteral("0"));
    EXPECT_EQ(bank.Fields(18).toInt(), 2);
    Recordset cost = conn->OpenRecordset(columns, {costRow});
    EXPECT_EQ(cost.Fields(0).toLongLong(), withCost.main.toLongLong());
    EXPECT_EQ(cost.Fields(5).toLongLong(), withCost.cost1.toLongLong());
    EXPECT_TRUE(cost.Fields(6).isNull());
    EXPECT_EQ(cost.Fields(7).toString(), QStringLiteral("30101"));
    EXPECT_EQ(cost.Fields(8).toString(), QStringLiteral("01"));
    EXPECT_EQ(Money::fromColumn(cost.Fields(13)), Money::fromRials(7));
    EXPECT_EQ(cost.Fields(17).toString(), QStringLiteral("P1"));
}

// Codes a voucher row may not use are refused with the voucher row's messages, on insert and on
// update alike, and nothing is written.
TEST_P(NoteRowProceduresTest, CodesAndAmountsARowMayNotHaveAreRefused) {
    // `change` turns a valid default row into a refused one, and `message` is the whole text
    // expected. The messages that name a row say 1 because that is the default row number.
    struct Case {
        const char* name;
        std::function<void(NoteRow&)> change;
        QString message;
    };
    const Case cases[] = {
        {"unknown subsidiary", [](NoteRow& r) { r.ledger = QStringLiteral("10199"); }, kWrongAgent},
        {"a subsidiary with second levels", [](NoteRow& r) { r.ledger = QStringLiteral("10103"); },
         kWrongAgent},
        {"a detail of a subsidiary without links",
         [&](NoteRow& r) { r.detail = detailId(QStringLiteral("0001")); },
         QStringLiteral("حساب تفصيلي با اين حساب معين ارتباط ندارد")},
        {"a detail not linked at the first level",
         [&](NoteRow& r) {
             // Detail 0101 is linked to 10102 at the second level only, so using it as the first
             // detail must fail even though both codes exist.
             r.ledger = QStringLiteral("10102");
             r.detail = detailId(QStringLiteral("0101"));
         },
         QStringLiteral("حساب تفصيلي با اين حساب معين ارتباط ندارد")},
        {"a detail not linked at the second level",
         [&](NoteRow& r) {
             // The first detail is valid here and the same account is given again as the second,
             // where 10102 has no link for it. Only the level is wrong.
             r.ledger = QStringLiteral("10102");
             r.detail = detailId(QStringLiteral("0001"));
             r.detail2 = detailId(QStringLiteral("0001"));
         },
         QStringLiteral("حساب تفصيلي با اين حساب معين ارتباط ندارد")},
        {"an inactive detail",
         [&](NoteRow& r) {
             r.ledger = QStringLiteral("10102");
             r.detail = detailId(QStringLiteral("0002"));
         },
         QStringLiteral("حساب تفصيلي نادرست است")},
        {"a second level without the first",
         [&](NoteRow& r) {
             r.ledger = QStringLiteral("10102");
             // A detail id of 0 counts as missing, so the row is refused for its absent first
             // level before anything is said about the second.
             r.detail = 0;
             r.detail2 = detailId(QStringLiteral("0101"));
         },
         QStringLiteral(" حساب تفصيلي1 وارد نشده است ")},
        {"a required detail missing", [](NoteRow& r) { r.ledger = QStringLiteral("10102"); },
         QStringLiteral("در رديف 1حساب تفصيلي وارد نشده است")},
        {"a required centre missing", [](NoteRow& r) { r.ledger = QStringLiteral("30101"); },
         QStringLiteral("در رديف 1مركز ارزش وارد نشده است")},
        {"a centre outside the ranges",
         [](NoteRow& r) {
             r.ledger = QStringLiteral("30101");
             r.centre = QStringLiteral("02");
         },
         kWrongCost},
        {"a centre for a subsidiary without one", [](NoteRow& r) { r.centre = QStringLiteral("01"); },
         kWrongCost},
        {"another subsidiary's id", [&](NoteRow& r) { r.agent = agentId(QStringLiteral("10102")); },
         kWrongAgent},
        {"another general account's id", [&](NoteRow& r) { r.main = 999; }, kWrongAgent},
        {"a second-level id the chain has not", [&](NoteRow& r) { r.agentSub = 1; }, kWrongAgent},
        {"another centre's id",
         [&](NoteRow& r) {
             // Code and id are both valid alone but name different centres, 01 and 02. The server
             // must compare them instead of trusting either one.
             r.ledger = QStringLiteral("30101");
             r.centre = QStringLiteral("01");
             r.cost1 = costId(QStringLiteral("02"));
         },
         kWrongCost},
        {"a centre id without a centre", [&](NoteRow& r) { r.cost1 = costId(QStringLiteral("01")); },
         kWrongCost},
        {"a negative amount", [](NoteRow& r) { r.debit = -5; }, kBadAmounts},
        {"both amounts", [](NoteRow& r) { r.credit = 3; }, kBadAmounts},
        {"no amount", [](NoteRow& r) { r.debit = 0; },
         QStringLiteral("در رديف 1 بدهكار و بستانكار هر دو صفر هستند ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NoteRow r;
        c.change(r);
        EXPECT_EQ(insert(r), c.message);
        // The whole table can be counted because no row has been accepted yet in this test.
        EXPECT_EQ(count(QStringLiteral("AccountDetail")), 0);
    }
    // The second pass needs one valid row to update. Its description is also changed in each case,
    // so even a write of the harmless fields alone would show up against `before`.
    QVariant rowId;
    ASSERT_EQ(insert(NoteRow{}, &rowId), QString());
    const QStringList before = rowsOf(head);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NoteRow r;
        r.id = rowId;
        r.description = QStringLiteral("اصلاح");
        c.change(r);
        EXPECT_EQ(update(r), c.message);
        EXPECT_EQ(rowsOf(head), before);
    }
}

// An update writes the row of its head only; the administrator group writes on behalf of the
// voucher's issuer.
TEST_P(NoteRowProceduresTest, UpdateWritesTheRowOfItsHead) {
    QVariant rowId;
    ASSERT_EQ(insert(NoteRow{}, &rowId), QString());
    ASSERT_EQ(insert(numbered(2, QStringLiteral("دوم"))), QString());
    // The id belongs to a row of the fixture's head while the master is a new, empty one. The row
    // itself is otherwise acceptable, so the refusal can only come from the mismatch.
    NoteRow r;
    r.id = rowId;
    r.master = noteHead(*conn);
    EXPECT_EQ(update(r), QStringLiteral("اين رديف متعلق به اين سند نيست"));
    r.master = head;
    r.ledger = QStringLiteral("30101");
    r.centre = QStringLiteral("01");
    r.debit = 0;
    r.credit = 4;
    r.description = QStringLiteral("اصلاح");
    r.row = 2; // another row's number: the next one
    // User 1 takes over from here. The row keeps u2 in the final check, so an update by the
    // administrator group doesn't change whose row it is.
    logIn(*conn, 1, QStringLiteral("مدير سيستم"));
    ASSERT_EQ(update(r), QString());
    r.row = 0; // none keeps the row's number
    ASSERT_EQ(update(r), QString());
    // The updated row asked for 2, which the other row holds, and got 3. The second update with 0
    // then left it at 3.
    EXPECT_EQ(rowsOf(head),
              (QStringList{QStringLiteral("2 10101 دوم 10/0 u2"), QStringLiteral("3 30101 اصلاح 0/4 u2")}));
}

// Each write asks its own right on the voucher list: adding alone saves a new row into the note
// and turns the head back into a note; deleting alone removes a row.
TEST_P(NoteRowProceduresTest, EachRowWriteAsksItsRight) {
    QVariant first, second;
    ASSERT_EQ(insert(NoteRow{}, &first), QString());
    ASSERT_EQ(insert(numbered(2, QStringLiteral("دوم")), &second), QString());
    // The first flag is set in all three rights; the second, third and fourth are what separate
    // adding, editing and deleting.
    const server::SessionRight add{true, true, false, false}, edit{true, false, true, false},
        remove{true, false, false, true};
    NoteRow changed;
    changed.id = first;
    changed.description = QStringLiteral("اصلاح");
    struct Case {
        const char* name;
        server::SessionRight right;
        std::function<QString()> write;
        bool allowed;
    };
    // The order matters: the allowed insert adds row 3, the allowed update changes row 1, and the
    // delete at the end removes the row that the earlier refused move and delete need to exist.
    const Case cases[] = {
        {"insert with add", add, [&] { return insert(numbered(3, QStringLiteral("سوم"))); }, true},
        {"insert with edit", edit, [&] { return insert(numbered(4, QStringLiteral("x"))); }, false},
        {"update with add", add, [&] { return update(changed); }, false},
        {"move with add", add, [&] { return move(second, 1); }, false},
        {"copy with edit", edit, [&] { return copy(head, head); }, false},
        {"delete with add", add, [&] { return removeRow(second, head); }, false},
        {"to a note with add", add, [&] { return call(*conn, "Note_AccountMaster", {head}); }, true},
        {"update with edit", edit, [&] { return update(changed); }, true},
        {"delete with delete", remove, [&] { return removeRow(second, head); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList before = rowsOf(head);
        // The session is set again for each case with just the one right, so nothing carries over
        // from the case before.
        setTestSession(*conn, 2, QStringLiteral("حسابداران"), 1404, {{"mnu22", c.right}});
        EXPECT_EQ(c.write(), c.allowed ? QString() : kNoRight);
        // Only refused writes are compared with the rows before them. What the allowed ones did is
        // checked once, after the loop.
        if (!c.allowed) {
            EXPECT_EQ(rowsOf(head), before);
        }
    }
    EXPECT_EQ(rowsOf(head),
              (QStringList{QStringLiteral("1 10101 اصلاح 10/0 u2"), QStringLiteral("3 10101 سوم 10/0 u2")}));
}

// A head that may not be changed takes no row write; the head checks of voucher rows apply.
TEST_P(NoteRowProceduresTest, AHeadThatMayNotBeChangedRefusesEveryRowWrite) {
    QVariant first, second;
    ASSERT_EQ(insert(NoteRow{}, &first), QString());
    ASSERT_EQ(insert(numbered(2, QStringLiteral("دوم")), &second), QString());
    // A second head with one row, so the copy below has something to copy and a source that is in
    // order for user 2.
    const QVariant source = noteHead(*conn);
    ASSERT_EQ(insert([&] {
                  NoteRow r;
                  r.master = source;
                  return r;
              }()),
              QString());
    NoteRow changed;
    changed.id = first;
    changed.description = QStringLiteral("اصلاح");
    struct Case {
        const char* name;
        const char* change;
        int user;
    };
    // The first two cases change the head and keep its own user; the third leaves the head alone
    // and changes the user. An empty statement means there is nothing to run.
    const Case cases[] = {
        {"reviewed", "UPDATE AccountMaster SET CONF_IN = 1 WHERE Uniqueid = ?", 2},
        {"final", "UPDATE AccountMaster SET ACC_DOC_NO = 1 WHERE Uniqueid = ?", 2},
        {"another user's without an edit grant", "", 3},
    };
    // User 3 gets the voucher type and an entry for user 2's documents with Access 0, so the
    // missing edit grant is what remains to refuse the writes.
    db().exec(QStringLiteral("INSERT INTO UserType (UserID, TypeID) VALUES (3, 1)"));
    db().exec(QStringLiteral(
        "INSERT INTO AccessToOtherDocs (MasterUserid, DetailUserid, Access) VALUES (3, 2, 0)"));
    const QStringList before = rowsOf(head);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (*c.change) db().exec(QString::fromLatin1(c.change), {head});
        logIn(*conn, c.user, QStringLiteral("حسابداران"));
        EXPECT_EQ(insert(numbered(3, QStringLiteral("سوم"))), kNotEditable);
        EXPECT_EQ(update(changed), kNotEditable);
        EXPECT_EQ(removeRow(second, head), kNotEditable);
        EXPECT_EQ(move(second, 1), kNotEditable);
        EXPECT_EQ(copy(source, head), kNotEditable);
        EXPECT_EQ(rowsOf(head), before);
        // Clears both marks before the next case. Without this the head would still be reviewed or
        // final, and the later cases would be refused for the wrong reason.
        db().exec(QStringLiteral("UPDATE AccountMaster SET CONF_IN = NULL, ACC_DOC_NO = NULL"));
    }
}

// A row trades numbers with its neighbour in row order; the first goes no higher, the last no lower.
TEST_P(NoteRowProceduresTest, MoveItemsSwapsARowWithItsNeighbour) {
    QVariant a, b, c;
    ASSERT_EQ(insert(numbered(1, QStringLiteral("a")), &a), QString());
    ASSERT_EQ(insert(numbered(2, QStringLiteral("b")), &b), QString());
    // The gap between 2 and 5 is deliberate: a move must trade the two numbers and not renumber,
    // so 1, 2 and 5 stay the numbers in use throughout.
    ASSERT_EQ(insert(numbered(5, QStringLiteral("c")), &c), QString());
    // Joins the number and the description of each row, the first and third words of rowsOf(),
    // into text such as 1a2b5c. This works because the descriptions hold no spaces.
    auto order = [&] {
        QString o;
        for (const QString& r : rowsOf(head))
            o += r.section(QLatin1Char(' '), 0, 0) + r.section(QLatin1Char(' '), 2, 2);
        return o;
    };
    struct Step {
        QVariant row;
        int up;
        const char* expected;
    };
    // Each step starts from the result of the one before, the first from 1a2b5c. Moving c up gives
    // 1a2c5b, then 1c2a5b; the third move up and b's move down are at the ends and change nothing.
    const Step steps[] = {{c, 1, "1a2c5b"}, {c, 1, "1c2a5b"}, {c, 1, "1c2a5b"},
                          {b, 0, "1c2a5b"}, {c, 0, "1a2c5b"}, {a, 0, "1c2a5b"}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.expected);
        // A move that can't go further is not an error: the call succeeds and the order stays.
        EXPECT_EQ(move(s.row, s.up), QString());
        EXPECT_EQ(order(), QString::fromUtf8(s.expected));
    }
}

// The lookups of the row panel: the ids of a subsidiary's and of a cost centre's code, and whether
// a detail account may be used with a subsidiary at a level.
TEST_P(NoteRowProceduresTest, LookupsAnswerTheIdsOfACodeAndTheDetailLinks) {
    auto agentIds = [&](const QVariant& code) {
        QVariantList out;
        EXPECT_EQ(call(*conn, "AccDetRetriveUid", {code, QVariant(), QVariant(), QVariant()}, &out),
                  QString());
        return QVariantList{out.value(1).toLongLong(), out.value(2).toLongLong(), out.value(3).toLongLong()};
    };
    // The expected ids are read from the view directly, so they don't depend on the procedure
    // under test.
    auto chain = [&](const QString& code) {
        const server::RowSet r = db().select(
            QStringLiteral("SELECT MainID, AgentID, AgentSubID FROM vw_AgentFull WHERE ACC_AGENT_CODE = ?"),
            {code});
        return QVariantList{r.value(0, 0).toLongLong(), r.value(0, 1).toLongLong(),
                            r.value(0, 2).toLongLong()};
    };
    // Makes sure this code really has a second-level id; with 0 there, the next check would not
    // show that the procedure returns it.
    EXPECT_NE(chain(QStringLiteral("1010301")).value(2).toLongLong(), 0);
    EXPECT_EQ(agentIds(QStringLiteral("1010301")), chain(QStringLiteral("1010301")));
    EXPECT_EQ(agentIds(QStringLiteral("30101")), chain(QStringLiteral("30101")));
    EXPECT_EQ(agentIds(10102.0), chain(QStringLiteral("10102")));
    // 10103 exists but has second levels, so alone it names no usable subsidiary and is answered
    // like a code that isn't there: zeros, with no error.
    for (const QVariant& unknown : {QVariant(QStringLiteral("10199")), QVariant(QStringLiteral("10103")),
                                    QVariant(QStringLiteral("")), QVariant()})
        EXPECT_EQ(agentIds(unknown), (QVariantList{0LL, 0LL, 0LL})) << unknown.toString().toStdString();

    auto costIds = [&](const QString& code) {
        QVariantList out;
        EXPECT_EQ(call(*conn, "AccCostRetriveUid", {code, QVariant(), QVariant()}, &out), QString());
        return QVariantList{out.value(1).toLongLong(), out.value(2).toLongLong()};
    };
    const qint64 project = costId(QStringLiteral("03")).toLongLong();
    // The second-level table's cost_CODE holds the id of the parent centre, so it is looked up by
    // `project` and not by the text 03.
    const qint64 projectA =
        conn->Scalar(QStringLiteral("SELECT Uniqueid FROM costcentersub WHERE cost_CODE = ?"), {project})
            .toLongLong();
    EXPECT_EQ(costIds(QStringLiteral("01")), (QVariantList{costId(QStringLiteral("01")).toLongLong(), 0LL}));
    // The code is the centre's 03 followed by the second level's 01, and both ids come back. 03
    // alone gives zeros below, because it has a second level that must be named.
    EXPECT_EQ(costIds(QStringLiteral("0301")), (QVariantList{project, projectA}));
    for (const char* unknown : {"03", "99", "0399", ""})
        EXPECT_EQ(costIds(QString::fromLatin1(unknown)), (QVariantList{0LL, 0LL})) << unknown;

    struct Case {
        QVariant agent;
        QVariant detail;
        int level;
        bool usable;
    };
    const Case cases[] = {
        {QStringLiteral("10102"), detailId(QStringLiteral("0001")), 1, true},
        {10102.0, detailId(QStringLiteral("0001")), 1, true},
        {QStringLiteral("10102"), detailId(QStringLiteral("0101")), 2, true},
        {QStringLiteral("10102"), detailId(QStringLiteral("0101")), 1, false}, // linked at level 2 only
        {QStringLiteral("10102"), detailId(QStringLiteral("0001")), 2, false}, // linked at level 1 only
        {QStringLiteral("10102"), detailId(QStringLiteral("0002")), 1, false}, // inactive
        {QStringLiteral("10102"), detailId(QStringLiteral("0001")), 3, false},
        {QStringLiteral("10102"), 99999, 1, false},
        {QStringLiteral("10101"), detailId(QStringLiteral("0001")), 1, false}, // no links
        {QStringLiteral("10199"), detailId(QStringLiteral("0001")), 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.agent.toString().toStdString() + " " + c.detail.toString().toStdString() + " " +
                     std::to_string(c.level));
        QVariantList out;
        // A combination that can't be used is still a successful call; the answer lies only in the
        // fourth parameter.
        EXPECT_EQ(call(*conn, "det_check2_", {c.agent, c.detail, c.level, QVariant()}, &out), QString());
        EXPECT_EQ(out.value(3).toBool(), c.usable);
    }
}

// The copy appends the source's rows in row order, each with the target's next number and the
// login as its user, and makes the target a note; a head copied onto itself gives its rows once.
TEST_P(NoteRowProceduresTest, CopyAppendsTheSourceRowsInOrderAndMakesTheTargetANote) {
    const Saved source = saveVoucher(*conn, QStringLiteral("040111"),
                                     {{"10101--", 30, 0}, {"10102-0001-", 0, 20}, {"30101--01", 0, 10}});
    const Saved target =
        saveVoucher(*conn, QStringLiteral("040112"), {{"10101--", 5, 0}, {"30101--01", 0, 5}});
    ASSERT_EQ(source.result, 0) << conn->FirstErrorText().toStdString();
    ASSERT_EQ(target.result, 0) << conn->FirstErrorText().toStdString();
    // The source's row order is not the order its rows were written in.
    db().exec(QStringLiteral("UPDATE AccountDetail SET ACC_DOC_ROW = 4 - ACC_DOC_ROW WHERE masterid = ?"),
              {source.id});
    // Gives the source rows a user nobody logs in as here, so u2 on the copied rows shows that the
    // user comes from the login and not from the source.
    db().exec(QStringLiteral("UPDATE AccountDetail SET userid = 7 WHERE masterid = ?"), {source.id});
    // The target must start as no note, or the check for 1 after the copy would prove nothing.
    ASSERT_EQ(noteOf(target.id), 0);
    int copied = 0;
    ASSERT_EQ(copy(source.id, target.id, &copied), QString());
    EXPECT_EQ(copied, 3);
    // The renumbering 4 - row turned the source's 1, 2, 3 into 3, 2, 1, so its 30101 row now comes
    // first. Behind the target's own two rows the copies take 3, 4 and 5 in that order.
    EXPECT_EQ(rowsOf(target.id),
              (QStringList{QStringLiteral("1 10101 رديف 5/0 u2"), QStringLiteral("2 30101 رديف 0/5 u2"),
                           QStringLiteral("3 30101 رديف 0/10 u2"), QStringLiteral("4 10102 رديف 0/20 u2"),
                           QStringLiteral("5 10101 رديف 30/0 u2")}));
    EXPECT_EQ(noteOf(target.id), 1);
    // The copied rows carry the source's ids, descriptions and follow-up values as stored.
    const QString sameAsSource = QStringLiteral(
        "SELECT COUNT(*) FROM AccountDetail t JOIN AccountDetail s ON s.masterid = ? AND "
        "s.ACC_DOC_ROW = t.ACC_DOC_ROW - 2 WHERE t.masterid = ? AND t.ACC_DOC_ROW > 2 AND "
        "t.ACC_MAIN_CODE = s.ACC_MAIN_CODE AND t.ACC_AGENT_CODE = s.ACC_AGENT_CODE AND "
        "COALESCE(t.ACC_DET_CODE, 0) = COALESCE(s.ACC_DET_CODE, 0) AND COALESCE(t.CostCode1, 0) = "
        "COALESCE(s.CostCode1, 0) AND COALESCE(t.CntrCode, '') = COALESCE(s.CntrCode, '') AND "
        "t.TIME_DESC = s.TIME_DESC AND "
        "t.Paygiridate = s.Paygiridate AND t.PaygiriDesc = s.PaygiriDesc AND t.PayCode = s.PayCode");
    // Target row 3 is matched with source row 1, hence the offset of 2. COALESCE lets two nulls
    // count as equal; the columns compared without it must be filled on both sides, or the row
    // drops out of the count.
    EXPECT_EQ(conn->Scalar(sameAsSource, {source.id, target.id}).toInt(), 3);

    // Source and target are the same head, so the rows to copy must be fixed before the first is
    // added, or the copy would meet its own new rows. Five rows become ten, and row 10 repeats row
    // 5.
    ASSERT_EQ(copy(target.id, target.id, &copied), QString());
    EXPECT_EQ(copied, 5);
    EXPECT_EQ(rowsOf(target.id).size(), 10);
    EXPECT_EQ(rowsOf(target.id).value(9), QStringLiteral("10 10101 رديف 30/0 u2"));
    EXPECT_EQ(rowsOf(source.id).size(), 3);

    // A source without rows copies nothing and leaves the target's state.
    const QVariant empty = noteHead(*conn);
    const Saved voucher =
        saveVoucher(*conn, QStringLiteral("040113"), {{"10101--", 5, 0}, {"30101--01", 0, 5}});
    // `copied` still holds 5 from the copy before, so the 0 checked next was written by this call.
    ASSERT_EQ(copy(empty, voucher.id, &copied), QString());
    EXPECT_EQ(copied, 0);
    EXPECT_EQ(noteOf(voucher.id), 0);
}

// The source must be a head the user sees, the target one he may change; a row the chart no
// longer takes fails the copy, and the caller's rollback leaves the target as it was.
TEST_P(NoteRowProceduresTest, CopyRefusesWhatTheUserMayNotReadOrWrite) {
    const Saved source = saveVoucher(*conn, QStringLiteral("040111"),
                                     {{"10101--", 30, 0}, {"10102-0001-", 0, 20}, {"30101--01", 0, 10}});
    ASSERT_EQ(source.result, 0) << conn->FirstErrorText().toStdString();
    const QStringList before = rowsOf(head);
    auto other = connect();
    logIn(*other, 3, QStringLiteral("حسابداران"));
    // Belongs to user 3 and serves once as a source that user 2 may not see and once as a target
    // he may not change.
    const QVariant othersHead = noteHead(*other);
    struct Case {
        const char* name;
        QVariant source, target;
        QString message;
    };
    // All five give the same message, so the name and the setup in the loop are what tell them
    // apart. The reviewed target must stay last, since its mark is cleared only after the loop.
    const Case cases[] = {
        {"another user's source", othersHead, head, kNotEditable},
        {"a source of a type not granted", source.id, head, kNotEditable},
        {"a source that is not there", 999999, head, kNotEditable},
        {"another user's target", source.id, othersHead, kNotEditable},
        {"a reviewed target", source.id, head, kNotEditable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case's name picks its setup here and below, so renaming a case means changing these
        // comparisons too.
        const bool typeGranted = QByteArray(c.name) != "a source of a type not granted";
        db().exec(QStringLiteral("DELETE FROM UserType"));
        if (typeGranted) db().exec(QStringLiteral("INSERT INTO UserType (UserID, TypeID) VALUES (2, 1)"));
        if (QByteArray(c.name) == "a reviewed target")
            db().exec(QStringLiteral("UPDATE AccountMaster SET CONF_IN = 1 WHERE Uniqueid = ?"), {head});
        EXPECT_EQ(copy(c.source, c.target), c.message);
        EXPECT_EQ(rowsOf(head), before);
        // The three rows are the source's; neither the fixture's head nor the other user's has
        // any.
        EXPECT_EQ(count(QStringLiteral("AccountDetail")), 3);
    }
    db().exec(QStringLiteral("UPDATE AccountMaster SET CONF_IN = NULL"));

    // The third row's subsidiary is no longer one a row may use.
    const Saved target =
        saveVoucher(*conn, QStringLiteral("040112"), {{"10101--", 5, 0}, {"10102-0001-", 0, 5}});
    ASSERT_EQ(target.result, 0) << conn->FirstErrorText().toStdString();
    const QStringList targetRows = rowsOf(target.id);
    // Done after both vouchers are saved, since 30101 could no longer be used in a new row. The
    // target has no row with it, so only the source is affected.
    db().exec(QStringLiteral("UPDATE AccAgents SET Status = 0 WHERE Uniqueid = ?"),
              {agentId(QStringLiteral("30101"))});
    // The copy must fail the same way inside both kinds of transaction the connection offers, and
    // the rollback must undo it in both.
    for (const bool whole : {false, true}) {
        SCOPED_TRACE(whole ? "whole" : "nested");
        ASSERT_TRUE(whole ? conn->BeginWholeTrans() : conn->BeginTrans());
        // The message names the source row's number, 3, and not the 5 it would have had in the
        // target. The first two rows are acceptable, so the failure comes only after them.
        EXPECT_EQ(copy(source.id, target.id), QStringLiteral("در رديف 3 ") + kWrongAgent);
        conn->RollbackTrans();
        EXPECT_EQ(rowsOf(target.id), targetRows);
        EXPECT_EQ(noteOf(target.id), 0);
    }
}

// A copy of 200 rows reads its heads once and writes each row with one prepared statement.
TEST_P(NoteRowProceduresTest, CopyOfTwoHundredRowsIsQuick) {
    const QString insertRows = QStringLiteral(
        "INSERT INTO AccountDetail (masterid, ACC_DOC_ROW, ACC_MAIN_CODE, ACC_AGENT_CODE, Description, "
        "Debit_Amount, Credit_Amount, LedgerCode) SELECT masterid, ACC_DOC_ROW + ?, ACC_MAIN_CODE, "
        "ACC_AGENT_CODE, Description, Debit_Amount, Credit_Amount, LedgerCode FROM AccountDetail WHERE "
        "masterid = ?");
    ASSERT_EQ(insert(NoteRow{}), QString());
    // Each round copies all rows with their numbers raised by n, and n is the current row count: 1
    // row becomes 2, then 4, up to 256 after n = 128. The numbers stay gapless, so deleting those
    // above 200 leaves exactly 200.
    for (int n = 1; n < 200; n *= 2)
        db().exec(insertRows, {n, head});
    db().exec(QStringLiteral("DELETE FROM AccountDetail WHERE ACC_DOC_ROW > 200"));
    ASSERT_EQ(count(QStringLiteral("AccountDetail")), 200);
    const Saved target =
        saveVoucher(*conn, QStringLiteral("040112"), {{"10101--", 5, 0}, {"30101--01", 0, 5}});
    // The counters are read just before and just after the copy, so the setup's statements don't
    // count towards its limits.
    const server::Session::Traffic before = db().traffic();
    QElapsedTimer t;
    t.start();
    int copied = 0;
    ASSERT_EQ(copy(head, target.id, &copied), QString());
    const qint64 ms = t.elapsed();
    const server::Session::Traffic after = db().traffic();
    EXPECT_EQ(copied, 200);
    // One statement a row and a few for the heads; each statement prepared once.
    EXPECT_LT(after.statements - before.statements, 200 + 20);
    // Exchanges beyond one per statement are extra round trips such as preparing. Preparing anew
    // for every row would add about 200 and break this limit, even with the statement count
    // unchanged.
    EXPECT_LT((after.exchanges - before.exchanges) - (after.statements - before.statements), 10);
    EXPECT_LT(ms, 1000);
}

// TEST_P bodies run only for the parameters a suite is instantiated with, so without this line
// none of the tests above would run.
DAFTAR_ENGINES(NoteRowProceduresTest);

} // namespace
