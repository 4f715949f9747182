// The duplicate page driven through the real window: opening it, building sheets, Done, Cancel,
// a sheet too large, and putting photos back from their files.

#include "app/Application.h"
#include "app/MainUnit.h"
#include "duplicate/TileSheet.h"
#include "photos/LoadPhoto.h"
#include "platform/widgets/Cursor.h"
#include "support/EventGap.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace corvane;
using corvane::test::answerBox;
using corvane::test::BoxSeen;

namespace {

// A photo of noise: every copy and every margin of a sheet built from it can be told apart.
QImage noisePhoto(int w, int h, QImage::Format format = QImage::Format_RGB888) {
    // Drawn in RGB32 so that each pixel can be written as one QRgb; the format asked for is
    // produced only by the conversion at the end.
    QImage img(w, h, QImage::Format_RGB32);
    // The seed comes from the size alone, so two calls with the same size give the same picture.
    // For 640 x 480 it is 640 * 31 + 480 = 20320.
    QRandomGenerator random(uint(w * 31 + h));
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        // The mask clears the lowest bit of every channel, so a channel reaches 254 at most and no
        // pixel can equal the 255, 255, 255 expected of the margins.
        for (int x = 0; x < w; ++x)
            line[x] = 0xff000000u | (random.generate() & 0x00fefefeu); // never white
    }
    return img.convertToFormat(format);
}

// Button4 carries one of these two captions, and the caption tells which of its two actions the
// next click will perform.
const QString duplicateCaption = QStringLiteral("Duplicate this photo...");
const QString unDuplicateCaption = QStringLiteral("Un-duplicate");

} // namespace

// Each test function, and each row of a data table, gets its own window and temporary folder from
// init(). The tests add photos with addPhoto() or addFile(), work the pages through the window's
// own buttons, then compare the store, the list row and the two pictures.
class TstDuplicate : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void openingKeepsSettingsAndDisablesDone();
    void duplicateThenDone();
    void duplicateTwiceStoresTheLastSheet();
    void cancelChangesNothing();
    void sheetTooLarge();
    void unDuplicate_data();
    void unDuplicate();
    void unDuplicateAfterFileDeleted();
    void largePhotoWorkRunsBesideTheWindow_data();
    void largePhotoWorkRunsBesideTheWindow();

private:
    // Puts a photo into the store the way adding does, and selects its row.
    int addPhoto(const Bitmap& photo, const QString& path);
    int addPhoto(const QImage& image, const QString& path);
    // Unlike the addPhoto() overloads, which only record the path, this reads the photo from it,
    // so the file must already be there.
    int addFile(const QString& path);
    void setSettings(int across, int down, int marginX, int marginY);
    // Clicks as the window system delivers it: what lies at the button's place in the window gets
    // the click, so a button of a page that is not shown cannot be pressed.
    void click(QPushButton* button) {
        // The click goes to the window rather than to the button, so the button's centre has to be
        // mapped into the window's coordinates first.
        QTest::mouseClick(main->windowHandle(), Qt::LeftButton, {},
                          button->mapTo(main.get(), button->rect().center()));
    }

    std::unique_ptr<TFMain> main;
    std::unique_ptr<QTemporaryDir> dir;
};

void TstDuplicate::initTestCase() {
    initApplication();
}

// QtTest runs this before every test function and data row, and a check that fails here keeps that
// test from running.
void TstDuplicate::init() {
    main = std::make_unique<TFMain>();
    main->show();
    // The window must be active before a test starts, because QApplication::focusWidget() reports
    // a widget only in the active window, and duplicateThenDone() checks the focus.
    QVERIFY(QTest::qWaitForWindowActive(main.get()));
    main->JvWizard1->setActivePage(main->JvWizardInteriorPage1);
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
}

// The window goes first and the folder second, so the folder is removed from disk only when no
// window is left that holds paths into it.
void TstDuplicate::cleanup() {
    main.reset();
    dir.reset();
}

