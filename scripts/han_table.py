#!/usr/bin/env python3
"""Writes kit/text_han_table.cpp: how common each CJK unified ideograph
(U+4E00-U+9FFF) is in Japanese, Simplified Chinese and Traditional Chinese
text, from the Unihan database (Debian's unicode-data package, Unicode
licence): the question-file reader tells a file's code page and language
by them.

Usage: scripts/han_table.py [UNIHAN_DIR] > kit/text_han_table.cpp
(UNIHAN_DIR defaults to /usr/share/unicode, where apt-get install
unicode-data puts the Unihan_*.txt.bz2 files.)

Levels, 0-3 for each language:
  Simplified Chinese (a traditional form that simplified text writes
    otherwise, such as 東 for 东, is 0): 3 the 500 commonest characters of modern Chinese by
    kHanyuPinlu (three quarters of all text), or kFrequency 1-2; 2 the next
    1500 (together 97 %), or kFrequency 3-4; 1 the rest of kHanyuPinlu and
    kFrequency and the first level of GB 2312 (rows 16-55), 0 the others (the
    second level of GB 2312 among them). kHanyuPinlu counts speech, where the
    characters of foreign names and places are rarer than in what is written:
    kFrequency, which counts written text in both scripts, holds them.
  Traditional Chinese (a simplified form of another character, such as 东
    of 東, is 1 among Big5's frequent characters, else 0; kFrequency counts
    the simplified text among its postings too. But one that is a
    traditional character in its own right too, such as 表 (the simplified
    form of 錶) or 出 (of 齣), is as common as the grade Hong Kong's primary
    schools teach it in (kGradeLevel) says: 3 in grades 1-2 (the first
    thousand characters), 2 later; the others are judged as simplified forms):
    3 kFrequency 1-2, or a character of Big5 whose
    simplified form is among the 500 commonest; 2 kFrequency 3-4, or Big5
    and among the 2000 commonest; 1 the rest of kFrequency and of Big5's
    frequent characters (A440-C67E), and the characters Hong Kong adds to
    Big5 (kHKSCS) that its core set holds (kUnihanCore2020 H): written
    Cantonese, 嘅 啲 咗 嘢; 0 the others.
  Japanese: 3 a Joyo kanji that is also among the commonest Chinese
    characters (its own or its simplified form in the 800 commonest by
    kHanyuPinlu, or kFrequency 1-2); 2 the other Joyo kanji; 1 the rest of
    the first level of JIS X 0208 (rows 16-47) and the Jinmeiyo kanji; 0 the
    others (the second level of JIS X 0208 among them).

The second levels are where UTF-8 read in a code page lands: its lead bytes
0xE3-0xE9 are rows of rare characters in CP932, GB 2312 and Big5 alike.
"""
import bz2
import collections
import os
import re
import sys

FIRST, LAST = 0x4E00, 0x9FFF
ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"


