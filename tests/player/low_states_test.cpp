// The crouch, the slide, the prone move and lying down: how each is left, by
// tick and by input; the item focus that sets the held item down and runs the
// counter the lying item answers; the coin bank's flag and sound; a hit in a
// focusing crouch that the recovery resumes; and the ticks on the ground the
// update counts in the low states.
#include <cmath>

#include "player_scene.h"
#include "core/action_input.h"
#include "player/player_health.h"
#include "quiz/quiz_state.h"
#include "world/round_world.h"

namespace {

class LowStates : public ActionStateTest {
 protected:
  // Ticks until the state changes (at most limit); the input stays as set.
  int Until(int state, int limit = 200) {
    int n = 0;
    while (p.state == state && n < limit) {
      Tick();
      n += 1;
    }
    return n;
  }
};

TEST_F(LowStates, CrouchStandsUpWhenDownIsLetGoOrSomethingElseAsks) {
  struct Case {
    const char* name;
    int down, up, left, cooldown;
    int stands;  // 1 when the crouch ends within 40 ticks
  } cases[] = {
      {"Down held", 1, 0, 0, 0, 0},
      {"Down let go", 0, 0, 0, 0, 1},
      {"Up held", 1, 1, 0, 0, 1},
      {"left held", 1, 0, 1, 0, 1},
      {"after lying down, Down held", 1, 0, 0, 15, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    p.heldItemInHand = 0;  // no leap aim
    Enter(PLAYER_CROUCH);
    p.squat = 70;
    p.inDown = c.down, p.inUp = c.up, p.inLeft = c.left;
    p.crouchCooldown = c.cooldown;
    const int n = Until(PLAYER_CROUCH, 40);
    if (c.stands) {
      EXPECT_EQ(p.state, PLAYER_FREE);
      EXPECT_LT(n, 20);
      EXPECT_EQ(p.squat, 30);
      EXPECT_EQ(p.swayDir, -1);
      EXPECT_EQ(p.button7Lock, 15);
    } else {
      EXPECT_EQ(p.state, PLAYER_CROUCH);
      EXPECT_EQ(p.squat, 240);
    }
  }
}

TEST_F(LowStates, CrouchWithTheItemInHandAndButton6AimsALeap) {
  Enter(PLAYER_CROUCH);
  p.inDown = 1;
  p.inButton6 = 1;
  Tick();
  EXPECT_EQ(p.state, PLAYER_USE_ITEM);
  EXPECT_EQ(p.leapMode, 1);
  EXPECT_EQ(p.leapFrames, 0);
  Reset();
  Enter(PLAYER_CROUCH);
  p.inDown = 1;
  p.inButton6 = p.inButton6Double = 1;  // the aim, not the leap
  Tick();
  EXPECT_EQ(p.state, PLAYER_CROUCH);
}

TEST_F(LowStates, CrouchBanksAfterTwentyTicksWithNothingElseGoingOn) {
  struct Case {
    const char* name;
    int focus, recall, wave, frontArm;
    int banks;
  } cases[] = {
      {"still", 0, 0, 0, 1, 1},
      {"focusing", 3, 0, 0, 1, 0},
      {"recalling", 0, 2, 0, 1, 0},
      {"waving", 0, 0, 1, 1, 0},
      {"no front arm", 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    p.heldItemInHand = 0;
    p.frontArmOn = c.frontArm;
    Enter(PLAYER_CROUCH);
    p.inDown = 1;
    for (int t = 0; t <= 20; ++t) {
      gFocusLevel = c.focus, gRecallLevel = c.recall, p.armWavePhase = c.wave;
      gCrouchAtBank = 0;
      Tick();
      EXPECT_EQ(gCrouchAtBank, 0) << "tick " << t;
    }
    gFocusLevel = c.focus, gRecallLevel = c.recall, p.armWavePhase = c.wave;
    Tick();
    EXPECT_EQ(gCrouchAtBank, c.banks);
  }
  // The hand drops the coins in; the coin sound on the bank's tick 12.
  Reset();
  p.heldItemInHand = 0;
  Enter(PLAYER_CROUCH);
  p.inDown = 1;
  for (int cooldown = 15; cooldown >= 1; --cooldown) {
    gCoinBankCooldown = cooldown;
    Tick();
    EXPECT_EQ(Requested(47), cooldown == 12) << cooldown;
  }
}

TEST_F(LowStates, ItemFocusSetsTheItemDownAndRunsTheCounterWhileButton7IsHeld) {
  Enter(PLAYER_CROUCH);
  p.inDown = 1;
  p.actionTimer = 21;
  p.inButton7Double = p.inButton7 = 1;
  Tick();
  EXPECT_EQ(p.actionPhase, 2) << "started and stepped on the same tick";
  EXPECT_EQ(p.heldItemInHand, 1);
  p.inButton7Double = 0;  // the double tap was dropped, Button 7 stays held
  Tick();
  EXPECT_EQ(p.actionPhase, 3);
  EXPECT_EQ(p.heldItemInHand, 0) << "set down at step 3";
  EXPECT_GT(gThrownPropPool[0].active, 0) << "the held item lies on the street";
  while (p.actionPhase < 15) Tick();
  EXPECT_EQ(gLowMoveCounter, 0);
  Tick();
  EXPECT_EQ(p.actionPhase, 16);
  EXPECT_EQ(gLowMoveCounter, 1);
  // The face follows the counter as the tick found it.
  Tick();
  EXPECT_EQ(gPlayerFaceFrame, 4);
  Tick();
  EXPECT_EQ(gPlayerFaceFrame, 4);
  Tick();
  EXPECT_EQ(gLowMoveCounter, 4);
  EXPECT_EQ(gPlayerFaceFrame, 5);
  EXPECT_EQ(p.blinkTimer, 0);
  while (p.actionPhase < 69) Tick();
  EXPECT_EQ(gLowMoveCounter, 54);
  Tick();
  EXPECT_EQ(p.actionPhase, 0);
  EXPECT_EQ(gLowMoveCounter, 0);
  EXPECT_EQ(p.state, PLAYER_CROUCH);
}

TEST_F(LowStates, FocusWithoutButton7AtStep15IsCancelledWithTheItemDown) {
  for (int state : {PLAYER_CROUCH, PLAYER_SLIDE, PLAYER_PRONE_MOVE}) {
    SCOPED_TRACE(state);
    Reset();
    Enter(state);
    p.actionVarA = 1;  // past the first tick of the slide and the prone move
    p.inDown = p.inDownDouble = 1;
    p.actionTimer = 21;
    p.actionPhase = 0;
    p.inButton7Double = p.inButton7 = 1;
    Tick();
    ASSERT_EQ(p.actionPhase, 2);
    p.inButton7Double = p.inButton7 = 0;
    while (p.actionPhase > 0 && p.actionPhase < 15) Tick();
    EXPECT_EQ(p.actionPhase, 0);
    EXPECT_EQ(gLowMoveCounter, 0);
    EXPECT_EQ(p.heldItemInHand, 0);
  }
}

TEST_F(LowStates, AHitInAFocusingCrouchIsResumedAfterTheSpin) {
  Enter(PLAYER_CROUCH);
  p.inDown = 1;
  p.actionTimer = 21;
  p.inButton7Double = p.inButton7 = 1;
  for (int t = 0; t < 20; ++t) Tick();
  const int step = p.actionPhase;
  ASSERT_GT(step, 15);
  gFocusLevel = 10;
  InterruptPlayerAction(p);
  EXPECT_EQ(p.resumeState, PLAYER_CROUCH);
  EXPECT_EQ(p.actionPhase, step) << "the focus keeps its step";
  // The recovery puts the crouch back; the focus runs on from its step.
  p.state = p.resumeState;
  p.interruptFrames = 0;
  Tick();
  EXPECT_EQ(p.state, PLAYER_CROUCH);
  EXPECT_EQ(p.actionPhase, step + 1);
  // Without focus the hit starts the crouch over.
  Reset();
  Enter(PLAYER_CROUCH);
  p.actionTimer = 30;
  gFocusLevel = 0;
  InterruptPlayerAction(p);
  EXPECT_EQ(p.resumeState, -1);
  EXPECT_EQ(p.actionTimer, 0);
}

TEST_F(LowStates, SlideRunsWhileTheDownDoubleTapIsHeldThenGetsUp) {
  Enter(PLAYER_SLIDE);
  p.inDown = p.inDownDouble = 1;
  Tick();
  EXPECT_NEAR(p.velX, 35 * 0.9, 1e-9) << "the dive, slowed on its own tick";
  EXPECT_NEAR(p.velY, 19, 1e-9);
  for (int t = 0; t < 40; ++t) {
    p.inDownDouble = 1;
    Tick();
    EXPECT_EQ(p.actionVarA, 1);
  }
  EXPECT_EQ(p.leapLanding, 1);
  p.inDownDouble = 0;
  Tick();
  EXPECT_EQ(p.actionVarA, 2) << "getting up";
  EXPECT_EQ(p.actionTimer, 1);
  const int n = Until(PLAYER_SLIDE);
  EXPECT_EQ(p.state, PLAYER_FREE);
  EXPECT_LT(n, 100);
  EXPECT_EQ(p.squat, -50);

  // Let go early: the slide runs to tick 16 all the same.
  Reset();
  Enter(PLAYER_SLIDE);
  while (p.state == PLAYER_SLIDE && p.actionVarA != 2) Tick();
  EXPECT_EQ(p.actionTimer, 1) << "zeroed on the tick after 16";
  // A forward double tap after tick 10 rolls on.
  Reset();
  Enter(PLAYER_SLIDE);
  p.inDownDouble = 1;
  for (int t = 0; t < 10; ++t) {
    p.inForwardDouble = t == 8;
    Tick();
  }
  EXPECT_EQ(p.state, PLAYER_SLIDE);
  p.inForwardDouble = 1;
  Tick();
  EXPECT_EQ(p.state, PLAYER_SOMERSAULT);
  EXPECT_EQ(p.actionTimer, 1);
}

TEST_F(LowStates, ProneMoveExits) {
  struct Case {
    const char* name;
    int down, forwardDouble, backDouble;
    int at;     // the tick the input is given (timer)
    int state;  // the state left for
  } cases[] = {
      {"Down let go after 20", 0, 0, 0, 0, PLAYER_FREE},
      {"forward double tap after 10", 1, 1, 0, 11, PLAYER_SOMERSAULT},
      {"back double tap at once", 1, 0, 1, 0, PLAYER_SOMERSAULT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    Enter(PLAYER_PRONE_MOVE);
    p.inDown = c.down;
    int n = 0;
    while (p.state == PLAYER_PRONE_MOVE && n < 200) {
      p.inForwardDouble = c.forwardDouble && p.actionTimer >= c.at;
      p.inBackDouble = c.backDouble && p.actionTimer >= c.at;
      const double x = p.posX;
      Tick();
      if (p.state == PLAYER_PRONE_MOVE) { EXPECT_TRUE(p.actionTimer <= 21 || p.actionVarA == 2 || c.down); }
      if (c.backDouble && p.state == PLAYER_SOMERSAULT) {
        EXPECT_EQ(p.actionVarC, 10) << "a backward roll";
        EXPECT_NEAR(p.posX - x, 100, 1e-9);
        EXPECT_NEAR(p.drawOffsetX, -100, 1e-9) << "drawn where it lay";
      }
      n += 1;
    }
    EXPECT_EQ(p.state, c.state);
    if (c.forwardDouble) { EXPECT_EQ(n, 12); }
    if (c.backDouble) { EXPECT_EQ(n, 1); }
  }
  // Down held keeps it moving.
  Reset();
  Enter(PLAYER_PRONE_MOVE);
  p.inDown = 1;
  for (int t = 0; t < 100; ++t) Tick();
  EXPECT_EQ(p.state, PLAYER_PRONE_MOVE);
  EXPECT_EQ(p.actionVarA, 1);
  EXPECT_EQ(p.stateStarted, 1);
}

TEST_F(LowStates, LyingClosesTheEyesSnoresAndLeavesByTickAndInput) {
  Enter(PLAYER_LYING);
  p.inDown = p.inDownDouble = 1;
  const int faces[][2] = {{0, 4}, {1, 4}, {2, 5}, {59, 5}, {60, 6}, {63, 6}, {64, 7}, {67, 7}, {68, 8}, {200, 8}};
  int snores = 0;
  for (int t = 0; t <= 200; ++t) {
    Tick();
    snores += Requested(129);
    if (t == 60) { EXPECT_TRUE(Requested(129)); }
    for (const auto& f : faces)
      if (f[0] == t) { EXPECT_EQ(gPlayerFaceFrame, f[1]) << "tick " << t; }
    ASSERT_EQ(p.state, PLAYER_LYING) << "the held double tap keeps it lying";
  }
  EXPECT_EQ(snores, 1);
  EXPECT_NEAR(p.bodyLean, -1.53, 1e-3) << "flat on the back";

  // Letting go of the double tap, lying flat: it pushes along on the back.
  p.inDownDouble = 0;
  const double vx = p.velX;
  Tick();
  EXPECT_EQ(p.state, PLAYER_PRONE_MOVE);
  EXPECT_EQ(p.actionVarA, 1);
  EXPECT_EQ(p.actionTimer, 12) << "started at 11, its first-tick push skipped";
  EXPECT_NEAR(p.velX, vx - 18, 1e-9);
  // Its forward double tap is open at once.
  p.inForwardDouble = 1;
  Tick();
  EXPECT_EQ(p.state, PLAYER_SOMERSAULT);

  // Button 7 leaves the same way even with the double tap held.
  Reset();
  Enter(PLAYER_LYING);
  p.inDown = p.inDownDouble = 1;
  for (int t = 0; t < 12; ++t) Tick();
  p.inButton7 = 1;
  Until(PLAYER_LYING);
  EXPECT_EQ(p.state, PLAYER_PRONE_MOVE);

  // Off the ground after 30 ticks it gets up into a crouch that stands at once.
  Reset();
  Enter(PLAYER_LYING);
  p.inDown = p.inDownDouble = 1;
  p.onGround = 0;
  const int n = Until(PLAYER_LYING);
  EXPECT_EQ(n, 32);
  EXPECT_EQ(p.state, PLAYER_CROUCH);
  EXPECT_EQ(p.crouchCooldown, 15);
  EXPECT_EQ(p.frontUpperArmAngle, 0.5);
  EXPECT_EQ(p.backForearmAngle, 0.0);
  p.onGround = 1;
  Until(PLAYER_CROUCH, 40);
  EXPECT_EQ(p.state, PLAYER_FREE) << "stands although Down is held";
}

// ---- Through the player update ----

class LowStatesInTheUpdate : public ActionStateTest {
 protected:
  void SetUp() override {
    ActionStateTest::SetUp();
    savedWorld = gWorldWidth;
    gWorldWidth = 20000;
    ClearActions();
    gPlayerDownCount = 0;
    gThrowReady = 0;
    gExitCharge = 0;
    gPlayerGroundFrames = 0;
    p.age = 100;
    p.blinkTimer = 100;
    p.heldItemInHand = 0;
    p.posX = 5000;
    p.posY = gGroundY - 116 * 2.63;
    p.onGround = 1;
  }
  void TearDown() override {
    ClearActions();
    gWorldWidth = savedWorld;
    ActionStateTest::TearDown();
  }
  static void ClearActions() {
    gActUp = gActDown = gActLeft = gActRight = 0;
    gActButton1 = gActButton2 = gActButton3 = gActButton4 = gActButton5 = gActButton6 = gActButton7 = 0;
    gDoubleTapUp = gDoubleTapDown = gDoubleTapLeft = gDoubleTapRight = gDoubleTapButton6 = gDoubleTapButton7 = 0;
  }
  int savedWorld = 0;
};

TEST_F(LowStatesInTheUpdate, GroundTicksCountInARowWhileProne) {
  p.state = PLAYER_PRONE_MOVE;
  ClearPlayerActionCounters(p);
  gActDown = 1;
  for (int t = 1; t <= 40; ++t) {
    UpdatePlayer(p);
    ASSERT_EQ(p.state, PLAYER_PRONE_MOVE);
    ASSERT_EQ(p.onGround, 1);
    EXPECT_EQ(gPlayerGroundFrames, t);
  }
  // Off the ground the count starts again.
  p.posY = 100;
  p.onGround = 0;
  UpdatePlayer(p);
  EXPECT_EQ(gPlayerGroundFrames, 0);
  // Standing does not count.
  p.state = PLAYER_FREE;
  p.posY = gGroundY - 116 * 2.63;
  p.onGround = 1;
  gActDown = 0;
  UpdatePlayer(p);
  UpdatePlayer(p);
  EXPECT_EQ(gPlayerGroundFrames, 0);
  // The recall charge the tutorial reads is the recall level.
  gRecallLevel = 7;
  EXPECT_EQ(gItemRecallCharge, 7);
}

TEST_F(LowStatesInTheUpdate, DownCrouchesAndADownDoubleTapSlides) {
  gActDown = 1;
  UpdatePlayer(p);
  EXPECT_EQ(p.state, PLAYER_CROUCH);
  for (int t = 0; t < 9; ++t) UpdatePlayer(p);
  gDoubleTapDown = 1;
  UpdatePlayer(p);
  EXPECT_EQ(p.state, PLAYER_SLIDE);
  UpdatePlayer(p);
  EXPECT_GT(p.velX, 20) << "the dive forward";
}

}  // namespace
