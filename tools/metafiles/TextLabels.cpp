#include "metafiles/TextLabels.h"

#include "metafiles/EmfWriter.h"
#include "metafiles/Geometry.h"

#include "platform/text/Text.h"

#include <string>

namespace brov::metafiles {

namespace {

constexpr int FW_NORMAL = 400;
constexpr uint8_t ANSI_CHARSET = 0, SYMBOL_CHARSET = 2, GREEK_CHARSET = 161, RUSSIAN_CHARSET = 204,
                  EASTEUROPE_CHARSET = 238;
constexpr Colour kInk{20, 30, 90};

// A line of utf8 text in the selected font, whose character set has the
// code page codePage. A symbol font's line is plain ASCII: its bytes are the
// font's own codes either way.
void line(EmfWriter& emf, TextRecords records, Point at, const std::string& utf8, int codePage)
{
    if (records == TextRecords::Ansi) {
        emf.ansiText(at, kInk, text::encode(utf8, codePage));
        return;
    }
    std::u16string chars;
    for (char32_t c : text::toUtf32(utf8))
        chars += char16_t(c);
    emf.unicodeText(at, kInk, chars);
}

void paleBox(EmfWriter& emf, Size size)
{
    emf.noPen();
    emf.setBrush({250, 246, 226});
    emf.polygon(rectangle(0, 0, size.width, size.height));
}

} // namespace

void drawGreeting(EmfWriter& emf, TextRecords records)
{
    paleBox(emf, kGreetingSize);
    emf.selectFont(emf.font("Arial", 7, FW_NORMAL, EASTEUROPE_CHARSET));
    line(emf, records, {3, 10}, "Wesołych Świąt", 1250);
}

void drawCharsetsLabel(EmfWriter& emf, TextRecords records)
{
    paleBox(emf, kCharsetsLabelSize);
    const uint32_t polish = emf.font("Arial", 4, FW_NORMAL, EASTEUROPE_CHARSET);
    emf.selectFont(polish);
    line(emf, records, {2, 6}, "Zażółć gęślą jaźń", 1250);
    // A Cyrillic font selected inside a saved state: restoring the state
    // selects the Central European font again.
    emf.saveState();
    emf.selectFont(emf.font("Arial", 4, FW_NORMAL, RUSSIAN_CHARSET));
    line(emf, records, {2, 12}, "Съешь же ещё", 1251);
    emf.restoreState();
    line(emf, records, {2, 18}, "Łódź, Kraków", 1250);
    emf.selectFont(emf.font("Arial", 4, FW_NORMAL, GREEK_CHARSET));
    line(emf, records, {2, 24}, "Καλά Χριστούγεννα", 1253);
    emf.selectFont(emf.font("Times New Roman", 4, FW_NORMAL, ANSI_CHARSET));
    line(emf, records, {2, 30}, "Café, 25 °C", 1252);
    emf.selectFont(emf.font("Symbol", 4, FW_NORMAL, SYMBOL_CHARSET));
    line(emf, records, {2, 36}, "abgdW", 1252);
    emf.selectFont(polish);
    line(emf, records, {2, 42}, "Świąteczny", 1250);
}

} // namespace brov::metafiles
