#!/usr/bin/env python3
"""Writes the people: body-part pictures (skin, flesh-and-bone layer, skeleton),
the mark and effect pictures, and the Human and Android templates.

Run from the repository root after changing a measurement, a colour or a pose:
    python3 tools/living_people/make_people.py
It also writes the catalogue icons (assets/sprites/icons/Human.svg, Android.svg):
the standing figure drawn from the same part pictures.
The pose animations are read from assets/data/poses/*.json and the human
sickness table from assets/data/sickness_human.json; both are copied into the
templates.
"""
import json
import math
import os
import re

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
PPU = 200  # picture pixels per world unit
FORCE = float(os.environ.get("PEOPLE_FORCE", "45"))
ANIM_FORCE = float(os.environ.get("PEOPLE_ANIM_FORCE", "45"))
OUTLINE = "#2b2118"

# ---- the body, facing right, soles at y = 0 -------------------------------------------------
# name, slot, picture, shape ("box" w h | "circle" r), centre, joint (anchor, parent, limits, breakForce),
# mass, sorting order of the skin (the flesh layer sits one below), balancing force.
PARTS = [
    # slot 0..13 in order
    dict(name="Head", pic="Head", shape=("circle", 0.19), c=(0.02, 2.0),
         joint=((0.0, 1.82), ".", (-35, 30), 12000), mass=4.0, order=19, force=25),
    dict(name=".", pic="UpperBody", shape=("box", 0.36, 0.42), c=(0.0, 1.58),
         joint=None, mass=10.0, order=17, force=FORCE),
    dict(name="MiddleBody", pic="MiddleBody", shape=("box", 0.32, 0.24), c=(0.0, 1.27),
         joint=((0.0, 1.38), ".", (-25, 20), 30000), mass=7.0, order=15, force=FORCE),
    dict(name="LowerBody", pic="LowerBody", shape=("box", 0.34, 0.24), c=(0.0, 1.03),
         joint=((0.0, 1.14), "MiddleBody", (-20, 20), 30000), mass=7.0, order=13, force=FORCE),
    dict(name="ArmBack", pic="Arm", shape=("box", 0.12, 0.40), c=(-0.02, 1.56),
         joint=((-0.02, 1.74), ".", (-160, 160), 14000), mass=2.0, order=5, force=3),
    dict(name="ArmFront", pic="Arm", shape=("box", 0.12, 0.40), c=(0.02, 1.56),
         joint=((0.02, 1.74), ".", (-160, 160), 14000), mass=2.0, order=29, force=3),
    dict(name="HandBack", pic="Hand", shape=("box", 0.11, 0.42), c=(-0.02, 1.17),
         joint=((-0.02, 1.37), "ArmBack", (0, 145), 12000), mass=1.5, order=3, force=3),
    dict(name="HandFront", pic="Hand", shape=("box", 0.11, 0.42), c=(0.02, 1.17),
         joint=((0.02, 1.37), "ArmFront", (0, 145), 12000), mass=1.5, order=27, force=3),
    dict(name="LegBack", pic="Leg", shape=("box", 0.15, 0.44), c=(-0.03, 0.71),
         joint=((-0.03, 0.92), "LowerBody", (-35, 110), 20000), mass=5.0, order=11, force=FORCE),
    dict(name="LegFront", pic="Leg", shape=("box", 0.15, 0.44), c=(0.03, 0.71),
         joint=((0.03, 0.92), "LowerBody", (-35, 110), 20000), mass=5.0, order=25, force=FORCE),
    dict(name="KneeBack", pic="Knee", shape=("box", 0.13, 0.42), c=(-0.03, 0.30),
         joint=((-0.03, 0.50), "LegBack", (-140, 0), 18000), mass=3.5, order=9, force=FORCE),
    dict(name="KneeFront", pic="Knee", shape=("box", 0.13, 0.42), c=(0.03, 0.30),
         joint=((0.03, 0.50), "LegFront", (-140, 0), 18000), mass=3.5, order=23, force=FORCE),
    dict(name="FootBack", pic="Foot", shape=("box", 0.28, 0.09), c=(0.04, 0.045),
         joint=((-0.03, 0.09), "KneeBack", (-30, 30), 14000), mass=1.2, order=7, force=FORCE),
    dict(name="FootFront", pic="Foot", shape=("box", 0.28, 0.09), c=(0.10, 0.045),
         joint=((0.03, 0.09), "KneeFront", (-30, 30), 14000), mass=1.2, order=21, force=FORCE),
]
ROOT_CENTRE = (0.0, 1.58)
# Parts listed after the root's own fields; the head is last so its sickness roll is shared last.
CHILD_ORDER = ["ArmBack", "HandBack", "FootBack", "KneeBack", "LegBack", "LowerBody", "MiddleBody",
               "FootFront", "KneeFront", "LegFront", "HandFront", "ArmFront", "Head"]
