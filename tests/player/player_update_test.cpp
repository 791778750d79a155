// The player's tick driven by the action flags, tick by tick: the jump's
// pause, lift and impulse, the speed caps, the exit gate at its edges and at
// the start of a stage, the throw window of a right answer, the knock-down,
// Button 7's focus, the world wrap of the ground offset, and input the player
// can give in any state without reaching a missing handler.
#include "player/player_update.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "core/action_input.h"
#include "core/sound_effects.h"
#include "frame/startup.h"
#include "kit/kit.h"
#include "player/player_motion.h"
#include "player/player_voice.h"
#include "quiz/quiz_state.h"
#include "world/camera_pan_shake.h"
#include "world/round_world.h"
#include "world/talk_balloons.h"

namespace {

// The body's height over the ground line scales by 2.63 with this draw scale.
constexpr double kGroundScale = 2.63;
constexpr int kWorld = 2000;

void ClearActions() {
  gActUp = gActDown = gActLeft = gActRight = 0;
  gActButton1 = gActButton2 = gActButton3 = gActButton4 = gActButton5 = gActButton6 = gActButton7 = 0;
  gDoubleTapUp = gDoubleTapDown = gDoubleTapLeft = gDoubleTapRight = gDoubleTapButton6 = gDoubleTapButton7 = 0;
}

class PlayerUpdate : public testing::Test {
 protected:
  void SetUp() override {
    if (!DxLib_IsInit()) {
      KitSetHeadless(TRUE);
      ASSERT_EQ(DxLib_Init(), 0);
    }
    savedVolume = gSeVolume;
    savedWorld = gWorldWidth;
    gSeVolume = 80;
    gWorldWidth = kWorld;
    Quiet();
    ClearActions();
    gPlayerDownCount = 0;
    gThrowReady = 0;
    gThrowStance = STANCE_NONE;
    gThrowStanceTimer = 0;
    gPowerGauge = 0;
    gPowerMode = 0;
    gExitCharge = 0;
    gFocusLevel = 0;
    gRecallLevel = 0;
    gButton7HeldFrames = 0;
    gLowMoveCounter = 0;
    gCameraWobble = 0;
    gHealReserve = 0;
    gHealReserveMax = 150;
    gPushVelX = gPushVelY = 0;
    gSelHeldItem = 0;
    gSelShoes = 0;
    gShakeStrength = 0;
    gHypeMeter = 0;
    player.drawScale = 1.0;
    player.baseScale = 1.0;
    player.age = 100;
    player.blinkTimer = 100;
    player.swayDir = 1;
    Stand(1000);
  }
  void TearDown() override {
    ClearActions();
    ControlTalkBalloons(TALK_BALLOONS_CLEAR, nullptr, nullptr, nullptr, 0, 0, 0, -1);
    gSeVolume = savedVolume;
    gWorldWidth = savedWorld;
    gPlayerDownCount = 0;
    gThrowReady = 0;
    gExitCharge = 0;
    Quiet();
  }
  static void Quiet() {
    gSoundFirstCall = 0;
    std::memset(gSoundPlayRequest, 0, sizeof gSoundPlayRequest);
  }
  static bool Requested(int id) { return gSoundPlayRequest[id] == 1; }
  // The y at which a standing body leaves the ground.
  static double StandY() { return gGroundY - 116 * kGroundScale; }
  void Stand(double x) {
    player.posX = x;
    player.posY = StandY();
    player.velX = player.velY = 0;
    player.onGround = 1;
  }
  void Fly(double x) {
    player.posX = x;
    player.posY = 200;
    player.velX = player.velY = 0;
    player.onGround = 0;
  }
  void Tick() { UpdatePlayer(player); }

