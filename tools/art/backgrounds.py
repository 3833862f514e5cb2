"""The chapter backgrounds: parallax layers one 1080p screen (1920 x 1080 px) each, drawn to tile
horizontally. Ridges and canopies are sums of sines with a whole number of waves per layer, and
every scattered shape that crosses an edge is drawn again one layer-width over, so the right edge
continues into the left. Farther layers are paler, cooler and flatter in contrast.

Scroll factors (camera speed): sky 0.02, far 0.15, mid 0.5, near 0.8, fore 1.2.
"""
import math

import svg as S

W, H = 1920, 1080


def ridge(base, waves, step=8):
    """A skyline y(x) = base - sum(a * sin(k x + phase)), periodic over W."""
    out = []
    for i in range(W // step + 1):
        x = i * step
        y = base
        for k, a, phase in waves:
            y -= a * math.sin(2 * math.pi * k * x / W + phase)
        out.append((x, y))
    return out


def wrapped(draw, x, reach):
    """draw(x) and, where the shape reaches past an edge, its copy one layer-width over."""
    out = [draw(x)]
    if x - reach < 0:
        out.append(draw(x + W))
    if x + reach > W:
        out.append(draw(x - W))
    return out


class Backgrounds:
    def __init__(self, pal, chapter):
        self.p = pal
        self.chapter = chapter

    def sky(self):
        p = self.p
        svg = S.Svg(W, H)
        svg.add(S.rect(0, 0, W, H, svg.linear("sky", [(0, p["skyTop"]), (0.62, p["skyHorizon"]),
                                                      (1, p["farHaze"])])))
        glow = svg.radial("sun", [(0, p["sunGlow"], 0.9), (0.35, p["sunGlow"], 0.35), (1, p["sunGlow"], 0)],
                          cx=0.5, cy=0.5, r=0.5)
        svg.add(wrapped(lambda x: S.circle(x, 170, 520, glow), 320, 520))
        svg.add(S.circle(320, 170, 70, p["sunGlow"], opacity=0.85))
        svg.add(S.circle(320, 170, 52, p["cloud"]))
        rnd = S.Rand(self.chapter + "clouds")
        for i in range(7):
            x = (i + rnd.uniform(0.1, 0.9)) * W / 7
            y = rnd.uniform(110, 420)
            size = rnd.uniform(0.7, 1.3) * (1.25 - y / 800)
            svg.add(wrapped(lambda cx: self.cloud(cx, y, size, rnd.next()), x, 190 * size))
        return svg

    def cloud(self, x, y, size, tilt):
        """A flat-bottomed cumulus: a shaded base and lit puffs."""
        p = self.p
        puffs = [(-120, 0, 60), (-60, -30, 70), (10, -50, 85), (85, -25, 65), (140, 5, 45)]
        shade = [S.ellipse(x + dx * size, y + (dy + 12) * size, r * size, r * 0.8 * size, p["cloudShade"])
                 for dx, dy, r in puffs]
        lit = [S.ellipse(x + (dx - 6) * size, y + (dy - 4 - tilt * 6) * size, r * 0.92 * size, r * 0.72 * size,
                         p["cloud"]) for dx, dy, r in puffs]
        base = S.rect(x - 150 * size, y + 5 * size, 320 * size, 40 * size, p["cloudShade"], rx=20 * size)
        return S.group(shade + [base] + lit, opacity=0.9)

    def far(self):
        """Misty ranges: a hazy back ridge and a nearer one, fading into mist at their feet."""
        p = self.p
        svg = S.Svg(W, H)
        back = ridge(560, [(2, 60, 0.3), (3, 45, 1.9), (5, 30, 0.8), (9, 16, 2.4), (14, 7, 0.2)])
        svg.add(S.polygon(back + [(W, H), (0, H)], p["farRidge"]))
        # Lit slopes: the ridge nudged up and left, in the haze colour, so peaks catch the light.
        lit = [(x, y) for x, y in back]
        svg.add(S.polyline(lit, p["farHaze"], 4, opacity=0.6))
        front = ridge(700, [(3, 55, 2.2), (4, 40, 0.1), (7, 24, 1.3), (11, 12, 0.7), (17, 6, 1.1)])
        svg.add(S.polygon(front + [(W, H), (0, H)], p["farRidgeNear"]))
        svg.add(S.polyline(front, p["farRidge"], 3, opacity=0.7))
        svg.add(S.rect(0, 640, W, H - 640, svg.linear("mist", [(0, p["farHaze"], 0), (0.5, p["farHaze"], 0.55),
                                                               (1, p["farHaze"], 0.8)])))
        return svg

    def mid(self):
        """The jungle's tree line with the outpost's old watchtower and a radio mast above it."""
        p = self.p
        svg = S.Svg(W, H)
        rnd = S.Rand(self.chapter + "mid")
        svg.add(wrapped(lambda x: self.watchtower(x, 560), 560, 120))
        svg.add(wrapped(lambda x: self.mast(x, 470), 1480, 80))
        # Emergent trees standing out of the canopy.
        for x in (250, 1010, 1750):
            svg.add(wrapped(lambda cx: self.tall_tree(cx, 700, rnd.uniform(0.9, 1.2)), x, 160))
        canopy = ridge(760, [(4, 26, 0.4), (6, 18, 2.0), (13, 10, 1.2), (23, 6, 0.5)])
        svg.add(S.polygon(canopy + [(W, H), (0, H)], p["midTreeDark"]))
        # Crowns along the line: dark body, lit cap up and left.
        count = 32
        for i in range(count):
            x = (i + 0.5) * W / count
            y = canopy[min(len(canopy) - 1, int(x / 8))][1]
            r = 34 + 18 * math.sin(i * 2.3) ** 2
            svg.add(wrapped(lambda cx: S.circle(cx, y + 6, r, p["midTreeDark"]), x, r))
        for i in range(count):
            x = (i + 0.5) * W / count
            y = canopy[min(len(canopy) - 1, int(x / 8))][1]
            r = 34 + 18 * math.sin(i * 2.3) ** 2
            svg.add(wrapped(lambda cx: S.ellipse(cx - r * 0.2, y - r * 0.05, r * 0.7, r * 0.55, p["midTree"]), x, r))
            svg.add(wrapped(lambda cx: S.ellipse(cx - r * 0.35, y - r * 0.3, r * 0.35, r * 0.22, p["midTreeLight"]),
                            x, r))
        svg.add(S.rect(0, 860, W, H - 860, svg.linear("midMist", [(0, p["midTreeDark"], 0),
                                                                  (1, p["farHaze"], 0.35)])))
        return svg

    def watchtower(self, x, top):
        p = self.p
        legs = [S.polygon([(x - 70, 900), (x - 56, 900), (x - 34, top + 40), (x - 44, top + 40)], p["midRuinDark"]),
                S.polygon([(x + 70, 900), (x + 56, 900), (x + 34, top + 40), (x + 44, top + 40)], p["midRuinDark"])]
        braces = [S.line(x - 60, 860, x + 48, 720, p["midRuinDark"], 7), S.line(x + 60, 860, x - 48, 720, p["midRuinDark"], 7),
                  S.line(x - 46, 700, x + 40, top + 60, p["midRuinDark"], 6)]
        cabin = [S.rect(x - 64, top, 128, 58, p["midRuin"]),
                 S.rect(x - 50, top + 14, 36, 22, p["midRuinDark"]), S.rect(x + 4, top + 14, 36, 22, p["midRuinDark"]),
                 # the roof, half torn away
                 S.polygon([(x - 82, top + 2), (x - 20, top - 40), (x + 40, top - 22), (x + 30, top - 8),
                            (x + 76, top + 2)], p["midRuinDark"])]
        return S.group(legs + braces + cabin)

    def mast(self, x, top):
        p = self.p
        parts = [S.polygon([(x - 40, 860), (x - 26, 860), (x - 3, top), (x + 3, top), (x + 26, 860), (x + 40, 860)],
                           p["midRuinDark"])]
        for y in range(top + 60, 820, 70):
            half = 5 + 34 * (y - top) / (860 - top)
            parts.append(S.line(x - half, y, x + half, y + 50, p["midRuin"], 3))
            parts.append(S.line(x + half, y, x - half, y + 50, p["midRuin"], 3))
        # The dish hangs off at an angle: no one has fixed it.
        parts.append(S.group([S.ellipse(0, 0, 34, 12, p["midRuin"]), S.line(0, 0, 0, -26, p["midRuin"], 3)],
                             transform=f"translate({S.num(x + 22)},{S.num(top + 70)}) rotate(35)"))
        return S.group(parts)

    def tall_tree(self, x, base, size):
        p = self.p
        h = 260 * size
        trunk = S.polygon([(x - 10 * size, base + 80), (x + 10 * size, base + 80), (x + 5 * size, base - h),
                           (x - 4 * size, base - h)], p["midTreeDark"])
        crowns = []
        for dx, dy, r in ((-60, -10, 58), (50, -5, 54), (0, -40, 70), (-20, 10, 50), (30, 20, 46)):
            crowns.append(S.ellipse(x + dx * size, base - h + dy * size, r * size, r * 0.7 * size, p["midTreeDark"]))
        for dx, dy, r in ((-64, -18, 38), (40, -14, 36), (-10, -54, 50)):
            crowns.append(S.ellipse(x + dx * size, base - h + dy * size, r * size, r * 0.6 * size, p["midTree"]))
        return S.group([trunk] + crowns)

    def near(self):
        """Big trunks, palms and bushes just behind the play field: dark and sparse, so they
        frame the action without standing in it."""
        p = self.p
        svg = S.Svg(W, H)
        svg.add(wrapped(lambda x: self.palm(x, 960, 1.0, -8), 180, 260))
        svg.add(wrapped(lambda x: self.palm(x, 980, 0.8, 6), 1180, 220))
        svg.add(wrapped(lambda x: self.trunk(x), 760, 120))
        svg.add(wrapped(lambda x: self.trunk(x), 1640, 120))
        bush = ridge(960, [(5, 22, 0.9), (8, 14, 2.6), (19, 8, 0.3)], step=8)
        svg.add(S.polygon(bush + [(W, H), (0, H)], p["nearFoliageDark"]))
        rnd = S.Rand(self.chapter + "near")
        for i in range(18):
            x = (i + rnd.uniform(0.2, 0.8)) * W / 18
            y = bush[min(len(bush) - 1, int(x / 8))][1]
            r = rnd.uniform(30, 52)
            svg.add(wrapped(lambda cx: S.ellipse(cx, y + 4, r, r * 0.7, p["nearFoliage"]), x, r))
            svg.add(wrapped(lambda cx: S.ellipse(cx - r * 0.3, y - r * 0.15, r * 0.45, r * 0.25,
                                                 p["nearFoliageLight"]), x, r))
        for i in range(6):
            x = (i + 0.5) * W / 6 + 40
            svg.add(wrapped(lambda cx: self.fern(cx, 1000, p["nearFoliage"]), x, 90))
        return svg

    def palm(self, x, base, size, lean):
        p = self.p
        h = 520 * size
        top = (x + lean * 6 * size, base - h)
        trunk = S.path(f"M{S.num(x - 14 * size)},{S.num(base + 120)} Q{S.num(x + lean * 8)},{S.num(base - h / 2)} "
                       f"{S.num(top[0] - 6 * size)},{S.num(top[1])} L{S.num(top[0] + 6 * size)},{S.num(top[1])} "
                       f"Q{S.num(x + lean * 8 + 14 * size)},{S.num(base - h / 2)} {S.num(x + 14 * size)},{S.num(base + 120)} Z",
                       p["nearTrunk"])
        rings = [S.line(x - 12 * size + lean * (i / 8) * 5, base - i * h / 9, x + 12 * size + lean * (i / 8) * 5,
                        base - i * h / 9 - 4, p["nearFoliageDark"], 3) for i in range(1, 9)]
        fronds = []
        for angle, length in ((-170, 200), (-140, 230), (-100, 170), (-60, 230), (-20, 210), (10, 160), (160, 170)):
            a = math.radians(angle)
            tip = (top[0] + math.cos(a) * length * size, top[1] + math.sin(a) * length * size * 0.6 + 90 * size)
            mid = (top[0] + math.cos(a) * length * size * 0.5, top[1] + math.sin(a) * length * size * 0.5 - 10 * size)
            nx, ny = -math.sin(a) * 26 * size, math.cos(a) * 26 * size
            fronds.append(S.path(f"M{S.num(top[0])},{S.num(top[1])} Q{S.num(mid[0] + nx)},{S.num(mid[1] + ny)} "
                                 f"{S.num(tip[0])},{S.num(tip[1])} Q{S.num(mid[0] - nx)},{S.num(mid[1] - ny)} "
                                 f"{S.num(top[0])},{S.num(top[1])} Z", p["nearFoliage"]))
        return S.group([trunk] + rings + fronds)

    def trunk(self, x):
        """A broad rain-forest trunk rising out of frame, with buttress roots."""
        p = self.p
        bark = S.mix(p["nearTrunk"], p["farRidgeNear"], 0.3)
        body = S.path(f"M{x - 70},1080 Q{x - 40},980 {x - 34},900 L{x - 24},0 L{x + 24},0 L{x + 30},900 "
                      f"Q{x + 46},980 {x + 90},1080 Z", bark)
        lit = S.rect(x - 26, 0, 12, 900, p["nearFoliageDark"], opacity=0.8)
        vine = S.path(f"M{x + 20},0 Q{x - 30},200 {x + 10},380 Q{x + 40},520 {x - 12},700", None,
                      stroke=p["nearFoliage"], width=8)
        leaves = [S.ellipse(x + dx, y, 16, 8, p["nearFoliage"]) for dx, y in ((-18, 160), (14, 300), (22, 440),
                                                                              (-6, 600))]
        return S.group([body, lit, vine] + leaves)

    def fern(self, x, y, colour):
        leaves = []
        for angle in (-160, -125, -90, -55, -20):
            a = math.radians(angle)
            tip = (x + math.cos(a) * 90, y + math.sin(a) * 70)
            leaves.append(S.path(f"M{S.num(x)},{S.num(y)} Q{S.num((x + tip[0]) / 2 - math.sin(a) * 16)},"
                                 f"{S.num((y + tip[1]) / 2 + math.cos(a) * 16)} {S.num(tip[0])},{S.num(tip[1])} "
                                 f"Q{S.num((x + tip[0]) / 2)},{S.num((y + tip[1]) / 2)} {S.num(x)},{S.num(y)} Z",
                                 colour))
        return S.group(leaves)

    def fore(self):
        """A sparse, half-transparent frame of leaves in front of the play, moving faster than
        it: vines from the top, fern fronds at the bottom. It never covers the middle."""
        p = self.p
        svg = S.Svg(W, H)
        parts = []
        for x, length in ((140, 300), (1260, 220)):
            parts += wrapped(lambda cx: self.vine(cx, length), x, 60)
        for x in (420, 1560):
            parts += wrapped(lambda cx: S.group([self.fern(cx, H + 30, p["foreLeaf"])],
                                                transform=f"translate({S.num(cx)},{H}) scale(1.8) "
                                                          f"translate({S.num(-cx)},{-H})"), x, 180)
        svg.add(S.group(parts, opacity=0.55))
        return svg

    def vine(self, x, length):
        p = self.p
        stem = S.path(f"M{x},0 Q{x + 30},{length * 0.4} {x - 6},{length * 0.7} Q{x - 20},{length * 0.85} {x + 4},{length}",
                      None, stroke=p["foreLeaf"], width=7)
        leaves = []
        for i in range(1, 7):
            t = i / 7
            lx, ly = x + 10 * math.sin(t * 5), length * t
            side = 1 if i % 2 else -1
            leaves.append(S.ellipse(lx + side * 16, ly, 20, 9, p["foreLeaf"]))
        return S.group([stem] + leaves)

    def all(self):
        prefix = f"Backgrounds/{self.chapter}/"
        return {prefix + "sky": self.sky(), prefix + "far": self.far(), prefix + "mid": self.mid(),
                prefix + "near": self.near(), prefix + "fore": self.fore()}


def build(palettes):
    # The other chapters' layers build on this module's helpers.
    import backgrounds_frostspire
    import backgrounds_redmesa
    out = Backgrounds(palettes["Chapter1"], "Chapter1").all()
    out.update(backgrounds_redmesa.build(palettes))
    out.update(backgrounds_frostspire.build(palettes))
    return out
