#!/usr/bin/env python3
"""Writes the seed corpus of the in-house image format fuzz targets.

Each seed is built from the formats' byte layouts (all little-endian):
  WYX  "WYX?" width height colour-bytes has-alpha | RGB565 pixels | A8 pixels
  RAW  "RAW " width height colour-type alpha-type | colour plane | alpha plane
  RLE  "Zelm" "_RLE" bits version opaque reserved A R G B width height
       colours reserved reserved token-offset | palette | token units
Usage: tools/gen_pelk_corpus.py [output-dir]   (default tests/fuzz/corpus)
"""
import os
import struct
import sys


def wyx(w, h, pixels, alpha=None):
    out = b"WYX_" + struct.pack("<4I", w, h, 2 * len(pixels), 1 if alpha else 0)
    out += b"".join(struct.pack("<H", p) for p in pixels)
    return out + (bytes(alpha) if alpha else b"")


def raw(w, h, color_type, alpha_type, planes):
    return b"RAW " + struct.pack("<4I", w, h, color_type, alpha_type) + bytes(planes)


def rle(bits, w, h, palette, units, opaque=0):
    out = b"Zelm_RLE" + bytes([bits, 1, opaque, 0, 8, 8, 8, 8])
    out += struct.pack("<6I", w, h, len(palette), 0, 0, 40 + 4 * len(palette))
    out += b"".join(struct.pack("<I", c) for c in palette)
    fmt = "<H" if bits == 16 else "<B"
    return out + b"".join(struct.pack(fmt, u) for u in units)


PALETTE = [0xFF000000, 0xFF0000FF, 0x80FF0000, 0x00000000, 0xFF00FF00,
           0xFFFFFFFF, 0xFF123456, 0xFF00FFFF, 0xFF808080, 0x40404040]

SEEDS = {
    "fuzz_pelk_wyx": {
        "plain_4x2": wyx(4, 2, [0xF800, 0x07E0, 0x001F, 0xFFFF, 0, 0x1234, 0x8410, 0xABCD]),
        "alpha_4x2": wyx(4, 2, [0xF800] * 8, [0, 1, 2, 3, 128, 200, 254, 255]),
        "one_pixel": wyx(1, 1, [0x1234], [77]),
    },
    "fuzz_pelk_raw": {
        "rgb565_alpha8": raw(4, 2, 0x2000000, 0x1000000, range(24)),
        "argb8888": raw(2, 2, 0x4000003, 0, range(16)),
        "rgb8888": raw(2, 1, 0x4000004, 0, range(8)),
        "argb4444": raw(3, 1, 0x2000003, 0, range(6)),
        "lum8_alpha8": raw(3, 2, 0x1000002, 0x1000000, [0, 7, 8, 128, 200, 255] + [9, 8, 7, 6, 5, 4]),
        "alpha8": raw(2, 2, 0x1000000, 0, [1, 2, 3, 4]),
    },
    "fuzz_pelk_rle": {
        "rle8_run_literal": rle(8, 5, 1, PALETTE, [3, 5, 0, 2, 7, 9, 0, 0]),
        "rle8_across_rows": rle(8, 3, 2, PALETTE, [4, 1, 0, 2, 2, 3]),
        "rle8_early_end": rle(8, 4, 4, PALETTE, [2, 1, 0, 0]),
        "rle16_long_run": rle(16, 20, 15, PALETTE, [300, 6, 0, 0], opaque=1),
        "rle16_literal": rle(16, 4, 2, PALETTE, [3, 5, 0, 5, 1, 2, 3, 4, 5, 0, 0]),
    },
}


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "tests", "fuzz", "corpus")
    for target, seeds in SEEDS.items():
        folder = os.path.join(root, target)
        os.makedirs(folder, exist_ok=True)
        for name, data in seeds.items():
            with open(os.path.join(folder, name), "wb") as f:
                f.write(data)


if __name__ == "__main__":
    main()
