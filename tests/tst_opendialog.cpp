// The open dialog's names: files clicked in its list are taken from the list itself, names typed
// into its name field are read as the dialog writes them. Names with double quotes, spaces,
// leading dashes and non-ASCII letters, clicked and typed, reach the store as the files they are.

#include "app/Application.h"
#include "app/MainUnit.h"
#include "photos/LoadPhoto.h"
#include "platform/widgets/OpenDialog.h"
#include "tst_photofiles.h"
#include "tst_store.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace corvane;
using namespace corvane::test;

namespace {

// The photo files of the test folder; each has a size of its own, so its row tells it apart.
const QStringList fileNames{QStringLiteral("my \"best\" photo.jpg"),
                            QStringLiteral("q\"x.jpg"),
                            QStringLiteral("x.jpg"),
                            QStringLiteral("-dash.jpg"),
                            QStringLiteral("\u00e9t\u00e9 \u65e5\u672c.jpg"),
                            QStringLiteral("\"quoted\".jpg"),
                            QStringLiteral("two  spaces .jpg"),
                            QStringLiteral("--.jpg"),
                            QStringLiteral("a\" \"b.jpg")};

} // namespace

class TstOpenDialog : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    std::unique_ptr<TFMain> w_;

    QString path(const QString& name) const { return dir_.filePath(name); }

    // Presses "Add..." and, in the real dialog, clicks the named files in its list (the first
    // plainly, the others with Ctrl held) or types text into its name field key by key; then
    // presses Open.
    void add(const QStringList& click, const QString& type = QString()) {
        bool answered = false;
        const auto answer = whenModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            if (!dialog) {
                modal->close();
                return;
            }
            answered = true;
            // A check that fails leaves the dialog: close it, so the test goes on.
            const auto close = qScopeGuard([dialog] {
                if (dialog->isVisible())
                    dialog->reject();
            });
            dialog->setDirectory(dir_.path());
            auto* list = dialog->findChild<QListView*>(QStringLiteral("listView"));
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            QVERIFY(list && edit && buttons);
            QApplication::setActiveWindow(dialog);
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            // A click in the list takes the focus from the name field, and the dialog writes the
            // names of the selected files there.
            if (!click.isEmpty()) {
                edit->clearFocus();
                QVERIFY(!edit->hasFocus());
            }
            for (int i = 0; i < click.size(); ++i) {
                QModelIndex row;
                QTRY_VERIFY((row = rowOf(list, click[i])).isValid());
                list->scrollTo(row);
                QTest::mouseClick(list->viewport(), Qt::LeftButton,
                                  i == 0 ? Qt::NoModifier : Qt::ControlModifier,
                                  list->visualRect(row).center());
            }
            if (!click.isEmpty()) {
                QStringList written = click;
                if (click.size() > 1)
                    for (QString& name : written)
                        name = QLatin1Char('"') + name + QLatin1Char('"');
                QCOMPARE(edit->text(), written.join(QLatin1Char(' ')));
            }
            if (!type.isEmpty()) {
                edit->setFocus();
                edit->clear();
                for (const QChar c : type) // every character, non-Latin ones included
                    QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c),
                                        Qt::NoModifier);
                QCOMPARE(edit->text(), type);
            }
            QPushButton* open = buttons->button(QDialogButtonBox::Open);
            QVERIFY(open->isEnabled());
            open->click();
        });
        // No error report is expected: one that comes up is read and closed.
        QString report;
        QTimer watch;
        connect(&watch, &QTimer::timeout, this, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                report = box->text();
                box->close();
            }
        });
        watch.start(10);
        w_->Button1->click();
        QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
        QVERIFY(answered);
        QCOMPARE(report, QString());
    }

    static QModelIndex rowOf(QListView* list, const QString& name) {
        const QAbstractItemModel* model = list->model();
        for (int r = 0; r < model->rowCount(list->rootIndex()); ++r) {
            const QModelIndex i = model->index(r, 0, list->rootIndex());
            if (i.data().toString() == name)
                return i;
        }
        return {};
    }

