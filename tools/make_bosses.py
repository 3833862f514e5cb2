#!/usr/bin/env python3
"""Writes the ground bosses' rigs into Resources/Rigs/Bosses/.

    SpiderBoss    the first chapter's boss: a moss-grown walker spider from the ruined outpost of
                  Greenhollow, rust-red armour over dark metal legs, a cluster of red eyes and a
                  jaw emitter that throws its laser across the arena

About 4.6 units tall at rest (the heroes stand 1.7), 6.5 long. Every attack winds up before it
hurts: the emitter's ember swells for 0.7 s before the low laser and for over a second before the
high one; the crouch before a jump lasts 0.55 s. The emitter bone ("emitter") is where the game
puts the laser: low across the floor (jump it) or high over the player's head (stay down).

    python3 tools/make_bosses.py

Drawn facing right, origin between the feet, y up (Resources/Rigs/README.md).
"""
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


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, data in {"SpiderBoss": spider_rig()}.items():
        path = os.path.join(OUT, name + ".json")
        with open(path, "w") as f:
            write_rig(data, f)
        print("wrote", os.path.relpath(path))


if __name__ == "__main__":
    main()
