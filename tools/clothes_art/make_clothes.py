#!/usr/bin/env python3
"""Writes the clothes: the worn pictures of every cloth for each body part of a
human and of an android (drawn over the part pictures of tools/living_people),
the loose-item pictures and catalogue icons, the cloth, clothing-set and animal
gear templates, the pig's suited and masked pictures and the dressing sound.

Run from the repository root after changing a colour or a shape:
    python3 tools/clothes_art/make_clothes.py
"""
import json
import math
import os
import random
import struct
import sys
import wave

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "living_people"))
import make_people as people  # noqa: E402  (the body measurements)

ROOT = people.ROOT
OUTLINE = people.OUTLINE
PICS = ["Head", "UpperBody", "MiddleBody", "LowerBody", "Arm", "Hand", "Leg", "Knee", "Foot"]
# Which part names each picture slot fits; a person's main part is named after its template.
SLOT_PARTS = {"Head": ["Head"], "UpperBody": None, "MiddleBody": ["MiddleBody"], "LowerBody": ["LowerBody"],
              "Arm": ["ArmBack", "ArmFront"], "Hand": ["HandBack", "HandFront"], "Leg": ["LegBack", "LegFront"],
              "Knee": ["KneeBack", "KneeFront"], "Foot": ["FootBack", "FootFront"]}
# Entry names of a human set: a part's name need only contain them.
HUMAN_ENTRY = {"Head": "Head", "UpperBody": "Human", "MiddleBody": "MiddleBody", "LowerBody": "LowerBody",
               "Arm": "Arm", "Hand": "Hand", "Leg": "Leg", "Knee": "Knee", "Foot": "Foot"}

# Suit colours: base, shade, trim (android suits take the darker trim of machines).
SUITS = {
    "Casual": dict(type=0, name="Casual clothes", base="#3e5c8a", shade="#2c4266", trim="#d8d2c4",
                   legs="#5c4a36", legsShade="#43362a", robotTrim="#8a3e3e"),
    "Fireproof": dict(type=1, name="Fireproof suit", base="#c9ccd1", shade="#9096a0", trim="#ff6a1a",
                      legs="#c9ccd1", legsShade="#9096a0", robotTrim="#ffb23a"),
    "Space": dict(type=2, name="Space suit", base="#eceff2", shade="#b8c0c9", trim="#e8833a",
                  legs="#eceff2", legsShade="#b8c0c9", robotTrim="#3e5c8a"),
    "Bomb": dict(type=4, name="Bomb suit", base="#5c7a3e", shade="#43592d", trim="#2b3a1f",
                 legs="#5c7a3e", legsShade="#43592d", robotTrim="#7d8791"),
}


def write(path, text, binary=False):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "wb" if binary else "w") as f:
        f.write(text)


def svg(w, h, body, comment):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f'  <!-- {comment} -->\n'
            '  <style>.k{stroke:#2b2118;stroke-width:3;stroke-linejoin:round;stroke-linecap:round}'
            '.d{stroke-width:2;stroke-linecap:round;stroke-linejoin:round;fill:none}</style>\n'
            f'{body}</svg>\n')


def part_of(pic):
    return next(p for p in people.PARTS if p["pic"] == pic)


# ---- worn pictures ---------------------------------------------------------------------------

