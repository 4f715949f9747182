// What assistive technology is told of the window, read in process through Qt's accessibility
// interfaces as its Linux bridge reads them: the name, role and label of every control that takes
// the focus on every page; the spin edits' values; the pictures named after what they show or
// hidden; the texts the program rewrites announced; the About dialog's links by keyboard alone.
// Entering the print-options page reads the printer, from a print server of the suite's own.

#include "app/About.h"
#include "app/Application.h"
#include "app/MainUnit.h"
#include "platform/widgets/Accessibility.h"
#include "support/TestSupport.h"
#include "tst_ownserver.h"
#include "tst_printing.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QUrl>

using namespace corvane;
using namespace corvane::test;

namespace {

const QString queue = QStringLiteral("a11y-pdf");
OwnPrintServer* server = nullptr;

QAccessibleInterface* accessibleOf(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

// The object names of the labels a control is labelled by (group boxes, which Qt relates to every
// control inside them, left out).
QStringList labelsOf(QObject* control) {
    QStringList names;
    for (const auto& relation : accessibleOf(control)->relations(QAccessible::Label))
        if (relation.first && qobject_cast<QLabel*>(relation.first->object()))
            names << relation.first->object()->objectName();
    return names;
}

// The controls under root that take the focus by Tab or click, the root itself included when it
// does; the parts of compound controls (a spin edit's text field, a list's viewport and header)
// are left out.
QStringList focusableUnder(QWidget* root) {
    QStringList names;
    if (root->focusPolicy() != Qt::NoFocus)
        names << root->objectName();
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (w->focusPolicy() == Qt::NoFocus)
            continue;
        bool part = false;
        for (QWidget* p = w->parentWidget(); p && p != root; p = p->parentWidget())
            part = part || qobject_cast<QAbstractSpinBox*>(p) || qobject_cast<QComboBox*>(p) ||
                   qobject_cast<QAbstractItemView*>(p);
        if (!part)
            names << w->objectName();
    }
    return names;
}

} // namespace

class TstAccessibilityCups : public QObject {
    Q_OBJECT

    std::unique_ptr<TFMain> w;
    QStringList opened;

