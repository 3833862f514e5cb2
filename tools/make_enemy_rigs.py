#!/usr/bin/env python3
"""Writes the pooled enemies' rigs, Resources/Rigs/Enemies/*.json.

    Spider, SpiderCave   the spider walkers ("EnemySpider", "EnemySpiderCave")
    Shooter1, Shooter2   the soldier gunners ("EnemyShooter1", "EnemyShooter2")
    Death                the hooded melee enemy ("Death")

Each pair of a kind shares one skeleton and one set of animations, keyed here once; the
variants bring their own build and colours. Every animation and event name the enemy
templates use is written here. Run it after changing a pose:

    python3 tools/make_enemy_rigs.py

The files are ordinary rig files (Resources/Rigs/README.md): drawn facing right, origin between
the feet, y up, angles counter-clockwise. Running the script again overwrites them.
"""
import json
import math
import os

from rigkit import ak, circle, ellipse, poly, rect, timeline, vk, write_rig

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "Resources", "Rigs", "Enemies")


# ---------------------------------------------------------------- shapes

def darker(c, f=0.7):
    out = [round(x * f, 3) for x in c[:3]]
    return out + list(c[3:])


def bone(name, parent=None, position=(0.0, 0.0), angle=0.0, length=0.0, z=0, shapes=None, scale=None):
    b = {"name": name}
    if parent:
        b["parent"] = parent
    if position != (0.0, 0.0):
        b["position"] = [round(position[0], 4), round(position[1], 4)]
    if angle:
        b["angle"] = round(angle, 3)
    if length:
        b["length"] = round(length, 4)
    if scale:
        b["scale"] = list(scale)
    if z:
        b["z"] = z
    if shapes:
        b["shapes"] = shapes
    return b


# ---------------------------------------------------------------- keys

def clip(name, duration, bones, slots=None, events=None):
    c = {"name": name, "duration": round(duration, 4), "bones": bones}
    if slots:
        c["slots"] = slots
    if events:
        c["events"] = [{"name": n, "time": round(t, 4)} for n, t in events]
    return c


def cycle(d, values, curve=None):
    """Keys spread evenly over a looping clip, closing on the first value."""
    n = len(values)
    pairs = [(d * i / n, v) for i, v in enumerate(values)] + [(d, values[0])]
    return ak(*pairs, curve=curve)


def vcycle(d, values, curve=None):
    n = len(values)
    pairs = [(d * i / n, v) for i, v in enumerate(values)] + [(d, values[0])]
    return vk(*pairs, curve=curve)


# ================================================================ spiders

SPIDERS = {
    # A rust-red hunter with yellow eyes: the common walker, read at a glance against any ground.
    "Spider": {
        "scale": 1.0,
        "shell": [0.55, 0.12, 0.1],
        "belly": [0.3, 0.06, 0.07],
        "mark": [0.95, 0.65, 0.15],
        "leg": [0.22, 0.08, 0.08],
        "eye": [1.0, 0.9, 0.2],
        "fang": [0.92, 0.88, 0.75],
    },
    # The cave breed: bigger, slate blue, with pale cyan eyes that glow in the dark stages.
    "SpiderCave": {
        "scale": 1.15,
        "shell": [0.24, 0.3, 0.42],
        "belly": [0.13, 0.16, 0.24],
        "mark": [0.45, 0.95, 1.0],
        "leg": [0.12, 0.15, 0.22],
        "eye": [0.55, 1.0, 1.0],
        "fang": [0.85, 0.9, 0.95],
    },
}

# Legs as hip, knee and foot points in the body's space (the body sits 0.5 above the ground).
# Near legs draw over the body, far legs behind it, darker.
BODY_Y = 0.5
NEAR_LEGS = [((0.2, 0.0), (0.5, 0.3), (0.72, -BODY_Y)),
             ((0.06, 0.0), (0.2, 0.36), (0.3, -BODY_Y)),
             ((-0.08, 0.0), (-0.32, 0.32), (-0.5, -BODY_Y))]
FAR_LEGS = [((0.24, 0.04), (0.56, 0.34), (0.84, -BODY_Y)),
            ((0.1, 0.04), (0.1, 0.42), (0.08, -BODY_Y)),
            ((-0.04, 0.04), (-0.44, 0.3), (-0.72, -BODY_Y))]


