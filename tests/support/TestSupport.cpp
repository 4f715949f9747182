#include "support/TestSupport.h"

#include <QLabel>

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace corvane::test {

ModalAnswer::ModalAnswer(ModalAnswer&& other) noexcept
    : timer_(std::move(other.timer_)), fired_(std::move(other.fired_)) {
    other.timer_.clear();
}

ModalAnswer& ModalAnswer::operator=(ModalAnswer&& other) noexcept {
    if (this != &other) {
        disarm();
        timer_ = std::move(other.timer_);
        fired_ = std::move(other.fired_);
        other.timer_.clear();
    }
    return *this;
}

ModalAnswer::~ModalAnswer() {
    disarm();
}

void ModalAnswer::disarm() {
    if (QTimer* timer = timer_.data()) {
        timer_.clear();
        timer->stop();
        // Disconnecting releases the callback and all it captured, now (or, when the callback is
        // running, as soon as it returns).
        timer->disconnect();
        timer->deleteLater();
    }
}

ModalAnswer whenModal(std::function<void(QWidget*)> answer, int timeoutMs) {
    auto* timer = new QTimer(qApp);
    ModalAnswer guard;
    guard.timer_ = timer;
    guard.fired_ = std::make_shared<bool>(false);
    const QDeadlineTimer deadline(timeoutMs);
    QPointer<QWidget> before = QApplication::activeModalWidget();
    QObject::connect(timer, &QTimer::timeout, timer,
                     [timer, deadline, before, fired = guard.fired_, answer = std::move(answer)] {
                         if (deadline.hasExpired()) {
                             timer->stop();
                             return;
                         }
                         QWidget* modal = QApplication::activeModalWidget();
                         // (A progress window asks nothing.)
                         if (modal && modal != before && modal->isVisible() &&
                             !qobject_cast<QProgressDialog*>(modal)) {
                             // Stopped, not deleted: what the callback arms lives on in it until
                             // the guard ends.
                             timer->stop();
                             *fired = true;
                             answer(modal);
                         }
                     });
    timer->start(10);
    return guard;
}

BoxSeen readBox(QMessageBox* box) {
    BoxSeen seen;
    seen.shown = true;
    seen.title = box->windowTitle();
    seen.text = box->text();
    seen.icon = box->icon();
    if (const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
        seen.format = label->textFormat();
    for (QAbstractButton* b : box->buttons())
        seen.buttons.append(b->text());
    if (box->defaultButton())
        seen.defaultButton = box->defaultButton()->text();
    if (box->escapeButton())
        seen.escapeButton = box->escapeButton()->text();
    return seen;
}

ModalAnswer answerBox(const QString& button, BoxSeen* seen) {
    return whenModal([button, seen](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box) {
            modal->close();
            return;
        }
        if (seen)
            *seen = readBox(box);
        pressBoxButton(box, button);
    });
}

void pressBoxButton(QMessageBox* box, const QString& button) {
    if (button == QLatin1String("<Esc>")) {
        // A key reaches the box once it is the active window, as a person's does. On a busy
        // machine the box can be up before the window system has made it active; a key sent then
        // would still find the focus in the window below, whose Esc asks to quit once more.
        if (QApplication::activeWindow() != box)
            QApplication::setActiveWindow(box);
        QTest::keyClick(box, Qt::Key_Escape);
    } else if (button == QLatin1String("<Close>")) {
        box->close();
    } else {
        for (QAbstractButton* b : box->buttons())
            if (b->text() == button) {
                b->click();
                return;
            }
        box->close();
    }
}

QWidget* openListByClick(QComboBox* box) {
    QWidget* window = box->window();
    QApplication::setActiveWindow(window);
    if (!QTest::qWaitForWindowActive(window))
        return nullptr;
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                      box->mapTo(window, box->rect().center()));
    QWidget* list = nullptr;
    const bool shown = QTest::qWaitFor([&] {
        list = QApplication::activePopupWidget();
        return list && list->parentWidget() == box && list->windowHandle() &&
               list->windowHandle()->isExposed();
    });
    return shown ? list : nullptr;
}

EscOnList escOnOpenList(QComboBox* box) {
    EscOnList seen;
    QWidget* list = openListByClick(box);
    seen.opened = list != nullptr;
    if (!list)
        return seen;
    const auto answer = answerBox(QStringLiteral("&No"), &seen.box);
    QTest::keyClick(list->windowHandle(), Qt::Key_Escape);
    drainEvents();
    seen.closed = !list->isVisible();
    return seen;
}

QString pathOf(const QWidget* widget) {
    QStringList names;
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (!w->objectName().isEmpty())
            names.prepend(w->objectName());
    return names.join(QLatin1Char('/'));
}

void drainEvents() {
    // Bounded, since a running timer can always have one more event.
    for (int pass = 0; pass < 100; ++pass) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!QCoreApplication::eventDispatcher()->processEvents(QEventLoop::AllEvents))
            break;
    }
}

bool skipIsFailure() {
    return qEnvironmentVariable("CORVANE_SKIP_IS_FAILURE") == QLatin1String("1");
}

} // namespace corvane::test
