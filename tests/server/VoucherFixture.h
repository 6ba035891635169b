/*
 * Prepares a small accounting database and wraps the stored procedures of saving and changing
 * vouchers, so that tests can work as an editor would. SetUp fills the years, types and chart,
 * then logs in on conn. The static helpers take the connection as a parameter and keep no state,
 * so client threads can call them on their own connections; post, select, version and count use
 * conn. A whole save goes through saveVoucher: head, rows, checks, number if late, commit. Outside
 * it, the caller of a single helper looks after the transaction.
 */
#pragma once

#include "server/Schema.h"
#include "tests/server/ChartFixture.h"
#include "tests/support/TestSession.h"

#include <gtest/gtest.h>
#include <QDateTime>

// A location with the demo's code lengths, an open year 1404, a closed year 1403 and a small chart,
// and the voucher save the way the editor runs it, through the connection object.
class VoucherDbTest : public ChartDbTest {
protected:
    void SetUp() override {
        ChartDbTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it has
        // to be looked for here before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        // The lengths decide how codes are cut: 10101 is read as 1, 01 and 01, that is group 1,
        // main account 101 and agent 01. The chart below has to be made with codes of these
        // lengths.
        setLengths({1, 2, 2, 2, 4, 4, 2, 2});
        db().execAll({
            QStringLiteral("INSERT INTO FinantialYear (YearValue, YearOff) VALUES (1404, 0)"),
            QStringLiteral("INSERT INTO FinantialYear (YearValue, YearOff) VALUES (1403, 1)"),
            QStringLiteral("INSERT INTO AccDocTypes (Typeid, Typename, isactive) VALUES (1, 'عمومي', 1)"),
            QStringLiteral("INSERT INTO AccountType (Typeid, Typename, Editable) VALUES (5, 'مالي', 1)"),
            QStringLiteral("INSERT INTO AccountType (Typeid, Typename, Editable) VALUES (2, 'انبار', 0)"),
        });
        group(QStringLiteral("1"), QStringLiteral("دارايي"));
        group(QStringLiteral("3"), QStringLiteral("بدهي"));
        // The ids returned here are the parents for the agents below, so the chart is built from
        // the top down.
        const qint64 cash = mainAccount(QStringLiteral("101"), QStringLiteral("موجودي نقد"));
        const qint64 payables = mainAccount(QStringLiteral("301"), QStringLiteral("پرداختني"));
        agent(cash, QStringLiteral("01"), QStringLiteral("صندوق"));
        const qint64 bank = agent(cash, QStringLiteral("02"), QStringLiteral("بانك"), 0, 0, 1, 1, 0);
        const qint64 withSubs = agent(cash, QStringLiteral("03"), QStringLiteral("تنخواه"), 0, 1);
        agentSub(withSubs, QStringLiteral("01"), QStringLiteral("تنخواه اداري"));
        agent(payables, QStringLiteral("01"), QStringLiteral("فروشندگان"), 1);
        const qint64 banks = detailGroup(QStringLiteral("1"), QStringLiteral("بانكها"));
        const qint64 people = detailGroup(QStringLiteral("2"), QStringLiteral("اشخاص"));
        detail(QStringLiteral("0001"), QStringLiteral("بانك ملي"), banks);
        detail(QStringLiteral("0002"), QStringLiteral("بانك بسته"), banks, 0);
        detail(QStringLiteral("0101"), QStringLiteral("علي رضايي"), people);
        link(bank, QVariant(), banks, 1);
        cost(QStringLiteral("01"), QStringLiteral("اداري"));
        cost(QStringLiteral("02"), QStringLiteral("فروش"));
        // Agent 30101 gets cost centre 01 only, which leaves 02 as an existing centre outside its
        // range.
        db().exec(QStringLiteral(
            "INSERT INTO AgentCost (Agentcode, FromCostCode, ToCostCode) VALUES ('30101', '01', '01')"));
        logIn(*conn, 2, QStringLiteral("حسابداران"));
    }

public:
    // The editor's calls, also for clients on connections of their own.
    static void logIn(CConnection& c, qint64 user, const QString& group) { setTestSession(c, user, group); }

