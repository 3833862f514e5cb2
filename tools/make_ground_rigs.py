#!/usr/bin/env python3
"""Writes the ground enemy kinds' rigs into Resources/Rigs/Enemies/.

    Berseker              the raging brute ("Berseker")
    Blade, BladeHard      the arm-blade stalker ("BladeEnemy", "BladeEnemyHard")
    Bomber, BomberHard    the shield-carrying bomb thrower ("Bomber", "BomberHard")
    BurrowWorm            the worm under the ground (placed by hand)
    SmallWorm, SmallWorm2 the grubs that burst into spit ("SmallWorm", "SmallWorm2")
    WormLair              the nest that lets them out (placed by hand)
    Tank                  the shell-lobbing tank ("Tank")
    Feral                 the sleeper that wakes and claws ("FeralGirl")

Each kind has its own silhouette, readable in grey: wide and horned, thin and tall with a long
blade, squat behind a round shield, a mound in the dirt, a fat grub, a pitted nest, a boxy
vehicle, a hunched figure with a mane. Every heavy attack winds up at least 0.4 s before its
hurting event. Every animation and event name the templates use is written here:

    python3 tools/make_ground_rigs.py

Drawn facing right, origin between the feet, y up (Resources/Rigs/README.md).
"""
import json
import os

from rigkit import ak, circle, darker, ellipse, poly, rect, timeline, vk, write_rig

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "Resources", "Rigs", "Enemies")


def bone(name, parent=None, position=(0.0, 0.0), angle=0.0, length=0.0, z=0, shapes=None):
    b = {"name": name}
    if parent:
        b["parent"] = parent
    if position != (0.0, 0.0):
        b["position"] = [round(position[0], 4), round(position[1], 4)]
    if angle:
        b["angle"] = round(angle, 3)
    if length:
        b["length"] = round(length, 4)
    if z:
        b["z"] = z
    if shapes:
        b["shapes"] = shapes
    return b


def clip(name, duration, bones, events=None):
    c = {"name": name, "duration": round(duration, 4), "bones": bones}
    if events:
        c["events"] = [{"name": n, "time": round(t, 4)} for n, t in events]
    return c


def cycle(d, values, curve="InOutQuad"):
    n = len(values)
    return ak(*([(d * i / n, v) for i, v in enumerate(values)] + [(d, values[0])]), curve=curve)


def vcycle(d, values, curve="InOutQuad"):
    n = len(values)
    return vk(*([(d * i / n, v) for i, v in enumerate(values)] + [(d, values[0])]), curve=curve)


def limb(length, width, color):
    """A limb drawn along +x from its joint."""
    return [rect((length / 2, 0.0), (length, width), color), circle((length, 0.0), width * 0.55, darker(color, 0.85))]


def legs_walk(d, front="legFront", back="legBack", swing=28):
    return [timeline(front, angle=cycle(d, [swing, -swing])), timeline(back, angle=cycle(d, [-swing, swing]))]


def fall_and_fade(d, body="body", lean=70, events=(("startDie", 0.05),)):
    """A death that tips over and flattens rather than vanishing."""
    return clip("die", d, [
        timeline(body, angle=ak((0, 0), (d * 0.6, lean), (d, lean + 10), curve="InQuad"),
                 offset=vk((0, (0, 0)), (d * 0.6, (0, -0.3)), (d, (0, -0.45))),
                 scale=vk((0, (1, 1)), (d * 0.7, (1, 1)), (d, (1.1, 0.2)))),
    ], events=list(events) + [("endDie", d)])


# ================================================================ the berserker

