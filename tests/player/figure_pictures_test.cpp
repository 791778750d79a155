// The dressed figure drawn from the generated catalog on the street: standing,
// walking, jumping, crouching and knocked down, facing both ways, at several
// camera positions, and the outfit screen's preview. The pictures are written
// to the build folder ("figure_pictures") to be looked at; the reviewed ones
// are kept in tests/fixtures/player/figure. The tests check what a look at
// them checks: the figure is whole and stands on the ground line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/frame_loop.h"
#include "core/frame_pacing.h"
#include "core/image_cache.h"
#include "core/image_table.h"
#include "frame/save_game.h"
#include "common/scratch_fixtures.h"
#include "frame/startup.h"
#include "kit/kit.h"
#include "player/kick_combo.h"
#include "player/kick_state.h"
#include "player/knock_out_state.h"
#include "player/landing_shock_state.h"
#include "player/part_catalog.h"
#include "player/player_update.h"
#include "player/player_drawing.h"
#include "player/player_motion.h"
#include "world/camera_pan_shake.h"
#include "world/round_world.h"
#include "world/scenery.h"
#include "world/weather.h"

namespace {

const std::string kPictureDir = GORUMTALVI_BUILD "/figure_pictures";

// A pose of the figure, set directly on its angle fields.
struct Pose {
  const char* name;
  double bodyLean;
  double headAngle;
  double frontUpperArm, frontForearm, backUpperArm, backForearm;
  double frontThigh, frontShin, backThigh, backShin;
  bool grounded;  // placed with its lowest point on the ground line
  double lift;    // px above the ground line when not grounded
  int faceFrame;
};

constexpr Pose kStanding{"standing", 0, 0, -0.1, 0.0, 0.1, 0.0, 0.1, 0.0, -0.1, 0.0, true, 0, 0};
constexpr Pose kWalking{"walking", 0.08, 0.05, -0.6, -0.5, 0.5, -0.3, -0.55, 0.35, 0.45, 0.55, true, 0, 0};
constexpr Pose kJumping{"jumping", -0.1, -0.1, -1.9, -0.4, 0.9, -0.6, -0.9, 1.3, 0.2, 0.9, false, 260, 0};
constexpr Pose kCrouching{"crouching", 0.35, -0.25, -0.5, -0.9, -0.2, -0.9, -1.6, 2.2, -1.1, 2.3, true, 0, 0};
constexpr Pose kKnockedDown{"knocked_down", -1.5, 0.2, -0.3, 0.2, 0.4, 0.1, 0.15, 0.1, -0.2, 0.3, true, 0, 6};

class FigurePictures : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::filesystem::create_directories(kPictureDir);
  }
  void SetUp() override {
    ASSERT_TRUE(StartKitOnce());
    // The game's 1920 x 1080 screen.
    SetGraphMode(1920, 1080);
    gScreenW = 1920, gScreenH = 1080, gScreenOffsetY = 0, gPlayAreaBottom = 1080;
    gScreenCenterX = 960.0, gScreenCenterY = 540.0;
    SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 255);
    tree.LinkData();
    gAbort = 0;
    gImageRetryBudget = 0;
    gMissingImageLogged = 0;
    SetDefaultGameData();
    GetImage(0, 0);
    LoadPartCatalog(gPlayer);
    ASSERT_EQ(gAbort, 0);
    ResetPlayerForStage(gPlayer);
    UpdateCameraZoom(0, gZoom, 0);
    UpdateScenery(SCENERY_BUILD, 1);
    UpdateScenery(SCENERY_PLACE_PROPS, 1);
    UpdateScenery(SCENERY_REPAIR_BUILDINGS, 1);
    UpdateWeather(WEATHER_RESET);
    gCameraPan = 0.0;
    canvas = MakeScreen(gScreenW, gScreenH, TRUE);
  }
  void TearDown() override {
    SetDrawScreen(DX_SCREEN_BACK);
    DeleteGraph(canvas);
    gDrawThisFrame = 0;
    // Later tests in the same run draw with the empty image table a fresh
    // run has (a burst frame from the catalog would cover what they count).
    ReleaseImageTable();
  }

  static void Apply(PlayerObject& p, const Pose& pose, int facing) {
    p.facing = facing;
    p.bodyLean = pose.bodyLean;
    p.angle = 0;
    p.headAngle = pose.headAngle;
    p.frontUpperArmAngle = pose.frontUpperArm, p.frontForearmAngle = pose.frontForearm;
    p.backUpperArmAngle = pose.backUpperArm, p.backForearmAngle = pose.backForearm;
    p.frontThighAngle = pose.frontThigh, p.frontShinAngle = pose.frontShin;
    p.backThighAngle = pose.backThigh, p.backShinAngle = pose.backShin;
    p.onGround = pose.grounded ? 1 : 0;
    p.hitFlag = 0;
    gPlayerFaceFrame = pose.faceFrame;
  }

  // The screen y of the ground line under world x.
  static double GroundLineY(double worldX) {
    double x = 0, y = 0, angle = 0, depth = 0;
    ProjectToRoundWorld(worldX, gGroundY, &x, &y, &angle, &depth);
    return y + gCameraLiftTotal;
  }

  // Camera, zoom and view offsets settled around the player, as a few
  // hundred ticks of play would leave them.
  static void Settle(double cameraX) {
    gCameraX = cameraX;
    gPlayerY = static_cast<int>(gPlayer.posY);
    for (int i = 0; i < 80; ++i) {
      UpdateCameraZoom(gPlayerY, 0.8, 0.2);
      GetPlayerAltitudeFactor(ALTITUDE_EASE);
    }
    gCameraLiftTotal = gCameraPan + gZoomOffsetY + gShakeY + gScreenOffsetY;
  }

  // The figure alone on the transparent canvas; returns its lowest drawn row.
  int DrawAlone() {
    SetDrawScreen(canvas);
    ClearDrawScreen();
    gDrawThisFrame = 1;
    DrawPlayer(gPlayer);
    ReadCanvas();
    return LowestRow();
  }
  void ReadCanvas() {
    pixels.resize(size_t(gScreenW) * gScreenH);
    ASSERT_EQ(KitGetGraphPixels(canvas, pixels.data(), gScreenW * gScreenH), gScreenW * gScreenH);
  }
  bool Drawn(int x, int y) const {
    if (x < 0 || y < 0 || x >= gScreenW || y >= gScreenH) return false;
    return (pixels[size_t(y) * gScreenW + x] >> 24) > 128;
  }
  bool RowDrawn(int y) const {
    for (int x = 0; x < gScreenW; ++x)
      if (Drawn(x, y)) return true;
    return false;
  }
  int LowestRow() const {
    for (int y = gScreenH - 1; y >= 0; --y)
      if (RowDrawn(y)) return y;
    return -1;
  }
  int TopRow() const {
    for (int y = 0; y < gScreenH; ++y)
      if (RowDrawn(y)) return y;
    return -1;
  }

  // The street with the figure, as the stage pass draws it.
  void DrawScene() {
    SetDrawScreen(DX_SCREEN_BACK);
    gDrawThisFrame = 1;
    DrawBox(0, 0, gScreenW, gScreenH, GetColor(0, 0, 0), TRUE);
    UpdateScenery(SCENERY_BACKGROUND, 1);
    DrawPlayer(gPlayer);
    UpdateScenery(SCENERY_FOREGROUND, 1);
  }

  // The body's height for the update's ground contact: the centre
  // (footLift + 116) x g above the ground line, g = 2.63 x depth.
  static double StandingY(const PlayerObject& p) {
    const int foot = p.itemParam[1][gSelShoes];
    double y = gGroundY - 300;
    for (int i = 0; i < 40; ++i) {
      const double depth = (gGroundY2 - y / 1.5) / (1.5 * gGroundY);
      y = gGroundY - (foot + 116) * depth * 2.63;
    }
    return y;
  }

  // Lowers or lifts the figure until its lowest point meets the ground line
  // (for poses whose ground contact the pose code decides).
  void PlaceOnGround(PlayerObject& p) {
    for (int i = 0; i < 4; ++i) {
      const int low = DrawAlone();
      p.posY += (GroundLineY(p.posX) - low) / (1.3 * gZoom);
    }
  }

  // Drawn pixels of the figure alone at screen point (x, y) or next to it.
  bool Opaque(double x, double y) const {
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx)
        if (Drawn(int(x) + dx, int(y) + dy)) return true;
    return false;
  }

  // Every joint of the figure lies on drawn pixels: the pieces meet there.
  void ExpectJointsMeet(const PlayerObject& p, const std::string& name) const {
    const double ox = gZoomOffsetX, oy = gCameraLiftTotal;
    const struct {
      const char* what;
      double x, y;
    } joints[] = {
        {"neck", p.neckX, p.neckY},
        {"front shoulder", p.frontShoulderX, p.frontShoulderY},
        {"back shoulder", p.backShoulderX, p.backShoulderY},
        {"front elbow", p.frontElbowX, p.frontElbowY},
        {"back elbow", p.backElbowX, p.backElbowY},
        {"front hip", p.frontHipX, p.frontHipY},
        {"back hip", p.backHipX, p.backHipY},
        {"front knee", p.frontKneeX, p.frontKneeY},
        {"back knee", p.backKneeX, p.backKneeY},
    };
    for (const auto& j : joints) EXPECT_TRUE(Opaque(j.x + ox, j.y + oy)) << name << ": " << j.what;
  }

  // The street with the figure cut out around it, written for review.
  void SaveCrop(const std::string& name) {
    DrawScene();
    double x = 0, y = 0, angle = 0, depth = 0;
    ProjectToRoundWorld(gPlayer.posX, gPlayer.posY, &x, &y, &angle, &depth);
    const int cx = std::clamp(int(x + gZoomOffsetX), 300, gScreenW - 300);
    const int cy = std::clamp(int(y + gCameraLiftTotal), 330, gScreenH - 450);
    const std::string path = kPictureDir + "/" + name + ".png";
    SetDrawScreen(DX_SCREEN_BACK);
    EXPECT_EQ(SaveDrawScreenToPNG(cx - 300, cy - 330, cx + 300, cy + 450, path.c_str(), 1), 0);
    crops.push_back(path);
  }

  // The crops side by side in rows of five, one picture to look at.
  void SaveSheet(const std::string& name) {
    const int cols = 5, w = 600, h = 780;
    const int rows = (static_cast<int>(crops.size()) + cols - 1) / cols;
    const int sheet = MakeScreen(cols * w / 2, rows * h / 2, FALSE);
    SetDrawScreen(sheet);
    ClearDrawScreen();
    for (size_t i = 0; i < crops.size(); ++i) {
      const int image = LoadGraph(crops[i].c_str());
      ASSERT_GT(image, 0) << crops[i];
      DrawExtendGraph(int(i % cols) * w / 2, int(i / cols) * h / 2, int(i % cols + 1) * w / 2, int(i / cols + 1) * h / 2,
                      image, TRUE);
      DeleteGraph(image);
    }
    EXPECT_EQ(SaveDrawScreenToPNG(0, 0, cols * w / 2, rows * h / 2, (kPictureDir + "/" + name + ".png").c_str(), 1), 0);
    SetDrawScreen(DX_SCREEN_BACK);
    DeleteGraph(sheet);
    crops.clear();
  }

  void DrawPoses(int facing);

  ScratchTree tree;
  int canvas = -1;
  std::vector<unsigned> pixels;
  std::vector<std::string> crops;
};

