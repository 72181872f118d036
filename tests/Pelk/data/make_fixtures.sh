#!/usr/bin/env bash
# Remakes the decoder fixtures of this folder with independent tools: netpbm
# writes and reads back BMP, TGA and PNG, cjpeg/djpeg write and decode JPEG,
# Python makes the byte-level variants the tools do not write. Each image
# comes with the tool's own decode (*.ref.pnm / *.ref.pam), which the tests
# compare the decoders against. The files are committed; rerun only to change
# them (needs netpbm, libjpeg-turbo-progs, python3).
set -euo pipefail
cd "$(dirname "$0")"

python3 - <<'PY'
w, h = 7, 5
rgb = bytearray()
for y in range(h):
    for x in range(w):
        rgb += bytes(((x * 37 + y * 11) % 256, (x * 13 + y * 71 + 40) % 256, (255 - x * 29 - y * 17) % 256))
open("src.ppm", "wb").write(b"P6\n%d %d\n255\n" % (w, h) + rgb)
# Few colours, for palette files.
pal = [(255, 0, 0), (0, 128, 0), (0, 0, 255), (250, 250, 10), (17, 34, 51), (200, 100, 50)]
p = bytearray()
for y in range(h):
    for x in range(w):
        p += bytes(pal[(x + 2 * y) % len(pal)])