  PlayerObject player;
  int savedVolume = 0;
  int savedWorld = 0;
};

TEST_F(PlayerUpdate, JumpWaitsFourTicksThenLiftsAndLeavesWithTheImpulse) {
  gActUp = 1;
  // Held on the ground: no lift for four ticks (gravity alone pulls 0.24),
  // then 0.75 per tick against it.
  const double gravityOnly = 0.24;
  const double lifted = -0.75 + (8 + 0.75) * 0.03;
  for (int t = 1; t <= 6; ++t) {
    player.posY = StandY();
    player.velY = 0;
    Tick();
    EXPECT_EQ(player.onGround, 1) << "tick " << t;
    EXPECT_NEAR(player.velY, t <= 4 ? gravityOnly : lifted, 1e-9) << "tick " << t;
  }
  // Rising past the take-off line with Up held adds the jump's impulse.
  player.posY = StandY() - 1;
  player.velY = 0;
  Tick();
  EXPECT_EQ(player.onGround, 0);
  EXPECT_NEAR(player.velY, lifted - 12, 1e-9);
  // In the air the lift pauses four more ticks, then comes back.
  for (int t = 1; t <= 5; ++t) {
    player.posY = 200;
    player.velY = 0;
    Tick();
    EXPECT_NEAR(player.velY, t <= 4 ? gravityOnly : lifted, 1e-9) << "air tick " << t;
  }
}

TEST_F(PlayerUpdate, NoInputMovesTheBodyForTheFirstTwentyTicks) {
  player.age = 0;
  gActUp = gActRight = 1;
  for (int t = 0; t < 21; ++t) {
    Fly(1000);
    Tick();
    EXPECT_NEAR(player.velX, 0.0, 1e-12) << "tick " << t;
  }
  Fly(1000);
  Tick();
  EXPECT_GT(player.velX, 0.5) << "the 22nd tick takes the input";
}

TEST_F(PlayerUpdate, SpeedCapDropsWhenTwoDirectionsAreHeld) {
  struct Case {
    int up;
    double expected;  // velX after a tick from 10 with Right held (+0.75), capped, then drag
  } cases[] = {
      {0, (10.75 - (2.75 * 0.12 + 0.2)) * 0.97},  // one direction: cap 8
      {1, (10.75 - (5.15 * 0.12 + 0.2)) * 0.97},  // Up and Right: cap 5.6
  };
  for (const Case& c : cases) {
    Fly(1000);
    player.velX = 10;
    gActRight = 1;
    gActUp = c.up;
    Tick();
    EXPECT_NEAR(player.velX, c.expected, 1e-9) << "up " << c.up;
  }
}

TEST_F(PlayerUpdate, ExitGateChargesToOffset306AndLiftsTheGroundTo307) {
  struct Case {
    int offset;
    int charge;     // after one tick from 100 with Down held
    double pushX;   // how far the gate's hold moved the sunk body
  } cases[] = {
      {300, 101, (257 - 300) * 0.25},
      {306, 101, (257 - 306) * 0.25},
      {307, 99, (257 - 307) * 0.25},  // outside the gate, the lift still holds it
      {308, 99, 0.0},
  };
  for (const Case& c : cases) {
    player.age = 0;  // Down charges the gate but starts no crouch
    Stand(c.offset + kWorld);
    player.posY = StandY() + 200;  // sunk below the ground line
    gExitCharge = 100;
    gActDown = 1;
    Tick();
    EXPECT_EQ(gGroundOffset, c.offset);
    EXPECT_EQ(gExitCharge, c.charge) << "offset " << c.offset;
    EXPECT_NEAR(player.posX - (c.offset + kWorld), c.pushX, 1e-9) << "offset " << c.offset;
  }
  // At 308 the unlifted ground pulls the sunk body up by a fifth.
  EXPECT_NEAR(player.posY, StandY() + 160, 1e-9);
}

TEST_F(PlayerUpdate, ExitGateRumblesOnceAtTwentyOneWhileCharging) {
  Stand(200);
  player.age = 0;
  gExitCharge = 19;
  gActDown = 1;
  Tick();
  EXPECT_EQ(gExitCharge, 20);
  EXPECT_FALSE(Requested(68));
  Tick();
  EXPECT_EQ(gExitCharge, 21);
  EXPECT_TRUE(Requested(68));
  EXPECT_DOUBLE_EQ(gShakeStrength, 0.3);
}

TEST_F(PlayerUpdate, StageStartsInTheGateRunningTheChargeDownAndDownLeaves) {
  ResetPlayerForStage(player);
  ASSERT_EQ(gExitCharge, 150);
  Tick();
  EXPECT_EQ(gExitCharge, 149) << "the body rises from below the screen, not yet on the ground";
  EXPECT_EQ(player.onGround, 1) << "the first tick counts as a landing";
  int rumbleAt = -1, soundAt = -1;
  for (int t = 2; t <= 150; ++t) {
    Quiet();
    gShakeStrength = 0;
    Tick();
    if (Requested(68)) soundAt = gExitCharge;
    if (gShakeStrength == 0.2) rumbleAt = gExitCharge;
  }
  EXPECT_EQ(gExitCharge, 0);
  EXPECT_EQ(soundAt, 24);
  EXPECT_EQ(rumbleAt, 20);
  EXPECT_LT(std::fabs(player.posY - StandY()), 2.0) << "risen onto the ground line";

  // Holding Down from the start raises the charge past 150 on the third tick.
  ResetPlayerForStage(player);
  gActDown = 1;
  Tick();
  Tick();
  EXPECT_EQ(gExitCharge, 150);
  Tick();
  EXPECT_GT(gExitCharge, 150);
}

TEST_F(PlayerUpdate, RightAnswerStartsTheFlashShotTheSameTick) {
  gThrowReady = 1;
  player.actionVarD = 5;
  Tick();
  EXPECT_EQ(player.state, PLAYER_FLASH_SHOT);
  EXPECT_EQ(player.flashSide, 1);
  EXPECT_EQ(gThrowReady, 0) << "the answer is taken";
  EXPECT_EQ(gThrowStance, STANCE_NONE);
  EXPECT_EQ(player.actionVarD, 0);
  EXPECT_EQ(player.actionTimer, 1) << "cleared on entry, counted at the end of the tick";
}

TEST_F(PlayerUpdate, FullGaugeWithBackTurnsTheAnswerIntoThePowerSpecial) {
  gPowerGauge = 100;
  gActLeft = 1;  // Back while facing right
  gThrowReady = 1;
  Tick();
  EXPECT_EQ(player.state, PLAYER_POWER_WIND_UP) << "its entry tick has run";
  EXPECT_EQ(gPowerGauge, 0);
  EXPECT_EQ(gThrowStance, STANCE_NONE);
}

TEST_F(PlayerUpdate, ABusyPlayerKeepsTheWindowOpenUntilItCanThrow) {
  player.state = PLAYER_SPECIAL_MOVE;
  gThrowReady = 1;
  Tick();
  EXPECT_EQ(player.state, PLAYER_SPECIAL_MOVE);
  EXPECT_EQ(gThrowStance, STANCE_OPEN);
  EXPECT_EQ(gThrowStanceTimer, 29);
  EXPECT_EQ(gThrowReady, 1) << "not taken yet";
  gThrowReady = 0;
  for (int t = 0; t < 10; ++t) Tick();
  EXPECT_EQ(gThrowStanceTimer, 19);
  player.state = PLAYER_FREE;
  Tick();
  EXPECT_EQ(player.state, PLAYER_FLASH_SHOT);

  // Left too long, the window closes.
  player.state = PLAYER_SPECIAL_MOVE;
  gThrowReady = 1;
  Tick();
  gThrowReady = 0;
  for (int t = 0; t < 29; ++t) Tick();
  EXPECT_EQ(gThrowStance, STANCE_NONE);
  player.state = PLAYER_FREE;
  Tick();
  EXPECT_EQ(player.state, PLAYER_FREE);
}

TEST_F(PlayerUpdate, HeldItemsTakeTheAnswerTheirOwnWay) {
  struct Case {
    int kind;
    int charge;  // chargeFrames before; above 16 the window opens charged
    int stateBefore;
    int stateAfter;
    int uses;    // itemUseCount after
    int sound;   // 0 none
  } cases[] = {
      {HELD_BURST_GUN, 0, PLAYER_FREE, PLAYER_FLASH_SHOT, 0, 0},
      {HELD_DOLL_GUN, 0, PLAYER_FREE, PLAYER_USE_ITEM, 1, 0},   // the answer fires the doll gun
      {HELD_DOLL_GUN, 0, PLAYER_SPECIAL_MOVE, PLAYER_SPECIAL_MOVE, 1, 0},  // used up even while busy
      {HELD_SWORD, 17, PLAYER_FREE, PLAYER_SWORD_SPECIAL, 0, 70},
      {HELD_SWORD, 0, PLAYER_FREE, PLAYER_FLASH_SHOT, 0, 0},
      {HELD_TOSS_GUN, 17, PLAYER_FREE, PLAYER_USE_ITEM, 1, 0},
      {HELD_TOSS_GUN, 0, PLAYER_FREE, PLAYER_FLASH_SHOT, 0, 0},
      {HELD_LASER, 0, PLAYER_USE_ITEM, PLAYER_USE_ITEM, 0, 0},  // Button 6 held: the back-hand blast
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " charge " << c.charge << " state " << c.stateBefore);
    Quiet();
    Stand(1000);
    player.itemParam[0][0] = c.kind;
    player.heldItemInHand = 1;
    player.chargeFrames = c.charge;
    player.state = c.stateBefore;
    player.itemUseCount = 0;
    player.actionVarC = 0;
    gAmmoLeft = 6;
    gActButton6 = c.kind == HELD_LASER ? 1 : 0;
    gThrowStance = STANCE_NONE;
    gThrowStanceTimer = 0;
    gThrowReady = 1;
    Tick();
    EXPECT_EQ(player.state, c.stateAfter);
    EXPECT_EQ(player.itemUseCount, c.uses);
    EXPECT_EQ(gThrowStance, STANCE_NONE) << "every way ends the window";
    if (c.sound > 0) { EXPECT_TRUE(Requested(c.sound)); }
    if (c.kind == HELD_DOLL_GUN) { EXPECT_EQ(gAmmoLeft, 0); }
    if (c.kind == HELD_LASER) {
      // Requested, and taken up by the laser's own script in the same tick: the hand starts to rise.
      EXPECT_EQ(player.actionVarC, 2);
      EXPECT_TRUE(Requested(117) || Requested(118));
    }
  }
}

