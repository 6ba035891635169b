#pragma once

#include "platform/Recordset.h"

#include <optional>
#include <QString>
#include <QVariant>

class CConnection;

// The reads of the general journal window, all values bound.
class JournalQuery {
public:
    explicit JournalQuery(CConnection& connection) : m_conn(connection) {}

    // A setting's value; invalid when the key has no row.
    QVariant setting(const QString& key);
    // The special voucher types (opening, closing, year-closing, cost of goods sold) as the settings
    // name them, comma-separated, in that order.
    QString specialTypes();

    struct Journal {
        QVariant id;
        QString date;
    };
    // The year's last journal voucher (by number); none when the year has none.
    std::optional<Journal> lastJournal(const QString& yearPrefix);
    // The date of the year's first final voucher; empty when there is none.
    QString firstFinalDate(const QString& yearPrefix);

    struct Range {
        QVariant first, last, count;
    };
    // The final vouchers of the period: their smallest and greatest final numbers and their count.
    std::optional<Range> finalVouchers(const QString& from, const QString& to);
    bool yearClosed(int fiscalYear);
    // Whether the period holds a final voucher with rows of one of the comma-separated types.
    bool hasSpecialVouchers(const QString& from, const QString& to, const QString& types);
    // The print's lines of a journal voucher, with the issuer's name.
    Recordset printLines(const QVariant& number, const QVariant& date, QString& statement,
                         QVariantList& binds);

    QString error() const;

private:
    CConnection& m_conn;
};
