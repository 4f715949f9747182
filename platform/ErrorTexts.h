#pragma once
// The program's error messages in the user's language. Errors carry their English message (what
// logs and callers read); the report shows it translated, its parts ("%1") kept as they were
// given, and translated in turn where they are messages of the program's own or reasons of the C
// library's (in the same language: never a sentence of one language with another's reason).

#include <QString>
#include <QStringList>

namespace corvane {

// The message in the user's language; a message the program does not know (one of a library's,
// say) as it stands.
QString translatedMessage(const QString& message);

// The language the messages are shown in, as the program's catalogue is ("de", "pt_BR"; empty
// for English): the C library's reasons are taken from its catalogue for that language.
void setMessageLanguage(const QString& language);
// The language set so; empty for English. The printers' texts are shown in it too.
QString shownLanguage();

// The English of every message the program's errors carry, with the places of their parts
// ("Not enough memory for a bitmap of %1 x %2 pixels").
QStringList errorMessages();

} // namespace corvane
