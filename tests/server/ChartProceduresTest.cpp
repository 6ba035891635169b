/*
 * Checks the chart of accounts at two levels: procedures that test codes, changes and turnover,
 * and rules that hold for plain SQL too, such as refused deletes, unique codes and the folded
 * description. SetUp builds one chain from group to second-level subsidiary, one detail account
 * and one cost centre with a second level, and keeps the row ids for the tests. Procedures are
 * called with a positional list into which they write their results, so a test reads its answer
 * from the place it left empty. Tests that need turnover add voucher heads and rows themselves.
 */
#include "base/Codes.h"
#include "base/Money.h"
#include "tests/server/ChartFixture.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// G = 2, so that a typed group code differs from its filled form.
const codes::CodeLengths kLengths{2, 2, 2, 2, 3, 3, 3, 2};

// The chain has the full codes 10, 1001, 100101 and 10010102, beside detail 042 and cost centre
// 00705. Each level is inserted after the one whose id it needs, and the subsidiary and the cost
// centre are flagged as having a second level.
class ChartProceduresTest : public ChartDbTest {
protected:
    void SetUp() override {
        ChartDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Must come before the accounts: mainAccount uses the group length to place 1001 under
        // group 10.
        setLengths(kLengths);
        groupId = group(QStringLiteral("10"), QStringLiteral("دارايي جاري"));
        mainId = mainAccount(QStringLiteral("1001"), QStringLiteral("صندوق"));
        agentId = agent(mainId, QStringLiteral("01"), QStringLiteral("صندوق مركزي"), 0, 1);
        agentSubId = agentSub(agentId, QStringLiteral("02"), QStringLiteral("صندوق ريالي"));
        detailGroupId = detailGroup(QStringLiteral("1"), QStringLiteral("اشخاص"));
        detailId = detail(QStringLiteral("042"), QStringLiteral("علي رضايي"), detailGroupId);
        costId = cost(QStringLiteral("007"), QStringLiteral("اداري"), 1);
        costSubId = costSub(costId, QStringLiteral("05"), QStringLiteral("تداركات"));
    }

    int call(const QString& procedure, QVariantList& values) { return conn->ExecSP(procedure, values); }
    // Returns how many other rows hold the code, or -1 when the call itself fails. The id names
    // the row being saved, which is not counted; 0 stands for a new row.
    int duplicates(const QString& procedure, qint64 id, const QString& code) {
        QVariantList v{id, code, QVariant()};
        // Cleared first so that an error text read after the call belongs to this call.
        conn->ClearErrors();
        if (call(procedure, v) != 0) return -1;
        return v.value(2).toInt();
    }

public:
    // Public because the tests name these fields through pointers such as
    // &ChartProceduresTest::groupId. Each TEST_P body is a class derived from this one, and C++
    // does not let a derived class form such a pointer to a protected member of its base.
    qint64 groupId = 0, mainId = 0, agentId = 0, agentSubId = 0, detailGroupId = 0, detailId = 0, costId = 0,
           costSubId = 0;
};