private Q_SLOTS:
    void initTestCase() {
        initApplication();
        QVERIFY(dir_.isValid());
        for (int i = 0; i < fileNames.size(); ++i)
            QVERIFY(!makeJpeg(dir_.path(), fileNames[i], 10 + i, 8, {}, quint32(i + 1)).isEmpty());
    }

    void init() {
        w_ = std::make_unique<TFMain>();
        w_->show();
        w_->JvWizard1->setActivePage(w_->JvWizardInteriorPage1);
        QVERIFY(QTest::qWaitForWindowActive(w_.get()));
    }

    void cleanup() { w_.reset(); }

    void typedNames_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("empty") << "" << QStringList{};
        QTest::newRow("spaces only") << "   " << QStringList{};
        QTest::newRow("one name") << "a.jpg" << QStringList{"a.jpg"};
        QTest::newRow("one name with spaces, kept whole")
            << " my  photo .jpg" << QStringList{" my  photo .jpg"};
        QTest::newRow("one name with quotes inside")
            << "my \"best\" photo.jpg" << QStringList{"my \"best\" photo.jpg"};
        QTest::newRow("one name with a leading dash") << "-x.jpg" << QStringList{"-x.jpg"};
        QTest::newRow("one name, non-ASCII")
            << "\u00e9t\u00e9 \u65e5.jpg" << QStringList{"\u00e9t\u00e9 \u65e5.jpg"};
        QTest::newRow("one quoted name") << "\"a b.jpg\"" << QStringList{"a b.jpg"};
        QTest::newRow("several") << "\"a.jpg\" \"b c.jpg\" \"-d.jpg\""
                                 << QStringList{"a.jpg", "b c.jpg", "-d.jpg"};
        QTest::newRow("several, more white space")
            << "  \"a.jpg\"   \"b.jpg\"  " << QStringList{"a.jpg", "b.jpg"};
        QTest::newRow("a quote inside one of several")
            << "\"q\"x.jpg\" \"x.jpg\"" << QStringList{"q\"x.jpg", "x.jpg"};
        QTest::newRow("quotes inside, spaces around them")
            << "\"my \"best\" photo.jpg\" \"x.jpg\""
            << QStringList{"my \"best\" photo.jpg", "x.jpg"};
        QTest::newRow("a name that begins and ends with a quote, alone")
            << "\"\"quoted\".jpg\"" << QStringList{"\"quoted\".jpg"};
        QTest::newRow("a name that begins with a quote, unquoted")
            << "\"quoted\".jpg" << QStringList{"\"quoted\".jpg"};
        QTest::newRow("an unclosed quote: one name") << "\"a.jpg" << QStringList{"\"a.jpg"};
        QTest::newRow("empty quotes are no name") << "\"\" \"a.jpg\"" << QStringList{"a.jpg"};
        QTest::newRow("the same name twice")
            << "\"a.jpg\" \"a.jpg\"" << QStringList{"a.jpg", "a.jpg"};
    }

    void typedNames() {
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        QCOMPARE(OpenDialog::typedNames(text), names);
    }

    void clicked_data() {
        QTest::addColumn<QStringList>("click");
        QTest::newRow("quotes and spaces") << QStringList{fileNames[0]};
        QTest::newRow("a quote, beside the file named after its end") << QStringList{fileNames[1]};
        QTest::newRow("that file itself") << QStringList{fileNames[2]};
        QTest::newRow("a leading dash") << QStringList{fileNames[3]};
        QTest::newRow("non-ASCII") << QStringList{fileNames[4]};
        QTest::newRow("begins with a quote") << QStringList{fileNames[5]};
        QTest::newRow("double and trailing spaces") << QStringList{fileNames[6]};
        QTest::newRow("several with quotes, in the order clicked")
            << QStringList{fileNames[1], fileNames[0], fileNames[5], fileNames[2]};
        QTest::newRow("a name holding quote-space-quote, with another")
            << QStringList{fileNames[8], fileNames[7]};
        QTest::newRow("dashes and non-ASCII")
            << QStringList{fileNames[7], fileNames[4], fileNames[3]};
    }

    // Files clicked in the list are added as they are, each once, in the order clicked.
    void clicked() {
        QFETCH(QStringList, click);
        add(click);
        QStringList paths;
        for (const QString& name : click)
            paths.append(path(name));
        QCOMPARE(w_->PhotoPaths, paths);
        QCOMPARE(storeMismatch(*w_), QString());
        for (int i = 0; i < click.size(); ++i)
            QCOMPARE(w_->ListView1->subItems(i).value(0),
                     QStringLiteral("%1 x 8").arg(10 + fileNames.indexOf(click[i])));
    }

    void typed_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("one name with quotes and spaces")
            << fileNames[0] << QStringList{fileNames[0]};
        QTest::newRow("one name with a quote, beside the file named after its end")
            << fileNames[1] << QStringList{fileNames[1]};
        QTest::newRow("a leading dash") << fileNames[3] << QStringList{fileNames[3]};
        QTest::newRow("non-ASCII") << fileNames[4] << QStringList{fileNames[4]};
        QTest::newRow("begins with a quote") << fileNames[5] << QStringList{fileNames[5]};
        QTest::newRow("several, quotes inside")
            << "\"" + fileNames[1] + "\" \"" + fileNames[0] + "\" \"" + fileNames[4] + "\""
            << QStringList{fileNames[1], fileNames[0], fileNames[4]};
        QTest::newRow("several, one missing") << "\"" + fileNames[3] + "\" \"nothing \"here\"\""
                                              << QStringList{fileNames[3], "nothing \"here\""};
    }

    // Typed names are read as the dialog writes them; a name of no file is taken too (without a
    // known extension it becomes an empty photo).
    void typed() {
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        QStringList paths;
        for (const QString& name : names)
            paths.append(path(name));
        add({}, text);
        QCOMPARE(w_->PhotoPaths, paths);
        QCOMPARE(storeMismatch(*w_), QString());
        for (int i = 0; i < names.size(); ++i) {
            const qsizetype file = fileNames.indexOf(names[i]);
            QCOMPARE(w_->ListView1->subItems(i).value(0),
                     file < 0 ? QStringLiteral("0 x 0") : QStringLiteral("%1 x 8").arg(10 + file));
        }
    }

    // A click, then typing in the name field: what was typed counts, not what was clicked.
    void clickedThenTyped() {
        add({fileNames[2]}, fileNames[1]);
        QCOMPARE(w_->PhotoPaths, QStringList{path(fileNames[1])});
    }
};

QTEST_MAIN(TstOpenDialog)
#include "tst_opendialog.moc"
