"""The designed levels, one entry each. Units: one tile is one unit, x from the left edge, the
ground's top at 2 (a `rise` lifts it). See levelkit.py for what each field becomes.

  pits    (x, width, kind): "pit" a gap to jump, "break" a ledge across that gives way,
          "move" a wide gap with a platform ferrying across
  rises   (from x, to x, height): higher ground (the bot and the player hop a 1-unit step)
  walls   (x, width, height, art): a low obstacle drawn with a prop picture
  ledges  (x, y, width): one-way planks
  things  (x, template, properties, height above the ground): traps, crates, pickups, emplacements
  coins   (x, height above the ground, count, spacing)
  power   (x, letter): a power-item marker sending a weapon carrier
  zones   (class, x, width, height): a marker zone standing on the ground (Rotate, ActiveEnemy, ...)
  lessons (x, step) and buttons (x, marker): the tutorial where a new mechanic first appears
  ways    Way(marker x, arena width, first wave spawners, second wave spawners)
  subways (x, [Spawner(dx from the zone, ...)]): an ambush zone starting its own spawners
  arrows  (x, direction): the way arrow (0 right, 1 right-up, 2 right-down, ...) pointing on
  exitOpen the exit is open from the start (no way's end opens it); start: the spawn point's x
"""
from levelkit import Lift, Spawner, Way

HEALTH = "ItemHealth"
PACK = {"addHealth": 25}  # a full first-aid kit, before the harder fights
CRATE = "BoxWood"


def ammo(letter, rounds):
    return ("ItemBullet " + letter, {"numberBullet": rounds})


DESIGNS = []


def design(**d):
    DESIGNS.append(d)


# ---------------------------------------------------------------- chapter 1, Greenhollow

design(
    number=2, chapter=1, length=250, exit=240,
    idea="Level 2, Orchard Road: the melee fighter (Death) and the blade runner come out of the "
         "orchards; jaw traps in the grass slow a careless run; the first ledge that gives way; crates to shoot open.",
    pits=[(26, 3, "pit"), (76, 3, "break"), (156, 3, "pit")],
    rises=[(132, 150, 1.0)],
    walls=[(164, 1, 1, "Props/crate")],
    ledges=[(84, 5.3, 7), (196, 5.0, 6)],
    things=[(10, "TrapSlow", {}, 0.0), (17, CRATE, {}, 0.0), (18.2, CRATE, {"stSpawItem": False}, 0.0),
            (68, "TrapSlow", {}, 0.0), (92, HEALTH, PACK, 0.3), (141, "TrapSlow", {}, 0.0),
            (168, HEALTH, PACK, 0.3), (210, CRATE, {}, 0.0), (211.2, CRATE, {"stSpawItem": False}, 0.0),
            (211.2, CRATE, {"stSpawItem": False}, 1.0)],
    coins=[(6, 0.4, 3, 1.0), (85, 3.7, 5, 1.3), (134, 0.4, 4, 2.0), (197, 3.4, 4, 1.3)],
    power=[(96, "S")],
    ways=[
        Way(38, 24, first=[Spawner(20, "2 EnemySpider")],
            second=[Spawner(28, "Death, EnemySpider after 2", start=0.5)]),
        Way(100, 26, first=[Spawner(20, "EnemyShooter1, BladeEnemy after 2")],
            second=[Spawner(-2, "EnemySpider", left=True, start=3),
                    Spawner(30, "2 EnemySpider", "BladeEnemy, EnemyShooter1 after 2")]),
        Way(172, 26, first=[Spawner(20, "Death, EnemySpider after 2")],
            second=[Spawner(-2, "EnemySpider", left=True, start=2),
                    Spawner(30, "BladeEnemy, EnemyShooter2 after 1.5", "BladeEnemy, 2 EnemySpider after 2")]),
    ],
)

