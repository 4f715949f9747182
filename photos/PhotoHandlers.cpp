// The photo page's handlers: adding, removing and clearing photos, and the selection change;
// photos dropped on the photo page.

#include "app/MainUnit.h"
#include "photos/LoadPhoto.h"
#include "photos/LoadQueue.h"
#include "platform/Errors.h"
#include "platform/FileNames.h"
#include "platform/widgets/BesideWindow.h"
#include "platform/widgets/Cursor.h"
#include "platform/widgets/OpenDialog.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QPointer>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QUrl>
#include <exception>
#include <optional>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace corvane {

namespace {

// Hands back to the system what the heap keeps of freed memory: pixels that did not have memory
// of their own (small photos, a sheet's pieces, what the view made of them) leave free pages
// behind in the heap, and the process would stay that much larger after its photos have gone.
void giveMemoryBack() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

} // namespace

// Add...: every chosen file becomes a photo, as addPhotoFiles says.
void TFMain::Button1Click(QObject*) {
    if (!OpenDialog1->Execute(this))
        return;
    addPhotoFiles(OpenDialog1->Files);
}

// Every file becomes a photo (bitmap, row, path), in the given order. The files are decoded on
// the loading pool; each photo is appended here, in order, as soon as it and every one before it
// are there, while the window repaints and is busy: the user's clicks and keys meant for it are
// dropped. A loading that takes more than about a second shows its progress in a progress
// window, whose Cancel ends it: the photos added so far stay and the rest are not added. A file
// that fails leaves no entry and ends the loading the same way. The clean-up runs either way,
// then the failure is reported.
void TFMain::addPhotoFiles(const QStringList& files) {
    if (loadingPhotos_)
        return;
    loadingPhotos_ = true;
    std::exception_ptr failure;
    {
        const CursorGuard hourglass;
        BusyWindow busy;
        ProgressBar1->setMaximum(int(files.size()));
        ProgressBar1->setValue(0);
        QProgressDialog progress(this);
        progress.setObjectName(QStringLiteral("LoadingProgress"));
        progress.setWindowTitle(QApplication::applicationName());
        progress.setWindowModality(Qt::WindowModal);
        progress.setAutoClose(false);
        progress.setAutoReset(false);
        progress.setMinimumDuration(loadingProgressAfterMs);
        progress.setRange(0, int(files.size()));
        progress.setLabelText(loadingProgressText(0, int(files.size())));
        busy.allow(&progress);
        progress.setValue(0); // the progress window's clock starts
        try {
            LoadQueue queue(files);
            for (int i = 0; i < files.size(); ++i) {
                const std::optional<Bitmap> photo =
                    queue.take([&progress] { return progress.wasCanceled(); });
                if (!photo)
                    break;
                const QString& path = files[i];
                PhotoBitmaps.appendNew()->assign(*photo);
                const int row = ListView1->appendRow(photoFileName(path));
                ListView1->appendSubItem(row, PhotoSizeText(*photo));
                ProgressBar1->setValue(i + 1);
                PhotoPaths.append(path);
                progress.setLabelText(loadingProgressText(i + 1, int(files.size())));
                progress.setValue(i + 1);
                if (progress.wasCanceled())
                    break;
            }
        } catch (...) {
            failure = std::current_exception();
        }
    } // the cursor is normal again, the window takes input again
    loadingPhotos_ = false;
    ProgressBar1->setValue(0);
    JvWizardInteriorPage1->setButtonEnabled(bkNext, ListView1->count() > 0);
    if (ListView1->count() > 0)
        ListView1->selectRow(ListView1->count() - 1);
    ListView1->setFocus();
    if (failure)
        std::rethrow_exception(failure);
}

QString TFMain::loadingProgressText(int added, int chosen) {
    //: The progress window of adding photos: how many of the chosen photos are added so far.
    return tr("Adding photos: %1 of %2").arg(added).arg(chosen);
}

namespace {

// Files dragged from a file manager onto the photo page: the local files among the dropped
// links, in their order, are added as "Add..." adds them. Drags without local files, and any
// drag while photos are being loaded, are refused.
class PhotoDropTarget : public QObject {
public:
    explicit PhotoDropTarget(TFMain* window) : QObject(window), window_(window) {}

    static QStringList localFiles(const QMimeData* data) {
        QStringList files;
        if (data && data->hasUrls())
            for (const QUrl& url : data->urls())
                if (const QString file = localFileOf(url); !file.isEmpty())
                    files.append(file);
        return files;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (!window_->isLoadingPhotos() && !localFiles(drag->mimeData()).isEmpty())
                drag->acceptProposedAction();
            else
                drag->ignore();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const QStringList files = localFiles(drop->mimeData());
            if (window_->isLoadingPhotos() || files.isEmpty()) {
                drop->ignore();
                return true;
            }
            drop->acceptProposedAction();
            // Loaded once the drop is over, so the file manager is not kept waiting.
            QPointer<TFMain> window = window_;
            QMetaObject::invokeMethod(
                window_,
                [window, files] {
                    if (window)
                        guarded([&] { window->addPhotoFiles(files); });
                },
                Qt::QueuedConnection);
            return true;
        }
        default:
            return QObject::eventFilter(watched, event);
        }
    }

private:
    TFMain* window_;
};

} // namespace

void TFMain::acceptPhotoDrops() {
    JvWizardInteriorPage1->setAcceptDrops(true);
    JvWizardInteriorPage1->installEventFilter(new PhotoDropTarget(this));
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
    giveMemoryBack();
}

// Clear: every photo goes.
void TFMain::Button3Click(QObject*) {
    if (PhotoBitmaps.count() > 0)
        PhotoBitmaps.clear();
    ListView1->clearRows();
    JvWizardInteriorPage1->setButtonEnabled(bkNext, ListView1->count() > 0);
    PhotoPaths.clear();
    ListView1Change(this);
    giveMemoryBack();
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
    Image1->setAccessibleName(
        pictureName(tr("Preview of"), ListView1->caption(i), *PhotoBitmaps[i]));
    Button4->setEnabled(true);
    Button4->setText(ListView1->subItemCount(i) == 2 ? tr("Un-duplicate")
                                                     : tr("Duplicate this photo..."));
}

} // namespace corvane
