#!/usr/bin/env python3
"""Writes the flying enemies' and gun emplacements' rigs and templates.

    Rigs (Resources/Rigs/Flyers/):
      FlyWorm      the flying worm: a long segmented body on leathery wings ("FlyWorm")
      WormFollow   the following worm: a coiled body hanging from buzzing wings ("WormFlyFollow")
      Drone        the one-eyed drone under its rotor ("DroneOne")
      FlyBomber    the broad bomb carrier ("FlyBomber"; its bomb is a template child)
      Rocket       the rocket flyer, a swept wedge with a turning gun ("FlyShooterRocket")
      Tower        the gun tower with its mortar (placed "TowerEnemy")
      Turret       the turret that rises out of the ground (placed "Turret")
      Canon        the twin cannon's turning gun (placed "Canon"; the mount is drawn in the template)

    Templates (Resources/Templates/): the kinds above, their shots ("bulletTurret",
    "BulletFlyShooter", "Bullet Canon 1", "Bullet Drone", "BulletTower", "BombTowerLeft",
    "BombTowerRight"), the blasts ("ExpBulletTower", "DeadWorm") and "PoolTowerBullet".

Every animation and event name the components use is written here. The rigs are drawn facing
left (an enemy with a positive x scale faces left), origin at the body's centre for flyers and
between the feet for emplacements, y up. Run it after changing a look or a number:

    python3 tools/make_flyers.py
"""
import json
import os

from rigkit import ak, bone, circle, clip, darker, ellipse, poly, rect, timeline, vk, write_rig

HERE = os.path.dirname(os.path.abspath(__file__))
RES = os.path.join(HERE, "..", "Resources")
RIGS = os.path.join(RES, "Rigs", "Flyers")
TEMPLATES = os.path.join(RES, "Templates")

ENEMY_LAYER = 15
BULLET_LAYER = 16


def loop_keys(d, values, curve="InOutQuad", vec=False):
    n = len(values)
    pairs = [(d * i / n, v) for i, v in enumerate(values)] + [(d, values[0])]
    return vk(*pairs, curve=curve) if vec else ak(*pairs, curve=curve)


def save_rig(name, bones, animations):
    os.makedirs(RIGS, exist_ok=True)
    with open(os.path.join(RIGS, name + ".json"), "w") as f:
        write_rig({"bones": bones, "animations": animations}, f)


# ================================================================ rigs

def fly_worm():
    # Olive-green with ochre bands: a long low body, the widest silhouette of the flyers.
    skin, band, wing, eye = [0.5, 0.58, 0.28], [0.78, 0.62, 0.25], [0.36, 0.3, 0.22], [1.0, 0.9, 0.3]
    body = [ellipse((0.55, 0.0), (0.42, 0.3), skin), ellipse((0.22, 0.02), (0.48, 0.36), band),
            ellipse((-0.14, 0.03), (0.52, 0.4), skin)]
    head = [circle((0.0, 0.0), 0.24, skin), ellipse((-0.14, -0.1), (0.2, 0.12), darker(skin)),
            poly([(-0.2, -0.08), (-0.3, -0.2), (-0.12, -0.14)], [0.95, 0.92, 0.8]),
            circle((-0.08, 0.08), 0.07, eye), circle((-0.1, 0.08), 0.03, [0.15, 0.05, 0.0])]
    tail = [poly([(0.0, 0.1), (0.5, 0.0), (0.0, -0.1)], darker(skin, 0.85))]

    def wing_shapes(c):
        return [poly([(0.0, 0.0), (-0.35, 0.55), (0.0, 0.42), (0.3, 0.7), (0.5, 0.3), (0.62, 0.05)], c),
                poly([(0.0, 0.0), (-0.35, 0.55), (-0.28, 0.56)], darker(c, 0.6))]

    bones = [bone("root"), bone("wingFar", "root", (0.05, 0.12), z=1, shapes=wing_shapes(darker(wing, 0.7))),
             bone("body", "root", z=2, shapes=body), bone("tail", "body", (0.72, 0.0), z=2, shapes=tail),
             bone("head", "body", (-0.45, 0.05), z=3, shapes=head),
             bone("wingNear", "root", (0.0, 0.14), z=4, shapes=wing_shapes(wing))]
    d = 0.36
    fly = clip("fly", d, [timeline("wingNear", angle=loop_keys(d, [20, -45])),
                          timeline("wingFar", angle=loop_keys(d, [14, -38])),
                          timeline("body", offset=loop_keys(d, [(0, 0.05), (0, -0.05)], vec=True)),
                          timeline("tail", angle=loop_keys(d, [8, -8]))])
    dive = clip("flydown", 0.4, [timeline("wingNear", angle=ak((0, 50))), timeline("wingFar", angle=ak((0, 44))),
                                 timeline("root", angle=ak((0, 22))),
                                 timeline("head", angle=loop_keys(0.4, [0, -12], curve=None))])
    save_rig("FlyWorm", bones, [fly, dive])


