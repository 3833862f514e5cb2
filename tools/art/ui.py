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


def build(palettes):
    return Frames(palettes["Interface"]).all()