def berseker_rig():
    hide, dark, horn, eye, fist = [0.52, 0.34, 0.24], [0.32, 0.2, 0.14], [0.86, 0.8, 0.66], [1.0, 0.75, 0.2], [0.6, 0.42, 0.3]
    torso = [
        poly([(-0.55, 0.0), (0.55, 0.0), (0.75, 0.85), (0.45, 1.15), (-0.45, 1.15), (-0.7, 0.85)], hide),
        poly([(-0.3, 0.1), (0.3, 0.1), (0.4, 0.7), (-0.4, 0.7)], darker(hide, 1.15)),
        rect((0.0, 0.05), (1.0, 0.14), dark),
    ]
    head = [
        ellipse((0.08, 0.12), (0.42, 0.36), hide),
        poly([(-0.1, 0.22), (-0.3, 0.55), (-0.05, 0.3)], horn),
        poly([(0.22, 0.22), (0.42, 0.55), (0.28, 0.26)], horn),
        rect((0.2, 0.14), (0.12, 0.05), eye),
        rect((0.2, 0.02), (0.22, 0.05), dark),
    ]
    bones = [
        bone("root"),
        bone("body", "root", (0.0, 0.62), z=3, shapes=torso),
        bone("head", "body", (0.1, 1.15), z=4, shapes=head),
        bone("legBack", "root", (-0.25, 0.7), -90, 0.7, 1, limb(0.7, 0.3, dark)),
        bone("legFront", "root", (0.25, 0.7), -90, 0.7, 5, limb(0.7, 0.32, darker(hide, 0.8))),
        bone("armBack", "body", (-0.55, 0.95), -100, 0.8, 1, limb(0.8, 0.3, dark) + [circle((0.85, 0), 0.22, dark)]),
        bone("armFront", "body", (0.6, 0.95), -80, 0.8, 6, limb(0.8, 0.32, hide) + [circle((0.85, 0), 0.25, fist)]),
    ]
    anims = [
        clip("idle", 1.2, [
            timeline("body", offset=vcycle(1.2, [(0, 0), (0, -0.04)])),
            timeline("armFront", angle=cycle(1.2, [0, 5])), timeline("armBack", angle=cycle(1.2, [0, -5])),
        ]),
        clip("walk", 0.9, legs_walk(0.9) + [
            timeline("body", offset=vcycle(0.9, [(0, 0), (0, 0.05)])),
            timeline("armFront", angle=cycle(0.9, [-20, 20])), timeline("armBack", angle=cycle(0.9, [20, -20])),
        ]),
        # The roar before the charge: it rears back, fists up, and howls.
        clip("angry", 0.9, [
            timeline("body", angle=ak((0, 0), (0.3, 14), (0.7, 14), (0.9, -8), curve="OutQuad")),
            timeline("head", angle=ak((0, 0), (0.3, 25), (0.7, 25), (0.9, 0))),
            timeline("armFront", angle=ak((0, 0), (0.3, 150), (0.7, 160), (0.9, 30))),
            timeline("armBack", angle=ak((0, 0), (0.3, 130), (0.7, 140), (0.9, 20))),
        ], events=[("endAngry", 0.9)]),
        clip("run", 0.5, legs_walk(0.5, swing=45) + [
            timeline("body", angle=ak((0, -22)), offset=vcycle(0.5, [(0, 0), (0, 0.08)])),
            timeline("head", angle=ak((0, 15))),
            timeline("armFront", angle=ak((0, 60))), timeline("armBack", angle=ak((0, 40))),
        ]),
        fall_and_fade(1.0, events=[("startDie", 0.05)]),
    ]
    return {"bones": bones, "animations": anims}


# ================================================================ the blade

BLADES = {
    "Blade": {"cloth": [0.2, 0.42, 0.46], "dark": [0.12, 0.24, 0.27], "blade": [0.78, 0.86, 0.9], "eye": [0.4, 1.0, 0.9]},
    # The hard one wears rust red and carries a longer, hotter edge.
    "BladeHard": {"cloth": [0.5, 0.2, 0.22], "dark": [0.28, 0.1, 0.12], "blade": [1.0, 0.7, 0.45], "eye": [1.0, 0.85, 0.3]},
}


