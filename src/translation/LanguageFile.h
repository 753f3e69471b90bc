#pragma once
// Language files applied to the live forms. A language file is a settings file
// (lang/<language>.lng) with one section per form, named like the form
// ("f_Main"), whose keys are the names of the form's components and of the form
// itself (its caption); a section "h" with the hints of the controls and actions
// of every form; a section "main" with `charset` (the character set of every
// form's font, which also picks the code page the file's texts are read in)
// and `www` (the language code of the web links); and a section "messages".
//
// ApplyLanguageFile walks every form, holding its redrawing off meanwhile, and
// sets each component's text by its class (see FormComponents.h for the Qt
// classes that stand for them). Components and forms whose tag is 100 are
// skipped (a form keeps only its caption). Texts that a missing key leaves as
// they are, empties, or leaves alone are listed in `languageKeys`. Nothing is
// reported: an unreadable file counts as one without keys.
//
// IniValue reads or writes a single value of such a file.

#include "platform/settings/IniFile.h"

#include <QList>
#include <QString>

#include <string>
#include <vector>

class QObject;
class QWidget;

namespace brov::translation {

// What a missing key does to the text it is read for.
enum class Fallback {
    Current, // the text stays as it is
    Empty,   // the text becomes empty
    None,    // nothing changes (lists, grids and radio groups)
};

struct KeyRead {
    QString section;
    QString key;
    Fallback fallback;
    // The component the key is read for; the form itself for its caption.
    QObject* component;
    // False for a stand-in control that does not expose the text its class
    // needs (see FormComponents.h): the key is read but goes nowhere.
    bool reachable;
};

// Opens a language file as a settings file whose 8-bit texts are in the code
// page its `charset` names (files in UTF-8 are recognised as such).
settings::IniFile openLanguageFile(const std::string& fileName);

// The windows of the program whose name starts with "f_", by name: f_Main,
// f_Options, f_Print, which is also the order they are created in.
QList<QWidget*> applicationForms();

void ApplyLanguageFile(const std::string& FileName);
void ApplyLanguageFile(const std::string& FileName, const QList<QWidget*>& forms);

// Mode 'r' sets Result to the value of Key in Section, or to Value when the
// key is missing; mode 'w' writes Value as that key; any other mode (also 'R'
// or 'W') does nothing. The file is opened and closed within the call.
void IniValue(const std::string& FileName, const std::string& Section, const std::string& Key,
              const std::string& Value, char Mode, std::string& Result);

// The keys ApplyLanguageFile reads for form, in the order it reads them, the
// `charset` of section "main" left out.
std::vector<KeyRead> languageKeys(QWidget* form);

} // namespace brov::translation
