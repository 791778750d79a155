// A clean stage for the actor tests: every actor and object slot constructed
// and free, the player parked far from everything in a plain standing state,
// nothing drawn, and helpers that put a body into a slot.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "actors/actor_damage.h"
#include "actors/actor_manager.h"
#include "actors/actor_record.h"
#include "actors/object_pool.h"
#include "frame/frame_loop.h"
#include "core/frame_pacing.h"
#include "frame/startup.h"
#include "kit/kit.h"
#include "player/player_object.h"

constexpr double kFar = -100000.0;

// The fields of the player that the manager reads, at their start values,
// with the body and head far away from the test bodies.
inline void ResetPlayer() {
  PlayerObject& p = gPlayer;
  p.posX = kFar;
  p.posY = 500;
  p.velX = p.velY = p.spin = p.angle = 0;
  p.bodyLean = 0;
  p.mass = 3.0;
  p.size = 40;
  p.shapeKind = 10;
  p.hp = 100;
  p.maxHp = 100;
  p.facing = 1;
  p.bodyContactOff = 0;
  p.invulnerable = 0;
  p.state = 0;
  p.actionTimer = 0;
  p.actionPhase = 0;
  p.leapMode = 0;
  p.backArmOn = 1;
  p.swellPhase = 0;
  p.armWavePhase = 0;
  p.eatTimer = 0;
  p.powerUpFrame = 0;
  gPlayerHeadX = kFar;
  gPlayerHeadY = 0;
}

// A live enemy of 100 HP, old enough for every test of the pass.
inline ActorRecord& PlaceActor(int slot, double x, double y, int size = 30) {
  ActorRecord& a = gActorTable[slot];
  a.active = 1;
  a.age = 20;
  a.drawLayer = 2;
  a.posX = x;
  a.posY = y;
  a.velX = a.velY = a.spin = a.angle = 0;
  a.size = size;
  a.mass = 2.0;
  a.hp = a.maxHp = 100;
  a.kind = 2;
  a.isPickup = 0;
  a.decalsOn = 0;
  a.slotIndex = slot;
  return a;
}

// A coin lying at (x, y).
inline ActorRecord& PlacePickup(int slot, double x, double y) {
  ActorRecord& a = PlaceActor(slot, x, y, 20);
  a.kind = ACTOR_COIN_10;
  a.isPickup = 1;
  a.isCoin = 1;
  a.coinValue = 10;
  a.hp = a.maxHp = 0;
  a.dying = 1;
  a.aiPattern = 200;
  return a;
}

inline ObjectRecord& PlaceObject(int slot, int kind, double x, double y, double vx, double vy, int p1 = 0,
                                 int p2 = 0) {
  ObjectRecord& o = gObjectTable[slot];
  EXPECT_EQ(SpawnObject(o, kind, slot, p1, p2, 1, x, y, vx, vy), 1);
  return o;
}

inline void ResetWorld() {
  ProcessActors(ACTORS_RESET);  // the first call builds the tables
  for (ActorRecord& actor : gActorTable) ConstructActor(actor);
  for (ObjectRecord& object : gObjectTable) ConstructObject(object);
  for (int& layer : gActorLayer) layer = 0;
  ResetPlayer();
  gDrawThisFrame = 0;
  gFrameCounter = 1000;
  gCarriedCoins = 0;
  gPlayerMoveSerial = 0;
  gItemTipLink = 0;
  gItemObjectDone = 0;
  gItemTipX = gItemTipY = 0;
  gPowerMode = 0;
  gPlayerX = gPlayerY = 0;
}

class ActorScene : public testing::Test {
 protected:
  void SetUp() override { ResetWorld(); }
  void TearDown() override { ResetWorld(); }
};
