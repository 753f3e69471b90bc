#include "translation/LanguageFile.h"

#include "translation/FormComponents.h"
#include "translation/TextRules.h"

#include "platform/text/Text.h"

#include <QApplication>
#include <QSignalBlocker>
#include <QWidget>

#include <algorithm>
#include <cstdint>

namespace brov::translation {

namespace {

// One thing a component takes from the file: its own text by the rule of its
// kind, or its hint (section "h").
struct Step {
    QObject* component;
    Kind kind;
    bool hint;
};

const char* const kHintSection = "h";

Fallback fallbackOf(const Step& s)
{
    if (s.hint)
        return Fallback::Current;
    switch (s.kind) {
    case Kind::Label:
    case Kind::Panel:
    case Kind::Edit:
    case Kind::LabelEffect:
    case Kind::Action:
        return Fallback::Current;
    case Kind::ComboBox:
    case Kind::ListBox:
    case Kind::RadioGroup:
    case Kind::TreeView:
    case Kind::TabControl:
    case Kind::StringGrid:
        return Fallback::None;
    default:
        return Fallback::Empty;
    }
}

// Whether the component takes a text of its own: menu items and tool buttons
// that an action drives show its caption instead.
bool hasOwnText(Kind kind, const QObject* c)
{
    if (kind == Kind::None)
        return false;
    if (kind == Kind::MenuItem || kind == Kind::ToolButton)
        return !isLinkedToAction(c);
    return true;
}

std::vector<Step> stepsOf(QObject* c)
{
    std::vector<Step> steps;
    if (tagOf(c) == 100)
        return steps;
    const Kind kind = kindOf(c);
    if (hasOwnText(kind, c))
        steps.push_back({c, kind, false});
    if (isControl(c) || kind == Kind::Action)
        steps.push_back({c, kind, true});
    return steps;
}

// The platform lets one window at a time have its redrawing held off.
class RedrawLock {
public:
    explicit RedrawLock(QWidget* form) : form_(form), wasOn_(form->updatesEnabled()) { form_->setUpdatesEnabled(false); }
    ~RedrawLock()
    {
        if (wasOn_)
            form_->setUpdatesEnabled(true);
    }
    RedrawLock(const RedrawLock&) = delete;
    RedrawLock& operator=(const RedrawLock&) = delete;

private:
    QWidget* form_;
    bool wasOn_;
};

QString readText(const settings::IniFile& file, const std::string& section, const std::string& key)
{
    return QString::fromStdString(file.readString(section, key, ""));
}

void applyList(const Step& s, const QString& value)
{
    const int count = static_cast<int>(items(s.component, s.kind).size());
    forEachListText(value, count, [&](int i, const QString& t) { setItem(s.component, s.kind, i, t); });
}

// Lists keep their selection; one without a selection ends with its first
// item selected.
void applyKeepingSelection(const Step& s, const QString& value)
{
    const int saved = selectedIndex(s.component, s.kind);
    applyList(s, value);
    const int count = static_cast<int>(items(s.component, s.kind).size());
    selectIndex(s.component, s.kind, saved < 0 || count < saved ? 0 : saved);
}

void apply(const settings::IniFile& file, const std::string& formSection, const Step& s)
{
    const std::string section = s.hint ? std::string(kHintSection) : formSection;
    const std::string key = s.component->objectName().toStdString();
    const Fallback fallback = fallbackOf(s);
    if (fallback == Fallback::Current && !file.valueExists(section, key))
        return;
    const QString value = readText(file, section, key);

    // Setting items or a selection from here is no choice of the user's, so
    // the lists' change handlers do not hear of it.
    QSignalBlocker quiet(fallback == Fallback::None ? s.component : nullptr);
    if (s.hint) {
        setHint(s.component, value);
        return;
    }
    switch (s.kind) {
    case Kind::ComboBox:
    case Kind::ListBox:
    case Kind::TabControl:
        applyKeepingSelection(s, value);
        break;
    case Kind::TreeView:
        applyList(s, value);
        break;
    case Kind::RadioGroup: {
        RadioGroupValue v = splitRadioGroup(value);
        if (v.hasCaption)
            setCaption(s.component, s.kind, v.caption);
        applyList(s, v.items);
        break;
    }
    case Kind::StringGrid:
        forEachGridText(value, gridColumns(s.component), gridRows(s.component),
                        [&](int c, int r, const QString& t) { setGridCell(s.component, c, r, t); });
        break;
    default:
        setCaption(s.component, s.kind, value);
        break;
    }
}

void applyToForm(const settings::IniFile& file, QWidget* form)
{
    RedrawLock lock(form);
    const std::string section = form->objectName().toStdString();
    if (tagOf(form) != 100)
        form->setWindowTitle(readText(file, section, section));
    // Qt's fonts cover every script; the character set is kept on the form
    // for what still asks which one its texts are in.
    form->setProperty("charset", static_cast<int>(static_cast<uint8_t>(file.readInteger("main", "charset", 1))));
    for (QObject* c : formComponents(form))
        for (const Step& s : stepsOf(c))
            apply(file, section, s);
}

} // namespace

settings::IniFile openLanguageFile(const std::string& fileName)
{
    // The key that names the code page is plain ASCII in every page.
    settings::IniFile probe(fileName, 1250);
    // The files were written on Central European systems, where the default
    // character set is Windows-1250.
    int page = text::codePageOfCharset(static_cast<uint8_t>(probe.readInteger("main", "charset", 1)), 1250);
    if (page == 1250)
        return probe;
    return settings::IniFile(fileName, page);
}

QList<QWidget*> applicationForms()
{
    QList<QWidget*> forms;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isWindow() && w->objectName().startsWith(QLatin1String("f_")))
            forms << w;
    std::sort(forms.begin(), forms.end(),
              [](const QWidget* a, const QWidget* b) { return a->objectName() < b->objectName(); });
    return forms;
}

void ApplyLanguageFile(const std::string& FileName)
{
    ApplyLanguageFile(FileName, applicationForms());
}

void ApplyLanguageFile(const std::string& FileName, const QList<QWidget*>& forms)
{
    const settings::IniFile file = openLanguageFile(FileName);
    for (QWidget* form : forms)
        if (form)
            applyToForm(file, form);
}

void IniValue(const std::string& FileName, const std::string& Section, const std::string& Key,
              const std::string& Value, char Mode, std::string& Result)
{
    if (Mode == 'r') {
        Result = openLanguageFile(FileName).readString(Section, Key, Value);
    } else if (Mode == 'w') {
        settings::IniFile file = openLanguageFile(FileName);
        file.writeString(Section, Key, Value);
    }
}

std::vector<KeyRead> languageKeys(QWidget* form)
{
    std::vector<KeyRead> keys;
    if (!form)
        return keys;
    const QString section = form->objectName();
    if (tagOf(form) != 100)
        keys.push_back({section, section, Fallback::Empty, form, true});
    for (QObject* c : formComponents(form))
        for (const Step& s : stepsOf(c))
            keys.push_back({s.hint ? QString::fromLatin1(kHintSection) : section, c->objectName(), fallbackOf(s), c,
                            s.hint || reachable(c, s.kind)});
    return keys;
}

} // namespace brov::translation
