#!/usr/bin/env python3
"""Checks the program's grapheme clusters against breakers written apart
from ours, over names made at random from the kinds of sequence where the
rules meet: Indic conjuncts (consonants joined by viramas, with nuktas,
joiners and vowel signs), emoji joined by one or two ZWJs, marks after a
flag, skin tones after a ZWJ, regional indicators in odd and even runs,
Hangul syllables, prepended signs, spacing marks, controls, CR and LF,
broken UTF-8, and clusters past 32 code points.

Usage: grapheme_differential.py [--seed N] [--names N]
           [--unstable-chroot RUNNER FOLDER] DATA_DIR DRIVER...

DATA_DIR holds the Unicode files that the program's table is made from;
DRIVER (with its emulator, if any) is the program's own segmenter: it reads a
name a line in hex and writes what the name question keeps of it and all of
its clusters.

By default the other breaker is the regex module's \\X of this Python.
Where it implements another Unicode than DATA_DIR's, the names are made only
of code points whose break property and Extended_Pictographic are the same
in both, and without the linkers of the conjunct rule (GB9c), so that both
sides apply the same rules to the same data. Exits 77, with the reason,
where the regex module is missing.

With --unstable-chroot, the others are ICU's BreakIterator and regex's \\X
as Debian unstable has them, run by RUNNER (tests/generated/unstable_chroot)
in its chroot in FOLDER, on every code point; both must implement DATA_DIR's
Unicode. Fails where the chroot cannot be made or run; exits 77, with the
reason, where this machine lets no process unshare its namespaces or ICU
there is of another Unicode.
"""

import argparse
import json
import os
import random
import shutil
import subprocess
import sys

# The table's own reader of the data files; its byte code is not left in
# the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "..", "..", "scripts"))
from generate_grapheme_table import NAMES, read_data  # noqa: E402

SKIPPED = 77
REFERENCES = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                          "grapheme_references.py")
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
# The pools of the conjunct property's values are named with this before.
CONJUNCT = "conjunct "
# Devanagari, Bengali, Gujarati, Telugu and Malayalam: consonants, their
# virama, nukta (where the script has one) and a vowel sign, as real names
# have them beside the code points drawn from all scripts.
SCRIPTS = [(0x0915, 0x0939, 0x094D, 0x093C, 0x0947),
           (0x0995, 0x09B9, 0x09CD, 0x09BC, 0x09C7),
           (0x0A95, 0x0AB9, 0x0ACD, 0x0ABC, 0x0AC7),
           (0x0C15, 0x0C39, 0x0C4D, 0x0C3C, 0x0C46),
           (0x0D15, 0x0D39, 0x0D4D, 0x0D3B, 0x0D46)]
ZWNJ = 0x200C

# Bytes that are no well-formed UTF-8, each byte a character of its own:
# lone continuations, truncated sequences, overlongs, surrogates, code points
# past U+10FFFF and bytes that start nothing.
BROKEN = [b"\x80", b"\xbf", b"\xc3", b"\xe2\x82", b"\xf0\x9f\x98",
          b"\xc0\xaf", b"\xe0\x80\x80", b"\xed\xa0\x80", b"\xed\xbf\xbf",
          b"\xf0\x8f\xbf\xbf", b"\xf4\x90\x80\x80", b"\xf5", b"\xff"]


def our_properties(data_dir):
    """The Unicode version of our data, and its two properties of every code
    point where not Other and None: {code point: (break, conjunct)}, the
    break property by the name of its enumerator in GraphemeBreak.h."""
    version, properties = read_data(
        *(os.path.join(data_dir, name) for name in
          ["GraphemeBreakProperty.txt", "emoji-data.txt",
           "DerivedCoreProperties.txt"]))
    return version, {code_point: (NAMES[grapheme], conjunct)
                     for code_point, (grapheme, conjunct)
                     in properties.items()}


