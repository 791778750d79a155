// How much sense a reading of a player's text makes, and which language a
// text is in, from its characters.
//
// The same bytes read in two code pages give two texts, one of them what the
// player wrote and the other nonsense. Nonsense has its marks: ideographs no
// one writes (a random character of a code page's table is rare more often
// than not), accented capitals followed by symbols ("Ã©", UTF-8 read as
// Windows-1252), accented letters and half-width katakana standing alone or
// glued to a Latin word, spacing accents inside one, small kana that follow no
// kana of their own script, symbols text hardly writes, brackets a line opens
// and never closes, letters of scripts the text has no other word in, and the
// doubtful characters: private-use ones, controls and marks of bytes no code
// page has. Each character weighs for or against its reading; the sum says
// how much sense it makes.
//
// Japanese and Chinese share the kana's and the ideographs' rows of their code
// pages but place different characters in them, so a Japanese file read as
// Chinese (or the other way round) keeps its kana and turns its ideographs
// into random ones. How common the ideographs are in the reading's language
// (kit/text_han_table.cpp) tells the two apart. The kana weigh as the
// commonest characters of a Japanese reading, and less in a Chinese one: a
// Chinese file that teaches Japanese words holds them too. Where a short line
// leaves the two as common, its words tell (kit/text_words.cpp).
#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

#include "kit/internal.h"
#include "kit/text_han_table.h"
#include "kit/text_internal.h"

using kit::IsAsciiLetter;
using kit::IsKana;

namespace {

// An ideograph's weight by its level: rare ones speak against the reading.
constexpr std::array<int, 4> kHanWeight = {-3, -1, 1, 2};

constexpr int kForeignScriptWeight = -2;  // Greek to Ethiopic, Hangul, Yi, the supplementary planes
constexpr int kLoneLetterWeight = -2;     // an accented letter in no Latin word, a half-width kana alone
constexpr int kMojibakeWeight = -3;       // UTF-8 read as Windows-1252: "Ã©"
constexpr int kInsideWordWeight = -4;    // an ideograph inside a Latin word
constexpr int kKanaWeight = 2;           // a kana of a Japanese reading
constexpr int kQuotedKanaWeight = 1;     // a kana of a Chinese one
// Half-width katakana: what the lead and trail bytes of EUC-JP, GBK and Big5 read as in CP932, seldom what
// a player writes.
constexpr int kHalfWidthKanaWeight = -1;
// Ideographs a text needs before the lead of their language counts in full.
constexpr int kLeanHanJudged = 8;

// The alphabet kKitHanLevels is written in.
constexpr int AlphabetValue(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  return c == '+' ? 62 : 63;
}

bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }

// A printable ASCII character or a space: what a symbol of text stands beside.
bool StandsInText(char32_t c) { return c >= 0x20 && c < 0x7F; }

// What may stand before or after a word: nothing, a space or ASCII punctuation.
bool IsWordEnd(char32_t c) {
  return c == 0 || c == ' ' || (c < 0x7F && c > 0x20 && !IsAsciiLetter(c) && !IsDigit(c));
}

bool IsHalfWidthKana(char32_t c) { return c >= 0xFF61 && c <= 0xFF9F; }

bool IsHiragana(char32_t c) { return c >= 0x3041 && c <= 0x309F; }

// A small kana (ぁ, っ, ャ...; ヵ and ヶ, which count after numbers, are none).
bool IsSmallKana(char32_t c) {
  switch (c) {
    case 0x3041: case 0x3043: case 0x3045: case 0x3047: case 0x3049: case 0x3063: case 0x3083: case 0x3085:
    case 0x3087: case 0x308E: case 0x30A1: case 0x30A3: case 0x30A5: case 0x30A7: case 0x30A9: case 0x30C3:
    case 0x30E3: case 0x30E5: case 0x30E7: case 0x30EE:
      return true;
    default:
      return false;
  }
}

// The symbols of Latin-1 that text hardly writes but beside a number ("1½",
// "m³", "ƒ5"): the spacing accents, the currency sign, the broken bar, the
// negation, the soft hyphen, the fractions and superscripts, the florin sign.
bool IsRareLatin1Symbol(char32_t c) {
  switch (c) {
    case 0xA4: case 0xA6: case 0xA8: case 0xAC: case 0xAD: case 0xAF: case 0xB4: case 0xB8: case 0xB9: case 0xBC:
    case 0xBD: case 0xBE: case 0x192:
      return true;
    default:
      return false;
  }
}

