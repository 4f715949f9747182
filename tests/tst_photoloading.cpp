// Adding photos through "Add..." and the real file dialog: the order of the appends, the progress
// bar and the hourglass, the failure rule (earlier files stay, later ones are not loaded, the
// clean-up runs, then the report), the extension rule, the dialog's filter, 300 files at once.

#include "app/Application.h"
#include "app/MainUnit.h"
#include "bench/BenchSupport.h"
#include "photos/BmpReader.h"
#include "photos/JpegDecoder.h"
#include "photos/LoadPhoto.h"
#include "photos/LoadQueue.h"
#include "platform/Errors.h"
#include "platform/pixels/PixelStore.h"
#include "platform/widgets/Cursor.h"
#include "platform/widgets/OpenDialog.h"
#include "support/Confinement.h"
#include "tst_photofiles.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <condition_variable>
#include <cstring>
#include <fstream>
#include <memory>
#include <mutex>

#include <jerror.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer keeps freed blocks in a quarantine of its own and gives memory back to the
// system on its own schedule; this drops the quarantine and gives back what is free now.
extern "C" void __sanitizer_purge_allocator();
#endif

using namespace corvane;
using namespace corvane::test;

namespace {

// The resident memory of this process, in KiB, once what the allocator holds free is given back
// where the allocator keeps it apart from the program's own heap (under AddressSanitizer).
long residentKiB() {
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_purge_allocator();
#endif
    return bench::statusKiB("VmRSS");
}

// What the progress bar showed while a selection was loaded.
struct ProgressStep {
    int value;
    int maximum;
    bool hourglass;
    bool operator==(const ProgressStep&) const = default;
};

QImage indexedPicture(int w, int h) {
    QImage image(w, h, QImage::Format_Indexed8);
    QList<QRgb> colours;
    for (int i = 0; i < 256; ++i)
        colours.append(qRgb(i, 255 - i, (i * 7) & 255));
    image.setColorTable(colours);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, uint((x * 11 + y * 5) & 255));
    return image;
}

// A run-length-encoded 8-bit bitmap (RLE8) of w x h pixels (w a multiple of 250): each row in runs
// of 250 pixels whose colours change from row to row, over a palette of 256 greys.
QByteArray runLengthBitmap(int w, int h) {
    QByteArray codes;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; x += 250)
            codes.append(char(250)).append(char((x / 250 + y) & 255));
        codes.append('\0').append('\0'); // end of the row
    }
    codes.append('\0').append('\1'); // end of the bitmap
    QByteArray palette;
    for (int i = 0; i < 256; ++i)
        palette.append(char(i)).append(char(i)).append(char(i)).append('\0');
    const quint32 offset = 14 + 40 + quint32(palette.size());
    QByteArray file;
    auto put = [&file](quint32 value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            file.append(char((value >> (8 * i)) & 0xff));
    };
    file.append("BM");
    put(offset + quint32(codes.size()), 4);
    put(0, 4);
    put(offset, 4);
    put(40, 4); // the header's size, then width, height, planes, bits per pixel, compression
    put(quint32(w), 4);
    put(quint32(h), 4);
    put(1, 2);
    put(8, 2);
    put(1, 4);
    put(quint32(codes.size()), 4);
    put(2835, 4);
    put(2835, 4);
    put(256, 4);
    put(0, 4);
    return file + palette + codes;
}

// Starts the peak of resident memory afresh at what is resident now; false where the system does
// not let a process do that.
bool resetMemoryPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return bool(clear) && bench::statusKiB("VmHWM") >= 0;
}

// A Unix socket bound at a path, as long as it lives.
class BoundSocket {
public:
    explicit BoundSocket(const QString& path) : fd_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        if (fd_ < 0 || size_t(name.size()) >= sizeof address.sun_path)
            return;
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        bound_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                 ::listen(fd_, 1) == 0;
    }
    ~BoundSocket() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    BoundSocket(const BoundSocket&) = delete;
    BoundSocket& operator=(const BoundSocket&) = delete;
    bool bound() const { return bound_; }

private:
    int fd_;
    bool bound_ = false;
};

} // namespace

