// The sword slash (state 111): a wind-up of at least six ticks, five blade
// boxes on the ground and seven in the air (the last a one-tick blast), the
// slash turned by a quarter of the starting lean, the medal sound once on a
// strong hit with the heavy blade cut short two ticks later, the ends into
// state 0, the somersault and the forward flip, and no damage throughout.
#include <gtest/gtest.h>

#include <cmath>

#include "player_scene.h"
#include "player/sword_slash_state.h"

namespace {

class SwordSpecial : public HeldItemScene {
 protected:
  void SetUp() override {
    HeldItemScene::SetUp();
    Hold(HELD_SWORD, 8, 8);
    Enter(PLAYER_SWORD_SPECIAL);
  }
  // Runs until the state is left (or the limit); the phase-1 timer of the last call.
  int RunToEnd(int limit = 100) {
    int t = -1;
    while (gPlayer.state == PLAYER_SWORD_SPECIAL && ticks < limit) {
      if (gPlayer.actionPhase == 1) t = gPlayer.actionTimer;
      Tick();
      EXPECT_EQ(gPlayer.invulnerable, 1);
      EXPECT_EQ(gPlayer.stateStarted, 1);
    }
    return t;
  }
};

TEST_F(SwordSpecial, GroundSlashLeavesFiveBladesAndEndsAtItsTwentyFirstTick) {
  int windUp = 0;
  while (gPlayer.actionPhase == 0 && windUp < 50) {
    Tick();
    windUp += 1;
  }
  EXPECT_GE(windUp, 6);
  EXPECT_NEAR(gPlayer.velX, 12 + 30, 2.0) << "the run-up, then the lunge";
  EXPECT_EQ(RunToEnd(), 21);
  EXPECT_EQ(gPlayer.state, PLAYER_FREE);
  EXPECT_EQ(gPlayer.squat, -20);
  const std::vector<SpawnRecord> heavy = SpawnsOf(OBJECT_ATTACK_BOX, 8);
  const std::vector<SpawnRecord> light = SpawnsOf(OBJECT_ATTACK_BOX, 9);
  ASSERT_EQ(heavy.size(), 1u);
  ASSERT_EQ(light.size(), 4u);
  EXPECT_EQ(heavy[0].timer, 1);
  EXPECT_EQ(heavy[0].object.maxAge, 7);
  const int lives[] = {7, 7, 5, 7};
  for (size_t i = 0; i < light.size(); ++i) {
    EXPECT_EQ(light[i].timer, 2 + int(i));
    EXPECT_EQ(light[i].object.maxAge, lives[i]);
    EXPECT_EQ(light[i].object.orbiting, 1);
  }
  EXPECT_EQ(SpawnsOf(OBJECT_ATTACK_BOX).size(), 5u);
}

TEST_F(SwordSpecial, AerialSlashLeavesSevenBoxesAndTurnsIntoTheSomersault) {
  gPlayer.onGround = 0;
  gPlayer.inForwardDouble = 1;
  gPlayer.bodyLean = 1.0;
  EXPECT_EQ(RunToEnd(), 11);
  EXPECT_EQ(gPlayer.state, PLAYER_SOMERSAULT);
  EXPECT_EQ(gSwordAim, 0.0) << "the aerial slash is not turned";
  EXPECT_EQ(SpawnsOf(OBJECT_ATTACK_BOX, 8).size(), 1u);
  const std::vector<SpawnRecord> light = SpawnsOf(OBJECT_ATTACK_BOX, 9);
  ASSERT_EQ(light.size(), 5u);
  EXPECT_EQ(light[4].timer, 7);
  EXPECT_EQ(light[4].object.maxAge, 12);
  const std::vector<SpawnRecord> blast = SpawnsOf(OBJECT_ATTACK_BOX, 14);
  ASSERT_EQ(blast.size(), 1u);
  EXPECT_EQ(blast[0].timer, 10);
  EXPECT_EQ(blast[0].object.size, 280);
  EXPECT_EQ(blast[0].object.direction, 1) << "its direction comes from vx";
  EXPECT_EQ(SpawnsOf(OBJECT_ATTACK_BOX).size(), 7u);
}

TEST_F(SwordSpecial, SlashIsTurnedByAQuarterOfTheStartingLeanAtMostHalfARadian) {
  struct Case {
    double lean;
    double aim;
  };
  for (const Case c : {Case{0.8, 0.2}, Case{-1.2, -0.3}, Case{2.3, 0.5}, Case{-3.0, -0.5}}) {
    SCOPED_TRACE(c.lean);
    SetUp();
    gPlayer.bodyLean = c.lean;
    Tick();
    EXPECT_NEAR(gSwordAim, c.aim, 1e-12);
    RunToEnd();
    const std::vector<SpawnRecord> heavy = SpawnsOf(OBJECT_ATTACK_BOX, 8);
    ASSERT_EQ(heavy.size(), 1u);
    // The heavy blade's ellipse is (74, -15) turned by the slash's angle.
    EXPECT_NEAR(heavy[0].object.orbitRadiusX, 74 * std::cos(c.aim) + 15 * std::sin(c.aim), 1e-9);
    EXPECT_NEAR(heavy[0].object.orbitRadiusY, 74 * std::sin(c.aim) - 15 * std::cos(c.aim), 1e-9);
    TearDown();
  }
}

TEST_F(SwordSpecial, StrongHitPlaysTheMedalOnceAndCutsTheHeavyBladeTwoTicksLater) {
  while (gPlayer.actionPhase == 0 && ticks < 50) Tick();
  Ticks(5);  // the blades are out
  ASSERT_EQ(gPlayer.actionTimer, 6);
  int medals = 0;
  gPlayer.pushLevel = 2;
  for (int i = 0; i < 2; ++i) {
    Tick();
    medals += SoundAsked(73);
    EXPECT_EQ(gPlayerMoveSerial, 0);
  }
  Tick();
  medals += SoundAsked(73);
  EXPECT_EQ(gPlayerMoveSerial, 1);
  Ticks(5);
  EXPECT_EQ(medals, 1);
}

TEST_F(SwordSpecial, GroundEndsTurnIntoTheSomersaultOrTheForwardFlip) {
  struct Case {
    const char* what;
    int forwardDouble;
    int flip;
    int state;
    int endTimer;
  };
  for (const Case c : {Case{"forward double-tap", 1, 0, PLAYER_SOMERSAULT, 21},
                       Case{"up, forward, push and button 7", 0, 1, PLAYER_LANDING_SHOCK, 12}}) {
    SCOPED_TRACE(c.what);
    SetUp();
    while (gPlayer.actionPhase == 0 && ticks < 50) Tick();
    gPlayer.inForwardDouble = c.forwardDouble;
    if (c.flip) {
      gPlayer.inUp = gPlayer.inForward = gPlayer.inButton7 = 1;
      gPlayer.pushLevel = 1;
    }
    EXPECT_EQ(RunToEnd(), c.endTimer);
    EXPECT_EQ(gPlayer.state, c.state);
    if (c.flip) {
      EXPECT_EQ(gPlayer.actionPhase, 7);
      EXPECT_EQ(gPlayer.forwardLatched, 0);
    }
    TearDown();
  }
}

}  // namespace
