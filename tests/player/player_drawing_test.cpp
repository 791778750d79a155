// The player's figure: the world points each draw derives, the projection's
// results kept out of the player record (a culled figure included), mirrored
// anchors for both facings, the limb burst and regrowth sequence, the
// regrowth's smallest scale far down the round world, the jet mode, the
// knock-down on a fatal hit, photos that leave the figure's timers alone,
// and the menu preview's placements.
#include "player/player_drawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "core/action_input.h"
#include "frame/frame_loop.h"
#include "core/frame_pacing.h"
#include "core/image_table.h"
#include "frame/overlays.h"
#include "core/settings.h"
#include "core/sound_effects.h"
#include "frame/startup.h"
#include "kit/kit.h"
#include "player/player_voice.h"
#include "world/round_world.h"
#include "world/talk_balloons.h"

namespace {

constexpr int kHardPainSound = 86;
constexpr int kLimbSound = 61;

class PlayerDrawing : public testing::Test {
 protected:
  void SetUp() override {
    if (!DxLib_IsInit()) {
      KitSetHeadless(TRUE);
      ASSERT_EQ(DxLib_Init(), 0);
    }
    SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 255);
    gAbort = 0;
    player = std::make_unique<PlayerObject>();
    saved = {gCameraX, gZoom, gZoomOffsetX, gCameraLiftTotal, gScrollY, gScreenCenterX, gScreenCenterY};
    savedInts = {gDrawThisFrame, gPlayerDownCount, gSeVolume, gSelHeldItem, gPreviewDraw, gHeldItemFrame};
    gCameraX = 0, gZoom = 1.0, gZoomOffsetX = 0, gCameraLiftTotal = 0, gScrollY = 1000;
    gScreenCenterX = 960, gScreenCenterY = 540;
    gDrawThisFrame = 1, gPlayerDownCount = 0, gSeVolume = 80, gSelHeldItem = 0, gPreviewDraw = 0;
    gActUp = gActDown = gActLeft = gActRight = 0;
    ClearSounds();
    PlayPlayerVoice(*player, VOICE_RESET, 0, -1);
    PlayerObject& p = *player;
    p.posX = 960, p.posY = 400, p.facing = 1, p.hitFlag = 0, p.onGround = 1;
    canvas = MakeScreen(gScreenW, gScreenH, TRUE);
    SetDrawScreen(canvas);
  }
  void TearDown() override {
    SetDrawScreen(DX_SCREEN_BACK);
    for (int image : images) DeleteGraph(image);
    DeleteGraph(canvas);
    ControlTalkBalloons(TALK_BALLOONS_CLEAR, nullptr, nullptr, nullptr, 0, 0, 0, -1);
    gCameraX = saved[0], gZoom = saved[1], gZoomOffsetX = saved[2], gCameraLiftTotal = saved[3];
    gScrollY = saved[4], gScreenCenterX = saved[5], gScreenCenterY = saved[6];
    gDrawThisFrame = savedInts[0], gPlayerDownCount = savedInts[1], gSeVolume = savedInts[2];
    gSelHeldItem = savedInts[3], gPreviewDraw = savedInts[4], gHeldItemFrame = savedInts[5];
    ClearSounds();
  }
  static void ClearSounds() {
    gSoundFirstCall = 0;
    std::memset(gSoundPlayRequest, 0, sizeof gSoundPlayRequest);
  }
  // A w x h picture: the left half red, the right half blue.
  int TwoTone(int w, int h) {
    int image = MakeScreen(w, h, TRUE);
    SetDrawScreen(image);
    DrawBox(0, 0, w / 2, h, GetColor(255, 0, 0), TRUE);
    DrawBox(w / 2, 0, w, h, GetColor(0, 0, 255), TRUE);
    SetDrawScreen(canvas);
    images.push_back(image);
    return image;
  }
  int Solid(int w, int h, int r, int g, int b) {
    int image = MakeScreen(w, h, TRUE);
    SetDrawScreen(image);
    DrawBox(0, 0, w, h, GetColor(r, g, b), TRUE);
    SetDrawScreen(canvas);
    images.push_back(image);
    return image;
  }
  void Clear() {
    SetDrawScreen(canvas);
    ClearDrawScreen();
  }
  unsigned Rgb(int x, int y) const { return GetPixelARGB(canvas, x, y) & 0x00FFFFFFu; }
  int CountRgb(unsigned rgb) const {
    int n = 0;
    for (int y = 0; y < gScreenH; y += 1)
      for (int x = 0; x < gScreenW; x += 1) n += Rgb(x, y) == rgb;
    return n;
  }
  // Where the projection puts a world point.
  static void Project(double wx, double wy, double* x, double* y, double* ground, double* depth) {
    ASSERT_EQ(ProjectToRoundWorld(wx, wy, x, y, ground, depth), 1);
  }
  std::unique_ptr<PlayerObject> player;
  std::vector<double> saved;
  std::vector<int> savedInts;
  std::vector<int> images;
  int canvas = -1;
};

