/*
 * Drives the procedures that number, save, check, review and delete vouchers, and compares their
 * status codes, output arguments, Persian messages and the rows left in the tables. Calls go
 * through the client connection `conn`, mostly by way of the fixture's helpers, while `db()`
 * writes directly to the tables to bring about states such as a closed year or a final voucher. A
 * save runs from head to rows to final checks inside one transaction, so many tests look at what
 * remains after a refusal. The connection keeps the first error's text, which is why `ClearErrors`
 * comes before a call whose message is compared. Status -1 is an ordinary answer such as a stale
 * version, whereas `kCallFailed` comes with a refusal message.
 */
#include "base/Money.h"
#include "tests/server/VoucherFixture.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TestSession.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// The messages are compared in full, so the line break inside them has to be `\r\n`. The second
// line of both texts says that the voucher cannot be saved.
const QString kUnbalanced = QStringLiteral("سند تراز نيست.\r\nسند قابل ذخيره كردن نيست.");
const QString kNoRows = QStringLiteral("سند رديف ندارد\r\nسند قابل ذخيره كردن نيست.");
const QString kNotEditable = QStringLiteral("اين سند قابل ويرايش نمي باشد");
const QString kDateRefused = QStringLiteral("به اين تاريخ امكان ثبت اطلاعات وجود ندارد");

// Adds nothing to the shared fixture; it gives these tests a suite name of their own, which TEST_P
// and the instantiation at the end refer to.
class VoucherProceduresTest : public VoucherDbTest {};

// The three rows fill different parts of the code, so a column that is swapped or joined wrongly
// in `doc` shows up in at least one of them. The amounts balance: 1500.25 = 1000 + 500.25.
TEST_P(VoucherProceduresTest, SavedVoucherReadsBackThroughDocInRowOrder) {
    // A row code is agent-detail-cost, separated by dashes, and a part may be empty: `10102-1-`
    // has detail 1 and no cost centre, `30101--01` has cost centre 01 and no detail.
    const Saved v = saveVoucher(*conn, QStringLiteral("040115"),
                                {{"10102-1-", 1500.25, 0}, {"30101--01", 0, 1000}, {"1010301--", 0, 500.25}});
    ASSERT_EQ(v.result, 0) << conn->FirstErrorText().toStdString();
    EXPECT_EQ(v.number, QStringLiteral("1"));

    // The rows are matched with the expected ones by position, so the query must fix the order by
    // row number.
    Recordset doc = conn->OpenRecordset(
        QStringLiteral("SELECT * FROM doc WHERE MASTERID = ? ORDER BY ACC_DOC_ROW"), {v.id});
    ASSERT_TRUE(doc.isValid()) << conn->FirstErrorText().toStdString();
    // Fatal on purpose: the loop below indexes `rows` with the record's position, and a fourth
    // record would read past the end of the array.
    ASSERT_EQ(doc.RecordCount(), 3);
    struct Expected {
        const char *cost, *detail, *agent;
        const char *debit, *credit;
        const char *mainDesc, *agentDesc, *detailDesc, *costDesc;
        const char* flags; // has detail, cost, follow-up, currency, quantity
    };
    // The first row was typed with detail 1 and must come back as 0001, padded to the detail
    // length. Its flags 10110 read as detail yes, cost no, follow-up yes, currency yes, quantity
    // no.
    const Expected rows[] = {
        {"", "0001", "10102", "1500.25", "0", "موجودي نقد", "بانك", "بانك ملي", "", "10110"},
        {"01", "", "30101", "0", "1000", "پرداختني", "فروشندگان", "", "اداري", "01000"},
        {"", "", "1010301", "0", "500.25", "موجودي نقد", "تنخواه اداري", "", "", "00000"},
    };
    int i = 0;
    for (doc.MoveFirst(); !doc.EOF_(); doc.MoveNext(), ++i) {
        SCOPED_TRACE(i);
        const Expected& e = rows[i];
        EXPECT_EQ(doc.Fields(1).toLongLong(), v.id.toLongLong());
        // Row numbers start at 1 while `i` starts at 0.
        EXPECT_EQ(doc.Fields(2).toInt(), i + 1);
        EXPECT_EQ(doc.Fields(3).toString(), QString::fromUtf8(e.cost));
        EXPECT_EQ(doc.Fields(4).toString(), QString::fromUtf8(e.detail));
        EXPECT_EQ(doc.Fields(5).toString(), QString::fromUtf8(e.agent));
        // Amounts are compared as the text of a Money value, so 500.25 has to match to the last
        // digit without any floating-point tolerance.
        EXPECT_EQ(Money::fromColumn(doc.Fields(7)).toString(), QString::fromLatin1(e.debit));
        EXPECT_EQ(Money::fromColumn(doc.Fields(8)).toString(), QString::fromLatin1(e.credit));
        EXPECT_EQ(doc.Fields(11).toInt(), 2); // the row's user is the login's, not the one sent
        EXPECT_EQ(doc.Fields(14).toString(), QStringLiteral("850312"));
        // The blanks around 12 must survive the round trip; unlike the head's description, this
        // text is not trimmed.
        EXPECT_EQ(doc.Fields(15).toString(), QStringLiteral("  12 "));
        EXPECT_EQ(doc.Fields(16).toString(), QString::fromUtf8(e.mainDesc));
        EXPECT_EQ(doc.Fields(17).toString(), QString::fromUtf8(e.agentDesc));
        EXPECT_EQ(doc.Fields(18).toString(), QString::fromUtf8(e.detailDesc));
        EXPECT_EQ(doc.Fields(19).toString(), QString::fromUtf8(e.costDesc));
        // The five flag columns are joined into one string, so a mismatch shows the whole pattern
        // at once.
        QString flags;
        for (int f = 21; f <= 25; ++f)
            flags += doc.Fields(f).toString();
        EXPECT_EQ(flags, QString::fromLatin1(e.flags));
        EXPECT_EQ(doc.Fields(26).toString(), QStringLiteral("0"));
    }
    EXPECT_EQ(doc.Fields(0).isValid(), false); // past the last row

    // The head carries the login as issuer and owner, the server's time and the trimmed description.
    Recordset head = conn->OpenRecordset(
        QStringLiteral(
            "SELECT CONF_IS, userid, InsertTime, Description, ACC_DOC_NO, editenum FROM AccountMaster WHERE "
            "Uniqueid = ?"),
        {v.id});
    EXPECT_EQ(head.Fields(0).toInt(), 2);
    EXPECT_EQ(head.Fields(1).toInt(), 2);
    EXPECT_FALSE(head.Fields(2).isNull());
    EXPECT_EQ(head.Fields(3).toString(), QStringLiteral("شرح سند"));
    // No final number yet: a plain save gives a temporary number, and a voucher with `ACC_DOC_NO`
    // set counts as final and can no longer be changed.
    EXPECT_TRUE(head.Fields(4).isNull());
    // The edit counter starts at 0; a later update of the head raises it by one.
    EXPECT_EQ(head.Fields(5).toInt(), 0);
}

