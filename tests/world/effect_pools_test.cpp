// The flame, smoke, sparkle and explosion pools: full pools, puffs that turn
// into rubble dust over often-hit ground (and a world without a street), the
// wreck trail's throttle, far puffs, the explosion kinds with their sounds,
// shakes and reuse, the muzzle flash's anchoring, flames rising, sinking and
// spreading, and the additive brackets around the glowing pools.
#include "world/effect_pools.h"

#include <gtest/gtest.h>

#include "effect_test_support.h"
#include "world/building_row.h"
#include "world/burst_pool.h"
#include "world/crowd.h"

namespace {

// Drives the four effect pools through their Control functions, and through the Spawn and Update
// functions where one local record is enough. A Control call with a pass command runs one tick
// over its pool, while a call with a kind starts an effect; the tests then read the pool records,
// the counters or the events of a DrawRecording. The pools and counters are globals shared by all
// tests in the process, so the fixture empties them first. Several tests then overwrite a timer or
// counter by hand, after the start that would set it, to reach a boundary without depending on
// random start values.
class EffectPools : public EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    // The passes come before the resets because a pass changes the counters. A smoke pass advances
    // gSmokeThrottle, for example, so one run after the resets would let the wreck trail start
    // after nine further passes instead of ten.
    ControlFlameEffects(FLAMES_PASS);
    ControlSmokeEffects(0);
    ControlSparkleEffects(0);
    ControlExplosionEffects(0);
    ControlFlameEffects(FLAMES_CLEAR);
    // Only the active flags are cleared here; the other fields keep what an earlier test left, so
    // a test may trust them only after a start.
    for (SmokeRecord& r : gSmokePool) r.active = 0;
    for (SparkleRecord& r : gSparklePool) r.active = 0;
    for (ExplosionRecord& r : gExplosionPool) r.active = 0;
    for (int& c : gGroundHitCells) c = 0;
    for (int& c : gRoundRobin) c = 0;
    gActiveSmokeCount = 0;
    gActiveExplosionCount = 0;
    gSmokeThrottle = 0;
  }
  // Taking the array by reference keeps its length, so the loop covers the whole pool. The sum
  // equals the number of running effects as long as active is 0 or 1.
  template <typename R, int N>
  static int Active(R (&pool)[N]) {
    int n = 0;
    for (const R& r : pool) n += r.active;
    return n;
  }
};

TEST_F(EffectPools, FullPoolsDropNewRequestsButExplosionsRestartTheOldest) {
  // The accepted flames start at x = 900 and up, so x = 5 belongs to the refused request alone and
  // can be searched for afterwards.
  for (int i = 0; i < kFlameSlots; ++i) EXPECT_EQ(ControlFlameEffects(FLAME_WIDE, 900 + i, 720), 1);
  EXPECT_EQ(ControlFlameEffects(FLAME_WIDE, 5, 720), 0);
  for (int i = 0; i < kSmokeSlots; ++i) EXPECT_EQ(ControlSmokeEffects(1, 960, 600, 1.0), 1);
  EXPECT_EQ(ControlSmokeEffects(1, 960, 600, 1.0), 0);
  for (int i = 0; i < kSparkleSlots; ++i) EXPECT_EQ(ControlSparkleEffects(1, 960, 600, 1.0), 1);
  EXPECT_EQ(ControlSparkleEffects(1, 960, 600, 1.0), 0);
  EXPECT_EQ(Active(gFlamePool), kFlameSlots);
  EXPECT_EQ(Active(gSmokePool), kSmokeSlots);
  EXPECT_EQ(Active(gSparklePool), kSparkleSlots);
  for (const FlameRecord& f : gFlamePool) EXPECT_NE(f.effectX, 5) << "the sixteenth flame left no trace";

  // Slots 1 and 3 share the greatest timer, 30, so the ninth request shows both the choice of the
  // oldest blast and the tie rule.
  const int timers[kExplosionSlots] = {4, 30, 2, 30, 7, 1, 0, 5};
  for (int i = 0; i < kExplosionSlots; ++i) {
    ControlExplosionEffects(1, 0, 960, 700, 1.0, 0);
    // Set after the start, which would overwrite it. This relies on the starts filling the emptied
    // pool in slot order.
    gExplosionPool[i].timer = timers[i];
  }
  ControlExplosionEffects(11, 0, 1234, 700, 1.0, 0);
  EXPECT_EQ(gExplosionPool[3].kind, 11) << "greatest timer, later slot on the tie";
  EXPECT_EQ(gExplosionPool[3].timer, 0);
  EXPECT_EQ(gExplosionPool[3].posX, 1234);
  // Slot 1 lost the tie and must keep both its kind and its timer.
  EXPECT_EQ(gExplosionPool[1].kind, 1);
  EXPECT_EQ(gExplosionPool[1].timer, 30);
}

