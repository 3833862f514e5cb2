"""Pickups, at the size they have in the game: coin and gem, the health pack, the special guns'
ammunition crates with their letters, a grenade, a potion and the power item. Bright, outlined
and simple, so the eye finds them among the props while they bob."""
import svg as S

INK_W = 2.5


def letter(ch, cx, cy, size, colour, width):
    """A gun's letter as strokes (M, L, H, S, F or C) in a box `size` tall centred on (cx, cy)."""
    h, w = size / 2, size * 0.36
    if ch == "S":
        d = (f"M{S.num(cx + w)},{S.num(cy - h * 0.7)} Q{S.num(cx + w * 0.6)},{S.num(cy - h)} {S.num(cx)},{S.num(cy - h)} "
             f"Q{S.num(cx - w)},{S.num(cy - h)} {S.num(cx - w)},{S.num(cy - h * 0.5)} "
             f"Q{S.num(cx - w)},{S.num(cy)} {S.num(cx)},{S.num(cy)} Q{S.num(cx + w)},{S.num(cy)} {S.num(cx + w)},{S.num(cy + h * 0.5)} "
             f"Q{S.num(cx + w)},{S.num(cy + h)} {S.num(cx)},{S.num(cy + h)} Q{S.num(cx - w * 0.6)},{S.num(cy + h)} "
             f"{S.num(cx - w)},{S.num(cy + h * 0.7)}")
        return S.path(d, "none", stroke=colour, width=width)
    if ch == "M":
        return S.polyline([(cx - w, cy + h), (cx - w, cy - h), (cx, cy), (cx + w, cy - h), (cx + w, cy + h)], colour, width)
    if ch == "L":
        return S.polyline([(cx - w * 0.7, cy - h), (cx - w * 0.7, cy + h), (cx + w, cy + h)], colour, width)
    if ch == "H":
        return S.group([S.line(cx - w, cy - h, cx - w, cy + h, colour, width),
                        S.line(cx + w, cy - h, cx + w, cy + h, colour, width), S.line(cx - w, cy, cx + w, cy, colour, width)])
    if ch == "F":
        return S.group([S.polyline([(cx + w, cy - h), (cx - w, cy - h), (cx - w, cy + h)], colour, width),
                        S.line(cx - w, cy, cx + w * 0.6, cy, colour, width)])
    if ch == "C":
        d = (f"M{S.num(cx + w)},{S.num(cy - h * 0.65)} Q{S.num(cx + w * 0.5)},{S.num(cy - h)} {S.num(cx)},{S.num(cy - h)} "
             f"Q{S.num(cx - w * 1.1)},{S.num(cy - h)} {S.num(cx - w * 1.1)},{S.num(cy)} "
             f"Q{S.num(cx - w * 1.1)},{S.num(cy + h)} {S.num(cx)},{S.num(cy + h)} Q{S.num(cx + w * 0.5)},{S.num(cy + h)} "
             f"{S.num(cx + w)},{S.num(cy + h * 0.65)}")
        return S.path(d, "none", stroke=colour, width=width)
    raise ValueError(ch)


def sparkle(x, y, r, colour):
    """A four-pointed glint."""
    k = r * 0.22
    return S.polygon([(x, y - r), (x + k, y - k), (x + r, y), (x + k, y + k), (x, y + r), (x - k, y + k),
                      (x - r, y), (x - k, y - k)], colour)


