#!/usr/bin/env python3
"""Writes the seed archives of the restore fuzz target into seeds/.

Each seed is a small archive in the theme archive format, written byte by byte
here (so the seeds do not depend on the packer they test): members with
compressed and raw blocks, empty members, the ID list, Windows and Linux member
names, a hostile name, and volumes joined by the fuzz target's volume break.
"""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
BREAK = b"<<VOLUME>>"
STAMP = 0x52A63000


def i32(v):
    return struct.pack("<i", v)


def text(b):
    return i32(len(b)) + b


def header(title=b"", total=0, count=0):
    return text(title) + i32(total) + i32(count)


def blocks(data, level=1):
    out = b""
    for at in range(0, len(data), 16384):
        chunk = data[at:at + 16384]
        z = zlib.compress(chunk, level)
        out += i32(len(z)) + z if len(z) <= 16384 else i32(-len(chunk)) + chunk
    return out


def member(name, data, level=1, stamp=STAMP):
    return text(name) + i32(stamp) + b"EC2\0" + blocks(data, level) + i32(0)


END = i32(0)
words = b"kalendarz \xb6wi\xeato niedziela holiday =1\r\n"
prose = (words * 200)[:5000]
noise = bytes((i * 2654435761 >> 13) & 0xFF for i in range(3000))

seeds = {
    "empty_archive": header() + END,
    "titled_empty": header(b"Motyw", 0, 0) + END,
    "windows_theme": header(b"", 5013, 2)
    + member(b"c:\\program\\temp\\holidays.ini", prose)
    + member(b"c:\\program\\temp\\band_music.wmf", b"WMF\x01\x02")
    + END,
    "linux_members": header(b"", 3005, 3)
    + member(b"/home/ann/temp/holidays.ini", b"[a]\r\n")
    + member(b"/home/ann/temp/empty.bmp", b"")
    + member(b"/home/ann/temp/noise.bin", noise)
    + END,
    "raw_block": header(b"", 3000, 1) + text(b"c:\\x\\raw") + i32(STAMP) + b"EC2\0"
    + i32(-3000) + noise + i32(0) + END,
    "level_none": header(b"", 5000, 1) + member(b"c:\\x\\n.txt", prose, level=0) + END,
    "id_list": header(b"", 40, 1)
    + member(b"FILE:LIST", b"c:\\x\\a.txt\t1386720768=5\r\n")
    + member(b"c:\\x\\a.txt", b"hello")
    + END,
    "negative_name_length": header() + i32(-7) + member(b"a", b"x") + END,
    "hostile_names": header(b"", 3, 3)
    + member(b"..\\..\\escape.txt", b"a")
    + member(b"/etc/escape", b"b")
    + member(b"c:..\\up", b"c")
    + END,
    "volumes": header(b"", 6000, 1)
    + text(b"c:\\x\\big.txt") + i32(STAMP) + b"EC2\0" + blocks(prose[:2000]) + i32(0)
    + text(b"NEXT:DISK002")
    + BREAK + b"EC2\0" + blocks(prose[2000:4000]) + i32(0) + text(b"NEXT:DISK003")
    + BREAK + b"EC2\0" + blocks(prose[4000:]) + i32(0) + member(b"c:\\x\\after.txt", b"z") + END,
    "cut_by_one": (header(b"", 5, 1) + member(b"c:\\x\\a.txt", b"hello") + END)[:-1],
}

os.makedirs(os.path.join(HERE, "seeds"), exist_ok=True)
for name, data in seeds.items():
    with open(os.path.join(HERE, "seeds", name + ".hol"), "wb") as f:
        f.write(data)
