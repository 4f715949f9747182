// File names as the disk holds them: any bytes a name may have go into a name and back unchanged;
// a name that is UTF-8 reads as Qt reads it; the bytes that are no UTF-8 show as U+FFFD.

#include "platform/FileNames.h"

#include <QFile>
#include <QTest>
#include <QUrl>

using namespace corvane;

class TstFileNames : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void bytesGoThereAndBack_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("utf8"); // whether the bytes are UTF-8 throughout
        const QString bad(QChar::ReplacementCharacter);
        QTest::newRow("ASCII") << QByteArray("/photos/beach.jpg")
                               << QStringLiteral("/photos/beach.jpg") << true;
        QTest::newRow("UTF-8") << QByteArray("caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x93\xb7.jpg")
                               << QStringLiteral("café € 📷.jpg") << true;
        QTest::newRow("Latin-1 bytes")
            << QByteArray("bad\xff\xfe.jpg")
            << QStringLiteral("bad") + bad + bad + QStringLiteral(".jpg") << false;
        QTest::newRow("a lone continuation byte")
            << QByteArray("a\x80z") << QStringLiteral("a") + bad + QStringLiteral("z") << false;
        QTest::newRow("cut short at the end")
            << QByteArray("euro\xe2\x82") << QStringLiteral("euro") + bad + bad << false;
        QTest::newRow("overlong slash")
            << QByteArray("\xc0\xaf.jpg") << bad + bad + ".jpg" << false;
        QTest::newRow("a surrogate written in UTF-8")
            << QByteArray("\xed\xb2\x80.jpg") << bad + bad + bad + ".jpg" << false;
        QTest::newRow("past U+10FFFF")
            << QByteArray("\xf4\x90\x80\x80") << bad + bad + bad + bad << false;
        QTest::newRow("UTF-8 around a stray byte")
            << QByteArray("\xc3\xa9\xa9\xc3\xa9") << QStringLiteral("é") + bad + QStringLiteral("é")
            << false;
    }
    void bytesGoThereAndBack() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        QFETCH(bool, utf8);
        const QString name = fileNameFromBytes(bytes);
        QCOMPARE(fileNameBytes(name), bytes);
        QCOMPARE(shownFileName(name), shown);
        // Where Qt can read the name, it is Qt's own reading; where it cannot, Qt's reading would
        // not lead back to the file.
        QCOMPARE(name == QFile::decodeName(bytes), utf8);
        QCOMPARE(QFile::encodeName(QFile::decodeName(bytes)) == bytes, utf8);
    }

    // A name typed or made in the program (no kept bytes in it) goes to the disk as Qt sends it.
    void namesOfTheProgramAsQtWritesThem() {
        for (const QString& name :
             {QStringLiteral("plain.jpg"), QStringLiteral("日本.jpg"),
              QStringLiteral("a\uFFFDb.jpg"), QStringLiteral("emoji 📷.jpg")}) {
            QCOMPARE(fileNameBytes(name), QFile::encodeName(name));
            QCOMPARE(shownFileName(name), name);
            QCOMPARE(fileNameFromBytes(fileNameBytes(name)), name);
        }
    }

    // The local file of a dropped link: its bytes as they are, on this machine only.
    void localFileOfALink_data() {
        QTest::addColumn<QByteArray>("link");
        QTest::addColumn<QByteArray>("file"); // the bytes of the name, empty for none
        QTest::newRow("no host") << QByteArray("file:///home/u/x.jpg")
                                 << QByteArray("/home/u/x.jpg");
        QTest::newRow("localhost")
            << QByteArray("file://localhost/home/u/x.jpg") << QByteArray("/home/u/x.jpg");
        QTest::newRow("LocalHost, a byte that is no UTF-8")
            << QByteArray("file://LocalHost/home/u/d%E9j%E0/x.jpg")
            << QByteArray("/home/u/d\xe9j\xe0/x.jpg");
        // Another machine's share is no file here: Qt's reading keeps its host.
        QTest::newRow("another host")
            << QByteArray("file://server/share/x.jpg") << QByteArray("//server/share/x.jpg");
        QTest::newRow("a web link") << QByteArray("https://localhost/x.jpg") << QByteArray();
    }
    void localFileOfALink() {
        QFETCH(QByteArray, link);
        QFETCH(QByteArray, file);
        QCOMPARE(fileNameBytes(localFileOf(QUrl::fromEncoded(link))), file);
    }
};

QTEST_APPLESS_MAIN(TstFileNames)
#include "tst_filenames.moc"
