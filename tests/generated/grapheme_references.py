#!/usr/bin/env python3
"""Two breakers of extended grapheme clusters written apart from ours and
from each other: ICU's character BreakIterator (python3-icu) and the regex
module's \\X (python3-regex). Runs where they are installed, in the unstable
chroot of tests/generated/unstable_chroot.

Usage: grapheme_references.py properties CODE_POINTS OUTPUT
       grapheme_references.py starts TEXTS OUTPUT

CODE_POINTS and TEXTS hold one text a line, each code point in hex and a
blank between two. OUTPUT gets a first line of JSON that names each
breaker's version and the Unicode version it implements; then, for
"properties", regex's break property and Indic_Conjunct_Break of each code
point, "0915 Other Consonant" (the break property Extended_Pictographic
where the code point is one); for "starts", for each text a line
"icu|regex": where each breaker starts a cluster, as code point offsets.
"""

import json
import sys

import icu
import regex

# Assigned code points (not Cn) in each Unicode version, to name the version
# that regex implements: it says no version of its own.
ASSIGNED = {288767: "15.0", 289394: "15.1", 294579: "16.0", 299382: "17.0"}
BREAKS = ["CR", "LF", "Control", "Extend", "ZWJ", "Regional_Indicator",
          "Prepend", "SpacingMark", "L", "V", "T", "LV", "LVT"]
CONJUNCTS = ["Consonant", "Linker", "Extend"]


def regex_unicode():
    everything = "".join(map(chr, range(0x110000)))
    assigned = len(regex.findall(r"\p{Assigned}", everything))
    return ASSIGNED.get(assigned, f"unknown ({assigned} assigned)")


def regex_properties(character):
    if regex.match(r"\p{Extended_Pictographic}", character):
        grapheme = "Extended_Pictographic"
    else:
        grapheme = next((name for name in BREAKS
                         if regex.match(r"\p{GCB=%s}" % name, character)),
                        "Other")
    conjunct = next((name for name in CONJUNCTS
                     if regex.match(r"\p{InCB=%s}" % name, character)),
                    "None")
    return f"{grapheme} {conjunct}"


def icu_starts(iterator, text):
    """Where ICU starts a cluster in \\p text, as code point offsets: it
    counts in UTF-16 code units."""
    if not text:
        return []
    code_points = {}
    units = 0
    for at, character in enumerate(text):
        code_points[units] = at
        units += 2 if ord(character) > 0xFFFF else 1
    iterator.setText(text)
    return [0] + [code_points[unit] for unit in iterator if unit < units]


def main():
    mode, input_path, output_path = sys.argv[1:]
    iterator = icu.BreakIterator.createCharacterInstance(icu.Locale.getRoot())
    cluster = regex.compile(r"\X", regex.DOTALL)
    versions = {
        "icu": {"version": icu.ICU_VERSION, "unicode": icu.UNICODE_VERSION},
        "regex": {"version": regex.__version__, "unicode": regex_unicode()},
    }
    with open(input_path, encoding="ascii") as lines, \
            open(output_path, "w", encoding="ascii") as out:
        out.write(json.dumps(versions) + "\n")
        for line in lines:
            text = "".join(chr(int(code_point, 16))
                           for code_point in line.split())
            if mode == "properties":
                out.write(f"{line.strip()} {regex_properties(text)}\n")
                continue
            starts = [match.start() for match in cluster.finditer(text)]
            out.write(" ".join(map(str, icu_starts(iterator, text))) + "|" +
                      " ".join(map(str, starts)) + "\n")


if __name__ == "__main__":
    main()
