// The photo page's handlers: adding, removing and clearing photos, and the selection change.

#include "app/MainUnit.h"
#include "photos/LoadPhoto.h"
#include "platform/Cursor.h"
#include "platform/OpenDialog.h"

#include <QProgressBar>
#include <QPushButton>
#include <exception>

namespace corvane {

// Add...: every chosen file becomes a photo (bitmap, row, path), in the dialog's order. A file that
// fails leaves no entry and ends the loading; the clean-up runs either way, then the failure is
// reported.
void TFMain::Button1Click(QObject*) {
    if (!OpenDialog1->Execute(this))
        return;
    const QStringList files = OpenDialog1->Files;
    std::exception_ptr failure;
    {
        const CursorGuard hourglass;
        ProgressBar1->setMaximum(int(files.size()));
        ProgressBar1->setValue(0);
        try {
            for (int i = 0; i < files.size(); ++i) {
                const QString& path = files[i];
                Bitmap* bitmap = PhotoBitmaps.appendNew();
                try {
                    LoadPhotoFile(path, *bitmap);
                } catch (...) {
                    PhotoBitmaps.removeAt(PhotoBitmaps.count() - 1);
                    throw;
                }
                const int row = ListView1->appendRow(photoFileName(path));
                ListView1->appendSubItem(row, PhotoSizeText(*bitmap));
                ProgressBar1->setValue(i + 1);
                PhotoPaths.append(path);
            }
        } catch (...) {
            failure = std::current_exception();
        }
    } // the cursor is normal again
    ProgressBar1->setValue(0);
    JvWizardInteriorPage1->setButtonEnabled(bkNext, ListView1->count() > 0);
    if (ListView1->count() > 0)
        ListView1->selectRow(ListView1->count() - 1);
    ListView1->setFocus();
    if (failure)
        std::rethrow_exception(failure);
}

// Remove selected: with no row selected the store's index check reports index -1.
void TFMain::Button2Click(QObject*) {
    const int i = ListView1->selectedIndex();
    PhotoBitmaps.removeAt(i);
    PhotoPaths.removeAt(i);
    ListView1->deleteRow(i);
    if (ListView1->count() > 0)
        ListView1->selectRow(ListView1->count() - 1);
    ListView1->setFocus();
    ListView1Change(this);
}

// Clear: every photo goes.
void TFMain::Button3Click(QObject*) {
    if (PhotoBitmaps.count() > 0)
        PhotoBitmaps.clear();
    ListView1->clearRows();
    JvWizardInteriorPage1->setButtonEnabled(bkNext, ListView1->count() > 0);
    PhotoPaths.clear();
    ListView1Change(this);
}

// Brings Next, the preview and "Duplicate this photo..." in step with the list as it is now.
void TFMain::ListView1Change(QObject*) {
    JvWizardInteriorPage1->setButtonEnabled(bkNext, ListView1->count() > 0);
    const int i = ListView1->selectedIndex();
    if (i < 0) {
        Button4->setEnabled(false);
        return;
    }
    Image1->setPicture(*PhotoBitmaps[i]);
    Button4->setEnabled(true);
    Button4->setText(ListView1->subItemCount(i) == 2 ? QStringLiteral("Un-duplicate")
                                                     : QStringLiteral("Duplicate this photo..."));
}

} // namespace corvane
