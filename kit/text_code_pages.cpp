// A player's own text files in the code page their editor saved them in.
//
// A question file written on a Windows machine without a byte-order mark and
// not in UTF-8 is in the code page of that machine: CP932 on a Japanese one,
// GB18030 (GBK) on a Simplified Chinese one, Big5 on a Traditional Chinese one,
// Windows-1252 on a Western one; EUC-JP comes from Unix machines and old web
// pages. ICU's charset detection tells them apart by their characters, and
// how common a reading's ideographs are in its language tells Japanese from
// Chinese where their code pages share rows (kit/text_sense.cpp); where both
// leave it open, what the rest of the file points to, then the language the
// player chose for the game, stands for the machine the file came from.
// iconv does the conversion.
//
// A UTF-8 file may hold a few bytes of another code page: a question pasted
// from an old document, a letter typed on another machine. Such a file stays
// UTF-8, and only the bytes between its UTF-8 characters are read in a code page.
//
// Big5 goes through glibc's "CP950" (its Big5 table follows the Windows code
// page: the euro sign, the box-drawing row F9D6-F9FE and the punctuation as
// Windows maps it), so a Taiwanese Windows file reads as it was written;
// "BIG5-HKSCS" maps some of that punctuation and the private rows elsewhere.
#include <iconv.h>
#include <unicode/ucsdet.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/internal.h"
#include "kit/text.h"

using kit::IsAsciiLetter;

namespace {

constexpr char16_t kReplacement = 0xFFFD;
constexpr int kPageCount = 6;
// The double-byte code pages, in the order a stray byte is tried in.
constexpr KitCodePage kDoubleByte[] = {KitCodePage::Cp932, KitCodePage::Gb18030, KitCodePage::Big5, KitCodePage::EucJp};

// Detection is sure of a code page with at least this confidence (ICU's 0-100)
// and this much more than any other candidate.
constexpr int kSureConfidence = 40;
constexpr int kSureMargin = 20;

// glibc's names of each code page's converter; the second is tried where a
// trimmed set of converters lacks the first. UTF-8 is decoded here.
constexpr std::array<std::array<const char*, 2>, kPageCount> kIconvNames = {{
    {nullptr, nullptr},
    {"CP932", "SHIFT_JIS"},
    {"GB18030", "GBK"},
    {"CP950", "BIG5"},
    {"WINDOWS-1252", "CP1252"},
    {"EUC-JP", "EUCJP"},
}};

// One converter per code page and thread, opened at first use.
struct Converters {
  std::array<iconv_t, kPageCount> cd;
  std::array<bool, kPageCount> tried{};
  Converters() { cd.fill(iconv_t(-1)); }
  ~Converters() {
    for (iconv_t c : cd) {
      if (c != iconv_t(-1)) iconv_close(c);
    }
  }
  Converters(const Converters&) = delete;
  Converters& operator=(const Converters&) = delete;

  iconv_t Get(KitCodePage page) {
    const int i = int(page);
    if (!tried[i]) {
      tried[i] = true;
      for (const char* name : kIconvNames[i]) {
        if (cd[i] == iconv_t(-1) && name) cd[i] = iconv_open("UTF-16LE", name);
      }
    }
    if (cd[i] != iconv_t(-1)) iconv(cd[i], nullptr, nullptr, nullptr, nullptr);  // a fresh start
    return cd[i];
  }
};

thread_local Converters tConverters;

// Appends the text of the bytes in a code page; false when a sequence is not of it.
bool AppendDecoded(const char* bytes, std::size_t len, KitCodePage page, std::u16string& out) {
  if (page == KitCodePage::Utf8) {
    out += KitUtf8To16(std::string(bytes, len));
    return KitIsUtf8(bytes, len);
  }
  iconv_t cd = tConverters.Get(page);
  if (cd == iconv_t(-1)) {
    // Without a converter, keep the ASCII and mark the rest as unreadable.
    bool clean = true;
    for (std::size_t i = 0; i < len; ++i) {
      const unsigned char c = static_cast<unsigned char>(bytes[i]);
      out += c < 0x80 ? char16_t(c) : kReplacement;
      if (c >= 0x80) clean = false;
    }
    return clean;
  }
  char* in = const_cast<char*>(bytes);
  std::size_t inLeft = len;
  bool clean = true;
  char buf[1024];
  while (inLeft > 0) {
    char* o = buf;
    std::size_t oLeft = sizeof buf;
    const std::size_t r = iconv(cd, &in, &inLeft, &o, &oLeft);
    const int why = errno;
    const std::size_t produced = sizeof buf - oLeft;
    for (std::size_t k = 0; k + 1 < produced; k += 2) {
      out += char16_t(static_cast<unsigned char>(buf[k]) | (static_cast<unsigned char>(buf[k + 1]) << 8));
    }
    if (r != std::size_t(-1)) break;
    if (why == E2BIG) continue;
    out += kReplacement;
    clean = false;
    if (why == EINVAL) break;  // the last character is cut short: the rest is that character
    // A sequence the code page does not have: mark it and go on past its first byte.
    ++in;
    --inLeft;
  }
  return clean;
}

// Bytes of the character of the code page that starts at s[i] (1 for ASCII
// and for Windows-1252); n bytes are there.
std::size_t CharWidth(KitCodePage page, const unsigned char* s, std::size_t i, std::size_t n) {
  const unsigned c = s[i];
  switch (page) {
    case KitCodePage::EucJp:
      return c == 0x8F ? 3 : c == 0x8E || (c >= 0xA1 && c <= 0xFE) ? 2 : 1;
    case KitCodePage::Cp932:
      return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC) ? 2 : 1;
    case KitCodePage::Gb18030:
      if (c < 0x81 || c > 0xFE) return 1;
      return i + 1 < n && s[i + 1] >= 0x30 && s[i + 1] <= 0x39 ? 4 : 2;
    case KitCodePage::Big5:
      return c >= 0x81 && c <= 0xFE ? 2 : 1;
    default:
      return 1;
  }
}

