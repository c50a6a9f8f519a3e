#!/usr/bin/env python3
"""Synthesises the game's sounds: a buzz-in tone per team, the die, the bus, the cards and the
announcements.

Every sound is computed here from sine partials, envelopes and a seeded noise generator, and is
written as a short 16-bit PCM mono WAV file into assets/sounds/, from where it is compiled into the
program as a Qt resource. The same script gives the same bytes on every run. Run it again after
changing a sound: python3 tools/make_sounds.py [--out FOLDER]
"""
import argparse
import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
SOUNDS = os.path.join(HERE, "..", "assets", "sounds")

RATE = 22050
PEAK = 0.8  # of full scale, so that two sounds mixed by the output rarely clip


def note(name):
    """Frequency of a note such as "C5" or "F#4", equal temperament with A4 at 440 Hz."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    pitch = steps[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        pitch += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        pitch -= 1
        rest = rest[1:]
    return 440.0 * 2.0 ** ((pitch + 12 * (int(rest) - 4)) / 12.0)


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def tone(freq, seconds, partials=((1, 1.0),), attack=0.005, release=None, sweep=0.0):
    """A tone of sine partials (multiple, weight) with a linear attack and an exponential decay.
    sweep glides the pitch by that many semitones over the tone."""
    n = int(round(seconds * RATE))
    release = seconds / 4 if release is None else release
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = freq * 2.0 ** (sweep * t / seconds / 12.0)
        phase += 2 * math.pi * f / RATE
        env = min(1.0, t / attack) if attack > 0 else 1.0
        env *= math.exp(-t / release) if release > 0 else 1.0
        # The last 4 ms fade to zero, so that no sound ends in a click.
        env *= min(1.0, (n - i) / (0.004 * RATE))
        out.append(env * sum(w * math.sin(k * phase) for k, w in partials))
    return out


class Noise:
    """White noise from a fixed linear congruential generator: the same samples on every run."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def next(self):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.state / 2147483648.0 - 1.0


def burst(seconds, seed, smooth=0.0, release=None):
    """A noise burst, low-passed by a one-pole filter (smooth 0..1), decaying exponentially."""
    noise = Noise(seed)
    n = int(round(seconds * RATE))
    release = seconds / 4 if release is None else release
    out = []
    y = 0.0
    for i in range(n):
        y = smooth * y + (1 - smooth) * noise.next()
        # A 1 ms rise and a 4 ms fall, so that neither edge clicks, least of all in a loop.
        env = math.exp(-(i / RATE) / release) * min(1.0, i / (0.001 * RATE), (n - i) / (0.004 * RATE))
        out.append(env * y)
    return out


def mix(*parts):
    """Adds (offset_seconds, samples) parts into one sound."""
    length = max(int(round(offset * RATE)) + len(samples) for offset, samples in parts)
    out = [0.0] * length
    for offset, samples in parts:
        start = int(round(offset * RATE))
        for i, s in enumerate(samples):
            out[start + i] += s
    return out


def melody(notes, partials=((1, 1.0), (2, 0.3), (3, 0.1))):
    """Notes (name, start, length) played one after another or together."""
    return mix(*((start, tone(note(name), length, partials, release=length / 2.5))
                 for name, start, length in notes))


BELL = ((1, 1.0), (2, 0.45), (3, 0.2), (4.2, 0.1))
BRASS = ((1, 1.0), (2, 0.7), (3, 0.5), (4, 0.3), (5, 0.15))


def buzz(low, high):
    """A team's buzz-in: two bright notes, the second one higher, held a little."""
    return mix((0.0, tone(note(low), 0.14, BELL, release=0.08)),
               (0.09, tone(note(high), 0.32, BELL, release=0.14)))


