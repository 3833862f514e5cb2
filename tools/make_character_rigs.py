#!/usr/bin/env python3
"""Writes the playable characters' rigs, Resources/Rigs/Characters/{Meii,Gordon,Sia}.json.

The three soldiers share one skeleton (the demo hero's bones) and one set of animations, keyed
here once; each character brings its own build, colours and gear. Run it after changing a pose:

    python3 tools/make_character_rigs.py

The files it writes are ordinary rig files (Resources/Rigs/README.md) and can be read or tuned
by hand; running the script again overwrites them.
"""
import json
import os

from rigkit import ak, circle, darker, ellipse, poly, rect, timeline, vk, write_rig

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "Resources", "Rigs", "Characters")

# Aim sectors of the fire poses, degrees counter-clockwise from straight ahead.
SECTORS = [90, 75, 60, 45, 30, 15, 0, 345, 330, 315, 300, 285, 270]


# ---------------------------------------------------------------- the characters

CHARACTERS = {
    # A quick, light soldier: navy fatigues, a red headband and a long black ponytail.
    "Meii": {
        "scale": 0.97,
        "torsoWidth": 0.32,
        "limb": 0.12,
        "uniform": [0.2, 0.32, 0.52],
        "pants": [0.16, 0.21, 0.34],
        "vest": [0.28, 0.42, 0.62],
        "boots": [0.12, 0.1, 0.12],
        "skin": [0.96, 0.8, 0.67],
        "hair": [0.3, 0.13, 0.22],
        "accent": [0.88, 0.16, 0.22],
    },
    # The heavy: broad, armoured, olive drab, a round helmet and a black beard.
    "Gordon": {
        "scale": 1.07,
        "torsoWidth": 0.46,
        "limb": 0.16,
        "uniform": [0.36, 0.41, 0.22],
        "pants": [0.3, 0.33, 0.19],
        "vest": [0.24, 0.26, 0.21],
        "boots": [0.17, 0.13, 0.1],
        "skin": [0.63, 0.45, 0.31],
        "hair": [0.08, 0.07, 0.06],
        "accent": [0.32, 0.36, 0.2],
    },
    # The scout: desert sand, short pale hair, green goggles and an orange scarf.
    "Sia": {
        "scale": 0.95,
        "torsoWidth": 0.34,
        "limb": 0.12,
        "uniform": [0.76, 0.63, 0.42],
        "pants": [0.55, 0.45, 0.3],
        "vest": [0.62, 0.5, 0.32],
        "boots": [0.3, 0.22, 0.15],
        "skin": [0.91, 0.73, 0.57],
        "hair": [0.95, 0.92, 0.78],
        "accent": [0.96, 0.5, 0.14],
    },
}


def head_shapes(name, c):
    skin, hair, accent = c["skin"], c["hair"], c["accent"]
    eye = [0.1, 0.08, 0.1]
    base = [
        rect((0.0, 0.03), (0.12, 0.08), skin),  # neck
        circle((0.02, 0.15), 0.14, skin),
        rect((0.1, 0.16), (0.035, 0.05), eye),
        rect((0.13, 0.09), (0.04, 0.015), darker(skin, 0.7)),
    ]
    if name == "Meii":
        return [
            poly([(-0.08, 0.26), (-0.2, 0.24), (-0.36, 0.04), (-0.38, -0.12), (-0.3, -0.1), (-0.24, 0.02), (-0.12, 0.14)], hair),
        ] + base + [
            poly([(0.17, 0.2), (0.12, 0.3), (0.0, 0.32), (-0.12, 0.28), (-0.16, 0.14), (-0.1, 0.2), (0.04, 0.24)], hair),
            rect((0.0, 0.25), (0.34, 0.045), accent, -8),
            poly([(-0.16, 0.24), (-0.3, 0.18), (-0.28, 0.14), (-0.15, 0.2)], accent),
        ]
    if name == "Gordon":
        return base + [
            poly([(0.15, 0.1), (0.15, 0.02), (0.06, -0.04), (-0.06, -0.02), (-0.1, 0.08), (0.0, 0.06)], hair),
            rect((0.13, 0.085), (0.06, 0.02), darker(skin, 0.55)),
            poly([(0.2, 0.17), (0.17, 0.27), (0.08, 0.34), (-0.04, 0.35), (-0.15, 0.3), (-0.2, 0.18)], c["accent"]),
            rect((0.0, 0.17), (0.46, 0.05), darker(c["accent"], 0.75)),
            rect((-0.13, 0.1), (0.04, 0.12), darker(c["accent"], 0.75)),
        ]
    # Sia
    return base + [
        poly([(0.16, 0.22), (0.1, 0.3), (-0.02, 0.32), (-0.14, 0.28), (-0.18, 0.16), (-0.22, 0.1), (-0.12, 0.14),
              (-0.1, 0.2), (0.04, 0.24)], hair),
        rect((0.04, 0.25), (0.3, 0.04), [0.2, 0.22, 0.2]),
        ellipse((0.1, 0.26), (0.09, 0.07), [0.35, 0.78, 0.55]),
        ellipse((-0.0, 0.265), (0.08, 0.065), [0.3, 0.7, 0.5]),
    ]


