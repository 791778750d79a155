// The sample sheet: every face, size and weight the game makes, drawing
// English, Japanese kana and kanji, and Simplified and Traditional Chinese,
// saved as kit_font_sample.png in the build folder to be looked at. The test
// itself checks that no character of the sheet comes out as the missing-glyph box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "font_canvas.h"
#include "kit/kit.h"

using fonttest::Canvas;
using fonttest::InkOf;
using fonttest::ScopedFont;

namespace {

struct GameFont {
  const char* face;
  int size, thickness, type;
};
const GameFont kGameFonts[] = {
    {"Meiryo", 10, 7, DX_FONTTYPE_ANTIALIASING_8X8},  {"Meiryo", 16, 7, DX_FONTTYPE_ANTIALIASING_8X8},
    {"Meiryo", 20, 7, DX_FONTTYPE_ANTIALIASING},      {"Meiryo", 29, 7, DX_FONTTYPE_ANTIALIASING_8X8},
    {"Meiryo", 36, 7, DX_FONTTYPE_ANTIALIASING_4X4},  {"Meiryo", 38, 9, DX_FONTTYPE_ANTIALIASING_8X8},
    {"Meiryo", 48, 7, DX_FONTTYPE_ANTIALIASING_8X8},  {"Meiryo", 50, 7, DX_FONTTYPE_ANTIALIASING_8X8},
    {"Meiryo", 64, 7, DX_FONTTYPE_ANTIALIASING_8X8},  {"Meiryo", 96, 7, DX_FONTTYPE_ANTIALIASING_8X8},
    {"SimHei", 16, 9, DX_FONTTYPE_ANTIALIASING_8X8},  {"SimHei", 29, 9, DX_FONTTYPE_ANTIALIASING_8X8},
    {"SimHei", 34, 9, DX_FONTTYPE_ANTIALIASING_4X4},  {"SimHei", 38, 9, DX_FONTTYPE_ANTIALIASING_8X8},
    {"SimHei", 48, 9, DX_FONTTYPE_ANTIALIASING_8X8},  {"SimHei", 96, 9, DX_FONTTYPE_ANTIALIASING_8X8},
};

const char16_t kSample[] = u"Hello ひらがな カタカナ 漢字 简体中文 繁體中文 ＳＴＡＧＥ ０１";
const char16_t kProbe[] = u"Helloひらがなカタカナ漢字简体中文繁體ＳＴＡＧＥ０１点（）";

TEST(FontSample, GameFontsDrawEveryScriptWithoutMissingGlyphs) {
  // Pixels of one character drawn alone at the top-left of a small canvas.
  auto glyphPixels = [](int font, int size, const char16_t* ch) {
    Canvas c(2 * size, size + 2);
    DrawStringToHandle(0, 0, ch, GetColor(255, 255, 255), font);
    return c.Pixels();
  };
  for (const GameFont& gf : kGameFonts) {
    SCOPED_TRACE(std::string(gf.face) + " " + std::to_string(gf.size));
    ScopedFont font(gf.face, gf.size, gf.thickness, gf.type);
    ASSERT_NE(font, -1);
    // A private-use character no face draws shows what "missing" looks like.
    const std::vector<uint32_t> missing = glyphPixels(font, gf.size, u"\U0010FFFD");
    for (const char16_t* p = kProbe; *p; ++p) {
      const char16_t ch[2] = {*p, 0};
      EXPECT_NE(glyphPixels(font, gf.size, ch), missing) << "missing glyph U+" << std::hex << int(*p);
    }
  }
}

TEST(FontSample, SheetIsSavedAsPng) {
  const int w = 2300;
  int h = 10;
  for (const GameFont& gf : kGameFonts) h += gf.size + 8;
  h += 50;
  Canvas sheet(w, h);
  DrawBox(0, 0, w, h, GetColor(40, 15, 10), TRUE);
  int y = 5;
  for (const GameFont& gf : kGameFonts) {
    ScopedFont label("Meiryo", 16, 7);
    ScopedFont font(gf.face, gf.size, gf.thickness, gf.type);
    ASSERT_NE(font, -1);
    DrawFormatStringToHandle(5, y + (gf.size - 16) / 2, GetColor(200, 193, 184), label, "%s %d/%d", gf.face, gf.size,
                             gf.thickness);
    const int width = GetDrawStringWidthToHandle(kSample, -1, font);
    // The measured box, size pixels high, outlined: the text must sit inside it.
    DrawBox(129, y - 1, 130 + width + 1, y + gf.size + 1, GetColor(80, 72, 66), FALSE);
    DrawStringToHandle(130, y, kSample, GetColor(245, 240, 224), font);
    y += gf.size + 8;
  }
  ScopedFont edged("Meiryo", 40, 7, DX_FONTTYPE_ANTIALIASING_EDGE_8X8, 2);
  DrawStringToHandle(130, y, u"Edge 縁取り 描边 描邊", GetColor(255, 255, 255), edged, GetColor(190, 25, 20));

  const std::string path = std::string(GORUMTALVI_BUILD) + "/kit_font_sample.png";
  ASSERT_EQ(SaveGraphToPNG(sheet.graph(), path.c_str()), 0) << path;
  EXPECT_FALSE(InkOf(sheet).empty());
}

}  // namespace
