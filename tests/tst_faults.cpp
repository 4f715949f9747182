// Faults met on the photo page and the duplicate page, driven through the real window: a photo
// file that can no longer be read when "Un-duplicate" reads it again, a bad file at the end of a
// selection (among them headers that claim pictures far too large for memory), and a sheet wider
// than a bitmap's 32-bit width can say. Each time the user reads what went wrong, the store stays
// in step and the window goes on working.

#include "app/Application.h"
#include "app/MainUnit.h"
#include "photos/JpegDecoder.h"
#include "photos/LoadPhoto.h"
#include "platform/widgets/Cursor.h"
#include "tst_photofiles.h"
#include "tst_store.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include <cerrno>
#include <fcntl.h>
#include <jerror.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace corvane;
using namespace corvane::test;

namespace {

const QString unDuplicateCaption = QStringLiteral("Un-duplicate");

// Reads files as an ordinary user would while it lives: the file-system user of this thread
// becomes nobody, which also drops root's right to read what its permissions forbid.
class ReadAsNobody {
public:
    ReadAsNobody() { setfsuid(65534); }
    ~ReadAsNobody() { setfsuid(0); }
    ReadAsNobody(const ReadAsNobody&) = delete;
    ReadAsNobody& operator=(const ReadAsNobody&) = delete;
};

// How a photo file stops being readable.
enum class Fault { Folder, DanglingLink, LinkLoop, NoPermission };

// A file of a few hundred bytes whose header claims a picture of w x h pixels: a BMP of 8 x 6
// pixels at 24 bits, or a JPEG of 8 x 8 greys, with the size in the header changed.
QByteArray bmpClaiming(int w, int h) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    patternImage(8, 6).save(&buffer, "BMP");
    for (int i = 0; i < 4; ++i) {
        bytes[18 + i] = char((w >> (8 * i)) & 0xff);
        bytes[22 + i] = char((h >> (8 * i)) & 0xff);
    }
    return bytes;
}

QByteArray jpegClaiming(const QString& dir, int w, int h) {
    QByteArray bytes =
        readFile(makeJpeg(dir, QStringLiteral("small.jpg"), 8, 8,
                          {QStringLiteral("-grayscale"), QStringLiteral("-optimize")}));
    const qsizetype sof = bytes.indexOf(QByteArray("\xff\xc0", 2));
    if (sof < 0)
        return {};
    // The frame header: marker, length (2), precision (1), height (2), width (2).
    bytes[sof + 5] = char(h >> 8);
    bytes[sof + 6] = char(h & 0xff);
    bytes[sof + 7] = char(w >> 8);
    bytes[sof + 8] = char(w & 0xff);
    return bytes;
}

} // namespace

class TstFaults : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    std::unique_ptr<TFMain> w;

    QString path(const QString& name) const { return dir_.filePath(name); }

    // "Add..." with the files typed into the real dialog; a report that follows is read into
    // *report and closed.
    void add(const QStringList& paths, BoxSeen* report = nullptr) {
        FileChoice choice(paths);
        choice.report = report;
        const auto choosing = chooseFiles(choice);
        w->Button1->click();
        QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
    }

    // The selected photo put in its tile sheet's place with the page's settings.
    void duplicateSelected() {
        w->Button4->click();
        QCOMPARE(w->JvWizard1->activePage(), w->JvWizardInteriorPage2);
        w->Button5->click();
        QVERIFY(w->Button6->isEnabled());
        w->Button6->click();
        QCOMPARE(w->JvWizard1->activePage(), w->JvWizardInteriorPage1);
        QCOMPARE(w->Button4->text(), unDuplicateCaption);
    }

    // Presses a button whose handler fails; returns the report it showed.
    static BoxSeen reportOf(QPushButton* button) {
        BoxSeen report;
        const auto answer = answerBox(QStringLiteral("OK"), &report);
        button->click();
        return report;
    }

private Q_SLOTS:
    void initTestCase() {
        initApplication();
        QVERIFY(dir_.isValid());
        // Others may look into the folder; what they may read is each file's own business.
        QVERIFY(::chmod(QFile::encodeName(dir_.path()).constData(), 0755) == 0);
        QVERIFY(!makeJpeg(dir_.path(), QStringLiteral("one.jpg"), 40, 30, {}).isEmpty());
        QVERIFY(patternImage(21, 11, 2).save(path(QStringLiteral("two.bmp")), "BMP"));
    }
    void init() {
        w = std::make_unique<TFMain>();
        w->show();
        w->JvWizard1->setActivePage(w->JvWizardInteriorPage1);
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
    }
    void cleanup() {
        w.reset();
        QCOMPARE(screenCursor(), ScreenCursor::Default);
    }

    void unDuplicateWithUnreadableFile_data();
    void unDuplicateWithUnreadableFile();
    void badFileAtTheLastPlace_data();
    void badFileAtTheLastPlace();
    void sheetWiderThanABitmapCanBe();
};