def worm_follow():
    # Magenta-violet with a pale belly: a tall coil under small fast wings, a round open mouth.
    skin, belly, wing = [0.58, 0.26, 0.52], [0.86, 0.66, 0.74], [0.8, 0.88, 0.95, 0.65]
    coil = [circle((0.0, -0.55), 0.15, darker(skin)), circle((0.12, -0.36), 0.19, skin),
            circle((0.0, -0.14), 0.23, skin), ellipse((0.02, -0.14), (0.2, 0.3), belly)]
    head = [circle((0.0, 0.0), 0.28, skin), circle((-0.16, -0.02), 0.13, [0.25, 0.05, 0.12]),
            circle((-0.16, -0.02), 0.06, [1.0, 0.55, 0.3]),
            circle((0.02, 0.14), 0.07, [1.0, 1.0, 0.85]), circle((0.0, 0.14), 0.035, [0.1, 0.0, 0.1])]
    wings = [ellipse((0.3, 0.2), (0.55, 0.22), wing, angle=25), ellipse((-0.25, 0.24), (0.5, 0.2), wing, angle=-25)]
    bones = [bone("root"), bone("coil", "root", (0.0, -0.05), z=1, shapes=coil),
             bone("head", "root", (0.0, 0.18), z=2, shapes=head),
             bone("wings", "root", (0.05, 0.32), z=3, shapes=wings)]
    save_rig("WormFollow", bones, [clip("fly", 0.72, [
        timeline("wings", scale=loop_keys(0.72, [(1, 1), (1, 0.3)] * 3, curve=None, vec=True)),
        timeline("coil", angle=loop_keys(0.72, [10, -10])),
        timeline("head", angle=loop_keys(0.72, [-6, 6]))])])


def drone():
    # Gun-metal teal sphere, one big red eye, a rotor: round where the worms are long.
    shell, rim, eye = [0.34, 0.48, 0.52], [0.2, 0.28, 0.32], [1.0, 0.2, 0.15]
    body = [circle((0.0, 0.0), 0.42, shell), ellipse((0.0, -0.22), (0.7, 0.22), rim),
            rect((0.0, 0.4), (0.08, 0.2), rim), rect((0.32, -0.32), (0.06, 0.24), rim, angle=-20),
            rect((-0.32, -0.32), (0.06, 0.24), rim, angle=20)]
    eye_shapes = [circle((0.0, 0.0), 0.22, [0.12, 0.1, 0.1]), circle((0.0, 0.0), 0.15, eye),
                  circle((0.0, 0.0), 0.06, [1.0, 0.85, 0.6]), circle((0.05, 0.05), 0.03, [1, 1, 1])]
    rotor = [rect((0.0, 0.0), (1.1, 0.06), [0.75, 0.8, 0.82, 0.8]), circle((0.0, 0.0), 0.06, rim)]
    bones = [bone("root"), bone("body", "root", z=1, shapes=body),
             bone("eye", "body", (-0.12, 0.02), z=2, shapes=eye_shapes),
             bone("rotor", "body", (0.0, 0.52), z=3, shapes=rotor)]
    d = 0.6
    idle = clip("idle", d, [timeline("rotor", scale=loop_keys(d, [(1, 1), (0.2, 1)] * 4, curve=None, vec=True)),
                            timeline("body", offset=loop_keys(d, [(0, 0.04), (0, -0.04)], vec=True)),
                            timeline("eye", scale=loop_keys(d, [(1, 1), (1.12, 1.12)], vec=True))])
    save_rig("Drone", bones, [idle])