design(
    number=3, chapter=1, length=300, exit=290,
    idea="Level 3, Millbrook Crossing: bombers dig in behind their shields and flying worms swoop from "
         "the sky (aim up by hand); spikes rise and sink along the path; a ferry platform over the mill race; "
         "the travelling merchant's crate (shoot it) opens the mini shop.",
    pits=[(24, 3, "pit"), (84, 10, "move"), (180, 3, "pit")],
    rises=[(150, 175, 1.0)],
    ledges=[(66, 5.3, 8), (226, 5.0, 7)],
    things=[(14, "TrapDamage", {}, 0.0), (76, "TrapDamage", {}, 0.0), (136, "ItemSupport", {}, 0.0),
            (141, HEALTH, PACK, 0.3), (160, "TrapDamage", {}, 0.0), (168, "TrapSlow", {}, 0.0),
            (188, HEALTH, PACK, 0.3), (222, CRATE, {}, 0.0), (270, HEALTH, {}, 0.3)],
    coins=[(67, 3.7, 6, 1.3), (152, 0.4, 4, 1.5), (227, 3.4, 5, 1.3), (276, 0.4, 5, 1.0)],
    power=[(144, "F")],
    lessons=[(100, "aim")],
    arrows=[(147, 1)],
    ways=[
        Way(34, 24, first=[Spawner(20, "2 EnemySpider, EnemyShooter1 after 2")],
            second=[Spawner(28, "Bomber", "2 EnemySpider after 1")]),
        Way(102, 26, first=[Spawner(22, "FlyWorm", up=4)],
            second=[Spawner(30, "2 FlyWorm", up=4), Spawner(28, "EnemySpider, Bomber after 3")]),
        Way(192, 28, first=[Spawner(22, "Bomber, EnemyShooter2 after 2")],
            second=[Spawner(32, "FlyWorm", up=4), Spawner(-2, "EnemySpider", left=True, start=2),
                    Spawner(30, "BladeEnemy, EnemySpider after 3", "EnemyShooter1, EnemySpider after 2")]),
    ],
)

design(
    number=4, chapter=1, length=350, exit=340,
    idea="Level 4, Watchtower Ridge: the berserker charges once hurt, rocket flyers fire from above, "
         "powder barrels line the road (shoot them before you pass), a turret rises from the ridge and a "
         "gun tower holds the pass until it falls.",
    pits=[(22, 4, "pit"), (72, 3, "break"), (140, 9, "move"), (226, 3, "pit")],
    rises=[(176, 196, 1.0)],
    ledges=[(84, 5.3, 7), (280, 5.0, 7)],
    things=[(14, "TrapExp", {}, 0.0), (32, "Turret", {}, 0.0), (80, "TrapExp", {}, 0.0), (96, HEALTH, PACK, 0.3),
            (164, HEALTH, PACK, 0.3), (170, "TrapDamage", {}, 0.0), (186, "TrapSlow", {}, 0.0),
            (244, "TowerEnemy", {"checkEndWayEnemy": False}, 0.0), (252, HEALTH, PACK, 0.3),
            (258, "TrapExp", {}, 0.0), (274, HEALTH, PACK, 0.3), (300, CRATE, {}, 0.0), (301.2, CRATE, {"stSpawItem": False}, 0.0)],
    coins=[(85, 3.7, 5, 1.3), (178, 0.4, 5, 1.5), (281, 3.4, 5, 1.3), (320, 0.4, 5, 1.0)],
    power=[(98, "H"), (262, "S")],
    ways=[
        Way(38, 24, first=[Spawner(20, "Berseker")],
            second=[Spawner(28, "2 EnemySpider", "EnemyShooter1, EnemySpider after 2")]),
        Way(102, 26, first=[Spawner(22, "FlyShooterRocket", up=4)],
            second=[Spawner(30, "FlyWorm after 2", up=4),
                    Spawner(30, "Bomber", "EnemyShooter1, EnemySpider after 2")]),
        Way(198, 24, first=[Spawner(22, "Berseker")],
            second=[Spawner(28, "FlyShooterRocket", up=4), Spawner(-2, "EnemySpider", left=True, start=2),
                    Spawner(26, "BladeEnemy, EnemyShooter2 after 2")]),
        Way(266, 26, first=[Spawner(22, "EnemyShooter1, EnemySpider after 1")],
            second=[Spawner(30, "FlyWorm after 1.5", up=4),
                    Spawner(30, "BladeEnemy hp 0.8, EnemySpider after 2", "2 EnemySpider after 1.5")]),
    ],
)

