// The special move's entries and phases tick by tick: the first push in the
// air or none on the ground, the air turn and the air dash its recovery picks,
// the forward turn of Down toward the facing, the kick cancel, the back-arm
// strike and the rising spin with their boxes, and what losing arms takes away.
#include "player/turning_move_state.h"

#include <cmath>

#include "player_scene.h"

namespace {

constexpr double kTwoPi = 6.2831853071;

// The burst gun put in the hand here counts as a heavy item in the kick-cancel and rising-spin
// tests; a test that needs another kind overwrites itemParam[0][0] and keeps the rest.
class SpecialMove : public MoveStateTest {
 protected:
  void SetUp() override {
    MoveStateTest::SetUp();
    p.itemParam[0][0] = HELD_BURST_GUN;
    p.heldItemInHand = 1;
  }
  // Runs the handler until the state or the phase changes; the ticks taken.
  int RunPhase(int limit = 200) {
    // The phase is read before the first tick, so a handover in that very tick already ends the
    // run.
    const int phase = p.actionPhase;
    for (int i = 1; i <= limit; ++i) {
      Tick(UpdatePlayerSpecialMoveState);
      if (p.state != PLAYER_SPECIAL_MOVE || p.actionPhase != phase) return i;
    }
    // A change on the last allowed tick returns the same number, so callers check actionPhase
    // afterwards instead of relying on the count.
    return limit;
  }
  std::vector<SpawnedBox> BoxesOf(int subKind) {
    std::vector<SpawnedBox> out;
    for (const SpawnedBox& b : Boxes()) {
      if (b.subKind == subKind) out.push_back(b);
    }
    return out;
  }
};

TEST_F(SpecialMove, FirstTickTurnsInTheAirWithAPushBackOrWindsUpOnTheGround) {
  for (int facing : {1, -1}) {
    p.facing = facing;
    // Each entry starts from rest, so velX afterwards is just what the first call added: -5.5 in
    // the air for facing 1, +5.5 for facing -1.
    p.velX = 0;
    p.onGround = 0;
    Enter(PLAYER_SPECIAL_MOVE);
    UpdatePlayerSpecialMoveState(p);
    EXPECT_EQ(p.actionPhase, 1);
    EXPECT_DOUBLE_EQ(p.velX, -5.5 * facing);
    EXPECT_EQ(p.stateStarted, 1);
    EXPECT_EQ(gPlayerMoveSerial, 1);

    p.velX = 0;
    p.onGround = 1;
    Enter(PLAYER_SPECIAL_MOVE);
    UpdatePlayerSpecialMoveState(p);
    EXPECT_EQ(p.actionPhase, 3);
    EXPECT_DOUBLE_EQ(p.velX, 0.5 * facing);  // the wind-up's own nudge, no push back
  }
}

TEST_F(SpecialMove, AirTurnFlipsTheFacingAndItsRecoveryPicksTheDash) {
  struct Case {
    bool forwardTap;
    bool backTap;
    int state;
  };
  const Case cases[] = {{false, false, PLAYER_FREE},
                        {true, false, PLAYER_AIR_DASH_FORWARD},
                        {false, true, PLAYER_AIR_DASH_BACK},
                        {true, true, PLAYER_AIR_DASH_BACK}};  // back wins
  for (const Case& c : cases) {
    p.facing = 1;
    p.onGround = 0;
    p.velX = 0;
    p.bodyLean = 0;
    Enter(PLAYER_SPECIAL_MOVE);
    UpdatePlayerSpecialMoveState(p);
    // The handler was called directly, so the timer is stepped by hand before RunPhase goes on
    // through the turn.
    p.actionTimer += 1;
    RunPhase();
    ASSERT_EQ(p.actionPhase, 2);
    EXPECT_EQ(p.facing, -1);
    // The taps are set once the recovery phase has been reached, which shows that the dash is
    // picked there and not at the start of the turn.
    p.inForwardDouble = c.forwardTap;
    p.inBackDouble = c.backTap;
    // A non-zero start value lets the checks below tell taps that were dropped from taps that were
    // left alone.
    gTapCount[0] = gTapCount[1] = 206;
    int ticks = 0;
    while (p.state == PLAYER_SPECIAL_MOVE && ticks < 200) {
      UpdatePlayerSpecialMoveState(p);
      ++ticks;
      // The timer moves on only while the state lasts, so the 5 checked after a dash is the value
      // the handover itself wrote, without an extra step on top.
      if (p.state == PLAYER_SPECIAL_MOVE) p.actionTimer += 1;
    }
    EXPECT_EQ(p.state, c.state);
    EXPECT_GT(ticks, 5);
    if (c.state == PLAYER_FREE) {
      EXPECT_EQ(p.actionPhase, 0);
      EXPECT_EQ(gTapCount[0], 206);
    } else {
      // The dash starts in its wind-up, five ticks on, with the Up and Down taps dropped.
      EXPECT_EQ(p.actionPhase, 1);
      EXPECT_EQ(p.actionTimer, 5);
      EXPECT_EQ(gTapCount[0], 0);
      EXPECT_EQ(gTapCount[1], 0);
    }
  }
}

TEST_F(SpecialMove, AirTurnWithDownAndAButton7DoubleTapDivesAtOnce) {
  p.onGround = 0;
  // Starts in the air turn, phase 1, with the timer at 2; a single call must then switch to the
  // dive and set its phase and timer.
  Enter(PLAYER_SPECIAL_MOVE, 1, 2);
  p.inDown = 1;
  p.inButton7Double = 1;
  UpdatePlayerSpecialMoveState(p);
  EXPECT_EQ(p.state, PLAYER_DIVE_KICK);
  EXPECT_EQ(p.actionPhase, 2);
  EXPECT_EQ(p.actionTimer, 0);
}

TEST_F(SpecialMove, DownTowardTheFacingTurnsForwardOnlyWithTheBackArm) {
  struct Case {
    int facing;
    bool downForward;
    bool backArm;
    int phase;
    int facingAfter;
  };
  // Phase 4 is the ordinary turn, which flips the facing; phase 6 is the forward one, which ends
  // with the facing unchanged. The last row holds the same keys as the second, but without the
  // back arm it falls back to phase 4.
  const Case cases[] = {{1, false, true, 4, -1},  {1, true, true, 6, 1},   {-1, true, true, 6, -1},
                        {-1, false, true, 4, 1}, {1, true, false, 4, -1}};
  for (const Case& c : cases) {
    p.facing = c.facing;
    p.onGround = 1;
    p.velX = 0;
    p.bodyLean = 0;
    p.backArmOn = c.backArm;
    p.inDown = c.downForward;
    // Toward the facing means Right for facing 1 and Left for facing -1, so the third row holds
    // Down and Left and must still face -1 in phase 6.
    p.inRight = c.downForward && c.facing == 1;
    p.inLeft = c.downForward && c.facing == -1;
    Enter(PLAYER_SPECIAL_MOVE, 3);
    RunPhase();
    EXPECT_EQ(p.actionPhase, c.phase) << "facing " << c.facing << " forward " << c.downForward;
    EXPECT_EQ(p.facing, c.facingAfter);
    // Multiplying by the facing makes a backward lean negative on both sides: -0.2 at facing 1 and
    // 0.2 at facing -1 both give -0.2.
    if (c.phase == 6) { EXPECT_LT(p.bodyLean * c.facing, 0); }  // leaning back into the strike
  }
}

TEST_F(SpecialMove, KickCancelEarlyInTheTurnThrowsOnlyAHeavyItem) {
  struct Case {
    const char* what;
    int kind;
    int powerMode;
    bool arms;
    int t;
    int state;
    bool thrown;
  };
  // Each later row changes one input of the first, so a failure points at that condition: the
  // kind, the power mode, the tick or the arms.
  const Case cases[] = {
      {"heavy item thrown", HELD_BURST_GUN, 0, true, 2, PLAYER_KICK, true},
      {"light item kept", HELD_TRIPLE_GUN, 0, true, 2, PLAYER_KICK, false},
      {"power mode keeps it", HELD_BURST_GUN, 6, true, 2, PLAYER_KICK, false},
      {"sword kept, kick phase 9", HELD_SWORD, 0, true, 2, PLAYER_KICK, false},
      {"too late", HELD_BURST_GUN, 0, true, 5, PLAYER_SPECIAL_MOVE, false},
      {"no arms, no cancel", HELD_BURST_GUN, 0, false, 2, PLAYER_SPECIAL_MOVE, false},
  };
  for (const Case& c : cases) {
    // Clears what the previous row left behind, so an item thrown there is not counted again here.
    ProcessActors(ACTORS_RESET);
    p.itemParam[0][0] = c.kind;
    gPowerMode = c.powerMode;
    p.heldItemInHand = 1;
    p.frontArmOn = p.backArmOn = c.arms;
    p.onGround = 1;
    p.inButton7Double = 1;
    Enter(PLAYER_SPECIAL_MOVE, 4, c.t);
    // Drops earlier sound requests, so sound 45 can only come from the call below.
    Quiet();
    UpdatePlayerSpecialMoveState(p);
    EXPECT_EQ(p.state, c.state) << c.what;
    EXPECT_EQ(CountObjects(OBJECT_THROWN_ITEM), c.thrown ? 1 : 0) << c.what;
    EXPECT_EQ(p.heldItemInHand, c.thrown ? 0 : 1) << c.what;
    if (c.state == PLAYER_KICK) {
      EXPECT_TRUE(Requested(45)) << c.what;
      EXPECT_EQ(p.actionPhase, c.kind == HELD_SWORD ? 9 : 1) << c.what;
    }
  }
  gPowerMode = 0;
}

TEST_F(SpecialMove, BackArmStrikeSwingsTheArmRoundAndHitsAtTickThree) {
  for (bool backArm : {true, false}) {
    ProcessActors(ACTORS_RESET);
    p.backArmOn = backArm;
    p.onGround = 1;
    p.posX = 1000;
    p.posY = 300;
    p.velX = 0;
    p.backUpperArmAngle = -0.3;
    Enter(PLAYER_SPECIAL_MOVE, 6);
    Tick(UpdatePlayerSpecialMoveState);  // t 0
    const double before = p.backUpperArmAngle;
    Tick(UpdatePlayerSpecialMoveState);  // t 1: a full turn backward, then one ease toward -0.3
    // The 1.5 leaves room for the ease that follows the full turn. With before at -0.3 the angle
    // must be under -0.3 - 6.28 + 1.5, about -5.08, which easing alone would not reach.
    EXPECT_LT(p.backUpperArmAngle, before - kTwoPi + 1.5);
    Tick(UpdatePlayerSpecialMoveState);  // t 2
    EXPECT_TRUE(BoxesOf(0).empty());
    // Position and speed are taken before the striking tick, because the box is expected relative
    // to where the figure stood when that tick began.
    const double x = p.posX;
    const double velX = p.velX;
    Quiet();
    Tick(UpdatePlayerSpecialMoveState);  // t 3
    const std::vector<SpawnedBox> boxes = BoxesOf(0);
    EXPECT_EQ(Requested(45), backArm);
    ASSERT_EQ(boxes.size(), backArm ? 1u : 0u);
    if (backArm) {
      EXPECT_DOUBLE_EQ(boxes[0].x, x + 155);
      EXPECT_DOUBLE_EQ(boxes[0].y, 300 - 120);
      // The box carries part of the figure's speed: a velX of 4 would give 15 + 0.75 * 4 * 0.85 =
      // 17.55.
      EXPECT_NEAR(boxes[0].vx, 15 + 0.75 * velX * 0.85, 1e-9);
    }
    int ticks = 0;
    while (p.state == PLAYER_SPECIAL_MOVE && ticks < 300) {
      Tick(UpdatePlayerSpecialMoveState);
      ++ticks;
    }
    // The strike runs to the same end with or without the back arm; a lost arm costs only the
    // sound and the box.
    EXPECT_EQ(p.state, PLAYER_FREE);
    EXPECT_DOUBLE_EQ(p.squat, -40);
  }
}

TEST_F(SpecialMove, RisingSpinThrowsAHeavyItemStrikesAndSlidesOut) {
  struct Case {
    const char* what;
    int kind;
    bool frontArm;
    bool backArm;
    int windUpBoxes;  // sub-kind 7 at t 1 of the wind-up
    int spinBoxes;    // boxes of the spin
    bool thrown;
  };
  // The two box counts are added up at the end, so a light item gives 1 + 3 = 4 and a thrown one 1
  // + 2 = 3. With the back arm lost the item is still thrown, but the spin leaves no box.
  const Case cases[] = {
      {"heavy item, both arms", HELD_BURST_GUN, true, true, 1, 2, true},
      {"light item strikes with it too", HELD_TRIPLE_GUN, true, true, 1, 3, false},
      {"sword strikes wide", HELD_SWORD, true, true, 1, 3, false},
      {"back arm lost", HELD_BURST_GUN, true, false, 1, 0, true},
      {"both arms lost", HELD_BURST_GUN, false, false, 0, 0, false},
  };
  for (const Case& c : cases) {
    ProcessActors(ACTORS_RESET);
    p.itemParam[0][0] = c.kind;
    p.frontArmOn = c.frontArm;
    p.backArmOn = c.backArm;
    p.heldItemInHand = c.frontArm ? 1 : 0;
    p.onGround = 1;
    p.facing = 1;
    p.velY = 0;
    Enter(PLAYER_SPECIAL_MOVE, 7);
    RunPhase();
    ASSERT_EQ(p.actionPhase, 8) << c.what;
    EXPECT_EQ(CountObjects(OBJECT_THROWN_ITEM), c.thrown ? 1 : 0) << c.what;
    // The spin runs in the tick the wind-up hands over, so its first box is here too.
    int boxes = static_cast<int>(Boxes().size());
    EXPECT_EQ(p.facing, -1) << c.what;  // the rising turn
    int ticks = 0;
    bool invulnerableEarly = true;
    while (p.state == PLAYER_SPECIAL_MOVE && ticks < 300) {
      // The objects are cleared before each tick so that a box living for several ticks is added
      // to the sum once.
      ProcessActors(ACTORS_RESET);
      // Cleared before each tick, so the handler has to set it again every time during the first
      // five ticks of the spin.
      p.invulnerable = 0;
      const int t = p.actionTimer;
      Tick(UpdatePlayerSpecialMoveState);
      if (t < 5 && !p.invulnerable) invulnerableEarly = false;
      boxes += static_cast<int>(Boxes().size());
      ++ticks;
    }
    EXPECT_TRUE(invulnerableEarly) << c.what;
    EXPECT_EQ(boxes, c.windUpBoxes + c.spinBoxes) << c.what;
    EXPECT_EQ(p.state, PLAYER_SLIDE) << c.what;
    EXPECT_EQ(p.actionVarA, 1);
    EXPECT_EQ(p.actionTimer, 11);
    EXPECT_EQ(gTapCount[1], 201) << "the slide starts with Down double-tapped and held";
  }
}

TEST_F(SpecialMove, PowerGunFormFiresTwoShotsAndPlaysTheStrongHitSoundOnce) {
  gPowerMode = 6;
  p.itemParam[0][0] = 6;
  p.onGround = 0;
  p.posX = 1000;
  p.posY = 300;
  p.velX = p.velY = 0;
  Enter(PLAYER_SPECIAL_MOVE, 8);
  p.actionVarA = 1;
  const int frames[] = {0, 0, 1, 2, 3};
  for (int t = 0; t <= 3; ++t) {
    // Keeps the figure at x 1000 without drift, since the shot positions below are worked out from
    // that point.
    p.velX = p.velY = 0;
    Tick(UpdatePlayerSpecialMoveState);
    EXPECT_EQ(gHeldItemFrame, frames[t]) << "t " << t;
  }
  std::vector<SpawnedBox> shots = BoxesOf(11);
  ASSERT_EQ(shots.size(), 2u);
  const double a = -0.2;
  for (const SpawnedBox& s : shots) {
    // At full scale the x speed is about 69.5, so the shots come to about 66.1 at 0.95 and 45.2 at
    // 0.65; 60 lies between them and tells which scale applies, whatever the order of the boxes.
    const double k = std::fabs(s.vx) > 60 ? 0.95 : 0.65;
    EXPECT_NEAR(s.vx, 74 * k * std::cos(a) + 15 * k * std::sin(a), 1e-6);
    EXPECT_NEAR(s.vy, 74 * k * std::sin(a) - 15 * k * std::cos(a), 1e-6);
    EXPECT_NEAR(s.x, 1000 + (-70 * k * std::cos(a) + 120 * k * std::sin(a)), 1e-6);
  }
  EXPECT_EQ(CountObjects(OBJECT_THROWN_ITEM), 0);
  Quiet();
  p.pushLevel = 2;
  Tick(UpdatePlayerSpecialMoveState);
  EXPECT_TRUE(Requested(73));
  Quiet();
  // pushLevel is still 2 from the tick before, so this checks that a lasting strong hit does not
  // ask for the sound again.
  Tick(UpdatePlayerSpecialMoveState);
  EXPECT_FALSE(Requested(73));
  gPowerMode = 0;
}

}  // namespace