// The spacing accents of Windows-1252: the diaeresis, macron, acute, cedilla, circumflex and tilde.
bool IsSpacingAccent(char32_t c) {
  return c == 0xA8 || c == 0xAF || c == 0xB4 || c == 0xB8 || c == 0x2C6 || c == 0x2DC;
}

bool IsFullWidthLetterOrDigit(char32_t c) {
  return (c >= 0xFF10 && c <= 0xFF19) || (c >= 0xFF21 && c <= 0xFF3A) || (c >= 0xFF41 && c <= 0xFF5A);
}

bool IsHan(char32_t c) { return c >= kKitHanFirst && c <= kKitHanLast; }

// A character of Japanese or Chinese text: an ideograph, a kana or their punctuation.
bool IsCjkText(char32_t c) { return kit::IsIdeographOrKana(c) || kit::IsCjkPunctuation(c); }

// A letter of Latin-1 or Latin Extended-A/B (× and ÷ are symbols, and so is
// ƒ, the florin sign, which Windows-1252 reads CP932's katakana lead as).
bool IsAccentedLetter(char32_t c) { return c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7 && c != 0x192; }

// What Windows-1252 reads the bytes 0x80-0xBF as: the second byte of a
// two-byte UTF-8 character, and the last two of a three-byte one.
bool IsCp1252Continuation(char32_t c) {
  if (c >= 0xA0 && c <= 0xBF) return true;
  switch (c) {
    case 0x152: case 0x153: case 0x160: case 0x161: case 0x178: case 0x17D: case 0x17E: case 0x192: case 0x2C6:
    case 0x2DC: case 0x2013: case 0x2014: case 0x2018: case 0x2019: case 0x201A: case 0x201C: case 0x201D:
    case 0x201E: case 0x2020: case 0x2021: case 0x2022: case 0x2026: case 0x2030: case 0x2039: case 0x203A:
    case 0x20AC: case 0x2122:
      return true;
    default:
      return false;
  }
}

// UTF-8 read as Windows-1252: a character of a lead byte ("Ã" to "ß", or
// "â" before the "€" or "‚" of punctuation and the euro sign) followed by one
// of a continuation byte: "Ã©" for "é", "â€™" for "’".
bool IsMojibake(char32_t prev, char32_t c) {
  if (prev >= 0xC2 && prev <= 0xDF) return IsCp1252Continuation(c);
  return prev == 0xE2 && (c == 0x20AC || c == 0x201A);
}

// The characters of the text (an unpaired surrogate as U+FFFD).
template <typename OnChar>
void ForEachChar(const std::u16string& text, OnChar onChar) {
  for (std::size_t i = 0; i < text.size();) onChar(kit::DecodeUtf16(text.data(), i, text.size()));
}

