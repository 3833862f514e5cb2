#!/usr/bin/env python3
"""Writes the ground bosses' rigs into Resources/Rigs/Bosses/.

    SpiderBoss    the first chapter's boss: a moss-grown walker spider from the ruined outpost of
                  Greenhollow, rust-red armour over dark metal legs, a cluster of red eyes and a
                  jaw emitter that throws its laser across the arena
    KingOfCave    the second chapter's boss: a squat basalt toad of the Redmesa caves under a
                  crown of teal crystals; it lobs spit from a throat that glows before each
                  volley, raises both fists before a smash, and drops low with its throat lit
                  before its tongue sweeps the floor
    HellHowler    the chase boss: a charcoal hellhound with ember cracks, a mane of flame, horns
                  and a cannon strapped to its back; it crouches before its jump smash, its cannon
                  glows before the five shots, and its jaw glows before the floor beam
    FlyBoss       the gunship: a twin-rotor steel hull with wing nozzles (the twin lasers), a
                  rocket pod on its back, a belly hatch (the big laser) and a chin gun
    FlyBossSuper  the super gunship: the same frame in crimson and gold, bigger, with a pattern
                  turret under its nose; it falls burning when it dies

About 4.6 units tall at rest (the heroes stand 1.7), 6.5 long. Every attack winds up before it
hurts: the emitter's ember swells for 0.7 s before the low laser and for over a second before the
high one; the crouch before a jump lasts 0.55 s. The emitter bone ("emitter") is where the game
puts the laser: low across the floor (jump it) or high over the player's head (stay down).

Templates (Resources/Templates/): the cave king ("KingOfCave"), its start marker
"CheckStartBoss", its local pools "PoolKingOfCave" and what they hold ("SalivaBulletKing",
"WarningRock", "RockKing", "RockBreak"); the gunships ("FlyBoss", "FlyBossSuper"), their
trigger "CheckActiveFlyBoss", their pools "PoolFlyBoss" ("BulletFlyBoss", "RocketFlyBoss",
"ExpFlyBoss") and the pattern bullet "BomBossFlyHell" (Resources/Pools/bosses.json). The spider
boss's template is kept by hand.

    python3 tools/make_bosses.py

Drawn facing right, origin between the feet, y up (Resources/Rigs/README.md).
"""
import json
import math
import os

from make_ground_rigs import cycle, vcycle
from rigkit import ak, bone as rig_bone, circle, clip, darker, ellipse, poly, rect, timeline, vk, write_rig

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "Resources", "Rigs", "Bosses")

RUST = [0.66, 0.34, 0.18]
RUST_LIGHT = [0.83, 0.5, 0.27]
METAL = [0.33, 0.37, 0.38]
METAL_DARK = [0.2, 0.23, 0.24]
MOSS = [0.25, 0.54, 0.17]
MOSS_LIGHT = [0.47, 0.74, 0.22]
EYE = [1.0, 0.3, 0.22]
GLOW = [1.0, 0.42, 0.26, 0.75]
CORE = [1.0, 0.92, 0.8]
HAZARD = [0.95, 0.76, 0.18]
OUTLINE = [0.11, 0.09, 0.07]

BODY_Y = 2.4


def bone(name, parent=None, position=(0.0, 0.0), angle=0.0, length=0.0, z=0, shapes=None, scale=None):
    b = rig_bone(name, parent, position, angle, z=z, shapes=shapes, length=length)
    if scale:
        b["scale"] = list(scale)
    return b


def leg_segment(length, width, color):
    return [rect((length / 2, 0.0), (length + 0.08, width + 0.08), OUTLINE),
            rect((length / 2, 0.0), (length, width), color),
            circle((0.0, 0.0), width * 0.75, darker(color, 0.8))]


UPPER, LOWER = 1.4, 3.2


def knee(hip, upper, drop=0.0):
    """The knee's angle that puts the foot on the ground (y 0) with the body `drop` lower than at
    rest, bent outward like a spider's."""
    a = math.radians(upper)
    knee_y = BODY_Y - drop + hip[1] + UPPER * math.sin(a)
    b = -math.asin(min(1.0, knee_y / LOWER))
    if math.cos(a) < 0:
        b = math.pi - b
    return math.degrees(b - a)


# Eight legs: (name, hip on the body, upper angle, knee angle, near side)
LEGS = [(name, hip, up, knee(hip, up), near) for name, hip, up, near in [
    ("legA", (1.1, -0.1), 35, True), ("legB", (0.5, -0.25), 62, True),
    ("legC", (-0.2, -0.3), 118, True), ("legD", (-0.8, -0.2), 145, True),
    ("legE", (1.0, -0.05), 28, False), ("legF", (0.35, -0.2), 72, False),
    ("legG", (-0.35, -0.25), 110, False), ("legH", (-0.95, -0.15), 152, False),
]]


