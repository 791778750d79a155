// The throw a right answer earns: how many things each figure throws, what
// they are, when the swing sounds play and how the ground pushes the body,
// for both arms, one arm and no arm, on the ground and in the air, with and
// without a special gun in the hand; the aim and the held lean it keeps.
#include <cmath>
#include <vector>

#include "player_scene.h"

namespace {

class FlashShot : public ActionStateTest {
 protected:
  struct Run {
    int ticks = 0;
    int throws = 0;
    std::vector<int> throwTimes;  // phase*100 + actionTimer at each throw tick
    int swingSoundTicks = 0;
    double velXChange = 0;
  };
  Run Throw() {
    Run r;
    Enter(PLAYER_FLASH_SHOT);
    const double v0 = p.velX;
    while (p.state == PLAYER_FLASH_SHOT && r.ticks < 300) {
      const int before = CountObjects();
      const int stamp = p.actionPhase * 100 + p.actionTimer;
      Tick();
      EXPECT_EQ(p.stateStarted, 1);
      const int thrown = CountObjects() - before;
      for (int i = 0; i < thrown; ++i) r.throwTimes.push_back(stamp);
      r.throws += thrown;
      if (Requested(37) || Requested(38)) r.swingSoundTicks += 1;
      r.ticks += 1;
    }
    r.velXChange = p.velX - v0;
    return r;
  }
};

TEST_F(FlashShot, ThrowsByArmsGunAndGround) {
  struct Case {
    const char* name;
    int frontArm, backArm;
    int powerMode, inHand;
    int ground;
    int throws;
    int kind;  // object kind of every throw
    int soundTicks;
    double velXChange;  // facing right
  } cases[] = {
      {"both arms", 1, 1, 0, 1, 1, 4, OBJECT_DOLL_PIECE, 4, -1.5 - 4 * 1.5},
      {"both arms in the air", 1, 1, 0, 1, 0, 4, OBJECT_DOLL_PIECE, 4, -4 * 1.5},
      {"special gun in hand", 1, 1, 7, 1, 1, 4, OBJECT_CHARGED_THROW, 4, -1.5 - 4 * 1.5},
      {"special gun on the ground", 1, 1, 7, 0, 1, 4, OBJECT_DOLL_PIECE, 4, -1.5 - 4 * 1.5},
      {"front arm lost", 0, 1, 0, 0, 1, 3, OBJECT_DOLL_PIECE, 1, -3.5 - 1.5 + 4.5 + 3 + 1.5},
      {"back arm lost", 1, 0, 0, 1, 1, 3, OBJECT_DOLL_PIECE, 1, -3.5 - 1.5 + 4.5 + 3 + 1.5},
      {"back arm lost in the air", 1, 0, 0, 1, 0, 3, OBJECT_DOLL_PIECE, 1, 0},
      {"no arms", 0, 0, 0, 0, 1, 2, OBJECT_DOLL_PIECE, 1, -3.5 - 1.5 + 4.5 + 3 + 1.5},
      {"no arms, gun lying", 0, 0, 8, 0, 0, 2, OBJECT_DOLL_PIECE, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    p.frontArmOn = c.frontArm;
    p.backArmOn = c.backArm;
    gPowerMode = c.powerMode;
    p.heldItemInHand = c.inHand;
    p.onGround = c.ground;
    const Run r = Throw();
    EXPECT_EQ(p.state, PLAYER_FREE);
    EXPECT_LT(r.ticks, 120) << "every phase ends";
    EXPECT_EQ(r.throws, c.throws);
    EXPECT_EQ(CountObjects(c.kind), c.throws);
    EXPECT_EQ(r.swingSoundTicks, c.soundTicks);
    EXPECT_NEAR(r.velXChange, c.velXChange, 1e-9);
    EXPECT_EQ(gPlayerMoveSerial, 1);
    for (const ObjectRecord& o : gObjectTable) {
      if (o.active > 0) { EXPECT_EQ(o.facing, -1) << "thrown facing away from the player"; }
    }
  }
}

TEST_F(FlashShot, TheFourthThrowComesFromTheOverheadSwingAndTheBodyThrowKeepsItsTicks) {
  const Run both = Throw();
  ASSERT_EQ(both.throwTimes.size(), 4u);
  EXPECT_EQ(both.throwTimes[3], 307) << "phase 3, tick 7";

  Reset();
  p.backArmOn = 0;
  const Run one = Throw();
  EXPECT_EQ(one.throwTimes, (std::vector<int>{501, 501, 505}));
  Reset();
  p.backArmOn = p.frontArmOn = 0;
  const Run none = Throw();
  EXPECT_EQ(none.throwTimes, (std::vector<int>{601, 605}));

  // A swing that is already overhead at tick 7 does not throw the fourth.
  Reset();
  Enter(PLAYER_FLASH_SHOT);
  p.actionPhase = 3;
  p.actionTimer = 1;
  p.backUpperArmAngle = 4.5;
  Tick();
  EXPECT_EQ(p.actionPhase, 7);
  while (p.state == PLAYER_FLASH_SHOT) Tick();
  EXPECT_EQ(CountObjects(), 0);
}

TEST_F(FlashShot, FirstTickSoundsTheFlashAndTheVoice) {
  Enter(PLAYER_FLASH_SHOT);
  Tick();
  EXPECT_TRUE(Requested(117) || Requested(118));
  EXPECT_EQ(p.talkFace, 1) << "the first attack voice plays";
  EXPECT_EQ(p.flashSide, 1);
}

TEST_F(FlashShot, AimOnTheGroundAndTheHeldLeanSteerTheThrow) {
  struct Case {
    const char* name;
    int facing;
    int ground;
    double aim, lean;
    int button6Double;
    int powerMode;
    double angle;  // the first throw's angle c; vx = 33 f cos c, vy = 33 f sin c
  } cases[] = {
      {"aim on the ground", 1, 1, 0.2, 0.9, 0, 0, 0.2},
      {"aim on the ground facing left", -1, 1, 0.2, 0.0, 0, 0, -0.2},
      {"aim ignored in the air", 1, 0, 0.2, 0.0, 0, 0, 0.0},
      {"held lean clamped", 1, 0, 0.0, 2.0, 1, 0, 1.5},
      {"held lean facing left", -1, 0, 0.0, -0.7, 1, 0, -0.7},
      {"special gun: plain facing angle", 1, 1, 0.2, 1.0, 1, 9, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    p.facing = c.facing;
    p.onGround = c.ground;
    p.aimAngle = c.aim;
    p.bodyLean = c.lean;
    p.inButton6Double = c.button6Double;
    gPowerMode = c.powerMode;
    Enter(PLAYER_FLASH_SHOT);
    double velX = 0, velY = 0;
    while (CountObjects() == 0 && p.state == PLAYER_FLASH_SHOT) {
      velX = p.velX;
      velY = p.velY;
      Tick();
    }
    ASSERT_EQ(CountObjects(), 1);
    const ObjectRecord& o = gObjectTable[0];
    // The throw takes the body's velocity of before the tick; its own push comes after it.
    const double f = c.facing;
    double vx = 33 * f * std::cos(c.angle) + velX, vy = 33 * f * std::sin(c.angle) + velY;
    if (c.powerMode > 0) {  // the bomb's own launch
      vx *= 1.1;
      vy = 1.2 * vy - 3;
    }
    EXPECT_NEAR(o.velX, vx, 1e-9);
    EXPECT_NEAR(o.velY, vy, 1e-9);
  }
}

}  // namespace