// Bitmap, path and list row are appended together and so share one index; the tests rely on this
// when they compare PhotoBitmaps[0] with subItems(0). Adding to one without the others would shift
// every later photo.
int TstDuplicate::addPhoto(const Bitmap& photo, const QString& path) {
    main->PhotoBitmaps.appendNew()->assign(photo);
    main->PhotoPaths.append(path);
    const int row = main->ListView1->appendRow(photoFileName(path));
    main->ListView1->appendSubItem(row, PhotoSizeText(photo));
    main->ListView1->selectRow(row);
    // The change handler is called directly, so the window has dealt with the new row, its size
    // text included, before the caller clicks anything.
    main->ListView1Change(main->ListView1);
    return row;
}

int TstDuplicate::addPhoto(const QImage& image, const QString& path) {
    Bitmap photo;
    // The bitmap is given the image's own depth, which is 24 for the RGB888 that noisePhoto()
    // returns by default.
    photo.setImage(image, image.depth());
    return addPhoto(photo, path);
}

int TstDuplicate::addFile(const QString& path) {
    Bitmap photo;
    LoadPhotoFile(path, photo);
    return addPhoto(photo, path);
}

// The margin boxes are numbered against their order here: JvSpinEdit4 takes the horizontal margin
// and JvSpinEdit3 the vertical one. Tests that never call this work with the starting settings, 4
// x 2 copies and margins of 20.
void TstDuplicate::setSettings(int across, int down, int marginX, int marginY) {
    main->JvSpinEdit1->setValue(across);
    main->JvSpinEdit2->setValue(down);
    main->JvSpinEdit4->setValue(marginX);
    main->JvSpinEdit3->setValue(marginY);
}

// The four settings all differ, so a value that ended up in the wrong box would show when the page
// is opened again.
void TstDuplicate::openingKeepsSettingsAndDisablesDone() {
    const QImage image = noisePhoto(64, 48);
    addPhoto(image, dir->filePath(QStringLiteral("a.bmp")));
    setSettings(3, 1, 5, 7);
    QVERIFY(main->Button4->isEnabled());
    QCOMPARE(main->Button4->text(), duplicateCaption);
    click(main->Button4);
    QCOMPARE(main->JvWizard1->activePage(), main->JvWizardInteriorPage2);
    QVERIFY(main->Image2->hasPicture());
    QCOMPARE(main->Image2->picture().image(), image);
    QVERIFY(!main->Button6->isEnabled());

    click(main->Button5);
    QVERIFY(main->Button6->isEnabled());
    // Margins lie only between copies, not around them: three copies need two margins, 3 * 64 + 2
    // * 5 = 202.
    QCOMPARE(main->Image2->picture().width(), 3 * 64 + 2 * 5);
    click(main->Button7);
    QCOMPARE(main->JvWizard1->activePage(), main->JvWizardInteriorPage1);

    // Back again: the settings are as they were left, and Done waits for a new sheet.
    click(main->Button4);
    QCOMPARE(main->JvWizard1->activePage(), main->JvWizardInteriorPage2);
    QCOMPARE(main->JvSpinEdit1->asInteger(), 3);
    QCOMPARE(main->JvSpinEdit2->asInteger(), 1);
    QCOMPARE(main->JvSpinEdit4->asInteger(), 5);
    QCOMPARE(main->JvSpinEdit3->asInteger(), 7);
    QVERIFY(!main->Button6->isEnabled());
    // Opening the page puts the photo itself back in the preview, in place of the 202 pixel wide
    // sheet left by the cancelled visit.
    QCOMPARE(main->Image2->picture().image(), image);
}

