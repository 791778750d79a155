// The behaviour framework: the counters every pattern steps, the shared
// turn-back and leave rules, and the projectile patterns' ends (age, ground,
// contact, rest), each with the blast of a retirement.
#include <gtest/gtest.h>

#include "actor_scene.h"
#include "actors/actor_patterns.h"
#include "actors/round_director.h"
#include "frame/startup.h"

namespace {

class ActorPatterns : public ActorScene {
 protected:
  void SetUp() override {
    ActorScene::SetUp();
    // A fixed seed makes every random choice in the patterns the same on each run.
    SRand(9);
    gEnemiesLeave = 0;
    // ResetWorld does not touch the world's half width, so it is saved before the change and put
    // back in TearDown. Otherwise tests that run later in the process would see 10000.
    savedHalf_ = gWorldHalfWidth;
    gWorldHalfWidth = 10000;
  }
  void TearDown() override {
    gEnemiesLeave = 0;
    gWorldHalfWidth = savedHalf_;
    ActorScene::TearDown();
  }
  // A body high above the ground, level with the player, at rest.
  ActorRecord& Body(int pattern) {
    // PlaceActor gives an age of 20, so the fields that decide how a pattern goes on or ends are
    // set again here. Every call reuses slot 0: a reference from an earlier Body call names the
    // same record.
    ActorRecord& a = PlaceActor(0, 0, 100);
    a.aiPattern = pattern;
    a.age = 0;
    a.dying = 0;
    a.blastOnDeath = 0;
    a.facing = 1;
    a.phase = a.phase2 = 0;
    a.dxToPlayer = a.dyToPlayer = a.absDxToPlayer = 0;
    a.touchedPlayer = a.groundHit = 0;
    a.patternFlag = 0;
    a.randomTrait = 5;
    return a;
  }
  // Ages the body by one tick and runs its pattern.
  static void Step(ActorRecord& a) {
    // The age goes up before the pattern runs, so the first call sees age 1. Tests that call
    // UpdateActorPattern directly choose the age themselves.
    a.age += 1;
    UpdateActorPattern(a, a.aiPattern);
  }
  double savedHalf_ = 0;
};

TEST_F(ActorPatterns, CountersStepEveryTickSoACooldownLastsItsLength) {
  // Forty calls take phase from 3 to 43 and phase2 from -40 to 0, one step per call in each
  // pattern. A pattern that returned before stepping its counters would make its cooldowns last
  // too long.
  for (int pattern : {10, 22, 25, 36, 41, 52, 60}) {
    SCOPED_TRACE(pattern);
    ActorRecord& a = Body(pattern);
    a.phase = 3;
    a.phase2 = -40;
    a.patternStep = 1;  // a runner in mid-leap: no new leap resets its phase
    for (int n = 0; n < 40; ++n) UpdateActorPattern(a, pattern);
    EXPECT_EQ(a.phase2, 0);
    EXPECT_EQ(a.phase, 43);
  }
}

TEST_F(ActorPatterns, ASmallFishShotThatMeetsNothingRetiresAt101WithABlast) {
  ActorRecord& a = Body(25);
  // A value of -1 means not retired yet. The loop stops at the first tick that sets dying, and the
  // limit of 200 ends it if the shot never retires.
  int retiredAt = -1;
  for (int n = 0; n < 200 && retiredAt < 0; ++n) {
    Step(a);
    if (a.dying != 0) retiredAt = a.age;
  }
  EXPECT_EQ(retiredAt, 101);
  EXPECT_EQ(a.blastOnDeath, 1);
  EXPECT_LT(a.velX, 0) << "it flies forward, toward smaller x for facing +1";
}

TEST_F(ActorPatterns, ProjectilesEndOnContactGroundRestOrAge) {
  struct Case {
    const char* name;
    int pattern, age;
    double vx, vy, y;
    int touched, ground;
    // Cases come in groups that change few values, so that each ending shows by itself. For
    // pattern 26, contact, y 720 or age 66 ends the flight that goes on at age 5 and y 100. For
    // pattern 37 a touch at age 5 is ignored and one at age 20 counts, while the ground ends it
    // even at age 5.
    bool retires;
  } const cases[] = {
      {"shot on contact", 26, 5, 5, 0, 100, 1, 0, true},
      {"shot at the ground line", 26, 5, 5, 0, 720, 0, 0, true},
      {"shot in flight", 26, 5, 5, 0, 100, 0, 0, false},
      {"shot too old", 26, 66, 5, 0, 100, 0, 0, true},
      {"doll touches the player early", 37, 5, 0, 5, 100, 1, 0, false},
      {"doll touches the player later", 37, 20, 0, 5, 100, 1, 0, true},
      {"doll on the ground", 37, 5, 0, 5, 100, 0, 1, true},
      {"lobbed shot at rest", 45, 30, 0.5, -0.5, 100, 0, 0, true},
      {"lobbed shot still moving", 45, 30, 2, 0.5, 100, 0, 0, false},
      {"lobbed shot on the ground", 45, 30, 4, 4, 100, 0, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ActorRecord& a = Body(c.pattern);
    a.age = c.age;
    a.velX = c.vx;
    a.velY = c.vy;
    // The start velocity equals the current one, so the pattern meets the speed of the case
    // whichever of the two it reads.
    a.startVelX = c.vx;
    a.startVelY = c.vy;
    a.posY = c.y;
    a.touchedPlayer = c.touched;
    a.groundHit = c.ground;
    UpdateActorPattern(a, c.pattern);
    EXPECT_EQ(a.dying, c.retires ? 1 : 0);
  }
}

TEST_F(ActorPatterns, AThrownPieceHurtsThePlayerOnceThenBreaksOnALaterTouch) {
  ActorRecord& a = Body(41);
  a.age = 5;
  a.touchedPlayer = 1;
  const int hp = gPlayer.hp;
  // touchedPlayer stays 1 through the whole test. The first call must set auxTimer and a cooldown
  // below -10 without breaking the piece, and the same contact may count again only when phase2 is
  // back at 0.
  UpdateActorPattern(a, 41);
  EXPECT_EQ(a.auxTimer, 1);
  EXPECT_LT(a.phase2, -10);
  EXPECT_EQ(a.dying, 0);
  // The check allows unchanged hit points and rules out only a gain.
  EXPECT_LE(gPlayer.hp, hp);
  a.age = 30;
  while (a.phase2 < 0) UpdateActorPattern(a, 41);  // the cooldown holds everything but the fall
  EXPECT_EQ(a.dying, 0);
  // The loop ended with phase2 at 0, so this is the first call in which the contact counts again,
  // and it breaks the piece.
  UpdateActorPattern(a, 41);
  EXPECT_EQ(a.dying, 1);
}

TEST_F(ActorPatterns, SmallFishLeaveSilentlyWhenTheEventSendsThemAway) {
  gEnemiesLeave = 1;
  struct Case {
    int pattern, dx;
    // With the half width at 10000, pattern 23 is removed at distance 9500 but stays at 8000.
    // Pattern 20 stays even at 9500, so the leave rule does not cover every pattern.
    bool removed;
  } const cases[] = {{22, 9500, true}, {23, 9500, true}, {27, 9500, true}, {23, 8000, false}, {20, 9500, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    ActorRecord& a = Body(c.pattern);
    a.hp = 30;
    a.absDxToPlayer = c.dx;
    a.dxToPlayer = c.dx;
    UpdateActorPattern(a, c.pattern);
    // Removal means active at -2 with the hit points taken from 30 to 0. Since dying stays 0, the
    // actor goes without the steps of a death.
    EXPECT_EQ(a.active == -2 && a.hp == 0, c.removed);
    EXPECT_EQ(a.dying, 0) << "leaving is no death";
  }
}

TEST_F(ActorPatterns, FarFromThePlayerAnActorTurnsBackOnceUntilItCameNearAgain) {
  ActorRecord& a = Body(22);
  // At 3000 the first call turns the body and sets patternFlag. The second call is just as far
  // away and would turn it back to +1 if the flag did not hold. Coming within 900 clears the flag,
  // so that a later departure can turn it again.
  a.absDxToPlayer = 3000;
  a.velX = 4;
  UpdateActorPattern(a, 22);
  EXPECT_EQ(a.facing, -1);
  EXPECT_EQ(a.patternFlag, 1);
  UpdateActorPattern(a, 22);
  EXPECT_EQ(a.facing, -1) << "the latch holds";
  a.absDxToPlayer = 900;
  UpdateActorPattern(a, 22);
  EXPECT_EQ(a.patternFlag, 0);
}

}  // namespace
