// A stage for the behaviour-pattern tests: the generated art loaded, the
// player standing at a fixed point, a wide world, and one enemy placed at a
// set offset from the player whose pattern is stepped alone (the body does
// not move, so the geometry of the row holds for every tick).
#pragma once

#include <gtest/gtest.h>

#include "actor_art_scene.h"
#include "actors/actor_patterns.h"
#include "actors/actor_update.h"
#include "actors/round_director.h"
#include "frame/startup.h"
#include "kit/kit.h"
#include "actors/actor_base.h"
#include "player/player_object.h"
#include "world/effect_pools.h"
#include "world/round_world.h"

class PatternScene : public ActorArtScene {
 protected:
  static constexpr double kPlayerX = 5000;
  static constexpr double kPlayerY = 400;

  void SetUp() override {
    ActorArtScene::SetUp();
    savedWidth_ = gWorldWidth;
    Prepare();
  }
  // A clean stage again, for the next row of a table.
  void Fresh() {
    ResetWorld();
    Prepare();
  }
  void Prepare() {
    gCameraX = 0;
    gPlayerX = kPlayerX;
    gPlayerY = kPlayerY;
    gPlayer.posX = kPlayerX;
    gPlayer.posY = kPlayerY;
    gWorldWidth = 30000;
    gWorldHalfWidth = 15000;
    gEnemiesLeave = 0;
    gFewEnemiesOnScreen = 1;
    gFishDrawnCount = 0;
    gSpecialOnStage = 0;
    gWandererState = 0;
    gPackLeaderHintShown = 0;
    gPlayerDownCount = 0;
    for (ExplosionRecord& e : gExplosionPool) e.active = 0;
    SRand(7);
  }
  void TearDown() override {
    gWorldWidth = savedWidth_;
    gWorldHalfWidth = savedWidth_ / 2.0;
    gEnemiesLeave = 0;
    gSpecialOnStage = 0;
    gWandererState = 0;
    ActorArtScene::TearDown();
  }

  // An enemy of kind placed at (dx, dy) from the player with the given
  // facing, its random values fixed: trait 5, wobble down, counters at 0,
  // state 0, old enough for every rule, silent.
  ActorRecord& Put(int kind, double dx, double dy, int facing = 1, int p1 = 0) {
    const int slot = ProcessActors(ACTORS_SPAWN_ACTOR_ANY, kind + kPlacedKindOffset, kPlayerX + dx, kPlayerY + dy, p1,
                                   0, 0, 0, facing);
    EXPECT_GE(slot, 0) << kind;
    ActorRecord& a = gActorTable[slot < 0 ? 0 : slot];
    for (int& line : a.talkLine) line = -1;
    a.randomTrait = 5;
    a.wanderDir = 1;
    a.phase = 0;
    a.phase2 = 0;
    a.variant = kind == 13 ? p1 : 0;
    a.age = 200;
    a.velX = a.velY = a.spin = a.angle = 0;
    a.patternFlag = 0;
    Refresh(a);
    return a;
  }
  static void Refresh(ActorRecord& a) { UpdateActorRelativeToPlayer(a); }
  // One tick of the pattern alone; the body stays where it is.
  static void Step(ActorRecord& a) {
    UpdateActorPattern(a, a.aiPattern);
    a.age += 1;
    Refresh(a);
  }
  // Live actors of kind other than the one under test.
  static int CountKind(int kind, const ActorRecord* except = nullptr) {
    int n = 0;
    for (const ActorRecord& a : gActorTable) n += a.active > 0 && a.kind == kind && &a != except ? 1 : 0;
    return n;
  }
  // Frees every actor but the one under test (the shots it fired).
  static void ClearOthers(const ActorRecord& keep) {
    for (ActorRecord& a : gActorTable) {
      if (&a != &keep) a.active = 0;
    }
  }
  static int CountExplosions() {
    int n = 0;
    for (const ExplosionRecord& e : gExplosionPool) n += e.active != 0 ? 1 : 0;
    return n;
  }
  // Keeps the ordinary enemy slots busy, so a pattern's spawns fail.
  static void FillEnemySlots(const ActorRecord& keep) {
    for (int slot = kEnemySlotFirst; slot <= kEnemySlotLastOrdinary; ++slot) {
      if (&gActorTable[slot] != &keep) gActorTable[slot].active = 1;
    }
  }
  // The player fresh: full health and open to hits.
  static void FreshPlayer() {
    gPlayer.hp = 100;
    gPlayer.maxHp = 100;
    gPlayer.invulnerable = 0;
  }

  int savedWidth_ = 0;
};
