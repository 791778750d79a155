// A player's own text files in the code page their editor saved them in:
// how each code page's bytes decode, where a line of one may be cut, and how a
// UTF-8 file with a few bytes of another code page is read.
//
// A question file written on a Windows machine without a byte-order mark and
// not in UTF-8 is in the code page of that machine: CP932 on a Japanese one,
// GB18030 (GBK) on a Simplified Chinese one, Big5 on a Traditional Chinese one,
// Windows-1252 on a Western one; EUC-JP comes from Unix machines and old web
// pages. Which one a text is in is found in kit/text_code_page_detect.cpp;
// iconv does the conversion.
//
// A UTF-8 file may hold a few bytes of another code page: a question pasted
// from an old document, a letter typed on another machine. Such a file stays
// UTF-8, and only the bytes between its UTF-8 characters are read in a code page.
//
// Big5 is read as Taiwanese Windows and Hong Kong's tools write it
// (kit/text_big5.cpp).
//
// A byte sequence a code page has no character for is one mark (U+FFFD), and
// where its bytes have the shape of a character, they go with it: the
// character after it is read as it was written.
#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <string>

#include "kit/text_internal.h"

namespace {

constexpr char16_t kReplacement = 0xFFFD;
constexpr int kConverterCount = kit::kHkscsConverter + 1;

// glibc's names of each converter; the second is tried where a trimmed set of
// converters lacks the first. UTF-8 is decoded here.
constexpr std::array<std::array<const char*, 2>, kConverterCount> kIconvNames = {{
    {nullptr, nullptr},
    {"CP932", "SHIFT_JIS"},
    {"GB18030", "GBK"},
    {"CP950", "BIG5"},
    {"WINDOWS-1252", "CP1252"},
    {"EUC-JP", "EUCJP"},
    {"BIG5-HKSCS", "BIG5HKSCS"},
}};

// One converter of each kind per thread, opened at first use.
struct Converters {
  std::array<iconv_t, kConverterCount> cd;
  std::array<bool, kConverterCount> tried{};
  Converters() { cd.fill(iconv_t(-1)); }
  ~Converters() {
    for (iconv_t c : cd) {
      if (c != iconv_t(-1)) iconv_close(c);
    }
  }
  Converters(const Converters&) = delete;
  Converters& operator=(const Converters&) = delete;

  iconv_t Get(int i) {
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

bool InRange(unsigned b, unsigned lo, unsigned hi) { return b >= lo && b <= hi; }

}  // namespace

namespace kit {

bool HasCharacterShape(KitCodePage page, const unsigned char* s, std::size_t i, std::size_t n, std::size_t w) {
  if (w < 2 || i + w > n) return false;
  const unsigned lead = s[i], b = s[i + 1];
  switch (page) {
    case KitCodePage::Cp932:
      return InRange(b, 0x40, 0x7E) || InRange(b, 0x80, 0xFC);
    case KitCodePage::Gb18030:
      if (w == 4) return InRange(s[i + 2], 0x81, 0xFE) && InRange(s[i + 3], 0x30, 0x39);
      return InRange(b, 0x40, 0x7E) || InRange(b, 0x80, 0xFE);
    case KitCodePage::Big5:
    case KitCodePage::Big5KanaFirst:
      return InRange(b, 0x40, 0x7E) || InRange(b, 0xA1, 0xFE);
    case KitCodePage::EucJp:
      if (lead == 0x8E) return InRange(b, 0xA1, 0xDF);
      return InRange(b, 0xA1, 0xFE) && (w == 2 || InRange(s[i + 2], 0xA1, 0xFE));
    default:
      return false;
  }
}

bool AppendConverted(const char* bytes, std::size_t len, KitCodePage page, int converter, std::u16string& out) {
  iconv_t cd = tConverters.Get(converter);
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
  const auto* s = reinterpret_cast<const unsigned char*>(bytes);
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
    // A sequence the code page does not have: one mark, for the whole
    // character where the bytes have its shape, else for its first byte.
    const std::size_t at = len - inLeft;
    const std::size_t w = kit::CodePageCharWidth(page, s, at, len);
    const std::size_t skip = kit::HasCharacterShape(page, s, at, len, w) ? w : 1;
    in += skip;
    inLeft -= skip;
  }
  return clean;
}

bool HasPrivateUse(const std::u16string& text, std::size_t from) {
  return std::any_of(text.begin() + std::ptrdiff_t(from), text.end(), [](char16_t c) { return IsPrivateUse(c); });
}

}  // namespace kit

namespace {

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

}  // namespace

namespace kit {

std::size_t CodePageCharWidth(KitCodePage page, const unsigned char* s, std::size_t i, std::size_t n) {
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
    case KitCodePage::Big5KanaFirst:
      return c >= 0x81 && c <= 0xFE ? 2 : 1;
    default:
      return 1;
  }
}

bool AppendCodePageText(const char* bytes, std::size_t len, KitCodePage page, std::u16string& out) {
  if (page == KitCodePage::Utf8) {
    out += KitUtf8To16(std::string(bytes, len));
    return KitIsUtf8(bytes, len);
  }
  if (page == KitCodePage::Big5 || page == KitCodePage::Big5KanaFirst) {
    return AppendBig5(bytes, len, page == KitCodePage::Big5KanaFirst, out);
  }
  return AppendConverted(bytes, len, page, int(page), out);
}

}  // namespace kit

const char* KitCodePageName(KitCodePage page) {
  switch (page) {
    case KitCodePage::Utf8: return "UTF-8";
    case KitCodePage::Cp932: return "CP932";
    case KitCodePage::Gb18030: return "GB18030";
    case KitCodePage::Big5:
    case KitCodePage::Big5KanaFirst: return "Big5";
    case KitCodePage::Cp1252: return "Windows-1252";
    case KitCodePage::EucJp: return "EUC-JP";
  }
  return "?";
}

std::u16string KitCodePageToWide(const char* bytes, std::size_t len, KitCodePage page, bool* clean) {
  std::u16string out;
  bool ok = true;
  if (bytes && len > 0) ok = kit::AppendCodePageText(bytes, len, page, out);
  if (clean) *clean = ok;
  return out;
}

bool KitSomeCodePageReads(const char* bytes, std::size_t len) {
  if (!bytes) return true;
  std::u16string text;
  for (KitCodePage page : kKitReadCodePages) {
    text.clear();
    if (kit::AppendCodePageText(bytes, len, page, text) && !kit::HasPrivateUse(text, 0)) return true;
  }
  return false;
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
    const std::size_t w = kit::CodePageCharWidth(page, s, i, len);
    if (i + w > limit) break;
    i += w;
  }
  return i;
}

bool KitIsMostlyUtf8(const char* bytes, std::size_t len, std::size_t ratio) {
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
  return good > 0 && good >= ratio * bad;
}

std::u16string KitMixedToWide(const char* bytes, std::size_t len, KitCodePage page, bool* clean) {
  std::u16string out;
  bool ok = true;
  if (bytes) {
    ForEachStretch(bytes, len, [&](const char* b, std::size_t n, bool utf8) {
      ok = kit::AppendCodePageText(b, n, utf8 ? KitCodePage::Utf8 : page, out) && ok;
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
