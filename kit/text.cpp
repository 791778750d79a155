// Wide text: UTF-16 helpers, UTF-8 <-> UTF-16 conversion, narrow text in the
// user's code page, and printf into UTF-16 buffers.
//
// The game keeps its text as UTF-16, as it did on Windows. Conversions never
// write past the buffer they are given and never cut a character in half, so
// a name that does not fit comes out shorter, not broken.
#include "kit/text.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "kit/internal.h"

using kit::DecodeUtf16;

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one UTF-8 character at s[i] (n bytes available). Returns the code
// point and advances i; malformed input (bad lead, bad continuation, overlong
// form, surrogate, beyond U+10FFFF, cut short) gives U+FFFD and skips one byte,
// so the decoder always makes progress.
char32_t DecodeUtf8(const unsigned char* s, std::size_t n, std::size_t& i, bool* bad) {
  unsigned c = s[i];
  if (c < 0x80) { ++i; return c; }
  int len;
  char32_t cp;
  char32_t min;
  if (c >= 0xC2 && c <= 0xDF) { len = 2; cp = c & 0x1F; min = 0x80; }
  else if (c >= 0xE0 && c <= 0xEF) { len = 3; cp = c & 0x0F; min = 0x800; }
  else if (c >= 0xF0 && c <= 0xF4) { len = 4; cp = c & 0x07; min = 0x10000; }
  else { ++i; if (bad) *bad = true; return kReplacement; }
  if (i + len > n) { ++i; if (bad) *bad = true; return kReplacement; }
  for (int k = 1; k < len; ++k) {
    unsigned cc = s[i + k];
    if ((cc & 0xC0) != 0x80) { ++i; if (bad) *bad = true; return kReplacement; }
    cp = (cp << 6) | (cc & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    if (bad) *bad = true;
    return kReplacement;
  }
  i += len;
  return cp;
}

int Utf16Units(char32_t cp) { return cp >= 0x10000 ? 2 : 1; }

void PutUtf16(char32_t cp, char16_t* out) {
  if (cp >= 0x10000) {
    cp -= 0x10000;
    out[0] = char16_t(0xD800 + (cp >> 10));
    out[1] = char16_t(0xDC00 + (cp & 0x3FF));
  } else {
    out[0] = char16_t(cp);
  }
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

bool IsValidUtf8(const char* bytes, std::size_t len) {
  const auto* s = reinterpret_cast<const unsigned char*>(bytes);
  std::size_t i = 0;
  bool bad = false;
  while (i < len && !bad) DecodeUtf8(s, len, i, &bad);
  return !bad;
}

// ---- KitVFormat16 output ------------------------------------------------------

// Appends UTF-8 text into a bounded UTF-16 buffer; stops for good at the first
// character that does not fit, so output is cut only between whole characters.
struct Out16 {
  char16_t* dst;
  std::size_t cap;
  std::size_t n = 0;
  bool full = false;

  void PutChar(char32_t cp) {
    if (full) return;
    int units = Utf16Units(cp);
    if (n + units > cap - 1) { full = true; return; }
    PutUtf16(cp, dst + n);
    n += units;
  }
  void PutUtf8(const char* s, std::size_t len) {
    const auto* u = reinterpret_cast<const unsigned char*>(s);
    std::size_t i = 0;
    while (i < len && !full) PutChar(DecodeUtf8(u, len, i, nullptr));
  }
  void Pad(int count) {
    for (int k = 0; k < count; ++k) PutChar(U' ');
  }
};

// %s / %ls with width and precision counted in characters (not bytes), which
// is what a caller lining up text means.
void PutString(Out16& out, const char* s8, const char16_t* s16, bool left, int width, int precision) {
  if (!s8 && !s16) s8 = "(null)";
  // Count the characters that will be written.
  int chars = 0;
  if (s8) {
    const auto* u = reinterpret_cast<const unsigned char*>(s8);
    std::size_t len = std::strlen(s8), i = 0;
    while (i < len && (precision < 0 || chars < precision)) { DecodeUtf8(u, len, i, nullptr); ++chars; }
  } else {
    std::size_t len = KitStrLen16(s16), i = 0;
    while (i < len && (precision < 0 || chars < precision)) { DecodeUtf16(s16, i, len); ++chars; }
  }
  if (!left && width > chars) out.Pad(width - chars);
  if (s8) {
    const auto* u = reinterpret_cast<const unsigned char*>(s8);
    std::size_t len = std::strlen(s8), i = 0;
    for (int k = 0; k < chars; ++k) out.PutChar(DecodeUtf8(u, len, i, nullptr));
  } else {
    std::size_t len = KitStrLen16(s16), i = 0;
    for (int k = 0; k < chars; ++k) out.PutChar(DecodeUtf16(s16, i, len));
  }
  if (left && width > chars) out.Pad(width - chars);
}

}  // namespace

char32_t kit::DecodeUtf16(const char16_t* s, std::size_t& i, std::size_t n) {
  char16_t u = s[i++];
  if (u >= 0xD800 && u <= 0xDBFF) {
    if (i < n && s[i] >= 0xDC00 && s[i] <= 0xDFFF) {
      char32_t cp = 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(s[i]) - 0xDC00);
      ++i;
      return cp;
    }
    return kReplacement;
  }
  if (u >= 0xDC00 && u <= 0xDFFF) return kReplacement;
  return u;
}