def worn_picture(suit, pic, w, h, robot):
    s = SUITS[suit]
    trim = s["robotTrim"] if robot else s["trim"]
    base, shade = (s["legs"], s["legsShade"]) if pic in ("LowerBody", "Leg", "Knee") else (s["base"], s["shade"])
    if pic == "Head":
        cx = cy = w / 2
        r = w / 2 - 3
        if suit == "Space":
            return (f'  <circle cx="{cx}" cy="{cy}" r="{r}" fill="{base}" opacity="0.35" class="k"/>\n'
                    f'  <path d="M {cx + r * 0.05:.1f} {cy - r * 0.6:.1f} A {r * 0.75:.1f} {r * 0.75:.1f} 0 0 1 {cx + r * 0.05:.1f} {cy + r * 0.6:.1f} Z" fill="#7fd7ff" opacity="0.45"/>\n'
                    f'  <path d="M {cx - r * 0.7:.1f} {cy - r * 0.45:.1f} Q {cx - r * 0.4:.1f} {cy - r * 0.8:.1f} {cx:.1f} {cy - r * 0.85:.1f}" class="d" stroke="#ffffff" stroke-width="4"/>\n'
                    f'  <rect x="{cx - r * 0.6:.1f}" y="{h - 10}" width="{r * 1.2:.1f}" height="7" rx="3" fill="{trim}" class="k"/>\n')
        if suit == "Fireproof":
            return (f'  <path d="M {cx - r:.1f} {cy:.1f} A {r} {r} 0 0 1 {cx + r:.1f} {cy:.1f} L {cx + r * 0.4:.1f} {cy:.1f} L {cx + r * 0.4:.1f} {cy + r * 0.5:.1f} L {cx + r * 0.9:.1f} {cy + r * 0.5:.1f} A {r} {r} 0 0 1 {cx - r:.1f} {cy:.1f} Z" fill="{base}" class="k"/>\n'
                    f'  <rect x="{cx + r * 0.35:.1f}" y="{cy - r * 0.35:.1f}" width="{r * 0.6:.1f}" height="{r * 0.4:.1f}" rx="3" fill="#ffb23a" opacity="0.8" class="k"/>\n')
        if suit == "Bomb":
            return (f'  <path d="M {cx - r:.1f} {cy + r * 0.2:.1f} A {r} {r} 0 0 1 {cx + r:.1f} {cy + r * 0.2:.1f} Z" fill="{base}" class="k"/>\n'
                    f'  <rect x="{cx + r * 0.1:.1f}" y="{cy - r * 0.3:.1f}" width="{r * 0.85:.1f}" height="{r * 0.45:.1f}" rx="3" fill="{trim}" opacity="0.85" class="k"/>\n')
        # casual: a cap
        return (f'  <path d="M {cx - r * 0.95:.1f} {cy - r * 0.1:.1f} A {r} {r} 0 0 1 {cx + r * 0.9:.1f} {cy - r * 0.25:.1f} Z" fill="{base}" class="k"/>\n'
                f'  <path d="M {cx + r * 0.6:.1f} {cy - r * 0.22:.1f} L {cx + r * 1.05:.1f} {cy - r * 0.1:.1f}" class="d" stroke="{shade}" stroke-width="5"/>\n')
    inset = 1
    r = min(w, h) / 2 - 2 if pic not in ("UpperBody", "MiddleBody", "LowerBody") else 12
    body = (f'  <rect x="{inset + 1}" y="{inset + 1}" width="{w - 2 * inset - 2}" height="{h - 2 * inset - 2}" rx="{r:.1f}" fill="{base}" class="k"/>\n'
            f'  <rect x="{w * 0.62:.1f}" y="4" width="{w * 0.3:.1f}" height="{h - 8}" rx="{r * 0.6:.1f}" fill="{shade}" opacity="0.55"/>\n'
            f'  <rect x="6" y="5" width="{max(3, w * 0.18):.1f}" height="{h - 12}" rx="{r * 0.4:.1f}" fill="#ffffff" opacity="0.2"/>\n')
    if pic == "UpperBody":
        body += f'  <path d="M {w * 0.5:.1f} 4 V {h - 4}" class="d" stroke="{trim}"/>\n'
        if suit == "Bomb":
            body += f'  <rect x="{w * 0.2:.1f}" y="{h * 0.2:.1f}" width="{w * 0.6:.1f}" height="{h * 0.55:.1f}" rx="4" fill="{shade}" class="k"/>\n'
    if pic in ("Hand", "Foot"):
        body += f'  <rect x="3" y="{h - 12 if pic == "Hand" else h - 8}" width="{w - 6}" height="{8 if pic == "Hand" else 5}" rx="3" fill="{trim}"/>\n'
    elif pic in ("Arm", "Knee", "LowerBody", "MiddleBody"):
        body += f'  <rect x="3" y="{h * 0.45:.1f}" width="{w - 6}" height="5" fill="{trim}" opacity="0.9"/>\n'
    return body


