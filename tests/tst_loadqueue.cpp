// Photos decoded on the loading pool: handed over strictly in order whatever order the workers
// finish in, the failure rule (the first failing file in order ends the loading, no later photo
// reaches the store), a bounded number of photos waiting, events handled while the GUI thread
// waits, a worker thread that cannot be started; and through "Add..." the same store, row by row,
// as adding the files one at a time.

#include "app/Application.h"
#include "app/MainUnit.h"
#include "photos/JpegDecoder.h"
#include "photos/LoadPhoto.h"
#include "photos/LoadQueue.h"
#include "platform/Errors.h"
#include "platform/widgets/Cursor.h"
#include "tst_photofiles.h"
#include "tst_store.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>

#include <jerror.h>

using namespace corvane;
using namespace corvane::test;

namespace {

constexpr int pool = 3;

// Files of the pool tests are named by their number: "7" or "bad 7".
int fileNumber(const QString& path) {
    return path.section(QLatin1Char(' '), -1).toInt();
}

void sleepMs(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Worker threads for threadThatCannotStart: once startsLeft threads have started, the next start
// fails as the system's does when it has no thread left to give; alive counts the started ones
// whose work has not ended.
std::atomic<int> startsLeft{0};
std::atomic<int> alive{0};

std::thread limitedStart(std::function<void()> body) {
    if (startsLeft-- <= 0)
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again),
                                "no thread left");
    ++alive;
    return std::thread([body = std::move(body)] {
        body();
        --alive;
    });
}

// What the progress bar showed while a selection was loaded.
struct ProgressStep {
    int value;
    int maximum;
    bool hourglass;
    bool operator==(const ProgressStep&) const = default;
};

} // namespace

class TstLoadQueue : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QStringList photos_; // good photo files of different kinds and sizes
    QString path(const QString& name) const { return dir_.filePath(name); }

    std::unique_ptr<TFMain> newWindow() {
        auto w = std::make_unique<TFMain>();
        w->show();
        w->JvWizard1->setActivePage(w->JvWizardInteriorPage1);
        return w;
    }

    // Presses "Add..." on the window and types the names into the real dialog; an error report
    // that follows is read into *report and closed.
    static void add(TFMain& w, const QStringList& paths, BoxSeen* report = nullptr) {
        FileChoice choice(paths);
        choice.report = report;
        const auto answer = chooseFiles(choice);
        w.Button1->click();
        QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
    }

