"""The interface family's frames, drawn to be stretched by 9-slicing (the slice insets are listed
in Resources/Art/README.md): a rounded panel, the header ribbon and the three button states.
Pressed buttons are darker and sit lower (their face drops onto the edge); disabled ones are grey
and flat, with no edge under them."""
import svg as S

INK = 4  # outline width
PANEL = 96
PANEL_RADIUS = 24


class Frames:
    def __init__(self, ui):
        self.p = ui

    def panel(self):
        p = self.p
        s = PANEL
        svg = S.Svg(s, s)
        r = PANEL_RADIUS
        svg.add(S.rect(2, 6, s - 4, s - 8, p["panelShadow"], rx=r, opacity=0.6))
        svg.add(S.rect(2, 2, s - 4, s - 8, p["panel"], rx=r, stroke=p["ink"], width=INK))
        # The lit top band and the rim run along edges, so they stretch cleanly.
        svg.add(S.path(f"M{2 + r},6 H{s - 2 - r} Q{s - 6},6 {s - 6},{2 + r} V30 H6 V{2 + r} Q6,6 {2 + r},6 Z",
                       p["panelLight"], opacity=0.7))
        svg.add(S.rect(8, 8, s - 16, s - 20, "none", rx=r - 6, stroke=p["panelRim"], width=2, opacity=0.7))
        return svg

    def ribbon(self):
        p = self.p
        w, h = 384, 96
        svg = S.Svg(w, h)
        for d in (1, -1):
            x = 0 if d == 1 else w
            tail = [(x, 30), (x + d * 70, 30), (x + d * 70, 86), (x, 86), (x + d * 20, 58)]
            svg.add(S.polygon(tail, p["ribbonDark"], stroke=p["ink"], width=INK, join="round"))
            svg.add(S.polygon([(x + d * 50, 74), (x + d * 70, 86), (x + d * 70, 74)], p["ink"], opacity=0.6))
        svg.add(S.polygon([(50, 12), (w - 50, 12), (w - 50, 74), (50, 74)], p["ribbon"], stroke=p["ink"], width=INK,
                          join="round"))
        svg.add(S.rect(54, 16, w - 108, 12, p["ribbonLight"]))
        svg.add(S.rect(54, 62, w - 108, 8, p["ribbonDark"]))
        return svg

    def button(self, state):
        p = self.p
        w, h = 192, 96
        svg = S.Svg(w, h)
        r = 24
        if state == "disabled":
            svg.add(S.rect(4, 10, w - 8, h - 18, p["disabled"], rx=r, stroke=p["ink"], width=INK))
            svg.add(S.rect(12, 16, w - 24, 16, p["disabledLight"], rx=8))
            return svg
        drop = 4 if state == "pressed" else 0
        face = svg.linear("face", [(0, p["buttonLight"] if not drop else p["button"]),
                                   (1, p["button"] if not drop else p["buttonDark"])])
        # The edge under the face: its depth is what the press takes away.
        svg.add(S.rect(4, 12, w - 8, h - 16, p["buttonEdge"], rx=r, stroke=p["ink"], width=INK))
        svg.add(S.rect(4, 4 + drop, w - 8, h - 16, face, rx=r, stroke=p["ink"], width=INK))
        svg.add(S.rect(14, 10 + drop, w - 28, 14, "#ffffff", rx=7, opacity=0.35 if not drop else 0.15))
        return svg

    def all(self):
        return {"UI/panel": self.panel(), "UI/ribbon": self.ribbon(), "UI/button_normal": self.button("normal"),
                "UI/button_pressed": self.button("pressed"), "UI/button_disabled": self.button("disabled")}




# ---------------------------------------------------------------- the screens outside a level

NODE_W, NODE_H = 160, 176  # every level node, so they swap without moving: stars above, disc below
NODE_CY = 112


