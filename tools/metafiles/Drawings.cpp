/*
 * Draws the pictures from filled shapes and lines measured in millimetres. Everything is painted
 * back to front, so a later shape covers what lies under it and the order of the calls decides
 * what shows. The canvas keeps its pen and brush between calls and helpers such as stroke() change
 * them, so a step either sets them again or builds on what the step before left. Music symbols are
 * built flat in a local frame, which then turns and moves them onto the winding staff. Only the
 * label needs the EMF writer itself, because it draws text by glyph number.
 */
#include "metafiles/Drawings.h"

#include "metafiles/EmfWriter.h"
#include "metafiles/Geometry.h"

#include <cmath>
#include <numbers>
#include <string_view>
#include <vector>

namespace brov::metafiles {

namespace {

// A leaf from its base to its tip, `width` across at its widest, bending
// by `bend` (a fraction of its length) to the left of the base-to-tip line.
Points leafPoints(Point base, Point tip, double width, double bend)
{
    const double dx = tip.x - base.x, dy = tip.y - base.y;
    // It is not scaled to unit length, so `across` in at() is a fraction of the leaf's length,
    // just as `along` is. With y growing downwards, a leaf pointing up by L has the normal (-L,
    // 0), which is its left.
    const Point n{dy, -dx}; // left normal, as long as the leaf
    const double length = std::hypot(dx, dy);
    // The width becomes a fraction of the length too: the rose's first leaf is about 6.8 mm long,
    // so its 2.4 turns into 0.35. Base and tip must differ, or this divides by zero.
    const double w = width / length;
    auto at = [&](double along, double across) {
        return Point{base.x + dx * along + n.x * across, base.y + dy * along + n.y * across};
    };
    Path path(base);
    // One edge runs out to the tip on the left, the other comes back on the right. Both get the
    // same `bend`, so the leaf bows while the distance between its edges stays as it was.
    path.cubicTo(at(0.25, w * 0.9 + bend), at(0.7, w * 0.7 + bend), tip);
    path.cubicTo(at(0.7, -w * 0.7 + bend), at(0.25, -w * 0.9 + bend), base);
    return path.points();
}

// The middle vein is pulled sideways by `bend` at both control points and ends at 92 percent of
// the length, short of the tip.
Points leafRib(Point base, Point tip, double bend)
{
    const double dx = tip.x - base.x, dy = tip.y - base.y;
    const Point n{dy, -dx};
    Path path(base);
    path.cubicTo({base.x + dx * 0.3 + n.x * bend, base.y + dy * 0.3 + n.y * bend},
                 {base.x + dx * 0.7 + n.x * bend, base.y + dy * 0.7 + n.y * bend},
                 {base.x + dx * 0.92, base.y + dy * 0.92});
    return path.points();
}

// A line drawn as a filled outline. libwmf's SVG output gives a polyline no
// "fill:none", so SVG readers fill the area it bounds; the pictures in WMF
// files therefore draw their lines this way.
void stroke(Canvas& canvas, const Points& line, Colour colour, double startWidth, double endWidth)
{
    // The canvas is left without a pen and with `colour` as its brush; drawClef and drawOrnaments
    // go on drawing in that state.
    canvas.noPen();
    canvas.setBrush(colour);
    canvas.polygon(taperedStroke(line, startWidth, endWidth));
}

void stroke(Canvas& canvas, const Points& line, Colour colour, double width)
{
    stroke(canvas, line, colour, width, width);
}

// The rib goes on top of the blade. Since stroke() switches the pen off, a caller must set the pen
// again before its next outlined shape.
void drawLeaf(Canvas& canvas, Point base, Point tip, double width, double bend, Colour fill, Colour edge)
{
    canvas.setPen(edge, 0.18);
    canvas.setBrush(fill);
    canvas.polygon(leafPoints(base, tip, width, bend));
    stroke(canvas, leafRib(base, tip, bend * 0.8), edge, 0.3, 0.06);
}

// --- the music band --------------------------------------------------------

constexpr double kStaffTop = 41;
constexpr double kStaffBottom = 198;
// One pitch step is half of this, 0.675 mm, and the outer lines lie 2.7 mm either side of the
// middle one.
constexpr double kStaffSpace = 1.35; // between two staff lines
// Half the band's width of 26.
constexpr double kMiddleX = 13;

// The middle line swings 2.2 mm to each side over a period of 78 mm, so x stays between 10.8 and
// 15.2. It is farthest right 19.5 mm below the top and farthest left 58.5 mm below it, and
// drawOrnaments places its stars by these distances.
double staffX(double y)
{
    return kMiddleX + 2.2 * std::sin(2 * std::numbers::pi * (y - kStaffTop) / 78.0);
}

// The staff's own frame at height y: first axis along the staff (time runs
// down the band), second across it (pitch rises to the right).
Transform staffFrame(double y)
{
    const double h = 0.01;
    // Sideways movement per millimetre downwards, measured between two points just above and below
    // y; at the top of the staff it is about 0.177.
    const double slope = (staffX(y + h) - staffX(y - h)) / (2 * h);
    const double length = std::hypot(slope, 1.0);
    // Scaled to unit length, so that symbols keep their size on the slopes; at the top of the
    // staff this is about (0.175, 0.985).
    const Point t{slope / length, 1 / length};
    // A quarter turn of t. Its x part is t.y, which is positive at every height, so higher pitches
    // lie to the right all the way down.
    const Point n{t.y, -t.x};
    return {t.x, t.y, n.x, n.y, staffX(y), y};
}

// Bar lines are steps like the notes, so they take up room in the same row.
enum class Note { Quarter, Half, Whole, EighthPair, Bar, DoubleBar };

// `second` is read only for an EighthPair, and bar lines use neither number.
struct Step {
    Note note;
    int pitch;  // staff position: 0 the middle line, 1 a step above
    int second; // the second note of a pair
};

constexpr Colour kInk{34, 42, 96};
// Fills the hollow heads. The fill is opaque and hides the staff lines behind them, so the staff
// must be drawn before the notes.
constexpr Colour kPaper{255, 252, 240};

// `along` is in millimetres from the frame's origin, and the pitch becomes a distance across the
// staff: -3 gives -2.025.
void noteHead(Canvas& canvas, const Transform& frame, double along, int pitch, bool hollow)
{
    const Point centre{along, pitch * kStaffSpace / 2};
    canvas.setPen(kInk, hollow ? 0.22 : 0.12);
    canvas.setBrush(hollow ? kPaper : kInk);
    canvas.polygon(frame(ellipsePoints(centre, 0.86, 0.6, 22, 32)));
}

// Stems point towards the middle of the staff; returns the stem's far end.
Point stem(Canvas& canvas, const Transform& frame, double along, int pitch)
{
    // The middle line counts as low, so its stem goes up. The side offset of 0.74 lies within the
    // head's half length of 0.86, which joins the two. For pitch -3 the stem runs from -1.825 to
    // 2.375 across the staff.
    const double up = pitch <= 0 ? 1 : -1;
    const double side = pitch <= 0 ? 0.74 : -0.74;
    const Point from{along + side, pitch * kStaffSpace / 2 + up * 0.2};
    const Point to{along + side, pitch * kStaffSpace / 2 + up * 4.4};
    canvas.noPen();
    canvas.setBrush(kInk);
    canvas.polygon(frame(taperedStroke({from, to}, 0.2, 0.2)));
    return to;
}

void drawStaff(Canvas& canvas)
{
    Points centre;
    // The small allowance keeps the end point at kStaffBottom in the line despite rounding.
    for (double y = kStaffTop; y <= kStaffBottom + 1e-9; y += 0.5)
        centre.push_back({staffX(y), y});
    for (int line = -2; line <= 2; ++line)
        stroke(canvas, offsetPolyline(centre, -line * kStaffSpace), kInk, 0.16);
}

void drawNotes(Canvas& canvas)
{
    static const Step melody[] = {
        {Note::Quarter, -3, 0}, {Note::Quarter, -1, 0}, {Note::EighthPair, 1, 2}, {Note::Quarter, 3, 0},
        {Note::Bar, 0, 0},
        {Note::Half, 2, 0}, {Note::EighthPair, 0, -2}, {Note::Quarter, -4, 0},
        {Note::Bar, 0, 0},
        {Note::Quarter, -2, 0}, {Note::Quarter, 0, 0}, {Note::Quarter, 2, 0}, {Note::Quarter, 4, 0},
        {Note::Bar, 0, 0},
        {Note::EighthPair, 3, 1}, {Note::Half, -1, 0}, {Note::Quarter, -3, 0},
        {Note::Bar, 0, 0},
        {Note::Whole, 0, 0},
        {Note::Bar, 0, 0},
        {Note::Quarter, 1, 0}, {Note::EighthPair, -1, -3}, {Note::Quarter, -5, 0}, {Note::Quarter, -2, 0},
        {Note::Bar, 0, 0},
        {Note::Half, 5, 0}, {Note::Half, 3, 0},
        {Note::Bar, 0, 0},
        {Note::EighthPair, -4, -2}, {Note::EighthPair, 0, 2}, {Note::Quarter, 4, 0},
        {Note::Bar, 0, 0},
        {Note::Whole, -1, 0},
        {Note::DoubleBar, 0, 0},
    };
    // Place the steps evenly along the staff, a pair taking two places.
    double places = 0;
    // These weights must match how far the loop below moves y for each kind of step, or the melody
    // ends too early or runs off the staff. This one adds up to 36.8 places.
    for (const Step& s : melody)
        places += s.note == Note::EighthPair ? 2 : s.note == Note::Bar ? 0.6 : 1;
    const double first = kStaffTop + 5, last = kStaffBottom - 1;
    // The first and last places are 35.8 gaps apart, so a gap is 151 / 35.8, about 4.22 mm.
    const double gap = (last - first) / (places - 1);
    double y = first;
    for (const Step& s : melody) {
        switch (s.note) {
        case Note::Bar:
        case Note::DoubleBar: {
            // Stepping back puts the bar midway between its neighbours. With the last note at 0, y
            // has reached 1 gap, the bar goes to 0.8 and the next note to 1.6, a net advance of
            // 0.6 as counted above.
            y -= gap * 0.2;
            const double half = 2 * kStaffSpace;
            const Transform frame = staffFrame(y);
            canvas.noPen();
            canvas.setBrush(kInk);
            if (s.note == Note::Bar) {
                canvas.polygon(frame(rectangle(-0.09, -half, 0.09, half)));
                y += gap * 0.8;
            } else {
                // A thin line and then a thick one close the piece. Nothing follows, so y is not
                // moved on.
                canvas.polygon(frame(rectangle(-0.7, -half, -0.52, half)));
                canvas.polygon(frame(rectangle(-0.25, -half, 0.35, half)));
            }
            break;
        }
        case Note::EighthPair: {
            // Both notes share one frame, taken halfway between them, so the beam is straight and
            // the stems are parallel. The heads therefore sit on the tangent there and not exactly
            // on the curve.
            const Transform frame = staffFrame(y + gap / 2);
            const double a = -gap / 2, b = gap / 2;
            noteHead(canvas, frame, a, s.pitch, false);
            noteHead(canvas, frame, b, s.second, false);
            // Both stems run in the direction the outer note asks for.
            const int lead = std::abs(s.pitch) > std::abs(s.second) ? s.pitch : s.second;
            // The same rule as in stem(), applied to the outer note for both.
            const double up = lead <= 0 ? 1 : -1;
            const double side = lead <= 0 ? 0.74 : -0.74;
            // The beam lies 3.9 mm beyond whichever note is nearer to it, and the other stem is
            // longer. Pitches 1 and 2 point down, giving 0.675 - 3.9 = -3.225 for both stem ends.
            const double reach = up > 0 ? std::max(s.pitch, s.second) * kStaffSpace / 2 + 3.9
                                        : std::min(s.pitch, s.second) * kStaffSpace / 2 - 3.9;
            canvas.noPen();
            canvas.setBrush(kInk);
            for (auto [along, pitch] : {std::pair{a, s.pitch}, std::pair{b, s.second}}) {
                const Point from{along + side, pitch * kStaffSpace / 2 + up * 0.2};
                canvas.polygon(frame(taperedStroke({from, {along + side, reach}}, 0.2, 0.2)));
            }
            // The beam overhangs each stem by 0.1, half a stem's width, to cover its outer edge.
            // Its thickness of 0.55 goes back towards the heads, so the stems do not stick out
            // past it.
            canvas.polygon(frame(Points{{a + side - 0.1, reach}, {b + side + 0.1, reach},
                                        {b + side + 0.1, reach - up * 0.55}, {a + side - 0.1, reach - up * 0.55}}));
            y += 2 * gap;
            break;
        }
        case Note::Quarter:
        case Note::Half: {
            const Transform frame = staffFrame(y);
            noteHead(canvas, frame, 0, s.pitch, s.note == Note::Half);
            stem(canvas, frame, 0, s.pitch);
            y += gap;
            break;
        }
        case Note::Whole: {
            const Transform frame = staffFrame(y);
            const Point centre{0, s.pitch * kStaffSpace / 2};
            // A whole note has no stem; its head is larger, has a heavier outline and is tilted
            // the other way from the heads of noteHead().
            canvas.setPen(kInk, 0.3);
            canvas.setBrush(kPaper);
            canvas.polygon(frame(ellipsePoints(centre, 1.0, 0.66, -25, 32)));
            y += gap;
            break;
        }
        }
    }
}

// A treble clef, drawn as one stroke through its characteristic points.
void drawClef(Canvas& canvas)
{
    const Points outline = smoothThrough({
        {5.7, 17.4}, {4.3, 16.0}, {5.6, 14.3}, {8.3, 15.6}, {8.6, 19.0}, {6.0, 21.2},
        {2.7, 20.2}, {1.7, 16.6}, {3.4, 12.7}, {6.6, 9.4}, {8.4, 5.6}, {7.9, 1.6},
        {6.5, 0.9}, {5.3, 3.4}, {5.2, 8.0}, {5.8, 15.0}, {6.4, 22.0}, {6.3, 25.6},
        {4.8, 27.3}, {3.2, 26.4},
    }, 10);
    // Moves the clef's own coordinates so that x = 5.3 falls on the middle of the band. The listed
    // points then span 9.5 to 35.9 in height, inside the panel drawn by drawBackground.
    const Transform place = Transform::translate(kMiddleX - 5.3, 8.6) * Transform::scale(1.0, 1.0);
    const Colour maroon{128, 24, 52};
    // A wider, lighter stroke under the clef gives it a soft edge on the paper.
    const Colour halo{236, 196, 120};
    const Point start = outline.front();
    // The halo must come first, or it would cover the maroon stroke.
    for (auto [colour, width] : {std::pair{halo, 1.5}, std::pair{maroon, 0.8}}) {
        stroke(canvas, place(outline), colour, width);
        // A disc as wide as the stroke rounds off its starting end, using the brush that stroke()
        // has just set.
        canvas.polygon(place(ellipsePoints(start, width / 2, width / 2, 0, 16)));
    }
    // The blob at the tail is maroon because that was the last colour of the loop.
    canvas.polygon(place(ellipsePoints({3.5, 25.6}, 1.05, 1.05, 0, 24)));
}

void drawFrame(Canvas& canvas)
{
    const Size s = kBandSize;
    const Colour gold{196, 152, 56};
    auto border = [&](double inset, double width, Colour colour) {
        // `inset` is the middle of the border line, so 1.0 with a width of 0.5 covers 0.75 to 1.25
        // from the edge. The four bars overlap at the corners, which does not show in a single
        // opaque colour.
        const double a = inset - width / 2, b = inset + width / 2;
        canvas.noPen();
        canvas.setBrush(colour);
        canvas.polygon(rectangle(a, a, s.width - a, b));
        canvas.polygon(rectangle(a, s.height - b, s.width - a, s.height - a));
        canvas.polygon(rectangle(a, a, b, s.height - a));
        canvas.polygon(rectangle(s.width - b, a, s.width - a, s.height - a));
    };
    border(1.0, 0.5, gold);
    border(1.9, 0.2, kInk);
    // The pen is still off from border(), so the corner stars have no outline.
    canvas.setBrush(gold);
    for (Point corner : {Point{1.9, 1.9}, Point{s.width - 1.9, 1.9}, Point{1.9, s.height - 1.9},
                         Point{s.width - 1.9, s.height - 1.9}})
        canvas.polygon(starPoints(corner, 1.3, 0.45, 4));
}

void drawOrnaments(Canvas& canvas)
{
    const Colour gold{214, 170, 64};
    const Colour rose{200, 70, 96};
    canvas.noPen();
    // Stars on the wide side of each bend of the staff.
    for (double y = kStaffTop + 19.5; y < kStaffBottom; y += 39) {
        // Starting 19.5 mm down and moving on by half a period, y meets each farthest point of the
        // staff: 60.5, 99.5, 138.5 and 177.5. At 60.5 the staff is at 15.2, so the star goes left,
        // to x = 4.7.
        const double x = staffX(y);
        const double side = x > kMiddleX ? -1 : 1;
        canvas.setBrush(gold);
        canvas.polygon(starPoints({kMiddleX + side * 8.3, y}, 1.25, 0.5, 5, side * 10));
        canvas.setBrush(rose);
        canvas.polygon(starPoints({kMiddleX + side * 7.6, y + 4.2}, 0.6, 0.25, 5));
    }
    // A small garland under the staff.
    const double y = 203.5;
    Points garland;
    // The cosine is zero at x = 6 and x = 20 and one at 13, so the line arches upwards by 0.84 mm
    // in the middle.
    for (double x = 6; x <= 20.01; x += 0.25)
        garland.push_back({x, y - 0.7 * std::cos((x - 13) / 7 * std::numbers::pi / 2) * 1.2});
    stroke(canvas, garland, gold, 0.3, 0.3);
    canvas.setBrush(rose);
    canvas.polygon(ellipsePoints({13, y - 0.6}, 0.9, 0.9, 0, 20));
    canvas.setBrush(gold);
    for (double x : {8.5, 17.5})
        canvas.polygon(ellipsePoints({x, y - 0.35}, 0.5, 0.5, 0, 16));
}

Points roundedRectangle(double left, double top, double right, double bottom, double radius)
{
    // The control points lie this far from the ends of each arc along the straight edges; a radius
    // of 3 gives about 1.66. The radius must not exceed half the shorter side, or the edges would
    // run backwards.
    const double k = radius * 0.5523; // control distance of a quarter circle
    return Path({left + radius, top})
        .lineTo({right - radius, top})
        .cubicTo({right - radius + k, top}, {right, top + radius - k}, {right, top + radius}, 8)
        .lineTo({right, bottom - radius})
        .cubicTo({right, bottom - radius + k}, {right - radius + k, bottom}, {right - radius, bottom}, 8)
        .lineTo({left + radius, bottom})
        .cubicTo({left + radius - k, bottom}, {left, bottom - radius + k}, {left, bottom - radius}, 8)
        .lineTo({left, top + radius})
        .cubicTo({left, top + radius - k}, {left + radius - k, top}, {left + radius, top}, 8)
        .points();
}

// Plain colours only: libwmf gives every fill the nearest named colour, so a
// gradient of fine steps would come out as a few coarse bands.
void drawBackground(Canvas& canvas)
{
    const Size s = kBandSize;
    canvas.noPen();
    // This fill covers the whole band, so it has to come before everything else.
    canvas.setBrush({253, 245, 230});
    canvas.polygon(rectangle(0, 0, s.width, s.height));
    // A panel behind the clef.
    canvas.setPen({214, 170, 64}, 0.25);
    canvas.setBrush({230, 230, 250});
    canvas.polygon(roundedRectangle(4.2, 4.6, s.width - 4.2, 37.4, 3.0));
}

} // namespace

void drawMusicBand(Canvas& canvas)
{
    // The order matters: the panel lies under the clef, and the staff under the notes, whose
    // hollow heads cover its lines.
    drawBackground(canvas);
    drawFrame(canvas);
    drawClef(canvas);
    drawStaff(canvas);
    drawNotes(canvas);
    drawOrnaments(canvas);
}

// --- the rose --------------------------------------------------------------

void drawRose(Canvas& canvas)
{
    const Colour stemGreen{52, 118, 48};
    const Colour leafGreen{78, 152, 62};
    const Colour darkGreen{34, 86, 34};

    // Stem with two thorns.
    const Points stemLine = Path({9.6, 21.6}).cubicTo({10.2, 18.5}, {8.6, 15.0}, {9.1, 10.5}).points();
    canvas.setPen(darkGreen, 0.12);
    canvas.setBrush(stemGreen);
    // The stem narrows from 1.0 at the foot to 0.75 under the head.
    canvas.polygon(taperedStroke(stemLine, 1.0, 0.75));
    canvas.polygon({{9.55, 17.2}, {10.9, 16.3}, {9.5, 16.1}});
    canvas.polygon({{9.0, 13.9}, {7.8, 13.0}, {9.1, 12.8}});

    // The bends have opposite signs because the left normal points down for a leaf going left and
    // up for one going right. Both leaves thus sag below the line from base to tip.
    drawLeaf(canvas, {9.5, 18.4}, {3.2, 15.8}, 2.4, 0.06, leafGreen, darkGreen);
    drawLeaf(canvas, {9.2, 15.2}, {15.4, 12.3}, 2.2, -0.06, leafGreen, darkGreen);

    // Sepals under the head.
    canvas.setPen(darkGreen, 0.12);
    canvas.setBrush(stemGreen);
    // The two sepals are mirror images about x = 9.1, the middle of the head; a change to one
    // needs the mirrored change in the other.
    canvas.polygon(Path({9.1, 11.4}).cubicTo({7.5, 11.4}, {6.0, 10.9}, {5.2, 10.0}).cubicTo({6.8, 10.2}, {8.0, 10.4}, {9.1, 11.4}).points());
    canvas.polygon(Path({9.1, 11.4}).cubicTo({10.7, 11.4}, {12.2, 10.9}, {13.0, 10.0}).cubicTo({11.4, 10.2}, {10.2, 10.4}, {9.1, 11.4}).points());

    const Colour deep{138, 16, 36};
    const Colour red{196, 28, 50};
    const Colour bright{224, 52, 70};
    const Colour edge{110, 10, 28};

    // Outer petals behind the cup.
    canvas.setPen(edge, 0.18);
    canvas.setBrush(deep);
    canvas.polygon(ellipsePoints({5.6, 6.0}, 2.6, 3.4, -50, 40));
    canvas.polygon(ellipsePoints({12.6, 6.0}, 2.6, 3.4, 50, 40));
    canvas.polygon(ellipsePoints({9.1, 3.6}, 3.6, 2.4, 0, 40));

    // The cup.
    canvas.setBrush(red);
    // Two curves go round the bottom from the left rim to the right, and three come back along the
    // wavy upper edge. The outline is still the pen of the outer petals.
    canvas.polygon(Path({3.6, 5.6})
                       .cubicTo({3.4, 9.4}, {6.0, 11.2}, {9.1, 11.2})
                       .cubicTo({12.2, 11.2}, {14.8, 9.4}, {14.6, 5.6})
                       .cubicTo({13.2, 6.6}, {12.0, 4.6}, {10.4, 5.2})
                       .cubicTo({9.4, 4.0}, {8.4, 4.0}, {7.6, 5.2})
                       .cubicTo({6.2, 4.6}, {5.0, 6.6}, {3.6, 5.6})
                       .points());

    // The bud in the middle, rolled up in a spiral.
    canvas.setBrush(deep);
    canvas.polygon(ellipsePoints({9.1, 5.2}, 2.9, 1.9, 0, 40));
    Points spiral;
    // The radius grows from 0.25 to about 2.56 over 1.6 turns. The factors 1.15 and 0.62 flatten
    // the spiral so that it stays within the bud.
    for (double t = 0; t <= 3.2 * std::numbers::pi; t += 0.15) {
        const double r = 0.25 + 0.23 * t;
        spiral.push_back({9.1 + r * std::cos(t) * 1.15, 5.2 + r * std::sin(t) * 0.62});
    }
    canvas.setPen(bright, 0.28);
    // Only the pen should mark the spiral; the brush is set again for the front petals.
    canvas.noBrush();
    canvas.polyline(spiral);

    // Two front petals folding over the cup.
    canvas.setPen(edge, 0.18);
    canvas.setBrush(bright);
    // Both front petals end at (9.6, 10.9), so they close over the lower part of the cup without a
    // gap at that point.
    canvas.polygon(Path({3.9, 6.4})
                       .cubicTo({4.6, 9.6}, {7.0, 11.0}, {9.6, 10.9})
                       .cubicTo({8.6, 9.4}, {8.0, 7.6}, {7.4, 6.6})
                       .cubicTo({6.4, 7.4}, {5.0, 7.2}, {3.9, 6.4})
                       .points());
    canvas.polygon(Path({14.3, 6.4})
                       .cubicTo({13.6, 9.6}, {11.6, 10.9}, {9.6, 10.9})
                       .cubicTo({10.2, 9.4}, {10.6, 7.8}, {11.0, 6.8})
                       .cubicTo({12.0, 7.4}, {13.2, 7.2}, {14.3, 6.4})
                       .points());

    // Light on the petal edges.
    canvas.setPen({246, 132, 140}, 0.3);
    canvas.noBrush();
    canvas.polyline(Path({4.6, 7.4}).cubicTo({5.4, 9.0}, {6.8, 10.0}, {8.2, 10.3}).points());
    canvas.polyline(Path({10.6, 3.0}).cubicTo({11.6, 3.1}, {12.2, 3.6}, {12.4, 4.1}).points());
}

// --- the flower ------------------------------------------------------------

void drawFlower(Canvas& canvas)
{
    const Colour stemGreen{60, 140, 52};
    const Colour leafGreen{96, 172, 64};
    const Colour darkGreen{38, 98, 36};
    const Point centre{12, 10.5};

    const Points stemLine = Path({12.2, 29.4}).cubicTo({12.9, 23.0}, {11.0, 17.5}, {12.0, 11.0}).points();
    canvas.setPen(darkGreen, 0.15);
    canvas.setBrush(stemGreen);
    // The upper end lies close to the flower's centre, where the petals and the disc drawn later
    // hide it.
    canvas.polygon(taperedStroke(stemLine, 1.3, 0.9));

    drawLeaf(canvas, {12.4, 24.8}, {4.6, 20.6}, 2.8, 0.07, leafGreen, darkGreen);
    drawLeaf(canvas, {12.2, 21.6}, {19.8, 17.2}, 2.6, -0.07, leafGreen, darkGreen);

    auto petals = [&](double offset, double distance, double rx, double ry, Colour fill, Colour edge) {
        canvas.setPen(edge, 0.18);
        canvas.setBrush(fill);
        for (int i = 0; i < 8; ++i) {
            // Degrees clockwise from straight up, hence sine for x and minus cosine for y. The
            // ellipse is turned by the same angle to point outwards: at 90 degrees a front petal
            // is centred on (16.8, 10.5).
            const double angle = offset + 45.0 * i;
            const double a = angle * std::numbers::pi / 180.0;
            const Point at{centre.x + distance * std::sin(a), centre.y - distance * std::cos(a)};
            canvas.polygon(ellipsePoints(at, rx, ry, angle, 40));
        }
    };
    // The back row is turned by half the 45 degree spacing, so its petals show between those of
    // the front row, which must be drawn second.
    petals(22.5, 4.5, 1.9, 4.4, {248, 178, 206}, {206, 96, 146});
    petals(0, 4.8, 2.1, 4.7, {236, 96, 152}, {168, 40, 100});

    // A streak of light along each front petal.
    canvas.noPen();
    canvas.setBrush({248, 156, 192});
    for (int i = 0; i < 8; ++i) {
        const double angle = 45.0 * i;
        const double a = angle * std::numbers::pi / 180.0;
        // The angles are those of the front row. The streak reaches from 2.7 to 7.9 mm from the
        // centre, within the petal, and the disc hides its inner end.
        const Point at{centre.x + 5.3 * std::sin(a), centre.y - 5.3 * std::cos(a)};
        canvas.polygon(ellipsePoints(at, 0.45, 2.6, angle, 24));
    }

    canvas.setPen({196, 118, 22}, 0.25);
    canvas.setBrush({250, 204, 44});
    // The disc, 2.8 in radius, covers the place where the petals crowd together.
    canvas.ellipse({centre.x - 2.8, centre.y - 2.8}, {centre.x + 2.8, centre.y + 2.8});
    canvas.noPen();
    canvas.setBrush({204, 124, 26});
    for (int i = 0; i < 10; ++i) {
        const double a = 2 * std::numbers::pi * i / 10;
        // Ten dots, 36 degrees apart; 1.7 plus their radius of 0.3 keeps them well inside the
        // disc.
        const Point at{centre.x + 1.7 * std::cos(a), centre.y + 1.7 * std::sin(a)};
        canvas.ellipse({at.x - 0.3, at.y - 0.3}, {at.x + 0.3, at.y + 0.3});
    }
    canvas.ellipse({centre.x - 0.45, centre.y - 0.45}, {centre.x + 0.45, centre.y + 0.45});
}

// Takes the writer and not a Canvas, since glyphText() is no part of the general drawing surface.
void drawGlyphLabel(EmfWriter& emf)
{
    emf.noPen();
    emf.setBrush({255, 244, 200});
    emf.polygon(rectangle(0, 0, kGlyphLabelSize.width, kGlyphLabelSize.height));
    // Fonts laid out like Arial (and Liberation Sans, which stands in for it)
    // keep the standard Macintosh glyph order, where a printable ASCII
    // character is glyph code - 29.
    std::vector<uint16_t> glyphs;
    for (char c : std::string_view("Brovantide"))
        glyphs.push_back(uint16_t(c - 29));
    // The point is the start of the baseline. glyphText() advances by half the height, 3.5 mm, so
    // the ten glyphs end at x = 39, inside the 50 mm box.
    emf.glyphText({4, 10}, "Arial", 7, {0, 60, 140}, glyphs);
}

} // namespace brov::metafiles
