// The special gun's charged swing (state 112): the release window from tick
// 19 to tick 46 of the charge, the light or heavy swing boxes by the charge's
// length, the one second swing, the cancels (button 7 with button 6 up, the
// gun out of the hand), the short invulnerability and the medal on a strong hit.
#include <gtest/gtest.h>

#include <cmath>

#include "player_scene.h"

namespace {

class ChargedAttack : public HeldItemScene {
 protected:
  void SetUp() override {
    HeldItemScene::SetUp();
    Hold(7, 8, 8);
    gPowerMode = 7;
    gPlayer.inButton6 = 1;
    Enter(PLAYER_CHARGED_ATTACK);
  }
  // Charges with button 6 let go at charge tick releaseAt (never when < 0);
  // returns the charge timer of the call that started the swing.
  int ChargeAndSwing(int releaseAt) {
    int swingAt = -1;
    while (gPlayer.actionPhase == 0 && gPlayer.state == PLAYER_CHARGED_ATTACK && ticks < 100) {
      const int t = gPlayer.actionTimer;
      if (releaseAt >= 0 && t >= releaseAt) gPlayer.inButton6 = 0;
      Tick();
      if (gPlayer.actionPhase == 1) swingAt = t;
    }
    return swingAt;
  }
  void RunToEnd(int limit = 200) {
    while (gPlayer.state == PLAYER_CHARGED_ATTACK && ticks < limit) Tick();
  }
};

TEST_F(ChargedAttack, SwingStartsBetweenTicks19And46WithBoxesByTheChargeLength) {
  struct Case {
    int releaseAt;
    int swingAt;
    int subKind;
  };
  for (const Case c : {Case{3, 19, 11}, Case{22, 22, 11}, Case{23, 23, 12}, Case{30, 30, 12}, Case{-1, 46, 12}}) {
    SCOPED_TRACE(testing::Message() << "release at " << c.releaseAt);
    SetUp();
    EXPECT_EQ(ChargeAndSwing(c.releaseAt), c.swingAt);
    gPlayer.inButton6 = 0;  // held on through the recovery it would give the second swing
    RunToEnd();
    EXPECT_EQ(gPlayer.state, PLAYER_FREE);
    const std::vector<SpawnRecord> boxes = SpawnsOf(OBJECT_ATTACK_BOX);
    ASSERT_EQ(boxes.size(), 2u);
    for (size_t i = 0; i < boxes.size(); ++i) {
      EXPECT_EQ(boxes[i].object.subKind, c.subKind);
      EXPECT_EQ(boxes[i].phase, 1);
      EXPECT_EQ(boxes[i].timer, 2 + int(i));
      EXPECT_EQ(boxes[i].object.maxAge, 8);
      EXPECT_EQ(boxes[i].object.outlivesMove, 1);
    }
    // The first box's ellipse is (74 x 0.9, -15 x 0.9) turned by -0.2.
    const double a = -0.2;
    EXPECT_NEAR(boxes[0].object.orbitRadiusX, 0.9 * (74 * std::cos(a) + 15 * std::sin(a)), 1e-9);
    TearDown();
  }
}

TEST_F(ChargedAttack, OneSecondSwingOnlyAndItIsTheHeavyOne) {
  ChargeAndSwing(3);
  while (gPlayer.actionPhase != -1 && ticks < 100) Tick();
  ASSERT_EQ(gPlayer.actionPhase, -1);
  gPlayer.inButton6 = 1;  // pressed during the recovery
  Tick();
  ASSERT_EQ(gPlayer.actionPhase, 2);
  EXPECT_LT(gPlayer.frontUpperArmAngle, -3.0) << "the arm goes round once more";
  bool flipSound = false;
  while (gPlayer.actionPhase == 2 && ticks < 200) {
    const int t = gPlayer.actionTimer;
    Tick();
    if (SoundAsked(47)) {
      EXPECT_EQ(t, 2);
      flipSound = true;
    }
  }
  EXPECT_TRUE(flipSound);
  while (gPlayer.actionPhase != -1 && ticks < 200) Tick();
  Ticks(3);  // the button is still held: no third swing
  EXPECT_EQ(gPlayer.actionPhase, -1);
  RunToEnd();
  EXPECT_EQ(gPlayer.state, PLAYER_FREE);
  const std::vector<SpawnRecord> boxes = SpawnsOf(OBJECT_ATTACK_BOX);
  ASSERT_EQ(boxes.size(), 4u);
  EXPECT_EQ(boxes[0].object.subKind, 11);
  EXPECT_EQ(boxes[2].object.subKind, 12);
  EXPECT_EQ(boxes[3].object.subKind, 12);
}

TEST_F(ChargedAttack, WithoutTheGunInHandTheChargeCancelsAndTheSwingLeavesNoBox) {
  gPlayer.heldItemInHand = 0;
  Tick();
  EXPECT_EQ(gPlayer.state, PLAYER_FREE);

  SetUp();
  ChargeAndSwing(3);
  gPlayer.heldItemInHand = 0;
  RunToEnd();
  EXPECT_TRUE(SpawnsOf(OBJECT_ATTACK_BOX).empty());
}

TEST_F(ChargedAttack, ButtonSevenCancelsTheChargeOnlyWithButtonSixUp) {
  gPlayer.inButton7 = 1;
  Ticks(5);
  EXPECT_EQ(gPlayer.state, PLAYER_CHARGED_ATTACK);
  gPlayer.inButton6 = 0;
  Tick();
  EXPECT_EQ(gPlayer.state, PLAYER_FREE);
  EXPECT_EQ(gPlayer.squat, -20);
}

TEST_F(ChargedAttack, SwingIsSafeForTwelveTicksAndAStrongHitPlaysTheMedalOnce) {
  ChargeAndSwing(3);
  int safe = 0;
  int swing45 = 0;
  int medals = 0;
  while (gPlayer.actionPhase == 1 && ticks < 200) {
    if (gPlayer.actionTimer == 5) gPlayer.pushLevel = 2;
    Tick();
    safe += gPlayer.invulnerable;
    swing45 += SoundAsked(45);
    medals += SoundAsked(73);
  }
  EXPECT_EQ(safe, 11) << "swing ticks 1 to 11 (tick 0 is the charge's last)";
  EXPECT_EQ(swing45, 1);
  EXPECT_EQ(medals, 1);
}

}  // namespace
