// The wizard, its five pages and every control, each at its place on its page.

#include "app/MainUnit.h"

#include "platform/Errors.h"
#include "platform/printing/Printer.h"
#include "platform/printing/PrinterSetupDialog.h"
#include "platform/widgets/Accessibility.h"
#include "platform/widgets/OpenDialog.h"
#include "platform/widgets/Style.h"
#include "platform/widgets/Ui.h"
#include "resources/Pictures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include <functional>

namespace corvane {

namespace {

// Runs an action each time a widget is shown.
class OnShow : public QObject {
public:
    // The filter is made a child of the widget it watches, so Qt deletes it together with that
    // widget and the caller need not keep the pointer. The action must stay valid for as long as
    // the widget lives.
    OnShow(QWidget* widget, std::function<void()> action)
        : QObject(widget), action_(std::move(action)) {
        widget->installEventFilter(this);
    }

protected:
    // A filter sees the event before the widget does, so the action has already run when the
    // widget handles its own show event.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent() && event->type() == QEvent::Show)
            action_();
        // False lets the event go on to the widget; true would swallow it and the widget's own
        // show handling would be skipped.
        return false;
    }

private:
    std::function<void()> action_;
};

// Controls are created with their designer name, their position and size in layout pixels, and
// their place in the tab order among their siblings.

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, int left, int top,
                  const QFont& font) {
    // The text and font are both set before adjustSize, because the size is measured from them. A
    // later change of text does not resize the label by itself, so the code that changes it must
    // call adjustSize again.
    auto* l = new QLabel(parent);
    // What a label shows is never markup: a file name such as "<i>a.jpg" reads as it is.
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    l->setObjectName(QString::fromLatin1(name));
    l->setFont(font);
    placeAt(l, left, top);
    l->adjustSize(); // labels size themselves to their text
    return l;
}

// Unlike makeLabel, this keeps the box it is given: the text wraps at the width and starts at the
// top left, and the label is never measured from its words. It suits text that changes while its
// space does not.
QLabel* makeFixedLabel(QWidget* parent, const char* name, const QString& text, int left, int top,
                       int width, int height, const QFont& font) {
    auto* l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    l->setObjectName(QString::fromLatin1(name));
    l->setFont(font);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    place(l, left, top, width, height);
    // Marks the label as one whose box is given, to tell it apart from those sized to their text.
    l->setProperty("fixedSize", true);
    return l;
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, int left, int top) {
    return makeLabel(parent, name, text, left, top, uiFont());
}

// The label's own palette is copied, changed and set back, so its other colours stay as they were.
// Without a colour group, setColor applies to the active, inactive and disabled states alike.
void setTextColor(QLabel* label, const QColor& color) {
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, int left,
                        int top, int width, int height, int tab) {
    auto* b = new QPushButton(caption, parent);
    b->setFont(uiFont());
    b->setObjectName(QString::fromLatin1(name));
    // In a dialog an auto-default button answers Enter when it has the focus. Turning that off
    // leaves Enter free for the dialog's chosen default button.
    b->setAutoDefault(false);
    place(b, left, top, width, height);
    setTabIndex(b, tab);
    return b;
}

QFrame* makeBevel(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setFrameShape(QFrame::Box);
    f->setFrameShadow(QFrame::Sunken);
    place(f, left, top, width, height);
    // The frame is only decoration, so a click on it passes to whatever lies beneath instead of
    // stopping here.
    f->setAttribute(Qt::WA_TransparentForMouseEvents);
    return f;
}

QFrame* makePanel(QWidget* parent, const char* name, int left, int top, int width, int height,
                  int tab, QFrame::Shape shape, QFrame::Shadow shadow) {
    auto* f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setFrameShape(shape);
    f->setFrameShadow(shadow);
    // A plain child widget lets its parent show through. Filling the background makes the panel
    // opaque, which Panel3 relies on to hide the fields it covers.
    f->setAutoFillBackground(true);
    place(f, left, top, width, height);
    setTabIndex(f, tab);
    return f;
}

QGroupBox* makeGroup(QWidget* parent, const char* name, const QString& caption, int left, int top,
                     int width, int height, int tab) {
    auto* g = new QGroupBox(caption, parent);
    g->setFont(uiFont());
    g->setObjectName(QString::fromLatin1(name));
    // The caption sits on the frame's top line, as group boxes of the desktop style draw it.
    g->setStyleSheet(QStringLiteral("QGroupBox { border: 1px solid palette(mid); border-radius: 0;"
                                    " margin-top: %1px; }"
                                    "QGroupBox::title { subcontrol-origin: margin;"
                                    " subcontrol-position: top left; left: %2px; padding: 0 2px; }")
                         .arg(scaled(6))
                         .arg(scaled(7)));
    place(g, left, top, width, height);
    setTabIndex(g, tab);
    return g;
}

