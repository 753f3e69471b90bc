#pragma once
// Texts of Qt's own dialogs (printing, files) that Qt's Spanish and Polish
// catalogues lack, some because Qt renamed them after the catalogues were
// made. Our catalogues translate them under Qt's own contexts; as our
// translator is asked before Qt's, the dialogs show them in the interface
// language like the rest of their texts.

#include <span>

namespace brov::widgets {

struct QtDialogText {
    const char* context;
    struct {
        const char* source;
        const char* comment = nullptr; // Qt's disambiguation, when it gives one
    } text;
};

std::span<const QtDialogText> qtDialogTexts();

} // namespace brov::widgets
