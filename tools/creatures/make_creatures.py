#!/usr/bin/env python3
"""Writes the wyvern, the training dummy and the hidden pig: their pictures,
catalogue icons, templates and sounds (a wyvern's cry and the dummy's thud of
straw, synthesised from a fixed seed).

Run from the repository root after changing a shape, a colour or a recipe:
    python3 tools/creatures/make_creatures.py
"""
import json
import math
import os
import random
import struct
import wave

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
STYLE = ('  <style>.k{stroke:#2b2118;stroke-width:3;stroke-linejoin:round;stroke-linecap:round}'
         '.d{stroke-width:2;stroke-linecap:round;stroke-linejoin:round;fill:none}</style>\n')


def write(path, text):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        f.write(text)


def svg(w, h, body, comment):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f'  <!-- {comment} -->\n{STYLE}{body}</svg>\n')


def icon(w, h, body, name):
    s = min(104 / max(w, h), 3.2)
    line = 1.2 / s
    styled = STYLE.replace("stroke-width:3", f"stroke-width:{3 * line:.2f}").replace("stroke-width:2", f"stroke-width:{2 * line:.2f}")
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">\n'
            f'  <!-- Catalogue icon of the {name}, made by tools/creatures/make_creatures.py. -->\n{styled}'
            f'  <g transform="translate(64 64) scale({s:.4f}) translate({-w / 2} {-h / 2})">\n{body}  </g>\n</svg>\n')


# ---- pictures --------------------------------------------------------------------------------

WYVERN = (110, 64,
          '  <path d="M 8 38 Q 20 30 34 36 L 30 42 Q 18 40 8 38 Z" fill="#4f7a3a" class="k"/>\n'  # tail
          '  <path d="M 40 30 Q 44 2 66 6 Q 58 18 60 30 Z" fill="#7fae5a" class="k"/>\n'  # back wing
          '  <ellipse cx="54" cy="38" rx="24" ry="11" fill="#5c8f43" class="k"/>\n'  # body
          '  <path d="M 38 42 Q 54 48 70 42" class="d" stroke="#a8cf7a"/>\n'
          '  <path d="M 72 32 Q 84 20 96 24 L 104 30 Q 96 34 86 36 Q 78 40 72 40 Z" fill="#5c8f43" class="k"/>\n'  # neck and head
          '  <circle cx="93" cy="27" r="2.5" fill="#ffe08a" stroke="#2b2118" stroke-width="1.5"/>\n'
          '  <path d="M 88 22 L 92 14 L 94 22" fill="#d8d2c4" class="k" stroke-width="2"/>\n'  # horn
          '  <path d="M 50 32 Q 60 4 84 10 Q 72 20 70 34 Z" fill="#a8cf7a" class="k"/>\n'  # front wing
          '  <path d="M 58 26 L 74 14 M 62 30 L 78 20" class="d" stroke="#4f7a3a"/>\n'
          '  <path d="M 48 48 L 46 56 M 62 48 L 62 56" class="d" stroke="#2b2118" stroke-width="4"/>\n')

CANVAS, CANVAS_SHADE, STITCH = "#d8c9a3", "#b3a27a", "#7a5230"


def canvas_part(w, h, r, extra=""):
    return (f'  <rect x="2" y="2" width="{w - 4}" height="{h - 4}" rx="{r}" fill="{CANVAS}" class="k"/>\n'
            f'  <rect x="{w * 0.62:.1f}" y="4" width="{w * 0.3:.1f}" height="{h - 8}" rx="{r * 0.6:.1f}" fill="{CANVAS_SHADE}" opacity="0.6"/>\n'
            f'  <path d="M {w / 2:.1f} 6 V {h - 6}" class="d" stroke="{STITCH}" stroke-dasharray="3 4"/>\n' + extra)