def spider_rig():
    abdomen = [
        ellipse((-1.35, 0.35), (2.9, 2.2), OUTLINE),
        ellipse((-1.35, 0.35), (2.75, 2.05), RUST),
        ellipse((-1.55, 0.75), (1.9, 0.9), RUST_LIGHT),
        rect((-1.35, 0.3), (0.18, 1.7), HAZARD, angle=12), rect((-0.8, 0.3), (0.18, 1.6), HAZARD, angle=12),
        ellipse((-1.7, 1.3), (1.4, 0.45), MOSS), ellipse((-1.1, 1.38), (0.8, 0.3), MOSS_LIGHT),
        ellipse((-2.45, 0.6), (0.5, 0.8), MOSS),
    ]
    thorax = [
        ellipse((0.45, 0.2), (2.0, 1.45), OUTLINE),
        ellipse((0.45, 0.2), (1.88, 1.33), METAL),
        poly([(-0.35, 0.55), (1.2, 0.55), (1.0, 0.85), (-0.2, 0.85)], RUST),
        ellipse((0.2, 0.78), (0.9, 0.22), MOSS_LIGHT),
        rect((0.45, -0.3), (1.5, 0.18), METAL_DARK),
    ]
    head = [
        ellipse((0.35, 0.0), (1.15, 0.95), OUTLINE),
        ellipse((0.35, 0.0), (1.05, 0.85), RUST),
        ellipse((0.3, 0.25), (0.8, 0.3), RUST_LIGHT),
        circle((0.6, 0.12), 0.13, EYE), circle((0.35, 0.2), 0.1, EYE), circle((0.75, -0.05), 0.08, EYE),
        circle((0.5, -0.05), 0.07, EYE), circle((0.62, 0.14), 0.05, CORE),
    ]
    fang = [poly([(0.0, 0.06), (0.55, -0.05), (0.45, -0.35), (0.0, -0.1)], METAL_DARK)]
    emitter = [rect((0.3, 0.0), (0.65, 0.3), OUTLINE), rect((0.3, 0.0), (0.6, 0.22), METAL_DARK),
               rect((0.58, 0.0), (0.08, 0.28), HAZARD)]
    glow = [circle((0.0, 0.0), 0.42, GLOW), circle((0.0, 0.0), 0.2, CORE)]
    bones = [
        bone("root"),
        bone("body", "root", (0.0, BODY_Y), z=4, shapes=thorax),
        bone("abdomen", "body", (-0.3, 0.1), z=3, shapes=abdomen),
        bone("head", "body", (1.3, 0.1), z=6, shapes=head),
        bone("fangFront", "head", (0.7, -0.3), z=7, shapes=fang),
        bone("fangBack", "head", (0.5, -0.35), z=5, shapes=fang),
        bone("emitter", "head", (0.5, -0.1), length=0.7, z=8, shapes=emitter),
        bone("glow", "emitter", (0.7, 0.0), z=9, shapes=glow, scale=[0.35, 0.35]),
    ]
    for name, hip, up, bend, near in LEGS:
        color = METAL if near else METAL_DARK
        z = 8 if near else 1
        bones.append(bone(name, "body", hip, up, UPPER, z, leg_segment(UPPER, 0.26, color)))
        bones.append(bone(name + "Low", name, (UPPER, 0.0), bend, LOWER, z, leg_segment(LOWER, 0.18, color)
                          + [poly([(LOWER, -0.12), (LOWER + 0.35, 0.0), (LOWER, 0.12)], OUTLINE)]))

    def legs(d, swing, phase_split=True):
        t = []
        for i, (name, _, _, _, _) in enumerate(LEGS):
            sign = 1 if (i % 2 == 0) == phase_split else -1
            t.append(timeline(name, angle=cycle(d, [swing * sign, -swing * sign])))
            t.append(timeline(name + "Low", angle=cycle(d, [-swing * 0.6 * sign, swing * 0.6 * sign])))
        return t

    def legs_pose(d, keys):
        """Every leg through (time, body drop, hip lift) keys, its foot kept on the ground: a
        lift raises the knees of the front legs and the back legs alike."""
        t = []
        for name, hip, up, rest_knee, _ in LEGS:
            side = 1 if math.cos(math.radians(up)) > 0 else -1
            uppers, lowers = [], []
            for time, drop, lift in keys:
                a = up + side * lift
                uppers.append((time, a - up))
                lowers.append((time, knee(hip, a, drop) - rest_knee))
            t.append(timeline(name, angle=ak(*uppers, curve="InOutQuad")))
            t.append(timeline(name + "Low", angle=ak(*lowers, curve="InOutQuad")))
        return t

    body_low = (0.2, -1.0)
    head_low = (0.25, -0.85)
    anims = [
        clip("idle", 1.4, [timeline("body", offset=vcycle(1.4, [(0, 0), (0, -0.08)])),
                           timeline("abdomen", angle=cycle(1.4, [0, 3])),
                           timeline("glow", scale=vcycle(1.4, [(0.35, 0.35), (0.45, 0.45)]))]),
        clip("walk", 0.8, legs(0.8, 14) + [timeline("body", offset=vcycle(0.8, [(0, 0), (0, 0.1)]))]),
        # The crouch before a jump: down on its legs, abdomen up, a clear wind-up.
        clip("startJump", 0.55, legs_pose(0.55, [(0, 0, 0), (0.5, 0.8, 12)]) + [
            timeline("body", offset=vk((0, (0, 0)), (0.5, (0, -0.8)), curve="OutQuad")),
            timeline("abdomen", angle=ak((0, 0), (0.5, 12))),
        ], events=[("endStartJump", 0.55)]),
        clip("jump", 0.6, legs_pose(0.6, [(0, -0.6, -8), (0.6, -0.9, -14)]) + [
            timeline("body", angle=ak((0, 6), (0.6, -4))),
        ]),
        clip("endJump", 0.45, legs_pose(0.45, [(0, 0.7, 10), (0.3, 0, 0)]) + [
            timeline("body", offset=vk((0, (0, -0.7)), (0.3, (0, 0)), curve="OutQuad")),
        ], events=[("endJumpEvent", 0.45)]),
        # Low laser: the head drops to the floor and the ember swells for 0.7 s first.
        clip("attackLaseDown", 2.0, legs_pose(2.0, [(0, 0, 0), (0.6, 1.0, 14), (1.8, 1.0, 14), (2.0, 0, 0)]) + [
            timeline("body", offset=vk((0, (0, 0)), (0.6, body_low), (1.8, body_low), (2.0, (0, 0)), curve="InOutQuad")),
            timeline("head", offset=vk((0, (0, 0)), (0.6, head_low), (1.8, head_low), (2.0, (0, 0)), curve="InOutQuad")),
            timeline("glow", scale=vk((0, (0.35, 0.35)), (0.7, (1.5, 1.5)), (0.78, (0.9, 0.9)), (1.75, (0.9, 0.9)),
                                      (1.85, (0.35, 0.35)))),
            timeline("fangFront", angle=ak((0, 0), (0.6, 25), (1.8, 25), (2.0, 0))),
        ], events=[("startActiveLaseDown", 0.75), ("offLaseDown", 1.75), ("attackLaseDownEvent", 2.0)]),
        # High laser: it rears up; the ember glows through the pause that follows.
        clip("attackLaseUp", 0.7, [
            timeline("body", offset=vk((0, (0, 0)), (0.7, (-0.1, 0.15)), curve="OutQuad"), angle=ak((0, 0), (0.7, 6))),
            timeline("head", offset=vk((0, (0, 0)), (0.7, (0, 0.05))), angle=ak((0, 0), (0.7, -6))),
            timeline("glow", scale=vk((0, (0.35, 0.35)), (0.7, (0.9, 0.9)))),
        ], events=[("endHigh", 0.7)]),
        clip("idleUp", 1.0, [
            timeline("body", offset=vk((0, (-0.1, 0.15)), (1.0, (-0.1, 0.15))), angle=ak((0, 6), (1.0, 6))),
            timeline("head", offset=vk((0, (0, 0.05)), (1.0, (0, 0.05))), angle=ak((0, -6), (1.0, -6))),
            timeline("glow", scale=vk((0, (0.9, 0.9)), (0.5, (1.6, 1.6)), (1.0, (1.3, 1.3)))),
        ]),
        clip("shotLaseUp", 1.4, [
            timeline("body", offset=vk((0, (-0.1, 0.15)), (1.1, (-0.1, 0.15)), (1.4, (0, 0))),
                     angle=ak((0, 6), (1.1, 6), (1.4, 0))),
            timeline("head", offset=vk((0, (0, 0.05)), (1.1, (0, 0.05)), (1.4, (0, 0))), angle=ak((0, -6), (1.1, -6), (1.4, 0))),
            timeline("glow", scale=vk((0, (1.0, 1.0)), (1.05, (1.0, 1.0)), (1.2, (0.35, 0.35)))),
        ], events=[("startActiveLaseUp", 0.1), ("offLaseUp", 1.1), ("endHighShot", 1.4)]),
        # The intro: it rears on its back legs, front legs raised, and screeches.
        clip("intro", 2.2, [
            timeline("body", angle=ak((0, 0), (0.8, 18), (1.6, 18), (2.2, 0), curve="InOutQuad"),
                     offset=vk((0, (0, 0)), (0.8, (0, 0.5)), (1.6, (0, 0.5)), (2.2, (0, 0)))),
            timeline("legA", angle=ak((0, 0), (0.8, 55), (1.2, 40), (1.6, 55), (2.2, 0))),
            timeline("legB", angle=ak((0, 0), (0.8, 40), (1.2, 55), (1.6, 40), (2.2, 0))),
            timeline("legE", angle=ak((0, 0), (0.8, 50), (1.6, 50), (2.2, 0))),
            timeline("fangFront", angle=ak((0, 0), (0.9, 30), (1.1, 0), (1.3, 30), (1.6, 0))),
            timeline("glow", scale=vk((0, (0.35, 0.35)), (0.9, (1.2, 1.2)), (2.2, (0.35, 0.35)))),
        ], events=[("endIntroPuppet", 2.2)]),
        # The brood: the abdomen swells and lets the spiders go.
        clip("spawEnemy", 1.2, [
            timeline("abdomen", scale=vk((0, (1, 1)), (0.5, (1.15, 1.2)), (0.65, (0.92, 0.9)), (1.2, (1, 1))),
                     angle=ak((0, 0), (0.5, 10), (1.2, 0))),
        ], events=[("spawSpider", 0.6), ("endSpawEnemy", 1.2)]),
        clip("die", 1.8, legs_pose(1.8, [(0, 0, 0), (0.4, -0.3, -6), (1.2, 1.7, -25), (1.8, 1.8, -28)]) + [
            timeline("body", angle=ak((0, 0), (0.4, 10), (1.2, -8), curve="InQuad"),
                     offset=vk((0, (0, 0)), (0.4, (0, 0.3)), (1.2, (0, -1.7)), (1.8, (0, -1.8)))),
            timeline("glow", scale=vk((0, (0.35, 0.35)), (0.3, (1.0, 1.0)), (0.8, (0.0, 0.0)))),
        ], events=[("startDieEvent", 0.05), ("endDie", 1.8)]),
    ]
    return {"bones": bones, "animations": anims}


BASALT = [0.36, 0.3, 0.36]
BASALT_DARK = [0.22, 0.18, 0.23]
OCHRE = [0.86, 0.6, 0.3]
OCHRE_LIGHT = [0.95, 0.76, 0.45]
CRYSTAL = [0.3, 0.85, 0.8]
CRYSTAL_LIGHT = [0.75, 1.0, 0.95]
AMBER = [1.0, 0.72, 0.15]
THROAT = [1.0, 0.45, 0.2, 0.8]
TONGUE = [0.86, 0.33, 0.42]