class Pickups:
    def __init__(self, ui):
        self.p = ui

    def coin(self):
        p = self.p
        svg = S.Svg(32, 32)
        svg.add(S.circle(15, 17, 12.5, p["coinDark"], stroke=p["ink"], width=INK_W))
        svg.add(S.circle(15, 16, 10.5, svg.linear("face", [(0, p["coinLight"]), (0.5, p["coin"]), (1, p["coin"])],
                                                  0, 0, 1, 1)))
        svg.add(S.circle(15, 16, 7, "none", stroke=p["coinDark"], width=1.5))
        svg.add(S.polygon(S.star_points(15, 16.3, 5, 2.2), p["coinDark"]))
        svg.add(S.ellipse(11, 11, 3.5, 2, "#ffffff", opacity=0.8))
        svg.add(sparkle(26, 6, 5.5, p["sparkle"]))
        return svg

    def gem(self):
        p = self.p
        svg = S.Svg(32, 32)
        outline = [(8, 5), (24, 5), (30, 13), (16, 29), (2, 13)]
        svg.add(S.polygon(outline, p["gem"], stroke=p["ink"], width=INK_W))
        svg.add(S.polygon([(8, 5), (24, 5), (21, 13), (11, 13)], p["gemLight"]))
        svg.add(S.polygon([(2, 13), (11, 13), (16, 29)], S.shade(p["gem"], 1.2)))
        svg.add(S.polygon([(21, 13), (30, 13), (16, 29)], p["gemDark"]))
        svg.add(S.polyline([(2, 13), (30, 13)], p["gemDark"], 1))
        svg.add(sparkle(10, 9, 4, "#ffffff"))
        return svg

    def health(self):
        p = self.p
        svg = S.Svg(36, 32)
        svg.add(S.rect(12, 2, 12, 8, "none", rx=3, stroke=p["ink"], width=5))
        svg.add(S.rect(12, 2, 12, 8, "none", rx=3, stroke=p["healDark"], width=2.5))
        svg.add(S.rect(3, 7, 30, 22, p["heal"], rx=5, stroke=p["ink"], width=INK_W))
        svg.add(S.rect(5, 9, 26, 5, p["healLight"], rx=2.5))
        svg.add(S.rect(5, 24, 26, 3, p["healDark"], rx=1.5))
        svg.add(S.polygon([(15, 11), (21, 11), (21, 15), (25, 15), (25, 21), (21, 21), (21, 25), (15, 25), (15, 21),
                           (11, 21), (11, 15), (15, 15)], "#ffffff", stroke=p["ink"], width=1.2))
        return svg

    def ammo(self, gun):
        """A special gun's ammunition crate: olive, with the gun's letter on a plate of its colour."""
        p = self.p
        svg = S.Svg(44, 32)
        svg.add(S.rect(2, 3, 40, 27, p["crate"], rx=3, stroke=p["ink"], width=INK_W))
        svg.add(S.rect(4, 5, 36, 4, p["crateLight"], rx=1.5))
        svg.add(S.rect(4, 25, 36, 3, p["crateDark"]))
        for x in (8, 36):
            svg.add(S.rect(x - 2, 9, 4, 16, p["crateDark"]))
        plate = p["ammo" + gun]
        svg.add(S.rect(12, 7, 20, 20, plate, rx=4, stroke=p["ink"], width=2))
        svg.add(letter(gun, 22, 17, 13, p["ink"], 5.5))
        svg.add(letter(gun, 22, 17, 13, "#ffffff", 2.8))
        return svg

    def grenade(self):
        p = self.p
        svg = S.Svg(32, 32)
        svg.add(S.ellipse(15, 19, 10, 11, p["grenade"], stroke=p["ink"], width=INK_W))
        for y in (15, 20, 25):
            svg.add(S.line(7, y, 23, y, p["grenadeDark"], 1.5))
        svg.add(S.line(15, 9, 15, 29, p["grenadeDark"], 1.5))
        svg.add(S.ellipse(11, 14, 3, 4, p["grenadeLight"], opacity=0.9))
        svg.add(S.rect(11, 4, 9, 6, p["glyphShade"], rx=1.5, stroke=p["ink"], width=2))
        svg.add(S.polygon([(19, 5), (27, 9), (26, 12), (19, 9)], p["glyphShade"], stroke=p["ink"], width=1.5))
        svg.add(S.circle(8, 6, 3.5, "none", stroke=p["ink"], width=3.5))
        svg.add(S.circle(8, 6, 3.5, "none", stroke=p["coin"], width=1.5))
        return svg

    def potion(self):
        p = self.p
        svg = S.Svg(32, 32)
        svg.add(S.rect(12, 3, 8, 5, p["coinDark"], rx=1.5, stroke=p["ink"], width=2))
        flask = "M13,8 H19 V13 Q28,16 28,22 Q28,30 16,30 Q4,30 4,22 Q4,16 13,13 Z"
        svg.add(S.path(flask, p["glyphShade"], stroke=p["ink"], width=INK_W))
        svg.add(S.path("M5.5,20 Q16,17 26.5,20 Q27,29 16,28.8 Q5,29 5.5,20 Z", p["potion"]))
        svg.add(S.path("M8,21 Q16,19.5 24,21", "none", stroke=p["potionLight"], width=1.5))
        svg.add(S.ellipse(10, 16, 2, 1.5, "#ffffff", opacity=0.9))
        svg.add(S.polygon([(14, 21), (18, 21), (18, 23), (20, 23), (20, 26), (18, 26), (18, 28), (14, 28), (14, 26),
                           (12, 26), (12, 23), (14, 23)], "#ffffff", opacity=0.85))
        return svg

    def power(self):
        """The power item a weapon carrier drops: a winged capsule with a bolt."""
        p = self.p
        svg = S.Svg(56, 48)
        svg.add(S.circle(28, 24, 22, svg.radial("aura", [(0, p["powerLight"], 0.7), (1, p["power"], 0)])))
        for d in (-1, 1):
            svg.add(S.polygon([(28 + d * 10, 18), (28 + d * 26, 10), (28 + d * 23, 18), (28 + d * 26, 24),
                               (28 + d * 10, 28)], p["glyphShade"], stroke=p["ink"], width=2))
        svg.add(S.rect(16, 12, 24, 24, p["power"], rx=12, stroke=p["ink"], width=INK_W))
        svg.add(S.ellipse(22, 18, 4, 3, p["powerLight"]))
        svg.add(S.polygon([(30, 14), (22, 26), (28, 26), (25, 34), (34, 21), (28, 21), (31, 14)], "#ffffff",
                          stroke=p["powerDark"], width=1))
        return svg

    def all(self):
        out = {"Pickups/coin": self.coin(), "Pickups/gem": self.gem(), "Pickups/health": self.health(),
               "Pickups/grenade": self.grenade(), "Pickups/potion": self.potion(), "Pickups/power": self.power()}
        for gun in "SFC":
            out["Pickups/ammo_" + gun] = self.ammo(gun)
        return out


def build(palettes):
    return Pickups(palettes["Interface"]).all()