def shirt_picture(w, h, robot):
    colour, shade = ("#8a3e3e", "#662c2c") if not robot else ("#5c7a3e", "#43592d")
    return (f'  <rect x="2" y="2" width="{w - 4}" height="{h - 4}" rx="12" fill="{colour}" class="k"/>\n'
            f'  <rect x="{w * 0.62:.1f}" y="4" width="{w * 0.3:.1f}" height="{h - 8}" rx="7" fill="{shade}" opacity="0.55"/>\n'
            f'  <path d="M {w * 0.35:.1f} 3 Q {w * 0.55:.1f} {h * 0.14:.1f} {w * 0.75:.1f} 3" fill="#e0a57f" class="k"/>\n'
            f'  <path d="M {w * 0.3:.1f} {h * 0.4:.1f} H {w * 0.7:.1f}" class="d" stroke="#d8d2c4"/>\n')


def mask_picture(w, h):
    cx, cy, r = w / 2, h / 2, w / 2 - 4
    return (f'  <path d="M {cx + r * 0.2:.1f} {cy + r * 0.15:.1f} H {cx + r * 1.02:.1f} V {cy + r * 0.7:.1f} Q {cx + r * 0.6:.1f} {cy + r * 0.85:.1f} {cx + r * 0.2:.1f} {cy + r * 0.7:.1f} Z" fill="#9fd3d8" class="k"/>\n'
            f'  <path d="M {cx + r * 0.3:.1f} {cy + r * 0.4:.1f} H {cx + r * 0.9:.1f}" class="d" stroke="#5f9aa0"/>\n'
            f'  <path d="M {cx + r * 0.2:.1f} {cy + r * 0.2:.1f} L {cx - r * 0.5:.1f} {cy - r * 0.05:.1f}" class="d" stroke="#d8d2c4" stroke-width="2.5"/>\n')


def write_worn():
    for kind in ("Human", "Android"):
        robot = kind == "Android"
        for suit in SUITS:
            for pic in PICS:
                w, h = people.limb_size(part_of(pic))
                write(f"assets/sprites/clothes/{kind}/{suit}{pic}.svg",
                      svg(w, h, worn_picture(suit, pic, w, h, robot), f"{SUITS[suit]['name']} on the {pic} of a {kind.lower()}, worn over the part picture."))
                write(f"assets/sprites/clothes/{kind}/{suit}{pic}.sprite.json", json.dumps({"pixelsPerUnit": people.PPU}) + "\n")
        w, h = people.limb_size(part_of("UpperBody"))
        write(f"assets/sprites/clothes/{kind}/ShirtUpperBody.svg", svg(w, h, shirt_picture(w, h, robot), f"A shirt worn by a {kind.lower()}."))
        write(f"assets/sprites/clothes/{kind}/ShirtUpperBody.sprite.json", json.dumps({"pixelsPerUnit": people.PPU}) + "\n")
    w, h = people.limb_size(part_of("Head"))
    write("assets/sprites/clothes/MaskHead.svg", svg(w, h, mask_picture(w, h), "A medical mask over mouth and nose."))
    write("assets/sprites/clothes/MaskHead.sprite.json", json.dumps({"pixelsPerUnit": people.PPU}) + "\n")


# ---- loose items -----------------------------------------------------------------------------

def folded(w, h, base, shade, trim, extra=""):
    return (f'  <path d="M 4 8 Q {w / 2} 2 {w - 4} 8 L {w - 6} {h - 5} Q {w / 2} {h - 1} 6 {h - 5} Z" fill="{base}" class="k"/>\n'
            f'  <path d="M {w * 0.62:.1f} 8 L {w - 8} 9 L {w - 9} {h - 7} Q {w * 0.8:.1f} {h - 4} {w * 0.62:.1f} {h - 5} Z" fill="{shade}" opacity="0.55"/>\n'
            f'  <path d="M 8 {h * 0.45:.1f} Q {w / 2} {h * 0.38:.1f} {w - 8} {h * 0.45:.1f}" class="d" stroke="{trim}"/>\n' + extra)