    // result is the procedure's code, 0 when accepted, or -2 once saveVoucher has rolled back. id
    // and number are read from the procedure's output values.
    struct Saved {
        int result = 0;
        QVariant id;
        QString number;
    };
    // Insert_AccountMaster with the editor's values; the issuer and owner it sends are the user's.
    // `late` leaves the number to Number_AccountMaster, as the editor's save does.
    static Saved insertHead(CConnection& c, const QString& number, const QString& date, int note = 0,
                            const QString& subsystem = QStringLiteral("5"), bool late = false) {
        // The values are matched by position: the late flag is at 9, and the id and number come
        // back at 12 and 13. Adding or removing one means moving the indexes read below.
        QVariantList v{number,
                       date,
                       0,
                       0,
                       subsystem,
                       99,
                       QStringLiteral("040101"),
                       99,
                       note,
                       late ? 1 : 0,
                       QStringLiteral(" شرح سند "),
                       QStringLiteral("1"),
                       QVariant(),
                       QVariant()};
        Saved s;
        s.result = c.ExecSP(QStringLiteral("Insert_AccountMaster"), v);
        s.id = v.value(12);
        s.number = v.value(13).toString();
        return s;
    }
    // Amounts as the client sends them: whole rials, an amount's text, or a Money.
    static int insertRow(CConnection& c, const QVariant& master, int row, const QString& codes,
                         const QVariant& debit, const QVariant& credit,
                         const QString& description = QStringLiteral("رديف")) {
        QVariantList v{master,
                       double(row),
                       codes,
                       description,
                       QStringLiteral(" "),
                       QStringLiteral(" "),
                       debit,
                       credit,
                       99,
                       0.0,
                       0.0,
                       0.0,
                       0.0,
                       QStringLiteral("850312"),
                       QStringLiteral("  12 "),
                       QVariant(),
                       0};
        return c.ExecSP(QStringLiteral("Insert_accountDetail1"), v);
    }
    // Sends the whole row again, not just what changed. The fixed description differs from
    // insertRow's default, so a changed row can be told from a new one.
    static int updateRow(CConnection& c, const QVariant& rowId, const QVariant& master, int row,
                         const QString& codes, const QVariant& debit, const QVariant& credit) {
        QVariantList v{rowId.toDouble(),
                       master,
                       double(row),
                       codes,
                       QStringLiteral("اصلاح"),
                       debit,
                       credit,
                       99,
                       0.0,
                       0.0,
                       0.0,
                       0.0,
                       QString(),
                       QString(),
                       0};
        return c.ExecSP(QStringLiteral("UPdate_AccountDetail1"), v);
    }
    // version is the head's row version as the caller last read it. The procedure returns 0 when
    // the change is accepted and -1 when the version is stale.
    static int updateHead(CConnection& c, const QVariant& id, const QString& number, const QString& date,
                          const QString& description, const QByteArray& version, bool note = false) {
        QVariantList v{
            id,     number, 7, date, 7, note, 2.0, description, QStringLiteral("1"), QStringLiteral("040101"),
            version};
        return c.ExecSP(QStringLiteral("Update_AccountMaster"), v);
    }
    // Call it after the last row and before the commit. The balance is looked at only if the rows
    // pass, and what the procedures put in the second value is ignored.
    static bool finalChecks(CConnection& c, const QVariant& id) {
        QVariantList rows{id, QVariant()}, balance{id, QVariant()};
        return c.ExecSP(QStringLiteral("Rows_check"), rows) == 0 &&
               c.ExecSP(QStringLiteral("Balance_check"), balance) == 0;
    }

