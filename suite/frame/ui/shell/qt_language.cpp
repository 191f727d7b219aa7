/*
 * Keeps at most one Qt translator installed, and the language last asked for, in statics that live
 * between calls; a repeated call for the same language only reports the earlier outcome.
 */
#include "qt_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QTranslator>
#include <memory>

namespace frame {

Q_LOGGING_CATEGORY(lcQtLanguage, "nimbeo.qtlanguage")

namespace qtlanguage {

bool apply(const QString &storedLang)
{
    // As for the suite's own tables, every code but English means French.
    const QString lang = storedLang == QLatin1String("en") ? storedLang : QStringLiteral("fr");
    static std::unique_ptr<QTranslator> installed;
    static QString installedLang;
    if (lang == installedLang)
        return installed || lang == QLatin1String("en");
    // Set before loading, so a failure is remembered too: a second call for French returns false
    // without trying again.
    installedLang = lang;
    if (installed) {
        QCoreApplication::removeTranslator(installed.get());
        installed.reset();
    }
    if (lang == QLatin1String("en"))
        return true;
    auto translator = std::make_unique<QTranslator>();
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(QStringLiteral("qtbase_") + lang, folder)) {
        qCWarning(lcQtLanguage).noquote() << "No Qt translation for" << lang << "in" << folder;
        return false;
    }
    // The application does not take ownership; the static pointer below keeps the translator alive
    // while it is installed.
    QCoreApplication::installTranslator(translator.get());
    installed = std::move(translator);
    return true;
}

} // namespace qtlanguage

} // namespace frame