TEST_F(PlayerDrawing, TheDrawDerivesWorldPointsAndLeavesTheWorldPositionAlone) {
  struct Case {
    double posX, posY, lean, aim;
    int facing, kind;
  } cases[] = {
      {960, 400, 0.0, 0.0, 1, HELD_BURST_GUN},
      {1500, 300, 0.4, 0.3, -1, HELD_TRIPLE_GUN},
      {600, 650, -0.7, -1.1, 1, HELD_TRIPLE_GUN},
      {5000, 400, 0.2, 0.5, -1, HELD_BURST_GUN},  // 4040 px from the view centre: culled
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "x " << c.posX << " facing " << c.facing);
    PlayerObject& p = *player;
    p.posX = c.posX, p.posY = c.posY, p.bodyLean = c.lean, p.aimAngle = c.aim, p.facing = c.facing;
    p.itemParam[0][0] = c.kind;
    double sx = 0, sy = 0, ground = 0, depth = 1;
    const bool visible = ProjectToRoundWorld(c.posX, c.posY, &sx, &sy, &ground, &depth) == 1;
    if (!visible) ground = 0, depth = 1;
    DrawPlayer(p);
    EXPECT_EQ(gProjVisible, visible ? 1 : 0);
    EXPECT_EQ(p.posX, c.posX);
    EXPECT_EQ(p.posY, c.posY);
    EXPECT_EQ(p.bodyLean, c.lean);
    EXPECT_DOUBLE_EQ(p.drawScale, p.baseScale * depth);
    const double f = c.facing, g = f * c.aim + ground;
    EXPECT_DOUBLE_EQ(p.gunAngle, g);
    EXPECT_NEAR(p.handX, c.posX + 100 * f * std::cos(g), 1e-9);
    EXPECT_NEAR(p.handY, c.posY + 100 * f * std::sin(g), 1e-9);
    const double d = c.kind == HELD_TRIPLE_GUN ? 60 : 100;
    EXPECT_NEAR(p.reachPointX, c.posX + d * f * std::cos(0.4 * g), 1e-9);
    EXPECT_NEAR(p.reachPointY, c.posY + d * f * std::sin(0.4 * g), 1e-9);
    // The head point turns with the body's own lean only.
    EXPECT_NEAR(gPlayerHeadX, c.posX + 20 * f * std::cos(c.lean) + 72 * std::sin(c.lean), 1e-9);
    EXPECT_NEAR(gPlayerHeadY, c.posY + 20 * f * std::sin(c.lean) - 72 * std::cos(c.lean), 1e-9);
    EXPECT_NEAR(p.jetSmokeX, c.posX - 10 * f * std::cos(c.lean) - 100 * std::sin(c.lean), 1e-9);
    EXPECT_NEAR(p.jetSmokeY, c.posY - 10 * f * std::sin(c.lean) + 100 * std::cos(c.lean), 1e-9);
    // The body turns with the ground under it.
    EXPECT_NEAR(p.drawAngle, p.angle + ground + c.lean, 1e-12);
  }
}

