"""The interface icons, one family on a 128 px grid: glyphs inside a 12 px margin, strokes LINE px
wide with round ends and joins, corners of RADIUS px, and one ink outline OUTLINE px wide drawn
under the whole glyph so it reads on any background (a button, the sky, the dark pause screen).
Coloured parts keep the HUD's code: gold coins, cyan gems, red health."""
import math

import svg as S

G = 128
LINE = 12
OUTLINE = 6
RADIUS = 16


class Glyph:
    """The parts of one icon. Every part is drawn twice: first all the outlines in ink, then all
    the colours, so touching parts share one outline."""

    def __init__(self, ink):
        self.ink = ink
        self.parts = []

    def fill(self, make, colour):
        """make(fill, stroke, width) -> element."""
        self.parts.append((make, colour, None))
        return self

    def stroke(self, make, colour, width=LINE):
        self.parts.append((make, colour, width))
        return self

    def detail(self, make, colour):
        """Drawn after the colours, with no outline of its own (holes, marks, shading)."""
        self.parts.append((make, colour, "detail"))
        return self

    def svg(self):
        out = S.Svg(G, G)
        body = []
        for make, _, width in self.parts:
            if width is None:
                body.append(make(self.ink, self.ink, 2 * OUTLINE))
            elif width != "detail":
                body.append(make("none", self.ink, width + 2 * OUTLINE))
        for make, colour, width in self.parts:
            if width is None or width == "detail":
                body.append(make(colour, None, None))
            else:
                body.append(make("none", colour, width))
        out.add(body)
        return out


def shape(fn, *args, **fixed):
    """A part maker from one of the svg shape functions and its geometry."""
    return lambda fill, stroke, width: fn(*args, fill, stroke=stroke, width=width, **fixed)


def pointer(x, y, angle, reach):
    """A small arrowhead at (x, y) pointing along `angle` degrees."""
    t = math.radians(angle)
    return [(x + reach * math.cos(t), y + reach * math.sin(t)), (x + 9 * math.cos(t + 2.3), y + 9 * math.sin(t + 2.3)),
            (x + 9 * math.cos(t - 2.3), y + 9 * math.sin(t - 2.3))]


def lines(points):
    return lambda fill, stroke, width: S.polyline(points, stroke or fill, width or LINE)


