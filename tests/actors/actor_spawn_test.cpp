// Actor spawn: every enemy kind with its start values, the placement far from
// the view, placed spawns, the scale limits, and the pickups with their
// collection values.
#include <cmath>
#include <iterator>

#include "actor_art_scene.h"
#include "actors/actor_spawn.h"
#include "player/loadout.h"
#include "world/round_world.h"
#include "world/talk_balloons.h"

namespace {

// Each test spawns actors with SpawnActor and compares the finished record with numbers written
// out here, so a changed start value shows as a failed line. SetUp fixes the camera and the
// player, because spawn positions are worked out from them. The Spawn helper frees slot 0 and
// fills it again on each call, so every reference it returns names the same record, and a test
// must read one actor before it spawns the next. Enemy kinds are checked against kRows and pickups
// against a local table. The last test goes through ProcessActors instead, where the manager picks
// the slot.
class ActorSpawn : public ActorArtScene {
 protected:
  void SetUp() override {
    ActorArtScene::SetUp();
    // Camera and player are 900 apart, so a position counted from the wrong one of the two fails
    // the placement checks.
    gCameraX = 3000;
    gPlayerX = 3900;
    gPlayerY = 700;
    // Spawning kind 18 raises this global count, and a later test expects exactly 1 after its
    // first such spawn.
    gSlotFishCount = 0;
  }
  // Spawns kind into slot 0 the way the manager does and returns the actor.
  ActorRecord& Spawn(int kind, double x = 500, double y = 300, int p1 = 0, double vx = 0, double vy = 0,
                     int facing = -2) {
    ActorRecord& a = gActorTable[0];
    // SpawnActor refuses a slot that is still active, so the slot is freed by hand before each
    // spawn.
    a.active = 0;
    // EXPECT rather than ASSERT, because ASSERT can only be used in a function that returns void.
    // A facing of -2 leaves the choice to the spawn code, while 1 (left) or -1 (right) asks for
    // that side.
    EXPECT_EQ(SpawnActor(a, kind, 0, p1, facing, x, y, vx, vy), 1) << kind;
    return a;
  }
};

// The kind table as the game defines it, written out here once more so a
// changed number in core/actor_kinds.h shows: parts are front, back and the
// two extra slots; "aimed" kinds are turned along their flight. A new kind
// needs its row here, or the first test names it.
struct KindRow {
  // The rows below are filled by position, so this order must match their columns. Two swapped
  // integers would still compile and only show as failed checks.
  int kind, pattern, hp, score, part0, part1, part2, part3, drop, gauge, marker, layer, pieces, blast, clearance,
      boss, edge, hidden, decals, gaugeSlot, voiceSet, shape, landFriction, patternFlag, aimed;
  // The fractional values come last. A value such as -0.3 that slips into an integer column is a
  // narrowing error and does not compile.
  double frameSpeed, landDamage;
};

// kind pat  hp   score parts         drop g  mk  ly pc blast clr  bos edg hid dec gsl vs sh lf pf aim fs     ld
const KindRow kRows[] = {
    {0, 20, 100, 50, 1, 2, 0, 0, 3, 1, 16, 2, 3, 10, -1, 0, 0, 0, 1, -1, 0, 0, 1, 0, 0, 0, 1},
    {1, 21, 50, 25, 3, 4, 0, 0, 3, 1, 12, 2, 3, 10, -1, 0, 0, 0, 1, -1, 0, 0, 1, 0, 0, 0, 1},
    {2, 22, 20, 10, 5, 6, 0, 0, 2, 1, 9, 2, 3, 10, -1, 0, 0, 0, 1, -1, 0, 0, 1, 0, 0, 0, 1},
    {3, 23, 20, 10, 5, 8, 0, 0, 2, 1, 9, 2, 3, 10, -1, 0, 0, 0, 1, -1, 0, 0, 1, 0, 0, 0, 1},
    {4, 24, 30, 15, 5, 7, 0, 0, 2, 1, 10, 2, 3, 10, -1, 0, 0, 0, 1, -1, 0, 0, 1, 0, 0, 0, 1},
    {5, 25, 8, 5, 9, 0, 0, 0, 1, 1, 5, 1, 2, 10, -1, 0, 0, 0, 1, -1, 0, 0, 1, 0, 1, 0, 1},
    {6, 26, 1, 0, 0, 0, 0, 0, 0, 0, 5, 1, 0, 10, -1, 0, 0, 0, 0, -1, 0, 0, 1, 0, 1, 0, 1},
    {7, 27, 8, 6, 5, 0, 0, 0, 1, 1, 5, 1, 2, 10, -1, 0, 1, 0, 1, -1, 0, 0, 1, 0, 1, 0, 1},
    {8, 28, 600, 350, 19, 0, 0, 0, 5, 1, 26, 2, 3, 10, 150, 1, 1, 0, 1, 1, 1, 0, 1, 0, 0, 0, 1},
    {9, 29, 17, 10, 5, 0, 0, 0, 1, 1, 8, 1, 2, 10, 50, 0, 1, 0, 1, -1, 0, 0, 1, 0, 0, -0.3, 1},
    {10, 30, 750, 350, 19, 10, 0, 0, 5, 1, 27, 2, 3, 10, 150, 1, 0, 0, 1, 4, 1, 0, 1, 0, 0, 0, 1},
    {11, 31, 750, 350, 19, 11, 0, 0, 5, 1, 27, 2, 3, 10, 200, 1, 0, 0, 1, 3, 1, 0, 0, 0, 0, 0.15, 1},
    {12, 32, 1250, 500, 14, 12, 13, 15, 5, 1, 28, 2, 3, 10, 260, 1, 1, 0, 1, 5, 1, 0, 1, 0, 0, 0, 1},
    {13, 33, 20, 5, 5, 0, 0, 0, 1, 1, 5, 1, 2, 10, -1, 0, 1, 0, 1, -1, 0, 2, 1, 0, 1, 0, 1},
    {14, 34, 450, 350, 1, 0, 0, 0, 5, 1, 22, 2, 3, 10, -1, 1, 1, 1, 1, 2, 2, 2, 1, 0, 0, 0, 1},
    {15, 35, 350, 350, 1, 0, 16, 0, 4, 1, 15, 2, 3, 10, -1, 1, 1, 0, 1, 6, 0, 0, 1, 0, 0, 0, 1},
    {16, 25, 8, 5, 0, 0, 0, 0, 0, 0, 5, 1, 0, 15, -1, 0, 0, 0, 0, -1, 0, 0, 1, 0, 1, 0, 1},
    {17, 38, 220, 100, 19, 0, 0, 0, 4, 1, 20, 2, 3, 50, 130, 0, 1, 0, 1, 11, 2, 0, 1, 0, 0, 0, 1},
    {18, 39, 100, 50, 17, 0, 0, 0, 0, 1, 14, 2, 3, 10, 100, 0, 1, 0, 1, -1, 0, 0, 1, 0, 0, 0, 1},
    {19, 40, 200, 100, 19, 0, 18, 0, 4, 1, 18, 2, 3, 10, 130, 0, 1, 0, 1, 12, 2, 0, 1, 0, 0, 0, 1},
    {20, 42, 15, 5, 5, 0, 0, 0, 1, 1, 5, 1, 2, 10, -1, 0, 1, 0, 1, -1, 0, 2, 1, 0, 1, 0, 1},
    {21, 27, 9, 8, 3, 0, 0, 0, 1, 1, 5, 1, 2, 18, -1, 0, 1, 0, 1, -1, 0, 0, 1, 0, 1, 0, 1},
    {22, 27, 9, 8, 5, 0, 0, 0, 1, 1, 5, 1, 2, 8, -1, 0, 1, 0, 1, -1, 0, 0, 1, 0, 1, 0, 1},
    {23, 43, 250, 100, 19, 0, 0, 0, 0, 1, 21, 2, 3, 10, 200, 0, 1, 0, 1, 14, 2, 0, 1, 0, 0, 0, 1},
    {24, 44, 300, 120, 19, 20, 0, 0, 4, 1, 23, 2, 3, 10, 200, 0, 0, 0, 1, 13, 2, 0, 1, 0, 0, -0.12, 1},
    {25, 45, 8, 5, 3, 0, 0, 0, 1, 1, 5, 1, 1, 14, 10, 0, 1, 0, 1, -1, 0, 0, 1, 0, 1, 0, 1},
    {26, 21, 150, 80, 1, 21, 0, 0, 4, 1, 16, 2, 3, 10, -1, 0, 0, 0, 1, -1, 0, 0, 1, 0, 0, 0, 1},
    {27, 46, 90, 50, 5, 0, 0, 0, 0, 1, 14, 2, 3, 10, 100, 0, 1, 1, 1, -1, 0, 0, 1, 0, 0, 0, 1},
    {28, 47, 35, 25, 22, 23, 0, 0, 2, 1, 8, 1, 2, 10, 70, 0, 1, 0, 1, -1, 0, 0, 1, 0, 0, -0.1, 0.2},
    {29, 48, 80, 50, 22, 23, 0, 0, 3, 1, 8, 3, 2, 10, 70, 0, 1, 0, 1, -1, 0, 0, 1, 0, 0, -0.1, 0.2},
    {30, 49, 80, 200, 22, 23, 0, 0, 3, 1, 8, 3, 2, 10, 70, 0, 1, 0, 1, -1, 0, 0, 1, 0, 0, -0.1, 0.2},
    {31, 50, 60, 25, 22, 23, 0, 0, 3, 1, 8, 3, 2, 10, 70, 0, 1, 0, 1, -1, 0, 0, 1, 0, 0, -0.1, 0.2},
    {32, 51, 150, 100, 0, 0, 24, 25, 4, 1, 18, 2, 3, 10, 130, 0, 1, 0, 1, 12, 2, 0, 1, 0, 0, 0, 1},
    {33, 52, 15, 15, 5, 0, 0, 0, 1, 1, 13, 1, 2, 10, 105, 0, 0, 0, 1, -1, 0, 0, 0, 1, 0, 0, 0.2},
    {34, 52, 20, 25, 5, 0, 0, 0, 1, 1, 13, 1, 3, 10, 110, 0, 0, 1, 1, -1, 0, 0, 0, 1, 0, 0, 0.2},
};

// Three guards run before the comparison: each game kind must have a row, each row must sit at its
// own kind number, and no rows may be left over.
TEST_F(ActorSpawn, EveryEnemyKindStartsWithItsRow) {
  for (int kind = 0; kind < kEnemyKindCount; ++kind) {
    // ASSERT stops the test here, before the next line could read past the end of kRows.
    ASSERT_LT(kind, int(std::size(kRows))) << "kind " << kind << " (" << kActorKinds[kind].name << ") has no row here";
    ASSERT_EQ(kRows[kind].kind, kind) << "the rows are in kind order";
  }
  // The loop above only visits kinds the game has, so a surplus row at the end is caught only by
  // this comparison.
  ASSERT_EQ(int(std::size(kRows)), kEnemyKindCount) << "a row for a kind the game does not have";
  for (const KindRow& r : kRows) {
    SCOPED_TRACE(r.kind);
    // The velocity is nonzero in both axes so that the aimed kinds get an angle worth checking.
    // The point (500, 300) must not survive, since these unplaced enemies are moved far from the
    // view.
    ActorRecord& a = Spawn(r.kind, 500, 300, 0, -3.0, 4.0);
    EXPECT_EQ(a.kind, r.kind);
    EXPECT_EQ(a.aiPattern, r.pattern);
    EXPECT_EQ(a.hp, r.hp);
    EXPECT_EQ(a.maxHp, r.hp);
    EXPECT_EQ(a.scoreValue, r.score);
    EXPECT_EQ(a.partId[0], r.part0);
    EXPECT_EQ(a.partId[1], r.part1);
    EXPECT_EQ(a.partId[2], r.part2);
    EXPECT_EQ(a.partId[3], r.part3);
    EXPECT_EQ(a.dropTable, r.drop);
    EXPECT_EQ(a.showHpGauge, r.gauge);
    EXPECT_EQ(a.markerSize, r.marker);
    EXPECT_EQ(a.drawLayer, r.layer);
    EXPECT_EQ(a.pieceCount, r.pieces);
    EXPECT_EQ(a.blastSize, r.blast);
    EXPECT_EQ(a.groundClearance, r.clearance);
    EXPECT_EQ(a.isBoss, r.boss);
    EXPECT_EQ(a.edgeSpawn, r.edge);
    EXPECT_EQ(a.mapHidden, r.hidden);
    EXPECT_EQ(a.decalsOn, r.decals);
    EXPECT_EQ(a.gaugeSlot, r.gaugeSlot);
    EXPECT_EQ(a.voiceSet, r.voiceSet);
    EXPECT_EQ(a.shapeKind, r.shape);
    EXPECT_EQ(a.landFriction, r.landFriction);
    EXPECT_EQ(a.patternFlag, r.patternFlag);
    EXPECT_DOUBLE_EQ(a.frameSpeed, r.frameSpeed);
    EXPECT_DOUBLE_EQ(a.landDamageFactor, r.landDamage);
    // Bosses start at -1 and the others at 0. Kind 23 is compared with itself, which always
    // passes, because it may start as 0 or 1; KindSpecificStartValues checks that range.
    EXPECT_EQ(a.variant, r.boss != 0 ? -1 : (r.kind == 23 ? a.variant : 0));
    EXPECT_EQ(a.isPickup, 0);
    EXPECT_EQ(a.dying, 0);
    EXPECT_EQ(a.active, 1);
    // The body art: frames 1..n animate, nothing past the thing's frames.
    EXPECT_EQ(a.frameCount, GetUserThingImages(THING_LAST_FRAME, r.kind, 0));
    EXPECT_EQ(a.baseImage, GetUserThingImages(THING_FRAME, r.kind, 0));
    for (int i = 0; i < a.frameCount; ++i) EXPECT_GT(a.frameImage[i], 0) << "frame " << i;
    // The slot is reused from kind to kind, so this also proves that a kind with few frames keeps
    // no images of the one spawned before it.
    for (int i = a.frameCount; i < kActorFrameImages; ++i) EXPECT_EQ(a.frameImage[i], 0) << "frame " << i;
    for (int i = 0; i < 3; ++i) EXPECT_GT(a.pieceImage[i], 0) << "piece " << i;
    for (int i = 3; i < kActorPieceImages; ++i) EXPECT_EQ(a.pieceImage[i], 0) << "piece " << i;
    EXPECT_EQ(a.size, a.imageH / 2);
    // The size is an integer, so the division drops the remainder: a size of 44 gives 2 + 1 = 3.
    EXPECT_DOUBLE_EQ(a.mass, a.size / 15 + 1);
    EXPECT_NE(a.workImage, -1) << "the damage work image";
    EXPECT_EQ(a.nameImage, GetActorNameLabel(r.kind));
    // Orientation: edge kinds look left; aimed ones fly nose first.
    if (r.edge != 0) { EXPECT_EQ(a.facing, 1); }
    // The angle depends on the facing. With velocity (-3, 4), a facing of 1 gives atan2(-4, 3),
    // about -0.93, and a facing of -1 gives atan2(4, -3), about 2.21. Kind 29 is left out of the
    // zero check below because its angle comes from its random trait.
    if (r.aimed != 0) EXPECT_DOUBLE_EQ(a.angle, std::atan2(-a.facing * 4.0, -a.facing * -3.0));
    else if (r.kind != 29) { EXPECT_EQ(a.angle, 0.0); }
    // Placement far from the view.
    EXPECT_GE(a.posY, -50);
    // The height only has to fall in a band, from just above the top down to 50 above half the
    // ground height.
    EXPECT_LE(a.posY, gGroundY / 2 - 50);
    if (r.edge != 0) {
      // Edge kinds may start on either side, 1000 short of half a world from the camera.
      EXPECT_TRUE(a.posX == gCameraX + gWorldHalfWidth - 1000 || a.posX == gCameraX - gWorldHalfWidth + 1000)
          << a.posX;
    } else if (r.pattern == 52) {
      // Pattern 52 is counted from the player, not the camera. Facing 1 looks left, so that actor
      // starts on the right at 3900 + 5000 = 8900, and the other one at -1100; both look toward
      // the player.
      EXPECT_EQ(a.posX, a.facing == 1 ? gPlayerX + 5000 : gPlayerX - 5000);
    } else {
      // The rest start exactly half a world from the camera.
      EXPECT_EQ(a.posX, gCameraX + gWorldHalfWidth);
    }
  }
}

TEST_F(ActorSpawn, KindSpecificStartValues) {
  // For kind 13 the p1 argument becomes the variant.
  EXPECT_EQ(Spawn(13, 0, 0, 7).variant, 7);
  ActorRecord& shot = Spawn(6, 0, 0, 0, 6.0, -4.0);
  // This kind stores half of its spawn velocity: (6, -4) becomes (3, -2).
  EXPECT_EQ(shot.startVelX, 3.0);
  EXPECT_EQ(shot.startVelY, -2.0);
  // The cooldown is copied out because it is random, and both bounds must test the same draw.
  const int cooldown = Spawn(14).cooldown;
  EXPECT_LE(cooldown, -120);
  EXPECT_GE(cooldown, -240);
  ActorRecord& slot = Spawn(18);
  // This holds only because it is the first kind 18 spawned since SetUp cleared the count.
  EXPECT_EQ(gSlotFishCount, 1);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(slot.subPartState[i], -1);
    EXPECT_GE(slot.subPartTimer[i], 0);
    EXPECT_LE(slot.subPartTimer[i], 50);
  }
  EXPECT_EQ(Spawn(25).spin, 36.0);
  ActorRecord& hopper = Spawn(29);
  // The trait is random, so the expected angle is worked out from the value the record holds. A
  // trait of 4 would give 2.0 - 1.6 = 0.4.
  EXPECT_DOUBLE_EQ(hopper.angle, 2.0 - 0.4 * hopper.randomTrait);
  const int variant = Spawn(23).variant;
  EXPECT_TRUE(variant == 0 || variant == 1);
  EXPECT_EQ(Spawn(1).variant, 0);
  // Adding 300 to a kind asks for a placed spawn. The same kind 1 starts with variant 0 when
  // unplaced and -1 when placed.
  EXPECT_EQ(Spawn(301).variant, -1) << "placed kind 1";
  EXPECT_EQ(Spawn(326).variant, -1) << "placed kind 26";
}

