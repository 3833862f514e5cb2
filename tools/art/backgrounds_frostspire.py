"""Chapter 3's parallax layers, Frostspire: a snowbound mountain fortress at night. Stars and a
pale aurora over sharp snow-capped peaks, the fortress and its spire on a crag with warm lit
windows, then snow-laden pines and lamp posts close by. The moon stands at the top right, so the
snow catches its light on the right-hand slopes; the warm lamps are what the eye follows.
"""
import math

import svg as S
from backgrounds import W, H, Backgrounds, ridge, wrapped


def peaks(base, waves, step=8):
    """A skyline of sharp peaks: 1 - |sin| has a cusp at every zero, so each wave is a summit."""
    out = []
    for i in range(W // step + 1):
        x = i * step
        y = base
        for k, a, phase in waves:
            y -= a * (1 - abs(math.sin(math.pi * k * x / W + phase)))
        out.append((x, y))
    return out


class Frostspire(Backgrounds):
    def sky(self):
        p = self.p
        svg = S.Svg(W, H)
        svg.add(S.rect(0, 0, W, H, svg.linear("sky", [(0, p["skyTop"]), (0.7, p["skyHorizon"]),
                                                      (1, p["farHaze"])])))
        rnd = S.Rand(self.chapter + "stars")
        for _ in range(140):
            x, y = rnd.uniform(0, W), rnd.uniform(0, 620)
            r = rnd.uniform(1, 2.6)
            svg.add(S.circle(x, y, r, p["star"], opacity=round(rnd.uniform(0.35, 0.95), 2)))
        for _ in range(7):
            x, y = rnd.uniform(40, W - 40), rnd.uniform(40, 420)
            svg.add(S.polygon([(x, y - 9), (x + 2, y - 2), (x + 9, y), (x + 2, y + 2), (x, y + 9), (x - 2, y + 2),
                               (x - 9, y), (x - 2, y - 2)], p["star"], opacity=0.9))
        # The aurora: curtains between two waves, bright at their lower hem and fading upward.
        for name, base, height, waves, opacity in (
                ("auroraA", 300, 150, [(2, 60, 0.3), (5, 20, 1.2)], 0.5),
                ("auroraB", 420, 110, [(3, 40, 2.1), (7, 14, 0.4)], 0.35)):
            fill = svg.linear(name, [(0, p["sunGlow"], 0), (0.75, p["sunGlow"], 0.7), (1, p["sunGlow"], 0.15)])
            hem = ridge(base, waves)
            top = [(x, y - height - 30 * math.sin(4 * math.pi * x / W + 0.7)) for x, y in hem]
            svg.add(S.polygon(top + hem[::-1], fill, opacity=opacity))
            svg.add(S.polyline(hem, p["sunGlow"], 5, opacity=opacity * 0.8))
        moon = (1560, 170)
        glow = svg.radial("moonGlow", [(0, p["cloud"], 0.6), (0.4, p["cloud"], 0.18), (1, p["cloud"], 0)])
        svg.add(wrapped(lambda x: S.circle(x, moon[1], 360, glow), moon[0], 360))
        svg.add(S.circle(*moon, 64, S.mix(p["star"], p["cloud"], 0.15)))
        for dx, dy, r in ((-18, -14, 12), (20, 10, 9), (-4, 26, 7), (24, -22, 6)):
            svg.add(S.circle(moon[0] + dx, moon[1] + dy, r, p["cloud"], opacity=0.45))
        # Low drifting cloud banks catching the moonlight on their tops.
        rnd = S.Rand(self.chapter + "clouds")
        for i in range(5):
            x = (i + rnd.uniform(0.1, 0.9)) * W / 5
            y = rnd.uniform(520, 640)
            svg.add(wrapped(lambda cx: S.group([S.ellipse(cx, y, 260, 26, p["cloudShade"], opacity=0.55),
                                                S.ellipse(cx + 30, y - 10, 170, 12, p["cloud"], opacity=0.45)]),
                            x, 260))
        return svg

    def snowcaps(self, line, snowline, colour, lit, seed):
        """Snow on the summits: thick at the peaks, none in the valleys, lit on the moon's side."""
        rnd = S.Rand(seed)
        lower = []
        for x, y in line:
            t = max(0.0, min(110.0, (snowline - y) * 0.7))
            lower.append((x, y + t * (0.75 + 0.25 * math.sin(x * 0.09 + rnd.uniform(0, 0.6)))))
        parts = [S.polygon(line + lower[::-1], colour)]
        # The right-hand slope of each summit faces the moon.
        for (xa, ya), (xb, yb), (_, la), (_, lb) in zip(line, line[1:], lower, lower[1:]):
            if yb > ya + 1 and la - ya > 6:
                parts.append(S.polygon([(xa, ya), (xb, yb), (xb, min(lb, yb + (la - ya) * 0.6)),
                                        (xa, ya + (la - ya) * 0.6)], lit))
        return S.group(parts)

    def far(self):
        p = self.p
        svg = S.Svg(W, H)
        back = peaks(640, [(3, 170, 0.2), (7, 60, 1.1), (13, 18, 0.5)])
        svg.add(S.polygon(back + [(W, H), (0, H)], p["farRidge"]))
        svg.add(self.snowcaps(back, 560, S.mix(p["cloudShade"], p["farRidge"], 0.2),
                              S.mix(p["cloud"], p["farRidge"], 0.15), self.chapter + "capsBack"))
        front = peaks(800, [(4, 150, 1.7), (9, 50, 0.3), (17, 14, 2.2)])
        svg.add(S.polygon(front + [(W, H), (0, H)], p["farRidgeNear"]))
        svg.add(self.snowcaps(front, 720, S.mix(p["cloudShade"], p["farRidgeNear"], 0.1), p["cloud"],
                              self.chapter + "capsFront"))
        svg.add(S.rect(0, 720, W, H - 720, svg.linear("mist", [(0, p["farHaze"], 0), (0.6, p["farHaze"], 0.45),
                                                                (1, p["farHaze"], 0.7)])))
        return svg

    def mid(self):
        """The fortress on its crag and the tall spire that names it, pines in the snow below."""
        p = self.p
        svg = S.Svg(W, H)
        crag = ridge(820, [(2, 40, 2.4), (5, 18, 0.6), (11, 8, 1.3)])
        svg.add(wrapped(lambda x: self.fortress(x, 720), 1060, 420))
        svg.add(S.polygon(crag + [(W, H), (0, H)], p["midTreeDark"]))
        svg.add(S.polyline(crag, S.mix(p["cloudShade"], p["midTreeDark"], 0.3), 10))
        rnd = S.Rand(self.chapter + "pines")
        for i in range(22):
            x = (i + rnd.uniform(0.1, 0.9)) * W / 22
            y = crag[min(len(crag) - 1, int(x / 8))][1] + 30
            size = rnd.uniform(0.7, 1.2)
            svg.add(wrapped(lambda cx: self.pine(cx, y, size, p["midTree"], S.mix(p["cloudShade"], p["midTree"], 0.3)),
                            x, 60 * size))
        svg.add(S.rect(0, 880, W, H - 880, svg.linear("midMist", [(0, p["farHaze"], 0), (1, p["farHaze"], 0.4)])))
        return svg

    def fortress(self, x, base):
        p = self.p
        stone, dark = p["midRuin"], p["midRuinDark"]
        lit = S.mix(stone, p["cloud"], 0.3)
        window = p["windowLight"]
        parts = [S.polygon([(x - 400, base + 120), (x - 320, base - 40), (x + 300, base - 60), (x + 420, base + 120)],
                           p["midTreeDark"])]

        def tower(cx, top, w, roof):
            out = [S.rect(cx - w / 2, top, w, base - top, stone),
                   S.rect(cx + w / 2 - w * 0.28, top, w * 0.28, base - top, lit),
                   S.polygon([(cx - w / 2 - 10, top), (cx, top - roof), (cx + w / 2 + 10, top)], dark),
                   S.polygon([(cx, top - roof), (cx + w / 2 + 10, top), (cx + w * 0.15, top)],
                             S.mix(p["cloud"], dark, 0.35))]
            for wy in range(int(top) + 30, int(base) - 30, 60):
                out.append(S.rect(cx - 7, wy, 14, 22, window, rx=7))
            return out

        # The curtain wall with its crenellations.
        parts.append(S.rect(x - 300, base - 120, 600, 140, stone))
        for cx in range(x - 300, x + 300, 40):
            parts.append(S.rect(cx, base - 142, 22, 24, stone))
        parts.append(S.rect(x - 300, base - 120, 600, 8, lit))
        parts += tower(x - 270, base - 260, 80, 90)
        parts += tower(x + 250, base - 230, 70, 80)
        parts += tower(x - 90, base - 320, 96, 110)
        # The spire: the tallest thing in the chapter, with a beacon at its tip.
        parts += [S.rect(x + 40, base - 440, 60, 440, stone), S.rect(x + 82, base - 440, 18, 440, lit),
                  S.polygon([(x + 30, base - 440), (x + 70, base - 640), (x + 110, base - 440)], dark),
                  S.polygon([(x + 70, base - 640), (x + 110, base - 440), (x + 82, base - 440)],
                            S.mix(p["cloud"], dark, 0.35))]
        beacon = (x + 70, base - 470)
        parts.append(S.circle(*beacon, 46, p["lampGlow"], opacity=0.18))
        parts.append(S.rect(beacon[0] - 9, beacon[1] - 14, 18, 26, window, rx=9))
        for wx in (x - 220, x - 160, x + 150, x + 200):
            parts.append(S.rect(wx, base - 90, 16, 24, window, rx=8))
            parts.append(S.circle(wx + 8, base - 78, 26, p["lampGlow"], opacity=0.12))
        # The gate, a warm arch.
        parts.append(S.path(f"M{x - 40},{base + 20} V{base - 40} Q{x},{base - 90} {x + 40},{base - 40} V{base + 20} Z",
                            p["lampGlow"], opacity=0.75))
        parts.append(S.path(f"M{x - 30},{base + 20} V{base - 36} Q{x},{base - 76} {x + 30},{base - 36} V{base + 20} Z",
                            window))
        # Snow on the battlements.
        parts.append(S.rect(x - 302, base - 146, 604, 6, S.mix(p["cloud"], stone, 0.4), rx=3))
        return S.group(parts)

    def pine(self, x, base, size, colour, snow):
        parts = [S.rect(x - 5 * size, base - 20 * size, 10 * size, 30 * size, S.shade(colour, 0.7))]
        for i, (w, y) in enumerate(((56, 0), (44, -46), (32, -86), (20, -118))):
            y0 = base + y * size - 10 * size
            h = 64 * size
            parts.append(S.polygon([(x - w * size, y0), (x, y0 - h), (x + w * size, y0)], colour))
            parts.append(S.polygon([(x, y0 - h), (x + w * size * 0.8, y0 - h * 0.2), (x + w * size * 0.2, y0 - h * 0.25),
                                    (x - w * size * 0.3, y0 - h * 0.32)], snow))
        return S.group(parts)

    def near(self):
        p = self.p
        svg = S.Svg(W, H)
        snow_dark = S.mix(p["cloudShade"], p["nearFoliageDark"], 0.45)
        snow_lit = S.mix(p["cloud"], p["nearFoliageDark"], 0.3)
        for x, size in ((150, 1.9), (820, 1.5), (1380, 2.1)):
            svg.add(wrapped(lambda cx: self.pine(cx, 1010, size, p["nearFoliage"], snow_lit), x, 60 * size))
        svg.add(wrapped(lambda x: self.lamp_post(x, 1000), 560, 140))
        svg.add(wrapped(lambda x: self.lamp_post(x, 1000), 1720, 140))
        drift = ridge(985, [(3, 16, 1.1), (8, 9, 0.2), (15, 4, 2.0)])
        svg.add(S.polygon(drift + [(W, H), (0, H)], snow_dark))
        svg.add(S.polyline(drift, snow_lit, 8))
        return svg

    def lamp_post(self, x, base):
        """An iron lamp post; its pool of warm light is the brightest thing in the layer."""
        p = self.p
        iron = p["nearTrunk"]
        top = base - 300
        parts = [S.circle(x, top + 30, 130, p["lampGlow"], opacity=0.12),
                 S.circle(x, top + 30, 60, p["lampGlow"], opacity=0.2),
                 S.ellipse(x, base + 4, 120, 20, p["lampGlow"], opacity=0.18),
                 S.rect(x - 6, top + 40, 12, base - top - 40, iron),
                 S.rect(x - 16, base - 24, 32, 24, iron, rx=4),
                 S.polygon([(x - 20, top + 10), (x + 20, top + 10), (x + 14, top + 46), (x - 14, top + 46)],
                           p["lampLight"]),
                 S.polygon([(x - 26, top + 12), (x, top - 10), (x + 26, top + 12)], iron),
                 S.rect(x - 18, top + 44, 36, 6, iron),
                 S.ellipse(x, top - 8, 20, 6, S.mix(p["cloud"], iron, 0.3))]
        return S.group(parts)

    def fore(self):
        """Snow-laden branches reaching in from the top corners, half transparent."""
        p = self.p
        svg = S.Svg(W, H)
        parts = []
        for x, d in ((0, 1), (1300, -1)):
            parts += wrapped(lambda cx: self.branch(cx, d), x, 420)
        svg.add(S.group(parts, opacity=0.6))
        return svg

    def branch(self, x, d):
        p = self.p
        dark, snow = p["foreLeaf"], S.mix(p["cloudShade"], p["foreLeaf"], 0.35)
        parts = [S.path(f"M{x},{-10} Q{x + d * 200},{60} {x + d * 400},{40}", None, stroke=dark, width=18)]
        for i in range(1, 8):
            t = i / 8
            bx = x + d * 400 * t
            by = 10 + 70 * t * (1 - t) * 2
            parts.append(S.polygon([(bx - 40, by - 6), (bx + d * 30, by + 50), (bx + 30, by - 4)], dark))
            parts.append(S.ellipse(bx, by - 8, 36, 9, snow))
        return S.group(parts)


def build(palettes):
    return Frostspire(palettes["Chapter3"], "Chapter3").all()
