// The burst pool: shedding plain bursts when busy, restarting the most
// advanced burst when full, the size classes and shake bands, the shared
// timer step, the frame rule for negative timers, a burst's life, and what a
// burst draws.
#include "world/burst_pool.h"

#include <gtest/gtest.h>

#include "effect_test_support.h"

namespace {

// Checks the burst pool through its shared globals: gBurstPool holds the records,
// gActiveBurstCount says how busy the pool is, and gBurstAnimStep is how far one tick moves the
// timers. Pool tests go through ControlBurstEffects, which starts a burst in a slot or runs a pass
// over the pool; others call SpawnBurstEffect and UpdateBurstEffect on a record directly, which
// bypasses the shedding and slot choice. A pass leaves behind the count and step that later calls
// use, so tests set both by hand when they need a known value. Drawing is checked from the calls a
// DrawRecording collects.
class BurstPool : public EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    // A pass rewrites the count and the step, so it has to come before the resets below.
    ControlBurstEffects(BURST_PASS);  // the one-time preparation
    for (BurstRecord& r : gBurstPool) r = BurstRecord{};
    gActiveBurstCount = 0;
    gBurstAnimStep = 5;
  }
  // Counts the records themselves, because a test may set gActiveBurstCount to a number that does
  // not match the pool.
  static int ActiveCount() {
    int n = 0;
    for (const BurstRecord& r : gBurstPool) n += r.active;
    return n;
  }
};

TEST_F(BurstPool, PlainBurstsAreShedAboveTenActiveButShakingOnesStart) {
  // The pool is still empty here: shedding goes by this count, not by the slots in use.
  gActiveBurstCount = 11;
  ControlBurstEffects(BURST_START, 0, 960, 700, 1.0);
  EXPECT_EQ(ActiveCount(), 0) << "a plain burst is dropped while 11 run";
  ControlBurstEffects(BURST_START, 1, 960, 700, 1.0);
  EXPECT_EQ(ActiveCount(), 1);
  EXPECT_EQ(gBurstPool[0].shakeMode, 1);
  gActiveBurstCount = 10;
  ControlBurstEffects(BURST_START, 0, 960, 700, 1.0);
  EXPECT_EQ(ActiveCount(), 2) << "at 10 a plain burst still starts, in the first free slot";
  EXPECT_EQ(gBurstPool[1].active, 1);
}

TEST_F(BurstPool, AFullPoolRestartsTheBurstFurthestAlongTheLaterSlotOnATie) {
  struct Case {
    // One streakTimer1 per slot. In the first row slots 2 and 5 both stand at 30 and the later
    // one, 5, is restarted; in the second row slot 0 leads with 50; in the third all tie, so slot
    // 15 goes.
    int timers[kBurstSlots];
    int restarted;
  } cases[] = {
      {{5, 9, 30, 2, 7, 30, 1, 0, 3, 8, 4, 6, 11, 12, 13, 14}, 5},
      {{50, 9, 30, 2, 7, 30, 1, 0, 3, 8, 4, 6, 11, 12, 13, 14}, 0},
      {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 15},
  };
  for (const Case& c : cases) {
    for (int i = 0; i < kBurstSlots; ++i) {
      gBurstPool[i].active = 1;
      gBurstPool[i].streakTimer1 = c.timers[i];
      // A marker that differs from the new burst's 777, so an untouched slot can be told from the
      // restarted one.
      gBurstPool[i].posX = 1.0;
    }
    ControlBurstEffects(BURST_START, 1, 777, 700, 1.0);
    for (int i = 0; i < kBurstSlots; ++i) {
      if (i == c.restarted) {
        EXPECT_EQ(gBurstPool[i].streakTimer1, 0);
        EXPECT_EQ(gBurstPool[i].posX, 777);
      } else {
        EXPECT_EQ(gBurstPool[i].streakTimer1, c.timers[i]) << "slot " << i;
        EXPECT_EQ(gBurstPool[i].posX, 1.0) << "slot " << i;
      }
    }
  }
}