void TstDuplicate::duplicateThenDone() {
    const QImage image = noisePhoto(640, 480); // 24 bits per pixel, as a JPEG is added
    addPhoto(image, dir->filePath(QStringLiteral("photo.jpg")));
    QCOMPARE(main->JvSpinEdit1->asInteger(), 4); // the starting settings
    QCOMPARE(main->JvSpinEdit2->asInteger(), 2);
    QCOMPARE(main->JvSpinEdit4->asInteger(), 20);
    QCOMPARE(main->JvSpinEdit3->asInteger(), 20);
    click(main->Button4);
    click(main->Button5);
    QCOMPARE(screenCursor(), ScreenCursor::Default);
    QVERIFY(main->Button6->isEnabled());

    // The preview holds the sheet; the store is untouched.
    const Bitmap& preview = main->Image2->picture();
    // Four copies and three margins across give 4 * 640 + 3 * 20 = 2620; two copies and one margin
    // down give 2 * 480 + 20 = 980.
    QCOMPARE(preview.width(), 2620);
    QCOMPARE(preview.height(), 980);
    QCOMPARE(preview.bitsPerPixel(), Bitmap::displayBitsPerPixel());
    QCOMPARE(main->PhotoBitmaps[0]->image(), image);
    QCOMPARE(main->ListView1->subItems(0), QStringList{QStringLiteral("640 x 480")});
    // Kept as an image of its own, because Done empties the preview and the sheet is still needed
    // to check what was stored.
    const QImage sheet = preview.image();
    // Copies start every 640 + 20 = 660 pixels across and every 480 + 20 = 500 down. These are the
    // first copy, its diagonal neighbour, the last of the top row and the third of the bottom row;
    // each is checked near its first corner and at its last pixel.
    for (const QPoint& at : {QPoint(0, 0), QPoint(660, 500), QPoint(1980, 0), QPoint(1320, 500)}) {
        QCOMPARE(sheet.pixel(at + QPoint(3, 4)), image.pixel(3, 4));
        QCOMPARE(sheet.pixel(at + QPoint(639, 479)), image.pixel(639, 479));
    }
    // The points sit on the edges of the margins, where an error of one pixel would show: 640 and
    // 659 are the first and last columns of the first vertical margin, 480 and 499 the first and
    // last rows of the horizontal one. The last point is where two margins cross.
    for (const QPoint& margin :
         {QPoint(640, 0), QPoint(659, 979), QPoint(100, 480), QPoint(2619, 499), QPoint(1310, 490)})
        QCOMPARE(sheet.pixel(margin), qRgb(255, 255, 255));

    click(main->Button6);
    QCOMPARE(main->JvWizard1->activePage(), main->JvWizardInteriorPage1);
    QVERIFY(!main->Image2->hasPicture());
    const Bitmap& stored = *main->PhotoBitmaps[0];
    QCOMPARE(stored.width(), 2620);
    QCOMPARE(stored.height(), 980);
    QCOMPARE(stored.bitsPerPixel(), Bitmap::displayBitsPerPixel());
    QCOMPARE(stored.image(), sheet);
    QCOMPARE(main->ListView1->subItems(0),
             (QStringList{QStringLiteral("2620 x 980"), QStringLiteral("Duplicated")}));
    QCOMPARE(main->Image1->picture().image(), sheet);
    QCOMPARE(main->Button4->text(), unDuplicateCaption);
    QCOMPARE(QApplication::focusWidget(), main->ListView1);
}

void TstDuplicate::duplicateTwiceStoresTheLastSheet() {
    addPhoto(noisePhoto(640, 480), dir->filePath(QStringLiteral("photo.jpg")));
    click(main->Button4);
    click(main->Button5);
    QCOMPARE(main->Image2->picture().width(), 2620);
    setSettings(2, 2, 20, 20);
    click(main->Button5);
    // The second sheet is built from the stored photo, not from the sheet in the preview: 2 * 640
    // + 20 = 1300. Tiling the first sheet again would give 2 * 2620 + 20 = 5260.
    QCOMPARE(main->Image2->picture().width(), 1300);
    QCOMPARE(main->Image2->picture().height(), 980);
    click(main->Button6);
    QCOMPARE(main->PhotoBitmaps[0]->width(), 1300);
    QCOMPARE(main->PhotoBitmaps[0]->height(), 980);
    QCOMPARE(main->ListView1->subItems(0),
             (QStringList{QStringLiteral("1300 x 980"), QStringLiteral("Duplicated")}));
}

