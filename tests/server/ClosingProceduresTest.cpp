/*
 * Exercises the stored procedures that keep the year-closing rule sets and their lines, and the
 * one that writes closing rows under a voucher head. The tests build sets and lines with the
 * fixture's addSet and addLine, then call procedures through conn with positional arguments, some
 * of whose slots come back filled. addLine answers an empty string when the line was written and
 * the refusal text otherwise. Refusals are therefore checked twice: by their answer, and by a row
 * count showing that nothing was left behind.
 */
#include "tests/server/ClosingFixture.h"

#include <gtest/gtest.h>

namespace {

const QString kRepeated = QStringLiteral("محدوده معين تكراري است");

// The rule sets and lines of the closing voucher, written through their procedures.
class ClosingProceduresTest : public ClosingDbTest {
protected:
    int lines() { return count(QStringLiteral("ClosingAgents")); }
    // CheckAgentRepeat as the window calls it; `self` is the line being changed.
    bool repeated(const QString& from, const QString& to, qint64 self = 0) {
        // Slot 3 goes in empty and comes back with the answer, so it is read only after the call.
        // Slot 4 names the line to leave out of the comparison; 0 stands for a line not yet
        // written.
        QVariantList v{yearId(), from, to, QVariant(), self};
        EXPECT_EQ(conn->ExecSP(QStringLiteral("CheckAgentRepeat"), v), 0)
            << conn->FirstErrorText().toStdString();
        return v.value(3).toBool();
    }
};

// Ranges of one year meet when they share a code, whichever set of the year holds them; codes with
// and without a second level are compared at one padded length; a line does not meet itself.
TEST_P(ClosingProceduresTest, RangesOfTheYearMayNotOverlap) {
    const qint64 first = addSet(QStringLiteral("بستن موقت")), second = addSet(QStringLiteral("بستن دوم"));
    // The stored range is 1101..1150 and its target is 3101. The target is no part of the range,
    // which is why 3101..3101 counts as free in the table below.
    ASSERT_TRUE(
        addLine(first, {QStringLiteral("1101"), QStringLiteral("1150"), QStringLiteral("3101")}).isEmpty());
    const qint64 line = conn->Scalar(QStringLiteral("SELECT MAX(Uniqueid) FROM ClosingAgents")).toLongLong();
    struct Case {
        const char *from, *to;
        bool repeated;
    } const cases[] = {
        {"1101", "1150", true},  {"1120", "1120", true},     {"1150", "1199", true},
        {"1001", "1101", true},  {"110150", "110199", true}, {"115001", "115099", false},
        {"1199", "1199", false}, {"3101", "3101", false},    {"1151", "1198", false},
    };
    // Against the stored 1101..1150, the case 1150..1199 shares the single code 1150, so both ends
    // belong to the range. Read 1150 at six digits as 115000: 115001..115099 then lies just past
    // the end, while 110150..110199 lies inside.
    for (const Case& c : cases)
        EXPECT_EQ(repeated(QString::fromLatin1(c.from), QString::fromLatin1(c.to)), c.repeated)
            << c.from << ".." << c.to;
    // The table reports this very range as taken; naming the stored line as the one being changed
    // frees it.
    EXPECT_FALSE(repeated(QStringLiteral("1101"), QStringLiteral("1150"), line));
    // The procedures that write a line ask the same.
    EXPECT_EQ(addLine(second, {QStringLiteral("1120"), QStringLiteral("1199"), QStringLiteral("3101")}),
              kRepeated);
    EXPECT_EQ(lines(), 1);
    // Shrinks the line from 1101..1150 to 1101..1120. The new range lies wholly inside the stored
    // one, so this update would be refused if the line were compared with itself.
    QVariantList same{
        line,       first,     QStringLiteral("1101"), QStringLiteral("1120"), QStringLiteral("3101"),
        QVariant(), QString(), QStringLiteral("ب"),    QStringLiteral("ب"),    2};
    EXPECT_EQ(conn->ExecSP(QStringLiteral("Update_ClosingAgents"), same), 0)
        << conn->FirstErrorText().toStdString();
    EXPECT_EQ(conn->Scalar(QStringLiteral("SELECT AgentFromTo FROM ClosingAgents")).toString(),
              QStringLiteral("1120"));
    // 1150 was the last code of the old range. The second set can take it only because the update
    // above gave it up.
    EXPECT_TRUE(
        addLine(second, {QStringLiteral("1150"), QStringLiteral("1199"), QStringLiteral("3101")}).isEmpty());
}

// A line names accounts of the chart: each end of its range and its target a subsidiary, its
// detail account and its cost centre existing ones; a refusal writes nothing.
TEST_P(ClosingProceduresTest, BadLinesAreRefusedWithTheirMessages) {
    const qint64 set = addSet(QStringLiteral("بستن"));
    // Both codes are subsidiaries of the chart, so each case below spoils one field and leaves the
    // others good.
    const QString inChart = QStringLiteral("1101"), target = QStringLiteral("3101");
    struct Case {
        const char* what;
        LineInput line;
        QString message;
    } const cases[] = {
        {"no first code", {QString(), inChart, target}, QStringLiteral("ازمعين تا معين را وارد كنيد")},
        {"no last code", {inChart, QString(), target}, QStringLiteral("ازمعين تا معين را وارد كنيد")},
        {"a first code of no subsidiary",
         {QStringLiteral("1102"), inChart, target},
         QStringLiteral("معين 1102 در سرفصل حسابها وجود ندارد")},
        {"a last code of no subsidiary",
         {inChart, QStringLiteral("11"), target},
         QStringLiteral("معين 11 در سرفصل حسابها وجود ندارد")},
        {"no target", {inChart, inChart, QString()}, QStringLiteral("به معين را وارد كنيد")},
        {"a target of no subsidiary",
         {inChart, inChart, QStringLiteral("3199")},
         QStringLiteral("معين 3199 در سرفصل حسابها وجود ندارد")},
        {"a detail account that is not there",
         {inChart, inChart, target, 999999},
         QStringLiteral("حساب تفصيلي انتخاب شده وجود ندارد")},
        {"a closed detail account",
         {inChart, inChart, target,
          conn->Scalar(QStringLiteral("SELECT Uniqueid FROM AccDetails WHERE Status = 0"))},
         QStringLiteral("حساب تفصيلي انتخاب شده وجود ندارد")},
        {"a cost centre that is not there",
         {inChart, inChart, target, QVariant(), QStringLiteral("77")},
         QStringLiteral("مركز 77 وجود ندارد")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(addLine(set, c.line), c.message) << c.what;
        // No good line is written until the loop is over, so the count has to stay at zero after
        // each case.
        EXPECT_EQ(lines(), 0) << c.what;
    }
    const qint64 detail =
        conn->Scalar(QStringLiteral("SELECT MIN(Uniqueid) FROM AccDetails WHERE Status = 1")).toLongLong();
    EXPECT_TRUE(addLine(set, {inChart, inChart, target, detail, QStringLiteral("01")}).isEmpty());
    // A detail account of 0 and a cost centre left out are both stored as NULL, as row 1 shows
    // below. The range 1120..1120 keeps clear of the 1101..1101 just written, since an overlap
    // would be refused.
    EXPECT_TRUE(addLine(set, {QStringLiteral("1120"), QStringLiteral("1120"), target, 0}).isEmpty());
    const server::RowSet r =
        db().select(QStringLiteral("SELECT DetailTo, centerno, userid FROM ClosingAgents ORDER BY Uniqueid"));
    EXPECT_EQ(r.value(0, 0).toLongLong(), detail);
    EXPECT_EQ(r.value(0, 1).toString(), QStringLiteral("01"));
    EXPECT_EQ(r.value(0, 2).toLongLong(), 2);
    EXPECT_TRUE(r.value(1, 0).isNull());
    EXPECT_TRUE(r.value(1, 1).isNull());
}

// Each write asks the session for its right on the rule window; sets are the session year's.
TEST_P(ClosingProceduresTest, WritesNeedTheRightsOfTheirWindowAndTheSessionYear) {
    // The set and its line are written before the session changes, so that the refused deletes
    // have something to spare.
    const qint64 set = addSet(QStringLiteral("بستن"));
    ASSERT_TRUE(
        addLine(set, {QStringLiteral("1101"), QStringLiteral("1199"), QStringLiteral("3101")}).isEmpty());
    const qint64 line = conn->Scalar(QStringLiteral("SELECT Uniqueid FROM ClosingAgents")).toLongLong();
    // Neither of these menu items gives the right. The refusals show in different ways: addSet
    // answers 0, addLine a message and the direct calls kCallFailed.
    logInWith({"mnu22", "mnu27"});
    EXPECT_EQ(addSet(QStringLiteral("بي اجازه")), 0);
    // 3101..3101 is clear of the stored 1101..1199, so an overlap cannot be the reason for this
    // refusal.
    EXPECT_FALSE(
        addLine(set, {QStringLiteral("3101"), QStringLiteral("3101"), QStringLiteral("1101")}).isEmpty());
    QVariantList del{line, set};
    EXPECT_EQ(conn->ExecSP(QStringLiteral("Delete_ClosingAgents"), del), CConnection::kCallFailed);
    QVariantList delSet{set};
    EXPECT_EQ(conn->ExecSP(QStringLiteral("Delete_ClosingYearMaster"), delSet), CConnection::kCallFailed);
    conn->ClearErrors();
    EXPECT_EQ(count(QStringLiteral("ClosingYearMaster")), 1);
    EXPECT_EQ(lines(), 1);

    logInWith({"mnu26"});
    // The session now holds the right, yet a set for 1403 is still refused: the right and the
    // session year are separate conditions.
    EXPECT_EQ(addSet(QStringLiteral("سال بسته"), 1, yearId(1403)), 0);
    conn->ClearErrors();
    QVariantList update{set, QStringLiteral("نهايي"), yearId(), 1};
    EXPECT_EQ(conn->ExecSP(QStringLiteral("Update_ClosingYearMaster"), update), 0);
    // A set goes with its lines.
    EXPECT_EQ(conn->ExecSP(QStringLiteral("Delete_ClosingYearMaster"), delSet), 0);
    EXPECT_EQ(count(QStringLiteral("ClosingYearMaster")), 0);
    EXPECT_EQ(lines(), 0);
}

// The rows go only under the caller's year-closing note of the range's end that has no rows yet.
TEST_P(ClosingProceduresTest, TheRowsGoOnlyUnderAFreshClosingNote) {
    const qint64 set = addSet(QStringLiteral("بستن"));
    ASSERT_TRUE(
        addLine(set, {QStringLiteral("1101"), QStringLiteral("1199"), QStringLiteral("3101")}).isEmpty());
    sourceVoucher(QStringLiteral("040110"), {{a1101, 500, 0}, {a3101, 0, 500}});
    const QString end = QStringLiteral("041229");
    // This head meets all the conditions: a note (the last argument), dated at the range's end, of
    // type 4 and without rows. Each of the others misses one: `ordinary` is not of type 4,
    // `voucher` is not a note and `withRows` already has two rows.
    const qint64 closing = sourceVoucher(end, {}, 1);
    db().exec(QStringLiteral("UPDATE AccountMaster SET Typeid = 4 WHERE Uniqueid = ?"), {closing});
    const qint64 ordinary = sourceVoucher(end, {}, 1), voucher = sourceVoucher(end, {});
    const qint64 withRows = sourceVoucher(end, {{a1101, 1, 0}, {a3101, 0, 1}}, 1);
    db().exec(QStringLiteral("UPDATE AccountMaster SET Typeid = 4 WHERE Uniqueid IN (?, ?)"),
              {voucher, withRows});
    // Answers the number of rows written, which comes back in slot 4, or -1 for a refusal. Errors
    // are cleared before and after, so that one refused call leaves nothing for the next.
    auto rowsUnder = [&](qint64 head, const QString& to) {
        conn->ClearErrors();
        QVariantList v{head, QStringLiteral("040101"), to, set, QVariant()};
        const int r = conn->ExecSP(QStringLiteral("Insert_ClosingDetail"), v);
        conn->ClearErrors();
        return r == 0 ? v.value(4).toInt() : -1;
    };
    EXPECT_EQ(rowsUnder(ordinary, end), -1);
    EXPECT_EQ(rowsUnder(voucher, end), -1);
    EXPECT_EQ(rowsUnder(withRows, end), -1);
    // The right head, but the range ends one day before the note's date, 041229.
    EXPECT_EQ(rowsUnder(closing, QStringLiteral("041228")), -1);
    // Two rows of the source voucher and two of `withRows`; the four refused calls added none.
    EXPECT_EQ(count(QStringLiteral("AccountDetail")), 4);
    // The accepted call comes last, because the rows it writes make the note unfit for another
    // one.
    EXPECT_EQ(rowsUnder(closing, end), 2);
}

DAFTAR_ENGINES(ClosingProceduresTest);

} // namespace
