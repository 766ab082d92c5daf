#!/usr/bin/env python3
"""Draws the sprites and catalogue icons of the guns, ammunition, blades and
syringes in the house style (docs/art-style.md): flat fills, a 3 px ink outline
at 100 px per unit, light from the top left.

Sprites are drawn at 200 px per unit (their .sprite.json says so) and go to
assets/sprites/weapons/; icons (128 x 128, the item fitted in the middle, long
things diagonal) to assets/sprites/icons/. Run from anywhere:
    python3 tools/weapon_art/make_weapon_art.py
The output is deterministic.
"""
import json
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
SPRITES = os.path.join(ROOT, "assets", "sprites", "weapons")
ICONS = os.path.join(ROOT, "assets", "sprites", "icons")
PPU = 200  # pixels per unit of these sprites

INK = "#2b2118"
METAL = ("#4a5058", "#7d8791", "#a9b3bc", "#dfe5ea")
DARK = ("#2f343a", "#4a5058", "#6a737c", "#a9b3bc")
WOOD = ("#7a5230", "#b07a45", "#c68d55", "#e2b27c")
BRASS = ("#8a6a22", "#c9a040", "#e0c070", "#f4e3a8")

STYLE = ("<style>.k{stroke:#2b2118;stroke-width:6;stroke-linejoin:round;stroke-linecap:round;fill:none}"
         ".d{stroke:#2b2118;stroke-opacity:0.55;stroke-width:3;stroke-linecap:round;fill:none}</style>")


def rect(x, y, w, h, fill, rx=4, extra=""):
    return (f'<rect x="{x:g}" y="{y:g}" width="{w:g}" height="{h:g}" rx="{rx:g}" fill="{fill}" {extra}/>'
            f'<path d="M{x + rx:g} {y + 3:g} H{x + w - rx:g}" stroke="#ffffff" stroke-opacity="0.35" stroke-width="3" stroke-linecap="round"/>'
            f'<path d="M{x + rx:g} {y + h - 3:g} H{x + w - rx:g}" stroke="{INK}" stroke-opacity="0.25" stroke-width="3" stroke-linecap="round"/>'
            f'<rect x="{x:g}" y="{y:g}" width="{w:g}" height="{h:g}" rx="{rx:g}" class="k"/>')


def poly(points, fill, extra=""):
    d = "M" + " L".join(f"{x:g} {y:g}" for x, y in points) + " Z"
    return f'<path d="{d}" fill="{fill}" {extra}/><path d="{d}" class="k"/>'


def circle(cx, cy, r, fill):
    return (f'<circle cx="{cx:g}" cy="{cy:g}" r="{r:g}" fill="{fill}"/>'
            f'<circle cx="{cx - r * 0.3:g}" cy="{cy - r * 0.3:g}" r="{r * 0.35:g}" fill="#ffffff" opacity="0.45"/>'
            f'<circle cx="{cx:g}" cy="{cy:g}" r="{r:g}" class="k"/>')


def line(x1, y1, x2, y2):
    return f'<path d="M{x1:g} {y1:g} L{x2:g} {y2:g}" class="d"/>'


def svg(w, h, body, note):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f'  <!-- {note} -->\n  {STYLE}\n  {body}\n</svg>\n')


# ---- guns: drawn facing right, barrel along the top ----------------------------

def handgun(w, h, body, grip, accent=None):
    parts = [rect(w * 0.05, h * 0.12, w * 0.9, h * 0.36, body[1]),
             poly([(w * 0.12, h * 0.45), (w * 0.42, h * 0.45), (w * 0.36, h * 0.94), (w * 0.1, h * 0.94)], grip[1]),
             line(w * 0.2, h * 0.25, w * 0.86, h * 0.25)]
    if accent:
        parts.append(rect(w * 0.55, h * 0.2, w * 0.25, h * 0.16, accent, rx=3))
    return "".join(parts)


