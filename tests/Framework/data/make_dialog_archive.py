#!/usr/bin/env python3
"""Writes dialog_archive.res: a resource archive (made by the project's packer)
holding one dialog, "MainDialog.xml", in exactly the form the XML stream
writer produces, so that a test can load it and compare what it writes back
byte for byte.

The tree: a composite (ID 1) holding a plain object with explicit
neighbours, a composite (ID 3) with one hidden child, and a greyed-out
object with alpha 128.

Usage: tests/Framework/data/make_dialog_archive.py (from anywhere).
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "tools"))
import pack_resources  # noqa: E402


def value(tag, text):
    return "<%s>%s</%s>\n" % (tag, text, tag)


def flag(b):
    return "true" if b else "false"


def object_part(x, y, w, h, oid, focussable=True, invisible=False, grayed=False, disabled=False,
                click_through=False, alpha=255, neighbours=None):
    s = value("ClassVersion", 7) + "<GUIObject>\n"
    for tag, v in (("XPos", x), ("YPos", y), ("Width", w), ("Height", h)):
        s += value(tag, "%f" % v)
    s += value("ObjectID", oid)
    s += value("Focussable", flag(focussable)) + value("Invisible", flag(invisible))
    s += value("GrayedOut", flag(grayed)) + value("Disabled", flag(disabled))
    s += value("ClickThrough", flag(click_through)) + value("Alpha", alpha)
    s += value("OverriddenNeighbors", flag(neighbours is not None))
    if neighbours is not None:
        for tag, v in zip(("NeighborRight", "NeighborLeft", "NeighborTop", "NeighborBottom"), neighbours):
            s += value(tag, v)
    s += "<GUIBehaviour>\n" + value("BehaviourClassID", 0) + "</GUIBehaviour>\n"
    s += "<GUILayouter>\n" + value("LayouterClassID", 0) + "</GUILayouter>\n"
    return s + "</GUIObject>\n"


def plain(*args, **kwargs):
    return ("<GUIObject>\n" + value("ControlClassID", -22) + object_part(*args, **kwargs) +
            "</GUIObject>\n")


def composite(children, *args, **kwargs):
    s = "<GUICompositeObject>\n" + value("ControlClassID", -21) + value("ClassVersion", 1)
    s += object_part(*args, **kwargs)
    s += "<Children>\n" + value("ChildCount", len(children)) + "".join(children) + "</Children>\n"
    return s + "</GUICompositeObject>\n"


def dialog():
    inner = composite([plain(2, 2, 20, 10, 31, invisible=True)], 100, 50, 200, 120.5, 3,
                      focussable=False, click_through=True)
    top = composite([plain(10, 20, 64, 32, 2, neighbours=(3, 4, 5, 6)),
                     inner,
                     plain(0, 300, 800, 180, 4, grayed=True, disabled=True, alpha=128)],
                    0, 0, 800, 480, 1, focussable=False)
    return "<Dialog>\n" + value("FileVersion", 1) + top + "</Dialog>\n"


def main():
    data = pack_resources.pack([("MainDialog.xml", dialog().encode("utf-8"))])
    with open(os.path.join(HERE, "dialog_archive.res"), "wb") as out:
        out.write(data)


if __name__ == "__main__":
    main()