def seg(a, b):
    dx, dy = b[0] - a[0], b[1] - a[1]
    return math.degrees(math.atan2(dy, dx)), math.hypot(dx, dy)


def spider_leg_bones(prefix, legs, color, z):
    out = []
    for i, (hip, knee, foot) in enumerate(legs):
        upper_angle, upper_len = seg(hip, knee)
        lower_angle, lower_len = seg(knee, foot)
        up, low = f"{prefix}{i}", f"{prefix}{i}b"
        out.append(bone(up, "body", hip, upper_angle, upper_len, z,
                        [rect((upper_len / 2, 0.0), (upper_len + 0.04, 0.075), color),
                         circle((upper_len, 0.0), 0.045, darker(color, 0.8))]))
        out.append(bone(low, up, (upper_len, 0.0), lower_angle - upper_angle, lower_len, z,
                        [poly([(0.0, 0.04), (lower_len, 0.006), (lower_len, -0.006), (0.0, -0.04)], color)]))
    return out


def spider_bones(c):
    s = c["scale"]
    shell, belly, mark, eye, fang = c["shell"], c["belly"], c["mark"], c["eye"], c["fang"]
    body_shapes = [
        ellipse((-0.32, 0.06), (0.78, 0.56), shell),
        ellipse((-0.36, 0.0), (0.6, 0.3), belly),
        poly([(-0.5, 0.2), (-0.36, 0.3), (-0.2, 0.22), (-0.36, 0.14)], mark),
        rect((-0.36, 0.05), (0.05, 0.14), mark),
        ellipse((0.12, 0.0), (0.44, 0.34), shell),
        ellipse((0.12, -0.06), (0.34, 0.16), belly),
    ]
    head_shapes = [
        circle((0.0, 0.0), 0.16, shell),
        poly([(0.1, -0.08), (0.2, -0.2), (0.13, -0.2), (0.04, -0.12)], fang),
        poly([(0.02, -0.1), (0.08, -0.22), (0.02, -0.21), (-0.04, -0.12)], darker(fang, 0.85)),
        circle((0.09, 0.05), 0.05, eye),
        circle((0.02, 0.09), 0.035, eye),
        circle((0.1, 0.05), 0.018, [0.1, 0.05, 0.0]),
    ]
    return ([bone("root", scale=[s, s]),
             bone("body", "root", (0.0, BODY_Y), z=3, shapes=body_shapes),
             bone("head", "body", (0.36, 0.02), z=4, shapes=head_shapes)]
            + spider_leg_bones("legNear", NEAR_LEGS, c["leg"], 5)
            + spider_leg_bones("legFar", FAR_LEGS, darker(c["leg"], 0.6), 1))


def spider_legs(d, swing, lift, phase_shift=0.0):
    """A walking cycle: alternate legs (near 0 and 2 with far 1, the rest half a cycle later)."""
    bones = []
    for prefix in ("legNear", "legFar"):
        for i in range(3):
            group = (i + (1 if prefix == "legFar" else 0)) % 2
            sign = 1 if group == 0 else -1
            bones.append(timeline(f"{prefix}{i}", angle=cycle(d, [swing * sign, lift, -swing * sign, 0.0])))
            bones.append(timeline(f"{prefix}{i}b", angle=cycle(d, [0.0, -lift * 1.4 * (1 if sign > 0 else 0.3),
                                                                   0.0, -lift * 1.4 * (0.3 if sign > 0 else 1)])))
    return bones


