#include "app/Application.h"
#include "app/MainUnit.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    corvane::initApplication();
    corvane::TFMain window;
    window.show();
    return app.exec();
}
