#!/usr/bin/env python3
"""Writes every picture of Resources/Art/ from the palettes in Resources/Art/Palettes/ and the
shape code of this folder (one module per set):

    python3 tools/art/generate.py            write the pictures, remove ones no longer drawn
    python3 tools/art/generate.py --check    write nothing; exit 1 when a committed picture
                                             differs from what the code draws, is missing or
                                             extra, or uses what the game's rasteriser cannot draw

The pictures are committed beside this code so the game and the designers' tools read plain SVG
files; edit the palette or the shapes here, never the SVG by hand.
"""
import argparse
import json
import os
import re
import sys
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import backgrounds  # noqa: E402
import effects  # noqa: E402
import guns  # noqa: E402
import icons  # noqa: E402
import pickups  # noqa: E402
import portraits  # noqa: E402
import preview  # noqa: E402
import props  # noqa: E402
import props_chapters  # noqa: E402
import screens  # noqa: E402
import tiles  # noqa: E402
import ui  # noqa: E402

ART = os.path.normpath(os.path.join(HERE, "..", "..", "Resources", "Art"))
PALETTES = os.path.join(ART, "Palettes")

# The folders this generator owns; an SVG found there that the code no longer draws is stale.
SETS = ["Tiles", "Backgrounds", "Props", "Pickups", "Icons", "Portraits", "UI", "Effects", "Screens", "Guns"]
MODULES = [tiles, backgrounds, props, props_chapters, pickups, icons, portraits, ui, effects, screens, guns]

# What the game's SVG rasteriser draws; anything else would silently vanish on screen.
ELEMENTS = {"svg", "defs", "g", "path", "rect", "circle", "ellipse", "polygon", "polyline", "line",
            "linearGradient", "radialGradient", "stop"}
REFUSED_ATTRIBUTES = {"style", "class", "filter", "mask", "clip-path", "href"}
HEX = re.compile(r"^#[0-9a-fA-F]{6}$")


class Palette:
    """One palette file: entries by name, so a picture asks for "grass", not a hex value."""

    def __init__(self, name, data):
        self.name = name
        self.place = data.get("place", "")
        self.colors = data["colors"]

    def __getitem__(self, key):
        try:
            return self.colors[key]
        except KeyError:
            raise KeyError(f"palette {self.name} has no colour {key!r}") from None


def load_palettes():
    palettes, problems = {}, []
    for file in sorted(os.listdir(PALETTES)):
        if not file.endswith(".json"):
            continue
        name = file[:-5]
        try:
            with open(os.path.join(PALETTES, file)) as f:
                data = json.load(f)
            colors = data["colors"]
        except (OSError, ValueError, KeyError, TypeError) as e:
            problems.append(f"Palettes/{file}: {e}")
            continue
        for key, value in colors.items():
            if not isinstance(value, str) or not HEX.match(value):
                problems.append(f"Palettes/{file}: {key}: not a #rrggbb colour: {value!r}")
        palettes[name] = Palette(name, data)
    return palettes, problems


def draw_all(palettes):
    """Every picture by art id, as Svg documents."""
    pictures = {}
    for module in MODULES:
        for art_id, svg in module.build(palettes).items():
            assert art_id not in pictures, f"drawn twice: {art_id}"
            assert art_id.split("/")[0] in SETS, f"{art_id}: not in a generated set"
            pictures[art_id] = svg
    return pictures


