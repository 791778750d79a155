// The use-item state with the burst guns, driven tick by tick the way the
// player update drives it: bursts of three or four with a reload when the
// magazine runs dry, a burst finished after Button 6 is released, the doll
// gun's five doll shots after a right answer, the toss gun's food pickup,
// held-item kinds without a script, and the aim control on the ground and in
// the air.
#include "player/use_item_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "player_scene.h"

namespace {

// The held-item scene in the use-item state with Button 6 held and the
// sound off.
class UseItemState : public HeldItemScene {
 protected:
  void SetUp() override {
    HeldItemScene::SetUp();
    gSeVolume = 0;
    gPlayer.inButton6 = 1;
    gPlayerHeadX = 1000;
    gPlayerHeadY = 300;
    Enter();
  }

  static void Enter() {
    gPlayer.state = PLAYER_USE_ITEM;
    ClearPlayerActionCounters(gPlayer);
  }
  // One tick as the player update gives it: the handler, then the timer.
  static void Tick() {
    UpdatePlayerUseEquipmentState(gPlayer, HeldItemKindOf(gPlayer));
    gPlayer.actionTimer += 1;
  }
};

// Shots grouped into bursts: a shot fired in phase 1 starts a new burst.
struct BurstLog {
  std::vector<int> sizes;
  std::vector<int> ammoBeforeBurst;
  int shots = 0;
  int reloads = 0;
};

BurstLog RunHeld(int ticks) {
  BurstLog log;
  for (int i = 0; i < ticks; ++i) {
    const int before = gAmmoLeft;
    const int phase = gPlayer.actionPhase;
    UpdatePlayerUseEquipmentState(gPlayer, HeldItemKindOf(gPlayer));
    gPlayer.actionTimer += 1;
    if (gAmmoLeft == before - 1) {
      log.shots += 1;
      if (phase == 1) {
        log.sizes.push_back(0);
        log.ammoBeforeBurst.push_back(before);
      }
      if (!log.sizes.empty()) log.sizes.back() += 1;
    } else if (gAmmoLeft > before) {
      log.reloads += 1;
    }
    EXPECT_GE(gAmmoLeft, 0) << "tick " << i;
  }
  return log;
}

TEST_F(UseItemState, BurstGunFiresBurstsOfThreeOrFourAndReloadsWhenEmpty) {
  Hold(HELD_BURST_GUN, 8, 8);
  const BurstLog log = RunHeld(900);
  ASSERT_GE(log.sizes.size(), 6u);
  EXPECT_GE(log.reloads, 2);
  EXPECT_EQ(gPlayer.state, PLAYER_USE_ITEM);  // Button 6 held: the state never ends
  for (size_t i = 0; i < log.sizes.size(); ++i) {
    // A burst is cut short only when the magazine runs dry in its aim phase.
    if (log.sizes[i] < 3) EXPECT_EQ(log.ammoBeforeBurst[i], log.sizes[i]) << "burst " << i;
    else EXPECT_LE(log.sizes[i], 4) << "burst " << i;
  }
  // Every shot is a bullet flying at 100 px a tick straight ahead.
  int bullets = 0;
  for (const ObjectRecord& o : gObjectTable) {
    if (o.active > 0 && o.kind == OBJECT_BULLET) {
      bullets += 1;
      EXPECT_NEAR(o.velX, 100.0, 1e-9);
      EXPECT_NEAR(o.velY, 0.0, 1e-9);
    }
  }
  EXPECT_EQ(bullets, std::min(log.shots, kObjectSlots));
  EXPECT_LT(gPlayer.velX, 0.0);  // the recoil pushes the figure back
}

TEST_F(UseItemState, ReleasedButtonEndsTheStateOnlyAtTheEndOfTheBurst) {
  Hold(HELD_BURST_GUN, 8, 8);
  int shots = 0;
  int ticks = 0;
  while (gPlayer.state == PLAYER_USE_ITEM && ticks < 200) {
    if (gPlayer.actionPhase == 3) gPlayer.inButton6 = 0;  // let go in the middle of the burst
    const int before = gAmmoLeft;
    Tick();
    shots += before - gAmmoLeft;
    ticks += 1;
  }
  EXPECT_EQ(gPlayer.state, PLAYER_FREE);
  EXPECT_TRUE(shots == 3 || shots == 4) << shots;
  EXPECT_EQ(gPlayer.actionPhase, 0);
}

TEST_F(UseItemState, EmptyGunReloadsBeforeFiringAndRefillsTheMagazine) {
  Hold(HELD_TOSS_GUN, 6, 0);
  std::vector<int> phases;
  for (int i = 0; i < 40 && gAmmoLeft != 5; ++i) {
    if (phases.empty() || phases.back() != gPlayer.actionPhase) phases.push_back(gPlayer.actionPhase);
    Tick();
  }
  EXPECT_EQ(gAmmoLeft, 5);  // refilled to 6, then the first shot
  EXPECT_EQ(phases, (std::vector<int>{0, -2, -1, 0, 1}));
  EXPECT_EQ(CountObjects(OBJECT_BULLET), 1);
}

TEST_F(UseItemState, DollGunAnswerFiresFiveDollShots) {
  Hold(HELD_DOLL_GUN, 6, 6);
  // What the player update does on a right answer with the doll gun in hand.
  gPlayer.itemUseCount = 1;
  gAmmoLeft = 0;
  int ticks = 0;
  while (gPlayer.itemUseCount > 0 && ticks < 400) {
    Tick();
    ticks += 1;
  }
  EXPECT_EQ(gPlayer.itemUseCount, 0);
  EXPECT_EQ(gAmmoLeft, 0);
  EXPECT_EQ(CountObjects(OBJECT_BULLET), 0);
  int dolls = 0;
  for (const ObjectRecord& o : gObjectTable) {
    if (o.active > 0 && o.kind == OBJECT_DOLL_PIECE) {
      dolls += 1;
      EXPECT_NEAR(std::hypot(o.velX, o.velY), 50.0, 1e-9);
      EXPECT_GT(o.velX, 0.0);
      EXPECT_EQ(o.facing, -1);  // the doll flies with the opposite facing
    }
  }
  EXPECT_EQ(dolls, 5);
  // With the dolls used up the gun reloads normally and fires bullets again.
  for (int i = 0; i < 100 && CountObjects(OBJECT_BULLET) == 0; ++i) Tick();
  EXPECT_EQ(CountObjects(OBJECT_BULLET), 1);
  EXPECT_EQ(gAmmoLeft, 5);
}

TEST_F(UseItemState, DollLoadingEndsLoweredWhenTheButtonIsUp) {
  Hold(HELD_DOLL_GUN, 6, 0);
  gPlayer.itemUseCount = 1;
  gPlayer.inButton6 = 0;
  int ticks = 0;
  while (gPlayer.state == PLAYER_USE_ITEM && ticks < 200) {
    Tick();
    ticks += 1;
  }
  EXPECT_EQ(gPlayer.state, PLAYER_FREE);
  EXPECT_EQ(gAmmoLeft, 5);  // loaded, but nothing fired: the gun was lowered
  EXPECT_EQ(gPlayer.itemUseCount, 1);
  EXPECT_EQ(CountObjects(OBJECT_DOLL_PIECE), 0);
}

TEST_F(UseItemState, TossGunAnswerThrowsOneFoodPickupAndUsesAShot) {
  Hold(HELD_TOSS_GUN, 6, 1);
  gPlayer.itemUseCount = 1;
  gPlayer.inButton6 = 0;
  int ticks = 0;
  while (gPlayer.state == PLAYER_USE_ITEM && ticks < 200) {
    Tick();
    ticks += 1;
  }
  EXPECT_EQ(gPlayer.state, PLAYER_FREE);
  EXPECT_EQ(CountActors(219), 1);
  EXPECT_EQ(gPlayer.itemUseCount, 0);
  EXPECT_EQ(gAmmoLeft, 0);
  EXPECT_EQ(CountObjects(OBJECT_BULLET), 0);
}

TEST_F(UseItemState, KindsWithoutAScriptOnlyAimAndMoveTheBackArm) {
  for (int kind : {6, 10, -1, 99999}) {
    SCOPED_TRACE(kind);
    SetUp();
    Hold(kind, 8, 8);
    gPlayer.armWavePhase = 1;
    gPlayer.aimAngle = 0.5;
    for (int i = 0; i < 120; ++i) Tick();
    EXPECT_EQ(gPlayer.state, PLAYER_USE_ITEM);
    EXPECT_EQ(gPlayer.actionPhase, 0);
    EXPECT_EQ(gAmmoLeft, 8);
    EXPECT_EQ(CountObjects(OBJECT_BULLET), 0);
    EXPECT_EQ(gPlayer.armWavePhase, 0);  // the wave ran through both of its steps
    EXPECT_EQ(gPlayer.aimAngle, 0.0);
  }
}

TEST_F(UseItemState, AimOnTheGroundMovesWithUpAndDownOnlyWhileDoubleTapHeld) {
  Hold(HELD_BURST_GUN, 8, 8);
  gPlayer.inButton6Double = 1;
  gPlayer.inUp = 1;
  Tick();
  EXPECT_NEAR(gPlayer.aimAngle, -0.025, 1e-12);
  for (int i = 0; i < 60; ++i) Tick();
  EXPECT_NEAR(gPlayer.aimAngle, -0.7, 1e-12);
  gPlayer.inUp = 0;
  gPlayer.inDown = 1;
  for (int i = 0; i < 60; ++i) Tick();
  EXPECT_NEAR(gPlayer.aimAngle, 0.3, 1e-12);
  // Without the double-tap hold it returns to 0 by 0.1 a tick.
  gPlayer.inButton6Double = 0;
  Tick();
  EXPECT_NEAR(gPlayer.aimAngle, 0.2, 1e-12);
  for (int i = 0; i < 5; ++i) Tick();
  EXPECT_EQ(gPlayer.aimAngle, 0.0);
}

TEST_F(UseItemState, AimInTheAirTiltsTheBodyUpToThreeQuartersOfAHalfTurn) {
  Hold(HELD_BURST_GUN, 8, 8);
  gPlayer.onGround = 0;
  gPlayer.inButton6Double = 1;
  gPlayer.inRightDouble = 1;
  // Past a lean of 1 the tilt slows to 0.002 a tick.
  for (int i = 0; i < 1000; ++i) Tick();
  EXPECT_EQ(gTapResetA, 1);
  EXPECT_EQ(gTapResetB, 1);
  EXPECT_NEAR(gPlayer.bodyLean, 2.356194490125, 1e-12);
  EXPECT_NEAR(gPlayer.aimAngle, 2.356194490125, 0.01);  // the aim follows the tilt
  gPlayer.inRightDouble = 0;
  gPlayer.inLeftDouble = 1;
  for (int i = 0; i < 1500; ++i) Tick();
  EXPECT_NEAR(gPlayer.bodyLean, -2.356194490125, 1e-12);
}

TEST_F(UseItemState, LaserAimOnTheGroundTakesBackATenthOfTheOvershoot) {
  Hold(HELD_LASER, 175, 175);
  gPlayer.inButton6Double = 1;
  gPlayer.aimAngle = -0.9;
  gPlayer.inUp = 1;
  gAimSpeed = -0.02;
  Tick();
  // Past -0.6 the speed dies away (-0.018), then a tenth of the overshoot is taken back.
  EXPECT_NEAR(gPlayer.aimAngle, -0.918 + 0.0218, 1e-12);
}

}  // namespace
