#!/usr/bin/env python3
"""Writes resources/romData.xml, the factory variations and kits built into Pelmoro.

The document has the data file's form: root "dozuzozizid" holding "instruments"
(ten voice groups of 100 items, "var" 0 to 99) and "kits" (256 kits of bank 3,
"kitNo" 0 to 255). Items carry "var", "level" and "velocity" first and then the
voice's other parameters in parameter order; the LFO items carry "var" and the
ten LFO parameters; one rimshot item has "level" and "velocity" last. Every
value lies inside the range that its control on screen accepts.

The output is deterministic: the values come from a small xorshift generator
with fixed seeds, so the same script always writes the same bytes. The text is
laid out exactly as JUCE's XmlElement writer does with its default format
(declaration, empty line, two-blank indentation, attribute wrap after 60
characters, CR LF), so loading and storing it again changes nothing.

Usage: generate_rom_data.py            writes resources/romData.xml
       generate_rom_data.py --stdout   writes the document to standard output
"""

import os
import sys

NUM_VARIATIONS = 100
NUM_KITS = 256
FACTORY_BANK = 3
NAME_LENGTH = 8
LINE_WRAP = 60
NEW_LINE = "\r\n"

# The rimshot item whose level and velocity stand last: readers must not
# depend on attribute order, and the factory data shows they do not.
RIMSHOT_WITH_LEVEL_LAST = 42

KICK_PITCH_SEMITONES = [0, 2, 5, 8, 11, 14, 17, 20, 23, 27, 31, 35, 39, 44, 49, 54,
                        59, 65, 71, 77, 84, 91, 99, 107, 115, 124, 134, 144, 155, 166, 179, 192]

# (group element, item element, kit attribute, parameter order)
VOICES = [
    ("kicks", "kick", "kick",
     ["tune", "pitch", "pitchScale", "decay", "harmonics", "pulse", "noise", "attack", "eq", "level", "velocity"]),
    ("snares", "snare", "snare",
     ["tune", "snappy", "decay", "detune", "noiseTune", "level", "velocity"]),
    ("tomsLo", "tomLo", "tomLo", ["tune", "decay", "level", "velocity"]),
    ("tomsHi", "tomHi", "tomHi", ["tune", "decay", "level", "velocity"]),
    ("hiHats", "hiHat", "hiHat",
     ["tune", "chAttack", "chPeaktime", "chDecay", "ohAttack", "ohPeaktime", "ohDecay", "sample", "reverse",
      "source", "filterHPCutoff", "filterLPCutoff", "filterResonance", "level", "velocity"]),
    ("claps", "clap", "clap", ["tune", "attack", "peaktime", "decay", "sample", "reverse", "level", "velocity"]),
    ("rimshots", "rimshot", "rimshot",
     ["tune", "attack", "peaktime", "decay", "sample", "reverse", "level", "velocity"]),
    ("crashes", "crash", "crash", ["tune", "attack", "peaktime", "decay", "sample", "reverse", "level", "velocity"]),
    ("rides", "ride", "ride", ["tune", "attack", "peaktime", "decay", "sample", "reverse", "level", "velocity"]),
    ("lfos", "lfo", "lfos",
     ["lfo1Waveform", "lfo1Destination", "lfo1Intensity", "lfo1Rate", "lfo1Sync",
      "lfo2Waveform", "lfo2Destination", "lfo2Intensity", "lfo2Rate", "lfo2Sync"]),
]


class Xorshift32:
    """Small, fully specified pseudo-random source, identical on every Python."""

    def __init__(self, seed):
        self.state = (seed & 0xFFFFFFFF) or 1

    def next(self):
        x = self.state
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.state = x
        return x

    def between(self, low, high):
        """A whole number from low to high, both included."""
        return low + self.next() % (high - low + 1)

    def chance(self, percent):
        return self.next() % 100 < percent

    def pick(self, items):
        return items[self.next() % len(items)]

    def shuffle(self, items):
        for i in range(len(items) - 1, 0, -1):
            j = self.next() % (i + 1)
            items[i], items[j] = items[j], items[i]


def bit(flag):
    return 1 if flag else 0


# ---------------------------------------------------------------------------
# Variations. Each function returns the parameters of one item by name; the
# values stay inside the ranges of the controls (eq 0-7, detune 0-240 in steps
# of 16, tom decay 0-252 in steps of 4, hi-hat decays 0-250, sample 0-3,
# source 0-2, waveforms 0-3, LFO 1 destination 0-9, LFO 2 destination 0-3,
# every other byte 0-255, switches 0 or 1).

def level_and_velocity(rng):
    return {"level": rng.between(190, 255), "velocity": bit(rng.chance(85))}


