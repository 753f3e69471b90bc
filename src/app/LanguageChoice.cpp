#include "app/LanguageChoice.h"

#include "platform/files/Files.h"
#include "platform/files/Folders.h"
#include "platform/settings/IniFile.h"

namespace brov::app {

namespace {

std::optional<QLocale>& localeOverride()
{
    static std::optional<QLocale> locale;
    return locale;
}

} // namespace

QString systemLanguageName(const QLocale& locale)
{
    switch (locale.language()) {
    case QLocale::Spanish:
        return QStringLiteral("espanol");
    case QLocale::Polish:
        return QStringLiteral("polski");
    default:
        return QStringLiteral("english");
    }
}

QLocale systemLocale()
{
    return localeOverride() ? *localeOverride() : QLocale::system();
}

void setSystemLocale(std::optional<QLocale> locale)
{
    localeOverride() = std::move(locale);
}

QString recordedLanguage()
{
    const settings::IniFile config(files::configFile());
    return QString::fromStdString(config.readString("main", "lang", "none"));
}

QString startLanguage(const QString& recorded)
{
    return recorded == QLatin1String("none") ? systemLanguageName(systemLocale()) : recorded;
}

// "lang/" is joined without a separator, so programFolder() must end with one.
QString languageFilePath(const QString& name)
{
    return QString::fromStdString(files::programFolder()) + QStringLiteral("lang/") + name + QStringLiteral(".lng");
}

// One pass from left to right; inserted arguments are not scanned again, so a "%s" inside one
// stays as text. "%s: 5%%" with "a" gives "a: 5%". Surplus arguments are ignored.
QString fillPattern(const QString& pattern, const QStringList& args)
{
    QString out;
    out.reserve(pattern.size());
    qsizetype next = 0;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'%' && i + 1 < pattern.size()) {
            const QChar d = pattern[i + 1];
            if (d == u'%') {
                out += u'%';
                ++i;
                continue;
            }
            if (d == u's' && next < args.size()) {
                out += args[next++];
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

} // namespace brov::app