// Automatic numbers continue after the highest one of the year and do not fill gaps: with 1 and 10
// stored, a second request for 10 gives 11, not 2.
TEST_P(VoucherProceduresTest, TemporaryNumbersWithinTheYearOfTheDate) {
    const QList<Row> balanced{{"10101--", 10, 0}, {"30101--01", 0, 10}};
    EXPECT_EQ(saveVoucher(*conn, QStringLiteral("040110"), balanced).number, QStringLiteral("1"));
    EXPECT_EQ(saveVoucher(*conn, QStringLiteral("040111"), balanced, 0, QStringLiteral("10")).number,
              QStringLiteral("10")); // a free typed number is kept
    EXPECT_EQ(saveVoucher(*conn, QStringLiteral("040112"), balanced, 0, QStringLiteral("10")).number,
              QStringLiteral("11")); // a taken one gives the next free
    // Next year's opening voucher numbers in its own year, whatever year the session works in.
    db().exec(QStringLiteral("INSERT INTO FinantialYear (YearValue, YearOff) VALUES (1405, 0)"));
    // The date 050101 belongs to 1405, which has no vouchers yet, so counting starts again at 1
    // although 1404 has already reached 11.
    EXPECT_EQ(saveVoucher(*conn, QStringLiteral("050101"), balanced).number, QStringLiteral("1"));

    // `Temp_check` writes its answer to the fourth argument, so the list must already have a place
    // for it.
    auto tempCheck = [&](const QVariant& number, const QString& date, qint64 id) {
        QVariantList v{number, date, id, QVariant()};
        conn->ExecSP(QStringLiteral("Temp_check"), v);
        return v.value(3).toInt();
    };
    EXPECT_EQ(tempCheck(QStringLiteral("12"), QStringLiteral("040120"), 0), -1); // free
    EXPECT_GT(tempCheck(QStringLiteral("10"), QStringLiteral("040120"), 0), 0);  // held by another voucher
    // The same number, date and id gave a positive answer as text and give 0 here as an integer:
    // the type of the first argument decides whether the number or the date is asked about. So -1
    // means a free number in the first form and a refused date in the second.
    EXPECT_EQ(tempCheck(10, QStringLiteral("040120"), 0), 0);                    // the date may be recorded
    EXPECT_EQ(tempCheck(10, QStringLiteral("030120"), 0), -1);                   // a closed year

    // This procedure answers with a message in its third argument; an empty text means that the
    // date is accepted.
    auto dateCheck = [&](const QString& date) {
        QVariantList v{date, 0.0, QVariant()};
        conn->ExecSP(QStringLiteral("CheckDocDateWithFinalDate"), v);
        return v.value(2).toString();
    };
    EXPECT_EQ(dateCheck(QStringLiteral("040105")), QString());
    // Giving the voucher of 040111 a final number makes that day the lower limit. The day itself
    // stays open, as the check after the next one shows; only earlier days are refused.
    db().exec(QStringLiteral("UPDATE AccountMaster SET ACC_DOC_NO = 1 WHERE ISSUE_DATE = '040111'"));
    EXPECT_EQ(dateCheck(QStringLiteral("040105")), kDateRefused); // before the last final voucher
    EXPECT_EQ(dateCheck(QStringLiteral("040111")), QString());
    db().exec(QStringLiteral("INSERT INTO Preferences (PreferenceKey, PrefVarCharValue, PrefState) VALUES "
                             "('blockdate', '040115', 1)"));
    // 040114 lies after the last final voucher, so the refusal can come only from the block date
    // 040115.
    EXPECT_EQ(dateCheck(QStringLiteral("040114")), kDateRefused);
}

// A head inserted for late numbering takes its number when the save asks for it or, unasked, as
// the save commits; a save undone takes none.
TEST_P(VoucherProceduresTest, HeadsNumberedAtTheEndOfTheSave) {
    const QList<Row> balanced{{"10101--", 10, 0}, {"30101--01", 0, 10}};
    // Late numbering must give the same results as numbering at insertion, so the three saves
    // below repeat the sequence 1, 10, 11 of the test before.
    auto late = [&](const QString& typed) {
        return saveVoucher(*conn, QStringLiteral("040110"), balanced, 0, typed, Numbering::Late);
    };
    EXPECT_EQ(late(QString()).number, QStringLiteral("1"));
    EXPECT_EQ(late(QStringLiteral("10")).number, QStringLiteral("10")); // a free typed number is kept
    EXPECT_EQ(late(QStringLiteral("10")).number, QStringLiteral("11")); // a taken one gives the next

    // Undone: no head, and the number stays free.
    ASSERT_TRUE(conn->BeginWholeTrans());
    // The typed number is the empty string before the date; the "5" is the issuing subsystem. The
    // last argument asks for late numbering, which is why the head succeeds with an empty number.
    Saved undone = insertHead(*conn, QString(), QStringLiteral("040110"), 0, QStringLiteral("5"), true);
    ASSERT_EQ(undone.result, 0) << conn->FirstErrorText().toStdString();
    EXPECT_TRUE(undone.number.isEmpty());
    ASSERT_TRUE(conn->RollbackTrans());
    // The three heads are those saved above; the undone one has left no trace.
    EXPECT_EQ(count(QStringLiteral("AccountMaster")), 3);

    // Never asked: numbered as it commits.
    ASSERT_TRUE(conn->BeginWholeTrans());
    Saved unasked = insertHead(*conn, QString(), QStringLiteral("040110"), 0, QStringLiteral("5"), true);
    ASSERT_EQ(unasked.result, 0) << conn->FirstErrorText().toStdString();
    // One debit row is enough here: `finalChecks`, which decides on the balance, is not called in
    // this transaction.
    ASSERT_EQ(insertRow(*conn, unasked.id, 1, QStringLiteral("10101--"), 5, 0), 0);
    // The commit itself has to assign the number, since nothing has asked for it up to this point.
    ASSERT_TRUE(conn->CommitTrans()) << conn->FirstErrorText().toStdString();
    // 12 follows directly on 11, which also proves that the head rolled back above used up no
    // number.
    EXPECT_EQ(conn->Scalar(QStringLiteral("SELECT ACC_DOC_TEMP_NO FROM AccountMaster WHERE Uniqueid = ?"),
                           {unasked.id})
                  .toString(),
              QStringLiteral("12"));

    // Asked of a numbered voucher, it answers the number and changes nothing.
    QVariantList v{unasked.id, QVariant()};
    ASSERT_EQ(conn->ExecSP(QStringLiteral("Number_AccountMaster"), v), 0)
        << conn->FirstErrorText().toStdString();
    EXPECT_EQ(v.value(1).toString(), QStringLiteral("12"));
    // 13 shows that asking again for the number of a numbered voucher did not consume one.
    EXPECT_EQ(late(QString()).number, QStringLiteral("13"));
}