def torso_shapes(name, c):
    w = c["torsoWidth"]
    uni, vest, accent = c["uniform"], c["vest"], c["accent"]
    shapes = [
        rect((0.0, 0.24), (w, 0.48), uni),
        poly([(-w / 2, 0.06), (w / 2 + 0.02, 0.06), (w / 2, 0.44), (-w / 2 + 0.02, 0.44)], vest),
        rect((w / 3, 0.14), (0.09, 0.1), darker(vest)),
        rect((-w / 8, 0.14), (0.09, 0.1), darker(vest)),
    ]
    if name == "Meii":
        shapes += [
            rect((0.0, 0.07), (w + 0.02, 0.05), [0.2, 0.18, 0.16]),
            rect((0.06, 0.07), (0.05, 0.04), [0.8, 0.72, 0.35]),
            poly([(-w / 2, 0.42), (-w / 2 + 0.06, 0.46), (w / 2, 0.14), (w / 2 - 0.06, 0.1)], darker(vest)),
        ]
    elif name == "Gordon":
        shapes += [
            rect((0.0, 0.3), (w + 0.04, 0.12), darker(vest, 0.8)),
            rect((0.0, 0.18), (w + 0.04, 0.05), darker(vest, 0.8)),
            circle((w / 2 - 0.04, 0.42), 0.06, darker(uni)),
            rect((-0.02, 0.47), (w * 0.8, 0.06), darker(vest, 0.8)),
        ]
    else:
        shapes += [
            rect((0.01, 0.46), (w * 0.95, 0.08), accent),
            poly([(-0.1, 0.47), (-0.18, 0.5), (-0.36, 0.38), (-0.3, 0.35)], accent),
            rect((0.0, 0.08), (w + 0.02, 0.05), [0.36, 0.27, 0.17]),
            rect((-w / 2 + 0.03, 0.2), (0.06, 0.14), [0.36, 0.27, 0.17]),
        ]
    return shapes


