#pragma once

class QApplication;

// Application-wide look: right to left, and the window font "Tahoma" with a fallback that shapes
// Persian.
void applyApplicationStyle(QApplication& app);