def blade_rig(name):
    c = BLADES[name]
    long = 1.15 if name == "BladeHard" else 0.95
    torso = [poly([(-0.16, 0.0), (0.16, 0.0), (0.22, 0.8), (-0.18, 0.8)], c["cloth"]),
             rect((0.0, 0.4), (0.34, 0.08), c["dark"])]
    head = [poly([(-0.14, 0.0), (0.16, 0.0), (0.2, 0.18), (0.0, 0.4), (-0.16, 0.2)], c["dark"]),
            rect((0.1, 0.18), (0.14, 0.04), c["eye"])]
    edge = [rect((0.2, 0.0), (0.4, 0.1), c["dark"]),
            poly([(0.35, -0.06), (0.35 + long, -0.02), (0.45 + long, 0.05), (0.35, 0.06)], c["blade"])]
    bones = [
        bone("root"),
        bone("body", "root", (0.0, 0.9), z=3, shapes=torso),
        bone("head", "body", (0.0, 0.82), z=4, shapes=head),
        bone("legBack", "root", (-0.08, 0.92), -95, 0.9, 1, limb(0.9, 0.14, c["dark"])),
        bone("legFront", "root", (0.08, 0.92), -85, 0.9, 5, limb(0.9, 0.15, c["cloth"])),
        bone("armBack", "body", (-0.1, 0.72), -110, 0.6, 1, limb(0.6, 0.12, c["dark"])),
        bone("armFront", "body", (0.12, 0.72), -30, 0.45, 6, limb(0.45, 0.13, c["cloth"]) + edge),
    ]
    anims = [
        clip("idle", 1.4, [timeline("body", offset=vcycle(1.4, [(0, 0), (0, -0.03)])),
                           timeline("armFront", angle=cycle(1.4, [0, -6]))]),
        clip("walk", 0.7, legs_walk(0.7, swing=30) + [timeline("body", angle=ak((0, -6)),
                                                                offset=vcycle(0.7, [(0, 0), (0, 0.04)]))]),
        # Blade drawn back high over the shoulder for 0.42 s, then one fast cut down in front.
        clip("attack", 0.8, [
            timeline("armFront", angle=ak((0, 0), (0.42, 130), (0.5, -70), (0.8, 0), curve="InOutQuad")),
            timeline("body", angle=ak((0, 0), (0.42, 12), (0.5, -18), (0.8, 0))),
        ], events=[("attack", 0.44), ("endAttack", 0.62)]),
        clip("jump", 0.4, [timeline("legFront", angle=ak((0, 0), (0.15, 40))),
                           timeline("legBack", angle=ak((0, 0), (0.15, 30)))]),
        fall_and_fade(0.9),
    ]
    return {"bones": bones, "animations": anims}


# ================================================================ the bomber

BOMBERS = {
    "Bomber": {"coat": [0.42, 0.44, 0.24], "dark": [0.24, 0.26, 0.14], "shield": [0.5, 0.52, 0.56], "rim": [0.78, 0.62, 0.2]},
    "BomberHard": {"coat": [0.3, 0.26, 0.46], "dark": [0.17, 0.14, 0.28], "shield": [0.46, 0.4, 0.5], "rim": [0.92, 0.38, 0.2]},
}


