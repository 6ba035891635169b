#include "core/MainWindow.h"
#include "core/report/ReportSetup.h"
#include "platform/grid/DataCombo.h"
#include "platform/MessageBox.h"
#include "platform/report/ReportViewer.h"
#include "reports/coding/CodingLayouts.h"
#include "reports/coding/frmCoding.h"
#include "reports/ReportWindows.h"
#include "tests/chart/ChartWindowSession.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ReportPages.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>

using reports::frmCoding;

namespace {

// The coding lists over a small chart: general accounts of three and five digits among the
// four-digit ones, subsidiaries, second-level subsidiaries, detail accounts, cost centres and
// sub-centres, each level with at least three codes.
class CodingWindowTest : public ChartWindowSession {
protected:
    void SetUp() override {
        ChartWindowSession::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        gCompanyTitle = QStringLiteral("شركت نمونه");
        previousClock = installReportClock([] { return QDateTime(QDate(2025, 6, 1), QTime(10, 30)); });
        boxes = std::make_unique<mb::ScopedScript>();
        group(QStringLiteral("11"), QStringLiteral("دارايي جاري"));
        group(QStringLiteral("12"), QStringLiteral("دارايي ثابت"));
        mainAccount(QStringLiteral("110"), QStringLiteral("كوتاه"));
        const qint64 cash = mainAccount(QStringLiteral("1101"), QStringLiteral("  نقد  "));
        mainAccount(QStringLiteral("11015"), QStringLiteral("بلند"));
        const qint64 bank = mainAccount(QStringLiteral("1102"), QStringLiteral("بانك"));
        const qint64 goods = mainAccount(QStringLiteral("1201"), QStringLiteral("موجودي"));
        const qint64 box = agent(cash, QStringLiteral("01"), QStringLiteral("صندوق"), 1, 1);
        agent(cash, QStringLiteral("02"), QStringLiteral("تنخواه"));
        agent(bank, QStringLiteral("01"), QStringLiteral("جاري"));
        const qint64 stock = agent(goods, QStringLiteral("01"), QStringLiteral("كالا"), 0, 1);
        agentSub(box, QStringLiteral("01"), QStringLiteral("ريالي"));
        agentSub(box, QStringLiteral("02"), QStringLiteral("ارزي"));
        agentSub(stock, QStringLiteral("01"), QStringLiteral("انبار"));
        const qint64 people = detailGroup(QStringLiteral("1"), QStringLiteral("اشخاص"));
        for (const char* code : {"101", "102", "103", "104"})
            detail(QString::fromLatin1(code), QStringLiteral("شخص ") + QString::fromLatin1(code), people);
        const qint64 office = cost(QStringLiteral("101"), QStringLiteral("اداري"), 1);
        cost(QStringLiteral("102"), QStringLiteral("فروش"));
        const qint64 plant = cost(QStringLiteral("103"), QStringLiteral("توليد"), 1);
        costSub(office, QStringLiteral("01"), QStringLiteral("دفتر"));
        costSub(office, QStringLiteral("02"), QStringLiteral("بايگاني"));
        costSub(plant, QStringLiteral("01"), QStringLiteral("سالن"));
    }
    void TearDown() override {
        closePreviews();
        boxes.reset();
        if (previousClock) installReportClock(previousClock);
        ChartWindowSession::TearDown();
    }

    std::unique_ptr<frmCoding> openWindow() {
        auto w = open<frmCoding>();
        EXPECT_TRUE(boxes->shown().isEmpty());
        return w;
    }

    // Clicks the print button of a tab as the user does, on its page.
    static void printTab(frmCoding& w, QPushButton* button) {
        w.tabs->setCurrentWidget(button->parentWidget());
        QTest::mouseClick(button, Qt::LeftButton);
    }

    static QList<report::ReportViewer*> previews() { return openPreviews(); }
    static void closePreviews() { closeOpenPreviews(); }
    // The one preview the print opened.
    static report::ReportViewer* onlyPreview() {
        const QList<report::ReportViewer*> open = previews();
        EXPECT_EQ(open.size(), 1);
        return open.size() == 1 ? open.first() : nullptr;
    }
    static QStringList printed(report::ReportViewer* v, const QString& control) {
        return printedTexts(*v->report().Pages, control);
    }
    // Every text of every page, with the control it belongs to.
    static QStringList everything(report::ReportViewer* v) {
        QStringList out;
        for (const report::Page& p : v->report().Pages->pages)
            for (const report::PlacedItem& i : p.items)
                out << i.name + QLatin1Char('=') + i.text + (i.checked ? QStringLiteral("[x]") : QString());
        return out;
    }
    static QStringList items(const DataCombo* list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->itemText(i);
        return out;
    }

