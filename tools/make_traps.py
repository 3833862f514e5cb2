#!/usr/bin/env python3
"""Writes the traps', hazards', platforms' and crates' rigs and templates.

    Rigs (Resources/Rigs/Traps/):
      Jaw          the jaw trap: two toothed iron jaws on a spring plate ("TrapSlow")
      Mine         the fused mine: a squat drum whose fuse burns down ("TrapExpTime")
      Ledge        the breakable stone ledge: shakes, cracks, falls apart ("PlatformBreak")
    Frames (Resources/Rigs/Frames/):
      spikes       the spike strip: up (event "SetStart"), down (event "SetBox") ("TrapDamage")

    Templates (Resources/Templates/): "TrapDamage", "TrapExp" (a powder barrel), "TrapExpTime",
    "TrapSlow", "HealthBoxTrap", "LazeTrap", "PlatformBreak", "MovingPlatform", "BoxWood".

Every animation and event name the components use is written here. Hazards are drawn in warning
colours (rust-red iron, hazard yellow, glowing fuses) so they read apart from the enemies at a
glance; platforms in the terrain's stone greys. Origin between the feet, y up. Run it after
changing a look or a number:

    python3 tools/make_traps.py
"""
import json
import os

from rigkit import ak, bone, circle, clip, darker, ellipse, poly, rect, timeline, vk, write_rig

HERE = os.path.dirname(os.path.abspath(__file__))
RES = os.path.join(HERE, "..", "Resources")
RIGS = os.path.join(RES, "Rigs", "Traps")
FRAMES = os.path.join(RES, "Rigs", "Frames")
TEMPLATES = os.path.join(RES, "Templates")

GROUND_LAYER, TRIGGER_LAYER, ENEMY_LAYER = 8, 10, 15
IRON, RUST, HAZARD, DARK = [0.42, 0.4, 0.4], [0.62, 0.26, 0.16], [0.98, 0.78, 0.12], [0.14, 0.12, 0.12]


def save_rig(name, bones, animations):
    os.makedirs(RIGS, exist_ok=True)
    with open(os.path.join(RIGS, name + ".json"), "w") as f:
        write_rig({"bones": bones, "animations": animations}, f)


def save_template(t):
    with open(os.path.join(TEMPLATES, t["name"] + ".json"), "w") as f:
        json.dump(t, f, indent=2)
        f.write("\n")


def comp(kind, **settings):
    return {"type": kind, "settings": settings}


# ================================================================ rigs

def jaw():
    # Two rust-red jaws with pale teeth, hinged on a hazard-yellow plate: wide open it is a flat
    # "V" on the ground, shut it stands up as a toothed arch.
    def jaw_shapes(up):
        # The left jaw is the right one turned half round, so its teeth are drawn the other way up.
        k = 1 if up else -1
        teeth = [poly([(0.08 + i * 0.16, 0.0), (0.16 + i * 0.16, 0.16 * k), (0.24 + i * 0.16, 0.0)],
                      [0.92, 0.9, 0.82]) for i in range(4)]
        return [rect((0.38, -0.04 * k), (0.76, 0.1), RUST), rect((0.38, -0.1 * k), (0.76, 0.04), darker(RUST))] + teeth
    plate = [rect((0.0, 0.04), (0.5, 0.08), HAZARD), rect((0.0, 0.04), (0.12, 0.08), DARK),
             circle((0.0, 0.1), 0.07, IRON)]
    bones = [bone("root"), bone("plate", "root", z=1, shapes=plate),
             bone("jawLeft", "root", (-0.05, 0.1), angle=172, z=2, shapes=jaw_shapes(False)),
             bone("jawRight", "root", (0.05, 0.1), angle=8, z=3, shapes=jaw_shapes(True))]
    idle = clip("idle", 1.2, [timeline("plate", scale=vk((0, (1, 1)), (0.6, (1.06, 1)), (1.2, (1, 1))))])
    snap = clip("clamp", 0.5, [timeline("jawLeft", angle=ak((0, 0), (0.08, -78), (0.16, -70), curve="OutQuad")),
                               timeline("jawRight", angle=ak((0, 0), (0.08, 78), (0.16, 70), curve="OutQuad")),
                               timeline("plate", offset=vk((0, (0, 0)), (0.08, (0, -0.04)), (0.2, (0, 0))))])
    save_rig("Jaw", bones, [idle, snap])