def fields(folder, name, keys):
    found = collections.defaultdict(dict)
    with bz2.open(os.path.join(folder, name), "rt", encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            code, key, value = line.rstrip("\n").split("\t")
            if key in keys:
                found[key][int(code[2:], 16)] = value
    return found


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/unicode"
    mappings = fields(folder, "Unihan_OtherMappings.txt.bz2",
                      {"kJoyoKanji", "kJis0", "kGB0", "kBigFive", "kJinmeiyoKanji", "kHKSCS"})
    dictionary = fields(folder, "Unihan_DictionaryLikeData.txt.bz2", {"kUnihanCore2020", "kFrequency", "kGradeLevel"})
    core = dictionary["kUnihanCore2020"]
    frequency = {c: int(v) for c, v in dictionary["kFrequency"].items()}
    grade = {c: int(v) for c, v in dictionary["kGradeLevel"].items()}
    pinlu = fields(folder, "Unihan_Readings.txt.bz2", {"kHanyuPinlu"})["kHanyuPinlu"]
    variants = fields(folder, "Unihan_Variants.txt.bz2", {"kSimplifiedVariant", "kTraditionalVariant"})

    counts = {c: sum(int(n) for n in re.findall(r"\((\d+)\)", v)) for c, v in pinlu.items()}
    rank = {c: i for i, c in enumerate(sorted(counts, key=lambda c: (-counts[c], c)))}
    def forms(key):
        return {c: [int(x[2:], 16) for x in v.split()] for c, v in variants[key].items()}

    simplified_forms, traditional_forms = forms("kSimplifiedVariant"), forms("kTraditionalVariant")
    simplified = {c: f[0] for c, f in simplified_forms.items()}

    def traditional_only(c):
        """A traditional form that simplified text writes otherwise (東 for 东)."""
        return c in simplified_forms and c not in simplified_forms[c]

    def simplifies(c):
        """A simplified form of another character (东 of 東, 个 of 個; 表 of 錶)."""
        return any(t != c for t in traditional_forms.get(c, []))

    def taught_in_hong_kong(c):
        """A simplified form of another character that is a traditional
        character in its own right (表 of 錶, but 表 itself), taught in Hong
        Kong's primary schools: traditional text writes it commonly."""
        return c in traditional_forms.get(c, []) and c in grade
    joyo, jis = mappings["kJoyoKanji"], mappings["kJis0"]
    gb, big5, jinmeiyo, hkscs = mappings["kGB0"], mappings["kBigFive"], mappings["kJinmeiyoKanji"], mappings["kHKSCS"]

    def chinese_rank(c):
        """The rank of the character or of its simplified form, whichever is commoner."""
        ranks = [rank[x] for x in (c, simplified.get(c)) if x in rank]
        return min(ranks) if ranks else None

    def simplified_level(c):
        if traditional_only(c):
            return 0
        r, f = rank.get(c), frequency.get(c)
        if (r is not None and r < 500) or (f is not None and f <= 2):
            return 3
        if (r is not None and r < 2000) or (f is not None and f <= 4):
            return 2
        return 1 if r is not None or f is not None or (c in gb and int(gb[c]) < 5600) else 0

    def traditional_level(c):
        f, r = frequency.get(c), chinese_rank(c)
        if taught_in_hong_kong(c):
            return 3 if grade[c] <= 2 else 2
        if simplifies(c):
            return 1 if c in big5 and "A440" <= big5[c] <= "C67E" else 0
        if (f is not None and f <= 2) or (c in big5 and r is not None and r < 500):
            return 3
        if (f is not None and f <= 4) or (c in big5 and r is not None and r < 2000):
            return 2
        # Hong Kong's own characters (Big5-HKSCS, in the core set Hong Kong writes): written Cantonese.
        hong_kong = c in hkscs and "H" in core.get(c, "")
        return 1 if f is not None or (c in big5 and "A440" <= big5[c] <= "C67E") or hong_kong else 0

    def japanese_level(c):
        if c in joyo:
            f, r = frequency.get(c), chinese_rank(c)
            return 3 if (r is not None and r < 800) or (f is not None and f <= 2) else 2
        return 1 if (c in jis and int(jis[c]) < 4800) or c in jinmeiyo else 0

    levels = "".join(ALPHABET[japanese_level(c) | simplified_level(c) << 2 | traditional_level(c) << 4]
                     for c in range(FIRST, LAST + 1))
    out = sys.stdout
    out.write("// Generated by scripts/han_table.py from the Unihan database; do not edit.\n")
    out.write("//\n// How common each CJK unified ideograph U+4E00-U+9FFF is, one character of\n")
    out.write("// the alphabet A-Z a-z 0-9 + / (0-63) for each: bits 0-1 its level in\n")
    out.write("// Japanese, 2-3 in Simplified Chinese, 4-5 in Traditional Chinese (3 the\n")
    out.write("// commonest, 0 not used); the script's comment says how they are found.\n")
    out.write('#include "kit/text_han_table.h"\n\n')
    out.write("const char kKitHanLevels[] =\n")
    for i in range(0, len(levels), 96):
        out.write('    "%s"\n' % levels[i:i + 96])
    out.write(";\n")


if __name__ == "__main__":
    main()
