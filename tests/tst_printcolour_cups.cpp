// Printed colours read back from the printed page, on a print server of the test's own:
// - a PDF queue (cups-pdf), its PDF rasterised with pdftoppm;
// - CUPS's IPP Everywhere simulator started as a colour photo printer (-s 10,5), which receives
//   8-bit sRGB PWG raster at 600 dots per inch and offers borderless photo paper.
// The photos are grids of big flat patches; the centre of each patch on the printed page is
// compared with reference values made outside the program: the values libjpeg's djpeg decodes
// from the file, and those converted by Little CMS's own transicc from Adobe RGB (1998) to sRGB
// (relative colorimetric with black-point compensation, as the program converts).
// Both paths carry untagged values through as they are (untaggedPhotoPrintsItsOwnValues measures
// it: 0 levels on either when this was written), so a tagged photo's printed patches are compared
// with the reference directly (1 level at most on either when this was written; 2 allowed). Each
// test notes the difference it measured.
//
// Also here: the picture of the page in the confirmation box against the page the printer
// received, and "Full page stretching" on borderless photo paper.

#include "app/Application.h"
#include "app/MainUnit.h"
#include "platform/printing/Printer.h"
#include "support/IppEverywhere.h"
#include "support/PwgRaster.h"
#include "support/TestSupport.h"
#include "support/WholeStacks.h"
#include "tst_photofiles.h"
#include "tst_printing.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTimer>

using namespace corvane;
using namespace corvane::test;

namespace {

LoopbackPrintServer* server = nullptr;
IppEverywherePrinter* simulator = nullptr;

const QString pdfQueue = QStringLiteral("pdf-colour");
const QString ippQueue = QStringLiteral("ipp-colour"); // A4, in colour
const QString ipp4x6 = QStringLiteral("ipp-4x6");      // 4 x 6 inches, borderless
const QString ipp5x7 = QStringLiteral("ipp-5x7");      // 5 x 7 inches, borderless
const QString jobTitle = QStringLiteral("Corvane Job");
const QString question = QStringLiteral("Do you want to print the image with theses settings ?");
const QString adobeProfile = QStringLiteral("/usr/share/color/icc/colord/AdobeRGB1998.icc");

// The patches of the photos, three across and two down, each 64 pixels square (whole blocks of
// the JPEG files, which keep them flat). In Adobe RGB they all lie inside sRGB, and each differs
// from its sRGB conversion by several levels in at least one channel.
constexpr int patchSide = 64;
constexpr int patchColumns = 3;
constexpr int patchRows = 2;
const QColor patchValues[patchColumns * patchRows] = {QColor(90, 130, 110),  QColor(150, 110, 90),
                                                      QColor(110, 140, 180), QColor(120, 90, 130),
                                                      QColor(60, 90, 70),    QColor(140, 160, 100)};

// The most a printed patch may differ from its reference, per channel, in levels.
constexpr int colourTolerance = 2;

QImage patchesPhoto() {
    QImage image(patchSide * patchColumns, patchSide * patchRows, QImage::Format_RGB888);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, patchValues[(y / patchSide) * patchColumns + x / patchSide]);
    return image;
}

// The colours at the centres of a grid of columns x rows patches filling box, each the mean of a
// small square (a tenth of the patch's side) around the centre, row by row.
QList<QColor> patchCentres(const QImage& picture, const QRectF& box, int columns, int rows) {
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    const int half = std::max(0, int(std::min(box.width() / columns, box.height() / rows) / 20));
    QList<QColor> found;
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i) {
            const int cx = int(box.left() + (i + 0.5) * box.width() / columns);
            const int cy = int(box.top() + (j + 0.5) * box.height() / rows);
            long sum[3] = {0, 0, 0};
            long n = 0;
            for (int y = cy - half; y <= cy + half; ++y)
                for (int x = cx - half; x <= cx + half; ++x) {
                    const QRgb p = rgb.pixel(x, y);
                    sum[0] += qRed(p);
                    sum[1] += qGreen(p);
                    sum[2] += qBlue(p);
                    ++n;
                }
            found.append(QColor(int((sum[0] + n / 2) / n), int((sum[1] + n / 2) / n),
                                int((sum[2] + n / 2) / n)));
        }
    return found;
}

