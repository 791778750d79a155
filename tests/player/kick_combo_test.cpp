// The Button-7 kick beside state 0: which follow-up the wind-up's input
// picks, frame by frame; the boxes and sounds each kick leaves; the exits
// into the flip, the dash kick and the dive kick; the hand-overs after a
// landed kick; and the start through the player update.
#include "player/kick_combo.h"

#include <functional>

#include "player_scene.h"
#include "player/player_update.h"

namespace {

using Input = std::function<void(PlayerObject&, int frame)>;

struct Outcome {
  int ticks = 0;  // ticks until the wind-up ended
  int subState = 0;
  int state = 0;
  int actionPhase = 0;
};

class KickCombo : public KickMoves {
 protected:
  // Starts a kick and runs the sub-state (alone, as beside state 0) until
  // the wind-up is over; input(p, frame) sets the mirror before each tick.
  static Outcome RunWindUp(const Input& input, int maxTicks = 60) {
    PlayerObject& p = gPlayer;
    p.subState = KICK_START;
    Outcome out;
    for (int t = 0; t < maxTicks; ++t) {
      KickMoves::ClearInput();
      if (input) input(p, p.subStateFrames);
      UpdatePlayerKickCombo(p);
      out.ticks = t + 1;
      if (p.subState != KICK_WIND_UP) break;
    }
    out.subState = p.subState;
    out.state = p.state;
    out.actionPhase = p.actionPhase;
    return out;
  }
  // Runs the sub-state with input until it is idle again or a main state took over.
  static int RunToEnd(const Input& input, int maxTicks = 120) {
    PlayerObject& p = gPlayer;
    int t = 0;
    for (; t < maxTicks && p.subState != KICK_IDLE && p.state == PLAYER_FREE; ++t) {
      KickMoves::ClearInput();
      if (input) input(p, p.subStateFrames);
      UpdatePlayerKickCombo(p);
    }
    return t;
  }
};

struct FollowUpCase {
  const char* name;
  bool air;
  Input input;
  int subState;  // after the wind-up
  int state;
  int actionPhase;
};

TEST_F(KickCombo, TheWindUpsInputPicksTheFollowUp) {
  const auto at = [](int first, int last, std::function<void(PlayerObject&)> set) {
    return [=](PlayerObject& p, int frame) {
      if (frame >= first && frame <= last) set(p);
    };
  };
  const auto up = [](PlayerObject& p) { p.inUp = 1; };
  const auto down = [](PlayerObject& p) { p.inDown = 1; };
  const auto upBack = [](PlayerObject& p) { p.inUp = p.inBack = 1; };
  const auto upForward = [](PlayerObject& p) { p.inUp = p.inForward = 1; };
  const FollowUpCase cases[] = {
      {"nothing: straight kick", false, nullptr, KICK_STRAIGHT, PLAYER_FREE, 0},
      {"Up at frame 5: rising", false, at(5, 5, up), KICK_RISING, PLAYER_FREE, 0},
      {"Up at frame 6: too late", false, at(6, 6, up), KICK_STRAIGHT, PLAYER_FREE, 0},
      {"Down at frame 12 overrides Up at 2", false,
       [=](PlayerObject& p, int f) {
         at(2, 2, up)(p, f);
         at(12, 12, down)(p, f);
       },
       KICK_LOW, PLAYER_FREE, 0},
      {"Up + Back: flip turning round", false, at(2, 2, upBack), KICK_IDLE, PLAYER_LANDING_SHOCK, 0},
      {"Up + Forward: flip keeping facing", false, at(2, 2, upForward), KICK_IDLE, PLAYER_LANDING_SHOCK, 1},
      {"Back first excludes Forward", false,
       [=](PlayerObject& p, int f) {
         at(1, 1, upBack)(p, f);
         at(3, 3, upForward)(p, f);
       },
       KICK_IDLE, PLAYER_LANDING_SHOCK, 0},
      {"Forward first excludes Back", false,
       [=](PlayerObject& p, int f) {
         at(1, 1, upForward)(p, f);
         at(3, 3, upBack)(p, f);
       },
       KICK_IDLE, PLAYER_LANDING_SHOCK, 1},
      {"Up then Back keeps the flip over rising", false,
       [=](PlayerObject& p, int f) {
         at(1, 1, up)(p, f);
         at(3, 3, upBack)(p, f);
       },
       KICK_IDLE, PLAYER_LANDING_SHOCK, 0},
      {"7 and right double taps: dash kick", false,
       at(3, 3, [](PlayerObject& p) { p.inButton7Double = p.inRightDouble = 1; }), KICK_IDLE, PLAYER_DASH_KICK, 0},
      {"7 double tap with Down in the air: dive kick", true,
       at(4, 4, [](PlayerObject& p) { p.inButton7Double = p.inDown = 1; }), KICK_IDLE, PLAYER_DIVE_KICK, 2},
      {"Down earlier in the air is remembered", true,
       [=](PlayerObject& p, int f) {
         at(2, 2, down)(p, f);
         at(6, 6, [](PlayerObject& q) { q.inButton7Double = 1; })(p, f);
       },
       KICK_IDLE, PLAYER_DIVE_KICK, 2},
      {"Down in the air alone: straight kick", true, at(2, 20, down), KICK_STRAIGHT, PLAYER_FREE, 0},
  };
  for (const FollowUpCase& c : cases) {
    SetUp();
    gPlayer.onGround = c.air ? 0 : 1;
    const Outcome out = RunWindUp(c.input);
    EXPECT_EQ(out.subState, c.subState) << c.name;
    EXPECT_EQ(out.state, c.state) << c.name;
    EXPECT_EQ(out.actionPhase, c.actionPhase) << c.name;
  }
}

TEST_F(KickCombo, TheWindUpWaitsForTheLegAndFrame14UnlessTheDashTapJumpsTheCount) {
  // From a leg already drawn up, the count alone holds the kick back.
  gPlayer.backThighAngle = -1.7;
  EXPECT_EQ(RunWindUp(nullptr).ticks, 15);  // resolves on frame 14
  SetUp();
  gPlayer.backThighAngle = -1.7;
  const Outcome dash = RunWindUp([](PlayerObject& p, int frame) {
    if (frame == 3) p.inButton7Double = p.inLeftDouble = 1;
  });
  EXPECT_EQ(dash.ticks, 4);  // the count jumped by 15 on frame 3
  EXPECT_EQ(dash.state, PLAYER_DASH_KICK);
  // A leg that is never drawn up never resolves, however long.
  SetUp();
  gPlayer.subState = KICK_WIND_UP;
  gPlayer.subStateFrames = 100;
  for (int t = 0; t < 40; ++t) {
    gPlayer.backThighAngle = 0;  // held down from outside
    UpdatePlayerKickCombo(gPlayer);
  }
  EXPECT_EQ(gPlayer.subState, KICK_WIND_UP);
}

TEST_F(KickCombo, EachKickLeavesItsBoxAndSoundButTheHandOversLeaveNone) {
  struct Row {
    const char* name;
    Input input;
    int subKind;  // -1: no box
  };
  const Row rows[] = {
      {"straight", nullptr, 0},
      {"low", [](PlayerObject& p, int) { p.inDown = 1; }, 3},
      {"rising", [](PlayerObject& p, int f) { p.inUp = f < 6; }, 0},
      {"flip", [](PlayerObject& p, int f) { p.inUp = p.inBack = f < 6; }, -1},
  };
  for (const Row& r : rows) {
    SetUp();
    gPlayer.backThighAngle = -1.0;  // no knee shove from a raised leg
    RunWindUp(r.input);
    const int total = Boxes(0) + Boxes(3) + Boxes(4);
    if (r.subKind < 0) {
      EXPECT_EQ(total, 0) << r.name;
      EXPECT_FALSE(Requested(45)) << r.name;
    } else {
      EXPECT_EQ(total, 1) << r.name;
      EXPECT_EQ(Boxes(r.subKind), 1) << r.name;
      EXPECT_TRUE(Requested(45)) << r.name;
    }
  }
  // From a low leg the start shoves with the knee: a sub-kind-4 box first.
  SetUp();
  RunWindUp(nullptr);
  EXPECT_EQ(Boxes(4), 1);
  EXPECT_EQ(Boxes(0), 1);
  // The straight kick's box leaves from the body, 68 px a tick ahead.
  SetUp();
  gPlayer.facing = -1;
  gPlayer.backThighAngle = -1.0;
  RunWindUp(nullptr);
  const auto boxes = LiveBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0]->direction, -1);
  EXPECT_LT(boxes[0]->velX, -55);
}

