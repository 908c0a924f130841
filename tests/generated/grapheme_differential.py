#!/usr/bin/env python3
"""Checks the program's grapheme clusters against the regex module's \\X, a
breaker written apart from ours, over names made at random from the kinds of
sequence where the rules meet: emoji joined by one or two ZWJs, marks after a
flag, skin tones after a ZWJ, regional indicators in odd and even runs,
Hangul syllables, prepended signs, spacing marks, controls, CR and LF, broken
UTF-8, and clusters past 32 code points.

Usage: grapheme_differential.py [--seed N] [--names N] DATA_DIR -- DRIVER...

DATA_DIR holds the Unicode 15.0 files that the program's table is made from;
DRIVER (with its emulator, if any) is the program's own segmenter: it reads a
name a line in hex and writes what the name question keeps of it and all of
its clusters. Exits 77, with the reason, where the regex module is missing.

Where regex implements a later Unicode than 15.0, the names are made only of
code points whose break property and Extended_Pictographic are the same in
both, and without the virama-like linkers of Unicode 15.1's conjunct rule
(GB9c), so that both sides apply the same rules to the same data.
"""

import argparse
import os
import random
import subprocess
import sys

# The table's own reader of the data files; its byte code is not left in
# the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "..", "..", "scripts"))
from generate_grapheme_table import read  # noqa: E402

SKIPPED = 77
MAX_CLUSTERS = 9
MAX_CLUSTER_CODE_POINTS = 32
SAMPLE_PER_PROPERTY = 300
MISMATCHES_SHOWN = 10

# Assigned code points (not Cn) in each Unicode version, to name the version
# that regex implements.
ASSIGNED = {288767: "15.0", 289394: "15.1", 294579: "16.0", 299382: "17.0"}

# regex's names of the break property values, as the data files name them.
REGEX_NAMES = ["CR", "LF", "Control", "Extend", "ZWJ", "Regional_Indicator",
               "Prepend", "SpacingMark", "L", "V", "T", "LV", "LVT"]
OURS_TO_REGEX = {
    "RegionalIndicator": "Regional_Indicator",
    "ExtendedPictographic": "Other",
}

# Letters that belong to no break property: Latin, Greek, Cyrillic, Hebrew,
# CJK, a digit, a blank and U+FFFD.
LETTERS = [0x41, 0x7A, 0xE9, 0x3B1, 0x416, 0x5D0, 0x4E00, 0x35, 0x20, 0xFFFD]
ZWJ = 0x200D
VS16 = 0xFE0F
SKIN_TONES = list(range(0x1F3FB, 0x1F400))
TAGS = [0xE0067, 0xE0062, 0xE007F]
REGIONAL = list(range(0x1F1E6, 0x1F200))
HANGUL = ["L", "V", "T", "LV", "LVT"]

# Bytes that are no well-formed UTF-8, each byte a character of its own:
# lone continuations, truncated sequences, overlongs, surrogates, code points
# past U+10FFFF and bytes that start nothing.
BROKEN = [b"\x80", b"\xbf", b"\xc3", b"\xe2\x82", b"\xf0\x9f\x98",
          b"\xc0\xaf", b"\xe0\x80\x80", b"\xed\xa0\x80", b"\xed\xbf\xbf",
          b"\xf0\x8f\xbf\xbf", b"\xf4\x90\x80\x80", b"\xf5", b"\xff"]


def our_properties(data_dir):
    """Our Unicode 15.0 property of every code point, where not Other."""
    _, breaks = read(os.path.join(data_dir, "GraphemeBreakProperty.txt"))
    _, pictographs = read(os.path.join(data_dir, "emoji-data.txt"),
                          "Extended_Pictographic")
    properties = {}
    for first, last, name in breaks + pictographs:
        for code_point in range(first, last + 1):
            properties[code_point] = name
    return properties