def bones_for(name):
    c = CHARACTERS[name]
    limb = c["limb"]
    pants, pantsBack = c["pants"], darker(c["pants"], 0.78)
    uni, uniBack = c["uniform"], darker(c["uniform"], 0.78)
    boots, bootsBack = c["boots"], darker(c["boots"], 0.8)
    skin, skinBack = c["skin"], darker(c["skin"], 0.85)
    w = c["torsoWidth"]

    def leg_upper(color):
        return [rect((0.18, 0.0), (0.4, limb + 0.03), color)]

    def leg_lower(color, boot):
        return [
            rect((0.17, 0.0), (0.36, limb + 0.01), color),
            rect((0.36, 0.05), (0.1, 0.23 + (0.02 if name == "Gordon" else 0.0)), boot),
            rect((0.3, 0.0), (0.06, limb + 0.02), boot),
        ]

    s = c["scale"]
    return [
        {"name": "root", "scale": [s, s]},
        {"name": "hip", "parent": "root", "position": [0.0, 0.78], "z": 2,
         "shapes": [rect((0.0, 0.0), (w - 0.02, 0.14), darker(pants, 0.8)),
                    rect((0.06, 0.0), (0.06, 0.08), [0.55, 0.5, 0.3])]},
        {"name": "thighBack", "parent": "hip", "length": 0.36, "position": [-0.06, -0.02], "angle": -90, "z": 1,
         "shapes": leg_upper(pantsBack)},
        {"name": "shinBack", "parent": "thighBack", "length": 0.34, "position": [0.36, 0.0], "z": 1,
         "shapes": leg_lower(pantsBack, bootsBack)},
        {"name": "thighFront", "parent": "hip", "length": 0.36, "position": [0.05, -0.02], "angle": -90, "z": 2,
         "shapes": leg_upper(pants)},
        {"name": "shinFront", "parent": "thighFront", "length": 0.34, "position": [0.36, 0.0], "z": 2,
         "shapes": leg_lower(pants, boots)},
        {"name": "torso", "parent": "hip", "length": 0.5, "position": [0.0, 0.04], "z": 3,
         "shapes": torso_shapes(name, c)},
        {"name": "head", "parent": "torso", "length": 0.34, "position": [0.02, 0.5], "z": 4,
         "shapes": head_shapes(name, c)},
        {"name": "upperArmBack", "parent": "torso", "length": 0.25, "position": [-0.03, 0.44], "angle": -37, "z": 0,
         "shapes": [rect((0.12, 0.0), (0.28, limb - 0.01), uniBack)]},
        {"name": "forearmBack", "parent": "upperArmBack", "length": 0.25, "position": [0.25, 0.0], "angle": 32, "z": 0,
         "shapes": [rect((0.12, 0.0), (0.26, limb - 0.02), uniBack), circle((0.25, 0.0), 0.055, skinBack)]},
        {"name": "upperArmFront", "parent": "torso", "length": 0.22, "position": [0.03, 0.43], "angle": -90, "z": 6,
         "shapes": [rect((0.11, 0.0), (0.25, limb), uni), circle((0.0, 0.0), limb * 0.67, uni)]},
        {"name": "forearmFront", "parent": "upperArmFront", "length": 0.2, "position": [0.22, 0.0], "angle": 105,
         "z": 6,
         "shapes": [circle((0.0, 0.0), 0.055, uni), rect((0.1, 0.0), (0.2, limb - 0.02), uni),
                    circle((0.2, 0.0), 0.055, skin)]},
        {"name": "muzzle", "parent": "forearmFront", "position": [0.657, -0.071], "angle": -15},
    ]


RIFLE = [
    poly([(-0.06, 0.0), (-0.22, -0.05), (-0.24, 0.04), (-0.06, 0.07)], [0.36, 0.26, 0.16]),
    rect((0.1, 0.03), (0.34, 0.09), [0.2, 0.21, 0.24]),
    rect((0.36, 0.05), (0.2, 0.04), [0.2, 0.21, 0.24]),
    rect((0.1, 0.09), (0.07, 0.03), [0.38, 0.4, 0.45]),
    rect((0.13, -0.06), (0.07, 0.13), [0.2, 0.21, 0.24], -12),
    rect((0.0, -0.04), (0.05, 0.09), [0.2, 0.21, 0.24]),
    rect((0.22, 0.0), (0.08, 0.05), [0.38, 0.4, 0.45]),
]
FLASH = [
    poly([(0.0, 0.0), (0.08, 0.07), (0.1, 0.02), (0.24, 0.0), (0.1, -0.02), (0.08, -0.07)], [1.0, 0.86, 0.3]),
    circle((0.05, 0.0), 0.045, [1.0, 0.98, 0.8]),
]
# The guns, drawn along +x from the grip (0, 0) so the hand holds them the same way. Each Plus
# variant is its base gun in a darker, gold-trimmed finish with a glowing strip, so a player tells
# them apart at a glance.
GUN_METAL = [0.2, 0.21, 0.24]
GUN_LIGHT = [0.38, 0.4, 0.45]
GOLD = [0.95, 0.75, 0.22]

