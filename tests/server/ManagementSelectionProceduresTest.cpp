#include "tests/server/VoucherFixture.h"

#include "base/JalaliCalendar.h"
#include "base/Money.h"
#include "server/api/ReportConditions.h"

#include <gtest/gtest.h>
#include <QDateTime>

namespace {

using server::ItemSelection;
using server::ReportConditions;
using server::ReportDateColumn;
using server::ReportItem;

// The management reports' lists, control list and voucher selection over a few vouchers written
// straight into the tables, rows naming every level: the fixture's chart with a group 2 (general
// account 201, subsidiary 20101), the cost centre 01's sub-centre 01 and one currency.
class ManagementSelectionTest : public VoucherDbTest {
protected:
    void SetUp() override {
        VoucherDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        group(QStringLiteral("2"), QStringLiteral("ديگر"));
        agent(mainAccount(QStringLiteral("201"), QStringLiteral("پيش پرداخت")), QStringLiteral("01"),
              QStringLiteral("پيمانكاران"));
        costSub(id("costcenter", "Cost_CODE", "01"), QStringLiteral("01"), QStringLiteral("ستاد"));
        dollar = add(QStringLiteral("INSERT INTO ExchangeKind (EXCH_NAME) VALUES (?)"),
                     {QStringLiteral("دلار")}, QStringLiteral("EXCH_CODE"));
        // 1: two rows on the cash box and one on a second-level subsidiary.
        v1 = head(QStringLiteral("040105"), QStringLiteral("1"), QStringLiteral("اول"));
        row(v1, {QStringLiteral("10101"), 60, 0});
        row(v1, {QStringLiteral("10101"), 40, 0});
        row(v1, {QStringLiteral("10103"), 0, 100, QStringLiteral("01")});
        // 2: both detail levels, a cost centre with its sub-centre, a currency.
        v2 = head(QStringLiteral("040210"), QStringLiteral("2"), QStringLiteral("دوم"));
        Row bank{QStringLiteral("10102"), 40, 0};
        bank.detail = QStringLiteral("0001");
        bank.detail2 = QStringLiteral("0101");
        bank.currency = dollar;
        row(v2, bank);
        Row supplier{QStringLiteral("30101"), 0, 40};
        supplier.cost = QStringLiteral("01");
        supplier.costSub = true;
        row(v2, supplier);
        // 3, a note: group 2 has only a debit.
        v3 = head(QStringLiteral("040211"), QStringLiteral("3"), QStringLiteral("يادداشت"), 1);
        row(v3, {QStringLiteral("20101"), 7, 0});
        row(v3, {QStringLiteral("10101"), 0, 7});
        // The year before, with the temporary number 1 again.
        v0 = head(QStringLiteral("030601"), QStringLiteral("1"), QStringLiteral("پارسال"));
        row(v0, {QStringLiteral("10101"), 5, 0});
        row(v0, {QStringLiteral("30101"), 0, 5});
    }

