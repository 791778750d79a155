// A player standing on the ground with a held item of a chosen kind, driven
// tick by tick the way the player update drives its state handlers (the
// handler, then the timer), with every object the tick spawned and every
// one-shot sound it asked for recorded.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "actors/actor_manager.h"
#include "actors/actor_record.h"
#include "actors/object_pool.h"
#include "frame/action_input.h"
#include "frame/frame_pacing.h"
#include "frame/sound_effects.h"
#include "frame/startup.h"
#include "kit/kit.h"
#include "player/charged_attack_state.h"
#include "player/player_update.h"
#include "player/sword_slash_state.h"
#include "player/use_item_state.h"

struct SpawnRecord {
  int tick;   // the scene's call count when it came
  int phase;  // the handler's phase before that call
  int timer;  // the handler's timer before that call
  ObjectRecord object;
};

class HeldItemScene : public testing::Test {
 protected:
  void SetUp() override {
    if (!DxLib_IsInit()) {
      KitSetHeadless(TRUE);
      ASSERT_EQ(DxLib_Init(), 0);
    }
    savedVolume = gSeVolume;
    gSeVolume = 100;
    gSoundFirstCall = 0;
    gDrawThisFrame = 0;
    ProcessActors(ACTORS_RESET);
    for (ActorRecord& actor : gActorTable) ConstructActor(actor);
    for (ObjectRecord& object : gObjectTable) ConstructObject(object);
    gPlayerMoveSerial = 0;
    gItemTipLink = gItemObjectDone = 0;
    PlayerObject& p = gPlayer;
    p.posX = 1000;
    p.posY = 500;
    p.velX = p.velY = 0;
    p.facing = 1;
    p.onGround = 1;
    p.bodyLean = 0;
    p.aimAngle = 0;
    p.squat = 0;
    p.subState = 0;
    p.leapMode = 0;
    p.armWavePhase = 0;
    p.backArmOn = 1;
    p.frontArmOn = 1;
    p.heldItemInHand = 1;
    p.itemUseCount = 0;
    p.chargeFrames = 0;
    p.pushLevel = 0;
    p.invulnerable = 0;
    p.talkFace = 0;
    p.drawScale = p.baseScale = 1.0;
    p.reachPointX = 1100;
    p.reachPointY = 480;
    p.handX = 1060;
    p.handY = 470;
    p.gunX = 1120;
    p.gunY = 470;
    p.gunAngle = 0;
    p.headAngle = 0;
    p.frontUpperArmAngle = p.frontForearmAngle = 0;
    p.backUpperArmAngle = p.backForearmAngle = 0;
    p.frontThighAngle = p.frontShinAngle = p.backThighAngle = p.backShinAngle = 0;
    ReleaseAll();
    gSelHeldItem = 0;
    gAimSpeed = 0;
    gPowerMode = 0;
    gHeldItemFrame = 0;
    gTapResetA = gTapResetB = 0;
    spawns.clear();
    ticks = 0;
  }
  void TearDown() override {
    gSeVolume = savedVolume;
    std::memset(gSoundPlayRequest, 0, sizeof gSoundPlayRequest);
    gPlayer.state = 0;
    ClearPlayerActionCounters(gPlayer);
  }

  static void ReleaseAll() {
    PlayerObject& p = gPlayer;
    p.inUp = p.inDown = p.inLeft = p.inRight = 0;
    p.inUpDouble = p.inDownDouble = p.inLeftDouble = p.inRightDouble = 0;
    p.inForward = p.inBack = p.inForwardDouble = p.inBackDouble = 0;
    p.inButton6 = p.inButton6Double = p.inButton7 = p.inButton7Double = 0;
  }
  static void Hold(int kind, int magazine, int ammo) {
    gPlayer.itemParam[0][0] = kind;
    gMagazineSize = magazine;
    gAmmoLeft = ammo;
  }
  static void Enter(int state) {
    gPlayer.state = state;
    ClearPlayerActionCounters(gPlayer);
  }
  // One tick of the current state's handler, then the timer.
  void Tick() {
    bool wasActive[kObjectSlots];
    for (int i = 0; i < kObjectSlots; ++i) wasActive[i] = gObjectTable[i].active > 0;
    std::memset(gSoundPlayRequest, 0, sizeof gSoundPlayRequest);
    const int phase = gPlayer.actionPhase;
    const int timer = gPlayer.actionTimer;
    gPlayer.beamOn = 0;
    gPlayer.invulnerable = 0;
    if (gPlayer.state == PLAYER_USE_ITEM) {
      UpdatePlayerUseEquipmentState(gPlayer, HeldItemKindOf(gPlayer));
    } else if (gPlayer.state == PLAYER_SWORD_SPECIAL) {
      UpdatePlayerSwordSpecialState(gPlayer);
    } else if (gPlayer.state == PLAYER_CHARGED_ATTACK) {
      UpdatePlayerChargedAttackState(gPlayer);
    }
    gPlayer.actionTimer += 1;
    for (int i = 0; i < kObjectSlots; ++i) {
      if (!wasActive[i] && gObjectTable[i].active > 0) spawns.push_back({ticks, phase, timer, gObjectTable[i]});
    }
    ticks += 1;
  }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) Tick();
  }
  static bool SoundAsked(int id) { return gSoundPlayRequest[id] != 0; }
  std::vector<SpawnRecord> SpawnsOf(int kind, int subKind = -1) const {
    std::vector<SpawnRecord> out;
    for (const SpawnRecord& s : spawns) {
      if (s.object.kind == kind && (subKind < 0 || s.object.subKind == subKind)) out.push_back(s);
    }
    return out;
  }
  // Frees the object slots so a long run never runs out of them.
  static void ClearObjects() {
    for (ObjectRecord& object : gObjectTable) object.active = 0;
  }

  std::vector<SpawnRecord> spawns;
  int ticks = 0;
  int savedVolume = 0;
};
