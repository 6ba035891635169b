/*
 * Checks that both voucher lists, when read page by page, give the same rows, order and numbering
 * as one whole read. The fixture stores vouchers straight into the tables, then builds a grid from
 * the first page, the count and a feed for the remaining rows. Asking that grid for a later row
 * makes the feed read on, and the outcome is compared with a fetch that takes no slice. The page
 * size is a setting outside the fixture, so it is set before each test and cleared after it. A
 * last test runs the feed alone against a reader in memory, to see how it splits a large request.
 */
#include "base/Money.h"
#include "platform/grid/FlexGrid.h"
#include "tests/server/VoucherFixture.h"
#include "vouchers/browse/VoucherBrowseQuery.h"
#include "vouchers/list/ListPages.h"
#include "vouchers/list/VoucherListQuery.h"

#include <gtest/gtest.h>
#include <optional>

using namespace vouchers;

namespace {

// A voucher of the fixtures: its date, import row number (none for NULL) and temporary number.
struct Head {
    // Six digits as yymmdd, the form in which the requests below give their range.
    const char* date;
    std::optional<int> rowid;
    // Not owned: the text must outlive the Head. The tests that make numbers in a loop keep them
    // in a QByteArray list for this reason.
    const char* tempNo;
};

// Both lists read in pages of five rows over vouchers stored straight into the tables, each with a
// debit row of 100 times its place and a credit row balancing it.
class VoucherListPagesTest : public VoucherDbTest {
protected:
    void SetUp() override {
        VoucherDbTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be asked for here before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        // Five rows are few enough for a handful of vouchers to cross several page ends.
        setListPageRows(5);
        // User 2 and type 1 are the userid and Typeid that store() writes on its vouchers.
        db().exec(QStringLiteral("INSERT INTO UserType (UserID, TypeID) VALUES (2, 1)"));
        agentId = db().scalar(QStringLiteral("SELECT MIN(Uniqueid) FROM AccAgents")).toLongLong();
        // The main code is taken from the chosen agent's own record, so the detail rows carry a
        // pair of codes that belong together.
        mainId =
            db().scalar(QStringLiteral("SELECT ACC_MAIN_CODE FROM AccAgents WHERE Uniqueid = ?"), {agentId})
                .toLongLong();
    }
    // Runs even when SetUp stopped early, as gtest calls TearDown regardless. Clearing the page
    // size keeps the five from reaching later tests in the same process.
    void TearDown() override {
        setListPageRows(0);
        VoucherDbTest::TearDown();
    }

    // Replaces all stored vouchers with the given ones, so each case starts from its own data
    // alone. A voucher's place counts from 1 in the order given and sets its amounts, whatever its
    // date or numbers are.
    void store(const QList<Head>& heads) {
        // Details go first, since they refer to their voucher through masterid.
        db().exec(QStringLiteral("DELETE FROM AccountDetail"));
        db().exec(QStringLiteral("DELETE FROM AccountMaster"));
        int place = 0;
        for (const Head& h : heads) {
            ++place;
            // The insert hands back the generated Uniqueid, which the two detail rows need as
            // masterid. A missing import number is bound as a null QVariant of type int, so the
            // column gets NULL and not 0.
            const qint64 id = db().insert(
                QStringLiteral("INSERT INTO AccountMaster (ACC_DOC_TEMP_NO, ISSUE_DATE, Description, Typeid, "
                               "subsystem_code, Note, CONF_IS, userid, InsertTime, UpdateTime, rowid) "
                               "VALUES (?, ?, 'سند', 1, 5, 0, 2, 2, GetDate(), GetDate(), ?)"),
                {QString::fromLatin1(h.tempNo), QString::fromLatin1(h.date),
                 h.rowid ? QVariant(*h.rowid) : QVariant(QMetaType(QMetaType::Int))},
                QStringLiteral("Uniqueid"));
            // Row 1 carries the debit and row 2 the same credit. The third voucher gets 3 *
            // 1000000 on each side, which the conditions below see as 300 rials.
            for (int row : {1, 2})
                db().exec(QStringLiteral("INSERT INTO AccountDetail (masterid, ACC_DOC_ROW, ACC_MAIN_CODE, "
                                         "ACC_AGENT_CODE, Description, Debit_Amount, Credit_Amount) "
                                         "VALUES (?, ?, ?, ?, 'رديف', ?, ?)"),
                          {id, row, mainId, agentId, row == 1 ? place * 1000000 : 0,
                           row == 1 ? 0 : place * 1000000});
        }
    }