def sounds():
    """Every sound of the game by file name."""
    return {
        # Four pitch pairs far enough apart to be told from the back of a hall.
        "buzz_a.wav": buzz("C5", "G5"),
        "buzz_b.wav": buzz("E5", "C6"),
        "buzz_c.wav": buzz("G5", "E6"),
        "buzz_d.wav": buzz("C6", "G6"),
        # Played in a loop while the die spins: two light ticks, 80 ms apart, so the loop is even.
        "dice_tick.wav": mix((0.0, burst(0.02, 11, 0.2, 0.004)), (0.0, tone(2400, 0.02, release=0.005)),
                             (0.08, burst(0.02, 12, 0.2, 0.004)), (0.08, tone(2000, 0.02, release=0.005)),
                             (0.159, silence(0.001))),
        "dice_stop.wav": mix((0.0, burst(0.06, 21, 0.7, 0.02)), (0.0, tone(180, 0.12, release=0.04)),
                             (0.04, tone(note("A5"), 0.25, BELL, release=0.1))),
        # Short, so that one step per stop stays distinct however far the bus goes.
        "step.wav": mix((0.0, tone(note("E6"), 0.045, ((1, 1.0), (2, 0.2)), release=0.015)),
                        (0.0, burst(0.01, 31, 0.3, 0.003))),
        "junction.wav": melody([("G4", 0.0, 0.16), ("G4", 0.18, 0.16), ("C5", 0.36, 0.35)], BRASS),
        "just_bonus.wav": melody([("C5", 0.0, 0.09), ("E5", 0.08, 0.09), ("G5", 0.16, 0.09),
                                  ("C6", 0.24, 0.35)], BELL),
        "service_area.wav": melody([("E5", 0.0, 0.45), ("C5", 0.35, 0.6)], BELL),
        "snack_break.wav": melody([("G5", 0.0, 0.12), ("E5", 0.12, 0.12), ("G5", 0.24, 0.12),
                                   ("C6", 0.36, 0.3)], ((1, 1.0), (3, 0.25))),
        "card_point.wav": melody([("A5", 0.0, 0.1), ("C#6", 0.08, 0.1), ("E6", 0.16, 0.3)], BELL),
        "final_ic.wav": melody([("C5", 0.0, 0.14), ("D5", 0.14, 0.14), ("E5", 0.28, 0.14),
                                ("G5", 0.42, 0.4)], BRASS),
        # The goal: a fanfare over a held chord.
        "goal.wav": mix((0.0, melody([("G4", 0.0, 0.14), ("C5", 0.15, 0.14), ("E5", 0.30, 0.14),
                                      ("G5", 0.45, 0.3), ("E5", 0.78, 0.14), ("G5", 0.93, 0.9)], BRASS)),
                        (0.93, [0.5 * s for s in melody([("C4", 0.0, 0.9), ("E4", 0.0, 0.9)], BRASS)])),
        # Played in a loop while the cards spin: three riffled bursts in 0.18 s.
        "card_shuffle.wav": mix((0.0, burst(0.05, 41, 0.5, 0.015)), (0.06, burst(0.05, 42, 0.5, 0.015)),
                                (0.12, burst(0.05, 43, 0.5, 0.015)), (0.179, silence(0.001))),
        "card_reveal.wav": mix((0.0, burst(0.08, 51, 0.6, 0.02)),
                               (0.05, tone(note("D6"), 0.4, BELL, release=0.15, sweep=2))),
        # A low, rough buzzer.
        "wrong.wav": mix((0.0, tone(110, 0.5, ((1, 1.0), (2, 0.8), (3, 0.6), (5, 0.4), (7, 0.3)),
                                    release=0.4)),
                         (0.0, tone(116, 0.5, ((1, 0.6), (3, 0.3)), release=0.4))),
        "set_end.wav": melody([("C5", 0.0, 0.3), ("G4", 0.3, 0.3), ("E4", 0.6, 0.3),
                               ("C5", 0.9, 0.6)], BELL),
    }


def wav_bytes(samples):
    """16-bit PCM mono at RATE, scaled so that the loudest sample reaches PEAK."""
    loudest = max(abs(s) for s in samples) or 1.0
    scale = PEAK * 32767 / loudest
    data = b"".join(struct.pack("<h", int(round(s * scale))) for s in samples)
    header = b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE"
    header += b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, RATE, RATE * 2, 2, 16)
    header += b"data" + struct.pack("<I", len(data))
    return header + data


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=SOUNDS, help="folder for the WAV files")
    folder = parser.parse_args().out
    os.makedirs(folder, exist_ok=True)
    for name, samples in sounds().items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(wav_bytes(samples))


if __name__ == "__main__":
    main()