TEST_F(EffectPools, PuffsOverOftenHitGroundBecomeSinkingRubbleDust) {
  // At this width a cell is 40 pixels wide, so x = 283 below lies 3 pixels inside cell 7, which
  // begins at 280.
  gWorldWidth = 149 * 40;
  const double x = 40 * 7 + 3;  // ground cell 7
  // In these rows kinds 1, 3 and 4 turn into kind 7 with two or more hits at y = 715 or 720, but
  // not at 710. The dust's scale is 1.0 at two hits and grows by 0.15 a hit up to 1.45: four hits
  // give 1.0 + 2 * 0.15 = 1.3, and nine give no more than five. Kinds 2 and 5 keep their kind
  // however often the ground was hit, and kind 8 is stored as kind 5.
  struct Case {
    int kind;
    double y;
    int hits;
    int wantKind;
    double wantScale;
    int group;
  } cases[] = {
      {3, 720, 4, 7, 1.3, 54},    {3, 720, 1, 3, 1.15, 9},   {3, 720, 0, 3, 1.15, 9},
      {3, 720, 5, 7, 1.45, 54},   {1, 720, 9, 7, 1.45, 54},  {4, 715, 3, 7, 1.15, 54},
      {1, 715, 2, 7, 1.0, 54},    {3, 710, 5, 3, 1.0, 9},    {2, 720, 5, 2, 1.0, 16},
      {5, 720, 5, 5, 0.7, 54},    {4, 600, 0, 4, 1.0, 53},   {8, 600, 0, 5, 0.7, 54},
  };
  for (const Case& c : cases) {
    for (int& cell : gGroundHitCells) cell = 0;
    gGroundHitCells[7] = c.hits;
    SmokeRecord r;
    ASSERT_EQ(SpawnSmokeEffect(r, c.kind, x, c.y, 2.0), 1);
    EXPECT_EQ(r.kind, c.wantKind) << "kind " << c.kind << " hits " << c.hits << " y " << c.y;
    // The requested size of 2.0 multiplies the kind's own factor, so the first row gives 2.0 * 1.3
    // = 2.6.
    EXPECT_NEAR(r.kindScale, 2.0 * c.wantScale, 1e-9) << "kind " << c.kind << " hits " << c.hits;
    EXPECT_EQ(r.frames[0], GetImage(c.group, 0));
    EXPECT_EQ(r.frames[29], GetImage(c.group, 29));
    EXPECT_EQ(r.halfWidth, c.group == 16 ? 64 : 36);
    // Read back from the record instead of using c.y, so that only the movement of the one tick is
    // measured. Screen y grows downward, so +0.5 is sinking.
    const double y0 = r.effectY;
    UpdateSmokeEffect(r);
    EXPECT_EQ(r.effectY - y0, c.wantKind == 5 || c.wantKind == 7 ? 0.5 : -1.0) << "rubble and sparks sink";
  }
}

TEST_F(EffectPools, AWorldWithoutAStreetOrNarrowerThanItsCellsLooksUpNothingOutside) {
  // With each cell well hit, any lookup that takes place turns the puff into kind 7, and a puff
  // still of kind 3 proves that none did.
  for (int& cell : gGroundHitCells) cell = 9;
  // Widths 0 and -5 stand for no street. Widths 100 and 1 are positive but below 149, where an
  // integer width / 149 would be 0 and could not serve as a divisor. The far x values must still
  // end up at a cell inside the array.
  for (int width : {0, 100, 1, -5}) {
    gWorldWidth = width;
    for (double x : {-1e9, -3.0, 0.0, 99.0, 1e9}) {
      SmokeRecord r;
      ASSERT_EQ(SpawnSmokeEffect(r, 3, x, 720, 1.0), 1);
      EXPECT_EQ(r.kind, width > 0 ? 7 : 3) << "width " << width << " x " << x;
      UpdateSmokeEffect(r);
    }
  }
}

