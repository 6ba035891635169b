/*
 * Runs two report forms without a printer and inspects the pages they lay out. The first prints a
 * table view: setGrid hands over the view, run builds the detail fields from its visible columns
 * and fills the pages, and the tests compare both with the view. The second gets its table name,
 * fields and rows from a controller, here a fake that counts its calls. Controls are checked on
 * the form, printed texts on the placed items of its pages.
 */
#include "core/report/rptPrintGrid.h"
#include "core/report/ReportSetup.h"
#include "platform/report/rptPublic.h"
#include "platform/report/LayoutBuilder.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>

using namespace report;
using layouts::rptPrintGrid;
using layouts::rptPublic;

namespace {

// A grid of 5 columns (widths 60, 70, 80, 90, 100 pixels) and 10 rows; column 2 hidden.
struct GridFixture {
    // Declared before the view, so it is destroyed after it: the view does not own its model and
    // must not outlive it.
    QStandardItemModel model{10, 5};
    QTableView view;
    GridFixture() {
        view.setModel(&model);
        view.setLayoutDirection(Qt::RightToLeft);
        for (int c = 0; c < 5; ++c) {
            model.setHeaderData(c, Qt::Horizontal, QStringLiteral("ستون %1").arg(c));
            view.setColumnWidth(c, 60 + 10 * c);
            for (int r = 0; r < 10; ++r)
                model.setItem(r, c, new QStandardItem(QStringLiteral("%1-%2").arg(r).arg(c)));
        }
        view.setColumnHidden(2, true);
        // A current cell away from the start, so that a print run which moved it would show.
        view.setCurrentIndex(model.index(4, 3));
    }
    // A twip is 1/1440 inch, so at 96 dpi a pixel is 15 twips and the 60 pixel column 900. The
    // view's own dpi is used, as it differs between screens.
    int twips(int pixels) const { return qRound(pixels * 1440.0 / view.logicalDpiX()); }
};

// Items come in page order, then in the order they were placed. The pointers refer into the
// document and are valid only while it lives unchanged.
std::vector<const PlacedItem*> detailItems(const ReportDocument& doc) {
    std::vector<const PlacedItem*> out;
    for (const Page& p : doc.pages)
        for (const PlacedItem& i : p.items)
            if (i.section == QStringLiteral("Detail")) out.push_back(&i);
    return out;
}

TEST(rptPrintGrid, PrintsTheVisibleColumnsRightToLeftWithTheHeaderOnce) {
    GridFixture g;
    rptPrintGrid r;
    r.setGrid(&g.view);
    r.Tag = QStringLiteral("مغايرت بانكي فهرست");
    ASSERT_TRUE(r.run());

    // Four fields; the print width is the sum of (width + 50 + 144).
    ASSERT_EQ(r.detail->controls.size(), 4u);
    int width = 0;
    // Column 2 is hidden and adds nothing. At 96 dpi the columns are 900, 1050, 1350 and 1500
    // twips, 4800 together; with 194 more for each of the four the print width is 5576.
    for (int c : {0, 1, 3, 4})
        width += g.twips(60 + 10 * c) + 50 + 144;
    EXPECT_EQ(r.PrintWidth, width);
    // The tag carries the grid's column number, which ties a field to its column whatever its
    // place on the page.
    EXPECT_EQ(r.detail->controls.front()->tag.toInt(), 4); // the last column at the left
    EXPECT_EQ(r.detail->controls.back()->tag.toInt(), 0);  // the first at the right
    EXPECT_EQ(r.detail->controls.back()->left + r.detail->controls.back()->width + 144, r.PrintWidth);

    // 11 lines: the header row first, once, then the 10 rows.
    const auto items = detailItems(*r.Pages);
    // Four fields a line, left to right, so field k of line n is item 4n + k. Item 3 is the header
    // of column 0, item 7 the same column in the first data row, item 43 in the last.
    ASSERT_EQ(items.size(), 44u);
    EXPECT_EQ(items[3]->text, QStringLiteral("ستون 0"));
    EXPECT_EQ(items[0]->text, QStringLiteral("ستون 4"));
    EXPECT_EQ(items[7]->text, QStringLiteral("0-0"));
    EXPECT_EQ(items[43]->text, QStringLiteral("9-0"));
    EXPECT_GT(items[3]->rect.left(), items[2]->rect.left());
    int headers = 0;
    for (const PlacedItem* i : items)
        headers += i->text.startsWith(QStringLiteral("ستون"));
    EXPECT_EQ(headers, 4);

    // The subject is the caller's Tag; the two titles stay empty; the grid's current cell did not move.
    const Page& first = r.Pages->pages.front();
    // The fallback text tells a control that was not placed from one placed with an empty text,
    // which is what the two titles must be.
    auto text = [&](const char* name) {
        for (const PlacedItem& i : first.items)
            if (i.name == QLatin1String(name)) return i.text;
        return QStringLiteral("<none>");
    };
    EXPECT_EQ(text("lblSubject"), r.Tag);
    EXPECT_EQ(text("lblTitle"), QString());
    EXPECT_EQ(text("lblTitle2"), QString());
    EXPECT_EQ(text("Label6"), QStringLiteral(" : تاريـخ گزارش"));
    EXPECT_EQ(g.view.currentIndex(), g.model.index(4, 3));
}

TEST(rptPrintGrid, FollowsTheVisualOrderAndTheDateOfTheClock) {
    GridFixture g;
    // Both arguments are visual positions. The column keeps its logical number 4, and that is what
    // the tag of the rightmost field must show.
    g.view.horizontalHeader()->moveSection(4, 0); // column 4 now shows first, at the right
    // The clock is shared by the reports, so the previous one is kept and put back after the run.
    // 20 March 2020 is the first day of 1399, hence the date 99/01/01.
    const ReportClock previous =
        installReportClock([] { return QDateTime(QDate(2020, 3, 20), QTime(9, 5, 7)); });
    rptPrintGrid r;
    r.setGrid(&g.view);
    ASSERT_TRUE(r.run());
    installReportClock(previous);
    EXPECT_EQ(r.detail->controls.back()->tag.toInt(), 4);
    EXPECT_EQ(r.control("lblDate")->text, QStringLiteral("99/01/01"));
    EXPECT_EQ(r.control("lblTime")->text, QStringLiteral("09:05:07"));
    // Centred titles and the rule across the print width.
    EXPECT_EQ(r.control("lblTitle")->left, (r.PrintWidth - 8504) / 2);
    EXPECT_EQ(r.control("linHead")->left + r.control("linHead")->width, r.PrintWidth);
    EXPECT_EQ(r.PageSettings.LeftMargin, 244);
    EXPECT_EQ(r.Toolbar.Item(r.Toolbar.Count() - 1).Caption, QStringLiteral("بازگشت"));
}

// The data-view library's side, as the form sees it.
class FakeController : public ReportController {
public:
    QString TableName() const override { return QStringLiteral("tFilterName"); }
    // Called once a row. The first call adds the field to the detail section, before a value is
    // set for it. Calls one and two deliver a row; the third finds rows at 2 and reports the end,
    // so the value it still sets is not printed.
    void FetchData(Report& report, FieldSet& fields, bool& eof) override {
        if (rows == 0) SectionBuilder(*report.detail).field("Name", 0, 0, 2000, 300, "Name").bold();
        eof = rows == 2;
        fields.set("Name", QStringLiteral("فيلتر %1").arg(++rows));
    }
    void Design() override { ++designs; }
    int rows = 0;
    int designs = 0;
};

TEST(rptPublic, NamesTheTableFetchesThroughTheControllerAndDesigns) {
    auto ctrl = std::make_shared<FakeController>();
    {
        rptPublic r;
        r.setReportCtrl(ctrl);
        EXPECT_EQ(r.control("Label1")->text, QStringLiteral("tFilterName"));
        ASSERT_TRUE(r.run());
        int rows = 0;
        for (const PlacedItem& i : r.Pages->pages[0].items) {
            if (i.name == QStringLiteral("Name")) {
                ++rows;
                // The controller made the field bold when it added it, so the form must set the
                // detail font after that call.
                EXPECT_FALSE(i.font.bold); // the detail prints in Tahoma 8, not bold
            }
            if (i.name == QStringLiteral("Label1")) {
                EXPECT_EQ(i.font, (FontSpec{"Tahoma", 8, true}));
            }
        }
        EXPECT_EQ(rows, 2);
        EXPECT_EQ(r.Toolbar.Item(r.Toolbar.Count() - 1).Caption, QStringLiteral("Design"));
        // The last button leads to the controller's Design, the first does not; one call after two
        // clicks shows that the form tells them apart.
        r.onToolbarClick(r, r.Toolbar.Item(r.Toolbar.Count() - 1));
        r.onToolbarClick(r, r.Toolbar.Item(0));
        EXPECT_EQ(ctrl->designs, 1);
        // One reference is held by the test and one by the form, so the controller stays alive
        // while the form may still call it.
        EXPECT_EQ(ctrl.use_count(), 2);
    }
    EXPECT_EQ(ctrl.use_count(), 1); // released with the form
}

} // namespace
