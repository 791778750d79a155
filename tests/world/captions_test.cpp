// Captions and banners: the cached caption images (fixed ones, title captions
// per language, refused ids), a banner's entry, rest, exit and slot, its sound,
// the slot limit, the stamp's run, and pictures of the captions in the four
// languages written to the build folder to be looked at.
#include "world/captions.h"

#include <gtest/gtest.h>

#include <string>

#include "core/frame_pacing.h"
#include "core/image_table.h"
#include "frame/scenes.h"
#include "common/scratch_fixtures.h"
#include "core/settings.h"
#include "core/sound_effects.h"
#include "frame/startup.h"
#include "core/text_tables.h"
#include "kit/kit.h"
#include "world/bonus_tallies.h"
#include "world/hud.h"

namespace {

// Checks caption images, the banners that slide them across the screen, and the stamp.
// GetCaptionImage returns an image handle or -1. ControlCaptionBanners puts a caption in a free
// slot of gCaptionBanners, and each later pass moves every busy banner on by one tick until its
// slot is freed. Starting a banner also hides the bonus tallies, and clearing the banners stops
// the stamp, so the tests clear before and after themselves. Most tests run with drawing off and
// read the banner fields; the last one draws pictures.
class Captions : public LinkedDataTest {
 protected:
  void SetUp() override {
    LinkedDataTest::SetUp();
    // A failed ASSERT in the base SetUp only leaves that function, so without this check the setup
    // would carry on without its data.
    if (HasFatalFailure()) return;
    SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 255);
    gColorWhite = GetColor(255, 255, 255);
    gScreenW = 1920;
    gScreenCenterX = 960;
    gCamOfsX = gCamOfsY = 0;
    gDrawThisFrame = 0;
    gSoundFirstCall = 0;
    ControlCaptionBanners(CAPTION_BANNERS_CLEAR, 0, 0, 0, 0);
  }
  void TearDown() override {
    ControlCaptionBanners(CAPTION_BANNERS_CLEAR, 0, 0, 0, 0);
    ControlBonusTallies(TALLIES_CLEAR);
    LinkedDataTest::TearDown();
  }
  static void Tick() { ControlCaptionBanners(CAPTION_BANNERS_PASS, 0, 0, 0.0, 0.0); }
  static int Width(int image) {
    int w = 0, h = 0;
    // A refused id gives -1, which has no size to ask for; its width stays 0.
    if (image > 0) GetGraphSize(image, &w, &h);
    return w;
  }
};

TEST_F(Captions, FixedCaptionsAreBuiltOnFirstUseAndOtherIdsHaveNone) {
  for (int id = 1; id <= 16; ++id) EXPECT_GT(GetCaptionImage(id), 0) << id;
  for (int id = 200; id <= 209; ++id) EXPECT_GT(GetCaptionImage(id), 0) << id;
  EXPECT_EQ(GetCaptionImage(17), -1) << "never built";
  // -1 is missing from this list because the tests use that id after a change of language.
  for (int id : {0, -2, -100, 300, 301, 100000}) EXPECT_EQ(GetCaptionImage(id), -1) << id;
  // "STAGE CLEAR!!" in the large font is wider than "BONUS" in the small one.
  EXPECT_GT(Width(GetCaptionImage(201)), Width(GetCaptionImage(202)));
}

TEST_F(Captions, TitleCaptionsFollowTheLanguageAndBossTitlesCarryRomajiInEnglish) {
  int heights[2][122] = {};
  int images[2][122] = {};
  for (int lang : {0, 1}) {
    gLanguage = lang;
    // Called after each change of gLanguage and before titles are fetched, so that they are made
    // for the new language instead of coming from the cache. The call itself returns no image.
    EXPECT_EQ(GetCaptionImage(-1), -1);
    for (int id = 102; id <= 121; ++id) {
      images[lang][id] = GetCaptionImage(id);
      int w = 0, h = 0;
      if (images[lang][id] > 0) GetGraphSize(images[lang][id], &w, &h);
      heights[lang][id] = h;
      EXPECT_LE(w, 1050 + 2) << "squeezed, plus the outline: " << id;
    }
  }
  for (int id = 102; id <= 121; ++id) {
    // A title without text needs no caption. Caption 102 belongs to title text 2, and gLanguage is
    // still 1 from the loop above, so this reads the same language as images[1].
    if (*GetTitleText(id - 100) == 0) continue;
    EXPECT_GT(images[1][id], 0) << id;
  }
  // In English the boss titles are two lines high; the others stay one line.
  for (int id = 106; id <= 111; ++id) EXPECT_GT(heights[1][id], heights[1][102] + 10) << id;
  EXPECT_LE(heights[0][106], heights[0][102] + 2);
  gLanguage = 0;
  GetCaptionImage(-1);
}

