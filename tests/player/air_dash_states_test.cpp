// The jet moves tick by tick: the afterburner's push, flame, ignition and
// cost by the ticks Button 7 has been held; how the dashes end by tick, speed
// and legs; a tap still held when a dash ends, in both facings; and the burst
// started on the ground against one started in the air.
#include "player/air_dash_states.h"

#include "player_scene.h"
#include "player/loadout.h"

namespace {

// Tap counters of the left and right keys (core/action_input.cpp's order).
constexpr int kTapLeft = 2;
constexpr int kTapRight = 3;
constexpr int kHeldTap = 206;  // a double tap being held

class AirDash : public MoveStateTest {
 protected:
  // Puts an airborne player straight into phase 2, the thrust, at timer t, with the double-tap
  // flag of the side the dash heads for: the facing side for a forward dash, the other for a back
  // dash. Only that flag is set; the opposite one stays as it was, so a caller that needs both
  // clear must clear them.
  void Thrusting(int state, int facing, int t) {
    p.facing = facing;
    p.onGround = 0;
    Enter(state, 2, t);
    if (state == PLAYER_AIR_DASH_FORWARD) (facing == 1 ? p.inRightDouble : p.inLeftDouble) = 1;
    else (facing == 1 ? p.inLeftDouble : p.inRightDouble) = 1;
  }
};

TEST_F(AirDash, AfterburnerPushAndFlameFollowTheTicksButton7IsHeld) {
  // h is the held count after the tick. The rows sit on both sides of the steps: 13 and 14 where
  // the dip in thrust ends, 20 and 21 where the boost begins, 110 and 111 where it falls to its
  // last level.
  struct Case {
    int h;
    double push;   // beyond the base thrust, toward the facing
    double flame;  // gJetFlameScale afterwards (1.0 = untouched)
  };
  const Case cases[] = {{0, 0, 1.0},     {5, 0, 1.0},     {9, -0.5, 1.0},  {13, -0.5, 1.0}, {14, 0, 1.0},
                        {20, 0, 1.0},    {21, 1.5, 1.15}, {24, 2, 1.3},    {27, 2.5, 1.45}, {41, 3, 1.45},
                        {71, 2, 1.3},    {91, 1.5, 1.15}, {110, 1.5, 1.15}, {111, 1, 1.1},  {400, 1, 1.1}};
  for (int facing : {1, -1}) {
    for (const Case& c : cases) {
      // The flame scale outlives a tick, so it is put back to 1.0 for each case; otherwise an
      // untouched flame could not be told from one left by the row before.
      gJetFlameScale = 1.0;
      gHealReserve = 100;
      p.button7Lock = 0;
      Thrusting(PLAYER_AIR_DASH_FORWARD, facing, 5);
      p.velX = 0;
      p.inButton7 = c.h > 0;
      // The handler counts the current tick itself, so the count starts one short. For h 0 it
      // starts at -1 with the button up, and the tick must bring it to 0.
      gButton7HeldFrames = c.h - 1;
      Tick(UpdatePlayerAirDashForwardState);
      ASSERT_EQ(gButton7HeldFrames, c.h);
      // With h 24 and facing -1 the speed is -(3.7 + 2) = -5.7; velX was zeroed, so this is the
      // push of one tick.
      EXPECT_NEAR(p.velX, (3.7 + c.push) * facing, 1e-9) << "h " << c.h << " facing " << facing;
      EXPECT_DOUBLE_EQ(gJetFlameScale, c.flame) << "h " << c.h;
      // Any held tick sets the lock to 15, even at counts where the push is unchanged.
      EXPECT_EQ(p.button7Lock, c.h > 0 ? 15 : 0) << "h " << c.h;
      EXPECT_EQ(p.state, PLAYER_AIR_DASH_FORWARD);
    }
  }
}

TEST_F(AirDash, AfterburnerLightsAtTwentyAndCostsReserveThenHealthEveryTenTicks) {
  struct Step {
    int h;
    int reserveAfter;
    int hpAfter;
    bool ignition;
  };
  // Set once, outside the loop: the steps share the reserve and the health, so their order
  // matters. The 2 units go at counts 20 and 30, then health pays at 40 and 50, giving 99 and 98.
  // Count 35 costs nothing.
  gHealReserve = 2;
  const Step steps[] = {{19, 2, 100, false}, {20, 1, 100, true},  {21, 1, 100, false}, {29, 1, 100, false},
                        {30, 0, 100, false}, {35, 0, 100, false}, {40, 0, 99, false},  {50, 0, 98, false}};
  for (const Step& s : steps) {
    Thrusting(PLAYER_AIR_DASH_FORWARD, 1, 5);
    p.inButton7 = 1;
    // Jumping the count to just before each step skips the ticks between, which therefore cost
    // nothing here.
    gButton7HeldFrames = s.h - 1;
    // A request from the step before would otherwise still be set, and count 21 would seem to
    // ignite again.
    Quiet();
    Tick(UpdatePlayerAirDashForwardState);
    EXPECT_EQ(gHealReserve, s.reserveAfter) << "h " << s.h;
    EXPECT_EQ(p.hp, s.hpAfter) << "h " << s.h;
    EXPECT_EQ(Requested(60), s.ignition) << "h " << s.h;
  }
}

TEST_F(AirDash, DashWithoutButton7NeverTouchesTheFlameOrTheReserve) {
  gHealReserve = 50;
  p.onGround = 0;
  p.inRightDouble = 1;
  Enter(PLAYER_AIR_DASH_FORWARD);
  // The loop also stops when the dash ends by itself, since this handler is only meant for its own
  // state.
  for (int i = 0; i < 80 && p.state == PLAYER_AIR_DASH_FORWARD; ++i) {
    Quiet();
    Tick(UpdatePlayerAirDashForwardState);
    EXPECT_FALSE(Requested(60));
  }
  EXPECT_DOUBLE_EQ(gJetFlameScale, 1.0);
  EXPECT_EQ(gHealReserve, 50);
  EXPECT_EQ(p.hp, 100);
  EXPECT_EQ(p.button7Lock, 0);
}

TEST_F(AirDash, ButtonHeldThroughTheWindUpIgnitesTwoTicksIntoTheThrust) {
  gHealReserve = 50;
  p.onGround = 0;
  p.inRightDouble = 1;
  p.inButton7 = 1;
  Enter(PLAYER_AIR_DASH_FORWARD);
  int thrustStart = -1;
  int ignitionAt = -1;
  for (int i = 0; i < 60; ++i) {
    Quiet();
    // The phase is read before the tick so that the change into phase 2 can be seen, and
    // thrustStart is the tick that made it.
    const int phase = p.actionPhase;
    Tick(UpdatePlayerAirDashForwardState);
    if (phase <= 1 && p.actionPhase == 2) thrustStart = i;
    if (Requested(60)) ignitionAt = i;
  }
  ASSERT_GE(thrustStart, 11);  // the wind-up lasts more than 10 ticks
  // Ignition belongs to count 20, so coming two ticks after the thrust starts shows that the count
  // does not begin from zero there.
  EXPECT_EQ(ignitionAt, thrustStart + 2);
  // Four charges also mean that the count has reached 50 but not 60 when the 60 ticks are over.
  EXPECT_EQ(gHealReserve, 50 - 4);  // h 20, 30, 40, 50
  EXPECT_DOUBLE_EQ(gJetFlameScale, 1.45);
}

TEST_F(AirDash, AfterburnerDiesWithThePlayer) {
  Thrusting(PLAYER_AIR_DASH_FORWARD, 1, 5);
  p.hp = 0;
  p.inButton7 = 1;
  // The next count would be 30, a tick that lights the flame's cost for a living player; with no
  // health left the count drops to 0 and no lock is set.
  gButton7HeldFrames = 29;
  Tick(UpdatePlayerAirDashForwardState);
  EXPECT_EQ(gButton7HeldFrames, 0);
  EXPECT_EQ(p.button7Lock, 0);
}

TEST_F(AirDash, DashesEndByTickSpeedAndLegs) {
  struct Case {
    const char* what;
    int state;
    int t;
    bool held;
    bool ground;
    bool bothLegs;
    // Speed along the dash's own direction, so one row serves both facings; a negative value moves
    // against it.
    double speedOwnWay;
    int endState;  // the state left in; the dash's own state when it goes on
    int endPhase;
    int endTimer;
  };
  const int F = PLAYER_AIR_DASH_FORWARD;
  const int B = PLAYER_AIR_DASH_BACK;
  // Rows come in pairs around each limit. After tick 20 a held forward dash goes on at 1.5 and
  // ends at 1.4. On landing it rolls on at 12 in either direction but stops at 11.9, and a missing
  // leg stops it at 14.
  const Case cases[] = {
      {"released in the first ticks goes on", F, 1, false, false, true, 0, F, 2, 1},
      {"released during the thrust ends", F, 5, false, false, true, 9, PLAYER_FREE, 3, 0},
      {"held through tick 20 goes on however slow", F, 20, true, false, true, 0, F, 2, 20},
      {"held after 20 goes on while fast", F, 21, true, false, true, 1.5, F, 2, 21},
      {"held after 20 ends when slow", F, 21, true, false, true, 1.4, PLAYER_FREE, 3, 0},
      {"landing fast on both legs rolls on", F, 5, true, true, true, 12, PLAYER_SOMERSAULT, 0, 5},
      {"landing fast backward rolls on too", F, 5, true, true, true, -12, PLAYER_SOMERSAULT, 0, 5},
      {"landing slower stops", F, 5, true, true, true, 11.9, PLAYER_FREE, 3, 0},
      {"landing fast on one leg stops", F, 5, true, true, false, 14, PLAYER_FREE, 3, 0},
      {"back dash released ends", B, 5, false, false, true, 9, PLAYER_FREE, 3, 0},
      {"back dash slow after 20 ends", B, 25, true, false, true, 1.0, PLAYER_FREE, 3, 0},
      {"back dash fast after 20 goes on", B, 25, true, false, true, 2.0, B, 2, 25},
      {"back dash lands in the ground flip", B, 5, true, true, true, 0, PLAYER_GROUND_FLIP, 0, 0},
      {"back dash lands on one leg and stops", B, 5, true, true, false, 0, PLAYER_FREE, 3, 0},
  };
  for (int facing : {1, -1}) {
    for (const Case& c : cases) {
      Thrusting(c.state, facing, c.t);
      if (!c.held) p.inLeftDouble = p.inRightDouble = 0;
      p.onGround = c.ground;
      p.backLegOn = c.bothLegs;
      // A back dash travels away from the facing: facing 1 with a speed of 2.0 gives velX -2.0.
      const int ownWay = c.state == F ? facing : -facing;
      p.velX = c.speedOwnWay * ownWay;
      gTapCount[5] = kHeldTap;  // a Button-7 double tap that every end drops
      // The handler is called directly, so the timer checked below is what it leaves itself: the
      // roll keeps the dash's 5, while a stop or the ground flip starts from 0.
      if (c.state == F) UpdatePlayerAirDashForwardState(p);
      else UpdatePlayerAirDashBackState(p);
      EXPECT_EQ(p.state, c.endState) << c.what << ", facing " << facing;
      EXPECT_EQ(p.actionPhase, c.endPhase) << c.what << ", facing " << facing;
      // A dash that goes on is checked for state and phase alone; its timer and the Button 7 tap
      // matter only at an end.
      if (c.endState != c.state) {
        EXPECT_EQ(p.actionTimer, c.endTimer) << c.what;
        EXPECT_EQ(gTapCount[5], 0) << c.what;
      }
      gTapCount[5] = 0;
    }
  }
}

TEST_F(AirDash, ADashEndingInTheAirDropsItsOwnHeldTapInBothFacings) {
  // Whichever way the body faces, the tap that drove the dash is forgotten
  // (so a held key does not start it again) and the other side's is kept.
  struct Case {
    int state;
    int facing;
    int ownTap;
    int otherTap;
  };
  const Case cases[] = {{PLAYER_AIR_DASH_FORWARD, 1, kTapRight, kTapLeft},
                        {PLAYER_AIR_DASH_FORWARD, -1, kTapLeft, kTapRight},
                        {PLAYER_AIR_DASH_BACK, 1, kTapLeft, kTapRight},
                        {PLAYER_AIR_DASH_BACK, -1, kTapRight, kTapLeft}};
  for (const Case& c : cases) {
    // Timer 30 is past tick 20, so lack of speed ends the dash while its key is still down. A
    // release would not show whether the held tap is dropped.
    Thrusting(c.state, c.facing, 30);
    p.velX = 0;  // too slow to go on after tick 20
    gTapCount[c.ownTap] = kHeldTap;
    // Both sides hold a tap, so clearing the wrong one, or both, fails one of the last two checks.
    gTapCount[c.otherTap] = kHeldTap;
    if (c.state == PLAYER_AIR_DASH_FORWARD) UpdatePlayerAirDashForwardState(p);
    else UpdatePlayerAirDashBackState(p);
    EXPECT_EQ(p.state, PLAYER_FREE);
    // Each flag is 0 or 1, so a zero sum means both are down.
    EXPECT_EQ(p.inLeftDouble + p.inRightDouble, 0);
    EXPECT_EQ(gTapCount[c.ownTap], 0) << "state " << c.state << " facing " << c.facing;
    EXPECT_EQ(gTapCount[c.otherTap], kHeldTap) << "state " << c.state << " facing " << c.facing;
  }
}

TEST_F(AirDash, BurstFromTheGroundDropsFurtherAndShakesWhenTheThrustStarts) {
  for (bool ground : {true, false}) {
    // The second pass starts from what the first left behind, so speed, lean and shake are put
    // back by hand.
    p.velY = 0;
    p.onGround = ground;
    p.bodyLean = 0;
    p.inUpDouble = 1;
    gShakeStrength = 0;
    Enter(PLAYER_BURST);
    Tick(UpdatePlayerBurstState);
    // Positive velY points down. The first tick adds 15 on the ground or 7.5 in the air, and the
    // ground adds another 0.25, which is also what the later wind-up ticks show.
    EXPECT_DOUBLE_EQ(p.velY, ground ? 15.25 : 7.5) << "ground " << ground;
    int thrustAt = -1;
    double shakeAtThrust = 0;
    for (int i = 1; i < 40 && thrustAt < 0; ++i) {
      // Zeroing the speed before each tick makes the reading that tick's own change, not a running
      // sum.
      p.velY = 0;
      Tick(UpdatePlayerBurstState);
      if (p.actionPhase == 2) {
        thrustAt = i;
        // On the ground this is 0.25 - 3.7 = -3.45, in the air -3.7: the thrust points up.
        shakeAtThrust = gShakeStrength;
        // The thrust runs in the tick it starts.
        EXPECT_DOUBLE_EQ(p.velY, (ground ? 0.25 : 0) - 3.7);
      } else {
        EXPECT_DOUBLE_EQ(p.velY, ground ? 0.25 : 0) << "wind-up tick " << i;
        EXPECT_DOUBLE_EQ(gShakeStrength, 0);
      }
    }
    // Fails as well when the thrust never came, since thrustAt is then still -1.
    EXPECT_GE(thrustAt, 11);
    if (ground) EXPECT_GT(shakeAtThrust, 0);
    else EXPECT_DOUBLE_EQ(shakeAtThrust, 0);
  }
}

TEST_F(AirDash, BurstEndsWhenUpIsLetGoOrWhenItRisesSlowlyAfterTwentyTicks) {
  struct Case {
    int t;
    bool held;
    double velY;
    bool ends;
  };
  // Letting go is forgiven at tick 1 but ends the burst at tick 2 even while it rises at 5. Held,
  // it may stand still through tick 20; from 21 it must rise faster than a limit between 1.4 and
  // 1.6, so falling at 3 ends it too.
  const Case cases[] = {{1, false, 0, false}, {2, false, -5, true}, {20, true, 0, false},
                        {21, true, -1.6, false}, {21, true, -1.4, true}, {30, true, 3, true}};
  for (const Case& c : cases) {
    p.onGround = 1;  // landing does not end it
    Enter(PLAYER_BURST, 2, c.t);
    p.inUpDouble = c.held;
    p.velY = c.velY;
    UpdatePlayerBurstState(p);
    EXPECT_EQ(p.state, c.ends ? PLAYER_FREE : PLAYER_BURST) << "t " << c.t << " velY " << c.velY;
    // Phase 3 is also what the dashes leave when they end in the free state.
    if (c.ends) { EXPECT_EQ(p.actionPhase, 3); }
  }
}

}  // namespace