// Whether a two-byte character of the code page is a stray byte inside an
// ASCII word with the letter after it ("Pi\xF1ata" read as "Pi" + one
// ideograph + "ta"): ASCII letters before it and after it, and its second
// byte one too. A player's text puts a double-byte character between ASCII
// letters on both sides almost never.
bool SwallowsALetter(const char* bytes, std::size_t len, KitCodePage page) {
  const auto* s = reinterpret_cast<const unsigned char*>(bytes);
  for (std::size_t i = 0; i < len;) {
    const std::size_t w = CharWidth(page, s, i, len);
    if (w == 2 && i > 0 && i + 2 < len && IsAsciiLetter(s[i - 1]) && IsAsciiLetter(s[i + 1]) && IsAsciiLetter(s[i + 2])) {
      return true;
    }
    i += w;
  }
  return false;
}

bool HasPrivateUse(std::u16string_view text) {
  return std::any_of(text.begin(), text.end(), [](char16_t c) { return c >= 0xE000 && c <= 0xF8FF; });
}

// An ideograph of a reading: the byte its character starts at, and its
// weight in the language of the reading's code page.
struct HanMark {
  std::uint32_t at;
  std::int8_t weight;
};

// The text read in one code page, line by line, and whether it reads cleanly:
// no bad or cut sequence, no private-use character (the user-defined rows of
// CP932, GB18030 and Big5) and no ASCII letter swallowed by a stray byte. A
// clean double-byte reading also marks its ideographs; reading stops at the
// first line that is not clean, as nothing more is asked of such a reading.
struct Reading {
  std::u16string text;
  bool clean = true;
  std::vector<HanMark> han;
};

// Marks the ideographs of a clean line read in a double-byte code page: each
// character of the code page is one character of the text.
void MarkHan(const char* line, std::size_t len, std::size_t at, KitCodePage page, const std::u16string& text,
             std::size_t from, std::vector<HanMark>& marks) {
  const auto* s = reinterpret_cast<const unsigned char*>(line);
  const KitHanScript script = KitHanScriptOf(page);
  std::size_t u = from;
  for (std::size_t i = 0; i < len && u < text.size();) {
    const char16_t c = text[u];
    if (KitHanLevel(c, script) >= 0) marks.push_back({std::uint32_t(at + i), std::int8_t(KitHanWeight(c, script))});
    u += c >= 0xD800 && c <= 0xDBFF && u + 1 < text.size() ? 2 : 1;
    i += CharWidth(page, s, i, len);
  }
}

Reading ReadLines(const char* bytes, std::size_t len, KitCodePage page) {
  Reading r;
  const bool doubleByte = page != KitCodePage::Utf8 && page != KitCodePage::Cp1252;
  std::size_t start = 0;
  while (start < len) {
    const void* lf = std::memchr(bytes + start, '\n', len - start);
    const std::size_t end = lf ? std::size_t(static_cast<const char*>(lf) - bytes) : len;
    const std::size_t from = r.text.size();
    r.clean = AppendDecoded(bytes + start, end - start, page, r.text) &&
              !HasPrivateUse(std::u16string_view(r.text).substr(from)) && !SwallowsALetter(bytes + start, end - start, page);
    if (!r.clean) return r;
    if (doubleByte) MarkHan(bytes + start, end - start, start, page, r.text, from, r.han);
    r.text += u'\n';
    start = end + 1;
  }
  return r;
}