open("pal.ppm", "wb").write(b"P6\n%d %d\n255\n" % (w, h) + p)
g = bytes((x * 40 + y * 9) % 256 for y in range(h) for x in range(w))
open("grey.pgm", "wb").write(b"P5\n%d %d\n255\n" % (w, h) + g)
# Larger and smooth with edges, so JPEG blocks and subsampling matter.
W, H = 35, 19
big = bytearray()
for y in range(H):
    for x in range(W):
        edge = 90 if (x // 9 + y // 7) % 2 else 0
        big += bytes(((x * 7 + edge) % 256, (y * 13 + edge) % 256, (x * y + 30) % 256))
open("photo.ppm", "wb").write(b"P6\n%d %d\n255\n" % (W, H) + big)
PY

# BMP: 24-bit and 8-bit palette by netpbm, bottom-up.
ppmtobmp -bpp=24 src.ppm >bmp24.bmp 2>/dev/null
ppmtobmp -bpp=8 pal.ppm >bmp8.bmp 2>/dev/null
# TGA: true colour (with a 3-byte image ID), colour-mapped and grey, uncompressed.
pamtotga -rgb -norle src.ppm >tga24.tga 2>/dev/null
pamtotga -cmap -norle pal.ppm >tga8cmap.tga 2>/dev/null
pamtotga -mono -norle grey.pgm >tga8grey.tga 2>/dev/null
# JPEG: colour (4:2:0), grey, progressive.
cjpeg -quality 85 photo.ppm >photo.jpg
cjpeg -quality 85 -grayscale photo.ppm >grey.jpg
cjpeg -quality 85 -progressive -optimize photo.ppm >prog.jpg
# PNG: RGB, interlaced, palette with a transparent colour, 1-bit and 8-bit
# grey, 16-bit RGB, RGBA.
pnmtopng src.ppm >rgb.png 2>/dev/null
pnmtopng -interlace photo.ppm >interlaced.png 2>/dev/null
pnmtopng -transparent '=rgb:00/80/00' pal.ppm >paltrns.png 2>/dev/null
pgmtopbm -threshold grey.pgm | pnmtopng >grey1.png 2>/dev/null
pnmtopng grey.pgm >grey8.png 2>/dev/null

python3 - <<'PY'
import struct

def rd(name):
    return bytearray(open(name, "rb").read())

def ppm(name):
    d = open(name, "rb").read().split(b"\n", 3)
    w, h = map(int, d[1].split())
    return w, h, d[3]

# BMP byte-level variants from netpbm's 24-bit file.
b = rd("bmp24.bmp")
off = struct.unpack_from("<I", b, 10)[0]
w, h = struct.unpack_from("<ii", b, 18)
row = (w * 3 + 3) // 4 * 4
rows = [b[off + i * row: off + (i + 1) * row] for i in range(h)]
td = b[:off] + b"".join(reversed(rows))
struct.pack_into("<i", td, 22, -h)
open("bmp24td.bmp", "wb").write(td)
# 32 bits: blue, green, red and a fourth byte that must be ignored.
px32 = bytearray()
for r in rows:
    for x in range(w):
        px32 += r[3 * x: 3 * x + 3] + bytes([0x11 * (x + 1) % 256])
b32 = b[:off] + px32
struct.pack_into("<H", b32, 28, 32)
struct.pack_into("<I", b32, 2, len(b32))
open("bmp32.bmp", "wb").write(b32)
# 8 bits with a 124-byte (V5) info header: the palette follows that header,
# not byte 54, and the pixels lie where acOffBits says.
b8 = rd("bmp8.bmp")
off8 = struct.unpack_from("<I", b8, 10)[0]
v5 = b8[:54] + bytes(84) + b8[54:]
struct.pack_into("<I", v5, 14, 124)
struct.pack_into("<I", v5, 10, off8 + 84)
struct.pack_into("<I", v5, 2, len(v5))
open("bmp8v5.bmp", "wb").write(v5)

# TGA: top-left origin (rows stored top-down, descriptor bit 5) and 32 bits
# with a varying alpha byte that must be ignored.
t = rd("tga24.tga")
idl = t[0]
hdr = 18 + idl
tw, th = struct.unpack_from("<HH", t, 12)
trows = [t[hdr + i * tw * 3: hdr + (i + 1) * tw * 3] for i in range(th)]
tl = t[:hdr] + b"".join(reversed(trows))
tl[17] |= 0x20
open("tga24tl.tga", "wb").write(tl)
t32 = t[:hdr]
t32[16] = 32
t32[17] = 8  # eight attribute bits
for r in trows:
    for x in range(tw):
        t32 += r[3 * x: 3 * x + 3] + bytes([x * 30 % 256])
open("tga32.tga", "wb").write(t32)
# Colour-mapped with 16-bit entries whose indices start at 10: index i shows
# entry i - 10.
cm = [(31, 0, 0), (0, 31, 0), (0, 0, 31), (1, 2, 3), (16, 8, 31)]
entries = b"".join(struct.pack("<H", (r << 10) | (g << 5) | b_) for r, g, b_ in cm)
pix = bytes(10 + (x + y) % len(cm) for y in range(3) for x in range(4))
head = struct.pack("<BBBHHBHHHHBB", 0, 1, 1, 10, len(cm), 16, 0, 0, 4, 3, 8, 0x20)
open("tga8cm16.tga", "wb").write(head + entries + pix)
ref = bytearray()
for i in pix:
    r, g, b_ = cm[i - 10]
    ref += bytes(((r << 3) | (r >> 2), (g << 3) | (g >> 2), (b_ << 3) | (b_ >> 2)))
open("tga8cm16.ref.pnm", "wb").write(b"P6\n4 3\n255\n" + ref)

# PNG, 16 bits a channel: each value v is stored as v * 256 + (v * 7 % 256), so
# only the high byte must survive.
w, h, px = ppm("src.ppm")
deep = b"".join(struct.pack(">H", v * 256 + v * 7 % 256) for v in px)
open("src16.ppm", "wb").write(b"P6\n%d %d\n65535\n" % (w, h) + deep)
# RGBA as PAM: alpha varies per pixel.
a = bytearray()
for i in range(w * h):
    a += px[3 * i: 3 * i + 3] + bytes([(i * 23) % 256])
open("rgba.pam", "wb").write(b"P7\nWIDTH %d\nHEIGHT %d\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n" % (w, h) + a)
PY
pnmtopng src16.ppm >rgb16.png 2>/dev/null
pamtopng rgba.pam >rgba.png 2>/dev/null

# The tools' own decodes.
for f in bmp24 bmp24td bmp32 bmp8 bmp8v5; do bmptopnm $f.bmp >$f.ref.pnm 2>/dev/null; done
for f in tga24 tga24tl tga32 tga8cmap tga8grey; do tgatoppm $f.tga >$f.ref.pnm 2>/dev/null; done
for f in photo grey prog; do djpeg -pnm $f.jpg >$f.ref.pnm; done
for f in rgb interlaced paltrns grey1 grey8 rgb16 rgba; do pngtopam -alphapam $f.png >$f.ref.pam 2>/dev/null; done
rm -f src16.ppm rgba.pam photo.ppm
