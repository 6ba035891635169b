/*
 * Builds two branch reports and registers them with the procedure registry. The first picks the
 * branches, parses the settings into ranges, runs one grouped voucher query and folds its rows in
 * memory into sums per branch. The second asks the mapped sales database for a single sum. In the
 * first, column names, parsed ranges and sums are tied together by position in kCategories, so its
 * order matters throughout.
 */
#include "base/Codes.h"
#include "base/Digits.h"
#include "base/Money.h"
#include "server/api/DbError.h"
#include "server/Procedures.h"
#include "server/reconciliation/DatabaseMap.h"
#include "server/Session.h"

#include <algorithm>
#include <QMap>

// The branches' costs by category over a period and their final sales. A voucher row belongs to
// the branch whose code its cost centre bears; a category is the subsidiaries of its setting (the
// category's column name), written as ranges "from-to" of subsidiary codes separated by ",".

namespace server {

namespace {

using P = ParamDef;

const QStringList kCategories = {QStringLiteral("SalaryCost"),
                                 QStringLiteral("TransportCost"),
                                 QStringLiteral("InternalTransportCost"),
                                 QStringLiteral("CarRentCost"),
                                 QStringLiteral("LaborCost"),
                                 QStringLiteral("AccessoriesCost"),
                                 QStringLiteral("MaintenanceCost"),
                                 QStringLiteral("BilldingRentCost"),
                                 QStringLiteral("OtherCost"),
                                 QStringLiteral("AssetCost")};
// The sales of a branch: credit less debit of these subsidiaries.
const QString kSales = QStringLiteral("SaleCity");
// Also the index of AssetCost: positions 0 to 8 go into TotalCost. A new cost category has to
// stand before AssetCost and raise this number, and the array in Sums must grow with it.
constexpr int kCostCategories = 9; // the categories before AssetCost make up TotalCost

QString badSetting(const QString& key) {
    return QStringLiteral("تنظيم %1 بايد محدوده هايي از كدهاي معين به شكل از-تا باشد كه با , جدا شده اند")
        .arg(key);
}

// Both ends are inclusive and compared as text, so they order like numbers only when written as
// long as the codes: 10005 falls between 1000 and 1001.
struct Range {
    QString from, to;
    bool holds(const QString& code) const { return code >= from && code <= to; }
};

QList<Range> ranges(Session& s, const QString& key) {
    const QString text = withAsciiDigits(
        s.scalar(QStringLiteral("SELECT PrefVarCharValue FROM Preferences WHERE PreferenceKey = ?"), {key})
            .toString());
    QList<Range> out;
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList ends = part.split(QLatin1Char('-'));
        // A part without a dash has one element, so first and last are the same: 7001 becomes the
        // range 7001 to 7001, while 7001-7005-7009 has three ends and is refused.
        const QString from = ends.value(0).trimmed(), to = ends.value(ends.size() - 1).trimmed();
        if (ends.size() > 2 || !codes::isDigitText(from) || !codes::isDigitText(to))
            throw DbError(badSetting(key));
        out.append({from, to});
    }
    return out;
}

// 1 from-date, 2 to-date, 3 branch codes separated by "," (empty: every active branch). One row
// per branch, by name.
int spSaleCity(ProcCall& c) {
    Session& s = c.session();
    QList<qint64> chosen;
    for (const QString& part : withAsciiDigits(c.text(3)).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (!codes::isDigitText(part.trimmed())) throw DbError(codes::codeDigitsOnlyMessage());
        chosen << part.trimmed().toLongLong();
    }
    // A branch without a row in the joined table counts as active. The flag is looked at only when
    // no codes were typed; a branch asked for by code is listed even when inactive.
    const RowSet cities = s.select(QStringLiteral("SELECT c.CityCode, c.CityName, COALESCE(x.IsActive, 1) "
                                                  "FROM SaleCities c LEFT JOIN DurvaneSecurity.SaleCities x "
                                                  "ON x.UniqueId = c.CityCode"));
    QMap<qint64, QString> names;
    for (const QVariantList& v : cities.rows)
        if (chosen.isEmpty() ? v[2].toInt() != 0 : chosen.contains(v[0].toLongLong()))
            names.insert(v[0].toLongLong(), v[1].toString().trimmed());

    QList<QList<Range>> categories;
    for (const QString& key : kCategories)
        categories << ranges(s, key);
    const QList<Range> sales = ranges(s, kSales);
    // Main and agent code are joined into one text, so the ranges in the settings must be written
    // with both together.
    const RowSet r = s.select(
        QStringLiteral(
            "SELECT cc.Cost_CODE, am.ACC_MAIN_CODE || ag.ACC_AGENT_CODE, SUM(d.Debit_Amount), "
            "SUM(d.Credit_Amount) FROM AccountDetail d JOIN AccountMaster m ON m.Uniqueid = d.masterid "
            "JOIN AccMain am ON am.Uniqueid = d.ACC_MAIN_CODE JOIN AccAgents ag ON ag.Uniqueid = "
            "d.ACC_AGENT_CODE JOIN costcenter cc ON cc.Uniqueid = d.CostCode1 WHERE m.Note = 0 AND "
            "m.ISSUE_DATE >= ? AND m.ISSUE_DATE <= ? GROUP BY cc.Cost_CODE, am.ACC_MAIN_CODE || "
            "ag.ACC_AGENT_CODE"),
        {c.text(1), c.text(2)});
    struct Sums {
        Money category[10];
        Money sales;
    };
    QMap<qint64, Sums> sums;
    for (const QVariantList& v : r.rows) {
        const QString cost = v[0].toString().trimmed();
        if (!codes::isDigitText(cost)) continue;
        // Brought to the numeric form of the keys in names, so cost centres 007 and 7 add to the
        // same branch.
        const qint64 city = codes::withoutLeadingZeros(cost).toLongLong();
        if (!names.contains(city)) continue;
        const QString agent = v[1].toString();
        const Money debit = Money::fromColumn(v[2]), credit = Money::fromColumn(v[3]);
        Sums& sum = sums[city];
        // The loop does not stop at a match: a subsidiary in two categories counts in both, while
        // overlapping ranges within one category count once. Debit 500 and credit 120 add 380 to a
        // cost, but -380 to the sales.
        for (int i = 0; i < categories.size(); ++i)
            if (std::any_of(categories[i].begin(), categories[i].end(),
                            [&](const Range& g) { return g.holds(agent); }))
                sum.category[i] += debit - credit;
        if (std::any_of(sales.begin(), sales.end(), [&](const Range& g) { return g.holds(agent); }))
            sum.sales += credit - debit;
    }
    RowSet out;
    out.columns = {QStringLiteral("CityName"), QStringLiteral("citycode")};
    out.columns << kCategories << QStringLiteral("TotalCost") << kSales;
    // names is ordered by code, so the pairs are sorted again, by name and then by code where
    // names are equal.
    QList<std::pair<QString, qint64>> order;
    for (auto it = names.begin(); it != names.end(); ++it)
        order.append({it.value(), it.key()});
    std::sort(order.begin(), order.end());
    for (const auto& [name, code] : order) {
        // value() gives a fresh Sums for a branch without vouchers, so it still gets its row.
        const Sums sum = sums.value(code);
        QVariantList row{name, code};
        Money total;
        for (int i = 0; i < kCategories.size(); ++i) {
            row << QVariant::fromValue(sum.category[i]);
            if (i < kCostCategories) total += sum.category[i];
        }
        row << QVariant::fromValue(total) << QVariant::fromValue(sum.sales);
        out.rows << row;
    }
    c.setResult(std::move(out));
    return 0;
}

// 1 branch code, 2 from-date, 3 to-date, 4 (unused by this sales system): one row, the branch's
// final sales of the period, read from the sales system's database that the map names "durvane".
int spCaculateFinalSaleOfCity(ProcCall& c) {
    auto sales = openMappedDatabase(c.session(), QStringLiteral("durvane"), QStringLiteral("durvane"));
    const QVariant sum = sales->scalar(
        QStringLiteral(
            "SELECT SUM(Amount) FROM CitySales WHERE CityCode = ? AND SaleDate >= ? AND SaleDate <= ?"),
        {c.integer(1), c.text(2), c.text(3)});
    RowSet out;
    out.columns = {QStringLiteral("FinalSale")};
    // SUM over no rows is null and is passed on as null, which keeps a period without sales apart
    // from one whose sales add up to zero.
    out.rows << QVariantList{sum.isNull() ? QVariant() : QVariant::fromValue(Money::fromColumn(sum))};
    c.setResult(std::move(out));
    return 0;
}

} // namespace

// The order of the parameters gives the numbers by which the handlers read them. The first
// @CityCode is text because it can carry a list; the second is one integer.
void registerBranchPerformanceProcedures(ProcedureRegistry& r) {
    r.add({QStringLiteral("spSaleCity"),
           {P{QStringLiteral("@FromDate")}, P{QStringLiteral("@ToDate")}, P{QStringLiteral("@CityCode")}},
           spSaleCity,
           true});
    r.add({QStringLiteral("spCaculateFinalSaleOfCity"),
           {P{QStringLiteral("@CityCode"), ParamType::Int32}, P{QStringLiteral("@FromDate")},
            P{QStringLiteral("@ToDate")}, P{QStringLiteral("@Kind"), ParamType::Int32}},
           spCaculateFinalSaleOfCity,
           true});
}

} // namespace server
