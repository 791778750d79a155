// What the kit's text files share of a player's code pages: how a code page
// cuts its bytes into characters, and how they decode. Nothing outside kit/
// sees this.
#pragma once
#include <cstddef>
#include <string>

#include "kit/text.h"

namespace kit {

// Bytes of the character of the code page that starts at s[i] (1 for ASCII
// and for Windows-1252); n bytes are there.
std::size_t CodePageCharWidth(KitCodePage page, const unsigned char* s, std::size_t i, std::size_t n);

// iconv's converters: one for each code page but UTF-8 (by KitCodePage, the
// first layout of Big5), then Big5-HKSCS.
constexpr int kHkscsConverter = int(KitCodePage::Big5KanaFirst);

// Whether the w bytes at s[i] (n bytes there) have the shape of one character
// of the code page: a lead byte and the bytes that may follow it.
bool HasCharacterShape(KitCodePage page, const unsigned char* s, std::size_t i, std::size_t n, std::size_t w);

// Appends what one converter makes of the bytes of the code page (see
// AppendCodePageText); false when it marked a sequence.
bool AppendConverted(const char* bytes, std::size_t len, KitCodePage page, int converter, std::u16string& out);

// Appends Big5 bytes as AppendCodePageText does (kit/text_big5.cpp), the
// pairs of the rows C6A1-C8FE in the layout with the kana first where
// kanaFirst is set, else in Hong Kong's.
bool AppendBig5(const char* bytes, std::size_t len, bool kanaFirst, std::u16string& out);
// Whether Big5 bytes hold a pair of those rows, which the two layouts read otherwise.
bool HasDisputedBig5Pairs(const char* bytes, std::size_t len);

// Appends the text of the bytes in the code page. A sequence the code page
// has no character for becomes one U+FFFD (a whole pair where its bytes have
// the shape of one, so the character after it is kept), as does a character
// cut short at the end; false when one stands. Big5 reads a pair that CP950
// has no character for in Big5-HKSCS.
bool AppendCodePageText(const char* bytes, std::size_t len, KitCodePage page, std::u16string& out);

// A private-use character: what a code page's user-defined rows read as.
inline bool IsPrivateUse(char32_t c) { return c >= 0xE000 && c <= 0xF8FF; }
// Whether the text holds one from its unit from on.
bool HasPrivateUse(const std::u16string& text, std::size_t from);

// A hiragana or katakana (their marks among them, but the middle dot, which is punctuation).
inline bool IsKana(char32_t c) { return c >= 0x3041 && c <= 0x30FF && c != 0x30FB; }
// The punctuation and symbols of Japanese and Chinese text (the full-width
// forms but their letters and digits).
inline bool IsCjkPunctuation(char32_t c) {
  return (c >= 0x3000 && c <= 0x303F) || c == 0x30FB || (c >= 0xFF01 && c <= 0xFF0F) || (c >= 0xFF1A && c <= 0xFF20) ||
         (c >= 0xFF3B && c <= 0xFF40) || (c >= 0xFF5B && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6);
}
// Punctuation French writes a no-break space before (: ; ! ? »; a byte of Windows-1252 is its character).
inline bool IsSpacedPunctuation(char32_t c) { return c == ':' || c == ';' || c == '!' || c == '?' || c == 0xBB; }
// A CJK ideograph (the unified ones, their first extension and the compatibility ones) or a kana: what
// Japanese and Chinese words are written in.
inline bool IsIdeographOrKana(char32_t c) {
  return IsKana(c) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF);
}

}  // namespace kit