    // A window with one photo, selected on the photo page.
    void openWithPhoto(const QString& path = QStringLiteral("/photos/holidays/beach.jpg"),
                       QSize size = QSize(1600, 1200)) {
        w = std::make_unique<TFMain>();
        w->show();
        w->JvWizard1->pressButton(bkNext);
        putPhoto(*w, path, quartersPhoto(size.width(), size.height()));
        w->ListView1->selectRow(0);
    }
    // On to the print-options page, through the print-type page.
    void toPrintOptions() {
        w->JvWizard1->pressButton(bkNext);
        w->JvWizard1->pressButton(bkNext);
    }

public Q_SLOTS:
    // Receives what the program asks the desktop to open.
    void openUrl(const QUrl& url) { opened.append(url.toString()); }

private Q_SLOTS:
    void initTestCase() {
        initApplication();
        for (const char* scheme : {"http", "https", "mailto"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "openUrl");
    }
    void cleanupTestCase() {
        for (const char* scheme : {"http", "https", "mailto"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    void init() { opened.clear(); }
    void cleanup() { w.reset(); }

    void focusableControls_data();
    void focusableControls();
    void everyFocusableControlIsListed_data();
    void everyFocusableControlIsListed();
    void spinEditsReadTheirNumber_data();
    void spinEditsReadTheirNumber();
    void spinEditValueIsAnnouncedAndSettable();
    void mainWindowIsAFrame();
    void picturesNamedAfterWhatTheyShow();
    void decorativePicturesAreHidden();
    void rewrittenTextsAreRead();
    void aboutLinksByKeyboard_data();
    void aboutLinksByKeyboard();
};

// One row per control that takes the focus, on every page. A drop-down list is named by Qt after
// its current choice on Linux, so its label's words are looked for in its description; name
// empty in the table means that.
struct Expected {
    const char* control;
    const char* name;
    const char* description;
    QAccessible::Role role;
    const char* label; // the label it is labelled by, empty for none
};
// clang-format off
const Expected expected[] = {
    {"JvWizardWelcomePage1", "Welcome to Corvane 2.0", "", QAccessible::Pane, ""},
    {"JvWizardInteriorPage1", "Please open image(s)", "", QAccessible::Pane, ""},
    {"ListView1", "Photos to print", "Each photo's file name, size in pixels and options", QAccessible::Tree, ""},
    {"Button1", "Add...", "", QAccessible::Button, ""},
    {"ProgressBar1", "Progress of adding photos", "", QAccessible::ProgressBar, ""},
    {"Button2", "Remove selected", "", QAccessible::Button, ""},
    {"Button3", "Clear", "", QAccessible::Button, ""},
    {"Button4", "Duplicate this photo...", "", QAccessible::Button, ""},
    {"JvWizardInteriorPage2", "Duplicate a photo", "", QAccessible::Pane, ""},
    {"JvSpinEdit1", "Number of photos (X)", "", QAccessible::SpinBox, "Label1"},
    {"JvSpinEdit2", "Number of photos (Y)", "", QAccessible::SpinBox, "Label2"},
    {"JvSpinEdit4", "Margin between photos (X)", "in pixels", QAccessible::SpinBox, "Label4"},
    {"JvSpinEdit3", "Margin between photos (Y)", "in pixels", QAccessible::SpinBox, "Label3"},
    {"Button5", "Duplicate", "", QAccessible::Button, ""},
    {"Button6", "Done", "", QAccessible::Button, ""},
    {"Button7", "Cancel", "", QAccessible::Button, ""},
    {"JvWizardInteriorPage3", "Print Type", "", QAccessible::Pane, ""},
    {"ComboBox4", "", "Picture", QAccessible::ComboBox, "Label8"},
    {"RadioButton1", "Maximum size (center)", "", QAccessible::RadioButton, ""},
    {"RadioButton2", "Full page stretching", "", QAccessible::RadioButton, ""},
    {"RadioButton3", "Custom dimensions", "", QAccessible::RadioButton, ""},
    {"JvWizardInteriorPage4", "Print Options", "", QAccessible::Pane, ""},
    {"ComboBox1", "", "Printer name", QAccessible::ComboBox, "Label9"},
    {"RadioButton4", "Portrait", "", QAccessible::RadioButton, ""},
    {"RadioButton5", "Landscape", "", QAccessible::RadioButton, ""},
    {"CheckBox2", "Center the image", "", QAccessible::CheckBox, ""},
    {"JvSpinEdit5", "Width", "", QAccessible::SpinBox, "Label22"},
    {"ComboBox2", "", "Width unit", QAccessible::ComboBox, ""},
    {"JvSpinEdit6", "Height", "", QAccessible::SpinBox, "Label23"},
    {"ComboBox3", "", "Height unit", QAccessible::ComboBox, ""},
    {"Button8", "Printer Settings...", "", QAccessible::Button, ""},
    {"Button9", "Print...", "", QAccessible::Button, ""},
    {"Button10", "About...", "", QAccessible::Button, ""},
    {"Button11", "Donate...", "", QAccessible::Button, ""},
};
// clang-format on

void TstAccessibilityCups::focusableControls_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("label");
    for (const Expected& e : expected)
        QTest::newRow(e.control) << QString::fromUtf8(e.control) << QString::fromUtf8(e.name)
                                 << QString::fromUtf8(e.description) << int(e.role)
                                 << QString::fromUtf8(e.label);
}

void TstAccessibilityCups::focusableControls() {
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(QString, description);
    QFETCH(int, role);
    QFETCH(QString, label);
    openWithPhoto();
    toPrintOptions();
    QCOMPARE(w->JvWizard1->activePage(), w->JvWizardInteriorPage4);
    auto* widget = w->findChild<QWidget*>(control);
    QVERIFY(widget);
    QAccessibleInterface* iface = accessibleOf(widget);
    QVERIFY(iface && iface->isValid());
    QCOMPARE(int(iface->role()), role);
    if (name.isEmpty()) {
        // Named after its choice (as Qt's bridge does), and the words are in the description.
        auto* list = qobject_cast<QComboBox*>(widget);
        QVERIFY(list);
        QCOMPARE(iface->text(QAccessible::Name), list->currentText());
    } else {
        QCOMPARE(iface->text(QAccessible::Name), name);
    }
    QCOMPARE(iface->text(QAccessible::Description), description);
    QCOMPARE(labelsOf(widget), label.isEmpty() ? QStringList() : QStringList{label});
    if (!label.isEmpty()) {
        // The label stands for the control, and its visible words are in the control's name or
        // description.
        auto* l = w->findChild<QLabel*>(label);
        QCOMPARE(l->buddy(), widget);
        QString words = l->text();
        words.remove(QLatin1Char(':'));
        QVERIFY2((name.isEmpty() ? description : name).startsWith(words.trimmed()),
                 qPrintable(words));
    }
}

// No control that takes the focus is left out of the table above: a control added without a
// name shows here.
void TstAccessibilityCups::everyFocusableControlIsListed_data() {
    QTest::addColumn<QString>("page");
    for (const char* page :
         {"JvWizardWelcomePage1", "JvWizardInteriorPage1", "JvWizardInteriorPage2",
          "JvWizardInteriorPage3", "JvWizardInteriorPage4"})
        QTest::newRow(page) << QString::fromLatin1(page);
}

void TstAccessibilityCups::everyFocusableControlIsListed() {
    QFETCH(QString, page);
    openWithPhoto();
    w->RadioButton3->click(); // the custom-dimension fields take the focus only for their type
    toPrintOptions();
    QVERIFY(w->Panel3->isHidden());
    auto* root = w->findChild<QWidget*>(page);
    QVERIFY(root);
    const QStringList found = focusableUnder(root);
    QVERIFY(!found.isEmpty());
    QStringList listed;
    for (const Expected& e : expected)
        listed << QString::fromUtf8(e.control);
    for (const QString& name : found)
        QVERIFY2(listed.contains(name), qPrintable(name + QStringLiteral(" takes the focus")));
}

void TstAccessibilityCups::spinEditsReadTheirNumber_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<QString>("shown");
    QTest::newRow("photos across") << "JvSpinEdit1" << 4.0 << 1.0 << 100.0 << "4";
    QTest::newRow("photos down") << "JvSpinEdit2" << 2.0 << 1.0 << 100.0 << "2";
    QTest::newRow("margin across") << "JvSpinEdit4" << 20.0 << 0.0 << 100.0 << "20";
    QTest::newRow("margin down") << "JvSpinEdit3" << 20.0 << 0.0 << 100.0 << "20";
    QTest::newRow("width") << "JvSpinEdit5" << 1.0 << 0.1 << 100.0 << "1.000";
    QTest::newRow("height") << "JvSpinEdit6" << 1.0 << 0.1 << 100.0 << "1.000";
}

void TstAccessibilityCups::spinEditsReadTheirNumber() {
    QFETCH(QString, control);
    QFETCH(double, value);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(QString, shown);
    w = std::make_unique<TFMain>();
    auto* spin = w->findChild<SpinEdit*>(control);
    QVERIFY(spin);
    QAccessibleInterface* iface = accessibleOf(spin);
    QCOMPARE(iface->role(), QAccessible::SpinBox);
    QAccessibleValueInterface* v = iface->valueInterface();
    QVERIFY(v);
    QCOMPARE(v->currentValue().toDouble(), value);
    QCOMPARE(v->minimumValue().toDouble(), minimum);
    QCOMPARE(v->maximumValue().toDouble(), maximum);
    QCOMPARE(iface->text(QAccessible::Value), shown);
    // The number read follows the field, to its limits.
    spin->setValue(maximum + 50);
    QCOMPARE(v->currentValue().toDouble(), maximum);
    spin->setValue(minimum - 50);
    QCOMPARE(v->currentValue().toDouble(), minimum);
}

void TstAccessibilityCups::spinEditValueIsAnnouncedAndSettable() {
    w = std::make_unique<TFMain>();
    w->show();
    SpinEdit* spin = w->JvSpinEdit5;
    QAccessibleValueInterface* v = accessibleOf(spin)->valueInterface();
    spin->setValue(2.5);
    QCOMPARE(v->currentValue().toDouble(), 2.5);
    // A number being typed is read as it stands.
    spin->edit()->selectAll();
    QTest::keyClicks(spin->edit(), QStringLiteral("7.25"));
    QCOMPARE(spin->text(), QStringLiteral("7.25"));
    QCOMPARE(v->currentValue().toDouble(), 7.25);
    QCOMPARE(accessibleOf(spin)->text(QAccessible::Value), QStringLiteral("7.25"));
    // Assistive technology may set the number, limited and rounded as the field does.
    v->setCurrentValue(3.14159);
    QCOMPARE(spin->text(), QStringLiteral("3.142"));
    v->setCurrentValue(1000.0);
    QCOMPARE(spin->text(), QStringLiteral("100.000"));
    QCOMPARE(v->currentValue().toDouble(), 100.0);
}

void TstAccessibilityCups::mainWindowIsAFrame() {
    w = std::make_unique<TFMain>();
    w->show();
    QAccessibleInterface* iface = accessibleOf(w.get());
    QCOMPARE(iface->role(), QAccessible::Window);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Corvane 2.0"));
    // The pages are found under it, by name.
    QStringList pages;
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface* wizard = iface->child(i);
        for (int j = 0; j < wizard->childCount(); ++j)
            if (wizard->child(j)->role() == QAccessible::Pane)
                pages << wizard->child(j)->text(QAccessible::Name);
    }
    QCOMPARE(pages, (QStringList{"Welcome to Corvane 2.0", "Please open image(s)",
                                 "Duplicate a photo", "Print Type", "Print Options"}));
}

void TstAccessibilityCups::picturesNamedAfterWhatTheyShow() {
    openWithPhoto(QStringLiteral("/photos/Summer holiday/beach.jpg"), QSize(160, 120));
    QAccessibleInterface* preview = accessibleOf(w->Image1);
    QCOMPARE(preview->role(), QAccessible::Graphic);
    QCOMPARE(preview->text(QAccessible::Name),
             QStringLiteral("Preview of beach.jpg, 160 x 120 pixels"));
    QAccessibleImageInterface* image = preview->imageInterface();
    QVERIFY(image);
    QCOMPARE(image->imageSize(), w->Image1->pictureRect().size());

    // The duplicate page: the photo, then the sheet built of it.
    w->Button4->click();
    QCOMPARE(w->JvWizard1->activePage(), w->JvWizardInteriorPage2);
    QAccessibleInterface* sheet = accessibleOf(w->Image2);
    QCOMPARE(sheet->text(QAccessible::Name),
             QStringLiteral("Photo to duplicate, beach.jpg, 160 x 120 pixels"));
    w->JvSpinEdit1->setValue(2);
    w->JvSpinEdit2->setValue(3);
    w->JvSpinEdit4->setValue(10);
    w->JvSpinEdit3->setValue(5);
    w->Button5->click();
    const QSize built = w->Image2->picture().image().size();
    QCOMPARE(sheet->text(QAccessible::Name),
             QStringLiteral("Tile sheet of beach.jpg, %1 x %2 pixels")
                 .arg(built.width())
                 .arg(built.height()));
    QCOMPARE(sheet->text(QAccessible::Description),
             QStringLiteral("2 x 3 copies, 10 and 5 pixels apart"));
    w->Button6->click(); // Done: the sheet takes the photo's place; the preview empties
    QCOMPARE(sheet->text(QAccessible::Name), QStringLiteral("Tile sheet preview, empty"));
    QCOMPARE(preview->text(QAccessible::Name),
             QStringLiteral("Preview of beach.jpg, %1 x %2 pixels")
                 .arg(built.width())
                 .arg(built.height()));

    // The print-type illustration follows the checked type.
    w->JvWizard1->pressButton(bkNext);
    QAccessibleInterface* illustration = accessibleOf(w->Image4);
    QCOMPARE(illustration->role(), QAccessible::Graphic);
    QCOMPARE(illustration->text(QAccessible::Name),
             QStringLiteral("Illustration of Maximum size (center)"));
    w->RadioButton2->click();
    QCOMPARE(illustration->text(QAccessible::Name),
             QStringLiteral("Illustration of Full page stretching"));
    QCOMPARE(illustration->text(QAccessible::Description),
             w->RadioButton2->property("Hint").toString());

    // The print-options thumbnail.
    w->JvWizard1->pressButton(bkNext);
    QCOMPARE(w->JvWizard1->activePage(), w->JvWizardInteriorPage4);
    QCOMPARE(accessibleOf(w->Image6)->text(QAccessible::Name),
             QStringLiteral("Photo to print, beach.jpg, %1 x %2 pixels")
                 .arg(built.width())
                 .arg(built.height()));
}

void TstAccessibilityCups::decorativePicturesAreHidden() {
    w = std::make_unique<TFMain>();
    w->show();
    TFDAbout about(w.get());
    QList<QWidget*> decorations{w->Image3, w->Image5, about.Image1};
    decorations << w->JvWizardWelcomePage1->watermark();
    for (QWidget* picture : decorations) {
        QVERIFY(picture);
        QAccessibleInterface* iface = accessibleOf(picture);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::NoRole);
        QVERIFY2(iface->state().invisible, qPrintable(picture->objectName()));
        QVERIFY(!iface->state().focusable);
        QCOMPARE(iface->text(QAccessible::Name), QString());
    }
    // Shown pictures that carry meaning are not hidden.
    QVERIFY(!accessibleOf(w->Image1)->state().invisible || !w->Image1->isVisible());
    w->JvWizard1->pressButton(bkNext);
    QVERIFY(w->Image1->isVisible());
    QVERIFY(!accessibleOf(w->Image1)->state().invisible);
}