// Two photos are added and the second is used, so that work done on row 0 by mistake would be
// noticed.
void TstDuplicate::cancelChangesNothing() {
    const QImage image = noisePhoto(80, 60);
    addPhoto(noisePhoto(30, 20), dir->filePath(QStringLiteral("first.bmp")));
    addPhoto(image, dir->filePath(QStringLiteral("second.jpg")));
    click(main->Button4);
    click(main->Button5);
    const QImage sheet = main->Image2->picture().image();
    // With the starting settings, 4 * 80 + 3 * 20 = 380 and 2 * 60 + 20 = 140.
    QCOMPARE(sheet.size(), QSize(380, 140));
    click(main->Button7);
    QCOMPARE(main->JvWizard1->activePage(), main->JvWizardInteriorPage1);
    QCOMPARE(main->PhotoBitmaps.count(), 2);
    QCOMPARE(main->PhotoBitmaps[1]->image(), image);
    QCOMPARE(main->ListView1->subItems(1), QStringList{QStringLiteral("80 x 60")});
    QCOMPARE(main->ListView1->selectedIndex(), 1);
    QCOMPARE(main->Image2->picture().image(), sheet); // the page's preview stays as it was
    QCOMPARE(main->Button4->text(), duplicateCaption);
}

void TstDuplicate::sheetTooLarge() {
    const QImage image = noisePhoto(6000, 4000);
    addPhoto(image, dir->filePath(QStringLiteral("big.jpg")));
    click(main->Button4);
    setSettings(2, 1, 0, 0);
    click(main->Button5);
    QVERIFY(main->Button6->isEnabled());
    const QImage earlier = main->Image2->picture().image();
    QCOMPARE(earlier.size(), QSize(12000, 4000));

    // What the user sees when the report shows: the cursor is normal again by then.
    auto pressTooLarge = [&](BoxSeen& seen, ScreenCursor& cursorAtReport) {
        // Set up before the click, because the click does not return until the box has been
        // closed. Any modal window is closed, but only a message box is read, so an unexpected
        // window leaves seen as it was instead of hanging the test.
        const auto answer = test::whenModal([&](QWidget* modal) {
            cursorAtReport = screenCursor();
            if (auto* box = qobject_cast<QMessageBox*>(modal))
                seen = test::readBox(box);
            modal->close();
        });
        click(main->Button5);
    };
    // 100 * 6000 + 99 * 20 = 601980 across and 100 * 4000 + 99 * 20 = 401980 down, the figures
    // expected in the message.
    setSettings(100, 100, 20, 20);
    BoxSeen seen;
    // Starts as the hourglass, so the later check for the normal cursor can pass only if the
    // report really was seen.
    ScreenCursor cursorAtReport = ScreenCursor::HourGlass;
    pressTooLarge(seen, cursorAtReport);
    QVERIFY(seen.shown);
    QCOMPARE(seen.title, QStringLiteral("Corvane"));
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.text,
             QStringLiteral("Not enough memory for a bitmap of 601980 x 401980 pixels."));
    QCOMPARE(cursorAtReport, ScreenCursor::Default);
    QCOMPARE(screenCursor(), ScreenCursor::Default);
    QCOMPARE(main->Image2->picture().image(), earlier);
    QCOMPARE(main->PhotoBitmaps[0]->image(), image);

    // On a fresh visit Done starts disabled, and a failed sheet does not enable it.
    click(main->Button7);
    click(main->Button4);
    // Cleared so that the second report has to be seen for itself and the first cannot stand in
    // for it.
    seen = BoxSeen();
    pressTooLarge(seen, cursorAtReport);
    QVERIFY(seen.shown);
    QVERIFY(!main->Button6->isEnabled());
    QCOMPARE(main->Image2->picture().image(), image);

    // The program goes on.
    setSettings(1, 1, 0, 0);
    click(main->Button5);
    QVERIFY(main->Button6->isEnabled());
    click(main->Button6);
    // A single copy without margins has the photo's own size, yet the row is still marked as
    // duplicated.
    QCOMPARE(main->ListView1->subItems(0),
             (QStringList{QStringLiteral("6000 x 4000"), QStringLiteral("Duplicated")}));
}

