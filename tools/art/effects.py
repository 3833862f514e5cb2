"""Weather and ambient sprites, drawn once and scattered by the game's particle systems: rain
for chapter 1, dust motes and heat shimmer for chapter 2, snowflakes and brazier embers for
chapter 3. Soft-edged and light, in the colours of their chapter's sky, so they add air without
ever being mistaken for a shot."""
import math

import svg as S


def dust_mote(p):
    svg = S.Svg(16, 16)
    svg.add(S.circle(8, 8, 8, svg.radial("mote", [(0, p["sunGlow"], 0.95), (0.45, p["farHaze"], 0.55),
                                                  (1, p["farHaze"], 0)])))
    return svg


def heat_shimmer(p):
    """A tall wavering streak of hot air; the game stretches and sways it over hot ground."""
    w, h = 48, 192
    svg = S.Svg(w, h)
    fade = svg.linear("fade", [(0, "#ffffff", 0), (0.4, "#ffffff", 0.5), (0.8, p["sunGlow"], 0.35),
                               (1, p["sunGlow"], 0)])
    for i, x in enumerate((12, 24, 36)):
        pts = [(x + 6 * math.sin(y / 22 + i * 1.9), y) for y in range(0, h + 1, 8)]
        svg.add(S.polyline(pts, fade, 4 if i != 1 else 6))
    return svg


def snowflake(p):
    """A six-armed crystal: the big flakes nearest the camera."""
    svg = S.Svg(24, 24)
    svg.add(S.circle(12, 12, 11, svg.radial("halo", [(0, p["star"], 0.5), (1, p["star"], 0)])))
    arms = []
    for a in range(0, 360, 60):
        t = math.radians(a)
        tip = (12 + 9 * math.cos(t), 12 + 9 * math.sin(t))
        arms.append(S.line(12, 12, *tip, p["star"], 2))
        for side in (-1, 1):
            b = t + side * math.radians(45)
            mid = (12 + 5.5 * math.cos(t), 12 + 5.5 * math.sin(t))
            arms.append(S.line(*mid, mid[0] + 3 * math.cos(b), mid[1] + 3 * math.sin(b), p["star"], 1.5))
    svg.add(arms)
    svg.add(S.circle(12, 12, 2, "#ffffff"))
    return svg


def snowflake_small(p):
    svg = S.Svg(12, 12)
    svg.add(S.circle(6, 6, 6, svg.radial("flake", [(0, "#ffffff", 1), (0.5, p["star"], 0.7), (1, p["star"], 0)])))
    return svg


def rain_streak(p):
    w, h = 8, 64
    svg = S.Svg(w, h)
    svg.add(S.line(4, 3, 4, h - 3, svg.linear("fall", [(0, p["cloud"], 0), (1, "#ffffff", 0.85)]), 3))
    return svg


def ember(p):
    svg = S.Svg(12, 12)
    svg.add(S.circle(6, 6, 6, svg.radial("ember", [(0, p["lampLight"], 1), (0.4, p["lampGlow"], 0.8),
                                                   (1, p["signalRed"], 0)])))
    return svg


def screen_edge(p):
    """The red rim laid over the whole screen when the hero is hurt or nearly down: clear in the
    middle, where the play is, and deepening toward the edges and corners. 16:9, stretched to the
    screen."""
    w, h = 384, 216
    svg = S.Svg(w, h)
    rim = svg.radial("rim", [(0, p["health"], 0), (0.5, p["health"], 0), (0.72, p["health"], 0.45),
                             (1, p["healthDark"], 0.9)], r=0.71)
    svg.add(S.rect(0, 0, w, h, rim))
    return svg


def energy_field(p):
    """Meii's energy field, five units across at its usual reach and scaled to the reach the
    skill has: a clear bright rim where the damage ends, a soft glow inside, and three swirls of
    charge, so the player sees at a glance what the field covers without losing the enemies in it."""
    size = 320
    c = size / 2
    light = "#dff6ff"  # the skill colour near white: the rim reads over any sky
    svg = S.Svg(size, size)
    svg.add(S.circle(c, c, c, svg.radial("field", [(0, p["skill"], 0.08), (0.7, p["skill"], 0.18),
                                                      (0.92, light, 0.42), (1, light, 0)])))
    svg.add(S.circle(c, c, c - 6, stroke=light, width=5, opacity=0.85))
    svg.add(S.circle(c, c, c - 14, stroke=p["skill"], width=2, opacity=0.5))
    for i in range(3):
        a0 = i * 120 + 15
        svg.add(S.polyline(S.arc_points(c, c, c * (0.42 + 0.16 * i), a0, a0 + 70, 16), light, 4,
                           opacity=0.55))
    svg.add(S.circle(c, c, 10, svg.radial("core", [(0, "#ffffff", 0.8), (1, light, 0)])))
    return svg


def build(palettes):
    c1, c2, c3 = palettes["Chapter1"], palettes["Chapter2"], palettes["Chapter3"]
    return {"Effects/rain_streak": rain_streak(c1), "Effects/dust_mote": dust_mote(c2),
            "Effects/heat_shimmer": heat_shimmer(c2), "Effects/snowflake": snowflake(c3),
            "Effects/snowflake_small": snowflake_small(c3), "Effects/ember": ember(c3),
            "Effects/screen_edge": screen_edge(palettes["Interface"]),
            "Effects/energy_field": energy_field(palettes["Interface"])}
