/*
 * Works out button visibility, enabled controls and Ctrl key targets purely from the values passed
 * in. Nothing is stored between calls, so the functions can be called in any order.
 */
#include "chart/pickers/GeneralDescriptionRules.h"

#include "core/Rights.h"

#include <Qt>

namespace gendesc {

ShownButtons shownButtons(int bits) {
    ShownButtons s;
    // With the Add bit alone, the new button shows while save and cancel stay hidden.
    s.newShown = bits & rights::Add;
    s.editShown = bits & rights::Edit;
    s.deleteShown = bits & rights::Delete;
    // Save and cancel serve both adding and changing, so they need both rights.
    s.saveShown = s.cancelShown = (bits & rights::Add) && (bits & rights::Edit);
    return s;
}

EnabledControls enabledControls(bool viewing, const QString& mode, bool listEmpty) {
    EnabledControls e;
    e.returnOn = e.gridOn = e.newOn = e.searchOn = viewing;
    e.frameOn = e.cancelOn = e.saveOn = !viewing;
    // An empty list blocks these two only in mode kView; when viewing in another mode they stay
    // on.
    e.editOn = e.deleteOn = viewing && !(mode == kView && listEmpty);
    return e;
}

QString ctrlKeyTarget(const QString& mode, int key) {
    // While an entry is being typed only S and Z have a target, so Ctrl+D or Ctrl+N yields
    // nothing.
    if (mode == kNew || mode == kEdit) {
        if (key == Qt::Key_S) return QStringLiteral("Save_C");
        if (key == Qt::Key_Z) return QStringLiteral("Cancel_C");
        return {};
    }
    if (mode != kView) return {};
    switch (key) {
    case Qt::Key_D:
        return QStringLiteral("Delete_C");
    case Qt::Key_E:
        return QStringLiteral("Edit_C");
    case Qt::Key_F:
        return QStringLiteral("Search_C");
    case Qt::Key_N:
        return QStringLiteral("New_C");
    case Qt::Key_Q:
        return QStringLiteral("Return_c");
    case Qt::Key_R:
        return QStringLiteral("resize");
    default:
        return {};
    }
}

} // namespace gendesc