# ---------------------------------------------------------------- chapter 2, Redmesa

design(
    number=6, chapter=2, length=330, exit=320,
    idea="Level 6, Dry Gulch: cave spiders swarm out of the mesa, a worm lair in the canyon floor lets "
         "out small worms (shoot the lair), ceiling crawlers drop from the overhangs and fused mines lie in the sand.",
    pits=[(30, 3, "pit"), (118, 3, "break"), (204, 3, "pit")],
    rises=[(60, 80, 1.0), (240, 262, 1.0)],
    ledges=[(64, 6.3, 8), (250, 6.0, 7)],
    things=[(16, "TrapExpTime", {}, 0.0), (70, "TrapExpTime", {}, 0.0), (92, "WormLair", {}, 0.0),
            (110, HEALTH, PACK, 0.3), (186, CRATE, {}, 0.0), (187.2, CRATE, {"stSpawItem": False}, 0.0),
            (196, HEALTH, PACK, 0.3), (254, CRATE, {}, 0.0), (270, HEALTH, PACK, 0.3),
            (288, HEALTH, PACK, 0.3)],
    coins=[(65, 3.7, 6, 1.3), (128, 0.4, 5, 1.2), (251, 3.4, 5, 1.3), (300, 0.4, 6, 1.0)],
    power=[(114, "F"), (274, "C")],
    arrows=[(57, 1)],
    subways=[(170, [Spawner(12, "SmallWorm2"), Spawner(-6, "EnemySpiderCave", left=True, start=1)])],
    ways=[
        Way(40, 16, first=[Spawner(14, "2 EnemySpiderCave")],
            second=[Spawner(18, "EnemySpiderCave, EnemyShooter1 after 2")]),
        Way(130, 26, first=[Spawner(22, "SmallWorm2, EnemySpiderCave after 1")],
            second=[Spawner(-2, "EnemySpider", left=True, start=2),
                    Spawner(30, "2 SmallWorm, EnemyShooter1 after 2", "Bomber, EnemySpiderCave after 2")]),
        Way(212, 24, first=[Spawner(20, "EnemySpiderCave"), Spawner(22, "FlyWorm after 2", up=4)],
            second=[Spawner(26, "FlyWorm", up=4), Spawner(28, "SmallWorm, EnemyShooter1 after 2", "EnemySpiderCave after 1")]),
        Way(276, 26, first=[Spawner(22, "Bomber, EnemySpiderCave after 2")],
            second=[Spawner(-2, "EnemySpiderCave", left=True, start=2), Spawner(30, "FlyWorm", up=4),
                    Spawner(30, "BladeEnemy, EnemyShooter1 after 2", "SmallWorm2, EnemySpiderCave after 1")]),
    ],
)