def bomber_rig(name):
    c = BOMBERS[name]
    torso = [ellipse((0.0, 0.42), (0.95, 0.9), c["coat"]), rect((0.0, 0.2), (0.9, 0.1), c["dark"]),
             circle((-0.35, 0.55), 0.2, [0.2, 0.18, 0.16])]
    head = [circle((0.05, 0.16), 0.2, c["coat"]), rect((0.1, 0.2), (0.3, 0.1), [0.16, 0.16, 0.18]),
            rect((0.14, 0.2), (0.2, 0.05), [0.7, 0.9, 1.0])]
    shield = [ellipse((0.0, 0.0), (0.24, 1.1), c["shield"]), ellipse((0.02, 0.0), (0.14, 0.9), darker(c["shield"], 1.2)),
              ]
    shield.insert(0, ellipse((0.0, 0.0), (0.3, 1.18), c["rim"]))
    bomb = [circle((0.0, 0.0), 0.16, [0.16, 0.16, 0.18]), rect((0.0, 0.17), (0.06, 0.08), [0.6, 0.5, 0.3]),
            circle((0.0, 0.23), 0.04, [1.0, 0.55, 0.15])]
    bones = [
        bone("root"),
        bone("body", "root", (0.0, 0.45), z=3, shapes=torso),
        bone("head", "body", (0.05, 0.85), z=4, shapes=head),
        bone("legBack", "root", (-0.18, 0.5), -90, 0.5, 1, limb(0.5, 0.2, c["dark"])),
        bone("legFront", "root", (0.18, 0.5), -90, 0.5, 5, limb(0.5, 0.22, c["dark"])),
        bone("armBack", "body", (-0.35, 0.6), -120, 0.5, 1, limb(0.5, 0.16, c["dark"])),
        bone("bombHand", "armBack", (0.55, 0.0), 0, 0.0, 1, bomb),
        bone("shield", "body", (0.55, 0.35), z=7, shapes=shield),
    ]
    anims = [
        clip("idle", 1.3, [timeline("body", offset=vcycle(1.3, [(0, 0), (0, -0.03)])),
                           timeline("shield", offset=vcycle(1.3, [(0, 0), (0, -0.02)]))]),
        clip("walk", 0.8, legs_walk(0.8, swing=22) + [timeline("body", offset=vcycle(0.8, [(0, 0), (0, 0.04)]))]),
        # The bomb swings back behind the shoulder for 0.45 s, then over the head and away.
        clip("shot", 0.85, [
            timeline("armBack", angle=ak((0, 0), (0.45, -60), (0.55, 200), (0.85, 0), curve="InOutQuad")),
            timeline("bombHand", scale=vk((0, (1, 1)), (0.5, (1, 1)), (0.52, (0, 0)), (0.84, (0, 0)), (0.85, (1, 1)),
                                          curve="stepped")),
            timeline("body", angle=ak((0, 0), (0.45, 10), (0.55, -12), (0.85, 0))),
            timeline("shield", offset=ak_vec((0, 0), (0.3, -0.15))),
        ], events=[("shot", 0.52), ("endShot", 0.85)]),
        # The shield swings aside and stays open: the moment to shoot it.
        clip("openShield", 0.3, [timeline("shield", angle=ak((0, 0), (0.3, 70), curve="OutBack"),
                                          offset=vk((0, (0, 0)), (0.3, (-0.15, 0.45))))]),
        fall_and_fade(1.0, lean=-70),
    ]
    return {"bones": bones, "animations": anims}


def ak_vec(a, b):
    return vk((a[0], (0, a[1])), (b[0], (0, b[1])))


# ================================================================ the worms

WORM = {"skin": [0.62, 0.4, 0.5], "belly": [0.8, 0.62, 0.58], "dark": [0.36, 0.22, 0.3], "eye": [1.0, 0.9, 0.35],
        "dirt": [0.36, 0.27, 0.18], "dirtLight": [0.5, 0.38, 0.24], "spit": [0.72, 0.9, 0.25]}


