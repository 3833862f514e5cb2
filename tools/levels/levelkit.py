"""Turns a level's design (designs.py) into a Tiled map the game reads (Resources/Levels/README.md).

A design is absolute: every x is the unit column where the thing stands, y is up from the map's
bottom and the ground's top is at GROUND unless a `rise` lifts it. What the kit adds by itself is
only the plumbing every designer would draw the same way: the ground cut around pits, the ledge-end
markers and respawn points of each pit, the way markers with their arenas and the boundaries that
keep the next way shut, the level's edge walls, and the chapter's props on open ground.
"""
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
from make_bestiary import Map, prop  # noqa: E402  (the same Tiled writer as the bestiary)

TILE, HEIGHT = 32, 14
GROUND = 2.0
ARENA_TOP = 8.0
BEHIND = 9.0  # units of arena behind a way's marker

CHAPTERS = {
    1: {"music": "musicStage1",
        "props": ["Props/Chapter1/fence", "Props/Chapter1/lamp", "Props/Chapter1/rubble", "Props/Chapter1/sandbags",
                  "Props/Chapter1/fence_broken", "Props/barrel", "Props/signboard"]},
    2: {"music": "musicStage2",
        "props": ["Props/Chapter2/cactus", "Props/Chapter2/rock", "Props/Chapter2/cactus_small",
                  "Props/Chapter2/signal_post", "Props/Chapter2/mine_cart", "Props/barrel"]},
    3: {"music": "musicStage3",
        "props": ["Props/Chapter3/snow_pile", "Props/Chapter3/lamp", "Props/Chapter3/barricade",
                  "Props/Chapter3/brazier", "Props/Chapter3/banner", "Props/Chapter3/ice_crate"]},
}


def Spawner(dx, *turns, left=False, up=0.0, start=0.0):
    """A wave spawner dx units after its way's marker; each turn is a text of entries."""
    return {"dx": dx, "turns": list(turns), "left": left, "up": up, "start": start}


def Lift(x, width, stops):
    """A lift room from x, `width` wide, after the level's last way: each stop is (floors to
    travel, door: 1 left, 2 right, 3 both, the stop's spawners at dx from the room's left wall).
    Its stops run the ways after the marked ones; the last stop's way is the last way."""
    return {"x": x, "width": width, "stops": stops}


def Way(marker, arena, first=(), second=(), direction=0):
    """A way starting at the marker's x; its arena runs from 4 units after it for `arena` units.
    The way ends with the last turn of the last spawner of its second wave (or of its first)."""
    return {"marker": marker, "arena": arena, "first": list(first), "second": list(second), "direction": direction}