TEST_F(EffectPools, TheWreckTrailStartsOnceInTenPasses) {
  for (int i = 0; i < 9; ++i) ControlSmokeEffects(0);
  EXPECT_EQ(ControlSmokeEffects(8, 960, 600, 1.0), 0) << "nine passes are not enough";
  // One more pass is enough after the refusal, so a refused request must not set the throttle
  // back. An accepted one does, which is why the next request is dropped.
  ControlSmokeEffects(0);
  EXPECT_EQ(ControlSmokeEffects(8, 960, 600, 1.0), 1);
  EXPECT_EQ(ControlSmokeEffects(8, 960, 600, 1.0), 0) << "the second one in the same tick is dropped";
  EXPECT_EQ(Active(gSmokePool), 1);
  EXPECT_EQ(gSmokePool[0].kind, 5);
  EXPECT_EQ(gSmokeThrottle, 0);
}

TEST_F(EffectPools, FarPuffsPlayFastAndEndBeyond4000Pixels) {
  // Near the player the load alone raises the step, from 2 to 6. Distance counts the same on both
  // sides, and 4000 is the last distance at which the puff survives.
  struct Case {
    double dx;
    int load;
    int step;
  } cases[] = {{0, 0, 2}, {0, 9, 4}, {0, 17, 5}, {0, 21, 6}, {2501, 0, 12}, {-3500, 21, 16}, {4000, 0, 16}};
  for (const Case& c : cases) {
    // The step depends on this counter, so each row sets its load by hand before the update.
    gActiveSmokeCount = c.load;
    SmokeRecord r;
    SpawnSmokeEffect(r, 1, gPlayerX + c.dx, 600, 1.0);
    // The start value is not assumed to be 0; only the difference made by one update is compared.
    const int t = r.timer;
    EXPECT_EQ(UpdateSmokeEffect(r), 1);
    EXPECT_EQ(r.timer - t, c.step) << "dx " << c.dx << " load " << c.load;
    EXPECT_EQ(r.active, 1);
  }
  SmokeRecord r;
  SpawnSmokeEffect(r, 1, gPlayerX + 4001, 600, 1.0);
  DrawRecording rec;
  // The return value tells that the puff was active on entry, so the call that ends it still
  // returns 1 and only the next returns 0.
  EXPECT_EQ(UpdateSmokeEffect(r), 1);
  EXPECT_EQ(r.active, 0);
  EXPECT_EQ(r.timer, 0);
  EXPECT_TRUE(rec.Images().empty());
  EXPECT_EQ(UpdateSmokeEffect(r), 0);
}

TEST_F(EffectPools, ARisingPuffNearThePlayerLives104To111TicksAndCountsInThePass) {
  gActiveSmokeCount = 0;
  ControlSmokeEffects(1, 960, 600, 1.0);
  int ticks = 0;
  while (gSmokePool[0].active == 1 && ticks < 500) {
    // Pinned on each tick so that the load stays low; a higher one would make the puff play faster
    // and shorten the life measured here. The limit of 500 only stops a puff that fails to end.
    gActiveSmokeCount = 1;
    UpdateSmokeEffect(gSmokePool[0]);
    ++ticks;
  }
  EXPECT_GE(ticks, 104);
  EXPECT_LE(ticks, 111);
  ControlSmokeEffects(1, 960, 600, 1.0);
  ControlSmokeEffects(1, 960, 600, 1.0);
  EXPECT_EQ(ControlSmokeEffects(0), 2);
  EXPECT_EQ(gActiveSmokeCount, 2);
}