TEST_F(BurstPool, SizeClassesAndShakeBands) {
  // The scales sit on both sides of the limits 2.4, 2.9 and 3.5. The last one changes only the
  // shake: 3.49 and 3.5 both give three streaks, but mode 1 asks for 0.6 and then 1.5.
  struct Case {
    double scale;
    int shakeMode;
    int minStreaks, maxStreaks;
    double shake;
  } cases[] = {
      {1.0, 0, 1, 1, 0.0},   {2.39, 1, 1, 1, 0.2},   {2.4, 1, 1, 2, 0.45},  {2.89, 1, 1, 2, 0.45},
      {2.9, 1, 3, 3, 0.6},   {3.49, 1, 3, 3, 0.6},   {3.5, 1, 3, 3, 1.5},   {2.39, 2, 1, 1, 0.1},
      {2.4, 2, 1, 2, 0.15},  {2.9, 2, 3, 3, 0.175},  {3.5, 2, 3, 3, 0.5},
  };
  for (const Case& c : cases) {
    bool sawBoth[3] = {};
    // Streak count and late timers vary from spawn to spawn, so one spawn proves little; 40 should
    // show both counts of the middle class.
    for (int trial = 0; trial < 40; ++trial) {
      // Without this, a shake left by the trial before could hide what this spawn asks for.
      gShakeStrength = 0.0;
      gShakeStep = 0;
      BurstRecord r;
      ASSERT_EQ(SpawnBurstEffect(r, 0, c.shakeMode, 960, 700, c.scale), -1);
      EXPECT_GE(r.streakCount, c.minStreaks) << c.scale;
      EXPECT_LE(r.streakCount, c.maxStreaks) << c.scale;
      sawBoth[r.streakCount - 1] = true;
      EXPECT_NEAR(ShakeAsked(), c.shake, 1e-9) << "scale " << c.scale << " mode " << c.shakeMode;
      // Timers 2 and 3 start below 0, which makes those streaks lag behind the first.
      EXPECT_LT(r.streakTimer2, 0);
      EXPECT_GE(r.streakTimer2, -12);
      EXPECT_LE(r.streakTimer3, -10);
      EXPECT_GE(r.streakTimer3, -25);
      EXPECT_EQ(r.streakHalfWidth, 5) << "half of a 10-pixel strip";
      EXPECT_EQ(r.blastHalfWidth, 100);
    }
    if (c.minStreaks != c.maxStreaks) { EXPECT_TRUE(sawBoth[0] && sawBoth[1]) << "class 2 draws one or two streaks"; }
  }
}

TEST_F(BurstPool, TheNextStepFollowsHowManyRan) {
  // Each row is the number of active bursts and the step the pass leaves. Up to 11 the step is 5,
  // then each further burst adds 2 until 14 gives 11, where it stays.
  const int table[][2] = {{1, 5}, {11, 5}, {12, 7}, {13, 9}, {14, 11}, {16, 11}};
  for (const auto& row : table) {
    for (BurstRecord& r : gBurstPool) r = BurstRecord{};
    // Spawned straight into the slots, since ControlBurstEffects would shed plain bursts once more
    // than ten run.
    for (int i = 0; i < row[0]; ++i) SpawnBurstEffect(gBurstPool[i], 0, 0, 960, 700, 1.0);
    ControlBurstEffects(BURST_PASS);
    EXPECT_EQ(gActiveBurstCount, row[0]);
    EXPECT_EQ(gBurstAnimStep, row[1]) << row[0] << " active";
  }
  // With 14 after a pass, the next pass moves every plain timer on by 11.
  for (BurstRecord& r : gBurstPool) r = BurstRecord{};
  for (int i = 0; i < 14; ++i) SpawnBurstEffect(gBurstPool[i], 0, 0, 960, 700, 1.0);
  ControlBurstEffects(BURST_PASS);
  // Read after the pass that counted 14, so the difference below is the step which that pass
  // chose.
  const int t1 = gBurstPool[3].streakTimer1, t3 = gBurstPool[3].streakTimer3;
  ControlBurstEffects(BURST_PASS);
  EXPECT_EQ(gBurstPool[3].streakTimer1 - t1, 11);
  EXPECT_EQ(gBurstPool[3].streakTimer3 - t3, 11);
}

