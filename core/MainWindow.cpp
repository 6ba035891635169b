#include "core/MainWindow.h"

#include "core/MenuTree.h"

#include <QEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("mdiMain"));
    setWindowTitle(defaultCaption());
    setLayoutDirection(Qt::RightToLeft);
    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("MDIClient"));
    m_mdi->setBackground(QColor(255, 255, 192));
    setCentralWidget(m_mdi);
    buildMenus();
    buildStatusBar();
    DisableMenus();
}

QString MainWindow::defaultCaption() { return QStringLiteral("سيستم حسابداري مالي"); }

const QStringList& MainWindow::panelKeys() {
    static const QStringList keys = {QStringLiteral("NumLock"),     QStringLiteral("CapsLock"),
                                     QStringLiteral("Version"),     QStringLiteral("CurrentUser"),
                                     QStringLiteral("CurrentStation"), QStringLiteral("Alert"),
                                     QStringLiteral("Time"),        QStringLiteral("Date"),
                                     QStringLiteral("FYear")};
    return keys;
}

void MainWindow::buildMenus() {
    // Each item hangs under the nearest item above it of one level less.
    QList<QMenu*> parents;
    for (const MenuItemDef& def : menuTree()) {
        QMenu* parentMenu = def.depth >= 2 && parents.size() >= def.depth - 1 ? parents[def.depth - 2] : nullptr;
        QAction* action = nullptr;
        if (def.caption == QLatin1String("-")) {
            action = parentMenu ? parentMenu->addSeparator() : menuBar()->addSeparator();
        } else {
            // An item turns into a sub-menu when the next item is deeper; make each one a menu so that
            // the tree keeps its shape, and let empty menus act as commands.
            auto* menu = new QMenu(def.caption, this);
            menu->setObjectName(def.name);
            action = parentMenu ? parentMenu->addMenu(menu) : menuBar()->addMenu(menu);
            while (parents.size() >= def.depth) parents.removeLast();
            parents.append(menu);
        }
        action->setObjectName(def.name);
        if (!def.shortcut.isEmpty()) action->setShortcut(QKeySequence(def.shortcut));
        m_items.insert(def.name.toLower(), action);
    }
}

void MainWindow::buildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    for (const QString& key : panelKeys()) {
        auto* label = new QLabel(this);
        label->setObjectName(key);
        label->setFrameShape(QFrame::StyledPanel);
        label->setFrameShadow(QFrame::Sunken);
        label->setMargin(2);
        label->installEventFilter(this);
        if (key == QLatin1String("NumLock")) label->setText(QStringLiteral("NUM"));
        if (key == QLatin1String("CapsLock")) label->setText(QStringLiteral("CAPS"));
        bar->addPermanentWidget(label, key == QLatin1String("CurrentStation") || key == QLatin1String("Alert") ? 1 : 0);
        m_panels.insert(key, label);
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease)
        if (auto* label = qobject_cast<QLabel*>(watched); label && m_panels.value(label->objectName()) == label)
            Q_EMIT panelClicked(label->objectName());
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::DisableMenus() {
    for (QAction* a : std::as_const(m_items)) a->setVisible(false);
    menuBar()->setVisible(false);
}