// The texts the program writes into labels are what assistive technology reads of them, as they
// change: the file name and the size of the photo, and the page figures of the printer. (That
// the change is announced is seen over AT-SPI, in tests/a11y: the offscreen platform has no
// accessibility bridge to announce to.)
void TstAccessibilityCups::rewrittenTextsAreRead() {
    openWithPhoto();
    toPrintOptions();
    QCOMPARE(w->JvWizard1->activePage(), w->JvWizardInteriorPage4);
    for (QLabel* label : {w->Label26, w->Label28, w->Label15, w->Label16, w->Label17, w->Label19,
                          w->Label20, w->Label21}) {
        QVERIFY2(!label->text().isEmpty(), qPrintable(label->objectName()));
        // No name of its own stands in the way of its text.
        QVERIFY(label->accessibleName().isEmpty());
        QCOMPARE(accessibleOf(label)->text(QAccessible::Name), label->text());
    }
    QCOMPARE(w->Label28->text(), QStringLiteral("1600 x 1200 pixels"));
    // Landscape swaps the page figures: read afresh.
    const QString portraitWidth = w->Label15->text();
    w->RadioButton5->click();
    QCOMPARE(accessibleOf(w->Label19)->text(QAccessible::Name), portraitWidth);
}

void TstAccessibilityCups::aboutLinksByKeyboard_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

