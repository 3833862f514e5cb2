#!/usr/bin/env python3
"""Writes the boss stages that close the chapters into Resources/Levels/:

    level5.tmj    Greenhollow's end: two ways through the outpost's outskirts, then the spider
                  boss's arena
    level10.tmj   Redmesa's end: two ways along the mine tracks, then the cave king's arena, with
                  its supply drones bringing C, S and F rounds
    level15.tmj   Frostspire's end: a way up to the fortress gate, the hell howler's chase across
                  the gate's yard, then the super gunship over the gate

Each stage: a short approach of two ways (the last one is not the level's last way: the boss's
death opens the exit), the arena at the right end of the map, the boss's start marker a little
inside its left part, the exit hidden until the boss dies.

    python3 tools/make_boss_stages.py

Units are the game's (y up from the map's bottom); the script writes Tiled's pixels.
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "Resources", "Levels")
TILE = 32
HEIGHT = 14
FLOOR = 3  # the ground's top, in units
FIELD_KIT = 30  # health


class Map:
    def __init__(self, width):
        self.width = width
        self.next_id = 1
        self.layers = {}

    def add(self, layer, cls, name="", x=0.0, y=0.0, w=0.0, h=0.0, point=False, **props):
        """An object at unit (x, y): a rectangle's bottom-left corner, or a point."""
        o = {"id": self.next_id, "name": name, "type": cls, "rotation": 0, "visible": True,
             "x": round(x * TILE, 2), "y": round((HEIGHT - y - h) * TILE, 2),
             "width": round(w * TILE, 2), "height": round(h * TILE, 2)}
        if point:
            o["point"] = True
        if props:
            o["properties"] = [prop(k, v) for k, v in props.items()]
        self.next_id += 1
        self.layers.setdefault(layer, []).append(o)
        return o["id"]

    def write(self, name, scene, music, chapter):
        layers = []
        for i, (layer, objects) in enumerate(self.layers.items(), start=1):
            layers.append({"draworder": "topdown", "id": i, "name": layer, "objects": objects, "opacity": 1,
                           "type": "objectgroup", "visible": True, "x": 0, "y": 0})
        data = {"compressionlevel": -1, "height": HEIGHT, "infinite": False, "layers": layers,
                "nextlayerid": len(layers) + 1, "nextobjectid": self.next_id, "orientation": "orthogonal",
                "properties": [prop("scene", scene), prop("music", music), prop("chapter", chapter),
                               prop("cameraLeft", 0.0), prop("cameraRight", float(self.width)),
                               prop("cameraBottom", 0.0), prop("cameraTop", float(HEIGHT))],
                "renderorder": "right-down", "tiledversion": "1.8.2", "tileheight": TILE, "tilesets": [],
                "tilewidth": TILE, "type": "map", "version": "1.8", "width": self.width}
        path = os.path.join(OUT, name + ".tmj")
        with open(path, "w") as f:
            json.dump(data, f, indent=1)
            f.write("\n")
        print("wrote", os.path.relpath(path))


def prop(name, value):
    if isinstance(value, bool):
        return {"name": name, "type": "bool", "value": value}
    if isinstance(value, int):
        return {"name": name, "type": "int", "value": value}
    if isinstance(value, float):
        return {"name": name, "type": "float", "value": value}
    if isinstance(value, str) and value.startswith("#") and len(value) == 9:
        return {"name": name, "type": "color", "value": value}
    if isinstance(value, tuple):
        return {"name": name, "type": "object", "value": value[0]}
    return {"name": name, "type": "string", "value": value}


def approach(m, ways, props):
    """The start, two ways with their arenas and a power marker before the second."""
    m.add("Places", "SpawnPoint", "Start", 3, FLOOR + 0.5, point=True)
    m.add("Ways", "Note", "About", 1, 12, 10, 1.5)
    markers = []
    for n, (x, first, second, behind) in enumerate(ways, start=1):
        markers.append(m.add("Ways", "CheckSpawEnemy", "WayMarker%d" % n, x, FLOOR, 1, 8))
    for n, (x, first, second, behind) in enumerate(ways, start=1):
        boundary = {"boundary": (markers[n],)} if n < len(ways) else {}
        m.add("Ways", "Way", "Way%d" % n, x, 12, point=True, number=n, **boundary)
        m.add("Ways", "LockCamera", "Arena%d" % n, x + 4, FLOOR, 24, 8, way=n)
        m.add("Ways", "SpawEnemy", "Way%dFirst" % n, x + 20, FLOOR + 0.5, point=True, way=n, turn1=first)
        m.add("Ways", "SpawEnemy", "Way%dRight" % n, x + 27, FLOOR + 0.5, point=True, way=n, wave=2, turn1=second[0],
              turn1Start=0.5, turn2=second[1], turn2Start=1.0, turn2End=True)
        if behind:
            m.add("Ways", "SpawEnemy", "Way%dBehind" % n, x + 1, FLOOR + 0.5, point=True, way=n, wave=2, isLeft=True,
                  turn1=behind, turn1Start=2.0)
    before_last = ways[-1][0] if len(ways) > 1 else ways[0][0] + 34
    m.add("Ways", "SpawnItemPower", "PowerBeforeWay2", before_last - 6, FLOOR, 1, 8, bullets="S")
    m.add("Pickups", "ItemHealth", "HealthPack", before_last - 3, FLOOR + 0.3, point=True)
    for i in range(4):
        m.add("Pickups", "Coin", "", ways[0][0] - 6 + i, FLOOR + 0.4, point=True)
    for x, art in props:
        m.add("Looks", "Prop", "", x, FLOOR, point=True, art=art)