std::size_t KitStrLen16(const char16_t* s) {
  if (!s) return 0;
  std::size_t n = 0;
  while (s[n]) ++n;
  return n;
}

std::size_t KitStrCopy16(char16_t* dst, std::size_t cap, const char16_t* src) {
  if (!dst || cap == 0) return 0;
  std::size_t n = 0;
  if (src) {
    while (n + 1 < cap && src[n]) ++n;
    // Never leave half a surrogate pair at the cut.
    if (src[n] && n > 0 && src[n - 1] >= 0xD800 && src[n - 1] <= 0xDBFF) --n;
    std::memmove(dst, src, n * sizeof(char16_t));
  }
  dst[n] = 0;
  return n;
}

int KitStrCmp16(const char16_t* a, const char16_t* b) {
  if (!a) a = u"";
  if (!b) b = u"";
  while (*a && *a == *b) { ++a; ++b; }
  unsigned ua = *a, ub = *b;
  return ua < ub ? -1 : (ua > ub ? 1 : 0);
}

std::u16string KitUtf8To16(const std::string& s) {
  std::u16string out;
  out.reserve(s.size());
  const auto* u = reinterpret_cast<const unsigned char*>(s.data());
  std::size_t i = 0;
  char16_t pair[2];
  while (i < s.size()) {
    char32_t cp = DecodeUtf8(u, s.size(), i, nullptr);
    PutUtf16(cp, pair);
    out.append(pair, Utf16Units(cp));
  }
  return out;
}

std::size_t KitUtf8To16(const char* s, char16_t* dst, std::size_t cap) {
  if (!dst || cap == 0) return 0;
  Out16 out{dst, cap};
  if (s) out.PutUtf8(s, std::strlen(s));
  dst[out.n] = 0;
  return out.n;
}

std::string KitUtf16To8(const char16_t* s) {
  std::string out;
  if (!s) return out;
  std::size_t n = KitStrLen16(s), i = 0;
  out.reserve(n);
  while (i < n) AppendUtf8(out, DecodeUtf16(s, i, n));
  return out;
}

std::string KitUtf16To8(const std::u16string& s) {
  std::string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) AppendUtf8(out, DecodeUtf16(s.data(), i, s.size()));
  return out;
}

