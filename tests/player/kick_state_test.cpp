// The kick state on a Button-7 double tap: the unarmed combo with every kind
// of held item and with an arm lost (what is dropped, which boxes are left,
// whether the combo chains into the special move), the drop retried while
// the object pool is full, and the sword strike's wind-up, dash and boxes.
#include "player/kick_state.h"

#include <string>
#include <vector>

#include "player_scene.h"

namespace {

class KickState : public KickMoves {
 protected:
  static void Enter(int phase) {
    gPlayer.state = PLAYER_KICK;
    ClearPlayerActionCounters(gPlayer);
    gPlayer.actionPhase = phase;
  }
  // One tick as the player update gives it: the handler, then the timer.
  static void Tick() {
    UpdatePlayerKickState(gPlayer);
    gPlayer.actionTimer += 1;
  }
  // Runs until the state is left; the sub-kinds of the boxes in spawn order.
  static std::vector<int> RunCombo(bool doubleTapHeld, int maxTicks = 120) {
    std::vector<int> subKinds;
    for (int t = 0; t < maxTicks && gPlayer.state == PLAYER_KICK; ++t) {
      gPlayer.inButton7Double = doubleTapHeld ? 1 : 0;
      int before[kAttackBoxTallySubKinds];
      std::copy(std::begin(gAttackBoxSpawnTally), std::end(gAttackBoxSpawnTally), before);
      Tick();
      for (int k = 0; k < kAttackBoxTallySubKinds; ++k) {
        for (int n = before[k]; n < gAttackBoxSpawnTally[k]; ++n) subKinds.push_back(k);
      }
    }
    return subKinds;
  }
};

struct ItemCase {
  const char* name;
  int kind;  // -1: nothing in the hand
  bool dropped;
  std::vector<int> bothArms, frontOff, backOff;
};

std::string Join(const std::vector<int>& v) {
  std::string s;
  for (int x : v) s += std::to_string(x) + " ";
  return s;
}

TEST_F(KickState, HeldItemAndArmsDecideTheDropTheBoxesAndTheChain) {
  const ItemCase cases[] = {
      {"none", -1, false, {0, 0}, {0}, {0}},
      {"burst gun (0)", 0, true, {0, 0}, {0}, {0}},
      {"triple gun (1)", 1, false, {6, 6}, {6}, {6}},
      {"doll gun (2)", 2, true, {0, 0}, {0}, {0}},
      {"laser (4)", 4, false, {6, 6}, {6, 6}, {6, 6}},
      {"toss gun (5)", 5, true, {0, 0}, {0}, {0}},
      {"special gun (7)", 7, false, {6, 6}, {6}, {6}},
  };
  for (const ItemCase& c : cases) {
    for (int arms = 0; arms < 3; ++arms) {
      const std::string name = std::string(c.name) + (arms == 0 ? " both arms" : arms == 1 ? " front off" : " back off");
      SetUp();
      if (c.kind >= 0) Hold(c.kind);
      gPlayer.frontArmOn = arms == 1 ? 0 : 1;
      gPlayer.backArmOn = arms == 2 ? 0 : 1;
      Enter(0);
      const std::vector<int> boxes = RunCombo(false);
      const std::vector<int>& want = arms == 0 ? c.bothArms : arms == 1 ? c.frontOff : c.backOff;
      EXPECT_EQ(Join(boxes), Join(want)) << name;
      EXPECT_EQ(gPlayer.state, PLAYER_FREE) << name;
      EXPECT_EQ(Spawned(OBJECT_THROWN_ITEM), c.dropped ? 1 : 0) << name;
      if (c.kind >= 0) { EXPECT_EQ(gPlayer.heldItemInHand, c.dropped ? 0 : 1) << name; }
      EXPECT_EQ(gPlayer.squat, -20) << name;
    }
  }
}

TEST_F(KickState, ADoubleTapStillHeldChainsIntoTheSpecialMoveOnlyWithTheBackArm) {
  Enter(0);
  RunCombo(true);
  EXPECT_EQ(gPlayer.state, PLAYER_SPECIAL_MOVE);
  EXPECT_EQ(gPlayer.actionPhase, 6);
  // With a direction held it ends in state 0 instead.
  SetUp();
  Enter(0);
  gPlayer.inUp = 1;
  RunCombo(true);
  EXPECT_EQ(gPlayer.state, PLAYER_FREE);
  // Without the back arm it never chains.
  SetUp();
  gPlayer.backArmOn = 0;
  Enter(0);
  RunCombo(true);
  EXPECT_EQ(gPlayer.state, PLAYER_FREE);
}

TEST_F(KickState, TheDropWaitsForAFreeObjectSlot) {
  Hold(2);
  gPlayer.frontUpperArmAngle = 1.0;  // a wind-up of several ticks
  for (int slot = 0; slot < kObjectSlots; ++slot) {
    ASSERT_EQ(ProcessActors(ACTORS_SPAWN_OBJECT, OBJECT_BULLET, 0, 0, 0, 0, 0, 0, 1), slot);
  }
  Enter(0);
  Tick();
  Tick();
  EXPECT_EQ(gPlayer.actionPhase, 0);
  EXPECT_EQ(gPlayer.heldItemInHand, 1);
  gObjectTable[7].active = 0;
  Tick();
  EXPECT_EQ(gPlayer.heldItemInHand, 0);
  EXPECT_EQ(gObjectTable[7].kind, OBJECT_THROWN_ITEM);
}

TEST_F(KickState, TheComboStepsBackThenLungesForward) {
  Enter(0);
  Tick();
  EXPECT_DOUBLE_EQ(gPlayer.velX, -5.5);
  double maxVel = 0;
  for (int t = 0; t < 60 && gPlayer.state == PLAYER_KICK; ++t) {
    Tick();
    maxVel = std::max(maxVel, gPlayer.velX);
  }
  EXPECT_GT(maxVel, 10);  // the 15.5 lunge into the second strike
}

struct SwordCase {
  const char* name;
  int variantB;  // actionVarB: 0 forward, 1 upward, 2 low
  int phase;
  int boxVariant;
  int endState;
};

TEST_F(KickState, TheSwordStrikeWindsUpThenDashesAndSwingsTwoBoxes) {
  const SwordCase cases[] = {
      {"forward", 0, 11, 3, PLAYER_FREE},
      {"upward", 1, 12, 2, PLAYER_FREE},
      {"low", 2, 13, 3, PLAYER_CROUCH},
  };
  for (const SwordCase& c : cases) {
    SetUp();
    Hold(HELD_SWORD);
    Enter(10);
    gPlayer.actionVarB = c.variantB;
    int windUp = 0;
    while (gPlayer.actionPhase == 10 && windUp < 100) {
      Tick();
      windUp += 1;
    }
    EXPECT_GE(windUp, 9) << c.name;
    EXPECT_EQ(gPlayer.actionPhase, c.phase) << c.name;
    EXPECT_GE(gPlayer.velX, 19.9) << c.name;  // the 30 px shove into the strike
    const double before = gPlayer.velX;
    Tick();  // actionTimer 1: the dash and the swing
    EXPECT_EQ(Boxes(10), 2) << c.name;
    const auto boxes = LiveBoxes();
    ASSERT_EQ(boxes.size(), 2u) << c.name;
    for (const ObjectRecord* b : boxes) EXPECT_EQ(b->maxAge, c.boxVariant) << c.name;
    // On the ground the dash goes straight ahead, 23 px a tick.
    EXPECT_GT(gPlayer.velX, before + 10) << c.name;
    EXPECT_TRUE(Requested(45)) << c.name;
    for (int t = 0; t < 200 && gPlayer.state == PLAYER_KICK; ++t) Tick();
    EXPECT_EQ(gPlayer.state, c.endState) << c.name;
  }
}

TEST_F(KickState, ASwordStrikeThatMetResistanceOpensTheSpecialMove) {
  Hold(HELD_SWORD);
  Enter(10);
  while (gPlayer.actionPhase == 10) Tick();
  gPlayer.pushLevel = 1;
  Tick();
  EXPECT_EQ(gPlayer.actionVarC, 1);
  gPlayer.pushLevel = 0;
  while (gPlayer.actionTimer <= 15) Tick();
  gPlayer.inButton7Double = gPlayer.inBack = gPlayer.inDown = 1;
  Tick();
  EXPECT_EQ(gPlayer.state, PLAYER_SPECIAL_MOVE);
  EXPECT_EQ(gPlayer.actionPhase, 7);
  EXPECT_DOUBLE_EQ(gPlayer.velX, 30);
}

TEST_F(KickState, AnAirborneSwordStrikeAimsAlongTheLeanAndLevelsOnLanding) {
  Hold(HELD_SWORD);
  gPlayer.onGround = 0;
  gPlayer.bodyLean = 3.0;  // half of it, capped at 1 radian
  Enter(10);
  Tick();
  EXPECT_DOUBLE_EQ(gKickAim, 1.0);
  EXPECT_DOUBLE_EQ(gKickAngle, 1.45);
  EXPECT_EQ(gKickFromGround, 0.0);
  gPlayer.onGround = 1;
  Tick();
  EXPECT_EQ(gKickFromGround, 1.0);
  EXPECT_EQ(gKickAim, 0.0);
  EXPECT_EQ(gKickAngle, 0.0);
}

}  // namespace
