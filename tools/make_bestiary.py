#!/usr/bin/env python3
"""Writes the bestiary level, Resources/Levels/bestiary.tmj (scene "Bestiary"): a long run
where every hazard and every enemy kind is met one at a time, for designers trying a piece out
and for screenshots. Hazards first, each with room to look at it; then one arena per enemy kind
(a way that ends when that kind is dead); the emplacements in the last arenas; the exit.

    python3 tools/make_bestiary.py

Units as in Resources/Levels/README.md: one tile is one unit, y up from the map's bottom. The
ground's top is at y 2. Add a kind by adding a line to ARENAS.
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "Resources", "Levels", "bestiary.tmj")
TILE, HEIGHT = 32, 14
GROUND_TOP = 2.0
ARENA = 18.0

# Hazards, in the order they are met: (x, template, properties, y above the ground).
HAZARDS = [
    (10, "TrapSlow", {}, 0.0),
    (18, "TrapDamage", {}, 0.0),
    (26, "TrapExp", {}, 0.0),
    (34, "TrapExpTime", {}, 0.0),
    (42, "HealthBoxTrap", {}, 0.5),
    (52, "BoxWood", {}, 0.0),
    (53.2, "BoxWood", {"stSpawItem": False}, 0.0),
    (53.2, "BoxWood", {"stSpawItem": False}, 1.0),
]
# Pits: (from x, to x) with what crosses them.
BREAK_PIT = (61.5, 64.5)
MOVE_PIT = (72.0, 82.0)
# One arena per kind: (turn text, spawner height above the ground, isLeft).
ARENAS = [
    ("2 EnemySpider", 0.0, False),
    ("EnemySpiderCave", 0.0, False),
    ("EnemyShooter1", 0.0, False),
    ("EnemyShooter2", 0.0, False),
    ("Death", 0.0, False),
    ("Berseker", 0.0, False),
    ("BladeEnemy", 0.0, False),
    ("BladeEnemyHard", 0.0, False),
    ("Bomber", 0.0, False),
    ("BomberHard", 0.0, False),
    ("Tank", 0.0, False),
    # Kinds its way does not wait for come with a spider that it does.
    ("FeralGirl, EnemySpider after 2", 0.0, False),
    ("2 SmallWorm, SmallWorm2 after 1, EnemySpider after 2", 0.0, False),
    ("FlyWorm", 4.0, False),
    ("WormFlyFollow", 4.0, False),
    ("DroneOne", 4.0, False),
    ("FlyShooterRocket", 4.0, False),
    ("FlyBomber, FlyShooterRocket after 2", 4.5, False),
]
FIRST_ARENA = 90.0


class Map:
    def __init__(self):
        self.next_id = 1
        self.layers = {}

    def add(self, layer, kind, x, y, w=0.0, h=0.0, name="", props=None, point=False):
        """x, y in units (y up, the bottom-left corner of a rectangle); stored as Tiled pixels."""
        o = {"id": self.next_id, "name": name or kind, "type": kind, "rotation": 0, "visible": True,
             "x": round(x * TILE, 2), "y": round((HEIGHT - y - h) * TILE, 2),
             "width": round(w * TILE, 2), "height": round(h * TILE, 2)}
        if point:
            o["point"] = True
            o["y"] = round((HEIGHT - y) * TILE, 2)
        if props:
            o["properties"] = [prop(k, v) for k, v in props.items()]
        self.layers.setdefault(layer, []).append(o)
        self.next_id += 1
        return o["id"]

    def to_tiled(self, width, properties):
        """The whole map as Tiled writes it: one object layer per layer name, notes as text."""
        layers = []
        for i, (name, objects) in enumerate(self.layers.items()):
            layers.append({"id": i + 1, "name": name, "type": "objectgroup", "visible": True, "opacity": 1,
                           "x": 0, "y": 0, "draworder": "topdown", "objects": objects})
        for o in self.layers.get("Notes", []):
            o["text"] = {"text": o.pop("name"), "wrap": True}
            o["name"] = "Note"
        return {"compressionlevel": -1, "height": HEIGHT, "width": width, "infinite": False,
                "nextlayerid": len(layers) + 1, "nextobjectid": self.next_id, "orientation": "orthogonal",
                "renderorder": "right-down", "tiledversion": "1.8.2", "tileheight": TILE, "tilewidth": TILE,
                "tilesets": [], "type": "map", "version": "1.8", "properties": properties, "layers": layers}


def prop(name, value):
    if isinstance(value, bool):
        return {"name": name, "type": "bool", "value": value}
    if isinstance(value, int):
        return {"name": name, "type": "int", "value": value}
    if isinstance(value, float):
        return {"name": name, "type": "float", "value": value}
    if isinstance(value, dict) and "object" in value:
        return {"name": name, "type": "object", "value": value["object"]}
    if isinstance(value, str) and value.startswith("#"):
        return {"name": name, "type": "color", "value": value}
    return {"name": name, "type": "string", "value": value}


def build():
    m = Map()
    end = FIRST_ARENA + len(ARENAS) * (ARENA + 4) + 46
    note = lambda x, text: m.add("Notes", "Note", x, GROUND_TOP + 5, 6, 1, name=text)

    # Ground with two pits; walls at both ends.
    cuts = [BREAK_PIT, MOVE_PIT]
    x = 0.0
    for a, b in cuts + [(end, end)]:
        if a > x:
            m.add("Terrain", "Ground", x, 0, a - x, GROUND_TOP)
        x = b
    m.add("Terrain", "Boundary", -1, 0, 1, HEIGHT, name="BoundaryLeft")
    m.add("Terrain", "Boundary", end, 0, 1, HEIGHT, name="BoundaryRight")
    for a, b in cuts:
        m.add("Terrain", "Abyss", a, -2, b - a, GROUND_TOP + 1.5, props={"color": "#60301010"})
        # Ledge ends: walkers that outlive a fall turn back here.
        m.add("Terrain", "CanotJump", a - 0.6, GROUND_TOP, 0.5, 1.5)
        m.add("Terrain", "CanotJump", b + 0.1, GROUND_TOP, 0.5, 1.5)
    m.add("Places", "SpawnPoint", 3, GROUND_TOP + 0.1, point=True)
    for rx in (BREAK_PIT[0] - 2, BREAK_PIT[1] + 1.5, MOVE_PIT[1] + 1.5):
        m.add("Places", "RespawnPoint", rx, GROUND_TOP + 1, point=True)

    # Hazards.
    note(6, "Hazards: jaw, spikes, barrel, fused mine, bite box, laser, crates, a ledge that breaks, a moving platform")
    for hx, template, props, up in HAZARDS:
        m.add("Hazards", template, hx, GROUND_TOP + up, point=True, props=props)
    # The laser's post is only drawn: the player runs past it through the beam.
    m.add("Terrain", "Decoration", 46.8, GROUND_TOP, 0.4, 0.6, name="LaserPost", props={"color": "#ff5a5e66"})
    m.add("Hazards", "LazeTrap", 47, GROUND_TOP + 0.6, point=True)
    # A breakable ledge over the first pit, a moving one over the second.
    m.add("Hazards", "PlatformBreak", (BREAK_PIT[0] + BREAK_PIT[1]) / 2, GROUND_TOP, point=True, name="BreakLedge")
    m.add("Hazards", "MovingPlatform", MOVE_PIT[0] + 1.6, GROUND_TOP, point=True, name="MovingPlatform",
          props={"posRight": "%g, 0" % (MOVE_PIT[1] - MOVE_PIT[0] - 3.2), "speed": 1.5})

    # One arena per kind; each way's marker is shown when the way before it is cleared.
    markers = []
    for i, (turn, up, left) in enumerate(ARENAS):
        ax = FIRST_ARENA + i * (ARENA + 4)
        markers.append(m.add("Ways", "CheckSpawEnemy", ax, GROUND_TOP, 0.5, 6, name="WayMarker%d" % (i + 1)))
        m.add("Ways", "LockCamera", ax + 1, GROUND_TOP, ARENA, 6, name="Arena%d" % (i + 1), props={"way": i + 1})
        m.add("Ways", "SpawEnemy", ax + ARENA - 1, GROUND_TOP + up + 0.1, point=True, name="Spawner%d" % (i + 1),
              props={"way": i + 1, "isLeft": left, "turn1": turn, "turn1End": True, "turn1Delay": False})
        note(ax + 2, turn)
    for i in range(len(ARENAS)):
        props = {"number": i + 1}
        if i + 1 < len(markers):
            props["boundary"] = {"object": markers[i + 1]}
        else:
            props["lastWay"] = True
        m.add("Ways", "Way", FIRST_ARENA + i * (ARENA + 4) + 2, GROUND_TOP + 1, point=True, name="Way%d" % (i + 1),
              props=props)

    # The emplacements stand after the last arena, before the exit, where nothing else is going on.
    ex = FIRST_ARENA + len(ARENAS) * (ARENA + 4)
    note(ex, "Placed kinds: turret, cannon, burrowing worm, worm lair")
    m.add("Enemies", "Turret", ex + 8, GROUND_TOP, point=True)
    m.add("Enemies", "Canon", ex + 16, GROUND_TOP, point=True, props={"activeOnStart": True})
    # The burrowing worm turns at the markers either side of it; the lair lets worms out while
    # the player is near.
    m.add("Terrain", "Rotate", ex + 21, GROUND_TOP, 0.5, 1.5)
    m.add("Enemies", "BurrowWorm", ex + 24, GROUND_TOP, point=True)
    m.add("Terrain", "Rotate", ex + 27, GROUND_TOP, 0.5, 1.5)
    m.add("Enemies", "WormLair", ex + 34, GROUND_TOP, point=True)
    m.add("Terrain", "MissionComplete", end - 4, GROUND_TOP, 2, 3, name="Exit", props={"color": "#b050e080"})

    return m.to_tiled(int(end) + 1, [prop("scene", "Bestiary"), prop("music", "musicStage1"), prop("cameraLeft", 0.0),
                                     prop("cameraRight", float(end)), prop("cameraBottom", 0.0),
                                     prop("cameraTop", float(HEIGHT))])


if __name__ == "__main__":
    with open(OUT, "w") as f:
        json.dump(build(), f, indent=1)
        f.write("\n")