void TstFaults::unDuplicateWithUnreadableFile_data() {
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a folder in its place") << Fault::Folder << QStringLiteral("Is a directory");
    QTest::newRow("a link to nowhere in its place")
        << Fault::DanglingLink << QStringLiteral("No such file or directory");
    QTest::newRow("a link to itself in its place")
        << Fault::LinkLoop << QStringLiteral("Too many levels of symbolic links");
    QTest::newRow("no permission to read it")
        << Fault::NoPermission << QStringLiteral("Permission denied");
}

// The file of a photo turned into a tile sheet cannot be read any more: "Un-duplicate" reports
// it, and the photo keeps its sheet, its mark and its size text, so it can be tried again.
void TstFaults::unDuplicateWithUnreadableFile() {
    QFETCH(Fault, fault);
    QFETCH(QString, reason);
    const QString photo = path(QStringLiteral("photo.bmp"));
    QFile::remove(photo);
    QDir(photo).removeRecursively();
    QVERIFY(patternImage(64, 48, 3).save(photo, "BMP"));
    add({path(QStringLiteral("one.jpg")), photo, path(QStringLiteral("two.bmp"))});
    w->ListView1->selectRow(1);
    duplicateSelected();
    const QImage sheet = w->PhotoBitmaps[1]->image();
    const QStringList marked{QStringLiteral("316 x 116"), QStringLiteral("Duplicated")};
    QCOMPARE(w->ListView1->subItems(1), marked);

    QVERIFY(QFile::remove(photo));
    const QByteArray name = QFile::encodeName(photo);
    std::unique_ptr<ReadAsNobody> asNobody;
    switch (fault) {
    case Fault::Folder:
        QVERIFY(QDir().mkdir(photo));
        break;
    case Fault::DanglingLink:
        QVERIFY(::symlink("/nonexistent/photo.bmp", name.constData()) == 0);
        break;
    case Fault::LinkLoop:
        QVERIFY(::symlink(name.constData(), name.constData()) == 0);
        break;
    case Fault::NoPermission:
        QVERIFY(patternImage(64, 48, 3).save(photo, "BMP"));
        QVERIFY(::chmod(name.constData(), 0) == 0);
        asNobody = std::make_unique<ReadAsNobody>();
        // Root reads anything; an ordinary reader must be refused, or this case proves nothing.
        QVERIFY2(::open(name.constData(), O_RDONLY) < 0 && errno == EACCES,
                 "the file stayed readable");
        break;
    }

    const BoxSeen report = reportOf(w->Button4);
    asNobody.reset();
    QVERIFY(report.shown);
    QCOMPARE(report.title, QStringLiteral("Corvane"));
    QCOMPARE(report.icon, QMessageBox::Critical);
    QCOMPARE(report.text, QStringLiteral("Cannot open file \"%1\". %2.").arg(photo, reason));
    QCOMPARE(w->ListView1->subItems(1), marked);
    QCOMPARE(w->PhotoBitmaps[1]->image(), sheet);
    QCOMPARE(w->Image1->picture().image(), sheet);
    QCOMPARE(w->ListView1->selectedIndex(), 1);
    QCOMPARE(w->Button4->text(), unDuplicateCaption);
    QCOMPARE(w->JvWizard1->activePage(), w->JvWizardInteriorPage1);
    QCOMPARE(storeMismatch(*w), QString());
    QCOMPARE(screenCursor(), ScreenCursor::Default);

    // The file is readable again: "Un-duplicate" now puts the photo back.
    QFile::remove(photo);
    QDir(photo).removeRecursively();
    QVERIFY(patternImage(64, 48, 3).save(photo, "BMP"));
    w->Button4->click();
    QCOMPARE(w->ListView1->subItems(1), QStringList{QStringLiteral("64 x 48")});
    QCOMPARE(w->PhotoBitmaps[1]->image().convertToFormat(QImage::Format_RGB888),
             patternImage(64, 48, 3));
    QCOMPARE(storeMismatch(*w), QString());
}