// An empty size marks a file that cannot be read as a photo; unDuplicate() then writes plain text
// and expects the sheet to stay.
void TstDuplicate::unDuplicate_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("restoredBpp");
    QTest::addColumn<QSize>("size");
    // A JPEG comes back in the display's colour format, not the 24 bits it was added with.
    QTest::newRow("jpeg") << QStringLiteral("photo.jpg") << Bitmap::displayBitsPerPixel()
                          << QSize(640, 480);
    QTest::newRow("jpeg, upper-case extension")
        << QStringLiteral("PHOTO.JPEG") << Bitmap::displayBitsPerPixel() << QSize(64, 48);
    QTest::newRow("bmp keeps its own format")
        << QStringLiteral("photo.bmp") << 24 << QSize(640, 480);
    // A file of no known extension was an empty photo; nothing is read of it again, so it keeps
    // its sheet of white margins.
    QTest::newRow("unknown extension")
        << QStringLiteral("notes.txt") << Bitmap::displayBitsPerPixel() << QSize(0, 0);
}

void TstDuplicate::unDuplicate() {
    QFETCH(QString, name);
    QFETCH(int, restoredBpp);
    QFETCH(QSize, size);
    const QString path = dir->filePath(name);
    const bool readable = !size.isEmpty();
    if (!readable) {
        QFile text(path);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("not a photo\n");
    } else {
        // The name is lowered before the test, and the format is passed to save() explicitly, so
        // the extension's case has no part in how the file is written.
        const QByteArray format = name.toLower().endsWith(QLatin1String(".bmp")) ? "BMP" : "JPEG";
        QVERIFY(noisePhoto(size.width(), size.height()).save(path, format.constData()));
    }
    addFile(path);
    QCOMPARE(PhotoSizeText(*main->PhotoBitmaps[0]),
             QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()));

    click(main->Button4);
    click(main->Button5);
    click(main->Button6);
    // A copy, since un-duplicating may replace the stored bitmap and the sheet is compared
    // afterwards.
    const Bitmap sheet = *main->PhotoBitmaps[0];
    // Three margins across and one down at the starting settings. The empty photo therefore still
    // gives a sheet of 60 x 20, made of margins alone.
    QCOMPARE(sheet.width(), size.width() * 4 + 60);
    QCOMPARE(sheet.height(), size.height() * 2 + 20);
    QCOMPARE(main->ListView1->subItemCount(0), 2);
    QCOMPARE(main->Button4->text(), unDuplicateCaption);

    // The same button now un-duplicates, and it does so without leaving the first page.
    click(main->Button4);
    QCOMPARE(main->JvWizard1->activePage(), main->JvWizardInteriorPage1);
    const Bitmap& restored = *main->PhotoBitmaps[0];
    // The mark goes, and the size text is the restored bitmap's: the photo's own, or the sheet's
    // when nothing was read.
    const QSize expected = readable ? size : QSize(sheet.width(), sheet.height());
    QCOMPARE(main->ListView1->subItems(0),
             QStringList{QStringLiteral("%1 x %2").arg(expected.width()).arg(expected.height())});
    QCOMPARE(main->Button4->text(), duplicateCaption);
    QCOMPARE(restored.width(), expected.width());
    QCOMPARE(restored.height(), expected.height());
    QCOMPARE(restored.bitsPerPixel(), restoredBpp);
    if (readable) {
        Bitmap fromFile;
        // The comparison is with a fresh decoding of the file and not with the noise it was saved
        // from, because JPEG does not keep pixels exactly.
        LoadPhotoFile(path, fromFile, JpegTarget::DisplayFormat);
        QCOMPARE(restored.image(), fromFile.image());
    } else {
        QCOMPARE(restored.image(), sheet.image());
    }
    QCOMPARE(main->Image1->picture().image(), restored.image());
    QCOMPARE(screenCursor(), ScreenCursor::Default);
}

