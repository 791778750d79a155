// A player set up for driving one action state's handler tick by tick the
// way the player update drives it: the held-button count first, then the
// handler, then the phase timer. Sounds, spawned objects and the screen shake
// are observed through the game's own tables.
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
#include "player/player_motion.h"
#include "player/player_update.h"
#include "player/player_voice.h"
#include "world/camera_pan_shake.h"
#include "world/jet_beam_hits.h"

// A copy of one live attack box's motion and subKind, so a test can keep comparing it after later
// ticks change the object table.
struct SpawnedBox {
  double x, y, vx, vy;
  int subKind;
};

class MoveStateTest : public testing::Test {
 protected:
  void SetUp() override {
    // The library stays initialised across tests in one process, so only the first test to get
    // here starts it; headless mode has to be chosen before DxLib_Init.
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
    ClearInput();
    gButton7HeldFrames = 0;
    gHealReserve = 0;
    gHealReserveMax = 150;
    gJetFlameScale = 1.0;
    gPowerMode = 0;
    gSelHeldItem = 0;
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
    // Comes last so that sound requests raised by the setup calls above are not counted as the
    // handler's.
    Quiet();
  }
  void TearDown() override {
    ClearInput();
    gSeVolume = savedVolume;
    gButton7HeldFrames = 0;
    gJetFlameScale = 1.0;
    Quiet();
  }
  static void ClearInput() {
    gActUp = gActDown = gActLeft = gActRight = 0;
    gActButton1 = gActButton2 = gActButton3 = gActButton4 = gActButton5 = gActButton6 = gActButton7 = 0;
    gDoubleTapUp = gDoubleTapDown = gDoubleTapLeft = gDoubleTapRight = gDoubleTapButton6 = gDoubleTapButton7 = 0;
    for (int& c : gTapCount) c = 0;
  }
  static void Quiet() {
    gSoundFirstCall = 0;
    std::memset(gSoundPlayRequest, 0, sizeof gSoundPlayRequest);
  }
  // Tick does not clear requests itself, so call Quiet between ticks to learn which tick asked for
  // a sound.
  static bool Requested(int id) { return gSoundPlayRequest[id] == 1; }

  // Phase and timer are written after the counters are cleared, so the clearing cannot overwrite
  // the requested start values.
  void Enter(int state, int phase = 0, int t = 0) {
    p.state = state;
    ClearPlayerActionCounters(p);
    p.actionPhase = phase;
    p.actionTimer = t;
  }
  // One tick of handler as the update gives it.
  template <typename Handler>
  void Tick(Handler handler) {
    // Reads the player's own inButton7, not gActButton7: held for three ticks the handler sees 1,
    // 2, 3, and on the release tick 0.
    gButton7HeldFrames = p.inButton7 ? gButton7HeldFrames + 1 : 0;
    handler(p);
    // The handler sees the timer before this step: after Enter with t = 5 it reads 5, and a
    // handler that zeroes the timer leaves 1.
    p.actionTimer += 1;
  }
  // Boxes come in table order, which need not be the order they were spawned in.
  static std::vector<SpawnedBox> Boxes() {
    std::vector<SpawnedBox> boxes;
    for (const ObjectRecord& o : gObjectTable) {
      if (o.active > 0 && o.kind == OBJECT_ATTACK_BOX) boxes.push_back({o.posX, o.posY, o.velX, o.velY, o.subKind});
    }
    return boxes;
  }
  static int CountObjects(int kind) {
    int n = 0;
    for (const ObjectRecord& o : gObjectTable) n += o.active > 0 && o.kind == kind ? 1 : 0;
    return n;
  }

  PlayerObject p;
  int savedVolume = 0;
};