design(
    number=7, chapter=2, length=400, exit=390,
    idea="Level 7, Rattlesnake Mine: burrowing worms tunnel under the rails and bite from below, worms that "
         "follow you through the air, the feral girl asleep in the dark (let her sleep or kill her before she "
         "wakes), laser fences at the mine gates, and the mine lift down to the exit, fought floor by floor.",
    pits=[(26, 3, "pit"), (98, 9, "move"), (236, 3, "break")],
    rises=[(150, 172, 1.0)],
    ledges=[(60, 5.3, 7), (290, 5.3, 7)],
    zones=[("Rotate", 16, 0.5, 1.5), ("Rotate", 23, 0.5, 1.5), ("Rotate", 182, 0.5, 1.5), ("Rotate", 190, 0.5, 1.5)],
    things=[(19.5, "BurrowWorm", {}, 0.0), (72, "LazeTrap", {}, 0.6), (92, HEALTH, PACK, 0.3),
            (160, "FeralGirl", {}, 0.0), (186, "BurrowWorm", {}, 0.0), (198, HEALTH, PACK, 0.3),
            (290, "LazeTrap", {}, 0.6), (284, HEALTH, PACK, 0.3), (308, HEALTH, PACK, 0.3),
            (336, CRATE, {}, 0.0)],
    coins=[(61, 3.7, 5, 1.3), (152, 0.4, 4, 1.5), (291, 3.7, 5, 1.3), (350, 0.4, 6, 1.0)],
    power=[(94, "S"), (280, "H")],
    lessons=[(36, "grenade")],
    buttons=[(36, "BtnGrenade")],
    subways=[(176, [Spawner(10, "EnemySpiderCave, SmallWorm2 after 1"), Spawner(-8, "EnemySpider", left=True)])],
    lift=Lift(300, 16, stops=[
        (1, 1, [Spawner(1.5, "2 EnemySpiderCave", left=True)]),
        (2, 3, [Spawner(1.5, "SmallWorm", left=True),
                Spawner(14.5, "EnemyShooter1, EnemySpiderCave after 3")]),
    ]),
    ways=[
        Way(36, 24, first=[Spawner(20, "WormFlyFollow", up=4)],
            second=[Spawner(28, "2 EnemySpiderCave, EnemyShooter1 after 2")]),
        Way(116, 26, first=[Spawner(22, "FeralGirl, EnemySpider after 1")],
            second=[Spawner(30, "WormFlyFollow", up=4), Spawner(-2, "EnemySpiderCave", left=True, start=2),
                    Spawner(30, "Bomber, EnemyShooter2 after 2")]),
        Way(202, 24, first=[Spawner(20, "2 WormFlyFollow", up=4)],
            second=[Spawner(28, "Death, SmallWorm after 2", "EnemySpiderCave, FeralGirl after 1, EnemySpider after 2")]),
        Way(246, 30, first=[Spawner(24, "Berseker hp 0.8"), Spawner(26, "WormFlyFollow after 2", up=4)],
            second=[Spawner(34, "FlyShooterRocket", up=4), Spawner(-2, "EnemySpiderCave", left=True, start=2),
                    Spawner(34, "BladeEnemy, SmallWorm2 after 2", "2 EnemySpiderCave, EnemyShooter1 after 2")]),
    ],
)

design(
    number=8, chapter=2, length=380, exit=370,
    idea="Level 8, Red Rail: the railway cutting. Tanks roll in and shell the track, drones hunt you from "
         "above, twin cannons guard the signal box; ride the rail ferries over the broken bridges.",
    pits=[(24, 4, "pit"), (84, 10, "move"), (196, 10, "move"), (306, 3, "break")],
    rises=[(140, 160, 1.0)],
    ledges=[(62, 5.3, 7), (270, 5.3, 7)],
    zones=[("ActiveEnemy", 166, 6, 8), ("ActiveEnemy", 330, 6, 8)],
    things=[(14, "TrapDamage", {}, 0.0), (78, HEALTH, PACK, 0.3), (150, "ItemSupport", {}, 0.0),
            (178, "Canon", {}, 0.0), (190, HEALTH, PACK, 0.3), (262, HEALTH, PACK, 0.3),
            (316, "TrapExp", {}, 0.0), (342, "Canon", {}, 0.0), (352, HEALTH, {}, 0.3)],
    coins=[(63, 3.7, 5, 1.3), (142, 0.4, 5, 1.5), (271, 3.7, 5, 1.3), (356, 0.4, 6, 1.0)],
    power=[(80, "H"), (266, "C")],
    ways=[
        Way(32, 26, first=[Spawner(22, "Tank")],
            second=[Spawner(30, "EnemySpiderCave, EnemyShooter1 after 2")]),
        Way(102, 28, first=[Spawner(22, "DroneOne", up=4)],
            second=[Spawner(-2, "EnemySpider", left=True, start=2),
                    Spawner(32, "Bomber, EnemySpiderCave after 2", "DroneOne, EnemyShooter2 after 2")]),
        Way(212, 26, first=[Spawner(22, "Tank, EnemySpiderCave after 3")],
            second=[Spawner(30, "DroneOne", up=4), Spawner(30, "BladeEnemy, Death after 3")]),
        Way(276, 22, first=[Spawner(18, "2 EnemySpiderCave, FlyShooterRocket after 2")],
            second=[Spawner(-2, "EnemySpiderCave", left=True, start=2),
                    Spawner(20, "Tank", "Berseker, EnemyShooter1 after 2")]),
    ],
)