    ReportClock previousClock;
    std::unique_ptr<mb::ScopedScript> boxes;
};

// The general-account tab over the ranges a user can choose: each side only when its list shows a
// text, codes compared as text (the three- and five-digit codes fall where they sort), the
// caption telling the chosen sides, and no condition at all for a tab left empty.
TEST_P(CodingWindowTest, GeneralAccountsPrintTheChosenRange) {
    auto w = openWindow();
    ASSERT_EQ(items(w->main1),
              (QStringList{"110 - كوتاه", "1101 - نقد", "11015 - بلند", "1102 - بانك", "1201 - موجودي"}));
    struct Case {
        const char* what;
        int from, to; // items chosen, -1 none
        QStringList codes;
        QString caption;
    };
    const QString cr = QStringLiteral("\r");
    const Case cases[] = {
        {"nothing chosen: the whole level in code order",
         -1,
         -1,
         {"110", "1101", "11015", "1102", "1201"},
         cr},
        {"both sides", 1, 3, {"1101", "11015", "1102"}, " از كل 1101 - نقد تا كل 1102 - بانك" + cr},
        {"from only: every code from it up", 3, -1, {"1102", "1201"}, " از كل 1102 - بانك" + cr},
        {"to only: every code up to it", -1, 1, {"110", "1101"}, " تا كل 1101 - نقد" + cr},
        {"from after to: no rows", 3, 1, {}, " از كل 1102 - بانك تا كل 1101 - نقد" + cr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w->main1->setCurrentIndex(c.from);
        w->main2->setCurrentIndex(c.to);
        printTab(*w, w->report_c);
        report::ReportViewer* v = onlyPreview();
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->report().name, QStringLiteral("kolrpt"));
        const report::DataControl* dc = v->report().DataControl1();
        EXPECT_TRUE(dc->Source.startsWith(layouts::kolrpt::storedStatement()));
        EXPECT_EQ(dc->Source.contains(QStringLiteral(" where ")), c.from >= 0 || c.to >= 0)
            << dc->Source.toStdString();
        EXPECT_TRUE(dc->Source.endsWith(QStringLiteral(" ORDER BY acc_main_code")));
        QVariantList binds;
        for (int i : {c.from, c.to})
            if (i >= 0) binds << w->main1->itemData(i).toString();
        EXPECT_EQ(dc->Binds, binds);
        EXPECT_EQ(printed(v, QStringLiteral("ACC_MAIN_CODE")), c.codes);
        EXPECT_EQ(printed(v, QStringLiteral("cap")), QStringList{c.caption});
        EXPECT_EQ(printed(v, QStringLiteral("Label2")), QStringList{QStringLiteral("ليست حسابهاي كل")});
        EXPECT_EQ(v->report().Pages->pageCount(), 1);
        EXPECT_TRUE(boxes->shown().isEmpty());
        closePreviews();
    }
}

// Each tab prints its own level through its own lists and layout, with its own words.
TEST_P(CodingWindowTest, EveryTabPrintsItsLevelForItsRange) {
    auto w = openWindow();
    struct Case {
        QPushButton* frmCoding::*button;
        DataCombo *frmCoding::*from, *frmCoding::*to;
        const char *layout, *codeField, *fromWords, *toWords;
        QStringList codes; // items 1 and 2 of the lists, and what sorts between them
        const char *descriptionField, *description;
    };
    const Case cases[] = {
        {&frmCoding::daftarcost,
         &frmCoding::cent1,
         &frmCoding::cent2,
         "costrpt",
         "Cost_CODE",
         " از مركز ",
         " تا مركز ",
         {"102", "103"},
         "cost_DESC",
         "فروش"},
        {&frmCoding::tafsilrpt,
         &frmCoding::taf1,
         &frmCoding::taf2,
         "tafsilyrpt",
         "ACC_DET_CODE",
         " از تفصيلي ",
         " تا تفصيلي ",
         {"102", "103"},
         "ACC_DET_DESC",
         "شخص 102"},
        {&frmCoding::agentrpt,
         &frmCoding::moyen1,
         &frmCoding::moyen2,
         "moeinrpt",
         "agent",
         " از معين ",
         " تا معين ",
         {"110102", "110201"},
         "ACC_AGENT_DESC",
         "تنخواه"},
        {&frmCoding::report_c,
         &frmCoding::main1,
         &frmCoding::main2,
         "kolrpt",
         "ACC_MAIN_CODE",
         " از كل ",
         " تا كل ",
         {"1101", "11015"},
         "ACC_MAIN_DESC",
         "  نقد  "},
        {&frmCoding::daftarcostsub,
         &frmCoding::cent21,
         &frmCoding::cent22,
         "costsubrpt",
         "cost_CODE",
         " از مركز ",
         " تا مركز ",
         {"10102", "10301"},
         "cost_DESC",
         "بايگاني"},
        {&frmCoding::agentsubrpt,
         &frmCoding::moyen21,
         &frmCoding::moyen22,
         "moein2rpt",
         "agent",
         " از معين ",
         " تا معين ",
         {"11010102", "12010101"},
         "ACC_AGENT_DESC",
         "ارزي"},
    };
    ASSERT_EQ(w->tabs->count(), 6);
    for (int t = 0; t < 6; ++t) {
        const Case& c = cases[t];
        SCOPED_TRACE(c.layout);
        // The tabs stand in the window's order, each holding its print button.
        EXPECT_EQ(w->tabs->widget(t), (w.get()->*c.button)->parentWidget());
        DataCombo* from = w.get()->*c.from;
        DataCombo* to = w.get()->*c.to;
        EXPECT_EQ(from->currentIndex(), -1);
        EXPECT_EQ(to->currentIndex(), -1);
        from->setCurrentIndex(1);
        to->setCurrentIndex(2);
        printTab(*w, w.get()->*c.button);
        report::ReportViewer* v = onlyPreview();
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->report().name, QString::fromLatin1(c.layout));
        EXPECT_EQ(printed(v, QString::fromLatin1(c.codeField)), c.codes);
        EXPECT_EQ(printed(v, QString::fromLatin1(c.descriptionField)).value(0),
                  QString::fromUtf8(c.description));
        EXPECT_EQ(printed(v, QStringLiteral("Labelr")), (QStringList{"1", "2"}));
        EXPECT_EQ(printed(v, QStringLiteral("cap")),
                  QStringList{QString::fromUtf8(c.fromWords) + from->currentText() +
                              QString::fromUtf8(c.toWords) + to->currentText() + QStringLiteral("\r")});
        EXPECT_EQ(v->report().DataControl1()->Binds, (QVariantList{c.codes.first(), c.codes.last()}));
        EXPECT_TRUE(boxes->shown().isEmpty()) << boxes->shown().value(0).text.toStdString();
        closePreviews();
    }
}

