#!/usr/bin/env python3
"""Independent reader of uncompressed 32-bit BMP files for the BMP writer's
tests: prints, for each file named, a line "<width> <height>" and then one
line per row, top row first, of "r,g,b,a" pixels separated by spaces.
Checks the header fields it relies on and exits with 1 on anything else."""
import struct
import sys


def read(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:2] != b"BM":
        raise ValueError("signature")
    size, _, offset = struct.unpack_from("<IIi", data, 2)
    if size != len(data):
        raise ValueError("file size field %d, file %d" % (size, len(data)))
    dib, w, h, planes, bits, comp, raw = struct.unpack_from("<IiiHHII", data, 14)
    if dib < 40 or planes != 1 or bits != 32 or comp != 0:
        raise ValueError("unsupported header")
    rows = []
    stride = w * 4
    for r in range(abs(h)):
        start = offset + r * stride
        row = []
        for x in range(w):
            b, g, red, a = data[start + 4 * x:start + 4 * x + 4]
            row.append("%d,%d,%d,%d" % (red, g, b, a))
        rows.append(" ".join(row))
    if h > 0:
        rows.reverse()  # stored bottom row first
    return w, abs(h), rows


def main(paths):
    for path in paths:
        w, h, rows = read(path)
        print("%d %d" % (w, h))
        for row in rows:
            print(row)
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv[1:]))
    except (ValueError, struct.error) as error:
        print("bad BMP: %s" % error)
        sys.exit(1)
