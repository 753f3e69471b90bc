#!/usr/bin/python3
"""Writes the small valid pictures that seed the picture fuzz targets.

    make_picture_seeds.py [BROV_METAFILES]

Run from anywhere; the files land in tests/fuzz/picture_<fmt>/seeds/.
BMP, ICO and JPEG come from ImageMagick; the metafiles are built record by
record here, since nothing on the machine writes them. Given the path of our
metafile generator (build/tools/brov_metafiles), it also writes the pictures
that the picture tests load: the EMFs with text drawn by glyph index and in
8-bit text records of several fonts' code pages, and the WMFs with text in
code pages and with a solid fill after each background mode.
"""
import os
import struct
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))


def seeds(fmt):
    d = os.path.join(HERE, "picture_" + fmt, "seeds")
    os.makedirs(d, exist_ok=True)
    return d


def wmf_record(function, *params):
    return struct.pack("<IH", 3 + len(params), function) + b"".join(struct.pack("<h", p) for p in params)


def wmf(records, placeable=True, bbox=(0, 0, 1000, 500), inch=1000):
    body = b"".join(records) + wmf_record(0)
    words = (18 + len(body)) // 2
    biggest = max(struct.unpack_from("<I", r)[0] for r in records + [wmf_record(0)])
    header = struct.pack("<HHHIHIH", 1, 9, 0x300, words, 4, biggest, 0)
    data = header + body
    if placeable:
        p = struct.pack("<IHhhhhHI", 0x9AC6CDD7, 0, *bbox, inch, 0)
        checksum = 0
        for i in range(0, 20, 2):
            checksum ^= struct.unpack_from("<H", p, i)[0]
        data = p + struct.pack("<H", checksum) + data
    return data


def wmf_shapes():
    return [
        wmf_record(0x020B, 0, 0),          # SetWindowOrg y, x
        wmf_record(0x020C, 500, 1000),     # SetWindowExt y, x
        # CreateBrushIndirect: style solid, colour red (COLORREF as two words), hatch
        wmf_record(0x02FC, 0, 0x00FF, 0x0000, 0),
        wmf_record(0x012D, 0),             # SelectObject 0
        wmf_record(0x041B, 400, 600, 100, 100),  # Rectangle bottom, right, top, left
        wmf_record(0x0418, 480, 980, 300, 700),  # Ellipse
    ]


def wmf_text():
    text = b"Ab"
    return wmf_shapes() + [
        # CreateFontIndirect: height, width, escapement, orientation, weight,
        # italic/underline, strikeout/charset, precisions, quality/pitch, face
        struct.pack("<IH", 3 + 9 + 4, 0x02FB) + struct.pack("<hhhhhBBBBBBBB", -80, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0)
        + b"Arial\0\0\0",
        wmf_record(0x012D, 1),
        struct.pack("<IH", 3 + 1 + 1 + 2, 0x0521) + struct.pack("<h", len(text)) + text + struct.pack("<hh", 200, 100),
    ]


def emf_record(rtype, payload=b""):
    return struct.pack("<II", rtype, 8 + len(payload)) + payload


def emf(records, frame=(0, 0, 5000, 2500), bounds=(0, 0, 188, 94)):
    body = b"".join(records) + emf_record(14, struct.pack("<III", 0, 0, 20))
    header_size = 108
    total = header_size + len(body)
    nrec = 1 + len(records) + 1
    header = struct.pack("<II", 1, header_size) + struct.pack("<iiii", *bounds) + struct.pack("<iiii", *frame)
    header += struct.pack("<IIIIHHIIIiiii", 0x464D4520, 0x10000, total, nrec, 2, 0, 0, 0, 0, 1920, 1080, 508, 286)
    header += struct.pack("<III", 0, 0, 0)  # cbPixelFormat, offPixelFormat, bOpenGL
    header += struct.pack("<ii", 508000, 286000)  # szlMicrometers
    assert len(header) == header_size, len(header)
    return header + body


def emf_shapes():
    return [
        emf_record(9, struct.pack("<ii", 188, 94)),        # SetWindowExtEx
        emf_record(10, struct.pack("<ii", 0, 0)),          # SetWindowOrgEx
        emf_record(39, struct.pack("<IIIi", 1, 0, 0x000000FF, 0)),  # CreateBrushIndirect ih=1 solid red
        emf_record(37, struct.pack("<I", 1)),              # SelectObject
        emf_record(43, struct.pack("<iiii", 20, 20, 110, 75)),   # Rectangle
        emf_record(42, struct.pack("<iiii", 130, 50, 180, 90)),  # Ellipse
    ]


def dib_2x2():
    header = struct.pack("<IiiHHIIiiII", 40, 2, 2, 1, 24, 0, 16, 2835, 2835, 0, 0)
    row0 = bytes([0, 0, 255, 255, 0, 0]) + b"\0\0"
    row1 = bytes([0, 255, 0, 255, 255, 255]) + b"\0\0"
    return header, row0 + row1


