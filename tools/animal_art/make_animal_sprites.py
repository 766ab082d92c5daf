#!/usr/bin/env python3
"""Draws the animals' sprites into assets/sprites/animals/ and their catalogue
icons into assets/sprites/icons/: hens, roosters and chicks in their colour
variants, the egg, the pig and piglet, and the wolf with its two legs.

Run from anywhere after changing a drawing, then commit the SVGs:
    python3 tools/animal_art/make_animal_sprites.py
Every animal faces right; 100 px is one metre; outlines 3 px in the ink colour.
"""
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
SPRITES = os.path.join(ROOT, "assets", "sprites", "animals")
ICONS = os.path.join(ROOT, "assets", "sprites", "icons")
INK = "#2b2118"
STYLE = ("<style>.k{stroke:%s;stroke-width:3;stroke-linejoin:round;stroke-linecap:round}"
         ".d{stroke-width:2;stroke-linecap:round;stroke-linejoin:round;fill:none}</style>" % INK)
BEAK, BEAK_SHADE = "#e8a33a", "#b97a22"
COMB = "#c8302b"

# (base, shade, light) of each feather colour.
WHITE = ("#ece6d8", "#c4b9a6", "#ffffff")
BROWN = ("#b5703a", "#84502a", "#d39663")
BLACK = ("#4a4440", "#332e2b", "#6e6660")
RUSSET = ("#b5532a", "#833a1f", "#d67a4c")
YELLOW = ("#f3d24a", "#c9a72e", "#fbe889")
TAWNY = ("#b58a4e", "#8a6636", "#d5ad72")


def svg(w, h, body, note):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%g" height="%g" viewBox="0 0 %g %g">\n'
            "  <!-- %s -->\n  %s\n%s</svg>\n" % (w, h, w, h, note, STYLE, body))


def hen(c, w=50, h=44):
    base, shade, light = c
    return svg(w, h, f"""  <path d="M19 34 V42 M15 42 H23 M28 34 V42 M24 42 H32" stroke="{BEAK}" stroke-width="3" stroke-linecap="round" fill="none"/>
  <path d="M19 34 V42 M28 34 V42" class="k" fill="none" opacity="0"/>
  <path d="M4 9 L14 12 L15 25 L7 23 Z" fill="{shade}" class="k"/>
  <ellipse cx="23" cy="24" rx="15" ry="11" fill="{base}" class="k"/>
  <path d="M11 20 Q18 14 30 15" stroke="{light}" stroke-width="3" fill="none" opacity="0.8"/>
  <path d="M14 31 Q24 36 35 29" stroke="{shade}" stroke-width="3" fill="none" opacity="0.8"/>
  <path d="M34 7 Q35 2 38 5 Q40 1 42 6" fill="{COMB}" class="k"/>
  <circle cx="37" cy="12" r="7" fill="{base}" class="k"/>
  <path d="M43 10 L48 13 L43 15 Z" fill="{BEAK}" class="k"/>
  <ellipse cx="42" cy="18" rx="1.8" ry="2.6" fill="{COMB}"/>
  <circle cx="39" cy="10.5" r="1.4" fill="{INK}"/>
  <path d="M15 24 Q22 30 30 24 Q23 21 15 24 Z" fill="{shade}" class="d" stroke="{shade}"/>
""", "A hen, 0.5 x 0.44 units, facing right: round body, fan tail, comb and wattle.")


def rooster(c, tail, w=58, h=56):
    base, shade, light = c
    return svg(w, h, f"""  <path d="M23 44 V54 M18 54 H27 M32 44 V54 M28 54 H37" stroke="{BEAK}" stroke-width="3" stroke-linecap="round" fill="none"/>
  <path d="M14 24 Q2 12 6 3 Q12 14 16 14 Q10 4 16 1 Q20 12 22 22 Z" fill="{tail}" class="k"/>
  <ellipse cx="27" cy="32" rx="16" ry="12" fill="{base}" class="k"/>
  <path d="M15 28 Q22 21 34 22" stroke="{light}" stroke-width="3" fill="none" opacity="0.8"/>
  <path d="M17 40 Q28 45 39 37" stroke="{shade}" stroke-width="3" fill="none" opacity="0.8"/>
  <path d="M36 14 Q43 20 42 30 L34 30 Z" fill="{shade}" class="k"/>
  <path d="M38 8 Q37 1 41 4 Q43 -1 45 4 Q48 0 49 6" fill="{COMB}" class="k"/>
  <circle cx="42" cy="14" r="7.5" fill="{base}" class="k"/>
  <path d="M49 12 L55 15 L49 17 Z" fill="{BEAK}" class="k"/>
  <ellipse cx="48" cy="21" rx="2.4" ry="3.8" fill="{COMB}" class="k"/>
  <circle cx="44" cy="12.5" r="1.5" fill="{INK}"/>
  <path d="M18 31 Q26 38 35 31 Q27 27 18 31 Z" fill="{shade}"/>
""", "A rooster, 0.58 x 0.56 units, facing right: tall comb, long wattle, sickle tail.")