// The stored flags and texts reach the printed row: the nature's words, the check boxes.
TEST_P(CodingWindowTest, SubsidiaryRowShowsItsFlags) {
    db().exec(
        QStringLiteral("UPDATE AccAgents SET Acc_Kind = 2, CREATE_DATE = '040115' WHERE ACC_AGENT_DESC = ?"),
        {QStringLiteral("صندوق")});
    auto w = openWindow();
    w->moyen1->setCurrentIndex(0);
    w->moyen2->setCurrentIndex(0);
    printTab(*w, w->agentrpt);
    report::ReportViewer* v = onlyPreview();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(printed(v, QStringLiteral("agent")), QStringList{"110101"});
    EXPECT_EQ(printed(v, QStringLiteral("fin")), QStringList{"بدهكار"});
    EXPECT_EQ(printed(v, QStringLiteral("CREATE_DATE")), QStringList{"040115"});
    const QStringList all = everything(v);
    EXPECT_TRUE(all.contains(QStringLiteral("CostCenter=[x]")));
    EXPECT_TRUE(all.contains(QStringLiteral("ACC_DETAILS_SITUATION=[x]")));
}

// A clear button empties its list: the next print treats that side as not chosen. Each button
// clears the list the window's order gives it.
TEST_P(CodingWindowTest, ClearButtonsEmptyTheirLists) {
    auto w = openWindow();
    DataCombo* const cleared[] = {w->moyen22, w->moyen21, w->main1, w->main2, w->moyen2, w->moyen1,
                                  w->taf2,    w->taf1,    w->cent1, w->cent2, w->cent22, w->cent21};
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        cleared[i]->setCurrentIndex(1);
        ASSERT_FALSE(cleared[i]->currentText().isEmpty());
        w->Command1[i]->click();
        EXPECT_TRUE(cleared[i]->currentText().isEmpty());
        EXPECT_EQ(cleared[i]->currentIndex(), -1);
    }
    w->main1->setCurrentIndex(1);
    w->main2->setCurrentIndex(2);
    w->Command1[2]->click();
    printTab(*w, w->report_c);
    report::ReportViewer* v = onlyPreview();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(printed(v, QStringLiteral("ACC_MAIN_CODE")), (QStringList{"110", "1101", "11015"}));
    EXPECT_EQ(printed(v, QStringLiteral("cap")), QStringList{QStringLiteral(" تا كل 11015 - بلند\r")});
}