private Q_SLOTS:
    void initTestCase() {
        initApplication();
        LoadQueue::setPoolSize(pool);
        QVERIFY(dir_.isValid());
        // Larger files first, so the workers finish out of order.
        for (int i = 0; i < 10; ++i) {
            const int w = 300 - 25 * i;
            const QStringList args = i % 3 == 1   ? QStringList{"-progressive"}
                                     : i % 3 == 2 ? QStringList{"-grayscale"}
                                                  : QStringList{};
            const QString file = makeJpeg(dir_.path(), QStringLiteral("p%1.jpg").arg(i), w,
                                          w * 2 / 3 + i, args, quint32(i + 1));
            QVERIFY(!file.isEmpty());
            photos_.append(file);
        }
        QVERIFY(patternImage(31, 17, 5)
                    .convertToFormat(QImage::Format_Indexed8)
                    .save(path("eight.bmp"), "BMP"));
        QVERIFY(patternImage(10, 10).save(path("picture.png"), "PNG"));
        QVERIFY(writeFile(path("notjpeg.jpg"), "This is a letter, not a photo.\n"));
    }

    void cleanupTestCase() { LoadQueue::setPoolSize(0); }

    // The workers finish in reverse order (earlier files take longest): the photos still come
    // out in the order given, each the photo of its own file.
    void handsOverInOrder() {
        constexpr int n = 12;
        QStringList paths;
        for (int i = 0; i < n; ++i)
            paths.append(QString::number(i));
        LoadQueue queue(paths, pool, [](const QString& p, Bitmap& target) {
            const int i = fileNumber(p);
            sleepMs((n - i) % (pool + 1) * 15);
            target.setSize(i + 1, 1);
        });
        QCOMPARE(queue.threads(), pool);
        for (int i = 0; i < n; ++i)
            QCOMPARE(queue.take().width(), i + 1);
    }

    void failureRule_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("bad"); // files that fail
        QTest::addColumn<int>("slowUpTo");   // files before this one are slow to decode
        QTest::newRow("first") << 10 << QList<int>{0} << 0;
        QTest::newRow("middle, the files before it slow") << 10 << QList<int>{5} << 5;
        QTest::newRow("last") << 10 << QList<int>{9} << 0;
        QTest::newRow("two: the earlier counts, the later fails first")
            << 10 << QList<int>{4, 6} << 5;
    }

    // take() gives the photos before the first failing file, then throws that file's failure;
    // no file is started beyond the few ahead, and destroying the queue waits for every worker.
    void failureRule() {
        QFETCH(int, count);
        QFETCH(QList<int>, bad);
        QFETCH(int, slowUpTo);
        QStringList paths;
        for (int i = 0; i < count; ++i)
            paths.append(
                (bad.contains(i) ? QStringLiteral("bad %1") : QStringLiteral("%1")).arg(i));
        std::mutex m;
        std::set<int> started;
        std::atomic<int> running{0};
        std::atomic<int> taken{0};
        std::atomic<int> mostAhead{0};
        const int firstBad = bad.first();
        {
            LoadQueue queue(paths, pool, [&](const QString& p, Bitmap& target) {
                const int i = fileNumber(p);
                ++running;
                {
                    std::lock_guard lock(m);
                    started.insert(i);
                }
                const int ahead = i - (taken - 1);
                for (int most = mostAhead;
                     ahead > most && !mostAhead.compare_exchange_weak(most, ahead);)
                    ;
                sleepMs(i < slowUpTo ? 40 : 2);
                --running;
                if (p.startsWith(QLatin1String("bad")))
                    throw Error(QStringLiteral("failure of file %1").arg(i));
                target.setSize(i + 1, 1);
            });
            // taken counts the takes begun, never behind the queue's own count.
            for (int i = 0; i < firstBad; ++i) {
                ++taken;
                QCOMPARE(queue.take().width(), i + 1);
            }
            ++taken;
            QCOMPARE(errorOf([&] { queue.take(); }),
                     QStringLiteral("failure of file %1").arg(firstBad));
            QVERIFY(queue.mostWaiting() <= queue.ahead());
            QCOMPARE(queue.ahead(), pool + 1);
        }
        QCOMPARE(running.load(), 0); // every worker ended with the queue
        std::lock_guard lock(m);
        QVERIFY2(*started.rbegin() < firstBad + pool + 1,
                 qPrintable(QStringLiteral("file %1 was started").arg(*started.rbegin())));
        QVERIFY(mostAhead <= pool + 1);
    }

    // Workers that are much faster than the taker: never more than the few ahead are claimed
    // or wait decoded, whatever the length of the selection.
    void fewWaiting() {
        constexpr int n = 40;
        QStringList paths;
        for (int i = 0; i < n; ++i)
            paths.append(QString::number(i));
        std::atomic<int> taken{0};
        std::atomic<int> mostAhead{0};
        LoadQueue queue(paths, pool, [&](const QString& p, Bitmap& target) {
            const int ahead = fileNumber(p) - (taken - 1);
            for (int most = mostAhead;
                 ahead > most && !mostAhead.compare_exchange_weak(most, ahead);)
                ;
            target.setSize(1, 1);
        });
        for (int i = 0; i < n; ++i) {
            sleepMs(3);
            ++taken; // the takes begun, never behind the queue's own count
            queue.take();
        }
        QCOMPARE(queue.ahead(), pool + 1);
        QVERIFY2(mostAhead <= queue.ahead(), qPrintable(QString::number(mostAhead)));
        QVERIFY(queue.mostWaiting() <= queue.ahead());
        QVERIFY(queue.mostWaiting() >= 1);
    }

    // While the GUI thread waits for a photo it handles events: here a timer is what lets the
    // decoding go on at all (the load waits for it, up to a long bound).
    void eventsHandledWhileWaiting() {
        std::atomic<bool> released{false};
        bool timerRan = false;
        QTimer::singleShot(30, this, [&] {
            timerRan = true;
            released = true;
        });
        LoadQueue queue({QStringLiteral("0")}, pool, [&](const QString&, Bitmap& target) {
            for (int i = 0; i < 1000 && !released; ++i)
                sleepMs(5);
            target.setSize(7, 7);
        });
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(queue.take().width(), 7);
        QVERIFY(timerRan);
        QVERIFY2(clock.elapsed() < 4000, qPrintable(QString::number(clock.elapsed())));
    }

    // A wait for a photo that is stopped (a Cancel handled meanwhile): nothing is handed over,
    // and the photos before it were.
    void waitStopped() {
        std::atomic<bool> released{false};
        bool stop = false;
        QTimer::singleShot(30, this, [&] { stop = true; });
        LoadQueue queue({"0", "1", "2", "3"}, pool, [&](const QString& p, Bitmap& target) {
            for (int i = 0; i < 1000 && p == QLatin1String("2") && !released; ++i)
                sleepMs(5);
            target.setSize(p.toInt() + 1, 1);
        });
        const auto stopped = [&stop] { return stop; };
        QCOMPARE(queue.take(stopped)->width(), 1);
        QCOMPARE(queue.take(stopped)->width(), 2);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!queue.take(stopped).has_value());
        QVERIFY(stop);
        QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
        released = true;
    }

    // A worker thread that cannot be started: the ones started before it are stopped and joined
    // (none is left waiting for a taker that never comes), and the error reaches the caller.
    void threadThatCannotStart_data() {
        QTest::addColumn<int>("started"); // threads that start before one fails
        QTest::newRow("the first") << 0;
        QTest::newRow("the second") << 1;
        QTest::newRow("the last") << pool - 1;
    }
    void threadThatCannotStart() {
        QFETCH(int, started);
        QStringList paths;
        for (int i = 0; i < 20; ++i)
            paths.append(QString::number(i));
        startsLeft = started;
        alive = 0;
        LoadQueue::setThreadStart(limitedStart);
        const auto restore = qScopeGuard([] { LoadQueue::setThreadStart(nullptr); });
        try {
            LoadQueue queue(paths, pool, [](const QString&, Bitmap& target) {
                sleepMs(2);
                target.setSize(1, 1);
            });
            QFAIL("the queue was made");
        } catch (const std::system_error& e) {
            QCOMPARE(e.code(), std::make_error_code(std::errc::resource_unavailable_try_again));
        }
        QCOMPARE(alive.load(), 0);
        // Threads can be had again: the next selection loads.
        LoadQueue::setThreadStart(nullptr);
        LoadQueue queue(paths.mid(0, 3), pool, [](const QString& p, Bitmap& target) {
            target.setSize(fileNumber(p) + 1, 1);
        });
        for (int i = 0; i < 3; ++i)
            QCOMPARE(queue.take().width(), i + 1);
    }

    // Taken from a thread without an event loop of its own, the queue simply waits.
    void takenOffTheGuiThread() {
        QList<int> widths;
        std::thread taker([&] {
            LoadQueue queue({"0", "1", "2", "3", "4"}, 2, [](const QString& p, Bitmap& target) {
                sleepMs(5);
                target.setSize(fileNumber(p) + 1, 2);
            });
            for (int i = 0; i < 5; ++i)
                widths.append(queue.take().width());
        });
        taker.join();
        QCOMPARE(widths, (QList<int>{1, 2, 3, 4, 5}));
    }

    void addFailure_data() {
        QTest::addColumn<int>("failing");  // place of the bad file in a selection of ten
        QTest::addColumn<bool>("missing"); // the bad file is missing, else not a JPEG
        QTest::newRow("early") << 1 << false;
        QTest::newRow("middle") << 5 << false;
        QTest::newRow("last") << 9 << false;
        QTest::newRow("middle, missing") << 4 << true;
    }

    // Ten files through "Add..." on a pool of three, one of them bad: the files before it are
    // added in order, no later one; one progress step per photo under the hourglass, the bar
    // empty again, the last row selected, then the report.
    void addFailure() {
        QFETCH(int, failing);
        QFETCH(bool, missing);
        QStringList chosen = photos_;
        const QString bad = missing ? path("missing.jpg") : path("notjpeg.jpg");
        chosen[failing] = bad;
        const QString message =
            missing ? QStringLiteral("Cannot open file \"%1\". No such file or directory").arg(bad)
                    : jpegErrorText(JERR_NO_SOI);

        auto w = newWindow();
        QList<ProgressStep> steps;
        connect(w->ProgressBar1, &QProgressBar::valueChanged, this, [&](int value) {
            steps.append(
                {value, w->ProgressBar1->maximum(), screenCursor() == ScreenCursor::HourGlass});
        });
        BoxSeen report;
        add(*w, chosen, &report);
        QVERIFY(report.shown);
        QCOMPARE(report.text, errorReportText(message));
        QCOMPARE(storeMismatch(*w), QString());
        QCOMPARE(w->PhotoPaths, chosen.mid(0, failing));
        for (int i = 0; i < failing; ++i) {
            Bitmap alone;
            LoadPhotoFile(chosen[i], alone);
            QCOMPARE(w->PhotoBitmaps[i]->image(), alone.image());
        }
        QList<ProgressStep> expected;
        for (int i = 1; i <= failing; ++i)
            expected.append({i, 10, true});
        expected.append({0, 10, false});
        QCOMPARE(steps, expected);
        QCOMPARE(w->ListView1->selectedIndex(), failing - 1);
        QCOMPARE(screenCursor(), ScreenCursor::Default);
        QVERIFY(!w->isLoadingPhotos());
    }

    // One "Add..." of a selection longer than the pool (JPEGs of three kinds, an 8-bit bitmap, a
    // PNG, a file twice) gives the same store, row by row, as adding each file on its own.
    void sameStoreAsOneAtATime() {
        QStringList chosen = photos_;
        chosen.insert(3, path("eight.bmp"));
        chosen.insert(7, path("picture.png"));
        chosen.append(photos_[2]);

        auto together = newWindow();
        add(*together, chosen);
        auto alone = newWindow();
        for (const QString& file : chosen)
            add(*alone, {file});

        QCOMPARE(storeMismatch(*together), QString());
        QCOMPARE(together->PhotoPaths, chosen);
        QCOMPARE(alone->PhotoPaths, chosen);
        QCOMPARE(together->ListView1->count(), int(chosen.size()));
        for (int i = 0; i < chosen.size(); ++i) {
            QCOMPARE(together->ListView1->caption(i), alone->ListView1->caption(i));
            QCOMPARE(together->ListView1->subItems(i), alone->ListView1->subItems(i));
            QCOMPARE(together->PhotoBitmaps[i]->bitsPerPixel(),
                     alone->PhotoBitmaps[i]->bitsPerPixel());
            QCOMPARE(together->PhotoBitmaps[i]->image(), alone->PhotoBitmaps[i]->image());
            QVERIFY(together->PhotoBitmaps[i]->image().constBits() !=
                        alone->PhotoBitmaps[i]->image().constBits() ||
                    together->PhotoBitmaps[i]->isEmpty());
        }
        QCOMPARE(together->PhotoBitmaps[3]->bitsPerPixel(), 8);
        QCOMPARE(together->ListView1->subItems(7), QStringList{"0 x 0"});
        QCOMPARE(together->ListView1->selectedIndex(), int(chosen.size()) - 1);
    }
};

QTEST_MAIN(TstLoadQueue)
#include "tst_loadqueue.moc"
