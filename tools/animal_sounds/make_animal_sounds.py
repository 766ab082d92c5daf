#!/usr/bin/env python3
"""Synthesises the animals' voices into assets/sounds/animals/ as 16-bit mono WAV:
the hen's cluck, the rooster's crow, the chick's cheep, the pig's grunt, the
piglet's squeal and the wolf's growl.

Run from the repository root after changing a recipe:
    python3 tools/animal_sounds/make_animal_sounds.py
The noise comes from a fixed seed, so the files only change when a recipe does.
"""
import math
import os
import random
import struct
import wave

RATE = 22050
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "sounds", "animals")


class Noise:
    """Seeded white noise through a one-pole low-pass filter."""

    def __init__(self, seed, smooth):
        self.rng = random.Random(seed)
        self.smooth = smooth
        self.y = 0.0

    def __call__(self):
        self.y += (self.rng.uniform(-1, 1) - self.y) * self.smooth
        return self.y


def voice(length, pitch, env, harmonics, noise=None, noise_level=0.0):
    """A voiced tone: pitch(t) and env(t) are functions of time in seconds."""
    out, phase = [], 0.0
    for i in range(int(RATE * length)):
        t = i / RATE
        phase += 2 * math.pi * pitch(t) / RATE
        v = sum(a * math.sin((k + 1) * phase) for k, a in enumerate(harmonics))
        if noise:
            v += noise_level * noise()
        out.append(env(t) * v)
    return out


def cluck():
    # Three short clucks, each a nasal blip falling in pitch.
    out = []
    for k, (f, gap) in enumerate([(620, 0.07), (560, 0.06), (700, 0.0)]):
        out += voice(0.09, lambda t, f=f: f - 1800 * t, lambda t: min(1, t / 0.008) * math.exp(-t * 30),
                     [0.5, 0.35, 0.3, 0.2], Noise(10 + k, 0.5), 0.15)
        out += [0.0] * int(RATE * gap)
    return out


def crow():
    # Cock-a-doodle: four notes rising to a long, wavering top note.
    out = []
    notes = [(520, 0.12), (640, 0.12), (760, 0.14), (880, 0.55)]
    for k, (f, d) in enumerate(notes):
        out += voice(d, lambda t, f=f: f * (1 + 0.03 * math.sin(2 * math.pi * 7 * t)) - (150 * t if d > 0.3 else 0),
                     lambda t, d=d: min(1, t / 0.02) * min(1, (d - t) / 0.05),
                     [0.45, 0.4, 0.25, 0.15], Noise(20 + k, 0.4), 0.2)
        out += [0.0] * int(RATE * 0.02)
    return out


def cheep():
    # Two thin, bright chirps gliding upwards.
    out = []
    for k in range(2):
        out += voice(0.08, lambda t: 2600 + 9000 * t, lambda t: math.sin(math.pi * t / 0.08), [0.8, 0.15])
        out += [0.0] * int(RATE * 0.07)
    return out


def grunt():
    # A low, rough snort: a buzzy 95 Hz tone with breath noise.
    n = Noise(30, 0.3)
    return voice(0.42, lambda t: 95 + 30 * math.sin(math.pi * t / 0.42),
                 lambda t: min(1, t / 0.03) * math.exp(-t * 5) * (0.7 + 0.3 * math.sin(2 * math.pi * 28 * t)),
                 [0.4, 0.35, 0.3, 0.25, 0.2, 0.15], n, 0.4)


def squeal():
    # The piglet's high squeal rising and falling.
    return voice(0.35, lambda t: 900 + 500 * math.sin(math.pi * t / 0.35),
                 lambda t: min(1, t / 0.02) * min(1, (0.35 - t) / 0.08),
                 [0.5, 0.3, 0.2], Noise(40, 0.6), 0.1)


def growl():
    # A deep rumble with a snarl on top.
    n = Noise(50, 0.25)
    return voice(0.6, lambda t: 70 + 15 * math.sin(2 * math.pi * 3 * t),
                 lambda t: min(1, t / 0.05) * min(1, (0.6 - t) / 0.15) * (0.6 + 0.4 * abs(math.sin(2 * math.pi * 22 * t))),
                 [0.35, 0.3, 0.3, 0.25, 0.2, 0.2, 0.15], n, 0.6)


RECIPES = {"Cluck": cluck, "Crow": crow, "Cheep": cheep, "Grunt": grunt, "Squeal": squeal, "Growl": growl}


def write(name, samples):
    peak = max(1e-6, max(abs(s) for s in samples))
    scale = 0.9 / peak
    data = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s * scale)) * 32000)) for s in samples)
    os.makedirs(OUT, exist_ok=True)
    with wave.open(os.path.join(OUT, name + ".wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data)


if __name__ == "__main__":
    for name, fn in RECIPES.items():
        write(name, fn())
    print("animal sounds written")
