#pragma once

#include <optional>
#include <QString>

class CConnection;

// What the fiscal-years window asks before it saves or deletes a year. The server's procedures
// check the same again.
class YearRules {
public:
    explicit YearRules(CConnection& connection) : m_conn(connection) {}

    struct Verdict {
        bool ok = false;
        QString message;
        bool serverError = false; // the question itself failed
    };
    // A year typed as `yearText`; `closing` when the save makes it a closed year, which runs the
    // year close's counts.
    [[nodiscard]] Verdict checkSave(const QString& yearText, bool closing);
    // Whether any voucher head (notes included) is dated in the year; nothing when the question
    // failed, its error kept by the connection.
    [[nodiscard]] std::optional<bool> hasVouchers(int year);

private:
    CConnection& m_conn;
};
