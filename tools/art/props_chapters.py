"""Chapter 2's and chapter 3's own props. Like every prop they stand on the bottom edge of their
picture (the icicles hang from the top edge), centred, with the same dark outline.

Chapter 2, the rail depot in the canyon: track that joins end to end, an ore cart, a semaphore
signal with lit lamps, saguaro and barrel cacti, a sandstone boulder. Chapter 3, the fortress
at night: an ice-bound crate, a burning brazier and an iron lamp (the warm lights the dark
levels are read by), a war banner, a snow pile, a spiked barricade and icicles.
"""
import math

import svg as S
from props import OUT, U, Props


class RedmesaProps(Props):
    def rail_track(self):
        """Two units of track seen from the side; sleepers every half unit, so pieces join."""
        p = self.p
        w, h = 2 * U, U // 2
        svg = S.Svg(w, h)
        for x in range(16, w, 32):
            svg.add(S.rect(x - 11, 14, 22, 16, p["woodDark"], rx=2, stroke=p["outline"], width=2))
            svg.add(S.rect(x - 9, 16, 18, 3, p["wood"]))
        svg.add(S.rect(-2, 8, w + 4, 8, p["metal"], stroke=p["outline"], width=2))
        svg.add(S.rect(0, 9, w, 2.5, p["metalLight"]))
        for x in range(16, w, 32):
            svg.add(S.rect(x - 4, 15, 8, 3, p["metalDark"]))
        return svg

    def mine_cart(self):
        p = self.p
        w, h = 2 * U, int(1.25 * U)
        svg = S.Svg(w, h)
        body = S.mix(p["rust"], p["metal"], 0.3)
        # The load: ore heaped over the rim, a few gold nuggets in it.
        svg.add(S.path("M18,30 Q30,6 54,14 Q70,2 88,12 Q104,8 112,30 Z", p["stoneDark"], stroke=p["outline"], width=OUT))
        for x, y, r in ((40, 18, 7), (62, 12, 6), (84, 17, 7), (100, 24, 5)):
            svg.add(S.circle(x, y, r, p["stone"]))
            svg.add(S.circle(x - r * 0.3, y - r * 0.3, r * 0.4, p["stoneLight"]))
        for x, y in ((52, 22), (76, 20)):
            svg.add(S.polygon([(x - 5, y), (x, y - 5), (x + 6, y - 1), (x + 2, y + 4)], p["hazard"],
                              stroke=p["outline"], width=1.5))
        svg.add(S.polygon([(8, 28), (w - 8, 28), (w - 20, h - 20), (20, h - 20)], body, stroke=p["outline"], width=OUT))
        svg.add(S.polygon([(12, 31), (w - 12, 31), (w - 14, 38), (14, 38)], S.shade(body, 1.3)))
        svg.add(S.line(22, 46, w - 22, 46, S.shade(body, 0.7), 3))
        for x in (24, w / 2, w - 24):
            svg.add(S.line(x, 32, x + (4 if x < w / 2 else -4 if x > w / 2 else 0), h - 22, S.shade(body, 0.7), 3))
        for x, y in ((18, 34), (w - 18, 34), (26, h - 25), (w - 26, h - 25)):
            svg.add(S.circle(x, y, 2.2, p["metalDark"]))
        for x in (34, w - 34):
            svg.add(S.circle(x, h - 14, 13, p["metalDark"], stroke=p["outline"], width=OUT))
            svg.add(S.circle(x, h - 14, 5, p["metal"]))
            svg.add(S.line(x - 9, h - 14, x + 9, h - 14, p["metal"], 2))
        return svg

    def signal_post(self):
        """A semaphore on a tall post; its red lamp is lit, a warm beacon in the dust."""
        p = self.p
        w, h = U, 3 * U
        svg = S.Svg(w, h)
        svg.add(S.circle(44, 58, 30, svg.radial("glow", [(0, p["signalRed"], 0.55), (1, p["signalRed"], 0)])))
        svg.add(S.rect(20, 20, 10, h - 20, p["metalDark"], stroke=p["outline"], width=2))
        svg.add(S.rect(22, 22, 3, h - 26, p["metal"]))
        for y in range(60, h - 10, 16):
            svg.add(S.line(14, y, 20, y, p["metalDark"], 2.5))
        svg.add(S.line(14, 54, 14, h - 8, p["metalDark"], 2.5))
        # The arm, raised to "stop": red with a white band.
        svg.add(S.group([S.rect(0, -6, 36, 12, p["signalRed"], rx=2, stroke=p["outline"], width=2),
                         S.rect(24, -6, 6, 12, "#ffffff")], transform="translate(26,26) rotate(-30)"))
        svg.add(S.rect(34, 44, 22, 36, p["metalDark"], rx=5, stroke=p["outline"], width=2))
        svg.add(S.circle(45, 54, 6, p["signalRed"]))
        svg.add(S.circle(43.5, 52.5, 2.2, "#ffffff", opacity=0.8))
        svg.add(S.circle(45, 70, 6, S.shade(p["signalGreen"], 0.45)))
        svg.add(S.rect(12, h - 10, 26, 10, p["stone"], rx=3, stroke=p["outline"], width=2))
        return svg

    def cactus(self):
        p = self.p
        w, h = U, 2 * U
        svg = S.Svg(w, h)
        green, dark, light = p["plant"], p["plantDark"], p["plantLight"]
        arms = [("M20,70 H12 Q8,70 8,64 V44", 9), ("M44,56 H52 Q56,56 56,50 V30", 9)]
        for d, _ in arms:
            svg.add(S.path(d, "none", stroke=p["outline"], width=14 + 2 * OUT, cap="round"))
        svg.add(S.rect(22, 14, 20, h - 12, p["outline"], rx=10))
        for d, _ in arms:
            svg.add(S.path(d, "none", stroke=green, width=14, cap="round"))
        svg.add(S.rect(25, 17, 14, h - 16, green, rx=7))
        svg.add(S.line(29, 24, 29, h - 6, light, 3))
        svg.add(S.line(36, 24, 36, h - 6, dark, 2.5))
        svg.add(S.line(8, 46, 8, 62, light, 2.5))
        svg.add(S.line(54, 32, 54, 48, dark, 2.5))
        svg.add(S.circle(32, 18, 4, p["signalRed"]))
        return svg

    def cactus_small(self):
        p = self.p
        svg = S.Svg(U, U)
        svg.add(S.ellipse(32, 42, 20, 21, p["plant"], stroke=p["outline"], width=OUT))
        for dx in (-10, 0, 10):
            svg.add(S.path(f"M{32 + dx},{24} Q{32 + dx * 1.6},{42} {32 + dx},{61}", "none", stroke=p["plantDark"], width=2))
        svg.add(S.ellipse(24, 34, 4, 8, p["plantLight"], opacity=0.9))
        for a in range(0, 360, 72):
            t = math.radians(a)
            svg.add(S.ellipse(32 + 5 * math.cos(t), 20 + 4 * math.sin(t), 4, 3, S.mix(p["signalRed"], "#ffffff", 0.35),
                              stroke=p["outline"], width=1))
        svg.add(S.circle(32, 20, 2.5, p["hazard"]))
        svg.add(S.rect(10, U - 6, 44, 6, p["soilDark"], rx=3))
        return svg

    def rock(self):
        p = self.p
        w, h = int(1.5 * U), U
        svg = S.Svg(w, h)
        outline = [(6, h - 2), (10, 26), (30, 10), (62, 8), (86, 24), (90, h - 2)]
        svg.add(S.path(S.smooth_closed(outline), p["soilTop"], stroke=p["outline"], width=OUT))
        svg.add(S.path("M16,30 Q34,14 60,14 Q78,16 84,28 Q60,24 16,30 Z", S.shade(p["soilTop"], 1.25)))
        for y, colour in ((38, p["soil"]), (50, p["soilDark"])):
            svg.add(S.path(f"M12,{y} Q48,{y - 4} 86,{y + 1}", "none", stroke=colour, width=3))
        return svg

    def all(self):
        pre = "Props/Chapter2/"
        return {pre + "rail_track": self.rail_track(), pre + "mine_cart": self.mine_cart(),
                pre + "signal_post": self.signal_post(), pre + "cactus": self.cactus(),
                pre + "cactus_small": self.cactus_small(), pre + "rock": self.rock()}


