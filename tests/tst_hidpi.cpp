// The previews on a screen of more device pixels than layout pixels (QT_SCALE_FACTOR; ctest runs
// this suite at 1, 1.5 and 2): a photo is scaled to the device pixels its place covers, with the
// same averaging as at one device pixel per layout pixel, and drawn one pixel on one device pixel,
// so a photo's single-pixel detail stays single device pixels. At scale 1 each preview shows
// exactly the pixels it always has.

#include "app/Application.h"
#include "app/MainUnit.h"
#include "platform/widgets/ImageView.h"
#include "resources/Pictures.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

using namespace corvane;

namespace {

// A photo of single-pixel detail: a chequerboard with a colour of its own in every column.
QImage chequerboard(QSize size) {
    QImage image(size, QImage::Format_RGB888);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixelColor(x, y,
                                (x + y) % 2 ? QColor(255, x % 256, 40) : QColor(0, 60, y % 256));
    return image;
}

// What a view shows, in device pixels, cut to the picture's place.
QImage shownBy(ImageView* view) {
    const QImage grabbed = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = grabbed.devicePixelRatio();
    const QRect r = view->pictureRect();
    const QRect device(QPoint(qRound(r.left() * ratio), qRound(r.top() * ratio)),
                       QPoint(qRound((r.left() + r.width()) * ratio) - 1,
                              qRound((r.top() + r.height()) * ratio) - 1));
    QImage cut = grabbed.copy(device);
    cut.setDevicePixelRatio(1);
    return cut;
}

int sameNeighbourColumns(const QImage& image) {
    int same = 0;
    for (int x = 0; x + 1 < image.width(); ++x) {
        bool equal = true;
        for (int y = 0; y < image.height() && equal; ++y)
            equal = image.pixel(x, y) == image.pixel(x + 1, y);
        same += equal;
    }
    return same;
}

} // namespace

class TstHiDpi : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initApplication(); }
    void previewsAtDevicePixels_data();
    void previewsAtDevicePixels();
    void ownPicturesDrawnAtDevicePixels();
};

void TstHiDpi::previewsAtDevicePixels_data() {
    QTest::addColumn<QString>("view");
    QTest::newRow("photo page") << "Image1";
    QTest::newRow("tile sheet") << "Image2";
    QTest::newRow("print options") << "Image6";
}

void TstHiDpi::previewsAtDevicePixels() {
    QFETCH(QString, view);
    const qreal scale = qApp->devicePixelRatio();
    TFMain window;
    window.show();
    auto* v = window.findChild<ImageView*>(view);
    QVERIFY(v);
    // A photo of twice the view's pixels: at scale 2 it fills the view's device pixels exactly.
    const QImage photo = chequerboard(v->size() * 2);
    if (view == QLatin1String("Image1")) {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString file = folder.filePath(QStringLiteral("detail.bmp"));
        QVERIFY(photo.save(file));
        window.addPhotoFiles({file});
    } else {
        v->setPicture(photo);
    }
    for (QWidget* w = v; w; w = w->parentWidget())
        w->setVisible(true);
    test::drainEvents();
    const QImage shown = shownBy(v);
    QVERIFY(!shown.isNull());
    // The same averaging as ever, to the device pixels of the picture's place.
    const QImage expected =
        scaledPicture(photo, shown.size()).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown, expected);
    if (scale == 1) {
        QCOMPARE(shown.size(), v->pictureRect().size());
    } else if (scale == 2) {
        QCOMPARE(shown, photo.convertToFormat(QImage::Format_RGB32));
        QCOMPARE(sameNeighbourColumns(shown), 0);
    }
}

// The program's own pictures are drawn at the device pixels they cover, not enlarged from their
// layout-pixel size; at scale 1 they are the pictures as ever.
void TstHiDpi::ownPicturesDrawnAtDevicePixels() {
    const qreal scale = qApp->devicePixelRatio();
    TFMain window;
    window.show();
    window.JvWizard1->setActivePage(window.JvWizard1->pages().value(3));
    test::drainEvents();
    const QImage shown = shownBy(window.Image4);
    const QSize logical = window.Image4->pictureRect().size();
    QCOMPARE(logical, QSize(229, 163));
    const QImage expected =
        (scale == 1 ? pictures::printTypeIllustration(0, 229, 163)
                    : pictures::printTypeIllustration(0, 229, 163, shown.size()))
            .convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown, expected);
    if (scale == 2)
        QCOMPARE(shown.size(), QSize(458, 326));
}

QTEST_MAIN(TstHiDpi)
#include "tst_hidpi.moc"