TEST_F(PlayerDrawing, PiecesAreMirroredAboutTheirAnchorForBothFacings) {
  PlayerObject& p = *player;
  // A torso 40 x 20 with its anchor 10 px from the left edge, at a visible point with no ground angle.
  ComposedPart& torso = p.composedParts[PIECE_TORSO];
  torso.workImage = TwoTone(40, 20);
  torso.anchorX = 10, torso.anchorY = 10, torso.width = 40;
  p.baseScale = 1.0;
  p.posX = 960, p.posY = 400;  // at the view centre: the ground angle is 0
  double x = 0, y = 0, ground = 0, depth = 0;
  Project(p.posX, p.posY, &x, &y, &ground, &depth);
  ASSERT_NEAR(ground, 0, 1e-12);
  for (int facing : {1, -1}) {
    SCOPED_TRACE(facing);
    Clear();
    p.facing = facing;
    DrawPlayer(p);
    const double s = p.drawScale;
    const int cx = static_cast<int>(std::lround(x)), cy = static_cast<int>(std::lround(y));
    // 5 px (image) from the anchor toward the front is still the red half; 15 px is blue.
    EXPECT_EQ(Rgb(static_cast<int>(cx + facing * 5 * s), cy), 0xFF0000u);
    EXPECT_EQ(Rgb(static_cast<int>(cx + facing * 20 * s), cy), 0x0000FFu);
    // Behind the anchor the picture reaches 10 px; 14 px behind is empty.
    EXPECT_EQ(Rgb(static_cast<int>(cx - facing * 8 * s), cy), 0xFF0000u);
    EXPECT_EQ(Rgb(static_cast<int>(cx - facing * 14 * s), cy), 0u);
  }
}

TEST_F(PlayerDrawing, LimbBurstsSoundOnceAndCountOnToThirty) {
  PlayerObject& p = *player;
  p.frontArmOn = 0, p.frontArmRegrow = 2;  // just knocked off
  p.backLegOn = 0, p.backLegRegrow = 1;    // regrown
  std::vector<int> arm, leg;
  for (int tick = 0; tick < 30; ++tick) {
    ClearSounds();
    DrawPlayer(p);
    if (tick == 0) {
      EXPECT_EQ(gSoundPlayRequest[kLimbSound], 1);
      EXPECT_EQ(p.backLegOn, 1) << "the regrown leg is back on";
      EXPECT_EQ(p.frontArmOn, 0) << "the lost arm stays off";
    } else {
      EXPECT_EQ(gSoundPlayRequest[kLimbSound], 0) << "tick " << tick;
    }
    arm.push_back(p.frontArmRegrow);
    leg.push_back(p.backLegRegrow);
  }
  std::vector<int> expected;
  for (int v = 3; v <= 28; ++v) expected.push_back(v);
  expected.push_back(30);
  while (expected.size() < 30) expected.push_back(30);
  EXPECT_EQ(arm, expected);
  EXPECT_EQ(leg, expected);
  // Untouched limbs stay at 0.
  EXPECT_EQ(p.backArmRegrow, 0);
  EXPECT_EQ(p.frontLegRegrow, 0);
}