def chick(c, w=26, h=24):
    base, shade, light = c
    return svg(w, h, f"""  <path d="M10 18 V22.5 M14 18 V22.5" stroke="{BEAK}" stroke-width="2.5" stroke-linecap="round" fill="none"/>
  <ellipse cx="12" cy="14" rx="8.5" ry="6.5" fill="{base}" class="k"/>
  <circle cx="18" cy="8" r="4.8" fill="{base}" class="k"/>
  <path d="M7 11 Q11 8.5 15 10" stroke="{light}" stroke-width="2" fill="none" opacity="0.9"/>
  <path d="M8 15 Q12 18.5 16 15" stroke="{shade}" stroke-width="2" fill="none"/>
  <path d="M22 7 L25.5 8.6 L22 10 Z" fill="{BEAK}" stroke="{BEAK_SHADE}" stroke-width="1"/>
  <circle cx="19.5" cy="7" r="1.1" fill="{INK}"/>
""", "A chick, 0.26 x 0.24 units, facing right: a fluffy ball with a tiny beak.")


def egg():
    return svg(12, 15, """  <ellipse cx="6" cy="8" rx="4.6" ry="5.8" fill="#efe3cc" class="k"/>
  <ellipse cx="4.4" cy="5.6" rx="1.4" ry="2" fill="#ffffff" opacity="0.8"/>
  <path d="M3 11.8 Q6 14 9.2 11.4" stroke="#cdbb98" stroke-width="1.5" fill="none"/>
""", "An egg, 0.12 x 0.15 units.")


PINK = ("#e8a0a0", "#c07474", "#f6c8c4")


def pig(w, h, note, s):
    base, shade, light = PINK
    # Drawn on a 100 x 60 grid and scaled to size.
    return svg(w, h, f"""  <g transform="scale({s})">
  <path d="M22 44 V54 M34 44 V54 M64 44 V54 M76 44 V54" stroke="{INK}" stroke-width="10" stroke-linecap="round" fill="none"/>
  <path d="M22 44 V54 M34 44 V54 M64 44 V54 M76 44 V54" stroke="{shade}" stroke-width="5" stroke-linecap="round" fill="none"/>
  <path d="M10 24 Q2 22 5 16 Q9 12 9 19" stroke="{INK}" stroke-width="2.5" fill="none" stroke-linecap="round"/>
  <ellipse cx="46" cy="32" rx="37" ry="17" fill="{base}" class="k"/>
  <path d="M16 23 Q38 12 66 17" stroke="{light}" stroke-width="5" fill="none" opacity="0.8" stroke-linecap="round"/>
  <path d="M18 42 Q46 52 76 41" stroke="{shade}" stroke-width="5" fill="none" opacity="0.8" stroke-linecap="round"/>
  <circle cx="79" cy="27" r="14" fill="{base}" class="k"/>
  <path d="M72 15 L76 4 L83 14 Z" fill="{shade}" class="k"/>
  <rect x="89" y="22" width="9" height="12" rx="4" fill="{light}" class="k"/>
  <circle cx="92.5" cy="26" r="1.3" fill="{shade}"/><circle cx="92.5" cy="30" r="1.3" fill="{shade}"/>
  <circle cx="84" cy="22" r="1.9" fill="{INK}"/>
  <path d="M80 34 Q84 37 88 35" stroke="{shade}" stroke-width="2" fill="none" stroke-linecap="round"/>
  </g>
""", note)


GREY = ("#8a8f96", "#5d636b", "#b9bec4")


