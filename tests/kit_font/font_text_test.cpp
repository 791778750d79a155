// Fonts: measuring agrees with drawing, text decoding, face fallback, weight,
// edges, tinting, the format calls and handle checks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "font_canvas.h"
#include "kit/internal.h"
#include "kit/kit.h"

using fonttest::Canvas;
using fonttest::Ink;
using fonttest::InkOf;
using fonttest::ScopedFont;

namespace {

// Ends the kit's fonts and images as DxLib_End does (the render workers are joined there).
class FontEnvironment : public ::testing::Environment {
 public:
  // Runs once, after the last test of the program. A test may already have called
  // kit::ShutdownFonts() itself, so the call here can come as a repeat.
  void TearDown() override {
    kit::ShutdownFonts();
    kit::ShutdownGraph();
  }
};
// The pointer exists only so that the registration runs during static initialisation, before gtest
// starts the tests. gtest takes ownership of the environment and deletes it.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new FontEnvironment);

// The length -1 measures up to the terminator, so a string with a zero inside would be measured
// only as far as that zero.
int Width(const std::u16string& s, int font) { return GetDrawStringWidthToHandle(s.c_str(), -1, font); }

// One font request. The tests pass it to ScopedFont without a type or edge, so those defaults (8x8
// antialiasing, no edge) apply.
struct FaceCase {
  const char* face;
  int size, thickness;
};
// The faces and sizes the game draws with most.
const FaceCase kFaces[] = {{"Meiryo", 16, 7}, {"Meiryo", 29, 7}, {"SimHei", 29, 9}, {"Meiryo", 48, 7}};

// Each row is one line cut in two at the place where the test joins it again. The rows cover
// Latin, kana with kanji, both Chinese scripts, descenders with brackets, and mixed widths. The
// "%d" is literal text here, because these strings go through the calls that do not format.
const std::u16string kPieces[][2] = {
    {u"Hello, ", u"world"},
    {u"ひらがな", u"カタカナ漢字"},
    {u"简体中文", u"繁體中文"},
    {u"gjpqy(", u")[]|"},
    {u"%d点", u"（12.3.4）"},
};

// Widths must add up across a join, so nothing such as kerning may depend on the neighbouring
// character. Callers can then place a second string at x plus the width of the first.
TEST(FontMeasure, DrawingAdvancesExactlyTheMeasuredWidth) {
  for (const FaceCase& fc : kFaces) {
    ScopedFont font(fc.face, fc.size, fc.thickness);
    ASSERT_NE(font, -1) << fc.face;
    for (const auto& piece : kPieces) {
      // SCOPED_TRACE needs narrow text, hence the conversion from UTF-16.
      SCOPED_TRACE(std::string(fc.face) + " " + std::to_string(fc.size) + " " + KitUtf16To8(piece[0] + piece[1]));
      const int wa = Width(piece[0], font), wb = Width(piece[1], font);
      // A zero width would let the sum below hold without proving anything, so the test stops
      // here.
      ASSERT_GT(wa, 0);
      EXPECT_EQ(Width(piece[0] + piece[1], font), wa + wb);

      // The second piece drawn at the first one's measured width lands exactly
      // where drawing the whole line puts it.
      Canvas whole(wa + wb + 20, fc.size + 10);
      DrawStringToHandle(5, 3, (piece[0] + piece[1]).c_str(), GetColor(255, 255, 255), font);
      // Read back now and kept as a copy. It serves twice: as the reference for the split drawing
      // and as the source of the ink box.
      const std::vector<uint32_t> expected = whole.Pixels();
      // Constructing this canvas makes it the draw target, so everything meant for the first
      // canvas has to be drawn before this point.
      Canvas split(wa + wb + 20, fc.size + 10);
      DrawStringToHandle(5, 3, piece[0].c_str(), GetColor(255, 255, 255), font);
      // If the first piece measures 80, the second starts at x = 85. Any rounding difference
      // between measuring and drawing would shift it and break the pixel comparison.
      DrawStringToHandle(5 + wa, 3, piece[1].c_str(), GetColor(255, 255, 255), font);
      EXPECT_EQ(split.Pixels(), expected);

      // The ink fits the image the game makes for a line: width x (size + 2).
      const Ink ink = InkOf(expected, whole.w(), whole.h());
      ASSERT_FALSE(ink.empty());
      // One pixel of overhang is allowed on each side. For a total width of 100 drawn at x = 5,
      // the ink may start at column 4 and its exclusive right end may reach 106.
      EXPECT_GE(ink.x0, 5 - 1);
      EXPECT_LE(ink.x1, 5 + wa + wb + 1);
      EXPECT_GE(ink.y0, 3);
      // For size 29 the exclusive bottom may be at most 3 + 29 + 2 = 34, so the ink lies within
      // the 31 rows from 3 to 33.
      EXPECT_LE(ink.y1, 3 + fc.size + 2);
    }
  }
}

TEST(FontMeasure, LengthCountsUnitsAndStopsAtTheTerminator) {
  ScopedFont font("Meiryo", 20, 7);
  // The array holds eight units: a, b, c, a zero, d, e, f and the closing zero. Length 7 therefore
  // reaches past the inner zero, yet measuring must stop there.
  const char16_t text[] = u"abc\0def";
  EXPECT_EQ(GetDrawStringWidthToHandle(text, 2, font), Width(u"ab", font));
  EXPECT_EQ(GetDrawStringWidthToHandle(text, 7, font), Width(u"abc", font));
  EXPECT_EQ(GetDrawStringWidthToHandle(text, 0, font), 0);
  // Null text with a valid font measures as 0, not as the -1 that a bad handle gives.
  EXPECT_EQ(GetDrawStringWidthToHandle(nullptr, -1, font), 0);
  // Control characters take no room.
  EXPECT_EQ(Width(u"a\tb\nc", font), Width(u"abc", font));
}

TEST(FontMeasure, ScaledDrawingScalesTheInk) {
  ScopedFont font("Meiryo", 29, 7);
  const std::u16string text = u"Scaled 文字列";
  const int w = Width(text, font);
  Canvas c(w + 20, 80);
  // The factors differ on purpose, half the width and double the height, so swapped axes would
  // show up in the checks below.
  DrawExtendStringToHandle(2, 2, 0.5, 2.0, text.c_str(), GetColor(255, 255, 255), font);
  const Ink ink = InkOf(c);
  ASSERT_FALSE(ink.empty());
  // Subtracting the origin 2 leaves the scaled width: text measuring 160 should end near 80. The
  // tolerance of 3 leaves room for the blank margin of the last glyph and for smoothing.
  EXPECT_NEAR(ink.x1 - 2, w * 0.5, 3.0);
  EXPECT_GT(ink.y1 - ink.y0, 29);  // taller than an unscaled line's ink can be
  // The start row 2, twice the size (58) and 2 pixels of slack put the lowest allowed exclusive
  // bottom at 62.
  EXPECT_LE(ink.y1, 2 + 2 * 29 + 2);
}

TEST(FontText, SurrogatePairsAreOneCharacter) {
  ScopedFont font("Meiryo", 29, 7);
  const std::u16string pair = u"\U00020B9F";  // a kanji outside the 16-bit range
  // Makes sure the literal really is two UTF-16 units; otherwise the test would not exercise pair
  // decoding at all.
  ASSERT_EQ(pair.size(), 2u);
  const int w = Width(pair, font);
  EXPECT_EQ(w, Width(u"漢", font));  // one full-width glyph, not two replacements

  Canvas c(64, 40);
  DrawStringToHandle(0, 0, pair.c_str(), GetColor(255, 255, 255), font);
  const std::vector<uint32_t> drawn = c.Pixels();
  Canvas r(64, 40);
  // U+FFFD is drawn as a counterexample. A matching width alone could not rule out that the pair
  // was replaced by one full-width replacement glyph, so the pictures are compared too.
  DrawStringToHandle(0, 0, u"\uFFFD", GetColor(255, 255, 255), font);
  EXPECT_FALSE(InkOf(drawn, 64, 40).empty());
  EXPECT_NE(drawn, r.Pixels());
}

TEST(FontText, BrokenSurrogatesBecomeReplacementCharacters) {
  ScopedFont font("Meiryo", 20, 7);
  const int replacement = Width(u"\uFFFD", font);
  // 0xD842 and 0xDF9F are the two halves of U+20B9F. Each half on its own must count as exactly
  // one U+FFFD, and the letter after it must survive instead of being swallowed as the missing
  // partner.
  const char16_t loneHigh[] = {0xD842, u'a', 0};
  const char16_t loneLow[] = {0xDF9F, u'a', 0};
  const char16_t pair[] = {0xD842, 0xDF9F, 0};
  EXPECT_EQ(GetDrawStringWidthToHandle(loneHigh, -1, font), replacement + Width(u"a", font));
  EXPECT_EQ(GetDrawStringWidthToHandle(loneLow, -1, font), replacement + Width(u"a", font));
  // A pair cut in half by the length is a lone high surrogate.
  EXPECT_EQ(GetDrawStringWidthToHandle(pair, 1, font), replacement);
}

TEST(FontFace, AMissingFaceFallsBackAndSaysSoOnce) {
  ::testing::internal::CaptureStderr();
  // Both requests are made inside the same stderr capture, so a message from the second one would
  // be caught as well.
  const int first = CreateFontToHandle("No Such Face Anywhere", 24, 6, DX_FONTTYPE_ANTIALIASING);
  const int second = CreateFontToHandle("No Such Face Anywhere", 24, 6, DX_FONTTYPE_ANTIALIASING);
  const std::string err = ::testing::internal::GetCapturedStderr();
  ASSERT_NE(first, -1);
  ASSERT_NE(second, -1);
  EXPECT_NE(err.find("No Such Face Anywhere"), std::string::npos) << err;
  // The first newline must also be the last character, which means exactly one line. Empty output
  // would make both sides npos, but the name check above already fails in that case.
  EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line only: " << err;

  // The fallback still draws Japanese and Chinese text.
  ScopedFont meiryo("Meiryo", 24, 6, DX_FONTTYPE_ANTIALIASING);
  // The fallback must advance exactly like Meiryo at the same size, thickness and type, so a
  // layout keeps its widths when a face is absent.
  EXPECT_EQ(Width(u"漢字かな", first), Width(u"漢字かな", meiryo));
  Canvas c(200, 40);
  DrawStringToHandle(0, 0, u"漢字かな简体", GetColor(255, 255, 255), first);
  EXPECT_FALSE(InkOf(c).empty());
  // These are plain handles without a ScopedFont around them, so they have to be deleted by hand.
  DeleteFontToHandle(first);
  DeleteFontToHandle(second);
}

TEST(FontFace, ThicknessChangesTheInk) {
  const std::u16string text = u"Thick 太字 简体";
  long long ink[2] = {};
  const int thickness[2] = {2, 8};
  for (int i = 0; i < 2; ++i) {
    ScopedFont font("Meiryo", 32, thickness[i]);
    Canvas c(400, 50);
    DrawStringToHandle(0, 0, text.c_str(), GetColor(255, 255, 255), font);
    // The summed alpha measures weight even when the strokes grow by less than a whole pixel,
    // which the ink box alone could miss.
    ink[i] = InkOf(c).alpha;
  }
  // The heavy font needs over 25% more ink. If the light one sums to 100000, the heavy one must
  // exceed 125000.
  EXPECT_GT(ink[1], ink[0] * 5 / 4);
}

TEST(FontFace, ItalicSlantsWithoutChangingTheWidth) {
  const int upright = CreateFontToHandle("Meiryo", 64, 7, DX_FONTTYPE_ANTIALIASING_8X8, DX_CHARSET_DEFAULT, -1, FALSE);
  const int italic = CreateFontToHandle("Meiryo", 64, 7, DX_FONTTYPE_ANTIALIASING_8X8, DX_CHARSET_DEFAULT, -1, TRUE);
  // The slant may push ink sideways but must not alter the advance, so italic and upright text
  // take the same room in a line.
  EXPECT_EQ(Width(u"Italic 斜体", italic), Width(u"Italic 斜体", upright));
  // How far the top of a stroke lies right of its bottom, in pixels.
  auto lean = [](int font) {
    Canvas c(80, 70);
    DrawStringToHandle(10, 0, u"I", GetColor(255, 255, 255), font);
    const std::vector<uint32_t> px = c.Pixels();
    const Ink ink = InkOf(px, c.w(), c.h());
    // Alpha-weighted mean x of one pixel row, which locates the stroke to a fraction of a pixel. A
    // row without ink yields 0.0 and avoids a division by zero.
    auto centre = [&](int y) {
      double sum = 0, weight = 0;
      for (int x = 0; x < c.w(); ++x) {
        const double a = px[std::size_t(y) * c.w() + x] >> 24;
        sum += a * x;
        weight += a;
      }
      return weight > 0 ? sum / weight : 0.0;
    };
    // Samples two rows inside each end, away from the softened tips: y1 is exclusive, so y1 - 3
    // lies two rows above the last inked one. A positive result means the top leans right.
    return centre(ink.y0 + 2) - centre(ink.y1 - 3);
  };
  EXPECT_NEAR(lean(upright), 0.0, 0.5);
  // With 40 rows of ink the sampled rows are 35 apart, and 35 * tan(12°) is about 7.4, which
  // leaves some margin above 5.
  EXPECT_GT(lean(italic), 5.0);  // the stroke is about 40 px tall, slanted by 12 degrees
  DeleteFontToHandle(upright);
  DeleteFontToHandle(italic);
}

TEST(FontFace, TheCharacterSetPicksTheRegionalCut) {
  // The full-width comma sits in the corner in Simplified Chinese and in the
  // middle in Traditional Chinese.
  ScopedFont simplified("SimHei", 40, 9, DX_FONTTYPE_ANTIALIASING_8X8, -1, DX_CHARSET_DEFAULT);
  // Face, size and weight are the same as above. Only the character set differs, so a difference
  // in the ink comes from that argument.
  ScopedFont traditional("SimHei", 40, 9, DX_FONTTYPE_ANTIALIASING_8X8, -1, DX_CHARSET_BIG5);
  Canvas a(60, 50);
  DrawStringToHandle(0, 0, u"，", GetColor(255, 255, 255), simplified);
  const Ink sc = InkOf(a);
  Canvas b(60, 50);
  DrawStringToHandle(0, 0, u"，", GetColor(255, 255, 255), traditional);
  const Ink tc = InkOf(b);
  ASSERT_FALSE(sc.empty());
  ASSERT_FALSE(tc.empty());
  // The Simplified comma must end before, or at most 3 pixels past, the column where the
  // Traditional one begins.
  EXPECT_LT(sc.x1, tc.x0 + 4) << "SC comma at " << sc.x0 << ", TC comma at " << tc.x0;
}

TEST(FontFace, OneBitFontsHaveNoPartialCoverage) {
  ScopedFont font("Meiryo", 24, 6, DX_FONTTYPE_NORMAL);
  Canvas c(200, 40);
  DrawStringToHandle(0, 0, u"Mono 漢字", GetColor(255, 255, 255), font);
  int partial = 0, full = 0;
  for (uint32_t p : c.Pixels()) {
    const uint32_t a = p >> 24;
    // The comparison adds 0 or 1, counting pixels with alpha 1 to 254. The separate count of full
    // pixels keeps an empty canvas from passing.
    partial += a != 0 && a != 255;
    full += a == 255;
  }
  EXPECT_GT(full, 0);
  EXPECT_EQ(partial, 0);
}

TEST(FontDraw, EdgeFontsDrawTheOutlineInTheEdgeColour) {
  // Counts the nearly opaque pixels that are clearly red or clearly white. Blended pixels between
  // glyph and edge match neither test and are left out.
  auto count = [](const std::vector<uint32_t>& px, bool red) {
    int n = 0;
    for (uint32_t p : px) {
      // Antialiased rims are skipped, so the channels that follow are those of almost fully
      // covered pixels.
      if ((p >> 24) < 250) continue;
      const int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
      n += red ? (r > 200 && g < 40 && b < 40) : (r > 220 && g > 220 && b > 220);
    }
    return n;
  };
  const KitColor white = GetColor(255, 255, 255), red = GetColor(255, 0, 0);
  ScopedFont edged("Meiryo", 32, 7, DX_FONTTYPE_ANTIALIASING_EDGE_8X8, 2);
  ScopedFont plain("Meiryo", 32, 7, DX_FONTTYPE_ANTIALIASING_8X8);
  // The edge takes no room: widths are the same with and without it.
  EXPECT_EQ(Width(u"Edge 縁", edged), Width(u"Edge 縁", plain));

  Canvas c(200, 50);
  DrawStringToHandle(10, 5, u"Edge 縁", white, edged, red);
  const std::vector<uint32_t> px = c.Pixels();
  EXPECT_GT(count(px, true), 50);
  EXPECT_GT(count(px, false), 50);
  // The ring reaches out by the edge size around the glyphs.
  Canvas p(200, 50);
  // The plain font gets the same red edge colour and must ignore it, as the zero count of red
  // pixels confirms.
  DrawStringToHandle(10, 5, u"Edge 縁", white, plain, red);
  const Ink withEdge = InkOf(px, 200, 50), without = InkOf(p);
  EXPECT_EQ(count(p.Pixels(), true), 0);
  // An edge size of 2 moves the left and top ink limits out by exactly 2 pixels while the measured
  // width stays the same.
  EXPECT_EQ(withEdge.x0, without.x0 - 2);
  EXPECT_EQ(withEdge.y0, without.y0 - 2);
}

TEST(FontDraw, ColourIsTintedByTheDrawBrightWhichIsKept) {
  ScopedFont font("Meiryo", 40, 9);
  Canvas c(80, 50);
  // Has to follow the canvas, whose constructor sets the brightness back to full.
  SetDrawBright(255, 128, 255);
  DrawStringToHandle(0, 0, u"■", GetColor(200, 100, 50), font);
  // Starting at -1 shows whether GetDrawBright really wrote the values.
  int r = -1, g = -1, b = -1;
  GetDrawBright(&r, &g, &b);
  EXPECT_EQ(r, 255);
  EXPECT_EQ(g, 128);
  EXPECT_EQ(b, 255);
  SetDrawBright(255, 255, 255);
  // The middle of the square is fully covered.
  const Ink ink = InkOf(c);
  ASSERT_FALSE(ink.empty());
  // The centre of the ink box is used because the rim of the square may be partly covered, and its
  // alpha would then not be 255.
  const uint32_t p = GetPixelARGB(c.graph(), (ink.x0 + ink.x1) / 2, (ink.y0 + ink.y1) / 2);
  EXPECT_EQ(p >> 24, 255u);
  EXPECT_NEAR(int((p >> 16) & 255), 200, 1);
  // Green is 100 * 128 / 255, about 50.2. Red and blue keep 200 and 50 because their brightness is
  // 255.
  EXPECT_NEAR(int((p >> 8) & 255), 50, 1);
  EXPECT_NEAR(int(p & 255), 50, 1);
}

TEST(FontDraw, TextComposesInTheCurrentBlendMode) {
  ScopedFont font("Meiryo", 40, 9);
  Canvas c(80, 50);
  // Set after the canvas is built, since its constructor selects the same mode with parameter 255.
  SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 128);
  DrawStringToHandle(0, 0, u"■", GetColor(255, 255, 255), font);
  SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 255);
  const Ink ink = InkOf(c);
  ASSERT_FALSE(ink.empty());
  const uint32_t p = GetPixelARGB(c.graph(), (ink.x0 + ink.x1) / 2, (ink.y0 + ink.y1) / 2);
  // Full coverage at parameter 128 over a transparent canvas leaves alpha 255 * 128 / 255 = 128.
  EXPECT_NEAR(int(p >> 24), 128, 1);
}