def king_rig():
    """About 4.2 units tall, 5 long; the mouth 2.6 up, the tongue reaching 8 units along the floor."""
    body = [
        ellipse((0.0, 0.0), (5.0, 3.3), OUTLINE),
        ellipse((0.0, 0.0), (4.85, 3.15), BASALT),
        ellipse((0.4, -0.55), (3.4, 1.9), OCHRE),
        ellipse((0.6, -0.35), (2.2, 1.0), OCHRE_LIGHT),
        ellipse((-1.2, 0.9), (1.1, 0.5), BASALT_DARK), ellipse((-0.2, 1.25), (0.8, 0.35), BASALT_DARK),
        circle((-1.7, 0.1), 0.28, BASALT_DARK), circle((-0.9, 1.2), 0.2, CRYSTAL),
    ]
    head = [
        ellipse((0.5, 0.2), (2.6, 1.9), OUTLINE),
        ellipse((0.5, 0.2), (2.45, 1.75), BASALT),
        ellipse((0.9, -0.25), (1.9, 0.7), OCHRE),
        circle((0.55, 0.75), 0.36, OUTLINE), circle((0.55, 0.75), 0.3, AMBER), circle((0.65, 0.75), 0.12, OUTLINE),
        circle((1.25, 0.65), 0.28, OUTLINE), circle((1.25, 0.65), 0.22, AMBER), circle((1.32, 0.65), 0.09, OUTLINE),
    ]
    crown = [
        poly([(-0.7, 0.0), (-0.5, 0.9), (-0.25, 0.0)], CRYSTAL), poly([(-0.25, 0.0), (0.05, 1.3), (0.35, 0.0)], CRYSTAL),
        poly([(0.35, 0.0), (0.6, 0.85), (0.85, 0.0)], CRYSTAL), poly([(-0.05, 0.1), (0.05, 1.0), (0.15, 0.1)], CRYSTAL_LIGHT),
        rect((0.05, 0.0), (1.7, 0.2), OCHRE),
    ]
    jaw = [ellipse((0.7, -0.1), (1.9, 0.6), OUTLINE), ellipse((0.7, -0.1), (1.8, 0.5), OCHRE),
           rect((1.0, 0.12), (1.2, 0.08), BASALT_DARK)]
    throat = [circle((0.0, 0.0), 0.55, THROAT), circle((0.0, 0.0), 0.3, CORE)]
    fist = [circle((0.0, 0.0), 0.62, OUTLINE), circle((0.0, 0.0), 0.55, BASALT), circle((0.15, 0.15), 0.2, BASALT_DARK),
            circle((0.35, -0.2), 0.14, CRYSTAL)]
    arm = [rect((0.6, 0.0), (1.3, 0.62), OUTLINE), rect((0.6, 0.0), (1.2, 0.52), BASALT)]
    leg = [ellipse((0.0, -0.5), (1.2, 1.4), OUTLINE), ellipse((0.0, -0.5), (1.1, 1.3), BASALT_DARK),
           ellipse((0.3, -1.05), (1.3, 0.4), BASALT)]
    tongue = [rect((4.0, 0.0), (8.0, 0.42), OUTLINE), rect((4.0, 0.0), (7.9, 0.32), TONGUE),
              ellipse((8.0, 0.0), (0.8, 0.6), TONGUE)]
    bones = [
        bone("root"),
        bone("body", "root", (0.0, 2.0), z=3, shapes=body),
        bone("legBack", "body", (-1.3, -0.9), z=2, shapes=leg),
        bone("legFront", "body", (1.2, -0.9), z=5, shapes=leg),
        bone("head", "body", (1.6, 0.6), z=6, shapes=head),
        bone("crown", "head", (0.5, 1.05), z=7, shapes=crown),
        bone("jaw", "head", (0.4, -0.55), z=5, shapes=jaw),
        bone("throat", "head", (1.4, -0.35), z=8, shapes=throat, scale=[0.01, 0.01]),
        bone("tongue", "head", (1.2, -0.45), z=4, shapes=tongue, scale=[0.02, 1.0]),
        bone("armBack", "body", (-0.3, 0.3), -60, 1.2, 1, arm),
        bone("fistBack", "armBack", (1.3, 0.0), z=1, shapes=fist),
        bone("armFront", "body", (0.8, 0.1), -70, 1.2, 9, arm),
        bone("fistFront", "armFront", (1.3, 0.0), z=9, shapes=fist),
    ]
    # Pose scales multiply the rest scale: the throat's glow and the tongue rest nearly at
    # nothing, and the keys grow them from there.
    glow_off, glow_on, glow_big = (1.0, 1.0), (100.0, 100.0), (160.0, 160.0)
    tongue_in, tongue_out = (1.0, 1.0), (50.0, 1.0)

    def spit_clip(name, shots, duration, end_event):
        """Head back and the throat lit for the wind-up, then a jaw snap per volley."""
        jaw_keys, head_keys, glow_keys = [(0, 0)], [(0, 0)], [(0, glow_off)]
        first = shots[0][1]
        head_keys.append((first - 0.15, 14))
        glow_keys.append((first - 0.1, glow_big))
        for i, (_, t) in enumerate(shots):
            jaw_keys += [(t - 0.08, 0), (t, -30), (t + 0.22, -5)]
            head_keys += [(t, -6), (t + 0.2, 10)]
            glow_keys += [(t, glow_on), (t + 0.2, glow_big if i + 1 < len(shots) else glow_off)]
        jaw_keys.append((duration, 0))
        head_keys.append((duration, 0))
        return clip(name, duration, [
            timeline("jaw", angle=ak(*jaw_keys)),
            timeline("head", angle=ak(*head_keys, curve="OutQuad")),
            timeline("throat", scale=vk(*glow_keys)),
            timeline("body", scale=vk((0, (1, 1)), (first - 0.15, (1.05, 1.08)), (first, (0.97, 0.95)),
                                      (duration, (1, 1)))),
        ], events=[(n, t) for n, t in shots] + [(end_event, duration)])

    anims = [
        clip("idle", 1.6, [timeline("body", scale=vcycle(1.6, [(1, 1), (1.03, 1.05)])),
                           timeline("head", angle=cycle(1.6, [0, 3])),
                           timeline("jaw", angle=cycle(1.6, [0, -4]))]),
        # The walk into the arena: three heavy steps, then a roar with the crown raised.
        clip("walkIn", 3.0, [
            timeline("legFront", angle=ak((0, 0), (0.4, 25), (0.8, 0), (1.6, 25), (2.0, 0))),
            timeline("legBack", angle=ak((0, 0), (0.8, 0), (1.2, 25), (1.6, 0))),
            timeline("body", offset=vk((0, (0, 0)), (0.4, (0, 0.2)), (0.8, (0, 0)), (1.2, (0, 0.2)), (1.6, (0, 0)),
                                       (2.0, (0, 0.2)), (2.4, (0, 0)))),
            timeline("head", angle=ak((0, 0), (2.2, 0), (2.5, 22), (2.9, 22), (3.0, 0))),
            timeline("jaw", angle=ak((0, 0), (2.2, 0), (2.5, -35), (2.9, -35), (3.0, 0))),
        ], events=[("endStart", 3.0)]),
        spit_clip("normalAttack", [("startNormalAttack1", 0.9), ("startNormalAttack2", 1.4)], 2.0, "endNormalAttack"),
        spit_clip("rageAttack", [("startRageAttack1", 0.7), ("startRageAttack2", 1.1), ("startRageAttack3", 1.5)],
                  2.2, "endRageAttack"),
        # The smash: both fists raised high for most of a second, then down on the floor.
        clip("smash", 2.0, [
            timeline("armFront", angle=ak((0, 0), (0.8, 150), (1.0, 150), (1.1, 10), (1.7, 10), (2.0, 0), curve="InOutQuad")),
            timeline("armBack", angle=ak((0, 0), (0.8, 140), (1.0, 140), (1.1, 15), (1.7, 15), (2.0, 0), curve="InOutQuad")),
            timeline("body", offset=vk((0, (0, 0)), (0.8, (0, 0.4)), (1.0, (0, 0.45)), (1.12, (0, -0.35)), (1.7, (0, -0.3)),
                                       (2.0, (0, 0)))),
            timeline("crown", scale=vk((0, (1, 1)), (0.9, (1.2, 1.2)), (1.12, (1, 1)))),
        ], events=[("startSmash", 1.1), ("endSmash", 2.0)]),
        # The sweep: it drops low with its throat lit, then the tongue lashes out along the floor.
        clip("longAttack", 2.6, [
            timeline("body", offset=vk((0, (0, 0)), (0.9, (0.3, -0.45)), (2.1, (0.3, -0.45)), (2.6, (0, 0)), curve="InOutQuad")),
            timeline("legFront", offset=vk((0, (0, 0)), (0.9, (0, 0.45)), (2.1, (0, 0.45)), (2.6, (0, 0)), curve="InOutQuad")),
            timeline("legBack", offset=vk((0, (0, 0)), (0.9, (0, 0.45)), (2.1, (0, 0.45)), (2.6, (0, 0)), curve="InOutQuad")),
            timeline("head", angle=ak((0, 0), (0.9, -14), (2.1, -14), (2.6, 0)),
                     offset=vk((0, (0, 0)), (0.9, (0.3, -0.55)), (2.1, (0.3, -0.55)), (2.6, (0, 0)))),
            timeline("jaw", angle=ak((0, 0), (0.9, 0), (1.0, -24), (1.9, -24), (2.1, 0))),
            timeline("throat", scale=vk((0, glow_off), (0.9, glow_big), (1.0, glow_on), (1.2, glow_off))),
            timeline("tongue", angle=ak((0, 0), (0.9, 14), (2.1, 14), (2.6, 0)),
                     scale=vk((0, tongue_in), (1.0, tongue_in), (1.12, tongue_out), (1.8, tongue_out), (1.95, tongue_in))),
        ], events=[("startLongAttack", 1.0), ("endLongAttack", 1.95)]),
        clip("die", 2.2, [
            timeline("body", angle=ak((0, 0), (0.4, 8), (1.4, -14), curve="InQuad"),
                     offset=vk((0, (0, 0)), (0.4, (0, 0.3)), (1.4, (0, -1.0)), (2.2, (0, -1.1)))),
            timeline("head", angle=ak((0, 0), (0.4, 25), (1.4, -30))),
            timeline("jaw", angle=ak((0, 0), (0.4, -40), (1.6, -10))),
            timeline("crown", angle=ak((0, 0), (1.2, 0), (1.6, 40)), offset=vk((0, (0, 0)), (1.2, (0, 0)), (1.8, (0.6, -0.8)))),
        ], events=[("startDie", 0.05), ("endDie", 2.2)]),
    ]
    return {"bones": bones, "animations": anims}


