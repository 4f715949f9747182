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
#include <QFrame>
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
    // The device pixels wholly inside the place.
    const QRect device(QPoint(qCeil(r.left() * ratio - 1e-6), qCeil(r.top() * ratio - 1e-6)),
                       QPoint(qFloor((r.left() + r.width()) * ratio + 1e-6) - 1,
                              qFloor((r.top() + r.height()) * ratio + 1e-6) - 1));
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
    void frameLinesEven_data();
    void frameLinesEven();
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

// A frame's lines are as wide on each side whatever the scale and wherever the frame starts in a
// device pixel: sunken boxes (the program's bevels) and panels, alone on a window of their own, at
// places that start and end inside device pixels.
void TstHiDpi::frameLinesEven_data() {
    QTest::addColumn<int>("shape");
    QTest::addColumn<int>("lineWidth");
    QTest::newRow("box") << int(QFrame::Box) << 1;
    QTest::newRow("panel") << int(QFrame::Panel) << 1;
    QTest::newRow("panel, two lines") << int(QFrame::Panel) << 2;
}

void TstHiDpi::frameLinesEven() {
    QFETCH(int, shape);
    QFETCH(int, lineWidth);
    const qreal scale = qApp->devicePixelRatio();
    QWidget window;
    window.resize(200, 200);
    QList<QFrame*> frames;
    for (const QRect& r : {QRect(7, 9, 61, 45), QRect(33, 71, 121, 87)}) {
        auto* f = new QFrame(&window);
        f->setFrameShape(QFrame::Shape(shape));
        f->setFrameShadow(QFrame::Sunken);
        f->setLineWidth(lineWidth);
        f->setGeometry(r);
        frames.append(f);
    }
    window.show();
    test::drainEvents();
    const QImage whole = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb ground = whole.pixel(whole.width() - 1, whole.height() - 1);
    for (const QFrame* f : frames) {
        const QRect r = f->geometry();
        const QImage image = whole.copy(QRect(
            QPoint(qFloor(r.left() * scale) - 1, qFloor(r.top() * scale) - 1),
            QPoint(qCeil((r.left() + r.width()) * scale), qCeil((r.top() + r.height()) * scale))));
        // The lines from an edge inward: what is drawn between the ground outside and inside.
        const auto depth = [&](QPoint from, QPoint step) {
            QPoint p = from;
            while (image.rect().contains(p) && image.pixel(p) == ground)
                p += step;
            int n = 0;
            for (; image.rect().contains(p) && image.pixel(p) != ground; p += step)
                ++n;
            return n;
        };
        const int midX = image.width() / 2, midY = image.height() / 2;
        const QList<int> sides = {
            depth({midX, 0}, {0, 1}), depth({midX, image.height() - 1}, {0, -1}),
            depth({0, midY}, {1, 0}), depth({image.width() - 1, midY}, {-1, 0})};
        QVERIFY(sides[0] > 0);
        QCOMPARE(sides, QList<int>(4, sides[0]));
        if (scale == 1)
            QCOMPARE(sides[0], shape == QFrame::Box ? 2 * lineWidth : lineWidth);
    }
}

QTEST_MAIN(TstHiDpi)
#include "tst_hidpi.moc"