TEST(FontDraw, VerticalTextStacksDownOneLineApart) {
  ScopedFont font("Meiryo", 30, 7);
  Canvas c(60, 120);
  // The 0 is the edge colour, which has to be passed to reach the vertical flag after it.
  DrawStringToHandle(10, 0, u"縦書き", GetColor(255, 255, 255), font, 0, TRUE);
  const Ink ink = InkOf(c);
  ASSERT_FALSE(ink.empty());
  // Three characters of size 30 one line apart must span more than 60 rows but stay narrower than
  // one character, so neither a horizontal run nor overlapping glyphs would pass.
  EXPECT_GT(ink.y1 - ink.y0, 2 * 30);
  EXPECT_LT(ink.x1 - ink.x0, 30);
}

// The arguments of a variadic call cannot be stored in a table, so each case keeps two captureless
// lambdas that repeat the same format and values, one to draw and one to measure. Both must be
// changed together with the expected text.
struct FormatCase {
  const char* name;
  std::u16string expected;
  int (*draw)(int x, int y, int font);
  int (*measure)(int font);
};

// The expected strings follow printf rules: "%7.3f" pads 2.5 to seven places as two spaces and
// 2.500, "%-4s" adds two spaces after ab, "%*d" takes its width 5 from the arguments, and "%.2ls"
// keeps two of three characters.
const FormatCase kFormats[] = {
    {"score", u"1234点", [](int x, int y, int f) { return DrawFormatStringToHandle(x, y, GetColor(255, 255, 255), f, "%d点", 1234); },
     [](int f) { return GetDrawFormatStringWidthToHandle(f, "%d点", 1234); }},
    {"date", u"（24.7.9）",
     [](int x, int y, int f) { return DrawFormatStringToHandle(x, y, GetColor(255, 255, 255), f, "（%d.%d.%d）", 24, 7, 9); },
     [](int f) { return GetDrawFormatStringWidthToHandle(f, "（%d.%d.%d）", 24, 7, 9); }},
    {"float and padding", u"  2.500|ab  |",
     [](int x, int y, int f) { return DrawFormatStringToHandle(x, y, GetColor(255, 255, 255), f, "%7.3f|%-4s|", 2.5, "ab"); },
     [](int f) { return GetDrawFormatStringWidthToHandle(f, "%7.3f|%-4s|", 2.5, "ab"); }},
    {"wide text", u"再生不可:「曲\U00020B9F.ogg」 100%",
     [](int x, int y, int f) {
       // Here %ls receives char16_t text, where the standard conversion expects wchar_t. The title
       // holds a surrogate pair, which must come through formatting whole.
       return DrawFormatStringToHandle(x, y, GetColor(255, 255, 255), f, "再生不可:「%ls」 %d%%", u"曲\U00020B9F.ogg", 100);
     },
     [](int f) { return GetDrawFormatStringWidthToHandle(f, "再生不可:「%ls」 %d%%", u"曲\U00020B9F.ogg", 100); }},
    {"star width, long, hex", u"[   42|-7|ff]",
     [](int x, int y, int f) { return DrawFormatStringToHandle(x, y, GetColor(255, 255, 255), f, "[%*d|%ld|%x]", 5, 42, -7L, 255u); },
     [](int f) { return GetDrawFormatStringWidthToHandle(f, "[%*d|%ld|%x]", 5, 42, -7L, 255u); }},
    {"wide precision", u"文字",
     [](int x, int y, int f) { return DrawFormatStringToHandle(x, y, GetColor(255, 255, 255), f, "%.2ls", u"文字列"); },
     [](int f) { return GetDrawFormatStringWidthToHandle(f, "%.2ls", u"文字列"); }},
};

