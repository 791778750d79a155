// The quiet stage the player's state tests run in: the kit headless, sounds
// only requested, the actor and object tables empty, the input mirror clear
// and the figure standing still. PlayerScene holds what every state test
// shares; the fixtures below it add what their family of states needs (the
// held items, the kicks and falls, the moves through the air, the throws,
// rolls and low postures) and how the player update would tick them.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "actors/actor_manager.h"
#include "actors/actor_record.h"
#include "actors/object_pool.h"
#include "core/action_input.h"
#include "core/frame_pacing.h"
#include "core/sound_effects.h"
#include "frame/startup.h"
#include "kit/kit.h"
#include "player/charged_attack_state.h"
#include "player/flash_shot_state.h"
#include "player/low_states.h"
#include "player/player_motion.h"
#include "player/player_object.h"
#include "player/player_update.h"
#include "player/player_voice.h"
#include "player/power_move_state.h"
#include "player/roll_states.h"
#include "player/sword_slash_state.h"
#include "player/use_item_state.h"
#include "world/camera_pan_shake.h"
#include "world/jet_beam_hits.h"
#include "world/round_world.h"
#include "world/thrown_props.h"

class PlayerScene : public testing::Test {
 protected:
  // Every test starts from the same quiet stage; seVolume 0 keeps the
  // sounds from being requested at all.
  void StartScene(int seVolume) {
    if (!DxLib_IsInit()) {
      KitSetHeadless(TRUE);
      ASSERT_EQ(DxLib_Init(), 0);
    }
    // A test that starts its scene again keeps what it found the first time.
    if (!sceneSaved) {
      savedVolume = gSeVolume;
      savedPlayer = gPlayer;
      sceneSaved = true;
    }
    gSeVolume = seVolume;
    gDrawThisFrame = 0;
    ProcessActors(ACTORS_RESET);
    for (ActorRecord& actor : gActorTable) ConstructActor(actor);
    for (ObjectRecord& object : gObjectTable) ConstructObject(object);
    gPowerMode = 0;
    gSelHeldItem = 0;
    gTapResetA = gTapResetB = 0;
    ClearActions();
    Quiet();
  }
  // Leaves nothing behind that a later test in the same process would see:
  // the shared player as it was found (the scale the tests pose it at is
  // one the game never gives it), the input and the sounds cleared.
  void EndScene() {
    if (sceneSaved) {
      gSeVolume = savedVolume;
      gPlayer = savedPlayer;
      sceneSaved = false;
    }
    Quiet();
    ClearActions();
    gPowerMode = 0;
  }

  // The figure standing still on the ground at (1000, 500), facing right,
  // whole, in no pose, in no state and with no button down.
  static void StandStill(PlayerObject& p) {
    p.state = 0;
    ClearPlayerActionCounters(p);
    p.subState = 0;
    p.posX = 1000;
    p.posY = 500;
    p.velX = p.velY = 0;
    p.facing = 1;
    p.onGround = 1;
    p.squat = 0;
    p.leapMode = 0;
    p.armWavePhase = 0;
    p.pushLevel = 0;
    p.invulnerable = 0;
    p.talkFace = 0;
    p.crouchCooldown = 0;
    p.button7Lock = 0;
    p.interruptFrames = 0;
    p.drawOffsetX = p.drawOffsetY = 0;
    p.aimAngle = p.bodyLean = p.headAngle = 0;
    p.frontUpperArmAngle = p.frontForearmAngle = p.backUpperArmAngle = p.backForearmAngle = 0;
    p.frontThighAngle = p.frontShinAngle = p.backThighAngle = p.backShinAngle = 0;
    p.frontArmOn = p.backArmOn = p.frontLegOn = p.backLegOn = 1;
    ReleaseButtons(p);
  }
  // The player's own input mirror.
  static void ReleaseButtons(PlayerObject& p) {
    p.inUp = p.inDown = p.inLeft = p.inRight = 0;
    p.inUpDouble = p.inDownDouble = p.inLeftDouble = p.inRightDouble = 0;
    p.inForward = p.inBack = p.inForwardDouble = p.inBackDouble = 0;
    p.inButton6 = p.inButton6Double = p.inButton7 = p.inButton7Double = 0;
  }
  // The actions the input layer hands the update.
  static void ClearActions() {
    gActUp = gActDown = gActLeft = gActRight = 0;
    gActButton1 = gActButton2 = gActButton3 = gActButton4 = gActButton5 = gActButton6 = gActButton7 = 0;
    gDoubleTapUp = gDoubleTapDown = gDoubleTapLeft = gDoubleTapRight = gDoubleTapButton6 = gDoubleTapButton7 = 0;
    for (int& c : gTapCount) c = 0;
  }
  // Forgets the sounds asked for so far.
  static void Quiet() {
    gSoundFirstCall = 0;
    std::memset(gSoundPlayRequest, 0, sizeof gSoundPlayRequest);
  }
  static bool Requested(int id) { return gSoundPlayRequest[id] == 1; }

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
  static int CountActors(int kind) {
    int n = 0;
    for (const ActorRecord& a : gActorTable) n += a.active > 0 && a.kind == kind ? 1 : 0;
    return n;
  }

