#!/usr/bin/env python3
"""Writes the designed levels, Resources/Levels/level<n>.tmj, from their designs in designs.py.

    python3 tools/levels/make_levels.py            write every designed level
    python3 tools/levels/make_levels.py --check    exit 1 when a written file differs from its design
    python3 tools/levels/make_levels.py 3 7        only these levels
    python3 tools/levels/make_levels.py --readme Resources/Levels/README.md
                                                   also write the table of levels into the README

A level file written here is not edited in Tiled: change its design and write it again.
"""
import argparse
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from designs import DESIGNS  # noqa: E402
from levelkit import Level  # noqa: E402

LEVELS = os.path.join(HERE, "..", "..", "Resources", "Levels")
TABLE_START = "<!-- designed levels: start -->"
TABLE_END = "<!-- designed levels: end -->"
NOT_ENEMIES = ("ItemHealth", "BoxWood", "ItemSupport")


def kinds_of(design):
    """The enemy kinds and hazards of a level, in the order they are written."""
    spawners = [s for w in design.get("ways", []) for s in w["first"] + w["second"]]
    spawners += [s for _, group in design.get("subways", []) for s in group]
    spawners += [s for stop in design.get("lift", {}).get("stops", []) for s in stop[2]]
    kinds = []
    for s in spawners:
        for turn in s["turns"]:
            for entry in turn.split(","):
                kinds += [w for w in entry.split() if w[0].isupper()]
    kinds += [t[1] for t in design.get("things", []) if t[1] not in NOT_ENEMIES and not t[1].startswith("ItemBullet")]
    kinds += ["PlatformBreak" for p in design.get("pits", []) if p[2] == "break"]
    kinds += ["MovingPlatform" for p in design.get("pits", []) if p[2] == "move"]
    kinds += ["Elevator"] if design.get("lift") else []
    return list(dict.fromkeys(kinds))


def level1_kinds():
    """Level 1 is drawn by hand: what its spawners bring is met before any designed level."""
    with open(os.path.join(LEVELS, "level1.tmj")) as f:
        level = json.load(f)
    kinds = set()
    for layer in level["layers"]:
        for o in layer.get("objects", []):
            for p in o.get("properties", []):
                if o.get("type") == "SpawEnemy" and p["name"].startswith("turn") and isinstance(p["value"], str):
                    kinds |= {w for w in p["value"].replace(",", " ").split() if w[0].isupper()}
    return kinds


def table():
    lines = ["| file | chapter | length (units) | idea | first met here |", "|---|---|---|---|---|"]
    seen = level1_kinds()
    for d in sorted(DESIGNS, key=lambda d: d["number"] or 99):
        kinds = kinds_of(d)
        new = [k for k in kinds if k not in seen]
        seen |= set(kinds)
        idea = d["idea"].split(":", 1)[1].strip()
        lines.append("| `%s.tmj` | %d | %d | %s | %s |" % (d.get("file", "level%d" % d["number"]), d["chapter"],
                                                          d["length"], idea, ", ".join(new) or "-"))
    return "\n".join(lines)


def write_table(path):
    with open(path) as f:
        text = f.read()
    if TABLE_START not in text or TABLE_END not in text:
        print("make_levels: %s has no table markers" % path, file=sys.stderr)
        return False
    head, rest = text.split(TABLE_START, 1)
    with open(path, "w") as f:
        f.write(head + TABLE_START + "\n" + table() + "\n" + TABLE_END + rest.split(TABLE_END, 1)[1])
    return True


def text_of(design):
    return json.dumps(Level(design).build(), indent=1) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--readme", default=None)
    parser.add_argument("only", nargs="*")
    opts = parser.parse_args()
    stale = []
    for design in DESIGNS:
        name = design.get("file", "level%d" % design["number"])
        if opts.only and name not in opts.only and str(design["number"]) not in opts.only:
            continue
        path = os.path.join(LEVELS, name + ".tmj")
        text = text_of(design)
        if opts.check:
            try:
                with open(path) as f:
                    same = f.read() == text
            except OSError:
                same = False
            if not same:
                stale.append(path)
            continue
        with open(path, "w") as f:
            f.write(text)
    for path in stale:
        print("make_levels: %s does not match its design; run tools/levels/make_levels.py" % os.path.relpath(path),
              file=sys.stderr)
    if opts.readme and not write_table(opts.readme):
        return 2
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