def longgun(w, h, body, stock, barrel_len=0.55, extra=""):
    return "".join([
        poly([(6, h * 0.3), (w * 0.32, h * 0.3), (w * 0.32, h * 0.62), (w * 0.12, h * 0.95), (6, h * 0.95)], stock[1]),
        rect(w * 0.3, h * 0.22, w * 0.32, h * 0.4, body[1]),
        rect(w * 0.6, h * 0.26, w * barrel_len * 0.68, h * 0.16, body[2], rx=3),
        poly([(w * 0.42, h * 0.6), (w * 0.52, h * 0.6), (w * 0.5, h * 0.95), (w * 0.4, h * 0.95)], stock[0]),
        extra,
    ])


def energy_gun(w, h, glow):
    return "".join([
        rect(w * 0.05, h * 0.15, w * 0.6, h * 0.45, DARK[2]),
        poly([(w * 0.15, h * 0.55), (w * 0.35, h * 0.55), (w * 0.3, h * 0.95), (w * 0.12, h * 0.95)], DARK[1]),
        rect(w * 0.62, h * 0.2, w * 0.32, h * 0.34, METAL[1], rx=6),
        circle(w * 0.35, h * 0.37, h * 0.14, glow),
        line(w * 0.68, h * 0.37, w * 0.9, h * 0.37),
    ])


GUNS = {
    # name: (width, height in units, drawing)
    "Pistol": (0.34, 0.22, lambda w, h: handgun(w, h, METAL, DARK)),
    "ShockGun": (0.36, 0.22, lambda w, h: handgun(w, h, ("#8a7a22", "#e8c83a", "#f2dc6a", "#fff2b0"), DARK, "#a0c8ff")),
    "Rifle": (1.0, 0.26, lambda w, h: longgun(w, h, DARK, WOOD, 0.55, line(w * 0.35, h * 0.3, w * 0.58, h * 0.3))),
    "Shotgun": (1.0, 0.22, lambda w, h: longgun(w, h, METAL, WOOD, 0.6, line(w * 0.66, h * 0.36, w * 0.98, h * 0.36))),
    "MachineGun": (0.62, 0.28, lambda w, h: longgun(w, h, DARK, DARK, 0.5, rect(w * 0.42, h * 0.6, w * 0.1, h * 0.38, METAL[0], rx=2))),
    "GravityGun": (0.6, 0.3, lambda w, h: energy_gun(w, h, "#9a6aff")),
    "ImpulseGun": (0.6, 0.3, lambda w, h: energy_gun(w, h, "#ff8a3a")),
    "ActivationGun": (0.5, 0.28, lambda w, h: energy_gun(w, h, "#5adc6a")),
    "SyringeGun": (0.7, 0.26, lambda w, h: "".join([
        rect(w * 0.05, h * 0.2, w * 0.9, h * 0.32, "#d8d2c4"),
        poly([(w * 0.15, h * 0.5), (w * 0.35, h * 0.5), (w * 0.3, h * 0.95), (w * 0.12, h * 0.95)], DARK[1]),
        rect(w * 0.4, h * 0.06, w * 0.4, h * 0.16, "#f6f2ea", rx=3),
        line(w * 0.1, h * 0.36, w * 0.9, h * 0.36)])),
}

AMMO = {"AmmoStandart": "#5c7a3e", "AmmoExplosive": "#a3161b", "AmmoFire": "#ff6a1a"}

DRUGS = {  # fluid colours
    "SyringeEmpty": None,
    "SyringeAntibiotic": "#4aa0e8",
    "SyringeDeath": "#3a2a3a",
    "SyringeBlood": "#a3161b",
    "SyringeFireproof": "#6ad0c8",
    "SyringeNitroglycerine": "#f2d23a",
    "SyringeRandomSick": "#9ac03a",
    "SyringePhysicDamageProof": "#a9b3bc",
    "SyringeFleshEating": "#e86a9a",
    "SyringeFreezer": "#bfe8ff",
    "SyringeZombie": "#5c8a3e",
}


