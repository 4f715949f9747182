// The picture control: pictures scaled to fit with their proportions kept, small ones enlarged
// and large ones shrunk, and the block average that large reductions start with.

#include "app/Application.h"
#include "platform/widgets/Cursor.h"
#include "platform/widgets/ImageView.h"
#include "support/EventGap.h"

#include <QApplication>
#include <QRandomGenerator>
#include <QTest>

using namespace corvane;

namespace {

// A picture of noise in a pixel format.
QImage noise(QSize size, QImage::Format format, quint32 seed) {
    QImage image(size, QImage::Format_ARGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y,
                           random.generate() | (format == QImage::Format_ARGB32 ? 0 : 0xff000000u));
    if (format == QImage::Format_Indexed8)
        return image.convertToFormat(format, Qt::ThresholdDither);
    if (format == QImage::Format_Mono || format == QImage::Format_MonoLSB) {
        // Two colours of its own, one of them partly see-through.
        QImage bits = image.convertToFormat(format);
        bits.setColorTable({qRgb(200, 30, 40), qRgba(10, 120, 250, 128)});
        return bits;
    }
    return image.convertToFormat(format);
}

// The block average as plainly as it can be said: the whole picture in premultiplied ARGB, each
// block's channels summed and rounded to the nearest, then the smooth scaling to the final size
// (of the picture itself when no blocks are needed).
QImage plainScaled(const QImage& picture, QSize size) {
    const QImage p = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int kx = std::max(1, p.width() / (2 * size.width()));
    const int ky = std::max(1, p.height() / (2 * size.height()));
    QImage from = picture;
    if (kx > 1 || ky > 1) {
        from = QImage((p.width() + kx - 1) / kx, (p.height() + ky - 1) / ky,
                      QImage::Format_ARGB32_Premultiplied);
        for (int by = 0; by < from.height(); ++by)
            for (int bx = 0; bx < from.width(); ++bx) {
                quint64 sum[4] = {0, 0, 0, 0};
                quint64 n = 0;
                for (int y = by * ky; y < std::min(p.height(), (by + 1) * ky); ++y)
                    for (int x = bx * kx; x < std::min(p.width(), (bx + 1) * kx); ++x) {
                        const QRgb c = p.pixel(x, y);
                        sum[0] += qRed(c);
                        sum[1] += qGreen(c);
                        sum[2] += qBlue(c);
                        sum[3] += qAlpha(c);
                        ++n;
                    }
                from.setPixel(bx, by,
                              qRgba(int((sum[0] + n / 2) / n), int((sum[1] + n / 2) / n),
                                    int((sum[2] + n / 2) / n), int((sum[3] + n / 2) / n)));
            }
    }
    if (from.size() != size)
        from = from.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return from.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

class TstImageView : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initApplication(); }

    void blockAverage_data() {
        QTest::addColumn<int>("format");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("shown");
        // Sizes that leave short blocks at the right and bottom edges.
        QTest::newRow("24 bits") << int(QImage::Format_RGB888) << QSize(1003, 757)
                                 << QSize(203, 152);
        QTest::newRow("24 bits, one block per side")
            << int(QImage::Format_RGB888) << QSize(900, 40) << QSize(100, 40);
        QTest::newRow("32 bits") << int(QImage::Format_RGB32) << QSize(877, 1201)
                                 << QSize(111, 152);
        QTest::newRow("with alpha")
            << int(QImage::Format_ARGB32) << QSize(640, 481) << QSize(64, 48);
        QTest::newRow("premultiplied")
            << int(QImage::Format_ARGB32_Premultiplied) << QSize(641, 480) << QSize(64, 48);
        QTest::newRow("8 bits, palette")
            << int(QImage::Format_Indexed8) << QSize(999, 333) << QSize(99, 33);
        QTest::newRow("16 bits") << int(QImage::Format_RGB16) << QSize(500, 500) << QSize(50, 50);
        // Bit rows that end inside a byte, and blocks that do too.
        QTest::newRow("1 bit") << int(QImage::Format_Mono) << QSize(1003, 757) << QSize(97, 70);
        QTest::newRow("1 bit, low bit first")
            << int(QImage::Format_MonoLSB) << QSize(805, 301) << QSize(61, 30);
        QTest::newRow("no reduction")
            << int(QImage::Format_RGB888) << QSize(300, 200) << QSize(203, 135);
    }
    // Large reductions average blocks first; the pixels are those of the plain computation.
    void blockAverage() {
        QFETCH(int, format);
        QFETCH(QSize, picture);
        QFETCH(QSize, shown);
        const QImage image = noise(picture, QImage::Format(format), quint32(format));
        const QImage got = scaledPicture(image, shown);
        QCOMPARE(got.size(), shown);
        QCOMPARE(got, plainScaled(image, shown));
    }

