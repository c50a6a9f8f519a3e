#!/usr/bin/env python3
"""The game's WAV files: made again by tools/make_sounds.py they come out byte for byte as
committed, each is short 16-bit PCM mono, begins and ends in silence, and the resource file lists
exactly them."""
import os
import re
import struct
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
SCRIPT = os.path.join(ROOT, "tools", "make_sounds.py")
COMMITTED = os.path.join(ROOT, "assets", "sounds")
QRC = os.path.join(ROOT, "soundmodule", "sounds.qrc")

RATE = 22050
# Loops repeat a short pattern; a step must end before the next one starts 70 ms later.
LONGEST = {"dice_tick.wav": 0.25, "card_shuffle.wav": 0.25, "step.wav": 0.06}
LONGEST_BUZZ = 0.5
LONGEST_ANY = 2.0
# No edge louder than this share of full scale, so that no sound starts or ends in a click.
EDGE = 0.01


def make_into(folder):
    subprocess.run([sys.executable, SCRIPT, "--out", folder], check=True)
    return {name: open(os.path.join(folder, name), "rb").read() for name in sorted(os.listdir(folder))}


def parse_wav(data):
    """The format fields and the samples of a WAV file with one fmt and one data chunk."""
    if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        raise ValueError("not a RIFF WAVE file")
    if struct.unpack("<I", data[4:8])[0] != len(data) - 8:
        raise ValueError("RIFF size does not match the file")
    chunks = {}
    at = 12
    while at + 8 <= len(data):
        kind, size = data[at:at + 4], struct.unpack("<I", data[at + 4:at + 8])[0]
        chunks[kind] = data[at + 8:at + 8 + size]
        at += 8 + size + (size & 1)
    if at != len(data):
        raise ValueError("chunks do not fill the file")
    fmt = struct.unpack("<HHIIHH", chunks[b"fmt "][:16])
    samples = struct.unpack("<%dh" % (len(chunks[b"data"]) // 2), chunks[b"data"])
    return fmt, samples


class SoundFiles(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.committed = {name: open(os.path.join(COMMITTED, name), "rb").read()
                         for name in sorted(os.listdir(COMMITTED))}

    def test_script_makes_the_same_bytes_every_run_as_committed(self):
        with tempfile.TemporaryDirectory() as first, tempfile.TemporaryDirectory() as second:
            one, two = make_into(first), make_into(second)
        self.assertEqual(sorted(one), sorted(self.committed))
        for name in one:
            self.assertEqual(one[name], two[name], name + " differs between two runs")
            self.assertEqual(one[name], self.committed[name], name + " differs from the committed file")

    def test_each_file_is_short_pcm_mono_starting_and_ending_in_silence(self):
        for name, data in self.committed.items():
            with self.subTest(name=name):
                (format_tag, channels, rate, byte_rate, block_align, bits), samples = parse_wav(data)
                self.assertEqual((format_tag, channels, rate, bits), (1, 1, RATE, 16))
                self.assertEqual((byte_rate, block_align), (RATE * 2, 2))
                seconds = len(samples) / RATE
                longest = LONGEST.get(name, LONGEST_BUZZ if name.startswith("buzz_") else LONGEST_ANY)
                self.assertGreater(seconds, 0.01)
                self.assertLessEqual(seconds, longest)
                loudest = max(abs(s) for s in samples)
                self.assertGreater(loudest, 0.5 * 32767, "too quiet to be heard in a hall")
                self.assertLessEqual(abs(samples[0]), EDGE * 32767)
                self.assertLessEqual(abs(samples[-1]), EDGE * 32767)

    def test_all_sounds_together_stay_well_under_a_megabyte(self):
        self.assertLess(sum(len(data) for data in self.committed.values()), 600 * 1024)

    def test_the_resource_file_lists_every_sound_once(self):
        text = open(QRC, encoding="utf-8").read()
        self.assertIn('prefix="/sounds"', text)
        listed = re.findall(r'<file alias="([^"]+)">\.\./assets/sounds/([^<]+)</file>', text)
        self.assertEqual([alias for alias, _ in listed], [path for _, path in listed])
        self.assertEqual(sorted(alias for alias, _ in listed), sorted(self.committed))


class WavReader(unittest.TestCase):
    """The reader above must itself reject what is not a well-formed file."""

    def test_rejects_broken_files(self):
        good = open(os.path.join(COMMITTED, "step.wav"), "rb").read()
        cases = {
            "not RIFF": b"RIFX" + good[4:],
            "cut short": good[:-10],
            "RIFF size off": good[:4] + struct.pack("<I", len(good)) + good[8:],
        }
        for label, data in cases.items():
            with self.subTest(label=label):
                with self.assertRaises(ValueError):
                    parse_wav(data)


if __name__ == "__main__":
    unittest.main()
