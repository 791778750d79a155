// The somersault and the ground flip: the roll's one strike in the air, the
// second roll into lying down, the backward roll's unlimited speed, the
// turn-around asked early and taken at tick 24, the roll's end into standing
// or a crouch; the ground flip kept rolling by the held double tap, dropped
// into lying by Down, turned low or high, and its hand-overs.
#include <algorithm>
#include <cmath>

#include "player_scene.h"

namespace {

class Rolls : public ActionStateTest {};

TEST_F(Rolls, TheForwardRollStrikesOnceAndOnlyInTheAir) {
  for (int ground : {0, 1}) {
    SCOPED_TRACE(ground);
    Reset();
    p.onGround = ground;
    Enter(PLAYER_SOMERSAULT);
    for (int t = 0; t < 30 && p.state == PLAYER_SOMERSAULT; ++t) {
      const double x = p.posX + p.velX;
      Tick();
      if (t == 3 && !ground) {
        ASSERT_EQ(CountObjects(OBJECT_ATTACK_BOX), 1);
        const ObjectRecord& box = gObjectTable[0];
        EXPECT_NEAR(box.posX, x + 200, 1e-9);
        EXPECT_EQ(box.facing, 1);
      }
    }
    EXPECT_EQ(CountObjects(OBJECT_ATTACK_BOX), ground ? 0 : 1);
  }
  // The backward roll never strikes.
  Reset();
  p.onGround = 0;
  Enter(PLAYER_SOMERSAULT);
  p.actionVarC = 10;
  for (int t = 0; t < 10; ++t) Tick();
  EXPECT_EQ(CountObjects(), 0);
}

TEST_F(Rolls, TheRollEndsAfter28TicksStandingOrCrouching) {
  struct Case {
    const char* name;
    int down, button6;
    int state;
    int timer;  // actionTimer after the last tick
  } cases[] = {
      {"nothing held", 0, 0, PLAYER_FREE, 1},
      {"Down held", 1, 0, PLAYER_CROUCH, 9},
      {"Down and Button 6", 1, 1, PLAYER_USE_ITEM, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    Enter(PLAYER_SOMERSAULT);
    p.inDown = c.down, p.inButton6 = c.button6;
    int n = 0;
    bool sounds[3] = {};
    while (p.state == PLAYER_SOMERSAULT && n < 100) {
      Tick();
      if (n == 15) sounds[0] = Requested(40);
      if (n == 20) sounds[1] = Requested(42);
      if (n == 22) sounds[2] = Requested(47);
      n += 1;
    }
    EXPECT_EQ(n, 30) << "the tick after tick 28";
    EXPECT_EQ(p.state, c.state);
    EXPECT_EQ(p.actionTimer, c.timer);
    if (c.state == PLAYER_USE_ITEM) { EXPECT_EQ(p.leapMode, 1); }
    EXPECT_TRUE(sounds[0] && sounds[1]);
    EXPECT_EQ(sounds[2], !c.down) << "the flip sound unless crouching";
    if (c.state == PLAYER_FREE) { EXPECT_EQ(p.actionPhase, 2); }
  }
}

TEST_F(Rolls, ADownDoubleTapAtTick21RollsAgainIntoLyingDown) {
  for (int tapAt : {20, 21, 22}) {
    SCOPED_TRACE(tapAt);
    Reset();
    Enter(PLAYER_SOMERSAULT);
    for (int t = 0; t <= 21; ++t) {
      p.inDownDouble = t == tapAt;
      Tick();
    }
    if (tapAt != 21) {
      EXPECT_EQ(p.actionVarB, 0);
      continue;
    }
    EXPECT_EQ(p.actionVarB, 1) << "a second roll";
    EXPECT_EQ(p.actionPhase, 0);
    int n = 0;
    double vx = 0, vy = 0;
    while (p.state == PLAYER_SOMERSAULT && n < 60) {
      vx = p.velX, vy = p.velY;
      Tick();
      n += 1;
    }
    // Cleared inside the tick, the second roll's first tick already counts 1.
    EXPECT_EQ(n, 24) << "at the second roll's tick 24";
    EXPECT_EQ(p.state, PLAYER_LYING);
    EXPECT_EQ(p.actionTimer, 16);
    EXPECT_EQ(p.actionVarA, 1);
    EXPECT_NEAR(p.velX - vx, 28, 1e-9);
    EXPECT_NEAR(p.velY - vy, 10, 1e-9);
  }
}

TEST_F(Rolls, OnlyTheBackwardRollHasNoSpeedLimit) {
  double fastest[2] = {0, 0};
  for (int bwd : {0, 1}) {
    Reset();
    Enter(PLAYER_SOMERSAULT);
    p.actionVarC = bwd ? 10 : 0;
    while (p.state == PLAYER_SOMERSAULT) {
      Tick();
      fastest[bwd] = std::max(fastest[bwd], std::fabs(p.velX));
    }
  }
  EXPECT_LT(fastest[0], 21 + 25 * 25 * 0.009 + 1e-9);
  EXPECT_GT(fastest[1], 40);
  // A Down double tap late in the backward roll lies back into the prone move.
  Reset();
  Enter(PLAYER_SOMERSAULT);
  p.actionVarC = 10;
  for (int t = 0; t <= 16; ++t) Tick();
  p.inDownDouble = 1;
  Tick();
  EXPECT_EQ(p.state, PLAYER_PRONE_MOVE);
}

TEST_F(Rolls, TheTurnAroundAskedEarlyIsTakenAtTick24) {
  Enter(PLAYER_SOMERSAULT);
  for (int t = 0; t < 24; ++t) {
    p.inLeft = p.inButton7 = t == 5;  // back while facing right
    Tick();
    ASSERT_EQ(p.state, PLAYER_SOMERSAULT) << t;
  }
  EXPECT_EQ(p.actionPhase, 2);
  const double vx = p.velX;
  Tick();
  EXPECT_EQ(p.state, PLAYER_GROUND_FLIP);
  EXPECT_EQ(p.actionPhase, 2) << "the flip's landing";
  EXPECT_EQ(p.facing, -1);
  (void)vx;
  // The landing stands up facing the other way.
  int n = 0;
  while (p.state == PLAYER_GROUND_FLIP && n < 200) Tick(), n += 1;
  EXPECT_EQ(p.state, PLAYER_FREE);
  EXPECT_EQ(p.facing, -1);

  // Up, forward and Button 7 late in the roll on the ground: the landing shock.
  Reset();
  Enter(PLAYER_SOMERSAULT);
  p.inUp = p.inForward = p.inButton7 = 1;
  while (p.state == PLAYER_SOMERSAULT && p.actionTimer < 40) Tick();
  EXPECT_EQ(p.state, PLAYER_LANDING_SHOCK);
  EXPECT_EQ(p.actionPhase, 7);
}

TEST_F(Rolls, GroundFlipRollsOnWhileTheBackDoubleTapIsHeld) {
  struct Case {
    int held;
    int lands;  // actionTimer of the tick it lands on
  } cases[] = {{0, 21}, {1, 41}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.held);
    Reset();
    Enter(PLAYER_GROUND_FLIP);
    int landedAt = -1;
    for (int t = 0; t < 60 && landedAt < 0; ++t) {
      p.inBackDouble = c.held;
      const int timer = p.actionTimer;
      Tick();
      if (p.actionPhase == 2) {
        landedAt = timer;
        EXPECT_TRUE(Requested(46));
      }
    }
    EXPECT_EQ(landedAt, c.lands);
    int n = 0;
    while (p.state == PLAYER_GROUND_FLIP && n < 200) Tick(), n += 1;
    EXPECT_EQ(p.state, PLAYER_FREE);
    EXPECT_LT(std::fabs(p.bodyLean), 0.81);
  }
}

TEST_F(Rolls, GroundFlipExits) {
  struct Case {
    const char* name;
    int downAt;      // timer at which Down is held (-1 never)
    int back7, up;   // back + Button 7 (+ Up) in the roll
    int button6, fwdDouble7, powerGun;
    int state;
  } cases[] = {
      {"Down at 8 is too early", 8, 0, 0, 0, 0, 0, PLAYER_FREE},
      {"Down at 9 lies down", 9, 0, 0, 0, 0, 0, PLAYER_LYING},
      {"Down at 20 lies down", 20, 0, 0, 0, 0, 0, PLAYER_LYING},
      {"low turn into the crouch", -1, 1, 0, 0, 0, 0, PLAYER_CROUCH},
      {"low turn into the leap aim", -1, 1, 0, 1, 0, 0, PLAYER_USE_ITEM},
      {"high turn stands", -1, 1, 1, 0, 0, 0, PLAYER_FREE},
      {"high turn dashes on", -1, 1, 1, 0, 1, 0, PLAYER_AIR_DASH_FORWARD},
      {"a special gun fires out of the turn", -1, 1, 0, 1, 0, 1, PLAYER_SPECIAL_MOVE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    gPowerMode = c.powerGun ? 6 : 0;
    Enter(PLAYER_GROUND_FLIP);
    int n = 0;
    int turned = 0;
    while (p.state == PLAYER_GROUND_FLIP && n < 200) {
      const bool rolling = p.actionPhase <= 1;
      p.inDown = c.downAt >= 0 && p.actionTimer == c.downAt && rolling;
      const int back = rolling && c.back7;
      // Back is Left facing right; after the turn the keys are let go.
      p.inLeft = back && p.facing == 1;
      p.inButton7 = back || (c.fwdDouble7 && !rolling);
      p.inUp = rolling && c.up;
      p.inButton6 = c.button6 && !rolling;
      p.inForwardDouble = c.fwdDouble7 && !rolling;
      Tick();
      turned += p.actionPhase == 3 && p.actionTimer == 1;
      n += 1;
    }
    EXPECT_EQ(p.state, c.state);
    if (c.back7) {
      EXPECT_EQ(turned, 1);
      EXPECT_EQ(p.facing, -1) << "turned about";
    }
    if (c.state == PLAYER_SPECIAL_MOVE) {
      EXPECT_NEAR(p.velX, -30, 1e-9);
      EXPECT_EQ(p.actionPhase, 7);
      EXPECT_EQ(p.actionVarA, 1);
    }
    if (c.state == PLAYER_LYING) {
      EXPECT_EQ(n, c.downAt + 1);
      EXPECT_LE(std::fabs(p.bodyLean), 3.1416);
      EXPECT_EQ(p.squat, 350);
    }
  }
}

}  // namespace
