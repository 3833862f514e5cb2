#!/usr/bin/env python3
"""Writes the level HUD's puppets into Resources/Rigs/HUD/:

  RankBadge.json  the rank on the end dialog: a plate and a letter (SS, S, A, B, C, D, F),
                  each rank with a start, a loop and an exit animation
  X2Badge.json    the doubling badge of the coin reward: "start", "loop" and "end"
  DialogEnd.json  the ribbon over the end dialog, for a victory (win*) and a defeat (lose*),
                  with the "showComplete" and "hideComplete" events the dialog listens for
  Arrow.json      the way arrow; it points down at rest and the HUD turns it

The HUD draws these on the screen, one rig unit to as many canvas pixels as the object's scale
says. Letters are drawn from a 5 x 7 cell font here, so no picture files are needed. Run it after
changing a look or a timing:

    python3 tools/make_hud_rigs.py

The files are ordinary rig files (Resources/Rigs/README.md); running the script again
overwrites them.
"""
import json
import math
import os

from rigkit import circle, poly, rect, write_rig

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "Resources", "Rigs", "HUD")

CELL = 0.1  # rig units per font cell

FONT = {
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "B": ["####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."],
    "C": [".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."],
    "D": ["####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."],
    "F": ["#####", "#....", "#....", "####.", "#....", "#....", "#...."],
    "S": [".####", "#....", "#....", ".###.", "....#", "....#", "####."],
    "x": [".....", ".....", "#...#", ".#.#.", "..#..", ".#.#.", "#...#"],
    "2": [".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"],
}

# Plate and letter colours by rank: gold for the best, red for a defeat.
RANKS = {
    "SS": {"plate": [0.98, 0.78, 0.16], "rim": [0.72, 0.45, 0.05], "letter": [1.0, 1.0, 0.92]},
    "S": {"plate": [0.98, 0.62, 0.18], "rim": [0.7, 0.34, 0.06], "letter": [1.0, 0.97, 0.9]},
    "A": {"plate": [0.3, 0.78, 0.36], "rim": [0.12, 0.45, 0.16], "letter": [0.95, 1.0, 0.95]},
    "B": {"plate": [0.26, 0.56, 0.92], "rim": [0.1, 0.28, 0.6], "letter": [0.94, 0.97, 1.0]},
    "C": {"plate": [0.22, 0.72, 0.74], "rim": [0.08, 0.4, 0.42], "letter": [0.93, 1.0, 1.0]},
    "D": {"plate": [0.55, 0.57, 0.62], "rim": [0.3, 0.31, 0.35], "letter": [0.97, 0.97, 0.97]},
    "F": {"plate": [0.86, 0.2, 0.2], "rim": [0.5, 0.07, 0.07], "letter": [1.0, 0.92, 0.9]},
}


def star(center, outer, inner, color, points=5):
    pts = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = math.pi / 2 + i * math.pi / points
        pts.append((center[0] + r * math.cos(a), center[1] + r * math.sin(a)))
    return poly(pts, color)


def glyph(ch, origin, color, cell=CELL):
    """The cells of a character as one rect per horizontal run; origin is its bottom-left."""
    rows = FONT[ch]
    shapes = []
    for r, row in enumerate(rows):
        y = origin[1] + (len(rows) - 1 - r) * cell + cell / 2
        c = 0
        while c < len(row):
            if row[c] != "#":
                c += 1
                continue
            start = c
            while c < len(row) and row[c] == "#":
                c += 1
            width = (c - start) * cell
            x = origin[0] + start * cell + width / 2
            shapes.append(rect((x, y), (width, cell), color))
    return shapes