def wmf_bitmap():
    header, bits = dib_2x2()
    dib = header + bits
    params = struct.pack("<I", 0x00CC0020) + struct.pack("<hhhhhhhh", 2, 2, 0, 0, 400, 800, 50, 100)
    body = params + dib
    record = struct.pack("<IH", 3 + len(body) // 2, 0x0B41) + body
    return wmf_shapes()[:2] + [record]


def emf_bitmap():
    header, bits = dib_2x2()
    fixed = struct.pack("<iiii", 0, 0, 100, 50) + struct.pack("<iiiiii", 10, 10, 0, 0, 2, 2)
    off_bmi = 8 + len(fixed) + 16 + 8 + 8
    fixed += struct.pack("<IIII", off_bmi, len(header), off_bmi + len(header), len(bits))
    fixed += struct.pack("<II", 0, 0x00CC0020) + struct.pack("<ii", 100, 50)
    return emf_shapes()[:2] + [emf_record(81, fixed + header + bits)]


def bitmap_file(info, pixels, palette=b""):
    offset = 14 + len(info) + len(palette)
    return b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset) + info + palette + pixels


def info_header(size, width, height, bpp, compression, stored, masks=()):
    info = struct.pack("<IiiHHIIiiII", size, width, height, 1, bpp, compression, stored, 2835, 2835, 0, 0)
    info += b"".join(struct.pack("<I", m) for m in masks)
    return info + b"\0" * (size - len(info))


def gradient_rows(width, height, bpp):
    stride = (width * bpp + 31) // 32 * 4
    return bytes((i * 37) & 0xFF for i in range(stride * height))


def bitmap_with_masks(size, bpp, masks):
    """The 40-byte header followed by its colour masks, as one header of size bytes."""
    pixels = gradient_rows(13, 7, bpp)
    return bitmap_file(info_header(size, 13, 7, bpp, 3, len(pixels), masks), pixels)


def rle4_larger_stored_size():
    """Whole 4-bit runs with their end mark, under a stored size larger than they take."""
    runs = b"".join(bytes([13, 0x12, 0, 0]) for _ in range(7)) + b"\0\1"
    palette = b"".join(bytes([16 * i, 255 - 16 * i, 128, 0]) for i in range(16))
    return bitmap_file(info_header(40, 13, 7, 4, 2, len(runs) + 100), runs, palette)