class LocalRegex:
    """The regex module of this Python: what it knows of Unicode, and its
    \\X."""

    name = "regex"

    def __init__(self, regex, ours):
        self.regex = regex
        self.cluster = regex.compile(r"\X", regex.DOTALL)
        self.values = [(name, regex.compile(r"\p{GCB=%s}" % name))
                       for name in REGEX_NAMES]
        self.pictographic = regex.compile(r"\p{Extended_Pictographic}")
        everything = "".join(map(chr, range(0x110000)))
        assigned = len(regex.findall(r"\p{Assigned}", everything))
        self.unicode = ASSIGNED.get(assigned, f"unknown ({assigned} assigned)")
        self.same_unicode = self.unicode == ours
        self.about = f"regex {regex.__version__} of Unicode {self.unicode}"

    def starts(self, texts):
        return [[match.start() for match in self.cluster.finditer(text)]
                for text in texts]

    def property(self, code_point):
        character = chr(code_point)
        if self.pictographic.match(character):
            return "ExtendedPictographic"
        for name, value in self.values:
            if value.match(character):
                return name
        return "Other"

    def agrees(self, code_point, ours):
        """Whether regex gives the code point our properties and, where its
        Unicode is another, whether the code point is no linker of GB9c,
        whose data and rule differ between versions."""
        if self.same_unicode:
            return True
        grapheme, conjunct = ours
        if conjunct == "Linker":
            return False
        theirs = self.property(code_point)
        if "ExtendedPictographic" in (grapheme, theirs):
            return grapheme == theirs
        return OURS_TO_REGEX.get(grapheme, grapheme) == theirs


class UnstableChroot:
    """ICU's and regex's breakers as Debian unstable has them, in its chroot,
    each asked about many code points or texts at once."""

    def __init__(self, runner, folder):
        self.runner = runner
        self.folder = folder
        self.versions = None

    def ask(self, mode, texts):
        """The answer lines of grapheme_references.py \\p mode about
        \\p texts; None, having said why, where no namespace may be
        unshared to enter the chroot."""
        work = os.path.join(self.folder, "root", "work")
        os.makedirs(work, exist_ok=True)
        shutil.copy(REFERENCES, work)
        with open(os.path.join(work, "in"), "w", encoding="ascii") as out:
            for text in texts:
                out.write(" ".join(f"{ord(c):x}" for c in text) + "\n")
        # Through bash, which a copy of the tree without its modes still
        # runs it with.
        result = subprocess.run(
            ["bash", self.runner, self.folder, "python3",
             "/work/" + os.path.basename(REFERENCES), mode, "/work/in",
             "/work/out"], check=False, capture_output=True, text=True)
        if result.returncode == SKIPPED:
            print(result.stdout + result.stderr, end="")
            return None
        if result.returncode != 0:
            sys.exit(f"the unstable chroot could not be made or run:\n"
                     f"{result.stdout}{result.stderr}")
        with open(os.path.join(work, "out"), encoding="ascii") as lines:
            self.versions = json.loads(lines.readline())
            return [line.rstrip("\n") for line in lines]

    def properties(self, code_points):
        """regex's properties of \\p code_points, as our own are named."""
        lines = self.ask("properties", [chr(c) for c in code_points])
        if lines is None:
            return None
        properties = {}
        for line in lines:
            code_point, grapheme, conjunct = line.split()
            properties[int(code_point, 16)] = (NAMES[grapheme], conjunct)
        return properties

    def starts(self, texts):
        """Where each breaker starts clusters in each text: {"icu": [...],
        "regex": [...]}."""
        lines = self.ask("starts", texts)
        if lines is None:
            return None
        both = [line.split("|") for line in lines]
        return {name: [[int(at) for at in pair[side].split()]
                       for pair in both]
                for side, name in enumerate(["icu", "regex"])}


def sample_pools(properties, rng):
    """Code points to draw from, a sample for each break property and for
    each conjunct property but None."""
    by_property = {}
    for code_point, (grapheme, conjunct) in properties.items():
        if not 0xD800 <= code_point <= 0xDFFF:
            by_property.setdefault(grapheme, []).append(code_point)
            if conjunct != "None":
                by_property.setdefault(CONJUNCT + conjunct,
                                       []).append(code_point)
    chosen = {}
    for name, code_points in sorted(by_property.items()):
        chosen[name] = rng.sample(code_points,
                                  min(SAMPLE_PER_PROPERTY, len(code_points)))
    chosen["Other"] = LETTERS + [rng.randrange(0x110000) for _ in range(200)]
    chosen["Other"] = [c for c in chosen["Other"]
                       if not 0xD800 <= c <= 0xDFFF and c not in properties]
    return chosen


def agreeing(pools, properties, agrees):
    """\\p pools kept only where the other breaker agrees with our
    properties; and how many code points it disagreed on."""
    kept = {}
    for name, code_points in pools.items():
        kept[name] = [c for c in code_points
                      if agrees(c, properties.get(c, ("Other", "None")))]
    dropped = sum(map(len, pools.values())) - sum(map(len, kept.values()))
    return kept, dropped


def script_pieces(properties, agrees):
    """For each of SCRIPTS, its consonants and its marks by name (virama,
    nukta, vowel), where the other breaker agrees with our properties."""
    pieces = []
    for first, last, *marks in SCRIPTS:
        consonants = [c for c in range(first, last + 1)
                      if properties.get(c) == ("Other", "Consonant")
                      and agrees(c, properties[c])]
        named = {name: c for name, c in zip(["virama", "nukta", "vowel"],
                                            marks)
                 if c in properties and agrees(c, properties[c])}
        pieces.append((consonants, named))
    return pieces


