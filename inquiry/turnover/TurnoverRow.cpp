/*
 * Turns a procedure's result set into TurnoverRow values, looking column positions up by name once
 * and reusing them for each row. Long results are cut into contiguous index ranges read by up to
 * four threads, the calling thread taking the first. The output list has its full size beforehand,
 * so result order is kept without a lock. An exception in a range is held until the threads have
 * joined and then goes to the caller.
 */
#include "inquiry/turnover/TurnoverRow.h"

#include "platform/Recordset.h"

#include <algorithm>
#include <exception>
#include <thread>
#include <vector>

namespace inquiry {

namespace {

// A text column, empty for NULL (PostgreSQL hands a NULL integer back as "0" otherwise). A text
// is taken as it is held, without a conversion.
QString text(const QVariantList& r, int column) {
    // A negative position stands for a column the result lacks; it reads as empty, as amount()
    // reads it as a default Money.
    if (column < 0) return QString();
    const QVariant& v = r[column];
    if (v.typeId() == QMetaType::QString) return *static_cast<const QString*>(v.constData());
    return v.isNull() ? QString() : v.toString();
}

Money amount(const QVariantList& r, int column) {
    return column < 0 ? Money() : Money::fromColumn(r[column]);
}

} // namespace

// "030115" becomes "03/01/15". The length alone decides; the characters are not tested for being
// digits.
QString slashedDate(const QString& d) {
    if (d.size() != 6) return d;
    return d.left(2) + QLatin1Char('/') + d.mid(2, 2) + QLatin1Char('/') + d.mid(4);
}

QList<TurnoverRow> readTurnoverRows(const Recordset& rs) {
    const server::RowSet& r = rs.rows();
    const auto col = [&](const char* name) { return r.columnIndex(QString::fromLatin1(name)); };
    const int cBool = col("Bool"), cTemp = col("ACC_DOC_TEMP_NO"), cDate = col("issue_date"),
              cKey = col("expr1"), cCost = col("COST_CODE"), cCostSub = col("cost_sub_CODE"),
              cDet = col("expr5"), cDetSub = col("acc_det_sub_code"), cGen = col("expr3"),
              cSub = col("expr4"), cSub2 = col("acc_agent_sub_code"), cDesc = col("Description"),
              cDeb = col("debit_amount"), cCre = col("credit_amount"), cExch = col("exch_code"),
              cExchAmount = col("exch_amount"), cDebCount = col("DebAmount"), cCreCount = col("creamount"),
              cPayDate = col("paygiridate"), cPayDesc = col("paygiridesc"), cType = col("hesab_type");
    const auto read = [&](const QVariantList& row, TurnoverRow& t) {
        t.matched = cBool >= 0 && row[cBool].toLongLong() != 0;
        t.tempNo = text(row, cTemp);
        t.date = text(row, cDate);
        t.key = cKey >= 0 ? row[cKey].toLongLong() : 0;
        t.costCode = text(row, cCost);
        t.costSubCode = text(row, cCostSub);
        t.detailCode = text(row, cDet);
        t.detailSubCode = text(row, cDetSub);
        t.generalCode = text(row, cGen);
        t.subsidiaryCode = text(row, cSub);
        t.subsidiary2Code = text(row, cSub2);
        t.description = text(row, cDesc).trimmed();
        t.debit = amount(row, cDeb);
        t.credit = amount(row, cCre);
        t.currency = text(row, cExch);
        t.currencyAmount = amount(row, cExchAmount);
        t.debitCount = amount(row, cDebCount);
        t.creditCount = amount(row, cCreCount);
        t.trackingDate = text(row, cPayDate);
        t.trackingNumber = text(row, cPayDesc);
        t.changes = text(row, cType);
    };
    // A long listing is read in slices side by side; each slice writes only its own rows.
    const int n = r.rowCount();
    QList<TurnoverRow> out(n);
    // Taken once, before the threads start: a non-const access may detach the list, which must not
    // happen while several threads write.
    TurnoverRow* rows = out.data();
    const QVariantList* from = r.rows.constData();
    constexpr int kSliceRows = 20000, kMostSlices = 4;
    // 19,999 rows give 0, raised to 1 slice; 50,000 give 2; 100,000 give 5, held to 4.
    const int slices = std::clamp(n / kSliceRows, 1, kMostSlices);
    std::vector<std::exception_ptr> failed(slices);
    const auto slice = [&](int k) {
        // An exception leaving a thread's function would end the program, so it is stored under
        // the slice's own index.
        try {
            // The product is 64-bit so that a large `n` cannot overflow. Neighbouring slices share
            // a boundary: 50,001 rows in 2 slices are 0 to 24,999 and 25,000 to 50,000.
            for (int i = qint64(n) * k / slices, end = qint64(n) * (k + 1) / slices; i < end; ++i)
                read(from[i], rows[i]);
        } catch (...) {
            failed[k] = std::current_exception();
        }
    };
    std::vector<std::thread> others;
    for (int k = 1; k < slices; ++k)
        others.emplace_back(slice, k);
    slice(0);
    // Joined before the rethrow below, since destroying a thread that is still joinable ends the
    // program.
    for (std::thread& t : others)
        t.join();
    for (const std::exception_ptr& e : failed)
        if (e) std::rethrow_exception(e);
    return out;
}

} // namespace inquiry
