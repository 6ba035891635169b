#pragma once

#include "server/api/RowSet.h"
#include "vouchers/voucher/VoucherRow.h"

#include <optional>
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class CConnection;

namespace vouchers {

struct LoadedHead {
    QString tempNo, date, description, issuer, type, subsystem, finalNo;
    int editNo = 0;
    bool note = false;
    qint64 id = 0;
    QByteArray version;
};

struct AccountDescs {
    QString main, agent, detail, cost;
};

// The voucher editor's reads and single calls on the main connection. Failed calls answer
// std::nullopt (or false) with the connection's error kept.
class VoucherEditorQuery {
public:
    explicit VoucherEditorQuery(CConnection& connection) : m_conn(connection) {}

    std::optional<LoadedHead> head(qint64 id);
    // The rows of the view doc in their order, numbered from 1.
    std::optional<QList<VoucherRow>> rows(qint64 id);

    server::RowSet users();
    server::RowSet activeTypes();
    server::RowSet subsystems();
    // EXCH_CODE and the trimmed name, by name.
    server::RowSet currencies();
    // A "Y" setting (SanadDesc, ArticleDesc).
    bool required(const QString& key);

    // Temp_check: the number as typed (text) or as a number, the date, the voucher.
    std::optional<int> tempCheckNumber(const QString& number, const QString& date, qint64 id);
    std::optional<int> tempCheckDate(double number, const QString& date, qint64 id);
    // CheckDocDateWithFinalDate's message, empty when the date is accepted.
    std::optional<QString> finalDateMessage(const QString& date, double number);
    std::optional<AccountDescs> descriptions(const QString& agent, const QString& detail,
                                             const QString& cost);

    // Delete_Doc_All_Data with its audit row, in one transaction.
    bool deleteVoucher(qint64 id, const QString& tempNo);

    QString error() const;

private:
    CConnection& m_conn;
};

} // namespace vouchers