// How the ideographs two readings both have at the same bytes weigh: a's
// weights less b's, and how many there are. Bytes that one reads as kana and
// the other as ideographs (the kana rows of EUC-JP are common hanzi in Big5)
// do not count.
struct HanComparison {
  int lead = 0;
  int count = 0;
};

HanComparison CompareHan(const Reading& a, const Reading& b) {
  HanComparison c;
  std::size_t i = 0, j = 0;
  while (i < a.han.size() && j < b.han.size()) {
    if (a.han[i].at < b.han[j].at) {
      ++i;
    } else if (b.han[j].at < a.han[i].at) {
      ++j;
    } else {
      c.lead += a.han[i++].weight - b.han[j++].weight;
      ++c.count;
    }
  }
  return c;
}

// The code page of a name ICU's detection gives; false for one outside the four.
bool PageOfCharset(const char* name, KitCodePage& page) {
  if (!name) return false;
  if (std::strcmp(name, "Shift_JIS") == 0) page = KitCodePage::Cp932;
  else if (std::strcmp(name, "GB18030") == 0) page = KitCodePage::Gb18030;
  else if (std::strcmp(name, "Big5") == 0) page = KitCodePage::Big5;
  // ICU says ISO-8859-1 for Western text without the bytes 0x80-0x9F, which
  // Windows-1252 reads the same.
  else if (std::strcmp(name, "ISO-8859-1") == 0 || std::strcmp(name, "windows-1252") == 0) page = KitCodePage::Cp1252;
  else if (std::strcmp(name, "EUC-JP") == 0) page = KitCodePage::EucJp;
  else return false;
  return true;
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

// The player's words for a code page the game does not read; null for one it reads or does not know.
const char* UnreadCharsetWords(const char* name) {
  if (!name) return nullptr;
  for (const UnreadCharset& c : kUnreadCharsets) {
    if (std::strcmp(name, c.icuName) == 0) return c.words;
  }
  return nullptr;
}

// Calls onStretch(bytes, n, utf8) for each multi-byte UTF-8 character (utf8
// true) and each stretch of other bytes between them (ASCII and the bytes
// that start no character), in order.
template <typename OnStretch>
void ForEachStretch(const char* bytes, std::size_t len, OnStretch onStretch) {
  std::size_t start = 0, i = 0;
  while (i < len) {
    const std::size_t n = KitUtf8CharLength(bytes + i, len - i);
    if (n == 0) {
      ++i;
      continue;
    }
    if (i > start) onStretch(bytes + start, i - start, false);
    onStretch(bytes + i, n, true);
    i += n;
    start = i;
  }
  if (len > start) onStretch(bytes + start, len - start, false);
}

struct Candidate {
  bool known;               // a code page the game reads
  KitCodePage page;         // when known
  const char* unreadWords;  // when not known: the player's words for it, if it is a code page
  int confidence;
};

// ICU's candidates for the text, likeliest first (none when ICU fails).
int DetectCandidates(const char* bytes, std::size_t len, Candidate* out, int max) {
  UErrorCode status = U_ZERO_ERROR;
  UCharsetDetector* detector = ucsdet_open(&status);
  if (U_FAILURE(status) || !detector) return 0;
  int n = 0;
  ucsdet_setText(detector, bytes, int32_t(len), &status);
  int32_t found = 0;
  const UCharsetMatch** matches = U_SUCCESS(status) ? ucsdet_detectAll(detector, &found, &status) : nullptr;
  for (int32_t i = 0; matches && U_SUCCESS(status) && i < found && n < max; ++i) {
    Candidate c{};
    const char* name = ucsdet_getName(matches[i], &status);
    c.known = PageOfCharset(name, c.page);
    c.unreadWords = c.known ? nullptr : UnreadCharsetWords(name);
    c.confidence = ucsdet_getConfidence(matches[i], &status);
    if (U_SUCCESS(status)) out[n++] = c;
  }
  ucsdet_close(detector);
  return n;
}

}  // namespace

const char* KitCodePageName(KitCodePage page) {
  switch (page) {
    case KitCodePage::Utf8: return "UTF-8";
    case KitCodePage::Cp932: return "CP932";
    case KitCodePage::Gb18030: return "GB18030";
    case KitCodePage::Big5: return "Big5";
    case KitCodePage::Cp1252: return "Windows-1252";
    case KitCodePage::EucJp: return "EUC-JP";
  }
  return "?";
}

