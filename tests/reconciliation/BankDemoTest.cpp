/*
 * Installs the demo company on a test server, opens FrmConflicts on it and drives its buttons as a
 * user would, with message boxes scripted and previews read back as text. One lambda does the
 * whole round of prepare, print and list, first for the head office and then for each row of the
 * branch list. The connection and the session must be in place before the form loads.
 */
#include "base/JalaliCalendar.h"
#include "core/LoginState.h"
#include "core/widgets/JalaliDateControl.h"
#include "platform/CConnection.h"
#include "platform/grid/DataCombo.h"
#include "platform/grid/FlexGrid.h"
#include "platform/MessageBox.h"
#include "reconciliation/conflicts/FrmConflicts.h"
#include "tests/support/DemoCompany.h"
#include "tests/support/ReportPages.h"
#include "tests/support/TestServer.h"
#include "tests/support/TestSession.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QPushButton>
#include <QTemporaryDir>

using reconciliation::FrmConflicts;

namespace {

class BankDemoTest : public EngineTest {
protected:
    // Previews opened by a test are closed here, so a test that stopped at a failed assertion
    // leaves none open for the next one.
    void TearDown() override {
        closeOpenPreviews();
        ResetLoginState();
    }
};

QString printed(const QString& layout, const QString& control) {
    const QList<report::ReportViewer*> v = openPreviews();
    // The layout must be the only preview open, so callers close the earlier ones before each
    // print. The markers in angle brackets tell a missing preview from a control that printed
    // nothing.
    if (v.size() != 1 || v[0]->report().name != layout) return QStringLiteral("<no %1>").arg(layout);
    return printedTexts(*v[0]->report().Pages, control).value(0, QStringLiteral("<none>"));
}

// The demo company's bank tab: the head office's account and every branch of the list prepare,
// print a statement that reconciles, and list their statements.
TEST_P(BankDemoTest, EveryBankAccountOfTheDemoReconciles) {
    QTemporaryDir config;
    const QString error = InstallDemoCompany(*server, config.path());
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ResetLoginState();
    gMainConn = std::make_unique<CConnection>(server->serverText(), QStringLiteral("Acc1"), server->user(),
                                              QString());
    ASSERT_TRUE(gMainConn->OpenConnection()) << gMainConn->FirstErrorText().toStdString();
    // The two-digit year is completed to four digits: 04 gives 1400 + 4 = 1404.
    setTestSession(*gMainConn, 1, QStringLiteral("مديران"), 1400 + GetTodayShamsi().left(2).toInt());
    // Declared before the form, so boxes raised while it loads are caught and the script outlives
    // it.
    mb::ScopedScript boxes;
    FrmConflicts f;
    f.load();
    ASSERT_TRUE(boxes.shown().isEmpty()) << boxes.shown()[0].text.toStdString();
    ASSERT_TRUE(f.multiBranch());
    ASSERT_EQ(f.VSFList->DataRows(), 12);
    const QString year = GetTodayShamsi().left(2);
    f.JdclFromDate->setText(year + QStringLiteral("0101"));
    f.JdcToDate->setText(year + QStringLiteral("0115"));

    // A failed ASSERT leaves only this lambda, so the loop below still goes on to the next
    // account.
    auto reconcile = [&](const QString& who) {
        SCOPED_TRACE(who.toStdString());
        closeOpenPreviews();
        f.CmdReport2->click();
        ASSERT_TRUE(boxes.shown().isEmpty()) << boxes.shown()[0].text.toStdString();
        // No ledger rows: every statement line of the period is open.
        EXPECT_EQ(f.VSFReport->DataRows(), 4);
        // The answer is queued before the click, because the question is asked and answered inside
        // it.
        boxes.answer(mb::Yes);
        f.Command3->click();
        ASSERT_EQ(boxes.shown().size(), 1) << boxes.shown().last().text.toStdString();
        EXPECT_EQ(printed(QStringLiteral("RptSarbarg"), QStringLiteral("Field12")),
                  printed(QStringLiteral("RptSarbarg"), QStringLiteral("Field13")));
        // Two zero balances would also be equal, so the balance must differ from 0 too.
        EXPECT_NE(printed(QStringLiteral("RptSarbarg"), QStringLiteral("Field13")), QStringLiteral("0"));
        closeOpenPreviews();
        f.Command4->click();
        // Still the one question from Command3: the statement list raised no box of its own.
        ASSERT_EQ(boxes.shown().size(), 1) << boxes.shown().last().text.toStdString();
        EXPECT_NE(printed(QStringLiteral("RptBankConf"), QStringLiteral("fldBILLDATE")),
                  QStringLiteral("<none>"));
        // The next account starts by expecting no boxes.
        boxes.script().shown.clear();
    };
    f.DataCombo1->setBoundText(QStringLiteral("0001"));
    f.DataCombo3->setBoundText(QStringLiteral("10102"));
    reconcile(QStringLiteral("head office"));
    f.Check1->click();
    for (int row = 1; row <= f.VSFList->DataRows(); ++row) {
        f.VSFList->setRow(row);
        reconcile(f.VSFList->TextMatrix(row, 1));
    }
}

DAFTAR_ENGINES(BankDemoTest);

} // namespace