def burrow_rig():
    c = WORM
    mound = [ellipse((0.0, 0.08), (1.2, 0.32), c["dirt"]), ellipse((-0.2, 0.14), (0.4, 0.16), c["dirtLight"]),
             circle((0.3, 0.16), 0.06, c["dirtLight"])]
    seg = lambda r, col: [circle((0.0, 0.0), r, col), ellipse((r * 0.3, 0.0), (r * 0.9, r * 1.6), c["belly"])]
    head = [circle((0.0, 0.0), 0.34, c["skin"]), poly([(0.1, 0.2), (0.5, 0.05), (0.1, -0.2)], [0.9, 0.85, 0.78]),
            circle((-0.05, 0.16), 0.07, c["eye"]), circle((0.12, 0.0), 0.12, c["dark"])]
    bones = [
        bone("root"),
        bone("mound", "root", z=6, shapes=mound),
        # The worm rests under the ground (scaled to nothing) until it bursts up.
        bone("worm", "root", (0.0, -0.2), 90, z=2),
        bone("seg1", "worm", (0.3, 0.0), z=2, shapes=seg(0.3, c["skin"])),
        bone("seg2", "seg1", (0.45, 0.0), z=2, shapes=seg(0.28, darker(c["skin"], 1.08))),
        bone("head", "seg2", (0.5, 0.0), -90, z=3, shapes=head),
    ]
    gone = vk((0, (0.01, 0.01)))
    anims = [
        clip("idleDown", 1.0, [timeline("worm", scale=gone),
                               timeline("mound", scale=vcycle(1.0, [(1, 1), (1.05, 0.9)]))]),
        clip("walk", 0.5, [timeline("worm", scale=gone),
                           timeline("mound", offset=vcycle(0.5, [(0, 0), (0.03, 0.04)]),
                                    scale=vcycle(0.5, [(1, 1), (0.9, 1.15)]))]),
        # The ground heaves for 0.42 s before the worm comes up and bites.
        clip("attack", 0.95, [
            timeline("mound", scale=vk((0, (1, 1)), (0.1, (1.2, 1.4)), (0.2, (1, 1)), (0.3, (1.25, 1.5)), (0.42, (1.1, 1.2)))),
            timeline("worm", scale=vk((0, (0.01, 0.01)), (0.4, (0.01, 0.01)), (0.5, (1, 1)), curve="OutBack")),
            timeline("head", angle=ak((0, 0), (0.5, 0), (0.6, -30), (0.75, 20), (0.95, 0))),
        ], events=[("attack", 0.5), ("endAttack", 0.95)]),
        clip("idle", 1.0, [timeline("seg1", angle=cycle(1.0, [0, 6])), timeline("head", angle=cycle(1.0, [0, -8]))]),
        clip("hide", 0.5, [timeline("worm", scale=vk((0, (1, 1)), (0.5, (0.01, 0.01)), curve="InQuad"))],
             events=[("endHide", 0.5)]),
        clip("die", 1.0, [
            timeline("worm", angle=ak((0, 0), (0.6, -60), curve="InQuad"), scale=vk((0, (1, 1)), (1.0, (0.6, 0.2)))),
            timeline("mound", scale=vk((0, (1, 1)), (1.0, (1.3, 0.6)))),
        ], events=[("startDie", 0.05), ("endDie", 1.0)]),
    ]
    return {"bones": bones, "animations": anims}


def small_worm_rig(name):
    c = dict(WORM)
    if name == "SmallWorm2":  # the ceiling grub: paler and spotted, so it reads against dark rock
        c.update({"skin": [0.5, 0.56, 0.34], "belly": [0.74, 0.78, 0.5], "dark": [0.28, 0.32, 0.18]})
    body = [ellipse((0.0, 0.22), (0.75, 0.42), c["skin"]), ellipse((0.0, 0.12), (0.6, 0.16), c["belly"]),
            circle((-0.2, 0.32), 0.05, c["dark"]), circle((0.0, 0.36), 0.05, c["dark"])]
    head = [circle((0.0, 0.0), 0.18, c["skin"]), circle((0.06, 0.06), 0.05, c["eye"]),
            circle((0.14, -0.04), 0.05, c["spit"])]
    bones = [
        bone("root"),
        bone("body", "root", z=2, shapes=body),
        bone("head", "body", (0.38, 0.24), z=3, shapes=head),
        bone("tail", "body", (-0.38, 0.18), z=1, shapes=[ellipse((-0.08, 0.0), (0.24, 0.16), darker(c["skin"], 0.9))]),
    ]
    anims = [
        clip("idle", 1.0, [timeline("body", scale=vcycle(1.0, [(1, 1), (1.04, 0.96)]))]),
        clip("fall", 0.4, [timeline("body", angle=cycle(0.4, [-10, 10])), timeline("tail", angle=cycle(0.4, [20, -20]))]),
        clip("groundDown", 0.3, [timeline("body", scale=vk((0, (1.3, 0.7)), (0.3, (1, 1)), curve="OutBack"))],
             events=[("endDown", 0.3)]),
        clip("run", 0.4, [timeline("body", scale=vcycle(0.4, [(1, 1), (1.18, 0.85)])),
                          timeline("head", offset=vcycle(0.4, [(0, 0), (0.06, -0.02)]))]),
        # Swells and shivers for 0.45 s, then bursts.
        clip("die", 0.55, [timeline("body", scale=vk((0, (1, 1)), (0.2, (1.2, 1.3)), (0.3, (1.1, 1.2)), (0.45, (1.5, 1.6)),
                                                      (0.5, (0.01, 0.01)))),
                           timeline("head", scale=vk((0, (1, 1)), (0.45, (1.3, 1.3)), (0.5, (0.01, 0.01))))],
             events=[("exp", 0.5)]),
    ]
    return {"bones": bones, "animations": anims}