GUNS = {
    # M: the standard rifle.
    "gunM": RIFLE,
    # S: a pump shotgun with a wide, short triple barrel.
    "gunS": [
        poly([(-0.06, 0.0), (-0.22, -0.06), (-0.24, 0.04), (-0.06, 0.07)], [0.45, 0.3, 0.18]),
        rect((0.1, 0.03), (0.3, 0.1), GUN_METAL),
        rect((0.32, 0.07), (0.18, 0.025), GUN_LIGHT),
        rect((0.32, 0.04), (0.18, 0.025), GUN_LIGHT),
        rect((0.32, 0.01), (0.18, 0.025), GUN_LIGHT),
        rect((0.16, -0.03), (0.12, 0.04), [0.45, 0.3, 0.18]),
        rect((0.0, -0.04), (0.05, 0.09), GUN_METAL),
    ],
    # F: a flamethrower, red fuel tank under a short nozzle.
    "gunF": [
        rect((0.06, 0.05), (0.26, 0.07), GUN_METAL),
        ellipse((0.1, -0.04), (0.2, 0.09), [0.75, 0.16, 0.12]),
        rect((0.1, -0.04), (0.12, 0.02), [0.95, 0.85, 0.3]),
        rect((0.27, 0.06), (0.12, 0.045), GUN_LIGHT),
        poly([(0.33, 0.02), (0.38, 0.0), (0.38, 0.12), (0.33, 0.1)], GUN_METAL),
        rect((0.0, -0.02), (0.05, 0.08), GUN_METAL),
    ],
    # C: a shoulder rocket launcher, a fat olive tube with a sight.
    "gunC": [
        rect((0.1, 0.05), (0.52, 0.11), [0.33, 0.38, 0.22]),
        rect((0.37, 0.05), (0.04, 0.13), [0.22, 0.25, 0.15]),
        rect((-0.16, 0.05), (0.04, 0.13), [0.22, 0.25, 0.15]),
        rect((0.08, 0.13), (0.08, 0.04), GUN_METAL),
        circle((0.4, 0.05), 0.035, [0.9, 0.5, 0.15]),
        rect((0.0, -0.04), (0.05, 0.09), GUN_METAL),
    ],
    # L: a laser rifle, white body with a cyan emitter line.
    "gunL": [
        poly([(-0.06, 0.0), (-0.2, -0.04), (-0.22, 0.05), (-0.06, 0.08)], [0.85, 0.88, 0.92]),
        rect((0.12, 0.04), (0.36, 0.09), [0.85, 0.88, 0.92]),
        rect((0.12, 0.04), (0.3, 0.02), [0.3, 0.95, 1.0]),
        rect((0.38, 0.04), (0.14, 0.05), GUN_LIGHT),
        circle((0.45, 0.04), 0.025, [0.3, 0.95, 1.0]),
        rect((0.0, -0.04), (0.05, 0.09), GUN_METAL),
    ],
    # H: a heavy machine gun, long barrel, big ammunition drum.
    "gunH": [
        poly([(-0.06, 0.0), (-0.24, -0.06), (-0.26, 0.05), (-0.06, 0.08)], GUN_METAL),
        rect((0.1, 0.04), (0.36, 0.11), GUN_METAL),
        rect((0.42, 0.05), (0.3, 0.035), GUN_LIGHT),
        circle((0.12, -0.05), 0.07, [0.3, 0.32, 0.26]),
        rect((0.3, 0.1), (0.1, 0.025), GUN_LIGHT),
        rect((0.0, -0.04), (0.05, 0.09), GUN_METAL),
    ],
}


def plus_variant(shapes):
    out = []
    for sh in shapes:
        sh = dict(sh)
        sh["color"] = darker(sh["color"], 0.8)
        out.append(sh)
    xs = [p for sh in shapes if sh["shape"] == "rect" for p in (sh["position"][0],)]
    mid = (min(xs) + max(xs)) / 2 if xs else 0.1
    out.append(rect((mid, 0.1), (0.22, 0.02), GOLD))
    out.append(rect((mid + 0.02, 0.0), (0.16, 0.015), [1.0, 0.9, 0.4]))
    return out


GRENADE = [
    ellipse((0.0, 0.0), (0.11, 0.13), [0.28, 0.34, 0.2]),
    rect((0.0, 0.07), (0.05, 0.03), [0.5, 0.5, 0.5]),
    rect((0.03, 0.08), (0.05, 0.015), [0.7, 0.6, 0.2], 20),
]


# ---------------------------------------------------------------- keys

def clip(name, duration, bones, slots=None, events=None):
    c = {"name": name, "duration": duration, "bones": bones}
    if slots:
        c["slots"] = slots
    if events:
        c["events"] = events
    return c


LEGS = ["thighFront", "shinFront", "thighBack", "shinBack"]


def crouch_legs():
    return [
        timeline("hip", offset=vk((0, (0.0, -0.3)))),
        timeline("thighFront", angle=ak((0, 70))),
        timeline("shinFront", angle=ak((0, -98))),
        timeline("thighBack", angle=ak((0, 20))),
        timeline("shinBack", angle=ak((0, -125))),
    ]