// The menu command opens the window inside the main window with its lists filled, and a print
// previews inside the main window too.
TEST_P(CodingWindowTest, MenuCommandOpensTheWindowInTheMainWindow) {
    registerReportWindows();
    MainWindow main;
    main.show();
    auto* w = qobject_cast<frmCoding*>(main.openMenuWindow(QStringLiteral("mnu31")));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("تنظيم گزارش  دفتر كل"));
    EXPECT_NE(qobject_cast<QMdiSubWindow*>(w->parentWidget()), nullptr);
    EXPECT_EQ(w->cent21->count(), 3);
    printTab(*w, w->daftarcostsub);
    report::ReportViewer* v = onlyPreview();
    ASSERT_NE(v, nullptr);
    EXPECT_NE(qobject_cast<QMdiSubWindow*>(v->parentWidget()), nullptr);
    closePreviews();
    main.mdiArea()->closeAllSubWindows();
}

// A second print with the first preview still open starts again from the layout's stored
// statement: the same statement, the same values, the same pages, in a preview that takes the
// place of the first; another tab's preview stays.
TEST_P(CodingWindowTest, PrintingTwiceGivesTheSameReport) {
    auto w = openWindow();
    printTab(*w, w->tafsilrpt);
    report::ReportViewer* other = onlyPreview();
    ASSERT_NE(other, nullptr);
    w->moyen1->setCurrentIndex(1);
    w->moyen2->setCurrentIndex(3);
    report::ReportViewer* first = w->print(2);
    ASSERT_NE(first, nullptr);
    const QString source = first->report().DataControl1()->Source;
    const QVariantList binds = first->report().DataControl1()->Binds;
    const QStringList pages = everything(first);
    EXPECT_EQ(source.count(QStringLiteral(" where ")), 1);
    EXPECT_EQ(source.count(QStringLiteral(" ORDER BY ")), 1);
    EXPECT_EQ(printed(first, QStringLiteral("agent")), (QStringList{"110102", "110201", "120101"}));

    printTab(*w, w->agentrpt);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QList<report::ReportViewer*> open = previews();
    ASSERT_EQ(open.size(), 2);
    report::ReportViewer* second = open.contains(other) ? open[1 - open.indexOf(other)] : nullptr;
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->report().name, QStringLiteral("moeinrpt"));
    EXPECT_EQ(second->report().DataControl1()->Source, source);
    EXPECT_EQ(second->report().DataControl1()->Binds, binds);
    EXPECT_EQ(everything(second), pages);
}

// A statement the database refuses shows the database's text alone and opens no preview; the
// tab's earlier preview stays, and the window stays open for the next print.
TEST_P(CodingWindowTest, DatabaseErrorIsToldAndNothingOpens) {
    auto w = openWindow();
    printTab(*w, w->daftarcostsub);
    report::ReportViewer* earlier = onlyPreview();
    ASSERT_NE(earlier, nullptr);
    db().exec(QStringLiteral("ALTER TABLE costcentersub RENAME TO costcentersub_gone"));
    printTab(*w, w->daftarcostsub);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(previews(), QList<report::ReportViewer*>{earlier});
    ASSERT_EQ(boxes->shown().size(), 1);
    EXPECT_FALSE(boxes->shown().first().text.isEmpty());
    EXPECT_TRUE(boxes->shown().first().title.isEmpty());
    EXPECT_TRUE(w->isVisible());
    closePreviews();
    boxes->script().shown.clear();
    printTab(*w, w->daftarcost);
    EXPECT_NE(onlyPreview(), nullptr);
    EXPECT_TRUE(boxes->shown().isEmpty());
}

// Esc is the return button.
TEST_P(CodingWindowTest, EscapeCloses) {
    auto w = openWindow();
    w->main1->setFocus();
    QTest::keyClick(w->main1, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
}

DAFTAR_ENGINES(CodingWindowTest);

} // namespace