design(
    number=9, chapter=2, length=400, exit=390,
    idea="Level 9, Mesa Gate: the last road to the cave king. Armoured bombers, bomb carriers overhead, a "
         "gun tower in the gate, and every kind of the chapter in the courtyards behind it.",
    pits=[(28, 3, "pit"), (92, 3, "break"), (170, 9, "move"), (312, 4, "pit")],
    rises=[(120, 140, 1.0), (330, 350, 1.0)],
    ledges=[(56, 5.3, 8), (280, 5.3, 7)],
    zones=[("Rotate", 246, 0.5, 1.5), ("Rotate", 254, 0.5, 1.5)],
    things=[(16, "TrapExpTime", {}, 0.0), (84, HEALTH, PACK, 0.3), (130, "TrapSlow", {}, 0.0),
            (152, "TowerEnemy", {"checkEndWayEnemy": False}, 0.0), (162, HEALTH, PACK, 0.3),
            (236, "WormLair", {}, 0.0), (250, "BurrowWorm", {}, 0.0), (264, HEALTH, PACK, 0.3),
            (300, "LazeTrap", {}, 0.6), (324, HEALTH, PACK, 0.3), (340, "TrapExpTime", {}, 0.0),
            (364, HEALTH, PACK, 0.3)],
    coins=[(57, 3.7, 6, 1.3), (122, 0.4, 5, 1.5), (281, 3.7, 5, 1.3), (370, 0.4, 6, 1.0)],
    power=[(88, "F"), (266, "C")],
    arrows=[(117, 1), (327, 1)],
    ways=[
        Way(38, 26, first=[Spawner(22, "BomberHard")],
            second=[Spawner(30, "FlyBomber", up=4.5), Spawner(30, "EnemySpiderCave, EnemyShooter2 after 2")]),
        Way(100, 16, first=[Spawner(14, "FlyBomber, DroneOne after 1", up=4.5)],
            second=[Spawner(18, "2 EnemySpiderCave, Bomber after 2")]),
        Way(186, 28, first=[Spawner(22, "Tank, FlyBomber after 2")],
            second=[Spawner(-2, "FeralGirl, EnemySpiderCave after 1", left=True, start=2),
                    Spawner(32, "WormFlyFollow", up=4), Spawner(30, "BomberHard, BladeEnemy after 3")]),
        Way(352, 30, first=[Spawner(24, "EnemyShooter2"), Spawner(26, "FlyShooterRocket after 2", up=4)],
            second=[Spawner(34, "FlyBomber", up=4.5), Spawner(-2, "EnemySpiderCave", left=True, start=2),
                    Spawner(34, "BomberHard", "Berseker hp 0.8, SmallWorm after 2")]),
    ],
)

# ---------------------------------------------------------------- chapter 3, Frostspire

