"""Chapter 2's parallax layers, Redmesa: a sun-baked canyon with a rail depot. Flat-topped mesas
where chapter 1 has rounded ridges, a rail line on a rock shelf with a trestle over a gap, a
water tower and the depot, then saguaros and telegraph poles close by. The sun stands high, so
tops are lit and faces fall into shade.
"""
import math

import svg as S
from backgrounds import W, H, Backgrounds, ridge, wrapped


def mesa_line(base, mesas, noise, step=8):
    """A skyline of flat-topped mesas: each (centre, half top, side, height) is a trapezoid,
    measured around the layer's wrap so the right edge continues into the left."""
    out = []
    for i in range(W // step + 1):
        x = i * step
        lift = 0
        for c, top, side, h in mesas:
            d = abs((x - c + W / 2) % W - W / 2)
            if d <= top:
                lift = max(lift, h)
            elif d <= top + side:
                # Steep at the rim, spreading into a talus slope at the foot.
                t = (d - top) / side
                lift = max(lift, h * (1 - t) ** 1.8)
        y = base - lift
        for k, a, phase in noise:
            y -= a * math.sin(2 * math.pi * k * x / W + phase)
        out.append((x, y))
    return out


class Redmesa(Backgrounds):
    def sky(self):
        p = self.p
        svg = S.Svg(W, H)
        svg.add(S.rect(0, 0, W, H, svg.linear("sky", [(0, p["skyTop"]), (0.58, p["skyHorizon"]),
                                                      (1, p["farHaze"])])))
        glow = svg.radial("sun", [(0, p["sunGlow"], 0.95), (0.3, p["sunGlow"], 0.4), (1, p["sunGlow"], 0)])
        svg.add(wrapped(lambda x: S.circle(x, 110, 620, glow), 1180, 620))
        svg.add(S.circle(1180, 110, 84, p["sunGlow"], opacity=0.7))
        svg.add(S.circle(1180, 110, 62, "#ffffff"))
        # Thin high streaks: no rain in them.
        rnd = S.Rand(self.chapter + "streaks")
        for i in range(9):
            x = (i + rnd.uniform(0.1, 0.9)) * W / 9
            y = rnd.uniform(140, 460)
            length = rnd.uniform(220, 420)
            svg.add(wrapped(lambda cx: S.group([
                S.ellipse(cx, y, length / 2, 9, p["cloud"], opacity=0.55),
                S.ellipse(cx + length * 0.12, y - 6, length * 0.3, 6, "#ffffff", opacity=0.5),
                S.ellipse(cx - length * 0.1, y + 7, length * 0.35, 5, p["cloudShade"], opacity=0.5)]),
                x, length / 2))
        # A heat haze over the horizon.
        svg.add(S.rect(0, 640, W, 200, svg.linear("haze", [(0, p["farHaze"], 0), (0.5, "#ffffff", 0.35),
                                                            (1, p["farHaze"], 0)])))
        return svg

    def far(self):
        p = self.p
        svg = S.Svg(W, H)
        back = mesa_line(700, [(140, 90, 60, 190), (620, 160, 90, 120), (1130, 70, 40, 250),
                               (1560, 200, 110, 150)], [(3, 8, 0.4), (11, 3, 1.7)])
        svg.add(S.polygon(back + [(W, H), (0, H)], p["farRidge"]))
        svg.add(S.polyline(back, S.shade(p["farHaze"], 1.1), 4, opacity=0.7))
        front = mesa_line(820, [(380, 120, 80, 210), (900, 60, 30, 300), (1000, 40, 50, 140),
                                (1620, 150, 120, 180)], [(4, 6, 2.1), (13, 3, 0.6)])
        svg.add(S.polygon(front + [(W, H), (0, H)], p["farRidgeNear"]))
        # Strata across the front mesas, only where the rock stands above them.
        for y, colour, t in ((650, p["farHaze"], 0.35), (700, p["farRidge"], 0.6), (760, p["farHaze"], 0.25)):
            run = None
            for x, top in front:
                if top < y - 6 and run is None:
                    run = x
                elif top >= y - 6 and run is not None:
                    svg.add(S.line(run + 6, y, x - 6, y, colour, 5, opacity=t))
                    run = None
            if run is not None:
                svg.add(S.line(run + 6, y, W, y, colour, 5, opacity=t))
        svg.add(S.polyline(front, S.shade(p["farHaze"], 1.1), 3, opacity=0.6))
        svg.add(S.rect(0, 700, W, H - 700, svg.linear("dust", [(0, p["farHaze"], 0), (0.6, p["farHaze"], 0.55),
                                                                (1, p["farHaze"], 0.8)])))
        return svg

    def mid(self):
        """The rail line on a rock shelf, a trestle over a gap, the depot and its water tower."""
        p = self.p
        svg = S.Svg(W, H)
        rock, dark, lit = p["midTree"], p["midTreeDark"], p["midTreeLight"]
        deck = 760
        gap0, gap1 = 760, 1180
        # Hoodoos behind the shelf.
        for x, h, w in ((120, 190, 46), (420, 140, 38), (1420, 210, 52), (1700, 120, 34)):
            svg.add(wrapped(lambda cx: self.hoodoo(cx, deck + 10, h, w), x, w + 20))
        svg.add(wrapped(lambda x: self.water_tower(x, deck), 330, 110))
        svg.add(wrapped(lambda x: self.depot(x, deck), 1500, 190))
        # The shelf: level where the rails run, dropping into a gap the trestle crosses.
        edge = ridge(deck + 4, [(7, 3, 0.3), (19, 2, 1.1)])
        shelf = []
        for x, y in edge:
            if gap0 + 40 < x < gap1 - 40:
                t = min(x - gap0 - 40, gap1 - 40 - x) / 60
                y += min(1, t) * 200
            shelf.append((x, y))
        svg.add(S.polygon(shelf + [(W, H), (0, H)], rock))
        svg.add(S.polyline([(x, y) for x, y in shelf], lit, 6))
        for y in (830, 880, 940):
            svg.add(S.line(0, y, gap0 + 30, y + 2, dark, 4, opacity=0.6))
            svg.add(S.line(gap1 - 30, y + 2, W, y, dark, 4, opacity=0.6))
        svg.add(self.trestle(gap0, gap1, deck))
        # Rails and sleepers over the whole width: the spacing divides the layer.
        for x in range(0, W, 24):
            svg.add(S.rect(x, deck - 4, 14, 6, S.shade(p["woodDark"], 0.9)))
        svg.add(S.rect(0, deck - 9, W, 4, p["metal"]))
        svg.add(S.rect(0, deck - 9, W, 1.5, p["metalLight"], opacity=0.8))
        svg.add(S.rect(0, 900, W, H - 900, svg.linear("midDust", [(0, p["farHaze"], 0), (1, p["farHaze"], 0.45)])))
        return svg

    def hoodoo(self, x, base, h, w):
        p = self.p
        body = S.path(f"M{x - w},{base} Q{x - w * 0.5},{base - h * 0.5} {x - w * 0.45},{base - h} "
                      f"L{x + w * 0.5},{base - h} Q{x + w * 0.55},{base - h * 0.4} {x + w},{base} Z", p["midTreeDark"])
        cap = S.ellipse(x, base - h, w * 0.8, 14, p["midTree"])
        lit = S.ellipse(x - w * 0.1, base - h - 4, w * 0.6, 7, p["midTreeLight"])
        bands = [S.line(x - w * 0.5, base - h * f, x + w * 0.5, base - h * f, p["midTree"], 4, opacity=0.7)
                 for f in (0.35, 0.6)]
        return S.group([body] + bands + [cap, lit])

    def trestle(self, x0, x1, deck):
        p = self.p
        wood, dark = p["woodDark"], S.shade(p["woodDark"], 0.8)
        parts = []
        foot = deck + 260
        step = 70
        for x in range(x0, x1 + 1, step):
            parts.append(S.rect(x - 5, deck, 10, foot - deck, wood))
            if x + step <= x1:
                for y in range(deck + 10, foot - 40, 60):
                    parts.append(S.line(x, y, x + step, y + 60, dark, 4))
                    parts.append(S.line(x + step, y, x, y + 60, dark, 4))
        parts.append(S.rect(x0 - 10, deck, x1 - x0 + 20, 14, wood))
        parts.append(S.rect(x0 - 10, deck, x1 - x0 + 20, 3, p["woodLight"], opacity=0.6))
        return S.group(parts)

    def water_tower(self, x, deck):
        p = self.p
        wood, dark, lit = p["wood"], p["woodDark"], p["woodLight"]
        top = deck - 250
        legs = [S.polygon([(x - 60, deck), (x - 48, deck), (x - 36, top + 100), (x - 44, top + 100)], dark),
                S.polygon([(x + 60, deck), (x + 48, deck), (x + 36, top + 100), (x + 44, top + 100)], dark),
                S.line(x - 54, deck - 10, x + 40, top + 110, dark, 5), S.line(x + 54, deck - 10, x - 40, top + 110, dark, 5)]
        tank = [S.rect(x - 64, top + 30, 128, 76, S.mix(wood, p["midTree"], 0.45), rx=6),
                S.rect(x - 64, top + 30, 20, 76, S.mix(lit, p["midTree"], 0.4), rx=6),
                S.line(x - 64, top + 52, x + 64, top + 52, dark, 4), S.line(x - 64, top + 84, x + 64, top + 84, dark, 4),
                S.polygon([(x - 74, top + 32), (x, top - 6), (x + 74, top + 32)], S.mix(dark, p["midTree"], 0.3)),
                # The spout swung out over the rails.
                S.polyline([(x + 58, top + 96), (x + 92, top + 120), (x + 92, top + 150)], dark, 8)]
        return S.group(legs + tank)

    def depot(self, x, deck):
        p = self.p
        wall = S.mix(p["midRuin"], p["wood"], 0.3)
        parts = [S.rect(x - 170, deck - 150, 340, 150, wall),
                 S.rect(x - 170, deck - 150, 340, 8, S.shade(wall, 1.2)),
                 S.polygon([(x - 190, deck - 146), (x - 150, deck - 200), (x + 150, deck - 200), (x + 190, deck - 146)],
                           p["midRuinDark"]),
                 S.rect(x - 60, deck - 250, 120, 56, wall),
                 S.polygon([(x - 74, deck - 246), (x, deck - 290), (x + 74, deck - 246)], p["midRuinDark"]),
                 # The platform's awning on posts.
                 S.polygon([(x - 200, deck - 92), (x + 200, deck - 92), (x + 220, deck - 74), (x - 220, deck - 74)],
                           p["midRuinDark"])]
        for px in (-200, -100, 0, 100, 200):
            parts.append(S.rect(x + px - 4, deck - 76, 8, 76, p["midRuinDark"]))
        for wx in (-130, -70, 40, 100):
            parts.append(S.rect(x + wx, deck - 136, 30, 36, p["midRuinDark"]))
            parts.append(S.rect(x + wx + 3, deck - 133, 24, 12, S.mix(p["windowLight"], wall, 0.55)))
        parts.append(S.circle(x, deck - 222, 14, S.mix(p["canvas"], wall, 0.3)))
        parts.append(S.line(x, deck - 222, x, deck - 232, p["midRuinDark"], 3))
        parts.append(S.line(x, deck - 222, x + 8, deck - 222, p["midRuinDark"], 3))
        return S.group(parts)

    def near(self):
        p = self.p
        svg = S.Svg(W, H)
        poles = 4
        top = 560
        wire = S.mix(p["nearTrunk"], p["nearFoliage"], 0.3)
        for i in range(poles):
            x0 = i * W / poles + 90
            x1 = x0 + W / poles
            for dy in (0, 26):
                svg.add(S.path(f"M{S.num(x0)},{top + 20 + dy} Q{S.num((x0 + x1) / 2)},{top + 110 + dy} "
                               f"{S.num(x1)},{top + 20 + dy}", None, stroke=wire, width=3, opacity=0.7))
            svg.add(wrapped(lambda cx: self.pole(cx, top, 1000), x0, 60))
        cactus = S.mix(p["plantDark"], p["nearFoliageDark"], 0.55)
        svg.add(wrapped(lambda x: self.saguaro(x, 1000, 1.25, cactus), 380, 120))
        svg.add(wrapped(lambda x: self.saguaro(x, 1010, 0.85, cactus), 1260, 100))
        svg.add(wrapped(lambda x: self.saguaro(x, 1000, 1.05, cactus), 1840, 110))
        ground = ridge(990, [(3, 18, 0.5), (7, 10, 1.9), (17, 5, 0.7)])
        svg.add(S.polygon(ground + [(W, H), (0, H)], p["nearFoliageDark"]))
        rnd = S.Rand(self.chapter + "near")
        for i in range(11):
            x = (i + rnd.uniform(0.2, 0.8)) * W / 11
            y = ground[min(len(ground) - 1, int(x / 8))][1]
            r = rnd.uniform(28, 60)
            svg.add(wrapped(lambda cx: self.boulder(cx, y + 12, r), x, r * 1.3))
        for i in range(8):
            x = (i + 0.3) * W / 8
            svg.add(wrapped(lambda cx: self.scrub(cx, 1010, p["nearFoliageLight"]), x, 70))
        return svg

    def pole(self, x, top, base):
        p = self.p
        wood = p["nearTrunk"]
        return S.group([S.rect(x - 8, top, 16, base - top, wood),
                        S.rect(x - 8, top, 5, base - top, S.mix(wood, p["nearFoliageLight"], 0.5)),
                        S.rect(x - 46, top + 14, 92, 10, wood), S.rect(x - 36, top + 40, 72, 8, wood),
                        S.circle(x - 40, top + 12, 5, p["canvasDark"]), S.circle(x + 40, top + 12, 5, p["canvasDark"])])

    def saguaro(self, x, base, size, colour):
        p = self.p
        w = 30 * size
        h = 330 * size
        lit = S.mix(colour, p["plant"], 0.35)
        parts = [S.rect(x - w / 2, base - h, w, h + 20, colour, rx=w / 2)]
        for side, y, reach, up in ((-1, 0.55, 70, 120), (1, 0.4, 60, 150)):
            ax = x + side * (w / 2 + reach * size * 0.5)
            ay = base - h * y
            parts.append(S.path(f"M{S.num(x)},{S.num(ay)} H{S.num(ax)} V{S.num(ay - up * size)}", None,
                                stroke=colour, width=w * 0.8, cap="round"))
            parts.append(S.line(ax - w * 0.18, ay - 6, ax - w * 0.18, ay - up * size, lit, 4))
        parts.append(S.line(x - w * 0.22, base - h + 16, x - w * 0.22, base, lit, 5))
        return S.group(parts)

    def boulder(self, x, y, r):
        p = self.p
        body = S.path(S.smooth_closed([(x - r * 1.2, y), (x - r * 0.9, y - r * 0.8), (x - r * 0.1, y - r * 1.05),
                                       (x + r * 0.8, y - r * 0.7), (x + r * 1.2, y)]), p["nearFoliage"])
        lit = S.ellipse(x - r * 0.3, y - r * 0.7, r * 0.5, r * 0.18, p["nearFoliageLight"])
        return S.group([body, lit])

    def scrub(self, x, y, colour):
        """A tuft of dry grass: tapered blades fanning out of one root."""
        blades = []
        for a, length in ((-160, 50), (-135, 66), (-112, 58), (-90, 72), (-68, 60), (-45, 64), (-22, 48)):
            t = math.radians(a)
            tip = (x + math.cos(t) * length, y + math.sin(t) * length * 0.8)
            n = (-math.sin(t) * 5, math.cos(t) * 5)
            blades.append(S.polygon([(x + n[0], y + n[1]), tip, (x - n[0], y - n[1])], colour))
        return S.group(blades)

    def fore(self):
        """Clumps of dry grass at the bottom edge, half transparent."""
        p = self.p
        svg = S.Svg(W, H)
        parts = []
        for x in (260, 1500):
            parts += wrapped(lambda cx: S.group([self.scrub(cx + dx, H + 10, p["foreLeaf"]) for dx in (-60, 0, 70)],
                                                transform=f"translate({S.num(cx)},{H}) scale(2.2) "
                                                          f"translate({S.num(-cx)},{-H})"), x, 260)
        svg.add(S.group(parts, opacity=0.55))
        return svg


def build(palettes):
    return Redmesa(palettes["Chapter2"], "Chapter2").all()
