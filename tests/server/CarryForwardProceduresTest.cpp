/*
 * Tests the year-end carry-forward: netting a year's vouchers into a balance list, and writing
 * handed-over rows into a closing and an opening note. SetUp saves the vouchers, and each test
 * then narrows the session with grantOnly before it calls a procedure, because the right in force
 * decides what is accepted. listed() turns a result into short comparable strings, and head()
 * creates the notes whose ids spTrans_Rows takes. Amounts appear in two forms: whole rials in the
 * vouchers and the expected texts, and rials times 10000 in the JSON rows.
 */
#include "base/Money.h"
#include "tests/server/VoucherFixture.h"
#include "tests/support/TestSession.h"

#include <gtest/gtest.h>

namespace {

// The balance list of 1404 and the rows of the carry-forward notes, on the small chart: four
// vouchers of which the bank's detail account nets to zero, and a note that does not count.
class CarryForwardProceduresTest : public VoucherDbTest {
protected:
    void SetUp() override {
        VoucherDbTest::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so its outcome is
        // tested here before the connection is used.
        if (IsSkipped() || HasFatalFailure()) return;
        // The notes made later by head() refer to these types by number: 2 opens the year, 3
        // closes it.
        db().execAll({
            QStringLiteral("INSERT INTO AccDocTypes (Typeid, Typename, isactive) VALUES (2, 'افتتاحيه', 1)"),
            QStringLiteral("INSERT INTO AccDocTypes (Typeid, Typename, isactive) VALUES (3, 'اختتاميه', 1)"),
        });
        // On 10101 the debits are 100 + 25 and the credits 40 + 25, which leaves 60 debit.
        // 10102-0001 gets 25 on each side and drops out, 1010301 keeps 40 debit and 30101 keeps
        // 100 credit.
        const QList<std::pair<QString, QList<Row>>> vouchers = {
            {QStringLiteral("040105"), {{"10101--", 100, 0}, {"30101--01", 0, 100}}},
            {QStringLiteral("040210"), {{"1010301--", 40, 0}, {"10101--", 0, 40}}},
            {QStringLiteral("040301"), {{"10102-0001-", 25, 0}, {"10101--", 0, 25}}},
            {QStringLiteral("040302"), {{"10101--", 25, 0}, {"10102-0001-", 0, 25}}},
        };
        for (const auto& [date, rows] : vouchers)
            ASSERT_EQ(saveVoucher(*conn, date, rows).result, 0) << conn->FirstErrorText().toStdString();
        // The last argument makes this one a note. If its 7 rials were counted, 10101 would show
        // 67 instead of 60 and 30101 would show 107 instead of 100.
        ASSERT_EQ(
            saveVoucher(*conn, QStringLiteral("040401"), {{"10101--", 7, 0}, {"30101--01", 0, 7}}, 1).result,
            0);
    }

    // Each listed row as "subsidiary|cost centre|follow-up date|debit|credit", the shown texts'
    // codes only.
    QStringList listed(bool followUp) {
        conn->ClearErrors();
        // "04" is the year as the voucher dates begin with it, as in 040105.
        const Recordset rs =
            conn->ExecSPRecordset(followUp ? QStringLiteral("spTrans") : QStringLiteral("spTrans_"), {"04"});
        EXPECT_TRUE(rs.isValid()) << conn->FirstErrorText().toStdString();
        // The follow-up list has two columns more. Index 24, read below, is the last of its 25 and
        // does not exist in the shorter list.
        EXPECT_EQ(rs.FieldCount(), followUp ? 25 : 23);
        QStringList out;
        // The text columns hold a code, a space and a name, so cutting at the first space leaves
        // the code. A row without cost centre or follow-up date reads like "10101|||60|0".
        for (const QVariantList& r : rs.rows().rows)
            out << QStringList{r.value(4).toString().section(QLatin1Char(' '), 0, 0),
                               r.value(12).toString().section(QLatin1Char(' '), 0, 0),
                               followUp ? r.value(24).toString() : QString(),
                               r.value(15).value<Money>().toString(), r.value(16).value<Money>().toString()}
                       .join(QLatin1Char('|'));
        return out;
    }

