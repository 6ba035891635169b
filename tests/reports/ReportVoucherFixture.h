/*
 * Stores vouchers through plain SQL and reads the stored rows back, so that a report can be
 * checked against known data. A test passes voucher() a head and its lines, keeps the master key
 * it returns, and gives that key with a row number to rowId() to reach a single line. Code that
 * reads the global connection needs becomeMainConnection() called first; TearDown then reverses
 * that swap.
 */
#pragma once

#include "core/LoginState.h"
#include "tests/server/VoucherFixture.h"

#include <QVariant>

// Vouchers written straight into the tables over the voucher fixture's chart, as converted data
// may hold them: any year, notes, rows carrying both amounts.
class ReportVoucherTest : public VoucherDbTest {
protected:
    // The saved connection returns before the base class tears down, and the move assignment drops
    // the one the test was logged in on. The login state is reset even if no swap took place.
    void TearDown() override {
        if (m_savedConn) gMainConn = std::move(m_savedConn);
        ResetLoginState();
        VoucherDbTest::TearDown();
    }
    // The windows and self-fed layouts read on the main connection: a client of this location,
    // logged in, in the year 1404.
    void becomeMainConnection() {
        // The old connection has to be moved out first, because assigning over gMainConn would
        // destroy it. Call this once per test: a second call would overwrite the saved connection
        // with the test's own.
        m_savedConn = std::move(gMainConn);
        gMainConn = connect();
        logIn(*gMainConn, 2, QStringLiteral("حسابداران"));
        gFiscalYear = 1404;
        gCompanyTitle = QStringLiteral("شركت نمونه");
    }

    struct Line {
        // The defaults let a test write {"10101", 5, 0}; the date and detail then stay empty, and
        // voucher() stores both as NULL.
        Line(QString a, qint64 d, qint64 c, QString p = {}, QString det = {})
            : agent(std::move(a)), debit(d), credit(c), paygiri(std::move(p)), detail(std::move(det)) {}
        QString agent;        // general and subsidiary code, "10101"
        qint64 debit, credit; // ten-thousandths
        QString paygiri;      // follow-up date
        QString detail;       // detail account code
    };
    struct Head {
        Head(QString d, QString n, QVariant f = {}, int nt = 0, int sub = 5, QString desc = {})
            : date(std::move(d)), number(std::move(n)), finalNo(std::move(f)), note(nt), subsystem(sub),
              description(std::move(desc)) {}
        // The date is six digits without slashes, year first: "040105" is day 5 of month 1 of
        // 1404.
        QString date, number;
        // Null unless given, so a voucher has no final number by default.
        QVariant finalNo;
        int note;
        int subsystem;
        QString description;
    };

    // Inserts the head, then its lines, and returns the head's key. Debit and credit totals are
    // not compared, so a test may store an unbalanced voucher or a line with both amounts.
    qint64 voucher(const Head& h, const QList<Line>& lines) {
        const qint64 head =
            add(QStringLiteral("INSERT INTO AccountMaster (ACC_DOC_TEMP_NO, ACC_DOC_NO, ISSUE_DATE, "
                               "Description, Typeid, subsystem_code, Note, userid) VALUES (?, ?, ?, "
                               "?, 1, ?, ?, 2)"),
                {h.number, h.finalNo, h.date, h.description, h.subsystem, h.note});
        int n = 0;
        for (const Line& l : lines) {
            // The line's code is compared with the two chart codes joined together, so the general
            // and subsidiary parts need no separator or split here.
            const qint64 agent =
                db().scalar(QStringLiteral("SELECT a.Uniqueid FROM AccAgents a JOIN AccMain m ON "
                                           "m.Uniqueid = a.ACC_MAIN_CODE WHERE m.ACC_MAIN_CODE || "
                                           "a.ACC_AGENT_CODE = ?"),
                            {l.agent})
                    .toLongLong();
            // In AccAgents this column holds the key of the AccMain row, as the join above shows,
            // not the readable code.
            const QVariant main = db().scalar(
                QStringLiteral("SELECT ACC_MAIN_CODE FROM AccAgents WHERE Uniqueid = ?"), {agent});
            const QVariant detail =
                l.detail.isEmpty()
                    ? QVariant()
                    : db().scalar(QStringLiteral("SELECT Uniqueid FROM AccDetails WHERE ACC_DET_CODE = ?"),
                                  {l.detail});
            // A braced list is evaluated left to right, so ++n runs before arg(n) reads it: the
            // first line gets row 1 and a description ending in 1.
            add(QStringLiteral(
                    "INSERT INTO AccountDetail (masterid, ACC_DOC_ROW, ACC_MAIN_CODE, ACC_AGENT_CODE, "
                    "ACC_DET_CODE, Description, Debit_Amount, Credit_Amount, Paygiridate) VALUES (?, ?, "
                    "?, ?, ?, ?, ?, ?, ?)"),
                {head, ++n, main, agent, detail, QStringLiteral("رديف %1").arg(n), l.debit, l.credit,
                 l.paygiri.isEmpty() ? QVariant() : QVariant(l.paygiri)});
        }
        return head;
    }
    // Rows count from 1 in the order the lines were passed to voucher().
    qint64 rowId(qint64 head, int row) {
        return db()
            .scalar(
                QStringLiteral("SELECT Uniqueid FROM AccountDetail WHERE masterid = ? AND ACC_DOC_ROW = ?"),
                {head, row})
            .toLongLong();
    }
    // Keeps the recordset's order; a null value comes out as an empty string.
    static QStringList column(const Recordset& r, const QString& name) {
        QStringList out;
        for (int i = 0; i < r.rows().rowCount(); ++i)
            out << r.rows().value(i, name).toString();
        return out;
    }

private:
    std::unique_ptr<CConnection> m_savedConn;
};