def aim_pose(sector, flame=False, crouched=False, duration=0.2):
    """Upper body aimed at the sector; recoil on the forearm; the shot event near the start."""
    a = sector if sector <= 90 else sector - 360
    torso = a * 0.2 + (-10 if crouched else 0)
    arm = a - torso
    head = max(-25.0, min(25.0, a * 0.3)) - torso + (8 if crouched else 0)
    hold = -6 if flame else 0  # the flame gun rides lower, from the hip
    recoil = 2 if flame else 7
    bones = [
        timeline("torso", angle=ak((0, torso))),
        timeline("head", angle=ak((0, head))),
        timeline("upperArmFront", angle=ak((0, arm + hold), (0.04, arm + hold - recoil * 0.6),
                                          (duration, arm + hold), curve=None)),
        timeline("forearmFront", angle=ak((0, 0), (0.04, recoil), (duration, 0))),
        timeline("upperArmBack", angle=ak((0, arm + hold), (0.04, arm + hold + recoil * 0.4), (duration, arm + hold))),
        timeline("forearmBack", angle=ak((0, 0))),
    ]
    if crouched:
        bones += crouch_legs()
    slots = None if flame else [{"slot": "muzzle", "keys": [{"time": 0.0, "attachment": "flash"},
                                                             {"time": 0.06, "attachment": ""}]}]
    return bones, slots, [{"name": "shoot", "time": 0.02}]