def gunship_rig(super_boss=False):
    """About 6.4 units wide, 2.6 tall; drawn symmetric, so it never mirrors."""
    hull_c = [0.55, 0.14, 0.16] if super_boss else [0.36, 0.45, 0.55]
    hull_l = [0.78, 0.28, 0.25] if super_boss else [0.55, 0.66, 0.75]
    trim = [0.95, 0.75, 0.25] if super_boss else HAZARD
    k = 1.2 if super_boss else 1.0
    hull = [
        ellipse((0.0, 0.0), (5.2 * k, 1.9 * k), OUTLINE),
        ellipse((0.0, 0.0), (5.05 * k, 1.75 * k), hull_c),
        ellipse((0.2, 0.35 * k), (3.6 * k, 0.6 * k), hull_l),
        rect((0.0, -0.25 * k), (4.0 * k, 0.14), trim),
        ellipse((-2.0 * k, 0.1), (1.3 * k, 0.9 * k), OUTLINE), ellipse((-2.0 * k, 0.1), (1.15 * k, 0.75 * k), [0.55, 0.85, 0.95]),
        ellipse((-2.15 * k, 0.25), (0.5 * k, 0.25 * k), [0.9, 1, 1]),
        poly([(2.3 * k, 0.2), (3.4 * k, 0.9 * k), (3.4 * k, -0.3), (2.4 * k, -0.3)], hull_c),
    ]
    wing = [rect((0.0, 0.0), (1.6 * k, 0.5), OUTLINE), rect((0.0, 0.0), (1.5 * k, 0.4), hull_l),
            rect((0.55 * k, -0.3), (0.5, 0.5), OUTLINE), rect((0.55 * k, -0.3), (0.4, 0.4), METAL_DARK),
            rect((0.55 * k, -0.55), (0.3, 0.12), trim)]
    mast = [rect((0.0, 0.25), (0.22, 0.5), OUTLINE), rect((0.0, 0.25), (0.14, 0.45), METAL)]
    blade = [rect((0.0, 0.0), (3.0 * k, 0.14), OUTLINE), rect((0.0, 0.0), (2.9 * k, 0.08), METAL_DARK)]
    pod = [rect((0.0, 0.0), (1.3 * k, 0.55), OUTLINE), rect((0.0, 0.0), (1.2 * k, 0.45), METAL),
           circle((-0.3, 0.0), 0.12, OUTLINE), circle((0.0, 0.0), 0.12, OUTLINE), circle((0.3, 0.0), 0.12, OUTLINE)]
    lid = [rect((0.6 * k, 0.0), (1.3 * k, 0.14), OUTLINE), rect((0.6 * k, 0.0), (1.2 * k, 0.08), trim)]
    hatch = [rect((0.5 * k, 0.0), (1.1 * k, 0.22), OUTLINE), rect((0.5 * k, 0.0), (1.0 * k, 0.14), METAL_DARK)]
    core = [circle((0.0, 0.0), 0.5, [1.0, 0.3, 0.2, 0.7]), circle((0.0, 0.0), 0.25, CORE)]
    bones = [
        bone("root"),
        bone("hull", "root", (0.0, 0.0), z=4, shapes=hull),
        bone("wingLeft", "hull", (-1.7 * k, -0.7 * k), z=5, shapes=wing),
        bone("wingRight", "hull", (1.7 * k, -0.7 * k), z=5, shapes=wing),
        bone("mastLeft", "hull", (-1.3 * k, 0.8 * k), z=2, shapes=mast),
        bone("mastRight", "hull", (1.3 * k, 0.8 * k), z=2, shapes=mast),
        bone("rotorLeft", "mastLeft", (0.0, 0.5), z=3, shapes=blade),
        bone("rotorRight", "mastRight", (0.0, 0.5), z=3, shapes=blade),
        bone("pod", "hull", (0.5 * k, 0.95 * k), z=1, shapes=pod),
        bone("podLid", "pod", (-0.6 * k, 0.3), z=2, shapes=lid),
        bone("hatchLeft", "hull", (-0.05, -0.9 * k), z=6, shapes=hatch, angle=180),
        bone("hatchRight", "hull", (0.05, -0.9 * k), z=6, shapes=hatch),
        bone("core", "hull", (0.0, -0.75 * k), z=5, shapes=core, scale=[0.01, 0.01]),
    ]
    spin = vcycle(0.24, [(1, 1), (-1, 1)])
    rotors = [timeline("rotorLeft", scale=spin), timeline("rotorRight", scale=vcycle(0.24, [(-1, 1), (1, 1)]))]

    def held(name, duration, lines=(), events=None):
        return clip(name, duration, list(lines), events=events)

    wings_down = lambda a, b: [timeline("wingLeft", angle=ak((0, a), (0.6, b), curve="InOutQuad")),
                               timeline("wingRight", angle=ak((0, -a), (0.6, -b), curve="InOutQuad"))]
    anims = [
        clip("idle", 0.96, rotors * 1 + [timeline("hull", offset=vcycle(0.96, [(0, 0), (0, -0.12)]))]),
        clip("intro", 2.4, rotors + [timeline("hull", offset=vk((0, (0, 4.0)), (1.8, (0, 0)), curve="OutQuad"),
                                              angle=ak((0, -10), (1.8, 4), (2.4, 0)))], events=[("endIntro", 2.4)]),
        # Skill 1: the wing nozzles tip down before their lasers come.
        held("openSkill1", 0.6, wings_down(0, 20), events=[("endOpenSkill1", 0.6)]),
        held("shot1", 0.2, [timeline("wingLeft", angle=ak((0, 20), (0.1, 18), (0.2, 20))),
                             timeline("wingRight", angle=ak((0, -20), (0.1, -18), (0.2, -20)))]),
        held("closeSkill1", 0.6, wings_down(20, 0), events=[("endCloseSkill1", 0.6)]),
        # Skill 2: the pod's lid swings up; the pod kicks once per salvo.
        held("openSkill2", 0.6, [timeline("podLid", angle=ak((0, 0), (0.6, 75), curve="OutQuad"))],
             events=[("endOpenSkill2", 0.6)]),
        held("shot2", 1.6, [timeline("podLid", angle=ak((0, 75), (1.6, 75))),
                            timeline("pod", offset=vk((0, (0, 0)), (0.35, (0, 0)), (0.42, (0, -0.2)), (0.7, (0, 0))))],
             events=[("startSkill2", 0.2), ("shotSkill2", 0.4), ("endSkill2Flash", 0.8), ("endSkill2", 1.6)]),
        held("closeSkill2", 0.5, [timeline("podLid", angle=ak((0, 75), (0.5, 0)))], events=[("endCloseSkill2", 0.5)]),
        # Skill 3: the nose dips toward the player while the gun aims.
        held("openSkill3", 0.5, [timeline("hull", angle=ak((0, 0), (0.5, 6)))], events=[("endOpenSkill3", 0.5)]),
        held("shot3", 0.5, [timeline("hull", angle=ak((0, 6), (0.5, 6)))]),
        held("closeSkill3", 0.5, [timeline("hull", angle=ak((0, 6), (0.5, 0)))], events=[("endCloseSkill3", 0.5)]),
        # Skill 4: the belly hatch opens and its core swells a full second before the beam.
        held("openSkill4", 0.9, [timeline("hatchLeft", angle=ak((0, 0), (0.9, -70))),
                                 timeline("hatchRight", angle=ak((0, 0), (0.9, 70))),
                                 timeline("core", scale=vk((0, (1, 1)), (0.9, (100, 100))))],
             events=[("endOpenSkill4", 0.9)]),
        held("shot4", 6.0, [timeline("hatchLeft", angle=ak((0, -70), (6.0, -70))),
                            timeline("hatchRight", angle=ak((0, 70), (6.0, 70))),
                            timeline("core", scale=vk((0, (100, 100)), (0.9, (170, 170)), (1.0, (130, 130)),
                                                      (6.0, (130, 130))))]),
        held("closeSkill4", 0.6, [timeline("hatchLeft", angle=ak((0, -70), (0.6, 0))),
                                  timeline("hatchRight", angle=ak((0, 70), (0.6, 0))),
                                  timeline("core", scale=vk((0, (100, 100)), (0.5, (1, 1))))],
             events=[("endCloseSkill4", 0.6)]),
    ]
    die_lines = rotors + [timeline("hull", angle=ak((0, 0), (0.5, -14), (1.4, 16), (2.0, 22)),
                                   offset=vk((0, (0, 0)), (0.3, (0, 0.3)), (2.0, (0, -0.4))))]
    if super_boss:
        anims += [
            clip("die", 2.0, die_lines, events=[("startDie", 0.05)]),
            clip("die2", 1.4, [timeline("hull", angle=ak((0, 22), (0.3, 30), (1.4, 30)),
                                        offset=vk((0, (0, -0.4)), (0.3, (0, -0.7)), (1.4, (0, -0.7))))],
                 events=[("endDie", 1.4)]),
            held("skill5", 1.0, [timeline("core", scale=vk((0, (1, 1)), (0.3, (120, 120)), (1.0, (1, 1))))]),
        ]
    else:
        anims.append(clip("die", 2.0, die_lines, events=[("startDie", 0.05), ("endDie", 2.0)]))
    return {"bones": bones, "animations": anims}


