#!/usr/bin/env python3
"""Draws the machines and gadgets (motors, vehicles, the other devices) in the house style.

Writes assets/sprites/machines/*.svg (the parts the templates draw) and
assets/sprites/icons/NAME.svg (the catalogue icon of each item, its parts put
together and fitted into the 128 px cell). Run from anywhere after changing a
recipe: python3 tools/machine_art/make_machine_sprites.py
The output is deterministic.
"""
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
OUT = os.path.join(ROOT, "assets", "sprites", "machines")
ICONS = os.path.join(ROOT, "assets", "sprites", "icons")
INK = "#2b2118"
STYLE = "<style>.k{stroke:%s;stroke-width:3;stroke-linejoin:round;stroke-linecap:round}.d{stroke:%%s;stroke-width:2;stroke-linecap:round;stroke-linejoin:round}</style>" % INK

METAL = ("#4a5058", "#7d8791", "#a9b3bc", "#dfe5ea")
DARK = ("#23272d", "#3a4048", "#565e68", "#8a939c")
WOOD = ("#7a5230", "#b07a45", "#c68d55", "#e2b27c")
RED = ("#6e1a14", "#b8352a", "#d65a48", "#f0a090")
GREEN = ("#3c5428", "#5c7a3e", "#7e9c5c", "#b8d09a")
BLUE = ("#263c5c", "#3e5c8a", "#6282b0", "#a8c0e0")
YELLOW = ("#8a6a12", "#d8a82a", "#ecc25a", "#fae6a0")
PURPLE = ("#3c1a5c", "#7a3ab0", "#a060d8", "#dcb8f8")
WHITE = ("#9aa0a8", "#e8e8e4", "#f4f4f0", "#ffffff")


def mix(a, b, t):
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join("%02x" % round(x + (y - x) * t) for x, y in zip(ca, cb))


