#!/usr/bin/env python3
"""The board's kernel heap in a massif profile of the firmware program.

The board simulator announces every block of the kernel heap to valgrind
(header included), so in massif's trees those blocks sit under pvPortMalloc,
apart from the simulator's own host memory (frames, window, the kernel's
records), which the board does not have. For the detailed snapshot where the
kernel heap holds the most, this prints its size, the host's beside it, the
bytes by part of the system and the largest allocation sites.

  python3 tools/massif_board.py massif.out [--sites N] [--frames N]

Run massif with --detailed-freq=1 so that every snapshot has its tree, and
with --heap-admin=0 (the blocks carry their header already).
"""
import argparse
import collections
import re
import sys

# Parts of the system, by the first rule that one of a block's callers
# matches (rules in this order).
PARTS = [
    ("FreeType: library, faces, sizes, glyph cache", ("FT_", "FTC_", "FreeType", "TT_New_Context")),
    ("libjpeg while a video frame decodes", ("jpeg_", "jinit_")),
    ("video: frame buffer, index", ("CGUIVideo",)),
    ("images: bitmap objects (pixels in place)", ("LoadImgImpl", "Pelk")),
    ("graphics scratch buffers", ("GrowBuffer", "WorkingMemory")),
    ("nine-patch cache: kept pieces", ("CGUINinePatchCache_Zelm",)),
    ("wheel entries", ("CGUIWheel::InsertEntryAtFront", "CGUIWheel::AdjustNodes")),
    ("keyboard layouts", ("OnscreenKeyboardLayout",)),
    ("resource archive's search table", ("CGUIResourceFileHandler",)),
    ("resource lists and tables", ("CGUIResourceManager", "CGUIGeneralResourceManager")),
    ("language texts", ("Localisation",)),
    ("global properties", ("CGUIProperties::",)),
    ("data pool", ("DataPool",)),
    ("dialogs, menu and screens", ("LoadDialogFromStream", "CMyGUI", "Menu::", "Demo")),
    ("graphics wrapper and screens", ("CGfxWrap", "CGfxEnv", "Zelm")),
]
# Frames that say nothing about who asked for a block.
WRAPPERS = ("pvPortMalloc", "Zov_Malloc", "AllocateOr", "operator new", "???", "SetQuantity", "InsertBetween",
            "AddAtEnd", "Zov_String::operator=", "Zov_TArray")


def parse(path):
    """Snapshots with their total and, when detailed, their tree."""
    snaps, cur, stack = [], None, []
    for line in open(path, encoding="utf-8", errors="replace"):
        line = line.rstrip("\n")
        if line.startswith("snapshot="):
            cur = {"n": int(line[9:]), "tree": None, "total": 0}
            snaps.append(cur)
            continue
        if cur is None:
            continue
        m = re.match(r"^mem_heap(_extra)?_B=(\d+)", line)
        if m:
            cur["total"] += int(m.group(2))
            continue
        m = re.match(r"^( *)n\d+: (\d+) (.*)$", line)
        if m:
            depth = len(m.group(1))
            node = {"bytes": int(m.group(2)), "name": m.group(3), "kids": []}
            if depth == 0:
                cur["tree"], stack = node, [node]
            else:
                del stack[depth:]
                stack[-1]["kids"].append(node)
                stack.append(node)
    return snaps


def function(name):
    m = re.match(r"(0x[0-9A-Fa-f]+: )?(.*?)( \(in .*\)| \([^()]*:\d+\))?$", name)
    return m.group(2) if m else name


def board_roots(snap):
    return [k for k in snap["tree"]["kids"] if "pvPortMalloc" in k["name"]]


def paths(node, above, out):
    """(bytes, callers from the block outwards) of every leaf."""
    here = above + [function(node["name"])]
    inner = sum(k["bytes"] for k in node["kids"])
    for kid in node["kids"]:
        paths(kid, here, out)
    if node["bytes"] > inner:
        out.append((node["bytes"] - inner, here))


def part(callers):
    for name, keys in PARTS:
        if any(key in caller for caller in callers for key in keys):
            return name
    return "other"


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("massif_file")
    ap.add_argument("--sites", type=int, default=25, help="largest allocation sites to list")
    ap.add_argument("--frames", type=int, default=3, help="callers that name a site")
    args = ap.parse_args()
    snaps = parse(args.massif_file)
    detailed = [s for s in snaps if s["tree"] is not None]
    if not detailed:
        sys.exit("no detailed snapshot: run massif with --detailed-freq=1")
    size = lambda s: sum(k["bytes"] for k in board_roots(s))
    peak = max(detailed, key=size)
    board = size(peak)
    if board == 0:
        sys.exit("no block of the kernel heap: was the simulator built with valgrind's headers?")
    print(f"kernel heap at its largest (snapshot {peak['n']} of {len(snaps)}): {board} bytes = {board / 1024:.1f} KiB")
    print(f"host memory of the simulator and the C runtime beside it: {peak['total'] - board} bytes "
          f"(massif's own peak of both: {max(s['total'] for s in snaps)} bytes)")
    print(f"kernel heap at the last snapshot: {size(detailed[-1])} bytes")
    leaves = []
    for root in board_roots(peak):
        paths(root, [], leaves)
    # What the wrapper's nine-patch cache holds at the peak, and at most.
    def held_under(node, key):
        if key in function(node["name"]):
            return node["bytes"]
        return sum(held_under(kid, key) for kid in node["kids"])

    def cache_bytes(snap):
        return sum(held_under(root, "CGUINinePatchCache_Zelm") for root in board_roots(snap))

    most = max(detailed, key=cache_bytes)
    print(f"nine-patch cache: {cache_bytes(peak)} bytes at the peak; at most {cache_bytes(most)} bytes "
          f"(snapshot {most['n']}, the kernel heap then {size(most)} bytes)")
    parts = collections.Counter()
    sites = collections.Counter()
    for count, callers in leaves:
        parts[part(callers)] += count
        named = [c for c in callers if not any(w in c for w in WRAPPERS)]
        sites[" <- ".join(c[:70] for c in named[:args.frames]) or "(unnamed)"] += count
    print("\nby part of the system:")
    for name, count in parts.most_common():
        print(f"  {count:>9}  {count / 1024:7.1f} KiB  {100.0 * count / board:5.1f} %  {name}")
    print(f"\nlargest allocation sites ({args.frames} callers):")
    for name, count in sites.most_common(args.sites):
        print(f"  {count:>9}  {count / 1024:7.1f} KiB  {name}")


if __name__ == "__main__":
    main()
