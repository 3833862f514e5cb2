"""What the rig generators share: shapes drawn in a bone's space, animation keys, and the writer
that puts one bone, slot or picture per line (and one line per animated bone) so a diff reads."""
import json


def _r(v, digits=4):
    return round(v, digits)


def rect(pos, size, color, angle=0.0):
    s = {"shape": "rect", "position": [_r(pos[0]), _r(pos[1])], "size": [_r(size[0]), _r(size[1])],
         "color": list(color)}
    if angle:
        s["angle"] = angle
    return s


def circle(pos, radius, color):
    return {"shape": "circle", "position": [_r(pos[0]), _r(pos[1])], "radius": _r(radius), "color": list(color)}


def ellipse(pos, size, color, angle=0.0):
    s = {"shape": "ellipse", "position": [_r(pos[0]), _r(pos[1])], "size": [_r(size[0]), _r(size[1])],
         "color": list(color)}
    if angle:
        s["angle"] = angle
    return s


def poly(points, color):
    return {"shape": "polygon", "points": [[_r(x), _r(y)] for x, y in points], "color": list(color)}


def darker(c, f=0.72):
    """The colour darkened; an alpha, when given, stays."""
    return [round(x * f, 3) for x in c[:3]] + list(c[3:])


def ak(*pairs, curve=None):
    """Angle keys from (time, value) pairs."""
    keys = []
    for t, v in pairs:
        k = {"time": _r(t), "value": round(v, 3)}
        if curve:
            k["curve"] = curve
        keys.append(k)
    return keys


def vk(*pairs, curve=None):
    """Offset or scale keys from (time, (x, y)) pairs."""
    keys = []
    for t, v in pairs:
        k = {"time": _r(t), "value": [_r(v[0]), _r(v[1])]}
        if curve:
            k["curve"] = curve
        keys.append(k)
    return keys


def timeline(bone, angle=None, offset=None, scale=None):
    t = {"bone": bone}
    if angle is not None:
        t["angle"] = angle
    if offset is not None:
        t["offset"] = offset
    if scale is not None:
        t["scale"] = scale
    return t


def bone(name, parent=None, position=(0.0, 0.0), angle=0.0, z=0, shapes=None, length=0.0):
    b = {"name": name}
    if parent:
        b["parent"] = parent
    if position != (0.0, 0.0):
        b["position"] = [round(position[0], 4), round(position[1], 4)]
    if angle:
        b["angle"] = angle
    if length:
        b["length"] = length
    if z:
        b["z"] = z
    if shapes:
        b["shapes"] = shapes
    return b


def clip(name, duration, bones, events=None):
    c = {"name": name, "duration": duration, "bones": bones}
    if events:
        c["events"] = [{"name": n, "time": t} for n, t in events]
    return c


def compact(value):
    return json.dumps(value, separators=(", ", ": "))


def write_rig(data, f):
    sections = []
    for key in ("bones", "slots", "pictures"):
        if data.get(key):
            lines = ",\n".join("    " + compact(item) for item in data[key])
            sections.append(f'  "{key}": [\n{lines}\n  ]')
    clips = []
    for c in data["animations"]:
        head = compact({k: c[k] for k in ("name", "duration")})[:-1]
        body = ",\n".join("        " + compact(t) for t in c["bones"])
        parts = [head, f', "bones": [\n{body}\n      ]']
        for key in ("slots", "events"):
            if key in c:
                parts.append(f', "{key}": {compact(c[key])}')
        clips.append("    " + "".join(parts) + "}")
    sections.append('  "animations": [\n' + ",\n".join(clips) + "\n  ]")
    f.write("{\n" + ",\n".join(sections) + "\n}\n")
