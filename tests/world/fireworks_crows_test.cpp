// Fireworks and crows: salvos by count and the crowd's distance, the rocket
// pool's limit and a rocket's life, flock sizes and intervals by the street's
// damage, strong and weak shakes (none carried into a new stage), the wire's
// sag at poles and mid-span, the parallax drift, and a world without width.
#include "world/fireworks_crows.h"

#include <gtest/gtest.h>

#include <cmath>

#include "effect_test_support.h"
#include "world/building_row.h"
#include "world/crowd.h"

namespace {

// Tests rockets and crows, whose records live in two global pools. Rockets are started singly or
// as a salvo and advanced by ControlFireworks; crows are placed and advanced by ControlCrows,
// while UpdateCrowFlocks adds the timer that sends new flocks. The fixture empties both pools
// before and after each test and puts the crowd at distance 0, without which a salvo may be
// refused. Tests of random results fix the seed first and check ranges.
class FireworksCrows : public EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    gScreenCenterX = 960;
    for (FireworkRecord& r : gFireworkPool) r.active = 0;
    ControlCrows(CROWS_CLEAR);
    gBaseRelX = 0;
    gBuildingDamageCount = 0;
    gStrongShakeFlag = 0;
    gCrowCawCooldown = 0;
  }
  void TearDown() override {
    ControlCrows(CROWS_CLEAR);
    for (FireworkRecord& r : gFireworkPool) r.active = 0;
    gBuildingDamageCount = 0;
    EffectTest::TearDown();
  }
  static int Rockets() {
    int n = 0;
    for (const FireworkRecord& r : gFireworkPool) n += r.active;
    return n;
  }
  // The default 99 means any state, so it must not become the number of a real crow state.
  static int Crows(int state = 99) {
    int n = 0;
    for (const CrowRecord& c : gCrowPool) n += c.active && (state == 99 || c.crowState == state);
    return n;
  }
};

TEST_F(FireworksCrows, SalvoSizesAndTheCrowdsReach) {
  const struct {
    // A salvo launches one rocket fewer than its count, but at least one.
    int count, rockets;
  } cases[] = {{1, 1}, {2, 1}, {3, 2}, {4, 3}, {5, 4}};
  for (const auto& c : cases) {
    // The rows together would launch 11 rockets, more than the pool's six, so each row needs an
    // empty pool.
    for (FireworkRecord& r : gFireworkPool) r.active = 0;
    LaunchFireworkSalvo(c.count);
    EXPECT_EQ(Rockets(), c.rockets) << "salvo of " << c.count;
  }
  for (FireworkRecord& r : gFireworkPool) r.active = 0;
  gBaseRelX = 3100;
  LaunchFireworkSalvo(5);
  EXPECT_EQ(Rockets(), 0) << "the crowd is too far away";
  gBaseRelX = -3100;
  LaunchFireworkSalvo(5);
  EXPECT_EQ(Rockets(), 0);
}

TEST_F(FireworksCrows, SeventhRocketIsDroppedAndARocketLivesItsCourse) {
  // The x values run from 900 to 906, which makes 906 the mark of the seventh, refused rocket.
  for (int i = 0; i < 7; ++i) ControlFireworks(FIREWORKS_LAUNCH, 10, 900 + i, 100);
  EXPECT_EQ(Rockets(), 6);
  for (const FireworkRecord& r : gFireworkPool) EXPECT_NE(r.posX, 906);
  for (FireworkRecord& r : gFireworkPool) r.active = 0;

  ControlFireworks(FIREWORKS_LAUNCH, 10, 960, 100);
  DrawRecording rec;
  for (int t = 0; t < 10; ++t) ControlFireworks(FIREWORKS_PASS);
  EXPECT_TRUE(rec.Images().empty()) << "nothing during the delay";
  int ticks = 10;
  while (gFireworkPool[0].active && ticks < 400) {
    ControlFireworks(FIREWORKS_PASS);
    ++ticks;
    // The sound is requested on the first pass after the delay of 10, so the launch is neither
    // early nor repeated.
    if (ticks == 11) { EXPECT_EQ(gSoundPlayRequest[130], 1); }
  }
  // The sum is 185 ticks, with two ticks of tolerance; the loop's limit of 400 only catches a
  // rocket that does not end.
  EXPECT_NEAR(ticks, 10 + 50 + 125, 2);
  EXPECT_FALSE(rec.Images().empty());
}

TEST_F(FireworksCrows, FlocksGrowWithTheDamage) {
  const struct {
    int damage, maxCrows, minDelay, maxDelay;
  } cases[] = {{0, 3, 1200, 3200}, {1400, 12, 500, 2500}};
  for (const auto& c : cases) {
    gBuildingDamageCount = c.damage;
    int biggest = 0;
    for (int seed = 0; seed < 60; ++seed) {
      SRand(seed);
      ControlCrows(CROWS_CLEAR);
      // A timer of 1 runs out on the next tick, which sends a flock and draws the next interval,
      // the value checked below.
      gFlockTimer = 1;
      UpdateCrowFlocks(CROW_FLOCKS_TICK);
      const int n = Crows();
      EXPECT_LE(n, c.maxCrows);
      biggest = std::max(biggest, n);
      EXPECT_GE(gFlockTimer, c.minDelay);
      EXPECT_LE(gFlockTimer, c.maxDelay);
      for (const CrowRecord& crow : gCrowPool) {
        if (crow.active) { EXPECT_GT(std::abs(crow.posX - gPlayerX), 2100); }
      }
    }
    // The flock size is random, so only the largest of 60 seeds is compared: at damage 1400 at
    // least one flock must reach 8 crows.
    EXPECT_GE(biggest, c.maxCrows - 4) << "damage " << c.damage;
  }
}