def box(x, y, w, h, tone, rx=3):
    """A man-made block: base, a light band top-left, a shade band bottom-right, the outline."""
    shade, base, light, high = tone
    band = max(2.0, min(w, h) * 0.18)
    return (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{rx}" fill="{base}"/>'
            f'<rect x="{x + 1.5}" y="{y + 1.5}" width="{max(0, w - 3)}" height="{band}" rx="{min(rx, band / 2)}" fill="{high}" opacity="0.55"/>'
            f'<rect x="{x + 1.5}" y="{y + h - band - 1.5}" width="{max(0, w - 3)}" height="{band}" rx="{min(rx, band / 2)}" fill="{shade}" opacity="0.6"/>'
            f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{rx}" fill="none" class="k"/>')


def disc(cx, cy, r, tone):
    shade, base, light, high = tone
    return (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{base}"/>'
            f'<path d="M{cx - r * 0.7} {cy - r * 0.1} A{r * 0.72} {r * 0.72} 0 0 1 {cx + r * 0.1} {cy - r * 0.7}" fill="none" stroke="{high}" stroke-width="{max(1.5, r * 0.18)}" stroke-linecap="round" opacity="0.7"/>'
            f'<path d="M{cx + r * 0.72} {cy + r * 0.1} A{r * 0.72} {r * 0.72} 0 0 1 {cx - r * 0.1} {cy + r * 0.72}" fill="none" stroke="{shade}" stroke-width="{max(1.5, r * 0.18)}" stroke-linecap="round" opacity="0.6"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="none" class="k"/>')


def poly(points, fill, cls="k"):
    d = "M" + " L".join(f"{x} {y}" for x, y in points) + " Z"
    return f'<path d="{d}" fill="{fill}"/><path d="{d}" fill="none" class="{cls}"/>'


def line(x1, y1, x2, y2, color, width=2):
    return f'<path d="M{x1} {y1} L{x2} {y2}" stroke="{color}" stroke-width="{width}" stroke-linecap="round" fill="none"/>'


def wheel(cx, cy, r):
    return disc(cx, cy, r, DARK) + disc(cx, cy, r * 0.5, METAL) + f'<circle cx="{cx}" cy="{cy}" r="{r * 0.15}" fill="{METAL[0]}"/>'


# name: (width px, height px, detail colour, body, note, extra sprite settings)
SPRITES = {}


def sprite(name, w, h, detail, note, settings=None):
    def deco(fn):
        SPRITES[name] = (w, h, detail, fn, note, settings)
        return fn
    return deco


@sprite("MotorWheelBase", 50, 30, METAL[0], "motor wheel housing, 0.5 x 0.3: a steel box with a green band")
def _(w, h):
    return box(1.5, 1.5, w - 3, h - 3, METAL) + f'<rect x="6" y="11" width="{w - 12}" height="6" rx="2" fill="{GREEN[1]}"/>' + line(8, 23, 42, 23, METAL[0])


@sprite("MotorWheelTyre", 60, 60, DARK[0], "motor wheel, 0.6 across: a rubber tyre on a steel hub")
def _(w, h):
    return wheel(30, 30, 28.5) + line(30, 18, 30, 42, METAL[0]) + line(18, 30, 42, 30, METAL[0])


@sprite("CarBody", 300, 100, DARK[1], "car body, 3 x 1: a small hatchback with a window and lamps")
def _(w, h):
    shell = [(4, 88), (4, 52), (40, 46), (84, 10), (196, 10), (246, 46), (290, 52), (296, 66), (296, 88)]
    s = poly(shell, "#d8d2c4")
    s += f'<path d="M10 56 L42 50 L86 16 L194 16 L240 50 L288 56" fill="none" stroke="#ffffff" stroke-width="3" opacity="0.6" stroke-linecap="round"/>'
    s += poly([(96, 20), (140, 20), (140, 46), (64, 46)], "#a8c0e0", "d") + poly([(152, 20), (192, 20), (228, 46), (152, 46)], "#a8c0e0", "d")
    s += line(146, 14, 146, 84, "#9aa0a8") + f'<rect x="280" y="58" width="12" height="9" rx="2" fill="#ffe08a"/><rect x="6" y="58" width="9" height="9" rx="2" fill="#d0262c"/>'
    s += f'<rect x="4" y="76" width="292" height="12" rx="3" fill="{DARK[1]}"/>'
    return s


@sprite("CarWheel", 64, 64, DARK[0], "car wheel, 0.64 across")
def _(w, h):
    return wheel(32, 32, 30)


@sprite("Boat", 200, 60, WOOD[0], "motor boat, 2 x 0.6: a wooden hull with an outboard motor at the stern")
def _(w, h):
    s = poly([(22, 8), (178, 8), (196, 20), (170, 52), (40, 52), (30, 32)], WOOD[1])
    s += f'<rect x="22" y="12" width="154" height="7" fill="{WOOD[3]}" opacity="0.6"/>' + line(40, 30, 172, 30, WOOD[0])
    s += box(4, 4, 22, 30, DARK) + f'<rect x="11" y="34" width="8" height="20" fill="{METAL[1]}" class="d"/>'
    return s


@sprite("Thruster", 30, 50, METAL[0], "thruster, 0.3 x 0.5: a steel bell under a fuel can")
def _(w, h):
    return box(4, 1.5, 22, 30, RED) + poly([(7, 32), (23, 32), (28.5, 48.5), (1.5, 48.5)], METAL[1]) + line(9, 14, 21, 14, RED[0])


@sprite("ThrusterFlame", 30, 40, "#ff6a1a", "the thruster's exhaust, drawn below the bell while it runs", {"pivot": [0.5, 1]})
def _(w, h):
    return (f'<path d="M3 2 Q15 48 27 2 Z" fill="#ff6a1a" opacity="0.9"/><path d="M8 2 Q15 30 22 2 Z" fill="#ffb23a"/>'
            f'<path d="M12 2 Q15 16 18 2 Z" fill="#ffe08a"/>')


@sprite("AirPropeller", 50, 36, METAL[0], "air propeller housing, 0.5 x 0.36, with a run light")
def _(w, h):
    return box(1.5, 8, w - 3, h - 9.5, BLUE) + f'<rect x="21" y="1.5" width="8" height="8" fill="{METAL[1]}" class="d"/>'


@sprite("PropellerBlade", 100, 12, WOOD[0], "propeller blade, 1 x 0.12, seen edge-on")
def _(w, h):
    return (f'<path d="M2 6 Q25 0 50 5 Q75 0 98 6 Q75 12 50 7 Q25 12 2 6 Z" fill="{WOOD[2]}"/>'
            f'<path d="M2 6 Q25 0 50 5 Q75 0 98 6 Q75 12 50 7 Q25 12 2 6 Z" fill="none" class="k"/><circle cx="50" cy="6" r="3" fill="{METAL[0]}"/>')


@sprite("Indicator", 10, 10, DARK[0], "a small run light, tinted by code")
def _(w, h):
    return f'<circle cx="5" cy="5" r="3.5" fill="#ffffff"/><circle cx="5" cy="5" r="3.5" fill="none" stroke="{INK}" stroke-width="2"/>'


@sprite("ConveyorFrame", 300, 30, DARK[0], "conveyor frame, 3 x 0.3: a steel girder on two feet")
def _(w, h):
    s = box(1.5, 4, w - 3, 16, DARK)
    for x in range(20, 290, 30):
        s += f'<circle cx="{x}" cy="12" r="2.5" fill="{METAL[2]}"/>'
    s += box(14, 18, 14, 10.5, METAL, 2) + box(272, 18, 14, 10.5, METAL, 2)
    return s


@sprite("ConveyorRoller", 26, 26, METAL[0], "conveyor roller, 0.26 across, with a grip band")
def _(w, h):
    return disc(13, 13, 11.5, METAL) + line(13, 4, 13, 22, METAL[0]) + f'<circle cx="13" cy="13" r="3" fill="{DARK[1]}"/>'


@sprite("PistonBase", 100, 40, METAL[0], "piston cylinder, 1 x 0.4, yellow-banded")
def _(w, h):
    return box(1.5, 1.5, w - 3, h - 3, METAL) + f'<rect x="70" y="6" width="12" height="28" fill="{YELLOW[1]}"/>' + line(10, 20, 60, 20, METAL[0])


@sprite("PistonHead", 100, 40, METAL[0], "piston rod and pusher plate, 1 x 0.4; the plate at the right end")
def _(w, h):
    return box(1.5, 13, 84, 14, METAL, 2) + box(84, 1.5, 14.5, 37, YELLOW, 2)


@sprite("Fan", 60, 70, DARK[0], "fan, 0.6 x 0.7: a blue cowl on a stand, blowing to the right", {"pivot": [0.5, 0.5]})
def _(w, h):
    return box(24, 50, 12, 16, METAL, 2) + box(12, 64, 36, 4.5, DARK, 2) + disc(30, 30, 26, BLUE) + f'<circle cx="30" cy="30" r="18" fill="{BLUE[0]}"/>'


@sprite("FanBlades", 36, 36, METAL[0], "fan blades, 0.36 across, turned by a spinner")
def _(w, h):
    s = ""
    for a in (0, 120, 240):
        s += f'<path d="M18 18 Q{18 + 16 * math.cos(math.radians(a)):.1f} {18 + 16 * math.sin(math.radians(a)):.1f} {18 + 14 * math.cos(math.radians(a + 40)):.1f} {18 + 14 * math.sin(math.radians(a + 40)):.1f} Z" fill="{METAL[2]}" class="d"/>'
    return s + f'<circle cx="18" cy="18" r="4" fill="{METAL[0]}"/>'


@sprite("WindStream", 300, 60, "#ffffff", "the fan's air stream, 3 x 0.6, faint", {"pivot": [0, 0.5]})
def _(w, h):
    s = ""
    for i, y in enumerate((12, 24, 36, 48)):
        s += f'<path d="M{4 + i * 6} {y} Q75 {y - 6} 150 {y} T296 {y}" fill="none" stroke="#ffffff" stroke-width="2.5" stroke-linecap="round" opacity="{0.45 - i * 0.05:.2f}"/>'
    return s


@sprite("Magnet", 60, 50, RED[0], "magnet, 0.6 x 0.5: a red horseshoe with steel poles, pulling from below")
def _(w, h):
    d = "M4 4 H56 V46 H42 V18 H18 V46 H4 Z"
    return (f'<path d="{d}" fill="{RED[1]}"/><path d="M7 7 H53" stroke="{RED[3]}" stroke-width="4" opacity="0.6"/><path d="{d}" fill="none" class="k"/>'
            + box(4, 36, 14, 10, METAL, 1) + box(42, 36, 14, 10, METAL, 1))


@sprite("Stabilizer", 50, 50, METAL[0], "stabiliser, 0.5 across: a gyroscope in a steel ring")
def _(w, h):
    return disc(25, 25, 23, METAL) + disc(25, 25, 13, GREEN) + line(25, 6, 25, 44, METAL[0]) + f'<circle cx="25" cy="25" r="4" fill="{DARK[1]}"/>'


@sprite("StabilizerArrow", 30, 20, GREEN[0], "a green arrow shown while the stabiliser holds")
def _(w, h):
    return poly([(2, 7), (18, 7), (18, 2), (28, 10), (18, 18), (18, 13), (2, 13)], GREEN[2])


@sprite("Flashlight", 40, 14, DARK[0], "flashlight, 0.4 x 0.14: a black torch, lens to the right")
def _(w, h):
    return box(1.5, 2.5, 26, 9, DARK, 2) + poly([(27, 1.5), (38.5, 0), (38.5, 14), (27, 12.5)], METAL[1]) + f'<rect x="10" y="5" width="6" height="4" fill="{RED[1]}"/>'


@sprite("FlashlightBeam", 200, 60, "#ffe08a", "the flashlight's beam, 2 x 0.6, widening to the right", {"pivot": [0, 0.5]})
def _(w, h):
    return '<path d="M0 24 L200 0 L200 60 L0 36 Z" fill="#fff6d0" opacity="0.35"/>'


@sprite("Stove", 70, 60, DARK[0], "stove, 0.7 x 0.6: an iron range with a burner on top and an oven door")
def _(w, h):
    return box(1.5, 10, w - 3, h - 11.5, DARK) + box(10, 22, 50, 28, METAL, 2) + f'<rect x="15" y="4" width="40" height="6" rx="2" fill="{METAL[0]}" class="d"/>' + f'<circle cx="62" cy="16" r="2.5" fill="{RED[1]}"/>'


@sprite("StoveFlame", 40, 24, "#ff6a1a", "the burner's flame", {"pivot": [0.5, 0]})
def _(w, h):
    return '<path d="M2 22 Q6 4 12 14 Q16 0 20 12 Q24 0 28 14 Q34 4 38 22 Z" fill="#3e7ad8" opacity="0.85"/><path d="M10 22 Q14 12 20 16 Q26 12 30 22 Z" fill="#a8c0e0"/>'


@sprite("Radio", 60, 40, WOOD[0], "radio, 0.6 x 0.4: a wooden set with a speaker grille and a dial")
def _(w, h):
    s = box(1.5, 6, w - 3, h - 7.5, WOOD) + line(40, 1.5, 50, 6, METAL[0])
    s += f'<circle cx="20" cy="23" r="10" fill="{WOOD[0]}"/>'
    for y in (17, 21, 25, 29):
        s += line(12, y, 28, y, WOOD[3], 1.5)
    return s + box(36, 14, 18, 8, YELLOW, 1) + f'<circle cx="45" cy="29" r="3.5" fill="{METAL[1]}" class="d"/>'


@sprite("LaserPointer", 36, 8, DARK[0], "laser pointer, 0.36 x 0.08")
def _(w, h):
    return box(1.5, 1.5, 33, 5, DARK, 2) + f'<rect x="28" y="2.5" width="5" height="3" fill="{RED[2]}"/>'


@sprite("LaserBeam", 100, 4, "#ff3030", "the laser beam, 1 x 0.04 (stretched by the template)", {"pivot": [0, 0.5]})
def _(w, h):
    return '<rect x="0" y="1" width="100" height="2" fill="#ff3030"/><rect x="0" y="0" width="100" height="4" fill="#ff3030" opacity="0.3"/>'


@sprite("DoorPost", 20, 210, WOOD[0], "door post, 0.2 x 2.1", {"pivot": [0.5, 0.5]})
def _(w, h):
    return box(1.5, 1.5, 17, 207, WOOD, 2) + f'<circle cx="10" cy="12" r="3" fill="{METAL[0]}"/>'


@sprite("DoorLeaf", 12, 190, WOOD[0], "door leaf, 0.12 x 1.9, hung from its top end", {"pivot": [0.5, 1]})
def _(w, h):
    return box(1.5, 1.5, 9, 187, WOOD, 2) + line(6, 40, 6, 150, WOOD[0])


@sprite("HatchFrame", 200, 20, METAL[0], "hatch frame, 2 x 0.2 with two lights")
def _(w, h):
    return box(1.5, 1.5, 22, 17, METAL, 2) + box(176.5, 1.5, 22, 17, METAL, 2)


@sprite("HatchLeaf", 80, 14, METAL[0], "hatch leaf, 0.8 x 0.14, hinged at its left end", {"pivot": [0, 0.5]})
def _(w, h):
    return box(1.5, 1.5, 77, 11, YELLOW, 2) + line(10, 7, 70, 7, YELLOW[0])


@sprite("Extinguisher", 26, 60, RED[0], "fire extinguisher, 0.26 x 0.6: a red bottle with a black hose")
def _(w, h):
    return box(3, 14, 20, 44.5, RED, 6) + box(7, 4, 12, 10, DARK, 2) + f'<path d="M19 8 Q25 8 25 16" fill="none" stroke="{DARK[1]}" stroke-width="3"/>' + f'<rect x="6" y="28" width="14" height="12" fill="#f4f4f0"/>'


@sprite("Flamethrower", 90, 26, DARK[0], "flamethrower, 0.9 x 0.26: a tank under a long nozzle")
def _(w, h):
    return box(4, 12, 36, 12.5, RED, 4) + box(2, 2, 86, 10, DARK, 2) + f'<rect x="80" y="3.5" width="8" height="7" fill="{METAL[1]}"/>' + box(34, 12, 8, 12, DARK, 1)


@sprite("LiquidGun", 46, 26, BLUE[0], "water pistol, 0.46 x 0.26: a blue gun with a clear tank")
def _(w, h):
    return box(2, 4, 42, 10, BLUE, 3) + poly([(6, 14), (18, 14), (14, 25), (4, 25)], BLUE[1]) + box(20, 14, 6, 7, BLUE, 1)


@sprite("WaterGauge", 30, 6, "#3e7ad8", "the water pistol's fill gauge, scaled by its level", {"pivot": [0, 0.5]})
def _(w, h):
    return '<rect x="0" y="0" width="30" height="6" fill="#6aa8e8" opacity="0.85"/>'


@sprite("MedicalScanner", 120, 30, METAL[0], "medical scanner base, 1.2 x 0.3, with a status screen")
def _(w, h):
    return box(1.5, 10, 117, 18.5, WHITE) + box(46, 1.5, 28, 12, DARK, 2) + f'<rect x="10" y="16" width="20" height="4" fill="{GREEN[1]}"/>'


@sprite("ScannerScreen", 20, 8, DARK[0], "the scanner's screen light, tinted by the state shown")
def _(w, h):
    return '<rect x="0" y="0" width="20" height="8" rx="1" fill="#ffffff"/>'


@sprite("ScannerArch", 120, 180, WHITE[0], "the scanner's faint scanning field", {"pivot": [0.5, 0]})
def _(w, h):
    return '<rect x="4" y="0" width="112" height="180" rx="6" fill="#a8e0c0" opacity="0.18"/><path d="M4 170 H116" stroke="#a8e0c0" stroke-width="2" opacity="0.6"/>'


@sprite("Dragolite", 24, 34, PURPLE[0], "dragolite crystal, 0.24 x 0.34: a glowing purple shard")
def _(w, h):
    return poly([(12, 1.5), (22.5, 12), (17, 32.5), (7, 32.5), (1.5, 12)], PURPLE[2]) + poly([(12, 5), (16, 12), (12, 28), (8, 12)], PURPLE[3], "d")


@sprite("PurplePortal", 120, 160, PURPLE[0], "purple portal, 1.2 x 1.6: a dark oval ringed with violet")
def _(w, h):
    return (f'<ellipse cx="60" cy="80" rx="58" ry="78" fill="{PURPLE[1]}" opacity="0.85"/><ellipse cx="60" cy="80" rx="44" ry="62" fill="{PURPLE[0]}"/>'
            f'<ellipse cx="60" cy="80" rx="58" ry="78" fill="none" stroke="{PURPLE[3]}" stroke-width="3"/>')


@sprite("PortalSwirl", 90, 90, PURPLE[3], "the portal's swirl, turned by a spinner")
def _(w, h):
    s = ""
    for a in range(0, 360, 60):
        r = math.radians(a)
        s += f'<path d="M45 45 Q{45 + 40 * math.cos(r):.1f} {45 + 40 * math.sin(r):.1f} {45 + 36 * math.cos(r + 0.9):.1f} {45 + 36 * math.sin(r + 0.9):.1f}" fill="none" stroke="{PURPLE[3]}" stroke-width="3" stroke-linecap="round" opacity="0.7"/>'
    return s


@sprite("Balloon", 50, 64, "#9aa0a8", "balloon, 0.5 x 0.64: drawn white so code can tint it")
def _(w, h):
    return ('<path d="M25 2 C 44 2 48 20 46 30 C 43 44 32 52 25 54 C 18 52 7 44 4 30 C 2 20 6 2 25 2 Z" fill="#f4f4f0"/>'
            '<path d="M12 14 C 15 9 19 7 23 6.5" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round"/>'
            '<path d="M36 40 C 33 45 29 48 26 49" fill="none" stroke="#b8b8b0" stroke-width="3" stroke-linecap="round" opacity="0.7"/>'
            '<path d="M25 2 C 44 2 48 20 46 30 C 43 44 32 52 25 54 C 18 52 7 44 4 30 C 2 20 6 2 25 2 Z" fill="none" class="k"/>'
            '<path d="M21 58 L25 53 L29 58 Z" fill="#f4f4f0" class="k"/><path d="M25 58 Q22 61 25 63" fill="none" stroke="#2b2118" stroke-width="1.5"/>')


@sprite("Bottle", 16, 42, GREEN[0], "bottle, 0.16 x 0.42: green glass, a cork")
def _(w, h):
    d = "M6 6 H10 V12 C 14 14 14.5 17 14.5 20 V39 Q14.5 40.5 13 40.5 H3 Q1.5 40.5 1.5 39 V20 C 1.5 17 2 14 6 12 Z"
    return (f'<path d="{d}" fill="{GREEN[1]}" opacity="0.75"/><path d="M4 20 V36" stroke="#ffffff" stroke-width="2" opacity="0.6"/>'
            f'<path d="{d}" fill="none" class="k"/><rect x="5.5" y="1.5" width="5" height="5" rx="1" fill="{WOOD[2]}" class="k"/>')


@sprite("PaintBall", 16, 16, RED[0], "paint ball, 0.16 across")
def _(w, h):
    return disc(8, 8, 6.5, BLUE)


@sprite("PaintSplat", 40, 40, BLUE[0], "the mark a paint ball leaves")
def _(w, h):
    return f'<path d="M20 4 Q26 12 33 8 Q30 16 37 22 Q28 24 30 34 Q22 29 16 36 Q15 27 5 28 Q11 21 4 13 Q13 14 20 4 Z" fill="{BLUE[1]}" opacity="0.9"/>'


# Catalogue icons: which parts make each item, placed in the item's own units (px from its centre).
ICON_PARTS = {
    "MotorWheel": [("MotorWheelBase", 0, -20), ("MotorWheelTyre", 0, 10)],
    "Car": [("CarBody", 0, 0), ("CarWheel", -90, 45), ("CarWheel", 90, 45)],
    "Boat": [("Boat", 0, 0)],
    "Thruster": [("Thruster", 0, 0)],
    "AirPropeller": [("AirPropeller", 0, 6), ("PropellerBlade", 0, -16)],
    "Conveyor": [("ConveyorFrame", 0, 14)] + [("ConveyorRoller", x, -6) for x in range(-130, 131, 26)],
    "Piston": [("PistonBase", -30, 0), ("PistonHead", 40, 0)],
    "Fan": [("Fan", 0, 0), ("FanBlades", 0, -5)],
    "Magnet": [("Magnet", 0, 0)],
    "Stabilizer": [("Stabilizer", 0, 0), ("StabilizerArrow", 0, -38)],
    "Flashlight": [("Flashlight", 0, 0)],
    "Stove": [("Stove", 0, 0), ("StoveFlame", 0, -32)],
    "Radio": [("Radio", 0, 0)],
    "LaserPointer": [("LaserPointer", 0, 0)],
    "Door": [("DoorPost", -12, 0), ("DoorLeaf", 6, 5)],
    "Hatch": [("HatchFrame", 0, 0), ("HatchLeaf", -38, 0), ("HatchLeaf", 38, 0)],
    "Extinguisher": [("Extinguisher", 0, 0)],
    "Flamethrower": [("Flamethrower", 0, 0)],
    "LiquidGun": [("LiquidGun", 0, 0)],
    "MedicalScanner": [("MedicalScanner", 0, 0)],
    "Dragolite": [("Dragolite", 0, 0)],
    "Balloon": [("Balloon", 0, 0)],
    "Bottle": [("Bottle", 0, 0)],
    "PaintBall": [("PaintBall", 0, 0)],
}


def inner(name):
    w, h, detail, fn, note, settings = SPRITES[name]
    return fn(w, h)


def write_sprite(name):
    w, h, detail, fn, note, settings = SPRITES[name]
    body = fn(w, h)
    text = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f'  <!-- {note[0].upper() + note[1:]}. Made by tools/machine_art/make_machine_sprites.py. -->\n'
            f'  {STYLE % detail}\n  {body}\n</svg>\n')
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(text)
    if settings:
        import json
        with open(os.path.join(OUT, name + ".sprite.json"), "w") as f:
            f.write(json.dumps(settings) + "\n")


