#include "app/About.h"

#include "platform/Errors.h"
#include "platform/widgets/Accessibility.h"
#include "platform/widgets/ImageView.h"
#include "platform/widgets/Ui.h"
#include "resources/Pictures.h"
#include "wizard/AboutLinks.h"

#include <QDesktopServices>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QUrl>

namespace corvane {

TFDAbout* FDAbout = nullptr;

namespace {

// A label that works as a link: Tab reaches it, it shows the focus with the style's focus frame
// around its text, and assistive technology is told it is a link that can be pressed. Enter and
// Space open it (the dialog's event filter does that, as it does for a click).
class LinkLabel : public QLabel {
public:
    explicit LinkLabel(const QString& text, QWidget* parent) : QLabel(parent) {
        // The role first: setting the text already makes Qt look up (and keep) the label's
        // accessibility.
        setAccessibleRole(this, QAccessible::Link, true);
        setTextFormat(Qt::PlainText);
        setText(text);
        setAccessibleName(text);
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QLabel::paintEvent(event);
        if (!hasFocus())
            return;
        QPainter painter(this);
        QStyleOptionFocusRect option;
        option.initFrom(this);
        // Only the keyboard gives a link the focus, so the frame is always shown with it.
        option.state |= QStyle::State_KeyboardFocusChange;
        option.backgroundColor = palette().color(QPalette::Window);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
};

// A label of the dialog, in its font and text colour, sized to its text at its position; a link
// when the label opens something.
QLabel* aboutLabel(QWidget* parent, const char* name, const QString& text, int left, int top,
                   const QFont& font, const QColor& color = Qt::black, bool link = false) {
    QLabel* label = link ? new LinkLabel(text, parent) : new QLabel(parent);
    if (!link) {
        label->setTextFormat(Qt::PlainText);
        label->setText(text);
    }
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    placeAt(label, left, top);
    label->adjustSize();
    return label;
}

// Turns the underline of a control's font on or off, keeping its other styles.
void setUnderline(QObject* control, bool on) {
    auto* widget = qobject_cast<QWidget*>(control);
    if (!widget)
        return;
    QFont font = widget->font();
    font.setUnderline(on);
    widget->setFont(font);
}

} // namespace

TFDAbout::TFDAbout(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FDAbout"));
    setWindowTitle(tr("Corvane 2.0"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFont(uiFont(Face::MsSansSerif, 11));
    // The dialog's white is its own in every palette, and so is the black of what is written on
    // it: the palette's text colour, light in a dark palette, would not read on it.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);
    setAutoFillBackground(true);
    setFixedSize(scaled(346), scaled(190));
    if (windowsCanBePlaced())
        move(scaled(190), scaled(106));

    const QFont normal = uiFont(Face::MsSansSerif, 13);
    const QFont heading = uiFont(Face::MsSansSerif, 11, Bold);

    Image1 = new ImageView(this);
    setDecorative(Image1); // the program's picture, beside its name
    Image1->setObjectName(QStringLiteral("Image1"));
    place(Image1, 4, 2, 148, 142);
    Image1->setProportional(true);
    Image1->setPicture(pictures::aboutPicture());
    Image1->setDrawing([](QSize pixels) { return pictures::aboutPicture(pixels); });

    Label1 =
        aboutLabel(this, "Label1", tr("Corvane 2.0"), 164, 10, uiFont(Face::MsSansSerif, 13, Bold));
    Label1->setAutoFillBackground(true);
    Label12 = aboutLabel(this, "Label12", tr("Credits :"), 175, 35, heading);
    Label29 =
        aboutLabel(this, "Label29", links::firstAuthor(), 183, 51, normal, QColor(255, 128, 0));
    Label30 =
        aboutLabel(this, "Label30", links::secondAuthor(), 183, 70, normal, QColor(0, 128, 192));
    Label13 = aboutLabel(this, "Label13", tr("Contacts :"), 172, 92, heading);
    Label31 = aboutLabel(this, "Label31", links::mailAddress(), 184, 110, normal, Qt::red, true);
    Label31->setAccessibleDescription(tr("Write an e-mail to the makers"));
    Label31->setProperty("Hint", QStringLiteral("mailto:") + links::mailAddress());
    Label32 =
        aboutLabel(this, "Label32", links::webSite(), 182, 131, normal, QColor(191, 191, 0), true);
    Label32->setAccessibleDescription(tr("Open the makers' web site"));
    Label32->setProperty("Hint", links::webSite());

    Label2 = new LinkLabel(
        tr("If you liked this Freeware, please make a small donation to the author..."), this);
    Label2->setAccessibleDescription(tr("Open the donation page"));
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(uiFont(Face::MsSansSerif, 13, Italic));
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label2->setAutoFillBackground(true);
    place(Label2, 11, 151, 309, 34);

    for (QLabel* link : {Label31, Label32, Label2}) {
        link->setCursor(Qt::PointingHandCursor);
        link->installEventFilter(this);
    }
    // The dialog opens with the focus on itself, not on a link: Enter pressed as it opens starts
    // nothing. Tab goes on from here to each link in turn; the dialog itself is left out of it.
    setFocusPolicy(Qt::ClickFocus);
    setFocus(Qt::OtherFocusReason);
}

bool TFDAbout::eventFilter(QObject* watched, QEvent* event) {
    const bool isLink = watched == Label31 || watched == Label32;
    switch (event->type()) {
    case QEvent::KeyPress: {
        // Enter or Space on a link that has the focus opens it, as a click does.
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool opens = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
        if (opens && isLink) {
            guarded([&] { Label32Click(watched); });
            return true;
        }
        if (opens && watched == Label2) {
            guarded([&] { Label2Click(watched); });
            return true;
        }
        break;
    }
    case QEvent::Enter:
        if (isLink)
            guarded([&] { Label31MouseEnter(watched); });
        break;
    case QEvent::Leave:
        if (isLink)
            guarded([&] { Label31MouseLeave(watched); });
        break;
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            pressed_ = watched;
        break;
    case QEvent::MouseButtonRelease: {
        // A click: the left button went down and comes up on the same label.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const bool clicked =
            mouse->button() == Qt::LeftButton && pressed_ == watched &&
            static_cast<QWidget*>(watched)->rect().contains(mouse->position().toPoint());
        pressed_ = nullptr;
        if (clicked && isLink)
            guarded([&] { Label32Click(watched); });
        else if (clicked && watched == Label2)
            guarded([&] { Label2Click(watched); });
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void TFDAbout::Label32Click(QObject* Sender) {
    QDesktopServices::openUrl(QUrl(Sender->property("Hint").toString()));
}

void TFDAbout::Label31MouseEnter(QObject* Sender) {
    setUnderline(Sender, true);
}

void TFDAbout::Label31MouseLeave(QObject* Sender) {
    setUnderline(Sender, false);
}

void TFDAbout::Label2Click(QObject*) {
    QDesktopServices::openUrl(QUrl(links::donationPage()));
}

} // namespace corvane
