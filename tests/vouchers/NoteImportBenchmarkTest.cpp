#include "tests/support/Benchmark.h"
#include "tests/vouchers/OlderNotesFixture.h"
#include "vouchers/viewer/frmAccountdetailn.h"
#include "vouchers/viewer/NoteImport.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace {

// The import of a 10,000-line text file into the older note editor, from the bytes to the rows
// checked against the chart and their errors stored. Run by name; it prints its figures.
using NoteImportBenchmark = OlderNotesFixture;

TEST_P(NoteImportBenchmark, DISABLED_TenThousandLines) {
    ASSERT_NE(list, nullptr);
    const QByteArray y = yy().toLatin1();
    // Codes of the demo chart, a few of them refused, and amounts on either side.
    const QList<QByteArray> agents{"10101", "10102", "40101", "60101", "99999"};
    const QList<QByteArray> details{"0", "0001", "0", "0", "0"};
    QByteArray file;
    for (int i = 0; i < 10000; ++i) {
        const int k = i % agents.size();
        const QByteArray amount = QByteArray::number(1000 + i);
        file += QByteArray::number(i) + "," + y + "0304," + agents[k] + "," + details[k] + ",,row " +
                QByteArray::number(i) + "," + (i % 2 ? "0," + amount : amount + ",0") + ",\r\n";
    }
    frmAccountdetailn* editor = frmAccountdetailn::obtain(list);
    ASSERT_NE(editor, nullptr);
    vouchers::import::ImportErrors errors(*gMainConn);
    const Times t =
        threeRuns([&] { ASSERT_TRUE(errors.reset()); }, [&] { editor->importNote(file, true, errors); });
    EXPECT_EQ(editor->MSHFlexGrid1->DataRows(), 10000);
    EXPECT_GE(errors.messages().size(), 2000);
    std::printf("note import, 10000 lines (%s): best %lld ms, median %lld ms\n",
                server::engineName(GetParam()).toUtf8().constData(), t.best, t.median);
}

DAFTAR_ENGINES(NoteImportBenchmark);

} // namespace