class Level:
    def __init__(self, design):
        self.d = design
        self.m = Map()
        self.length = float(design["length"])
        self.rises = design.get("rises", [])     # (from x, to x, height above GROUND)
        self.pits = design.get("pits", [])       # (x, width, "pit" | "break" | "move")
        self.busy = []                           # spans where no prop is put

    def top_at(self, x):
        for a, b, h in self.rises:
            if a <= x < b:
                return GROUND + h
        return GROUND

    def add(self, layer, kind, x, y, w=0.0, h=0.0, **kw):
        return self.m.add(layer, kind, x, y, w, h, **kw)

    def point(self, layer, kind, x, up=0.0, name="", props=None):
        self.busy.append((x - 1.5, x + 1.5))
        return self.m.add(layer, kind, x, self.top_at(x) + up, name=name, props=props, point=True)

    # --- terrain -------------------------------------------------------------------------
    def terrain(self):
        cuts = sorted((x, x + w) for x, w, _ in self.pits)
        edges = {0.0, self.length}
        for a, b, _ in self.rises:
            edges |= {float(a), float(b)}
        for a, b in cuts:
            edges |= {float(a), float(b)}
        edges = sorted(edges)
        for a, b in zip(edges, edges[1:]):
            if any(ca <= a and b <= cb for ca, cb in cuts):
                continue
            self.add("Terrain", "Ground", a, 0, b - a, self.top_at(a))
        self.add("Terrain", "Boundary", -1, 0, 1, HEIGHT, name="BoundaryLeft")
        self.add("Terrain", "Boundary", self.length, 0, 1, HEIGHT, name="BoundaryRight")
        for i, (x, w, kind) in enumerate(self.pits):
            self.busy.append((x - 2.5, x + w + 2.5))
            self.add("Zones", "Abyss", x, -2, w, GROUND - 0.2 + 2, name="Pit%d" % (i + 1), props={"color": "#a0401010"})
            # Ledge ends: walkers that outlive a fall turn back here.
            self.add("Zones", "CanotJump", x - 1, self.top_at(x - 1), 1, 2)
            self.add("Zones", "CanotJump", x + w, self.top_at(x + w), 1, 2)
            after = x + w + 1.5
            if kind == "pit":
                self.point("Places", "RespawnPoint", x - 2, 1.0)
                self.point("Places", "RespawnPoint", x + w + 2, 1.0)
            elif kind == "break":
                # The ledge spans the pit; who falls through comes back beyond it.
                self.point("Places", "RespawnPoint", x - 2, 1.0)
                self.point("Places", "RespawnPoint", after, 1.0)
                self.add("Hazards", "PlatformBreak", x + w / 2, GROUND, name="BreakLedge%d" % (i + 1), point=True)
            else:
                # A platform ferries across; a fall is paid for and carries on beyond.
                self.point("Places", "RespawnPoint", after, 1.0)
                self.add("Hazards", "MovingPlatform", x + 1.6, GROUND, point=True, name="Ferry%d" % (i + 1),
                         props={"posRight": "%g, 0" % (w - 3.2), "speed": 1.5})
        for x, y, w in self.d.get("ledges", []):
            self.add("Terrain", "OneWay", x, y, w, 0.3)
        for x, w, h, art in self.d.get("walls", []):
            self.busy.append((x - 1, x + w + 1))
            self.add("Terrain", "Ground", x, self.top_at(x), w, h, props={"art": art})
            self.add("Zones", "CanJump", x - 2, self.top_at(x), w + 4, h)

    # --- ways ----------------------------------------------------------------------------
    def ways(self):
        ways = self.d.get("ways", [])
        markers = []
        for n, way in enumerate(ways, 1):
            x = way["marker"]
            markers.append(self.add("Ways", "CheckSpawEnemy", x, GROUND, 1, ARENA_TOP, name="WayMarker%d" % n))
            # The arena reaches back behind the marker: who steps in is not pinned to its wall.
            self.add("Ways", "LockCamera", x + 4, GROUND, way["arena"], ARENA_TOP, name="Arena%d" % n,
                     props={"way": n, "left": float(x - BEHIND), "right": float(x + 4 + way["arena"])})
        lift = self.d.get("lift")
        lift_start = self.lift_room(lift, len(ways)) if lift else None
        for n, way in enumerate(ways, 1):
            props = {"number": n, "wayDirection": way["direction"]}
            if n < len(ways):
                props["boundary"] = {"object": markers[n]}
            elif lift_start:
                props["boundary"] = {"object": lift_start}  # the lift opens once the last fight is won
            elif not self.d.get("exitOpen"):
                props["lastWay"] = True
            self.add("Ways", "Way", way["marker"], GROUND + 10, name="Way%d" % n, props=props, point=True)
            waves = [(1, s) for s in way["first"]] + [(2, s) for s in way["second"]]
            for k, (wave, s) in enumerate(waves):
                props = {"way": n, "wave": wave, "isLeft": s["left"]}
                if k == len(waves) - 1:
                    props["turn%dEnd" % len(s["turns"])] = True
                self.write_spawner("Way%dSpawner%d" % (n, k + 1), way["marker"] + s["dx"], s, props)

    def write_spawner(self, name, x, s, props):
        for t, text in enumerate(s["turns"], 1):
            props["turn%d" % t] = text
            if t == 1 and s["start"]:
                props["turn1Start"] = float(s["start"])
            elif t > 1:
                props["turn%dStart" % t] = 1.0
        self.add("Ways", "SpawEnemy", x, self.top_at(x) + 0.5 + s["up"], name=name, props=props, point=True)

    def lift_room(self, lift, before):
        """The room, its car and shaft, and a way per stop; answers the start zone's id."""
        x, w = lift["x"], lift["width"]
        self.busy.append((x - 1, x + w + 1))
        left = self.add("Lift", "Boundary", x - 0.5, GROUND, 0.5, 12, name="BoundaryLeft")
        right = self.add("Lift", "Boundary", x + w, GROUND, 0.5, 12, name="BoundaryRight")
        done = self.add("Lift", "Decoration", x + w - 1, GROUND + 9, 0.5, 0.5, name="LiftDone",
                        props={"color": "#00000000"})
        stops = lift["stops"]
        car = self.add("Lift", "Elevator", x + w / 2, GROUND, name="Lift", point=True, props={
            "stops": ", ".join(str(s[0]) for s in stops), "doors": ", ".join(str(s[1]) for s in stops),
            "boundaryLeft": {"object": left}, "boundaryRight": {"object": right}, "endWayCamera": {"object": done}})
        # Three shades, so the shaft is seen to scroll past the car.
        shades = ["#e03c2a1e", "#e04a3424", "#e057402c"]
        ids = [self.m.next_id + i for i in range(3)]
        for i in range(3):
            self.add("Lift", "ElevatorShaft", x, GROUND + 10 * i, w, 10, name="Shaft%d" % (i + 1),
                     props={"elevator": {"object": car}, "next": {"object": ids[(i + 1) % 3]}, "color": shades[i],
                            "sortingLayer": "Background", "sortingOrder": 5})
        self.add("Lift", "ElevatorDoor", x, GROUND, 0.8, 4, name="DoorLeft",
                 props={"side": "left", "openY": 4.0, "color": "#ff8a6a48"})
        self.add("Lift", "ElevatorDoor", x + w - 0.8, GROUND, 0.8, 4, name="DoorRight",
                 props={"side": "right", "openY": 4.0, "color": "#ff8a6a48"})
        self.add("Lift", "ElevatorGear", x + w / 2 - 1, GROUND + 9.5, 2, 2, name="Gear", props={"color": "#ffb08040"})
        # The headframe: timber posts either side and a beam over the car, standing still while
        # the shaft scrolls behind them, so the room reads as a lift.
        for name, px in (("PostLeft", x - 0.6), ("PostRight", x + w)):
            self.add("Lift", "Decoration", px, GROUND, 0.6, 12 - GROUND, name=name,
                     props={"color": "#ff6b4a2c", "sortingLayer": "Default", "sortingOrder": 2})
        self.add("Lift", "Decoration", x - 0.6, 11.4, w + 1.2, 0.6, name="HeadBeam",
                 props={"color": "#ff6b4a2c", "sortingLayer": "Default", "sortingOrder": 2})
        start = self.add("Lift", "ElevatorStart", x + 3, GROUND, w - 6, 3, name="LiftStart",
                         props={"elevator": {"object": car}})
        for k, (_, _, spawners) in enumerate(stops, 1):
            n = before + k
            props = {"number": n}
            if k == len(stops):
                props["lastWay"] = True
            self.add("Ways", "Way", x + 2 * k, GROUND + 10, name="Way%d" % n, props=props, point=True)
            for j, s in enumerate(spawners):
                sprops = {"way": n, "isLeft": s["left"]}
                if j == len(spawners) - 1:
                    sprops["turn%dEnd" % len(s["turns"])] = True
                self.write_spawner("Way%dLift%d" % (n, j + 1), x + s["dx"], s, sprops)
        return start

    def side_waves(self):
        """An ambush: a zone the player crosses starts its own spawners (their counted kinds add
        to the running way)."""
        for i, (x, spawners) in enumerate(self.d.get("subways", []), 1):
            zone = self.add("Ways", "SubWay", x, GROUND, 1, ARENA_TOP, name="Ambush%d" % i)
            for k, s in enumerate(spawners, 1):
                self.write_spawner("Ambush%dSpawner%d" % (i, k), x + s["dx"], s,
                                   {"subWay": {"object": zone}, "isLeft": s["left"]})
        for x, direction in self.d.get("arrows", []):
            self.add("Ways", "DirectionWay", x, GROUND, 1, ARENA_TOP, props={"wayDirection": direction})

    # --- things placed -------------------------------------------------------------------
    def things(self):
        for x, template, props, up in self.d.get("things", []):
            self.point("Things", template, x, up, props=props or None)
        for x, up, count, step in self.d.get("coins", []):
            for i in range(count):
                cx = x + i * step
                self.m.add("Pickups", "Coin", cx, self.top_at(cx) + up, point=True)
        for x, letter in self.d.get("power", []):
            self.add("Ways", "SpawnItemPower", x, GROUND, 1, ARENA_TOP, name="Power%s" % letter,
                     props={"bullets": letter})
        for kind, x, w, h in self.d.get("zones", []):
            self.add("Zones", kind, x, self.top_at(x), w, h)
        for x, step in self.d.get("lessons", []):
            self.add("Tutorial", "TutorialStep", x, self.top_at(x), 1, 6, name="Prompt" + step[0].upper() + step[1:],
                     props={"step": step})
        for x, marker in self.d.get("buttons", []):
            self.add("Tutorial", marker, x, GROUND, 1, 6, name="Tutorial" + marker[3:])
        self.point("Places", "SpawnPoint", self.d.get("start", 3), 0.5, name="Start")
        ex = self.d["exit"]
        self.add("Zones", "MissionComplete", ex, self.top_at(ex), 2, 3, name="Exit", props={"color": "#c060e0a0"})
        self.busy.append((ex - 2, ex + 4))

    def looks(self):
        arts = CHAPTERS[self.d["chapter"]]["props"]
        rnd = random.Random(self.d["number"])
        x = 6.0
        while x < self.length - 3:
            if not any(a <= x <= b for a, b in self.busy):
                o = self.m.add("Looks", "Prop", x, self.top_at(x), name="", point=True,
                               props={"art": rnd.choice(arts), "flipX": rnd.random() < 0.5})
            x += rnd.uniform(7.0, 13.0)

    def build(self):
        self.terrain()
        self.ways()
        self.side_waves()
        self.things()
        self.looks()
        m = self.m
        for text in [self.d["idea"]]:
            m.add("Notes", "Note", 1, HEIGHT - 1, 12, 1, name=text)
        chapter = self.d["chapter"]
        scene = self.d.get("scene", self.d["number"] + 3)
        return m.to_tiled(int(self.length), [
            prop("scene", scene), prop("music", CHAPTERS[chapter]["music"]), prop("cameraLeft", 0.0),
            prop("cameraRight", self.length), prop("cameraBottom", 0.0), prop("cameraTop", float(HEIGHT)),
            prop("chapter", chapter)])