QString colourText(const QColor& c) {
    return QStringLiteral("(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

// The largest difference of one channel between two lists of colours; -1 when their lengths
// differ.
int largestDifference(const QList<QColor>& a, const QList<QColor>& b) {
    if (a.size() != b.size())
        return -1;
    int most = 0;
    for (int i = 0; i < a.size(); ++i)
        most =
            std::max({most, std::abs(a[i].red() - b[i].red()),
                      std::abs(a[i].green() - b[i].green()), std::abs(a[i].blue() - b[i].blue())});
    return most;
}

QString coloursText(const QList<QColor>& seen, const QList<QColor>& expected) {
    QString text;
    for (int i = 0; i < std::max(seen.size(), expected.size()); ++i)
        text += QStringLiteral("\n  patch %1: printed %2, expected %3")
                    .arg(i)
                    .arg(colourText(seen.value(i)), colourText(expected.value(i)));
    return text;
}

// The patch values a file holds, as djpeg decodes them.
QList<QColor> decodedPatches(const QString& jpeg) {
    int code = -1;
    const QImage decoded =
        readPnm(run(QStringLiteral("djpeg"), {QStringLiteral("-pnm"), jpeg}, &code));
    if (code != 0 || decoded.isNull())
        return {};
    return patchCentres(decoded, QRectF(decoded.rect()), patchColumns, patchRows);
}

// The colours converted from Adobe RGB (1998) to sRGB by transicc, rounded to whole levels.
QList<QColor> adobeToSrgb(const QList<QColor>& colours) {
    QProcess p;
    p.start(QStringLiteral("transicc"),
            {QStringLiteral("-i"), adobeProfile, QStringLiteral("-o"), QStringLiteral("*sRGB"),
             QStringLiteral("-t"), QStringLiteral("1"), QStringLiteral("-b"),
             QStringLiteral("-n")});
    QByteArray input;
    for (const QColor& c : colours)
        input += QStringLiteral("%1 %2 %3\n").arg(c.red()).arg(c.green()).arg(c.blue()).toLatin1();
    p.write(input);
    p.closeWriteChannel();
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    QList<QColor> out;
    for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> numbers = line.simplified().split(' ');
        if (numbers.size() != 3)
            continue;
        int v[3];
        for (int i = 0; i < 3; ++i) {
            bool ok = false;
            v[i] = int(std::lround(numbers[i].toDouble(&ok)));
            if (!ok)
                return {};
        }
        out.append(QColor(v[0], v[1], v[2]));
    }
    return out.size() == colours.size() ? out : QList<QColor>();
}

QString rectText(const QRect& r) {
    return QStringLiteral("(%1, %2) %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The photo's place on the picture of the page: the bounding box of the pixels inside the paper
// (sheet, the paper's frame excluded) that are neither white nor the dashed line of the printable
// area.
QRect photoOnPicture(const QImage& picture, const QRect& sheet) {
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    const QColor dash(0x30, 0x60, 0xc0);
    QRect box;
    for (int y = sheet.top(); y <= sheet.bottom(); ++y)
        for (int x = sheet.left(); x <= sheet.right(); ++x) {
            const QRgb p = rgb.pixel(x, y);
            const bool white = qRed(p) >= 240 && qGreen(p) >= 240 && qBlue(p) >= 240;
            const bool dashed = std::abs(qRed(p) - dash.red()) <= 12 &&
                                std::abs(qGreen(p) - dash.green()) <= 12 &&
                                std::abs(qBlue(p) - dash.blue()) <= 12;
            if (!white && !dashed)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

// The paper on the picture: the white rectangle inside the frame, found from the middle of the
// picture outwards along its middle lines.
QRect paperOnPicture(const QImage& picture) {
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    const QColor ground(0xd0, 0xd0, 0xd0);
    const auto isGround = [&](int x, int y) { return QColor(rgb.pixel(x, y)) == ground; };
    int left = 0, right = rgb.width() - 1, top = 0, bottom = rgb.height() - 1;
    const int my = rgb.height() / 2, mx = rgb.width() / 2;
    while (left < mx && isGround(left, my))
        ++left;
    while (right > mx && isGround(right, my))
        --right;
    while (top < my && isGround(mx, top))
        ++top;
    while (bottom > my && isGround(mx, bottom))
        --bottom;
    // One pixel of frame on each side.
    return QRect(QPoint(left + 1, top + 1), QPoint(right - 1, bottom - 1));
}

} // namespace

class TstPrintColourCups : public QObject {
    Q_OBJECT

    std::unique_ptr<TFMain> w;
    QTemporaryDir files;
    QString adobeJpeg;         // the patches in Adobe RGB (1998), the profile embedded
    QString plainJpeg;         // the same values, untagged
    QList<QColor> adobeStored; // the values the files hold, as djpeg decodes them
    QList<QColor> plainStored;
    QList<QColor> adobeInSrgb; // adobeStored converted by transicc
    QList<int> pdfJobs;        // jobs whose PDF is removed after the test

    // A window with the photo file added as "Add..." adds it, walked to the print-options page with
    // a print type (0 maximum size, 1 full page, 2 custom dimensions), on a printer.
    void openOptions(const QString& photoFile, int printType, const QString& printer) {
        w = std::make_unique<TFMain>();
        w->show();
        addPhotoFile(photoFile);
        w->JvWizard1->setActivePage(w->JvWizardInteriorPage1);
        walkToOptions(printType, printer);
    }
    void addPhotoFile(const QString& path) {
        Bitmap* bitmap = w->PhotoBitmaps.appendNew();
        LoadPhotoFile(path, *bitmap);
        w->PhotoPaths.append(path);
        const int row = w->ListView1->appendRow(photoFileName(path));
        w->ListView1->appendSubItem(row, PhotoSizeText(*bitmap));
        w->JvWizardInteriorPage1->setButtonEnabled(bkNext, true);
    }
    void walkToOptions(int printType, const QString& printer) {
        w->JvWizard1->pressButton(bkNext);
        QRadioButton* types[] = {w->RadioButton1, w->RadioButton2, w->RadioButton3};
        types[printType]->click();
        w->JvWizard1->pressButton(bkNext);
        QCOMPARE(w->JvWizard1->activePage(), w->JvWizardInteriorPage4);
        // The list arrives once the page is on the screen.
        QTRY_VERIFY(w->ComboBox1->findText(printer) >= 0);
        // The printer object outlives the window and keeps what an earlier test set on it:
        // choosing another printer first starts it from its own defaults.
        QVERIFY(choosePrinterIn(*w, printer == pdfQueue ? ippQueue : pdfQueue));
        QVERIFY(choosePrinterIn(*w, printer));
        QCOMPARE(Printer::instance().printerName(), printer);
        QCOMPARE(Printer::instance().orientation(), Orientation::Portrait);
    }

    // What the confirmation box showed, and the picture of the page it held.
    struct Confirmation {
        BoxSeen box;
        QImage picture;
    };

    // Presses "Print..." with Yes; the job the server completed for it. The confirmation box and
    // its picture go to *seen.
    int print(Confirmation* seen = nullptr) {
        const int before = lastServerJobId();
        const PrintBoxes boxes = pressPrint(*w, QStringLiteral("&Yes"));
        const BoxSeen& report = boxes.report;
        if (seen) {
            seen->box = boxes.confirmation;
            seen->picture = boxes.picture;
        }
        [&] { QVERIFY2(!report.shown, qPrintable(report.text)); }();
        [&] { QVERIFY(waitForIdleServer()); }();
        const QList<ServerJob> done = completedJobsAfter(before, jobTitle);
        [&] { QCOMPARE(done.size(), 1); }();
        return done.value(0).id;
    }
    // Prints on the simulator; the page it received.
    PwgPage printOnSimulator(Confirmation* seen = nullptr) {
        const int known = int(simulator->jobFiles().size());
        print(seen);
        if (QTest::currentTestFailed())
            return {};
        const QString file = simulator->waitForJob(known);
        QString error;
        const QList<PwgPage> pages = readPwgRaster(file, &error);
        [&] { QVERIFY2(pages.size() == 1, qPrintable(file + QLatin1Char(' ') + error)); }();
        return pages.value(0);
    }
    // Prints on the PDF queue; its page rasterised at the resolution, as RGB888.
    QImage printOnPdfQueue(int dpi) {
        const int id = print();
        if (QTest::currentTestFailed())
            return {};
        pdfJobs.append(id);
        const QString pdf = pdfOfJob(id);
        [&] { QVERIFY2(!pdf.isEmpty(), qPrintable(QStringLiteral("no PDF of job %1").arg(id))); }();
        return pdf.isEmpty() ? QImage()
                             : rasterise(pdf, dpi).convertToFormat(QImage::Format_RGB888);
    }
    // Prints and reads the patches of a grid of columns x rows from the printed page: the photo
    // is the ink on the page.
    QList<QColor> printedPatches(const QString& printer, int columns, int rows) {
        QImage page;
        if (printer == pdfQueue) {
            page = printOnPdfQueue(50);
        } else {
            const PwgPage pwg = printOnSimulator();
            [&] {
                // 8-bit sRGB.
                QCOMPARE(pwg.colorSpace, 19);
                QCOMPARE(pwg.bitsPerPixel, 24);
            }();
            page = pwg.image;
        }
        if (QTest::currentTestFailed() || page.isNull())
            return {};
        const QRect ink = inkBox(page);
        [&] { QVERIFY(!ink.isEmpty()); }();
        return ink.isEmpty() ? QList<QColor>() : patchCentres(page, ink, columns, rows);
    }

private Q_SLOTS:
    void initTestCase();
    void cleanup() {
        w.reset();
        removePdfsOfJobs(pdfJobs);
        QVERIFY(waitForIdleServer());
    }

    void untaggedPhotoPrintsItsOwnValues_data();
    void untaggedPhotoPrintsItsOwnValues();
    void adobeRgbPhotoPrintsInSrgb_data();
    void adobeRgbPhotoPrintsInSrgb();
    void tileSheetOfAdobeRgbPhotoPrintsInSrgb_data();
    void tileSheetOfAdobeRgbPhotoPrintsInSrgb();
    void confirmationPictureShowsThePrintedPage_data();
    void confirmationPictureShowsThePrintedPage();
    void fullPageReachesEveryEdgeOfBorderlessPaper_data();
    void fullPageReachesEveryEdgeOfBorderlessPaper();
};

void TstPrintColourCups::initTestCase() {
    initApplication();
    QVERIFY2(server->answers(), qPrintable(server->errorLog()));
    QVERIFY2(simulator->answers(), qPrintable(simulator->log()));
    QString said;
    QVERIFY2(server->addIppQueue(ippQueue, simulator->uri(),
                                 {QStringLiteral("PageSize=A4"),
                                  QStringLiteral("media=iso_a4_210x297mm"),
                                  QStringLiteral("ColorModel=RGB")},
                                 &said),
             qPrintable(said));
    QVERIFY2(server->addIppQueue(
                 ipp4x6, simulator->uri(),
                 {QStringLiteral("PageSize=4x6.Borderless"), QStringLiteral("ColorModel=RGB")},
                 &said),
             qPrintable(said));
    QVERIFY2(server->addIppQueue(
                 ipp5x7, simulator->uri(),
                 {QStringLiteral("PageSize=5x7.Borderless"), QStringLiteral("ColorModel=RGB")},
                 &said),
             qPrintable(said));
    QVERIFY(server->addPdfQueue(pdfQueue));
    QTRY_VERIFY_WITH_TIMEOUT(
        QPrinterInfo::printerInfo(ippQueue).defaultPageSize().id() == QPageSize::A4, 10000);

    // The photo files: the patches with the Adobe RGB profile embedded (ImageMagick embeds it
    // without converting the values), and untagged; quality 100 without subsampling keeps the
    // flat patches' values.
    const QString raw = files.filePath(QStringLiteral("patches.ppm"));
    QVERIFY(writePpm(raw, patchesPhoto()));
    adobeJpeg = files.filePath(QStringLiteral("adobe.jpg"));
    plainJpeg = files.filePath(QStringLiteral("plain.jpg"));
    const QStringList quality{QStringLiteral("-quality"), QStringLiteral("100"),
                              QStringLiteral("-sampling-factor"), QStringLiteral("1x1")};
    int code = -1;
    run(QStringLiteral("convert"),
        QStringList{raw, QStringLiteral("-profile"), adobeProfile} + quality +
            QStringList{adobeJpeg},
        &code);
    QCOMPARE(code, 0);
    run(QStringLiteral("convert"),
        QStringList{raw, QStringLiteral("-strip")} + quality + QStringList{plainJpeg}, &code);
    QCOMPARE(code, 0);
    adobeStored = decodedPatches(adobeJpeg);
    plainStored = decodedPatches(plainJpeg);
    QCOMPARE(adobeStored.size(), patchColumns * patchRows);
    QCOMPARE(plainStored.size(), patchColumns * patchRows);
    adobeInSrgb = adobeToSrgb(adobeStored);
    QCOMPARE(adobeInSrgb.size(), patchColumns * patchRows);
    // The patches tell converted from unconverted: each is some levels off in one channel at
    // least, well beyond the tolerance.
    for (int i = 0; i < adobeStored.size(); ++i)
        QVERIFY2(largestDifference({adobeStored[i]}, {adobeInSrgb[i]}) > 3 * colourTolerance,
                 qPrintable(coloursText({adobeInSrgb[i]}, {adobeStored[i]})));
    // In gamut: no channel of the reference at either end.
    for (const QColor& c : adobeInSrgb)
        for (int v : {c.red(), c.green(), c.blue()})
            QVERIFY2(v > 10 && v < 245, qPrintable(colourText(c)));
}

void TstPrintColourCups::untaggedPhotoPrintsItsOwnValues_data() {
    QTest::addColumn<QString>("printer");
    QTest::newRow("PDF queue") << pdfQueue;
    QTest::newRow("IPP Everywhere, sRGB raster") << ippQueue;
}

void TstPrintColourCups::untaggedPhotoPrintsItsOwnValues() {
    QFETCH(QString, printer);
    openOptions(plainJpeg, 0, printer);
    QVERIFY(!w->PhotoBitmaps[0]->colourSpace());
    const QList<QColor> printed = printedPatches(printer, patchColumns, patchRows);
    const int most = largestDifference(printed, plainStored);
    qInfo("untagged on %s: at most %d levels from the file's values", qPrintable(printer), most);
    QVERIFY2(most >= 0 && most <= colourTolerance, qPrintable(coloursText(printed, plainStored)));
}

void TstPrintColourCups::adobeRgbPhotoPrintsInSrgb_data() {
    untaggedPhotoPrintsItsOwnValues_data();
}

void TstPrintColourCups::adobeRgbPhotoPrintsInSrgb() {
    QFETCH(QString, printer);
    openOptions(adobeJpeg, 0, printer);
    QVERIFY(w->PhotoBitmaps[0]->colourSpace());
    const QList<QColor> printed = printedPatches(printer, patchColumns, patchRows);
    const int most = largestDifference(printed, adobeInSrgb);
    qInfo("Adobe RGB on %s: at most %d levels from transicc's sRGB", qPrintable(printer), most);
    QVERIFY2(most >= 0 && most <= colourTolerance, qPrintable(coloursText(printed, adobeInSrgb)));
}

void TstPrintColourCups::tileSheetOfAdobeRgbPhotoPrintsInSrgb_data() {
    untaggedPhotoPrintsItsOwnValues_data();
}

// A tile sheet of two copies side by side, nothing between them: twice the patches across.
void TstPrintColourCups::tileSheetOfAdobeRgbPhotoPrintsInSrgb() {
    QFETCH(QString, printer);
    w = std::make_unique<TFMain>();
    w->show();
    addPhotoFile(adobeJpeg);
    w->JvWizard1->setActivePage(w->JvWizardInteriorPage1);
    w->ListView1->selectRow(0);
    w->Button4->click();
    QCOMPARE(w->JvWizard1->activePage(), w->JvWizardInteriorPage2);
    w->JvSpinEdit1->setValue(2); // across
    w->JvSpinEdit2->setValue(1); // down
    w->JvSpinEdit4->setValue(0); // between columns
    w->JvSpinEdit3->setValue(0); // between rows
    w->Button5->click();
    w->Button6->click();
    QCOMPARE(w->JvWizard1->activePage(), w->JvWizardInteriorPage1);
    QCOMPARE(w->ListView1->subItems(0), (QStringList{"384 x 128", "Duplicated"}));
    walkToOptions(0, printer);
    const QList<QColor> printed = printedPatches(printer, 2 * patchColumns, patchRows);
    QList<QColor> expected;
    for (int row = 0; row < patchRows; ++row)
        for (int copy = 0; copy < 2; ++copy)
            expected << adobeInSrgb.mid(row * patchColumns, patchColumns);
    const int most = largestDifference(printed, expected);
    qInfo("tile sheet of Adobe RGB on %s: at most %d levels from transicc's sRGB",
          qPrintable(printer), most);
    QVERIFY2(most >= 0 && most <= colourTolerance, qPrintable(coloursText(printed, expected)));
}

void TstPrintColourCups::confirmationPictureShowsThePrintedPage_data() {
    QTest::addColumn<QString>("printer");
    QTest::addColumn<int>("printType");
    QTest::addColumn<bool>("centre");
    QTest::addColumn<double>("inchesWide");
    QTest::addColumn<double>("inchesHigh");
    QTest::addColumn<bool>("landscape");
    // The simulator's colour A4 has margins of 3.4 mm left and right, 1.02 mm at the top and
    // 11.68 mm at the bottom: a photo centred on the printable area is not centred on the paper.
    QTest::newRow("maximum size, centred") << ippQueue << 0 << true << 0.0 << 0.0 << false;
    QTest::newRow("custom 3 x 2 inches, not centred")
        << ippQueue << 2 << false << 3.0 << 2.0 << false;
    QTest::newRow("custom 2 x 5 inches, centred") << ippQueue << 2 << true << 2.0 << 5.0 << false;
    QTest::newRow("custom 3 x 2 inches, landscape, not centred")
        << ippQueue << 2 << false << 3.0 << 2.0 << true;
    QTest::newRow("maximum size, landscape, centred")
        << ippQueue << 0 << true << 0.0 << 0.0 << true;
    QTest::newRow("full page, borderless 4 x 6") << ipp4x6 << 1 << true << 0.0 << 0.0 << false;
    QTest::newRow("custom 3 x 2 inches, borderless 5 x 7, not centred")
        << ipp5x7 << 2 << false << 3.0 << 2.0 << false;
}

void TstPrintColourCups::confirmationPictureShowsThePrintedPage() {
    QFETCH(QString, printer);
    QFETCH(int, printType);
    QFETCH(bool, centre);
    QFETCH(double, inchesWide);
    QFETCH(double, inchesHigh);
    QFETCH(bool, landscape);
    openOptions(adobeJpeg, printType, printer);
    w->CheckBox2->setChecked(centre);
    // The printable part of the paper as it goes through the printer, in its device pixels.
    const QRect printable = Printer::instance().printableOnPaper();
    if (landscape)
        w->RadioButton5->click();
    if (printType == 2) {
        w->JvSpinEdit5->Tag = 0;
        w->ComboBox2->setCurrentIndex(0);
        w->JvSpinEdit5->setValue(inchesWide);
        w->JvSpinEdit6->Tag = 0;
        w->ComboBox3->setCurrentIndex(0);
        w->JvSpinEdit6->setValue(inchesHigh);
    }
    Confirmation seen;
    const PwgPage page = printOnSimulator(&seen);
    QVERIFY(!page.image.isNull());

    // The box itself is the one it always was, with the picture added.
    QCOMPARE(seen.box.title, QStringLiteral("Confirm"));
    QCOMPARE(seen.box.text, question);
    QCOMPARE(seen.box.icon, QMessageBox::Question);
    QCOMPARE(seen.box.buttons, (QStringList{QStringLiteral("&Yes"), QStringLiteral("&No")}));
    QCOMPARE(seen.box.defaultButton, QStringLiteral("&Yes"));
    QCOMPARE(seen.box.escapeButton, QStringLiteral("&No"));
    QVERIFY(!seen.picture.isNull());
    QVERIFY(seen.picture.width() <= TFMain::ConfirmPictureSide &&
            seen.picture.height() <= TFMain::ConfirmPictureSide);

    // The photo prints inside the printable part of the paper.
    QRect ink = inkBox(page.image);
    const QString inside = rectText(ink) + QStringLiteral(" on a printable ") + rectText(printable);
    QVERIFY2(ink.left() >= printable.left() - 2 && ink.top() >= printable.top() - 2 &&
                 ink.right() <= printable.right() + 2 && ink.bottom() <= printable.bottom() + 2,
             qPrintable(inside));

    // The page as the picture shows it: a landscape page, turned clockwise onto the paper, is
    // turned back here.
    QSize printed = page.image.size();
    if (landscape) {
        ink = QRect(ink.top(), printed.width() - 1 - ink.right(), ink.height(), ink.width());
        printed.transpose();
    }
    // The paper on the picture has the proportions of the printed page.
    const QRect paper = paperOnPicture(seen.picture);
    const QString paperSeen = rectText(paper) + QStringLiteral(" for a page of ") +
                              rectText(QRect(QPoint(0, 0), printed));
    QVERIFY2(std::abs(double(paper.width()) / paper.height() -
                      double(printed.width()) / printed.height()) < 0.02,
             qPrintable(paperSeen));
    // The photo on the picture where the ink is on the page, scaled.
    const QRect shown = photoOnPicture(seen.picture, paper);
    const double sx = double(paper.width()) / printed.width();
    const double sy = double(paper.height()) / printed.height();
    const QRectF expected(paper.left() + ink.left() * sx, paper.top() + ink.top() * sy,
                          ink.width() * sx, ink.height() * sy);
    const QString where =
        QStringLiteral("on the picture %1, the ink %2 on the page %3 scaled to %4 "
                       "x %5: expected (%6, %7)-(%8, %9)")
            .arg(rectText(shown), rectText(ink), rectText(QRect(QPoint(0, 0), printed)))
            .arg(sx)
            .arg(sy)
            .arg(expected.left())
            .arg(expected.top())
            .arg(expected.right())
            .arg(expected.bottom());
    const double off =
        std::max({std::abs(shown.left() - expected.left()), std::abs(shown.top() - expected.top()),
                  std::abs(shown.right() + 1 - expected.right()),
                  std::abs(shown.bottom() + 1 - expected.bottom())});
    qInfo("the photo on the picture: at most %.2f pixels from the printed ink, scaled", off);
    QVERIFY2(off <= 1.5, qPrintable(where));
}

void TstPrintColourCups::fullPageReachesEveryEdgeOfBorderlessPaper_data() {
    QTest::addColumn<QString>("printer");
    QTest::addColumn<QSize>("paper");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("4 x 6 inches")
        << ipp4x6 << QSize(2400, 3600)
        << QStringList{"2400 pixels", "600 pixels per inch", "4 inches = about 10 cms",
                       "3600 pixels", "600 pixels per inch", "6 inches = about 15 cms"};
    QTest::newRow("5 x 7 inches")
        << ipp5x7 << QSize(3000, 4200)
        << QStringList{"3000 pixels", "600 pixels per inch", "5 inches = about 13 cms",
                       "4200 pixels", "600 pixels per inch", "7 inches = about 18 cms"};
}

void TstPrintColourCups::fullPageReachesEveryEdgeOfBorderlessPaper() {
    QFETCH(QString, printer);
    QFETCH(QSize, paper);
    QFETCH(QStringList, texts);
    openOptions(plainJpeg, 1, printer);
    // The whole paper is printable.
    QCOMPARE(panelLabels(*w), texts);
    QCOMPARE(Printer::instance().paperSize(), paper);
    QCOMPARE(Printer::instance().printableOnPaper(), QRect(QPoint(0, 0), paper));

    Confirmation seen;
    const PwgPage page = printOnSimulator(&seen);
    QVERIFY(!page.image.isNull());
    QCOMPARE(page.resolutionX, 600);
    QCOMPARE(page.resolutionY, 600);
    QCOMPARE(page.image.size(), paper);
    // Ink in the first and last rows and columns.
    QCOMPARE(inkBox(page.image), page.image.rect());
    // And the photo's own colours there, not a border of another colour: the corners hold the
    // corner patches.
    const QImage rgb = page.image.convertToFormat(QImage::Format_RGB32);
    const QPoint corners[4] = {QPoint(0, 0), QPoint(rgb.width() - 1, 0),
                               QPoint(0, rgb.height() - 1),
                               QPoint(rgb.width() - 1, rgb.height() - 1)};
    const int patchAt[4] = {0, patchColumns - 1, patchColumns * (patchRows - 1),
                            patchColumns * patchRows - 1};
    for (int i = 0; i < 4; ++i) {
        const QColor c(rgb.pixel(corners[i]));
        QVERIFY2(largestDifference({c}, {plainStored[patchAt[i]]}) <= colourTolerance,
                 qPrintable(coloursText({c}, {plainStored[patchAt[i]]})));
    }

    // The picture marks no printable area inside the paper: no dashed line, and the photo
    // covers the whole paper.
    QVERIFY(!seen.picture.isNull());
    const QRect sheet = paperOnPicture(seen.picture);
    const QImage picture = seen.picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            QVERIFY2(picture.pixel(x, y) != qRgb(0x30, 0x60, 0xc0),
                     qPrintable(QStringLiteral("a dashed line at (%1, %2)").arg(x).arg(y)));
    QCOMPARE(photoOnPicture(seen.picture, sheet), sheet);
}

int main(int argc, char** argv) {
    // The server and the printer of this test, before anything asks libcups for printers. The
    // jobs are numbered apart from the system server's, whose PDF files land in the same folder.
    LoopbackPrintServer ownServer(100000 + QRandomGenerator::global()->bounded(800000));
    // A colour photo printer: sRGB raster, and borderless photo paper.
    IppEverywherePrinter ownPrinter(QStringLiteral(CORVANE_SOURCE_DIR),
                                    QStringLiteral("Corvane Colour Printer"),
                                    {QStringLiteral("-s"), QStringLiteral("10,5")});
    server = &ownServer;
    simulator = &ownPrinter;
    ownServer.useAsServer();
    QApplication app(argc, argv);
    TstPrintColourCups test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_printcolour_cups.moc"
