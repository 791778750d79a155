// Overlays: the darkness by sky band and while the player is down, the media
// overlay's rise and fall, the idle shutter, and the ending credits with
// their music, rest tick, end tick and skip rule. Pictures of the darkness
// and of the credits go to the build folder to be looked at.
#include "frame/overlays.h"
#include "world/media_overlay.h"

#include <gtest/gtest.h>

#include <string>

#include "core/frame_pacing.h"
#include "core/image_table.h"
#include "frame/records.h"
#include "frame/scenes.h"
#include "core/settings.h"
#include "frame/startup.h"
#include "kit/kit.h"
#include "common/scratch_fixtures.h"
#include "world/stage_music.h"

namespace {

// The overlays keep their state in globals that outlive a single test, so the fixture puts the
// ones these tests move back to known values on both sides of each test.
class OverlaysTest : public LinkedDataTest {
 protected:
  // An ASSERT that fails in the base SetUp leaves only that function, so the check here stops the
  // rest from running on a half-made fixture. Drawing starts switched off: a test that reads
  // pixels or saves a picture must set gDrawThisFrame itself.
  void SetUp() override {
    LinkedDataTest::SetUp();
    if (HasFatalFailure()) return;
    gDarknessCounter = 0;
    gMediaOverlayLevel = 0;
    gDrawThisFrame = 0;
    gBgmTrack = -1;
    gClearCount = 0;
    SetDrawScreen(DX_SCREEN_BACK);
    SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 255);
  }
  void TearDown() override {
    gDrawThisFrame = 0;
    gClearCount = 0;
    gBgmTrack = -1;
    LinkedDataTest::TearDown();
  }
  // Reads the darkness colour for the present counter with a pulse of 0, so nothing is added to
  // the channels.
  static void Colour(int* r, int* g, int* b) { GetDarknessColour(0, r, g, b); }
  // The game's 1920 x 1080 screen, for the pictures.
  static void UseGameScreen() {
    // The centre and the play area's bottom are separate globals, so they are set by hand to match
    // the new size.
    SetGraphMode(1920, 1080);
    gScreenW = 1920;
    gScreenH = 1080;
    gScreenCenterX = 960.0;
    gScreenCenterY = 540.0;
    gScreenOffsetY = 0;
    gPlayAreaBottom = 1080;
  }
};

TEST_F(OverlaysTest, DarknessFollowsTheSkyBandAndThePlayerDown) {
  struct Row {
    int band, down, ticks, r, g, b;
  };
  const Row rows[] = {
      {1, 0, 60, 0, 19, 19},   // dusk
      {2, 0, 120, 28, 39, 39}, // night
      {2, 0, 400, 28, 39, 39}, // and it stays there
      {0, 51, 240, 28, 39, 39}, // the player down: deeper counts repeat entry 40
      {0, 50, 60, 0, 0, 0},    // 50 is not down yet
  };
  for (const Row& row : rows) {
    // Names the row in a failure message: band 2 with down 0 shows as 2000, the downed player in a
    // clear sky as 51.
    SCOPED_TRACE(row.band * 1000 + row.down);
    gDarknessCounter = 0;
    // The counter moves one step per call even while drawing is off, so a row's ticks are simply
    // repeated calls from 0.
    for (int t = 0; t < row.ticks; ++t) DrawDarknessOverlayFor(row.band, row.down, 0);
    int r, g, b;
    Colour(&r, &g, &b);
    EXPECT_EQ(r, row.r);
    EXPECT_EQ(g, row.g);
    EXPECT_EQ(b, row.b);
  }
  // The counter only climbs while down and only falls in a clear sky.
  gDarknessCounter = 90;
  // Starting from 90, already past dusk's 60, the counter still climbs, because a downed player
  // counts for more than the band.
  DrawDarknessOverlayFor(1, 51, 0);
  EXPECT_EQ(gDarknessCounter, 91);
  DrawDarknessOverlayFor(0, 0, 0);
  EXPECT_EQ(gDarknessCounter, 90);
  gDarknessCounter = 30;
  DrawDarknessOverlayFor(1, 0, 0);
  EXPECT_EQ(gDarknessCounter, 31) << "dusk climbs toward 60";
  // The pulse adds to every channel, capped at 255.
  int r, g, b;
  // The counter is still 31 from the step above. Red stays under the cap at 160, while green and
  // blue reach it.
  GetDarknessColour(200, &r, &g, &b);
  EXPECT_EQ(r, 160);
  EXPECT_EQ(g, 255);
  EXPECT_EQ(b, 255);
}

