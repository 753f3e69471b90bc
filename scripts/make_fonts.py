#!/usr/bin/python3
"""Builds the two page fonts from DejaVu Sans Bold.

    make_fonts.py SOURCE.ttf OUTDIR

writes OUTDIR/sfintellivised.ttf (family "SF Intellivised", the glyphs as they
are) and OUTDIR/sfintellivisedoutline.ttf (family "SF Intellivised Outline",
every glyph drawn as a thin ring along its contours, so the inside of each
stroke stays unpainted).

Only the characters that calendar texts can hold are kept: Basic Latin,
Latin-1, Latin Extended-A and whatever else Windows-1250 and Windows-1252 can
encode. Dropping the rest keeps the generation to a few seconds.

Runs under Debian's /usr/bin/python3, which has the fontforge module.
"""

import contextlib
import ctypes
import os
import sys
import tempfile

fontforge = None  # imported inside quiet_stderr(): it talks on loading too

FAMILIES = (
    ("sfintellivised.ttf", "SF Intellivised", False),
    ("sfintellivisedoutline.ttf", "SF Intellivised Outline", True),
)

# Width of the ring of the outline font, in font units (DejaVu has 2048 to the
# em). Wide enough to survive small sizes, narrow enough that even the thinnest
# bold stroke keeps an unpainted middle.
RING_WIDTH = 56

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


def hollow(font):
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
        glyph.stroke("circular", RING_WIDTH, "round", "round")
        glyph.removeOverlap()
        glyph.correctDirection()
        glyph.round()


def rename(font, family):
    postscript = family.replace(" ", "")
    font.familyname = family
    font.fullname = family
    font.fontname = postscript
    font.weight = "Regular"
    font.os2_weight = 400
    font.macstyle = 0
    font.os2_stylemap = 0x40
    # Keep the source's copyright and licence (English); set every name anew.
    names = []
    for lang, strid, text in font.sfnt_names:
        if lang == "English (US)" and strid in NAME_IDS_KEPT:
            names.append((lang, strid, text))
    version = "Version 1.70"
    for strid, text in (
        ("Family", family),
        ("SubFamily", "Regular"),
        ("UniqueID", family + " " + version),
        ("Fullname", family),
        ("Version", version),
        ("PostScriptName", postscript),
        ("Preferred Family", family),
        ("Preferred Styles", "Regular"),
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
    for filename, family, outline in FAMILIES:
        target = os.path.join(outdir, filename)
        # fontforge picks the output format from the extension.
        partial = target[: -len(".ttf")] + ".partial.ttf"
        with quiet_stderr():
            font = fontforge.open(source)
            subset(font, points)
            if outline:
                hollow(font)
            rename(font, family)
            font.generate(partial, flags=("opentype", "omit-instructions"))
            font.close()
        # Renamed into place only when complete, so an interrupted build never
        # leaves a truncated font that looks up to date.
        os.replace(partial, target)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
