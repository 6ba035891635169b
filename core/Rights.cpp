/*
 * Keeps one process-wide grid of rights bits, filled from a recordset and read by key.
 * RefreshAccess rebuilds it from scratch and ClearAccess puts it back to the unloaded state.
 * Lookups run in a chain, HasAccessRight through GetAccessRight to GetMenuRights, with a shortcut
 * for super users on the way.
 */
#include "core/Rights.h"

#include "core/LoginState.h"

#include <QHash>

namespace {

struct Grid {
    bool loaded = false;
    QHash<QString, int> menuRights; // upper-case key -> GetMenuRights bits of its first row
};

Grid& grid() {
    static Grid g;
    return g;
}

bool granted(const QVariant& cell) {
    const QString t = cell.toString().trimmed();
    return !cell.isNull() && !t.isEmpty() && t != QLatin1String("0");
}

} // namespace

void RefreshAccess(const Recordset& rows) {
    Grid& g = grid();
    g.menuRights.clear();
    g.loaded = rows.isValid();
    Recordset r = rows;
    for (r.MoveFirst(); !r.atEnd(); r.MoveNext()) {
        const QString key = r.Fields(QStringLiteral("Name")).toString().trimmed().toUpper();
        // The first row decides, so a later one that differs just in case or outer spaces adds no
        // bits.
        if (key.isEmpty() || g.menuRights.contains(key)) continue;
        int bits = 0;
        if (granted(r.Fields(QStringLiteral("Enabled")))) bits |= rights::MenuEnabled;
        if (granted(r.Fields(QStringLiteral("Ins")))) bits |= rights::MenuAdd;
        if (granted(r.Fields(QStringLiteral("Upd")))) bits |= rights::MenuEdit;
        if (granted(r.Fields(QStringLiteral("Del")))) bits |= rights::MenuDelete;
        g.menuRights.insert(key, bits);
    }
}

void ClearAccess() { grid() = Grid(); }

bool AccessLoaded() { return grid().loaded; }

int GetMenuRights(const QString& key, int) {
    const Grid& g = grid();
    // Before a load even a super user gets 0 here, while GetAccessRight answers 15 without looking
    // at the grid.
    if (!g.loaded) return 0;
    if (gIsSuperUser) return 255;
    // A key that no row names gives no right, whatever its name.
    return g.menuRights.value(key.trimmed().toUpper(), 0);
}

int GetAccessRight(const QString& key) {
    if (gIsSuperUser) return 15;
    const int m = GetMenuRights(key);
    int bits = 0;
    // The two bit sets number the same rights differently: enabled and edit are 1 + 4 = 5 in the
    // menu bits and 8 + 2 = 10 here.
    if (m & rights::MenuEnabled) bits |= rights::Enabled;
    if (m & rights::MenuAdd) bits |= rights::Add;
    if (m & rights::MenuEdit) bits |= rights::Edit;
    if (m & rights::MenuDelete) bits |= rights::Delete;
    return bits;
}

// One shared bit is enough: a mask of Add | Edit passes for a user who may edit but not add.
bool HasAccessRight(const QString& key, int mask) { return (GetAccessRight(key) & mask) != 0; }