# name, shape (w, h in metres, or radius), centre relative to the body centre, joint anchor, limits, order
DUMMY_PARTS = [
    dict(name="Head", circle=0.16, c=(0.0, 0.48), anchor=(0.0, 0.32), limits=(-30, 30), order=6),
    dict(name="ArmBack", box=(0.1, 0.5), c=(-0.02, 0.05), anchor=(-0.02, 0.27), limits=(-150, 150), order=2),
    dict(name="ArmFront", box=(0.1, 0.5), c=(0.02, 0.05), anchor=(0.02, 0.27), limits=(-150, 150), order=8),
    dict(name="LegBack", box=(0.13, 0.76), c=(-0.05, -0.68), anchor=(-0.05, -0.3), limits=(-40, 90), order=3),
    dict(name="LegFront", box=(0.13, 0.76), c=(0.05, -0.68), anchor=(0.05, -0.3), limits=(-40, 90), order=7),
]
DUMMY_BODY = (0.34, 0.62)


def dummy_picture(part):
    if "circle" in part:
        d = int(part["circle"] * 2 * 100) + 4
        cx = d / 2
        return d, d, (f'  <circle cx="{cx}" cy="{cx}" r="{cx - 2}" fill="{CANVAS}" class="k"/>\n'
                      f'  <path d="M {cx - 6} {cx - 4} l 5 5 m 0 -5 l -5 5 M {cx + 6} {cx - 4} l 5 5 m 0 -5 l -5 5" class="d" stroke="{STITCH}"/>\n'
                      f'  <path d="M {cx - 8} {cx + 8} H {cx + 10}" class="d" stroke="{STITCH}" stroke-dasharray="3 3"/>\n')
    w, h = (int(v * 100) + 4 for v in part["box"])
    return w, h, canvas_part(w, h, min(w, h) / 2 - 2)


def dummy_body_picture():
    w, h = (int(v * 100) + 4 for v in DUMMY_BODY)
    target = (f'  <circle cx="{w / 2}" cy="{h * 0.4:.1f}" r="10" fill="#8a3e3e" class="k" stroke-width="2"/>\n'
              f'  <circle cx="{w / 2}" cy="{h * 0.4:.1f}" r="4" fill="{CANVAS}"/>\n')
    return w, h, canvas_part(w, h, 10, target)


BUSH = (130, 80,
        '  <path d="M 6 76 Q 0 50 20 44 Q 18 18 46 20 Q 60 0 82 16 Q 110 8 114 36 Q 132 42 124 76 Z" fill="#5c7a3e" class="k"/>\n'
        '  <path d="M 24 50 Q 40 36 58 44 M 70 34 Q 88 26 104 40" class="d" stroke="#43592d"/>\n'
        '  <path d="M 30 30 Q 40 24 50 26" class="d" stroke="#8fb266" stroke-width="4"/>\n')


def write_pictures():
    w, h, body = WYVERN
    write("assets/sprites/animals/Wyvern.svg", svg(w, h, body, "A small wyvern, 1.1 x 0.64 units, flying to the right."))
    write("assets/sprites/icons/Wyvern.svg", icon(w, h, body, "wyvern"))
    for part in DUMMY_PARTS:
        pw, ph, pbody = dummy_picture(part)
        write(f"assets/sprites/animals/Dummy/{part['name']}.svg", svg(pw, ph, pbody, f"The training dummy's {part['name']}."))
    bw, bh, bbody = dummy_body_picture()
    write("assets/sprites/animals/Dummy/Body.svg", svg(bw, bh, bbody, "The training dummy's body with its target."))
    # The icon: the parts put together standing.
    placed = ""
    ox, oy = 40, 10  # icon picture origin: body centre at (ox + 20, oy + 60)
    cx, cy = 60, 70
    for part in sorted(DUMMY_PARTS + [dict(name="Body", c=(0, 0), order=5)], key=lambda p: p["order"]):
        if part["name"] == "Body":
            pw, ph, pbody = bw, bh, bbody
        else:
            pw, ph, pbody = dummy_picture(part)
        x = cx + part["c"][0] * 100 - pw / 2
        y = cy - part["c"][1] * 100 - ph / 2
        placed += f'  <g transform="translate({x:.1f} {y:.1f})">\n{pbody}  </g>\n'
    write("assets/sprites/icons/Dummy.svg", icon(120, 180, placed, "training dummy"))
    w, h, body = BUSH
    write("assets/sprites/props/HiddenPigBush.svg", svg(w, h, body, "A bush, 1.3 x 0.8 units, a pig's hiding place."))
    peek = ('  <path d="M 74 30 L 78 10 L 88 24 Z" fill="#f0a3b5" class="k"/>\n'
            '  <ellipse cx="90" cy="34" rx="20" ry="16" fill="#f4b6c4" class="k"/>\n'
            '  <ellipse cx="106" cy="38" rx="7" ry="6" fill="#e58ea3" class="k" stroke-width="2"/>\n'
            '  <circle cx="92" cy="30" r="2.5" fill="#2b2118"/>\n')
    write("assets/sprites/icons/HiddenPig.svg", icon(w, h, peek + body, "hidden pig"))