    qint64 id(const char* table, const char* column, const QString& code) {
        return db()
            .scalar(QStringLiteral("SELECT Uniqueid FROM %1 WHERE %2 = ?")
                        .arg(QLatin1String(table), QLatin1String(column)),
                    {code})
            .toLongLong();
    }
    qint64 head(const QString& date, const QString& number, const QString& description, int note = 0) {
        return add(QStringLiteral("INSERT INTO AccountMaster (ACC_DOC_TEMP_NO, ISSUE_DATE, Description, "
                                  "Typeid, subsystem_code, Note, userid) VALUES (?, ?, ?, 1, 5, ?, 2)"),
                   {number, date, description, note});
    }
    struct Row {
        Row(QString a, qint64 d, qint64 c, QString sub = {})
            : agent(std::move(a)), debit(d), credit(c), agentSub(std::move(sub)) {}
        QString agent;        // general and subsidiary code
        qint64 debit, credit; // whole rials
        QString agentSub, detail, detail2, cost;
        bool costSub = false; // the cost centre's sub-centre 01
        qint64 currency = 0;
    };
    void row(qint64 master, const Row& r) {
        const qint64 agent =
            db().scalar(QStringLiteral("SELECT a.Uniqueid FROM AccAgents a JOIN AccMain m ON m.Uniqueid = "
                                       "a.ACC_MAIN_CODE WHERE m.ACC_MAIN_CODE || a.ACC_AGENT_CODE = ?"),
                        {r.agent})
                .toLongLong();
        const auto optional = [&](bool present, const QString& sql, const QVariantList& binds) {
            return present ? db().scalar(sql, binds) : QVariant();
        };
        const QVariant sub = optional(
            !r.agentSub.isEmpty(),
            QStringLiteral(
                "SELECT Uniqueid FROM AccAgentsSub WHERE ACC_AGENT_CODE = ? AND ACC_AGENT_SUB_CODE = ?"),
            {agent, r.agentSub});
        const QString detailSql = QStringLiteral("SELECT Uniqueid FROM AccDetails WHERE ACC_DET_CODE = ?");
        const QVariant cost =
            optional(!r.cost.isEmpty(), QStringLiteral("SELECT Uniqueid FROM costcenter WHERE Cost_CODE = ?"),
                     {r.cost});
        const QVariant costSub = optional(
            r.costSub,
            QStringLiteral("SELECT Uniqueid FROM costcentersub WHERE cost_CODE = ? AND cost_SUB_CODE = '01'"),
            {cost});
        add(QStringLiteral("INSERT INTO AccountDetail (masterid, ACC_DOC_ROW, ACC_MAIN_CODE, ACC_AGENT_CODE, "
                           "ACC_AGENT_CODE2, ACC_DET_CODE, Acc_Det_Code2, CostCode1, costcode2, EXCH_CODE, "
                           "Description, Debit_Amount, Credit_Amount) VALUES (?, (SELECT COUNT(*) + 1 FROM "
                           "AccountDetail WHERE masterid = ?), (SELECT ACC_MAIN_CODE FROM AccAgents WHERE "
                           "Uniqueid = ?), ?, ?, ?, ?, ?, ?, ?, 'رديف', ?, ?)"),
            {master, master, agent, agent, sub, optional(!r.detail.isEmpty(), detailSql, {r.detail}),
             optional(!r.detail2.isEmpty(), detailSql, {r.detail2}), cost, costSub,
             r.currency ? QVariant(r.currency) : QVariant(), qlonglong(r.debit * 10000),
             qlonglong(r.credit * 10000)});
    }

