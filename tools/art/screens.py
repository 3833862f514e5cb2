"""The pictures of the screens outside a level: the title backdrop and the "Stormvale" logo, the
home backdrop, and the three chapter maps of the level select with a winding path whose level
nodes sit at MAP_NODES. Each map comes in four looks (the level select swaps them by mode and
lock state): Normal, Hard (dusk), Hell (embers and blood-red light) and locked (grey, dimmed).

The backdrops are one 1080p screen (1920 x 1080) and are not tiled; the screens lay their panels
and buttons over them, so the middle is kept calm and the edges carry the detail. The logo is
drawn as stroked letter paths, never as text, so it looks the same on every device.
"""
import math

import svg as S

W, H = 1920, 1080

# Where the level buttons sit on each chapter's map: centres in px of the 1080p screen, level 1
# first; the fifth is the boss. The path runs through them in this order.
MAP_NODES = {
    "Chapter1": [(300, 800), (640, 640), (960, 790), (1290, 640), (1610, 470)],
    "Chapter2": [(280, 560), (600, 760), (940, 600), (1270, 780), (1620, 560)],
    "Chapter3": [(300, 880), (660, 770), (1010, 860), (1330, 680), (1580, 430)],
}
VARIANTS = ("", "_hard", "_hell", "_locked")


class Tinted:
    """A palette seen through a mode's light: every colour passed through `tint`."""

    def __init__(self, pal, tint):
        self.colors = {k: tint(v) for k, v in pal.colors.items()}

    def __getitem__(self, key):
        return self.colors[key]


def grey(c):
    r, g, b = S.rgb(c)
    y = 0.3 * r + 0.59 * g + 0.11 * b
    return S.hexc(y, y, y)


def tints(sc):
    """How each look changes a colour: Hard toward dusk, Hell toward blood red, locked to grey."""
    return {
        "": lambda c: c,
        "_hard": lambda c: S.mix(S.shade(c, 0.9), sc["hardTint"], 0.2),
        "_hell": lambda c: S.mix(S.shade(c, 0.62), sc["hellTint"], 0.34),
        "_locked": lambda c: S.shade(S.mix(grey(c), c, 0.12), 0.55),
    }


def catmull(points, steps=16):
    """A smooth curve through the points (Catmull-Rom), as a list of samples."""
    out = []
    pts = [points[0]] + list(points) + [points[-1]]
    for i in range(1, len(pts) - 2):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[i + 1], pts[i + 2]
        for j in range(steps):
            t = j / steps
            t2, t3 = t * t, t * t * t
            out.append(tuple(0.5 * (2 * p1[k] + (-p0[k] + p2[k]) * t + (2 * p0[k] - 5 * p1[k] + 4 * p2[k] - p3[k]) * t2
                                    + (-p0[k] + 3 * p1[k] - 3 * p2[k] + p3[k]) * t3) for k in range(2)))
    out.append(points[-1])
    return out


def near_path(samples, x, y, reach):
    return any((x - a) ** 2 + (y - b) ** 2 < reach * reach for a, b in samples[::3])


def dashes(samples, length, gap):
    """Short segments along a curve, for a dashed centre line or rail ties."""
    out, run, on, start = [], 0.0, True, samples[0]
    for a, b in zip(samples, samples[1:]):
        d = math.dist(a, b)
        run += d
        if on and run >= length:
            out.append((start, b))
            on, run = False, 0.0
        elif not on and run >= gap:
            on, run, start = True, 0.0, b
    return out


# ---------------------------------------------------------------- the logo