def spider_animations():
    anims = []
    anims.append(clip("idle", 1.2, [
        timeline("body", offset=vcycle(1.2, [(0, 0), (0, -0.025)], curve="InOutQuad")),
        timeline("head", angle=cycle(1.2, [0, 4], curve="InOutQuad")),
    ]))
    d = 0.42
    anims.append(clip("run", d, spider_legs(d, 14, 10) + [
        timeline("body", offset=vcycle(d, [(0, 0), (0, 0.035), (0, 0), (0, 0.035)]),
                 angle=cycle(d, [0, -2, 0, 2])),
        timeline("head", angle=cycle(d, [0, 5, 0, -3])),
    ]))
    tuck = []
    for prefix in ("legNear", "legFar"):
        for i in range(3):
            tuck.append(timeline(f"{prefix}{i}", angle=ak((0, 0), (0.12, 22), curve="OutQuad")))
            tuck.append(timeline(f"{prefix}{i}b", angle=ak((0, 0), (0.12, -40), curve="OutQuad")))
    anims.append(clip("jumpUp", 0.3, tuck + [timeline("body", angle=ak((0, 0), (0.12, 8)))]))
    spread = []
    for prefix in ("legNear", "legFar"):
        for i in range(3):
            out = -14 if i == 0 else (14 if i == 2 else 0)
            spread.append(timeline(f"{prefix}{i}", angle=ak((0, 10), (0.2, out - 6), curve="OutQuad")))
            spread.append(timeline(f"{prefix}{i}b", angle=ak((0, -20), (0.2, 18), curve="OutQuad")))
    anims.append(clip("jumpDown", 0.3, spread + [timeline("body", angle=ak((0, 4), (0.2, -6)))]))
    anims.append(clip("hurt", 0.24, [
        timeline("body", angle=ak((0, 0), (0.05, 9), (0.12, -5), (0.24, 0), curve="OutQuad"),
                 offset=vk((0, (0, 0)), (0.05, (-0.06, 0.03)), (0.24, (0, 0)))),
        timeline("head", angle=ak((0, 0), (0.05, 18), (0.24, 0), curve="OutQuad")),
    ], events=[("endHurt", 0.24)]))
    # Death: it rears up, rolls onto its back and curls its legs.
    curl = []
    for prefix in ("legNear", "legFar"):
        for i in range(3):
            curl.append(timeline(f"{prefix}{i}", angle=ak((0, 0), (0.2, 25), (0.5, 60), curve="OutQuad")))
            curl.append(timeline(f"{prefix}{i}b", angle=ak((0, 0), (0.2, -30), (0.5, -90), curve="OutQuad")))
    anims.append(clip("die", 0.8, curl + [
        timeline("root", angle=ak((0, 0), (0.15, 20), (0.5, 170), curve="InOutQuad"),
                 offset=vk((0, (0, 0)), (0.15, (0, 0.3)), (0.5, (0.05, 1.0)), (0.8, (0.05, 0.95)), curve="OutQuad"),
                 scale=vk((0, (1, 1)), (0.5, (1, 1)), (0.8, (1.05, 0.75)))),
        timeline("head", angle=ak((0, 0), (0.3, -25))),
    ], events=[("endDie", 0.8)]))
    return anims


# ================================================================ soldiers

SOLDIERS = {
    # The rank-and-file gunner: grey-red fatigues, a black gas-mask helmet with a red visor.
    "Shooter1": {
        "scale": 1.0,
        "uniform": [0.55, 0.22, 0.2],
        "pants": [0.3, 0.3, 0.33],
        "vest": [0.24, 0.24, 0.27],
        "boots": [0.1, 0.09, 0.1],
        "helmet": [0.12, 0.12, 0.14],
        "visor": [1.0, 0.25, 0.18],
        "skin": [0.86, 0.7, 0.58],
        "gun": [0.16, 0.16, 0.18],
        "heavy": False,
    },
    # The veteran: dark violet armour plates, a broad helmet and an orange visor; a heavier gun.
    "Shooter2": {
        "scale": 1.06,
        "uniform": [0.32, 0.2, 0.42],
        "pants": [0.2, 0.16, 0.26],
        "vest": [0.16, 0.14, 0.2],
        "boots": [0.08, 0.07, 0.09],
        "helmet": [0.2, 0.16, 0.26],
        "visor": [1.0, 0.6, 0.1],
        "skin": [0.7, 0.52, 0.4],
        "gun": [0.12, 0.12, 0.13],
        "heavy": True,
    },
}

# Aim poses: the arm angle (degrees above straight ahead) of each named shot.
AIMS = {"": 0, "45": 45, "90": 90, "315": -45, "270": -90}