    void select(const QString& table, const QStringList& codes) {
        conn->DropTempTable(table);
        ASSERT_TRUE(conn->Execute(QStringLiteral("CREATE TEMP TABLE %1 (Ctr VARCHAR(80))").arg(table)));
        for (const QString& c : codes)
            ASSERT_TRUE(conn->Execute(QStringLiteral("INSERT INTO %1 (Ctr) VALUES (?)").arg(table), {c}));
    }
    server::RowSet call(const QString& procedure, const QVariantList& args) {
        conn->ClearErrors();
        const Recordset rs = conn->ExecSPRecordset(procedure, args);
        EXPECT_TRUE(rs.isValid()) << conn->FirstErrorText().toStdString();
        return rs.isValid() ? rs.rows() : server::RowSet();
    }
    // A list's lines as "code name".
    QStringList items(ReportItem kind, const QString& from = QStringLiteral("040101"),
                      const QString& to = QStringLiteral("041229")) {
        QStringList out;
        for (const QVariantList& r : call(QStringLiteral("spManagementItems"), {from, to, int(kind)}).rows)
            out << r.value(0).toString() + QLatin1Char(' ') + r.value(1).toString();
        return out;
    }
    static ReportConditions range(const QString& from = QStringLiteral("040101"),
                                  const QString& to = QStringLiteral("041229")) {
        ReportConditions c;
        c.fromDate = from;
        c.toDate = to;
        return c;
    }
    // The vouchers the conditions keep, as the reports list them.
    QString vouchers(const ReportConditions& c, bool fiscalYearOnly = false) {
        QList<qint64> ids;
        for (const QVariantList& r :
             call(QStringLiteral("Conditions_Vouchers"), {QVariant::fromValue(c), fiscalYearOnly}).rows)
            ids << r.value(0).toLongLong();
        return server::voucherIdList(ids);
    }
    // The control list's lines as "Docum|Agent|Detail|Cost|date debit credit".
    QStringList controlList(const ReportConditions& c) {
        const server::RowSet r = call(QStringLiteral("spControlList"), {QVariant::fromValue(c), vouchers(c)});
        QStringList out;
        for (int i = 0; i < r.rowCount(); ++i) {
            QStringList cells;
            for (const char* col : {"Docum", "Agent", "Detail", "Cost", "ISSUE_DATE"})
                cells << r.value(i, QString::fromLatin1(col)).toString();
            out << cells.join(QLatin1Char('|')) + QLatin1Char(' ') +
                       Money::fromVariant(r.value(i, QStringLiteral("DebitCol"))).toString() +
                       QLatin1Char(' ') +
                       Money::fromVariant(r.value(i, QStringLiteral("CreditCol"))).toString();
        }
        return out;
    }
    // docreport's rows as "temp_no/row agent".
    QStringList docReport(const ReportConditions& c, bool byRow, bool fiscalYearOnly = false) {
        QStringList out;
        for (const QVariantList& r :
             call(QStringLiteral("Vouchers_DocReport"), {vouchers(c, fiscalYearOnly), byRow}).rows)
            out << r.value(0).toString() + QLatin1Char('/') + r.value(1).toString() + QLatin1Char(' ') +
                       r.value(7).toString();
        return out;
    }

