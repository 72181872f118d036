#!/usr/bin/env python3
"""Packs the files of a folder into a resource archive.

Layout (all numbers 32-bit unsigned big-endian):
  version, header length, file count, archive size,
  version 2 only: name alignment, three reserved words (0);
  name table (offset 16 for versions 0 and 1, 32 for version 2), per file:
    name (UTF-8, "/" between folders, at most 254 bytes) and a 0 byte,
    padding up to a multiple of the alignment, size, offset;
  file data, each file starting at a multiple of the data alignment.

Versions 0 and 1 always align names to 4 bytes. The padding of a name is
A - 1 - (n mod A), where n is the name's length in UTF-16 code units (the
reader decodes the name and counts those; for ASCII names that is the byte
count).

Usage: tools/pack_resources.py [--version N] [--alignment A]
           [--data-alignment D] folder archive
"""
import argparse
import os
import struct
import sys


def collect(folder):
    """(archive name, path) of every file below folder, sorted by name."""
    files = []
    for root, dirs, names in os.walk(folder):
        dirs.sort()
        for name in names:
            path = os.path.join(root, name)
            rel = os.path.relpath(path, folder).replace(os.sep, "/")
            files.append((rel, path))
    files.sort()
    return files


def utf16_units(name):
    return len(name.encode("utf-16-le")) // 2


def name_field(name, alignment):
    try:
        raw = name.encode("utf-8")
    except UnicodeEncodeError:
        raise ValueError("name is not valid UTF-8: %r" % name)
    if len(raw) > 254 or any(b in raw for b in (0, 10, 13)):
        raise ValueError("name not storable in an archive: %r" % name)
    pad = alignment - 1 - (utf16_units(name) % alignment) if alignment > 1 else 0
    return raw + b"\0" + b"\0" * pad


def pack(entries, version=2, alignment=4, data_alignment=4):
    """Archive bytes of the (name, bytes) pairs, in the given order."""
    if version not in (0, 1, 2):
        raise ValueError("version must be 0, 1 or 2")
    if version < 2:
        alignment = 4
    start = 32 if version >= 2 else 16
    table_len = sum(len(name_field(n, alignment)) + 8 for n, _ in entries)
    header_len = start + table_len
    offsets = []
    pos = header_len
    for _, data in entries:
        if data_alignment > 1:
            pos += (-pos) % data_alignment
        offsets.append(pos)
        pos += len(data)
    total = pos
    out = bytearray(struct.pack(">4I", version, header_len, len(entries), total))
    if version >= 2:
        out += struct.pack(">4I", alignment, 0, 0, 0)
    for (name, data), offset in zip(entries, offsets):
        out += name_field(name, alignment) + struct.pack(">2I", len(data), offset)
    for (_, data), offset in zip(entries, offsets):
        out += b"\0" * (offset - len(out))
        out += data
    return bytes(out)


def main(argv):
    parser = argparse.ArgumentParser(description="Pack a folder into a resource archive.")
    parser.add_argument("--version", type=int, default=2, choices=(0, 1, 2))
    parser.add_argument("--alignment", type=int, default=4, help="name alignment (version 2)")
    parser.add_argument("--data-alignment", type=int, default=4, help="alignment of file data")
    parser.add_argument("folder")
    parser.add_argument("archive")
    args = parser.parse_args(argv)
    entries = []
    for name, path in collect(args.folder):
        with open(path, "rb") as f:
            entries.append((name, f.read()))
    data = pack(entries, args.version, args.alignment, args.data_alignment)
    with open(args.archive, "wb") as f:
        f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
