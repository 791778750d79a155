// Actor drawing: what DrawActor counts and returns, the part animations that
// run whether or not the actor shows, the eyes that close as hit points fall,
// and pictures of every enemy kind and pickup as the game draws them.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "actor_art_scene.h"
#include "actors/actor_drawing.h"
#include "actors/actor_spawn.h"
#include "core/settings.h"
#include "world/round_world.h"

namespace {

class ActorParts : public ActorArtScene {
 protected:
  void SetUp() override {
    ActorArtScene::SetUp();
    gCameraX = 0;
    gZoom = 1.0;
    gZoomOffsetX = 0;
    gCameraLiftTotal = 0;
    gPlayerX = 500;
    gPlayerY = 700;
    gLiveEnemyCount = 0;
    gOldestPickupAge = 0;
  }
  // A placed actor of kind at the view centre, facing as asked.
  ActorRecord& Placed(int kind, int facing = 1, int slot = 0, double y = 300) {
    ActorRecord& a = gActorTable[slot];
    a.active = 0;
    EXPECT_EQ(SpawnActor(a, kind + kPlacedKindOffset, slot, 0, facing, kViewCentreOffset, y, 0, 0), 1);
    gActorLayer[slot] = a.drawLayer;
    return a;
  }
};

TEST_F(ActorParts, ResultsAndCounts) {
  ActorRecord& enemy = Placed(0);
  ActorRecord& coin = Placed(ACTOR_COIN_10, 1, 40);
  coin.age = 77;
  ActorRecord& shot = Placed(6, 1, 1);  // worth nothing
  EXPECT_EQ(DrawActor(enemy), 1);
  EXPECT_EQ(DrawActor(coin), 2);
  EXPECT_EQ(DrawActor(shot), 1);
  EXPECT_EQ(gLiveEnemyCount, 1) << "only actors worth more than 5 points";
  EXPECT_EQ(gOldestPickupAge, 77);
  enemy.active = -1;
  EXPECT_EQ(DrawActor(enemy), 0);
  ProcessActors(ACTORS_DRAW);
  EXPECT_EQ(gFishDrawnCount, 1);
  EXPECT_EQ(gPickupDrawnCount, 1);
}

TEST_F(ActorParts, EyesCloseAStepPerDrawAsHitPointsFallBelowAThird) {
  ActorRecord& a = Placed(0);
  for (int i = 0; i < 15; ++i) DrawActor(a);
  EXPECT_EQ(a.partWork, 10) << "a healthy fish shows its open eye";
  a.hp = a.maxHp / 10;  // a third of the frames' range: 3
  DrawActor(a);
  EXPECT_EQ(a.partWork, 9);
  for (int i = 0; i < 10; ++i) DrawActor(a);
  EXPECT_EQ(a.partWork, 3);
  a.hp = 0;
  for (int i = 0; i < 10; ++i) DrawActor(a);
  EXPECT_EQ(a.partWork, 0);
}

TEST_F(ActorParts, CulledActorsStillAnimateTheirParts) {
  ActorRecord& a = Placed(0);
  a.posX = 100000;  // far outside the view
  a.partAnimTimer = 3;
  DrawActor(a);
  EXPECT_EQ(a.partWork, 1) << "the eye moved";
  a.partAnimTimer = 40;
  DrawActor(a);
  EXPECT_EQ(a.partAnimTimer, 0) << "the jaw's slide ended";
}

TEST_F(ActorParts, DyingEnemyShowsNoParts) {
  ActorRecord& a = Placed(0);
  a.dying = 1;
  a.partAnimTimer = 40;
  DrawActor(a);
  EXPECT_EQ(a.partWork, 0);
  EXPECT_EQ(a.partAnimTimer, 40);
}

TEST_F(ActorParts, HeadNodEndsAtSixtyOrAbove) {
  ActorRecord& a = Placed(1);  // part 4 nods
  struct Case {
    int timer, after;
    double tilt;
  } cases[] = {{30, 29, 0.015 * 28}, {31, 34, 0.015 * 27}, {57, 0, 0.0}, {58, 0, 0.0}, {59, 0, 0.0},
               {60, 0, 0.0},         {200, 0, 0.0},        {10, 10, 0.015 * 9}};
  for (const Case& c : cases) {
    a.partAnimTimer = c.timer;
    DrawActor(a);
    EXPECT_EQ(a.partAnimTimer, c.after) << c.timer;
    EXPECT_NEAR(a.tilt, c.tilt, 1e-9) << c.timer;
  }
}

TEST_F(ActorParts, SlotReelsTurnByStateAndFreeze) {
  ActorRecord& a = Placed(18);
  for (int i = 0; i < 3; ++i) a.subPartTimer[i] = 10 * i;
  a.auxTimer = 0;
  DrawActor(a);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(a.subPartState[i], -1) << "a reel that never turned shows an eye";
  a.auxTimer = 2;  // reels 1 and 2 turn
  DrawActor(a);
  EXPECT_EQ(a.subPartState[0], -1);
  EXPECT_EQ(a.subPartState[1], 11 / 5);
  EXPECT_EQ(a.subPartState[2], 21 / 5);
  a.auxTimer = 3;  // reel 2 alone
  for (int i = 0; i < 40; ++i) DrawActor(a);
  EXPECT_EQ(a.subPartState[1], 11 / 5) << "frozen";
  EXPECT_EQ(a.subPartTimer[2], (21 + 40) % 50);
  EXPECT_LE(a.partWork, 9);
}

TEST_F(ActorParts, ArmPosesEndAndSwell) {
  ActorRecord& a = Placed(12);
  a.auxTimer = 5;
  for (int i = 0; i < 40 && a.auxTimer != 0; ++i) DrawActor(a);
  EXPECT_EQ(a.auxTimer, 0);
  EXPECT_GT(a.invulnerableTicks, 0) << "the arms swelled";
  ActorRecord& b = Placed(32, 1, 1);
  b.auxTimer = 4;
  for (int i = 0; i < 100 && b.auxTimer != 0; ++i) DrawActor(b);
  EXPECT_EQ(b.auxTimer, 0) << "a full turn ends";
  EXPECT_GT(b.partSwing, -2 * 3.14159266);
}

// Pictures of every enemy kind and every pickup. Each cell shows one actor
// drawn through DrawActor at a size that fits the cell, with its eyes turned
// toward the player below and to the left.
class ActorGallery : public ActorParts {
 protected:
  static constexpr int kCrop = 560;
  static constexpr int kBonusBase = 1000;  // kBonusBase + v: bonus item variant v