    static VoucherListRequest listRequest() {
        VoucherListRequest r;
        r.fromDate = QStringLiteral("040101");
        r.toDate = QStringLiteral("041229");
        return r;
    }
    static BrowseListRequest browseRequest() {
        BrowseListRequest r;
        r.fromDate = QStringLiteral("040101");
        r.toDate = QStringLiteral("041229");
        return r;
    }

    // What a whole fill shows: every row, numbered.
    static QList<QStringList> numbered(QList<QStringList> rows, int counterCol) {
        for (qsizetype i = 0; i < rows.size(); ++i)
            rows[i][counterCol] = QString::number(i + 1);
        return rows;
    }

    // A list grid filled with the first page: only that page is read until the rows are reached.
    struct Paged {
        std::unique_ptr<FlexGrid> grid;
        int readFirst = 0;
    };
    // Fills a grid the way a list window does: the first page and the count are read now, and the
    // feed for the rest is handed to the grid.
    static Paged firstPage(const ReadListSlice& read, const std::function<bool(int&)>& count, int columns,
                           int counterCol) {
        Paged p;
        p.grid = std::make_unique<FlexGrid>();
        p.grid->setCols(columns);
        p.grid->setFixedRows(1);
        // Only the header row stands before the data is set, so data rows start at index 1.
        p.grid->setRows(1);
        FirstPage page;
        EXPECT_TRUE(readFirstPage(read, count, counterCol, page));
        // Taken before the rows are moved into the grid, as the list can't be relied on
        // afterwards.
        p.readFirst = static_cast<int>(page.rows.size());
        p.grid->setDataRows(std::move(page.rows), page.count, std::move(page.rest));
        return p;
    }
    // Asks for the rows one after another, which makes the grid read its remaining pages on the
    // way.
    static QList<QStringList> allRows(FlexGrid& g) {
        QList<QStringList> out;
        for (int r = g.FixedRows(); r < g.Rows(); ++r)
            out << g.RowTexts(r);
        return out;
    }

    // The request is captured by copy because the grid goes on reading after this function has
    // returned, when the caller's temporary request is gone. The connection is reached through the
    // fixture, which must outlive the grid.
    Paged listPages(const VoucherListRequest& r) {
        return firstPage([this, r](const ListSlice& s, QList<QStringList>& rows,
                                   ListKey& last) { return VoucherListQuery(*conn).fetch(r, s, rows, last); },
                         [this, r](int& n) { return VoucherListQuery(*conn).count(r, n); },
                         VoucherListColumns, ColCounter);
    }
    Paged browsePages(const BrowseListRequest& r) {
        return firstPage(
            [this, r](const ListSlice& s, QList<QStringList>& rows, ListKey& last) {
                return VoucherBrowseQuery(*conn).fetch(r, s, rows, last);
            },
            [this, r](int& n) { return VoucherBrowseQuery(*conn).count(r, n); }, BrowseListColumns,
            BrowseCounter);
    }
    QList<QStringList> wholeList(const VoucherListRequest& r) {
        QList<QStringList> rows;
        EXPECT_TRUE(VoucherListQuery(*conn).fetch(r, rows)) << conn->FirstErrorText().toStdString();
        return numbered(rows, ColCounter);
    }
    QList<QStringList> wholeBrowse(const BrowseListRequest& r) {
        QList<QStringList> rows;
        EXPECT_TRUE(VoucherBrowseQuery(*conn).fetch(r, rows)) << conn->FirstErrorText().toStdString();
        return numbered(rows, BrowseCounter);
    }

