#!/usr/bin/env python3
"""Synthesises the sounds of breaking, fire and explosives into assets/sounds/Damage/
as 16-bit mono WAV. Run from the repository root after changing a recipe:
    python3 tools/damage_art/make_damage_sounds.py
Every recipe draws its noise from its own seeded generator, so the files only
change when a recipe does.
"""
import math
import os
import random
import struct
import wave

RATE = 22050
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "sounds", "Damage")


class Noise:
    """White noise through a one-pole low-pass: `smooth` near 1 is a dull rumble, near 0 a hiss."""

    def __init__(self, seed, smooth):
        self.rng = random.Random(seed)
        self.smooth = smooth
        self.y = 0.0

    def __call__(self):
        self.y = self.smooth * self.y + (1 - self.smooth) * self.rng.uniform(-1, 1)
        return self.y


def explosion():
    low, mid = Noise(1, 0.985), Noise(2, 0.8)
    def f(t):
        attack = min(1.0, t / 0.004)
        return attack * (2.6 * low() * math.exp(-t * 3.0) + 0.5 * mid() * math.exp(-t * 9.0)
                         + 0.35 * math.sin(2 * math.pi * 48 * t) * math.exp(-t * 4.0))
    return f, 1.4


def fire():
    # A looping crackle: soft roar plus random pops; the roar's level is the same at both ends.
    roar, pop_rng = Noise(3, 0.96), random.Random(4)
    pops = [(pop_rng.uniform(0, 0.95), pop_rng.uniform(0.3, 1.0)) for _ in range(14)]
    hiss = Noise(5, 0.2)
    def f(t):
        s = 0.5 * roar()
        for at, level in pops:
            u = t - at
            if 0 <= u < 0.02:
                s += level * hiss() * math.exp(-u * 300)
        return s
    return f, 1.0


def shatter(seed, ring, decay, length, body=0.0):
    hiss, rng = Noise(seed, 0.1), random.Random(seed + 100)
    tones = [ring * rng.uniform(0.8, 1.6) for _ in range(5)]
    def f(t):
        s = 0.8 * hiss() * math.exp(-t * decay)
        s += sum(0.12 * math.sin(2 * math.pi * fr * t) for fr in tones) * math.exp(-t * decay * 0.7)
        if body:
            s += body * math.sin(2 * math.pi * 160 * t) * math.exp(-t * 30)
        return s
    return f, length


def wood_break():
    crack, thud = Noise(7, 0.5), Noise(8, 0.97)
    def f(t):
        s = 1.2 * crack() * math.exp(-t * 25) + 1.8 * thud() * math.exp(-t * 8)
        u = t - 0.06
        if u > 0:
            s += 0.6 * crack() * math.exp(-u * 30)
        return s
    return f, 0.5


def squelch():
    wet = Noise(9, 0.9)
    def f(t):
        wobble = math.sin(2 * math.pi * (120 + 200 * math.exp(-t * 12)) * t)
        return (1.6 * wet() + 0.3 * wobble) * math.exp(-t * 9)
    return f, 0.45


def brick_break():
    grit, thud = Noise(10, 0.6), Noise(11, 0.985)
    def f(t):
        return 0.9 * grit() * math.exp(-t * 18) + 2.2 * thud() * math.exp(-t * 14)
    return f, 0.4


def firework_launch():
    hiss = Noise(12, 0.3)
    def f(t):
        whistle = math.sin(2 * math.pi * (900 + 1400 * t) * t)
        return min(1.0, t / 0.05) * (0.5 * hiss() + 0.15 * whistle) * math.exp(-t * 1.5)
    return f, 1.0


def firework_bang():
    bang, crackle = Noise(13, 0.95), Noise(14, 0.1)
    rng = random.Random(15)
    pops = [rng.uniform(0.15, 0.9) for _ in range(20)]
    def f(t):
        s = 2.0 * bang() * math.exp(-t * 7)
        for at in pops:
            u = t - at
            if 0 <= u < 0.015:
                s += 0.5 * crackle() * math.exp(-u * 250)
        return s
    return f, 1.0


def cannon_shot():
    boom, air = Noise(16, 0.99), Noise(17, 0.7)
    def f(t):
        return min(1.0, t / 0.003) * (3.0 * boom() * math.exp(-t * 4.5) + 0.5 * air() * math.exp(-t * 14))
    return f, 1.0


def spray():
    # A steady hiss; 0.5 s loops without a click because the level never changes.
    hiss = Noise(18, 0.15)
    return (lambda t: 0.35 * hiss()), 0.5


def fuse():
    fizz, rng = Noise(19, 0.05), random.Random(20)
    def f(t):
        return 0.25 * fizz() * (0.7 + 0.3 * math.sin(2 * math.pi * 9 * t)) + (0.3 * fizz() if rng.random() < 0.002 else 0)
    return f, 0.6


RECIPES = {
    "Explosion": explosion,
    "Fire": fire,
    "GlassBreak": lambda: shatter(21, 3200, 9, 0.6),
    "PlateBreak": lambda: shatter(22, 2100, 12, 0.45, body=0.4),
    "WoodBreak": wood_break,
    "Squelch": squelch,
    "BrickBreak": brick_break,
    "FireworkLaunch": firework_launch,
    "FireworkBang": firework_bang,
    "CannonShot": cannon_shot,
    "Spray": spray,
    "Fuse": fuse,
}


def write(name, fn, seconds):
    frames = int(RATE * seconds)
    samples = [fn(i / RATE) for i in range(frames)]
    peak = max(1e-6, max(abs(s) for s in samples))
    gain = 0.9 / peak if peak > 0.9 else 1.0  # loud recipes are brought under full scale, quiet ones stay quiet
    data = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s * gain)) * 32000)) for s in samples)
    path = os.path.join(OUT, name + ".wav")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data)
    print(path, frames, "frames")


if __name__ == "__main__":
    for name, recipe in RECIPES.items():
        fn, seconds = recipe()
        write(name, fn, seconds)
