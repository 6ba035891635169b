#include "core/LoginState.h"
#include "core/widgets/JalaliDateControl.h"
#include "notes/window/frmDocInsert_.h"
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
    gMainConn = std::move(conn);
    gFiscalYear = 1404; // not the computer's year: the default range is the year's last month
    gUserID = 2;
    gUserGroupName = QStringLiteral("حسابداران");
    mb::ScopedScript boxes;
    const int inRange =
        gMainConn
            ->Scalar(QStringLiteral("SELECT COUNT(*) FROM AccountMaster WHERE ISSUE_DATE BETWEEN '041201' "
                                    "AND '041230'"))
            .toInt();

    std::unique_ptr<frmDocInsert_> w;
    const Times open = threeRuns([&] { w.reset(); },
                                 [&] {
                                     w = std::make_unique<frmDocInsert_>();
                                     w->setAttribute(Qt::WA_DeleteOnClose, false);
                                     w->load();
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
            gMainConn->Execute(
                QStringLiteral("UPDATE AccountMaster SET Note = 1 WHERE Uniqueid IN (%1)").arg(ids));
            w->refreshList();
            FlexGrid* g = w->vsFlxM;
            for (int r = g->FixedRows(); r < g->Rows(); ++r)
                if (marked.contains(g->TextMatrix(r, 2).toLongLong()))
                    g->setTextMatrix(r, 1, QStringLiteral("1"));
        },
        [&] { w->leaveNoteState(); });
    EXPECT_EQ(gMainConn->Scalar(QStringLiteral("SELECT COUNT(*) FROM AccountMaster WHERE Note = 1")).toInt(),
              0);
    for (const auto& b : boxes.shown())
        ADD_FAILURE() << b.text.toStdString();
    w.reset();

    std::printf("note window, %d heads of the default range out of 100,000: open %lld ms (median %lld), "
                "refresh %lld ms (median %lld); target 300 ms\n",
                inRange, open.best, open.median, refresh.best, refresh.median);
    std::printf("leaving the note state for 1,000 marked heads: %lld ms (median %lld); target 2000 ms\n",
                leave.best, leave.median);
    conn = std::move(gMainConn);
    ResetLoginState();
}

DAFTAR_ENGINES(NoteWindowBenchmark);

} // namespace
