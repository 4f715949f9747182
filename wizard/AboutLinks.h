#pragma once
// The makers' fixed addresses and the credits the About dialog shows. The web-site address is
// kept short enough to fit the About dialog beside its picture.

#include <QCoreApplication>
#include <QString>

namespace corvane::links {

inline QString webSite() {
    return QStringLiteral("http://example.org/corvane");
}
// The page asking for a donation; "Donate..." and the About dialog's donation text open it.
inline QString donationPage() {
    return QStringLiteral("http://example.org/corvane/donate");
}
inline QString mailAddress() {
    return QStringLiteral("corvane@example.org");
}
// The two names under the About dialog's credits heading.
inline QString firstAuthor() {
    return QCoreApplication::translate("Corvane", "Corvane team");
}
inline QString secondAuthor() {
    return QCoreApplication::translate("Corvane", "Contributors");
}

} // namespace corvane::links
