// The dash kick tick by tick: the kick waits for tick 11 and the full lean,
// its two boxes, the timing of flight, slide and recovery, the feint of Back
// held during the dash with its turn-about, the low landings a Down double tap
// or a held Down choose, and the landing dust once per visit.
#include "player/dash_kick_state.h"

#include "player_scene.h"

namespace {

class DashKick : public MoveStateTest {
 protected:
  void SetUp() override {
    MoveStateTest::SetUp();
    p.onGround = 1;
    Enter(PLAYER_DASH_KICK);
  }
  // Ticks until the phase changes or the state is left; the ticks taken.
  int RunPhase(int limit = 100) {
    const int phase = p.actionPhase == 0 ? 1 : p.actionPhase;
    for (int i = 1; i <= limit; ++i) {
      Tick(UpdatePlayerDashKickState);
      if (p.state != PLAYER_DASH_KICK || p.actionPhase != phase) return i;
    }
    return limit;
  }
};

TEST_F(DashKick, KickComesAtTickElevenAtTheEarliestWithTwoBoxesFiftyPixelsApart) {
  for (int facing : {1, -1}) {
    ProcessActors(ACTORS_RESET);
    p.facing = facing;
    p.bodyLean = -1.7 * facing;  // already leaning: only the tick count holds it back
    p.posX = 1000;
    p.posY = 300;
    p.velX = 0;
    Enter(PLAYER_DASH_KICK);
    Quiet();
    int kickTick = -1;
    for (int i = 0; i < 30 && kickTick < 0; ++i) {
      const int t = p.actionTimer;
      Tick(UpdatePlayerDashKickState);
      if (p.actionPhase == 2) kickTick = t;
      if (kickTick < 0) { EXPECT_TRUE(Boxes().empty()) << "t " << t; }
    }
    EXPECT_EQ(kickTick, 11);
    EXPECT_TRUE(Requested(45));
    std::vector<SpawnedBox> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    if (boxes[0].y > boxes[1].y) std::swap(boxes[0], boxes[1]);
    EXPECT_DOUBLE_EQ(boxes[0].y, 275);
    EXPECT_DOUBLE_EQ(boxes[1].y, 325);
    for (const SpawnedBox& b : boxes) {
      EXPECT_EQ(b.subKind, 2);
      EXPECT_DOUBLE_EQ(b.x, 1000);
    }
    EXPECT_NEAR(boxes[1].vx - boxes[0].vx, 2.0 * facing, 1e-9);
    EXPECT_GT(boxes[0].vx * facing, 52);
    EXPECT_EQ(p.onGround, 0);
  }
}

TEST_F(DashKick, ForwardKickFliesSlidesAndRecoversWhateverIsHeld) {
  struct Case {
    const char* what;
    bool backAtFifteen;
  };
  for (const Case& c : {Case{"nothing held", false}, Case{"Back held in the flight", true}}) {
    p.facing = 1;
    p.bodyLean = 0;
    Enter(PLAYER_DASH_KICK);
    const int dash = RunPhase();
    EXPECT_GE(dash, 12) << c.what;  // t 0 to at least t 11
    ASSERT_EQ(p.actionPhase, 2);
    p.onGround = 0;
    p.inBack = c.backAtFifteen;
    p.inLeft = c.backAtFifteen;
    const int flight = RunPhase();
    EXPECT_LE(flight, 21) << c.what;  // the kick's tick was its t 0; it ends by t 21
    ASSERT_EQ(p.state, PLAYER_DASH_KICK) << c.what;
    EXPECT_EQ(p.actionPhase, 3) << c.what;
    p.inBack = p.inLeft = 0;
    p.onGround = 1;
    EXPECT_EQ(RunPhase(), 16) << c.what;  // t 0 was the flight's last tick; it slides until t 16
    ASSERT_EQ(p.actionPhase, 4);
    const int recovery = RunPhase(200);
    EXPECT_GE(recovery, 26) << c.what;  // from t 1 to at least t 26
    EXPECT_EQ(p.state, PLAYER_FREE);
    EXPECT_DOUBLE_EQ(p.squat, -40);
    EXPECT_EQ(p.swayDir, 1);
  }
}

TEST_F(DashKick, BackHeldDuringTheDashIsAFeintWithoutTheKick) {
  p.inBack = p.inLeft = 1;
  Quiet();
  RunPhase();
  EXPECT_EQ(p.actionVarB, 3);
  EXPECT_EQ(p.actionPhase, 2);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_FALSE(Requested(45));
}

TEST_F(DashKick, FeintEndsByWhatIsHeldAtTheEndOfTheFlight) {
  struct Case {
    const char* what;
    bool downDouble;   // seen at some time during the state
    bool downHeld;     // at the end of the flight
    bool backAt15;     // Back still held at t 15 of the flight
    bool forwardDouble;
    int state;
    int phase;
    int t;
  };
  const Case cases[] = {
      {"Down double tap: lying", true, false, false, false, PLAYER_LYING, 0, 15},
      {"Down held: prone", false, true, false, false, PLAYER_PRONE_MOVE, 1, 3},
      {"Back let go: recovery", false, false, false, false, PLAYER_DASH_KICK, 4, 15},
      {"Back let go, forward tap: somersault", false, false, false, true, PLAYER_SOMERSAULT, 0, 0},
      {"Back still held: turn-about", false, false, true, false, PLAYER_GROUND_FLIP, 2, 4},
  };
  for (int facing : {1, -1}) {
    for (const Case& c : cases) {
      p.facing = facing;
      p.bodyLean = 0;
      p.velX = 0;
      p.onGround = 1;
      p.dashDownDouble = 0;
      gTapCount[2] = gTapCount[3] = 0;
      Enter(PLAYER_DASH_KICK);
      p.inBack = 1;
      RunPhase();
      ASSERT_EQ(p.actionPhase, 2) << c.what;
      p.onGround = 0;
      p.inBack = c.backAt15;
      p.inDownDouble = c.downDouble;
      p.inDown = c.downHeld;
      p.inForwardDouble = c.forwardDouble;
      const double velBefore = p.velX;
      RunPhase();
      EXPECT_EQ(p.state, c.state) << c.what << ", facing " << facing;
      EXPECT_EQ(p.actionPhase, c.phase) << c.what;
      EXPECT_EQ(p.actionTimer, c.t + 1) << c.what;  // plus the update's tick
      if (c.state == PLAYER_LYING) { EXPECT_GT((p.velX - velBefore) * facing, 10); }
      if (c.state == PLAYER_GROUND_FLIP) {
        EXPECT_EQ(p.facing, -facing);
        EXPECT_NEAR(p.bodyLean, 0.5654866776299999 * -facing, 1e-9);
      }
      if (c.phase == 4 && c.state == PLAYER_DASH_KICK) {
        EXPECT_EQ(gTapCount[facing == 1 ? 3 : 2], 201) << "the forward key counts as double-tapped";
      }
      p.inDown = p.inDownDouble = p.inForwardDouble = p.inBack = 0;
      p.dashDownDouble = 0;
      p.state = PLAYER_DASH_KICK;
    }
  }
}

TEST_F(DashKick, SlideEndHandsOverToTheLowMovesOrStopsInTheAir) {
  struct Case {
    const char* what;
    bool ground;
    bool forwardDouble;
    bool downDouble;
    bool downHeld;
    int state;
  };
  const Case cases[] = {
      {"forward double tap wins", true, true, true, true, PLAYER_SOMERSAULT},
      {"Down double tap", true, false, true, true, PLAYER_LYING},
      {"Down held", true, false, false, true, PLAYER_PRONE_MOVE},
      {"nothing: recovery", true, false, false, false, PLAYER_DASH_KICK},
      {"in the air: the state ends", false, true, true, true, PLAYER_FREE},
  };
  for (const Case& c : cases) {
    Enter(PLAYER_DASH_KICK, 3, 16);
    p.onGround = c.ground;
    p.inForwardDouble = c.forwardDouble;
    p.dashDownDouble = c.downDouble;
    p.inDown = c.downHeld;
    UpdatePlayerDashKickState(p);
    EXPECT_EQ(p.state, c.state) << c.what;
    if (c.state == PLAYER_DASH_KICK) { EXPECT_EQ(p.actionPhase, 4); }
  }
}

TEST_F(DashKick, LandingDustAndShakeComeOncePerVisit) {
  RunPhase();
  ASSERT_EQ(p.actionPhase, 2);
  p.onGround = 0;
  Tick(UpdatePlayerDashKickState);
  gShakeStrength = 0;
  Quiet();
  p.onGround = 1;
  Tick(UpdatePlayerDashKickState);
  EXPECT_GT(gShakeStrength, 0);
  EXPECT_TRUE(Requested(40));
  gShakeStrength = 0;
  for (int i = 0; i < 40 && p.state == PLAYER_DASH_KICK; ++i) {
    p.onGround = i % 2;
    Tick(UpdatePlayerDashKickState);
    EXPECT_DOUBLE_EQ(gShakeStrength, 0);
  }
}

TEST_F(DashKick, ADownDoubleTapAtAnyTimeIsRemembered) {
  p.inDownDouble = 1;
  Tick(UpdatePlayerDashKickState);
  p.inDownDouble = 0;
  Tick(UpdatePlayerDashKickState);
  EXPECT_EQ(p.dashDownDouble, 1);
}

}  // namespace