// Builds a number field for whole or decimal values; decimal fields get three places. Limits and
// starting value are passed as double for both kinds.
SpinEdit* makeSpin(QWidget* parent, const char* name, SpinEdit::ValueType type, int left, int top,
                   int width, int height, double minValue, double maxValue, double value, int tab) {
    auto* s = new SpinEdit(type, parent);
    s->setFont(uiFont());
    s->setObjectName(QString::fromLatin1(name));
    if (type == SpinEdit::vtFloat)
        s->setDecimal(3);
    // The range goes in before the value, so the starting value is set against its real limits,
    // such as 20 within 0 to 100 for a margin.
    s->setRange(minValue, maxValue);
    s->setValue(value);
    place(s, left, top, width, height);
    setTabIndex(s, tab);
    return s;
}

// Box lets a caller ask for a derived list: ComboBox1 is made as ComboBox because connectHandlers
// needs its dropDown signal. Items may be left out for lists that are filled later, such as
// ComboBox4.
template <class Box = QComboBox>
Box* makeCombo(QWidget* parent, const char* name, int left, int top, int width, int height, int tab,
               const QStringList& items = {}) {
    auto* c = new Box(parent);
    c->setFont(uiFont());
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(false);
    c->addItems(items);
    if (!items.isEmpty())
        c->setCurrentIndex(0);
    place(c, left, top, width, height);
    setTabIndex(c, tab);
    return c;
}

// Radio buttons with the same parent exclude one another, so the parent decides the set: the three
// print types share Panel1, and the two orientations share GroupBox1. Moving one to another parent
// would take it out of its set.
QRadioButton* makeRadio(QWidget* parent, const char* name, const QString& caption, int left,
                        int top, int width, int height, int tab) {
    auto* r = new QRadioButton(caption, parent);
    r->setFont(uiFont());
    r->setObjectName(QString::fromLatin1(name));
    place(r, left, top, width, height);
    setTabIndex(r, tab);
    return r;
}

ImageView* makeImage(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* i = new ImageView(parent);
    i->setObjectName(QString::fromLatin1(name));
    place(i, left, top, width, height);
    return i;
}

// A control takes its accessible name from the words of the label beside it, and the label
// stands for it (its buddy: assistive technology is told the control is labelled by it).
void nameAfter(QWidget* control, QLabel* label, const QString& name) {
    // The label may be null for a control with no label of its own, as with the two unit lists;
    // the control then gets just the name.
    control->setAccessibleName(name);
    if (label)
        label->setBuddy(control);
}

// A drop-down list: Qt's Linux bridge names it after its current choice, whatever name it is
// given, so its description carries the words too.
void nameListAfter(QComboBox* list, QLabel* label, const QString& name) {
    nameAfter(list, label, name);
    list->setAccessibleDescription(name);
}

} // namespace