def soldier_bones(c):
    s = c["scale"]
    uni, pants, vest, boots = c["uniform"], c["pants"], c["vest"], c["boots"]
    back = lambda col: darker(col, 0.72)
    w = 0.4 if c["heavy"] else 0.34

    def thigh(col):
        return [rect((0.18, 0.0), (0.4, 0.15), col)]

    def shin(col, boot):
        return [rect((0.17, 0.0), (0.36, 0.13), col), rect((0.36, 0.05), (0.11, 0.25), boot),
                rect((0.31, 0.0), (0.07, 0.15), boot)]

    torso = [
        rect((0.0, 0.24), (w, 0.5), uni),
        poly([(-w / 2, 0.08), (w / 2 + 0.02, 0.08), (w / 2, 0.44), (-w / 2 + 0.02, 0.44)], vest),
        rect((w / 4, 0.2), (0.1, 0.11), darker(vest, 0.8)),
        rect((-w / 6, 0.2), (0.1, 0.11), darker(vest, 0.8)),
        rect((0.0, 0.07), (w + 0.02, 0.05), [0.15, 0.13, 0.12]),
    ]
    if c["heavy"]:
        torso += [rect((0.0, 0.36), (w + 0.06, 0.12), darker(vest, 0.75)),
                  circle((w / 2 - 0.03, 0.44), 0.08, darker(uni, 0.8)),
                  rect((0.0, 0.24), (w * 0.3, 0.05), c["visor"])]
    head = [
        rect((0.0, 0.03), (0.12, 0.08), c["skin"]),
        circle((0.02, 0.16), 0.15, c["helmet"]),
        poly([(0.2, 0.16), (0.17, 0.27), (0.07, 0.33), (-0.06, 0.34), (-0.17, 0.28), (-0.2, 0.14)],
             c["helmet"]),
        rect((0.0, 0.16), (0.46 if c["heavy"] else 0.4, 0.05), darker(c["helmet"], 0.7)),
        rect((0.12, 0.19), (0.12, 0.06), c["visor"]),
        rect((0.12, 0.09), (0.1, 0.07), [0.35, 0.35, 0.38]),
        circle((0.17, 0.08), 0.035, [0.22, 0.22, 0.25]),
    ]
    return [
        bone("root", scale=[s, s]),
        bone("hip", "root", (0.0, 0.8), z=2, shapes=[rect((0.0, 0.0), (w - 0.02, 0.14), darker(pants, 0.8))]),
        bone("thighBack", "hip", (-0.06, -0.02), -90, 0.37, 1, thigh(back(pants))),
        bone("shinBack", "thighBack", (0.37, 0.0), 0, 0.36, 1, shin(back(pants), back(boots))),
        bone("thighFront", "hip", (0.05, -0.02), -90, 0.37, 2, thigh(pants)),
        bone("shinFront", "thighFront", (0.37, 0.0), 0, 0.36, 2, shin(pants, boots)),
        bone("torso", "hip", (0.0, 0.04), 0, 0.5, 3, torso),
        bone("head", "torso", (0.02, 0.5), 0, 0.34, 4, head),
        # Arms rest aiming straight ahead, so an aim pose is one angle on the upper arms.
        bone("upperArmBack", "torso", (-0.02, 0.42), -8, 0.22, 0, [rect((0.11, 0.0), (0.26, 0.12), back(uni))]),
        bone("forearmBack", "upperArmBack", (0.22, 0.0), 8, 0.2, 0,
             [rect((0.1, 0.0), (0.22, 0.1), back(uni)), circle((0.21, 0.0), 0.05, darker(c["skin"], 0.85))]),
        bone("upperArmFront", "torso", (0.04, 0.42), 0, 0.22, 6,
             [circle((0.0, 0.0), 0.075, uni), rect((0.11, 0.0), (0.24, 0.12), uni)]),
        bone("forearmFront", "upperArmFront", (0.22, 0.0), 0, 0.22, 6,
             [rect((0.1, 0.0), (0.22, 0.1), uni), circle((0.21, 0.0), 0.05, c["skin"])]),
        bone("muzzle", "forearmFront", (0.52, 0.03)),
    ]


def soldier_gun(c):
    g = c["gun"]
    light = [0.38, 0.38, 0.42]
    shapes = [
        poly([(-0.28, -0.04), (-0.42, -0.08), (-0.44, 0.02), (-0.28, 0.04)], [0.35, 0.24, 0.16]),
        rect((-0.06, 0.01), (0.46, 0.1), g),
        rect((0.26, 0.03), (0.26, 0.045), light),
        rect((-0.02, -0.08), (0.08, 0.12), g, -10),
        rect((0.05, 0.08), (0.12, 0.035), light),
    ]
    if c["heavy"]:
        shapes += [circle((-0.08, -0.07), 0.07, [0.26, 0.24, 0.2]), rect((0.3, 0.03), (0.34, 0.06), g)]
    return shapes


