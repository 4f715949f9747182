#pragma once
// Helpers for driving the real window in tests: answering modal boxes, reading what they showed.

#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <functional>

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
};

// Calls answer with the next modal widget that appears (polling from a timer), once.
void whenModal(std::function<void(QWidget*)> answer, int timeoutMs = 10000);

// Arranges for the next message box to be read into *seen and closed by the button whose caption
// is `button` ("&Yes", "&No", "OK"); "<Esc>" presses Escape, "<Close>" closes it by its title bar.
void answerBox(const QString& button, BoxSeen* seen = nullptr);

// Reads a box that is open now.
BoxSeen readBox(QMessageBox* box);

// Closes a box that is open now as answerBox does: by the button with that caption, "<Esc>" or
// "<Close>".
void pressBoxButton(QMessageBox* box, const QString& button);

} // namespace corvane::test