TEST_F(Captions, BannerFromTheRightRestsAtTicks24And32AndFreesItsSlotAt271) {
  ControlCaptionBanners(1, 0, 170, 484, 960);
  const CaptionBanner& b = gCaptionBanners[0];
  ASSERT_EQ(b.busy, 1);
  int leftRestTick = -1, rightRestTick = -1, freedTick = -1;
  for (int t = 0; t < 300 && freedTick < 0; ++t) {
    // Read before the pass, because the pass places the edges for this tick and then advances it.
    const int tick = b.tick;
    Tick();
    if (!b.busy) {
      freedTick = tick;
      break;
    }
    // Edges before the drift (the drift is the same on both edges).
    const int drift = 170 / 6 - tick / 3;
    if (tick < 170) {
      if (leftRestTick < 0 && b.curLeft - drift == b.restLeft) leftRestTick = tick;
      if (rightRestTick < 0 && b.curRight - drift == b.restRight) rightRestTick = tick;
    }
  }
  EXPECT_EQ(leftRestTick, 24);
  // The trailing edge settles 8 ticks after the leading one, so the banner is stretched or
  // squeezed while it enters.
  EXPECT_EQ(rightRestTick, 32);
  EXPECT_EQ(freedTick, 271);
  EXPECT_EQ(gCaptionShowing, 1) << "the pass that frees the banner still counts it";
  Tick();
  EXPECT_EQ(gCaptionShowing, 0) << "cleared by the next pass, which finds no busy banner";
}

TEST_F(Captions, BannerFromTheLeftMirrorsTheEntryAndLeavesToTheRight) {
  ControlCaptionBanners(102, 1, 170, 566, 960);
  const CaptionBanner& b = gCaptionBanners[0];
  // Ticks 0 to 24 are 25 passes, so the last one placed the edges for tick 24. The drift has the
  // opposite sign here: 8 - 28 = -20 px.
  for (int t = 0; t <= 24; ++t) Tick();
  EXPECT_EQ(b.curRight - (24 / 3 - 170 / 6), b.restRight) << "the leading (right) edge rests at tick 24";
  // Runs to tick 185, 15 past the duration of 170, when the banner is on its way out.
  for (int t = 25; t <= 185; ++t) Tick();
  EXPECT_GT(b.curRight, 1920) << "its leading edge is off the right side";
  EXPECT_GT(b.curLeft, b.restLeft + 400) << "the trailing edge follows";
  EXPECT_EQ(b.halfHeight, 0) << "squeezed flat about 14 ticks after it began leaving";
}

TEST_F(Captions, SoundPlaysOnceAtTick20OnlyForDurationsAbove20) {
  // 21 and 20 lie on either side of the limit.
  for (int duration : {170, 21, 20, 10}) {
    ControlCaptionBanners(CAPTION_BANNERS_CLEAR, 0, 0, 0, 0);
    ControlCaptionBanners(3, 0, duration, 484, 960);
    std::string heard;
    // Long enough for the exit too: a banner of 170 ticks is freed at tick 271, and this loop runs
    // to 279.
    for (int t = 0; t < duration + 110; ++t) {
      // Cleared before each pass, so a 1 afterwards comes from that pass alone and a second
      // request would show up in the string.
      gSoundPlayRequest[10] = 0;
      const int tick = gCaptionBanners[0].tick;
      Tick();
      if (gSoundPlayRequest[10] == 1) heard += std::to_string(tick) + " ";
    }
    EXPECT_EQ(heard, duration > 20 ? "20 " : "") << "duration " << duration;
  }
  gSoundPlayRequest[10] = 0;
}

