// Which code page a player's text is in, among those the game reads.
//
// The same bytes read in CP932, GB18030, Big5, Windows-1252 and EUC-JP give
// five texts, and the one the player wrote makes the most sense of them
// (kit/text_sense.cpp). Each reading is weighed in one sum, and the highest
// sum wins:
// - how much sense its characters make, with a mark against each doubtful
//   one: a byte sequence the code page has no character for, a private-use
//   character (the user-defined rows), an ASCII letter that a stray byte took
//   into a two-byte character ("Pi\xF1ata" read as "Pi" + one ideograph +
//   "ta"). How common one to three ideographs are says little: they weigh in
//   full from kKitHanJudged on;
// - how much of its Japanese and Chinese text stands in words (ICU's
//   dictionary segmentation, kit/text_words.cpp), most where lines are short
//   and the characters' commonness ties; only readings that could win by it
//   are segmented;
// - what the rest of the file says (the UTF-8 text of a file points to the
//   language of the lines pasted into it), by how much of it says so, and
//   each character of the reading that the rest of the file holds too;
// - the code page of the game's language, which decides what the rest leaves
//   open.
// What the rest of the file and the game's language say helps only a reading
// that makes sense. No one doubtful character throws a reading away, and
// Windows-1252, which reads any bytes, wins only where it makes more sense.
// Where the best reading is broken and makes no sense, or no reading clearly
// makes sense and ICU's charset detection is all but certain of a code page
// the game does not read, the language's code page reads the text, and the
// caller hears of it.
#include <unicode/ucsdet.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <span>
#include <string>

#include "kit/internal.h"
#include "kit/text_internal.h"

using kit::IsAsciiLetter;

