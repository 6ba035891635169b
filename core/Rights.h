#pragma once

#include "platform/Recordset.h"

#include <QString>

// Access rights of the logged-in user, loaded once at login from the rights rows of the user's
// group at the location. Keys are names of menu items, buttons or features, matched without
// regard to case; the first row of a key counts.
namespace rights {
// GetMenuRights bits.
constexpr int MenuEnabled = 1, MenuAdd = 2, MenuEdit = 4, MenuDelete = 8;
// GetAccessRight bits (the data view's AccessRight).
constexpr int Add = 1, Edit = 2, Delete = 4, Enabled = 8;
} // namespace rights

// Loads the grid from the rows of _spv_SystemUserAccess (columns Name, Enabled, Ins, Upd, Del,
// ActionID); an invalid recordset empties it.
void RefreshAccess(const Recordset& rows);
void ClearAccess();
bool AccessLoaded();

int GetMenuRights(const QString& key, int mask = 0);
int GetAccessRight(const QString& key);
bool HasAccessRight(const QString& key, int mask);
