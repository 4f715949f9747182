// The photo store on the photo page: "Remove selected", "Clear", the selection change with the
// preview and "Duplicate this photo..." / "Un-duplicate", and the size text. Photos come in
// through "Add..." and the real file dialog; the rest is done with real clicks on the buttons and
// the list.

#include "app/Application.h"
#include "app/MainUnit.h"
#include "photos/LoadPhoto.h"
#include "platform/Errors.h"
#include "tst_photofiles.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QMetaEnum>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <memory>
#include <vector>

using namespace corvane;
using namespace corvane::test;

namespace {

const QString duplicateCaption = QStringLiteral("Duplicate this photo...");
const QString unDuplicateCaption = QStringLiteral("Un-duplicate");
const QString outOfBounds = QStringLiteral("List index out of bounds (-1)");

// The photo files: JPEGs of different sizes and content.
constexpr int fixtureCount = 5;
QString fixtureName(int i) {
    return QStringLiteral("photo%1.jpg").arg(i);
}

} // namespace

class TstPhotoStore : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QList<QImage> decoded_; // each fixture as LoadPhotoFile gives it
    std::unique_ptr<TFMain> w_;

    QString path(const QString& name) const { return dir_.filePath(name); }

    bool nextEnabled() const {
        return w_->JvWizardInteriorPage1->enabledButtons().contains(bkNext);
    }

    // Presses "Add..." and types the names into the real dialog.
    void add(const QStringList& paths) {
        const auto choosing = chooseFiles(FileChoice(paths));
        w_->Button1->click();
        QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
    }

    // Adds the files in order; the dialog takes a name once per selection, so a file chosen again
    // starts a further "Add...".
    void addInSelections(const QStringList& paths) {
        QStringList selection;
        for (const QString& p : paths) {
            if (selection.contains(p)) {
                add(selection);
                selection.clear();
            }
            selection.append(p);
        }
        if (!selection.isEmpty())
            add(selection);
    }

    // Does something, and reads and closes the error report if one comes up meanwhile.
    BoxSeen reporting(const std::function<void()>& act) {
        BoxSeen seen;
        QTimer watch;
        connect(&watch, &QTimer::timeout, this, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                seen = readBox(box);
                pressBoxButton(box, QStringLiteral("OK"));
            }
        });
        watch.start(10);
        act();
        watch.stop();
        return seen;
    }
    BoxSeen clickReporting(QWidget* target, QPoint at = QPoint()) {
        return reporting([&] { QTest::mouseClick(target, Qt::LeftButton, {}, at); });
    }
    BoxSeen keyReporting(QWidget* target, Qt::Key key) {
        return reporting([&] { QTest::keyClick(target, key); });
    }

    // A point of the list's viewport below its last row.
    QPoint belowTheRows() const {
        ListView* list = w_->ListView1;
        QPoint at(10, 10);
        if (list->count() > 0) {
            const QRect last = list->visualItemRect(list->topLevelItem(list->count() - 1));
            at = QPoint(last.left() + 10, last.bottom() + 10);
        }
        return at;
    }

    // Runs one step of a scenario; an error report shown meanwhile goes to reports.
    void act(const QString& step, QStringList& reports) {
        const QStringList words = step.split(QLatin1Char(' '));
        const QString verb = words.first();
        const int row = words.value(1).toInt();
        ListView* list = w_->ListView1;
        BoxSeen seen;
        if (verb == QLatin1String("remove")) {
            seen = clickReporting(w_->Button2);
            if (!seen.shown)
                QCOMPARE(w_->focusWidget(), list);
        } else if (verb == QLatin1String("clear")) {
            seen = clickReporting(w_->Button3);
        } else if (verb == QLatin1String("select")) {
            QTreeWidgetItem* item = list->topLevelItem(row);
            QVERIFY(item);
            list->scrollToItem(item);
            seen = clickReporting(list->viewport(), list->visualItemRect(item).center());
            QCOMPARE(list->selectedIndex(), row);
        } else if (verb == QLatin1String("click-empty")) {
            const QPoint at = belowTheRows();
            QVERIFY(list->viewport()->rect().contains(at));
            QVERIFY(!list->indexAt(at).isValid());
            seen = clickReporting(list->viewport(), at);
            // Nothing looks selected: no row is current either (it would keep a focus frame).
            QVERIFY(!list->currentItem());
        } else if (verb == QLatin1String("key")) {
            // A key pressed in the list, which has the focus as after a click.
            list->setFocus();
            const QMetaEnum keys = QMetaEnum::fromType<Qt::Key>();
            const int key = keys.keyToValue(qPrintable(QStringLiteral("Key_") + words.value(1)));
            QVERIFY(key >= 0);
            seen = keyReporting(list, Qt::Key(key));
        } else if (verb == QLatin1String("mark")) {
            // What the duplicate page does to the row of a photo it replaced by a tile sheet.
            list->appendSubItem(row, QStringLiteral("Duplicated"));
        } else {
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        }
        if (seen.shown) {
            QCOMPARE(seen.title, QStringLiteral("Corvane"));
            reports.append(seen.text);
        }
    }