def utf8(*code_points):
    return "".join(map(chr, code_points)).encode("utf-8")


class Names:
    """Makes names from pieces of the kinds where the rules meet."""

    def __init__(self, pools, scripts, rng):
        self.pools = {name: code_points
                      for name, code_points in pools.items() if code_points}
        self.scripts = scripts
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

    def conjunct(self):
        """Consonants joined by linkers, with the marks and joiners that may
        stand between, in one script or drawn from all; a linker becomes a
        nukta where the other breaker's linkers are left out."""
        consonants, marks = self.rng.choice(self.scripts)
        script = self.rng.random() < 0.5 and consonants

        def consonant():
            if script or CONJUNCT + "Consonant" not in self.pools:
                return self.rng.choice(consonants or self.pools["Other"])
            return self.one(CONJUNCT + "Consonant")

        def linker():
            if not script and CONJUNCT + "Linker" in self.pools:
                return self.one(CONJUNCT + "Linker")
            return marks.get("virama", marks.get("nukta", ZWJ))

        def mark():
            return marks.get(self.rng.choice(["nukta", "vowel"]), ZWJ)

        code_points = [consonant()]
        for _ in range(self.rng.randint(1, 3)):
            code_points += self.rng.choice([
                [], [], [mark()], [ZWJ], [self.one(CONJUNCT + "Extend")]])
            code_points.append(linker())
            code_points += self.rng.choice([
                [], [], [ZWJ], [linker()], [ZWNJ], [mark()],
                [self.one("SpacingMark")]])
            code_points.append(consonant())
        if self.rng.random() < 0.5:
            code_points.append(self.rng.choice(
                [mark(), linker(), self.one("SpacingMark")]))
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
        # Weighted to conjuncts, emoji sequences, Hangul and marks.
        makers = [self.conjunct, self.conjunct, self.conjunct,
                  self.hangul, self.hangul, self.emoji, self.emoji,
                  self.marked, self.marked, self.flags, self.control,
                  self.broken, self.any_single, self.any_single]
        pieces = [self.rng.choice(makers)()
                  for _ in range(self.rng.randint(1, 12))]
        if self.rng.random() < 0.05:
            pieces.insert(self.rng.randrange(len(pieces) + 1),
                          self.long_cluster())
        return b"".join(pieces)


def decoded(text):
    """The bytes \\p text as a breaker sees them, each byte of broken UTF-8
    taken as U+FFFD; and as they are, broken bytes escaped."""
    escaped = text.decode("utf-8", "surrogateescape")
    replaced = "".join("\uFFFD" if 0xDC80 <= ord(c) <= 0xDCFF else c
                       for c in escaped)
    return replaced, escaped


def clusters_of(escaped, starts):
    """The clusters that start at \\p starts: a list of (bytes, code
    points)."""
    ends = starts[1:] + [len(escaped)]
    return [(escaped[start:end].encode("utf-8", "surrogateescape"),
             end - start) for start, end in zip(starts, ends)]


def name_line(text):
    """The line that the name question reads of the typed bytes."""
    line, lf, _ = text.partition(b"\n")
    return line[:-1] if lf and line.endswith(b"\r") else line


def expected(text, breaker_starts):
    replaced, escaped = decoded(text)
    return (name_kept(text, breaker_starts).hex() + "|" +
            " ".join(cluster.hex() for cluster, _
                     in clusters_of(escaped, breaker_starts(replaced))))


def name_kept(text, breaker_starts):
    """What the name question keeps of the typed bytes \\p text: the line
    up to LF or CR LF, cut after nine clusters or before one that is longer
    than 32 code points. \\p breaker_starts gives a text's cluster starts."""
    replaced, escaped = decoded(name_line(text))
    kept = b""
    for cluster, code_points in clusters_of(
            escaped, breaker_starts(replaced))[:MAX_CLUSTERS]:
        if code_points > MAX_CLUSTER_CODE_POINTS:
            break
        kept += cluster
    return kept


def code_points(hex_bytes):
    """Bytes written in hex, as code points: "U+0915 U+094D", a byte of
    broken UTF-8 as <80>."""
    return " ".join(f"<{ord(c) - 0xDC00:02x}>" if 0xDC80 <= ord(c) <= 0xDCFF
                    else f"U+{ord(c):04X}"
                    for c in bytes.fromhex(hex_bytes).decode(
                        "utf-8", "surrogateescape"))


