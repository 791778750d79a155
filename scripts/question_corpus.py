#!/usr/bin/env python3
"""Builds a corpus of question files for measuring how the game tells the
code page of a player's question file, from real text that nobody on the
project wrote.

Every file is what a player's own tool might have saved: alternating question
and answer lines in UTF-8 or a legacy code page, sometimes mixed (a line pasted
from an old file into a UTF-8 file, or one UTF-8 line typed into a code-page
file). Beside each file lies the text its lines must read as.

Where the text comes from (all Debian 12 packages):
  - translation catalogues /usr/share/locale/<lang>/LC_MESSAGES/<domain>.mo
    (read here directly; the .mo format is simple) of
      shared-mime-info         shared-mime-info (file type names)
      iso-codes                iso_3166-1, iso_3166-2, iso_4217, iso_639-2
      xkb-data                 xkeyboard-config (keyboard layout names)
      libgtk2.0-common         gtk20, gtk20-properties
      libgtk-3-common          gtk30
      libglib2.0-data          glib20
      libgdk-pixbuf2.0-common  gdk-pixbuf
      libc-l10n                libc (system error messages)
      coreutils, apt, dpkg     coreutils, apt, dpkg
    in Japanese (ja), Simplified Chinese (zh_CN), Traditional Chinese (zh_TW),
    Hong Kong Chinese (zh_HK) and es, de, fr, pt_BR, it, nl, sv, ca;
  - rime-data-jyut6ping3: /usr/share/rime-data/jyut6ping3.phrase.dict.yaml,
    Rime's Cantonese phrase list (sayings and whole phrases such as
    一個人去我唔夠膽; its words list holds mostly two-character words), for the
    Hong Kong Cantonese files: a line is 2-4 of its phrases that hold a
    character of written Cantonese (嘅 啲 咗 嘢 噉 佢 冇 唔 哋 ...), joined by "，";
  - uchardet: the `uchardet` command, run on every pure file for the manifest.
Encoding and decoding go through glibc's iconv (libc6), as in the game.

    apt-get install shared-mime-info iso-codes xkb-data libgtk2.0-common \\
        libgtk-3-common libglib2.0-data libgdk-pixbuf2.0-common libc-l10n \\
        coreutils apt dpkg rime-data-jyut6ping3 uchardet bash findutils grep \\
        diffutils sed tar wget gettext-base libpam-runtime xdg-user-dirs \\
        gsettings-desktop-schemas at-spi2-common

Usage: python3 scripts/question_corpus.py --out DIR [--seed S] [--files N]   (a few seconds)
(DIR is emptied of an earlier corpus first: its kind folders, manifest.tsv and
README.) The corpus depends on the seed below and the installed catalogues
only: the same packages give a byte-identical corpus. Another seed gives
other files from the same catalogues, to check the reader on text it was not
tuned on. The game's reader reads the corpus in the four languages with
    build/dev/gorumtalvi-question-survey --corpus DIR [--failures FILE]
which prints the table of right readings by kind, mix and size.

Kinds (a file's code page and the language of its text):
  cp932      Japanese, CP932                eucjp  Japanese, EUC-JP
  gbk        Simplified Chinese, GBK (read back as GB18030)
  big5       Traditional Chinese (zh_TW), CP950
  big5hkscs  Hong Kong: Cantonese phrase lines (12 of every 16 files, each with
             a character CP950 lacks) and zh_HK catalogue lines, BIG5-HKSCS
  cp1252     one Western language per file, WINDOWS-1252
  big5kana   Traditional Chinese files that teach Japanese: question the ja
             translation (holding kana) of a message, answer the zh_TW
             translation of the same message, BIG5-HKSCS
  big5kana2  the same files with their kana in the other layout of Big5's rows
             C6A1-C8FE, kana from C6A1 on, as Python's big5 and cp950 codecs
             write them (Big5-HKSCS reads those pairs as circled numbers,
             radicals and other kana)
  vocabulary study files of words: question a catalogue's English message,
             answer its translation of 1 to 12 characters, in turn Japanese
             in CP932, Simplified Chinese in GBK, Traditional Chinese in
             CP950, a Western language in WINDOWS-1252, Japanese in EUC-JP
             and Hong Kong Chinese in BIG5-HKSCS; from the catalogues above
             and those of more programs (VOCABULARY_DOMAINS)
Shapes, alternating between the files of a kind but the last two:
"translations" (consecutive translated strings of one catalogue, from a
seeded place) and "vocabulary" (question the English original, answer its
translation). Cantonese files are translations only.
Mixes: pure (all in the code page); pasted (UTF-8 with 1 line, or 1-3 in
files of 10 and 40 lines, in the code page); utf8line (the code page with
exactly one UTF-8 line). The lines that change encoding hold non-ASCII
characters, and the rest of a mixed file still holds one; a pure file holds
at least one non-ASCII line.
Sizes 2, 4, 10 and 40 lines; 16 files for each kind, mix and size. About a
third of the files end their lines with CRLF; none has a byte-order mark.

A line is used in a code page only if it reads back exactly as it was
written, read as the game reads that code page: CP932; EUC-JP; GB18030;
CP950; WINDOWS-1252; and for the Big5-HKSCS files pair by pair, a byte pair
that CP950 has a character for read as CP950, any other as BIG5-HKSCS.
glibc's CP950 reads the user-defined rows C6A1-C8FE (where Big5-HKSCS keeps
the kana, Cyrillic, radicals and circled numbers) as private-use characters
U+F6B1-U+F848: those are no characters, so such a pair reads as BIG5-HKSCS.
Every line is shorter than 120 bytes in each encoding it is written in.

Layout of DIR:
  <kind>/<mix>/<size>/<NNN>.txt       the file's bytes
  <kind>/<mix>/<size>/<NNN>.expected  its lines as they must read, UTF-8, LF
  manifest.tsv  path, kind, mix, lines, source (language:catalogue),
                uchardet's name for a pure file and whether reading the file
                under that name (glibc iconv) gives the expected text
  README
"""
import argparse
import ctypes
import ctypes.util
import os
import random
import re
import shutil
import struct
import subprocess
import sys
import time
import unicodedata

