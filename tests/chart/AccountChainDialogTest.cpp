/*
 * Drives both forms of the account chain dialog by keyboard and checks which codes reach the
 * caller's row. The user picks down seven lists: general account, subsidiary, its second level,
 * two detail levels and two cost centre levels. OK hands the chosen codes to FakeTarget, and
 * cancelling hands over nothing. The script passed to run acts while the dialog is open; its
 * result and the written codes are checked after run returns. The key sequences depend on the
 * order of the fixture's accounts, so a new account there can change what a key picks.
 */
#include "chart/chain/frmRelations.h"
#include "chart/chain/frmRelations_.h"
#include "platform/grid/FlexGrid.h"
#include "platform/MessageBox.h"
#include "tests/chart/AccountChainFixture.h"
#include "tests/support/QtPrinters.h"

#include <functional>
#include <gtest/gtest.h>
#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <vector>

namespace {

// The caller's side: a rows grid whose current row takes the chain.
class FakeTarget : public AccountChainTarget {
public:
    bool hasChainRow() const override { return dataRow; }
    // Every call is kept, not just the last, so a test can tell one write from none or from a
    // repeated one.
    void applyChain(const ChainCodes& codes) override { written.push_back(codes); }
    bool dataRow = true;
    std::vector<ChainCodes> written;
};

class AccountChainDialogTest : public AccountChainFixture {
protected:
    // Runs the dialog with `drive` acting as the user; input boxes are answered from `inputs` in
    // order (an empty answer cancels the box) and their titles recorded.
    void run(ChainDialog& dialog, const std::function<void()>& drive) {
        // Counts the dialogs shown apart from input boxes. Without the check for exactly one, a
        // dialog that never opened would skip all expectations inside the script and still pass.
        int runs = 0;
        // The runner takes the place of the modal loop and refers to this call's locals, so a test
        // with a second dialog has to call run again to install a fresh one.
        setModalRunner([&](QDialog& d) {
            if (auto* box = qobject_cast<QInputDialog*>(&d)) {
                asked << box->windowTitle() + QLatin1Char('|') + box->labelText();
                // An input box that finds no answer left is cancelled like one with an empty
                // answer, so an unexpected box cannot block the test.
                const QString answer = inputs.isEmpty() ? QString() : inputs.takeFirst();
                if (answer.isEmpty()) return int(QDialog::Rejected);
                box->setTextValue(answer);
                return int(QDialog::Accepted);
            }
            ++runs;
            d.show();
            QApplication::setActiveWindow(&d);
            drive();
            return d.result();
        });
        dialog.showModal();
        EXPECT_EQ(runs, 1);
    }
    // A failed ASSERT leaves only this helper, not the test that called it; the check guards
    // against a dialog without a focus widget.
    static void key(QWidget* w, int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        ASSERT_NE(w, nullptr);
        QTest::keyClick(w, static_cast<Qt::Key>(k), m);
    }
    // The focus widget is looked up again before each key, because a key may move the focus to
    // another list and the next one must go there.
    static void keys(ChainDialog& d, std::initializer_list<int> ks) {
        for (int k : ks)
            key(d.focusWidget(), k);
    }
    // A missing label gives a text of its own, so it cannot pass for a label that is empty.
    static QString label(const QDialog& d, const char* name) {
        const auto* l = d.findChild<QLabel*>(QString::fromLatin1(name));
        return l ? l->text() : QStringLiteral("<none>");
    }

