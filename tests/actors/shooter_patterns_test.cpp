// The ordinary swimmers: each shooter's shot kind, period and window, a failed
// shot that still restarts the timer, the gunner's distance keeping, the
// darter's turn to flee, the dropper's every-second-flip drop and the
// wanderer and stroller leaving without a death.
#include <gtest/gtest.h>

#include <vector>

#include "pattern_scene.h"

namespace {

class ShooterPatterns : public PatternScene {};

TEST_F(ShooterPatterns, EachShooterFiresItsKindOnItsPeriodOnlyInsideItsWindow) {
  struct Row {
    const char* name;
    int kind, shotKind;
    double dx;
    int period;    // ticks between shots: the timer passes its threshold (75, 150, 190) one tick later
    int perVolley; // shots of one volley
    bool fires;
  } const rows[] = {
      {"gunner ahead", 0, 5, -700, 76, 1, true},
      {"gunner beyond its window", 0, 5, -1900, 76, 1, false},
      {"gunner with the player behind", 0, 5, 700, 76, 1, false},
      {"shooter ahead", 2, 6, -1200, 151, 1, true},
      {"shooter beyond its window", 2, 6, -1700, 151, 1, false},
      {"double shooter ahead", 4, 6, -1200, 191, 2, true},
      {"double shooter behind", 4, 6, 400, 191, 2, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Fresh();
    // facing -1: the fish looks toward larger x, so a player at smaller x
    // (dx < 0) lies ahead of it.
    ActorRecord& a = Put(r.kind, r.dx, 0, -1);
    std::vector<int> volleys;
    int shots = 0;
    for (int tick = 0; tick < 800; ++tick) {
      Step(a);
      const int n = CountKind(r.shotKind, &a);
      if (n > 0) {
        EXPECT_EQ(n, r.perVolley) << "tick " << tick;
        volleys.push_back(tick);
        shots += n;
        ClearOthers(a);
      }
    }
    if (!r.fires) {
      EXPECT_EQ(shots, 0);
      continue;
    }
    ASSERT_GE(volleys.size(), 2u);
    EXPECT_EQ(volleys[0] % r.period, 0) << "the first when the timer from 0 passes the threshold";
    for (size_t i = 1; i < volleys.size(); ++i) {
      // The gunner fires two times in three: a missed chance skips a period.
      EXPECT_EQ((volleys[i] - volleys[i - 1]) % r.period, 0) << volleys[i];
    }
    EXPECT_GE(volleys.size(), r.kind == 0 ? 4u : 800u / r.period - 1);
  }
}

TEST_F(ShooterPatterns, AShotWithNoFreeSlotRestartsTheTimerWithoutFlashOrRecoil) {
  ActorRecord& a = Put(2, -1200, 0, -1);
  FillEnemySlots(a);
  a.phase2 = 151;
  a.velX = 0;
  Step(a);
  EXPECT_EQ(a.phase2, 1) << "restarted, then stepped";
  EXPECT_EQ(CountExplosions(), 0);
  EXPECT_EQ(a.partAnimTimer, 0);
  EXPECT_LT(a.velX, 1.0) << "no recoil beyond the steering";
  // With a free slot the same tick recoils and flashes.
  ClearOthers(a);
  a.phase2 = 151;
  a.velX = 0;
  Step(a);
  EXPECT_EQ(CountKind(6, &a), 1);
  EXPECT_EQ(CountExplosions(), 1);
  EXPECT_EQ(a.partAnimTimer, 1);
  EXPECT_LT(a.velX, -1.5) << "a recoil of 2 away from the shot (toward smaller x for facing -1)";
}

TEST_F(ShooterPatterns, TheGunnerKeepsItsDistanceAndSwimsSlowlyOnWhenLevel) {
  struct Row {
    const char* name;
    double dx;  // facing +1: dxFacing = dx
    double vxSign;
    bool noCollision;
  } const rows[] = {
      {"too close: backs off", 100, +1, false},
      {"holds", 400, -1, false},
      {"between: slowly in", 1000, -1, false},
      {"level with the player", 0, -1, false},
      {"far: closes in", 2500, -1, false},
      {"just behind: swims on", -500, -1, false},
      {"far behind", -2000, -1, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Fresh();
    ActorRecord& a = Put(0, r.dx, 0, 1);
    for (int n = 0; n < 20; ++n) Step(a);
    EXPECT_GT(a.velX * r.vxSign, 0);
    EXPECT_EQ(a.noActorCollision, r.noCollision ? 1 : 0);
  }
  // Level: the last row of the table, a slow -4 with the wide wobble.
  Fresh();
  ActorRecord& a = Put(0, 0, 0, 1);
  for (int n = 0; n < 3000; ++n) {
    a.phase = 0;  // no flip of the wobble
    UpdateActorPattern(a, 20);
  }
  EXPECT_NEAR(a.velX, -4, 0.11);
  EXPECT_NEAR(a.velY, 3.5, 0.11);
}

TEST_F(ShooterPatterns, TheDarterSometimesTurnsToFleeAtPhase2Of600) {
  int fled = 0;
  int restarted = 0;
  for (int seed = 1; seed <= 60; ++seed) {
    Fresh();
    SRand(seed);
    ActorRecord& a = Put(7, 800, 0, 1);
    a.phase2 = 600;
    Step(a);
    if (a.phase2 == 1) {
      ++restarted;
      continue;
    }
    ASSERT_EQ(a.phase2, 601);
    ++fled;
    for (int n = 0; n < 60; ++n) Step(a);
    EXPECT_GT(a.velX, 0) << "away from a player at smaller x";
    a.phase2 = 1001;
    Step(a);
    EXPECT_EQ(a.phase2, 1) << "past 1000 it hunts again";
    for (int n = 0; n < 120; ++n) Step(a);
    EXPECT_LT(a.velX, 0) << "back toward the player";
  }
  // One chance in four to flee.
  EXPECT_GT(fled, 5);
  EXPECT_GT(restarted, fled);
}

TEST_F(ShooterPatterns, TheDropperDropsOnlyWhenItsWobbleTurnsFromDownToUpOnAQuietScreen) {
  struct Row {
    const char* name;
    int wanderDir, few;
    double dx;
    bool drops;
  } const rows[] = {
      {"+1 to -1, quiet", 1, 1, 300, true},
      {"-1 to +1", -1, 1, 300, false},
      {"+1 to -1, crowded", 1, 0, 300, false},
      {"+1 to -1, far", 1, 1, 2800, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Fresh();
    gFewEnemiesOnScreen = r.few;
    ActorRecord& a = Put(17, r.dx, -300, 1);
    a.wanderDir = r.wanderDir;
    a.phase = 200;
    Step(a);
    EXPECT_EQ(a.wanderDir, -r.wanderDir);
    EXPECT_LT(a.phase, 152);
    EXPECT_EQ(CountKind(9, &a), r.drops ? 1 : 0);
    if (r.drops) {
      EXPECT_LT(a.velY, -5) << "the drop lifts the dropper";
    }
  }
}

TEST_F(ShooterPatterns, TheWandererAndTheStrollerLeaveSilentlyWhenTheirTimeIsUp) {
  struct Row {
    const char* name;
    int kind, age;
    double dx;
    bool removed;
    int wandererState;
  } const rows[] = {
      {"wanderer far and old", 23, 2201, 14000, true, 1},
      {"wanderer old but near", 23, 2201, 3000, false, 0},
      {"wanderer young and far", 23, 2000, 14000, false, 0},
      {"stroller far and old", 27, 1501, 14000, true, 0},
      {"stroller young and far", 27, 1400, 14000, false, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Fresh();
    ActorRecord& a = Put(r.kind, r.dx, 0, 1);
    a.age = r.age;
    Step(a);
    EXPECT_EQ(a.active == -2 && a.hp == 0, r.removed);
    EXPECT_EQ(a.dying, 0) << "leaving is no death";
    EXPECT_EQ(gWandererState, r.wandererState);
    if (!r.removed && r.age > 2100) { EXPECT_GT(a.velX, 0) << "it heads off away from the player"; }
  }
}

TEST_F(ShooterPatterns, AHurtStrollerWalksAwayAtItsNextStroll) {
  ActorRecord& a = Put(27, 600, 0, 1);
  a.hp = int(0.8 * a.maxHp);
  a.phase = 300;
  Step(a);
  EXPECT_EQ(a.variant, 2);
  for (int n = 0; n < 200; ++n) Step(a);
  EXPECT_GT(a.velX, 4) << "away from a player at smaller x";
}

}  // namespace