TEST_F(BurstPool, FramesTruncateTowardZeroSoMinusTwentyIsFrameMinusOne) {
  BurstRecord r;
  SpawnBurstEffect(r, 0, 0, 960, 700, 3.0);
  ASSERT_EQ(r.streakCount, 3);
  r.streakTimer2 = -17;
  r.streakTimer3 = -20;
  // Moving by 1 lets the timer meet the frame limit exactly. A frame is the timer divided by 18
  // without remainder, taken before the tick advances it: -18 gives -1, -17 gives 0.
  gBurstAnimStep = 1;
  DrawRecording rec;
  EXPECT_EQ(UpdateBurstEffect(r), 1);
  EXPECT_EQ(r.streakFrame2, 0);
  EXPECT_EQ(r.streakFrame3, -1);
  EXPECT_EQ(rec.Images().size(), 2u) << "streak 3 waits while its frame is -1";
  // -19, -18: still -1; -17: frame 0 and drawn.
  for (int want : {-1, -1, 0}) {
    rec.events.clear();
    UpdateBurstEffect(r);
    EXPECT_EQ(r.streakFrame3, want);
    EXPECT_EQ(rec.Images().size(), want == 0 ? 3u : 2u);
  }
}

TEST_F(BurstPool, APlainBurstShowsItsFirstStreakFor126TicksAtStep5AndNeverABlast) {
  ControlBurstEffects(BURST_START, 0, 960, 700, 1.0);
  BurstRecord& r = gBurstPool[0];
  r.streakTimer2 = r.streakTimer3 = 0;  // the late streaks would keep it a little longer
  DrawRecording rec;
  int ticks = 0;
  for (int guard = 0; guard < 400 && r.active == 1; ++guard) {
    rec.events.clear();
    gBurstAnimStep = 5;
    ASSERT_EQ(UpdateBurstEffect(r), 1);
    if (r.streakFrame1 < 35) {
      ++ticks;
      ASSERT_EQ(rec.Images().size(), 1u);
      EXPECT_EQ(rec.Images()[0].graph, GetImage(77, r.streakFrame1));
    } else {
      EXPECT_TRUE(rec.Images().empty());
    }
    EXPECT_EQ(rec.CountOf(GetImage(15, r.blastFrame)), 0) << "no blast on a plain burst";
  }
  // 35 frames of 18 timer units make 630, and 630 / 5 = 126 ticks, with the timer running from 0
  // to 625.
  EXPECT_EQ(ticks, 126);
  EXPECT_EQ(r.active, 0);
  EXPECT_EQ(UpdateBurstEffect(r), 0) << "a free record reports 0";
}

TEST_F(BurstPool, AShakingBurstDrawsItsUprightBlastUnderHangingMirroredStreaks) {
  gCameraX = 0;
  // 600 px right of the centre the ground is tilted, which separates the upright blast from the
  // turning streaks. Scale 3.0 gives three streaks, hence four images with the blast.
  ControlBurstEffects(BURST_START, 1, 960 + 600, 720, 3.0);
  DrawRecording rec;
  ControlBurstEffects(BURST_PASS);
  const auto images = rec.Images();
  ASSERT_EQ(images.size(), 4u);
  EXPECT_EQ(images[0].graph, GetImage(15, 1)) << "the blast's frame 0 is never shown";
  EXPECT_EQ(images[0].angle, 0.0) << "the blast does not turn with the ground";
  EXPECT_EQ(images[0].cx, 100);
  EXPECT_EQ(images[0].cy, 100);
  for (int i = 1; i < 4; ++i) {
    EXPECT_EQ(images[i].graph, GetImage(77, 0));
    EXPECT_GT(images[i].angle, 0.1) << "the streaks turn with the ground right of the centre";
    EXPECT_EQ(images[i].cx, 5);
    // Pivot at the middle of the strip's top edge, so the streak hangs down from its point; the
    // blast above turns about its own middle.
    EXPECT_EQ(images[i].cy, 0);
  }
  EXPECT_EQ(images[1].reverseX, 1);
  EXPECT_EQ(images[2].reverseX, 0);
  EXPECT_EQ(images[3].reverseX, 1);
  // Shaking bursts play their streaks slower: half the step at first.
  EXPECT_EQ(gBurstPool[0].streakTimer1, 2);
  // The blast takes the full step of 5, while the streak timer above gets 5 / 2 = 2 in whole
  // numbers.
  EXPECT_EQ(gBurstPool[0].blastTimer, 5);
  // Undrawn ticks still advance the timers.
  gDrawThisFrame = 0;
  rec.events.clear();
  ControlBurstEffects(BURST_PASS);
  EXPECT_TRUE(rec.Images().empty());
  EXPECT_EQ(gBurstPool[0].blastTimer, 10);
}

}  // namespace
