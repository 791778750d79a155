// The large bosses with the player placed around them: when the dashing boss
// dives and bites, how the jumping boss jumps and spits, the floater's four
// kinds of release, and the final boss's speech and throws.
#include <gtest/gtest.h>

#include <vector>

#include "actor_art_scene.h"
#include "actors/large_bosses.h"
#include "frame/startup.h"
#include "kit/kit.h"
#include "player/player_object.h"

namespace {

class LargeBoss : public ActorArtScene {
 protected:
  void SetUp() override {
    ActorArtScene::SetUp();
    SRand(11);
    gPlayerDownCount = 0;
  }
  ActorRecord& Spawn(int kind) {
    const int slot = ProcessActors(ACTORS_SPAWN_ACTOR, kind, 5000, 300, 0, 0, 0, 0, -2);
    EXPECT_GE(slot, 0);
    ActorRecord& a = gActorTable[slot < 0 ? 0 : slot];
    a.velX = a.velY = a.spin = a.angle = 0;
    return a;
  }
  // The player relative to the boss: dx and dy as the patterns see them (boss minus player).
  static void Place(ActorRecord& a, int dx, int dy) {
    a.dxToPlayer = dx;
    a.dyToPlayer = dy;
    a.absDxToPlayer = std::abs(dx);
    a.dxFacing = dx * a.facing;
  }
  // Kinds spawned since the boss, their slots freed.
  std::vector<int> TakeSpawns(const ActorRecord& boss) {
    std::vector<int> kinds;
    for (ActorRecord& a : gActorTable) {
      if (&a == &boss || a.active == 0) continue;
      kinds.push_back(a.kind);
      a.active = 0;
    }
    return kinds;
  }
};

TEST_F(LargeBoss, TheDashingBossDivesOnlyAtAPlayerWellBelowItFromTheUpperHalf) {
  struct Case {
    int dy;
    double y;
    int cooldown, variant;
  } const cases[] = {
      {-301, 0.4, 0, 1}, {-300, 0.4, 0, 0}, {-400, 0.6, 0, 0}, {-400, 0.4, 20, 0}, {-400, 0.4, 19, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dy << " " << c.y << " " << c.cooldown);
    ActorRecord& a = Spawn(8);
    a.variant = 0;
    a.cooldown = c.cooldown;
    a.posY = c.y * gGroundY;
    a.velX = -10;  // fast enough home: no dash either
    Place(a, 500, c.dy);
    UpdateLargeBoss(a, 28);
    EXPECT_EQ(a.variant, c.variant);
    a.active = 0;
  }
}

TEST_F(LargeBoss, TheDashingBossHoldsOnAndBitesEightUnlessThePlayerIsInvulnerable) {
  for (int invulnerable : {0, 1}) {
    SCOPED_TRACE(invulnerable);
    ActorRecord& a = Spawn(8);
    a.variant = 0;
    a.phase2 = 0;
    Place(a, 10, 10);
    gPlayer.hp = 100;
    gPlayer.invulnerable = invulnerable;
    UpdateLargeBoss(a, 28);
    if (invulnerable == 0) {
      EXPECT_EQ(gPlayer.hp, 92) << "the bite";
      EXPECT_LT(a.phase2, 0) << "a bite starts its cooldown";
      EXPECT_GE(a.patternStep, 19);
    } else {
      EXPECT_EQ(gPlayer.hp, 100);
      EXPECT_EQ(a.phase2, 0) << "no hold, no bite";
    }
    gPlayer.invulnerable = 0;
    TakeSpawns(a);
    a.active = 0;
  }
}

TEST_F(LargeBoss, TheJumpingBossJumpsAtAPlayerAheadAndSpitsWhenClose) {
  ActorRecord& a = Spawn(11);
  a.variant = 0;
  a.facing = 1;
  a.posY = gGroundY - 100;  // standing
  a.auxTimer = 0;
  Place(a, 1000, 0);
  UpdateLargeBoss(a, 31);
  EXPECT_LT(a.velY, 0) << "a jump";
  EXPECT_LE(a.auxTimer, -59) << "and the wait before the next";
  // Close and ready: a spit of kind 320 unless the roll hops.
  int spits = 0;
  for (int n = 0; n < 40; ++n) {
    a.posY = 200;  // in the air: no jump, no hop
    a.velY = 0;
    a.velX = 0;
    a.phase2 = 61;
    a.auxTimer = -100;
    Place(a, 500, 0);
    UpdateLargeBoss(a, 31);
    for (int kind : TakeSpawns(a)) {
      EXPECT_EQ(kind, 20) << "kind 320: a small fish placed at the mouth";
      spits += 1;
    }
  }
  EXPECT_GT(spits, 10);
  EXPECT_LT(spits, 40) << "some rolls hop instead";
}

TEST_F(LargeBoss, TheFloaterReleasesItsPairByWhereThePlayerIs) {
  struct Case {
    const char* name;
    int dx, dy;
    double yShare;  // of the ground y
    int mouth;
  } const cases[] = {
      {"on top", 0, 0, 0.3, 5}, {"left, boss high", -400, -600, 0.1, 2},
      {"right, boss high", 400, -600, 0.1, 3}, {"level", 100, -600, 0.9, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ActorRecord& a = Spawn(12);
    a.variant = 0;
    a.posY = c.yShare * gGroundY;
    const int dy = c.mouth == 5 ? int(0.5 * a.imageH) : c.dy;
    Place(a, c.dx, dy);
    a.phase2 = 1;
    UpdateLargeBoss(a, 32);
    EXPECT_EQ(a.auxTimer, c.mouth);
    EXPECT_EQ(TakeSpawns(a), (std::vector<int>{13, 13})) << "kind 313: two biters placed under it";
    EXPECT_LT(a.phase2, -49);
    a.active = 0;
  }
}

TEST_F(LargeBoss, TheFinalBossSpeaksThenThrowsAndAFailedThrowOnlyWaits) {
  ActorRecord& a = Spawn(15);
  a.variant = -1;
  a.cooldown = 0;
  Place(a, 500, 0);
  for (int n = 0; n < 462; ++n) UpdateLargeBoss(a, 35);
  EXPECT_EQ(a.variant, 0) << "the speech is over after 460 ticks";
  EXPECT_EQ(a.noActorCollision, 1);
  a.phase2 = 1;
  UpdateLargeBoss(a, 35);
  EXPECT_EQ(a.noActorCollision, 0);
  EXPECT_EQ(TakeSpawns(a), (std::vector<int>{150})) << "kind 450: the big doll placed at the boss";
  EXPECT_EQ(a.partAnimTimer, 1);
  // Every slot taken: the throw fails and only the wait changes.
  for (ActorRecord& other : gActorTable) {
    if (&other != &a) other.active = 1;
  }
  a.phase2 = 1;
  a.partAnimTimer = 0;
  a.auxTimer = 7;
  UpdateLargeBoss(a, 35);
  EXPECT_LT(a.phase2, 0);
  EXPECT_EQ(a.partAnimTimer, 0);
  EXPECT_EQ(a.auxTimer, 7);
  for (ActorRecord& other : gActorTable) other.active = 0;
}

}  // namespace
