#include "platform/report/LayoutBuilder.h"
#include "platform/report/Report.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace report;

namespace {

// Rows handed over by code: one list per row, columns by name.
class ListSource : public RowSource {
public:
    ListSource(QStringList columns, QList<QVariantList> rows)
        : m_columns(std::move(columns)), m_rows(std::move(rows)) {}
    QStringList columns() const override { return m_columns; }
    bool next(FieldSet& fields) override {
        if (m_at >= m_rows.size()) return false;
        for (int c = 0; c < m_columns.size(); ++c)
            fields.setAt(c, m_rows[m_at].value(c));
        ++m_at;
        return true;
    }

private:
    QStringList m_columns;
    QList<QVariantList> m_rows;
    int m_at = 0;
};

// Region a > account b > voucher c, two rows per voucher, amounts 10, 20, 30, ...
QList<QVariantList> threeGroupRows() {
    QList<QVariantList> rows;
    const QList<QPair<QString, QString>> accounts = {{"A1", "B1"}, {"A1", "B2"}, {"A2", "B3"}};
    int amount = 0;
    int voucher = 0;
    for (const auto& [a, b] : accounts)
        for (int v = 0; v < 2; ++v) {
            ++voucher;
            for (int r = 0; r < 2; ++r)
                rows.append({a, b, QStringLiteral("C%1").arg(voucher), amount += 10});
        }
    return rows;
}

// Pages small enough to break often: 8 sections of 300 twips below the page header.
void smallPage(Report& r) {
    r.PageSettings.PaperSize = PaperLetter;
    r.PageSettings.TopMargin = 11040;
    r.PageSettings.BottomMargin = 1440;
    r.PageSettings.LeftMargin = r.PageSettings.RightMargin = 1440;
}

class ThreeGroupReport : public Report {
public:
    ThreeGroupReport() {
        smallPage(*this);
        LayoutBuilder b(*this);
        auto ph = b.pageHeader(400);
        ph.field("pageNo", 0, 0, 600, 300).pageNumber();
        // The account's sum up to the top of this page, for the carried line of its header.
        ph.field("phRun", 1000, 0, 1500, 300, "amount", "#,##0").sum(SummaryScope::Group, "GrpB");
        b.groupHeader("GrpA", "a", 300).repeatOnPage().field("fa", 0, 0, 1000, 300, "a");
        auto gb = b.groupHeader("GrpB", "b", 300).repeatOnPage();
        gb.field("fb", 0, 0, 1000, 300, "b");
        gb.label("cont", 1000, 0, 1000, 300, QString());
        gb.field("carried", 0, 300, 1500, 300);
        gb.onFormat([](SectionEvent& e) {
            // A continued account shows what it carries from the page before; a new one does not.
            e.control("cont")->setText(e.repeated ? QStringLiteral("ادامه") : QString());
            e.control("carried")->setText(e.report.control("phRun")->text);
            e.section.height = e.report.control("phRun")->amount.isZero() ? 300 : 600;
        });
        b.groupHeader("GrpC", "c", 300).field("fc", 0, 0, 1000, 300, "c");
        auto d = b.detail(300);
        d.field("amt", 0, 0, 1000, 300, "amount", "#,##0");
        d.field("run", 1000, 0, 1000, 300, "amount", "#,##0").sum(SummaryScope::Report);
        b.groupFooter("GrpCF", 300)
            .field("sumC", 0, 0, 1000, 300, "amount", "#,##0")
            .sum(SummaryScope::Group);
        b.groupFooter("GrpBF", 300)
            .field("sumB", 0, 0, 1000, 300, "amount", "#,##0")
            .sum(SummaryScope::Group);
        b.groupFooter("GrpAF", 300)
            .field("sumA", 0, 0, 1000, 300, "amount", "#,##0")
            .sum(SummaryScope::Group);
        auto pf = b.pageFooter(300);
        pf.field("pageSum", 0, 0, 1000, 300, "amount", "#,##0").sum(SummaryScope::Page);
        pf.field("accRun", 1000, 0, 1000, 300, "amount", "#,##0").sum(SummaryScope::Group, "GrpB");
        b.reportFooter(300).field("total", 0, 0, 1000, 300, "amount", "#,##0").sum(SummaryScope::Report);
        setRowSource(std::make_unique<ListSource>(QStringList{"a", "b", "c", "amount"}, threeGroupRows()));
    }
};

// The document as text: one line per placed section, its texts in control order.
QString dump(const ReportDocument& doc) {
    QString out;
    for (int p = 0; p < doc.pageCount(); ++p) {
        out += QStringLiteral("== page %1\n").arg(p + 1);
        int band = -1;
        for (const PlacedItem& i : doc.pages[p].items) {
            if (i.band != band) {
                if (band >= 0) out += QLatin1Char('\n');
                band = i.band;
                out += i.section + QLatin1Char(':');
            }
            if (i.kind == PlacedItem::Text)
                out += QLatin1Char(' ') + (i.text.isEmpty() ? QStringLiteral("-") : i.text);
        }
        out += QLatin1Char('\n');
    }
    return out;
}

TEST(ReportEngine, ThreeGroupsBreakCarryAndSumAsTheLayoutAsks) {
    ThreeGroupReport r;
    ASSERT_TRUE(r.run()) << r.lastError().toStdString();
    // 8 sections of 300 fit below each page header. A continued account repeats its region and
    // account headers, marked, and shows the sum carried from the page before when there is one
    // (its carried line lies below the header's 300 and prints only when the header grows to 600);
    // the voucher header is not repeated, its footer may stand alone at the top of a page. Page
    // footers show the page's sum and the account's running sum (0 once a new region began).
    const char* golden = R"(== page 1
PageHeader: 1 0
GrpA: A1
GrpB: B1 -
GrpC: C1
Detail: 10 10
Detail: 20 30
GrpCF: 30
GrpC: C2
Detail: 30 60
PageFooter: 60 60
== page 2
PageHeader: 2 60
GrpA: A1
GrpB: B1 ادامه 60
Detail: 40 100
GrpCF: 70
GrpBF: 100
GrpB: B2 -
GrpC: C3
PageFooter: 40 0
== page 3
PageHeader: 3 0
GrpA: A1
GrpB: B2 ادامه
Detail: 50 150
Detail: 60 210
GrpCF: 110
GrpC: C4
Detail: 70 280
Detail: 80 360
PageFooter: 260 260
== page 4
PageHeader: 4 260
GrpA: A1
GrpB: B2 ادامه 260
GrpCF: 150
GrpBF: 260
GrpAF: 360
GrpA: A2
PageFooter: 0 0
== page 5
PageHeader: 5 0
GrpA: A2
GrpB: B3 -
GrpC: C5
Detail: 90 450
Detail: 100 550
GrpCF: 190
GrpC: C6
Detail: 110 660
PageFooter: 300 300
== page 6
PageHeader: 6 300
GrpA: A2
GrpB: B3 ادامه 300
Detail: 120 780
GrpCF: 230
GrpBF: 420
GrpAF: 420
ReportFooter: 780
PageFooter: 120 420
)";
    EXPECT_EQ(dump(*r.Pages), QString::fromUtf8(golden));
}

} // namespace

