// The dive kick tick by tick: how it is entered (the Down double tap in the
// air, the kick combo's dive), what keeps it falling or tucking, the two kick
// boxes once at the kick's first tick, and the springs into the landing shock.
#include "player/dive_kick_state.h"

#include <cmath>

#include "player_scene.h"

namespace {

class DiveKick : public MoveStateTest {
 protected:
  void SetUp() override {
    MoveStateTest::SetUp();
    p.onGround = 0;
    p.posY = 0;
  }
  // Runs until the kick (phase 3) starts or the state ends; the ticks taken.
  int RunToKick(int limit = 60) {
    for (int i = 0; i < limit; ++i) {
      if (p.state != PLAYER_DIVE_KICK || p.actionPhase == 3) return i;
      Tick(UpdatePlayerDiveKickState);
    }
    return limit;
  }
};

TEST_F(DiveKick, EntriesDecideWhetherTheLegsTuck) {
  struct Case {
    const char* what;
    int phase;  // 0 from the Down double tap, 2 from the kick combo
    bool downDouble;
    bool button7;
    bool bothLegs;
    bool kicks;
  };
  const Case cases[] = {
      {"tap with Button 7 and both legs", 0, true, true, true, true},
      {"tap without Button 7 only falls", 0, true, false, true, false},
      {"tap with a leg missing only falls", 0, true, true, false, false},
      {"the combo's dive needs neither tap nor button", 2, false, false, true, true},
  };
  for (const Case& c : cases) {
    p.onGround = 0;
    p.velY = 0;
    p.frontThighAngle = p.frontShinAngle = p.backThighAngle = p.backShinAngle = 0;
    Enter(PLAYER_DIVE_KICK, c.phase);
    p.inDownDouble = c.downDouble;
    p.inButton7 = c.button7;
    p.backLegOn = c.bothLegs;
    RunToKick(30);
    EXPECT_EQ(p.state == PLAYER_DIVE_KICK && p.actionPhase == 3, c.kicks) << c.what;
    if (!c.kicks) {
      // It falls on while Down stays double-tapped, and ends once it is let go.
      EXPECT_EQ(p.state, PLAYER_DIVE_KICK) << c.what;
      EXPECT_EQ(p.actionPhase, 1) << c.what;
      p.inDownDouble = 0;
      Tick(UpdatePlayerDiveKickState);
      EXPECT_EQ(p.state, PLAYER_FREE) << c.what;
    }
  }
}

TEST_F(DiveKick, FallSpeedsUpAndALandingBeforeTheKickEndsIt) {
  Enter(PLAYER_DIVE_KICK);
  p.inDownDouble = 1;
  const double pushes[] = {6, 6, 3.5, 3.5, 0.8, 0.8};
  for (double push : pushes) {
    const double before = p.velY;
    Tick(UpdatePlayerDiveKickState);
    EXPECT_NEAR(p.velY - before, push, 1e-9);
  }
  gTapCount[1] = 206;
  gTapCount[5] = 206;
  p.onGround = 1;
  Tick(UpdatePlayerDiveKickState);
  EXPECT_EQ(p.state, PLAYER_FREE);
  EXPECT_EQ(p.actionPhase, 0);
  EXPECT_EQ(gTapCount[1], 0);  // the pending Down and Button-7 taps are dropped
  EXPECT_EQ(gTapCount[5], 0);
}

TEST_F(DiveKick, KickLeavesTwoBoxesOnceAtItsFirstTick) {
  for (int facing : {1, -1}) {
    ProcessActors(ACTORS_RESET);
    p.facing = facing;
    p.onGround = 0;
    Enter(PLAYER_DIVE_KICK, 2);
    ASSERT_LT(RunToKick(), 60);
    ASSERT_EQ(p.actionPhase, 3);
    p.posX = 1000;
    p.posY = 300;
    p.velX = 4 * facing;
    p.velY = 10;
    Quiet();
    EXPECT_TRUE(Boxes().empty());
    ASSERT_EQ(p.actionTimer, 1);  // the tuck's last tick started the kick at t 0
    Tick(UpdatePlayerDiveKickState);
    EXPECT_TRUE(Requested(45));
    std::vector<SpawnedBox> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    double xs[2] = {boxes[0].x, boxes[1].x};
    if ((xs[0] > xs[1]) != (facing == 1)) std::swap(xs[0], xs[1]);
    EXPECT_DOUBLE_EQ(xs[0], 1000 + 80 * facing);
    EXPECT_DOUBLE_EQ(xs[1], 1000 + 10 * facing);
    for (const SpawnedBox& b : boxes) {
      EXPECT_EQ(b.subKind, 5);
      EXPECT_DOUBLE_EQ(b.y, 380);
      EXPECT_DOUBLE_EQ(b.vx, 3.0 * facing);
      EXPECT_DOUBLE_EQ(b.vy, 30);
    }
    for (int i = 0; i < 10; ++i) Tick(UpdatePlayerDiveKickState);
    EXPECT_EQ(CountObjects(OBJECT_ATTACK_BOX), 2);
  }
}

TEST_F(DiveKick, KickEndsAfterTwentyTwoTicksOnceTheBackLegIsStraight) {
  Enter(PLAYER_DIVE_KICK, 3);
  int ticks = 0;
  while (p.state == PLAYER_DIVE_KICK && ticks < 100) {
    Tick(UpdatePlayerDiveKickState);
    ++ticks;
  }
  EXPECT_EQ(p.state, PLAYER_FREE);
  EXPECT_EQ(ticks, 24);  // the handler ends at t 23, the first t above 22
  EXPECT_DOUBLE_EQ(p.backThighAngle, 0);
}

TEST_F(DiveKick, UpWithBackOrForwardSpringsIntoTheLandingShockAfterAHitOrOnTheGround) {
  struct Case {
    const char* what;
    bool back;
    bool forward;
    int pushLevel;
    bool ground;
    int state;
    int phase;
  };
  const Case cases[] = {
      {"Up + Back after a hit", true, false, 1, false, PLAYER_LANDING_SHOCK, 4},
      {"Up + Forward after a hit", false, true, 1, false, PLAYER_LANDING_SHOCK, 7},
      {"Up + Back on the ground", true, false, 0, true, PLAYER_LANDING_SHOCK, 4},
      {"Up + Back in the air without a hit", true, false, 0, false, PLAYER_DIVE_KICK, 3},
  };
  for (int facing : {1, -1}) {
    for (const Case& c : cases) {
      p.facing = facing;
      p.posX = 1000;
      p.drawOffsetX = 0;
      p.velX = 0;
      p.velY = 0;
      p.onGround = c.ground;
      p.forwardLatched = 1;
      Enter(PLAYER_DIVE_KICK, 3, 5);
      p.inUp = 1;
      p.inBack = c.back;
      p.inForward = c.forward;
      p.pushLevel = c.pushLevel;
      UpdatePlayerDiveKickState(p);
      EXPECT_EQ(p.state, c.state) << c.what;
      if (c.state != PLAYER_LANDING_SHOCK) continue;
      EXPECT_EQ(p.actionPhase, c.phase) << c.what;
      EXPECT_EQ(p.forwardLatched, 0);
      EXPECT_DOUBLE_EQ(p.velY, -10.5);
      if (c.back) {
        EXPECT_EQ(p.actionTimer, 5);
        EXPECT_DOUBLE_EQ(p.posX, 1000 - 150 * facing);
        EXPECT_DOUBLE_EQ(p.drawOffsetX, 150 * facing);
        EXPECT_DOUBLE_EQ(p.velX, -5.5 * facing);
      } else {
        EXPECT_EQ(p.actionTimer, 0);
        EXPECT_DOUBLE_EQ(p.posX, 1000);
      }
    }
  }
}

}  // namespace