TEST_F(ActorSpawn, PlacedSpawnKeepsItsPointFacingAndSpeaksTheFlaggedLines) {
  SRand(5);
  int expected[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
  // The set for -2 is picked before the spawn, as a sample of which of the eight entries that set
  // fills.
  PickEnemyTalkLines(-2, expected);
  bool anyLine = false;
  for (int line : expected) anyLine = anyLine || line != -1;
  ActorRecord& a = Spawn(302, 1234.5, 456.0, 0, 2.0, 0.0, -1);
  EXPECT_EQ(a.kind, 2);
  EXPECT_EQ(a.posX, 1234.5);
  EXPECT_EQ(a.posY, 456.0);
  EXPECT_EQ(a.facing, -1);
  // The difference is cut toward zero: 1234.5 - 3900 = -2665.5 becomes -2665.
  EXPECT_EQ(a.dxToPlayer, int(1234.5 - gPlayerX));
  // The flagged set has lines of its own; kind 2's set differs from it.
  int kindTwo[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
  PickEnemyTalkLines(2, kindTwo);
  bool same = true;
  bool flaggedShape = true;
  for (int i = 0; i < 8; ++i) {
    // Only filled against empty is compared, not the line numbers, because two picks from one set
    // need not give the same lines.
    same = same && (kindTwo[i] == -1) == (a.talkLine[i] == -1);
    flaggedShape = flaggedShape && (expected[i] == -1) == (a.talkLine[i] == -1);
  }
  EXPECT_TRUE(flaggedShape);
  // If the flagged set came out empty there would be nothing to tell it apart by, so the
  // difference is only asked for when it has a line.
  if (anyLine) { EXPECT_FALSE(same); }
  // An ordinary spawn of a right-moving pickup looks right.
  ActorRecord& coin = Spawn(ACTOR_COIN_5, 0, 0, 0, 2.0, 0.0, -2);
  EXPECT_EQ(coin.facing, -1);
  // Row 29 is an edge kind, which looks left (1) when unplaced. Placed, with the facing left open
  // and a velocity to the right, it comes out as -1.
  EXPECT_EQ(Spawn(329, 0, 0, 0, 1.0, -14.0, -2).facing, -1) << "a placed edge kind keeps its facing";
}

// The scale is width / 170 + 0.9, held between 1.33 and 4.0. The lower limit applies up to a width
// of 73 and the upper one from 527, which is where the two width checks come from.
TEST_F(ActorSpawn, ScaleStaysWithinItsLimits) {
  ActorRecord& small = Spawn(6);  // 56 pixels wide
  EXPECT_LT(small.imageW, 74);
  // Unlimited, 56 / 170 + 0.9 would be about 1.23.
  EXPECT_DOUBLE_EQ(small.scale, 1.33);
  EXPECT_EQ(small.sizeClass, 1);
  ActorRecord& big = Spawn(12);  // 620 pixels wide
  EXPECT_GT(big.imageW, 527);
  // Unlimited, 620 / 170 + 0.9 would be about 4.55.
  EXPECT_DOUBLE_EQ(big.scale, 4.0);
  EXPECT_EQ(big.sizeClass, 3);
  ActorRecord& mid = Spawn(0);  // 240 pixels wide
  EXPECT_DOUBLE_EQ(mid.scale, 240 / 170.0 + 0.9);
  EXPECT_EQ(mid.sizeClass, 2);
}

// Unlike unplaced enemies, pickups stay at the point they are given, without the 300 offset.
TEST_F(ActorSpawn, PickupsKeepTheirPointAndCarryTheirValues) {
  struct Case {
    int kind, p1, layer, decals, coin, coinValue, sound, frameCount;
  } cases[] = {
      {210, 0, 3, 1, 0, 0, 41, 4},       {214, 0, 3, 1, 0, 0, 41, 4},       {213, 0, 3, 1, 0, 0, 41, 4},
      {ACTOR_CAPSULE, 0, 3, 0, 0, 0, 41, 1}, {ACTOR_BONUS, 4, 1, 0, 0, 0, 41, 1}, {ACTOR_COIN_1, 0, 3, 0, 1, 1, 71, 1},
      {ACTOR_COIN_5, 0, 3, 0, 1, 5, 71, 1},  {ACTOR_COIN_10, 0, 3, 0, 1, 10, 72, 1}, {ACTOR_COIN_50, 0, 3, 0, 1, 50, 72, 1},
      {ACTOR_COIN_100, 0, 3, 0, 1, 100, 72, 1}, {ACTOR_COIN_500, 0, 3, 0, 1, 500, 73, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    ActorRecord& a = Spawn(c.kind, 777, 333, c.p1);
    EXPECT_EQ(a.posX, 777);
    EXPECT_EQ(a.posY, 333);
    EXPECT_EQ(a.isPickup, 1);
    EXPECT_EQ(a.hp, 0);
    // A pickup starts out dying with no hit points, so those two fields do not mark it as a
    // defeated enemy; isPickup does.
    EXPECT_EQ(a.dying, 1);
    EXPECT_EQ(a.mapHidden, 1);
    EXPECT_EQ(a.aiPattern, 200);
    EXPECT_EQ(a.drawLayer, c.layer);
    EXPECT_EQ(a.decalsOn, c.decals);
    EXPECT_EQ(a.isCoin, c.coin);
    EXPECT_EQ(a.coinValue, c.coinValue);
    EXPECT_EQ(a.soundId, c.sound);
    if (c.coin != 0) { EXPECT_EQ(a.landSound, c.sound); }
    EXPECT_EQ(a.frameCount, c.frameCount);
    for (int i = 0; i < c.frameCount; ++i) EXPECT_GT(a.frameImage[i], 0);
    // The expiry age is random within 350 to 450 ticks.
    EXPECT_GE(a.expireAge, 350);
    EXPECT_LE(a.expireAge, 450);
    // The spin may go either way, so only its strength is checked.
    EXPECT_GT(std::fabs(a.spin), 0.29);
    EXPECT_EQ(a.size, a.imageH / 2);
    EXPECT_EQ(a.showHpGauge, 0);
  }
  EXPECT_EQ(Spawn(210).foodValue, 9);
  EXPECT_EQ(Spawn(214).foodValue, 12);
  const ActorRecord& other = Spawn(216);
  // Other food is worth a fifteenth of its size, held between 1 and 10: a size of 44 gives 2, a
  // size of 10 gives 1.
  EXPECT_EQ(other.foodValue, std::max(1, std::min(10, other.size / 15)));
  // The fifth bonus item whenever p1 asks for it.
  for (int i = 0; i < 10; ++i) {
    // p1 counts from zero, so 4 is the fifth item. Ten tries make it unlikely that a random pick
    // would pass by luck.
    ActorRecord& bonus = Spawn(ACTOR_BONUS, 0, 0, 4);
    EXPECT_EQ(bonus.foodValue, 5);
    EXPECT_EQ(bonus.powerGain, 70);
    EXPECT_EQ(bonus.hpRestore, 35);
    EXPECT_EQ(bonus.frameImage[0], GetImage(25, 4));
  }
  // A piece of a defeated enemy is edible by its size and sinks soon.
  const int pieceImage = GetUserThingImages(THING_FRAME, 2, 1);
  // For a piece, p1 carries the image itself, not an item number.
  ActorRecord& piece = Spawn(ACTOR_PIECE, 0, 0, pieceImage);
  EXPECT_EQ(piece.frameImage[0], pieceImage);
  // Here only the upper limit is checked, so a piece smaller than 35 is worth 0.
  EXPECT_EQ(piece.foodValue, std::min(8, piece.size / 35));
  EXPECT_GE(piece.expireAge, 100);
  EXPECT_LE(piece.expireAge, 130);
  // The lower limit applies after the enlargement: a width of 100 gives about 1.98, while a width
  // of 10 gives about 1.28 and is raised to 1.33.
  EXPECT_DOUBLE_EQ(piece.scale, std::max(1.33, (piece.imageW / 170.0 + 0.9) * 1.33)) << "edible pickups are drawn larger";
  // Food past the five pictured classes has no picture.
  EXPECT_EQ(Spawn(218).frameImage[0], 0);
}

// The rows show that both conditions are needed for 10: full hit points with an empty reserve give
// 5, and anything short of full hit points here gives 2, even 97 of 100.
TEST_F(ActorSpawn, CapsuleGivesMorePowerWhenThePlayerIsNearlyFull) {
  struct Case {
    int reserve, hp, power;
  } cases[] = {{0, 50, 2}, {gHealReserveMax, 100, 10}, {gHealReserveMax - 5, 50, 2}, {0, 97, 2}, {0, 100, 5}};
  gPlayer.maxHp = 100;
  for (const Case& c : cases) {
    // Reserve and hit points must be set before the spawn, because the power is fixed in the
    // record at that moment.
    gHealReserve = c.reserve;
    gPlayer.hp = c.hp;
    ActorRecord& a = Spawn(ACTOR_CAPSULE);
    EXPECT_EQ(a.powerGain, c.power) << c.reserve << " " << c.hp;
    EXPECT_EQ(a.hpRestore, 3);
    EXPECT_EQ(a.foodValue, 5);
  }
  // The reserve is a global that outlives the test, so it is emptied again for the next one.
  gHealReserve = 0;
}

TEST_F(ActorSpawn, BusySlotIsLeftAlone) {
  ActorRecord& a = Spawn(0);
  const double x = a.posX;
  // SpawnActor is called directly, since the helper would free the slot first. A refusal returns 0
  // and must leave the record as it was.
  EXPECT_EQ(SpawnActor(a, 5, 0, 0, 1, 1, 1, 0, 0), 0);
  EXPECT_EQ(a.kind, 0);
  EXPECT_EQ(a.posX, x);
}

TEST_F(ActorSpawn, TheEyeSeedAndTheDoll) {
  ActorRecord& seed = Spawn(151);
  EXPECT_EQ(seed.frameCount, 3);
  // The seed takes its three frames from the fish eye images, not from a thing of its own.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(seed.frameImage[i], GetFishEyeImage(5, i));
  EXPECT_EQ(seed.aiPattern, 41);
  EXPECT_EQ(seed.hp, 8);
  EXPECT_EQ(seed.markerSize, 7);
  EXPECT_GE(seed.randomTrait, 4);
  EXPECT_LE(seed.randomTrait, 9);
  EXPECT_EQ(seed.size, 25);
  ActorRecord& doll = Spawn(150, 0, 0, 0, 0, 0, 1);
  EXPECT_EQ(doll.frameCount, 20);
  EXPECT_EQ(doll.aiPattern, 37);
  EXPECT_EQ(doll.hp, 20);
  EXPECT_EQ(doll.groundClearance, 60);
  // The doll was asked to face left, and its spin is negative.
  EXPECT_LE(doll.spin, -14);
  EXPECT_EQ(doll.scoreValue, 0);
}

TEST_F(ActorSpawn, TheManagerRecordsTheLayerOfTheSlotItFilled) {
  // Slot 0 is expected because the table is empty and the search for an enemy slot starts there.
  const int slot = ProcessActors(ACTORS_SPAWN_ACTOR, 29, 0, 0, 0, 0, 0, 0, -2);
  ASSERT_EQ(slot, 0);
  // The layer is also kept outside the record, so it has to be written when a slot is filled; 3 is
  // the layer in row 29.
  EXPECT_EQ(gActorLayer[slot], 3);
  // A coin goes to the pickup range even though enemy slots are free.
  EXPECT_EQ(ProcessActors(ACTORS_SPAWN_ACTOR, ACTOR_COIN_1, 0, 0, 0, 0, 0, 0, -2), kPickupSlotFirst);
}

}  // namespace
