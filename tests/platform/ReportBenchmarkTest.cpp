/*
 * Times a report of ten thousand rows in two stages, the layout run and the PDF export, and prints
 * both durations with the page count, file size and peak memory. The row source computes its rows
 * on demand, so the memory figure includes no prepared list of them. Only the success of the two
 * stages is asserted; the timings are not judged.
 */
#include "platform/report/LayoutBuilder.h"
#include "platform/report/ReportExport.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace report;

namespace {

// Rows made as they are read: region, account, voucher, description, debit, credit.
class GeneratedRows : public RowSource {
public:
    explicit GeneratedRows(int count) : m_count(count) {}
    QStringList columns() const override {
        return {"region", "account", "voucher", "description", "deb", "cre"};
    }
    // Values go in by position, in the order columns() names them. After m_count rows it returns
    // false and leaves the fields untouched.
    bool next(FieldSet& f) override {
        if (m_at >= m_count) return false;
        const int i = m_at++;
        // The divisors 2500, 250 and 5 nest, so a new region also starts a new account and
        // voucher: 10000 rows give 4 regions, 40 accounts and 2000 vouchers.
        f.setAt(0, QStringLiteral("R%1").arg(i / 2500));
        f.setAt(1, QStringLiteral("%1").arg(1000 + i / 250));
        f.setAt(2, QStringLiteral("%1").arg(i / 5));
        f.setAt(3, QStringLiteral("شرح سند شماره %1 بابت خريد كالا").arg(i));
        // Even rows are debits and odd rows credits: row 0 holds 1000 and 0, row 1 holds 0 and
        // 1001.
        f.setAt(4, i % 2 ? 0 : 1000 + i);
        f.setAt(5, i % 2 ? 1000 + i : 0);
        return true;
    }

private:
    int m_count;
    int m_at = 0;
};

// Gives -1 where the Linux status file cannot be opened or lacks the entry. The peak belongs to
// the whole process, so tests run earlier in it count too.
long peakKilobytes() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Run by hand: test_platform --gtest_also_run_disabled_tests --gtest_filter='*Benchmark*'
TEST(ReportBenchmark, DISABLED_TenThousandRowsThreeGroupsToPdf) {
    Report r;
    r.PageSettings.PaperSize = PaperA4;
    LayoutBuilder b(r);
    auto ph = b.pageHeader(900);
    ph.label("title", 0, 0, 10000, 400, QStringLiteral("دفتر معين"))
        .align(HAlign::Center)
        .fontSize(12)
        .bold();
    ph.field("pagel", 0, 500, 1500, 300).pageNumber();
    b.groupHeader("GrpRegion", "region", 400).repeatOnPage().field("r", 6000, 0, 4000, 400, "region").bold();
    b.groupHeader("GrpAccount", "account", 400)
        .repeatOnPage()
        .field("a", 6000, 0, 4000, 400, "account")
        .bold();
    b.groupHeader("GrpVoucher", "voucher", 300).field("v", 6000, 0, 4000, 300, "voucher");
    auto d = b.detail(300);
    d.field("desc", 3000, 0, 7000, 300, "description");
    d.field("deb", 1500, 0, 1500, 300, "deb", "#,###").align(HAlign::Left);
    d.field("cre", 0, 0, 1500, 300, "cre", "#,###").align(HAlign::Left);
    b.groupFooter("GrpVoucherF", 300)
        .field("sv", 1500, 0, 1500, 300, "deb", "#,##0")
        .sum(SummaryScope::Group);
    b.groupFooter("GrpAccountF", 300)
        .field("sa", 1500, 0, 1500, 300, "deb", "#,##0")
        .sum(SummaryScope::Group);
    b.groupFooter("GrpRegionF", 300).field("sr", 1500, 0, 1500, 300, "deb", "#,##0").sum(SummaryScope::Group);
    auto pf = b.pageFooter(400);
    pf.field("ps", 1500, 0, 1500, 300, "deb", "#,##0").sum(SummaryScope::Page);
    pf.field("pr", 0, 0, 1500, 300, "deb", "#,##0").sum(SummaryScope::Group, "GrpAccount");
    b.reportFooter(300).field("total", 1500, 0, 1500, 300, "deb", "#,##0").sum(SummaryScope::Report);
    r.setRowSource(std::make_unique<GeneratedRows>(10000));

    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(r.run());
    // restart() returns the layout time and sets the clock back to zero, so pdfMs leaves the
    // layout out.
    const qint64 layoutMs = timer.restart();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("bench.pdf"));
    ASSERT_TRUE(exportPdf(*r.Pages, pdf));
    const qint64 pdfMs = timer.elapsed();
    std::printf("10000 rows, 3 groups: %d pages; layout %lld ms, PDF %lld ms (%lld KB); peak memory %ld KB\n",
                r.Pages->pageCount(), static_cast<long long>(layoutMs), static_cast<long long>(pdfMs),
                static_cast<long long>(QFileInfo(pdf).size() / 1024), peakKilobytes());
}

} // namespace
