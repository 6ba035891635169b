#pragma once

#include <optional>
#include <QList>
#include <QString>

class CConnection;

namespace inquiry {

// The voucher types the account browsers offer.
class ReviewQuery {
public:
    struct Type {
        int id = 0;
        QString name;
    };
    struct Types {
        QList<Type> types;
        std::optional<int> opening; // `EftetahCode`
    };

    explicit ReviewQuery(CConnection& conn) : m_conn(conn) {}
    // The new browser's: the active types, among the ids of `GeneralDocTyp` when it names any, by
    // name; nothing (and the error on the connection) when a read fails.
    std::optional<Types> types();
    // The active types by name, among `among` when it is not empty; nothing when the read fails.
    std::optional<QList<Type>> activeTypes(const QList<int>& among = {});

private:
    CConnection& m_conn;
};

} // namespace inquiry
