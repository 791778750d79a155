// Player motion helpers: the easing step, pushes, joints of the figure, the
// held item's numbers, the power gauge, the stage reset, and collisions of the
// player with other bodies.
#include "player/player_motion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "actors/body_collision.h"
#include "frame/startup.h"
#include "kit/kit.h"
#include "player/player_voice.h"
#include "quiz/quiz_state.h"
#include "world/round_world.h"

namespace {

constexpr double kPi = std::numbers::pi;

TEST(ApproachValue, StepsByTheGapAndStopsExactlyOnTheTarget) {
  double v = 0;
  EXPECT_EQ(ApproachValue(&v, 0.1, 1.0, 0.001), 0);
  EXPECT_DOUBLE_EQ(v, 0.101);
  int calls = 1;
  while (ApproachValue(&v, 0.1, 1.0, 0.001) == 0) {
    ASSERT_LT(v, 1.0);
    ASSERT_LT(++calls, 1000);
  }
  EXPECT_EQ(v, 1.0);
  EXPECT_EQ(ApproachValue(&v, 0.1, 1.0, 0.001), 1);  // already there: no change
  EXPECT_EQ(v, 1.0);
}

TEST(ApproachValue, CallsNeededByRateAndDirection) {
  struct Case {
    double from, rate, target, minStep;
    int calls;
  } cases[] = {
      {0, 0, 1, 0.05, 20},     // rate 0: minStep alone
      {0, -1, 1, 0.05, 20},    // a negative rate counts as 0
      {1, 0, 0, 0.05, 20},     // downward
      {0, 0, 1, 0.3, 4},       // the last step is cut at the target
      {-2, 0.5, 2, 0.5, 3},    // 0.5, 1.75, then past: cut to the target
  };
  for (const Case& c : cases) {
    double v = c.from;
    int calls = 0, done = 0;
    while (!done && calls < 200) {
      done = ApproachValue(&v, c.rate, c.target, c.minStep);
      ++calls;
    }
    EXPECT_EQ(calls, c.calls) << c.from << " -> " << c.target;
    EXPECT_EQ(v, c.target);
  }
}

TEST(ApproachValue, WithinAToleranceCountsAsArrived) {
  double v = 0;
  EXPECT_EQ(ApproachValueWithin(&v, 0, 0.2, 1.0, 0.75), 0);  // 0.75: outside 0.8..1.2
  EXPECT_EQ(ApproachValueWithin(&v, 0, 0.3, 1.0, 0.01), 1);  // 0.76: strictly inside 0.7..1.3
  EXPECT_DOUBLE_EQ(v, 0.76);
  v = 0.8;
  EXPECT_EQ(ApproachValueWithin(&v, 0, 0.19, 1.0, 0.0), 0);  // the edge does not count
  v = 0.9;
  EXPECT_EQ(ApproachValueWithin(&v, 0, 0.0, 1.0, 0.5), 1);   // reached
  EXPECT_EQ(v, 1.0);
}

// The figure rising from any pose ends upright with its arms at rest and its
// legs where the caller asked; a waving back arm is left to its wave.
TEST(EaseBackToStanding, EndsUprightWithTheGivenLegsAndKeepsAWavingBackArm) {
  constexpr StandingLegs kLegs{{0.05, -0.2, 0.01}, {0.04, 0.7, 0.01}, {0.1, -0.3, 0.001}, {0.1, 1.0, 0.001}};
  for (const bool backArm : {true, false}) {
    PlayerObject p;
    p.bodyLean = -1.5;
    p.headAngle = 0.4;
    p.frontUpperArmAngle = p.frontForearmAngle = p.backUpperArmAngle = p.backForearmAngle = -2.0;
    p.frontThighAngle = p.frontShinAngle = p.backThighAngle = p.backShinAngle = 1.5;
    for (int i = 0; i < 2000; ++i) EaseBackToStanding(p, kLegs, backArm);
    EXPECT_EQ(p.bodyLean, 0);
    EXPECT_EQ(p.headAngle, 0);
    EXPECT_EQ(p.frontUpperArmAngle, 0.15);
    EXPECT_EQ(p.frontForearmAngle, -0.1);
    EXPECT_EQ(p.backUpperArmAngle, backArm ? -0.25 : -2.0);
    EXPECT_EQ(p.backForearmAngle, backArm ? -0.1 : -2.0);
    EXPECT_EQ(p.frontThighAngle, -0.2);
    EXPECT_EQ(p.frontShinAngle, 0.7);
    EXPECT_EQ(p.backThighAngle, -0.3);
    EXPECT_EQ(p.backShinAngle, 1.0);
  }
  // One tick moves each joint by its own rate: the shin at 0.04 lags the thigh at 0.05.
  PlayerObject p;
  p.frontThighAngle = -0.2 + 1.0;
  p.frontShinAngle = 0.7 + 1.0;
  EaseBackToStanding(p, kLegs, true);
  EXPECT_NEAR(p.frontThighAngle, -0.2 + 1.0 - 0.06, 1e-12);
  EXPECT_NEAR(p.frontShinAngle, 0.7 + 1.0 - 0.05, 1e-12);
}

// The wave raises the back arm, lowers it to the caller's end pose and is
// over; without a wave the arm is the caller's and stays untouched.
TEST(EaseBackArmWave, RaisesThenLowersToTheGivenPoseAndEnds) {
  PlayerObject p;
  p.backUpperArmAngle = p.backForearmAngle = -1.0;
  EXPECT_FALSE(EaseBackArmWave(p, -0.6, -2.2));
  EXPECT_EQ(p.backUpperArmAngle, -1.0);
  p.armWavePhase = 1;
  std::vector<int> phases;
  for (int i = 0; i < 200 && p.armWavePhase != 0; ++i) {
    const int before = p.armWavePhase;
    EXPECT_TRUE(EaseBackArmWave(p, -0.9, -1.7));
    if (phases.empty() || phases.back() != p.armWavePhase) phases.push_back(p.armWavePhase);
    if (before == 1 && p.armWavePhase == 2) {
      EXPECT_EQ(p.backUpperArmAngle, 0.1) << "raised";
      EXPECT_EQ(p.backForearmAngle, -0.1) << "raised";
    }
  }
  EXPECT_EQ(phases, (std::vector<int>{1, 2, 0}));
  EXPECT_EQ(p.backUpperArmAngle, -0.9);
  EXPECT_EQ(p.backForearmAngle, -1.7);
  EXPECT_FALSE(EaseBackArmWave(p, -0.9, -1.7));
}

TEST(SwingGunFrame, OpensToTheWidestFrameAndClosesByTickFifteen) {
  std::vector<int> frames;
  for (int t = -1; t <= 16; ++t) frames.push_back(SwingGunFrame(t));
  EXPECT_EQ(frames, (std::vector<int>{0, 0, 0, 1, 2, 3, 3, 3, 3, 3, 3, 3, 2, 2, 1, 1, 0, 0}));
}

class PlayerMotion : public testing::Test {
 protected:
  void SetUp() override {
    gPushVelX = 0, gPushVelY = 0;
    savedZoom = gZoom;
    savedSel[0] = gSelTorso, savedSel[1] = gSelArm, savedSel[2] = gSelLeg, savedSel[3] = gSelHeldItem;
    savedSel[4] = gSelHead;
  }
  void TearDown() override {
    gPushVelX = 0, gPushVelY = 0;
    gZoom = savedZoom;
    gSelTorso = savedSel[0], gSelArm = savedSel[1], gSelLeg = savedSel[2], gSelHeldItem = savedSel[3];
    gSelHead = savedSel[4];
  }
  static PlayerObject& Player() {
    static PlayerObject player;
    return player;
  }
  double savedZoom = 1;
  int savedSel[5] = {};
};

TEST_F(PlayerMotion, SidewaysPushesKeepTheStrongest) {
  PlayerObject& p = Player();
  p.facing = 1, p.velX = 4;
  ApplyPlayerPush(p, -2, 10);  // p = 3.2: stronger than none
  EXPECT_DOUBLE_EQ(gPushVelX, 3.2);
  EXPECT_EQ(p.velX, 2);        // moving toward its facing side: halved
  ApplyPlayerPush(p, 1, 10);   // -1.6 is weaker: ignored entirely
  EXPECT_DOUBLE_EQ(gPushVelX, 3.2);
  EXPECT_EQ(p.velX, 2);
  ApplyPlayerPush(p, 10, 5);   // -16 clamped to -5
  EXPECT_EQ(gPushVelX, -5);
  EXPECT_EQ(p.velX, 1);
  p.velX = -3;
  ApplyPlayerPush(p, -10, 8);  // 16 clamped to 8; moving away from its facing: kept
  EXPECT_EQ(gPushVelX, 8);
  EXPECT_EQ(p.velX, -3);
}

TEST_F(PlayerMotion, UpwardPushesKeepTheStrongest) {
  PlayerObject& p = Player();
  p.velY = 6;
  ApplyPlayerPush(p, -5, -6);  // -8 is above the limit: -6
  EXPECT_EQ(gPushVelY, -6);
  EXPECT_EQ(p.velY, 3);        // a fall is halved
  ApplyPlayerPush(p, 2, -6);   // -3.2 is weaker
  EXPECT_EQ(gPushVelY, -6);
  EXPECT_EQ(p.velY, 3);
  p.velY = -2;
  gPushVelY = 0;
  ApplyPlayerPush(p, 2, -6);
  EXPECT_DOUBLE_EQ(gPushVelY, -3.2);
  EXPECT_EQ(p.velY, -2);       // rising: kept
}

TEST_F(PlayerMotion, TheTickStepDecaysAppliesAndGradesThePush) {
  struct Case {
    double pushX, pushY;
    int level;
  } cases[] = {
      {0, 0, 0}, {0.15, 0, 0}, {-0.15, 0.5, 0}, {0.2, 0, 1}, {0, -0.2, 1}, {4.6, 0, 2}, {-4.6, 0, 2}, {4.5, 0, 1},
  };
  for (const Case& c : cases) {
    PlayerObject& p = Player();
    p.velX = 1, p.velY = 1;
    gPushVelX = c.pushX, gPushVelY = c.pushY;
    ApplyPlayerPush(p, 0, 0);
    EXPECT_DOUBLE_EQ(gPushVelX, c.pushX * 0.66);
    EXPECT_DOUBLE_EQ(p.velX, 1 + c.pushX * 0.66);
    EXPECT_DOUBLE_EQ(p.velY, 1 + c.pushY * 0.66);
    EXPECT_EQ(p.pushLevel, c.level) << c.pushX << " " << c.pushY;
  }
}

// A figure whose torso, arm and leg anchors are simple numbers, drawn at scale 2.
void SetUpFigure(PlayerObject& p, int facing) {
  gSelTorso = 3, gSelArm = 7, gSelLeg = 7, gSelHeldItem = 0;
  p.itemParam[0][0] = HELD_BURST_GUN;
  p.torsoNeckX[3] = 0, p.torsoNeckY[3] = -50;
  p.torsoFrontShoulderX[3] = 10, p.torsoFrontShoulderY[3] = -40;
  p.torsoBackShoulderX[3] = -10, p.torsoBackShoulderY[3] = -40;
  p.torsoFrontHipX[3] = 5, p.torsoFrontHipY[3] = 30;
  p.torsoBackHipX[3] = -5, p.torsoBackHipY[3] = 30;
  p.elbowOffsetX[7] = 0, p.elbowOffsetY[7] = 30;
  p.kneeOffsetX[7] = 0, p.kneeOffsetY[7] = 40;
  p.posX = 100, p.posY = 200, p.drawOffsetX = 0, p.drawOffsetY = 0;
  p.angle = 0, p.bodyLean = 0, p.facing = facing;
  p.drawScale = 1.0, p.baseScale = 0.5;
  gZoom = 2.0;
  p.frontUpperArmAngle = kPi / 2, p.backUpperArmAngle = 0;
  p.frontThighAngle = 0, p.backThighAngle = -kPi / 2;
  p.frontShoulderX = 0, p.frontShoulderY = 0;
}

TEST_F(PlayerMotion, JointsForBothFacingsAgainstHandComputedPoints) {
  struct Expected {
    int facing;
    double neck[2], frontShoulder[2], frontElbow[2], backShoulder[2], backElbow[2];
    double frontHip[2], frontKnee[2], backHip[2], backKnee[2], pelvis[2], gun[2];
  } cases[] = {
      // Facing +1: the front upper arm turned down-forward by +90 degrees points the elbow back (-x).
      {1, {100, 100}, {120, 120}, {60, 120}, {80, 120}, {80, 180}, {110, 260}, {110, 340}, {90, 260}, {170, 260},
       {105, 260}, {-200, 700}},
      // Facing -1: everything mirrored about x = 100.
      {-1, {100, 100}, {80, 120}, {140, 120}, {120, 120}, {120, 180}, {90, 260}, {90, 340}, {110, 260}, {30, 260},
       {95, 260}, {200, 700}},
  };
  for (const Expected& e : cases) {
    SCOPED_TRACE(e.facing);
    PlayerObject& p = Player();
    SetUpFigure(p, e.facing);
    ComputePlayerJoints(p);
    auto near = [](double x, double y, const double want[2], const char* what) {
      EXPECT_NEAR(x, want[0], 1e-9) << what;
      EXPECT_NEAR(y, want[1], 1e-9) << what;
    };
    near(p.neckX, p.neckY, e.neck, "neck");
    near(p.frontShoulderX, p.frontShoulderY, e.frontShoulder, "front shoulder");
    near(p.frontElbowX, p.frontElbowY, e.frontElbow, "front elbow");
    near(p.backShoulderX, p.backShoulderY, e.backShoulder, "back shoulder");
    near(p.backElbowX, p.backElbowY, e.backElbow, "back elbow");
    near(p.frontHipX, p.frontHipY, e.frontHip, "front hip");
    near(p.frontKneeX, p.frontKneeY, e.frontKnee, "front knee");
    near(p.backHipX, p.backHipY, e.backHip, "back hip");
    near(p.backKneeX, p.backKneeY, e.backKnee, "back knee");
    near(p.pelvisX, p.pelvisY, e.pelvis, "pelvis");
    near(p.gunX, p.gunY, e.gun, "gun from the previous shoulder (0, 0)");
    // The next call hangs the gun off this call's shoulder.
    double shoulderX = p.frontShoulderX, shoulderY = p.frontShoulderY;
    ComputePlayerJoints(p);
    EXPECT_NEAR(p.gunX, e.gun[0] + shoulderX, 1e-9);
    EXPECT_NEAR(p.gunY, e.gun[1] + shoulderY, 1e-9);
  }
}

TEST_F(PlayerMotion, JointsTurnWithTheBodyAndTheTripleGunIsShorter) {
  PlayerObject& p = Player();
  SetUpFigure(p, 1);
  p.angle = kPi / 4, p.bodyLean = kPi / 4;  // a quarter turn in all
  p.itemParam[0][0] = HELD_TRIPLE_GUN;
  ComputePlayerJoints(p);
  EXPECT_DOUBLE_EQ(p.drawAngle, kPi / 2);
  // Neck (0, -100) turned by 90 degrees: (100, 0) from the origin.
  EXPECT_NEAR(p.neckX, 200, 1e-9);
  EXPECT_NEAR(p.neckY, 200, 1e-9);
  // Gun: L = 140 * 2 / 0.5 = 560, W = 200, c = 90 + 90 degrees.
  EXPECT_NEAR(p.gunX, -560, 1e-9);
  EXPECT_NEAR(p.gunY, -200, 1e-9);
}

TEST_F(PlayerMotion, GunKindSetsMagazineAmmoAndPowerMode) {
  struct Case {
    int kind, magazine, ammo, powerMode;
  } cases[] = {
      {HELD_BURST_GUN, 8, 8, 0}, {HELD_TRIPLE_GUN, 1, 1, 0}, {HELD_DOLL_GUN, 6, 6, 0}, {HELD_SWORD, 8, 8, 0},
      {HELD_LASER, 175, 175, 0}, {HELD_TOSS_GUN, 6, 6, 0},   {6, 8, 8, 6},             {7, 8, 8, 7},
      {10, 8, 8, 10},            {11, 8, 8, 0},
  };
  PlayerObject& p = Player();
  gSelHeldItem = 12;
  for (const Case& c : cases) {
    p.itemParam[0][12] = c.kind;
    gPowerMode = 99, gMagazineSize = 99, gAmmoLeft = 99;
    ApplyGunKind(p);
    EXPECT_EQ(gMagazineSize, c.magazine) << "kind " << c.kind;
    EXPECT_EQ(gAmmoLeft, c.ammo) << "kind " << c.kind;
    EXPECT_EQ(gPowerMode, c.powerMode) << "kind " << c.kind;
  }
}

TEST_F(PlayerMotion, PowerGaugeCapsAtThreeHundredAndTotalsEverything) {
  PlayerObject& p = Player();
  gPowerGauge = 100, gPowerGaugeTotal = 40;
  AddPowerGauge(p, 250);
  EXPECT_EQ(gPowerGauge, 300);
  EXPECT_EQ(gPowerGaugeTotal, 290);
  gPowerGauge = 10;
  AddPowerGauge(p, 2.9);  // truncated
  EXPECT_EQ(gPowerGauge, 12);
  EXPECT_EQ(gPowerGaugeTotal, 292);
}

// Images for the stage reset.
class StageReset : public PlayerMotion {
 protected:
  void SetUp() override {
    PlayerMotion::SetUp();
    if (!DxLib_IsInit()) {
      KitSetHeadless(TRUE);
      ASSERT_EQ(DxLib_Init(), 0);
    }
    SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 255);
    gAbort = 0;
  }
  void TearDown() override {
    for (int image : images) DeleteGraph(image);
    PlayerMotion::TearDown();
  }
  // A 20 x 20 image filled with one colour from (from, from) on (alpha 0 gives a blank one).
  int Image(int r, int g, int b, int alpha = 255, int from = 0) {
    int image = MakeScreen(20, 20, TRUE);
    SetDrawScreen(image);
    if (alpha > 0) DrawBox(from, from, 20, 20, GetColor(r, g, b), TRUE);
    SetDrawScreen(DX_SCREEN_BACK);
    images.push_back(image);
    return image;
  }
  std::vector<int> images;
};