FLASH = [
    poly([(0.0, 0.0), (0.09, 0.08), (0.11, 0.02), (0.28, 0.0), (0.11, -0.02), (0.09, -0.08)], [1.0, 0.55, 0.2]),
    circle((0.05, 0.0), 0.05, [1.0, 0.95, 0.7]),
]


def soldier_aim(angle, torso_share=0.2):
    torso = angle * torso_share
    arm = angle - torso
    head = max(-25.0, min(25.0, angle * 0.3)) - torso
    return torso, arm, head


def soldier_animations():
    anims = []
    lowered = -18  # the gun held low while walking and idling
    anims.append(clip("idle", 1.2, [
        timeline("hip", offset=vcycle(1.2, [(0, 0), (0, -0.015)], curve="InOutQuad")),
        timeline("torso", angle=cycle(1.2, [0, 1.5], curve="InOutQuad")),
        timeline("head", angle=cycle(1.2, [0, -2], curve="InOutQuad")),
        timeline("upperArmFront", angle=cycle(1.2, [lowered, lowered + 3], curve="InOutQuad")),
        timeline("upperArmBack", angle=cycle(1.2, [lowered, lowered + 3], curve="InOutQuad")),
    ]))
    d = 0.6
    q = d / 4
    anims.append(clip("run", d, [
        timeline("hip", offset=vk((0, (0, -0.03)), (q, (0, 0.01)), (2 * q, (0, -0.03)), (3 * q, (0, 0.01)),
                                  (d, (0, -0.03)))),
        timeline("thighFront", angle=ak((0, 35), (q, 0), (2 * q, -30), (3 * q, 0), (d, 35))),
        timeline("shinFront", angle=ak((0, -15), (q, -30), (2 * q, -20), (3 * q, -85), (d, -15))),
        timeline("thighBack", angle=ak((0, -30), (q, 0), (2 * q, 35), (3 * q, 0), (d, -30))),
        timeline("shinBack", angle=ak((0, -20), (q, -85), (2 * q, -15), (3 * q, -30), (d, -20))),
        timeline("torso", angle=ak((0, -8))),
        timeline("head", angle=ak((0, 6))),
        timeline("upperArmFront", angle=ak((0, lowered), (2 * q, lowered + 5), (d, lowered))),
        timeline("upperArmBack", angle=ak((0, lowered), (2 * q, lowered + 5), (d, lowered))),
    ]))
    anims.append(clip("jumpUp", 0.4, [
        timeline("thighFront", angle=ak((0, 0), (0.12, 55), curve="OutQuad")),
        timeline("shinFront", angle=ak((0, 0), (0.12, -85), curve="OutQuad")),
        timeline("thighBack", angle=ak((0, 0), (0.12, 20), curve="OutQuad")),
        timeline("shinBack", angle=ak((0, 0), (0.12, -70), curve="OutQuad")),
        timeline("upperArmFront", angle=ak((0, lowered), (0.12, 10))),
        timeline("upperArmBack", angle=ak((0, lowered), (0.12, 10))),
    ]))
    anims.append(clip("jumpDown", 0.4, [
        timeline("thighFront", angle=ak((0, 40), (0.3, 15), curve="OutQuad")),
        timeline("shinFront", angle=ak((0, -60), (0.3, -20), curve="OutQuad")),
        timeline("thighBack", angle=ak((0, 10), (0.3, -10), curve="OutQuad")),
        timeline("shinBack", angle=ak((0, -40), (0.3, -10), curve="OutQuad")),
        timeline("upperArmFront", angle=ak((0, 10), (0.3, lowered))),
        timeline("upperArmBack", angle=ak((0, 10), (0.3, lowered))),
    ]))
    anims.append(clip("hurt", 0.24, [
        timeline("torso", angle=ak((0, 0), (0.05, 12), (0.24, 0), curve="OutQuad")),
        timeline("head", angle=ak((0, 0), (0.05, 16), (0.24, 0), curve="OutQuad")),
        timeline("hip", offset=vk((0, (0, 0)), (0.05, (-0.05, -0.02)), (0.24, (0, 0)))),
    ], events=[("endHurt", 0.24)]))
    anims.append(clip("die", 0.9, [
        timeline("hip", offset=vk((0, (0, 0)), (0.3, (-0.12, -0.3)), (0.6, (-0.3, -0.64)), curve="InQuad")),
        timeline("torso", angle=ak((0, 0), (0.3, 25), (0.6, 84), curve="InQuad")),
        timeline("head", angle=ak((0, 0), (0.45, 22), (0.7, 6))),
        timeline("thighFront", angle=ak((0, 0), (0.3, 40), (0.6, 80))),
        timeline("shinFront", angle=ak((0, 0), (0.3, -60), (0.6, 4))),
        timeline("thighBack", angle=ak((0, 0), (0.3, 30), (0.6, 72))),
        timeline("shinBack", angle=ak((0, 0), (0.3, -70), (0.6, 6))),
        timeline("upperArmFront", angle=ak((0, 0), (0.4, 70), (0.7, 120))),
        timeline("upperArmBack", angle=ak((0, 0), (0.4, 90), (0.7, 140))),
    ], events=[("endDie", 0.9)]))
    # Aimed shots and the held aim between bursts, one per aim sector.
    for suffix, angle in AIMS.items():
        torso, arm, head = soldier_aim(angle)
        shot = 0.25
        anims.append(clip("shoot" + suffix, shot, [
            timeline("torso", angle=ak((0, torso))),
            timeline("head", angle=ak((0, head))),
            timeline("upperArmFront", angle=ak((0, arm), (0.04, arm + 4), (shot, arm))),
            timeline("forearmFront", angle=ak((0, 0), (0.04, 5), (shot, 0))),
            timeline("upperArmBack", angle=ak((0, arm), (0.04, arm + 3), (shot, arm))),
        ], slots=[{"slot": "muzzle", "keys": [{"time": 0.0, "attachment": ""}, {"time": 0.03, "attachment": "flash"},
                                               {"time": 0.09, "attachment": ""}]}],
            events=[("shoot", 0.03), ("endShoot", shot)]))
        anims.append(clip("idleShoot" + suffix, 1.0, [
            timeline("torso", angle=cycle(1.0, [torso, torso + 1.0], curve="InOutQuad")),
            timeline("head", angle=ak((0, head))),
            timeline("upperArmFront", angle=cycle(1.0, [arm, arm + 1.5], curve="InOutQuad")),
            timeline("upperArmBack", angle=cycle(1.0, [arm, arm + 1.5], curve="InOutQuad")),
            timeline("hip", offset=vcycle(1.0, [(0, 0), (0, -0.012)], curve="InOutQuad")),
        ]))
    return anims


