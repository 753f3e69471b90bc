#pragma once
// Qt's translators of the interface language. The language files translate
// the forms; everything else a user reads goes through Qt's translation: Qt's
// own dialogs and widgets (qtbase_<code> from Qt's translations folder) and
// the windows of ours that no language file reaches, the preview and the font
// dialog (brovantide_<code> from translations/ in the program folder). Their
// source texts are English, so English needs no translator.

#include <QString>

#include <memory>

class QTranslator;

namespace brov::app {

// The code of Qt's translation files for a language named like its item of
// the Language menu: "espanol" gives "es", "polski" "pl"; any other name,
// "english" too, gives an empty code (no translator).
QString translationCode(const QString& languageName);

class InterfaceTranslators {
public:
    InterfaceTranslators();
    ~InterfaceTranslators();
    InterfaceTranslators(const InterfaceTranslators&) = delete;
    InterfaceTranslators& operator=(const InterfaceTranslators&) = delete;

    // Removes the translators of the previous language and installs those of
    // languageName, and makes its locale the default one (English for a name
    // without translations). A translation file that is missing is left out:
    // its texts stay English. When a translator goes or comes, every window
    // is told of the change (QEvent::LanguageChange) once, before this
    // returns, with the new translators in place. Destroying the object removes its translators and gives
    // the default locale back to the system's.
    void use(const QString& languageName);

private:
    std::unique_ptr<QTranslator> qt_;
    std::unique_ptr<QTranslator> own_;
};

} // namespace brov::app
