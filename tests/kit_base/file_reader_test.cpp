// The line reader: every encoding the game's text files come in, both line
// ends, over-long lines, and handles that are closed or were never valid.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/kit.h"
#include "common/temp_dir.h"

namespace {

// Utf16LeNoBom puts nothing in front of the text, so the reader has to take unmarked bytes as
// little-endian UTF-16. The other three start with a byte-order mark.
enum class Enc { Utf16LeNoBom, Utf16LeBom, Utf16BeBom, Utf8Bom };

// The UTF-8 case converts the whole text at once and returns early. The UTF-16 cases write unit by
// unit, so a surrogate pair goes out as two units in their order. U+554F becomes the bytes 4F 55
// in little-endian files and 55 4F in big-endian ones.
std::string Encode(const std::u16string& text, Enc enc) {
  std::string out;
  if (enc == Enc::Utf8Bom) return "\xEF\xBB\xBF" + KitUtf16To8(text);
  if (enc == Enc::Utf16LeBom) out = "\xFF\xFE";
  if (enc == Enc::Utf16BeBom) out = "\xFE\xFF";
  for (char16_t u : text) {
    char lo = char(u & 0xFF), hi = char(u >> 8);
    if (enc == Enc::Utf16BeBom) { out += hi; out += lo; }
    else { out += lo; out += hi; }
  }
  return out;
}

// Collects lines until a call returns a negative count. bufLen counts UTF-16 units with the
// terminator, so 5 leaves room for four units of text. The checks are EXPECT because gtest's
// ASSERT needs a function that returns void; hence the early return when the open fails.
std::vector<std::u16string> ReadAll(const std::string& path, int bufLen = 256) {
  std::vector<std::u16string> lines;
  int h = FileRead_open(path.c_str());
  EXPECT_NE(h, 0) << path;
  if (h == 0) return lines;
  // One unit more than the reader is told about. With bufLen 5 the terminator may stand at index 4
  // at the latest, and the '#' at index 5 must survive every call.
  std::vector<char16_t> buf(std::size_t(bufLen) + 1, u'#');
  // Stops a reader that never reports the end. A case with more than 100 lines would need a higher
  // bound.
  for (int guard = 0; guard < 100; ++guard) {
    int n = FileRead_gets(buf.data(), bufLen, h);
    if (n < 0) break;
    EXPECT_EQ(buf[std::size_t(bufLen)], u'#') << "wrote past the buffer";
    // The count leaves out the terminator, so 0 is an empty line and not the end; that is why only
    // a negative count ends the loop.
    EXPECT_EQ(std::size_t(n), KitStrLen16(buf.data()));
    lines.emplace_back(buf.data());
  }
  EXPECT_EQ(FileRead_eof(h), 1);
  EXPECT_EQ(FileRead_close(h), 0);
  return lines;
}

// The name becomes part of the gtest test name, so it must be unique and made of letters, digits
// or underscores.
struct ReaderCase {
  const char* name;
  Enc enc;
  std::u16string text;
  std::vector<std::u16string> lines;
};

class LineReader : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(LineReader, SplitsLines) {
  const ReaderCase& c = GetParam();
  TempDir dir;
  dir.Write("t.txt", Encode(c.text, c.enc));
  EXPECT_EQ(ReadAll(dir / "t.txt"), c.lines);
}

const std::u16string kJapanese = u"\u554F\u984C";  // "question"

// A line end at the very end of a file starts no further empty line, while those in the middle do:
// "a\r\n\r\n\nb" has two empty lines. A CR is dropped before LF and at the end of the file, but
// stays inside a line. A file with nothing but its mark gives no line at all.
INSTANTIATE_TEST_SUITE_P(
    EncodingsAndLineEnds, LineReader,
    ::testing::Values(
        ReaderCase{"Utf16LeDefaultCrLf", Enc::Utf16LeNoBom, u"one\r\n" + kJapanese + u"\r\nthree", {u"one", kJapanese, u"three"}},
        ReaderCase{"Utf16LeBomLf", Enc::Utf16LeBom, u"one\n" + kJapanese + u"\n", {u"one", kJapanese}},
        ReaderCase{"Utf16BeBomCrLf", Enc::Utf16BeBom, u"one\r\n" + kJapanese + u"\r\n", {u"one", kJapanese}},
        ReaderCase{"Utf8BomMixed", Enc::Utf8Bom, u"one\r\n" + kJapanese + u"\nlast\r", {u"one", kJapanese, u"last"}},
        ReaderCase{"EmptyLinesKept", Enc::Utf16LeBom, u"a\r\n\r\n\nb", {u"a", u"", u"", u"b"}},
        ReaderCase{"LoneCrIsText", Enc::Utf16LeBom, u"a\rb\r\n", {u"a\rb"}},
        ReaderCase{"AstralCharacter", Enc::Utf8Bom, u"x\U0001F600y\n", {u"x\U0001F600y"}},
        ReaderCase{"EmptyFile", Enc::Utf16LeBom, u"", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The unread part of a long line stays for the next call, and the returned lengths, 4 and then 3,
// do not mark "efg" as a continuation.
TEST(LineReaderLimits, OverLongLineContinuesOnTheNextCall) {
  TempDir dir;
  dir.Write("t.txt", Encode(u"abcdefg\r\nxyz\r\nabcd\r\nq", Enc::Utf16LeBom));
  // Room for 4 units: "abcdefg" comes in two pieces; "abcd" fills the buffer
  // exactly and its line end goes with it, so no empty line appears.
  EXPECT_EQ(ReadAll(dir / "t.txt", 5), (std::vector<std::u16string>{u"abcd", u"efg", u"xyz", u"abcd", u"q"}));
}

// Same bytes and buffer as the test above; only "efg" is gone. "abcd" just fits, so cutting must
// not swallow the "q" after it.
TEST(LineReaderLimits, CutVariantDropsTheRestOfAnOverLongLine) {
  TempDir dir;
  dir.Write("t.txt", Encode(u"abcdefg\r\nxyz\r\nabcd\r\nq", Enc::Utf16LeBom));
  int h = FileRead_open((dir / "t.txt").c_str());
  ASSERT_NE(h, 0);
  char16_t buf[5];
  std::vector<std::u16string> lines;
  while (FileRead_getsCut(buf, 5, h) >= 0) lines.emplace_back(buf);
  FileRead_close(h);
  EXPECT_EQ(lines, (std::vector<std::u16string>{u"abcd", u"xyz", u"abcd", u"q"}));
}

// A one-unit buffer holds only the terminator: the continuing reader refuses
// the call (it could never move on), the cutting one skips the line.
TEST(LineReaderLimits, OneUnitBufferIsRefusedOrSkipsTheLine) {
  TempDir dir;
  dir.Write("t.txt", Encode(u"ab\r\ncd\r\n", Enc::Utf16LeBom));
  int h = FileRead_open((dir / "t.txt").c_str());
  ASSERT_NE(h, 0);
  char16_t buf[2] = {u'#', u'#'};
  // Here -1 is a refusal and not the end of the file. The buffer is still terminated, so it reads
  // as an empty string.
  EXPECT_EQ(FileRead_gets(buf, 1, h), -1);
  EXPECT_EQ(buf[0], 0);
  EXPECT_EQ(FileRead_eof(h), 0) << "nothing was consumed";
  // Each call passes over one line, first "ab" and then "cd", and returns 0 because no text fits.
  EXPECT_EQ(FileRead_getsCut(buf, 1, h), 0);
  EXPECT_EQ(FileRead_getsCut(buf, 1, h), 0);
  EXPECT_EQ(FileRead_eof(h), 1);
  FileRead_close(h);
}

// A buffer of 4 has room for three units. "ab" and the first half of the pair would fill it, so
// the reader stops after two; the pair and "c" then fill the next piece.
TEST(LineReaderLimits, SurrogatePairIsNotSplitAtTheCut) {
  TempDir dir;
  dir.Write("t.txt", Encode(u"ab\U0001F600c\n", Enc::Utf16LeBom));
  EXPECT_EQ(ReadAll(dir / "t.txt", 4), (std::vector<std::u16string>{u"ab", u"\U0001F600c"}));
}

TEST(LineReaderLimits, OddTrailingByteIsDropped) {
  TempDir dir;
  // The length is given because the text holds zero bytes: two for the mark, two each for 'a' and
  // 'b', and one left over. The literal is split so that 'a' is not read as another hex digit of
  // \xFE.
  dir.Write("t.txt", std::string("\xFF\xFE" "a\0b\0c", 7));
  EXPECT_EQ(ReadAll(dir / "t.txt"), (std::vector<std::u16string>{u"ab"}));
}

// The narrow reader gives each line's bytes as they stand: no decoding, no
// CR taken off, zero bytes kept, the rest of an over-long line dropped.
struct NarrowCase {
  const char* name;
  // Cases with zero bytes inside need an explicit length here, or the string would end at the
  // first one.
  std::string bytes;
  int bufLen;
  std::vector<std::string> lines;
};

class NarrowLineReader : public ::testing::TestWithParam<NarrowCase> {};

TEST_P(NarrowLineReader, GivesTheBytesOfEachLine) {
  const NarrowCase& c = GetParam();
  TempDir dir;
  dir.Write("t.txt", c.bytes);
  int h = FileRead_openNarrow((dir / "t.txt").c_str());
  ASSERT_NE(h, 0);
  std::vector<char> buf(std::size_t(c.bufLen) + 1, '#');
  std::vector<std::string> lines;
  for (int guard = 0; guard < 100; ++guard) {
    int n = FileRead_getsNarrowCut(buf.data(), c.bufLen, h);
    if (n < 0) break;
    EXPECT_EQ(buf[std::size_t(n)], 0);
    EXPECT_EQ(buf[std::size_t(c.bufLen)], '#') << "wrote past the buffer";
    // Built from the returned count, as a line may hold zero bytes and would be cut short if read
    // as a C string.
    lines.emplace_back(buf.data(), std::size_t(n));
  }
  EXPECT_EQ(lines, c.lines);
  EXPECT_EQ(FileRead_eof(h), 1);
  EXPECT_EQ(FileRead_close(h), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, NarrowLineReader,
    ::testing::Values(
        NarrowCase{"LfAndCrLf", "one\r\ntwo\nthree", 64, {"one\r", "two", "three"}},
        NarrowCase{"ShiftJisBytesAsTheyStand", "\x96\xE2\x91\xE8\n\xEF\xBB\xBFq\n", 64, {"\x96\xE2\x91\xE8", "\xEF\xBB\xBFq"}},
        NarrowCase{"EmptyLinesKept", "a\n\n\nb\n", 64, {"a", "", "", "b"}},
        NarrowCase{"OverLongLineCutAndItsRestDropped", "abcdefgh\nij\n", 4, {"abc", "ij"}},
        NarrowCase{"LineThatJustFills", "abc\nd", 4, {"abc", "d"}},
        NarrowCase{"ZeroByteKeptAndTheNextLineStillRead", std::string("a\0b\nc\n", 6), 64, {std::string("a\0b", 3), "c"}},
        NarrowCase{"EmptyFile", "", 64, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LineReaderHandles, NarrowAndWideHandlesKeepToTheirOwnReader) {
  TempDir dir;
  dir.Write("t.txt", "line\n");
  EXPECT_EQ(FileRead_openNarrow((dir / "missing.txt").c_str()), 0);
  EXPECT_EQ(FileRead_openNarrow(dir.path().c_str()), 0) << "a folder is not a text file";
  int narrow = FileRead_openNarrow(KitUtf8To16(dir / "t.txt").c_str());
  int wide = FileRead_open((dir / "t.txt").c_str());
  ASSERT_NE(narrow, 0);
  ASSERT_NE(wide, 0);
  char bytes[16];
  char16_t units[16];
  EXPECT_EQ(FileRead_gets(units, 16, narrow), -1);
  EXPECT_EQ(FileRead_getsNarrowCut(bytes, 16, wide), -1);
  // Still gives the whole "line", so the refused wide read above took nothing from the file.
  EXPECT_EQ(FileRead_getsNarrowCut(bytes, 16, narrow), 4);
  EXPECT_EQ(FileRead_close(narrow), 0);
  EXPECT_EQ(FileRead_getsNarrowCut(bytes, 16, narrow), -1) << "a closed handle";
  FileRead_close(wide);
}

TEST(LineReaderHandles, MissingFileAndStaleHandles) {
  TempDir dir;
  EXPECT_EQ(FileRead_open((dir / "missing.txt").c_str()), 0);
  EXPECT_EQ(FileRead_open(dir.path().c_str()), 0) << "a folder is not a text file";
  // The cast picks the overload; a bare nullptr would fit both the char and the char16_t version.
  EXPECT_EQ(FileRead_open(static_cast<const char*>(nullptr)), 0);

  dir.Write("t.txt", Encode(u"line\n", Enc::Utf16LeBom));
  std::u16string wide = KitUtf8To16(dir / "t.txt");
  int h = FileRead_open(wide.c_str());
  ASSERT_NE(h, 0);
  // An open handle answers FALSE and a closed one -1, so the two results must not be treated
  // alike.
  EXPECT_EQ(CheckHandleASyncLoad(h), FALSE);
  EXPECT_EQ(FileRead_close(h), 0);
  char16_t buf[16];
  EXPECT_EQ(FileRead_gets(buf, 16, h), -1);
  EXPECT_EQ(FileRead_close(h), -1);
  EXPECT_EQ(CheckHandleASyncLoad(h), -1);
  // A new file in the same slot must not answer to the old handle.
  int h2 = FileRead_open(wide.c_str());
  ASSERT_NE(h2, 0);
  EXPECT_NE(h2, h);
  // Asked while the new file is open and unread: the old handle must fail and must not take the
  // line that h2 reads next.
  EXPECT_EQ(FileRead_gets(buf, 16, h), -1);
  EXPECT_EQ(FileRead_gets(buf, 16, h2), 4);
  EXPECT_EQ(FileRead_gets(buf, 16, 12345), -1);
  EXPECT_EQ(FileRead_gets(buf, 0, h2), -1);
  FileRead_close(h2);
}

}  // namespace
