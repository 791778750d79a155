// The pack and the gunner boss: a leader's bite, throw and one gift before it
// leaves and ends the event, the hopper's one bite per jump, the fallers that
// never bite and break on the ground, the pack hopper's cap and exit, and the
// gunner boss's three fish per run and its lobs from above.
#include <gtest/gtest.h>

#include <cstdlib>

#include "pattern_scene.h"

namespace {

// Steps one enemy's pattern at a time beside a player who stands still. Step leaves the body in
// place, so the offset given to Put holds until a test moves the enemy itself and calls Refresh.
// Offsets are enemy minus player: a positive dx means the player is at smaller x. The pack event
// is the global gSpecialOnStage, which a departing leader or pack hopper sets to 0. Fresh clears
// it as well, so the table rows that need the event switch it on again.
class PackPatterns : public PatternScene {
 protected:
  void SetUp() override {
    PatternScene::SetUp();
    // Must follow the base SetUp, which clears the flag.
    gSpecialOnStage = 1;
  }
};

TEST_F(PackPatterns, ALeaderBitesInReachOnlyWhenThePlayerCanBeHurt) {
  struct Row {
    const char* name;
    int kind;
    double dx;
    bool invulnerable;
    int damage;
  } const rows[] = {
      {"first leader in reach", 19, 200, false, 16},
      {"second leader in reach", 32, -250, false, 16},
      {"out of reach", 19, 400, false, 0},
      {"invulnerable player", 19, 200, true, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Fresh();
    gSpecialOnStage = 1;
    FreshPlayer();
    gPlayer.invulnerable = r.invulnerable ? 1 : 0;
    ActorRecord& a = Put(r.kind, r.dx, 0, 1);
    a.randomTrait = 0;  // a dance mode that does not throw
    Step(a);
    EXPECT_EQ(100 - gPlayer.hp, r.damage);
    // The arm is told by auxTimer: 5 when the player is at smaller x, 4 when at larger x.
    if (r.damage > 0) { EXPECT_EQ(a.auxTimer, r.dx >= 0 ? 5 : 4) << "the arm on the player's side"; }
  }
}

TEST_F(PackPatterns, ALeaderThrowsPairsOfPiecesAndSkipsTheSecondWhenTheFirstFindsNoRoom) {
  ActorRecord& a = Put(19, 800, 0, 1);
  a.randomTrait = 5;
  Step(a);
  EXPECT_EQ(CountKind(151, &a), 2);
  // A throw pushes phase2 well below zero, and it serves as the cooldown from there.
  EXPECT_LT(a.phase2, -38);
  EXPECT_EQ(a.phase, 1) << "a throw starts a new dance";
  ClearOthers(a);
  // Only after ClearOthers, which would free these slots again. With the ordinary slots marked
  // active, the first spawn of the pair fails.
  FillEnemySlots(a);
  a.phase2 = 0;
  a.randomTrait = 5;
  // Zeroed so that a throw would show as a change.
  a.auxTimer = 0;
  Step(a);
  EXPECT_EQ(a.auxTimer, 0) << "nothing thrown";
  EXPECT_LT(a.phase2, -38) << "the cooldown follows anyway";
}

TEST_F(PackPatterns, ABeatenLeaderTossesOneGiftThenLeavesAndEndsThePackEvent) {
  ActorRecord& a = Put(19, 700, 0, 1);
  // Hit points at 15 percent make the leader count as beaten.
  a.hp = int(0.15 * a.maxHp);
  Step(a);
  EXPECT_EQ(CountKind(ACTOR_BONUS, &a), 1);
  EXPECT_EQ(a.invulnerableTicks, 1);
  EXPECT_GT(a.velX, 0) << "it heads away from the player";
  for (int n = 0; n < 300; ++n) {
    // Made ready again before every tick, so a second gift would have 300 chances to appear. Trait
    // 0 keeps the leader from throwing pieces.
    a.phase2 = 0;
    a.randomTrait = 0;
    Step(a);
  }
  EXPECT_EQ(CountKind(ACTOR_BONUS, &a), 1) << "the gift comes once";
  EXPECT_EQ(gSpecialOnStage, 1);
  // Step never moves the body, so the run to the far distance is done by hand, and Refresh must
  // bring the offsets up to date before the pattern reads them.
  a.posX = kPlayerX + 14000;
  Refresh(a);
  Step(a);
  // With dying at 0, the leader has left and was not killed.
  EXPECT_EQ(a.active, -2);
  EXPECT_EQ(a.dying, 0);
  EXPECT_EQ(gSpecialOnStage, 0);
}

TEST_F(PackPatterns, AHealthyLeaderLeavesAfter2000TicksOnlyWhileThePlayerIsWell) {
  for (int playerHp : {80, 20}) {
    SCOPED_TRACE(playerHp);
    Fresh();
    gSpecialOnStage = 1;
    FreshPlayer();
    gPlayer.hp = playerHp;
    // Already far enough out to be gone, so a single step decides between leaving and staying.
    ActorRecord& a = Put(19, 14000, 0, 1);
    a.age = 2001;
    Step(a);
    EXPECT_EQ(a.active == -2, playerHp > 25);
    EXPECT_EQ(gSpecialOnStage, playerHp > 25 ? 0 : 1);
  }
}

TEST_F(PackPatterns, AHopperBitesOncePerJump) {
  for (int kind : {28, 29}) {
    SCOPED_TRACE(kind);
    Fresh();
    gSpecialOnStage = 1;
    FreshPlayer();
    ActorRecord& a = Put(kind, 60, -50, 1);
    a.variant = 1;
    int bites = 0;
    for (int n = 0; n < 5; ++n) {
      const int hp = gPlayer.hp;
      // Both conditions for a bite are renewed each tick, so the limit of one can only come from
      // the hopper's own state.
      gPlayer.invulnerable = 0;
      a.touchedPlayer = 1;
      Step(a);
      bites += gPlayer.hp < hp ? 1 : 0;
      if (n == 0) { EXPECT_EQ(100 - gPlayer.hp, 5); }
    }
    EXPECT_EQ(bites, 1);
    EXPECT_EQ(a.variant, 3) << "the hit ends the somersault";
  }
}

TEST_F(PackPatterns, AHopperOnTheGroundSomersaultsAtANearPlayer) {
  struct Row {
    const char* name;
    double dx;
    int variant;
  } const rows[] = {{"player at smaller x", 200, 1}, {"player at larger x", -200, 2}, {"far", 900, 0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Fresh();
    gSpecialOnStage = 1;
    ActorRecord& a = Put(28, r.dx, 0, 1);
    a.groundHit = 1;
    Step(a);
    EXPECT_EQ(a.variant, r.variant);
    if (r.variant != 0) {
      EXPECT_LT(a.velY, -26);
      // Two turns are about 12.6 radians, and the first step may already have unwound a little.
      EXPECT_GT(std::abs(a.angle), 10) << "two whole turns to unwind";
      EXPECT_EQ(a.velX < 0, r.variant == 1) << "toward the player";
    }
  }
}

TEST_F(PackPatterns, HoppersRunOffOnceThePackEventIsOver) {
  ActorRecord& a = Put(28, 3000, 0, 1);
  gSpecialOnStage = 0;
  // Starts in mid-somersault, to show that the end of the event breaks it off.
  a.variant = 1;
  for (int n = 0; n < 60; ++n) Step(a);
  EXPECT_EQ(a.variant, 0);
  EXPECT_GT(a.velX, 8) << "away from the player";
  EXPECT_EQ(a.noActorCollision, 1);
}

TEST_F(PackPatterns, ThePackHopperIsCappedAndEndsThePackEventWhenItRanOff) {
  ActorRecord& a = Put(29, 14000, 0, 1);
  // Above the cap, so the first step must cut it to 35.
  a.hp = 80;
  a.groundHit = 0;
  Step(a);
  EXPECT_EQ(a.hp, 35);
  EXPECT_EQ(a.active, 1) << "in the air it is not yet gone";
  a.groundHit = 1;
  Step(a);
  EXPECT_EQ(a.active, -2);
  EXPECT_EQ(a.dying, 0);
  EXPECT_EQ(gSpecialOnStage, 0);
}

TEST_F(PackPatterns, FallersNeverBiteAndBreakOnTheirFirstGroundContact) {
  struct Row {
    int kind, cap;
  } const rows[] = {{30, 18}, {31, 15}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.kind);
    Fresh();
    gSpecialOnStage = 1;
    FreshPlayer();
    ActorRecord& a = Put(r.kind, 20, -20, 1);
    a.hp = 100;
    for (int n = 0; n < 5; ++n) {
      // Touching an open player on every tick still costs no hit points.
      a.touchedPlayer = 1;
      Step(a);
    }
    EXPECT_EQ(gPlayer.hp, 100);
    EXPECT_EQ(a.hp, r.cap);
    EXPECT_EQ(a.dying, 0);
    // The cap alone does not kill a faller; this first contact does.
    a.groundHit = 1;
    Step(a);
    EXPECT_EQ(a.dying, 1);
    EXPECT_EQ(a.blastOnDeath, 0) << "a plain break, no blast";
  }
}

TEST_F(PackPatterns, TheGunnerBossReleasesAtMostThreeFishPerRunAndNoneOnACrowdedScreen) {
  struct Row {
    int drawn, fish;
  } const rows[] = {{0, 3}, {11, 3}, {12, 0}};
  // 11 and 12 sit on either side of the crowding limit.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.drawn);
    Fresh();
    gFishDrawnCount = r.drawn;
    // The player just behind the boss: it runs.
    ActorRecord& a = Put(24, -500, 0, 1);
    a.age = 121;
    int released = 0;
    for (int n = 0; n < 400; ++n) {
      Step(a);
      released += CountKind(7, &a) + CountKind(21, &a) + CountKind(22, &a);
      // Cleared each tick so that no fish is counted twice and slots never run out; the limit of
      // three is then the boss's own.
      ClearOthers(a);
    }
    EXPECT_EQ(released, r.fish);
    EXPECT_EQ(a.variant, 1);
  }
}

TEST_F(PackPatterns, TheGunnerBossLobsFromAbove) {
  ActorRecord& a = Put(24, -900, 0, -1);  // the player ahead, at larger x
  a.phase2 = 76;
  int lobs = 0;
  // Allows up to three ticks for the lob and stops at the first one.
  for (int n = 0; n < 3 && lobs == 0; ++n) {
    Step(a);
    for (const ActorRecord& s : gActorTable) {
      if (&s == &a || s.active <= 0 || s.kind != 25) continue;
      ++lobs;
      EXPECT_LT(s.velY, 0) << "thrown upward";
      EXPECT_GT(s.velX, 0) << "toward the player";
      EXPECT_LT(s.posY, a.posY);
    }
  }
  EXPECT_EQ(lobs, 1);
  EXPECT_EQ(a.partAnimTimer, 1);
}

}  // namespace