TEST_F(OverlaysTest, DarknessSubtractsFromThePicture) {
  const int target = MakeScreen(64, 64, FALSE);
  SetDrawScreen(target);
  DrawBox(0, 0, 64, 64, GetColor(200, 150, 100), TRUE);
  gDarknessCounter = 120;
  gDrawThisFrame = 1;
  DrawDarknessOverlayFor(2, 0, 0);  // counter 121 -> entry 40
  SetDrawScreen(DX_SCREEN_BACK);
  // Each channel loses its own share: 200, 150, 100 less 28, 39, 39 leaves 172, 111, 61, and the
  // alpha stays full.
  EXPECT_EQ(GetPixelARGB(target, 10, 10), 0xFF000000u | (200 - 28) << 16 | (150 - 39) << 8 | (100 - 39));
  int mode = 0, param = 0;
  GetDrawBlendMode(&mode, &param);
  EXPECT_EQ(mode, DX_BLENDMODE_PMA_ALPHA) << "the blend mode is put back";
  DeleteGraph(target);
}

TEST_F(OverlaysTest, MediaOverlayIsFullOnTick26AndGoneAfter28) {
  for (int t = 1; t <= 26; ++t) {
    StepMediaOverlayLevel(1);
    // This command only asks, so it can follow every step without disturbing the level.
    EXPECT_EQ(UpdateMediaOverlayLevel(MEDIA_OVERLAY_IS_FULL), t == 26 ? 1 : 0) << t;
  }
  EXPECT_EQ(gMediaOverlayLevel, 3000);
  StepMediaOverlayLevel(1);
  EXPECT_EQ(gMediaOverlayLevel, 3000);
  StepMediaOverlayLevel(0);
  EXPECT_EQ(UpdateMediaOverlayLevel(MEDIA_OVERLAY_IS_FULL), 0) << "the first tick after the movie";
  EXPECT_EQ(gMediaOverlayLevel, 2399);
  // Counting starts at 2 because the step above was the first falling tick. The comparison also
  // fails if the level reaches 0 before tick 28.
  for (int t = 2; t <= 28; ++t) {
    StepMediaOverlayLevel(0);
    EXPECT_EQ(gMediaOverlayLevel == 0, t == 28) << t;
  }
  EXPECT_EQ(UpdateMediaOverlayLevel(5), 0);  // any other command asks the same
}

TEST_F(OverlaysTest, EndingCreditsRestEndAndSkipRule) {
  GetImage(0, 0);
  if (gFontLarge <= 0) CreateLanguageFonts();
  gColorIvory2 = GetColor(245, 240, 224);
  UpdateEndingCredits(ENDING_CREDITS_PREPARE);
  int end = 0;
  // The limit lies beyond the expected end, so credits that never finish leave end at 0 and fail
  // the check below instead of looping forever.
  for (int c = 1; c <= 6000 && end == 0; ++c) {
    const int r = UpdateEndingCredits(ENDING_CREDITS_TICK);
    if (c <= 90) { ASSERT_EQ(gBgmTrack, -1) << c; }
    if (c == 91) { EXPECT_EQ(gBgmTrack, 6); }
    // The logo comes to rest at tick 5574; the music stops 90 ticks later.
    if (c == 5664) { EXPECT_EQ(gBgmTrack, 6); }
    // 5574 + 90 = 5664 is the last tick with music, so the track is gone on 5665.
    if (c == 5665) { EXPECT_EQ(gBgmTrack, -1); }
    if (r == 2) end = c;
    else ASSERT_EQ(r, 0) << "never skippable on a first play-through, tick " << c;
  }
  // The end comes 300 ticks after the logo rests, 5574 + 300.
  EXPECT_EQ(end, 5874);

  // With one clear on record the credits may be skipped, but only after 120 ticks: tick 120 still
  // returns 0 and tick 121 returns 1.
  gClearCount = 1;
  UpdateEndingCredits(ENDING_CREDITS_PREPARE);
  for (int c = 1; c <= 121; ++c) {
    const int r = UpdateEndingCredits(ENDING_CREDITS_TICK);
    EXPECT_EQ(r, c > 120 ? 1 : 0) << c;
  }
}

TEST_F(OverlaysTest, EndingCreditsPictures) {
  UseGameScreen();
  GetImage(0, 0);
  if (gFontLarge <= 0) CreateLanguageFonts();
  gColorIvory2 = GetColor(245, 240, 224);
  gColorBlack = GetColor(0, 0, 0);
  for (int language : {0, 2}) {
    gLanguage = language;
    UpdateEndingCredits(ENDING_CREDITS_PREPARE);
    // The credits advance by one call per tick, so every tick has to run even though only three
    // are drawn. The last, 5700, falls after the logo has come to rest.
    for (int c = 1; c <= 5700; ++c) {
      gDrawThisFrame = (c == 400 || c == 2000 || c == 5700) ? 1 : 0;
      if (gDrawThisFrame) {
        SetDrawScreen(DX_SCREEN_BACK);
        ClearDrawScreen();
      }
      UpdateEndingCredits(ENDING_CREDITS_TICK);
      if (gDrawThisFrame) {
        const std::string path = std::string(GORUMTALVI_BUILD) + "/credits_" + std::to_string(language) + "_" +
                                 std::to_string(c) + ".png";
        EXPECT_EQ(SaveDrawScreenToPNG(0, 0, gScreenW, gScreenH, path.c_str()), 0);
      }
    }
  }
}