design(
    number=11, chapter=3, length=380, exit=370,
    idea="Level 11, Frost Pass: the first climb into the snow. Veteran blade runners in white, ice ledges "
         "that crack under your weight, and the gunners and bombers of the pass holding every bend.",
    pits=[(26, 3, "break"), (90, 3, "pit"), (150, 3, "break"), (246, 10, "move")],
    rises=[(110, 130, 1.0), (300, 320, 1.0)],
    ledges=[(60, 5.3, 7), (316, 6.3, 7)],
    things=[(16, "TrapSlow", {}, 0.0), (80, HEALTH, PACK, 0.3), (120, "TrapDamage", {}, 0.0),
            (140, HEALTH, PACK, 0.3), (200, CRATE, {}, 0.0), (201.2, CRATE, {}, 0.0), (236, HEALTH, PACK, 0.3),
            (308, "TrapExp", {}, 0.0), (326, HEALTH, PACK, 0.3), (344, HEALTH, PACK, 0.3)],
    coins=[(61, 3.7, 5, 1.3), (112, 0.4, 5, 1.5), (317, 3.7, 5, 1.3), (350, 0.4, 6, 1.0)],
    power=[(84, "L"), (240, "S")],
    arrows=[(107, 1), (297, 1)],
    ways=[
        Way(36, 24, first=[Spawner(20, "BladeEnemyHard")],
            second=[Spawner(28, "EnemyShooter2, EnemySpiderCave after 2", "BladeEnemy, EnemyShooter1 after 1")]),
        Way(160, 26, first=[Spawner(22, "BomberHard, EnemyShooter1 after 2")],
            second=[Spawner(-2, "BladeEnemy", left=True, start=2), Spawner(30, "FlyWorm", up=4),
                    Spawner(30, "BladeEnemyHard, EnemySpiderCave after 2")]),
        Way(260, 26, first=[Spawner(22, "Berseker, FlyShooterRocket after 2")],
            second=[Spawner(30, "DroneOne, FlyWorm after 2", up=4),
                    Spawner(30, "BladeEnemyHard, 2 EnemySpider after 2", "EnemyShooter2, EnemySpiderCave after 1")]),
        Way(330, 26, first=[Spawner(22, "EnemyShooter2, EnemySpiderCave after 2")],
            second=[Spawner(-2, "EnemySpiderCave", left=True, start=2),
                    Spawner(30, "BladeEnemyHard", "BomberHard, EnemySpiderCave after 2")]),
    ],
)

design(
    number=12, chapter=3, length=400, exit=390,
    idea="Level 12, Icefall Caves: the frozen caves teem with things that fly: worms, followers, drones, "
         "rocket flyers and bomb carriers, with ceiling crawlers dropping from the icicles and a lair in the ice.",
    pits=[(28, 4, "pit"), (118, 9, "move"), (220, 3, "break"), (300, 4, "pit")],
    rises=[(66, 90, 1.0), (320, 340, 1.0)],
    ledges=[(70, 6.3, 8), (330, 6.3, 7)],
    things=[(18, "TrapExpTime", {}, 0.0), (100, "WormLair", {}, 0.0), (112, HEALTH, PACK, 0.3),
            (144, HEALTH, PACK, 0.3), (190, "LazeTrap", {}, 0.6), (208, HEALTH, PACK, 0.3), (234, HEALTH, PACK, 0.3), (288, HEALTH, PACK, 0.3),
            (312, "TrapSlow", {}, 0.0), (346, HEALTH, PACK, 0.3), (356, HEALTH, PACK, 0.3)],
    coins=[(71, 3.7, 6, 1.3), (150, 0.4, 5, 1.2), (331, 3.7, 5, 1.3), (372, 0.4, 6, 1.0)],
    power=[(114, "S"), (292, "L")],
    ways=[
        Way(36, 26, first=[Spawner(22, "FlyWorm, WormFlyFollow after 2", up=4)],
            second=[Spawner(30, "SmallWorm2, EnemySpiderCave after 1", "EnemyShooter2")]),
        Way(134, 28, first=[Spawner(22, "DroneOne, FlyWorm after 2", up=4)],
            second=[Spawner(32, "FlyShooterRocket", up=4),
                    Spawner(-2, "EnemySpiderCave", left=True, start=2),
                    Spawner(32, "Bomber", "SmallWorm2, BladeEnemyHard hp 0.8 after 2")]),
        Way(228, 26, first=[Spawner(22, "FlyWorm, DroneOne after 3", up=4)],
            second=[Spawner(30, "FlyShooterRocket", up=4),
                    Spawner(30, "EnemySpiderCave, EnemyShooter2 after 2")]),
        Way(348, 30, first=[Spawner(24, "WormFlyFollow", up=4)],
            second=[Spawner(-2, "SmallWorm2", left=True, start=2),
                    Spawner(34, "FlyShooterRocket", up=4),
                    Spawner(34, "BladeEnemyHard hp 0.8", "EnemyShooter2, Berseker hp 0.8 after 2")]),
    ],
)

