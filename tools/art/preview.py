"""Review pictures that are not game art: a mock 1080p screen per chapter built from its tiles,
layers, props, pickups and weather as a level would place them, and a strip of the three
chapters' palettes. Written outside Resources/ (generate.py --preview DIR) for the contact sheet."""
import re

import screens
import svg as S
import tiles
import ui

# The tile map of the mock screen, 30 x 17 pieces; see LEGEND.
MAP = [
    "..............................",
    "..............................",
    "..............................",
    "..............................",
    "..............................",
    "....qTTTp.....................",
    "....[###].....................",
    "....dBBBb..........-...qTTTTTT",
    ".......................dBBB3##",
    "........<=>................[##",
    "................/TTTTZz....[##",
    "...aATTL......./u#####wTTTT1##",
    "TTTv###l...RTTTu##############",
    "#######l...r##################",
    "#######l...r##################",
    "#######l...r##################",
    "#######looor##################",
]

LEGEND = {
    "T": "ground_top", "#": "ground_inner", "B": "ground_bottom", "[": "wall_left", "]": "wall_right",
    "q": "corner_outer_top_left", "p": "corner_outer_top_right", "d": "corner_outer_bottom_left",
    "b": "corner_outer_bottom_right", "1": "corner_inner_top_left", "2": "corner_inner_top_right",
    "3": "corner_inner_bottom_left", "4": "corner_inner_bottom_right", "<": "platform_left",
    "=": "platform_mid", ">": "platform_right", "-": "platform_single", "/": "slope45_up",
    "\\": "slope45_down", "u": "slope45_up_base", "n": "slope45_down_base", "a": "slope26_up_low",
    "A": "slope26_up_high", "Z": "slope26_down_high", "z": "slope26_down_low", "v": "slope26_up_base",
    "w": "slope26_down_base", "L": "pit_edge_left", "R": "pit_edge_right", "l": "pit_wall_left",
    "r": "pit_wall_right", "o": "pit_depth",
}

# Props and pickups on every mock screen: id, left and bottom in tiles.
PLACED = [
    ("Props/crate_ammo", 1.9, 12), ("Props/sign_arrow", 12.1, 12), ("Pickups/ammo_S", 13.0, 11.7),
    ("Pickups/ammo_F", 13.7, 11.7), ("Pickups/ammo_C", 14.4, 11.7), ("Props/barrel", 18.2, 10),
    ("Props/barrel_explosive", 19.1, 10), ("Props/crate_breakable", 20.05, 10), ("Pickups/health", 25.3, 10.85),
    ("Pickups/power", 16.0, 8.0), ("Pickups/grenade", 5.1, 4.7), ("Pickups/gem", 6.1, 4.7),
    ("Pickups/potion", 7.1, 4.7), ("Pickups/coin", 8.2, 8.55), ("Pickups/coin", 8.9, 8.55),
    ("Pickups/coin", 9.6, 8.55), ("Props/signboard", 24.2, 7), ("Props/door_open", 27.4, 7), ("Props/crate", 1.9, 11),
]
# Each chapter's own props on its mock screen, and the weather drifting over it (id, x, y in px,
# scale, opacity).
CHAPTER_PLACED = {
    "Chapter1": [("Props/Chapter1/fence", 0.0, 12), ("Props/Chapter1/sandbags", 5.0, 11),
                 ("Props/Chapter1/lamp", 17.1, 10), ("Props/Chapter1/rubble", 23.2, 11)],
    "Chapter2": [("Props/Chapter2/rail_track", 0.0, 12), ("Props/Chapter2/mine_cart", 4.9, 11),
                 ("Props/Chapter2/signal_post", 17.0, 10), ("Props/Chapter2/cactus", 22.6, 11),
                 ("Props/Chapter2/cactus_small", 10.2, 12), ("Props/Chapter2/rock", 23.9, 11)],
    "Chapter3": [("Props/Chapter3/barricade", 0.0, 12), ("Props/Chapter3/brazier", 5.2, 11),
                 ("Props/Chapter3/banner", 17.1, 10), ("Props/Chapter3/ice_crate", 22.7, 11),
                 ("Props/Chapter3/snow_pile", 23.5, 11), ("Props/Chapter3/icicles", 5.0, 8),
                 ("Props/Chapter3/lamp", 28.5, 7)],
}
WEATHER = {
    "Chapter1": [("Effects/rain_streak", 200 + 173 * i % 1700, 80 + 311 * i % 760, 1.0, 0.6) for i in range(26)],
    "Chapter2": [("Effects/dust_mote", 100 + 227 * i % 1750, 140 + 263 * i % 700, 1.0, 0.8) for i in range(14)]
    + [("Effects/heat_shimmer", 560, 520, 1.0, 1.0), ("Effects/heat_shimmer", 1420, 470, 1.0, 1.0)],
    "Chapter3": [("Effects/snowflake" if i % 3 else "Effects/snowflake_small", 60 + 197 * i % 1800,
                  40 + 277 * i % 820, 1.0, 0.9) for i in range(30)],
}


def inline(art_id, svg, x, y):
    """One picture's drawing placed at (x, y), its gradient ids made unique to this copy."""
    tag = re.sub(r"[^A-Za-z0-9]", "_", art_id) + f"_{int(x)}_{int(y)}_"
    defs = [re.sub(r'id="', f'id="{tag}', d) for d in svg.defs]
    body = [b.replace("url(#", f"url(#{tag}") for b in svg.body]
    return defs, S.group(body, transform=f"translate({S.num(x)},{S.num(y)})")


