#include "core/LoginState.h"
#include "core/windows/Modal.h"
#include "inquiry/notice/elamiehrpt.h"
#include "inquiry/notice/frmElamieh.h"
#include "inquiry/notice/NoticeRows.h"
#include "platform/report/ReportViewer.h"
#include "tests/server/LargeCompany.h"
#include "tests/server/MatchingFixture.h"
#include "tests/support/Benchmark.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <QApplication>
#include <QPushButton>

namespace {

using server::TurnoverMode;

// Not tests: the notice letter's figures, printed. Run by name.
class NoticeBenchmark : public MatchingDbTest {
protected:
    // The keys of the first rows of the year's vouchers, a comma list.
    QString firstRowKeys() {
        QStringList keys;
        for (const QVariantList& r :
             db().select(QStringLiteral("SELECT Uniqueid FROM AccountDetail WHERE ACC_DOC_ROW = 1")).rows)
            keys << r.value(0).toString();
        return keys.join(QLatin1Char(','));
    }
    static void closePreviews() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<report::ReportViewer*>(w)) w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// A letter of 100 rows over three pages, from the confirmation of the dialog until its preview
// has painted: the rows read, laid out and shown.
TEST_P(NoticeBenchmark, DISABLED_ThreePageNoticeFromConfirmationToPreview) {
    largecompany::addVoucherRows(db(), 200, 0);
    const QString keys = firstRowKeys();
    std::swap(gMainConn, conn);
    int pages = 0;
    setModalRunner([&](QDialog& d) {
        if (auto* n = qobject_cast<inquiry::frmElamieh*>(&d)) n->ok_c->click();
        return d.result();
    });
    const Times t = threeRuns(closePreviews, [&] {
        inquiry::frmElamieh dialog;
        dialog.Tag = keys;
        RunModal(dialog);
        QApplication::processEvents();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<report::ReportViewer*>(w)) pages = v->report().Pages->pageCount();
    });
    closePreviews();
    setModalRunner(nullptr);
    std::swap(gMainConn, conn);
    EXPECT_EQ(pages, 3);
    std::printf("%s, 100 rows on 3 pages: notice from confirmation to preview %lld ms best, %lld median\n",
                qPrintable(server::engineName(GetParam())), t.best, t.median);
}

// A letter of 100,000 listed rows, a tenth of them matched: the keys as one value, more than
// either engine binds as parameters; the rows read in the turnover and in a matching view, and
// the letter laid out.
TEST_P(NoticeBenchmark, DISABLED_HundredThousandListedRows) {
    largecompany::addVoucherRows(db(), 200000, 0);
    db().exec(
        QStringLiteral("INSERT INTO Analysis (Debit_TempCode, Credit_TempCode, Amount) SELECT d.Uniqueid, "
                       "d.Uniqueid + 1, 250000 FROM AccountDetail d WHERE d.ACC_DOC_ROW = 1 AND "
                       "d.masterid % 10 = 0"));
    db().exec(QStringLiteral("ANALYZE"));
    const QString keys = firstRowKeys();
    ASSERT_EQ(keys.count(QLatin1Char(',')) + 1, 100000);
    for (TurnoverMode mode : {TurnoverMode::Account, TurnoverMode::Remain}) {
        const Times t = threeRuns([&] {
            const inquiry::NoticeRows r = inquiry::readNoticeRows(*conn, keys, mode, QString());
            ASSERT_TRUE(r.ok) << r.error.toStdString();
            EXPECT_EQ(r.rows.RecordCount(), 100000);
        });
        std::printf("%s, 100,000 keys: notice rows (%s) %lld ms best, %lld median\n",
                    qPrintable(server::engineName(GetParam())), qPrintable(server::turnoverModeText(mode)),
                    t.best, t.median);
    }
    const inquiry::NoticeRows rows = inquiry::readNoticeRows(*conn, keys, TurnoverMode::Remain, QString());
    int pages = 0;
    const Times t = threeRuns([&] {
        layouts::elamiehrpt letter;
        letter.DataControl1()->Recordset = rows.rows;
        ASSERT_TRUE(letter.run());
        pages = letter.Pages->pageCount();
    });
    std::printf("%s, 100,000 rows on %d pages: letter laid out %lld ms best, %lld median\n",
                qPrintable(server::engineName(GetParam())), pages, t.best, t.median);
}

DAFTAR_ENGINES(NoticeBenchmark);

} // namespace
