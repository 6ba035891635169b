#include "core/Application.h"
#include "core/MainWindow.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    applyApplicationStyle(app);
    MainWindow main;
    main.showMaximized();
    return app.exec();
}