CHAR = [0.2, 0.17, 0.18]
CHAR_LIGHT = [0.34, 0.28, 0.28]
EMBER = [1.0, 0.45, 0.12]
FLAME = [1.0, 0.62, 0.15, 0.9]
HORN = [0.85, 0.8, 0.7]


def howler_rig():
    """About 3.6 units tall at the shoulder's top, 5 long; drawn facing right."""
    body = [ellipse((0.0, 0.0), (4.0, 1.9), OUTLINE), ellipse((0.0, 0.0), (3.85, 1.75), CHAR),
            ellipse((0.3, 0.35), (2.6, 0.6), CHAR_LIGHT),
            poly([(-1.2, 0.1), (-0.8, -0.3), (-0.5, 0.05)], EMBER), poly([(0.4, -0.2), (0.8, -0.55), (1.0, -0.15)], EMBER),
            poly([(-0.2, 0.5), (0.2, 0.2), (0.35, 0.55)], EMBER)]
    mane = [poly([(-0.6, 0.0), (-0.3, 1.1), (0.0, 0.2), (0.25, 1.3), (0.5, 0.2), (0.8, 1.0), (1.0, 0.0)], FLAME),
            poly([(-0.3, 0.0), (0.0, 0.6), (0.25, 0.1), (0.5, 0.7), (0.7, 0.0)], [1.0, 0.9, 0.4, 0.9])]
    head = [ellipse((0.5, 0.1), (1.7, 1.1), OUTLINE), ellipse((0.5, 0.1), (1.6, 1.0), CHAR),
            poly([(0.9, 0.3), (1.55, 0.05), (1.45, -0.25), (0.9, -0.2)], CHAR_LIGHT),
            circle((0.75, 0.3), 0.16, EMBER), circle((0.78, 0.3), 0.07, CORE),
            poly([(0.1, 0.45), (-0.4, 1.2), (0.35, 0.6)], HORN), poly([(0.45, 0.5), (0.3, 1.25), (0.7, 0.55)], HORN)]
    jaw = [poly([(0.0, 0.0), (1.3, -0.05), (1.2, -0.35), (0.1, -0.3)], OUTLINE),
           poly([(0.05, -0.03), (1.22, -0.08), (1.12, -0.3), (0.12, -0.26)], CHAR_LIGHT),
           poly([(0.5, -0.05), (0.6, 0.1), (0.7, -0.05)], HORN), poly([(0.9, -0.06), (1.0, 0.08), (1.08, -0.06)], HORN)]
    mouth_glow = [circle((0.0, 0.0), 0.4, [1.0, 0.4, 0.1, 0.7]), circle((0.0, 0.0), 0.2, CORE)]
    cannon = [rect((0.0, 0.0), (1.6, 0.5), OUTLINE), rect((0.0, 0.0), (1.5, 0.4), METAL), rect((0.7, 0.0), (0.2, 0.55), METAL_DARK),
              rect((-0.5, -0.3), (0.5, 0.3), METAL_DARK)]
    charge = [circle((0.0, 0.0), 0.35, [1.0, 0.6, 0.2, 0.7]), circle((0.0, 0.0), 0.16, CORE)]
    leg = [rect((0.0, -0.65), (0.46, 1.3), OUTLINE), rect((0.0, -0.65), (0.38, 1.25), CHAR),
           ellipse((0.12, -1.3), (0.62, 0.3), CHAR_LIGHT)]
    tail = [poly([(0.0, 0.1), (-1.4, 0.6), (-1.7, 0.9), (-1.3, 0.3), (0.0, -0.15)], CHAR),
            poly([(-1.3, 0.6), (-1.9, 1.3), (-1.5, 0.6)], FLAME)]
    bones = [
        bone("root"),
        bone("body", "root", (0.0, 1.75), z=4, shapes=body),
        bone("legBackFar", "body", (-1.3, -0.5), z=1, shapes=leg),
        bone("legFrontFar", "body", (1.2, -0.5), z=1, shapes=leg),
        bone("legBackNear", "body", (-1.1, -0.55), z=6, shapes=leg),
        bone("legFrontNear", "body", (1.4, -0.55), z=6, shapes=leg),
        bone("tail", "body", (-1.8, 0.2), z=2, shapes=tail),
        bone("mane", "body", (0.7, 0.6), z=3, shapes=mane),
        bone("cannon", "body", (-0.3, 1.1), z=5, shapes=cannon),
        bone("charge", "cannon", (0.85, 0.0), z=7, shapes=charge, scale=[0.01, 0.01]),
        bone("head", "body", (1.9, 0.45), z=7, shapes=head),
        bone("jaw", "head", (0.5, -0.25), z=6, shapes=jaw),
        bone("mouthGlow", "head", (1.45, -0.25), z=8, shapes=mouth_glow, scale=[0.01, 0.01]),
    ]
    on, off, big = (100.0, 100.0), (1.0, 1.0), (170.0, 170.0)

    def gallop(d, reach):
        return [timeline("legFrontNear", angle=cycle(d, [reach, -reach])),
                timeline("legBackNear", angle=cycle(d, [-reach, reach])),
                timeline("legFrontFar", angle=cycle(d, [-reach * 0.8, reach * 0.8])),
                timeline("legBackFar", angle=cycle(d, [reach * 0.8, -reach * 0.8])),
                timeline("body", offset=vcycle(d, [(0, 0), (0, 0.15)])),
                timeline("tail", angle=cycle(d, [8, -8]))]

    def planted(drop, down, hold, end):
        """The legs lifted as much as the body sinks, so the feet stay on the floor."""
        keys = vk((0, (0, 0)), (down, (0, drop)), (hold, (0, drop)), (end, (0, 0)))
        return [timeline(leg, offset=keys) for leg in ("legBackFar", "legFrontFar", "legBackNear", "legFrontNear")]

    anims = [
        clip("idle", 1.2, [timeline("body", offset=vcycle(1.2, [(0, 0), (0, -0.06)])),
                           timeline("mane", scale=vcycle(1.2, [(1, 1), (1.1, 1.15)])),
                           timeline("tail", angle=cycle(1.2, [0, 10]))]),
        clip("walk", 0.7, gallop(0.7, 18), events=[("shakeMoveRight", 0.0), ("shakeMoveLeft", 0.35)]),
        clip("fastMove", 0.45, gallop(0.45, 30) + [timeline("head", angle=ak((0, -8), (0.45, -8)))],
             events=[("shakeMoveRight", 0.0), ("shakeMoveLeft", 0.22)]),
        # The howl: head thrown back, the mane flaring.
        clip("intro", 2.4, [
            timeline("head", angle=ak((0, 0), (0.6, 30), (1.8, 30), (2.4, 0), curve="InOutQuad")),
            timeline("jaw", angle=ak((0, 0), (0.6, -35), (1.8, -35), (2.4, 0))),
            timeline("mane", scale=vk((0, (1, 1)), (0.7, (1.5, 1.7)), (1.8, (1.5, 1.7)), (2.4, (1, 1)))),
            timeline("body", angle=ak((0, 0), (0.6, 8), (1.8, 8), (2.4, 0))),
        ], events=[("startHealthBar", 1.2), ("endIntro", 2.4)]),
        # The jump smash: a long crouch, the leap, the landing that shakes the ground.
        clip("jumpAttack", 1.8, [
            timeline("body", offset=vk((0, (0, 0)), (0.7, (0, -0.5)), (0.95, (-0.6, 1.8)), (1.2, (-1.2, 0)), (1.8, (0, 0)),
                                       curve="InOutQuad"),
                     angle=ak((0, 0), (0.7, -8), (0.95, 12), (1.2, -6), (1.8, 0))),
            timeline("legFrontNear", angle=ak((0, 0), (0.7, 35), (0.95, -40), (1.2, 20), (1.8, 0))),
            timeline("legFrontFar", angle=ak((0, 0), (0.7, 35), (0.95, -40), (1.2, 20), (1.8, 0))),
            timeline("head", angle=ak((0, 0), (0.7, -15), (1.2, -20), (1.8, 0))),
        ], events=[("shakeJumpAttack", 1.2), ("endJumpAttack", 1.8)]),
        # Five shots: the cannon swings down a little more for each, after a long glow.
        clip("shotFive", 2.8, [
            timeline("charge", scale=vk((0, off), (0.9, big), (1.0, on), (2.3, on), (2.4, off))),
            timeline("cannon", angle=ak((0, 0), (0.9, 0), (1.0, 6), (1.3, 2), (1.6, 6), (1.9, 2), (2.2, 6), (2.5, 0))),
            timeline("body", offset=vk((0, (0, 0)), (0.9, (0, -0.15)), (2.5, (0, -0.15)), (2.8, (0, 0)))),
        ] + planted(0.15, 0.9, 2.5, 2.8), events=[("shotFiveEvent", 1.0), ("shotFiveEvent", 1.3), ("shotFiveEvent", 1.6), ("shotFiveEvent", 1.9),
                   ("shotFiveEvent", 2.2), ("endShotFive", 2.8)]),
        # The beam: the jaw drops to the floor and glows for most of a second before it fires.
        clip("laser", 3.0, [
            timeline("head", angle=ak((0, 0), (0.9, -25), (2.5, -25), (3.0, 0)),
                     offset=vk((0, (0, 0)), (0.9, (0.2, -0.6)), (2.5, (0.2, -0.6)), (3.0, (0, 0)))),
            timeline("jaw", angle=ak((0, 0), (0.9, -30), (2.5, -30), (3.0, 0))),
            timeline("mouthGlow", scale=vk((0, off), (0.9, big), (1.0, on), (2.5, on), (2.6, off))),
            timeline("body", offset=vk((0, (0, 0)), (0.9, (0, -0.35)), (2.5, (0, -0.35)), (3.0, (0, 0)))),
        ] + planted(0.35, 0.9, 2.5, 3.0), events=[("startLaser", 1.0), ("effectLaser", 1.05), ("endLaser", 2.6)]),
        clip("die", 2.6, [
            timeline("body", angle=ak((0, 0), (0.5, 10), (1.6, -6), curve="InQuad"),
                     offset=vk((0, (0, 0)), (0.5, (0, 0.3)), (1.6, (0, -0.9)), (2.6, (0, -1.0)))),
            timeline("head", angle=ak((0, 0), (0.5, 35), (1.6, -20))),
            timeline("mane", scale=vk((0, (1, 1)), (0.5, (1.6, 1.8)), (2.0, (0.2, 0.2)))),
            timeline("legFrontNear", angle=ak((0, 0), (1.6, 60))), timeline("legBackNear", angle=ak((0, 0), (1.6, -60))),
        ], events=[("startDie", 0.05), ("expDie", 1.2), ("endDie", 2.6)]),
    ]
    return {"bones": bones, "animations": anims}


