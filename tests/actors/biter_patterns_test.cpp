// The biters: the damage of each bite only in reach and never while the
// player is invulnerable, the patient biter giving up and its retreat, the
// launched fish that retires on its next contact, the runner's one leap per
// 50 ground ticks and the direction of the dashing boss's dash.
#include <gtest/gtest.h>

#include "pattern_scene.h"

namespace {

class BiterPatterns : public PatternScene {};

TEST_F(BiterPatterns, EachBiteHurtsByItsTableOnlyInReachAndNeverAnInvulnerablePlayer) {
  struct Row {
    const char* name;
    int kind;
    double dx, dy;
    int facing;
    int touched;     // contact this tick
    bool headFirst;  // angle set so that the nose points at the player
    bool invulnerable;
    int minDamage, maxDamage;
  } const rows[] = {
      {"patient biter in reach", 1, 20, 0, 1, 0, false, false, 12, 16},
      {"patient biter out of reach", 1, 600, 0, 1, 0, false, false, 0, 0},
      {"patient biter, invulnerable player", 1, 20, 0, 1, 0, false, true, 0, 0},
      {"strong patient biter", 26, 20, 0, 1, 0, false, false, 20, 24},
      {"plain biter in reach", 3, 40, 0, 1, 0, false, false, 10, 10},
      {"plain biter out of reach", 3, 400, 0, 1, 0, false, false, 0, 0},
      {"plain biter, invulnerable player", 3, 40, 0, 1, 0, false, true, 0, 0},
      {"big biter boss close", 10, 40, 0, 1, 0, false, false, 30, 30},
      {"big biter boss, invulnerable player", 10, 40, 0, 1, 0, false, true, 0, 0},
      {"darting biter head first", 20, 30, 0, 1, 1, true, false, 5, 5},
      {"darting biter tail first", 20, 30, 0, 1, 1, false, false, 0, 0},
      {"darting biter without contact", 20, 30, 0, 1, 0, true, false, 0, 0},
      {"dashing biter boss on contact", 14, 100, 0, 1, 1, true, false, 8, 8},
      {"ground runner on contact", 33, 100, 0, 1, 1, false, false, 5, 7},
      {"ground runner without contact", 33, 100, 0, 1, 0, false, false, 0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Fresh();
    FreshPlayer();
    gPlayer.invulnerable = r.invulnerable ? 1 : 0;
    ActorRecord& a = Put(r.kind, r.dx, r.dy, r.facing);
    a.touchedPlayer = r.touched;
    // The nose along -x (angle 0) points at a player at smaller x when dx > 0.
    a.angle = r.headFirst ? 0 : 3.0;
    if (r.kind == 14) a.cooldown = -500;  // chasing, no dash this tick
    Step(a);
    const int damage = 100 - gPlayer.hp;
    EXPECT_GE(damage, r.minDamage);
    EXPECT_LE(damage, r.maxDamage);
    if (r.maxDamage > 0) { EXPECT_LT(a.phase2, 0) << "a bite starts the cooldown"; }
  }
}

TEST_F(BiterPatterns, NearAnInvulnerablePlayerTheSmallBitersSwimOnAndTheBossShoots) {
  struct Row {
    int kind;
    double dx;
  } const rows[] = {{1, 20}, {3, 40}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.kind);
    Fresh();
    FreshPlayer();
    gPlayer.invulnerable = 1;
    ActorRecord& a = Put(r.kind, r.dx, 0, 1);
    for (int n = 0; n < 40; ++n) Step(a);
    EXPECT_LT(a.velX, -1.5) << "on at the approach speed, not the slow bite drift";
    EXPECT_EQ(gPlayer.hp, 100);
  }
  Fresh();
  FreshPlayer();
  gPlayer.invulnerable = 1;
  ActorRecord& boss = Put(10, 40, 0, 1);
  Step(boss);
  EXPECT_EQ(CountKind(5, &boss), 1) << "the boss fires its small fish instead";
  EXPECT_EQ(boss.auxTimer, 2) << "the mouth stays open after the shot";
  EXPECT_EQ(gPlayer.hp, 100);
}

TEST_F(BiterPatterns, ThePatientBiterGivesUpThenRetreatsAtMost360Ticks) {
  // The player far above it: it rises but never gets its bite.
  ActorRecord& a = Put(1, 300, 1500, 1);
  const int trait = a.randomTrait;
  int gaveUpAt = -1;
  for (int tick = 0; tick < 2000 && gaveUpAt < 0; ++tick) {
    Step(a);
    if (a.variant == -2) gaveUpAt = tick + 1;
  }
  EXPECT_EQ(gaveUpAt, 50 * trait + 300 + 1);
  int retreat = 0;
  while (a.variant == -2 && retreat < 1000) {
    Step(a);
    ++retreat;
  }
  EXPECT_EQ(retreat, 361) << "it gives up the retreat after 360 ticks even with the player kept near";
  EXPECT_EQ(a.variant, 0);
}

TEST_F(BiterPatterns, ARetreatEndsWhenTheBiterTurnsBack) {
  ActorRecord& a = Put(1, 2800, 0, 1);
  a.variant = -2;
  Step(a);
  EXPECT_EQ(a.variant, 0);
  EXPECT_EQ(a.facing, -1);
}

TEST_F(BiterPatterns, ALaunchedFishGathersOnItsFirstContactAndRetiresOnTheNext) {
  struct Row {
    const char* name;
    bool headFirst;
    double phase2;
    int gathered;
  } const rows[] = {
      {"tail first", false, 0, 20},
      {"head first in its cooldown", true, -5, 10},
      {"head first with a bite", true, 0, 11},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Fresh();
    FreshPlayer();
    ActorRecord& a = Put(13, 30, 0, 1, 1);
    ASSERT_EQ(a.variant, 1) << "spawned launched";
    a.age = 20;
    a.phase2 = r.phase2;
    a.touchedPlayer = 1;
    a.angle = r.headFirst ? 0 : 3.0;  // at rest the nose is where the angle points
    Step(a);
    EXPECT_EQ(a.auxTimer, r.gathered);
    EXPECT_EQ(a.dying, 0);
    a.touchedPlayer = 0;
    Step(a);
    EXPECT_EQ(a.dying, 0) << "no contact, no end";
    a.touchedPlayer = 1;
    Step(a);
    EXPECT_EQ(a.dying, 1);
    EXPECT_EQ(a.blastOnDeath, 1);
  }
}

TEST_F(BiterPatterns, ALaunchedFishFliesStraightAtThePlayerForItsFirst18Ticks) {
  ActorRecord& a = Put(13, 600, -600, 1, 1);
  a.age = 0;
  for (int n = 0; n < 10; ++n) Step(a);
  EXPECT_LT(a.velX, -10);
  EXPECT_GT(a.velY, 10);
}

TEST_F(BiterPatterns, ARunnerLeapsOncePer50GroundTicksOfPhase) {
  ActorRecord& a = Put(33, 10, 100, 1);
  a.groundHit = 1;
  int leaps = 0;
  int last = -1;
  for (int tick = 0; tick < 200; ++tick) {
    const int before = a.patternStep;
    a.touchedPlayer = 0;
    Step(a);
    if (before == 0 && a.patternStep == 1) {
      if (last >= 0) { EXPECT_GE(tick - last, 50); }
      last = tick;
      ++leaps;
    }
  }
  EXPECT_EQ(leaps, 4);
  // In the air the phase runs but the next leap waits for the ground.
  Fresh();
  ActorRecord& b = Put(33, 10, 100, 1);
  b.groundHit = 0;
  int airLeaps = 0;
  for (int tick = 0; tick < 200; ++tick) {
    const int before = b.patternStep;
    Step(b);
    airLeaps += before == 0 && b.patternStep == 1 ? 1 : 0;
  }
  EXPECT_EQ(airLeaps, 1);
}

TEST_F(BiterPatterns, TheDashingBossAlwaysDashesTowardSmallerX) {
  // The dash eases to (-45, 0) whichever way the boss faces.
  for (int facing : {1, -1}) {
    SCOPED_TRACE(facing);
    Fresh();
    ActorRecord& a = Put(14, 500, 0, facing);
    a.variant = 1;
    a.cooldown = -300;
    for (int n = 0; n < 150; ++n) Step(a);
    EXPECT_LT(a.velX, -30);
    EXPECT_EQ(a.variant, 1);
  }
}

TEST_F(BiterPatterns, TheDashingBossWaitsThenChasesThenDashes) {
  ActorRecord& a = Put(14, 800, 0, 1);
  a.variant = -1;
  a.cooldown = -10;
  for (int n = 0; n < 11; ++n) Step(a);
  EXPECT_EQ(a.variant, 0);
  EXPECT_LE(a.cooldown, -180);
  a.cooldown = -3;
  for (int n = 0; n < 4; ++n) Step(a);
  EXPECT_EQ(a.variant, 1) << "within 2000 of the player the chase turns into a dash";
}

TEST_F(BiterPatterns, TheBigBiterBossShowsItsMessageOnceWhenHurtNearThePlayer) {
  ActorRecord& a = Put(10, 1000, 0, 1);
  Step(a);
  EXPECT_EQ(a.patternWork3, 0);
  a.hp = int(0.7 * a.maxHp);
  Step(a);
  EXPECT_EQ(a.patternWork3, 1);
}

}  // namespace
