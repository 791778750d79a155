// The jet flame's ignition and fade with its sounds and additive drawing, the
// beam's charge, growth, release and ground hits, and the hit sound's window
// in the stage and in the tutorial (whose stage clock stands still).
#include "world/jet_beam_hits.h"

#include <gtest/gtest.h>

#include "effect_test_support.h"
#include "world/effect_pools.h"
#include "world/hud_counters.h"

namespace {

// Puts the globals behind the jet, the beam and the explosions back to rest before each test:
// flame out, latch open, beam uncharged, pool empty. State lives in these globals between calls,
// so a value left by an earlier test would shift the call and tick counts expected below.
class JetBeamHits : public EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    gJetFlameLevel = 0;
    gJetTilt = 0;
    gJetIgniteLatch = 0;
    gJetFlameScale = 1.0;
    gBeamCharge = 0;
    gBeamLength = 0;
    gBeamHitPhase = 0;
    gBeamHitCooldown = 0;
    gPlayer.facing = 1;
    gPlayer.aimAngle = 0;
    ControlExplosionEffects(0);
    for (ExplosionRecord& r : gExplosionPool) r.active = 0;
    for (double& l : gSoundLoopLevel) l = 0;
  }
  static void Jet(int mode) { DrawJetFlame(mode, 1, 960, 600, 0.0, 1.0); }
  // Adds up the active fields instead of testing them, so the sum is a number of records only
  // while each field holds 0 or 1.
  static int ActiveExplosions() {
    int n = 0;
    for (const ExplosionRecord& r : gExplosionPool) n += r.active;
    return n;
  }
};

TEST_F(JetBeamHits, IgnitionSoundsOnceOnTheSixthCallAndAgainOnlyAfterGoingOut) {
  // The second round starts from whatever the first one's fade leaves behind, which shows that
  // going out rearms the ignition sound.
  for (int round = 0; round < 2; ++round) {
    for (int call = 1; call <= 6; ++call) {
      Jet(JET_IGNITE);
      EXPECT_EQ(gSoundPlayRequest[60], call == 6 ? 1 : 0) << "call " << call;
      EXPECT_EQ(gJetIgniteLatch, call == 6 ? 10 : 0);
    }
    // Clears the sixth call's request, so that the check after the next 100 calls can see only a
    // new one.
    gSoundPlayRequest[60] = 0;
    // The last 80 calls close 5 % of the gap to 0.7 each time. 0.95 to the power of 80 is about
    // 0.017, so even a gap of 0.3 shrinks to about 0.005, inside the tolerance.
    for (int call = 0; call < 100; ++call) Jet(call < 20 ? JET_IGNITE : JET_SETTLE);
    EXPECT_EQ(gSoundPlayRequest[60], 0) << "holding never replays it";
    EXPECT_NEAR(gJetFlameLevel, 0.7, 0.01);
    EXPECT_GT(gSoundLoopLevel[1], 0) << "the loop runs while the level is above 0.5";
    while (gJetFlameLevel > 0) Jet(JET_FADE_FAST);
    EXPECT_EQ(gJetIgniteLatch, 0);
  }
}

TEST_F(JetBeamHits, FadingFromFullGoesOutAfter61Calls) {
  gJetFlameLevel = 1.0;
  gJetIgniteLatch = 10;
  int calls = 0;
  // The two checkpoints split the 61 calls into three stretches: 50 calls lose 0.3 (0.006 each on
  // average), 3 lose 0.54 (0.18 each) and the last 8 lose 0.16 (0.02 each). The limit of 200 turns
  // a flame that never goes out into a failed count instead of an endless loop.
  while (gJetFlameLevel > 0 && calls < 200) {
    Jet(JET_FADE);
    ++calls;
    if (calls == 50) { EXPECT_NEAR(gJetFlameLevel, 0.7, 1e-9); }
    if (calls == 53) { EXPECT_NEAR(gJetFlameLevel, 0.16, 1e-9); }
  }
  EXPECT_EQ(calls, 61);
  EXPECT_EQ(gJetFlameLevel, 0.0);
  EXPECT_EQ(gJetIgniteLatch, 0);
  EXPECT_EQ(gJetTilt, 0.0);
  // Out: nothing drawn, the loop not renewed.
  gSoundLoopLevel[1] = 0;
  DrawRecording rec;
  Jet(JET_FADE);
  EXPECT_TRUE(rec.events.empty());
  EXPECT_EQ(gSoundLoopLevel[1], 0.0);
}