    FakeTarget target;
    QStringList inputs, asked;
};

void expectCodes(const ChainCodes& c, const char* agent, const char* detail, const char* cost) {
    EXPECT_EQ(c.agent, QString::fromLatin1(agent));
    EXPECT_EQ(c.detail, QString::fromLatin1(detail));
    EXPECT_EQ(c.cost, QString::fromLatin1(cost));
}

TEST_P(AccountChainDialogTest, BothFormsCarryTheirNamedControls) {
    frmRelations_ live(target);
    frmRelations older(target);
    for (ChainDialog* d : {static_cast<ChainDialog*>(&live), static_cast<ChainDialog*>(&older)}) {
        SCOPED_TRACE(d->objectName().toStdString());
        EXPECT_EQ(d->windowTitle(), QStringLiteral("ارتباط حسابها"));
        EXPECT_EQ(d->ok_c->text(), QStringLiteral("تاييد"));
        EXPECT_EQ(d->return_c->text(), QStringLiteral("بازگشت"));
        for (const char* name :
             {"maingrid", "agentgrid", "agentgrid2", "detailgrid", "detail2grid", "costgrid", "costgrid2"})
            EXPECT_NE(d->findChild<FlexGrid*>(QString::fromLatin1(name)), nullptr) << name;
        for (const char* name : {"main1", "agent1", "agent2", "detail1", "detail2", "cost1", "cost2"})
            EXPECT_NE(d->findChild<QLabel*>(QString::fromLatin1(name)), nullptr) << name;
    }
    const std::pair<const char*, const char*> liveTitles[] = {
        {"lbl1", "حساب كل"},    {"lbl2", "حساب معين"},  {"lbl3", "حساب معين در معين"},
        {"lbl4", "حساب سطح 4"}, {"lbl5", "حساب سطح 5"}, {"lbl6", "مراكز ارزش1"},
        {"lbl7", "مراكز ارزش2"}};
    for (const auto& [name, text] : liveTitles)
        EXPECT_EQ(label(live, name), QString::fromUtf8(text)) << name;
    // The numbers in these names do not follow the chain: Label6 titles the third list and Label3
    // the fourth. In the other form lbl1 to lbl7 run in list order.
    const std::pair<const char*, const char*> olderTitles[] = {
        {"Label1", "حساب كل"},    {"Label2", "حساب معين"},  {"Label6", "حساب معين در معين"},
        {"Label3", "حساب سطح 4"}, {"Label8", "حساب سطح 5"}, {"Label4", "مراكز ارزش1"},
        {"Label7", "مراكز ارزش2"}};
    for (const auto& [name, text] : olderTitles)
        EXPECT_EQ(label(older, name), QString::fromUtf8(text)) << name;
}

TEST_P(AccountChainDialogTest, EnterWalksTheChainAndOkWritesIt) {
    frmRelations_ d(target);
    run(d, [&] {
        EXPECT_EQ(d.visibleList(), 1);
        EXPECT_EQ(d.focusWidget(), d.list(1));
        keys(d, {Qt::Key_Return}); // 101
        EXPECT_EQ(d.visibleList(), 2);
        EXPECT_FALSE(d.list(1)->isVisible());
        EXPECT_EQ(d.focusWidget(), d.list(2));
        keys(d, {Qt::Key_Return}); // 10101: no second-level accounts, on to its details
        EXPECT_EQ(d.visibleList(), 4);
        keys(d, {Qt::Key_Space}); // 0001
        EXPECT_EQ(d.visibleList(), 5);
        keys(d, {Qt::Key_Return}); // 0101: no cost centre, on to OK
        EXPECT_EQ(d.focusWidget(), d.ok_c);
        // The plain label shows code and description for the user; the one with the trailing
        // underscore holds the code alone.
        EXPECT_EQ(label(d, "agent1"), QStringLiteral("10101 - صندوق"));
        EXPECT_EQ(label(d, "agent1_"), QStringLiteral("10101"));
        EXPECT_EQ(label(d, "detail2_"), QStringLiteral("0101"));
        keys(d, {Qt::Key_Return});
    });
    EXPECT_EQ(d.result(), QDialog::Accepted);
    ASSERT_EQ(target.written.size(), 1u);
    expectCodes(target.written.front(), "10101", "00010101", "");
}

TEST_P(AccountChainDialogTest, ArrowsAndEnterChooseACostCentreChain) {
    frmRelations_ d(target);
    run(d, [&] {
        // Two steps down from 10101 reach 10103. It offers neither a second level nor details, so
        // Enter jumps from list 2 straight to list 6.
        keys(d, {Qt::Key_Return, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}); // 101, 10103
        EXPECT_EQ(d.visibleList(), 6);
        keys(d, {Qt::Key_Return}); // 05
        EXPECT_EQ(d.visibleList(), 7);
        keys(d, {Qt::Key_Down, Qt::Key_Return}); // 002, let in by the general account's range
        EXPECT_EQ(label(d, "cost2"), QStringLiteral("002 - واحد 002"));
        keys(d, {Qt::Key_Return});
    });
    ASSERT_EQ(target.written.size(), 1u);
    expectCodes(target.written.front(), "10103", "", "05002");
}

TEST_P(AccountChainDialogTest, BackspaceGoesBackAndForgetsTheChoice) {
    frmRelations_ d(target);
    run(d, [&] {
        keys(d, {Qt::Key_Return, Qt::Key_Return, Qt::Key_Return}); // 101, 10101, 0001
        EXPECT_EQ(d.visibleList(), 5);
        EXPECT_EQ(label(d, "detail1_"), QStringLiteral("0001"));
        // Each pair is the list being left and the choice that leaving it must clear. Going back
        // takes one list at a time, through list 3 too, although the way forward skipped it for
        // 10101; agent2 was therefore empty before.
        const std::pair<int, const char*> back[] = {{4, "detail1"}, {3, "agent2"}, {2, "agent1"}};
        keys(d, {Qt::Key_Backspace}); // from list 5 to list 4
        for (const auto& [list, choice] : back) {
            SCOPED_TRACE(list);
            keys(d, {Qt::Key_Backspace});
            EXPECT_EQ(d.visibleList(), list - 1);
            EXPECT_EQ(d.focusWidget(), d.list(list - 1));
            EXPECT_EQ(label(d, choice), QString());
            EXPECT_EQ(label(d, (std::string(choice) + "_").c_str()), QString());
        }
        // Escape in a list other than the first goes back too.
        keys(d, {Qt::Key_Return, Qt::Key_Return}); // 101, 10101
        EXPECT_EQ(d.visibleList(), 4);
        keys(d, {Qt::Key_Escape});
        EXPECT_EQ(d.visibleList(), 3);
        EXPECT_TRUE(d.isVisible());
        d.ok_c->click();
    });
    ASSERT_EQ(target.written.size(), 1u);
    // The subsidiary chosen again stays; the detail taken back is not written.
    expectCodes(target.written.front(), "10101", "", "");
}

TEST_P(AccountChainDialogTest, OkWithNothingChosenEmptiesTheColumns) {
    frmRelations_ d(target);
    // OK without a choice still writes once, with empty codes, and so clears the row; cancelling
    // would leave the row as it was.
    run(d, [&] { d.ok_c->click(); });
    EXPECT_EQ(d.result(), QDialog::Accepted);
    ASSERT_EQ(target.written.size(), 1u);
    expectCodes(target.written.front(), "", "", "");
}

TEST_P(AccountChainDialogTest, RefusedOkKeepsTheDialogOpenAndCancelWritesNothing) {
    mb::ScopedScript boxes;
    frmRelations_ d(target);
    run(d, [&] {
        // 10102 has second-level accounts, so the chain is not complete until one is chosen in
        // list 3. 10101 has none and is accepted alone.
        keys(d, {Qt::Key_Return, Qt::Key_Down, Qt::Key_Return}); // 101, 10102 without its second level
        EXPECT_EQ(d.visibleList(), 3);
        d.ok_c->click();
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown().at(0).text, QStringLiteral("سرفصل معين يا معين سطح دوم در ست انتخاب نشده"));
        EXPECT_EQ(boxes.shown().at(0).title, QStringLiteral("اخطار"));
        EXPECT_EQ(boxes.shown().at(0).icon(), int(mb::Exclamation));
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(label(d, "agent1_"), QStringLiteral("10102"));
        d.return_c->click();
    });
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_TRUE(target.written.empty());
}