def mine():
    # A squat iron drum banded in hazard yellow, a fuse with a spark on top; lit, the spark
    # races down and the drum swells before it bursts.
    drum = [rect((0.0, 0.3), (0.7, 0.6), IRON), rect((0.0, 0.3), (0.72, 0.14), HAZARD),
            rect((0.0, 0.3), (0.2, 0.14), DARK), rect((0.0, 0.62), (0.5, 0.06), darker(IRON))]
    fuse = [rect((0.0, 0.14), (0.05, 0.28), [0.3, 0.22, 0.12])]
    spark = [circle((0.0, 0.0), 0.09, [1.0, 0.55, 0.1]), circle((0.0, 0.0), 0.045, [1.0, 0.95, 0.6])]
    bones = [bone("root"), bone("drum", "root", z=1, shapes=drum), bone("fuse", "drum", (0.0, 0.64), z=2, shapes=fuse),
             bone("spark", "fuse", (0.0, 0.3), z=3, shapes=spark)]
    idle = clip("idle", 0.6, [timeline("spark", scale=vk((0, (0.7, 0.7)), (0.3, (1.1, 1.1)), (0.6, (0.7, 0.7))))])
    lit = clip("exp", 1.4, [timeline("spark", offset=vk((0, (0, 0)), (1.2, (0, -0.28))),
                                     scale=vk((0, (1.2, 1.2)), (0.1, (2.0, 2.0)), (0.2, (1.2, 1.2)), (0.3, (2.0, 2.0)),
                                              (0.4, (1.2, 1.2)), (1.4, (2.4, 2.4)))),
                            timeline("drum", scale=vk((0, (1, 1)), (0.9, (1, 1)), (1.4, (1.25, 1.2)), curve="InQuad"))],
               events=[("box", 0.9), ("Explore", 1.4)])
    save_rig("Mine", bones, [idle, lit])


def ledge():
    # A stone ledge with a mossy top and a visible crack line: it shakes, then falls apart in
    # three chunks.
    stone, moss, crack = [0.5, 0.47, 0.42], [0.36, 0.5, 0.28], [0.2, 0.18, 0.16]

    def chunk(x0, x1):
        return [rect(((x0 + x1) / 2, -0.2), (x1 - x0, 0.4), stone), rect(((x0 + x1) / 2, -0.02), (x1 - x0, 0.06), moss)]
    cracks = [poly([(-0.5, 0.0), (-0.44, -0.2), (-0.52, -0.4), (-0.48, -0.4), (-0.4, -0.2), (-0.46, 0.0)], crack),
              poly([(0.52, 0.0), (0.58, -0.18), (0.5, -0.4), (0.55, -0.4), (0.62, -0.2), (0.56, 0.0)], crack)]
    bones = [bone("root"), bone("left", "root", z=1, shapes=chunk(-1.5, -0.48)),
             bone("middle", "root", z=1, shapes=chunk(-0.48, 0.55)), bone("right", "root", z=1, shapes=chunk(0.55, 1.5)),
             bone("cracks", "root", z=2, shapes=cracks)]
    idle = clip("idle", 1.0, [timeline("middle", offset=vk((0, (0, 0)), (1.0, (0, 0))))])
    shake = clip("shake", 0.16, [timeline("root", offset=vk((0, (0, 0)), (0.04, (0.05, -0.02)), (0.08, (0, 0)),
                                                                (0.12, (-0.05, -0.02)), (0.16, (0, 0))))])
    fall = clip("break", 0.8, [
        timeline("left", offset=vk((0, (0, 0)), (0.8, (-0.3, -3.0)), curve="InQuad"), angle=ak((0, 0), (0.8, 40))),
        timeline("middle", offset=vk((0, (0, 0)), (0.8, (0, -3.6)), curve="InQuad"), angle=ak((0, 0), (0.8, -15))),
        timeline("right", offset=vk((0, (0, 0)), (0.8, (0.3, -3.2)), curve="InQuad"), angle=ak((0, 0), (0.8, -35))),
        timeline("cracks", scale=vk((0, (1, 1)), (0.1, (0, 0))))], events=[("endBreak", 0.8)])
    save_rig("Ledge", bones, [idle, shake, fall])