ANIMATED = ["ArmBack", "ArmFront", "HandBack", "HandFront", "LegBack", "LegFront", "KneeBack", "KneeFront"]
JUMPERS = [".", "MiddleBody", "LowerBody", "LegBack", "LegFront"]


def path_of(name):
    return "." if name == "." else name


def local(p):
    return [round(p[0] - ROOT_CENTRE[0], 4), round(p[1] - ROOT_CENTRE[1], 4)]


# ---- pictures --------------------------------------------------------------------------------

def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f'{body}</svg>\n')


def write(path, text):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        f.write(text)


def limb_size(part):
    """Picture size in pixels: the collider plus rounded overlap at the joints."""
    shape = part["shape"]
    if shape[0] == "circle":
        d = shape[1] * 2
        return int(round((d + 0.08) * PPU)), int(round((d + 0.08) * PPU))
    w, h = shape[1], shape[2]
    return int(round((w + 0.04) * PPU)), int(round((h + 0.08) * PPU))


STYLES = {
    "Human": dict(skin="#e9b48e", skinShade="#c98e6a", shirt="#3f7fc4", shirtShade="#2f5f96",
                  trousers="#3b3f55", trousersShade="#2a2d3e", shoe="#5a3a26", hair="#5b3b22",
                  flesh="#a3262b", fleshShade="#7c1a1f", bone="#efe6cf", boneShade="#cbbf9f"),
    "Android": dict(skin="#b9c3cc", skinShade="#8b97a3", shirt="#d0d8de", shirtShade="#9aa6b1",
                    trousers="#7d8893", trousersShade="#5d6771", shoe="#4b535b", hair="#4b535b",
                    flesh="#2a2f36", fleshShade="#1b1f24", bone="#8d98a3", boneShade="#6a737d"),
}


def rounded(w, h, fill, shade, r, extra=""):
    """A rounded body-part outline with light from the top left."""
    return (f'  <rect x="2" y="2" width="{w - 4}" height="{h - 4}" rx="{r}" fill="{fill}" stroke="{OUTLINE}" stroke-width="3"/>\n'
            f'  <rect x="{w * 0.62:.1f}" y="4" width="{w * 0.3:.1f}" height="{h - 8}" rx="{r * 0.6:.1f}" fill="{shade}" opacity="0.55"/>\n'
            f'  <rect x="6" y="5" width="{max(3, w * 0.18):.1f}" height="{h - 12}" rx="{r * 0.4:.1f}" fill="#ffffff" opacity="0.18"/>\n'
            + extra)


def skin_picture(kind, pic, w, h):
    s = STYLES[kind]
    android = kind == "Android"
    if pic == "Head":
        r = w / 2 - 4
        cx = cy = w / 2
        face = s["skin"]
        body = (f'  <circle cx="{cx}" cy="{cy}" r="{r}" fill="{face}" stroke="{OUTLINE}" stroke-width="3"/>\n'
                f'  <path d="M {cx - r * 0.95:.1f} {cy:.1f} A {r} {r} 0 0 1 {cx + r * 0.55:.1f} {cy - r * 0.85:.1f} '
                f'Q {cx + r * 0.2:.1f} {cy - r * 0.35:.1f} {cx - r * 0.2:.1f} {cy - r * 0.25:.1f} '
                f'Q {cx - r * 0.5:.1f} {cy + r * 0.2:.1f} {cx - r * 0.95:.1f} {cy:.1f} Z" fill="{s["hair"]}" stroke="{OUTLINE}" stroke-width="2"/>\n'
                f'  <ellipse cx="{cx - r * 0.2:.1f}" cy="{cy + r * 0.1:.1f}" rx="{r * 0.14:.1f}" ry="{r * 0.2:.1f}" fill="{s["skinShade"]}" stroke="{OUTLINE}" stroke-width="2"/>\n'
                f'  <path d="M {cx + r * 0.92:.1f} {cy + r * 0.05:.1f} l {r * 0.16:.1f} {r * 0.2:.1f} l {-r * 0.16:.1f} {r * 0.05:.1f}" fill="{face}" stroke="{OUTLINE}" stroke-width="2"/>\n'
                f'  <path d="M {cx + r * 0.45:.1f} {cy + r * 0.5:.1f} q {r * 0.22:.1f} {r * 0.06:.1f} {r * 0.38:.1f} {-r * 0.06:.1f}" fill="none" stroke="{OUTLINE}" stroke-width="2.5" stroke-linecap="round"/>\n')
        if android:
            body += (f'  <rect x="{cx - r * 0.1:.1f}" y="{cy - r * 0.95:.1f}" width="{r * 0.2:.1f}" height="{r * 0.3:.1f}" fill="#7fd7ff" stroke="{OUTLINE}" stroke-width="2"/>\n'
                     f'  <path d="M {cx - r * 0.6:.1f} {cy + r * 0.75:.1f} L {cx + r * 0.6:.1f} {cy + r * 0.75:.1f}" stroke="{s["skinShade"]}" stroke-width="2"/>\n')
        return svg(w, h, body)
    if pic in ("UpperBody", "MiddleBody"):
        extra = ""
        if pic == "UpperBody":
            extra = (f'  <path d="M {w * 0.35:.1f} 3 Q {w * 0.55:.1f} {h * 0.12:.1f} {w * 0.75:.1f} 3" fill="{s["skin"]}" stroke="{OUTLINE}" stroke-width="2.5"/>\n')
        if android:
            extra += f'  <circle cx="{w * 0.5:.1f}" cy="{h * 0.45:.1f}" r="{w * 0.1:.1f}" fill="#7fd7ff" stroke="{OUTLINE}" stroke-width="2"/>\n'
        return svg(w, h, rounded(w, h, s["shirt"], s["shirtShade"], 14, extra))
    if pic == "LowerBody":
        belt = f'  <rect x="3" y="6" width="{w - 6}" height="8" fill="#2a2118" opacity="0.8"/>\n'
        return svg(w, h, rounded(w, h, s["trousers"], s["trousersShade"], 12, belt))
    if pic == "Arm":
        return svg(w, h, rounded(w, h, s["shirt"], s["shirtShade"], w / 2 - 2))
    if pic == "Hand":
        cuff = f'  <rect x="3" y="4" width="{w - 6}" height="{h * 0.12:.1f}" rx="4" fill="{s["shirt"]}" stroke="{OUTLINE}" stroke-width="2"/>\n'
        fist = (f'  <circle cx="{w / 2:.1f}" cy="{h - w * 0.45:.1f}" r="{w * 0.42:.1f}" fill="{s["skin"]}" stroke="{OUTLINE}" stroke-width="2.5"/>\n')
        return svg(w, h, rounded(w, h, s["skin"], s["skinShade"], w / 2 - 2, cuff + fist))
    if pic in ("Leg", "Knee"):
        return svg(w, h, rounded(w, h, s["trousers"], s["trousersShade"], w / 2 - 2))
    if pic == "Foot":
        return svg(w, h, rounded(w, h, s["shoe"], "#2a2118", h / 2 - 1,
                                f'  <rect x="3" y="{h - 8}" width="{w - 6}" height="5" fill="#1b1410"/>\n'))
    raise ValueError(pic)


