"""The HUD portraits, 128 x 128 px: each character's head and shoulders in a rounded frame of the
character's accent colour. The colours are read from the character rigs' generator, so a
portrait always matches the puppet it stands for."""
import os
import sys

import svg as S

sys.path.insert(0, os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")))
from make_character_rigs import CHARACTERS  # noqa: E402

G = 128
INK_W = 3
# Sia's goggle lenses, as her rig draws them (the rig keeps them with her head's shapes).
LENS, LENS_BACK = [0.35, 0.78, 0.55], [0.3, 0.7, 0.5]


def colour(rgb):
    return S.hexc(*(c * 255 for c in rgb[:3]))


class Portraits:
    def __init__(self, ui):
        self.p = ui

    def portrait(self, name):
        c = {k: colour(v) for k, v in CHARACTERS[name].items() if isinstance(v, list)}
        ink = self.p["ink"]
        frame = S.shade(c["accent"], 1.35) if name == "Gordon" else c["accent"]
        svg = S.Svg(G, G)
        svg.add(S.rect(4, 4, 120, 120, svg.radial("back", [(0, S.shade(c["vest"], 1.5)), (1, S.shade(c["uniform"], 0.7))],
                                                  cx=0.62, cy=0.4, r=0.7), rx=22))
        body = []
        # Shoulders and chest: the uniform, the vest over it.
        body.append(S.path("M14,124 Q16,96 40,90 H90 Q114,96 116,124 Z", c["uniform"], stroke=ink, width=INK_W))
        body.append(S.path("M36,124 Q38,100 50,94 H84 Q96,100 98,124 Z", c["vest"]))
        body.append(S.rect(54, 80, 22, 16, c["skin"], stroke=ink, width=INK_W))
        body += self.back_hair(name, c, ink)
        body.append(S.circle(66, 58, 30, c["skin"], stroke=ink, width=INK_W))
        # The nose: a bump past the face's edge, since the bust looks the way the hero runs.
        body.append(S.path("M93,52 Q102,62 93,68 Z", c["skin"]))
        body.append(S.path("M93,53 Q102,62 93,67", "none", stroke=ink, width=2.5))
        body.append(S.rect(78, 52, 6, 10, ink, rx=2))
        body.append(S.rect(74, 48, 12, 3, S.shade(c["hair"], 0.8), rx=1.5))
        body.append(S.line(78, 74, 88, 73, S.shade(c["skin"], 0.6), 2.5))
        body.append(S.ellipse(52, 60, 5, 7, S.shade(c["skin"], 0.85), stroke=ink, width=2))  # ear
        body += self.front_hair(name, c, ink)
        svg.add(body)
        # The frame last, so the bust sits inside it.
        svg.add(S.rect(4, 4, 120, 120, "none", rx=22, stroke=ink, width=8))
        svg.add(S.rect(4, 4, 120, 120, "none", rx=22, stroke=frame, width=4))
        svg.add(S.path("M14,30 Q14,10 34,10 H70", "none", stroke="#ffffff", width=3, opacity=0.5))
        return svg

    def back_hair(self, name, c, ink):
        hair = c["hair"]
        if name == "Meii":
            # The long ponytail swinging behind.
            return [S.path("M44,40 Q18,44 14,78 Q12,96 22,104 Q24,84 36,74 Q40,60 48,52 Z", hair, stroke=ink,
                           width=INK_W)]
        return []

    def front_hair(self, name, c, ink):
        hair, accent = c["hair"], c["accent"]
        if name == "Meii":
            return [S.path("M36,56 Q34,26 64,26 Q92,26 96,48 Q80,40 66,44 Q52,40 44,58 Z", hair, stroke=ink, width=INK_W),
                    S.path("M36,46 Q64,30 96,42 L95,50 Q64,40 38,54 Z", accent, stroke=ink, width=2.5),
                    S.path("M38,50 Q26,52 18,62 L24,66 Q30,58 40,56 Z", accent, stroke=ink, width=2.5)]
        if name == "Gordon":
            helmet = accent
            return [S.path("M56,86 Q62,92 76,92 Q92,90 96,72 L92,66 Q86,78 74,80 Q62,80 56,76 Z", hair, stroke=ink,
                           width=INK_W),
                    S.rect(40, 50, 6, 22, S.shade(helmet, 0.75), stroke=ink, width=2),
                    # The helmet sits high enough to leave his eye in view.
                    S.group([S.path("M32,54 Q30,22 66,20 Q98,22 100,50 Z", helmet, stroke=ink, width=INK_W),
                             S.rect(28, 48, 76, 10, S.shade(helmet, 0.75), rx=5, stroke=ink, width=2.5),
                             S.ellipse(52, 32, 10, 5, S.shade(helmet, 1.3))], transform="translate(0,-6)")]
        # Sia: pale, short spiky hair and green goggles up on the forehead.
        return [S.path("M36,58 Q30,30 56,24 L60,18 L66,24 L74,18 L78,26 Q96,30 96,48 Q84,38 70,40 Q52,36 44,58 Z", hair,
                       stroke=ink, width=INK_W),
                S.rect(38, 38, 58, 8, S.shade(hair, 0.3), rx=4),
                S.ellipse(84, 40, 11, 9, colour(LENS), stroke=ink, width=2.5),
                S.ellipse(64, 41, 10, 8.5, colour(LENS_BACK), stroke=ink, width=2.5),
                S.ellipse(81, 37, 3.5, 2.5, "#ffffff", opacity=0.8),
                S.path("M40,96 Q64,104 92,94 L94,104 Q64,114 38,106 Z", accent, stroke=ink, width=2.5)]

    def all(self):
        return {"Portraits/" + name: self.portrait(name) for name in CHARACTERS}


def build(palettes):
    return Portraits(palettes["Interface"]).all()