TEST_F(PlayerUpdate, TheSwordChargesWhileAnAnswerButtonIsHeld) {
  player.itemParam[0][0] = HELD_SWORD;
  player.heldItemInHand = 1;
  player.age = 0;  // no swing from the held button
  gActButton2 = 1;
  for (int t = 0; t < 25; ++t) Tick();
  EXPECT_EQ(player.chargeFrames, 20) << "held, it charges to 20";
  EXPECT_GT(gSoundLoopLevel[103], 0.0) << "with its hum";
  gActButton2 = 0;
  for (int t = 0; t < 5; ++t) Tick();
  EXPECT_EQ(player.chargeFrames, 15);
  player.state = PLAYER_SWORD_SPECIAL;
  for (int t = 0; t < 20; ++t) Tick();
  EXPECT_EQ(player.chargeFrames, 30) << "its special charges it to 30";
}

TEST_F(PlayerUpdate, LyingDownARightAnswerHealsInstead) {
  player.state = PLAYER_LYING;
  gHealReserve = 148;
  gThrowReady = 1;
  Tick();
  EXPECT_EQ(player.state, PLAYER_LYING);
  EXPECT_EQ(gHealReserve, 150) << "clamped to the cap";
  EXPECT_EQ(gThrowReady, 0);
  EXPECT_EQ(gThrowStance, STANCE_NONE);
  EXPECT_EQ(player.powerUpFrame, 20) << "the sparkles start";
}

