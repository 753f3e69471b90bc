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

Runs under Debian's /usr/bin/python3, which has the fontforge module.
"""

import contextlib
import ctypes
import math
import os
import sys
import tempfile

fontforge = None  # imported inside quiet_stderr(): it talks on loading too

# File, family, bold, outline.
FACES = (
    ("sfintellivised.ttf", "SF Intellivised", False, False),
    ("sfintellivisedbold.ttf", "SF Intellivised", True, False),
    ("sfintellivisedoutline.ttf", "SF Intellivised Outline", False, True),
    ("sfintellivisedoutlinebold.ttf", "SF Intellivised Outline", True, True),
)

# How much wider the strokes of the Bold faces are, in font units (DejaVu has
# 2048 to the em): a little less than what a synthesised bold adds (em/24), so
# a bold day number looks as users know bold text to look while the counters
# stay open. At 96 the parts of a few glyphs (the bar of ±, the dot of ŀ, the
# two strokes of Ő) come to touch exactly, and overlap removal cannot merge
# shapes that only touch: their outline faces got rings inside the letter.
BOLD_STEM_DELTA = 80

# Width of the ring of the outline faces, in font units. Wide enough to
# survive small sizes, narrow enough that even the thinnest stroke keeps an
# unpainted middle. The Bold face's ring is wider, so the bold outline reads as
# bolder also where its letters are drawn small.
RING_WIDTH = {False: 56, True: 88}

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


def outset(contour, shift):
    """The contour with every point moved outwards by shift font units along
    the bisector of its two edges, as FreeType emboldens an outline: straight
    edges move by shift exactly, corners stay sharp, and where edges are too
    short for the move (inner corners of narrow parts) the move is cut short
    so the edges do not cross. Each point just moves, so the glyph keeps its
    contours: stroking and overlap removal, which fontforge gets wrong on
    some of the grown shapes, are not needed for the solid face."""
    points = [(p.x, p.y, p.on_curve) for p in contour]
    n = len(points)
    moved = fontforge.contour()
    moved.is_quadratic = contour.is_quadratic
    for i, (x, y, on_curve) in enumerate(points):
        def edge(step):
            # The nearest distinct point in that direction, its unit vector
            # and its distance.
            for k in range(1, n):
                px, py, _ = points[(i + step * k) % n]
                dx, dy = (px - x) * step, (py - y) * step
                length = math.hypot(dx, dy)
                if length > 1e-9:
                    return dx / length, dy / length, length
            return 0.0, 0.0, 0.0
        in_x, in_y, l_in = edge(-1)
        out_x, out_y, l_out = edge(1)
        # Outer contours run clockwise (TrueType), so outwards is to the left
        # of the direction of travel.
        d = in_x * out_x + in_y * out_y
        dx = dy = 0.0
        if l_in and l_out and d > -0.9375:  # a turn of less than about 160°
            d += 1
            dx, dy = -(in_y + out_y), in_x + out_x
            q = in_x * out_y - in_y * out_x  # > 0 at an inner (concave) corner
            l = min(l_in, l_out)
            factor = shift / d if shift * q <= l * d else l / q
            dx, dy = dx * factor, dy * factor
        moved += fontforge.point(x + dx, y + dy, on_curve)
    moved.closed = contour.closed
    return moved


def embolden(font):
    """Grows every glyph by BOLD_STEM_DELTA / 2 on each side of each contour:
    every stem widens by the whole delta and counters shrink by it, accents and
    symbols keep their shapes."""
    for glyph in font.glyphs():
        if not glyph.foreground.isEmpty():
            # outset() relies on the outer contours running clockwise.
            glyph.correctDirection()
            grown = fontforge.layer()
            grown.is_quadratic = glyph.foreground.is_quadratic
            for contour in glyph.foreground:
                grown += outset(contour, BOLD_STEM_DELTA / 2)
            glyph.foreground = grown
        # The left side bearing and the gap to the next letter stay as in the
        # regular face: the glyph moves right by its growth on the left and
        # advances by the whole delta more. Spaces widen alike, so a bold text
        # is as much wider as every letter in it. (A translation moves the
        # advance too, so the advance is set from the one before.)
        width = glyph.width
        glyph.transform((1, 0, 0, 1, BOLD_STEM_DELTA / 2, 0))
        glyph.width = width + BOLD_STEM_DELTA
        glyph.round()


def hollow(font, ring_width):
    # Overlap removal and stroking are sound on cubic curves; generating the
    # TrueType file turns them back into quadratic ones.
    font.is_quadratic = False
    for glyph in font.glyphs():
        if glyph.foreground.isEmpty():
            continue
        # Overlapping parts (an accent touching its letter, a stroke through
        # a bar) must become one outline first, or their hidden edges would
        # show up as rings inside the letter.
        glyph.removeOverlap()
        glyph.stroke("circular", ring_width, "round", "round")
        glyph.removeOverlap()
        glyph.correctDirection()
        glyph.round()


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
        # Renamed into place only when complete, so an interrupted build never
        # leaves a truncated font that looks up to date.
        os.replace(partial, target)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
