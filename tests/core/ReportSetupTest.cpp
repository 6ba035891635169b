/*
 * Takes a small one-row report through its set-up, its toolbar commands and its preview window,
 * checking the values and files each step leaves. The set-up functions write the date label,
 * toolbar, margins and window place into the report; HandleReportToolClick then acts on a tool,
 * and ShowReport turns the report into a viewer inside the main window. The clock and the file
 * dialog are replaced for each fixture test, so dates are fixed and file names come from the test.
 * MDIChild has to be set before SetupReport, which reads it to place the window.
 */
#include "core/report/ReportSetup.h"
#include "core/LoginState.h"
#include "core/MainWindow.h"
#include "core/report/rptPrintGrid.h"
#include "platform/MessageBox.h"
#include "platform/report/LayoutBuilder.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

using namespace report;

namespace {

// Fixed clock and scripted file dialog for one test.
class ReportSetupTest : public ::testing::Test {
protected:
    // Both hooks are global. The previous ones are kept for TearDown, and the new ones read now
    // and answer at call time, so a test can change either midway.
    void SetUp() override {
        previousClock = installReportClock([this] { return now; });
        previousChooser =
            installReportFileChooser([this](const QString& filter, const QString& ext, bool open) {
                // Each question is recorded as filter, extension and mode, for example "Text
                // Format (*.txt)|*.txt .txt save", so a test can check what was asked as well as
                // what was written.
                asked << filter + QLatin1Char(' ') + ext +
                             (open ? QStringLiteral(" open") : QStringLiteral(" save"));
                return answer;
            });
    }
    // The installed lambdas hold this fixture's address, so they must be taken out before it is
    // destroyed.
    void TearDown() override {
        installReportClock(previousClock);
        installReportFileChooser(previousChooser);
    }

    // A bound layout with the print-date label, one row of data.
    static std::unique_ptr<Report> boundLayout() {
        // The label name matters: the set-ups find LBLREportDate and replace its "x" with the
        // date. The single data row makes the report one page long, which the page counts below
        // rely on.
        auto r = std::make_unique<Report>();
        r->addDataControl();
        LayoutBuilder b(*r);
        b.pageHeader(600).label("LBLREportDate", 0, 0, 3000, 300, QStringLiteral("x"));
        b.detail(300).field("code", 0, 0, 1000, 300, "code");
        server::RowSet rows;
        rows.columns = {"code"};
        rows.rows = {{"101"}};
        r->DataControl1()->Recordset = Recordset(rows);
        // Connects the viewer's toolbar to the shared handler, so clickTool in the preview test
        // ends up in HandleReportToolClick.
        r->onToolbarClick = [](Report& rep, const Tool& t) { HandleReportToolClick(rep, t); };
        return r;
    }