namespace {

constexpr int kPageCount = int(KitCodePage::Big5KanaFirst) + 1;

// A letter taken at a word's end or start ("padr" + 鉶, 礫 + "hiopischer")
// weighs this against a reading; one taken inside a word ("Pi" + 馻 + "ta")
// is a doubtful character.
constexpr int kTakenEndWeight = -4;

// What the rest of the file says is worth its points up to kLeanPoints, and
// each character of a reading beyond ASCII that the rest of the file holds
// too kSharedPoints (the same author writes of the same things in the same
// characters and punctuation; a misreading's are others).
constexpr int kLeanPoints = 6;
constexpr int kSharedPoints = 2;
// The code page of the game's language.
constexpr int kLanguagePoints = 3;

// ICU names a code page of one language for text of another now and then
// (EUC-KR for Chinese place names at 75): the player hears of one only where
// ICU is all but certain of it, this sure and this much surer than of the
// next candidate.
constexpr int kUnreadConfidence = 90;
constexpr int kSureMargin = 20;

// The language a code page's text is written in: CP932 and EUC-JP share one, and so do Big5's layouts.
int LanguageOf(KitCodePage page) { return page == KitCodePage::EucJp ? int(KitCodePage::Cp932) : int(KitPlainCodePage(page)); }

// A character that says whose text it is: any beyond ASCII but a doubtful one.
bool IsOwnCharacter(char32_t c) { return c >= 0xA0 && c != 0xFFFD && !kit::IsPrivateUse(c); }

// The characters of a text that say whose it is, sorted, each once.
std::u32string OwnCharacters(const std::u16string& text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    const char32_t c = kit::DecodeUtf16(text.data(), i, text.size());
    if (IsOwnCharacter(c)) out += c;
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

// How many of the reading's characters beyond ASCII the file's own text holds.
int SharedCharacters(const std::u16string& reading, const std::u32string& own) {
  int shared = 0;
  if (own.empty()) return 0;
  for (std::size_t i = 0; i < reading.size();) {
    const char32_t c = kit::DecodeUtf16(reading.data(), i, reading.size());
    if (IsOwnCharacter(c) && std::binary_search(own.begin(), own.end(), c)) ++shared;
  }
  return shared;
}

// The text read in one code page, what its characters say of it with the
// marks against it, and its weight in the comparison.
struct Reading {
  std::u16string text;
  KitSense sense;
  int points = 0;  // in quarter points
};

// Whether the character at s[i] stands as a word of its own after a Latin word ("no 駸 RGB": "és" read as one
// ideograph).
bool AfterALatinWord(const unsigned char* s, std::size_t i) { return i >= 2 && s[i - 1] == ' ' && IsAsciiLetter(s[i - 2]); }

// Whether the pair at s reads in the code page as what Latin text holds: a
// Latin letter (Big5-HKSCS writes "í" as 88 71), punctuation or a symbol
// ("accelerator…" in Big5 is "accelerator" + A1 4B). No stray byte took a
// letter there.
bool ReadsAsLatinText(const unsigned char* s, KitCodePage page) {
  std::u16string one;
  kit::AppendCodePageText(reinterpret_cast<const char*>(s), 2, page, one);
  const char32_t c = one.empty() ? 0 : one[0];
  return (c >= 0xA1 && c <= 0x24F) || (c >= 0x2000 && c <= 0x2BFF) || kit::IsCjkPunctuation(c);
}

// The letters a stray byte took in a line, into sense: a two-byte character
// whose second byte is an ASCII letter, glued to a Latin word: right after
// an ASCII letter that stands as a character of its own (the second byte of
// a two-byte character before it is none: リンゴ、apple keeps its 、) and
// before ASCII or the line's end (text of the code page goes on in its own
// characters: ODSスプ), or at a word's start before an ASCII letter
// ("Äthiopischer" read as 礫 + "hiopischer"); and an accented letter taken
// with the no-break space after it, right after a Latin word and before the
// punctuation French spaces so ("modifié :" read as "modifi" + 鬆 + ":").
void MarkTakenLetters(const unsigned char* s, std::size_t len, KitCodePage page, KitSense& sense) {
  // What stands before the character: a Latin letter, the start of a word (nothing, a space or ASCII
  // punctuation), or another character.
  enum class Before { Letter, WordStart, Other } before = Before::WordStart;
  for (std::size_t i = 0; i < len;) {
    const std::size_t w = kit::CodePageCharWidth(page, s, i, len);
    if (w == 2 && i + 1 < len && IsAsciiLetter(s[i + 1]) && before != Before::Other && !ReadsAsLatinText(s + i, page)) {
      const bool letterAfter = i + 2 < len && IsAsciiLetter(s[i + 2]);
      const bool asciiAfter = i + 2 >= len || s[i + 2] < 0x80;
      const bool wordEnd = i + 2 >= len || s[i + 2] == ' ';
      if (before == Before::Letter && letterAfter) {
        ++sense.doubts;
        sense.score += kKitDoubtWeight;
      } else if ((before == Before::Letter && asciiAfter) || letterAfter || (AfterALatinWord(s, i) && wordEnd)) {
        sense.score += kTakenEndWeight;
      }
    } else if (w == 2 && i + 2 < len && s[i + 1] == 0xA0 && before == Before::Letter &&
               kit::IsSpacedPunctuation(s[i + 2])) {
      sense.score += kTakenEndWeight;
    }
    before = w > 1 || s[i] >= 0x80 ? Before::Other : IsAsciiLetter(s[i]) ? Before::Letter : Before::WordStart;
    i += w;
  }
}

// Calls onLine(start, end) for each line of the bytes (end at its LF or the bytes' end).
template <typename OnLine>
void ForEachLine(const char* bytes, std::size_t len, OnLine onLine) {
  for (std::size_t start = 0; start < len;) {
    const void* lf = std::memchr(bytes + start, '\n', len - start);
    const std::size_t end = lf ? std::size_t(static_cast<const char*>(lf) - bytes) : len;
    onLine(start, end);
    start = end + 1;
  }
}

Reading ReadIn(const char* bytes, std::size_t len, KitCodePage page) {
  Reading r;
  ForEachLine(bytes, len, [&](std::size_t start, std::size_t end) {
    kit::AppendCodePageText(bytes + start, end - start, page, r.text);
    r.text += u'\n';
  });
  r.sense = KitSenseOf(r.text, KitHanScriptOf(page));
  if (page != KitCodePage::Cp1252) {
    const auto* s = reinterpret_cast<const unsigned char*>(bytes);
    ForEachLine(bytes, len, [&](std::size_t start, std::size_t end) {
      MarkTakenLetters(s + start, end - start, page, r.sense);
    });
  }
  r.points = KitSenseQuarterPoints(r.sense);
  return r;
}

// Japanese writes kana among its kanji: a Japanese reading of
// kKitKanaExpected ideographs or more without a kana is Korean or Chinese
// read in a Japanese code page, unless it is words (a file of kanji alone:
// 月曜日, 標準出力). What the rest of the file and the game's language say
// helps no such reading.
bool KanaMissing(const KitSense& sense) {
  return sense.script == KitHanScript::Japanese && sense.kana == 0 && sense.han >= kKitKanaExpected;
}

// Whether a reading makes sense (KitMakesSense), a Japanese one without
// kana only where ICU puts most of its ideographs into words.
bool MakesSense(const Reading& r, int halfPoints = kKitSenseAverage) {
  if (!KitMakesSense(r.sense, halfPoints)) return false;
  if (!KanaMissing(r.sense)) return true;
  const KitWords words = KitWordsOf(r.text);
  return 2 * words.inWords >= words.characters;
}

// The code pages ICU's detection names that the game does not read, in a
// player's words. The Unicode forms are not among them: the game reads those.
struct UnreadCharset {
  const char* icuName;
  const char* words;
};
constexpr UnreadCharset kUnreadCharsets[] = {
    {"EUC-KR", "EUC-KR (Korean)"},
    {"ISO-2022-JP", "ISO-2022-JP (Japanese mail)"},
    {"ISO-2022-KR", "ISO-2022-KR (Korean mail)"},
    {"ISO-2022-CN", "ISO-2022-CN (Chinese mail)"},
    {"ISO-8859-2", "ISO-8859-2 (Central European)"},
    {"windows-1250", "Windows-1250 (Central European)"},
    {"ISO-8859-5", "ISO-8859-5 (Cyrillic)"},
    {"windows-1251", "Windows-1251 (Cyrillic)"},
    {"KOI8-R", "KOI8-R (Russian)"},
    {"ISO-8859-6", "ISO-8859-6 (Arabic)"},
    {"windows-1256", "Windows-1256 (Arabic)"},
    {"IBM420_rtl", "IBM420 (Arabic, EBCDIC)"},
    {"IBM420_ltr", "IBM420 (Arabic, EBCDIC)"},
    {"ISO-8859-7", "ISO-8859-7 (Greek)"},
    {"windows-1253", "Windows-1253 (Greek)"},
    {"ISO-8859-8", "ISO-8859-8 (Hebrew)"},
    {"ISO-8859-8-I", "ISO-8859-8 (Hebrew)"},
    {"windows-1255", "Windows-1255 (Hebrew)"},
    {"IBM424_rtl", "IBM424 (Hebrew, EBCDIC)"},
    {"IBM424_ltr", "IBM424 (Hebrew, EBCDIC)"},
    {"ISO-8859-9", "ISO-8859-9 (Turkish)"},
    {"windows-1254", "Windows-1254 (Turkish)"},
};

// The code page the game does not read that ICU's charset detection finds
// the text in, where it is all but certain of it (kUnreadConfidence, and
// kSureMargin more than the next candidate); null where it is not.
const UnreadCharset* SureUnreadCharset(const char* bytes, std::size_t len) {
  UErrorCode status = U_ZERO_ERROR;
  UCharsetDetector* detector = ucsdet_open(&status);
  if (U_FAILURE(status) || !detector) return nullptr;
  ucsdet_setText(detector, bytes, int32_t(len), &status);
  int32_t found = 0;
  const UCharsetMatch** matches = U_SUCCESS(status) ? ucsdet_detectAll(detector, &found, &status) : nullptr;
  const UnreadCharset* unread = nullptr;
  int confidence[2] = {0, 0};  // of the likeliest candidate and the next
  for (int32_t i = 0; matches && U_SUCCESS(status) && i < found && i < 2; ++i) {
    const char* name = ucsdet_getName(matches[i], &status);
    confidence[i] = ucsdet_getConfidence(matches[i], &status);
    if (U_FAILURE(status) || !name || i > 0) continue;
    for (const UnreadCharset& c : kUnreadCharsets) {
      if (std::strcmp(name, c.icuName) == 0) unread = &c;
    }
  }
  ucsdet_close(detector);
  const bool sure = confidence[0] >= kUnreadConfidence && confidence[0] - confidence[1] >= kSureMargin;
  return sure ? unread : nullptr;
}

}  // namespace

KitCodePageGuess KitDetectCodePage(const char* bytes, std::size_t len, KitCodePage fallback,
                                   const std::u16string& ownText) {
  const KitTextLean lean = KitLeanOfText(ownText);
  if (fallback == KitCodePage::Utf8) fallback = KitCodePage::Cp932;
  KitCodePageGuess guess;
  guess.page = fallback;
  if (!bytes || len == 0) {
    if (lean.page != KitCodePage::Utf8) guess.page = lean.page;
    return guess;
  }
  if (len > kKitCodePageSampleBytes) {
    // Whole lines only, so no character is cut at the sample's end.
    len = kKitCodePageSampleBytes;
    while (len > 0 && bytes[len - 1] != '\n') --len;
    if (len == 0) len = kKitCodePageSampleBytes;
  }
  const int beyondAscii =
      int(std::count_if(bytes, bytes + len, [](char c) { return static_cast<unsigned char>(c) >= 0x80; }));
  const int leanPoints = lean.page == KitCodePage::Utf8 ? 0 : std::min(lean.points, kLeanPoints);
  const std::u32string own = OwnCharacters(ownText);

  // Of two readings with the same sum, the one that makes more sense wins,
  // and of two that make the same, the one the rest of the file points to,
  // then the language's, then the first of kKitReadCodePages.
  std::array<KitCodePage, std::size(kKitReadCodePages) + 1> order{};
  std::size_t n = 0;
  auto add = [&](KitCodePage page) {
    if (std::find(order.begin(), order.begin() + n, page) == order.begin() + n) order[n++] = page;
  };
  if (leanPoints > 0) add(lean.page);
  add(fallback);
  for (KitCodePage page : kKitReadCodePages) add(page);
  // Big5's other layout of its kana, where the bytes hold pairs it reads otherwise.
  if (kit::HasDisputedBig5Pairs(bytes, len)) add(KitCodePage::Big5KanaFirst);
  const std::span<const KitCodePage> pages(order.data(), n);

  // Each reading's sum but for its words.
  std::array<Reading, kPageCount> readings;
  std::array<long, kPageCount> points{};
  for (KitCodePage page : pages) {
    Reading& r = readings[int(page)];
    r = ReadIn(bytes, len, page);
    long& p = points[int(page)];
    p = r.points + 4 * kSharedPoints * SharedCharacters(r.text, own);
    // What the rest of the file and the game's language say helps a reading that makes sense, not nonsense.
    if (KitMakesSense(r.sense) && !KanaMissing(r.sense)) {
      if (leanPoints > 0 && (LanguageOf(page) == LanguageOf(lean.page) || LanguageOf(page) == LanguageOf(lean.also))) {
        p += 4 * leanPoints;
      }
      if (KitPlainCodePage(page) == fallback) p += 4 * kLanguagePoints;
    }
  }
  // The best reading by the sums, and how far it leads the next.
  struct Choice {
    int best = -1;
    long lead = 0;
  };
  auto choose = [&]() {
    Choice c;
    int next = -1;
    for (KitCodePage page : pages) {
      const int p = int(page);
      const bool better = c.best < 0 || points[p] > points[c.best] ||
                          (points[p] == points[c.best] && readings[p].sense.score > readings[c.best].sense.score);
      if (better) {
        next = c.best;
        c.best = p;
      } else if (next < 0 || points[p] > points[next]) {
        next = p;
      }
    }
    c.lead = next < 0 ? 0 : points[c.best] - points[next];
    return c;
  };
  Choice choice = choose();
  // The words of the readings that could win by them (segmenting is slow: no other is segmented).
  constexpr long kWordsMost = 4 * kKitWordPoints;
  if (choice.lead <= kWordsMost) {
    const long best = points[choice.best];
    for (KitCodePage page : pages) {
      if (best - points[int(page)] <= kWordsMost) points[int(page)] += KitWordQuarterPoints(readings[int(page)].text);
    }
    choice = choose();
  }
  // ICU's charset detection is asked only where it may name a code page the game does not read: where no
  // reading clearly makes sense of enough bytes.
  const bool mayBeUnread = beyondAscii >= int(kKitUnreadBytes) &&
                           std::none_of(pages.begin(), pages.end(), [&](KitCodePage page) {
                             return MakesSense(readings[int(page)], kKitClearSenseAverage);
                           });
  const UnreadCharset* unread = mayBeUnread ? SureUnreadCharset(bytes, len) : nullptr;
  const int best = choice.best;
  guess.page = KitCodePage(best);
  guess.makesSense = MakesSense(readings[best]);
  // Where even the best reading is broken (it has a doubtful character) and
  // makes no sense, the language's code page reads the bytes, as the
  // player's own machine shows them.
  if (!guess.makesSense && !readings[best].sense.clean()) guess.page = fallback;
  // A code page the game does not read, where ICU is all but certain of it
  // over enough bytes and nothing the game reads clearly makes sense of them:
  // the language's code page reads them, and the player hears its name.
  if (unread) {
    guess.page = fallback;
    guess.makesSense = false;
    guess.unread = unread->words;
  }
  return guess;
}