# ================================================================ the hooded melee enemy

DEATH = {
    "robe": [0.16, 0.1, 0.22],
    "robeDark": [0.09, 0.06, 0.13],
    "trim": [0.55, 0.12, 0.2],
    "mask": [0.92, 0.9, 0.82],
    "eye": [1.0, 0.15, 0.15],
    "staff": [0.32, 0.22, 0.15],
    "blade": [0.8, 0.84, 0.9],
    "bladeEdge": [1.0, 1.0, 1.0],
}


def death_bones():
    c = DEATH
    robe, dark, trim = c["robe"], c["robeDark"], c["trim"]
    body = [
        poly([(-0.3, 0.25), (0.3, 0.25), (0.24, 1.05), (0.14, 1.45), (-0.16, 1.45), (-0.28, 1.05)], robe),
        poly([(0.02, 0.3), (0.2, 0.3), (0.14, 1.0), (0.04, 1.4)], darker(robe, 1.2)),
        rect((0.0, 0.82), (0.52, 0.07), trim),
        poly([(0.04, 0.82), (0.12, 0.82), (0.1, 0.5), (0.06, 0.5)], trim),
    ]
    hem = [
        poly([(-0.42, -0.25), (-0.3, 0.05), (0.3, 0.05), (0.44, -0.25), (0.3, -0.22), (0.16, -0.26),
              (0.0, -0.21), (-0.14, -0.26), (-0.28, -0.22)], robe),
        poly([(-0.36, -0.2), (-0.26, -0.02), (-0.12, -0.02), (-0.16, -0.22)], dark),
    ]
    hood = [
        poly([(0.2, 0.0), (0.26, 0.2), (0.18, 0.36), (0.02, 0.46), (-0.18, 0.5), (-0.32, 0.38), (-0.22, 0.2),
              (-0.2, 0.0)], robe),
        ellipse((0.07, 0.18), (0.3, 0.32), [0.03, 0.02, 0.05]),
        poly([(0.18, 0.22), (0.16, 0.08), (0.08, 0.02), (0.02, 0.1), (0.02, 0.26), (0.1, 0.3)], c["mask"]),
        circle((0.12, 0.18), 0.03, c["eye"]),
        circle((0.05, 0.19), 0.026, c["eye"]),
        rect((0.1, 0.08), (0.06, 0.015), darker(c["mask"], 0.6)),
    ]
    sleeve = lambda col: [poly([(0.0, 0.08), (0.36, 0.06), (0.38, -0.08), (0.0, -0.08)], col)]
    return [
        bone("root"),
        bone("body", "root", (0.0, 0.0), z=2, shapes=body),
        bone("hem", "body", (0.0, 0.3), z=3, shapes=hem),
        bone("head", "body", (0.02, 1.42), 0, 0.4, 4, hood),
        bone("armBack", "body", (-0.08, 1.32), -70, 0.36, 0, sleeve(dark)),
        bone("forearmBack", "armBack", (0.36, 0.0), 40, 0.3, 0,
             [rect((0.14, 0.0), (0.3, 0.11), dark), circle((0.3, 0.0), 0.05, darker(c["mask"], 0.7))]),
        bone("armFront", "body", (0.1, 1.32), -60, 0.36, 6, sleeve(robe)),
        bone("forearmFront", "armFront", (0.36, 0.0), 75, 0.3, 6,
             [rect((0.14, 0.0), (0.3, 0.12), robe), circle((0.31, 0.0), 0.055, c["mask"])]),
    ]


