// "About..." and "Donate...".

#include "app/About.h"
#include "app/MainUnit.h"
#include "wizard/AboutLinks.h"

#include <QDesktopServices>
#include <QUrl>

namespace corvane {

void TFMain::Button10Click(QObject*) {
    // A fresh dialog for each press, freed when it is closed; it belongs to the main window, so
    // that a compositor keeps it over the window.
    TFDAbout dialog(this);
    FDAbout = &dialog;
    struct Forget {
        ~Forget() { FDAbout = nullptr; }
    } forget;
    dialog.exec();
}

void TFMain::Button11Click(QObject*) {
    QDesktopServices::openUrl(QUrl(links::donationPage()));
}

} // namespace corvane