    // A note head of the carry through Insert_AccountMaster; its id, or null.
    QVariant head(int type, const QString& date) {
        // The values are matched by position. The procedure writes the new id back into the empty
        // place at index 12, which stays null when the call fails.
        QVariantList v{QString(),
                       date,
                       0,
                       0,
                       5,
                       2,
                       QStringLiteral("040101"),
                       2,
                       1,
                       0,
                       QStringLiteral("انتقال"),
                       type,
                       QVariant(),
                       QVariant()};
        conn->ClearErrors();
        conn->ExecSP(QStringLiteral("Insert_AccountMaster"), v);
        return v.value(12);
    }
    qint64 id(const QString& sql, const QVariantList& binds) { return db().scalar(sql, binds).toLongLong(); }
    // Replaces the whole session of user 2 with one that holds this single key with its four flags
    // set, so a call that needs another key is refused.
    void grantOnly(const char* key) {
        setTestSession(*conn, 2, QStringLiteral("حسابداران"), 1404,
                       {{QString::fromLatin1(key), server::SessionRight{true, true, true, true}}});
    }
};

// Each chain of the year nets to one side; a chain that nets to zero and the note are left out;
// the follow-up list splits by the follow-up values.
TEST_P(CarryForwardProceduresTest, TheListNetsEachChainOfTheYearsVouchers) {
    grantOnly("mnu25");
    EXPECT_EQ(listed(false), (QStringList{"10101|||60|0", "1010301|||40|0", "30101|01||0|100"}));
    // The amount selects the row: 100 is debited only on 10101 in the first voucher. That row
    // moves to its own follow-up date, and the rest of 10101 nets to 25 - 40 - 25 = -40, listed as
    // 40 credit.
    db().execute(QStringLiteral("UPDATE AccountDetail SET Paygiridate = '040505' WHERE Debit_Amount = ?"),
                 {Money::fromRials(100).toVariant()});
    EXPECT_EQ(listed(true), (QStringList{"10101||040505|100|0", "10101||850312|0|40", "1010301||850312|40|0",
                                         "30101|01|850312|0|100"}));
}

// Who may call what: the list and the rows need the carry-forward right; a voucher head may also be
// written with it alone.
TEST_P(CarryForwardProceduresTest, TheCarryForwardRightOpensItsProcedures) {
    struct Case {
        const char* right;
        const char* procedure;
        bool allowed;
    } const cases[] = {
        {"mnu22", "spTrans_", false},
        {"mnu25", "spTrans", true},
        {"mnu22", "spTrans_Rows", false},
        {"mnu25", "Insert_AccountMaster", true},
        {"mnu11", "Insert_AccountMaster", false},
    };
    for (const Case& c : cases) {
        grantOnly(c.right);
        conn->ClearErrors();
        QVariantList v;
        // The head takes its own twelve values, here without the two trailing output places that
        // head() passes. The other procedures get only the year, also spTrans_Rows, whose call has
        // to be refused for the missing right and not for its arguments.
        if (QLatin1String(c.procedure) == QLatin1String("Insert_AccountMaster"))
            v = {QString(), QStringLiteral("040601"), 0, 0, 5, 2, QString(), 2, 1, 0, QStringLiteral("x"), 2};
        else
            v = {QStringLiteral("04")};
        const int r = conn->ExecSP(QString::fromLatin1(c.procedure), v);
        // Only kCallFailed counts as not allowed; another return value means that the call got
        // through.
        EXPECT_EQ(r != CConnection::kCallFailed, c.allowed) << c.right << " " << c.procedure;
        if (!c.allowed) {
            // A call can fail for many reasons, so the error must also be a refusal for the case
            // to prove the right is checked.
            EXPECT_TRUE(conn->FirstErrorIsRefusal()) << c.procedure;
        }
    }
}

// The handed-over rows land in both notes with their row numbers, the closing note reversed: ids
// left empty stay NULL, the description is kept as typed, the quantities are the same in both,
// and the follow-up values are written only when asked for. A head that is no carry note takes no
// row, and the run is undone whole.
TEST_P(CarryForwardProceduresTest, TheRowsGoIntoBothNotesInOneCall) {
    grantOnly("mnu25");
    // ACC_MAIN_CODE of AccAgents holds the Uniqueid of the general account and not its code, which
    // is why each lookup goes through AccMain.
    const qint64 cash = id(
                     QStringLiteral("SELECT Uniqueid FROM AccAgents WHERE ACC_AGENT_CODE = '01' AND "
                                    "ACC_MAIN_CODE = (SELECT Uniqueid FROM AccMain WHERE ACC_MAIN_CODE = ?)"),
                     {"101"}),
                 payables = id(QStringLiteral("SELECT Uniqueid FROM AccAgents WHERE ACC_MAIN_CODE = (SELECT "
                                              "Uniqueid FROM AccMain WHERE ACC_MAIN_CODE = ?)"),
                               {"301"}),
                 main101 =
                     id(QStringLiteral("SELECT Uniqueid FROM AccMain WHERE ACC_MAIN_CODE = ?"), {"101"}),
                 main301 =
                     id(QStringLiteral("SELECT Uniqueid FROM AccMain WHERE ACC_MAIN_CODE = ?"), {"301"}),
                 cost01 = id(QStringLiteral("SELECT Uniqueid FROM costcenter WHERE Cost_CODE = ?"), {"01"});
    // Positions 8 and 9 are debit and credit in units of 1/10000 rial: 600000 is 60 rials and
    // 1000000 is 100. Position 12 is a quantity on the same scale, so 30000 is stored as 3. Each
    // arg() fills the lowest marker left, so the calls must keep the order %1 to %5.
    const QString rows =
        QStringLiteral(
            "[[2,%1,%2,null,null,null,null,null,600000,0,null,0,0,0,\"10101\",\"\",\"پيگيري\",\"040505\"],"
            "[5,%3,%4,null,null,null,%5,null,0,1000000,null,0,30000,0,\"30101\",\"01\",\"\",\"\"]]")
            .arg(main101)
            .arg(cash)
            .arg(main301)
            .arg(payables)
            .arg(cost01);
    const QString description = QStringLiteral(" سند 'اختتاميه' ");
    for (const bool followUp : {true, false}) {
        // The heads and their rows share one transaction, so a note is not left behind without its
        // rows.
        ASSERT_TRUE(conn->BeginWholeTrans());
        // The closing head is written first and gets the lower id. The ORDER BY masterid below and
        // the order of the expected rows depend on that.
        const QVariant closing = head(3, QStringLiteral("041229")),
                       opening = head(2, QStringLiteral("040101"));
        ASSERT_FALSE(closing.isNull()) << conn->FirstErrorText().toStdString();
        // Six values go in, and the call adds four totals at indexes 6 to 9: closing debit and
        // credit, then opening debit and credit. The reversed closing note has 100 and 60, the
        // opening note 60 and 100.
        QVariantList v{closing, opening, followUp ? 1 : 0, description, QStringLiteral("افتتاحيه"), rows};
        ASSERT_EQ(conn->ExecSP(QStringLiteral("spTrans_Rows"), v), 0) << conn->FirstErrorText().toStdString();
        ASSERT_TRUE(conn->CommitTrans());
        EXPECT_EQ((QStringList{
                      Money::fromVariant(v.value(6)).toString(), Money::fromVariant(v.value(7)).toString(),
                      Money::fromVariant(v.value(8)).toString(), Money::fromVariant(v.value(9)).toString()}),
                  (QStringList{"100", "60", "60", "100"}));
        // The notes of the first pass are already committed when the second runs, so the rows are
        // picked by the two ids of this pass.
        const server::RowSet stored = db().select(
            QStringLiteral(
                "SELECT masterid, ACC_DOC_ROW, Debit_Amount, Credit_Amount, CostCode1, Acc_Det_Code2, "
                "debAmount, Description, Paygiridate FROM AccountDetail WHERE masterid IN (?, ?) "
                "ORDER BY masterid, ACC_DOC_ROW"),
            {closing, opening});
        QStringList got;
        for (const QVariantList& r : stored.rows)
            got << QStringList{r.value(0) == closing ? QStringLiteral("closing") : QStringLiteral("opening"),
                               r.value(1).toString(),
                               Money::fromColumn(r.value(2)).toString(),
                               Money::fromColumn(r.value(3)).toString(),
                               r.value(4).isNull() ? QStringLiteral("null") : QStringLiteral("cost"),
                               r.value(5).isNull() ? QStringLiteral("null") : QStringLiteral("det2"),
                               Money::fromColumn(r.value(6)).toString(),
                               r.value(8).isNull() ? QStringLiteral("null")
                                                   : "'" + r.value(8).toString() + "'"}
                       .join(QLatin1Char(' '));
        const QString date2 = followUp ? QStringLiteral("'040505'") : QStringLiteral("null");
        // The second row was handed over with an empty date: it is stored as an empty text when
        // follow-up is asked for and as NULL otherwise.
        const QString date5 = followUp ? QStringLiteral("''") : QStringLiteral("null");
        EXPECT_EQ(got, (QStringList{
                           "closing 2 0 60 null null 0 " + date2, "closing 5 100 0 cost null 3 " + date5,
                           "opening 2 60 0 null null 0 " + date2, "opening 5 0 100 cost null 3 " + date5}));
        // The first stored row belongs to the closing note. Its description has spaces at both
        // ends and quotes inside, so trimming or wrong quoting would show here.
        EXPECT_EQ(stored.value(0, 7).toString(), description);
    }

    // Counted after the loop, whose notes are committed, and before the failing run starts.
    const int before = count(QStringLiteral("AccountMaster")),
              detailRows = count(QStringLiteral("AccountDetail"));
    ASSERT_TRUE(conn->BeginWholeTrans());
    // Type 1 is neither the opening nor the closing type, so this head can be written but may not
    // receive carried rows.
    const QVariant closing = head(3, QStringLiteral("041229")), plain = head(1, QStringLiteral("040101"));
    QVariantList v{closing, plain, 0, description, QStringLiteral("افتتاحيه"), rows};
    EXPECT_EQ(conn->ExecSP(QStringLiteral("spTrans_Rows"), v), CConnection::kCallFailed);
    // Both heads were written before the call failed, so only the rollback brings AccountMaster
    // back to its earlier count.
    conn->RollbackTrans();
    EXPECT_EQ(count(QStringLiteral("AccountMaster")), before);
    EXPECT_EQ(count(QStringLiteral("AccountDetail")), detailRows);
}

DAFTAR_ENGINES(CarryForwardProceduresTest);

} // namespace
