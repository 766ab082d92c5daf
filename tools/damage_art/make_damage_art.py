#!/usr/bin/env python3
"""Writes the pictures and templates of breakables, fire and explosives.

Run from the repository root after changing a recipe:
    python3 tools/damage_art/make_damage_art.py
then bake the icons (tools/make_icons.sh) and the sounds
(python3 tools/damage_art/make_damage_sounds.py). The output is deterministic.

Pictures follow docs/art-style.md: 100 px per unit, 3 px outline #2b2118,
light from the top left, flat colours.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
STYLE = ('<style>.k{stroke:#2b2118;stroke-width:3;stroke-linejoin:round;stroke-linecap:round}'
         '.d{stroke:%s;stroke-width:2;stroke-linecap:round;stroke-linejoin:round}</style>')


def write(rel, text):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def svg(rel, w, h, about, detail, body):
    write(f"assets/sprites/{rel}.svg",
          f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
          f"  <!-- {about} -->\n  {STYLE % detail}\n" + "".join("  " + b + "\n" for b in body) + "</svg>\n")


def template(folder, t):
    write(f"assets/templates/{folder}/{t['name']}.json", json.dumps(t, indent=1, ensure_ascii=False) + "\n")


# ---- pictures -------------------------------------------------------------------

def poly(points, fill, cls="k", extra=""):
    d = "M" + " L".join(f"{x} {y}" for x, y in points) + " Z"
    return f'<path d="{d}" fill="{fill}" class="{cls}"{extra}/>'


def pictures():
    # Debris pieces: broken glass, plate, plank, crate, watermelon and brick.
    svg("debris/GlassShard", 14, 18, "A shard of a drinking glass.", "#6f9fb3",
        ['<path d="M2 2 L12 4 L9 16 L3 12 Z" fill="#CFE8F2" opacity="0.45"/>',
         '<path d="M4.5 5 L6 11" stroke="#FFFFFF" stroke-width="1.6" stroke-linecap="round" opacity="0.9"/>',
         '<path d="M2 2 L12 4 L9 16 L3 12 Z" fill="none" class="k"/>'])
    svg("debris/PlateShard", 26, 12, "A piece of a broken plate.", "#9aa3ad",
        [poly([(2, 3), (22, 2), (24, 7), (12, 10), (4, 9)], "#F3F1EA"),
         '<path d="M5 5 H18" class="d" opacity="0.6"/>'])
    svg("debris/PlankPiece", 120, 20, "Half of a broken plank, the break splintered.", "#7a5230",
        ['<path d="M1.5 1.5 H112 L118 6 L111 10 L117 14 L110 18.5 H1.5 Z" fill="#C99259"/>',
         '<rect x="3" y="3" width="105" height="4" fill="#E4B57E" opacity="0.8"/>',
         '<path d="M10 10 Q50 7 100 10" fill="none" stroke="#8D5C2C" stroke-width="1.5" opacity="0.7"/>',
         '<path d="M1.5 1.5 H112 L118 6 L111 10 L117 14 L110 18.5 H1.5 Z" fill="none" class="k"/>'])
    svg("debris/CrateBoard", 96, 22, "A board of a smashed crate, nail holes at its ends.", "#7a5230",
        ['<path d="M1.5 1.5 H88 L94 8 L89 13 L93 20.5 H1.5 Z" fill="#C68D55"/>',
         '<rect x="3" y="3" width="82" height="4" fill="#E2B27C" opacity="0.8"/>',
         '<g fill="#4A3220"><circle cx="7" cy="11" r="2"/><circle cx="80" cy="11" r="2"/></g>',
         '<path d="M1.5 1.5 H88 L94 8 L89 13 L93 20.5 H1.5 Z" fill="none" class="k"/>'])
    svg("debris/SmallCrateBoard", 58, 14, "A slat of a smashed small crate.", "#9c7a4c",
        ['<path d="M1.5 1.5 H52 L56 6 L52 12.5 H1.5 Z" fill="#E0C08C"/>',
         '<rect x="3" y="3" width="47" height="3" fill="#F1DDB3" opacity="0.8"/>',
         '<path d="M1.5 1.5 H52 L56 6 L52 12.5 H1.5 Z" fill="none" class="k"/>'])
    svg("debris/WatermelonChunk", 34, 26, "A chunk of smashed watermelon: rind, red flesh, seeds.", "#2f6b2a",
        ['<path d="M2 20 Q17 30 32 20 L24 4 L8 6 Z" fill="#E2434B"/>',
         '<path d="M2 20 Q17 30 32 20" fill="none" stroke="#3E8A35" stroke-width="5"/>',
         '<g fill="#2b2118"><ellipse cx="13" cy="13" rx="1.3" ry="2"/><ellipse cx="20" cy="11" rx="1.3" ry="2"/></g>',
         '<path d="M2 20 Q17 30 32 20 L24 4 L8 6 Z" fill="none" class="k"/>'])
    svg("debris/BrickHalf", 14, 13, "Half a clay brick, the break rough.", "#7f3b26",
        [poly([(1.5, 1.5), (11, 1.5), (12.5, 5), (10.5, 8), (12.5, 11.5), (1.5, 11.5)], "#B4583A"),
         '<rect x="3" y="3" width="7" height="2" fill="#D27E5E" opacity="0.7"/>'])
    # Burnt pictures of the wooden things that burn.
    svg("debris/CrateBurnt", 100, 100, "The wooden crate burnt black, its brace charred through.", "#1c1712",
        ['<rect x="1.5" y="1.5" width="97" height="97" rx="4" fill="#3A2A1E"/>',
         '<rect x="12" y="12" width="76" height="76" fill="#4A3628"/>',
         '<path d="M16 84 L84 16" stroke="#251a12" stroke-width="13" stroke-linecap="round"/>',
         '<path d="M30 70 L40 60 M58 42 L70 30" stroke="#6b4a30" stroke-width="4" stroke-linecap="round" opacity="0.7"/>',
         '<rect x="12" y="12" width="76" height="76" fill="none" class="d"/>',
         '<rect x="1.5" y="1.5" width="97" height="97" rx="4" fill="none" class="k"/>'])
    svg("debris/SmallCrateBurnt", 60, 60, "The small crate burnt black.", "#1c1712",
        ['<rect x="1.5" y="1.5" width="57" height="57" rx="3" fill="#3A2A1E"/>',
         '<path d="M8 20 H52 M8 40 H52" class="d" fill="none"/>',
         '<rect x="1.5" y="1.5" width="57" height="57" rx="3" fill="none" class="k"/>'])
    svg("debris/PlankBurnt", 240, 20, "The plank burnt black along its length.", "#1c1712",
        ['<rect x="1.5" y="1.5" width="237" height="17" rx="2" fill="#3D2C1F"/>',
         '<path d="M20 9 L60 11 M120 8 L170 10" stroke="#6b4a30" stroke-width="2" opacity="0.7"/>',
         '<rect x="1.5" y="1.5" width="237" height="17" rx="2" fill="none" class="k"/>'])

    # Explosives and pyrotechnics (device pictures: the icons are baked from them).
    svg("devices/Dynamite", 24, 60, "A stick of dynamite, 0.24 x 0.6 units, with its fuse on top.", "#8a2418",
        ['<path d="M12 10 Q12 4 16 2" fill="none" stroke="#2b2118" stroke-width="2.5" stroke-linecap="round"/>',
         '<rect x="2" y="10" width="20" height="48" rx="3" fill="#C8322A"/>',
         '<rect x="4" y="12" width="5" height="44" fill="#E0645C" opacity="0.6"/>',
         '<rect x="2" y="24" width="20" height="5" fill="#F0E2C0"/>',
         '<rect x="2" y="10" width="20" height="48" rx="3" fill="none" class="k"/>'])
    svg("devices/Grenade", 30, 40, "A hand grenade, 0.3 x 0.4 units: ribbed body, lever and pin ring.", "#33452a",
        ['<rect x="11" y="2" width="8" height="8" rx="1" fill="#7d8791" class="k"/>',
         '<ellipse cx="15" cy="24" rx="12" ry="14" fill="#5B7444"/>',
         '<path d="M5 19 H25 M4 26 H26 M6 33 H24 M11 11 V37 M19 11 V37" class="d" fill="none" opacity="0.7"/>',
         '<ellipse cx="11" cy="18" rx="3" ry="4" fill="#8BA56F" opacity="0.6"/>',
         '<ellipse cx="15" cy="24" rx="12" ry="14" fill="none" class="k"/>'])
    svg("devices/GrenadePin", 14, 14, "The pin ring of a hand grenade.", "#4a5058",
        ['<circle cx="7" cy="7" r="5" fill="none" stroke="#2b2118" stroke-width="4"/>',
         '<circle cx="7" cy="7" r="5" fill="none" stroke="#a9b3bc" stroke-width="2"/>'])
    svg("devices/TimerBomb", 60, 44, "A timer bomb, 0.6 x 0.44 units: three charges strapped to a clock.", "#7a5230",
        ['<rect x="2" y="6" width="56" height="36" rx="3" fill="#C8322A"/>',
         '<path d="M20.5 6 V42 M39.5 6 V42" class="d" fill="none"/>',
         '<rect x="2" y="18" width="56" height="6" fill="#2b2118"/>',
         '<rect x="17" y="2" width="26" height="16" rx="2" fill="#1d2a22" class="k"/>',
         '<path d="M22 10 H38" stroke="#ff6a1a" stroke-width="3" stroke-linecap="round"/>',
         '<rect x="2" y="6" width="56" height="36" rx="3" fill="none" class="k"/>'])
    svg("devices/BlackHole", 50, 50, "A black-hole charge, 0.5 units: a dark sphere ringed with violet light.", "#3b2a5c",
        ['<circle cx="25" cy="25" r="22" fill="#1a1526"/>',
         '<ellipse cx="25" cy="25" rx="21" ry="7" fill="none" stroke="#8c6ad8" stroke-width="3"/>',
         '<circle cx="25" cy="25" r="8" fill="#000000"/>',
         '<ellipse cx="17" cy="15" rx="5" ry="3" fill="#5a4a80" opacity="0.7"/>',
         '<circle cx="25" cy="25" r="22" fill="none" class="k"/>'])
    svg("devices/PowerCharge", 50, 30, "A power charge, 0.5 x 0.3 units: a putty block with a detonator.", "#8a8266",
        ['<rect x="2" y="6" width="46" height="22" rx="3" fill="#D8CFA8"/>',
         '<rect x="4" y="8" width="42" height="5" fill="#ECE6CC" opacity="0.8"/>',
         '<path d="M2 17 H48" stroke="#3e5c8a" stroke-width="3"/>',
         '<rect x="30" y="2" width="10" height="8" rx="1" fill="#4a5058" class="k"/>',
         '<circle cx="35" cy="6" r="1.5" fill="#ff6a1a"/>',
         '<rect x="2" y="6" width="46" height="22" rx="3" fill="none" class="k"/>'])
    svg("devices/Mine", 60, 18, "A land mine, 0.6 x 0.18 units: a flat steel disc with a pressure cap.", "#3c4a2c",
        ['<rect x="22" y="2" width="16" height="6" rx="2" fill="#7d8791" class="k"/>',
         '<path d="M2 16 L6 7 H54 L58 16 Z" fill="#5E6B45"/>',
         '<path d="M8 9 H52" stroke="#8A9868" stroke-width="2" opacity="0.7"/>',
         '<path d="M2 16 L6 7 H54 L58 16 Z" fill="none" class="k"/>'])
    svg("devices/Firework", 20, 70, "A firework rocket, 0.2 x 0.7 units: a striped tube, a cone and a stick.", "#7a2a6a",
        ['<path d="M10 40 V68" stroke="#b07a45" stroke-width="3" stroke-linecap="round"/>',
         '<path d="M3 14 L10 2 L17 14 Z" fill="#E8833A" class="k"/>',
         '<rect x="3" y="14" width="14" height="28" rx="1" fill="#3e5c8a"/>',
         '<path d="M3 22 H17 M3 31 H17" stroke="#ffe08a" stroke-width="3"/>',
         '<rect x="3" y="14" width="14" height="28" rx="1" fill="none" class="k"/>'])
    svg("devices/Cannon", 140, 70, "A cannon, 1.4 x 0.7 units: an iron barrel on a wooden carriage.", "#4a5058",
        ['<rect x="14" y="40" width="80" height="18" rx="3" fill="#B07A45" class="k"/>',
         '<rect x="6" y="8" width="130" height="30" rx="12" fill="#4F565E"/>',
         '<rect x="10" y="11" width="120" height="6" rx="3" fill="#7d8791" opacity="0.8"/>',
         '<rect x="124" y="6" width="12" height="34" rx="3" fill="#3b4047" class="k"/>',
         '<rect x="6" y="8" width="130" height="30" rx="12" fill="none" class="k"/>',
         '<circle cx="30" cy="56" r="12" fill="#8D5C2C" class="k"/><circle cx="78" cy="56" r="12" fill="#8D5C2C" class="k"/>',
         '<circle cx="30" cy="56" r="3" fill="#2b2118"/><circle cx="78" cy="56" r="3" fill="#2b2118"/>'])
    svg("devices/CannonBall", 24, 24, "An iron cannonball, 0.24 units across.", "#2e3238",
        ['<circle cx="12" cy="12" r="10.5" fill="#3b4047"/>',
         '<ellipse cx="8.5" cy="8" rx="3.5" ry="2.5" fill="#7d8791" opacity="0.7"/>',
         '<circle cx="12" cy="12" r="10.5" fill="none" class="k"/>'])
    # Effects.
    svg("effects/Flame", 24, 24, "One flame tongue of a fire particle.", "#ff6a1a",
        ['<path d="M12 2 Q20 12 17 18 Q14 23 12 22 Q7 22 6 17 Q5 11 12 2 Z" fill="#ffb23a"/>',
         '<path d="M12 10 Q16 15 14 19 Q12 21 10 19 Q9 15 12 10 Z" fill="#ffe08a"/>'])
    svg("effects/Smoke", 32, 32, "A soft grey puff of smoke.", "#5a606e",
        ['<circle cx="16" cy="16" r="14" fill="#6E727A" opacity="0.8"/>',
         '<circle cx="12" cy="12" r="6" fill="#9AA0A8" opacity="0.5"/>'])
    svg("effects/Foam", 16, 16, "A white blob of extinguisher foam.", "#c0c8d0",
        ['<circle cx="8" cy="8" r="6.5" fill="#F4F7FA"/>', '<circle cx="6" cy="6" r="2.5" fill="#FFFFFF"/>'])
    svg("effects/Chip", 10, 10, "A small chip of a broken thing (tinted by the effect).", "#2b2118",
        [poly([(2, 2), (8, 3), (7, 8), (3, 7)], "#FFFFFF", cls="d")])
    for name in ("Flame", "Smoke", "Foam", "Chip"):
        write(f"assets/sprites/effects/{name}.sprite.json", '{"pixelsPerUnit": 100}\n')


# ---- templates ------------------------------------------------------------------

def particles(**kw):
    p = {"type": "ParticleSystem", "looping": False, "playOnAwake": True, "startLifetime": 0.6, "startSpeed": 3,
         "startSpeedRandom": 1, "startSize": 0.1, "gravityModifier": 1, "rateOverTime": 0, "shapeAngle": 180,
         "sortingOrder": 40}
    p.update(kw)
    return p


def burst(n):
    return [{"time": 0, "count": n}]


def effects():
    out = "effects"
    # The flame: root follows the burning item; its particles carry the "Fire" tag and the light;
    # the trigger area sits two levels down so a spray finds the flame as the parent of its parent.
    template(out, {"name": "Flame", "components": [
        {"type": "Rigidbody2D", "bodyType": "Kinematic", "sleepMode": "NeverSleep"},
        {"type": "FireBehaviour"},
        {"type": "AudioSource", "clip": "Sounds/Damage/Fire", "loop": True, "playOnAwake": True, "spatialBlend": 1,
         "volume": 0.5, "dopplerLevel": 0}],
        "children": [{"name": "Flames", "tag": "Fire", "components": [
            particles(looping=True, duration=1, startLifetime=0.6, startSpeed=1.4, startSpeedRandom=0.5, startSize=0.5,
                      gravityModifier=-0.25, maxParticles=30, rateOverTime=45, shapeAngle=15, shapeRadius=0.3,
                      startColor=[1, 0.7, 0.25, 0.95], colorOverLifetime=True, colorOverLifetimeStart=[1, 1, 1, 1],
                      colorOverLifetimeEnd=[1, 0.3, 0.1, 0], sortingOrder=45, sprite="Sprites/effects/Flame"),
            {"type": "Light2D", "color": "#ff9a40", "intensity": 0.7, "pointLightInnerRadius": 0.2,
             "pointLightOuterRadius": 1.8}],
            "children": [{"name": "Trigger", "layer": 2, "components": [
                {"type": "CircleCollider2D", "radius": 0.6, "isTrigger": True},
                {"type": "FireTrigger"}]}]}]})
    template(out, {"name": "Explosion", "tag": "Debris", "components": [
        particles(duration=0.4, startLifetime=0.45, startSpeed=6, startSpeedRandom=3, startSize=0.35, gravityModifier=0,
                  maxParticles=40, bursts=burst(40), startColor=[1, 0.7, 0.25, 1], colorOverLifetime=True,
                  colorOverLifetimeStart=[1, 1, 1, 1], colorOverLifetimeEnd=[1, 0.25, 0.05, 0], sortingOrder=50,
                  sprite="Sprites/effects/Flame"),
        {"type": "TimedRemoval", "seconds": 3}],
        "children": [{"name": "Flash", "components": [
            {"type": "Light2D", "color": "#ffb23a", "intensity": 1.4, "pointLightInnerRadius": 0.3, "pointLightOuterRadius": 0},
            {"type": "ExplosionLight", "speed": 30, "limit": 4.5, "smoothEnd": True}]},
            {"name": "Smoke", "components": [
            particles(duration=0.6, startLifetime=2.2, startSpeed=1.6, startSpeedRandom=0.8, startSize=0.6,
                      gravityModifier=-0.08, maxParticles=24, bursts=burst(24), startColor=[0.42, 0.42, 0.45, 0.85],
                      colorOverLifetime=True, colorOverLifetimeStart=[1, 1, 1, 1], colorOverLifetimeEnd=[1, 1, 1, 0],
                      sortingOrder=48, sprite="Sprites/effects/Smoke")]}]})
    template(out, {"name": "BlackHoleSwirl", "tag": "Debris", "components": [
        particles(looping=True, duration=1, startLifetime=1.2, startSpeed=0.6, startSize=0.2, gravityModifier=0,
                  maxParticles=60, rateOverTime=50, shapeRadius=2.5, startColor=[0.55, 0.42, 0.85, 0.9],
                  colorOverLifetime=True, colorOverLifetimeStart=[1, 1, 1, 1], colorOverLifetimeEnd=[0.2, 0.1, 0.4, 0],
                  sprite="Sprites/effects/Spark"),
        {"type": "Light2D", "color": "#8c6ad8", "intensity": 0.8, "pointLightInnerRadius": 0.3, "pointLightOuterRadius": 3}]})
    template(out, {"name": "FireworkBurst", "tag": "Debris", "components": [
        particles(duration=0.3, startLifetime=1.3, startSpeed=5, startSpeedRandom=1.5, startSize=0.12, gravityModifier=0.3,
                  maxParticles=70, bursts=burst(70), startColor=[1, 0.85, 0.35, 1], colorOverLifetime=True,
                  colorOverLifetimeStart=[1, 0.6, 1, 1], colorOverLifetimeEnd=[0.4, 0.7, 1, 0], sprite="Sprites/effects/Spark"),
        {"type": "Light2D", "color": "#ffe08a", "intensity": 1.0, "pointLightInnerRadius": 0.3, "pointLightOuterRadius": 3},
        {"type": "TimedRemoval", "seconds": 2}]})
    template(out, {"name": "FireworkTrail", "tag": "Debris", "components": [
        particles(looping=True, duration=1, startLifetime=0.5, startSpeed=1, startSize=0.09, gravityModifier=0.2,
                  maxParticles=30, rateOverTime=50, shapeAngle=10, startColor=[1, 0.75, 0.3, 1],
                  sprite="Sprites/effects/Spark")]})
    for name, color, count in (("WoodChips", [0.69, 0.48, 0.27, 1], 14), ("GlassGlint", [0.85, 0.95, 1, 0.9], 12),
                               ("BrickDust", [0.7, 0.36, 0.25, 1], 14), ("PlateChips", [0.95, 0.94, 0.9, 1], 10)):
        template(out, {"name": name, "tag": "Debris", "components": [
            particles(duration=0.3, startLifetime=0.7, startSpeed=2.6, startSpeedRandom=1, startSize=0.07, gravityModifier=1,
                      maxParticles=count, bursts=burst(count), startColor=color, sprite="Sprites/effects/Chip"),
            {"type": "TimedRemoval", "seconds": 1.5}]})
    template(out, {"name": "JuiceSpray", "tag": "Debris", "components": [
        particles(duration=0.3, startLifetime=0.8, startSpeed=3, startSpeedRandom=1, startSize=0.07, gravityModifier=1,
                  maxParticles=20, bursts=burst(20), startColor=[0.85, 0.15, 0.2, 1], shapeAngle=60,
                  sprite="Sprites/effects/Drop"),
        {"type": "TimedRemoval", "seconds": 1.5}]})


def piece(name, sprite, collider, mass, kick):
    return {"name": name, "tag": "Debris", "layer": 10, "components": [
        {"type": "Rigidbody2D", "mass": mass}, collider,
        {"type": "SpriteRenderer", "sprite": sprite, "sortingLayerName": "Items"},
        {"type": "PhysicalObject", "kickSound": kick}]}


def box(w, h):
    return {"type": "BoxCollider2D", "size": [w, h]}


def debris():
    out = "debris"
    template(out, piece("GlassShard", "Sprites/debris/GlassShard",
                        {"type": "PolygonCollider2D", "points": [[-0.05, 0.07], [0.05, 0.05], [0.02, -0.07], [-0.04, -0.03]]},
                        0.05, "Sounds/Contact/Glass"))
    template(out, piece("PlateShard", "Sprites/debris/PlateShard", box(0.22, 0.07), 0.12, "Sounds/Contact/Glass"))
    template(out, piece("PlankPiece", "Sprites/debris/PlankPiece", box(1.16, 0.18), 2, "Sounds/Contact/Wood"))
    template(out, piece("CrateBoard", "Sprites/debris/CrateBoard", box(0.92, 0.2), 2.5, "Sounds/Contact/Wood"))
    template(out, piece("SmallCrateBoard", "Sprites/debris/SmallCrateBoard", box(0.55, 0.12), 0.8, "Sounds/Contact/Wood"))
    template(out, piece("WatermelonChunk", "Sprites/debris/WatermelonChunk", box(0.3, 0.2), 1.2, "Sounds/Contact/Soft"))
    template(out, piece("BrickHalf", "Sprites/debris/BrickHalf", box(0.12, 0.11), 1, "Sounds/Contact/Stone"))


def breakable(health, force, kind, pieces, sound, vfx, **extra):
    d = {"type": "DestructionBehaviour", "health": health, "destructForce": force, "destroyType": kind}
    d["debris"] = [{"template": p} for p in pieces]
    d["destructionSound"] = sound
    d["useVfx"] = True
    d["vfx"] = {"template": vfx}
    d.update(extra)
    return d


def device(name, mass, collider, sprite, behaviour, extra_components=(), children=None, activate=True, kick="Sounds/Contact/Metal",
           switch="Sounds/Devices/Switch"):
    comps = [{"type": "Rigidbody2D", "mass": mass}, collider,
             {"type": "SpriteRenderer", "sprite": sprite, "sortingLayerName": "Items"},
             {"type": "PhysicalObject", "kickSound": kick}]
    comps += list(extra_components)
    if behaviour:
        comps.append(behaviour)
    if activate:
        # Switching plays `switch` on the device's own source (the fuse's hiss, the cannon's shot).
        comps.append({"type": "AudioSource", "playOnAwake": False, "volume": 0.7, "spatialBlend": 1})
        comps.append({"type": "Activate", "script": {"path": ""}, "voidName": "Activate", "aud": {"path": ""},
                      "audioClip": switch})
    t = {"name": name, "components": comps}
    if children:
        t["children"] = children
    return t


def bomb(kind, force, time, radius, **kw):
    b = {"type": "BombBehaviour", "bombType": kind, "force": force, "time": time, "radius": radius,
         "particle": {"template": "Explosion"}, "sound": "Sounds/Damage/Explosion"}
    b.update(kw)
    return b


def burnable(damage, kind="ChangeTexture", **kw):
    f = {"type": "FireDamage", "health": 100, "damage": damage, "spawnFire": True}
    f["destroyType"] = kind
    f.update(kw)
    return f


def explosives():
    out = "devices"
    fuse = {"name": "Fuse", "position": [0.04, 0.3], "components": [
        particles(looping=True, playOnAwake=False, duration=1, startLifetime=0.3, startSpeed=1.5, startSize=0.05,
                  gravityModifier=0.3, maxParticles=20, rateOverTime=40, startColor=[1, 0.75, 0.3, 1],
                  sprite="Sprites/effects/Spark")]}
    # Everything that explodes also burns: fire sets it off (the Activate burn-out runs "Explosive").
    def fire_sets_off():
        return burnable(0.5, "Activate", script={"path": ""}, voidName="Explosive")
    template(out, device("Dynamite", 0.4, box(0.2, 0.48), "Sprites/devices/Dynamite",
                         bomb("dynamite", 700, 3, 3.5, fire={"path": "Fuse"}),
                         [fire_sets_off()], [fuse], switch="Sounds/Damage/Fuse"))
    template(out, device("Grenade", 0.6, {"type": "CircleCollider2D", "radius": 0.13}, "Sprites/devices/Grenade",
                         bomb("grenade", 800, 3, 3.5, cotter={"path": "Pin"}), [fire_sets_off()],
                         [{"name": "Pin", "position": [0.0, 0.19], "components": [
                             {"type": "SpriteRenderer", "sprite": "Sprites/devices/GrenadePin", "sortingLayerName": "Items", "sortingOrder": 1},
                             {"type": "CircleCollider2D", "radius": 0.05}]}]))
    template(out, device("TimerBomb", 3, box(0.56, 0.38), "Sprites/devices/TimerBomb",
                         bomb("timer", 2000, 10, 5), [fire_sets_off()]))
    template(out, device("BlackHole", 2, {"type": "CircleCollider2D", "radius": 0.23}, "Sprites/devices/BlackHole",
                         bomb("blackHole", 60, 3, 6, particle={"template": "BlackHoleSwirl"})))
    template(out, device("PowerCharge", 1.2, box(0.46, 0.22), "Sprites/devices/PowerCharge",
                         bomb("power", 1400, 2, 4.5), [fire_sets_off()]))
    template(out, device("Mine", 2.5, box(0.56, 0.1), "Sprites/devices/Mine", bomb("mine", 900, 0, 3.5),
                         children=[{"name": "Plate", "position": [0, 0.1], "components": [
                             {"type": "BoxCollider2D", "size": [0.3, 0.05], "isTrigger": True, "density": 0}]}], activate=False))
    template(out, device("Firework", 0.3, box(0.14, 0.66), "Sprites/devices/Firework",
                         {"type": "FireworkBehaviour", "force": 14, "explosiveTime": 2.2, "particles": {"path": "Trail"},
                          "explosiveParticle": {"template": "FireworkBurst"}, "start": "Sounds/Damage/FireworkLaunch",
                          "explosive": "Sounds/Damage/FireworkBang", "rb": {"path": ""}},
                         children=[{"name": "Trail", "active": False, "position": [0, -0.35], "rotation": 180, "components": [
                             {"type": "ParticleSystem", "looping": True, "duration": 1, "startLifetime": 0.5, "startSpeed": 1.5,
                              "startSize": 0.09, "gravityModifier": 0.2, "maxParticles": 30, "rateOverTime": 50, "shapeAngle": 10,
                              "startColor": [1, 0.75, 0.3, 1], "sortingOrder": 40, "sprite": "Sprites/effects/Spark"}]}],
                         kick="Sounds/Contact/Soft"))
    template(out, device("Cannon", 60, box(1.3, 0.3), "Sprites/devices/Cannon",
                         {"type": "CannonBehaviour", "particles": {"path": "Muzzle"}, "pusher": {"path": "Pusher"}, "shotImpulse": 60},
                         [box(0.8, 0.2) | {"offset": [-0.16, -0.14]}],
                         [{"name": "Pusher", "active": False, "position": [-0.1, 0.12], "components": [box(0.9, 0.2) | {"density": 0}]},
                          {"name": "Muzzle", "position": [0.7, 0.12], "rotation": -90, "components": [
                              particles(playOnAwake=False, duration=0.3, startLifetime=1.2, startSpeed=2.5, startSize=0.3,
                                        gravityModifier=-0.05, maxParticles=20, bursts=burst(20), shapeAngle=20,
                                        startColor=[0.8, 0.8, 0.82, 0.8], colorOverLifetime=True,
                                        colorOverLifetimeStart=[1, 1, 1, 1], colorOverLifetimeEnd=[1, 1, 1, 0],
                                        sprite="Sprites/effects/Smoke")]}], switch="Sounds/Damage/CannonShot"))
    template(out, device("CannonBall", 6, {"type": "CircleCollider2D", "radius": 0.12}, "Sprites/devices/CannonBall",
                         None, activate=False))


def props():
    """Gives the props that break or burn their destruction and fire parts."""
    plan = {
        "Glass": [breakable(100, 6, "NewObject", ["GlassShard"] * 3, "Sounds/Damage/GlassBreak", "GlassGlint")],
        "Plate": [breakable(100, 6, "NewObject", ["PlateShard"] * 3, "Sounds/Damage/PlateBreak", "PlateChips")],
        "Plank": [breakable(200, 16, "NewObject", ["PlankPiece"] * 2, "Sounds/Damage/WoodBreak", "WoodChips"),
                  burnable(0.05, newTexture="Sprites/debris/PlankBurnt")],
        "Crate": [breakable(250, 14, "NewObject", ["CrateBoard"] * 4, "Sounds/Damage/WoodBreak", "WoodChips"),
                  burnable(0.05, newTexture="Sprites/debris/CrateBurnt")],
        "SmallCrate": [breakable(150, 12, "NewObject", ["SmallCrateBoard"] * 3, "Sounds/Damage/WoodBreak", "WoodChips"),
                       burnable(0.06, newTexture="Sprites/debris/SmallCrateBurnt")],
        "Watermelon": [breakable(100, 9, "NewObject", ["WatermelonChunk"] * 3, "Sounds/Damage/Squelch", "JuiceSpray",
                                 useBlood=True, bloodVfx={"template": "JuiceSpray"})],
        "Brick": [breakable(250, 20, "NewObject", ["BrickHalf"] * 2, "Sounds/Damage/BrickBreak", "BrickDust")],
    }
    for name, comps in plan.items():
        path = os.path.join(ROOT, f"assets/templates/props/{name}.json")
        with open(path, encoding="utf-8") as f:
            t = json.load(f)
        kept = [c for c in t["components"] if c["type"] not in ("DestructionBehaviour", "FireDamage")]
        t["components"] = kept + comps
        # One component a line, as the props are written.
        lines = ",\n".join("    { " + json.dumps(c, ensure_ascii=False)[1:-1] + " }" for c in t["components"])
        head = {k: v for k, v in t.items() if k not in ("components", "children")}
        text = "{\n" + "".join(f'  "{k}": {json.dumps(v)},\n' for k, v in head.items())
        text += '  "components": [\n' + lines + "\n  ]"
        if "children" in t:
            text += ',\n  "children": ' + json.dumps(t["children"])
        text += "\n}\n"
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)


if __name__ == "__main__":
    pictures()
    effects()
    debris()
    explosives()
    props()