  int savedVolume = 0;
  PlayerObject savedPlayer;
  bool sceneSaved = false;
};

// ---- Held items -------------------------------------------------------------

struct SpawnRecord {
  int tick;   // the scene's call count when it came
  int phase;  // the handler's phase before that call
  int timer;  // the handler's timer before that call
  ObjectRecord object;
};

// The standing player (gPlayer) with a held item of a chosen kind, with every
// object a tick spawned and every one-shot sound it asked for recorded.
class HeldItemScene : public PlayerScene {
 protected:
  void SetUp() override {
    StartScene(100);
    gPlayerMoveSerial = 0;
    gItemTipLink = gItemObjectDone = 0;
    PlayerObject& p = gPlayer;
    StandStill(p);
    p.heldItemInHand = 1;
    p.itemUseCount = 0;
    p.chargeFrames = 0;
    p.drawScale = p.baseScale = 1.0;
    p.reachPointX = 1100;
    p.reachPointY = 480;
    p.handX = 1060;
    p.handY = 470;
    p.gunX = 1120;
    p.gunY = 470;
    p.gunAngle = 0;
    gAimSpeed = 0;
    gHeldItemFrame = 0;
    spawns.clear();
    ticks = 0;
  }
  void TearDown() override { EndScene(); }

  static void ReleaseAll() { ReleaseButtons(gPlayer); }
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
};

// ---- Kicks, flips and falls -------------------------------------------------

// The standing player (gPlayer) with empty hands, for the kick, flip and fall
// states; the attack-box tallies read as the boxes one run spawned.
class KickMoves : public PlayerScene {
 protected:
  void SetUp() override {
    StartScene(80);  // requests are recorded only with the sound on
    gPlayerDownCount = 0;
    gRecallLevel = 0;
    gFocusLevel = 0;
    gPushVelX = gPushVelY = 0;
    PlayerObject& p = gPlayer;
    StandStill(p);
    p.subStateFrames = 0;
    p.kickFollowUp = 0;
    p.heldItemInHand = 0;
    p.resumeState = -1;
    p.forwardLatched = 0;
    p.bodyContactOff = 0;
    p.handX = 1040;
    p.handY = 520;
    p.itemParam[0][0] = 0;
    p.age = 100;
    p.spin = 0;
    ClearTallies();
  }
  void TearDown() override { EndScene(); }

  static void ClearInput() { ReleaseButtons(gPlayer); }
  static void ClearTallies() {
    std::memset(gAttackBoxSpawnTally, 0, sizeof gAttackBoxSpawnTally);
    std::memset(gObjectSpawnTally, 0, sizeof gObjectSpawnTally);
  }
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
};

