#!/usr/bin/python3
"""Builds the two page fonts from DejaVu Sans Bold, each with a Regular and a
Bold face.

    make_fonts.py SOURCE.ttf OUTDIR

writes into OUTDIR the family "SF Intellivised" (sfintellivised.ttf: the
glyphs as they are; sfintellivisedbold.ttf: the same glyphs with wider stems)
and the family "SF Intellivised Outline" (sfintellivisedoutline.ttf and
sfintellivisedoutlinebold.ttf: the glyphs of the face of the same weight,
each drawn as a ring along its contours, so the inside of each stroke stays
unpainted; the bold ring is wider).

The Bold faces exist so that nothing asks Qt for a synthesised bold: Qt
thickens the glyph bitmaps on screen but strokes the outlines a second time in
a PDF, so a synthesised bold would print heavier than the preview shows it.

Only the characters that calendar texts can hold are kept: Basic Latin,
Latin-1, Latin Extended-A and whatever else Windows-1250 and Windows-1252 can
encode. Dropping the rest keeps the generation to a few seconds.

Runs under Debian's /usr/bin/python3, which has the fontforge and pyclipper
modules.
"""

import contextlib
import ctypes
import math
import os
import sys
import tempfile

import pyclipper

fontforge = None  # imported inside quiet_stderr(): it talks on loading too

# File, family, bold, outline.
FACES = (
    ("sfintellivised.ttf", "SF Intellivised", False, False),
    ("sfintellivisedbold.ttf", "SF Intellivised", True, False),
    ("sfintellivisedoutline.ttf", "SF Intellivised Outline", False, True),
    ("sfintellivisedoutlinebold.ttf", "SF Intellivised Outline", True, True),
)

# How much wider the stems of the Bold faces are, in font units (DejaVu has
# 2048 to the em): a little less than what a synthesised bold adds (em/24), so
# a bold day number looks as users know bold text to look while the counters
# stay open. Glyphs grow sideways only, half of it on each side, and the Bold
# faces advance by the whole of it more: at every height a letter then lies
# exactly as far from its neighbour as in the Regular face, kerned or not
# (growing up and down would run a kerned r into the arm of a T), and accents
# keep their distance above their letters.
BOLD_STEM_DELTA = 80

# Notches in the Bold faces narrower than twice this, in font units, are
# filled (and concave corners rounded by as much, which no print shows).
NOTCH_FILL = 12

# Width of the ring of the outline faces, in font units. Wide enough to
# survive small sizes, narrow enough that even the thinnest stroke keeps an
# unpainted middle. The Bold face's ring is wider, so the bold outline reads as
# bolder also where its letters are drawn small.
RING_WIDTH = {False: 56, True: 72}

# How far the ring reaches past the solid glyph of its weight, the rest of
# its width lying inside. The same in both weights: the Bold faces set their
# letters further apart by exactly what the solid glyphs grow, so letters
# whose rings stand apart in the Regular face stand apart in the Bold one.
RING_OUTSIDE = 28

# The least gap, in font units, left between two parts of a glyph that stand
# apart (or between their rings): enough to show where the letters are large.
PART_GAP = 8

# Name-table entries kept from the source, in English: its copyright and
# licence (which the licence asks a derived font to carry) and its maker.
# Every entry that names the font (family, subfamily, full name, PostScript
# name, preferred family, unique ID) is set anew, and entries in any other
# language are dropped, so no tool finds the source family anywhere.
NAME_IDS_KEPT = ("Copyright", "License", "License URL", "Manufacturer")


def kept_code_points():
    points = set(range(0x20, 0x7F)) | set(range(0xA0, 0x180))
    for page in ("cp1250", "cp1252"):
        for byte in range(0x20, 0x100):
            try:
                points.add(ord(bytes([byte]).decode(page)))
            except UnicodeDecodeError:
                pass
    return points


def subset(font, points):
    keep = set()
    for glyph in font.glyphs():
        if glyph.unicode in points or glyph.glyphname == ".notdef":
            keep.add(glyph.glyphname)
    # Composite glyphs lose their components below, so make them simple first.
    for name in keep:
        glyph = font[name]
        if glyph.references:
            glyph.unlinkRef()
    for glyph in list(font.glyphs()):
        if glyph.glyphname not in keep:
            font.removeGlyph(glyph)
    # Substitutions (alternates, small caps, ligatures) lead to glyphs that are
    # gone now; Latin text needs none of them. Kerning and mark positions stay.
    for lookup in font.gsub_lookups:
        font.removeLookup(lookup)
    for glyph in font.glyphs():
        # The source's hinting instructions describe the source outlines only.
        glyph.ttinstrs = b""


