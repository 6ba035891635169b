/*
 * Checks the form for choosing branches and dates, from its controls down to the printed report,
 * with two branches inserted before each test. The first test uses the form on its own: it clicks
 * the selection buttons, sets the dates, calls print() and reads the result from the form's public
 * strings and the preview's pages. The second opens the form and the conflicts window through
 * their menu codes in a main window. Previews and login state outlive a single form, so TearDown
 * clears both.
 */
#include "base/JalaliCalendar.h"
#include "core/LoginState.h"
#include "core/MainWindow.h"
#include "core/widgets/JalaliDateControl.h"
#include "reconciliation/branches/frmDate.h"
#include "reconciliation/conflicts/FrmConflicts.h"
#include "reconciliation/ReconciliationWindows.h"
#include "tests/server/ReconciliationFixture.h"
#include "tests/support/ReportPages.h"

#include <QCheckBox>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

using reconciliation::frmDate;

namespace {

class BranchChoiceWindowTest : public ReconciliationDbTest {
protected:
    void SetUp() override {
        ReconciliationDbTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be asked for here before the connection is used.
        if (IsSkipped() || HasFatalFailure()) return;
        openMainConnection();
        db().execAll(
            {QStringLiteral("INSERT INTO SaleCities (CityCode, CityName) VALUES (7, 'يزد'), (3, 'اراك')")});
    }
    void TearDown() override {
        closeOpenPreviews();
        ResetLoginState();
    }
};

TEST_P(BranchChoiceWindowTest, ChosenBranchesAndDatesReachTheReport) {
    frmDate w;
    w.load();
    EXPECT_EQ(w.jFromDate->text(), GetTodayShamsi().left(2) + QStringLiteral("0101"));
    ASSERT_EQ(w.List1->count(), 2);
    // يزد is inserted first, so this proves that the list doesn't simply follow the order of
    // insertion.
    EXPECT_EQ(w.List1->item(0)->text(), QStringLiteral("اراك"));
    w.Command3->click();
    w.jFromDate->setText(QStringLiteral("040101"));
    w.jToDate->setText(QStringLiteral("040131"));
    layouts::rptShoab* shown = w.print();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(w.citycode, QStringLiteral("3,7"));
    EXPECT_EQ(printedTexts(*shown->Pages, QStringLiteral("txtCityName")),
              (QStringList{QStringLiteral("اراك"), QStringLiteral("يزد")}));

    w.Command4->click();
    w.jToDate->setText(QString());
    // The run before left "3,7" in citycode; a refused print must return null and also empty that
    // string, so that old codes don't linger.
    EXPECT_EQ(w.print(), nullptr);
    EXPECT_TRUE(w.citycode.isEmpty());
    w.Command2->click();
    EXPECT_TRUE(w.FromDate.isEmpty() && w.ToDate.isEmpty());
}

// The menu commands open the two windows inside the main window.
TEST_P(BranchChoiceWindowTest, MenuCommandsOpenTheWindows) {
    registerReconciliationWindows();
    MainWindow main;
    main.show();
    for (const auto& [menu, title] :
         {std::pair{"mnu39", "انتخاب همه"}, std::pair{"mnu40", "مغايرت اسناد مالي"}}) {
        QWidget* w = main.openMenuWindow(QString::fromLatin1(menu));
        ASSERT_NE(w, nullptr) << menu;
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(title));
        EXPECT_NE(qobject_cast<QMdiSubWindow*>(w->parentWidget()), nullptr);
    }
    auto* f = main.findChild<reconciliation::FrmConflicts*>();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->property("holdsTemporaryTables").toBool());
    auto* d = main.findChild<frmDate*>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->List1->count(), 2);
    main.mdiArea()->closeAllSubWindows();
}

DAFTAR_ENGINES(BranchChoiceWindowTest);

} // namespace
