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


def switch(t):
    # A device switch: two clicks 25 ms apart (the lever's travel), the second lower.
    a = math.exp(-t * 220.0) * math.sin(2 * math.pi * 1800 * t)
    u = t - 0.025
    b = math.exp(-u * 160.0) * math.sin(2 * math.pi * 900 * u) if u > 0 else 0.0
    return 0.55 * a + 0.45 * b


def hum(t):
    # A lamp's quiet mains hum; 0.5 s holds whole periods of 100 and 200 Hz, so it loops seamlessly.
    return 0.12 * math.sin(2 * math.pi * 100 * t) + 0.05 * math.sin(2 * math.pi * 200 * t)


RECIPES = {
    "MouseClick": (click, 0.04),
    "Beep": (beep, 0.25),
    "Devices/Switch": (switch, 0.08),
    "Devices/LampHum": (hum, 0.5),
}


def write(name, fn, seconds):
    frames = int(RATE * seconds)
    data = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, fn(i / RATE))) * 32000)) for i in range(frames))
    path = os.path.join(OUT, name + ".wav")
    os.makedirs(os.path.dirname(path), exist_ok=True)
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
