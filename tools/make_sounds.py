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


def tick(t):
    # A timer's start: a wooden tick and, 90 ms later, a lighter tock.
    a = math.exp(-t * 300.0) * math.sin(2 * math.pi * 1400 * t)
    u = t - 0.09
    b = math.exp(-u * 300.0) * math.sin(2 * math.pi * 2100 * u) if u > 0 else 0.0
    return 0.6 * a + 0.45 * b


def relay(t):
    # A logic part switching: a small relay's dry click with a metallic ring.
    return 0.6 * math.exp(-t * 260.0) * (0.7 * math.sin(2 * math.pi * 2900 * t) + 0.3 * math.sin(2 * math.pi * 610 * t))


def spin_up(t):
    # A generator starting: a hum that rises from 40 to 100 Hz over 0.4 s, with a whine an octave and a fifth up.
    f = 40 + 150 * t
    phase = 2 * math.pi * (40 * t + 75 * t * t)
    env = min(1.0, t / 0.05) * min(1.0, (0.4 - t) / 0.05)
    return env * (0.3 * math.sin(phase) + 0.12 * math.sin(3 * phase) + 0.05 * math.sin(2 * math.pi * f * 6 * t))


def buzz(t):
    # A running generator: 100 Hz with odd harmonics; 0.5 s holds whole periods, so it loops seamlessly.
    return 0.16 * math.sin(2 * math.pi * 100 * t) + 0.07 * math.sin(2 * math.pi * 300 * t) + 0.03 * math.sin(2 * math.pi * 500 * t)


_seed = [12345]


def _noise():
    # A fixed linear congruential generator: the same crackle on every run.
    _seed[0] = (_seed[0] * 1103515245 + 12345) & 0x7FFFFFFF
    return _seed[0] / 0x3FFFFFFF - 1.0


def zap(t):
    # An electric shock: crackling noise in bursts of 25 ms under a 120 Hz snarl, fading over 0.35 s.
    burst = 1.0 if int(t / 0.025) % 2 == 0 else 0.35
    return math.exp(-t * 7.0) * burst * (0.45 * _noise() + 0.3 * math.sin(2 * math.pi * 120 * t))


def chirp(t):
    # A sensor's detection: two short beeps, 1.2 kHz then 1.6 kHz.
    f = 1200 if t < 0.06 else 1600
    u = t if t < 0.06 else t - 0.07
    if u < 0 or u > 0.05:
        return 0.0
    return 0.4 * min(1.0, u / 0.005, (0.05 - u) / 0.005) * math.sin(2 * math.pi * f * u)


RECIPES = {
    "MouseClick": (click, 0.04),
    "Beep": (beep, 0.25),
    "Devices/Switch": (switch, 0.08),
    "Devices/LampHum": (hum, 0.5),
    "Devices/TimerTick": (tick, 0.14),
    "Devices/Relay": (relay, 0.05),
    "Devices/GeneratorStart": (spin_up, 0.4),
    "Devices/GeneratorHum": (buzz, 0.5),
    "Devices/Shock": (zap, 0.35),
    "Devices/SensorChirp": (chirp, 0.13),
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