TEST_F(EffectPools, ExplosionKindsTheirSoundsShakesAndSilence) {
  // Row order matters: kinds 2 and 3 alternate between two sounds, so their second rows expect the
  // other one. Adding 100 to a kind silences it but keeps its pictures and shake: 102 is stored as
  // kind 2 with sound -1 and still shakes by 0.2.
  struct Case {
    int kind;
    int wantKind;
    int sound;
    double shake;
    int group;
  } cases[] = {
      {1, 1, 94, 0.15, 8},  {2, 2, 93, 0.2, 8},   {2, 2, 92, 0.2, 8},   {3, 3, 56, 0.3, 8},  {3, 3, 55, 0.3, 8},
      {7, 7, -1, 0.0, 8},   {8, 8, 7, 0.15, 50},  {9, 9, 30, 0.3, 50},  {10, 10, 7, 0.3, 50}, {11, 11, -1, 0.0, 11},
      {12, 12, 124, 0.15, 50}, {102, 2, -1, 0.2, 8}, {108, 8, -1, 0.15, 50},
  };
  for (const Case& c : cases) {
    // Without this reset the strength of the previous row would remain, and kind 7, which asks for
    // no shake, would seem to ask for 0.3.
    gShakeStrength = 0;
    gShakeStep = 0;
    ExplosionRecord r;
    // The angle, 0.5, stands before the last argument here, while ControlExplosionEffects takes
    // its angle last.
    ASSERT_EQ(SpawnExplosionEffect(r, c.kind, 0, 0, 960, 700, 0.5, 2.0), -1) << c.kind;
    EXPECT_EQ(r.kind, c.wantKind);
    EXPECT_EQ(r.sound, c.sound) << "kind " << c.kind;
    EXPECT_NEAR(ShakeAsked(), c.shake, 1e-9) << "kind " << c.kind;
    EXPECT_EQ(r.frames[0], GetImage(c.group, 0));
    if (c.wantKind >= 8) { EXPECT_EQ(r.angle, 0.5) << "gun flashes keep the caller's angle"; }
  }
  // Kinds that do not exist start nothing.
  for (int kind : {4, 5, 6, 13, 104, 200, 1000000}) {
    EXPECT_EQ(ControlExplosionEffects(kind, 0, 960, 700, 1.0, 0), 0);
    EXPECT_EQ(Active(gExplosionPool), 0) << kind;
  }
}

TEST_F(EffectPools, AnExplosionSoundsOnItsSecondTickPannedByItsDistance) {
  ControlExplosionEffects(1, 0, gPlayerX + 300, 700, 1.0, 0);
  ControlExplosionEffects(0);
  EXPECT_EQ(gSoundPlayRequest[94], 0);
  ControlExplosionEffects(0);
  EXPECT_EQ(gSoundPlayRequest[94], 1);
  EXPECT_GT(gSoundPan[94], 0) << "right of the player";
  EXPECT_EQ(gExplosionPool[0].dxToPlayer, 300);
  // A blast lives 90 ticks, kind 7 steps by two and lives 45.
  int ticks = 2;
  // Counting goes on from the two passes already made, so the total of 90 includes them.
  while (gExplosionPool[0].active == 1) {
    ControlExplosionEffects(0);
    ++ticks;
  }
  EXPECT_EQ(ticks, 90);
  ControlExplosionEffects(7, 0, 960, 700, 1.0, 0);
  ticks = 0;
  while (gExplosionPool[0].active == 1) {
    ControlExplosionEffects(0);
    ++ticks;
  }
  EXPECT_EQ(ticks, 45);
  // The pass in which the blast ends still counts it, so the counter falls to 0 one pass later.
  EXPECT_EQ(gActiveExplosionCount, 1) << "counted as it ended";
  ControlExplosionEffects(0);
  EXPECT_EQ(gActiveExplosionCount, 0);
}

