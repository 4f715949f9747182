// Photos from the file manager: the command line (files added at start as "Add..." adds them,
// --help, --version) and files dragged onto the photo page, dropped through the window's own
// drag-and-drop handling.

#include "app/Application.h"
#include "app/MainUnit.h"
#include "photos/JpegDecoder.h"
#include "photos/LoadPhoto.h"
#include "platform/FileNames.h"
#include "platform/widgets/Cursor.h"
#include "tst_photofiles.h"
#include "tst_store.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QProcess>
#include <QProgressBar>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <functional>
#include <memory>

#include <fcntl.h>
#include <jerror.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace corvane;
using namespace corvane::test;

Q_DECLARE_METATYPE(CommandLine::Action)

class TstFileManager : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    std::unique_ptr<TFMain> w_;
    QString path(const QString& name) const { return dir_.filePath(name); }

    // A copy of one.jpg under a name given as the bytes the disk holds.
    bool copyOfOne(const QByteArray& name) const {
        QFile one(path("one.jpg"));
        if (!one.open(QIODevice::ReadOnly))
            return false;
        const QByteArray jpeg = one.readAll();
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0)
            return false;
        const bool written = ::write(fd, jpeg.constData(), size_t(jpeg.size())) == jpeg.size();
        return ::close(fd) == 0 && written;
    }

    // The program itself, run with the arguments and no display at all.
    static QProcess* runProgram(const QStringList& args) {
        auto* p = new QProcess;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        p->setProcessEnvironment(env);
        p->start(QStringLiteral(CORVANE_BINARY_DIR "/corvane"), args);
        if (!p->waitForStarted())
            qWarning("corvane did not start: %s", qPrintable(p->errorString()));
        return p;
    }

    // Drags the links over the widget and drops them there, as the platform hands a drag to a
    // window: enter, move, then drop or leave. Whether the drop was taken is returned.
    bool dragAndDrop(const QList<QUrl>& urls, QWidget* over, bool drop = true) {
        QMimeData data;
        data.setUrls(urls);
        QWindow* window = w_->windowHandle();
        const QPoint at = over->mapTo(w_.get(), over->rect().center());
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(window, &enter);
        QDragMoveEvent move(at + QPoint(1, 1), Qt::CopyAction | Qt::MoveAction, &data,
                            Qt::LeftButton, {});
        QApplication::sendEvent(window, &move);
        if (!drop) {
            QDragLeaveEvent leave;
            QApplication::sendEvent(window, &leave);
            return enter.isAccepted() && move.isAccepted();
        }
        QDropEvent dropped(QPointF(at + QPoint(1, 1)), Qt::CopyAction | Qt::MoveAction, &data,
                           Qt::LeftButton, {});
        QApplication::sendEvent(window, &dropped);
        return enter.isAccepted() && dropped.isAccepted();
    }

    // Runs f; an error report shown meanwhile is read and closed. f is handed what has been read
    // so far, to wait for a report that comes later.
    static BoxSeen reporting(const std::function<void(const BoxSeen&)>& f) {
        BoxSeen seen;
        QTimer watch;
        connect(&watch, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                seen = readBox(box);
                pressBoxButton(box, QStringLiteral("OK"));
            }
        });
        watch.start(10);
        f(seen);
        watch.stop();
        return seen;
    }