# Letters on a 120 px tall grid: (advance width, stroke paths).
LETTERS = {
    "S": (92, ["M80,20 Q70,6 46,6 Q14,6 14,33 Q14,56 47,60 Q82,64 82,89 Q82,114 46,114 Q20,114 10,98"]),
    "T": (92, ["M6,10 H86", "M46,10 V114"]),
    "O": (100, ["M50,6 Q90,6 90,60 Q90,114 50,114 Q10,114 10,60 Q10,6 50,6 Z"]),
    "R": (94, ["M16,114 V8 H50 Q82,8 82,36 Q82,63 50,63 H16", "M50,63 L84,114"]),
    "M": (104, ["M12,114 V8 L52,66 L92,8 V114"]),
    "V": (94, ["M8,8 L47,114 L86,8"]),
    "A": (94, ["M8,114 L47,8 L86,114", "M24,78 H70"]),
    "L": (82, ["M16,6 V112 H76"]),
    "E": (86, ["M80,8 H16 V112 H80", "M16,60 H68"]),
}


def logo(ui, sc):
    """ "Stormvale": STORM in storm-steel, VALE in gold, a lightning bolt struck behind them."""
    w, h = 1280, 360
    svg = S.Svg(w, h)
    scale, spacing, weight = 1.3, 10, 27
    word = "STORMVALE"
    total = sum(LETTERS[c][0] for c in word) * scale + spacing * (len(word) - 1)
    x = (w - total) / 2
    top = 70
    bolt = [(560, 8), (470, 170), (560, 170), (440, 352), (700, 130), (600, 130), (690, 8)]
    svg.add(S.polygon(bolt, sc["logoInk"], stroke=sc["logoInk"], width=18, join="round"))
    svg.add(S.polygon(bolt, sc["lightningGlow"], stroke=sc["lightningGlow"], width=6, join="round"))
    svg.add(S.polygon([(574, 24), (500, 160), (520, 160), (590, 24)], sc["lightning"]))
    layers = [("logoInk", weight + 18, 6), ("logoInk", weight + 18, 0), (None, weight + 4, 6), (None, weight, 0)]
    placed = []
    for i, ch in enumerate(word):
        advance, paths = LETTERS[ch]
        placed.append((x, ch, paths, i < 5))
        x += advance * scale + spacing
    for name, width, drop in layers:
        for lx, ch, paths, storm in placed:
            if name is None:
                colour = sc["logoSteelEdge" if storm else "logoEdge"] if drop else sc["logoSteel" if storm else "logoFace"]
            else:
                colour = sc[name]
            t = f"translate({S.num(lx)},{S.num(top + drop)}) scale({S.num(scale)})"
            svg.add(S.group([S.path(d, "none", stroke=colour, width=width / scale, cap="round", join="round")
                             for d in paths], transform=t))
    # A light along the upper half of each stroke, the shine of the metal.
    for lx, ch, paths, storm in placed:
        t = f"translate({S.num(lx - 2)},{S.num(top - 3)}) scale({S.num(scale)})"
        svg.add(S.group([S.path(d, "none", stroke=sc["logoSteelLight" if storm else "logoLight"], width=6 / scale,
                                cap="round", join="round", opacity=0.85) for d in paths], transform=t))
    return svg


# ---------------------------------------------------------------- title and home

def storm_cloud(x, y, size, sc, rnd):
    puffs = [(-160, 10, 90), (-80, -30, 110), (20, -50, 130), (120, -20, 100), (200, 15, 70), (40, 20, 120)]
    parts = [S.ellipse(x + dx * size, y + (dy + 20) * size, r * size, r * 0.7 * size, sc["stormCloudDark"])
             for dx, dy, r in puffs]
    parts += [S.ellipse(x + (dx - 8) * size, y + (dy - 10) * size, r * 0.85 * size, r * 0.55 * size, sc["stormCloud"])
              for dx, dy, r in puffs]
    # The storm lights the clouds from below: a pale rim under each puff.
    parts = [S.ellipse(x + dx * size, y + (dy + 34) * size, r * 0.9 * size, r * 0.6 * size, sc["stormCloudLit"],
                       opacity=0.55) for dx, dy, r in puffs] + parts
    return S.group(parts, opacity=round(rnd.uniform(0.85, 1.0), 2))