TEST_F(KickCombo, KicksRunTheirCourseBackToIdle) {
  // Straight: 3 -> 4 -> 0 with the sway set; the count is 1 afterwards.
  RunWindUp(nullptr);
  ASSERT_EQ(gPlayer.subState, KICK_STRAIGHT);
  RunToEnd(nullptr);
  EXPECT_EQ(gPlayer.subState, KICK_IDLE);
  EXPECT_EQ(gPlayer.squat, -25);
  EXPECT_EQ(gPlayer.subStateFrames, 1);
  // Low: the slide shakes the screen and gets up (squat 20 at the end).
  SetUp();
  RunWindUp([](PlayerObject& p, int) { p.inDown = 1; });
  ASSERT_EQ(gPlayer.subState, KICK_LOW);
  int seenGetUp = 0;
  for (int t = 0; t < 200 && gPlayer.subState != KICK_IDLE; ++t) {
    UpdatePlayerKickCombo(gPlayer);
    seenGetUp |= gPlayer.subState == KICK_LOW_GET_UP;
  }
  EXPECT_TRUE(seenGetUp);
  EXPECT_EQ(gPlayer.subState, KICK_IDLE);
  EXPECT_EQ(gPlayer.squat, 20);
  // Rising: 7 -> 8 -> 0, landing with the sway turned back.
  SetUp();
  RunWindUp([](PlayerObject& p, int f) { p.inUp = f < 6; });
  ASSERT_EQ(gPlayer.subState, KICK_RISING);
  RunToEnd(nullptr);
  EXPECT_EQ(gPlayer.subState, KICK_IDLE);
  EXPECT_EQ(gPlayer.swayDir, -1);
}