def spikes():
    # Steel spikes on a rust-red strip with hazard stripes; up they gleam, down only their tips
    # show. The two frame events drive the trap's cycle.
    base = [rect((0.0, 0.06), (1.6, 0.12), RUST)] + [
        poly([(-0.8 + i * 0.4, 0.12), (-0.6 + i * 0.4, 0.12), (-0.7 + i * 0.4, 0.02)], HAZARD) for i in range(4)]

    def row(h, c):
        return [poly([(-0.76 + i * 0.2, 0.12), (-0.66 + i * 0.2, 0.12 + h), (-0.56 + i * 0.2, 0.12)], c) for i in range(8)]
    up = base + row(0.5, [0.82, 0.84, 0.88]) + [poly([(-0.7, 0.2), (-0.66, 0.56), (-0.68, 0.2)], [1, 1, 1])]
    half = base + row(0.25, [0.7, 0.72, 0.76])
    down = base + row(0.06, [0.5, 0.52, 0.56])
    data = {
        "start": "up",
        "states": [
            {"name": "up", "frameRate": 20, "loop": False,
             "frames": [{"shapes": half}, {"shapes": up, "event": "SetStart"}]},
            {"name": "down", "frameRate": 20, "loop": False,
             "frames": [{"shapes": half}, {"shapes": down, "event": "SetBox"}]},
        ],
        "transitions": [{"from": "up", "to": "down", "trigger": "off"}, {"from": "down", "to": "up", "trigger": "start"}],
        "triggers": ["off", "start"],
    }
    with open(os.path.join(FRAMES, "spikes.json"), "w") as f:
        json.dump(data, f, separators=(", ", ": "))
        f.write("\n")


# ================================================================ templates

def clear_body(size, offset=(0.0, 0.0)):
    """An invisible box the size of the thing, so it is seen (and its visibility reported)."""
    return comp("SpriteShape", shapes=[rect(offset, size, [0, 0, 0, 0])], sortingOrder=-5)


def bar_child(height):
    """What is left of a shootable hazard's hit points, a hazard-yellow bar above it."""
    return {"name": "HealthBar", "position": [0, height], "components": [
        comp("SpriteShape", shapes=[rect((0, 0), (0.7, 0.08), HAZARD)], sortingLayer="Foreground", sortingOrder=11)]}


