/*
 * Runs both special report layouts over three fixed rows and checks the items they place on their
 * pages, with no database or window involved. printRows() supplies the rows, a layout receives
 * them through its data control, run() fills the pages, and placed() then finds items by control
 * name.
 */
#include "reports/special/SReportLayouts.h"
#include "base/Money.h"
#include "platform/Recordset.h"
#include "platform/report/DataControl.h"

#include <gtest/gtest.h>

using namespace report;

namespace {

// Collects matches in page order, then in item order within a page. The pointers lead into the
// document itself, so the layout that owns it must outlive the list.
QList<const PlacedItem*> placed(const ReportDocument& doc, const QString& name) {
    QList<const PlacedItem*> out;
    for (const Page& p : doc.pages)
        for (const PlacedItem& i : p.items)
            if (i.name == name) out << &i;
    return out;
}

// Values are matched to columns by position, so the list built for each row must keep the order of
// the column names.
server::RowSet printRows() {
    server::RowSet rows;
    rows.columns = {"Lvl", "ToDate", "ToDatel", "Dsc", "Note", "LstValue", "CurValue"};
    // Two rows of level 1 and one of level 2 make two groups. The amounts are in rials and cover a
    // negative, a positive and a zero value.
    const struct {
        int lvl;
        const char* dsc;
        int last, cur;
    } data[] = {{1, "نقد", 1000, -1500}, {1, "بانك", -20, 1500}, {2, "بدهي", 0, 7}};
    for (const auto& d : data)
        rows.rows << QVariantList{d.lvl,
                                  "1404/11/30",
                                  "1403/11/30",
                                  QString::fromUtf8(d.dsc),
                                  QVariant(),
                                  Money::fromRials(d.last).toVariant(),
                                  Money::fromRials(d.cur).toVariant()};
    return rows;
}

// The main print lays its items in two columns, a block of headings over each group in both, and
// prints a value below zero without its sign in red; the detailed print keeps the sign.
TEST(SReportLayoutsTest, TheMainPrintColoursByTheSignAndTheDetailedKeepsIt) {
    layouts::rptSReport2 main;
    // The rows must be in place before run(), which lays out the pages from them.
    main.DataControl1()->Recordset = Recordset(printRows());
    main.setTitles(QStringLiteral("شركت"), QStringLiteral("سود"));
    ASSERT_TRUE(main.run()) << main.lastError().toStdString();
    const ReportDocument& doc = *main.Pages;
    QStringList current;
    QList<QColor> colours;
    for (const PlacedItem* i : placed(doc, QStringLiteral("fldCurValue"))) {
        current << i->text;
        colours << i->foreColor;
    }
    // The three current values are -1500, 1500 and 7. The first loses its sign in the text, so
    // only the red colour tells it from the second.
    EXPECT_EQ(current, QStringList({"1,500", "1,500", "7"}));
    EXPECT_EQ(colours, QList<QColor>({QColor(255, 0, 0), QColor(0, 0, 0), QColor(0, 0, 0)}));
    QStringList last;
    for (const PlacedItem* i : placed(doc, QStringLiteral("fldLstValue")))
        last << i->text;
    // The sign is dropped here as well, -20 giving "20", while a zero is printed as "0" and not
    // left blank.
    EXPECT_EQ(last, QStringList({"1,000", "20", "0"}));
    // Both columns' headings carry the dates, once per group.
    EXPECT_EQ(placed(doc, QStringLiteral("fldToDate")).size(), 2);
    EXPECT_EQ(placed(doc, QStringLiteral("Field2")).size(), 2);
    EXPECT_EQ(placed(doc, QStringLiteral("Field2")).first()->text, QStringLiteral("1404/11/30"));
    EXPECT_EQ(placed(doc, QStringLiteral("Field1")).first()->text, QStringLiteral("1403/11/30"));
    // The first two rows side by side.
    const QList<const PlacedItem*> rows = placed(doc, QStringLiteral("fldDsc"));
    // Stops the test before the indexing below if a row is lacking.
    ASSERT_EQ(rows.size(), 3);
    // An equal top with a different left edge shows that the second row went into the other
    // column, not beneath the first.
    EXPECT_EQ(rows[0]->rect.top(), rows[1]->rect.top());
    EXPECT_NE(rows[0]->rect.left(), rows[1]->rect.left());
    EXPECT_EQ(placed(doc, QStringLiteral("pagel")).first()->text, QStringLiteral("1 صفحه "));

    layouts::rptSReport1 detailed;
    detailed.DataControl1()->Recordset = Recordset(printRows());
    ASSERT_TRUE(detailed.run()) << detailed.lastError().toStdString();
    QStringList signed_;
    for (const PlacedItem* i : placed(*detailed.Pages, QStringLiteral("fldCurValue")))
        signed_ << i->text;
    // The same -1500 that the main print shows as "1,500" keeps its minus here.
    EXPECT_EQ(signed_, QStringList({"-1,500", "1,500", "7"}));
    EXPECT_TRUE(placed(*detailed.Pages, QStringLiteral("pagel")).isEmpty());
    EXPECT_EQ(placed(*detailed.Pages, QStringLiteral("Label1")).first()->text,
              QStringLiteral("شرح آيتم هاي گزارشي"));
}

} // namespace
