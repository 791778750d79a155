// Falling down and getting over a hit: the side of the fall, the landing and
// lying (which needs the body low enough), body contact switched off while
// the body lies flat, and the recovery's ways out by tick.
#include "player/knock_out_state.h"

#include "player_scene.h"

namespace {

class KnockOut : public KickMoves {
 protected:
  static void Enter() {
    gPlayer.state = PLAYER_KNOCKED_OUT;
    ClearPlayerActionCounters(gPlayer);
  }
  static void Tick() {
    UpdatePlayerKnockedOutState(gPlayer);
    gPlayer.actionTimer += 1;
  }
};

struct FallCase {
  const char* name;
  int facing;
  double leanAtTick1;
  int side;  // actionVarA: +1 backward, -1 forward
};

TEST_F(KnockOut, TheLeanOnTheSecondTickPicksTheSide) {
  const FallCase cases[] = {
      {"upright, facing right: backward", 1, 0.0, 1},
      {"leaning forward, facing right", 1, 0.3, -1},
      {"leaning back, facing right", 1, -0.3, 1},
      {"leaning forward, facing left", -1, -0.3, -1},
      {"leaning back, facing left", -1, 0.3, 1},
  };
  for (const FallCase& c : cases) {
    SetUp();
    gPlayer.facing = c.facing;
    gPlayer.onGround = 0;
    Enter();
    Tick();
    gPlayer.bodyLean = c.leanAtTick1;
    Tick();
    EXPECT_EQ(gPlayer.actionVarA, c.side) << c.name;
    // The lean heads for the side of the fall.
    const double target = c.facing * -1.55 * c.side;
    for (int t = 0; t < 400; ++t) Tick();
    EXPECT_NEAR(gPlayer.bodyLean, target, 0.2) << c.name;
  }
}

TEST_F(KnockOut, AForwardFallLandsAtOnceABackwardOneWaitsForTheLean) {
  // Forward: phase 1 on the first tick on the ground.
  gPlayer.onGround = 0;
  Enter();
  Tick();
  gPlayer.bodyLean = 0.3;
  Tick();
  gPlayer.onGround = 1;
  Tick();
  EXPECT_GE(gPlayer.actionPhase, 1);
  // Backward: on the ground but upright, still falling.
  SetUp();
  gPlayer.onGround = 1;
  Enter();
  for (int t = 0; t < 3; ++t) Tick();
  EXPECT_EQ(gPlayer.actionPhase, 0);
  int ticks = 0;
  while (gPlayer.actionPhase == 0 && ticks < 1000) {
    Tick();
    ticks += 1;
  }
  EXPECT_LT(gPlayer.bodyLean, -0.77);
}

TEST_F(KnockOut, LyingNeedsTheBodyLow) {
  gPlayer.onGround = 1;
  gPlayer.posY = 500;  // held high
  Enter();
  for (int t = 0; t < 600; ++t) Tick();
  EXPECT_EQ(gPlayer.actionPhase, 1);
  gPlayer.posY = 600;
  Tick();
  EXPECT_EQ(gPlayer.actionPhase, 2);
}

TEST_F(KnockOut, BodyContactIsOffWhileTheBodyLiesFlat) {
  struct Row {
    double lean;
    int phase;
    int onGround;
    int off;
  };
  const Row rows[] = {
      {1.5, 0, 0, 1}, {1.5, 2, 1, 1}, {-1.5, 0, 0, 1}, {-1.5, 1, 1, 1},
      {-1.5, 2, 1, 0}, {-1.5, 2, 0, 1}, {1.0, 0, 0, 0}, {1.8, 2, 1, 0},
  };
  for (const Row& r : rows) {
    SetUp();
    Enter();
    gPlayer.actionTimer = 50;
    gPlayer.actionPhase = r.phase;
    gPlayer.actionVarA = r.lean > 0 ? -1 : 1;  // facing right: heads for this lean
    gPlayer.bodyLean = r.lean;
    gPlayer.onGround = r.onGround;
    gPlayer.posY = 500;  // phase 1 stays 1
    UpdatePlayerKnockedOutState(gPlayer);
    EXPECT_EQ(gPlayer.bodyContactOff, r.off) << r.lean << " phase " << r.phase << " ground " << r.onGround;
  }
}

class Recover : public KickMoves {
 protected:
  // One tick as the update gives it: the handler, then the interruption count.
  static void Tick() {
    UpdatePlayerRecoverState(gPlayer);
    gPlayer.actionTimer += 1;
    if (gPlayer.interruptFrames > 0) gPlayer.interruptFrames += 1;
    if (gPlayer.interruptFrames >= 15) gPlayer.interruptFrames = 0;
  }
  static void Start(int state, int resume) {
    gPlayer.state = state;
    gPlayer.resumeState = resume;
    gPlayer.interruptFrames = 1;
    gPlayer.headAngle = 1.5;  // far from both targets
  }
  // Ticks until the state was left, with set() run before each tick.
  template <typename F>
  static int RunUntilLeft(F set, int maxTicks = 200) {
    int t = 0;
    while (gPlayer.state >= PLAYER_RECOVER_SPIN && gPlayer.state <= PLAYER_RECOVER_LAST && t < maxTicks) {
      set(t);
      Tick();
      t += 1;
    }
    return t;
  }
};

TEST_F(Recover, ExitsByTick) {
  struct Row {
    const char* name;
    int tapTick;   // the tick the tap is held from (-1: none)
    int which;     // 7, 1 up, 3 left, 2 down
    int leftAt;    // ticks until left
  };
  const Row rows[] = {
      {"7 double tap at tick 2 waits for tick 4 (count 5)", 2, 7, 5},
      {"Up double tap at tick 6", 6, 1, 7},
      {"left double tap at tick 4", 4, 3, 5},
      {"Down double tap waits for count 10", 4, 2, 10},
  };
  for (const Row& r : rows) {
    SetUp();
    Start(PLAYER_RECOVER_SPIN, -1);
    const int n = RunUntilLeft([&](int t) {
      KickMoves::ClearInput();
      if (t < r.tapTick) return;
      if (r.which == 7) gPlayer.inButton7Double = 1;
      if (r.which == 1) gPlayer.inUpDouble = 1;
      if (r.which == 3) gPlayer.inLeftDouble = 1;
      if (r.which == 2) gPlayer.inDownDouble = 1;
    });
    EXPECT_EQ(n, r.leftAt) << r.name;
    EXPECT_EQ(gPlayer.state, PLAYER_FREE) << r.name;
    EXPECT_EQ(gPlayer.interruptFrames, 0) << r.name;
  }
  // Without a tap the head's ease alone ends it, well after the taps' window.
  SetUp();
  Start(PLAYER_RECOVER_SPIN, -1);
  const int n = RunUntilLeft([](int) {});
  EXPECT_GT(n, 14);
  EXPECT_EQ(gPlayer.state, PLAYER_FREE);
  // After the count wrapped to 0 a tap no longer cuts it short.
  SetUp();
  Start(PLAYER_RECOVER_SPIN, -1);
  const int late = RunUntilLeft([](int t) {
    KickMoves::ClearInput();
    if (t >= 15) gPlayer.inButton7Double = 1;
  });
  EXPECT_EQ(late, n);
}

TEST_F(Recover, AnInterruptedCrouchResumesWithItsCounters) {
  Start(PLAYER_RECOVER_SPIN, PLAYER_CROUCH);
  gPlayer.actionTimer = 7;
  gPlayer.actionVarB = 3;
  gPlayer.headAngle = 0.075;  // already there: leaves on the first tick
  UpdatePlayerRecoverState(gPlayer);
  EXPECT_EQ(gPlayer.state, PLAYER_CROUCH);
  EXPECT_EQ(gPlayer.actionTimer, 7);
  EXPECT_EQ(gPlayer.actionVarB, 3);
  EXPECT_EQ(gPlayer.interruptFrames, 1);
}

TEST_F(Recover, TheFirstTickDropsPendingTapsButAfterAnAirDashKeepsTheSides) {
  for (int resume : {-1, -2}) {
    SetUp();
    gTapCount[2] = gTapCount[3] = 1;  // pending left and right taps
    gTapCount[5] = 1;                 // and one of Button 7
    Start(PLAYER_RECOVER_SPIN, resume);
    UpdatePlayerRecoverState(gPlayer);
    EXPECT_EQ(gTapCount[2] == 0, resume == -1) << resume;
    EXPECT_EQ(gTapCount[3] == 0, resume == -1) << resume;
    EXPECT_EQ(gTapCount[5], 0) << resume;
  }
}

}  // namespace