void TstFaults::badFileAtTheLastPlace_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    QTest::newRow("a BMP header claiming 100000 x 100000")
        << QStringLiteral("huge.bmp") << bmpClaiming(100000, 100000)
        << QStringLiteral("Not enough memory for a bitmap of 100000 x 100000 pixels");
    // A JPEG header holds sides of 16 bits; 65500 is the most the codec takes.
    QTest::newRow("a JPEG header claiming 65500 x 65500")
        << QStringLiteral("huge.jpg") << jpegClaiming(dir_.path(), 65500, 65500)
        << QStringLiteral("Not enough memory for a bitmap of 65500 x 65500 pixels");
    QTest::newRow("a JPEG header claiming 65535 x 65535")
        << QStringLiteral("huger.jpg") << jpegClaiming(dir_.path(), 65535, 65535)
        << jpegErrorText(JERR_IMAGE_TOO_BIG);
    QTest::newRow("a BMP cut off in its header")
        << QStringLiteral("cut.bmp") << bmpClaiming(8, 6).left(30)
        << QStringLiteral("Bitmap image is not valid");
}

// The last file of a selection fails: the ones before it stay, the last row is selected, the
// clean-up has run when the report shows; and the window goes on adding photos.
void TstFaults::badFileAtTheLastPlace() {
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    QVERIFY(content.size() > 0 && content.size() < 400);
    QVERIFY(writeFile(path(name), content));
    const QStringList good{path(QStringLiteral("one.jpg")), path(QStringLiteral("two.bmp"))};

    BoxSeen report;
    add(good + QStringList{path(name)}, &report);
    QVERIFY(report.shown);
    QCOMPARE(report.title, QStringLiteral("Corvane"));
    QCOMPARE(report.text, errorReportText(message));
    QCOMPARE(w->PhotoPaths, good);
    QCOMPARE(storeMismatch(*w), QString());
    QCOMPARE(w->ListView1->subItems(0), QStringList{QStringLiteral("40 x 30")});
    QCOMPARE(w->ListView1->subItems(1), QStringList{QStringLiteral("21 x 11")});
    QCOMPARE(w->ListView1->selectedIndex(), 1);
    QCOMPARE(w->Image1->picture().image(), w->PhotoBitmaps[1]->image());
    QVERIFY(w->JvWizardInteriorPage1->enabledButtons().contains(bkNext));
    QCOMPARE(w->ProgressBar1->maximum(), 3);
    QCOMPARE(w->ProgressBar1->value(), 0);
    QCOMPARE(screenCursor(), ScreenCursor::Default);

    add({path(QStringLiteral("one.jpg"))});
    QCOMPARE(w->PhotoPaths, good + QStringList{path(QStringLiteral("one.jpg"))});
    QCOMPARE(storeMismatch(*w), QString());
    QCOMPARE(w->ListView1->selectedIndex(), 2);
}

// A photo 21474837 pixels wide (a legal bitmap of 82 MiB) at 100 copies across with margins of
// 100: the sheet would be 2147493600 pixels wide, past what a 32-bit width holds. The report
// gives the true width, nothing wraps, and the window goes on.
void TstFaults::sheetWiderThanABitmapCanBe() {
    constexpr int wide = 21474837;
    add({path(QStringLiteral("one.jpg"))});
    Bitmap* photo = w->PhotoBitmaps.appendNew();
    photo->setSize(wide, 1);
    const QString widePath = path(QStringLiteral("wide.bmp"));
    w->PhotoPaths.append(widePath);
    const int row = w->ListView1->appendRow(photoFileName(widePath));
    w->ListView1->appendSubItem(row, PhotoSizeText(*photo));
    w->ListView1->selectRow(row);

    w->Button4->click();
    QCOMPARE(w->JvWizard1->activePage(), w->JvWizardInteriorPage2);
    w->JvSpinEdit1->setValue(100);
    w->JvSpinEdit2->setValue(1);
    w->JvSpinEdit4->setValue(100);
    const BoxSeen report = reportOf(w->Button5);
    QVERIFY(report.shown);
    QCOMPARE(report.text,
             QStringLiteral("Not enough memory for a bitmap of 2147493600 x 1 pixels."));
    QVERIFY(!w->Button6->isEnabled());
    QCOMPARE(w->Image2->picture().width(), wide);
    QCOMPARE(w->PhotoBitmaps[row]->width(), wide);
    QCOMPARE(storeMismatch(*w), QString());
    QCOMPARE(screenCursor(), ScreenCursor::Default);

    // Fewer copies fit: Done puts that sheet in the photo's place.
    w->JvSpinEdit1->setValue(2);
    w->Button5->click();
    QVERIFY(w->Button6->isEnabled());
    w->Button6->click();
    QCOMPARE(w->ListView1->subItems(row),
             (QStringList{QStringLiteral("42949774 x 1"), QStringLiteral("Duplicated")}));
    QCOMPARE(storeMismatch(*w), QString());
}

QTEST_MAIN(TstFaults)
#include "tst_faults.moc"
