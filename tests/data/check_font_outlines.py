#!/usr/bin/python3
"""Every glyph that calendar texts can hold (the characters the generator
keeps) has a sound outline in each face made from another, as the
generator's own check finds them: no contour open, none crossing itself or
another, none running the wrong way. The Regular face keeps the source's
outlines, and a few of those overlap (the cedillas and ogoneks of the
composed letters); a glyph is checked where the face it is made from has it
sound.

    check_font_outlines.py FONTDIR

Runs under Debian's /usr/bin/python3, which has the fontforge and pyclipper
modules.
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
import make_fonts  # noqa: E402

# Face, and the face its glyphs are made from.
DERIVED = (
    ("sfintellivisedbold.ttf", "sfintellivised.ttf"),
    ("sfintellivisedoutline.ttf", "sfintellivised.ttf"),
    ("sfintellivisedoutlinebold.ttf", "sfintellivisedbold.ttf"),
)


def faults(font, point):
    if point not in font:
        return ["missing"]
    return make_fonts.outline_faults(font[point])


def main(argv):
    # fontforge reports on stderr whatever it notices while loading.
    os.dup2(os.open(os.devnull, os.O_WRONLY), 2)
    import fontforge

    folder = argv[1]
    points = sorted(make_fonts.kept_code_points())
    failed = 0
    for face, source in DERIVED:
        made = fontforge.open(os.path.join(folder, face))
        original = fontforge.open(os.path.join(folder, source))
        for point in points:
            if faults(original, point):
                continue
            found = faults(made, point)
            if found:
                print("FAIL %s: %s U+%04X %s" % (face, chr(point), point, ", ".join(found)))
                failed += 1
        made.close()
        original.close()
    if not failed:
        print("page fonts: every outline sound where its source is")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