// Builds every page and control once and leaves the member pointers set. It has to run before
// connectHandlers, which uses those pointers. Choices checked here, such as the first print type,
// therefore run no handler, and whatever a handler would have shown has to be set by hand.
void TFMain::buildPages() {
    const QFont bold = uiFont(Face::MsSansSerif, 11, Bold);

    JvWizard1 = new Wizard(this);
    // setGeometry takes real pixels, so the layout size of 571 by 371 goes through scaled() first.
    JvWizard1->setGeometry(0, 0, scaled(571), scaled(371));

    // ---- welcome page
    JvWizardWelcomePage1 =
        new WizardPage(JvWizard1, WizardPage::Welcome, QStringLiteral("JvWizardWelcomePage1"));
    JvWizardWelcomePage1->setTitle(tr("Welcome to Corvane 2.0"));
    JvWizardWelcomePage1->setSubtitle(tr("You will now be able to master your photo prints."), 10,
                                      40);
    JvWizardWelcomePage1->setEnabledButtons(ButtonSet::all());
    // Two forms are given: a ready picture, and a function that draws the same picture for a
    // requested pixel size, so it can stay sharp on dense screens. The other built-in pictures
    // follow the same pattern with setPicture and setDrawing.
    JvWizardWelcomePage1->setWatermark(pictures::watermark(),
                                       [](QSize pixels) { return pictures::watermark(pixels); });
    {
        QWidget* page = JvWizardWelcomePage1;
        // The header band is found by object name, which is the page's own name followed by
        // "Header". Renaming the page means changing this string too.
        QWidget* band = page->findChild<QWidget*>(QStringLiteral("JvWizardWelcomePage1Header"));
        // The logo lies in the header band, left of the subtitle; the band starts right of the
        // watermark.
        Image3 = makeImage(band, "Image3", 127 - 120, 29, 38, 32);
        setDecorative(Image3); // before anything asks for its accessibility
        Image3->setAutoSize(true);
        Image3->setTransparent(true);
        Image3->setPicture(pictures::logo());
        Image3->setDrawing([](QSize pixels) { return pictures::logo(pixels); });
        Label12 = makeLabel(page, "Label12", tr("Please click on the \"next\" button..."), 203, 176,
                            uiFont(Face::Tahoma, 15, Italic));
    }

    // ---- photo page
    JvWizardInteriorPage1 =
        new WizardPage(JvWizard1, WizardPage::Interior, QStringLiteral("JvWizardInteriorPage1"));
    JvWizardInteriorPage1->setTitle(tr("Please open image(s)"));
    JvWizardInteriorPage1->setSubtitle(tr("Please open one or more images to print..."), 4, 0);
    // bkNext is left out because the list starts empty and the walk needs at least one photo: the
    // print-type page's Next reads PhotoBitmaps at PrintIndex, which starts at 0.
    JvWizardInteriorPage1->setEnabledButtons({bkStart, bkLast, bkBack, bkFinish, bkCancel, bkHelp});
    {
        QWidget* page = JvWizardInteriorPage1;
        // The last argument is the place in the tab order, which does not follow the order of
        // creation. On this page ListView1 has 0 and comes first, then Button1 with 1 and the
        // progress bar with 2.
        Button1 = makeButton(page, "Button1", tr("Add..."), 14, 80, 75, 25, 1);
        Button2 = makeButton(page, "Button2", tr("Remove selected"), 100, 80, 110, 25, 3);
        Button3 = makeButton(page, "Button3", tr("Clear"), 222, 80, 75, 25, 4);
        ProgressBar1 = new QProgressBar(page);
        ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
        ProgressBar1->setRange(0, 100);
        ProgressBar1->setValue(0);
        ProgressBar1->setTextVisible(false);
        place(ProgressBar1, 355, 85, 204, 16);
        setTabIndex(ProgressBar1, 2);
        ProgressBar1->setAccessibleName(tr("Progress of adding photos"));
        ListView1 = new ListView(page);
        ListView1->setObjectName(QStringLiteral("ListView1"));
        ListView1->setColumnCount(3);
        ListView1->setHeaderLabels({tr("FileName"), tr("Size"), tr("Options")});
        // The three columns take 135 + 100 + 100 = 335 of the list's 342 layout pixels, so a wider
        // column here has to be paid for by another or by a wider list.
        ListView1->header()->resizeSection(0, scaled(135));
        ListView1->header()->resizeSection(1, scaled(100));
        ListView1->header()->resizeSection(2, scaled(100));
        place(ListView1, 8, 116, 342, 204);
        setTabIndex(ListView1, 0);
        ListView1->setAccessibleName(tr("Photos to print"));
        ListView1->setAccessibleDescription(
            tr("Each photo's file name, size in pixels and options"));
        // The frame runs from 117 to 288 down the page, and Bevel3 starts at 288 right below it.
        // Image1 sits inside with 5 layout pixels to spare at the left and 4 at the top, so the
        // frames and the image have to be moved together.
        Bevel1 = makeBevel(page, "Bevel1", 349, 117, 213, 171);
        Image1 = makeImage(page, "Image1", 354, 121, 203, 163);
        Image1->setProportional(true);
        Image1->setCenter(true);
        Image1->setAccessibleName(tr("Photo preview, no photo selected"));
        Bevel3 = makeBevel(page, "Bevel3", 350, 288, 212, 32);
        Button4 = makeButton(page, "Button4", tr("Duplicate this photo..."), 397, 291, 126, 25, 5);
        // No photo is selected when the page is built, so there is nothing to duplicate yet.
        Button4->setEnabled(false);
    }

    // ---- duplicate page
    JvWizardInteriorPage2 =
        new WizardPage(JvWizard1, WizardPage::Interior, QStringLiteral("JvWizardInteriorPage2"));
    JvWizardInteriorPage2->setTitle(tr("Duplicate a photo"));
    JvWizardInteriorPage2->setSubtitle(tr("Here you can duplicate a photo"), 8, 20);
    // Both bkBack and bkNext are left out here. The page carries its own Done and Cancel buttons
    // instead, since it is a side step from the photo page and not a stage of the walk.
    JvWizardInteriorPage2->setEnabledButtons({bkStart, bkLast, bkFinish, bkCancel, bkHelp});
    {
        QWidget* page = JvWizardInteriorPage2;
        Image5 = makeImage(JvWizardInteriorPage2->header(), "Image5", 8, 31, 16, 16);
        setDecorative(Image5);
        Image5->setAutoSize(true);
        Image5->setTransparent(true);
        Image5->setPicture(pictures::duplicateIcon());
        Image5->setDrawing([](QSize pixels) { return pictures::duplicateIcon(pixels); });
        Bevel4 = makeBevel(page, "Bevel4", 5, 74, 148, 240);
        Label1 = makeLabel(page, "Label1", tr("Number of photos (X)"), 13, 76);
        // Counts start at 1, so a sheet has at least one photo each way. The starting values of 4
        // across and 2 down give 4 x 2 = 8 copies.
        JvSpinEdit1 =
            makeSpin(page, "JvSpinEdit1", SpinEdit::vtInteger, 24, 95, 63, 21, 1, 100, 4, 0);
        Label2 = makeLabel(page, "Label2", tr("Number of photos (Y)"), 13, 125);
        JvSpinEdit2 =
            makeSpin(page, "JvSpinEdit2", SpinEdit::vtInteger, 24, 144, 63, 21, 1, 100, 2, 1);
        Label4 = makeLabel(page, "Label4", tr("Margin between photos (X)"), 13, 174);
        // The field numbers do not follow the page: JvSpinEdit4 is the X margin and JvSpinEdit3
        // the Y margin. Both may be 0, which puts the copies edge to edge.
        JvSpinEdit4 =
            makeSpin(page, "JvSpinEdit4", SpinEdit::vtInteger, 24, 193, 63, 21, 0, 100, 20, 2);
        Label5 = makeLabel(page, "Label5", tr("pixels"), 94, 197);
        Label3 = makeLabel(page, "Label3", tr("Margin between photos (Y)"), 13, 224);
        JvSpinEdit3 =
            makeSpin(page, "JvSpinEdit3", SpinEdit::vtInteger, 24, 242, 63, 21, 0, 100, 20, 3);
        Label6 = makeLabel(page, "Label6", tr("pixels"), 94, 245);
        nameAfter(JvSpinEdit1, Label1, tr("Number of photos (X)"));
        nameAfter(JvSpinEdit2, Label2, tr("Number of photos (Y)"));
        nameAfter(JvSpinEdit4, Label4, tr("Margin between photos (X)"));
        nameAfter(JvSpinEdit3, Label3, tr("Margin between photos (Y)"));
        // The unit beside each margin field.
        JvSpinEdit4->setAccessibleDescription(tr("in pixels"));
        JvSpinEdit3->setAccessibleDescription(tr("in pixels"));
        Button5 = makeButton(page, "Button5", tr("Duplicate"), 23, 273, 112, 25, 4);
        Bevel2 = makeBevel(page, "Bevel2", 154, 74, 412, 207);
        Image2 = makeImage(page, "Image2", 159, 78, 402, 197);
        Image2->setProportional(true);
        Image2->setCenter(true);
        Image2->setAccessibleName(tr("Tile sheet preview, empty"));
        Bevel5 = makeBevel(page, "Bevel5", 154, 280, 411, 34);
        Button6 = makeButton(page, "Button6", tr("Done"), 282, 285, 75, 25, 5);
        // The sheet preview is empty at first, so there is no result to accept.
        Button6->setEnabled(false);
        Button7 = makeButton(page, "Button7", tr("Cancel"), 374, 285, 75, 25, 6);
    }

    // ---- print-type page
    JvWizardInteriorPage3 =
        new WizardPage(JvWizard1, WizardPage::Interior, QStringLiteral("JvWizardInteriorPage3"));
    JvWizardInteriorPage3->setTitle(tr("Print Type"));
    JvWizardInteriorPage3->setSubtitle(tr("Please select how you want your image to be print"), 6,
                                       0);
    JvWizardInteriorPage3->setEnabledButtons(ButtonSet::all());
    {
        QWidget* page = JvWizardInteriorPage3;
        const QFont heading = uiFont(Face::Tahoma, 19, Bold);
        Bevel7 = makeBevel(page, "Bevel7", 7, 79, 264, 237);
        Label8 = makeLabel(page, "Label8", tr("Picture :"), 11, 81, heading);
        // Left empty here; the photo page's Next refills it from ListView1 at the start of each
        // walk. Its row number becomes PrintIndex, so the list, PhotoBitmaps and PhotoPaths must
        // all keep the same order.
        ComboBox4 = makeCombo(page, "ComboBox4", 25, 111, 226, 21, 1);
        nameListAfter(ComboBox4, Label8, tr("Picture"));
        Label27 = makeLabel(page, "Label27", tr("Print Type :"), 11, 143, heading);
        // Panel1 has tab place 0 and the chooser 1, so the print type comes before the picture
        // when tabbing, although the chooser stands higher on the page.
        Panel1 =
            makePanel(page, "Panel1", 24, 174, 226, 121, 0, QFrame::StyledPanel, QFrame::Sunken);
        RadioButton1 =
            makeRadio(Panel1, "RadioButton1", tr("Maximum size (center)"), 37, 21, 145, 17, 0);
        RadioButton2 =
            makeRadio(Panel1, "RadioButton2", tr("Full page stretching"), 37, 52, 113, 17, 1);
        RadioButton3 =
            makeRadio(Panel1, "RadioButton3", tr("Custom dimensions"), 37, 84, 113, 17, 2);
        RadioButton1->setChecked(true);
        // Tag carries the print type on the button itself. printTypeOf reads it back, and
        // RadioButton1Click uses the same number to pick a picture from ImageList1, so the enum
        // values must match the order of the pictures.
        RadioButton1->setProperty("Tag", int(PrintType::MaximumSize));
        RadioButton2->setProperty("Tag", int(PrintType::FullPage));
        RadioButton3->setProperty("Tag", int(PrintType::CustomDimensions));
        // Hint is the single source of the description: it is shown in Label7 and also given to
        // Image4 as its accessible description.
        RadioButton1->setProperty(
            "Hint", tr("Will print the photo with the maximum size on the page without "
                       "stretching it. It is the most used option."));
        RadioButton2->setProperty("Hint",
                                  tr("Will print the photo stretched over all the page. Be careful "
                                     "to the Portrait\\Landscape property..."));
        RadioButton3->setProperty(
            "Hint", tr("Will let you choose the EXACT dimensions of the photo. It is "
                       "the best choice if you know perfectly the size of your image."));
        Bevel6 = makeBevel(page, "Bevel6", 271, 79, 288, 237);
        Image4 = makeImage(page, "Image4", 298, 86, 229, 163);
        Image4->setAutoSize(true);
        // The first button was checked before any handler was connected, so its illustration is
        // set here directly.
        Image4->setPicture(pictures::printTypeIllustration(0, 229, 163));
        Image4->setDrawing(
            [](QSize pixels) { return pictures::printTypeIllustration(0, 229, 163, pixels); });
        Panel1->setAccessibleName(tr("Print Type"));
        // The text comes from the Hint property, so the properties have to be set before this
        // label is made.
        Label7 = makeFixedLabel(page, "Label7", RadioButton1->property("Hint").toString(), 302, 255,
                                220, 55, uiFont(Face::Tahoma, 11, Bold));
        describePrintType(RadioButton1);
    }

    // ---- print-options page
    JvWizardInteriorPage4 =
        new WizardPage(JvWizard1, WizardPage::Interior, QStringLiteral("JvWizardInteriorPage4"));
    JvWizardInteriorPage4->setTitle(tr("Print Options"));
    JvWizardInteriorPage4->setSubtitle(tr("Please select your final print options."), 4, 0);
    // bkNext starts off because it depends on the photo being printed. The print-type page's Next
    // sets it for each photo: with three photos it is on at PrintIndex 0 and 1, and off at 2, as 2
    // + 1 is not below 3.
    JvWizardInteriorPage4->setEnabledButtons({bkStart, bkLast, bkBack, bkFinish, bkCancel, bkHelp});
    {
        QWidget* page = JvWizardInteriorPage4;
        GroupBox1 = makeGroup(page, "GroupBox1", tr("Printer Options "), 9, 83, 242, 224, 0);
        GroupBox2 = makeGroup(page, "GroupBox2", tr("Paper informations "), 249, 83, 187, 178, 1);
        Panel2 = makePanel(page, "Panel2", 249, 259, 314, 48, 2, QFrame::Panel, QFrame::Sunken);
        Panel2->setLineWidth(2);
        GroupBox3 = makeGroup(page, "GroupBox3", tr("Image Informations"), 434, 83, 129, 178, 3);

        QWidget* g1 = GroupBox1;
        Label9 = makeLabel(g1, "Label9", tr("Printer name :"), 15, 18, bold);
        ComboBox1 = makeCombo<ComboBox>(g1, "ComboBox1", 14, 34, 212, 21, 0);
        nameListAfter(ComboBox1, Label9, tr("Printer name"));
        Label10 = makeLabel(g1, "Label10", tr("Page orientation :"), 13, 64, bold);
        RadioButton4 = makeRadio(g1, "RadioButton4", tr("Portrait"), 20, 83, 113, 17, 1);
        RadioButton5 = makeRadio(g1, "RadioButton5", tr("Landscape"), 19, 105, 113, 17, 2);
        RadioButton4->setChecked(true);
        Label25 = makeLabel(g1, "Label25", tr("Other :"), 126, 65, bold);
        CheckBox2 = new QCheckBox(tr("Center the image"), g1);
        CheckBox2->setFont(uiFont());
        CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
        CheckBox2->setChecked(true);
        place(CheckBox2, 130, 84, 102, 17);
        // The place is 8, the last in this group, although the box stands beside the orientation
        // buttons.
        setTabIndex(CheckBox2, 8);
        Label24 = makeLabel(g1, "Label24", tr("Custom Dimension"), 11, 129, bold);
        // The second string tells translators which "Width :" is meant. The paper panel has the
        // same words with another note, so the two can be translated differently.
        Label22 = makeLabel(g1, "Label22", tr("Width :", "custom size, beside its field"), 19, 153);
        // The minimum of 0.1 keeps the size above zero, so a custom print always has some width;
        // the height field has the same limits.
        JvSpinEdit5 =
            makeSpin(g1, "JvSpinEdit5", SpinEdit::vtFloat, 61, 149, 65, 21, 0.1, 100, 1, 3);
        // The first item, inches, is the starting choice in both unit lists. Their order matters
        // to any code that reads the choice by index.
        ComboBox2 = makeCombo(g1, "ComboBox2", 134, 149, 58, 21, 4, {tr("inches"), tr("cms")});
        Label23 = makeLabel(g1, "Label23", tr("Height :"), 17, 185);
        JvSpinEdit6 =
            makeSpin(g1, "JvSpinEdit6", SpinEdit::vtFloat, 61, 181, 65, 21, 0.1, 100, 1, 6);
        ComboBox3 = makeCombo(g1, "ComboBox3", 134, 181, 58, 21, 5, {tr("inches"), tr("cms")});
        nameAfter(JvSpinEdit5, Label22, tr("Width"));
        nameAfter(JvSpinEdit6, Label23, tr("Height"));
        nameListAfter(ComboBox2, nullptr, tr("Width unit"));
        nameListAfter(ComboBox3, nullptr, tr("Height unit"));
        // The panel spans 8 to 224 across and 127 to 212 down, which takes in the custom-size
        // heading at 129 and the lower row of fields ending at 202. The print-type page's Next
        // hides it for CustomDimensions and shows it for the other types.
        Panel3 = makePanel(g1, "Panel3", 8, 127, 216, 85, 7, QFrame::NoFrame, QFrame::Plain);
        Label11 = makeFixedLabel(
            Panel3, "Label11",
            tr("Note : you can also set these options in the printer settings dialog..."), 5, 19,
            211, 55, uiFont(Face::MsSansSerif, 13, Italic));
        Panel3->raise(); // covers the custom-dimension controls while it is shown
        // Covering a control hides it from the eye and the mouse, but Tab could still reach it, so
        // the four fields beneath are named here along with the panel.
        keepFocusFromCovered(Panel3, {JvSpinEdit5, ComboBox2, JvSpinEdit6, ComboBox3});

        QWidget* g2 = GroupBox2;
        const QColor grey(91, 91, 91);
        // The paper's figures keep their fixed black and grey: in a dark palette they stand on
        // a white ground of their own, inside the frame and under its caption.
        auto* paper = new FixedGround(Qt::white, g2);
        // The group's size is already in real pixels, so no scaling is applied here. With a group
        // 178 high and a caption of 13, the ground starts at 14 and is 163 high, ending at 177:
        // one pixel is left for the frame at the bottom, as at each side.
        const int captionBottom = g2->fontMetrics().height();
        paper->setGeometry(1, captionBottom + 1, g2->width() - 2, g2->height() - captionBottom - 2);
        // The ground is a sibling of the labels, so it must lie at the bottom of the stack or it
        // would hide them.
        paper->lower();
        Label13 = makeLabel(g2, "Label13", tr("Page Dimensions :"), 16, 21, bold);
        setTextColor(Label13, Qt::black);
        Label14 = makeLabel(g2, "Label14", tr("Width :", "paper panel, above its values"), 25, 39);
        setTextColor(Label14, Qt::black);
        // The six figure labels start empty and are sized for that, so filling one has to be
        // followed by adjustSize, as the print-type page's Next does for Label28.
        Label15 = makeLabel(g2, "Label15", QString(), 36, 54);
        Label16 = makeLabel(g2, "Label16", QString(), 36, 71);
        Label17 = makeLabel(g2, "Label17", QString(), 36, 89);
        Label18 = makeLabel(g2, "Label18", tr("Heigth :"), 27, 105);
        setTextColor(Label18, Qt::black);
        Label19 = makeLabel(g2, "Label19", QString(), 38, 120);
        Label20 = makeLabel(g2, "Label20", QString(), 38, 137);
        Label21 = makeLabel(g2, "Label21", QString(), 38, 155);
        for (QLabel* l : {Label15, Label16, Label17, Label19, Label20, Label21})
            setTextColor(l, grey);

        Button8 = makeButton(Panel2, "Button8", tr("Printer Settings..."), 15, 10, 92, 25, 0);
        Button9 = makeButton(Panel2, "Button9", tr("Print..."), 119, 10, 75, 25, 1);

        QWidget* g3 = GroupBox3;
        // The box is fixed because the print-type page's Next shortens the file name to fit this
        // width and height.
        Label26 = makeFixedLabel(g3, "Label26", QString(), 7, 15, 110, 28, uiFont());
        Label28 = makeLabel(g3, "Label28", QString(), 7, 44);
        Image6 = makeImage(g3, "Image6", 5, 63, 117, 110);
        Image6->setProportional(true);
        Image6->setAccessibleName(tr("Photo to print, none yet"));
    }

    // ---- under the pages
    Button10 = makeButton(JvWizard1, "Button10", tr("About..."), 14, 337, 75, 25, 12);
    // Both buttons belong to the wizard and not to a page, so they stay in view whichever page is
    // active.
    Button11 = makeButton(JvWizard1, "Button11", tr("Donate..."), 96, 337, 75, 25, 13);

    // ---- non-visual components
    OpenDialog1 = std::make_unique<OpenDialog>();
    OpenDialog1->Filter = tr("Bitmaps and JPEGs") + QStringLiteral("|*.bmp;*.jpg;*.jpeg|") +
                          tr("All Files") + QStringLiteral("|*.*");
    OpenDialog1->FilterIndex = 1;
    OpenDialog1->AllowMultiSelect = true;
    // The dialog may hand back a name that no file has, so the loading code cannot take a chosen
    // file's existence for granted.
    OpenDialog1->FileMustExist = false;
    PrinterSetupDialog1 = std::make_unique<PrinterSetupDialog>();
    // Holds one illustration for each print type, added in the order 0, 1, 2. RadioButton1Click
    // looks them up by the button's Tag, so the order must not change.
    ImageList1 = std::make_unique<ImageList>(229, 153);
    for (int i = 0; i < 3; ++i)
        ImageList1->add(pictures::printTypeIllustration(i, 229, 153));

    // Comes last because it needs the tab places of all the controls; one created after this would
    // not be counted.
    applyTabOrder(this);
}

