"""The chapter tile sets: 64 x 64 px pieces (one world unit) that build ground, walls, ceilings,
slopes, one-way platforms and pit rims. Every piece meets its neighbours on fixed lines so any
legal arrangement joins without a step:

- the grass band on a top surface is GRASS px deep, its blades end at the tile's edges at the
  band's base height, so tops join left to right;
- a wall's rim is RIM px wide on the open side; a ceiling's underside band is UNDER px deep;
- interior soil is flat (no vertical gradient), so pieces stack without a line between rows;
- stones and marks stay inside a margin, never across an edge.

Light comes from the top left in chapters 1 and 2 (the left faces get a lit rim, the right faces
a shadow rim) and from the moon at the top right in chapter 3, which swaps the rims.

Each chapter has its own surface and rock: chapter 1 grass on stony earth, chapter 2 dry gold
grass on sandstone laid in strata, chapter 3 snow on the fortress's masonry. Strata and courses
sit at the same heights in every piece, so a row of pieces continues them edge to edge.
"""
import math

import svg as S

T = 64
GRASS = 12  # depth of the grass band below a top surface
BLADE = 6  # how far blades hang below the band
LIP = 3  # the bright lip along the top of the band
RIM = 7  # a wall's rim on its open side
UNDER = 12  # a ceiling's dark underside band
ROUND = 14  # the radius of an outer corner

# How each chapter's ground looks: its surface, its rock and the side its light comes from.
CHAPTERS = {
    "Chapter1": dict(surface="grass", rock="earth", light="left"),
    "Chapter2": dict(surface="grass", rock="strata", light="left"),
    "Chapter3": dict(surface="snow", rock="masonry", light="right"),
}
# Chapter 2's strata: (top, bottom, colour name, mix toward it); chapter 3's courses of stone.
STRATA = [(22, 27, "soilTop", 0.7), (38, 40, "soilDark", 0.8), (50, 57, "stone", 0.35)]
COURSE = 32


