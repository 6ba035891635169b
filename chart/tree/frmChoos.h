#pragma once

#include <QHash>
#include <QWidget>

class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The whole chart as one read-only tree; detail accounts are read when a subsidiary is opened.
class frmChoos : public QWidget {
    Q_OBJECT
public:
    explicit frmChoos(QWidget* parent = nullptr);
    void load();

    QTreeWidget* TreeView1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* cmdExit = nullptr;

    // The node of a key, or null.
    QTreeWidgetItem* node(const QString& key) const { return m_nodes.value(key); }
    static QString key(const QTreeWidgetItem* item);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QTreeWidgetItem* addNode(const QString& key, const QString& parent, const QString& text, int icon,
                             const QString& tag);
    void expand(QTreeWidgetItem* item);
    void showPath(QTreeWidgetItem* item);

    QHash<QString, QTreeWidgetItem*> m_nodes;
    int m_expansions = 0;
};