bool KitIsUtf8(const char* bytes, std::size_t len, bool cutEndAllowed) {
  if (!bytes) return true;
  if (cutEndAllowed) {
    // A lead byte and fewer continuation bytes than it announces, at the end: left out.
    const auto* s = reinterpret_cast<const unsigned char*>(bytes);
    std::size_t back = 0;
    while (back < 3 && back < len && (s[len - 1 - back] & 0xC0) == 0x80) ++back;
    if (back < len) {
      const unsigned lead = s[len - 1 - back];
      const std::size_t need = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 && lead <= 0xEF ? 3 : lead >= 0xC2 && lead <= 0xDF ? 2 : 1;
      if (need > back + 1) len -= back + 1;
    }
  }
  return IsValidUtf8(bytes, len);
}

std::size_t KitUtf8CharLength(const char* bytes, std::size_t len) {
  if (!bytes || len == 0 || static_cast<unsigned char>(bytes[0]) < 0x80) return 0;
  std::size_t i = 0;
  bool bad = false;
  DecodeUtf8(reinterpret_cast<const unsigned char*>(bytes), len, i, &bad);
  return bad ? 0 : i;
}

std::u16string KitNarrowToWide(const char* bytes, std::size_t len) {
  if (!bytes || len == 0) return {};
  if (IsValidUtf8(bytes, len)) return KitUtf8To16(std::string(bytes, len));
  return KitCodePageToWide(bytes, len, KitCodePage::Cp932);
}

int KitFormat16(char16_t* dst, std::size_t cap, const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  int units = KitVFormat16(dst, cap, fmt, ap);
  va_end(ap);
  return units;
}