// Standing, walking, jumping, crouching and knocked down, facing one way.
void FigurePictures::DrawPoses(int facing) {
  PlayerObject& p = gPlayer;
  const Pose poses[] = {kStanding, kWalking, kJumping, kCrouching, kKnockedDown};
  for (const Pose& pose : poses) {
    const std::string name = std::string(pose.name) + (facing > 0 ? "_right" : "_left");
    SCOPED_TRACE(name);
    Apply(p, pose, facing);
    p.posX = 1400;
    p.posY = StandingY(p) - pose.lift;
    Settle(p.posX - 960);
    if (pose.grounded && &pose != &poses[0]) PlaceOnGround(p);
    const int low = DrawAlone();
    const double ground = GroundLineY(p.posX);
    if (&pose == &poses[0]) {
      // Held where the game's ground contact holds it, the soles touch the ground line.
      EXPECT_NEAR(low, ground, 12);
    } else if (!pose.grounded) {
      EXPECT_LT(low, ground - 100) << "in the air";
    }
    ExpectJointsMeet(p, name);
    SaveCrop(name);
  }
  SaveSheet(facing > 0 ? "figure_poses_right" : "figure_poses_left");
}

TEST_F(FigurePictures, TheFigureStandsWalksJumpsCrouchesAndLiesOnTheStreetFacingRight) { DrawPoses(1); }