SEED = "question-corpus-1"
FILES_PER_CELL = 16
SIZES = (2, 4, 10, 40)
MIXES = ("pure", "pasted", "utf8line")
MAX_CHARS = 40
MAX_BYTES = 119  # every encoded line stays under 120 bytes
LOCALE_DIR = "/usr/share/locale"
CANTONESE_DICT = "/usr/share/rime-data/jyut6ping3.phrase.dict.yaml"

# Catalogue domain -> Debian package that installs it.
DOMAIN_PACKAGES = {
    "shared-mime-info": "shared-mime-info",
    "iso_3166-1": "iso-codes",
    "iso_3166-2": "iso-codes",
    "iso_4217": "iso-codes",
    "iso_639-2": "iso-codes",
    "xkeyboard-config": "xkb-data",
    "gtk20": "libgtk2.0-common",
    "gtk20-properties": "libgtk2.0-common",
    "gtk30": "libgtk-3-common",
    "glib20": "libglib2.0-data",
    "gdk-pixbuf": "libgdk-pixbuf2.0-common",
    "libc": "libc-l10n",
    "coreutils": "coreutils",
    "apt": "apt",
    "dpkg": "dpkg",
}
# The catalogues of more programs, for the vocabulary files only.
VOCABULARY_PACKAGES = {
    "bash": "bash",
    "findutils": "findutils",
    "grep": "grep",
    "diffutils": "diffutils",
    "sed": "sed",
    "tar": "tar",
    "wget": "wget",
    "gettext-runtime": "gettext-base",
    "Linux-PAM": "libpam-runtime",
    "xdg-user-dirs": "xdg-user-dirs",
    "gsettings-desktop-schemas": "gsettings-desktop-schemas",
    "at-spi2-core": "at-spi2-common",
    "iso_15924": "iso-codes",
    "gtk30-properties": "libgtk-3-common",
}
DOMAIN_PACKAGES.update(VOCABULARY_PACKAGES)
BASE_PACKAGES = ("shared-mime-info iso-codes xkb-data libgtk2.0-common libgtk-3-common libglib2.0-data "
                 "libgdk-pixbuf2.0-common libc-l10n coreutils apt dpkg rime-data-jyut6ping3 uchardet").split()
ALL_PACKAGES = " ".join(BASE_PACKAGES + [p for p in dict.fromkeys(VOCABULARY_PACKAGES.values()) if p not in BASE_PACKAGES])