def masked_icon(bpp, alpha=None):
    """A 13 x 7 icon image of bpp bits whose AND mask clears a diagonal band."""
    width, height = 13, 7
    palette = b"".join(bytes([40 * i & 0xFF, 255 - 9 * i & 0xFF, 90, 0]) for i in range(1 << bpp)) if bpp <= 8 else b""
    colours = bytearray(gradient_rows(width, height, bpp))
    if alpha is not None:
        colours[3::4] = bytes([alpha]) * (len(colours) // 4)
    mask_stride = (width + 31) // 32 * 4
    mask = bytearray(mask_stride * height)
    for y in range(height):
        for x in range(width):
            if (x + 2 * y) % 5 == 0:
                mask[y * mask_stride + x // 8] |= 0x80 >> (x % 8)
    image = info_header(40, width, 2 * height, bpp, 0, 0) + palette + bytes(colours) + bytes(mask)
    entry = struct.pack("<BBBBHHII", width, height, 1 << bpp if bpp <= 4 else 0, 0, 1, bpp, len(image), 22)
    return struct.pack("<HHH", 0, 1, 1) + entry + image


def main():
    with open(os.path.join(seeds("wmf"), "shapes.wmf"), "wb") as f:
        f.write(wmf(wmf_shapes()))
    with open(os.path.join(seeds("wmf"), "text.wmf"), "wb") as f:
        f.write(wmf(wmf_text()))
    with open(os.path.join(seeds("wmf"), "plain.wmf"), "wb") as f:
        f.write(wmf(wmf_shapes(), placeable=False))
    with open(os.path.join(seeds("emf"), "shapes.emf"), "wb") as f:
        f.write(emf(emf_shapes()))
    with open(os.path.join(seeds("emf"), "bitmap.emf"), "wb") as f:
        f.write(emf(emf_bitmap()))
    with open(os.path.join(seeds("wmf"), "bitmap.wmf"), "wb") as f:
        f.write(wmf(wmf_bitmap()))
    if len(sys.argv) > 1:
        with tempfile.TemporaryDirectory() as tmp:
            subprocess.run([sys.argv[1], "--test-pictures", tmp], check=True)
            emfs = ["glyph_text.emf", "greeting_ansi.emf", "charsets_ansi.emf"]
            for name in sorted(os.listdir(tmp)):
                if name in emfs or name.endswith(".wmf"):
                    fmt = os.path.splitext(name)[1][1:]
                    with open(os.path.join(tmp, name), "rb") as src, open(os.path.join(seeds(fmt), name), "wb") as f:
                        f.write(src.read())
    # Every bit depth and header that ImageMagick writes: the bitmap check must
    # take what real programs write, last rows and palettes included.
    for name, args in [("rgb.bmp", ["-size", "7x5", "gradient:red-blue", "-type", "TrueColor"]),
                       ("palette.bmp", ["-size", "9x4", "xc:green", "-type", "Palette", "BMP3:"]),
                       ("bilevel.bmp", ["-size", "13x7", "pattern:checkerboard", "-type", "Bilevel", "BMP3:"]),
                       ("palette16.bmp", ["-size", "13x7", "gradient:red-blue", "-colors", "16", "-type", "Palette",
                                          "BMP3:"]),
                       ("palette256.bmp", ["hald:2", "-colors", "60", "-compress", "None",
                                           "-type", "Palette", "BMP3:"]),
                       ("rle8.bmp", ["-size", "13x7", "gradient:red-blue", "-colors", "40", "-type", "Palette",
                                     "-compress", "RLE", "BMP3:"]),
                       ("rgb565.bmp", ["-size", "13x7", "gradient:red-blue", "-define", "bmp:subtype=RGB565", "BMP:"]),
                       ("alpha.bmp", ["-size", "13x7", "gradient:red-none", "-type", "TrueColorAlpha", "BMP:"]),
                       ("version5.bmp", ["-size", "13x7", "gradient:red-blue", "-type", "TrueColor", "BMP:"]),
                       ("os2.bmp", ["-size", "13x7", "gradient:red-blue", "-type", "TrueColor", "BMP2:"]),
                       ]:
        out = os.path.join(seeds("bmp"), name)
        if args[-1].endswith(":"):
            subprocess.run(["convert"] + args[:-1] + [args[-1] + out], check=True)
        else:
            subprocess.run(["convert"] + args + ["BMP3:" + out], check=True)
    # Headers and run lengths that ImageMagick does not write.
    for name, data in [("masks_header52.bmp", bitmap_with_masks(52, 16, (0xF800, 0x07E0, 0x001F))),
                       ("alpha_masks_header56.bmp", bitmap_with_masks(56, 32, (0xFF0000, 0xFF00, 0xFF, 0xFF000000))),
                       ("rle4_larger_stored_size.bmp", rle4_larger_stored_size())]:
        with open(os.path.join(seeds("bmp"), name), "wb") as f:
            f.write(data)
    with open(os.path.join(seeds("bmp"), "rle8.bmp"), "rb") as f:
        rle8 = bytearray(f.read())
    struct.pack_into("<I", rle8, 34, struct.unpack_from("<I", rle8, 34)[0] + 100)
    with open(os.path.join(seeds("bmp"), "rle8_larger_stored_size.bmp"), "wb") as f:
        f.write(rle8)
    # Icons whose AND mask decides what is transparent.
    for name, data in [("mask16.ico", masked_icon(16)), ("mask24.ico", masked_icon(24)),
                       ("mask32_zero_alpha.ico", masked_icon(32, alpha=0))]:
        with open(os.path.join(seeds("ico"), name), "wb") as f:
            f.write(data)
    subprocess.run(["convert", "-size", "16x16", "xc:orange", "-define", "icon:auto-resize=32,16",
                    os.path.join(seeds("ico"), "two.ico")], check=True)
    subprocess.run(["convert", "-size", "16x16", "gradient:red-blue", "-colors", "16", "-type", "Palette",
                    os.path.join(seeds("ico"), "palette.ico")], check=True)
    # ImageMagick keeps transparency in the AND mask of a palette image, in the
    # alpha channel (with the mask beside it) of a 32-bit one.
    subprocess.run(["convert", "-size", "16x16", "pattern:checkerboard", "-type", "Bilevel",
                    os.path.join(seeds("ico"), "bilevel.ico")], check=True)
    subprocess.run(["convert", "-size", "32x32", "radial-gradient:red-none",
                    os.path.join(seeds("ico"), "radial_alpha.ico")], check=True)
    subprocess.run(["convert", "-size", "256x256", "gradient:red-none", "-define", "icon:auto-resize=256,48",
                    os.path.join(seeds("ico"), "png_and_alpha.ico")], check=True)
    subprocess.run(["convert", "-size", "24x16", "gradient:yellow-navy", "-quality", "80",
                    os.path.join(seeds("jpeg"), "baseline.jpg")], check=True)
    subprocess.run(["convert", "-size", "24x16", "gradient:white-black", "-interlace", "JPEG",
                    "-colorspace", "Gray", os.path.join(seeds("jpeg"), "progressive_gray.jpg")], check=True)
    subprocess.run(["convert", "-size", "16x8", "xc:cyan", "-colorspace", "CMYK",
                    os.path.join(seeds("jpeg"), "cmyk.jpg")], check=True)


if __name__ == "__main__":
    main()
