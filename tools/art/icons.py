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

    def all(self):
        glyphs = {
            "fire": self.fire(), "jump": self.jump(), "grenade": self.grenade(), "skill": self.skill(),
            "potion": self.potion(), "switch_gun": self.switch_gun(), "pause": self.pause(), "coin": self.coin(),
            "gem": self.gem(), "heart": self.heart(), "back": self.back(), "settings": self.settings(),
            "music_on": self.music(True), "music_off": self.music(False), "sound_on": self.sound(True),
            "sound_off": self.sound(False), "home": self.home(), "play": self.play(), "shop": self.shop(),
            "lock": self.lock(), "star_filled": self.star(True), "star_empty": self.star(False),
            "close": self.close(), "revive": self.revive(), "video": self.video(),
        }
        out = {"Icons/" + name: g.svg() for name, g in glyphs.items()}
        out["Icons/stick_base"] = self.stick_base()
        out["Icons/stick_knob"] = self.stick_knob()
        return out


def build(palettes):
    return Icons(palettes["Interface"]).all()