ITEMS = {
    # name: (width, height, picture body, description)
    "Shirt": (50, 36, lambda w, h: folded(w, h, "#8a3e3e", "#662c2c", "#d8d2c4",
              f'  <path d="M {w * 0.36:.1f} 5 Q {w / 2} {h * 0.25:.1f} {w * 0.64:.1f} 5" class="d" stroke="#2b2118"/>\n')),
    "MedicalMask": (40, 22, lambda w, h: (f'  <rect x="8" y="3" width="{w - 16}" height="{h - 6}" rx="5" fill="#9fd3d8" class="k"/>\n'
                                          f'  <path d="M 12 9 H {w - 12} M 12 14 H {w - 12}" class="d" stroke="#5f9aa0"/>\n'
                                          f'  <path d="M 8 7 Q 2 11 8 16 M {w - 8} 7 Q {w - 2} 11 {w - 8} 16" class="d" stroke="#d8d2c4" stroke-width="2.5"/>\n')),
    "CasualSet": (56, 40, lambda w, h: folded(w, h, SUITS["Casual"]["base"], SUITS["Casual"]["shade"], SUITS["Casual"]["trim"])),
    "FireproofSuit": (56, 40, lambda w, h: folded(w, h, SUITS["Fireproof"]["base"], SUITS["Fireproof"]["shade"], SUITS["Fireproof"]["trim"],
                      f'  <path d="M {w / 2} {h * 0.55:.1f} q 5 6 0 12 q -5 -6 0 -12 Z" fill="#ff6a1a" class="k" stroke-width="2"/>\n')),
    "SpaceSuit": (56, 44, lambda w, h: folded(w, h, SUITS["Space"]["base"], SUITS["Space"]["shade"], SUITS["Space"]["trim"],
                  f'  <circle cx="{w / 2}" cy="{h * 0.7:.1f}" r="7" fill="#7fd7ff" opacity="0.8" class="k" stroke-width="2"/>\n')),
    "BombSuit": (56, 40, lambda w, h: folded(w, h, SUITS["Bomb"]["base"], SUITS["Bomb"]["shade"], SUITS["Bomb"]["trim"],
                 f'  <rect x="{w * 0.3:.1f}" y="{h * 0.55:.1f}" width="{w * 0.4:.1f}" height="{h * 0.25:.1f}" rx="3" fill="{SUITS["Bomb"]["shade"]}" class="k" stroke-width="2"/>\n')),
    "AnimalMask": (34, 20, lambda w, h: (f'  <path d="M 4 4 H {w - 4} V {h - 8} Q {w / 2} {h} 4 {h - 8} Z" fill="#f2b8c6" class="k"/>\n'
                                         f'  <path d="M 8 9 H {w - 8}" class="d" stroke="#c97f92"/>\n')),
    "AnimalSpaceSuit": (44, 40, lambda w, h: (f'  <circle cx="{w / 2}" cy="{h * 0.42:.1f}" r="{h * 0.36:.1f}" fill="#eceff2" opacity="0.6" class="k"/>\n'
                                              f'  <path d="M {w * 0.3:.1f} {h * 0.3:.1f} Q {w * 0.4:.1f} {h * 0.15:.1f} {w * 0.55:.1f} {h * 0.14:.1f}" class="d" stroke="#ffffff" stroke-width="3"/>\n'
                                              f'  <rect x="{w * 0.2:.1f}" y="{h * 0.78:.1f}" width="{w * 0.6:.1f}" height="{h * 0.16:.1f}" rx="3" fill="#e8833a" class="k" stroke-width="2"/>\n')),
}


def icon(w, h, body, name):
    box = 104
    s = min(box / max(w, h), 3.2)
    line = 1.2 / s
    styled = body.replace('class="k"', f'class="k" stroke-width="{3 * line:.2f}"').replace('class="d"', f'class="d" stroke-width="{2 * line:.2f}"')
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">\n'
            f'  <!-- Catalogue icon of the {name}, made by tools/clothes_art/make_clothes.py. -->\n'
            '  <style>.k{stroke:#2b2118;stroke-linejoin:round;stroke-linecap:round}.d{stroke-linecap:round;stroke-linejoin:round;fill:none}</style>\n'
            f'  <g transform="translate(64 64) scale({s:.4f}) translate({-w / 2} {-h / 2})">\n{body}  </g>\n</svg>\n')


def write_items():
    for name, (w, h, draw) in ITEMS.items():
        body = draw(w, h)
        write(f"assets/sprites/clothes/items/{name}.svg", svg(w, h, body, f"The {name} as a loose item, {w / 100} x {h / 100} units."))
        write(f"assets/sprites/icons/{name}.svg", icon(w, h, body, name))


# ---- the pig's suit and mask ------------------------------------------------------------------