COMMON_DOMAINS = ("shared-mime-info", "iso_3166-1", "iso_3166-2", "iso_4217", "iso_639-2", "xkeyboard-config",
                  "gtk20", "gtk20-properties", "gtk30", "glib20", "gdk-pixbuf", "libc", "coreutils", "apt", "dpkg")
# Hong Kong Chinese is translated in fewer catalogues (its shared-mime-info
# catalogue is empty).
HK_DOMAINS = ("iso_3166-1", "iso_4217", "iso_639-2", "gtk20", "gtk20-properties", "gtk30",
              "glib20", "gdk-pixbuf")
WESTERN = ("es", "de", "fr", "pt_BR", "it", "nl", "sv", "ca")
LANG_DOMAINS = {lang: COMMON_DOMAINS for lang in ("ja", "zh_CN", "zh_TW") + WESTERN}
LANG_DOMAINS["zh_HK"] = HK_DOMAINS
# The vocabulary files' catalogues: the above and those of more programs
# (Hong Kong Chinese has fewer of them).
VOCABULARY_DOMAINS = {lang: domains + tuple(VOCABULARY_PACKAGES) for lang, domains in LANG_DOMAINS.items()}
VOCABULARY_DOMAINS["zh_HK"] = HK_DOMAINS + ("gettext-runtime", "Linux-PAM", "xdg-user-dirs", "gsettings-desktop-schemas",
                                            "at-spi2-core", "iso_15924", "gtk30-properties")
# A vocabulary file's language and code page, in turn.
VOCABULARY_PAGES = (("ja", "cp932"), ("zh_CN", "gbk"), ("zh_TW", "big5"), ("western", "cp1252"), ("ja", "eucjp"),
                    ("zh_HK", "big5hkscs"))
VOCABULARY_MAX_CHARS = 12

# Characters of written Cantonese that standard written Chinese does not use
# (or hardly): a Cantonese line holds at least one in every phrase.
CANTONESE_CHARS = set("嘅啲咗嘢噉佢冇唔哋嚟喺嘥攞嗰搵揾諗啱咩噃喎㗎嚿冚瞓攰乜睇")
CANTONESE_JOIN = "，"

# kind -> (converter that writes it, how the game reads it back)
KINDS = {
    "cp932": ("CP932", "CP932"),
    "eucjp": ("EUC-JP", "EUC-JP"),
    "gbk": ("GBK", "GB18030"),
    "big5": ("CP950", "CP950"),
    "big5hkscs": ("BIG5-HKSCS", "HKSCS-PAIRS"),
    "cp1252": ("WINDOWS-1252", "WINDOWS-1252"),
    "big5kana": ("BIG5-HKSCS", "HKSCS-PAIRS"),
    "big5kana2": ("PY-CP950", "KANA-FIRST-PAIRS"),
}
KIND_ORDER = ("cp932", "eucjp", "gbk", "big5", "big5hkscs", "cp1252", "big5kana", "big5kana2", "vocabulary")
# Big5's rows where the two layouts of the kana differ.
KANA_ROWS = (0xC6A1, 0xC8FE)



def refuse(message):
    sys.stderr.write("question_corpus.py: " + message + "\n")
    sys.exit(2)


# ---------------------------------------------------------------------------
# glibc iconv through ctypes (Python's own codecs map some characters otherwise)