// Ties each control to its handler. It needs the controls from buildPages and must run just once,
// since a second run would connect the signals again and each event would call its handler twice.
void TFMain::connectHandlers() {
    // Every handler runs through the error report: what escapes it is shown, and the program goes
    // on.
    auto hook = [this](auto* control, auto signal, void (TFMain::*handler)(QObject*)) {
        // The lambda takes no arguments, so one helper serves signals with different ones, such as
        // clicked and activated. The control is passed on as the sender, and having this as
        // context ends the connection when the form is destroyed.
        connect(control, signal, this,
                [this, control, handler] { guarded([&] { (this->*handler)(control); }); });
    };
    // Changing a choice makes two buttons emit toggled, one going off and one coming on. Acting
    // only on the checked one gives a single call per change. Unlike a click, toggled also fires
    // when the program checks a button.
    auto hookChecked = [this](QRadioButton* control, void (TFMain::*handler)(QObject*)) {
        connect(control, &QRadioButton::toggled, this, [this, control, handler](bool checked) {
            if (checked)
                guarded([&] { (this->*handler)(control); });
        });
    };

    JvWizard1->OnCancelButtonClick = [this](QObject* sender) {
        JvWizard1CancelButtonClick(sender);
    };
    // Stop is passed by reference so that the handler can hold back the wizard's own move and
    // choose the page itself. The photo page's Next needs this: it goes straight to the print-type
    // page, past the duplicate page built between them.
    JvWizardInteriorPage1->OnNextButtonClick = [this](QObject* s, bool& stop) {
        JvWizardInteriorPage1NextButtonClick(s, stop);
    };
    JvWizardInteriorPage3->OnNextButtonClick = [this](QObject* s, bool& stop) {
        JvWizardInteriorPage3NextButtonClick(s, stop);
    };
    JvWizardInteriorPage3->OnBackButtonClick = [this](QObject* s, bool& stop) {
        JvWizardInteriorPage3BackButtonClick(s, stop);
    };
    // Next here leads back to the print-type page with PrintIndex raised by one, so the two pages
    // alternate until the last photo.
    JvWizardInteriorPage4->OnNextButtonClick = [this](QObject* s, bool& stop) {
        JvWizardInteriorPage4NextButtonClick(s, stop);
    };
    JvWizardInteriorPage4->OnBackButtonClick = [this](QObject* s, bool& stop) {
        JvWizardInteriorPage4BackButtonClick(s, stop);
    };

    // activated is emitted only when the user picks an entry. The walk sets PrintIndex and the
    // chooser together from code, and that does not come back through this handler.
    hook(ComboBox4, &QComboBox::activated, &TFMain::ComboBox4Change);
    // One handler serves all three print types and tells them apart by the sender's Tag.
    hookChecked(RadioButton1, &TFMain::RadioButton1Click);
    hookChecked(RadioButton2, &TFMain::RadioButton1Click);
    hookChecked(RadioButton3, &TFMain::RadioButton1Click);
    hook(Button10, &QPushButton::clicked, &TFMain::Button10Click);
    hook(Button11, &QPushButton::clicked, &TFMain::Button11Click);
    hook(Button1, &QPushButton::clicked, &TFMain::Button1Click);
    hook(ListView1, &ListView::changed, &TFMain::ListView1Change);
    hook(Button2, &QPushButton::clicked, &TFMain::Button2Click);
    hook(ListView1, &ListView::deletePressed, &TFMain::Button2Click); // Delete: "Remove selected"
    hook(Button3, &QPushButton::clicked, &TFMain::Button3Click);
    hook(Button4, &QPushButton::clicked, &TFMain::Button4Click);
    hook(Button5, &QPushButton::clicked, &TFMain::DuplicatePhoto);
    hook(Button6, &QPushButton::clicked, &TFMain::Button6Click);
    hook(Button7, &QPushButton::clicked, &TFMain::Button7Click);
    hook(ComboBox2, &QComboBox::activated, &TFMain::ComboBox2Change);
    hook(ComboBox3, &QComboBox::activated, &TFMain::ComboBox3Change);
    hook(ComboBox1, &QComboBox::activated, &TFMain::ComboBox1Change);
    hook(ComboBox1, &ComboBox::dropDown, &TFMain::ComboBox1DropDown);
    // The printers are listed afresh each time the print-type page is shown, on a thread of
    // their own, so the list is there by the time the printer box is.
    new OnShow(JvWizardInteriorPage3, [this] { guarded([&] { ComboBox1DropDown(ComboBox1); }); });
    // These fire on any change to checked, so code that sets the orientation also runs
    // ChangeOrientation.
    hookChecked(RadioButton4, &TFMain::ChangeOrientation);
    hookChecked(RadioButton5, &TFMain::ChangeOrientation);
    hook(Button8, &QPushButton::clicked, &TFMain::Button8Click);
    hook(Button9, &QPushButton::clicked, &TFMain::Button9Click);
}