def fly_bomber():
    # A broad ochre beetle-blimp with stubby flapping fins; the bomb hangs beneath (a child).
    hull, stripe, fin = [0.62, 0.48, 0.24], [0.36, 0.24, 0.14], [0.45, 0.34, 0.2]
    body = [ellipse((0.0, 0.0), (1.6, 0.62), hull), rect((0.0, 0.0), (1.2, 0.1), stripe),
            ellipse((-0.6, 0.06), (0.36, 0.3), darker(hull, 0.8)), circle((-0.68, 0.08), 0.07, [1.0, 0.85, 0.3]),
            rect((0.0, -0.34), (0.3, 0.14), stripe)]
    fins = [poly([(0.0, 0.0), (0.3, 0.45), (0.55, 0.35), (0.35, 0.0)], fin)]
    bones = [bone("root"), bone("finFar", "root", (0.1, 0.22), z=1, shapes=[dict(s, color=darker(fin)) for s in fins]),
             bone("body", "root", z=2, shapes=body), bone("finNear", "root", (0.0, 0.2), z=3, shapes=fins)]
    d = 0.5
    fly = clip("fly", d, [timeline("finNear", angle=loop_keys(d, [15, -25])),
                          timeline("finFar", angle=loop_keys(d, [10, -20])),
                          timeline("body", angle=loop_keys(d, [2, -2]))])
    save_rig("FlyBomber", bones, [fly])


def rocket():
    # A steel-blue swept wedge with a red nose stripe; the gun is a template child so it can turn.
    hull, dark, stripe = [0.32, 0.4, 0.62], [0.18, 0.22, 0.36], [0.85, 0.3, 0.2]
    body = [poly([(-0.75, 0.0), (0.2, 0.32), (0.6, 0.3), (0.55, -0.2), (0.1, -0.24)], hull),
            poly([(0.1, 0.3), (0.55, 0.75), (0.7, 0.72), (0.5, 0.28)], dark),
            poly([(-0.75, 0.0), (-0.45, 0.11), (-0.42, -0.09)], stripe),
            ellipse((-0.2, 0.14), (0.3, 0.12), [0.7, 0.9, 1.0])]
    flame = [poly([(0.55, 0.1), (0.95, 0.04), (0.55, -0.14)], [1.0, 0.6, 0.15]),
             poly([(0.55, 0.04), (0.78, 0.0), (0.55, -0.08)], [1.0, 0.95, 0.6])]
    bones = [bone("root"), bone("body", "root", z=1, shapes=body), bone("flame", "body", z=0, shapes=flame)]
    d = 0.2
    fly = clip("fly", d, [timeline("flame", scale=loop_keys(d, [(1, 1), (1.3, 0.8)], curve=None, vec=True))])
    save_rig("Rocket", bones, [fly])


