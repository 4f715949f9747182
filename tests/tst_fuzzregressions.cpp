// Files the fuzzers found or that stand for what they look for, kept in tests/fuzz/regressions:
// each is loaded as "Add..." loads it. A file either becomes a photo whose pixels are all there,
// or fails with a message the user is meant to see; nothing else (the sanitizer build also checks
// that no memory is read wrongly or kept).

#include "photos/LoadPhoto.h"
#include "platform/Errors.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace corvane;

namespace {

QString regressions() {
    return QStringLiteral(CORVANE_SOURCE_DIR "/tests/fuzz/regressions");
}

// Loads the kept file folder/file (folder "bmp" or "jpeg") under a name with its reader's
// extension; the outcome is the size text, or "error: " and the message.
QString outcome(const QString& folder, const QString& file, const QTemporaryDir& dir) {
    const QString extension = folder == QLatin1String("jpeg") ? QStringLiteral("jpg") : folder;
    const QString path = dir.filePath(QStringLiteral("input.") + extension);
    QFile::remove(path);
    if (!QFile::copy(regressions() + QLatin1Char('/') + folder + QLatin1Char('/') + file, path))
        return QStringLiteral("not copied");
    Bitmap photo;
    try {
        LoadPhotoFile(path, photo);
    } catch (const Error& e) {
        return QStringLiteral("error: ") + e.message();
    }
    const QImage& image = photo.image();
    if (!photo.isEmpty() && (image.width() != photo.width() || image.height() != photo.height()))
        return QStringLiteral("pixels missing");
    return PhotoSizeText(photo);
}

} // namespace

class TstFuzzRegressions : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

private Q_SLOTS:
    // Every kept file ends in a photo or in one of the readers' messages.
    void everyKeptFile_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("file");
        for (const char* kind : {"bmp", "jpeg"}) {
            const QStringList files =
                QDir(regressions() + QLatin1Char('/') + kind).entryList(QDir::Files);
            for (const QString& f : files)
                QTest::newRow(qPrintable(QLatin1String(kind) + QLatin1Char('/') + f))
                    << QString::fromLatin1(kind) << f;
        }
    }

    void everyKeptFile() {
        QFETCH(QString, kind);
        QFETCH(QString, file);
        QVERIFY(dir_.isValid());
        const QString result = outcome(kind, file, dir_);
        static const QRegularExpression expected(
            QStringLiteral("^(\\d+ x \\d+|error: (Bitmap image is not valid|JPEG error #\\d+|Not "
                           "enough memory for "
                           "a bitmap of \\d+ x \\d+ pixels))$"));
        QVERIFY2(expected.match(result).hasMatch(), qPrintable(result));
    }

    // The files whose outcome is known exactly.
    void knownOutcomes_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("result");
        QTest::newRow("header cut short after the frame marker") << "jpeg"
                                                                 << "header-error-frees-codec.jpg"
                                                                 << "error: JPEG error #11";
        QTest::newRow("JPEG frame of 65500 x 65500 in 204 bytes")
            << "jpeg"
            << "huge-frame.jpg"
            << "error: Not enough memory for a bitmap of 65500 x 65500 pixels";
        QTest::newRow("bitmap of 100000 x 100000 in 200 bytes")
            << "bmp"
            << "huge-claim.bmp"
            << "error: Not enough memory for a bitmap of 100000 x 100000 pixels";
    }

    void knownOutcomes() {
        QFETCH(QString, kind);
        QFETCH(QString, file);
        QFETCH(QString, result);
        QCOMPARE(outcome(kind, file, dir_), result);
    }
};

QTEST_GUILESS_MAIN(TstFuzzRegressions)
#include "tst_fuzzregressions.moc"