def wolf():
    base, shade, light = GREY
    return svg(120, 52, f"""  <path d="M16 16 Q2 18 1 32 Q8 26 18 24 Z" fill="{shade}" class="k"/>
  <path d="M14 14 Q20 6 46 7 L82 9 Q94 12 92 24 Q88 36 72 36 L30 37 Q14 36 14 24 Z" fill="{base}" class="k"/>
  <path d="M20 13 Q40 7 78 11" stroke="{light}" stroke-width="4" fill="none" opacity="0.8" stroke-linecap="round"/>
  <path d="M28 34 Q52 39 74 34" stroke="#cfd2d4" stroke-width="4" fill="none" stroke-linecap="round"/>
  <path d="M84 6 L90 -1 L94 8 Z" fill="{shade}" class="k" transform="translate(0 3)"/>
  <path d="M80 12 Q88 4 100 10 L116 18 Q118 23 112 25 L96 27 Q84 28 80 22 Z" fill="{base}" class="k"/>
  <path d="M98 24 L112 24" stroke="{shade}" stroke-width="2" stroke-linecap="round"/>
  <circle cx="116" cy="19.5" r="2.2" fill="{INK}"/>
  <path d="M93 13 L98 14" stroke="#f0c94a" stroke-width="2.6" stroke-linecap="round"/>
  <path d="M92.5 13.6 L98.5 14.4" stroke="{INK}" stroke-width="1" stroke-linecap="round"/>
  <path d="M88 30 Q90 40 84 44" stroke="{shade}" stroke-width="5" fill="none" stroke-linecap="round"/>
""", "A wolf's body and head, 1.2 x 0.52 units, facing right; the legs are their own sprites.")


def wolf_leg():
    base, shade, light = GREY
    return svg(14, 34, f"""  <path d="M7 4 V28 Q7 31 11 31" stroke="{INK}" stroke-width="9" stroke-linecap="round" stroke-linejoin="round" fill="none"/>
  <path d="M7 4 V28 Q7 31 11 31" stroke="{base}" stroke-width="4" stroke-linecap="round" stroke-linejoin="round" fill="none"/>
  <path d="M5.6 6 V26" stroke="{light}" stroke-width="1.2" opacity="0.8"/>
""", "One wolf leg, 0.14 x 0.34 units, hip at the top.")


def inner_of(text):
    return text[text.index("<style>"):text.rindex("</svg>")]


def whole_wolf():
    """The wolf with its legs at the hips, for the icon (the game draws them apart)."""
    leg = inner_of(wolf_leg())
    body = inner_of(wolf())
    return svg(120, 66, '  <g transform="translate(23 28)">%s</g>\n  <g transform="translate(75 28)">%s</g>\n  %s' % (leg, leg, body),
               "the whole wolf")


def icon(src_name, w, h, note):
    """A 128 px icon with the sprite fitted into its middle, lines at icon weight."""
    if src_name == "WolfWhole":
        text = whole_wolf()
    else:
        with open(os.path.join(SPRITES, src_name + ".svg")) as f:
            text = f.read()
    inner = inner_of(text)
    s = min(104 / w, 104 / h, 3.2)
    line = 1.2 / s
    inner = inner.replace("stroke-width:3", "stroke-width:%.2f" % (3 * line)).replace("stroke-width:2;", "stroke-width:%.2f;" % (2 * line))
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">\n'
            "  <!-- Catalogue icon: %s -->\n"
            '  <g transform="translate(64 64) scale(%.4f) translate(%g %g)">\n  %s  </g>\n</svg>\n'
            % (note, s, -w / 2, -h / 2, inner))


def write(folder, name, text):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name + ".svg"), "w") as f:
        f.write(text)


def main():
    for i, c in enumerate([WHITE, BROWN, BLACK]):
        write(SPRITES, "Hen%d" % i, hen(c))
    for i, (c, tail) in enumerate([(RUSSET, "#2f4a3a"), (WHITE, "#3a3634")]):
        write(SPRITES, "Rooster%d" % i, rooster(c, tail))
    for i, c in enumerate([YELLOW, TAWNY]):
        write(SPRITES, "Chick%d" % i, chick(c))
    write(SPRITES, "Egg", egg())
    write(SPRITES, "Pig", pig(100, 60, "A pig, 1.0 x 0.6 units, facing right: snout, ear, curly tail.", 1))
    write(SPRITES, "Piglet", pig(50, 30, "A piglet, 0.5 x 0.3 units: the pig drawn at half size.", 0.5))
    write(SPRITES, "Wolf", wolf())
    write(SPRITES, "WolfLeg", wolf_leg())
    for name, src, w, h in [("Hen", "Hen1", 50, 44), ("Rooster", "Rooster0", 58, 56), ("SmallChicken", "Chick0", 26, 24),
                            ("Egg", "Egg", 12, 15), ("Pig", "Pig", 100, 60), ("Piglet", "Piglet", 50, 30),
                            ("Wolf", "WolfWhole", 120, 66)]:
        write(ICONS, name, icon(src, w, h, "made from the sprite by tools/animal_art/make_animal_sprites.py."))


if __name__ == "__main__":
    main()