def scythe():
    c = DEATH
    return [
        rect((0.25, 0.0), (1.7, 0.06), c["staff"]),
        rect((-0.55, 0.0), (0.08, 0.09), [0.6, 0.6, 0.62]),
        rect((1.08, 0.0), (0.1, 0.1), [0.6, 0.6, 0.62]),
        # The blade curves out in front of the staff, toward whatever the reaper faces.
        poly([(1.1, -0.03), (1.05, -0.3), (0.86, -0.52), (0.56, -0.62), (0.28, -0.6), (0.58, -0.5),
              (0.82, -0.32), (0.96, -0.05)], c["blade"]),
        poly([(0.28, -0.6), (0.56, -0.62), (0.86, -0.52), (0.6, -0.56)], c["bladeEdge"]),
    ]


def death_animations():
    anims = []
    anims.append(clip("idle", 1.4, [
        timeline("body", offset=vcycle(1.4, [(0, 0), (0, 0.05)], curve="InOutQuad")),
        timeline("hem", angle=cycle(1.4, [0, 3], curve="InOutQuad")),
        timeline("head", angle=cycle(1.4, [0, -3], curve="InOutQuad")),
        timeline("armFront", angle=cycle(1.4, [0, 4], curve="InOutQuad")),
    ]))
    d = 0.6
    anims.append(clip("run", d, [
        timeline("body", angle=ak((0, -10)), offset=vcycle(d, [(0, 0.02), (0, 0.07)], curve="InOutQuad")),
        timeline("hem", angle=cycle(d, [-8, 8], curve="InOutQuad"), scale=vcycle(d, [(1, 1), (1.08, 0.95)])),
        timeline("head", angle=ak((0, 8))),
        timeline("armFront", angle=cycle(d, [-15, -5], curve="InOutQuad")),
        timeline("armBack", angle=cycle(d, [20, 30], curve="InOutQuad")),
    ]))
    # The heavy swing: the scythe goes up behind the hood, then comes down in front.
    a1 = 1.0
    anims.append(clip("attack1", a1, [
        timeline("body", angle=ak((0, 0), (0.35, 12), (0.48, -18), (0.75, -12), (a1, 0), curve="OutQuad")),
        timeline("armFront", angle=ak((0, 0), (0.35, 150), (0.48, -20), (0.75, -10), (a1, 0), curve="InOutQuad")),
        timeline("forearmFront", angle=ak((0, 0), (0.35, 20), (0.48, -40), (a1, 0))),
        timeline("armBack", angle=ak((0, 0), (0.35, 120), (0.48, 10), (a1, 0))),
        timeline("head", angle=ak((0, 0), (0.35, 10), (0.48, -10), (a1, 0))),
        timeline("hem", angle=ak((0, 0), (0.48, 10), (a1, 0))),
    ], events=[("attack", 0.44), ("endAttack", 0.62), ("endSkill", a1)]))
    # The quick slash: a flat sweep at waist height.
    a2 = 0.6
    anims.append(clip("attack2", a2, [
        timeline("body", angle=ak((0, 0), (0.15, 8), (0.28, -12), (a2, 0), curve="OutQuad")),
        timeline("armFront", angle=ak((0, 0), (0.15, 70), (0.28, -30), (a2, 0), curve="InOutQuad")),
        timeline("forearmFront", angle=ak((0, 0), (0.15, -30), (0.28, -70), (a2, 0))),
        timeline("hem", angle=ak((0, 0), (0.28, -8), (a2, 0))),
    ], events=[("attack", 0.22), ("endAttack", 0.36), ("endSkill", a2)]))
    anims.append(clip("hurt", 0.24, [
        timeline("body", angle=ak((0, 0), (0.05, 10), (0.24, 0), curve="OutQuad")),
        timeline("head", angle=ak((0, 0), (0.05, 14), (0.24, 0), curve="OutQuad")),
    ]))
    anims.append(clip("die", 1.0, [
        timeline("body", angle=ak((0, 0), (0.3, 15), (0.7, 5)), scale=vk((0, (1, 1)), (0.4, (1.05, 0.7)),
                                                                            (0.8, (1.3, 0.15)), curve="InQuad")),
        timeline("head", angle=ak((0, 0), (0.3, 30), (0.8, 60)), scale=vk((0, (1, 1)), (0.8, (0.7, 0.7)))),
        timeline("armFront", angle=ak((0, 0), (0.3, 60), (0.8, 100))),
        timeline("armBack", angle=ak((0, 0), (0.3, 40), (0.8, 80))),
        timeline("hem", scale=vk((0, (1, 1)), (0.8, (1.4, 0.6)))),
    ], events=[("endDie", 1.0)]))
    anims.append(clip("jumpUp", 0.4, [
        timeline("hem", scale=ak_vec_hold((0.8, 1.25))),
        timeline("armFront", angle=ak((0, 0), (0.15, 30))),
        timeline("armBack", angle=ak((0, 0), (0.15, 40))),
    ]))
    anims.append(clip("jumpDown", 0.4, [
        timeline("hem", scale=vk((0, (1.15, 0.85)), (0.3, (1.3, 0.8)), curve="OutQuad")),
        timeline("armFront", angle=ak((0, 30), (0.3, 50))),
        timeline("armBack", angle=ak((0, 40), (0.3, 60))),
    ]))
    return anims


