// Text images and the screen dimmer: sizes and squeezing, labels, the fade
// sequence, and a picture of every kind of text image in all four languages
// (written to the build folder to be looked at).
#include "core/text_images.h"

#include <gtest/gtest.h>

#include <string>

#include "core/frame_pacing.h"
#include "core/image_effects.h"
#include "core/settings.h"
#include "kit/kit.h"
#include "common/scratch_fixtures.h"

namespace {

// The library is started once and left running between tests, so a test has to delete its own
// images and put back any global or draw target it changes; the language and its fonts are
// restored here.
class TextImages : public testing::Test {
 protected:
  int languageBefore = 0;
  void SetUp() override {
    if (!DxLib_IsInit()) {
      KitSetHeadless(TRUE);
      ASSERT_EQ(DxLib_Init(), 0);
    }
    SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 255);
    languageBefore = gLanguage;
    gColorWhite = GetColor(255, 255, 255);
    EnsureLanguageFonts();
  }
  void TearDown() override {
    // Fonts belong to a language, so they are rebuilt along with it, but only when a test really
    // changed it.
    if (gLanguage != languageBefore) {
      gLanguage = languageBefore;
      CreateLanguageFonts();
    }
  }
  static int Width(int image) {
    int w = 0, h = 0;
    GetGraphSize(image, &w, &h);
    return w;
  }
  static int Height(int image) {
    int w = 0, h = 0;
    GetGraphSize(image, &w, &h);
    return h;
  }
  // True when any pixel of the column range holds ink.
  static bool HasInk(int image, int x0, int x1) {
    // `x1` is exclusive. Shifting an ARGB pixel right by 24 leaves its alpha, so any pixel that is
    // not fully transparent counts.
    for (int x = x0; x < x1; ++x)
      for (int y = 0; y < Height(image); ++y)
        if (GetPixelARGB(image, x, y) >> 24) return true;
    return false;
  }
};

TEST_F(TextImages, RenderTextSizesAndSqueezing) {
  const char16_t* text = u"Options and settings";
  int w = GetDrawStringWidthToHandle(text, -1, gFontMedium);
  // The text has to be wider than 100, or the limits 11 and 100 would not squeeze it.
  ASSERT_GT(w, 100);
  // Limits of 10 or less mean no limit, 11 is the first that squeezes, and a limit wider than the
  // text does not stretch it. A squeezed image is one pixel wider than its limit, as in 100 giving
  // 101.
  struct Case {
    int maxWidth, wantW;
  } cases[] = {{-1, w}, {10, w}, {w, w}, {w + 50, w}, {11, 12}, {100, 101}};
  for (const Case& c : cases) {
    int image = RenderTextToImage(text, gColorWhite, gFontMedium, c.maxWidth);
    EXPECT_NEAR(Width(image), c.wantW, 1) << c.maxWidth;
    // 29 is the size of the medium font.
    EXPECT_EQ(Height(image), 29 + 2);
    EXPECT_TRUE(HasInk(image, 0, Width(image))) << c.maxWidth;
    DeleteGraph(image);
  }
  // Format directives are text like any other.
  int image = RenderTextToImage(u"100%s", gColorWhite, gFontMedium, -1);
  // If the text were taken as a format, `%s` would be replaced and the width would differ from the
  // measured one.
  EXPECT_EQ(Width(image), GetDrawStringWidthToHandle(u"100%s", -1, gFontMedium));
  DeleteGraph(image);
  image = RenderTextToImage(u"", gColorWhite, gFontMedium, -1);
  // Empty text still has to yield a valid image handle.
  EXPECT_GT(image, 0);
  DeleteGraph(image);
}

TEST_F(TextImages, TitleWithSubtitleWidth) {
  const char16_t* title = u"Records";
  int wt = GetDrawStringWidthToHandle(title, -1, gFontLarge);
  int image = RenderTitleWithSubtitle(title, u"best", gFontLarge);
  EXPECT_EQ(Width(image), wt + 2);
  // 38 is the size of the large font: 38 * 1.33 - 10 = 40.54, cut to 40.
  EXPECT_EQ(Height(image), int(38 * 1.33 - 10));
  DeleteGraph(image);

  // Grown by measuring, so the title passes 1050 whatever the width of the font's letters.
  std::u16string longTitle;
  while (GetDrawStringWidthToHandle(longTitle.c_str(), -1, gFontLarge) <= 1050) longTitle += u"Long title ";
  image = RenderTitleWithSubtitle(longTitle.c_str(), u"sub", gFontLarge);
  EXPECT_EQ(Width(image), 1052);  // squeezed to 1050
  DeleteGraph(image);
}