def templates():
    save_template({"name": "TrapDamage", "layer": TRIGGER_LAYER, "components": [
        comp("BoxCollider2D", size=[1.5, 0.5], offset=[0, 0.3], isTrigger=True),
        comp("FrameAnimator", controller="Frames/spikes", sortingOrder=2),
        comp("TrapDamage", health=10)]})
    save_template({"name": "TrapExp", "tag": "Enemy", "layer": ENEMY_LAYER, "components": [
        comp("BoxCollider2D", size=[0.7, 0.95], offset=[0, 0.48], isTrigger=True),
        comp("SpriteShape", art="Props/barrel_explosive", size=[0.75, 1.0], sortingOrder=2),
        comp("TrapExp", health=15, healthTrap=20)], "children": [bar_child(1.2)]})
    save_template({"name": "TrapExpTime", "tag": "Enemy", "layer": ENEMY_LAYER, "components": [
        comp("BoxCollider2D", size=[0.8, 0.8], offset=[0, 0.4], isTrigger=True),
        comp("PuppetAnimation", rig="Traps/Mine", animation="idle", sortingOrder=2),
        comp("TrapExpTime", health=18, healthTrap=15)],
        "children": [bar_child(1.1)]})
    save_template({"name": "TrapSlow", "layer": TRIGGER_LAYER, "components": [
        comp("BoxCollider2D", size=[0.9, 0.5], offset=[0, 0.25], isTrigger=True),
        comp("PuppetAnimation", rig="Traps/Jaw", animation="idle", sortingOrder=2),
        comp("TrapSlow", health=6, time=2, stunType=0)]})
    save_template({"name": "HealthBoxTrap", "layer": TRIGGER_LAYER, "components": [
        comp("BoxCollider2D", size=[1.0, 1.0], isTrigger=True),
        comp("HealthBoxTrap")]})
    # The emitter is seen first; its beam (the child) is switched on 2 s later.
    emitter = [rect((0, 0.3), (0.5, 0.6), IRON), rect((0, 0.3), (0.52, 0.12), HAZARD),
               circle((-0.28, 0.42), 0.1, [1.0, 0.2, 0.15]), circle((-0.28, 0.42), 0.04, [1, 0.9, 0.8])]
    save_template({"name": "LazeTrap", "components": [
        comp("SpriteShape", shapes=emitter, sortingOrder=2),
        comp("SetActiveLazeTrap")],
        "children": [{"name": "Laze", "active": False, "position": [-0.3, 0.42], "rotation": 180, "components": [
            comp("LineLaser", maxLength=6.0, layers=["Ground", "HealPlayer"], width=0.22, coreWidth=0.07)]}]})
    save_template({"name": "PlatformBreak", "tag": "Ground", "layer": GROUND_LAYER, "components": [
        comp("BoxCollider2D", size=[3.0, 0.4], offset=[0, -0.2]),
        comp("Rigidbody2D", bodyType="Kinematic"),
        comp("PuppetAnimation", rig="Traps/Ledge", animation="idle", sortingOrder=1),
        comp("PlatformBreak", timeBreak=0.8)],
        "children": [{"name": "CheckPlayer", "layer": TRIGGER_LAYER, "components": [
            comp("BoxCollider2D", size=[2.8, 0.3], offset=[0, 0.15], isTrigger=True),
            comp("PlatformCheckPlayer")]}]})
    slab = [rect((0, -0.2), (3.0, 0.4), [0.46, 0.44, 0.5]), rect((0, -0.03), (3.0, 0.06), HAZARD),
            rect((-1.2, -0.2), (0.2, 0.3), DARK), rect((1.2, -0.2), (0.2, 0.3), DARK)]
    save_template({"name": "MovingPlatform", "tag": "Ground", "layer": GROUND_LAYER, "components": [
        comp("BoxCollider2D", size=[3.0, 0.4], offset=[0, -0.2]),
        comp("Rigidbody2D", bodyType="Kinematic"),
        comp("SpriteShape", shapes=slab, sortingOrder=1),
        comp("MoveToPos", posLeft=[0, 0], posRight=[5, 0], speed=1.5)],
        "children": [{"name": "RideZone", "tag": "StoneMove", "layer": TRIGGER_LAYER, "components": [
            comp("BoxCollider2D", size=[3.0, 0.2], offset=[0, 0.1], isTrigger=True)]}]})
    save_template({"name": "BoxWood", "tag": "Ground", "layer": GROUND_LAYER, "components": [
        comp("BoxCollider2D", size=[0.96, 0.96], offset=[0, 0.5]),
        comp("Rigidbody2D", bodyType="Kinematic", fixedRotation=True),
        comp("BoxWood", healthBox=10, numberCoin=2, stSpawItem=True, nbPercent=100, listItem=["ItemHealth"])],
        "children": [
            # The crate stands on its origin, as its colliders do: the picture is centred half a unit up.
            {"name": "Box", "position": [0, 0.5], "components": [comp("SpriteShape", art="Props/crate_breakable", size=[1.0, 1.0])]},
            {"name": "HitBox", "tag": "Enemy", "layer": ENEMY_LAYER, "components": [
                comp("BoxCollider2D", size=[0.9, 0.9], offset=[0, 0.5], isTrigger=True),
                comp("BoneTakeDamageEnemy")]},
            {"name": "Barrier", "position": [0, 0.1], "components": [
                clear_body([1.0, 0.1]), comp("BarrierScript", checkGround=[0, -0.22])]}]})


if __name__ == "__main__":
    jaw()
    mine()
    ledge()
    spikes()
    templates()