def compose(pictures, items, width=1920, height=1080):
    """One picture of others placed at (x, y); ids not drawn are left out."""
    screen = S.Svg(width, height)
    for item in items:
        art_id, x, y = item[:3]
        svg = pictures.get(art_id)
        if svg is None:
            continue
        defs, body = inline(art_id, svg, x, y)
        screen.defs += defs
        if len(item) > 3:
            scale, opacity = item[3], item[4]
            body = S.group([body], transform=f"translate({S.num(x)},{S.num(y)}) scale({S.num(scale)}) "
                                             f"translate({S.num(-x)},{S.num(-y)})", opacity=opacity)
        screen.add(body)
    return screen


def mock_screen(pictures, chapter):
    T = tiles.T
    # The map's bottom row ends at the screen's bottom edge.
    top = 1080 - len(MAP) * T
    items = []
    for layer in ("sky", "far", "mid", "near"):
        items.append((f"Backgrounds/{chapter}/{layer}", 0, 0))
    for row, text in enumerate(MAP):
        for col, ch in enumerate(text):
            if ch in LEGEND:
                items.append((f"Tiles/{chapter}/{LEGEND[ch]}", col * T, top + row * T))
    for art_id, left, bottom in CHAPTER_PLACED[chapter] + PLACED:
        svg = pictures.get(art_id)
        if svg is not None:
            items.append((art_id, left * T, top + bottom * T - svg.height))
    items.append((f"Backgrounds/{chapter}/fore", 0, 0))
    items += WEATHER[chapter]
    return compose(pictures, items)


def palettes_strip(palettes):
    keys = ["skyTop", "skyHorizon", "farRidge", "midTree", "nearFoliage", "grassLight", "grass", "soilTop",
            "soil", "stone", "wood", "metal"]
    names = [n for n in sorted(palettes) if n.startswith("Chapter")]
    svg = S.Svg(len(keys) * 48, len(names) * 48)
    for row, name in enumerate(names):
        for col, key in enumerate(keys):
            svg.add(S.rect(col * 48, row * 48, 48, 48, palettes[name][key]))
    return svg


def mock_map(pictures, chapter, index, cleared=2):
    """A chapter map with its nodes as the level select would show them part-way through."""
    items = [(f"Screens/map_chapter{index}", 0, 0)]
    for i, (x, y) in enumerate(screens.MAP_NODES[chapter]):
        if i == 4:
            art = "UI/node_boss_locked" if cleared < 4 else "UI/node_boss_open"
        elif i < cleared:
            art = f"UI/node_cleared_{3 - i % 3}"
        elif i == cleared:
            art = "UI/node_open"
        else:
            art = "UI/node_locked"
        items.append((art, x - ui.NODE_W / 2, y - ui.NODE_CY))
    items += [("UI/mode_hard", 40, 40), ("Icons/arrow_left", 30, 480), ("Icons/arrow_right", 1762, 480),
              ("UI/focus", screens.MAP_NODES[chapter][cleared][0] - 48, screens.MAP_NODES[chapter][cleared][1] - 48)]
    return compose(pictures, items)


def mock_home(pictures):
    """The home backdrop with a window, its tabs and a row of panel icons over it."""
    items = [("Screens/home", 0, 0), ("Screens/logo", 320, -10, 0.5, 1.0)]
    items.append(("UI/window", 560, 260, 3.1, 1.0))
    for i, name in enumerate(("characters", "guns", "items")):
        items.append(("UI/tab_selected" if i == 0 else "UI/tab", 600 + i * 200, 166))
        items.append((f"Icons/{name}", 650 + i * 200, 168, 0.7, 1.0))
    for i, name in enumerate(("shop", "inventory", "missions", "achievements", "wheel", "gift", "community",
                              "settings", "daily_chest", "x2_coins", "ad_free")):
        items.append(("UI/button_normal", 30 + i * 170, 952, 0.8, 1.0))
        items.append((f"Icons/{name}", 70 + i * 170, 950, 0.6, 1.0))
    for i, gun in enumerate("MLHSFC"):
        items.append((f"Guns/{gun}" if gun in "MLH" else f"Guns/{gun}_plus", 620 + (i % 3) * 240, 420 + (i // 3) * 170))
    items += [("Guns/plus", 1020, 560, 0.6, 1.0), ("UI/mode_normal", 1700, 40, 0.8, 1.0),
              ("UI/mode_hard", 1700, 150, 0.8, 1.0), ("UI/mode_hell", 1700, 260, 0.8, 1.0),
              ("UI/red_dot", 200, 950), ("UI/progress_back", 640, 790, 3.0, 1.0),
              ("UI/progress_fill", 640, 790, 1.8, 1.0), ("UI/toast", 800, 80, 1.6, 1.0)]
    return compose(pictures, items)


def mock_title(pictures):
    return compose(pictures, [("Screens/title", 0, 0), ("Screens/logo", 320, 120),
                              ("Icons/key_enter", 760, 860, 0.6, 1.0), ("Icons/pad_a", 860, 860, 0.6, 1.0),
                              ("Icons/key_escape", 1020, 860, 0.6, 1.0), ("Icons/pad_b", 1120, 860, 0.6, 1.0)])


def build(palettes, pictures):
    out = {"mock_" + chapter.lower(): mock_screen(pictures, chapter) for chapter in CHAPTER_PLACED}
    out["mock_title"] = mock_title(pictures)
    out["mock_home"] = mock_home(pictures)
    for index, chapter in enumerate(CHAPTER_PLACED, 1):
        out[f"mock_map_chapter{index}"] = mock_map(pictures, chapter, index, cleared=index + 1)
    out["palettes"] = palettes_strip(palettes)
    return out