// Turns the stored number back into a print type without casting it blindly: whatever is not one
// of the two named values counts as MaximumSize. The pointer must not be null.
PrintType TFMain::printTypeOf(const QObject* radioButton) {
    switch (radioButton->property("Tag").toInt()) {
    case int(PrintType::FullPage):
        return PrintType::FullPage;
    case int(PrintType::CustomDimensions):
        return PrintType::CustomDimensions;
    default:
        return PrintType::MaximumSize;
    }
}

// At most one of the three can be checked, as they share a parent, so the first hit is the answer.
// With none checked the result is MaximumSize, the type that is also checked at the start.
PrintType TFMain::checkedPrintType() const {
    for (const QRadioButton* button : {RadioButton1, RadioButton2, RadioButton3})
        if (button->isChecked())
            return printTypeOf(button);
    return PrintType::MaximumSize;
}

// The print-type picker: the illustration and the description of the checked print type.
void TFMain::RadioButton1Click(QObject* Sender) {
    const QObject* button = Sender;
    if (!button)
        return;
    // Starts empty and is filled by the draw call below, with the print type's number as the index
    // of the picture.
    Bitmap picture;
    const int type = int(printTypeOf(button));
    ImageList1->draw(type, picture);
    Image4->setPicture(picture);
    // Where the screen has more device pixels than layout pixels, the illustration is drawn at
    // them rather than enlarged.
    Image4->setDrawing(
        [type, size = QSize(ImageList1->width(), ImageList1->height())](QSize pixels) {
            // The type and size are captured by value, so a later redraw at another pixel size
            // still shows the type chosen here, without asking the button or ImageList1 again.
            return pictures::printTypeIllustration(type, size.width(), size.height(), pixels);
        });
    Label7->setText(button->property("Hint").toString());
    describePrintType(button);
}

// Gives the illustration words for screen readers, such as "Illustration of Full page stretching".
// buildPages calls it for the starting choice and RadioButton1Click after each change, so picture
// and words stay in step.
void TFMain::describePrintType(const QObject* radioButton) {
    // The cast gives null both for a null pointer and for an object that is not a radio button, so
    // one test covers both.
    const auto* button = qobject_cast<const QRadioButton*>(radioButton);
    if (!button)
        return;
    Image4->setAccessibleName(tr("Illustration of %1").arg(button->text()));
    Image4->setAccessibleDescription(button->property("Hint").toString());
}

// Builds the spoken name of a picture. The caller's first part brings its own comma: "Photo to
// print," with a.jpg of 800 by 600 gives "Photo to print, a.jpg, 800 x 600 pixels". As a free
// function it has no tr, so it names its translation context itself.
QString pictureName(const QString& what, const QString& fileName, const Bitmap& picture) {
    return QCoreApplication::translate("Corvane", "%1 %2, %3 x %4 pixels")
        .arg(what, fileName)
        .arg(picture.width())
        .arg(picture.height());
}

} // namespace corvane