TEST_F(KickCombo, AnotherMainStateEndsTheKick) {
  RunWindUp(nullptr);
  ASSERT_EQ(gPlayer.subState, KICK_STRAIGHT);
  // Using the held item, the kick goes on.
  gPlayer.state = PLAYER_USE_ITEM;
  UpdatePlayerKickCombo(gPlayer);
  EXPECT_EQ(gPlayer.subState, KICK_STRAIGHT);
  gPlayer.state = PLAYER_CROUCH;
  UpdatePlayerKickCombo(gPlayer);
  EXPECT_EQ(gPlayer.subState, KICK_IDLE);
  EXPECT_EQ(gPlayer.subStateFrames, 1);
}

TEST_F(KickCombo, ALandedStraightKickSpringsBackIntoTheFlipOrProne) {
  struct Row {
    const char* name;
    Input input;
    int state;
  };
  const Row rows[] = {
      {"Up + Back + 7: the flip", [](PlayerObject& p, int) { p.inUp = p.inBack = p.inButton7 = 1; },
       PLAYER_LANDING_SHOCK},
      {"Down double tap: prone", [](PlayerObject& p, int) { p.inDownDouble = 1; }, PLAYER_PRONE_MOVE},
  };
  for (const Row& r : rows) {
    SetUp();
    RunWindUp(nullptr);
    ASSERT_EQ(gPlayer.subState, KICK_STRAIGHT) << r.name;
    // Runs to frame 8 of the straight kick with the kick connected.
    while (gPlayer.subStateFrames < 8) UpdatePlayerKickCombo(gPlayer);
    ASSERT_EQ(gPlayer.subStateFrames, 8);
    const double x = gPlayer.posX;
    gPlayer.pushLevel = 1;
    gPlayer.velX = 0;
    KickMoves::ClearInput();
    r.input(gPlayer, 8);
    UpdatePlayerKickCombo(gPlayer);
    EXPECT_EQ(gPlayer.state, r.state) << r.name;
    EXPECT_EQ(gPlayer.subState, KICK_IDLE) << r.name;
    EXPECT_DOUBLE_EQ(gPlayer.posX, x - 150) << r.name;
    EXPECT_DOUBLE_EQ(gPlayer.drawOffsetX, 150) << r.name;
    // The same tick still pushes as the kick's first frames do.
    EXPECT_DOUBLE_EQ(gPlayer.velX, -5.5 + 8) << r.name;
    if (r.state == PLAYER_LANDING_SHOCK) {
      EXPECT_EQ(gPlayer.actionPhase, 4);
      EXPECT_EQ(gPlayer.actionTimer, 5);
    }
  }
  // Without a hit nothing springs back.
  SetUp();
  RunWindUp(nullptr);
  for (int t = 0; t < 9; ++t) {
    gPlayer.inUp = gPlayer.inBack = gPlayer.inButton7 = 1;
    UpdatePlayerKickCombo(gPlayer);
  }
  EXPECT_EQ(gPlayer.state, PLAYER_FREE);
}