  struct Cell {
    int kind;  // or kBonusBase + variant
    double health;
  };

  // What one cell's drawing put on its stage: the covered pixels (every
  // second one each way) and their middle, relative to the actor's point.
  struct Ink {
    int count = 0;
    double midX = 0, midY = 0;
  };

  static Ink InkOf(int stage) {
    Ink ink;
    for (int y = 0; y < kCrop; y += 2) {
      for (int x = 0; x < kCrop; x += 2) {
        if ((GetPixelARGB(stage, x, y) >> 24) < 64) continue;
        ink.count += 1;
        ink.midX += x - kCrop / 2;
        ink.midY += y - kCrop / 2;
      }
    }
    if (ink.count > 0) ink.midX /= ink.count, ink.midY /= ink.count;
    return ink;
  }

  std::vector<Ink> DrawSheet(const std::string& name, const std::vector<Cell>& cells, int cols, int cellSize,
                             int facing) {
    std::vector<Ink> inks;
    const int rows = int(cells.size() + cols - 1) / cols;
    const int sheet = MakeScreen(cols * cellSize, rows * cellSize, FALSE);
    // Each actor is drawn into a small stage: the view offsets move its
    // screen point to the stage's middle.
    const int stage = MakeScreen(kCrop, kCrop, TRUE);
    if (sheet <= 0) {
      ADD_FAILURE() << "no sheet";
      return inks;
    }
    SetDrawScreen(sheet);
    DrawBox(0, 0, cols * cellSize, rows * cellSize, GetColor(214, 236, 250), TRUE);
    for (std::size_t i = 0; i < cells.size(); ++i) {
      gPlayerX = int(kViewCentreOffset) - 700;
      gPlayerY = 900;
      const bool bonus = cells[i].kind >= kBonusBase;
      const int kind = bonus ? int(ACTOR_BONUS) : cells[i].kind;
      const int slot = kind >= kPickupKindFirst ? kPickupSlotFirst : 0;
      const int p1 = bonus ? 4 : kind == ACTOR_PIECE ? GetUserThingImages(THING_FRAME, 11, 1) : 0;
      ActorRecord& a = gActorTable[slot];
      a.active = 0;
      if (SpawnActor(a, kind + kPlacedKindOffset, slot, p1, facing, kViewCentreOffset, gGroundY - 150, 0, 0) != 1) {
        ADD_FAILURE() << "kind " << kind << " was not placed";
        inks.push_back({});
        continue;
      }
      if (bonus) a.frameImage[0] = GetImage(25, cells[i].kind - kBonusBase);
      a.angle = 0;
      a.spin = 0;
      a.hp = int(std::ceil(a.maxHp * cells[i].health));
      // A size that fits the cell: the body about half the crop.
      double sx = 0, sy = 0, ground = 0, depth = 1;
      ProjectToRoundWorld(a.posX, a.posY, &sx, &sy, &ground, &depth);
      a.scaleFactor = std::min(1.6, kCrop * 0.55 / std::max(a.imageW, a.imageH)) / depth;
      gDrawThisFrame = 0;
      for (int t = 0; t < 12; ++t) DrawActor(a);
      gZoomOffsetX = kCrop / 2 - a.screenX;
      gCameraLiftTotal = kCrop / 2 - a.screenY;
      SetDrawScreen(stage);
      ClearDrawScreen();
      gDrawThisFrame = 1;
      DrawActor(a);
      gDrawThisFrame = 0;
      gZoomOffsetX = 0;
      gCameraLiftTotal = 0;
      inks.push_back(InkOf(stage));
      SetDrawScreen(sheet);
      const int col = int(i) % cols;
      const int row = int(i) / cols;
      DrawExtendGraph(col * cellSize, row * cellSize, (col + 1) * cellSize, (row + 1) * cellSize, stage, TRUE);
    }
    SetDrawScreen(DX_SCREEN_BACK);
    const std::string path = std::string(GORUMTALVI_BUILD) + "/" + name;
    EXPECT_EQ(SaveGraphToPNG(sheet, path.c_str()), 0);
    DeleteGraph(stage);
    DeleteGraph(sheet);
    return inks;
  }

