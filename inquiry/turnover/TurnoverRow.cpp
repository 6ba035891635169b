#include "inquiry/turnover/TurnoverRow.h"

#include "platform/Recordset.h"

namespace inquiry {

namespace {

// A text column, empty for NULL (PostgreSQL hands a NULL integer back as "0" otherwise).
QString text(const server::RowSet& r, int row, int column) {
    if (column < 0) return QString();
    const QVariant v = r.value(row, column);
    return v.isNull() ? QString() : v.toString();
}

Money amount(const server::RowSet& r, int row, int column) {
    return column < 0 ? Money() : Money::fromColumn(r.value(row, column));
}

} // namespace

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
    QList<TurnoverRow> out;
    out.reserve(r.rowCount());
    for (int i = 0; i < r.rowCount(); ++i) {
        TurnoverRow t;
        t.matched = cBool >= 0 && r.value(i, cBool).toLongLong() != 0;
        t.tempNo = text(r, i, cTemp);
        t.date = text(r, i, cDate);
        t.key = cKey >= 0 ? r.value(i, cKey).toLongLong() : 0;
        t.costCode = text(r, i, cCost);
        t.costSubCode = text(r, i, cCostSub);
        t.detailCode = text(r, i, cDet);
        t.detailSubCode = text(r, i, cDetSub);
        t.generalCode = text(r, i, cGen);
        t.subsidiaryCode = text(r, i, cSub);
        t.subsidiary2Code = text(r, i, cSub2);
        t.description = text(r, i, cDesc).trimmed();
        t.debit = amount(r, i, cDeb);
        t.credit = amount(r, i, cCre);
        t.currency = text(r, i, cExch);
        t.currencyAmount = amount(r, i, cExchAmount);
        t.debitCount = amount(r, i, cDebCount);
        t.creditCount = amount(r, i, cCreCount);
        t.trackingDate = text(r, i, cPayDate);
        t.trackingNumber = text(r, i, cPayDesc);
        t.changes = text(r, i, cType);
        out.append(std::move(t));
    }
    return out;
}

} // namespace inquiry