TEST_F(JetBeamHits, TheJetDrawsTwoAdditiveSpritesAndRestoresTheNormalBlend) {
  gJetFlameLevel = 0.6;
  gJetFlameScale = 1.3;
  DrawRecording rec;
  DrawJetFlame(JET_SETTLE, 2, 700, 500, 0.5, 1.0);
  ASSERT_EQ(rec.events.size(), 4u);
  EXPECT_EQ(rec.events[0].kind, KIT_DRAW_EVENT_BLEND);
  EXPECT_EQ(rec.events[0].blendMode, DX_BLENDMODE_PMA_ADD);
  EXPECT_EQ(rec.events[0].blendParam, 180);
  for (int i : {1, 2}) {
    EXPECT_EQ(rec.events[i].kind, KIT_DRAW_EVENT_IMAGE);
    EXPECT_EQ(rec.events[i].blendMode, DX_BLENDMODE_PMA_ADD);
    EXPECT_EQ(rec.events[i].x, 700);
    EXPECT_EQ(rec.events[i].y, 500);
  }
  EXPECT_EQ(rec.events[1].cx, gJetImageWidth / 2);
  EXPECT_EQ(rec.events[1].cy, 3);
  // The level moves before it is drawn: 0.6 becomes 0.605, so the two sprites are expected at
  // scales 1.25 * 0.605 * 1.8 = 1.36125 and 1.25 * 0.605 * 1.4 = 1.05875.
  const double level = 0.6 + (0.7 - 0.6) * 0.05;
  EXPECT_NEAR(rec.events[1].scaleX, 1.25 * level * 1.8, 1e-9) << "the dash boost decays before drawing";
  EXPECT_NEAR(rec.events[2].scaleX, 1.25 * level * 1.4, 1e-9);
  // The tilt starts at 0 and covers a tenth of the way to 0.8 / 1.3, which adds about 0.0615 to
  // the angle of 0.5 passed in.
  EXPECT_NEAR(rec.events[1].angle, 0.5 + (2 * 0.4 / 1.3) * 0.1, 1e-9) << "the tilt eases toward the lean";
  EXPECT_EQ(rec.events[3].blendMode, DX_BLENDMODE_PMA_ALPHA);
  EXPECT_EQ(rec.events[3].blendParam, 255);
  // Mode 4 keeps the tilt where it is.
  const double tilt = gJetTilt;
  // The second argument changes from 2 to -3, so a tilt that still eased would move and fail the
  // exact comparison.
  DrawJetFlame(JET_SETTLE_KEEP_TILT, -3, 700, 500, 0.0, 1.0);
  EXPECT_EQ(gJetTilt, tilt);
}

// One beam tick: the number of beam sprites drawn.
int BeamTick(int state) {
  DrawRecording rec;
  UpdatePlayerBeam(state);
  int n = 0;
  for (const KitDrawEvent& e : rec.Images())
    if (e.graph == GetImage(2, gBeamFrame) || e.graph == GetImage(3, gBeamFrame)) ++n;
  // Reading the last event needs at least one recorded, so a tick has to set the blend even when
  // it draws no beam sprite.
  EXPECT_EQ(rec.events.back().kind, KIT_DRAW_EVENT_BLEND);
  EXPECT_EQ(rec.events.back().blendMode, DX_BLENDMODE_PMA_ALPHA);
  EXPECT_EQ(rec.events.back().blendParam, 255);
  return n;
}

TEST_F(JetBeamHits, ABeamChargesTenTicksGrowsFourSegmentsATickAndVanishesThreeATick) {
  gPlayer.aimAngle = -0.2;  // a little upward: never touches the ground
  for (int tick = 1; tick <= 25; ++tick) {
    const int drawn = BeamTick(1);
    if (tick <= 10) {
      EXPECT_EQ(drawn, 1) << "the charging ball, tick " << tick;
      EXPECT_EQ(gBeamLength, 0);
      EXPECT_NEAR(gBeamHeadScale, tick * 0.4, 1e-9);
    } else {
      // The length counts from the end of the charge: 4 at tick 11, 36 at tick 19, then 38 at tick
      // 20 where the cap cuts off 40. The sprites stop at 36, two short of the full length.
      EXPECT_EQ(gBeamLength, std::min(4 * (tick - 10), 38));
      EXPECT_EQ(drawn, std::min(4 * (tick - 10), 36)) << "tick " << tick;
    }
  }
  int ticks = 0;
  // From 38, twelve ticks of 3 leave 2 and the thirteenth is held at 0. The first of them leaves a
  // length of 35 and draws 32.
  while (gBeamLength > 0) {
    const int before = gBeamLength;
    const int drawn = BeamTick(0);
    ++ticks;
    EXPECT_EQ(gBeamLength, std::max(before - 3, 0));
    EXPECT_EQ(drawn, std::max(gBeamLength - 3, 0)) << "gone from the player's side first";
    EXPECT_EQ(gBeamCharge, 0);
  }
  EXPECT_EQ(ticks, 13);
  EXPECT_EQ(ActiveExplosions(), 0) << "aimed above the horizon: no ground hits";
}