def lightning(points, sc):
    return S.group([S.polyline(points, sc["lightningGlow"], 22, opacity=0.25),
                    S.polyline(points, sc["lightningGlow"], 10, opacity=0.6),
                    S.polyline(points, sc["lightning"], 4)])


def bolt_path(x, y, length, rnd, drift=0.0):
    pts = [(x, y)]
    for _ in range(9):
        x += rnd.uniform(-40, 40) + drift
        y += length / 9
        pts.append((x, y))
    return pts


def title(sc, chapters):
    """A storm breaking over the valley: the three chapters' lands side by side under it."""
    c1, c2, c3 = chapters
    svg = S.Svg(W, H)
    svg.add(S.rect(0, 0, W, H, svg.linear("sky", [(0, sc["stormTop"]), (0.55, sc["stormMid"]),
                                                  (1, sc["stormHorizon"])])))
    svg.add(S.circle(1340, 620, 520, svg.radial("flash", [(0, sc["lightningGlow"], 0.45), (1, sc["lightningGlow"], 0)])))
    rnd = S.Rand("title")
    svg.add(lightning(bolt_path(1340, 180, 480, rnd, 4), sc))
    branch = bolt_path(1300, 330, 220, rnd, -14)
    svg.add(lightning(branch, sc))
    svg.add(lightning(bolt_path(300, 150, 330, rnd, 10), sc))
    for i in range(9):
        x = (i + rnd.uniform(0, 1)) * W / 8 - 120
        svg.add(storm_cloud(x, rnd.uniform(40, 300), rnd.uniform(0.9, 1.5), sc, rnd))

    def haze(c, t=0.45):
        return S.mix(c, sc["stormHorizon"], t)

    # Far lands: jungle hills on the left, mesas in the middle, snow peaks and the spire right.
    hills = [(x, 760 - 60 * math.sin(x / 130) - 30 * math.sin(x / 47)) for x in range(0, 700, 10)]
    svg.add(S.polygon(hills + [(700, H), (0, H)], haze(c1["midTreeDark"], 0.3)))
    for x in range(20, 700, 46):
        y = 760 - 60 * math.sin(x / 130) - 30 * math.sin(x / 47)
        svg.add(S.circle(x, y + 6, 30, haze(c1["midTree"], 0.3)))
        svg.add(S.circle(x - 8, y - 4, 14, haze(c1["midTreeLight"], 0.3)))
    svg.add(S.polygon([(560, H), (600, 720), (760, 720), (800, 760), (980, 760), (1000, 690), (1120, 690),
                       (1160, 800), (1300, H)], haze(c2["farRidgeNear"], 0.25)))
    for y in (740, 780):
        svg.add(S.line(610, y, 790, y, haze(c2["farHaze"], 0.3), 5, opacity=0.5))
    peaks = [(1200, H), (1290, 640), (1380, 760), (1500, 560), (1600, 720), (1700, 600), (1820, 760), (W, 700), (W, H)]
    svg.add(S.polygon(peaks, haze(c3["farRidge"], 0.3)))
    for (xa, ya), (xb, yb), (xc, yc) in ((peaks[0], peaks[1], peaks[2]), (peaks[2], peaks[3], peaks[4]),
                                         (peaks[4], peaks[5], peaks[6])):
        svg.add(S.polygon([(xb, yb), (xb + (xc - xb) * 0.35, yb + (yc - yb) * 0.35), (xb, yb + 50),
                           (xb - (xb - xa) * 0.3, yb + (ya - yb) * 0.2)], sc["frostSnow"], opacity=0.8))
    # The spire stands on the highest peak.
    svg.add(S.polygon([(1440, 620), (1460, 500), (1540, 500), (1560, 620)], haze(c3["midRuin"], 0.2)))
    svg.add(S.rect(1486, 360, 28, 150, haze(c3["midRuin"], 0.2)))
    svg.add(S.polygon([(1478, 362), (1500, 270), (1522, 362)], haze(c3["midRuinDark"], 0.2)))
    for wx, wy in ((1500, 390), (1476, 530), (1524, 530)):
        svg.add(S.circle(wx, wy, 6, sc["window"]))
    # The near ground, dark under the storm, and the rain across everything.
    ground = [(x, 880 - 24 * math.sin(x / 210 + 0.4) - 10 * math.sin(x / 61)) for x in range(0, W + 1, 16)]
    svg.add(S.polygon(ground + [(W, H), (0, H)], sc["stormCloudDark"]))
    svg.add(S.polyline(ground, sc["stormCloud"], 5))
    for i in range(90):
        x, y = rnd.uniform(0, W), rnd.uniform(0, H)
        svg.add(S.line(x, y, x - 14, y + 60, sc["stormCloudLit"], 2, opacity=0.35))
    return svg