TEST_F(FigurePictures, TheFigureStandsWalksJumpsCrouchesAndLiesOnTheStreetFacingLeft) { DrawPoses(-1); }

TEST_F(FigurePictures, TheFigureTurnsWithTheGroundAtEveryCameraPosition) {
  PlayerObject& p = gPlayer;
  // The player left of, at and right of the view centre: the ground tilts under it.
  const struct {
    double viewX;
    int facing;
  } places[] = {{420.0, 1}, {960.0, -1}, {1500.0, -1}, {1500.0, 1}};
  for (const auto& place : places) {
    const double viewX = place.viewX;
    const int facing = place.facing;
    {
      const std::string name = "standing_at_" + std::to_string(int(viewX)) + (facing > 0 ? "_right" : "_left");
      SCOPED_TRACE(name);
      Apply(p, kStanding, facing);
      p.posX = 3000;
      p.posY = StandingY(p);
      Settle(p.posX - viewX);
      UpdateScenery(SCENERY_REALIGN_RINGS, 1);  // the street follows the camera's jump
      const int low = DrawAlone();
      EXPECT_NEAR(low, GroundLineY(p.posX), 16);
      ExpectJointsMeet(p, name);
      SaveCrop(name);
    }
  }
  SaveSheet("figure_camera");
}

