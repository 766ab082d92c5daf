#!/usr/bin/env python3
"""Synthesises the menu's background music loop into assets/sounds/Music/ (16-bit mono WAV).

Run from the repository root after changing the tune: python3 tools/make_music.py
A soft plucked arpeggio over four chords, 8 s, looping seamlessly; deterministic.
"""
import math
import os
import struct
import wave

RATE = 11025
BEAT = 0.25  # seconds per note
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sounds", "Music")

# Four bars of eight notes: C, A minor, F, G (MIDI numbers).
CHORDS = [[60, 64, 67, 72], [57, 60, 64, 69], [53, 57, 60, 65], [55, 59, 62, 67]]
PATTERN = [0, 1, 2, 3, 2, 1, 2, 1]


def freq(midi):
    return 440.0 * 2 ** ((midi - 69) / 12.0)


def main():
    notes = []
    for bar, chord in enumerate(CHORDS):
        for step, k in enumerate(PATTERN):
            notes.append((bar * len(PATTERN) + step, freq(chord[k]), freq(chord[0] - 12)))
    length = len(notes) * BEAT
    n = int(length * RATE)
    samples = [0.0] * n
    for index, f, bass in notes:
        start = int(index * BEAT * RATE)
        for i in range(int(1.2 * BEAT * RATE)):
            t = i / RATE
            env = math.exp(-t * 5.0) * min(1.0, t / 0.005)
            v = 0.22 * env * (math.sin(2 * math.pi * f * t) + 0.3 * math.sin(4 * math.pi * f * t))
            if index % len(PATTERN) == 0:
                v += 0.18 * math.exp(-t * 1.5) * math.sin(2 * math.pi * bass * t)
            samples[(start + i) % n] += v  # the tail wraps round, so the loop is seamless
    os.makedirs(OUT, exist_ok=True)
    with wave.open(os.path.join(OUT, "MenuTheme.wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 20000)) for s in samples))


if __name__ == "__main__":
    main()