TEST(FontFormat, FormatCallsDrawAndMeasureTheFormattedText) {
  ScopedFont font("Meiryo", 24, 7);
  for (const FormatCase& fc : kFormats) {
    SCOPED_TRACE(fc.name);
    const int w = Width(fc.expected, font);
    // The measured width is checked against the finished text, not the format, so the padding and
    // the substituted values count.
    EXPECT_EQ(fc.measure(font), w);
    Canvas plain(w + 10, 30);
    DrawStringToHandle(2, 1, fc.expected.c_str(), GetColor(255, 255, 255), font);
    const std::vector<uint32_t> expected = plain.Pixels();
    // From here on drawing goes to this canvas. The reference pixels were already copied.
    Canvas formatted(w + 10, 30);
    EXPECT_EQ(fc.draw(2, 1, font), 0);
    EXPECT_EQ(formatted.Pixels(), expected);
  }
}

TEST(FontFormat, ExtendFormatScalesLikeExtendString) {
  ScopedFont font("Meiryo", 38, 9);
  Canvas plain(200, 50);
  DrawExtendStringToHandle(0, 0, 0.8, 1.0, u"987 pts.", GetColor(245, 240, 224), font);
  const std::vector<uint32_t> expected = plain.Pixels();
  Canvas formatted(200, 50);
  // Colour and font come before the format here, whereas the plain string call takes the text
  // first.
  EXPECT_EQ(DrawExtendFormatStringToHandle(0, 0, 0.8, 1.0, GetColor(245, 240, 224), font, "%d pts.", 987), 0);
  EXPECT_EQ(formatted.Pixels(), expected);
}

