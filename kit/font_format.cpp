// printf for the format-drawing calls (DrawFormatStringToHandle and friends).
//
// The game's formats are UTF-8 literals, but some arguments are its own
// UTF-16 strings (%ls), which the C library cannot print: wchar_t is 32-bit
// here. So each conversion is handed to snprintf on its own, with UTF-16
// arguments turned into UTF-8 first, and the finished UTF-8 line becomes
// UTF-16. Everything happens in fixed buffers on the stack.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "kit/font_internal.h"
#include "kit/text.h"

namespace kit::font {

namespace {

constexpr int kLineBytes = 4096;
constexpr int kArgBytes = 2048;

// Appends the UTF-8 form of cp; false when it does not fit.
bool PutUtf8(char* out, int cap, int* len, char32_t cp) {
  char buf[4];
  int n = 0;
  if (cp < 0x80) {
    buf[n++] = char(cp);
  } else if (cp < 0x800) {
    buf[n++] = char(0xC0 | (cp >> 6));
    buf[n++] = char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    buf[n++] = char(0xE0 | (cp >> 12));
    buf[n++] = char(0x80 | ((cp >> 6) & 0x3F));
    buf[n++] = char(0x80 | (cp & 0x3F));
  } else {
    buf[n++] = char(0xF0 | (cp >> 18));
    buf[n++] = char(0x80 | ((cp >> 12) & 0x3F));
    buf[n++] = char(0x80 | ((cp >> 6) & 0x3F));
    buf[n++] = char(0x80 | (cp & 0x3F));
  }
  if (*len + n >= cap) return false;
  std::memcpy(out + *len, buf, std::size_t(n));
  *len += n;
  return true;
}

// UTF-16 text as UTF-8, at most maxUnits code units of it (-1: all), cut between whole characters.
void Utf16ToUtf8(const char16_t* s, int maxUnits, char* out, int cap) {
  int len = 0;
  if (s) {
    int end = 0;
    while (s[end] && (maxUnits < 0 || end < maxUnits)) ++end;
    int pos = 0;
    while (pos < end && PutUtf8(out, cap, &len, NextChar16(s, end, &pos))) {
    }
  }
  out[len] = '\0';
}

struct Spec {
  char text[48];  // the conversion as snprintf gets it
  char length[3];
  char conv;
  bool precisionGiven;
  int precision;
};

// Parses one conversion after its '%'; *p is left after it. Widths and
// precisions given as '*' are taken from args and written out as numbers.
bool ParseSpec(const char** p, va_list& args, Spec& spec) {
  const char* s = *p;
  int n = 0;
  // Room is kept for the length modifier, the conversion and the terminator.
  auto put = [&](char c) {
    if (n < int(sizeof spec.text) - 5) spec.text[n++] = c;
  };
  auto putNumber = [&](int v) {
    char num[16];
    std::snprintf(num, sizeof num, "%d", v);
    for (const char* q = num; *q; ++q) put(*q);
  };
  put('%');
  while (*s && std::strchr("-+ #0", *s)) put(*s++);
  if (*s == '*') {
    putNumber(va_arg(args, int));
    ++s;
  } else {
    while (*s >= '0' && *s <= '9') put(*s++);
  }
  spec.precisionGiven = false;
  spec.precision = -1;
  if (*s == '.') {
    put(*s++);
    spec.precisionGiven = true;
    if (*s == '*') {
      spec.precision = va_arg(args, int);
      ++s;
    } else {
      spec.precision = 0;
      while (*s >= '0' && *s <= '9') spec.precision = std::min(spec.precision * 10 + (*s++ - '0'), 100000);
    }
    if (spec.precision < 0) {
      // A negative precision is taken as if none was given, as printf does.
      spec.precisionGiven = false;
      --n;
    } else {
      putNumber(spec.precision);
    }
  }
  int ln = 0;
  while (*s && std::strchr("hlLjzt", *s) && ln < 2) spec.length[ln++] = *s++;
  spec.length[ln] = '\0';
  spec.conv = *s;
  if (!*s) return false;
  ++s;
  *p = s;
  spec.text[n] = '\0';
  return true;
}

// The conversion's text without its length modifier, ending in conv.
void SetConversion(Spec& spec, char conv) {
  const std::size_t n = std::strlen(spec.text);
  spec.text[n] = conv;
  spec.text[n + 1] = '\0';
}

void SetConversionWithLength(Spec& spec) {
  std::size_t n = std::strlen(spec.text);
  for (const char* q = spec.length; *q; ++q) spec.text[n++] = *q;
  spec.text[n++] = spec.conv;
  spec.text[n] = '\0';
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
template <typename T>
void Emit(char* out, int cap, int* len, const char* spec, T value) {
  const int room = cap - *len;
  const int r = std::snprintf(out + *len, std::size_t(room), spec, value);
  if (r > 0) *len += std::min(r, room - 1);
}
#pragma GCC diagnostic pop

bool Is(const Spec& s, const char* length) { return std::strcmp(s.length, length) == 0; }

}  // namespace

int FormatText16(char16_t* dst, int cap, const char* fmt, va_list argsIn) {
  if (!dst || cap <= 0) return -1;
  dst[0] = u'\0';
  if (!fmt) return -1;
  va_list args;
  va_copy(args, argsIn);
  char line[kLineBytes];
  int len = 0;
  bool ok = true;
  for (const char* p = fmt; *p && ok;) {
    if (*p != '%') {
      if (len < kLineBytes - 1) line[len++] = *p;
      ++p;
      continue;
    }
    ++p;
    if (*p == '%') {
      if (len < kLineBytes - 1) line[len++] = '%';
      ++p;
      continue;
    }
    Spec spec{};
    if (!ParseSpec(&p, args, spec)) {
      ok = false;
      break;
    }
    switch (spec.conv) {
      case 'd':
      case 'i':
      case 'u':
      case 'o':
      case 'x':
      case 'X': {
        const bool isSigned = spec.conv == 'd' || spec.conv == 'i';
        SetConversionWithLength(spec);
        if (Is(spec, "l")) {
          if (isSigned) Emit(line, kLineBytes, &len, spec.text, va_arg(args, long));
          else Emit(line, kLineBytes, &len, spec.text, va_arg(args, unsigned long));
        } else if (Is(spec, "ll") || Is(spec, "j")) {
          if (isSigned) Emit(line, kLineBytes, &len, spec.text, va_arg(args, long long));
          else Emit(line, kLineBytes, &len, spec.text, va_arg(args, unsigned long long));
        } else if (Is(spec, "z") || Is(spec, "t")) {
          if (isSigned) Emit(line, kLineBytes, &len, spec.text, va_arg(args, std::ptrdiff_t));
          else Emit(line, kLineBytes, &len, spec.text, va_arg(args, std::size_t));
        } else if (Is(spec, "") || Is(spec, "h") || Is(spec, "hh")) {
          if (isSigned) Emit(line, kLineBytes, &len, spec.text, va_arg(args, int));
          else Emit(line, kLineBytes, &len, spec.text, va_arg(args, unsigned));
        } else {
          ok = false;
        }
        break;
      }
      case 'f':
      case 'F':
      case 'e':
      case 'E':
      case 'g':
      case 'G':
      case 'a':
      case 'A':
        if (Is(spec, "L")) {
          SetConversionWithLength(spec);
          Emit(line, kLineBytes, &len, spec.text, va_arg(args, long double));
        } else if (Is(spec, "") || Is(spec, "l")) {
          SetConversion(spec, spec.conv);
          Emit(line, kLineBytes, &len, spec.text, va_arg(args, double));
        } else {
          ok = false;
        }
        break;
      case 'c':
        if (Is(spec, "l")) {
          char arg[8];
          int n = 0;
          const char16_t unit = char16_t(va_arg(args, int));
          const char16_t text[2] = {unit, u'\0'};
          int pos = 0;
          PutUtf8(arg, sizeof arg, &n, NextChar16(text, 1, &pos));
          arg[n] = '\0';
          SetConversion(spec, 's');
          Emit(line, kLineBytes, &len, spec.text, static_cast<const char*>(arg));
        } else if (Is(spec, "")) {
          SetConversion(spec, 'c');
          Emit(line, kLineBytes, &len, spec.text, va_arg(args, int));
        } else {
          ok = false;
        }
        break;
      case 's':
        if (Is(spec, "l")) {
          // The precision counts UTF-16 units of the argument, so it is applied
          // before conversion and never cuts a character in half.
          char arg[kArgBytes];
          Utf16ToUtf8(va_arg(args, const char16_t*), spec.precisionGiven ? spec.precision : -1, arg, kArgBytes);
          char* dot = std::strchr(spec.text, '.');
          if (dot) *dot = '\0';
          SetConversion(spec, 's');
          Emit(line, kLineBytes, &len, spec.text, static_cast<const char*>(arg));
        } else if (Is(spec, "")) {
          const char* arg = va_arg(args, const char*);
          SetConversion(spec, 's');
          Emit(line, kLineBytes, &len, spec.text, arg ? arg : "(null)");
        } else {
          ok = false;
        }
        break;
      case 'p':
        SetConversion(spec, 'p');
        Emit(line, kLineBytes, &len, spec.text, va_arg(args, void*));
        break;
      default:  // %n writes through a pointer and is never needed to draw text
        ok = false;
        break;
    }
  }
  va_end(args);
  if (!ok) return -1;
  line[len] = '\0';
  return int(KitUtf8To16(line, dst, std::size_t(cap)));
}

}  // namespace kit::font