void TstDuplicate::unDuplicateAfterFileDeleted() {
    const QString path = dir->filePath(QStringLiteral("gone.bmp"));
    QVERIFY(noisePhoto(64, 48).save(path, "BMP"));
    addFile(path);
    click(main->Button4);
    click(main->Button5);
    click(main->Button6);
    const QImage sheet = main->PhotoBitmaps[0]->image();
    const QStringList marked = {QStringLiteral("316 x 116"), QStringLiteral("Duplicated")};
    QCOMPARE(main->ListView1->subItems(0), marked);
    QVERIFY(QFile::remove(path));

    BoxSeen seen;
    // In place before the click, which returns only after the box has been answered.
    const auto answer = answerBox(QStringLiteral("OK"), &seen);
    click(main->Button4);
    QVERIFY(seen.shown);
    QCOMPARE(seen.title, QStringLiteral("Corvane"));
    QVERIFY2(seen.text.startsWith(QStringLiteral("Cannot open file \"%1\". ").arg(path)),
             qPrintable(seen.text));
    // A failed read leaves everything as it was: the mark, the sheet and the caption, which is
    // what makes another try possible.
    QCOMPARE(main->ListView1->subItems(0), marked);
    QCOMPARE(main->PhotoBitmaps[0]->image(), sheet);
    QCOMPARE(main->Button4->text(), unDuplicateCaption);

    // Once the file is back, "Un-duplicate" can be tried again.
    QVERIFY(noisePhoto(64, 48).save(path, "BMP"));
    click(main->Button4);
    QCOMPARE(main->ListView1->subItems(0), QStringList{QStringLiteral("64 x 48")});
}

// Travels through the data table as an int and is cast back in the test.
enum class LargeStep { Open, Duplicate, UnDuplicate };

void TstDuplicate::largePhotoWorkRunsBesideTheWindow_data() {
    QTest::addColumn<int>("step");
    QTest::newRow("opening the page shows the photo") << int(LargeStep::Open);
    QTest::newRow("duplicate builds and shows the sheet") << int(LargeStep::Duplicate);
    QTest::newRow("un-duplicate decodes the file") << int(LargeStep::UnDuplicate);
}

// The work on a large photo (its picture scaled for the page's preview, its sheet, its file
// decoded again) runs beside the window: the window's event loop runs while the button's handler
// waits for it, under the hourglass, and the handler's results are what they are without it.
void TstDuplicate::largePhotoWorkRunsBesideTheWindow() {
    QFETCH(int, step);
    const QString path = dir->filePath(QStringLiteral("large.jpg"));
    QVERIFY(noisePhoto(3000, 2000).save(path, "JPEG"));
    addFile(path);
    // Copied before any step runs, as the expected results are made from the photo and the store
    // may hold the sheet by then.
    const Bitmap photo = *main->PhotoBitmaps[0];
    setSettings(2, 1, 0, 0);
    test::StepTicks seen;
    switch (LargeStep(step)) {
    case LargeStep::Open:
        // The button's click() runs its handler before it returns, so the ticks cover the handler
        // and not the delivery of a mouse event.
        seen = test::ticksDuring([&] { main->Button4->click(); });
        QCOMPARE(main->JvWizard1->activePage(), main->JvWizardInteriorPage2);
        QCOMPARE(main->Image2->picture().image(), photo.image());
        break;
    case LargeStep::Duplicate: {
        click(main->Button4);
        seen = test::ticksDuring([&] { main->Button5->click(); });
        Bitmap sheet;
        // The expected sheet is built by calling buildTileSheet() directly with the same layout,
        // two across, one down and no margins.
        buildTileSheet(photo, TileLayout{2, 1, 0, 0}, sheet);
        QCOMPARE(main->Image2->picture().image(), sheet.image());
        QVERIFY(main->Button6->isEnabled());
        break;
    }
    case LargeStep::UnDuplicate: {
        click(main->Button4);
        click(main->Button5);
        click(main->Button6);
        // Makes sure that the sheet, 2 * 3000 wide, was stored; otherwise the next click would
        // open the page instead of un-duplicating.
        QCOMPARE(main->PhotoBitmaps[0]->width(), 6000);
        seen = test::ticksDuring([&] { main->Button4->click(); });
        Bitmap fromFile;
        LoadPhotoFile(path, fromFile, JpegTarget::DisplayFormat);
        QCOMPARE(main->PhotoBitmaps[0]->image(), fromFile.image());
        QCOMPARE(main->ListView1->subItems(0), QStringList{QStringLiteral("3000 x 2000")});
        break;
    }
    }
    QVERIFY2(seen.besideTicks > 0, "the window's event loop did not run while the handler worked");
    // Equal counts mean that no tick was seen without the hourglass.
    QCOMPARE(seen.hourglassTicks, seen.ticks);
    QCOMPARE(screenCursor(), ScreenCursor::Default);
}

QTEST_MAIN(TstDuplicate)
#include "tst_duplicate.moc"