class TstPhotoLoading : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    std::unique_ptr<TFMain> w_;
    QList<ProgressStep> steps_;

    QString path(const QString& name) const { return dir_.filePath(name); }

    bool nextEnabled() const {
        return w_->JvWizardInteriorPage1->enabledButtons().contains(bkNext);
    }

    // Presses "Add..." with the dialog answered as choice says.
    void add(const FileChoice& choice) {
        const auto choosing = chooseFiles(choice);
        steps_.clear();
        w_->Button1->click();
        QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
    }

    void add(const QStringList& names) { add(FileChoice(names)); }

    QStringList rowCaptions() const {
        QStringList out;
        for (int i = 0; i < w_->ListView1->count(); ++i)
            out.append(w_->ListView1->caption(i));
        return out;
    }

    // The three sequences of the store have one entry per photo, and the last row is selected.
    void checkStoreInStep(const QStringList& paths) {
        QCOMPARE(w_->PhotoPaths, paths);
        QCOMPARE(w_->PhotoBitmaps.count(), int(paths.size()));
        QCOMPARE(w_->ListView1->count(), int(paths.size()));
        for (int i = 0; i < paths.size(); ++i) {
            QCOMPARE(w_->ListView1->caption(i), photoFileName(paths[i]));
            QCOMPARE(w_->ListView1->subItems(i), QStringList{PhotoSizeText(*w_->PhotoBitmaps[i])});
        }
        QCOMPARE(w_->ListView1->selectedIndex(), int(paths.size()) - 1);
        QCOMPARE(nextEnabled(), !paths.isEmpty());
        QCOMPARE(w_->Button4->isEnabled(), !paths.isEmpty());
        QCOMPARE(w_->ProgressBar1->value(), 0);
        QCOMPARE(screenCursor(), ScreenCursor::Default);
        if (!paths.isEmpty()) {
            // The preview shows the last photo, sharing its pixels.
            QVERIFY(w_->Image1->hasPicture());
            QCOMPARE(w_->Image1->picture().image().constBits(),
                     w_->PhotoBitmaps[int(paths.size()) - 1]->image().constBits());
            QCOMPARE(w_->focusWidget(), w_->ListView1);
        }
    }