class Iconv:
    E2BIG = 7

    def __init__(self):
        libc = ctypes.CDLL(ctypes.util.find_library("c") or "libc.so.6", use_errno=True)
        libc.iconv_open.restype = ctypes.c_void_p
        libc.iconv_open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
        libc.iconv.restype = ctypes.c_size_t
        libc.iconv.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_char_p), ctypes.POINTER(ctypes.c_size_t),
                               ctypes.POINTER(ctypes.c_char_p), ctypes.POINTER(ctypes.c_size_t)]
        libc.iconv_close.argtypes = [ctypes.c_void_p]
        self.libc = libc
        self.cds = {}
        self.failed = ctypes.c_size_t(-1).value
        self.pair_cache = {}

    def has(self, frm, to):
        try:
            self._cd(frm, to)
            return True
        except LookupError:
            return False

    def _cd(self, frm, to):
        key = (frm, to)
        if key not in self.cds:
            cd = self.libc.iconv_open(to.encode(), frm.encode())
            if cd is None or cd == ctypes.c_void_p(-1).value:
                raise LookupError("glibc iconv has no converter from %s to %s" % (frm, to))
            self.cds[key] = cd
        return self.cds[key]

    def convert(self, data, frm, to):
        """The bytes converted, or None where the input is not convertible."""
        cd = self._cd(frm, to)
        size = len(data) * 4 + 16
        while True:
            self.libc.iconv(cd, None, None, None, None)
            out = ctypes.create_string_buffer(size)
            inp = ctypes.c_char_p(data)
            inleft = ctypes.c_size_t(len(data))
            outp = ctypes.cast(out, ctypes.c_char_p)
            outleft = ctypes.c_size_t(size)
            r = self.libc.iconv(cd, ctypes.byref(inp), ctypes.byref(inleft), ctypes.byref(outp), ctypes.byref(outleft))
            if r != self.failed:
                # Flush what a stateful converter holds back (BIG5-HKSCS waits
                # after Ê and ê for a combining mark).
                r = self.libc.iconv(cd, None, None, ctypes.byref(outp), ctypes.byref(outleft))
            if r == self.failed:
                if ctypes.get_errno() == self.E2BIG:
                    size *= 2
                    continue
                return None
            return out.raw[:size - outleft.value]

    def encode(self, text, charset):
        if charset == "PY-CP950":
            # Python's own codec: its Big5 puts the kana from C6A1 on.
            try:
                return text.encode("cp950")
            except UnicodeEncodeError:
                return None
        return self.convert(text.encode("utf-8"), "UTF-8", charset)

    def decode(self, data, charset):
        if charset == "HKSCS-PAIRS":
            return self.decode_hkscs_pairs(data)
        if charset == "KANA-FIRST-PAIRS":
            return self.decode_hkscs_pairs(data, kana_first=True)
        out = self.convert(data, charset, "UTF-8")
        return None if out is None else out.decode("utf-8")

    def _pair(self, pair):
        if pair not in self.pair_cache:
            text = self.decode(pair, "CP950")
            if text is not None and all(0xE000 <= ord(c) <= 0xF8FF for c in text):
                text = None  # CP950's user-defined rows: no character there
            if text is None:
                text = self.decode(pair, "BIG5-HKSCS")
            self.pair_cache[pair] = text
        return self.pair_cache[pair]

    def decode_hkscs_pairs(self, data, kana_first=False):
        """Big5-HKSCS bytes as the game reads them: a pair that CP950 has a
        character for reads as CP950, any other as BIG5-HKSCS; with
        kana_first, a pair of the rows C6A1-C8FE in the layout that puts the
        kana from C6A1 on (Python's cp950)."""
        out = []
        i = 0
        while i < len(data):
            b = data[i]
            if b < 0x80:
                out.append(chr(b))
                i += 1
                continue
            if b == 0x80 or b == 0xFF:
                piece = data[i:i + 1]
                i += 1
            else:
                if i + 1 >= len(data):
                    return None
                piece = data[i:i + 2]
                i += 2
            if kana_first and KANA_ROWS[0] <= int.from_bytes(piece, "big") <= KANA_ROWS[1]:
                try:
                    out.append(piece.decode("cp950"))
                except UnicodeDecodeError:
                    return None
                continue
            text = self._pair(piece)
            if text is None:
                return None
            out.append(text)
        return "".join(out)


# ---------------------------------------------------------------------------
# Translation catalogues

def read_mo(path, iconv):
    """(context, original, translation) of each translated singular message,
    in the catalogue's order; the header and plural messages are left out."""
    with open(path, "rb") as f:
        data = f.read()
    magic = struct.unpack("<I", data[:4])[0]
    if magic == 0x950412DE:
        order = "<"
    elif magic == 0xDE120495:
        order = ">"
    else:
        refuse("%s is not a translation catalogue (.mo)" % path)
    _, count, ids_at, strs_at = struct.unpack(order + "4I", data[4:20])

    def string(table, i):
        length, offset = struct.unpack(order + "2I", data[table + 8 * i:table + 8 * i + 8])
        return data[offset:offset + length]

    raw = [(string(ids_at, i), string(strs_at, i)) for i in range(count)]
    charset = "UTF-8"
    for mid, mstr in raw:
        if mid == b"":
            m = re.search(rb"charset=([A-Za-z0-9_.:-]+)", mstr)
            if m:
                charset = m.group(1).decode("ascii").upper()
    entries = []
    for mid, mstr in raw:
        if mid == b"" or b"\0" in mid or not mstr:
            continue
        if charset in ("UTF-8", "UTF8", "ASCII", "CHARSET"):
            try:
                mid_t, mstr_t = mid.decode("utf-8"), mstr.decode("utf-8")
            except UnicodeDecodeError:
                continue
        else:
            mid_t, mstr_t = iconv.decode(mid, charset), iconv.decode(mstr, charset)
            if mid_t is None or mstr_t is None:
                continue
        context = ""
        if "\x04" in mid_t:
            context, mid_t = mid_t.split("\x04", 1)
        entries.append((context, mid_t, mstr_t))
    return entries


