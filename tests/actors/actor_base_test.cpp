// Body routines: landing and bouncing by impact, the impact note, damping and
// easing, distance to the player, and damage decals on real images.
#include "actors/actor_base.h"

#include <gtest/gtest.h>

#include <cstring>

#include "frame/frame_loop.h"
#include "core/image_table.h"
#include "core/sound_effects.h"
#include "frame/startup.h"
#include "kit/kit.h"
#include "player/player_object.h"
#include "world/camera_pan_shake.h"

namespace {

// Sound requests and shakes start from silence in every case.
class BodyRoutines : public testing::Test {
 protected:
  void SetUp() override {
    savedVolume = gSeVolume;
    gSeVolume = 80;
    Quiet();
  }
  void TearDown() override {
    gSeVolume = savedVolume;
    Quiet();
  }
  static void Quiet() {
    gSoundFirstCall = 0;
    std::memset(gSoundPlayRequest, 0, sizeof gSoundPlayRequest);
    std::memset(gSoundPan, 0, sizeof gSoundPan);
    gShakeStrength = 0;
    gShakeStep = 0;
    gShakeY = 0;
  }
  // The one sound requested, 0 for none, -1 for more than one.
  static int RequestedSound() {
    int found = 0;
    for (int id = 1; id <= kSoundEffectCount; ++id) {
      if (gSoundPlayRequest[id] == 1) found = found == 0 ? id : -1;
    }
    return found;
  }
  // A body of the given size falling onto its landing line.
  static ActorBase Falling(int size, double velY) {
    ActorBase body;
    body.size = size;
    body.posX = 333.7;
    body.posY = gGroundY - size / 2;
    body.velY = velY;
    body.velX = 4;
    body.spin = 0.8;
    body.soundId = 99;
    return body;
  }
  int savedVolume = 0;
};

struct GroundRow {
  int size;
  double velY;
  double shake;  // 0 = none
  int landSound;    // LandActorWithSound, alwaysSound 0, no own sound
  int alwaysSound;  // the same with alwaysSound 1
  int bounceSound;  // BounceActorOnGround
  bool impactNoted;
};

// Size 25 gives impact = 2 * velY; size 150 gives 11 * velY.
const GroundRow kGroundRows[] = {
    {25, 60, 1.0, 14, 14, 40, true},     // impact 120
    {25, 50.5, 1.0, 14, 14, 40, true},   // 101
    {25, 50, 1.0 * 100 * 0.01, 14, 14, 40, true},  // exactly 100
    {25, 40, 0.8, 14, 14, 40, true},     // 80
    {25, 30, 0.6, 40, 40, 41, true},     // 60
    {25, 25, 0.5, 40, 40, 41, true},     // 50
    {25, 20, 0.4, 41, 41, 42, true},     // 40
    {25, 15, 0.3, 41, 41, 42, true},     // 30
    {25, 10, 0.2, 41, 41, 42, true},     // 20
    {25, 8, 0.16, 41, 41, 42, true},     // 16: above 15 only just
    {25, 7.5, 0.0, 0, 41, 0, true},      // exactly 15: soft
    {150, 1.5, 0.165, 41, 41, 42, false},  // the 1.5 edge: strong rows, no impact note
    {300, 1.4, 0.0, 0, 41, 0, false},    // impact 29.4 but slower than 1.5: soft
};

TEST_F(BodyRoutines, LandingReactsByImpact) {
  for (const GroundRow& row : kGroundRows) {
    for (int always : {0, 1}) {
      SCOPED_TRACE(testing::Message() << "size " << row.size << " velY " << row.velY << " always " << always);
      Quiet();
      gImpactX = -5, gImpactRadius = -5;
      ActorBase body = Falling(row.size, row.velY);
      EXPECT_EQ(LandActorWithSound(body, -1, -1, 1, always), 1);
      EXPECT_EQ(RequestedSound(), always ? row.alwaysSound : row.landSound);
      EXPECT_NEAR(gShakeStrength, row.shake, 1e-9);
      EXPECT_EQ(gImpactX, row.impactNoted ? 333 : -5);
      EXPECT_EQ(gImpactRadius, row.impactNoted ? row.size : -5);
      EXPECT_EQ(body.posY, gGroundY - row.size / 2);
      EXPECT_DOUBLE_EQ(body.velY, row.velY * -0.25);
      EXPECT_DOUBLE_EQ(body.velX, 3.0);
      EXPECT_DOUBLE_EQ(body.spin, 0.4);
    }
  }
}

TEST_F(BodyRoutines, BouncingUsesItsOwnThudsAndKeepsSideMotion) {
  for (const GroundRow& row : kGroundRows) {
    SCOPED_TRACE(testing::Message() << "size " << row.size << " velY " << row.velY);
    Quiet();
    ActorBase body = Falling(row.size, row.velY);
    EXPECT_EQ(BounceActorOnGround(body, -1, 0), 1);
    EXPECT_EQ(RequestedSound(), row.bounceSound);
    EXPECT_NEAR(gShakeStrength, row.shake, 1e-9);
    EXPECT_EQ(body.posY, gGroundY - row.size / 2);
    EXPECT_DOUBLE_EQ(body.velY, row.velY * -0.25);
    EXPECT_EQ(body.velX, 4);
    EXPECT_EQ(body.spin, 0.8);
  }
}

TEST_F(BodyRoutines, OwnSoundReplacesTheThudOnlyWhenOneWouldPlay) {
  ActorBase hard = Falling(25, 30);
  LandActorWithSound(hard, -1, 0, 0, 0);
  EXPECT_EQ(RequestedSound(), 99);
  EXPECT_EQ(hard.velX, 4);  // slowX 0 keeps the side motion
  Quiet();
  ActorBase soft = Falling(25, 2);
  LandActorWithSound(soft, -1, 0, 0, 0);
  EXPECT_EQ(RequestedSound(), 0);
  Quiet();
  soft = Falling(25, 2);
  LandActorWithSound(soft, -1, 0, 0, 1);
  EXPECT_EQ(RequestedSound(), 99);
  // A body without a sound of its own stays silent (and never reaches the
  // sound manager's load-all command).
  Quiet();
  ActorBase mute = Falling(25, 30);
  mute.soundId = -1;
  LandActorWithSound(mute, -1, 0, 0, 1);
  EXPECT_EQ(RequestedSound(), 0);
  PlayActorSound(mute);
  EXPECT_EQ(RequestedSound(), 0);
  mute.soundId = 41;
  PlayActorSound(mute);
  EXPECT_EQ(RequestedSound(), 41);
}

TEST_F(BodyRoutines, OnlyAFallingBodyAtTheLineLands) {
  struct Case {
    double posY, velY;
    int halfSize;
    int landed;
  } cases[] = {
      {720 - 12, 0, -1, 0},        // resting on the line: no landing
      {720 - 12, -3, -1, 0},       // rising
      {720 - 12.5, 5, -1, 0},      // half a pixel above the line of size 25 (12)
      {720 - 12, 5, -1, 1},        // on it
      {730, 5, -1, 1},             // below it
      {720 + 150, 5, -150, 1},     // negative half sizes put the line below the ground
      {720 + 149, 5, -150, 0},
  };
  for (const Case& c : cases) {
    ActorBase body;
    body.posY = c.posY, body.velY = c.velY;
    ActorBase bounced = body;
    EXPECT_EQ(LandActorWithSound(body, c.halfSize, -1, 0, 0), c.landed) << c.posY << " " << c.velY;
    EXPECT_EQ(BounceActorOnGround(bounced, c.halfSize, 0), c.landed) << c.posY << " " << c.velY;
    if (c.landed) {
      EXPECT_EQ(body.posY, gGroundY - (c.halfSize == -1 ? 12 : c.halfSize));
    } else {
      EXPECT_EQ(body.posY, c.posY);
      EXPECT_EQ(body.velY, c.velY);
    }
  }
}

TEST_F(BodyRoutines, LowBodiesNoteTheirImpact) {
  ActorBase body;
  body.size = 50, body.posX = -17.9;
  body.posY = gGroundY - 40;  // 0.8 * size above the line: just low enough
  gImpactX = 0, gImpactRadius = 0;
  NoteActorNearGround(body);
  EXPECT_EQ(gImpactX, -17);
  EXPECT_EQ(gImpactRadius, 50);
  gImpactX = 0;
  body.posY -= 0.5;
  NoteActorNearGround(body);
  EXPECT_EQ(gImpactX, 0);
}

TEST_F(BodyRoutines, DampingModesTreatTheSpinDifferently) {
  struct Case {
    int mode;
    double spin, target, spinAfter;
  } cases[] = {
      {0, 1.0, 0.0, 0.94},      // eases by 3 % of the gap + 0.03
      {0, -1.0, 0.0, -0.94},
      {0, 0.05, 0.0, 0.0},      // snaps inside +-0.1
      {0, 0.5, 0.6, 0.6},
      {1, 0.3, 0.5, 0.3},       // inside the limit: left alone
      {1, 0.7, 0.5, 0.649},     // above: decays
      {1, -0.7, 0.5, -0.649},
      {1, 0.05, 0.0, 0.0185},   // no snap in mode 1
      {2, 0.7, 0.0, 0.7},       // other modes keep it
  };
  for (const Case& c : cases) {
    ActorBase body;
    body.velX = 10, body.velY = -4, body.spin = c.spin;
    DampActorMotion(body, 0, 6, c.mode, c.target, 0.1);
    EXPECT_DOUBLE_EQ(body.velX, 9.0);
    EXPECT_DOUBLE_EQ(body.velY, -3.0);
    EXPECT_NEAR(body.spin, c.spinAfter, 1e-12) << "mode " << c.mode << " spin " << c.spin;
  }
}

TEST_F(BodyRoutines, EasingStepsSnapsAndKeepsVelXFor9999) {
  ActorBase body;
  body.angle = 1.0, body.velX = 3, body.velY = 5, body.spin = 1.0;
  EaseActorMotion(body, 0, 0, 0, 0.1, 0.05);
  EXPECT_DOUBLE_EQ(body.angle, 0.8);
  EXPECT_DOUBLE_EQ(body.velX, 2.65);
  EXPECT_DOUBLE_EQ(body.velY, 4.45);
  EXPECT_DOUBLE_EQ(body.spin, 0.45);

  body.velX = 0.12, body.velY = -0.12, body.spin = -0.09;
  EaseActorMotion(body, 0, 0, 0, 0.1, 0.05);
  EXPECT_EQ(body.velX, 0);  // within 0.1 after the step: snapped
  EXPECT_EQ(body.velY, 0);
  EXPECT_EQ(body.spin, 0);

  body.velX = 7, body.velY = 5, body.spin = -1.0, body.angle = -1.0;
  EaseActorMotion(body, 9999, 0, 0, 0.1, 0.05);
  EXPECT_EQ(body.velX, 7);
  EXPECT_DOUBLE_EQ(body.velY, 4.45);
  EXPECT_DOUBLE_EQ(body.spin, -0.45);
  EXPECT_DOUBLE_EQ(body.angle, -0.8);
}

TEST_F(BodyRoutines, DistanceToThePlayerIsTruncatedAndFacingRelative) {
  int savedX = gPlayerX, savedY = gPlayerY;
  gPlayerX = 1000, gPlayerY = 700;
  ActorBase body;
  body.posX = 900.6, body.posY = 650.2, body.facing = -1;
  UpdateActorRelativeToPlayer(body);
  EXPECT_EQ(body.dxToPlayer, -99);
  EXPECT_EQ(body.absDxToPlayer, 99);
  EXPECT_EQ(body.dyToPlayer, -49);
  EXPECT_EQ(body.dxFacing, 99);  // the player lies ahead of an actor facing -1
  gPlayerX = savedX, gPlayerY = savedY;
}

// Decals need the kit's images.
class Decals : public testing::Test {
 protected:
  void SetUp() override {
    if (!DxLib_IsInit()) {
      KitSetHeadless(TRUE);
      ASSERT_EQ(DxLib_Init(), 0);
    }
    SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 255);
    gAbort = 0;
    // Every decal frame is a 10 x 10 red square.
    decal = MakeScreen(10, 10, TRUE);
    SetDrawScreen(decal);
    DrawBox(0, 0, 10, 10, GetColor(255, 0, 0), TRUE);
    // The body: 40 x 40, opaque white in its left half only.
    base = MakeScreen(40, 40, TRUE);
    SetDrawScreen(base);
    DrawBox(0, 0, 20, 40, GetColor(255, 255, 255), TRUE);
    SetDrawScreen(DX_SCREEN_BACK);
    for (int i = 0; i < 6; ++i) {
      savedTable[i] = gImageTable[55 * 100 + i];
      gImageTable[55 * 100 + i] = decal;
    }
    savedFrame = gFrameCounter;
    gFrameCounter = 100;
    body.imageW = 40, body.imageH = 40, body.decalSize = 5, body.baseImage = base;
  }
  void TearDown() override {
    MarkActorDamage(body, 0, 0, DECAL_FREE);
    DeleteGraph(decal);
    DeleteGraph(base);
    for (int i = 0; i < 6; ++i) gImageTable[55 * 100 + i] = savedTable[i];
    gFrameCounter = savedFrame;
  }
  ActorBase body;
  int decal = -1, base = -1, savedTable[6] = {}, savedFrame = 0;
};

