/*
 * Checks the procedures behind the head of a note: inserting and updating it, ending its note
 * state, reviewing it, and checking a date. The helpers build the argument lists, where the last
 * position of an insert receives the new id and that of an update carries the row version read
 * before. Tests change the session's user and rights with setTestSession, and each later call on
 * that connection runs under them. Refusals are compared by their exact message, so that a call
 * refused for another reason does not pass.
 */
#include "tests/server/VoucherFixture.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TestSession.h"

#include <gtest/gtest.h>

namespace {

const QString kBadTempNo = QStringLiteral("شماره موقت بايد عددي از 1 تا 2147483647 باشد");
const QString kOtherYear = QStringLiteral("تاريخ سند با سال سيستم مغاير است");
const QString kNoRight = QStringLiteral("اجازه اين كار را نداريد");

// The note window's head save: AccountMaster_Insert_ and AccountMaster_Update_.
class NoteHeadProceduresTest : public VoucherDbTest {
protected:
    // The defaults make a head that is accepted, so a test sets just the field it is about. number
    // is a variant because it is passed both as an integer and as typed text.
    struct Head {
        QVariant number = 0;
        QString date = QStringLiteral("040110");
        QString description = QStringLiteral("يادداشت");
        QString type = QStringLiteral("1");
    };
    // Returns the procedure's result. The call writes the new id into the last element of the
    // list, which is why the list is a variable and is read after the call.
    int insert(const Head& h, QVariant* id = nullptr) {
        conn->ClearErrors();
        QVariantList v{h.number, h.date, QStringLiteral("5"), h.description, h.type, QVariant()};
        const int r = conn->ExecSP(QStringLiteral("AccountMaster_Insert_"), v);
        if (id) *id = v.value(5);
        return r;
    }
    // The version must be one read from the head as it stands now; any change to the head in
    // between makes it stale.
    int update(const QVariant& id, const Head& h, const QVariant& rowVersion) {
        conn->ClearErrors();
        QVariantList v{id, h.number, h.date, h.description, h.type, rowVersion};
        return conn->ExecSP(QStringLiteral("AccountMaster_Update_"), v);
    }
    // The head's row version, as the note window reads it with the head.
    QVariant version(const QVariant& id) {
        return conn->Scalar(QStringLiteral("SELECT TimeStamp FROM AccountMaster WHERE Uniqueid = ?"), {id});
    }
    QString numberOf(const QVariant& id) {
        return conn
            ->Scalar(QStringLiteral("SELECT ACC_DOC_TEMP_NO FROM AccountMaster WHERE Uniqueid = ?"), {id})
            .toString();
    }
};

TEST_P(NoteHeadProceduresTest, NewHeadIsANoteOfTheLoginNumberedNextForZero) {
    const QList<Row> balanced{{"10101--", 10, 0}, {"30101--01", 0, 10}};
    // A voucher already holds number 5, so the first head that asks for the next number gets 6.
    // Notes and vouchers draw on one sequence.
    ASSERT_EQ(saveVoucher(*conn, QStringLiteral("040105"), balanced, 0, QStringLiteral("5")).number,
              QStringLiteral("5"));
    struct Case {
        QVariant typed;
        const char* expected;
    };
    // The heads stay in the table from case to case, so the order matters: 0, "0" and an empty
    // text take 6, 7 and 8. The last case is 20 in Persian digits; it is read as the same number,
    // which the case before has taken, and so becomes 21.
    const Case cases[] = {{0, "6"},
                          {QStringLiteral("0"), "7"},
                          {QString(), "8"},
                          {QStringLiteral("20"), "20"},
                          {QStringLiteral("۲۰"), "21"}}; // a taken number gives the next free one
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        Head h;
        h.number = c.typed;
        QVariant id;
        ASSERT_EQ(insert(h, &id), 0) << conn->FirstErrorText().toStdString();
        EXPECT_EQ(numberOf(id), QString::fromLatin1(c.expected));
        // The new head is a note of user 2 with the subsystem code 5 that insert passes. Nobody
        // has reviewed it, and ACC_DOC_NO stays null because its number goes into ACC_DOC_TEMP_NO.
        Recordset r = conn->OpenRecordset(
            QStringLiteral("SELECT Note, CONF_IS, userid, subsystem_code, Typeid, Description, CONF_IN, "
                           "ACC_DOC_NO FROM AccountMaster WHERE Uniqueid = ?"),
            {id});
        EXPECT_EQ(r.Fields(0).toInt(), 1);
        EXPECT_EQ(r.Fields(1).toInt(), 2);
        EXPECT_EQ(r.Fields(2).toInt(), 2);
        EXPECT_EQ(r.Fields(3).toInt(), 5);
        EXPECT_EQ(r.Fields(4).toInt(), 1);
        EXPECT_EQ(r.Fields(5).toString(), QStringLiteral("يادداشت"));
        EXPECT_TRUE(r.Fields(6).isNull());
        EXPECT_TRUE(r.Fields(7).isNull());
    }
}