class Screens(Frames):
    """The level select's nodes, the mode badges, windows, tabs, the focus ring and small parts."""

    def stars(self, svg, count):
        p = self.p
        for i, (x, y, r) in enumerate(((44, 34, 20), (80, 24, 24), (116, 34, 20))):
            lit = i < count
            svg.add(S.polygon(S.star_points(x, y, r, r * 0.45), p["star"] if lit else p["disabledDark"],
                              stroke=p["ink"], width=INK, join="round"))
            if lit:
                svg.add(S.polygon(S.star_points(x, y - 1, r * 0.5, r * 0.22), S.shade(p["star"], 1.35)))

    def disc(self, svg, face, dark, r=50):
        """A round button on its edge, a blank plate in the middle for the level's number."""
        p = self.p
        cx, cy = NODE_W / 2, NODE_CY
        svg.add(S.circle(cx, cy + 8, r, dark, stroke=p["ink"], width=INK))
        svg.add(S.circle(cx, cy, r, face, stroke=p["ink"], width=INK))
        svg.add(S.path(f"M{cx - r + 8},{cy - 6} Q{cx - r + 10},{cy - r + 8} {cx},{cy - r + 6} "
                       f"Q{cx + r - 10},{cy - r + 8} {cx + r - 8},{cy - 6} Q{cx},{cy - r * 0.55} {cx - r + 8},{cy - 6} Z",
                       "#ffffff", opacity=0.35))
        svg.add(S.circle(cx, cy + 2, r * 0.62, S.shade(dark, 0.85), opacity=0.55))

    def node(self, state, stars=0):
        p = self.p
        svg = S.Svg(NODE_W, NODE_H)
        cx, cy = NODE_W / 2, NODE_CY
        if state == "locked":
            self.disc(svg, p["disabled"], p["disabledDark"])
            svg.add(S.path(f"M{cx - 12},{cy - 2} V{cy - 12} Q{cx - 12},{cy - 26} {cx},{cy - 26} "
                           f"Q{cx + 12},{cy - 26} {cx + 12},{cy - 12} V{cy - 2}", "none", stroke=p["ink"], width=7))
            svg.add(S.rect(cx - 20, cy - 4, 40, 30, p["disabledLight"], rx=7, stroke=p["ink"], width=INK))
            svg.add(S.circle(cx, cy + 8, 4.5, p["ink"]))
            return svg
        if state == "open":
            self.disc(svg, p["button"], p["buttonEdge"])
        else:
            self.disc(svg, p["nodeCleared"], p["nodeClearedDark"])
            self.stars(svg, stars)
        return svg

    def boss_node(self, state):
        """A boss's node: bigger, a horned shield, red while it waits, grey while locked."""
        p = self.p
        svg = S.Svg(NODE_W, NODE_H)
        cx, cy = NODE_W / 2, NODE_CY
        face, dark = {"locked": (p["disabled"], p["disabledDark"]), "open": (p["boss"], p["bossDark"]),
                      "cleared": (p["nodeCleared"], p["nodeClearedDark"])}[state]
        for d in (-1, 1):
            svg.add(S.path(f"M{cx + d * 34},{cy - 40} Q{cx + d * 70},{cy - 56} {cx + d * 74},{cy - 96} "
                           f"Q{cx + d * 50},{cy - 70} {cx + d * 22},{cy - 54} Z", p["glyphShade"] if state != "locked"
                           else p["disabledLight"], stroke=p["ink"], width=INK))
        shield = (f"M{cx},{cy - 60} Q{cx + 40},{cy - 50} {cx + 60},{cy - 54} Q{cx + 64},{cy + 20} {cx},{cy + 60} "
                  f"Q{cx - 64},{cy + 20} {cx - 60},{cy - 54} Q{cx - 40},{cy - 50} {cx},{cy - 60} Z")
        svg.add(S.group([S.path(shield, dark, stroke=p["ink"], width=INK)], transform="translate(0,7)"))
        svg.add(S.path(shield, face, stroke=p["ink"], width=INK))
        svg.add(S.path(f"M{cx - 50},{cy - 44} Q{cx - 40},{cy - 46} {cx},{cy - 52} Q{cx + 40},{cy - 46} {cx + 50},{cy - 44} "
                       f"Q{cx + 50},{cy - 20} {cx + 46},{cy - 12} Q{cx},{cy - 26} {cx - 46},{cy - 12} Z", "#ffffff",
                       opacity=0.3))
        # A skull: the boss waits behind this node.
        skull = p["glyph"] if state != "locked" else p["disabledLight"]
        svg.add(S.path(f"M{cx - 24},{cy + 4} Q{cx - 26},{cy - 32} {cx},{cy - 32} Q{cx + 26},{cy - 32} {cx + 24},{cy + 4} "
                       f"Q{cx + 16},{cy + 10} {cx + 14},{cy + 22} H{cx - 14} Q{cx - 16},{cy + 10} {cx - 24},{cy + 4} Z",
                       skull, stroke=p["ink"], width=INK))
        for d in (-1, 1):
            svg.add(S.ellipse(cx + d * 10, cy - 8, 7, 8, p["ink"]))
        svg.add(S.polygon([(cx - 4, cy + 6), (cx + 4, cy + 6), (cx, cy)], p["ink"]))
        if state == "cleared":
            svg.add(S.circle(cx + 46, cy + 34, 20, p["heal"], stroke=p["ink"], width=INK))
            svg.add(S.polyline([(cx + 36, cy + 34), (cx + 44, cy + 42), (cx + 56, cy + 26)], p["glyph"], 6))
        return svg

    def badge(self, mode):
        """The mode badge: one pip for Normal, a skull for Hard, a burning horned skull for Hell."""
        p = self.p
        svg = S.Svg(128, 128)
        colour = p["mode" + mode]
        shield = "M64,8 Q92,18 114,14 Q118,80 64,120 Q10,80 14,14 Q36,18 64,8 Z"
        if mode == "Hell":
            for d in (-1, 1):
                svg.add(S.path(f"M{64 + d * 30},{40} Q{64 + d * 62},{10} {64 + d * 54},{-2} Q{64 + d * 40},{26} "
                               f"{64 + d * 14},{30} Z", p["flame"], stroke=p["ink"], width=INK))
        svg.add(S.path(shield, colour, stroke=p["ink"], width=INK + 2))
        svg.add(S.path("M64,16 Q90,24 106,22 Q108,44 104,54 Q64,40 24,54 Q20,44 22,22 Q38,24 64,16 Z", "#ffffff",
                       opacity=0.3))
        if mode == "Normal":
            svg.add(S.polygon(S.star_points(64, 66, 30, 13), p["glyph"], stroke=p["ink"], width=INK, join="round"))
            return svg
        svg.add(S.path("M40,66 Q38,34 64,34 Q90,34 88,66 Q80,72 78,84 H50 Q48,72 40,66 Z", p["glyph"],
                       stroke=p["ink"], width=INK))
        for d in (-1, 1):
            svg.add(S.ellipse(64 + d * 11, 58, 7, 8, p["ink"]))
        svg.add(S.polygon([(60, 70), (68, 70), (64, 64)], p["ink"]))
        for x in (56, 64, 72):
            svg.add(S.line(x, 78, x, 86, p["ink"], 3))
        if mode == "Hell":
            svg.add(S.path("M44,44 Q30,30 34,14 Q44,30 52,36 Z", p["glyph"], stroke=p["ink"], width=INK))
            svg.add(S.path("M84,44 Q98,30 94,14 Q84,30 76,36 Z", p["glyph"], stroke=p["ink"], width=INK))
        return svg

    def window(self):
        """A panel window with its header band: 9-sliced, the header stretches sideways only."""
        p = self.p
        s = 256
        svg = S.Svg(s, s)
        r = 28
        svg.add(S.rect(4, 10, s - 8, s - 12, p["panelShadow"], rx=r, opacity=0.6))
        svg.add(S.rect(4, 4, s - 8, s - 12, p["panel"], rx=r, stroke=p["ink"], width=INK))
        svg.add(S.path(f"M{4 + r},4 H{s - 4 - r} Q{s - 4},4 {s - 4},{4 + r} V84 H4 V{4 + r} Q4,4 {4 + r},4 Z",
                       p["panelLight"], stroke=p["ink"], width=INK))
        svg.add(S.rect(12, 12, s - 24, 14, "#ffffff", rx=7, opacity=0.18))
        svg.add(S.rect(16, 96, s - 32, s - 120, p["panelDark"], rx=16, stroke=p["panelRim"], width=2, opacity=0.8))
        return svg

    def tab(self, selected):
        p = self.p
        w, h = 192, 96
        svg = S.Svg(w, h)
        face = p["tabSelected"] if selected else p["tab"]
        top = 4 if selected else 16
        svg.add(S.path(f"M4,{h} V{top + 22} Q4,{top} 26,{top} H{w - 26} Q{w - 4},{top} {w - 4},{top + 22} V{h} Z", face,
                       stroke=p["ink"], width=INK))
        svg.add(S.rect(14, top + 8, w - 28, 12, "#ffffff", rx=6, opacity=0.35 if selected else 0.15))
        return svg

    def focus(self):
        """The keyboard and gamepad focus: a bright ring drawn round the focused widget."""
        p = self.p
        s = 96
        svg = S.Svg(s, s)
        svg.add(S.rect(4, 4, s - 8, s - 8, "none", rx=28, stroke=p["ink"], width=12, opacity=0.6))
        svg.add(S.rect(4, 4, s - 8, s - 8, "none", rx=28, stroke=p["focus"], width=6))
        svg.add(S.rect(9, 9, s - 18, s - 18, "none", rx=23, stroke="#ffffff", width=2, opacity=0.7))
        return svg

    def small_parts(self):
        p = self.p
        out = {}
        dot = S.Svg(40, 40)
        dot.add(S.circle(20, 20, 16, p["health"], stroke=p["ink"], width=INK))
        dot.add(S.ellipse(15, 14, 6, 4, "#ffffff", opacity=0.7))
        out["UI/red_dot"] = dot
        for name, colour in (("progress_back", p["panelDark"]), ("progress_fill", p["heal"])):
            bar = S.Svg(96, 32)
            bar.add(S.rect(2, 2, 92, 28, colour, rx=14, stroke=p["ink"], width=INK))
            if name == "progress_fill":
                bar.add(S.rect(8, 6, 80, 8, "#ffffff", rx=4, opacity=0.4))
            out["UI/" + name] = bar
        toast = S.Svg(192, 64)
        toast.add(S.rect(2, 2, 188, 60, p["panelDark"], rx=30, stroke=p["panelRim"], width=3, opacity=0.92))
        out["UI/toast"] = toast
        row = S.Svg(192, 96)
        row.add(S.rect(2, 2, 188, 92, p["panelLight"], rx=18, stroke=p["ink"], width=INK))
        row.add(S.rect(10, 8, 172, 10, "#ffffff", rx=5, opacity=0.15))
        out["UI/list_row"] = row
        return out

    def all(self):
        out = {"UI/node_locked": self.node("locked"), "UI/node_open": self.node("open")}
        for n in range(4):
            out[f"UI/node_cleared_{n}"] = self.node("cleared", n)
        for state in ("locked", "open", "cleared"):
            out["UI/node_boss_" + state] = self.boss_node(state)
        for mode in ("Normal", "Hard", "Hell"):
            out["UI/mode_" + mode.lower()] = self.badge(mode)
        out["UI/window"] = self.window()
        out["UI/tab"] = self.tab(False)
        out["UI/tab_selected"] = self.tab(True)
        out["UI/focus"] = self.focus()
        out.update(self.small_parts())
        return out


def build(palettes):
    out = Frames(palettes["Interface"]).all()
    out.update(Screens(palettes["Interface"]).all())
    return out