def flesh_picture(kind, pic, w, h, skeleton):
    """The layer under the skin: flesh with the bone in it, or the bone alone (skeleton)."""
    s = STYLES[kind]
    body = ""
    if not skeleton:
        if pic == "Head":
            body += f'  <circle cx="{w / 2}" cy="{h / 2}" r="{w / 2 - 4}" fill="{s["flesh"]}" stroke="{s["fleshShade"]}" stroke-width="3"/>\n'
        else:
            body += f'  <rect x="2" y="2" width="{w - 4}" height="{h - 4}" rx="{min(w, h) / 2 - 2:.1f}" fill="{s["flesh"]}" stroke="{s["fleshShade"]}" stroke-width="3"/>\n'
    bone, shade = s["bone"], s["boneShade"]
    if pic == "Head":
        r = w / 2 - 10
        body += (f'  <circle cx="{w / 2}" cy="{h / 2 - 4}" r="{r}" fill="{bone}" stroke="{OUTLINE}" stroke-width="2.5"/>\n'
                 f'  <circle cx="{w / 2 + r * 0.45:.1f}" cy="{h / 2:.1f}" r="{r * 0.22:.1f}" fill="{OUTLINE}"/>\n'
                 f'  <rect x="{w / 2:.1f}" y="{h / 2 + r * 0.55:.1f}" width="{r * 0.8:.1f}" height="{r * 0.35:.1f}" rx="3" fill="{bone}" stroke="{OUTLINE}" stroke-width="2"/>\n')
    elif pic in ("UpperBody", "MiddleBody"):
        n = 4 if pic == "UpperBody" else 2
        body += f'  <rect x="{w * 0.44:.1f}" y="4" width="{w * 0.12:.1f}" height="{h - 8}" rx="4" fill="{bone}" stroke="{OUTLINE}" stroke-width="2"/>\n'
        for i in range(n):
            y = 10 + i * (h - 20) / max(1, n - 1) if n > 1 else h / 2
            body += f'  <path d="M {w * 0.2:.1f} {y:.1f} Q {w * 0.5:.1f} {y - 8:.1f} {w * 0.8:.1f} {y:.1f}" fill="none" stroke="{bone}" stroke-width="7" stroke-linecap="round"/>\n'
    elif pic == "LowerBody":
        body += f'  <path d="M 6 8 Q {w / 2} {h * 0.9:.1f} {w - 6} 8 Z" fill="{bone}" stroke="{OUTLINE}" stroke-width="2.5"/>\n'
    elif pic == "Foot":
        body += f'  <rect x="8" y="{h * 0.3:.1f}" width="{w - 16}" height="{h * 0.4:.1f}" rx="4" fill="{bone}" stroke="{OUTLINE}" stroke-width="2"/>\n'
    else:
        bw = max(8, w * 0.3)
        body += (f'  <rect x="{w / 2 - bw / 2:.1f}" y="8" width="{bw:.1f}" height="{h - 16}" rx="{bw / 2:.1f}" fill="{bone}" stroke="{OUTLINE}" stroke-width="2"/>\n'
                 f'  <circle cx="{w / 2:.1f}" cy="10" r="{bw * 0.7:.1f}" fill="{bone}" stroke="{OUTLINE}" stroke-width="2"/>\n'
                 f'  <circle cx="{w / 2:.1f}" cy="{h - 10}" r="{bw * 0.7:.1f}" fill="{bone}" stroke="{OUTLINE}" stroke-width="2"/>\n'
                 f'  <rect x="{w / 2 - bw / 2 + 2:.1f}" y="12" width="{bw * 0.3:.1f}" height="{h - 24}" fill="{shade}" opacity="0.5"/>\n')
    return svg(w, h, body)