def kick(rng, var):
    if var == 0:
        return {"tune": 233, "pitch": 32, "pitchScale": 0, "decay": 171, "harmonics": 14, "pulse": 18,
                "noise": 241, "attack": 254, "eq": 0, "level": 255, "velocity": 1}
    semitones = rng.chance(25)
    pitch = rng.pick(KICK_PITCH_SEMITONES[4:22]) if semitones else rng.between(8, 96)
    values = {"tune": rng.between(120, 255), "pitch": pitch, "pitchScale": bit(semitones),
              "decay": rng.between(60, 245), "harmonics": rng.between(0, 80), "pulse": rng.between(0, 96),
              "noise": rng.between(0, 255), "attack": rng.between(120, 255), "eq": rng.between(0, 7)}
    values.update(level_and_velocity(rng))
    return values


def snare(rng, var):
    values = {"tune": rng.between(80, 220), "snappy": rng.between(60, 255), "decay": rng.between(80, 255),
              "detune": 16 * rng.between(0, 15), "noiseTune": rng.between(0, 160)}
    values.update(level_and_velocity(rng))
    return values


def tom(low_tune, high_tune):
    def make(rng, var):
        values = {"tune": rng.between(low_tune, high_tune), "decay": 4 * rng.between(24, 63)}
        values.update(level_and_velocity(rng))
        return values
    return make


def hihat(rng, var):
    values = {"tune": rng.between(60, 200),
              "chAttack": rng.between(0, 20), "chPeaktime": rng.between(0, 30), "chDecay": rng.between(4, 120),
              "ohAttack": rng.between(0, 20), "ohPeaktime": rng.between(0, 40), "ohDecay": rng.between(30, 250),
              "sample": rng.between(0, 3), "reverse": bit(rng.chance(10)), "source": rng.between(0, 2),
              "filterHPCutoff": rng.between(60, 220), "filterLPCutoff": rng.between(120, 255),
              "filterResonance": rng.between(0, 220)}
    values.update(level_and_velocity(rng))
    return values


def sample_voice(peaktime_range, decay_range):
    def make(rng, var):
        values = {"tune": rng.between(60, 180), "attack": rng.between(0, 24),
                  "peaktime": rng.between(*peaktime_range), "decay": rng.between(*decay_range),
                  "sample": rng.between(0, 3), "reverse": bit(rng.chance(10))}
        values.update(level_and_velocity(rng))
        return values
    return make


def lfos(rng, var):
    if var == 0:  # no modulation
        return {name: 0 for name in VOICES[9][3]}
    return {"lfo1Waveform": rng.between(0, 3), "lfo1Destination": rng.between(0, 9),
            "lfo1Intensity": rng.between(0, 255), "lfo1Rate": rng.between(0, 255), "lfo1Sync": bit(rng.chance(30)),
            "lfo2Waveform": rng.between(0, 3), "lfo2Destination": rng.between(0, 3),
            "lfo2Intensity": rng.between(0, 255), "lfo2Rate": rng.between(0, 255), "lfo2Sync": bit(rng.chance(30))}


VARIATION_MAKERS = [kick, snare, tom(40, 150), tom(110, 230), hihat,
                    sample_voice((0, 20), (60, 200)), sample_voice((0, 10), (20, 120)),
                    sample_voice((10, 80), (150, 255)), sample_voice((0, 40), (100, 255)), lfos]


def item_attribute_order(item, params, var):
    if item == "lfo":
        return ["var"] + params
    rest = [p for p in params if p not in ("level", "velocity")]
    if item == "rimshot" and var == RIMSHOT_WITH_LEVEL_LAST:
        return ["var"] + rest + ["level", "velocity"]
    return ["var", "level", "velocity"] + rest


def build_instruments():
    groups = []
    for index, ((group, item, _, params), make) in enumerate(zip(VOICES, VARIATION_MAKERS)):
        rng = Xorshift32(0x5EED0000 + 0x101 * (index + 1))
        items = []
        for var in range(NUM_VARIATIONS):
            values = dict(make(rng, var), var=var)
            assert sorted(values) == sorted(["var"] + params), (item, var)
            items.append((item, [(name, str(values[name])) for name in item_attribute_order(item, params, var)], []))
        groups.append((group, [], items))
    return ("instruments", [], groups)


# ---------------------------------------------------------------------------
# Kits: names of 3 to 8 plain ASCII characters. Most fill all eight places the
# machine shows, some of those with trailing blanks; a few are shorter.

SHORT_NAMES = ["Pop", "Rap", "Dub", "Soul", "Jazz", "Funk", "Latin", "Samba", "Swing", "Reggae", "Gospel", "Mambo"]

