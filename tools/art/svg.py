"""A small SVG writer limited to what the game's SVG rasteriser draws: paths, rects, circles,
ellipses, polygons, linear and radial gradients, fill, stroke, opacity and groups with
transforms. Gradients go in <defs> ahead of the drawing, because the rasteriser resolves a
gradient only when it has already seen it. Numbers are written with at most two decimals so the
output is stable and a diff of a regenerated picture shows only what changed."""
import math


def num(v):
    """A coordinate as short, stable text."""
    r = round(float(v), 2)
    if r == 0:
        r = 0.0  # no "-0"
    text = f"{r:.2f}".rstrip("0").rstrip(".")
    return text


def pts(points):
    return " ".join(f"{num(x)},{num(y)}" for x, y in points)


def _attrs(**kw):
    out = []
    for key, value in kw.items():
        if value is None:
            continue
        name = key.rstrip("_").replace("_", "-")
        if isinstance(value, (int, float)):
            value = num(value)
        out.append(f'{name}="{value}"')
    return (" " + " ".join(out)) if out else ""


# ---------------------------------------------------------------- colour arithmetic

def rgb(hex_colour):
    h = hex_colour.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def hexc(r, g, b):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(c)))) for c in (r, g, b))


def mix(a, b, t):
    """Colour a moved a fraction t of the way to colour b."""
    ca, cb = rgb(a), rgb(b)
    return hexc(*(x + (y - x) * t for x, y in zip(ca, cb)))


def shade(c, f):
    """Darker below 1, lighter (toward white) above 1."""
    if f <= 1:
        return hexc(*(x * f for x in rgb(c)))
    return mix(c, "#ffffff", f - 1)


# ---------------------------------------------------------------- shapes

def paint(fill=None, stroke=None, width=None, opacity=None, join=None, cap=None, rule=None):
    """The paint attributes shared by every shape; fill "none" leaves the inside empty, rule
    "evenodd" lets an inner outline cut a hole."""
    return dict(fill=fill if fill is not None else ("none" if stroke else None), fill_rule=rule, stroke=stroke,
                stroke_width=width if stroke else None, opacity=opacity,
                stroke_linejoin=join or ("round" if stroke else None),
                stroke_linecap=cap or ("round" if stroke else None))


def rect(x, y, w, h, fill=None, rx=None, **kw):
    return f"<rect{_attrs(x=x, y=y, width=w, height=h, rx=rx, ry=rx, **paint(fill, **kw))}/>"


def circle(cx, cy, r, fill=None, **kw):
    return f"<circle{_attrs(cx=cx, cy=cy, r=r, **paint(fill, **kw))}/>"


def ellipse(cx, cy, rx, ry, fill=None, **kw):
    return f"<ellipse{_attrs(cx=cx, cy=cy, rx=rx, ry=ry, **paint(fill, **kw))}/>"


def polygon(points, fill=None, **kw):
    return f'<polygon points="{pts(points)}"{_attrs(**paint(fill, **kw))}/>'


def polyline(points, stroke, width, **kw):
    return f'<polyline points="{pts(points)}"{_attrs(**paint("none", stroke, width, **kw))}/>'


def line(x1, y1, x2, y2, stroke, width, **kw):
    return polyline([(x1, y1), (x2, y2)], stroke, width, **kw)


def path(d, fill=None, **kw):
    return f'<path d="{d}"{_attrs(**paint(fill, **kw))}/>'


def group(children, transform=None, opacity=None, name=None):
    inner = "".join(children)
    return f"<g{_attrs(id=name, transform=transform, opacity=opacity)}>{inner}</g>"


def mirrored(children, width):
    """The same drawing flipped left for right inside a picture `width` wide."""
    return group(children, transform=f"translate({num(width)},0) scale(-1,1)")


# ---------------------------------------------------------------- path helpers

def smooth_closed(points):
    """A closed path through the points, rounded with quadratic curves between midpoints."""
    n = len(points)
    mids = [((points[i][0] + points[(i + 1) % n][0]) / 2, (points[i][1] + points[(i + 1) % n][1]) / 2)
            for i in range(n)]
    d = [f"M{num(mids[-1][0])},{num(mids[-1][1])}"]
    for i in range(n):
        d.append(f"Q{num(points[i][0])},{num(points[i][1])} {num(mids[i][0])},{num(mids[i][1])}")
    return " ".join(d) + " Z"


