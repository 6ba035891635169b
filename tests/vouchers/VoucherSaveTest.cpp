/*
 * Checks what a voucher save writes, refuses and reports by running VoucherSave on a real database
 * and reading the tables back. Tests build grid cells with row(), turn them into VoucherRow and
 * save them under a head that is new or loaded() with its current version. The outcome is then
 * compared with the stored rows, the head and the audit rows. Later tests interfere with a running
 * save through a second connection, a second thread or a server restart, mostly timed by the
 * progress callback. The login globals set in SetUp are shared state and are reset in TearDown.
 */
#include "vouchers/voucher/VoucherSave.h"
#include "core/LoginState.h"
#include "core/VoucherChanges.h"
#include "tests/server/VoucherFixture.h"
#include "tests/support/OwnPgServer.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TestSession.h"
#include "vouchers/voucher/VoucherEditorQuery.h"
#include "vouchers/voucher/VoucherRows.h"
#include "vouchers/widgets/VoucherGrid.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QThread>

using namespace vouchers;
using namespace vouchers::rows;

namespace {

// The editor's save against the small chart: 10101 cash, 10102 bank (details, currency, follow-up),
// 30101 payables (cost centre 01), detail 0001 linked to the bank, 0101 not.
class VoucherSaveTest : public VoucherDbTest {
protected:
    // The base may skip or fail when it has no database to offer; the login globals are then left
    // alone.
    void SetUp() override {
        VoucherDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        gUserID = 2;
        gFiscalYear = 1404;
    }
    void TearDown() override {
        ResetLoginState();
        VoucherDbTest::TearDown();
    }