def arena(m, left, right, boss_cls, boss_name, boss_x, start_cls, start_x, exit_x, boss_props=None, boss_y=FLOOR,
          kit=None):
    m.add("Terrain", "Boundary", "BoundaryLeft", -1, 0, 1, HEIGHT)
    m.add("Terrain", "Boundary", "BoundaryRight", m.width, 0, 1, HEIGHT)
    m.add("Arena", "Decoration", "ArenaLeft", left, FLOOR + 1, 0.25, 6, color="#00000000")
    m.add("Arena", "Decoration", "ArenaRight", right, FLOOR + 1, 0.25, 6, color="#00000000")
    edges = {"boundaryLeft": "ArenaLeft", "boundaryRight": "ArenaRight"} if boss_y != FLOOR else \
        {"leftCam": "ArenaLeft", "rightCam": "ArenaRight"}
    m.add("Arena", boss_cls, boss_name, boss_x, boss_y, point=True, **edges, **(boss_props or {}))
    m.add("Arena", start_cls, "BossStart", start_x, FLOOR + 1, point=True, boss=boss_name)
    m.add("Arena", "MissionComplete", "Exit", exit_x, FLOOR, 2, 3, color="#c060e0a0")
    m.add("Places", "RespawnPoint", "ArenaRespawn", left + 2, FLOOR + 1, point=True)
    field_kit(m, left - 3, kit or FIELD_KIT)


def field_kit(m, x, health=None):
    """A bigger health pack at a boss's door: the approach's scrapes are not what the fight
    should be decided by, in Hard and Hell above all."""
    m.add("Pickups", "ItemHealth", "FieldKit", x, FLOOR + 0.3, point=True, addHealth=health or FIELD_KIT)


def ground(m, color):
    # The floor runs on past the map's right edge, so the view never shows its end.
    m.add("Terrain", "Ground", "Ground", 0, 0, m.width + 12, FLOOR, color=color)


def level5():
    m = Map(132)
    ground(m, "#ff6cc23a")
    m.add("Terrain", "OneWay", "ArenaLedge", 36, FLOOR + 2.6, 6, 0.3)
    approach(m, [(14, "2 EnemySpider", ("EnemySpider, EnemyShooter1 after 2", "2 EnemySpider, EnemyShooter1 after 1.5"),
                  None),
                 (54, "EnemyShooter1, EnemySpider after 1", ("2 EnemySpider", "EnemyShooter2, 2 EnemySpider after 1.5"),
                  "EnemySpider")],
             [(8, "Props/signboard"), (20, "Props/Chapter1/fence"), (46, "Props/Chapter1/lamp"),
              (88, "Props/Chapter1/fence_broken"), (100, "Props/sign_arrow")])
    arena(m, 108, 130, "SpiderBoss", "SpiderBoss", 126, "CheckStartBossGeneral", 114, 111,
          boss_props={"startHealth": 900.0})
    m.write("level5", 8, "musicStage1", 1)


def level10():
    m = Map(132)
    ground(m, "#ffc27a4a")
    m.add("Terrain", "OneWay", "MineLedge", 62, FLOOR + 2.6, 6, 0.3)
    approach(m, [(14, "2 EnemySpiderCave", ("EnemySpiderCave, EnemyShooter2 after 2", "Bomber, EnemySpiderCave after 1.5"),
                  None),
                 (54, "EnemyShooter2, EnemySpiderCave after 1",
                  ("EnemySpiderCave", "EnemyShooter2, EnemySpiderCave after 1.5"), None)],
             [(9, "Props/Chapter2/signal_post"), (22, "Props/Chapter2/cactus"), (44, "Props/Chapter2/mine_cart"),
              (86, "Props/Chapter2/rock"), (100, "Props/Chapter2/cactus_small")])
    arena(m, 102, 126, "KingOfCave", "KingOfCave", 125.5, "CheckStartBoss", 105, 104,
          boss_props={"startHealth": 600.0})
    m.write("level10", 13, "musicStage2", 2)