def text(chars, center, color, shadow, cell=CELL):
    """A word centred on `center`, with a drop shadow so it reads on any plate."""
    width = len(chars) * 5 * cell + (len(chars) - 1) * cell
    left = center[0] - width / 2
    bottom = center[1] - 3.5 * cell
    shapes = []
    for layer, (dx, dy, col) in enumerate(((cell * 0.35, -cell * 0.35, shadow), (0.0, 0.0, color))):
        x = left
        for ch in chars:
            shapes += glyph(ch, (x + dx, bottom + dy), col, cell)
            x += 6 * cell
    return shapes


def key(time, value, curve=None):
    k = {"time": round(time, 4), "value": value}
    if curve:
        k["curve"] = curve
    return k


# ---------------------------------------------------------------- the rank badge

def rank_badge():
    pictures = []
    for name, c in RANKS.items():
        pictures.append({"name": "plate" + name, "shapes": [
            circle((0.0, 0.0), 0.62, c["rim"]),
            circle((0.0, 0.0), 0.54, c["plate"]),
            circle((-0.14, 0.16), 0.2, [min(1.0, v + 0.12) for v in c["plate"]]),
        ]})
        cell = 0.1 if len(name) == 1 else 0.075
        pictures.append({"name": "letter" + name,
                         "shapes": text(name, (0.0, 0.0), c["letter"], [v * 0.55 for v in c["rim"]], cell)})
    bones = [
        {"name": "root"},
        {"name": "shine", "parent": "root", "z": 0, "shapes": [
            rect((0.0, 0.0), (1.7, 0.09), [1.0, 1.0, 0.85, 0.35]),
            rect((0.0, 0.0), (0.09, 1.7), [1.0, 1.0, 0.85, 0.35]),
            rect((0.0, 0.0), (1.4, 0.07), [1.0, 1.0, 0.85, 0.25], 45),
            rect((0.0, 0.0), (1.4, 0.07), [1.0, 1.0, 0.85, 0.25], -45),
        ]},
        {"name": "badge", "parent": "root", "z": 1},
    ]
    slots = [
        {"name": "plate", "bone": "badge", "z": 1},
        {"name": "letter", "bone": "badge", "z": 2},
    ]
    animations = []
    for name in RANKS:
        show = [{"slot": "plate", "keys": [{"time": 0, "attachment": "plate" + name}]},
                {"slot": "letter", "keys": [{"time": 0, "attachment": "letter" + name}]}]
        # The badge drops in large and settles, turning a little as it lands.
        animations.append({"name": f"rank{name}Start", "duration": 1.0, "bones": [
            {"bone": "badge",
             "scale": [key(0, [0.0, 0.0], "OutBack"), key(0.45, [1.25, 1.25], "InOutQuad"), key(0.7, [1.0, 1.0])],
             "angle": [key(0, -25, "OutQuad"), key(0.45, 6, "InOutQuad"), key(0.7, 0)]},
            {"bone": "shine",
             "scale": [key(0, [0.0, 0.0]), key(0.45, [0.0, 0.0], "OutQuad"), key(1.0, [1.0, 1.0])],
             "angle": [key(0, 0), key(1.0, 30)]},
        ], "slots": show})
        animations.append({"name": f"rank{name}Loop", "duration": 2.0, "bones": [
            {"bone": "badge",
             "scale": [key(0, [1.0, 1.0], "InOutQuad"), key(1.0, [1.06, 1.06], "InOutQuad"), key(2.0, [1.0, 1.0])]},
            {"bone": "shine", "scale": [key(0, [1.0, 1.0])], "angle": [key(0, 30), key(2.0, 90)]},
        ], "slots": show})
        animations.append({"name": f"rank{name}Exit", "duration": 0.3, "bones": [
            {"bone": "badge", "scale": [key(0, [1.0, 1.0], "InQuad"), key(0.3, [0.0, 0.0])]},
            {"bone": "shine", "scale": [key(0, [1.0, 1.0], "InQuad"), key(0.2, [0.0, 0.0])]},
        ], "slots": show})
    return {"bones": bones, "slots": slots, "pictures": pictures, "animations": animations}


# ---------------------------------------------------------------- the doubling badge