    qint64 agentId = 0, mainId = 0;
};

TEST_P(VoucherListPagesTest, PagesGiveTheWholeFillsRowsInItsOrder) {
    struct Case {
        const char* what;
        QList<Head> heads;
    };
    QList<Head> several;
    // Seventeen vouchers make pages of 5, 5, 5 and 2, while the dates come in runs of 6, 6, 3 and
    // 2. Some page therefore ends inside a date, and the last date lies on the range's upper
    // bound, which has to be included.
    for (int i = 1; i <= 17; ++i)
        several.append({i <= 6    ? "040110"
                        : i <= 12 ? "040205"
                        : i <= 15 ? "040301"
                                  : "041229",
                        std::nullopt, nullptr});
    QList<QByteArray> numbers;
    for (int i = 1; i <= 17; ++i)
        numbers << QByteArray::number(i);
    // The pointers are taken only when the list of numbers is complete, and it lives to the end of
    // the test.
    for (int i = 0; i < several.size(); ++i)
        several[i].tempNo = numbers[i].constData();
    // In the tie case five of the twelve vouchers of 040120 have a NULL import number. An SQL
    // comparison with NULL is never true, so a page that starts after such a row can't rely on a
    // plain "greater than" without losing rows.
    const Case cases[] = {
        {"fewer rows than a page",
         {{"040110", std::nullopt, "1"}, {"040111", std::nullopt, "2"}, {"040111", std::nullopt, "3"}}},
        {"exactly a page",
         {{"040110", std::nullopt, "1"},
          {"040111", std::nullopt, "2"},
          {"040112", std::nullopt, "3"},
          {"040113", std::nullopt, "4"},
          {"040114", std::nullopt, "5"}}},
        {"several pages", several},
        // One date throughout: the import numbers (some missing, some repeated) and then the
        // temporary numbers as text ("10" before "2") decide, across the ends of the pages.
        {"ties in the order key",
         {{"040120", 2, "1"},
          {"040120", std::nullopt, "2"},
          {"040120", 1, "3"},
          {"040120", std::nullopt, "10"},
          {"040120", 2, "11"},
          {"040120", 1, "12"},
          {"040120", std::nullopt, "4"},
          {"040120", 3, "5"},
          {"040120", std::nullopt, "13"},
          {"040120", 2, "6"},
          {"040120", 1, "7"},
          {"040120", std::nullopt, "8"},
          {"040121", std::nullopt, "9"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store(c.heads);
        const int n = static_cast<int>(c.heads.size());

        const QList<QStringList> whole = wholeList(listRequest());
        // Stops here if the whole fill is short, so that two equally incomplete lists can't pass
        // as equal.
        ASSERT_EQ(whole.size(), n);
        Paged list = listPages(listRequest());
        EXPECT_EQ(list.readFirst, std::min(n, 5));
        EXPECT_EQ(list.grid->DataRows(), n);
        EXPECT_EQ(allRows(*list.grid), whole);

        const QList<QStringList> browsed = wholeBrowse(browseRequest());
        ASSERT_EQ(browsed.size(), n);
        Paged browse = browsePages(browseRequest());
        EXPECT_EQ(browse.readFirst, std::min(n, 5));
        EXPECT_EQ(browse.grid->DataRows(), n);
        EXPECT_EQ(allRows(*browse.grid), browsed);
    }
}

// The count covers every voucher the conditions keep while the first page alone has been read;
// conditions on a voucher's totals and on its rows count as the whole fill lists.
TEST_P(VoucherListPagesTest, CountsTheWholeListWithOnlyItsFirstPageRead) {
    QList<Head> heads;
    QList<QByteArray> numbers;
    for (int i = 1; i <= 23; ++i)
        numbers << QByteArray::number(i);
    // Every third voucher has an import number, from 0 to 21, so NULLs and numbers are mixed
    // within both dates.
    for (int i = 0; i < 23; ++i)
        heads.append({i < 12 ? "040110" : "040620", i % 3 == 0 ? std::optional<int>(i) : std::nullopt,
                      numbers[i].constData()});
    store(heads);

    // Amounts are 100 rials times the place. Over 400 keeps places 5 to 23, which is 19 vouchers,
    // as place 4 has exactly 400. At least 900 keeps places 9 to 23, which is 15, and these also
    // meet the first condition, so both together give 15.
    VoucherConditions bigTotal, bigRow;
    bigTotal.add({FilterColumn::DocDebit, FilterOp::Greater, Money::fromRials(400).toVariant()});
    bigRow.add({FilterColumn::RowDebit, FilterOp::GreaterEqual, Money::fromRials(900).toVariant()});
    struct Case {
        const char* what;
        VoucherConditions head, rows;
        int listed;
    } cases[] = {
        {"no condition", {}, {}, 23},
        {"a condition on the totals", bigTotal, {}, 19},
        {"a condition on the rows", {}, bigRow, 15},
        {"both", bigTotal, bigRow, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VoucherListRequest l = listRequest();
        l.head = c.head;
        l.rows = c.rows;
        Paged list = listPages(l);
        EXPECT_EQ(list.readFirst, 5);
        // The header and the five rows of the first page: neither the count nor the fill has read
        // further.
        EXPECT_EQ(list.grid->LoadedRows(), 6);
        EXPECT_EQ(list.grid->DataRows(), c.listed);
        const QList<QStringList> whole = wholeList(l);
        ASSERT_EQ(whole.size(), c.listed);

        BrowseListRequest b = browseRequest();
        b.head = c.head;
        b.rows = c.rows;
        Paged browse = browsePages(b);
        EXPECT_EQ(browse.grid->LoadedRows(), 6);
        EXPECT_EQ(browse.grid->DataRows(), c.listed);
        const QList<QStringList> browsed = wholeBrowse(b);
        ASSERT_EQ(browsed.size(), c.listed);
        // The last row, read straight after the first page, is numbered and summed as the whole
        // fill has it.
        EXPECT_EQ(list.grid->RowTexts(c.listed), whole.last());
        EXPECT_EQ(browse.grid->RowTexts(c.listed), browsed.last());
    }
}

// The TEST_P bodies above run only through this instantiation. The feed test below is a plain TEST
// and needs no database.
DAFTAR_ENGINES(VoucherListPagesTest);

// However many rows the grid asks for at once (select-all asks for the rest), the feed reads them
// in bounded pages, each after the last row of the one before, and stops at a short page.
TEST(ListFeedTest, AskingForManyRowsReadsBoundedPages) {
    struct Read {
        int limit;
        qint64 after;
    };
    // Records each request's limit and the id it starts after, with 0 for a read that has no key.
    QList<Read> reads;
    const int listed = 12345;
    // Stands in for the query with ids 1 to 12345, so a row's id is also its place in the list.
    // The feed starts as if 100 rows had been read, and its counter column is column 1.
    ListFeed feed(
        [&](const ListSlice& s, QList<QStringList>& rows, ListKey& last) {
            reads.append({s.limit, s.after ? s.after->id : 0});
            const qint64 from = s.after ? s.after->id : 0;
            for (qint64 id = from + 1; id <= std::min<qint64>(from + s.limit, listed); ++id)
                rows.append({QString::number(id), QString()});
            if (!rows.isEmpty()) last.id = rows.last().first().toLongLong();
            return true;
        },
        ListKey{QString(), QVariant(), QString(), 100}, 100, 1);
    QList<QStringList> rows;
    ASSERT_TRUE(feed.read(20000, 20000, rows));
    // The reads give 5000, 5000 and 2245 rows, together the 12245 that follow the first 100. The
    // third is shorter than its limit and ends the reading, although 20000 rows were asked for.
    ASSERT_EQ(rows.size(), listed - 100);
    // The second text is the feed's own number, which goes on from the 100 rows already read.
    EXPECT_EQ(rows.first(), QStringList({"101", "101"}));
    EXPECT_EQ(rows.last(), QStringList({"12345", "12345"}));
    ASSERT_EQ(reads.size(), 3);
    EXPECT_EQ(reads[0].limit, 5000);
    EXPECT_EQ(reads[0].after, 100);
    EXPECT_EQ(reads[1].after, 5100);
    EXPECT_EQ(reads[2].after, 10100);
}

} // namespace