    // One side holds the amount and the other 0. They are variants so that a test can send whole
    // rials, text or a Money.
    struct Row {
        QString codes;
        QVariant debit, credit;
    };
    // The editor's save of a new voucher: one transaction, rolled back at the first refusal.
    enum class Numbering { AtOnce, Late };
    // An empty number lets the server choose one. On failure the result is -2, whichever step
    // refused, and the reason is to be read from the connection's FirstErrorText.
    static Saved saveVoucher(CConnection& c, const QString& date, const QList<Row>& rows, int note = 0,
                             const QString& number = QString(), Numbering numbering = Numbering::AtOnce) {
        // Drops errors of earlier calls, so that the first error text belongs to this save.
        c.ClearErrors();
        Saved s;
        if (!c.BeginWholeTrans()) return s;
        const bool late = numbering == Numbering::Late;
        s = insertHead(c, number, date, note, QStringLiteral("5"), late);
        // Without an id the rows would have no head to refer to, so a null one counts as a
        // refusal.
        bool ok = s.result == 0 && !s.id.isNull();
        for (int i = 0; ok && i < rows.size(); ++i)
            ok = insertRow(c, s.id, i + 1, rows[i].codes, rows[i].debit, rows[i].credit) == 0;
        // The balance can be judged only after the last row: with 250 debit and 250 credit, the
        // voucher is out by 250 after the first one.
        ok = ok && finalChecks(c, s.id);
        // Late numbering comes after the checks, so a voucher that fails them never asks for a
        // number. The answer replaces the number taken from the insert.
        if (ok && late) {
            QVariantList v{s.id, QVariant()};
            ok = c.ExecSP(QStringLiteral("Number_AccountMaster"), v) == 0;
            s.number = v.value(1).toString();
        }
        // A commit that fails goes on to the rollback like any other refusal.
        if (ok && c.CommitTrans()) return s;
        c.RollbackTrans();
        // Only the result is overwritten: id and number may still name the voucher that was rolled
        // back, so look at result before using them.
        s.result = -2;
        return s;
    }

    // A saved voucher of two rows, `amount` from `debit` to `credit` (the editor's codes).
    QVariant post(const QString& date, const QVariant& amount, const QString& debit, const QString& credit,
                  int note = 0) {
        // The same amount on opposite sides balances by itself: 10 gives rows of 10, 0 and 0, 10.
        // A failure is noted with EXPECT because ASSERT cannot be used in a function that returns
        // a value.
        const Saved s = saveVoucher(*conn, date, {{debit, amount, 0}, {credit, 0, amount}}, note);
        EXPECT_EQ(s.result, 0) << conn->FirstErrorText().toStdString();
        return s.id;
    }
    // A selection table of the connection holding `codes`.
    void select(const QString& table, const QStringList& codes) {
        // Dropping first lets one test fill the same table again. Being temporary, the table is
        // seen by conn alone. Its name is put into the text because a name cannot be bound; the
        // codes are bound.
        conn->DropTempTable(table);
        ASSERT_TRUE(conn->Execute(QStringLiteral("CREATE TEMP TABLE %1 (Ctr VARCHAR(80))").arg(table)));
        for (const QString& c : codes)
            ASSERT_TRUE(conn->Execute(QStringLiteral("INSERT INTO %1 (Ctr) VALUES (?)").arg(table), {c}));
    }

    // Four vouchers dated 040301 from 10101 to 30101 (cost centre 01), entered around the start of
    // 1404/01/01 (2025-03-21): 1 rial a second before it, 10 at it, 100 late on 1404/01/02 and 1000
    // at the start of 1404/01/03.
    void vouchersEnteredAroundTheYearsFirstDays() {
        // Powers of ten make a sum show which vouchers a period took in: the first two days of
        // 1404 give 10 + 100 = 110, and a wrong edge would add 1 or 1000.
        const struct {
            const char* time;
            int amount;
        } made[] = {{"2025-03-20T23:59:59", 1},
                    {"2025-03-21T00:00:00", 10},
                    {"2025-03-22T23:59:00", 100},
                    {"2025-03-23T00:00:00", 1000}};
        for (const auto& m : made) {
            const QVariant id = post(QStringLiteral("040301"), m.amount, QStringLiteral("10101--"),
                                     QStringLiteral("30101--01"));
            // post takes no entry time, so it is set afterwards on the saved voucher. The text has
            // no offset, so Qt reads it as local time.
            db().exec(QStringLiteral("UPDATE AccountMaster SET InsertTime = ? WHERE Uniqueid = ?"),
                      {QDateTime::fromString(QString::fromLatin1(m.time), Qt::ISODate), id});
        }
    }

    // The version as updateHead expects it. Read it again after each change, since the earlier one
    // is then stale.
    QByteArray version(const QVariant& id) {
        return server::rowVersionToBytes(
            conn->Scalar(QStringLiteral("SELECT TimeStamp FROM AccountMaster WHERE Uniqueid = ?"), {id})
                .toLongLong());
    }
    int count(const QString& table) {
        return conn->Scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
    }
};