TEST_F(StageReset, AWreckedPlayerStartsTheStageWhole) {
  PlayerObject& p = Player();
  gSelHead = 2, gSelHeldItem = 5;
  p.itemParam[0][5] = 7;
  p.maxHp = 140, p.hp = 3;
  p.frontArmOn = 0, p.hatOn = 0, p.glassesOn = 0, p.heldItemInHand = 0, p.backLegOn = 0, p.legMissing = 1;
  p.frontArmRegrow = 30, p.backLegRegrow = 2;
  p.state = 301, p.actionTimer = 50, p.actionVarD = 3, p.age = 4000, p.voiceCooldown = -40, p.talkFace = 12;
  p.facing = -1, p.bodyLean = 0.4, p.hatHits = 2, p.swellPhase = 3, p.chargeFrames = 9, p.hitFlag = 0;
  p.posX = 5000, p.velX = 7, p.posY = 100, p.velY = -3, p.onGround = 1, p.squat = 0.5;
  for (int& timer : gLimbRegrowTimer) timer = 77;
  gPowerGauge = 250, gPlayerDownCount = 40, gExitCharge = 3, gThrowReady = 1, gCameraX = 900;
  gPlayerFaceFrame = 6, gHeldItemFrame = 9, gHypeMeter = 300;

  // Work images carrying marks over clean images.
  p.headImage[2] = Image(0, 0, 255);
  p.headWork[2] = Image(255, 0, 0);
  for (int piece : {PIECE_TORSO, PIECE_FRONT_UPPER_ARM, PIECE_BACK_UPPER_ARM, PIECE_FRONT_THIGH, PIECE_BACK_THIGH}) {
    p.composedParts[piece].image = Image(0, 255, 0);
    p.composedParts[piece].workImage = Image(255, 0, 0);
  }
  // The clean torso leaves its top-left corner clear: the wiped work image must too.
  p.composedParts[PIECE_TORSO].image = Image(0, 255, 0, 255, 5);
  // The forearm and shin records hold widths in their work field: never drawn into.
  p.composedParts[PIECE_FOREARM].workImage = 33;
  p.composedParts[PIECE_SHIN].workImage = 34;

  ResetPlayerForStage(p);

  EXPECT_EQ(GetDrawScreen(), DX_SCREEN_BACK);
  EXPECT_EQ(p.posX, 152);
  EXPECT_EQ(p.velX, 0);
  EXPECT_EQ(p.posY, gScreenH + 150);
  EXPECT_EQ(p.velY, 50);
  EXPECT_EQ(p.facing, 1);
  EXPECT_EQ(p.bodyLean, 0);
  EXPECT_EQ(p.backThighAngle, -0.1);
  EXPECT_EQ(p.frontUpperArmAngle, -0.1);
  EXPECT_EQ(p.frontThighAngle, 0.1);
  EXPECT_EQ(p.backUpperArmAngle, 0.1);
  EXPECT_EQ(p.hp, 140);
  EXPECT_EQ(p.state, 0);
  for (int on : {p.frontArmOn, p.backArmOn, p.frontLegOn, p.backLegOn, p.hatOn, p.glassesOn, p.heldItemInHand})
    EXPECT_EQ(on, 1);
  for (int history : {p.frontArmRegrow, p.backArmRegrow, p.frontLegRegrow, p.backLegRegrow}) EXPECT_EQ(history, 0);
  for (int timer : gLimbRegrowTimer) EXPECT_EQ(timer, 0);
  EXPECT_EQ(p.legMissing, 0);
  EXPECT_EQ(p.actionTimer, 0);
  EXPECT_EQ(p.actionVarD, 0);
  EXPECT_EQ(p.age, 0);
  EXPECT_EQ(p.voiceCooldown, 1);
  EXPECT_EQ(p.talkFace, 0);
  EXPECT_EQ(p.hatHits, 0);
  EXPECT_EQ(p.swellPhase, 0);
  EXPECT_EQ(p.chargeFrames, 0);
  EXPECT_EQ(p.hitFlag, 1);
  EXPECT_EQ(p.onGround, 0);
  EXPECT_EQ(p.squat, 0);
  EXPECT_EQ(gPowerGauge, 0);
  EXPECT_EQ(gPlayerDownCount, 0);
  EXPECT_EQ(gExitCharge, 150);
  EXPECT_EQ(gThrowReady, 0);
  EXPECT_EQ(gCameraX, 0);
  EXPECT_EQ(gPlayerFaceFrame, 0);
  EXPECT_EQ(gHeldItemFrame, 0);
  EXPECT_EQ(gHypeMeter, -360);
  EXPECT_EQ(gPowerMode, 7);  // the held item's numbers
  EXPECT_EQ(gAmmoLeft, 8);

  // Every mark is gone: each work image is its clean image again.
  EXPECT_EQ(GetPixelARGB(p.headWork[2], 10, 10), 0xFF0000FFu);
  for (int piece : {PIECE_TORSO, PIECE_FRONT_UPPER_ARM, PIECE_BACK_UPPER_ARM, PIECE_FRONT_THIGH, PIECE_BACK_THIGH}) {
    EXPECT_EQ(GetPixelARGB(p.composedParts[piece].workImage, 10, 10), 0xFF00FF00u) << piece;
  }
  EXPECT_EQ(GetPixelARGB(p.composedParts[PIECE_TORSO].workImage, 2, 2) >> 24, 0u);
  EXPECT_EQ(p.composedParts[PIECE_FOREARM].workImage, 33);
  EXPECT_EQ(p.composedParts[PIECE_SHIN].workImage, 34);
}

