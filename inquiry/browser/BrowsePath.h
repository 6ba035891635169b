#pragma once

#include <array>
#include <QString>

namespace inquiry {

// The account browser's drill path: per level (0 general account ... 6 second cost centre) the code
// chosen, its description and its order number in the path ("1", "2", ... as text; empty when the
// level is not in the path).
class BrowsePath {
public:
    static constexpr int kLevels = 7;
    static constexpr int kNone = 100; // no level listed

    QString code(int level) const { return m_code[level]; }
    QString description(int level) const { return m_desc[level]; }
    QString order(int level) const { return m_order[level]; }
    int listed() const { return m_listed; }
    void setListed(int level) { m_listed = level; }

    // After a listing of `level`: the level joins the path (the highest order number plus one).
    void joined(int level);
    // The listed level's code follows the current row.
    void choose(const QString& code, const QString& description);
    void clear(int level);

    // Back: the last level leaves the path. What the browser then lists.
    struct Back {
        enum Kind { Nothing, Emptied, List } kind = Nothing;
        int level = kNone;
        QString code; // the row to make current
    };
    Back back();
    // Reset: no level in the path and none listed.
    void reset();
    // A re-list of the listed level: it leaves the path (to join it again) and the code it had
    // is returned, for the row to make current.
    QString relist();

    // The last level of the path by order number (the lower level on equal numbers), 0 for none.
    int lastLevel() const;

private:
    int highest(QString* order) const;

    std::array<QString, kLevels> m_code, m_desc, m_order;
    int m_listed = kNone;
};

} // namespace inquiry