def tower():
    # A tall stone-grey tower with brass bands and a mortar on top: the tallest silhouette.
    stone, band, dark, glow = [0.44, 0.44, 0.4], [0.62, 0.5, 0.26], [0.24, 0.24, 0.22], [1.0, 0.55, 0.15]
    base = [poly([(-1.1, 0.0), (1.1, 0.0), (0.8, 3.6), (-0.8, 3.6)], stone),
            rect((0.0, 1.2), (2.0, 0.2), band), rect((0.0, 2.6), (1.7, 0.2), band),
            rect((-0.35, 0.5), (0.4, 1.0), dark), rect((0.4, 1.9), (0.3, 0.4), dark),
            rect((0.0, 3.7), (1.9, 0.3), darker(stone))]
    mortar = [rect((0.0, 0.25), (0.9, 0.55), dark), rect((-0.45, 0.55), (0.9, 0.42), darker(stone), angle=-30),
              circle((-0.82, 0.78), 0.17, [0.1, 0.1, 0.1])]
    lamp = [circle((0.0, 0.0), 0.14, glow), circle((0.0, 0.0), 0.06, [1.0, 0.95, 0.7])]
    bones = [bone("root"), bone("base", "root", z=1, shapes=base), bone("mortar", "base", (0.0, 3.85), z=2, shapes=mortar),
             bone("lamp", "base", (0.4, 1.9), z=3, shapes=lamp)]
    idle = clip("idle", 1.6, [timeline("lamp", scale=loop_keys(1.6, [(0.7, 0.7), (1.0, 1.0)], vec=True))])
    # A 0.6 s wind-up (mortar tilts back, lamp flares) before the shell; the bomb follows.
    shot = clip("shot", 1.2, [
        timeline("mortar", angle=ak((0, 0), (0.55, 12), (0.62, -8), (1.0, 0), curve="OutQuad"),
                 offset=vk((0, (0, 0)), (0.55, (0.05, -0.08)), (0.62, (0.1, 0.06)), (1.0, (0, 0)))),
        timeline("lamp", scale=vk((0, (1, 1)), (0.55, (2.2, 2.2)), (0.7, (1, 1))))],
        events=[("shot", 0.6), ("shotBom", 0.8), ("endShot", 1.2)])
    die = clip("die", 1.0, [timeline("base", angle=ak((0, 0), (0.3, -4), (1.0, -16), curve="InQuad"),
                                     offset=vk((0, (0, 0)), (1.0, (0, -1.6)), curve="InQuad")),
                            timeline("mortar", angle=ak((0, 0), (0.6, 50)), offset=vk((0, (0, 0)), (0.6, (0.5, 0.4))))],
               events=[("endDie", 1.0)])
    save_rig("Tower", bones, [idle, shot, die])


def turret():
    # A squat khaki bunker with a slit visor and a long barrel; it hides below ground level.
    armour, dark, visor = [0.5, 0.5, 0.3], [0.26, 0.26, 0.16], [1.0, 0.45, 0.15]
    hull = [poly([(-0.75, 0.0), (0.75, 0.0), (0.6, 0.9), (-0.6, 0.9)], armour),
            rect((0.0, 0.62), (0.8, 0.14), [0.15, 0.12, 0.1]), rect((0.0, 0.62), (0.6, 0.06), visor),
            rect((0.0, 0.15), (1.5, 0.12), dark)]
    barrel = [rect((-0.55, 0.0), (1.1, 0.2), dark), rect((-1.05, 0.0), (0.16, 0.28), darker(armour))]
    bones = [bone("root"), bone("hull", "root", (0.0, -1.05), z=1, shapes=hull),
             bone("barrel", "hull", (-0.3, 0.5), z=0, shapes=barrel)]
    down = [timeline("hull", offset=vk((0, (0, 0))))]
    up_pose = [timeline("hull", offset=vk((0, (0, 1.05))))]
    anims = [clip("idleDown", 1.0, down),
             clip("up", 0.5, [timeline("hull", offset=vk((0, (0, 0)), (0.5, (0, 1.05)), curve="OutQuad"))],
                  events=[("endUp", 0.5)]),
             clip("down", 0.5, [timeline("hull", offset=vk((0, (0, 1.05)), (0.5, (0, 0)), curve="InQuad"))],
                  events=[("endDown", 0.5)]),
             clip("idle", 1.0, up_pose),
             # The barrel draws back for 0.4 s before the shot, then kicks.
             clip("attack", 0.6, up_pose + [timeline("barrel", offset=vk((0, (0, 0)), (0.4, (0.18, 0)), (0.42, (-0.05, 0)),
                                                                         (0.6, (0, 0))))],
                  events=[("shot", 0.4), ("endShot", 0.6)])]
    save_rig("Turret", bones, anims)


