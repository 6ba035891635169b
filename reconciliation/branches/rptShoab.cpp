/*
 * Lays out the branch performance report on A3 and fills it as it prints. The constructor builds
 * the heading, row field and sum of a column from one table entry, so the three stay aligned. At
 * report start a new totals object is made, the cost rows are read through the source, and the
 * header dates and company title are set. The detail handler then passes a row's figures through
 * the totals object and prints the texts it returns. The group footer takes its sums from that
 * same object, so it depends on the rows having been formatted before it.
 */
#include "reconciliation/branches/rptShoab.h"

#include "base/JalaliCalendar.h"
#include "core/LoginState.h"
#include "platform/Recordset.h"
#include "platform/report/LayoutBuilder.h"

using namespace report;

namespace layouts {

namespace {

// A3, the columns from the right edge leftwards: the city, the nine costs, the total, the assets,
// the final sales.
constexpr int kRight = 15400, kCityWidth = 1900, kWidth = 1050;
// The header ends 20 units below its second rule: 1500 + 700 + 20 = 2220.
constexpr int kHeadTop = 1500, kHeadHeight = 700, kHeaderHeight = kHeadTop + kHeadHeight + 20;
constexpr int kLineHeight = 300;

// The caption is read back as UTF-8 and the field name as Latin-1, so field names must stay plain
// ASCII.
struct Column {
    const char *caption, *field;
};
// Right to left as printed; the data column of each field is its name without "txt".
const Column kColumns[] = {{"حقوق و دستمزد", "txtSalaryCost"},
                           {"حمل از تهران", "txtTransportCost"},
                           {"حمل داخلي", "txtInternalTransportCost"},
                           {"اجاره ماشين", "txtCarRentCost"},
                           {"كاركنان", "txtLaborCost"},
                           {"ملزومات مصرفي", "txtAccessoriesCost"},
                           {"تعمير و نگهداري", "txtMaintenanceCost"},
                           {"اجاره دفتر و انبار", "txtBilldingRentCost"},
                           {"... ساير", "txtOtherCost"},
                           {"كل هزينه ها", "txtTotalCost"},
                           {"دارائي و اموال", "txtAssetCost"},
                           {"فروش قطعي", "txtSaleCity"}};
// The first eleven entries of kColumns are read from the cost rows, the total and the assets
// included; the twelfth, the sales, is looked up separately for a branch. An entry moved across
// this limit would be read from the wrong place.
constexpr int kCostColumns = 11;

// Puts the century before a yymmdd date and cuts the eight digits into parts: with the prefix 13,
// 990105 becomes 13990105 and prints as 1399/01/05.
QString dateCaption(const QString& date) {
    const QString d = CenturyPrefix(date) + date;
    return d.left(4) + QLatin1Char('/') + d.mid(4, 2) + QLatin1Char('/') + d.mid(6, 2);
}

} // namespace

// The data column names in the order of kColumns, with the leading "txt" cut off, so txtSalaryCost
// gives SalaryCost. That order is also the index into the costs array, the line's texts and
// columnTotal, so the table's order ties them together.
const QStringList& rptShoab::costFields() {
    static const QStringList fields = [] {
        QStringList f;
        for (int i = 0; i < kCostColumns; ++i)
            f << QString::fromLatin1(kColumns[i].field).mid(3);
        return f;
    }();
    return fields;
}

// Only the layout is built here. The handlers capture this and read m_in and m_source later, when
// the report runs, so the object has to stay in place until then.
rptShoab::rptShoab(Inputs inputs, Source source) : m_in(std::move(inputs)), m_source(std::move(source)) {
    name = QStringLiteral("rptShoab");
    addDataControl();
    LayoutBuilder b(*this);
    b.printWidth(kRight + 60);
    const QString koodak = QStringLiteral("Koodak");

    auto ph = b.pageHeader(kHeaderHeight);
    ph.label(QStringLiteral("lblTitle"), 4000, 0, 7400, 500, QStringLiteral("عملكرد كليه شعب"))
        .font(QStringLiteral("Titr"), 16, true)
        .align(HAlign::Center);
    ph.label(QStringLiteral("lblComp"), 4000, 520, 7400, 360, QString())
        .fontSize(12)
        .bold()
        .align(HAlign::Center);
    ph.label(QStringLiteral("Label1"), kRight - 1200, 520, 1200, 285, QStringLiteral(": از تاريخ"));
    ph.label(QStringLiteral("lblFromDate"), kRight - 2400, 520, 1200, 285, QString());
    ph.label(QStringLiteral("Label2"), kRight - 1200, 840, 1200, 285, QStringLiteral(": تا تاريخ"));
    ph.label(QStringLiteral("lblToDate"), kRight - 2400, 840, 1200, 285, QString());
    ph.label(QStringLiteral("Label3"), 1200, 520, 900, 285, QStringLiteral(": صفحه"));
    ph.label(QStringLiteral("pagel"), 0, 520, 1200, 285, QString());
    ph.label(QStringLiteral("LBLREportDate"), 0, 840, 2400, 285, QString());
    ph.line(QStringLiteral("Line1"), 0, kHeadTop, kRight, kHeadTop);
    ph.line(QStringLiteral("Line2"), 0, kHeadTop + kHeadHeight, kRight, kHeadTop + kHeadHeight);
    // Holds the left edge of the last placed column. It starts at 15400 - 1900 = 13500, the city's
    // left edge, and the loop below moves it 1050 leftwards for a column, ending at 13500 - 12 *
    // 1050 = 900.
    int right = kRight - kCityWidth;
    ph.label(QStringLiteral("lblCity"), right, kHeadTop + 30, kCityWidth, kHeadHeight - 60,
             QStringLiteral("نام شهر"))
        .font(koodak, 9, true)
        .align(HAlign::Center);
    // The shared costs heading spans the first nine columns, 9 * 1050 = 9450 wide, from 4050 to
    // 13500; the total, the assets and the sales lie outside it.
    ph.label(QStringLiteral("lblCosts"), right - 9 * kWidth, kHeadTop + 20, 9 * kWidth, 300,
             QStringLiteral("هزينــــــــــــــــــــــــــــــــه ها"))
        .font(koodak, 9, true)
        .align(HAlign::Center);

    auto d = b.detail(kLineHeight);
    d.field(QStringLiteral("txtCityName"), right, 0, kCityWidth, kLineHeight, QStringLiteral("CityName"));
    d.line(QStringLiteral("dLine0"), right, 0, right, kLineHeight).stretchToBand();
    // The group header has no height and prints nothing; the group is there for its footer, which
    // carries the sums.
    b.groupHeader(QStringLiteral("GroupHeader1"), QStringLiteral("grp"), 0);
    auto gf = b.groupFooter(QStringLiteral("GroupFooter1"), kLineHeight + 60);
    gf.label(QStringLiteral("lblSum"), right, 30, kCityWidth, kLineHeight, QStringLiteral(": جمع")).bold();
    gf.line(QStringLiteral("fLine"), 0, 0, kRight, 0);
    int n = 0;
    for (const Column& c : kColumns) {
        right -= kWidth;
        const QString field = QString::fromLatin1(c.field);
        // The first nine captions start at 340 to leave room for the shared costs heading and are
        // 700 - 370 = 330 high. The last three start at 30 and use 640.
        ph.label(QStringLiteral("lbl") + field.mid(3), right, kHeadTop + (n < 9 ? 340 : 30), kWidth,
                 kHeadHeight - (n < 9 ? 370 : 60), QString::fromUtf8(c.caption))
            .font(koodak, 8, true)
            .align(HAlign::Center)
            .wrap();
        d.field(field, right, 0, kWidth, kLineHeight).align(HAlign::Right);
        // The counter goes up here, after the caption has used it, so these lines are dLine1 to
        // dLine12 and dLine0 remains the city's.
        d.line(QStringLiteral("dLine%1").arg(++n), right, 0, right, kLineHeight).stretchToBand();
        // The name must match the one the footer handler builds from costFields, such as
        // txtSumOfSalaryCost.
        gf.field(QStringLiteral("txtSumOf") + field.mid(3), right, 30, kWidth, kLineHeight)
            .bold()
            .align(HAlign::Right);
    }
    b.pageFooter(0);

    d.onFormat([this](SectionEvent& e) { detailFormat(e); });
    gf.onFormat([this](SectionEvent& e) {
        // There are no totals until the report start handler has made them.
        if (!m_totals) return;
        for (int i = 0; i < kCostColumns; ++i)
            e.control(QStringLiteral("txtSumOf") + costFields()[i])->setText(m_totals->columnTotal(i));
        // The sales are not among costFields, so their sum is set apart from the loop.
        e.control(QStringLiteral("txtSumOfSaleCity"))->setText(m_totals->salesTotal());
    });
    onReportStart = [this](Report&) {
        PageSettings.PaperSize = PaperA3;
        PageSettings.LeftMargin = 444;
        // A repeated run replaces the old totals, so sums of an earlier run do not carry over.
        m_totals.emplace(m_in.percent, m_in.rules);
        DataControl1()->Recordset =
            m_source.costs ? m_source.costs(m_in.FromDate, m_in.ToDate, m_in.citycode) : Recordset();
        control(QStringLiteral("lblFromDate"))->setText(dateCaption(m_in.FromDate));
        control(QStringLiteral("lblToDate"))->setText(dateCaption(m_in.ToDate));
        control(QStringLiteral("lblComp"))->setText(gCompanyTitle.trimmed());
    };
    applyFrame(FrameSpec(SetupKind::Unbound)
                   .printer(Portrait, PaperA3)
                   .page(QStringLiteral("pagel"), QStringLiteral("%1")));
}

// Reads one branch's costs, finds its status and, if needed, its sales, then prints the texts that
// the totals object returns.
void rptShoab::detailFormat(SectionEvent& e) {
    const int code = e.field(QStringLiteral("citycode")).toInt();
    std::array<Money, kCostColumns> costs{};
    for (int i = 0; i < kCostColumns; ++i)
        costs[i] = Money::fromVariant(e.field(costFields()[i]));
    // Two levels of optional keep two cases apart: the outer one is empty when the sales were not
    // asked for, the inner one when they were asked for but have no value.
    std::optional<std::optional<Money>> sales;
    const std::optional<bool> active = m_source.isActive ? m_source.isActive(code) : std::nullopt;
    // The sales are read only for branches where the totals object wants them. The conditional
    // yields an optional<Money>, so even a nullopt result fills the outer optional and counts as
    // asked.
    if (m_totals->asksSales(code, active))
        sales = m_source.finalSales ? m_source.finalSales(code, m_in.FromDate, m_in.ToDate) : std::nullopt;
    const reconciliation::BranchTotals::Line line = m_totals->add(code, costs, sales);
    for (int i = 0; i < kCostColumns; ++i)
        e.control(QStringLiteral("txt") + costFields()[i])->setText(line.costs[i]);
    e.control(QStringLiteral("txtSaleCity"))->setText(line.finalSales);
}

} // namespace layouts
