#include "app/Translations.h"

#include "platform/ErrorTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace corvane {

namespace {

// The catalogues in place: the program's and Qt's.
std::unique_ptr<QTranslator>& own() {
    static std::unique_ptr<QTranslator> t;
    return t;
}
std::unique_ptr<QTranslator>& qts() {
    static std::unique_ptr<QTranslator> t;
    return t;
}

void takeOut(std::unique_ptr<QTranslator>& t) {
    if (t)
        QCoreApplication::removeTranslator(t.get());
    t.reset();
}

} // namespace

const QStringList& translatedLanguages() {
    static const QStringList languages = {
        QStringLiteral("de"), QStringLiteral("es"),   QStringLiteral("fr"), QStringLiteral("it"),
        QStringLiteral("ja"), QStringLiteral("nl"),   QStringLiteral("pl"), QStringLiteral("pt_BR"),
        QStringLiteral("ru"), QStringLiteral("zh_CN")};
    return languages;
}

QString languageFor(const QStringList& uiLanguages) {
    for (const QString& tag : uiLanguages) {
        const QLocale locale(tag);
        if (locale.language() == QLocale::C || locale.language() == QLocale::AnyLanguage)
            continue; // a tag QLocale does not know
        if (locale.language() == QLocale::English)
            return {};
        // A catalogue for one country's form of the language ("pt_BR") serves only that form; the
        // others serve the language wherever it is spoken.
        const QString name = locale.name();
        if (translatedLanguages().contains(name))
            return name;
        const QString language = name.section(QLatin1Char('_'), 0, 0);
        if (translatedLanguages().contains(language))
            return language;
    }
    return {};
}

bool installTranslations(const QString& language) {
    takeOut(own());
    takeOut(qts());
    setMessageLanguage(QString());
    if (language.isEmpty() || !translatedLanguages().contains(language))
        return false;
    auto mine = std::make_unique<QTranslator>();
    if (!mine->load(QStringLiteral("corvane_") + language, QStringLiteral(":/i18n")))
        return false;
    // Qt's own dialogs (the file dialog, the printer's settings, the standard buttons). The
    // program's catalogue goes in after it, so that it is asked first: it holds the few texts of
    // Qt's dialogs that Qt's catalogue leaves in English or words otherwise than the program.
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto theirs = std::make_unique<QTranslator>();
    if (theirs->load(QStringLiteral("qt_") + language, folder) ||
        theirs->load(QStringLiteral("qtbase_") + language, folder)) {
        QCoreApplication::installTranslator(theirs.get());
        qts() = std::move(theirs);
    }
    QCoreApplication::installTranslator(mine.get());
    own() = std::move(mine);
    setMessageLanguage(language);
    return true;
}

QString installSystemTranslations() {
    // As the C library does for every other program: in the C locale the language list
    // (LANGUAGE) is not read, and the program speaks English.
    const QLocale system = QLocale::system();
    if (system.language() == QLocale::C) {
        installTranslations(QString());
        return {};
    }
    const QString language = languageFor(system.uiLanguages());
    return installTranslations(language) ? language : QString();
}

} // namespace corvane
