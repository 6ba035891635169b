#pragma once

#include <optional>
#include <QList>
#include <QString>

class CConnection;

namespace inquiry {

// The voucher types the new browser offers, as its settings choose them.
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
    // The active types, among the ids of `GeneralDocTyp` when it names any, by name; nothing
    // (and the error on the connection) when a read fails.
    std::optional<Types> types();

private:
    CConnection& m_conn;
};

} // namespace inquiry