TEST_P(NoteHeadProceduresTest, BadHeadIsRefusedWithItsMessageAndNothingWritten) {
    // Makes a description compulsory, which the last case relies on.
    db().exec(QStringLiteral(
        "INSERT INTO Preferences (PreferenceKey, PrefVarCharValue, PrefState) VALUES ('SanadDesc', 'y', 1)"));
    struct Case {
        const char* name;
        Head head;
        QString message;
    };
    // Returns a valid head with one change, so each case has a single cause for its refusal.
    auto with = [](auto change) {
        Head h;
        change(h);
        return h;
    };
    // The twelfth month has no day 31, 04011 has five digits, and 030110 is a real date of another
    // year. 2147483648 is one past the largest number accepted, and a description of blanks counts
    // as none.
    const Case cases[] = {
        {"no real day", with([](Head& h) { h.date = QStringLiteral("041231"); }),
         QStringLiteral("تاريخ سند درست وارد نشده است")},
        {"not a date", with([](Head& h) { h.date = QStringLiteral("04011"); }),
         QStringLiteral("تاريخ سند درست وارد نشده است")},
        {"another year", with([](Head& h) { h.date = QStringLiteral("030110"); }), kOtherYear},
        {"a number that is no number", with([](Head& h) { h.number = QStringLiteral("12a"); }), kBadTempNo},
        {"a number past the range", with([](Head& h) { h.number = QStringLiteral("2147483648"); }),
         kBadTempNo},
        {"a negative number", with([](Head& h) { h.number = -3; }), kBadTempNo},
        {"no type", with([](Head& h) { h.type = QString(); }), QStringLiteral("نوع سند انتخاب نشده است")},
        {"an unknown type", with([](Head& h) { h.type = QStringLiteral("9"); }),
         QStringLiteral("نوع سند انتخاب نشده است")},
        {"no description while it is required", with([](Head& h) { h.description = QStringLiteral("  "); }),
         QStringLiteral("شرح سند وارد نشده است")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(insert(c.head), CConnection::kCallFailed);
        EXPECT_EQ(conn->FirstErrorText(), c.message);
        // The table was empty at the start, so zero rows after each case proves that a refusal
        // leaves no partly written head.
        EXPECT_EQ(count(QStringLiteral("AccountMaster")), 0);
    }
    // The same checks guard a change.
    QVariant id;
    // This head has to be inserted after the first loop, which counts on an empty table.
    ASSERT_EQ(insert(Head{}, &id), 0) << conn->FirstErrorText().toStdString();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The version is read afresh for each case, so the refusal comes from the head's content
        // and not from a stale version.
        EXPECT_EQ(update(id, c.head, version(id)), CConnection::kCallFailed);
        EXPECT_EQ(conn->FirstErrorText(), c.message);
        // editenum goes up with a successful update, so 0 shows that none got through. With one
        // head in the table the query needs no condition.
        EXPECT_EQ(conn->Scalar(QStringLiteral("SELECT editenum FROM AccountMaster")).toInt(), 0);
    }
}