    // Rows as the grid holds them; the save reads them as the editor does.
    using Cells = QStringList;
    // The follow-up cells are the same in each row and show what the save does to text: the date
    // 85/03/12 is stored as 850312, while the number keeps its blanks as " 7 ". The row comes
    // marked as changed, since unmarked rows are not written.
    static Cells row(int n, const QString& agent, const QString& debit, const QString& credit,
                     const QString& detail = QString(), const QString& cost = QString()) {
        Cells r(kColumns);
        r[Counter] = QString::number(n);
        r[Agent] = agent;
        r[Detail] = detail;
        r[Cost] = cost;
        r[Desc] = QStringLiteral(" شرح ") + QString::number(n);
        r[Debit] = debit;
        r[Credit] = credit;
        r[FollowDate] = QStringLiteral("85/03/12");
        r[FollowNo] = QStringLiteral(" 7 ");
        r[Changed] = QStringLiteral("1");
        return r;
    }
    // The date lies in fiscal year 1404 set by SetUp. The blanks around the description are
    // deliberate: it is stored trimmed, which later tests rely on when they read it back.
    SaveHead newHead() const {
        SaveHead h;
        h.add = true;
        h.date = QStringLiteral("040110");
        h.subsystem = QStringLiteral("5");
        h.type = QStringLiteral("1");
        h.description = QStringLiteral(" خريد ");
        return h;
    }
    // Uses the fixture's connection unless another is given, which lets a test save as a second
    // client. The user is the same in both cases, so what tells two clients apart is their
    // connection and the version in their head.
    SaveOutcome save(const SaveHead& h, const QList<Cells>& rows, const QStringList& deleted = {},
                     CConnection* c = nullptr) {
        VoucherSave s(c ? *c : *conn, SaveUser{2, QStringLiteral("حسابداران"), QStringLiteral("040110")});
        QList<VoucherRow> typed;
        for (const Cells& r : rows)
            typed << VoucherRow::fromCells(r);
        return s.save(h, typed, deleted);
    }
    // A stored head as the editor holds it after loading it.
    SaveHead loaded(qint64 id) {
        SaveHead h = newHead();
        h.add = false;
        h.masterId = id;
        h.tempNo =
            conn->Scalar(QStringLiteral("SELECT ACC_DOC_TEMP_NO FROM AccountMaster WHERE Uniqueid = ?"), {id})
                .toString();
        h.issuer = 2;
        // The version is the one stored at this moment. A head loaded before someone else's save
        // therefore goes stale, which the concurrency tests use.
        h.version = version(id);
        return h;
    }
    // Gives one string per row, its columns joined by '|', so that a mismatch prints readably. A
    // null or empty column leaves nothing between the bars: "3|10101|||0|500|850312| 7 " has
    // neither detail nor cost centre.
    QStringList storedRows(qint64 id) {
        QStringList out;
        Recordset r = conn->OpenRecordset(
            QStringLiteral("SELECT ACC_DOC_ROW, AgentCode, DetCode, CostCode, Debit_Amount, "
                           "Credit_Amount, Paygiridate, PaygiriDesc FROM doc WHERE "
                           "MASTERID = ? ORDER BY ACC_DOC_ROW"),
            {id});
        for (const QVariantList& v : r.rows().rows) {
            QStringList cells;
            // Columns 4 and 5 are the debit and the credit; going through Money gives them one
            // spelling whatever type the engine returns.
            for (int i = 0; i < v.size(); ++i)
                cells << (i == 4 || i == 5 ? Money::fromColumn(v[i]).toString() : v[i].toString());
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    int audits(const QString& action) {
        return conn
            ->Scalar(QStringLiteral("SELECT COUNT(*) FROM UserAction WHERE ActionType = ? AND AccType = ?"),
                     {action, QStringLiteral("سندحسابداري")})
            .toInt();
    }
};

// The rows balance at 1500 against 1000 + 500. Between them they cover a linked detail, a cost
// centre and a plain account, and the empty side of each comes back as 0.
TEST_P(VoucherSaveTest, NewVoucherIsStoredWithItsAuditRow) {
    QList<Cells> rows{row(1, "10102", "1500", "", "1"), row(2, "30101", "", "1000", "", "01"),
                      row(3, "10101", "", "500"), row(4, "", "", "")};
    rows[3][Changed] = QStringLiteral("1"); // marked but without a subsidiary: not sent
    rows[1][Detail] = QString();
    // Takes the place of the "1" passed to row(); 0001 is the detail linked to the bank account.
    rows[0][Detail] = QStringLiteral("0001");
    const SaveOutcome o = save(newHead(), rows);
    ASSERT_EQ(o.status, SaveOutcome::Saved) << o.message.toStdString();
    // The tables start empty, so the first voucher gets temporary number 1.
    EXPECT_EQ(o.message, QStringLiteral(" سند موقت  1 صادر شد "));
    EXPECT_EQ(o.title, QStringLiteral("پيام"));
    EXPECT_EQ(o.tempNo, QStringLiteral("1"));
    EXPECT_EQ(storedRows(o.masterId),
              (QStringList{"1|10102|0001||1500|0|850312| 7 ", "2|30101||01|0|1000|850312| 7 ",
                           "3|10101|||0|500|850312| 7 "}));
    EXPECT_EQ(audits(QStringLiteral("INSERT")), 1);
}

// The windows that show vouchers are told of a committed save or deletion, never of a refusal.
TEST_P(VoucherSaveTest, ACommittedChangeIsToldAndARefusalIsNot) {
    QList<qint64> told;
    const QMetaObject::Connection listening = QObject::connect(
        &VoucherChanges::instance(), &VoucherChanges::changed, [&](qint64 id) { told << id; });
    // 500 against 400 does not balance, so this save must not emit the signal.
    const SaveOutcome refused = save(newHead(), {row(1, "10101", "500", ""), row(2, "10101", "", "400")});
    EXPECT_NE(refused.status, SaveOutcome::Saved);
    EXPECT_TRUE(told.isEmpty());
    const SaveOutcome o = save(newHead(), {row(1, "10101", "500", ""), row(2, "10101", "", "500")});
    ASSERT_EQ(o.status, SaveOutcome::Saved) << o.message.toStdString();
    EXPECT_EQ(told, QList<qint64>{o.masterId});
    ASSERT_TRUE(VoucherEditorQuery(*conn).deleteVoucher(o.masterId, o.tempNo));
    // The deletion emits the same id again, so the list holds it twice: once for the save, once
    // for the deletion.
    EXPECT_EQ(told, (QList<qint64>{o.masterId, o.masterId}));
    // The lambda refers to a local list while the sender outlives the test; a connection left
    // behind would write to a dead object on the next change.
    QObject::disconnect(listening);
}

// One save does all three kinds of change: row 1 is updated, the old row 3 is deleted by its id,
// and a new row 3 is inserted.
TEST_P(VoucherSaveTest, StoredVoucherUpdatesInsertsAndDeletes) {
    const SaveOutcome first =
        save(newHead(), {row(1, "10101", "800", ""), row(2, "10101", "", "300"), row(3, "10101", "", "500")});
    ASSERT_EQ(first.status, SaveOutcome::Saved) << first.message.toStdString();
    const qint64 id = first.masterId;
    const QStringList ids = [&] {
        QStringList out;
        // The recordset outlives the loop: a range over a temporary's member would dangle.
        const Recordset stored = conn->OpenRecordset(
            QStringLiteral("SELECT Uniqueid FROM doc WHERE MASTERID = ? ORDER BY ACC_DOC_ROW"), {id});
        for (const QVariantList& v : stored.rows().rows)
            out << v.value(0).toString();
        return out;
    }();
    // The ids are indexed below, so the test stops here if a row is missing.
    ASSERT_EQ(ids.size(), 3);
    Cells kept = row(1, "10101", "900", "");
    // The stored id makes this an update. The new row 3 below has none and is inserted.
    kept[RowId] = ids[0];
    Cells untouched = row(2, "10101", "", "300");
    untouched[RowId] = ids[1];
    untouched[Changed] = QStringLiteral("0");
    // The save also succeeds with this cell, though 900 against 999999 + 600 would not balance: an
    // unmarked row's text does not count. What ends up stored does balance, 900 against 300 + 600.
    untouched[Credit] = QStringLiteral("999999"); // not marked: not written
    const SaveOutcome o = save(loaded(id), {kept, untouched, row(3, "10101", "", "600")}, {ids[2]});
    ASSERT_EQ(o.status, SaveOutcome::Saved) << o.message.toStdString();
    EXPECT_EQ(o.message, QStringLiteral(" سند موقت  1 ذخيره شد "));
    EXPECT_EQ(storedRows(id), (QStringList{"1|10101|||900|0|850312| 7 ", "2|10101|||0|300|850312| 7 ",
                                           "3|10101|||0|600|850312| 7 "}));
    // The stored voucher has been saved over once, so its edit counter stands at 1.
    EXPECT_EQ(
        conn->Scalar(QStringLiteral("SELECT editenum FROM AccountMaster WHERE Uniqueid = ?"), {id}).toInt(),
        1);
    EXPECT_EQ(audits(QStringLiteral("UPDATE")), 1);
}

// From a grid of mostly empty rows only the marked rows with a subsidiary go; the bar and the
// refusal name grid rows, and the bar's range is the grid's.
TEST_P(VoucherSaveTest, OnlyFilledMarkedRowsOfTheGridAreSentUnderTheirGridRowNumbers) {
    if (!qApp) GTEST_SKIP() << "a grid needs the application";
    FlexGrid g;
    g.setCols(kColumns);
    // One heading row and 12 data rows, so grid row numbers start at 1 for the data.
    g.setRows(1 + 12);
    g.setFixedRows(1);
    auto put = [&](int gridRow, const Cells& cells) {
        for (int c = 0; c < kColumns; ++c)
            g.setTextMatrix(gridRow, c, cells[c]);
    };
    put(2, row(2, "10101", "800", ""));
    // Has a subsidiary but is not marked, the opposite of row 7 below, which is marked but has no
    // subsidiary. Neither may be sent.
    Cells stored = row(5, "10101", "", "800");
    stored[Changed] = QStringLiteral("0");
    put(5, stored);
    Cells noAgent = row(7, "", "5", "");
    put(7, noAgent);
    put(9, row(9, "10101", "", "800"));

    // Of the filled rows 2, 5, 7 and 9 just 2 and 9 qualify, and they balance at 800 each. They
    // keep their grid numbers although they are items 0 and 1 of the list.
    const QList<VoucherRow> sent = grid::rowsToSave(g);
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0].gridRow, 2);
    EXPECT_EQ(sent[1].gridRow, 9);

