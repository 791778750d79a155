// HUD numbers, gauges and the HUD's commands: a counter's easing toward a
// changed value, the gauges' frames at their boundaries and their pops, the
// distance markers' fades, the money highlight and the language placement.
#include "world/hud.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "frame/frame_loop.h"
#include "core/frame_pacing.h"
#include "core/settings.h"
#include "frame/startup.h"
#include "kit/kit.h"
#include "world/round_world.h"

namespace {

// Checks the HUD's arithmetic mostly without pictures: counters, gauges and markers are stepped by
// hand and their state is read back. A HudCounter follows an int through its watched pointer, so a
// test changes a local value and then calls UpdateHudCounter once per tick. The gauges keep their
// frame, target and pop in globals, so each test sets the ones it needs. UpdateHud takes a
// command, and HUD_TICK runs one tick of the whole HUD. TearDown restores scene and language and
// switches both gauges off; other globals are put back by the tests that change them.
class Hud : public testing::Test {
 protected:
  void SetUp() override {
    if (!DxLib_IsInit()) {
      KitSetHeadless(TRUE);
      ASSERT_EQ(DxLib_Init(), 0);
    }
    gDrawThisFrame = 1;
    gSceneNo = SCENE_STAGE;
    gStageFrames = 0;
  }
  void TearDown() override {
    gSceneNo = SCENE_TITLE;
    gLanguage = 0;
    UpdateStageGauge(STAGE_GAUGE_HIDE);
    UpdateTimerGauge(TIMER_GAUGE_STOP);
  }
};

TEST_F(Hud, CounterRisingFrom0To95CountsInTensEveryFifthTickAndStopsAt95) {
  int value = 0;
  HudCounter c;
  c.watched = &value;
  c.holdTicks = 50;
  c.minDigits = 2;
  // The first update sees 0, so the value set next counts as a change.
  UpdateHudCounter(c);
  value = 95;
  std::vector<int> shown;
  for (int t = 0; t < 120; ++t) {
    // The return value is the watched value at once; only shownValue lags behind.
    EXPECT_EQ(UpdateHudCounter(c), 95);
    shown.push_back(c.shownValue);
  }
  // A tenth of the change plus one, cut to an integer: 95 * 0.1 + 1 = 10.5 gives 10.
  EXPECT_EQ(c.countStep, 10);
  // The count moves only on ticks whose pop count is 1 mod 5, by 10 each time.
  for (size_t t = 1; t < shown.size(); ++t) {
    const int step = shown[t] - shown[t - 1];
    // The last step is shortened to 5 so that the count goes from 90 to 95 and not past it.
    EXPECT_TRUE(step == 0 || step == 10 || (shown[t] == 95 && step == 5)) << "tick " << t << " step " << step;
  }
  EXPECT_EQ(shown[0], 0);
  EXPECT_EQ(shown[4], 10);   // pop tick 6
  EXPECT_EQ(shown[9], 20);   // pop tick 11
  EXPECT_EQ(shown.back(), 95);
  // It swelled, held and came back to rest.
  EXPECT_EQ(c.popTicks, 0);
  EXPECT_DOUBLE_EQ(c.displayScale, 1.0);
}

TEST_F(Hud, CounterSwellsToAtMost142HoldsAt125AndSettles) {
  int value = 0;
  HudCounter c;
  c.watched = &value;
  c.holdTicks = 50;
  UpdateHudCounter(c);
  value = 7;
  double peak = 0.0;
  int ticksAtHold = 0;
  for (int t = 0; t < 100; ++t) {
    UpdateHudCounter(c);
    peak = std::max(peak, c.displayScale);
    // The scale is a sum of small steps, so it is compared with a tolerance.
    if (std::abs(c.displayScale - 1.25) < 1e-9) ticksAtHold += 1;
  }
  EXPECT_NEAR(peak, 1.36, 1e-9);  // six swell ticks of 0.06, under the 1.42 cap
  EXPECT_GE(ticksAtHold, 25);  // held until pop tick 50
  EXPECT_EQ(c.shownValue, 7);
  EXPECT_DOUBLE_EQ(c.displayScale, 1.0);
}

TEST_F(Hud, SecondChangeRestartsFromThePreviouslyWatchedValueAtPopTick20) {
  int value = 0;
  HudCounter c;
  c.watched = &value;
  c.holdTicks = 50;
  UpdateHudCounter(c);
  value = 200;
  for (int t = 0; t < 30; ++t) UpdateHudCounter(c);
  // Ensures that the pop has gone beyond tick 20; otherwise a restart at 20 could not be told from
  // going on.
  ASSERT_GT(c.popTicks, 20);
  value = 100;
  UpdateHudCounter(c);
  // -10 - 1 = -11 a step. Nine steps lead from 200 to 101, and the tenth has to stop at 100
  // instead of 90, which the loop below checks.
  EXPECT_EQ(c.countStep, static_cast<int>(-100 * 0.1 - 1));
  EXPECT_EQ(c.popTicks, 21);  // restarted at 20, then one tick
  // Counting down from 200 (the previous watched value), never below 100.
  for (int t = 0; t < 100; ++t) {
    UpdateHudCounter(c);
    EXPECT_GE(c.shownValue, 100);
    EXPECT_LE(c.shownValue, 200);
  }
  EXPECT_EQ(c.shownValue, 100);
}

TEST_F(Hud, DrawHudNumberShowsTheValueAtOnceAndNegativeValuesDrawAsZero) {
  int value = 1234;
  HudCounter c;
  c.watched = &value;
  DrawHudNumber(c, 1.0);
  EXPECT_EQ(c.shownValue, 1234);
  value = -5;
  DrawHudNumber(c, 1.0);  // no crash, nothing drawn below zero
  // With no watched value set, the update must return 0 without reading through the pointer.
  HudCounter unwired;
  EXPECT_EQ(UpdateHudCounter(unwired), 0);
}

TEST_F(Hud, DigitsAreCentredOnTheirPositionWithLeadingZeros) {
  // Four 10 x 10 white digits for 0 with four digits at the screen centre:
  // the digits stand at posX + 1.5e, 0.5e, -0.5e and -1.5e.
  const int digit = MakeScreen(10, 10, TRUE);
  SetDrawScreen(digit);
  DrawBox(0, 0, 10, 10, GetColor(255, 255, 255), TRUE);
  // Created with an alpha channel, so pixels that no digit covers stay transparent and the alpha
  // test below can tell them apart.
  const int target = MakeScreen(400, 100, TRUE);
  SetDrawScreen(target);
  ClearDrawScreen();
  int value = 0;
  HudCounter c;
  for (int& image : c.digitImages) image = digit;
  c.digitWidth = c.digitHeight = 10;
  c.watched = &value;
  c.minDigits = 4;
  c.posX = gScreenCenterX;
  c.posY = 50;
  const int savedX = gCamOfsX, savedY = gCamOfsY;
  // HUD positions are shifted by this offset, which brings the screen centre to x = 200. Four
  // digits of width 10 then cover 180 to 220, with centres at 185, 195, 205 and 215.
  gCamOfsX = static_cast<int>(200 - gScreenCenterX);  // centre of the target
  gCamOfsY = 0;
  DrawHudNumber(c, 1.0);
  // Restored before the checks, so that later tests find the usual offset whatever the result.
  gCamOfsX = savedX;
  gCamOfsY = savedY;
  // Drawing goes back to the back screen before the target is read and deleted.
  SetDrawScreen(DX_SCREEN_BACK);
  auto lit = [&](int x) { return (GetPixelARGB(target, x, 50) >> 24) > 128u; };
  for (int x : {185, 195, 205, 215}) EXPECT_TRUE(lit(x)) << x;
  EXPECT_FALSE(lit(170));
  EXPECT_FALSE(lit(230));
  DeleteGraph(target);
  DeleteGraph(digit);
}

TEST_F(Hud, GaugePopSwellsTo125AndBackInTenDraws) {
  int pop = 10;
  std::vector<double> scales;
  // StepGaugePop counts the variable down itself: five draws up, five down, and an eleventh that
  // stays at rest.
  for (int i = 0; i < 11; ++i) scales.push_back(StepGaugePop(pop));
  const std::vector<double> expected = {1.05, 1.10, 1.15, 1.20, 1.25, 1.20, 1.15, 1.10, 1.05, 1.0, 1.0};
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(scales[i], expected[i], 1e-9) << i;
}

TEST_F(Hud, PowerAndLifeGaugeTargetsAtTheirBoundaries) {
  struct Case { int value, frame; };
  // Up to 100 a frame stands for 5 units, so 99 / 5 gives 19. From there each full 100 adds one:
  // 200 is 21 and 300 is 22.
  for (Case k : {Case{0, 0}, {1, 0}, {5, 1}, {99, 19}, {100, 20}, {150, 20}, {199, 20}, {200, 21}, {299, 21}, {300, 22}})
    EXPECT_EQ(PowerGaugeTarget(k.value, SCENE_STAGE), k.frame) << k.value;
  EXPECT_EQ(PowerGaugeTarget(300, SCENE_TITLE), 0);
  EXPECT_EQ(PowerGaugeTarget(300, SCENE_TUTORIAL), 22);
  struct Life { int hp, maxHp, frame; };
  // Life is scaled to 20 frames and cut: 99 of 100 gives 19.8, hence 19. Values outside the range
  // are limited to 0 and 20, and a maximum of 0 yields 0 instead of a division by zero.
  for (Life k : {Life{100, 100, 20}, {150, 100, 20}, {0, 100, 0}, {-3, 100, 0}, {50, 0, 0}, {99, 100, 19}, {5, 100, 1}})
    EXPECT_EQ(LifeGaugeTarget(k.hp, k.maxHp, SCENE_STAGE), k.frame) << k.hp << "/" << k.maxHp;
  EXPECT_EQ(LifeGaugeTarget(100, 100, SCENE_PAUSE), 0);
}

TEST_F(Hud, PowerGaugeStepsOneFramePerDrawAndPopsOnAChange) {
  gPowerGaugeFrame = 0;
  gPowerGaugeSeen = 0;
  gPowerGaugePop = 0;
  StepPowerGauge(300);
  EXPECT_EQ(gPowerGaugeFrame, 1);
  // The change starts the pop at 10, and the same draw already uses up one step.
  EXPECT_EQ(gPowerGaugePop, 9);
  for (int i = 0; i < 30; ++i) StepPowerGauge(300);
  EXPECT_EQ(gPowerGaugeFrame, 22);
  EXPECT_EQ(gPowerGaugePop, 0);
  // Outside the stage the target is 0, so the same value of 300 now empties the gauge, again one
  // frame at a time.
  gSceneNo = SCENE_TITLE;
  for (int i = 0; i < 30; ++i) StepPowerGauge(300);
  EXPECT_EQ(gPowerGaugeFrame, 0);
}

TEST_F(Hud, StageGaugeRecomputesOnEvery11thSetAndAtOnceAfterAHide) {
  UpdateStageGauge(STAGE_GAUGE_HIDE);  // hidden; the next set recomputes
  // (10 - 5) / (15 - 5) of 40 frames is 20.
  UpdateStageGauge(STAGE_GAUGE_SET, 10, 5, 15);
  EXPECT_EQ(gStageGaugeOn, 1);
  EXPECT_EQ(gStageGaugeTarget, 20);
  // The value is already 15, but ten sets leave the target alone; only the eleventh takes it up
  // and gives 40.
  for (int i = 0; i < 10; ++i) {
    UpdateStageGauge(STAGE_GAUGE_SET, 15, 5, 15);
    EXPECT_EQ(gStageGaugeTarget, 20) << i;
  }
  UpdateStageGauge(STAGE_GAUGE_SET, 15, 5, 15);
  EXPECT_EQ(gStageGaugeTarget, 40);
  struct Case { int value, min, max, target; };
  // Fractions are cut: 1249 / 1250 * 40 is 39.97 and gives 39, so 40 means really full. 300 / 1250
  // * 40 = 9.6 gives 9. Values outside the range end at 0 or 40.
  for (Case k : {Case{5, 5, 15, 0}, {4, 5, 15, 0}, {16, 5, 15, 40}, {6, 5, 6, 40}, {1249, 0, 1250, 39}, {300, 0, 1250, 9}}) {
    // Hiding first forces the next set to recompute; without it the old target would stand for ten
    // more sets.
    UpdateStageGauge(STAGE_GAUGE_HIDE);
    UpdateStageGauge(STAGE_GAUGE_SET, k.value, k.min, k.max);
    EXPECT_EQ(gStageGaugeTarget, k.target) << k.value << " in " << k.min << ".." << k.max;
  }
}

TEST_F(Hud, StageGaugeFramesStepOnEvenTicksAndRunDownToEmptyWhenHidden) {
  UpdateStageGauge(STAGE_GAUGE_HIDE);
  // Frame 41 is the empty picture, apart from the fill frames 0 to 40.
  gStageGaugeFrame = 41;
  UpdateStageGauge(STAGE_GAUGE_SET, 15, 5, 15);  // target 40
  gStageFrames = 1;
  UpdateStageGauge(STAGE_GAUGE_STEP);
  EXPECT_EQ(gStageGaugeFrame, 41);  // odd tick: no step
  gStageFrames = 2;
  UpdateStageGauge(STAGE_GAUGE_STEP);
  EXPECT_EQ(gStageGaugeFrame, 0);  // the empty picture jumps to 0 first
  // Ticks 3 to 199 contain 98 even ones, more than the 40 steps needed.
  for (int t = 3; t < 200; ++t) {
    gStageFrames = t;
    UpdateStageGauge(STAGE_GAUGE_STEP);
  }
  EXPECT_EQ(gStageGaugeFrame, 40);
  UpdateStageGauge(STAGE_GAUGE_HIDE);
  // gStageFrames stays at 199, an odd tick, yet the gauge runs down: hiding steps on each call. It
  // reaches 0 first and only then changes to the empty picture, where it stays.
  for (int i = 0; i < 40; ++i) UpdateStageGauge(STAGE_GAUGE_STEP);
  EXPECT_EQ(gStageGaugeFrame, 0);
  UpdateStageGauge(STAGE_GAUGE_STEP);
  EXPECT_EQ(gStageGaugeFrame, 41);
  UpdateStageGauge(STAGE_GAUGE_STEP);
  EXPECT_EQ(gStageGaugeFrame, 41);
  // Fill and hold steps on every call.
  UpdateStageGauge(STAGE_GAUGE_FILL);
  gStageFrames = 1;
  UpdateStageGauge(STAGE_GAUGE_STEP);
  UpdateStageGauge(STAGE_GAUGE_STEP);
  // Two calls on an odd tick take it from 41 to 0 and then to 1.
  EXPECT_EQ(gStageGaugeFrame, 1);
}

TEST_F(Hud, TimerGaugeFollowsElapsedSecondsAgainstItsLimit) {
  gTimerGaugeFrame = 41;
  gStageFrames = 1000;
  // The start remembers the current frame, 1000, and a limit of 10 seconds.
  UpdateTimerGauge(TIMER_GAUGE_START, 10);
  UpdateTimerGauge(TIMER_GAUGE_STEP);
  EXPECT_EQ(gTimerGaugeFrame, 0);
  struct Case { int frames, target; };
  // Only whole seconds count, at 60 frames each: 599 frames are 9 seconds, and 9 / 10 * 40 = 36.
  // Past the limit the target stays at 40.
  for (Case k : {Case{59, 0}, {60, 4}, {300, 20}, {599, 36}, {600, 40}, {6000, 40}}) {
    gStageFrames = 1000 + k.frames;
    // 45 steps suffice for any target up to 40, as the gauge moves gradually.
    for (int i = 0; i < 45; ++i) UpdateTimerGauge(TIMER_GAUGE_STEP);
    EXPECT_EQ(gTimerGaugeFrame, k.target) << k.frames;
  }
  UpdateTimerGauge(TIMER_GAUGE_STOP);
  gTimerGaugeFrame = 39;
  UpdateTimerGauge(TIMER_GAUGE_STEP);
  UpdateTimerGauge(TIMER_GAUGE_STEP);
  UpdateTimerGauge(TIMER_GAUGE_STEP);
  // A stopped timer gauge gets from 39 to the empty picture within three steps, so unlike the
  // stage gauge it does not run down through 0.
  EXPECT_EQ(gTimerGaugeFrame, 41);
}

TEST_F(Hud, MarkerFadesInAfterTenFarTicksAndVanishesSoonAfterItsTargetComesNear) {
  const int savedWidth = gWorldWidth;
  const double savedHalf = gWorldHalfWidth;
  gWorldWidth = 10000;
  gWorldHalfWidth = 5000;
  DistanceMarker m;
  m.alpha = 0.0;
  int distance = 0;
  const int far = 1000;  // 153 units
  int firstVisible = -1;
  for (int t = 1; t <= 30; ++t)
    if (StepDistanceMarker(m, distance, far, true, false) && firstVisible < 0) firstVisible = t;
  EXPECT_EQ(distance, 153);
  // Eight steps give 0.64, still under 0.66, and the ninth gives 0.72; counted from tick 10, that
  // is tick 18.
  EXPECT_EQ(firstVisible, 18);  // the fade starts on the 10th far tick; its 9th step of 0.08 passes 0.66
  ASSERT_DOUBLE_EQ(m.alpha, 1.0);
  int lastVisible = 0;
  for (int t = 1; t <= 30; ++t)
    if (StepDistanceMarker(m, distance, 100, true, false)) lastVisible = t;
  EXPECT_EQ(lastVisible, 13);
  // The wrap: a target more than half a world away lies on the other side.
  StepDistanceMarker(m, distance, 9000, true, false);
  // 9000 exceeds the half width of 5000, so the shorter way is 9000 - 10000 = -1000.
  EXPECT_EQ(m.dx, -1000);
  StepDistanceMarker(m, distance, 123, false, false);  // no recompute on the other ticks
  EXPECT_EQ(m.dx, -1000);
  gWorldWidth = savedWidth;
  gWorldHalfWidth = savedHalf;
  // While the held item is in hand the marker counts as near.
  DistanceMarker item;
  item.count = 10;
  StepDistanceMarker(item, distance, far, true, true);
  // The distance is far, which would otherwise not lower the count; the last argument alone makes
  // it fall.
  EXPECT_EQ(item.count, 9);
}

TEST_F(Hud, CommandsResetTheClockHighlightTheBankAndPlaceThePercentagesForTheLanguage) {
  const int savedAbort = gAbort;
  gAbort = 1;  // no pictures are loaded here
  gLanguage = 1;
  UpdateHud(HUD_PLACE_PANELS);
  EXPECT_DOUBLE_EQ(gHudCounters[HUD_RUN_RIGHT_PCT].posX, 458);
  EXPECT_DOUBLE_EQ(gHudCounters[HUD_RUN_RIGHT_PCT].posY, 68);
  EXPECT_DOUBLE_EQ(gHudCounters[HUD_STAGE_RIGHT_PCT].posX, 458);
  gLanguage = 0;
  UpdateHud(HUD_PLACE_PANELS);
  EXPECT_DOUBLE_EQ(gHudCounters[HUD_RUN_RIGHT_PCT].posX, 500);
  EXPECT_DOUBLE_EQ(gHudCounters[HUD_RUN_RIGHT_PCT].posY, 150);
  EXPECT_NEAR(gHudCounters[HUD_RUN_RIGHT_PCT].bend, 0.045, 1e-12);

  gClockMinutes = 3;
  gClockSeconds = 12;
  gStageFrames = 999;
  UpdateHud(HUD_CLEAR_STAGE_CLOCK);
  // None of the three can be negative here, so a sum of 0 shows that each was cleared.
  EXPECT_EQ(gClockMinutes + gClockSeconds + gStageFrames, 0);

  // With drawing switched off the highlight must still count down, since it is measured in ticks
  // and not in pictures.
  gDrawThisFrame = 0;
  UpdateHud(HUD_HIGHLIGHT_MONEY);
  int ticks = 0;
  while (gMoneyHighlight > 0 && ticks < 200) {
    UpdateHud(HUD_TICK);
    ticks += 1;
  }
  EXPECT_EQ(ticks, 100);

  gResultRank = 3;
  gResultFrame = 77;
  UpdateHud(HUD_RESET_STAGE);
  EXPECT_EQ(gResultRank, -1);
  EXPECT_EQ(gResultFrame, 0);
  EXPECT_EQ(gHudCounters[HUD_SCORE].shownValue, 0);
  gAbort = savedAbort;
}

TEST_F(Hud, SwayLagsBehindTheCameraAndDoesNothingInTheEnding) {
  const int savedAbort = gAbort;
  gAbort = 1;
  gDrawThisFrame = 0;
  const double savedX = gCameraX, savedY = gZoomOffsetY;
  const int savedOffset = gScreenOffsetY;
  gScreenOffsetY = 0;
  gCameraX = 0;
  gZoomOffsetY = 0;
  // Sets the eased position to the camera's, so the sway below starts from 0.
  UpdateHud(HUD_REANCHOR_SWAY);
  gCameraX = 1000;
  UpdateHud(HUD_TICK);
  // One tick covers a twentieth of the gap: 1000 / 20 = 50. The offset is then -(950 * 0.225) =
  // -213.75, cut to -213.
  EXPECT_EQ(gHudEasedX, 50);
  EXPECT_EQ(gCamOfsX, static_cast<int>(-(1000 - 50) * 0.225));
  for (int i = 0; i < 400; ++i) UpdateHud(HUD_TICK);
  // A twentieth of a gap below 20 is cut to 0, so the easing stops up to 19 short, and 19 * 0.225
  // leaves an offset of -4.
  EXPECT_GT(gCamOfsX, -10);  // caught up (the truncation leaves a small lag)
  gSceneNo = SCENE_ENDING;
  const int before = gHudEasedX;
  gCameraX = 5000;
  UpdateHud(HUD_TICK);
  // The camera has jumped by 4000, so an unchanged value shows that the tick left the easing
  // alone.
  EXPECT_EQ(gHudEasedX, before);
  gCameraX = savedX;
  gZoomOffsetY = savedY;
  gScreenOffsetY = savedOffset;
  gAbort = savedAbort;
}

// HUD commands count down from 0 and gauge commands up from 0; in both sets 0 is the ordinary step
// of a tick.
TEST(HudAndStageGaugeCommands, KeepTheirNumbers) {
  const int cases[][2] = {
      {HUD_TICK, 0},          {HUD_RESET_STAGE, -1},    {HUD_REANCHOR_SWAY, -2},  {HUD_CLEAR_STAGE_CLOCK, -3},
      {HUD_HIGHLIGHT_MONEY, -10}, {HUD_PLACE_PANELS, -11}, {STAGE_GAUGE_STEP, 0},    {STAGE_GAUGE_SET, 1},
      {STAGE_GAUGE_HIDE, 2},  {STAGE_GAUGE_FILL, 3},
  };
  for (const auto& c : cases) EXPECT_EQ(c[0], c[1]);
}

}  // namespace