class Regex:
    """What the regex module knows of Unicode, and its \\X."""

    def __init__(self, regex):
        self.regex = regex
        self.cluster = regex.compile(r"\X", regex.DOTALL)
        self.values = [(name, regex.compile(r"\p{GCB=%s}" % name))
                       for name in REGEX_NAMES]
        self.pictographic = regex.compile(r"\p{Extended_Pictographic}")
        everything = "".join(map(chr, range(0x110000)))
        assigned = len(regex.findall(r"\p{Assigned}", everything))
        self.unicode = ASSIGNED.get(assigned, f"unknown ({assigned} assigned)")
        # GB9c: ka, virama, ka is one cluster from Unicode 15.1 on.
        self.conjuncts = len(self.clusters("\u0915\u094D\u0915")) == 1
        self.linkers = None
        if self.conjuncts:
            try:
                self.linkers = regex.compile(r"\p{InCB=Linker}")
            except regex.error:
                self.linkers = regex.compile(r"\p{ccc=Virama}")

    def clusters(self, text):
        return [match.span() for match in self.cluster.finditer(text)]

    def property(self, code_point):
        character = chr(code_point)
        if self.pictographic.match(character):
            return "ExtendedPictographic"
        for name, value in self.values:
            if value.match(character):
                return name
        return "Other"

    def agrees(self, code_point, ours):
        """Whether regex gives the code point our Unicode 15.0 properties
        and applies no rule to it that Unicode 15.0 lacks."""
        if self.linkers and self.linkers.match(chr(code_point)):
            return False
        theirs = self.property(code_point)
        if ours == "ExtendedPictographic" or theirs == "ExtendedPictographic":
            return ours == theirs
        return OURS_TO_REGEX.get(ours, ours) == theirs


def pools(properties, regex, rng):
    """Code points to draw from, a list for each property, sampled and kept
    only where regex agrees; and how many samples it disagreed on."""
    by_property = {}
    for code_point, name in properties.items():
        if not 0xD800 <= code_point <= 0xDFFF:
            by_property.setdefault(name, []).append(code_point)
    chosen = {}
    for name, code_points in sorted(by_property.items()):
        sample = rng.sample(code_points,
                            min(SAMPLE_PER_PROPERTY, len(code_points)))
        chosen[name] = sample
    chosen["Other"] = LETTERS + [rng.randrange(0x110000) for _ in range(200)]
    chosen["Other"] = [c for c in chosen["Other"]
                       if not 0xD800 <= c <= 0xDFFF and c not in properties]
    kept = {}
    dropped = 0
    for name, code_points in chosen.items():
        agreeing = [c for c in code_points if regex.agrees(c, name)]
        dropped += len(code_points) - len(agreeing)
        kept[name] = agreeing
    return kept, dropped


def utf8(*code_points):
    return "".join(map(chr, code_points)).encode("utf-8")


class Names:
    """Makes names from pieces of the kinds where the rules meet."""

    def __init__(self, pools, rng):
        self.pools = {name: code_points
                      for name, code_points in pools.items() if code_points}
        self.rng = rng
        self.line_ends = False

    def one(self, name):
        return self.rng.choice(self.pools[name])

    def some(self, name, least, most):
        return [self.one(name)
                for _ in range(self.rng.randint(least, most))]

    def hangul(self):
        return utf8(*[self.one(self.rng.choice(HANGUL))
                      for _ in range(self.rng.randint(1, 5))])

    def emoji(self):
        code_points = [self.one("ExtendedPictographic")]
        for _ in range(self.rng.randint(0, 3)):
            code_points += self.rng.choice([
                [ZWJ], [ZWJ, ZWJ], [VS16], [self.rng.choice(SKIN_TONES)],
                [ZWJ, self.rng.choice(SKIN_TONES)], [self.one("Extend")],
                [ZWJ, self.one("ExtendedPictographic")],
                [ZWJ, ZWJ, self.one("ExtendedPictographic")],
                [self.one("Extend"), ZWJ, self.one("ExtendedPictographic")],
                TAGS])
        return utf8(*code_points)

    def flags(self):
        code_points = [self.rng.choice(REGIONAL)
                       for _ in range(self.rng.randint(1, 7))]
        code_points += self.some("Extend", 0, 2)
        if self.rng.random() < 0.3:
            code_points += [ZWJ, self.rng.choice(REGIONAL)]
        return utf8(*code_points)

    def marked(self):
        base = self.rng.choice(["Other", "Prepend", "Control", "L", "T",
                                "RegionalIndicator", "ExtendedPictographic"])
        code_points = [self.one(base)]
        for _ in range(self.rng.randint(1, 3)):
            code_points.append(self.one(self.rng.choice(
                ["Extend", "SpacingMark", "ZWJ", "Prepend"])))
        return utf8(*code_points)

    def long_cluster(self):
        count = self.rng.randint(MAX_CLUSTER_CODE_POINTS - 2,
                                 MAX_CLUSTER_CODE_POINTS + 2)
        return utf8(self.one("Other"), *self.some("Extend", count, count))

    def control(self):
        if self.line_ends:
            return self.rng.choice([b"\n", b"\r\n", b"\n\r"])
        return self.rng.choice([b"\r", utf8(self.one("Control"))])

    def broken(self):
        return self.rng.choice(BROKEN)

    def any_single(self):
        return utf8(self.one(self.rng.choice(sorted(self.pools))))

    def make(self):
        # A line end cuts the name short: in a few names only.
        self.line_ends = self.rng.random() < 0.2
        makers = [self.hangul, self.emoji, self.flags, self.marked,
                  self.control, self.broken, self.any_single,
                  self.any_single, self.any_single]
        pieces = [self.rng.choice(makers)()
                  for _ in range(self.rng.randint(1, 12))]
        if self.rng.random() < 0.05:
            pieces.insert(self.rng.randrange(len(pieces) + 1),
                          self.long_cluster())
        return b"".join(pieces)


