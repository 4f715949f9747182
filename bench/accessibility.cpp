// What assistive technology is told about the window, page by page, counted: the controls that
// take the keyboard focus and how many of them have a name that says what they are, the spin
// edits whose value reads as the field shows it, and the pictures that are named or hidden.
// Runs on the offscreen platform unless another is asked for; entering the print-options page
// reads the printers, so it says less about that page where no print server answers.
//
//   bench-accessibility        one line per page, then every control with its name

#include "app/About.h"
#include "app/Application.h"
#include "app/MainUnit.h"
#include "photos/LoadPhoto.h"
#include "platform/Errors.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <cstdio>

using namespace corvane;

namespace {

// The text of each label that names the control (its labelled-by relation). Qt also relates
// every control in a group box to the box; the box's caption names the group, not the control.
QString labelledBy(QAccessibleInterface* iface) {
    QStringList names;
    for (const auto& relation : iface->relations(QAccessible::Label))
        if (relation.first && qobject_cast<QLabel*>(relation.first->object()))
            names << relation.first->text(QAccessible::Name);
    return names.join(QLatin1Char('/'));
}

// A control's name says what it is when it is not merely the value it shows (a drop-down list is
// named after its current choice on Linux: there, a label or a description has to say it), nor
// the caption of the group box it lies in (Qt's name for a control that has no name of its own).
bool meaningful(QWidget* control, QAccessibleInterface* iface) {
    const QString name = iface->text(QAccessible::Name).trimmed();
    const QString value = iface->text(QAccessible::Value).trimmed();
    const auto* group = qobject_cast<QGroupBox*>(control->parentWidget());
    const bool groupCaption = group && name == group->title().trimmed();
    return (!name.isEmpty() && name != value && !groupCaption) || !labelledBy(iface).isEmpty() ||
           !iface->text(QAccessible::Description).trimmed().isEmpty();
}

// The controls of a page that take the keyboard focus, the page itself first; the parts of
// compound controls (a spin edit's text field, a list's header) are not counted on their own.
QList<QWidget*> focusable(QWidget* page) {
    QList<QWidget*> found{page};
    for (QWidget* w : page->findChildren<QWidget*>()) {
        if (w->focusPolicy() == Qt::NoFocus && !qobject_cast<QProgressBar*>(w))
            continue;
        bool part = false;
        for (QWidget* p = w->parentWidget(); p && p != page; p = p->parentWidget())
            if (qobject_cast<QAbstractSpinBox*>(p) || qobject_cast<QComboBox*>(p) ||
                qobject_cast<QAbstractItemView*>(p))
                part = true;
        if (!part)
            found << w;
    }
    return found;
}

void figures(const char* title, const QList<QWidget*>& controls, bool details) {
    int named = 0;
    QStringList lines;
    for (QWidget* w : controls) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
        const bool good = iface && meaningful(w, iface);
        named += good;
        if (details && iface)
            lines << QStringLiteral("    %1 %2: role %3, name \"%4\", description \"%5\", "
                                    "labelled by \"%6\"")
                         .arg(good ? QLatin1Char('+') : QLatin1Char('-'))
                         .arg(w->objectName())
                         .arg(int(iface->role()))
                         .arg(iface->text(QAccessible::Name), iface->text(QAccessible::Description),
                              labelledBy(iface));
    }
    std::printf("%-28s %2d of %2d focusable controls named\n", title, named, int(controls.size()));
    for (const QString& line : lines)
        std::printf("%s\n", qPrintable(line));
}