def animations(name):
    heavy = name == "Gordon"
    quick = name == "Sia"
    run_d = 0.68 if heavy else (0.56 if quick else 0.6)
    anims = []

    # --- idles
    anims.append(clip("idle", 1.2, [
        timeline("hip", offset=vk((0, (0, 0)), (0.6, (0, -0.015)), (1.2, (0, 0)), curve="InOutQuad")),
        timeline("torso", angle=ak((0, 0), (0.6, 1.5), (1.2, 0), curve="InOutQuad")),
        timeline("head", angle=ak((0, 0), (0.6, -2.5), (1.2, 0), curve="InOutQuad")),
        timeline("upperArmFront", angle=ak((0, 0), (0.6, 2), (1.2, 0), curve="InOutQuad")),
        timeline("upperArmBack", angle=ak((0, 0), (0.6, 2), (1.2, 0), curve="InOutQuad")),
    ]))
    anims.append(clip("idle2", 1.6, [
        timeline("hip", offset=vk((0, (0, 0)), (0.8, (0.02, -0.02)), (1.6, (0, 0)), curve="InOutQuad")),
        timeline("torso", angle=ak((0, 0), (0.8, 3), (1.6, 0), curve="InOutQuad")),
        timeline("head", angle=ak((0, 0), (0.4, 10), (0.9, -8), (1.6, 0), curve="InOutQuad")),
        timeline("upperArmFront", angle=ak((0, 0), (0.8, 6), (1.6, 0), curve="InOutQuad")),
        timeline("upperArmBack", angle=ak((0, 0), (0.8, 5), (1.6, 0), curve="InOutQuad")),
    ]))

    # --- running: run moves the whole body; run2 and walkBack only the legs (the fire pose is above)
    q = run_d / 4

    def run_legs(d, swing=1.0, back=False):
        q = d / 4
        s = -1.0 if back else 1.0
        return [
            timeline("hip", offset=vk((0, (0, -0.03)), (q, (0, 0.01)), (2 * q, (0, -0.03)), (3 * q, (0, 0.01)),
                                      (d, (0, -0.03)))),
            timeline("thighFront", angle=ak((0, 35 * s * swing), (q, 0), (2 * q, -30 * s * swing), (3 * q, 0),
                                            (d, 35 * s * swing))),
            timeline("shinFront", angle=ak((0, -15), (q, -30), (2 * q, -20), (3 * q, -85 * swing), (d, -15))),
            timeline("thighBack", angle=ak((0, -30 * s * swing), (q, 0), (2 * q, 35 * s * swing), (3 * q, 0),
                                           (d, -30 * s * swing))),
            timeline("shinBack", angle=ak((0, -20), (q, -85 * swing), (2 * q, -15), (3 * q, -30), (d, -20))),
        ]

    anims.append(clip("run", run_d, run_legs(run_d) + [
        timeline("torso", angle=ak((0, -10 if quick else -8))),
        timeline("head", angle=ak((0, 6))),
        timeline("upperArmFront", angle=ak((0, 0), (q, 4), (2 * q, 0), (3 * q, 4), (run_d, 0))),
        timeline("upperArmBack", angle=ak((0, 0), (q, 3), (2 * q, 0), (3 * q, 3), (run_d, 0))),
    ]))
    anims.append(clip("run2", run_d, run_legs(run_d)))
    walk_d = run_d * 1.4
    anims.append(clip("walkBack", walk_d, run_legs(walk_d, swing=0.6, back=True)))

    # --- fire poses
    for sector in SECTORS:
        bones, slots, events = aim_pose(sector)
        anims.append(clip(f"fire{sector}", 0.2, bones, slots, events))
        bones, slots, events = aim_pose(sector, flame=True)
        anims.append(clip(f"fire{sector}Flame", 0.2, bones, slots, events))

    # --- jumps
    anims.append(clip("jump", 0.5, [
        timeline("torso", angle=ak((0, 0), (0.12, -6), curve="OutQuad")),
        timeline("thighFront", angle=ak((0, 0), (0.12, 55), curve="OutQuad")),
        timeline("shinFront", angle=ak((0, 0), (0.12, -85), curve="OutQuad")),
        timeline("thighBack", angle=ak((0, 0), (0.12, 20), curve="OutQuad")),
        timeline("shinBack", angle=ak((0, 0), (0.12, -70), curve="OutQuad")),
        timeline("hip", offset=vk((0, (0, 0)), (0.12, (0, 0.06)), curve="OutQuad")),
    ]))
    anims.append(clip("jump2", 0.4, [
        timeline("root", angle=ak((0, 0), (0.4, -360), curve="InOutQuad")),
        timeline("thighFront", angle=ak((0, 80))),
        timeline("shinFront", angle=ak((0, -120))),
        timeline("thighBack", angle=ak((0, 70))),
        timeline("shinBack", angle=ak((0, -120))),
        timeline("hip", offset=vk((0, (0, 0.2)))),
    ]))

    # --- crouch
    anims.append(clip("lieIdle", 1.0, crouch_legs() + [
        timeline("torso", angle=ak((0, -10), (0.5, -8.5), (1.0, -10), curve="InOutQuad")),
        timeline("head", angle=ak((0, 8))),
    ]))
    bones, slots, events = aim_pose(0, crouched=True)
    anims.append(clip("lieFire", 0.2, bones, slots, events))
    bones, slots, events = aim_pose(0, flame=True, crouched=True)
    anims.append(clip("lieFireFlame", 0.2, bones, slots, events))

    # --- deaths: each ends with the event that raises the revive offer
    anims.append(clip("die", 1.1, [
        timeline("hip", offset=vk((0, (0, 0)), (0.35, (-0.1, -0.35)), (0.7, (-0.25, -0.62)), curve="InQuad")),
        timeline("torso", angle=ak((0, 0), (0.35, 25), (0.7, 82), curve="InQuad")),
        timeline("head", angle=ak((0, 0), (0.5, 20), (0.8, 6))),
        timeline("thighFront", angle=ak((0, 0), (0.35, 40), (0.7, 78))),
        timeline("shinFront", angle=ak((0, 0), (0.35, -60), (0.7, 4))),
        timeline("thighBack", angle=ak((0, 0), (0.35, 30), (0.7, 72))),
        timeline("shinBack", angle=ak((0, 0), (0.35, -70), (0.7, 6))),
        timeline("upperArmFront", angle=ak((0, 0), (0.5, 60), (0.8, 120))),
        timeline("upperArmBack", angle=ak((0, 0), (0.5, 90), (0.8, 140))),
    ], events=[{"name": "endDie", "time": 1.1}]))
    anims.append(clip("die2", 1.0, [
        timeline("root", angle=ak((0, 0), (0.5, 60), (1.0, 90), curve="OutQuad")),
        timeline("torso", angle=ak((0, 0), (0.3, 20))),
        timeline("head", angle=ak((0, 0), (0.3, 25))),
        timeline("thighFront", angle=ak((0, 0), (0.3, 50), (0.6, 20))),
        timeline("shinFront", angle=ak((0, 0), (0.3, -70), (0.6, -30))),
        timeline("thighBack", angle=ak((0, 0), (0.3, -20), (0.6, 10))),
        timeline("shinBack", angle=ak((0, 0), (0.3, -40), (0.6, -20))),
        timeline("upperArmFront", angle=ak((0, 0), (0.2, 100), (0.5, 140))),
        timeline("upperArmBack", angle=ak((0, 0), (0.2, 130), (0.5, 160))),
    ], events=[{"name": "endDie", "time": 1.0}]))
    anims.append(clip("lieDie", 1.0, crouch_legs()[1:] + [
        timeline("hip", offset=vk((0, (0, -0.3)), (0.6, (0.2, -0.6)), curve="InQuad")),
        timeline("torso", angle=ak((0, -10), (0.6, -80), curve="InQuad")),
        timeline("head", angle=ak((0, 8), (0.6, 30))),
        timeline("upperArmFront", angle=ak((0, 0), (0.6, -30))),
        timeline("upperArmBack", angle=ak((0, 0), (0.6, -20))),
    ], events=[{"name": "endDie", "time": 1.0}]))

    # --- grenade: the back arm winds up over the shoulder and throws
    throw_d = 0.7 if heavy else 0.6
    anims.append(clip("throwBomb", throw_d, [
        timeline("torso", angle=ak((0, 0), (throw_d * 0.4, 10), (throw_d * 0.6, -12), (throw_d, 0))),
        timeline("upperArmBack", angle=ak((0, 0), (throw_d * 0.4, 170), (throw_d * 0.6, 70), (throw_d, 0),
                                          curve="OutQuad")),
        timeline("forearmBack", angle=ak((0, 0), (throw_d * 0.4, 40), (throw_d * 0.6, -20), (throw_d, 0))),
        timeline("upperArmFront", angle=ak((0, 0), (throw_d * 0.4, -8), (throw_d, 0))),
    ], slots=[{"slot": "grenade", "keys": [{"time": 0.0, "attachment": "grenade"},
                                            {"time": round(throw_d * 0.58, 4), "attachment": ""}]}],
        events=[{"name": "bomb", "time": round(throw_d * 0.58, 4)}, {"name": "endbomb", "time": throw_d}]))

    # --- hurts and the knock-back
    anims.append(clip("hurt", 0.3, [
        timeline("torso", angle=ak((0, 0), (0.06, 12), (0.3, 0), curve="OutQuad")),
        timeline("head", angle=ak((0, 0), (0.06, 16), (0.3, 0), curve="OutQuad")),
        timeline("hip", offset=vk((0, (0, 0)), (0.06, (-0.04, -0.02)), (0.3, (0, 0)))),
        timeline("upperArmFront", angle=ak((0, 0), (0.06, 15), (0.3, 0))),
    ]))
    anims.append(clip("hurt2", 0.3, [
        timeline("torso", angle=ak((0, 0), (0.06, -14), (0.3, 0), curve="OutQuad")),
        timeline("head", angle=ak((0, 0), (0.06, -12), (0.3, 0), curve="OutQuad")),
        timeline("hip", offset=vk((0, (0, 0)), (0.06, (0.03, -0.04)), (0.3, (0, 0)))),
    ]))
    anims.append(clip("knockBack", 0.5, [
        timeline("torso", angle=ak((0, 0), (0.1, 24), (0.5, 8), curve="OutQuad")),
        timeline("head", angle=ak((0, 0), (0.1, 20), (0.5, 5))),
        timeline("hip", offset=vk((0, (0, 0)), (0.1, (-0.05, 0.04)), (0.5, (0, 0)))),
        timeline("thighFront", angle=ak((0, 0), (0.1, 40), (0.5, 10))),
        timeline("shinFront", angle=ak((0, 0), (0.1, -50), (0.5, -10))),
        timeline("thighBack", angle=ak((0, 0), (0.1, -10), (0.5, 0))),
        timeline("upperArmFront", angle=ak((0, 0), (0.1, 50), (0.5, 10))),
        timeline("upperArmBack", angle=ak((0, 0), (0.1, 80), (0.5, 15))),
    ]))

    # --- skills: both end with the skill's end event; skill2 swaps to the charge gun early on
    anims.append(clip("skill1", 0.8, [
        timeline("hip", offset=vk((0, (0, 0)), (0.2, (0, -0.08)), (0.8, (0, 0)))),
        timeline("torso", angle=ak((0, 0), (0.2, 8), (0.8, 0))),
        timeline("upperArmFront", angle=ak((0, 0), (0.25, 80), (0.6, 80), (0.8, 0), curve="OutQuad")),
        timeline("upperArmBack", angle=ak((0, 0), (0.25, 75), (0.6, 75), (0.8, 0), curve="OutQuad")),
        timeline("head", angle=ak((0, 0), (0.25, 20), (0.8, 0))),
    ], events=[{"name": "endSkill", "time": 0.8}]))
    anims.append(clip("skill2", 0.8, [
        timeline("hip", offset=vk((0, (0, 0)), (0.15, (0, -0.12)), (0.65, (0, -0.12)), (0.8, (0, 0)))),
        timeline("torso", angle=ak((0, 0), (0.15, -6), (0.65, -6), (0.8, 0))),
        timeline("thighFront", angle=ak((0, 0), (0.15, 35), (0.65, 35), (0.8, 0))),
        timeline("shinFront", angle=ak((0, 0), (0.15, -50), (0.65, -50), (0.8, 0))),
        timeline("thighBack", angle=ak((0, 0), (0.15, -15), (0.65, -15), (0.8, 0))),
        timeline("upperArmFront", angle=ak((0, 0), (0.15, 6), (0.3, 0), (0.8, 0))),
        timeline("forearmFront", angle=ak((0, 0), (0.3, 12), (0.45, 0))),
    ], slots=[{"slot": "muzzle", "keys": [{"time": 0.0, "attachment": ""}, {"time": 0.3, "attachment": "flash"},
                                           {"time": 0.4, "attachment": ""}]}],
        events=[{"name": "changeGun2", "time": 0.1}, {"name": "endSkill", "time": 0.8}]))

    # --- victory
    anims.append(clip("win", 1.2, [
        timeline("hip", offset=vk((0, (0, 0)), (0.25, (0, -0.08)), (0.45, (0, 0.22)), (0.7, (0, 0)),
                                  curve="InOutQuad")),
        timeline("thighFront", angle=ak((0, 0), (0.25, 30), (0.45, 10), (0.7, 0))),
        timeline("shinFront", angle=ak((0, 0), (0.25, -50), (0.45, -20), (0.7, 0))),
        timeline("thighBack", angle=ak((0, 0), (0.25, 25), (0.45, 5), (0.7, 0))),
        timeline("shinBack", angle=ak((0, 0), (0.25, -45), (0.45, -15), (0.7, 0))),
        timeline("upperArmBack", angle=ak((0, 0), (0.45, 200), (0.7, 190), (0.9, 200), (1.2, 195),
                                          curve="OutQuad")),
        timeline("forearmBack", angle=ak((0, 0), (0.45, -60))),
        timeline("upperArmFront", angle=ak((0, 0), (0.45, 40), (1.2, 30))),
        timeline("head", angle=ak((0, 0), (0.45, 15), (1.2, 10))),
    ], events=[{"name": "endWin", "time": 1.2}]))
    anims.append(clip("winIdle", 1.0, [
        timeline("upperArmBack", angle=ak((0, 195), (0.5, 205), (1.0, 195), curve="InOutQuad")),
        timeline("forearmBack", angle=ak((0, -60), (0.5, -50), (1.0, -60), curve="InOutQuad")),
        timeline("upperArmFront", angle=ak((0, 30))),
        timeline("head", angle=ak((0, 10), (0.5, 6), (1.0, 10), curve="InOutQuad")),
        timeline("hip", offset=vk((0, (0, 0)), (0.5, (0, -0.015)), (1.0, (0, 0)), curve="InOutQuad")),
    ]))
    return anims