TEST_P(ChartProceduresTest, DuplicateTestsCompareTheFilledCode) {
    struct Case {
        const char* procedure;
        qint64 ChartProceduresTest::*id;
        QString code;
        int others; // rows other than the one being saved that hold the code
    };
    // A null pointer in the second place means a new row. Group codes are filled on the right, "1"
    // to "10", while detail and cost codes are filled on the left: "42" to "042", "7" to "007" and
    // "705" to "00705". "105" becomes "00105", which no row holds.
    const Case cases[] = {
        {"Group_Duplicate", nullptr, "1", 1}, // "1" is filled to the existing "10"
        {"Group_Duplicate", &ChartProceduresTest::groupId, "1", 0},
        {"Group_Duplicate", nullptr, "2", 0},
        {"main_Duplicate", nullptr, "1001", 1},
        {"main_Duplicate", &ChartProceduresTest::mainId, "1001", 0},
        {"agent_Duplicate", nullptr, "100101", 1},
        {"agent_Duplicate", nullptr, "100102", 0},
        {"agentsub_Duplicate", nullptr, "10010102", 1},
        {"agentsub_Duplicate", &ChartProceduresTest::agentSubId, "10010102", 0},
        {"detail_Duplicate", nullptr, "42", 1},
        {"detail_Duplicate", nullptr, "042", 1},
        {"detail_Duplicate", &ChartProceduresTest::detailId, "42", 0},
        {"center_Duplicate", nullptr, "7", 1},
        {"center_Duplicate", nullptr, "8", 0},
        {"costSub_Duplicate", nullptr, "705", 1},
        {"costSub_Duplicate", &ChartProceduresTest::costSubId, "00705", 0},
        {"costSub_Duplicate", nullptr, "105", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(duplicates(QString::fromLatin1(c.procedure), c.id ? this->*c.id : 0, c.code), c.others)
            << c.procedure << " " << c.code.toStdString() << " " << conn->FirstErrorText().toStdString();

    // A code with letters is refused with its message.
    EXPECT_EQ(duplicates(QStringLiteral("Group_Duplicate"), 0, QStringLiteral("1a")), -1);
    // The -1 shows only that the call failed; the message shows that the letter was the reason.
    EXPECT_EQ(conn->FirstErrorText(), codes::codeDigitsOnlyMessage());
}

TEST_P(ChartProceduresTest, CodesLongerThanNineDigitsWork) {
    // Replaces the lengths of SetUp. The old rows keep their short codes, but detailGroupId stays
    // usable because details refer to their group by id.
    setLengths({3, 7, 3, 3, 12, 12, 5, 5});
    group(QStringLiteral("300"), QStringLiteral("درآمد"));
    mainAccount(QStringLiteral("3001234567"), QStringLiteral("فروش"));
    detail(QStringLiteral("000123456789"), QStringLiteral("مشتري"), detailGroupId);
    // 3001234567 is above 2147483647, the largest signed 32-bit number, so a code handled as such
    // an integer would fail here.
    EXPECT_EQ(duplicates(QStringLiteral("main_Duplicate"), 0, QStringLiteral("3001234567")), 1);
    // Differs from the stored code in the last digit only, so a comparison that loses precision
    // would wrongly find a duplicate.
    EXPECT_EQ(duplicates(QStringLiteral("main_Duplicate"), 0, QStringLiteral("3001234568")), 0);
    // Filled to twelve digits this is 000123456789, which is stored. The next one becomes
    // 009123456789, which is not.
    EXPECT_EQ(duplicates(QStringLiteral("detail_Duplicate"), 0, QStringLiteral("123456789")), 1);
    EXPECT_EQ(duplicates(QStringLiteral("detail_Duplicate"), 0, QStringLiteral("9123456789")), 0);
}

TEST_P(ChartProceduresTest, GroupNameMayChangeButNotTheCodeOfAUsedGroup) {
    // The answer comes back in the middle place, between the code and the id, and 0 means that the
    // change is allowed.
    auto canChange = [&](const QString& code, const QVariant& id) {
        QVariantList v{code, QVariant(), id};
        EXPECT_EQ(call(QStringLiteral("CanChangeGroupcode"), v), 0) << conn->FirstErrorText().toStdString();
        return v.value(1).toInt() == 0;
    };
    EXPECT_TRUE(canChange(QStringLiteral("10"), groupId));  // only the name changes
    EXPECT_TRUE(canChange(QStringLiteral("1"), groupId));   // the same code as filled
    EXPECT_FALSE(canChange(QStringLiteral("20"), groupId)); // accounts use "10"
    // Created only now, so that the refusal of "20" above came from the accounts under group 10
    // and not from another group holding that code. With no accounts under it, this group may
    // change its code.
    const qint64 empty = group(QStringLiteral("20"), QStringLiteral("بدهي"));
    EXPECT_TRUE(canChange(QStringLiteral("30"), empty));
    // Without the group's id, a code that accounts use refuses as before.
    EXPECT_FALSE(canChange(QStringLiteral("10"), QVariant()));

    // The database has the last word: the code of a used group stays, its name changes.
    EXPECT_FALSE(conn->Execute(QStringLiteral("UPDATE AccGroups SET MainGroupCode = '20' WHERE Uniqueid = ?"),
                               {groupId}));
    EXPECT_TRUE(conn->Execute(
        QStringLiteral("UPDATE AccGroups SET MainGroupName = 'جاري' WHERE Uniqueid = ?"), {groupId}));
}

TEST_P(ChartProceduresTest, NatureAndTypeOfAnAccountWithVoucherRows) {
    // Returns the message from the last place, which is empty when the change is allowed. The
    // call's result and the message must agree: 0 goes with no message, another value with one.
    auto check = [&](int kind, int type) {
        QVariantList v{mainId, kind, type, QVariant()};
        const int r = call(QStringLiteral("CheckKindChange"), v);
        EXPECT_EQ(r == 0, v.value(3).toString().isEmpty());
        return v.value(3).toString();
    };
    const QString nature = QStringLiteral("به علت گردش، ماهيت حساب قابل تغيير نمي باشد");
    const QString type = QStringLiteral("به علت گردش، نوع حساب قابل تغيير نمي باشد");
    EXPECT_EQ(check(2, 1), QString()); // no rows yet: any change is saved

    // The voucher head below refers to these two rows by their numbers, 1 as its type and 5 as its
    // subsystem.
    db().exec(QStringLiteral("INSERT INTO AccDocTypes (Typeid, Typename, isactive) VALUES (1, 'عمومي', 1)"));
    db().exec(QStringLiteral("INSERT INTO AccountType (Typeid, Typename, Editable) VALUES (5, 'مالي', 1)"));
    const qint64 head =
        add(QStringLiteral("INSERT INTO AccountMaster (ACC_DOC_TEMP_NO, ISSUE_DATE, Typeid, subsystem_code) "
                           "VALUES ('1', '040101', 1, 5)"),
            {});
    // One row on the account is enough to lock its nature and type; the amount plays no part in
    // the checks that follow.
    add(QStringLiteral(
            "INSERT INTO AccountDetail (masterid, ACC_DOC_ROW, ACC_MAIN_CODE, ACC_AGENT_CODE, Debit_Amount) "
            "VALUES (?, 1, ?, ?, 10)"),
        {head, mainId, agentId});
    // For this account 0 and 0 count as unchanged, so the call passes although there is turnover.
    // The three checks after it change the nature, then both, then the type.
    EXPECT_EQ(check(0, 0), QString());
    EXPECT_EQ(check(2, 0), nature);
    EXPECT_EQ(check(2, 1), nature); // both change: the nature is named
    EXPECT_EQ(check(0, 1), type);
    // A row that is not stored yet has nothing to compare with.
    QVariantList v{0, 2, 2, QVariant()};
    EXPECT_EQ(call(QStringLiteral("CheckKindChange"), v), 0);
}

TEST_P(ChartProceduresTest, RowsStillReferredToCannotBeDeleted) {
    struct Case {
        const char* table;
        qint64 ChartProceduresTest::*id;
    };
    // Each of these has a child from SetUp: the group an account, the account a subsidiary, the
    // subsidiary a second level, the detail group a detail account and the cost centre its own
    // second level.
    const Case used[] = {{"AccGroups", &ChartProceduresTest::groupId},
                         {"AccMain", &ChartProceduresTest::mainId},
                         {"AccAgents", &ChartProceduresTest::agentId},
                         {"AccDetailsGroup", &ChartProceduresTest::detailGroupId},
                         {"costcenter", &ChartProceduresTest::costId}};
    for (const Case& c : used)
        EXPECT_FALSE(conn->Execute(
            QStringLiteral("DELETE FROM %1 WHERE Uniqueid = ?").arg(QLatin1String(c.table)), {this->*c.id}))
            << c.table;

    // Codes are unique within their parent only.
    EXPECT_FALSE(conn->Execute(
        QStringLiteral("INSERT INTO AccAgents (ACC_MAIN_CODE, ACC_AGENT_CODE) VALUES (?, '01')"), {mainId}));
    // The same digits 01 are refused under the first account and accepted under this one, because
    // the full codes 100101 and 100201 differ.
    const qint64 other = mainAccount(QStringLiteral("1002"), QStringLiteral("بانك"));
    EXPECT_TRUE(conn->Execute(
        QStringLiteral("INSERT INTO AccAgents (ACC_MAIN_CODE, ACC_AGENT_CODE) VALUES (?, '01')"), {other}));
    // Detail codes have no parent in their key: 042 is refused although no detail group is given.
    EXPECT_FALSE(conn->Execute(QStringLiteral("INSERT INTO AccDetails (ACC_DET_CODE) VALUES ('042')")));

    // An account's links to detail groups go with it; the linked group stays.
    link(agentId, agentSubId, detailGroupId, 1);
    // Unlike the deletes above, this one succeeds although the link refers to the row, and the
    // count of 0 shows that the link was removed with it.
    EXPECT_TRUE(conn->Execute(QStringLiteral("DELETE FROM AccAgentsSub WHERE Uniqueid = ?"), {agentSubId}));
    EXPECT_EQ(conn->Scalar(QStringLiteral("SELECT COUNT(*) FROM AgentDetailsGroup")).toInt(), 0);
    // The second level goes first; the cost centre whose delete was refused above can then be
    // removed.
    EXPECT_TRUE(conn->Execute(QStringLiteral("DELETE FROM costcentersub WHERE Uniqueid = ?"), {costSubId}));
    EXPECT_TRUE(conn->Execute(QStringLiteral("DELETE FROM costcenter WHERE Uniqueid = ?"), {costId}));
}

TEST_P(ChartProceduresTest, ActualDescIsFoldedOnEverySave) {
    auto folded = [&]() {
        return conn->Scalar(QStringLiteral("SELECT Actual_desc FROM AccMain WHERE Uniqueid = ?"), {mainId})
            .toString();
    };
    // The text mixes Persian letter forms, spaces, a hyphen and a tatweel. Folding removes the
    // separators and turns the Persian kaf and yeh into their Arabic forms.
    ASSERT_TRUE(conn->Execute(QStringLiteral("UPDATE AccMain SET ACC_MAIN_DESC = ? WHERE Uniqueid = ?"),
                              {QStringLiteral("بانک - ملی ـ مرکزی"), mainId}));
    EXPECT_EQ(folded(), QStringLiteral("بانكمليمركزي"));
    // Whatever a writer puts there, the folded description stays.
    ASSERT_TRUE(
        conn->Execute(QStringLiteral("UPDATE AccMain SET Actual_desc = 'x' WHERE Uniqueid = ?"), {mainId}));
    EXPECT_EQ(folded(), QStringLiteral("بانكمليمركزي"));
    // SetUp puts one row into each of these tables, so the query below needs no WHERE. AccMain is
    // left out because its folding is tested above.
    const std::pair<const char*, const char*> tables[] = {
        {"AccGroups", "دارايي جاري"}, {"AccAgents", "صندوق مركزي"}, {"AccAgentsSub", "صندوق ريالي"},
        {"AccDetails", "علي رضايي"},  {"costcenter", "اداري"},      {"costcentersub", "تداركات"}};
    for (const auto& [table, text] : tables)
        EXPECT_EQ(
            conn->Scalar(QStringLiteral("SELECT Actual_desc FROM %1").arg(QLatin1String(table))).toString(),
            codes::foldActualDesc(QString::fromUtf8(text)))
            << table;
}

TEST_P(ChartProceduresTest, ViewsGiveFullCodes) {
    // The view puts the code of the general account before the subsidiary's own digits: 1001 and
    // 01 give 100101.
    EXPECT_EQ(
        conn->Scalar(QStringLiteral("SELECT ACC_AGENT_DESC FROM vw_AccAgent WHERE Uniqueid = ?"), {agentId})
            .toString(),
        QStringLiteral("100101 - صندوق مركزي"));
    EXPECT_EQ(
        conn->Scalar(QStringLiteral("SELECT Maincode FROM vw_AccAgentsSub WHERE Uniqueid = ?"), {agentSubId})
            .toString(),
        QStringLiteral("10010102"));
    // A subsidiary with active second-level subsidiaries is named only together with one of them.
    Recordset chains = conn->OpenRecordset(
        QStringLiteral("SELECT ACC_AGENT_CODE FROM vw_AgentFull ORDER BY ACC_AGENT_CODE"));
    // The subsidiary is flagged as having a second level, so 100101 does not appear by itself and
    // the one row is 10010102.
    ASSERT_EQ(chains.RecordCount(), 1);
    EXPECT_EQ(chains.Fields(QStringLiteral("ACC_AGENT_CODE")).toString(), QStringLiteral("10010102"));
    Recordset costs = conn->OpenRecordset(QStringLiteral("SELECT Cost_CODE FROM vw_CostFull"));
    ASSERT_EQ(costs.RecordCount(), 1);
    // The column is asked for in other letter case than in the SELECT, so the lookup by name must
    // ignore case. The code is 007 followed by 05.
    EXPECT_EQ(costs.Fields(QStringLiteral("cost_code")).toString(), QStringLiteral("00705"));
}

TEST_P(ChartProceduresTest, FlowGivesTheTurnoverOfOneLevelUpToTheMonth) {
    db().exec(QStringLiteral("INSERT INTO AccDocTypes (Typeid, Typename, isactive) VALUES (1, 'عمومي', 1)"));
    db().exec(QStringLiteral("INSERT INTO AccountType (Typeid, Typename, Editable) VALUES (5, 'مالي', 1)"));
    // The two digits for the year and the two for the month at the start of the date decide which
    // turnover the voucher belongs to. A note of 1 marks a voucher that does not count.
    auto head = [&](const QString& number, const QString& date, int note) {
        return add(
            QStringLiteral(
                "INSERT INTO AccountMaster (ACC_DOC_TEMP_NO, ISSUE_DATE, Typeid, subsystem_code, Note) "
                "VALUES (?, ?, 1, 5, ?)"),
            {number, date, note});
    };
    // Amounts in whole rials, stored as the columns hold them.
    auto row = [&](qint64 h, qint64 debit, qint64 credit, const QVariant& det1, const QVariant& det2,
                   const QVariant& cost1, const QVariant& cost2) {
        add(QStringLiteral(
                "INSERT INTO AccountDetail (masterid, ACC_DOC_ROW, ACC_MAIN_CODE, ACC_AGENT_CODE, "
                "ACC_AGENT_CODE2, ACC_DET_CODE, Acc_Det_Code2, CostCode1, costcode2, Debit_Amount, "
                "Credit_Amount) VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {h, mainId, agentId, agentSubId, det1, det2, cost1, cost2, Money::fromRials(debit).toVariant(),
             Money::fromRials(credit).toVariant()});
    };
    const QVariant none;
    const qint64 first = head(QStringLiteral("1"), QStringLiteral("040105"), 0);
    // This row and the next share a voucher but carry the detail account at different levels, and
    // only this one has a cost centre. That separates the expected sums by detail, 5000000000 and
    // 1000000000, from those by cost centre, 5000000000 and 0.
    row(first, 5000000000, 0, detailId, none, costId, costSubId); // beyond 32 bits
    row(first, 0, 1000000000, none, detailId, none, none);
    row(head(QStringLiteral("2"), QStringLiteral("040310"), 0), 7, 0, none, none, none, none);
    row(head(QStringLiteral("3"), QStringLiteral("040205"), 1), 100, 0, none, none, none, none);  // a note
    row(head(QStringLiteral("1"), QStringLiteral("030105"), 0), 1000, 0, none, none, none, none); // last year

    struct Case {
        const char* month;
        QVariantList ids; // group, general, subsidiary, second-level, detail, cost 1, cost 2
        qint64 debit, credit;
    };
    const qint64 unused = mainAccount(QStringLiteral("1099"), QStringLiteral("بدون گردش"));
    // Each case fills one level and leaves 0 in the places before it. Month 02 stops before the 7
    // rials of 040310, and month 03 includes them. The note of 040205 would add 100 and last
    // year's voucher 1000 if either were counted.
    const Case cases[] = {
        {"02", {0, mainId}, 5000000000, 1000000000},
        {"03", {0, mainId}, 5000000007, 1000000000},
        {"12", {groupId}, 5000000007, 1000000000},
        {"12", {0, 0, agentId}, 5000000007, 1000000000},
        {"12", {0, 0, 0, agentSubId}, 5000000007, 1000000000},
        {"12", {0, 0, 0, 0, detailId}, 5000000000, 1000000000}, // either detail level
        {"12", {0, 0, 0, 0, 0, costId}, 5000000000, 0},
        {"12", {0, 0, 0, 0, 0, 0, costSubId}, 5000000000, 0},
        {"12", {0, unused}, 0, 0},
    };
    for (const Case& c : cases) {
        QVariantList args{QStringLiteral("04"), QString::fromLatin1(c.month)};
        // The ids follow the year and month by position, and the levels after the last one given
        // are simply not passed.
        args << c.ids;
        Recordset r = conn->ExecSPRecordset(QStringLiteral("Flow_"), args);
        ASSERT_TRUE(r.isValid()) << conn->FirstErrorText().toStdString();
        // One row is expected even for the account without turnover, with zeros in it.
        ASSERT_EQ(r.RecordCount(), 1);
        EXPECT_EQ(r.Fields(QStringLiteral("Debit")).toLongLong(), c.debit) << c.month;
        EXPECT_EQ(r.Fields(QStringLiteral("Credit")).toLongLong(), c.credit) << c.month;
        // The remainder is signed, debit minus credit: for month 02 it is 5000000000 - 1000000000
        // = 4000000000.
        EXPECT_EQ(r.Fields(QStringLiteral("Remain")).toLongLong(), c.debit - c.credit) << c.month;
    }
}

// TEST_P bodies run only for a suite that is instantiated with parameters, which this line does
// for the fixture.
DAFTAR_ENGINES(ChartProceduresTest);

} // namespace