KitCodePage KitDetectCodePage(const char* bytes, std::size_t len, KitCodePage fallback, const char** unread,
                              KitCodePage hint) {
  if (unread) *unread = nullptr;
  if (fallback == KitCodePage::Utf8) fallback = KitCodePage::Cp932;
  if (!bytes || len == 0) return hint != KitCodePage::Utf8 ? hint : fallback;
  if (len > kKitCodePageSampleBytes) {
    // Whole lines only, so no character is cut at the sample's end.
    len = kKitCodePageSampleBytes;
    while (len > 0 && bytes[len - 1] != '\n') --len;
    if (len == 0) len = kKitCodePageSampleBytes;
  }

  // Each code page's reading of the text and what its characters say of it, found when first asked.
  std::array<std::optional<Reading>, kPageCount> readings;
  std::array<std::optional<KitSense>, kPageCount> senses;
  auto reading = [&](KitCodePage page) -> const Reading& {
    std::optional<Reading>& r = readings[int(page)];
    if (!r) r = ReadLines(bytes, len, page);
    return *r;
  };
  auto readsCleanly = [&](KitCodePage page) { return reading(page).clean; };
  auto sense = [&](KitCodePage page) -> const KitSense& {
    std::optional<KitSense>& s = senses[int(page)];
    if (!s) s = KitSenseOf(reading(page).text, KitHanScriptOf(page));
    return *s;
  };

  Candidate candidates[64];
  const int n = DetectCandidates(bytes, len, candidates, 64);
  // The likeliest code page the game reads that reads the text cleanly, and
  // the likeliest other candidate (one the game does not read, or another
  // that reads it cleanly); the likeliest of them all comes first of the two.
  // ICU likes EUC-JP for any Japanese text (GB18030 holds the kana in the
  // same rows), so an EUC-JP reading that a few bytes break still speaks
  // against the others: it stays a rival.
  auto counts = [&](const Candidate& c) { return !c.known || c.page == KitCodePage::EucJp || readsCleanly(c.page); };
  int best = -1, rival = -1;
  for (int i = 0; i < n; ++i) {
    const Candidate& c = candidates[i];
    if (!counts(c)) continue;
    const bool clean = !c.known || readsCleanly(c.page);
    if (best < 0 && c.known && clean) {
      best = i;
    } else if (rival < 0 && (!c.known || !clean || best < 0 || c.page != candidates[best].page)) {
      rival = i;
    }
    if (best >= 0 && rival >= 0) break;
  }
  auto sure = [&](int of, int over) {
    const int rivalConfidence = over >= 0 ? candidates[over].confidence : 0;
    return candidates[of].confidence >= kSureConfidence && candidates[of].confidence - rivalConfidence >= kSureMargin;
  };
  const bool sureOfBest = best >= 0 && sure(best, rival);
  if (sureOfBest && candidates[best].page == KitCodePage::Cp1252) return KitCodePage::Cp1252;

  // The double-byte reading whose ideographs are the commonest in its
  // language, where they lead those every other clean reading has at the
  // same bytes. CP932 cuts bytes into characters otherwise than the others
  // (its kana take one byte): where it and another share too few ideographs,
  // the two readings are weighed whole.
  for (KitCodePage page : kDoubleByte) {
    if (!readsCleanly(page) || sense(page).han < kKitHanJudged || !KitMakesSense(sense(page))) continue;
    bool leads = true;
    for (KitCodePage other : kDoubleByte) {
      if (!leads || other == page || !readsCleanly(other)) continue;
      const HanComparison c = CompareHan(reading(page), reading(other));
      if (c.count >= kKitHanJudged) {
        leads = c.lead >= kKitHanLead;
      } else {
        leads = (page == KitCodePage::Cp932 || other == KitCodePage::Cp932) &&
                sense(page).score - sense(other).score >= kKitHanLead;
      }
    }
    if (leads) return page;
  }
  if (sureOfBest) return candidates[best].page;

  // Sure of one the game does not read, above every other candidate, over
  // enough bytes, and no code page the game reads makes sense of them: the
  // player hears of it, and the language decides.
  if (unread && rival >= 0 && (best < 0 || rival < best) && candidates[rival].unreadWords) {
    int next = -1;
    for (int i = rival + 1; i < n && next < 0; ++i) {
      if (counts(candidates[i])) next = i;
    }
    const std::size_t beyondAscii = std::size_t(
        std::count_if(bytes, bytes + len, [](char c) { return static_cast<unsigned char>(c) >= 0x80; }));
    bool anyMakesSense = false;
    for (int p = 1; p < kPageCount && !anyMakesSense; ++p) {
      anyMakesSense = readsCleanly(KitCodePage(p)) && KitMakesSense(sense(KitCodePage(p)));
    }
    if (sure(rival, next) && beyondAscii >= kKitUnreadBytes && !anyMakesSense) *unread = candidates[rival].unreadWords;
  }
  // A Western game has no say between the double-byte code pages: text ICU
  // is sure is in one of two of them goes to the likelier.
  if (best >= 0 && fallback == KitCodePage::Cp1252 && candidates[best].page != KitCodePage::Cp1252 &&
      candidates[best].confidence >= kSureConfidence && rival > best && candidates[rival].known &&
      candidates[rival].page != KitCodePage::Cp1252 && readsCleanly(candidates[rival].page)) {
    return candidates[best].page;
  }
  // Unsure: what the rest of the file points to, then the player's language,
  // unless its code page cannot read the text. Japanese text points to both
  // its code pages: the one whose reading makes more sense.
  if (hint == KitCodePage::Cp932 || hint == KitCodePage::EucJp) {
    const bool cp932 = readsCleanly(KitCodePage::Cp932), eucJp = readsCleanly(KitCodePage::EucJp);
    if (cp932 && eucJp) {
      return sense(KitCodePage::EucJp).score > sense(KitCodePage::Cp932).score ? KitCodePage::EucJp : KitCodePage::Cp932;
    }
    if (cp932 || eucJp) return cp932 ? KitCodePage::Cp932 : KitCodePage::EucJp;
  } else if (hint != KitCodePage::Utf8 && readsCleanly(hint)) {
    return hint;
  }
  if (readsCleanly(fallback)) return fallback;
  if (best >= 0) return candidates[best].page;
  // Too few bytes for the detection to name one (a stray letter): the first
  // code page that reads them, the double-byte ones first, which a stray byte
  // rarely suits.
  for (KitCodePage page : kDoubleByte) {
    if (readsCleanly(page)) return page;
  }
  return readsCleanly(KitCodePage::Cp1252) ? KitCodePage::Cp1252 : fallback;
}

