#!/usr/bin/env python3
"""Synthesises the game's small UI sounds into assets/sounds/ as 16-bit mono WAV.

Run from the repository root after changing a recipe: python3 tools/make_sounds.py
The output is deterministic, so the files only change when a recipe does.
"""
import math
import os
import struct
import wave

RATE = 22050
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sounds")


def click(t):
    # A short filtered tick: a fast-decaying 2.2 kHz burst with a low body.
    env = math.exp(-t * 180.0)
    return env * (0.6 * math.sin(2 * math.pi * 2200 * t) + 0.4 * math.sin(2 * math.pi * 330 * t))


def beep(t):
    # A soft 660 Hz tone with a 10 ms fade at both ends (0.25 s).
    fade = min(1.0, t / 0.01, (0.25 - t) / 0.01)
    return 0.5 * max(fade, 0.0) * math.sin(2 * math.pi * 660 * t)


RECIPES = {
    "MouseClick": (click, 0.04),
    "Beep": (beep, 0.25),
}


def write(name, fn, seconds):
    frames = int(RATE * seconds)
    data = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, fn(i / RATE))) * 32000)) for i in range(frames))
    path = os.path.join(OUT, name + ".wav")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data)
    print(path, frames, "frames")


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    for name, (fn, seconds) in RECIPES.items():
        write(name, fn, seconds)