TEST_P(AccountChainDialogTest, EscapeInListOneCancels) {
    frmRelations_ live(target);
    run(live, [&] { keys(live, {Qt::Key_Escape}); });
    EXPECT_EQ(live.result(), QDialog::Rejected);
    frmRelations older(target);
    // Enter first moves to list 2, so Escape is pressed there. The older form closes from that
    // list, where the other form would go back to list 1.
    run(older, [&] { keys(older, {Qt::Key_Return, Qt::Key_Escape}); });
    EXPECT_EQ(older.result(), QDialog::Rejected);
    EXPECT_TRUE(target.written.empty());
}

TEST_P(AccountChainDialogTest, WithoutADataRowOkClosesWithoutWriting) {
    // With no row to write to, OK still ends as accepted, but the chosen chain is dropped.
    target.dataRow = false;
    frmRelations_ d(target);
    run(d, [&] {
        keys(d, {Qt::Key_Return, Qt::Key_Return});
        d.ok_c->click();
    });
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(target.written.empty());
}

TEST_P(AccountChainDialogTest, CtrlFSearchesTheVisibleListThenFindsInIt) {
    frmRelations_ d(target);
    // One Ctrl+F opens two boxes in turn. The first answer narrows list 1 to account 102; the
    // empty second one cancels the find box, and the narrowed list and its focus stay.
    inputs = {QStringLiteral("ثا بت"), QString()};
    run(d, [&] {
        key(d.list(1), Qt::Key_F, Qt::ControlModifier);
        EXPECT_EQ(d.list(1)->DataRows(), 1);
        EXPECT_EQ(d.list(1)->TextMatrix(1, 0), QStringLiteral("102"));
        EXPECT_EQ(d.focusWidget(), d.list(1));
        d.return_c->click();
    });
    EXPECT_EQ(asked, QStringList({QStringLiteral("جستجو|شرح حساب را وارد كنيد"),
                                  QStringLiteral(" جستجوي: كد|عبارت جستجو را وارد كنيد")}));
}