  static std::vector<Cell> EveryActor(double health) {
    std::vector<Cell> cells;
    for (int k = 0; k < kEnemyKindCount; ++k) cells.push_back({k, health});
    for (int k : {int(ACTOR_THROWN_PIECE), int(ACTOR_PIECE), FoodKind(0), FoodKind(1), FoodKind(2), FoodKind(3),
                  FoodKind(4), int(ACTOR_CAPSULE)})
      cells.push_back({k, health});
    for (int v = 0; v < 5; ++v) cells.push_back({kBonusBase + v, health});
    for (int k = ACTOR_COIN_1; k <= ACTOR_COIN_500; ++k) cells.push_back({k, health});
    return cells;
  }
};

TEST_F(ActorParts, DrawnEyeShutsAsTheEnemyWeakens) {
  // Kind 3 wears an eye at its body's point: the picture there changes as the
  // eye closes, and a dying enemy shows no eye at all.
  const int stage = MakeScreen(200, 200, TRUE);
  auto drawnAround = [&](ActorRecord& a) {
    for (int t = 0; t < 12; ++t) DrawActor(a);
    gZoomOffsetX = 100 - a.screenX;
    gCameraLiftTotal = 100 - a.screenY;
    SetDrawScreen(stage);
    ClearDrawScreen();
    gDrawThisFrame = 1;
    DrawActor(a);
    gDrawThisFrame = 0;
    gZoomOffsetX = gCameraLiftTotal = 0;
    SetDrawScreen(DX_SCREEN_BACK);
    std::vector<unsigned> pixels;
    for (int y = 85; y < 115; ++y)
      for (int x = 85; x < 115; ++x) pixels.push_back(GetPixelARGB(stage, x, y));
    return pixels;
  };
  auto difference = [](const std::vector<unsigned>& p, const std::vector<unsigned>& q) {
    int n = 0;
    for (std::size_t i = 0; i < p.size(); ++i) n += p[i] != q[i] ? 1 : 0;
    return n;
  };
  ActorRecord& a = Placed(3);
  const auto open = drawnAround(a);
  a.hp = 0;
  const auto shut = drawnAround(a);
  a.dying = 1;
  const auto none = drawnAround(a);
  EXPECT_GT(difference(open, shut), 50);
  EXPECT_GT(difference(shut, none), 50);
  DeleteGraph(stage);
}

TEST_F(ActorGallery, EveryEnemyAndPickupHealthyAndHurt) {
  const std::vector<Cell> cells = EveryActor(1.0);
  const std::vector<Ink> healthy = DrawSheet("actors_healthy.png", cells, 9, 240, 1);
  const std::vector<Ink> hurt = DrawSheet("actors_hurt_mirrored.png", EveryActor(0.08), 9, 240, -1);
  ASSERT_EQ(healthy.size(), cells.size());
  ASSERT_EQ(hurt.size(), cells.size());
  for (std::size_t i = 0; i < cells.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "kind " << cells[i].kind);
    // Drawn in both looks, around the actor's own point.
    EXPECT_GE(healthy[i].count, 200);
    EXPECT_GE(hurt[i].count, 200);
    for (const Ink& ink : {healthy[i], hurt[i]}) {
      EXPECT_LT(std::fabs(ink.midX), kCrop / 4.0);
      EXPECT_LT(std::fabs(ink.midY), kCrop / 8.0);
    }
    // Facing the other way mirrors the picture: a body drawn off its point
    // lies on the other side (hurt looks differ only in small marks).
    EXPECT_NEAR(hurt[i].midX, -healthy[i].midX, 12.0);
    if (std::fabs(healthy[i].midX) > 15) {
      EXPECT_LT(hurt[i].midX * healthy[i].midX, 0.0);
    }
    EXPECT_NEAR(hurt[i].midY, healthy[i].midY, 3.0);
  }
  // Eyes from healthy to down, larger: each row one kind.
  std::vector<Cell> eyes;
  for (int kind : {0, 3, 8, 12, 14, 18, 28, 32}) {
    for (double health : {1.0, 0.25, 0.12, 0.0}) eyes.push_back({kind, health});
  }
  for (const Ink& ink : DrawSheet("actors_eyes.png", eyes, 4, 360, 1)) EXPECT_GE(ink.count, 200);
}

}  // namespace
