// Wide text helpers: conversions never spill over a buffer or cut a character
// in half, bad input becomes U+FFFD, narrow text falls back to CP932.
#include <gtest/gtest.h>

#include <cstdarg>
#include <string>

#include "kit/kit.h"

namespace {

// Feeds fixed inputs to the kit's UTF-8, UTF-16 and CP932 conversions, its UTF-16 copy and
// compare, and its printf-like formatter, and compares the results with literals. The UTF-8
// decoding cases run as one test per table row; the other tests are plain sequences. Some of those
// reuse one buffer from call to call, so a check on the buffer must stay ahead of the next call
// that writes to it.
struct Utf8Case {
  const char* name;
  std::string utf8;
  std::u16string utf16;
};

class Utf8To16 : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8To16, DecodesOrReplaces) {
  const Utf8Case& c = GetParam();
  EXPECT_EQ(KitUtf8To16(c.utf8), c.utf16);
}

// Bad input costs one U+FFFD per byte, not one per broken sequence: the cut-off pair E6 97 gives
// two. The row names become test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8To16,
    ::testing::Values(
        Utf8Case{"Ascii", "abc", u"abc"},
        Utf8Case{"Japanese", "\xE6\x97\xA5\xE6\x9C\xAC", u"\u65E5\u672C"},
        Utf8Case{"Astral", "\xF0\x9F\x98\x80", u"\U0001F600"},
        Utf8Case{"LoneContinuation", "a\x80z", u"a\uFFFDz"},
        Utf8Case{"Overlong", "\xC0\xAF", u"\uFFFD\uFFFD"},
        Utf8Case{"EncodedSurrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        Utf8Case{"BeyondUnicode", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        Utf8Case{"CutShort", "ab\xE6\x97", u"ab\uFFFD\uFFFD"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Utf16To8, RoundTripsAndReplacesUnpairedSurrogates) {
  EXPECT_EQ(KitUtf16To8(u"a\u65E5\U0001F600"), "a\xE6\x97\xA5\xF0\x9F\x98\x80");
  // Spelled as units because a string literal cannot name a lone surrogate by escape; the closing
  // 0 ends the string for the pointer argument.
  const char16_t lone[] = {u'x', 0xD800, u'y', 0xDC00, 0};
  EXPECT_EQ(KitUtf16To8(lone), "x\xEF\xBF\xBDy\xEF\xBF\xBD");
  EXPECT_EQ(KitUtf16To8(static_cast<const char16_t*>(nullptr)), "");
}

TEST(BoundedConversion, CutsOnlyBetweenWholeCharactersAndAlwaysTerminates) {
  char16_t buf[8];
  for (char16_t& u : buf) u = u'#';
  // "ab" + an astral character (2 units) into room for 3 units: the pair does not fit.
  EXPECT_EQ(KitUtf8To16("ab\xF0\x9F\x98\x80", buf, 4), 2u);
  EXPECT_EQ(std::u16string(buf), u"ab");
  // Capacity 4 covers buf[0] to buf[3]. This must run before the next call, whose terminator lands
  // on buf[4].
  EXPECT_EQ(buf[4], u'#') << "wrote past the buffer";
  EXPECT_EQ(KitUtf8To16("ab\xF0\x9F\x98\x80", buf, 5), 4u);
  EXPECT_EQ(std::u16string(buf), u"ab\U0001F600");
  EXPECT_EQ(KitUtf8To16("xyz", buf, 1), 0u);
  EXPECT_EQ(buf[0], 0);
  EXPECT_EQ(KitUtf8To16("xyz", buf, 0), 0u);

  char16_t small[3];
  // Capacity 3 leaves two units beside the terminator; "a" plus the pair needs three, so the whole
  // pair is dropped.
  EXPECT_EQ(KitStrCopy16(small, 3, u"a\U0001F600"), 1u) << "half a surrogate pair was kept";
  EXPECT_EQ(std::u16string(small), u"a");
  EXPECT_EQ(KitStrCopy16(small, 3, u"hello"), 2u);
  EXPECT_EQ(std::u16string(small), u"he");
}

TEST(StrCmp16, PlainUnsignedCodeUnitOrder) {
  EXPECT_LT(KitStrCmp16(u"B", u"a"), 0);  // upper case first, no locale rules
  EXPECT_GT(KitStrCmp16(u"\uFF21", u"z"), 0);
  // The first unit is 0xD83D, above 0x65E5; as a signed 16-bit value it would be negative and sort
  // first.
  EXPECT_GT(KitStrCmp16(u"\U0001F600", u"\u65E5"), 0) << "surrogates are compared as unsigned units";
  EXPECT_EQ(KitStrCmp16(u"abc", u"abc"), 0);
  EXPECT_LT(KitStrCmp16(u"ab", u"abc"), 0);
}

TEST(NarrowToWide, Utf8AsSuchElseCp932) {
  std::string utf8 = "\xE3\x81\x82";  // "a" of the Japanese syllabary in UTF-8
  EXPECT_EQ(KitNarrowToWide(utf8.data(), utf8.size()), u"\u3042");
  std::string sjis = "\x82\xA0\x93\xFA";  // the same syllable and "day" in CP932
  // 0x82 cannot start a UTF-8 character, so the text is read as CP932.
  EXPECT_EQ(KitNarrowToWide(sjis.data(), sjis.size()), u"\u3042\u65E5");
  std::string cp932Only = "\x87\x40";  // circled digit one: a Windows extension of Shift-JIS
  EXPECT_EQ(KitNarrowToWide(cp932Only.data(), cp932Only.size()), u"\u2460");
  std::string cut = "A\x82";  // a lead byte with nothing after it
  std::u16string w = KitNarrowToWide(cut.data(), cut.size());
  ASSERT_FALSE(w.empty());
  // Only the whole character before the cut is pinned; what the stray lead byte becomes is left
  // open.
  EXPECT_EQ(w[0], u'A');
  EXPECT_EQ(KitNarrowToWide(nullptr, 0), u"");
}

TEST(Format16, ConversionsAndWideArguments) {
  char16_t buf[128];
  // The result counts UTF-16 units without the terminator: 19 here, with each Japanese character
  // as one.
  EXPECT_EQ(KitFormat16(buf, 128, "%d/%05.1f/%x/%s/%ls/%c%%", -12, 3.14159, 255u, "\xE6\x97\xA5", u"\u672C", 'Z'), 19);
  EXPECT_EQ(std::u16string(buf), u"-12/003.1/ff/\u65E5/\u672C/Z%");
  KitFormat16(buf, 128, "[%-4s][%4ls][%.2s][%*d]", "ab", u"\u65E5", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", 3, 7);
  EXPECT_EQ(std::u16string(buf), u"[ab  ][   \u65E5][\u65E5\u672C][  7]") << "width and precision count characters";
  KitFormat16(buf, 128, "%lld %lu %hd", 1234567890123ll, 42ul, 7);
  EXPECT_EQ(std::u16string(buf), u"1234567890123 42 7");
}

TEST(Format16, CutsToFitAndRefusesBadFormats) {
  char16_t buf[6];
  // A cut result returns the units written, 5, not the full length of 8 that snprintf would
  // report.
  EXPECT_EQ(KitFormat16(buf, 6, "%s", "abcdefgh"), 5);
  EXPECT_EQ(std::u16string(buf), u"abcde");
  EXPECT_EQ(KitFormat16(buf, 6, "abcd%ls", u"\U0001F600"), 4) << "a surrogate pair must not be split";
  EXPECT_EQ(std::u16string(buf), u"abcd");
  int n = 0;
  EXPECT_EQ(KitFormat16(buf, 6, "%n", &n), -1);
  EXPECT_EQ(buf[0], 0);
  EXPECT_EQ(KitFormat16(buf, 6, "abc%"), -1);
  EXPECT_EQ(KitFormat16(buf, 0, "x"), -1);
  // lengths that would read the argument as another type
  for (const char* wrong : {"%Ld", "%hf", "%llf", "%hs", "%llc"}) {
    SCOPED_TRACE(wrong);
    EXPECT_EQ(KitFormat16(buf, 6, wrong, 1), -1);
    EXPECT_EQ(buf[0], 0);
  }
}

// Formats twice from one va_list: each call reads its own copy.
int FormatTwice(char16_t* a, char16_t* b, std::size_t cap, const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  int first = KitVFormat16(a, cap, fmt, args);
  int second = KitVFormat16(b, cap, fmt, args);
  va_end(args);
  // -2 marks differing results, apart from the formatter's own -1.
  return first == second ? first : -2;
}

TEST(Format16, ListFormLeavesTheCallersListAlone) {
  char16_t a[32], b[32];
  // Integer, pointer and floating arguments are mixed so that a list left advanced by the first
  // call would show in the second text.
  EXPECT_EQ(FormatTwice(a, b, 32, "%d %ls %.1f", 7, u"\u65E5", 2.5), 7);
  EXPECT_EQ(std::u16string(a), u"7 \u65E5 2.5");
  EXPECT_EQ(std::u16string(b), u"7 \u65E5 2.5");
}

}  // namespace