# ---- templates -------------------------------------------------------------------------------

LIVING = {"type": "LivingBehaviour", "canSick": False, "canMove": False, "decaySpeed": 0.6, "deadColor": [0.5, 0.56, 0.52, 1],
          "physicHealth": 14, "blood": {"template": "Wound"}, "bruise": {"template": "Bruise"}, "burn": {"template": "BurnMark"},
          "bloodParticle": {"template": "BloodSpray"}, "electricityParticle": {"template": "Spark"}}


def write_templates():
    # The behaviour comes first: the living state's brain is the object's first component.
    wyvern = {"name": "Wyvern", "components": [
        {"type": "WyvernBehavior", "force": 2.5, "rotationForce": 60},
        {"type": "Rigidbody2D", "mass": 3, "gravityScale": 0, "angularDrag": 5, "interpolation": "Interpolate"},
        {"type": "PolygonCollider2D", "points": [[-0.46, -0.14], [0.1, -0.16], [0.5, 0.1], [0.4, 0.2], [-0.05, 0.08]]},
        {"type": "SpriteRenderer", "sprite": "Sprites/animals/Wyvern", "sortingLayerName": "Items"},
        {"type": "AudioSource", "playOnAwake": False},
        {"type": "PhysicalObject", "isEntity": True, "kickSound": "Sounds/animals/WyvernCry"},
        dict(LIVING, brain={"path": "."}, controlIcon="Sprites/icons/Wyvern"),
    ]}
    write("assets/templates/animals/Wyvern.json", json.dumps(wyvern, indent=1) + "\n")

    def part_object(name, sprite, collider, at, order, joint=None):
        comps = [{"type": "Rigidbody2D", "mass": 3 if name != "Body" else 8, "angularDrag": 0.3}, collider,
                 {"type": "SpriteRenderer", "sprite": sprite, "sortingLayerName": "Items", "sortingOrder": order},
                 {"type": "PhysicalObject", "objectType": "NonScalable", "parentSave": False, "kickSound": "Sounds/animals/DummyThump"}]
        if joint:
            comps.append(joint)
        return {"name": name, "position": at, "components": comps}

    children = []
    for p in DUMMY_PARTS:
        collider = ({"type": "CircleCollider2D", "radius": p["circle"]} if "circle" in p
                    else {"type": "BoxCollider2D", "size": list(p["box"])})
        a = [round(p["anchor"][0] - p["c"][0], 3), round(p["anchor"][1] - p["c"][1], 3)]
        joint = {"type": "HingeJoint2D", "connectedBody": {"path": "."}, "anchor": a, "useLimits": True,
                 "limits": {"min": p["limits"][0], "max": p["limits"][1]}, "breakForce": 40000}
        children.append(part_object(p["name"], f"Sprites/animals/Dummy/{p['name']}", collider, list(p["c"]), p["order"], joint))
    body = part_object("Body", "Sprites/animals/Dummy/Body", {"type": "BoxCollider2D", "size": list(DUMMY_BODY)}, [0, 0], 5)
    dummy = {"name": "Dummy", "components": body["components"] + [
        {"type": "Dummy", "colliders": [{"path": "."}] + [{"path": p["name"]} for p in DUMMY_PARTS]}],
        "children": children}
    write("assets/templates/animals/Dummy.json", json.dumps(dummy, indent=1) + "\n")

    look = {"name": "Pig Looks", "length": 3, "loop": False, "curves": [
        {"path": ".", "property": "position.y", "keys": [{"time": 0, "value": -0.1}, {"time": 0.6, "value": 0.32},
                                                         {"time": 2.4, "value": 0.32}, {"time": 3, "value": -0.1}]}]}
    hidden = {"name": "Hidden", "length": 1, "loop": True, "curves": []}
    # The prop is one item (a fixed bush with its pig): saved, selected and removed whole.
    hidden_pig = {"name": "HiddenPig", "components": [
        {"type": "Rigidbody2D", "bodyType": "Static"},
        {"type": "BoxCollider2D", "size": [1.2, 0.7], "offset": [0, 0.05]},
        {"type": "PhysicalObject", "kickSound": "Sounds/Contact/Soft"},
        {"type": "SpriteRenderer", "sprite": "Sprites/props/HiddenPigBush", "sortingLayerName": "Items", "sortingOrder": 5},
        {"type": "AudioSource", "playOnAwake": False},
        {"type": "StrangePig", "animator": {"path": "Pig"}, "pigRigidbody": {"path": "Pig"}, "hiddenColliderIn": {"path": "."},
         "pigCollider": {"path": "Pig"}, "audioSource": {"path": "."}, "pushAudio": "Sounds/animals/Squeal",
         "pushForce": 30, "startDelay": 5, "animationTrigger": "Pig Looks"},
    ], "children": [
        {"name": "Pig", "position": [0.1, -0.1], "components": [
            {"type": "Rigidbody2D", "bodyType": "Kinematic", "mass": 8, "drag": 1, "angularDrag": 3},
            {"type": "BoxCollider2D", "size": [0.9, 0.5]},
            {"type": "SpriteRenderer", "sprite": "Sprites/animals/Pig", "sortingLayerName": "Items", "sortingOrder": 1},
            {"type": "Animator", "states": [hidden, look],
             "transitions": [{"from": "Any", "to": "Pig Looks", "parameter": "Pig Looks"}, {"from": "Any", "to": "Hidden", "parameter": "Idle"}],
             "parameters": [{"name": "Pig Looks", "isTrigger": True}, {"name": "Idle", "isTrigger": True}],
             "defaultState": "Hidden"},
        ]}]}
    write("assets/templates/props/HiddenPig.json", json.dumps(hidden_pig, indent=1) + "\n")


