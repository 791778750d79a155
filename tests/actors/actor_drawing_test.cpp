// What the manager draws: the mini-map diamonds of live actors over the HUD,
// and the objects at their points on the round world.
#include "actor_scene.h"
#include "core/settings.h"
#include "world/hud.h"
#include "world/round_world.h"

namespace {

class ActorDrawing : public ActorScene {
 protected:
  void SetUp() override {
    // DxLib starts once per process and later tests find it running. Headless mode has to be set
    // before DxLib_Init, which would otherwise open a window.
    if (!DxLib_IsInit()) {
      KitSetHeadless(TRUE);
      ASSERT_EQ(DxLib_Init(), 0);
    }
    ActorScene::SetUp();
    gColorWhite2 = GetColor(255, 255, 255);
    // The outline test expects exactly this shade: 49 is 0x31, so the pixel reads 0x313131.
    gColorCharcoal2 = GetColor(49, 49, 49);
    gCameraX = 0;
    gZoom = 1.0;
    gZoomOffsetX = 0;
    gCameraLiftTotal = 0;
    // The target has an alpha channel, so a pixel that nothing touched reads alpha 0. The tests
    // use that to prove that nothing was drawn.
    target_ = MakeScreen(1920, 1080, TRUE);
    SetDrawScreen(target_);
    // This must follow ActorScene::SetUp, whose ResetWorld turns drawing off.
    gDrawThisFrame = 1;
  }
  void TearDown() override {
    // The draw target moves back to the back screen first, so that the deleted screen is not left
    // as the target.
    SetDrawScreen(DX_SCREEN_BACK);
    DeleteGraph(target_);
    ActorScene::TearDown();
  }
  unsigned Rgb(int x, int y) const { return GetPixelARGB(target_, x, y) & 0x00FFFFFFu; }
  unsigned Alpha(int x, int y) const { return GetPixelARGB(target_, x, y) >> 24; }

  int target_ = -1;
};

TEST_F(ActorDrawing, MarkersAreFilledDiamondsOfTheirSizeOnlyForShownActors) {
  gPlayerX = 0;
  ActorRecord& near = PlaceActor(0, 0, gGroundY);
  near.markerSize = 10;
  ActorRecord& ahead = PlaceActor(1, 1000, gGroundY);
  ahead.markerSize = 6;
  ActorRecord& hidden = PlaceActor(2, -1000, gGroundY);
  hidden.mapHidden = 1;
  hidden.markerSize = 10;
  ProcessActors(ACTORS_MAP_MARKERS);

  int x = 0;
  int y = 0;
  ActorMapMarkerPoint(near, &x, &y);
  EXPECT_EQ(Rgb(x, y), 0xFFFFFFu);
  // With size 10 the diamond covers |dx| + |dy| up to about 10: (4, 4) sums to 8 and lies inside,
  // while (8, 8) sums to 16 and lies outside, though a square of the same size would cover it. The
  // outline is read at the top corner, 10 above the middle.
  EXPECT_EQ(Rgb(x + 4, y + 4), 0xFFFFFFu) << "inside the diamond";
  EXPECT_EQ(Alpha(x + 8, y + 8), 0u) << "outside the diamond's corner";
  EXPECT_EQ(Rgb(x, y - 10), 0x313131u) << "the outline";
  ActorMapMarkerPoint(ahead, &x, &y);
  EXPECT_EQ(Rgb(x, y), 0xFFFFFFu);
  ActorMapMarkerPoint(hidden, &x, &y);
  EXPECT_EQ(Alpha(x, y), 0u) << "a hidden actor shows no marker";
}

TEST_F(ActorDrawing, NothingOnUndrawnTicks) {
  PlaceActor(0, 0, gGroundY).markerSize = 10;
  gDrawThisFrame = 0;
  ProcessActors(ACTORS_MAP_MARKERS);
  int x = 0;
  int y = 0;
  ActorMapMarkerPoint(gActorTable[0], &x, &y);
  EXPECT_EQ(Alpha(x, y), 0u);
}

TEST_F(ActorDrawing, ObjectsAppearAtTheirPointOnTheRoundWorld) {
  const int image = MakeScreen(40, 40, TRUE);
  SetDrawScreen(image);
  DrawBox(0, 0, 40, 40, GetColor(200, 30, 30), TRUE);
  SetDrawScreen(target_);
  ObjectRecord& item = PlaceObject(0, OBJECT_THROWN_ITEM, 960, 500, 0, 0, image);
  item.angle = 0;
  ObjectRecord& hit = PlaceObject(1, OBJECT_HIT, 700, 500, 0, 0);
  (void)hit;
  ProcessActors(ACTORS_DRAW);
  double sx = 0;
  double sy = 0;
  double ground = 0;
  double depth = 0;
  ASSERT_EQ(ProjectToRoundWorld(960, 500, &sx, &sy, &ground, &depth), 1);
  // The colour is the item image's own 200, 30, 30 in hex, so a pixel from anything else fails.
  EXPECT_EQ(Rgb(int(sx), int(sy)), 0xC81E1Eu) << "the item's picture at its point";
  EXPECT_EQ(gObjectDrawnCount, 2) << "the invisible hit object counts but shows nothing";
  DeleteGraph(image);
}

}  // namespace