def syringe(w, h, fluid):
    body = [
        rect(w * 0.02, h * 0.35, w * 0.06, h * 0.3, METAL[1], rx=2),          # plunger head
        rect(w * 0.06, h * 0.45, w * 0.14, h * 0.1, METAL[2], rx=1),          # plunger rod
    ]
    if fluid:
        body.append(f'<rect x="{w * 0.2:g}" y="{h * 0.3:g}" width="{w * 0.55:g}" height="{h * 0.4:g}" fill="{fluid}"/>')
    body += [
        f'<rect x="{w * 0.18:g}" y="{h * 0.22:g}" width="{w * 0.6:g}" height="{h * 0.56:g}" rx="4" fill="#dfe5ea" fill-opacity="0.35"/>',
        f'<path d="M{w * 0.22:g} {h * 0.3:g} H{w * 0.7:g}" stroke="#ffffff" stroke-width="3" stroke-linecap="round" opacity="0.8"/>',
        line(w * 0.4, h * 0.22, w * 0.4, h * 0.42), line(w * 0.55, h * 0.22, w * 0.55, h * 0.42),
        f'<rect x="{w * 0.18:g}" y="{h * 0.22:g}" width="{w * 0.6:g}" height="{h * 0.56:g}" rx="4" class="k"/>',
        rect(w * 0.78, h * 0.4, w * 0.06, h * 0.2, METAL[1], rx=1),
        poly([(w * 0.84, h * 0.47), (w * 0.99, h * 0.5), (w * 0.84, h * 0.53)], METAL[3]),
    ]
    return "".join(body)


def knife(w, h, blade_share=0.6):
    split = w * (1 - blade_share)
    return "".join([
        rect(4, h * 0.22, split - 2, h * 0.56, "#3a2a20", rx=5),
        line(split * 0.3, h * 0.35, split * 0.3, h * 0.65), line(split * 0.6, h * 0.35, split * 0.6, h * 0.65),
        poly([(split, h * 0.12), (w * 0.85, h * 0.12), (w - 3, h * 0.5), (w * 0.8, h * 0.88), (split, h * 0.88)], METAL[2]),
        f'<path d="M{split + 4:g} {h * 0.28:g} H{w * 0.8:g}" stroke="#ffffff" stroke-width="3" opacity="0.6" stroke-linecap="round"/>',
    ])


def spear(w, h):
    return "".join([
        rect(4, h * 0.28, w * 0.82, h * 0.44, WOOD[2], rx=4),
        poly([(w * 0.84, h * 0.05), (w - 3, h * 0.5), (w * 0.84, h * 0.95), (w * 0.8, h * 0.5)], METAL[2]),
    ])


def arrow(w, h):
    return "".join([
        poly([(4, h * 0.05), (w * 0.14, h * 0.4), (w * 0.14, h * 0.6), (4, h * 0.95), (w * 0.06, h * 0.5)], "#d8d2c4"),
        rect(w * 0.04, h * 0.3, w * 0.84, h * 0.4, WOOD[2], rx=2),
        poly([(w * 0.87, h * 0.1), (w - 3, h * 0.5), (w * 0.87, h * 0.9)], METAL[1]),
    ])


def bow(w, h):
    d = f"M{w * 0.3:g} 6 Q{w * 1.15:g} {h * 0.5:g} {w * 0.3:g} {h - 6:g}"
    return "".join([
        f'<path d="{d}" stroke="{INK}" stroke-width="16" fill="none" stroke-linecap="round"/>',
        f'<path d="{d}" stroke="{WOOD[1]}" stroke-width="9" fill="none" stroke-linecap="round"/>',
        f'<path d="M{w * 0.3:g} 8 L{w * 0.3:g} {h - 8:g}" stroke="#d8d2c4" stroke-width="2.5"/>',
        rect(w * 0.52, h * 0.42, w * 0.22, h * 0.16, "#3a2a20", rx=3),
    ])


def ammo_box(w, h, band):
    return "".join([
        rect(4, h * 0.18, w - 8, h * 0.78, "#6a737c"),
        f'<rect x="6" y="{h * 0.42:g}" width="{w - 12:g}" height="{h * 0.22:g}" fill="{band}"/>',
        rect(w * 0.3, 4, w * 0.4, h * 0.16, METAL[0], rx=3),
        line(w * 0.12, h * 0.8, w * 0.88, h * 0.8),
    ])


def write(folder, name, text):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name + ".svg"), "w") as f:
        f.write(text)