TEST(FontFormat, RefusedFormatsDrawNothing) {
  ScopedFont font("Meiryo", 24, 7);
  Canvas c(100, 30);
  int n = 0;
  // %n would store a count through the pointer. The call is refused as a whole: the leading "ab"
  // is not drawn and n stays 0.
  EXPECT_EQ(DrawFormatStringToHandle(0, 0, GetColor(255, 255, 255), font, "ab%n", &n), -1);
  // A percent sign at the end of the format and an unknown conversion letter both give -1, which
  // cannot be confused with a width.
  EXPECT_EQ(GetDrawFormatStringWidthToHandle(font, "ab%"), -1);
  EXPECT_EQ(GetDrawFormatStringWidthToHandle(font, "%q", 1), -1);
  EXPECT_TRUE(InkOf(c).empty());
  EXPECT_EQ(n, 0);
  // An absurdly long conversion is cut, not overrun.
  EXPECT_GT(GetDrawFormatStringWidthToHandle(font, "%-------------------------------------------------------.20llx|", 7ull), 0);
}

TEST(FontHandles, BadAndDeletedHandlesAreRefused) {
  const int font = CreateFontToHandle("Meiryo", 20, 7, DX_FONTTYPE_ANTIALIASING_8X8, DX_CHARSET_DEFAULT, -1, FALSE, -1);
  ASSERT_NE(font, -1);
  EXPECT_EQ(GetFontSizeToHandle(font), 20);
  EXPECT_EQ(GetFontLineSpaceToHandle(font), 20);
  // A live image handle joins the bad values, because a font call must reject a valid handle of
  // another kind and not only unused numbers.
  const int image = MakeGraph(4, 4);
  for (int bad : {-1, 0, 12345, image}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(GetFontSizeToHandle(bad), -1);
    EXPECT_EQ(GetDrawStringWidthToHandle(u"a", -1, bad), -1);
    EXPECT_EQ(DrawStringToHandle(0, 0, u"a", 0, bad), -1);
    EXPECT_EQ(DrawFormatStringToHandle(0, 0, 0, bad, "%d", 1), -1);
    EXPECT_EQ(DeleteFontToHandle(bad), -1);
  }
  DeleteGraph(image);
  EXPECT_EQ(DeleteFontToHandle(font), 0);
  // A second delete reports failure, so the handle is dead as soon as the first one returns.
  EXPECT_EQ(DeleteFontToHandle(font), -1);
  // A new font in the freed place does not bring the old handle back to life.
  const int next = CreateFontToHandle("Meiryo", 30, 7);
  ASSERT_NE(next, -1);
  // The new handle has to differ from the deleted one; otherwise code still holding the old number
  // would silently use the new font.
  EXPECT_NE(next, font);
  EXPECT_EQ(GetFontSizeToHandle(font), -1);
  // Given back to CreateFontToHandle, a live handle is remade in place.
  EXPECT_EQ(CreateFontToHandle("SimHei", 34, 9, DX_FONTTYPE_ANTIALIASING_4X4, DX_CHARSET_DEFAULT, -1, FALSE, next), next);
  // The size changed from 30 to 34 under an unchanged handle, so code that stored the handle sees
  // the new font.
  EXPECT_EQ(GetFontSizeToHandle(next), 34);
  // Deletes every font at once, which is why it comes last: next is dead afterwards and needs no
  // delete of its own.
  EXPECT_EQ(InitFontToHandle(), 0);
  EXPECT_EQ(GetFontSizeToHandle(next), -1);
}

