/*
 * Times the note window's work: opening it, reading its list again, taking a thousand heads out of
 * the note state, saving rows and copying a voucher. Both tests fill the database through the
 * fixture's connection, move that connection into gMainConn for the window to use, and move it
 * back at their end. The printed targets are not asserted: a test fails on wrong counts, refused
 * saves or a message box, not on slowness. The DISABLED_ prefix keeps both out of an ordinary
 * googletest run.
 */
#include "core/LoginState.h"
#include "core/Rights.h"
#include "core/widgets/JalaliDateControl.h"
#include "notes/window/frmDocInsert_.h"
#include "platform/dataview/CDataView.h"
#include "platform/grid/FlexGrid.h"
#include "platform/MessageBox.h"
#include "tests/server/LargeCompany.h"
#include "tests/server/VoucherFixture.h"
#include "tests/support/Benchmark.h"
#include "tests/support/TestSession.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QSet>
#include <vector>

namespace {

// The note window over a year of 100,000 heads of two rows each, its default range the year's
// last month (about 8,300 heads). Run by name; it prints its figures.
class NoteWindowBenchmark : public VoucherDbTest {};

TEST_P(NoteWindowBenchmark, DISABLED_HundredThousandHeadsOfOneYear) {
    largecompany::addVouchers(db(), 100000);
    db().exec(QStringLiteral("INSERT INTO UserType (UserID, TypeID) VALUES (2, 1)"));
    ASSERT_EQ(count(QStringLiteral("AccountMaster")), 100000);
    // The thousand heads that leave the note state: balanced notes of the range.
    QList<qint64> notes;
    // The query returns the whole month, in the order of the ids; the size check keeps the first
    // 1000 and passes over the rest.
    for (const QVariantList& row :
         db().select(
                 QStringLiteral("SELECT Uniqueid FROM AccountMaster WHERE ISSUE_DATE BETWEEN '041201' AND "
                                "'041230' ORDER BY Uniqueid"))
             .rows)
        if (notes.size() < 1000) notes << row.value(0).toLongLong();
    ASSERT_EQ(notes.size(), 1000);

    // The issuers' names, which a login reads from the company's users.
    serverSession(*conn).exec(
        QStringLiteral("CREATE TEMP VIEW AccUsers AS SELECT 2 AS UserID, 'حسابدار' AS UserName"));
    ResetLoginState();
    // From here conn is empty until the end of the test, so whatever needs it, such as the view
    // above, has to come before this move.
    gMainConn = std::move(conn);
    gFiscalYear = 1404; // not the computer's year: the default range is the year's last month
    gUserID = 2;
    gUserGroupName = QStringLiteral("حسابداران");
    mb::ScopedScript boxes;
    // Counted by date alone, so the comparisons below also demand that user 2 is shown every head
    // of the month.
    const int inRange =
        gMainConn
            ->Scalar(QStringLiteral("SELECT COUNT(*) FROM AccountMaster WHERE ISSUE_DATE BETWEEN '041201' "
                                    "AND '041230'"))
            .toInt();

    // Declared outside the lambdas because the window of the last opening serves the refresh and
    // the note state measurements too.
    std::unique_ptr<frmDocInsert_> w;
    const Times open = threeRuns([&] { w.reset(); },
                                 [&] {
                                     w = std::make_unique<frmDocInsert_>();
                                     // The unique_ptr owns the window; if Qt deleted it on close
                                     // as well, it would be freed twice.
                                     w->setAttribute(Qt::WA_DeleteOnClose, false);
                                     w->load();
                                     // A failed ASSERT inside a lambda leaves only the lambda, so
                                     // the test goes on and still hands the connection back.
                                     ASSERT_EQ(w->vsFlxM->DataRows(), inRange);
                                 });
    ASSERT_EQ(w->JalaliDateControl1->text(), QStringLiteral("041201"));
    const Times refresh = threeRuns([] {},
                                    [&] {
                                        w->refreshList();
                                        ASSERT_EQ(w->vsFlxM->DataRows(), inRange);
                                    });

    const QSet<qint64> marked(notes.begin(), notes.end());
    QString ids;
    for (qint64 id : notes)
        ids += (ids.isEmpty() ? QString() : QStringLiteral(",")) + QString::number(id);
    const Times leave = threeRuns(
        [&] {
            // The run before took these heads out of the note state, so each run first makes them
            // notes again. The marks come after the refresh, because a list read again starts
            // unmarked.
            gMainConn->Execute(
                QStringLiteral("UPDATE AccountMaster SET Note = 1 WHERE Uniqueid IN (%1)").arg(ids));
            w->refreshList();
            FlexGrid* g = w->vsFlxM;
            for (int r = g->FixedRows(); r < g->Rows(); ++r)
                if (marked.contains(g->TextMatrix(r, 2).toLongLong()))
                    g->setTextMatrix(r, 1, QStringLiteral("1"));
        },
        [&] { w->leaveNoteState(); });
    // Counts over the whole table, so a note left anywhere fails it, not just one of the thousand.
    EXPECT_EQ(gMainConn->Scalar(QStringLiteral("SELECT COUNT(*) FROM AccountMaster WHERE Note = 1")).toInt(),
              0);
    for (const auto& b : boxes.shown())
        ADD_FAILURE() << b.text.toStdString();
    // The window has to go while gMainConn still holds its connection; the move below empties it.
    w.reset();

    std::printf("note window, %d heads of the default range out of 100,000: open %lld ms (median %lld), "
                "refresh %lld ms (median %lld); target 300 ms\n",
                inRange, open.best, open.median, refresh.best, refresh.median);
    std::printf("leaving the note state for 1,000 marked heads: %lld ms (median %lld); target 2000 ms\n",
                leave.best, leave.median);
    conn = std::move(gMainConn);
    ResetLoginState();
}

// One row saved into a note from the rows of the note window, with every check it runs; and a
// voucher of 200 rows copied into a note. Run by name; it prints its figures.
TEST_P(NoteWindowBenchmark, DISABLED_NoteRowSaveAndCopy) {
    // Even rows debit 10 and odd rows credit 10: 100 rows a side, 1000 against 1000, so the source
    // voucher balances.
    QList<Row> rows;
    for (int i = 0; i < 200; ++i)
        rows << Row{i % 2 ? QStringLiteral("30101--01") : QStringLiteral("10101--"), i % 2 ? 0 : 10, i % 2 ? 10 : 0};
    const Saved source = saveVoucher(*conn, QStringLiteral("041210"), rows);
    ASSERT_EQ(source.result, 0) << conn->FirstErrorText().toStdString();
    // The target has a single debit of 10 and nothing against it, and still has to be stored with
    // result 0.
    const Saved note = saveVoucher(*conn, QStringLiteral("041211"), {{"10101--", 10, 0}}, 1);
    ASSERT_EQ(note.result, 0) << conn->FirstErrorText().toStdString();
    db().exec(QStringLiteral("INSERT INTO UserType (UserID, TypeID) VALUES (2, 1)"));
    serverSession(*conn).exec(QStringLiteral("CREATE TEMP VIEW AccUsers AS SELECT 2 AS UserID, 'حسابدار' AS UserName"));
    ResetLoginState();
    gMainConn = std::move(conn);
    gFiscalYear = 1404;
    gUserID = 2;
    gUserGroupName = QStringLiteral("حسابداران");
    server::RowSet rights;
    rights.columns = {"Name", "Enabled", "Ins", "Upd", "Del", "ActionID"};
    rights.rows << QVariantList{QStringLiteral("mnu22"), 1, 1, 1, 1, 0};
    RefreshAccess(Recordset(rights));
    mb::ScopedScript boxes;
    {
        // The window lives in a block of its own so that it is destroyed before the connection
        // moves back to conn.
        frmDocInsert_ w;
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        w.load();
        FlexGrid* heads = w.vsFlxM;
        for (int r = heads->FixedRows(); r < heads->Rows(); ++r)
            if (heads->TextMatrix(r, 2) == note.id.toString()) heads->setRow(r);
        w.SSTab1->setCurrentIndex(1);
        ASSERT_NE(w.rowsView(), nullptr);
        CDataView* v = w.rowsView();
        constexpr int kRows = 20;
        // No run takes its rows back, so the later runs save into a longer note than the first.
        const Times save = threeRuns([&] {
            for (int i = 0; i < kRows; ++i) {
                ASSERT_TRUE(v->AddNew());
                v->Fields().Item(QStringLiteral("LedgerCode"))->setValue(QStringLiteral("10101"));
                v->Fields().Item(QStringLiteral("Debit_Amount"))->setValue(QStringLiteral("125000"));
                ASSERT_TRUE(v->Save()) << (boxes.shown().isEmpty() ? std::string() : boxes.shown().last().text.toStdString());
            }
        });
        const Times copy = threeRuns([&] {
            // A failed check leaves the lambda before commit() is reached. The third argument is
            // empty on the way in and brings back the number of rows copied.
            CTransaction t(*gMainConn);
            QVariantList args{source.id, note.id, QVariant()};
            ASSERT_EQ(gMainConn->ExecSP(QStringLiteral("AccountDetail_Copy"), args), 0)
                << gMainConn->FirstErrorText().toStdString();
            ASSERT_EQ(args.value(2).toInt(), 200);
            ASSERT_TRUE(t.commit());
        });
        for (const auto& b : boxes.shown())
            ADD_FAILURE() << b.text.toStdString();
        // The times are for a whole run of kRows rows; the cast to double keeps the fraction, so
        // 90 ms over 20 rows prints as 4.5 and not 4.
        std::printf("one note row saved with its checks: %.1f ms (median %.1f) over %d rows; target %d ms\n",
                    double(save.best) / kRows, double(save.median) / kRows, kRows,
                    GetParam() == server::Engine::PostgreSQL ? 20 : 10);
        std::printf("a 200-row voucher copied into a note: %lld ms (median %lld); target 1000 ms\n", copy.best,
                    copy.median);
    }
    conn = std::move(gMainConn);
    ResetLoginState();
    // Drops the rights loaded for mnu22 above, so that they do not reach the next test.
    ClearAccess();
}

DAFTAR_ENGINES(NoteWindowBenchmark);

} // namespace