# ================================================================ templates

TEMPLATES = os.path.join(HERE, "..", "Resources", "Templates")
ENEMY_LAYER, BULLET_LAYER, ONE_WAY_LAYER = 15, 16, 9


def save_template(t):
    with open(os.path.join(TEMPLATES, t["name"] + ".json"), "w") as f:
        json.dump(t, f, indent=2)
        f.write("\n")
    print("wrote", os.path.relpath(os.path.join(TEMPLATES, t["name"] + ".json")))


def shapes(*items, layer=None, order=0):
    s = {"shapes": list(items)}
    if layer:
        s["sortingLayer"] = layer
    if order:
        s["sortingOrder"] = order
    return {"type": "SpriteShape", "settings": s}


def box(size, offset=(0.0, 0.0), trigger=True):
    return {"type": "BoxCollider2D", "settings": {"size": list(size), "offset": list(offset), "isTrigger": trigger}}


def boss_hit_box(name, position, size, damage, active=True, knocks=False):
    """A hit box of the boss; one that `knocks` throws the player back to the arena's left."""
    settings = {"damage": damage, "stHowler": knocks}
    if knocks:
        settings["dirBon"] = True
    b = {"name": name, "tag": "HealthBoneBoss", "layer": ENEMY_LAYER, "position": list(position),
         "components": [box(size), {"type": "BoneHealthBox", "settings": settings}]}
    if not active:
        b["active"] = False
    return b


def boss_bar(icon, eye, segments=10, width=6.3):
    """The bar of segments, held at the top of the view by the boss: a plate, the boss's badge at
    its left, and `segments` red blocks."""
    seg_w = (width - 0.6) / segments
    children = []
    for i in range(segments):
        x = -width / 2 + 0.45 + seg_w * (i + 0.5)
        children.append({"name": "Seg%d" % i, "position": [round(x, 3), 0], "components": [
            shapes(rect((0, 0), (seg_w - 0.05, 0.28), [0.9, 0.16, 0.12, 1]),
                   rect((0, 0.06), (seg_w - 0.05, 0.07), [1, 0.5, 0.4, 1]), layer="Foreground", order=31)]})
    return {"name": "BossBar", "active": False, "components": [
        shapes(rect((0, 0), (width, 0.42), [0.07, 0.05, 0.05, 0.85]), circle((-width / 2 - 0.2, 0), 0.32, icon),
               circle((-width / 2 - 0.15, 0.05), 0.1, eye), layer="Foreground", order=30)], "children": children}


def pooler(name, template, amount):
    return {"name": name, "components": [{"type": "NewObjectPoolerScript",
                                          "settings": {"pooledObject": template, "pooledAmout": amount}}]}