// Two connections edit the same voucher. Both start from the version read here, so whichever saves
// second holds a stale one and must get -1 without overwriting the first.
TEST_P(VoucherProceduresTest, StaleRowVersionGivesMinusOneAndChangesNothing) {
    const Saved v = saveVoucher(*conn, QStringLiteral("040110"), {{"10101--", 10, 0}, {"30101--01", 0, 10}});
    ASSERT_EQ(v.result, 0) << conn->FirstErrorText().toStdString();
    // Must be read before the other user saves; read later, it would be current and the conflict
    // below would not arise.
    const QByteArray loaded = version(v.id);

    // Another user of the administrator group saves it first; the stored issuer and owner stay.
    auto other = connect();
    logIn(*other, 1, QStringLiteral("مدير سيستم"));
    EXPECT_EQ(updateHead(*other, v.id, v.number, QStringLiteral("040111"), QStringLiteral("ديگري"), loaded),
              0)
        << other->FirstErrorText().toStdString();
    // A conflict is told by -1 and not by `kCallFailed`, so a caller can tell a voucher changed
    // meanwhile from a refused one.
    EXPECT_EQ(updateHead(*conn, v.id, v.number, QStringLiteral("040112"), QStringLiteral("من"), loaded), -1);

    Recordset head = conn->OpenRecordset(QStringLiteral("SELECT Description, ISSUE_DATE, editenum, CONF_IS, "
                                                        "userid FROM AccountMaster WHERE Uniqueid = ?"),
                                         {v.id});
    EXPECT_EQ(head.Fields(0).toString(), QStringLiteral("ديگري"));
    EXPECT_EQ(head.Fields(1).toString(), QStringLiteral("040111"));
    // The counter stands at 1, not 2: the other user's update was counted and the stale one was
    // not.
    EXPECT_EQ(head.Fields(2).toInt(), 1);
    EXPECT_EQ(head.Fields(3).toInt(), 2);
    EXPECT_EQ(head.Fields(4).toInt(), 2);
    // With the version read now the update goes through and raises it again.
    const QByteArray current = version(v.id);
    EXPECT_EQ(updateHead(*conn, v.id, v.number, QStringLiteral("040112"), QStringLiteral("من"), current), 0);
    // A successful update changes the version, so an editor that goes on working must read it
    // again before its next save.
    EXPECT_NE(version(v.id), current);

    // A row's user on update: the stored issuer for the administrator group, else the login.
    const QVariant rowId = conn->Scalar(QStringLiteral("SELECT MIN(Uniqueid) FROM AccountDetail"));
    logIn(*other, 1, QStringLiteral("مدير سيستم"));
    // A single row may be changed to 20 against a credit of 10, because the row procedure does not
    // judge the balance; that is left to the final checks of a save.
    ASSERT_EQ(updateRow(*other, rowId, v.id, 1, QStringLiteral("10101--"), 20, 0), 0)
        << other->FirstErrorText().toStdString();
    EXPECT_EQ(
        conn->Scalar(QStringLiteral("SELECT userid FROM AccountDetail WHERE Uniqueid = ?"), {rowId}).toInt(),
        2);
    // The master user gets the access and the detail user owns the vouchers: user 3 may now work
    // on those of user 2. Access 1 allows changes, whereas 0 is a view-only grant.
    db().exec(QStringLiteral(
        "INSERT INTO AccessToOtherDocs (MasterUserid, DetailUserid, Access) VALUES (3, 2, 1)"));
    logIn(*other, 3, QStringLiteral("حسابداران"));
    // User 3 is not in the administrator group, so this update puts his own id on the row in place
    // of the stored 2.
    ASSERT_EQ(updateRow(*other, rowId, v.id, 1, QStringLiteral("10101--"), 10, 0), 0)
        << other->FirstErrorText().toStdString();
    EXPECT_EQ(
        conn->Scalar(QStringLiteral("SELECT userid FROM AccountDetail WHERE Uniqueid = ?"), {rowId}).toInt(),
        3);
}

