// The triple gun in the use-item state: the first shot once the aim phase has
// lasted twelve ticks with the arm in place, three heavy bullets side by side
// across the aim whatever its angle, the reload after every shot with the
// shell ejected at its fifth tick, an empty gun that reloads before it fires,
// and a release that only counts once the gun is closed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "player_scene.h"
#include "world/thrown_props.h"

namespace {

constexpr int kShellImage = 4242;

class TripleGun : public HeldItemScene {
 protected:
  void SetUp() override {
    HeldItemScene::SetUp();
    ControlThrownProps(PROP_CLEAR);
    Hold(HELD_TRIPLE_GUN, 1, 1);
    gPlayer.heldItemImage[0][6] = kShellImage;
    gPlayer.inButton6 = 1;
    Enter(PLAYER_USE_ITEM);
  }
  void TearDown() override {
    ControlThrownProps(PROP_CLEAR);
    HeldItemScene::TearDown();
  }
  // The aim pose's arm, already in place.
  static void ArmInPlace() {
    gPlayer.frontUpperArmAngle = RelativeAim(gPlayer) + 0.2;
    gPlayer.frontForearmAngle = -1.3;
  }
  static int ShellsFlying() {
    int n = 0;
    for (const ThrownPropRecord& r : gThrownPropPool) n += r.active > 0 && r.image == kShellImage ? 1 : 0;
    return n;
  }
  // Runs until the first bullets or the tick limit; the aim timer that moved to the fire phase.
  int RunToFirstShot(int limit) {
    int fireAt = -1;
    for (int i = 0; i < limit && SpawnsOf(OBJECT_BULLET).empty(); ++i) {
      const int phase = gPlayer.actionPhase;
      const int t = gPlayer.actionTimer;
      Tick();
      if (phase == 0 && gPlayer.actionPhase == 1) fireAt = t;
    }
    return fireAt;
  }
};

TEST_F(TripleGun, FirstShotComesAtAimTick13WithTheArmInPlaceOrLaterWhenItIsNot) {
  struct Case {
    const char* what;
    bool armInPlace;
    int earliest;
    int latest;
  };
  for (const Case c : {Case{"arm in place", true, 13, 13}, Case{"arm from rest", false, 14, 30}}) {
    SCOPED_TRACE(c.what);
    SetUp();
    if (c.armInPlace) ArmInPlace();
    const int fireAt = RunToFirstShot(60);
    EXPECT_GE(fireAt, c.earliest);
    EXPECT_LE(fireAt, c.latest);
    const std::vector<SpawnRecord> bullets = SpawnsOf(OBJECT_BULLET);
    ASSERT_EQ(bullets.size(), 3u);
    for (const SpawnRecord& b : bullets) {
      EXPECT_EQ(b.phase, 1);
      EXPECT_EQ(b.timer, 1);  // the call after the aim phase gave way
      EXPECT_EQ(b.object.subType, 1) << "the heavy bullet";
      EXPECT_EQ(b.tick, bullets[0].tick);
    }
    EXPECT_EQ(gAmmoLeft, 0);
    EXPECT_EQ(gPlayer.actionPhase, 0);  // the timer runs on into the next aim phase
    EXPECT_EQ(gPlayer.actionTimer, 2);
    EXPECT_NEAR(gPlayer.velX, -5.0, 1e-9);  // recoil 5 straight back on a level aim
    EXPECT_GE(gPlayer.blinkTimer, 2);
    TearDown();
  }
}

TEST_F(TripleGun, ThreeBulletsKeepTwentyPixelsAcrossTheAimAtAnyAngle) {
  for (const int facing : {1, -1}) {
    for (const double aim : {0.0, -0.6, 0.3}) {
      SCOPED_TRACE(testing::Message() << "facing " << facing << " aim " << aim);
      SetUp();
      gPlayer.facing = facing;
      gPlayer.aimAngle = aim;
      gPlayer.inButton6Double = 1;  // the aim stays where it is while nothing steers it
      ArmInPlace();
      RunToFirstShot(60);
      const std::vector<SpawnRecord> bullets = SpawnsOf(OBJECT_BULLET);
      ASSERT_EQ(bullets.size(), 3u);
      const double a = facing * gPlayer.aimAngle;
      const double vx = 100 * facing * std::cos(a);
      const double vy = 100 * facing * std::sin(a);
      // The middle bullet starts at the reach point, the others 20 px to either side, across the flight.
      EXPECT_NEAR(bullets[1].object.posX, gPlayer.reachPointX, 1e-9);
      EXPECT_NEAR(bullets[1].object.posY, gPlayer.reachPointY, 1e-9);
      for (const int side : {0, 2}) {
        const double dx = bullets[side].object.posX - gPlayer.reachPointX;
        const double dy = bullets[side].object.posY - gPlayer.reachPointY;
        EXPECT_NEAR(std::hypot(dx, dy), 20.0, 1e-9);
        EXPECT_NEAR(dx * vx + dy * vy, 0.0, 1e-6);
      }
      for (const SpawnRecord& b : bullets) {
        EXPECT_NEAR(b.object.velX, vx, 1e-9);
        EXPECT_NEAR(b.object.velY, vy, 1e-9);
      }
      if (aim == 0.0) {
        // On a level aim: 20 px above, at and 20 px below the reach point.
        const double y0 = bullets[0].object.posY;
        const double y2 = bullets[2].object.posY;
        EXPECT_NEAR(std::min(y0, y2), gPlayer.reachPointY - 20.0, 1e-9);
        EXPECT_NEAR(std::max(y0, y2), gPlayer.reachPointY + 20.0, 1e-9);
      }
      TearDown();
    }
  }
}

TEST_F(TripleGun, EmptyGunReloadsFirstAndEjectsTheShellAtTheFifthTickOfTheOpening) {
  gAmmoLeft = 0;
  ArmInPlace();
  std::vector<int> phases = {0};
  int openedAt = -1;
  int refilledAt = -1;
  while (SpawnsOf(OBJECT_BULLET).empty() && ticks < 80) {
    const int phase = gPlayer.actionPhase;
    const int t = gPlayer.actionTimer;
    const int shellsBefore = ShellsFlying();
    Tick();
    if (phase == 0 && gPlayer.actionPhase == -2) openedAt = t;
    if (gAmmoLeft == 1 && refilledAt < 0) {
      refilledAt = t;
      EXPECT_EQ(phase, -2);
      EXPECT_TRUE(SoundAsked(27));
      EXPECT_EQ(ShellsFlying(), shellsBefore + 1);
    }
    // The opening shows frames 0, 0, 1, 1, ... counted from its second tick.
    const int counter = std::max(t - 2, 0);
    if (phase == -2) { EXPECT_EQ(gHeldItemFrame, counter <= 11 ? counter / 2 : 0) << "t " << t; }
    if (phases.back() != gPlayer.actionPhase) phases.push_back(gPlayer.actionPhase);
  }
  EXPECT_EQ(openedAt, 5) << "the reload starts as soon as the arm is in place and t > 4";
  EXPECT_EQ(refilledAt, 5);
  EXPECT_EQ(phases, (std::vector<int>{0, -2, -1, 0, 1, 0}));
  EXPECT_EQ(SpawnsOf(OBJECT_BULLET).size(), 3u);
}

TEST_F(TripleGun, HeldButtonFiresAndReloadsAgainAndAgain) {
  int refills = 0;
  for (int i = 0; i < 300; ++i) {
    const int before = gAmmoLeft;
    Tick();
    if (gAmmoLeft > before) refills += 1;
    ClearObjects();
  }
  const size_t shots = SpawnsOf(OBJECT_BULLET).size() / 3;
  EXPECT_EQ(SpawnsOf(OBJECT_BULLET).size() % 3, 0u);
  EXPECT_GE(shots, 5u);
  EXPECT_GE(refills + 1, int(shots)) << "a reload between every two shots";
  EXPECT_LE(refills, int(shots));
  EXPECT_EQ(gPlayer.state, PLAYER_USE_ITEM);
}

TEST_F(TripleGun, ReleaseDuringTheAimStillFiresThenTheClosedGunIsLowered) {
  ArmInPlace();
  Tick();
  gPlayer.inButton6 = 0;  // let go long before the shot
  std::vector<int> phases = {gPlayer.actionPhase};
  while (gPlayer.state == PLAYER_USE_ITEM && ticks < 200) {
    Tick();
    if (phases.back() != gPlayer.actionPhase) phases.push_back(gPlayer.actionPhase);
  }
  EXPECT_EQ(gPlayer.state, PLAYER_FREE);
  EXPECT_EQ(SpawnsOf(OBJECT_BULLET).size(), 3u);
  EXPECT_EQ(gAmmoLeft, 1) << "reloaded before it was lowered";
  EXPECT_EQ(phases, (std::vector<int>{0, 1, 0, -2, -1, -3, 0}));
}

}  // namespace