def write_previews(folder, palettes, drawings):
    os.makedirs(folder, exist_ok=True)
    for name, svg in preview.build(palettes, drawings).items():
        with open(os.path.join(folder, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(svg.text())
        print("preview", os.path.join(folder, name + ".svg"))


def committed():
    found = {}
    for folder in SETS:
        root = os.path.join(ART, folder)
        for dirpath, _, files in os.walk(root):
            for file in files:
                if file.endswith(".svg"):
                    full = os.path.join(dirpath, file)
                    found[os.path.relpath(full, ART)[:-4].replace(os.sep, "/")] = full
    return found


def _length(value):
    """A width or height in px: a plain number or one ending in px."""
    m = re.fullmatch(r"\s*([0-9]*\.?[0-9]+)\s*(px)?\s*", value or "")
    return float(m.group(1)) if m else None


def validate(art_id, text):
    """What is wrong with one SVG as the game would load it; empty when it is sound."""
    try:
        root = ET.fromstring(text)
    except ET.ParseError as e:
        return [f"{art_id}: not well-formed XML: {e}"]
    problems = []
    if root.tag.split("}")[-1] != "svg":
        problems.append(f"{art_id}: the root is not <svg>")
    width, height = _length(root.get("width")), _length(root.get("height"))
    if not width or not height:
        problems.append(f"{art_id}: width and height must be lengths in px")
    box = (root.get("viewBox") or "").replace(",", " ").split()
    try:
        box = [float(v) for v in box]
    except ValueError:
        box = []
    if len(box) != 4 or box[2] <= 0 or box[3] <= 0:
        problems.append(f"{art_id}: needs a viewBox of four numbers with a positive size")
    elif width and height and abs(box[2] / box[3] - width / height) > 1e-3:
        problems.append(f"{art_id}: the viewBox's shape differs from width x height")
    for element in root.iter():
        tag = element.tag.split("}")[-1]
        if tag not in ELEMENTS:
            problems.append(f"{art_id}: <{tag}> is not drawn by the game's rasteriser")
        if tag in ("linearGradient", "radialGradient") and element.get("gradientUnits") != "userSpaceOnUse":
            for key in ("x1", "y1", "x2", "y2", "cx", "cy", "r", "fx", "fy"):
                value = element.get(key)
                if value is not None and not value.endswith("%") and float(value) != 0:
                    problems.append(f"{art_id}: gradient {element.get('id')!r}: {key}={value!r} in box units "
                                    "must be a percentage (the rasteriser reads a bare number as pixels)")
        for attribute in element.attrib:
            if attribute.split("}")[-1] in REFUSED_ATTRIBUTES:
                problems.append(f"{art_id}: attribute {attribute!r} is not drawn by the game's rasteriser")
    return problems


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--check", action="store_true",
                        help="compare the committed pictures with the code's output; write nothing")
    parser.add_argument("--preview", metavar="DIR",
                        help="also write review pictures (a mock screen, the palettes) into DIR")
    args = parser.parse_args(argv)

    palettes, problems = load_palettes()
    if problems:
        print("\n".join(problems), file=sys.stderr)
        return 1
    drawings = draw_all(palettes)
    pictures = {art_id: svg.text() for art_id, svg in drawings.items()}
    if args.preview:
        write_previews(args.preview, palettes, drawings)
    on_disk = committed()

    if args.check:
        for art_id, text in sorted(pictures.items()):
            problems += validate(art_id, text)
            if art_id not in on_disk:
                problems.append(f"{art_id}: missing; run python3 tools/art/generate.py")
                continue
            with open(on_disk[art_id], encoding="utf-8") as f:
                stored = f.read()
            if stored != text:
                problems += validate(art_id, stored)
                problems.append(f"{art_id}: differs from the generator's output; "
                                "run python3 tools/art/generate.py")
        for art_id in sorted(set(on_disk) - set(pictures)):
            problems.append(f"{art_id}: no longer drawn by the generator; remove it or regenerate")
        if problems:
            print("\n".join(problems), file=sys.stderr)
            return 1
        print(f"{len(pictures)} pictures match their sources")
        return 0

    for art_id, text in sorted(pictures.items()):
        problems += validate(art_id, text)
    if problems:
        print("\n".join(problems), file=sys.stderr)
        return 1
    for art_id in sorted(set(on_disk) - set(pictures)):
        os.remove(on_disk[art_id])
        print("removed", art_id)
    written = 0
    for art_id, text in sorted(pictures.items()):
        full = os.path.join(ART, *art_id.split("/")) + ".svg"
        os.makedirs(os.path.dirname(full), exist_ok=True)
        old = None
        if os.path.exists(full):
            with open(full, encoding="utf-8") as f:
                old = f.read()
        if old != text:
            with open(full, "w", encoding="utf-8", newline="\n") as f:
                f.write(text)
            written += 1
    print(f"{len(pictures)} pictures, {written} written")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
