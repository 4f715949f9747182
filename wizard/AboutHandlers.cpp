// "About..." and "Donate...".

#include "app/About.h"
#include "app/MainUnit.h"
#include "wizard/AboutLinks.h"

#include <QDesktopServices>
#include <QUrl>

namespace corvane {

void TFMain::Button10Click(QObject*) {
    // A fresh dialog for each press, owned by no window, freed when it is closed.
    TFDAbout dialog;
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
