#!/usr/bin/env python3
"""Synthesises the sounds of living things into assets/sounds/living/ as 16-bit
mono WAV: a death groan, a thud on flesh, a clank on a robot, a sneeze and a cough.

Run from the repository root after changing a recipe:
    python3 tools/living_sounds/make_living_sounds.py
The noise comes from a fixed seed, so the files only change when a recipe does.
"""
import math
import os
import random
import struct
import wave

RATE = 22050
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "sounds", "living")


class Noise:
    """Seeded white noise through a one-pole low-pass filter."""

    def __init__(self, seed, smooth):
        self.rng = random.Random(seed)
        self.smooth = smooth
        self.y = 0.0

    def __call__(self):
        self.y += (self.rng.uniform(-1, 1) - self.y) * self.smooth
        return self.y


def death():
    # A falling, breathy groan: a voiced tone gliding from 180 Hz down to 90 Hz.
    n = Noise(1, 0.2)
    phase = 0.0
    out = []
    length = 0.9
    for i in range(int(RATE * length)):
        t = i / RATE
        f = 180 - 100 * (t / length)
        phase += 2 * math.pi * f / RATE
        env = min(1.0, t / 0.05) * math.exp(-t * 2.2)
        voice = 0.55 * math.sin(phase) + 0.25 * math.sin(2 * phase) + 0.1 * math.sin(3 * phase)
        out.append(env * (0.8 * voice + 0.25 * n()))
    return out


def flesh_impact():
    # A dull thump: a low sine dropping in pitch with a soft noisy slap on top.
    n = Noise(2, 0.15)
    out = []
    phase = 0.0
    for i in range(int(RATE * 0.25)):
        t = i / RATE
        phase += 2 * math.pi * (110 - 160 * t) / RATE
        out.append(math.exp(-t * 22) * (0.8 * math.sin(phase) + 0.5 * n() * math.exp(-t * 60)))
    return out


def robot_impact():
    # A metallic clank: a few inharmonic partials ringing down.
    partials = [(523, 1.0, 14), (1187, 0.6, 20), (1731, 0.4, 26), (2643, 0.25, 35)]
    n = Noise(3, 0.6)
    out = []
    for i in range(int(RATE * 0.45)):
        t = i / RATE
        s = sum(a * math.exp(-t * d) * math.sin(2 * math.pi * f * t) for f, a, d in partials)
        out.append(0.45 * s + 0.3 * n() * math.exp(-t * 90))
    return out


def sneeze():
    # "Ah-" (a rising voiced breath) then "-choo" (a sharp noise burst).
    n = Noise(4, 0.5)
    out = []
    phase = 0.0
    for i in range(int(RATE * 0.75)):
        t = i / RATE
        if t < 0.42:
            phase += 2 * math.pi * (220 + 200 * t) / RATE
            env = min(1.0, t / 0.2) * 0.35
            out.append(env * (0.5 * math.sin(phase) + 0.5 * n()))
        else:
            u = t - 0.42
            out.append(min(1.0, u / 0.01) * math.exp(-u * 9) * n() * 1.2)
    return out


def cough():
    # Two short rough bursts of filtered noise.
    n = Noise(5, 0.3)
    out = []
    for i in range(int(RATE * 0.55)):
        t = i / RATE
        env = 0.0
        for start in (0.0, 0.26):
            u = t - start
            if u >= 0:
                env += min(1.0, u / 0.008) * math.exp(-u * 18)
        out.append(env * n() * 1.4)
    return out


RECIPES = {
    "Death": death,
    "FleshImpact": flesh_impact,
    "RobotImpact": robot_impact,
    "Sneeze": sneeze,
    "Cough": cough,
}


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
    print("living sounds written")