TEST_F(PlayerDrawing, TheRegrowingLimbGrowsToFullSizeAndNeverShrinksBelowAFloor) {
  PlayerObject& p = *player;
  const int green = 0x00FF00;
  p.regrowArmImage = Solid(100, 100, 0, 255, 0);
  p.composedParts[PIECE_FOREARM].workImage = 100;  // the regrowth picture's width
  p.forearmAnchorX[0] = 50, p.forearmAnchorY[0] = 50;
  p.frontArmOn = 1;
  auto drawnAt = [&](double worldY, int counter) {
    Clear();
    p.posY = worldY;
    p.frontArmRegrow = counter;
    DrawPlayer(p);
    // Count around the figure's point on the screen.
    double x = 0, y = 0, ground = 0, depth = 0;
    ProjectToRoundWorld(p.posX, p.posY, &x, &y, &ground, &depth);
    int n = 0;
    for (int py = int(y + gCameraLiftTotal) - 150; py < int(y + gCameraLiftTotal) + 150; ++py)
      for (int px = int(x) - 150; px < int(x) + 150; ++px) n += Rgb(px, py) == green;
    return n;
  };
  // Near the ground the picture grows from drawScale - 0.54 to full size.
  const int early = drawnAt(400, 3), late = drawnAt(400, 30);
  const double full = 100 * p.drawScale;
  EXPECT_NEAR(late, full * full, full * 4);
  const double small = 100 * (p.drawScale - 0.54);
  EXPECT_NEAR(early, small * small, small * 4 + 4);
  // Far down the round world (lifted into view) the shrink would pass zero: it stops at 0.05.
  gCameraLiftTotal = -600;
  const int far = drawnAt(1800, 3);
  ASSERT_LT(p.drawScale - 0.54, 0.0) << "the case must be one that turns negative";
  EXPECT_GT(far, 0);
  EXPECT_LE(far, 7 * 7);
}

TEST_F(PlayerDrawing, AFatalHitStartsTheKnockDownOnceAndDropsTheItem) {
  PlayerObject& p = *player;
  struct Case {
    int hitFlag, hp, downBefore, inHand;
    int downAfter, inHandAfter;
    bool voice;
  } cases[] = {
      {1, 0, 0, 1, 1, 0, true},    // fatal: down, cry, the item drops
      {1, 0, 0, 0, 1, 0, true},
      {1, -5, 7, 1, 7, 1, false},  // already down: nothing again
      {0, 0, 0, 1, 0, 1, false},   // no hit this tick: nothing
      {1, 1, 0, 1, 0, 1, false},   // still standing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "hitFlag " << c.hitFlag << " hp " << c.hp << " down " << c.downBefore);
    for (int drawn : {1, 0}) {
      ClearSounds();
      PlayPlayerVoice(p, VOICE_RESET, 0, -1);
      gDrawThisFrame = drawn;  // undrawn ticks fire it too
      p.hitFlag = c.hitFlag, p.hp = c.hp, p.heldItemInHand = c.inHand;
      gPlayerDownCount = c.downBefore;
      DrawPlayer(p);
      EXPECT_EQ(gPlayerDownCount, c.downAfter);
      EXPECT_EQ(p.heldItemInHand, c.inHandAfter);
      EXPECT_EQ(gSoundPlayRequest[kHardPainSound] == 1, c.voice);
      EXPECT_EQ(p.hitFlag, 0);
    }
  }
}