TEST_F(TextImages, LabelIsAtMostTwoHundredWideAndOutlined) {
  // Not an image made by this test; the call has to overwrite it with the new handle.
  int label = 123;
  MakeTextLabelImage(&label, u"Go", u"start");
  int wm = GetDrawStringWidthToHandle(u"Go", -1, gFontLarge);
  int ws = GetDrawStringWidthToHandle(u"start", -1, gFontLarge);
  // Odd widths are rounded up to even, and the sub text counts at half its width. With 51 and 90
  // the label is max(52, 45) + 2 = 54 wide.
  wm += wm % 2;
  ws += ws % 2;
  EXPECT_EQ(Width(label), std::max(wm, ws / 2) + 2);
  EXPECT_EQ(Height(label), 62);
  DeleteGraph(label);

  MakeTextLabelImage(&label, u"A very long main label text", u"and its sub text");
  // The limit of 200 plus the same 2 pixels as above.
  EXPECT_EQ(Width(label), 202);
  EXPECT_TRUE(HasInk(label, 190, 200));  // squeezed to fill the width, not cut
  DeleteGraph(label);
}

// The expected values fit a counter in thirds of a level, cut down to whole levels. From 10 it
// starts at 30: the first call leaves 29, shown as 9, the fourth 26, shown as 8, and the 28th 2,
// shown as 0.
TEST_F(TextImages, DimmerEasesAThirdOfALevelPerCall) {
  // The level keeps moving on ticks that draw nothing, so the sequence needs no draw target.
  gDrawThisFrame = 0;
  // From the start-up darkness (level 10) toward 0.
  std::vector<int> shown;
  DrawScreenDimmer(10, 10);  // the same state as at start-up
  // A second argument of -1 eases from the present level; a value of 0 or more jumps to that level
  // first.
  for (int i = 0; i < 30; ++i) shown.push_back(DrawScreenDimmer(0, -1));
  EXPECT_EQ(shown[0], 9);
  EXPECT_EQ(shown[2], 9);
  EXPECT_EQ(shown[3], 8);
  EXPECT_EQ(shown[26], 1);
  EXPECT_EQ(shown[27], 0);
  EXPECT_EQ(shown[29], 0);

  // Jumps to 0 and takes the first step up in the same call: one third, still shown as 0.
  EXPECT_EQ(DrawScreenDimmer(10, 0), 0);
  shown.clear();
  for (int i = 0; i < 30; ++i) shown.push_back(DrawScreenDimmer(10, -1));
  EXPECT_EQ(shown[0], 0);
  EXPECT_EQ(shown[1], 1);   // the third call in all
  EXPECT_EQ(shown[27], 9);
  EXPECT_EQ(shown[28], 10); // the 30th call
  EXPECT_EQ(DrawScreenDimmer(10, -1), 10);
  EXPECT_EQ(DrawScreenDimmer(99, 99), 10);  // out-of-range requests stay inside 0..10
  gDrawThisFrame = 1;
}

TEST_F(TextImages, DimmerDarkensTheDrawTarget) {
  gDrawThisFrame = 1;
  int target = MakeScreen(16, 16, TRUE);
  SetDrawScreen(target);
  DrawBox(0, 0, 16, 16, GetColor(255, 255, 255), TRUE);
  EXPECT_EQ(DrawScreenDimmer(5, 5), 5);
  SetDrawScreen(DX_SCREEN_BACK);
  // Level 5 lays black at alpha 130 over white: 255 * (1 - 130/255) = 125.
  EXPECT_NEAR(int(GetPixelARGB(target, 8, 8) & 0xFF), 125, 2);
  gDrawThisFrame = 0;
  SetDrawScreen(target);
  DrawBox(0, 0, 16, 16, GetColor(255, 255, 255), TRUE);
  DrawScreenDimmer(5, 5);  // an undrawn tick draws nothing
  SetDrawScreen(DX_SCREEN_BACK);
  // Still opaque white, so the dimmer left the target alone.
  EXPECT_EQ(GetPixelARGB(target, 8, 8), 0xFFFFFFFFu);
  gDrawThisFrame = 1;
  // The dimmer keeps its level between calls, so it is put back to 0 for whatever runs next.
  DrawScreenDimmer(0, 0);
  DeleteGraph(target);
}