def lair_rig():
    c = WORM
    nest = [poly([(-1.1, 0.0), (-0.9, 0.7), (-0.4, 1.2), (0.3, 1.25), (0.9, 0.8), (1.1, 0.0)], c["dirt"]),
            ellipse((-0.4, 0.55), (0.36, 0.3), [0.12, 0.08, 0.06]), ellipse((0.35, 0.75), (0.3, 0.26), [0.12, 0.08, 0.06]),
            ellipse((0.0, 0.25), (0.42, 0.28), [0.12, 0.08, 0.06]),
            circle((-0.4, 0.55), 0.07, c["eye"]), circle((0.35, 0.75), 0.06, c["eye"]),
            poly([(-0.8, 0.2), (-0.65, 0.75), (-0.55, 0.3)], c["dirtLight"]), poly([(0.6, 0.2), (0.8, 0.6), (0.85, 0.15)], c["dirtLight"])]
    slime = [ellipse((0.0, 0.05), (2.3, 0.2), darker(c["spit"], 0.7))]
    bones = [bone("root"), bone("slime", "root", z=1, shapes=slime), bone("nest", "root", z=2, shapes=nest)]
    anims = [
        clip("idle", 1.6, [timeline("nest", scale=vcycle(1.6, [(1, 1), (1.03, 1.06)]))]),
        clip("die", 0.9, [timeline("nest", scale=vk((0, (1, 1)), (0.3, (1.15, 0.8)), (0.9, (1.3, 0.15)), curve="InQuad"))],
             events=[("dieEvent", 0.3), ("endDie", 0.9)]),
    ]
    return {"bones": bones, "animations": anims}


# ================================================================ the tank

def tank_rig():
    hull, dark, tread, light = [0.36, 0.42, 0.3], [0.2, 0.24, 0.17], [0.16, 0.16, 0.16], [0.6, 0.64, 0.5]
    body = [poly([(-1.0, 0.35), (1.0, 0.35), (0.85, 0.8), (-0.9, 0.8)], hull), rect((0.0, 0.78), (1.7, 0.06), light),
            rect((-0.55, 0.55), (0.3, 0.12), dark)]
    treads = [rect((0.0, 0.2), (2.1, 0.36), tread)] + [circle((x, 0.2), 0.14, [0.34, 0.34, 0.32]) for x in (-0.8, -0.4, 0.0, 0.4, 0.8)]
    turret = [ellipse((0.0, 0.15), (0.9, 0.45), hull), rect((-0.1, 0.28), (0.3, 0.08), light),
              circle((-0.25, 0.2), 0.05, [1.0, 0.6, 0.2])]
    barrel = [rect((0.45, 0.0), (0.9, 0.14), dark), rect((0.92, 0.0), (0.12, 0.2), dark)]
    bones = [
        bone("root"),
        bone("treads", "root", z=1, shapes=treads),
        bone("body", "root", z=2, shapes=body),
        bone("turret", "body", (0.0, 0.8), z=3, shapes=turret),
        bone("barrel", "turret", (0.3, 0.2), 30, 0.95, 2, barrel),
    ]
    anims = [
        clip("idle", 1.0, [timeline("body", offset=vcycle(1.0, [(0, 0), (0, -0.015)]))]),
        clip("walk", 0.3, [timeline("treads", offset=vcycle(0.3, [(0, 0), (0, 0.02)])),
                           timeline("body", offset=vcycle(0.3, [(0, 0.01), (0, -0.01)]))]),
        # The barrel lifts and the hull settles for 0.45 s, then the shot kicks it back.
        clip("shot", 0.85, [
            timeline("barrel", angle=ak((0, 0), (0.45, 15), (0.5, 8), (0.85, 0)),
                     offset=vk((0, (0, 0)), (0.45, (0, 0)), (0.48, (-0.18, 0)), (0.85, (0, 0)))),
            timeline("body", angle=ak((0, 0), (0.45, -2), (0.5, 3), (0.85, 0))),
        ], events=[("shot", 0.46), ("endShot", 0.85)]),
        clip("die", 1.0, [
            timeline("turret", offset=vk((0, (0, 0)), (0.15, (-0.2, 0.8)), (0.5, (-0.5, 0.2)), curve="OutQuad"),
                     angle=ak((0, 0), (0.5, 80))),
            timeline("body", scale=vk((0, (1, 1)), (1.0, (1.05, 0.6)))),
        ], events=[("startDie", 0.05), ("endDie", 1.0)]),
    ]
    return {"bones": bones, "animations": anims}