# ---- sounds ----------------------------------------------------------------------------------

RATE = 22050


def save(name, samples):
    path = os.path.join(ROOT, "assets/sounds/animals", name + ".wav")
    with wave.open(path, "wb") as f:
        f.setnchannels(1)
        f.setsampwidth(2)
        f.setframerate(RATE)
        f.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, v)) * 32767)) for v in samples))


def wyvern_cry():
    # A rasping shriek that rises and falls, with a fast tremble.
    rng = random.Random(11)
    out, phase, y = [], 0.0, 0.0
    length = 0.7
    for i in range(int(RATE * length)):
        t = i / RATE
        f = 900 + 500 * math.sin(math.pi * t / length) + 40 * math.sin(2 * math.pi * 30 * t)
        phase += 2 * math.pi * f / RATE
        y += (rng.uniform(-1, 1) - y) * 0.5
        env = min(1, t / 0.04) * math.exp(-t * 2.5)
        out.append(env * (0.45 * math.sin(phase) + 0.2 * math.sin(2.01 * phase) + 0.25 * y))
    return out


def dummy_thump():
    # Straw in canvas: a low dull knock and a brief dry rustle.
    rng = random.Random(12)
    out, y = [], 0.0
    for i in range(int(RATE * 0.3)):
        t = i / RATE
        y += (rng.uniform(-1, 1) - y) * 0.6
        knock = math.sin(2 * math.pi * (110 - 120 * t) * t) * math.exp(-t * 25)
        out.append(0.7 * knock + 0.25 * y * math.exp(-t * 14))
    return out


if __name__ == "__main__":
    write_pictures()
    write_templates()
    save("WyvernCry", wyvern_cry())
    save("DummyThump", dummy_thump())
    print("creatures written")
