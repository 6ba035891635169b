/*
 * Runs small paged reports over generated ledger rows and checks the text printed on the pages.
 * One layout covers titles, page numbers and row numbers; a second, derived from it, adds sums
 * carried from page to page and totals at the end. A test frames the layout, gives its data
 * control a recordset and calls run, then reads the finished pages back by control name. The row
 * height and the row count together fix where pages break, so the expected values depend on both.
 * Layouts are run more than once on the same object to show that counters and sums start afresh.
 */
#include "core/report/FramedReport.h"
#include "core/LoginState.h"
#include "core/report/CarriedTotals.h"
#include "core/report/ReportSetup.h"
#include "platform/Recordset.h"
#include "platform/report/LayoutBuilder.h"
#include "tests/support/LayoutRows.h"

#include <gtest/gtest.h>

using namespace report;

namespace {

// Letter paper: 15840 twips high.
class SmallLayout : public layouts::FramedReport {
public:
    // `rowHeight` decides how many rows a page holds.
    explicit SmallLayout(int rowHeight) {
        name = QStringLiteral("SmallLayout");
        addDataControl();
        LayoutBuilder b(*this);
        // The header labels are created with empty text. Three of them are handed to applyFrame by
        // name in frame, so the names here and there must match; LBLREportDate is not handed over,
        // yet the first test expects it filled after a run.
        auto ph = b.pageHeader(1000);
        ph.label(QStringLiteral("rptcap"), 0, 0, 4000, 300, QString());
        ph.label(QStringLiteral("fyear"), 4000, 0, 3000, 300, QString());
        ph.label(QStringLiteral("pagel"), 7000, 0, 2000, 300, QString());
        ph.label(QStringLiteral("LBLREportDate"), 0, 300, 3000, 300, QString());
        // The account group's header and footer have zero height, so a change of account uses no
        // room on the page and the number of rows a page holds follows from the row height alone.
        b.groupHeader(QStringLiteral("account"), QStringLiteral("account"), 0);
        auto d = b.detail(rowHeight);
        d.field(QStringLiteral("rowl"), 0, 0, 600, 280);
        d.field(QStringLiteral("Debit"), 600, 0, 2000, 280, QStringLiteral("Debit"), QStringLiteral("#,###"));
        d.field(QStringLiteral("Credit"), 2600, 0, 2000, 280, QStringLiteral("Credit"),
                QStringLiteral("#,###"));
        b.groupFooter(QStringLiteral("accountEnd"), 0);
    }
    // Has to be called before run, as the constructor does not do it: the two plain tests call it
    // themselves, while CarriedLayout calls it at the end of its own constructor.
    void frame(layouts::SetupKind kind) {
        applyFrame(layouts::FrameSpec(kind)
                       .printer(Portrait, PaperLetter)
                       .title(QStringLiteral("rptcap"))
                       .year(QStringLiteral("fyear"))
                       .page(QStringLiteral("pagel"))
                       .row(QStringLiteral("rowl")));
    }
};

// The same layout with carried sums: the carried row is the last 300 twips of the page header,
// the page footer shows the running sums or, on the last page, the totals.
class CarriedLayout : public SmallLayout {
public:
    CarriedLayout() : SmallLayout(500) {
        SectionBuilder ph(*pageHeader);
        // At 720 with a height of 270 the fields end at 990, inside the last 300 twips (700 to
        // 1000) of the 1000 twip header. That is the strip given to attach below; a field placed
        // higher would fall outside it.
        for (const char* n : {"Field60", "Field58", "Field59"})
            ph.field(QString::fromLatin1(n), 0, 720, 2000, 270);
        LayoutBuilder b(*this);
        // One group over the whole report, whose footer gives the totals.
        b.groupHeader(QStringLiteral("GroupHeader1"), QString(), 0);
        // SmallLayout has already added the account group, so the new group is at the back. The
        // swap puts GroupHeader1 first and account last, which makes the whole-report group the
        // outer one.
        std::swap(groups.front(), groups.back());
        auto gf = b.groupFooter(QStringLiteral("GroupFooter1"), 0);
        gf.field(QStringLiteral("Field26"), 0, 0, 2000, 0, QStringLiteral("Debit"), QStringLiteral("#,###"))
            .sum(SummaryScope::Group);
        gf.field(QStringLiteral("Field27"), 0, 0, 2000, 0, QStringLiteral("Credit"), QStringLiteral("#,###"))
            .sum(SummaryScope::Group);
        // The group sums are read as formatted text when the footer is laid out and passed on to
        // the page footer of the last page, where the test finds them in Field82, Field83 and
        // Label53. The handler captures `this`, so the layout must not be copied or moved once
        // built.
        gf.onFormat([this](SectionEvent& e) {
            carried.showTotals(e.control(QStringLiteral("Field26"))->text,
                               e.control(QStringLiteral("Field27"))->text, QStringLiteral(": گردش"));
        });
        auto pf = b.pageFooter(600);
        for (const char* n : {"Field78", "Field79", "Field82", "Field83", "Label53"})
            pf.field(QString::fromLatin1(n), 0, 0, 2000, 270);
        // Hidden page sums of the two amount columns. They print nothing themselves; the visible
        // running sums are expected in Field78 and Field79.
        pf.field(QStringLiteral("Field80"), 0, 0, 2000, 0, QStringLiteral("Debit"))
            .sum(SummaryScope::Page)
            .hidden();
        pf.field(QStringLiteral("Field81"), 0, 0, 2000, 0, QStringLiteral("Credit"))
            .sum(SummaryScope::Page)
            .hidden();
        carried.attach(300);
        frame(layouts::SetupKind::Bound);
    }
    layouts::CarriedTotals carried{*this};
};

using FramedReportTest = LayoutTest;

// `n` rows over accounts of `perAccount` rows; row i debits i rials, every third row credits 7.
Recordset ledgerRows(int n, int perAccount) {
    // The integer division gives the account: with `perAccount` 7, rows 1 to 7 get 100 and row 8
    // gets 101. `perAccount` must not be zero. Rows of one account are adjacent, so a group breaks
    // once for each account.
    server::RowSet set;
    set.columns = {"account", "Debit", "Credit"};
    for (int i = 1; i <= n; ++i)
        set.rows << QVariantList{QString::number(100 + (i - 1) / perAccount), Money::fromRials(i).toVariant(),
                                 Money::fromRials(i % 3 == 0 ? 7 : 0).toVariant()};
    return Recordset(set);
}

// Item texts of one name, page by page.
QList<QStringList> byPage(const ReportDocument& doc, const QString& name) {
    // A page without such an item still adds an empty list, so the index in the result is the page
    // number less one and tests can check that something is absent from a given page.
    QList<QStringList> out;
    for (const Page& p : doc.pages) {
        QStringList t;
        for (const PlacedItem& i : p.items)
            if (i.name == name) t << itemText(i, doc.pageCount());
        out << t;
    }
    return out;
}

QStringList all(const ReportDocument& doc, const QString& name) {
    QStringList out;
    for (const QStringList& t : byPage(doc, name))
        out << t;
    return out;
}

Money amountOf(const QString& text) {
    // `#,###` shows no digit for zero, so an empty text is left as a default amount and not
    // parsed. Grouping commas are removed first: `2,145` is parsed as 2145. A text that does not
    // parse fails the test but lets it go on.
    Money m;
    if (!text.isEmpty()) {
        EXPECT_TRUE(Money::parse(QString(text).remove(QLatin1Char(',')), m)) << text.toStdString();
    }
    return m;
}

TEST_F(FramedReportTest, LabelsAndCountersRunThroughPagesAndGroupsAndStartAgainEveryRun) {
    SmallLayout r(400);
    r.frame(layouts::SetupKind::Unbound);
    EXPECT_EQ(r.PageSettings.Orientation, Portrait);
    EXPECT_TRUE(r.MDIChild);
    r.DataControl1()->Recordset = ledgerRows(100, 7);

    QList<QStringList> first;
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(r.run()) << r.lastError().toStdString();
        const ReportDocument& doc = *r.Pages;
        // 100 rows of 400 twips need 40000 twips, while two whole Letter pages have 31680, so
        // there are at least two page breaks for the counters to cross.
        ASSERT_GE(doc.pageCount(), 3);
        QStringList pages, numbers;
        for (int p = 1; p <= doc.pageCount(); ++p)
            pages << QString::number(p) + QStringLiteral(" صفحه ");
        for (int i = 1; i <= 100; ++i)
            numbers << QString::number(i);
        EXPECT_EQ(all(doc, QStringLiteral("pagel")), pages);
        // Accounts of seven rows break within pages; the numbers run on across both breaks.
        EXPECT_EQ(all(doc, QStringLiteral("rowl")), numbers);
        EXPECT_EQ(all(doc, QStringLiteral("rptcap")).value(0), QStringLiteral("شركت نمونه"));
        EXPECT_EQ(all(doc, QStringLiteral("fyear")).value(0), QStringLiteral(" سال مالي : 1404"));
        EXPECT_TRUE(all(doc, QStringLiteral("LBLREportDate")).value(0).startsWith(QStringLiteral("تهيه : ")));
        EXPECT_EQ(r.pageCounter(), doc.pageCount());
        EXPECT_EQ(r.rowCounter(), 100);
        // The flat list of numbers would not notice a row moving to another page; comparing page
        // by page does.
        if (run == 0) {
            first = byPage(doc, QStringLiteral("rowl"));
        } else {
            EXPECT_EQ(byPage(doc, QStringLiteral("rowl")), first);
        }
    }
}