private Q_SLOTS:
    void initTestCase() {
        initApplication();
        QVERIFY(dir_.isValid());
        QVERIFY(!makeJpeg(dir_.path(), "one.jpg", 40, 30, {}).isEmpty());
        QVERIFY(indexedPicture(21, 11).save(path("two.bmp"), "BMP"));
        QVERIFY(!makeJpeg(dir_.path(), "three.Jpeg", 33, 17, {"-grayscale"}).isEmpty());
        QVERIFY(!makeJpeg(dir_.path(), "four.JPG", 12, 9, {"-progressive"}).isEmpty());
        QVERIFY(
            patternImage(7, 5).convertToFormat(QImage::Format_RGB32).save(path("five.bmp"), "BMP"));
        QVERIFY(writeFile(path("notjpeg.jpg"), "This is a letter, not a photo.\n"));
        QVERIFY(patternImage(10, 10).save(path("picture.png"), "PNG"));
    }

    void init() {
        w_ = std::make_unique<TFMain>();
        w_->show();
        w_->JvWizard1->setActivePage(w_->JvWizardInteriorPage1);
        QVERIFY(QTest::qWaitForWindowActive(w_.get()));
        connect(w_->ProgressBar1, &QProgressBar::valueChanged, this, [this](int value) {
            steps_.append(
                {value, w_->ProgressBar1->maximum(), screenCursor() == ScreenCursor::HourGlass});
        });
    }

    void cleanup() { w_.reset(); }

    // Five files typed into the real dialog: five photos in the dialog's order, each in its own
    // format, one progress step per file under the hourglass, then the bar empty again.
    void addFiveThroughTheDialog() {
        const QStringList paths{path("one.jpg"), path("two.bmp"), path("three.Jpeg"),
                                path("four.JPG"), path("five.bmp")};
        add(FileChoice(paths, true));
        checkStoreInStep(paths);
        QCOMPARE(rowCaptions(),
                 (QStringList{"one.jpg", "two.bmp", "three.Jpeg", "four.JPG", "five.bmp"}));
        QCOMPARE(w_->ListView1->subItems(0), QStringList{"40 x 30"});
        QCOMPARE(w_->ListView1->subItems(1), QStringList{"21 x 11"});
        const QList<int> bpp{24, 8, 24, 24, 24}; // Qt writes five.bmp with 24 bits per pixel
        for (int i = 0; i < 5; ++i)
            QCOMPARE(w_->PhotoBitmaps[i]->bitsPerPixel(), bpp[i]);
        // The grey JPEG holds greys in its 24 bits.
        const QImage grey = w_->PhotoBitmaps[2]->image();
        for (int y = 0; y < grey.height(); ++y)
            for (int x = 0; x < grey.width(); ++x)
                QCOMPARE(qRed(grey.pixel(x, y)), qBlue(grey.pixel(x, y)));
        QCOMPARE(steps_, (QList<ProgressStep>{{1, 5, true},
                                              {2, 5, true},
                                              {3, 5, true},
                                              {4, 5, true},
                                              {5, 5, true},
                                              {0, 5, false}}));
        QCOMPARE(w_->Button4->text(), QStringLiteral("Duplicate this photo..."));
    }

    // Cancelling changes nothing: no rows, the bar and the cursor untouched.
    void cancel() {
        w_->ProgressBar1->setRange(0, 77);
        w_->ProgressBar1->setValue(5);
        steps_.clear();
        add(QStringList{});
        QCOMPARE(w_->ListView1->count(), 0);
        QCOMPARE(w_->PhotoBitmaps.count(), 0);
        QCOMPARE(w_->ProgressBar1->maximum(), 77);
        QCOMPARE(w_->ProgressBar1->value(), 5);
        QVERIFY(steps_.isEmpty());
        QVERIFY(!nextEnabled());
        QCOMPARE(screenCursor(), ScreenCursor::Default);
    }

    void failure_data() {
        QTest::addColumn<QStringList>("before"); // photos added first
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<int>("failing");
        QTest::addColumn<QString>("message");
        const QString missing = path("missing.jpg");
        QTest::newRow("third of five is a text file")
            << QStringList{}
            << QStringList{"one.jpg", "two.bmp", "notjpeg.jpg", "four.JPG", "five.bmp"} << 2
            << jpegErrorText(JERR_NO_SOI);
        QTest::newRow("the first one, on an empty store")
            << QStringList{} << QStringList{"notjpeg.jpg", "one.jpg"} << 0
            << jpegErrorText(JERR_NO_SOI);
        QTest::newRow("the first one, after others")
            << QStringList{"five.bmp"} << QStringList{"notjpeg.jpg", "one.jpg"} << 0
            << jpegErrorText(JERR_NO_SOI);
        QTest::newRow("a typed name that does not exist")
            << QStringList{} << QStringList{"one.jpg", "missing.jpg"} << 1
            << QStringLiteral("Cannot open file \"%1\". No such file or directory").arg(missing);
    }

    // The failing file leaves no entry, the earlier ones stay, the later ones are not loaded; the
    // clean-up runs before the report shows the message.
    void failure() {
        QFETCH(QStringList, before);
        QFETCH(QStringList, chosen);
        QFETCH(int, failing);
        QFETCH(QString, message);
        QStringList paths;
        for (const QString& name : before)
            paths.append(path(name));
        if (!paths.isEmpty())
            add(paths);
        QStringList chosenPaths;
        for (const QString& name : chosen)
            chosenPaths.append(path(name));
        BoxSeen report;
        FileChoice choice(chosenPaths, true);
        choice.report = &report;
        add(choice);
        QVERIFY(report.shown);
        QCOMPARE(report.text, errorReportText(message));
        paths += chosenPaths.mid(0, failing);
        checkStoreInStep(paths);
        QCOMPARE(w_->ProgressBar1->maximum(), int(chosen.size()));
        QList<ProgressStep> expected;
        for (int i = 1; i <= failing; ++i)
            expected.append({i, int(chosen.size()), true});
        if (failing > 0) // the bar moved, and is empty again
            expected.append({0, int(chosen.size()), false});
        QCOMPARE(steps_, expected);
    }

    void reportShowsAPathAsItIs_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("bold tag") << QStringLiteral("<b>missing.jpg");
        QTest::newRow("entity") << QStringLiteral("a&lt;b.jpg");
        QTest::newRow("picture tag") << QStringLiteral("<img src=\"x.png\">.jpg");
        QTest::newRow("ampersand") << QStringLiteral("fish & chips.jpg");
    }
    // The error report shows a path as it is: a name that looks like markup is not taken for it.
    void reportShowsAPathAsItIs() {
        QFETCH(QString, name);
        BoxSeen report;
        FileChoice choice({path(name)}, true);
        choice.report = &report;
        add(choice);
        QVERIFY(report.shown);
        QCOMPARE(
            report.text,
            errorReportText(QStringLiteral("Cannot open file \"%1\". No such file or directory")
                                .arg(path(name))));
        QCOMPARE(report.format, Qt::PlainText);
    }

    // A typed name of no file that has no known extension becomes an empty photo, no error.
    void missingFileOfNoKnownKind() {
        const QString missing = path("missing scan");
        add(FileChoice({missing}, true));
        checkStoreInStep({missing});
        QCOMPARE(w_->ListView1->subItems(0), QStringList{"0 x 0"});
    }

    // Through "All Files" a PNG becomes an empty photo without an error; the filter that was in
    // use is the one the dialog opens with next time; a cancelled dialog leaves it as it was.
    void allFilesAndTheFilterInUse() {
        QStringList seen;
        FileChoice first({path("picture.png")});
        first.filter = QStringLiteral("All Files (*)");
        first.filtersSeen = &seen;
        add(first);
        QCOMPARE(seen, (QStringList{"Bitmaps and JPEGs (*.bmp *.jpg *.jpeg)",
                                    "Bitmaps and JPEGs (*.bmp *.jpg *.jpeg)", "All Files (*)"}));
        checkStoreInStep({path("picture.png")});
        QCOMPARE(w_->ListView1->subItems(0), QStringList{"0 x 0"});
        QCOMPARE(w_->OpenDialog1->FilterIndex, 2);

        FileChoice cancelled;
        cancelled.filtersSeen = &seen;
        cancelled.filter = QStringLiteral("Bitmaps and JPEGs (*.bmp *.jpg *.jpeg)");
        add(cancelled);
        QCOMPARE(seen.value(0), QStringLiteral("All Files (*)"));
        QCOMPARE(w_->OpenDialog1->FilterIndex, 2);
    }

    // The same file twice gives two photos with equal rows and paths, and bitmaps of their own.
    void sameFileTwice() {
        add({path("one.jpg")});
        add({path("one.jpg")});
        checkStoreInStep({path("one.jpg"), path("one.jpg")});
        QCOMPARE(w_->ListView1->subItems(0), w_->ListView1->subItems(1));
        QVERIFY(w_->PhotoBitmaps[0] != w_->PhotoBitmaps[1]);
        QCOMPARE(w_->PhotoBitmaps[0]->image(), w_->PhotoBitmaps[1]->image());
    }

    // 300 files in one selection: all are added, the bar counts to 300; "Clear" frees them all.
    void threeHundredFiles() {
        QDir().mkpath(path("many"));
        const QByteArray bmp = readFile(path("five.bmp"));
        QStringList paths;
        for (int i = 0; i < 300; ++i) {
            paths.append(path(QStringLiteral("many/photo%1.bmp").arg(i, 3, 10, QLatin1Char('0'))));
            QVERIFY(writeFile(paths.last(), bmp));
        }
        add(paths);
        checkStoreInStep(paths);
        QCOMPARE(steps_.size(), 301);
        QCOMPARE(steps_[299], (ProgressStep{300, 300, true}));
        QCOMPARE(steps_.last(), (ProgressStep{0, 300, false}));

        w_->Button3->click();
        QCOMPARE(w_->PhotoBitmaps.count(), 0);
        QCOMPARE(w_->PhotoPaths.size(), 0);
        QCOMPARE(w_->ListView1->count(), 0);
        QVERIFY(!nextEnabled());
        QVERIFY(!w_->Button4->isEnabled());
    }

    // A hundred photos whose loading waits at one of them (as at a slow disk, until the test lets
    // it go on): the progress window comes up after about a second, saying how far the loading
    // is; what the user clicks or types in the window meanwhile, before the progress window and
    // while it shows, is dropped and does nothing afterwards either. Its Cancel keeps the photos
    // added so far and adds none of the rest.
    void longLoadingShowsItsProgress_data() {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("loading to its end") << false;
        QTest::newRow("cancelled") << true;
    }
    void longLoadingShowsItsProgress() {
        QFETCH(bool, cancel);
        constexpr int count = 100;
        constexpr int slow = 40; // the photo that waits
        const QString folder = path("many-slow");
        QVERIFY(QDir().mkpath(folder));
        const QByteArray jpeg = readFile(path("one.jpg"));
        QStringList paths;
        for (int i = 0; i < count; ++i) {
            paths.append(QDir(folder).filePath(QStringLiteral("photo%1.jpg").arg(i)));
            QVERIFY(writeFile(paths.last(), jpeg));
        }
        std::mutex mutex;
        std::condition_variable opened;
        bool open = false;
        const QString slowPath = paths[slow];
        LoadQueue::setDefaultLoad([&](const QString& file, Bitmap& target) {
            if (file == slowPath) {
                std::unique_lock lock(mutex);
                opened.wait(lock, [&] { return open; });
            }
            LoadPhotoFile(file, target);
        });
        const auto letGo = [&] {
            {
                const std::lock_guard lock(mutex);
                open = true;
            }
            opened.notify_all();
        };
        const auto restored = qScopeGuard([&] {
            letGo();
            LoadQueue::setDefaultLoad(nullptr);
        });
        // The one photo the list holds already, selected.
        w_->addPhotoFiles({path("two.bmp")});
        QCOMPARE(w_->ListView1->count(), 1);

        // The user's input while the window is busy: "Clear", "Remove selected" three times,
        // and, while the window is the active one, Delete on the list and Esc in the window (once
        // the progress window is up, keys go to it, and its Esc is its Cancel).
        const auto clickAround = [this](bool keys) {
            QTest::mouseClick(w_->Button3, Qt::LeftButton);
            for (int i = 0; i < 3; ++i)
                QTest::mouseClick(w_->Button2, Qt::LeftButton);
            if (keys) {
                QTest::keyClick(w_->ListView1, Qt::Key_Delete);
                QTest::keyClick(w_.get(), Qt::Key_Escape);
            }
        };
        QElapsedTimer clock;
        bool busyEarly = false;
        QTimer early;
        early.setSingleShot(true);
        connect(&early, &QTimer::timeout, this, [&] {
            const auto* progress = w_->findChild<QProgressDialog*>();
            busyEarly = w_->isLoadingPhotos() && progress && !progress->isVisible();
            clickAround(true);
        });
        qint64 shownAtMs = -1;
        QString shownText;
        int shownValue = -1;
        bool modalThen = false;
        QTimer watch;
        connect(&watch, &QTimer::timeout, this, [&] {
            auto* progress = w_->findChild<QProgressDialog*>(QStringLiteral("LoadingProgress"));
            if (!progress || !progress->isVisible() || shownAtMs >= 0)
                return;
            shownAtMs = clock.elapsed();
            shownText = progress->labelText();
            shownValue = progress->value();
            modalThen = QApplication::activeModalWidget() == progress;
            clickAround(false);
            if (cancel)
                if (QPushButton* button = progress->findChild<QPushButton*>())
                    QTest::mouseClick(button, Qt::LeftButton);
            // The slow photo comes a moment later (after the Cancel, the photos being decoded
            // are waited for).
            QTimer::singleShot(200, this, letGo);
        });
        watch.start(20);
        early.start(300);
        clock.start();
        BoxSeen report;
        {
            const auto answer = answerBox(QStringLiteral("OK"), &report);
            w_->addPhotoFiles(paths);
        }
        const qint64 loadingMs = clock.elapsed();
        watch.stop();
        qInfo("loading took %lld ms, the progress window showed after %lld ms", loadingMs,
              shownAtMs);
        QVERIFY2(!report.shown, qPrintable(report.text));
        QVERIFY(busyEarly);
        // It shows a second into the loading, or sooner where the pace of the first photos
        // (a slow machine) says the loading will take longer.
        QVERIFY2(shownAtMs >= 0 && shownAtMs < 5000, qPrintable(QString::number(shownAtMs)));
        QVERIFY(shownValue > 0 && shownValue <= slow);
        if (shownValue == slow)
            QVERIFY2(shownAtMs >= 900, qPrintable(QString::number(shownAtMs)));
        QVERIFY(modalThen);
        QCOMPARE(shownText, TFMain::loadingProgressText(shownValue, count));
        QCOMPARE(TFMain::loadingProgressText(40, 100), QStringLiteral("Adding photos: 40 of 100"));
        // The window took none of the input: no photo removed, the list not cleared, no question.
        QStringList expected{path("two.bmp")};
        expected.append(paths.mid(0, cancel ? shownValue : count));
        checkStoreInStep(expected);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QVERIFY(w_->findChild<QProgressDialog*>() == nullptr);
        // Afterwards the window takes input as always.
        QTest::mouseClick(w_->Button3, Qt::LeftButton);
        QCOMPARE(w_->ListView1->count(), 0);
    }

    void notPhotoFiles_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a folder") << "folder"
                                  << "folder.jpg"
                                  << "Is a directory";
        QTest::newRow("a named pipe without a writer") << "pipe"
                                                       << "pipe.bmp"
                                                       << "Is a named pipe, not a file";
        QTest::newRow("a socket") << "socket"
                                  << "socket.jpg"
                                  << "Is a socket, not a file";
        QTest::newRow("a link to /dev/zero") << "zero"
                                             << "zero.bmp"
                                             << "Is a device, not a file";
        QTest::newRow("a link to /dev/null") << "null"
                                             << "null.jpeg"
                                             << "Is a device, not a file";
    }

    // Names that lead to no regular file end at once in "Cannot open file", through "Add..." (the
    // photo added before stays) and through photo-decode, without reading from them or waiting
    // for them, and without taking memory for them.
    void notPhotoFiles() {
        QFETCH(QString, kind);
        QFETCH(QString, name);
        QFETCH(QString, reason);
        // Each in a folder of its own, which the dialog lists with nothing else in it.
        QVERIFY(QDir().mkpath(path(kind)));
        const QString file = path(kind + QLatin1Char('/') + name);
        std::unique_ptr<BoundSocket> socket;
        if (kind == "folder") {
            QVERIFY(QDir().mkpath(file));
        } else if (kind == "pipe") {
            QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        } else if (kind == "socket") {
            socket = std::make_unique<BoundSocket>(file);
            QVERIFY(socket->bound());
        } else {
            QVERIFY(QFile::link(QStringLiteral("/dev/") + kind, file));
        }
        const QString message = QStringLiteral("Cannot open file \"%1\". %2").arg(file, reason);

        // (The dialog opens a folder whose name is typed rather than choosing it: a folder
        // reaches the loader only by other ways, photo-decode here.)
        if (kind != "folder") {
            add({path("one.jpg")});
            BoxSeen report;
            FileChoice choice({file});
            choice.report = &report;
            add(choice);
            QVERIFY(report.shown);
            QCOMPARE(report.text, errorReportText(message));
            checkStoreInStep({path("one.jpg")});
        }

        int code = -1;
        const QString tool = QStringLiteral(CORVANE_BINARY_DIR "/tools/photo-decode");
        QCOMPARE(run(tool, {file}, &code), QStringLiteral("error: %1\n").arg(message).toUtf8());
        QCOMPARE(code, 1);

        if (!resetMemoryPeak())
            SKIP_OR_FAIL("this system does not let a process restart its memory peak");
        const long before = bench::statusKiB("VmRSS");
        Bitmap photo;
        QCOMPARE(errorOf([&] { LoadPhotoFile(file, photo); }), message);
        QVERIFY2(
            bench::statusKiB("VmHWM") - before < 4096,
            qPrintable(
                QStringLiteral("%1 KiB more at the peak").arg(bench::statusKiB("VmHWM") - before)));
    }

    // A regular file is read only as far as the size it had when it was opened: a file of the
    // system's own that reports no size (its text is made as it is read) gives no bytes, so the
    // bitmap of zero length is an empty photo and the JPEG an empty file.
    void onlyTheSizeAtOpenIsRead() {
        const QString bmp = path("status.bmp");
        const QString jpeg = path("status.jpg");
        QVERIFY(QFile::link(QStringLiteral("/proc/self/status"), bmp));
        QVERIFY(QFile::link(QStringLiteral("/proc/self/status"), jpeg));
        QVERIFY(readFile(bmp).size() > 0); // there is text to be read past the reported size
        QCOMPARE(readPhotoFile(bmp), QByteArray());
        Bitmap photo;
        LoadPhotoFile(bmp, photo);
        QCOMPARE(PhotoSizeText(photo), QStringLiteral("0 x 0"));
        QCOMPARE(errorOf([&] { LoadPhotoFile(jpeg, photo); }), jpegErrorText(JERR_INPUT_EMPTY));
    }

    // A photo stored sideways reaches the store the right way up: the size text reads turned,
    // and the preview shows the turned pixels.
    void turnedPhotoThroughAdd() {
        const QByteArray jpeg = readFile(path("one.jpg"));
        QByteArray exif(
            "Exif\0\0MM\0\x2a\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01\0\x06\0\0\0\0\0\0", 32);
        QByteArray segment("\xff\xe1\0", 3);
        segment.append(char(exif.size() + 2));
        QVERIFY(writeFile(path("sideways.jpg"), jpeg.left(2) + segment + exif + jpeg.mid(2)));
        add({path("one.jpg"), path("sideways.jpg")});
        checkStoreInStep({path("one.jpg"), path("sideways.jpg")});
        QCOMPARE(w_->ListView1->subItems(0), QStringList{"40 x 30"});
        QCOMPARE(w_->ListView1->subItems(1), QStringList{"30 x 40"});
        const QImage upright = w_->PhotoBitmaps[0]->image();
        const QImage turned = w_->PhotoBitmaps[1]->image();
        // Turned 90 degrees clockwise: the first column, read upwards, is the first row.
        for (int x = 0; x < 40; ++x)
            QCOMPARE(turned.pixel(0, x), upright.pixel(x, 29));
        for (int y = 0; y < 30; ++y)
            QCOMPARE(turned.pixel(29 - y, 0), upright.pixel(0, y));
    }

    // Memory of photos that go goes back to the system: after three rounds of adding twenty
    // photos of 9 to 12 MB of pixels each and letting them go, the resident memory is within
    // 100 MB of what it was before the first round. The photos go by "Clear" or by "Remove
    // selected", one after another; they are JPEGs as added, JPEGs put back in place of a tile
    // sheet (read again in the display's format) or run-length-encoded bitmaps (read in the
    // display's format too).
    void photosThatGoGiveMemoryBack_data() {
        QTest::addColumn<QString>("kind"); // jpeg, restored jpeg or rle
        QTest::addColumn<bool>("clear");   // "Clear", or "Remove selected" for each
        QTest::newRow("JPEG, cleared") << QStringLiteral("jpeg") << true;
        QTest::newRow("JPEG, removed") << QStringLiteral("jpeg") << false;
        QTest::newRow("JPEG put back, cleared") << QStringLiteral("restored jpeg") << true;
        QTest::newRow("run-length bitmap, cleared") << QStringLiteral("rle") << true;
        QTest::newRow("run-length bitmap, removed") << QStringLiteral("rle") << false;
    }
    void photosThatGoGiveMemoryBack() {
        QFETCH(QString, kind);
        QFETCH(bool, clear);
        const QString name = kind == QLatin1String("rle") ? QStringLiteral("memory%1.bmp")
                                                          : QStringLiteral("memory%1.jpg");
        const QString photo = path(name.arg(QStringLiteral("-source")));
        if (kind == QLatin1String("rle"))
            QVERIFY(writeFile(photo, runLengthBitmap(2000, 1500)));
        else
            QVERIFY(!makeJpeg(dir_.path(), QFileInfo(photo).fileName(), 2000, 1500, {}).isEmpty());
        QStringList twenty;
        for (int i = 0; i < 20; ++i) {
            twenty.append(path(name.arg(i)));
            QFile::remove(twenty.last());
            QVERIFY(QFile::copy(photo, twenty.last()));
        }
        const long before = residentKiB();
        QVERIFY(before > 0);
        QList<long> afterRounds;
        for (int round = 0; round < 3; ++round) {
            add(twenty);
            QCOMPARE(w_->PhotoBitmaps.count(), 20);
            QCOMPARE(w_->PhotoBitmaps[0]->width(), 2000);
            if (kind == QLatin1String("restored jpeg")) {
                // Each row marked as a tile sheet, then put back: the photo is read again.
                for (int i = 0; i < 20; ++i) {
                    w_->ListView1->appendSubItem(i, QStringLiteral("Duplicated"));
                    w_->ListView1->selectRow(i);
                    w_->Button4->click();
                    QCOMPARE(w_->ListView1->subItemCount(i), 1);
                }
                QCOMPARE(w_->PhotoBitmaps[0]->bitsPerPixel(), Bitmap::displayBitsPerPixel());
            }
            if (clear) {
                w_->Button3->click();
            } else {
                for (int i = 0; i < 20; ++i)
                    w_->Button2->click();
            }
            QCOMPARE(w_->PhotoBitmaps.count(), 0);
            afterRounds.append(residentKiB());
        }
        const long grown = afterRounds.last() - before;
        QVERIFY2(grown < 100 * 1024,
                 qPrintable(QStringLiteral("resident before %1 KiB, after each round %2, %3, %4")
                                .arg(before)
                                .arg(afterRounds[0])
                                .arg(afterRounds[1])
                                .arg(afterRounds[2])));
    }

    // Photos added while memory is plentiful stay in it; as it runs short (the cap lowered, as
    // another program taking memory would do), the store moves them to its file: the photos of
    // the list are complete once added. They are the same afterwards.
    void addedPhotosMoveToTheFileAsMemoryRunsShort() {
        constexpr qint64 MiB = qint64(1) << 20;
        MemoryGroup group(3072 * MiB);
        if (!group.ok())
            SKIP_OR_FAIL(group.error());
        const CacheHome cache(dir_.path());
        QVERIFY(group.enter());
        const QString photo = path(QStringLiteral("move-source.jpg"));
        QVERIFY(!makeJpeg(dir_.path(), QFileInfo(photo).fileName(), 2000, 1500, {}).isEmpty());
        QStringList eight;
        for (int i = 0; i < 8; ++i) {
            eight.append(path(QStringLiteral("move%1.jpg").arg(i)));
            QFile::remove(eight.last());
            QVERIFY(QFile::copy(photo, eight.last()));
        }
        const auto digests = [&] {
            QList<QByteArray> out;
            for (int i = 0; i < w_->PhotoBitmaps.count(); ++i) {
                QCryptographicHash hash(QCryptographicHash::Sha1);
                const QImage& image = w_->PhotoBitmaps[i]->image();
                hash.addData(QByteArrayView(reinterpret_cast<const char*>(image.constBits()),
                                            image.sizeInBytes()));
                out.append(hash.result());
            }
            return out;
        };
        add(eight);
        QCOMPARE(w_->PhotoBitmaps.count(), 8);
        const QList<QByteArray> before = digests();
        const pixelstore::Usage start = pixelstore::usage();
        QVERIFY(start.memoryBlocks >= 8);
        // Room for two photos less than the reserve of 256 MiB.
        const qint64 photoBytes = w_->PhotoBitmaps[0]->image().sizeInBytes();
        const pixelstore::GroupRoom room =
            pixelstore::controlGroupRoom(group.path(), group.path(), group.version());
        QVERIFY(group.setCap(room.cap - room.room + 256 * MiB - 2 * photoBytes));
        QTRY_VERIFY_WITH_TIMEOUT(pixelstore::usage().movedBlocks >= start.movedBlocks + 2, 10000);
        QCOMPARE(digests(), before);
        QCOMPARE(group.oomKills(), 0);
        w_->Button3->click(); // Clear
        QCOMPARE(w_->PhotoBitmaps.count(), 0);
    }

    void extensionRule_data() {
        QTest::addColumn<QString>("name");    // the file, made in the test folder
        QTest::addColumn<QString>("content"); // jpeg, bmp, png or text
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("result"); // the size text, or the error
        const QString jpeg = QStringLiteral("40 x 30");
        const QString bmp = QStringLiteral("21 x 11");
        const QString none = QStringLiteral("0 x 0");
        QTest::newRow(".Jpeg") << "rule.Jpeg"
                               << "jpeg"
                               << ".JPEG" << jpeg;
        QTest::newRow(".jpg") << "rule.jpg"
                              << "jpeg"
                              << ".JPG" << jpeg;
        QTest::newRow(".JPG") << "rule.JPG"
                              << "jpeg"
                              << ".JPG" << jpeg;
        QTest::newRow("two dots") << "holiday.tar.bmp"
                                  << "bmp"
                                  << ".BMP" << bmp;
        QTest::newRow("name is the extension") << ".bmp"
                                               << "bmp"
                                               << ".BMP" << bmp;
        QTest::newRow("dot in a folder name") << "photos.jpg/scan"
                                              << "jpeg"
                                              << "" << none;
        QTest::newRow("ends in a dot") << "rule."
                                       << "jpeg"
                                       << "." << none;
        QTest::newRow("no dot") << "rulejpg"
                                << "jpeg"
                                << "" << none;
        QTest::newRow("png") << "rule.png"
                             << "png"
                             << ".PNG" << none;
        QTest::newRow("jpg then png") << "rule.jpg.png"
                                      << "jpeg"
                                      << ".PNG" << none;
        QTest::newRow("non-ASCII letters stay") << "rule.\u017fvg"
                                                << "jpeg"
                                                << ".\u017fVG" << none;
        QTest::newRow("full-width letters") << "rule.\uff4a\uff50\uff47"
                                            << "jpeg"
                                            << ".\uff4a\uff50\uff47" << none;
        QTest::newRow("a JPEG named .bmp") << "jpeg.bmp"
                                           << "jpeg"
                                           << ".BMP" << invalidBitmapText();
        QTest::newRow("a bitmap named .jpg") << "bitmap.jpg"
                                             << "bmp"
                                             << ".JPG" << jpegErrorText(JERR_NO_SOI);
    }

    // Only the extension decides; a file of an unknown kind is an empty photo without an error.
    void extensionRule() {
        QFETCH(QString, name);
        QFETCH(QString, content);
        QFETCH(QString, extension);
        QFETCH(QString, result);
        const QString file = path(name);
        QDir().mkpath(QFileInfo(file).path());
        const QString source = content == "jpeg"  ? "one.jpg"
                               : content == "bmp" ? "two.bmp"
                                                  : "picture.png";
        QVERIFY(writeFile(file, readFile(path(source))));
        QCOMPARE(photoExtension(file), extension);
        Bitmap photo;
        const QString error = errorOf([&] { LoadPhotoFile(file, photo); });
        QCOMPARE(error.isEmpty() ? PhotoSizeText(photo) : error, result);
    }
};

QTEST_MAIN(TstPhotoLoading)
#include "tst_photoloading.moc"