def eyes_picture(kind):
    w, h = 30, 22
    iris = "#7fd7ff" if kind == "Android" else "#2b2118"
    return svg(w, h, f'  <ellipse cx="15" cy="11" rx="9" ry="9" fill="#ffffff" stroke="{OUTLINE}" stroke-width="2.5"/>\n'
                     f'  <circle cx="19" cy="11" r="4.5" fill="{iris}"/>\n'
                     f'  <circle cx="20.5" cy="9" r="1.5" fill="#ffffff"/>\n')


def sprite_json(w, h):
    return json.dumps({"pixelsPerUnit": PPU}) + "\n"


def write_pictures():
    for kind in STYLES:
        done = set()
        for part in PARTS:
            pic = part["pic"]
            if pic in done:
                continue
            done.add(pic)
            w, h = limb_size(part)
            base = f"assets/sprites/people/{kind}/{pic}"
            write(base + ".svg", skin_picture(kind, pic, w, h))
            write(base + "Flesh.svg", flesh_picture(kind, pic, w, h, False))
            write(base + "Bone.svg", flesh_picture(kind, pic, w, h, True))
            for suffix in ("", "Flesh", "Bone"):
                write(base + suffix + ".sprite.json", sprite_json(w, h))
        write(f"assets/sprites/people/{kind}/Eyes.svg", eyes_picture(kind))
        write(f"assets/sprites/people/{kind}/Eyes.sprite.json", sprite_json(0, 0))
        write(f"assets/sprites/people/{kind}/EyesClosed.svg", svg(30, 22,
              f'  <path d="M 7 11 Q 15 17 23 11" fill="none" stroke="{OUTLINE}" stroke-width="3" stroke-linecap="round"/>\n'))
        write(f"assets/sprites/people/{kind}/EyesClosed.sprite.json", sprite_json(0, 0))

    fx = "assets/sprites/effects/"
    write(fx + "Wound.svg", svg(40, 40,
          '  <path d="M20 3 C28 6 37 12 35 21 C33 30 27 37 19 36 C10 35 4 28 5 19 C6 10 13 2 20 3 Z" fill="#8e1419"/>\n'
          '  <path d="M19 10 C25 12 29 17 27 23 C25 28 19 30 15 27 C11 24 11 15 19 10 Z" fill="#5a070b"/>\n'
          '  <circle cx="14" cy="14" r="3" fill="#d44a4f" opacity="0.8"/>\n'))
    write(fx + "Bruise.svg", svg(40, 40,
          '  <defs><radialGradient id="b"><stop offset="0" stop-color="#5b3a7a" stop-opacity="0.85"/>'
          '<stop offset="0.6" stop-color="#7a4a6a" stop-opacity="0.5"/><stop offset="1" stop-color="#7a4a6a" stop-opacity="0"/></radialGradient></defs>\n'
          '  <ellipse cx="20" cy="20" rx="19" ry="16" fill="url(#b)"/>\n'))
    write(fx + "Burn.svg", svg(44, 44,
          '  <defs><radialGradient id="g"><stop offset="0" stop-color="#1a120c" stop-opacity="0.9"/>'
          '<stop offset="0.55" stop-color="#3a2418" stop-opacity="0.6"/><stop offset="1" stop-color="#3a2418" stop-opacity="0"/></radialGradient></defs>\n'
          '  <path d="M22 2 L27 14 L41 12 L31 22 L40 34 L26 30 L22 43 L17 30 L3 34 L13 22 L3 11 L17 14 Z" fill="url(#g)"/>\n'))
    write(fx + "PoxSpot.svg", svg(20, 20,
          '  <circle cx="10" cy="10" r="7.5" fill="#d2453f" stroke="#8a2420" stroke-width="2"/>\n'
          '  <circle cx="8" cy="8" r="2.5" fill="#f3a19a"/>\n'))
    write(fx + "Drop.svg", svg(16, 16,
          '  <circle cx="8" cy="8" r="7" fill="#a8151c"/>\n  <circle cx="6" cy="6" r="2" fill="#e06a6e" opacity="0.7"/>\n'))
    write(fx + "Puff.svg", svg(32, 32,
          '  <defs><radialGradient id="p"><stop offset="0" stop-color="#ffffff" stop-opacity="0.9"/>'
          '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient></defs>\n'
          '  <circle cx="16" cy="16" r="16" fill="url(#p)"/>\n'))
    write(fx + "Spark.svg", svg(32, 32,
          '  <path d="M16 1 L19 13 L31 16 L19 19 L16 31 L13 19 L1 16 L13 13 Z" fill="#fff6a8" stroke="#ffcf3a" stroke-width="1.5"/>\n'))
    write(fx + "Tear.svg", svg(48, 48,
          '  <path d="M24 4 C32 10 44 18 40 30 C36 42 14 44 8 32 C3 22 14 10 24 4 Z" fill="#8e1419"/>\n'
          '  <path d="M14 20 L20 26 L12 30 L22 34 L30 24 L36 30" fill="none" stroke="#efe6cf" stroke-width="3" stroke-linecap="round"/>\n'))
    for name, ppu in (("Wound", 200), ("Bruise", 200), ("Burn", 200), ("PoxSpot", 200), ("Drop", 320),
                      ("Puff", 160), ("Spark", 320), ("Tear", 200)):
        write(fx + name + ".sprite.json", json.dumps({"pixelsPerUnit": ppu}) + "\n")


