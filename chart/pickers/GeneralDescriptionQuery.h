#pragma once

#include <optional>
#include <QByteArray>
#include <QList>
#include <QString>

class CConnection;

// One general description as the list shows it.
struct GeneralDescriptionRow {
    qint64 id = 0;
    QString text;
    qint64 userId = 0;
    bool isPublic = false;
    QByteArray version; // the row version, 8 bytes
};

// Who reads the list: only the group named "مدير" sees every user's private descriptions; everyone
// else sees the public ones and their own.
struct DescriptionReader {
    qint64 userId = 0;
    QString group;
    bool seesAll() const;
};

// The reads and writes of the general-description window; every value travels bound.
class GeneralDescriptionQuery {
public:
    explicit GeneralDescriptionQuery(CConnection& connection) : m_conn(connection) {}

    // The descriptions the reader may see, ordered by text; with a search text, those whose text
    // contains it, both sides folded alike (see searchText).
    QList<GeneralDescriptionRow> list(const DescriptionReader& reader, const QString& search = QString());
    // One row read again; none when it is gone or the reader may not see it.
    std::optional<GeneralDescriptionRow> read(const DescriptionReader& reader, qint64 id);

    // Through the server's procedures; a refusal or an engine error leaves its text in the
    // connection's errors.
    // The new key, or 0 on failure.
    qint64 insert(const QString& text, qint64 userId, bool isPublic);
    // 0 saved, -1 the row changed or went away since `version` was read, other on failure.
    int update(qint64 id, const QString& text, qint64 userId, bool isPublic, const QByteArray& version);
    int remove(qint64 id, const QByteArray& version);

    // What a typed search looks for: without blanks and "-", ی and ک folded to ي and ك.
    static QString searchText(const QString& typed);

private:
    CConnection& m_conn;
};