FORBIDDEN = set("%{}<>_&\t\n\r")


def clean_line(s, shortest=2):
    """A string fit to be a line of a question file."""
    if not (shortest <= len(s) <= MAX_CHARS) or s != s.strip():
        return False
    if any(c in FORBIDDEN for c in s):
        return False
    for c in s:
        cat = unicodedata.category(c)
        if cat in ("Cc", "Cf", "Co", "Cs", "Cn", "Zl", "Zp") or c == "\ufffd":
            return False
    return True


def has_kana(s):
    return any(0x3041 <= ord(c) <= 0x30FA or 0x31F0 <= ord(c) <= 0x31FF for c in s)


class Lines:
    """Which strings can be lines of a file of each kind."""

    def __init__(self, iconv):
        self.iconv = iconv
        self.cache = {}

    def encoded(self, s, kind):
        """The line's bytes in the kind's code page, or None where it does not
        read back exactly or is too long."""
        key = (s, kind)
        if key not in self.cache:
            write, read = KINDS[kind]
            b = self.iconv.encode(s, write)
            ok = (b is not None and len(b) <= MAX_BYTES and len(s.encode("utf-8")) <= MAX_BYTES
                  and self.iconv.decode(b, read) == s)
            self.cache[key] = b if ok else None
        return self.cache[key]


def catalogue_path(lang, domain):
    return os.path.join(LOCALE_DIR, lang, "LC_MESSAGES", domain + ".mo")


def check_sources(iconv):
    missing = []
    for lang, domains in sorted(VOCABULARY_DOMAINS.items()):
        for domain in domains:
            path = catalogue_path(lang, domain)
            if not os.path.isfile(path):
                missing.append("%s (Debian package %s)" % (path, DOMAIN_PACKAGES[domain]))
    if not os.path.isfile(CANTONESE_DICT):
        missing.append("%s (Debian package rime-data-jyut6ping3)" % CANTONESE_DICT)
    if not shutil.which("uchardet"):
        missing.append("the uchardet command (Debian package uchardet)")
    if missing:
        refuse("missing:\n  " + "\n  ".join(missing) + "\ninstall them with:\n  apt-get install " + ALL_PACKAGES +
               "\n(a locale file that is still missing after that was left out by the dpkg path-exclude"
               " settings in /etc/dpkg/dpkg.cfg.d/)")
    for name in ("CP932", "EUC-JP", "GBK", "GB18030", "CP950", "BIG5-HKSCS", "WINDOWS-1252"):
        if not (iconv.has("UTF-8", name) and iconv.has(name, "UTF-8")):
            refuse("glibc iconv has no %s converter (the gconv modules of libc6 are missing)" % name)


def load_catalogues(iconv):
    return {(lang, domain): read_mo(catalogue_path(lang, domain), iconv)
            for lang, domains in VOCABULARY_DOMAINS.items() for domain in domains}


def translations_list(entries, kind, lines):
    """The catalogue's usable translations in its order, each once (a string
    left as its English original is no translation)."""
    seen = set()
    out = []
    for _, en, tr in entries:
        if tr == en or tr in seen or not clean_line(tr) or lines.encoded(tr, kind) is None:
            continue
        seen.add(tr)
        out.append(tr)
    return out