# The glyphs are grown and hollowed as polygons in integer coordinates, by
# the Clipper library: its offsets and boolean operations are exact, where
# fontforge's stroking and overlap removal leave open contours and crossings
# at sharp corners (the tips of accents, the crotch of A). Curves are cut into
# straight edges that keep within FLATNESS font units of them, in steps of
# 1 / SCALE units; the written glyphs have integer points, like any TrueType
# glyph.
SCALE = 16
FLATNESS = 0.25


def flatten(contour):
    """A closed TrueType contour (on-curve points, and off-curve points that
    are quadratic control points, with an on-curve point implied between two
    of them) as a polygon in Clipper units."""
    given = [(p.x * SCALE, p.y * SCALE, p.on_curve) for p in contour]
    points = []  # every on-curve point given or implied, each control point
    for i, (x, y, on) in enumerate(given):
        px, py, pon = given[i - 1]
        if not on and not pon:
            points.append(((px + x) / 2, (py + y) / 2, True))
        points.append((x, y, on))
    start = next(i for i, (_, _, on) in enumerate(points) if on)
    points = points[start:] + points[:start]
    polygon = []
    for i, (x, y, on) in enumerate(points):
        if not on:
            continue
        polygon.append((round(x), round(y)))
        cx, cy, con = points[(i + 1) % len(points)]
        if con:
            continue
        ex, ey, _ = points[(i + 2) % len(points)]
        bend = math.hypot(x - 2 * cx + ex, y - 2 * cy + ey)
        steps = max(1, math.ceil(math.sqrt(bend / (4 * FLATNESS * SCALE))))
        for k in range(1, steps):
            t = k / steps
            u = 1 - t
            polygon.append(
                (round(u * u * x + 2 * u * t * cx + t * t * ex), round(u * u * y + 2 * u * t * cy + t * t * ey))
            )
    return polygon


def union(*shapes):
    clipper = pyclipper.Pyclipper()
    for shape in shapes:
        if shape:
            clipper.AddPaths(shape, pyclipper.PT_SUBJECT, True)
    return clipper.Execute(pyclipper.CT_UNION, pyclipper.PFT_NONZERO, pyclipper.PFT_NONZERO)


def shape_of(layer):
    """The ink of a layer as nonzero winding fills it, in Clipper units: one
    set of outer polygons and holes with no overlaps left (the source lets a
    cedilla overlap its C)."""
    return union([polygon for polygon in map(flatten, layer) if len(polygon) >= 3])


def pieces(shape):
    """The separate pieces of a shape (a letter, its accent, the R inside the
    ring of ®), each an outer polygon with its holes."""
    clipper = pyclipper.Pyclipper()
    clipper.AddPaths(shape, pyclipper.PT_SUBJECT, True)
    tree = clipper.Execute2(pyclipper.CT_UNION, pyclipper.PFT_NONZERO, pyclipper.PFT_NONZERO)
    found = []
    nodes = list(tree.Childs)
    while nodes:
        outer = nodes.pop()
        found.append([outer.Contour] + [hole.Contour for hole in outer.Childs])
        for hole in outer.Childs:
            nodes.extend(hole.Childs)
    return found


def touch(a, b, reach):
    """Whether two shapes come within 2 * reach font units of each other."""
    clipper = pyclipper.Pyclipper()
    clipper.AddPaths(grown(a, reach), pyclipper.PT_SUBJECT, True)
    clipper.AddPaths(grown(b, reach), pyclipper.PT_CLIP, True)
    return bool(clipper.Execute(pyclipper.CT_INTERSECTION, pyclipper.PFT_NONZERO, pyclipper.PFT_NONZERO))


def grown(shape, distance):
    """The shape grown by `distance` font units all round (shrunk where it is
    negative), with round corners."""
    offset = pyclipper.PyclipperOffset()
    offset.ArcTolerance = FLATNESS * SCALE
    offset.AddPaths(shape, pyclipper.JT_ROUND, pyclipper.ET_CLOSEDPOLYGON)
    return offset.Execute(distance * SCALE)


