// The effects on the generated data, drawn by the stage's own world pass:
// bursts, a blast, muzzle flashes, smoke, rubble dust, flames, sparkles and
// explosions placed across the view, so those away from the centre stand on
// the curved ground and turn with it. The frames are kept as PNG files in the
// build folder ("world_pictures") to be looked at; the test checks that the
// effects changed the picture, that the pools counted them, and that the stage
// and the tutorial run the pools back to front.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frame/frame_loop.h"
#include "core/frame_pacing.h"
#include "core/image_table.h"
#include "common/scratch_tree.h"
#include "core/settings.h"
#include "frame/startup.h"
#include "kit/kit.h"
#include "player/player_object.h"
#include "world/building_row.h"
#include "world/burst_pool.h"
#include "world/camera_pan_shake.h"
#include "world/effect_pools.h"
#include "world/jet_beam_hits.h"
#include "world/round_world.h"
#include "world/scenery.h"
#include "world/weather.h"
#include "world_picture_test.h"

namespace {

class EffectPictures : public WorldPictureTest {
 protected:
  static void Pass(bool drawn) {
    gSceneNo = SCENE_STAGE;
    gDrawThisFrame = drawn ? 1 : 0;
    gPlayerX = int(gCameraX + 960);
    gPlayerY = gGroundY - 100;
    UpdateCameraZoom(gPlayerY, 1.0, 0.05);
    RunFramePass();
  }
  std::string Save(const std::string& name) {
    SetDrawScreen(DX_SCREEN_BACK);
    const std::string path = kPictureDir + "/" + name + ".png";
    EXPECT_EQ(SaveDrawScreenToPNG(0, 0, gScreenW, gScreenH, path.c_str()), 0);
    // The street band at full size, where most effects stand.
    const std::string street = kPictureDir + "/" + name + "_street.png";
    EXPECT_EQ(SaveDrawScreenToPNG(0, gScreenH - 480, gScreenW, gScreenH, street.c_str()), 0);
    return path;
  }
  static void Effects(double centre) {
    const double g = gGroundY;
    ControlBurstEffects(BURST_START, 1, centre - 700, g - 60, 3.6);  // a big blast with three streaks, far left
    ControlBurstEffects(BURST_START, 0, centre - 250, g - 120, 1.0);
    ControlBurstEffects(BURST_START, 2, centre + 250, g - 40, 2.5);
    ControlFlameEffects(FLAME_WIDE, centre + 380, g);
    ControlFlameEffects(FLAME_NARROW, centre + 440, g + 5);
    ControlFlameEffects(FLAME_WIDE, centre + 900, g + 5);  // far right on the curve
    ControlFlameEffects(FLAME_WIDE, centre - 820, g);      // and far left
    for (int i = 0; i < 6; ++i) ControlSmokeEffects(1, centre - 450 + 25 * i, g - 30 - 20 * i, 1.6);
    ControlSmokeEffects(5, centre + 50, g - 150, 2.6);
    gGroundHitCells[GroundCellOf(centre + 850, gWorldWidth)] = 5;
    ControlSmokeEffects(3, centre + 850, g, 2.0);  // rubble dust over often-hit ground
    for (int i = 0; i < 4; ++i) ControlSparkleEffects(1, centre - 100 + 40 * i, g - 300 - 15 * i, 1.5);
    ControlExplosionEffects(2, 0, centre + 150, g - 200, 1.2, 0);
    ControlExplosionEffects(11, 0, centre - 1000, g, 1.5, 0);
    ControlExplosionEffects(10, 0, centre - 60, g - 260, 1.0, -0.3);  // a muzzle flash at a world point
    ControlExplosionEffects(8, 1, 820, 400, 1.0, 0.0);               // and one at a screen point, mirrored
  }
};

void ExpectPoolsBackToFront();

TEST_F(EffectPictures, EffectsStandOnTheCurvedGroundAndTurnWithIt) {
  ScratchTree scratch;
  scratch.LinkData();
  LoadWorld();
  ASSERT_EQ(gAbort, 0);
  gCameraPan = 0.0;
  gCameraX = 1500.0;
  UpdateScenery(SCENERY_REALIGN_RINGS, 1);
  for (int i = 0; i < 60; ++i) Pass(false);

  // The same view without and with the effects.
  Pass(true);
  const int before = LoadGraph(Save("effects_none").c_str());
  ASSERT_GT(before, 0);
  const double centre = gCameraX + 960;
  Effects(centre);
  for (int i = 0; i < 6; ++i) Pass(false);
  ControlExplosionEffects(8, 1, 820, 400, 1.0, 0.0);  // the screen flash lasts only 8 ticks
  Pass(true);
  const int after = LoadGraph(Save("effects_early").c_str());
  ASSERT_GT(after, 0);
  EXPECT_GT(gActiveBurstCount, 0);
  EXPECT_GT(gActiveSmokeCount, 0);
  EXPECT_GT(gActiveExplosionCount, 0);

  // The effects changed the picture across the middle of the view.
  int changed = 0;
  for (int y = 300; y < 1000; y += 8)
    for (int x = 200; x < 1700; x += 8)
      if (GetPixelARGB(before, x, y) != GetPixelARGB(after, x, y)) ++changed;
  EXPECT_GT(changed, 400);

  // Later: the streaks have drifted, the flames stand, the smoke has grown.
  for (int i = 0; i < 100; ++i) Pass(false);
  Pass(true);
  Save("effects_later");
  // The jet flame and a beam into the street, drawn the way the figure's drawing calls them.
  gPlayer.facing = 1;
  gPlayer.aimAngle = 0.45;
  for (int i = 0; i < 24; ++i) {
    Pass(i == 23);
    double x = 0, y = 0, angle = 0, depth = 0;
    ProjectToRoundWorld(gPlayerX - 20, gPlayerY + 40, &x, &y, &angle, &depth);
    DrawJetFlame(JET_IGNITE, 1, x, y, angle, depth);
    UpdatePlayerBeam(1);
  }
  Save("effects_jet_beam");
  DeleteGraph(before);
  DeleteGraph(after);
  ExpectPoolsBackToFront();
}

// The group of an image handle among the effect groups, or 0.
int EffectGroupOf(int graph) {
  for (int group : {77, 9, 8, 17, 48}) {
    for (int i = 0; i < 35; ++i)
      if (GetImage(group, i) == graph) return group;
  }
  return 0;
}

void RecordEvent(const KitDrawEvent& e, void* out) {
  if (e.kind == KIT_DRAW_EVENT_IMAGE) static_cast<std::vector<int>*>(out)->push_back(EffectGroupOf(e.graph));
}

// One drawn pass of each scene with one effect of each pool: the draws come
// back to front in the pools' order.
void ExpectPoolsBackToFront() {
  for (BurstRecord& r : gBurstPool) r.active = 0;
  for (SmokeRecord& r : gSmokePool) r.active = 0;
  for (ExplosionRecord& r : gExplosionPool) r.active = 0;
  for (SparkleRecord& r : gSparklePool) r.active = 0;
  for (int scene : {SCENE_STAGE, SCENE_TUTORIAL}) {
    for (BurstRecord& r : gBurstPool) r.active = 0;
    const double centre = gCameraX + 960, g = gGroundY;
    ControlFlameEffects(FLAMES_CLEAR);
    ControlFlameEffects(FLAME_WIDE, centre + 100, g - 100);
    ControlSparkleEffects(1, centre, g - 200, 1.0);
    gSparklePool[0].timer = 0;
    ControlExplosionEffects(7, 0, centre, g - 150, 1.0, 0);
    ControlSmokeEffects(1, centre - 100, g - 100, 1.0);
    ControlBurstEffects(BURST_START, 0, centre + 50, g - 100, 1.0);
    std::vector<int> groups;
    KitSetDrawRecorder(&RecordEvent, &groups);
    gSceneNo = scene;
    gDrawThisFrame = 1;
    RunFramePass();
    KitSetDrawRecorder(nullptr, nullptr);
    std::vector<int> order;
    for (int group : groups)
      if (group != 0 && (order.empty() || order.back() != group)) order.push_back(group);
    EXPECT_EQ(order, (std::vector<int>{77, 9, 8, 17, 48})) << "scene " << scene;
    EXPECT_GT(gBurstPool[0].streakTimer1, 0);
  }
}

}  // namespace
