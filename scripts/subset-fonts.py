#!/usr/bin/python3
"""Rebuilds the subset fonts in assets/fonts from Debian's font packages.

Dev-time only (the build never needs the font packages):
    apt-get install fonts-comfortaa fonts-fork-awesome python3-fonttools
    /usr/bin/python3 scripts/subset-fonts.py

The subsets are renamed because the text font's licence reserves its original name for
unmodified copies.
"""
import os
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "fonts")

TEXT_SOURCE = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"
ICON_SOURCE = "/usr/share/fonts/truetype/fork-awesome/forkawesome-webfont.ttf"
ICON_CSS = "/usr/share/fonts-fork-awesome/css/fork-awesome.css"

# Printable ASCII plus the few symbols the game's texts use.
TEXT_CODEPOINTS = list(range(0x20, 0x7F)) + [
    0x00D7,  # multiplication sign, "x2" offers
    0x2022,  # bullet
    0x2026,  # ellipsis
    0x00A9,  # copyright
    0x2013,  # en dash
    0x2019,  # apostrophe
    0x00B0,  # degree
]

# Icon names as the icon font's stylesheet spells them; eng::Icon in engine/gfx/Icons.hpp
# holds the same code points.
ICON_NAMES = [
    "money", "usd", "cog", "home", "map", "shopping-cart", "users", "lock", "arrow-up",
    "play", "video-camera", "clock-o", "star", "times", "check", "bolt", "volume-up",
    "volume-off", "music", "hand-pointer-o",
]


def icon_codepoints():
    css = open(ICON_CSS, encoding="utf-8").read()
    points = {}
    for name in ICON_NAMES:
        m = re.search(r"\.fa-" + re.escape(name) + r":before[^{]*\{\s*content:\s*\"\\([0-9a-f]+)\"", css)
        if not m:
            sys.exit(f"icon {name} not found in {ICON_CSS}")
        points[name] = int(m.group(1), 16)
    return points


def rename(font, family, style):
    full = f"{family} {style}"
    ps = f"{family.replace(' ', '')}-{style}"
    table = font["name"]
    for rec in list(table.names):
        if rec.nameID in (1, 3, 4, 6, 16, 17):
            table.removeNames(nameID=rec.nameID)
    for name_id, value in ((1, family), (2, style), (3, ps), (4, full), (6, ps)):
        table.setName(value, name_id, 3, 1, 0x409)
        table.setName(value, name_id, 1, 0, 0)


def make_subset(source, target, codepoints, family, style):
    options = subset.Options()
    options.layout_features = ["kern"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.hinting = False
    options.desubroutinize = True
    font = TTFont(source)
    sub = subset.Subsetter(options)
    sub.populate(unicodes=codepoints)
    sub.subset(font)
    rename(font, family, style)
    font.save(target)
    print(f"{os.path.relpath(target, ROOT)}: {len(codepoints)} code points, {os.path.getsize(target)} bytes")


def main():
    os.makedirs(OUT, exist_ok=True)
    make_subset(TEXT_SOURCE, os.path.join(OUT, "QfRounded-Bold.ttf"), TEXT_CODEPOINTS,
                "QfRounded", "Bold")
    icons = icon_codepoints()
    make_subset(ICON_SOURCE, os.path.join(OUT, "QfIcons.ttf"), list(icons.values()),
                "QfIcons", "Regular")
    for name in ICON_NAMES:
        print(f"  {name}: U+{icons[name]:04X}")


if __name__ == "__main__":
    main()