TEST_F(Captions, ASixthBannerIsDroppedButStillHidesTheTallies) {
  // Fills all five slots, so the banner started below finds none free.
  for (int i = 0; i < 5; ++i) ControlCaptionBanners(1 + i, 0, 170, 484, 960);
  for (const CaptionBanner& b : gCaptionBanners) EXPECT_EQ(b.busy, 1);
  const CaptionBanner before = gCaptionBanners[4];
  // Starting from 0, the 100 expected below can only be the tally's bonus, paid once.
  gScore = 0;
  ShowHentaiBonusTally(TALLY_SHOW_START, 100);
  ControlCaptionBanners(6, 1, 50, 100, 100);
  EXPECT_EQ(gCaptionBanners[4].image, before.image);
  EXPECT_EQ(gHentaiTally.showing, 0) << "fades out, its score already paid";
  EXPECT_EQ(gScore, 100);
  ControlCaptionBanners(CAPTION_BANNERS_CLEAR, 0, 0, 0, 0);
  for (const CaptionBanner& b : gCaptionBanners) EXPECT_EQ(b.busy, 0);
}

TEST_F(Captions, StampRunsFrom1To175AndIsNotRestartedWhileItRuns) {
  ControlPopStamp(POP_STAMP_START, 555);
  EXPECT_EQ(gStampTick, 1);
  for (int i = 0; i < 30; ++i) ControlPopStamp(POP_STAMP_PASS, 0);
  ControlPopStamp(POP_STAMP_START, 100);
  EXPECT_EQ(gStampTick, 31) << "not restarted";
  EXPECT_EQ(gStampY, 555) << "not moved";
  int ticks = 0;
  while (gStampTick != 0 && ticks < 400) {
    ControlPopStamp(POP_STAMP_PASS, 0);
    ticks += 1;
  }
  // From 31, 143 passes bring the tick to 174; the next one would make it 175 and sets it to 0
  // instead, which means the stamp is not running.
  EXPECT_EQ(31 + ticks, 175);
  ControlPopStamp(POP_STAMP_START, 200);
  EXPECT_EQ(gStampY, 200);
  ControlCaptionBanners(CAPTION_BANNERS_CLEAR, 0, 0, 0, 0);
  EXPECT_EQ(gStampTick, 0) << "the banners' clear stops the stamp";
}

TEST_F(Captions, PicturesInFourLanguages) {
  GetImage(0, 0);  // the stamp's picture
  const int screen = MakeScreen(1920, 1080, FALSE);
  ASSERT_GT(screen, 0);
  for (int lang = 0; lang < 4; ++lang) {
    gLanguage = lang;
    GetCaptionImage(-1);
    SetDrawScreen(screen);
    ClearDrawScreen();
    DrawBox(0, 0, 1920, 1080, GetColor(40, 70, 110), TRUE);
    // Without this the banners of the language before would still hold their slots, and a running
    // stamp would not start again.
    ControlCaptionBanners(CAPTION_BANNERS_CLEAR, 0, 0, 0, 0);
    ControlCaptionBanners(3, 0, 170, 300, 960);
    ControlCaptionBanners(106, 1, 170, 500, 960);
    ControlCaptionBanners(116, 1, 170, 750, 960);
    ControlPopStamp(POP_STAMP_START, 900);
    gDrawThisFrame = 0;
    // 59 undrawn passes, then one drawn at tick 59: both edges are at rest since tick 32 and the
    // exit at 170 is far off.
    for (int t = 0; t < 59; ++t) Tick();
    gDrawThisFrame = 1;
    Tick();
    gDrawThisFrame = 0;
    const std::string path = std::string(GORUMTALVI_BUILD) + "/captions_" + std::to_string(lang) + ".png";
    SetDrawScreen(DX_SCREEN_BACK);
    EXPECT_EQ(SaveGraphToPNG(screen, path.c_str()), 0);
  }
  DeleteGraph(screen);
  // Later tests expect language 0, so the language is put back and the titles are renewed with it.
  gLanguage = 0;
  GetCaptionImage(-1);
}

}  // namespace
