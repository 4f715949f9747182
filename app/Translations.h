#pragma once
// The program in the user's language: its own catalogue and Qt's, for the first of the desktop's
// languages that the program speaks. English is the program's own language and needs none.

#include <QString>
#include <QStringList>

namespace corvane {

// The languages with a catalogue of the program's own, by catalogue suffix ("de", "pt_BR").
const QStringList& translatedLanguages();

// The catalogue suffix for a desktop's languages, given in the order the user prefers them
// (QLocale::uiLanguages()): the first that is English or has a catalogue decides. Empty for
// English, and when none of the languages has a catalogue.
QString languageFor(const QStringList& uiLanguages);

// Puts the program's catalogue for the language in place, with Qt's own for the same language
// (its "qt_" catalogue, or "qtbase_" where that is missing), instead of any put in place before.
// An empty language, or one without a catalogue, leaves the program in English. Returns whether
// the program's catalogue was loaded.
bool installTranslations(const QString& language);

// The language of the desktop session: installTranslations(languageFor(system languages)), none in
// the C locale. Returns the language put in place, empty for English.
QString installSystemTranslations();

} // namespace corvane
