#include "server/api/DbError.h"
#include "server/inquiry/AccountBalances.h"
#include "server/Procedures.h"
#include "server/reports/ReportArguments.h"
#include "server/Session.h"

// The ledger books of one level of the chart and the journal book: the voucher rows of a range of
// months, dates or voucher numbers of one fiscal year, leaving out the special voucher types the
// window names, limited to the accounts marked in #BalanceCtr while it exists. The rows are the
// movements of the range only; the layouts keep the running balances.

namespace server {

namespace {

using P = ParamDef;
constexpr ParamType Text = ParamType::Text, Int16 = ParamType::Int16;

// The rows of the range on the accounts of `level`; none for a range that runs backwards.
QList<LedgerRow> bookRows(ProcCall& c, ChainLevel level, bool byVoucher) {
    const ReportRange range = readReportRange(c, 1);
    if (range.periods.isEmpty()) return {};
    BalanceRequest r = range.request(reportExcludedTypes(c.text(8)));
    r.level = level;
    const QString table = QStringLiteral("#BalanceCtr");
    if (c.session().tempTableExists(table)) r.codeTables << CodeTable{level, table};
    return ledgerRows(c.session(), r, byVoucher);
}

// Level 0 general accounts, 1 subsidiaries, 2 second-level subsidiaries, 3 and 4 the two detail
// levels: Code, Dsc, DocNo, DocDate, RowDsc, debit, credit, the rows of an account together.
int spDaftar(ProcCall& c) {
    const qint64 level = c.integer(9);
    const ChainLevel levels[] = {ChainLevel::Main, ChainLevel::Agent, ChainLevel::AgentSub,
                                 ChainLevel::Detail, ChainLevel::DetailSub};
    if (level < 0 || level > 4) throw DbError(QStringLiteral("سطح حساب نادرست است"));
    RowSet out;
    out.columns = {QStringLiteral("Code"),    QStringLiteral("Dsc"),    QStringLiteral("DocNo"),
                   QStringLiteral("DocDate"), QStringLiteral("RowDsc"), QStringLiteral("debit"),
                   QStringLiteral("credit")};
    for (const LedgerRow& b : bookRows(c, levels[level], false))
        out.rows << QVariantList{b.code,
                                 b.description,
                                 b.docNo,
                                 b.docDate,
                                 b.rowDescription,
                                 b.debit.toVariant(),
                                 b.credit.toVariant()};
    c.setResult(out);
    return 0;
}

// The general accounts' rows by date and voucher: DocNo, DocDate, Code, Dsc, RowDsc, Debit, Credit.
int spDaftarDaily(ProcCall& c) {
    RowSet out;
    out.columns = {QStringLiteral("DocNo"), QStringLiteral("DocDate"), QStringLiteral("Code"),
                   QStringLiteral("Dsc"),   QStringLiteral("RowDsc"),  QStringLiteral("Debit"),
                   QStringLiteral("Credit")};
    for (const LedgerRow& b : bookRows(c, ChainLevel::Main, true))
        out.rows << QVariantList{b.docNo,
                                 b.docDate,
                                 b.code,
                                 b.description,
                                 b.rowDescription,
                                 b.debit.toVariant(),
                                 b.credit.toVariant()};
    c.setResult(out);
    return 0;
}

} // namespace

void registerLedgerBookProcedures(ProcedureRegistry& r) {
    const QList<ParamDef> range{P{"Year", Text},     P{"MonthFrom", Text}, P{"MonthTo", Text},
                                P{"DateFrom", Text}, P{"DateTo", Text},    P{"DocFrom", Text},
                                P{"DocTo", Text},    P{"DocTypes", Text}};
    r.add({QStringLiteral("sp_Daftar"), QList<ParamDef>(range) << P{"Level", Int16}, spDaftar, true});
    r.add({QStringLiteral("sp_DaftarDaily"), range, spDaftarDaily, true});
}

} // namespace server