PADDED_WORDS = ["Acid", "Rave", "Trap", "Grime", "Disco", "Bass", "Break", "Boom", "Punch", "Retro", "Vinyl",
                "Tape", "LoFi", "Chill", "Deep", "Dark", "Tight", "Fat", "Snap", "Crisp", "Dusty", "Urban",
                "Club", "Tribe", "Noise", "Metal", "Indie"]

THREE_LETTER_WORDS = ["Hot", "Big", "Old", "New", "Raw", "Wet", "Dry", "Low", "R&B"]
FOUR_LETTER_NOUNS = ["Kick", "Beat", "Room", "Hats", "Toms", "Funk", "Bass", "Loop", "Drum", "Tone", "Vibe",
                     "Pump", "Rock", "Soul", "Dust", "Club", "Rave"]
FOUR_LETTER_WORDS = ["Dark", "Deep", "Cool", "Warm", "Cold", "Slow", "Fast", "Hard", "Soft", "Punk", "Acid",
                     "Lush", "Tech", "Jazz", "Hype"]
THREE_LETTER_NOUNS = ["Kit", "Dub", "Pop", "Hop", "Box", "Mix", "Hit", "Jam", "Sub", "Fun", "Rim", "Tom"]

HOME_KIT_NAME = "HomeBase"


def kit_names(rng):
    full = [a + " " + n for a in THREE_LETTER_WORDS for n in FOUR_LETTER_NOUNS]
    full += [a + " " + n for a in FOUR_LETTER_WORDS for n in THREE_LETTER_NOUNS]
    rng.shuffle(full)
    full = full[:162]
    if "R&B Beat" not in full:
        full[0] = "R&B Beat"  # one name that the writer must escape

    padded = []
    for word in PADDED_WORDS:
        padded += [word, word + " 2", word + " 3"]
    padded = [name.ljust(NAME_LENGTH) for name in padded]

    names = full + padded + SHORT_NAMES
    assert len(names) == NUM_KITS - 1 and len(set(names)) == len(names) and HOME_KIT_NAME not in names
    rng.shuffle(names)
    return [HOME_KIT_NAME] + names


def build_kits():
    rng = Xorshift32(0x5EED4B17)
    kits = []
    for kit_no, name in enumerate(kit_names(rng)):
        assert 3 <= len(name) <= NAME_LENGTH and name.isascii()
        attrs = [("bank", str(FACTORY_BANK)), ("kitNo", str(kit_no)), ("name", name)]
        for _, _, slot, _ in VOICES:
            attrs.append((slot, str(0 if kit_no == 0 else rng.between(0, NUM_VARIATIONS - 1))))
        kits.append(("kit", attrs, []))
    return ("kits", [], kits)


# ---------------------------------------------------------------------------
# The text as JUCE's XmlElement::writeTo writes it with its default format.

def is_legal_xml_char(c):
    return c.isascii() and (c.isalnum() or c in " .,;:-()_+=?!$#@[]/|*%~{}'\\")


def escape(text):
    named = {"&": "&amp;", '"': "&quot;", ">": "&gt;", "<": "&lt;"}
    return "".join(c if is_legal_xml_char(c) else named.get(c, "&#%d;" % ord(c)) for c in text)


def write_element(out, element, indent):
    name, attrs, children = element
    out.append(" " * indent + "<" + name)
    line_length = 0
    for attr_name, value in attrs:
        if line_length > LINE_WRAP:
            out.append(NEW_LINE + " " * (indent + len(name) + 1))
            line_length = 0
        text = " " + attr_name + '="' + escape(value) + '"'
        out.append(text)
        line_length += len(text)
    if children:
        out.append(">")
        for child in children:
            out.append(NEW_LINE)
            write_element(out, child, indent + 2)
        out.append(NEW_LINE + " " * indent + "</" + name + ">")
    else:
        out.append("/>")


def document():
    root = ("dozuzozizid", [], [build_instruments(), build_kits()])
    out = ['<?xml version="1.0" encoding="UTF-8"?>', NEW_LINE, NEW_LINE]
    write_element(out, root, 0)
    out.append(NEW_LINE)
    return "".join(out).encode("ascii")


def main(argv):
    data = document()
    if argv[1:] == ["--stdout"]:
        sys.stdout.buffer.write(data)
        sys.stdout.buffer.flush()
        return 0
    if argv[1:]:
        sys.stderr.write(__doc__)
        return 2
    target = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "resources", "romData.xml")
    os.makedirs(os.path.dirname(target), exist_ok=True)
    with open(target, "wb") as f:
        f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
