// Start-up: the logical screen from the monitor's aspect, the framed window's
// size, the full-screen lock of the window routines, and a headless start that
// loads the image table, the sound effects and the texts of the generated tree.
#include <gtest/gtest.h>

#include "core/action_input.h"
#include "core/frame_pacing.h"
#include "core/image_table.h"
#include "core/settings.h"
#include "core/sound_effects.h"
#include "frame/startup.h"
#include "core/text_tables.h"
#include "kit/kit.h"
#include "common/scratch_tree.h"

namespace {

// One monitor size and the geometry expected from it. The height follows 1920 * desktopH /
// desktopW but never drops below 1080, and the extra rows are split evenly: 1600 x 1200 gives
// 1440, so 360 extra rows, an offset of 180 and a play area ending at 1080 + 180 = 1260.
struct GeometryCase {
  int desktopW, desktopH;
  int screenH, offsetY, playAreaBottom;
};

class ScreenGeometryTest : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(ScreenGeometryTest, FollowsTheMonitorsAspect) {
  const GeometryCase& c = GetParam();
  KitSetHeadless(TRUE);
  KitSetHeadlessDesktopSize(c.desktopW, c.desktopH);
  InitScreenGeometry();
  EXPECT_EQ(gScreenW, 1920);
  EXPECT_EQ(gScreenH, c.screenH);
  EXPECT_EQ(gScreenOffsetY, c.offsetY);
  EXPECT_EQ(gPlayAreaBottom, c.playAreaBottom);
  // The ground line and the world width stay at 720 whatever the monitor.
  EXPECT_EQ(gGroundY, 720);
  EXPECT_EQ(gWorldWidth, 720);
  EXPECT_EQ(gDesktopW, c.desktopW);
  EXPECT_EQ(gDesktopH, c.desktopH);
  // The headless desktop size outlives the test, so it goes back to 1920 x 1080 for the next one.
  KitSetHeadlessDesktopSize(1920, 1080);
}

INSTANTIATE_TEST_SUITE_P(Monitors, ScreenGeometryTest,
                         ::testing::Values(GeometryCase{1920, 1080, 1080, 0, 1080},    // 16:9
                                           GeometryCase{1920, 1200, 1200, 60, 1140},   // 16:10
                                           GeometryCase{1600, 1200, 1440, 180, 1260},  // 4:3
                                           GeometryCase{2560, 1080, 1080, 0, 1080},    // 21:9 stays 1080
                                           GeometryCase{1366, 768, 1080, 0, 1080}));   // just under 16:9

// The window keeps the logical screen's aspect. For a 768 high desktop, 90 % is 691 rows, and 1920
// * 691 / 1080 gives 1228 columns, both rounded down.
struct WindowCase {
  int screenH, desktopH;
  int windowW, windowH;
};

class FramedWindowTest : public ::testing::TestWithParam<WindowCase> {};

TEST_P(FramedWindowTest, FitsNinetyPercentOfTheMonitor) {
  const WindowCase& c = GetParam();
  // The inputs are set directly, so this test does not depend on InitScreenGeometry having run.
  gScreenW = 1920;
  gScreenH = c.screenH;
  gDesktopH = c.desktopH;
  int w = 0, h = 0;
  GetFramedWindowSize(&w, &h);
  EXPECT_EQ(w, c.windowW);
  EXPECT_EQ(h, c.windowH);
}

INSTANTIATE_TEST_SUITE_P(Desktops, FramedWindowTest,
                         ::testing::Values(WindowCase{1080, 768, 1228, 691},     // 1366 x 768 desktop
                                           WindowCase{1080, 1200, 1920, 1080},   // fits as it is
                                           WindowCase{1080, 1199, 1918, 1079},   // just over 90 %
                                           WindowCase{1200, 1200, 1728, 1080}));  // 16:10 screen on a 16:10 monitor

TEST(WindowModes, DoNothingInAFullScreenRun) {
  // Under the lock each call asks for the opposite of the current mode, so an unchanged
  // gWindowMode shows that it was ignored.
  gFullScreenAtStart = 1;
  gWindowMode = 1;
  SetNormalWindow();
  EXPECT_EQ(gWindowMode, 1);
  gWindowMode = 0;
  SetBorderlessFullWindow();
  EXPECT_EQ(gWindowMode, 0);
  gFullScreenAtStart = 0;
  SetBorderlessFullWindow();
  EXPECT_EQ(gWindowMode, 1);
  SetNormalWindow();
  EXPECT_EQ(gWindowMode, 0);
  gWindowMode = 1;
}

TEST(StaticInitialisers, EmptyTheTouchTable) {
  // Two slots are dirtied first, since a table that was already empty would prove nothing.
  gTouchPoints[3] = TouchPoint{7, 100, 200, 1};
  gTouchPoints[20] = TouchPoint{9, 1, 1, 1};
  RunStaticInitialisers();
  for (const TouchPoint& point : gTouchPoints) {
    EXPECT_EQ(point.id, -1);
    EXPECT_EQ(point.state, 0);
  }
}

// What the main routine of the headless start saw.
struct HeadlessRunReport {
  // Starts at -1 so that a routine that never ran cannot pass for one that saw gAbort at 0.
  int abortAfterImages = -1;
  int missingImages = 0;
  int missingSounds = 0;
  int ticks = 0;
  int drawnTicks = 0;
  int clockSpan = 0;
  int textsRead = 0;
};
// The main routine takes no arguments and returns only an int, so its findings travel through this
// global.
HeadlessRunReport gReport;

int LoadAndRunTicks() {
  GetImage(0, 0);
  gReport.abortAfterImages = gAbort;
  for (int i = 0; i < kImageGroups * kImagesPerGroup; ++i) {
    if (gImageTable[i] == -1) ++gReport.missingImages;
  }
  ControlSoundEffect(-1, 0, 0, 0);
  // Sound ids run from 1 up to and including kSoundEffectCount.
  for (int id = 1; id <= kSoundEffectCount; ++id) {
    if (gSoundHandle[id] <= 0) ++gReport.missingSounds;
  }
  for (int lang = 0; lang < 4; ++lang) {
    gLanguage = lang;
    // The && yields 0 or 1, so a language counts once and only when both texts are non-empty; all
    // four give 4.
    gReport.textsRead += GetOptionText(1)[0] != 0 && GetTalkText(442)[0] != 0;
  }
  gLanguage = 0;
  int start = GetNowCount();
  for (int tick = 0; tick < 60; ++tick) {
    PollKeyboard();
    ControlSoundEffect(0, 0, 0, 0);
    gReport.drawnTicks += gDrawThisFrame;
    // An early stop leaves ticks below 60, which the test then reports.
    if (WaitNextFrame() != 0) break;
    ++gReport.ticks;
  }
  gReport.clockSpan = GetNowCount() - start;
  return 0;
}

TEST(HeadlessStart, LoadsTheGeneratedTreeAndRunsTicks) {
  ScratchTree tree;
  tree.LinkData();
  gAbort = 0;
  gReport = HeadlessRunReport{};
  // Pacing and sound state may be left over from earlier tests, so it is put back to first-call
  // values before the run.
  gFramePacerFirstCall = 1;
  gFrameLag = 0;
  gLagHeldTicks = 0;
  gDrawDivider = 0;
  gDrawThisFrame = 1;
  gFrameSkipSetting = 0;
  gSoundFirstCall = 1;
  gSoundRegistryCount = 0;
  KitSetHeadlessDesktopSize(1920, 1200);
  StartupOptions options;
  options.headless = 1;
  options.mainRoutine = LoadAndRunTicks;
  // Launches are compared with the count before the run, as earlier runs may have raised it.
  int launches = gLaunchCount;
  EXPECT_EQ(GameMain(0, nullptr, options), 0);
  // Leave no state of this run to the tests after it.
  KitSetHeadlessDesktopSize(1920, 1080);
  ResetTextTables();

  EXPECT_EQ(gLaunchCount, launches + 1);
  EXPECT_EQ(gScreenH, 1200);
  EXPECT_DOUBLE_EQ(gScreenCenterY, 600.0);
  EXPECT_DOUBLE_EQ(gGroundY2, 1440.0);
  EXPECT_EQ(gReport.abortAfterImages, 0);
  EXPECT_EQ(gReport.missingImages, 0);
  EXPECT_EQ(gReport.missingSounds, 0);
  EXPECT_EQ(gReport.textsRead, 4);
  EXPECT_EQ(gAbort, 0);
  EXPECT_EQ(gReport.ticks, 60);
  // The first tick starts the clock; every later one takes 16 ms.
  EXPECT_EQ(gReport.clockSpan, 60 * 16);
  EXPECT_EQ(gReport.drawnTicks, 60);
  EXPECT_FALSE(std::filesystem::exists("system/noone.txt"));
  EXPECT_EQ(DxLib_IsInit(), FALSE);
  // The desktop is 1920 x 1080 again by now, so this replaces the run's 1200 high geometry.
  InitScreenGeometry();
}

}  // namespace
