#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct MenuItemDef {
    int depth;
    QString name;     // object name and rights key
    QString caption;  // "-" for a separator
    QString shortcut; // empty when none
};

const QList<MenuItemDef>& menuTree();

// Rights keys that name a feature or a button rather than a menu item.
const QStringList& featureRightKeys();
