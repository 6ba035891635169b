#include "server/api/DbError.h"
#include "server/api/TurnoverModes.h"
#include "server/inquiry/Matches.h"
#include "server/Procedures.h"
#include "server/Session.h"

// The rows of a notice letter: the voucher rows of the keys given, with the fields the letter
// prints. In the three matching views of the turnover a row's amounts are what is left of them
// once its matches are taken off (a wholly matched row prints 0); in the turnover view they are
// the row's own. The rows follow the turnover grid's sort when the letter can order by it, and
// otherwise go by date, temporary number and row.

namespace server {

namespace {

using P = ParamDef;

// The turnover grid's sort expressions, as the grid names them, and what orders the letter's rows
// the same way. The grid's other columns are not among the letter's fields: their sort leaves the
// letter in its own order.
struct SortColumn {
    const char* grid;
    const char* sql;
};
// Temporary numbers are digits: the shorter number is the smaller.
constexpr const char* kTempNo = "LENGTH(m.ACC_DOC_TEMP_NO) %1, m.ACC_DOC_TEMP_NO %1";
const SortColumn kSortColumns[] = {
    {"ACC_DOC_TEMP_NO", kTempNo},
    {"ISSUE_DATE", "m.ISSUE_DATE %1"},
    {"expr1", "d.Uniqueid %1"},
    {"costcenter.COST_CODE +costcentersub.cost_sub_CODE",
     "COALESCE((SELECT c.Cost_CODE FROM costcenter c WHERE c.Uniqueid = d.CostCode1), '') || "
     "COALESCE((SELECT c.cost_SUB_CODE FROM costcentersub c WHERE c.Uniqueid = d.costcode2), '') %1"},
    {"accdetails.acc_det_code", "COALESCE(d1.ACC_DET_CODE || COALESCE(d2.ACC_DET_CODE, ''), '') %1"},
    {"AccMain.ACC_MAIN_CODE + AccAgents.ACC_AGENT_CODE+acc_agent_sub_code",
     "am.ACC_MAIN_CODE || a.ACC_AGENT_CODE || COALESCE(sa.ACC_AGENT_SUB_CODE, '') %1"},
    {"accountdetail.Description", "COALESCE(d.Description, '') %1"},
    {"debit_amount", "Debit_Amount %1"},
    {"credit_amount", "Credit_Amount %1"},
};

// The sort the grid hands over ("expression " or "expression desc "), looked up among the known
// expressions; nothing for any other text.
QString sortSql(const QString& sortCols) {
    QString expression = sortCols.simplified();
    QString direction;
    if (expression.endsWith(QLatin1String(" desc"), Qt::CaseInsensitive)) {
        expression.chop(5);
        direction = QStringLiteral("DESC");
    }
    for (const SortColumn& c : kSortColumns)
        if (expression.compare(QString::fromLatin1(c.grid).simplified(), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(c.sql).arg(direction) + QStringLiteral(", ");
    return QString();
}

// Keys of up to 18 digits between commas, or nothing. Read a character at a time: a pattern
// over a list of many thousand keys goes beyond the matcher's limits.
bool isKeyList(const QString& keys) {
    int digits = 0;
    for (const QChar ch : keys) {
        if (ch == QLatin1Char(',')) {
            if (digits == 0) return false;
            digits = 0;
        } else if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) {
            if (++digits > 18) return false;
        } else {
            return false;
        }
    }
    return keys.isEmpty() || digits > 0;
}

// 1 the voucher-row keys, a comma list; 2 the turnover view; 3 the grid's sort.
int spElamieh(ProcCall& c) {
    Session& s = c.session();
    const QString keys = c.text(1).trimmed();
    if (!isKeyList(keys)) throw DbError(QStringLiteral("اطلاعاتي وجود ندارد"));
    const std::optional<TurnoverMode> mode = turnoverModeFromText(c.text(2));
    if (!mode) throw DbError(QStringLiteral("نوع گردش حساب نادرست است"));

    QString debit = QStringLiteral("d.Debit_Amount"), credit = QStringLiteral("d.Credit_Amount");
    if (*mode != TurnoverMode::Account) {
        debit = QStringLiteral("CAST(d.Debit_Amount - COALESCE((SELECT SUM(x.Amount) FROM Analysis x WHERE "
                               "x.Debit_TempCode = d.Uniqueid), 0) AS BIGINT)");
        credit = QStringLiteral("CAST(d.Credit_Amount - COALESCE((SELECT SUM(x.Amount) FROM Analysis x WHERE "
                                "x.Credit_TempCode = d.Uniqueid), 0) AS BIGINT)");
    }
    // The keys as one value, however many there are.
    const JsonRows listed = jsonIntegerList(s);
    RowSet rows = s.select(
        QStringLiteral("SELECT m.ACC_DOC_TEMP_NO AS temp_no, m.ISSUE_DATE AS ISSUE_DATE, am.ACC_MAIN_CODE || "
                       "a.ACC_AGENT_CODE || COALESCE(sa.ACC_AGENT_SUB_CODE, '') AS agent, d1.ACC_DET_CODE || "
                       "COALESCE(d2.ACC_DET_CODE, '') AS ACC_DET_CODE, d.Description AS DESCRIPTION, %1 AS "
                       "Debit_Amount, "
                       "%2 AS Credit_Amount "
                       "FROM AccountDetail d JOIN AccountMaster m ON m.Uniqueid = d.masterid "
                       "JOIN AccMain am ON am.Uniqueid = d.ACC_MAIN_CODE JOIN AccAgents a ON a.Uniqueid = "
                       "d.ACC_AGENT_CODE "
                       "LEFT JOIN AccAgentsSub sa ON sa.Uniqueid = d.ACC_AGENT_CODE2 "
                       "LEFT JOIN AccDetails d1 ON d1.Uniqueid = d.ACC_DET_CODE "
                       "LEFT JOIN AccDetails d2 ON d2.Uniqueid = d.Acc_Det_Code2 "
                       "WHERE m.Note = 0 AND d.Uniqueid IN (SELECT c0 FROM (SELECT %3 FROM %4) k) "
                       "ORDER BY %5m.ISSUE_DATE, %6, d.ACC_DOC_ROW, d.Uniqueid")
            .arg(debit, credit, listed.columns, listed.from, sortSql(c.text(3)),
                 QString::fromLatin1(kTempNo).arg(QString())),
        {QLatin1Char('[') + keys + QLatin1Char(']')});
    rows.readAsMoney({QStringLiteral("Debit_Amount"), QStringLiteral("Credit_Amount")});
    c.setResult(std::move(rows));
    return 0;
}

} // namespace

void registerNoticeProcedures(ProcedureRegistry& r) {
    constexpr ParamType Text = ParamType::Text;
    r.add({QStringLiteral("spElamieh_"),
           {P{"Keys", Text}, P{"Mode", Text}, P{"SortCols", Text}},
           spElamieh,
           true});
}

} // namespace server