// Tab reaches each link of the About dialog in turn, which then shows the focus; the key opens
// it as a click does. Assistive technology is told they are links it can press.
void TstAccessibilityCups::aboutLinksByKeyboard() {
    QFETCH(int, key);
    w = std::make_unique<TFMain>();
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    QStringList reached;
    QStringList roles;
    QList<bool> focusShown;
    const auto answer = whenModal([&](QWidget* modal) {
        auto* about = qobject_cast<TFDAbout*>(modal);
        if (!about) {
            modal->close();
            return;
        }
        // The dialog is active and its focus chain has taken the focus (from the window below).
        const bool ready = QTest::qWaitForWindowActive(about) && QTest::qWaitFor([about] {
                               const QWidget* focus = QApplication::focusWidget();
                               return focus && focus->window() == about;
                           });
        if (!ready) {
            about->close();
            return;
        }
        for (QLabel* link : {about->Label31, about->Label32, about->Label2}) {
            // Tab until this link has the focus (the dialog has nothing else to reach).
            for (int i = 0; i < 3 && QApplication::focusWidget() != link; ++i)
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : about,
                                Qt::Key_Tab);
            if (QApplication::focusWidget() != link)
                break;
            reached << link->objectName();
            const QImage focused = link->grab().toImage();
            QAccessibleInterface* iface = accessibleOf(link);
            roles << QStringLiteral("%1 %2 %3")
                         .arg(int(iface->role()))
                         .arg(iface->text(QAccessible::Name))
                         .arg(iface->actionInterface() &&
                              iface->actionInterface()->actionNames().contains(
                                  QAccessibleActionInterface::pressAction()));
            QTest::keyClick(link, Qt::Key(key));
            link->clearFocus();
            focusShown << (focused != link->grab().toImage());
            link->setFocus(Qt::OtherFocusReason);
        }
        about->close();
    });
    QTest::mouseClick(w->Button10, Qt::LeftButton);
    QVERIFY(answer.answered());
    QCOMPARE(reached, (QStringList{"Label31", "Label32", "Label2"}));
    QCOMPARE(opened, (QStringList{"mailto:corvane@example.org", "http://example.org/corvane",
                                  "http://example.org/corvane/donate"}));
    QCOMPARE(focusShown, (QList<bool>{true, true, true}));
    const int link = int(QAccessible::Link);
    QCOMPARE(roles,
             (QStringList{QStringLiteral("%1 corvane@example.org 1").arg(link),
                          QStringLiteral("%1 http://example.org/corvane 1").arg(link),
                          QStringLiteral("%1 If you liked this Freeware, please make a small "
                                         "donation to the author... 1")
                              .arg(link)}));
}

int main(int argc, char** argv) {
    return runWithOwnServer<TstAccessibilityCups>(argc, argv, server, queue, jobIdsApart(5000000));
}

#include "tst_accessibility_cups.moc"