# ---- catalogue icons ---------------------------------------------------------------------------

ICON = 128        # icon size in pixels
ICON_BOX = 116    # the figure's height inside the icon
ICON_LINE = 2.2   # outline width at icon size, in pixels
# The figure in mid-stride, so that it reads at cell size: degrees each part turns about its joint
# (anticlockwise, the body facing right); the feet stay flat on the ground.
ICON_STRIDE = {"ArmFront": 24, "HandFront": 28, "ArmBack": -18, "HandBack": 10,
               "LegFront": -14, "KneeFront": -16, "FootFront": 30, "LegBack": 16, "KneeBack": -6, "FootBack": -10}


def mul(a, b):
    """The 2 x 3 affine transform a after b."""
    return (a[0] * b[0] + a[2] * b[1], a[1] * b[0] + a[3] * b[1], a[0] * b[2] + a[2] * b[3], a[1] * b[2] + a[3] * b[3],
            a[0] * b[4] + a[2] * b[5] + a[4], a[1] * b[4] + a[3] * b[5] + a[5])


def turn_about(deg, x, y):
    r = math.radians(deg)
    c, s = math.cos(r), math.sin(r)
    return (c, s, -s, c, x - c * x + s * y, y - s * x - c * y)


def icon_picture(kind):
    """The person in mid-stride, facing right, made of its skin pictures in sorting order (world units,
    y up), fitted into the icon with its outlines redrawn at the icon's own line weight."""
    by_name = {p["name"]: p for p in PARTS}
    placed = {}

    def placement(name):
        if name not in placed:
            part = by_name[name]
            if part["joint"] is None:
                placed[name] = (1, 0, 0, 1, 0, 0)
            else:
                (ax, ay), parent = part["joint"][0], part["joint"][1]
                placed[name] = mul(placement(parent), turn_about(ICON_STRIDE.get(name, 0), ax, ay))
        return placed[name]

    pieces = []  # (order, transform, centre, width and height in pixels, picture)
    for part in PARTS:
        w, h = limb_size(part)
        pieces.append((part["order"], placement(part["name"]), part["c"], w, h, skin_picture(kind, part["pic"], w, h)))
    head = by_name["Head"]
    pieces.append((head["order"] + 1, placement("Head"), (head["c"][0] + 0.09, head["c"][1] + 0.03), 30, 22,
                   eyes_picture(kind)))

    def corners(m, c, w, h):
        for dx in (-w / 2, w / 2):
            for dy in (-h / 2, h / 2):
                x, y = c[0] + dx / PPU, c[1] + dy / PPU
                yield m[0] * x + m[2] * y + m[4], m[1] * x + m[3] * y + m[5]

    points = [pt for _, m, c, w, h, _ in pieces for pt in corners(m, c, w, h)]
    left, right = min(x for x, _ in points), max(x for x, _ in points)
    bottom, top = min(y for _, y in points), max(y for _, y in points)
    scale = ICON_BOX / ((top - bottom) * PPU)          # icon pixels per picture pixel
    line = ICON_LINE / 3 / scale  # the pictures' 3 px outline becomes ICON_LINE at icon size
    body = ""
    for order, m, c, w, h, picture in sorted(pieces, key=lambda p: p[0]):
        inner = re.search(r"<svg[^>]*>(.*)</svg>", picture, re.S).group(1).strip("\n")
        inner = re.sub(r'stroke-width="([\d.]+)"', lambda g: f'stroke-width="{float(g.group(1)) * line:.2f}"', inner)
        # Picture pixels (y down, origin at its top left) to world units, through the part's turn,
        # then to the figure's pixels (y down, origin at the figure's top left).
        pic = (1 / PPU, 0, 0, -1 / PPU, c[0] - w / 2 / PPU, c[1] + h / 2 / PPU)
        view = (PPU, 0, 0, -PPU, -left * PPU, top * PPU)
        t = mul(view, mul(m, pic))
        body += (f'    <g transform="matrix({t[0]:.4f} {t[1]:.4f} {t[2]:.4f} {t[3]:.4f} {t[4]:.1f} {t[5]:.1f})">\n'
                 + inner.replace("  <", "      <") + "\n    </g>\n")
    ox = (ICON - (right - left) * PPU * scale) / 2
    oy = (ICON - (top - bottom) * PPU * scale) / 2
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{ICON}" height="{ICON}" viewBox="0 0 {ICON} {ICON}">\n'
            f'  <!-- Catalogue icon, made from the body-part pictures by tools/living_people/make_people.py. -->\n'
            f'  <g transform="translate({ox:.2f} {oy:.2f}) scale({scale:.4f})">\n{body}  </g>\n</svg>\n')


