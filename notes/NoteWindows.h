#pragma once

// Registers the windows of note entry with the menu commands that open them.
void registerNoteWindows();