TEST_P(VoucherProceduresTest, UnbalancedVoucherIsRefusedWhileANoteIsAccepted) {
    // The sides differ by 0.0001, so a comparison rounded to two decimals would wrongly let this
    // voucher pass.
    const QList<Row> unbalanced{{"10101--", 10.0001, 0}, {"30101--01", 0, 10}};
    // `saveVoucher` answers -2 for a save it has undone, whether the balance or a refused row was
    // the cause; the message tells the two apart.
    EXPECT_EQ(saveVoucher(*conn, QStringLiteral("040110"), unbalanced).result, -2);
    EXPECT_EQ(conn->FirstErrorText(), kUnbalanced);
    EXPECT_EQ(count(QStringLiteral("AccountMaster")), 0);
    EXPECT_EQ(count(QStringLiteral("AccountDetail")), 0);

    // The argument after the rows marks the voucher as a note. The same unbalanced rows are then
    // stored, since a note need not balance.
    EXPECT_EQ(saveVoucher(*conn, QStringLiteral("040110"), unbalanced, 1).result, 0)
        << conn->FirstErrorText().toStdString();
    EXPECT_EQ(count(QStringLiteral("AccountDetail")), 2);

    // Amounts that only add up exactly: the balance is decided on exact values.
    const Saved exact = saveVoucher(*conn, QStringLiteral("040111"),
                                    {{"10101--", 0.1, 0}, {"10101--", 0.2, 0}, {"30101--01", 0, 0.3}});
    // In binary doubles 0.1 + 0.2 gives 0.30000000000000004 and not 0.3, so a plain sum of doubles
    // would refuse this voucher.
    EXPECT_EQ(exact.result, 0) << conn->FirstErrorText().toStdString();

    // A head without rows is refused by the rows check.
    conn->ClearErrors();
    ASSERT_TRUE(conn->BeginTrans());
    const Saved empty = insertHead(*conn, QString(), QStringLiteral("040112"));
    // Without rows both sides are 0 and the voucher would count as balanced, so it needs a check
    // of its own, with its own message.
    EXPECT_FALSE(finalChecks(*conn, empty.id));
    EXPECT_EQ(conn->FirstErrorText(), kNoRows);
    // The failed check leaves the transaction open; ending it is up to the caller.
    ASSERT_TRUE(conn->RollbackTrans());
}

// Covers a new voucher through the whole save helper, then a stored one step by step, where the
// earlier steps of the transaction succeed before the last is refused.
TEST_P(VoucherProceduresTest, RefusedRowRollsBackTheWholeSave) {
    // A new voucher: the head goes with the refused row.
    EXPECT_EQ(saveVoucher(*conn, QStringLiteral("040110"), {{"10101--", 10, 0}, {"99999--", 0, 10}}).result,
              -2);
    EXPECT_EQ(conn->FirstErrorText(), QStringLiteral("حساب معين نادرست است"));
    EXPECT_EQ(count(QStringLiteral("AccountMaster")), 0);

    // A stored voucher: the changed head and the other rows of the save are undone too.
    const Saved v = saveVoucher(*conn, QStringLiteral("040110"), {{"10101--", 10, 0}, {"30101--01", 0, 10}});
    ASSERT_EQ(v.result, 0) << conn->FirstErrorText().toStdString();
    // The save above left nothing behind, so the table holds just this voucher's two rows: the
    // lowest id is the debit row and the highest the credit row.
    const QVariant first = conn->Scalar(QStringLiteral("SELECT MIN(Uniqueid) FROM AccountDetail"));
    const QVariant second = conn->Scalar(QStringLiteral("SELECT MAX(Uniqueid) FROM AccountDetail"));
    conn->ClearErrors();
    ASSERT_TRUE(conn->BeginTrans());
    EXPECT_EQ(
        updateHead(*conn, v.id, v.number, QStringLiteral("040110"), QStringLiteral("تغيير"), version(v.id)),
        0);
    // Accepted inside the transaction; the check for 10 at the end proves that this 20 was undone.
    EXPECT_EQ(updateRow(*conn, first, v.id, 1, QStringLiteral("10101--"), 20, 0), 0);
    // Cost centre 02 is outside the range of account 30101. The refused call does not end the
    // transaction, so the two updates before it stay pending until the rollback.
    EXPECT_EQ(updateRow(*conn, second, v.id, 2, QStringLiteral("30101--02"), 0, 20),
              CConnection::kCallFailed);
    EXPECT_EQ(conn->FirstErrorText(), QStringLiteral("مركز ارزش نادرست است"));
    ASSERT_TRUE(conn->RollbackTrans());
    // No condition is needed, as a single head is stored.
    EXPECT_EQ(conn->Scalar(QStringLiteral("SELECT Description FROM AccountMaster")).toString(),
              QStringLiteral("شرح سند"));
    EXPECT_EQ(Money::fromColumn(conn->Scalar(
                  QStringLiteral("SELECT Debit_Amount FROM AccountDetail WHERE Uniqueid = ?"), {first})),
              Money::fromRials(10));
}

// The row id and the voucher id are sent separately, so the server has to check that they belong
// together; otherwise a row could be changed, or moved, under another voucher's permission and
// version.
TEST_P(VoucherProceduresTest, RowOfAnotherVoucherIsRefused) {
    const QList<Row> balanced{{"10101--", 10, 0}, {"30101--01", 0, 10}};
    const Saved a = saveVoucher(*conn, QStringLiteral("040110"), balanced);
    const Saved b = saveVoucher(*conn, QStringLiteral("040111"), balanced);
    const QVariant rowOfA =
        conn->Scalar(QStringLiteral("SELECT MIN(Uniqueid) FROM AccountDetail WHERE masterid = ?"), {a.id});
    conn->ClearErrors();
    // The code and amounts are valid in themselves, so the mismatch of row and voucher is the one
    // thing left to refuse.
    EXPECT_EQ(updateRow(*conn, rowOfA, b.id, 1, QStringLiteral("10101--"), 99, 0), CConnection::kCallFailed);
    EXPECT_EQ(conn->FirstErrorText(), QStringLiteral("اين رديف متعلق به اين سند نيست"));
    EXPECT_EQ(conn->Scalar(QStringLiteral("SELECT masterid FROM AccountDetail WHERE Uniqueid = ?"), {rowOfA})
                  .toLongLong(),
              a.id.toLongLong());
    EXPECT_EQ(Money::fromColumn(conn->Scalar(
                  QStringLiteral("SELECT Debit_Amount FROM AccountDetail WHERE Uniqueid = ?"), {rowOfA})),
              Money::fromRials(10));

    // Deleting a voucher takes all its rows, the first row id included.
    QVariantList del{a.id.toString()};
    EXPECT_EQ(conn->ExecSP(QStringLiteral("Delete_Doc_All_Data"), del), 0)
        << conn->FirstErrorText().toStdString();
    // Voucher b remains, so the deletion was limited to the id it was given.
    EXPECT_EQ(count(QStringLiteral("AccountMaster")), 1);
    EXPECT_EQ(
        conn->Scalar(QStringLiteral("SELECT COUNT(*) FROM AccountDetail WHERE masterid = ?"), {a.id}).toInt(),
        0);
}

