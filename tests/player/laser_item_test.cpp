// The laser in the use-item state: raise, level and a 21-tick charge, then
// beam segments every 4 ticks from the tenth beam tick with the charge-up
// sound, the recoil against the aim (vertical too in the air, a shake only on
// the ground), the energy draining to a recharge, a low-energy entry, a
// release during the charge, and the back-hand blast: four dolls in a fan,
// no damage meanwhile, delayed by a running arm wave, cancelled by a lost arm.
#include <gtest/gtest.h>

#include <cmath>

#include "player_scene.h"
#include "player/laser_item.h"
#include "world/camera_pan_shake.h"
#include "world/thrown_props.h"

namespace {

constexpr int kCellImage = 5151;

class Laser : public HeldItemScene {
 protected:
  void SetUp() override {
    HeldItemScene::SetUp();
    ControlThrownProps(PROP_CLEAR);
    Hold(HELD_LASER, 175, 175);
    gPlayer.heldItemImage[0][8] = kCellImage;
    gPlayer.inButton6 = 1;
    gShakeStrength = 0;
    Enter(PLAYER_USE_ITEM);
  }
  void TearDown() override {
    ControlThrownProps(PROP_CLEAR);
    HeldItemScene::TearDown();
  }
  bool RunUntilPhase(int phase, int limit = 100) {
    for (int i = 0; i < limit && gPlayer.actionPhase != phase; ++i) Tick();
    return gPlayer.actionPhase == phase;
  }
  static int CellsDropped() {
    int n = 0;
    for (const ThrownPropRecord& r : gThrownPropPool) n += r.active > 0 && r.image == kCellImage ? 1 : 0;
    return n;
  }
};

TEST_F(Laser, ChargesTwentyOneTicksThenBeamsASegmentEveryFourTicks) {
  ASSERT_TRUE(RunUntilPhase(2));
  int charge = 0;
  while (gPlayer.actionPhase == 2 && charge < 50) {
    Tick();
    charge += 1;
  }
  EXPECT_EQ(charge, 21);
  ASSERT_EQ(gPlayer.actionPhase, 3);
  const int energy = gAmmoLeft;
  bool chargeUpSound = false;
  for (int i = 0; i < 40; ++i) {
    const int t = gPlayer.actionTimer;
    Tick();
    EXPECT_EQ(gPlayer.beamOn, 1);
    if (SoundAsked(114)) {
      EXPECT_EQ(t, 8);
      chargeUpSound = true;
    }
  }
  EXPECT_TRUE(chargeUpSound);
  EXPECT_EQ(gAmmoLeft, energy - 40) << "one energy tick a beam tick";
  const std::vector<SpawnRecord> segments = SpawnsOf(OBJECT_BEAM);
  ASSERT_EQ(segments.size(), 8u);
  for (size_t i = 0; i < segments.size(); ++i) {
    EXPECT_EQ(segments[i].timer, 10 + 4 * int(i));
    EXPECT_NEAR(segments[i].object.posX, gPlayer.posX, 20.0);
    EXPECT_NEAR(std::hypot(segments[i].object.velX, segments[i].object.velY), 90.0, 1e-9);
  }
  EXPECT_EQ(gPlayer.state, PLAYER_USE_ITEM);
}

TEST_F(Laser, ReleaseDuringTheChargeEndsAtItsLastTickWithoutASegment) {
  ASSERT_TRUE(RunUntilPhase(2));
  Ticks(5);
  gPlayer.inButton6 = 0;
  int t = 0;
  while (gPlayer.state == PLAYER_USE_ITEM && ticks < 100) {
    t = gPlayer.actionTimer;
    Tick();
  }
  EXPECT_EQ(gPlayer.state, PLAYER_FREE);
  EXPECT_EQ(t, 21);
  EXPECT_TRUE(SpawnsOf(OBJECT_BEAM).empty());
  EXPECT_EQ(gAmmoLeft, 175);
}

TEST_F(Laser, BeamLastsTwelveTicksAfterTheRelease) {
  ASSERT_TRUE(RunUntilPhase(3));
  Ticks(20);
  gPlayer.inButton6 = 0;
  int left = 0;
  while (gPlayer.state == PLAYER_USE_ITEM && left < 50) {
    Tick();
    left += 1;
  }
  EXPECT_EQ(left, 12);
}

TEST_F(Laser, SpentEnergyRechargesDropsTheCellAndFiresAgain) {
  ASSERT_TRUE(RunUntilPhase(3));
  gAmmoLeft = 15;
  int spentAt = -1;
  for (int i = 0; i < 40 && spentAt < 0; ++i) {
    Tick();
    if (gPlayer.actionPhase == -2) spentAt = i;
  }
  ASSERT_GE(spentAt, 0);
  EXPECT_LE(gAmmoLeft, 0);
  EXPECT_EQ(CellsDropped(), 0);
  Tick();
  EXPECT_EQ(gAmmoLeft, 175) << "the next call refills";
  EXPECT_EQ(CellsDropped(), 1);
  EXPECT_EQ(gHeldItemFrame, 7);
  ASSERT_TRUE(RunUntilPhase(-1));
  Tick();
  EXPECT_TRUE(SoundAsked(32)) << "ready";
  // The beam reset the use count: the slow way back, through the raise.
  ASSERT_TRUE(RunUntilPhase(0));
  ASSERT_TRUE(RunUntilPhase(3));
}

TEST_F(Laser, LowEnergyRechargesFirstUnlessTheRaisedArmIsAlreadyInPlace) {
  struct Case {
    const char* what;
    bool armInPlace;
    int next;
  };
  for (const Case c : {Case{"arm at rest", false, -2}, Case{"arm in place", true, 1}}) {
    SCOPED_TRACE(c.what);
    SetUp();
    gAmmoLeft = 20;
    if (c.armInPlace) {
      gPlayer.frontUpperArmAngle = 0.2;
      gPlayer.frontForearmAngle = -1.9;
    }
    Tick();
    EXPECT_EQ(gPlayer.actionPhase, c.next);
    TearDown();
  }
}

TEST_F(Laser, RecoilPushesAgainstTheAimLiftsInTheAirAndShakesOnlyOnTheGround) {
  struct Case {
    const char* what;
    int onGround;
  };
  const double kPush[] = {1.5, 3.5, 6.0, 3.5, 1.8, 0.3};
  for (const Case c : {Case{"ground", 1}, Case{"air", 0}}) {
    SCOPED_TRACE(c.what);
    SetUp();
    gPlayer.onGround = c.onGround;
    gPlayer.inButton6Double = 1;
    gPlayer.aimAngle = -0.3;
    ASSERT_TRUE(RunUntilPhase(3));
    Ticks(10);  // t = 11 comes next
    gShakeStrength = 0;
    bool shook = false;
    for (int i = 0; i < 6; ++i) {
      const double vx = gPlayer.velX;
      const double vy = gPlayer.velY;
      Tick();
      const double a = gPlayer.aimAngle;  // the aim control runs before the script
      shook = shook || gShakeStrength > 0;
      EXPECT_NEAR(gPlayer.velX - vx, -kPush[i] * std::cos(a), 1e-9) << "t " << 11 + i;
      const double lift = c.onGround ? 0.0 : -kPush[i] * std::sin(a);
      EXPECT_NEAR(gPlayer.velY - vy, lift, 1e-9) << "t " << 11 + i;
    }
    EXPECT_EQ(shook, c.onGround == 1);
    TearDown();
  }
}

TEST_F(Laser, BlastThrowsFourDollsInAFanWithoutDamageAndKeepsTheStateOnARelease) {
  ASSERT_TRUE(RunUntilPhase(3));
  gPlayer.actionVarC = 1;  // the player update's answer
  gPlayer.inButton6 = 0;   // a release does not end the state while the blast runs
  int invulnerableTicks = 0;
  int throwSounds = 0;
  int blastTicks = 0;
  for (int i = 0; i < 60 && (i < 3 || gPlayer.actionVarC != 0); ++i) {
    const double vx = gPlayer.velX;
    const size_t dollsBefore = SpawnsOf(OBJECT_DOLL_PIECE).size();
    Tick();
    blastTicks += 1;
    if (gPlayer.actionVarC != 0) { EXPECT_EQ(gPlayer.state, PLAYER_USE_ITEM) << "tick " << i; }
    invulnerableTicks += gPlayer.invulnerable;
    if (SpawnsOf(OBJECT_DOLL_PIECE).size() > dollsBefore) { EXPECT_EQ(gPlayer.invulnerable, 1); }
    if (SoundAsked(37) || SoundAsked(38)) {
      throwSounds += 1;
      EXPECT_LT(gPlayer.velX - vx, -9.0) << "the throw pushes the figure back";
    }
    ClearObjects();
  }
  EXPECT_EQ(gPlayer.actionVarC, 0) << "the blast is over once the hand is back";
  const std::vector<SpawnRecord> dolls = SpawnsOf(OBJECT_DOLL_PIECE);
  ASSERT_EQ(dolls.size(), 4u);
  // The fan: each doll leaves a little lower than the one before.
  for (size_t i = 0; i < dolls.size(); ++i) {
    EXPECT_EQ(dolls[i].object.facing, -1);
    if (i > 0) { EXPECT_GT(dolls[i].object.velY, dolls[i - 1].object.velY - 1.0); }
  }
  EXPECT_EQ(dolls[1].tick - dolls[0].tick, 3);
  EXPECT_EQ(dolls[3].tick - dolls[0].tick, 9);
  EXPECT_EQ(throwSounds, 1);
  // No damage from the hand's rise to the last doll; then the blast winds down.
  EXPECT_GE(invulnerableTicks, 11);
  EXPECT_LT(invulnerableTicks, blastTicks);
  // With the blast over the long-released button ends the state at once.
  EXPECT_EQ(gPlayer.state, PLAYER_FREE);
}

TEST_F(Laser, RunningArmWaveDelaysTheBlastAndALostArmCancelsIt) {
  ASSERT_TRUE(RunUntilPhase(3));
  gPlayer.armWavePhase = 1;
  gPlayer.actionVarC = 1;
  Tick();
  EXPECT_EQ(gPlayer.actionVarC, 1) << "waits for the wave";
  for (int i = 0; i < 80 && gPlayer.armWavePhase != 0; ++i) Tick();
  ASSERT_EQ(gPlayer.armWavePhase, 0);
  Tick();
  EXPECT_GE(gPlayer.actionVarC, 2) << "the hand rises once the wave is over";
  Ticks(3);
  gPlayer.backArmOn = 0;
  Tick();
  EXPECT_EQ(gPlayer.actionVarC, 0);
  Ticks(60);
  EXPECT_NEAR(gPlayer.backUpperArmAngle, 0.0, 1e-12);
  EXPECT_TRUE(SpawnsOf(OBJECT_DOLL_PIECE).size() <= 1u);
}

}  // namespace