def vocabulary_list(entries, kind, lines, shortest=2, longest=MAX_CHARS):
    """(English original, translation) pairs of the catalogue, usable ones
    only, the translation of shortest to longest characters."""
    seen = set()
    out = []
    for _, en, tr in entries:
        if en == tr or en in seen or tr in seen or len(tr) > longest:
            continue
        if not (clean_line(en) and clean_line(tr, shortest)):
            continue
        if lines.encoded(en, kind) is None or lines.encoded(tr, kind) is None:
            continue
        seen.add(en)
        seen.add(tr)
        out.append((en, tr))
    return out


def kana_list(ja_entries, tw_entries, lines, kind):
    """(Japanese, Traditional Chinese) translations of the same message, the
    Japanese one holding kana, both readable in a Big5-HKSCS file."""
    tw = {}
    for ctx, en, tr in tw_entries:
        tw.setdefault((ctx, en), tr)
    seen = set()
    out = []
    for ctx, en, ja in ja_entries:
        zh = tw.get((ctx, en))
        if zh is None or ja == zh or ja in seen or zh in seen or not has_kana(ja):
            continue
        if not (clean_line(ja) and clean_line(zh)):
            continue
        if lines.encoded(ja, kind) is None or lines.encoded(zh, kind) is None:
            continue
        seen.add(ja)
        seen.add(zh)
        out.append((ja, zh))
    return out


def cantonese_phrases(lines):
    """Phrases of Rime's Cantonese list that hold a Cantonese character and
    read back from a Big5-HKSCS file, in the list's order, each once."""
    out = []
    seen = set()
    in_body = False
    with open(CANTONESE_DICT, encoding="utf-8") as f:
        for raw in f:
            raw = raw.rstrip("\n")
            if not in_body:
                in_body = raw == "..."
                continue
            if not raw or raw.startswith("#"):
                continue
            phrase = raw.split("\t", 1)[0]
            if phrase in seen or len(phrase) < 2 or not any(c in CANTONESE_CHARS for c in phrase):
                continue
            if not all(unicodedata.name(c, "").startswith("CJK") for c in phrase):
                continue
            if not clean_line(phrase) or lines.encoded(phrase, "big5hkscs") is None:
                continue
            seen.add(phrase)
            out.append(phrase)
    return out


# ---------------------------------------------------------------------------
# Files

class Sources:
    def __init__(self, iconv):
        self.iconv = iconv
        self.lines = Lines(iconv)
        self.catalogues = load_catalogues(iconv)
        self.memo = {}
        self.cantonese = cantonese_phrases(self.lines)

    def lists(self, lang, domain, kind, shape):
        key = (lang, domain, kind, shape)
        if key not in self.memo:
            if shape == "kana":
                self.memo[key] = kana_list(self.catalogues[("ja", domain)], self.catalogues[("zh_TW", domain)],
                                           self.lines, kind)
            elif shape == "glossary":
                # A study file of words: translations of a word or a few.
                self.memo[key] = vocabulary_list(self.catalogues[(lang, domain)], kind, self.lines, 1,
                                                 VOCABULARY_MAX_CHARS)
            elif shape == "translations":
                self.memo[key] = translations_list(self.catalogues[(lang, domain)], kind, self.lines)
            else:
                self.memo[key] = vocabulary_list(self.catalogues[(lang, domain)], kind, self.lines)
        return self.memo[key]


def non_ascii(b):
    return not b.isascii()


def lacks_cp950(iconv, text):
    return any(iconv.encode(c, "CP950") is None for c in text)