TEST_F(Decals, MakingAgainReplacesTheWorkImageAndFreeingForgetsBoth) {
  MarkActorDamage(body, 0, 0, DECAL_MAKE);
  int first = body.workImage;
  ASSERT_GT(first, 0);
  EXPECT_EQ(GetPixelARGB(first, 5, 5), 0xFFFFFFFFu);  // a copy of the clean image
  EXPECT_EQ(GetPixelARGB(first, 30, 5) >> 24, 0u);
  MarkActorDamage(body, 0, 0, DECAL_MAKE);
  ASSERT_GT(body.workImage, 0);
  EXPECT_NE(body.workImage, first);
  int w = 0, h = 0;
  EXPECT_EQ(GetGraphSize(first, &w, &h), -1);  // the first one is gone, not leaked
  int second = body.workImage;
  MarkActorDamage(body, 0, 0, DECAL_FREE);
  EXPECT_EQ(body.workImage, -1);
  EXPECT_EQ(body.baseImage, -1);
  EXPECT_EQ(GetGraphSize(second, &w, &h), -1);
  MarkActorDamage(body, 0, 0, DECAL_FREE);  // again: harmless
  EXPECT_EQ(body.workImage, -1);
}

TEST_F(Decals, AStampChangesPixelsOnlyInsideTheOutline) {
  MarkActorDamage(body, 0, 0, DECAL_MAKE);
  // At the body centre, (20, 20): the red square covers 15..24, half of it
  // over the transparent right half.
  MarkActorDamage(body, 0, 0, DECAL_STAMP);
  EXPECT_EQ(body.decalCount, 1);
  EXPECT_EQ(body.lastDecalFrame, 100);
  int changedInside = 0;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 40; ++x) {
      unsigned pixel = GetPixelARGB(body.workImage, x, y);
      if (x >= 20) {
        ASSERT_EQ(pixel >> 24, 0u) << x << "," << y;  // outside the outline: still clear
      } else if (pixel != 0xFFFFFFFFu) {
        changedInside += 1;
        EXPECT_EQ(pixel, 0xFFFF0000u) << x << "," << y;
      }
    }
  }
  EXPECT_EQ(changedInside, 5 * 10);
}

