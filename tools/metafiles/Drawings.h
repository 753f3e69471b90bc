#pragma once
// The pictures shipped in the program's images folder, drawn on any Canvas.
// Each has a fixed size in millimetres, the box it was made for.

#include "metafiles/Canvas.h"

namespace brov::metafiles {

struct Size {
    double width;
    double height;
};

// The left margin band of a month page: a staff winding down a tall band,
// with a clef, notes and ornaments.
constexpr Size kBandSize{26, 209};
void drawMusicBand(Canvas& canvas);

// The small rose beside holiday day numbers.
constexpr Size kRoseSize{18, 22};
void drawRose(Canvas& canvas);

// A small flower with pink petals.
constexpr Size kFlowerSize{24, 30};
void drawFlower(Canvas& canvas);

class EmfWriter;

// Not shipped: a label for the tests of picture loading, a pale box holding a
// word in text drawn by glyph index, for which a reader looks its font up.
constexpr Size kGlyphLabelSize{50, 14};
void drawGlyphLabel(EmfWriter& emf);

} // namespace brov::metafiles
