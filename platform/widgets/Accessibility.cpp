/*
 * Decides which accessibility interface Qt gets for a widget. The setters only leave dynamic
 * properties on the widget; the factory reads them when Qt first asks about it and picks the
 * decoration, picture or role class, or returns null to leave the choice to Qt. The class and the
 * role are fixed at that moment, while names, states and the pressable flag are read from the
 * widget at each call.
 */
#include "platform/widgets/Accessibility.h"

#include "platform/widgets/ImageView.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace corvane {

namespace {

// These names are shared by the setters and the factory. A property that was never set reads as an
// invalid QVariant, which toBool() turns into false.
const char* const decorativeProperty = "corvaneDecorative";
const char* const roleProperty = "corvaneAccessibleRole";
const char* const pressableProperty = "corvaneAccessiblePressable";

// A picture that only decorates: no role, no name, never shown to assistive technology.
class DecorationAccessible : public QAccessibleWidget {
public:
    explicit DecorationAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::NoRole) {}
    QString text(QAccessible::Text) const override { return {}; }
    QAccessible::State state() const override {
        // The base class works the state out from the real widget, so both flags must be
        // overridden afterwards: the widget is in fact on the screen.
        QAccessible::State s = QAccessibleWidget::state();
        s.invisible = true;
        s.focusable = false;
        return s;
    }
    QStringList actionNames() const override { return {}; }
};

// A picture that carries meaning: a graphic named and described by the program after what it
// shows (the widget's accessible name and description), with its size and place.
class PictureAccessible : public QAccessibleWidget, public QAccessibleImageInterface {
public:
    explicit PictureAccessible(ImageView* view) : QAccessibleWidget(view, QAccessible::Graphic) {}
    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name:
            // Taken straight from the widget, without the base class's fallbacks, so a picture
            // that was given no name reports an empty one.
            return widget()->accessibleName();
        case QAccessible::Description:
            return widget()->accessibleDescription();
        default:
            return QAccessibleWidget::text(t);
        }
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        // The caller casts the void pointer back to the image interface. With two base classes
        // that part has an address of its own, so the cast must come before the conversion to
        // void*.
        if (t == QAccessible::ImageInterface)
            return static_cast<QAccessibleImageInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QString imageDescription() const override { return text(QAccessible::Description); }
    QSize imageSize() const override { return view()->pictureRect().size(); }
    QPoint imagePosition() const override {
        // The top left corner is mapped from the view's coordinates to the screen's, which is what
        // accessibility positions are given in.
        return view()->mapToGlobal(view()->pictureRect().topLeft());
    }

private:
    // The constructor accepts only an ImageView, so the cast always matches the widget.
    ImageView* view() const { return static_cast<ImageView*>(widget()); }
};

// A widget with the role the program gave it; a pressable one offers "Press", which presses
// Space on it as the keyboard would.
class RoleAccessible : public QAccessibleWidget {
public:
    RoleAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}
    QString text(QAccessible::Text t) const override {
        // A window is named after its caption; anything else after the name it was given.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty() && widget()->isWindow())
            return widget()->windowTitle();
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (pressable())
            names.prepend(pressAction());
        return names;
    }
    void doAction(const QString& action) override {
        if (!pressable() || action != pressAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        // Both halves of the key stroke are needed, as a Qt button acts on the release. sendEvent
        // handles each before it returns and does not take ownership, so the events can live on
        // the stack.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QCoreApplication::sendEvent(widget(), &press);
        QCoreApplication::sendEvent(widget(), &release);
    }
    QStringList keyBindingsForAction(const QString& action) const override {
        if (pressable() && action == pressAction())
            return {QStringLiteral("Space"), QStringLiteral("Return")};
        return QAccessibleWidget::keyBindingsForAction(action);
    }

private:
    bool pressable() const { return widget()->property(pressableProperty).toBool(); }
};

// Qt calls this first with the name of the object's own class, then with those of its base classes
// in turn, until some factory answers. The decorative mark is tested first and so wins over
// everything else.
QAccessibleInterface* factory(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if (widget->property(decorativeProperty).toBool())
        return new DecorationAccessible(widget);
    // Matching the name ImageView lets a derived view without a role be served when Qt reaches
    // that base class. A derived view with a role has already been answered below, in the call for
    // its own class.
    if (auto* view = qobject_cast<ImageView*>(widget);
        view && className == QLatin1String(ImageView::staticMetaObject.className()))
        return new PictureAccessible(view);
    const QVariant role = widget->property(roleProperty);
    // Answering for the widget's own class puts the given role ahead of anything a factory would
    // offer for a base class.
    if (role.isValid() && className == QLatin1String(widget->metaObject()->className()))
        return new RoleAccessible(widget, QAccessible::Role(role.toInt()));
    return nullptr;
}

} // namespace

void installAccessibility() {
    // The static is initialised once, so further calls do not install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
}

void setDecorative(QWidget* widget) {
    widget->setProperty(decorativeProperty, true);
}

bool isDecorative(const QWidget* widget) {
    return widget->property(decorativeProperty).toBool();
}

void setAccessibleRole(QWidget* widget, QAccessible::Role role, bool pressable) {
    // Stored even when the role is NoRole: the factory tests whether the property exists, not its
    // value.
    widget->setProperty(roleProperty, int(role));
    widget->setProperty(pressableProperty, pressable);
}

void announceTextChange(QWidget* widget) {
    // The event names only the widget and the kind of change; the new text is fetched through the
    // widget's interface.
    QAccessibleEvent event(widget, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

} // namespace corvane