TEST_F(KickCombo, ALandedRisingKickCombosIntoTheSpecialMove) {
  RunWindUp([](PlayerObject& p, int f) { p.inUp = f < 6; });
  ASSERT_EQ(gPlayer.subState, KICK_RISING);
  for (int t = 0; t < 6; ++t) UpdatePlayerKickCombo(gPlayer);
  gPlayer.pushLevel = 1;
  gPlayer.inButton7 = gPlayer.inBack = gPlayer.inDown = 1;
  gPlayer.velX = 10;
  UpdatePlayerKickCombo(gPlayer);
  EXPECT_EQ(gPlayer.state, PLAYER_SPECIAL_MOVE);
  EXPECT_EQ(gPlayer.actionPhase, 5);
  EXPECT_EQ(gPlayer.actionTimer, 6);
  EXPECT_EQ(gPlayer.subState, KICK_IDLE);
  EXPECT_LT(gPlayer.velX, 10);
}

TEST_F(KickCombo, SlideGetUpHandsOverOnUpAnd7AtFrames15To18) {
  struct Row {
    int side;  // +1 forward, -1 back
    int phase;
    int latched;
  };
  for (const Row r : {Row{1, 7, 1}, Row{-1, 4, 0}}) {
    SetUp();
    gPlayer.subState = KICK_LOW_GET_UP;
    gPlayer.subStateFrames = 15;
    gPlayer.squat = 100;
    gPlayer.inUp = gPlayer.inButton7 = 1;
    (r.side > 0 ? gPlayer.inForward : gPlayer.inBack) = 1;
    UpdatePlayerKickCombo(gPlayer);
    EXPECT_EQ(gPlayer.state, PLAYER_LANDING_SHOCK);
    EXPECT_EQ(gPlayer.actionPhase, r.phase);
    EXPECT_EQ(gPlayer.actionTimer, 8);
    EXPECT_EQ(gPlayer.forwardLatched, r.latched);
    EXPECT_EQ(gPlayer.subState, KICK_LOW_GET_UP);  // left for the next run to end
    EXPECT_EQ(gPlayer.subStateFrames, 15);           // at once: no count
    UpdatePlayerKickCombo(gPlayer);
    EXPECT_EQ(gPlayer.subState, KICK_IDLE);
  }
}

// The start through the player update: Button 7 on the ground in state 0.
class KickComboStart : public KickMoves {
 protected:
  void SetUp() override {
    KickMoves::SetUp();
    gPlayer.drawScale = gPlayer.baseScale = 1.0;
    gPlayer.posY = gGroundY - 116 * 2.63;  // standing on the ground line
  }
};

TEST_F(KickComboStart, Button7HeldThroughAKickStartsTheNextOnTheTickAfterItEnds) {
  gActButton7 = 1;
  int ends = 0, restartsAtOnce = 0;
  int previous = gPlayer.subState;
  for (int t = 0; t < 120; ++t) {
    UpdatePlayer(gPlayer);
    if (previous != KICK_IDLE && gPlayer.subState == KICK_IDLE) ends += 1;
    if (previous == KICK_IDLE && t > 0 && gPlayer.subState == KICK_WIND_UP) restartsAtOnce += 1;
    previous = gPlayer.subState;
  }
  EXPECT_GE(ends, 2);
  EXPECT_EQ(restartsAtOnce, ends - (previous == KICK_IDLE ? 1 : 0));
  // With the lock set the held button starts nothing.
  SetUp();
  gActButton7 = 1;
  gPlayer.button7Lock = 50;
  for (int t = 0; t < 10; ++t) UpdatePlayer(gPlayer);
  EXPECT_EQ(gPlayer.subState, KICK_IDLE);
}

TEST_F(KickComboStart, Button7StartsTheKickAndAShortCrouchTurnsIntoIt) {
  gActButton7 = 0;
  gPlayer.age = 100;
  gPlayer.button7Lock = 0;
  gActButton7 = 1;
  UpdatePlayer(gPlayer);
  EXPECT_EQ(gPlayer.subState, KICK_WIND_UP);
  EXPECT_EQ(gPlayer.state, PLAYER_FREE);
  gActButton7 = 0;
  UpdatePlayer(gPlayer);
  // A crouch younger than 5 ticks becomes a kick.
  SetUp();
  gPlayer.age = 100;
  gPlayer.state = PLAYER_CROUCH;
  gPlayer.actionTimer = 3;
  gActButton7 = 1;
  UpdatePlayer(gPlayer);
  EXPECT_EQ(gPlayer.state, PLAYER_FREE);
  EXPECT_EQ(gPlayer.subState, KICK_WIND_UP);
  gActButton7 = 0;
}

}  // namespace