TEST_P(AccountChainDialogTest, OlderFormTabsAlongTheChain) {
    frmRelations d(target);
    run(d, [&] {
        EXPECT_EQ(d.focusWidget(), d.list(1));
        keys(d, {Qt::Key_Return}); // 101
        EXPECT_EQ(d.focusWidget(), d.list(2));
        keys(d, {Qt::Key_Down, Qt::Key_Return}); // 10102
        EXPECT_EQ(d.focusWidget(), d.list(3));
        keys(d, {Qt::Key_Return}); // 01
        EXPECT_EQ(d.focusWidget(), d.list(4));
        // An empty list 5 is passed over, but an empty list 7 still takes the focus below, so the
        // two ends of the chain behave differently.
        keys(d, {Qt::Key_Return}); // 0001; list 5 holds no lines
        EXPECT_EQ(d.focusWidget(), d.list(6));
        keys(d, {Qt::Key_Return}); // 10, a centre without level 2
        EXPECT_EQ(d.focusWidget(), d.list(7));
        EXPECT_EQ(d.list(7)->DataRows(), 0);
        EXPECT_EQ(label(d, "agent2"), QStringLiteral("01"));
        d.ok_c->click();
    });
    ASSERT_EQ(target.written.size(), 1u);
    expectCodes(target.written.front(), "1010201", "0001", "10");
}

TEST_P(AccountChainDialogTest, OlderFormMovesOnFromList5AfterAnyKey) {
    frmRelations d(target);
    run(d, [&] {
        keys(d, {Qt::Key_Return, Qt::Key_Return}); // 101, 10101: no list 3, on to list 4
        EXPECT_EQ(d.focusWidget(), d.list(4));
        keys(d, {Qt::Key_Return}); // 0001
        EXPECT_EQ(d.focusWidget(), d.list(5));
        // In list 2 of this form Down only moves the cursor and the focus stays until Enter; in
        // list 5 the same key already passes the focus on to list 6.
        keys(d, {Qt::Key_Down});
        EXPECT_EQ(d.focusWidget(), d.list(6));
        // Backspace goes nowhere in the older form.
        keys(d, {Qt::Key_Backspace});
        EXPECT_EQ(d.focusWidget(), d.list(6));
        d.return_c->click();
    });
    EXPECT_TRUE(target.written.empty());
}

DAFTAR_ENGINES(AccountChainDialogTest);

} // namespace
