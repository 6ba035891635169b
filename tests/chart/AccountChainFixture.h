/*
 * Builds one small chart of accounts and the session settings that go with it, so that tests of
 * the account-chain dialogs can name fixed codes and know which entries must be offered. The
 * set-up starts from the base fixture's database, fills the session's globals, then inserts the
 * chart from parents to children, because the id returned by one insert is needed by the next
 * level and by the detail links. Cost ranges come last and name their accounts by full code, not
 * by id.
 */
#pragma once

#include "core/LoginState.h"
#include "core/windows/Modal.h"
#include "tests/server/ChartFixture.h"

// A chart for the account-chain dialogs. Codes: general 3 digits, subsidiary 5, second-level 7,
// detail 4 + 4, cost centre 2 + 3.
//   101 جاري: 10101 صندوق (details: groups اشخاص at level 1, پروژه at level 2)
//             10102 بانك (second-level 01 ملت active with its own link to اشخاص and the range 10..10,
//                   02 صادرات inactive; takes a cost centre)
//             10103 انبار (cost centre; AgentCost 05001..05001)
//             10104 inactive
//             10105 هزينه (cost centre, no AgentCost: MainCost of 101 applies)
//   MainCost of 101: 05002..05002 and 07..07
//   102 ثابت: no subsidiaries;  103 inactive
//   201 بدهي: 20101 وام (cost centre; AgentCost 06..09)
// Detail accounts: 0001 علي, 0002 رضا (inactive), 0101 طرح (level 2 open), 0102 (level 2 closed).
// Cost centres: 05 with 001, 002, 003; 07; 08 inactive; 09 with 001, 002, 003 (inactive); 10.
class AccountChainFixture : public ChartDbTest {
protected:
    void SetUp() override {
        ChartDbTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here; otherwise the inserts would run without a usable database.
        if (IsSkipped() || HasFatalFailure()) return;
        ResetLoginState();
        // The same eight lengths go in here and into the globals below, in the same order, and the
        // codes inserted must fit them: 1010201 splits into 1, 01, 02 and 01, and 05002 into 05
        // and 002.
        setLengths({1, 2, 2, 2, 4, 4, 2, 3});
        gMainConn = connect();
        gGroupCodeLen = 1;
        gMainCodeLen = 2;
        gLedger1CodeLen = 2;
        gLedger2CodeLen = 2;
        gDetail1CodeLen = 4;
        gDetail2CodeLen = 4;
        gCost1CodeLen = 2;
        gCost2CodeLen = 3;

        group(QStringLiteral("1"), QStringLiteral("دارايي"));
        group(QStringLiteral("2"), QStringLiteral("بدهي"));
        // A general account is given with its group digit, whereas the levels below it are given
        // by their own digits alone and get their place from the parent id.
        const qint64 m101 = mainAccount(QStringLiteral("101"), QStringLiteral("جاري"));
        mainAccount(QStringLiteral("102"), QStringLiteral("ثابت"));
        inactive(QStringLiteral("AccMain"), mainAccount(QStringLiteral("103"), QStringLiteral("بسته")));
        const qint64 m201 = mainAccount(QStringLiteral("201"), QStringLiteral("بدهي"));

        const qint64 cash = agent(m101, QStringLiteral("01"), QStringLiteral("صندوق"));
        // The first flag marks a subsidiary that takes a cost centre. The second is set for this
        // account alone, the one with second-level accounts.
        const qint64 bank = agent(m101, QStringLiteral("02"), QStringLiteral("بانك"), 1, 1);
        const qint64 mellat = agentSub(bank, QStringLiteral("01"), QStringLiteral("ملت"));
        inactive(QStringLiteral("AccAgentsSub"),
                 agentSub(bank, QStringLiteral("02"), QStringLiteral("صادرات")));
        agent(m101, QStringLiteral("03"), QStringLiteral("انبار"), 1);
        inactive(QStringLiteral("AccAgents"), agent(m101, QStringLiteral("04"), QStringLiteral("بسته")));
        agent(m101, QStringLiteral("05"), QStringLiteral("هزينه"), 1);
        agent(m201, QStringLiteral("01"), QStringLiteral("وام"), 1);

        const qint64 persons = detailGroup(QStringLiteral("1"), QStringLiteral("اشخاص"));
        const qint64 projects = detailGroup(QStringLiteral("2"), QStringLiteral("پروژه"));
        detail(QStringLiteral("0001"), QStringLiteral("علي"), persons);
        detail(QStringLiteral("0002"), QStringLiteral("رضا"), persons, 0);
        detail(QStringLiteral("0101"), QStringLiteral("طرح"), projects);
        // Only SubStatus is switched off here, so 0102 tests the level-2 condition apart from
        // 0002, which is inactive as a whole.
        const qint64 closed = detail(QStringLiteral("0102"), QStringLiteral("بسته"), projects);
        db().exec(QStringLiteral("UPDATE AccDetails SET SubStatus = 0 WHERE Uniqueid = ?"), {closed});
        // A null second-level id ties the group to the subsidiary itself; the last number is the
        // detail level at which the group is offered.
        link(cash, QVariant(), persons, 1);
        link(cash, QVariant(), projects, 2);
        link(bank, mellat, persons, 1);

        // The flag 1 goes with the centres that have level-2 centres, 05 and 09.
        const qint64 c05 = cost(QStringLiteral("05"), QStringLiteral("ستاد"), 1);
        for (const char* own : {"001", "002", "003"})
            costSub(c05, QString::fromLatin1(own), QStringLiteral("واحد ") + QString::fromLatin1(own));
        cost(QStringLiteral("07"), QStringLiteral("فروش"));
        inactive(QStringLiteral("costcenter"), cost(QStringLiteral("08"), QStringLiteral("بسته")));
        const qint64 c09 = cost(QStringLiteral("09"), QStringLiteral("توليد"), 1);
        costSub(c09, QStringLiteral("001"), QStringLiteral("سالن"));
        costSub(c09, QStringLiteral("002"), QStringLiteral("انبار"));
        inactive(QStringLiteral("costcentersub"),
                 costSub(c09, QStringLiteral("003"), QStringLiteral("بسته")));
        cost(QStringLiteral("10"), QStringLiteral("اداري"));

        // The range of 10103 and the ranges of its general account 101 do not overlap, so the
        // lists show which table a centre came from.
        range(QStringLiteral("AgentCost"), QStringLiteral("10103"), QStringLiteral("05001"),
              QStringLiteral("05001"));
        range(QStringLiteral("AgentCost"), QStringLiteral("1010201"), QStringLiteral("10"),
              QStringLiteral("10"));
        // No centre 06 exists and 08 is inactive, so this range leaves 07 and 09 at level 1.
        range(QStringLiteral("AgentCost"), QStringLiteral("20101"), QStringLiteral("06"),
              QStringLiteral("09"));
        range(QStringLiteral("MainCost"), QStringLiteral("101"), QStringLiteral("05002"),
              QStringLiteral("05002"));
        range(QStringLiteral("MainCost"), QStringLiteral("101"), QStringLiteral("07"), QStringLiteral("07"));
    }
    void TearDown() override {
        // A modal runner may capture a test's local variables, so it must not outlive the test.
        setModalRunner(nullptr);
        ResetLoginState();
    }

    // The table name is put into the SQL text because placeholders can bind values only. The table
    // must have the columns Status and Uniqueid.
    void inactive(const QString& table, qint64 id) {
        db().exec(QStringLiteral("UPDATE %1 SET Status = 0 WHERE Uniqueid = ?").arg(table), {id});
    }
    void range(const QString& table, const QString& account, const QString& from, const QString& to) {
        // The two range tables differ in the name of their account column; a table other than
        // AgentCost is treated like MainCost.
        const QString column =
            table == QLatin1String("AgentCost") ? QStringLiteral("Agentcode") : QStringLiteral("maincode");
        add(QStringLiteral("INSERT INTO %1 (%2, FromCostCode, ToCostCode) VALUES (?, ?, ?)")
                .arg(table, column),
            {account, from, to});
    }
};