TEST_F(FigurePictures, TheOutfitScreensPreviewStandsWholeFacingLeft) {
  PlayerObject& p = gPlayer;
  SetDrawScreen(DX_SCREEN_BACK);
  gDrawThisFrame = 1;
  gScrollY = 1000;
  DrawBox(0, 0, gScreenW, gScreenH, GetColor(0, 0, 0), TRUE);
  DrawPlayerPreview(p, 1.0, kPreviewBackdrop);
  DrawPlayerPreview(p, 1.0, kPreviewFacingLeft);
  EXPECT_EQ(p.facing, -1);
  EXPECT_EQ(SaveDrawScreenToPNG(0, 0, gScreenW, gScreenH, (kPictureDir + "/outfit_preview.png").c_str(), 1), 0);
  // The same figure alone: whole from the hat to the soles, with the soles
  // 436 picture pixels (and the shoes) below the body point.
  SetDrawScreen(canvas);
  ClearDrawScreen();
  DrawPlayerPreview(p, 1.0, kPreviewFacingLeft);
  ReadCanvas();
  const int top = TopRow(), bottom = LowestRow();
  const double bodyY = gScreenCenterY - 110;
  EXPECT_NEAR(bottom, bodyY + 436, 20);
  EXPECT_LT(top, bodyY - 150) << "the head and hat stand above the body";
}

