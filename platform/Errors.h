#pragma once
// Errors as the program reports them: an exception carries the message the user sees, and one
// place catches whatever escapes an event handler and shows it in the error report.

#include <QString>
#include <exception>
#include <stdexcept>
#include <utility>

namespace corvane {

// An error whose what() is the message shown to the user.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message);
    QString message() const;
};

// The message of any exception, as the error report shows it before the full-stop rule.
QString messageOf(const std::exception& e);

// The text of the error report: a full stop is appended when the message is not empty and its
// last character's code is greater than that of the full stop. The full stop is the language's
// own ("。" in Japanese and Chinese).
QString errorReportText(const QString& message, const QString& fullStop = QStringLiteral("."));

// Shows the error report: caption the application title, an error icon, one OK button.
void showErrorReport(const QString& message);

// Runs f; an exception escaping it is shown in the error report and the program goes on.
// Every event handler of the program is called through this.
template <class F> void guarded(F&& f) {
    try {
        std::forward<F>(f)();
    } catch (const std::exception& e) {
        showErrorReport(messageOf(e));
    }
}

} // namespace corvane