def write_icon(item, parts):
    # Bounds of the parts round the item's centre, then fit into the 104 px box.
    xs, ys = [], []
    for part, cx, cy in parts:
        w, h = SPRITES[part][0], SPRITES[part][1]
        xs += [cx - w / 2, cx + w / 2]
        ys += [cy - h / 2, cy + h / 2]
    bw, bh = max(xs) - min(xs), max(ys) - min(ys)
    s = min(3.2, 104 / max(bw, bh))
    line_scale = 1.2 / s
    mx, my = (max(xs) + min(xs)) / 2, (max(ys) + min(ys)) / 2
    style = STYLE.replace("stroke-width:3", "stroke-width:%.2f" % (3 * line_scale)).replace("stroke-width:2", "stroke-width:%.2f" % (2 * line_scale))
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">',
           '  <!-- Catalogue icon, made from the sprites by tools/machine_art/make_machine_sprites.py. -->']
    out.append(f'  <g transform="translate(64 64) scale({s:.4f}) translate({-mx:g} {-my:g})">')
    for part, cx, cy in parts:
        w, h, detail = SPRITES[part][0], SPRITES[part][1], SPRITES[part][2]
        out.append(f'    <g transform="translate({cx - w / 2:g} {cy - h / 2:g})">{style % detail}{inner(part)}</g>')
    out.append("  </g>\n</svg>\n")
    with open(os.path.join(ICONS, item + ".svg"), "w") as f:
        f.write("\n".join(out))


def main():
    os.makedirs(OUT, exist_ok=True)
    os.makedirs(ICONS, exist_ok=True)
    for name in SPRITES:
        write_sprite(name)
    for item, parts in ICON_PARTS.items():
        write_icon(item, parts)
    print(len(SPRITES), "sprites,", len(ICON_PARTS), "icons")


if __name__ == "__main__":
    main()