class Tiles:
    """Draws one chapter's pieces from its palette."""

    def __init__(self, pal, chapter):
        self.p = pal
        self.chapter = chapter
        look = CHAPTERS[chapter]
        self.surface, self.rock, self.light = look["surface"], look["rock"], look["light"]

    def face(self, side):
        """The colour of a block's side face: lit on the light's side, shadowed on the other."""
        return self.p["soilTop"] if side == self.light else self.p["soilDark"]

    # ------------------------------------------------------------ shared layers

    def soil(self, svg, shape_points=None):
        p = self.p
        if shape_points is None:
            svg.add(S.rect(0, 0, T, T, p["soil"]))
        else:
            svg.add(S.polygon(shape_points, p["soil"]))

    def stones(self, svg, seed, inside=lambda x, y: True, count=3, margin=8):
        """A few embedded stones and grit marks, placed where `inside` allows and clear of the
        edges so neighbouring tiles never cut one in half."""
        if self.rock == "strata":
            self.strata(svg, inside)
            count = min(count, 1)
        elif self.rock == "masonry":
            self.masonry(svg, inside, seed)
            return
        p, rnd = self.p, S.Rand(seed)
        placed = []
        tries = 0
        while len(placed) < count and tries < 60:
            tries += 1
            r = rnd.uniform(4, 8)
            x = rnd.uniform(margin + r, T - margin - r)
            y = rnd.uniform(margin + r, T - margin - r)
            if not all(inside(x + dx, y + dy) for dx in (-r, r) for dy in (-r - 6, r)):
                continue
            if any((x - a) ** 2 + (y - b) ** 2 < (r + c + 4) ** 2 for a, b, c in placed):
                continue
            placed.append((x, y, r))
        for x, y, r in placed:
            outline = [(x - r, y + r * 0.3), (x - r * 0.6, y - r * 0.7), (x + r * 0.4, y - r * 0.8),
                       (x + r, y - r * 0.1), (x + r * 0.7, y + r * 0.7), (x - r * 0.3, y + r * 0.8)]
            svg.add(S.path(S.smooth_closed(outline), S.mix(p["soil"], p["soilDeep"], 0.6)))
            inner = [(px * 0.8 + x * 0.2, py * 0.8 + y * 0.2 - 1) for px, py in outline]
            svg.add(S.path(S.smooth_closed(inner), S.mix(p["soil"], p["stone"], 0.45)))
            svg.add(S.ellipse(x - r * 0.35, y - r * 0.4, r * 0.35, r * 0.2, S.mix(p["soil"], p["stoneLight"], 0.5)))
        # Grit: short dark dashes that say "earth" without drawing attention.
        for _ in range(2):
            x, y = rnd.uniform(margin, T - margin), rnd.uniform(margin, T - margin)
            if inside(x, y) and inside(x + 6, y) and not any(
                    (x - a) ** 2 + (y - b) ** 2 < (c + 5) ** 2 for a, b, c in placed):
                svg.add(S.line(x, y, x + rnd.uniform(3, 6), y + rnd.uniform(-1, 1), p["soilDark"], 2, opacity=0.6))

    @staticmethod
    def runs(inside, y0, y1, x0=0, x1=T):
        """The spans of x (one px steps) where a band from y0 to y1 lies wholly inside."""
        out, start = [], None
        for x in range(x0, x1 + 1):
            ok = x < x1 and inside(x + 0.5, y0) and inside(x + 0.5, y1)
            if ok and start is None:
                start = x
            elif not ok and start is not None:
                out.append((start, x))
                start = None
        return out

    def strata(self, svg, inside):
        """Sandstone beds: bands at fixed heights, so neighbours continue them."""
        p = self.p
        for top, bottom, name, t in STRATA:
            for a, b in self.runs(inside, top, bottom):
                svg.add(S.rect(a, top, b - a, bottom - top, S.mix(p["soil"], p[name], t)))
            for a, b in self.runs(inside, bottom, bottom + 1.5):
                svg.add(S.rect(a, bottom, b - a, 1.5, p["soilDark"], opacity=0.45))

    def masonry(self, svg, inside, seed):
        """Courses of fortress stone in running bond: mortar lines on fixed heights and joints
        that repeat every tile, each block lit along its top."""
        p = self.p
        mortar, lit = p["soilDeep"], S.mix(p["soil"], p["stoneLight"], 0.35)
        for row in range(T // COURSE):
            y = row * COURSE
            joints = (16, 48) if row % 2 == 0 else (0, 32, 64)
            for a, b in self.runs(inside, y + 2, y + 5):
                svg.add(S.rect(a, y + 2, b - a, 3, lit, opacity=0.7))
            for a, b in self.runs(inside, y + COURSE - 2, y + COURSE):
                svg.add(S.rect(a, y + COURSE - 2, b - a, 2, mortar))
            if y > 0:
                for a, b in self.runs(inside, y, y + 1.5):
                    svg.add(S.rect(a, y, b - a, 1.5, mortar))
            for x in joints:
                lo, hi = max(0, x - 1.5), min(T, x + 1.5)
                if hi > lo and inside((lo + hi) / 2, y + 1) and inside((lo + hi) / 2, y + COURSE - 1):
                    svg.add(S.rect(lo, y, hi - lo, COURSE, mortar))
        # Frost cracks on the inner blocks only, clear of the tile's edges.
        rnd = S.Rand(seed)
        x, y = rnd.uniform(20, 40), rnd.uniform(42, 54)
        if rnd.next() < 0.5 and inside(x - 6, y - 4) and inside(x + 6, y + 4):
            svg.add(S.polyline([(x - 5, y - 3), (x - 1, y + 1), (x + 5, y)], p["stoneLight"], 1.5, opacity=0.35))

    def fringe(self, x0, x1, base, depth, rnd, steps=8):
        """Points along a surface band's lower edge from x0 to x1, at `base` at both ends:
        grass hangs in blades, snow in rounded drifts."""
        if self.surface == "snow":
            out = []
            lumps = max(1, round(abs(x1 - x0) / 32))
            sizes = [rnd.uniform(0.55, 1.0) for _ in range(lumps)]
            for i in range(1, 4 * steps + 1):
                t = i / (4 * steps)
                k = min(lumps - 1, int(t * lumps))
                out.append((x0 + (x1 - x0) * t, base + depth * sizes[k] * math.sin(math.pi * t * lumps) ** 2))
            return out
        out = []
        for i in range(steps):
            out.append((x0 + (x1 - x0) * (i + 0.5) / steps, base + rnd.uniform(depth * 0.5, depth)))
            out.append((x0 + (x1 - x0) * (i + 1) / steps, base - 1 if i < steps - 1 else base))
        return out

    def grass_top(self, svg, x0, y0, x1, y1, seed):
        """The grass band under the surface line (x0, y0)-(x1, y1): blades, body and lip."""
        p = self.p

        def at(x, dy):
            return (x, y0 + (y1 - y0) * (x - x0) / (x1 - x0) + dy)

        # The soil just under the grass is shaded, so the band sits on the ground.
        svg.add(S.polygon([at(x0, 0), at(x1, 0), at(x1, GRASS + 4), at(x0, GRASS + 4)], p["soilDark"]))
        # Blades: an even count per tile and the band's base height at both ends.
        rnd = S.Rand(seed)
        steps = 8
        jag = [at(x0, GRASS)] + [at(x, y) for x, y in self.fringe(x0, x1, GRASS, BLADE, rnd, steps)]
        svg.add(S.polygon([at(x0, 0), at(x1, 0)] + jag[::-1], p["grassDark"]))
        if self.surface == "snow":
            body = [at(x0, 0), at(x1, 0)] + [at(x, y) for x, y in
                                              self.fringe(x1, x0, GRASS - 2, BLADE * 0.6, rnd, steps)]
        else:
            body = [at(x0, 0), at(x1, 0), at(x1, GRASS - 2)]
            for i in range(steps, 0, -1):
                body.append(at(x0 + (x1 - x0) * (i - 0.5) / steps, GRASS - 2 + (2 if i % 2 else 0)))
            body.append(at(x0, GRASS - 2))
        svg.add(S.polygon(body, p["grass"]))
        svg.add(S.polygon([at(x0, 0), at(x1, 0), at(x1, LIP), at(x0, LIP)], p["grassLight"]))
        # Flecks of light on the band, kept off the tile's edges.
        for i in range(3):
            x = x0 + (x1 - x0) * (0.2 + 0.3 * i) + rnd.uniform(-4, 4)
            a, b = at(x, LIP + 2), at(x + 5, LIP + 2)
            svg.add(S.line(a[0], a[1], b[0], b[1], p["grassLight"], 2, opacity=0.7))

    def rim_left(self, svg, y0=0, y1=T):
        """The face on a block's left side."""
        p = self.p
        svg.add(S.rect(0, y0, RIM, y1 - y0, self.face("left")))
        svg.add(S.rect(0, y0, 2, y1 - y0, p["outline"]))
        svg.add(S.rect(RIM, y0, 2, y1 - y0, p["soilDark"], opacity=0.5))

    def rim_right(self, svg, y0=0, y1=T):
        """The face on a block's right side."""
        p = self.p
        svg.add(S.rect(T - RIM, y0, RIM, y1 - y0, self.face("right")))
        svg.add(S.rect(T - 2, y0, 2, y1 - y0, p["outline"]))

    def underside(self, svg, x0=0, x1=T, seed="under"):
        """A ceiling's dark band with short roots poking out of it."""
        p, rnd = self.p, S.Rand(seed)
        svg.add(S.rect(x0, T - UNDER, x1 - x0, UNDER, p["soilDeep"]))
        svg.add(S.rect(x0, T - 2, x1 - x0, 2, p["outline"]))
        for i in range(2):
            x = x0 + (x1 - x0) * (0.3 + 0.4 * i) + rnd.uniform(-4, 4)
            if self.surface == "snow":
                # Frost grows down the cold underside instead of roots.
                svg.add(S.polygon([(x - 4, T - UNDER), (x + 4, T - UNDER), (x, T - 3)], p["grassDark"], opacity=0.8))
            else:
                svg.add(S.polyline([(x, T - UNDER - 4), (x + 2, T - UNDER + 3), (x - 1, T - 5)], p["root"], 2.5))

    # ------------------------------------------------------------ the pieces

    def ground_top(self, name="ground_top"):
        svg = S.Svg(T, T)
        self.soil(svg)
        self.stones(svg, self.chapter + name, inside=lambda x, y: y > GRASS + 10, count=2)
        self.grass_top(svg, 0, 0, T, 0, self.chapter + name)
        return svg

    def ground_inner(self):
        svg = S.Svg(T, T)
        self.soil(svg)
        self.stones(svg, self.chapter + "inner", count=2)
        return svg

    def ground_bottom(self):
        svg = S.Svg(T, T)
        self.soil(svg)
        self.stones(svg, self.chapter + "bottom", inside=lambda x, y: y < T - UNDER - 6, count=2)
        self.underside(svg, seed=self.chapter + "bottom")
        return svg

    def wall(self, side):
        svg = S.Svg(T, T)
        self.soil(svg)
        if side == "left":
            self.stones(svg, self.chapter + "wallL", inside=lambda x, y: x > RIM + 6, count=2)
            self.rim_left(svg)
        else:
            self.stones(svg, self.chapter + "wallR", inside=lambda x, y: x < T - RIM - 6, count=2)
            self.rim_right(svg)
        return svg

    def outer_top(self, side):
        """The top corner of a block: grass rounds over the edge and runs a little way down."""
        p = self.p
        svg = S.Svg(T, T)
        r = ROUND
        body = f"M0,{r} Q0,0 {r},0 H{T} V{T} H0 Z"
        parts = [S.path(body, p["soil"])]
        inner = S.Svg(T, T)  # a scratch document: only its body is kept
        self.stones(inner, self.chapter + "outerTop" + side, inside=lambda x, y: x > RIM + 8 and y > GRASS + 10, count=2)
        parts += inner.body
        parts += [S.rect(0, r, RIM, T - r, self.face(side)), S.rect(0, r, 2, T - r, p["outline"])]
        # Grass cap: the band along the top, bending round the corner and hanging down the side.
        drop = GRASS + 12
        if self.surface == "snow":
            # Snow drifts along the top and one rounded lump where it slumps over the edge.
            edge = " ".join(f"L{S.num(x)},{S.num(y)}" for x, y in
                            self.fringe(T, T - 44, GRASS, BLADE, S.Rand(self.chapter + "cap"), 6))
            hang = f"Q{GRASS + 6},{GRASS + 2} {GRASS},{GRASS + 8} Q{GRASS + 1},{drop + BLADE + 4} {GRASS - 8},{drop - 2} Z"
        else:
            edge = (f"L{T - 4},{GRASS + BLADE} L{T - 8},{GRASS - 1} L{T - 12},{GRASS + BLADE - 1} L{T - 16},{GRASS - 1} "
                    f"L{T - 20},{GRASS + BLADE} L{T - 24},{GRASS - 1} L{T - 28},{GRASS + BLADE - 2} L{T - 32},{GRASS - 1} "
                    f"L{T - 36},{GRASS + BLADE} L{T - 40},{GRASS - 1} L{T - 44},{GRASS + BLADE - 1}")
            hang = (f"Q{GRASS + 6},{GRASS + 2} {GRASS},{GRASS + 8} L{GRASS - 1},{drop} L{GRASS - 5},{drop + BLADE - 2} "
                    f"L{GRASS - 8},{drop - 2} Z")
        cap = f"M0,{drop + BLADE} L0,{r} Q0,0 {r},0 H{T} V{GRASS} {edge} {hang}"
        parts.append(S.path(cap, p["grassDark"]))
        body_cap = (f"M0,{drop} L0,{r} Q0,0 {r},0 H{T} V{GRASS - 2} H{GRASS + 10} "
                    f"Q{GRASS - 2},{GRASS - 2} {GRASS - 3},{drop - 4} Z")
        parts.append(S.path(body_cap, p["grass"]))
        lip = f"M0,{drop - 4} L0,{r} Q0,0 {r},0 H{T} V{LIP} H{r + 1} Q{LIP},{LIP} {LIP},{r + 1} V{drop - 4} Z"
        parts.append(S.path(lip, p["grassLight"]))
        if side == "left":
            svg.add(parts)
        else:
            svg.add(S.mirrored(parts, T))
        return svg

    def outer_bottom(self, side):
        """The bottom corner of an overhang: the underside band rounds up into the side rim."""
        p = self.p
        svg = S.Svg(T, T)
        r = ROUND
        parts = [S.path(f"M0,0 H{T} V{T} H{r} Q0,{T} 0,{T - r} Z", p["soil"])]
        inner = S.Svg(T, T)
        self.stones(inner, self.chapter + "outerBottom" + side,
                    inside=lambda x, y: x > RIM + 8 and y < T - UNDER - 6, count=2)
        parts += inner.body
        face = self.face(side)
        parts.append(S.rect(0, 0, RIM, T - r, face))
        parts.append(S.path(f"M0,{T - r - 6} Q0,{T - UNDER} {r + 2},{T - UNDER} H{T} V{T} H{r} Q0,{T} 0,{T - r} Z",
                            p["soilDeep"]))
        parts.append(S.path(f"M0,0 V{T - r} Q0,{T} {r},{T} H{T} V{T - 2} H{r} Q2,{T - 2} 2,{T - r} V0 Z",
                            p["outline"]))
        parts.append(S.polyline([(T - 22, T - UNDER - 4), (T - 20, T - UNDER + 3), (T - 23, T - 5)], p["root"], 2.5))
        svg.add(parts if side == "left" else S.mirrored(parts, T))
        return svg

    def inner_corner(self, where):
        """An inside corner: solid soil with the open space diagonally beyond one corner, where
        the neighbours' grass or underside and the wall's rim meet."""
        p = self.p
        svg = S.Svg(T, T)
        parts = [S.rect(0, 0, T, T, p["soil"])]
        inner = S.Svg(T, T)
        self.stones(inner, self.chapter + "innerCorner" + where,
                    inside=lambda x, y: x > 20 and y > 20 and y < T - 20, count=2)
        parts += inner.body
        top = where.startswith("top")
        left = where.endswith("left")
        face = self.face("left" if left else "right")
        if top:
            # The wall's rim comes down from above to the grass at its foot.
            parts.append(S.rect(0, 0, RIM, GRASS, face))
            parts.append(S.rect(0, 0, 2, GRASS - 4, p["outline"]))
            parts.append(S.path(f"M0,0 H{GRASS + 6} L{GRASS + 2},{GRASS + BLADE} L{GRASS - 2},{GRASS} "
                                f"L{6},{GRASS + BLADE - 1} L0,{GRASS} Z", p["grassDark"]))
            parts.append(S.path(f"M0,0 H{GRASS + 4} Q{GRASS + 2},{GRASS - 2} {GRASS - 4},{GRASS - 2} H0 Z", p["grass"]))
            parts.append(S.path(f"M0,0 H{GRASS + 4} V{LIP} H0 Z", p["grassLight"]))
            parts.append(S.rect(RIM, 0, 3, 6, p["grassLight"]))
        else:
            # The ceiling's underside runs into the wall's rim below.
            parts.append(S.rect(0, T - UNDER, RIM + 6, UNDER, p["soilDeep"]))
            parts.append(S.path(f"M0,{T - UNDER} H{RIM + 6} Q{RIM},{T - UNDER} {RIM},{T} H0 Z", face))
            parts.append(S.rect(0, T - UNDER + 2, 2, UNDER - 2, p["outline"]))
            parts.append(S.rect(RIM + 4, T - UNDER, 2, UNDER, p["outline"], opacity=0.35))
        svg.add(parts if left else S.mirrored(parts, T))
        return svg

    def slope(self, rise, piece, direction):
        """A slope piece; `rise` is how far the surface climbs across the tile (64: 45 degrees,
        32: 26.6 degrees in two pieces, "low" and "high"). Drawn rising to the right and
        mirrored for "down"."""
        p = self.p
        svg = S.Svg(T, T)
        y_left = T if piece in ("", "low") else T - rise
        y_right = y_left - rise
        body = [(0, y_left), (T, y_right), (T, T), (0, T)]
        parts = [S.polygon(body, p["soil"])]

        def below(x, y):
            return y > y_left + (y_right - y_left) * x / T + GRASS + 10

        inner = S.Svg(T, T)
        self.stones(inner, f"{self.chapter}slope{rise}{piece}", inside=below, count=2 if rise < T else 1)
        self.grass_top(inner, 0, y_left, T, y_right, f"{self.chapter}slope{rise}{piece}")
        parts += inner.body
        # At the foot the band reaches below the piece; the part cut off there is drawn by the
        # base piece underneath.
        svg.add(parts if direction == "up" else S.mirrored(parts, T))
        return svg

    def slope_base(self, rise, direction):
        """The ground piece under a slope's foot, carrying the end of the slope's grass band."""
        p = self.p
        svg = S.Svg(T, T)
        parts = [S.rect(0, 0, T, T, p["soil"])]
        inner = S.Svg(T, T)
        self.stones(inner, f"{self.chapter}slopeBase{rise}", inside=lambda x, y: y > 26, count=2)
        # The slope's band continued: under the foot it is a wedge, as deep as the band at the
        # piece's left edge and running out where the surface line has climbed the band's depth.
        k = T / rise
        parts += inner.body

        def wedge(depth, colour):
            return S.polygon([(0, 0), (k * depth, 0), (0, depth)], colour)

        parts += [wedge(GRASS + 4, p["soilDark"]), wedge(GRASS + BLADE * 0.6, p["grassDark"]),
                  wedge(GRASS - 2, p["grass"])]
        svg.add(parts if direction == "up" else S.mirrored(parts, T))
        return svg

    def platform(self, kind):
        """A one-way platform: a thin plank deck on metal trim, nothing solid below it."""
        p = self.p
        svg = S.Svg(T, T)
        deck = 18
        x0 = 6 if kind in ("left", "single") else 0
        x1 = T - 6 if kind in ("right", "single") else T
        parts = []
        # Bracing under the deck, then the deck, then the trim.
        if kind == "mid":
            parts.append(S.polyline([(4, deck + 2), (32, deck + 14), (60, deck + 2)], p["woodDark"], 5))
        for end, sign in (("left", 1), ("right", -1)):
            if kind in (end, "single"):
                xe = x0 if sign > 0 else x1
                parts.append(S.polygon([(xe + sign * 6, deck), (xe + sign * 14, deck), (xe + sign * 10, deck + 26),
                                        (xe + sign * 6, deck + 26)], p["woodDark"]))
                parts.append(S.line(xe + sign * 12, deck + 2, xe + sign * 34, deck + 2 + 0.01, p["woodDark"], 4))
                parts.append(S.line(xe + sign * 9, deck + 24, xe + sign * 30, deck + 4, p["woodDark"], 4))
        parts.append(S.rect(x0, 4, x1 - x0, deck - 4, p["wood"]))
        parts.append(S.rect(x0, deck - 4, x1 - x0, 4, p["woodDark"]))
        for x in range(16, T, 16):
            if x0 + 2 < x < x1 - 2:
                parts.append(S.line(x, 6, x, deck - 5, p["woodDark"], 2))
        parts.append(S.rect(x0, 0, x1 - x0, 5, p["metal"]))
        parts.append(S.rect(x0, 0, x1 - x0, 2, p["metalLight"]))
        parts.append(S.rect(x0, deck, x1 - x0, 2, p["outline"], opacity=0.6))
        for x in range(8, T, 32):
            if x0 + 2 < x < x1 - 2:
                parts.append(S.circle(x, 2.5, 1.5, p["metalDark"]))
        for end, xe in (("left", x0), ("right", x1)):
            if kind in (end, "single"):
                parts.append(S.rect(xe - 3 if end == "left" else xe - 3, 0, 6, deck, p["metalDark"], rx=2))
                parts.append(S.rect(xe - 2, 1, 2, deck - 4, p["metalLight"], opacity=0.6))
        if self.surface == "snow":
            # A crust of snow on the deck; its lumps meet the neighbours' at the tile's edges.
            crust = self.fringe(x1, x0, 4, 4, S.Rand(self.chapter + "deck" + kind), 6)
            parts.append(S.polygon([(x0, 0), (x1, 0)] + crust, p["grass"]))
            parts.append(S.rect(x0, 0, x1 - x0, 2, p["grassLight"]))
        svg.add(parts)
        return svg

    def pit_edge(self, side, wall):
        """The rim of a pit: the ground's face breaks off ragged into the dark, roots hanging.
        "left" is the ground on the pit's left (its right face drops); "right" mirrors it.
        `wall` is the piece below the rim, the same face continued."""
        p = self.p
        svg = S.Svg(T, T)
        ragged = [(T - 10, 0), (T - 6, 10), (T - 12, 20), (T - 7, 32), (T - 13, 44), (T - 8, 54), (T - 10, T)]
        parts = [S.rect(0, 0, T, T, svg.linear("pitFace", [(0, p["soil"]), (0.55, p["soil"]), (1, p["soilDeep"])],
                                                0, 0, 1, 0))]
        inner = S.Svg(T, T)
        self.stones(inner, f"{self.chapter}pit{wall}", inside=lambda x, y: x < T - 24 and (wall or y > GRASS + 10),
                    count=2)
        parts += inner.body
        parts.append(S.polygon([(T, 0)] + ragged + [(T, T)], p["pitDark"]))
        parts.append(S.polyline(ragged, p["outline"], 3))
        for y in (14, 40):
            x = T - 11
            parts.append(S.polyline([(x - 4, y), (x + 2, y + 6), (x - 1, y + 14), (x + 3, y + 20)], p["root"], 2.5))
        if not wall:
            grass = S.Svg(T, T)
            self.grass_top(grass, 0, 0, T - 8, 0, f"{self.chapter}pitGrass")
            parts += grass.body
            parts.append(S.polygon([(T - 12, 0), (T - 6, 0), (T - 4, GRASS + 4), (T - 10, GRASS)], p["grassDark"]))
        svg.add(parts if side == "left" else S.mirrored(parts, T))
        return svg

    def pit_depth(self):
        """Laid along a pit's floor line, so the fall looks bottomless."""
        p = self.p
        svg = S.Svg(T, T)
        svg.add(S.rect(0, 0, T, T, svg.linear("depth", [(0, p["pitDark"], 0), (1, p["pitDark"], 1)])))
        return svg

    def all(self):
        prefix = f"Tiles/{self.chapter}/"
        pieces = {
            "ground_top": self.ground_top(),
            "ground_inner": self.ground_inner(),
            "ground_bottom": self.ground_bottom(),
            "wall_left": self.wall("left"),
            "wall_right": self.wall("right"),
            "corner_outer_top_left": self.outer_top("left"),
            "corner_outer_top_right": self.outer_top("right"),
            "corner_outer_bottom_left": self.outer_bottom("left"),
            "corner_outer_bottom_right": self.outer_bottom("right"),
            "platform_left": self.platform("left"),
            "platform_mid": self.platform("mid"),
            "platform_right": self.platform("right"),
            "platform_single": self.platform("single"),
            "slope45_up": self.slope(T, "", "up"),
            "slope45_down": self.slope(T, "", "down"),
            "slope45_up_base": self.slope_base(T, "up"),
            "slope45_down_base": self.slope_base(T, "down"),
            "slope26_up_low": self.slope(T // 2, "low", "up"),
            "slope26_up_high": self.slope(T // 2, "high", "up"),
            "slope26_down_high": self.slope(T // 2, "high", "down"),
            "slope26_down_low": self.slope(T // 2, "low", "down"),
            "slope26_up_base": self.slope_base(T // 2, "up"),
            "slope26_down_base": self.slope_base(T // 2, "down"),
            "pit_edge_left": self.pit_edge("left", False),
            "pit_edge_right": self.pit_edge("right", False),
            "pit_wall_left": self.pit_edge("left", True),
            "pit_wall_right": self.pit_edge("right", True),
            "pit_depth": self.pit_depth(),
        }
        for where in ("top_left", "top_right", "bottom_left", "bottom_right"):
            pieces["corner_inner_" + where] = self.inner_corner(where)
        return {prefix + name: svg for name, svg in pieces.items()}


def build(palettes):
    out = {}
    for chapter in CHAPTERS:
        out.update(Tiles(palettes[chapter], chapter).all())
    return out