class FrostspireProps(Props):
    def ice_crate(self):
        """A supply crate frozen into a block of ice: breaks like a crate, reads as cold."""
        p = self.p
        svg = S.Svg(U, U)
        svg.add(S.rect(3, 3, U - 6, U - 6, p["ice"], rx=6, stroke=p["outline"], width=OUT))
        svg.add(S.rect(13, 15, U - 26, U - 26, S.mix(p["wood"], p["ice"], 0.55), rx=2))
        svg.add(S.line(15, U - 13, U - 15, 17, S.mix(p["woodDark"], p["ice"], 0.5), 4))
        svg.add(S.polygon([(6, 6), (U - 6, 6), (U - 12, 14), (12, 14)], p["iceLight"], opacity=0.9))
        svg.add(S.polygon([(U - 6, 6), (U - 6, U - 6), (U - 12, U - 12), (U - 12, 14)], p["iceDark"], opacity=0.8))
        svg.add(S.line(14, 22, 22, 14, "#ffffff", 3, opacity=0.9))
        svg.add(S.line(16, 30, 30, 16, "#ffffff", 2, opacity=0.6))
        svg.add(S.polyline([(40, 36), (46, 44), (44, 52)], p["iceDark"], 1.5))
        svg.add(S.rect(3, 3, U - 6, 8, p["grassLight"], rx=4))
        return svg

    def flame(self, cx, base, size, svg, name):
        p = self.p
        svg.add(S.circle(cx, base - size * 0.6, size * 1.6,
                         svg.radial(name, [(0, p["lampGlow"], 0.7), (0.5, p["lampGlow"], 0.25), (1, p["lampGlow"], 0)])))
        outer = (f"M{cx - size * 0.7},{base} Q{cx - size},{base - size * 0.6} {cx - size * 0.3},{base - size * 1.2} "
                 f"Q{cx - size * 0.2},{base - size * 0.7} {cx},{base - size * 1.6} Q{cx + size * 0.6},{base - size} "
                 f"{cx + size * 0.4},{base - size * 0.5} Q{cx + size * 0.8},{base - size * 0.7} {cx + size * 0.7},{base} Z")
        svg.add(S.path(outer, p["signalRed"], stroke=p["outline"], width=2))
        svg.add(S.path(f"M{cx - size * 0.45},{base} Q{cx - size * 0.5},{base - size * 0.6} {cx},{base - size * 1.1} "
                       f"Q{cx + size * 0.5},{base - size * 0.6} {cx + size * 0.45},{base} Z", p["hazard"]))
        svg.add(S.ellipse(cx, base - size * 0.25, size * 0.25, size * 0.35, p["lampLight"]))

    def brazier(self):
        p = self.p
        w, h = U, int(1.5 * U)
        svg = S.Svg(w, h)
        self.flame(32, 40, 22, svg, "glow")
        for x0, x1 in ((18, 10), (46, 54), (32, 32)):
            svg.add(S.line(x0, 48, x1, h - 3, p["outline"], 7))
            svg.add(S.line(x0, 48, x1, h - 3, p["metalDark"], 3.5))
        svg.add(S.path("M8,36 H56 Q54,52 32,54 Q10,52 8,36 Z", p["metalDark"], stroke=p["outline"], width=OUT))
        svg.add(S.rect(8, 34, 48, 6, p["metal"], rx=2, stroke=p["outline"], width=2))
        svg.add(S.path("M14,42 H50 Q46,48 32,49", "none", stroke=S.mix(p["lampGlow"], p["metalDark"], 0.5), width=2))
        for x in (20, 32, 44):
            svg.add(S.rect(x - 3, 32, 6, 3, p["lampGlow"]))
        return svg

    def lamp(self):
        """The fortress's iron lamp post, snow on its cap."""
        p = self.p
        w, h = U, 3 * U
        svg = S.Svg(w, h)
        svg.add(S.circle(32, 40, 34, svg.radial("glow", [(0, p["lampGlow"], 0.6), (1, p["lampGlow"], 0)])))
        svg.add(S.rect(27, 56, 10, h - 64, p["metalDark"], stroke=p["outline"], width=2))
        svg.add(S.rect(29, 58, 3, h - 68, p["metal"]))
        svg.add(S.polygon([(20, 26), (44, 26), (40, 56), (24, 56)], p["lampLight"], stroke=p["outline"], width=2))
        svg.add(S.polygon([(27, 30), (37, 30), (35, 52), (29, 52)], "#ffffff", opacity=0.8))
        svg.add(S.polygon([(14, 28), (32, 12), (50, 28)], p["metalDark"], stroke=p["outline"], width=2))
        svg.add(S.path("M16,26 Q32,8 48,26 Q32,20 16,26 Z", p["grass"]))
        svg.add(S.rect(20, 54, 24, 6, p["metalDark"], rx=2, stroke=p["outline"], width=1.5))
        svg.add(S.rect(18, h - 12, 28, 12, p["stone"], rx=3, stroke=p["outline"], width=2))
        svg.add(S.rect(18, h - 12, 28, 4, p["grass"], rx=2))
        return svg

    def banner(self):
        """The fortress's war banner: crimson, swallow-tailed, a white spire on it."""
        p = self.p
        w, h = U, 3 * U
        svg = S.Svg(w, h)
        svg.add(S.rect(6, 8, 7, h - 8, p["woodDark"], stroke=p["outline"], width=2))
        svg.add(S.rect(4, 16, 56, 7, p["woodDark"], rx=3, stroke=p["outline"], width=2))
        svg.add(S.circle(9.5, 8, 5, p["hazard"], stroke=p["outline"], width=2))
        cloth = "M16,23 H58 V116 L37,100 L16,116 Z"
        svg.add(S.path(cloth, p["banner"], stroke=p["outline"], width=OUT))
        svg.add(S.rect(16, 23, 42, 8, p["bannerDark"]))
        svg.add(S.path("M50,31 V106 L58,112 V31 Z", p["bannerDark"], opacity=0.7))
        svg.add(S.polygon([(37, 40), (45, 84), (29, 84)], p["grassLight"]))
        svg.add(S.rect(26, 84, 22, 6, p["grassLight"]))
        svg.add(S.circle(37, 62, 3, p["banner"]))
        svg.add(S.path("M20,92 H54", "none", stroke=p["hazard"], width=3))
        svg.add(S.path("M2,17 Q12,10 30,14 Q46,10 62,16 V20 H2 Z", p["grass"]))
        svg.add(S.rect(0, h - 10, 20, 10, p["stone"], rx=3, stroke=p["outline"], width=2))
        return svg

    def snow_pile(self):
        p = self.p
        w, h = 2 * U, int(0.75 * U)
        svg = S.Svg(w, h)
        svg.add(S.path(f"M2,{h} Q8,22 30,20 Q44,4 66,10 Q86,2 100,18 Q122,20 126,{h} Z", p["grass"],
                       stroke=p["outline"], width=OUT))
        svg.add(S.path(f"M20,{h - 2} Q40,{h - 16} 70,{h - 12} Q100,{h - 18} 118,{h - 2} Z", p["grassDark"]))
        svg.add(S.path("M30,24 Q46,10 64,14 Q82,8 96,20", "none", stroke="#ffffff", width=4))
        return svg

    def barricade(self):
        """A spiked timber barricade with snow along its beams; two units, joins end to end."""
        p = self.p
        w, h = 2 * U, U
        svg = S.Svg(w, h)
        for x in (24, 64, 104):
            svg.add(S.line(x - 20, h - 4, x + 20, 10, p["outline"], 12))
            svg.add(S.line(x + 20, h - 4, x - 20, 10, p["outline"], 12))
            svg.add(S.line(x - 20, h - 4, x + 20, 10, p["wood"], 6))
            svg.add(S.line(x + 20, h - 4, x - 20, 10, p["woodDark"], 6))
            for dx in (-20, 20):
                svg.add(S.polygon([(x + dx - 4, 14), (x + dx * 1.15, 2), (x + dx + 4, 12)], p["metalLight"],
                                  stroke=p["outline"], width=1.5))
        svg.add(S.rect(0, 30, w, 10, p["woodDark"], stroke=p["outline"], width=2))
        svg.add(S.path("M0,31 Q16,24 32,30 Q48,24 64,30 Q80,24 96,30 Q112,24 128,31 Z", p["grass"]))
        return svg

    def icicles(self):
        """Hangs from its top edge under a ceiling or ledge."""
        p = self.p
        w, h = U, U // 2
        svg = S.Svg(w, h)
        svg.add(S.rect(0, 0, w, 5, p["grass"]))
        for x, length in ((8, 18), (20, 28), (31, 14), (42, 24), (55, 18)):
            svg.add(S.polygon([(x - 5, 2), (x + 5, 2), (x, length)], p["ice"], stroke=p["outline"], width=1.5))
            svg.add(S.line(x - 2, 4, x - 0.5, length * 0.7, p["iceLight"], 1.5))
        return svg

    def all(self):
        pre = "Props/Chapter3/"
        return {pre + "ice_crate": self.ice_crate(), pre + "brazier": self.brazier(), pre + "lamp": self.lamp(),
                pre + "banner": self.banner(), pre + "snow_pile": self.snow_pile(), pre + "barricade": self.barricade(),
                pre + "icicles": self.icicles()}


def build(palettes):
    out = RedmesaProps(palettes["Chapter2"]).all()
    out.update(FrostspireProps(palettes["Chapter3"]).all())
    return out
