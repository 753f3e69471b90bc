#include "app/InterfaceTranslators.h"

#include "platform/files/Files.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace brov::app {

namespace {

std::unique_ptr<QTranslator> installed(const QString& file, const QString& folder)
{
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(file, folder) || !QCoreApplication::installTranslator(translator.get()))
        return nullptr;
    return translator;
}

} // namespace

QString translationCode(const QString& languageName)
{
    if (languageName == QLatin1String("espanol"))
        return QStringLiteral("es");
    if (languageName == QLatin1String("polski"))
        return QStringLiteral("pl");
    return QString();
}

InterfaceTranslators::InterfaceTranslators() = default;

// The translators remove themselves from the application as they go.
InterfaceTranslators::~InterfaceTranslators()
{
    QLocale::setDefault(QLocale::system());
}

void InterfaceTranslators::use(const QString& languageName)
{
    qt_.reset();
    own_.reset();
    const QString code = translationCode(languageName);
    // Qt names file types and the like in the default locale's language.
    QLocale::setDefault(code.isEmpty() ? QLocale(QLocale::English) : QLocale(code));
    if (!code.isEmpty()) {
        qt_ = installed(QStringLiteral("qtbase_") + code, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        own_ = installed(QStringLiteral("brovantide_") + code,
                         QString::fromStdString(files::programFolder()) + QStringLiteral("translations"));
    }
    // Qt posts a change to every window for the translators that went and
    // came, and a window hears of it only once the event loop runs again:
    // until then an open window (the preview) shows the language before the
    // pick beside forms that the language file has switched already. Qt's
    // change is delivered now, once, with all of the new translators in place.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

} // namespace brov::app
