"""Props: the exit door, crates, signs, barrels and chapter 1's lamp, fences, rubble and sandbags.
Each stands on the bottom edge of its picture, centred, and carries a dark outline so it reads
as an object in front of the tiles rather than as more ground."""
import svg as S

U = 64
OUT = 3  # outline width


class Props:
    def __init__(self, pal):
        self.p = pal

    # ------------------------------------------------------------ the exit door

    def door(self, open_):
        p = self.p
        w, h = 2 * U, 3 * U
        svg = S.Svg(w, h)
        # A bunker doorway set in a concrete frame, a signal lamp and chevrons above it.
        svg.add(S.polygon([(6, h), (6, 30), (20, 14), (w - 20, 14), (w - 6, 30), (w - 6, h)], p["concrete"],
                          stroke=p["outline"], width=OUT))
        svg.add(S.rect(10, 34, 6, h - 38, S.shade(p["concrete"], 1.25)))
        svg.add(S.rect(w - 16, 34, 6, h - 38, p["concreteDark"]))
        svg.add(S.polygon([(20, 14), (w - 20, 14), (w - 10, 28), (10, 28)], S.shade(p["concrete"], 1.2)))
        x0, y0, x1 = 22, 44, w - 22
        if open_:
            svg.add(S.rect(x0, y0, x1 - x0, h - y0, svg.linear("inside", [(0, p["pitDark"]), (1, p["metalDark"])])))
            svg.add(S.rect(x0 + 10, y0 + 30, x1 - x0 - 20, h - y0 - 30,
                           svg.radial("light", [(0, p["lampLight"], 0.85), (1, p["lampGlow"], 0)], cy=0.9, r=0.7)))
            # The door has slid up into the frame; its bottom edge still shows.
            svg.add(S.rect(x0, y0, x1 - x0, 14, p["metal"], stroke=p["outline"], width=2))
            svg.add(self.hazard_strip(x0, y0 + 8, x1 - x0, 8))
        else:
            svg.add(S.rect(x0, y0, x1 - x0, h - y0, p["metal"], stroke=p["outline"], width=2))
            svg.add(S.rect(x0 + 4, y0 + 4, 6, h - y0 - 8, p["metalLight"], opacity=0.7))
            for y in range(y0 + 22, h - 20, 26):
                svg.add(S.line(x0 + 12, y, x1 - 8, y, p["metalDark"], 3))
            svg.add(S.line(w / 2, y0 + 2, w / 2, h - 2, p["metalDark"], 3))
            for x in (x0 + 8, x1 - 8):
                for y in (y0 + 10, h - 26):
                    svg.add(S.circle(x, y, 2.5, p["metalDark"]))
            svg.add(self.hazard_strip(x0, h - 18, x1 - x0, 14))
        lamp = p["signalGreen"] if open_ else p["signalRed"]
        svg.add(S.circle(w / 2, 8, 14, svg.radial("lampGlow", [(0, lamp, 0.8), (1, lamp, 0)])))
        svg.add(S.rect(w / 2 - 10, 2, 20, 12, lamp, rx=5, stroke=p["outline"], width=2))
        svg.add(S.rect(w / 2 - 6, 4, 6, 4, "#ffffff", rx=2, opacity=0.7))
        for i, x in enumerate((34, 48, w - 48, w - 34)):
            d = 1 if i < 2 else -1  # chevrons point in at the doorway
            colour = lamp if open_ else p["hazard"]
            svg.add(S.polyline([(x - 4 * d, 18), (x + 4 * d, 22), (x - 4 * d, 26)], colour, 3))
        return svg

    def hazard_strip(self, x, y, w, h):
        p = self.p
        parts = [S.rect(x, y, w, h, p["hazard"])]
        for sx in range(int(x) - int(h), int(x + w), 14):
            a, b = max(sx, x), min(sx + 7, x + w)
            if b <= x:
                continue
            parts.append(S.polygon([(a, y + h), (b, y + h), (min(b + h, x + w), y), (min(a + h, x + w), y)],
                                   p["outline"]))
        return S.group(parts)

    # ------------------------------------------------------------ crates

    def crate_frame(self, svg, face, dark, light, x=3, y=3, w=U - 6, h=U - 6):
        p = self.p
        svg.add(S.rect(x, y, w, h, face, rx=3, stroke=p["outline"], width=OUT))
        for i in range(1, 3):
            svg.add(S.line(x + 8, y + h * i / 3, x + w - 8, y + h * i / 3, dark, 2))
        svg.add(S.rect(x + 1.5, y + 1.5, w - 3, 8, light))
        svg.add(S.rect(x + 1.5, y + h - 9.5, w - 3, 8, dark))
        svg.add(S.rect(x + 1.5, y + 1.5, 8, h - 3, light))
        svg.add(S.rect(x + w - 9.5, y + 1.5, 8, h - 3, dark))
        svg.add(S.rect(x, y, w, h, "none", rx=3, stroke=p["outline"], width=OUT))

    def crate(self):
        p = self.p
        svg = S.Svg(U, U)
        self.crate_frame(svg, p["wood"], p["woodDark"], p["woodLight"])
        svg.add(S.line(14, U - 14, U - 14, 14, p["woodDark"], 7))
        svg.add(S.line(14, U - 14, U - 14, 14, p["wood"], 3))
        for x, y in ((8, 8), (U - 8, 8), (8, U - 8), (U - 8, U - 8)):
            svg.add(S.circle(x, y, 1.8, p["metalDark"]))
        return svg

    def crate_ammo(self):
        """The ammunition crate; its round plate is left blank for the gun's letter."""
        p = self.p
        svg = S.Svg(U, U)
        olive, olive_dark, olive_light = S.mix(p["wood"], "#5d6b34", 0.8), "#3d4722", "#8a9a52"
        self.crate_frame(svg, olive, olive_dark, olive_light)
        svg.add(S.circle(U / 2, U / 2, 15, p["canvas"], stroke=p["outline"], width=2))
        svg.add(S.circle(U / 2, U / 2, 11, S.shade(p["canvas"], 1.2)))
        for x in (10, U - 10):
            svg.add(S.rect(x - 3, 24, 6, 16, p["metalDark"], rx=1))
        svg.add(self.hazard_strip(11, U - 10, U - 22, 5))
        return svg

    def crate_breakable(self):
        p = self.p
        svg = S.Svg(U, U)
        self.crate_frame(svg, S.shade(p["wood"], 0.95), p["woodDark"], p["woodLight"])
        # Cracks and a split plank say "shoot me".
        svg.add(S.polyline([(20, 12), (28, 26), (24, 34), (34, 46), (30, 56)], p["outline"], 3))
        svg.add(S.polyline([(44, 10), (40, 22), (48, 30)], p["outline"], 2.5))
        svg.add(S.polyline([(12, 40), (22, 36)], p["outline"], 2.5))
        svg.add(S.polygon([(36, 30), (52, 26), (54, 34), (40, 36)], p["woodDark"]))
        svg.add(S.line(38, 32, 50, 29, p["woodLight"], 1.5))
        return svg

    # ------------------------------------------------------------ signs

    def signboard(self):
        p = self.p
        w, h = 2 * U, int(1.5 * U)
        svg = S.Svg(w, h)
        for x in (24, w - 24):
            svg.add(S.rect(x - 5, 40, 10, h - 40, p["woodDark"], stroke=p["outline"], width=2))
        svg.add(S.rect(6, 6, w - 12, 50, p["wood"], rx=4, stroke=p["outline"], width=OUT))
        svg.add(S.line(10, 22, w - 10, 22, p["woodDark"], 2))
        svg.add(S.line(10, 39, w - 10, 39, p["woodDark"], 2))
        svg.add(S.rect(9, 9, w - 18, 5, p["woodLight"], rx=2))
        # A painted skull-and-arrow warning, wordless so every language reads it.
        svg.add(S.circle(42, 30, 11, p["canvas"]))
        svg.add(S.circle(38, 29, 3, p["outline"]))
        svg.add(S.circle(46, 29, 3, p["outline"]))
        svg.add(S.rect(37, 38, 10, 5, p["canvas"]))
        svg.add(S.polygon([(64, 24), (92, 24), (92, 16), (110, 31), (92, 46), (92, 38), (64, 38)], p["signalRed"],
                          stroke=p["outline"], width=2))
        for x, y in ((12, 12), (w - 12, 12), (12, 50), (w - 12, 50)):
            svg.add(S.circle(x, y, 2, p["metalDark"]))
        return svg

    def sign_arrow(self):
        p = self.p
        w, h = U, int(1.5 * U)
        svg = S.Svg(w, h)
        svg.add(S.rect(w / 2 - 5, 30, 10, h - 30, p["woodDark"], stroke=p["outline"], width=2))
        svg.add(S.polygon([(4, 12), (42, 12), (42, 4), (60, 24), (42, 44), (42, 36), (4, 36)], p["wood"],
                          stroke=p["outline"], width=OUT))
        svg.add(S.line(8, 16, 40, 16, p["woodLight"], 3))
        svg.add(S.polygon([(14, 20), (34, 20), (34, 15), (46, 24), (34, 33), (34, 28), (14, 28)], p["hazard"]))
        svg.add(S.circle(w / 2, 24, 2, p["metalDark"]))
        return svg

    # ------------------------------------------------------------ barrels

    def barrel(self, explosive):
        p = self.p
        w, h = int(0.75 * U), U
        svg = S.Svg(w, h)
        body = p["signalRed"] if explosive else S.mix(p["metal"], "#4f6a5a", 0.5)
        dark, light = S.shade(body, 0.6), S.shade(body, 1.3)
        svg.add(S.rect(4, 4, w - 8, h - 6, body, rx=6, stroke=p["outline"], width=OUT))
        svg.add(S.rect(8, 6, 6, h - 10, light, opacity=0.8))
        svg.add(S.rect(w - 14, 6, 6, h - 10, dark, opacity=0.8))
        for y in (16, h - 18):
            svg.add(S.rect(4, y - 3, w - 8, 6, dark, stroke=p["outline"], width=1.5))
        svg.add(S.ellipse(w / 2, 6, w / 2 - 6, 3, light))
        if explosive:
            # A flame in a hazard diamond: it goes up when shot.
            cx, cy = w / 2, h / 2 + 2
            svg.add(S.polygon([(cx, cy - 12), (cx + 12, cy), (cx, cy + 12), (cx - 12, cy)], p["hazard"],
                              stroke=p["outline"], width=2))
            svg.add(S.path(f"M{cx},{cy + 7} Q{cx - 7},{cy + 4} {cx - 3},{cy - 3} Q{cx - 1},{cy} {cx},{cy - 8} "
                           f"Q{cx + 7},{cy - 1} {cx + 4},{cy + 4} Q{cx + 3},{cy + 7} {cx},{cy + 7} Z", p["outline"]))
        else:
            svg.add(S.rect(w / 2 - 8, h / 2 - 4, 16, 8, S.shade(body, 1.15), rx=2))
        return svg

    # ------------------------------------------------------------ chapter 1

    def lamp(self):
        """A jungle camp's lantern post: a warm pool of light in the green."""
        p = self.p
        w, h = U, 3 * U
        svg = S.Svg(w, h)
        svg.add(S.circle(40, 46, 30, svg.radial("glow", [(0, p["lampGlow"], 0.55), (1, p["lampGlow"], 0)])))
        svg.add(S.rect(14, 16, 9, h - 16, p["woodDark"], stroke=p["outline"], width=2))
        svg.add(S.rect(16, 18, 3, h - 22, p["wood"]))
        svg.add(S.polyline([(18, 22), (42, 22), (42, 30)], p["outline"], 5))
        svg.add(S.polyline([(18, 22), (42, 22), (42, 30)], p["metalDark"], 2.5))
        svg.add(S.polygon([(33, 32), (51, 32), (48, 58), (36, 58)], p["lampLight"], stroke=p["outline"], width=2))
        svg.add(S.polygon([(38, 36), (46, 36), (44, 54), (40, 54)], "#ffffff", opacity=0.8))
        svg.add(S.rect(31, 28, 22, 5, p["metalDark"], rx=2, stroke=p["outline"], width=1.5))
        svg.add(S.rect(34, 57, 16, 4, p["metalDark"], rx=1.5))
        svg.add(S.rect(8, h - 10, 22, 10, p["stone"], rx=3, stroke=p["outline"], width=2))
        return svg

    def fence(self, broken):
        """Two units of bamboo fence lashed with rope; pieces join end to end."""
        p = self.p
        w, h = 2 * U, U
        svg = S.Svg(w, h)
        bamboo, knot = S.mix(p["woodLight"], p["grass"], 0.25), p["woodDark"]
        if broken:
            svg.add(S.polygon([(0, 20), (60, 24), (58, 29), (0, 26)], bamboo, stroke=p["outline"], width=2))
            svg.add(S.polygon([(70, 44), (w, 38), (w, 45), (72, 50)], bamboo, stroke=p["outline"], width=2))
            posts = [(8, 6, 0), (40, 22, -6), (88, 30, 14), (w - 8, 10, 0)]
        else:
            for y in (22, 42):
                svg.add(S.rect(0, y - 3, w, 6, bamboo, stroke=p["outline"], width=2))
            posts = [(8 + i * 16, 6 + (i % 2) * 4, 0) for i in range(8)]
        for x, top, tilt in posts:
            post = [S.rect(x - 5, top, 10, h - top, bamboo, rx=3, stroke=p["outline"], width=2),
                    S.line(x - 4, top + 14, x + 4, top + 14, knot, 2), S.line(x - 4, top + 34, x + 4, top + 34, knot, 2),
                    S.rect(x - 3, top + 2, 2, h - top - 4, S.shade(bamboo, 1.2))]
            svg.add(S.group(post, transform=f"rotate({tilt},{x},{h})") if tilt else S.group(post))
        if not broken:
            for x in range(8, w, 16):
                svg.add(S.line(x - 6, 20, x + 6, 24, p["canvasDark"], 2))
        return svg

    def rubble(self):
        p = self.p
        w, h = 2 * U, int(0.75 * U)
        svg = S.Svg(w, h)
        rnd = S.Rand("rubble")
        svg.add(S.line(40, h - 6, 30, 8, p["rust"], 3))
        svg.add(S.line(86, h - 4, 96, 12, p["rust"], 3))
        chunks = [(18, 30, 16, p["concrete"]), (44, 24, 20, p["concreteDark"]), (70, 28, 18, p["concrete"]),
                  (96, 32, 15, p["stone"]), (58, 36, 12, p["stone"]), (30, 38, 11, p["concreteDark"]),
                  (112, 38, 10, p["concrete"])]
        for x, y, r, colour in chunks:
            outline = [(x - r, h - 2), (x - r * 0.8, y - r * 0.2 + rnd.uniform(-3, 3)), (x - r * 0.1, y - r * 0.7),
                       (x + r * 0.7, y - r * 0.4 + rnd.uniform(-3, 3)), (x + r, h - 2)]
            svg.add(S.polygon(outline, colour, stroke=p["outline"], width=2))
            svg.add(S.polygon([outline[1], outline[2], outline[3], (x, y)], S.shade(colour, 1.2)))
        return svg

    def sandbags(self):
        p = self.p
        w, h = 2 * U, int(0.75 * U)
        svg = S.Svg(w, h)
        for row, (y, xs) in enumerate(((h - 13, (14, 40, 66, 92, 116)), (h - 33, (27, 53, 79, 105)))):
            for x in xs:
                svg.add(S.ellipse(x, y, 15, 11, p["canvas"], stroke=p["outline"], width=2))
                svg.add(S.ellipse(x - 3, y - 4, 8, 4, S.shade(p["canvas"], 1.2)))
                svg.add(S.line(x - 10, y + 5, x + 10, y + 5, p["canvasDark"], 2))
        return svg

    def all(self):
        return {
            "Props/door_closed": self.door(False), "Props/door_open": self.door(True),
            "Props/crate": self.crate(), "Props/crate_ammo": self.crate_ammo(),
            "Props/crate_breakable": self.crate_breakable(), "Props/signboard": self.signboard(),
            "Props/sign_arrow": self.sign_arrow(), "Props/barrel": self.barrel(False),
            "Props/barrel_explosive": self.barrel(True), "Props/Chapter1/lamp": self.lamp(),
            "Props/Chapter1/fence": self.fence(False), "Props/Chapter1/fence_broken": self.fence(True),
            "Props/Chapter1/rubble": self.rubble(), "Props/Chapter1/sandbags": self.sandbags(),
        }


def build(palettes):
    return Props(palettes["Chapter1"]).all()
