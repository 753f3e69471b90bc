#pragma once
// The choice of the interface language: a language is named like its item of
// the Language menu ("english", "espanol", "polski") and its file is
// lang/<name>.lng in the program folder. Without a recorded choice the system's
// language decides: Spanish gives "espanol", Polish "polski", any other
// "english".

#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>

namespace brov::app {

QString systemLanguageName(const QLocale& locale);

// The system's locale (QLocale::system()), unless a test has put another one
// in its place; nullopt goes back to the system's.
QLocale systemLocale();
void setSystemLocale(std::optional<QLocale> locale);

// The language recorded in config.ini ([main] lang), "none" when there is none.
QString recordedLanguage();
// The language a start takes from what recordedLanguage() gave: that one, or
// the system's (systemLanguageName of systemLocale()) for "none".
QString startLanguage(const QString& recorded);

// The program folder, "lang/", name and ".lng".
QString languageFilePath(const QString& name);

// The pattern with each "%s" replaced by the next argument and "%%" by "%";
// anything else, a "%s" without an argument too, stays as it is. Patterns that
// come from files go through here, never through printf.
QString fillPattern(const QString& pattern, const QStringList& args);

} // namespace brov::app