// Runs a table of codes against one head. No final checks are made, so single debit rows can be
// stored one after another, and the accepted ones share row number 1.
TEST_P(VoucherProceduresTest, RowCodesResolveAgainstTheChart) {
    const Saved head = insertHead(*conn, QString(), QStringLiteral("040110"));
    ASSERT_EQ(head.result, 0) << conn->FirstErrorText().toStdString();
    struct Case {
        const char* codes;
        const char* refusal; // empty when the row is stored
    };
    // The cases take the code from left to right: account, then detail, then cost centre. Missing
    // trailing dashes count as empty parts, so `10101` equals `10101--`. Two messages contain the
    // row number, which is the 1 passed to `insertRow` below.
    const Case cases[] = {
        {"10101--", ""},
        {"10101", ""},
        {"1010301--", ""},
        {"10102-0001-", ""},
        {"10102-1-", ""}, // padded to the detail length
        {"30101--01", ""},
        {"30101--1", ""},
        {"99999--", "حساب معين نادرست است"},
        {"10103--", "حساب معين نادرست است"}, // it has second-level subsidiaries
        {"1010x--", "حساب معين نادرست است"},
        {"10102--", "در رديف 1حساب تفصيلي وارد نشده است"},
        {"10102-0002-", "حساب تفصيلي نادرست است"}, // inactive
        {"10102-9999-", "حساب تفصيلي نادرست است"},
        {"10102-0101-", "حساب تفصيلي با اين حساب معين ارتباط ندارد"},     // group not linked
        {"10101-0001-", "حساب تفصيلي با اين حساب معين ارتباط ندارد"},     // takes no detail
        {"10102-00010001-", "حساب تفصيلي با اين حساب معين ارتباط ندارد"}, // no second level
        {"30101--", "در رديف 1مركز ارزش وارد نشده است"},
        {"30101--02", "مركز ارزش نادرست است"}, // outside its range
        {"30101--03", "مركز ارزش نادرست است"},
        {"10101--01", "مركز ارزش نادرست است"}, // takes no cost centre
    };
    for (const Case& c : cases) {
        conn->ClearErrors();
        const int r = insertRow(*conn, head.id, 1, QString::fromUtf8(c.codes), 5, 0);
        const QString refusal = QString::fromUtf8(c.refusal);
        // Compares two conditions: the row must be stored exactly when no refusal text is given.
        EXPECT_EQ(r == 0, refusal.isEmpty()) << c.codes;
        if (!refusal.isEmpty()) {
            EXPECT_EQ(conn->FirstErrorText(), refusal) << c.codes;
        }
    }
    // The agent and the cost centre must be stored in columns of their own, the latter with its
    // leading zero. LIMIT 1 is there because more than one accepted case can match.
    EXPECT_EQ(
        conn->Scalar(QStringLiteral(
                         "SELECT CntrCode FROM AccountDetail WHERE LedgerCode = '30101' AND CntrCode = '01' "
                         "AND ACC_DOC_ROW = 1 LIMIT 1"))
            .toString(),
        QStringLiteral("01"));
}

// These procedures answer while a row is being typed and write nothing. Their verdicts must agree
// with those of the row insert above for the same codes.
TEST_P(VoucherProceduresTest, RowChecksAnswerTheEditor) {
    QVariantList agent{QStringLiteral("10102"),
                       QVariant(),
                       QVariant(),
                       QVariant(),
                       QVariant(),
                       QVariant(),
                       QVariant(),
                       QVariant()};
    // The account code goes in first and the seven empty places are filled by the call. Follow-up
    // and currency come back as 1 for 10102, matching the flags 10110 in the first test.
    EXPECT_EQ(conn->ExecSP(QStringLiteral("Agent_check_"), agent), 0);
    EXPECT_EQ(agent.value(1).toBool(), false);
    EXPECT_EQ(agent.value(2).toInt(), 1);
    EXPECT_EQ(agent.value(4).toInt(), 1); // currency
    EXPECT_EQ(agent.value(6).toInt(), 1); // follow-up
    // 10103 has subsidiaries on a second level, so it cannot take rows itself.
    QVariantList wrong{QStringLiteral("10103")};
    EXPECT_EQ(conn->ExecSP(QStringLiteral("Agent_check_"), wrong), -1);

    // Here -1 stands for a detail that cannot be used, such as the inactive 0002, and -2 for a
    // detail that exists but whose group is not linked to the account.
    auto det = [&](const char* a, const char* d) {
        QVariantList v{QString::fromLatin1(a), QString::fromLatin1(d)};
        return conn->ExecSP(QStringLiteral("Det_check"), v);
    };
    EXPECT_EQ(det("10102", "0001"), 0);
    EXPECT_EQ(det("10102", "0002"), -1);
    EXPECT_EQ(det("10102", "0101"), -2);
    // Looks at the cost centre code alone; whether it suits a given account is the question of
    // `Agent_cost_check` below.
    auto cost = [&](const char* code) {
        QVariantList v{QString::fromLatin1(code)};
        return conn->ExecSP(QStringLiteral("cost_check"), v);
    };
    EXPECT_EQ(cost("01"), 0);
    EXPECT_EQ(cost("7"), -1);
    // The verdict is the text in the third argument, empty when the pair is allowed.
    auto pair = [&](const char* a, const char* c) {
        QVariantList v{QString::fromLatin1(a), QString::fromLatin1(c), QVariant()};
        conn->ExecSP(QStringLiteral("Agent_cost_check"), v);
        return v.value(2).toString();
    };
    EXPECT_EQ(pair("30101", "01"), QString());
    EXPECT_EQ(pair("30101", "02"), QStringLiteral("مركز ارزش نادرست است"));

    QVariantList desc{QStringLiteral("10102"),
                      QStringLiteral("1"),
                      QStringLiteral("2"),
                      QVariant(),
                      QVariant(),
                      QVariant(),
                      QVariant()};
    EXPECT_EQ(conn->ExecSP(QStringLiteral("Return_Account_Desc"), desc), 0);
    // Three codes go in and four descriptions come out, so the comparison starts at index 3.
    // Detail 1 and cost centre 2 are found although typed without leading zeros.
    EXPECT_EQ(desc.mid(3), (QVariantList{QStringLiteral("موجودي نقد"), QStringLiteral("بانك"),
                                         QStringLiteral("بانك ملي"), QStringLiteral("فروش")}));
}