    qint64 dollar = 0, v0 = 0, v1 = 0, v2 = 0, v3 = 0;
};

// Each list names every code once with its name, notes counted, over the years of the range's two
// ends; a group is listed only with both debits and credits.
TEST_P(ManagementSelectionTest, ListsEachLevelsCodesOfTheRangesYears) {
    const struct {
        ReportItem kind;
        QStringList lines;
    } cases[] = {
        {ReportItem::Group, {"1 دارايي"}},
        {ReportItem::Main, {"101 موجودي نقد", "201 پيش پرداخت", "301 پرداختني"}},
        {ReportItem::AgentOnly,
         {"10101 صندوق", "10102 بانك", "10103 تنخواه", "20101 پيمانكاران", "30101 فروشندگان"}},
        {ReportItem::AgentSub, {"1010301 تنخواه اداري"}},
        {ReportItem::Detail, {"0001 بانك ملي"}},
        {ReportItem::DetailSub, {"0101 علي رضايي"}},
        {ReportItem::CostOnly, {"01 اداري"}},
        {ReportItem::CostSub, {"0101 ستاد"}},
        {ReportItem::Voucher, {"1 اول", "2 دوم", "3 يادداشت"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(items(c.kind), c.lines) << int(c.kind);
    // The days of the range do not narrow it.
    EXPECT_EQ(items(ReportItem::Voucher, QStringLiteral("040601"), QStringLiteral("040601")).size(), 3);
    // Two years: one line per voucher, by date, the same number twice; the earlier year's credit
    // on group 3 lists it now.
    EXPECT_EQ(items(ReportItem::Voucher, QStringLiteral("030101")),
              QStringList({"1 پارسال", "1 اول", "2 دوم", "3 يادداشت"}));
    EXPECT_EQ(items(ReportItem::Group, QStringLiteral("030101")), QStringList({"1 دارايي"}));
    conn->ClearErrors();
    EXPECT_FALSE(conn->ExecSPRecordset(QStringLiteral("spManagementItems"),
                                       {QStringLiteral("041232"), QStringLiteral("041229"), 1})
                     .isValid());
    EXPECT_EQ(conn->FirstErrorText(), notADateMessage());
}

// One line per voucher, level texts and date, the rows' amounts summed; notes kept; grand sums.
TEST_P(ManagementSelectionTest, ControlListSumsEachCombinationOnce) {
    const QStringList all = controlList(range());
    EXPECT_EQ(all, QStringList({
                       "1- اول|10101- صندوق|||040105 100 0",
                       "1- اول|1010301- تنخواه اداري|||040105 0 100",
                       "2- دوم|10102- بانك|0001/0101- بانك ملي/علي رضايي||040210 40 0",
                       "2- دوم|30101- فروشندگان||0101- اداري/ستاد|040210 0 40",
                       "3- يادداشت|10101- صندوق|||040211 0 7",
                       "3- يادداشت|20101- پيمانكاران|||040211 7 0",
                   }));
    const server::RowSet r =
        call(QStringLiteral("spControlList"), {QVariant::fromValue(range()), vouchers(range())});
    ASSERT_EQ(r.rowCount(), 6);
    EXPECT_EQ(r.value(0, QStringLiteral("Group")).toString(), QStringLiteral("1- دارايي"));
    EXPECT_EQ(r.value(0, QStringLiteral("Main")).toString(), QStringLiteral("101- موجودي نقد"));
    EXPECT_EQ(Money::fromVariant(r.value(0, QStringLiteral("Debitmandeh"))).toString(),
              QStringLiteral("100"));
    EXPECT_EQ(Money::fromVariant(r.value(1, QStringLiteral("Creditmandeh"))).toString(),
              QStringLiteral("100"));
    EXPECT_EQ(Money::fromVariant(r.value(1, QStringLiteral("Debitmandeh"))).toString(), QStringLiteral("0"));
    // Across the change of year the earlier voucher comes first.
    EXPECT_EQ(controlList(range(QStringLiteral("030101"))).value(0),
              QStringLiteral("1- پارسال|10101- صندوق|||030601 5 0"));
}

// Each kind of item a list selects by keeps the rows that name the marked code, at its own level.
TEST_P(ManagementSelectionTest, SelectsTheRowsOfTheMarkedItemsOfEachKind) {
    const struct {
        ReportItem kind;
        QString code;
        int lines;
    } cases[] = {
        {ReportItem::Group, "3", 1},          {ReportItem::Main, "101", 4},
        {ReportItem::AgentOnly, "10103", 1},  {ReportItem::AgentOnly, "1010301", 0},
        {ReportItem::AgentSub, "1010301", 1}, {ReportItem::AgentSub, "10103", 0},
        {ReportItem::Agent, "1010301", 1},    {ReportItem::DetailSub, "0101", 1},
        {ReportItem::Detail, "0101", 0},      {ReportItem::CostOnly, "01", 1},
        {ReportItem::CostSub, "0101", 1},     {ReportItem::CostSub, "01", 0},
        {ReportItem::Voucher, "3", 2},
    };
    for (const auto& c : cases) {
        select(QStringLiteral("#Filter0"), {c.code});
        ReportConditions r = range();
        r.selections = {ItemSelection{c.kind, QStringLiteral("#Filter0")}};
        EXPECT_EQ(controlList(r).size(), c.lines) << int(c.kind) << " " << c.code.toStdString();
    }
    // Two lists together, and the currency.
    select(QStringLiteral("#Filter1"), {QStringLiteral("101")});
    select(QStringLiteral("#Filter4"), {QStringLiteral("0001")});
    ReportConditions two = range();
    two.selections = {ItemSelection{ReportItem::Main, QStringLiteral("#Filter1")},
                      ItemSelection{ReportItem::Detail, QStringLiteral("#Filter4")}};
    EXPECT_EQ(controlList(two).size(), 1);
    ReportConditions currency = range();
    currency.currency = dollar;
    EXPECT_EQ(controlList(currency),
              QStringList{"2- دوم|10102- بانك|0001/0101- بانك ملي/علي رضايي||040210 40 0"});
}

// By creation: from the start of the from-day to the end of the to-day on the server's clock.
TEST_P(ManagementSelectionTest, DatesByCreationTime) {
    const QDate day = QDate::fromString(ShamsiToGregorian(QStringLiteral("040301"), QStringLiteral("LONG")),
                                        QStringLiteral("yyyyMMdd"));
    db().exec(QStringLiteral("UPDATE AccountMaster SET InsertTime = ?"),
              {QDateTime(day.addDays(-1), QTime(23, 59))});
    db().exec(QStringLiteral("UPDATE AccountMaster SET InsertTime = ? WHERE Uniqueid = ?"),
              {QDateTime(day, QTime(23, 30)), v2});
    ReportConditions c = range(QStringLiteral("040301"), QStringLiteral("040301"));
    c.dateColumn = ReportDateColumn::InsertTime;
    EXPECT_EQ(controlList(c).size(), 2);
    EXPECT_EQ(docReport(c, true), QStringList({"2/1 10102", "2/2 30101"}));
    c.dateColumn = ReportDateColumn::IssueDate;
    EXPECT_TRUE(controlList(c).isEmpty());
}

// docreport takes every row of the vouchers with a row the conditions keep, notes left out, in the
// rows' order or debit rows first; the fiscal year only when asked.
TEST_P(ManagementSelectionTest, DocReportSelectsWholeVouchersThatAreNotNotes) {
    EXPECT_EQ(docReport(range(), true),
              QStringList({"1/1 10101", "1/2 10101", "1/3 1010301", "2/1 10102", "2/2 30101"}));
    select(QStringLiteral("#Filter2"), {QStringLiteral("30101"), QStringLiteral("20101")});
    ReportConditions c = range(QStringLiteral("030101"));
    c.selections = {ItemSelection{ReportItem::AgentOnly, QStringLiteral("#Filter2")}};
    EXPECT_EQ(docReport(c, true), QStringList({"1/1 10101", "1/2 30101", "2/1 10102", "2/2 30101"}));
    EXPECT_EQ(docReport(c, true, true), QStringList({"2/1 10102", "2/2 30101"}));
    // A credit row entered first: after the debit row unless the rows' order is asked.
    const qint64 v5 = head(QStringLiteral("040301"), QStringLiteral("5"), QStringLiteral("برگشت"));
    row(v5, {QStringLiteral("30101"), 0, 9});
    row(v5, {QStringLiteral("10101"), 9, 0});
    c.fromDate = QStringLiteral("040301");
    EXPECT_EQ(docReport(c, true, true), QStringList({"5/1 30101", "5/2 10101"}));
    EXPECT_EQ(docReport(c, false, true), QStringList({"5/2 10101", "5/1 30101"}));
    // A table that is not one of the session's, and a list of vouchers that is not one, are refused.
    c.selections = {ItemSelection{ReportItem::Main, QStringLiteral("#Filter7")}};
    conn->ClearErrors();
    EXPECT_FALSE(conn->ExecSPRecordset(QStringLiteral("Conditions_Vouchers"), {QVariant::fromValue(c), false})
                     .isValid());
    EXPECT_FALSE(
        conn->ExecSPRecordset(QStringLiteral("Vouchers_DocReport"), {QStringLiteral("1) OR (1=1"), true})
            .isValid());
    EXPECT_TRUE(call(QStringLiteral("Vouchers_DocReport"), {QString(), true}).rows.isEmpty());
}

DAFTAR_ENGINES(ManagementSelectionTest);

} // namespace