namespace {

std::vector<const PlacedItem*> itemsNamed(const ReportDocument& doc, const QString& name) {
    std::vector<const PlacedItem*> out;
    for (const Page& p : doc.pages)
        for (const PlacedItem& i : p.items)
            if (i.name == name) out.push_back(&i);
    return out;
}

TEST(ReportEngine, GroupPageBreaksPageCountAndRunTimeKey) {
    struct Case {
        const char* key;     // the region group's field, chosen before the run
        NewPage headerBreak; // on the region header
        int pages;
    };
    const Case cases[] = {
        {"a", NewPage::Before, 2}, // one page per region
        {"b", NewPage::Before, 3}, // one page per account
        {"a", NewPage::None, 1},   // everything fits on a letter page with normal margins
    };
    for (const Case& c : cases) {
        ThreeGroupReport r;
        r.PageSettings.TopMargin = 1440;
        r.groups[0].header->groupField = QString::fromLatin1(c.key);
        r.groups[0].header->newPage = c.headerBreak;
        SectionBuilder(*r.pageFooter).field("count", 3000, 0, 600, 300).pageCount();
        ASSERT_TRUE(r.run());
        ASSERT_EQ(r.Pages->pageCount(), c.pages) << c.key;
        const auto counts = itemsNamed(*r.Pages, "count");
        ASSERT_EQ(static_cast<int>(counts.size()), c.pages);
        EXPECT_EQ(itemText(*counts.front(), r.Pages->pageCount()), QString::number(c.pages));
        // A group that starts each page is not repeated on it as well.
        EXPECT_EQ(static_cast<int>(itemsNamed(*r.Pages, "fa").size()), c.key == QByteArray("a") ? 2 : 3)
            << c.key;
    }
}

TEST(ReportEngine, FooterBreakAfterStartsWhatFollowsOnANewPage) {
    ThreeGroupReport r;
    r.PageSettings.TopMargin = 1440;
    r.groups[1].footer->newPage = NewPage::After; // each account ends its page
    ASSERT_TRUE(r.run());
    // What follows an account's footer, even the region's footer, starts the next page.
    QStringList firstAfterHeaders;
    for (const Page& p : r.Pages->pages) {
        QString first;
        for (const PlacedItem& i : p.items)
            if (i.section != QStringLiteral("PageHeader") && i.section != QStringLiteral("GrpA")) {
                first = i.section + QLatin1Char(' ') + i.text;
                break;
            }
        firstAfterHeaders << first;
    }
    EXPECT_EQ(firstAfterHeaders, QStringList({"GrpB B1", "GrpB B2", "GrpAF 360", "GrpAF 420"}));
    for (const Page& p : r.Pages->pages)
        EXPECT_EQ(p.items.back().section, QStringLiteral("PageFooter"));
}

TEST(ReportEngine, HiddenAndResizedSectionsStillCountTheirRows) {
    ThreeGroupReport r;
    r.PageSettings.TopMargin = 1440;
    r.detail->onFormat = [](SectionEvent& e) { e.section.visible = e.field("AMOUNT").toInt() % 20 == 0; };
    r.groups[2].footer->onFormat = [](SectionEvent& e) { e.section.height = 0; };
    ASSERT_TRUE(r.run());
    EXPECT_EQ(itemsNamed(*r.Pages, "amt").size(), 6u); // 20, 40, ... 120
    EXPECT_TRUE(itemsNamed(*r.Pages, "sumC").empty());
    EXPECT_EQ(itemsNamed(*r.Pages, "total").front()->text, QStringLiteral("780"));
}

TEST(ReportEngine, TwoColumnDetailRightToLeftAndLinesStretched) {
    Report r;
    LayoutBuilder b(r);
    b.printWidth(6000);
    auto d = b.detail(300).columns(2);
    d.field("n", 0, 0, 2000, 300, "n");
    d.line("rule", 2900, 0, 2900, 100).stretchToBand();
    r.detail->onFormat = [](SectionEvent& e) { e.section.height = e.field("n").toInt() == 3 ? 600 : 300; };
    b.reportFooter(300).label("end", 0, 0, 1000, 300, QStringLiteral("پايان"));
    r.setRowSource(std::make_unique<ListSource>(QStringList{"n"}, QList<QVariantList>{{1}, {2}, {3}}));
    ASSERT_TRUE(r.run());
    const auto n = itemsNamed(*r.Pages, "n");
    ASSERT_EQ(n.size(), 3u);
    const int right = 12240 - 1440; // the print width stands against the right margin
    EXPECT_EQ(n[0]->rect.left(), right - 3000);
    EXPECT_EQ(n[1]->rect.left(), right - 6000);
    EXPECT_EQ(n[1]->rect.top(), n[0]->rect.top());
    EXPECT_EQ(n[2]->rect.left(), right - 3000);
    EXPECT_EQ(n[2]->rect.top(), n[0]->rect.top() + 300);
    const auto rules = itemsNamed(*r.Pages, "rule");
    EXPECT_EQ(rules[2]->line.y2() - rules[2]->line.y1(), 600);
    // The row of two columns is closed before the report footer.
    EXPECT_EQ(itemsNamed(*r.Pages, "end").front()->rect.top(), n[2]->rect.top() + 600);
}

TEST(ReportEngine, StopEndsThePageAndPageEventsDrawAtAbsolutePlaces) {
    ThreeGroupReport r;
    int pageEnds = 0;
    r.onPageEnd = [&](PageEvent& e) {
        ++pageEnds;
        e.drawLine(e.contentLeft + 140, 1000, e.contentLeft + 140, 2000);
    };
    r.onReportEndPage = [](PageEvent& e) {
        e.drawText(QRect(3510, e.page.paper.height() - 1790, 10000, 425), QStringLiteral("words"),
                   FontSpec());
    };
    r.detail->onAfterPrint = [](SectionEvent& e) {
        if (e.field("amount").toInt() == 50) e.report.Stop();
    };
    ASSERT_TRUE(r.run());
    EXPECT_EQ(r.Pages->pageCount(), 3);
    EXPECT_EQ(pageEnds, 3);
    EXPECT_TRUE(itemsNamed(*r.Pages, "total").empty()); // no report footer after a stop
    for (const Page& p : r.Pages->pages) {
        const bool last = &p == &r.Pages->pages.back();
        int lines = 0, words = 0;
        for (const PlacedItem& i : p.items) {
            lines += i.kind == PlacedItem::Line && i.line.x1() == 1440 + 140;
            words += i.text == QStringLiteral("words");
        }
        EXPECT_EQ(lines, 1);
        EXPECT_EQ(words, last ? 1 : 0);
    }
}

TEST(ReportEngine, RowsFromARecordsetOrFedByCode) {
    server::RowSet rows;
    rows.columns = {"Code", "Deb"};
    rows.rows = {{"101", 1500.25}, {"102", 2500}};
    const auto layout = [](Report& r) {
        LayoutBuilder b(r);
        b.detail(300).field("code", 0, 0, 1000, 300, "CODE");
        b.reportFooter(300).field("total", 0, 0, 1000, 300, "deb", "#,##0.00").sum(SummaryScope::Report);
    };
    Report bound;
    layout(bound);
    bound.addDataControl();
    bound.DataControl1()->Recordset = Recordset(rows);
    ASSERT_TRUE(bound.run());
    EXPECT_EQ(itemsNamed(*bound.Pages, "total").front()->text, QStringLiteral("4,000.25"));

    Report fed;
    layout(fed);
    int n = 0;
    fed.onFetchData = [&](FetchEvent& e) {
        e.eof = n == 3;
        e.fields.set("code", QString::number(++n));
        e.fields.set("DEB", 1);
    };
    ASSERT_TRUE(fed.run());
    EXPECT_EQ(itemsNamed(*fed.Pages, "code").size(), 3u);
    EXPECT_EQ(itemsNamed(*fed.Pages, "total").front()->text, QStringLiteral("3.00"));

    // A statement without a connection is an error of the run, not a crash.
    Report unconnected;
    layout(unconnected);
    unconnected.addDataControl();
    unconnected.DataControl1()->Source = QStringLiteral("select 1");
    EXPECT_FALSE(unconnected.run());
    EXPECT_FALSE(unconnected.lastError().isEmpty());
}

TEST(ReportEngine, ComposedStatementAddsWhereOnlyForACondition) {
    EXPECT_EQ(DataControl::composeSource("select * from t", "", "code"),
              QStringLiteral("select * from t ORDER BY code"));
    EXPECT_EQ(DataControl::composeSource("select * from t", "a = ?", "code"),
              QStringLiteral("select * from t where a = ? ORDER BY code"));
}

} // namespace
