// A shot hits an enemy, the whole way: Button 6 held in the player's tick
// enters the use-item state, the burst gun's bullets fly from the reach point,
// the collision pass lowers the enemy's hit points, and the next update sees
// the dead enemy, adds its score, drops coins and counts the defeat.
#include <filesystem>
#include <string>

#include "actor_art_scene.h"
#include "core/frame_pacing.h"
#include "world/camera_pan_shake.h"
#include "actors/actor_update.h"
#include "core/action_input.h"
#include "frame/scenes.h"
#include "player/player_update.h"
#include "player/player_voice.h"
#include "world/round_world.h"

namespace {

class ShotHitsEnemy : public ActorArtScene {
 protected:
  void SetUp() override {
    ActorArtScene::SetUp();
    worldWidth_ = gWorldWidth;
    gWorldWidth = 30000;
    gWorldHalfWidth = 15000;
    gCameraX = 0;
    gScore = 0;
    gHypeMeter = 0;
    for (int& n : gActorBook) n = 0;
    ClearInput();
    PlayerObject& p = gPlayer;
    p.posX = 600;
    p.posY = gGroundY - 400;
    p.onGround = 1;
    p.age = 100;
    p.heldItemInHand = 1;
    p.frontArmOn = p.backArmOn = p.frontLegOn = p.backLegOn = 1;
    p.drawScale = p.baseScale = 1.0;
    p.aimAngle = 0;
    gSelHeldItem = 0;
    p.itemParam[0][0] = HELD_BURST_GUN;
    gMagazineSize = 8;
    gAmmoLeft = 8;
    gPowerMode = 0;
    gPlayerDownCount = 0;
  }
  void TearDown() override {
    ClearInput();
    gWorldWidth = worldWidth_;
    gWorldHalfWidth = worldWidth_ / 2.0;
    ActorArtScene::TearDown();
  }
  static void ClearInput() {
    gActUp = gActDown = gActLeft = gActRight = 0;
    gActButton1 = gActButton2 = gActButton3 = gActButton4 = gActButton5 = gActButton6 = gActButton7 = 0;
    gDoubleTapUp = gDoubleTapDown = gDoubleTapLeft = gDoubleTapRight = gDoubleTapButton6 = gDoubleTapButton7 = 0;
  }
  // One world pass: the drawing would place the hand; here the reach point
  // stays just ahead of the body.
  static void Tick() {
    gPlayer.reachPointX = gPlayer.posX + 60 * gPlayer.facing;
    gPlayer.reachPointY = gPlayer.posY;
    gPlayer.handX = gPlayer.gunX = gPlayer.reachPointX;
    gPlayer.handY = gPlayer.gunY = gPlayer.reachPointY;
    ProcessActors(ACTORS_UPDATE);
    ProcessActors(ACTORS_COLLIDE);
  }
  int worldWidth_ = 0;
};

TEST_F(ShotHitsEnemy, HeldButtonSixShootsTheEnemyDead) {
  const int slot = ProcessActors(ACTORS_SPAWN_ACTOR_ANY, 2 + kPlacedKindOffset, 1100, gPlayer.posY, 0, 0, 0, 0, 1);
  ASSERT_GE(slot, 0);
  ActorRecord& enemy = gActorTable[slot];
  for (int& line : enemy.talkLine) line = -1;
  enemy.velX = enemy.velY = 0;
  enemy.dropTable = 3;  // always one coin of 10 (the kind's own table may drop none)
  const int startHp = enemy.hp;
  ASSERT_GT(startHp, 0);
  gActButton6 = 1;
  bool entered = false;
  bool hit = false;
  int ticks = 0;
  for (; ticks < 600 && gActorBook[2] == 0; ++ticks) {
    enemy.posX = 1100;  // held in the line of fire
    enemy.posY = gPlayer.posY;
    Tick();
    entered = entered || gPlayer.state == PLAYER_USE_ITEM;
    hit = hit || enemy.hp < startHp;
  }
  EXPECT_TRUE(entered);
  EXPECT_TRUE(hit);
  EXPECT_EQ(gActorBook[2], 1) << "after " << ticks << " ticks";
  EXPECT_GT(gScore, 0);
  EXPECT_LT(gAmmoLeft, 8);
  int coins = 0;
  for (const ActorRecord& a : gActorTable) coins += a.active > 0 && a.isCoin ? 1 : 0;
  EXPECT_GT(coins, 0);
}

// Pictures of the shot in flight and of the hit, drawn by the actor pass
// over a plain ground band, for a look at the bullets and the marked enemy.
TEST_F(ShotHitsEnemy, PicturesOfTheShotInFlightAndOfTheHit) {
  ScratchTree tree;
  tree.LinkData();
  gAbort = 0;
  // The bullet's six trail frames, one picture split in a column.
  int* trail = &gImageTable[34 * kImagesPerGroup];
  if (trail[0] <= 0) LoadDivGraph("system/plom_img/all/ktp/blt01.png", 6, 1, 6, 100, 30, trail);
  ASSERT_GT(trail[0], 0);
  ASSERT_EQ(gAbort, 0);
  const std::string dir = GORUMTALVI_BUILD "/actor_pictures";
  std::filesystem::create_directories(dir);
  const int screen = MakeScreen(gScreenW, gScreenH, TRUE);
  ASSERT_GT(screen, 0);
  gCameraX = gPlayer.posX - 500;
  gCameraPan = 0;
  const int slot = ProcessActors(ACTORS_SPAWN_ACTOR_ANY, 2 + kPlacedKindOffset, 1300, gPlayer.posY, 0, 0, 0, 0, 1);
  ASSERT_GE(slot, 0);
  ActorRecord& enemy = gActorTable[slot];
  for (int& line : enemy.talkLine) line = -1;
  enemy.hp = enemy.maxHp = 400;  // lives long enough to be seen marked
  gActButton6 = 1;
  auto draw = [&](const char* name) {
    SetDrawScreen(screen);
    ClearDrawScreen();
    DrawBox(0, 0, gScreenW, gScreenH, GetColor(40, 60, 90), TRUE);
    gDrawThisFrame = 1;
    // A bullet shows on one draw in three; a few passes catch it.
    for (int pass = 0; pass < 8; ++pass) ProcessActors(ACTORS_DRAW);
    gDrawThisFrame = 0;
    EXPECT_EQ(SaveDrawScreenToPNG(0, 0, gScreenW, gScreenH, (dir + "/" + name + ".png").c_str()), 0);
    SetDrawScreen(DX_SCREEN_BACK);
  };
  bool inFlight = false;
  bool hit = false;
  int liveTicks = 0;
  for (int t = 0; t < 400 && !hit; ++t) {
    enemy.posX = 1300;
    enemy.posY = gPlayer.posY;
    const int hpBefore = enemy.hp;
    Tick();
    liveTicks = CountLiveObjects() > 0 ? liveTicks + 1 : 0;
    if (!inFlight && liveTicks == 2) {  // a bullet shows from its second tick
      draw("shot_in_flight");
      inFlight = true;
    }
    if (enemy.hp < hpBefore) {
      draw("shot_hit");
      hit = true;
    }
  }
  EXPECT_TRUE(inFlight);
  EXPECT_TRUE(hit);
  DeleteGraph(screen);
}

}  // namespace