# ================================================================ the feral enemy

def feral_rig():
    skin, hair, rag, claw, eye = [0.62, 0.5, 0.42], [0.3, 0.16, 0.2], [0.42, 0.34, 0.26], [0.92, 0.9, 0.82], [0.9, 1.0, 0.4]
    torso = [poly([(-0.18, 0.0), (0.22, 0.0), (0.3, 0.55), (-0.12, 0.6)], rag)]
    head = [circle((0.05, 0.05), 0.17, skin), circle((0.12, 0.07), 0.035, eye),
            poly([(0.1, 0.2), (-0.25, 0.25), (-0.55, 0.0), (-0.45, -0.3), (-0.15, -0.1)], hair)]
    hand = limb(0.42, 0.1, skin) + [poly([(0.42, 0.05), (0.62, 0.1), (0.44, -0.02)], claw),
                                    poly([(0.42, -0.02), (0.6, -0.08), (0.42, -0.06)], claw)]
    bones = [
        bone("root"),
        # Hunched forward on all but all fours: a low, wide silhouette with a trailing mane.
        bone("body", "root", (0.0, 0.62), -35, z=3, shapes=torso),
        bone("head", "body", (0.12, 0.6), 35, z=4, shapes=head),
        bone("legBack", "root", (-0.1, 0.65), -110, 0.66, 1, limb(0.66, 0.13, darker(skin, 0.8))),
        bone("legFront", "root", (0.08, 0.65), -70, 0.66, 5, limb(0.66, 0.14, skin)),
        bone("armBack", "body", (0.05, 0.5), -100, 0.42, 1, limb(0.42, 0.1, darker(skin, 0.8))),
        bone("armFront", "body", (0.2, 0.5), -60, 0.42, 6, hand),
    ]
    anims = [
        # Asleep: curled low, breathing slowly.
        clip("idle", 2.0, [timeline("body", angle=ak((0, 20)), offset=vcycle(2.0, [(0, -0.2), (0, -0.23)])),
                           timeline("head", angle=ak((0, -30)))]),
        clip("walk", 0.5, legs_walk(0.5, swing=35) + [
            timeline("armFront", angle=cycle(0.5, [30, -20])), timeline("armBack", angle=cycle(0.5, [-20, 30])),
            timeline("body", offset=vcycle(0.5, [(0, 0), (0, 0.06)])),
        ]),
        # Rears up with the claws high for 0.42 s, then rakes down.
        clip("attack", 0.7, [
            timeline("body", angle=ak((0, 0), (0.42, 30), (0.5, -15), (0.7, 0))),
            timeline("armFront", angle=ak((0, 0), (0.42, 150), (0.5, -30), (0.7, 0), curve="InOutQuad")),
        ], events=[("attack", 0.44), ("endAttack", 0.6)]),
        fall_and_fade(0.9, lean=-40),
    ]
    return {"bones": bones, "animations": anims}


def main():
    os.makedirs(OUT, exist_ok=True)
    rigs = {"Berseker": berseker_rig(), "BurrowWorm": burrow_rig(), "WormLair": lair_rig(), "Tank": tank_rig(),
            "Feral": feral_rig()}
    rigs.update({name: blade_rig(name) for name in BLADES})
    rigs.update({name: bomber_rig(name) for name in BOMBERS})
    rigs.update({name: small_worm_rig(name) for name in ("SmallWorm", "SmallWorm2")})
    for name, data in rigs.items():
        path = os.path.join(OUT, name + ".json")
        with open(path, "w") as f:
            write_rig(data, f)
        print("wrote", os.path.relpath(path))


if __name__ == "__main__":
    main()