TEST_F(EffectPools, AScreenFlashHangsFromTheMuzzleSideAndTheGlowingPoolsDrawAdditively) {
  int w = 0, h = 0;
  GetGraphSize(GetImage(50, 0), &w, &h);
  for (int mirror : {0, 1}) {
    // The previous flash is still running; left alone it would add a second image to the
    // recording.
    for (ExplosionRecord& r : gExplosionPool) r.active = 0;
    ControlExplosionEffects(8, mirror, 500, 400, 1.0, 0.25);
    // Recording begins after the start, so it holds the events of the pass alone.
    DrawRecording rec;
    ControlExplosionEffects(0);
    // An ASSERT, because front() and back() below are undefined on an empty vector.
    ASSERT_GE(rec.events.size(), 3u);
    EXPECT_EQ(rec.events.front().kind, KIT_DRAW_EVENT_BLEND);
    EXPECT_EQ(rec.events.front().blendMode, DX_BLENDMODE_PMA_ADD);
    EXPECT_EQ(rec.events.front().blendParam, 255);
    EXPECT_EQ(rec.events.back().kind, KIT_DRAW_EVENT_BLEND);
    EXPECT_EQ(rec.events.back().blendMode, DX_BLENDMODE_PMA_ALPHA);
    EXPECT_EQ(rec.events.back().blendParam, 255);
    const auto images = rec.Images();
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].graph, GetImage(50, 0));
    EXPECT_EQ(images[0].blendMode, DX_BLENDMODE_PMA_ADD);
    EXPECT_EQ(images[0].reverseX, mirror);
    // A mirrored flash is anchored at its right edge, x = w, an unmirrored one at its left edge, x
    // = 0.
    EXPECT_EQ(images[0].cx, mirror == 1 ? w : 0) << "anchored at the edge toward the muzzle";
    EXPECT_EQ(images[0].cy, h / 2);
    EXPECT_EQ(images[0].x, 500) << "a screen point, not projected";
    EXPECT_NEAR(images[0].scaleX, 1.5, 1e-9);
    EXPECT_EQ(images[0].angle, 0.25);
  }
  // The flames' pass is bracketed the same way.
  ControlFlameEffects(FLAME_NARROW, 960, 720);
  // The recorder of the loop is already destroyed here. Recordings must not overlap, since the
  // destructor of one detaches whichever recorder is set.
  DrawRecording rec;
  ControlFlameEffects(FLAMES_PASS);
  ASSERT_EQ(rec.events.size(), 3u);
  EXPECT_EQ(rec.events[0].blendMode, DX_BLENDMODE_PMA_ADD);
  EXPECT_EQ(rec.events[1].graph, GetImage(49, 0));
  EXPECT_EQ(rec.events[1].blendMode, DX_BLENDMODE_PMA_ADD);
  EXPECT_EQ(rec.events[1].cx, 20);
  EXPECT_EQ(rec.events[1].cy, 50);
  EXPECT_EQ(rec.events[2].blendMode, DX_BLENDMODE_PMA_ALPHA);
  // Smoke and sparkles draw in the normal blend and leave it alone.
  ControlSmokeEffects(1, 960, 600, 1.0);
  ControlSparkleEffects(1, 960, 600, 1.0);
  // The list is emptied while the recorder stays attached, leaving only the two passes to be
  // judged. A blend event among them would mean that a pass touched the mode.
  rec.events.clear();
  ControlSmokeEffects(0);
  ControlSparkleEffects(0);
  for (const KitDrawEvent& e : rec.events) {
    EXPECT_EQ(e.kind, KIT_DRAW_EVENT_IMAGE);
    EXPECT_EQ(e.blendMode, DX_BLENDMODE_PMA_ALPHA);
  }
}

TEST_F(EffectPools, AFlameRisesFor96TicksBurnsAndSinksFor481) {
  ControlFlameEffects(FLAME_WIDE, 960, 700);  // above the ground line: it never spreads
  FlameRecord& f = gFlamePool[0];
  // 300 ticks of burning outlast the 96 of the rise, so the flame cannot begin to sink inside the
  // first loop.
  f.burnTimer = 300;
  int rise = 0;
  while (f.sinkDepth > 20) {
    UpdateFlameEffect(f);
    ++rise;
  }
  EXPECT_EQ(rise, 96);
  f.burnTimer = 0;
  int sink = 0;
  // From a depth of 20, one unit a tick first exceeds 500 on tick 481, as 20 + 481 = 501. The
  // flame is still active then and ends on the following update.
  while (f.sinkDepth <= 500) {
    UpdateFlameEffect(f);
    ++sink;
  }
  EXPECT_EQ(sink, 481);
  EXPECT_EQ(f.active, 1);
  DrawRecording rec;
  UpdateFlameEffect(f);
  EXPECT_EQ(f.active, 0);
  EXPECT_EQ(rec.Images().size(), 1u) << "drawn once more on its way out";
  EXPECT_EQ(Active(gFlamePool), 0);
}

TEST_F(EffectPools, FlamesSpreadRightwardOnlyFromBelowTheGroundLine) {
  struct Case {
    double y;
    bool spreads;
  } cases[] = {{720, false}, {700, false}, {721, true}, {780, true}};
  for (const Case& c : cases) {
    ControlFlameEffects(FLAMES_CLEAR);
    gActiveSmokeCount = 99;  // no smoke
    ControlFlameEffects(FLAME_WIDE, 960, c.y);
    // A spread timer below zero makes the flame due at once, and a burn timer of 100 is above the
    // limit of 60, so y alone decides the outcome.
    gFlamePool[0].spreadTimer = -1;
    gFlamePool[0].burnTimer = 100;
    ControlFlameEffects(FLAMES_PASS);
    EXPECT_EQ(Active(gFlamePool), c.spreads ? 2 : 1) << "y " << c.y;
    if (c.spreads) {
      // The offset is random, hence ranges: 20 to 60 pixels to the right of the parent, and a
      // height between 720 and 780.
      EXPECT_GE(gFlamePool[1].effectX, 960 + 20);
      EXPECT_LE(gFlamePool[1].effectX, 960 + 60);
      EXPECT_GE(gFlamePool[1].effectY, 720);
      EXPECT_LE(gFlamePool[1].effectY, 780);
      EXPECT_EQ(gFlamePool[1].kind, FLAME_WIDE);
      // The parent's timer is wound up again, so it does not spread on each pass.
      EXPECT_GE(gFlamePool[0].spreadTimer, 49);
    }
  }
  // A tired flame (60 ticks of burning left or less) does not spread.
  ControlFlameEffects(FLAMES_CLEAR);
  ControlFlameEffects(FLAME_WIDE, 960, 760);
  gFlamePool[0].spreadTimer = -1;
  gFlamePool[0].burnTimer = 60;
  ControlFlameEffects(FLAMES_PASS);
  EXPECT_EQ(Active(gFlamePool), 1);
}