def tent(x, base, size, sc):
    w, h = 150 * size, 100 * size
    return S.group([
        S.polygon([(x - w / 2, base), (x, base - h), (x + w / 2, base)], sc["canvas"]),
        S.polygon([(x, base - h), (x + w / 2, base), (x + w * 0.12, base)], sc["canvasDark"]),
        S.polygon([(x - w * 0.12, base), (x, base - h * 0.55), (x + w * 0.12, base)], sc["woodDark"]),
        S.line(x, base - h - 14 * size, x, base - h, sc["woodDark"], 4)])


def home(sc):
    """The squad's camp on a hill at dusk; the valley and the storm clouds beyond."""
    svg = S.Svg(W, H)
    svg.add(S.rect(0, 0, W, H, svg.linear("sky", [(0, sc["duskTop"]), (0.55, sc["duskMid"]),
                                                  (0.85, sc["duskHorizon"])])))
    svg.add(S.circle(1380, 660, 420, svg.radial("sun", [(0, sc["duskSun"], 0.8), (0.3, sc["duskSun"], 0.3),
                                                        (1, sc["duskSun"], 0)])))
    svg.add(S.circle(1380, 660, 90, sc["duskSun"]))
    rnd = S.Rand("home")
    for i in range(6):
        x, y = rnd.uniform(0, W), rnd.uniform(80, 360)
        svg.add(S.ellipse(x, y, rnd.uniform(160, 300), 18, sc["duskMid"], opacity=0.5))
        svg.add(S.ellipse(x + 40, y - 8, 120, 8, sc["duskHorizon"], opacity=0.4))
    for base, colour, waves in ((700, "hillFar", (130, 40, 0.2)), (790, "hillMid", (190, 34, 1.4))):
        pts = [(x, base - waves[1] * math.sin(x / waves[0] + waves[2]) - 14 * math.sin(x / 37))
               for x in range(0, W + 1, 12)]
        svg.add(S.polygon(pts + [(W, H), (0, H)], sc[colour]))
    hill = [(x, 860 - 70 * math.exp(-((x - 420) / 420) ** 2) - 40 * math.exp(-((x - 1600) / 300) ** 2))
            for x in range(0, W + 1, 12)]
    svg.add(S.polygon(hill + [(W, H), (0, H)], sc["hillNear"]))
    svg.add(S.polyline(hill, sc["groundLit"], 5))
    # The camp on the left: tents, the flag, a radio mast, crates and the fire.
    svg.add(S.group([S.line(250, 820, 250, 470, sc["woodDark"], 8),
                     S.path("M254,480 Q300,470 340,490 Q380,510 420,496 V566 Q380,580 340,560 Q300,540 254,552 Z",
                            sc["flag"]),
                     S.polygon([(330, 500), (306, 540), (322, 540), (300, 570), (346, 528), (330, 528), (346, 500)],
                               sc["logoFace"])]))
    svg.add(tent(430, 800, 1.3, sc))
    svg.add(tent(640, 812, 1.0, sc))
    svg.add(S.polygon([(90, 820), (112, 520), (120, 520), (142, 820)], sc["metal"]))
    for y in range(560, 820, 50):
        svg.add(S.line(100, y + 40, 134, y, sc["metal"], 3))
    svg.add(S.circle(116, 510, 8, sc["flag"]))
    for x, y, s in ((760, 820, 44), (800, 820, 36), (776, 784, 34)):
        svg.add(S.rect(x - s / 2, y - s, s, s, sc["wood"]))
        svg.add(S.rect(x - s / 2, y - s, s, 5, sc["canvas"], opacity=0.6))
    svg.add(S.circle(560, 850, 110, svg.radial("fire", [(0, sc["fireLight"], 0.6), (1, sc["fire"], 0)])))
    svg.add(S.path("M540,858 Q536,830 552,812 Q556,830 566,820 Q580,840 574,858 Z", sc["fire"]))
    svg.add(S.path("M550,858 Q550,840 560,832 Q570,846 566,858 Z", sc["fireLight"]))
    # A watchtower on the far right hill with a lit window.
    svg.add(S.group([S.polygon([(1560, 840), (1590, 600), (1650, 600), (1680, 840)], sc["ground"]),
                     S.rect(1570, 560, 100, 50, sc["ground"]), S.polygon([(1560, 562), (1620, 520), (1680, 562)],
                                                                         sc["hillNear"]),
                     S.rect(1606, 572, 28, 20, sc["window"])]))
    return svg


