#pragma once

#include <QDialog>
#include <functional>

// Every modal window of the program is run through here, so that a test can drive it and close it
// instead of blocking in its event loop.
using ModalRunner = std::function<int(QDialog&)>;
int RunModal(QDialog& dialog);
// Installs a runner (null puts back QDialog::exec); returns the previous one.
ModalRunner setModalRunner(ModalRunner runner);
