// Wide text helpers. The game holds text as UTF-16 (char16_t), as it did on
// Windows; the C library's wchar_t is 32-bit here, so these stand in for the
// wide-string functions the game uses.
#pragma once
#include <cstdarg>
#include <cstddef>
#include <string>

// Length in code units, like wcslen.
std::size_t KitStrLen16(const char16_t* s);
// Copies at most cap-1 units and terminates; returns the units copied. Never spills.
std::size_t KitStrCopy16(char16_t* dst, std::size_t cap, const char16_t* src);
// Plain 16-bit code-unit order: <0, 0, >0.
int KitStrCmp16(const char16_t* a, const char16_t* b);

// UTF-8 <-> UTF-16. Bad input becomes U+FFFD. The bounded form writes at most
// cap-1 units, cuts only between whole characters, terminates, and returns the units written.
std::u16string KitUtf8To16(const std::string& s);
std::size_t KitUtf8To16(const char* s, char16_t* dst, std::size_t cap);
std::string KitUtf16To8(const char16_t* s);
std::string KitUtf16To8(const std::u16string& s);

// Narrow text in the user's code page: valid UTF-8 as such, else CP932 through iconv.
std::u16string KitNarrowToWide(const char* bytes, std::size_t len);

// printf into a UTF-16 buffer. The format and string arguments (%s) are UTF-8;
// %ls takes a const char16_t* and %lc a character code; widths and precisions
// of %s and %ls count characters. Always terminates, cuts only between whole
// characters; returns the units written (cut to fit) or -1 for a format it
// refuses (%n, an unknown conversion, a length that does not suit the
// conversion), leaving the empty text. Formats come only from code.
int KitFormat16(char16_t* dst, std::size_t cap, const char* fmt, ...);
// The same with the arguments as a va_list (read through a copy, so the
// caller's list is left as it was).
int KitVFormat16(char16_t* dst, std::size_t cap, const char* fmt, va_list args);