def inner_of(name):
    with open(os.path.join(ROOT, f"assets/sprites/animals/{name}.svg")) as f:
        picture = f.read()
    inner = picture[picture.index(">", picture.index("<svg")) + 1:picture.rindex("</svg>")]
    return inner.split("\n", 2)[2] if inner.lstrip().startswith("<!--") else inner


def write_chickens():
    # A chicken's helmet: a glass bubble over the head with an orange collar.
    for name, (w, h), (cx, cy, r) in (("Hen0", (50, 44), (37, 12, 11)), ("Rooster0", (58, 56), (43, 14, 12))):
        helmet = (f'  <circle cx="{cx}" cy="{cy}" r="{r}" fill="#eceff2" opacity="0.4" class="k" stroke-width="2"/>\n'
                  f'  <path d="M {cx - r * 0.6:.1f} {cy - r * 0.5:.1f} Q {cx - r * 0.2:.1f} {cy - r * 0.85:.1f} {cx + r * 0.3:.1f} {cy - r * 0.8:.1f}" class="d" stroke="#ffffff" stroke-width="2"/>\n'
                  f'  <rect x="{cx - r * 0.8:.1f}" y="{cy + r * 0.8:.1f}" width="{r * 1.6:.1f}" height="5" rx="2" fill="#e8833a" stroke="#2b2118" stroke-width="1.5"/>\n')
        body = f'  <g transform="translate(0 4)">\n{inner_of(name)}{helmet}  </g>\n'
        write(f"assets/sprites/animals/{name[:-1]}Suit.svg", svg(w, h + 4, body, f"The {name[:-1].lower()} in its space helmet."))


def write_pig():
    with open(os.path.join(ROOT, "assets/sprites/animals/Pig.svg")) as f:
        pig = f.read()
    inner = pig[pig.index(">", pig.index("<svg")) + 1:pig.rindex("</svg>")]
    inner = inner.split("\n", 2)[2] if inner.lstrip().startswith("<!--") else inner
    helmet = ('  <circle cx="84" cy="24" r="20" fill="#eceff2" opacity="0.4" class="k"/>\n'
              '  <path d="M 72 12 Q 80 6 90 7" class="d" stroke="#ffffff" stroke-width="3"/>\n'
              '  <rect x="66" y="40" width="36" height="6" rx="3" fill="#e8833a" class="k" stroke-width="2"/>\n')
    mask = ('  <path d="M 86 22 H 99 V 36 Q 92 40 86 36 Z" fill="#f2b8c6" class="k"/>\n'
            '  <path d="M 86 24 L 70 16" class="d" stroke="#d8d2c4"/>\n')
    w, h = 104, 64
    write("assets/sprites/animals/PigSuit.svg", svg(w, h, f'  <g transform="translate(0 2)">\n{inner}  </g>\n' + helmet, "The pig in its space helmet."))
    write("assets/sprites/animals/PigMask.svg", svg(w, h, f'  <g transform="translate(0 2)">\n{inner}  </g>\n' + mask, "The pig with a snout mask."))


# ---- templates -------------------------------------------------------------------------------

def cloth_template(name, sprite, cloth_type, entries, mass=0.3, size=(0.45, 0.32)):
    return {"name": name, "components": [
        {"type": "Rigidbody2D", "mass": mass, "angularDrag": 0.5},
        {"type": "BoxCollider2D", "size": list(size)},
        {"type": "SpriteRenderer", "sprite": sprite, "sortingLayerName": "Items"},
        {"type": "PhysicalObject", "kickSound": "Sounds/Contact/Soft", "isFloating": True},
        {"type": "Thing"},
        {"type": "AudioSource", "clip": "Sounds/clothes/ClothOn", "playOnAwake": False, "volume": 0.7},
        {"type": "ClothBehaviour", "clothType": cloth_type, "oneForAll": False, "individual": entries},
    ]}


def suit_entries(suit, kind):
    out = []
    for pic in PICS:
        sprite = f"Sprites/clothes/{kind}/{suit}{pic}"
        if kind == "Human":
            out.append({"objectName": HUMAN_ENTRY[pic], "wearedTexture": sprite, "wearedSize": 1})
        else:
            for part in SLOT_PARTS[pic] or ["Android"]:
                out.append({"objectName": part, "wearedTexture": sprite, "wearedSize": 1})
    return out


