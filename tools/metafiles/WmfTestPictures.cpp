/*
 * Builds small metafiles in memory, each with its own WmfWriter, and returns them paired with
 * their file names. Text labels vary the character set and code page, while two boxes vary only
 * the background mode.
 */
#include "metafiles/WmfTestPictures.h"

#include "metafiles/Geometry.h"
#include "metafiles/WmfWriter.h"
#include "platform/text/Text.h"

namespace brov::metafiles {

namespace {

constexpr double kLabelWidth = 60, kLabelHeight = 14;

// charset goes into the font record and codePage encodes the bytes; the two must agree, since the
// file stores no code page of its own.
struct TextLabel {
    const char* name;
    const char* text; // UTF-8
    uint8_t charset;
    int codePage;
};

// A pale box holding one line of text, as a greeting card program writes it.
std::vector<uint8_t> textLabel(const TextLabel& label)
{
    WmfWriter wmf(kLabelWidth, kLabelHeight);
    wmf.noPen();
    wmf.setBrush({255, 244, 200});
    wmf.polygon(rectangle(0, 0, kLabelWidth, kLabelHeight));
    // Must precede the text: the writer starts opaque, which would fill the background behind the
    // letters over the box.
    wmf.setTransparentBackground(true);
    wmf.text({3, 10}, "Arial", 7, {0, 60, 140}, label.charset, text::encode(label.text, label.codePage));
    return wmf.finish();
}

std::vector<uint8_t> redBox(bool transparent)
{
    WmfWriter wmf(40, 20);
    wmf.setTransparentBackground(transparent);
    wmf.noPen();
    wmf.setBrush({255, 0, 0});
    wmf.polygon(rectangle(5, 5, 35, 15));
    return wmf.finish();
}

} // namespace

std::vector<NamedPicture> wmfTestPictures()
{
    constexpr uint8_t kAnsi = 0, kEastEurope = 238, kBaltic = 186;
    // The bytes differ between code pages: ł is 0xB3 in 1250 but 0xF9 in 1257.
    const TextLabel labels[] = {
        {"text_polish.wmf", "Wesołych Świąt", kEastEurope, 1250},
        // The same letters from another code page: they must draw the same.
        {"text_polish_baltic.wmf", "Wesołych Świąt", kBaltic, 1257},
        {"text_cafe.wmf", "Café", kAnsi, 1252},
        {"text_degrees.wmf", "25 °C", kAnsi, 1252},
        {"text_ampersand.wmf", "Tom & Jerry", kAnsi, 1252},
        {"text_less_than.wmf", "a<b", kAnsi, 1252},
    };
    std::vector<NamedPicture> pictures;
    for (const TextLabel& label : labels)
        pictures.push_back({label.name, textLabel(label)});
    pictures.push_back({"fill_transparent.wmf", redBox(true)});
    pictures.push_back({"fill_opaque.wmf", redBox(false)});
    return pictures;
}

} // namespace brov::metafiles