// Two rows of 11960 twips would need 23920, more than the 15840 of the paper, so a page holds one
// row. With `perAccount` equal to `n` all the rows share one account. Index 32767 is page 32768,
// the first number a signed 16-bit counter could not hold.
TEST_F(FramedReportTest, CountersGoPastTheSixteenBitRange) {
    // One row a page: both counters pass 32767.
    SmallLayout r(12960 - 1000);
    r.frame(layouts::SetupKind::Unbound);
    const int n = 32770;
    r.DataControl1()->Recordset = ledgerRows(n, n);
    ASSERT_TRUE(r.run());
    const ReportDocument& doc = *r.Pages;
    ASSERT_EQ(doc.pageCount(), n);
    EXPECT_EQ(byPage(doc, QStringLiteral("pagel")).last(), QStringList{QStringLiteral("32770 صفحه ")});
    EXPECT_EQ(byPage(doc, QStringLiteral("rowl")).last(), QStringList{QStringLiteral("32770")});
    EXPECT_EQ(byPage(doc, QStringLiteral("rowl")).value(32767), QStringList{QStringLiteral("32768")});
}

TEST_F(FramedReportTest, CarriedRowFromPageTwoFootersRunOnTotalsOnTheLastPage) {
    CarriedLayout r;
    // The set-up's margins of 144 twips: 28 rows on the first page (its header is shorter), 27 on
    // the next, 10 on the last.
    r.DataControl1()->Recordset = ledgerRows(65, 65);
    // A run stopped on its first page leaves nothing behind for the next.
    ASSERT_TRUE(r.run([&r](const Page&) { r.Stop(); }));
    ASSERT_EQ(r.Pages->pageCount(), 2);
    QList<QList<QStringList>> runs;
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(r.run()) << r.lastError().toStdString();
        const ReportDocument& doc = *r.Pages;
        ASSERT_EQ(doc.pageCount(), 3);
        // The page's own sums, read from its printed rows.
        const auto rowDebits = byPage(doc, QStringLiteral("Debit"));
        const auto rowCredits = byPage(doc, QStringLiteral("Credit"));
        QList<Money> debit, credit;
        for (int p = 0; p < 3; ++p) {
            Money d, c;
            for (const QString& t : rowDebits[p])
                d += amountOf(t);
            for (const QString& t : rowCredits[p])
                c += amountOf(t);
            debit << d;
            credit << c;
        }
        ASSERT_EQ(rowDebits[0].size(), 28);

        const auto carriedD = byPage(doc, QStringLiteral("Field58"));
        const auto carriedC = byPage(doc, QStringLiteral("Field59"));
        const auto caption = byPage(doc, QStringLiteral("Field60"));
        EXPECT_TRUE(carriedD[0].isEmpty() && carriedC[0].isEmpty() && caption[0].isEmpty());
        EXPECT_EQ(carriedD[1], QStringList{debit[0].toGroupedString()});
        EXPECT_EQ(carriedC[1], QStringList{credit[0].toGroupedString()});
        EXPECT_EQ(carriedD[2], QStringList{(debit[0] + debit[1]).toGroupedString()});
        EXPECT_EQ(carriedC[2], QStringList{(credit[0] + credit[1]).toGroupedString()});
        EXPECT_EQ(caption[2], QStringList{QStringLiteral("نقل از صفحه قبل")});

        // The running sum in a page's footer is the amount carried into the header of the next
        // page, so `footerD[0]` and `carriedD[1]` are compared with the same value. On the last
        // page the totals take the place of the running sums.
        const auto footerD = byPage(doc, QStringLiteral("Field78"));
        const auto footerC = byPage(doc, QStringLiteral("Field79"));
        EXPECT_EQ(footerD[0], QStringList{debit[0].toGroupedString()});
        EXPECT_EQ(footerD[1], QStringList{(debit[0] + debit[1]).toGroupedString()});
        EXPECT_EQ(footerC[1], QStringList{(credit[0] + credit[1]).toGroupedString()});
        EXPECT_TRUE(footerD[2].isEmpty() && footerC[2].isEmpty());

        // 1 + 2 + ... + 65 and 21 credits of 7.
        const auto totalD = byPage(doc, QStringLiteral("Field82"));
        const auto words = byPage(doc, QStringLiteral("Label53"));
        EXPECT_TRUE(totalD[0].isEmpty() && totalD[1].isEmpty() && words[1].isEmpty());
        EXPECT_EQ(totalD[2], QStringList{QStringLiteral("2,145")});
        EXPECT_EQ(byPage(doc, QStringLiteral("Field83"))[2], QStringList{QStringLiteral("147")});
        EXPECT_EQ(words[2], QStringList{QStringLiteral(": گردش")});
        EXPECT_EQ(debit[0] + debit[1] + debit[2], Money::fromRials(2145));

        runs << QList<QStringList>{all(doc, QStringLiteral("Field58")), all(doc, QStringLiteral("Field78")),
                                   all(doc, QStringLiteral("Field82")), all(doc, QStringLiteral("pagel"))};
    }
    // A second run carries exactly what the first did.
    EXPECT_EQ(runs[1], runs[0]);
}

} // namespace
