// The player's face and free poses: blinking and the looks that win over it,
// footsteps of the running stride by speed, the ends of the crouched aim, and
// the lean toward the held direction.
#include "player/player_pose.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "core/sound_effects.h"
#include "player/player_update.h"
#include "world/camera_pan_shake.h"

namespace {

class PlayerPose : public testing::Test {
 protected:
  void SetUp() override {
    savedVolume = gSeVolume;
    gSeVolume = 80;
    Quiet();
    gPlayerDownCount = 0;
    gFocusLevel = gRecallLevel = 0;
    gButton7HeldFrames = 0;
    gFocusSoundTimer = 0;
    gShakeStrength = 0;
    gStrideBlend = 0;
    gPlayerFaceFrame = 0;
    player.onGround = 1;
    player.facing = 1;
    player.swayDir = 1;
    player.age = 1;
  }
  void TearDown() override {
    gSeVolume = savedVolume;
    Quiet();
  }
  static void Quiet() {
    gSoundFirstCall = 0;
    std::memset(gSoundPlayRequest, 0, sizeof gSoundPlayRequest);
  }
  PlayerObject player;
  int savedVolume = 0;
};

TEST_F(PlayerPose, BlinkClosesHalfThenFullyThenOpensForAnotherWhile) {
  player.blinkTimer = 9;
  const int faces[] = {4, 4, 5, 5, 5, 5, 4, 4, 0};  // timer 8 down to 0
  for (int face : faces) {
    UpdatePlayerFace(player);
    EXPECT_EQ(gPlayerFaceFrame, face) << "timer " << player.blinkTimer;
  }
  EXPECT_GE(player.blinkTimer, 60);
  EXPECT_LE(player.blinkTimer, 310);
}

TEST_F(PlayerPose, SwellingTalkingAndFlinchingWinOverTheBlinkInThatOrder) {
  struct Case {
    double scale;
    int talk;
    int interrupt;
    int face;
  } cases[] = {
      {1.12, 5, 3, 8},   // swollen, even while talking
      {1.06, 0, 0, 1},
      {1.0, 5, 3, 2},    // talking, even while flinching
      {1.0, -14, 0, 6},  // a grimace
      {1.0, 0, 4, 6},    // flinching
      {1.0, 0, 12, 0},   // late in the flinch the blink shows again
  };
  for (const Case& c : cases) {
    player.bodyScale = c.scale;
    player.talkFace = c.talk;
    player.interruptFrames = c.interrupt;
    player.blinkTimer = 100;
    UpdatePlayerFace(player);
    EXPECT_EQ(gPlayerFaceFrame, c.face) << c.scale << " " << c.talk << " " << c.interrupt;
  }
}

TEST_F(PlayerPose, RunningFootstepsSoundAndBrakeBySpeed) {
  struct Case {
    double velX;
    int sound;         // 0 none
    double velAfter;   // after the step's brake (and the slow stride's friction)
    double shake;
  } cases[] = {
      {12.0, 40, 10.0, 0.25},  // the step's brake is at most 2
      {5.0, 41, 5.0 - 0.95, 0.15},
      {1.0, 42, (1.0 - 0.19) * 0.95, 0.0},
      {0.3, 0, (0.3 - 0.057) * 0.95, 0.0},
  };
  for (const Case& c : cases) {
    Quiet();
    gShakeStrength = 0;
    player.velX = c.velX;
    player.squat = 69.9;
    player.swayDir = 1;
    UpdatePlayerPose(player);
    EXPECT_EQ(player.squat, 70.0);
    EXPECT_EQ(player.swayDir, -1) << "the spring swings back";
    EXPECT_NEAR(player.velX, c.velAfter, 1e-9) << c.velX;
    for (int id : {40, 41, 42}) EXPECT_EQ(gSoundPlayRequest[id] == 1, id == c.sound) << c.velX << " sound " << id;
    EXPECT_DOUBLE_EQ(gShakeStrength, c.shake) << c.velX;
  }
}

TEST_F(PlayerPose, CrouchedAimEndsStandingOrCrouchingOrHoldsWhileOnlyDownAndTheItemAreHeld) {
  struct Case {
    int down;
    int inHand;
    int state;       // before
    int leapMode;    // after
    int stateAfter;
    double squat;    // after, for the stand-up
  } cases[] = {
      {0, 1, PLAYER_USE_ITEM, 0, PLAYER_USE_ITEM, 30.0},  // Down released: stand up
      {1, 0, PLAYER_USE_ITEM, 0, PLAYER_CROUCH, -1},      // the item is gone: crouch
      {1, 1, PLAYER_FREE, 0, PLAYER_CROUCH, -1},          // not using the item: crouch
      {1, 1, PLAYER_USE_ITEM, 1, PLAYER_USE_ITEM, -1},    // the aim goes on
  };
  for (const Case& c : cases) {
    player.leapMode = 1;
    player.leapFrames = 11;
    player.squat = 0;
    player.inDown = c.down;
    player.heldItemInHand = c.inHand;
    player.state = c.state;
    player.actionTimer = 40;
    UpdatePlayerPose(player);
    EXPECT_EQ(player.leapMode, c.leapMode) << c.down << c.inHand << c.state;
    EXPECT_EQ(player.state, c.stateAfter) << c.down << c.inHand << c.state;
    if (c.squat >= 0) {
      EXPECT_EQ(player.squat, c.squat);
      EXPECT_EQ(player.swayDir, -1);
    }
    if (c.stateAfter == PLAYER_CROUCH) { EXPECT_EQ(player.actionTimer, 6); }
    if (c.leapMode == 1) {
      for (int t = 0; t < 200; ++t) UpdatePlayerPose(player);
      EXPECT_EQ(player.leapMode, 1);
      EXPECT_EQ(player.leapFrames, 212);
    } else {
      EXPECT_EQ(player.leapFrames, 1);
    }
  }
}

TEST_F(PlayerPose, TheBodyLeansTowardTheHeldSideAndTheHeadCountersIt) {
  struct Case {
    int onGround;
    int legMissing;
    int right;
    double lean;  // the target
    double rate;
  } cases[] = {
      {1, 0, 1, 0.05, 0.05},
      {0, 0, 1, 0.6, 0.01},
      {1, 1, 1, 1.35, 0.07},  // a one-legged body leans far over to hop
  };
  for (const Case& c : cases) {
    player.bodyLean = 0;
    player.headAngle = 0;
    player.onGround = c.onGround;
    player.legMissing = c.legMissing;
    player.inRight = c.right;
    player.state = PLAYER_FREE;
    UpdatePlayerPose(player);
    EXPECT_NEAR(player.bodyLean, c.lean * c.rate + 0.001, 1e-12) << c.lean;
    const double head = std::max(-0.4, std::min(0.4, c.lean * -0.25));
    EXPECT_NEAR(player.headAngle, head * c.rate - 0.001, 1e-12) << c.lean;
  }
}

}  // namespace
