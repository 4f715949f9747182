#pragma once
// Helpers for driving the real window in tests: answering modal boxes, reading what they showed.

#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTest>
#include <functional>
#include <memory>

class QComboBox;
class QTimer;

namespace corvane::test {

// What a message box showed.
struct BoxSeen {
    bool shown = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;   // their captions, in order
    QString defaultButton; // caption of the default button
    QString escapeButton;  // caption of the button Escape answers
    // How the box's text is shown: as plain text or as markup (Qt::AutoText may take it for it).
    Qt::TextFormat format = Qt::AutoText;
};

// An armed answer to the next modal widget. It is disarmed when it goes out of scope: whatever
// its callback holds (pointers into the test, further answers armed from inside the callback) is
// released then, so nothing it arranged can reach a later test.
class ModalAnswer {
public:
    ModalAnswer() = default;
    ModalAnswer(ModalAnswer&& other) noexcept;
    ModalAnswer& operator=(ModalAnswer&& other) noexcept;
    ModalAnswer(const ModalAnswer&) = delete;
    ModalAnswer& operator=(const ModalAnswer&) = delete;
    ~ModalAnswer();

    // Whether a modal widget appeared and was handed to the callback.
    bool answered() const { return fired_ && *fired_; }
    void disarm();

private:
    friend ModalAnswer whenModal(std::function<void(QWidget*)>, int);
    QPointer<QTimer> timer_;
    std::shared_ptr<bool> fired_;
};

// Calls answer with the next modal widget that appears (polling from a timer), once, if it
// appears within timeoutMs milliseconds and while the returned guard lives.
[[nodiscard]] ModalAnswer whenModal(std::function<void(QWidget*)> answer, int timeoutMs = 10000);

// Arranges for the next message box to be read into *seen and closed by the button whose caption
// is `button` ("&Yes", "&No", "OK"); "<Esc>" presses Escape, "<Close>" closes it by its title bar.
[[nodiscard]] ModalAnswer answerBox(const QString& button, BoxSeen* seen = nullptr);

// Reads a box that is open now.
BoxSeen readBox(QMessageBox* box);

// Closes a box that is open now as answerBox does: by the button with that caption, "<Esc>" or
// "<Close>".
void pressBoxButton(QMessageBox* box, const QString& button);

// Opens the drop-down list of a box as a person does, by a click on the box through the window
// system, and returns the list once it is on the screen; null when it does not open.
QWidget* openListByClick(QComboBox* box);

// What Esc pressed on a box's open list did: whether the list opened (by a click), whether it
// closed, and the message box that appeared, if any (answered "&No").
struct EscOnList {
    bool opened = false;
    bool closed = false;
    BoxSeen box;
};
EscOnList escOnOpenList(QComboBox* box);

// A widget's place among the named widgets above it:
// "FMain/JvWizard1/JvWizardInteriorPage4/Label14".
QString pathOf(const QWidget* widget);

// Delivers every event that is waiting, posted deletions included, until none is left; a check
// that something did not happen comes after this, not after a fixed wait.
void drainEvents();

// Whether a check that cannot run on this machine (a privilege or a tool it lacks) fails rather
// than being skipped: CORVANE_SKIP_IS_FAILURE=1, as CI sets it, where every such check must run.
bool skipIsFailure();

} // namespace corvane::test

// Skips the test function, saying why, when this machine lacks a privilege or a tool it needs;
// fails it instead where skipIsFailure(). reason: a QString or a string literal.
#define SKIP_OR_FAIL(reason)                                                                       \
    do {                                                                                           \
        const QString skipReason_ = (reason);                                                      \
        if (corvane::test::skipIsFailure())                                                        \
            QFAIL(qPrintable(QStringLiteral("cannot run here (CORVANE_SKIP_IS_FAILURE=1): ") +     \
                             skipReason_));                                                        \
        QSKIP(qPrintable(skipReason_));                                                            \
    } while (false)