TEST_F(PlayerDrawing, TheJetModeFollowsStateGroundAndInput) {
  struct Case {
    int state, phase, varA, onGround;
    double lean;
    int up, left, right, down, downCount;
    int mode;
    bool smokeReset;
  } cases[] = {
      {4, 2, 0, 0, 0, 0, 0, 0, 0, 0, 1, false},  // air dash thrust
      {5, 1, 0, 0, 0, 0, 0, 0, 0, 0, 3, false},
      {10, 0, 1, 0, 0, 1, 0, 0, 0, 0, 3, false},
      {10, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, false},
      {22, 0, 0, 0, 0, 1, 0, 0, 0, 0, 3, true},
      {13, 0, 0, 0, 0, 1, 0, 0, 0, 0, 3, true},
      {0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 3, true},   // on the ground
      {0, 0, 0, 0, 1.6, 1, 0, 0, 0, 0, 3, true}, // upside down
      {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, false},  // Up in the air
      {0, 0, 0, 0, 0, 1, 0, 0, 0, 3, 0, false},  // down: no thrust
      {0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 2, false},  // sideways
      {0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, false},  // sideways with Down
      {15, 0, 0, 0, 0, 1, 0, 0, 0, 0, 4, false}, // the flash shot keeps the tilt
      {15, 0, 0, 0, 0, 0, 1, 0, 0, 0, 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << c.state << " up " << c.up << " left " << c.left);
    PlayerObject& p = *player;
    p.state = c.state, p.actionPhase = c.phase, p.actionVarA = c.varA, p.onGround = c.onGround;
    p.bodyLean = c.lean, p.hitFlag = 0;
    gActUp = c.up, gActLeft = c.left, gActRight = c.right, gActDown = c.down;
    gPlayerDownCount = c.downCount;
    p.jetSmokeTimer = 50;
    DrawPlayer(p);
    EXPECT_EQ(p.jetMode, c.mode);
    if (c.smokeReset) {
      EXPECT_GE(p.jetSmokeTimer, 8) << "reset, then the next puff planned";
      EXPECT_LE(p.jetSmokeTimer, 12);
    } else {
      EXPECT_EQ(p.jetSmokeTimer, 49);
    }
  }
  gActUp = gActLeft = gActRight = gActDown = 0;
}

TEST_F(PlayerDrawing, APhotoOnTheSameTickLeavesTheFiguresTimersWhereTheStageDrawLeftThem) {
  PlayerObject& p = *player;
  p.frontArmOn = 0, p.frontArmRegrow = 5, p.backLegRegrow = 1, p.backLegOn = 0;
  p.catchFrames = 6;
  p.jetSmokeTimer = 4;
  p.onGround = 1;  // the jet mode would reset the smoke timer
  DrawPlayer(p);   // the stage's draw
  EXPECT_EQ(p.frontArmRegrow, 6);
  EXPECT_EQ(p.backLegRegrow, 3);
  EXPECT_EQ(p.backLegOn, 1);
  EXPECT_EQ(p.catchFrames, 5);
  const int smoke = p.jetSmokeTimer;

  // The photo capture's second draw, with the figure placed inside the canvas.
  gZoom = 2.0;
  p.torsoNeckX[3] = 4, p.torsoNeckY[3] = -60;
  gSelTorso = 3;
  gPreviewDraw = 1;
  DrawPlayer(p);
  gPreviewDraw = 0;
  EXPECT_EQ(p.frontArmRegrow, 6);
  EXPECT_EQ(p.backLegRegrow, 3);
  EXPECT_EQ(p.catchFrames, 5);
  EXPECT_EQ(p.jetSmokeTimer, smoke);
  EXPECT_EQ(p.posX, 960);
  EXPECT_EQ(p.drawScale, 1.0);
  // The neck hangs off the canvas point unzoomed.
  const double w = gPhotoCanvasW, h = gPhotoCanvasH;
  EXPECT_NEAR(p.neckX, w * 0.5 - w * 0.08 + 4, 1e-9);
  EXPECT_NEAR(p.neckY, h - 485 - 60 + 50 * std::max(std::fabs(p.frontShinAngle), std::fabs(p.backShinAngle)), 1e-9);
}

TEST_F(PlayerDrawing, APhotoDrawsEveryPieceAtItsOwnSizeInsideTheCanvas) {
  PlayerObject& p = *player;
  ComposedPart& torso = p.composedParts[PIECE_TORSO];
  torso.workImage = Solid(40, 40, 0, 255, 0);
  torso.anchorX = 20, torso.anchorY = 20, torso.width = 40;
  p.bodyScale = 1.15;
  gZoom = 1.7;
  gZoomOffsetX = 300;
  gCameraLiftTotal = 200;
  gPreviewDraw = 1;
  Clear();
  DrawPlayer(p);
  gPreviewDraw = 0;
  // 40 x 40 at scale 1, centred on the canvas point, whatever the zoom and offsets say.
  EXPECT_EQ(CountRgb(0x00FF00), 40 * 40);
  const int x = static_cast<int>(gPhotoCanvasW * 0.5 - gPhotoCanvasW * 0.08);
  const int y = gPhotoCanvasH - 485;
  EXPECT_EQ(Rgb(x - 19, y - 19), 0x00FF00u);
  EXPECT_EQ(Rgb(x + 19, y + 19), 0x00FF00u);
}

