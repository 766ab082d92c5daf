#!/usr/bin/env python3
"""Synthesises the weapon sounds into assets/sounds/Weapons/ as 16-bit mono WAV:
shots of each gun kind, the reload, bullet impacts, a blade going in and a
syringe's injection. Deterministic (a fixed noise seed), so the files only
change when a recipe does. Run: python3 tools/weapon_sounds/make_weapon_sounds.py
"""
import math
import os
import random
import struct
import wave

RATE = 22050
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "sounds", "Weapons")


class Noise:
    """White noise with a one-pole low-pass, reproducible."""

    def __init__(self, seed, cutoff):
        self.rng = random.Random(seed)
        self.a = math.exp(-2 * math.pi * cutoff / RATE)
        self.y = 0.0

    def __call__(self):
        self.y = self.a * self.y + (1 - self.a) * self.rng.uniform(-1, 1)
        return self.y / max(0.05, (1 - self.a) ** 0.5)


def render(seconds, fn):
    return [fn(i / RATE) for i in range(int(RATE * seconds))]


def shot(seed, cutoff, decay, thump_hz, thump_decay, seconds):
    n = Noise(seed, cutoff)
    return render(seconds, lambda t: 0.7 * math.exp(-t * decay) * n() +
                  0.6 * math.exp(-t * thump_decay) * math.sin(2 * math.pi * thump_hz * t * (1 - 0.5 * t)))


def zap(t):
    # A buzzing electric crack: a square-ish 90 Hz buzz over a bright crackle.
    buzz = math.copysign(1, math.sin(2 * math.pi * 90 * t)) * 0.25
    return math.exp(-t * 9) * (buzz + 0.4 * math.sin(2 * math.pi * 1800 * t) * math.sin(2 * math.pi * 37 * t))


def energy(t):
    # A falling sweep: a soft "pew" from 1400 Hz down to 300 Hz.
    f = 300 + 1100 * math.exp(-t * 18)
    return 0.6 * math.exp(-t * 10) * math.sin(2 * math.pi * f * t)


def twang(t):
    return 0.6 * math.exp(-t * 14) * (math.sin(2 * math.pi * 110 * t) + 0.4 * math.sin(2 * math.pi * 220 * t))


def reload():
    n = Noise(11, 3000)

    def f(t):
        out = 0.0
        for start, pitch in ((0.0, 2400), (0.16, 1500), (0.3, 2600)):
            u = t - start
            if u >= 0:
                out += 0.5 * math.exp(-u * 120) * (math.sin(2 * math.pi * pitch * u) + 0.6 * n())
        u = t - 0.05
        if 0 <= u < 0.1:
            out += 0.15 * n() * math.sin(math.pi * u / 0.1)  # the slide
        return out

    return render(0.4, f)


def impact():
    n = Noise(5, 900)
    return render(0.15, lambda t: math.exp(-t * 45) * (0.6 * n() + 0.5 * math.sin(2 * math.pi * 160 * t)))


def stab():
    n = Noise(7, 1400)
    return render(0.25, lambda t: math.exp(-t * 18) * (0.5 * n() * (0.5 + 0.5 * math.sin(2 * math.pi * 23 * t)) +
                                                     0.3 * math.sin(2 * math.pi * (220 - 300 * t) * t)))


def injection():
    n = Noise(9, 6000)

    def f(t):
        click = 0.5 * math.exp(-t * 200) * math.sin(2 * math.pi * 3000 * t)
        hiss = 0.25 * n() * min(1, t / 0.05) * max(0.0, 1 - t / 0.6)
        return click + hiss

    return render(0.6, f)


SOUNDS = {
    "Pistol": lambda: shot(1, 4000, 30, 120, 25, 0.35),
    "Rifle": lambda: shot(2, 6000, 22, 90, 18, 0.45),
    "Shotgun": lambda: shot(3, 2500, 12, 70, 10, 0.7),
    "MachineGun": lambda: shot(4, 5000, 45, 110, 40, 0.18),
    "Shock": lambda: render(0.4, zap),
    "Energy": lambda: render(0.35, energy),
    "Bow": lambda: render(0.3, twang),
    "Reload": reload,
    "Impact": impact,
    "Stab": stab,
    "Injection": injection,
}


def write(name, samples):
    os.makedirs(OUT, exist_ok=True)
    peak = max(1e-6, max(abs(s) for s in samples))
    scale = 0.9 / peak
    data = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s * scale)) * 32000)) for s in samples)
    path = os.path.join(OUT, name + ".wav")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data)
    print(path, len(samples), "frames")


if __name__ == "__main__":
    for name, make in SOUNDS.items():
        write(name, make())