# ---------------------------------------------------------------- the chapter maps

class ChapterMap:
    """One chapter's level-select map, drawn from its palette (tinted for the mode)."""

    def __init__(self, pal, sc, chapter, variant):
        self.p = Tinted(pal, tints(sc)[variant])
        self.sc = sc
        self.chapter, self.variant = chapter, variant
        self.nodes = MAP_NODES[chapter]
        start = (self.nodes[0][0] - 360, self.nodes[0][1] + 120)
        self.path = catmull([start] + self.nodes)

    def draw(self):
        svg = S.Svg(W, H)
        getattr(self, "ground_" + self.chapter.lower())(svg)
        self.trail(svg)
        for i, (x, y) in enumerate(self.nodes):
            # A clearing under each node, so the button sits on the map rather than on a tree.
            r = 86 if i == 4 else 66
            svg.add(S.ellipse(x, y + 16, r, r * 0.45, self.p["outline"], opacity=0.35))
        self.mood(svg)
        # A soft vignette, darker at the edges where the screen's bars sit.
        svg.add(S.rect(0, 0, W, 150, svg.linear("top", [(0, self.p["outline"], 0.55), (1, self.p["outline"], 0)])))
        svg.add(S.rect(0, H - 150, W, 150, svg.linear("bottom", [(0, self.p["outline"], 0), (1, self.p["outline"], 0.55)])))
        return svg

    def trail(self, svg):
        p = self.p
        if self.chapter == "Chapter2":
            # The rail line is the path: ties, then the two rails.
            for a, b in dashes(self.path, 6, 16):
                dx, dy = b[0] - a[0], b[1] - a[1]
                n = math.hypot(dx, dy) or 1
                ox, oy = -dy / n * 20, dx / n * 20
                svg.add(S.line(a[0] + ox, a[1] + oy, a[0] - ox, a[1] - oy, p["woodDark"], 8))
            for side in (-11, 11):
                rail = []
                for a, b in zip(self.path, self.path[1:]):
                    dx, dy = b[0] - a[0], b[1] - a[1]
                    n = math.hypot(dx, dy) or 1
                    rail.append((a[0] - dy / n * side, a[1] + dx / n * side))
                svg.add(S.polyline(rail, p["outline"], 7))
                svg.add(S.polyline(rail, p["metalLight"], 3))
            return
        edge, fill, mark = {
            "Chapter1": (p["soilDark"], p["canvas"], p["woodLight"]),
            "Chapter3": (p["soilDeep"], p["soil"], p["lampGlow"]),
        }[self.chapter]
        svg.add(S.polyline(self.path, p["outline"], 46, opacity=0.5))
        svg.add(S.polyline(self.path, edge, 40))
        svg.add(S.polyline(self.path, fill, 30))
        for a, b in dashes(self.path, 14, 18):
            svg.add(S.line(*a, *b, mark, 6, opacity=0.9))

    def scatter(self, count, seed, clear, draw, area=(60, 180, W - 60, H - 60)):
        """`count` details placed at random where they keep `clear` px off the path and nodes."""
        rnd = S.Rand(self.chapter + seed)
        placed = []
        tries = 0
        while len(placed) < count and tries < count * 30:
            tries += 1
            x, y = rnd.uniform(area[0], area[2]), rnd.uniform(area[1], area[3])
            if near_path(self.path, x, y, clear) or any(math.dist((x, y), n) < clear + 60 for n in self.nodes):
                continue
            placed.append((x, y, rnd.uniform(0.75, 1.25)))
        placed.sort(key=lambda t: t[1])  # farther up is drawn first
        return [draw(x, y, s) for x, y, s in placed]

    # ------------------------------------------------------------ Greenhollow: jungle and river

    def ground_chapter1(self, svg):
        p = self.p
        svg.add(S.rect(0, 0, W, H, svg.linear("land", [(0, p["midTree"]), (1, p["grassDark"])])))
        for x, y, r in ((400, 300, 300), (1300, 900, 360), (1700, 250, 260)):
            svg.add(S.ellipse(x, y, r, r * 0.6, p["grass"], opacity=0.35))
        river = catmull([(1100, -40), (1000, 260), (1160, 520), (1080, 760), (1180, 1120)])
        # In Hell the river runs with fire.
        bank, deep, water, shine = ((self.sc["hellShade"], self.sc["hellTint"], self.sc["hellLava"], self.sc["hellLavaCore"])
                                    if self.variant == "_hell" else (p["soilDark"], p["iceDark"], p["ice"], p["iceLight"]))
        svg.add(S.polyline(river, bank, 88))
        svg.add(S.polyline(river, deep, 76))
        svg.add(S.polyline(river, water, 52))
        svg.add(S.polyline([(x - 12, y) for x, y in river], shine, 6, opacity=0.6))

        def tree(x, y, s):
            return S.group([S.rect(x - 5 * s, y - 6 * s, 10 * s, 22 * s, p["woodDark"]),
                            S.circle(x, y - 20 * s, 30 * s, p["nearFoliage"]),
                            S.circle(x - 8 * s, y - 28 * s, 20 * s, p["plant"]),
                            S.circle(x - 12 * s, y - 34 * s, 8 * s, p["plantLight"])])
        svg.add(self.scatter(70, "trees", 70, tree))
        # The ruined outpost the boss holds: broken walls round the last node.
        bx, by = self.nodes[4]
        for dx, dy, w, h in ((-150, -40, 60, 70), (110, -60, 70, 90), (-100, 60, 40, 40), (130, 50, 50, 36)):
            svg.add(S.rect(bx + dx, by + dy, w, h, p["concrete"], stroke=p["outline"], width=3))
            svg.add(S.rect(bx + dx, by + dy, w, 10, p["stoneLight"]))
        svg.add(S.polygon([(bx + 150, by - 60), (bx + 168, by - 200), (bx + 176, by - 200), (bx + 194, by - 60)],
                          p["metalDark"]))

    # ------------------------------------------------------------ Redmesa: canyon and railway

    def ground_chapter2(self, svg):
        p = self.p
        svg.add(S.rect(0, 0, W, H, svg.linear("land", [(0, p["soilTop"]), (1, p["soil"])])))
        rnd = S.Rand("dunes")
        for _ in range(14):
            x, y = rnd.uniform(0, W), rnd.uniform(150, H)
            svg.add(S.ellipse(x, y, rnd.uniform(120, 260), rnd.uniform(20, 40), p["grass"], opacity=0.25))

        def mesa(x, y, s):
            top = [(x - 70 * s, y), (x - 40 * s, y - 26 * s), (x + 30 * s, y - 30 * s), (x + 80 * s, y - 6 * s),
                   (x + 50 * s, y + 18 * s), (x - 30 * s, y + 20 * s)]
            face = [(x - 70 * s, y), (x - 30 * s, y + 20 * s), (x + 50 * s, y + 18 * s), (x + 80 * s, y - 6 * s),
                    (x + 80 * s, y + 40 * s), (x + 50 * s, y + 66 * s), (x - 30 * s, y + 68 * s), (x - 70 * s, y + 46 * s)]
            return S.group([S.polygon(face, p["soilDark"], stroke=p["outline"], width=3),
                            S.line(x - 66 * s, y + 30 * s, x + 78 * s, y + 26 * s, p["soilDeep"], 3, opacity=0.6),
                            S.path(S.smooth_closed(top), p["grassDark"], stroke=p["outline"], width=3),
                            S.ellipse(x - 10 * s, y - 8 * s, 40 * s, 10 * s, p["grass"], opacity=0.8)])

        def cactus(x, y, s):
            return S.group([S.path(f"M{x - 9 * s},{y - 16 * s} V{y - 24 * s} M{x + 9 * s},{y - 20 * s} V{y - 30 * s}",
                                   "none", stroke=p["plantDark"], width=6 * s),
                            S.line(x - 9 * s, y - 18 * s, x + 9 * s, y - 22 * s, p["plantDark"], 6 * s),
                            S.line(x, y, x, y - 40 * s, p["plant"], 9 * s)])
        svg.add(self.scatter(12, "mesas", 130, mesa))
        svg.add(self.scatter(40, "cacti", 60, cactus))
        # The depot and its water tower at the boss node.
        bx, by = self.nodes[4]
        svg.add(S.rect(bx + 90, by - 120, 150, 90, p["wood"], stroke=p["outline"], width=3))
        svg.add(S.polygon([(bx + 80, by - 118), (bx + 165, by - 170), (bx + 250, by - 118)], p["woodDark"],
                          stroke=p["outline"], width=3))
        svg.add(S.rect(bx - 200, by - 170, 70, 50, p["wood"], rx=6, stroke=p["outline"], width=3))
        for lx in (-196, -140):
            svg.add(S.line(bx + lx, by - 120, bx + lx + (8 if lx < -170 else -8), by - 40, p["woodDark"], 6))

    # ------------------------------------------------------------ Frostspire: up the mountain at night

    def ground_chapter3(self, svg):
        p = self.p
        svg.add(S.rect(0, 0, W, H, svg.linear("sky", [(0, p["skyTop"]), (0.4, p["skyHorizon"]),
                                                      (0.41, p["grassDark"]), (1, p["soilTop"])])))
        rnd = S.Rand("mapStars")
        for _ in range(60):
            svg.add(S.circle(rnd.uniform(0, W), rnd.uniform(0, 380), rnd.uniform(1, 2.5), p["star"],
                             opacity=round(rnd.uniform(0.4, 0.9), 2)))
        svg.add(S.circle(300, 140, 50, p["star"]))
        range_ = [(0, 460), (160, 300), (330, 420), (560, 220), (760, 400), (980, 260), (1200, 420), (1420, 180),
                  (1660, 380), (1820, 280), (W, 360)]
        svg.add(S.polygon(range_ + [(W, 520), (0, 520)], p["farRidge"]))
        for (xa, ya), (xb, yb), (xc, yc) in zip(range_, range_[1:], range_[2:]):
            if yb < ya and yb < yc:
                svg.add(S.polygon([(xb, yb), (xb + (xc - xb) * 0.4, yb + (yc - yb) * 0.4), (xb, yb + 70),
                                   (xb - (xb - xa) * 0.35, yb + (ya - yb) * 0.35)], p["cloud"]))
        hills = catmull([(0, 520), (500, 470), (1000, 540), (1500, 460), (W, 500)])
        svg.add(S.polygon(hills + [(W, H), (0, H)], p["grassDark"]))
        svg.add(S.polyline(hills, p["grass"], 6))

        def pine(x, y, s):
            return S.group([S.polygon([(x - 26 * s, y), (x, y - 70 * s), (x + 26 * s, y)], p["plantDark"]),
                            S.polygon([(x - 18 * s, y - 30 * s), (x, y - 90 * s), (x + 18 * s, y - 30 * s)], p["plant"]),
                            S.polygon([(x, y - 90 * s), (x + 12 * s, y - 50 * s), (x - 4 * s, y - 58 * s)], p["grass"])])
        svg.add(self.scatter(55, "pines", 70, pine, area=(40, 560, W - 40, H - 40)))
        # Lanterns along the trail, the warm lights that lead the way up.
        for a, _ in dashes(self.path, 2, 150)[1:]:
            svg.add(S.circle(a[0] + 30, a[1] - 20, 22, p["lampGlow"], opacity=0.25))
            svg.add(S.rect(a[0] + 26, a[1] - 26, 8, 12, p["lampLight"], rx=2))
        # The fortress and its spire above the boss node.
        bx, by = self.nodes[4]
        for dx, w, h in ((-210, 60, 140), (130, 70, 120), (-120, 260, 80)):
            svg.add(S.rect(bx + dx, by - 60 - h, w, h, p["midRuin"], stroke=p["outline"], width=3))
        svg.add(S.rect(bx + 40, by - 380, 46, 300, p["midRuin"], stroke=p["outline"], width=3))
        svg.add(S.polygon([(bx + 32, by - 380), (bx + 63, by - 480), (bx + 94, by - 380)], p["midRuinDark"],
                          stroke=p["outline"], width=3))
        for wx, wy in ((-190, -150), (150, -140), (-60, -110), (20, -110), (56, -330), (56, -250)):
            svg.add(S.rect(bx + wx, by + wy, 14, 20, p["windowLight"], rx=6))

    def mood(self, svg):
        """What the mode does to the land: dusk for Hard, embers and cracks for Hell."""
        p, sc = self.p, self.sc
        if self.variant == "_hard":
            svg.add(S.rect(0, 0, W, H, svg.linear("dusk", [(0, sc["hardDusk"], 0.25), (1, sc["hardShade"], 0.2)])))
        elif self.variant == "_hell":
            rnd = S.Rand(self.chapter + "hell")
            for _ in range(14):
                x, y = rnd.uniform(60, W - 60), rnd.uniform(200, H - 80)
                if near_path(self.path, x, y, 60):
                    continue
                crack = [(x, y)]
                for _ in range(4):
                    x += rnd.uniform(-40, 40)
                    y += rnd.uniform(10, 30)
                    crack.append((x, y))
                svg.add(S.polyline(crack, sc["hellLava"], 9, opacity=0.35))
                svg.add(S.polyline(crack, sc["hellLavaCore"], 3))
            for _ in range(60):
                svg.add(S.circle(rnd.uniform(0, W), rnd.uniform(0, H), rnd.uniform(2, 5), sc["hellEmber"],
                                 opacity=round(rnd.uniform(0.4, 0.9), 2)))
            svg.add(S.rect(0, 0, W, H, svg.radial("heat", [(0, sc["hellLava"], 0), (1, sc["hellShade"], 0.55)], r=0.75)))
        elif self.variant == "_locked":
            svg.add(S.rect(0, 0, W, H, p["outline"], opacity=0.3))


def build(palettes):
    sc = palettes["Screens"]
    chapters = [palettes[f"Chapter{i}"] for i in (1, 2, 3)]
    out = {"Screens/title": title(sc, chapters), "Screens/logo": logo(palettes["Interface"], sc),
           "Screens/home": home(sc)}
    for i, pal in enumerate(chapters, 1):
        for variant in VARIANTS:
            out[f"Screens/map_chapter{i}{variant}"] = ChapterMap(pal, sc, f"Chapter{i}", variant).draw()
    return out