def canon():
    # Two short dark-bronze barrels side by side on a round breech; it turns, it does not rise.
    bronze, dark = [0.52, 0.36, 0.22], [0.2, 0.15, 0.12]
    breech = [circle((0.0, 0.0), 0.42, bronze), circle((0.0, 0.0), 0.2, dark)]
    barrels = [rect((-0.6, 0.14), (1.0, 0.18), darker(bronze, 0.8)), rect((-0.6, -0.14), (1.0, 0.18), darker(bronze, 0.8)),
               rect((-1.08, 0.14), (0.12, 0.24), dark), rect((-1.08, -0.14), (0.12, 0.24), dark)]
    bones = [bone("root"), bone("barrels", "root", z=1, shapes=barrels), bone("breech", "root", z=2, shapes=breech)]
    idle = clip("idle", 1.0, [timeline("barrels", offset=vk((0, (0, 0))))])
    fire = clip("fire", 0.2, [timeline("barrels", offset=vk((0, (0.16, 0)), (0.2, (0, 0)), curve="OutQuad"))],
                events=[("shoot", 0.0)])
    save_rig("Canon", bones, [idle, fire])


# ================================================================ templates

def shapes(*items, layer="Default", order=0):
    s = {"shapes": list(items)}
    if layer != "Default":
        s["sortingLayer"] = layer
    if order:
        s["sortingOrder"] = order
    return {"type": "SpriteShape", "settings": s}


def clear_box(size, offset=(0.0, 0.0)):
    """What the camera sees of an enemy: its body's box, drawn clear, so sight follows the body."""
    return shapes(rect(offset, size, [0, 0, 0, 0]), order=-3)


def box(size, offset=(0.0, 0.0), trigger=True):
    return {"type": "BoxCollider2D", "settings": {"size": list(size), "offset": list(offset), "isTrigger": trigger}}


def health_bar(y, width=0.86):
    return {"name": "HealthBG", "position": [-width / 2 + 0.03, y], "active": False,
            "components": [shapes(rect((width / 2 - 0.03, 0), (width, 0.13), [0.08, 0.06, 0.06, 0.85]),
                                  layer="Foreground", order=10)],
            "children": [{"name": "HealthBar", "components": [
                shapes(rect((width / 2 - 0.03, 0), (width - 0.06, 0.08), [0.92, 0.18, 0.14, 1]),
                       layer="Foreground", order=11)]}]}


def hit_box(size, offset=(0.0, 0.0)):
    return {"name": "HitBox", "tag": "Enemy", "layer": ENEMY_LAYER,
            "components": [box(size, offset), {"type": "BoneTakeDamageEnemy", "settings": {}}]}


def skeleton(rig, animation, order=0):
    return {"name": "Skeleton", "components": [
        {"type": "PuppetAnimation", "settings": {"rig": "Flyers/" + rig, "animation": animation, "sortingOrder": order}}]}


def marker(y):
    return {"name": "PositionObj", "position": [0, y]}


def save_template(t):
    with open(os.path.join(TEMPLATES, t["name"] + ".json"), "w") as f:
        json.dump(t, f, indent=2)
        f.write("\n")


def flyer(name, kind, settings, rig, animation, body, bar_y, children=(), components=()):
    save_template({
        "name": name, "layer": ENEMY_LAYER,
        "components": [clear_box(body), box((body[0] * 0.7, body[1] * 0.7)), *components,
                       {"type": kind, "settings": settings}],
        "children": [skeleton(rig, animation), hit_box(body), health_bar(bar_y), marker(0.0), *children]})


def hot_shot(core, glow, length=0.34, width=0.14):
    """A shot: a hot glow with a bright core at its head, pointing along +x."""
    return [ellipse((-length * 0.2, 0), (length, width), glow), ellipse((0.0, 0), (length * 0.6, width * 0.6), core),
            circle((length * 0.28, 0), width * 0.3, [1, 1, 0.9, 1])]


