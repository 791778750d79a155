// A standing player in a quiet stage for the kick, flip and fall states: the
// kit runs headless, sounds are only requested, the actor and object tables
// are empty, the input mirror is cleared, and the attack-box tallies can be
// read as the boxes one run spawned.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "actors/actor_manager.h"
#include "actors/actor_record.h"
#include "actors/object_pool.h"
#include "frame/action_input.h"
#include "frame/sound_effects.h"
#include "frame/frame_pacing.h"
#include "frame/startup.h"
#include "kit/kit.h"
#include "player/player_motion.h"
#include "player/player_object.h"
#include "player/player_update.h"
#include "world/round_world.h"

class KickMoves : public testing::Test {
 protected:
  void SetUp() override {
    if (!DxLib_IsInit()) {
      KitSetHeadless(TRUE);
      ASSERT_EQ(DxLib_Init(), 0);
    }
    savedVolume = gSeVolume;
    gSeVolume = 80;  // requests are recorded only with the sound on
    gDrawThisFrame = 0;
    ProcessActors(ACTORS_RESET);
    for (ActorRecord& actor : gActorTable) ConstructActor(actor);
    for (ObjectRecord& object : gObjectTable) ConstructObject(object);
    gPlayerDownCount = 0;
    gPowerMode = 0;
    gRecallLevel = 0;
    gFocusLevel = 0;
    gPushVelX = gPushVelY = 0;
    gSelHeldItem = 0;
    PlayerObject& p = gPlayer;
    p.state = 0;
    ClearPlayerActionCounters(p);
    p.subState = 0;
    p.subStateFrames = 0;
    p.kickFollowUp = 0;
    p.posX = 1000;
    p.posY = 500;
    p.velX = p.velY = 0;
    p.facing = 1;
    p.onGround = 1;
    p.bodyLean = 0;
    p.squat = 0;
    p.drawOffsetX = p.drawOffsetY = 0;
    p.headAngle = 0;
    p.frontUpperArmAngle = p.frontForearmAngle = p.backUpperArmAngle = p.backForearmAngle = 0;
    p.frontThighAngle = p.frontShinAngle = p.backThighAngle = p.backShinAngle = 0;
    p.frontArmOn = p.backArmOn = p.frontLegOn = p.backLegOn = 1;
    p.heldItemInHand = 0;
    p.pushLevel = 0;
    p.interruptFrames = 0;
    p.resumeState = -1;
    p.forwardLatched = 0;
    p.bodyContactOff = 0;
    p.handX = 1040;
    p.handY = 520;
    p.itemParam[0][0] = 0;
    p.leapMode = 0;
    p.crouchCooldown = 0;
    p.button7Lock = 0;
    p.age = 100;
    p.spin = 0;
    ClearInput();
    ClearActions();
    gTapResetA = gTapResetB = 0;
    ClearTallies();
    Quiet();
  }
  void TearDown() override {
    ClearActions();
    gSeVolume = savedVolume;
    gPowerMode = 0;
    gPlayer.state = 0;
    gPlayer.subState = 0;
    ClearPlayerActionCounters(gPlayer);
  }

  static void ClearInput() {
    PlayerObject& p = gPlayer;
    p.inUp = p.inDown = p.inLeft = p.inRight = 0;
    p.inUpDouble = p.inDownDouble = p.inLeftDouble = p.inRightDouble = 0;
    p.inButton6 = p.inButton7 = p.inButton6Double = p.inButton7Double = 0;
    p.inForward = p.inBack = p.inForwardDouble = p.inBackDouble = 0;
  }
  static void ClearActions() {
    gActUp = gActDown = gActLeft = gActRight = 0;
    gActButton1 = gActButton2 = gActButton3 = gActButton4 = gActButton5 = gActButton6 = gActButton7 = 0;
    gDoubleTapUp = gDoubleTapDown = gDoubleTapLeft = gDoubleTapRight = gDoubleTapButton6 = gDoubleTapButton7 = 0;
  }
  static void ClearTallies() {
    std::memset(gAttackBoxSpawnTally, 0, sizeof gAttackBoxSpawnTally);
    std::memset(gObjectSpawnTally, 0, sizeof gObjectSpawnTally);
  }
  static void Quiet() {
    gSoundFirstCall = 0;
    std::memset(gSoundPlayRequest, 0, sizeof gSoundPlayRequest);
  }
  static bool Requested(int id) { return gSoundPlayRequest[id] == 1; }
  static int Boxes(int subKind) { return gAttackBoxSpawnTally[subKind]; }
  static int Spawned(int kind) { return gObjectSpawnTally[kind - OBJECT_HIT]; }
  // Holds the given item kind in the hand (kinds 6 and up are special guns).
  static void Hold(int kind) {
    gPlayer.itemParam[0][0] = kind;
    gPlayer.heldItemInHand = 1;
    gPowerMode = kind >= 6 ? kind : 0;
  }
  // Live attack boxes in the object table.
  static std::vector<const ObjectRecord*> LiveBoxes() {
    std::vector<const ObjectRecord*> out;
    for (const ObjectRecord& o : gObjectTable) {
      if (o.active > 0 && o.kind == OBJECT_ATTACK_BOX) out.push_back(&o);
    }
    return out;
  }

  int savedVolume = 0;
};
