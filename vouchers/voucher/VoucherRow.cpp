/*
 * Moves a voucher row between three forms: the grid's text cells, the typed VoucherRow and the
 * result set of the document view. fromCells turns ids into numbers and amounts into Money and
 * records the first amount it cannot read; cells writes the same columns back. fromDocView builds
 * rows straight from the result set and leaves them unmarked, so a save passes over them until
 * something sets changed. Both cell directions index by the Column enum and must change together
 * with it.
 */
#include "vouchers/voucher/VoucherRow.h"

#include "base/Digits.h"
#include "server/api/RowSet.h"
#include "vouchers/voucher/VoucherRows.h"

namespace vouchers {

using namespace rows;

namespace {

// Takes the whole trimmed text or nothing, unlike cellId: "12x" gives 0 here, as do an empty cell
// and a number beyond 64 bits. Zero stands for no id, and cells writes it back as an empty cell.
qint64 idOf(const QString& cell) {
    return withAsciiDigits(cell.trimmed()).toLongLong();
}

QString flagText(bool on) {
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

// Cells are fetched with value(), so a list shorter than 28 reads as empty text instead of going
// out of bounds. gridRow is not among the cells and stays 0.
VoucherRow VoucherRow::fromCells(const QStringList& c) {
    VoucherRow r;
    r.counter = int(idOf(c.value(Counter)));
    r.rowId = idOf(c.value(RowId));
    r.masterId = idOf(c.value(MasterId));
    r.storedRow = c.value(StoredRow);
    r.cost = c.value(Cost);
    r.detail = c.value(Detail);
    r.agent = c.value(Agent);
    r.description = c.value(Desc);
    // An unreadable amount leaves its field at zero, and the first such column is kept. The calls
    // run in ascending column order, so bad text in both Credit (9) and DebitQty (13) is reported
    // as 9.
    auto amount = [&](int col, Money& out) {
        const std::optional<Money> m = readAmountCell(c.value(col));
        if (m) {
            out = *m;
        } else if (r.badAmountColumn < 0) {
            r.badAmountColumn = col;
        }
    };
    amount(Debit, r.debit);
    amount(Credit, r.credit);
    r.currency = c.value(Currency);
    amount(CurrencyAmount, r.currencyAmount);
    r.user = c.value(User);
    amount(DebitQty, r.debitQty);
    amount(CreditQty, r.creditQty);
    r.followDate = c.value(FollowDate);
    r.followNo = c.value(FollowNo);
    r.mainDesc = c.value(MainDesc);
    r.agentDesc = c.value(AgentDesc);
    r.detailDesc = c.value(DetailDesc);
    r.costDesc = c.value(CostDesc);
    r.payOrder = c.value(PayOrder);
    r.hasDetail = c.value(HasDetail);
    r.hasCost = c.value(HasCost);
    r.hasFollowUp = c.value(HasFollowUp);
    r.hasCurrency = c.value(HasCurrency);
    r.hasQuantity = c.value(HasQuantity);
    r.changed = c.value(Changed) == QLatin1String("1");
    return r;
}

QStringList VoucherRow::cells() const {
    // Sized to 28 empty strings first, because the assignments below index into the list and do
    // not append.
    QStringList c(kColumns);
    c[Counter] = counter > 0 ? QString::number(counter) : QString();
    c[RowId] = rowId ? QString::number(rowId) : QString();
    c[MasterId] = masterId ? QString::number(masterId) : QString();
    c[StoredRow] = storedRow;
    c[Cost] = cost;
    c[Detail] = detail;
    c[Agent] = agent;
    c[Desc] = description;
    c[Debit] = debit.toString();
    c[Credit] = credit.toString();
    c[Currency] = currency;
    c[CurrencyAmount] = currencyAmount.toString();
    c[User] = user;
    c[DebitQty] = debitQty.toString();
    c[CreditQty] = creditQty.toString();
    c[FollowDate] = followDate;
    c[FollowNo] = followNo;
    c[MainDesc] = mainDesc;
    c[AgentDesc] = agentDesc;
    c[DetailDesc] = detailDesc;
    c[CostDesc] = costDesc;
    c[PayOrder] = payOrder;
    c[HasDetail] = hasDetail;
    c[HasCost] = hasCost;
    c[HasFollowUp] = hasFollowUp;
    c[HasCurrency] = hasCurrency;
    c[HasQuantity] = hasQuantity;
    c[Changed] = flagText(changed);
    return c;
}

QList<VoucherRow> VoucherRow::fromDocView(const server::RowSet& set) {
    auto col = [&set](const char* name) { return set.columnIndex(QString::fromLatin1(name)); };
    // The null test matters because a null QVariant of a numeric type can convert to "0". In a
    // flag column that would turn an empty cell, which counts as yes, into a no.
    auto text = [](const QVariant& v) { return v.isNull() ? QString() : v.toString(); };
    // Positions are looked up once, before the loop. value() answers an index outside the row with
    // an invalid QVariant, which text() reads as empty and toLongLong() as 0.
    const int id = col("Uniqueid"), master = col("MASTERID"), stored = col("ACC_DOC_ROW"),
              cost = col("CostCode"), detail = col("DetCode"), agent = col("AgentCode"),
              desc = col("Description"), debit = col("Debit_Amount"), credit = col("Credit_Amount"),
              currency = col("EXCH_CODE"), currencyAmount = col("EXCH_AMOUNT"), user = col("userid"),
              debitQty = col("debAmount"), creditQty = col("CreAmount"), followDate = col("Paygiridate"),
              followNo = col("PaygiriDesc"), mainDesc = col("MainDesc"), agentDesc = col("AgentDesc"),
              detailDesc = col("DetDesc"), costDesc = col("CostDesc"), payCode = col("PayCode"),
              hasDetail = col("HasDetail"), hasCost = col("HasCost"), hasFollowUp = col("HasFollowUp"),
              hasCurrency = col("HasCurrency"), hasQuantity = col("HasQuantity");
    QList<VoucherRow> out;
    out.reserve(set.rowCount());
    for (int i = 0; i < set.rowCount(); ++i) {
        const QVariantList& v = set.rows[i];
        VoucherRow r;
        // Numbered by the order of the result set: the third row gets 3 whatever ACC_DOC_ROW
        // holds, and that value is kept apart in storedRow.
        r.counter = i + 1;
        r.rowId = v.value(id).toLongLong();
        r.masterId = v.value(master).toLongLong();
        r.storedRow = text(v.value(stored));
        r.cost = text(v.value(cost));
        r.detail = text(v.value(detail));
        r.agent = text(v.value(agent));
        r.description = text(v.value(desc));
        r.debit = Money::fromColumn(v.value(debit));
        r.credit = Money::fromColumn(v.value(credit));
        r.currency = text(v.value(currency));
        r.currencyAmount = Money::fromColumn(v.value(currencyAmount));
        r.user = text(v.value(user));
        r.debitQty = Money::fromColumn(v.value(debitQty));
        r.creditQty = Money::fromColumn(v.value(creditQty));
        r.followDate = text(v.value(followDate));
        r.followNo = text(v.value(followNo));
        r.mainDesc = text(v.value(mainDesc));
        r.agentDesc = text(v.value(agentDesc));
        r.detailDesc = text(v.value(detailDesc));
        r.costDesc = text(v.value(costDesc));
        r.payOrder = text(v.value(payCode));
        r.hasDetail = text(v.value(hasDetail));
        r.hasCost = text(v.value(hasCost));
        r.hasFollowUp = text(v.value(hasFollowUp));
        r.hasCurrency = text(v.value(hasCurrency));
        r.hasQuantity = text(v.value(hasQuantity));
        r.changed = false;
        out << r;
    }
    return out;
}

} // namespace vouchers