    void fitsWithItsProportions_data() {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<bool>("centred");
        QTest::addColumn<QRect>("drawn");
        // The preview of the photo page: 203 x 163.
        QTest::newRow("small photo enlarged, centred")
            << QSize(64, 48) << true << QRect(0, 5, 203, 152);
        QTest::newRow("small tall photo enlarged")
            << QSize(30, 60) << true << QRect(61, 0, 81, 163);
        QTest::newRow("small photo, top-left") << QSize(64, 48) << false << QRect(0, 0, 203, 152);
        QTest::newRow("large photo shrunk") << QSize(4000, 3000) << true << QRect(0, 5, 203, 152);
        QTest::newRow("exactly the box") << QSize(203, 163) << true << QRect(0, 0, 203, 163);
    }
    void fitsWithItsProportions() {
        QFETCH(QSize, picture);
        QFETCH(bool, centred);
        QFETCH(QRect, drawn);
        ImageView view;
        view.resize(203, 163);
        view.setProportional(true);
        view.setCenter(centred);
        QImage image(picture, QImage::Format_RGB32);
        image.fill(qRgb(200, 30, 40));
        view.setPicture(image);
        QCOMPARE(view.pictureRect(), drawn);
        // What is painted fills that rectangle and nothing else.
        QImage painted(view.size(), QImage::Format_RGB32);
        view.render(&painted);
        QCOMPARE(painted.pixel(drawn.topLeft()), qRgb(200, 30, 40));
        QCOMPARE(painted.pixel(drawn.bottomRight()), qRgb(200, 30, 40));
        const QRgb background = view.palette().color(QPalette::Window).rgb();
        if (drawn.left() > 0)
            QCOMPARE(painted.pixel(drawn.left() - 1, drawn.center().y()), background);
        if (drawn.top() > 0)
            QCOMPARE(painted.pixel(drawn.center().x(), drawn.top() - 1), background);
    }

    // Enlarging is smooth: a hard edge between two colours becomes a ramp.
    void enlargedSmoothly() {
        ImageView view;
        view.resize(203, 163);
        view.setProportional(true);
        QImage image(4, 3, QImage::Format_RGB32);
        image.fill(qRgb(0, 0, 0));
        for (int y = 0; y < 3; ++y)
            for (int x = 2; x < 4; ++x)
                image.setPixel(x, y, qRgb(255, 255, 255));
        view.setPicture(image);
        QImage painted(view.size(), QImage::Format_RGB32);
        view.render(&painted);
        const int between = qRed(painted.pixel(101, 70));
        QVERIFY2(between > 30 && between < 225, qPrintable(QString::number(between)));
    }

    // A large picture is scaled beside the window when it is set (the window's event loop runs
    // meanwhile, under the hourglass), and, when the control's size changes, after the repaint
    // that finds its scaled form missing; what is shown is the picture scaled as always.
    void largePictureScaledBesideTheWindow() {
        ImageView view;
        view.resize(203, 163);
        view.setProportional(true);
        view.setCenter(true);
        QImage bits = noise(QSize(2400, 1800), QImage::Format_Mono, 7);
        bits.setColorTable({qRgb(200, 30, 40), qRgb(10, 120, 250)}); // opaque: drawn as it is
        Bitmap picture;
        picture.setImage(bits, 1);
        const test::StepTicks seen = test::ticksDuring([&] { view.setPicture(picture); });
        QVERIFY2(seen.besideTicks > 0, "the picture was not scaled beside the window");
        QCOMPARE(seen.hourglassTicks, seen.ticks);
        QCOMPARE(screenCursor(), ScreenCursor::Default);
        auto shown = [&] {
            QImage painted(view.size(), QImage::Format_RGB32);
            painted.fill(Qt::black);
            view.render(&painted);
            return painted.copy(view.pictureRect());
        };
        auto expected = [&] {
            return scaledPicture(picture.image(), view.pictureRect().size())
                .convertToFormat(QImage::Format_RGB32);
        };
        QCOMPARE(shown(), expected());

        view.resize(117, 110);
        const QImage first = shown();
        // The repaint does not scale it: the picture comes once it has been scaled beside.
        QVERIFY(first != expected());
        QTRY_COMPARE(shown(), expected());
    }
};

QTEST_MAIN(TstImageView)
#include "tst_imageview.moc"