TEST_F(FireworksCrows, StrongShakeStartlesCrowsWeakShakeDoesNot) {
  // The two strengths lie on either side of the limit of 0.5.
  for (double strength : {0.4, 0.6}) {
    ControlCrows(CROWS_CLEAR);
    for (int i = 0; i < 5; ++i) ControlCrows(CROWS_PERCH, 800 + 30 * i);
    // Long timers keep the perched crows from leaving of their own accord during the 36 passes, so
    // a departure can only come from the shake.
    for (CrowRecord& c : gCrowPool) c.timer = c.active ? 800 : 0;
    ControlCrows(CROWS_FLY_IN, 3000);
    // The five perched crows fill slots 0 to 4 of the emptied pool, so the arriving one is in slot
    // 5.
    CrowRecord& arriving = gCrowPool[5];
    arriving.timer = 500;  // past its approach
    for (int t = 0; t < 25; ++t) ControlCrows(CROWS_PASS);
    // Clears what the previous strength left, so that this shake is judged alone.
    gShakeStrength = 0;
    ShakeScreen(strength, 0);
    for (int t = 0; t < 11; ++t) ControlCrows(CROWS_PASS);
    if (strength < 0.5) {
      EXPECT_EQ(Crows(CROW_FLYING_OFF), 0);
    } else {
      EXPECT_EQ(Crows(CROW_FLYING_OFF), 6) << "every perched crow and the arriving one leave";
    }
  }
}

// A strong shake and a caw of the last stage, just before the new stage's
// crows perch, touch none of them: they sit as a fresh start's would.
TEST_F(FireworksCrows, ANewStagesCrowsAreNotStartledByTheLastStage) {
  for (const bool shaken : {false, true}) {
    SCOPED_TRACE(shaken ? "after a strong shake and a caw" : "fresh");
    gShakeStrength = 0;
    gStrongShakeFlag = 0;
    gCrowCawCooldown = 0;
    if (shaken) {
      ShakeScreen(0.9, 0);
      gCrowCawCooldown = 80;
    }
    // The same seed in both runs gives both the same random draws, leaving the old shake and caw
    // as the only difference.
    SRand(5);
    UpdateCrowFlocks(CROW_FLOCKS_RESET);
    EXPECT_EQ(gStrongShakeFlag, 0);
    EXPECT_EQ(gCrowCawCooldown, 0);
    // Makes sure that crows are present; without any, the count of 0 flying off would prove
    // nothing.
    ASSERT_GE(Crows(CROW_PERCHED), 3);
    // 30 ticks exceed the 11 passes within which startled crows take off in the shake test.
    for (int t = 0; t < 30; ++t) UpdateCrowFlocks(CROW_FLOCKS_TICK);
    EXPECT_EQ(Crows(CROW_FLYING_OFF), 0) << "every crow still sits on the wire";
    for (const CrowRecord& c : gCrowPool) {
      if (c.active) { EXPECT_GT(c.timer, 200) << "no startled crow is about to leave"; }
    }
  }
}

TEST_F(FireworksCrows, WireSagsBetweenPolesAndCrowsDriftWithParallax) {
  // 4400 / 22 gives a span of 200, so x = 100 and x = 0 lie half a span apart, at the two extremes
  // of the wire's curve.
  gWorldWidth = 22 * 200;
  gWorldHalfWidth = gWorldWidth * 0.5;
  ControlCrows(CROWS_PERCH, 100);  // at a pole
  ControlCrows(CROWS_PERCH, 0);    // mid-span
  EXPECT_DOUBLE_EQ(gCrowPool[0].posY - gCrowPool[1].posY, 20.0);
  EXPECT_DOUBLE_EQ(gCrowPool[1].posY, 477 + 30.0);
  const double x0 = gCrowPool[0].posX;
  gCameraX += 100;
  ControlCrows(CROWS_PASS);
  // The crow shifts against the camera by 0.054 of its movement: 100 * 0.054 = 5.4.
  EXPECT_NEAR(gCrowPool[0].posX, x0 - 5.4, 1e-9);
  CrowRecord ground;
  ground.onGround = 1;
  EXPECT_EQ(GetWireSagHeight(ground), 0.0);
}

TEST_F(FireworksCrows, WorldWithoutWidthRunsClean) {
  // A span derived from width 0 would be 0, and dividing by it would spread infinities or NaN into
  // the positions. The period therefore has a floor of 1, checked below.
  gWorldWidth = 0;
  gWorldHalfWidth = 0;
  UpdateCrowFlocks(CROW_FLOCKS_RESET);
  ControlCrows(CROWS_FLY_IN, 2000);
  gFlockTimer = 1;
  for (int t = 0; t < 400; ++t) UpdateCrowFlocks(CROW_FLOCKS_TICK);
  for (const CrowRecord& c : gCrowPool) {
    if (!c.active) continue;
    EXPECT_TRUE(std::isfinite(c.posX));
    EXPECT_TRUE(std::isfinite(c.posY));
    EXPECT_GE(c.wirePeriod, 1.0);
  }
  EXPECT_EQ(gStrongShakeFlag, 0);
}

}  // namespace