def bullet(name, component, settings, look, size):
    save_template({"name": name, "tag": "EnemyBullet", "layer": BULLET_LAYER,
                   "components": [shapes(*look, layer="Foreground", order=6),
                                  {"type": component, "settings": settings}, box(size)]})


def bomb_look(fuse=True):
    out = [circle((0, 0), 0.22, [0.14, 0.12, 0.14]), circle((-0.07, 0.07), 0.06, [0.5, 0.5, 0.55]),
           rect((0, 0.24), (0.1, 0.08), [0.3, 0.28, 0.3])]
    if fuse:
        out += [circle((0.02, 0.32), 0.07, [1.0, 0.55, 0.1]), circle((0.02, 0.32), 0.035, [1, 1, 0.8])]
    return out


def blast(name, color, pool_return):
    comps = [{"type": "ParticleEmitter", "settings": {
        "looping": False, "duration": 0.05, "rate": 0, "burstCount": 18, "lifetime": 0.4, "lifetimeVariation": 0.3,
        "speed": 2.6, "speedVariation": 0.5, "spread": 360, "gravity": 0.0, "emitRadius": 0.1,
        "startColor": color + [1], "endColor": [color[0] * 0.8, color[1] * 0.3, color[2] * 0.3, 0],
        "startSize": 0.2, "endSize": 0.05, "capacity": 18, "sortingOrder": 2, "sortingLayer": "Effects"}}]
    comps.append(pool_return)
    save_template({"name": name, "components": comps})