def write_icons():
    for kind in STYLES:
        write(f"assets/sprites/icons/{kind}.svg", icon_picture(kind))


# ---- templates ---------------------------------------------------------------------------------

def load_json(path):
    with open(os.path.join(ROOT, path)) as f:
        return json.load(f)


def part_components(kind, part, sick_table):
    name = part["name"]
    is_root = name == "."
    comps = []
    comps.append({"type": "Rigidbody2D", "mass": part["mass"], "angularDrag": 0.05,
                  "interpolation": "Interpolate"})
    shape = part["shape"]
    if shape[0] == "circle":
        comps.append({"type": "CircleCollider2D", "radius": shape[1]})
    else:
        comps.append({"type": "BoxCollider2D", "size": [shape[1], shape[2]]})
    comps.append({"type": "SpriteRenderer", "sprite": f"Sprites/people/{kind}/{part['pic']}",
                  "sortingOrder": part["order"]})
    # Parts stay top-level objects, so turning round puts them back at the scene root.
    # A body is barely lighter than water: it floats just under the surface, head and all.
    # A person is resized as a whole or not at all: the parts are never scaled one by one.
    comps.append({"type": "PhysicalObject", "objectType": "NonScalable", "isEntity": True, "parentSave": False, "floatage": 0.1,
                  "kickSound": "Sounds/living/" + ("FleshImpact" if kind == "Human" else "RobotImpact")})
    if part["joint"]:
        anchor, parent, (lo, hi), brk = part["joint"]
        a = (anchor[0] - part["c"][0], anchor[1] - part["c"][1])
        comps.append({"type": "HingeJoint2D", "connectedBody": {"path": path_of(parent)},
                      "anchor": [round(a[0], 4), round(a[1], 4)], "useLimits": True,
                      "limits": {"min": lo, "max": hi}, "breakForce": brk})
    living = {
        "type": "LivingBehaviour", "isAndroid": kind == "Android", "canSick": kind == "Human",
        "head": name == "Head", "decaySpeed": 0.6,
        "deadColor": [0.5, 0.56, 0.52, 1] if kind == "Human" else [0.45, 0.45, 0.5, 1],
        "blood": {"template": "Wound" if kind == "Human" else "OilWound"},
        "bruise": {"template": "Bruise" if kind == "Human" else "Dent"},
        "burn": {"template": "BurnMark"},
        "bloodParticle": {"template": "BloodSpray" if kind == "Human" else "OilSpray"},
        "electricityParticle": {"template": "Spark"},
        "chickenpox": {"template": "PoxSpot"},
        "sneeze": {"template": "Sneeze"}, "cough": {"template": "Cough"},
        "mouth": {"path": "Head/Mouth"}, "mainBrain": {"path": "Head"},
        "humanHelper": {"path": path_of(name)},
        "skeletSprite": {"path": ("" if is_root else name + "/") + "Skeleton"},
        "dissolveMaterial": "Materials/Dissolve",
    }
    if name == "Head":
        living["eyes"] = {"path": "Head/Eyes"}
        living["brain"] = {"path": "Targets"}
        living["sickChance"] = sick_table if kind == "Human" else []
        living["parts"] = [{"path": path_of(p["name"])} for p in PARTS]
        # The death groan plays from the mouth: the head's own audio stops when it dies.
        living["onDie"] = {"calls": [{"target": {"path": "Head/Mouth"}, "component": "AudioSource", "operation": "Play"},
                                     {"target": {"path": "Head/Eyes"}, "component": "DeadEyes", "operation": "Close"}]}
        living["onAlive"] = {"calls": [{"target": {"path": "Head/Eyes"}, "component": "DeadEyes", "operation": "Open"}]}
    comps.append(living)
    # Every part burns: a hit of fire costs the part's living health as much as its fire health.
    comps.append({"type": "FireDamage", "damage": 0.05, "spawnFire": True, "isEntity": True})
    comps.append({"type": "RobotHelper", "isHuman": True, "mainBrain": {"path": "Head"}, "human": {"path": "."},
                  "poseState": {"path": "."}, "ragdollPart": {"path": "."}})
    rp = {"type": "RagdollPart", "mainPart": {"path": "."}, "targetRotation": 0, "force": part["force"],
          "strength": 9 if kind == "Human" else 11, "raycastDistance": 0.6,
          "tearParticle": {"template": "TearBlood" if kind == "Human" else "TearSparks"},
          "partConnection": {"path": path_of(name)}}
    if part["joint"]:
        rp["haveJoint"] = True
        rp["joint"] = {"path": path_of(name)}
    if name in ANIMATED:
        rp["animForce"] = ANIM_FORCE
        rp["target"] = {"path": f"Targets/{name}"}
    if is_root:
        rp["raycastPoint"] = {"path": "GroundProbe"}
    comps.append(rp)
    if part["pic"] == "Hand":
        # The grip sits at the end of the forearm; it reaches a little beyond the fingers.
        comps.append({"type": "HandBehaviour", "grabZone": {"path": name + "/GrabZone"}, "radius": 0.45})
    # Every part can wear a cloth; a clothing set dresses them all.
    comps.append({"type": "ClothesController"})
    if name == "Head":
        comps.append({"type": "EyeBehaviour", "time": 4, "eyes": {"path": "Head/EyesBlink"}, "living": {"path": "Head"}})
    return comps


