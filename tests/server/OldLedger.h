#pragma once

#include "server/Schema.h"
#include "server/Session.h"

#include <QHash>
#include <QList>
#include <QString>

// A ledger as the program wrote it when amounts were doubles: the schema before amounts became
// counts, one general account and subsidiary, and vouchers whose rows hold the doubles given.
// `older` holds back further modules as well (module, steps taken).
class OldLedger {
public:
    explicit OldLedger(server::Session& s, QHash<QString, int> older = {}) : m_s(s) {
        older.insert(QStringLiteral("vouchers"), 2);
        server::installSchema(s, server::DatabaseKind::Accounting, nullptr, older);
        s.execAll({
            QStringLiteral("INSERT INTO AccDocTypes (Typeid, Typename, isactive) VALUES (1, 'عمومي', 1)"),
            QStringLiteral("INSERT INTO AccountType (Typeid, Typename, Editable) VALUES (5, 'مالي', 1)"),
        });
        const qint64 group = s.insert(
            QStringLiteral("INSERT INTO AccGroups (MainGroupCode, MainGroupName) VALUES ('1', 'دارايي')"), {},
            QStringLiteral("Uniqueid"));
        m_main = s.insert(QStringLiteral("INSERT INTO AccMain (ACC_GROUP_CODE, ACC_MAIN_CODE, ACC_MAIN_DESC, "
                                         "ACC_AGENT_SITUATION) VALUES (?, '101', 'صندوق', 1)"),
                          {group}, QStringLiteral("Uniqueid"));
        m_agent =
            s.insert(QStringLiteral("INSERT INTO AccAgents (ACC_MAIN_CODE, ACC_AGENT_CODE, ACC_AGENT_DESC) "
                                    "VALUES (?, '01', 'صندوق ريالي')"),
                     {m_main}, QStringLiteral("Uniqueid"));
    }

    // A voucher dated 040110; each row's currency amount repeats its debit.
    qint64 voucher(const QString& number, const QList<double>& debits, const QList<double>& credits) {
        const qint64 id =
            m_s.insert(QStringLiteral("INSERT INTO AccountMaster (ACC_DOC_TEMP_NO, ISSUE_DATE, Typeid, "
                                      "subsystem_code) VALUES (?, '040110', 1, 5)"),
                       {number}, QStringLiteral("Uniqueid"));
        int row = 0;
        auto add = [&](double debit, double credit) {
            m_s.exec(QStringLiteral(
                         "INSERT INTO AccountDetail (masterid, ACC_DOC_ROW, ACC_MAIN_CODE, ACC_AGENT_CODE, "
                         "Debit_Amount, Credit_Amount, EXCH_AMOUNT) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                     {id, ++row, m_main, m_agent, debit, credit, debit});
        };
        for (double d : debits)
            add(d, 0);
        for (double c : credits)
            add(0, c);
        return id;
    }

private:
    server::Session& m_s;
    qint64 m_main = 0, m_agent = 0;
};