def clusters_of(text, regex):
    """The clusters of the bytes \\p text as regex finds them, each byte of
    broken UTF-8 taken as U+FFFD: a list of (bytes, code points)."""
    escaped = text.decode("utf-8", "surrogateescape")
    replaced = "".join("\uFFFD" if 0xDC80 <= ord(c) <= 0xDCFF else c
                       for c in escaped)
    return [(escaped[start:end].encode("utf-8", "surrogateescape"),
             end - start)
            for start, end in regex.clusters(replaced)]


def name_kept(text, regex):
    """What the name question keeps of the typed bytes \\p text: the line up
    to LF or CR LF, cut after nine clusters or before one that is longer than
    32 code points."""
    line, lf, _ = text.partition(b"\n")
    if lf and line.endswith(b"\r"):
        line = line[:-1]
    kept = b""
    for cluster, code_points in clusters_of(line, regex)[:MAX_CLUSTERS]:
        if code_points > MAX_CLUSTER_CODE_POINTS:
            break
        kept += cluster
    return kept


def expected(text, regex):
    return (name_kept(text, regex).hex() + "|" +
            " ".join(cluster.hex() for cluster, _ in clusters_of(text, regex)))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--seed", type=int, default=29)
    parser.add_argument("--names", type=int, default=4000)
    parser.add_argument("data_dir")
    parser.add_argument("driver", nargs="+")
    arguments = parser.parse_args()
    try:
        import regex as regex_module
    except ImportError:
        print(f"skipped: {sys.executable} has no regex module "
              "(Debian: python3-regex)")
        return SKIPPED
    regex = Regex(regex_module)
    rng = random.Random(arguments.seed)
    kept_pools, dropped = pools(our_properties(arguments.data_dir), regex, rng)
    print(f"regex {regex_module.__version__} of Unicode {regex.unicode}; "
          f"conjunct rule (GB9c) {'on' if regex.conjuncts else 'off'}; "
          f"{dropped} sampled code points left out where its data differs "
          "from Unicode 15.0's")
    names = Names(kept_pools, rng)
    typed = [names.make() for _ in range(arguments.names)]
    result = subprocess.run(arguments.driver, check=True, capture_output=True,
                            input="".join(t.hex() + "\n" for t in typed),
                            text=True)
    got = result.stdout.splitlines()
    if len(got) != len(typed):
        print(f"the driver answered {len(got)} names of {len(typed)}")
        return 1
    mismatches = [(t, g.strip()) for t, g in zip(typed, got)
                  if g.strip() != expected(t, regex)]
    for t, g in mismatches[:MISMATCHES_SHOWN]:
        print(f"name   {t.hex()}\n"
              f"ours   {g}\nregex  {expected(t, regex)}")
    print(f"{len(typed)} names, {len(mismatches)} differ, seed "
          f"{arguments.seed} (rerun with --seed {arguments.seed})")
    return 1 if mismatches else 0


if __name__ == "__main__":
    sys.exit(main())