TEST_P(NoteHeadProceduresTest, UpdateWritesThePanelsFieldsOnlyOnTheVersionRead) {
    QVariant id;
    ASSERT_EQ(insert(Head{}, &id), 0) << conn->FirstErrorText().toStdString();
    // Kept for later: the updates below make this version stale.
    const QVariant loaded = version(id);
    Head changed;
    changed.number = QStringLiteral("7");
    changed.date = QStringLiteral("040111");
    changed.description = QStringLiteral("اصلاح");
    ASSERT_EQ(update(id, changed, loaded), 0) << conn->FirstErrorText().toStdString();
    Recordset r = conn->OpenRecordset(QStringLiteral("SELECT ACC_DOC_TEMP_NO, ISSUE_DATE, Description, Note, "
                                                     "editenum FROM AccountMaster WHERE Uniqueid = ?"),
                                      {id});
    EXPECT_EQ(r.Fields(0).toString(), QStringLiteral("7"));
    EXPECT_EQ(r.Fields(1).toString(), QStringLiteral("040111"));
    EXPECT_EQ(r.Fields(2).toString(), QStringLiteral("اصلاح"));
    EXPECT_EQ(r.Fields(3).toInt(), 1); // still a note
    EXPECT_EQ(r.Fields(4).toInt(), 1);

    // Number 0 keeps the head's number; a stale or missing version changes nothing.
    changed.number = 0;
    // For an update, 0 means no change of number, unlike an insert, where it asks for the next
    // one.
    EXPECT_EQ(update(id, changed, version(id)), 0) << conn->FirstErrorText().toStdString();
    EXPECT_EQ(numberOf(id), QStringLiteral("7"));
    changed.description = QStringLiteral("ديرتر");
    // A stale version is answered with -1, and a null version is treated the same way instead of
    // skipping the check.
    EXPECT_EQ(update(id, changed, loaded), -1);
    EXPECT_EQ(update(id, changed, QVariant()), -1);
    EXPECT_EQ(conn->Scalar(QStringLiteral("SELECT Description FROM AccountMaster")).toString(),
              QStringLiteral("اصلاح"));

    // A reviewed head is not the panel's to change.
    db().exec(QStringLiteral("UPDATE AccountMaster SET CONF_IN = 1"));
    // The version is read after the head was marked as reviewed, so the review alone can be what
    // refuses the change.
    EXPECT_EQ(update(id, changed, version(id)), CConnection::kCallFailed);
    EXPECT_EQ(conn->FirstErrorText(), QStringLiteral("اين سند قابل ويرايش نمي باشد"));
}

TEST_P(NoteHeadProceduresTest, InsertNeedsAddAndUpdateEditOnTheVoucherList) {
    QVariant id;
    // Inserted under the fixture's own session, so that there is a head to update before the
    // rights are narrowed.
    ASSERT_EQ(insert(Head{}, &id), 0) << conn->FirstErrorText().toStdString();
    const server::SessionRight add{true, true, false, false}, edit{true, false, true, false};
    // The session now holds the right to edit on mnu22 but not to add, and further down the other
    // way round. Each procedure is tried both with and without its right.
    setTestSession(*conn, 2, QStringLiteral("حسابداران"), 1404, {{"mnu22", edit}});
    EXPECT_EQ(insert(Head{}), CConnection::kCallFailed);
    EXPECT_EQ(conn->FirstErrorText(), kNoRight);
    EXPECT_EQ(update(id, Head{}, version(id)), 0) << conn->FirstErrorText().toStdString();
    setTestSession(*conn, 2, QStringLiteral("حسابداران"), 1404, {{"mnu22", add}});
    EXPECT_EQ(update(id, Head{}, version(id)), CConnection::kCallFailed);
    EXPECT_EQ(conn->FirstErrorText(), kNoRight);
    EXPECT_EQ(insert(Head{}), 0) << conn->FirstErrorText().toStdString();
    // The first head and the last insert make two; the refused insert added nothing.
    EXPECT_EQ(count(QStringLiteral("AccountMaster")), 2);
}

// Leaving the note state checks the right on its button and that the user sees the head.
TEST_P(NoteHeadProceduresTest, LeavingTheNoteStateNeedsItsRightAndAHeadTheUserSees) {
    // Grants voucher type 1 to user 2. User 3 gets no such grant in this test.
    db().exec(QStringLiteral("INSERT INTO UserType (UserID, TypeID) VALUES (2, 1)"));
    const Saved own =
        saveVoucher(*conn, QStringLiteral("040110"), {{"10101--", 10, 0}, {"30101--01", 0, 10}}, 1);
    ASSERT_EQ(own.result, 0) << conn->FirstErrorText().toStdString();
    // Gives the status from the procedure's second argument as text, or the message if the call
    // was refused, so one comparison covers both outcomes.
    auto unnote = [&](const QVariant& id) {
        conn->ClearErrors();
        QVariantList v{id, QVariant()};
        return conn->ExecSP(QStringLiteral("Unnote_AccountMaster"), v) == 0 ? v.value(1).toString()
                                                                            : conn->FirstErrorText();
    };
    const server::SessionRight all{true, true, true, true};
    // All four rights on mnu22 are not enough: the button's right is a separate one, and this
    // session lacks it.
    setTestSession(*conn, 2, QStringLiteral("حسابداران"), 1404, {{"mnu22", all}});
    EXPECT_EQ(unnote(own.id), kNoRight);
    // Another user's head, not granted to this one.
    setTestSession(*conn, 3, QStringLiteral("حسابداران"));
    // The message now concerns the head and not the right, so user 3 got past the check of the
    // right and was stopped by the head itself.
    EXPECT_EQ(unnote(own.id), QStringLiteral("اين سند قابل ويرايش نمي باشد"));
    setTestSession(*conn, 2, QStringLiteral("حسابداران"));
    // The first call ends the note state and answers 0. The same call again answers 3 and is no
    // error.
    EXPECT_EQ(unnote(own.id), QStringLiteral("0"));
    EXPECT_EQ(unnote(own.id), QStringLiteral("3")); // no note any more
    EXPECT_EQ(
        conn->Scalar(QStringLiteral("SELECT Note FROM AccountMaster WHERE Uniqueid = ?"), {own.id}).toInt(),
        0);
}

