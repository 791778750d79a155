// A fixture for the action-state handlers of the throws, the rolls and the
// low postures: a fresh player standing or flying, empty actor and object
// tables, sounds recorded per tick, and a tick that runs the handler of the
// current state the way the player update does (handler, then the timer).
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "actors/actor_manager.h"
#include "actors/actor_record.h"
#include "actors/object_pool.h"
#include "frame/frame_pacing.h"
#include "frame/sound_effects.h"
#include "frame/startup.h"
#include "kit/kit.h"
#include "player/flash_shot_state.h"
#include "player/low_states.h"
#include "player/player_update.h"
#include "player/player_voice.h"
#include "player/power_move_state.h"
#include "player/roll_states.h"
#include "world/thrown_props.h"

class ActionStateTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!DxLib_IsInit()) {
      KitSetHeadless(TRUE);
      ASSERT_EQ(DxLib_Init(), 0);
    }
    savedVolume = gSeVolume;
    gSeVolume = 80;
    gDrawThisFrame = 0;
    ProcessActors(ACTORS_RESET);
    for (ActorRecord& actor : gActorTable) ConstructActor(actor);
    for (ObjectRecord& object : gObjectTable) ConstructObject(object);
    ControlThrownProps(PROP_CLEAR);
    PlayPlayerVoice(p, VOICE_RESET, 0, -1);
    gPowerMode = 0;
    gPowerGauge = 0;
    gLowMoveCounter = 0;
    gFocusLevel = gRecallLevel = 0;
    gCoinBankCooldown = 0;
    gCrouchAtBank = 0;
    gPlayerMoveSerial = 0;
    gSelHeldItem = 0;
    gDirectorSpeechOn = 0;
    ResetPlayer();
    Quiet();
  }
  // The body standing still, whole, facing right, in no pose.
  void ResetPlayer() {
    p.posX = 1000;
    p.posY = 500;
    p.velX = p.velY = 0;
    p.facing = 1;
    p.onGround = 1;
    p.drawScale = p.baseScale = 1.0;
    p.handX = 1040;
    p.handY = 470;
    p.backHipX = 990;
    p.backHipY = 560;
    p.frontArmOn = p.backArmOn = p.frontLegOn = p.backLegOn = 1;
    p.legMissing = 0;
    p.heldItemInHand = 1;
    p.state = 0;
    ClearPlayerActionCounters(p);
    p.subState = 0;
    p.armWavePhase = 0;
    p.eatTimer = 0;
    p.crouchCooldown = 0;
    p.leapMode = p.leapFrames = p.leapLanding = 0;
    p.stateStarted = 0;
    p.invulnerable = 0;
    p.talkFace = 0;
    p.squat = 0;
    p.drawOffsetX = p.drawOffsetY = 0;
    p.aimAngle = p.bodyLean = p.headAngle = 0;
    p.frontUpperArmAngle = p.frontForearmAngle = p.backUpperArmAngle = p.backForearmAngle = 0;
    p.frontThighAngle = p.frontShinAngle = p.backThighAngle = p.backShinAngle = 0;
    p.inUp = p.inDown = p.inLeft = p.inRight = 0;
    p.inUpDouble = p.inDownDouble = p.inLeftDouble = p.inRightDouble = 0;
    p.inButton6 = p.inButton7 = p.inButton6Double = p.inButton7Double = 0;
    p.inForward = p.inBack = p.inForwardDouble = p.inBackDouble = 0;
    p.button7Lock = 0;
    p.interruptFrames = 0;
  }
  // The whole fixture afresh, for one more case of a table.
  void Reset() {
    TearDown();
    SetUp();
  }
  void TearDown() override {
    gSeVolume = savedVolume;
    gLowMoveCounter = 0;
    Quiet();
  }
  static void Quiet() {
    gSoundFirstCall = 0;
    std::memset(gSoundPlayRequest, 0, sizeof gSoundPlayRequest);
  }
  static bool Requested(int id) { return gSoundPlayRequest[id] == 1; }

  void Enter(int state) {
    p.state = state;
    ClearPlayerActionCounters(p);
  }
  // The handler of the current state, then the timer; sounds of earlier
  // ticks are forgotten first.
  void Tick() {
    Quiet();
    const int s = p.state;
    if (s == PLAYER_CROUCH) UpdatePlayerCrouchState(p);
    else if (s == PLAYER_GROUND_FLIP) UpdatePlayerGroundFlipState(p);
    else if (s == PLAYER_SLIDE) UpdatePlayerSlideState(p);
    else if (s == PLAYER_FLASH_SHOT) UpdatePlayerFlashShotState(p);
    else if (s >= PLAYER_POWER_SPECIAL && s <= 29) UpdatePlayerPowerSpecialState(p);
    else if (s == PLAYER_SOMERSAULT) UpdatePlayerSomersaultState(p);
    else if (s == PLAYER_PRONE_MOVE) UpdatePlayerProneMoveState(p);
    else if (s == PLAYER_LYING) UpdatePlayerLieDownState(p);
    p.actionTimer += 1;
  }
  static int CountObjects(int kind) {
    int n = 0;
    for (const ObjectRecord& o : gObjectTable) n += o.active > 0 && o.kind == kind ? 1 : 0;
    return n;
  }
  static int CountObjects() {
    int n = 0;
    for (const ObjectRecord& o : gObjectTable) n += o.active > 0 ? 1 : 0;
    return n;
  }

  PlayerObject p;
  int savedVolume = 0;
};