def x2_badge():
    gold, rim = [0.98, 0.8, 0.2], [0.66, 0.4, 0.05]
    bones = [
        {"name": "root"},
        {"name": "badge", "parent": "root", "shapes": [
            star((0.0, 0.0), 0.72, 0.5, rim, 8),
            star((0.0, 0.0), 0.64, 0.44, gold, 8),
        ] + text("x2", (0.0, 0.0), [1.0, 1.0, 1.0], [0.45, 0.22, 0.02], 0.07)},
    ]
    animations = [
        {"name": "start", "duration": 0.4, "bones": [
            {"bone": "badge", "scale": [key(0, [0.0, 0.0], "OutBack"), key(0.4, [1.0, 1.0])],
             "angle": [key(0, 180, "OutQuad"), key(0.4, 0)]}]},
        {"name": "loop", "duration": 1.6, "bones": [
            {"bone": "badge", "angle": [key(0, 0, "InOutQuad"), key(0.8, 8, "InOutQuad"), key(1.6, 0)]}]},
        {"name": "end", "duration": 0.3, "bones": [
            {"bone": "badge", "scale": [key(0, [1.0, 1.0], "InQuad"), key(0.3, [0.0, 0.0])]}]},
    ]
    return {"bones": bones, "slots": [], "pictures": [], "animations": animations}


# ---------------------------------------------------------------- the end dialog's ribbon

def dialog_end():
    looks = {
        "Win": {"band": [0.86, 0.2, 0.2], "fold": [0.55, 0.08, 0.1], "star": [1.0, 0.84, 0.2]},
        "Lose": {"band": [0.3, 0.32, 0.4], "fold": [0.16, 0.17, 0.22], "star": [0.55, 0.58, 0.66]},
    }
    pictures = []
    for look, c in looks.items():
        pictures.append({"name": "ribbon" + look, "shapes": [
            poly([(-3.3, -0.35), (-2.6, -0.35), (-2.6, 0.35), (-3.3, 0.35), (-3.0, 0.0)], c["fold"]),
            poly([(3.3, -0.35), (2.6, -0.35), (2.6, 0.35), (3.3, 0.35), (3.0, 0.0)], c["fold"]),
            rect((0.0, 0.05), (5.4, 0.8), c["band"]),
            rect((0.0, 0.38), (5.4, 0.08), [min(1.0, v + 0.15) for v in c["band"]]),
        ]})
        pictures.append({"name": "star" + look, "shapes": [star((0.0, 0.0), 0.42, 0.18, c["star"])]})
    bones = [
        {"name": "root"},
        {"name": "ribbon", "parent": "root", "z": 0},
        {"name": "starLeft", "parent": "root", "position": [-1.2, 0.75], "z": 1},
        {"name": "starCenter", "parent": "root", "position": [0.0, 0.95], "z": 1},
        {"name": "starRight", "parent": "root", "position": [1.2, 0.75], "z": 1},
    ]
    # The stars rest gold; a victory's animations leave them to the dialog, which greys out the
    # ones its rank did not earn. A defeat's key them all grey.
    slots = [{"name": "ribbon", "bone": "ribbon", "z": 0}]
    for s in ("starLeft", "starCenter", "starRight"):
        slots.append({"name": s, "bone": s, "attachment": "starWin", "z": 1})
    stars = ("starLeft", "starCenter", "starRight")
    animations = []
    for prefix, look in (("win", "Win"), ("lose", "Lose")):
        show = [{"slot": "ribbon", "keys": [{"time": 0, "attachment": "ribbon" + look}]}]
        if look == "Lose":
            show += [{"slot": s, "keys": [{"time": 0, "attachment": "star" + look}]} for s in stars]
        pop = []
        for i, s in enumerate(stars):
            t0 = 0.2 + 0.08 * i
            pop.append({"bone": s, "scale": [key(0, [0.0, 0.0]), key(t0, [0.0, 0.0], "OutBack"),
                                             key(t0 + 0.22, [1.0, 1.0])]})
        animations.append({"name": prefix + "Start", "duration": 0.6, "bones": [
            {"bone": "ribbon", "scale": [key(0, [0.0, 1.0], "OutBack"), key(0.35, [1.0, 1.0])]}] + pop,
            "slots": show, "events": [{"name": "showComplete", "time": 0.6}]})
        twinkle = []
        for i, s in enumerate(stars):
            phase = 0.3 * i
            twinkle.append({"bone": s, "angle": [key(0, 0), key(2.4, 72)],
                            "scale": [key(0, [1.0, 1.0], "InOutQuad"), key(0.6 + phase, [1.15, 1.15], "InOutQuad"),
                                      key(2.4, [1.0, 1.0])]})
        animations.append({"name": prefix + "Loop", "duration": 2.4, "bones": [
            {"bone": "ribbon", "scale": [key(0, [1.0, 1.0])]}] + twinkle, "slots": show})
        shrink = [{"bone": s, "scale": [key(0, [1.0, 1.0], "InQuad"), key(0.2, [0.0, 0.0])]} for s in stars]
        animations.append({"name": prefix + "Exit", "duration": 0.35, "bones": [
            {"bone": "ribbon", "scale": [key(0, [1.0, 1.0], "InQuad"), key(0.35, [0.0, 1.0])]}] + shrink,
            "slots": show, "events": [{"name": "hideComplete", "time": 0.35}]})
    return {"bones": bones, "slots": slots, "pictures": pictures, "animations": animations}