TEST(FontHandles, OutOfRangeArgumentsAreHandled) {
  ::testing::internal::CaptureStderr();
  // An oversized request is refused outright and reported on stderr, unlike the out-of-range
  // values below, which still give a usable font.
  EXPECT_EQ(CreateFontToHandle("Meiryo", 5000, 7), -1);
  EXPECT_NE(::testing::internal::GetCapturedStderr(), "");
  // Size 0 and a negative thickness and type ask for the defaults. The default size is 16.
  ScopedFont defaults("Meiryo", 0, -1, -1);
  EXPECT_EQ(GetFontSizeToHandle(defaults), 16);
  // A thickness of 42 and an edge of 1000 are accepted and must still produce visible ink.
  ScopedFont heavy("Meiryo", 20, 42, DX_FONTTYPE_ANTIALIASING_EDGE, 1000);
  ASSERT_NE(heavy, -1);
  Canvas c(100, 40);
  EXPECT_EQ(DrawStringToHandle(20, 5, u"W", GetColor(255, 255, 255), heavy), 0);
  EXPECT_FALSE(InkOf(c).empty());
  // Nothing to see at a zero or negative scale, and no harm done.
  Canvas z(100, 40);
  // A scale with nothing to draw counts as success, so the result is 0 and not -1.
  EXPECT_EQ(DrawExtendStringToHandle(0, 0, 0.0, 1.0, u"W", GetColor(255, 255, 255), heavy), 0);
  EXPECT_EQ(DrawExtendStringToHandle(0, 0, -1.0, 1.0, u"W", GetColor(255, 255, 255), heavy), 0);
  EXPECT_TRUE(InkOf(z).empty());
}