int KitVFormat16(char16_t* dst, std::size_t cap, const char* fmt, va_list args) {
  if (!dst || cap == 0) return -1;
  Out16 out{dst, cap};
  if (!fmt) { dst[0] = 0; return -1; }
  va_list ap;
  va_copy(ap, args);
  const char* p = fmt;
  bool ok = true;
  while (*p && ok) {
    if (*p != '%') {
      const char* q = p;
      while (*q && *q != '%') ++q;
      out.PutUtf8(p, std::size_t(q - p));
      p = q;
      continue;
    }
    const char* directiveStart = p++;
    if (*p == '%') { out.PutChar(U'%'); ++p; continue; }
    // Flags, width, precision, length: collected into a directive for snprintf.
    bool left = false;
    while (*p && std::strchr("-+ #0", *p)) { if (*p == '-') left = true; ++p; }
    int width = -1, precision = -1;
    bool starWidth = false, starPrec = false;
    if (*p == '*') { starWidth = true; ++p; }
    else { if (*p >= '0' && *p <= '9') width = 0; while (*p >= '0' && *p <= '9') { width = width * 10 + (*p - '0'); if (width > 4096) width = 4096; ++p; } }
    if (*p == '.') {
      ++p;
      precision = 0;
      if (*p == '*') { starPrec = true; ++p; }
      else while (*p >= '0' && *p <= '9') { precision = precision * 10 + (*p - '0'); if (precision > 4096) precision = 4096; ++p; }
    }
    char lenMod[3] = {0, 0, 0};
    if (*p == 'h' || *p == 'l') {
      lenMod[0] = *p++;
      if (*p == lenMod[0]) lenMod[1] = *p++;
    } else if (*p == 'z' || *p == 'j' || *p == 't' || *p == 'L') {
      lenMod[0] = *p++;
    }
    char conv = *p;
    if (!conv) { ok = false; break; }
    ++p;
    // A length that does not suit the conversion would read the argument as
    // the wrong type: refuse the format instead.
    const bool isInteger = std::strchr("diuxXo", conv) != nullptr;
    const bool isFloat = std::strchr("fFeEgGaA", conv) != nullptr;
    const bool isText = conv == 'c' || conv == 's';
    if ((isInteger && lenMod[0] == 'L') || (isFloat && lenMod[0] && lenMod[0] != 'l' && lenMod[0] != 'L') ||
        (isFloat && lenMod[1]) || (isText && lenMod[0] && (lenMod[0] != 'l' || lenMod[1]))) {
      ok = false;
      break;
    }
    if (starWidth) { width = va_arg(ap, int); if (width < 0) { left = true; width = -width; } if (width > 4096) width = 4096; }
    if (starPrec) { precision = va_arg(ap, int); if (precision < 0) precision = -1; }

    // The directive as written, with any '*' already consumed: rebuild it with numbers.
    char directive[64];
    {
      std::size_t k = 0;
      directive[k++] = '%';
      for (const char* f = directiveStart + 1; f < p && k < 8 && std::strchr("-+ #0", *f); ++f) directive[k++] = *f;
      if (width >= 0) k += std::size_t(snprintf(directive + k, sizeof directive - k, "%d", width));
      if (precision >= 0) k += std::size_t(snprintf(directive + k, sizeof directive - k, ".%d", precision));
      for (int m = 0; m < 2 && lenMod[m]; ++m) directive[k++] = lenMod[m];
      directive[k++] = conv;
      directive[k] = 0;
    }
    char tmp[4200];
    int r = 0;
    switch (conv) {
      case 'd': case 'i':
        if (lenMod[0] == 'l' && lenMod[1] == 'l') r = snprintf(tmp, sizeof tmp, directive, va_arg(ap, long long));
        else if (lenMod[0] == 'l') r = snprintf(tmp, sizeof tmp, directive, va_arg(ap, long));
        else if (lenMod[0] == 'z' || lenMod[0] == 't' || lenMod[0] == 'j') r = snprintf(tmp, sizeof tmp, directive, va_arg(ap, long long));
        else r = snprintf(tmp, sizeof tmp, directive, va_arg(ap, int));
        break;
      case 'u': case 'x': case 'X': case 'o':
        if (lenMod[0] == 'l' && lenMod[1] == 'l') r = snprintf(tmp, sizeof tmp, directive, va_arg(ap, unsigned long long));
        else if (lenMod[0] == 'l') r = snprintf(tmp, sizeof tmp, directive, va_arg(ap, unsigned long));
        else if (lenMod[0] == 'z' || lenMod[0] == 't' || lenMod[0] == 'j') r = snprintf(tmp, sizeof tmp, directive, va_arg(ap, unsigned long long));
        else r = snprintf(tmp, sizeof tmp, directive, va_arg(ap, unsigned));
        break;
      case 'f': case 'F': case 'e': case 'E': case 'g': case 'G': case 'a': case 'A':
        if (lenMod[0] == 'L') r = snprintf(tmp, sizeof tmp, directive, va_arg(ap, long double));
        else r = snprintf(tmp, sizeof tmp, directive, va_arg(ap, double));
        break;
      case 'c': {
        // %c and %lc take a character code; wide characters come out as themselves.
        int ch = va_arg(ap, int);
        char32_t cp = char32_t(unsigned(ch));
        if (lenMod[0] != 'l') cp &= 0xFF;
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
        if (!left && width > 1) out.Pad(width - 1);
        out.PutChar(cp);
        if (left && width > 1) out.Pad(width - 1);
        continue;
      }
      case 's':
        if (lenMod[0] == 'l') PutString(out, nullptr, va_arg(ap, const char16_t*), left, width, precision);
        else PutString(out, va_arg(ap, const char*), nullptr, left, width, precision);
        continue;
      case 'p':
        r = snprintf(tmp, sizeof tmp, "%p", va_arg(ap, void*));
        break;
      default:
        // %n and anything unknown: refuse the format rather than guess the argument.
        ok = false;
        continue;
    }
    if (r < 0) { ok = false; continue; }
    out.PutUtf8(tmp, std::size_t(r) < sizeof tmp ? std::size_t(r) : sizeof tmp - 1);
  }
  va_end(ap);
  if (!ok) { dst[0] = 0; return -1; }
  dst[out.n] = 0;
  return int(out.n);
}