def layer_children(kind, part):
    name, pic, order = part["name"], part["pic"], part["order"]
    return [
        {"name": "Flesh", "components": [{"type": "SpriteRenderer", "sprite": f"Sprites/people/{kind}/{pic}Flesh",
                                          "sortingOrder": order - 1}]},
        {"name": "Skeleton", "active": False,
         "components": [{"type": "SpriteRenderer", "sprite": f"Sprites/people/{kind}/{pic}Bone",
                         "sortingOrder": order}]},
    ]


def person(kind):
    sick_table = load_json("assets/data/sickness_human.json") if kind == "Human" else []
    poses = [load_json(f"assets/data/poses/{n}.json") for n in ("Idle", "Walk", "Burn", "Drown")]
    by_name = {p["name"]: p for p in PARTS}
    rootp = by_name["."]

    human = {"type": "HumanBehaviour", "controlIcon": f"Sprites/icons/{kind}", "electrolyzeByWater": kind == "Android", "isRobot": kind == "Android",
             "parts": [{"path": path_of(p["name"])} for p in PARTS],
             "colliders": [{"path": path_of(p["name"])} for p in PARTS],
             "partsBehaviour": [{"path": path_of(n)} for n in JUMPERS],
             "bones": [{"path": ("" if p["name"] == "." else p["name"] + "/") + "Flesh"} for p in PARTS],
             "singleParts": [{"path": path_of(p["name"])} for p in PARTS],
             "helper": {"path": "."}, "electricityParticle": {"template": "Spark"},
             "armsToControl": [{"path": "ArmBack"}, {"path": "ArmFront"}],
             "livingBehaviour": {"path": "Head"},
             "animatedParts": [{"partBehaviour": {"path": "."}, "startTargetRotation": 0, "newTargetRotation": -6},
                               {"partBehaviour": {"path": "MiddleBody"}, "startTargetRotation": 0, "newTargetRotation": -4}]}
    pose = {"type": "PoseState", "animator": {"path": "Targets"}, "parts": [{"path": n} for n in ANIMATED]}

    children = []
    children.extend(layer_children(kind, rootp))
    children.append({"name": "GroundProbe", "position": [0.32, round(0.12 - ROOT_CENTRE[1], 4)]})
    states = poses
    transitions = [{"from": "Any", "to": n, "parameter": n} for n in ("Idle", "Walk", "Burn", "Drown")]
    children.append({"name": "Targets", "components": [{
        "type": "Animator", "states": states, "transitions": transitions,
        "parameters": [{"name": n, "isTrigger": True} for n in ("Idle", "Walk", "Burn", "Drown")],
        "defaultState": "Idle"}],
        "children": [{"name": n} for n in ANIMATED]})
    for n in CHILD_ORDER:
        p = by_name[n]
        kids = layer_children(kind, p)
        if n == "Head":
            kids.append({"name": "Eyes", "position": [0.09, 0.03],
                         "components": [{"type": "SpriteRenderer", "sprite": f"Sprites/people/{kind}/Eyes",
                                         "sortingOrder": p["order"] + 1},
                                        {"type": "DeadEyes", "openSprite": f"Sprites/people/{kind}/Eyes",
                                         "closedSprite": f"Sprites/people/{kind}/EyesClosed"}]})
            kids.append({"name": "EyesBlink", "active": False, "position": [0.09, 0.03],
                         "components": [{"type": "SpriteRenderer", "sprite": f"Sprites/people/{kind}/EyesClosed",
                                         "sortingOrder": p["order"] + 2}]})
            kids.append({"name": "Mouth", "position": [0.15, -0.1], "components": [
                {"type": "AudioSource", "clip": "Sounds/living/Death" if kind == "Human" else "Sounds/living/RobotImpact",
                 "playOnAwake": False, "spatialBlend": 1, "dopplerLevel": 0}]})
        if p["pic"] == "Hand":
            kids.append({"name": "GrabZone", "position": [0.0, round(-p["shape"][2] / 2 + 0.03, 4)]})
        children.append({"name": n, "position": local(p["c"]), "components": part_components(kind, p, sick_table),
                         "children": kids})

    root = {"name": kind, "components": part_components(kind, rootp, sick_table) + [human, pose],
            "children": children}
    return root


