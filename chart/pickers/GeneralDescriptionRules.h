#pragma once

#include <QString>

// What the general-description window decides: which buttons its rights show, which controls
// each state enables, and which button a Ctrl key presses in each mode.
namespace gendesc {

inline const QString kView = QStringLiteral("VIEW");
inline const QString kNew = QStringLiteral("NEW");
inline const QString kEdit = QStringLiteral("EDIT");

// SetFormButtons: the data view's right bits of the window's access key.
struct ShownButtons {
    bool newShown = false, editShown = false, deleteShown = false, saveShown = false, cancelShown = false;
};
ShownButtons shownButtons(int accessBits);

// SetViewState: viewing the list or typing into the frame.
struct EnabledControls {
    bool returnOn = false, gridOn = false, newOn = false, searchOn = false;
    bool frameOn = false, cancelOn = false, saveOn = false;
    bool editOn = false, deleteOn = false;
};
EnabledControls enabledControls(bool viewing, const QString& mode, bool listEmpty);

// The objectName of the button Ctrl+key presses in this mode, "resize" for Ctrl+R, empty for none.
QString ctrlKeyTarget(const QString& mode, int key);

} // namespace gendesc
