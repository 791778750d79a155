// The sword in the use-item state: the tip sensor placed at the fifth tick of
// every hold, high and low swings in turn on its touches with the swing's hit
// box, a charged sword that holds at once and stays while charged, the end 12
// ticks after the button and the charge are gone, and the sway of a deep squat.
#include <gtest/gtest.h>

#include <cmath>

#include "player_scene.h"
#include "player/sword_item.h"

namespace {

class Sword : public HeldItemScene {
 protected:
  void SetUp() override {
    HeldItemScene::SetUp();
    Hold(HELD_SWORD, 8, 8);
    gSwordSway = 0;
    gPlayer.inButton6 = 1;
    Enter(PLAYER_USE_ITEM);
  }
  // Runs until the phase is phase (or the limit); false when it never came.
  bool RunUntilPhase(int phase, int limit = 100) {
    for (int i = 0; i < limit; ++i) {
      if (gPlayer.actionPhase == phase) return true;
      Tick();
    }
    return gPlayer.actionPhase == phase;
  }
  // Touches the sensor once it is placed; returns the wind-up phase that follows.
  int TouchAndWindUp() {
    for (int i = 0; i < 20 && SpawnsOf(OBJECT_ITEM_PUSHER).size() <= sensorsSeen; ++i) Tick();
    sensorsSeen = SpawnsOf(OBJECT_ITEM_PUSHER).size();
    gItemObjectDone = 1;
    Tick();
    return gPlayer.actionPhase;
  }
  size_t sensorsSeen = 0;
};

TEST_F(Sword, SensorComesAtTheFifthTickOfEveryHoldAndNeverBefore) {
  struct Case {
    const char* what;
    int charge;
  };
  for (const Case c : {Case{"raised first", 0}, Case{"charged: holds at once", 20}}) {
    SCOPED_TRACE(c.what);
    SetUp();
    gPlayer.chargeFrames = c.charge;
    Ticks(40);
    const std::vector<SpawnRecord> sensors = SpawnsOf(OBJECT_ITEM_PUSHER);
    ASSERT_EQ(sensors.size(), 1u);
    EXPECT_EQ(sensors[0].timer, 5);
    EXPECT_EQ(sensors[0].phase, c.charge >= 20 ? 0 : 4);
    if (c.charge >= 20) { EXPECT_EQ(sensors[0].tick, 5) << "no raise"; }
    EXPECT_NEAR(sensors[0].object.posX, gPlayer.posX + 130, 1e-9);
    EXPECT_NEAR(sensors[0].object.posY, gPlayer.posY, 1e-9);
    // The state keeps the sensor alive and tells it where the tip is.
    EXPECT_EQ(gItemTipLink, 1);
    EXPECT_EQ(gItemTipX, int(gPlayer.posX + 120));
    EXPECT_EQ(gItemTipY, int(gPlayer.posY));
    TearDown();
  }
}

TEST_F(Sword, TipFollowsTheAimOnEitherFacing) {
  gPlayer.facing = -1;
  gPlayer.aimAngle = -0.5;
  gPlayer.inButton6Double = 1;
  Tick();
  const double a = -1 * -0.5;
  EXPECT_EQ(gItemTipX, int(gPlayer.posX - 120 * std::cos(a)));
  EXPECT_EQ(gItemTipY, int(gPlayer.posY - 120 * std::sin(a)));
}

TEST_F(Sword, TouchesSwingHighThenLowAndEachSwingLeavesItsBox) {
  gPlayer.chargeFrames = 20;
  EXPECT_EQ(TouchAndWindUp(), 1) << "high first";
  ASSERT_TRUE(RunUntilPhase(3));
  Tick();
  std::vector<SpawnRecord> boxes = SpawnsOf(OBJECT_ATTACK_BOX, 13);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].timer, 1);
  EXPECT_NEAR(boxes[0].object.posX, gPlayer.posX, 1e-9);
  EXPECT_NEAR(boxes[0].object.velX, 30.0, 1e-9);
  EXPECT_NEAR(boxes[0].object.velY, 0.0, 1e-9);
  ASSERT_TRUE(RunUntilPhase(4));
  EXPECT_EQ(TouchAndWindUp(), 2) << "then low";
  ASSERT_TRUE(RunUntilPhase(4));
  EXPECT_EQ(TouchAndWindUp(), 1) << "then high again";
  EXPECT_EQ(SpawnsOf(OBJECT_ATTACK_BOX, 13).size(), 2u);
  // Every hold placed its own sensor.
  EXPECT_EQ(SpawnsOf(OBJECT_ITEM_PUSHER).size(), 3u);
  // A new visit of the state starts with the high swing.
  Enter(PLAYER_USE_ITEM);
  sensorsSeen = SpawnsOf(OBJECT_ITEM_PUSHER).size();
  EXPECT_EQ(TouchAndWindUp(), 1);
}

TEST_F(Sword, TouchLeftFromBeforeAHoldIsClearedAtItsFirstTick) {
  gPlayer.chargeFrames = 20;
  gPlayer.actionPhase = 4;  // a hold entered from the swing
  gPlayer.actionTimer = 1;
  gItemObjectDone = 1;
  Tick();
  EXPECT_EQ(gPlayer.actionPhase, 4);
  EXPECT_EQ(gItemObjectDone, 0);
}

TEST_F(Sword, EndsTwelveTicksAfterTheButtonOnlyOnceTheChargeIsGone) {
  struct Case {
    const char* what;
    int charge;
    int ticksWithCharge;
  };
  for (const Case c : {Case{"not charged", 0, 0}, Case{"released while charged", 20, 150}}) {
    SCOPED_TRACE(c.what);
    SetUp();
    gPlayer.chargeFrames = c.charge;
    ASSERT_TRUE(RunUntilPhase(4) || c.charge >= 20);
    Ticks(10);
    gPlayer.inButton6 = 0;
    Ticks(c.ticksWithCharge);
    EXPECT_EQ(gPlayer.state, PLAYER_USE_ITEM) << "the charge keeps the hold";
    gPlayer.chargeFrames = 0;
    int left = 0;
    while (gPlayer.state == PLAYER_USE_ITEM && left < 50) {
      Tick();
      left += 1;
    }
    EXPECT_EQ(gPlayer.state, PLAYER_FREE);
    if (c.charge == 0) {
      EXPECT_EQ(left, 12);
    } else {
      // The charge alone held the pose in phase 0: the sword is raised into the hold first.
      EXPECT_GT(left, 12);
      EXPECT_LT(left, 40);
    }
    TearDown();
  }
}

TEST_F(Sword, DeepSquatSwaysTheHoldAndTheSwayEasesBack) {
  gPlayer.chargeFrames = 20;
  struct Case {
    double squat;
    double sway;
  };
  for (const Case c : {Case{56, 0.01}, Case{60, 0.05}, Case{-60, 0.05}, Case{68, 0.13}, Case{90, 0.14}}) {
    gSwordSway = 0;
    gPlayer.squat = c.squat;
    Tick();
    EXPECT_NEAR(gSwordSway, c.sway, 1e-12) << "squat " << c.squat;
  }
  gPlayer.squat = 60;
  Ticks(200);
  EXPECT_NEAR(gPlayer.frontUpperArmAngle, -0.4 + 0.05, 1e-9);
  EXPECT_NEAR(gPlayer.frontForearmAngle, -0.4 - 0.05, 1e-9);
  gPlayer.squat = 0;
  Tick();
  EXPECT_NEAR(gSwordSway, 0.045, 1e-12);
  Ticks(20);
  EXPECT_LE(gSwordSway, 0.0 + 1e-12);
}

}  // namespace