def effect(name, sprite, ppu_note=None, tag="Debris", scale=None):
    t = {"name": name, "tag": tag, "components": [{"type": "SpriteRenderer", "sprite": sprite}]}
    if scale:
        t["scale"] = scale
    return t


def spray(name, color, count, speed, gravity=1.0, life=1.2, size=0.06, sprite="Sprites/effects/Drop",
          angle=40, looping=False, remove=2.5, rate=0):
    return {"name": name, "tag": "Debris", "components": [
        {"type": "ParticleSystem", "looping": looping, "duration": 1, "playOnAwake": True,
         "startLifetime": life, "startSpeed": speed, "startSpeedRandom": speed * 0.4, "startSize": size,
         "startColor": color, "gravityModifier": gravity, "maxParticles": max(count, 1), "rateOverTime": rate,
         "bursts": [{"time": 0, "count": count}] if count else [], "shapeAngle": angle,
         "collision": gravity > 0, "bounce": 0.05, "lifetimeLoss": 0.3, "sortingOrder": 40, "sprite": sprite},
        {"type": "TimedRemoval", "seconds": remove}]}


def write_templates():
    out = "assets/templates/people/"
    for kind in ("Human", "Android"):
        write(out + kind + ".json", json.dumps(person(kind), indent=1) + "\n")
    effects = {
        "Wound": effect("Wound", "Sprites/effects/Wound"),
        "OilWound": {**effect("OilWound", "Sprites/effects/Wound"),
                     "components": [{"type": "SpriteRenderer", "sprite": "Sprites/effects/Wound", "color": [0.25, 0.25, 0.3, 1]}]},
        "Bruise": effect("Bruise", "Sprites/effects/Bruise"),
        "Dent": {**effect("Dent", "Sprites/effects/Bruise"),
                 "components": [{"type": "SpriteRenderer", "sprite": "Sprites/effects/Bruise", "color": [0.3, 0.32, 0.38, 0.8]}]},
        "BurnMark": effect("BurnMark", "Sprites/effects/Burn"),
        "PoxSpot": effect("PoxSpot", "Sprites/effects/PoxSpot"),
        "BloodSpray": spray("BloodSpray", [0.62, 0.06, 0.09, 1], 30, 3.5),
        "OilSpray": spray("OilSpray", [0.15, 0.15, 0.18, 1], 30, 3.5),
        "TearBlood": spray("TearBlood", [0.62, 0.06, 0.09, 1], 45, 4.0, angle=70),
        "TearSparks": spray("TearSparks", [1, 0.85, 0.3, 1], 40, 4.0, angle=80, sprite="Sprites/effects/Spark", size=0.08),
        "Sneeze": spray("Sneeze", [0.85, 0.95, 0.85, 0.8], 18, 2.5, gravity=0.05, life=0.9, size=0.12,
                        sprite="Sprites/effects/Puff", angle=20),
        "Cough": spray("Cough", [0.8, 0.85, 0.7, 0.7], 10, 1.2, gravity=0.0, life=1.2, size=0.16,
                       sprite="Sprites/effects/Puff", angle=35),
        "Spark": spray("Spark", [1, 0.95, 0.5, 1], 8, 2.0, gravity=0.3, life=0.35, size=0.1,
                       sprite="Sprites/effects/Spark", angle=180, looping=True, remove=600, rate=30),
    }
    effects["Wound"]["components"].append({"type": "SkinLayer"})  # a hole cut with it keeps no skin piece
    for name, clip in (("Sneeze", "Sneeze"), ("Cough", "Cough")):
        # The puff blows forward out of the mouth: the particles sit on a child turned to face +x.
        puff = effects[name]["components"][0]
        effects[name]["components"] = [c for c in effects[name]["components"] if c is not puff]
        effects[name]["components"].append({"type": "AudioSource", "clip": f"Sounds/living/{clip}", "playOnAwake": True,
                                            "spatialBlend": 1, "dopplerLevel": 0})
        effects[name]["children"] = [{"name": "Puff", "rotation": -80, "components": [puff]}]
    for name, t in effects.items():
        write(out + name + ".json", json.dumps(t, indent=1) + "\n")


if __name__ == "__main__":
    write_pictures()
    write_icons()
    write_templates()
    print("people written")