design(
    number=13, chapter=3, length=420, exit=410,
    idea="Level 13, Citadel Walls: the siege of the ice citadel. Tanks on the approach, cannons and turrets "
         "on the battlements, a gun tower at the gate and the citadel's armoured bombers and berserkers inside.",
    pits=[(26, 3, "pit"), (108, 10, "move"), (226, 3, "break"), (330, 4, "pit")],
    rises=[(60, 86, 1.0), (340, 360, 1.0)],
    ledges=[(66, 6.3, 7), (346, 6.3, 7)],
    zones=[("ActiveEnemy", 84, 6, 8)],
    things=[(16, "TrapDamage", {}, 0.0), (96, "Canon", {}, 0.0), (102, HEALTH, PACK, 0.3),
            (160, "Turret", {}, 0.0), (180, "ItemSupport", {}, 0.0), (196, "TowerEnemy", {"checkEndWayEnemy": False, "startHealth": 250}, 0.0),
            (206, HEALTH, PACK, 0.3), (216, "TrapExp", {}, 0.0), (300, "Turret", {}, 0.0), (318, HEALTH, PACK, 0.3),
            (352, "TrapSlow", {}, 0.0), (366, HEALTH, PACK, 0.3), (382, HEALTH, PACK, 0.3)],
    coins=[(67, 3.7, 5, 1.3), (142, 0.4, 5, 1.2), (347, 3.7, 5, 1.3), (392, 0.4, 6, 1.0)],
    power=[(104, "H"), (322, "C")],
    ways=[
        Way(32, 22, first=[Spawner(18, "Tank")],
            second=[Spawner(24, "EnemyShooter2, BladeEnemy after 2")]),
        Way(124, 26, first=[Spawner(22, "BomberHard, FlyShooterRocket after 2")],
            second=[Spawner(-2, "EnemySpiderCave", left=True, start=2), Spawner(30, "Tank", "Berseker, EnemyShooter1 after 2")]),
        Way(236, 28, first=[Spawner(22, "Berseker, DroneOne after 2")],
            second=[Spawner(32, "FlyBomber", up=4.5), Spawner(32, "Tank, BladeEnemyHard after 3")]),
        Way(370, 30, first=[Spawner(24, "Bomber")],
            second=[Spawner(-2, "EnemySpiderCave", left=True, start=2), Spawner(34, "DroneOne", up=4),
                    Spawner(34, "BladeEnemyHard", "EnemyShooter2, EnemySpiderCave after 2")]),
    ],
)