// Another record led by the body block, as the actor and object tables hold.
struct OtherRecord : ActorBase {
  int ownFields[8] = {};
};

TEST(PlayerCollision, ThePlayerAndAnotherRecordExchangeAsTheirMotionsDo) {
  struct Case {
    double ax, ay, avx, avy, aspin, bx, by, bvx, bvy, bspin, bmass;
    int range;
  } cases[] = {
      {0, 0, 4, 0, 0, 30, 0, -2, 0, 0, 1.0, 65},
      {0, 0, 3, 2, 0.1, 10, 20, -1, -3, -0.2, 5.0, 65},   // glancing, heavier actor
      {0, 0, -1, 0, 0, 30, 0, 1, 0, 0, 1.0, 65},          // moving apart
  };
  ActorBase saved = gPlayer;
  for (const Case& c : cases) {
    ActorBase& player = gPlayer;
    player.posX = c.ax, player.posY = c.ay, player.velX = c.avx, player.velY = c.avy, player.spin = c.aspin;
    OtherRecord other;
    other.posX = c.bx, other.posY = c.by, other.velX = c.bvx, other.velY = c.bvy, other.spin = c.bspin;
    other.mass = c.bmass;
    CollisionMotion ma{c.ax, c.ay, c.avx, c.avy, c.aspin, gPlayer.mass};
    CollisionMotion mb{c.bx, c.by, c.bvx, c.bvy, c.bspin, c.bmass};
    double expected = ResolveCollisionMotion(ma, mb, c.range);
    EXPECT_EQ(ResolveBodyCollision(gPlayer, other, c.range), expected);
    EXPECT_EQ(gPlayer.velX, ma.velX);
    EXPECT_EQ(gPlayer.velY, ma.velY);
    EXPECT_EQ(gPlayer.spin, ma.spin);
    EXPECT_EQ(other.velX, mb.velX);
    EXPECT_EQ(other.velY, mb.velY);
    EXPECT_EQ(other.spin, mb.spin);
    EXPECT_EQ(gPlayer.posX, c.ax);
    EXPECT_EQ(other.posY, c.by);
  }
  static_cast<ActorBase&>(gPlayer) = saved;
}

}  // namespace
