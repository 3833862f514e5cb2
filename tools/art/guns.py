"""The six guns' shop icons, 256 x 128 (two grid cells): each gun drawn from the very shapes its
puppet holds in `tools/make_character_rigs.py`, so the shop shows the gun the hero carries, scaled
up with the icons' ink outline and a plate of the gun's colour carrying its letter. The Plus
variants use the rig's own Plus finish; `Guns/plus` is the marker laid on a Plus gun's card."""
import math
import os
import sys

import svg as S
from pickups import letter

sys.path.insert(0, os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")))
from make_character_rigs import GUNS, plus_variant  # noqa: E402

W, H = 256, 128
INK = 5
PLUS_GUNS = "SFCLH"  # M has no Plus variant


def colour(rgb):
    return S.hexc(*(c * 255 for c in rgb[:3]))


def bounds(shapes):
    xs, ys = [], []
    for sh in shapes:
        if sh["shape"] == "polygon":
            for x, y in sh["points"]:
                xs.append(x)
                ys.append(y)
            continue
        (x, y) = sh["position"]
        w, h = (sh["radius"] * 2,) * 2 if sh["shape"] == "circle" else sh["size"]
        xs += [x - w / 2, x + w / 2]
        ys += [y - h / 2, y + h / 2]
    return min(xs), min(ys), max(xs), max(ys)


def draw(sh, fill, stroke=None, width=None):
    """One rig shape in the icon's pixels (the rig's y points up; the picture's down)."""
    kind = sh["shape"]
    if kind == "polygon":
        return S.polygon([(x, -y) for x, y in sh["points"]], fill, stroke=stroke, width=width)
    x, y = sh["position"]
    if kind == "circle":
        return S.circle(x, -y, sh["radius"], fill, stroke=stroke, width=width)
    w, h = sh["size"]
    turn = f"rotate({S.num(-sh.get('angle', 0))},{S.num(x)},{S.num(-y)})" if sh.get("angle") else None
    if kind == "ellipse":
        e = S.ellipse(x, -y, w / 2, h / 2, fill, stroke=stroke, width=width)
    else:
        e = S.rect(x - w / 2, -y - h / 2, w, h, fill, stroke=stroke, width=width)
    return S.group([e], transform=turn) if turn else e


def gun_icon(ui, name, shapes):
    svg = S.Svg(W, H)
    x0, y0, x1, y1 = bounds(shapes)
    scale = min((W - 40) / (x1 - x0), (H - 44) / (y1 - y0))
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    place = f"translate({S.num(W / 2 - cx * scale)},{S.num(H / 2 + 6 + cy * scale)}) scale({S.num(scale)})"
    ink = INK * 2 / scale
    body = [draw(sh, ui["ink"], ui["ink"], ink) for sh in shapes]
    body += [draw(sh, colour(sh["color"])) for sh in shapes]
    # A light along each part's top edge: the icon lit from above like the rest of the family.
    for sh in shapes:
        if sh["shape"] == "rect" and not sh.get("angle"):
            x, y = sh["position"]
            w, h = sh["size"]
            body.append(S.rect(x - w / 2, -y - h / 2, w, min(h * 0.3, 0.02), "#ffffff", opacity=0.3))
    svg.add(S.group(body, transform=place))
    letter_id = name[3]
    plate = ui["gun" + letter_id] if "gun" + letter_id in ui.colors else ui["ammo" + letter_id]
    svg.add(S.rect(6, 6, 40, 40, plate, rx=10, stroke=ui["ink"], width=INK))
    svg.add(letter(letter_id, 26, 26, 24, ui["ink"], 10))
    svg.add(letter(letter_id, 26, 26, 24, ui["glyph"], 5))
    return svg


def plus_marker(ui):
    svg = S.Svg(96, 96)
    svg.add(S.polygon(S.star_points(48, 48, 44, 30, count=8), ui["star"], stroke=ui["ink"], width=INK, join="round"))
    svg.add(S.polygon(S.star_points(48, 46, 30, 22, count=8), S.shade(ui["star"], 1.3)))
    cross = [(40, 24), (56, 24), (56, 40), (72, 40), (72, 56), (56, 56), (56, 72), (40, 72), (40, 56), (24, 56),
             (24, 40), (40, 40)]
    svg.add(S.polygon(cross, ui["glyph"], stroke=ui["ink"], width=INK, join="round"))
    return svg


def build(palettes):
    ui = palettes["Interface"]
    out = {}
    for name, shapes in GUNS.items():
        out["Guns/" + name[3]] = gun_icon(ui, name, shapes)
        if name[3] in PLUS_GUNS:
            out["Guns/" + name[3] + "_plus"] = gun_icon(ui, name, plus_variant(shapes))
    out["Guns/plus"] = plus_marker(ui)
    return out
