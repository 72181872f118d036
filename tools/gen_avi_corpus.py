#!/usr/bin/env python3
"""Writes the seed corpus of the AVI fuzz target (tests/fuzz/corpus/fuzz_avi).

Each seed is a small motion-JPEG AVI: frames compressed by cjpeg
(libjpeg-turbo-progs) from generated pictures, in the RIFF layout
  RIFF size "AVI " LIST size "hdrl" avih(56) LIST size "strl" strh(56) strf(40)
  [JUNK] LIST size "movi" { [LIST size "rec "] id size data [pad] } [idx1]
(all numbers little-endian).
Usage: tools/gen_avi_corpus.py [output-dir]   (default tests/fuzz/corpus/fuzz_avi)
"""
import os
import struct
import subprocess
import sys


def jpeg(w, h, seed, extra=()):
    pixels = bytes((x * 16 + seed * 40) & 255 if c == 0 else (y * 32) & 255 if c == 1 else (((x // 4 + y // 4 + seed) & 1) * 190 + 30)
                   for y in range(h) for x in range(w) for c in range(3))
    ppm = b"P6\n%d %d\n255\n" % (w, h) + pixels
    return subprocess.run(["cjpeg", "-quality", "75", *extra], input=ppm, capture_output=True, check=True).stdout


def strip_dht(data):
    out, i = bytearray(data[:2]), 2
    while data[i + 1] != 0xDA:
        n = 2 + struct.unpack(">H", data[i + 2:i + 4])[0]
        if data[i + 1] != 0xC4:
            out += data[i:i + n]
        i += n
    return bytes(out + data[i:])


def chunk(code, data):
    return code + struct.pack("<I", len(data)) + data + (b"\0" if len(data) % 2 else b"")


def avi(w, h, chunks, handler=b"MJPG", total=None, streams=1, rec=False, index=True, junk=0):
    frames = sum(1 for c, _ in chunks if c == b"00dc")
    total = frames if total is None else total
    avih = struct.pack("<10I16x", 40000, 0, 0, 0x10 if index else 0, total, 0, streams, 0, w, h)
    strls = b""
    for s in range(streams):
        strh = (b"vids" + handler if s == 0 else b"auds" + b"\0" * 4) + struct.pack("<IHHIIIIIIII4H", 0, 0, 0, 0, 1, 25, 0, total, 0, 0xFFFFFFFF, 0, 0, 0, w, h)
        strf = struct.pack("<IiiHH4s5I", 40, w, h, 1, 24, handler, 0, 0, 0, 0, 0)
        strls += chunk(b"LIST", b"strl" + chunk(b"strh", strh) + chunk(b"strf", strf))
    hdrl = chunk(b"LIST", b"hdrl" + chunk(b"avih", avih) + strls)
    movi, idx = b"movi", b""
    for code, data in chunks:
        piece = chunk(code, data)
        idx += code + struct.pack("<III", 0x10, len(movi) + (12 if rec else 0), len(data))
        movi += chunk(b"LIST", b"rec " + piece) if rec else piece
    body = b"AVI " + hdrl + (chunk(b"JUNK", b"\0" * junk) if junk else b"") + chunk(b"LIST", movi)
    if index:
        body += chunk(b"idx1", idx)
    return b"RIFF" + struct.pack("<I", len(body)) + body


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "tests", "fuzz", "corpus", "fuzz_avi")
    os.makedirs(out, exist_ok=True)
    f0, f1 = jpeg(16, 8, 0), jpeg(16, 8, 1)
    seeds = {
        "two_frames.avi": avi(16, 8, [(b"00dc", f0), (b"00dc", f1)]),
        "no_tables_records.avi": avi(16, 8, [(b"00dc", strip_dht(f0)), (b"00dc", strip_dht(f1))],
                                     handler=b"mjpg", rec=True, index=False),
        "two_streams_odd.avi": avi(16, 8, [(b"01wb", b"\1" * 3), (b"00dc", f0), (b"01wb", b"\2" * 5), (b"00dc", f1)],
                                   streams=2, total=4, junk=6),
        "grey_and_other_size.avi": avi(16, 8, [(b"00dc", jpeg(16, 8, 2, ["-grayscale"])), (b"00dc", jpeg(8, 8, 3)),
                                             (b"00dc", f0[:len(f0) // 2]), (b"00dc", f1)]),
    }
    for name, data in seeds.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