TEST(FontHandles, ShutdownEndsEveryFontAndFontsCanBeMadeAgain) {
  const int a = CreateFontToHandle("Meiryo", 20, 7);
  const int b = CreateFontToHandle("SimHei", 20, 9);
  ASSERT_NE(a, -1);
  ASSERT_NE(b, -1);
  // Measuring first puts the font to use, so the shutdown does not only meet fonts that were never
  // touched.
  EXPECT_GT(Width(u"漢字", a), 0);
  kit::ShutdownFonts();
  EXPECT_EQ(GetFontSizeToHandle(a), -1);
  EXPECT_EQ(GetFontSizeToHandle(b), -1);
  // Making a font after the shutdown needs no separate start call.
  ScopedFont again("Meiryo", 20, 7);
  EXPECT_EQ(GetDrawStringWidthToHandle(u"漢字", -1, again), 2 * Width(u"漢", again));
}

TEST(FontCache, AFullCacheStartsOverAndKeepsWorking) {
  ScopedFont font("Meiryo", 10, 7);
  // More distinct characters than one font caches.
  std::u16string text;
  // These characters all lie in the 16-bit range, so each is one unit and an index into the text
  // is also a character count. The last one is 0x5E67.
  for (char16_t c = 0x4E00; c < 0x4E00 + 4200; ++c) text += c;
  const int first = Width(text, font);
  // The second pass has to give the same total although characters from the first pass may have
  // been dropped and must be cached again.
  EXPECT_EQ(Width(text, font), first);
  EXPECT_EQ(Width(text.substr(0, 100), font) + Width(text.substr(100), font), first);
  Canvas c(40, 20);
  // Draws the last 100 characters. At size 10 only about four of them fit the 40-pixel canvas; the
  // rest fall outside it.
  DrawStringToHandle(0, 0, text.c_str() + 4100, GetColor(255, 255, 255), font);
  EXPECT_FALSE(InkOf(c).empty());
}

}  // namespace