def ring(shape, outside, inside):
    """The band along the shape's contours: `outside` font units wide in the
    space around the ink, `inside` units into it."""
    clipper = pyclipper.Pyclipper()
    clipper.AddPaths(grown(shape, outside), pyclipper.PT_SUBJECT, True)
    clipper.AddPaths(grown(shape, -inside), pyclipper.PT_CLIP, True)
    return clipper.Execute(pyclipper.CT_DIFFERENCE, pyclipper.PFT_NONZERO, pyclipper.PFT_NONZERO)


def layer_of(shape):
    """The shape as a TrueType layer: points on the integer grid (rounding can
    let close edges meet, so the rounded polygons are merged once more into
    simple ones), outer contours clockwise and holes anticlockwise."""
    clipper = pyclipper.Pyclipper()
    clipper.StrictlySimple = True
    for polygon in shape:
        # Only points that rounding puts on top of their neighbour or exactly in
        # line with the next go: a wider cleaning would cut gentle curves
        # into visible facets.
        rounded = pyclipper.CleanPolygon([(round(x / SCALE), round(y / SCALE)) for x, y in polygon], 0.1)
        if len(rounded) >= 3:
            clipper.AddPath(rounded, pyclipper.PT_SUBJECT, True)
    layer = fontforge.layer()
    layer.is_quadratic = True
    for polygon in clipper.Execute(pyclipper.CT_UNION, pyclipper.PFT_NONZERO, pyclipper.PFT_NONZERO):
        # Clipper's outer polygons run anticlockwise; TrueType's clockwise.
        contour = fontforge.contour()
        contour.is_quadratic = True
        for x, y in reversed(polygon):
            contour += fontforge.point(x, y, True)
        contour.closed = True
        layer += contour
    return layer


def reshape(font, change):
    for glyph in font.glyphs():
        if not glyph.foreground.isEmpty():
            glyph.foreground = layer_of(change(shape_of(glyph.foreground)))


def widened(shape, half):
    """The shape grown by `half` font units to the left and to the right: the
    union of the shape and of a horizontal bar swept along its contours."""
    bar = [(-round(half * SCALE), 0), (round(half * SCALE), 0)]
    swept = [pyclipper.MinkowskiSum(bar, polygon, True) for polygon in shape]
    return union(shape, *swept)


def smoothed(shape):
    """The shape with the narrowest notches filled: where widening brings two
    edges of a notch together (the cedilla under ţ), a thin wedge of white
    would be left that the outline face would draw as a loop."""
    return grown(grown(shape, NOTCH_FILL), -NOTCH_FILL)


def emboldened(shape):
    """The shape with its stems BOLD_STEM_DELTA wider. Parts that stand apart
    keep apart, and so do their outline rings: where two would come to touch
    (the strokes of Ő, the caron of ľ beside its stem, the R in the ring of
    ®), the smaller grows less, in steps, the letter itself keeping its full
    weight."""
    parts = pieces(shape)
    areas = [sum(pyclipper.Area(polygon) for polygon in part) for part in parts]
    # Each pair of parts that stand apart, and how far: their rings too, or
    # only the parts themselves.
    apart = {}
    for i in range(len(parts)):
        for j in range(i):
            for reach in (RING_OUTSIDE + PART_GAP / 2, PART_GAP / 2):
                if not touch(parts[i], parts[j], reach):
                    apart[i, j] = reach
                    break
    weight = [1.0] * len(parts)
    while True:
        bold = [smoothed(widened(part, w * BOLD_STEM_DELTA / 2)) for part, w in zip(parts, weight)]
        lighter = set()
        for (i, j), reach in apart.items():
            if touch(bold[i], bold[j], reach):
                smaller, larger = (i, j) if areas[i] < areas[j] else (j, i)
                lighter.add(smaller if weight[smaller] > 0 else larger)
        lighter = {i for i in lighter if weight[i] > 0}
        if not lighter:
            return union(*bold)
        for i in lighter:
            weight[i] -= 0.25


def embolden(font):
    reshape(font, emboldened)
    for glyph in font.glyphs():
        # The left side bearing and the gap to the next letter stay as in the
        # regular face: the glyph moves right by its growth on the left and
        # advances by the whole delta more. Spaces widen alike, so a bold text
        # is as much wider as every letter in it. (A translation moves the
        # advance too, so the advance is set from the one before.)
        width = glyph.width
        glyph.transform((1, 0, 0, 1, BOLD_STEM_DELTA / 2, 0))
        glyph.width = width + BOLD_STEM_DELTA


