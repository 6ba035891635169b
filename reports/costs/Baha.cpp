/*
 * Lays out a landscape page that follows goods from opening stock and purchases to the cost of
 * what was sold, one row per item code, with sums at the end. The constructor walks kColumns once
 * to place each heading, its detail field and, for amounts, its total. The field names in that
 * table are also the aliases in storedStatement, so the two must change together. The statement is
 * only handed to the data control here; the temporary table #ooo must exist on the connection that
 * later runs it.
 */
#include "reports/costs/Baha.h"

#include "platform/report/LayoutBuilder.h"

using namespace report;

namespace layouts {

namespace {

struct Column {
    const char* caption;
    const char* field;
    int width;
};
// Right to left as printed, after the row number.
const Column kColumns[] = {{"كد كالا", "ACC_DET_CODE", 1000},
                           {"شرح كالا", "Productname", 2600},
                           {"موجودي اول دوره", "MojoodiAvvalDoreh", 1300},
                           {"خريد", "Kharid", 1300},
                           {"برگشت از خريد", "BarghashtAzKharid", 1300},
                           {"بهاي تما م شده كالاي آماده فروش", "KharidKhales", 1500},
                           {"موجودي پايان دوره  (تعدادي)", "MojoodiPayanDoreh", 1300},
                           {"(موجودي پايان دوره  (ريالي", "MojoodiPayanDorehRial", 1400},
                           {"بهاي تمام شده كالاي فروش رفته", "BahaieForooshRafteh", 1500}};
// After the row number the columns start at 13900 and take 13200 in all, so the last one ends at
// 700. Wider columns have that much room before they pass the left edge.
constexpr int kRowWidth = 600, kRight = 14500, kLine = 285;

// Whatever is not the code or the name counts as an amount, so a column added to kColumns gets a
// number format and a total unless it is excluded here.
bool isAmount(const QString& field) {
    return field != QLatin1String("ACC_DET_CODE") && field != QLatin1String("Productname");
}

} // namespace

// Goods available are net purchases plus opening stock, and cost of sales is that less the closing
// value: 80 + 20 = 100, and with 30 left, 70. MAX keeps the name lookup to one value when a code
// has several rows in AccDetails. A null code sorts as 0.
QString Baha::storedStatement() {
    return QStringLiteral(
        "SELECT o.ACC_DET_CODE AS ACC_DET_CODE, (SELECT MAX(AccDetails.ACC_DET_DESC) FROM AccDetails WHERE "
        "AccDetails.ACC_DET_CODE = CAST(o.ACC_DET_CODE AS VARCHAR(30))) AS Productname, SUM(o.mavval) AS "
        "MojoodiAvvalDoreh, SUM(o.buy) AS Kharid, SUM(o.marjoo) AS BarghashtAzKharid, SUM(o.NetBuy) + "
        "SUM(o.mavval) "
        "AS KharidKhales, SUM(o.tedad) AS MojoodiPayanDoreh, SUM(o.rial) AS MojoodiPayanDorehRial, "
        "SUM(o.NetBuy) + "
        "SUM(o.mavval) - SUM(o.rial) AS BahaieForooshRafteh, SUM(o.sale) AS Foroosh, SUM(o.bar) AS "
        "BarghashtazForoosh FROM #ooo o GROUP BY o.ACC_DET_CODE ORDER BY COALESCE(o.ACC_DET_CODE, 0)");
}

// Lists the money columns: the two sales columns that the statement returns but the page does not
// print, then the printed amounts. Closing stock in units is left out because it is a quantity.
QStringList Baha::amountColumns() {
    QStringList out{QStringLiteral("Foroosh"), QStringLiteral("BarghashtazForoosh")};
    for (const Column& c : kColumns)
        if (const QString f = QString::fromLatin1(c.field);
            isAmount(f) && f != QLatin1String("MojoodiPayanDoreh"))
            out << f;
    return out;
}

Baha::Baha() {
    name = QStringLiteral("Baha");
    addDataControl();
    DataControl1()->Source = storedStatement();
    LayoutBuilder b(*this);
    b.reportHeader(0);
    auto ph = b.pageHeader(1600);
    ph.label(QStringLiteral("rptcap"), 0, 0, kRight, 400, QString())
        .fontSize(12)
        .bold()
        .align(HAlign::Center);
    ph.label(QStringLiteral("Label1"), 4500, 400, 5500, 330, QStringLiteral("بهاي تمام شده كالاي فروش رفته"))
        .fontSize(11)
        .bold()
        .align(HAlign::Center);
    ph.label(QStringLiteral("fyear"), kRight - 2700, 450, 2700, 285, QString());
    ph.label(QStringLiteral("pagel"), 0, 450, 1800, 285, QString()).align(HAlign::Left);
    ph.label(QStringLiteral("LBLREportDate"), 0, 750, 2500, 285, QString()).align(HAlign::Left);
    ph.label(QStringLiteral("Label2"), kRight - kRowWidth, 1050, kRowWidth, 500, QStringLiteral("رديف"))
        .bold()
        .align(HAlign::Center);
    auto d = b.detail(kLine);
    d.field(QStringLiteral("Labelr"), kRight - kRowWidth, 0, kRowWidth, kLine).align(HAlign::Center);
    auto rf = b.reportFooter(400);
    int right = kRight - kRowWidth;
    // Label1 and Label2 are already taken by the title and the row number heading.
    int n = 3;
    for (const Column& c : kColumns) {
        const int left = right - c.width;
        const QString field = QString::fromLatin1(c.field);
        const bool quantity = field == QLatin1String("MojoodiPayanDoreh");
        ph.label(QStringLiteral("Label%1").arg(n++), left, 1050, c.width, 500, QString::fromUtf8(c.caption))
            .bold()
            .wrap()
            .align(HAlign::Center);
        d.field(QStringLiteral("fld") + field, left, 0, c.width, kLine, field,
                quantity          ? QStringLiteral("#,##0.##")
                : isAmount(field) ? QStringLiteral("#,##0")
                                  : QString())
            .align(HAlign::Center);
        // The code and name columns get no footer field, so the totals stand under the amounts
        // alone.
        if (isAmount(field))
            rf.field(QStringLiteral("fldT") + field, left, 60, c.width, kLine, field,
                     quantity ? QStringLiteral("#,###.##") : QStringLiteral("#,###"))
                .sum(SummaryScope::Report)
                .bold()
                .align(HAlign::Center);
        // The next column starts where this one ended: the code column spans 13900 to 12900, the
        // name column 12900 to 10300.
        right = left;
    }
    d.onFormat([](SectionEvent& e) { e.addBookmark(e.field(QStringLiteral("ACC_DET_CODE")).toString()); });
    b.pageFooter(0);
    // The frame is told by name which labels take the title, year, page and row number, so these
    // names must match the controls created above.
    applyFrame(FrameSpec()
                   .printer(Landscape, PaperA4)
                   .title(QStringLiteral("rptcap"))
                   .year(QStringLiteral("fyear"))
                   .page(QStringLiteral("pagel"))
                   .row(QStringLiteral("Labelr")));
}

} // namespace layouts