def ak_vec_hold(value):
    return vk((0, (1, 1)), (0.15, value), curve="OutQuad")


# ================================================================ files

def spider_rig(name):
    return {"bones": spider_bones(SPIDERS[name]), "slots": [], "pictures": [], "animations": spider_animations()}


def soldier_rig(name):
    c = SOLDIERS[name]
    return {
        "bones": soldier_bones(c),
        "slots": [
            {"name": "gun", "bone": "forearmFront", "attachment": "rifle", "position": [0.2, -0.02], "z": 7},
            {"name": "muzzle", "bone": "muzzle", "z": 8},
        ],
        "pictures": [{"name": "rifle", "shapes": soldier_gun(c)}, {"name": "flash", "shapes": FLASH}],
        "animations": soldier_animations(),
    }


def death_rig():
    return {
        "bones": death_bones(),
        "slots": [{"name": "scythe", "bone": "forearmFront", "attachment": "scythe", "position": [0.3, 0.0],
                   "angle": 70, "z": 7}],
        "pictures": [{"name": "scythe", "shapes": scythe()}],
        "animations": death_animations(),
    }


def main():
    os.makedirs(OUT, exist_ok=True)
    rigs = {name: spider_rig(name) for name in SPIDERS}
    rigs.update({name: soldier_rig(name) for name in SOLDIERS})
    rigs["Death"] = death_rig()
    for name, data in rigs.items():
        path = os.path.join(OUT, name + ".json")
        with open(path, "w") as f:
            write_rig(data, f)
        with open(path) as f:
            loaded = json.load(f)
        for key in ("bones", "slots", "pictures", "animations"):
            assert loaded.get(key, []) == json.loads(json.dumps(data[key])), (path, key)
        print("wrote", os.path.relpath(path))


if __name__ == "__main__":
    main()
