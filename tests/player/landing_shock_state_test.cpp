// The landing shock: each entry with Forward or Back held from its third
// tick decides the facing after the flip and whether the high box is left;
// the jolted entries push and shake; the flip ends in state 0 or, with the
// forward double tap and Button 7, in the forward air dash.
#include "player/landing_shock_state.h"

#include "player_scene.h"
#include "world/camera_pan_shake.h"

namespace {

class LandingShock : public KickMoves {
 protected:
  static void Enter(int phase, int timer, int latched) {
    gPlayer.state = PLAYER_LANDING_SHOCK;
    ClearPlayerActionCounters(gPlayer);
    gPlayer.actionPhase = phase;
    gPlayer.actionTimer = timer;
    gPlayer.forwardLatched = latched;
  }
  static void Tick() {
    UpdatePlayerLandingShockState(gPlayer);
    gPlayer.actionTimer += 1;
  }
  // Runs the flip to its end with a side held from tick 2 on; the box's
  // height above the body's next position, or 0 for none.
  static double RunFlip(int hold, int maxTicks = 300) {
    double boxHeight = 0;
    for (int t = 0; t < maxTicks && gPlayer.state == PLAYER_LANDING_SHOCK; ++t) {
      gPlayer.inForward = hold > 0 && gPlayer.actionTimer >= 2;
      gPlayer.inBack = hold < 0 && gPlayer.actionTimer >= 2;
      const int before = Boxes(6);
      Tick();
      if (Boxes(6) > before) {
        for (const ObjectRecord* b : LiveBoxes()) boxHeight = gPlayer.posY + gPlayer.velY - b->posY;
      }
    }
    return boxHeight;
  }
};

struct ShockCase {
  const char* name;
  int phase;
  int timer;
  int hold;  // +1 Forward, -1 Back, 0 nothing
  int facingAfter;
  double boxHeight;  // px above the body; 0 none
};

TEST_F(LandingShock, EntryAndHeldSideDecideFacingAndBox) {
  const ShockCase cases[] = {
      {"backward flip, nothing held: turns, box 220 up", 4, 0, 0, -1, 220},
      {"backward flip, Forward held: keeps facing, no box", 4, 0, 1, 1, 0},
      {"backward flip, Back held: turns", 4, 0, -1, -1, 220},
      {"jolted backward entry", 0, 0, 0, -1, 220},
      {"forward flip, nothing held: keeps facing, box 240 up", 7, 0, 0, 1, 240},
      {"forward flip, Back held: turns, no box", 7, 0, -1, -1, 0},
      {"forward flip, Forward held: keeps facing", 7, 0, 1, 1, 240},
      {"jolted forward entry", 1, 0, 0, 1, 240},
  };
  for (const ShockCase& c : cases) {
    SetUp();
    Enter(c.phase, c.timer, 0);
    const double height = RunFlip(c.hold);
    EXPECT_EQ(gPlayer.state, PLAYER_FREE) << c.name;
    EXPECT_EQ(gPlayer.facing, c.facingAfter) << c.name;
    EXPECT_NEAR(height, c.boxHeight, 1e-9) << c.name;
    EXPECT_TRUE(Requested(46)) << c.name;
  }
}

TEST_F(LandingShock, AnEntryAtTick5KeepsTheLatchAndSkipsTheEarlyPush) {
  // The kick's spring-back enters phase 4 at tick 5 with the latch at 0 and
  // Forward held: the latch turns to 1 at once, the body keeps its facing.
  Enter(4, 5, 0);
  gPlayer.inForward = 1;
  Tick();
  EXPECT_EQ(gPlayer.forwardLatched, 1);
  EXPECT_DOUBLE_EQ(gPlayer.velX, 0);
  EXPECT_DOUBLE_EQ(gPlayer.velY, 0);
}

TEST_F(LandingShock, JoltedEntriesPushAndShake) {
  for (int phase : {0, 1}) {
    SetUp();
    gShakeStrength = 0;
    Enter(phase, 0, 0);
    UpdatePlayerLandingShockState(gPlayer);
    EXPECT_EQ(gPlayer.actionPhase, phase == 0 ? 4 : 7);
    // 7.5 back or forward, then the gathering's own 2.5 forward.
    EXPECT_DOUBLE_EQ(gPlayer.velX, phase == 0 ? -7.5 + 2.5 : 7.5 + 2.5);
    EXPECT_GT(gShakeStrength, 0);
  }
}

TEST_F(LandingShock, TheFlipEndsInTheAirDashWithTheForwardDoubleTapAnd7) {
  struct Row {
    int phase;
    int hold;
    int endState;
  };
  // After the backward flip the dash needs the turn-around, after the
  // forward flip the kept facing.
  for (const Row r : {Row{4, 0, PLAYER_AIR_DASH_FORWARD}, Row{4, 1, PLAYER_FREE}, Row{7, 0, PLAYER_AIR_DASH_FORWARD},
                      Row{7, -1, PLAYER_FREE}}) {
    SetUp();
    Enter(r.phase, 0, 0);
    for (int t = 0; t < 300 && gPlayer.state == PLAYER_LANDING_SHOCK; ++t) {
      gPlayer.inForward = r.hold > 0 && gPlayer.actionTimer >= 2 && gPlayer.actionPhase == r.phase;
      gPlayer.inBack = r.hold < 0 && gPlayer.actionTimer >= 2 && gPlayer.actionPhase == r.phase;
      gPlayer.inForwardDouble = gPlayer.inButton7 = 1;
      Tick();
    }
    EXPECT_EQ(gPlayer.state, r.endState) << r.phase << " " << r.hold;
  }
}

}  // namespace