void pageFigures(const char* title, QWidget* page, bool details) {
    figures(title, focusable(page), details);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    initApplication();
    const bool details = true;
    TFMain w;
    w.show();
    // One photo in the store, selected, so the previews show something.
    QImage photo(1600, 1200, QImage::Format_RGB888);
    photo.fill(Qt::darkCyan);
    Bitmap* bitmap = w.PhotoBitmaps.appendNew();
    bitmap->setImage(photo, 24);
    w.PhotoPaths.append(QStringLiteral("/photos/beach.jpg"));
    const int row = w.ListView1->appendRow(photoFileName(w.PhotoPaths.last()));
    w.ListView1->appendSubItem(row, PhotoSizeText(*bitmap));
    w.ListView1->selectRow(0);
    w.ListView1Change(&w);

    std::printf("Main window: role %d, name \"%s\"\n",
                int(QAccessible::queryAccessibleInterface(&w)->role()),
                qPrintable(QAccessible::queryAccessibleInterface(&w)->text(QAccessible::Name)));
    pageFigures("Welcome", w.JvWizardWelcomePage1, details);
    pageFigures("Photos", w.JvWizardInteriorPage1, details);
    w.Button4Click(&w);
    pageFigures("Duplicate", w.JvWizardInteriorPage2, details);
    w.Button7Click(&w);
    bool stop = false;
    w.JvWizardInteriorPage1NextButtonClick(&w, stop);
    pageFigures("Print type", w.JvWizardInteriorPage3, details);
    try {
        w.JvWizardInteriorPage3NextButtonClick(&w, stop);
    } catch (const std::exception& e) {
        std::printf("(the print-options page could not be entered: %s)\n", e.what());
        w.JvWizard1->setActivePage(w.JvWizardInteriorPage4);
    }
    w.Panel3->hide(); // the custom-dimension fields take the focus only while shown
    pageFigures("Print options", w.JvWizardInteriorPage4, details);
    QList<QWidget*> bar;
    for (QPushButton* b : w.JvWizard1->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
        bar << b;
    figures("Button bar, About, Donate", bar, false);

    int spinsRight = 0;
    for (SpinEdit* s : {w.JvSpinEdit1, w.JvSpinEdit2, w.JvSpinEdit3, w.JvSpinEdit4, w.JvSpinEdit5,
                        w.JvSpinEdit6}) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(s);
        QAccessibleValueInterface* value = iface ? iface->valueInterface() : nullptr;
        const bool right = value && value->currentValue().toDouble() == s->value() &&
                           value->minimumValue().toDouble() == s->minValue() &&
                           value->maximumValue().toDouble() == s->maxValue();
        spinsRight += right;
        std::printf("  spin edit %s shows %s: reads %s (%s..%s)\n", qPrintable(s->objectName()),
                    qPrintable(s->text()),
                    value ? qPrintable(value->currentValue().toString()) : "no value",
                    value ? qPrintable(value->minimumValue().toString()) : "-",
                    value ? qPrintable(value->maximumValue().toString()) : "-");
    }
    std::printf("Spin edits whose value reads right: %d of 6\n", spinsRight);

    TFDAbout about(&w);
    int pictures = 0, handled = 0;
    QList<QWidget*> all = w.findChildren<QWidget*>(QStringLiteral("Watermark"));
    for (ImageView* i : w.findChildren<ImageView*>()) // the About dialog's among them
        all << i;
    for (QWidget* picture : all) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(picture);
        // Hidden: no role and no name, and never reported as shown.
        const bool hidden = iface->role() == QAccessible::NoRole && iface->state().invisible &&
                            iface->text(QAccessible::Name).isEmpty();
        const bool named =
            iface->role() == QAccessible::Graphic && !iface->text(QAccessible::Name).isEmpty();
        ++pictures;
        handled += hidden || named;
        std::printf("  picture %s: role %d, %s \"%s\" / \"%s\"\n",
                    qPrintable(picture->objectName()), int(iface->role()),
                    hidden  ? "hidden"
                    : named ? "named"
                            : "unnamed",
                    qPrintable(iface->text(QAccessible::Name)),
                    qPrintable(iface->text(QAccessible::Description)));
    }
    std::printf("Pictures named or hidden: %d of %d\n", handled, pictures);

    int links = 0;
    for (QLabel* l : {about.Label31, about.Label32, about.Label2})
        links += (l->focusPolicy() & Qt::TabFocus) != 0;
    std::printf("About links reachable by Tab: %d of 3\n", links);
    for (QLabel* l : {about.Label31, about.Label32, about.Label2}) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(l);
        std::printf("  link %s: role %d, name \"%s\", actions %s\n", qPrintable(l->objectName()),
                    int(iface->role()), qPrintable(iface->text(QAccessible::Name)),
                    iface->actionInterface()
                        ? qPrintable(iface->actionInterface()->actionNames().join(QLatin1Char(',')))
                        : "none");
    }
    return 0;
}