private Q_SLOTS:
    void initTestCase() {
        initApplication();
        QVERIFY(dir_.isValid());
        QVERIFY(!makeJpeg(dir_.path(), "one.jpg", 40, 30, {}).isEmpty());
        QVERIFY(!makeJpeg(dir_.path(), "two.jpg", 24, 36, {"-progressive"}, 2).isEmpty());
        QVERIFY(patternImage(21, 11, 3).save(path("three.bmp"), "BMP"));
        QVERIFY(writeFile(path("notjpeg.jpg"), "This is a letter, not a photo.\n"));
        QDir().mkpath(path("sub"));
        QVERIFY(!makeJpeg(path("sub"), "-dash.jpg", 16, 12, {}, 4).isEmpty());
    }

    void init() {
        w_ = std::make_unique<TFMain>();
        w_->show();
        QVERIFY(QTest::qWaitForWindowExposed(w_.get()));
    }

    void cleanup() { w_.reset(); }

    void parse_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<CommandLine::Action>("action");
        QTest::addColumn<QStringList>("files"); // relative to the current folder
        QTest::addColumn<QString>("message");
        using A = CommandLine::Action;
        QTest::newRow("nothing") << QStringList{} << A::Run << QStringList{} << QString();
        QTest::newRow("files in order") << QStringList{"b.jpg", "a.bmp", "b.jpg"} << A::Run
                                        << QStringList{"b.jpg", "a.bmp", "b.jpg"} << QString();
        QTest::newRow("--help") << QStringList{"--help"} << A::Help << QStringList{} << QString();
        QTest::newRow("-h with files")
            << QStringList{"a.jpg", "-h"} << A::Help << QStringList{"a.jpg"} << QString();
        QTest::newRow("--version")
            << QStringList{"--version"} << A::Version << QStringList{} << QString();
        QTest::newRow("help wins over version")
            << QStringList{"--version", "--help"} << A::Help << QStringList{} << QString();
        QTest::newRow("version wins over a wrong option")
            << QStringList{"--bogus", "-v"} << A::Version << QStringList{}
            << "unknown option '--bogus'";
        QTest::newRow("a wrong option") << QStringList{"a.jpg", "-x"} << A::Error
                                        << QStringList{"a.jpg"} << "unknown option '-x'";
        QTest::newRow("-- ends the options")
            << QStringList{"--", "--help", "-x.jpg", "--"} << A::Run
            << QStringList{"--help", "-x.jpg", "--"} << QString();
        QTest::newRow("a lone dash is a file")
            << QStringList{"-"} << A::Run << QStringList{"-"} << QString();
        QTest::newRow("spaces, quotes, non-ASCII")
            << QStringList{"my \"best\" photo.jpg", "\u00e9t\u00e9 \u65e5.JPG"} << A::Run
            << QStringList{"my \"best\" photo.jpg", "\u00e9t\u00e9 \u65e5.JPG"} << QString();
        QTest::newRow("an empty argument is no file")
            << QStringList{""} << A::Run << QStringList{} << QString();
    }

    // Relative names become full paths in the current folder; absolute ones stay as given.
    void parse() {
        QFETCH(QStringList, args);
        QFETCH(CommandLine::Action, action);
        QFETCH(QStringList, files);
        QFETCH(QString, message);
        const CommandLine line = parseCommandLine(args);
        QCOMPARE(line.action, action);
        QStringList expected;
        for (const QString& f : files)
            expected.append(QDir::current().absoluteFilePath(f));
        QCOMPARE(line.files, expected);
        QCOMPARE(line.message, message);
        QCOMPARE(parseCommandLine({path("one.jpg"), "sub/../x.jpg"}).files,
                 (QStringList{path("one.jpg"), QDir::current().absoluteFilePath("x.jpg")}));
    }

    void programOptions_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        QTest::newRow("--version") << QStringList{"--version"} << 0 << "Corvane 2.0.0\n"
                                   << "";
        QTest::newRow("-v") << QStringList{"-v"} << 0 << "Corvane 2.0.0\n"
                            << "";
        QTest::newRow("--help") << QStringList{"--help"} << 0 << usageText() << "";
        QTest::newRow("--help among files")
            << QStringList{path("one.jpg"), "--help"} << 0 << usageText() << "";
    }

    // The program answers --help and --version and ends, without a display to start on.
    void programOptions() {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        std::unique_ptr<QProcess> p(runProgram(args));
        QVERIFY(p->waitForFinished(30000));
        QCOMPARE(p->exitStatus(), QProcess::NormalExit);
        QCOMPARE(QString::fromUtf8(p->readAllStandardError()), err);
        QCOMPARE(QString::fromUtf8(p->readAllStandardOutput()), out);
        QCOMPARE(p->exitCode(), exitCode);
        QVERIFY(usageText().contains(QLatin1String("--version")));
    }

    // A wrong option is refused before any window opens.
    void programWrongOption() {
        std::unique_ptr<QProcess> p(runProgram({"-platform", "offscreen", "--bogus"}));
        QVERIFY(p->waitForFinished(30000));
        QCOMPARE(p->exitCode(), 2);
        // Qt may have warned first (of the environment, say).
        const QString err = QString::fromUtf8(p->readAllStandardError());
        QVERIFY2(err.endsWith(QStringLiteral("corvane: unknown option '--bogus'\n"
                                             "Try 'corvane --help' for more information.\n")),
                 qPrintable(err));
        QCOMPARE(p->readAllStandardOutput(), QByteArray());
    }

    void startWithFiles_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("added");       // how many of them are added
        QTest::addColumn<QString>("message"); // the report, empty for none
        const QString missing = path("missing.jpg");
        QTest::newRow("good files")
            << QStringList{"one.jpg", "three.bmp", "two.jpg", "sub/-dash.jpg", "one.jpg"} << 5
            << QString();
        QTest::newRow("a bad file in the middle")
            << QStringList{"one.jpg", "two.jpg", "notjpeg.jpg", "three.bmp"} << 2
            << jpegErrorText(JERR_NO_SOI);
        QTest::newRow("a missing file")
            << QStringList{"one.jpg", "missing.jpg", "two.jpg"} << 1
            << QStringLiteral("Cannot open file \"%1\". No such file or directory").arg(missing);
        QTest::newRow("only a missing file")
            << QStringList{"missing.jpg"} << 0
            << QStringLiteral("Cannot open file \"%1\". No such file or directory").arg(missing);
    }

    // Files named on the command line: the photo page, the files added as "Add..." adds them
    // (progress under the hourglass, the failure rule, the report after the clean-up), the last
    // photo selected and shown.
    void startWithFiles() {
        QFETCH(QStringList, names);
        QFETCH(int, added);
        QFETCH(QString, message);
        QStringList args{"--"};
        for (const QString& n : names)
            args.append(n);
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir_.path()));
        const CommandLine line = parseCommandLine(args);
        QVERIFY(QDir::setCurrent(before));
        QCOMPARE(line.action, CommandLine::Action::Run);
        QStringList paths;
        for (const QString& n : names)
            paths.append(path(n));
        QCOMPARE(line.files, paths);

        QList<int> steps;
        bool allUnderHourglass = true;
        connect(w_->ProgressBar1, &QProgressBar::valueChanged, this, [&](int value) {
            steps.append(value);
            if (value > 0)
                allUnderHourglass &= screenCursor() == ScreenCursor::HourGlass;
        });
        QCOMPARE(w_->JvWizard1->activePage(), w_->JvWizardWelcomePage1);
        const BoxSeen report = reporting([&](const BoxSeen&) { openPhotoFiles(*w_, line.files); });

        QCOMPARE(w_->JvWizard1->activePage(), w_->JvWizardInteriorPage1);
        QCOMPARE(report.shown, !message.isEmpty());
        if (report.shown) {
            QCOMPARE(report.title, QStringLiteral("Corvane"));
            QCOMPARE(report.text, errorReportText(message));
        }
        QCOMPARE(storeMismatch(*w_), QString());
        QCOMPARE(w_->PhotoPaths, paths.mid(0, added));
        for (int i = 0; i < added; ++i) {
            Bitmap alone;
            LoadPhotoFile(paths[i], alone);
            QCOMPARE(w_->PhotoBitmaps[i]->image(), alone.image());
        }
        QList<int> expected;
        for (int i = 1; i <= added; ++i)
            expected.append(i);
        if (added > 0) // the bar moved, and is empty again
            expected.append(0);
        QCOMPARE(steps, expected);
        QVERIFY(allUnderHourglass);
        QCOMPARE(w_->ProgressBar1->maximum(), int(names.size()));
        QCOMPARE(screenCursor(), ScreenCursor::Default);
        QCOMPARE(w_->ListView1->selectedIndex(), added - 1);
        QCOMPARE(w_->Image1->hasPicture(), added > 0);
        QCOMPARE(w_->JvWizardInteriorPage1->enabledButtons().contains(bkNext), added > 0);
    }

    // A photo whose name holds bytes that are no UTF-8 opens from the command line, given as the
    // bytes the disk holds; its row shows the name with U+FFFD for those bytes.
    void startWithANameThatIsNoUtf8() {
        QByteArray raw = QFile::encodeName(dir_.path()) + "/bad\xff\xfe.jpg";
        QVERIFY(copyOfOne(raw));
        const auto removed = qScopeGuard([&] { ::unlink(raw.constData()); });
        QByteArray program("corvane");
        char* argv[] = {program.data(), raw.data(), nullptr};
        const CommandLine line = parseCommandLine(commandLineArguments(2, argv));
        QCOMPARE(line.action, CommandLine::Action::Run);
        QCOMPARE(line.files.size(), 1);
        const BoxSeen report = reporting([&](const BoxSeen&) { openPhotoFiles(*w_, line.files); });
        QVERIFY2(!report.shown, qPrintable(report.text));
        QCOMPARE(w_->ListView1->count(), 1);
        QCOMPARE(w_->ListView1->caption(0), QStringLiteral("bad\uFFFD\uFFFD.jpg"));
        QCOMPARE(w_->PhotoBitmaps[0]->width(), 40);
    }

    // Two files dragged from a file manager onto the photo list and dropped: both are added in
    // the order given, after a photo that was there; the links that are no local files are
    // passed over.
    void dropTwoFiles() {
        w_->JvWizard1->setActivePage(w_->JvWizardInteriorPage1);
        w_->addPhotoFiles({path("three.bmp")});
        const QList<QUrl> urls{QUrl::fromLocalFile(path("two.jpg")),
                               QUrl(QStringLiteral("https://example.com/x.jpg")),
                               QUrl::fromLocalFile(path("sub/-dash.jpg"))};
        QVERIFY(dragAndDrop(urls, w_->ListView1->viewport()));
        const QStringList expected{path("three.bmp"), path("two.jpg"), path("sub/-dash.jpg")};
        QTRY_COMPARE(w_->PhotoPaths, expected);
        QCOMPARE(storeMismatch(*w_), QString());
        QCOMPARE(w_->ListView1->selectedIndex(), 2);
        QCOMPARE(w_->ListView1->subItems(1), QStringList{"24 x 36"});
        QCOMPARE(w_->ListView1->subItems(2), QStringList{"16 x 12"});
        QCOMPARE(screenCursor(), ScreenCursor::Default);

        // A drop on an empty spot of the page, beside the list, is taken as well.
        QVERIFY(dragAndDrop({QUrl::fromLocalFile(path("one.jpg"))}, w_->ProgressBar1));
        QTRY_COMPARE(w_->PhotoPaths.size(), 4);
    }

    // A dropped file whose name holds bytes that are no UTF-8 (the link carries them
    // percent-encoded) is added like any other.
    void dropANameThatIsNoUtf8() {
        const QByteArray raw = QFile::encodeName(dir_.path()) + "/dropped\xff.jpg";
        QVERIFY(copyOfOne(raw));
        const auto removed = qScopeGuard([&] { ::unlink(raw.constData()); });
        w_->JvWizard1->setActivePage(w_->JvWizardInteriorPage1);
        const QUrl link = QUrl::fromEncoded("file://" + raw.toPercentEncoding("/"));
        const BoxSeen report = reporting([&](const BoxSeen&) {
            QVERIFY(dragAndDrop({link}, w_->ListView1->viewport()));
            QTRY_COMPARE(w_->PhotoPaths.size(), 1);
        });
        QVERIFY2(!report.shown, qPrintable(report.text));
        QCOMPARE(w_->ListView1->caption(0), QStringLiteral("dropped\uFFFD.jpg"));
        QCOMPARE(w_->PhotoBitmaps[0]->width(), 40);
    }

    // Started in a folder whose name is no UTF-8 (as "cd d\xe9j\xe0; corvane x.jpg" does): the
    // relative name is taken in that folder, byte for byte, and the photo opens.
    void startInAFolderWhoseNameIsNoUtf8() {
        const QByteArray folder = QFile::encodeName(dir_.path()) + "/d\xe9j\xe0";
        QVERIFY(::mkdir(folder.constData(), 0755) == 0);
        QVERIFY(copyOfOne(folder + "/x.jpg"));
        const auto removed = qScopeGuard([&] {
            ::unlink((folder + "/x.jpg").constData());
            ::rmdir(folder.constData());
        });
        const QString before = QDir::currentPath();
        QVERIFY(::chdir(folder.constData()) == 0);
        const CommandLine line = parseCommandLine({QStringLiteral("x.jpg"), "./sub/../y/../x.jpg"});
        QVERIFY(QDir::setCurrent(before));
        QCOMPARE(line.action, CommandLine::Action::Run);
        QCOMPARE(line.files.size(), 2);
        QCOMPARE(fileNameBytes(line.files[0]), folder + "/x.jpg");
        QCOMPARE(line.files[1], line.files[0]);
        const BoxSeen report = reporting([&](const BoxSeen&) { openPhotoFiles(*w_, line.files); });
        QVERIFY2(!report.shown, qPrintable(report.text));
        QCOMPARE(w_->ListView1->count(), 2);
        QCOMPARE(w_->PhotoBitmaps[0]->width(), 40);
    }

    // A link to a file on "localhost", as some file managers write them, is a local file.
    void dropALinkToLocalhost() {
        w_->JvWizard1->setActivePage(w_->JvWizardInteriorPage1);
        const QByteArray encoded = QUrl::fromLocalFile(path("one.jpg")).toEncoded();
        const QUrl link = QUrl::fromEncoded("file://localhost" + encoded.mid(7));
        QCOMPARE(link.host(), QStringLiteral("localhost"));
        const BoxSeen report = reporting([&](const BoxSeen&) {
            QVERIFY(dragAndDrop({link}, w_->ListView1->viewport()));
            QTRY_COMPARE(w_->PhotoPaths.size(), 1);
        });
        QVERIFY2(!report.shown, qPrintable(report.text));
        QCOMPARE(w_->PhotoPaths, QStringList{path("one.jpg")});
    }

    // A dropped file that fails is reported like one chosen with "Add...".
    void dropBadFile() {
        w_->JvWizard1->setActivePage(w_->JvWizardInteriorPage1);
        const BoxSeen report = reporting([&](const BoxSeen& seen) {
            QVERIFY(dragAndDrop({QUrl::fromLocalFile(path("one.jpg")),
                                 QUrl::fromLocalFile(path("notjpeg.jpg")),
                                 QUrl::fromLocalFile(path("two.jpg"))},
                                w_->ListView1->viewport()));
            // The files are loaded once the drop is over; the report comes when the loading ends.
            QTRY_VERIFY(seen.shown);
        });
        QVERIFY(report.shown);
        QCOMPARE(report.text, errorReportText(jpegErrorText(JERR_NO_SOI)));
        QCOMPARE(w_->PhotoPaths, QStringList{path("one.jpg")});
        QCOMPARE(storeMismatch(*w_), QString());
    }

    // Drags that carry no local file are refused and change nothing, dropped or not; so is a
    // drag over another page.
    void refusedDrops() {
        w_->JvWizard1->setActivePage(w_->JvWizardInteriorPage1);
        QVERIFY(!dragAndDrop({QUrl(QStringLiteral("https://example.com/photo.jpg"))},
                             w_->ListView1->viewport()));
        QVERIFY(!dragAndDrop({}, w_->ListView1->viewport()));
        QVERIFY(!dragAndDrop({QUrl(QStringLiteral("sftp://host/photo.jpg"))},
                             w_->ListView1->viewport(), false));
        QVERIFY(dragAndDrop({QUrl::fromLocalFile(path("one.jpg"))}, w_->ListView1->viewport(),
                            false)); // taken while over the page, then carried away
        w_->JvWizard1->setActivePage(w_->JvWizardWelcomePage1);
        QVERIFY(!dragAndDrop({QUrl::fromLocalFile(path("one.jpg"))}, w_->JvWizard1));
        drainEvents(); // a drop that was taken would be loaded by now
        QCOMPARE(w_->PhotoBitmaps.count(), 0);
        QCOMPARE(w_->ListView1->count(), 0);
    }
};

QTEST_MAIN(TstFileManager)
#include "tst_filemanager.moc"