TEST_F(PlayerUpdate, KnockedDownThePlayerIgnoresInputAndItsEyesClose) {
  gActUp = gActDown = gActLeft = gActRight = 1;
  gActButton1 = gActButton2 = gActButton3 = gActButton4 = gActButton5 = gActButton6 = gActButton7 = 1;
  gDoubleTapUp = gDoubleTapDown = gDoubleTapLeft = gDoubleTapRight = gDoubleTapButton6 = gDoubleTapButton7 = 1;
  gPlayerDownCount = 1;
  player.blinkTimer = 0;
  gPlayerFaceFrame = 0;
  const int faces[] = {4, 4, 5, 5, 6, 6, 6};
  for (int t = 0; t < 7; ++t) {
    Tick();
    EXPECT_EQ(gPlayerFaceFrame, faces[t]) << "tick " << t;
    EXPECT_EQ(player.inUp + player.inDown + player.inLeft + player.inRight + player.inButton6 + player.inButton7 +
                  player.inRightDouble + player.inButton7Double + player.inBack + player.inForward,
              0);
    EXPECT_EQ(player.state, PLAYER_KNOCKED_OUT);
    if (t == 0) { EXPECT_TRUE(Requested(53)); }
  }
  EXPECT_EQ(gPlayerDownCount, 8);
}