TYPE_NAMES = ["standart", "fireProof", "space", "medicalMask", "smallExplosiveDefend"]


def write_templates():
    out = "assets/templates/clothes/"
    sets = {"CasualSet": "Casual", "FireproofSuit": "Fireproof", "SpaceSuit": "Space", "BombSuit": "Bomb"}
    for item, suit in sets.items():
        t = TYPE_NAMES[SUITS[suit]["type"]]
        for kind, piece in (("Human", f"{suit}Cloth"), ("Android", f"{suit}RobotCloth")):
            cloth = cloth_template(piece, f"Sprites/clothes/items/{item}", t, suit_entries(suit, kind))
            cloth["components"][-1]["changeParametres"] = False  # a piece of a set, put on by the set
            write(out + piece + ".json", json.dumps(cloth, indent=1, ensure_ascii=False) + "\n")
        w, h, _ = ITEMS[item]
        write(out + item + ".json", json.dumps({"name": item, "components": [
            {"type": "Rigidbody2D", "mass": 1.5, "angularDrag": 0.5},
            {"type": "BoxCollider2D", "size": [w / 100 - 0.04, h / 100 - 0.04]},
            {"type": "SpriteRenderer", "sprite": f"Sprites/clothes/items/{item}", "sortingLayerName": "Items"},
            {"type": "PhysicalObject", "kickSound": "Sounds/Contact/Soft", "isFloating": True},
            {"type": "Thing"},
            {"type": "ClothSet", "humanClothes": [{"template": f"{suit}Cloth"}], "robotClothes": [{"template": f"{suit}RobotCloth"}]},
        ]}, indent=1, ensure_ascii=False) + "\n")
    shirt = cloth_template("Shirt", "Sprites/clothes/items/Shirt", "standart",
                           [{"objectName": "Human", "wearedTexture": "Sprites/clothes/Human/ShirtUpperBody", "wearedSize": 1},
                            {"objectName": "Android", "wearedTexture": "Sprites/clothes/Android/ShirtUpperBody", "wearedSize": 1}],
                           size=(0.46, 0.32))
    write(out + "Shirt.json", json.dumps(shirt, indent=1, ensure_ascii=False) + "\n")
    mask = cloth_template("MedicalMask", "Sprites/clothes/items/MedicalMask", "medicalMask",
                          [{"objectName": "Head", "wearedTexture": "Sprites/clothes/MaskHead", "wearedSize": 1}],
                          mass=0.05, size=(0.36, 0.18))
    write(out + "MedicalMask.json", json.dumps(mask, indent=1, ensure_ascii=False) + "\n")
    for name, layer, size in (("AnimalMask", 13, (0.3, 0.16)), ("AnimalSpaceSuit", 12, (0.4, 0.36))):
        write(out + name + ".json", json.dumps({"name": name, "layer": layer, "components": [
            {"type": "Rigidbody2D", "mass": 0.4, "angularDrag": 0.5},
            {"type": "BoxCollider2D", "size": list(size)},
            {"type": "SpriteRenderer", "sprite": f"Sprites/clothes/items/{name}", "sortingLayerName": "Items"},
            {"type": "PhysicalObject", "kickSound": "Sounds/Contact/Soft", "isFloating": True},
            {"type": "Thing"},
        ]}, indent=1, ensure_ascii=False) + "\n")


# ---- the dressing sound ----------------------------------------------------------------------

def write_sound():
    rate = 22050
    rng = random.Random(7)
    y = 0.0
    out = []
    length = 0.35
    for i in range(int(rate * length)):
        t = i / rate
        y += (rng.uniform(-1, 1) - y) * 0.35
        # two soft swishes of cloth
        env = math.exp(-((t - 0.07) / 0.05) ** 2) + 0.7 * math.exp(-((t - 0.22) / 0.06) ** 2)
        out.append(0.6 * env * y)
    path = os.path.join(ROOT, "assets/sounds/clothes/ClothOn.wav")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, "wb") as f:
        f.setnchannels(1)
        f.setsampwidth(2)
        f.setframerate(rate)
        f.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, v)) * 32767)) for v in out))


if __name__ == "__main__":
    write_worn()
    write_items()
    write_pig()
    write_chickens()
    write_templates()
    write_sound()
    print("clothes written")