// The accented letters of the text that stand in a word with an ASCII
// letter: the letters (ASCII or accented) around them hold one ("été",
// "één"), marked in inWord.
void MarkLatinWords(const std::u32string& t, std::vector<bool>& inWord) {
  inWord.assign(t.size(), false);
  auto letter = [](char32_t c) { return IsAsciiLetter(c) || IsAccentedLetter(c); };
  for (std::size_t i = 0; i < t.size();) {
    if (!letter(t[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    bool ascii = false;
    for (; end < t.size() && letter(t[end]); ++end) ascii = ascii || IsAsciiLetter(t[end]);
    if (ascii) std::fill(inWord.begin() + std::ptrdiff_t(i), inWord.begin() + std::ptrdiff_t(end), true);
    i = end;
  }
}

// Whether the character t[i] stands inside a Latin word: a small ASCII
// letter right after it, and an ASCII letter, a space or the line's start
// right before it ("Volap眉k", "C担te", "dan 鳬n": the letters of UTF-8 or
// Windows-1252 read as a double-byte character). Text of the double-byte
// code pages writes a Latin word after its own characters, not inside one.
bool InsideALatinWord(const std::u32string& t, std::size_t i) {
  if (i + 1 >= t.size() || t[i + 1] < 'a' || t[i + 1] > 'z') return false;
  const char32_t prev = i > 0 ? t[i - 1] : '\n';
  return IsAsciiLetter(prev) || prev == ' ' || prev == '\n';
}

// The brackets that open, each followed by the one that closes it.
constexpr char32_t kBrackets[][2] = {{'(', ')'},         {'[', ']'},         {'{', '}'},         {0x3008, 0x3009},
                                     {0x300A, 0x300B}, {0x300C, 0x300D}, {0x300E, 0x300F}, {0x3010, 0x3011},
                                     {0x3014, 0x3015}, {0x3016, 0x3017}, {0xFF08, 0xFF09}};
constexpr int kUnmatchedBracketWeight = -2;
constexpr int kPairedMarkWeight = 2;  // ¿ or ¡ that a ? or ! closes
// A sign that text writes between two numbers, of a size ("6×9 Envelope") or a range (3〜5, 3～5), tells its
// reading as surely as the game's language does: a misreading seldom puts one there (Big5's × reads as
// GB18030's ⊙), and where it does, it puts another (GBK's × is EUC-JP's 〜).
constexpr int kNumberSignWeight = 3;
bool IsNumberSign(char32_t c) { return c == 0xD7 || c == 0x301C || c == 0xFF5E; }

// The brackets of each line of the text that the line does not close or
// open: text writes them in pairs ("「はい」", "[ARGS…]"), a misreading one
// here and one there (EUC-JP's ー read as GB2312's 〖: "ソ〖スコ〖ド") or
// takes one into a two-byte character ("[ARGS匽").
int UnmatchedBrackets(const std::u32string& t) {
  int unmatched = 0;
  std::array<int, std::size(kBrackets)> open{};
  // Guillemets face either way by language (« oui », »ja«, »ja»), but a line of « without a » has none.
  int leftGuillemets = 0, rightGuillemets = 0;
  auto endLine = [&]() {
    for (int& n : open) unmatched += n < 0 ? -n : n;
    if (rightGuillemets == 0) unmatched += leftGuillemets;
    open.fill(0);
    leftGuillemets = rightGuillemets = 0;
  };
  for (char32_t c : t) {
    leftGuillemets += c == 0xAB ? 1 : 0;
    rightGuillemets += c == 0xBB ? 1 : 0;
    if (c == '\n') endLine();
    for (std::size_t k = 0; k < std::size(kBrackets); ++k) {
      if (c == kBrackets[k][0]) ++open[k];
      if (c == kBrackets[k][1]) --open[k];
    }
  }
  endLine();
  return unmatched;
}

// Whether the mark closing stands after t[i] in its line.
bool ClosesLater(const std::u32string& t, std::size_t i, char32_t closing) {
  for (std::size_t k = i + 1; k < t.size() && t[k] != '\n'; ++k) {
    if (t[k] == closing) return true;
  }
  return false;
}

// The weight of the character t[i] that is not an ideograph; inWord marks the accented letters of Latin words.
int OtherWeight(const std::u32string& t, std::size_t i, KitHanScript script, const std::vector<bool>& inWord) {
  const char32_t c = t[i], prev = i > 0 ? t[i - 1] : 0, next = i + 1 < t.size() ? t[i + 1] : 0;
  if (c == '\t' || c == '\n' || c == '\r' || (c >= 0x20 && c < 0x7F)) return 0;
  if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0xFFFD || kit::IsPrivateUse(c)) return kKitDoubtWeight;
  // Kana are the commonest characters of Japanese text, as common as its commonest kanji; Chinese text quotes
  // Japanese words in them now and then.
  if (IsKana(c)) {
    // A small kana follows a kana of its own script (きょ, チャ; っ a kanji too): a misreading puts it anywhere.
    if (IsSmallKana(c) && !(IsKana(prev) && IsHiragana(prev) == IsHiragana(c)) && !(c == 0x3063 && IsHan(prev))) {
      return kLoneLetterWeight;
    }
    return script == KitHanScript::Japanese ? kKanaWeight : kQuotedKanaWeight;
  }
  if (IsNumberSign(c) && IsDigit(prev) && IsDigit(next)) return kNumberSignWeight;
  // The punctuation of Japanese and Chinese text speaks for a reading beside its words, not among Latin ones
  // ("Pa・anga", "Cemet・,": an apostrophe of Big5 read as EUC-JP's middle dot). Full-width letters and digits
  // stand alone in a text less often than its punctuation.
  if (kit::IsCjkPunctuation(c)) return IsCjkText(prev) || IsCjkText(next) ? 1 : 0;
  if (IsFullWidthLetterOrDigit(c)) return 0;
  if (IsMojibake(prev, c)) return kMojibakeWeight;
  if (IsAccentedLetter(c)) {
    if (inWord[i]) return 1;
    // A word of one letter ("à Paris") weighs neither way.
    return c <= 0xFF && (prev == ' ' || next == ' ') && IsWordEnd(prev) && IsWordEnd(next) ? 0 : kLoneLetterWeight;
  }
  // An apostrophe inside a word: "doesn’t".
  if ((c == 0x2019 || c == 0xB4) && IsAsciiLetter(prev) && IsAsciiLetter(next)) return 1;
  // A spacing accent between two letters is a letter of another code page read as Windows-1252 ("Barthˆmlemy").
  if (IsSpacingAccent(c) && IsAsciiLetter(prev) && (IsAsciiLetter(next) || IsCp1252Continuation(next))) {
    return kMojibakeWeight;
  }
  if (IsRareLatin1Symbol(c)) return IsDigit(prev) || IsDigit(next) ? 0 : -1;
  // Spanish opens a question or an exclamation with ¿ or ¡ and closes it with ? or ! in the same line.
  if ((c == 0xBF || c == 0xA1) && ClosesLater(t, i, c == 0xBF ? '?' : '!')) return kPairedMarkWeight;
  // A symbol or punctuation of Latin-1 stands beside words, numbers or spaces ("25°C", "« oui »", "10×11").
  if (IsCp1252Continuation(c) || c == 0xD7 || c == 0xF7) return StandsInText(prev) || StandsInText(next) ? 0 : -1;
  // Half-width katakana write words of their own, never one alone or glued to
  // Latin letters ("ﾄthiopischer" and "10\"ﾗ11\"" are Windows-1252's Ä and ×).
  if (IsHalfWidthKana(c)) {
    const bool alone = !IsHalfWidthKana(prev) && !IsHalfWidthKana(next);
    return alone || IsAsciiLetter(prev) || IsAsciiLetter(next) ? kLoneLetterWeight : kHalfWidthKanaWeight;
  }
  // Box drawing: the rows of the double-byte code pages a misreading lands in, not a question's words.
  if (c >= 0x2500 && c <= 0x257F) return -1;
  // A no-break space before two-part punctuation, as French writes it ("modifié :", "« oui »").
  if (c == 0xA0) return (IsAsciiLetter(prev) || IsAccentedLetter(prev)) && kit::IsSpacedPunctuation(next) ? 1 : 0;
  // Punctuation and symbols.
  if (c >= 0x2000 && c <= 0x2BFF) return 0;
  if (c >= 0x3400 && c <= 0x4DBF) return kHanWeight[0];  // the rarer ideographs
  if (c >= 0xF900 && c <= 0xFAFF) return kHanWeight[0];
  return kForeignScriptWeight;
}

}  // namespace

int KitHanLevel(char32_t c, KitHanScript script) {
  if (!IsHan(c)) return -1;
  const int levels = AlphabetValue(kKitHanLevels[c - kKitHanFirst]);
  auto of = [&](KitHanScript s) { return (levels >> (2 * int(s))) & 3; };
  if (script != KitHanScript::Any) return of(script);
  return std::max({of(KitHanScript::Japanese), of(KitHanScript::Simplified), of(KitHanScript::Traditional)});
}

int KitHanWeight(char32_t c, KitHanScript script) {
  const int level = KitHanLevel(c, script);
  return level < 0 ? 0 : kHanWeight[level];
}

KitHanScript KitHanScriptOf(KitCodePage page) {
  switch (page) {
    case KitCodePage::Cp932:
    case KitCodePage::EucJp: return KitHanScript::Japanese;
    case KitCodePage::Gb18030: return KitHanScript::Simplified;
    case KitCodePage::Big5:
    case KitCodePage::Big5KanaFirst: return KitHanScript::Traditional;
    default: return KitHanScript::Any;
  }
}

KitSense KitSenseOf(const std::u16string& text, KitHanScript script) {
  KitSense sense;
  sense.script = script;
  // The characters, and which accented letters stand in Latin words (kept between calls: a question file's
  // detection weighs five readings of the same size).
  thread_local std::u32string t;
  thread_local std::vector<bool> inWord;
  t.clear();
  ForEachChar(text, [&](char32_t c) { t += c; });
  MarkLatinWords(t, inWord);
  for (std::size_t i = 0; i < t.size(); ++i) {
    const char32_t c = t[i];
    if (IsHan(c)) {
      const int w = KitHanWeight(c, script);
      ++sense.han;
      sense.hanScore += w;
      sense.hanGain += std::max(w, 0);
      sense.score += w;
      if (InsideALatinWord(t, i)) sense.score += kInsideWordWeight;
    } else {
      sense.kana += IsKana(c) ? 1 : 0;
      const int w = OtherWeight(t, i, script, inWord);
      sense.score += w;
      if (w == kKitDoubtWeight) ++sense.doubts;
    }
  }
  sense.score += kUnmatchedBracketWeight * UnmatchedBrackets(t);
  return sense;
}

int KitSenseQuarterPoints(const KitSense& sense) {
  return 4 * (sense.score - sense.hanScore) + sense.hanScore * 4 * std::min(sense.han, kKitHanJudged) / kKitHanJudged;
}

bool KitMakesSense(const KitSense& sense, int halfPoints) {
  // The doubtful characters are weighed elsewhere; how common one to three ideographs are says little.
  int rest = sense.score - sense.doubts * kKitDoubtWeight;
  if (sense.han < kKitHanJudged) rest -= sense.hanScore;
  if (rest < 0) return false;
  // Enough ideographs to judge: as common on average as asked.
  return sense.han < kKitHanJudged || 2 * sense.hanScore >= halfPoints * sense.han;
}

KitTextLean KitLeanOfText(const std::u16string& text) {
  int han = 0, kana = 0, latin = 0;
  std::array<int, 3> score{};  // by KitHanScript
  std::array<int, 3> own{};    // forms that only the one language writes (选 simplified, 選 traditional, 択 Japanese)
  ForEachChar(text, [&](char32_t c) {
    if (IsHan(c)) {
      std::array<int, 3> level{};
      for (int s = 0; s < 3; ++s) level[s] = KitHanLevel(c, KitHanScript(s));
      // An ideograph all three languages write commonly (布吉文) says nothing of which one the text is in, and
      // one two of them write commonly does not tell those two apart: how common counts only as common or not.
      if (std::all_of(level.begin(), level.end(), [](int l) { return kHanWeight[l] > 0; })) return;
      ++han;
      for (int s = 0; s < 3; ++s) score[s] += std::min(kHanWeight[level[s]], 1);
      for (int s = 0; s < 3; ++s) own[s] += level[s] >= 1 && level[(s + 1) % 3] == 0 && level[(s + 2) % 3] <= 1 ? 1 : 0;
    } else if (IsKana(c)) {
      ++kana;
    } else if (IsAccentedLetter(c)) {
      ++latin;
    }
  });
  // How far the ideographs of one language lead those of the other two.
  auto lead = [&](KitHanScript of) {
    int most = -1 << 30;
    for (int s = 0; s < 3; ++s) {
      if (s != int(of)) most = std::max(most, score[s]);
    }
    return score[int(of)] - most;
  };
  const KitHanScript chinese = score[int(KitHanScript::Traditional)] > score[int(KitHanScript::Simplified)]
                                   ? KitHanScript::Traditional
                                   : KitHanScript::Simplified;
  const KitCodePage chinesePage = chinese == KitHanScript::Traditional ? KitCodePage::Big5 : KitCodePage::Gb18030;
  // Chinese ideographs make a text Chinese, kana among them or not (a
  // Chinese file teaching Japanese words holds kana).
  // A lead of a few ideographs says less than the same lead of many.
  // A form only the language writes says so however few there are.
  auto points = [&](KitHanScript of) {
    return std::max({1, lead(of) * std::min(han, kLeanHanJudged) / kLeanHanJudged, 2 * own[int(of)]});
  };
  if (lead(chinese) >= kKitHanLead) return {chinesePage, points(chinese)};
  // Kana with ideographs that do not lead Chinese by as much: Japanese.
  if (kana > 0) return {KitCodePage::Cp932, kana + std::max(0, lead(KitHanScript::Japanese))};
  // Ideographs alone: the language they lead in, by as much as they lead.
  if (lead(chinese) > 0) return {chinesePage, points(chinese)};
  // Ideographs both Chinese scripts write alike, and Japanese less commonly (捷): Chinese, in either script.
  const int overJapanese = -lead(KitHanScript::Japanese);
  if (score[int(KitHanScript::Simplified)] == score[int(KitHanScript::Traditional)] && overJapanese > 0) {
    return {KitCodePage::Gb18030, std::max(1, overJapanese * std::min(han, kLeanHanJudged) / kLeanHanJudged),
            KitCodePage::Big5};
  }
  if (lead(KitHanScript::Japanese) > 0) return {KitCodePage::Cp932, points(KitHanScript::Japanese)};
  if (han == 0 && latin > 0) return {KitCodePage::Cp1252, latin};
  return {};
}