// ---- Moves through the air --------------------------------------------------

struct SpawnedBox {
  double x, y, vx, vy;
  int subKind;
};

// A fresh player of the test's own (p) for one move state's handler, ticked
// the way the update ticks it: the held-button count first, then the handler,
// then the phase timer. The screen shake is read from the camera.
class MoveStateTest : public PlayerScene {
 protected:
  void SetUp() override {
    StartScene(80);
    gButton7HeldFrames = 0;
    gHealReserve = 0;
    gHealReserveMax = 150;
    gJetFlameScale = 1.0;
    gShakeStrength = 0;
    PlayPlayerVoice(p, VOICE_RESET, 0, -1);
    p.drawScale = p.baseScale = 1.0;
    p.facing = 1;
    p.posX = 1000;
    p.posY = 300;
    p.hp = p.maxHp = 100;
    p.handX = 1040;
    p.handY = 300;
    p.voiceCooldown = 1;
  }
  void TearDown() override {
    EndScene();
    gButton7HeldFrames = 0;
    gJetFlameScale = 1.0;
  }

  static void ClearInput() { ClearActions(); }
  void Enter(int state, int phase = 0, int t = 0) {
    p.state = state;
    ClearPlayerActionCounters(p);
    p.actionPhase = phase;
    p.actionTimer = t;
  }
  // One tick of handler as the update gives it.
  template <typename Handler>
  void Tick(Handler handler) {
    gButton7HeldFrames = p.inButton7 ? gButton7HeldFrames + 1 : 0;
    handler(p);
    p.actionTimer += 1;
  }
  static std::vector<SpawnedBox> Boxes() {
    std::vector<SpawnedBox> boxes;
    for (const ObjectRecord& o : gObjectTable) {
      if (o.active > 0 && o.kind == OBJECT_ATTACK_BOX) boxes.push_back({o.posX, o.posY, o.velX, o.velY, o.subKind});
    }
    return boxes;
  }

  PlayerObject p;
};

// ---- Throws, rolls and low postures -----------------------------------------

// A fresh player of the test's own (p) holding its item, standing or flying,
// with sounds recorded per tick and the thrown props cleared.
class ActionStateTest : public PlayerScene {
 protected:
  void SetUp() override {
    StartScene(80);
    ControlThrownProps(PROP_CLEAR);
    PlayPlayerVoice(p, VOICE_RESET, 0, -1);
    gPowerGauge = 0;
    gLowMoveCounter = 0;
    gFocusLevel = gRecallLevel = 0;
    gCoinBankCooldown = 0;
    gCrouchAtBank = 0;
    gPlayerMoveSerial = 0;
    gDirectorSpeechOn = 0;
    ResetPlayer();
  }
  // The body standing still, whole, facing right, in no pose.
  void ResetPlayer() {
    StandStill(p);
    p.drawScale = p.baseScale = 1.0;
    p.handX = 1040;
    p.handY = 470;
    p.backHipX = 990;
    p.backHipY = 560;
    p.legMissing = 0;
    p.heldItemInHand = 1;
    p.eatTimer = 0;
    p.leapFrames = p.leapLanding = 0;
    p.stateStarted = 0;
  }
  // The whole fixture afresh, for one more case of a table.
  void Reset() {
    TearDown();
    SetUp();
  }
  void TearDown() override {
    EndScene();
    gLowMoveCounter = 0;
  }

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
    else if (s >= PLAYER_POWER_SPECIAL && s <= PLAYER_POWER_SPECIAL_LAST) UpdatePlayerPowerSpecialState(p);
    else if (s == PLAYER_SOMERSAULT) UpdatePlayerSomersaultState(p);
    else if (s == PLAYER_PRONE_MOVE) UpdatePlayerProneMoveState(p);
    else if (s == PLAYER_LYING) UpdatePlayerLieDownState(p);
    p.actionTimer += 1;
  }

  PlayerObject p;
};