    // The label expected from this value is "09:05 - 99/01/01": time first, then the Persian date
    // with a two-digit year.
    QDateTime now = QDateTime(QDate(2020, 3, 20), QTime(9, 5)); // 1399/01/01
    // Left unset, it makes the file dialog act as cancelled.
    QString answer;
    QStringList asked;
    ReportClock previousClock;
    ReportFileChooser previousChooser;
};

QStringList captions(const Report& r) {
    QStringList out;
    for (int i = 0; i < r.Toolbar.Count(); ++i)
        out << r.Toolbar.Item(i).Caption;
    return out;
}

TEST_F(ReportSetupTest, SetUpsWriteTheDateLabelToolbarAndMargins) {
    struct Case {
        const char* setUp;
        int version;
        int margin; // expected afterwards; the layout stores 1440
        bool mainConnection;
    };
    // The bound set-up narrows the margins only for version 2: 1440 twips, one inch, become 144, a
    // tenth of an inch. At version 1 it leaves them alone, the unbound set-up leaves them even at
    // version 2, and the Mazar one narrows them at version 1.
    const Case cases[] = {
        {"bound", 2, 144, true},
        {"bound", 1, 1440, true},
        {"unbound", 2, 1440, false},
        {"mazar", 1, 144, false},
    };
    for (const Case& c : cases) {
        auto r = boundLayout();
        r->Version = c.version;
        const QString kind = QString::fromLatin1(c.setUp);
        if (kind == "bound")
            SetupReport(*r);
        else if (kind == "unbound")
            SetupUnboundReport(*r);
        else
            SetupReportMazar(*r);
        EXPECT_EQ(r->control("LBLREportDate")->text, QStringLiteral("تهيه : 09:05 - 99/01/01")) << c.setUp;
        EXPECT_EQ(captions(*r), QStringList({"Table of Contents", "چاپ", "Zoom Out", "Zoom In", "Zoom",
                                             "قبلي", "بعدي", "RTF", "Excel", "Text", "توقف", "بازگشت"}));
        EXPECT_EQ(r->Toolbar.Font, (FontSpec{"TAHOMA", 8, false}));
        EXPECT_EQ(r->documentName, QStringLiteral("سيستم مالي"));
        // A zoom of -1 fits the page to the window's width; the resize test below shows this and
        // uses -2 for the whole page.
        EXPECT_EQ(r->Zoom, -1);
        EXPECT_EQ(r->localized(0, {}), QStringLiteral("فهرست"));
        EXPECT_EQ(r->localized(1, {}), QStringLiteral("عرض صفحه"));
        EXPECT_EQ(r->localized(2, {}), QStringLiteral("كل صفحه"));
        const PageSettings& ps = r->PageSettings;
        // The four margins are compared as one list, so a set-up that changed only some of them
        // would fail.
        EXPECT_EQ(QList<int>({ps.TopMargin, ps.LeftMargin, ps.RightMargin, ps.BottomMargin}),
                  QList<int>(4, c.margin))
            << c.setUp << " version " << c.version;
        if (c.mainConnection) {
            EXPECT_EQ(r->DataControl1()->Connection, gMainConn.get());
        }
    }
}

TEST_F(ReportSetupTest, MazarAppendsToEveryControlFont) {
    auto r = boundLayout();
    // The line is added to the finished detail section, so the set-up meets a control without text
    // among those with a font.
    SectionBuilder(*r->detail).line("rule", 0, 0, 100, 0);
    SetupReportMazar(*r);
    // The suffix is added to the name already there: "Tahoma" becomes "Tahoma Mazar".
    EXPECT_EQ(r->control("code")->font.name, QStringLiteral("Tahoma Mazar"));
    EXPECT_EQ(r->control("LBLREportDate")->font.name, QStringLiteral("Tahoma Mazar"));
    EXPECT_EQ(r->control("rule")->font.name, QStringLiteral("Tahoma")); // a line has no font
}

TEST_F(ReportSetupTest, WindowPlaceAndSizeFollowTheMainWindow) {
    // This window is not passed to SetupReport, which finds it by itself, so it must exist and
    // have its size before the set-up runs.
    MainWindow main;
    main.resize(1000, 700);
    main.show();
    for (const bool child : {false, true}) {
        auto r = boundLayout();
        r->MDIChild = child;
        SetupReport(*r);
        // Positions are in twips. A child window starts at the area's corner, while a separate one
        // is moved 15 right and 600 down.
        EXPECT_EQ(r->Left, child ? 0 : 15);
        EXPECT_EQ(r->Top, child ? 0 : 600);
        // There are 1440 twips to an inch, so at 96 dots per inch a pixel is 15 twips and an area
        // 1000 pixels wide gives a Width of 15000.
        const double twipsPerPixel = 1440.0 / main.logicalDpiX();
        EXPECT_EQ(r->Width, qRound(main.mdiArea()->width() * twipsPerPixel));
        EXPECT_EQ(r->Height, qRound(main.mdiArea()->height() * twipsPerPixel));
    }
}

TEST_F(ReportSetupTest, ExportsAskForAFileAndWriteIt) {
    QTemporaryDir dir;
    // Records message boxes instead of showing them, so the test does not wait for a user and can
    // count them.
    mb::ScopedScript boxes;
    auto r = boundLayout();
    SetupUnboundReport(*r);

    // Cancelled: nothing written, nothing shown.
    HandleReportToolClick(*r, {Tool::Added, QStringLiteral("Excel")});
    EXPECT_EQ(asked, QStringList({"Excel Format (*.xlsx)|*.xlsx .xlsx save"}));
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    EXPECT_TRUE(boxes.shown().isEmpty());

    struct Case {
        const char* caption;
        const char* file;
        const char* asked;
    };
    const Case cases[] = {
        {"Text", "r.txt", "Text Format (*.txt)|*.txt .txt save"},
        {"Excel", "r.xlsx", "Excel Format (*.xlsx)|*.xlsx .xlsx save"},
        {"RTF", "r.rtf", "Rich Text Format (*.rtf)|*.rtf .rtf save"},
        {"PDF", "r.pdf", "Portable Document Format (*.pdf)|*.pdf .pdf save"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the comparison sees just the question of this click.
        asked.clear();
        answer = dir.filePath(QString::fromLatin1(c.file));
        // The tools share the id Tool::Added, so the caption alone decides the action. That is why
        // PDF works here although the toolbar from the set-up has no such button.
        HandleReportToolClick(*r, {Tool::Added, QString::fromLatin1(c.caption)});
        EXPECT_EQ(asked, QStringList({QString::fromLatin1(c.asked)}));
        // The size of a missing file is 0, so this covers both that the file exists and that it
        // has content.
        EXPECT_GT(QFile(answer).size(), 0) << c.file;
    }
    EXPECT_TRUE(boxes.shown().isEmpty());

    // A failed write says so and leaves no file.
    answer = dir.filePath("missing/r.pdf");
    // The directory "missing" is never created, so the file cannot be opened for writing and the
    // handler has to report it.
    HandleReportToolClick(*r, {Tool::Added, QStringLiteral("PDF")});
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(boxes.shown().first().text.contains(answer));
    EXPECT_EQ(boxes.shown().first().icon(), mb::Critical);
    EXPECT_FALSE(QFile::exists(answer));

    // Report documents save and load the pages.
    answer = dir.filePath("r.rdf");
    HandleReportToolClick(*r, {Tool::Added, QStringLiteral("ذخيره")});
    // This report is never run on its own data, so the page found in it after the click comes from
    // the saved document.
    auto other = boundLayout();
    HandleReportToolClick(*other, {Tool::Added, QStringLiteral("بازيابي")});
    ASSERT_TRUE(other->Pages);
    ASSERT_EQ(other->Pages->pageCount(), 1);
    // Comparing the number of items on the page shows that its content came back, not just an
    // empty page.
    EXPECT_EQ(other->Pages->pages[0].items.size(), r->Pages->pages[0].items.size());
    EXPECT_TRUE(asked.last().endsWith(QStringLiteral(".rdf open")));
}

TEST_F(ReportSetupTest, PreviewIsAnMdiChildWithTheToolbarAndCloses) {
    MainWindow main;
    main.resize(1000, 700);
    main.show();
    auto r = boundLayout();
    r->MDIChild = true;
    SetupReport(*r);
    bool stopped = false;
    r->onReportEnd = [&](Report& rep) { stopped = rep.stopRequested(); };
    // ShowReport takes ownership of the report, so r is empty from here on and the report is
    // reached through the viewer. The QPointer turns null when the viewer is deleted, which the
    // end of the test checks.
    QPointer<ReportViewer> viewer = ShowReport(std::move(r));
    ASSERT_TRUE(viewer);
    auto* sub = qobject_cast<QMdiSubWindow*>(viewer->parentWidget());
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(main.mdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(sub->pos(), QPoint(0, 0));
    EXPECT_EQ(sub->size(), main.mdiArea()->size());
    EXPECT_EQ(viewer->pageCount(), 1);
    QStringList shown;
    // Actions without text are left out. Compared with the set-up's captions, the first tool now
    // has its localized name and "Zoom" is not among the texts.
    for (QAction* a : viewer->toolbar()->actions())
        if (!a->text().isEmpty()) shown << a->text();
    EXPECT_EQ(shown, QStringList({"فهرست", "چاپ", "Zoom Out", "Zoom In", "قبلي", "بعدي", "RTF", "Excel",
                                  "Text", "توقف", "بازگشت"}));
    // "بازگشت" unloads the window.
    viewer->clickTool(viewer->report().Toolbar.Count() - 1);
    // The closed window is deleted through a posted event, which is delivered here because no
    // event loop is running.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(viewer);
    EXPECT_TRUE(main.mdiArea()->subWindowList().isEmpty());
    // Closing the preview after the report has finished must not count as stopping it.
    EXPECT_FALSE(stopped);
}

// The page drawn to the window's width, or whole, is drawn again to the new size when the preview
// is resized; at a fixed zoom it keeps its size.
TEST_F(ReportSetupTest, APageFittedToTheWindowFollowsItsSize) {
    MainWindow main;
    main.resize(1000, 700);
    main.show();
    auto r = boundLayout();
    r->MDIChild = true;
    SetupReport(*r);
    ReportViewer* viewer = ShowReport(std::move(r));
    ASSERT_NE(viewer, nullptr);
    auto* sub = qobject_cast<QMdiSubWindow*>(viewer->parentWidget());
    ASSERT_NE(sub, nullptr);
    QScrollArea* scroll = viewer->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    // Resizes the frame, not the viewer, as a user would. Pending events are processed before
    // measuring, so that the page has been drawn to the new size.
    auto pageAfterResize = [&](QSize size) {
        sub->resize(size);
        QCoreApplication::processEvents();
        return scroll->widget()->size();
    };
    ASSERT_EQ(viewer->zoom(), -1);
    // Only the width changes between the two calls, so a wider page can come only from the wider
    // window. It must still fit the viewport.
    const QSize narrow = pageAfterResize({600, 600});
    const QSize wide = pageAfterResize({900, 600});
    EXPECT_GT(wide.width(), narrow.width());
    EXPECT_LE(wide.width(), scroll->viewport()->width());
    // With the whole page fitted, the height is what varies, from 400 to 650 at the same width,
    // and the page must grow without exceeding the viewport.
    viewer->setZoom(-2);
    const QSize low = pageAfterResize({900, 400});
    const QSize high = pageAfterResize({900, 650});
    EXPECT_GT(high.height(), low.height());
    EXPECT_LE(high.height(), scroll->viewport()->height());
    viewer->setZoom(100);
    // Measured after the zoom is set and before the resize, so equality means that the resize left
    // the page alone.
    const QSize fixed = scroll->widget()->size();
    EXPECT_EQ(pageAfterResize({700, 500}), fixed);
}

} // namespace

namespace {

// For the eye: a Persian grid print in the preview. Run with a display, e.g. DAFTAR_PREVIEW_PNG=/tmp/p.png
// xvfb-run -a -s "-screen 0 1280x800x24" env QT_QPA_PLATFORM=xcb test_core --gtest_also_run_disabled_tests
// --gtest_filter='*PreviewForTheEye*'
TEST(ReportPreview, DISABLED_PreviewForTheEye) {
    // The DISABLED_ prefix keeps this test out of normal runs. It checks nothing itself and only
    // produces a picture to look at.
    MainWindow main;
    main.resize(1200, 760);
    main.show();
    QStandardItemModel model(12, 5);
    const QStringList heads = {"كد حساب", "شرح حساب", "تاريخ", "بدهكار", "بستانكار"};
    for (int c = 0; c < 5; ++c)
        model.setHeaderData(c, Qt::Horizontal, heads[c]);
    for (int r = 0; r < 12; ++r) {
        model.setItem(r, 0, new QStandardItem(QStringLiteral("1%1-0%2").arg(r % 3).arg(r)));
        model.setItem(
            r, 1, new QStandardItem(r % 2 ? QStringLiteral("بانك ملي شعبه مركزي") : QStringLiteral("صندوق")));
        model.setItem(r, 2, new QStandardItem(QStringLiteral("1403/01/%1").arg(r + 10)));
        // Even rows carry a debit and odd rows a credit in parentheses, so each amount column has
        // gaps: row 2 shows 3750000 and row 3 shows (980003).
        auto* deb = new QStandardItem(r % 2 ? QString() : QStringLiteral("%1").arg(1250000 * (r + 1)));
        deb->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        model.setItem(r, 3, deb);
        auto* cre = new QStandardItem(r % 2 ? QStringLiteral("(%1)").arg(980000 + r) : QString());
        cre->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        model.setItem(r, 4, cre);
    }
    QTableView view;
    view.setLayoutDirection(Qt::RightToLeft);
    view.setModel(&model);
    view.setColumnWidth(1, 220);
    auto r = std::make_unique<layouts::rptPrintGrid>();
    r->setGrid(&view);
    r->Tag = QStringLiteral("گزارش مغايرت بانكي - فهرست اسناد");
    r->Zoom = 100;
    ReportViewer* viewer = ShowReport(std::move(r));
    viewer->setZoom(100);
    // Half a second is always allowed for drawing. An unset variable counts as 0, and a value of 3
    // gives 3500 ms.
    QTest::qWait(qEnvironmentVariableIntValue("DAFTAR_PREVIEW_SECONDS") * 1000 + 500);
    if (qEnvironmentVariableIsSet("DAFTAR_PREVIEW_PNG"))
        main.grab().save(qEnvironmentVariable("DAFTAR_PREVIEW_PNG"));
}

} // namespace