def king_templates():
    save_template({
        "name": "KingOfCave", "layer": ENEMY_LAYER,
        "components": [
            shapes(ellipse((0, 0.04), (5.0, 0.4), [0, 0, 0, 0.3]), rect((0.2, 2.1), (5.4, 4.2), [0, 0, 0, 0]), order=-3),
            box((3.6, 2.4), (0.0, 1.2), trigger=False),
            {"type": "CharacterMover", "settings": {"platformMask": 768, "oneWayPlatformMask": 512}},
            {"type": "KingOfCave", "settings": {
                "startHealth": 900, "speed": 0, "stCanJump": False, "box": "HitBody", "targetEnemy": "PositionObj",
                "listHealthBoss": ["BossBar/Seg%d" % i for i in range(10)], "posCoin": "PositionObj",
                "numberCoin": 12, "soundIntro": "kcIntro", "soundDie": "creatureDead", "checkEndWayEnemy": False}},
        ],
        "children": [
            {"name": "Skeleton", "components": [{"type": "PuppetAnimation", "settings": {
                "rig": "Bosses/KingOfCave", "animation": "idle", "sortingOrder": -1, "flipX": True}}]},
            boss_hit_box("HitBody", (0.0, 2.0), (4.4, 2.8), 12, knocks=True),
            boss_hit_box("HitHead", (-1.9, 2.7), (2.2, 1.6), 12, knocks=True),
            # The tongue along the floor, on through the sweep only: jump it.
            boss_hit_box("HitTongue", (-7.0, 0.95), (8.0, 0.6), 10, active=False),
            boss_bar(BASALT, AMBER),
            {"name": "PosSkill1", "position": [-3.0, 2.6]},
            {"name": "PosWarning0", "position": [-3.6, 0.0]},
            {"name": "PosWarning1", "position": [-6.4, 0.0]},
            {"name": "PosWarning2", "position": [-9.2, 0.0]},
            {"name": "PosWarning3", "position": [-12.0, 0.0]},
            {"name": "PosCam", "position": [-4.0, 2.6]},
            {"name": "PositionObj", "position": [-0.8, 2.6]},
        ]})
    save_template({"name": "CheckStartBoss", "components": [{"type": "CheckStartBoss", "settings": {"boss": "KingOfCave"}}]})
    save_template({"name": "PoolKingOfCave", "components": [{"type": "PoolKingOfCave", "settings": {}}], "children": [
        pooler("salivaEffect", "SalivaEffect", 4), pooler("salivaBullet", "SalivaBulletKing", 8),
        pooler("warningRock", "WarningRock", 4), pooler("rockKing", "RockKing", 6), pooler("rockBreak", "RockBreak", 4)]})
    spit = [circle((0, 0), 0.34, [0.95, 0.45, 0.2, 0.35]), circle((0, 0), 0.24, [0.85, 1.0, 0.3, 1]),
            circle((0.07, 0.07), 0.09, [1, 1, 0.85, 1])]
    save_template({"name": "SalivaBulletKing", "layer": BULLET_LAYER, "tag": "Saliva", "components": [
        shapes(*spit, layer="Foreground", order=6),
        {"type": "Rigidbody2D", "settings": {"bodyType": "Dynamic", "mass": 1, "gravityScale": 0.35}},
        {"type": "CircleCollider2D", "settings": {"radius": 0.22, "isTrigger": True}},
        {"type": "SalivaBullet", "settings": {"damage": 7, "yForce": 330, "graBullet": 0.35, "minieffect": False,
                                              "numberBulletMini": 0, "minX": -40, "maxX": 40, "minY": 100, "maxY": 140}}]})
    save_template({"name": "WarningRock", "layer": 0, "components": [
        {"type": "SpawRockKing", "settings": {"timeWarning": 1.3}}], "children": [
        {"name": "Flash", "components": [shapes(
            ellipse((0, 0.08), (1.7, 0.36), [1.0, 0.25, 0.1, 0.55]), ellipse((0, 0.08), (1.0, 0.2), [1.0, 0.85, 0.3, 0.9]),
            poly([(-0.35, 1.4), (0.35, 1.4), (0.0, 0.6)], [1.0, 0.3, 0.1, 0.9]), rect((0, 2.0), (0.22, 1.1), [1.0, 0.3, 0.1, 0.9]),
            layer="Effects", order=4)]},
        {"name": "PosRock", "position": [0, 9.0]}]})
    rock = [poly([(-0.75, -0.6), (0.8, -0.6), (0.85, 0.1), (0.4, 0.62), (-0.5, 0.6), (-0.85, 0.05)], OUTLINE),
            poly([(-0.68, -0.52), (0.72, -0.52), (0.76, 0.08), (0.36, 0.54), (-0.45, 0.52), (-0.77, 0.04)], BASALT),
            poly([(-0.4, 0.1), (0.3, 0.35), (0.1, 0.5), (-0.4, 0.45)], [0.5, 0.43, 0.5]),
            circle((0.35, -0.2), 0.12, CRYSTAL)]
    save_template({"name": "RockKing", "layer": 0, "tag": "Rock", "components": [
        shapes(*rock, order=3), box((1.5, 1.15)), {"type": "RockKing", "settings": {"halfHeight": 0.6, "damage": 15}}], "children": [
        # A perch, held from above only: shots and walkers pass through its sides.
        {"name": "Solid", "layer": ONE_WAY_LAYER, "active": False,
         "components": [box((1.4, 1.1), trigger=False)]}]})
    save_template({"name": "RockBreak", "layer": 0, "components": [
        {"type": "DestroyEffect", "settings": {"setTime": 0.8, "particlePool": False}},
        {"type": "ParticleEmitter", "settings": {
            "looping": False, "duration": 0.05, "rate": 0, "burstCount": 22, "lifetime": 0.6, "lifetimeVariation": 0.3,
            "speed": 3.0, "speedVariation": 0.5, "spread": 180, "gravity": -9.0, "emitRadius": 0.4,
            "startColor": BASALT + [1], "endColor": BASALT_DARK + [0], "startSize": 0.3, "endSize": 0.08,
            "capacity": 22, "sortingOrder": 2, "sortingLayer": "Effects"}}]})


def laser(name, position, length, width, core_width, color):
    """A laser damage object: a line laser pointing straight down, off until its skill."""
    return {"name": name, "active": False, "layer": BULLET_LAYER, "position": list(position), "rotation": -90,
            "components": [{"type": "LineLaser", "settings": {
                "maxLength": length, "width": width, "coreWidth": core_width, "color": color,
                "coreColor": [1, 0.95, 0.88, 1], "layerMask": 8448, "ignoreOwner": True, "ownerLevels": 1,
                "sortingLayer": "Effects", "sortingOrder": 5}}]}


def glow(name, position, radius, color):
    return {"name": name, "active": False, "position": list(position), "components": [
        shapes(circle((0, 0), radius, color[:3] + [0.45]), circle((0, 0), radius * 0.55, color),
               circle((0, 0), radius * 0.25, [1, 1, 0.9, 1]), layer="Effects", order=4)]}


def gunship_templates():
    for name, super_boss in (("FlyBoss", False), ("FlyBossSuper", True)):
        k = 1.2 if super_boss else 1.0
        wing_x, wing_y = 1.7 * k + 0.55 * k, -0.7 * k - 0.55
        fire = [1.0, 0.45, 0.15, 1]
        settings = {
            "startHealth": 1400 if super_boss else 1000, "speed": 2.0 if super_boss else 1.6,
            "listHealthBoss": ["BossBar/Seg%d" % i for i in range(10)], "numberCoin": 12, "stSpawCoin": True,
            "checkEndWayEnemy": False, "rocketHeight": 6.5}
        children = [
            {"name": "Skeleton", "components": [{"type": "PuppetAnimation", "settings": {
                "rig": "Bosses/" + name, "animation": "idle", "sortingOrder": 2}}]},
            {"name": "HitBox", "tag": "Enemy", "layer": ENEMY_LAYER, "components": [
                box((5.0 * k, 1.8 * k)), {"type": "BoneTakeDamageEnemy", "settings": {}},
                {"type": "CheckDamageLazeBossFly", "settings": {"heath": 20}}]},
            {"name": "Gun", "position": [-0.9 * k, -1.0 * k], "components": [shapes(
                circle((0, 0), 0.32, OUTLINE), circle((0, 0), 0.26, METAL), rect((-0.55, 0), (0.9, 0.2), OUTLINE),
                rect((-0.55, 0), (0.85, 0.13), METAL_DARK), order=5)], "children": [
                {"name": "PosBullet", "position": [-1.05, 0]},
                glow("Flash", (-1.05, 0), 0.22, [1.0, 0.8, 0.3, 1])]},
            glow("FireLeft", (-wing_x, wing_y), 0.3, fire), glow("FireRight", (wing_x, wing_y), 0.3, fire),
            laser("LaserLeft", (-wing_x, wing_y), 16, 0.34, 0.12, [1, 0.35, 0.1, 1]),
            laser("LaserRight", (wing_x, wing_y), 16, 0.34, 0.12, [1, 0.35, 0.1, 1]),
            glow("FireBig", (0, -0.85 * k), 0.55, [1.0, 0.3, 0.2, 1]),
            laser("LaserBig", (0, -0.85 * k), 16, 1.1, 0.4, [1, 0.2, 0.15, 1]),
            glow("RocketFlash", (0.5 * k, 1.35 * k), 0.35, [1.0, 0.7, 0.25, 1]),
            boss_bar([0.55, 0.14, 0.16] if super_boss else [0.36, 0.45, 0.55], HAZARD),
            {"name": "PositionObj", "position": [0, 0]},
        ]
        if super_boss:
            settings.update({"speedStart": 2.0, "superBoss": True, "stsuperBoss": True})
            for child, pattern in (("Skill5", "gunshipRing"), ("Skill52", "gunshipFan")):
                children.append({"name": child, "active": False, "position": [-1.6 * k, -0.5], "components": [
                    {"type": "BulletPatternEmitter", "settings": {
                        "pattern": pattern, "pool": "BulletEnemyPool", "template": "BomBossFlyHell",
                        "targetTag": "HealPlayer", "playOnEnable": False}}]})
        save_template({"name": name, "layer": ENEMY_LAYER, "active": False, "components": [
            shapes(rect((0, 0), (5.6 * k, 2.4 * k), [0, 0, 0, 0]), order=-3),
            {"type": name, "settings": settings}], "children": children})
    save_template({"name": "CheckActiveFlyBoss", "layer": 10, "components": [
        box((1.0, 8.0), (0.0, 4.0)), {"type": "CheckActiveFlyBoss", "settings": {"boss": "FlyBoss"}}]})
    save_template({"name": "PoolFlyBoss", "components": [{"type": "PoolFlyBoss", "settings": {}}], "children": [
        pooler("bulletFlyBoss", "BulletFlyBoss", 8), pooler("rocket", "RocketFlyBoss", 14),
        pooler("expbullet", "ExpFlyBoss", 10)]})
    shot = [ellipse((-0.08, 0), (0.5, 0.26), [1.0, 0.5, 0.15, 0.5]), ellipse((0, 0), (0.32, 0.16), [1.0, 0.85, 0.4, 1]),
            circle((0.1, 0), 0.05, [1, 1, 0.9, 1])]
    for name, settings, look, size in (
            ("BulletFlyBoss", {"damageStart": 10, "speed": 7.0}, shot, (0.4, 0.22)),
            ("BomBossFlyHell", {"damageStart": 6, "stBulletHell": True}, shot, (0.3, 0.18)),
            ("RocketFlyBoss", {"damageStart": 14, "speed": 5.5},
             [rect((-0.15, 0), (0.55, 0.22), OUTLINE), rect((-0.15, 0), (0.5, 0.16), METAL),
              poly([(0.12, 0.11), (0.34, 0), (0.12, -0.11)], HAZARD), ellipse((-0.5, 0), (0.4, 0.2), [1, 0.55, 0.15, 0.85])],
             (0.6, 0.24))):
        save_template({"name": name, "tag": "EnemyBullet", "layer": BULLET_LAYER, "components": [
            shapes(*look, layer="Foreground", order=6), {"type": "BomBossFly", "settings": settings}, box(size)]})
    save_template({"name": "ExpFlyBoss", "layer": 0, "components": [
        {"type": "ExpFlyBoss", "settings": {"timeOff": 0.5}},
        {"type": "ParticleEmitter", "settings": {
            "looping": False, "duration": 0.05, "rate": 0, "burstCount": 16, "lifetime": 0.4, "lifetimeVariation": 0.3,
            "speed": 2.6, "speedVariation": 0.5, "spread": 360, "gravity": 0.0, "emitRadius": 0.1,
            "startColor": [1.0, 0.6, 0.2, 1], "endColor": [0.5, 0.2, 0.1, 0], "startSize": 0.22, "endSize": 0.05,
            "capacity": 16, "sortingOrder": 2, "sortingLayer": "Effects"}}]})


