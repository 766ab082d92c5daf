#!/usr/bin/env python3
"""Synthesises the machines' running sounds and switch noises into assets/sounds/Machines/.

16-bit mono WAV at 22050 Hz. The loops hold whole periods of every tone in
them (and noise that is cross-faded over its ends), so they repeat without a
click. Deterministic: run from anywhere after changing a recipe:
python3 tools/machine_sounds/make_machine_sounds.py
"""
import math
import os
import random
import struct
import wave

RATE = 22050
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "sounds", "Machines")
TAU = 2 * math.pi


def noise_table(seconds, seed, smooth):
    """Low-passed noise that loops: the tail is cross-faded into the head."""
    rng = random.Random(seed)
    n = int(RATE * seconds)
    raw, y = [], 0.0
    for _ in range(n + n // 8):
        y += smooth * (rng.uniform(-1, 1) - y)
        raw.append(y)
    fade = n // 8
    out = raw[:n]
    for i in range(fade):
        t = i / fade
        out[i] = out[i] * t + raw[n + i] * (1 - t)
    peak = max(abs(v) for v in out) or 1
    return [v / peak for v in out]


def table_sound(table):
    return lambda t: table[int(t * RATE) % len(table)]


def motor(t):
    # An electric motor: 120 Hz whine with its harmonics and a light 8 Hz wobble (0.5 s holds whole periods).
    w = 1 + 0.15 * math.sin(TAU * 8 * t)
    return w * (0.22 * math.sin(TAU * 120 * t) + 0.12 * math.sin(TAU * 240 * t) + 0.06 * math.sin(TAU * 480 * t))


_engine_noise = noise_table(0.5, 11, 0.2)


def engine(t):
    # A small petrol engine: firing pulses at 40 Hz over a rumble.
    pulse = max(0.0, math.sin(TAU * 40 * t)) ** 6
    return 0.45 * pulse + 0.12 * math.sin(TAU * 80 * t) + 0.08 * _engine_noise[int(t * RATE) % len(_engine_noise)]


_jet = noise_table(1.0, 3, 0.35)
_hiss = noise_table(1.0, 5, 0.9)
_air = noise_table(1.0, 7, 0.08)
_flame = noise_table(1.0, 9, 0.15)


def jet(t):
    return 0.5 * _jet[int(t * RATE) % len(_jet)] + 0.08 * math.sin(TAU * 60 * t)


def propeller(t):
    # Blade chop at 30 Hz over moving air.
    chop = 0.6 + 0.4 * math.sin(TAU * 30 * t)
    return chop * 0.45 * _air[int(t * RATE) % len(_air)] + 0.05 * math.sin(TAU * 90 * t)


def fan(t):
    return 0.35 * _air[int(t * RATE) % len(_air)] + 0.06 * math.sin(TAU * 100 * t)


def conveyor(t):
    # Rollers rattle: a click every 1/12 s on a low hum.
    ph = (t * 12) % 1
    click = math.exp(-ph * 60) * math.sin(TAU * 900 * t)
    return 0.3 * click + 0.12 * math.sin(TAU * 60 * t)


def spray(t):
    return 0.35 * _hiss[int(t * RATE) % len(_hiss)]


def flame(t):
    return 0.5 * _flame[int(t * RATE) % len(_flame)] + 0.1 * _hiss[int(t * RATE) % len(_hiss)]


def stove(t):
    return 0.22 * _flame[int(t * RATE) % len(_flame)]


def laser(t):
    return 0.08 * math.sin(TAU * 1000 * t) + 0.04 * math.sin(TAU * 2000 * t)


# A little tune for the radio: a waltz of plucked notes, 4 bars of 3 beats at 120 bpm (6 s).
TUNE = [(0, 64), (0.5, 67), (1.0, 71), (1.5, 72), (2.0, 71), (2.5, 67), (3.0, 65), (3.5, 69), (4.0, 72),
        (4.5, 74), (5.0, 72), (5.5, 69)]
BASS = [(0, 48), (1.5, 55), (3.0, 53), (4.5, 50)]


def pluck(freq, u, decay):
    if u < 0:
        return 0.0
    return math.exp(-u * decay) * (math.sin(TAU * freq * u) + 0.3 * math.sin(TAU * 2 * freq * u))


def tune(t):
    v = 0.0
    for start, note in TUNE:
        v += 0.22 * pluck(440 * 2 ** ((note - 69) / 12), t - start, 4)
        v += 0.22 * pluck(440 * 2 ** ((note - 69) / 12), t + 6 - start, 4)  # the last notes ring over the loop point
    for start, note in BASS:
        v += 0.2 * pluck(440 * 2 ** ((note - 69) / 12), t - start, 2)
        v += 0.2 * pluck(440 * 2 ** ((note - 69) / 12), t + 6 - start, 2)
    return v


def hiss_burst(t):
    # The piston's air release.
    return math.exp(-t * 6) * 0.6 * _hiss[int(t * RATE) % len(_hiss)]


def thud(t):
    # A door or hatch shutting.
    return math.exp(-t * 25) * (0.6 * math.sin(TAU * 90 * t) + 0.3 * _air[int(t * RATE) % len(_air)])


def whoosh(t):
    # The portal: a rising swirl.
    env = math.sin(math.pi * min(1.0, t / 1.2))
    return env * (0.4 * _air[int(t * RATE) % len(_air)] + 0.2 * math.sin(TAU * (200 + 300 * t) * t))


def beep(t):
    fade = max(0.0, min(1.0, t / 0.01, (0.15 - t) / 0.01))
    return 0.4 * fade * math.sin(TAU * 1320 * t)


RECIPES = {
    "Motor": (motor, 0.5),
    "Engine": (engine, 0.5),
    "Jet": (jet, 1.0),
    "Propeller": (propeller, 1.0),
    "Fan": (fan, 1.0),
    "Conveyor": (conveyor, 1.0),
    "Spray": (spray, 1.0),
    "Flame": (flame, 1.0),
    "Stove": (stove, 1.0),
    "Laser": (laser, 0.5),
    "RadioTune": (tune, 6.0),
    "PistonHiss": (hiss_burst, 0.6),
    "Thud": (thud, 0.3),
    "PortalWhoosh": (whoosh, 1.2),
    "ScannerBeep": (beep, 0.15),
}


def write(name, fn, seconds):
    frames = int(RATE * seconds)
    data = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, fn(i / RATE))) * 32000)) for i in range(frames))
    path = os.path.join(OUT, name + ".wav")
    os.makedirs(OUT, exist_ok=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data)
    print(os.path.relpath(path), frames, "frames")


if __name__ == "__main__":
    for name, (fn, seconds) in RECIPES.items():
        write(name, fn, seconds)