// Runs the kick from its start until the phase has run wantFrame frames.
void RunKickTo(PlayerObject& q, int wantPhase, int wantFrame, bool up, bool down) {
  q.subState = KICK_START;
  q.subStateFrames = 0;
  for (int t = 0; t < 200 && !(q.subState == wantPhase && q.subStateFrames >= wantFrame); ++t) {
    q.inUp = up && q.subState <= KICK_WIND_UP;
    q.inDown = down && q.subState <= KICK_WIND_UP;
    UpdatePlayerKickCombo(q);
  }
}

// Runs a state's handler from phase until wantPhase has run wantTimer ticks.
void RunStateTo(PlayerObject& q, int s, int phase, int wantPhase, int wantTimer, void (*handler)(PlayerObject&)) {
  q.state = s;
  ClearPlayerActionCounters(q);
  q.actionPhase = phase;
  for (int t = 0; t < 400 && !(q.actionPhase == wantPhase && q.actionTimer >= wantTimer); ++t) {
    handler(q);
    q.actionTimer += 1;
  }
}

// The kicks, the flip and the fall as their handlers pose the figure, from
// standing: a picture of each moment to look at, every joint in place.
TEST_F(FigurePictures, TheKicksTheFlipAndTheFallPoseTheFigure) {
  PlayerObject& p = gPlayer;
  struct Moment {
    const char* name;
    void (*run)(PlayerObject&);
    bool grounded;
  };
  auto clearInput = [](PlayerObject& q) {
    q.inUp = q.inDown = q.inLeft = q.inRight = q.inUpDouble = q.inDownDouble = q.inLeftDouble = q.inRightDouble = 0;
    q.inButton6 = q.inButton7 = q.inButton6Double = q.inButton7Double = 0;
    q.inForward = q.inBack = q.inForwardDouble = q.inBackDouble = 0;
  };
  const Moment moments[] = {
      {"kick_straight", [](PlayerObject& q) { RunKickTo(q, KICK_STRAIGHT, 10, false, false); }, true},
      {"kick_low", [](PlayerObject& q) { RunKickTo(q, KICK_LOW, 12, false, true); }, true},
      {"kick_rising", [](PlayerObject& q) { RunKickTo(q, KICK_RISING, 12, true, false); }, false},
      {"kick_combo_strike", [](PlayerObject& q) { RunStateTo(q, PLAYER_KICK, 0, 2, 5, UpdatePlayerKickState); }, true},
      {"kick_sword_strike",
       [](PlayerObject& q) {
         q.heldItemInHand = 1;
         RunStateTo(q, PLAYER_KICK, 10, 11, 6, UpdatePlayerKickState);
       },
       true},
      {"landing_shock_flip",
       [](PlayerObject& q) { RunStateTo(q, PLAYER_LANDING_SHOCK, 4, 5, 4, UpdatePlayerLandingShockState); }, false},
      {"knocked_out",
       [](PlayerObject& q) {
         q.posY = 700;  // low enough to lie
         RunStateTo(q, PLAYER_KNOCKED_OUT, 0, 2, 300, UpdatePlayerKnockedOutState);
       },
       true},
  };
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.name);
    Apply(p, kStanding, 1);
    clearInput(p);
    p.state = 0;
    p.subState = 0;
    p.squat = 0;
    p.velX = p.velY = 0;
    p.drawOffsetX = p.drawOffsetY = 0;
    p.heldItemInHand = 0;
    p.frontArmOn = p.backArmOn = p.frontLegOn = p.backLegOn = 1;
    // The sword is the held item of the sword strike.
    gSelHeldItem = std::string(m.name) == "kick_sword_strike" ? 3 : 0;
    p.onGround = 1;
    m.run(p);
    p.onGround = m.grounded ? 1 : 0;
    p.posX = 1400;
    p.posY = StandingY(p) - (m.grounded ? 0 : 200);
    Settle(p.posX - 960);
    if (m.grounded) PlaceOnGround(p);
    DrawAlone();
    ExpectJointsMeet(p, m.name);
    SaveCrop(m.name);
  }
  gSelHeldItem = 0;
  p.state = 0;
  p.subState = 0;
  ClearPlayerActionCounters(p);
  SaveSheet("kick_moments");
}

}  // namespace