std::u16string KitCodePageToWide(const char* bytes, std::size_t len, KitCodePage page, bool* clean) {
  std::u16string out;
  bool ok = true;
  if (bytes && len > 0) ok = AppendDecoded(bytes, len, page, out);
  if (clean) *clean = ok;
  return out;
}

std::size_t KitCodePageCut(const char* bytes, std::size_t len, std::size_t limit, KitCodePage page) {
  if (len <= limit) return len;
  const auto* s = reinterpret_cast<const unsigned char*>(bytes);
  switch (page) {
    case KitCodePage::Utf8: {
      std::size_t cut = limit;
      while (cut > 0 && (s[cut] & 0xC0) == 0x80) --cut;
      return cut;
    }
    case KitCodePage::Cp1252:
      return limit;
    default:
      break;
  }
  // The double-byte code pages: a lead byte takes the next one with it; in
  // GB18030 a lead byte before a digit starts a four-byte character, in
  // EUC-JP 0x8F starts a three-byte one.
  std::size_t i = 0;
  while (i < limit) {
    const std::size_t w = CharWidth(page, s, i, len);
    if (i + w > limit) break;
    i += w;
  }
  return i;
}

bool KitIsMostlyUtf8(const char* bytes, std::size_t len) {
  std::size_t good = 0, bad = 0;
  if (bytes) {
    ForEachStretch(bytes, len, [&](const char* b, std::size_t n, bool utf8) {
      if (utf8) {
        ++good;
        return;
      }
      for (std::size_t k = 0; k < n; ++k) bad += static_cast<unsigned char>(b[k]) >= 0x80 ? 1 : 0;
    });
  }
  return good > 0 && good >= kKitMostlyUtf8Ratio * bad;
}

std::u16string KitMixedToWide(const char* bytes, std::size_t len, KitCodePage page, bool* clean) {
  std::u16string out;
  bool ok = true;
  if (bytes) {
    ForEachStretch(bytes, len, [&](const char* b, std::size_t n, bool utf8) {
      ok = AppendDecoded(b, n, utf8 ? KitCodePage::Utf8 : page, out) && ok;
    });
  }
  if (clean) *clean = ok;
  return out;
}

std::string KitNonUtf8Stretches(const char* bytes, std::size_t len) {
  std::string out;
  if (bytes) {
    ForEachStretch(bytes, len, [&](const char* b, std::size_t n, bool utf8) {
      if (utf8) return;
      out.append(b, n);
      out += '\n';
    });
  }
  return out;
}