def templates():
    flyer("FlyWorm", "BatEnemy", {"startHealth": 30, "speed": 3.0, "damageStart": 10, "parentHealth": "HealthBG",
                                  "healthBar": "HealthBG/HealthBar", "speedAttack": 1.6},
          "FlyWorm", "fly", (1.6, 0.7), 0.7)
    flyer("WormFlyFollow", "BatFollowEnemy", {"startHealth": 40, "speed": -1.2, "damageStart": 8,
                                              "parentHealth": "HealthBG", "healthBar": "HealthBG/HealthBar"},
          "WormFollow", "fly", (0.8, 1.2), 0.85,
          children=[{"name": "BoxDame", "layer": ENEMY_LAYER, "components": [
              box((0.6, 0.9), (0.0, -0.1)), {"type": "DamageEnemyBone", "settings": {"damageStart": 8}}]}])
    flyer("DroneOne", "DroneOneEyeFly", {"startHealth": 60, "speed": -1.4, "parentHealth": "HealthBG",
                                         "healthBar": "HealthBG/HealthBar"},
          "Drone", "idle", (1.0, 1.0), 0.8,
          children=[{"name": "PosBullet", "position": [-0.12, -0.05], "components": [
              {"type": "BulletPatternEmitter", "settings": {"pattern": "droneAimed", "pool": "BulletEnemyPool",
                                                           "template": "Bullet Drone", "targetTag": "HealPlayer",
                                                           "playOnEnable": False}}]}])
    flyer("FlyBomber", "FlyBoomer", {"startHealth": 40, "dxfTime": 2.4, "dySin": 0.4, "sinDx": 1.0,
                                     "parentBar": "HealthBG", "healthBar": "HealthBG/HealthBar",
                                     "checkSpeedStart": True},
          "FlyBomber", "fly", (1.6, 0.7), 0.65,
          children=[{"name": "PosBoom", "position": [0, -0.6]},
                    {"name": "Boom", "tag": "EnemyBullet", "layer": BULLET_LAYER, "position": [0, -0.6], "components": [
                        shapes(*bomb_look(), layer="Default", order=1),
                        {"type": "BoomFlyBoomer", "settings": {"damageStart": 15, "objPool": False}},
                        {"type": "CircleCollider2D", "settings": {"radius": 0.22, "isTrigger": True}}]},
                    {"name": "ParBom", "position": [0, -0.45], "active": False, "components": [
                        shapes(ellipse((0, 0), (0.7, 0.22), [1.0, 0.75, 0.3, 0.7]), layer="Effects")]}])
    flyer("FlyShooterRocket", "FlyShooterRocket", {"startHealth": 50, "dxfTime": 2.0, "dySin": 0.8, "sinDx": 1.1,
                                                   "parentBar": "HealthBG", "healthBar": "HealthBG/HealthBar",
                                                   "checkSpeedStart": True},
          "Rocket", "fly", (1.5, 0.8), 0.85,
          children=[{"name": "Gun", "position": [0.0, -0.3], "components": [
              shapes(rect((-0.3, 0), (0.6, 0.14), [0.16, 0.18, 0.26]), circle((0, 0), 0.12, [0.5, 0.55, 0.7]),
                     rect((-0.62, 0), (0.1, 0.2), [0.85, 0.3, 0.2]), order=2)],
                     "children": [{"name": "PosBullet", "position": [-0.7, 0.0]}]}])

    save_template({"name": "TowerEnemy", "layer": ENEMY_LAYER, "components": [
        clear_box((2.2, 4.3), (0, 2.15)),
        {"type": "TowerEnemy", "settings": {"startHealth": 400, "stBulletFollow": True}}],
        "children": [
            {"name": "Skeleton", "components": [
                {"type": "PuppetAnimation", "settings": {"rig": "Flyers/Tower", "animation": "idle"}}]},
            hit_box((1.8, 4.0), (0, 2.0)), health_bar(4.6, 1.6), marker(2.0),
            {"name": "PosBullet", "position": [-0.9, 4.7]},
            {"name": "Boundary", "layer": 8, "tag": "Ground", "components": [box((1.6, 3.6), (0, 1.8), trigger=False)]}]})
    save_template({"name": "Turret", "layer": ENEMY_LAYER, "components": [
        clear_box((1.6, 1.0), (0, 0.5)), {"type": "Turret", "settings": {}}],
        "children": [
            {"name": "Skeleton", "components": [
                {"type": "PuppetAnimation", "settings": {"rig": "Flyers/Turret", "animation": "idleDown",
                                                         "sortingOrder": -1}}]},
            dict(hit_box((1.4, 0.95), (0, 0.48)), active=False), health_bar(1.3, 1.1),
            dict(marker(0.5), active=False),
            {"name": "PosSpawBullet", "position": [-1.45, 0.5]}]})
    save_template({"name": "Canon", "components": [
        shapes(rect((0, 0.3), (1.2, 0.6), [0.3, 0.26, 0.22]), rect((0, 0.62), (0.8, 0.14), [0.2, 0.17, 0.14]),
               circle((0, 0.9), 0.3, [0.24, 0.2, 0.17]), order=-2)],
        "children": [{"name": "Gun", "layer": ENEMY_LAYER, "position": [0, 0.95], "components": [
            {"type": "PuppetAnimation", "settings": {"rig": "Flyers/Canon", "animation": "idle"}},
            box((1.0, 0.6)), {"type": "Canon", "settings": {}}, {"type": "CanonBody", "settings": {}}],
            "children": [hit_box((1.6, 0.8), (-0.3, 0)), health_bar(0.7), marker(0.0),
                         {"name": "PosSpawBullet1", "position": [-1.15, 0.14], "children": [
                             {"name": "Flash", "components": [shapes(*hot_shot([1, 0.9, 0.4, 1], [1, 0.5, 0.1, 0.8], 0.4, 0.3),
                                                                     layer="Effects")]}]},
                         {"name": "PosSpawBullet2", "position": [-1.15, -0.14], "children": [
                             {"name": "Flash", "components": [shapes(*hot_shot([1, 0.9, 0.4, 1], [1, 0.5, 0.1, 0.8], 0.4, 0.3),
                                                                     layer="Effects")]}]}]}]})

    # Shots: each hot, each with its own shape so a glance says where it came from.
    bullet("bulletTurret", "TurretBullet", {"speed": 7.0, "direction": [-1, 0], "damage": 8},
           hot_shot([1.0, 0.8, 0.3, 1], [1.0, 0.45, 0.1, 0.8], 0.42, 0.16), (0.3, 0.14))
    bullet("BulletFlyShooter", "TurretBullet", {"speed": 6.0, "direction": [1, 0], "damage": 8},
           [rect((-0.12, 0), (0.3, 0.1), [0.75, 0.78, 0.85, 1]), poly([(0.03, 0.05), (0.16, 0), (0.03, -0.05)], [0.9, 0.3, 0.2, 1]),
            poly([(-0.27, 0.06), (-0.5, 0), (-0.27, -0.06)], [1.0, 0.6, 0.15, 0.9]),
            circle((-0.3, 0), 0.04, [1, 1, 0.8, 1])], (0.34, 0.12))
    bullet("Bullet Canon 1", "TurretBullet", {"speed": 8.0, "direction": [-1, 0], "damage": 6},
           [circle((0, 0), 0.14, [1.0, 0.35, 0.15, 0.85]), circle((0, 0), 0.08, [1.0, 0.85, 0.45, 1]),
            circle((0, 0), 0.035, [1, 1, 0.9, 1])], (0.22, 0.22))
    bullet("Bullet Drone", "BulletGeneral", {"damage": 5},
           [circle((0, 0), 0.13, [1.0, 0.25, 0.45, 0.8]), circle((0, 0), 0.07, [1.0, 0.7, 0.8, 1]),
            circle((0, 0), 0.03, [1, 1, 1, 1])], (0.2, 0.2))

    # The shells and side bombs of the tower's local pools. An aimed shell's push (x32, 300) is
    # in the air about 1.9 s when it lands level with the player; this gravity gets it there from
    # a tower's mortar, about 4 units up.
    save_template({"name": "BulletTower", "tag": "EnemyBullet", "layer": BULLET_LAYER, "components": [
        shapes(circle((0, 0), 0.24, [0.2, 0.18, 0.16]), circle((0, 0), 0.17, [1.0, 0.45, 0.1, 0.9]),
               circle((0, 0), 0.09, [1.0, 0.9, 0.5]), rect((0.0, 0.0), (0.5, 0.06), [0.2, 0.18, 0.16]),
               layer="Foreground", order=6),
        {"type": "Rigidbody2D", "settings": {"bodyType": "Dynamic", "mass": 1.0, "gravityScale": 0.75,
                                             "angularDrag": 2.0}},
        {"type": "CircleCollider2D", "settings": {"radius": 0.22, "isTrigger": True}},
        {"type": "BulletTowerBoss", "settings": {"damage": 12}}]})
    for side, vx in (("Left", -3.5), ("Right", 3.5)):
        save_template({"name": "BombTower" + side, "tag": "EnemyBullet", "layer": BULLET_LAYER, "components": [
            shapes(*bomb_look(), layer="Foreground", order=6),
            {"type": "BoomFlyBoomer", "settings": {"damageStart": 10, "objPool": False,
                                                   "launchVelocity": [vx, 2.5], "launchGravity": 1.0}},
            {"type": "CircleCollider2D", "settings": {"radius": 0.22, "isTrigger": True}}]})
    blast("ExpBulletTower", [1.0, 0.6, 0.2], {"type": "DestroyByTime", "settings": {"time": 0.5, "userSetActive": True}})
    blast("DeadWorm", [0.7, 0.8, 0.35], {"type": "DestroyEffect", "settings": {"particlePool": True, "setTime": 0.6}})
    pool = {"name": "PoolTowerBullet", "components": [{"type": "PoolTowerBullet", "settings": {}}], "children": []}
    for child, tmpl, n in (("bullet", "BulletTower", 6), ("expbullet", "ExpBulletTower", 6),
                           ("bomtowerLeft", "BombTowerLeft", 3), ("bomtowerRight", "BombTowerRight", 3)):
        pool["children"].append({"name": child, "components": [
            {"type": "NewObjectPoolerScript", "settings": {"pooledObject": tmpl, "pooledAmout": n, "willGrow": True}}]})
    save_template(pool)


if __name__ == "__main__":
    fly_worm()
    worm_follow()
    drone()
    fly_bomber()
    rocket()
    tower()
    turret()
    canon()
    templates()