    VoucherSave s(*conn, SaveUser{2, QStringLiteral("حسابداران"), QStringLiteral("040110")});
    QList<std::pair<int, int>> bar;
    s.progress = [&](int r, int rows) { bar.append({r, rows}); };
    // The last argument is the grid's row count, passed on to progress as the range: the bar gets
    // (2, 12) and (9, 12), not (1, 2) and (2, 2).
    const SaveOutcome o = s.save(newHead(), sent, {}, g.DataRows());
    ASSERT_EQ(o.status, SaveOutcome::Saved) << o.message.toStdString();
    EXPECT_EQ(bar, (QList<std::pair<int, int>>{{2, 12}, {9, 12}}));
    EXPECT_EQ(storedRows(o.masterId).size(), 2);

    put(9, row(9, "10101", "", "800", QString(), QStringLiteral("01"))); // 10101 takes no centre
    const SaveOutcome refused = s.save(newHead(), grid::rowsToSave(g), {}, g.DataRows());
    EXPECT_EQ(refused.status, SaveOutcome::Refused);
    // The faulty row is the second one sent, yet the message must name row 9, where the user sees
    // it.
    EXPECT_TRUE(refused.message.startsWith(QStringLiteral("در رديف 9"))) << refused.message.toStdString();
}

// Every refusal leaves the database as it was: no head, no row, no audit row of the save.
TEST_P(VoucherSaveTest, RefusalsWriteNothing) {
    // Each case spoils a valid head and a balanced pair of rows in one way. The message is
    // compared as a prefix, since a refusal that names a row goes on with its reason.
    struct Case {
        const char* name;
        std::function<void(SaveHead&, QList<Cells>&)> change;
        const char* message;
        const char* title;
    } cases[] = {
        {"unbalanced", [](SaveHead&, QList<Cells>& r) { r[1][Credit] = QStringLiteral("400"); },
         "سند تراز نيست.\r\nسند قابل ذخيره كردن نيست.", "هشدار"},
        {"no subsidiary in any row",
         [](SaveHead&, QList<Cells>& r) {
             // Without subsidiaries there is nothing left to send, which is refused as a voucher
             // without rows.
             for (Cells& x : r)
                 x[Agent].clear();
         },
         "سند رديف ندارد\r\nسند قابل ذخيره كردن نيست.", "هشدار"},
        {"code that does not exist",
         [](SaveHead&, QList<Cells>& r) { r[1][Agent] = QStringLiteral("10199"); }, "در رديف 2", "اخطار"},
        {"detail not linked",
         [](SaveHead&, QList<Cells>& r) {
             // The account takes details and 0101 exists, but the two are not linked, so the pair
             // is what gets refused.
             r[0][Agent] = QStringLiteral("10102");
             r[0][Detail] = QStringLiteral("0101");
         },
         "در رديف 1", "اخطار"},
        {"date outside the year", [](SaveHead& h, QList<Cells>&) { h.date = QStringLiteral("031210"); },
         "به اين تاريخ امكان ثبت اطلاعات وجود ندارد", "اخطار"},
    };
    for (const Case& c : cases) {
        // Built anew per case, because change() alters both.
        SaveHead h = newHead();
        QList<Cells> rows{row(1, "10101", "500", ""), row(2, "10101", "", "500")};
        c.change(h, rows);
        const SaveOutcome o = save(h, rows);
        EXPECT_NE(o.status, SaveOutcome::Saved) << c.name;
        EXPECT_TRUE(o.message.startsWith(QString::fromUtf8(c.message)))
            << c.name << ": " << o.message.toStdString();
        EXPECT_EQ(o.title, QString::fromUtf8(c.title)) << c.name;
        // The database is not emptied between cases. The zero counts hold from one case to the
        // next just because no refusal writes, so a leak in one case would also show in those
        // after it.
        EXPECT_EQ(count(QStringLiteral("AccountMaster")), 0) << c.name;
        EXPECT_EQ(count(QStringLiteral("AccountDetail")), 0) << c.name;
        EXPECT_EQ(count(QStringLiteral("UserAction")), 0) << c.name;
    }
}

// The save carries a changed head, a queued deletion, a good row and then a bad one. The typed
// rows balance at 700 against 200 + 500, so the refusal comes from the unknown code in row 2, and
// none of the other changes may remain.
TEST_P(VoucherSaveTest, RefusedRowOfAStoredVoucherRollsEverythingBack) {
    const SaveOutcome first = save(newHead(), {row(1, "10101", "500", ""), row(2, "10101", "", "500")});
    ASSERT_EQ(first.status, SaveOutcome::Saved);
    const QStringList before = storedRows(first.masterId);
    // The id of a stored row that the save is asked to delete; it must still be there afterwards.
    const QString queued =
        conn->Scalar(QStringLiteral("SELECT MIN(Uniqueid) FROM AccountDetail WHERE masterid = ?"),
                     {first.masterId})
            .toString();
    SaveHead h = loaded(first.masterId);
    h.description = QStringLiteral("تغيير");
    const SaveOutcome o = save(
        h, {row(1, "10101", "700", ""), row(2, "10199", "", "200"), row(3, "10101", "", "500")}, {queued});
    EXPECT_EQ(o.status, SaveOutcome::Refused);
    EXPECT_TRUE(o.message.startsWith(QStringLiteral("در رديف 2"))) << o.message.toStdString();
    EXPECT_EQ(storedRows(first.masterId), before);
    // No WHERE is needed, as the test stores a single voucher. The text is the trimmed one from
    // newHead().
    EXPECT_EQ(conn->Scalar(QStringLiteral("SELECT Description FROM AccountMaster")).toString(),
              QStringLiteral("خريد"));
    EXPECT_EQ(audits(QStringLiteral("UPDATE")), 0);
}

TEST_P(VoucherSaveTest, StaleRowVersionIsRefused) {
    const SaveOutcome first = save(newHead(), {row(1, "10101", "500", ""), row(2, "10101", "", "500")});
    ASSERT_EQ(first.status, SaveOutcome::Saved);
    // Must be read before the other client saves, so that it keeps the version that save makes
    // obsolete.
    const SaveHead mine = loaded(first.masterId);
    // A second client saves the voucher meanwhile.
    auto other = connect();
    logIn(*other, 2, QStringLiteral("حسابداران"));
    SaveHead theirs = loaded(first.masterId);
    theirs.description = QStringLiteral("ديگري");
    // A head change without rows is enough to move the version on; the stored rows stay as they
    // are.
    ASSERT_EQ(save(theirs, {}, {}, other.get()).status, SaveOutcome::Saved);
    const QStringList before = storedRows(first.masterId);

    SaveHead h = mine;
    h.description = QStringLiteral("من");
    // The new rows balance at 100 each, so the version is the one thing wrong with this save.
    const SaveOutcome o = save(h, {row(3, "10101", "100", ""), row(4, "10101", "", "100")});
    EXPECT_EQ(o.status, SaveOutcome::Refused);
    EXPECT_EQ(o.message, QStringLiteral("اين سند توسط شخص ديگري ويرايش شده است "));
    EXPECT_EQ(o.title, QStringLiteral("هشدار"));
    EXPECT_EQ(storedRows(first.masterId), before);
    EXPECT_EQ(conn->Scalar(QStringLiteral("SELECT Description FROM AccountMaster")).toString(),
              QStringLiteral("ديگري"));
}

// With note set, the balance is not demanded: 500 against 100 is saved, where the same head
// without it would be refused.
TEST_P(VoucherSaveTest, UnbalancedNoteIsStored) {
    SaveHead h = newHead();
    h.note = true;
    const SaveOutcome o = save(h, {row(1, "10101", "500", ""), row(2, "10101", "", "100")});
    EXPECT_EQ(o.status, SaveOutcome::Saved) << o.message.toStdString();
}

// Amounts go from the grid's text to the column and back to the editor's rows to the last digit,
// and the balance is decided exactly at any size.
TEST_P(VoucherSaveTest, AmountsRoundTripExactlyAndBalanceIsDecidedExactly) {
    // The amounts are picked to break arithmetic in floating point. The thirds add up to
    // 100000000000000 only because the last one ends in 3334. The top of the range is 2^63 - 1
    // ten-thousandths, so adding 1 to it overflows a 64-bit sum, and the last case must be refused
    // for its size although its sides are equal.
    struct Case {
        const char* name;
        QStringList debits, credits;
        const char* refusal; // nullptr: saved
    } cases[] = {
        {"four decimals", {"274979310066.8555", "0.0001"}, {"274979310066.8556"}, nullptr},
        {"whole rials", {"14411518807587"}, {"14411518807586", "1"}, nullptr},
        {"thirds",
         {"100000000000000"},
         {"33333333333333.3333", "33333333333333.3333", "33333333333333.3334"},
         nullptr},
        {"each side at the top of the range", {"922337203685477.5807"}, {"922337203685477.5807"}, nullptr},
        {"grouped as typed or pasted", {"1,234,567.5"}, {"1234567.5"}, nullptr},
        {"one ten-thousandth apart", {"12000000000000.0001"}, {"12000000000000"}, "سند تراز نيست."},
        {"a side beyond the range",
         {"922337203685477.5807", "1"},
         {"922337203685477.5807", "1"},
         "جمع مبالغ سند از حد مجاز بيشتر است"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Debits come first and credits after them, numbered through, so index i below means the
        // same row in the typed and the loaded list.
        QList<Cells> rows;
        for (const QString& d : c.debits)
            rows << row(int(rows.size()) + 1, "10101", d, "");
        for (const QString& k : c.credits)
            rows << row(int(rows.size()) + 1, "10101", "", k);
        const SaveOutcome o = save(newHead(), rows);
        if (c.refusal) {
            EXPECT_NE(o.status, SaveOutcome::Saved);
            EXPECT_TRUE(o.message.startsWith(QString::fromUtf8(c.refusal))) << o.message.toStdString();
            EXPECT_EQ(count(QStringLiteral("AccountMaster")), 0);
            EXPECT_EQ(count(QStringLiteral("AccountDetail")), 0);
            // A refused case has stored nothing, so there is nothing to compare or delete.
            continue;
        }
        ASSERT_EQ(o.status, SaveOutcome::Saved) << o.message.toStdString();
        const std::optional<QList<VoucherRow>> back = VoucherEditorQuery(*conn).rows(o.masterId);
        ASSERT_TRUE(back);
        ASSERT_EQ(back->size(), rows.size());
        for (int i = 0; i < rows.size(); ++i) {
            // The expected value is parsed from the typed text, so "1,234,567.5" is compared as an
            // amount and not as a spelling.
            EXPECT_EQ(back->at(i).debit, cellMoney(rows[i][Debit])) << i;
            EXPECT_EQ(back->at(i).credit, cellMoney(rows[i][Credit])) << i;
            // As the grid shows it again.
            EXPECT_EQ(back->at(i).cells()[Debit], cellMoney(rows[i][Debit]).toString()) << i;
        }
        // Removes the voucher before the next case; the refused cases further down expect empty
        // tables.
        QVariantList del{QString::number(o.masterId)};
        ASSERT_EQ(conn->ExecSP(QStringLiteral("Delete_Doc_All_Data"), del), 0);
    }
}

// A save that the server refuses is Refused (above); one that the connection cannot carry is Failed.
TEST_P(VoucherSaveTest, ADroppedConnectionIsAFailureNotARefusal) {
    if (GetParam() != server::Engine::PostgreSQL)
        GTEST_SKIP() << "a SQLite data file has no connection to drop";
    // Identifies the server process behind the fixture's connection, the one to be ended.
    const qint64 pid = conn->Scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
    // A second connection is needed twice: to end the first one from outside, and to look at the
    // tables once the first is gone.
    auto other = connect();
    ASSERT_TRUE(other->Scalar(QStringLiteral("SELECT pg_terminate_backend(?)"), {pid}).toBool());
    const SaveOutcome o = save(newHead(), {row(1, "10101", "500", ""), row(2, "10101", "", "500")});
    EXPECT_EQ(o.status, SaveOutcome::Failed);
    EXPECT_FALSE(o.message.isEmpty());
    EXPECT_EQ(other->Scalar(QStringLiteral("SELECT COUNT(*) FROM AccountMaster")).toInt(), 0);
}

// Two clients save one voucher from the same version, the second while the first is still inside
// its transaction: the first save stands whole, the second is refused as stale and writes nothing.
TEST_P(VoucherSaveTest, OverlappingSavesOfOneVoucherLetOnlyTheFirstStand) {
    const SaveOutcome first = save(newHead(), {row(1, "10101", "500", ""), row(2, "10101", "", "500")});
    ASSERT_EQ(first.status, SaveOutcome::Saved) << first.message.toStdString();
    // Both clients start from copies of this head and so from the same version.
    const SaveHead read = loaded(first.masterId);

    // The second client on a thread of its own, because the first is stopped inside its progress
    // callback while this one saves. The outcome may be read only after wait() has returned true.
    class Other : public QThread {
    public:
        Other(const TestServer& s, SaveHead h, QList<Cells> r)
            : m_server(s), m_head(std::move(h)), m_rows(std::move(r)) {}
        SaveOutcome outcome;

    protected:
        void run() override {
            // Opened inside run() so that the connection is created and used on this thread, apart
            // from the fixture's.
            CConnection c(m_server.serverText(), QStringLiteral("Acc1"), m_server.user(), QString());
            if (!c.OpenConnection()) return;
            setTestSession(c, 2, QStringLiteral("حسابداران"));
            VoucherSave s(c, SaveUser{2, QStringLiteral("حسابداران"), QStringLiteral("040110")});
            QList<VoucherRow> typed;
            for (const Cells& r : m_rows)
                typed << VoucherRow::fromCells(r);
            outcome = s.save(m_head, typed, {});
        }

    private:
        const TestServer& m_server;
        SaveHead m_head;
        QList<Cells> m_rows;
    };
    SaveHead theirs = read;
    theirs.description = QStringLiteral("ب");
    // Rows 5 and 6 at 900 differ from the first client's 3 and 4 at 700, so the stored rows tell
    // whose save went through.
    Other b(*server, theirs, {row(5, "10101", "900", ""), row(6, "10101", "", "900")});

    SaveHead mine = read;
    mine.description = QStringLiteral("الف");
    VoucherSave a(*conn, SaveUser{2, QStringLiteral("حسابداران"), QStringLiteral("040110")});
    bool started = false;
    // A's head is written when its rows start: B runs meanwhile and waits on A, or is refused.
    a.progress = [&](int, int) {
        // Progress is called per row, but the second client must be started once.
        if (started) return;
        started = true;
        b.start();
        // The wait has to be limited. If B is blocked by A's open transaction, it cannot finish
        // until A goes on, and A goes on only when this callback returns; an endless wait would
        // hang both.
        b.wait(1500);
    };
    QList<VoucherRow> typed;
    for (const Cells& r : QList<Cells>{row(3, "10101", "700", ""), row(4, "10101", "", "700")})
        typed << VoucherRow::fromCells(r);
    const SaveOutcome oa = a.save(mine, typed, {});
    // A has finished by now, so a B that was waiting on it can run to its end.
    ASSERT_TRUE(b.wait(30000));
    EXPECT_EQ(oa.status, SaveOutcome::Saved) << oa.message.toStdString();
    EXPECT_EQ(b.outcome.status, SaveOutcome::Refused) << b.outcome.message.toStdString();
    EXPECT_EQ(b.outcome.message, QStringLiteral("اين سند توسط شخص ديگري ويرايش شده است "));
    EXPECT_EQ(conn->Scalar(QStringLiteral("SELECT Description FROM AccountMaster")).toString(),
              QStringLiteral("الف"));
    // The two original rows and A's two are there, and nothing of B's.
    EXPECT_EQ(storedRows(first.masterId),
              (QStringList{"1|10101|||500|0|850312| 7 ", "2|10101|||0|500|850312| 7 ",
                           "3|10101|||700|0|850312| 7 ", "4|10101|||0|700|850312| 7 "}));
}

DAFTAR_ENGINES(VoucherSaveTest);

// The save on a PostgreSQL server of its own, which the test restarts to cut the connection.
class VoucherSaveCutTest : public OnOwnPgServer<VoucherSaveTest> {};

// A save cut by the server fails with the lost connection's message, names no row and is not
// sent again; the next call opens the connection again, sets the session and works.
TEST_P(VoucherSaveCutTest, ASaveCutByTheServerIsNotSentAgainAndTheNextCallReconnects) {
    int renewals = 0;
    // Called when a lost connection has been opened again. The new server session knows no user,
    // so the login is repeated here; the counter shows when that happens.
    conn->Renewed = [&](CConnection& c) {
        ++renewals;
        logIn(c, 2, QStringLiteral("حسابداران"));
        return true;
    };
    QList<VoucherRow> typed;
    for (const Cells& r :
         {row(1, "10101", "800", ""), row(2, "10101", "", "300"), row(3, "10101", "", "500")})
        typed << VoucherRow::fromCells(r);
    VoucherSave s(*conn, SaveUser{2, QStringLiteral("حسابداران"), QStringLiteral("040110")});
    s.progress = [&](int gridRow, int) {
        // Cuts the connection in the middle of the save, when it reaches the second of three rows.
        if (gridRow == 2) own->restart();
    };
    const SaveOutcome cut = s.save(newHead(), typed, {});
    EXPECT_EQ(cut.status, SaveOutcome::Failed);
    // The whole text is compared, so a row number added to it would fail the test.
    EXPECT_EQ(cut.message, server::Connection::lostMessage());
    EXPECT_TRUE(conn->ConnectionLost());
    // The save itself did not reconnect. Doing so halfway would send the remaining rows without
    // the transaction that held the earlier ones.
    EXPECT_EQ(renewals, 0);

    // This count is the next call, so it is what triggers the one renewal. Its zero also shows
    // that the interrupted save left no head behind.
    EXPECT_EQ(count(QStringLiteral("AccountMaster")), 0);
    EXPECT_EQ(renewals, 1);
    EXPECT_FALSE(conn->ConnectionLost());
    // The session is set up for user 2 again, which the save below needs.
    EXPECT_EQ(serverSession(*conn).info().userId, 2);

    // The callback would restart the server again at row 2 of the second save.
    s.progress = nullptr;
    const SaveOutcome again = s.save(newHead(), typed, {});
    ASSERT_EQ(again.status, SaveOutcome::Saved) << again.message.toStdString();
    EXPECT_EQ(count(QStringLiteral("AccountMaster")), 1);
    // Three rows and one head: the repeated save is stored once, with nothing added from the cut
    // one.
    EXPECT_EQ(count(QStringLiteral("AccountDetail")), 3);
}

DAFTAR_ENGINES(VoucherSaveCutTest);

} // namespace