def rig(name):
    return {
        "bones": bones_for(name),
        "slots": [
            {"name": "gun", "bone": "forearmFront", "attachment": "rifle", "position": [0.2, 0.0], "angle": -15,
             "z": 5},
            {"name": "muzzle", "bone": "muzzle", "z": 7},
            {"name": "grenade", "bone": "forearmBack", "position": [0.27, 0.0], "z": 1},
        ],
        "pictures": [
            {"name": "rifle", "shapes": RIFLE},
            *[{"name": n, "shapes": shapes} for n, shapes in GUNS.items()],
            *[{"name": n + "Plus", "shapes": plus_variant(shapes)} for n, shapes in GUNS.items()],
            {"name": "flash", "shapes": FLASH},
            {"name": "grenade", "shapes": GRENADE},
            {"name": "launcher", "rig": "Demo/weapons", "picture": "launcher"},
            {"name": "blaster", "rig": "Demo/weapons", "picture": "blaster"},
        ],
        "animations": animations(name),
    }


def main():
    os.makedirs(OUT, exist_ok=True)
    for name in CHARACTERS:
        path = os.path.join(OUT, name + ".json")
        data = rig(name)
        with open(path, "w") as f:
            write_rig(data, f)
        with open(path) as f:
            assert json.load(f) == json.loads(json.dumps(data)), path
        print("wrote", os.path.relpath(path))


if __name__ == "__main__":
    main()
