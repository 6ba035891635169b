/*
 * Runs six account and cost-centre list layouts through one shared check, driven by a table that
 * names the layout, its title and its columns. For each case the test builds rows, sets the range
 * caption and the Recordset, runs the layout and then reads the placed items from Pages.
 * Whole-document checks cover the rows and their numbers, and per-page checks cover the headings.
 * The company title and fiscal year come from globals that the fixture fills in, not from the
 * layout's own setters.
 */
#include "reports/coding/CodingLayouts.h"
#include "core/LoginState.h"
#include "platform/Recordset.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ReportPages.h"

#include <functional>
#include <gtest/gtest.h>

using namespace report;

namespace {

// The texts of the items of this name on one page, top down.
QStringList texts(const Page& page, const QString& name) {
    QStringList out;
    for (const PlacedItem& i : page.items)
        if (i.name == name) out << i.text;
    return out;
}
// A check box carries its state in checked, not in its text, so printed texts cannot show it. The
// result has one entry per placed box in page order, which lets it be compared directly with the
// flags fed in.
QList<bool> ticks(const ReportDocument& doc, const QString& name) {
    QList<bool> out;
    for (const Page& p : doc.pages)
        for (const PlacedItem& i : p.items)
            if (i.name == name) out << i.checked;
    return out;
}

class CodingLayoutsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes first, so the title and year set after it are the values in force while
        // the test runs.
        ResetLoginState();
        gCompanyTitle = QStringLiteral("شركت نمونه");
        gFiscalYear = 1404;
    }
    void TearDown() override { ResetLoginState(); }
};

// Every list, fed the rows of its level out of code order and enough of them for a second page:
// the rows print in the order given, numbered on across the page break, under the title, the
// company, the year, the page label and the window's range on every page.
TEST_F(CodingLayoutsTest, EachListPrintsItsRowsInOrderNumberedUnderTheRange) {
    // The column names do double duty: they name the Recordset's columns and also the controls
    // whose printed items are looked up.
    struct Case {
        const char* layout;
        // A factory and not a finished layout, so each case builds a fresh one inside the loop,
        // and nothing from an earlier run can carry over.
        std::function<std::unique_ptr<layouts::CodingListReport>()> make;
        const char* title;
        const char *code, *description, *flag; // flag: a check-box column, or none
    };
    const Case cases[] = {
        {"kolrpt", [] { return std::make_unique<layouts::kolrpt>(); }, "ليست حسابهاي كل", "ACC_MAIN_CODE",
         "ACC_MAIN_DESC", "ACC_AGENT_SITUATION"},
        {"moeinrpt", [] { return std::make_unique<layouts::moeinrpt>(); }, "ليست حسابهاي معين", "agent",
         "ACC_AGENT_DESC", "CostCenter"},
        {"moein2rpt", [] { return std::make_unique<layouts::moein2rpt>(); }, "ليست حسابهاي معين2", "agent",
         "ACC_AGENT_DESC", "CostCenter"},
        {"tafsilyrpt", [] { return std::make_unique<layouts::tafsilyrpt>(); }, "ليست حسابهاي تفصيلي",
         "ACC_DET_CODE", "ACC_DET_DESC", "ACC_SUB_SITUATION"},
        {"costrpt", [] { return std::make_unique<layouts::costrpt>(); }, "ليست مراكز ارزش", "Cost_CODE",
         "cost_DESC", "cost_SUB_SITUATION"},
        {"costsubrpt", [] { return std::make_unique<layouts::costsubrpt>(); }, "ليست مراكز ارزش2",
         "cost_CODE", "cost_DESC", ""},
    };
    const int n = 70;
    // The caption ends in a carriage return, and the comparison below expects it to come through
    // unchanged.
    const QString range = QStringLiteral(" از كل 1101 - نقد تا كل 1201 - بانك\r");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        const QString codeField = QString::fromLatin1(c.code), flagField = QString::fromLatin1(c.flag);
        server::RowSet rows;
        rows.columns = {codeField, QString::fromLatin1(c.description), QStringLiteral("CREATE_DATE")};
        // This condition must match the one that adds the flag value to a row below, or columns
        // and values would no longer line up.
        if (!flagField.isEmpty()) rows.columns << flagField;
        QStringList codes;
        QList<bool> flags;
        for (int i = 0; i < n; ++i) {
            // 170, 169, … : the layout keeps the order it is given.
            codes << QString::number(170 - i);
            // Rows 0, 3, 6 and so on are ticked; the data holds this as 1 or 0, and the printed
            // box must turn it back into a state.
            flags << (i % 3 == 0);
            QVariantList v{codes.last(), QStringLiteral("حساب %1").arg(i), QStringLiteral("040110")};
            if (!flagField.isEmpty()) v << (flags.last() ? 1 : 0);
            rows.rows << v;
        }
        auto r = c.make();
        EXPECT_EQ(r->name, QString::fromLatin1(c.layout));
        r->setRange(range);
        r->DataControl1()->Recordset = Recordset(rows);
        ASSERT_TRUE(r->run()) << r->lastError().toStdString();
        const ReportDocument& doc = *r->Pages;
        // The loop over the first two pages indexes them directly, so the test must stop here if
        // the rows fit on one.
        ASSERT_GE(doc.pageCount(), 2);

        EXPECT_EQ(printedTexts(doc, codeField), codes);
        QStringList numbers;
        for (int i = 1; i <= n; ++i)
            numbers << QString::number(i);
        EXPECT_EQ(printedTexts(doc, QStringLiteral("Labelr")), numbers);
        // How many rows fit on a page depends on the layout, so the count is taken from the first
        // page: if 40 fit there, the second page must start at 41.
        const int firstPageRows = int(texts(doc.pages[0], QStringLiteral("Labelr")).size());
        EXPECT_EQ(texts(doc.pages[1], QStringLiteral("Labelr")).value(0), QString::number(firstPageRows + 1));
        // Entry 2 is the third row, code 168, which shows that descriptions stay with their rows
        // in the order given.
        EXPECT_EQ(printedTexts(doc, QString::fromLatin1(c.description)).value(2), QStringLiteral("حساب 2"));
        EXPECT_EQ(printedTexts(doc, QStringLiteral("CREATE_DATE")).value(0), QStringLiteral("040110"));
        if (!flagField.isEmpty()) {
            EXPECT_EQ(ticks(doc, flagField), flags);
        }

        for (int p = 0; p < 2; ++p) {
            SCOPED_TRACE(p + 1);
            const Page& page = doc.pages[p];
            // Comparing with a one-item list also proves that a heading stands exactly once on the
            // page, neither missing nor doubled.
            EXPECT_EQ(texts(page, QStringLiteral("cap")), QStringList{range});
            EXPECT_EQ(texts(page, QStringLiteral("Label2")), QStringList{QString::fromUtf8(c.title)});
            EXPECT_EQ(texts(page, QStringLiteral("rptcap")), QStringList{gCompanyTitle});
            EXPECT_EQ(texts(page, QStringLiteral("fyear")), QStringList{QStringLiteral(" سال مالي : 1404")});
            EXPECT_EQ(texts(page, QStringLiteral("pagel")),
                      QStringList{QStringLiteral("%1 صفحه ").arg(p + 1)});
        }
    }
}

} // namespace