# ---------------------------------------------------------------- the way arrow

def arrow():
    fill, edge = [1.0, 0.86, 0.2], [0.55, 0.35, 0.02]
    outline = [(-0.24, 0.55), (0.24, 0.55), (0.24, 0.0), (0.5, 0.0), (0.0, -0.6), (-0.5, 0.0), (-0.24, 0.0)]
    inner = [(-0.16, 0.47), (0.16, 0.47), (0.16, -0.08), (0.32, -0.08), (0.0, -0.47), (-0.32, -0.08),
             (-0.16, -0.08)]
    bones = [{"name": "root"}, {"name": "arrow", "parent": "root", "shapes": [poly(outline, edge), poly(inner, fill)]}]
    animations = [{"name": "idle", "duration": 0.8, "bones": [
        {"bone": "arrow", "scale": [key(0, [1.0, 1.0], "InOutQuad"), key(0.4, [1.1, 1.1], "InOutQuad"),
                                    key(0.8, [1.0, 1.0])]}]}]
    return {"bones": bones, "slots": [], "pictures": [], "animations": animations}


# ---------------------------------------------------------------- writing

def check_timing(name, data):
    """The game refuses a rig whose keys or events fall past their animation's end."""
    for clip in data["animations"]:
        times = [k["time"] for track in clip["bones"] for channel in ("angle", "offset", "scale")
                 for k in track.get(channel, [])]
        times += [k["time"] for track in clip.get("slots", []) for k in track["keys"]]
        times += [e["time"] for e in clip.get("events", [])]
        late = [t for t in times if t > clip["duration"] + 1e-9]
        assert not late, f"{name}: {clip['name']} has keys at {late} past {clip['duration']}"


def main():
    os.makedirs(OUT, exist_ok=True)
    rigs = {"RankBadge": rank_badge(), "X2Badge": x2_badge(), "DialogEnd": dialog_end(), "Arrow": arrow()}
    for name, data in rigs.items():
        check_timing(name, data)
        path = os.path.join(OUT, name + ".json")
        with open(path, "w") as f:
            write_rig(data, f)
        with open(path) as f:
            written = json.load(f)
        expected = {k: v for k, v in json.loads(json.dumps(data)).items() if v or k == "animations"}
        assert written == expected, path
        print("wrote", os.path.relpath(path))


if __name__ == "__main__":
    main()
