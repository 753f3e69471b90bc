#!/usr/bin/python3
"""Every glyph that calendar texts can hold (Windows-1250 and Windows-1252,
and the whole of Latin-1 and Latin Extended-A) has a sound outline in each face made from another: no contour open, none
crossing itself or another, none running the wrong way, as fontforge's own
validation finds them (it follows the curves exactly, so it also finds the
loops too small to see that still make a rasteriser cancel ink). The Regular
face keeps the source's outlines, and a few of those overlap (the cedillas
and ogoneks of the composed letters); a glyph is checked where the face it is
made from has it sound.

    check_font_outlines.py FONTDIR

Runs under Debian's /usr/bin/python3, which has the fontforge module.
"""

import os
import sys

# Face, and the face its glyphs are made from.
DERIVED = (
    ("sfintellivisedbold.ttf", "sfintellivised.ttf"),
    ("sfintellivisedoutline.ttf", "sfintellivised.ttf"),
    ("sfintellivisedoutlinebold.ttf", "sfintellivisedbold.ttf"),
)

OPEN, CROSSES, WRONG_WAY = 0x2, 0x4, 0x8
FAULTS = {OPEN: "open", CROSSES: "crosses itself", WRONG_WAY: "runs the wrong way"}


def text_characters():
    chars = {chr(c) for c in list(range(0x20, 0x7F)) + list(range(0xA0, 0x180))}
    for page in ("cp1250", "cp1252"):
        for byte in range(0x20, 0x100):
            try:
                chars.add(bytes([byte]).decode(page))
            except UnicodeDecodeError:
                pass
    return sorted(chars)


def faults(font, char):
    if ord(char) not in font:
        return ["missing"]
    flags = font[ord(char)].validate(True)
    return [text for flag, text in FAULTS.items() if flags & flag]


def main(argv):
    # fontforge reports on stderr whatever it notices while loading.
    os.dup2(os.open(os.devnull, os.O_WRONLY), 2)
    import fontforge

    folder = argv[1]
    failed = 0
    for face, source in DERIVED:
        made = fontforge.open(os.path.join(folder, face))
        original = fontforge.open(os.path.join(folder, source))
        for char in text_characters():
            if faults(original, char):
                continue
            found = faults(made, char)
            if found:
                print("FAIL %s: %s U+%04X %s" % (face, char, ord(char), ", ".join(found)))
                failed += 1
        made.close()
        original.close()
    if not failed:
        print("page fonts: every outline sound where its source is")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
