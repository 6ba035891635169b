/*
 * Drives the pickers for subsidiary accounts, cost centres and detail accounts against a real
 * database and checks what their signals hand to the caller. SetUp logs in afresh and inserts a
 * small chart; run() then replaces the modal loop with a function that plays the user, moving grid
 * rows and pressing keys or buttons. The tests share one distinction: confirming raises the signal
 * even if nothing usable was chosen, while Esc raises none.
 */
#include "chart/pickers/frmDlgCoding.h"
#include "chart/pickers/frmDlgCost.h"
#include "chart/pickers/frmDlgDetail.h"
#include "core/LoginState.h"
#include "core/windows/Modal.h"
#include "platform/grid/FlexGrid.h"
#include "tests/server/ChartFixture.h"
#include "tests/support/QtPrinters.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// 101 with 01 (no level 2) and 02 with its level-2 account 01; 201 without subsidiaries; cost
// centres 05 and 08 with 08-001; detail accounts 0001 (both levels) and 0002 (level 1 only).
class PickerAccountTest : public ChartDbTest {
protected:
    void SetUp() override {
        ChartDbTest::SetUp();
        // A skip or fatal failure inside the base SetUp returns from that function only. Without
        // this check the lines below would go on to use a database that may not be there.
        if (IsSkipped() || HasFatalFailure()) return;
        ResetLoginState();
        // The pickers are built without a connection argument. This comes after ResetLoginState so
        // that the reset cannot undo it.
        gMainConn = connect();
        group(QStringLiteral("1"), QStringLiteral("دارايي"));
        lengths = {1, 3, 2, 2, 4, 4, 2, 3};
        m1 = mainAccount(QStringLiteral("101"), QStringLiteral("جاري"));
        // 102 gets no subsidiaries, which makes it the case of a general account with nothing
        // below it.
        mainAccount(QStringLiteral("102"), QStringLiteral("ثابت"));
        agent(m1, QStringLiteral("01"), QStringLiteral("صندوق"));
        const qint64 a2 = agent(m1, QStringLiteral("02"), QStringLiteral("بانك"), 0, 1);
        agentSub(a2, QStringLiteral("01"), QStringLiteral("ملت"));
        const qint64 g = detailGroup(QStringLiteral("1"), QStringLiteral("اشخاص"));
        d1 = detail(QStringLiteral("0001"), QStringLiteral("علي"), g);
        d2 = detail(QStringLiteral("0002"), QStringLiteral("رضا"), g);
        // Marks 0001 as having a second level. 0002 stays unmarked, and that difference is what
        // the blnSub case relies on.
        db().exec(QStringLiteral("UPDATE AccDetails SET AccDetailSub = 1, SubStatus = 1 WHERE Uniqueid = ?"),
                  {d1});
        cost(QStringLiteral("05"), QStringLiteral("ستاد"));
        const qint64 c8 = cost(QStringLiteral("08"), QStringLiteral("توليد"), 1);
        costSub(c8, QStringLiteral("001"), QStringLiteral("سالن"));
    }
    void TearDown() override {
        // The function installed by run() refers to locals of that call, so it must not stay in
        // place for the next test.
        setModalRunner(nullptr);
        ResetLoginState();
    }

    // Runs the picker with `drive` acting as the user while it is open.
    void run(PickerDialog& picker, const std::function<void(QDialog&)>& drive) {
        // Counts how often a dialog was opened: zero would mean that the checks inside `drive`
        // never ran, and more than one that a further dialog appeared.
        int runs = 0;
        setModalRunner([&](QDialog& d) {
            ++runs;
            d.show();
            drive(d);
            // No event loop runs here, so `drive` has to close the dialog itself; what it leaves
            // as the result is what showModal's caller gets.
            return d.result();
        });
        picker.showModal();
        EXPECT_EQ(runs, 1);
    }
    static void choose(QDialog& d) { d.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click(); }
    static void escape(QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }
    // Makes the n-th data row of a grid current, as a click on it does.
    static void down(FlexGrid* grid, int n) {
        // n counts from 0 below the heading rows. For 0 nothing is set, so those cases also rely
        // on the picker opening with its first data row current.
        if (n > 0) grid->setRow(grid->FixedRows() + n);
    }

public:
    // Public because DetailReturnsTheIdNotTheCodeAndHandsBlnSubBack forms pointers to these
    // members. A TEST_P body is a derived class, and C++ does not let it write
    // &PickerAccountTest::d1 for a protected member.
    qint64 m1 = 0, d1 = 0, d2 = 0;
};

TEST_P(PickerAccountTest, CodingReturnsTheDeepestSubsidiaryCode) {
    struct Case {
        int mainRow, ledger1Row;
        const char* expected;
    };
    // The code is joined from the levels: 101 and 01 give 10101, while 101, 02 and 01 give
    // 1010201.
    const Case cases[] = {
        {0, 0, "10101"},   // no level-2 accounts: the level-1 code
        {0, 1, "1010201"}, // with level-2 accounts: always the level-2 code
        {1, 0, ""},        // a general account alone is never returned
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        frmDlgCoding picker;
        std::optional<SubsidiaryCode> got;
        QObject::connect(&picker, &frmDlgCoding::RetLedger, [&](const SubsidiaryCode& code) {
            EXPECT_FALSE(got.has_value()) << "raised twice";
            got = code;
        });
        run(picker, [&](QDialog&) {
            // The general account comes first, since the level-1 row is counted among that
            // account's subsidiaries.
            down(picker.vsFlx1, c.mainRow);
            down(picker.vsFlx2, c.ledger1Row);
            choose(picker);
        });
        // The optional tells a signal with an empty code from no signal at all; the third case
        // needs the former.
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->code, QString::fromLatin1(c.expected));
    }
}