design(
    number=14, chapter=3, length=460, exit=450,
    idea="Level 14, Spire Approach: the long road to the spire. Everything the three chapters have thrown at "
         "you comes back at once, in five courtyards, with every hazard between them.",
    pits=[(24, 3, "pit"), (96, 3, "break"), (170, 10, "move"), (276, 4, "pit"), (380, 3, "break")],
    rises=[(50, 70, 1.0), (300, 322, 1.0)],
    ledges=[(54, 6.3, 7), (306, 6.3, 8)],
    zones=[("Rotate", 142, 0.5, 1.5), ("Rotate", 150, 0.5, 1.5), ("ActiveEnemy", 252, 6, 8)],
    things=[(14, "TrapSlow", {}, 0.0), (86, HEALTH, PACK, 0.3), (114, HEALTH, PACK, 0.3), (134, "TrapExpTime", {}, 0.0),
            (146, "BurrowWorm", {}, 0.0), (158, "WormLair", {}, 0.0), (164, HEALTH, PACK, 0.3),
            (264, "Canon", {}, 0.0), (270, HEALTH, PACK, 0.3), (292, "LazeTrap", {}, 0.6),
            (312, "TrapDamage", {}, 0.0), (330, "Turret", {}, 0.0), (336, HEALTH, PACK, 0.3), (370, HEALTH, PACK, 0.3),
            (394, "TrapExp", {}, 0.0), (404, CRATE, {}, 0.0), (405.2, CRATE, {}, 0.0)],
    coins=[(55, 3.7, 5, 1.3), (120, 0.4, 5, 1.2), (307, 3.7, 6, 1.3), (430, 0.4, 6, 1.0)],
    power=[(90, "L"), (266, "H"), (374, "C")],
    arrows=[(47, 1), (297, 1)],
    subways=[(236, [Spawner(12, "FlyWorm", up=4), Spawner(-8, "EnemySpiderCave", left=True)]),
             (362, [Spawner(12, "EnemyShooter2")])],
    ways=[
        Way(30, 16, first=[Spawner(14, "BladeEnemyHard, EnemySpiderCave after 2")],
            second=[Spawner(18, "FlyWorm", up=4), Spawner(18, "EnemyShooter2, Bomber after 2")]),
        Way(104, 26, first=[Spawner(22, "Berseker hp 0.8"), Spawner(24, "WormFlyFollow after 2", up=4)],
            second=[Spawner(-2, "EnemySpiderCave", left=True, start=2),
                    Spawner(30, "DroneOne", up=4), Spawner(30, "Bomber, SmallWorm after 2")]),
        Way(186, 28, first=[Spawner(22, "Tank, FlyBomber after 2")],
            second=[Spawner(32, "FlyShooterRocket", up=4), Spawner(32, "BladeEnemyHard, Death after 3")]),
        Way(326, 26, first=[Spawner(22, "EnemyShooter2, EnemySpiderCave after 1")],
            second=[Spawner(-2, "SmallWorm2", left=True, start=2),
                    Spawner(30, "DroneOne after 2", up=4), Spawner(30, "Bomber", "EnemySpiderCave, EnemyShooter1 after 2")]),
        Way(408, 30, first=[Spawner(24, "BladeEnemyHard, FlyBomber after 2")],
            second=[Spawner(-2, "EnemySpiderCave", left=True, start=2), Spawner(34, "FlyShooterRocket", up=4),
                    Spawner(34, "Tank, BomberHard after 3", "BladeEnemyHard, 2 EnemySpiderCave after 2")]),
    ],
)

# ---------------------------------------------------------------- the Try Room

design(
    number=0, file="try_room", scene="Try Room", chapter=1, length=56, exit=1, start=6, exitOpen=True,
    idea="The Try Room: a short yard where a character from the shop is tried out. Ammunition for every "
         "special gun lies at the start (the Plus guns are all open here); two small waves of tough, harmless "
         "enemies come in, and a worm lair lets out worms while you stand near it; the door on the left leads home "
         "at any time.",
    ledges=[(20, 5.0, 6)],
    things=[(9, "ItemBullet S", {"numberBullet": 60}, 0.3), (10.5, "ItemBullet F", {"numberBullet": 60}, 0.3),
            (12, "ItemBullet C", {"numberBullet": 30}, 0.3), (36, "WormLair", {}, 0.0), (50, CRATE, {}, 0.0)],
    ways=[
        Way(14, 30, first=[Spawner(24, "EnemySpider, EnemyShooter1 after 2")],
            second=[Spawner(32, "Bomber, Death after 2", start=1)]),
        Way(16, 30, first=[Spawner(26, "FlyWorm, DroneOne after 2", up=4)],
            second=[Spawner(32, "BladeEnemy, Berseker after 3")]),
    ],
)