def level15():
    m = Map(172)
    ground(m, "#ffdfe9f2")
    m.add("Terrain", "OneWay", "GateLedge", 22, FLOOR + 2.6, 6, 0.3)
    approach(m, [(14, "2 EnemySpiderCave, EnemyShooter2 after 1",
                  ("EnemyShooter2, EnemySpiderCave after 2", "EnemySpiderCave, EnemyShooter2 after 1.5"), None)],
             [(8, "Props/Chapter3/banner"), (24, "Props/Chapter3/brazier"), (46, "Props/Chapter3/barricade"),
              (88, "Props/Chapter3/lamp"), (130, "Props/Chapter3/snow_pile")])
    # The hell howler hunts the player across the gate's yard: a chase with the view scrolling,
    # after which the super gunship waits over the gate.
    # The player stops as the marker comes into view, about 9 units short of it; the howler runs
    # up behind and howls at the player's back.
    m.add("Arena", "HellHowler", "HellHowler", 38, FLOOR, point=True, posCheckStart=51.5, posCamera="MoveCamera",
          startHealth=450.0, **HOWLER_FRAMING)
    m.add("Arena", "MoveCamera", "MoveCamera", 51.5 + HOWLER_LEAD, FLOOR + 4, point=True)
    m.add("Arena", "CheckStartBossGeneral", "HowlerStart", 64, FLOOR + 1, point=True, boss="HellHowler")
    field_kit(m, 50)
    arena(m, 141, 167, "FlyBossSuper", "FlyBossSuper", 158, "CheckActiveFlyBoss", 146, 152, boss_y=FLOOR + 4,
          boss_props={"posX": "14, 0.4", "posXStop": "-3, 0.4", "startHealth": 1100.0},
          kit=2 * FIELD_KIT)  # the second boss of the stage: nearly a full refill after the chase
    m.write("level15", 18, "musicStage3", 3)


# The chase's framing: the scrolling view leads the howler by HOWLER_LEAD, so its long body fills
# the left of the view; it charges to a little left of the middle (its head then near the
# middle), and the hero keeps the space between its jaws and the thumb controls on the right.
HOWLER_LEAD = 4.5
HOWLER_FRAMING = {"xcheckBossskill1": -2.5, "xcheckBossskill2": -2.5, "xcheckBossskill3": -2.5}


def howler_arena():
    """The hell howler's chase: a long run of ground; the camera scrolls once the howl is over,
    and the howler's death puts the exit 25 units ahead of it."""
    m = Map(140)
    ground(m, "#ffc27a4a")
    m.add("Places", "SpawnPoint", "Start", 14, FLOOR + 0.5, point=True)
    m.add("Terrain", "Boundary", "BoundaryLeft", -1, 0, 1, HEIGHT)
    m.add("Terrain", "Boundary", "BoundaryRight", m.width, 0, 1, HEIGHT)
    m.add("Arena", "HellHowler", "HellHowler", 0, FLOOR, point=True, posCheckStart=10.5, caveWin="Exit",
          posCamera="MoveCamera", **HOWLER_FRAMING)
    m.add("Arena", "MoveCamera", "MoveCamera", 10.5 + HOWLER_LEAD, FLOOR + 4, point=True)
    m.add("Arena", "CheckStartBossGeneral", "BossStart", 16, FLOOR + 1, point=True, boss="HellHowler")
    m.add("Arena", "MissionComplete", "Exit", 130, FLOOR, 2, 3, color="#c060e0a0")
    for x, art in [(24, "Props/Chapter2/cactus"), (40, "Props/Chapter2/signal_post"), (62, "Props/Chapter2/rock"),
                   (84, "Props/Chapter2/cactus_small"), (108, "Props/Chapter2/mine_cart")]:
        m.add("Looks", "Prop", "", x, FLOOR, point=True, art=art)
    m.add("Ways", "Note", "About", 1, 12, 10, 1.5)
    m.write("boss_test_howler", "BossTestHowler", "musicStage2Boss", 2)


def gunship_arena():
    """The gunship over a plain field; its death completes the level."""
    m = Map(40)
    ground(m, "#ff6cc23a")
    m.add("Places", "SpawnPoint", "Start", 3, FLOOR + 0.5, point=True)
    m.add("Terrain", "Boundary", "BoundaryLeft", -1, 0, 1, HEIGHT)
    m.add("Terrain", "Boundary", "BoundaryRight", m.width, 0, 1, HEIGHT)
    m.add("Arena", "Decoration", "ArenaLeft", 4, FLOOR + 1, 0.25, 6, color="#00000000")
    m.add("Arena", "Decoration", "ArenaRight", 36, FLOOR + 1, 0.25, 6, color="#00000000")
    m.add("Arena", "FlyBoss", "FlyBoss", 24, FLOOR + 4, point=True, boundaryLeft="ArenaLeft", boundaryRight="ArenaRight")
    m.add("Arena", "CheckActiveFlyBoss", "BossStart", 9, FLOOR, point=True, boss="FlyBoss")
    m.add("Arena", "MissionComplete", "Exit", 34, FLOOR, 2, 3, color="#c060e0a0")
    m.add("Ways", "Note", "About", 1, 12, 10, 1.5)
    m.write("boss_test_gunship", "BossTestGunship", "musicStage1Boss", 1)


def main():
    gunship_arena()
    howler_arena()
    level5()
    level10()
    level15()


if __name__ == "__main__":
    main()