// Every state in which a voucher may not be changed refuses head and row writes with its message,
// never with -1.
TEST_P(VoucherProceduresTest, WritesAreRefusedByTheVoucherState) {
    // User 2 saves a voucher, `change` puts it or its surroundings into the state, then `user`
    // tries to write. An empty `message` means that the writes must succeed.
    struct Case {
        const char* name;
        const char* change; // statement applied to the stored voucher
        qint64 user;
        const char* group;
        const char* message;
    };
    // The voucher is dated 040110, so the block date 040201 covers it. In the administrators case
    // it belongs to user 7, so that user 1 gets through by his group and not by owning it.
    const Case cases[] = {
        {"reviewed", "UPDATE AccountMaster SET CONF_IN = 1, IN_date = '040111'", 2, "حسابداران",
         "اين سند قابل ويرايش نمي باشد"},
        {"final", "UPDATE AccountMaster SET ACC_DOC_NO = 1", 2, "حسابداران", "اين سند قابل ويرايش نمي باشد"},
        {"subsystem", "UPDATE AccountMaster SET subsystem_code = 2", 2, "حسابداران",
         "اين سند قابل ويرايش نمي باشد"},
        {"another user's", "", 3, "حسابداران", "اين سند قابل ويرايش نمي باشد"},
        {"view-only grant",
         "INSERT INTO AccessToOtherDocs (MasterUserid, DetailUserid, Access) VALUES (3, 2, 0)", 3,
         "حسابداران", "اين سند قابل ويرايش نمي باشد"},
        {"closed year", "UPDATE FinantialYear SET YearOff = 1 WHERE YearValue = 1404", 2, "حسابداران",
         "به اين تاريخ امكان ثبت اطلاعات وجود ندارد"},
        {"blocked",
         "INSERT INTO Preferences (PreferenceKey, PrefVarCharValue, PrefState) VALUES ('blockdate', "
         "'040201', 1)",
         2, "حسابداران", "به اين تاريخ امكان ثبت اطلاعات وجود ندارد"},
        {"administrators", "UPDATE AccountMaster SET userid = 7, CONF_IS = 7", 1, "مدير سيستم", ""},
        {"edit grant", "INSERT INTO AccessToOtherDocs (MasterUserid, DetailUserid, Access) VALUES (3, 2, 1)",
         3, "حسابداران", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database, so vouchers, grants and the block date are removed and the
        // year is opened again; otherwise a closed year left by one case would stop the next from
        // saving.
        db().execAll({QStringLiteral("DELETE FROM AccountDetail"),
                      QStringLiteral("DELETE FROM AccountMaster"),
                      QStringLiteral("DELETE FROM AccessToOtherDocs"),
                      QStringLiteral("DELETE FROM Preferences WHERE PreferenceKey = 'blockdate'"),
                      QStringLiteral("UPDATE FinantialYear SET YearOff = 0 WHERE YearValue = 1404")});
        // The case before may have left the connection logged in as another user, and the voucher
        // must belong to user 2.
        logIn(*conn, 2, QStringLiteral("حسابداران"));
        const Saved v =
            saveVoucher(*conn, QStringLiteral("040110"), {{"10101--", 10, 0}, {"30101--01", 0, 10}});
        ASSERT_EQ(v.result, 0) << conn->FirstErrorText().toStdString();
        const QVariant row = conn->Scalar(QStringLiteral("SELECT MIN(Uniqueid) FROM AccountDetail"));
        if (*c.change) db().exec(QString::fromUtf8(c.change));
        logIn(*conn, c.user, QString::fromUtf8(c.group));
        const QString message = QString::fromUtf8(c.message);
        const int expected = message.isEmpty() ? 0 : CConnection::kCallFailed;
        conn->ClearErrors();
        // The version is read at this moment, after the state was changed, so a stale version
        // cannot be the cause of the result.
        EXPECT_EQ(
            updateHead(*conn, v.id, v.number, QStringLiteral("040110"), QStringLiteral("x"), version(v.id)),
            expected);
        EXPECT_EQ(conn->FirstErrorText(), message);
        conn->ClearErrors();
        EXPECT_EQ(updateRow(*conn, row, v.id, 1, QStringLiteral("10101--"), 10, 0), expected);
        EXPECT_EQ(conn->FirstErrorText(), message);
        conn->ClearErrors();
        EXPECT_EQ(insertRow(*conn, v.id, 3, QStringLiteral("10101--"), 1, 0), expected);
        EXPECT_EQ(conn->FirstErrorText(), message);
        // A row taken out in the editor goes through the same checks.
        conn->ClearErrors();
        QVariantList one{row, v.id};
        EXPECT_EQ(conn->ExecSP(QStringLiteral("Delete_AccountDetail"), one), expected);
        EXPECT_EQ(conn->FirstErrorText(), message);
        if (!message.isEmpty()) {
            // Still the two rows of the save: neither the inserted row 3 nor the deletion took
            // effect.
            EXPECT_EQ(count(QStringLiteral("AccountDetail")), 2);
        }
        conn->ClearErrors();
        QVariantList del{v.id.toString()};
        // Deleting the whole voucher follows the same rules as changing it, so the expected status
        // is the same.
        EXPECT_EQ(conn->ExecSP(QStringLiteral("Delete_Doc_All_Data"), del), expected);
        EXPECT_EQ(count(QStringLiteral("AccountMaster")), message.isEmpty() ? 0 : 1);
    }

    // A head dated in a closed year or an issuing subsystem that is not editable is not created.
    logIn(*conn, 2, QStringLiteral("حسابداران"));
    conn->ClearErrors();
    // 030110 falls in 1403, which is closed, although the session itself works in 1404.
    const Saved closed = insertHead(*conn, QString(), QStringLiteral("030110"));
    EXPECT_EQ(closed.result, CConnection::kCallFailed);
    // The id stays null, so a caller cannot go on to add rows to a head that was never written.
    EXPECT_TRUE(closed.id.isNull());
    EXPECT_EQ(conn->FirstErrorText(), kDateRefused);
    // The "2" is the issuing subsystem, the same code that makes a stored voucher uneditable in
    // the cases above.
    EXPECT_EQ(insertHead(*conn, QString(), QStringLiteral("040110"), 0, QStringLiteral("2")).result,
              CConnection::kCallFailed);
    // Without a login nothing is written.
    auto anonymous = connect();
    // This connection was opened but never logged in, so there is no user to own the voucher.
    EXPECT_EQ(insertHead(*anonymous, QString(), QStringLiteral("040110")).result, CConnection::kCallFailed);
}

// Temporary numbers run from 1 to 2,147,483,647: a typed number outside the range, or no number,
// is refused and never replaced; numbers stored outside it do not stop the year's numbering.
TEST_P(VoucherProceduresTest, TemporaryNumbersStayWithinTheirRange) {
    const QString bad = QStringLiteral("شماره موقت بايد عددي از 1 تا 2147483647 باشد");
    struct Case {
        const char* typed;
        const char* stored; // nullptr: refused
    } cases[] = {{"9223372036854775807", nullptr},
                 {"12345678901", nullptr},
                 {"0", nullptr},
                 {"12a", nullptr},
                 {"۱۲", "12"},
                 {"٠٠٧", "7"},
                 {"2147483647", "2147483647"}};
    // 9223372036854775807 still fits 64 bits but not the range, so it must not pass as a mere
    // integer. Persian and Arabic digits are turned into Latin ones and leading zeros dropped: ٠٠٧
    // is stored as 7.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        conn->ClearErrors();
        const Saved s = insertHead(*conn, QString::fromUtf8(c.typed), QStringLiteral("040110"));
        if (!c.stored) {
            EXPECT_EQ(s.result, CConnection::kCallFailed);
            EXPECT_EQ(conn->FirstErrorText(), bad);
            continue;
        }
        ASSERT_EQ(s.result, 0) << conn->FirstErrorText().toStdString();
        EXPECT_EQ(s.number, QString::fromLatin1(c.stored));
    }
    // The year's last number is taken: no automatic number is left for it, and the message says so.
    conn->ClearErrors();
    // 12, 7 and 2147483647 are stored now. The next number would be 2147483648, so the insert is
    // refused and does not wrap around or fall back to a gap.
    EXPECT_EQ(insertHead(*conn, QString(), QStringLiteral("040111")).result, CConnection::kCallFailed);
    EXPECT_EQ(conn->FirstErrorText(), QStringLiteral("شماره موقتي براي اين سال باقي نمانده است"));
    // A number written outside the range by other means is skipped.
    db().exec(QStringLiteral("DELETE FROM AccountMaster WHERE ACC_DOC_TEMP_NO = '2147483647'"));
    // Twenty digits are too many even for 64 bits, so a numbering query that converted the stored
    // texts without a check could fail on this one.
    db().exec(QStringLiteral("UPDATE AccountMaster SET ACC_DOC_TEMP_NO = '99999999999999999999' WHERE "
                             "ACC_DOC_TEMP_NO = '7'"));
    conn->ClearErrors();
    const Saved next = insertHead(*conn, QString(), QStringLiteral("040112"));
    ASSERT_EQ(next.result, 0) << conn->FirstErrorText().toStdString();
    // With the largest number deleted and 7 replaced, 12 is the highest left inside the range, and
    // 13 follows.
    EXPECT_EQ(next.number, QStringLiteral("13"));
    // Leaving the number box with a number outside the range says so too.
    conn->ClearErrors();
    QVariantList check{QStringLiteral("99999999999"), QStringLiteral("040110"), 0, QVariant()};
    // A number outside the range makes the call itself fail; it is not reported as free or taken
    // through the fourth argument.
    EXPECT_EQ(conn->ExecSP(QStringLiteral("Temp_check"), check), CConnection::kCallFailed);
    EXPECT_EQ(conn->FirstErrorText(), bad);
}

