/*
 * Shows the account chart as a tree and writes the path of a clicked node into a box above it.
 * load() has to be called after construction; it fills the tree with the nodes AccountTree
 * delivers. Opening a node whose first child is a placeholder replaces that child with detail
 * accounts read at that moment. Both routes add items through addNode(), which finds parents in
 * m_nodes, so that hash must be kept in step whenever items are deleted.
 */
#include "chart/tree/frmChoos.h"

#include "chart/tree/AccountTree.h"
#include "core/LoginState.h"
#include "core/services/FormServices.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTreeWidget>

namespace {

constexpr int kKeyRole = Qt::UserRole, kTagRole = Qt::UserRole + 1;

// The image list: one coloured mark per level.
QIcon levelIcon(int index) {
    // An index without an entry, such as 8, yields an empty icon.
    static const QHash<int, QColor> colours = {{1, QColor(0x60, 0x60, 0x60)}, {2, QColor(0x1f, 0x4e, 0x9c)},
                                               {3, QColor(0x2e, 0x7d, 0x32)}, {4, QColor(0xc6, 0x28, 0x28)},
                                               {5, QColor(0x6a, 0x1b, 0x9a)}, {6, QColor(0xef, 0x6c, 0x00)},
                                               {7, QColor(0xe5, 0x73, 0x73)}, {9, QColor(0xff, 0xb7, 0x4d)}};
    if (!colours.contains(index)) return {};
    QPixmap p(14, 14);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colours.value(index));
    painter.setPen(colours.value(index).darker());
    if (index == 1)
        painter.drawRect(1, 2, 11, 10);
    else
        painter.drawEllipse(1, 1, 11, 11);
    return QIcon(p);
}

} // namespace

// There is no layout: resizeEvent() places the box and the tree. The window deletes itself on
// close, so it must live on the heap and its pointer must not be used afterwards.
frmChoos::frmChoos(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmChoos"));
    setWindowTitle(QStringLiteral("نمودار درختي ساختار حسابها"));
    setLayoutDirection(Qt::RightToLeft);
    setAttribute(Qt::WA_DeleteOnClose);
    QFont f;
    f.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Noto Sans Arabic")});
    f.setPointSizeF(9.75);
    setFont(f);
    Text1 = new QLineEdit(QStringLiteral("\\"), this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setAlignment(Qt::AlignRight);
    QFont bold = f;
    bold.setBold(true);
    Text1->setFont(bold);
    Text1->setStyleSheet(QStringLiteral("QLineEdit { background: #d4d0c8; }"));
    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cmdExit = new QPushButton(QStringLiteral("خروج"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);
    connect(TreeView1, &QTreeWidget::itemExpanded, this, &frmChoos::expand);
    connect(TreeView1, &QTreeWidget::itemClicked, this, &frmChoos::showPath);
    resize(520, 600);
}

QString frmChoos::key(const QTreeWidgetItem* item) {
    return item ? item->data(0, kKeyRole).toString() : QString();
}

// Returns null, adding nothing, when the key is taken or the parent is not in m_nodes. Parents
// must therefore be added before their children; an empty parent makes a root.
QTreeWidgetItem* frmChoos::addNode(const QString& key, const QString& parent, const QString& text, int icon,
                                   const QString& tag) {
    if (m_nodes.contains(key)) return nullptr;
    QTreeWidgetItem* item;
    if (parent.isEmpty()) {
        item = new QTreeWidgetItem(TreeView1);
    } else {
        QTreeWidgetItem* p = m_nodes.value(parent);
        if (!p) return nullptr;
        item = new QTreeWidgetItem(p);
    }
    item->setText(0, text);
    item->setData(0, kKeyRole, key);
    item->setData(0, kTagRole, tag);
    if (icon) item->setIcon(0, levelIcon(icon));
    m_nodes.insert(key, item);
    return item;
}

void frmChoos::load() {
    cmdExit->hide();
    CenterAndStyleForm(this);
    // Clearing the tree deletes its items, so the hash has to be emptied with it or it would hold
    // dangling pointers.
    TreeView1->clear();
    m_nodes.clear();
    AccountTree tree(*gMainConn);
    for (const TreeNode& n : tree.load())
        addNode(n.key, n.parent, n.text, n.icon, n.tag);
}

void frmChoos::expand(QTreeWidgetItem* item) {
    // The placeholder marks a node whose details are still unread. Once it is gone, opening the
    // node again stops here.
    if (!item || item->childCount() == 0 || !AccountTree::isPlaceholder(key(item->child(0)))) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The new number goes into the keys of this expansion, so they cannot collide with keys from
    // an earlier one, which addNode() would reject.
    ++m_expansions;
    QTreeWidgetItem* placeholder = item->child(0);
    // The hash entry goes first, while the placeholder can still be asked for its key.
    m_nodes.remove(key(placeholder));
    delete item->takeChild(0);
    auto tag = [](const QTreeWidgetItem* i) { return i ? i->data(0, kTagRole).toString() : QString(); };
    QString code, fallback;
    // A node with an AS key lies one level deeper, so its code joins three tags. With tags 11, 02
    // and 03 from grandparent to item, fallback is 1102 and code is 110203. Other nodes join two
    // tags and leave fallback empty.
    if (key(item).startsWith(QStringLiteral("AS"))) {
        fallback = tag(item->parent() ? item->parent()->parent() : nullptr) + tag(item->parent());
        code = fallback + tag(item);
    } else {
        code = tag(item->parent()) + tag(item);
    }
    gMainConn->ClearErrors();
    AccountTree tree(*gMainConn);
    const QList<TreeNode> details = tree.details(code, fallback, key(item), m_expansions);
    for (const TreeNode& n : details)
        addNode(n.key, n.parent, n.text, n.icon, n.tag);
    QApplication::restoreOverrideCursor();
    if (!gMainConn->Errors().isEmpty())
        TemplateMsgBox(gMainConn->FirstErrorText(), mb::OKOnly, QString(), this);
}

void frmChoos::showPath(QTreeWidgetItem* item) {
    QStringList parts;
    // Walks up to the root and prepends each text, so root A with child B gives A\B.
    for (QTreeWidgetItem* i = item; i; i = i->parent())
        parts.prepend(i->text(0));
    Text1->setText(parts.join(QLatin1Char('\\')));
}

void frmChoos::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F1 && !(e->modifiers() & Qt::ShiftModifier)) {
        ShowHelpTopic(QStringLiteral("Html\\Tree Chart of Hesab.htm"));
        return;
    }
    QWidget::keyPressEvent(e);
}

// The tree starts below the path box (300 twips = 20 px) and takes the rest of the window.
void frmChoos::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    Text1->setGeometry(0, 0, width(), 20);
    // qMax keeps the height from going negative in a window lower than the 20 px box.
    TreeView1->setGeometry(0, 20, width(), qMax(0, height() - 20));
}
