#include "platform/widgets/QtDialogTexts.h"

#include <QtGlobal>

namespace brov::widgets {

namespace {

// Found by opening every dialog of the program in Spanish and Polish.
constexpr QtDialogText kTexts[] = {
    // The print dialog's Options and Copies tabs.
    {"QPrintSettingsOutput", {QT_TRANSLATE_NOOP("QPrintSettingsOutput", "Double Sided Printing")}},
    {"QPrintSettingsOutput", {QT_TRANSLATE_NOOP("QPrintSettingsOutput", "Off")}},
    {"QPrintSettingsOutput", {QT_TRANSLATE_NOOP("QPrintSettingsOutput", "Long side binding")}},
    {"QPrintSettingsOutput", {QT_TRANSLATE_NOOP("QPrintSettingsOutput", "Short side binding")}},
    {"QPrintSettingsOutput", {QT_TRANSLATE_NOOP("QPrintSettingsOutput", "Pages")}},
    {"QPrintSettingsOutput",
     {QT_TRANSLATE_NOOP("QPrintSettingsOutput",
                        "Specify pages or ranges separated by commas. Ranges are specified by two numbers separated "
                        "by a hyphen. E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.")}},
    // The printer's Properties dialog.
    {"QPrintPropertiesWidget", {QT_TRANSLATE_NOOP("QPrintPropertiesWidget", "Advanced")}},
    {"QPrintPropertiesWidget",
     {QT_TRANSLATE_NOOP("QPrintPropertiesWidget", "There are conflicts in some options. Please fix them.")}},
    // The type of a folder in the file dialogs' list.
    {"QAbstractFileIconProvider", QT_TRANSLATE_NOOP3("QAbstractFileIconProvider", "Folder", "All other platforms")},
};

} // namespace

std::span<const QtDialogText> qtDialogTexts()
{
    return kTexts;
}

} // namespace brov::widgets