// The server takes only real days: no month 13, no day 0, no day past the month's end.
TEST_P(VoucherProceduresTest, ImpossibleDatesAreRefused) {
    // Dates are two digits each of year, month and day. The first six months have 31 days, so
    // 040631 is real; month 7 ends at 30; and month 12 of 1404, not a leap year, ends at 29, so
    // 041230 is refused.
    struct Case {
        const char* date;
        bool taken;
    } cases[] = {{"041399", false}, {"041231", false}, {"041230", false}, {"040100", false},
                 {"040732", false}, {"040631", true},  {"041229", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        conn->ClearErrors();
        const Saved s = insertHead(*conn, QString(), QString::fromLatin1(c.date));
        EXPECT_EQ(s.result == 0, c.taken) << conn->FirstErrorText().toStdString();
        if (!c.taken) {
            EXPECT_EQ(conn->FirstErrorText(), QStringLiteral("به اين تاريخ امكان ثبت اطلاعات وجود ندارد"));
        }
    }
    // One head for each of the two real dates; the refused ones wrote nothing.
    EXPECT_EQ(count(QStringLiteral("AccountMaster")), 2);
}

// Texts longer than their column or holding a NUL are refused alike on both engines, with one
// Persian message, and nothing is written.
TEST_P(VoucherProceduresTest, TextsBeyondTheirColumnOrWithNulAreRefused) {
    const QString bad = QStringLiteral("متن وارد شده از اندازه ستون بيشتر است يا نويسه نادرست دارد");
    // Calls the procedure with its full argument list, so that the description, the eleventh
    // value, can be varied while the rest stays valid.
    auto head = [&](const QString& description) {
        QVariantList v{QString(),   QStringLiteral("040110"), 0,          0,         QStringLiteral("5"),
                       99,          QStringLiteral("040101"), 99,         0,         0,
                       description, QStringLiteral("1"),      QVariant(), QVariant()};
        conn->ClearErrors();
        return conn->ExecSP(QStringLiteral("Insert_AccountMaster"), v);
    };
    // One character over the limit; the insert of exactly 1000 further down must pass, which pins
    // the boundary from both sides.
    EXPECT_EQ(head(QString(1001, QLatin1Char('x'))), CConnection::kCallFailed);
    EXPECT_EQ(conn->FirstErrorText(), bad);
    // The NUL is joined in as a QChar, so the text really has three characters and is not cut at
    // the NUL before it is sent.
    EXPECT_EQ(head(QStringLiteral("a") + QChar(0) + QStringLiteral("b")), CConnection::kCallFailed);
    EXPECT_EQ(conn->FirstErrorText(), bad);
    EXPECT_EQ(count(QStringLiteral("AccountMaster")), 0);
    EXPECT_EQ(head(QString(1000, QLatin1Char('x'))), 0) << conn->FirstErrorText().toStdString();

    const Saved v = insertHead(*conn, QString(), QStringLiteral("040111"));
    ASSERT_EQ(v.result, 0);
    // An otherwise valid row whose fifteenth value has 51 characters, too long for its column. The
    // message is the same as for the head.
    QVariantList row{v.id,
                     1,
                     QStringLiteral("10101--"),
                     QStringLiteral("رديف"),
                     QStringLiteral(" "),
                     QStringLiteral(" "),
                     5,
                     0,
                     99,
                     0,
                     0,
                     0,
                     0,
                     QString(),
                     QString(51, QLatin1Char('7')),
                     QVariant(),
                     0};
    conn->ClearErrors();
    EXPECT_EQ(conn->ExecSP(QStringLiteral("Insert_accountDetail1"), row), CConnection::kCallFailed);
    EXPECT_EQ(conn->FirstErrorText(), bad);
    EXPECT_EQ(count(QStringLiteral("AccountDetail")), 0);
}

// Each write asks the session for the rights of the windows that call it; called directly
// without them it is refused and writes nothing.
TEST_P(VoucherProceduresTest, WritesNeedTheRightsOfTheirWindows) {
    // The voucher type is the user's, as the lists that review need.
    db().exec(QStringLiteral("INSERT INTO UserType (UserID, TypeID) VALUES (2, 1)"));
    const Saved v = saveVoucher(*conn, QStringLiteral("040110"), {{"10101--", 10, 0}, {"30101--01", 0, 10}});
    ASSERT_EQ(v.result, 0) << conn->FirstErrorText().toStdString();
    const QVariant row = conn->Scalar(QStringLiteral("SELECT MIN(Uniqueid) FROM AccountDetail"));
    // The four flags are enabled, add, edit and delete, in that order, as the case names below
    // bear out: `add` lacks edit and delete, `removeOnly` lacks add and edit.
    const server::SessionRight add{true, true, false, false}, all{true, true, true, true},
        enabled{true, false, false, false}, removeOnly{true, false, false, true};
    struct Case {
        const char* name;
        // Rights are looked up by the name of a window or button, so full rights under one name
        // give nothing under another.
        QHash<QString, server::SessionRight> rights;
        std::function<int()> call;
        bool refused;
    };
    // Shared by the last two cases, which differ in their rights alone: full rights on `mnu22` do
    // not allow a review, while a review button that is merely enabled does.
    auto review = [&] {
        QVariantList r{v.id, 1};
        return conn->ExecSP(QStringLiteral("Review_AccountMaster"), r);
    };
    // The order matters: the accepted review comes last because it changes the voucher, and the
    // cases before it rely on an unreviewed one.
    const Case cases[] = {
        {"row update without edit",
         {{"mnu22", add}},
         [&] { return updateRow(*conn, row, v.id, 1, QStringLiteral("10101--"), 99, 0); },
         true},
        {"new head without rights",
         {{"mnu11", all}},
         [&] { return insertHead(*conn, QString(), "040111").result; },
         true},
        {"queued deletion without edit",
         {{"mnu22", add}},
         [&] {
             QVariantList one{row, v.id};
             return conn->ExecSP(QStringLiteral("Delete_AccountDetail"), one);
         },
         true},
        {"to note without add or edit",
         {{"mnu22", removeOnly}},
         [&] {
             QVariantList n{v.id};
             return conn->ExecSP(QStringLiteral("Note_AccountMaster"), n);
         },
         true},
        {"review without its buttons", {{"mnu22", all}}, review, true},
        {"review with one of its buttons", {{"cmdnobarrasi", enabled}}, review, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the session's rights with just those of the case; the user stays the owner of
        // the voucher, so ownership cannot be what refuses him.
        setTestSession(*conn, 2, QStringLiteral("حسابداران"), 1404, c.rights);
        conn->ClearErrors();
        const int r = c.call();
        EXPECT_EQ(r == CConnection::kCallFailed, c.refused) << conn->FirstErrorText().toStdString();
        // The checks below describe an untouched voucher and do not apply to the review that
        // succeeds.
        if (!c.refused) continue;
        EXPECT_EQ(conn->FirstErrorText(), QStringLiteral("اجازه اين كار را نداريد"));
        // A refusal must be recognisable as such, so that a client can tell a missing right from a
        // technical failure.
        EXPECT_TRUE(conn->FirstErrorIsRefusal());
        EXPECT_EQ(count(QStringLiteral("AccountMaster")), 1);
        EXPECT_EQ(count(QStringLiteral("AccountDetail")), 2);
        // The refused row update tried to write 99; the stored debit is still the 10 of the save.
        EXPECT_EQ(
            Money::fromColumn(conn->Scalar(QStringLiteral("SELECT Debit_Amount FROM AccountDetail WHERE "
                                                          "Uniqueid = ?"),
                                           {row})),
            Money::fromRials(10));
        EXPECT_EQ(conn->Scalar(QStringLiteral("SELECT Note FROM AccountMaster")).toInt(), 0);
    }
    // The deletion right of the voucher list's delete button is enough to delete a voucher.
    setTestSession(*conn, 2, QStringLiteral("حسابداران"));
    // A second voucher is needed, since the first has been reviewed and could be refused for its
    // state. It is saved before the rights are narrowed, as the narrowed session could not create
    // it.
    const Saved other =
        saveVoucher(*conn, QStringLiteral("040112"), {{"10101--", 5, 0}, {"30101--01", 0, 5}});
    ASSERT_EQ(other.result, 0) << conn->FirstErrorText().toStdString();
    // `cmddocdelete` is merely enabled, with no delete flag and no right on `mnu22`, and that must
    // be enough.
    setTestSession(*conn, 2, QStringLiteral("حسابداران"), 1404, {{"cmddocdelete", enabled}});
    QVariantList del{other.id.toString()};
    EXPECT_EQ(conn->ExecSP(QStringLiteral("Delete_Doc_All_Data"), del), 0)
        << conn->FirstErrorText().toStdString();
    EXPECT_EQ(count(QStringLiteral("AccountMaster")), 1);
}

// A TEST_P body runs only when its suite is instantiated, so without this line none of the tests
// above would be run against an engine.
DAFTAR_ENGINES(VoucherProceduresTest);

} // namespace