class Icons:
    def __init__(self, ui):
        self.p = ui

    def glyph(self):
        return Glyph(self.p["ink"])

    # ------------------------------------------------------------ actions

    def fire(self):
        w = self.p["glyph"]
        g = self.glyph()
        g.stroke(shape(S.circle, 64, 64, 34), w)
        for a, b in (((64, 14), (64, 38)), ((64, 90), (64, 114)), ((14, 64), (38, 64)), ((90, 64), (114, 64))):
            g.stroke(lines([a, b]), w)
        g.fill(shape(S.circle, 64, 64, 9), self.p["health"])
        return g

    def jump(self):
        w = self.p["glyph"]
        g = self.glyph()
        g.stroke(lines([(30, 62), (64, 28), (98, 62)]), w, LINE + 2)
        g.stroke(lines([(30, 96), (64, 62), (98, 96)]), w, LINE + 2)
        return g

    def grenade(self):
        p = self.p
        g = self.glyph()
        g.fill(shape(S.ellipse, 60, 78, 32, 36), p["grenade"])
        g.fill(shape(S.rect, 44, 28, 34, 18, rx=5), p["glyphShade"])
        g.fill(shape(S.polygon, [(70, 30), (100, 44), (96, 54), (72, 44)]), p["glyphShade"])
        g.stroke(shape(S.circle, 34, 30, 10), p["coin"], 6)
        g.detail(shape(S.ellipse, 48, 66, 9, 12), p["grenadeLight"])
        g.detail(lambda f, s, w: S.group([S.line(32, 80, 88, 80, p["grenadeDark"], 4),
                                          S.line(60, 46, 60, 112, p["grenadeDark"], 4)]), None)
        return g

    def skill(self):
        g = self.glyph()
        bolt = [(72, 10), (30, 70), (58, 70), (46, 118), (98, 52), (68, 52), (84, 10)]
        g.fill(shape(S.polygon, bolt, join="round"), self.p["skill"])
        g.detail(shape(S.polygon, [(72, 18), (44, 62), (52, 62), (76, 22)]), "#ffffff")
        return g

    def potion(self):
        p = self.p
        g = self.glyph()
        flask = "M52,36 H76 V52 Q106,62 106,86 Q106,116 64,116 Q22,116 22,86 Q22,62 52,52 Z"
        g.fill(shape(S.path, flask), p["glyph"])
        g.fill(shape(S.rect, 48, 14, 32, 18, rx=5), p["coinDark"])
        g.detail(shape(S.path, "M26,80 Q64,70 102,80 Q104,112 64,112 Q24,112 26,80 Z"), p["potion"])
        g.detail(shape(S.path, "M58,84 H70 V92 H78 V102 H70 V110 H58 V102 H50 V92 H58 Z"), "#ffffff")
        g.detail(shape(S.ellipse, 40, 68, 6, 4), "#ffffff")
        return g

    def switch_gun(self):
        w = self.p["glyph"]
        g = self.glyph()
        g.stroke(lines([(22, 44), (96, 44)]), w)
        g.fill(shape(S.polygon, [(88, 24), (114, 44), (88, 64)], join="round"), w)
        g.stroke(lines([(106, 84), (32, 84)]), w)
        g.fill(shape(S.polygon, [(40, 64), (14, 84), (40, 104)], join="round"), w)
        return g

    def pause(self):
        w = self.p["glyph"]
        g = self.glyph()
        g.fill(shape(S.rect, 30, 22, 24, 84, rx=8), w)
        g.fill(shape(S.rect, 74, 22, 24, 84, rx=8), w)
        return g

    # ------------------------------------------------------------ counters

    def coin(self):
        p = self.p
        g = self.glyph()
        g.fill(shape(S.circle, 62, 66, 46), p["coinDark"])
        g.detail(shape(S.circle, 62, 62, 40), p["coin"])
        g.detail(lambda f, s, w: S.circle(62, 62, 28, "none", stroke=p["coinDark"], width=5), None)
        g.detail(shape(S.polygon, S.star_points(62, 63, 18, 8)), p["coinDark"])
        g.detail(shape(S.ellipse, 44, 42, 12, 7), p["coinLight"])
        g.fill(shape(S.polygon, [(104, 6), (108, 18), (120, 22), (108, 26), (104, 38), (100, 26), (88, 22), (100, 18)]),
               p["sparkle"])
        return g

    def gem(self):
        p = self.p
        g = self.glyph()
        g.fill(shape(S.polygon, [(34, 20), (94, 20), (118, 50), (64, 114), (10, 50)]), p["gem"])
        g.detail(shape(S.polygon, [(34, 20), (94, 20), (84, 50), (44, 50)]), p["gemLight"])
        g.detail(shape(S.polygon, [(84, 50), (118, 50), (64, 114)]), p["gemDark"])
        g.detail(shape(S.polygon, [(10, 50), (44, 50), (64, 114)]), S.shade(p["gem"], 1.25))
        return g

    def heart(self, colour=None, light=None):
        p = self.p
        g = self.glyph()
        d = "M64,112 Q16,78 14,48 Q14,18 40,16 Q58,16 64,34 Q70,16 88,16 Q114,18 114,48 Q112,78 64,112 Z"
        g.fill(shape(S.path, d), colour or p["health"])
        g.detail(shape(S.ellipse, 38, 40, 11, 8), light or p["healthLight"])
        return g

    # ------------------------------------------------------------ menus

    def back(self):
        w = self.p["glyph"]
        g = self.glyph()
        g.stroke(lines([(104, 64), (30, 64)]), w, LINE + 2)
        g.stroke(lines([(60, 30), (26, 64), (60, 98)]), w, LINE + 2)
        return g

    def settings(self):
        w = self.p["glyph"]
        g = self.glyph()
        teeth = []
        for i in range(8):
            a = i * 45
            for da, r in ((-13, 36), (-9, 50), (9, 50), (13, 36)):
                t = math.radians(a + da)
                teeth.append((64 + r * math.cos(t), 64 + r * math.sin(t)))
        hole = S.arc_points(64, 64, 15, 0, 360, 32)
        d = ("M" + " L".join(f"{S.num(x)},{S.num(y)}" for x, y in teeth) + " Z M"
             + " L".join(f"{S.num(x)},{S.num(y)}" for x, y in hole) + " Z")
        g.fill(shape(S.path, d, rule="evenodd"), w)
        return g

    def note(self, g, colour):
        g.fill(shape(S.ellipse, 40, 96, 17, 13), colour)
        g.fill(shape(S.ellipse, 90, 84, 17, 13), colour)
        g.stroke(lines([(54, 94), (54, 26), (104, 14), (104, 82)]), colour, 10)
        g.stroke(lines([(54, 44), (104, 32)]), colour, 10)

    def music(self, on):
        g = self.glyph()
        self.note(g, self.p["glyph"])
        if not on:
            g.stroke(lines([(18, 18), (110, 110)]), self.p["off"])
        return g

    def speaker(self, g):
        g.fill(shape(S.polygon, [(14, 48), (36, 48), (64, 22), (64, 106), (36, 80), (14, 80)], join="round"),
               self.p["glyph"])

    def sound(self, on):
        g = self.glyph()
        self.speaker(g)
        if on:
            g.stroke(lines(S.arc_points(66, 64, 22, -50, 50, 10)), self.p["glyph"], 10)
            g.stroke(lines(S.arc_points(66, 64, 42, -50, 50, 14)), self.p["glyph"], 10)
        else:
            g.stroke(lines([(80, 44), (112, 84)]), self.p["off"], 11)
            g.stroke(lines([(112, 44), (80, 84)]), self.p["off"], 11)
        return g

    def home(self):
        p = self.p
        g = self.glyph()
        g.fill(shape(S.polygon, [(64, 14), (116, 62), (102, 62), (102, 112), (26, 112), (26, 62), (12, 62)],
                     join="round"), p["glyph"])
        g.detail(shape(S.rect, 52, 76, 24, 36, rx=4), p["ink"])
        return g

    def play(self):
        g = self.glyph()
        g.fill(shape(S.polygon, [(36, 20), (108, 64), (36, 108)], join="round"), self.p["glyph"])
        return g

    def shop(self):
        p = self.p
        g = self.glyph()
        g.stroke(lines([(10, 24), (28, 24), (44, 86), (100, 86)]), p["glyph"], 10)
        g.fill(shape(S.polygon, [(32, 36), (116, 36), (104, 74), (42, 74)], join="round"), p["glyph"])
        g.fill(shape(S.circle, 50, 104, 10), p["glyph"])
        g.fill(shape(S.circle, 94, 104, 10), p["glyph"])
        g.detail(lambda f, s, w: S.group([S.line(x, 44, x, 66, p["glyphShade"], 4) for x in (56, 74, 92)]), None)
        return g

    def lock(self):
        p = self.p
        g = self.glyph()
        g.stroke(lines(S.arc_points(64, 50, 26, 180, 360, 16) + [(90, 62)]), p["glyph"], LINE + 2)
        g.stroke(lines([(38, 50), (38, 62)]), p["glyph"], LINE + 2)
        g.fill(shape(S.rect, 20, 56, 88, 60, rx=RADIUS), p["coin"])
        g.detail(shape(S.circle, 64, 80, 9), p["ink"])
        g.detail(shape(S.rect, 60, 82, 8, 20, rx=3), p["ink"])
        g.detail(shape(S.rect, 26, 62, 76, 8, rx=4), p["coinLight"])
        return g

    def star(self, filled):
        p = self.p
        g = self.glyph()
        points = S.star_points(64, 68, 56, 24)
        if filled:
            g.fill(shape(S.polygon, points, join="round"), p["star"])
            g.detail(shape(S.polygon, S.star_points(64, 68, 30, 13)), S.shade(p["star"], 1.3))
        else:
            g.fill(shape(S.polygon, points, join="round"), p["disabledDark"])
            g.detail(shape(S.polygon, S.star_points(64, 68, 34, 15)), p["disabled"])
        return g

    def close(self):
        g = self.glyph()
        g.stroke(lines([(28, 28), (100, 100)]), self.p["glyph"], LINE + 4)
        g.stroke(lines([(100, 28), (28, 100)]), self.p["glyph"], LINE + 4)
        return g

    def revive(self):
        """Come back to life: a heart inside a turning arrow."""
        p = self.p
        g = self.glyph()
        g.stroke(lines(S.arc_points(64, 64, 48, 160, 420, 32)), p["glyph"], 10)
        tip = S.arc_points(64, 64, 48, 420, 420, 1)[0]
        g.fill(shape(S.polygon, [(tip[0] - 14, tip[1] - 16), (tip[0] + 18, tip[1] - 4), (tip[0] - 2, tip[1] + 20)],
                     join="round"), p["glyph"])
        d = "M64,92 Q38,74 38,56 Q38,40 52,40 Q60,40 64,50 Q68,40 76,40 Q90,40 90,56 Q90,74 64,92 Z"
        g.fill(shape(S.path, d), p["health"])
        return g

    def video(self):
        """A rewarded video: a screen with a play mark."""
        p = self.p
        g = self.glyph()
        g.fill(shape(S.rect, 12, 26, 104, 72, rx=RADIUS), p["glyph"])
        g.fill(shape(S.rect, 44, 104, 40, 10, rx=5), p["glyph"])
        g.detail(shape(S.polygon, [(54, 44), (84, 62), (54, 80)]), p["ribbon"])
        return g

    # ------------------------------------------------------------ the home screen's panels

    def missions(self):
        p = self.p
        g = self.glyph()
        g.fill(shape(S.rect, 22, 16, 84, 102, rx=RADIUS), p["glyph"])
        g.fill(shape(S.rect, 44, 8, 40, 20, rx=8), p["coinDark"])
        for i, y in enumerate((48, 72, 96)):
            g.detail(lambda f, s, w, y=y: S.polyline([(34, y), (41, y + 7), (52, y - 6)], p["heal"], 6), None)
            g.detail(shape(S.rect, 60, y - 3, 34, 7, rx=3), p["glyphShade"])
        return g

    def achievements(self):
        p = self.p
        g = self.glyph()
        g.stroke(lines(S.arc_points(30, 40, 16, 90, 270, 10)), p["coin"], 9)
        g.stroke(lines(S.arc_points(98, 40, 16, -90, 90, 10)), p["coin"], 9)
        g.fill(shape(S.path, "M30,16 H98 V44 Q98,84 64,86 Q30,84 30,44 Z"), p["coin"])
        g.fill(shape(S.rect, 54, 84, 20, 16), p["coinDark"])
        g.fill(shape(S.rect, 36, 98, 56, 18, rx=6), p["coinDark"])
        g.detail(shape(S.polygon, S.star_points(64, 46, 18, 8)), p["coinLight"])
        g.detail(shape(S.rect, 38, 22, 8, 34, rx=4), p["coinLight"])
        return g

    # The achievement groups' marks, one per kind of feat (the same for every mode).

    def achieve_kills(self):
        """Enemies defeated: a gun sight."""
        p = self.p
        g = self.glyph()
        g.stroke(lines(S.arc_points(64, 64, 38, 0, 360, 32)), p["glyph"], 10)
        for a, b in (((64, 8), (64, 36)), ((64, 92), (64, 120)), ((8, 64), (36, 64)), ((92, 64), (120, 64))):
            g.stroke(lines([a, b]), p["glyph"], 10)
        g.fill(shape(S.circle, 64, 64, 12), p["health"])
        return g

    def achieve_chapter(self):
        """A chapter cleared: a flag planted on a hill."""
        p = self.p
        g = self.glyph()
        g.fill(shape(S.path, "M10,116 Q64,76 118,116 Z"), p["heal"])
        g.stroke(lines([(52, 100), (52, 14)]), p["glyph"], 9)
        g.fill(shape(S.polygon, [(56, 16), (104, 32), (56, 50)], join="round"), p["health"])
        g.detail(shape(S.polygon, [(60, 22), (88, 32), (60, 40)]), p["healthLight"])
        return g

    def _rank_badge(self, colour, light):
        g = self.glyph()
        g.fill(shape(S.path, "M64,8 L112,24 V62 Q112,100 64,120 Q16,100 16,62 V24 Z", join="round"), colour)
        g.detail(shape(S.path, "M64,18 L102,31 V44 H26 V31 Z"), light)
        return g

    def achieve_rank_a(self):
        """A stage finished with rank A: a gold shield with an A."""
        p = self.p
        g = self._rank_badge(p["coin"], p["coinLight"])
        ink = p["ink"]
        g.detail(lambda f, s, w: S.polyline([(42, 98), (64, 38), (86, 98)], ink, 11, join="round", cap="round"), None)
        g.detail(lambda f, s, w: S.polyline([(50, 78), (78, 78)], ink, 10, cap="round"), None)
        return g

    def achieve_rank_ss(self):
        """A stage finished with rank SS: a gem-blue shield with two S."""
        p = self.p
        g = self._rank_badge(p["gem"], p["gemLight"])
        ink = p["ink"]
        for x in (44, 84):
            d = (f"M{x + 14},{48} Q{x},{36} {x - 12},{50} Q{x - 14},{64} {x},{68} "
                 f"Q{x + 14},{72} {x + 12},{86} Q{x},{100} {x - 14},{88}")
            g.detail(lambda f, s, w, d=d: S.path(d, "none", stroke=ink, width=9, cap="round", join="round"), None)
        return g

    def wheel(self):
        p = self.p
        g = self.glyph()
        g.fill(shape(S.circle, 64, 68, 50), p["glyph"])
        colours = [p["health"], p["coin"], p["gem"], p["heal"]]
        for i in range(8):
            a0, a1 = i * 45 - 90, (i + 1) * 45 - 90
            pts = [(64, 68)] + S.arc_points(64, 68, 42, a0, a1, 6)
            g.detail(shape(S.polygon, pts), colours[i % 4])
        g.detail(shape(S.circle, 64, 68, 10), p["glyph"])
        g.fill(shape(S.polygon, [(52, 6), (76, 6), (64, 28)], join="round"), p["glyph"])
        return g

    def gift(self):
        p = self.p
        g = self.glyph()
        g.fill(shape(S.rect, 18, 56, 92, 60, rx=8), p["health"])
        g.fill(shape(S.rect, 12, 38, 104, 24, rx=8), p["healthLight"])
        g.fill(shape(S.path, "M62,38 Q40,4 26,20 Q20,34 62,38 Z"), p["coin"])
        g.fill(shape(S.path, "M66,38 Q88,4 102,20 Q108,34 66,38 Z"), p["coin"])
        g.detail(shape(S.rect, 56, 38, 16, 78), p["coin"])
        g.detail(shape(S.rect, 18, 62, 92, 6), p["healthDark"])
        return g

    def community(self):
        p = self.p
        g = self.glyph()
        for x, y, r, colour in ((30, 50, 14, p["glyphShade"]), (98, 50, 14, p["glyphShade"]), (64, 38, 19, p["glyph"])):
            g.fill(shape(S.path, f"M{x - r * 1.9},{y + r * 4.2} Q{x - r * 1.9},{y + r * 1.4} {x},{y + r * 1.4} "
                                 f"Q{x + r * 1.9},{y + r * 1.4} {x + r * 1.9},{y + r * 4.2} Z"), colour)
            g.fill(shape(S.circle, x, y, r), colour)
        return g

    def inventory(self):
        p = self.p
        g = self.glyph()
        g.stroke(lines(S.arc_points(64, 34, 18, 180, 360, 10)), p["glyph"], 9)
        g.fill(shape(S.path, "M24,48 Q24,34 40,34 H88 Q104,34 104,48 V104 Q104,116 92,116 H36 Q24,116 24,104 Z"),
               p["crate"])
        g.fill(shape(S.rect, 40, 68, 48, 34, rx=8), p["crateDark"])
        g.detail(shape(S.rect, 58, 64, 12, 14, rx=3), p["coin"])
        return g

    def upgrade(self):
        p = self.p
        g = self.glyph()
        g.fill(shape(S.polygon, [(64, 10), (112, 60), (84, 60), (84, 116), (44, 116), (44, 60), (16, 60)],
                     join="round"), p["heal"])
        g.detail(shape(S.polygon, [(64, 22), (96, 54), (76, 54), (76, 60), (52, 60), (52, 54), (32, 54)]),
                 p["healLight"])
        return g

    def characters(self):
        """A helmeted soldier's bust: the characters tab."""
        p = self.p
        g = self.glyph()
        g.fill(shape(S.path, "M16,118 Q18,84 46,80 H82 Q110,84 112,118 Z"), p["grenade"])
        g.fill(shape(S.circle, 64, 56, 28), p["glyphShade"])
        g.fill(shape(S.path, "M30,54 Q30,16 64,16 Q98,16 98,54 Q98,46 64,44 Q30,46 30,54 Z"), p["grenadeDark"])
        g.detail(shape(S.rect, 44, 56, 40, 10, rx=5), p["ink"])
        return g

    def guns(self):
        p = self.p
        g = self.glyph()
        g.fill(shape(S.polygon, [(8, 52), (92, 52), (92, 44), (120, 44), (120, 62), (70, 66), (64, 76), (50, 76),
                                 (46, 66), (38, 66), (28, 90), (12, 88), (18, 66), (8, 66)], join="round"), p["glyph"])
        g.fill(shape(S.polygon, [(52, 66), (68, 66), (62, 98), (48, 98)], join="round"), p["glyphShade"])
        g.detail(shape(S.rect, 14, 56, 70, 4, rx=2), p["glyphShade"])
        return g

    def items(self):
        p = self.p
        g = self.glyph()
        g.fill(shape(S.ellipse, 40, 82, 26, 30), p["grenade"])
        g.fill(shape(S.rect, 28, 40, 24, 14, rx=4), p["glyphShade"])
        g.fill(shape(S.path, "M80,40 H100 V54 Q122,62 122,86 Q122,116 90,116 Q58,116 58,86 Q58,62 80,54 Z"), p["glyph"])
        g.detail(shape(S.path, "M62,84 Q90,76 118,84 Q118,112 90,112 Q62,112 62,84 Z"), p["potion"])
        g.detail(shape(S.ellipse, 32, 72, 7, 9), p["grenadeLight"])
        return g

    def ad_free(self):
        p = self.p
        g = self.glyph()
        g.fill(shape(S.rect, 10, 26, 108, 76, rx=RADIUS), p["glyph"])
        g.detail(lambda f, s, w: S.group([S.polyline([(28, 88), (42, 42), (56, 88)], p["ink"], 9),
                                          S.line(34, 72, 50, 72, p["ink"], 8),
                                          S.path("M68,42 V88 H78 Q100,88 100,65 Q100,42 78,42 Z", "none",
                                                 stroke=p["ink"], width=9)]), None)
        g.stroke(lines([(18, 112), (110, 16)]), p["off"], 12)
        return g

    def x2_coins(self):
        p = self.p
        g = self.coin()
        g.fill(shape(S.rect, 52, 70, 72, 52, rx=14), p["ribbon"])
        g.detail(lambda f, s, w: S.group([S.line(62, 82, 78, 108, p["glyph"], 7), S.line(78, 82, 62, 108, p["glyph"], 7),
                                          S.path("M88,86 Q90,78 100,78 Q112,78 110,90 Q108,98 88,110 H112", "none",
                                                 stroke=p["glyph"], width=7)]), None)
        return g

    def daily_chest(self):
        p = self.p
        g = self.glyph()
        g.fill(shape(S.path, "M14,56 Q14,20 64,20 Q114,20 114,56 Z"), p["coinDark"])
        g.fill(shape(S.rect, 14, 56, 100, 58, rx=8), p["coinDark"])
        g.detail(shape(S.path, "M22,52 Q24,28 64,28 Q104,28 106,52 Z"), S.shade(p["coinDark"], 1.25))
        g.detail(shape(S.rect, 14, 52, 100, 10), p["coin"])
        g.detail(shape(S.rect, 26, 20, 10, 94), p["coin"])
        g.detail(shape(S.rect, 92, 20, 10, 94), p["coin"])
        g.fill(shape(S.rect, 52, 50, 24, 28, rx=5), p["coinLight"])
        g.detail(shape(S.circle, 64, 62, 4), p["ink"])
        return g

    def story_skip(self):
        p = self.p
        g = self.glyph()
        g.fill(shape(S.polygon, [(12, 28), (56, 64), (12, 100)], join="round"), p["glyph"])
        g.fill(shape(S.polygon, [(54, 28), (98, 64), (54, 100)], join="round"), p["glyph"])
        g.fill(shape(S.rect, 102, 28, 16, 72, rx=6), p["glyph"])
        return g

    def arrow(self, right):
        g = self.glyph()
        pts = [(44, 18), (90, 64), (44, 110)] if right else [(84, 18), (38, 64), (84, 110)]
        g.stroke(lines(pts), self.p["glyph"], LINE + 8)
        return g

    # ------------------------------------------------------------ input glyphs

    def keycap(self, g, x=10, y=18, w=108, h=92):
        p = self.p
        g.fill(shape(S.rect, x, y + 6, w, h, rx=RADIUS), p["disabledDark"])
        g.fill(shape(S.rect, x, y, w, h - 6, rx=RADIUS), p["glyph"])
        return g

    def key_enter(self):
        p = self.p
        g = self.keycap(self.glyph())
        g.detail(lambda f, s, w: S.group([S.polyline([(90, 40), (90, 74), (40, 74)], p["ink"], 9),
                                          S.polygon([(30, 74), (50, 58), (50, 90)], p["ink"])]), None)
        return g

    def key_escape(self):
        p = self.p
        g = self.keycap(self.glyph())
        g.detail(lambda f, s, w: S.group([
            S.polyline([(44, 46), (24, 46), (24, 82), (44, 82)], p["ink"], 7), S.line(24, 64, 40, 64, p["ink"], 7),
            S.path("M76,50 Q72,44 64,44 Q54,44 54,54 Q54,62 64,64 Q76,66 76,74 Q76,84 64,84 Q56,84 52,78", "none",
                   stroke=p["ink"], width=7),
            S.path("M104,50 Q100,44 94,44 Q84,44 84,64 Q84,84 94,84 Q100,84 104,78", "none", stroke=p["ink"],
                   width=7)]), None)
        return g

    def pad_button(self, letter):
        p = self.p
        g = self.glyph()
        colour = p["heal"] if letter == "A" else p["health"]
        g.fill(shape(S.circle, 64, 68, 50), S.shade(colour, 0.7))
        g.fill(shape(S.circle, 64, 62, 50), colour)
        if letter == "A":
            d = [S.polyline([(42, 90), (64, 32), (86, 90)], p["glyph"], 11), S.line(50, 72, 78, 72, p["glyph"], 10)]
        else:
            d = [S.path("M46,32 V92 H70 Q88,92 88,76 Q88,62 68,62 H46 M46,32 H66 Q84,32 84,46 Q84,62 66,62", "none",
                        stroke=p["glyph"], width=10)]
        g.detail(lambda f, s, w: S.group(d), None)
        return g

    def key_arrows(self):
        p = self.p
        g = self.glyph()
        for x, y in ((44, 8), (4, 66), (44, 66), (84, 66)):
            self.keycap(g, x, y, 40, 54)
        for (x, y), a in (((64, 32), -90), ((24, 90), 180), ((64, 90), 90), ((104, 90), 0)):
            g.detail(shape(S.polygon, pointer(x, y, a, 11)), p["ink"])
        return g

    def pad_dpad(self):
        p = self.p
        g = self.glyph()
        cross = [(46, 10), (82, 10), (82, 46), (118, 46), (118, 82), (82, 82), (82, 118), (46, 118), (46, 82),
                 (10, 82), (10, 46), (46, 46)]
        g.fill(shape(S.polygon, cross, join="round"), p["glyphShade"])
        for (x, y), a in (((64, 26), -90), ((64, 102), 90), ((26, 64), 180), ((102, 64), 0)):
            g.detail(shape(S.polygon, pointer(x, y, a, 10)), p["ink"])
        g.detail(shape(S.circle, 64, 64, 10), p["disabled"])
        return g

    # ------------------------------------------------------------ the move stick

    def stick_base(self):
        """The move stick's ring, 2 x 2 grid cells: translucent so the play shows through."""
        p = self.p
        svg = S.Svg(2 * G, 2 * G)
        c = G
        svg.add(S.circle(c, c, 118, p["stickBase"], opacity=0.45))
        svg.add(S.circle(c, c, 116, "none", stroke=p["ink"], width=8, opacity=0.6))
        svg.add(S.circle(c, c, 112, "none", stroke=p["stickRim"], width=5, opacity=0.8))
        for angle in (0, 90, 180, 270):
            a = math.radians(angle)
            tip = (c + 96 * math.cos(a), c + 96 * math.sin(a))
            n = (-math.sin(a), math.cos(a))
            back = (c + 80 * math.cos(a), c + 80 * math.sin(a))
            pts = [tip, (back[0] + 12 * n[0], back[1] + 12 * n[1]), (back[0] - 12 * n[0], back[1] - 12 * n[1])]
            svg.add(S.polygon(pts, p["stickRim"], opacity=0.85, stroke=p["ink"], width=3))
        return svg

    def stick_knob(self):
        p = self.p
        svg = S.Svg(G, G)
        svg.add(S.circle(64, 68, 52, p["ink"], opacity=0.5))
        svg.add(S.circle(64, 64, 52, svg.linear("knob", [(0, p["glyph"]), (1, p["glyphShade"])], 0, 0, 0, 1),
                         stroke=p["ink"], width=OUTLINE))
        svg.add(S.circle(64, 64, 34, "none", stroke=p["stickRim"], width=4))
        svg.add(S.ellipse(50, 44, 16, 9, "#ffffff", opacity=0.8))
        return svg

    # The shop's packs: more coins or gems to the bigger pack, a sack and a chest for the largest.
    def coin_face(self, g, cx, cy, r):
        p = self.p
        g.fill(shape(S.circle, cx, cy + 3, r), p["coinDark"])
        g.detail(shape(S.circle, cx, cy, r - 5), p["coin"])
        g.detail(shape(S.polygon, S.star_points(cx, cy + 1, r * 0.42, r * 0.19)), p["coinDark"])
        g.detail(shape(S.ellipse, cx - r * 0.38, cy - r * 0.45, r * 0.26, r * 0.15), p["coinLight"])

    def coins(self, count):
        g = self.glyph()
        spots = [(44, 76, 30), (84, 76, 30), (64, 44, 30)][:count] if count == 3 else [(46, 70, 34), (82, 54, 34)]
        for cx, cy, r in spots:
            self.coin_face(g, cx, cy, r)
        return g

    def coin_bag(self):
        p = self.p
        g = self.glyph()
        g.fill(shape(S.path, "M40,40 Q14,64 18,92 Q22,116 64,116 Q106,116 110,92 Q114,64 88,40 Z"), p["coinDark"])
        g.fill(shape(S.path, "M44,40 L36,16 Q64,26 92,16 L84,40 Z"), p["coinDark"])
        g.detail(shape(S.path, "M48,48 Q28,68 30,90 Q34,106 64,106 Q94,106 98,90 Q100,68 80,48 Z"),
                 S.shade(p["coinDark"], 1.3))
        g.fill(shape(S.rect, 38, 36, 52, 10, rx=4), p["coin"])
        self.coin_face(g, 64, 80, 20)
        return g

    def gem_shape(self, g, x, y, k):
        p = self.p
        pt = lambda pts: [(x + (px - 64) * k, y + (py - 64) * k) for px, py in pts]
        g.fill(shape(S.polygon, pt([(34, 20), (94, 20), (118, 50), (64, 114), (10, 50)])), p["gem"])
        g.detail(shape(S.polygon, pt([(34, 20), (94, 20), (84, 50), (44, 50)])), p["gemLight"])
        g.detail(shape(S.polygon, pt([(84, 50), (118, 50), (64, 114)])), p["gemDark"])

    def gems(self, count):
        g = self.glyph()
        spots = [(40, 80, 0.5), (88, 80, 0.5), (64, 46, 0.55)] if count == 3 else [(44, 72, 0.6), (86, 56, 0.6)]
        for x, y, k in spots:
            self.gem_shape(g, x, y, k)
        return g

    def gem_chest(self):
        p = self.p
        g = self.glyph()
        self.gem_shape(g, 44, 36, 0.4)
        self.gem_shape(g, 84, 36, 0.4)
        self.gem_shape(g, 64, 30, 0.45)
        g.fill(shape(S.rect, 14, 58, 100, 56, rx=8), p["coinDark"])
        g.detail(shape(S.rect, 14, 58, 100, 10), p["coin"])
        g.detail(shape(S.rect, 26, 58, 10, 56), p["coin"])
        g.detail(shape(S.rect, 92, 58, 10, 56), p["coin"])
        g.fill(shape(S.rect, 52, 70, 24, 26, rx=5), p["coinLight"])
        g.detail(shape(S.circle, 64, 82, 4), p["ink"])
        return g

    def all(self):
        glyphs = {
            "fire": self.fire(), "jump": self.jump(), "grenade": self.grenade(), "skill": self.skill(),
            "potion": self.potion(), "switch_gun": self.switch_gun(), "pause": self.pause(), "coin": self.coin(),
            "gem": self.gem(), "heart": self.heart(), "back": self.back(), "settings": self.settings(),
            "music_on": self.music(True), "music_off": self.music(False), "sound_on": self.sound(True),
            "sound_off": self.sound(False), "home": self.home(), "play": self.play(), "shop": self.shop(),
            "lock": self.lock(), "star_filled": self.star(True), "star_empty": self.star(False),
            "close": self.close(), "revive": self.revive(), "video": self.video(),
            "missions": self.missions(), "achievements": self.achievements(), "wheel": self.wheel(),
            "achieve_kills": self.achieve_kills(), "achieve_chapter": self.achieve_chapter(),
            "achieve_rank_a": self.achieve_rank_a(), "achieve_rank_ss": self.achieve_rank_ss(),
            "gift": self.gift(), "community": self.community(), "inventory": self.inventory(),
            "upgrade": self.upgrade(), "characters": self.characters(), "guns": self.guns(), "items": self.items(),
            "ad_free": self.ad_free(), "x2_coins": self.x2_coins(), "daily_chest": self.daily_chest(),
            "story_skip": self.story_skip(), "arrow_left": self.arrow(False), "arrow_right": self.arrow(True),
            "key_enter": self.key_enter(), "key_escape": self.key_escape(), "key_arrows": self.key_arrows(),
            "pad_a": self.pad_button("A"), "pad_b": self.pad_button("B"), "pad_dpad": self.pad_dpad(),
            "coins_2": self.coins(2), "coins_3": self.coins(3), "coin_bag": self.coin_bag(),
            "gems_2": self.gems(2), "gems_3": self.gems(3), "gem_chest": self.gem_chest(),
        }
        out = {"Icons/" + name: g.svg() for name, g in glyphs.items()}
        out["Icons/stick_base"] = self.stick_base()
        out["Icons/stick_knob"] = self.stick_knob()
        return out


def build(palettes):
    return Icons(palettes["Interface"]).all()