def howler_templates():
    beam = [rect((0, 0), (14.0, 0.7), [1.0, 0.35, 0.1, 0.45]), rect((0, 0), (14.0, 0.3), [1.0, 0.8, 0.4, 1]),
            rect((0, 0), (14.0, 0.1), [1, 1, 0.9, 1])]
    burst = [circle((0, 0), 1.4, [1.0, 0.5, 0.15, 0.35]), circle((0, 0), 0.8, [1.0, 0.75, 0.3, 0.6]),
             poly([(-1.8, 0), (-0.6, 0.35), (0, 1.3), (0.6, 0.35), (1.8, 0), (0, -0.2)], [1.0, 0.9, 0.5, 0.8])]
    # Switched on by its start marker, so it waits nowhere a fight before it could find it.
    save_template({
        "name": "HellHowler", "layer": ENEMY_LAYER, "active": False,
        "components": [
            shapes(ellipse((0, 0.04), (4.2, 0.35), [0, 0, 0, 0.3]), rect((0, 1.8), (5.0, 3.6), [0, 0, 0, 0]), order=-3),
            box((3.4, 2.0), (0.0, 1.0), trigger=False),
            {"type": "CharacterMover", "settings": {"platformMask": 768, "oneWayPlatformMask": 512}},
            {"type": "HellHowlerBoss", "settings": {
                "startHealth": 900, "speed": 1.6, "speedDefault": 1.6, "xspeed": 3.2, "stCanJump": False,
                "box": "HitBody", "targetEnemy": "PositionObj", "leftCam": "", "rightCam": "",
                "listHealthBoss": ["BossBar/Seg%d" % i for i in range(10)], "posCoin": "PositionObj", "numberCoin": 12,
                "soundIntro": "hhIntro", "soundDie": "hhDead", "checkEndWayEnemy": False}},
        ],
        "children": [
            {"name": "Skeleton", "components": [{"type": "PuppetAnimation", "settings": {
                "rig": "Bosses/HellHowler", "animation": "idle", "sortingOrder": -1, "flipX": True}}]},
            boss_hit_box("HitBody", (0.0, 1.8), (3.8, 1.8), 12),
            boss_hit_box("HitHead", (-2.3, 2.3), (1.6, 1.2), 12),
            boss_hit_box("HitSmash", (-3.0, 0.8), (3.6, 1.6), 18, active=False),
            {"name": "LazeB", "active": False, "layer": BULLET_LAYER, "position": [-9.6, 0.5], "components": [
                shapes(*beam, layer="Effects", order=5), box((14.0, 0.5)), {"type": "LazeHowler", "settings": {"damage": 12}}]},
            {"name": "LazeT", "active": False, "position": [-3.4, 1.4], "components": [
                shapes(circle((0, 0), 0.6, [1.0, 0.4, 0.1, 0.5]), circle((0, 0), 0.3, CORE), layer="Effects", order=6)]},
            {"name": "ChargeShot", "active": False, "position": [-1.2, 3.0], "components": [
                shapes(circle((0, 0), 0.45, [1.0, 0.6, 0.2, 0.5]), circle((0, 0), 0.2, CORE), layer="Effects", order=6)]},
            {"name": "EffSmash", "active": False, "position": [-3.0, 0.1], "components": [
                shapes(*burst, layer="Effects", order=5)]},
            {"name": "PosGun", "position": [-1.3, 3.0]},
            {"name": "SmokeLeft", "position": [1.2, 0.1]},
            {"name": "SmokeRight", "position": [-1.4, 0.1]},
            {"name": "PosExp", "position": [-0.8, 1.8]},
            {"name": "PosExp2", "position": [1.0, 2.4]},
            {"name": "PosCinimatic", "position": [0.0, 2.4]},
            {"name": "PosCinimaticDie", "position": [0.0, 2.0]},
            {"name": "PositionObj", "position": [-0.4, 2.2]},
            boss_bar(CHAR, EMBER),
        ]})
    save_template({"name": "PoolHellHowler", "components": [{"type": "PoolHellHowler", "settings": {}}], "children": [
        pooler("smokeEffect", "HowlerSmoke", 8), pooler("bulletGun", "BulletHowler", 10),
        pooler("expbullet", "ExpBulletHowler", 8)]})
    shell = [circle((0, 0), 0.28, [1.0, 0.4, 0.1, 0.45]), circle((0, 0), 0.18, [1.0, 0.75, 0.3, 1]),
             circle((0.05, 0.05), 0.07, [1, 1, 0.9, 1])]
    save_template({"name": "BulletHowler", "tag": "EnemyBullet", "layer": BULLET_LAYER, "components": [
        shapes(*shell, layer="Foreground", order=6), {"type": "BulletHowler", "settings": {"damageStart": 10}},
        {"type": "MoveBulletHowBoss", "settings": {"startSpeed": 6.0, "direction": [1, 0]}}, box((0.3, 0.3))]})
    for name, color, count, size, life in (("HowlerSmoke", [0.35, 0.3, 0.3], 8, 0.35, 0.6),
                                           ("ExpBulletHowler", [1.0, 0.55, 0.15], 14, 0.22, 0.4)):
        save_template({"name": name, "layer": 0, "components": [
            {"type": "DestroyEffect", "settings": {"setTime": life + 0.2, "particlePool": False}},
            {"type": "ParticleEmitter", "settings": {
                "looping": False, "duration": 0.05, "rate": 0, "burstCount": count, "lifetime": life,
                "lifetimeVariation": 0.3, "speed": 1.6, "speedVariation": 0.5, "spread": 180, "gravity": 1.5,
                "emitRadius": 0.15, "startColor": color + [0.9], "endColor": color + [0], "startSize": size,
                "endSize": size * 0.3, "capacity": count, "sortingOrder": 2, "sortingLayer": "Effects"}}]})
    save_template({"name": "MoveCamera", "components": [{"type": "MoveCamera", "settings": {"speed": 1.6, "xIntro": 0}}]})


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, data in {"SpiderBoss": spider_rig(), "KingOfCave": king_rig(), "FlyBoss": gunship_rig(),
                       "FlyBossSuper": gunship_rig(super_boss=True), "HellHowler": howler_rig()}.items():
        path = os.path.join(OUT, name + ".json")
        with open(path, "w") as f:
            write_rig(data, f)
        print("wrote", os.path.relpath(path))
    king_templates()
    gunship_templates()
    howler_templates()


if __name__ == "__main__":
    main()
