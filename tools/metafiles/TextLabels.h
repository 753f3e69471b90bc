#pragma once
// Not shipped: labels for the tests of text in enhanced metafiles. Each is
// drawn in one of two ways that must look the same: in 8-bit text records,
// whose bytes are in the code page of the selected font's character set, as
// older programs write them, or in Unicode text records.

#include "metafiles/Drawings.h"

namespace brov::metafiles {

enum class TextRecords { Ansi, Unicode };

// "Wesołych Świąt" in a Central European font on a pale box.
constexpr Size kGreetingSize{64, 14};
void drawGreeting(EmfWriter& emf, TextRecords records);

// Lines in fonts of several character sets (Central European, Cyrillic,
// Greek, Western and symbol), switched by selecting them again and by
// restoring a saved state.
constexpr Size kCharsetsLabelSize{64, 44};
void drawCharsetsLabel(EmfWriter& emf, TextRecords records);

} // namespace brov::metafiles
