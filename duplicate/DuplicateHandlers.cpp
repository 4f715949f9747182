// The duplicate page's handlers: opening it, building a tile sheet, Done and Cancel; and putting a
// photo back in place of its tile sheet.

#include "app/MainUnit.h"
#include "duplicate/TileSheet.h"
#include "photos/LoadPhoto.h"
#include "platform/widgets/BesideWindow.h"
#include "platform/widgets/Cursor.h"

#include <QPushButton>

namespace corvane {

namespace {

// Lets go of pixels that a handler has replaced: when these were their last holder and they are
// large, handing them back to the system takes a while, so that happens beside the window.
void letGo(Bitmap& replaced) {
    constexpr qsizetype large = qsizetype(16) << 20;
    if (replaced.image().sizeInBytes() < large) {
        replaced = Bitmap();
        return;
    }
    runBesideWindow([&] { const Bitmap gone = std::move(replaced); });
}

} // namespace

void TFMain::Button4Click(QObject* Sender) {
    const int s = ListView1->selectedIndex();
    Bitmap* photo = PhotoBitmaps.at(s);
    if (ListView1->subItemCount(s) <= 1) {
        // The photo as loaded: open the duplicate page on a copy of it. "Done" waits for a sheet
        // built on this visit.
        Image2->setPicture(*photo);
        Image2->setAccessibleName(
            pictureName(tr("Photo to duplicate,"), ListView1->caption(s), *photo));
        Button6->setEnabled(false);
        JvWizard1->setActivePage(JvWizardInteriorPage2);
        return;
    }
    // A tile sheet: read the photo again from its file, beside the window (a large photo takes a
    // while to decode). It is read into a copy of the sheet, so a file that fails leaves the sheet
    // in place, and a file of no known extension, of which nothing is read, keeps it. The
    // hourglass stays up until the photo is shown.
    const CursorGuard hourglass;
    Bitmap sheet;
    sheet.assign(*photo);
    Bitmap restored;
    restored.assign(sheet);
    const QString path = PhotoPaths.at(s);
    runBesideWindow([&] {
        LoadPhotoFile(path, restored, JpegTarget::DisplayFormat);
        restored.finishPixels(); // only read from now on, as every photo of the list
    });
    photo->assign(restored);
    ListView1->deleteSubItem(s, 1);
    ListView1->setSubItem(s, 0, PhotoSizeText(*photo));
    ListView1Change(Sender);
    letGo(sheet);
}

void TFMain::DuplicatePhoto(QObject*) {
    const Bitmap& photo = *PhotoBitmaps.at(ListView1->selectedIndex());
    {
        TileLayout layout;
        layout.across = JvSpinEdit1->asInteger();
        layout.down = JvSpinEdit2->asInteger();
        layout.marginX = JvSpinEdit4->asInteger();
        layout.marginY = JvSpinEdit3->asInteger();
        // A new bitmap takes the display's format, which only this thread asks the screen for.
        Bitmap sheet;
        // The copies are made beside the window, with the hourglass (held on until the sheet is
        // shown, since showing it may take a while too).
        const CursorGuard hourglass;
        runBesideWindow([&] { buildTileSheet(photo, layout, sheet); });
        Bitmap shownBefore;
        shownBefore.assign(Image2->picture());
        Image2->setPicture(sheet);
        Image2->setAccessibleName(pictureName(
            tr("Tile sheet of"), ListView1->caption(ListView1->selectedIndex()), sheet));
        Image2->setAccessibleDescription(tr("%1 x %2 copies, %3 and %4 pixels apart")
                                             .arg(layout.across)
                                             .arg(layout.down)
                                             .arg(layout.marginX)
                                             .arg(layout.marginY));
        letGo(shownBefore);
    }
    Button6->setEnabled(true);
}

void TFMain::Button6Click(QObject* Sender) {
    const int s = ListView1->selectedIndex();
    Bitmap* photo = PhotoBitmaps.at(s);
    Bitmap asLoaded;
    asLoaded.assign(*photo);
    photo->assign(Image2->picture());
    JvWizard1->setActivePage(JvWizardInteriorPage1);
    Image2->clearPicture();
    // The sheet is a photo of the list now, only read from here on as they are.
    photo->finishPixels();
    Image2->setAccessibleName(tr("Tile sheet preview, empty"));
    Image2->setAccessibleDescription(QString());
    ListView1->appendSubItem(s, tr("Duplicated"));
    ListView1->setSubItem(s, 0, PhotoSizeText(*photo));
    ListView1Change(Sender);
    ListView1->setFocus();
    letGo(asLoaded);
}

void TFMain::Button7Click(QObject*) {
    JvWizard1->setActivePage(JvWizardInteriorPage1);
}

} // namespace corvane