TEST_F(OverlaysTest, IdleShutterClosesInTenTicksAndOpens) {
  const int target = MakeScreen(gScreenW, gScreenH, FALSE);
  // Black in any alpha counts as covered, sampled in column 5.
  auto covered = [&](int y) { return (GetPixelARGB(target, 5, y) & 0xFFFFFFu) == 0; };
  gColorBlack = GetColor(0, 0, 0);
  gDrawThisFrame = 1;
  // Two ticks beyond the tenth show that a closed shutter stays closed.
  for (int t = 1; t <= 12; ++t) {
    SetDrawScreen(target);
    // White is painted afresh each tick, so any black found comes from this tick's call alone.
    DrawBox(0, 0, gScreenW, gScreenH, GetColor(255, 255, 255), TRUE);
    DrawIdleShutter(SHUTTER_CLOSE);
    SetDrawScreen(DX_SCREEN_BACK);
    // With a height of 1080 and no offset, tick 3 gives 324: row 323 is covered and row 324 is
    // not. From tick 10 the edge is the screen's height, and there is no row below it to test.
    const int edge = int(gScreenOffsetY + 0.1 * gScreenH * std::min(t, 10));
    EXPECT_TRUE(covered(edge - 1)) << t;
    if (edge < gScreenH) { EXPECT_FALSE(covered(edge)) << t; }
  }
  // Opening goes on from the shutter closed above and bares the screen from the top down: at
  // height 1080, tick 1 must have freed row 107.
  for (int t = 1; t <= 10; ++t) {
    SetDrawScreen(target);
    DrawBox(0, 0, gScreenW, gScreenH, GetColor(255, 255, 255), TRUE);
    DrawIdleShutter(SHUTTER_OPEN);
    SetDrawScreen(DX_SCREEN_BACK);
    const int top = int(gScreenOffsetY + 0.1 * gScreenH * t);
    if (top > gScreenOffsetY) { EXPECT_FALSE(covered(top - 1)) << t; }
  }
  DeleteGraph(target);
}

TEST_F(OverlaysTest, DarknessPictures) {
  UseGameScreen();
  GetImage(0, 0);
  gDrawThisFrame = 1;
  struct Row {
    int band, down, ticks;
    const char* name;
  } rows[] = {{0, 0, 0, "clear"}, {1, 0, 60, "dusk"}, {2, 0, 120, "night"}, {0, 51, 240, "down"}};
  const int picture = GetImage(19, 48);
  ASSERT_GT(picture, 0);
  for (const Row& row : rows) {
    gDarknessCounter = 0;
    gDrawThisFrame = 0;
    // Runs one tick fewer than the row asks, undrawn; the last is drawn below over the picture.
    // Night takes 119 here and its 120th there.
    for (int t = 1; t < row.ticks; ++t) DrawDarknessOverlayFor(row.band, row.down, 0);
    gDrawThisFrame = 1;
    SetDrawScreen(DX_SCREEN_BACK);
    ClearDrawScreen();
    // A day sky behind the frame, so the pictures show how much darkness falls.
    DrawBox(0, 0, gScreenW, gScreenH, GetColor(120, 175, 235), TRUE);
    DrawRotaGraph2(int(gScreenCenterX), int(gScreenCenterY), 960, 540, 1.0, 0.0, picture, TRUE);
    if (row.ticks > 0) DrawDarknessOverlayFor(row.band, row.down, 0);
    const std::string path = std::string(GORUMTALVI_BUILD) + "/darkness_" + row.name + ".png";
    EXPECT_EQ(SaveDrawScreenToPNG(0, 0, gScreenW, gScreenH, path.c_str()), 0);
  }
}

// Needs no fixture, since only constants are compared.
TEST(MediaOverlayAndLapCommands, KeepTheirNumbers) {
  const int cases[][2] = {
      {MEDIA_OVERLAY_TICK, 0}, {MEDIA_OVERLAY_IS_FULL, 1}, {LAP_COUNTER_TICK, 0}, {LAP_COUNTER_RESET, -1}};
  for (const auto& c : cases) EXPECT_EQ(c[0], c[1]);
}

}  // namespace