private Q_SLOTS:
    void initTestCase() {
        initApplication();
        QVERIFY(dir_.isValid());
        for (int i = 0; i < fixtureCount; ++i) {
            const QString file =
                makeJpeg(dir_.path(), fixtureName(i), 40 + 3 * i, 30 - 2 * i, {}, quint32(i + 1));
            QVERIFY(!file.isEmpty());
            Bitmap photo;
            LoadPhotoFile(file, photo);
            decoded_.append(photo.image());
        }
    }

    void init() {
        w_ = std::make_unique<TFMain>();
        w_->show();
        w_->JvWizard1->setActivePage(w_->JvWizardInteriorPage1);
        QVERIFY(QTest::qWaitForWindowActive(w_.get()));
    }

    void cleanup() { w_.reset(); }

    void scenario_data() {
        // The files chosen in one "Add..." (fixture numbers; a number twice is one file chosen
        // twice), then the steps. Entries of the store are named by their place in that choice.
        QTest::addColumn<QList<int>>("files");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QList<int>>("remaining"); // the entries left, in store order
        QTest::addColumn<int>("selected");         // the selected row afterwards
        QTest::addColumn<int>("preview");          // the entry the preview shows, -1 none
        QTest::addColumn<bool>("button4");         // "Duplicate this photo..." enabled
        QTest::addColumn<QString>("caption");      // ... and its caption
        QTest::addColumn<QStringList>("reports");  // the error reports shown, in order

        const QStringList none;
        const QStringList indexError{errorReportText(outOfBounds)};
        QTest::newRow("remove the only photo: the preview keeps it")
            << QList<int>{0} << QStringList{"remove"} << QList<int>{} << -1 << 0 << false
            << duplicateCaption << none;
        QTest::newRow("remove the second of five: the last is selected, not the neighbour")
            << QList<int>{0, 1, 2, 3, 4} << QStringList{"select 1", "remove"}
            << QList<int>{0, 2, 3, 4} << 3 << 4 << true << duplicateCaption << none;
        QTest::newRow("remove the first of five")
            << QList<int>{0, 1, 2, 3, 4} << QStringList{"select 0", "remove"}
            << QList<int>{1, 2, 3, 4} << 3 << 4 << true << duplicateCaption << none;
        QTest::newRow("remove the last of five: the one before it is shown")
            << QList<int>{0, 1, 2, 3, 4} << QStringList{"select 4", "remove"}
            << QList<int>{0, 1, 2, 3} << 3 << 3 << true << duplicateCaption << none;
        QTest::newRow("remove on an empty list")
            << QList<int>{} << QStringList{"remove"} << QList<int>{} << -1 << -1 << false
            << duplicateCaption << indexError;
        QTest::newRow("remove with no row selected")
            << QList<int>{0, 1, 2} << QStringList{"click-empty", "remove"} << QList<int>{0, 1, 2}
            << -1 << 2 << false << duplicateCaption << indexError;
        QTest::newRow("remove twice with one photo")
            << QList<int>{3} << QStringList{"remove", "remove"} << QList<int>{} << -1 << 0 << false
            << duplicateCaption << indexError;
        QTest::newRow("remove everything, one at a time")
            << QList<int>{0, 1, 2} << QStringList{"select 1", "remove", "remove", "remove"}
            << QList<int>{} << -1 << 0 << false << duplicateCaption << none;
        QTest::newRow("clear an empty store")
            << QList<int>{} << QStringList{"clear"} << QList<int>{} << -1 << -1 << false
            << duplicateCaption << none;
        QTest::newRow("clear: the preview keeps the photo shown last")
            << QList<int>{0, 1, 2} << QStringList{"select 0", "clear"} << QList<int>{} << -1 << 0
            << false << duplicateCaption << none;
        QTest::newRow("clear with no row selected")
            << QList<int>{0, 1} << QStringList{"click-empty", "clear", "clear"} << QList<int>{}
            << -1 << 1 << false << duplicateCaption << none;
        QTest::newRow("a click below the rows selects none")
            << QList<int>{0, 1} << QStringList{"click-empty"} << QList<int>{0, 1} << -1 << 1
            << false << duplicateCaption << none;
        QTest::newRow("a click on a row after that")
            << QList<int>{0, 1} << QStringList{"click-empty", "select 0"} << QList<int>{0, 1} << 0
            << 0 << true << duplicateCaption << none;
        QTest::newRow("a click on the empty list")
            << QList<int>{} << QStringList{"click-empty"} << QList<int>{} << -1 << -1 << false
            << duplicateCaption << none;
        // The keyboard after a click on no row: a key selects a row again, even where it finds no
        // new row to move to.
        QTest::newRow("Home after the first row was deselected")
            << QList<int>{0, 1, 2} << QStringList{"select 0", "click-empty", "key Home"}
            << QList<int>{0, 1, 2} << 0 << 0 << true << duplicateCaption << none;
        QTest::newRow("End after the last row was deselected")
            << QList<int>{0, 1, 2} << QStringList{"click-empty", "key End"} << QList<int>{0, 1, 2}
            << 2 << 2 << true << duplicateCaption << none;
        QTest::newRow("Space selects the row that was current")
            << QList<int>{0, 1, 2} << QStringList{"select 1", "click-empty", "key Space"}
            << QList<int>{0, 1, 2} << 1 << 1 << true << duplicateCaption << none;
        QTest::newRow("Down at the last row")
            << QList<int>{0, 1, 2} << QStringList{"click-empty", "key Down"} << QList<int>{0, 1, 2}
            << 2 << 2 << true << duplicateCaption << none;
        QTest::newRow("Down from the middle")
            << QList<int>{0, 1, 2} << QStringList{"select 1", "click-empty", "key Down"}
            << QList<int>{0, 1, 2} << 2 << 2 << true << duplicateCaption << none;
        QTest::newRow("Up at the first row")
            << QList<int>{0, 1, 2} << QStringList{"select 0", "click-empty", "key Up"}
            << QList<int>{0, 1, 2} << 0 << 0 << true << duplicateCaption << none;
        // Delete in the list is "Remove selected", error report included.
        QTest::newRow("Delete removes the selected photo")
            << QList<int>{0, 1, 2, 3, 4} << QStringList{"select 1", "key Delete"}
            << QList<int>{0, 2, 3, 4} << 3 << 4 << true << duplicateCaption << none;
        QTest::newRow("Delete with no row selected")
            << QList<int>{0, 1, 2} << QStringList{"click-empty", "key Delete"}
            << QList<int>{0, 1, 2} << -1 << 2 << false << duplicateCaption << indexError;
        QTest::newRow("the row of a sheet")
            << QList<int>{0, 1, 2} << QStringList{"mark 1", "select 1"} << QList<int>{0, 1, 2} << 1
            << 1 << true << unDuplicateCaption << none;
        QTest::newRow("another row after the row of a sheet")
            << QList<int>{0, 1, 2} << QStringList{"mark 1", "select 1", "select 2"}
            << QList<int>{0, 1, 2} << 2 << 2 << true << duplicateCaption << none;
        QTest::newRow("three sub-items are no sheet")
            << QList<int>{0, 1} << QStringList{"mark 0", "mark 0", "select 0"} << QList<int>{0, 1}
            << 0 << 0 << true << duplicateCaption << none;
        QTest::newRow("no row selected: the caption stays")
            << QList<int>{0, 1} << QStringList{"mark 1", "select 1", "click-empty"}
            << QList<int>{0, 1} << -1 << 1 << false << unDuplicateCaption << none;
        QTest::newRow("removing a sheet forgets it")
            << QList<int>{0, 1, 2} << QStringList{"mark 1", "select 1", "remove"}
            << QList<int>{0, 2} << 1 << 2 << true << duplicateCaption << none;
        QTest::newRow("a sheet's row keeps its sub-items when rows above go")
            << QList<int>{0, 1, 2} << QStringList{"mark 2", "select 0", "remove"}
            << QList<int>{1, 2} << 1 << 2 << true << unDuplicateCaption << none;
        QTest::newRow("the same file twice, remove the first")
            << QList<int>{2, 2} << QStringList{"select 0", "remove"} << QList<int>{1} << 0 << 1
            << true << duplicateCaption << none;
        QTest::newRow("the same file twice, remove the second")
            << QList<int>{2, 2} << QStringList{"remove"} << QList<int>{0} << 0 << 0 << true
            << duplicateCaption << none;
    }

    // Each scenario ends with the three sequences in step, the entries that should be left (the
    // same bitmap objects, untouched), the selection, the preview, Next (enabled exactly while
    // the list has rows) and "Duplicate this photo...".
    void scenario() {
        QFETCH(QList<int>, files);
        QFETCH(QStringList, steps);
        QFETCH(QList<int>, remaining);
        QFETCH(int, selected);
        QFETCH(int, preview);
        QFETCH(bool, button4);
        QFETCH(QString, caption);
        QFETCH(QStringList, reports);

        QStringList paths;
        for (int f : files)
            paths.append(path(fixtureName(f)));
        addInSelections(paths);
        QCOMPARE(w_->PhotoBitmaps.count(), int(files.size()));
        std::vector<const Bitmap*> bitmaps;
        for (int i = 0; i < files.size(); ++i)
            bitmaps.push_back(w_->PhotoBitmaps[i]);

        QStringList seen;
        for (const QString& step : steps) {
            act(step, seen);
            if (QTest::currentTestFailed())
                return;
        }
        QCOMPARE(seen, reports);

        QCOMPARE(w_->PhotoBitmaps.count(), int(remaining.size()));
        QCOMPARE(w_->PhotoPaths.size(), remaining.size());
        QCOMPARE(w_->ListView1->count(), int(remaining.size()));
        for (int i = 0; i < remaining.size(); ++i) {
            const int entry = remaining[i];
            QCOMPARE(w_->PhotoBitmaps[i], bitmaps[size_t(entry)]);
            QCOMPARE(w_->PhotoBitmaps[i]->image(), decoded_[files[entry]]);
            QCOMPARE(w_->PhotoPaths[i], paths[entry]);
            QCOMPARE(w_->ListView1->caption(i), fixtureName(files[entry]));
            QCOMPARE(w_->ListView1->subItems(i).value(0), PhotoSizeText(*w_->PhotoBitmaps[i]));
        }
        QCOMPARE(w_->ListView1->selectedIndex(), selected);
        QCOMPARE(nextEnabled(), !remaining.isEmpty());
        QCOMPARE(w_->Button4->isEnabled(), button4);
        QCOMPARE(w_->Button4->text(), caption);

        QCOMPARE(w_->Image1->hasPicture(), preview >= 0);
        if (preview >= 0) {
            QCOMPARE(w_->Image1->picture().image(), decoded_[files[preview]]);
            // While the photo is in the store, the preview shares its pixels.
            const qsizetype at = remaining.indexOf(preview);
            if (at >= 0)
                QCOMPARE(w_->Image1->picture().image().constBits(),
                         w_->PhotoBitmaps[int(at)]->image().constBits());
        }
    }

    // 300 photos removed one at a time, each time a row picked at random: after every removal the
    // bitmaps, paths and rows still belong together, the last row is selected and shown.
    void threeHundredRemovedOneByOne() {
        constexpr int n = 300;
        QDir().mkpath(path("many"));
        QStringList paths;
        for (int i = 0; i < n; ++i) {
            // Every photo has a size of its own, so its size text tells it apart.
            paths.append(path(QStringLiteral("many/p%1.bmp").arg(i, 3, 10, QLatin1Char('0'))));
            QVERIFY(patternImage(i + 1, 2, quint32(i)).save(paths.last(), "BMP"));
        }
        add(paths);
        QCOMPARE(w_->PhotoBitmaps.count(), n);
        std::vector<const Bitmap*> bitmaps;
        for (int i = 0; i < n; ++i)
            bitmaps.push_back(w_->PhotoBitmaps[i]);

        QList<int> left;
        for (int i = 0; i < n; ++i)
            left.append(i);
        QRandomGenerator random(300);
        ListView* list = w_->ListView1;
        while (!left.isEmpty()) {
            const int row = int(random.bounded(quint32(left.size())));
            list->selectRow(row);
            QCOMPARE(clickReporting(w_->Button2).text, QString());
            const int gone = left.takeAt(row);
            const int count = int(left.size());
            QCOMPARE(w_->PhotoBitmaps.count(), count);
            QCOMPARE(int(w_->PhotoPaths.size()), count);
            QCOMPARE(list->count(), count);
            for (int i = 0; i < count; ++i) {
                const int entry = left[i];
                if (w_->PhotoBitmaps[i] != bitmaps[size_t(entry)] ||
                    w_->PhotoPaths[i] != paths[entry] ||
                    list->caption(i) != photoFileName(paths[entry]) ||
                    list->subItems(i) != QStringList{QStringLiteral("%1 x 2").arg(entry + 1)})
                    QFAIL(qPrintable(QStringLiteral("after removing photo %1, row %2 is not photo "
                                                    "%3: %4, %5")
                                         .arg(gone)
                                         .arg(i)
                                         .arg(entry)
                                         .arg(list->caption(i), w_->PhotoPaths[i])));
            }
            QCOMPARE(list->selectedIndex(), count - 1);
            QCOMPARE(nextEnabled(), count > 0);
            QCOMPARE(w_->Button4->isEnabled(), count > 0);
            QCOMPARE(w_->Image1->picture().width(), (count > 0 ? left.last() : gone) + 1);
        }
    }

    void sizeText_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << 0 << 0 << "0 x 0";
        QTest::newRow("width only") << 5 << 0 << "5 x 0";
        QTest::newRow("height only") << 0 << 7 << "0 x 7";
        QTest::newRow("one pixel") << 1 << 1 << "1 x 1";
        QTest::newRow("wide, no digit grouping") << 123456 << 1 << "123456 x 1";
        QTest::newRow("tall, no digit grouping") << 2 << 40000 << "2 x 40000";
    }

    // Plain decimal numbers whatever the locale: no digit grouping, no locale's digits.
    // Forty photos in one "Add...": the last row, selected, is scrolled fully into view, and the
    // columns, which fill the list, bring up no sideways scrollbar. A name too long for its column
    // shows whole as a tooltip; a short one shows none.
    void manyRowsAndLongNames() {
        const QString longName = QStringLiteral("IMG_20240615_143022_HDR_edited.jpg");
        QStringList paths;
        for (int i = 0; i < 40; ++i) {
            const QString name =
                i == 39 ? longName : QStringLiteral("p%1.jpg").arg(i, 2, 10, QLatin1Char('0'));
            QFile::remove(path(name));
            QVERIFY(QFile::copy(path(fixtureName(0)), path(name)));
            paths.append(path(name));
        }
        add(paths);
        ListView* list = w_->ListView1;
        QCOMPARE(list->count(), 40);
        QCOMPARE(list->selectedIndex(), 39);
        drainEvents();
        QVERIFY(!list->horizontalScrollBar()->isVisible());
        const QRect last = list->visualItemRect(list->topLevelItem(39));
        QVERIFY2(last.top() >= 0 && last.bottom() < list->viewport()->height(),
                 qPrintable(QStringLiteral("row at %1, %2 in a viewport %3 high")
                                .arg(last.top())
                                .arg(last.bottom())
                                .arg(list->viewport()->height())));

        auto tipAt = [list](QPoint at) {
            QHelpEvent help(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
            QApplication::sendEvent(list->viewport(), &help);
            return QToolTip::isVisible() ? QToolTip::text() : QString();
        };
        const QRect previous = list->visualItemRect(list->topLevelItem(38));
        QCOMPARE(tipAt(previous.topLeft() + QPoint(5, previous.height() / 2)), QString());
        QCOMPARE(tipAt(last.topLeft() + QPoint(5, last.height() / 2)), longName);
        QToolTip::hideText();
    }

    void sizeText() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QString, text);
        Bitmap bitmap;
        bitmap.setWidth(width);
        bitmap.setHeight(height);
        QCOMPARE(PhotoSizeText(bitmap), text);
        const QLocale before;
        for (const QLocale& locale :
             {QLocale(QLocale::German), QLocale(QLocale::Arabic, QLocale::Egypt)}) {
            QLocale::setDefault(locale);
            const QString shown = PhotoSizeText(bitmap);
            QLocale::setDefault(before);
            QCOMPARE(shown, text);
        }
    }
};

QTEST_MAIN(TstPhotoStore)
#include "tst_photostore.moc"