def hollow(font, ring_width):
    # Overlapping parts (an accent touching its letter, a stroke through a
    # bar) are one shape by then, so no hidden edge shows up as a ring
    # inside the letter.
    reshape(font, lambda shape: ring(shape, RING_OUTSIDE, ring_width - RING_OUTSIDE))


# The flags of fontforge's validation that mark an outline a rasteriser
# fills otherwise than drawn.
OUTLINE_FAULTS = {0x2: "open", 0x4: "crosses itself", 0x8: "runs the wrong way"}


def outline_faults(glyph):
    """What fontforge's own validation finds wrong with a glyph's outline. It
    follows the curves exactly, so it also finds loops too small to see that
    still make a rasteriser cancel ink."""
    flags = glyph.validate(True)
    return [text for flag, text in OUTLINE_FAULTS.items() if flags & flag]


def check(font):
    """Stops the build on a glyph whose outline is unsound: such a glyph
    prints with spikes and white cuts."""
    faults = [glyph.glyphname for glyph in font.glyphs() if outline_faults(glyph)]
    if faults:
        raise RuntimeError("unsound outlines in " + font.fullname + ": " + " ".join(faults))


def rename(font, family, bold):
    # The two faces of a family differ by their style and weight only, so
    # fontconfig and Qt file them as one family and a bold request finds the
    # Bold face.
    style = "Bold" if bold else "Regular"
    postscript = family.replace(" ", "") + ("-Bold" if bold else "")
    fullname = family + (" Bold" if bold else "")
    font.familyname = family
    font.fullname = fullname
    font.fontname = postscript
    font.weight = style
    font.os2_weight = 700 if bold else 400
    # macStyle bit 0 and fsSelection bit 5 say bold; fsSelection bit 6 says
    # regular.
    font.macstyle = 1 if bold else 0
    font.os2_stylemap = 0x20 if bold else 0x40
    # Keep the source's copyright and licence (English); set every name anew.
    names = []
    for lang, strid, text in font.sfnt_names:
        if lang == "English (US)" and strid in NAME_IDS_KEPT:
            names.append((lang, strid, text))
    version = "Version 1.70"
    for strid, text in (
        ("Family", family),
        ("SubFamily", style),
        ("UniqueID", fullname + " " + version),
        ("Fullname", fullname),
        ("Version", version),
        ("PostScriptName", postscript),
        ("Preferred Family", family),
        ("Preferred Styles", style),
    ):
        names.append(("English (US)", strid, text))
    font.sfnt_names = tuple(names)


@contextlib.contextmanager
def quiet_stderr():
    """fontforge reports every oddity of the source font on stderr; keep the
    build log clean and show that chatter only when generation fails."""
    libc = ctypes.CDLL(None)
    sys.stderr.flush()
    saved = os.dup(2)
    with tempfile.TemporaryFile() as log:
        os.dup2(log.fileno(), 2)
        try:
            yield
        except BaseException:
            libc.fflush(None)
            os.dup2(saved, 2)
            log.seek(0)
            sys.stderr.write(log.read().decode("utf-8", "replace"))
            raise
        finally:
            # fontforge writes through C stdio, which buffers stderr here.
            libc.fflush(None)
            os.dup2(saved, 2)
            os.close(saved)


def main(argv):
    if len(argv) != 3:
        sys.stderr.write("usage: make_fonts.py SOURCE.ttf OUTDIR\n")
        return 2
    source, outdir = argv[1], argv[2]
    # Fixed timestamps in the font tables, so every build makes the same bytes.
    os.environ.setdefault("SOURCE_DATE_EPOCH", "1704067200")
    global fontforge
    with quiet_stderr():
        import fontforge
    os.makedirs(outdir, exist_ok=True)
    points = kept_code_points()
    for filename, family, bold, outline in FACES:
        target = os.path.join(outdir, filename)
        # fontforge picks the output format from the extension.
        partial = target[: -len(".ttf")] + ".partial.ttf"
        with quiet_stderr():
            font = fontforge.open(source)
            subset(font, points)
            if bold:
                embolden(font)
            if outline:
                hollow(font, RING_WIDTH[bold])
            rename(font, family, bold)
            font.generate(partial, flags=("opentype", "omit-instructions"))
            font.close()
            if bold or outline:
                # Checked as written, after the turn to quadratic curves.
                written = fontforge.open(partial)
                try:
                    check(written)
                finally:
                    written.close()
        # Renamed into place only when complete, so an interrupted build never
        # leaves a truncated font that looks up to date.
        os.replace(partial, target)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