def sprite(name, wu, hu, draw, note, pivot=None):
    w, h = round(wu * PPU), round(hu * PPU)
    body = draw(w, h)
    write(SPRITES, name, svg(w, h, body, note))
    settings = {"pixelsPerUnit": PPU}
    if pivot:
        settings["pivot"] = pivot
    with open(os.path.join(SPRITES, name + ".sprite.json"), "w") as f:
        json.dump(settings, f)
        f.write("\n")
    icon(name, w, h, body)


def icon(name, w, h, body):
    box = 104
    angle = -35 if w / h > 4 else 0
    a = abs(angle) * math.pi / 180
    bw = w * math.cos(a) + h * math.sin(a)
    bh = w * math.sin(a) + h * math.cos(a)
    s = min(box / max(bw, bh), 3.2)
    style = STYLE.replace("stroke-width:6", f"stroke-width:{3.5 / s:.2f}").replace("stroke-width:3;", f"stroke-width:{2.3 / s:.2f};")
    text = (f'<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">\n'
            f'  <!-- Catalogue icon, drawn by tools/weapon_art/make_weapon_art.py. -->\n  {style}\n'
            f'  <g transform="translate(64 64) rotate({angle}) scale({s:.4f}) translate({-w / 2:g} {-h / 2:g})">{body}</g>\n</svg>\n')
    write(ICONS, name, text)


def effect(name, w, h, body, note):
    write(SPRITES, name, svg(w, h, body, note))
    with open(os.path.join(SPRITES, name + ".sprite.json"), "w") as f:
        json.dump({"pixelsPerUnit": PPU}, f)
        f.write("\n")


def main():
    for name, (wu, hu, draw) in GUNS.items():
        sprite(name, wu, hu, draw, f"{name}, {wu} x {hu} units, facing right.")
    for name, band in AMMO.items():
        sprite(name, 0.4, 0.28, lambda w, h, b=band: ammo_box(w, h, b), f"{name}: a steel ammunition box.")
    for name, fluid in DRUGS.items():
        sprite(name, 0.36, 0.1, lambda w, h, c=fluid: syringe(w, h, c), f"{name}: a syringe, needle to the right.")
    # The syringe in the world is the empty body with its drug drawn as a child that drains.
    effect("SyringeFluid", 40, 8, '<rect x="0" y="0" width="40" height="8" fill="#ffffff"/>',
           "The drug in a syringe, tinted by the item; pivot at its left end.")
    with open(os.path.join(SPRITES, "SyringeFluid.sprite.json"), "w") as f:
        json.dump({"pixelsPerUnit": PPU, "pivot": [0, 0.5]}, f)
        f.write("\n")
    sprite("Knife", 0.45, 0.08, lambda w, h: knife(w, h), "Knife, 0.45 units, point to the right.")
    sprite("Spear", 1.8, 0.12, spear, "Spear, 1.8 units, point to the right.")
    sprite("Arrow", 0.8, 0.08, arrow, "Arrow, 0.8 units, point to the right.")
    sprite("Bow", 0.3, 1.0, bow, "Bow, 1 unit tall, shooting to the right.")
    effect("Bullet", 24, 8, poly([(2, 1.5), (16, 1.5), (22, 4), (16, 6.5), (2, 6.5)], BRASS[1]), "A bullet in flight.")
    effect("Tracer", 60, 6, '<rect x="0" y="1" width="60" height="4" rx="2" fill="#ffe08a" opacity="0.85"/>',
           "The glowing streak behind a tracer round.")
    effect("EnergyBall", 28, 28, '<circle cx="14" cy="14" r="12" fill="#ffffff" opacity="0.9"/><circle cx="14" cy="14" r="7" fill="#ffffff"/>',
           "An energy round, tinted by its gun.")
    effect("BulletHole", 14, 14, '<circle cx="7" cy="7" r="6" fill="#2b2118" opacity="0.5"/><circle cx="7" cy="7" r="3.5" fill="#2b2118"/>',
           "A bullet hole.")
    effect("MuzzleFlash", 50, 36, poly([(2, 18), (20, 10), (30, 2), (32, 12), (48, 18), (32, 24), (30, 34), (20, 26)], "#ffe08a")
           .replace('class="k"', 'stroke="#ffb23a" stroke-width="3" fill="none"'), "The flash at a muzzle.")


if __name__ == "__main__":
    main()