def round_rect_path(x, y, w, h, r):
    """A rounded rectangle as a path, for shapes that join other path pieces."""
    r = min(r, w / 2, h / 2)
    return (f"M{num(x + r)},{num(y)} H{num(x + w - r)} Q{num(x + w)},{num(y)} {num(x + w)},{num(y + r)} "
            f"V{num(y + h - r)} Q{num(x + w)},{num(y + h)} {num(x + w - r)},{num(y + h)} H{num(x + r)} "
            f"Q{num(x)},{num(y + h)} {num(x)},{num(y + h - r)} V{num(y + r)} Q{num(x)},{num(y)} {num(x + r)},{num(y)} Z")


def star_points(cx, cy, outer, inner, count=5, start=-90):
    out = []
    for i in range(count * 2):
        a = math.radians(start + i * 180 / count)
        r = outer if i % 2 == 0 else inner
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def arc_points(cx, cy, r, a0, a1, steps=24):
    """Points along a circle from angle a0 to a1 (degrees, clockwise on screen)."""
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / steps)),
             cy + r * math.sin(math.radians(a0 + (a1 - a0) * i / steps))) for i in range(steps + 1)]


class Rand:
    """A tiny deterministic generator so scattered details are the same on every run."""

    def __init__(self, seed):
        self.state = (hash_text(seed) or 1) & 0xFFFFFFFF

    def next(self):
        # xorshift32
        x = self.state
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.state = x & 0xFFFFFFFF
        return self.state / 0x100000000

    def uniform(self, a, b):
        return a + (b - a) * self.next()


def hash_text(text):
    h = 2166136261
    for ch in text.encode():
        h = ((h ^ ch) * 16777619) & 0xFFFFFFFF
    return h


# ---------------------------------------------------------------- the document

class Svg:
    """One picture `width` x `height` px at the 1080p reference (64 px = 1 world unit)."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.defs = []
        self.body = []
        self._ids = set()

    def add(self, *elements):
        for e in elements:
            if isinstance(e, (list, tuple)):
                self.add(*e)
            elif e:
                self.body.append(e)
        return self

    def _new_id(self, name):
        assert name not in self._ids, f"gradient id used twice: {name}"
        self._ids.add(name)
        return name

    def linear(self, name, stops, x1=0, y1=0, x2=0, y2=1, user_space=False):
        """A linear gradient; stops are (offset, colour) or (offset, colour, opacity). Without
        user_space the ends are fractions of the shape's box; with it, picture coordinates."""
        gid = self._new_id(name)
        ends = _gradient_place(user_space, x1=x1, y1=y1, x2=x2, y2=y2)
        self.defs.append(f'<linearGradient id="{gid}"{ends}>' + _stops(stops) + "</linearGradient>")
        return f"url(#{gid})"

    def radial(self, name, stops, cx=0.5, cy=0.5, r=0.5, user_space=False):
        gid = self._new_id(name)
        ends = _gradient_place(user_space, cx=cx, cy=cy, r=r)
        self.defs.append(f'<radialGradient id="{gid}"{ends}>' + _stops(stops) + "</radialGradient>")
        return f"url(#{gid})"

    def text(self):
        w, h = num(self.width), num(self.height)
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
                f'viewBox="0 0 {w} {h}">\n')
        defs = ("<defs>\n" + "\n".join(self.defs) + "\n</defs>\n") if self.defs else ""
        return head + defs + "\n".join(self.body) + "\n</svg>\n"


def _gradient_place(user_space, **coordinates):
    """A gradient's placement attributes. Fractions of the shape's box are written as
    percentages: the game's rasteriser reads a bare number there as pixels."""
    if user_space:
        return _attrs(**coordinates) + ' gradientUnits="userSpaceOnUse"'
    return "".join(f' {k}="{num(v * 100)}%"' for k, v in coordinates.items())


def _stops(stops):
    out = []
    for s in stops:
        offset, colour = s[0], s[1]
        extra = f' stop-opacity="{num(s[2])}"' if len(s) > 2 else ""
        out.append(f'<stop offset="{num(offset)}" stop-color="{colour}"{extra}/>')
    return "".join(out)