TEST_F(PlayerUpdate, FocusReachesItsTopAfterFortyFiveTicksOfButton7InTheCrouch) {
  player.state = PLAYER_CROUCH;
  player.actionTimer = 100;  // past the tick that lets Button 7 start a kick from the crouch
  gActDown = 1;              // the crouch holds while Down is held
  gActButton7 = 1;
  for (int t = 1; t <= 44; ++t) Tick();
  EXPECT_EQ(gFocusLevel, 34);
  EXPECT_EQ(gPlayerFaceFrame, 5) << "the eyes close while focusing";
  Tick();
  EXPECT_EQ(gFocusLevel, 35);
  Tick();
  EXPECT_EQ(gFocusLevel, 35);
  EXPECT_EQ(player.state, PLAYER_CROUCH);
  gActButton7 = 0;
  Tick();
  EXPECT_EQ(gFocusLevel, 33);
}

TEST_F(PlayerUpdate, GroundOffsetStaysInsideOneTurnOfTheWorld) {
  struct Case {
    double x;
    int width;
    int offset;
  } cases[] = {
      {-0.5, kWorld, kWorld - 1},  // just left of the seam
      {-1.0, kWorld, kWorld - 1},
      {0.0, kWorld, 0},
      {kWorld, kWorld, 0},
      {kWorld - 0.25, kWorld, kWorld - 1},
      {3 * kWorld + 17.9, kWorld, 17},
      {-3.0 * kWorld - 17.5, kWorld, kWorld - 18},
      {150.0, 0, 0},  // no world width yet
      {-150.0, -5, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(WrapGroundOffset(c.x, c.width), c.offset) << c.x << " in " << c.width;
  for (double x : {1e15, -1e15, 1e300, -1e300}) {
    const int offset = WrapGroundOffset(x, 720);
    EXPECT_GE(offset, 0) << x;
    EXPECT_LT(offset, 720) << x;
  }
  EXPECT_EQ(WrapGroundOffset(std::numeric_limits<double>::quiet_NaN(), 720), 0);
  EXPECT_EQ(WrapGroundOffset(std::numeric_limits<double>::infinity(), 720), 0);

  // The update itself with the seam's neighbour and with no width at all.
  Stand(-0.5);
  Tick();
  EXPECT_EQ(gGroundOffset, kWorld - 1);
  gWorldWidth = 0;
  Stand(-0.5);
  Tick();
  EXPECT_EQ(gGroundOffset, 0);
}

TEST_F(PlayerUpdate, AnyInputInAnyStateEndsInADefinedState) {
  // Every state number the dispatch knows, its neighbours, and numbers no
  // state uses; each with every button at once, both sides held, and double
  // taps; some far outside the world on either side.
  const int states[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,   9,   10,  11,  12,  13,  14,  15,  16,   19,
                        20, 25, 29, 30, 33, 36, 37, 39, 40,  99,  100, 101, 110, 111, 112, 113, 199, 200,
                        201, 299, 300, 301, 302, 999, -1, -7};
  const double places[] = {1000, -1e9, 1e9};
  for (int state : states) {
    for (double x : places) {
      Stand(x);
      player.state = state;
      player.actionPhase = 3;
      gActUp = gActDown = gActLeft = gActRight = 1;
      gActButton1 = gActButton2 = gActButton3 = gActButton4 = gActButton6 = gActButton7 = 1;
      gDoubleTapUp = gDoubleTapDown = gDoubleTapLeft = gDoubleTapRight = gDoubleTapButton6 = gDoubleTapButton7 = 1;
      for (int t = 0; t < 3; ++t) Tick();
      EXPECT_GE(gGroundOffset, 0) << state;
      EXPECT_LT(gGroundOffset, kWorld) << state;
      EXPECT_TRUE(std::isfinite(player.posY) && std::isfinite(player.velX)) << state;
    }
  }
}

TEST_F(PlayerUpdate, TheViewLeadsAheadAndAnOrdinaryItemSlowsTheAnswerCharge) {
  gCameraX = 0;
  Stand(2000);
  Tick();
  EXPECT_NEAR(gCameraX, (300 + 2000 - 960) * 0.02, 1e-6);

  player.heldItemInHand = 1;
  gActButton6 = 1;
  player.age = 0;  // the button starts no item use here
  Tick();
  EXPECT_EQ(gAnswerChargeRate, 10);
  gActButton6 = 0;
  Tick();
  EXPECT_EQ(gAnswerChargeRate, 17);
}

}  // namespace

namespace {

// Button 6 mashed, held through reloads, released mid-burst, with double taps
// and right answers thrown in, for every kind of held item and kinds the
// catalog could name by mistake: the magazine never goes below empty or
// above what a load gives, and the player stays in a state it knows.
class PlayerUpdateMashed : public PlayerUpdate {};

TEST_F(PlayerUpdateMashed, ButtonSixMashedWithEveryHeldItemKind) {
  for (int kind : {0, 2, 5, 1, 3, 4, 7, 10, -3, 99999}) {
    SCOPED_TRACE(kind);
    Stand(1000);
    player.state = PLAYER_FREE;
    ClearPlayerActionCounters(player);
    player.itemUseCount = 0;
    player.heldItemInHand = 1;
    player.itemParam[0][0] = kind;
    gMagazineSize = kind == HELD_BURST_GUN ? 8 : 6;
    gAmmoLeft = gMagazineSize;
    unsigned seed = 12345u + unsigned(kind);
    auto next = [&seed](unsigned n) {
      seed = seed * 1103515245u + 12345u;
      return (seed >> 16) % n;
    };
    for (int t = 0; t < 1500; ++t) {
      ClearActions();
      const unsigned mode = (t / 90) % 4;  // held, mashed, double-tap held, released
      if (mode == 0) gActButton6 = 1;
      if (mode == 1) gActButton6 = next(2);
      if (mode == 2) gActButton6 = gDoubleTapButton6 = 1;
      if (next(40) == 0) gDoubleTapRight = 1;
      if (next(200) == 0) gThrowReady = 1;
      if (next(50) == 0) Stand(player.posX);
      Tick();
      gThrowReady = 0;
      ASSERT_GE(gAmmoLeft, 0) << "tick " << t;
      ASSERT_LE(gAmmoLeft, std::max(gMagazineSize, 5)) << "tick " << t;
      ASSERT_TRUE(std::isfinite(player.aimAngle) && std::isfinite(player.bodyLean)) << "tick " << t;
      ASSERT_TRUE(player.aimAngle >= -2.4 && player.aimAngle <= 2.4) << "tick " << t;
    }
  }
}

}  // namespace