def readable(answer):
    """A driver's answer "kept|c1 c2 ..." in code points."""
    kept, _, clusters = answer.partition("|")
    return (f"keeps [{code_points(kept)}], clusters " +
            " ".join(f"[{code_points(c)}]" for c in clusters.split()))


def names_for(pools, scripts, rng, count):
    names = Names(pools, scripts, rng)
    return [names.make() for _ in range(count)]


def local_names(version, properties, rng, count):
    """The names to try against this Python's regex, and regex; None where
    it has no regex module."""
    try:
        import regex as regex_module
    except ImportError:
        print(f"skipped: {sys.executable} has no regex module "
              "(Debian: python3-regex)")
        return None
    local = LocalRegex(regex_module, version)
    pools, dropped = agreeing(sample_pools(properties, rng), properties,
                              local.agrees)
    print(f"{local.about}; {dropped} sampled code points left out where "
          f"its data or rules differ from Unicode {version}'s")
    typed = names_for(pools, script_pieces(properties, local.agrees), rng,
                      count)
    return {"regex": typed}, local.starts


def unstable_names(chroot, version, properties, rng, count):
    """The names to try against ICU and regex in the unstable chroot: every
    code point for ICU, those whose properties regex knows as we do for
    regex; None where no namespace may be unshared to enter the chroot or
    ICU implements another Unicode."""
    pools = sample_pools(properties, rng)
    theirs = chroot.properties(sorted({c for code_points in pools.values()
                                       for c in code_points}))
    if theirs is None:
        return None
    print("; ".join(f"{name} {v['version']} of Unicode {v['unicode']}"
                    for name, v in chroot.versions.items()))
    if chroot.versions["icu"]["unicode"] != version:
        print(f"skipped: the unstable chroot's ICU implements another "
              f"Unicode than data/unicode's {version}; move data/unicode to "
              "it (data/unicode/README.md)")
        return None

    def regex_agrees(code_point, ours):
        return theirs.get(code_point, ("Other", "None")) == ours

    regex_pools, dropped = agreeing(pools, properties, regex_agrees)
    if chroot.versions["regex"]["unicode"] != version:
        print(f"regex: {dropped} sampled code points left out, whose "
              f"properties differ from Unicode {version}'s")
    everything = script_pieces(properties, lambda *_: True)
    return {"icu": names_for(pools, everything, rng, count),
            "regex": names_for(regex_pools,
                               script_pieces(properties, regex_agrees), rng,
                               count)}, None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--seed", type=int, default=29)
    parser.add_argument("--names", type=int, default=4000)
    parser.add_argument("--unstable-chroot", nargs=2,
                        metavar=("RUNNER", "FOLDER"))
    parser.add_argument("data_dir")
    parser.add_argument("driver", nargs="+")
    arguments = parser.parse_args()
    version, properties = our_properties(arguments.data_dir)
    rng = random.Random(arguments.seed)
    chroot = arguments.unstable_chroot and UnstableChroot(
        *arguments.unstable_chroot)
    if chroot:
        made = unstable_names(chroot, version, properties, rng,
                              arguments.names)
    else:
        made = local_names(version, properties, rng, arguments.names)
    if made is None:
        return SKIPPED
    names, local_starts = made
    typed = [t for some in names.values() for t in some]
    # Each name whole, and its line as the name question reads it.
    texts = sorted({decoded(t)[0] for t in typed} |
                   {decoded(name_line(t))[0] for t in typed})
    if chroot:
        found = chroot.starts(texts)
        if found is None:
            return SKIPPED
    else:
        found = {"regex": local_starts(texts)}

    result = subprocess.run(arguments.driver, check=True, capture_output=True,
                            input="".join(t.hex() + "\n" for t in typed),
                            text=True)
    got = dict(zip(typed, (line.strip()
                           for line in result.stdout.splitlines())))
    if len(result.stdout.splitlines()) != len(typed):
        print(f"the driver answered {len(result.stdout.splitlines())} "
              f"names of {len(typed)}")
        return 1
    failed = False
    for breaker, tried in names.items():
        starts = dict(zip(texts, found[breaker])).__getitem__
        mismatches = [(t, expected(t, starts)) for t in tried
                      if got[t] != expected(t, starts)]
        for t, theirs in mismatches[:MISMATCHES_SHOWN]:
            print(f"name   {code_points(t.hex())}\n"
                  f"ours   {readable(got[t])}\n"
                  f"{breaker:6} {readable(theirs)}")
        print(f"{breaker}: {len(tried)} names, {len(mismatches)} differ, "
              f"seed {arguments.seed} (rerun with --seed {arguments.seed})")
        failed = failed or bool(mismatches)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