TEST_F(PlayerDrawing, ThePreviewStandsAtItsMenuPlaceOrInsideThePhoto) {
  PlayerObject& p = *player;
  gSelTorso = 3;
  ComposedPart& torso = p.composedParts[PIECE_TORSO];
  torso.image = TwoTone(40, 20);
  torso.anchorX = 10, torso.anchorY = 10, torso.width = 40;
  struct Case {
    int pose, photo;
    double x, y;
    int facing;
  } cases[] = {
      {0, 0, 960 - 455, 540 - 110, 1},
      {kPreviewFacingLeft, 0, 960 + 400, 540 - 110, -1},
      {0, 1, gPhotoCanvasW * 0.5 - gPhotoCanvasW * 0.04, gPhotoCanvasH - 485.0, 1},
      {kPreviewFacingLeft, 1, gPhotoCanvasW * 0.5 + gPhotoCanvasW * 0.04, gPhotoCanvasH - 485.0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pose " << c.pose << " photo " << c.photo);
    Clear();
    gHeldItemFrame = 7;
    gPreviewDraw = c.photo;
    DrawPlayerPreview(p, 1.0, c.pose);
    gPreviewDraw = 0;
    EXPECT_EQ(p.facing, c.facing);
    EXPECT_EQ(gHeldItemFrame, 0);
    const int x = static_cast<int>(c.x), y = static_cast<int>(c.y);
    EXPECT_EQ(Rgb(x + c.facing * 5, y), 0xFF0000u);
    EXPECT_EQ(Rgb(x + c.facing * 20, y), 0x0000FFu);
    EXPECT_EQ(Rgb(x - c.facing * 14, y), 0u);
  }
  // Scaled down and slid by the menu panel's scroll.
  Clear();
  gScrollY = 900;
  DrawPlayerPreview(p, 0.5, 0);
  EXPECT_EQ(Rgb(static_cast<int>(960 - 227.5 + 3), static_cast<int>(540 - 55 + 100)), 0xFF0000u);
  EXPECT_EQ(Rgb(static_cast<int>(960 - 227.5 + 12), static_cast<int>(540 - 55 + 100)), 0x0000FFu);
  // An undrawn tick draws and writes nothing.
  Clear();
  gDrawThisFrame = 0;
  p.facing = 1;
  DrawPlayerPreview(p, 1.0, kPreviewFacingLeft);
  EXPECT_EQ(p.facing, 1);
  EXPECT_EQ(CountRgb(0xFF0000), 0);
}

TEST_F(PlayerDrawing, ThePreviewsBackdropPoseDrawsOnlyTheBackdrop) {
  PlayerObject& p = *player;
  p.composedParts[PIECE_TORSO].image = Solid(40, 40, 255, 0, 0);
  p.composedParts[PIECE_TORSO].width = 40;
  const int saved = gImageTable[19 * 100 + 4];
  gImageTable[19 * 100 + 4] = Solid(64, 36, 0, 0, 255);
  Clear();
  gScrollY = 1000;
  DrawPlayerPreview(p, 1.0, kPreviewBackdrop);
  gImageTable[19 * 100 + 4] = saved;
  EXPECT_EQ(CountRgb(0xFF0000), 0);
  EXPECT_EQ(CountRgb(0x0000FF), 64 * 36);
  EXPECT_EQ(Rgb(960 - 640, 540 - 360), 0x0000FFu);
}

}  // namespace