// Review passes notes over as the windows do, and refuses a head the user does not see.
TEST_P(NoteHeadProceduresTest, ReviewPassesNotesOverAndNeedsAHeadTheUserSees) {
    const QList<Row> balanced{{"10101--", 10, 0}, {"30101--01", 0, 10}};
    const Saved note = saveVoucher(*conn, QStringLiteral("040110"), balanced, 1);
    const Saved voucher = saveVoucher(*conn, QStringLiteral("040111"), balanced, 0);
    ASSERT_EQ(note.result, 0) << conn->FirstErrorText().toStdString();
    ASSERT_EQ(voucher.result, 0) << conn->FirstErrorText().toStdString();
    // Gives 1 when the review changed, 0 when there was nothing to do, or the message of a
    // refusal.
    auto review = [&](const QVariant& id, int on) {
        conn->ClearErrors();
        QVariantList v{id, on};
        const int r = conn->ExecSP(QStringLiteral("Review_AccountMaster"), v);
        return r == CConnection::kCallFailed ? conn->FirstErrorText() : QString::number(r);
    };
    auto reviewer = [&](const QVariant& id) {
        return conn->Scalar(QStringLiteral("SELECT CONF_IN FROM AccountMaster WHERE Uniqueid = ?"), {id});
    };
    // User 2 owns both heads; their type is not yet granted to him.
    setTestSession(*conn, 2, QStringLiteral("حسابداران"));
    // Owning the head is not enough: without a grant for its type the owner is refused as well.
    EXPECT_EQ(review(voucher.id, 1), QStringLiteral("اين سند قابل ويرايش نمي باشد"));
    // Both users get the type, so the later refusal of user 3 cannot come from a missing grant.
    db().exec(QStringLiteral("INSERT INTO UserType (UserID, TypeID) VALUES (2, 1), (3, 1)"));
    // A note is passed over with 0 and no error, and its reviewer stays null.
    EXPECT_EQ(review(note.id, 1), QStringLiteral("0"));
    EXPECT_TRUE(reviewer(note.id).isNull());
    // Another user's head, not granted to user 3.
    setTestSession(*conn, 3, QStringLiteral("حسابداران"));
    EXPECT_EQ(review(voucher.id, 1), QStringLiteral("اين سند قابل ويرايش نمي باشد"));
    EXPECT_TRUE(reviewer(voucher.id).isNull());
    setTestSession(*conn, 2, QStringLiteral("حسابداران"));
    EXPECT_EQ(review(voucher.id, 1), QStringLiteral("1"));
    // CONF_IN holds the id of the user who reviewed, here 2.
    EXPECT_EQ(reviewer(voucher.id).toInt(), 2);
    EXPECT_EQ(review(voucher.id, 1), QStringLiteral("0")); // the first review stands
    // Reviewing with 0 takes the review back and sets CONF_IN to null again.
    EXPECT_EQ(review(voucher.id, 0), QStringLiteral("1"));
    EXPECT_TRUE(reviewer(voucher.id).isNull());
}

TEST_P(NoteHeadProceduresTest, DateCheckTakesTheDateAsANumber) {
    // The call itself succeeds for bad dates too; the verdict is in the second argument, 0 for a
    // usable date and -1 for any other.
    auto check = [&](const QVariant& date) {
        QVariantList v{date, QVariant()};
        EXPECT_EQ(conn->ExecSP(QStringLiteral("Temp_check_"), v), 0) << conn->FirstErrorText().toStdString();
        return v.value(1).toInt();
    };
    // As a number the date loses its leading zero, so 40110.0 has to be read as 040110.
    EXPECT_EQ(check(40110.0), 0);  // 040110, of the open year
    EXPECT_EQ(check(30110.0), -1); // of the closed year
    EXPECT_EQ(check(41231.0), -1); // no real day
    // A negative number is answered like any bad date, not with a failed call.
    EXPECT_EQ(check(-1.0), -1);
}

DAFTAR_ENGINES(NoteHeadProceduresTest);

} // namespace