TEST_F(JetBeamHits, ABeamOnTheGroundMarksEveryFourTicksAndExplodesEveryTwelve) {
  gPlayerY = 620;
  gPlayer.aimAngle = 0.6;  // down into the street
  for (int i = 0; i < 10; ++i) UpdatePlayerBeam(1);
  gImpactRadius = 0;
  int explosions = 0, marks = 0;
  for (int tick = 0; tick < 48; ++tick) {
    const int before = ActiveExplosions();
    // Zeroed before each tick so that a radius of 40 can only come from this tick's mark. Over 48
    // ticks that gives 48 / 4 = 12 marks and 48 / 12 = 4 explosions.
    gImpactRadius = 0;
    UpdatePlayerBeam(1);
    if (gImpactRadius == 40) ++marks;
    if (ActiveExplosions() > before) {
      ++explosions;
      const ExplosionRecord* last = nullptr;
      // A timer of 0 picks out the explosion just started; if several records match, the last in
      // pool order is kept.
      for (const ExplosionRecord& r : gExplosionPool)
        if (r.active == 1 && r.timer == 0) last = &r;
      ASSERT_NE(last, nullptr);
      EXPECT_EQ(last->kind, 7);
      EXPECT_EQ(last->posY, gGroundY);
    }
  }
  EXPECT_EQ(marks, 12);
  EXPECT_EQ(explosions, 4);
  EXPECT_GT(gImpactX, gPlayerX);
  // Facing left, the same aim points down to the left.
  gPlayer.facing = -1;
  // Eight ticks span two marks at one every four, so gImpactX is rewritten after the turn.
  for (int tick = 0; tick < 8; ++tick) UpdatePlayerBeam(1);
  EXPECT_LT(gImpactX, gPlayerX);
}

TEST_F(JetBeamHits, AStreamOfHitsSoundsOnceUntilAGapOfMoreThan15Ticks) {
  // In the stage and in the tutorial, whose stage clock stands still.
  for (bool tutorial : {false, true}) {
    gStageFrames = 500;
    gFrameCounter = 1000;
    gLastHitSoundFrame = 0;
    int last = -1;
    int sounded[4] = {};
    // The hit at 20 comes 20 ticks after the one that sounded but only 10 after the silent one, so
    // silent hits must renew the window too. The hit at 40 follows a gap of 20 and sounds.
    const int at[4] = {0, 10, 20, 40};
    for (int i = 0; i < 4; ++i) {
      gFrameCounter = 1000 + at[i];
      if (!tutorial) gStageFrames = 500 + at[i];
      gSoundPlayRequest[112] = 0;
      PlayHitSoundThrottled(-50);
      sounded[i] = gSoundPlayRequest[112];
      last = gLastHitSoundFrame;
    }
    EXPECT_EQ(sounded[0], 1) << (tutorial ? "tutorial" : "stage");
    EXPECT_EQ(sounded[1], 0);
    EXPECT_EQ(sounded[2], 0);
    EXPECT_EQ(sounded[3], 1) << (tutorial ? "tutorial" : "stage");
    EXPECT_EQ(last, 1040);
  }
  // Exactly 15 ticks is still inside the window; a counter that went back is a gap.
  gFrameCounter = 1055;
  // This continues from the frame 1040 left by the loop: 1055 - 1040 = 15.
  gSoundPlayRequest[112] = 0;
  PlayHitSoundThrottled(0);
  EXPECT_EQ(gSoundPlayRequest[112], 0);
  gFrameCounter = 3;
  // Frame 3 lies below the last recorded one, so the difference is negative and a plain test for
  // more than 15 would keep the sound silent until the counter caught up.
  PlayHitSoundThrottled(0);
  EXPECT_EQ(gSoundPlayRequest[112], 1);
}

}  // namespace
