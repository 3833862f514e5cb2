#!/usr/bin/env python3
"""Writes the designed levels, Resources/Levels/level<n>.tmj, from their designs in designs.py.

    python3 tools/levels/make_levels.py            write every designed level
    python3 tools/levels/make_levels.py --check    exit 1 when a written file differs from its design
    python3 tools/levels/make_levels.py 3 7        only these levels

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


def text_of(design):
    return json.dumps(Level(design).build(), indent=1) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true")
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
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