// A sheet of text images, titles and outlined labels in all four languages.
TEST_F(TextImages, SheetInAllFourLanguages) {
  struct Language {
    const char16_t* text;
    const char16_t* title;
    const char16_t* sub;
    const char16_t* labelMain;
    const char16_t* labelSub;
  } languages[4] = {
      {u"今日の問題：次の漢字を読みなさい", u"記録", u"ハイスコア", u"はじめる", u"スタート"},
      {u"Question: what is seven times eight?", u"Records", u"High scores", u"Start", u"new game"},
      {u"问题：请选择正确的答案", u"记录", u"最高分", u"开始", u"新游戏"},
      {u"問題：請選擇正確的答案", u"記錄", u"最高分", u"開始", u"新遊戲"},
  };
  // Four rows of 170 pixels, one per language, plus 20 for the margins.
  int sheet = MakeScreen(1200, 4 * 170 + 20, TRUE);
  SetDrawScreen(sheet);
  DrawBox(0, 0, 1200, 4 * 170 + 20, GetColor(70, 90, 120), TRUE);
  // Outlines magnified four times on a light ground, where a dark ring shows.
  int zoom = MakeScreen(1200, 4 * 130, TRUE);
  SetDrawScreen(zoom);
  DrawBox(0, 0, 1200, 4 * 130, GetColor(200, 200, 190), TRUE);
  SetDrawScreen(DX_SCREEN_BACK);
  for (int lang = 0; lang < 4; ++lang) {
    gLanguage = lang;
    // Has to come after the language changes and before any text is rendered or measured, or the
    // row would use the previous language's fonts.
    CreateLanguageFonts();
    const Language& l = languages[lang];
    int text = RenderTextToImage(l.text, GetColor(245, 240, 224), gFontMedium, -1);
    int squeezed = RenderTextToImage(l.text, GetColor(240, 233, 208), gFontMedium, 310);
    int title = RenderTitleWithSubtitle(l.title, l.sub, gFontLarge);
    int label = -1;
    MakeTextLabelImage(&label, l.labelMain, l.labelSub);
    int outlined = RenderTextToImage(l.text, GetColor(255, 255, 255), gFontSmall, -1);
    // Takes the handle by address, so the lines below must use the value it leaves in `outlined`.
    AddImageOutline(&outlined, 1, 190);
    int y = 10 + lang * 170;
    SetDrawScreen(sheet);
    DrawGraph(10, y, text, TRUE);
    DrawGraph(10, y + 40, squeezed, TRUE);
    DrawGraph(10, y + 80, outlined, TRUE);
    DrawGraph(600, y, title, TRUE);
    DrawGraph(600, y + 60, label, TRUE);
    SetDrawScreen(zoom);
    int drawMode = GetDrawMode();
    // Nearest-pixel drawing keeps the magnified edges hard, so single outline pixels can be told
    // apart; the previous mode is restored after the two enlargements.
    SetDrawMode(DX_DRAWMODE_NEAREST);
    int zy = lang * 130 + 4;
    DrawExtendGraph(4, zy, 4 + 4 * Width(outlined), zy + 4 * Height(outlined), outlined, TRUE);
    // Labels are only doubled: 62 pixels become 124, which fits the 130-pixel row.
    DrawExtendGraph(900, zy, 900 + 2 * Width(label), zy + 2 * Height(label), label, TRUE);
    SetDrawMode(drawMode);
    SetDrawScreen(DX_SCREEN_BACK);
    EXPECT_TRUE(HasInk(text, 0, Width(text))) << lang;
    // The limit of 310 plus the one extra pixel of a squeezed image.
    EXPECT_LE(Width(squeezed), 311) << lang;
    for (int image : {text, squeezed, title, label, outlined}) DeleteGraph(image);
  }
  std::string path = std::string(GORUMTALVI_BUILD) + "/frame6_text_images.png";
  // Only the saving is checked, where 0 means success; how the sheets look is left to the eye.
  EXPECT_EQ(SaveGraphToPNG(sheet, path.c_str()), 0);
  EXPECT_EQ(SaveGraphToPNG(zoom, (std::string(GORUMTALVI_BUILD) + "/frame6_text_outlines_x4.png").c_str()), 0);
  DeleteGraph(sheet);
  DeleteGraph(zoom);
}

}  // namespace