TEST_P(PickerAccountTest, EnterWalksTheGridsToTheChoiceAndEscRaisesNothing) {
    frmDlgCoding picker;
    int events = 0;
    QObject::connect(&picker, &frmDlgCoding::RetLedger, [&](const SubsidiaryCode&) { ++events; });
    run(picker, [&](QDialog& d) {
        picker.vsFlx1->setFocus();
        QTest::keyClick(picker.vsFlx1, Qt::Key_Return);
        EXPECT_EQ(picker.focusWidget(), picker.vsFlx2);
        QTest::keyClick(picker.vsFlx2, Qt::Key_Return);
        EXPECT_EQ(picker.focusWidget(), picker.vsFlx3);
        // Account 01 has no level-2 accounts, so this grid has no row to choose, and Enter must
        // still move on to the button.
        QTest::keyClick(picker.vsFlx3, Qt::Key_Return);
        EXPECT_EQ(picker.focusWidget(), picker.cmdOk);
        EXPECT_EQ(picker.lblLedger1->text(), QStringLiteral("صندوق"));
        escape(d);
    });
    EXPECT_EQ(events, 0);
    EXPECT_EQ(picker.result(), QDialog::Rejected);
}

TEST_P(PickerAccountTest, CostJoinsTheLevelsAndFollowsTheCallersCondition) {
    struct Case {
        const char* name;
        PickerCondition where;
        int row;
        const char* expected;
    };
    // Cost centre 08 is row 1 in the full list but row 0 once the range 06 to 09 has removed 05.
    // Its result joins 08 and 001.
    const Case cases[] = {
        {"first centre, no level 2", {}, 0, "05"},
        {"level 2 joined", {}, 1, "08001"},
        {"ranges",
         PickerCondition().inRanges(QStringLiteral("Cost_CODE"),
                                    {{QStringLiteral("06"), QStringLiteral("09")}}),
         0, "08001"},
        {"nothing matches",
         PickerCondition().where(QStringLiteral("Cost_CODE"), QStringLiteral("="), QStringLiteral("99")), 0,
         ""},
        // A value is data, never SQL: this would list everything if it were pasted in.
        {"quote",
         PickerCondition().where(QStringLiteral("Cost_CODE"), QStringLiteral("="),
                                 QStringLiteral("05' OR '1'='1")),
         0, ""},
        {"unknown column lists nothing",
         PickerCondition().where(QStringLiteral("1=1 OR Cost_CODE"), QStringLiteral("="),
                                 QStringLiteral("05")),
         0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frmDlgCost picker;
        picker.strWhere = c.where;
        std::optional<CostCode> got;
        QObject::connect(&picker, &frmDlgCost::RetCost, [&](const CostCode& code) { got = code; });
        run(picker, [&](QDialog&) {
            down(picker.vsFlx1, c.row);
            choose(picker);
        });
        // The signal is expected for the cases that list nothing too, with an empty code.
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->code, QString::fromLatin1(c.expected));
    }
}

TEST_P(PickerAccountTest, DetailReturnsTheIdNotTheCodeAndHandsBlnSubBack) {
    struct Case {
        bool sub;
        PickerCondition where;
        int row;
        // Names the fixture field holding the expected id, as the ids come from the database;
        // nullptr stands for the id 0, nothing chosen.
        qint64 PickerAccountTest::*expected;
    };
    // With blnSub set only 0001 remains, so row 0 is d1. An empty list given to in() has to match
    // nothing; if the condition were dropped instead, the last case would return d1.
    const Case cases[] = {
        {false, {}, 1, &PickerAccountTest::d2},
        {true, {}, 0, &PickerAccountTest::d1}, // 0002 is no level-2 account
        {false, PickerCondition().in(QStringLiteral("ACC_DET_CODE"), {QStringLiteral("0002")}), 0,
         &PickerAccountTest::d2},
        {false, PickerCondition().in(QStringLiteral("ACC_DET_CODE"), {}), 0, nullptr},
    };
    for (const Case& c : cases) {
        frmDlgDetail picker;
        picker.blnSub = c.sub;
        picker.strWhere = c.where;
        std::optional<std::pair<DetailId, bool>> got;
        QObject::connect(&picker, &frmDlgDetail::RetDetail, [&](const DetailId& id, bool sub) {
            got = {id, sub};
        });
        run(picker, [&](QDialog&) {
            down(picker.vsFlx1, c.row);
            choose(picker);
        });
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->first.id, c.expected ? this->*c.expected : 0);
        // The caller's blnSub comes back unchanged with the id, even when nothing was found.
        EXPECT_EQ(got->second, c.sub);
    }
    frmDlgDetail picker;
    int events = 0;
    QObject::connect(&picker, &frmDlgDetail::RetDetail, [&](const DetailId&, bool) { ++events; });
    run(picker, [&](QDialog& d) { escape(d); });
    EXPECT_EQ(events, 0);
}

DAFTAR_ENGINES(PickerAccountTest);

} // namespace