TEST_F(EffectPools, AFlameLeftHalfAWorldBehindComesRoundAgain) {
  gWorldWidth = 6000;
  gWorldHalfWidth = 3000;
  // The flame starts at -2140, 3100 behind the player and thus over the half width of 3000. One
  // world width moves it to 3860, which is 2900 ahead.
  ControlFlameEffects(FLAME_WIDE, 960 - 3100, 720);
  ControlFlameEffects(FLAMES_PASS);
  EXPECT_EQ(gFlamePool[0].effectX, 960 - 3100 + 6000);
  ControlFlameEffects(FLAMES_CLEAR);
  EXPECT_EQ(Active(gFlamePool), 0);
  DrawRecording rec;
  ControlFlameEffects(FLAMES_CLEAR);
  EXPECT_TRUE(rec.events.empty()) << "clearing draws nothing";
}

TEST_F(EffectPools, ASparkleShowsTenFramesAndEndsAfterTimer20) {
  ControlSparkleEffects(1, 960, 600, 1.0);
  SparkleRecord& s = gSparklePool[0];
  // Overrides the timer set by the start, so that the tick count is exact.
  s.timer = 0;
  DrawRecording rec;
  int ticks = 0;
  while (s.active == 1) {
    ControlSparkleEffects(0);
    ++ticks;
  }
  // The sparkle lives 21 ticks but is drawn on 19 of them; the last two show nothing.
  EXPECT_EQ(ticks, 21);
  EXPECT_EQ(int(rec.Images().size()), 19) << "frames 0..9 on timers 1..19";
  EXPECT_EQ(rec.Images().front().graph, GetImage(17, 0));
  EXPECT_EQ(rec.Images().back().graph, GetImage(17, 9));
  EXPECT_EQ(ControlSparkleEffects(2, 960, 600, 1.0), 0) << "kind 1 is the only sparkle";
}

// The tests above pass plain numbers such as 8 for the wreck trail, so renumbering a constant
// would separate it from them. The number 6 is unused.
TEST(SmokeKinds, KeepTheirNumbers) {
  const int cases[][2] = {
      {SMOKE_PASS, 0},       {SMOKE_PLAIN, 1},       {SMOKE_SPECIAL, 2},     {SMOKE_LANDING_DUST, 3},
      {SMOKE_MOVE_PUFF, 4},  {SMOKE_SPARK_DUST, 5},  {SMOKE_RUBBLE_DUST, 7}, {SMOKE_WRECK_TRAIL, 8},
  };
  for (const auto& c : cases) EXPECT_EQ(c[0], c[1]);
}

// EXPLOSION_SILENT is not a kind but an offset added to one, so it has to stay above all kinds.
TEST(ExplosionSparkleAndBurstCommands, KeepTheirNumbers) {
  const int cases[][2] = {
      {EXPLOSION_PASS, 0},          {EXPLOSION_BLAST_SMALL, 1},  {EXPLOSION_BLAST_MEDIUM, 2},
      {EXPLOSION_BLAST_LARGE, 3},   {EXPLOSION_POP, 7},          {EXPLOSION_FLASH_SCREEN, 8},
      {EXPLOSION_FLASH_LARGE, 9},   {EXPLOSION_FLASH_MEDIUM, 10}, {EXPLOSION_GROUND_IMPACT, 11},
      {EXPLOSION_FLASH_SCREEN_SHOTGUN, 12}, {EXPLOSION_SILENT, 100}, {SPARKLE_PASS, 0},
      {SPARKLE_START, 1},           {BURST_PASS, 0},             {BURST_START, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(c[0], c[1]);
}

}  // namespace
