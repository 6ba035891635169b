#pragma once

#include <QList>
#include <QString>

class CConnection;

// One node of the account tree; parent empty for a root.
struct TreeNode {
    QString key, parent, text, tag;
    int icon = 0; // index in the window's image list, 0 for none (a placeholder)
};

// What the account tree shows, read from the chart: the nodes in the order they are added. A row
// whose parent has no node, or whose key is taken already, is left out.
class AccountTree {
public:
    explicit AccountTree(CConnection& connection) : m_conn(connection) {}

    QList<TreeNode> load();
    // The detail accounts that the subsidiary with this code accepts (else those of `fallback`,
    // when given), as children of `parent`; `expansion` keeps the keys of every expansion apart.
    QList<TreeNode> details(const QString& code, const QString& fallback, const QString& parent,
                            int expansion);

    static bool isPlaceholder(const QString& key) { return key.startsWith(QLatin1Char('X')); }

private:
    CConnection& m_conn;
};