TEST_F(Decals, StampsFollowTheBodysTurnAndFacing) {
  MarkActorDamage(body, 0, 0, DECAL_MAKE);
  body.facing = -1;
  body.angle = 0;
  // dx +10 on a body facing -1 lands left of the centre: (10, 20).
  MarkActorDamage(body, 10, 0, DECAL_STAMP);
  EXPECT_EQ(GetPixelARGB(body.workImage, 10, 20), 0xFFFF0000u);
  EXPECT_EQ(GetPixelARGB(body.workImage, 10, 5), 0xFFFFFFFFu);
}

TEST_F(Decals, CooldownHealthAndSwitchGateTheStamp) {
  MarkActorDamage(body, 0, 0, DECAL_MAKE);
  MarkActorDamage(body, -10, 0, DECAL_STAMP);
  EXPECT_EQ(body.decalCount, 1);
  unsigned before = GetPixelARGB(body.workImage, 5, 5);
  gFrameCounter = 104;  // within 5 ticks: ignored entirely
  MarkActorDamage(body, -15, -15, DECAL_STAMP);
  EXPECT_EQ(body.decalCount, 1);
  EXPECT_EQ(body.lastDecalFrame, 100);
  EXPECT_EQ(GetPixelARGB(body.workImage, 5, 5), before);
  gFrameCounter = 105;
  MarkActorDamage(body, -15, -15, DECAL_STAMP);
  EXPECT_EQ(body.decalCount, 2);
  EXPECT_EQ(GetPixelARGB(body.workImage, 5, 5), 0xFFFF0000u);

  gFrameCounter = 200;
  body.hp = 0;
  MarkActorDamage(body, 0, 0, DECAL_STAMP);
  EXPECT_EQ(body.decalCount, 2);
  body.hp = 5, body.decalsOn = 0;
  MarkActorDamage(body, 0, 0, DECAL_STAMP);
  EXPECT_EQ(body.decalCount, 2);
  // Without images the attempt still counts.
  body.decalsOn = 1;
  MarkActorDamage(body, 0, 0, DECAL_FREE);
  MarkActorDamage(body, 0, 0, DECAL_STAMP);
  EXPECT_EQ(body.decalCount, 3);
}

}  // namespace