def plan_file(kind, n):
    """(language, shape, kind of its code page) of file n of a kind's cell."""
    if kind == "cp1252":
        return WESTERN[(n // 2) % len(WESTERN)], ("translations", "vocabulary")[n % 2], kind
    if kind in ("big5kana", "big5kana2"):
        return "ja+zh_TW", "kana", kind
    if kind == "big5hkscs":
        if n % 4 != 3:
            return "yue", "translations", kind
        return "zh_HK", ("translations", "vocabulary")[(n // 4) % 2], kind
    if kind == "vocabulary":
        lang, page = VOCABULARY_PAGES[n % len(VOCABULARY_PAGES)]
        if lang == "western":
            lang = WESTERN[(n // len(VOCABULARY_PAGES)) % len(WESTERN)]
        return lang, "glossary", page
    lang = {"cp932": "ja", "eucjp": "ja", "gbk": "zh_CN", "big5": "zh_TW"}[kind]
    return lang, ("translations", "vocabulary")[n % 2], kind


def window_text(items, shape, start, need):
    window = items[start:start + need]
    return list(window) if shape == "translations" else [s for pair in window for s in pair]


def starts(src, lang, domain, kind, shape, size, wide):
    """Where a file of size lines may start in a catalogue's list: windows
    with at least wide lines that hold non-ASCII characters (the lists hold
    each string once, so a window's lines are distinct)."""
    key = (lang, domain, kind, shape, size, wide)
    if key not in src.memo:
        counts_key = (lang, domain, kind, shape, "non-ASCII")
        if counts_key not in src.memo:
            counts = [0]
            for item in src.lists(lang, domain, kind, shape):
                strings = (item,) if shape == "translations" else item
                counts.append(counts[-1] + sum(non_ascii(src.lines.encoded(s, kind)) for s in strings))
            src.memo[counts_key] = counts
        counts = src.memo[counts_key]
        need = size if shape == "translations" else size // 2
        src.memo[key] = [start for start in range(len(counts) - need) if counts[start + need] - counts[start] >= wide]
    return src.memo[key]


def draw_text(src, rng, kind, lang, shape, size, wide):
    """(source name, lines) for a file with at least wide non-ASCII lines, or
    None when this draw found nothing."""
    if lang == "yue":
        text = []
        while len(text) < size:
            line = CANTONESE_JOIN.join(rng.sample(src.cantonese, rng.randint(2, 4)))
            if line not in text and clean_line(line) and src.lines.encoded(line, kind) is not None:
                text.append(line)
        if not any(lacks_cp950(src.iconv, line) for line in text):
            return None
        return "yue:jyut6ping3.phrase", text
    if lang == "ja+zh_TW":
        domains = COMMON_DOMAINS
    else:
        domains = (VOCABULARY_DOMAINS if shape == "glossary" else LANG_DOMAINS)[lang]
    eligible = [d for d in domains if starts(src, lang, d, kind, shape, size, wide)]
    if not eligible:
        return None
    domain = rng.choice(eligible)
    start = rng.choice(starts(src, lang, domain, kind, shape, size, wide))
    need = size if shape == "translations" else size // 2
    return "%s:%s" % (lang, domain), window_text(src.lists(lang, domain, kind, shape), shape, start, need)


def choose_mix(rng, mix, size, encoded, k):
    """The lines (indexes) that go in UTF-8: all of a pure file's stay in the
    code page; a pasted file keeps k non-ASCII lines in it, a utf8line file
    puts one non-ASCII line in UTF-8. Some non-ASCII line stays in the file's
    own encoding."""
    wide = [i for i, b in enumerate(encoded) if non_ascii(b)]
    if mix == "pure":
        return set()
    if mix == "pasted":
        return set(range(size)) - set(rng.sample(wide, k))
    return {rng.choice(wide)}


def build_file(src, kind, mix, size, n):
    rng = random.Random("%s/%s/%s/%d/%d" % (SEED, kind, mix, size, n))
    lang, shape, page = plan_file(kind, n)
    k = 0
    if mix == "pasted":
        k = 1 if size <= 4 else rng.randint(1, 3)
    # Every file holds a non-ASCII line (an ASCII file reads the same in every
    # code page); a mixed file holds one more than the lines it writes in the
    # other encoding, so that both encodings show in it.
    wide = 1 if mix == "pure" else (k + 1 if mix == "pasted" else 2)
    for _ in range(100):
        drawn = draw_text(src, rng, page, lang, shape, size, wide)
        if drawn is None:
            continue
        source, text = drawn
        if page != kind:
            source += " " + page
        encoded = [src.lines.encoded(s, page) for s in text]
        utf8 = choose_mix(rng, mix, size, encoded, k)
        eol = b"\r\n" if (n + SIZES.index(size) + MIXES.index(mix)) % 3 == 0 else b"\n"
        body = b"".join((s.encode("utf-8") if i in utf8 else encoded[i]) + eol for i, s in enumerate(text))
        return source, shape, text, body
    return None


# ---------------------------------------------------------------------------
# uchardet

def run_uchardet(out_dir, paths):
    names = {}
    for i in range(0, len(paths), 200):
        chunk = paths[i:i + 200]
        res = subprocess.run(["uchardet"] + chunk, cwd=out_dir, capture_output=True, check=True)
        got = res.stdout.decode("utf-8", "replace").splitlines()
        if len(got) != len(chunk):
            refuse("uchardet printed %d lines for %d files" % (len(got), len(chunk)))
        for path, line in zip(chunk, got):
            prefix = path + ": "
            if not line.startswith(prefix):
                refuse("unexpected uchardet output: %r" % line)
            names[path] = line[len(prefix):].strip()
    return names


def uchardet_right(iconv, name, body, expected):
    """1 when reading the file under the name uchardet gave it yields the
    expected text. glibc's iconv knows the names uchardet prints ("ASCII"
    among them) except HZ-GB-2312 and the odd UCS-4 byte orders, none of them
    a code page of this corpus: those, and "unknown", count as wrong."""
    charset = name.upper()
    if charset in ("UNKNOWN", "") or not iconv.has(charset, "UTF-8"):
        return 0
    text = iconv.decode(body, charset)
    return int(text is not None and text.replace("\r\n", "\n") == expected)


# ---------------------------------------------------------------------------

def main():
    global SEED, FILES_PER_CELL
    parser = argparse.ArgumentParser(description="Builds the question-file encoding corpus.")
    parser.add_argument("--out", required=True, help="folder to write the corpus into")
    parser.add_argument("--seed", default=SEED,
                        help="another seed gives other files from the same catalogues (a corpus to check the "
                             "reader on that it was not tuned on)")
    parser.add_argument("--files", type=int, default=FILES_PER_CELL, help="files for each kind, mix and size")
    args = parser.parse_args()
    SEED, FILES_PER_CELL = args.seed, args.files
    started = time.monotonic()
    iconv = Iconv()
    check_sources(iconv)
    src = Sources(iconv)

    out_dir = os.path.abspath(args.out)
    os.makedirs(out_dir, exist_ok=True)
    for name in KIND_ORDER:
        shutil.rmtree(os.path.join(out_dir, name), ignore_errors=True)
    for name in ("manifest.tsv", "README"):
        if os.path.exists(os.path.join(out_dir, name)):
            os.remove(os.path.join(out_dir, name))

    rows = []
    short = []
    for kind in KIND_ORDER:
        for mix in MIXES:
            for size in SIZES:
                folder = os.path.join(kind, mix, str(size))
                os.makedirs(os.path.join(out_dir, folder), exist_ok=True)
                made = 0
                for n in range(FILES_PER_CELL):
                    built = build_file(src, kind, mix, size, n)
                    if built is None:
                        continue
                    source, shape, text, body = built
                    rel = os.path.join(folder, "%03d.txt" % made)
                    expected = "".join(s + "\n" for s in text)
                    with open(os.path.join(out_dir, rel), "wb") as f:
                        f.write(body)
                    with open(os.path.join(out_dir, folder, "%03d.expected" % made), "wb") as f:
                        f.write(expected.encode("utf-8"))
                    rows.append([rel, kind, mix, str(size), source, body, expected])
                    made += 1
                if made < FILES_PER_CELL:
                    short.append("%s/%s/%d: %d files" % (kind, mix, size, made))

    pure = [r[0] for r in rows if r[2] == "pure"]
    names = run_uchardet(out_dir, pure)
    with open(os.path.join(out_dir, "manifest.tsv"), "w", encoding="utf-8", newline="\n") as f:
        f.write("path\tkind\tmix\tlines\tsource\tuchardet\tuchardet_right\n")
        for rel, kind, mix, size, source, body, expected in rows:
            if mix == "pure":
                name = names[rel]
                right = str(uchardet_right(iconv, name, body, expected))
            else:
                name = right = "-"
            f.write("\t".join([rel, kind, mix, size, source, name, right]) + "\n")
    with open(os.path.join(out_dir, "README"), "w", encoding="utf-8", newline="\n") as f:
        f.write("Question files (pure code page, UTF-8 with lines pasted in the code page, code page with one UTF-8\n"
                "line) from Debian 12's translation catalogues and Rime's Cantonese phrases; <NNN>.expected is the text\n"
                "each <NNN>.txt must read as; manifest.tsv lists them. Made by: python3 scripts/question_corpus.py --out DIR\n")
    for line in short:
        sys.stderr.write("short cell: %s\n" % line)
    sys.stderr.write("%d files in %s (%.1f s)\n" % (len(rows), out_dir, time.monotonic() - started))


if __name__ == "__main__":
    main()
